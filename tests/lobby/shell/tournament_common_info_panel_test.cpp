/*
 * Checks the tournament head block label by label against records written straight into the
 * model's tournaments cache. A test puts a record, has the panel redraw and compares label texts,
 * with "-" for a hidden label and "x" for one the skin left out. Many expected periods, dates and
 * amounts are built with the program's own formatters, so those checks pin which text is chosen
 * and with what number, not its wording. Tests that depend on the time hold a manual clock, which
 * keeps offsets from now exact. The state letter follows a path of its own: it is taken over at a
 * restart, not when the texts are redrawn.
 */
#include "lobby/shell/tournament_common_info_panel.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "base/critical_section.h"
#include "base/date_time.h"
#include "config/core/value_text_converters.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/manual_clock.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_common_info_panel_test
{

namespace
{

using namespace shelltest;
using Poker::CTournamentInfoEx;
using Poker::forms::ITournamentCommonInfoPanel;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CQuickPokerPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using P = ITournamentCommonInfoPanel;

// The id the panels are made for; the next one, 78, serves as "another tournament".
constexpr std::uint32_t kTournament = 77;
// 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kNow = zad::test::ManualClock::kDefaultUtcSeconds;

// Counts from the manual clock's default time, written out as text here, so the two must stay the
// same. at(-600) gives "2023-11-14 22:03:20".
CStringUtf8 at(std::int64_t secondsFromNow)
{
    return zad::base::addSeconds("2023-11-14 22:13:20", static_cast<std::int32_t>(secondsFromNow));
}

// Keeps the formatting flags in one place. They have to match what the panel passes, or the buy-in
// expectations built with this helper fail.
CStringUtf8 money(std::int64_t amount, int type)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, type, true, true, false);
}

template <typename Base>
class InfoHost : public HostDialog<Base>
{
public:
    using HostDialog<Base>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/tournament_info_host"; }
};

class TournamentInfoPanelTest : public ShellTest
{
protected:
    // Panels go first, then the hosts they were created in, then the base fixture. The list holds
    // raw pointers, so isAlive is asked before each delete.
    void TearDown() override
    {
        for (Poker::gui::IPokerPanel* panel : m_panels)
            if (Poker::gui::IPokerPanel::isAlive(panel))
                delete panel;
        m_panels.clear();
        m_widgetHost.reset();
        m_quickHost.reset();
        ShellTest::TearDown();
    }

    // Stores a record as if its details had arrived. A second put with the same id replaces the
    // record and its table list, so leaving out `tables` empties the list. Nothing is notified:
    // the panel shows the change after updateInfo, restart, a change of id or a notification
    // handed to it.
    void put(const CTournamentInfoEx& record, std::vector<std::uint32_t> tables = {})
    {
        Poker::cdm::CTournamentsCache& cache = model().tournaments();
        // `entry` is a reference into the cache, so the lock is held until the last field is
        // written.
        zad::base::CCriticalSectionLock lock(cache.lock());
        Poker::cdm::CTournamentEntry& entry = cache.findOrCreateTournament(record.m_id);
        entry.record = record;
        entry.hasDetails = true;
        entry.tableIds = std::move(tables);
    }

    template <typename HostBase, typename PanelBase>
    ITournamentCommonInfoPanel* makeOn(std::unique_ptr<InfoHost<HostBase>>& host, const char* node)
    {
        // The first call makes the host and later ones reuse it, so a test can have several panels
        // in the same window.
        if (!host)
        {
            host = std::make_unique<InfoHost<HostBase>>(skin());
            host->createTopLevel(nullptr);
            host->showWindow(true);
        }
        using Panel = Skinned<Poker::forms::CTournamentCommonInfoPanelImpl<PanelBase>>;
        // A record put before this point is picked up while the panel is set up; one put
        // afterwards needs a redraw, and a restart for the state letter.
        Poker::gui::IPokerPanel* made = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* { return new Panel(skin(), &model(), nullptr, kTournament, CStringUtf8(node)); },
            false, false);
        // EXPECT with an early return, since gtest's ASSERT macros need a function that returns
        // void. The callers assert on the null instead.
        EXPECT_NE(made, nullptr);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        m_panels.push_back(made);
        return dynamic_cast<ITournamentCommonInfoPanel*>(made);
    }
    ITournamentCommonInfoPanel* panel(const char* node = "")
    {
        return makeOn<CWidgetPokerDialog, CWidgetPokerPanel>(m_widgetHost, node);
    }
    ITournamentCommonInfoPanel* quickPanel(const char* node = "")
    {
        return makeOn<CQuickPokerDialog, CQuickPokerPanel>(m_quickHost, node);
    }

    // Reaches the dialog side of the same object by a cast whose result is dereferenced unchecked,
    // so the panel must not be null.
    static Poker::gui::IPokerDialog& dialogOf(ITournamentCommonInfoPanel* panel)
    {
        return *dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    }
    static Poker::scl::IWindow* windowOf(ITournamentCommonInfoPanel* panel, P::Label which)
    {
        return dynamic_cast<Poker::scl::IWindow*>(panel->label(which));
    }
    // The text shown, "-" for a hidden label and "x" for one the skin left out.
    static std::string shown(ITournamentCommonInfoPanel* panel, P::Label which)
    {
        Poker::scl::IWindow* window = windowOf(panel, which);
        // Validity is asked before visibility, because the hidden flag says nothing useful about a
        // label the skin left out.
        if (window == nullptr || !window->isValid())
            return "x";
        // A visible label without text gives an empty string, which differs from "-". The tests
        // rely on it: a style that does not parse empties its label, while an unused bounty hides
        // its own.
        return window->isHidden() ? "-" : str(window->text());
    }
    // The panel itself supplies the strings, so the expected period uses the same skin texts as
    // the label under test.
    std::string period(ITournamentCommonInfoPanel* panel, std::int32_t seconds)
    {
        return str(Poker::utils::formatDateTimePeriod(dialogOf(panel), seconds, false));
    }

    // A base record for the tests to vary. Mind that letters repeat between fields: 'G' as a state
    // means registering, but as a tournament type it means Sit&Go.
    static CTournamentInfoEx scheduled(std::int32_t state, const CStringUtf8& start)
    {
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday Major";
        record.m_state = state;
        record.m_tournamentType = 'S';
        record.m_start = start;
        record.m_moneyType = 'R';
        record.m_gameType = 'H';
        record.m_potType = 'N';
        return record;
    }

    std::unique_ptr<InfoHost<CWidgetPokerDialog>> m_widgetHost;
    std::unique_ptr<InfoHost<CQuickPokerDialog>> m_quickHost;
    std::vector<Poker::gui::IPokerPanel*> m_panels;
};

TEST(TournamentDisplayState, EveryStateLetterAndItsSelector)
{
    struct Case
    {
        std::int32_t state;
        std::uint32_t flags;
        std::int32_t display;
        const char* selector;
    };
    // This bit matters for a running tournament: 'R' becomes 'L'. With 'A' it changes nothing, and
    // the unknown letter 'Z' stays 'U' even with the bit set. 'S' and 'G' share one display
    // letter.
    const std::uint32_t lateReg = 1u << 9;
    for (const Case& c : {Case{'A', 0, 'A', "[state=A]"}, Case{'A', lateReg, 'A', "[state=A]"},
                          Case{'C', 0, 'C', "[state=C]"}, Case{'D', 0, 'D', "[state=D]"},
                          Case{'G', 0, 'G', "[state=G]"}, Case{'S', 0, 'G', "[state=G]"},
                          Case{'R', 0, 'R', "[state=R]"}, Case{'R', lateReg, 'L', "[state=L]"},
                          Case{'U', 0, 'U', ""}, Case{'Z', lateReg, 'U', ""}, Case{0, 0, 'U', ""}})
    {
        Poker::CTournamentInfo record;
        record.m_state = c.state;
        record.m_flags = c.flags;
        const std::int32_t display = Poker::forms::tournamentDisplayState(record);
        EXPECT_EQ(display, c.display) << c.state;
        EXPECT_EQ(str(Poker::forms::tournamentStateSelector(display)), c.selector) << c.state;
    }
    EXPECT_EQ(str(Poker::forms::tournamentStateSelector('L')), "[state=L]");
    EXPECT_EQ(str(Poker::forms::tournamentStateSelector('S')), "") << "a record letter is no display state";
    EXPECT_EQ(str(Poker::forms::tournamentStateSelector(-1)), "");
}

TEST_F(TournamentInfoPanelTest, TheFactoryMakesOnePanelPerBackEndOnItsNode)
{
    // The back ends are 0 and 1; a number on either side of them must give null, not a default
    // back end.
    EXPECT_EQ(P::createInstance(2, &model(), nullptr, kTournament, ""), nullptr);
    EXPECT_EQ(P::createInstance(-1, &model(), nullptr, kTournament, ""), nullptr);
    for (std::int32_t kind : {0, 1})
    {
        // The factory hands out a raw pointer and these panels are in no host, so the test owns
        // them.
        std::unique_ptr<P> made(P::createInstance(kind, &model(), nullptr, kTournament, ""));
        ASSERT_NE(made, nullptr) << kind;
        // No record has been put yet, and 'U' is what the panel reports in that case.
        EXPECT_EQ(made->stateLetter(), 'U');
        EXPECT_EQ(made->tournamentId(), kTournament);
        EXPECT_EQ(str(dialogOf(made.get()).getSkinNodeName()), "/tournamentinfopanel");
        EXPECT_EQ(windowOf(made.get(), P::kState)->kind(), kind);
        EXPECT_EQ(windowOf(made.get(), P::kPlacesPaid)->kind(), kind);
    }
    // The idiom is global state, so it is set before the panel is made. A node that is given wins
    // over it: the last panel keeps "/lobby/info_panel" without the phone suffix although the
    // idiom is still phone.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::unique_ptr<P> phone(P::createInstance(0, &model(), nullptr, kTournament, ""));
    EXPECT_EQ(str(phone->skinNode()), "/tournamentinfopanel_xphone");
    std::unique_ptr<P> given(P::createInstance(1, &model(), nullptr, kTournament, "/lobby/info_panel"));
    EXPECT_EQ(str(given->skinNode()), "/lobby/info_panel");
}

TEST_F(TournamentInfoPanelTest, StartTimesFollowStateDayAndDistance)
{
    // Frozen for the whole test: with a running clock, the cases at 3600 and 3601 seconds could
    // slip over the limit between put and redraw.
    zad::test::ManualClock clock;
    struct Case
    {
        const char* name;
        std::int32_t state;
        std::int32_t type;
        std::int64_t startIn;  // seconds from now; 0: no start
        int expect;            // 0 empty, 1 in-hour, 2 today, 3 date-time, 4 Sit&Go, 5 manual
    };
    // Added to the 6400 s up to midnight this makes 8000 s, or 00:26:40 on the next UTC day. The
    // start is less than three hours away, and "today" must still not be used.
    const std::int64_t nextDay = 1600;  // 2023-11-15 00:00:00 is 6400 s ahead
    // The first two cases sit on either side of the hour: 3600 s still counts down, 3601 s turns
    // into a time of day. A cancelled tournament shows its full date at 3600 s, where an announced
    // one counts down. Without a start, the tournament type decides the text.
    const Case cases[] = {
        {"exactly an hour", 'A', 'S', 3600, 1},
        {"an hour and a second", 'A', 'S', 3601, 2},
        {"registering in an hour", 'G', 'S', 3600, 1},
        {"next UTC day", 'A', 'S', 6400 + nextDay, 3},
        {"past, announced", 'A', 'S', -60, 0},
        {"past, registering", 'G', 'S', -1, 0},
        {"cancelled", 'C', 'S', 3600, 3},
        {"running", 'R', 'S', -3600, 0},
        {"Sit&Go without start", 'G', 'G', 0, 4},
        {"manual without start", 'A', 'M', 0, 5},
        {"scheduled without start", 'A', 'S', 0, 0},
    };
    // One panel serves all the cases, so a label shown by one case has to be hidden again when the
    // next one needs that.
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    for (const Case& c : cases)
    {
        // 0 means no start at all, so a start at this very second cannot be written as a case.
        CTournamentInfoEx record = scheduled(c.state, c.startIn != 0 ? at(c.startIn) : CStringUtf8());
        record.m_tournamentType = c.type;
        put(record);
        made->updateInfo();
        const std::string start = c.startIn != 0 ? str(at(c.startIn)) : std::string();
        std::string expected = "-";
        switch (c.expect)
        {
        case 1: expected = "in " + period(made, static_cast<std::int32_t>(c.startIn)); break;
        case 2: expected = "today at " + str(dialogOf(made).formatSpecialTime(start.c_str())); break;
        case 3: expected = str(dialogOf(made).formatSpecialDateTime(start.c_str())); break;
        // The label escapes the "&" so that it shows as itself.
        case 4: expected = "Sit&&Go"; break;
        case 5: expected = "Manual start"; break;
        default: break;
        }
        EXPECT_EQ(shown(made, P::kStart), expected) << c.name;
        EXPECT_EQ(shown(made, P::kStartCaption), expected == "-" ? "-" : "Start") << c.name;
        // The countdown label follows a rule of its own: state 'G' and a start before midnight,
        // past ones included. The case at -1 therefore hides kStart and yet expects a countdown
        // built from period(-1).
        const bool countdown = c.state == 'G' && c.startIn != 0 && c.startIn < 6400;
        EXPECT_EQ(shown(made, P::kStartLeft),
                  countdown ? "starts in " + period(made, static_cast<std::int32_t>(c.startIn)) : "-")
            << c.name;
    }
}

TEST_F(TournamentInfoPanelTest, LateRegistrationComesFromTheEntryStatusElseTheStartElseNone)
{
    zad::test::ManualClock clock;
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    CTournamentInfoEx record = scheduled('R', at(-600));
    record.m_flags = 1u << 9;
    record.m_lateRegistrationTimeLimit = 1800;
    record.m_seatTime = 60;
    put(record);
    // The record came after the panel was made, so a plain updateInfo would redraw the texts but
    // leave the old state letter, which is checked below.
    made->restart();
    // The end is the start plus 1800 s of limit and 60 s of seat time. The start was 600 s ago, so
    // 1260 s are left.
    EXPECT_EQ(shown(made, P::kLateRegLeft), "late reg " + period(made, 1800 + 60 - 600)) << "start + limit + seat";
    EXPECT_EQ(shown(made, P::kLateReg), "ends in " + period(made, 1800 + 60 - 600));
    EXPECT_EQ(shown(made, P::kLateRegCaption), "Late reg");
    EXPECT_EQ(made->stateLetter(), 'L');

    // The server still calls it open after its end: no time is left, not the time since.
    record.m_start = at(-3600);
    // Now the end lies 1740 s in the past (-3600 + 1860), which must come out as 0 and not as a
    // negative or turned-round period.
    put(record);
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kLateRegLeft), "late reg " + period(made, 0)) << "past its end";
    EXPECT_EQ(shown(made, P::kLateReg), "ends in " + period(made, 0)) << "past its end";

    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = kTournament;
    status.secondsToLateRegistrationPeriodEnd = 300;
    // Received at the frozen now, so none of the 300 s has passed yet. The record alone would
    // still give 0, which shows that the status is used.
    status.receivedAt = kNow;
    model().tournaments().setPlayerStatus(kTournament, 0, status);
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kLateRegLeft), "late reg " + period(made, 300)) << "the entry status wins";

    record.m_start.clear();
    // The status above is stored under the first id, so another id is needed to have neither a
    // status nor a start.
    record.m_id = kTournament + 1;
    put(record);
    // A change of id redraws by itself; no updateInfo follows.
    made->setTournamentId(kTournament + 1);
    EXPECT_EQ(shown(made, P::kLateRegLeft), "none") << "neither status nor start";
    // Without an end to count to, the line gives the length of the period: the limit alone,
    // without the seat time.
    EXPECT_EQ(shown(made, P::kLateReg), "for " + period(made, 1800));

    // Flag off with a limit still set reads as ended. Once the limit is 0 as well, there was no
    // late registration to speak of, and line and caption both hide.
    record.m_flags = 0;
    put(record);
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kLateRegLeft), "-");
    EXPECT_EQ(shown(made, P::kLateReg), "Late registration ended");
    record.m_lateRegistrationTimeLimit = 0;
    put(record);
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kLateReg), "-");
    EXPECT_EQ(shown(made, P::kLateRegCaption), "-");
}

TEST_F(TournamentInfoPanelTest, TextsOfTheHeadBlock)
{
    zad::test::ManualClock clock;
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    CTournamentInfoEx record = scheduled('A', at(7200));
    // These two bits put "rebuys" and "shootout" into the game line. When the flags are cleared
    // further down, that line ends after the money type.
    record.m_flags = (1u << 12) | (1u << 10);
    // The markup in the tag and the style label is deliberate: it must appear as plain text,
    // neither interpreted nor stripped.
    record.m_tag = "<b>vip</b>";
    record.m_style = R"({"label":"Hot <i>","text-color":"#FF0000"})";
    record.m_startFunds = -1500;
    // The first count is the seated players and the second those online; the label order below is
    // the other way round.
    record.m_plrs = {5, 12, 0};
    record.m_bntyUseBounty = 1;
    record.m_bntyBountyValue = 500;
    put(record, {1, 2, 3});
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kId), "ID 77 (100%)") << "%% is one %, a trailing % goes";
    EXPECT_EQ(shown(made, P::kTag), "<b>vip</b>");
    EXPECT_EQ(shown(made, P::kStyleLabel), "Hot <i>");
    EXPECT_EQ(shown(made, P::kChips), "-1500");
    // The label gives the number of table ids, not the ids themselves.
    EXPECT_EQ(shown(made, P::kTables), "3");
    EXPECT_EQ(shown(made, P::kOnline), "12");
    EXPECT_EQ(shown(made, P::kSeated), "5");
    EXPECT_EQ(shown(made, P::kComment), "x") << "the test skin has no comment line";
    EXPECT_EQ(shown(made, P::kTablesCaption), "Tables:");
    EXPECT_NE(shown(made, P::kBounty), "-");
    EXPECT_EQ(shown(made, P::kBountyCaption), "Bounty");
    EXPECT_EQ(shown(made, P::kPlacesPaid), "none paid");
    // Names come from the converter tables, so the test pins their order and separators, not their
    // wording. The local `money` hides the helper function of that name for the rest of this test.
    const std::string game = str(::GameType.item('H').text);
    const std::string pot = str(::PotType.item('N').text);
    const std::string money = str(::MoneyType.item('R').text);
    EXPECT_EQ(shown(made, P::kGame), game + "|" + pot + "|" + money + " rebuys shootout");
    EXPECT_EQ(shown(made, P::kGameType), pot + " " + game);

    record.m_style = "not json";
    record.m_bntyUseBounty = 0;
    record.m_flags = 0;
    put(record);
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kStyleLabel), "");
    EXPECT_EQ(shown(made, P::kBounty), "-");
    EXPECT_EQ(shown(made, P::kBountyCaption), "-");

    // Open-face and the other games without a limit drop the pot type.
    for (char letter : {'F', 'U', 'I', 'L', 'M', '#', 'V', 'A', 'W', 'N'})
    {
        // The pot type stays 'N' in the record for all ten letters, so the game type alone
        // decides. Game 'N' is the counter-check that keeps it. A dropped pot type still leaves
        // its separators, so the line reads name, "||", money.
        record.m_gameType = letter;
        put(record);
        made->updateInfo();
        const std::string name = str(::GameType.item(letter).text);
        const bool withLimit = letter == 'N';
        EXPECT_EQ(shown(made, P::kGame), name + "|" + (withLimit ? pot : "") + "|" + money) << letter;
        EXPECT_EQ(shown(made, P::kGameType), withLimit ? pot + " " + name : name) << letter;
    }
}

// The labels draw their texts with mnemonics on: an "&" in the tournament's data is doubled so
// that it shows as itself ("Turbo Sit&Go", not "Turbo SitGo").
TEST_F(TournamentInfoPanelTest, AmpersandsInTheTournamentsTextsShowAsThemselves)
{
    zad::test::ManualClock clock;
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    // The second case has an "&" between spaces and one that is a whole text, so the doubling must
    // not depend on a letter that follows.
    const struct
    {
        const char* name;
        const char* tag;
        const char* shownName;
        const char* shownTag;
    } cases[] = {
        {"Turbo Sit&Go", "R&D", "Turbo Sit&&Go", "R&&D"},
        {"Cash & Carry", "&", "Cash && Carry", "&&"},
        {"Plain", "", "Plain", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTournamentInfoEx record = scheduled('A', at(7200));
        record.m_name = c.name;
        record.m_tag = c.tag;
        put(record);
        made->updateInfo();
        EXPECT_EQ(shown(made, P::kName), c.shownName);
        EXPECT_EQ(shown(made, P::kTag), c.shownTag);
    }
}

TEST_F(TournamentInfoPanelTest, BuyInLine)
{
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    // The largest amount that fits, so that adding any fee to it would overflow.
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        const char* name;
        std::int32_t entryMethod;
        std::int64_t buyIn, fee, commission, knockout;
        bool useKnockout, knockoutInBuyIn, special;
        std::string expected;
    };
    // r prints an amount in the record's own money type and b in the bounty's. The expected lines
    // use b for commission and knockout, so a swapped currency shows up.
    const auto r = [](std::int64_t amount) { return str(money(amount, 'R')); };
    const auto b = [](std::int64_t amount) { return str(money(amount, 'E')); };
    // With a commission, the 1000 buy-in splits into 800 and 200, and the total is 800 + 100 =
    // 900, leaving the commission out. A knockout apart from the buy-in is added in the brackets
    // (1000 becomes 1300), while one that is part of it is taken off in front (700) and the
    // brackets keep 1000. With a fee as well, the total does count the knockout: 700 + 300 + 100 =
    // 1100. An unused or zero knockout drops its term, and a sum past the 64-bit limit stops
    // there.
    const Case cases[] = {
        {"ticket", 'T', 1000, 100, 50, 300, true, false, false, "Ticket entry"},
        {"fee", 'M', 1000, 100, 0, 0, false, false, false, r(1000) + " + " + r(100) + " = " + r(1100)},
        {"commission", 'M', 1000, 100, 200, 0, false, false, false,
         r(800) + " + " + b(200) + " + " + r(100) + " = " + r(900)},
        {"knockout apart", 'M', 1000, 0, 0, 300, true, false, false,
         r(1000) + " (" + r(1300) + ") + " + b(300)},
        {"knockout part of the buy-in", 'M', 1000, 0, 0, 300, true, true, false,
         r(700) + " (" + r(1000) + ") + " + b(300)},
        {"knockout, fee and part of the buy-in", 'M', 1000, 100, 0, 300, true, true, false,
         r(700) + " + " + b(300) + " + " + r(100) + " = " + r(1100)},
        {"knockout 0", 'M', 1000, 0, 0, 0, true, true, false, r(1000) + " (" + r(1000) + ")"},
        {"knockout unused", 'M', 1000, 0, 0, 300, false, true, false, r(1000) + " (" + r(1000) + ")"},
        {"sums saturate", 'M', max, 100, 0, 0, false, false, false, r(max) + " + " + r(100) + " = " + r(max)},
        // The skin's own text comes last: the bundle keeps a key once added.
        {"fee, special text", 'M', 1000, 100, 0, 0, false, false, true, r(1000) + " / " + r(100)},
    };
    for (const Case& c : cases)
    {
        // Whether the knockout is part of the buy-in comes from the client's configuration, not
        // from the record. It is loaded again for each case, so a "true" does not carry over into
        // the next one.
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8((std::string("<mini-config><custom-options/><rate-table/>") +
                                    "<property-bool name=\"ClubEnableKnockoutAsPartOfBuyIn\" value=\"" +
                                    (c.knockoutInBuyIn ? "true" : "false") + "\"/></mini-config>")
                                       .c_str()));
        model().miniConfig().load(document.root());
        if (c.special)
            m_strings.bundle.addEntry("dlg.tournament-lobby.info-tourn-buy-in-entry-fee-special", "%1 / %2");
        CTournamentInfoEx record = scheduled('A', at(7200));
        record.m_entryMethod = c.entryMethod;
        record.m_buyIn = c.buyIn;
        record.m_entryFee = c.fee;
        record.m_clubBuyinCommission = c.commission;
        record.m_bntyUseKnockout = c.useKnockout ? 1 : 0;
        record.m_bntyKnockoutValue = c.knockout;
        record.m_bntyMoneyType = 'E';
        put(record);
        made->updateInfo();
        EXPECT_EQ(shown(made, P::kBuyInLine), c.expected) << c.name;
    }
}

TEST_F(TournamentInfoPanelTest, ADateThatDoesNotParseEmptiesItsOwnFieldsOnly)
{
    zad::test::ManualClock clock;
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    // Laid out like a date but with values no calendar or clock has, so it has to fail in the
    // parsing itself and not for its length.
    CTournamentInfoEx record = scheduled('G', "2023-13-45 99:99:99");
    record.m_flags = 0;
    record.m_startFunds = 1500;
    put(record);
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kStart), "-");
    EXPECT_EQ(shown(made, P::kStartLeft), "-");
    // Chips and id are checked to show that the rest of the update still runs when the date fails.
    EXPECT_EQ(shown(made, P::kChips), "1500");
    EXPECT_EQ(shown(made, P::kId), "ID 77 (100%)");
    // Late registration and running time are both worked out from the start. A start that does not
    // parse hides them, unlike an empty one, which gives "none" and the length of the period.
    record.m_state = 'R';
    record.m_flags = 1u << 9;
    record.m_lateRegistrationTimeLimit = 600;
    put(record);
    made->updateInfo();
    EXPECT_EQ(shown(made, P::kLateRegLeft), "-");
    EXPECT_EQ(shown(made, P::kRunningTime), "-");
    EXPECT_EQ(shown(made, P::kLateReg), "-");
}

// With the default skin's texts, the status line's whole minutes ("starts in 1m") never read as a
// second countdown beside the start's own ("starts in 1m 36s"): "starts in 1m 00s" did.
TEST_F(TournamentInfoPanelTest, TheDefaultSkinsStatusCountsWholeMinutesBesideTheStartsSeconds)
{
    {
        // The bundle is shared, so it is filled under its lock. The extra block releases the lock
        // before the panel is made and reads the strings.
        zad::base::CCriticalSectionLock lock(m_strings.lock);
        m_strings.bundle.load(CStringUtf8(ZAD_DEFAULT_SKIN_STRINGS));
    }
    zad::test::ManualClock clock;
    // 96 s is a minute and 36 s: the status cuts it to 1m, while the start's own label keeps the
    // seconds. 3599 s stays at 59m and is not rounded up to the hour. Under a minute the status
    // turns to words, so it does not read 0m.
    const struct
    {
        std::int64_t startIn;
        const char* status;
        const char* left;
    } cases[] = {
        {96, "starts in 1m", "starts in 1m 36s"},
        {60, "starts in 1m", "starts in 1m"},
        {59 * 60 + 59, "starts in 59m", "starts in 59m 59s"},
        {30, "starts in less than a minute", "starts in 30s"},
    };
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.startIn);
        put(scheduled('G', at(c.startIn)));
        made->updateInfo();
        EXPECT_EQ(shown(made, P::kStatus), c.status);
        EXPECT_EQ(shown(made, P::kStartLeft), c.left);
    }
}

TEST_F(TournamentInfoPanelTest, TheClockShowsServerTimeAndNotificationsRedraw)
{
    zad::test::ManualClock clock;
    // A positive offset means the server's clock is behind, so the panel shows now minus 90 s,
    // which is 22:11:50.
    model().miniConfig().setServerClockOffset(90);
    put(scheduled('A', at(7200)));
    ITournamentCommonInfoPanel* made = panel();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->stateLetter(), 'A') << "the first tick ran at set-up";
    EXPECT_EQ(shown(made, P::kTime), str(dialogOf(made).formatTime(at(-90), QString())));

    CTournamentInfoEx record = scheduled('G', at(7200));
    record.m_name = "Renamed";
    // The cache holds the new name from here on, but the label keeps the old text until a
    // notification for this id arrives.
    put(record);
    // The right type with the wrong id must leave the texts alone; the next one has the right id
    // and a different type, and does redraw.
    Poker::cdm::CNotification other(P::kTournamentChanged, kTournament + 1);
    dialogOf(made).handleNotification(other);
    EXPECT_EQ(shown(made, P::kName), "Sunday Major") << "another tournament";
    Poker::cdm::CNotification details(P::kTournamentDetails, kTournament);
    dialogOf(made).handleNotification(details);
    EXPECT_EQ(shown(made, P::kName), "Renamed");
    EXPECT_EQ(made->stateLetter(), 'A') << "kept until a restart";
    made->restart();
    EXPECT_EQ(made->stateLetter(), 'G');
    // Setting the id that is already shown must not lose the letter again.
    made->setTournamentId(kTournament);
    EXPECT_EQ(made->stateLetter(), 'G');
}

TEST_F(TournamentInfoPanelTest, StateLabelTakesItsStatePictureAndSitsBehindTheName)
{
    zad::test::ManualClock clock;
    CTournamentInfoEx record = scheduled('R', at(-600));
    // With this bit the running tournament displays as 'L', whose picture is looked for below.
    record.m_flags = 1u << 9;
    record.m_name = "Big";
    put(record);
    for (int kind : {0, 1})
    {
        ITournamentCommonInfoPanel* late = kind == 0 ? panel() : quickPanel();
        ASSERT_NE(late, nullptr);
        Poker::scl::IWindow* name = windowOf(late, P::kName);
        Poker::scl::IWindow* state = windowOf(late, P::kState);
        Poker::scl::CSize text;
        Poker::scl::CSize blank;
        // The expected place of the state label is the name's left edge plus the width of the
        // name's text plus the width of one "_" as the gap. It follows the measured text, not the
        // width of the name label.
        name->measureText(text, name->text(), name->windowRect().width, nullptr);
        name->measureText(blank, "_", name->windowRect().width, nullptr);
        EXPECT_EQ(state->windowRect().x, name->windowRect().x + text.width + blank.width) << kind;
        QImage picture = kind == 0 ? m_widgetHost->grabbed() : m_quickHost->grabbed();
        shelltest::keepPicture(picture, QString("tournament_info_%1").arg(kind));
        // Read two pixels inside the state label's left edge, so that its picture is met and not
        // the gap before it.
        EXPECT_EQ(QColor(picture.pixel(state->windowRect().x + 2, 26)), QColor("#00C000")) << kind;
    }
    record.m_flags = 0;
    put(record);
    // Made in the same widget host as the earlier panel, which is still there with its
    // late-registration picture, so the new one has to lie on top for the colour below to be
    // found.
    ITournamentCommonInfoPanel* running = panel();
    ASSERT_NE(running, nullptr);
    Poker::scl::IWindow* state = windowOf(running, P::kState);
    const QImage picture = m_widgetHost->grabbed();
    shelltest::keepPicture(picture, "tournament_info_r");
    EXPECT_EQ(QColor(picture.pixel(state->windowRect().x + 2, 26)), QColor("#C00000"));
}

}  // namespace

}  // namespace zad_tournament_common_info_panel_test
