// The lobby's display of its two server connections (the status bar's items and the skin's
// state texts and pictures) and of a game server's error.
#include "lobby/main_lobby.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QString>
#include <QTextDocument>

#include "app/core_simple_app_manager.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "scl/font_description.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The connection states of a server entry.
constexpr std::int32_t kStateInactive = 0;
constexpr std::int32_t kStateConnecting = 3;
constexpr std::int32_t kStateConnected = 4;

// The status bar's items and pictures.
constexpr const char* kLobbyItem = "lobbyserver";
constexpr const char* kGameItem = "gameserver";

// The highest lobby mode that names one poker game type.
constexpr std::int32_t kLastGameTypeMode = 34;

bool isLostState(std::int32_t state)
{
    return state == 1 || state == 5 || state == 6;
}

// A usable game server: the application's server with a live connection.
bool hasUsableGameServer(Poker::cdm::CClientDataModel& model)
{
    const Poker::cdm::CServerRef server = model.gameServers().getAppServer();
    return server && server->isConnected();
}

// The label of a connection, for the status bar's caption (the bar puts the space after it).
constexpr const char* kLobbyLabelKey = "common-string.lobbyserver";
constexpr const char* kGameLabelKey = "common-string.gameserver";
constexpr const char* kInactiveKey = "common-string.connection-state.inactive";

}  // namespace

void CMainLobby::setupStatusBar()
{
    auto* mainWindow = qobject_cast<QMainWindow*>(object());
    if (mainWindow == nullptr || m_statusBar.isValid())
        return;
    const CStringUtf8 inactive = getString(CStringUtf8(kInactiveKey));
    m_statusBar.addItem(CStringUtf8(kLobbyItem), CStringUtf8("unknown"), getString(CStringUtf8(kLobbyLabelKey)),
                        inactive, true);
    m_statusBar.addItem(CStringUtf8(kGameItem), CStringUtf8("unknown"), getString(CStringUtf8(kGameLabelKey)),
                        inactive, true);
    // A skin may give the bar its text font and a background gradient ("statusbar" with "font" and
    // "gradient" with "top" and "bottom" colours); without them it keeps the system's colours.
    Poker::scl::CFontDescription font;
    const CStringUtf8 node = getSkinNodeName() + "/statusbar";
    if (getResLoader().hasNode(node))
    {
        getResLoader().loadFont(node, font, "font");
        std::uint32_t top = 0;
        std::uint32_t bottom = 0;
        const bool hasTop = readLobbyColor("statusbar/gradient", "top", top);
        const bool hasBottom = readLobbyColor("statusbar/gradient", "bottom", bottom);
        if (hasTop || hasBottom)
            m_statusBar.setGradientColors(hasTop ? Poker::gui::colorOfSkinValue(top) : QColor(),
                                          hasBottom ? Poker::gui::colorOfSkinValue(bottom) : QColor());
    }
    QStatusBar* bar = mainWindow->statusBar();
    m_statusBar.create(bar, font, 0, -1);
    // The lobby keeps its skin's size: no grip in the bar's corner.
    m_statusBar.setSizeGripEnabled(false);
    // The window's size counts the bar's height before the bar is laid out: fixed here, the two
    // agree and the skin's area keeps its rows.
    bar->setFixedHeight(bar->sizeHint().height());
}

std::int32_t CMainLobby::extraHeight() const
{
    std::int32_t height = CWidgetPokerDialog::extraHeight();
    if (const QStatusBar* bar = m_statusBar.statusBar(); bar != nullptr && !bar->isHidden())
        height += bar->height();
    return height;
}

bool CMainLobby::showConnectionState(const char* item, const CStringUtf8& label, std::int32_t state,
                                     Poker::scl::CWidgetStatic& text, Poker::scl::CWidgetStatic& good,
                                     Poker::scl::CWidgetStatic& bad, Poker::scl::CWidgetStatic& unknown)
{
    const char* key = nullptr;
    const char* picture = nullptr;
    Poker::scl::CWidgetStatic* image = nullptr;
    if (state == kStateInactive || state == kStateConnecting)
    {
        key = state == kStateInactive ? "common-string.connection-state.inactive"
                                      : "common-string.connection-state.connecting";
        picture = "unknown";
        image = &unknown;
    }
    else if (state == kStateConnected)
    {
        key = "common-string.connection-state.connected";
        picture = "good";
        image = &good;
    }
    else if (isLostState(state))
    {
        key = "common-string.connection-state.disconnected";
        picture = "bad";
        image = &bad;
    }
    else
    {
        // A state this display does not know keeps what it shows.
        return false;
    }
    const CStringUtf8 stateText = getString(CStringUtf8(key));
    m_statusBar.setItemValue(CStringUtf8(item), stateText);
    m_statusBar.setItemImage(CStringUtf8(item), CStringUtf8(picture));
    if (m_serverStateReady)
    {
        if (text.isValid())
            text.setText(label + stateText);
        showServerStateImage(image);
    }
    return true;
}

void CMainLobby::showConnectionStates(const Poker::cdm::CNotification* notification)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const auto labelOf = [this](const char* key) {
        CStringUtf8 label = getString(CStringUtf8(key));
        if (!label.empty())
            label.append(" ");
        return label;
    };
    const CStringUtf8 lobbyLabel = labelOf(kLobbyLabelKey);
    const CStringUtf8 gameLabel = labelOf(kGameLabelKey);
    // The bar was made once, in the language of the start: a switch of language reaches its
    // captions here, as the skin's reload shows the states again.
    m_statusBar.setItemCaption(CStringUtf8(kLobbyItem), getString(CStringUtf8(kLobbyLabelKey)));
    m_statusBar.setItemCaption(CStringUtf8(kGameItem), getString(CStringUtf8(kGameLabelKey)));
    const bool connectedNow = notification == nullptr || notification->type() == Poker::cdm::NTConnected;

    if (notification == nullptr || notification->tag() == "lobby")
    {
        const std::int32_t state = model->serverInfoList().findByKind(CStringUtf8("lobby")).state;
        if (state == kStateConnected && isTournamentMode(m_currentView) && connectedNow)
        {
            refreshTournamentDetails(false);
            requestListForMode(true, false);
            startListRefreshTimer();
        }
        showConnectionState(kLobbyItem, lobbyLabel, state, m_lblLobbyServerState, m_stLobbyServerGood,
                            m_stLobbyServerBad, m_stLobbyServerUnknown);
        // A ticket reply that comes after the lobby went away no longer continues a registration.
        if (isLostState(state))
            m_ticketRequestTournamentId = 0;
    }

    // Connection notifications that name a table leave the game server's display alone.
    if (notification == nullptr || (notification->tag() == "game" && notification->objectId() == 0))
    {
        const bool usable = hasUsableGameServer(*model);
        if (!usable && !isCashMode(m_currentView))
        {
            m_statusBar.setItemVisible(CStringUtf8(kGameItem), false);
            m_statusBar.setItemValue(CStringUtf8(kGameItem),
                                     getString(CStringUtf8(kInactiveKey)));
            m_statusBar.setItemImage(CStringUtf8(kGameItem), CStringUtf8("unknown"));
            if (m_serverStateReady)
            {
                if (m_lblGameServerState.isValid())
                    m_lblGameServerState.setVisible(false);
                for (Poker::scl::CWidgetStatic* image : {&m_stGameServerGood, &m_stGameServerBad, &m_stGameServerUnknown})
                {
                    if (image->isValid())
                        image->setVisible(false);
                }
            }
        }
        else
        {
            const std::int32_t state = usable ? model->serverInfoList().getCurrent().state : kStateInactive;
            m_statusBar.setItemVisible(CStringUtf8(kGameItem), true);
            if (m_serverStateReady && m_lblGameServerState.isValid())
                m_lblGameServerState.setVisible(true);
            showConnectionState(kGameItem, gameLabel, state, m_lblGameServerState, m_stGameServerGood,
                                m_stGameServerBad, m_stGameServerUnknown);
            if (isCashMode(m_currentView) && connectedNow)
            {
                requestListForMode(true, false);
                startListRefreshTimer();
            }
        }
    }
    expireRefreshClock();
}

void CMainLobby::onGameServerError(const Poker::cdm::CNotification& notification)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const std::int32_t mode = m_currentView;
    const bool usable = hasUsableGameServer(*model);
    const bool gameTypeMode = isPokerLobbyShown() && mode >= 0 && mode <= kLastGameTypeMode;
    bool concernsShownList = false;
    if (gameTypeMode)
    {
        // Only an error of the shown game type; an empty or unknown list of game types shows nothing.
        concernsShownList = usable && notification.hasId(static_cast<std::uint32_t>(gameTypeOfMode(mode)));
    }
    else if (isCashMode(mode))
    {
        concernsShownList = !usable || model->serverInfoList().getCurrent().state != kStateConnected;
    }
    if (!concernsShownList)
        return;
    const CStringUtf8 text = notification.tag();
    m_statusBar.setItemValue(CStringUtf8(kGameItem), "- " + text);
    m_statusBar.setItemImage(CStringUtf8(kGameItem), CStringUtf8("bad"));
    // The server's text is shown as it stands: the box would read markup in it as rich text.
    const QString plain = Qt::convertFromPlainText(Poker::common::toQString(text), Qt::WhiteSpaceNormal);
    showWarning(Poker::common::fromQString(plain), CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
}

}  // namespace Poker::forms
