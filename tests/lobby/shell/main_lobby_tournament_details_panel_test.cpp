/*
 * Checks the texts, visibility and button states of the tournament details panel without a room:
 * the tests write records into the model's tournaments cache and hand prize replies to the panel
 * themselves. A record written with put() shows up after setTournament(), updateDetails(),
 * updateButtons() or a timer call, and the helpers shown() and state() turn what is then on the
 * window into short strings to compare. Tests that depend on the time create a ManualClock before
 * the panel, which makes now a fixed moment. The same checks cover two skin layouts, one made of
 * labels and one with a grid of rows.
 */
#include "lobby/shell/main_lobby_tournament_details_panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "base/critical_section.h"
#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/grid.h"
#include "scl/timer.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/scl/grid_shown_text.h"
#include "tests/support/game_room.h"
#include "tests/support/manual_clock.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_tournament_details_panel_test
{

namespace
{

using namespace shelltest;
using Poker::CTournamentInfoEx;
using Poker::forms::CMainLobbyTournamentDetailsPanel;
using Poker::gui::CWidgetPokerDialog;
using P = CMainLobbyTournamentDetailsPanel;

constexpr std::uint32_t kTournament = 77;
constexpr std::uint32_t kOther = 78;

// ManualClock's now, 2023-11-14 22:13:20 UTC; the next UTC day begins 6400 s later.
CStringUtf8 at(std::int64_t secondsFromNow)
{
    // Negative offsets lie in the past: at(-60) is 22:12:20 on the same day, while at(8000) is
    // 2023-11-15 00:26:40.
    return zad::base::addSeconds("2023-11-14 22:13:20", static_cast<std::int32_t>(secondsFromNow));
}

class DetailsHost : public HostDialog<CWidgetPokerDialog>
{
public:
    using HostDialog<CWidgetPokerDialog>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/tournament_details_host"; }
};

// The owner: the clicks the panel passes on.
class Owner : public Poker::scl::IButtonEvents
{
public:
    void onClick(Poker::scl::IButton* button) override
    {
        // Keeps the control id, not the pointer, so two buttons with the same id count as the same
        // click. The button has to be a window as well, as the cast result is used unchecked.
        clicked.push_back(dynamic_cast<Poker::scl::IWindow*>(button)->controlId());
    }
    std::vector<std::int32_t> clicked;
};

class TournamentDetailsTest : public ShellTest
{
protected:
    // The panel goes before the host it sits in. isAlive() covers a panel that is already gone,
    // and clearing m_panel keeps the pointer from being used again.
    void TearDown() override
    {
        if (m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(m_panel))
            delete m_panel;
        m_panel = nullptr;
        m_host.reset();
        ShellTest::TearDown();
    }

    // The node selects the skin layout; with an empty one the panel takes its default for the
    // current UI idiom. The panel gets no notification pump, so the tests call
    // handleNotification() themselves.
    P* panel(const char* node = "")
    {
        m_host = std::make_unique<DetailsHost>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
        using Panel = Skinned<P>;
        m_panel = m_host->createPanel(
            m_host.get(), [&]() -> Poker::gui::IPokerPanel* { return new Panel(skin(), &model(), nullptr, &owner, CStringUtf8(node)); },
            false, false);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller stops on the null pointer.
        EXPECT_NE(m_panel, nullptr);
        if (m_panel == nullptr)
            return nullptr;
        m_panel->panelWindow()->showWindow(true);
        return dynamic_cast<P*>(m_panel);
    }

    // Replaces the cached record and gives it the wanted number of entries, all of the logged-in
    // player and numbered from 0. The panel is not told, so a test has to select the tournament or
    // call an update afterwards.
    void put(const CTournamentInfoEx& record, std::uint32_t entries = 0)
    {
        Poker::cdm::CTournamentsCache& cache = model().tournaments();
        zad::base::CCriticalSectionLock lock(cache.lock());
        Poker::cdm::CTournamentEntry& entry = cache.findOrCreateTournament(record.m_id);
        entry.record = record;
        entry.hasDetails = true;
        entry.players.clear();
        for (std::uint32_t i = 0; i < entries; ++i)
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = kPlayer;
            row.m_tournamentId = record.m_id;
            row.m_plEntryIdx = i;
            entry.players.push_back(row);
        }
    }

    // A baseline that the tests change field by field. The buy-in of 1000 and the fee of 100 are
    // where the 1100 in the expected summaries comes from.
    static CTournamentInfoEx scheduled(std::int32_t state, const CStringUtf8& start)
    {
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday Major";
        record.m_state = state;
        record.m_tournamentType = 'S';
        record.m_start = start;
        record.m_moneyType = 'R';
        record.m_bntyMoneyType = 'R';
        record.m_gameType = 'H';
        record.m_potType = 'N';
        record.m_buyIn = 1000;
        record.m_entryFee = 100;
        return record;
    }

    static Poker::scl::IWindow* windowOf(P* made, P::Label which)
    {
        return dynamic_cast<Poker::scl::IWindow*>(made->label(which));
    }
    // The text shown, "-" for a hidden label and "x" for one the skin left out.
    static std::string shown(P* made, P::Label which)
    {
        Poker::scl::IWindow* window = windowOf(made, which);
        if (window == nullptr || !window->isValid())
            return "x";
        // A label that is visible but blank gives an empty string, which the tests keep apart from
        // the "-" of a hidden one.
        return window->isHidden() ? "-" : str(window->text());
    }
    // "x" absent, "-" hidden, "off" shown and disabled, "on" shown and enabled.
    static std::string state(P* made, P::Button which)
    {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(made->button(which));
        if (window == nullptr || !window->isValid())
            return "x";
        if (window->isHidden())
            return "-";
        return window->isEnabled() ? "on" : "off";
    }
    // Expected words are taken from the value tables, so the checks do not depend on how the texts
    // are worded.
    static std::string pot() { return str(::PotType.item('N').text); }
    static std::string game(std::int32_t type) { return str(::GameType.item(type).text); }
    // Formats with the panel's own texts, so a comparison checks the number of seconds the panel
    // worked out and not the wording.
    std::string period(P* made, std::int64_t seconds)
    {
        return str(Poker::utils::formatDateTimePeriod(*made, static_cast<std::int32_t>(seconds), false));
    }

    // A prize-distribution reply as the data model hands it on: the request for `requested`
    // and a response with the ranges, each paying its main amount.
    static std::unique_ptr<Poker::cdm::CNotification> prizeReply(std::uint32_t requested,
                                                const std::vector<std::pair<std::uint32_t, std::uint32_t>>& ranges)
    {
        auto request = zad::test::GameRoom::create("TournamentPrizeDistributionRequest");
        // The tournament id is set on the request alone. The panel has to look there to tell
        // whether a reply belongs to the tournament it shows.
        zad::test::GameRoom::setField(*request, "tournamentId", std::to_string(requested));
        auto reply = zad::test::GameRoom::create("TournamentPrizeDistributionResponse");
        // Creates the rows first; the loop below then fills them in place through at().
        zad::test::GameRoom::setListLength(*reply, "distributionTable", ranges.size());
        using Rows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
        auto& rows = reply->holderAs<Rows>("distributionTable");
        for (std::size_t i = 0; i < ranges.size(); ++i)
        {
            rows.at(i).m_placeFrom = ranges[i].first;
            rows.at(i).m_placeTo = ranges[i].second;
            rows.at(i).m_mainPrizeAmount = 100;
        }
        auto notification = std::make_unique<Poker::cdm::CNotification>(10);
        // The notification takes over both messages, so neither may be used here afterwards.
        notification->setMessage(std::move(reply));
        notification->setRequest(std::move(request));
        return notification;
    }

    Owner owner;
    std::unique_ptr<DetailsHost> m_host;
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

TEST_F(TournamentDetailsTest, TheNodeDefaultsByIdiomAndEveryLabelAndButtonIsSetUp)
{
    {
        // These panels are never placed in a host; they serve to read the node name chosen by the
        // constructor. An empty node gives the default, a given one is kept as it is.
        P plain(&model(), nullptr, &owner, CStringUtf8());
        EXPECT_EQ(str(plain.getSkinNodeName()), "/mainlobby_tournament_details");
        P given(&model(), nullptr, &owner, "/own/tournament_details");
        EXPECT_EQ(str(given.getSkinNodeName()), "/own/tournament_details");
        // The idiom is global, so it has to be set before the constructor runs and put back
        // afterwards for the tests that follow. The check in between is an EXPECT, which does not
        // leave the test before the idiom is restored.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        P phone(&model(), nullptr, &owner, CStringUtf8());
        EXPECT_EQ(str(phone.getSkinNodeName()), "/mainlobby_tournament_details_xphone");
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    }
    P* made = panel();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(shown(made, P::kDetailsCaption), "Details");
    EXPECT_EQ(shown(made, P::kPrizePoolCaption), "Prize pool");
    EXPECT_EQ(shown(made, P::kLateRegCaption), "Late registration");
    for (std::size_t i = 0; i < P::kLabelCount; ++i)
        EXPECT_TRUE(windowOf(made, static_cast<P::Label>(i))->isValid()) << i;
    // This layout has labels and no grid; the list layout is the other way round.
    EXPECT_FALSE(made->grid().isValid());
    EXPECT_EQ(made->timer(P::kRefreshTimerId), nullptr) << "no tournament, no refresh";
    auto* alt = dynamic_cast<Poker::scl::IWindow*>(made->button(P::kLobbyAlt));
    ASSERT_TRUE(alt->isValid());
    EXPECT_EQ(str(alt->text()), "Open lobby");
    // The alternative lobby button carries the lobby button's id, so the owner handles both in the
    // same way.
    EXPECT_EQ(alt->controlId(), P::kLobbyId);
}

TEST_F(TournamentDetailsTest, StartRunningAndEndFollowStateTypeAndClock)
{
    // Stands before the panel so that the panel works with the fixed time from the beginning.
    zad::test::ManualClock clock;
    P* made = panel();
    ASSERT_NE(made, nullptr);
    struct Case
    {
        const char* name;
        std::int32_t state;
        std::int32_t type;
        std::int64_t startIn;  // seconds from now; 0: no start
        int expect;            // 1 in-hour (st_start), 2 today (st_start), 3 date-time (st_start_utc),
                               // 4 Sit&Go, 5 manual, 6 none (st_start_utc), 0 nothing shown
    };
    // The first two rows mark the edge: 3600 s still counts as within the hour, 3601 s gives a
    // time of day. That start, 23:13:21, is on the same UTC day, whereas 8000 s is beyond the 6400
    // s left of it and needs the full date. A Sit&Go shows its own text even if a start is set.
    const Case cases[] = {
        {"exactly an hour", 'A', 'S', 3600, 1},
        {"an hour and a second", 'A', 'S', 3601, 2},
        {"registering, ten minutes", 'G', 'S', 600, 1},
        {"next UTC day", 'A', 'S', 8000, 3},
        {"Sit&Go", 'G', 'G', 0, 4},
        {"Sit&Go with a start", 'G', 'G', 600, 4},
        {"manual", 'A', 'M', 0, 5},
        {"scheduled without start", 'A', 'S', 0, 6},
        {"running", 'R', 'S', -3600, 0},
        {"done", 'D', 'S', -7200, 0},
    };
    for (const Case& c : cases)
    {
        put(scheduled(c.state, c.startIn != 0 ? at(c.startIn) : CStringUtf8()));
        CTournamentInfoEx record = scheduled(c.state, c.startIn != 0 ? at(c.startIn) : CStringUtf8());
        record.m_tournamentType = c.type;
        put(record);
        // The id is the same in each case, so setTournament() has to read the record again even
        // when the tournament stays the same.
        made->setTournament(kTournament);
        // At most one of the two start labels is in use; the other one stays hidden, as "-" says.
        std::string start = "-";
        std::string startUtc = "-";
        switch (c.expect)
        {
        case 1: start = "In " + period(made, c.startIn); break;
        case 2: start = "Today at " + str(made->formatSpecialTime(at(c.startIn))); break;
        case 3: startUtc = str(made->formatSpecialDateTime(at(c.startIn))); break;
        case 4: startUtc = "When seats are filled"; break;
        case 5: startUtc = "Started by hand"; break;
        case 6: startUtc = "none"; break;
        default: break;
        }
        const bool announcing = c.state == 'A' || c.state == 'G';
        EXPECT_EQ(shown(made, P::kStart), start) << c.name;
        EXPECT_EQ(shown(made, P::kStartUtc), startUtc) << c.name;
        EXPECT_EQ(shown(made, P::kStartCaption), announcing ? "Start" : "-") << c.name;
        const bool running = c.state == 'R';
        // The start of a running tournament lies in the past, so the sign is turned: -3600 gives
        // the period for 3600 s.
        EXPECT_EQ(shown(made, P::kRunning), running ? "For " + period(made, -c.startIn) : "-") << c.name;
        EXPECT_EQ(shown(made, P::kRunningCaption), running ? "Running" : "-") << c.name;
        EXPECT_EQ(shown(made, P::kFinishedCaption), c.state == 'D' ? "Finished" : "-") << c.name;
    }

    // The end date when the server sent one, else none.
    CTournamentInfoEx done = scheduled('D', at(-7200));
    done.m_le = at(-60);
    put(done);
    // put() changes the cache alone; the labels follow with this call.
    made->updateDetails();
    EXPECT_EQ(shown(made, P::kFinishedUtc), str(made->formatSpecialDateTime(at(-60))));
    done.m_state = 'C';
    // A finished tournament with the zero date as its end shows "none" and not a formatted zero
    // date.
    done.m_le = zad::base::zeroDateTime();
    put(done);
    made->updateDetails();
    EXPECT_EQ(shown(made, P::kFinishedUtc), "none");

    // The timer keeps the countdown current.
    put(scheduled('A', at(1800)));
    made->updateDetails();
    EXPECT_EQ(shown(made, P::kStart), "In " + period(made, 1800));
    ASSERT_NE(made->timer(P::kRefreshTimerId), nullptr);
    // The clock counts in milliseconds: 600000 is 600 s, which leaves 1800 - 600 = 1200 s until
    // the start.
    clock.advance(600000);
    // Called directly, so the test does not have to wait for the real timer to fire.
    made->onTimer(made->timer(P::kRefreshTimerId));
    EXPECT_EQ(shown(made, P::kStart), "In " + period(made, 1200));
}

TEST_F(TournamentDetailsTest, APendingRegistrationShowsItsDateTheNameAboveAndACountdownUnlessPast)
{
    zad::test::ManualClock clock;
    P* made = panel();
    ASSERT_NE(made, nullptr);
    struct Case
    {
        const char* name;
        std::int32_t state;
        std::int32_t type;
        CStringUtf8 regDate;
        bool pending;
        bool countdown;
    };
    // Registration is pending for an announced tournament that is no Sit&Go and has a registration
    // date. A date that has passed does not end this while the state is still 'A'; it just takes
    // the countdown away.
    const Case cases[] = {
        {"opens in two minutes", 'A', 'S', at(120), true, true},
        {"opening passed", 'A', 'S', at(-60), true, false},
        {"registering already", 'G', 'S', at(120), false, false},
        {"a Sit&Go", 'A', 'G', at(120), false, false},
        {"no date", 'A', 'S', zad::base::zeroDateTime(), false, false},
    };
    for (const Case& c : cases)
    {
        CTournamentInfoEx record = scheduled(c.state, at(7000));
        record.m_tournamentType = c.type;
        record.m_regDate = c.regDate;
        put(record);
        made->setTournament(kTournament);
        EXPECT_EQ(shown(made, P::kRegStartUtc), c.pending ? str(made->formatSpecialDateTime(c.regDate)) : "-")
            << c.name;
        // With the date 120 s ahead the label shows that period, with the date 60 s ago it is
        // visible but empty, and with nothing pending it is hidden.
        EXPECT_EQ(shown(made, P::kRegStart), c.pending ? (c.countdown ? period(made, 120) : "") : "-") << c.name;
        EXPECT_EQ(shown(made, P::kRegStartCaption), c.pending ? "Registration" : "-") << c.name;
        // The name moves between two labels, so exactly one of them is visible in each case.
        EXPECT_EQ(shown(made, P::kNameRegDate), c.pending ? "Sunday Major" : "-") << c.name;
        EXPECT_EQ(shown(made, P::kName), c.pending ? "-" : "Sunday Major") << c.name;
    }
}

TEST_F(TournamentDetailsTest, ADateThatDoesNotParseEmptiesOnlyItsOwnField)
{
    zad::test::ManualClock clock;
    P* made = panel();
    ASSERT_NE(made, nullptr);
    CTournamentInfoEx record = scheduled('A', "not a date");
    // Not empty, so registration counts as pending and the name appears in the upper label,
    // although month 13 cannot be parsed.
    record.m_regDate = "2023-13-99 xx";
    record.m_lateRegistrationTimeLimit = 600;
    put(record);
    made->setTournament(kTournament);
    // The timer path has to cope with the unreadable dates too, not just the first display.
    made->onTimer(made->timer(P::kRefreshTimerId));
    EXPECT_EQ(shown(made, P::kStart), "-");
    // Visible but blank, since the registration is pending while its countdown cannot be worked
    // out. The start label above is hidden instead.
    EXPECT_EQ(shown(made, P::kRegStart), "");
    EXPECT_EQ(shown(made, P::kNameRegDate), "Sunday Major");
    EXPECT_EQ(shown(made, P::kPlayers), "none");
    EXPECT_EQ(shown(made, P::kGameType), pot() + " " + game('H') + "\n");
    // Running with late registration on a start that does not parse: the countdown is left out.
    record.m_state = 'R';
    // Bit 9 says that late registration is open. With the limit of 600 s set above, the panel
    // would now show the time left if the start could be read.
    record.m_flags = 1u << 9;
    put(record);
    made->updateDetails();
    EXPECT_EQ(shown(made, P::kLateReg), "");
    EXPECT_EQ(shown(made, P::kRunning), "");
}

TEST_F(TournamentDetailsTest, SummaryGameLineBountyAndLateRegistrationTexts)
{
    zad::test::ManualClock clock;
    P* made = panel();
    ASSERT_NE(made, nullptr);
    // Formats amounts in the tournament's money type 'R', as the records here carry it.
    const auto money = [](std::int64_t amount) {
        return str(Poker::utils::formatAmountInCurrentCurrency(amount, 'R', true, true, false));
    };
    CTournamentInfoEx record = scheduled('G', at(7000));
    record.m_bntyUseKnockout = 1;
    record.m_bntyKnockoutValue = 500;
    record.m_flags = (1u << 20);
    record.m_maxEntries = 3;
    put(record);
    made->setTournament(kTournament);
    // Buy-in and fee appear as one amount, 1000 + 100 = 1100, with the bounty of 500 apart from
    // it.
    EXPECT_EQ(shown(made, P::kSummary), money(1100) + " + " + money(500) + " " + pot() + " tournament");
    EXPECT_EQ(shown(made, P::kGameType), pot() + " " + game('H') + " rapid up to 3 entries\n");
    EXPECT_EQ(shown(made, P::kBounty), money(500) + " a head");
    EXPECT_EQ(shown(made, P::kBountyCaption), "Bounty");
    EXPECT_EQ(shown(made, P::kLateReg), "none") << "no late registration without a limit";

    // A global template with "+" takes the buy-in and the fee apart.
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The global bundle is shared, so it is changed under its own lock, and the lock is
        // released before the panel reads the texts.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.addEntry("dlg.mainlobby.selected-tournament-info-text", "%1+%2 %3");
    }
    made->updateDetails();
    {
        // Takes the entry out again, because the bundle outlives this test and the checks further
        // down expect buy-in and fee as one amount again.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.parse({});
    }
    EXPECT_EQ(shown(made, P::kSummary), money(1000) + " " + money(100) + " + " + money(500))
        << "the skin's two-value template takes the first two of three";

    // Re-entries count the entries after the first and never wrap.
    record.m_bntyUseKnockout = 0;
    record.m_flags = 1u << 21;
    // Taking one from an unsigned 32-bit zero would give 4294967295; the text has to say 0.
    record.m_maxEntries = 0;
    record.m_gameType = 'U';
    put(record);
    made->updateDetails();
    EXPECT_EQ(shown(made, P::kGameType), game('U') + " 0 re-entries\n");
    EXPECT_EQ(shown(made, P::kSummary), money(1100) + " ") << "Chinese poker has no pot text";
    EXPECT_EQ(shown(made, P::kBounty), "-");

    // Late registration: till a time today, a period another day, the time left while open, over.
    record = scheduled('G', at(600));
    record.m_lateRegistrationTimeLimit = 1200;
    record.m_seatTime = 60;
    put(record);
    made->updateDetails();
    // The seat time counts as well: 600 + 1200 + 60 = 1860 s from now is 22:44:20, still today.
    EXPECT_EQ(shown(made, P::kLateReg), "Until " + str(made->formatSpecialTime(at(600 + 1200 + 60))));
    record.m_start = at(8000);
    put(record);
    made->updateDetails();
    // A start on another day gives the bare limit of 1200 s, without the seat time.
    EXPECT_EQ(shown(made, P::kLateReg), "For " + period(made, 1200) + " after the start");
    record.m_state = 'R';
    record.m_start = at(-600);
    record.m_flags = 1u << 9;
    put(record);
    made->updateDetails();
    // The start was 600 s ago, so 1200 + 60 - 600 = 660 s are left.
    EXPECT_EQ(shown(made, P::kLateReg), "Ends in " + period(made, 1200 + 60 - 600));
    // By the clock there would still be 660 s, but without bit 9 the registration is over: the
    // flag decides, not the time.
    record.m_flags = 0;
    put(record);
    made->updateDetails();
    EXPECT_EQ(shown(made, P::kLateReg), "Over");
}

TEST_F(TournamentDetailsTest, PaidPlacesCountEachPayingPlaceOnceUpToTheRegisteredPlayers)
{
    P* made = panel();
    ASSERT_NE(made, nullptr);
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
        std::uint32_t registered;
        const char* places;
    };
    // The result is the number of different places paid, capped by the registered players. Ranges
    // 1-3 and 2-5 cover places 1 to 5 and give 5, not 3 + 4 = 7; 1-10 with six registered gives 6.
    const Case cases[] = {
        {"ten paid, six registered", {{1, 10}}, 6, "6"},
        {"overlapping ranges", {{1, 3}, {2, 5}}, 100, "5"},
        {"the widest range, three registered", {{1, 4294967295u}}, 3, "3"},
        {"nobody registered", {{1, 10}}, 0, "0"},
        {"no table", {}, 10, "0"},
    };
    for (const Case& c : cases)
    {
        CTournamentInfoEx record = scheduled('G', CStringUtf8());
        record.m_plrs[1] = c.registered;
        put(record);
        made->setTournament(kTournament);
        // Comes after setTournament(), because a reply for a tournament that is not shown is
        // dropped.
        made->handleNotification(*prizeReply(kTournament, c.ranges));
        EXPECT_EQ(shown(made, P::kPaidPlaces), c.places) << c.name;
        // Each reply replaces the table of the case before; if rows were added to it, the sizes
        // would grow from case to case.
        EXPECT_EQ(made->prizeDistribution().size(), c.ranges.size()) << c.name;
    }

    // A reply for another tournament leaves the table as it is.
    CTournamentInfoEx record = scheduled('G', CStringUtf8());
    record.m_plrs[1] = 50;
    put(record);
    made->handleNotification(*prizeReply(kTournament, {{1, 4}}));
    // With 50 registered this table would give 20 places if it were taken over.
    made->handleNotification(*prizeReply(kOther, {{1, 20}}));
    EXPECT_EQ(shown(made, P::kPaidPlaces), "4");
    // Another tournament shown starts without the previous one's table.
    CTournamentInfoEx other = record;
    // The copy keeps the 50 registered players, so the 0 below comes from the empty table and not
    // from the cap.
    other.m_id = kOther;
    put(other);
    made->setTournament(kOther);
    EXPECT_TRUE(made->prizeDistribution().empty());
    EXPECT_EQ(shown(made, P::kPaidPlaces), "0");
}

TEST_F(TournamentDetailsTest, TournamentZeroBlanksTheValuesEmptiesTheTableAndStopsTheTimer)
{
    P* made = panel();
    ASSERT_NE(made, nullptr);
    CTournamentInfoEx record = scheduled('R', at(-600));
    record.m_plrs = {40, 50, 0};
    put(record);
    made->setTournament(kTournament);
    made->handleNotification(*prizeReply(kTournament, {{1, 5}}));
    // Makes sure there is something to clear before tournament 0 is selected.
    ASSERT_EQ(shown(made, P::kPlayers), "40 of 50");
    ASSERT_EQ(shown(made, P::kPaidPlaces), "5");
    ASSERT_NE(made->timer(P::kRefreshTimerId), nullptr);
    made->setTournament(0);
    EXPECT_EQ(made->timer(P::kRefreshTimerId), nullptr);
    EXPECT_TRUE(made->prizeDistribution().empty());
    // These labels stay visible and lose their text, whereas the ones in the next loop, which
    // depend on the tournament's state, are hidden.
    for (P::Label value : {P::kName, P::kPlayers, P::kPaidPlaces, P::kPrizePool, P::kGameType, P::kState, P::kBuyIn,
                           P::kLateReg})
        EXPECT_EQ(shown(made, value), "") << value;
    for (P::Label hidden : {P::kRunningCaption, P::kRunning, P::kStartCaption, P::kFinishedUtc})
        EXPECT_EQ(shown(made, hidden), "-") << hidden;
}

TEST_F(TournamentDetailsTest, ButtonsFollowStateRegistrationFlagsAndReEntry)
{
    P* made = panel();
    ASSERT_NE(made, nullptr);
    logIn();
    // Without a configured connection the register button would be disabled in each row, as the
    // end of this test shows.
    model().loginState().setConfigured(true);
    constexpr std::uint32_t lateOpen = 1u << 9;
    constexpr std::uint32_t closed = 1u << 30;
    constexpr std::uint32_t reEntry = 1u << 21;
    struct Case
    {
        const char* name;
        std::int32_t state;
        std::int32_t type;
        std::uint32_t flags;
        bool registered;
        bool lateLimit;
        // register, unregister, take seat, re-entry, lobby, alternative lobby
        std::vector<std::string> buttons;
    };
    // In each row exactly one of the two lobby buttons is visible: the alternative one when the
    // four action buttons are hidden, otherwise the normal one. Late registration needs both the
    // open flag and a time limit; with one of them missing the register button is hidden. "off"
    // means that the button has its place in this state but may not be used.
    const Case cases[] = {
        {"registering", 'G', 'S', 0, false, false, {"on", "-", "-", "-", "on", "-"}},
        {"registering, closed to entries", 'G', 'S', closed, false, false, {"off", "-", "-", "-", "on", "-"}},
        {"seating a scheduled one", 'S', 'S', 0, false, false, {"on", "-", "-", "-", "on", "-"}},
        {"seating a Sit&Go", 'S', 'G', 0, false, false, {"off", "-", "-", "-", "on", "-"}},
        {"running, late registration open", 'R', 'S', lateOpen, false, true, {"on", "-", "-", "-", "on", "-"}},
        {"running, no late registration", 'R', 'S', lateOpen, false, false, {"-", "-", "-", "-", "-", "on"}},
        {"running, registration over", 'R', 'S', 0, false, true, {"-", "-", "-", "-", "-", "on"}},
        {"announced", 'A', 'S', 0, false, false, {"-", "-", "-", "-", "-", "on"}},
        {"registered, registering", 'G', 'S', 0, true, false, {"-", "on", "-", "-", "on", "-"}},
        {"registered, running", 'R', 'S', 0, true, false, {"-", "-", "on", "-", "on", "-"}},
        {"registered, done", 'D', 'S', 0, true, false, {"-", "-", "-", "-", "-", "on"}},
        {"registered, re-entry open", 'R', 'S', reEntry, true, false, {"-", "-", "-", "on", "on", "-"}},
    };
    for (const Case& c : cases)
    {
        CTournamentInfoEx record = scheduled(c.state, at(-600));
        record.m_tournamentType = c.type;
        record.m_flags = c.flags;
        record.m_playerRegistered = c.registered ? 1 : 0;
        record.m_lateRegistrationTimeLimit = c.lateLimit ? 1800 : 0;
        // A registered player gets one entry, with index 0, which is the entry the status below
        // belongs to.
        put(record, c.registered ? 1 : 0);
        Poker::cdm::CPlayerTournamentStatus status;
        status.tournamentId = kTournament;
        // Written for each case, so a permission left from an earlier row cannot open re-entry.
        // The re-entry row sets both the tournament's flag and the player's own permission.
        status.reEntryAllowedPersonal = (c.flags & reEntry) != 0;
        model().tournaments().setPlayerStatus(kTournament, 0, status);
        made->setTournament(kTournament);
        const std::vector<std::string> seen = {state(made, P::kRegister), state(made, P::kUnregister),
                                               state(made, P::kTakeSeat), state(made, P::kReEntry),
                                               state(made, P::kLobby),    state(made, P::kLobbyAlt)};
        EXPECT_EQ(seen, c.buttons) << c.name;
    }

    // Without the connection nothing may be asked of the server.
    model().loginState().setConfigured(false);
    put(scheduled('G', at(600)));
    // The record would allow registration, so "off" comes from the missing connection; the button
    // is disabled, not hidden.
    made->updateButtons();
    EXPECT_EQ(state(made, P::kRegister), "off");
}

TEST_F(TournamentDetailsTest, ClicksOtherThanSeatAndReEntryGoToTheOwner)
{
    P* made = panel();
    ASSERT_NE(made, nullptr);
    put(scheduled('G', at(600)));
    made->setTournament(kTournament);
    // The handler is called directly, so it does not matter whether a button is visible or enabled
    // at this moment. Both lobby buttons arrive with the same id.
    for (P::Button which : {P::kRegister, P::kUnregister, P::kLobby, P::kLobbyAlt})
        made->onClick(made->button(which));
    EXPECT_EQ(owner.clicked, (std::vector<std::int32_t>{P::kRegisterId, P::kUnregisterId, P::kLobbyId, P::kLobbyId}));
    owner.clicked.clear();
    // The player has no entry here, so the panel has nothing to act on, and still these two clicks
    // are not passed on.
    made->onClick(made->button(P::kTakeSeat));
    made->onClick(made->button(P::kReEntry));
    EXPECT_TRUE(owner.clicked.empty());
}

TEST_F(TournamentDetailsTest, TheListLayoutShowsTheInformationRowsInsteadOfTheLabels)
{
    zad::test::ManualClock clock;
    P* made = panel("/tournament_details_list");
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->grid().isValid());
    // The labels still exist as objects in this layout, but without a valid window, so code that
    // uses them has to check isValid() first.
    for (std::size_t i = 0; i < P::kLabelCount; ++i)
        EXPECT_FALSE(windowOf(made, static_cast<P::Label>(i))->isValid()) << i;
    EXPECT_EQ(made->getRowCount(made->grid()), 0) << "no tournament, no rows";
    put(scheduled('G', at(600)));
    made->setTournament(kTournament);
    const std::int32_t rows = made->getRowCount(made->grid());
    ASSERT_GT(rows, 0);
    // Some values may be empty for this record, while each row needs a caption; one filled value
    // is enough here.
    bool someValue = false;
    for (std::int32_t row = 0; row < rows; ++row)
    {
        EXPECT_FALSE(made->getCellText(made->grid(), row, "caption").empty()) << row;
        someValue = someValue || !made->getCellText(made->grid(), row, "value").empty();
        EXPECT_EQ(str(made->getCellToolTip(made->grid(), row, "value")),
                  str(made->getCellText(made->grid(), row, "value")));
    }
    EXPECT_TRUE(someValue);
    // A row past the end has to give an empty text and not reach beyond the rows.
    EXPECT_EQ(str(made->getCellText(made->grid(), rows + 5, "value")), "");
    EXPECT_EQ(state(made, P::kRegister), "off") << "not connected";
    EXPECT_EQ(state(made, P::kLobby), "on") << "without the alternative button the lobby button stays";
}

// A start date the room sent that does not read as one is shown in the value column as it
// came: its markup is text. The captions are skin texts and keep theirs.
TEST_F(TournamentDetailsTest, AMarkedUpValueInTheListLayoutIsShownAsItsText)
{
    zad::test::ManualClock clock;
    P* made = panel("/tournament_details_list");
    ASSERT_NE(made, nullptr);
    put(scheduled('A', gridtest::kMarkedUpName));
    made->setTournament(kTournament);
    const std::int32_t rows = made->getRowCount(made->grid());
    // Stays -1 when no row holds the text; the loop stops at the first row that does.
    std::int32_t carrying = -1;
    for (std::int32_t row = 0; row < rows && carrying < 0; ++row)
        if (str(made->getCellText(made->grid(), row, "value")).find(gridtest::kMarkedUpName) != std::string::npos)
            carrying = row;
    ASSERT_GE(carrying, 0) << "a row shows the start date";
    EXPECT_TRUE(gridtest::shownLiterally(made->grid(), carrying, "value",
                                         str(made->getCellText(made->grid(), carrying, "value"))));
    // The setting differs by column: the caption in the very same row is still read as markup.
    EXPECT_TRUE(made->isCellMarkup(made->grid(), carrying, "caption"));
}

// In the labels layout the name labels draw the room's name as text, whichever of the two shows it.
TEST_F(TournamentDetailsTest, AMarkedUpNameInTheLabelsLayoutIsDrawnAsItsText)
{
    zad::test::ManualClock clock;
    P* made = panel();
    ASSERT_NE(made, nullptr);
    for (const bool pending : {false, true})
    {
        CTournamentInfoEx record = scheduled('A', at(7000));
        record.m_name = gridtest::kMarkedUpName;
        // The zero date leaves the name in the normal label; a date 120 s ahead makes the
        // registration pending and moves it to the other one.
        record.m_regDate = pending ? at(120) : zad::base::zeroDateTime();
        put(record);
        made->setTournament(kTournament);
        const P::Label showing = pending ? P::kNameRegDate : P::kName;
        EXPECT_EQ(shown(made, showing), gridtest::kMarkedUpName) << pending;
        EXPECT_TRUE(made->label(showing)->isPlainTextOnly()) << pending;
    }
}

TEST_F(TournamentDetailsTest, OffscreenTheLabelsAndButtonsStandAtTheirSkinPlaces)
{
    zad::test::ManualClock clock;
    P* made = panel();
    ASSERT_NE(made, nullptr);
    // Login and connection are needed for the register button to be enabled and drawn in its
    // normal colour.
    logIn();
    model().loginState().setConfigured(true);
    CTournamentInfoEx record = scheduled('G', at(600));
    record.m_plrs = {0, 12, 0};
    put(record);
    made->setTournament(kTournament);
    const QImage picture = m_host->grabbed();
    keepPicture(picture, "tournament_details_labels");
    ASSERT_FALSE(picture.isNull());
    // The register button (normal state red) at 8,340; unregister, take seat and re-entry are
    // hidden, so the panel's grey shows where they stand.
    EXPECT_EQ(QColor(picture.pixel(12, 344)).red(), 0xB0);
    // Each point lies inside the area of a hidden button, so a button shown there by mistake would
    // change the colour.
    EXPECT_EQ(picture.pixel(128, 344), QColor("#F4F4F4").rgb());
    EXPECT_EQ(picture.pixel(244, 344), QColor("#F4F4F4").rgb());
    EXPECT_EQ(QColor(picture.pixel(12, 404)).red(), 0xB0) << "the lobby button";
    EXPECT_EQ(picture.pixel(194, 404), QColor("#F4F4F4").rgb()) << "the alternative button is hidden";
    // Some text of the name label: pixels darker than the background.
    bool ink = false;
    // One dark pixel in the area of the name is enough, since the exact shapes of the letters
    // depend on the fonts of the machine.
    for (int x = 8; x < 200 && !ink; ++x)
        for (int y = 22; y < 40 && !ink; ++y)
            ink = QColor(picture.pixel(x, y)).lightness() < 128;
    EXPECT_TRUE(ink);

    // Panel first, then host, as in TearDown(); the next panel() call then builds the list layout
    // in a new host.
    delete m_panel;
    m_panel = nullptr;
    m_host.reset();
    P* list = panel("/tournament_details_list");
    ASSERT_NE(list, nullptr);
    // The record is still in the cache from the first half, so selecting it is enough to fill the
    // rows.
    list->setTournament(kTournament);
    const QImage listed = m_host->grabbed();
    keepPicture(listed, "tournament_details_list");
    EXPECT_EQ(listed.pixel(340, 300), QColor("#FFFFFF").rgb()) << "the list's white";
}

}  // namespace

}  // namespace zad_main_lobby_tournament_details_panel_test
