/*
 * Checks how options and limits held by the server reach the core manager, and when limit changes
 * and rate requests go out. withOptions() packs options into a message, receive() delivers them as
 * the answer to the manager's own request, and optionsChangedPosted() empties the data model's
 * queue while counting. The session tests drive a CSessionDurationManager with QuietHost in place
 * of real windows. Tests that depend on time use ManualClock, so a week passes in one call.
 */
#include "tests/app/core_reactions_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "services/session_duration_host.h"
#include "services/session_duration_manager.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_server_options_test
{

namespace
{

using namespace coretest;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;
using Options = std::vector<std::pair<std::string, std::string>>;

// The text fields go through message(), the options through the typed holder of "optionsList",
// since they are records and not strings. Order and repeated keys stay as given.
std::unique_ptr<Poker::CMessage> withOptions(const std::string& type, const Options& options,
                                             const std::vector<std::pair<std::string, std::string>>& fields = {})
{
    auto made = message(type, fields);
    std::vector<Poker::CPlayerOptionInfo> list;
    for (const auto& option : options)
    {
        Poker::CPlayerOptionInfo info;
        info.m_key = CStringUtf8(option.first.c_str());
        info.m_value = CStringUtf8(option.second.c_str());
        list.push_back(info);
    }
    made->holderAs<OptionsHolder>("optionsList").setValues(std::move(list));
    return made;
}

// Takes notifications until the queue is empty, so those of other types are thrown away too and a
// second call counts only what was posted since. Call it once before the step under test to drop
// what is left over.
std::size_t optionsChangedPosted(Poker::cdm::CClientDataModel& model)
{
    std::size_t count = 0;
    while (auto notification = model.notifications().take())
        if (notification->type() == CCoreAppManager::kOptionsChangedNotification)
            ++count;
    return count;
}

// The configuration is one shared instance, so its change-cash switch is saved in SetUp() and put
// back in TearDown(); otherwise the value set here would reach the tests that run afterwards. The
// switch is on because the lists below carry ChangeCash options.
class CoreServerOptionsTest : public CoreReactionsTest
{
protected:
    void SetUp() override
    {
        CoreReactionsTest::SetUp();
        changeCash = CPokerConfiguration::instance()->useChangeCashButtons();
        CPokerConfiguration::instance()->setUseChangeCashButtons(true);
    }
    void TearDown() override
    {
        // Restored before the base class takes its own setup down, in the reverse order of
        // SetUp().
        CPokerConfiguration::instance()->setUseChangeCashButtons(changeCash);
        CoreReactionsTest::TearDown();
    }
    // The list as the lobby's answer to the manager's GetFullPlayerOptionsList.
    void receive(const Options& options)
    {
        // self() marks the manager as the requester. With any other address the list would be
        // ignored, as the end of the next test shows.
        manager->handleNotification(
            *reply(message("GetFullPlayerOptionsList"), withOptions("CustomOptionsList", options), self()));
    }
    bool changeCash = false;
};

// All cases travel in one list and are checked afterwards. This shows that a bad entry, such as an
// unknown name or broken markup, does not stop the entries behind it, and that a list posts one
// change notification however many options it holds.
TEST_F(CoreServerOptionsTest, AReceivedListSetsEachNamedOption)
{
    RecordingManager& m = offlineManager();
    // Called only to empty the queue, so that the count further down belongs to the list.
    optionsChangedPosted(*m.dataModel());
    // The values from before the list are needed for the options that must be refused: there is no
    // fixed default to compare with, only "as it was".
    const Poker::gui::CBetPresets presetsBefore = m.getBetPresets();
    const std::uint32_t frameBefore = m.tableHotKeys().m_activeFrameColor;
    const std::int64_t amountBefore = m.getAutoRebuyAmountInBb();

    struct Case
    {
        const char* name;
        const char* value;
        // Evaluated after the list has been received. The lambdas hold references to locals of
        // this test, so the table must not outlive it.
        std::function<bool()> holds;
    };
    // Numbers and flags are trimmed, so " 1 " is true. "HideLoginMessage" is stored the other way
    // round: "1" makes showLoginMessage() false. A value that cannot be read, like "lots", leaves
    // the old one. Entries whose check just returns true are there for their neighbours, which
    // must still be applied.
    const Case cases[] = {
        {"RunItTwice", "1", [&] { return m.getRunItTwice(); }},
        {"AutoStraddle", "true", [&] { return !m.getAutoStraddle(); }},  // only "1" is true
        {"NoStraddle", " 1 ", [&] { return m.getNoStraddle(); }},
        {"HideLoginMessage", "1", [&] { return !m.showLoginMessage(); }},
        {"ConsiderReRegisterInSpin", "0", [&] { return !m.considerReRegisterInSpin(); }},
        {"PlayerCustomSubRate", "12", [&] { return m.playerCustomSubRate() == 12; }},
        {"AutoRebuyMinLimitInBb", "-3", [&] { return m.getAutoRebuyMinLimitInBb() == -3; }},
        {"AutoRebuyAmountInBb", "lots", [&] { return m.getAutoRebuyAmountInBb() == amountBefore; }},
        {"PlayerChatColor", "#00FF00", [&] { return m.getPlayerChatColor() == 0xFF00FF00u; }},
        {"player_avatar_backlight_9", "#800000FF",
         [&] {
             // The colour comes back through the second argument, so both the return value and the
             // result count. "#800000FF" is alpha 80, red 00, green 00, blue FF, and is stored as
             // alpha, blue, green, red: 0x80FF0000.
             Poker::gui::CGameOptionsHolder::Color color = 0;
             return m.getPlayerAvatarBacklight(9, color) && color == 0x80FF0000u;
         }},
        {"player_avatar_backlight_x", "#800000FF", [&] { return true; }},  // logged, skipped
        {"FavoriteSeat", "6:2 9:4 bad", [&] { return m.favoriteSeats().seatFor(9) == 4; }},
        {"FavoriteTable", "5;x;7", [&] { return m.favoriteTables().contains(7) && m.favoriteTables().contains(5); }},
        {"TableHotKeys_ActiveFrameColor", "not a colour", [&] { return m.tableHotKeys().m_activeFrameColor == frameBefore; }},
        {"TableHotKeys_NextFrameColor", "FF0000FF", [&] { return m.tableHotKeys().m_nextFrameColor == 0xFF0000FFu; }},
        {"TableHotKeys_UseHotKeys", "1", [&] { return m.tableHotKeys().m_useHotKeys; }},
        {"TableHotKeys_FoldHotKeySequence", "Ctrl+F", [&] { return str(m.tableHotKeys().m_fold) == "Ctrl+F"; }},
        {"player_note_5", R"(<player-note id="5" nick="bob" note="tight" modified=""/>)",
         [&] { return m.findPlayerNote(5) != nullptr && str(m.findPlayerNote(5)->note()) == "tight"; }},
        {"player_note_6", "<broken", [&] { return m.findPlayerNote(6) == nullptr; }},
        {"MaxSessionSeconds", "60", [&] { return true; }},  // unknown here: logged and skipped
    };
    Options list;
    for (const Case& c : cases)
        list.emplace_back(c.name, c.value);
    receive(list);
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds()) << c.name << " = " << c.value;
    EXPECT_EQ(optionsChangedPosted(*m.dataModel()), 1u);
    // No preset option arrived: the presets are as they were.
    EXPECT_EQ(m.getBetPresets().m_keys, presetsBefore.m_keys);

    // "0" turns an option off; presets arrive field by field over the current ones.
    receive({{"RunItTwice", "0"}, {"ChangeCashPercent2", "75"}, {"ChangeCashBBValue4", "3.5"},
             {"ChangeCashBtn1PreKey", "cbt.bank"}, {"ChangeCashPercent3", "-1"}});
    EXPECT_FALSE(m.getRunItTwice());
    // Option names count from 1 and the arrays from 0: ChangeCashPercent2 lands in m_percents[1],
    // ChangeCashBBValue4 in m_bigBlinds[3].
    EXPECT_EQ(m.getBetPresets().m_percents[1], 75u);
    // "-1" is no valid percentage, so the third preset keeps its earlier value.
    EXPECT_EQ(m.getBetPresets().m_percents[2], presetsBefore.m_percents[2]);
    EXPECT_DOUBLE_EQ(m.getBetPresets().m_bigBlinds[3], 3.5);
    EXPECT_EQ(str(m.getBetPresets().m_keys[Poker::gui::CBetPresets::preFlopIndex(0)]), "cbt.bank");

    // Another window's list changes nothing.
    int otherWindow = 0;
    m.handleNotification(*reply(message("GetFullPlayerOptionsList"),
                                withOptions("CustomOptionsList", {{"RunItTwice", "1"}}), &otherWindow));
    // The option was turned off above and the other window's list says "1", so a list taken by
    // mistake would show here.
    EXPECT_FALSE(m.getRunItTwice());
}

// The reply holds only a result code, so the names to remove come from the request that was
// uploaded. A refused upload must leave the local copies alone, or the player's settings would be
// lost on both sides.
TEST_F(CoreServerOptionsTest, AConfirmedUploadRemovesTheLocalCopiesByExactName)
{
    RecordingManager& m = offlineManager();
    // The id is part of several local keys, so it has to be set before the reply is handled.
    m.dataModel()->playerState().setPlayerId(1001);
    const std::vector<std::string> removable = {"PlayerSubRate_1001",
                                                "PlayerSpecificOptions/1001/AutoRebuyEnabled",
                                                "PlayerSpecificOptions/1001/AutoRebuyAmountInBb",
                                                "RunItTwice",
                                                "UseFoldAsFastFold",
                                                "TableHotKeys_UseHotKeys",
                                                "ChangeCashPercent2",
                                                "PlayerSpecificOptions/1001/AvatarsBacklight"};
    // Server names and local keys are not always equal: PlayerCustomSubRate belongs to
    // PlayerSubRate_1001, the AutoRebuy names sit under the player's own path, and
    // player_avatar_backlight_7 removes the whole AvatarsBacklight entry. RunItTwiceX guards
    // against matching by prefix.
    const Options uploaded = {{"PlayerCustomSubRate", "5"},     {"AutoRebuyEnabled", "1"},
                              {"AutoRebuyAmountInBb", "20"},    {"RunItTwice", "1"},
                              {"UseFoldAsFastFold", "1"},       {"TableHotKeys_UseHotKeys", "1"},
                              {"ChangeCashPercent2", "50"},     {"player_avatar_backlight_7", "#800000FF"},
                              {"RunItTwiceX", "1"}};
    // The refused round runs first, and each round writes all keys anew, so the second does not
    // depend on what the first left.
    for (const int code : {1, 0})
    {
        SCOPED_TRACE(code);
        Poker::cc::CSettings settings;
        for (const std::string& key : removable)
            settings.setString(CStringUtf8(key.c_str()), CStringUtf8("kept"));
        settings.setString(CStringUtf8("RunItTwiceX"), CStringUtf8("kept"));
        m.handleNotification(*reply(withOptions("CustomOptionsQuery", uploaded, {{"operation", std::to_string('I')}}),
                                    result(code), self()));
        // One check serves both rounds: with code 1 each key must still be there, with code 0 it
        // must be gone.
        for (const std::string& key : removable)
            EXPECT_EQ(settings.contains(CStringUtf8(key.c_str())), code != 0) << key;
        EXPECT_TRUE(settings.contains(CStringUtf8("RunItTwiceX")));  // no exact match: kept
        // This key survives both rounds by design, so the test removes it itself.
        settings.remove(CStringUtf8("RunItTwiceX"));
    }
    // The queue was not emptied earlier, so the count covers the whole test, both rounds together.
    EXPECT_EQ(optionsChangedPosted(*m.dataModel()), 2u);
}

// With "#" the digits are red, green, blue with an optional alpha in front; six digits get alpha
// FF, so "#FF0000" becomes 0xFF0000FF. Without "#" the text is the stored number itself, and
// "80FF0000" is taken as it stands. Three digits, letters beyond F, an empty text and nine digits,
// too many for 32 bits, are refused.
TEST_F(CoreServerOptionsTest, ColoursReadBothLayoutsAndRefuseJunk)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::uint32_t color;
    };
    for (const Case& c : {Case{"#FF0000", true, 0xFF0000FFu}, Case{" #7F00FF00 ", true, 0x7F00FF00u},
                          Case{"#FFF", false, 0}, Case{"#GG0000", false, 0}, Case{"80FF0000", true, 0x80FF0000u},
                          Case{"", false, 0}, Case{"1FFFFFFFF", false, 0}})
    {
        // Starts at 0, so for refused text the second check shows that no half-read colour is left
        // behind.
        std::uint32_t color = 0;
        EXPECT_EQ(CCoreAppManager::parseOptionColor(CStringUtf8(c.text), color), c.ok) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
}

}  // namespace

namespace
{

// The session-duration manager's host: no windows.
class QuietHost : public Poker::cc::ISessionDurationHost
{
public:
    // No open tables, so the session manager finds nothing to close when a limit runs out.
    std::vector<CTableWindow> openTableWindows() override { return {}; }
    void closeTableWindow(void*) override {}
    void* mainWindow() override { return nullptr; }
    // Hands the key back as the text, so no translation needs to be loaded.
    CStringUtf8 mainWindowText(const CStringUtf8& key) override { return key; }
    CStringUtf8 formatPeriod(std::int32_t seconds) override { return CStringUtf8(std::to_string(seconds).c_str()); }
    void showInformation(const CStringUtf8&) override {}
};

// The same conversion as in withOptions(), but as a bare list, because applySessionOptions() takes
// the options without a message around them.
std::vector<Poker::CPlayerOptionInfo> optionList(const Options& options)
{
    std::vector<Poker::CPlayerOptionInfo> list;
    for (const auto& option : options)
    {
        Poker::CPlayerOptionInfo info;
        info.m_key = CStringUtf8(option.first.c_str());
        info.m_value = CStringUtf8(option.second.c_str());
        list.push_back(info);
    }
    return list;
}

TEST_F(CoreServerOptionsTest, SessionOptionsSkipJunkOneByOneAndStartTheTiming)
{
    // The timing reads the wall clock at its start and again at its first tick: a second turning
    // over between the two would count one second of session.
    zad::test::ManualClock clock;
    RecordingManager& m = offlineManager();
    CPokerConfiguration::instance()->setUseResponsibleGaming(true);
    // Declared before the session managers that point to it, so it is destroyed after them.
    QuietHost host;
    struct Case
    {
        Options options;
        std::int32_t limit;
        std::int32_t seconds;
        const char* start;  // empty: "now" is taken
    };
    // Each option is judged alone. A limit of "0", "abc" or 99999999999, which is beyond 32 bits,
    // leaves -1, no limit; bad elapsed seconds leave 0. " 3600 " is trimmed and taken, and a start
    // that is no date is replaced by the present time.
    const Case cases[] = {
        {{{"MaxSessionSeconds", "0"}, {"SessionSeconds", "abc"}}, -1, 0, ""},
        {{{"MaxSessionSeconds", "abc"}, {"SessionSeconds", "-5"}}, -1, 0, ""},
        {{{"MaxSessionSeconds", "99999999999"}, {"SessionSeconds", "99999999999"}}, -1, 0, ""},
        {{{"MaxSessionSeconds", " 3600 "}, {"SessionSeconds", "120"}, {"SessionStartingTime", "2026-12-14 08:00:00"}},
         3600,
         120,
         "2026-12-14 08:00:00"},
        {{{"SessionStartingTime", "yesterday"}}, -1, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options.front().first + "=" + c.options.front().second);
        // A new session manager for each case, so a refused value is compared with the defaults
        // and not with the case before.
        Poker::cc::CSessionDurationManager sessions(m.dataModel(), &host);
        m.applySessionOptions(optionList(c.options), &sessions);
        EXPECT_EQ(sessions.maxSessionSeconds(), c.limit);
        EXPECT_EQ(sessions.sessionSeconds(), c.seconds);
        if (*c.start != '\0')
            EXPECT_EQ(str(sessions.sessionStartingTime()), c.start);
        else
            EXPECT_LE(std::abs(zad::base::timeDiff(zad::base::utcNow(), sessions.sessionStartingTime())), 5);
        // The timing starts even when none of the options could be used.
        EXPECT_TRUE(sessions.isRunning());
        sessions.stop();
    }
    // Without responsible gaming the figures are read and ignored.
    CPokerConfiguration::instance()->setUseResponsibleGaming(false);
    Poker::cc::CSessionDurationManager idle(m.dataModel(), &host);
    m.applySessionOptions(optionList({{"MaxSessionSeconds", "3600"}}), &idle);
    // 3600 would be a valid limit, so -1 shows that the configuration switch alone holds it back.
    EXPECT_EQ(idle.maxSessionSeconds(), -1);
    EXPECT_FALSE(idle.isRunning());
}

// The test calls the tick by hand. With a period of 5 minutes, 300 s, the steps add up to 290
// (no), 300 (asks), then from that request 10 (no), 290 (no) and 300 (asks). A request restarts
// the period, and exactly 300 s is enough.
TEST_F(CoreServerOptionsTest, TheExchangeRatesAreAskedOncePerPeriodOnTheTenSecondTick)
{
    zad::test::ManualClock clock;
    CPokerConfiguration* config = CPokerConfiguration::instance();
    // Kept to be put back at the end, because the configuration outlives this test.
    const quint32 savedPeriod = config->mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes();
    RecordingManager& m = offlineManager();
    // A period of 0 means no requests at all, so the timer must not even start.
    config->setMainLobbyCurrencyExchangeRateUpdatePeriodInMinutes(0);
    m.startExchangeRateTimer();
    EXPECT_FALSE(m.exchangeRateTimerRunning());

    config->setMainLobbyCurrencyExchangeRateUpdatePeriodInMinutes(5);
    m.startExchangeRateTimer();
    ASSERT_TRUE(m.exchangeRateTimerRunning());
    // The time is already set when the timer starts, so the first period counts from the start and
    // not from a first request.
    const std::string started = str(m.lastExchangeRateTime());
    struct Step
    {
        std::int64_t advanceSeconds;
        bool asks;
    };
    for (const Step& step : {Step{290, false}, Step{10, true}, Step{10, false}, Step{280, false}, Step{10, true}})
    {
        // The clock takes milliseconds, the steps are in seconds.
        clock.advance(step.advanceSeconds * 1000);
        EXPECT_EQ(m.onExchangeRateTimer(), step.asks) << clock.utcSeconds();
    }
    // The second request came 290 + 10 + 10 + 280 + 10 = 600 s after the start; the ticks that did
    // not ask left the time unchanged.
    EXPECT_EQ(zad::base::timeDiff(m.lastExchangeRateTime(), CStringUtf8(started.c_str())), 600);
    config->setMainLobbyCurrencyExchangeRateUpdatePeriodInMinutes(savedPeriod);
    // The manager belongs to the fixture and would outlive the local clock, so it is let go here
    // while the clock still exists.
    manager.reset();
}

}  // namespace

namespace
{

TEST_F(CoreServerOptionsTest, LimitChangesAreSentOnlyWhenSomethingChanges)
{
    RecordingManager& m = offlineManager();
    using Change = CCoreAppManager::LimitChange;
    // The record the requests are compared with: an active weekly limit of 500, an inactive buy-in
    // limit of 100 and an exclusion of exactly one day.
    Poker::CPlayerLimitsInfo kept;
    kept.m_moneyType = 'R';
    kept.m_weeklyDepositLimitActive = true;
    kept.m_weeklyDepositLimitAmount = 500;
    kept.m_mttBuyinLimitActive = false;
    kept.m_mttBuyinLimitAmount = 100;
    kept.m_selfExcludeActive = true;
    kept.m_selfExcludeStartDate = CStringUtf8("2026-12-01 00:00:00");
    kept.m_selfExcludeEndDate = CStringUtf8("2026-12-02 00:00:00");
    m.updatePlayerLimits('R', kept);

    // Logged out or without responsible gaming: nothing.
    EXPECT_FALSE(m.changeWeeklyDepositLimit(Change{true, 'R', 900, nullptr}));
    m.dataModel()->loginState().setLoggedIn(true);
    // Being logged in is not enough: the same request stays unsent until responsible gaming is
    // switched on as well.
    EXPECT_FALSE(m.changeWeeklyDepositLimit(Change{true, 'R', 900, nullptr}));
    CPokerConfiguration::instance()->setUseResponsibleGaming(true);

    struct Case
    {
        const char* name;
        // A pointer to the method lets one table run through all the limits, which share the same
        // signature.
        bool (CCoreAppManager::*change)(const Change&);
        Change request;
        bool sent;
    };
    // Two inactive states count as equal whatever their amounts, so 999 against 100 is not sent.
    // Money type 'Z' has no record to compare with, so even an inactive 0 goes out. For the
    // exclusion the amount is a length in seconds, compared with end minus start: 86400 equals the
    // stored day, 90000 does not.
    const Case cases[] = {
        {"same active amount", &CCoreAppManager::changeWeeklyDepositLimit, {true, 'R', 500, nullptr}, false},
        {"another amount", &CCoreAppManager::changeWeeklyDepositLimit, {true, 'R', 400, nullptr}, true},
        {"switched off", &CCoreAppManager::changeWeeklyDepositLimit, {false, 'R', 500, nullptr}, true},
        {"inactive with another amount", &CCoreAppManager::changeMttBuyinLimit, {false, 'R', 999, nullptr}, false},
        {"inactive switched on", &CCoreAppManager::changeMttBuyinLimit, {true, 'R', 100, nullptr}, true},
        {"unknown money type", &CCoreAppManager::changeSngBuyinLimit, {false, 'Z', 0, nullptr}, true},
        {"no low-bet record change", &CCoreAppManager::changeNlplLowBetLimit, {false, 'R', 7, nullptr}, false},
        {"same exclusion period", &CCoreAppManager::changeSelfExclusion, {true, 'R', 86400, nullptr}, false},
        {"longer exclusion", &CCoreAppManager::changeSelfExclusion, {true, 'R', 90000, nullptr}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ((m.*c.change)(c.request), c.sent) << c.name;
}

// Reading the result: 0 means done at once, 86400 is the delay in seconds until a scheduled
// loosening takes effect, and a negative number is how many seconds are still missing from the
// week since the last change. Tightening is never made to wait.
TEST_F(CoreServerOptionsTest, TheSessionLimitLoosensOnceAWeekAfterADay)
{
    zad::test::ManualClock clock;
    RecordingManager& m = offlineManager();
    QuietHost host;
    Poker::cc::CSessionDurationManager sessions(m.dataModel(), &host);
    // Logged out or without a manager nothing changes, and that is not reported as done.
    EXPECT_EQ(m.changeSessionDurationLimit(100, &sessions), CCoreAppManager::kSessionLimitUnavailable);
    // The initial -1 stands for no limit, so the refused call left no trace.
    EXPECT_EQ(sessions.maxSessionSeconds(), -1);
    m.dataModel()->loginState().setLoggedIn(true);
    EXPECT_EQ(m.changeSessionDurationLimit(100, nullptr), CCoreAppManager::kSessionLimitUnavailable);

    // Going from no limit to any limit is a tightening, so it applies without the week's wait.
    EXPECT_EQ(m.changeSessionDurationLimit(100, &sessions), 0);
    EXPECT_EQ(sessions.maxSessionSeconds(), 300);  // at least 300 s
    EXPECT_EQ(m.changeSessionDurationLimit(300, &sessions), 0);
    EXPECT_EQ(m.changeSessionDurationLimit(3600, &sessions), -604800);  // loosening right after a change
    clock.advance(604799LL * 1000);
    EXPECT_EQ(m.changeSessionDurationLimit(3600, &sessions), -1);  // a second short of a week
    EXPECT_EQ(sessions.maxSessionSeconds(), 300);
    EXPECT_FALSE(sessions.hasScheduledChange());
    // The refused attempt one second earlier did not restart the week, or this second would not be
    // enough.
    clock.advance(1000);
    EXPECT_EQ(m.changeSessionDurationLimit(3600, &sessions), 86400);  // exactly a week
    EXPECT_TRUE(sessions.hasScheduledChange());
    EXPECT_EQ(sessions.scheduledMaxSessionSeconds(), 3600);
    // Scheduling does not touch the limit in force: 300 still holds until the day has passed.
    EXPECT_EQ(sessions.maxSessionSeconds(), 300);
    EXPECT_EQ(m.changeSessionDurationLimit(0, &sessions), 3363100);  // already scheduled
    // Tightening while a loosening is scheduled applies at once and drops the schedule.
    EXPECT_EQ(m.changeSessionDurationLimit(200, &sessions), 0);
    // The 200 was raised to 300, the value already in force. Even so the request counts as a
    // change: it cancels the schedule and starts a new week.
    EXPECT_EQ(sessions.maxSessionSeconds(), 300);
    EXPECT_FALSE(sessions.hasScheduledChange());
    EXPECT_EQ(m.changeSessionDurationLimit(3600, &sessions), -604800);  // the change restarted the week
    manager.reset();
}

// Unlike the test above, the second request really lowers the limit in force, from 7200 to 3600,
// while a move to no limit is waiting.
TEST_F(CoreServerOptionsTest, ATighterSessionLimitWhileALooseningIsScheduledStopsTheLoosening)
{
    zad::test::ManualClock clock;
    RecordingManager& m = offlineManager();
    QuietHost host;
    Poker::cc::CSessionDurationManager sessions(m.dataModel(), &host);
    m.dataModel()->loginState().setLoggedIn(true);
    // ASSERT in these three steps, because each one builds on the state left by the one before.
    ASSERT_EQ(m.changeSessionDurationLimit(7200, &sessions), 0);
    // Eight days, 691200 s, is past the week of 604800 s, so the next loosening is accepted.
    clock.advance(8LL * 86400 * 1000);
    // -1 asks for no limit, the loosest value there is; it is scheduled for a day later and not
    // applied now.
    ASSERT_EQ(m.changeSessionDurationLimit(-1, &sessions), 86400);
    ASSERT_EQ(m.changeSessionDurationLimit(3600, &sessions), 0);
    EXPECT_EQ(sessions.maxSessionSeconds(), 3600);
    EXPECT_FALSE(sessions.hasScheduledChange());  // the looser value never comes into force
    manager.reset();
}

}  // namespace

}  // namespace zad_core_server_options_test
