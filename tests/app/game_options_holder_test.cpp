/*
 * Pins the behaviour of the game options holder: its defaults, that setters store values
 * unchanged, that copies are independent, and that each accessor listed can be overridden. The
 * boolean options and the per-player flags are reached through tables of small functions, so one
 * loop can apply the same check to many options. setEveryOption() and expectEveryOption() form a
 * pair that must be changed together, as the second knows the exact values the first stores. Two
 * defaults come from the process-wide configuration, so tests that depend on it set the property
 * before they build a holder. A recording subclass shows which overrides a call through the base
 * class reaches.
 */
#include "app/game_options_holder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "config/poker_configuration.h"

namespace Poker::gui
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_options_holder_test
{
namespace
{

using common::CPokerConfiguration;
using PlayerId = CGameOptionsHolder::PlayerId;
using Color = CGameOptionsHolder::Color;
using Ids = std::vector<PlayerId>;

// The two ends of the amount type are stored and read back, which would expose clamping or a
// narrower field.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
// The highest possible id, used beside 0 so that both ends of the id range are covered.
constexpr PlayerId kLastId = std::numeric_limits<PlayerId>::max();

// The holder reads the program configuration when it is built: every test starts and ends with
// the property as the process had it.
class GameOptionsHolderTest : public ::testing::Test
{
protected:
    // The configuration is one object shared by the process, so a value left behind would change
    // the defaults that later tests see.
    void SetUp() override { m_saved = config().useTableFundsToBbConversionDefaultEnabled(); }
    void TearDown() override { config().setUseTableFundsToBbConversionDefaultEnabled(m_saved); }

    static CPokerConfiguration& config() { return *CPokerConfiguration::instance(); }

private:
    bool m_saved = false;
};

// Ties an option's name to its getter and setter, so that loops can work on any of them without
// knowing which one they hold.
struct BoolOption
{
    // Made from the macro argument by #Name, so it is a string literal that outlives the record,
    // and it equals the accessor's name without "get" or "set".
    const char* name;
    // Calls through a reference to the base class, so it also works on a holder of a derived type.
    std::function<bool(const CGameOptionsHolder&)> get;
    std::function<void(CGameOptionsHolder&, bool)> set;
};

// Every boolean option with a getter and a setter, in the order they are declared.
std::vector<BoolOption> boolOptions()
{
    // clang-format off
#define ZAD_BOOL_OPTION(Name)                                                  \
    BoolOption{#Name, [](const CGameOptionsHolder& h) { return h.get##Name(); }, \
               [](CGameOptionsHolder& h, bool v) { h.set##Name(v); }}
    // clang-format on
    return {
        ZAD_BOOL_OPTION(Animation),
        ZAD_BOOL_OPTION(Sound),
        ZAD_BOOL_OPTION(DisplayBetAmounts),
        ZAD_BOOL_OPTION(AutoOpenTable),
        ZAD_BOOL_OPTION(BetOnEnterPressed),
        ZAD_BOOL_OPTION(DisableStatistics),
        ZAD_BOOL_OPTION(DontOpenTournLobbyOnStart),
        ZAD_BOOL_OPTION(MuckLosingHand),
        ZAD_BOOL_OPTION(AutoPostBlinds),
        ZAD_BOOL_OPTION(AutoPostAnte),
        ZAD_BOOL_OPTION(RunItTwice),
        ZAD_BOOL_OPTION(BankUp),
        ZAD_BOOL_OPTION(HideOtherPlayersBankUp),
        ZAD_BOOL_OPTION(ActivateWheelEventForRatesSlider),
        ZAD_BOOL_OPTION(RatesSliderWheelStepEqualBB),
        ZAD_BOOL_OPTION(ShowRatesSliderButtons),
        ZAD_BOOL_OPTION(DisablePopUpChatMessages),
        ZAD_BOOL_OPTION(DisableDealerChatMessages),
        ZAD_BOOL_OPTION(ConvertTableFundsToBB),
        ZAD_BOOL_OPTION(ConvertTournamentTableFundsToBB),
        ZAD_BOOL_OPTION(UseFoldAsFastFold),
        ZAD_BOOL_OPTION(DontConfirmFold),
        ZAD_BOOL_OPTION(AutoStraddle),
        ZAD_BOOL_OPTION(NoStraddle),
        ZAD_BOOL_OPTION(LockTableOrientation),
        ZAD_BOOL_OPTION(DisplayFlagOnAvatar),
        ZAD_BOOL_OPTION(AutoDiscard),
        ZAD_BOOL_OPTION(QuickSeatingEnabled),
        ZAD_BOOL_OPTION(AutoRebuyEnabled),
    };
#undef ZAD_BOOL_OPTION
}

// Compares a record with literal defaults rather than with another default-built record, so a
// changed default is noticed.
void expectDefaultBetPresets(const CBetPresets& presets)
{
    // Keys lie in pairs, the pre-flop kind followed by the post-flop kind of the same button.
    // Entries 2 and 3, "cbt.bb" and "cbt.12", thus belong to button 1, the one button here whose
    // two defaults differ.
    const char* const keys[] = {"cbt.min",  "cbt.min",  "cbt.bb",    "cbt.12",
                                "cbt.bank", "cbt.bank", "cbt.allin", "cbt.allin"};
    // The bound is the record's own size, so this table needs an entry for each key the record
    // has: eight for four buttons.
    for (std::size_t i = 0; i < presets.m_keys.size(); ++i)
        EXPECT_EQ(presets.m_keys[i], keys[i]) << "key " << i;
    for (std::size_t b = 0; b < CBetPresets::kButtonCount; ++b)
    {
        EXPECT_EQ(presets.m_percents[b], 60u) << "button " << b;
        // Exact comparison of doubles is sound here, because 2.5 has an exact binary form.
        EXPECT_EQ(presets.m_bigBlinds[b], 2.5) << "button " << b;
    }
}

// Covers all three kinds of field in the record: switches, key texts and frame colours.
void expectDefaultHotKeys(const CTableHotKeys& keys)
{
    EXPECT_FALSE(keys.m_useHotKeys);
    EXPECT_FALSE(keys.m_useAutoBet);
    EXPECT_FALSE(keys.m_useColoredFrames);
    EXPECT_FALSE(keys.m_useMoveCursorOnActiveTable);
    EXPECT_FALSE(keys.m_activateTableOnMouseMove);
    // Holds pointers into the caller's record instead of copies; they are used only within this
    // function, while that record is alive. The text beside each pointer is its expected default.
    const std::pair<const zad::base::CStringUtf8*, const char*> texts[] = {
        {&keys.m_check, "C"},
        {&keys.m_fold, "F"},
        {&keys.m_bet, "R"},
        {&keys.m_call, "K"},
        {&keys.m_allIn, "A"},
        {&keys.m_incrementBetAmount, "Up"},
        {&keys.m_decrementBetAmount, "Down"},
        {&keys.m_tableTile, "T"},
        {&keys.m_tableCascade, "Q"},
        {&keys.m_extraEntry, "S"},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ(*text, expected);
    // All three frame colours share one default, so this check cannot tell them apart; the
    // equality test for hot keys does so by changing one at a time.
    EXPECT_EQ(keys.m_activeFrameColor, 0xffd3d3d3u);
    EXPECT_EQ(keys.m_nextFrameColor, 0xffd3d3d3u);
    EXPECT_EQ(keys.m_insistentFrameColor, 0xffd3d3d3u);
}

// Runs with the property off and on. Two entries of the expected table follow it, while every
// other default must be the same in both rounds.
TEST_F(GameOptionsHolderTest, FreshHolderHasEveryDefaultWithTheFundsInBigBlindsPropertyOffAndOn)
{
    for (const bool fundsInBb : {false, true})
    {
        SCOPED_TRACE(fundsInBb ? "funds in big blinds on" : "funds in big blinds off");
        // Must come before the holder is built, since the constructor is where the property is
        // read.
        config().setUseTableFundsToBbConversionDefaultEnabled(fundsInBb);
        // Being const, it also makes the compiler check that every getter used below can be called
        // on a const holder.
        const CGameOptionsHolder holder;

        // The rows must keep the order of boolOptions(), because the two lists are walked by one
        // index. A new option needs a row in both.
        const std::vector<std::pair<const char*, bool>> expected = {
            {"Animation", true},
            {"Sound", true},
            {"DisplayBetAmounts", true},
            {"AutoOpenTable", false},
            {"BetOnEnterPressed", true},
            {"DisableStatistics", false},
            {"DontOpenTournLobbyOnStart", false},
            {"MuckLosingHand", false},
            {"AutoPostBlinds", false},
            {"AutoPostAnte", false},
            {"RunItTwice", false},
            {"BankUp", false},
            {"HideOtherPlayersBankUp", false},
            {"ActivateWheelEventForRatesSlider", true},
            {"RatesSliderWheelStepEqualBB", true},
            {"ShowRatesSliderButtons", true},
            {"DisablePopUpChatMessages", false},
            {"DisableDealerChatMessages", false},
            {"ConvertTableFundsToBB", fundsInBb},
            {"ConvertTournamentTableFundsToBB", fundsInBb},
            {"UseFoldAsFastFold", true},
            {"DontConfirmFold", false},
            {"AutoStraddle", false},
            {"NoStraddle", false},
            {"LockTableOrientation", true},
            {"DisplayFlagOnAvatar", true},
            {"AutoDiscard", false},
            {"QuickSeatingEnabled", false},
            {"AutoRebuyEnabled", false},
        };
        const std::vector<BoolOption> options = boolOptions();
        // Stops the test on a mismatch, as the loop below indexes expected with the size of
        // options.
        ASSERT_EQ(options.size(), expected.size());
        for (std::size_t i = 0; i < options.size(); ++i)
        {
            // Checks the name before the value: if the lists have shifted against each other, the
            // test stops here instead of blaming the wrong option.
            ASSERT_STREQ(options[i].name, expected[i].first);
            EXPECT_EQ(options[i].get(holder), expected[i].second) << expected[i].first;
        }

        EXPECT_EQ(holder.getPlayerChatColor(), 0u);
        EXPECT_EQ(holder.getQuickSeatingAmountInBb(), 0);
        EXPECT_EQ(holder.getAutoRebuyMinLimitInBb(), 0);
        EXPECT_EQ(holder.getAutoRebuyAmountInBb(), 0);
        // The two card display settings start from different values, 1 here and 0 for the sort
        // order, so they must not share one default.
        EXPECT_EQ(holder.chineseLeavedCardsDisplayOption(), 1);
        EXPECT_EQ(holder.chinesePocketCardsSortOrder(), 0);
        expectDefaultBetPresets(holder.getBetPresets());
        expectDefaultHotKeys(holder.tableHotKeys());
        EXPECT_TRUE(holder.avatarHiddenPlayers().empty());
        EXPECT_TRUE(holder.popupChatHiddenPlayers().empty());
        EXPECT_TRUE(holder.chatBlockedPlayers().empty());
        // A marker value. For a player without an entry the getter must return false and leave the
        // caller's variable alone, so the marker has to survive the call.
        Color color = 0x12345678u;
        EXPECT_FALSE(holder.getPlayerAvatarBacklight(0, color));
        EXPECT_EQ(color, 0x12345678u);
    }
}

// Builds two holders around a change of the property. If the getters asked the configuration each
// time, the first holder would answer false as well and the test would fail.
TEST_F(GameOptionsHolderTest, FundsInBigBlindsDefaultIsTakenAtConstructionOnly)
{
    config().setUseTableFundsToBbConversionDefaultEnabled(true);
    const CGameOptionsHolder before;
    config().setUseTableFundsToBbConversionDefaultEnabled(false);
    const CGameOptionsHolder after;

    EXPECT_TRUE(before.getConvertTableFundsToBB());
    EXPECT_TRUE(before.getConvertTournamentTableFundsToBB());
    EXPECT_FALSE(after.getConvertTableFundsToBB());
    EXPECT_FALSE(after.getConvertTournamentTableFundsToBB());
}

// Flips one option at a time and compares all the others with an untouched holder, which catches a
// setter that writes to its neighbour's field.
TEST_F(GameOptionsHolderTest, EachBooleanSetterChangesItsOwnOptionAlone)
{
    const std::vector<BoolOption> options = boolOptions();
    for (const BoolOption& target : options)
    {
        SCOPED_TRACE(target.name);
        // A new holder for each target, so that an earlier flip cannot hide or cause a difference.
        CGameOptionsHolder holder;
        const CGameOptionsHolder untouched;
        // Taken from the current value, not fixed to true, because some defaults are already on:
        // Sound goes from true to false, RunItTwice from false to true. Either way the set is a
        // real change.
        const bool flipped = !target.get(holder);
        target.set(holder, flipped);
        EXPECT_EQ(target.get(holder), flipped);
        for (const BoolOption& other : options)
        {
            // Setting true on one of the straddle pair clears the other; that has its own test.
            const bool straddlePair = std::string(target.name).find("Straddle") != std::string::npos &&
                                      std::string(other.name).find("Straddle") != std::string::npos;
            // Comparing addresses identifies the option, since both loops refer to elements of the
            // same vector. The target is left out because it is meant to differ.
            if (&other != &target && !straddlePair)
            {
                EXPECT_EQ(other.get(holder), other.get(untouched)) << other.name;
            }
        }
        // Goes back to the first value, so each setter is seen working in both directions and
        // cannot be one that merely toggles on or ignores false.
        target.set(holder, !flipped);
        EXPECT_EQ(target.get(holder), !flipped);
    }
}

// Covers the rule that links the two options: setting one to true clears the other, while setting
// one to false touches nothing but itself.
TEST_F(GameOptionsHolderTest, StraddleChoicesAreNeverBothOn)
{
    // Names the four possible calls, so that a case can be written as a sequence of them.
    enum Call
    {
        AutoOn,
        AutoOff,
        NoOn,
        NoOff
    };
    struct Case
    {
        // Applied from left to right on a new holder; the two flags below are the state expected
        // after the last call.
        std::vector<Call> calls;
        bool autoStraddle;
        bool noStraddle;
    };
    // For {NoOn, AutoOn, AutoOff} the states are: no-straddle on; auto on with no-straddle
    // cleared; both off. Repeated calls and calls that set an already clear flag to false are
    // included and must change nothing.
    const Case cases[] = {
        {{AutoOn}, true, false},
        {{NoOn}, false, true},
        {{NoOn, AutoOn}, true, false},
        {{AutoOn, NoOn}, false, true},
        {{NoOn, AutoOff}, false, true},  // false leaves the other as it was
        {{AutoOn, NoOff}, true, false},
        {{AutoOn, AutoOff}, false, false},
        {{NoOn, NoOff}, false, false},
        {{NoOn, AutoOn, AutoOff}, false, false},  // the cleared flag does not come back
        {{AutoOn, NoOn, NoOff, AutoOn}, true, false},
        {{AutoOn, AutoOn}, true, false},
        {{NoOff, AutoOff}, false, false},
    };
    for (const Case& c : cases)
    {
        CGameOptionsHolder holder;
        // Grows with each call, so a failure message shows the sequence up to the failing step,
        // for example " no+ auto+".
        std::string trace;
        for (const Call call : c.calls)
        {
            switch (call)
            {
                case AutoOn:
                    holder.setAutoStraddle(true);
                    trace += " auto+";
                    break;
                case AutoOff:
                    holder.setAutoStraddle(false);
                    trace += " auto-";
                    break;
                case NoOn:
                    holder.setNoStraddle(true);
                    trace += " no+";
                    break;
                case NoOff:
                    holder.setNoStraddle(false);
                    trace += " no-";
                    break;
            }
            // Checked after each call, not just at the end, because a later call could clear a
            // state in which both were on.
            EXPECT_FALSE(holder.getAutoStraddle() && holder.getNoStraddle()) << trace;
        }
        EXPECT_EQ(holder.getAutoStraddle(), c.autoStraddle) << trace;
        EXPECT_EQ(holder.getNoStraddle(), c.noStraddle) << trace;
    }
}

// Gives the three per-player flags one shape, setter, test and list, so the same checks run on
// each without being written three times.
struct PlayerFlagMap
{
    const char* name;
    std::function<void(CGameOptionsHolder&, PlayerId, bool)> set;
    std::function<bool(const CGameOptionsHolder&, PlayerId)> is;
    // Returns the ids by value, so a result is not affected by later changes to the holder.
    std::function<Ids(const CGameOptionsHolder&)> list;
};

// One row per flag. The loops below also compare rows by address, which works because they go
// through this one array by reference.
const PlayerFlagMap kPlayerFlagMaps[] = {
    {"avatar hidden", [](CGameOptionsHolder& h, PlayerId id, bool v) { h.setPlayerAvatarHidden(id, v); },
     [](const CGameOptionsHolder& h, PlayerId id) { return h.isPlayerAvatarHidden(id); },
     [](const CGameOptionsHolder& h) { return h.avatarHiddenPlayers(); }},
    {"pop-up chat hidden",
     [](CGameOptionsHolder& h, PlayerId id, bool v) { h.setPlayerPopupChatHidden(id, v); },
     [](const CGameOptionsHolder& h, PlayerId id) { return h.isPlayerPopupChatHidden(id); },
     [](const CGameOptionsHolder& h) { return h.popupChatHiddenPlayers(); }},
    {"chat blocked", [](CGameOptionsHolder& h, PlayerId id, bool v) { h.setPlayerChatBlocked(id, v); },
     [](const CGameOptionsHolder& h, PlayerId id) { return h.isPlayerChatBlocked(id); },
     [](const CGameOptionsHolder& h) { return h.chatBlockedPlayers(); }},
};

// An id can be stored as true, stored as false or not stored at all; the last two must look the
// same to a caller.
TEST_F(GameOptionsHolderTest, PlayerFlagsAnswerTrueOnlyForIdsStoredTrue)
{
    for (const PlayerFlagMap& map : kPlayerFlagMaps)
    {
        SCOPED_TRACE(map.name);
        CGameOptionsHolder holder;
        map.set(holder, 42, true);
        map.set(holder, 7, false);

        EXPECT_TRUE(map.is(holder, 42));
        EXPECT_FALSE(map.is(holder, 7));     // stored false
        EXPECT_FALSE(map.is(holder, 1000));  // never stored
        // Id 7 was stored as false, so a list of all stored ids would give {7, 42} and fail here.
        EXPECT_EQ(map.list(holder), Ids({42}));

        // The other two maps are separate.
        for (const PlayerFlagMap& other : kPlayerFlagMaps)
        {
            // Looks for id 42 in the other two maps of the same holder, which would find it if two
            // flags shared their storage.
            if (&other != &map)
            {
                EXPECT_FALSE(other.is(holder, 42)) << other.name;
                EXPECT_TRUE(other.list(holder).empty()) << other.name;
            }
        }
    }
}

// The order of the result must come from the ids and not from the order of the calls, so the calls
// are deliberately mixed.
TEST_F(GameOptionsHolderTest, PlayerListsAreAscendingAndHoldOnlyIdsStoredTrue)
{
    for (const PlayerFlagMap& map : kPlayerFlagMaps)
    {
        SCOPED_TRACE(map.name);
        CGameOptionsHolder holder;
        // Out of order, with the id range's two ends, an id set back to false and an id marked twice.
        const std::pair<PlayerId, bool> calls[] = {
            {kLastId, true}, {500, true}, {0, true}, {2147483648u, true}, {17, true},
            {300, false},    {17, false}, {9, true}, {500, true},
        };
        // Id 17 goes in and is switched off again, 300 arrives as false, and 500 is set twice but
        // may appear once. That leaves 0, 9, 500, 2147483648 and the last id.
        for (const auto& [id, flag] : calls) map.set(holder, id, flag);

        // 2147483648 is one more than a signed 32-bit integer can hold. If ids were narrowed to
        // that type on the way, it would turn negative and sort before 0.
        EXPECT_EQ(map.list(holder), Ids({0, 9, 500, 2147483648u, kLastId}));
        EXPECT_FALSE(map.is(holder, 17));
        EXPECT_FALSE(map.is(holder, 300));
        EXPECT_TRUE(map.is(holder, kLastId));
        EXPECT_TRUE(map.is(holder, 0));

        // An id that was switched off can come back, and it takes its sorted place between 9 and
        // 500 rather than the end.
        map.set(holder, 17, true);
        EXPECT_EQ(map.list(holder), Ids({0, 9, 17, 500, 2147483648u, kLastId}));
    }
}

// Unlike the flags, a backlight entry carries a value and can be removed, so presence and colour
// have to be told apart: the return value gives the first, the output parameter the second.
TEST_F(GameOptionsHolderTest, AvatarBacklightIsKeptPerPlayerAndRemovable)
{
    CGameOptionsHolder holder;
    holder.setPlayerAvatarBacklight(5, 0xff00ff00u);
    holder.setPlayerAvatarBacklight(kLastId, 0u);  // a stored 0 is still an entry
    // A second colour for the same player replaces the first, so the read below must give this
    // one.
    holder.setPlayerAvatarBacklight(5, 0x80112233u);

    Color color = 1;
    EXPECT_TRUE(holder.getPlayerAvatarBacklight(5, color));
    EXPECT_EQ(color, 0x80112233u);
    // The entry holds 0 and must still count as present; a holder that took 0 to mean no colour
    // would return false here.
    EXPECT_TRUE(holder.getPlayerAvatarBacklight(kLastId, color));
    EXPECT_EQ(color, 0u);

    // A new marker, so that a lookup that fails but still writes to the output is noticed, both
    // for the absent id 6 and for id 5 after its removal.
    color = 0xdeadbeefu;
    EXPECT_FALSE(holder.getPlayerAvatarBacklight(6, color));
    EXPECT_EQ(color, 0xdeadbeefu);

    holder.removePlayerAvatarBacklight(5);
    EXPECT_FALSE(holder.getPlayerAvatarBacklight(5, color));
    EXPECT_EQ(color, 0xdeadbeefu);
    holder.removePlayerAvatarBacklight(6);  // absent: nothing else goes
    EXPECT_TRUE(holder.getPlayerAvatarBacklight(kLastId, color));
    EXPECT_EQ(color, 0u);

    // Removal must not block the id: a colour set afterwards is stored like a first one.
    holder.setPlayerAvatarBacklight(5, 0xff0000ffu);
    EXPECT_TRUE(holder.getPlayerAvatarBacklight(5, color));
    EXPECT_EQ(color, 0xff0000ffu);
}

// A record with every field away from its default, kinds and key texts the holder does not know.
CBetPresets oddBetPresets()
{
    CBetPresets presets;
    // All eight texts differ from each other and from the default at their place, so swapped or
    // lost entries show up. An empty text and bytes outside ASCII are included because the holder
    // has to keep them as they are.
    presets.m_keys = {"cbt.percent", "cbt.none", "cbt.13",           "cbt.unknown", "",
                      "cbt.34",      "cbt.23",   "\xc3\xa9t\xc3\xa9"};
    // Values of 0 and above 100, up to the type's maximum, show that a percentage is stored
    // without being limited.
    presets.m_percents = {0, 1, 250, std::numeric_limits<std::uint32_t>::max()};
    // Negative and huge amounts are allowed, but NaN would not work here: it is unequal to itself,
    // so the comparison of the read-back record would fail.
    presets.m_bigBlinds = {0.0, -1.5, 1e300, 3.25};
    return presets;
}

// Builds the same record on each call, so setEveryOption() can store one and expectEveryOption()
// can compare with a newly made one.
CTableHotKeys oddHotKeys()
{
    CTableHotKeys keys;
    keys.m_useHotKeys = true;
    keys.m_useAutoBet = true;
    keys.m_useColoredFrames = true;
    keys.m_useMoveCursorOnActiveTable = true;
    keys.m_activateTableOnMouseMove = true;
    // The ten texts are all different, one is empty and one does not name keys at all. The holder
    // must return them unchanged, so parsing or normalising them would be noticed.
    keys.m_check = "Ctrl+C";
    keys.m_fold = "";
    keys.m_bet = "Shift+F12";
    keys.m_call = "Meta+\xc3\x84";
    keys.m_allIn = "not a key sequence";
    keys.m_incrementBetAmount = "PgUp";
    keys.m_decrementBetAmount = "PgDown";
    keys.m_tableTile = "Alt+T, Alt+Y";
    keys.m_tableCascade = "F5";
    keys.m_extraEntry = "Ins";
    // Three different colours, with 0 among them, so that an exchange between the fields or a
    // special treatment of 0 is visible.
    keys.m_activeFrameColor = 0u;
    keys.m_nextFrameColor = 0x00ff0000u;
    keys.m_insistentFrameColor = 0xffffffffu;
    return keys;
}

// Sets every option away from its default (extreme amounts and ids included) and checks it back.
void setEveryOption(CGameOptionsHolder& holder)
{
    // Flipping works from the current values, so it leaves every boolean away from its default
    // only on a holder that still has its defaults. Both callers pass a newly built one.
    for (const BoolOption& option : boolOptions()) option.set(holder, !option.get(holder));
    // The straddle pair cannot both be on: leave no-straddle on.
    holder.setNoStraddle(true);
    // Passes a temporary, so the holder must keep its own copy for the later comparison to work.
    holder.setBetPresets(oddBetPresets());
    holder.setTableHotKeys(oddHotKeys());
    holder.setPlayerChatColor(0xff123456u);
    holder.setQuickSeatingAmountInBb(kInt64Max);
    holder.setAutoRebuyMinLimitInBb(kInt64Min);
    // A negative amount next to the two extremes: the base class stores amounts without judging
    // them.
    holder.setAutoRebuyAmountInBb(-1);
    holder.setChineseLeavedCardsDisplayOption(-7);
    holder.setChinesePocketCardsSortOrder(std::numeric_limits<int>::max());
    holder.setPlayerAvatarHidden(3, true);
    // Stored as false on purpose; the check expects the list to be just {3}, so this id must not
    // appear there.
    holder.setPlayerAvatarHidden(4, false);
    holder.setPlayerPopupChatHidden(kLastId, true);
    holder.setPlayerChatBlocked(0, true);
    holder.setPlayerChatBlocked(11, true);
    holder.setPlayerAvatarBacklight(8, 0x7f00ff00u);
}

// fundsInBb is the property's value at the time the holder was built. It is a parameter because
// the holder itself no longer tells which default it started from.
void expectEveryOption(const CGameOptionsHolder& holder, bool fundsInBb)
{
    // Serves as the reference for the booleans: after setEveryOption() each must differ from it,
    // except the ones handled by name below.
    const CGameOptionsHolder defaults;
    for (const BoolOption& option : boolOptions())
    {
        const std::string name = option.name;
        if (name == "AutoStraddle")
        {
            // The exception to the rule that everything differs: turning on no-straddle cleared
            // this one, so it is back at its default.
            EXPECT_FALSE(option.get(holder));
        }
        else if (name == "NoStraddle")
        {
            EXPECT_TRUE(option.get(holder));
        }
        else if (name == "ConvertTableFundsToBB" || name == "ConvertTournamentTableFundsToBB")
        {
            // Compared with the opposite of the given value and not with defaults, because
            // defaults reads the property now, which need not be what it was when the holder was
            // built.
            EXPECT_EQ(option.get(holder), !fundsInBb) << name;
        }
        else
        {
            EXPECT_NE(option.get(holder), option.get(defaults)) << name;
        }
    }
    // Relies on operator== looking at each field, which the two EqualityComparesEveryField tests
    // establish on their own.
    EXPECT_TRUE(holder.getBetPresets() == oddBetPresets());
    EXPECT_TRUE(holder.tableHotKeys() == oddHotKeys());
    EXPECT_EQ(holder.getPlayerChatColor(), 0xff123456u);
    EXPECT_EQ(holder.getQuickSeatingAmountInBb(), kInt64Max);
    EXPECT_EQ(holder.getAutoRebuyMinLimitInBb(), kInt64Min);
    EXPECT_EQ(holder.getAutoRebuyAmountInBb(), -1);
    EXPECT_EQ(holder.chineseLeavedCardsDisplayOption(), -7);
    EXPECT_EQ(holder.chinesePocketCardsSortOrder(), std::numeric_limits<int>::max());
    // Exact lists, so extra ids fail as much as missing ones. This is how an id left over from
    // before an assignment would be found.
    EXPECT_EQ(holder.avatarHiddenPlayers(), Ids({3}));
    EXPECT_EQ(holder.popupChatHiddenPlayers(), Ids({kLastId}));
    EXPECT_EQ(holder.chatBlockedPlayers(), Ids({0, 11}));
    Color color = 0;
    EXPECT_TRUE(holder.getPlayerAvatarBacklight(8, color));
    EXPECT_EQ(color, 0x7f00ff00u);
}

// The property decides two of the starting values, so both settings are tried: with it on,
// flipping takes those options from true to false, with it off from false to true.
TEST_F(GameOptionsHolderTest, SettersStoreWhatTheyAreGivenAndReadBackUnchanged)
{
    for (const bool fundsInBb : {false, true})
    {
        SCOPED_TRACE(fundsInBb ? "funds in big blinds on" : "funds in big blinds off");
        config().setUseTableFundsToBbConversionDefaultEnabled(fundsInBb);
        CGameOptionsHolder holder;
        setEveryOption(holder);
        expectEveryOption(holder, fundsInBb);
    }
}

// Tests copy construction and assignment with all options changed, then alters the original to see
// that neither copy shares anything with it.
TEST_F(GameOptionsHolderTest, CopiesCarryEveryOptionAndStayIndependent)
{
    // Fixed here so that the value passed to expectEveryOption() below matches the one the
    // original was built with.
    config().setUseTableFundsToBbConversionDefaultEnabled(false);
    CGameOptionsHolder original;
    setEveryOption(original);

    const CGameOptionsHolder copied(original);
    CGameOptionsHolder assigned;
    assigned.setPlayerAvatarHidden(99, true);  // replaced, not merged
    assigned = original;
    expectEveryOption(copied, false);
    expectEveryOption(assigned, false);

    // The records and maps are values: changing the original leaves the copies as they were.
    original.setBetPresets(CBetPresets());
    // One change for each kind of storage: both records, a flag switched off, a flag added and a
    // backlight removed. If a copy shared the original's data, the next checks would see it.
    original.setTableHotKeys(CTableHotKeys());
    original.setPlayerAvatarHidden(3, false);
    original.setPlayerChatBlocked(12, true);
    original.removePlayerAvatarBacklight(8);
    expectEveryOption(copied, false);
    expectEveryOption(assigned, false);
    // Id 99 was set before the assignment and must be gone, which shows that the target's own
    // entries do not survive.
    EXPECT_FALSE(assigned.isPlayerAvatarHidden(99));
}

// Changes one field at a time from the default; a field left out of operator== would make the
// changed record still equal.
TEST(BetPresetsTest, EqualityComparesEveryField)
{
    EXPECT_TRUE(CBetPresets() == CBetPresets());
    std::vector<std::function<void(CBetPresets&)>> changes;
    // The lambdas run after this loop has ended, so each must capture its index by value. With
    // four buttons there are eight keys.
    for (std::size_t i = 0; i < 2 * CBetPresets::kButtonCount; ++i)
        changes.push_back([i](CBetPresets& p) { p.m_keys[i] = "cbt.none"; });
    for (std::size_t b = 0; b < CBetPresets::kButtonCount; ++b)
    {
        // 61 and 2.25 need only differ from the defaults of 60 and 2.5; together with the keys
        // this makes 8 + 4 + 4 = 16 changes.
        changes.push_back([b](CBetPresets& p) { p.m_percents[b] = 61; });
        changes.push_back([b](CBetPresets& p) { p.m_bigBlinds[b] = 2.25; });
    }
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        // Built anew for each change, so exactly one field differs and a failure points to that
        // field.
        CBetPresets changed;
        changes[i](changed);
        EXPECT_FALSE(changed == CBetPresets()) << "change " << i;
        // Both operators are checked, as they can be defined separately and drift apart.
        EXPECT_TRUE(changed != CBetPresets()) << "change " << i;
    }
}

// Ties the index functions to the order in which the keys are stored, which the other tests here
// rely on without using those functions.
TEST(BetPresetsTest, ButtonIndexesPairPreAndPostFlopKinds)
{
    const CBetPresets presets;
    // Button 1 is the useful one: "cbt.bb" and "cbt.12" each occur once among the defaults, so
    // these two lines fix its indexes as 2 and 3.
    EXPECT_EQ(presets.m_keys[CBetPresets::preFlopIndex(1)], "cbt.bb");
    EXPECT_EQ(presets.m_keys[CBetPresets::postFlopIndex(1)], "cbt.12");
    EXPECT_EQ(presets.m_keys[CBetPresets::preFlopIndex(3)], "cbt.allin");
    // The last button's post-flop key must be the last key of all, so the pairs fill the array
    // exactly, with index 7 for four buttons.
    EXPECT_EQ(CBetPresets::postFlopIndex(CBetPresets::kButtonCount - 1), presets.m_keys.size() - 1);
}

// The same method as for the bet presets, applied to the hot keys.
TEST(TableHotKeysTest, EqualityComparesEveryField)
{
    EXPECT_TRUE(CTableHotKeys() == CTableHotKeys());
    // One entry for each of the 5 switches, 10 texts and 3 colours, 18 in all. A field added to
    // the record needs an entry here, or its absence from operator== would pass unnoticed. "X" is
    // not the default of any of the texts.
    const std::vector<std::function<void(CTableHotKeys&)>> changes = {
        [](CTableHotKeys& k) { k.m_useHotKeys = true; },
        [](CTableHotKeys& k) { k.m_useAutoBet = true; },
        [](CTableHotKeys& k) { k.m_useColoredFrames = true; },
        [](CTableHotKeys& k) { k.m_useMoveCursorOnActiveTable = true; },
        [](CTableHotKeys& k) { k.m_activateTableOnMouseMove = true; },
        [](CTableHotKeys& k) { k.m_check = "X"; },
        [](CTableHotKeys& k) { k.m_fold = "X"; },
        [](CTableHotKeys& k) { k.m_bet = "X"; },
        [](CTableHotKeys& k) { k.m_call = "X"; },
        [](CTableHotKeys& k) { k.m_allIn = "X"; },
        [](CTableHotKeys& k) { k.m_incrementBetAmount = "X"; },
        [](CTableHotKeys& k) { k.m_decrementBetAmount = "X"; },
        [](CTableHotKeys& k) { k.m_tableTile = "X"; },
        [](CTableHotKeys& k) { k.m_tableCascade = "X"; },
        [](CTableHotKeys& k) { k.m_extraEntry = "X"; },
        [](CTableHotKeys& k) { k.m_activeFrameColor = 0xffd3d3d4u; },
        [](CTableHotKeys& k) { k.m_nextFrameColor = 0xffd3d3d4u; },
        [](CTableHotKeys& k) { k.m_insistentFrameColor = 0xffd3d3d4u; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        // A new record for each entry keeps the changes from adding up, which would hide a field
        // that is not compared.
        CTableHotKeys changed;
        changes[i](changed);
        EXPECT_FALSE(changed == CTableHotKeys()) << "change " << i;
        EXPECT_TRUE(changed != CTableHotKeys()) << "change " << i;
    }
}

// What the application core and the table windows do: override the operations and add their own
// work on top of storing. `override` on every one pins that each is virtual with this signature;
// the log shows which ran.
class CRecordingHolder : public CGameOptionsHolder
{
public:
    // Mutable, because the const getters write to it as well.
    mutable std::vector<std::string> m_log;

// The qualified call goes straight to the base version; a plain Name() would call this override
// again without end. The name is logged first, so an outer call stands before those it causes.
#define ZAD_RECORD_GET(Type, Name)         \
    Type Name() const override             \
    {                                      \
        m_log.push_back(#Name);            \
        return CGameOptionsHolder::Name(); \
    }
// Type is the whole parameter type, reference included, since it has to match the base signature
// for override to compile.
#define ZAD_RECORD_SET(Name, Type)       \
    void Name(Type value) override       \
    {                                    \
        m_log.push_back(#Name);          \
        CGameOptionsHolder::Name(value); \
    }
// Logs the name without the player id, so the expected logs need no ids either.
#define ZAD_RECORD_IS(Name)                        \
    bool Name(PlayerId playerId) const override    \
    {                                              \
        m_log.push_back(#Name);                    \
        return CGameOptionsHolder::Name(playerId); \
    }
// For setters that take a player and a value; removing a backlight takes just the id, so it goes
// through the one-value macro instead.
#define ZAD_RECORD_SET_PLAYER(Name, Type)             \
    void Name(PlayerId playerId, Type value) override \
    {                                                 \
        m_log.push_back(#Name);                       \
        CGameOptionsHolder::Name(playerId, value);    \
    }

    // Type must be the return type declared in the base, so the bet presets and the chat colour
    // are passed on as references and not copied.
    ZAD_RECORD_GET(bool, getAnimation)
    ZAD_RECORD_GET(bool, getSound)
    ZAD_RECORD_GET(bool, getDisplayBetAmounts)
    ZAD_RECORD_GET(bool, getAutoOpenTable)
    ZAD_RECORD_GET(bool, getBetOnEnterPressed)
    ZAD_RECORD_GET(bool, getDisableStatistics)
    ZAD_RECORD_GET(bool, getDontOpenTournLobbyOnStart)
    ZAD_RECORD_GET(bool, getMuckLosingHand)
    ZAD_RECORD_GET(bool, getAutoPostBlinds)
    ZAD_RECORD_GET(bool, getAutoPostAnte)
    ZAD_RECORD_GET(bool, getRunItTwice)
    ZAD_RECORD_GET(bool, getBankUp)
    ZAD_RECORD_GET(bool, getHideOtherPlayersBankUp)
    ZAD_RECORD_GET(bool, getActivateWheelEventForRatesSlider)
    ZAD_RECORD_GET(bool, getRatesSliderWheelStepEqualBB)
    ZAD_RECORD_GET(bool, getShowRatesSliderButtons)
    ZAD_RECORD_GET(const CBetPresets&, getBetPresets)
    ZAD_RECORD_IS(isPlayerAvatarHidden)
    ZAD_RECORD_GET(bool, getDisablePopUpChatMessages)
    ZAD_RECORD_GET(bool, getDisableDealerChatMessages)
    ZAD_RECORD_IS(isPlayerPopupChatHidden)
    ZAD_RECORD_IS(isPlayerChatBlocked)
    bool getPlayerAvatarBacklight(PlayerId playerId, Color& color) const override
    {
        // Written by hand because of the second parameter, a reference through which the colour is
        // returned; no macro above has that form.
        m_log.push_back("getPlayerAvatarBacklight");
        return CGameOptionsHolder::getPlayerAvatarBacklight(playerId, color);
    }
    ZAD_RECORD_GET(bool, getConvertTableFundsToBB)
    ZAD_RECORD_GET(bool, getConvertTournamentTableFundsToBB)
    ZAD_RECORD_GET(bool, getUseFoldAsFastFold)
    ZAD_RECORD_GET(bool, getDontConfirmFold)
    ZAD_RECORD_GET(bool, getAutoStraddle)
    ZAD_RECORD_GET(bool, getNoStraddle)
    ZAD_RECORD_GET(bool, getLockTableOrientation)
    ZAD_RECORD_GET(const Color&, getPlayerChatColor)
    ZAD_RECORD_GET(bool, getDisplayFlagOnAvatar)
    ZAD_RECORD_GET(bool, getAutoDiscard)
    ZAD_RECORD_GET(bool, getQuickSeatingEnabled)
    ZAD_RECORD_GET(std::int64_t, getQuickSeatingAmountInBb)
    ZAD_RECORD_GET(bool, getAutoRebuyEnabled)
    ZAD_RECORD_GET(std::int64_t, getAutoRebuyMinLimitInBb)
    ZAD_RECORD_GET(std::int64_t, getAutoRebuyAmountInBb)

    ZAD_RECORD_SET(setAnimation, bool)
    ZAD_RECORD_SET(setSound, bool)
    ZAD_RECORD_SET(setDisplayBetAmounts, bool)
    ZAD_RECORD_SET(setAutoOpenTable, bool)
    ZAD_RECORD_SET(setBetOnEnterPressed, bool)
    ZAD_RECORD_SET(setDisableStatistics, bool)
    ZAD_RECORD_SET(setDontOpenTournLobbyOnStart, bool)
    ZAD_RECORD_SET(setMuckLosingHand, bool)
    ZAD_RECORD_SET(setAutoPostBlinds, bool)
    ZAD_RECORD_SET(setAutoPostAnte, bool)
    ZAD_RECORD_SET(setRunItTwice, bool)
    ZAD_RECORD_SET(setBankUp, bool)
    ZAD_RECORD_SET(setHideOtherPlayersBankUp, bool)
    ZAD_RECORD_SET(setActivateWheelEventForRatesSlider, bool)
    ZAD_RECORD_SET(setRatesSliderWheelStepEqualBB, bool)
    ZAD_RECORD_SET(setShowRatesSliderButtons, bool)
    ZAD_RECORD_SET(setBetPresets, const CBetPresets&)
    ZAD_RECORD_SET_PLAYER(setPlayerAvatarHidden, bool)
    ZAD_RECORD_SET(setDisablePopUpChatMessages, bool)
    ZAD_RECORD_SET(setDisableDealerChatMessages, bool)
    ZAD_RECORD_SET_PLAYER(setPlayerPopupChatHidden, bool)
    ZAD_RECORD_SET_PLAYER(setPlayerChatBlocked, bool)
    ZAD_RECORD_SET_PLAYER(setPlayerAvatarBacklight, Color)
    ZAD_RECORD_SET(removePlayerAvatarBacklight, PlayerId)
    ZAD_RECORD_SET(setConvertTableFundsToBB, bool)
    ZAD_RECORD_SET(setConvertTournamentTableFundsToBB, bool)
    ZAD_RECORD_SET(setTableHotKeys, const CTableHotKeys&)
    ZAD_RECORD_SET(setChineseLeavedCardsDisplayOption, int)
    ZAD_RECORD_SET(setChinesePocketCardsSortOrder, int)
    ZAD_RECORD_SET(setUseFoldAsFastFold, bool)
    ZAD_RECORD_SET(setDontConfirmFold, bool)
    ZAD_RECORD_SET(setAutoStraddle, bool)
    ZAD_RECORD_SET(setNoStraddle, bool)
    ZAD_RECORD_SET(setLockTableOrientation, bool)
    ZAD_RECORD_SET(setPlayerChatColor, const Color&)
    ZAD_RECORD_SET(setDisplayFlagOnAvatar, bool)
    ZAD_RECORD_SET(setAutoDiscard, bool)
    ZAD_RECORD_SET(setQuickSeatingEnabled, bool)
    ZAD_RECORD_SET(setQuickSeatingAmountInBb, std::int64_t)
    ZAD_RECORD_SET(setAutoRebuyEnabled, bool)
    ZAD_RECORD_SET(setAutoRebuyMinLimitInBb, std::int64_t)
    ZAD_RECORD_SET(setAutoRebuyAmountInBb, std::int64_t)
    void setAmounts(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb) override
    {
        // Logged before the base version runs. That one then calls three setters on this same
        // object, whose overrides add their names after this entry.
        m_log.push_back("setAmounts");
        CGameOptionsHolder::setAmounts(enabled, minLimitInBb, amountInBb);
    }

#undef ZAD_RECORD_GET
#undef ZAD_RECORD_SET
#undef ZAD_RECORD_IS
#undef ZAD_RECORD_SET_PLAYER
};

using Log = std::vector<std::string>;

// Calls each setter through a base reference and compares the whole log, so both a call that
// misses the override and an extra call to another one are failures.
TEST_F(GameOptionsHolderTest, EverySetterCalledOnTheBaseRunsTheDerivedOverride)
{
    struct Case
    {
        // Takes the base type, so the call inside is resolved at run time and not bound to the
        // recorder's class.
        std::function<void(CGameOptionsHolder&)> call;
        Log log;
    };
    // Nearly every row expects one name. setAmounts() is the exception with four, as it has to
    // pass its values on through the three rebuy setters, in the order listed.
    const Case cases[] = {
        {[](CGameOptionsHolder& h) { h.setAnimation(false); }, {"setAnimation"}},
        {[](CGameOptionsHolder& h) { h.setSound(false); }, {"setSound"}},
        {[](CGameOptionsHolder& h) { h.setDisplayBetAmounts(false); }, {"setDisplayBetAmounts"}},
        {[](CGameOptionsHolder& h) { h.setAutoOpenTable(true); }, {"setAutoOpenTable"}},
        {[](CGameOptionsHolder& h) { h.setBetOnEnterPressed(false); }, {"setBetOnEnterPressed"}},
        {[](CGameOptionsHolder& h) { h.setDisableStatistics(true); }, {"setDisableStatistics"}},
        {[](CGameOptionsHolder& h) { h.setDontOpenTournLobbyOnStart(true); },
         {"setDontOpenTournLobbyOnStart"}},
        {[](CGameOptionsHolder& h) { h.setMuckLosingHand(true); }, {"setMuckLosingHand"}},
        {[](CGameOptionsHolder& h) { h.setAutoPostBlinds(true); }, {"setAutoPostBlinds"}},
        {[](CGameOptionsHolder& h) { h.setAutoPostAnte(true); }, {"setAutoPostAnte"}},
        {[](CGameOptionsHolder& h) { h.setRunItTwice(true); }, {"setRunItTwice"}},
        {[](CGameOptionsHolder& h) { h.setBankUp(true); }, {"setBankUp"}},
        {[](CGameOptionsHolder& h) { h.setHideOtherPlayersBankUp(true); }, {"setHideOtherPlayersBankUp"}},
        {[](CGameOptionsHolder& h) { h.setActivateWheelEventForRatesSlider(false); },
         {"setActivateWheelEventForRatesSlider"}},
        {[](CGameOptionsHolder& h) { h.setRatesSliderWheelStepEqualBB(false); },
         {"setRatesSliderWheelStepEqualBB"}},
        {[](CGameOptionsHolder& h) { h.setShowRatesSliderButtons(false); }, {"setShowRatesSliderButtons"}},
        {[](CGameOptionsHolder& h) { h.setBetPresets(oddBetPresets()); }, {"setBetPresets"}},
        {[](CGameOptionsHolder& h) { h.setPlayerAvatarHidden(1, true); }, {"setPlayerAvatarHidden"}},
        {[](CGameOptionsHolder& h) { h.setDisablePopUpChatMessages(true); }, {"setDisablePopUpChatMessages"}},
        {[](CGameOptionsHolder& h) { h.setDisableDealerChatMessages(true); },
         {"setDisableDealerChatMessages"}},
        {[](CGameOptionsHolder& h) { h.setPlayerPopupChatHidden(1, true); }, {"setPlayerPopupChatHidden"}},
        {[](CGameOptionsHolder& h) { h.setPlayerChatBlocked(1, true); }, {"setPlayerChatBlocked"}},
        {[](CGameOptionsHolder& h) { h.setPlayerAvatarBacklight(1, 2u); }, {"setPlayerAvatarBacklight"}},
        {[](CGameOptionsHolder& h) { h.removePlayerAvatarBacklight(1); }, {"removePlayerAvatarBacklight"}},
        {[](CGameOptionsHolder& h) { h.setConvertTableFundsToBB(true); }, {"setConvertTableFundsToBB"}},
        {[](CGameOptionsHolder& h) { h.setConvertTournamentTableFundsToBB(true); },
         {"setConvertTournamentTableFundsToBB"}},
        {[](CGameOptionsHolder& h) { h.setTableHotKeys(oddHotKeys()); }, {"setTableHotKeys"}},
        {[](CGameOptionsHolder& h) { h.setChineseLeavedCardsDisplayOption(2); },
         {"setChineseLeavedCardsDisplayOption"}},
        {[](CGameOptionsHolder& h) { h.setChinesePocketCardsSortOrder(1); },
         {"setChinesePocketCardsSortOrder"}},
        {[](CGameOptionsHolder& h) { h.setUseFoldAsFastFold(false); }, {"setUseFoldAsFastFold"}},
        {[](CGameOptionsHolder& h) { h.setDontConfirmFold(true); }, {"setDontConfirmFold"}},
        // Clearing the other straddle choice is not a call of its setter: the core would send it.
        {[](CGameOptionsHolder& h) { h.setAutoStraddle(true); }, {"setAutoStraddle"}},
        {[](CGameOptionsHolder& h) { h.setNoStraddle(true); }, {"setNoStraddle"}},
        {[](CGameOptionsHolder& h) { h.setLockTableOrientation(false); }, {"setLockTableOrientation"}},
        {[](CGameOptionsHolder& h) { h.setPlayerChatColor(0xff010203u); }, {"setPlayerChatColor"}},
        {[](CGameOptionsHolder& h) { h.setDisplayFlagOnAvatar(false); }, {"setDisplayFlagOnAvatar"}},
        {[](CGameOptionsHolder& h) { h.setAutoDiscard(true); }, {"setAutoDiscard"}},
        {[](CGameOptionsHolder& h) { h.setQuickSeatingEnabled(true); }, {"setQuickSeatingEnabled"}},
        {[](CGameOptionsHolder& h) { h.setQuickSeatingAmountInBb(40); }, {"setQuickSeatingAmountInBb"}},
        {[](CGameOptionsHolder& h) { h.setAutoRebuyEnabled(true); }, {"setAutoRebuyEnabled"}},
        {[](CGameOptionsHolder& h) { h.setAutoRebuyMinLimitInBb(20); }, {"setAutoRebuyMinLimitInBb"}},
        {[](CGameOptionsHolder& h) { h.setAutoRebuyAmountInBb(100); }, {"setAutoRebuyAmountInBb"}},
        {[](CGameOptionsHolder& h) { h.setAmounts(true, 20, 100); },
         {"setAmounts", "setAutoRebuyEnabled", "setAutoRebuyMinLimitInBb", "setAutoRebuyAmountInBb"}},
    };
    for (const Case& c : cases)
    {
        // Takes the first expected name as the label, so each row needs a log with at least one
        // entry.
        SCOPED_TRACE(c.log.front());
        CRecordingHolder recorder;
        recorder.setNoStraddle(true);  // so that setAutoStraddle(true) has something to clear
        // Setting false leaves no-straddle on, so the setAutoStraddle(true) row really has a flag
        // to clear. Were that done through the virtual setter, the log would hold two names
        // instead of one.
        recorder.setAutoStraddle(false);
        // The two calls above were logged too and have to go before the call under test.
        recorder.m_log.clear();
        // Without this base reference the compiler could pick the derived functions directly,
        // which would say nothing about them being virtual.
        CGameOptionsHolder& holder = recorder;
        c.call(holder);
        EXPECT_EQ(recorder.m_log, c.log);
    }
}

// Shows the effect of setAmounts() on stored values, both with an override in the way and on a
// plain holder; the order of its calls is covered by the recording test.
TEST_F(GameOptionsHolderTest, SetAmountsStoresTheThreeAutomaticRebuyValuesThroughTheirSetters)
{
    // A derived class that refuses one of the values (as the core does while logged out) sees
    // setAmounts go through it.
    class CRefusingMinimum : public CGameOptionsHolder
    {
    public:
        // Drops the value without calling the base, so the stored minimum keeps its default of 0.
        void setAutoRebuyMinLimitInBb(std::int64_t) override {}
    };
    CRefusingMinimum refusing;
    CGameOptionsHolder& holder = refusing;
    holder.setAmounts(true, kInt64Min, kInt64Max);
    EXPECT_TRUE(holder.getAutoRebuyEnabled());
    // Had setAmounts() written the fields itself, this would be the lowest 64-bit value. The other
    // two values must still arrive, so one refused setter does not stop the rest.
    EXPECT_EQ(holder.getAutoRebuyMinLimitInBb(), 0);
    EXPECT_EQ(holder.getAutoRebuyAmountInBb(), kInt64Max);

    CGameOptionsHolder plain;
    // With no override in the way, the extreme minimum and a negative amount are stored as given.
    plain.setAmounts(true, kInt64Min, -5);
    EXPECT_TRUE(plain.getAutoRebuyEnabled());
    EXPECT_EQ(plain.getAutoRebuyMinLimitInBb(), kInt64Min);
    EXPECT_EQ(plain.getAutoRebuyAmountInBb(), -5);
    // False and 0 must be written like any other value: after the call above they differ from what
    // is stored, so skipping them would be noticed.
    plain.setAmounts(false, 0, 0);
    EXPECT_FALSE(plain.getAutoRebuyEnabled());
    EXPECT_EQ(plain.getAutoRebuyMinLimitInBb(), 0);
}

// The counterpart for reading: each getter is called on a const base reference and must leave its
// own name, and nothing else, in the recorder's log.
TEST_F(GameOptionsHolderTest, EveryGetterCalledOnTheBaseRunsTheDerivedOverride)
{
    CRecordingHolder recorder;
    const CGameOptionsHolder& holder = recorder;
    // Only there to fill the output parameter of the backlight getter; its value is not checked.
    Color color = 0;
    // The lambdas capture by reference, which holds because they run while recorder, holder and
    // color are still in scope. Their results are dropped, since the log alone is the evidence.
    const std::vector<std::pair<std::function<void()>, const char*>> calls = {
        {[&] { holder.getAnimation(); }, "getAnimation"},
        {[&] { holder.getSound(); }, "getSound"},
        {[&] { holder.getDisplayBetAmounts(); }, "getDisplayBetAmounts"},
        {[&] { holder.getAutoOpenTable(); }, "getAutoOpenTable"},
        {[&] { holder.getBetOnEnterPressed(); }, "getBetOnEnterPressed"},
        {[&] { holder.getDisableStatistics(); }, "getDisableStatistics"},
        {[&] { holder.getDontOpenTournLobbyOnStart(); }, "getDontOpenTournLobbyOnStart"},
        {[&] { holder.getMuckLosingHand(); }, "getMuckLosingHand"},
        {[&] { holder.getAutoPostBlinds(); }, "getAutoPostBlinds"},
        {[&] { holder.getAutoPostAnte(); }, "getAutoPostAnte"},
        {[&] { holder.getRunItTwice(); }, "getRunItTwice"},
        {[&] { holder.getBankUp(); }, "getBankUp"},
        {[&] { holder.getHideOtherPlayersBankUp(); }, "getHideOtherPlayersBankUp"},
        {[&] { holder.getActivateWheelEventForRatesSlider(); }, "getActivateWheelEventForRatesSlider"},
        {[&] { holder.getRatesSliderWheelStepEqualBB(); }, "getRatesSliderWheelStepEqualBB"},
        {[&] { holder.getShowRatesSliderButtons(); }, "getShowRatesSliderButtons"},
        {[&] { holder.getBetPresets(); }, "getBetPresets"},
        {[&] { holder.isPlayerAvatarHidden(1); }, "isPlayerAvatarHidden"},
        {[&] { holder.getDisablePopUpChatMessages(); }, "getDisablePopUpChatMessages"},
        {[&] { holder.getDisableDealerChatMessages(); }, "getDisableDealerChatMessages"},
        {[&] { holder.isPlayerPopupChatHidden(1); }, "isPlayerPopupChatHidden"},
        {[&] { holder.isPlayerChatBlocked(1); }, "isPlayerChatBlocked"},
        {[&] { holder.getPlayerAvatarBacklight(1, color); }, "getPlayerAvatarBacklight"},
        {[&] { holder.getConvertTableFundsToBB(); }, "getConvertTableFundsToBB"},
        {[&] { holder.getConvertTournamentTableFundsToBB(); }, "getConvertTournamentTableFundsToBB"},
        {[&] { holder.getUseFoldAsFastFold(); }, "getUseFoldAsFastFold"},
        {[&] { holder.getDontConfirmFold(); }, "getDontConfirmFold"},
        {[&] { holder.getAutoStraddle(); }, "getAutoStraddle"},
        {[&] { holder.getNoStraddle(); }, "getNoStraddle"},
        {[&] { holder.getLockTableOrientation(); }, "getLockTableOrientation"},
        {[&] { holder.getPlayerChatColor(); }, "getPlayerChatColor"},
        {[&] { holder.getDisplayFlagOnAvatar(); }, "getDisplayFlagOnAvatar"},
        {[&] { holder.getAutoDiscard(); }, "getAutoDiscard"},
        {[&] { holder.getQuickSeatingEnabled(); }, "getQuickSeatingEnabled"},
        {[&] { holder.getQuickSeatingAmountInBb(); }, "getQuickSeatingAmountInBb"},
        {[&] { holder.getAutoRebuyEnabled(); }, "getAutoRebuyEnabled"},
        {[&] { holder.getAutoRebuyMinLimitInBb(); }, "getAutoRebuyMinLimitInBb"},
        {[&] { holder.getAutoRebuyAmountInBb(); }, "getAutoRebuyAmountInBb"},
    };
    for (const auto& [call, name] : calls)
    {
        // Emptied before each call, so that the comparison sees what this one getter logged.
        recorder.m_log.clear();
        call();
        // Expecting a single entry also shows that no getter obtains its answer through another
        // recorded one.
        EXPECT_EQ(recorder.m_log, Log({name}));
    }
}

}  // namespace
}  // namespace zad_game_options_holder_test

}  // namespace Poker::gui
