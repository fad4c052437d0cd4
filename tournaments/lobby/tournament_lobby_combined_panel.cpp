/*
 * Runs the tabbed lobby of one tournament: it builds the tabs, header, clock and buttons from the
 * skin, keeps them up to date and carries out the user's clicks. startLobby binds the tournament,
 * sends the first requests and starts the timers; afterwards timers and notifications lead to new
 * requests or to a refreshed header. The client data model supplies the records, while windows,
 * login and registrations go through the object from tournamentLobbyApp(). Requests carry the
 * pointer from requester(), by which replies and subscriptions are matched to this lobby.
 * closeLobby stops the timers and gives up the subscription and the server reference.
 */
#include "tournaments/lobby/tournament_lobby_combined_panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "config/random_between.h"
#include "datamodel/client_data_model.h"
#include "datamodel/small_caches.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "lobby/shell/tournament_common_info_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "tournaments/lobby/tournament_lobby.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/lobby/tournament_lobby_levels_panel.h"
#include "tournaments/lobby/tournament_lobby_players_panel.h"
#include "tournaments/lobby/tournament_lobby_prizes_panel.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "tournaments/lobby/tournament_lobby_satellites_panel.h"
#include "tournaments/lobby/tournament_lobby_status_panel.h"
#include "tournaments/lobby/tournament_lobby_tables_panel.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "tournaments/registration/registration_app.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_status_texts.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/skinned/widget_helpers.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;
using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;

constexpr std::int32_t kCombinedPanelNoId = -1;
constexpr std::uint32_t kCombinedPanelButtonFlags = 11;
// This is 11 plus the bit 64. It goes to the register, unregister, take-seat and re-entry buttons,
// whose visibility updateLobbyButtons decides later.
constexpr std::uint32_t kHiddenButtonFlags = 75;
// The bit value is 1048576. A tournament that carries it goes through the registration dialog even
// when fast registration is on.
constexpr std::int32_t kCombinedPanelRapidFlag = 1 << 20;
// This type and the next one are a pair: the request type is checked on the notification's
// request, the response type on its message.
constexpr std::uint32_t kCombinedPanelTicketListRequest = 341;
constexpr std::uint32_t kCombinedPanelTicketListResponse = 342;
constexpr int kCombinedPanelTournamentServerMode = 1;
// Handled together with the closing notification that follows, except that a change of this type
// can also lead to a new prize request.
constexpr std::int32_t kCombinedPanelTournamentChanged = 32;
constexpr std::int32_t kTournamentClosed = 33;
constexpr std::int32_t kConnectionRestored = 2;
constexpr std::int32_t kReply = 10;
constexpr std::int32_t kRulesConfiguration = 13;
constexpr std::int32_t kLevelInformation = 39;
constexpr std::int32_t kGameServerAvailable = 41;

// Ties a tab id to the skin node of its button, the text key of its label and the skin node of its
// page. Both nodes are relative to lobbyNodeName().
struct TabRow
{
    std::int32_t id;
    const char* buttonNode;
    const char* key;
    const char* pageNode;
};
// The order matters: makeTabButtons walks these rows in step with the buttons it made earlier, so
// the rows must keep one fixed order for the whole run.
constexpr TabRow kTabs[ITournamentLobbyCombinedPanel::kTabCount] = {
    {ITournamentLobbyCombinedPanel::kStatusTab, "/tabs/status", "dlg.tournament-lobby.tab-status", "/status_panel"},
    {ITournamentLobbyCombinedPanel::kTablesTab, "/tabs/tables", "dlg.tournament-lobby.tab-tables", "/tables_panel"},
    {ITournamentLobbyCombinedPanel::kPrizesTab, "/tabs/prizes", "dlg.tournament-lobby.tab-prizes", "/prizes_panel"},
    {ITournamentLobbyCombinedPanel::kLevelsTab, "/tabs/levels", "dlg.tournament-lobby.tab-levels", "/levels_panel"},
    {ITournamentLobbyCombinedPanel::kPlayersTab, "/tabs/players", "dlg.tournament-lobby.tab-players",
     "/players_panel"},
    {ITournamentLobbyCombinedPanel::kSatellitesTab, "/tabs/satellites", "dlg.tournament-lobby.tab-satellites",
     "/satellites_panel"},
};

// Describes one button: its skin node, control id, text key and flags.
struct ButtonRow
{
    const char* node;
    std::int32_t id;
    const char* key;
    std::uint32_t flags;
    // True configures the button without asking the skin first; false leaves it out when the skin
    // has no such node.
    bool always;
};
// Row i configures buttons[i], so the rows must stand in the order of the Button values used as
// indexes elsewhere. The two register rows share one control id, which is why clicks are told
// apart by button pointer and not by id.
constexpr ButtonRow kButtonRows[ITournamentLobbyCombinedPanel::kButtonCount] = {
    {"/btn_lobby", ITournamentLobbyCombinedPanel::kMainLobbyId, "dlg.tournament-lobby.btn-main-lobby", kCombinedPanelButtonFlags,
     true},
    {"/btn_cashier", ITournamentLobbyCombinedPanel::kCashierId, "dlg.tournament-lobby.btn-cashier", kCombinedPanelButtonFlags,
     false},
    {"/btn_register", ITournamentLobbyCombinedPanel::kRegisterId, "dlg.tournament-lobby.btn-register",
     kHiddenButtonFlags, true},
    {"/btn_register_for_free", ITournamentLobbyCombinedPanel::kRegisterId,
     "dlg.tournament-lobby.btn-register-for-free", kHiddenButtonFlags, false},
    {"/btn_unregister", ITournamentLobbyCombinedPanel::kUnregisterId, "dlg.tournament-lobby.btn-unregister",
     kHiddenButtonFlags, true},
    {"/btn_takeseat", ITournamentLobbyCombinedPanel::kTakeSeatId, "dlg.tournament-lobby.btn-take-seat",
     kHiddenButtonFlags, true},
    {"/btn_reentry", ITournamentLobbyCombinedPanel::kReEntryId, "dlg.tournament-lobby.btn-re-entry",
     kHiddenButtonFlags, false},
    {"/btn_close", ITournamentLobbyCombinedPanel::kCloseId, "dlg.tournament-lobby.btn-close", kCombinedPanelButtonFlags, false},
};

Poker::scl::IWindow* combinedPanelWindowOf(Poker::scl::IButton* button)
{
    return button != nullptr ? button->buttonWindow() : nullptr;
}

bool combinedPanelHasWindow(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

Poker::scl::IWindow* combinedPanelStaticWindow(Poker::scl::IStatic* label)
{
    return dynamic_cast<Poker::scl::IWindow*>(label);
}

// Takes over a freshly made tab page or header and returns its panel side. An object that is no
// panel is deleted here, since the caller gets null and could not free it. A null argument gives
// null.
template <typename Interface>
Poker::gui::IPokerPanel* combinedPanelAsPanel(Interface* made)
{
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    if (panel == nullptr)
        delete made;
    return panel;
}

CStringUtf8 tournamentCombinedPanelDecimal(std::uint32_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

// Kind 0 gives the Qt Widgets panel and kind 1 the Qt Quick one. Other kinds give null, which the
// caller has to handle.
ITournamentLobbyCombinedPanel* ITournamentLobbyCombinedPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    std::uint32_t tournamentId, const CStringUtf8& nodeName, Poker::gui::CPokerDialogsHolder* holder)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyCombinedPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, tournamentId,
                                                                                        nodeName, holder);
        case 1:
            return new CTournamentLobbyCombinedPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, tournamentId,
                                                                                       nodeName, holder);
        default:
            return nullptr;
    }
}

ITournamentLobbyCombinedPanel::ITournamentLobbyCombinedPanel(std::uint32_t id, const CStringUtf8& node)
    : tournamentId(id), nodeName(node)
{
}

ITournamentLobbyCombinedPanel::~ITournamentLobbyCombinedPanel() = default;

void ITournamentLobbyCombinedPanel::createControls(std::int32_t kind, Poker::scl::IButtonEvents* receiver)
{
    // Without a data model the interval keeps its earlier value; a later rules notification reads
    // it again.
    if (Poker::cdm::CClientDataModel* data = model())
        refreshIntervalMs = static_cast<std::int32_t>(tournamentRefreshPeriodMs(data->miniConfig()));
    lblCaptionTime.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    lblTime.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    // The controls are just objects at this point. Their skin properties and parent window are
    // applied in setupLobbyControls.
    for (auto& control : buttons)
        control.reset(Poker::scl::IButton::createInstance(kind, receiver, false, false));
}

Poker::cdm::CClientDataModel* ITournamentLobbyCombinedPanel::model()
{
    return dialog().sink().dataModel();
}

// The cast to this one base matters: with several base classes, a void pointer made from another
// base can hold a different address. Requests, the check of ticket replies and the removal of
// subscriptions compare such pointers, so all of them have to come from here.
void* ITournamentLobbyCombinedPanel::requester()
{
    return static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog());
}

bool ITournamentLobbyCombinedPanel::isConnected()
{
    Poker::cdm::CClientDataModel* data = model();
    return data != nullptr && data->loginState().isConfigured();
}

bool ITournamentLobbyCombinedPanel::isLoggedIn()
{
    // isConnected() is true just when the model exists, so the short circuit protects the
    // dereference that follows.
    return isConnected() && model()->loginState().isLoggedIn();
}

bool ITournamentLobbyCombinedPanel::stillOpen()
{
    // A modal run may have closed and deleted the panel.
    return Poker::gui::IPokerDialog::isAlive(&dialog()) && panel().panelWindow()->isValid();
}

// The node handed in by the owner wins; the defaults serve a panel created with an empty name.
// Skin paths for tabs, pages, header and buttons are built on this prefix, so "/btn_lobby" becomes
// for instance "/tournamentlobbypanel/btn_lobby".
CStringUtf8 ITournamentLobbyCombinedPanel::lobbyNodeName() const
{
    if (!nodeName.empty())
        return nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamentlobbypanel_xphone")
                                     : CStringUtf8("/tournamentlobbypanel");
}

CStringUtf8 ITournamentLobbyCombinedPanel::lobbyCaptionText()
{
    Poker::cdm::CClientDataModel* data = model();
    const Poker::CTournamentInfoEx record =
        data != nullptr ? data->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
    Poker::CTournamentInfoEx shown = record;
    // An unknown tournament still names its id.
    shown.m_id = tournamentId;
    const bool loggedIn = isLoggedIn();
    // The model is dereferenced just when logged in, and being logged in implies that it is not
    // null.
    return tournamentLobbyCaption(dialog(), shown, loggedIn, loggedIn ? loggedInPlayerName(*data) : CStringUtf8());
}

// ---- Tabs, header and controls

void ITournamentLobbyCombinedPanel::makeTabButtons(std::int32_t kind,
                                                   std::vector<std::unique_ptr<Poker::scl::IButton>>& list)
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    Poker::scl::IWindow* parent = panel().panelWindow();
    // An empty list marks the first set-up. If the skin gave no tab button at all, the next set-up
    // counts as the first again.
    const bool first = list.empty();
    if (first)
        tabButtonIds.clear();
    std::size_t next = 0;
    for (const TabRow& tab : kTabs)
    {
        const CStringUtf8 node = lobbyNodeName() + tab.buttonNode;
        if (first)
        {
            // The tab group keeps the buttons made at the first set-up; a reload configures them again.
            if (!loader.hasNode(node))
                continue;
            // The tab group receives these clicks, unlike the action buttons, whose receiver is
            // the one given to createControls.
            std::unique_ptr<Poker::scl::IButton> made(
                Poker::scl::IButton::createInstance(kind, &tabs(), true, false));
            loader.applyButtonProperties(parent, tab.id, node, kCombinedPanelButtonFlags, self.getString(tab.key), *made,
                                         CStringUtf8(), true);
            // Both lists grow together, so entry n of tabButtonIds names the tab of button n; the
            // reload branch depends on that.
            list.push_back(std::move(made));
            tabButtonIds.push_back(tab.id);
            continue;
        }
        // Skips a tab that got no button at the first set-up. Say the first skin lacked the tables
        // node: the list then starts with status and prizes. On a reload the tables row meets the
        // prizes id, is passed over without moving next, and the prizes row then matches.
        if (next >= list.size() || next >= tabButtonIds.size() || tabButtonIds[next] != tab.id)
            continue;
        // If the new skin lacks the node, just the button's window is destroyed. The button object
        // stays in the list, so the positions remain in step for later reloads and the tab can
        // come back.
        Poker::scl::IButton& existing = *list[next++];
        if (loader.hasNode(node))
            loader.applyButtonProperties(parent, tab.id, node, kCombinedPanelButtonFlags, self.getString(tab.key), existing,
                                         CStringUtf8(), true);
        else if (combinedPanelHasWindow(combinedPanelWindowOf(&existing)))
            combinedPanelWindowOf(&existing)->destroyWindow();
    }
}

// Builds the page of one tab for the given back end. An id without a row in the table gives null,
// and so does a page that turns out to be no panel; the pages receive the same model, feed and
// tournament id.
Poker::gui::IPokerPanel* ITournamentLobbyCombinedPanel::makeTabPage(std::int32_t kind, std::int32_t tabId)
{
    Poker::cdm::CClientDataModel* data = model();
    Poker::cc::INotificationFeed* pump = dialog().sink().pump();
    const TabRow* row = nullptr;
    for (const TabRow& tab : kTabs)
    {
        if (tab.id == tabId)
            row = &tab;
    }
    if (row == nullptr)
        return nullptr;
    const CStringUtf8 node = lobbyNodeName() + row->pageNode;
    switch (tabId)
    {
        case kStatusTab:
            return combinedPanelAsPanel(ITournamentLobbyStatusPanel::createInstance(kind, data, pump, tournamentId, node));
        case kTablesTab:
            return combinedPanelAsPanel(ITournamentLobbyTablesPanel::createInstance(kind, data, pump, tournamentId, node));
        case kPrizesTab:
            return combinedPanelAsPanel(ITournamentLobbyPrizesPanel::createInstance(kind, data, pump, tournamentId, node));
        case kLevelsTab:
            return combinedPanelAsPanel(ITournamentLobbyLevelsPanel::createInstance(kind, data, pump, tournamentId, node));
        case kPlayersTab:
            return combinedPanelAsPanel(ITournamentLobbyPlayersPanel::createInstance(kind, data, pump, tournamentId, node));
        case kSatellitesTab:
            return combinedPanelAsPanel(ITournamentLobbySatellitesPanel::createInstance(kind, data, pump, tournamentId, node));
        default:
            return nullptr;
    }
}

void ITournamentLobbyCombinedPanel::setupLobbyControls()
{
    for (const TabRow& tab : kTabs)
    {
        // A tab without a button cannot be reached by a click, so it is selected from here. The
        // tab buttons must have been made before this point, or each tab would look as if it had
        // none.
        if (tabs().findTabButton(tab.id) == nullptr)
            tabs().selectTab(tab.id);
    }
    setupInfoPanel(false);
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    const CStringUtf8 base = lobbyNodeName();
    if (self.controlHasSkinNode("/lblcaptime", combinedPanelStaticWindow(lblCaptionTime.get())))
        loader.applyStaticProperties(panel().panelWindow(), kCombinedPanelNoId, base + "/lblcaptime", 0, self.getString("dlg.tournament-lobby.lbl-time"),
                                     *lblCaptionTime);
    if (self.controlHasSkinNode("/lbltime", combinedPanelStaticWindow(lblTime.get())))
        loader.applyStaticProperties(panel().panelWindow(), kCombinedPanelNoId, base + "/lbltime", 0, CStringUtf8(), *lblTime);
    for (std::size_t i = 0; i < kButtonCount; ++i)
    {
        const ButtonRow& row = kButtonRows[i];
        // The order of the test matters for required buttons: the left side is false for them, so
        // the skin is not asked and their properties are applied regardless.
        if (!row.always && !self.controlHasSkinNode(row.node, combinedPanelWindowOf(buttons[i].get())))
            continue;
        loader.applyButtonProperties(panel().panelWindow(), row.id, base + row.node, row.flags, self.getString(row.key), *buttons[i],
                                     CStringUtf8(), true);
    }
}

void ITournamentLobbyCombinedPanel::destroyInfoPanel()
{
    if (infoPanel != nullptr)
        dialog().destroyPanel(infoPanel);
    infoPanel = nullptr;
    // Cleared together with the pointer, so that the early return in setupInfoPanel cannot take a
    // destroyed header for the current one.
    infoPanelState = 0;
}

// Creates the header that fits the tournament's display state and replaces it when that state
// changes. Set-up passes false for updateSizes, later refreshes pass true.
void ITournamentLobbyCombinedPanel::setupInfoPanel(bool updateSizes)
{
    Poker::cdm::CClientDataModel* data = model();
    const Poker::CTournamentInfoEx record =
        data != nullptr ? data->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
    const std::int32_t state = tournamentDisplayState(record);
    // Changes within one state keep the header, so notifications that leave the state alone do not
    // rebuild its windows.
    if (infoPanel != nullptr && infoPanelState == state)
        return;
    destroyInfoPanel();
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    CStringUtf8 node = lobbyNodeName() + "/info_panel";
    const CStringUtf8 selector = tournamentStateSelector(state);
    // A skin may offer a special header for a state: the selector is appended just when that
    // longer node exists, otherwise the plain "/info_panel" node serves for the state.
    if (!selector.empty() && loader.hasNode(node + selector))
        node += selector;
    // A skin with neither node gets no header. The old one is already gone and infoPanel is null,
    // so the next call tries again.
    if (!loader.hasNode(node))
        return;
    Poker::scl::IWindow* window = panel().panelWindow();
    Poker::scl::IWindow* root = window->rootWindow(false);
    auto* top = root != nullptr ? dynamic_cast<Poker::gui::IPokerDialog*>(root) : nullptr;
    // Inside a lobby window the root is the outer dialog, and that one creates the header. When
    // the root is missing or is no dialog, the panel's own dialog does it.
    Poker::gui::IPokerDialog& builder = top != nullptr ? *top : self;
    const std::int32_t kind = static_cast<std::int32_t>(window->kind());
    Poker::cc::INotificationFeed* pump = self.sink().pump();
    const std::uint32_t id = tournamentId;
    infoPanel = builder.createPanel(
        window,
        [&]() -> Poker::gui::IPokerPanel* {
            return combinedPanelAsPanel(ITournamentCommonInfoPanel::createInstance(kind, data, pump, id, node));
        },
        updateSizes, true);
    if (infoPanel == nullptr)
        return;
    // Recorded after the creation succeeded. A failed attempt leaves the state at 0 and the
    // pointer null, so a later refresh repeats it.
    infoPanelState = state;
    // The header goes below the first of these controls that has a window, tried in this order, so
    // that it does not cover it. The loop stops there; the others serve as fallbacks when the skin
    // omits the earlier ones.
    for (Poker::scl::IWindow* above :
         {combinedPanelStaticWindow(lblCaptionTime.get()), combinedPanelStaticWindow(lblTime.get()), combinedPanelWindowOf(buttons[kMainLobby].get())})
    {
        if (combinedPanelHasWindow(above))
        {
            infoPanel->panelWindow()->stackUnder(above);
            break;
        }
    }
    infoPanel->panelWindow()->showWindow(true);
    if (auto* header = dynamic_cast<ITournamentCommonInfoPanel*>(infoPanel))
        header->setTournamentId(tournamentId);
}

void ITournamentLobbyCombinedPanel::refreshInfoPanel()
{
    setupInfoPanel(true);
    Poker::cdm::CClientDataModel* data = model();
    // The rest applies to display state 'C' alone, in which the tab pages and tab buttons are
    // hidden and the header remains.
    if (data == nullptr || tournamentDisplayState(data->tournaments().getTournamentInfo(tournamentId)) != 'C')
        return;
    for (const auto& page : tabs().tabPanels())
    {
        // A tab may have no page or a page without a window, so both are checked.
        if (page.second != nullptr && combinedPanelHasWindow(page.second->panelWindow()))
            page.second->panelWindow()->showWindow(false);
    }
    for (const auto& tab : tabs().buttons())
    {
        if (combinedPanelHasWindow(combinedPanelWindowOf(tab.get())))
            combinedPanelWindowOf(tab.get())->setVisible(false);
    }
}

// ---- Buttons and caption

Poker::scl::IButton* ITournamentLobbyCombinedPanel::registerButtonFor(const Poker::CTournamentInfoEx& record) const
{
    // The free variant is chosen when the tournament's registration is free and the skin gave that
    // button a window. Otherwise the ordinary register button serves, also for a free tournament.
    Poker::scl::IButton* free = buttons[kRegisterForFree].get();
    if (isFreeRegistration(record) && combinedPanelHasWindow(combinedPanelWindowOf(free)))
        return free;
    return buttons[kRegister].get();
}

void ITournamentLobbyCombinedPanel::updateLobbyButtons()
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    const bool connected = isConnected();
    const bool loggedIn = isLoggedIn();
    // A connection is enough here, a login is not needed: onCashierClicked asks for the login
    // itself.
    if (Poker::scl::IWindow* cashier = combinedPanelWindowOf(buttons[kCashier].get()); combinedPanelHasWindow(cashier))
        cashier->setEnabled(connected);
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    Poker::scl::IWindow* reEntry = combinedPanelWindowOf(buttons[kReEntry].get());
    // Whether the skin has a re-entry button is one of the facts, so the choice can take into
    // account that there may be none to show.
    const CActionButtonFacts facts = actionButtonFacts(*data, tournamentId, loggedIn, combinedPanelHasWindow(reEntry));
    const CActionButtonChoice choice = chooseActionButton(facts);
    Poker::scl::IButton* registerButton = registerButtonFor(record);
    Poker::scl::IButton* other =
        registerButton == buttons[kRegister].get() ? buttons[kRegisterForFree].get() : buttons[kRegister].get();
    // showOneButton gets just one of the two register buttons, so the other has to be hidden here.
    // Otherwise both could be visible after the tournament's record changes from paid to free.
    if (combinedPanelHasWindow(combinedPanelWindowOf(other)))
    {
        combinedPanelWindowOf(other)->setVisible(false);
        combinedPanelWindowOf(other)->setEnabled(false);
    }
    // choice.index refers to the positions in this list: register, unregister, take seat,
    // re-entry. A missing re-entry button leaves a null in its place, and the order must stay in
    // step with chooseActionButton.
    Poker::utils::showOneButton(choice.enabled, choice.index,
                                {registerButton, buttons[kUnregister].get(), buttons[kTakeSeat].get(),
                                 combinedPanelHasWindow(reEntry) ? buttons[kReEntry].get() : nullptr});
    // The tables tab can be used in states 'S' and 'R', the same two in which onTakeSeatClicked
    // acts.
    if (Poker::scl::IButton* tablesTab = tabs().findTabButton(kTablesTab); combinedPanelHasWindow(combinedPanelWindowOf(tablesTab)))
        combinedPanelWindowOf(tablesTab)->setEnabled(record.m_state == 'S' || record.m_state == 'R');
    Poker::scl::IWindow* window = panel().panelWindow();
    const CStringUtf8 caption = lobbyCaptionText();
    if (combinedPanelHasWindow(window) && window->text() != caption)
        window->setText(caption);
}

// ---- Start, notifications and timers

void ITournamentLobbyCombinedPanel::startLobby()
{
    // Sends the first requests at once; the refresh timer below covers the later ones.
    setTournament(tournamentId);
    // The lower bound turns an interval of zero or less into 1 ms, so the timer is not given a
    // value outside its range.
    lobbyTimers().setTimer(kRefreshTimerId, std::max(refreshIntervalMs, 1), true);
    lobbyTimers().setTimer(kClockTimerId, kClockPeriodMs, true);
    // Runs the clock step once by hand, so the label shows the time immediately and not after the
    // first period.
    handleLobbyTimer(kClockTimerId);
}

// Binds the lobby to a tournament and starts its data flow. Without a model or a window just the
// id is stored, and nothing is requested until a later call.
void ITournamentLobbyCombinedPanel::setTournament(std::uint32_t id)
{
    tournamentId = id;
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr || !combinedPanelHasWindow(panel().panelWindow()))
        return;
    // closeLobby tests this reference to decide whether it may unsubscribe, so it is attached
    // before the subscription that onTournamentChanged may request.
    serverRef.attach(*data, id, kCombinedPanelTournamentServerMode);
    // This copy is the baseline that later change notifications are compared with.
    tournamentInfo = data->tournaments().getTournamentInfo(id);
    requestEntryStatuses(*data, tournamentInfo, requester());
    Poker::cdm::CNotification initial(kCombinedPanelTournamentChanged, id);
    // The tag keeps onTournamentChanged from asking for the prizes, because this method asks for
    // them itself a few lines below.
    initial.setTag("initial");
    onTournamentChanged(initial);
    refreshLobbyInfo();
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->requestTournamentPrizes(id, requester());
    if (infoPanel != nullptr)
    {
        // setupInfoPanel keeps the header when the display state is unchanged, so a header left
        // from another tournament would go on showing it without this call.
        if (auto* header = dynamic_cast<ITournamentCommonInfoPanel*>(infoPanel))
            header->setTournamentId(id);
    }
}

void ITournamentLobbyCombinedPanel::refreshLobbyInfo()
{
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->requestTournamentLobbyInfo(tournamentId, requester());
}

void ITournamentLobbyCombinedPanel::scheduleRefresh()
{
    // A pending timer means a refresh is already on its way. Several notifications in quick
    // succession therefore lead to one request.
    if (lobbyTimers().timer(kReconnectRefreshTimerId) != nullptr)
        return;
    // The pause is computed from a random number between 2.0 and 5.0, so lobbies that notice the
    // same reconnection tend not to send their requests at the same moment.
    lobbyTimers().setTimer(kReconnectRefreshTimerId, resubscribePauseMs(Poker::cdm::randomBetween(2.0, 5.0)), false);
}

// Returns true for the three timers of the lobby and false for other ids, so the caller can tell
// which ones are left to it.
bool ITournamentLobbyCombinedPanel::handleLobbyTimer(std::int32_t id)
{
    switch (id)
    {
        case kRefreshTimerId:
            refreshLobbyInfo();
            return true;
        case kReconnectRefreshTimerId:
            // Must be removed, because scheduleRefresh does nothing while this timer exists; if it
            // stayed, later reconnections would bring no refresh of their own.
            lobbyTimers().killTimer(kReconnectRefreshTimerId);
            refreshLobbyInfo();
            return true;
        case kClockTimerId:
            onClockTimer();
            return true;
        default:
            return false;
    }
}

void ITournamentLobbyCombinedPanel::onClockTimer()
{
    // One reading of the server time serves both the label and the start check, so the two cannot
    // disagree within a tick.
    const CStringUtf8 now = Poker::utils::serverNowText();
    if (Poker::scl::IWindow* clock = combinedPanelStaticWindow(lblTime.get()); combinedPanelHasWindow(clock))
    {
        const CStringUtf8 shown = dialog().formatTime(now, QString());
        // The label is set just when its text changes; with a format that shows no seconds, for
        // example, that is far less often than the timer ticks.
        if (clock->text() != shown)
            clock->setText(shown);
    }
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    // A start that is no date-time is logged there and watched no further this second.
    zad::base::callGuarded("ITournamentLobbyCombinedPanel::onClockTimer", [&] {
        // When the scheduled start has just gone by, the lobby asks for fresh details at once and
        // does not wait for the next periodic refresh.
        if (startJustPassed(record, now))
            refreshLobbyInfo();
    });
}

void ITournamentLobbyCombinedPanel::handleLobbyNotification(const Poker::cdm::CNotification& notification)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    // These cases concern this tournament alone. The rules and reply checks further down stand
    // outside the block because they do not depend on the object id.
    if (notification.objectId() == tournamentId)
    {
        switch (notification.type())
        {
            case kCombinedPanelTournamentChanged:
            case kTournamentClosed:
                onTournamentChanged(notification);
                break;
            case kLevelInformation:
                refreshInfoPanel();
                break;
            case kConnectionRestored:
                // Goes through the delayed refresh, so a server that becomes available right after
                // the connection returns does not cause a second request.
                scheduleRefresh();
                break;
            case kGameServerAvailable:
                // The notification alone is not enough: the refresh is scheduled just when the
                // server of this tournament is connected.
                if (data->gameServers().isTournamentServerConnected(tournamentId))
                    scheduleRefresh();
                break;
            default:
                break;
        }
    }
    if (notification.type() == kRulesConfiguration)
    {
        refreshIntervalMs = static_cast<std::int32_t>(tournamentRefreshPeriodMs(data->miniConfig()));
        // Setting the timer again under the same id puts the new period into effect without
        // reopening the lobby.
        lobbyTimers().setTimer(kRefreshTimerId, std::max(refreshIntervalMs, 1), true);
    }
    else if (notification.type() == kReply)
    {
        const Poker::CMessage* request = notification.request();
        // Three things must match: a request is attached, it asked for the ticket list, and this
        // lobby sent it. The reply to another lobby's ticket request is ignored here.
        if (request != nullptr && request->type() == kCombinedPanelTicketListRequest && notification.requester() == requester())
            onTicketList(notification);
    }
}

// Reacts to a new state of the tournament: subscribes if needed, brings the header up to date and
// asks for the prizes when the record really changed.
void ITournamentLobbyCombinedPanel::onTournamentChanged(const Poker::cdm::CNotification& notification)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    // A subscription is requested in states 'S' and 'R', and just when a server for the tournament
    // is known. If the server is still missing, the next change notification tries again.
    if ((record.m_state == 'S' || record.m_state == 'R') &&
        static_cast<bool>(data->gameServers().getServerForTournament(tournamentId)))
        data->requestSubscribeTournament(tournamentId, requester(), false);
    refreshInfoPanel();
    // Prizes are asked for again when the notification is a change, is not the one made by
    // setTournament, and the record differs from the stored one. A repeated notification with
    // equal data costs no request.
    if (notification.type() == kCombinedPanelTournamentChanged && notification.tag() != CStringUtf8("initial") &&
        !(record == tournamentInfo))
    {
        if (ITournamentLobbyApp* app = tournamentLobbyApp())
            app->requestTournamentPrizes(tournamentId, requester());
    }
    // Has to come after the comparison above, which needs the previous record.
    tournamentInfo = record;
}

// ---- Close

void ITournamentLobbyCombinedPanel::closeLobby()
{
    // The timers stop first, so no tick can start a request or touch the header while the lobby is
    // being taken down.
    lobbyTimers().killTimer(kRefreshTimerId);
    lobbyTimers().killTimer(kReconnectRefreshTimerId);
    lobbyTimers().killTimer(kClockTimerId);
    Poker::cdm::CClientDataModel* data = model();
    ITournamentLobbyApp* app = tournamentLobbyApp();
    // The count covers the tournament's lobbies and tables, this lobby included while it is still
    // counted as open. A value of 1 therefore means that no other window is left, and a lobby with
    // one open table gives 2.
    const std::uint32_t open = app != nullptr ? app->countDialogsFor(tournamentId) : 0;
    if (data != nullptr && open <= 1 && static_cast<bool>(serverRef))
        data->requestUnsubscribeTournament(tournamentId, requester());
    else if (data != nullptr)
        // Another window still follows the tournament: the lobby hands back its own share, so that
        // the last of them unsubscribes when it closes.
        data->tournamentSubscriptions().remove(tournamentId, requester());
    destroyInfoPanel();
    // Released at the end, because the choice between the two ways of leaving the subscription
    // tests it.
    serverRef = Poker::cdm::CServerRef();
}

// Closes in the way that fits where the panel lives: a panel kept by a holder is hidden, one
// inside a frame window passes the click to that frame, and otherwise the topmost dialog gets a
// posted close.
void ITournamentLobbyCombinedPanel::onCloseRequest()
{
    Poker::gui::IPokerDialog& self = dialog();
    if (self.holder() != nullptr)
    {
        panel().hidePanel(kCloseId);
        return;
    }
    Poker::scl::IWindow* window = panel().panelWindow();
    Poker::scl::IWindow* root = combinedPanelHasWindow(window) ? window->rootWindow(false) : nullptr;
    // The comparison with the panel's own window keeps the click from being handed back to the
    // panel when it is itself the root.
    if (auto* receiver = dynamic_cast<Poker::scl::IButtonEvents*>(root);
        receiver != nullptr && root != window && buttons[kClose] != nullptr)
    {
        receiver->onClick(buttons[kClose].get());
        return;
    }
    // A missing root casts to null, and the close then goes to the panel's own dialog.
    auto* top = dynamic_cast<Poker::gui::IPokerDialog*>(root);
    (top != nullptr ? *top : self).postClose(kCloseId);
}

// ---- Clicks and flows

bool ITournamentLobbyCombinedPanel::handleActionClick(Poker::scl::IButton* clicked)
{
    if (clicked == nullptr)
        return false;
    const auto at = std::find_if(buttons.begin(), buttons.end(),
                                 [clicked](const auto& owned) { return owned.get() == clicked; });
    if (at == buttons.end())
        return false;
    switch (static_cast<Button>(at - buttons.begin()))
    {
        case kClose:
            onCloseRequest();
            break;
        case kMainLobby:
            if (ITournamentLobbyApp* app = tournamentLobbyApp())
                app->bringMainLobbyToFront();
            break;
        case kCashier:
            onCashierClicked();
            break;
        case kRegister:
        case kRegisterForFree:
            onRegisterClicked();
            break;
        case kUnregister:
            onUnregisterClicked();
            break;
        case kTakeSeat:
            onTakeSeatClicked();
            break;
        case kReEntry:
            onReEntryClicked();
            break;
        default:
            return false;
    }
    return true;
}

bool ITournamentLobbyCombinedPanel::canRegister()
{
    Poker::cdm::CClientDataModel* data = model();
    // The qualified name selects the free rule function; unqualified, the call would find this
    // member, which takes no arguments.
    return data != nullptr && Poker::forms::canRegister(*data, tournamentId);
}

bool ITournamentLobbyCombinedPanel::runRegistrationDialog(const Poker::CTournamentInfo& record,
                                                          std::vector<Poker::CGrantTicketInfo>& tickets,
                                                          std::uint32_t& count, bool& conversion,
                                                          Poker::cdm::CCurrencyExchangeRateInfoEx& rate)
{
    CRegisterForTournamentDialog registration(model(), &dialog(), record, grantTicket, 0);
    // The output arguments are written just when the dialog ends with 1, so after a refusal the
    // caller's tickets and count are unchanged.
    if (registration.runModalOverParent() != 1)
        return false;
    tickets = registration.tickets();
    count = registration.entryCount();
    conversion = registration.conversionUsed();
    rate = registration.exchangeRate();
    return true;
}

void ITournamentLobbyCombinedPanel::registerEntries(const Poker::CTournamentInfo& record,
                                                    const std::vector<Poker::CGrantTicketInfo>& tickets,
                                                    std::uint32_t count, bool conversion,
                                                    const Poker::cdm::CCurrencyExchangeRateInfoEx& rate)
{
    // The count is cut to kMaxPlayerEntries here, so the two registration paths share one limit.
    // Without an application object nothing is registered.
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->registerEntries(record, tickets, std::min(count, kMaxPlayerEntries), &dialog(), conversion, rate);
}

// Checks the login and an existing registration, then takes one of three ways: the registration
// dialog, an immediate registration, or a request for the ticket list that onTicketList completes.
void ITournamentLobbyCombinedPanel::onRegisterClicked()
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr || !canRegister())
        return;
    Poker::gui::IPokerDialog& self = dialog();
    if (!isLoggedIn())
    {
        ITournamentLobbyApp* app = tournamentLobbyApp();
        // Once the login has started, the whole method is set to run again as the pending action.
        // Its checks are repeated then, since the tournament may have changed in the meantime.
        if (app != nullptr && app->requestLogin(&self))
            self.setPendingAction([this] { onRegisterClicked(); });
        return;
    }
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    lobbyForm().bringToFront(false);
    // Tested after the login, because whether the player is registered is known just for a
    // logged-in player.
    if (data->isRegisteredInTournament(tournamentId))
    {
        lobbyForm().showInformation(
            self.getStringWithArgs("dlg.tournament-lobby.msg-tournament-registration.already-registered",
                                   Poker::utils::tournamentDisplayName(record), tournamentCombinedPanelDecimal(tournamentId),
                                   Poker::utils::formatAmountInCurrentCurrency(record.m_buyIn, record.m_moneyType,
                                                                               true, true, false)),
            self.getString("dlg.tournament-lobby.msg-tournament-registration"));
        return;
    }
    std::vector<Poker::CGrantTicketInfo> tickets;
    // Id 0 means that the lobby was given no ticket.
    if (grantTicket.m_id != 0)
        tickets.push_back(grantTicket);
    Poker::cdm::CCurrencyExchangeRateInfoEx rate;
    bool conversion = false;
    std::uint32_t count = 1;
    const IRegistrationApp* options = registrationApp();
    // Without a registration object this is false, so the dialog is shown.
    const bool fast = options != nullptr && options->fastRegistration();
    // More than one entry at once needs a choice of number. With m_maxEntries 3 and no re-entry
    // flag this is true; with the flag set the further entries come later, through the re-entry
    // button, and it is false.
    const bool multiEntry = record.m_maxEntries > 1 && (record.m_flags & kReEntryFlag) == 0;
    if ((record.m_flags & kCombinedPanelRapidFlag) != 0 || multiEntry || !fast)
    {
        if (!runRegistrationDialog(record, tickets, count, conversion, rate) || !stillOpen())
            return;
    }
    else if (record.m_entryMethod == 'M')
    {
        // Entry method 'M' needs no ticket list, so one entry is registered at once, with the
        // exchange rate if the model supplies one.
        conversion = data->getTournamentExchangeRate(record, rate);
    }
    else if (tickets.empty())
    {
        // Remembers the number of entries to register when the list arrives. The registration is
        // not finished here: onTicketList goes on with it, and a value of 0 would make it ignore
        // the reply.
        awaitingTicketList = 1;
        data->requestGrantTicketListForTournament(tournamentId, requester());
        return;
    }
    // Reached after an accepted dialog, for entry method 'M', or when the lobby already holds a
    // ticket.
    registerEntries(record, tickets, count, conversion, rate);
}

void ITournamentLobbyCombinedPanel::onTicketList(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* request = notification.request();
    const Poker::CMessage* reply = notification.message();
    if (request == nullptr || reply == nullptr || reply->type() != kCombinedPanelTicketListResponse)
        return;
    const std::uint32_t asked = request->valueHolder<std::uint32_t>("tournamentId").value();
    // The lobby may have been bound to another tournament since the request, so a reply for a
    // different id is dropped, as is one that no registration is waiting for.
    if (asked != tournamentId || awaitingTicketList == 0)
        return;
    // Copied before the reset below. Clearing the field first also means that a second reply
    // cannot register the player twice.
    const std::uint32_t count = awaitingTicketList;
    // The waiting registration ends here, also when the list cannot be read.
    awaitingTicketList = 0;
    std::vector<Poker::CGrantTicketInfo> tickets = reply->holderAs<TicketList>("items").values();
    // Ticket i pays for entry i, so the sort order decides which tickets are spent. With a count
    // of 1 it is the first ticket after sorting.
    Poker::utils::sortGrantTickets(tickets);
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    // A record whose id does not match means the tournament is not in the cache; registering would
    // then use an empty record.
    if (record.m_id == tournamentId)
        registerEntries(record, tickets, count, false, Poker::cdm::CCurrencyExchangeRateInfoEx());
}

void ITournamentLobbyCombinedPanel::onUnregisterClicked()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::cdm::CClientDataModel* data = model();
    const Poker::CTournamentInfoEx record =
        data != nullptr ? data->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
    // The button can be older than the state it was shown for. A click that no longer fits sends
    // no request and just expires the refresh clock.
    if (data == nullptr || record.m_state != 'G' || !isLoggedIn() || !data->isRegisteredInTournament(tournamentId))
    {
        self.expireRefreshClock();
        return;
    }
    lobbyForm().bringToFront(false);
    // The number of the player's entries, cut to the same limit as in registerEntries. The
    // question text and the loop below both use it.
    const std::uint32_t count = std::min(data->getPlayerTournamentNumber(tournamentId), kMaxPlayerEntries);
    if (!lobbyForm().askQuestion(Poker::utils::askTournamentBuyInText(record, count),
                          self.getString("dlg.tournament-lobby.msg-tournament-registration-canceling")))
        return;
    // The question ran the event loop: the panel and the model may have gone.
    if (!stillOpen() || model() != data)
        return;
    // Entries are cancelled from the highest index down: a count of 3 sends 2, 1 and 0. Counting i
    // down to 1 and passing i - 1 keeps the unsigned index from wrapping below zero.
    for (std::uint32_t i = count; i > 0; --i)
        data->requestUnregisterInTournament(tournamentId, i - 1, requester());
}

// Goes through the player's entries and brings each one that is still in play to its table, or
// asks the server for a confirmation. One entry with a cached table 12 and another with table 0
// lead to one openTable call and one confirmation request.
void ITournamentLobbyCombinedPanel::onTakeSeatClicked()
{
    Poker::cdm::CClientDataModel* data = model();
    ITournamentLobbyApp* app = tournamentLobbyApp();
    if (data == nullptr || app == nullptr)
        return;
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    if (record.m_state != 'S' && record.m_state != 'R')
        return;
    for (const Poker::CPlayerInTournamentInfo& entry :
         app->playerEntries(tournamentId, data->playerState().getPlayerId()))
    {
        // An out level other than -1 marks an entry that is no longer playing, so there is no seat
        // to take for it.
        if (entry.m_outLevel != -1)
            continue;
        if (entry.m_tableId != 0)
        {
            // The application object brings an open window of the table forward, else opens it.
            const Poker::CTableInfo table = data->tables().getTableInfo(entry.m_tableId);
            // The ids differ when the table is not in the cache. Such an entry is treated like one
            // without a table and falls through to the confirmation request.
            if (table.m_id == entry.m_tableId)
            {
                app->openTable(table, entry.m_plEntryIdx, &dialog(), true);
                continue;
            }
        }
        data->requestTournamentConfirm(tournamentId, entry.m_plEntryIdx, requester());
    }
}

void ITournamentLobbyCombinedPanel::onCashierClicked()
{
    Poker::gui::IPokerDialog& self = dialog();
    if (!isLoggedIn())
    {
        ITournamentLobbyApp* app = tournamentLobbyApp();
        // As with registering, the click is repeated as the pending action of the login; if no
        // login starts, the click has no effect.
        if (app != nullptr && app->requestLogin(&self))
            self.setPendingAction([this] { onCashierClicked(); });
        return;
    }
    if (IRegistrationApp* cashier = registrationApp())
        cashier->openCashier(&self);
}

void ITournamentLobbyCombinedPanel::onReEntryClicked()
{
    Poker::cdm::CClientDataModel* data = model();
    // No login or registration check is made at this point; the application object gets the player
    // id and decides how the re-entry goes on.
    if (ITournamentLobbyApp* app = tournamentLobbyApp(); app != nullptr && data != nullptr)
        app->registerInTournament(tournamentId, data->playerState().getPlayerId(), &dialog());
}

}  // namespace Poker::forms
