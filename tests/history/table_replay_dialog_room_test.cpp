// The hand replay window on both back ends over the test skin, with hands the scripted room dealt
// and answered for: where it opens, the button states of each playback state, the state steps
// forward and back, the previous and next hand, and the playback delay.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPixmap>
#include <QString>

#include <cstdlib>

#include "history/table_replay_dialog.h"
#include "history/table_replay_dialog_impl.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/check_box.h"
#include "scl/image.h"
#include "scl/track_bar.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/history/replay_room_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_replay_dialog_room_test
{

namespace
{

using Poker::forms::ITableReplayDialog;
using replaytest::kTable;

struct WidgetEnd
{
    using Window = Poker::forms::CWidgetTableReplayDialog;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableReplayDialog;
    static constexpr const char* kName = "quick";
};

template <typename End>
class ReplayWindowTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite()
    {
        zad::test::ensureSceneApplication();
        pokertabletest::loadAllTableSkins();
    }
    void SetUp() override
    {
        Poker::forms::setReplayStepDelayMs(1000);
        room.start();
    }
    void TearDown() override
    {
        windows.clear();
        room.stop();
        Poker::forms::setReplayStepDelayMs(1000);
    }

    // Keeps the hands, fetches their list and replays, and opens a window on the first.
    Window& open(const std::vector<std::uint32_t>& games)
    {
        for (std::uint32_t game : games)
            room.keep(replaytest::playedHand(game));
        EXPECT_TRUE(room.fetch(games)) << room.room.lastMessagesText(10);
        return openWindow(games.front());
    }
    Window& openWindow(std::uint32_t game)
    {
        const Poker::CTableInfo info = room.model.tables().getTableInfo(kTable);
        auto window = std::make_unique<Window>(&room.model, room.pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        window->prepareReplay(game);
        windows.push_back(std::move(window));
        return *windows.back();
    }
    static const Poker::CClientGameStateBase* drawn(Window& window)
    {
        return window.Poker::gui::ITableDialogBase::gameData()->gameState().get();
    }
    // "e" enabled or "-" disabled, "v" visible or "h" hidden, per control; "x" when absent.
    static std::string look(Window& window, std::int32_t id)
    {
        Poker::scl::IWindow* control = window.replayControl(id);
        if (control == nullptr)
            return "x";
        return std::string(control->isEnabled() ? "e" : "-") + (control->isHidden() ? "h" : "v");
    }
    static std::string buttons(Window& window)
    {
        std::string text;
        for (std::int32_t id : {ITableReplayDialog::kPlayId, ITableReplayDialog::kPauseId, ITableReplayDialog::kStopId,
                                ITableReplayDialog::kPreviousHandId, ITableReplayDialog::kNextHandId,
                                ITableReplayDialog::kPreviousStateId, ITableReplayDialog::kNextStateId,
                                ITableReplayDialog::kRepeatId})
            text += look(window, id) + " ";
        return text;
    }

    replaytest::ReplayRoom room;
    Poker::gui::CPokerDialogsHolder holder;
    std::vector<std::unique_ptr<Window>> windows;
};

using Ends = testing::Types<WidgetEnd, QuickEnd>;
TYPED_TEST_SUITE(ReplayWindowTest, Ends);

// Prepared on the state where the hand is over; every control of the skin there, with its text.
TYPED_TEST(ReplayWindowTest, OpensStoppedWhereTheHandIsOver)
{
    auto& window = this->open({5001});
    const auto* state = this->drawn(window);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->gameId, 5001u);
    EXPECT_EQ(state->tableState, 3);
    EXPECT_FALSE(window.isPlaying());
    EXPECT_TRUE(window.isRestartPending());
    zad::base::CStringUtf8 title;
    static_cast<Poker::scl::IWindow&>(window).getText(title);
    EXPECT_EQ(std::string(title.c_str()).rfind("Replay: ", 0), 0u) << title.c_str();
    EXPECT_EQ(window.getDialogId(), zad::base::CStringUtf8("120_p_e"));
    for (std::int32_t id : {ITableReplayDialog::kCaptionId, ITableReplayDialog::kViewLobbyId,
                            ITableReplayDialog::kOpenTableId, ITableReplayDialog::kSelectGameId,
                            ITableReplayDialog::kStepByStepId, ITableReplayDialog::kSpeedId})
        EXPECT_NE(window.replayControl(id), nullptr) << id;
    zad::base::CStringUtf8 play;
    window.replayControl(ITableReplayDialog::kPlayId)->getText(play);
    EXPECT_EQ(play, zad::base::CStringUtf8("Play"));
}

// The buttons of each playback state: play, pause, stop, previous and next hand, previous and
// next state, repeat.
TYPED_TEST(ReplayWindowTest, ButtonStatesFollowThePlayback)
{
    auto& window = this->open({5001});
    // Prepared: the repeat button in play's place, nothing to stop, one hand only.
    EXPECT_EQ(this->buttons(window), "eh -h -v -v -v ev -v ev ");
    window.play();
    EXPECT_TRUE(window.isPlaying());
    EXPECT_FALSE(window.isRestartPending());
    // Playing: pause in play's place.
    EXPECT_EQ(this->buttons(window).substr(0, 9), "-h ev ev ");
    window.pause();
    // Paused: play again, stop still possible.
    EXPECT_FALSE(window.isPlaying());
    EXPECT_FALSE(window.isRestartPending());
    EXPECT_EQ(this->buttons(window).substr(0, 9), "ev -h ev ");
    EXPECT_EQ(this->look(window, ITableReplayDialog::kRepeatId), "eh");
    // Step by step: each state ends as if pause was clicked, play shown; the hand moves one
    // state a play.
    auto* box = dynamic_cast<Poker::scl::ICheckBox*>(window.replayControl(ITableReplayDialog::kStepByStepId));
    ASSERT_NE(box, nullptr);
    box->setChecked(true, false);
    const std::uint32_t before = window.Poker::gui::ITableDialogBase::gameData()->stepCursor().stepIdx;
    window.play();
    EXPECT_FALSE(window.isPlaying());
    EXPECT_FALSE(window.isRestartPending());
    EXPECT_EQ(this->buttons(window).substr(0, 9), "ev -h ev ");
    EXPECT_EQ(window.Poker::gui::ITableDialogBase::gameData()->stepCursor().stepIdx, before + 1);
    window.stop();
    EXPECT_FALSE(window.isPlaying());
    EXPECT_TRUE(window.isRestartPending());
    EXPECT_EQ(this->drawn(window)->tableState, 3);
}

// State steps walk the hand's states back to its first and forward to its end, one state a step,
// without animation; the next-state button ends disabled at the end and the window is prepared.
TYPED_TEST(ReplayWindowTest, StateStepsWalkBackAndForth)
{
    auto& window = this->open({5001});
    const std::size_t states = replaytest::stateCount(replaytest::playedHand(5001));
    std::vector<std::int64_t> back;
    for (std::size_t i = 0; i < states + 3; ++i)
    {
        back.push_back(this->drawn(window)->desk.pot());
        if (!window.replayControl(ITableReplayDialog::kPreviousStateId)->isEnabled())
            break;
        window.moveToState(false);
    }
    EXPECT_GE(back.size(), 3u);
    EXPECT_LE(back.size(), states + 1);
    EXPECT_EQ(this->drawn(window)->tableState, 1) << "the first state of the hand";
    EXPECT_TRUE(window.replayControl(ITableReplayDialog::kNextStateId)->isEnabled());
    std::vector<std::int64_t> forward;
    for (std::size_t i = 0; i < states + 3; ++i)
    {
        forward.push_back(this->drawn(window)->desk.pot());
        if (!window.replayControl(ITableReplayDialog::kNextStateId)->isEnabled())
            break;
        window.moveToState(true);
    }
    std::vector<std::int64_t> reversed(back.rbegin(), back.rend());
    EXPECT_EQ(forward, reversed);
    EXPECT_EQ(this->drawn(window)->tableState, 3);
    EXPECT_TRUE(window.isRestartPending());
}

// Previous and next hand walk the table's replay-ready hands; at the ends they stay disabled.
TYPED_TEST(ReplayWindowTest, PreviousAndNextHandWalkTheTable)
{
    auto& window = this->open({5001, 5002, 5003});
    EXPECT_EQ(this->look(window, ITableReplayDialog::kPreviousHandId), "-v");
    window.moveToHand(true);
    EXPECT_EQ(this->drawn(window)->gameId, 5002u);
    window.moveToHand(true);
    EXPECT_EQ(this->drawn(window)->gameId, 5003u);
    EXPECT_EQ(this->look(window, ITableReplayDialog::kNextHandId), "-v");
    window.moveToHand(true);
    EXPECT_EQ(this->drawn(window)->gameId, 5003u);
    window.moveToHand(false);
    window.moveToHand(false);
    EXPECT_EQ(this->drawn(window)->gameId, 5001u);
    EXPECT_EQ(this->drawn(window)->tableState, 3);
    EXPECT_TRUE(window.isRestartPending());
}

// A later hand the store holds no states of is asked for; its answer does not move the window.
TYPED_TEST(ReplayWindowTest, NextHandAsksForAHandTheStoreCannotReplay)
{
    this->room.keep(replaytest::playedHand(5001));
    this->room.keep(replaytest::playedHand(5002));
    ASSERT_TRUE(this->room.fetch({5001}));
    auto& window = this->openWindow(5001);
    ASSERT_TRUE(this->room.model.games().hasNoStartedState(5002));
    window.moveToHand(true);
    EXPECT_TRUE(replaytest::eventually([&] { return this->room.received("GetGameReplay", "gameId", "5002") == 1; }));
    EXPECT_EQ(this->drawn(window)->gameId, 5001u);
}

// A state of another seat count than the table's is refused: the window stays on what it drew.
TYPED_TEST(ReplayWindowTest, AHandOfAnotherSeatCountIsRefused)
{
    this->room.keep(replaytest::playedHand(5001));
    this->room.keep(replaytest::playedHand(5009, 9));
    ASSERT_TRUE(this->room.fetch({5001, 5009}));
    auto& window = this->openWindow(5001);
    window.prepareReplay(5009);
    const auto* state = this->drawn(window);
    ASSERT_NE(state, nullptr);
    EXPECT_NE(state->gameId, 5009u);
    window.moveToState(true);
    window.moveToState(false);
    EXPECT_NE(this->drawn(window)->gameId, 5009u);
}

// The slider's four speeds; a second window starts at 1 with the delay the first one set.
TYPED_TEST(ReplayWindowTest, SpeedSliderSetsTheSharedDelay)
{
    auto& first = this->open({5001});
    auto* slider = dynamic_cast<Poker::scl::ITrackBar*>(first.replayControl(ITableReplayDialog::kSpeedId));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 1);
    const std::vector<std::pair<std::int32_t, std::int32_t>> speeds{{0, 1500}, {2, 750}, {1, 1000}, {3, 500}};
    for (const auto& [position, delay] : speeds)
    {
        first.onValueChanged(slider, position);
        EXPECT_EQ(Poker::forms::replayStepDelayMs(), delay) << position;
    }
    first.onValueChanged(slider, 7);
    EXPECT_EQ(Poker::forms::replayStepDelayMs(), 500);
    auto& second = this->openWindow(5001);
    auto* secondSlider = dynamic_cast<Poker::scl::ITrackBar*>(second.replayControl(ITableReplayDialog::kSpeedId));
    ASSERT_NE(secondSlider, nullptr);
    EXPECT_EQ(secondSlider->value(), 1);
    EXPECT_EQ(Poker::forms::replayStepDelayMs(), 500);
}

// At speed 3 the real timer plays the hand to its end, half a second between states; a speed
// change while it waits arms the wait again.
TYPED_TEST(ReplayWindowTest, TheTimerPlaysTheHandToItsEnd)
{
    auto& window = this->open({5001});
    Poker::forms::setReplayStepDelayMs(500);
    const auto began = std::chrono::steady_clock::now();
    window.play();
    ASSERT_TRUE(window.isPlaying());
    auto* slider = dynamic_cast<Poker::scl::ITrackBar*>(window.replayControl(ITableReplayDialog::kSpeedId));
    ASSERT_NE(slider, nullptr);
    window.onValueChanged(slider, 3);
    ASSERT_TRUE(replaytest::eventually([&] { return !window.isPlaying(); }, 20000));
    const auto took = std::chrono::steady_clock::now() - began;
    // The first state is drawn at once; every later one after a wait.
    const std::size_t states = replaytest::stateCount(replaytest::playedHand(5001));
    EXPECT_GE(took, std::chrono::milliseconds(500 * static_cast<int>(states - 3)));
    EXPECT_TRUE(window.isRestartPending());
    EXPECT_EQ(this->drawn(window)->tableState, 3);
    // Pictures of the window, for the eye.
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
    {
        Poker::scl::CImage image;
        if (static_cast<Poker::scl::IWindow&>(window).grab(image, Poker::scl::CPoint()))
            image.pixmap().save(QString(folder) + "/replay_" + TypeParam::kName + ".png");
    }
}

}  // namespace

}  // namespace zad_table_replay_dialog_room_test
