/*
 * Checks the text of table list cells by column key, and the order in which the list sorts by
 * those keys. Cell tests take one sample table, change a field and format it with a skin that has
 * the optional keys and one that lacks them; sort tests compare id sequences or test the laws of
 * an ordering. The outcome also rests on state outside the rows: the currency source, the UTC
 * clock, the search nick, and the model with its buy-in ranges, display currency and server clock
 * offset. The fixture installs these before each test and withdraws them in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/date_time.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "protocol/records/table_info.h"
#include "services/favorite_tables.h"
#include "tests/protocol/records/test_currency_source.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "utils/skinned/player_search_nick.h"
#include "utils/skinned/table_list_cell_formatter.h"
#include "utils/skinned/tables_list_sort_context.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_list_cells_test
{

namespace
{

using formattertest::CStringUtf8;
using formattertest::TestSkin;
using Poker::CTableInfo;
using namespace Poker::utils;

// 2026-12-14 12:00:00 UTC on the manual clock.
constexpr std::int64_t kNow = 1797249600;

// The literal is the same instant as kNow, so an offset of -600 gives a stamp exactly ten minutes
// before the manual clock. Change the two together.
CStringUtf8 at(std::int32_t secondsFromNow)
{
    return zad::base::addSeconds("2026-12-14 12:00:00", secondsFromNow);
}

// Must stay above kMinimalSkin, whose initialiser copies it through withPeriods. Namespace-scope
// objects of one source file are initialised in order of definition, so the other way round the
// lines would not exist yet.
const std::vector<CStringUtf8> kPeriods = {
    "common-format.date-time-period:=%dd %dh %dm %ds",
    "common-format.date-time-period-no-days:=%dh %dm %ds",
    "common-format.date-time-period-no-hours:=%dm %ds",
    "common-format.date-time-period-no-mins:=%ds",
};

// Takes its argument by value and so extends a copy; the caller's list stays as it was.
std::vector<CStringUtf8> withPeriods(std::vector<CStringUtf8> lines)
{
    lines.insert(lines.end(), kPeriods.begin(), kPeriods.end());
    return lines;
}

// A skin with every optional key of the list and one with only those every skin has.
const std::vector<CStringUtf8> kMinimalSkin = withPeriods({
    "common-string.none-value:=n/a",
    "common-string.table-stakes-fmt:=%1/%2",
    "common-string.table-players-fmt:=%1 of %2",
    "common-string.table-stakes-chinese-fmt-ext:=%1 per point",
    "common-string.table-stakes-ante-only-fmt:=ante %1",
    "common-string.table-stakes-chinese-fmt:=%1/pt",
    "dlg.player-search.not-found:=nobody",
});

// Starts from the minimal skin, so a text that differs between the two skins is due to one of the
// keys added here. The game-pot format swaps its arguments on purpose, which tells it apart from
// the built-in order: PL Hold'em against Hold'em PL.
std::vector<CStringUtf8> fullSkin()
{
    std::vector<CStringUtf8> lines = kMinimalSkin;
    for (const char* line : {
             "common-string.waiting-players:=%1 waiting",
             "common-string.table-buy-in-fmt:=%1 - %2",
             "common-string.table-game.gt.holdem:=Texas",
             "common-string.table-game-pot.gt.holdem.pt.unlimited:=NLHE",
             "common-string.table-game-pot-fmt:=%2 %1",
             "common-string.table-sub-type-anonymous:=anon",
             "common-string.table-sub-type-rit:=rit",
             "common-string.table-sub-type-straddle:=straddle",
             "common-string.table-sub-type-all-in-or-fold:=aof",
             "common-string.table-sub-type-private:=private",
             "gt-chinese.potType:=Points",
             "gt-mixed.potType:=Mix",
         })
        lines.push_back(line);
    return lines;
}

// Money 'M' prints as "M<n>", 'N' as "N<n>"; the buy-in ranges come from the model's cache.
class TableListTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        // Stops time at kNow, so that the remaining times and start stamps come out the same on
        // each run.
        zad::base::clock::setUtcClockForTests([] { return kNow; });
        source.addCurrency('M', 0, 0, "", '_', "M%1");
        source.addCurrency('N', 0, 0, "", '_', "N%1");
        // One N is worth ten M. The stakes tests rely on this: a small blind of 1 in N equals one
        // of 10 in M.
        source.addRate('N', 'M', 10, 0);
        CCurrencySourceHolder::setSource(&source);
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        // Hands over a bare pointer while the fixture keeps ownership, so the model has to live
        // until the base TearDown has run.
        setFormatterModel(model.get());
        playerSearchNick() = CStringUtf8();
    }
    void TearDown() override
    {
        // The nick is shared state reached through a reference. It is emptied here as well as in
        // SetUp, so nothing leaks into later tests.
        playerSearchNick() = CStringUtf8();
        FormatterTest::TearDown();
        // Released after the base TearDown and before the currency source is withdrawn, the
        // reverse of the order in SetUp.
        model.reset();
        CCurrencySourceHolder::setSource(nullptr);
        zad::base::clock::setUtcClockForTests(nullptr);
    }

    // The sample row the cell tests start from. Its id 5 is the key under which they store the
    // buy-in range. It was resumed 600 seconds ago with a limit of 3600, so 3000 seconds, or 50
    // minutes, remain.
    static CTableInfo table()
    {
        CTableInfo t;
        t.m_id = 5;
        t.m_name = "Alpha";
        t.m_gameType = 'H';
        t.m_potType = 'U';
        t.m_moneyType = 'M';
        t.m_blinds = {1, 2};
        t.m_speed = 3;
        t.m_seats = 6;
        t.m_plrs = 4;
        // The order is smallest, largest, average, as the min_cash, max_cash and avg_cash columns
        // show.
        t.m_cash = {100, 500, 300};
        t.m_handsPerHour = 80;
        t.m_avgPot = 40;
        t.m_numAwaitingPlrs = 2;
        t.m_flags = CTableInfo::kFlagStraddle | CTableInfo::kFlagPrivate;
        t.m_runItTwiceMode = 'P';
        t.m_playTimeLimit = 3600;
        t.m_doneManualResume = true;
        t.m_resumeStamp = at(-600);
        t.m_rummyPrizePool = 7;
        return t;
    }

    static std::string cell(const CTableInfo* row, const char* key, const TestSkin& skin)
    {
        // A named local outlives the formatter, which is a temporary of the return statement. The
        // text is copied into the returned std::string before either goes away.
        const CStringUtf8 keyText(key);
        return CTableListCellFormatter(row, keyText, skin).text().c_str();
    }

    CTestCurrencySource source;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

TEST_F(TableListTest, ColumnTextsWithAndWithoutTheOptionalKeys)
{
    const TestSkin full(fullSkin());
    const TestSkin minimal(kMinimalSkin);
    // The range belongs to the table id, not to the row. The buy-in column shows both ends, and
    // unit-limit divides the lower one by the small blind: 40 / 1 = 40.
    model->tables().setBuyInRange(5, 40, 200);
    playerSearchNick() = "Bob";
    const CTableInfo row = table();
    // Money and start are taken from the converter and the skin rather than written out, so the
    // test does not depend on their wording or date format.
    const std::string money = ::MoneyType.item('M').text.c_str();
    const std::string start = full.formatSpecialDateTime(at(-600)).c_str();
    // An empty expected text would let the start case pass without proving anything.
    ASSERT_FALSE(start.empty());
    // One expected text for each of the two skins. The last two keys show that matching is
    // case-sensitive and that an unknown column gives an empty text.
    const struct
    {
        const char* key;
        std::string full;
        std::string minimal;
    } cases[] = {
        {"name", "Alpha", "Alpha"},
        {"stakes", "M1/M2", "M1/M2"},
        {"money", money, money},
        {"players", "4 of 6", "4 of 6"},
        {"pot", "NL", "NL"},
        {"scoringMethod", "NL", "NL"},
        {"speed", "Fast", "Fast"},
        {"hhr", "80", "80"},
        {"avg-pot", "M40", "M40"},
        {"min_cash", "M100", "M100"},
        {"max_cash", "M500", "M500"},
        {"avg_cash", "M300", "M300"},
        {"game", "Texas", "Hold'em"},
        {"waiting", "2 waiting", "2"},
        {"unit-cost", "M1/pt", "M1/pt"},
        {"unit-limit", "40", "40"},
        {"buy-in", "M40 - M200", "M40/M200"},
        {"game-pot", "NLHE", "Hold'em NL"},
        {"start", start, start},
        {"time-to-end", "50m 0s", "50m 0s"},
        {"sub-type", "rit, straddle, private", ""},
        {"style", "", ""},
        {"cards", "0", "0"},
        {"deals", "0", "0"},
        {"fee", "M40", "M40"},
        {"prizepool", "M7", "M7"},
        {"control", "", ""},
        {"icons", "", ""},
        {"nick", "Bob", "Bob"},
        {"Name", "", ""},
        {"no-such-column", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(cell(&row, c.key, full), c.full);
        EXPECT_EQ(cell(&row, c.key, minimal), c.minimal);
        // A null row gives an empty text in these columns, the nick column included.
        EXPECT_EQ(cell(nullptr, c.key, full), "");
    }

    // A row without a table: the none-value text except in the three columns of their own.
    CTableInfo none = row;
    // The id alone marks a row as having no table; the other fields stay filled, so a formatter
    // that ignored the id would still print them.
    none.m_id = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        const std::string key = c.key;
        // Unknown columns also give the none-value text here, although they are empty for a real
        // table: the id is looked at before the key. The nick does not belong to a table and
        // stays.
        const std::string expected = key == "control" || key == "icons" ? "" : key == "nick" ? "Bob" : "n/a";
        EXPECT_EQ(cell(&none, c.key, full), expected);
    }
}

TEST_F(TableListTest, TextsByGameAndTableKind)
{
    const TestSkin full(fullSkin());
    const TestSkin minimal(kMinimalSkin);
    // Each case names one change to the sample row, the column to read and the text from both
    // skins. Fast-fold pools and tournament tables show the players without the seats. A small
    // blind of 0 cannot divide the buy-in and gives n/a, while -1 gives 40 / -1 = -40.
    const struct
    {
        const char* name;
        // A plain function pointer, to which the lambdas convert because they capture nothing.
        void (*change)(CTableInfo&);
        // For time-to-end the cases use 600 elapsed seconds. A limit of 599 is used up and gives
        // n/a; 8000 leaves 7400, which is 2h 3m 20s and prints as 2h 3m 0s. When the table is not
        // resumed or its stamp cannot be parsed, nothing is deducted and the full hour shows.
        const char* key;
        const char* full;
        const char* minimal;
    } cases[] = {
        {"fast-fold pool", [](CTableInfo& t) { t.m_flags |= CTableInfo::kFlagF; }, "players", "4", "4"},
        {"tournament table", [](CTableInfo& t) { t.m_tour = 9; }, "players", "4", "4"},
        {"seats 0", [](CTableInfo& t) { t.m_seats = 0; }, "players", "4 of 0", "4 of 0"},
        {"chinese", [](CTableInfo& t) { t.m_gameType = 'N'; }, "stakes", "M1 per point", "M1 per point"},
        {"chinese pot", [](CTableInfo& t) { t.m_gameType = 'N'; }, "pot", "Points", "NL"},
        {"open-face pot", [](CTableInfo& t) { t.m_gameType = 'F'; }, "pot", "Points", "n/a"},
        {"open-face game-pot", [](CTableInfo& t) { t.m_gameType = 'F'; }, "game-pot", "Openface Chinese",
         "Openface Chinese"},
        {"turkish", [](CTableInfo& t) { t.m_gameType = 'K'; }, "stakes", "ante M1", "ante M1"},
        {"mixed name", [](CTableInfo& t) { t.m_gameType = '#'; t.m_mixedGameTypeName = "HORSE"; }, "game", "HORSE",
         "HORSE"},
        {"mixed game-pot", [](CTableInfo& t) { t.m_gameType = '#'; t.m_mixedGameTypeName = "HORSE"; }, "game-pot",
         "HORSE", "HORSE"},
        {"mixed pot", [](CTableInfo& t) { t.m_gameType = '#'; }, "pot", "Mix", "n/a"},
        {"mixed unnamed", [](CTableInfo& t) { t.m_gameType = '#'; }, "game", "Mixed", "Mixed"},
        {"pot template", [](CTableInfo& t) { t.m_potType = 'P'; }, "game-pot", "PL Hold'em", "Hold'em PL"},
        {"rummy cards", [](CTableInfo& t) { t.m_gameType = 'A'; t.m_rummyCardsOnHand = 13; }, "cards", "13", "13"},
        {"rummy deals", [](CTableInfo& t) { t.m_gameType = 'V'; t.m_rummyNumDeals = 6; }, "deals", "6", "6"},
        {"nobody waits", [](CTableInfo& t) { t.m_numAwaitingPlrs = 0; }, "waiting", "", ""},
        {"odd waiting count", [](CTableInfo& t) { t.m_numAwaitingPlrs = -3; }, "waiting", "", ""},
        {"every sub-type",
         [](CTableInfo& t) { t.m_flags = CTableInfo::kFlagAnonymous | CTableInfo::kFlagAllInOrFold; },
         "sub-type", "anon, rit, aof", ""},
        {"not resumed", [](CTableInfo& t) { t.m_doneManualResume = false; }, "start", "n/a", "n/a"},
        {"resumed, no stamp", [](CTableInfo& t) { t.m_resumeStamp = "0000-00-00 00:00:00"; }, "start", "n/a", "n/a"},
        {"no time limit", [](CTableInfo& t) { t.m_playTimeLimit = 0; }, "time-to-end", "n/a", "n/a"},
        {"time is up", [](CTableInfo& t) { t.m_playTimeLimit = 599; }, "time-to-end", "n/a", "n/a"},
        {"not resumed: the whole limit", [](CTableInfo& t) { t.m_doneManualResume = false; }, "time-to-end",
         "1h 0m 0s", "1h 0m 0s"},
        {"stamp does not parse", [](CTableInfo& t) { t.m_resumeStamp = "yesterday"; }, "time-to-end", "1h 0m 0s",
         "1h 0m 0s"},
        {"coarsened to minutes", [](CTableInfo& t) { t.m_playTimeLimit = 8000; }, "time-to-end", "2h 3m 0s",
         "2h 3m 0s"},
        {"small blind 0", [](CTableInfo& t) { t.m_blinds[0] = 0; }, "unit-limit", "n/a", "n/a"},
        {"small blind -1", [](CTableInfo& t) { t.m_blinds[0] = -1; }, "unit-limit", "-40", "-40"},
    };
    model->tables().setBuyInRange(5, 40, 200);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh row for each case, so that changes do not add up.
        CTableInfo row = table();
        c.change(row);
        EXPECT_EQ(cell(&row, c.key, full), c.full);
        EXPECT_EQ(cell(&row, c.key, minimal), c.minimal);
    }
}

TEST_F(TableListTest, TheSearchNickAndTheServerClock)
{
    const TestSkin skin(kMinimalSkin);
    const CTableInfo row = table();
    // A marker value rather than a nick: the cell shows the skin's not-found text in its place.
    playerSearchNick() = kPlayerSearchNickNotFound;
    EXPECT_EQ(cell(&row, "nick", skin), "nobody");
    playerSearchNick() = "";
    EXPECT_EQ(cell(&row, "nick", skin), "");

    // The local clock two minutes ahead of the server's: 8 of the 60 minutes are gone.
    model->miniConfig().setServerClockOffset(120);
    EXPECT_EQ(cell(&row, "time-to-end", skin), "52m 0s");
    // The lowest 64-bit value has no positive counterpart, so plainly subtracting it from the
    // clock would overflow. Only the absence of an exception is checked, not the text.
    model->miniConfig().setServerClockOffset(std::numeric_limits<std::int64_t>::min());
    EXPECT_NO_THROW(cell(&row, "time-to-end", skin));
}

// Rows of every kind the property tests draw from: equal names and ids, zero blinds, both money
// types, pools, resumed and time-limited tables, odd dates.
std::vector<CTableInfo> generatedRows(std::size_t count)
{
    // A fixed seed makes a failure repeatable with the same standard library. The distribution's
    // algorithm is left to the implementation, so another library may draw other rows.
    std::mt19937 random(109);
    // Returns one of its arguments with equal odds, converted to their common type. Listing a
    // value twice doubles its chance: pick(false, false, true) yields true one time in three.
    const auto pick = [&random](auto... values) {
        const std::vector<std::common_type_t<decltype(values)...>> options{values...};
        return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
    };
    std::vector<CTableInfo> rows;
    for (std::size_t i = 0; i < count; ++i)
    {
        CTableInfo t;
        // Few distinct ids, so duplicates are frequent. They include 0 for a row without a table,
        // the favourites 1 and 7, and the largest 32-bit value.
        t.m_id = pick(0u, 1u, 2u, 3u, 7u, 0xFFFFFFFFu, static_cast<std::uint32_t>(i));
        t.m_name = pick("Alpha", "Beta", "", "alpha", "Alpha");
        t.m_gameType = pick('H', 'O', 'N', 'F', '#', 'K', 'A', 'S');
        t.m_potType = pick('F', 'P', 'U', 0);
        t.m_moneyType = pick('M', 'N', 'Z');
        // The lowest 64-bit value tests that comparing or converting amounts copes with extremes.
        t.m_blinds = {pick(std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, std::int64_t{5}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()), 4};
        t.m_speed = pick(2u, 3u, 5u, 99u);
        t.m_seats = pick(0u, 2u, 6u, 9u);
        t.m_plrs = pick(0u, 0u, 3u, 6u, 100000u);
        t.m_cash = {pick(std::int64_t{0}, std::int64_t{10}, std::int64_t{-5}), pick(std::int64_t{0}, std::int64_t{10}), 3};
        t.m_handsPerHour = pick(0u, 50u);
        t.m_numAwaitingPlrs = pick(0, 2, -1);
        t.m_flags = pick(0u, CTableInfo::kFlagF, CTableInfo::kFlagAnonymous | CTableInfo::kFlagPrivate);
        t.m_runItTwiceMode = pick('_', 'P');
        // No limit, a short one, and one that does not fit a signed 32-bit number.
        t.m_playTimeLimit = pick(0u, 600u, 0xFFFFFFFFu);
        t.m_doneManualResume = pick(false, true);
        t.m_doneAutoResumeByNumPlayers = pick(false, false, true);
        t.m_resumeStamp = pick(at(-300), at(-60), CStringUtf8("0000-00-00 00:00:00"), CStringUtf8("garbage"));
        // No style, a label that is text, a label of the wrong JSON type, and text that is not
        // JSON at all.
        t.m_style = pick(CStringUtf8(), CStringUtf8("{\"label\":\"hot\"}"), CStringUtf8("{\"label\":1}"),
                         CStringUtf8("not json"));
        t.m_mixedGameTypeName = pick(CStringUtf8(), CStringUtf8("HORSE"));
        rows.push_back(t);
    }
    return rows;
}

const char* const kSortKeys[] = {"id",        "name",     "stakes",   "unit-cost",  "money",       "players",
                                 "pot",       "scoringMethod", "speed", "game",     "hhr",         "waiting",
                                 "avg-pot",   "max_cash", "min_cash", "avg_cash",   "unit-limit",  "buy-in",
                                 "game-pot",  "start",    "time-to-end", "sub-type", "style",      "other"};

// The sort algorithms need a strict weak ordering; with a comparison that breaks it their
// behaviour is undefined. The test therefore calls lessThan directly on row pairs and triples
// instead of sorting and looking at the result.
TEST_F(TableListTest, EveryKeyIsAStrictOrderInBothDirections)
{
    const TestSkin skin(fullSkin());
    const std::vector<CTableInfo> rows = generatedRows(300);
    // Lower ends run from 0 to 80 in steps of 20 and depend on the id alone, so a duplicate id
    // just stores the same range again.
    for (const CTableInfo& row : rows)
        model->tables().setBuyInRange(row.m_id, static_cast<std::int64_t>(row.m_id % 5) * 20, 400);
    Poker::cc::CFavoriteTables favorites;
    // Both ids are among those the generator draws, so favourites meet other rows and each other.
    favorites.load("1;7");
    for (const char* key : kSortKeys)
    {
        for (const bool ascending : {true, false})
        {
            SCOPED_TRACE(std::string(key) + (ascending ? " ascending" : " descending"));
            const CTablesListSortContext context(key, ascending, skin, &favorites);
            // Counted anew for each key and direction. The loops stop at three, which keeps a
            // broken key from flooding the log.
            int faults = 0;
            // Transitive over a sample: A before B and B before C put A before C.
            for (std::size_t i = 0; i < 50 && faults < 3; ++i)
            {
                for (std::size_t j = 0; j < 50 && faults < 3; ++j)
                {
                    if (!context.lessThan(rows[i], rows[j]))
                        continue;
                    for (std::size_t k = 0; k < 50 && faults < 3; ++k)
                    {
                        if (context.lessThan(rows[j], rows[k]) && !context.lessThan(rows[i], rows[k]))
                        {
                            ADD_FAILURE() << "rows " << i << ", " << j << ", " << k << " are not transitive";
                            ++faults;
                        }
                    }
                }
            }
            for (std::size_t i = 0; i < rows.size() && faults < 3; ++i)
            {
                // No row may come before itself.
                if (context.lessThan(rows[i], rows[i]))
                {
                    ADD_FAILURE() << "row " << i << " sorts before itself";
                    ++faults;
                }
                // Takes every seventh later row, which cuts nearly 45000 pairs to about a seventh.
                // Both directions of a pair are asked, as at most one may hold.
                for (std::size_t j = i + 1; j < rows.size() && faults < 3; j += 7)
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

std::vector<std::uint32_t> sortedIds(std::vector<CTableInfo> rows, const CTablesListSortContext& context)
{
    // Stable, so rows the context treats as equal keep their input order and the expected lists
    // are well defined. The rows come by value, which leaves the caller's vector in its order for
    // the next check.
    std::stable_sort(rows.begin(), rows.end(),
                     [&context](const CTableInfo& a, const CTableInfo& b) { return context.lessThan(a, b); });
    std::vector<std::uint32_t> ids;
    for (const CTableInfo& row : rows)
        ids.push_back(row.m_id);
    return ids;
}

// Sets just the fields the order tests need; the big blind is twice the small one. Optional parts
// such as flags, resume data and currency are changed afterwards by the tests.
CTableInfo row(std::uint32_t id, const char* name, std::int64_t smallBlind, std::uint32_t players,
               std::uint32_t seats = 6)
{
    CTableInfo t;
    t.m_id = id;
    t.m_name = name;
    t.m_moneyType = 'M';
    t.m_blinds = {smallBlind, smallBlind * 2};
    t.m_plrs = players;
    t.m_seats = seats;
    return t;
}

TEST_F(TableListTest, FavouritesComeFirstInBothDirections)
{
    const TestSkin skin(kMinimalSkin);
    const std::vector<CTableInfo> rows = {row(1, "a", 5, 0), row(2, "b", 1, 0), row(3, "c", 3, 0),
                                          row(4, "d", 2, 0)};
    Poker::cc::CFavoriteTables favorites;
    favorites.load("3;4");
    // Small blinds are 5, 1, 3 and 2 for ids 1 to 4. The favourites 4 and 3 lead with 2 and 3,
    // then come 2 and 1 with 1 and 5. The direction turns the order within each group, never the
    // groups.
    EXPECT_EQ(sortedIds(rows, CTablesListSortContext("stakes", true, skin, &favorites)),
              (std::vector<std::uint32_t>{4, 3, 2, 1}));
    EXPECT_EQ(sortedIds(rows, CTablesListSortContext("stakes", false, skin, &favorites)),
              (std::vector<std::uint32_t>{3, 4, 1, 2}));
    // An unknown key still puts the favourites first, and within each group the rows stay in input
    // order even though the direction is descending.
    EXPECT_EQ(sortedIds(rows, CTablesListSortContext("no-such-key", false, skin, &favorites)),
              (std::vector<std::uint32_t>{3, 4, 1, 2}));
    // Without a favourites list the blinds alone decide: 1, 2, 3, 5.
    EXPECT_EQ(sortedIds(rows, CTablesListSortContext("stakes", true, skin)),
              (std::vector<std::uint32_t>{2, 4, 3, 1}));
}

// A list sorts its view of positions while the records stay: the keys taken once for the
// records order them as the keys taken per comparison do, converted amounts included, and a row
// that is not one of the records still compares by its own amounts.
TEST_F(TableListTest, KeysTakenOnceForTheRecordsSortTheViewAsBefore)
{
    const TestSkin skin(kMinimalSkin);
    // Stakes are compared in the display currency, so this makes the amounts in N convert.
    model->setDisplayMoneyType('M');
    std::vector<CTableInfo> records;
    for (std::uint32_t id = 1; id <= 40; ++id)
    {
        // Small blinds cycle through 1 to 5, players through 0 to 3, and there are two names, so
        // ties are common and the later criteria get used. Each fifth row has a blind of 1 in N,
        // worth 10 in M, which lifts it above the largest plain blind of 5.
        CTableInfo table = row(id, id % 3 == 0 ? "same" : "other", 1 + (id * 7) % 5, id % 4, 6 + id % 4);
        if (id % 5 == 0)
            table.m_moneyType = 'N';  // tenfold in the display currency
        records.push_back(table);
    }
    for (const char* key : {"stakes", "players"})
    {
        for (const bool ascending : {true, false})
        {
            // Builds a new context for each call, so the two runs differ only in whether
            // prepareRows was called.
            const auto viewOrder = [&](bool prepared)
            {
                CTablesListSortContext context(key, ascending, skin);
                // Gets the address and the count of the records. The sort below moves only the
                // positions in view and passes references into this same array, so the records
                // neither move nor change while the context is in use.
                if (prepared)
                    context.prepareRows(records.data(), records.size());
                std::vector<std::uint32_t> view(records.size());
                for (std::uint32_t i = 0; i < view.size(); ++i)
                    view[i] = i;
                std::stable_sort(view.begin(), view.end(), [&](std::uint32_t a, std::uint32_t b)
                                 { return context.lessThan(records[a], records[b]); });
                // A copy of the last record is no record: its own amount (ten, tenfold) counts.
                CTableInfo outside = records.back();
                outside.m_blinds = {1, 2};
                outside.m_moneyType = 'N';
                const bool outsideFirst = context.lessThan(outside, records.front());
                return std::make_pair(view, outsideFirst);
            };
            // Compares the whole order of positions together with the answer for the row outside
            // the records.
            EXPECT_EQ(viewOrder(true), viewOrder(false)) << key << " " << ascending;
        }
    }
}

TEST_F(TableListTest, StakesAndPlayersOrders)
{
    const TestSkin skin(kMinimalSkin);
    // Equal stakes (N converts tenfold into M): the fuller table first, then the larger, then
    // by name, in both directions.
    CTableInfo converted = row(5, "e", 1, 2);
    converted.m_moneyType = 'N';
    model->setDisplayMoneyType('M');
    const std::vector<CTableInfo> sameStakes = {row(1, "z", 10, 2), row(2, "y", 10, 5), row(3, "x", 10, 2, 9),
                                                row(4, "w", 10, 2), converted};
    // Table 2 leads with five players and table 3 follows with nine seats. The other three tie on
    // both, so their names e, w, z give 5, 4, 1.
    EXPECT_EQ(sortedIds(sameStakes, CTablesListSortContext("stakes", true, skin)),
              (std::vector<std::uint32_t>{2, 3, 5, 4, 1}));
    // Only the names turn round; 2 and 3 keep their lead, because players and seats ignore the
    // direction when the stakes are equal.
    EXPECT_EQ(sortedIds(sameStakes, CTablesListSortContext("stakes", false, skin)),
              (std::vector<std::uint32_t>{2, 3, 1, 4, 5}));

    // Empty ordinary tables, ascending: the higher stakes first; equal stakes by seats.
    const std::vector<CTableInfo> empty = {row(1, "a", 1, 0), row(2, "b", 5, 0), row(3, "c", 5, 0, 2),
                                           row(4, "d", 2, 3)};
    // The empty tables come before the one with three players. Blinds of 5 precede 1, and of the
    // two tables with 5 the one with two seats precedes the one with six.
    EXPECT_EQ(sortedIds(empty, CTablesListSortContext("players", true, skin)),
              (std::vector<std::uint32_t>{3, 2, 1, 4}));
    EXPECT_EQ(sortedIds(empty, CTablesListSortContext("players", false, skin)),
              (std::vector<std::uint32_t>{4, 1, 2, 3}));

    // Pools with equal players: stakes alone, the larger first when ascending; ordinary tables
    // before pools.
    std::vector<CTableInfo> pools = {row(1, "a", 1, 3), row(2, "b", 5, 3, 2), row(3, "c", 5, 3, 9),
                                     row(4, "d", 9, 3)};
    pools[0].m_flags = CTableInfo::kFlagF;
    pools[1].m_flags = CTableInfo::kFlagF;
    pools[2].m_flags = CTableInfo::kFlagF;
    // Table 4 is the ordinary one and leads. Pools 2 and 3 share a blind of 5 and come before pool
    // 1 with its blind of 1.
    EXPECT_EQ(sortedIds(pools, CTablesListSortContext("players", true, skin)),
              (std::vector<std::uint32_t>{4, 2, 3, 1}));
    // The exact reverse, pools 2 and 3 included, so a further tie-break that follows the direction
    // decides between them and not the input order.
    EXPECT_EQ(sortedIds(pools, CTablesListSortContext("players", false, skin)),
              (std::vector<std::uint32_t>{1, 3, 2, 4}));
}

TEST_F(TableListTest, UnitLimitStartAndTimeOrders)
{
    const TestSkin skin(kMinimalSkin);
    // A small blind of 0 sorts as a limit of 0.
    std::vector<CTableInfo> limits = {row(1, "a", 0, 0), row(2, "b", 1, 0), row(3, "c", 4, 0)};
    for (std::uint32_t id = 1; id <= 3; ++id)
        model->tables().setBuyInRange(id, 40, 400);
    // The limits are 0, 40 / 1 = 40 and 40 / 4 = 10, so the highest blind lands in the middle.
    EXPECT_EQ(sortedIds(limits, CTablesListSortContext("unit-limit", true, skin)),
              (std::vector<std::uint32_t>{1, 3, 2}));
    EXPECT_EQ(sortedIds(limits, CTablesListSortContext("unit-limit", false, skin)),
              (std::vector<std::uint32_t>{2, 3, 1}));

    // Resumed tables first in both directions, by their stamps.
    std::vector<CTableInfo> resumed = {row(1, "a", 1, 0), row(2, "b", 1, 0), row(3, "c", 1, 0)};
    // Table 2 was resumed by hand and table 3 automatically; either flag makes a table count as
    // resumed. Table 1 has neither and goes last.
    resumed[1].m_doneManualResume = true;
    resumed[1].m_resumeStamp = at(-60);
    resumed[2].m_doneAutoResumeByNumPlayers = true;
    resumed[2].m_resumeStamp = at(-600);
    // Table 3 has the earlier stamp, ten minutes ago against one, and leads whichever direction is
    // asked.
    EXPECT_EQ(sortedIds(resumed, CTablesListSortContext("start", true, skin)),
              (std::vector<std::uint32_t>{3, 2, 1}));
    EXPECT_EQ(sortedIds(resumed, CTablesListSortContext("start", false, skin)),
              (std::vector<std::uint32_t>{3, 2, 1}));

    // Less time left first, in both directions.
    resumed[0].m_playTimeLimit = 100;
    resumed[1].m_playTimeLimit = 3600;
    resumed[2].m_playTimeLimit = 3600;
    EXPECT_EQ(sortedIds(resumed, CTablesListSortContext("time-to-end", false, skin)),
              (std::vector<std::uint32_t>{1, 3, 2}));
}

}  // namespace

}  // namespace zad_table_list_cells_test
