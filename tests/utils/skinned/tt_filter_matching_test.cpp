/*
 * Checks which tables and tournaments the lobby filters let through. Most tests build a filter
 * without stored settings, change a few of its members, take a standard row that an empty filter
 * accepts, alter one detail of it, and compare the answer of the matching function. Other tests
 * cover the pieces the matchers rely on: the sets of chosen values, the stake and buy-in classes,
 * the speed bands and the money type rule. The money type rule also reads the registered
 * currencies, the logged-in account and a process-wide configuration switch, so the fixture sets
 * up the first and resets the last. Minimum buy-in classes work only after their ranges have been
 * rebuilt from the chosen classes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "config/poker_configuration.h"
#include "datamodel/user_account_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "tests/utils/skinned/tt_filter_test_support.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/tt_filter_rules.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tt_filter_matching_test
{

namespace
{

using namespace Poker::utils;
using filtertest::CStringUtf8;
using Info = Poker::CCurrencyInfo;

// Scratch filters: no list name, so nothing is read or written.
TTFilterTables scratchTables()
{
    return TTFilterTables(CStringUtf8(), false, '_', false, false, false);
}

// The standard row is accepted by an empty filter, so a case that rejects it does so because of
// the one thing it changed. It is public, in an active real-money currency, and with 3 players on
// 6 seats neither full nor empty.
Poker::CTableInfo table(std::int64_t smallBlind = 50, const char* name = "Oak")
{
    Poker::CTableInfo row;
    row.m_id = 77;
    row.m_name = name;
    // The big blind follows from the small one, so the default of 50 gives blinds of 50 and 100.
    row.m_blinds = {smallBlind, smallBlind * 2};
    row.m_moneyType = 'R';
    row.m_gameType = 'H';
    row.m_potType = 'F';
    row.m_seats = 6;
    row.m_speed = 5;
    row.m_plrs = 3;
    row.m_flags = 0;
    return row;
}

// The standard tournament is scheduled ('S'), public and neither free nor special by name. Its
// buy-in and fee add up to 1000, well inside a buy-in class, so only tests that change the amounts
// touch the class limits.
Poker::CTournamentInfo tournament(const char* name = "Sunday")
{
    Poker::CTournamentInfo row;
    // The player filter in TournamentKinds selects by this id, so the value must match the ids
    // listed there.
    row.m_id = 500;
    row.m_name = name;
    row.m_buyIn = 900;
    row.m_entryFee = 100;
    row.m_moneyType = 'R';
    row.m_gameType = 'H';
    row.m_potType = 'F';
    row.m_state = 'G';
    row.m_tournamentType = 'S';
    row.m_maxPl = 100;
    row.m_tblSize = 9;
    row.m_flags = 0;
    // Exactly on a speed limit: it falls into the band of the chosen speed 480, not into that of
    // 300.
    row.m_lvlTime = 300;
    return row;
}

class FilterMatchingTest : public filtertest::FilterTest
{
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        // Both types are active, so a filter without a chosen money type accepts them; rows in an
        // unregistered or inactive type are rejected.
        addCurrency(1, 'R', Info::kActive | Info::kRealMoney);
        addCurrency(2, 'P', Info::kActive | Info::kPlayMoney);
    }
    void TearDown() override
    {
        // The configuration is a singleton that outlives the test. MoneyTypes can leave early at
        // its ASSERT, before its own reset, so the switch is cleared here in every case.
        Poker::common::CPokerConfiguration::instance()->setCheckBonusCodeToHideRealMoney(false);
        FilterTest::TearDown();
    }
    const CSkinTextStyle noStyle;
};

TEST_F(FilterMatchingTest, SetEditing)
{
    TTFilterTables filter = scratchTables();
    // An empty set means no restriction, and 0 stands for that choice: it counts as selected
    // exactly while the set is empty, and it is also what firstGameType gives then.
    EXPECT_TRUE(filter.isGameTypeSelected(0));
    EXPECT_EQ(filter.firstGameType(), 0);
    filter.addGameType('O');
    filter.addGameType('H');
    // Adding a value twice keeps one entry, and the set is ordered by value, so 'H' comes first
    // although 'O' was added before it.
    filter.addGameType('H');
    EXPECT_EQ(filter.m_gameTypes, (TTFilter::IntSet{'H', 'O'}));
    EXPECT_FALSE(filter.isGameTypeSelected(0));
    EXPECT_TRUE(filter.isGameTypeSelected('O'));
    EXPECT_EQ(filter.firstGameType(), 'H');
    // Removing 0 changes nothing; it does not clear the set, in contrast to adding 0 below.
    filter.removeGameType(0);
    EXPECT_EQ(filter.m_gameTypes.size(), 2u);
    filter.removeGameType('H');
    EXPECT_EQ(filter.m_gameTypes, (TTFilter::IntSet{'O'}));
    // Adding 0 means going back to no restriction, so it empties the set instead of storing 0 next
    // to the other values.
    filter.addGameType(0);
    EXPECT_TRUE(filter.m_gameTypes.empty());
    filter.setPotType('P');
    // Setting replaces what was chosen, while adding extends it; only 'L' is left.
    filter.setPotType('L');
    EXPECT_EQ(filter.m_potTypes, (TTFilter::IntSet{'L'}));
    filter.setPotType(0);
    EXPECT_TRUE(filter.isPotTypeSelected(0));

    // Table sizes and speeds order as unsigned values.
    filter.addBaseTimeout(4294967295u);
    filter.addBaseTimeout(300);
    EXPECT_EQ(filter.firstBaseTimeout(), 300u);
    filter.addMinBuyInType(2);
    EXPECT_TRUE(filter.isMinBuyInTypeSelected(2));
    EXPECT_FALSE(filter.isMinBuyInTypeSelected(0));

    TTFilterTournaments tournaments(CStringUtf8(), false, '_', false, false);
    tournaments.addScheduledType(4);
    EXPECT_TRUE(tournaments.hasScheduledType(4));
    // Membership only: an empty set does not hold 0.
    EXPECT_FALSE(tournaments.hasTournamentState(0));
    tournaments.setTournamentState('R');
    // The state setter replaces as well, so 'R' does not remain beside 'G'.
    tournaments.setTournamentState('G');
    EXPECT_EQ(tournaments.m_tournamentStates, (TTFilter::IntSet{'G'}));
}

TEST_F(FilterMatchingTest, StakeAndBuyInClasses)
{
    // Small blinds are grouped with inclusive upper limits of 0, 25, 100 and 600; a lower class
    // number means higher stakes. The pairs test both sides of each limit, such as 25 in class 4
    // and 26 in class 3, and negative blinds fall into class 5 like 0.
    const std::vector<std::pair<std::int64_t, std::int32_t>> stakes{
        {-1, 5}, {0, 5}, {1, 4}, {25, 4}, {26, 3}, {100, 3}, {101, 2}, {600, 2}, {601, 1}, {INT64_MAX, 1}};
    for (const auto& [blind, expected] : stakes)
        EXPECT_EQ(TTFilter::stakeClassOfSmallBlind(blind), expected) << blind;
    // Here the round amounts belong to the higher group: 499 is class 4 and 500 already class 3.
    // The limits are thus inclusive at the bottom, the opposite of the stakes above.
    const std::vector<std::pair<std::int64_t, std::int32_t>> buyIns{
        {-1, 5}, {0, 5}, {1, 4}, {499, 4}, {500, 3}, {1999, 3}, {2000, 2}, {9999, 2}, {10000, 1}};
    for (const auto& [sum, expected] : buyIns)
        EXPECT_EQ(buyInClassOfSum(sum), expected) << sum;

    // Through the matchers: the tournament's class comes from buy-in plus fee, without overflow.
    TTFilterTournaments filter(CStringUtf8(), false, '_', false, false);
    filter.addStakeType(1);
    Poker::CTournamentInfo row = tournament();
    row.m_buyIn = 9900;
    // 9900 + 99 = 9999 is the last sum in class 2, so the filter for class 1 rejects it; one more
    // in the fee reaches 10000 and passes.
    row.m_entryFee = 99;
    EXPECT_FALSE(filter.match(row, noStyle));
    row.m_entryFee = 100;
    EXPECT_TRUE(filter.match(row, noStyle));
    // Adding the fee of 100 to the largest amount would wrap to a negative sum and land in class
    // 5; the row must stay in class 1.
    row.m_buyIn = INT64_MAX;
    EXPECT_TRUE(filter.match(row, noStyle));
    TTFilterTables tables = scratchTables();
    // For tables the same kind of choice is compared with the small blind: 600 is the last value
    // of class 2 and 601 belongs to class 1.
    tables.addStakeType(2);
    EXPECT_TRUE(tables.matchText(table(600), noStyle));
    EXPECT_FALSE(tables.matchText(table(601), noStyle));
}

TEST_F(FilterMatchingTest, LevelTimeBands)
{
    // A band runs from the known speed before the chosen one up to, but not including, the chosen
    // one. For 300 that is 180 to 299, so 180 and 299 are in, while 300 belongs to the next band.
    // A chosen 200 gives 180 to 199, and a chosen 5000 starts at 900.
    const struct
    {
        std::uint32_t levelTime;
        std::uint32_t chosen;
        bool in;
    } cases[] = {
        {0, 180, true},        {179, 180, true},      {180, 180, false},      {180, 300, true},
        {299, 300, true},      {299, 480, false},     {300, 480, true},       {899, 900, true},
        {900, 900, false},     {900, 4294967295u, true}, {4294967294u, 4294967295u, true},
        // A chosen value between the known speeds starts its band at the one before it.
        {899, 4294967295u, false}, {100, 200, false}, {180, 200, true},       {199, 200, true},
        {200, 200, false},     {1000, 5000, true},    {899, 5000, false},     {0, 100, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isLevelTimeInBand(c.levelTime, c.chosen), c.in) << c.levelTime << " in " << c.chosen;
}

TEST_F(FilterMatchingTest, MoneyTypes)
{
    addCurrency(3, 'X', Info::kRealMoney);  // inactive
    // (use, money type), the row's money type, shown.
    const struct
    {
        bool use;
        std::int32_t chosen;
        std::int32_t row;
        bool shown;
    } cases[] = {
        {false, '_', 'R', true}, {false, '_', 'X', false}, {false, '_', 'Q', false}, {false, '_', 'T', true},
        {true, '_', 'X', false}, {true, 'R', 'R', true},  {true, 'R', 'P', false}, {true, 'X', 'X', true},
        // Not in use but holding a letter: every money type passes.
        {false, 'R', 'X', true}, {false, 'R', 'Q', true},
    };
    for (const auto& c : cases)
    {
        // The two members are set directly, so combinations such as a held letter that is not in
        // use can be tested.
        TTFilterTables filter = scratchTables();
        filter.m_useMoneyType = c.use;
        filter.m_moneyType = c.chosen;
        EXPECT_EQ(isMoneyTypeAccepted(filter, c.row), c.shown) << c.use << char(c.chosen) << char(c.row);
    }

    // A player of the mobile application sees play money unless a play-money type is chosen.
    Poker::common::CPokerConfiguration::instance()->setCheckBonusCodeToHideRealMoney(true);
    Poker::cdm::CUserAccountInfo account;
    account.nickName = "ann";
    account.bonusCode = "mobileapp";
    model().playerState().setAccountInfo(account);
    model().loginState().setLoggedIn(true);
    // The expectations that follow hold only for a mobile player, so the test stops here if the
    // setup did not produce one.
    ASSERT_FALSE(model().isNonMobileAppPlayer());
    TTFilterTables filter = scratchTables();
    EXPECT_TRUE(isMoneyTypeAccepted(filter, 'P'));
    EXPECT_FALSE(isMoneyTypeAccepted(filter, 'R'));
    EXPECT_FALSE(isMoneyTypeAccepted(filter, 'T'));
    filter.m_useMoneyType = true;
    // Choosing real money does not lift the restriction: play money is still shown and the chosen
    // type is not.
    filter.m_moneyType = 'R';
    EXPECT_TRUE(isMoneyTypeAccepted(filter, 'P'));
    EXPECT_FALSE(isMoneyTypeAccepted(filter, 'R'));
    filter.m_moneyType = 'P';
    EXPECT_TRUE(isMoneyTypeAccepted(filter, 'P'));
    EXPECT_FALSE(isMoneyTypeAccepted(filter, 'R'));
    // Another bonus code ends the restriction once the account is set again; changing the local
    // copy alone has no effect on the model.
    account.bonusCode = "web";
    model().playerState().setAccountInfo(account);
    EXPECT_TRUE(model().isNonMobileAppPlayer());
    // The filter still holds 'P' from above, but a letter that is not in use restricts nothing, so
    // real money is accepted again.
    filter.m_useMoneyType = false;
    EXPECT_TRUE(isMoneyTypeAccepted(filter, 'R'));
    // Logged out, or without a channel, the player counts as one of the mobile application.
    account.bonusCode = "";
    model().playerState().setAccountInfo(account);
    EXPECT_FALSE(model().isNonMobileAppPlayer());
    // With the switch off the bonus code no longer matters: the same account with an empty code
    // now counts as a non-mobile player.
    Poker::common::CPokerConfiguration::instance()->setCheckBonusCodeToHideRealMoney(false);
    EXPECT_TRUE(model().isNonMobileAppPlayer());
}

TEST_F(FilterMatchingTest, Tables)
{
    using Edit = std::function<void(TTFilterTables&)>;
    using Row = std::function<void(Poker::CTableInfo&)>;
    // Wraps an edit so that the advanced options are on before it runs. The inner lambda copies
    // the edit, because the wrapper is stored in the table and called after this parameter is
    // gone.
    const auto advanced = [](const Edit& edit) {
        return Edit([edit](TTFilterTables& f) {
            f.m_useAdvancedOptions = true;
            edit(f);
        });
    };
    const Row plain = [](Poker::CTableInfo&) {};
    // Several entries come in pairs, with and without the advanced options. Game types and the
    // hide switches have an effect only with them, while pot types, the private mode and the group
    // activity apply regardless. An unknown game type such as '#' is likewise rejected only when
    // the advanced options are on.
    const struct
    {
        const char* what;
        Edit filter;
        Row row;
        bool shown;
    } cases[] = {
        {"empty filter", [](TTFilterTables&) {}, plain, true},
        {"private mode 1, public table", [](TTFilterTables& f) { f.m_privateMode = 1; }, plain, false},
        {"private mode 1, private table", [](TTFilterTables& f) { f.m_privateMode = 1; },
         [](Poker::CTableInfo& t) { t.m_flags = 1; }, true},
        {"private mode 2, private table", [](TTFilterTables& f) { f.m_privateMode = 2; },
         [](Poker::CTableInfo& t) { t.m_flags = 1; }, false},
        {"private mode 3 shows nothing", [](TTFilterTables& f) { f.m_privateMode = 3; }, plain, false},
        {"pot types", [](TTFilterTables& f) { f.addPotType('P'); }, plain, false},
        {"game types without advanced options", [](TTFilterTables& f) { f.addGameType('O'); }, plain, true},
        {"game types", advanced([](TTFilterTables& f) { f.addGameType('O'); }), plain, false},
        {"unknown game type", advanced([](TTFilterTables&) {}), [](Poker::CTableInfo& t) { t.m_gameType = '#'; },
         false},
        {"unknown game type, no advanced options", [](TTFilterTables&) {},
         [](Poker::CTableInfo& t) { t.m_gameType = '#'; }, true},
        {"hide play money", advanced([](TTFilterTables& f) { f.m_hidePlayMoney = true; }),
         [](Poker::CTableInfo& t) { t.m_moneyType = 'P'; }, false},
        {"seats", advanced([](TTFilterTables& f) { f.addMaxPlayers(9); }), plain, false},
        {"speed", advanced([](TTFilterTables& f) { f.addBaseTimeout(5); }), plain, true},
        {"hide full", advanced([](TTFilterTables& f) { f.m_hideFull = true; }),
         [](Poker::CTableInfo& t) { t.m_plrs = 6; }, false},
        {"hide full, not applied without advanced options", [](TTFilterTables& f) { f.m_hideFull = true; },
         [](Poker::CTableInfo& t) { t.m_plrs = 6; }, true},
        {"hide empty", advanced([](TTFilterTables& f) { f.m_hideEmpty = true; }),
         [](Poker::CTableInfo& t) { t.m_plrs = 0; }, false},
        {"hide private", advanced([](TTFilterTables& f) { f.m_hidePrivate = true; }),
         [](Poker::CTableInfo& t) { t.m_flags = 1; }, false},
        {"base stake", advanced([](TTFilterTables& f) { f.m_baseStake = 50; }), plain, true},
        {"other base stake", advanced([](TTFilterTables& f) { f.m_baseStake = 25; }), plain, false},
        {"advanced pot type", advanced([](TTFilterTables& f) { f.m_potTypeAdvancedOption = 'P'; }), plain, false},
        {"group activity, switch off", [](TTFilterTables& f) { f.m_groupActivity = 3; }, plain, true},
        {"group activity, bit clear", [](TTFilterTables& f) { f.m_groupActivity = 3; },
         [](Poker::CTableInfo& t) {
             t.m_useGroupActivityFilter = true;
             // Group activity numbers count from one, so number 3 looks at bit value 0x4. The
             // value 0x3 has only the bits of numbers 1 and 2 and is rejected.
             t.m_gaFlags = 0x3;
         },
         false},
        {"group activity, bit set", [](TTFilterTables& f) { f.m_groupActivity = 3; },
         [](Poker::CTableInfo& t) {
             // The row's own switch must be on for its flags to count. In the first group activity
             // case it is left alone, and the table is shown whatever the filter asks for.
             t.m_useGroupActivityFilter = true;
             t.m_gaFlags = 0x4;
         },
         true},
        {"group activity beyond the flag word", [](TTFilterTables& f) { f.m_groupActivity = 33; },
         [](Poker::CTableInfo& t) {
             t.m_useGroupActivityFilter = true;
             // The word holds numbers 1 to 32. Number 33 has no bit in it, so the row is rejected
             // even with every bit set, and no shift by 32 may be relied upon.
             t.m_gaFlags = 0xFFFFFFFF;
         },
         false},
    };
    for (const auto& c : cases)
    {
        // A new filter and a new row for each case keep one case's settings from leaking into the
        // next.
        TTFilterTables filter = scratchTables();
        c.filter(filter);
        Poker::CTableInfo row = table();
        c.row(row);
        EXPECT_EQ(filter.matchText(row, noStyle), c.shown) << c.what;
    }
}

TEST_F(FilterMatchingTest, SearchText)
{
    CSkinTextStyle labelled;
    labelled.m_valid = true;
    labelled.m_label = "Featured";
    CSkinTextStyle unset = labelled;
    // The same label on a style that is not valid: searching must ignore it, which separates this
    // case from the one before.
    unset.m_valid = false;
    // The search looks for the text anywhere in the name, ignoring case for letters such as "Ä" as
    // well. A null style in the table means the fixture's plain style, so a label is searched only
    // where a case names one.
    const struct
    {
        const char* search;
        const char* name;
        std::uint32_t tour;
        const CSkinTextStyle* style;
        bool shown;
    } cases[] = {
        {"", "Oak", 0, nullptr, true},
        {"oak", "Big OAK", 0, nullptr, true},
        {"ÄPFEL", "äpfel", 0, nullptr, true},
        {"elm", "Oak", 0, nullptr, false},
        // The table id of a tournament table, as digits.
        {"77", "Oak", 9, nullptr, true},
        {"77", "Oak", 0, nullptr, false},
        {"feat", "Oak", 0, &labelled, true},
        {"feat", "Oak", 0, &unset, false},
        // Plain text, not a pattern.
        {".*", "Oak", 0, nullptr, false},
        {"a.k", "A.K table", 0, nullptr, true},
    };
    for (const auto& c : cases)
    {
        TTFilterTables filter = scratchTables();
        filter.m_searchText = c.search;
        Poker::CTableInfo row = table(50, c.name);
        // The row's id is 77 in every case; only a nonzero tournament number makes it searchable,
        // so the same search fails when this is 0.
        row.m_tour = c.tour;
        EXPECT_EQ(filter.matchText(row, c.style ? *c.style : noStyle), c.shown) << c.search << " in " << c.name;
    }
    // Long names with control characters are matched without harm.
    TTFilterTables filter = scratchTables();
    filter.m_searchText = "x";
    // The name has 50001 characters, none of them an 'x'. Appending "X" puts the only match at the
    // very end, so the whole name has to be searched.
    const std::string odd = std::string(50000, '\x01') + "\x7f";
    EXPECT_FALSE(filter.matchText(table(50, odd.c_str()), noStyle));
    EXPECT_TRUE(filter.matchText(table(50, (odd + "X").c_str()), noStyle));
}

TEST_F(FilterMatchingTest, MinimumBuyInClasses)
{
    // The ranges below correspond to 40 big blinds: their limits 2080, 8080 and 48080 are 40 times
    // the big blinds 52, 202 and 1202.
    configureCashTables("40");
    TTFilterTables filter = scratchTables();
    filter.addMinBuyInType(1);
    // Nothing passes until the ranges are built.
    Poker::CTableInfo row = table(601);
    row.m_blinds = {601, 1202};
    EXPECT_FALSE(filter.matchText(row, noStyle));
    // Choosing a class only records it; the amounts each class covers are worked out here. After
    // any change of the classes this has to run before matching.
    filter.rebuildMinBuyInRanges();
    ASSERT_EQ(filter.m_minBuyInRanges.size(), 3u);
    // The ranges run from class 4 to class 1, the smallest amounts first. A limit belongs to the
    // range that begins with it: 51 big blinds' worth at 40 is 2040 and class 4, while 52 gives
    // 2080 and is already class 3.
    const TTFilterTables::MinBuyInRanges expected{
        {{0, 2080}, {2080, 8080}, {8080, 48080}, {48080, INT64_MAX}}};
    EXPECT_EQ(filter.m_minBuyInRanges.at('F'), expected);
    // Class 1 starts at a big blind of 1202; no upper limit.
    const struct
    {
        std::int64_t bigBlind;
        std::int32_t potType;
        std::int32_t minBuyInClass;
        bool shown;
    } cases[] = {
        {1201, 'F', 1, false}, {1202, 'F', 1, true}, {INT64_MAX / 2, 'F', 1, true}, {1202, 'L', 1, false},
        {51, 'P', 4, true},    {52, 'P', 4, false},  {52, 'U', 3, true},  {201, 'U', 3, true},
        {202, 'U', 2, true},   {1201, 'F', 2, true}, {0, 'F', 4, true},
        // A class outside 1 to 4 (only from hand-edited settings) has no range and admits nothing.
        {1202, 'F', 0x7FFFFFFF, false}, {10, 'F', -3, false},
    };
    for (const auto& c : cases)
    {
        TTFilterTables f = scratchTables();
        // Assigned directly rather than through addMinBuyInType, so that values outside 1 to 4
        // reach the filter unchanged.
        f.m_minBuyInTypes = {c.minBuyInClass};
        f.rebuildMinBuyInRanges();
        Poker::CTableInfo t = table();
        // Only the big blind decides the class, so it does not matter that the halved small blind
        // loses its remainder for odd values such as 1201.
        t.m_blinds = {c.bigBlind / 2, c.bigBlind};
        t.m_potType = c.potType;
        EXPECT_EQ(f.matchText(t, noStyle), c.shown) << c.bigBlind << char(c.potType) << c.minBuyInClass;
    }
    // Without chosen classes there are no ranges.
    TTFilterTables none = scratchTables();
    none.rebuildMinBuyInRanges();
    EXPECT_TRUE(none.m_minBuyInRanges.empty());
}

TEST_F(FilterMatchingTest, CriteriaAndClearing)
{
    TTFilterTables tables = scratchTables();
    EXPECT_FALSE(tables.anyCriterionSet());
    tables.addStakeType(1);
    tables.addPotType('P');
    tables.addMinBuyInType(2);
    // For tables, stake, pot type and minimum buy-in choices do not count as criteria. A base
    // stake does, but only when it is positive, as the values -5 and 5 show.
    EXPECT_FALSE(tables.anyCriterionSet());
    tables.m_baseStake = -5;
    EXPECT_FALSE(tables.anyCriterionSet());
    tables.m_baseStake = 5;
    EXPECT_TRUE(tables.anyCriterionSet());
    tables.m_hideFull = true;
    tables.m_groupActivity = 2;
    // Besides the sets this resets single choices such as the base stake and the group activity,
    // and it works out anew whether the advanced options are still needed.
    tables.clearSets();
    EXPECT_TRUE(tables.m_stakeTypes.empty());
    EXPECT_TRUE(tables.m_minBuyInTypes.empty());
    EXPECT_EQ(tables.m_baseStake, 0);
    EXPECT_EQ(tables.m_groupActivity, 0u);
    // hideFull is no set: it stays, and keeps the advanced options on.
    EXPECT_TRUE(tables.m_useAdvancedOptions);
    tables.m_hideFull = false;
    // Nothing that needs the advanced options is left, so this second call switches them off.
    tables.clearSets();
    EXPECT_FALSE(tables.m_useAdvancedOptions);

    TTFilterSitAngGoTournaments sng(CStringUtf8(), false, '_', false, false);
    sng.addScheduledType(1);
    sng.m_specialTournType = 2;
    // The scheduled kinds and the special choice do not count here, but a pot type does, unlike in
    // the table filter above.
    EXPECT_FALSE(sng.anyCriterionSet());
    sng.addPotType('P');
    EXPECT_TRUE(sng.anyCriterionSet());
    sng.m_sngType = 3;
    sng.m_satelliteType = 1;
    // Not a set, so it survives the clearing like the hide-full switch of the tables and keeps the
    // advanced options on.
    sng.m_showReg = true;
    sng.clearSets();
    EXPECT_EQ(sng.m_sngType, 0);
    EXPECT_EQ(sng.m_satelliteType, 0);
    EXPECT_EQ(sng.m_specialTournType, 0);
    EXPECT_TRUE(sng.m_scheduledTypes.empty());
    EXPECT_TRUE(sng.m_useAdvancedOptions);
}

TEST_F(FilterMatchingTest, Tournaments)
{
    using Edit = std::function<void(TTFilterTournaments&)>;
    using Row = std::function<void(Poker::CTournamentInfo&)>;
    const auto advanced = [](const Edit& edit) {
        return Edit([edit](TTFilterTournaments& f) {
            f.m_useAdvancedOptions = true;
            edit(f);
        });
    };
    const auto kinds = [](std::initializer_list<std::int32_t> list) {
        // The list's elements exist only during the call, so they are copied into a vector that
        // the returned lambda then owns.
        const std::vector<std::int32_t> chosen(list);
        return Edit([chosen](TTFilterTournaments& f) {
            for (std::int32_t kind : chosen)
                f.addScheduledType(kind);
        });
    };
    const Row plain = [](Poker::CTournamentInfo&) {};
    // Both amounts must be 0 for a free tournament. The knockout case further down shows that a
    // knockout value also ends the freeroll.
    const Row freeroll = [](Poker::CTournamentInfo& t) {
        t.m_buyIn = 0;
        t.m_entryFee = 0;
    };
    // The capital letters matter: the special name is recognised regardless of case.
    const Row named = [](Poker::CTournamentInfo& t) { t.m_name = "Weekly PRO Duel"; };
    // The time is taken when the case runs, not when the table is built. 1800 seconds lie safely
    // within the hour even if the loop is slow, and the 80000 used for the day stay below its
    // 86400.
    const Row startsIn = [](Poker::CTournamentInfo& t) {
        t.m_start = zad::base::addSeconds(zad::base::utcNowAsString(), 1800);
    };
    // Kinds are alternatives: with 2 and 7 chosen, a row needs to fit just one. The advanced
    // choices must hold in addition, and without the advanced options game and pot types are not
    // applied. Choosing a game type even lifts the check for unknown game types, as the third case
    // shows.
    const struct
    {
        const char* what;
        Edit filter;
        Row row;
        bool shown;
    } cases[] = {
        {"empty filter", [](TTFilterTournaments&) {}, plain, true},
        {"game type outside the menus, no advanced options", [](TTFilterTournaments&) {},
         [](Poker::CTournamentInfo& t) { t.m_gameType = '#'; }, false},
        {"game types chosen, no advanced options: not applied", [](TTFilterTournaments& f) { f.addGameType('O'); },
         [](Poker::CTournamentInfo& t) { t.m_gameType = '#'; }, true},
        {"game types with advanced options", advanced([](TTFilterTournaments& f) { f.addGameType('O'); }), plain,
         false},
        {"private mode 1", [](TTFilterTournaments& f) { f.m_privateMode = 1; },
         [](Poker::CTournamentInfo& t) { t.m_flags = 0x2; }, true},
        {"private mode 3", [](TTFilterTournaments& f) { f.m_privateMode = 3; }, plain, false},
        {"regular", kinds({1}), [](Poker::CTournamentInfo& t) { t.m_flags = 0x8000; }, true},
        {"regular freeroll is no regular", kinds({1}),
         [&](Poker::CTournamentInfo& t) {
             freeroll(t);
             // This flag alone would not save the row: being free takes it out of the regular
             // kind, so it fails when only that kind is chosen.
             t.m_flags = 0x4;
         },
         false},
        {"freeroll", kinds({2}), freeroll, true},
        {"freeroll with a knockout value", kinds({2}),
         [&](Poker::CTournamentInfo& t) {
             freeroll(t);
             t.m_bntyUseKnockout = 1;
             t.m_bntyKnockoutValue = 10;
         },
         false},
        {"sit-and-go", kinds({3}), [](Poker::CTournamentInfo& t) { t.m_tournamentType = 'G'; }, true},
        {"sit-and-go with prize distribution P", kinds({3}),
         [](Poker::CTournamentInfo& t) {
             t.m_tournamentType = 'G';
             // Prize distribution 'P' takes a sit-and-go out of the ordinary sit-and-go kind
             // although its type is still 'G'.
             t.m_prizeDistribution = 'P';
         },
         false},
        {"satellite", kinds({4}), [](Poker::CTournamentInfo& t) { t.m_flags = 0x10000; }, true},
        {"multi-flight", kinds({8}), [](Poker::CTournamentInfo& t) { t.m_mphTemplateTournamentId = 3; }, true},
        {"private kind", kinds({9}), plain, false},
        {"time-crunch", kinds({6}), [](Poker::CTournamentInfo& t) { t.m_playingTimeLimit = 60; }, true},
        {"scheduled", kinds({2, 7}), plain, true},
        {"special names fail the other kinds", kinds({7}), named, false},
        {"special kind, both", kinds({5, 7}), named, true},
        {"special kind, plain name", kinds({5, 7}), plain, false},
        {"special kind, zorvic only",
         [&](TTFilterTournaments& f) {
             // Calling kinds gives an edit, which is applied to this filter at once; the next line
             // then narrows the special kind to one of its names. The row's name fits choice 1
             // only, so 2 and the unknown 3 reject it.
             kinds({5})(f);
             f.m_specialTournType = 2;
         },
         named, false},
        {"special kind, pro duel only",
         [&](TTFilterTournaments& f) {
             kinds({5})(f);
             f.m_specialTournType = 1;
         },
         named, true},
        {"special kind, unknown choice",
         [&](TTFilterTournaments& f) {
             kinds({5})(f);
             f.m_specialTournType = 3;
         },
         named, false},
        {"show registering: running without late registration",
         advanced([](TTFilterTournaments& f) { f.m_showReg = true; }),
         [](Poker::CTournamentInfo& t) { t.m_state = 'R'; }, false},
        {"show registering: running with late registration",
         advanced([](TTFilterTournaments& f) { f.m_showReg = true; }),
         [](Poker::CTournamentInfo& t) {
             t.m_state = 'R';
             // This bit marks late registration. Without it, a running tournament no longer counts
             // as registering and is hidden.
             t.m_flags = 0x200;
         },
         true},
        {"state", advanced([](TTFilterTournaments& f) { f.addTournamentState('R'); }), plain, false},
        {"state N", advanced([](TTFilterTournaments& f) { f.addTournamentState('N'); }),
         [](Poker::CTournamentInfo& t) { t.m_tournamentType = 'G'; }, true},
        {"state N consults no other state", advanced([](TTFilterTournaments& f) {
             // The plain row is in state 'G' and would pass on that choice alone. Once 'N' is
             // chosen it decides by itself, and it rejects this scheduled row.
             f.addTournamentState('N');
             f.addTournamentState('G');
         }),
         plain, false},
        {"late registration", advanced([](TTFilterTournaments& f) { f.addTournamentState('l'); }),
         [](Poker::CTournamentInfo& t) { t.m_state = 'S'; }, true},
        {"within the hour", advanced([](TTFilterTournaments& f) { f.addTournamentState('h'); }), startsIn, true},
        {"within the hour, sit-and-go", advanced([](TTFilterTournaments& f) { f.addTournamentState('h'); }),
         [&](Poker::CTournamentInfo& t) {
             startsIn(t);
             // The start time would fit; only the sit-and-go type makes the row fail.
             t.m_tournamentType = 'G';
         },
         false},
        {"within the hour, unparsable start", advanced([](TTFilterTournaments& f) { f.addTournamentState('h'); }),
         [](Poker::CTournamentInfo& t) { t.m_start = "soon"; }, false},
        {"within the hour, started", advanced([](TTFilterTournaments& f) { f.addTournamentState('h'); }),
         [](Poker::CTournamentInfo& t) { t.m_start = zad::base::addSeconds(zad::base::utcNowAsString(), -60); },
         false},
        {"within the day", advanced([](TTFilterTournaments& f) { f.addTournamentState('d'); }),
         [](Poker::CTournamentInfo& t) { t.m_start = zad::base::addSeconds(zad::base::utcNowAsString(), 80000); },
         true},
        {"plain structure", advanced([](TTFilterTournaments& f) { f.addBuyInType(1); }),
         [](Poker::CTournamentInfo& t) { t.m_flags = 0x1000; }, false},
        {"rebuy", advanced([](TTFilterTournaments& f) { f.addBuyInType(2); }),
         [](Poker::CTournamentInfo& t) { t.m_flags = 0x2000; }, true},
        {"add-on", advanced([](TTFilterTournaments& f) { f.addBuyInType(3); }),
         [](Poker::CTournamentInfo& t) { t.m_flags = 0x2000; }, false},
        {"no satellites", advanced([](TTFilterTournaments& f) { f.m_satelliteType = 1; }),
         [](Poker::CTournamentInfo& t) { t.m_flags = 0x40; }, false},
        {"satellites only", advanced([](TTFilterTournaments& f) { f.m_satelliteType = 2; }),
         [](Poker::CTournamentInfo& t) { t.m_flags = 0x40; }, true},
        {"satellite choice 3", advanced([](TTFilterTournaments& f) { f.m_satelliteType = 3; }), plain, false},
        {"speed", advanced([](TTFilterTournaments& f) { f.addBaseTimeout(480); }), plain, true},
        {"speed 300 excludes level time 300", advanced([](TTFilterTournaments& f) { f.addBaseTimeout(300); }),
         plain, false},
        {"max players", advanced([](TTFilterTournaments& f) { f.addMaxPlayers(100); }), plain, true},
        {"pot types", advanced([](TTFilterTournaments& f) { f.addPotType('L'); }), plain, false},
        {"pot types without advanced options", [](TTFilterTournaments& f) { f.addPotType('L'); }, plain, true},
        {"search text", [](TTFilterTournaments& f) { f.m_searchText = "sun"; }, plain, true},
    };
    for (const auto& c : cases)
    {
        TTFilterTournaments filter(CStringUtf8(), false, '_', false, false);
        // The filter is edited before the row, but the two are independent; they first meet in the
        // match below.
        c.filter(filter);
        Poker::CTournamentInfo row = tournament();
        c.row(row);
        EXPECT_EQ(filter.match(row, noStyle), c.shown) << c.what;
    }
}

TEST_F(FilterMatchingTest, TournamentKinds)
{
    const auto row = [](std::int32_t type, std::uint32_t maxPl, std::uint32_t tableSize, const char* name) {
        Poker::CTournamentInfo t = tournament(name);
        t.m_tournamentType = type;
        t.m_maxPl = maxPl;
        t.m_tblSize = tableSize;
        return t;
    };
    // The kind follows from the sizes: 9 players at a table of 9 is a single table, 18 at tables
    // of 9 needs several, and 2 is heads-up. The last one has heads-up sizes too, but its name
    // makes it special.
    const Poker::CTournamentInfo single = row('G', 9, 9, "A"), multi = row('G', 18, 9, "B"),
                                 headsUp = row('G', 2, 2, "C"), special = row('G', 2, 2, "Zorvic cup");
    Poker::CTournamentInfo satellite = row('G', 9, 9, "D");
    satellite.m_flags = 0x40;
    const CSkinTextStyle style;
    // Choice 0 shows everything except the special row, which appears only under 5. Choice 1 takes
    // the heads-up row as well as the single table, and satellites appear only under 0 and 4, even
    // though this one also has single-table sizes. The unknown choice 6 shows nothing.
    const struct
    {
        std::int32_t sngType;
        std::vector<bool> shown;  // single, multi, heads-up, special, satellite
    } cases[] = {
        {0, {true, true, true, false, true}},  {1, {true, false, true, false, true}},
        {2, {false, true, false, false, false}}, {3, {false, false, true, false, false}},
        {4, {false, false, false, false, true}}, {5, {false, false, false, true, false}},
        {6, {false, false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        TTFilterSitAngGoTournaments filter(CStringUtf8(), false, '_', false, false);
        filter.m_sngType = c.sngType;
        // Collected into one vector so that a failure prints the answers for all five rows
        // together.
        const std::vector<bool> shown{filter.match(single, style), filter.match(multi, style),
                                      filter.match(headsUp, style), filter.match(special, style),
                                      filter.match(satellite, style)};
        EXPECT_EQ(shown, c.shown) << c.sngType;
    }

    // The player's tournaments: by id, with the Sit&Go kind for Sit&Go rows only.
    TTFilterPlayerTournaments player(CStringUtf8(), false, '_', false, false);
    player.m_sngType = 3;
    Poker::CTournamentInfo scheduled = row('S', 100, 9, "E");
    // Without any ids the player has no tournaments, so nothing passes; here an empty set does not
    // mean no restriction.
    EXPECT_FALSE(player.match(scheduled, style));
    player.setTournamentIds({500, 501});
    // The rows share id 500, so from here on the kind makes the difference: the scheduled row
    // ignores the heads-up choice, while the sit-and-go with several tables is rejected by it.
    EXPECT_TRUE(player.match(scheduled, style));
    EXPECT_FALSE(player.match(multi, style));
    EXPECT_TRUE(player.match(headsUp, style));
    // The new ids replace the old ones, so 500 is no longer among them.
    player.setTournamentIds({501});
    EXPECT_FALSE(player.match(headsUp, style));

    // Spin&Go: running or registered, whatever is chosen.
    TTFilterSpinAndGoTournaments spin(CStringUtf8(), false, '_', false, false);
    // Mode 3 makes the other filters reject every row, and the money type set below is not
    // registered. Both are chosen to show that this filter consults neither.
    spin.m_privateMode = 3;
    Poker::CTournamentInfo running = tournament();
    running.m_state = 'R';
    running.m_moneyType = 'Q';
    EXPECT_TRUE(spin.match(running, style));
    running.m_state = 'G';
    EXPECT_FALSE(spin.match(running, style));
    // Registration is enough by itself: the state is still 'G', which failed just before.
    running.m_playerRegistered = 1;
    EXPECT_TRUE(spin.match(running, style));
}

}  // namespace

}  // namespace zad_tt_filter_matching_test
