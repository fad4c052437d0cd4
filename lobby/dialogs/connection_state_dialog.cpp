/*
 * Shows the connection state of the lobby server and, when wanted and available, of the game
 * server, each as a line of text with one of three images. setupControls places the controls with
 * empty lines, initDialog fills them through refreshStates, and four kinds of notification fill
 * them again. Each refresh reads the states anew from the client data model, so the dialog keeps
 * no copy that could go stale. showState turns a state number into text and image for either line.
 */
#include "lobby/dialogs/connection_state_dialog.h"

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/server_info_list.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

namespace
{
// The notifications after which the lines are read again: a connection attempt started, a
// connection came up, one was lost, the client configuration was applied.
constexpr std::int32_t kConnecting = 1;
constexpr std::int32_t kConnected = 2;
constexpr std::int32_t kDisconnected = 3;
constexpr std::int32_t kConfigurationApplied = 6;
// The OK button's applier style.
constexpr std::uint32_t kConnectionStateDialogButtonStyle = 3;

// Accepts a null or not yet valid image, so callers can pass whatever they hold without testing
// it.
void showImage(Poker::scl::CWidgetStatic* image, bool show)
{
    if (image != nullptr && image->isValid())
        image->setVisible(show);
}
}  // namespace

// Only creates the controls; they get their place in the window in setupControls. That is why the
// code that changes them later tests isValid first.
CConnectionStateDialog::CConnectionStateDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               bool showGameServer)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_showGameServer(showGameServer),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_lobbyText(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_gameText(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_lobbyGood(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_lobbyBad(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_lobbyUnknown(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_gameGood(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_gameBad(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_gameUnknown(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

// Defined here, where the control headers are included, because unique_ptr needs the complete type
// to delete what it owns.
CConnectionStateDialog::~CConnectionStateDialog() = default;

void CConnectionStateDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.connection-state.caption"));
    const zad::base::CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    // Ties each child node of the skin to its control. A new label or image needs a row here, or
    // it gets no layout from the skin.
    const struct
    {
        const char* name;
        Poker::scl::CWidgetStatic* label;
    } statics[] = {
        {"/st_lobby_server_state_text", m_lobbyText.get()},
        {"/st_game_server_state_text", m_gameText.get()},
        {"/st_lobby_server_good_state_image", m_lobbyGood.get()},
        {"/st_lobby_server_bad_state_image", m_lobbyBad.get()},
        {"/st_lobby_server_unknown_state_image", m_lobbyUnknown.get()},
        {"/st_game_server_good_state_image", m_gameGood.get()},
        {"/st_game_server_bad_state_image", m_gameBad.get()},
        {"/st_game_server_unknown_state_image", m_gameUnknown.get()},
    };
    // The texts start empty because the state lines are written by refreshStates, not here.
    for (const auto& entry : statics)
        loader.applyStaticProperties(this, -1, node + entry.name, 0, zad::base::CStringUtf8(), *entry.label);
    loader.applyButtonProperties(this, 1, node + "/btn-ok", kConnectionStateDialogButtonStyle, zad::base::CStringUtf8(), *m_ok,
                                 zad::base::CStringUtf8(), true);
    // The caption is set separately, as the button was applied with an empty text above.
    m_ok->setText(getString("common-string.button.ok"));
}

void CConnectionStateDialog::initDialog()
{
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        // Reached only when the base has finished without an exception, so a failed start does not
        // go on to fill lines whose controls may be missing.
        built = true;
    });
    // The window is tested as well, since it may have closed during the set-up.
    if (built && isValid())
        refreshStates();
}

void CConnectionStateDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    // The window stays while the dispatch runs, whatever the refresh shows.
    QPointer<QObject> window(object());
    zad::base::callGuarded("CConnectionStateDialog::handleNotification", [&] {
        // Other types change nothing in the lines, but the base class still receives every
        // notification below, including the four handled here.
        switch (notification.type())
        {
        case kConnecting:
        case kConnected:
        case kDisconnected:
        case kConfigurationApplied:
            refreshStates();
            break;
        default:
            break;
        }
    });
    // The QPointer turns null when the window object is destroyed during the refresh. It must be
    // asked first: the short circuit then keeps isValid from being called on a dialog that may be
    // gone.
    if (!window.isNull() && isValid())
        CWidgetPokerDialog::handleNotification(notification);
}

// Picks the text key and the image first and touches the controls afterwards, so a state without a
// mapping changes nothing. State 4, for example, writes the prefix and the connected text, shows
// the good image and hides the other two. The prefix must bring its own trailing space.
void CConnectionStateDialog::showState(std::int32_t state, const zad::base::CStringUtf8& prefix,
                                       Poker::scl::CWidgetStatic& text, const CStateImages& images)
{
    const char* key = nullptr;
    Poker::scl::CWidgetStatic* shown = nullptr;
    switch (state)
    {
    case 0:
        key = "common-string.connection-state.inactive";
        shown = images.unknown;
        break;
    // Shares its image with state 0, so only the text tells connecting from inactive.
    case 3:
        key = "common-string.connection-state.connecting";
        shown = images.unknown;
        break;
    case 4:
        key = "common-string.connection-state.connected";
        shown = images.good;
        break;
    case 1:
    case 5:
    case 6:
        key = "common-string.connection-state.disconnected";
        shown = images.bad;
        break;
    default:
        // 2 and anything past 6 leave the line as it stands.
        return;
    }
    // The key is set here, because each case that reaches this point assigns it and the default
    // has returned.
    if (text.isValid())
        text.setText(prefix + getString(key));
    // Comparing with the chosen image shows that one and hides the others, which also clears the
    // image of the previous state.
    for (Poker::scl::CWidgetStatic* image : {images.good, images.bad, images.unknown})
        showImage(image, image == shown);
}

void CConnectionStateDialog::refreshStates()
{
    const zad::base::CStringUtf8 lobbyPrefix = getString("common-string.lobbyserver") + " ";
    const zad::base::CStringUtf8 gamePrefix = getString("common-string.gameserver") + " ";
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a model a default-constructed entry stands in, so the lobby line goes through the
    // same mapping either way.
    const Poker::cdm::CServerInfoEntry lobby =
        model != nullptr ? model->serverInfoList().findByKind("lobby") : Poker::cdm::CServerInfoEntry();
    showState(lobby.state, lobbyPrefix, *m_lobbyText, lobbyImages());

    // True only with a model, which is what allows the branch below to use the pointer without
    // another test.
    const bool gameUsable = model != nullptr && static_cast<bool>(model->gameServers().getAppServer());
    if (gameUsable && m_showGameServer)
    {
        // An earlier refresh may have hidden the label when no game server was available, so it is
        // shown again before it is written.
        if (m_gameText->isValid())
            m_gameText->setVisible(true);
        showState(model->serverInfoList().getCurrent().state, gamePrefix, *m_gameText, gameImages());
        return;
    }
    // No state applies to the game line here, so all three images go, whichever was showing.
    for (Poker::scl::CWidgetStatic* image : {m_gameGood.get(), m_gameBad.get(), m_gameUnknown.get()})
        showImage(image, false);
    if (m_gameText->isValid())
    {
        m_gameText->setVisible(false);
        // The hidden label is reset too: if the line returns with a state that showState skips,
        // such as 2, it reads inactive and not the state of an earlier connection.
        m_gameText->setText(gamePrefix + getString("common-string.connection-state.inactive"));
    }
}

}  // namespace Poker::forms
