/*
 * Checks how the table and tournament list filters turn keys in the settings store into member
 * values, and what they write back. Tests seed the store, construct a filter, which loads its
 * group at once, and compare its members. Leaving the filter's scope writes the group out again,
 * so inner blocks mark the point where saving happens, and the store is read afterwards. Later
 * tests cover the shared filter instances, the choice of the current table filter by game type,
 * and change notification. Since filters and helpers share one store, seeding must come before
 * construction, and keys left by an earlier filter must be cleared or overwritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/settings.h"
#include "tests/utils/skinned/tt_filter_test_support.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tt_filter_settings_test
{

namespace
{

using namespace Poker::utils;
using filtertest::CStringUtf8;
using Info = Poker::CCurrencyInfo;
using Keys = std::map<std::string, std::string>;

// Adds store helpers to the shared fixture. Each helper opens its own short-lived CSettings, so a
// value passes between them, and to the filters, only through the common store.
class FilterSettingsTest : public filtertest::FilterTest
{
protected:
    // Keys are given relative to "Filters/", so "Tables/MoneyType" becomes
    // "Filters/Tables/MoneyType". Only the named keys are written; others already in the store
    // stay, which is why some tests call clearStore() first.
    static void store(const Keys& keys)
    {
        Poker::cc::CSettings settings;
        for (const auto& [key, value] : keys)
            settings.setString(CStringUtf8(("Filters/" + key).c_str()), CStringUtf8(value.c_str()));
    }
    // The keys of one list's group, as texts.
    static Keys group(const std::string& listName)
    {
        Poker::cc::CSettings settings;
        Keys keys;
        // The closing slash keeps similar names apart: for "Tables" the prefix "Filters/Tables/"
        // matches neither "Filters/TablesGameType" nor "Filters/ChineseTables/PotTypes".
        const std::string prefix = "Filters/" + listName + "/";
        for (const CStringUtf8& key : settings.allKeys())
        {
            const std::string name(key.c_str());
            // compare() clamps the length, so a name shorter than the prefix simply doesn't match.
            // The prefix is cut from the result: "Filters/L/GameTypes" is returned under
            // "GameTypes".
            if (name.compare(0, prefix.size(), prefix) == 0)
                keys[name.substr(prefix.size())] = settings.getString(key, CStringUtf8()).c_str();
        }
        return keys;
    }
    static void clearStore() { Poker::cc::CSettings().remove("Filters"); }
};

TEST_F(FilterSettingsTest, AFreshTablesFilterTakesTheDefaultMoneyType)
{
    {
        // No currency has been added yet, so there is no default to take and the constructor's '_'
        // stays, with the selection off.
        TTFilterTables filter("Tables", false, '_', false, false, false);
        EXPECT_EQ(filter.m_moneyType, '_');
        EXPECT_FALSE(filter.m_useMoneyType);
    }
    // The filter above saved its '_' when its block ended. Left in the store, that would count as
    // a kept money type and stop the default from being applied below.
    clearStore();
    addCurrency(1, 'R', Info::kActive | Info::kRealMoney);
    // 'P' carries kDefault while 'R' was added first and is real money, so the expectations below
    // show that the flag decides, not the order or the kind of currency.
    addCurrency(2, 'P', Info::kActive | Info::kDefault);
    {
        TTFilterTables filter("Tables", false, '_', false, false, false);
        EXPECT_EQ(filter.m_moneyType, 'P');
        EXPECT_TRUE(filter.m_useMoneyType);
        TTFilterTournaments tournaments("Tournaments", false, '_', false, false);
        EXPECT_EQ(tournaments.m_moneyType, 'P');
        // The player's list keeps its own.
        TTFilterPlayerTournaments player("PlayerTournaments", false, '_', false, false);
        EXPECT_EQ(player.m_moneyType, '_');
        EXPECT_FALSE(player.m_useMoneyType);
    }
    // Once a money type is kept, the default no longer applies; a kept selection without a money
    // type is off.
    store({{"Tables/MoneyType", "95"}, {"Tables/UseMoneyType", "true"}});
    // Money types are stored as decimal character codes: 95 is '_', which means none, so the
    // stored "true" for UseMoneyType is overruled.
    TTFilterTables filter("Tables", false, '_', false, false, false);
    EXPECT_EQ(filter.m_moneyType, '_');
    EXPECT_FALSE(filter.m_useMoneyType);
    store({{"PlayerTournaments/MoneyType", "82"}, {"PlayerTournaments/UseMoneyType", "true"}});
    TTFilterPlayerTournaments player("PlayerTournaments", false, '_', false, false);
    // Code 82 is 'R'. The player's list ignores the default currency but does honour a stored
    // selection.
    EXPECT_EQ(player.m_moneyType, 'R');
    EXPECT_TRUE(player.m_useMoneyType);
}

TEST_F(FilterSettingsTest, ListTextsAndLegacyKeysLoad)
{
    // Each row seeds one group and lists the full expected content of six sets, so a key that
    // leaks into the wrong set fails too. Legacy keys hold one number, a character code for game
    // and pot types (79 is 'O', 72 'H', 76 'L'); the newer keys hold pieces separated by
    // semicolons. In the stakes row "1;x;0;;4;2" the pieces x, 0 and the empty one are dropped,
    // and the last piece counts without a closing semicolon.
    const struct
    {
        const char* what;
        Keys keys;  // below "Filters/L/"
        TTFilter::IntSet gameTypes, potTypes, stakeTypes, minBuyInTypes;
        TTFilter::UIntSet maxPlayers, baseTimeouts;
    } cases[] = {
        {"unknown and empty keys are skipped", {{"GameTypes", "gt.holdem;gt.unknown;;"}}, {'H'}, {}, {}, {}, {}, {}},
        {"legacy game type", {{"GameType", "79"}}, {'O'}, {}, {}, {}, {}, {}},
        {"list text wins over legacy", {{"GameTypes", "gt.omaha;"}, {"GameType", "72"}}, {'O'}, {}, {}, {}, {}, {}},
        {"legacy pot type -1", {{"PotType", "-1"}}, {}, {}, {}, {}, {}, {}},
        {"pot types", {{"PotTypes", "pt.pot-limit;"}, {"PotType", "76"}}, {}, {'P'}, {}, {}, {}, {}},
        {"legacy stakes", {{"StakesType", "3"}}, {}, {}, {3}, {}, {}, {}},
        {"stakes, unparsable and 0 pieces", {{"StakeTypes", "1;x;0;;4;2"}}, {}, {}, {1, 2, 4}, {}, {}, {}},
        {"negative table size", {{"MaxPlayersSet", "-1;6;"}}, {}, {}, {}, {}, {6}, {}},
        {"legacy table size", {{"MaxPlayers", "9"}}, {}, {}, {}, {}, {9}, {}},
        {"legacy non-number", {{"MaxPlayers", "nine"}, {"BaseTimeout", "x"}}, {}, {}, {}, {}, {}, {}},
        {"speeds of a table filter", {{"BaseTimeouts", "300;600;"}}, {}, {}, {}, {}, {}, {300, 600}},
        {"legacy speed", {{"BaseTimeout", "3"}}, {}, {}, {}, {}, {}, {3}},
        {"minimum buy-in classes", {{"MinBuyInTypes", "4;1;9;"}}, {}, {}, {}, {1, 4, 9}, {}, {}},
        {"legacy minimum buy-in class", {{"MinBuyInType", "2"}}, {}, {}, {}, {2}, {}, {}},
    };
    for (const auto& c : cases)
    {
        // The previous row's filter saved group "L" at the end of its iteration. Without clearing,
        // its list keys would win over the legacy keys that the next row is about.
        clearStore();
        Keys keys;
        for (const auto& [key, value] : c.keys)
            keys["L/" + key] = value;
        store(keys);
        TTFilterTables filter("L", false, '_', false, false, false);
        EXPECT_EQ(filter.m_gameTypes, c.gameTypes) << c.what;
        EXPECT_EQ(filter.m_potTypes, c.potTypes) << c.what;
        EXPECT_EQ(filter.m_stakeTypes, c.stakeTypes) << c.what;
        EXPECT_EQ(filter.m_minBuyInTypes, c.minBuyInTypes) << c.what;
        EXPECT_EQ(filter.m_maxPlayers, c.maxPlayers) << c.what;
        EXPECT_EQ(filter.m_baseTimeouts, c.baseTimeouts) << c.what;
    }
}

TEST_F(FilterSettingsTest, TournamentKeysLoad)
{
    // The two groups share key names on purpose, to show which keys each filter class heeds. "T"
    // offers three stakes keys with different values, so the result tells which one was read.
    store({{"T/TournamentStatesEx", "71;97;108;"},
           {"T/BaseTimeouts", "300;600;"},
           {"T/ScheduledType", "4"},
           {"T/BuyInTypes", "2;3;"},
           {"T/ShowReg", "true"},
           {"T/SpecialTournType", "2"},
           {"T/SatelliteType", "1"},
           {"T/ScheduledStakesType", "2"},
           {"T/SngStakesType", "3"},
           {"T/StakesType", "4"},
           {"T/SngType", "3"},
           {"S/BaseTimeouts", "300;4294967295;"},
           {"S/TournamentStateEx", "97"},
           {"S/SngStakesType", "3"},
           {"S/SngType", "4"}});
    TTFilterTournaments tournaments("T", false, '_', false, false);
    // 71 is 'G', 97 is 'a' and 108 is 'l'; the 'a' state is dropped on loading.
    EXPECT_EQ(tournaments.m_tournamentStates, (TTFilter::IntSet{'G', 'l'}));
    // "300;600;" is stored for this list as well, but speeds are loaded by the sit-and-go filter
    // below and not by this one.
    EXPECT_TRUE(tournaments.m_baseTimeouts.empty());
    EXPECT_EQ(tournaments.m_scheduledTypes, (TTFilter::IntSet{4}));
    EXPECT_EQ(tournaments.m_buyInTypes, (TTFilter::IntSet{2, 3}));
    EXPECT_TRUE(tournaments.m_showReg);
    EXPECT_EQ(tournaments.m_specialTournType, 2);
    EXPECT_EQ(tournaments.m_satelliteType, 1);
    // The value 2 comes from ScheduledStakesType; the 3 and 4 under the other two stakes keys are
    // not taken.
    EXPECT_EQ(tournaments.m_stakeTypes, (TTFilter::IntSet{2}));

    TTFilterSitAngGoTournaments sng("S", false, '_', false, false);
    // 4294967295 is the largest 32-bit unsigned value and must survive parsing, which a signed
    // 32-bit conversion would not allow.
    EXPECT_EQ(sng.m_baseTimeouts, (TTFilter::UIntSet{300, 4294967295u}));
    // The single-value key holds 97, so the 'a' state is dropped on this path too.
    EXPECT_TRUE(sng.m_tournamentStates.empty());
    EXPECT_EQ(sng.m_stakeTypes, (TTFilter::IntSet{3}));
    EXPECT_EQ(sng.m_sngType, 4);
}

TEST_F(FilterSettingsTest, SaveWritesListTextsAndRemovesLegacyKeys)
{
    store({{"L/GameType", "79"},
           {"L/PotType", "80"},
           {"L/StakesType", "2"},
           {"L/MaxPlayers", "6"},
           {"L/BaseTimeout", "3"},
           {"L/MinBuyInType", "1"},
           {"L/PotTypeAdvancedOption", "-1"}});
    {
        TTFilterTables filter("L", true, 'R', false, false, false);
        // The stored -1 is normalised to 0 while loading, and 0 is what gets saved below.
        EXPECT_EQ(filter.m_potTypeAdvancedOption, 0);
        filter.addGameType('H');
        // Larger than 32 bits can hold, so it guards the width of the field and of its stored
        // text. It is set directly on the member, with no save() call; the end of the block writes
        // it.
        filter.m_baseStake = 5000000000;
        filter.m_groupActivity = 3;
    }
    // Comparing the whole group also proves that the old single-value keys are gone. GameTypes
    // joins both sources: 'O' loaded from legacy 79 and 'H' added above.
    EXPECT_EQ(group("L"), (Keys{{"UseMoneyType", "true"},
                                {"MoneyType", "82"},
                                {"UseAdvancedOptions", "false"},
                                {"HidePlayMoney", "false"},
                                {"GameTypes", "gt.holdem;gt.omaha;"},
                                {"PotTypes", "pt.pot-limit;"},
                                {"StakeTypes", "2;"},
                                {"MaxPlayersSet", "6;"},
                                {"BaseTimeouts", "3;"},
                                {"HideFull", "false"},
                                {"HideEmpty", "false"},
                                {"HidePrivate", "false"},
                                {"BaseStake", "5000000000"},
                                {"PotTypeAdvancedOption", "0"},
                                {"GroupActivity", "3"},
                                {"MinBuyInTypes", "1;"}}));

    // Empty sets leave no list keys and no legacy keys.
    store({{"G/ScheduledType", "4"}, {"G/TournamentStateEx", "71"}, {"G/BuyInType", "1"},
           {"G/SngStakesType", "2"}});
    {
        TTFilterSitAngGoTournaments filter("G", false, '_', false, false);
        filter.clearSets();
        filter.m_sngType = 2;
    }
    // MoneyType is written as 95 ('_') even with the selection off, while an empty set gets no key
    // at all.
    EXPECT_EQ(group("G"), (Keys{{"UseMoneyType", "false"},
                                {"MoneyType", "95"},
                                {"UseAdvancedOptions", "false"},
                                {"HidePlayMoney", "false"},
                                {"ShowReg", "false"},
                                {"SpecialTournType", "0"},
                                {"SatelliteType", "0"},
                                {"SngType", "2"}}));

    // A reloaded filter reads what was saved.
    TTFilterTables again("L", false, '_', false, false, false);
    // The constructor was given false and '_' this time, so 'R' below can only come from the
    // store: saved values win over constructor arguments.
    EXPECT_EQ(again.m_gameTypes, (TTFilter::IntSet{'H', 'O'}));
    EXPECT_EQ(again.m_baseStake, 5000000000);
    EXPECT_EQ(again.m_moneyType, 'R');
}

TEST_F(FilterSettingsTest, AFilterWithoutAListNameKeepsNothing)
{
    // With an empty list name, group() would build the prefix "Filters//", and these keys sit
    // right there. They are bait: a filter that joined its name the same way would load them.
    store({{"/GameTypes", "gt.omaha;"}, {"/UseMoneyType", "true"}, {"/MoneyType", "82"}});
    {
        TTFilterTables filter(CStringUtf8(), false, '_', false, false, false);
        EXPECT_TRUE(filter.m_gameTypes.empty());
        EXPECT_FALSE(filter.m_useMoneyType);
        filter.addStakeType(2);
        filter.save();
        TTFilterPlayerTournaments player(CStringUtf8(), false, '_', false, false);
        player.load();
        EXPECT_TRUE(player.m_gameTypes.empty());
    }
    // Counts the entire store, after an explicit save() and the end of both filters. Only the
    // three seeded keys remain, so nothing was added or removed.
    EXPECT_EQ(Poker::cc::CSettings().allKeys().size(), 3u);
}

TEST_F(FilterSettingsTest, Instances)
{
    // Stale pot choices of the Chinese open-face list are dropped at creation and the cleaned
    // choice is kept.
    store({{"ChineseOFTables/PotTypes", "pt.pot-limit;"},
           {"ChineseOFTables/PotTypeAdvancedOption", "80"},
           {"ChineseOFTables/UseAdvancedOptions", "true"},
           {"ChineseTables/PotTypes", "pt.pot-limit;"},
           {"SitAndGoTournaments/SngType", "2"},
           {"PlayerTournaments/SngType", "3"},
           {"PlayerTournaments/MoneyType", "80"},
           {"PlayerTournaments/UseMoneyType", "true"}});
    // Seeding and this currency must precede the first instance call, because an instance reads
    // the store when it is created. "Tables" has no stored money type here and so ends up with
    // 'R'.
    addCurrency(1, 'R', Info::kActive | Info::kDefault);
    TTFilterTables& chineseOF = TTFilterTables::chineseOFInstance();
    EXPECT_TRUE(chineseOF.m_potTypes.empty());
    EXPECT_EQ(chineseOF.m_potTypeAdvancedOption, 0);
    EXPECT_FALSE(chineseOF.m_useAdvancedOptions);
    // Read while the instance is still alive, so the cleaned choice was written during creation
    // and not left for a later save.
    EXPECT_EQ(group("ChineseOFTables").count("PotTypes"), 0u);
    EXPECT_EQ(group("ChineseOFTables").at("UseAdvancedOptions"), "false");
    EXPECT_EQ(&TTFilterTables::chineseOFInstance(), &chineseOF);
    // The same stored pot choice survives in this list; the clean-up applies to the open-face one
    // only.
    EXPECT_EQ(TTFilterTables::chineseInstance().m_potTypes, (TTFilter::IntSet{'P'}));

    EXPECT_EQ(TTFilterTables::instance().m_listName, CStringUtf8("Tables"));
    EXPECT_EQ(TTFilterTables::instance().m_moneyType, 'R');
    EXPECT_EQ(TTFilterTournaments::instance().m_listName, CStringUtf8("Tournaments"));
    EXPECT_EQ(TTFilterSitAngGoTournaments::instance().m_listName, CStringUtf8("SitAndGoTournaments"));
    EXPECT_EQ(TTFilterSitAngGoTournaments::instance().m_sngType, 2);
    EXPECT_EQ(TTFilterSitAngGoTournaments::luckyHandInstance().m_listName, CStringUtf8("LuckyHandTournaments"));
    EXPECT_EQ(TTFilterSpinAndGoTournaments::instance().m_listName, CStringUtf8("SpinAndGoTournaments"));
    TTFilterPlayerTournaments& player = TTFilterPlayerTournaments::instance();
    EXPECT_EQ(player.m_listName, CStringUtf8("PlayerTournaments"));
    EXPECT_EQ(player.m_sngType, 3);
    EXPECT_EQ(player.m_moneyType, 'P');
    EXPECT_TRUE(player.m_tournamentIds.empty());

    // The order of the array is part of the contract checked here, and its entries are the shared
    // instances themselves, not copies.
    const std::array<TTFilterTables*, 3> tables = tableFilters();
    EXPECT_EQ(tables[0], &TTFilterTables::instance());
    EXPECT_EQ(tables[1], &TTFilterTables::chineseInstance());
    EXPECT_EQ(tables[2], &chineseOF);

    // Display order differs from numeric order: stake classes run downwards after 0, and scheduled
    // type 4 comes before 2.
    EXPECT_EQ(stakeClassesDisplayOrder(), (std::vector<std::int32_t>{0, 4, 3, 2, 1}));
    EXPECT_EQ(scheduledTypesDisplayOrder(), (std::vector<std::int32_t>{0, 1, 4, 2, 6, 8, 9}));
    EXPECT_EQ(sngTypesDisplayOrder(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(FilterSettingsTest, TheCurrentTableFilterFollowsTheRememberedGameType)
{
    const struct
    {
        std::int32_t gameType;
        // A function instead of a pointer, so that building the table creates no instance; each
        // one is asked for only when its row runs.
        TTFilterTables* (*expected)();
    } cases[] = {
        {0, [] { return &TTFilterTables::instance(); }},
        {'H', [] { return &TTFilterTables::instance(); }},
        {'O', [] { return &TTFilterTables::instance(); }},
        {'N', [] { return &TTFilterTables::chineseInstance(); }},
        {'F', [] { return &TTFilterTables::chineseOFInstance(); }},
        {'I', [] { return &TTFilterTables::chineseOFInstance(); }},
        {'L', [] { return &TTFilterTables::chineseOFInstance(); }},
        {'M', [] { return &TTFilterTables::chineseOFInstance(); }},
        {'U', [] { return &TTFilterTables::chineseOFInstance(); }},
    };
    for (const auto& c : cases)
    {
        // tablesGameType() returns a reference to the remembered value, so assigning to it
        // switches the current filter without touching the store from here.
        tablesGameType() = c.gameType;
        EXPECT_EQ(&currentTableFilter(), c.expected()) << c.gameType;
    }
    // The loop left 'U' remembered. After the reset the next call takes the game type from the
    // store, where 78 is 'N'. That key lies directly under "Filters/", outside any list's group.
    resetTablesGameTypeForTests();
    store({{"TablesGameType", "78"}});
    EXPECT_EQ(&currentTableFilter(), &TTFilterTables::chineseInstance());
}

TEST_F(FilterSettingsTest, TheMoneyTypeSelectionRebuildsAndNotifies)
{
    configureCashTables("40");
    TTFilterTables filter(CStringUtf8(), false, '_', false, false, false);
    // Done before the listener is attached, so it cannot affect the count below.
    filter.addMinBuyInType(1);
    int told = 0;
    filter.addChangeListener([&] { ++told; });
    Poker::cc::IMoneyTypeFilter& selection = filter;
    selection.setMoneyTypeSelection(true, 'R');
    EXPECT_TRUE(selection.isMoneyTypeSelected());
    EXPECT_EQ(selection.moneyType(), 'R');
    EXPECT_EQ(filter.m_minBuyInRanges.size(), 3u);
    // Changing the selection rebuilds the buy-in ranges at once but tells no listener. The caller
    // announces it with notifyChanged(), and two calls give two notifications, with no merging.
    EXPECT_EQ(told, 0);
    selection.notifyChanged();
    selection.notifyChanged();
    EXPECT_EQ(told, 2);
}

}  // namespace

}  // namespace zad_tt_filter_settings_test
