// The table window's common timers over the common class, on both back ends: the time-bank
// caption and countdown, the table duration notice, the closed-table boxes, the pop-ups the seat
// and dealer timers end, and the ids the common logic leaves to others.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "base/date_time.h"
#include "base/exception.h"
#include "datamodel/notification.h"
#include "gui/action_button.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_timers_test
{

namespace
{

using namespace commontest;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kTable = 116;

// One percent sign in the format gives plain seconds; two give minutes, with seconds for the
// second number. The signs themselves are counted, not the number conversions, so "%s %d" with 65
// counts as two and its %d prints 1, the minutes.
TEST(TimeBankCaption, FormatsTheSecondsOrTheMinutesAndSecondsByTheCountOfPercents)
{
    struct Case
    {
        const char* format;
        std::int64_t seconds;
        const char* expected;
    };
    // Time below zero is shown as zero: -3 gives "0 s" and -70 gives "0:00". With 125 s the
    // two-number form gives 125 / 60 = 2 and a remainder of 5, padded to "2:05". A doubled percent
    // prints as one, and a lone one at the end is kept.
    const Case cases[] = {
        {"%d", 65, "65"},
        {"%d:%02d", 65, "1:05"},
        {"%d s", -3, "0 s"},
        {"%d:%02d", -70, "0:00"},
        // No conversion of any other kind reads memory: they stay as they stand.
        {"%s", 65, "%s"},
        {"%n%d", 65, "%n1"},
        {"%s %d", 65, "%s 1"},
        {"100%%", 65, "100%"},
        {"%d%", 65, "1%"},
        {"%", 65, "%"},
        {"\xD0\x91\xD0\xB0\xD0\xBD\xD0\xBA %d:%02d \xE2\x8F\xB3", 125,
         "\xD0\x91\xD0\xB0\xD0\xBD\xD0\xBA 2:05 \xE2\x8F\xB3"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ITableDialogCommon::timeBankCaption(CStringUtf8(c.format), c.seconds).c_str(), c.expected)
            << c.format << " " << c.seconds;
}

// A time-limited table of an hour whose description was stamped `ago` seconds before now
// (-1: no stamp).
Poker::CTableInfo timedTable(std::int64_t ago, std::uint32_t limit = 3600)
{
    Poker::CTableInfo info = commonTable(kTable);
    info.m_flags |= Poker::CTableInfo::kFlagTimeLimited;
    info.m_playTimeLimit = limit;
    info.m_doneManualResume = true;
    // The offset is negated, so an `ago` of 3299 puts the stamp 3299 s in the past. A negative
    // `ago` leaves the stamp as commonTable made it.
    if (ago >= 0)
        info.m_resumeStamp = zad::base::addSeconds(zad::base::utcNowAsString(), static_cast<std::int32_t>(-ago));
    return info;
}

TEST(TableDurationLeft, CountsFromTheStampOnTheServersClock)
{
    // The manual clock has to be in place before the first reading of the time, since timedTable
    // reads it again for each stamp and the exact differences below need both readings to agree.
    zad::test::ManualClock clock;
    const CStringUtf8 now = zad::base::utcNowAsString();
    // The limit less the time since the stamp: 3600 - 3299 = 301.
    EXPECT_EQ(ITableDialogCommon::tableDurationLeft(timedTable(3299), now), 301);
    // Without a stamp the whole limit is still left.
    EXPECT_EQ(ITableDialogCommon::tableDurationLeft(timedTable(-1), now), 3600);
    // An overrun comes back negative, 3600 - 3700 = -100, so a caller has to expect values below
    // zero.
    EXPECT_EQ(ITableDialogCommon::tableDurationLeft(timedTable(3700), now), -100);
    // A stamp ahead of the server's clock counts as now.
    Poker::CTableInfo ahead = timedTable(0);
    // Plain subtraction would give 3600 + 600 = 4200 here, more than the table's whole limit.
    ahead.m_resumeStamp = zad::base::addSeconds(now, 600);
    EXPECT_EQ(ITableDialogCommon::tableDurationLeft(ahead, now), 3600);
    Poker::CTableInfo broken = timedTable(0);
    // Text that can't be read as a date-time throws; it is not treated like a missing stamp. The
    // timer test below shows the handler turning the same kind of input into a false result.
    broken.m_resumeStamp = "yesterday";
    EXPECT_THROW(ITableDialogCommon::tableDurationLeft(broken, now), zad::base::ELogicError);
}

// The window under test, with starting and stopping of table timers made public and the pop-up
// notice written to the call log, so that a test can fire a timer by hand and read what it did.
template <typename End>
class TimerWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    using Poker::gui::ITableDialogBase::startTableTimer;
    using Poker::gui::ITableDialogBase::stopTableTimer;
    // The form is "showPopupInfo", the text, then the milliseconds, parted by spaces. popups()
    // relies on the first word and the tests on the number at the end, so all three have to change
    // together.
    void showPopupInfo(const CStringUtf8& text, std::int32_t ms) override
    {
        this->calls.push_back("showPopupInfo " + std::string(text.c_str()) + " " + std::to_string(ms));
    }
    std::vector<std::string> popups() const
    {
        std::vector<std::string> out;
        for (const std::string& call : this->calls)
            if (call.rfind("showPopupInfo", 0) == 0)
                out.push_back(call);
        return out;
    }
    // A timer that was never created and one that has been stopped both count as not running.
    bool running(std::int32_t id) const
    {
        const Poker::scl::CTimer* timer = this->timerOf(id);
        return timer != nullptr && timer->isRunning();
    }
    // Gives -1 when there is no such timer. The interval says nothing about whether the timer
    // runs, so tests check running() as well.
    int intervalOf(std::int32_t id) const
    {
        const Poker::scl::CTimer* timer = this->timerOf(id);
        return timer != nullptr ? timer->intervalMs() : -1;
    }
};

template <typename End>
class TimersTest : public CommonWindowTest<End>
{
protected:
    using Window = TimerWindow<End>;
    // Opens a window on `info`, storing it in the model both as the permanent record and as the
    // table's state before the window is built. The caller owns the window.
    std::unique_ptr<Window> openTimers(const Poker::CTableInfo& info, CommonWindowOptions options = {})
    {
        this->model.tables().setTablePermanent(info.m_id, info);
        this->model.tables().setTableState(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        // Runs the events that opening has posted, so that they don't fall into the middle of a
        // test.
        QCoreApplication::processEvents();
        return window;
    }
};
TYPED_TEST_SUITE(TimersTest, BothEnds, EndNames);

// The handler for id 1083 works out the time left and either arms itself again or stops. Each row
// calls it once, by hand, so nothing waits for real time.
TYPED_TEST(TimersTest, TableDurationNoticeFiveMinutesBeforeTheEnd)
{
    struct Case
    {
        const char* name;
        std::int64_t ago;
        const char* stamp;
        bool result;
        int nextMs;  // -1: not armed again
        bool notice;
    };
    // With 301 s left the next call is due in 301 - 300 = 1 s, hence 1000 ms. At 300 s the notice
    // shows and the timer is armed for the remaining 300000 ms. At zero or below, such as 3600 -
    // 7200 = -3600, there is neither notice nor timer.
    const Case cases[] = {
        {"301 s left: again when five minutes are left", 3299, nullptr, true, 1000, false},
        {"300 s left: the notice, then again at the end", 3300, nullptr, true, 300000, true},
        {"no time left", 3600, nullptr, true, -1, false},
        {"the end passed long ago", 7200, nullptr, true, -1, false},
        {"a stamp that is no date-time", 0, "2026-13-45 99:00:00", false, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::CTableInfo info = timedTable(c.ago);
        if (c.stamp != nullptr)
            info.m_resumeStamp = c.stamp;
        // A new window for each row keeps the timers and logged pop-ups of one row out of the
        // next.
        auto window = this->openTimers(info);
        ASSERT_TRUE(window->isValid());
        // Nothing in the window's set-up arms the duration timer.
        EXPECT_FALSE(window->running(1083));
        EXPECT_EQ(window->onCommonTimer(1083), c.result);
        EXPECT_EQ(window->running(1083), c.nextMs >= 0);
        if (c.nextMs >= 0)
        {
            EXPECT_EQ(window->intervalOf(1083), c.nextMs);
        }
        const std::vector<std::string> popups = window->popups();
        ASSERT_EQ(popups.size(), c.notice ? 1u : 0u);
        if (c.notice)
        {
            EXPECT_EQ(popups[0].rfind("showPopupInfo The game ends in ", 0), 0u) << popups[0];
            // No percent sign may be left, which shows that the placeholders of the notice text
            // were filled in.
            EXPECT_EQ(popups[0].find('%'), std::string::npos) << popups[0];
            // The last five characters of the log entry are the space and the duration: the notice
            // shows for 3 s.
            EXPECT_EQ(popups[0].substr(popups[0].size() - 5), " 3000") << popups[0];
        }
    }
}

TYPED_TEST(TimersTest, TimeBankCountsDownOnItsButtonAndStopsWhenTheButtonIsGone)
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = "/table_bind";
    auto window = this->openTimers(commonTable(kTable), options);
    ASSERT_TRUE(window->isValid());
    ASSERT_FALSE(window->m_actionButtons.empty());
    auto* button = dynamic_cast<Poker::scl::IButton*>(window->m_actionButtons.front().get());
    ASSERT_NE(button, nullptr);
    // The button must be visible before the first tick, as a hidden one ends the countdown (see
    // the end of this test).
    button->buttonWindow()->setVisible(true);

    // The client sits at seat 2 with 65 s of time while seat 1 acts.
    Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
    auto state = helper->makeGameStateUnique();
    ASSERT_GT(state->seats.size(), 2u);
    state->clientIdx = 2;
    state->activeIdx = 1;
    // 65 s a move, none spent and a state received just now leave 65 s, shown as 1:05.
    state->secPerMove = 65;
    state->seats[2].spentSec = 0;
    state->receivedAt = zad::base::utcNowAsString();

    window->m_timeBankButton = button;
    window->startTableTimer(1082, 1000, true);
    // While the countdown goes on the handler returns false and the timer is left running; true
    // comes with the end.
    EXPECT_FALSE(window->onCommonTimer(1082));
    EXPECT_STREQ(button->buttonWindow()->text().c_str(), "Time bank 1:05");
    // Six seconds pass but just one more tick is fired, and the caption drops from 65 to 59. The
    // time left is therefore taken from the clock, not from the number of ticks.
    this->clock.advance(6000);
    EXPECT_FALSE(window->onCommonTimer(1082));
    EXPECT_STREQ(button->buttonWindow()->text().c_str(), "Time bank 0:59");
    EXPECT_TRUE(window->running(1082));

    // Hidden, then a button that is no action button of the window: the countdown ends.
    button->buttonWindow()->setVisible(false);
    EXPECT_TRUE(window->onCommonTimer(1082));
    EXPECT_EQ(window->m_timeBankButton, nullptr);
    EXPECT_FALSE(window->running(1082));
    window->m_timeBankButton = window->m_btnStandUp.get();
    // The step before stopped the timer, so it is started again; otherwise the last check would
    // hold without the handler doing anything.
    window->startTableTimer(1082, 1000, true);
    EXPECT_TRUE(window->onCommonTimer(1082));
    EXPECT_EQ(window->m_timeBankButton, nullptr);
    EXPECT_FALSE(window->running(1082));
}

TYPED_TEST(TimersTest, ClosedTableTimerClosesOneBoxEveryTickUntilNoneIsLeft)
{
    auto window = this->openTimers(commonTable(kTable));
    ASSERT_TRUE(window->isValid());
    auto* form = static_cast<Poker::scl::IForm*>(window.get());
    // Plain objects stand in for message boxes, as the form's list takes any QObject.
    QObject first;
    QObject second;
    form->registerMessageBox(&first);
    form->registerMessageBox(&second);
    // Started at 5000 ms so that the change to 100 ms, made by the first tick, can be seen.
    window->startTableTimer(10080, 5000, true);
    for (int tick = 0; tick < 2; ++tick)
    {
        SCOPED_TRACE(tick);
        EXPECT_TRUE(window->onCommonTimer(10080));
        EXPECT_TRUE(window->running(10080));
        EXPECT_EQ(window->intervalOf(10080), 100);
    }
    EXPECT_FALSE(form->hasMessageBoxes());
    // Two boxes took two ticks; the third finds the list empty and stops the timer. The result is
    // true in both cases, so it can't be used to tell whether the timer goes on.
    EXPECT_TRUE(window->onCommonTimer(10080));
    EXPECT_FALSE(window->running(10080));
}

// The result and the stopping of the timer are separate: 9079 returns true and keeps running,
// while 6354 returns false and is stopped.
TYPED_TEST(TimersTest, EachIdAnswersAsTheCommonLogicHandlesIt)
{
    auto window = this->openTimers(commonTable(kTable));
    ASSERT_TRUE(window->isValid());
    struct Case
    {
        std::int32_t id;
        bool result;
        bool stops;  // a running timer of that id is stopped
    };
    const Case cases[] = {
        {1079, false, false}, {1080, false, false}, {1081, false, false}, {6354, false, true},
        {9079, true, false},  {9080, true, false},  {9081, false, false}, {9085, true, true},
        {9094, true, true},   {9095, false, true},  {9104, false, true},  {10001, true, true},
        {10010, true, true},  {9084, false, false}, {9105, false, false}, {10011, false, false},
        {12345, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // The timer must be running before the handler is called, or `stops` would prove nothing.
        // A minute is long enough that it doesn't fire by itself during the row.
        window->startTableTimer(c.id, 60000, true);
        EXPECT_EQ(window->onCommonTimer(c.id), c.result);
        EXPECT_EQ(window->running(c.id), !c.stops);
        window->stopTableTimer(c.id);
    }
}

TYPED_TEST(TimersTest, LevelNoticeShowsForTenSecondsAndGoesToTheChatAsADealerLine)
{
    auto window = this->openTimers(commonTable(kTable, 9001));
    ASSERT_TRUE(window->isValid());
    // The text is kept until the timer fires 3 s later; the pop-up and the chat line come from
    // that tick, not from this call.
    window->startLevelNoticeTimer(CStringUtf8("Blinds 50/100"));
    EXPECT_TRUE(window->running(1081));
    EXPECT_EQ(window->intervalOf(1081), 3000);
    // The history may already hold lines, so the new one is measured against this count.
    const std::size_t before = window->history().size();
    EXPECT_FALSE(window->onCommonTimer(1081));
    ASSERT_EQ(window->popups().size(), 1u);
    EXPECT_EQ(window->popups()[0], "showPopupInfo Blinds 50/100 10000");
    ASSERT_EQ(window->history().size(), before + 1);
    EXPECT_EQ(window->history().back().m_authorId, 0u);
    EXPECT_STREQ(window->history().back().m_message.c_str(), "Blinds 50/100");
}

TYPED_TEST(TimersTest, PopupInfoTimerHidesTheNoticeAndClearsItsTag)
{
    CommonWindowOptions options;
    options.bind = {"m_lblPopupInfo"};
    auto window = this->openTimers(commonTable(kTable), options);
    ASSERT_TRUE(window->isValid());
    Poker::scl::IWindow* popup = ITableDialogCommon::windowOf(window->m_lblPopupInfo.get());
    ASSERT_NE(popup, nullptr);
    popup->setText(CStringUtf8("Notice"));
    // Shown and filled first, so that the hiding and clearing below are real changes.
    popup->setVisible(true);
    window->m_popupInfoTag = "tag";
    window->startTableTimer(9080, 3000, true);
    EXPECT_TRUE(window->onCommonTimer(9080));
    // Here the tick stops 9080, whereas the table of ids above expects it to go on running; that
    // window is opened without this label in its bind list.
    EXPECT_FALSE(window->running(9080));
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(popup->text().empty());
    EXPECT_TRUE(window->m_popupInfoTag.empty());
}

TYPED_TEST(TimersTest, ANewGameIsTheClientsOwnOnlyWhenTheClientIsDealtIn)
{
    // A seat index past the seats of the table, for a client that only watches.
    constexpr std::uint32_t kNoSeat = 255;
    struct Case
    {
        const char* name;
        std::uint32_t gameId;
        std::uint32_t clientIdx;
        std::uint32_t seatFlags;
        std::int32_t tableState;
        std::uint32_t ownGame;
        bool marked;
    };
    const std::uint32_t inHand = Poker::CBaseSeat::kInHand;
    // The game becomes the client's own when the client has a seat, that seat is in the hand and
    // not sitting out, and the table state is 1 or 2. Any other game with an id resets the own
    // game to 0, and both outcomes clear the mark.
    const Case cases[] = {
        {"dealt in", 900, 2, inHand, 1, 900, false},
        {"dealt in at the show-down", 901, 2, inHand, 2, 901, false},
        {"seated but sitting out", 902, 2, inHand | Poker::CBaseSeat::kSittingOut, 1, 0, false},
        {"seated, not dealt in", 903, 2, 0, 1, 0, false},
        {"watching", 904, kNoSeat, 0, 1, 0, false},
        {"no hand under way", 905, 2, inHand, 0, 0, false},
        // A state without a game leaves the last own game and its mark alone.
        {"no game id", 0, 2, inHand, 1, 55, true},
    };
    // The setting is shared beyond this test, so its value is read first and put back at the end.
    const std::uint32_t kept = Poker::cc::CSettings().getUInt("LastGameID", 0);
    auto window = this->openTimers(commonTable(kTable));
    ASSERT_TRUE(window->isValid());
    Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row starts from own game 55, marked, and a stored id of 1. None of the rows uses
        // these as its game id, so a value that was left alone can be told from one that was
        // written.
        helper->setLastOwnGameId(55);
        helper->markLastOwnGame();
        Poker::cc::CSettings().setUInt("LastGameID", 1);
        auto state = helper->makeGameStateUnique();
        ASSERT_GT(state->seats.size(), 2u);
        state->gameId = c.gameId;
        state->clientIdx = c.clientIdx;
        state->tableState = c.tableState;
        state->seats[2].flags = c.seatFlags;
        window->onNewGameStarted(Poker::cdm::CNotification(24));
        EXPECT_EQ(helper->lastOwnGameId(), c.ownGame);
        EXPECT_EQ(helper->lastOwnGameMarked(), c.marked);
        // The stored id follows every game with an id, even one the client just watches: 904 is
        // stored though the own game is 0. With id 0 the 1 from above stays.
        EXPECT_EQ(Poker::cc::CSettings().getUInt("LastGameID", 0), c.gameId != 0 ? c.gameId : 1u);
    }
    Poker::cc::CSettings().setUInt("LastGameID", kept);
}

}  // namespace

}  // namespace zad_table_dialog_common_timers_test
