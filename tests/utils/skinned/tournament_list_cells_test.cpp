/*
 * Checks what a tournament list shows in each column and how it orders its rows. The cell tests
 * take one baseline record, change a few fields and compare the formatter's text under a skin with
 * all the optional keys and under a minimal one. The sort tests build rows, by hand or at random,
 * and put them through the sort context's lessThan. Clock, currency source, UI idiom and formatter
 * model are shared process-wide, so the fixture sets the first three before a test and resets them
 * after it, while the test that installs a model removes it itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "base/clock.h"
#include "base/date_time.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/protocol/records/test_currency_source.h"
#include "datamodel/client_data_model.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/skinned/tournaments_list_sort_context.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_list_cells_test
{

namespace
{

using formattertest::CStringUtf8;
using formattertest::TestSkin;
using Poker::CTournamentInfo;
using Poker::CTournamentInfoEx;
using namespace Poker::utils;

// 2026-12-14 12:00:00 UTC on the manual clock.
constexpr std::int64_t kNow = 1797249600;

// The base text is the same moment as kNow, so at(1800) is "2026-12-14 12:30:00", half an hour
// ahead of the pinned clock. The two must be changed together, or the expected count-downs shift.
CStringUtf8 at(std::int32_t secondsFromNow)
{
    return zad::base::addSeconds("2026-12-14 12:00:00", secondsFromNow);
}

// Adds the period patterns, from days down to seconds alone, which a count-down such as "30m 0s"
// needs. The list is taken by value, so the caller's own stays as it was.
std::vector<CStringUtf8> withPeriods(std::vector<CStringUtf8> lines)
{
    for (const char* line : {"common-format.date-time-period:=%dd %dh %dm %ds",
                             "common-format.date-time-period-no-days:=%dh %dm %ds",
                             "common-format.date-time-period-no-hours:=%dm %ds",
                             "common-format.date-time-period-no-mins:=%ds"})
        lines.push_back(line);
    return lines;
}

// Holds no key for states, games or buy-in forms, so a cell under this skin shows the text the
// formatter falls back on, such as "Hold'em NL" for the full skin's "NLHE".
const std::vector<CStringUtf8> kMinimalSkin = withPeriods({
    "common-string.none-value:=n/a",
    "common-string.table-players-fmt:=%1 of %2",
    "dlg.tournament-lobby.manual-start:=Manual",
});

// Extends a copy of the minimal skin, so a difference between the two expected texts of a case
// comes from the keys added here.
std::vector<CStringUtf8> fullSkin()
{
    std::vector<CStringUtf8> lines = kMinimalSkin;
    for (const char* line : {
             "pokerformatter.tournament-state.ts.registering:=Reg: %1",
             "pokerformatter.tournament-state.late-registration:=Late",
             "pokerformatter.late-registration:=Late (global)",
             "common-string.tournament-game-pot.gt.holdem.pt.unlimited:=NLHE",
             "common-string.tournament-game.gt.chinese-of:=OFC",
             "dlg.tournament-lobby.buy-in-ticket:=Ticket",
             "dlg.tournament-lobby.buy-in:=Buy-in %1",
             "common-string.freeroll-for-tournament-lobby:=Free",
             "dlg.main-lobby.tournaments-list.buy-in-entry-fee:=%1+%2 %3",
             "dlg.main-lobby.tournaments-list.start-date.running.late-reg:=Late reg since %1",
             "dlg.main-lobby.tournaments-list.start-date.running.no-late-reg:=Since %1",
             "dlg.mainlobby.selected-tournament-info.start-time.in-hour:=in %1",
         })
        lines.push_back(line);
    return lines;
}

// Bit 9 of m_flags, value 512. The cases below combine it with state 'R' to get the late
// registration texts.
constexpr std::uint32_t kLateRegistration = 1u << 9;

// Pins the clock at kNow and supplies the currencies, so that times and amounts come out the same
// on every run.
class TournamentListTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        zad::base::clock::setUtcClockForTests([] { return kNow; });
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // Each currency writes its own letter before the amount, which shows the money type an
        // amount was formatted with: in "M16 (M10 + K5 + M1)" the K marks the knockout part. N is
        // used only by the generated rows.
        source.addCurrency('M', 0, 0, "", '_', "M%1");
        source.addCurrency('K', 0, 0, "", '_', "K%1");
        source.addCurrency('N', 0, 0, "", '_', "N%1");
        // The holder is given the address of a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        CCurrencySourceHolder::setSource(&source);
    }
    void TearDown() override
    {
        // One test switches to tablet and phone, and the setting would otherwise carry over into
        // later tests.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        CCurrencySourceHolder::setSource(nullptr);
        zad::base::clock::setUtcClockForTests(nullptr);
        FormatterTest::TearDown();
    }

    // The baseline row: a scheduled tournament, registering, half an hour before its start. The
    // cases change only the fields they are about, so a changed value here moves many expected
    // texts.
    static CTournamentInfo tournament()
    {
        CTournamentInfo t;
        t.m_id = 77;
        t.m_name = "Sunday";
        t.m_tournamentType = 'S';
        t.m_state = 'G';
        t.m_gameType = 'H';
        t.m_potType = 'U';
        t.m_moneyType = 'M';
        t.m_carried25 = 'M';
        t.m_bntyMoneyType = 'K';
        // The second number is the 40 shown while registering. A running tournament shows the
        // first of the second, "30 of 40", and a Sit&Go the second of m_maxPl, "40 of 100".
        t.m_plrs = {30, 40, 2};
        t.m_maxPl = 100;
        t.m_start = at(1800);
        t.m_buyIn = 10;
        t.m_entryFee = 1;
        t.m_guaranteedPrizePool = 5000;
        return t;
    }

    // Formats one cell and returns it as a std::string, which gtest prints readably. The row may
    // be null, which gives an empty text, and without a map the amounts come from the row itself.
    static std::string cell(const CTournamentInfo* row, const char* key, const TestSkin& skin,
                            const TournamentInfoExMap* extended = nullptr)
    {
        // A named string keeps the key alive for as long as the formatter works with it, and the
        // text is copied out before the temporary formatter goes away.
        const CStringUtf8 keyText(key);
        return CTournamentListCellFormatter(row, keyText, skin, extended).text().c_str();
    }

    CTestCurrencySource source;
};

// Runs the unchanged baseline through the columns under both skins. Keys that have no text here,
// and an unknown key, must give an empty cell and not an error.
TEST_F(TournamentListTest, ColumnTextsWithAndWithoutTheOptionalKeys)
{
    const TestSkin full(fullSkin());
    const TestSkin minimal(kMinimalSkin);
    const CTournamentInfo row = tournament();
    // The speed and the dated start are taken from the functions that produce such texts, so this
    // test checks that the cell uses them and not their wording.
    const std::string speed = tournamentSpeedText(row).c_str();
    const std::string start = minimal.formatSpecialDateTime(at(1800)).c_str();
    // An empty expected text would let a cell that shows nothing pass, so the test stops here if
    // the date could not be formatted.
    ASSERT_FALSE(start.empty());
    const struct
    {
        const char* key;
        std::string full;
        std::string minimal;
    } cases[] = {
        {"tournamentId", "77", "77"},
        {"tournament", "Sunday", "Sunday"},
        {"state", "Reg: Registering", "Registering"},
        {"game-type", "NLHE", "Hold'em NL"},
        {"speed", speed, speed},
        {"prize", "M5000", "M5000"},
        {"prize-summarized", "M5000", "M5000"},
        {"players", "40", "40"},
        {"buy-in", "M11 (M10 + M1)", "M11"},
        {"start", "in 30m 0s", start},
        {"style", "", ""},
        {"control", "", ""},
        {"icons", "", ""},
        {"no-such-column", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(cell(&row, c.key, full), c.full);
        EXPECT_EQ(cell(&row, c.key, minimal), c.minimal);
        // A missing row gives an empty text for every key of the table, those with a skin key of
        // their own included.
        EXPECT_EQ(cell(nullptr, c.key, full), "");
    }
}

// Each case is the baseline with one change. An empty full text means that only the minimal skin
// is checked for that case.
TEST_F(TournamentListTest, TextsByTournamentKind)
{
    const TestSkin full(fullSkin());
    const TestSkin minimal(kMinimalSkin);
    // Two hours ahead is too far for the "in %1" form, so even the full skin shows the date. The
    // baseline's 30 minutes do get it.
    const std::string inTwoHours = full.formatSpecialDateTime(at(7200)).c_str();
    const std::string started = full.formatSpecialDateTime(at(-600)).c_str();
    // The summed buy-in includes a knockout only when its flag is set: 10 + 5 + 1 gives M16 with
    // the flag, while the value without the flag leaves M11. The full skin lists the parts beside
    // the sum only when there is an entry fee.
    const struct
    {
        const char* name;
        void (*change)(CTournamentInfo&);
        const char* key;
        std::string full;
        std::string minimal;
    } cases[] = {
        {"ticket entry with a fee", [](CTournamentInfo& t) { t.m_entryMethod = 'T'; }, "buy-in", "Ticket", "M11"},
        {"freeroll", [](CTournamentInfo& t) { t.m_buyIn = 0; t.m_entryFee = 0; }, "buy-in", "Free", "M0"},
        {"knockout",
         [](CTournamentInfo& t) { t.m_bntyUseKnockout = 1; t.m_bntyKnockoutValue = 5; }, "buy-in",
         "M16 (M10 + K5 + M1)", "M16"},
        {"knockout value unused", [](CTournamentInfo& t) { t.m_bntyKnockoutValue = 5; }, "buy-in", "M11 (M10 + M1)",
         "M11"},
        {"fee alone, summed", [](CTournamentInfo& t) { t.m_buyIn = 0; }, "buy-in", "M1 (M0 + M1)", "M1"},
        {"no fee: the tournament lobby's text", [](CTournamentInfo& t) { t.m_entryFee = 0; }, "buy-in", "Buy-in M10",
         "M10"},
        {"sums saturate",
         [](CTournamentInfo& t) { t.m_buyIn = INT64_MAX; t.m_entryFee = 0; t.m_bntyUseKnockout = 1;
                                  // The largest 64-bit buy-in plus 1 must stay at
                                  // 9223372036854775807 and not wrap to a negative amount. The
                                  // full text is left empty, so it is not compared.
                                  t.m_bntyKnockoutValue = 1; }, "buy-in", "", "M9223372036854775807"},
        {"sit&go start", [](CTournamentInfo& t) { t.m_tournamentType = 'G'; }, "start", "Sit&Go", "Sit&Go"},
        {"manual start", [](CTournamentInfo& t) { t.m_tournamentType = 'M'; }, "start", "Manual", "Manual"},
        {"cancelled start", [](CTournamentInfo& t) { t.m_state = 'C'; }, "start", "n/a", "n/a"},
        {"start not set", [](CTournamentInfo& t) { t.m_start = ""; }, "start", "n/a", "n/a"},
        {"zero start", [](CTournamentInfo& t) { t.m_start = "0000-00-00 00:00:00"; }, "start", "n/a", "n/a"},
        {"in two hours", [](CTournamentInfo& t) { t.m_start = at(7200); }, "start", inTwoHours, inTwoHours},
        {"running, late registration",
         [](CTournamentInfo& t) { t.m_state = 'R'; t.m_flags = kLateRegistration; t.m_start = at(-600); }, "start",
         "Late reg since " + started, started},
        {"seating, no late registration", [](CTournamentInfo& t) { t.m_state = 'S'; t.m_start = at(-600); }, "start",
         "Since " + started, started},
        {"late registration state", [](CTournamentInfo& t) { t.m_state = 'R'; t.m_flags = kLateRegistration; },
         "state", "Late", "pokerformatter.late-registration"},
        {"running players", [](CTournamentInfo& t) { t.m_state = 'R'; }, "players", "30 of 40", "30 of 40"},
        {"sit&go players", [](CTournamentInfo& t) { t.m_tournamentType = 'G'; }, "players", "40 of 100",
         "40 of 100"},
        {"completed players", [](CTournamentInfo& t) { t.m_state = 'D'; t.m_tournamentType = 'G'; }, "players", "40",
         "40"},
        {"rummy players", [](CTournamentInfo& t) { t.m_gameType = 'A'; t.m_state = 'D'; }, "players", "40 of 100",
         "40 of 100"},
        {"mixed game", [](CTournamentInfo& t) { t.m_gameType = '#'; t.m_mixedGameTypeName = "HORSE"; }, "game-type",
         "HORSE", "HORSE"},
        {"open-face game", [](CTournamentInfo& t) { t.m_gameType = 'F'; }, "game-type", "OFC", "Openface Chinese"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh baseline for each case keeps one case's change from reaching the next.
        CTournamentInfo row = tournament();
        c.change(row);
        if (!c.full.empty())
        {
            EXPECT_EQ(cell(&row, c.key, full), c.full);
        }
        EXPECT_EQ(cell(&row, c.key, minimal), c.minimal);
    }
}

// The count-down to a start runs on the room's clock (the offset of its configuration): with our
// clock 20 s behind the room's, a start half an hour away on the room's clock is 20 s nearer.
TEST_F(TournamentListTest, TheStartCountsDownOnTheRoomsClock)
{
    const TestSkin full(fullSkin());
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    setFormatterModel(&model);
    const CTournamentInfo row = tournament();
    EXPECT_EQ(cell(&row, "start", full), "in 30m 0s");
    // The offset is added to the time left: 1800 s minus 20 s is 1780 s, shown as 29m 40s, and the
    // plus 20 below gives 1820 s, or 30m 20s.
    model.miniConfig().setServerClockOffset(-20);
    EXPECT_EQ(cell(&row, "start", full), "in 29m 40s");
    model.miniConfig().setServerClockOffset(20);
    EXPECT_EQ(cell(&row, "start", full), "in 30m 20s");
    // The model is a local variable, so the formatters must let go of it before it is destroyed. A
    // failed EXPECT does not leave the test, so this line is still reached.
    setFormatterModel(nullptr);
}

// Two fallbacks are covered here: the built-in game names, which get shorter with the idiom, and a
// start text that is no date.
TEST_F(TournamentListTest, GameTypeFormsByIdiomAndTheStartThatDoesNotParse)
{
    const TestSkin minimal(kMinimalSkin);
    const TestSkin full(fullSkin());
    CTournamentInfo row = tournament();
    row.m_potType = 'P';
    Poker::cc::setUiIdiom(Poker::cc::kIdiomTablet);
    EXPECT_EQ(cell(&row, "game-type", minimal), "Hold'em, PL");
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(cell(&row, "game-type", minimal), "H, PL");
    // An unknown game still gets a letter on the phone, T, followed by the pot type as usual.
    row.m_gameType = 'Z';
    EXPECT_EQ(cell(&row, "game-type", minimal), "T, PL");

    row = tournament();
    // A text that does not parse is handed to the skin's date formatting as it is. It is not
    // treated as a missing start, which would show "n/a".
    row.m_start = "Sunday 8 pm";
    EXPECT_EQ(cell(&row, "start", full), full.formatSpecialDateTime("Sunday 8 pm").c_str());
}

TEST_F(TournamentListTest, PrizesFromTheExtendedRecord)
{
    const TestSkin skin(kMinimalSkin);
    CTournamentInfoEx extended;
    // Assigning through the base reference copies only the part both records share; the fields of
    // the extended record keep their defaults until they are set below.
    static_cast<CTournamentInfo&>(extended) = tournament();
    extended.m_guaranteedPrizePool = 100000;
    extended.m_bountyPrizePool = 500;
    const TournamentInfoExMap map = {{77, extended}};
    const CTournamentInfo row = tournament();
    EXPECT_EQ(cell(&row, "prize", skin, &map), "M100000");
    // The summarized prize adds the bounty pool, 100000 + 500, while the plain prize above leaves
    // it out.
    EXPECT_EQ(cell(&row, "prize-summarized", skin, &map), "M100500");
    // The row is its own extended record; the map is not asked.
    EXPECT_EQ(cell(&extended, "prize-summarized", skin), "M100500");
    // The record sits under key 78 although its own id is still 77. The lookup goes by the map's
    // key, finds nothing for the row and falls back on the row's own 5000.
    const TournamentInfoExMap other = {{78, extended}};
    EXPECT_EQ(cell(&row, "prize-summarized", skin, &other), "M5000");
}

// Draws each field from a short list of awkward values, so that many rows tie on a column and the
// order has to be settled by further fields. The fixed seed gives the same rows on each run with
// the same standard library, so a reported row number can be found again.
std::vector<CTournamentInfo> generatedRows(std::size_t count)
{
    std::mt19937 random(106);
    // Takes its values by pointer-sized copies where they are literals: texts of different lengths
    // decay to const char* and so share one common type. The result is a copy of the option
    // chosen.
    const auto pick = [&random](auto... values) {
        const std::vector<std::common_type_t<decltype(values)...>> options{values...};
        return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
    };
    std::vector<CTournamentInfo> rows;
    for (std::size_t i = 0; i < count; ++i)
    {
        CTournamentInfo t;
        // Small fixed ids give duplicates, the row number adds distinct ones, and the highest
        // value would show an id compared as a signed number or by subtraction.
        t.m_id = pick(0u, 1u, 5u, 0xFFFFFFFFu, static_cast<std::uint32_t>(i));
        t.m_name = pick("Sunday", "Daily", "", "sunday");
        t.m_tournamentType = pick('S', 'G', 'M');
        t.m_state = pick('A', 'G', 'S', 'R', 'C', 'D', 'X');
        t.m_gameType = pick('H', 'O', 'F', '#', 'A');
        t.m_potType = pick('F', 'P', 'U');
        t.m_moneyType = pick('M', 'N');
        t.m_plrs = {pick(0u, 5u), pick(0u, 5u, 9u), 0};
        t.m_maxPl = pick(0u, 9u);
        // Past, within the hour, hours ahead, empty, zero and unreadable starts: the order must
        // also hold between rows with and without a usable time.
        t.m_start = pick(at(-60), at(600), at(7200), CStringUtf8(), CStringUtf8("0000-00-00 00:00:00"),
                         CStringUtf8("garbage"));
        t.m_flags = pick(0u, kLateRegistration);
        t.m_lvlTime = pick(0u, 300u);
        // The largest buy-in with a fee of 1 is more than 64 bits can hold, and a fee of -1 pulls
        // the sum the other way.
        t.m_buyIn = pick(std::int64_t{0}, std::int64_t{10}, INT64_MAX);
        t.m_entryFee = pick(std::int64_t{0}, std::int64_t{1}, std::int64_t{-1});
        t.m_bntyKnockoutValue = pick(std::int64_t{0}, std::int64_t{5});
        t.m_guaranteedPrizePool = pick(std::int64_t{0}, std::int64_t{1000});
        t.m_style = pick(CStringUtf8(), CStringUtf8("{\"label\":\"new\"}"));
        rows.push_back(t);
    }
    return rows;
}

// Shows the fields that most often explain an order. The type and state codes are converted to
// char, as they would otherwise print as numbers.
std::string describe(const CTournamentInfo& t)
{
    return std::string(" [") + char(t.m_tournamentType) + char(t.m_state) + " " + t.m_start.c_str() + " " +
           std::to_string(t.m_plrs[1]) + " " + t.m_name.c_str() + " " + std::to_string(t.m_id) + "]";
}

// The last key, "other", is none of the columns in the cell tests, so an unknown key must give a
// proper order too.
const char* const kSortKeys[] = {"tournamentId", "tournament", "state", "game-type", "speed", "prize",
                                 "prize-summarized", "players", "buy-in", "start", "style", "other"};

// The standard sort algorithms have undefined behaviour when the comparison is not a strict weak
// order. This checks three of its rules on random rows: transitivity, no row before itself, and no
// two rows before each other. It does so for 12 keys in both directions, with and without status
// order, 48 contexts in all.
TEST_F(TournamentListTest, EveryKeyIsAStrictOrderInBothDirections)
{
    const TestSkin skin(fullSkin());
    const std::vector<CTournamentInfo> rows = generatedRows(300);
    for (const char* key : kSortKeys)
    {
        for (const bool statusOrder : {false, true})
        {
            for (const bool ascending : {true, false})
            {
                SCOPED_TRACE(std::string(key) + (ascending ? " ascending" : " descending") +
                             (statusOrder ? " by status" : ""));
                const CTournamentsListSortContext context(nullptr, key, ascending, skin, statusOrder);
                // Counted per context and checked in every loop, so a broken order reports about
                // three examples and not thousands.
                int faults = 0;
                // Transitive over a sample: A before B and B before C put A before C.
                for (std::size_t i = 0; i < 40 && faults < 3; ++i)
                {
                    for (std::size_t j = 0; j < 40 && faults < 3; ++j)
                    {
                        if (!context.lessThan(rows[i], rows[j]))
                            continue;
                        for (std::size_t k = 0; k < 40 && faults < 3; ++k)
                        {
                            if (context.lessThan(rows[j], rows[k]) && !context.lessThan(rows[i], rows[k]))
                            {
                                ADD_FAILURE() << "rows " << i << ", " << j << ", " << k << " are not transitive"
                                              << describe(rows[i]) << describe(rows[j]) << describe(rows[k]);
                                ++faults;
                            }
                        }
                    }
                }
                // The cheaper rules run over all the rows. The partner index moves in steps of 5,
                // which leaves about 9000 pairs per context.
                for (std::size_t i = 0; i < rows.size() && faults < 3; ++i)
                {
                    if (context.lessThan(rows[i], rows[i]))
                    {
                        ADD_FAILURE() << "row " << i << " sorts before itself";
                        ++faults;
                    }
                    for (std::size_t j = i + 1; j < rows.size() && faults < 3; j += 5)
                    {
                        if (context.lessThan(rows[i], rows[j]) && context.lessThan(rows[j], rows[i]))
                        {
                            ADD_FAILURE() << "rows " << i << " and " << j << " sort before each other";
                            ++faults;
                        }
                    }
                }
            }
        }
    }
}

// Builds a row whose start is id minutes after kNow, so the order of the ids is the order of the
// starts. The name is the same in each row and cannot decide between them.
CTournamentInfo row(std::uint32_t id, std::int32_t state, std::int64_t prize, std::int32_t type = 'S')
{
    CTournamentInfo t;
    t.m_id = id;
    t.m_name = "T";
    t.m_state = state;
    t.m_tournamentType = type;
    t.m_moneyType = 'M';
    t.m_guaranteedPrizePool = prize;
    t.m_start = at(static_cast<std::int32_t>(id) * 60);
    return t;
}

// Sorts a copy and returns the ids, which makes the expected order readable. The stable sort keeps
// rows that compare equal in their given order, so a tie cannot make the result vary.
std::vector<std::uint32_t> sortedIds(std::vector<CTournamentInfo> rows, const CTournamentsListSortContext& context)
{
    std::stable_sort(rows.begin(), rows.end(), [&context](const CTournamentInfo& a, const CTournamentInfo& b) {
        return context.lessThan(a, b);
    });
    std::vector<std::uint32_t> ids;
    for (const CTournamentInfo& t : rows)
        ids.push_back(t.m_id);
    return ids;
}

// The groups come before the column: by rising prize the open rows are 3 (100) and 4 (500), then
// the completed 5 (50) and 2 (800), then the cancelled 1, although 5 has the lowest prize of all.
TEST_F(TournamentListTest, CompletedThenCancelledLastExceptByState)
{
    const TestSkin skin(kMinimalSkin);
    const std::vector<CTournamentInfo> rows = {row(1, 'C', 900), row(2, 'D', 800), row(3, 'R', 100),
                                               row(4, 'G', 500), row(5, 'D', 50)};
    EXPECT_EQ(sortedIds(rows, CTournamentsListSortContext(nullptr, "prize", true, skin, false)),
              (std::vector<std::uint32_t>{3, 4, 5, 2, 1}));
    // Descending turns the prizes round inside each group, but the groups themselves keep their
    // places.
    EXPECT_EQ(sortedIds(rows, CTournamentsListSortContext(nullptr, "prize", false, skin, false)),
              (std::vector<std::uint32_t>{4, 3, 2, 5, 1}));
    // By state the texts alone decide: "Canceled" < "Completed" < "Registering" < "Running".
    EXPECT_EQ(sortedIds(rows, CTournamentsListSortContext(nullptr, "state", true, skin, false)),
              (std::vector<std::uint32_t>{1, 2, 5, 4, 3}));
}

TEST_F(TournamentListTest, StartOrders)
{
    const TestSkin skin(kMinimalSkin);
    // Status order: running, then announced and registering, then the rest, by start.
    const std::vector<CTournamentInfo> rows = {row(1, 'S', 0), row(2, 'G', 0), row(3, 'R', 0), row(4, 'D', 0),
                                               row(5, 'A', 0), row(6, 'R', 0)};
    EXPECT_EQ(sortedIds(rows, CTournamentsListSortContext(nullptr, "start", true, skin, true)),
              (std::vector<std::uint32_t>{3, 6, 2, 5, 1, 4}));
    // Descending turns round the groups and the starts within them: 1, then 5 and 2, then 6 and 3.
    // The completed row 4 still comes last.
    EXPECT_EQ(sortedIds(rows, CTournamentsListSortContext(nullptr, "start", false, skin, true)),
              (std::vector<std::uint32_t>{1, 5, 2, 6, 3, 4}));

    // Without it: scheduled first when ascending, then Sit&Go before manual; Sit&Go rows by
    // registered players, more first.
    std::vector<CTournamentInfo> mixed = {row(1, 'G', 0, 'G'), row(2, 'G', 0, 'G'), row(3, 'G', 0), row(4, 'G', 0, 'M')};
    // Row 1 starts a minute before row 2 but has fewer players, 2 against 7, so row 2 coming first
    // shows that the players decide and not the start.
    mixed[0].m_plrs[1] = 2;
    mixed[1].m_plrs[1] = 7;
    EXPECT_EQ(sortedIds(mixed, CTournamentsListSortContext(nullptr, "start", true, skin, false)),
              (std::vector<std::uint32_t>{3, 2, 1, 4}));
    // With no completed or cancelled rows, descending is the exact reverse.
    EXPECT_EQ(sortedIds(mixed, CTournamentsListSortContext(nullptr, "start", false, skin, false)),
              (std::vector<std::uint32_t>{4, 1, 2, 3}));
}

}  // namespace

}  // namespace zad_tournament_list_cells_test
