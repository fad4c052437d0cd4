// The lobby's reactions to the data model's and the application core's notifications: one
// dispatcher by type code, the lobby chat lines, the first client configuration, the player's
// login change and the server's text message panel.
#include "lobby/main_lobby.h"

#include <QPointer>
#include <QString>

#include <cmath>
#include <memory>

#include "app/manager/app_manager.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "config/random_between.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
namespace nt = Poker::cdm;

namespace
{

// Catalogue ids of the messages the lobby looks at.
constexpr std::uint32_t kMsgChat = 0;
constexpr std::uint32_t kMsgLobbyTournamentInfo = 57;
constexpr std::uint32_t kMsgTableClosed = 62;
constexpr std::uint32_t kMsgServerDown = 89;
constexpr std::uint32_t kMsgTournamentPrizeDistributionRequest = 195;
constexpr std::uint32_t kMsgGetPlayerTournaments = 246;
constexpr std::uint32_t kMsgGrantTicketListForTournamentRequest = 341;

// A game server's error: the text in "tag", the game types in the value list. The data model
// has no name for the code; the application core posts it.
constexpr std::int32_t kGameServerError = 8;

// Bit of a lobby text message's flags that asks for the panel.
constexpr std::int32_t kShowTextPanel = 0x10000;

Poker::cc::CAppManager* notificationsAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

}  // namespace

void CMainLobby::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    if (!window->isValid())
        return;
    // A reaction may close the lobby (the login it opens, a box): after it only the guard on
    // the window's object may be read.
    const QPointer<QObject> guard(window->object());
    const std::int32_t mode = m_currentView;

    switch (notification.type())
    {
    case nt::NTConnecting:
    case nt::NTConnected:
    case nt::NTGameServersChanged:
        showConnectionStates(&notification);
        break;
    case nt::NTDisconnected:
        onConnectionLost(notification);
        break;
    case nt::NTClientConfigured:
        onClientConfigured(notification);
        break;
    case Poker::cc::CCoreAppManager::kCasinoCategoriesNotification:
        // The casino categories changed (the number is shared with other web replies).
        rebuildCasinoCategoryTabs(false);
        if (isCasinoLobbyShown())
            selectGameTypeTab(-1, 0);
        break;
    case kGameServerError:
        onGameServerError(notification);
        break;
    case nt::NTMessageReceived:
        if (const Poker::CMessage* message = notification.message())
        {
            switch (message->type())
            {
            case kMsgChat:
                onLobbyChat(notification);
                break;
            case kMsgServerDown:
                onServerDown(notification);
                break;
            case kMsgLobbyTournamentInfo:
                onLobbyTournamentInfo(notification);
                break;
            case kMsgTableClosed:
                onTableClosed(notification);
                break;
            default:
                break;
            }
        }
        break;
    case nt::NTRequestReply:
    {
        const Poker::CMessage* request = notification.request();
        const bool own = notification.requester() == static_cast<void*>(static_cast<Poker::gui::IPokerDialog*>(this));
        if (request != nullptr && request->type() == kMsgTournamentPrizeDistributionRequest)
        {
            if (own)
                onTournamentPrizeDistribution(notification);
        }
        else if (request != nullptr && request->type() == kMsgGrantTicketListForTournamentRequest)
        {
            if (own)
                onGrantTicketList(notification);
        }
        else
        {
            onRequestReply(notification);
        }
        break;
    }
    case nt::NTRulesConfig:
        applyRefreshIntervals();
        break;
    case nt::NTLobbyState:
        onLobbyStateArrived();
        break;
    case nt::NTPlayerChanged:
        onPlayerLoginChanged();
        break;
    case nt::NTPlayerDetails:
        updatePlayerInfo();
        expireRefreshClock();
        break;
    case nt::NTTableChanged:
        onPlayerTableChanged(notification);
        break;
    case nt::NTTournamentChanged:
        if (isTournamentMode(mode))
        {
            if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                onTournamentInfoUpdated(model->tournaments().getTournamentInfo(notification.objectId()));
        }
        break;
    case nt::NTTournamentsListChanged:
        rebuildTournamentList();
        break;
    case nt::NTPlayerInTournamentStatus:
        if (isTournamentMode(mode) && notification.objectId() == m_selectedTournament.m_id)
            updateTournamentInfoPanel();
        break;
    case nt::NTAvatarLoaded:
    case nt::NTAvatarFailed:
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        {
            if (model->loginState().isLoggedIn() && notification.objectId() == model->currentPlayerId())
                reloadOwnAvatar();
        }
        break;
    case nt::NTPlayerTournaments:
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        {
            if (notification.objectId() == model->currentPlayerId())
                rebuildTournamentList();
        }
        break;
    case nt::NTTablesFilterChanged:
        if (isCashMode(mode))
            refreshList();
        break;
    case nt::NTTournamentsFilterChanged:
        if (isTournamentMode(mode))
            refreshList();
        break;
    case nt::NTLobbyCustomText:
        onLobbyCustomText(notification);
        break;
    case nt::NTGameOptionsChanged:
        updatePlayerInfo();
        break;
    case nt::NTCurrencyList:
        rebuildDisplayCurrencyMenu();
        break;
    case nt::NTExchangeRates:
    {
        rebuildTournamentList();
        Poker::scl::CGrid& grid = gridForMode(m_currentView);
        if (grid.isValid() && grid.selectedRow() >= 0)
            applyListSelection(grid, grid.selectedRow(), -1, true);
        break;
    }
    case nt::NTCountries:
        postDeferredCall([this] { setupCountryFlags(); }, true);
        break;
    case nt::NTFavoriteTablesChanged:
    {
        Poker::scl::CGrid& grid = gridForMode(m_currentView);
        if (grid.isValid())
            grid.setSortColumn(grid.sortColumn(), grid.sortAscending());
        break;
    }
    default:
        break;
    }

    if (Poker::scl::IWindow::fromObject(guard.data()) != window)
        return;
    CWidgetPokerDialog::dispatchNotification(notification);
}

void CMainLobby::onLobbyChat(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage& message = *notification.message();
    if (message.uintHolder("tableId").value() != 0)
        return;
    using ChatLines = Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder;
    // Record by record straight from the message: a long list is never copied whole.
    for (const Poker::CChatMessageInfo& line : message.holderAs<ChatLines>("chatMessage").values())
    {
        if (!m_chatWindow.isValid())
            continue;
        CStringUtf8 body = line.m_message;
        body.append("\r\n");
        const CStringUtf8 prefix = zad::base::formatArg1(CStringUtf8("[%1] "), formatTime(line.m_creationTime, QString()));
        // Other players' words stay plain text: markup in them shows as typed.
        m_chatWindow.setBold(true);
        m_chatWindow.appendText(prefix);
        m_chatWindow.setBold(false);
        m_chatWindow.appendText(body);
    }
}

void CMainLobby::onClientConfigured(const Poker::cdm::CNotification& notification)
{
    showConnectionStates(&notification);
    Poker::cc::CAppManager* app = notificationsAppManager();
    // The client opens the login by itself once per run, after the first configuration; a
    // reconnect configures again without it. The lobby's web pages wait while that dialog is up:
    // their engine starts once it closed, the lobby in front.
    const bool opensLogin = app != nullptr && !app->loginDialogShown() && m_btnLogin.isValid();
    if (opensLogin)
        app->holdUntilLoginShown();
    if (app != nullptr)
    {
        for (Poker::scl::CWidgetBanner* banner : {&m_bannerInfo, &m_banner1, &m_banner2, &m_banner3, &m_banner4})
        {
            if (banner->isValid())
                app->prepareBanner(banner);
        }
    }
    if (app != nullptr && !app->loginDialogShown())
    {
        app->setLoginDialogShown(true);
        if (opensLogin)
            postDeferredCall(
                [this, app] {
                    onClick(static_cast<Poker::scl::IButton*>(&m_btnLogin));
                    // A button that opened nothing (the player is in already) keeps nothing waiting.
                    app->releaseHeldForLogin();
                },
                true);
    }
    switchLobbyMode();
    updatePlayerInfo();
    const bool scaled = getResLoader().needsScaling();
    if (!scaled)
        updateScreenSizes(static_cast<Poker::scl::IWindow*>(this));
    // The configuration may have changed what the embedded panels show: they take their skin
    // places again before the rows are laid out.
    placePanel(m_spinAndGoPanel.get(), !scaled);
    placePanel(m_promoBannerPanel.get(), !scaled);
    if (!scaled)
        relayout(nullptr);
    m_layout.relayout();
    expireRefreshClock();
    // The container's banners build their addresses from the configuration that just came.
    if (app != nullptr)
    {
        for (Poker::scl::IBanner* banner : {firstBanner(), secondBanner()})
            app->prepareBanner(banner);
    }
}

void CMainLobby::onPlayerLoginChanged()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
    if (!loggedIn)
        updatePlayerInfo();
    const std::int32_t mode = m_currentView;
    if (mode > LobbyMode::SpinAndGo && isTournamentMode(mode))
    {
        refreshList();
        if (loggedIn && !model->isRequestPending(kMsgGetPlayerTournaments, 0))
            model->requestPlayerTournaments(model->currentPlayerId(), static_cast<Poker::gui::IPokerDialog*>(this));
    }
    else if (isTournamentMode(mode) || isCashMode(mode))
    {
        requestListForMode(true, true);
    }
    // Right after a login the lobby state is asked for at once.
    if (model != nullptr && model->loginState().isConfigured())
    {
        const double delay = Poker::cdm::randomBetween(5.0, 10.0);
        setTimer(m_timerLobbyStats, static_cast<std::int32_t>(std::lround(delay)), false);
    }
    expireRefreshClock();
}

void CMainLobby::onLobbyCustomText(const Poker::cdm::CNotification& notification)
{
    const std::int32_t flags = notification.intParam();
    if ((flags & kShowTextPanel) == 0)
        return;
    destroyPanel(m_customTextMessagePanel);
    const CStringUtf8 text = notification.tag();
    const std::int32_t kind = flags & 0xFFFF;
    m_customTextMessagePanel = createPanel(static_cast<Poker::scl::IWindow*>(this),
                                           [this, text, kind] { return makeCustomTextMessagePanel(text, kind); },
                                           true, true);
    if (m_customTextMessagePanel != nullptr)
        m_customTextMessagePanel->showPanel();
}

}  // namespace Poker::forms
