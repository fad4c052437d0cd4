// The table window over the four dialog bases, built from the test skin's table node: its
// construction and layout order, the window keys, the controls of live, replay and preview
// windows, the failure paths of the build, orientation, timers, form events and the
// notification dispatch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/resize_policy.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene.h"
#include "table/window/table_dialog_base_impl.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_base_impl_test
{

namespace
{

using Poker::gui::ITableDialogBase;
using zad::base::CStringUtf8;
using namespace tablewindowtest;

using Bases = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog,
                             Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;
TYPED_TEST_SUITE(TableDialogBaseImplTest, Bases);

// One source on every base: drawing data first, the table's drawing from the table node, the
// scene last; the window registered under its key and sized to the table picture.
TYPED_TEST(TableDialogBaseImplTest, BuildsFromTheTableNodeOnEveryBase)
{
    auto window = this->open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    EXPECT_EQ(window->calls, (std::vector<std::string>{"graphics", "load /table", "scene"}));
    ASSERT_NE(window->scene(), nullptr);
    EXPECT_EQ(window->getDialogId(), "116_e");
    EXPECT_EQ(this->holder.findPokerDialog("116_e", false), window.get());
    EXPECT_EQ(window->designSize().width, zad::test::kTableWidth);
    EXPECT_EQ(window->designSize().height, zad::test::kTableHeight);
    EXPECT_EQ(window->getBackgroundImagePath(), "/table/img[name=background]");
    EXPECT_EQ(window->getCaptionText(), "Table Ten");
    // The one-second timer runs from the end of the set-up.
    EXPECT_NE(window->timer(ITableDialogBase::kSecondTimer), nullptr);
    // The leave button from the skin with the table's text; the pause static made and hidden.
    EXPECT_TRUE(isShown(windowOf(window->leaveButton())));
    EXPECT_EQ(textOf(windowOf(window->leaveButton())), "Leave table");
    ASSERT_TRUE(window->pauseStatic()->staticWindow()->isValid());
    EXPECT_TRUE(window->pauseStatic()->staticWindow()->isHidden());
    // A resize policy left empty: the player may not resize the window.
    EXPECT_FALSE(window->manualResize());
}

TYPED_TEST(TableDialogBaseImplTest, ALayoutReplacesDrawingDataThenScene)
{
    auto window = this->open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    // Watched rather than compared by address: the new scene may take the old one's memory.
    QPointer<QObject> oldScene = window->scene();
    ASSERT_FALSE(oldScene.isNull());
    window->calls.clear();
    window->rule.widthMode = Poker::scl::CResizePolicy::kModeDifference;
    window->loadBackground();
    EXPECT_EQ(window->calls, (std::vector<std::string>{"graphics", "load /table", "scene"}));
    EXPECT_NE(window->scene(), nullptr);
    EXPECT_TRUE(oldScene.isNull());
    // A resize rule on a node without "manual-resize": the player may resize.
    EXPECT_TRUE(window->manualResize());
}

class TableDialogBaseImplWidgetsTest : public TableDialogBaseImplTest<Poker::gui::CWidgetPokerDialog>
{
};

// Every layout hands the window's pocket card order (Chinese games) to the new drawing data.
TEST_F(TableDialogBaseImplWidgetsTest, ALayoutTakesThePocketCardOrder)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    EXPECT_EQ(window->data().cardOrderMode, 0);
    for (const std::int32_t order : {1, 2, 0})
    {
        window->setChinesePocketCardsSortOrder(order);
        window->loadBackground();
        EXPECT_EQ(window->data().cardOrderMode, order);
    }
}

// A replay registers beside the live window; both report the live key when they go. A
// fast-fold table carries the entry in its key.
TEST_F(TableDialogBaseImplWidgetsTest, WindowKeys)
{
    auto live = open(tableOf(1234));
    WindowOptions replay;
    replay.replay = true;
    auto replayWindow = open(tableOf(1234), replay);
    EXPECT_EQ(holder.findPokerDialog("1234_e", false), live.get());
    EXPECT_EQ(holder.findPokerDialog("1234_p_e", false), replayWindow.get());
    EXPECT_EQ(live->closedWindowKey(), "1234_e");
    EXPECT_EQ(replayWindow->closedWindowKey(), "1234_e");

    Poker::CTableInfo fast = tableOf(77);
    fast.m_flags |= 0x100;
    WindowOptions second;
    second.entry = 2;
    auto fastFold = open(fast, second);
    EXPECT_EQ(fastFold->getDialogId(), "77_e_2");
    EXPECT_EQ(holder.findPokerDialog("77_e_2", false), fastFold.get());

    replayWindow.reset();
    EXPECT_EQ(holder.findPokerDialog("1234_p_e", false), nullptr);
    EXPECT_EQ(holder.findPokerDialog("1234_e", false), live.get());
}

// The replay's leave button takes the replay node's text; a preview has no buttons.
TEST_F(TableDialogBaseImplWidgetsTest, ReplayAndPreviewButtons)
{
    WindowOptions replay;
    replay.replay = true;
    auto replayWindow = open(tableOf(1234), replay);
    ASSERT_TRUE(replayWindow->isValid());
    EXPECT_TRUE(isShown(windowOf(replayWindow->leaveButton())));
    EXPECT_EQ(textOf(windowOf(replayWindow->leaveButton())), "Close replay");
    // No orientation button under the replay node: none for the replay.
    EXPECT_FALSE(windowOf(replayWindow->orientationButton())->isValid());

    WindowOptions preview;
    preview.preview = true;
    auto previewWindow = open(tableOf(1235), preview);
    ASSERT_TRUE(previewWindow->isValid());
    EXPECT_FALSE(windowOf(previewWindow->leaveButton())->isValid());
    EXPECT_FALSE(windowOf(previewWindow->orientationButton())->isValid());
    EXPECT_EQ(previewWindow->firstBanner(), nullptr);
}

// A ten-seat table has no portrait node in the test skin: no orientation button, and portrait
// asked for gives landscape, which the window already has.
TEST_F(TableDialogBaseImplWidgetsTest, PortraitWithoutAPortraitNodeChangesNothing)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    EXPECT_FALSE(windowOf(window->orientationButton())->isValid());
    const std::int32_t before = window->orientation();
    const QCursor* cursor = QGuiApplication::overrideCursor();
    window->calls.clear();
    EXPECT_FALSE(window->ApplyDeviceOrientation(1));
    EXPECT_EQ(window->orientation(), before);
    EXPECT_TRUE(window->calls.empty());
    // Locked orientation: a device turn changes nothing either.
    window->setLockTableOrientation(true);
    window->DeviceOrientationDidChange(1);
    EXPECT_EQ(window->orientation(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), cursor);
}

// The error boxes open now, closed: a box left open would be the active modal window of the
// tests that run after this one.
std::vector<std::string> closeErrorBoxes()
{
    std::vector<std::string> texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible())
            continue;
        texts.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return texts;
}

// A failed set-up shows its box without waiting for it and closes the window; so does a skin
// without the table node.
TEST_F(TableDialogBaseImplWidgetsTest, AFailedSetUpClosesTheWindow)
{
    closeErrorBoxes();
    WindowOptions failing;
    failing.failLoad = true;
    auto window = open(tableOf(116), failing);
    EXPECT_FALSE(window->isValid());
    EXPECT_EQ(holder.findPokerDialog("116_e", false), nullptr);
    EXPECT_EQ(closeErrorBoxes(), std::vector<std::string>{"Vantor Poker: test.table-load-failed"});

    WindowOptions missing;
    missing.node = "/no_such_table";
    auto other = open(tableOf(117), missing);
    EXPECT_FALSE(other->isValid());
    EXPECT_EQ(holder.findPokerDialog("117_e", false), nullptr);
    const std::vector<std::string> boxes = closeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Vantor Poker: ", 0), 0u) << boxes[0];
}

// A reload that fails shows a modal box, then the window closes itself later.
TEST_F(TableDialogBaseImplWidgetsTest, AFailedReloadClosesTheWindowLater)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    window->setFailLoad(true);
    QTimer closer;
    int boxes = 0;
    QObject::connect(&closer, &QTimer::timeout,
                     [&boxes]
                     {
                         if (QWidget* box = QApplication::activeModalWidget())
                         {
                             ++boxes;
                             box->close();
                         }
                     });
    closer.start(20);
    window->reloadSkin(true);
    EXPECT_EQ(boxes, 1);
    for (int i = 0; i < 50 && window->isValid(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(window->isValid());
}

// Screen changes: the window's own table, or one of the screen parameters 2 to 6 for all.
TEST_F(TableDialogBaseImplWidgetsTest, ScreenNotifications)
{
    auto window = open(tableOf(116));
    struct Case
    {
        std::uint32_t objectId;
        std::int32_t param;
        bool taken;
    };
    for (const Case& c : {Case{0, 1, false}, Case{0, 3, true}, Case{0, 2, true}, Case{0, 6, true},
                          Case{0, 7, false}, Case{116, 1, true}, Case{117, 3, false}})
    {
        Poker::cdm::CNotification note(5, c.objectId);
        note.setIntParam(c.param);
        EXPECT_EQ(window->acceptsScreenNotification(note), c.taken) << c.objectId << " " << c.param;
    }
    Poker::cdm::CNotification other(4, 116u);
    EXPECT_FALSE(window->acceptsScreenNotification(other));
}

// The dispatch: which notifications reach a table handler, by type, table and cursor.
TEST_F(TableDialogBaseImplWidgetsTest, NotificationDispatchTable)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    void* cursor = const_cast<Poker::cdm::CGameCursor*>(&window->gameData()->stepCursor());
    int otherCursor = 0;
    struct Case
    {
        std::int32_t type;
        std::uint32_t objectId;
        void* requester;
        std::int32_t intParam;
        bool handled;
    };
    const std::vector<Case> cases = {
        {29, 116, cursor, 0, true},   {29, 116, &otherCursor, 0, false}, {29, 117, cursor, 0, false},
        {30, 116, cursor, 0, true},   {28, 116, cursor, 0, true},        {28, 116, nullptr, 0, false},
        {27, 116, cursor, 3, true},   {27, 117, cursor, 3, false},       {17, 116, nullptr, 0, true},
        {17, 117, nullptr, 0, false}, {59, 5, nullptr, 0, true},         {60, 5, nullptr, 0, true},
        {40, 0, nullptr, 0, false},   {72, 116, nullptr, 0, true},       {72, 117, nullptr, 0, false},
        {20, 0, nullptr, 'H', true},  {20, 0, nullptr, 'O', false},      {20, 9, nullptr, 'H', false},
        {77, 0, nullptr, 0, true},    {76, 0, nullptr, 0, true},         {18, 116, cursor, 0, false},
    };
    for (const Case& c : cases)
    {
        Poker::cdm::CNotification note(c.type, c.objectId, c.requester);
        note.setIntParam(c.intParam);
        EXPECT_EQ(window->dispatchTableNotification(note), c.handled)
            << "type " << c.type << " object " << c.objectId << " param " << c.intParam;
        window->handleNotification(note);
        EXPECT_TRUE(window->isValid()) << c.type;
    }
}

// Notification 72 keeps the seat time bars' timer only while a seated player waits for a rebuy.
TEST_F(TableDialogBaseImplWidgetsTest, AwaitingRebuyStartsOrKillsTheTimeBarsTimer)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    Poker::cdm::CNotification note(72, 116u);
    window->setTimer(ITableDialogBase::kSeatTimeBarsTimer, 500, true);
    window->handleNotification(note);
    EXPECT_EQ(window->timer(ITableDialogBase::kSeatTimeBarsTimer), nullptr);
}

// Timer 76937 ends the congratulation and kills itself.
TEST_F(TableDialogBaseImplWidgetsTest, CongratulationTimerKillsItself)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    window->gameData()->setCongratulationAmount(500);
    Poker::scl::CTimer* timer = window->setTimer(ITableDialogBase::kCongratulationTimer, 4000, true);
    window->onTimer(timer);
    EXPECT_EQ(window->timer(ITableDialogBase::kCongratulationTimer), nullptr);
    EXPECT_EQ(window->gameData()->congratulationAmount(), 0);
}

// The frame colour of the application goes to the scene's coloured frames once per change.
TEST_F(TableDialogBaseImplWidgetsTest, FrameColour)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    window->setFrameColor(0xFF00C000u);
    EXPECT_EQ(window->frameColor(), 0xFF00C000u);
    EXPECT_EQ(window->scene()->coloredFramesColour(), 0xFF00C000u);
    // A new layout keeps the frame.
    window->loadBackground();
    EXPECT_EQ(window->scene()->coloredFramesColour(), 0xFF00C000u);
    window->setFrameColor(0);
    EXPECT_EQ(window->scene()->coloredFramesColour(), 0u);
}

// The table walking the recorded hand with animation on, stopped on its first animated step.
class TableDialogBaseImplHandTest : public TableDialogBaseImplWidgetsTest
{
protected:
    std::unique_ptr<ImplWindow<Poker::gui::CWidgetPokerDialog>> openAnimating()
    {
        states = recordedHand("holdem_ten_seats_allin.hand");
        auto window = open(tableOf(kTable));
        if (!window->isValid())
            return window;
        window->setAnimation(true);
        for (const RecordedState& item : states) model.processGameState(*item.state, item.events);
        window->gameData()->resetCursorToGame(states[0].state->gameId);
        window->moveToNextStep(true);
        return window;
    }
    bool atFinalState(ImplWindow<Poker::gui::CWidgetPokerDialog>& window) const
    {
        const auto& drawn = window.gameData()->gameState();
        return drawn != nullptr && drawn->gameId == states.back().state->gameId &&
               drawn->tableState == states.back().state->tableState;
    }

    zad::test::ManualClock clock;
    std::vector<RecordedState> states;
};

// A skin reload while cards fly ends the animation and goes on with the next step (here, with
// the clock standing still, the rest of the hand at once) instead of redrawing the stopped one.
TEST_F(TableDialogBaseImplHandTest, AReloadWhileCardsFlyEndsTheAnimationAndGoesOn)
{
    auto window = openAnimating();
    ASSERT_TRUE(window->isValid());
    ASSERT_TRUE(window->scene()->animationRunning());
    window->setAnimation(false);
    window->calls.clear();
    window->reloadSkin(true);
    EXPECT_EQ(window->calls, (std::vector<std::string>{"graphics", "load /table", "scene"}));
    EXPECT_FALSE(window->scene()->animationRunning());
    EXPECT_TRUE(atFinalState(*window));
}

// Minimising in the middle of an animation shows the step's end at once.
TEST_F(TableDialogBaseImplHandTest, MinimisingMidAnimationFinishesIt)
{
    auto window = openAnimating();
    ASSERT_TRUE(window->isValid());
    ASSERT_TRUE(window->scene()->animationRunning());
    const std::uint32_t stepBefore = window->gameData()->stepCursor().stepIdx;
    window->onMinimized();
    EXPECT_FALSE(window->scene()->animationRunning());
    EXPECT_FALSE(window->gameData()->inStep());
    EXPECT_GE(window->gameData()->stepCursor().stepIdx, stepBefore);
}

// Closing during the client's turn stops the turn timers before the form goes.
TEST_F(TableDialogBaseImplWidgetsTest, ClosingStopsTheTurnTimersFirst)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    window->setTimer(ITableDialogBase::kTurnTimer, 500, true);
    window->setTimer(ITableDialogBase::kTimeBarTimer, 50, true);
    window->onClose(0);
    EXPECT_EQ(window->timer(ITableDialogBase::kTurnTimer), nullptr);
    EXPECT_EQ(window->timer(ITableDialogBase::kTimeBarTimer), nullptr);
}

// Notification 40 for the table's tournament relays the window out only when the final-table
// answer changes.
TEST_F(TableDialogBaseImplWidgetsTest, FinalTableNotificationRelaysOutOnce)
{
    Poker::CTableInfo info = tableOf(123);
    info.m_tour = 57;
    auto window = open(info);
    ASSERT_TRUE(window->isValid());
    EXPECT_FALSE(window->isFinalTable());
    Poker::cdm::CPlayerTournamentStatus status;
    status.finalTournamentTableId = 123;
    model.tournaments().setPlayerStatus(57, 0, status);
    const int before = window->screenSizeUpdates;
    Poker::cdm::CNotification note(40, 57u);
    window->handleNotification(note);
    EXPECT_TRUE(window->isFinalTable());
    const int afterFirst = window->screenSizeUpdates;
    EXPECT_GT(afterFirst, before);
    EXPECT_EQ(window->getBackgroundName(), "background_final_tournament");
    window->handleNotification(note);
    EXPECT_EQ(window->screenSizeUpdates, afterFirst);
    // Another tournament's notification is not the window's.
    Poker::cdm::CNotification other(40, 58u);
    EXPECT_FALSE(window->dispatchTableNotification(other));
}

// Notification 17 takes the table's new record and captions the window with it.
TEST_F(TableDialogBaseImplWidgetsTest, TableRecordRefresh)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    Poker::CTableInfo renamed = tableOf(116);
    renamed.m_name = "Renamed";
    model.tables().setTablePermanent(116, renamed);
    Poker::cdm::CNotification note(17, 116u);
    window->handleNotification(note);
    EXPECT_EQ(window->gameData()->tableInfo().m_name, "Renamed");
    CStringUtf8 title;
    window->getText(title);
    EXPECT_EQ(std::string(title.c_str()).rfind("Renamed", 0), 0u) << title.c_str();
}

// The window as a player sees it after the hand: grabbed for a look (ZAD_PICTURES).
TEST_F(TableDialogBaseImplHandTest, TheFinishedHandOnScreen)
{
    auto window = openAnimating();
    ASSERT_TRUE(window->isValid());
    window->setAnimation(false);
    window->finishAnimations(true);
    window->moveToNextStep(false);
    ASSERT_TRUE(atFinalState(*window));
    window->setFrameColor(0xFF20C020u);
    auto* widget = qobject_cast<QWidget*>(window->object());
    ASSERT_NE(widget, nullptr);
    QCoreApplication::processEvents();
    const QImage picture = widget->grab().toImage();
    keepPicture(picture, "table_dialog_base_impl_hand");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), zad::test::kTableWidth);
    EXPECT_EQ(picture.height(), zad::test::kTableHeight);
    // The coloured frame along the edges; the table inside it.
    EXPECT_EQ(picture.pixelColor(3, 280).rgb(), QColor(0x20, 0xC0, 0x20).rgb());
    EXPECT_NE(picture.pixelColor(20, 280).rgb(), QColor(0x20, 0xC0, 0x20).rgb());
}

// A six-seat table has a portrait node: the orientation button is there with its skin text.
TEST_F(TableDialogBaseImplWidgetsTest, PortraitNodeGivesTheOrientationButton)
{
    auto window = open(tableOf(124, 6));
    ASSERT_TRUE(window->isValid());
    EXPECT_TRUE(isShown(windowOf(window->orientationButton())));
    EXPECT_EQ(textOf(windowOf(window->orientationButton())), "Turn");
    EXPECT_EQ(window->orientation(), 2);
}

// A six-seat table whose table skin lays it out in portrait with the window's controls: the
// shared test skin with a full vertical node, loaded for the table alone. A box the window
// opens is recorded and closed, so that a failed rebuild fails the test instead of waiting.
class TableDialogBaseImplPortraitTest : public TableDialogBaseImplWidgetsTest
{
protected:
    static constexpr std::uint32_t kPortraitTable = 124;

    void SetUp() override
    {
        TableDialogBaseImplWidgetsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        namespace fs = std::filesystem;
        const fs::path source = zad::test::testSkinContentPath() + "skins/table/base";
        std::error_code error;
        fs::copy(source, folder.path().toStdString(), fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        const std::string resPath = folder.path().toStdString() + "/res.xml";
        std::ifstream in(resPath);
        std::string res((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string plain = "<table_vertical><tablegraphics>";
        const std::size_t at = res.find(plain);
        ASSERT_NE(at, std::string::npos);
        res.replace(at, plain.size(),
                    "<table_vertical>"
                    "<btnleave><pos x=\"10\" y=\"10\" w=\"100\" h=\"24\"/></btnleave>"
                    "<btn-toggle-ui-orientation useText=\"true\"><pos x=\"120\" y=\"10\" w=\"100\" "
                    "h=\"24\"/></btn-toggle-ui-orientation>"
                    "<high_combination><pos x=\"20\" y=\"700\" w=\"200\" h=\"18\"/></high_combination>"
                    "<pause-info><pos x=\"20\" y=\"400\" w=\"300\" h=\"24\"/></pause-info>"
                    "<tablegraphics>");
        std::ofstream(resPath, std::ios::trunc) << res;
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(owner()).loadSkin(
            CStringUtf8(folder.path().toUtf8().constData()));
        QObject::connect(&closer, &QTimer::timeout,
                         [this]
                         {
                             if (QWidget* box = QApplication::activeModalWidget())
                             {
                                 std::string text = box->windowTitle().toStdString();
                                 if (auto* message = qobject_cast<QMessageBox*>(box))
                                     text += ": " + message->text().toStdString();
                                 boxes.push_back(text);
                                 updatesUnderBox.push_back(watched != nullptr && watched->updatesEnabled());
                                 box->close();
                             }
                         });
        closer.start(20);
    }
    void TearDown() override
    {
        closer.stop();
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
    }
    static const void* owner()
    {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kPortraitTable));
    }

    QTemporaryDir folder;
    QTimer closer;
    std::vector<std::string> boxes;
    // The window's widget, and whether it drew while each box was up.
    QPointer<QWidget> watched;
    std::vector<bool> updatesUnderBox;
};

// Portrait rebuilds the window from the vertical node and landscape from the table node; the
// wait cursor and the window's updates are restored afterwards, and the same orientation again
// changes nothing.
TEST_F(TableDialogBaseImplPortraitTest, PortraitRebuildsFromTheVerticalNodeAndBack)
{
    auto window = open(tableOf(kPortraitTable, 6));
    ASSERT_TRUE(window->isValid());
    ASSERT_EQ(window->orientation(), 2);
    auto* widget = qobject_cast<QWidget*>(window->object());
    ASSERT_NE(widget, nullptr);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    struct Step
    {
        std::int32_t asked;
        bool changed;
        std::int32_t orientation;
        std::vector<std::string> calls;
    };
    const std::vector<Step> steps = {
        {1, true, 1, {"graphics", "load /table_vertical", "scene"}},
        {1, false, 1, {}},
        {2, true, 2, {"graphics", "load /table", "scene"}},
        {2, false, 2, {}},
    };
    for (const Step& step : steps)
    {
        window->calls.clear();
        EXPECT_EQ(window->ApplyDeviceOrientation(step.asked), step.changed) << step.asked;
        EXPECT_EQ(window->orientation(), step.orientation) << step.asked;
        EXPECT_EQ(window->calls, step.calls) << step.asked;
        ASSERT_TRUE(window->isValid()) << step.asked;
        EXPECT_NE(window->scene(), nullptr) << step.asked;
        EXPECT_EQ(QGuiApplication::overrideCursor(), cursor) << step.asked;
        EXPECT_TRUE(widget->updatesEnabled()) << step.asked;
        // The orientation button stays in both orientations.
        EXPECT_TRUE(isShown(windowOf(window->orientationButton()))) << step.asked;
    }
    // The deferred repaint runs on a live window.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(window->isValid());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A portrait layout that fails: the window draws again and the wait cursor is gone before the
// error box opens, the change is not reported as made, and the window closes.
TEST_F(TableDialogBaseImplPortraitTest, AFailedPortraitLayoutShowsItsBoxAfterTheRebuildAndCloses)
{
    auto window = open(tableOf(kPortraitTable, 6));
    ASSERT_TRUE(window->isValid());
    watched = qobject_cast<QWidget*>(window->object());
    ASSERT_NE(watched, nullptr);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    window->setFailLoad(true);
    EXPECT_FALSE(window->ApplyDeviceOrientation(1));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Vantor Poker: ", 0), 0u) << boxes[0];
    EXPECT_EQ(updatesUnderBox, std::vector<bool>{true});
    EXPECT_EQ(QGuiApplication::overrideCursor(), cursor);
    for (int i = 0; i < 20 && window->isValid(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(window->isValid());
    EXPECT_EQ(holder.findPokerDialog("124_e", false), nullptr);
    EXPECT_EQ(boxes.size(), 1u);
}

template <typename B>
class TableDialogReloadSizeTest : public TableDialogBaseImplTest<B>
{
protected:
    // A screen that holds the table at its design size, so that its first layout is the skin's.
    void SetUp() override
    {
        TableDialogBaseImplTest<B>::SetUp();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1600, 900));
    }
    void TearDown() override { Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0)); }

    // The window of table 116, which the player may resize (the background's rule "D"), open at
    // its design size.
    std::unique_ptr<ImplWindow<B>> openResizable()
    {
        auto window = std::make_unique<ImplWindow<B>>(&this->model, tableOf(116), &this->holder);
        window->setAnimation(false);
        window->rule.widthMode = Poker::scl::CResizePolicy::kModeDifference;
        window->rule.heightMode = Poker::scl::CResizePolicy::kModeDifference;
        if (!zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)))
            return nullptr;
        QCoreApplication::processEvents();
        return window;
    }
};

using TopLevelBases = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(TableDialogReloadSizeTest, TopLevelBases);

Poker::scl::CPosition placeOf(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = windowOf(button);
    return window != nullptr && window->isValid() ? window->windowRect() : Poker::scl::CPosition();
}

// A table the player enlarged to 960x672 (its 800x560 design, 1.2 times) keeps that size through
// skin reloads, its controls where the player's resize put them and its scene fitted to the
// window: the leave button (680,10 100x24, under the table node's rule w="D" h="D") at 680,10
// 260x136. Taken back to its design size, the button is 100x24 again: the reload read the skin
// for the design size (a layout the skin reader scaled would be taken for the design and grown a
// second time).
TYPED_TEST(TableDialogReloadSizeTest, AnEnlargedTableKeepsItsSizeAndLayoutThroughSkinReloads)
{
    auto window = this->openResizable();
    ASSERT_NE(window, nullptr);
    const QSize design(zad::test::kTableWidth, zad::test::kTableHeight);
    const QSize enlarged(design.width() * 6 / 5, design.height() * 6 / 5);
    const Poker::scl::CPosition designed(680, 10, 100, 24);
    const Poker::scl::CPosition resized(680, 10, 260, 136);
    ASSERT_EQ(placeOf(window->leaveButton()), designed);
    ASSERT_TRUE(zad::test::resizeHost(*window, enlarged));
    QCoreApplication::processEvents();
    ASSERT_EQ(placeOf(window->leaveButton()), resized);
    ASSERT_EQ(window->scene()->fittedSize(), enlarged);

    for (int reload = 1; reload <= 2; ++reload)
    {
        SCOPED_TRACE(reload);
        window->reloadSkin(true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isValid());
        const Poker::scl::CPosition client = window->clientRect();
        EXPECT_EQ(QSize(client.width, client.height), enlarged);
        EXPECT_EQ(placeOf(window->leaveButton()), resized);
        ASSERT_NE(window->scene(), nullptr);
        EXPECT_EQ(window->scene()->fittedSize(), enlarged);
    }

    ASSERT_TRUE(zad::test::resizeHost(*window, design));
    QCoreApplication::processEvents();
    EXPECT_EQ(placeOf(window->leaveButton()), designed);
    EXPECT_EQ(window->scene()->fittedSize(), design);
}

// At its design size a reload leaves the window and its controls as its first layout made them.
TYPED_TEST(TableDialogReloadSizeTest, ATableAtItsDesignSizeReloadsAsItWasFirstLaidOut)
{
    auto window = this->openResizable();
    ASSERT_NE(window, nullptr);
    const QSize design(zad::test::kTableWidth, zad::test::kTableHeight);
    const Poker::scl::CPosition designed(680, 10, 100, 24);
    ASSERT_EQ(placeOf(window->leaveButton()), designed);
    window->reloadSkin(true);
    QCoreApplication::processEvents();
    const Poker::scl::CPosition client = window->clientRect();
    EXPECT_EQ(QSize(client.width, client.height), design);
    EXPECT_EQ(placeOf(window->leaveButton()), designed);
    EXPECT_EQ(window->scene()->fittedSize(), design);
}

}  // namespace

}  // namespace zad_table_dialog_base_impl_test
