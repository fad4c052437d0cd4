// The tournament lobby's tabbed panel: tabs made on first selection, the header by display state,
// the one action button, the caption, the start and the close, the registration's fast paths.
#include "tournaments/lobby/tournament_lobby_combined_panel.h"

#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tournaments_cache.h"
#include "datamodel/user_account_info.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "config/mini_config.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/value_field_descriptor.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/manual_clock.h"
#include "tests/tournaments/lobby/tab_fixture.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "tournaments/lobby/tournament_lobby_status_panel.h"
#include "tournaments/registration/registration_app.h"
#include "utils/skinned/formatter_model.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_combined_panel_test
{

namespace
{

using namespace tabtest;
using Poker::forms::ITournamentLobbyCombinedPanel;
using Panel = ITournamentLobbyCombinedPanel;

// The local player. logIn(), registerSelf() and the take-seat entries share this id, which is what
// makes an entry count as the player's own.
constexpr std::uint32_t kSelf = 4242;

// Stands in for the lobby's application side: it opens nothing and writes down what the panel asks
// for, so that tests can compare the requests.
class LobbyApp : public lobbytest::RecordingApp
{
public:
    void registerEntries(const Poker::CTournamentInfo& tournament, const std::vector<Poker::CGrantTicketInfo>& tickets,
                         std::uint32_t entryCount, Poker::gui::IPokerDialog*, bool conversionUsed,
                         const Poker::cdm::CCurrencyExchangeRateInfoEx&) override
    {
        // One line per registration: tournament, entry count, first ticket or "-", then "/c" if a
        // conversion was used. Tournament 500 with one entry and ticket 77 gives "500/1/77";
        // further tickets would not show.
        registered.push_back(std::to_string(tournament.m_id) + "/" + std::to_string(entryCount) + "/" +
                             (tickets.empty() ? std::string("-") : std::to_string(tickets.front().m_id)) +
                             (conversionUsed ? "/c" : ""));
    }
    // Reports that a login was started but logs nobody in; a test that wants the player logged in
    // calls logIn() itself.
    bool requestLogin(Poker::gui::IPokerDialog*) override
    {
        ++logins;
        return true;
    }
    std::uint32_t countDialogsFor(std::uint32_t) const override { return dialogs; }
    void bringMainLobbyToFront() override { ++mainLobby; }
    void requestTournamentPrizes(std::uint32_t tournamentId, void*) override { prizesAsked.push_back(tournamentId); }

    std::vector<std::string> registered;
    std::vector<std::uint32_t> prizesAsked;
    int logins = 0;
    int mainLobby = 0;
    std::uint32_t dialogs = 1;
};

// Fast registration is on from the start, so a click on register goes straight to the lobby
// application or to the ticket list. Cashier openings are only counted.
class FastRegistration : public Poker::forms::IRegistrationApp
{
public:
    bool fastRegistration() const override { return fast; }
    void setFastRegistration(bool on) override { fast = on; }
    bool openCashier(Poker::gui::IPokerDialog*) override
    {
        ++cashiers;
        return true;
    }
    bool fast = true;
    int cashiers = 0;
};

// BackEnd supplies the host window type and the matching panel kind, so each test body runs
// unchanged on both user interfaces.
template <typename BackEnd>
class CombinedPanel : public TabFixture
{
public:
    // The base is set up first; the two recorders are then installed before any test opens a panel
    // that would look for them.
    void SetUp() override
    {
        TabFixture::SetUp();
        Poker::forms::setTournamentLobbyApp(&lobbyApp);
        Poker::forms::setRegistrationApp(&registration);
    }
    // The registration pointer is global and refers to a member of this fixture, so it is cleared
    // before the fixture dies. The base goes first, which leaves the application reachable while
    // it tears down.
    void TearDown() override
    {
        TabFixture::TearDown();
        Poker::forms::setRegistrationApp(nullptr);
    }
    // Writes the tournament into the cache under the same id each time, so a second call changes
    // the state of the one already there. An open panel is not told by this helper; tests send
    // notifyTab() where it has to follow. A buyIn of 0 makes a freeroll, as the fee is 0 too.
    void record(std::int32_t state, std::int32_t type = 'S', std::uint32_t flags = 0, std::int64_t buyIn = 100)
    {
        Poker::CTournamentInfoEx info;
        info.m_id = kTournament;
        info.m_name = "Sunday Special";
        info.m_state = state;
        info.m_tournamentType = type;
        info.m_flags = flags;
        info.m_buyIn = buyIn;
        info.m_entryFee = 0;
        info.m_entryMethod = 'A';
        info.m_lateRegistrationTimeLimit = 600;
        model->tournaments().applyTournamentInfoEx(info);
    }
    // Being registered is spread over three places in the cache: the link from player to
    // tournament, the player's row in the tournament, and the status of entry 0. Only the last one
    // carries the personal right to re-enter.
    void registerSelf(bool reEntry = false)
    {
        model->tournaments().addPlayerTournament(kSelf, kTournament);
        Poker::CPlayerInTournamentInfo entry;
        entry.m_id = kSelf;
        entry.m_tournamentId = kTournament;
        entry.m_nick = "me";
        model->tournaments().applyTournamentPlayers(kTournament, {entry});
        Poker::cdm::CPlayerTournamentStatus status;
        status.reEntryAllowedPersonal = reEntry;
        model->tournaments().setPlayerStatus(kTournament, 0, status);
    }
    // Sets the player id before the logged-in flag, so that whoever reacts to the flag finds the
    // right player. Tests that read the buttons or the caption after a late login call
    // updateLobbyButtons() first.
    void logIn()
    {
        model->playerState().setPlayerId(kSelf);
        model->loginState().setConfigured(true);
        model->loginState().setLoggedIn(true);
    }
    // The tournament must be in the cache by now, so tests call record() first. Creation is passed
    // as a callback for the host to run, and Host and kKind come from the same BackEnd so that
    // panel and host fit. The result is null if the cast fails, hence the ASSERT_NE in the tests.
    Panel* open(const char* node = "/tournamentlobbypanel")
    {
        Poker::cdm::CClientDataModel* data = model.get();
        Poker::gui::IPokerPanel* made = this->template hostTab<typename BackEnd::Host>([&]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(
                Panel::createInstance(BackEnd::kKind, data, nullptr, kTournament, node, nullptr));
        });
        return dynamic_cast<Panel*>(made);
    }
    // Passes null through, so that shown() can skip a button the panel does not have.
    static Poker::scl::IWindow* win(Poker::scl::IButton* button)
    {
        return button != nullptr ? button->buttonWindow() : nullptr;
    }
    // Which of register, register for free, unregister, take seat and re-entry shows.
    static std::string shown(Panel& panel)
    {
        // All visible buttons are listed, in this order. If two showed at once the text would be,
        // for example, "register, take seat", which matches no expectation; that is how the tests
        // prove there is only one.
        const std::pair<Panel::Button, const char*> rows[] = {{Panel::kRegister, "register"},
                                                              {Panel::kRegisterForFree, "register for free"},
                                                              {Panel::kUnregister, "unregister"},
                                                              {Panel::kTakeSeat, "take seat"},
                                                              {Panel::kReEntry, "re-entry"}};
        std::string text;
        for (const auto& [which, name] : rows)
        {
            Poker::scl::IWindow* window = win(panel.button(which));
            // An optional button whose skin node is absent has an invalid window and counts as not
            // shown.
            if (window == nullptr || !window->isValid() || window->isHidden())
                continue;
            text += text.empty() ? "" : ", ";
            text += name;
            if (!window->isEnabled())
                text += " (disabled)";
        }
        return text.empty() ? "none" : text;
    }

    LobbyApp lobbyApp;
    FastRegistration registration;
};

struct WidgetsKind
{
    using Host = WidgetsBackEnd;
    static constexpr std::int32_t kKind = 0;
};
struct QuickKind
{
    using Host = QuickBackEnd;
    static constexpr std::int32_t kKind = 1;
};
using BackEnds = ::testing::Types<WidgetsKind, QuickKind>;
// Runs every TYPED_TEST below twice, once per kind. Inside them the fixture's members need
// "this->", because the base class depends on the type parameter.
TYPED_TEST_SUITE(CombinedPanel, BackEnds);

TYPED_TEST(CombinedPanel, TabsAreMadeOnFirstSelectionTheHeaderFollowsTheStateAndCancelledHidesThem)
{
    this->record('G');
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    auto& tabs = panel->tabs();
    ASSERT_EQ(tabs.buttons().size(), 6u);
    // Six buttons but one page: only the status tab, selected at the start, has been made.
    EXPECT_EQ(tabs.tabPanels().size(), 1u);
    EXPECT_NE(tabs.tabPanel(Panel::kStatusTab), nullptr);
    EXPECT_EQ(tabs.tabPanel(Panel::kPrizesTab), nullptr);
    // Hands the click to the tab control's own handler, so no mouse event or event loop is needed.
    dynamic_cast<Poker::scl::IButtonEvents&>(tabs).onClick(tabs.findTabButton(Panel::kPrizesTab));
    EXPECT_NE(tabs.tabPanel(Panel::kPrizesTab), nullptr);
    // The page left behind is hidden, not destroyed, and so needs no second creation when it is
    // selected again.
    EXPECT_TRUE(tabs.tabPanel(Panel::kStatusTab)->panelWindow()->isHidden());

    // The header of a registering tournament; the tables tab only while seating or running.
    ASSERT_NE(panel->infoPanel, nullptr);
    EXPECT_EQ(panel->infoPanelState, 'G');
    Poker::gui::IPokerPanel* header = panel->infoPanel;
    EXPECT_FALSE(this->win(tabs.findTabButton(Panel::kTablesTab))->isEnabled());
    this->notifyTab(32, kTournament);
    // The record did not change, so the notification must keep the very same header object.
    // Comparing the state letter alone would miss a needless rebuild.
    EXPECT_EQ(panel->infoPanel, header) << "same letter, same header";

    this->record('R');
    // The new record sits in the cache already; this notification makes the panel read it and swap
    // the header.
    this->notifyTab(32, kTournament);
    EXPECT_EQ(panel->infoPanelState, 'R');
    EXPECT_TRUE(this->win(tabs.findTabButton(Panel::kTablesTab))->isEnabled());

    this->record('C');
    this->notifyTab(32, kTournament);
    // Covers the pages made so far, shown or not, and below it all the tab buttons.
    for (const auto& page : tabs.tabPanels())
        EXPECT_TRUE(page.second->panelWindow()->isHidden());
    for (const auto& button : tabs.buttons())
        EXPECT_TRUE(this->win(button.get())->isHidden());
}

TYPED_TEST(CombinedPanel, TabsWithoutButtonsShowFromTheStartAndOptionalControlsNeedTheirNodes)
{
    this->record('A');
    Panel* panel = this->open("/tournamentlobbypanel_cases/bare");
    ASSERT_NE(panel, nullptr);
    auto& tabs = panel->tabs();
    // Two of the six tabs have a button in this skin. The other four could never be selected by a
    // click, so their pages must exist from the start.
    EXPECT_EQ(tabs.buttons().size(), 2u);
    for (std::int32_t id : {Panel::kPrizesTab, Panel::kLevelsTab, Panel::kPlayersTab, Panel::kSatellitesTab})
        EXPECT_NE(tabs.tabPanel(id), nullptr) << id;
    EXPECT_EQ(panel->infoPanel, nullptr);
    // A button without its node is still an object, only its window is invalid. That is why the
    // checks ask isValid() and do not compare the button with null.
    EXPECT_FALSE(this->win(panel->button(Panel::kCashier))->isValid());
    EXPECT_FALSE(this->win(panel->button(Panel::kClose))->isValid());
    EXPECT_FALSE(this->win(panel->button(Panel::kReEntry))->isValid());
    EXPECT_TRUE(this->win(panel->button(Panel::kMainLobby))->isValid());
}

TYPED_TEST(CombinedPanel, OneActionButtonFollowsTheTournamentAndThePlayer)
{
    // Three flag bits that change the outcome within one state. With kLr a running tournament
    // still offers "register"; kRe together with the personal right gives "re-entry" in place of
    // "take seat"; kFm disables "register" but leaves "unregister" usable.
    constexpr std::uint32_t kLr = 1u << 9;
    constexpr std::uint32_t kRe = 1u << 21;
    constexpr std::uint32_t kFm = 1u << 30;
    struct Case
    {
        const char* name;
        char state;
        std::uint32_t flags;
        std::int64_t buyIn;
        bool loggedIn;
        bool registered;
        bool reEntry;
        std::string shown;
    };
    const Case cases[] = {
        {"registering, logged out", 'G', 0, 100, false, false, false, "register"},
        {"registering freeroll", 'G', 0, 0, true, false, false, "register for free"},
        {"registering, final flight", 'G', kFm, 100, true, false, false, "register (disabled)"},
        {"registering, registered", 'G', kFm, 100, true, true, false, "unregister"},
        {"announced", 'A', 0, 100, true, false, false, "none"},
        {"late registration", 'R', kLr, 100, true, false, false, "register"},
        {"running, registered", 'R', 0, 100, true, true, false, "take seat"},
        {"running, re-entry", 'R', kRe, 100, true, true, true, "re-entry"},
        {"running, not registered", 'R', 0, 100, true, false, false, "none"},
        {"cancelled", 'C', 0, 100, true, true, false, "none"},
    };
    for (const Case& c : cases)
    {
        // Starts each case on a fresh fixture, so that no login or registration leaks from the
        // case before. The calls stay balanced: the framework's own SetUp() precedes the first
        // case and its TearDown() follows the last.
        this->TearDown();
        this->SetUp();
        this->record(c.state, 'S', c.flags, c.buyIn);
        // Login and registration come before open(), so the panel meets the finished state when it
        // is built.
        if (c.loggedIn)
            this->logIn();
        if (c.registered)
            this->registerSelf(c.reEntry);
        Panel* panel = this->open();
        ASSERT_NE(panel, nullptr) << c.name;
        panel->updateLobbyButtons();
        // Guards the comparison below: were the node absent from the skin, the freeroll button
        // would be missing from the text for the wrong reason.
        EXPECT_TRUE(this->win(panel->button(Panel::kRegisterForFree))->isValid()) << c.name;
        EXPECT_EQ(this->shown(*panel), c.shown) << c.name;
        // The cashier depends on the login alone: it is enabled even for the cancelled tournament
        // and disabled only in the logged-out case.
        EXPECT_EQ(this->win(panel->button(Panel::kCashier))->isEnabled(), c.loggedIn) << c.name;
    }
}

TYPED_TEST(CombinedPanel, TheCaptionNamesTheTournamentAndTheLoggedInPlayer)
{
    this->record('G');
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    // Kept as the base for the later checks, which expect exactly this text plus " - hero" once
    // the player is known.
    const std::string plain = str(panel->lobbyCaptionText());
    // "%1 (#%2, %3)" of the test strings.
    EXPECT_EQ(plain.rfind("Sunday Special (#500, ", 0), 0u) << plain;
    EXPECT_EQ(plain.find("hero"), std::string::npos) << plain;
    this->logIn();
    Poker::cdm::CUserAccountInfo account;
    account.nickName = "hero";
    this->model->playerState().setAccountInfo(account);
    panel->updateLobbyButtons();
    EXPECT_EQ(str(panel->lobbyCaptionText()), plain + " - hero");
    // The widget form carries it as its window text.
    if (TypeParam::kKind == 0)
    {
        EXPECT_EQ(str(panel->panel().panelWindow()->text()), plain + " - hero");
    }
}

TYPED_TEST(CombinedPanel, StartRunsTheTimersAndCloseStopsThemAndReleasesTheServer)
{
    this->record('G');
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->lobbyTimers().timer(Panel::kRefreshTimerId), nullptr);
    EXPECT_NE(panel->lobbyTimers().timer(Panel::kClockTimerId), nullptr);
    // Comparing the whole vector also proves that opening asked once, not twice.
    EXPECT_EQ(this->lobbyApp.lobbyInfoAsked, std::vector<std::uint32_t>{kTournament});
    EXPECT_EQ(this->lobbyApp.prizesAsked, std::vector<std::uint32_t>{kTournament});
    // "TournamentTablesUpdateInterval", 30 s by default, read with the configuration's spread (up to a quarter more).
    EXPECT_GE(panel->refreshIntervalMs, 30000);
    // 30000 ms plus a quarter of it, 7500 ms, gives the upper bound. The spread makes the exact
    // value vary, so only the range can be tested.
    EXPECT_LE(panel->refreshIntervalMs, 37500);

    // A reconnect refreshes 2 to 5 s later, once.
    this->notifyTab(2, kTournament);
    Poker::scl::CTimer* later = panel->lobbyTimers().timer(Panel::kReconnectRefreshTimerId);
    ASSERT_NE(later, nullptr);
    // A second reconnect while the refresh is pending must leave the first timer in place, so the
    // pointer has to be the same.
    this->notifyTab(2, kTournament);
    EXPECT_EQ(panel->lobbyTimers().timer(Panel::kReconnectRefreshTimerId), later);

    // The reconnect timer is still pending here, so the loop below also proves that closing
    // cancels a refresh that has not run yet.
    panel->closeLobby();
    for (int id : {Panel::kRefreshTimerId, Panel::kReconnectRefreshTimerId, Panel::kClockTimerId})
        EXPECT_EQ(panel->lobbyTimers().timer(id), nullptr) << id;
    EXPECT_FALSE(static_cast<bool>(panel->serverRef));
}

TYPED_TEST(CombinedPanel, RegistrationAsksForALoginThenTakesTheFastPaths)
{
    this->record('G');
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    // Nobody is logged in yet. The panel asks for a login and keeps the registration as a pending
    // action, and nothing may reach the server side before that.
    panel->onRegisterClicked();
    EXPECT_EQ(this->lobbyApp.logins, 1);
    EXPECT_TRUE(panel->dialog().hasPendingAction());
    EXPECT_TRUE(this->lobbyApp.registered.empty());

    this->logIn();
    // A held ticket pays one entry.
    panel->grantTicket.m_id = 77;
    panel->onRegisterClicked();
    ASSERT_EQ(this->lobbyApp.registered, std::vector<std::string>{"500/1/77"});

    // Neither ticket nor money entry: the ticket list is asked for and awaited.
    panel->grantTicket = Poker::CGrantTicketInfo();
    // The default ticket counts as none, so the click only starts the wait: awaitingTicketList
    // becomes 1 and the list of registrations keeps its single old line.
    panel->onRegisterClicked();
    EXPECT_EQ(panel->awaitingTicketList, 1u);
    EXPECT_EQ(this->lobbyApp.registered.size(), 1u);

    // Not registering: nothing.
    this->record('D');
    // Cleared by hand because the click above left it at 1; the 0 checked afterwards then proves
    // that this click started no new wait.
    panel->awaitingTicketList = 0;
    panel->onRegisterClicked();
    EXPECT_EQ(panel->awaitingTicketList, 0u);
    EXPECT_EQ(this->lobbyApp.registered.size(), 1u);
}

// A ticket-list reply to the panel: for `tournament`, with the tickets.
std::unique_ptr<Poker::cdm::CNotification> ticketList(void* requester, std::uint32_t tournament,
                                                      const std::vector<std::uint32_t>& ids)
{
    // The reply carries its request as well, since the tournament id stands only there; the
    // response holds nothing but the tickets.
    auto reply = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTRequestReply, 0u);
    auto request = zad::test::GameRoom::create("GrantTicketListForTournamentRequest");
    request->uintHolder("tournamentId").setValue(tournament);
    reply->setRequest(std::move(request));
    auto message = zad::test::GameRoom::create("GrantTicketListForTournamentResponse");
    auto& items = message->holderAs<Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder>("items");
    for (std::uint32_t id : ids)
    {
        Poker::CGrantTicketInfo ticket;
        ticket.m_id = id;
        ticket.m_status = 'A';
        items.append(ticket);
    }
    reply->setMessage(std::move(message));
    // Compared as a bare address, so it must be exactly the pointer under which the panel
    // identifies itself.
    reply->setRequester(requester);
    return reply;
}

TYPED_TEST(CombinedPanel, TheAwaitedTicketListRegistersOneEntryOnlyForThisTournamentAndOnlyOnce)
{
    this->record('G');
    this->logIn();
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    // The requester travels as void*, which loses its type. With several base classes the address
    // depends on the base it is taken from, so the cast to the notification sink has to come
    // first.
    void* self = static_cast<Poker::cc::IQueuedNotificationSink*>(&panel->dialog());
    // Nothing waits: ignored.
    panel->dialog().handleNotification(*ticketList(self, kTournament, {5}));
    EXPECT_TRUE(this->lobbyApp.registered.empty());

    panel->onRegisterClicked();
    ASSERT_EQ(panel->awaitingTicketList, 1u);
    // Another requester's list, and one for another tournament, leave the registration waiting.
    panel->dialog().handleNotification(*ticketList(&this->lobbyApp, kTournament, {5}));
    // Right requester, wrong tournament: the request names 501, not 500.
    panel->dialog().handleNotification(*ticketList(self, kTournament + 1, {5}));
    EXPECT_EQ(panel->awaitingTicketList, 1u);
    EXPECT_TRUE(this->lobbyApp.registered.empty());

    panel->dialog().handleNotification(*ticketList(self, kTournament, {5}));
    EXPECT_EQ(panel->awaitingTicketList, 0u);
    EXPECT_EQ(this->lobbyApp.registered, std::vector<std::string>{"500/1/5"});
    // The first matching list ended the wait, so a repeated reply finds nothing to complete.
    // Ticket 6 must not buy a second entry.
    panel->dialog().handleNotification(*ticketList(self, kTournament, {6}));
    EXPECT_EQ(this->lobbyApp.registered.size(), 1u);

    // An empty list registers the entry without a ticket.
    panel->onRegisterClicked();
    // No ticket to use, yet the wait still ends in a registration, written as "-" in the ticket's
    // place.
    panel->dialog().handleNotification(*ticketList(self, kTournament, {}));
    EXPECT_EQ(this->lobbyApp.registered.back(), "500/1/-");
}

TYPED_TEST(CombinedPanel, ATicketListOfAnotherHolderTypeIsLoggedAndEndsTheWait)
{
    this->record('G');
    this->logIn();
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    panel->onRegisterClicked();
    ASSERT_EQ(panel->awaitingTicketList, 1u);

    // A reply of the list's type whose "items" is no ticket list.
    Poker::CFieldDescriptor* fields[] = {new Poker::CValueFieldDescriptor<std::uint32_t>("items", "", 0u, 0)};
    // The name is the one the panel expects, but "items" is a plain number here. It is declared
    // before the reply, so it outlives the message built on its address.
    const Poker::CMessageDescriptor odd(342, "GrantTicketListForTournamentResponse", 1, fields);
    void* self = static_cast<Poker::cc::IQueuedNotificationSink*>(&panel->dialog());
    // Starts as a proper reply and has only its message replaced. Requester and tournament still
    // match, so the panel gets as far as reading the wrong holder.
    std::unique_ptr<Poker::cdm::CNotification> reply = ticketList(self, kTournament, {});
    reply->setMessage(std::make_unique<Poker::CMessage>(&odd, nullptr, 9));

    zad::test::CapturedLog log;
    EXPECT_NO_THROW(panel->dialog().handleNotification(*reply));
    EXPECT_NE(log.take().find("Wrong holder type:items"), std::string::npos);
    // The wait must end on the failure too, without a registration; otherwise a later list could
    // complete a click made long before.
    EXPECT_EQ(panel->awaitingTicketList, 0u);
    EXPECT_TRUE(this->lobbyApp.registered.empty());
    // The panel goes on: a later registration waits for its list again.
    panel->onRegisterClicked();
    EXPECT_EQ(panel->awaitingTicketList, 1u);
}

TYPED_TEST(CombinedPanel, TheClockAsksForTheLobbyInformationOneToTenSecondsAfterTheStart)
{
    // 2023-11-14 22:13:20 UTC.
    zad::test::ManualClock clock;
    const std::int64_t start = zad::test::ManualClock::kDefaultUtcSeconds;
    this->record('G');
    // record() sets no start time, so the cached record is read back, given one and applied again.
    // The copy is used once more at the end with an unreadable start.
    Poker::CTournamentInfoEx info = this->model->tournaments().getTournamentInfo(kTournament);
    info.m_start = "2023-11-14 22:13:20";
    this->model->tournaments().applyTournamentInfoEx(info);
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        std::int64_t utc;
        std::int64_t serverOffset;  // the server's clock behind ours by this
        bool asked;
    };
    // The request goes out while the server's time is 1 to 10 s past the start, both ends
    // included. At start + 15 with an offset of 10 the server stands at 5 s past it, so it asks;
    // at start + 5 with the same offset it is still 5 s before the start, so it does not.
    const Case cases[] = {
        {start - 1, 0, false}, {start, 0, false},      {start + 1, 0, true},  {start + 10, 0, true},
        {start + 11, 0, false}, {start + 15, 10, true}, {start + 5, 10, false},
    };
    // The server clock's offset is read from the formatter's model.
    struct FormatterModel
    {
        explicit FormatterModel(Poker::cdm::CClientDataModel* model) { Poker::utils::setFormatterModel(model); }
        // The formatter's model is global. The destructor resets it even when an ASSERT leaves the
        // test early, so it cannot point to a dead model afterwards.
        ~FormatterModel() { Poker::utils::setFormatterModel(nullptr); }
    } formatter(this->model.get());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.utc - start);
        clock.setUtcSeconds(c.utc);
        this->model->miniConfig().setServerClockOffset(c.serverOffset);
        // Drops the request made by opening the panel or by the case before, so only this tick
        // counts.
        this->lobbyApp.lobbyInfoAsked.clear();
        // Calls the handler directly with the timer's id; the test neither waits for a real tick
        // nor depends on its timing.
        EXPECT_TRUE(panel->handleLobbyTimer(Panel::kClockTimerId));
        EXPECT_EQ(this->lobbyApp.lobbyInfoAsked, c.asked ? std::vector<std::uint32_t>{kTournament}
                                                         : std::vector<std::uint32_t>{});
    }

    // A start that is no date-time: logged, the watch skipped, the clock still shown.
    info.m_start = "soon";
    this->model->tournaments().applyTournamentInfoEx(info);
    // The last case left an offset of 10. With 0 the clock stands 3 s after the former start,
    // inside the asking window, so a panel that still used the old start would be caught.
    this->model->miniConfig().setServerClockOffset(0);
    clock.setUtcSeconds(start + 3);
    auto* shown = dynamic_cast<Poker::scl::IWindow*>(panel->lblTime.get());
    ASSERT_NE(shown, nullptr);
    // Emptied so that the time found below can only come from this tick: 22:13:20 plus 3 s is
    // 22:13:23.
    shown->setText("");
    this->lobbyApp.lobbyInfoAsked.clear();
    {
        zad::test::CapturedLog log;
        EXPECT_NO_THROW(panel->handleLobbyTimer(Panel::kClockTimerId));
        EXPECT_NE(log.take().find("onClockTimer"), std::string::npos);
    }
    EXPECT_TRUE(this->lobbyApp.lobbyInfoAsked.empty());
    // The label is optional in a skin, so its text is checked only where its window exists.
    if (shown->isValid())
    {
        EXPECT_NE(str(shown->text()).find("22:13:23"), std::string::npos) << str(shown->text());
    }
}

TYPED_TEST(CombinedPanel, TakeSeatOpensTheKnownTablesOfEntriesStillInPlayAndOnlyWhileSeatingOrRunning)
{
    Poker::CTableInfo table;
    table.m_id = 11;
    this->model->tables().applyTableInfo(table);
    // Builds one row of the player's own. Table 0 means not seated, and an out level of -1 means
    // still in play.
    auto entry = [](std::uint32_t index, std::uint32_t tableId, std::int32_t out) {
        Poker::CPlayerInTournamentInfo row;
        row.m_id = kSelf;
        row.m_plEntryIdx = index;
        row.m_tableId = tableId;
        row.m_outLevel = out;
        return row;
    };
    // Entry 0 at a known table, 1 unseated (asked of the server), 2 out, 3 at an unknown table.
    this->lobbyApp.entries = {entry(0, 11, -1), entry(1, 0, -1), entry(2, 11, 3), entry(3, 99, -1)};
    this->logIn();
    this->record('G');
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    // The same open panel is clicked twice with only the cached state changed between, so the
    // state has to be read at the click, not remembered from the opening.
    panel->onTakeSeatClicked();
    EXPECT_TRUE(this->lobbyApp.opened.empty()) << "registering: no seats yet";
    this->record('R');
    panel->onTakeSeatClicked();
    // Only entry 0 passes every test. Entry 2 names the known table 11 but is out at level 3, and
    // table 99 of entry 3 was never put into the cache.
    EXPECT_EQ(this->lobbyApp.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{11, 0}}));
}

TYPED_TEST(CombinedPanel, ActionClicksReachTheirFlowsAndTheCloseButtonClosesTheHost)
{
    this->record('G');
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    // The tab control receives the clicks of the action buttons as well as those of its own tabs,
    // so one handler has to tell them apart.
    auto& events = dynamic_cast<Poker::scl::IButtonEvents&>(panel->tabs());
    events.onClick(panel->button(Panel::kMainLobby));
    EXPECT_EQ(this->lobbyApp.mainLobby, 1);
    // The cashier button is for logged-in players only, so the login comes before its click.
    this->logIn();
    events.onClick(panel->button(Panel::kCashier));
    EXPECT_EQ(this->registration.cashiers, 1);
    // A tab button still selects its tab.
    events.onClick(panel->tabs().findTabButton(Panel::kLevelsTab));
    EXPECT_NE(panel->tabs().tabPanel(Panel::kLevelsTab), nullptr);
}

// The status page lies under the tab bar; the panels it hosts stand at its skin's places inside it,
// not shifted once more by the page's own place (they were drawn 174 px low, under the lobby's
// buttons, with the page's top left empty).
TYPED_TEST(CombinedPanel, TheStatusPagesPanelsStandAtTheirPlacesInsideThePage)
{
    this->record('R');
    this->logIn();
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    Poker::gui::IPokerPanel* pagePanel = panel->tabs().tabPanel(Panel::kStatusTab);
    auto* status = dynamic_cast<Poker::forms::ITournamentLobbyStatusPanel*>(pagePanel);
    ASSERT_NE(status, nullptr);
    const Poker::scl::CPosition page = pagePanel->panelWindow()->windowRect();
    EXPECT_EQ(std::make_pair(page.left(), page.top()), std::make_pair(0, 174));
    // Places are relative to the page. The level panel belongs at top 6; if the page's own 174
    // were added again it would report 180.
    const std::pair<Poker::gui::IPokerPanel*, std::pair<int, int>> places[] = {
        {status->levelPanel, {10, 6}}, {status->stacksPanel, {10, 234}}, {status->prizePoolPanel, {370, 6}},
        {status->entriesPanel, {370, 152}}};
    for (const auto& [hosted, place] : places)
    {
        // Stops at a panel that was not made, before its window is read.
        ASSERT_NE(hosted, nullptr);
        const Poker::scl::CPosition at = hosted->panelWindow()->windowRect();
        EXPECT_EQ(std::make_pair(at.left(), at.top()), place) << hosted->panelWindow()->object()->objectName().toStdString();
    }
}

TYPED_TEST(CombinedPanel, OnScreenTheHeaderTheSelectedTabAndTheOneButtonAreDrawn)
{
    this->record('G');
    this->logIn();
    Panel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    panel->updateLobbyButtons();
    const QImage picture = this->grabbed();
    // Saved before the checks, so a picture is there to look at when a colour is wrong. The kind
    // in the name, 0 or 1, keeps the two runs from overwriting each other.
    keepPicture(picture, QString("combined_panel_%1").arg(TypeParam::kKind));
    ASSERT_FALSE(picture.isNull());
    // The registering header, the register button, the status page (below the panels it hosts).
    EXPECT_EQ(QColor(picture.pixel(300, 100)), QColor("#60C060"));
    // Single pixels are compared exactly, so these points are tied to the layout and the flat
    // colours of the test skin. Moving a control there means choosing new points here.
    EXPECT_EQ(QColor(picture.pixel(365, 560)), QColor("#20A020"));
    EXPECT_EQ(QColor(picture.pixel(180, 525)), QColor("#F0F0E0"));
}

}  // namespace

}  // namespace zad_tournament_lobby_combined_panel_test
