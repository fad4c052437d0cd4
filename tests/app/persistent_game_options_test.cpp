/*
 * Exercises the persistent options manager against a real INI file in a temporary directory and a
 * fake link that records what the manager sends, removes and posts. A test seeds the file, sets
 * the link's fields, calls a load or a setter, then compares the manager's getters, the file or
 * the recorded calls with the expected result. Link and settings path have to be set on a manager
 * before it loads. The poker configuration is a shared singleton, so the fixture forces three of
 * its switches to known values and puts the old ones back afterwards. Expected sends are compared
 * as ordered lists, so both a surplus call and a changed order fail a test.
 */
#include "app/persistent_game_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "config/poker_configuration.h"
#include "tests/app/dialogs_holder_standin.h"
#include "services/player_note.h"
#include "services/settings.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_persistent_game_options_test
{

namespace
{

using Poker::cc::CPersistentGameOptions;
using Poker::cc::CSettings;
using Poker::gui::CBetPresets;
using Poker::gui::CTableHotKeys;
using zad::base::CStringUtf8;
using Sent = std::vector<std::pair<std::string, std::string>>;

// Stands in for the connection: queries answer from public fields that a test sets at will, and
// commands are logged in call order. It never acknowledges anything, so a test that needs an old
// key gone has to remove it from the store itself.
class RecordingLink : public Poker::cc::IGameOptionsLink
{
public:
    bool isLoggedIn() const override { return loggedIn; }
    // Reports id 0 while logged out, whatever id holds; per-player keys written in that state land
    // under PlayerSpecificOptions/0.
    std::uint32_t playerId() const override { return loggedIn ? id : 0; }
    bool mayChangeChatColor() const override { return chatColorAllowed; }
    CMiniConfigValues miniConfig() const override { return mini; }
    std::vector<int> displayMoneyTypes() const override { return offeredTypes; }
    void setDisplayMoneyType(std::int32_t moneyType) override { displayMoneyType = moneyType; }
    void sendOption(const CStringUtf8& name, const CStringUtf8& value) override
    {
        // Both texts are copied into std::string, so the log stays valid after the caller's
        // CStringUtf8 objects are gone.
        sent.emplace_back(name.c_str(), value.c_str());
    }
    void removeOption(const CStringUtf8& name) override { removed.emplace_back(name.c_str()); }
    void postNotification(std::int32_t type) override { posted.push_back(type); }

    // Starts logged out, so a test of server-kept options has to switch this on first.
    bool loggedIn = false;
    std::uint32_t id = 77;
    bool chatColorAllowed = true;
    CMiniConfigValues mini;
    // Empty by default, which means no stored money type can be applied until a test offers some.
    std::vector<int> offeredTypes;
    // -1 marks that no money type has been applied; the tests store and offer no negative type, so
    // the marker cannot be mistaken for a real one.
    std::int32_t displayMoneyType = -1;
    Sent sent;
    std::vector<std::string> removed;
    std::vector<std::int32_t> posted;
};

// Replaces the frame recolouring hook with a counter, so a test can tell whether a hot-key change
// reached it and how often.
class Options : public CPersistentGameOptions
{
public:
    void updateTableFrames() override { ++frameUpdates; }
    int frameUpdates = 0;
};

// Gives each test its own directory, link and manager, so nothing stored or sent by one test is
// seen by the next.
class PersistentGameOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The file itself is not created here: until a test writes to the path, the manager sees
        // an empty store.
        m_path = (m_dir.path() + "/options.ini").toStdString();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The slot numbers must match those in TearDown: 0 for the cash buttons, 1 for the chat
        // colour, 2 for the funds conversion.
        m_savedConfig[0] = config->useChangeCashButtons();
        m_savedConfig[1] = config->savePlayerChatColorOnServer();
        m_savedConfig[2] = config->useTableFundsToBbConversion();
        // With this switch off the login load skips the old bet preset and slider keys, so it is
        // on by default here and the test that needs it off says so.
        config->setUseChangeCashButtons(true);
        config->setSavePlayerChatColorOnServer(false);
        config->setUseTableFundsToBbConversion(false);
        m_options.setGameOptionsLink(&m_link);
        m_options.setGameOptionsSettingsPath(m_path.c_str());
    }
    void TearDown() override
    {
        auto* config = Poker::common::CPokerConfiguration::instance();
        config->setUseChangeCashButtons(m_savedConfig[0]);
        config->setSavePlayerChatColorOnServer(m_savedConfig[1]);
        config->setUseTableFundsToBbConversion(m_savedConfig[2]);
    }

    // The settings object lives only for this call, so it is already destroyed when the manager
    // next opens the same path. Keys from earlier writes stay; a caller that needs a clean store
    // removes the file first.
    void write(const std::function<void(CSettings&)>& body) const
    {
        CSettings settings(m_path.c_str());
        body(settings);
    }
    // Bypasses CSettings so that a test can store text its typed setters would not produce.
    // WriteOnly truncates, so earlier contents are lost, and the file is closed when the local
    // object goes out of scope. A failed ASSERT returns from this helper but does not by itself
    // stop the calling test.
    void writeRaw(const char* text) const
    {
        QFile file(QString::fromStdString(m_path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    bool stored(const char* key) const { return CSettings(m_path.c_str()).contains(key); }

    QTemporaryDir m_dir;
    std::string m_path;
    bool m_savedConfig[3] = {};
    RecordingLink m_link;
    // Declared after the link and the directory, so it is destroyed before them; the manager holds
    // a pointer to the link and a path inside the directory.
    Options m_options;
};

// Ties a settings key to the getter that must reflect it, so one loop can check many options.
struct BoolOption
{
    // Serves both as the key in the store and as the label printed when a check fails.
    const char* name;
    // Points to a member of the options holder base; applying it to a manager with .* needs the
    // parentheses seen in the loops, because the call operator binds tighter.
    bool (Poker::gui::CGameOptionsHolder::*get)() const;
    // The value expected when the key is absent and the link's configuration is untouched. The
    // stored-value test writes its opposite, so a getter that ignores the store cannot pass both
    // tests.
    bool emptyStore;
};

// A row added here is checked twice, once with an empty store and once with the flipped value
// stored, so its key must be one that the start-up load reads.
const BoolOption kStartupBools[] = {
    {"Animation", &Poker::gui::CGameOptionsHolder::getAnimation, true},
    {"Sound", &Poker::gui::CGameOptionsHolder::getSound, true},
    {"DisplayBetAmounts", &Poker::gui::CGameOptionsHolder::getDisplayBetAmounts, true},
    {"MuckLosingHand", &Poker::gui::CGameOptionsHolder::getMuckLosingHand, false},
    {"AutoPostBlinds", &Poker::gui::CGameOptionsHolder::getAutoPostBlinds, false},
    {"AutoPostAnte", &Poker::gui::CGameOptionsHolder::getAutoPostAnte, false},
    {"RunItTwice", &Poker::gui::CGameOptionsHolder::getRunItTwice, false},
    {"AutoStraddle", &Poker::gui::CGameOptionsHolder::getAutoStraddle, false},
    {"UseFoldAsFastFold", &Poker::gui::CGameOptionsHolder::getUseFoldAsFastFold, false},
    {"BankUp", &Poker::gui::CGameOptionsHolder::getBankUp, false},
    {"HideOtherPlayersBankUp", &Poker::gui::CGameOptionsHolder::getHideOtherPlayersBankUp, false},
    {"DisablePopUpChatMessages", &Poker::gui::CGameOptionsHolder::getDisablePopUpChatMessages, false},
    {"DisableDealerChatMessages", &Poker::gui::CGameOptionsHolder::getDisableDealerChatMessages, false},
    {"AutoOpenTable", &Poker::gui::CGameOptionsHolder::getAutoOpenTable, true},
    {"BetOnEnterPressed", &Poker::gui::CGameOptionsHolder::getBetOnEnterPressed, true},
    {"DisableStatistics", &Poker::gui::CGameOptionsHolder::getDisableStatistics, false},
    {"DontOpenTournLobbyOnStart", &Poker::gui::CGameOptionsHolder::getDontOpenTournLobbyOnStart, false},
    {"DontConfirmFold", &Poker::gui::CGameOptionsHolder::getDontConfirmFold, false},
    {"LockTableOrientation", &Poker::gui::CGameOptionsHolder::getLockTableOrientation, true},
};

TEST_F(PersistentGameOptionsTest, EmptyStoreBeforeServerConfigurationGivesTheDefaults)
{
    m_options.loadStartupGameOptions();
    for (const BoolOption& option : kStartupBools)
        EXPECT_EQ((m_options.*option.get)(), option.emptyStore) << option.name;
    EXPECT_EQ(m_options.chineseLeavedCardsDisplayOption(), 1);
    EXPECT_EQ(m_options.chinesePocketCardsSortOrder(), 0);
    EXPECT_TRUE(m_options.getDisplayFlagOnAvatar());
    // Still the link's initial marker: with no stored type the load leaves the displayed money
    // type alone.
    EXPECT_EQ(m_link.displayMoneyType, -1);
    EXPECT_TRUE(m_link.sent.empty());
}

TEST_F(PersistentGameOptionsTest, StoredValuesWinOverDefaultsAndServerConfigurationFillsTheGaps)
{
    // Every stored boolean flipped from its empty-store value.
    write([](CSettings& s) {
        for (const BoolOption& option : kStartupBools)
            s.setBool(option.name, !option.emptyStore);
        // 3 and 2 differ from the empty-store values 1 and 0, so the checks below can only pass if
        // the keys are read.
        s.setInt("ChineseLeavedCardsDisplayOption", 3);
        s.setInt("ChinesePocketCardsSortOrder", 2);
    });
    m_options.loadStartupGameOptions();
    for (const BoolOption& option : kStartupBools)
        EXPECT_EQ((m_options.*option.get)(), !option.emptyStore) << option.name;
    EXPECT_EQ(m_options.chineseLeavedCardsDisplayOption(), 3);
    EXPECT_EQ(m_options.chinesePocketCardsSortOrder(), 2);

    // Absent keys after a server configuration take its values, not the built-in ones.
    Options fresh;
    RecordingLink link;
    // These three values are the opposite of the empty-store column for Animation, MuckLosingHand
    // and AutoOpenTable. A manager that fell back to the built-in defaults would therefore fail.
    // The option names differ between the two sides: AutoMuckCards feeds MuckLosingHand and
    // ShowTableOnYourTurn feeds AutoOpenTable.
    link.mini.Animation = false;
    link.mini.AutoMuckCards = true;
    link.mini.ShowTableOnYourTurn = false;
    fresh.setGameOptionsLink(&link);
    // Same directory but a file nobody writes, so the values stored above cannot leak into this
    // manager.
    fresh.setGameOptionsSettingsPath((m_dir.path() + "/absent.ini").toStdString().c_str());
    fresh.loadStartupGameOptions();
    EXPECT_FALSE(fresh.getAnimation());
    EXPECT_TRUE(fresh.getMuckLosingHand());
    EXPECT_FALSE(fresh.getAutoOpenTable());
    EXPECT_FALSE(fresh.getUseFoldAsFastFold());
}

TEST_F(PersistentGameOptionsTest, WrongTypesConvertByTheStoreRulesWithoutThrowing)
{
    // Mixes spellings of booleans that must be understood (0, false, 1) with text that is no
    // number and with one number beyond 64 bits. The money type is given both as a slashed key in
    // General and as a key in its own group, so the result does not depend on which form the store
    // looks up.
    writeRaw("[General]\nAnimation=0\nSound=false\nMuckLosingHand=1\nChineseLeavedCardsDisplayOption=junk\n"
             "ChinesePocketCardsSortOrder=99999999999999999999\nLobby/DisplayMoneyType=abc\n"
             "[Lobby]\nDisplayMoneyType=abc\n");
    // 0 has to be on offer, since unreadable text converts to 0 and a type not on offer would be
    // dropped, leaving the marker -1.
    m_link.offeredTypes = {0, 1};
    EXPECT_NO_THROW(m_options.loadStartupGameOptions());
    EXPECT_FALSE(m_options.getAnimation());
    EXPECT_FALSE(m_options.getSound());
    EXPECT_TRUE(m_options.getMuckLosingHand());
    // A key that is present but unreadable gives 0, not the 1 that an absent key gives.
    EXPECT_EQ(m_options.chineseLeavedCardsDisplayOption(), 0);
    EXPECT_EQ(m_options.chinesePocketCardsSortOrder(), 0);
    // Text that is no number reads as 0, which the cache offers.
    EXPECT_EQ(m_link.displayMoneyType, 0);
}

TEST_F(PersistentGameOptionsTest, DisplayMoneyTypeAppliesOnlyAnOfferedType)
{
    struct Case
    {
        int stored;
        std::vector<int> offered;
        int expected;
    };
    // A stored 2 is applied because 1, 2, 5 contains it; 3 is not among them and leaves -1; with
    // nothing offered even 2 is ignored.
    const Case cases[] = {{2, {1, 2, 5}, 2}, {3, {1, 2, 5}, -1}, {2, {}, -1}};
    for (const Case& c : cases)
    {
        write([&](CSettings& s) { s.setInt("Lobby/DisplayMoneyType", c.stored); });
        m_link.offeredTypes = c.offered;
        // The link is shared by the cases, so without this reset the second case would still show
        // the 2 applied by the first.
        m_link.displayMoneyType = -1;
        m_options.loadStartupGameOptions();
        EXPECT_EQ(m_link.displayMoneyType, c.expected) << c.stored;
    }
}

// The menu step runs after the start-up load and may override it: an absent bet amounts menu
// forces that option on, and an absent flag menu turns the flag off unless a stored value decides.
TEST_F(PersistentGameOptionsTest, MenuCodesDecideTheDisplayOptions)
{
    struct Case
    {
        bool betAmountsMenu;
        bool flagMenu;
        bool storeBetAmounts;    // stored DisplayBetAmounts (false), or absent
        int storedFlag;          // -1 absent
        bool betAmounts;
        bool flag;
        // True when exactly one notification, of type 76, was posted. It follows a change of the
        // flag, not of the bet amounts: the last case forces bet amounts from the stored false to
        // true and still expects none.
        bool notified;
    };
    // In the first case the load leaves the flag at its default true, the missing menu turns it
    // off, and that change posts 76. In the last the load has already read the stored 0, so the
    // menu step changes nothing about the flag and stays silent.
    const Case cases[] = {
        {false, false, true, -1, true, false, true},  // no menus: bet amounts forced, flag off
        {true, true, true, -1, false, true, false},   // menus offered: stored false read, flag on
        {true, false, false, 1, true, true, false},   // stored flag wins over the menu
        {false, true, true, 0, true, false, false},   // already false from the start-up load
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.betAmountsMenu << c.flagMenu << c.storedFlag);
        // Writing only adds or replaces keys, so the DisplayBetAmounts stored for the second case
        // would otherwise still be there in the third, which needs it absent.
        QFile::remove(QString::fromStdString(m_path));
        write([&](CSettings& s) {
            if (c.storeBetAmounts)
                s.setBool("DisplayBetAmounts", false);
            if (c.storedFlag >= 0)
                s.setBool("DisplayFlagOnAvatar", c.storedFlag != 0);
        });
        // A new manager and link per case, because the flag and the posted list would otherwise
        // carry over and hide or fake a change.
        Options options;
        RecordingLink link;
        options.setGameOptionsLink(&link);
        options.setGameOptionsSettingsPath(m_path.c_str());
        options.loadStartupGameOptions();
        options.applyMenuGameOptions([&](int code) {
            return (code == CPersistentGameOptions::kDisplayBetAmountsActionCode && c.betAmountsMenu) ||
                   (code == CPersistentGameOptions::kDisplayFlagOnAvatarActionCode && c.flagMenu);
        });
        EXPECT_EQ(options.getDisplayBetAmounts(), c.betAmounts);
        EXPECT_EQ(options.getDisplayFlagOnAvatar(), c.flag);
        EXPECT_EQ(link.posted == std::vector<std::int32_t>{76}, c.notified);
    }
}

TEST_F(PersistentGameOptionsTest, LoginLoadReadsThePlayersKeysAndListsAndSendsOldAutoRebuyKeys)
{
    m_link.loggedIn = true;
    write([](CSettings& s) {
        // Keys for 77, the link's id, must be read. Those for 78 must not: its AutoRebuyEnabled is
        // false and would contradict the expected true if it were picked up.
        s.setBool("PlayerSpecificOptions/77/QuickSeatingEnabled", true);
        s.setInt("PlayerSpecificOptions/77/QuickSeatingAmountInBb", -5);
        s.setBool("PlayerSpecificOptions/77/AutoRebuyEnabled", true);
        s.setInt("PlayerSpecificOptions/77/AutoRebuyAmountInBb", 40);
        s.setBool("PlayerSpecificOptions/77/FastTournamentRegistration", true);
        s.setString("PlayerSpecificOptions/77/HidePlayerAvatar", "1,,2");
        s.setString("PlayerSpecificOptions/77/BlockPlayerChatMessages", "9,x");
        s.setString("PlayerSpecificOptions/78/HidePlayerPopupChatMessages", "5");
        s.setBool("PlayerSpecificOptions/78/AutoRebuyEnabled", false);
    });
    m_options.loadPlayerGameOptions();
    EXPECT_TRUE(m_options.getQuickSeatingEnabled());
    EXPECT_EQ(m_options.getQuickSeatingAmountInBb(), -5);
    EXPECT_TRUE(m_options.getAutoRebuyEnabled());
    EXPECT_EQ(m_options.getAutoRebuyAmountInBb(), 40);
    EXPECT_EQ(m_options.getAutoRebuyMinLimitInBb(), 0);
    EXPECT_TRUE(m_options.fastTournamentRegistration());
    // An empty item in "1,,2" reads as 0 and the result comes out in ascending order, hence 0, 1,
    // 2. In the same way "9,x" gives 0 and 9.
    EXPECT_EQ(m_options.avatarHiddenPlayers(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(m_options.chatBlockedPlayers(), (std::vector<std::uint32_t>{0, 9}));
    EXPECT_TRUE(m_options.popupChatHiddenPlayers().empty());  // another player's list
    // Only keys that exist in the store are sent: the minimum limit has none, so it reads as 0 and
    // no AutoRebuyMinLimitInBb appears.
    EXPECT_EQ(m_link.sent, (Sent{{"AutoRebuyEnabled", "1"}, {"AutoRebuyAmountInBb", "40"}}));

    // Until acknowledged the keys go again at the next login; ids already marked stay marked.
    m_link.sent.clear();
    m_options.loadPlayerGameOptions();
    EXPECT_EQ(m_link.sent, (Sent{{"AutoRebuyEnabled", "1"}, {"AutoRebuyAmountInBb", "40"}}));
    // Plays the part of the acknowledgement by removing the old keys; the next load then has
    // nothing left to send. The auto rebuy keys are not removed by the load itself.
    write([](CSettings& s) {
        s.remove("PlayerSpecificOptions/77/AutoRebuyEnabled");
        s.remove("PlayerSpecificOptions/77/AutoRebuyAmountInBb");
    });
    m_link.sent.clear();
    m_options.loadPlayerGameOptions();
    EXPECT_TRUE(m_link.sent.empty());
    // Three loads of the same text still give one entry per id.
    EXPECT_EQ(m_options.avatarHiddenPlayers(), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST_F(PersistentGameOptionsTest, QuickSeatingAmountKeepsItsWholeValue)
{
    m_link.loggedIn = true;
    // Does not fit in 32 bits: if any step on the way narrowed it, 705032704 would come back.
    const std::int64_t big = 5000000000LL;
    m_options.setQuickSeatingAmountInBb(big);
    // A second manager on the same file, so the value has to come from the store and not from the
    // first manager's memory.
    Options other;
    other.setGameOptionsLink(&m_link);
    other.setGameOptionsSettingsPath(m_path.c_str());
    other.loadPlayerGameOptions();
    EXPECT_EQ(other.getQuickSeatingAmountInBb(), big);

    // A number too large for 64 bits is junk and reads as 0.
    write([](CSettings& s) { s.setString("PlayerSpecificOptions/77/QuickSeatingAmountInBb", "99999999999999999999"); });
    EXPECT_NO_THROW(other.loadPlayerGameOptions());
    // The junk replaces the large amount loaded before; the old value is not kept.
    EXPECT_EQ(other.getQuickSeatingAmountInBb(), 0);
}

// Loads the same store twice, first with the cash button switch off and then on. Off, the slider
// and preset keys are ignored; the hot-key record is read either way.
TEST_F(PersistentGameOptionsTest, OldRecordKeysAtLoginFollowTheConfiguration)
{
    m_link.loggedIn = true;
    write([](CSettings& s) {
        // Key names count buttons from 1 while the record counts from 0, so ChangeCashBtn3PostKey
        // ends up at postFlopIndex(2) and ChangeCashPercent3 at m_percents[2].
        s.setBool("ShowRatesSliderButtons", false);
        s.setString("ChangeCashBtn1PreKey", "cbt.13");  // not "cbt.bb": its multiple stays unread
        s.setDouble("ChangeCashBBValue1", 7.0);
        s.setString("ChangeCashBtn2PreKey", "cbt.bb");
        s.setDouble("ChangeCashBBValue2", 3.5);
        s.setString("ChangeCashBtn3PostKey", "cbt.percent");
        s.setUInt("ChangeCashPercent3", 75);
        s.setUInt("ChangeCashPercent4", 10);  // its kind is not "cbt.percent"
        s.setString("TableHotKeys_FoldHotKeySequence", "Ctrl+F");
    });

    Poker::common::CPokerConfiguration::instance()->setUseChangeCashButtons(false);
    m_options.loadPlayerGameOptions();
    EXPECT_TRUE(m_options.getShowRatesSliderButtons());
    EXPECT_EQ(m_options.getBetPresets(), CBetPresets());
    EXPECT_EQ(m_options.tableHotKeys().m_fold, CStringUtf8("Ctrl+F"));
    // The hot-key record went through its setter: the field with an old key is sent.
    EXPECT_EQ(m_link.sent, (Sent{{"TableHotKeys_FoldHotKeySequence", "Ctrl+F"}}));

    Poker::common::CPokerConfiguration::instance()->setUseChangeCashButtons(true);
    // The first load already logged the hot key; without clearing, it would appear twice.
    m_link.sent.clear();
    m_options.loadPlayerGameOptions();
    EXPECT_FALSE(m_options.getShowRatesSliderButtons());
    const CBetPresets& presets = m_options.getBetPresets();
    EXPECT_EQ(presets.m_keys[CBetPresets::preFlopIndex(0)], CStringUtf8("cbt.13"));
    // The stored 7.0 is skipped because the first button's kind is cbt.13, so the default 2.5
    // stays. The second button is cbt.bb, so its 3.5 is taken.
    EXPECT_EQ(presets.m_bigBlinds[0], 2.5);
    EXPECT_EQ(presets.m_bigBlinds[1], 3.5);
    EXPECT_EQ(presets.m_keys[CBetPresets::postFlopIndex(2)], CStringUtf8("cbt.percent"));
    EXPECT_EQ(presets.m_percents[2], 75u);
    // The stored 10 is skipped since the fourth button is not a percentage, and the default 60
    // remains.
    EXPECT_EQ(presets.m_percents[3], 60u);
    // What goes out is the value the record ended up with, not the stored text: ChangeCashPercent4
    // is sent as 60 although 10 is stored, because the old key still exists. The sequence is
    // slider, button kinds, percentages, big blind multiples, hot keys, and the comparison depends
    // on it.
    const Sent expected{{"ShowRatesSliderButtons", "0"},  {"ChangeCashBtn1PreKey", "cbt.13"},
                        {"ChangeCashBtn2PreKey", "cbt.bb"}, {"ChangeCashBtn3PostKey", "cbt.percent"},
                        {"ChangeCashPercent3", "75"},       {"ChangeCashPercent4", "60"},
                        {"ChangeCashBBValue1", "2.5"},      {"ChangeCashBBValue2", "3.5"},
                        {"TableHotKeys_FoldHotKeySequence", "Ctrl+F"}};
    EXPECT_EQ(m_link.sent, expected);
}

// Takes three options through the same steps: logged out, equal without an old key, equal with
// one, and changed. Logged out, the setter leaves even the local value alone.
TEST_F(PersistentGameOptionsTest, ServerKeptBooleansGoOutWhenChangedOrWhileTheOldKeyExists)
{
    struct Case
    {
        // The name is used both as the old key in the store and as the option name sent to the
        // server.
        const char* name;
        std::function<void(CPersistentGameOptions&, bool)> set;
        std::function<bool(const CPersistentGameOptions&)> get;
    };
    const Case cases[] = {
        {"RunItTwice", [](auto& o, bool v) { o.setRunItTwice(v); }, [](auto& o) { return o.getRunItTwice(); }},
        {"ShowRatesSliderButtons", [](auto& o, bool v) { o.setShowRatesSliderButtons(v); },
         [](auto& o) { return o.getShowRatesSliderButtons(); }},
        {"ConvertTournamentTableFundsToBB", [](auto& o, bool v) { o.setConvertTournamentTableFundsToBB(v); },
         [](auto& o) { return o.getConvertTournamentTableFundsToBB(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Read from the manager instead of written down, so the steps work whichever way an option
        // starts.
        const bool start = c.get(m_options);
        m_link.loggedIn = false;
        m_link.sent.clear();
        c.set(m_options, !start);
        EXPECT_EQ(c.get(m_options), start);
        EXPECT_TRUE(m_link.sent.empty());

        m_link.loggedIn = true;
        c.set(m_options, start);  // equal, no old key
        EXPECT_TRUE(m_link.sent.empty());
        write([&](CSettings& s) { s.setBool(c.name, start); });
        c.set(m_options, start);  // equal, old key
        EXPECT_EQ(m_link.sent, (Sent{{c.name, start ? "1" : "0"}}));
        m_link.sent.clear();
        // With the old key gone, the send expected below can only come from the changed value.
        write([&](CSettings& s) { s.remove(c.name); });
        c.set(m_options, !start);  // changed
        EXPECT_EQ(c.get(m_options), !start);
        EXPECT_EQ(m_link.sent, (Sent{{c.name, start ? "0" : "1"}}));
    }
}

// Switching on automatic straddle clears the opposite option locally, but no NoStraddle 0 is sent
// for it.
TEST_F(PersistentGameOptionsTest, StraddlePairSendsOnlyTheOptionSet)
{
    m_link.loggedIn = true;
    m_options.setNoStraddle(true);
    m_options.setAutoStraddle(true);
    EXPECT_TRUE(m_options.getAutoStraddle());
    EXPECT_FALSE(m_options.getNoStraddle());
    m_options.setAutoStraddle(true);  // equal: nothing
    EXPECT_EQ(m_link.sent, (Sent{{"NoStraddle", "1"}, {"AutoStraddle", "1"}}));
    m_link.loggedIn = false;
    m_options.setNoStraddle(true);
    EXPECT_FALSE(m_options.getNoStraddle());
}

TEST_F(PersistentGameOptionsTest, ChineseIntegersAndPlayerListsWriteTheirKeys)
{
    m_options.setChineseLeavedCardsDisplayOption(4);
    m_options.setChinesePocketCardsSortOrder(-2);
    // Logged out, yet the lists still change and are stored: unlike the server-kept options, they
    // do not need a login.
    m_options.setPlayerAvatarHidden(12, true);  // nobody logged in: player 0's list
    m_options.setPlayerAvatarHidden(3, true);
    m_link.loggedIn = true;
    m_options.setPlayerChatBlocked(8, true);
    m_options.setPlayerChatBlocked(8, false);
    m_options.setPlayerPopupChatHidden(5, true);
    // Opened after the setters have run, so it reads what they left in the file.
    CSettings s(m_path.c_str());
    EXPECT_EQ(s.getInt("ChineseLeavedCardsDisplayOption", 0), 4);
    EXPECT_EQ(s.getInt("ChinesePocketCardsSortOrder", 0), -2);
    // Ids are ordered as numbers, not as text and not by insertion: 12 was added first, and as
    // text it would also come before 3. The fallback "?" would show up if the key had not been
    // written.
    EXPECT_EQ(s.getString("PlayerSpecificOptions/0/HidePlayerAvatar", "?"), CStringUtf8("3,12"));
    EXPECT_EQ(s.getString("PlayerSpecificOptions/77/BlockPlayerChatMessages", "?"), CStringUtf8(""));
    EXPECT_EQ(s.getString("PlayerSpecificOptions/77/HidePlayerPopupChatMessages", "?"), CStringUtf8("5"));
    EXPECT_TRUE(m_link.sent.empty());
}

TEST_F(PersistentGameOptionsTest, ColoursFavouritesAndFlags)
{
    // Red sits in the lowest byte. The chat colour is sent without alpha as #112233, while the
    // avatar backlight puts alpha in front and becomes #80112233.
    const std::uint32_t rgba = 0x80332211u;  // red 0x11, green 0x22, blue 0x33, alpha 0x80
    m_options.setPlayerChatColor(rgba);  // logged out: nothing
    m_link.loggedIn = true;
    m_link.chatColorAllowed = false;
    m_options.setPlayerChatColor(rgba);  // level forbids it
    EXPECT_EQ(m_options.getPlayerChatColor(), 0u);
    m_link.chatColorAllowed = true;
    m_options.setPlayerChatColor(rgba);
    m_options.setPlayerChatColor(rgba);  // equal: nothing
    EXPECT_EQ(m_options.getPlayerChatColor(), rgba);
    m_options.setPlayerAvatarBacklight(42, rgba);
    m_options.removePlayerAvatarBacklight(42);
    m_options.setFavoriteSeat(9, 4);
    m_options.setFavoriteSeat(6, 2);
    // 255 removes the seat entry for the first number. With no such entry the list is unchanged
    // but is sent all the same, which is why one text is expected twice in a row.
    m_options.setFavoriteSeat(7, 255);  // no entry for 7: the unchanged text again
    m_options.setFavoriteSeat(9, 255);
    m_options.addFavoriteTable(30);
    m_options.addFavoriteTable(4);
    m_options.removeFavoriteTable(30);
    m_options.setConsiderReRegisterInSpin(true);  // already true
    m_options.setDailyResetStatistics(true);
    // Favourites go out as the whole list after each step, in ascending order: seats as pairs
    // parted by spaces, tables as ids parted by semicolons, so 30 followed by 4 gives 4;30.
    const Sent expected{{"PlayerChatColor", "#112233"},
                        {"player_avatar_backlight_42", "#80112233"},
                        {"FavoriteSeat", "9:4"},
                        {"FavoriteSeat", "6:2 9:4"},
                        {"FavoriteSeat", "6:2 9:4"},
                        {"FavoriteSeat", "6:2"},
                        {"FavoriteTable", "30"},
                        {"FavoriteTable", "4;30"},
                        {"FavoriteTable", "4"},
                        {"DailyResetStatistics", "1"}};
    EXPECT_EQ(m_link.sent, expected);
    // Dropping a backlight goes through removeOption and leaves no further entry in the sent list.
    EXPECT_EQ(m_link.removed, (std::vector<std::string>{"player_avatar_backlight_42"}));
    EXPECT_EQ(m_link.posted, (std::vector<std::int32_t>{106, 106, 106}));
    std::uint32_t colour = 0;
    EXPECT_FALSE(m_options.getPlayerAvatarBacklight(42, colour));
}

TEST_F(PersistentGameOptionsTest, AutoRebuyAmountsSendWhatChangedAndNeedALogin)
{
    m_options.setAmounts(true, 10, 20);
    EXPECT_FALSE(m_options.getAutoRebuyEnabled());
    m_link.loggedIn = true;
    m_options.setAmounts(true, 0, 20);
    // The minimum limit, the second argument, is missing here because 0 equals its current value;
    // the other two fields changed and are sent.
    EXPECT_EQ(m_link.sent, (Sent{{"AutoRebuyEnabled", "1"}, {"AutoRebuyAmountInBb", "20"}}));
    EXPECT_EQ(m_options.getAutoRebuyAmountInBb(), 20);
    m_link.sent.clear();
    // The lowest 64-bit value is written as a subtraction because 9223372036854775808 on its own
    // does not fit a signed 64-bit literal.
    m_options.setAmounts(true, -9223372036854775807LL - 1, 20);
    EXPECT_EQ(m_link.sent, (Sent{{"AutoRebuyMinLimitInBb", "-9223372036854775808"}}));
}

TEST_F(PersistentGameOptionsTest, HotKeysSendChangedFieldsAndOldKeysAndRecolourTheFrames)
{
    CTableHotKeys keys;
    keys.m_useColoredFrames = true;
    keys.m_check = "Shift+C";
    // The low byte is red again: 0x40, 0x30, 0x20 gives #403020.
    keys.m_nextFrameColor = 0x10203040u;  // alpha 0x10 is not sent
    m_options.setTableHotKeys(keys);  // logged out: nothing at all
    EXPECT_EQ(m_options.tableHotKeys(), CTableHotKeys());
    EXPECT_EQ(m_options.frameUpdates, 0);

    m_link.loggedIn = true;
    m_options.setTableHotKeys(keys);
    EXPECT_EQ(m_options.tableHotKeys(), keys);
    // One update for the accepted record, although three fields changed; the refused call above
    // caused none.
    EXPECT_EQ(m_options.frameUpdates, 1);
    EXPECT_EQ(m_link.sent, (Sent{{"TableHotKeys_UseColoredFrames", "1"},
                                 {"TableHotKeys_CheckHotKeySequence", "Shift+C"},
                                 {"TableHotKeys_NextFrameColor", "#403020"}}));

    // An equal record sends exactly the fields whose old keys still exist.
    write([](CSettings& s) {
        // Stored in the opposite order to the expected sends, which follow the record's field
        // order.
        s.setString("TableHotKeys_ExtraEntryHotKeySequence", "S");
        s.setBool("TableHotKeys_UseHotKeys", true);
    });
    m_link.sent.clear();
    m_options.setTableHotKeys(keys);
    // The values come from the record, not the store: UseHotKeys is stored as true but goes out as
    // 0, since the record has it off.
    EXPECT_EQ(m_link.sent, (Sent{{"TableHotKeys_UseHotKeys", "0"}, {"TableHotKeys_ExtraEntryHotKeySequence", "S"}}));
}

TEST_F(PersistentGameOptionsTest, BetPresetsSendChangedFieldsAndOldKeys)
{
    CBetPresets presets;
    presets.m_keys[CBetPresets::postFlopIndex(1)] = "cbt.percent";
    presets.m_percents[1] = 33;
    presets.m_bigBlinds[3] = 0.1;
    m_options.setBetPresets(presets);  // logged out
    EXPECT_EQ(m_options.getBetPresets(), CBetPresets());

    m_link.loggedIn = true;
    m_options.setBetPresets(presets);
    EXPECT_EQ(m_options.getBetPresets(), presets);
    // Only the three fields that differ from the defaults are sent, and 0.1 is written in its
    // short form without trailing digits of the binary fraction.
    EXPECT_EQ(m_link.sent, (Sent{{"ChangeCashBtn2PostKey", "cbt.percent"},
                                 {"ChangeCashPercent2", "33"},
                                 {"ChangeCashBBValue4", "0.1"}}));

    // The stored text is not taken over by the setter; its presence alone makes the record's own
    // cbt.allin go out again.
    write([](CSettings& s) { s.setString("ChangeCashBtn4PreKey", "old"); });
    m_link.sent.clear();
    m_options.setBetPresets(presets);
    EXPECT_EQ(m_link.sent, (Sent{{"ChangeCashBtn4PreKey", "cbt.allin"}}));
}

TEST_F(PersistentGameOptionsTest, PlayerNotesAreSentOnlyWhenTheirTextChanges)
{
    // Sent while logged out, unlike the server-kept options. The text holds characters that are
    // special in XML, so the value sent is compared below with the note's own toXml rather than
    // with a literal.
    EXPECT_TRUE(m_options.setPlayerNote(31, "bob", "bluffs <a lot> & \"calls\""));
    ASSERT_EQ(m_link.sent.size(), 1u);
    EXPECT_EQ(m_link.sent[0].first, "player_note_31");
    const Poker::cc::CPlayerNote* note = m_options.playerNotes().find(31);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(m_link.sent[0].second, std::string(note->toXml().c_str()));
    EXPECT_FALSE(note->modified().empty());
    EXPECT_EQ(note->nick(), CStringUtf8("bob"));

    EXPECT_FALSE(m_options.setPlayerNote(31, "bob", "bluffs <a lot> & \"calls\""));
    EXPECT_EQ(m_link.sent.size(), 1u);
    // The nickname is fixed when the note is created: a later call changes the text and leaves bob
    // in place.
    EXPECT_TRUE(m_options.setPlayerNote(31, "ignored", "folds"));
    // Looked up again, so the check does not rely on the earlier pointer surviving the change.
    EXPECT_EQ(m_options.playerNotes().find(31)->note(), CStringUtf8("folds"));
    EXPECT_EQ(m_options.playerNotes().find(31)->nick(), CStringUtf8("bob"));
    EXPECT_EQ(m_link.sent.size(), 2u);
}

TEST_F(PersistentGameOptionsTest, OpenOptionWindowsFollowTheManager)
{
    zad::test::StandInDialogsHolder dialogs;
    zad::test::OptionWindow table;
    zad::test::OptionWindow optionsDialog;
    zad::test::StandInDialog lobby;  // not an option holder
    dialogs.add("table/1", &table);
    dialogs.add("options", &optionsDialog);
    dialogs.add("lobby", &lobby);
    // The manager is given a function, not a list, so windows added or removed later are picked up
    // without registering again.
    m_options.setOpenOptionHolders([&dialogs] { return dialogs.optionHolders(); });
    const zad::test::OptionWindow* windows[] = {&table, &optionsDialog};

    // Plain options reach the windows whatever the login.
    m_options.setAnimation(false);
    m_options.setDontConfirmFold(true);
    m_options.setPlayerChatBlocked(4, true);
    m_options.setChineseLeavedCardsDisplayOption(5);
    m_options.setChinesePocketCardsSortOrder(3);  // the manager and the store only
    // Server-kept ones only when logged in and changed.
    m_options.setRunItTwice(true);
    m_options.setAutoStraddle(true);
    for (const auto* window : windows)
    {
        EXPECT_FALSE(window->getAnimation());
        EXPECT_TRUE(window->getDontConfirmFold());
        EXPECT_TRUE(window->isPlayerChatBlocked(4));
        EXPECT_EQ(window->chineseLeavedCardsDisplayOption(), 5);
        // Still the window's own initial value, while the manager holds 3.
        EXPECT_EQ(window->chinesePocketCardsSortOrder(), 0);
        EXPECT_FALSE(window->getRunItTwice());
        EXPECT_FALSE(window->getAutoStraddle());
    }
    EXPECT_EQ(m_options.chinesePocketCardsSortOrder(), 3);

    m_link.loggedIn = true;
    // Set on the windows directly, so that the later check of NoStraddle proves it was cleared and
    // not merely off from the start.
    table.setNoStraddle(true);
    optionsDialog.setNoStraddle(true);
    m_options.setRunItTwice(true);
    m_options.setAutoStraddle(true);
    CTableHotKeys keys;
    keys.m_bet = "B";
    m_options.setTableHotKeys(keys);
    m_options.setQuickSeatingAmountInBb(12);
    for (const auto* window : windows)
    {
        EXPECT_TRUE(window->getRunItTwice());
        EXPECT_TRUE(window->getAutoStraddle());
        EXPECT_FALSE(window->getNoStraddle());  // cleared by the window's own setter
        EXPECT_EQ(window->tableHotKeys(), keys);
        EXPECT_EQ(window->getQuickSeatingAmountInBb(), 12);
    }
    // An unchanged server-kept value is not given again: a window's own value stays.
    table.setRunItTwice(false);
    // The manager already holds true, so it sees no change and passes nothing on, even though this
    // window now disagrees.
    m_options.setRunItTwice(true);
    EXPECT_FALSE(table.getRunItTwice());
    // A closed window hears nothing more.
    dialogs.remove("table/1");
    m_options.setSound(false);
    // True is the value the window started with; the false set after its removal did not reach it,
    // while the dialog still open received it.
    EXPECT_TRUE(table.getSound());
    EXPECT_FALSE(optionsDialog.getSound());
}

}  // namespace

}  // namespace zad_persistent_game_options_test
