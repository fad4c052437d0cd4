// The replay window and the played-hands selector on the default skin the program ships, on both
// back ends: every control of the window has its place and text, none shows a raw key.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <QPixmap>
#include <QString>

#include "history/table_game_selector_dialog.h"
#include "history/table_replay_dialog_impl.h"
#include "scl/image.h"
#include "scl/window.h"
#include "tests/history/replay_room_support.h"
#include "tests/table/poker/shipped_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_replay_dialog_default_skin_test
{

namespace
{

using Poker::forms::ITableReplayDialog;
using replaytest::kTable;

// The typed tests below compile once for each end. Window picks the dialog class under test, and
// kName goes into the picture names so that the two runs do not overwrite each other's files.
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

// Saves a picture only when ZAD_REPLAY_PICTURES names a folder; an ordinary run returns at once. A
// grab or save that fails is passed over, so pictures never decide a test's result.
void savePicture(Poker::scl::IWindow& window, const std::string& name)
{
    const char* folder = std::getenv("ZAD_REPLAY_PICTURES");
    if (folder == nullptr)
        return;
    Poker::scl::CImage image;
    if (window.grab(image, Poker::scl::CPoint()))
        image.pixmap().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

template <typename End>
class ReplayDefaultSkinTest : public testing::Test
{
protected:
    // Each suite loads the skins it is about: the process's other suites load others.
    static void SetUpTestSuite()
    {
        zad::test::ensureSceneApplication();
        // The macro has to be a string literal, because the slash is joined to it at compile time.
        pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");
    }
    void SetUp() override { room.start(); }
    void TearDown() override
    {
        // The window was built with pointers to the room's model and pump, so it goes before the
        // room stops.
        window.reset();
        room.stop();
    }

    // Members are destroyed in reverse order, so window stays declared after the room and the
    // holder it points to.
    replaytest::ReplayRoom room;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<typename End::Window> window;
};

using Ends = testing::Types<WidgetEnd, QuickEnd>;
TYPED_TEST_SUITE(ReplayDefaultSkinTest, Ends);

TYPED_TEST(ReplayDefaultSkinTest, EveryControlHasItsPlaceAndText)
{
    // The room has to keep the hand before fetch asks for it; without a fetched hand,
    // prepareReplay would have nothing to show.
    this->room.keep(replaytest::playedHand(7001));
    ASSERT_TRUE(this->room.fetch({7001}));
    const Poker::CTableInfo info = this->room.model.tables().getTableInfo(kTable);
    this->window = std::make_unique<typename TypeParam::Window>(&this->room.model, this->room.pump.get(), info,
                                                                &this->holder);
    auto& window = *this->window;
    // The fixture's unique_ptr owns the window. If the window also deleted itself, it would be
    // freed twice.
    window.setAutoDelete(false);
    window.createGameData(info, 0, false);
    // With animation off, the steps further down can be pictured right after each call.
    window.setAnimation(false);
    ASSERT_TRUE(zad::test::openHost(window, QSize(800, 560)));
    window.prepareReplay(7001);
    for (std::int32_t id :
         {ITableReplayDialog::kCaptionId, ITableReplayDialog::kViewLobbyId, ITableReplayDialog::kOpenTableId,
          ITableReplayDialog::kSelectGameId, ITableReplayDialog::kPlayId, ITableReplayDialog::kPauseId,
          ITableReplayDialog::kStopId, ITableReplayDialog::kPreviousHandId, ITableReplayDialog::kNextHandId,
          ITableReplayDialog::kPreviousStateId, ITableReplayDialog::kNextStateId, ITableReplayDialog::kStepByStepId,
          ITableReplayDialog::kSpeedId, ITableReplayDialog::kRepeatId})
    {
        Poker::scl::IWindow* control = window.replayControl(id);
        // Stops the test on a missing control, since the lines below call through the pointer. The
        // id is printed because the loop itself does not tell which control failed.
        ASSERT_NE(control, nullptr) << id;
        zad::base::CStringUtf8 text;
        control->getText(text);
        const std::string shown(text.c_str());
        // A text that was not resolved would show its key, and the key's prefix gives it away:
        // "dlg.play" is found at 0, while "Play" gives npos.
        EXPECT_EQ(shown.find("dlg."), std::string::npos) << id << " " << shown;
        EXPECT_EQ(shown.find("/table"), std::string::npos) << id << " " << shown;
    }
    zad::base::CStringUtf8 title;
    static_cast<Poker::scl::IWindow&>(window).getText(title);
    // Searching backwards from position 0 can match only at the very start, so the result is 0 for
    // "Replay: " followed by anything and npos for any other title.
    EXPECT_EQ(std::string(title.c_str()).rfind("Replay: ", 0), 0u) << title.c_str();
    savePicture(window, std::string("default_replay_") + TypeParam::kName);
    // The replay opens where the hand is over, so two steps back give a second picture from within
    // the hand.
    window.moveToState(false);
    window.moveToState(false);
    savePicture(window, std::string("default_replay_step_") + TypeParam::kName);

    // The selector of the table over the same skin (a Widgets dialog on both).
    auto* selector = Poker::forms::CTableGameSelectorDialog::show(&this->room.model, this->room.pump.get(), kTable, 0, 0);
    ASSERT_NE(selector, nullptr);
    // The selector's list may fill after show returns. Waiting for the single kept hand also makes
    // sure that the picture is not taken of an empty list.
    ASSERT_TRUE(replaytest::eventually([&] { return selector->data().games().size() == 1; }));
    savePicture(*selector, "default_selector");
    selector->close(0);
    // The selector works on this room's model and pump, so the test gives it up to two seconds to
    // go away before TearDown stops the room.
    replaytest::eventually([] { return Poker::forms::CTableGameSelectorDialog::instance() == nullptr; }, 2000);
}

}  // namespace

}  // namespace zad_table_replay_dialog_default_skin_test
