// The table window's keyboard, mouse and context menu on both back ends: keys and clicks
// synthesised over the offscreen window, the menu built from the table and opened over its
// seats, its commands with the seat they were opened for, and the favourite chair.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStyleHints>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "app/manager/app_manager.h"
#include "app/table_hot_keys.h"
#include "base/exception.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/combo_box.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/rich_edit.h"
#include "scl/widget_window.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_input_test
{

namespace
{

using commontest::BothEnds;
using commontest::CommonWindowOptions;
using commontest::EndNames;
using zad::base::CStringUtf8;

// Sends keys, clicks and pointer moves to an offscreen table window and checks which operations
// they reach, on both back ends. The input window overrides those operations to write a line into
// a shared call list, and some overrides then pass on to the real code. The fixture stores the
// table in the model, opens the window and sends events to whichever widget or Qt Quick window
// shows it. Since many reactions are posted, settle() has to run between an input and its check.
// Tests clear the call list before the input they want to judge.
template <typename End>
class InputWindow : public commontest::CommonTestWindow<End>
{
public:
    using Base = commontest::CommonTestWindow<End>;
    using Base::Base;

    // The drawn state: `seats` seats, the players (seat, id), the client's seat.
    void draw(std::uint32_t seats, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& players,
              std::uint32_t client = 255)
    {
        auto state = std::make_shared<Poker::CClientGameState>(seats);
        for (const auto& [seat, id] : players)
        {
            // Seats are indexed directly, so each player's seat number must be below `seats`. A
            // client of 255, the default, means that the client sits nowhere.
            state->seats[seat].id = id;
            state->seats[seat].nk = CStringUtf8(("player" + std::to_string(id)).c_str());
        }
        state->clientIdx = client;
        // The state carries the window's own table key, so that it belongs to this table.
        state->tableId = this->tableKey();
        Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    }
    // The middle of the drawn position's seat.
    Poker::scl::CPoint seatPoint(std::int32_t position) const
    {
        const QPoint centre = this->graphicsData()->seats[static_cast<std::size_t>(position)].center();
        return Poker::scl::CPoint{centre.x(), centre.y()};
    }
    // A point of an empty seat's picture.
    Poker::scl::CPoint emptySeatPoint(std::int32_t position) const
    {
        const auto& seat = this->graphicsData()->seats[static_cast<std::size_t>(position)];
        return Poker::scl::CPoint{seat.left() + 2, seat.top() + 2};
    }
    void useHotKeys(bool on)
    {
        // The settings are read, changed in one field and written back, which leaves the other hot
        // key options as they were.
        Poker::gui::CTableHotKeys keys = this->tableHotKeys();
        keys.m_useHotKeys = on;
        this->setTableHotKeys(keys);
    }

    // ---- Recorded operations ----
    bool onHotKey(std::int32_t, std::int32_t, const CStringUtf8&, std::int32_t nativeKey,
                  const CStringUtf8& sequence) override
    {
        this->calls.push_back(std::string("hotKey ") + sequence.c_str() + " " + std::to_string(nativeKey));
        // Returning true reports the key as handled.
        return true;
    }
    void showPlayerMenu(std::uint32_t seat) override { this->calls.push_back("showPlayerMenu " + std::to_string(seat)); }
    void onSeatClicked(std::uint32_t seat) override
    {
        // The suffix is added only when the window's flag marks a right click, so the two buttons
        // give different lines in the list.
        this->calls.push_back("onSeatClicked " + std::to_string(seat) +
                              (this->m_seatClickByRightButton ? " right" : ""));
    }
    void onSceneCardClick(const Poker::scl::CPoint&) override { this->calls.push_back("onSceneCardClick"); }
    bool onSceneDoubleClick(const Poker::scl::CPoint& point) override
    {
        // Recording is the default; the notes test switches it off to run the real double-click
        // code.
        if (!recordDoubleClicks)
            return Base::onSceneDoubleClick(point);
        this->calls.push_back("onSceneDoubleClick " + std::to_string(point.x));
        return false;
    }
    // The players selector as the window fills it: the seated players by name.
    void fillPlayersComboBox() override
    {
        auto* combo = dynamic_cast<Poker::scl::IComboBox*>(this->controlNamed("m_cmbPlayers"));
        if (combo == nullptr)
            return;
        combo->clear();
        combo->addItem("player77", 77);
        combo->addItem("player78", 78);
    }
    bool recordDoubleClicks = true;
    void getMoney() override { this->calls.push_back("getMoney"); }
    void rebuy() override { this->calls.push_back("rebuy"); }
    bool inAddMoneyArea(const Poker::scl::CPoint& point) const override
    {
        // A square of 20 by 20 at the table's corner, so (5, 5) is inside and (20, 20) is not,
        // whatever the skin's own area may be.
        return point.x >= 0 && point.x < 20 && point.y >= 0 && point.y < 20;
    }
    bool isKeptOverlayPanel(Poker::gui::IPokerPanel* panel) const override
    {
        // Adds one panel of the test's choice to those the real rule already keeps.
        return panel == keptPanel || Base::isKeptOverlayPanel(panel);
    }
    Poker::gui::IPokerPanel* createEmoticonsPanel() override
    {
        // Throws before anything is made, which lets a test see how the window reports a failed
        // creation.
        if (failEmoticons)
            throw zad::base::ELogicError("test.emoticons-failed");
        // Remembered without owning it, so a test can ask afterwards whether the window got rid of
        // the panel.
        madeEmoticons = Base::createEmoticonsPanel();
        return madeEmoticons;
    }
    Poker::gui::IPokerPanel* keptPanel = nullptr;
    Poker::gui::IPokerPanel* madeEmoticons = nullptr;
    bool failEmoticons = false;
    Poker::gui::IPokerPanel* chatPanelFactory(bool first, std::int32_t second) override
    {
        this->calls.push_back(std::string("chatPanelFactory ") + (first ? "true " : "false ") + std::to_string(second));
        // Records the arguments and still makes the real panel, so one test can check both.
        return Base::chatPanelFactory(first, second);
    }
    void bringToFront(bool force) override
    {
        this->calls.push_back("bringToFront");
        Base::bringToFront(force);
    }
    Poker::gui::IPokerDialog* miniGamesDialog() const override { return miniGames; }
    Poker::gui::IPokerDialog* miniGames = nullptr;
    // A pointer move over the table with no button held.
    void hover(const Poker::scl::CPoint& point) { this->onMouseMove(point, false, false); }
    void activateOnHover(bool on)
    {
        Poker::gui::CTableHotKeys keys = this->tableHotKeys();
        keys.m_activateTableOnMouseMove = on;
        this->setTableHotKeys(keys);
    }

    // Only the calls the input made, the set-up's left out.
    std::vector<std::string> inputCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& call : this->calls)
            for (const char* prefix : {"hotKey", "showPlayerMenu", "onSeatClicked", "onSceneCardClick",
                                       "onSceneDoubleClick", "getMoney", "rebuy"})
                if (call.rfind(prefix, 0) == 0)
                    out.push_back(call);
        return out;
    }
};

template <typename End>
class InputTest : public commontest::CommonWindowTest<End>
{
protected:
    using Window = InputWindow<End>;
    std::unique_ptr<Window> openInputWindow(Poker::CTableInfo info, CommonWindowOptions options = {})
    {
        // The table is put in the model's cache before the window is built, so lookups by its id
        // succeed from the start.
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        settle();
        return window;
    }
    static void settle()
    {
        // Handling one event can post another, so the queue is emptied several times over.
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::processEvents();
            // processEvents() alone may leave deferred deletions pending when no event loop is
            // running; sending them here makes closed panels really go away.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Keys and clicks go where the platform would send them: the form's widget, or the Qt Quick
    // window that shows the form.
    static QWidget* widgetOf(Window& window) { return qobject_cast<QWidget*>(window.object()); }
    static QWindow* quickWindowOf(Window& window)
    {
        // The form can be a Qt Quick window itself or an item inside one; for an item, the window
        // it lies in receives the events.
        if (auto* quick = qobject_cast<QQuickWindow*>(window.object()))
            return quick;
        if (auto* item = qobject_cast<QQuickItem*>(window.object()))
            return item->window();
        return nullptr;
    }
    static void key(Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers, char text = 0)
    {
        if (QWidget* widget = widgetOf(window))
        {
            // A given character takes precedence over the key code, and QTest then derives the key
            // from it.
            if (text != 0)
                QTest::keyClick(widget, text, modifiers);
            else
                QTest::keyClick(widget, key, modifiers);
        }
        else if (QWindow* quick = quickWindowOf(window))
        {
            if (text != 0)
                QTest::keyClick(quick, text, modifiers);
            else
                QTest::keyClick(quick, key, modifiers);
        }
        settle();
    }
    // The press and release points are separate so that a test can press on one seat and release
    // on another.
    static void click(Window& window, const Poker::scl::CPoint& press, const Poker::scl::CPoint& release,
                      Qt::MouseButton button)
    {
        const QPoint from(press.x, press.y);
        const QPoint to(release.x, release.y);
        if (QWidget* widget = widgetOf(window))
        {
            QTest::mousePress(widget, button, Qt::NoModifier, from);
            QTest::mouseRelease(widget, button, Qt::NoModifier, to);
        }
        else if (QWindow* quick = quickWindowOf(window))
        {
            QTest::mousePress(quick, button, Qt::NoModifier, from);
            QTest::mouseRelease(quick, button, Qt::NoModifier, to);
        }
        // The player menu is opened by a posted event, so without this a caller would look before
        // it had been recorded.
        settle();
    }
};
TYPED_TEST_SUITE(InputTest, BothEnds, EndNames);

TEST(TableHotKeySequence, ModifiersInTheirOrderThenTheKeysName)
{
    struct Case
    {
        int key;
        int modifiers;
        const char* expected;
    };
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int meta = Qt::MetaModifier;
    // The output order is fixed whatever order the flags are combined in: meta, alt, ctrl and
    // shift with F5 give "Shift+Ctrl+Alt+Meta+F5".
    for (const Case& c : {Case{Qt::Key_F5, shift | ctrl, "Shift+Ctrl+F5"},
                          Case{Qt::Key_F5, meta | alt | ctrl | shift, "Shift+Ctrl+Alt+Meta+F5"},
                          Case{Qt::Key_A, 0, "A"}, Case{Qt::Key_Escape, ctrl, "Ctrl+Esc"},
                          // A key without a name leaves the modifiers alone.
                          Case{Qt::Key_Tab, alt, "Alt+"}, Case{0x01ffffff, 0, ""}})
        EXPECT_STREQ(Poker::forms::ITableDialogCommon::hotKeySequenceText(c.key, c.modifiers).c_str(), c.expected)
            << c.expected;
}

TYPED_TEST(InputTest, HotKeysGoToTheWindowUnlessAPanelIsOpenOrAFieldTakesTheTyping)
{
    CommonWindowOptions options;
    options.bind = {"m_chatEdit", "m_noteWindow", "m_btnExpandChat"};
    auto window = this->openInputWindow(commontest::commonTable(7101), options);
    window->useHotKeys(true);
    // Opening the window already recorded calls; clearing them leaves just those of the next
    // input.
    window->calls.clear();
    this->key(*window, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    // The modifiers' own presses come first; the F5 carries them all.
    ASSERT_FALSE(window->inputCalls().empty());
    // 116 is the Windows virtual key code of F5, passed beside the readable sequence.
    EXPECT_EQ(window->inputCalls().back(), "hotKey Shift+Ctrl+F5 116");

    // Typing in the chat edit stays there; the same key in a read-only field is a hot key.
    if (QWidget* widget = this->widgetOf(*window))
        QApplication::setActiveWindow(widget->window());
    else if (QWindow* quick = this->quickWindowOf(*window))
        quick->requestActivate();
    this->settle();
    auto* edit = dynamic_cast<Poker::scl::IWindow*>(window->controlNamed("m_chatEdit"));
    auto* note = dynamic_cast<Poker::scl::IRichEdit*>(window->controlNamed("m_noteWindow"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(note, nullptr);
    // The binding of the real window makes the chat edit editable.
    dynamic_cast<Poker::scl::IRichEdit*>(edit)->setReadOnly(false);
    edit->setFocus();
    this->settle();
    // Checked before the key is sent: without the focus the key would count as a hot key and the
    // test would fail for the wrong reason.
    ASSERT_TRUE(edit->hasFocus());
    window->calls.clear();
    // The handler is called directly, because a synthesised key would go to the focused edit
    // first.
    window->Base::onKeyPressed(Qt::Key_A, 0, "a");
    EXPECT_TRUE(window->inputCalls().empty());
    note->setReadOnly(true);
    auto* noteWindow = dynamic_cast<Poker::scl::IWindow*>(note);
    noteWindow->setFocus();
    this->settle();
    ASSERT_TRUE(noteWindow->hasFocus());
    window->Base::onKeyPressed(Qt::Key_A, 0, "a");
    // The same key and text as above, so what makes the difference is that the focused field is
    // read-only. 65 is the virtual key code of A.
    EXPECT_EQ(window->inputCalls(), (std::vector<std::string>{"hotKey A 65"}));

    // Hot keys off: nothing.
    window->useHotKeys(false);
    window->calls.clear();
    window->Base::onKeyPressed(Qt::Key_F5, 0, "");
    EXPECT_TRUE(window->inputCalls().empty());
    window->useHotKeys(true);

    // An open chat panel takes every key; once hidden it takes none.
    window->toggleChatPanel(false, true, false, -1);
    this->settle();
    ASSERT_FALSE(window->panels().empty());
    window->calls.clear();
    window->Base::onKeyPressed(Qt::Key_F5, 0, "");
    EXPECT_TRUE(window->inputCalls().empty());
    // The panels are hidden and not closed, which shows that visibility decides and not presence
    // in the list. Dead entries are skipped before they are used.
    for (Poker::gui::IPokerPanel* panel : window->panels())
        if (Poker::gui::IPokerPanel::isAlive(panel) && panel->panelWindow() != nullptr)
            panel->panelWindow()->setVisible(false);
    window->Base::onKeyPressed(Qt::Key_F5, 0, "");
    EXPECT_EQ(window->inputCalls(), (std::vector<std::string>{"hotKey F5 116"}));
}

TYPED_TEST(InputTest, ChatPanelTogglesWithoutASecondOneAndClearsTheNewMessageMark)
{
    CommonWindowOptions options;
    options.bind = {"m_btnExpandChat", "m_btnExpandChatWithIndicator"};
    auto window = this->openInputWindow(commontest::commonTable(7102), options);
    auto chatPanels = [&]
    {
        // Collects living chat panels only, because the list can still name panels that were
        // closed.
        std::vector<Poker::gui::IPokerPanel*> found;
        for (Poker::gui::IPokerPanel* panel : window->panels())
            if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<Poker::forms::ITableChatPanel*>(panel))
                found.push_back(panel);
        return found;
    };
    auto* indicator = dynamic_cast<Poker::scl::IWindow*>(window->controlNamed("m_btnExpandChatWithIndicator"));
    ASSERT_NE(indicator, nullptr);
    // A non-empty tag together with visibility stands for an unseen message; opening the chat must
    // clear both and bring the plain button back.
    indicator->setTag("V");
    indicator->setVisible(true);
    window->toggleChatPanel(false, true, false, -1);
    this->settle();
    ASSERT_EQ(chatPanels().size(), 1u);
    Poker::gui::IPokerPanel* chat = chatPanels().front();
    EXPECT_TRUE(chat->panelWindow()->isVisible());
    EXPECT_TRUE(indicator->tag().empty());
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_TRUE(dynamic_cast<Poker::scl::IWindow*>(window->controlNamed("m_btnExpandChat"))->isVisible());
    // The picture of the open chat once it slid in, when pictures are asked for.
    if (std::getenv("ZAD_PICTURES") != nullptr)
    {
        QElapsedTimer slide;
        slide.start();
        // The slide runs in real time, so a picture taken at once would catch the panel halfway.
        while (slide.elapsed() < 1000)
        {
            this->settle();
            QThread::msleep(10);
        }
    }
    const QImage picture = commontest::grabWindowPicture(*window);
    // No picture is made where the window cannot be grabbed, and the test goes on without one.
    if (!picture.isNull())
        tablewindowtest::keepPicture(picture, std::string("table_dialog_common_chat_open_") + TypeParam::kName);
    // Off (the panel slides out and closes), then on again: one panel.
    window->toggleChatPanel(false, true, false, -1);
    QElapsedTimer clock;
    clock.start();
    auto shown = [&]
    {
        const auto open = chatPanels();
        // Copes with each stage of closing: the panel gone from the list, its window gone, or the
        // window merely hidden.
        return !open.empty() && open.front()->panelWindow() != nullptr && open.front()->panelWindow()->isVisible();
    };
    // Waits for the slide to finish but gives up after 5 seconds, so a panel that never closes
    // fails the check below instead of hanging the run.
    while (shown() && clock.elapsed() < 5000)
    {
        this->settle();
        QThread::msleep(5);
    }
    EXPECT_FALSE(shown());
    window->toggleChatPanel(false, true, false, -1);
    this->settle();
    // Counting 1 after the second opening shows that the closed panel was not left beside the new
    // one.
    ASSERT_EQ(chatPanels().size(), 1u);
    EXPECT_TRUE(shown());
}

TYPED_TEST(InputTest, SeatClicksOpenThePlayerMenuOrSitDown)
{
    auto window = this->openInputWindow(commontest::commonTable(7103));
    window->draw(10, {{2, 77}, {4, 78}});
    window->calls.clear();
    // Left on another player: the player menu, posted; then the card click.
    this->click(*window, window->seatPoint(2), window->seatPoint(2), Qt::LeftButton);
    // The order follows from the posting: the card click is handled within the release, the menu
    // once the event queue runs.
    EXPECT_EQ(window->inputCalls(), (std::vector<std::string>{"onSceneCardClick", "showPlayerMenu 2"}));
    // Right on another player: nothing here.
    window->calls.clear();
    this->click(*window, window->seatPoint(2), window->seatPoint(2), Qt::RightButton);
    EXPECT_TRUE(window->inputCalls().empty());
    // Pressed on one seat, released on another: no seat click.
    this->click(*window, window->seatPoint(2), window->seatPoint(4), Qt::LeftButton);
    EXPECT_EQ(window->inputCalls(), (std::vector<std::string>{"onSceneCardClick"}));
    // An empty seat with either button: the seat click.
    window->calls.clear();
    this->click(*window, window->emptySeatPoint(3), window->emptySeatPoint(3), Qt::LeftButton);
    this->click(*window, window->emptySeatPoint(5), window->emptySeatPoint(5), Qt::RightButton);
    EXPECT_EQ(window->inputCalls(),
              (std::vector<std::string>{"onSceneCardClick", "onSeatClicked 3", "onSeatClicked 5 right"}));
    // While a buy-in runs a second seat click is ignored.
    window->calls.clear();
    window->m_cashDialogPending = true;
    // The right button is used because a left click would still record its card click and the list
    // could not be empty.
    this->click(*window, window->emptySeatPoint(3), window->emptySeatPoint(3), Qt::RightButton);
    EXPECT_TRUE(window->inputCalls().empty());
}

TYPED_TEST(InputTest, TheAddMoneyAreaAddsMoneyAtACashTableAndRebuysAtATournament)
{
    for (std::uint32_t tournament : {0u, 55u})
    {
        // The ids 7104 and 7159 keep the cash table and the tournament table apart in the model
        // they share.
        auto window = this->openInputWindow(commontest::commonTable(7104 + tournament, tournament));
        // Seated at a tournament needs the tournament's seated flag: a cash table only here.
        window->draw(10, {{0, 1}}, 0);
        window->calls.clear();
        // Both points lie inside the 20 by 20 area, so a small movement between press and release
        // does not spoil the click.
        this->click(*window, Poker::scl::CPoint{5, 5}, Poker::scl::CPoint{6, 6}, Qt::LeftButton);
        if (tournament == 0)
            EXPECT_EQ(window->inputCalls(), (std::vector<std::string>{"onSceneCardClick", "getMoney"}));
        else
            EXPECT_EQ(window->inputCalls(), (std::vector<std::string>{"onSceneCardClick"}));
        // Called directly, the choice depends only on the kind of table, so a tournament gets its
        // rebuy although the click above did nothing there.
        window->addMoneyOrRebuy();
        EXPECT_EQ(window->inputCalls().back(), tournament == 0 ? "getMoney" : "rebuy");
    }
}

TYPED_TEST(InputTest, ADoubleClickRightAfterAnActingCardClickIsDropped)
{
    auto window = this->openInputWindow(commontest::commonTable(7105));
    window->draw(10, {{2, 77}});
    // Stands for the first click's position, against which the double click's distance is
    // measured.
    window->m_leftPressPoint = Poker::scl::CPoint{100, 100};
    struct Case
    {
        bool acted;
        Poker::scl::CPoint point;
        bool expected;
    };
    // The limit is 10 pixels on each axis: (110, 90) is exactly 10 off both ways and is dropped,
    // (111, 100) is 11 off and gets through. Without an acting first click even the same point
    // gets through.
    for (const Case& c : {Case{true, {110, 90}, false}, Case{true, {111, 100}, true}, Case{false, {100, 100}, true}})
    {
        window->calls.clear();
        window->m_placedByClickMark = c.acted;
        window->onMouseDoubleClick(c.point, true, false);
        EXPECT_EQ(!window->inputCalls().empty(), c.expected) << c.point.x << "," << c.point.y;
        // The mark is used up by the double click whether that was dropped or not, so it cannot
        // swallow a later one.
        EXPECT_FALSE(window->m_placedByClickMark);
    }
    // The right button's double click is none.
    window->calls.clear();
    // The flags name the left and then the right button, so this is the same point with the right
    // one.
    window->onMouseDoubleClick(Poker::scl::CPoint{100, 100}, false, true);
    EXPECT_TRUE(window->inputCalls().empty());
}

TYPED_TEST(InputTest, TheContextMenuActsOnTheSeatItOpenedOver)
{
    auto window = this->openInputWindow(commontest::commonTable(7106));
    window->draw(10, {{2, 77}, {4, 78}});
    window->buildPlayerContextMenu();
    ASSERT_NE(window->m_menu, nullptr);
    ASSERT_FALSE(window->m_menu->isEmpty());
    Poker::scl::IMenu& menu = *window->m_menu;
    // The skin's texts.
    EXPECT_STREQ(menu.findItem(41710)->text().c_str(), "Report chat");

    window->updateContextMenu(window->seatPoint(2));
    EXPECT_TRUE(menu.findItem(41708)->isEnabled());
    // The entry's data holds the seat the menu was opened over, and the command reads its player
    // from there when it runs.
    EXPECT_EQ(menu.findItem(41708)->data(), 2);
    Poker::gui::CGameOptionsHolder& options = window->masterOptions();
    // Checked first, so that the true after the command is known to come from it.
    EXPECT_FALSE(options.isPlayerPopupChatHidden(77));
    ASSERT_TRUE(menu.executeCommand(41708));
    EXPECT_TRUE(options.isPlayerPopupChatHidden(77));
    ASSERT_TRUE(menu.executeCommand(41709));
    EXPECT_TRUE(options.isPlayerChatBlocked(77));
    // Updating again reads the stored options back into the check marks.
    window->updateContextMenu(window->seatPoint(2));
    EXPECT_TRUE(menu.findItem(41708)->isChecked());
    EXPECT_TRUE(menu.findItem(41709)->isChecked());

    // Over an empty seat the player entries go off.
    window->updateContextMenu(window->emptySeatPoint(3));
    // Over the empty seat the entries lose the check marks that player 77's options had given
    // them.
    EXPECT_FALSE(menu.findItem(41708)->isEnabled());
    EXPECT_FALSE(menu.findItem(41708)->isChecked());
    EXPECT_FALSE(menu.findItem(41710)->isEnabled());

    // A seat the game state no longer has is ignored.
    window->updateContextMenu(window->seatPoint(4));
    // The new state has seats 0 to 2 only, while the menu still remembers seat 4, so the commands
    // must check the seat against the current state before using it.
    window->draw(3, {{2, 77}});
    EXPECT_NO_THROW(menu.executeCommand(41708));
    EXPECT_NO_THROW(menu.executeCommand(41695));
    EXPECT_NO_THROW(menu.executeCommand(42103));
    EXPECT_TRUE(options.isPlayerPopupChatHidden(77));
    // Player 78 sat at the seat that is gone; nothing was stored for that id, and player 77's
    // option is unchanged.
    EXPECT_FALSE(options.isPlayerPopupChatHidden(78));
}

TYPED_TEST(InputTest, AReportLocksTheReportEntryOfThatSeat)
{
    auto window = this->openInputWindow(commontest::commonTable(7107));
    window->draw(10, {{2, 77}, {4, 78}});
    window->buildPlayerContextMenu();
    Poker::scl::IMenu& menu = *window->m_menu;
    window->updateContextMenu(window->seatPoint(2));
    ASSERT_TRUE(menu.findItem(41710)->isEnabled());
    ASSERT_TRUE(menu.executeCommand(41710));
    // The report shows the player one box.
    EXPECT_EQ(window->boxes.size(), 1u);
    window->updateContextMenu(window->seatPoint(2));
    EXPECT_FALSE(menu.findItem(41710)->isEnabled());
    // Only the report entry is locked; the other entries of the same seat stay usable.
    EXPECT_TRUE(menu.findItem(41708)->isEnabled());
    window->updateContextMenu(window->seatPoint(4));
    EXPECT_TRUE(menu.findItem(41710)->isEnabled());
    // The lock ends with its timer.
    if (Poker::scl::CTimer* timer = window->timerOf(10003))
        window->onTimer(timer);
    window->updateContextMenu(window->seatPoint(2));
    EXPECT_TRUE(menu.findItem(41710)->isEnabled());
}

TYPED_TEST(InputTest, ChoosingTheFavouriteChairAgainClearsItAndATournamentTurnsToItsChair)
{
    // The app manager works in a temporary directory, and it is declared before the window, which
    // uses it and is destroyed first.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    Poker::cc::CAppManager app(nullptr, CStringUtf8(), runtime.path());
    Poker::CTableInfo info = tablewindowtest::tableOf(7108, 9);
    info.m_tour = 66;
    auto window = this->openInputWindow(info);
    window->setAppManager(&app);
    // Nine seats with the client at seat 1; the turns expected below are counted from that seat.
    window->draw(9, {{1, 1}, {5, 2}}, 1);
    auto shift = [&]
    {
        const Poker::gui::CTableQuickSceneBase* scene = window->scene();
        // A turn the scene has not yet carried out counts before the one already drawn; INT_MIN
        // means that none is pending.
        const int pending = scene != nullptr ? scene->pendingSeatShift() : INT_MIN;
        const int raw = pending != INT_MIN ? pending : window->graphicsData()->seatShift;
        // Brings equal turns to one value from 0 to 8: a shift of -4 becomes 5.
        return ((raw % 9) + 9) % 9;
    };
    window->toggleFavoriteSeat(6);
    EXPECT_EQ(app.favoriteSeats().seatFor(9), 6u);
    // From the client's seat 1 to chair 6 is a turn of 5.
    EXPECT_EQ(shift(), 5);
    window->toggleFavoriteSeat(6);
    // 255 means that no favourite is stored for this table size. Without one, the turn is to the
    // tournament's chair: from seat 1 to position 4 is 3.
    EXPECT_EQ(app.favoriteSeats().seatFor(9), 255u);
    // The tournament's chair of a nine-seat table is position 4.
    EXPECT_EQ(shift(), 3);
    // A client without a seat chooses nothing.
    window->draw(9, {{5, 2}});
    window->toggleFavoriteSeat(2);
    EXPECT_EQ(app.favoriteSeats().seatFor(9), 255u);
}

TYPED_TEST(InputTest, APressOutsideThePanelsHidesThemButTheKeptOne)
{
    CommonWindowOptions options;
    options.bind = {"m_btnExpandChat", "m_chatEdit"};
    auto window = this->openInputWindow(commontest::commonTable(7109), options);
    window->toggleChatPanel(false, true, false, -1);
    this->settle();
    Poker::gui::IPokerPanel* chat = nullptr;
    for (Poker::gui::IPokerPanel* panel : window->panels())
        if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<Poker::forms::ITableChatPanel*>(panel))
            chat = panel;
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(chat->panelWindow()->isVisible());
    const Poker::scl::CPosition rect = chat->panelWindow()->windowRect();
    const Poker::scl::CPoint inside{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // Outside every panel: a point of the table the chat panel does not cover.
    Poker::scl::CPoint outside{2, 2};
    // If the panel covers the upper left corner, the opposite corner is used; the check that
    // follows confirms that the point is outside.
    if (rect.x <= 2 && rect.y <= 2)
        outside = Poker::scl::CPoint{zad::test::kTableWidth - 2, zad::test::kTableHeight - 2};
    EXPECT_TRUE(window->hitOpenPanel(inside, false));
    EXPECT_FALSE(window->hitOpenPanel(outside, false));

    // A press inside: consumed, the panel stays.
    EXPECT_TRUE(window->closeSceneOverlays(inside));
    EXPECT_FALSE(chat->hiding);
    // The kept panel stays whatever the point.
    window->keptPanel = chat;
    // The kept panel also takes the press, although the point is outside it.
    EXPECT_TRUE(window->closeSceneOverlays(outside));
    EXPECT_FALSE(chat->hiding);
    // Any other panel goes.
    window->keptPanel = nullptr;
    window->onMouseDown(outside, true, false);
    EXPECT_TRUE(chat->hiding || !Poker::gui::IPokerPanel::isAlive(chat) || !chat->panelWindow()->isVisible());
    // The press point is noted even for a press that closed a panel.
    EXPECT_EQ(window->m_leftPressPoint.x, outside.x);
}

// A press on one of the window's buttons is the button's, on either back end: the Qt Quick window,
// which sees the press before its button, does not take it for a press on the scene that closes
// the open panels (the score board's button would hide the board and its click show it again).
TYPED_TEST(InputTest, APressOnAButtonOfTheWindowLeavesTheOpenPanels)
{
    CommonWindowOptions options;
    // The score board button is bound because it is the target of the click; the chat button and
    // edit serve the open chat panel.
    options.bind = {"m_btnExpandChat", "m_chatEdit", "m_btnScoreBoard"};
    auto window = this->openInputWindow(commontest::commonTable(7111), options);
    window->toggleChatPanel(false, true, false, -1);
    this->settle();
    Poker::gui::IPokerPanel* chat = nullptr;
    for (Poker::gui::IPokerPanel* panel : window->panels())
        if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<Poker::forms::ITableChatPanel*>(panel))
            chat = panel;
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(chat->panelWindow()->isVisible());
    Poker::scl::IButton* button = window->m_btnScoreBoard.get();
    ASSERT_TRUE(button != nullptr && button->buttonWindow() != nullptr && button->buttonWindow()->isVisible());
    const Poker::scl::CPosition rect = button->buttonWindow()->windowRect();
    const Poker::scl::CPoint centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // If the button lay under the panel, the press would be inside it and the test would prove
    // nothing.
    ASSERT_FALSE(window->hitOpenPanel(centre, false)) << "the button lies outside the chat panel";

    // Real events are sent instead of calling a handler, because what is tested is the order in
    // which window and button see the press.
    this->click(*window, centre, centre, Qt::LeftButton);
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(chat));
    EXPECT_FALSE(chat->hiding);
    EXPECT_TRUE(chat->panelWindow()->isVisible());
}

TYPED_TEST(InputTest, TheEmoticonsPickerNeedsTheChatEditAndSaysWhyItCannotOpen)
{
    CommonWindowOptions options;
    options.bind = {"m_chatEdit"};
    auto window = this->openInputWindow(commontest::commonTable(7110), options);
    auto pickers = [&]
    {
        std::size_t count = 0;
        for (Poker::gui::IPokerPanel* panel : window->panels())
            if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<Poker::forms::IEmoticonsPanel*>(panel))
                ++count;
        return count;
    };
    window->failEmoticons = true;
    window->toggleEmoticonsPanel();
    ASSERT_EQ(window->boxes.size(), 1u);
    // The box has to carry the exception's own text, so the player is told the cause.
    EXPECT_NE(window->boxes.front().find("test.emoticons-failed"), std::string::npos);
    EXPECT_EQ(pickers(), 0u);
    // The test skin's table node has no picker node of its own: the picker that cannot be placed
    // is closed and the player is told, with the window's caption.
    window->failEmoticons = false;
    window->toggleEmoticonsPanel();
    this->settle();
    EXPECT_EQ(pickers(), 0u);
    ASSERT_NE(window->madeEmoticons, nullptr);
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(window->madeEmoticons)) << "the picker that could not be placed is gone";
    ASSERT_EQ(window->boxes.size(), 2u);
    // Searching from position 0 tests that the line starts with this text: the box's type, the
    // window's caption, then the message.
    EXPECT_EQ(window->boxes.back().rfind("3 | Table Ten | ", 0), 0u) << window->boxes.back();
    // The message names the node that could not be found.
    EXPECT_NE(window->boxes.back().find("emoticons_panel"), std::string::npos) << window->boxes.back();

    // Without the chat edit there is no picker.
    auto bare = this->openInputWindow(commontest::commonTable(7111));
    const std::size_t before = bare->panels().size();
    // No control is bound here, so the call must return without a panel and also without a
    // message.
    bare->toggleEmoticonsPanel();
    EXPECT_EQ(bare->panels().size(), before);
    EXPECT_TRUE(bare->boxes.empty());
}

TYPED_TEST(InputTest, TheDragDistanceIsThePlatformsOnEitherAxis)
{
    auto window = this->openInputWindow(commontest::commonTable(7112));
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    window->m_dragPoint = Poker::scl::CPoint{100, 100};
    // Each axis is compared by itself: with a distance of 10 the point (109, 91) is 9 off both
    // ways and is no drag, although the two add up to 18. Reaching 10 on one axis, in either
    // direction, is enough.
    EXPECT_FALSE(window->isDragDistanceReached(Poker::scl::CPoint{100 + distance - 1, 100 - distance + 1}));
    EXPECT_TRUE(window->isDragDistanceReached(Poker::scl::CPoint{100 + distance, 100}));
    EXPECT_TRUE(window->isDragDistanceReached(Poker::scl::CPoint{100, 100 - distance}));
    // The end of a drag forgets where it started and restarts the refresh.
    window->calls.clear();
    window->finishCardDrag(true, Poker::scl::CPoint{120, 120});
    // A coordinate of -1 stands for no point, so the next move is not measured from the finished
    // drag.
    EXPECT_EQ(window->m_dragPoint.x, -1);
    EXPECT_EQ(window->m_leftPressPoint.x, -1);
    EXPECT_EQ(window->calls, (std::vector<std::string>{"SetActionControls true"}));
}

TYPED_TEST(InputTest, ClearingThePopupNoticeLeavesANoticeOfAnotherTag)
{
    CommonWindowOptions options;
    options.bind = {"m_lblPopupInfo"};
    auto window = this->openInputWindow(commontest::commonTable(7113), options);
    auto* label = dynamic_cast<Poker::scl::IWindow*>(window->controlNamed("m_lblPopupInfo"));
    ASSERT_NE(label, nullptr);
    // Puts the notice up again with a given tag, since a clearing call that works empties text,
    // visibility and tag.
    auto show = [&](const char* tag)
    {
        label->setText("notice");
        label->setVisible(true);
        window->m_popupInfoTag = tag;
    };
    show("level");
    // The notice belongs to "level", so asking for "bounty" must not touch it.
    window->clearPopupInfo("bounty");
    EXPECT_TRUE(label->isVisible());
    EXPECT_STREQ(label->text().c_str(), "notice");
    window->clearPopupInfo("level");
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(label->text().empty());
    EXPECT_TRUE(window->m_popupInfoTag.empty());
    show("level");
    // A call without a tag clears the notice whichever tag it carries.
    window->clearPopupInfo(CStringUtf8());
    EXPECT_FALSE(label->isVisible());
}

TYPED_TEST(InputTest, ADoubleClickOnAnotherPlayerOpensTheNotesOnThatPlayer)
{
    CommonWindowOptions options;
    options.bind = {"m_noteWindow", "m_cmbPlayers"};
    auto window = this->openInputWindow(commontest::commonTable(7114), options);
    // Makes the override pass on to the window's real double-click code.
    window->recordDoubleClicks = false;
    // The client sits at seat 6, so the test has its own seat, two other players and empty seats
    // to click on.
    window->draw(10, {{2, 77}, {4, 78}, {6, 79}}, 6);
    auto* combo = dynamic_cast<Poker::scl::IComboBox*>(window->controlNamed("m_cmbPlayers"));
    ASSERT_NE(combo, nullptr);
    window->calls.clear();
    EXPECT_TRUE(window->onSceneDoubleClick(window->seatPoint(4)));
    EXPECT_TRUE(window->m_doubleClickFlag);
    // Opening the notes goes through the tab click, which the test window records with the tab's
    // id.
    EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), "onTabButtonClicked 11718"), window->calls.end());
    ASSERT_GE(combo->currentIndex(), 0);
    // The row is found by its data, the player id: seat 4 holds player 78.
    EXPECT_EQ(combo->itemData(combo->currentIndex()), 78);
    // The client's own seat and an empty seat open nothing.
    window->calls.clear();
    // The client's own seat is refused, although it is occupied and would otherwise look like a
    // player to note.
    EXPECT_FALSE(window->onSceneDoubleClick(window->seatPoint(6)));
    EXPECT_FALSE(window->onSceneDoubleClick(window->emptySeatPoint(3)));
    EXPECT_TRUE(window->calls.empty());
}

// A window of a table that is not the table window (its game selector, its skins window).
class CompanionStandIn : public Poker::scl::CWidgetWindow, public Poker::forms::ITableCompanionWindow
{
public:
    // Being a widget window and a companion at once lets the test show a real window that reports
    // a table of its choice.
    CompanionStandIn(QWidget* widget, std::uint32_t table) : Poker::scl::CWidgetWindow(widget, false), m_table(table) {}
    std::uint32_t companionTableId() const override { return m_table; }

private:
    std::uint32_t m_table;
};

TYPED_TEST(InputTest, HoverBringsTheTableForwardUnlessAModalOrAnotherWindowOfThisTableIsOpen)
{
    constexpr std::uint32_t kTable = 7120;
    auto window = this->openInputWindow(commontest::commonTable(kTable));
    window->activateOnHover(true);
    // Another application's window has the activation.
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    elsewhere.show();
    QWidget* tableWidget = this->widgetOf(*window);
    // The box cases and the modality checks work on the native window, which the two back ends
    // reach in different ways.
    QWindow* tableWindow = tableWidget != nullptr ? tableWidget->windowHandle() : this->quickWindowOf(*window);
    ASSERT_NE(tableWindow, nullptr);
    const auto hoverBrings = [&]
    {
        // Done before each hover, because a table that was brought forward may have become active,
        // and an active table need not be brought forward.
        QApplication::setActiveWindow(&elsewhere);
        elsewhere.windowHandle()->requestActivate();
        this->settle();
        EXPECT_FALSE(window->isActiveWindow());
        window->calls.clear();
        window->hover(Poker::scl::CPoint{300, 40});
        // Exactly one call counts as success, so a hover that raises the table twice fails as
        // well.
        return std::count(window->calls.begin(), window->calls.end(), "bringToFront") == 1;
    };
    // The plain case comes first: with nothing in the way a hover does raise the table, so the
    // refusals below mean something.
    EXPECT_TRUE(hoverBrings());

    struct Case
    {
        const char* what;
        Qt::WindowModality modality;
        bool ownedByTable;
        bool blocks;
    };
    // Only a box that blocks input to this table stops the hover: one modal to the application, or
    // modal to the table itself. A box modal to `elsewhere` leaves the table free.
    for (const Case& c : {Case{"application-modal box", Qt::ApplicationModal, false, true},
                          Case{"box modal to another window", Qt::WindowModal, false, false},
                          Case{"box modal to this table", Qt::WindowModal, true, true},
                          Case{"plain window", Qt::NonModal, false, false}})
    {
        // A window modal to the table is the Qt Quick table's transient child, the widget table's
        // child dialog.
        std::unique_ptr<QDialog> box;
        std::unique_ptr<QWindow> quickBox;
        if (c.ownedByTable && tableWidget == nullptr)
        {
            quickBox = std::make_unique<QWindow>();
            quickBox->setTransientParent(tableWindow);
            quickBox->setModality(c.modality);
            quickBox->resize(50, 50);
            quickBox->show();
        }
        else
        {
            // The parent decides which window a window-modal dialog blocks: the table or the
            // unrelated window.
            box = std::make_unique<QDialog>(c.ownedByTable ? tableWidget : &elsewhere);
            box->setWindowModality(c.modality);
            box->resize(50, 50);
            box->show();
        }
        this->settle();
        EXPECT_EQ(hoverBrings(), !c.blocks) << c.what;
    }
    this->settle();

    // The table's own other windows: its selector or skins window, its hand replay.
    for (const std::uint32_t table : {kTable, kTable + 1})
    {
        QWidget widget;
        widget.resize(60, 60);
        CompanionStandIn companion(&widget, table);
        widget.show();
        this->settle();
        EXPECT_EQ(hoverBrings(), table != kTable) << "companion of table " << table;
        widget.hide();
        // Once hidden, the companion no longer counts, even for its own table.
        EXPECT_TRUE(hoverBrings()) << "hidden companion of table " << table;
    }
    for (const std::uint32_t table : {kTable, kTable + 1})
    {
        CommonWindowOptions replay;
        replay.replay = true;
        auto replayWindow = this->openInputWindow(commontest::commonTable(table), replay);
        EXPECT_EQ(hoverBrings(), table != kTable) << "replay of table " << table;
        // The replay has to be gone before the next round; otherwise the one for this table would
        // still block the hover there.
        replayWindow.reset();
        this->settle();
    }
    // Off, the pointer never brings the table forward.
    window->activateOnHover(false);
    EXPECT_FALSE(hoverBrings());
}

TYPED_TEST(InputTest, TheChatSelectorComesWithTheUnreadCountAndTheFactoryGetsThePassedValues)
{
    CommonWindowOptions options;
    options.bind = {"m_btnExpandChat", "m_btnExpandLobbyChat", "m_btnExpandTableChat"};
    auto window = this->openInputWindow(commontest::commonTable(7121), options);
    // In this mode the chat opens as a selector with lobby and table tabs.
    window->m_chatSelectorMode = true;
    // The lobby chat is looked at: the table's rows came unseen.
    window->m_chatTabGroup.addButtons({window->m_btnExpandLobbyChat.get(), window->m_btnExpandTableChat.get()});
    window->m_chatTabGroup.selectById(Poker::forms::ITableChatSelectorPanel::kLobbyTabId);
    // Set before opening, because the selector receives the count when it is made.
    window->m_unreadTableChatCount = 4;
    window->calls.clear();
    window->toggleChatPanel(false, true, true, 11766);
    this->settle();
    // The flag and the tab id must arrive at the factory just as they were passed to the toggle.
    EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "chatPanelFactory true 11766"), 1);
    Poker::forms::ITableChatSelectorPanel* selector = nullptr;
    for (Poker::gui::IPokerPanel* panel : window->panels())
        if (Poker::gui::IPokerPanel::isAlive(panel))
            if (auto* found = dynamic_cast<Poker::forms::ITableChatSelectorPanel*>(panel))
                selector = found;
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->tabs().isSelectedById(Poker::forms::ITableChatSelectorPanel::kLobbyTabId));
    // The lobby tab is the one shown, so the table's 4 rows stay unread and the count is carried
    // over unchanged.
    EXPECT_EQ(selector->tableUnreadCount(), 4u);
    // As the player sees it: the selector on its lobby tab, the table's count beside the table tab.
    if (std::getenv("ZAD_PICTURES") != nullptr)
    {
        QElapsedTimer slide;
        slide.start();
        while (slide.elapsed() < 1000)
        {
            this->settle();
            QThread::msleep(10);
        }
        const QImage picture = commontest::grabWindowPicture(*window);
        if (!picture.isNull())
            tablewindowtest::keepPicture(picture, std::string("table_dialog_common_chat_selector_unread_") +
                                                      TypeParam::kName);
    }
    // An open selector is hidden, not made again.
    window->calls.clear();
    window->toggleChatPanel(false, true, false, -1);
    // A second creation would be recorded with exactly these arguments, so a count of 0 shows that
    // the open selector was used.
    EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "chatPanelFactory false -1"), 0);
}

TYPED_TEST(InputTest, TheMiniGamesButtonsFollowTheMiniGamesWindowOfALoggedInPlayer)
{
    CommonWindowOptions options;
    options.bind = {"m_btnShowMiniGames", "m_btnHideMiniGames"};
    auto window = this->openInputWindow(commontest::commonTable(7122), options);
    // An ordinary table window plays the mini games window; just its presence and visibility are
    // used.
    auto games = this->openInputWindow(commontest::commonTable(7123));
    auto* show = Poker::forms::ITableDialogCommon::windowOf(window->m_btnShowMiniGames.get());
    auto* hide = Poker::forms::ITableDialogCommon::windowOf(window->m_btnHideMiniGames.get());
    ASSERT_TRUE(show != nullptr && show->isValid() && hide != nullptr && hide->isValid());
    struct Case
    {
        bool loggedIn;
        bool open;
        bool gamesShown;
        bool hideButton;
    };
    // The hide button needs all three: logged in, window open and window shown. Each further row
    // lacks at least one of them and gets the show button.
    for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false},
                          Case{true, false, false, false}, Case{true, true, false, false}})
    {
        this->model.loginState().setLoggedIn(c.loggedIn);
        // Null stands for no mini games window at all, which is a different case from one that
        // exists but is hidden.
        window->miniGames = c.open ? games.get() : nullptr;
        static_cast<Poker::scl::IWindow*>(games.get())->setVisible(c.gamesShown);
        window->updateMiniGamesButtons();
        const std::string what = std::string(c.loggedIn ? "logged in" : "logged out") + (c.open ? ", open" : "") +
                                 (c.gamesShown ? ", shown" : "");
        EXPECT_EQ(!hide->isHidden(), c.hideButton) << what;
        // The two buttons must be opposites in each row, so that exactly one of them is offered.
        EXPECT_EQ(!show->isHidden(), !c.hideButton) << what;
    }
    if (std::getenv("ZAD_PICTURES") != nullptr)
    {
        this->settle();
        const QImage picture = commontest::grabWindowPicture(*window);
        if (!picture.isNull())
            tablewindowtest::keepPicture(picture, std::string("table_dialog_common_mini_games_") + TypeParam::kName);
    }
    // `games` is declared after `window` and destroyed before it, so the pointer is dropped while
    // both still exist.
    window->miniGames = nullptr;
    // Without the show button the window leaves the hide button alone.
    show->destroyWindow();
    // Shown by hand first: with no mini games window the update would otherwise hide it, so its
    // staying visible proves that nothing was changed.
    hide->setVisible(true);
    window->updateMiniGamesButtons();
    EXPECT_FALSE(hide->isHidden());
}

}  // namespace

}  // namespace zad_table_dialog_common_input_test
