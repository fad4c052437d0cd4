// The table window common class on both back ends: its fresh state, the controls it makes with
// the window's factories and receivers, its set-up, its game data, its native window and the
// foreground queue, a failure in the middle of construction; and the small operations that live
// with the class.

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_options_holder.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "gui/foreground_queue.h"
#include "gui/poker_panel.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/menu.h"
#include "scl/timer.h"
#include "scl/touched_list_view.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "services/table_window_key.h"
#include "table/chat/chat_history.h"
#include "table/common/table_options_copy.h"
#include "table/gamedata/table_info_text_builder.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/insurance_panel_owner.h"
#include "table/panels/insurance/insurance_rules.h"
#include "tests/table/common/table_common_window.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_test
{

namespace
{

using namespace commontest;
using Poker::forms::CommonControlKind;
using Poker::forms::ITableDialogCommon;

// Copies the text with its byte length, so that comparisons and failure messages work on the exact
// UTF-8 bytes.
std::string str(const CStringUtf8& text)
{
    // The length is passed on purpose: the c_str() form alone would stop at the first zero byte.
    return std::string(text.c_str(), text.size());
}

// Reads a control's text through its scl window. A null window and an empty text both give "", so
// a test that expects "" cannot tell the two apart by this call.
std::string textOf(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 out;
    if (Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control))
        window->getText(out);
    return str(out);
}

// The global texts as they were, put back when the scope ends (a text the test adds goes).
class GlobalTextsRestorer
{
public:
    // Takes a copy of the whole bundle, not of single keys, so the tests need not say which texts
    // they are going to change. Make the object before the first addGlobalText() whose effect has
    // to go.
    GlobalTextsRestorer()
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The bundle is shared by the whole process, so copying it and writing it back both happen
        // under the holder's lock.
        zad::base::CCriticalSectionLock lock(global.lock);
        m_saved = global.bundle;
    }
    // Assigns the saved bundle as a whole: a changed text gets its old value and an added key
    // disappears, which deleting or resetting single entries would not give in one step.
    ~GlobalTextsRestorer()
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle = m_saved;
    }
    // A copy would write the same snapshot back a second time, at the end of its own scope, over
    // whatever was added in between.
    GlobalTextsRestorer(const GlobalTextsRestorer&) = delete;
    GlobalTextsRestorer& operator=(const GlobalTextsRestorer&) = delete;

private:
    CStringBundle m_saved;
};

// Writes into the process-wide bundle, so the text is visible to windows made earlier and later
// alike. Nothing here takes it out again; that is the work of a GlobalTextsRestorer made
// beforehand.
void addGlobalText(const char* key, const char* text)
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(global.lock);
    global.bundle.addEntry(CStringUtf8(key), CStringUtf8(text));
}

// Adds nothing to its base but a suite name of its own. TypeParam is one back end. The tests use
// make() for a window that is only constructed and open() for one that has its native window as
// well. Members of the base need "this->", since the base depends on the template parameter.
template <typename End>
class TableDialogCommonTest : public CommonWindowTest<End>
{
};
// Runs each TYPED_TEST below once for each type in BothEnds, so an expectation must hold on both
// back ends unless the test itself branches on TypeParam.
TYPED_TEST_SUITE(TableDialogCommonTest, BothEnds, EndNames);

TYPED_TEST(TableDialogCommonTest, AFreshWindowStartsFromTheDocumentedState)
{
    CommonWindowOptions options;
    // With game data the anti-bot clock would already be running and the statistics processor
    // would exist, and the zero and the null pointer checked below could not be seen.
    options.makeGameData = false;
    auto window = this->make(commonTable(301), options);
    // A const view of the same object: w.m_antiBotClock at the end reads the value that
    // createGameData() has just written through window.
    const ITableDialogCommon& w = *window;
    // The values are widened to long long so that members of different types fit one table; the
    // name in the first column tells which row failed.
    const struct
    {
        const char* what;
        long long value;
        long long expected;
    } cases[] = {
        {"chosenSeat", w.chosenSeat, 255},
        {"m_leftPressPoint.x", w.m_leftPressPoint.x, -1},
        {"m_leftPressPoint.y", w.m_leftPressPoint.y, -1},
        {"m_rebuyDone", w.m_rebuyDone, 1},
        {"m_addonDone", w.m_addonDone, 1},
        {"m_antiBotAttempts", w.m_antiBotAttempts, 3},
        {"m_actionButtonAlignment", w.m_actionButtonAlignment, 1},
        {"m_sitDownPending", w.m_sitDownPending, 0},
        {"m_cashDialogPending", w.m_cashDialogPending, 0},
        {"m_unreadTableChatCount", w.m_unreadTableChatCount, 0},
        {"panels", static_cast<long long>(w.panels().size()), 0},
        {"tableKey", w.tableKey(), 301},
        {"m_antiBotClock", w.m_antiBotClock, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    EXPECT_EQ(str(w.timeStamp), "0000-00-00 00:00:00");
    EXPECT_EQ(w.statProcessor(), nullptr);
    // The anti-bot clock starts with the game data, on the monotonic clock.
    this->clock.advance(700);
    window->createGameData(commonTable(301), 0, false);
    // The clock was moved on by 700 ms after construction, so the start value plus 700 proves that
    // the time is read in createGameData(); a time taken in the constructor would be 700 lower.
    EXPECT_EQ(w.m_antiBotClock, zad::test::ManualClock::kDefaultMonotonicMs + 700);
}

// The answer is 'N' only when the flag 0x200000 and the schema 'W' come together; otherwise it is
// 'C'. leaveMethodOf() is static and works on the record alone, so no window is needed here.
TEST(TableDialogCommonLeaveMethod, OnlyATimeBasedTableWithRakeSchemaWLeavesWithN)
{
    // Each condition is broken on its own. A lower-case 'w' fails, as does the neighbouring bit
    // 0x100000. The mask with every bit but 0x200000 gives 'C', and the mask with every bit gives
    // 'N', so no other flag helps or hinders.
    const struct
    {
        std::uint32_t flags;
        std::int32_t schema;
        std::int32_t expected;
    } cases[] = {
        {0x200000, 'W', 'N'},
        {0x200000 | 0x4000 | 0x20, 'W', 'N'},
        {0x200000, 'w', 'C'},
        {0x200000, '_', 'C'},
        {0x100000, 'W', 'C'},
        {0, 'W', 'C'},
        {0xFFFFFFFF & ~0x200000u, 'W', 'C'},
        {0xFFFFFFFF, 'W', 'N'},
    };
    for (const auto& c : cases)
    {
        Poker::CTableInfo info;
        info.m_flags = c.flags;
        info.m_tbtRakeSchema = c.schema;
        // std::hex stays in force for the rest of the message, so the schema is printed in hex
        // too: 'W' appears as 57.
        EXPECT_EQ(ITableDialogCommon::leaveMethodOf(info), c.expected)
            << std::hex << c.flags << " " << c.schema;
    }
}

// Checks that the constructed window reports what leaveMethodOf() gives for its record. The same
// record is used twice with only the schema changed, so the second answer can come from nothing
// else.
TYPED_TEST(TableDialogCommonTest, TheWindowKeepsTheLeaveMethodOfItsRecord)
{
    Poker::CTableInfo info = commonTable(302);
    // Adds the bit to whatever flags commonTable() has set instead of replacing them.
    info.m_flags |= 0x200000;
    info.m_tbtRakeSchema = 'W';
    EXPECT_EQ(this->make(info)->leaveMethod(), 'N');
    info.m_tbtRakeSchema = 'X';
    EXPECT_EQ(this->make(info)->leaveMethod(), 'C');
}

// Distinctive rows of the control table: shared ids, the tab buttons, the extra boxes without a
// node, ids outside 116xx-117xx, controls without an id and the skin's own spelling.
TEST(TableDialogCommonControlTable, RowsCarryTheirNodesAndIds)
{
    // The ids 11710 and 11779 each stand in two rows, and some rows have id 0, so an id does not
    // identify a control. The member name is the key for the lookups below.
    const struct
    {
        const char* member;
        CommonControlKind kind;
        const char* node;
        std::int32_t id;
    } expected[] = {
        {"m_btnGoto", CommonControlKind::Button, "/btngoto", 11612},
        {"m_btnExpandChat", CommonControlKind::Button, "/btnexpandchat", 11710},
        {"m_btnExpandChatWithIndicator", CommonControlKind::Button, "/btnexpandchat-with-indicator", 11710},
        {"m_btnReturnPoints", CommonControlKind::Button, "/btn-return-points", 41713},
        {"m_btnAddMoney", CommonControlKind::Button, "/btn-add-money", 41673},
        {"m_chatWindow", CommonControlKind::RichEdit, "/lobbychatwindow", 11769},
        {"m_cmbPlayers", CommonControlKind::ComboBox, "/cmb_players", 11758},
        {"m_statListView", CommonControlKind::ListView, "/statlistview", 11776},
        {"m_infoWindow", CommonControlKind::RichEdit, "/infowindow", 11655},
        {"m_lblUserBalance", CommonControlKind::Static, "/user-balance", 0},
        {"m_btnTabChat", CommonControlKind::TabButton, "/btntabchat", 11648},
        {"m_btnTabNotes", CommonControlKind::TabButton, "/btntabnotes", 11718},
        {"m_btnTabStat", CommonControlKind::TabButton, "/btntabstat", 11649},
        {"m_btnTabInfo", CommonControlKind::TabButton, "/btntabinfo", 11654},
        {"m_chkExtra1", CommonControlKind::CheckBox, "", 11779},
        {"m_chkExtra4", CommonControlKind::CheckBox, "", 11782},
        {"m_btnCasino", CommonControlKind::Button, "/btn-casino", 11779},
        {"m_chkInsurance", CommonControlKind::CheckBox, "/chk-insurance", 0},
        {"m_btnRebuyThreshold", CommonControlKind::Button, "/btn-rebuy-threashold", 41674},
        {"m_btnCombinationsHelp", CommonControlKind::Button, "/btn-combinations-help", 11684},
    };
    // Indexed by member name, so these checks do not depend on the position of a row. emplace()
    // returns false in its second value when the name is already there, which is how a row listed
    // twice is found.
    std::map<std::string, Poker::forms::CCommonControlRow> rows;
    for (const auto& row : Poker::forms::commonControlTable())
        EXPECT_TRUE(rows.emplace(row.member, row).second) << "twice: " << row.member;
    for (const auto& e : expected)
    {
        // Has to be an ASSERT: rows.at() below would throw for a name that is not in the table.
        ASSERT_EQ(rows.count(e.member), 1u) << e.member;
        const auto& row = rows.at(e.member);
        EXPECT_EQ(row.kind, e.kind) << e.member;
        // Compares the characters, not the pointers. A control without a skin node has "" here,
        // not null.
        EXPECT_STREQ(row.node, e.node) << e.member;
        EXPECT_EQ(row.id, e.id) << e.member;
    }
    // The order of declaration: the first, the chat views, the tabs and the last.
    const auto& table = Poker::forms::commonControlTable();
    // Adding or removing a control means changing this number. The check also comes before front()
    // and back(), which need a table that is not empty.
    ASSERT_EQ(table.size(), 96u);
    EXPECT_STREQ(table.front().member, "m_btnGoto");
    EXPECT_STREQ(table.back().member, "m_btnCombinationsHelp");
    // Gives the position of a row by its member name. A name that is not found gives table.size(),
    // 96 here, and so counts as standing behind the last row.
    auto at = [&](const char* member)
    {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (std::string(table[i].member) == member)
                return i;
        return table.size();
    };
    // These lines fix only which row comes before which. A new row between two groups leaves them
    // valid and changes just the count above.
    EXPECT_LT(at("m_btnExpandTableChat"), at("m_btnRabbitHunting"));
    EXPECT_LT(at("m_infoWindow"), at("m_btnRebuyAddon1"));
    EXPECT_LT(at("m_lblPopupInfo"), at("m_btnTabChat"));
    EXPECT_LT(at("m_btnTabInfo"), at("m_btnJoinWaitList"));
    EXPECT_LT(at("m_btnTableSkins"), at("m_lblClubAutoResumeTitle"));
    EXPECT_LT(at("m_chkInsurance"), at("m_btnRebuyThreshold"));
}

// Goes through the control table and the window's own list side by side. Index i must mean the
// same control in both, so controls() has to keep the order of the table.
TYPED_TEST(TableDialogCommonTest, ControlsAreMadeForTheWindowsBackEndWithTheirReceivers)
{
    auto window = this->make(commonTable(303));
    auto& w = *window;
    // The window has several event interfaces as bases, and a base pointer can differ in address
    // from the window itself. Going through ITableDialogBase selects the IButtonEvents part that
    // the buttons are expected to hold.
    Poker::scl::IButtonEvents* buttons = static_cast<Poker::gui::ITableDialogBase*>(&w);
    const auto& table = Poker::forms::commonControlTable();
    const auto controls = w.controls();
    // The loop indexes controls with positions of the table, so unequal sizes must end the test
    // here.
    ASSERT_EQ(controls.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        const auto& [name, control] = controls[i];
        ASSERT_EQ(name, row.member);
        ASSERT_NE(control, nullptr) << name;
        Poker::scl::IWindow* controlWindow = ITableDialogCommon::windowOf(control);
        ASSERT_NE(controlWindow, nullptr) << name;
        // A control made by the other back end's factory would show a different kind than the
        // window.
        EXPECT_EQ(controlWindow->kind(), TypeParam::kKind) << name;
        // No native window before the skin binding.
        EXPECT_FALSE(controlWindow->isValid()) << name;
        // There is no default branch: a kind added to CommonControlKind gets only the checks above
        // until it has a case of its own here.
        switch (row.kind)
        {
            case CommonControlKind::Button:
            case CommonControlKind::TabButton:
            {
                // The list holds the common control type, so the interface is reached with
                // dynamic_cast; a null result means that the factory made another sort of control
                // for this row.
                auto* button = dynamic_cast<Poker::scl::IButton*>(control);
                ASSERT_NE(button, nullptr) << name;
                EXPECT_EQ(button->events(), buttons) << name;
                // Plain buttons and tab buttons share this branch and differ in just this flag,
                // which must be set for the tabs and clear for the others.
                EXPECT_EQ(button->earlyClick(), row.kind == CommonControlKind::TabButton) << name;
                EXPECT_FALSE(button->adjustWidth()) << name;
                break;
            }
            case CommonControlKind::CheckBox:
            {
                auto* box = dynamic_cast<Poker::scl::ICheckBox*>(control);
                ASSERT_NE(box, nullptr) << name;
                EXPECT_EQ(box->events(), static_cast<Poker::scl::ICheckBoxEvents*>(&w)) << name;
                break;
            }
            case CommonControlKind::RichEdit:
            {
                auto* edit = dynamic_cast<Poker::scl::IRichEdit*>(control);
                ASSERT_NE(edit, nullptr) << name;
                EXPECT_EQ(edit->events(), static_cast<Poker::scl::IRichEditEvents*>(&w)) << name;
                break;
            }
            case CommonControlKind::ComboBox:
            {
                auto* combo = dynamic_cast<Poker::scl::IComboBox*>(control);
                ASSERT_NE(combo, nullptr) << name;
                EXPECT_EQ(combo->events(), static_cast<Poker::scl::IComboBoxEvents*>(&w)) << name;
                break;
            }
            case CommonControlKind::Static:
                // Labels have no receiver checked here; only their type is.
                EXPECT_NE(dynamic_cast<Poker::scl::IStatic*>(control), nullptr) << name;
                break;
            case CommonControlKind::ListView:
                EXPECT_NE(dynamic_cast<Poker::scl::ITouchedListView*>(control), nullptr) << name;
                break;
        }
    }
    ASSERT_NE(w.m_menu, nullptr);
    // The menu need not be an IWindow. If the cast gives null the check passes; if it gives a
    // window, that window must be of the same back end as the table window.
    EXPECT_EQ(dynamic_cast<Poker::scl::IWindow*>(w.m_menu.get()) == nullptr ||
                  dynamic_cast<Poker::scl::IWindow*>(w.m_menu.get())->kind() == TypeParam::kKind,
              true);
    // The statistics list of a Widgets window draws as the Qt Quick list.
    if (TypeParam::kKind == 0)
    {
        // Casts to the concrete Widgets class, since quickListMode() is asked of that class and
        // not of the ITouchedListView interface. This holds for kind 0 only, hence the condition
        // around it.
        auto* list = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(w.m_statListView.get());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->quickListMode());
    }
    // Then the chat view and the chat history.
    EXPECT_NE(w.webView(), nullptr);
    EXPECT_NE(w.background(), nullptr);
    EXPECT_NE(w.tableChatHistory(), nullptr);
    EXPECT_EQ(w.getHandledMask(), 0x228u);
}

// The first click is not taken by the window, so both handlers are recorded. The second is taken
// and stops after onWindowCheckBox. Together that gives the three calls expected below, in that
// order.
TYPED_TEST(TableDialogCommonTest, ACheckBoxClickGoesToTheWindowFirstThenToTheCommonDispatch)
{
    auto window = this->make(commonTable(304));
    window->onCheck(window->m_chkSitOut.get());
    window->windowTakesCheckBoxes = true;
    window->onCheck(window->m_chkSound.get());
    EXPECT_EQ(window->calls,
              (std::vector<std::string>{"onWindowCheckBox", "onCheckBox", "onWindowCheckBox"}));
    // A failing handler stops at the window: Qt's event loop never sees the exception.
    window->windowTakesCheckBoxes = false;
    window->failCheckBoxes = true;
    // onCheck() has to catch the exception itself, since in the running program its caller is Qt's
    // event handling, through which exceptions must not pass.
    EXPECT_NO_THROW(window->onCheck(window->m_chkSound.get()));
}

// The window already has game data from make(). The second createGameData() must leave a processor
// and a writer that work on the new data, restart the anti-bot clock and keep the server reference
// set.
TYPED_TEST(TableDialogCommonTest, CreatingTheGameDataAgainReplacesItsStatisticsAndInformation)
{
    auto window = this->make(commonTable(305));
    // Added after the window was constructed, so the chat history can only show this format if it
    // is read in the second createGameData() or later.
    addGlobalText("dlg.table.chat-history-one-message-format", "[%1] %2: %3");
    // These two pointers are good only until the second createGameData(), which replaces the
    // objects. After that they must not be followed.
    const auto* firstProcessor = window->statProcessor();
    const auto* firstWriter = window->infoWriter();
    ASSERT_NE(firstProcessor, nullptr);
    ASSERT_NE(firstWriter, nullptr);
    EXPECT_TRUE(static_cast<bool>(window->m_serverRef));

    this->clock.advance(2500);
    window->createGameData(commonTable(305), 0, false);
    // The new pointer is checked for null but not compared with the first one: the allocator may
    // hand out the freed address again, so an equal address would prove nothing.
    EXPECT_NE(window->statProcessor(), nullptr);
    EXPECT_NE(window->infoWriter(), nullptr);
    // The clock starts afresh with the new data: 2500 ms were added since the window was made, so
    // the value is the default plus 2500 and not the first start time.
    EXPECT_EQ(window->m_antiBotClock, zad::test::ManualClock::kDefaultMonotonicMs + 2500);
    EXPECT_EQ(str(window->tableChatHistory()->messageFormat()), "[%1] %2: %3");
    EXPECT_TRUE(static_cast<bool>(window->m_serverRef));
    // The new processor works on the new game data (the old one, freed, would be read by
    // AddressSanitizer here).
    window->statProcessor()->refresh();
    // Neither call has an expectation on its result. They make both new objects go through their
    // data once.
    window->infoWriter()->build();
}

// open() takes the window through its set-up. The test then looks at what that leaves behind: the
// running timers, the information text and a single call of afterInitDialog.
TYPED_TEST(TableDialogCommonTest, SetUpAtACashTableWritesTheInformationAndStartsTheConnectionCheck)
{
    CommonWindowOptions options;
    // Names the controls that get a native window in this test. The information text is read from
    // m_infoWindow below, so that control has to be among them.
    options.bind = {"m_infoWindow"};
    auto window = this->open(commonTable(307), options);
    ASSERT_TRUE(window->isValid());
    // Timer 8364 is the connection check. It must both run and repeat; a single-shot timer would
    // check once and then stop.
    Poker::scl::CTimer* check = window->timerOf(8364);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isRunning());
    EXPECT_TRUE(check->isRepeat());
    Poker::scl::CTimer* second = window->timerOf(Poker::gui::ITableDialogBase::kSecondTimer);
    EXPECT_NE(second, nullptr);
    // The cast succeeds only where the window's object is a QWidget. On the other back end the
    // picture is left out and the rest of the test still runs.
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
    {
        // Lets events that are still waiting, such as layout and paint requests, be handled before
        // the window is drawn into the picture.
        QCoreApplication::processEvents();
        const QImage picture = widget->grab().toImage();
        tablewindowtest::keepPicture(picture, "table_dialog_common_cash_setup");
        // A QImage counts device pixels, so this equality assumes a device pixel ratio of 1.
        EXPECT_EQ(picture.width(), zad::test::kTableWidth);
    }
    CStringUtf8 info;
    window->m_infoWindow->plainText(info);
    // Searches for the sentence instead of comparing the whole text, which may hold more
    // information around it.
    EXPECT_NE(str(info).find("Cash table of the test skin."), std::string::npos) << str(info);
    // Set-up must reach this hook exactly once: a count of 0 means that it was left out, 2 that
    // the set-up ran twice.
    EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "afterInitDialog"), 1);
}

// No real message box opens. The test window records each box and answers with boxAnswer or
// asyncAnswer, so tests that come to a question do not wait for a user.
TYPED_TEST(TableDialogCommonTest, TheWindowsBoxesAreAnsweredByTheTest)
{
    auto window = this->open(commonTable(314));
    window->boxAnswer = QMessageBox::Yes;
    EXPECT_TRUE(window->askQuestion("Leave the table?", "Table 314"));
    window->boxAnswer = QMessageBox::No;
    EXPECT_FALSE(window->askQuestion("Leave the table?", "Table 314"));
    // Starts at a value that is not the answer, so the 6 below can only come from the callback.
    std::int32_t answered = -1;
    window->asyncAnswer = 6;
    // The callback holds a reference to a local variable and must therefore run before the test
    // ends. Here it has run by the time the call returns, with no event loop in between.
    window->askQuestionAsync("Stand up?", "Table 314",
                             [&answered](std::int32_t result, bool) { answered = result; });
    EXPECT_EQ(answered, 6);
    // The boxes are kept in the order of the calls, synchronous and asynchronous ones in the same
    // list, so the third entry belongs to askQuestionAsync().
    ASSERT_EQ(window->boxes.size(), 3u);
    EXPECT_NE(window->boxes[0].find("Table 314 | Leave the table?"), std::string::npos) << window->boxes[0];
    EXPECT_NE(window->boxes[2].find("Table 314 | Stand up?"), std::string::npos) << window->boxes[2];
}

// Hands the timer to onTimer() directly instead of waiting for its interval, which keeps the test
// independent of real time.
TYPED_TEST(TableDialogCommonTest, TheConnectionCheckTimerIsTheWindowsOwn)
{
    auto window = this->open(commonTable(308));
    Poker::scl::CTimer* check = window->timerOf(8364);
    ASSERT_NE(check, nullptr);
    // The tick is handled by the window and leaves the timer running.
    window->onTimer(check);
    EXPECT_TRUE(check->isRunning());
}

TYPED_TEST(TableDialogCommonTest, AWindowLeavesTheForegroundQueueWithItsNativeWindow)
{
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    // The queue is one object for the whole process and may hold entries of others, so the test
    // compares with the size before and not with zero.
    const std::size_t before = queue.size();
    auto window = this->open(commonTable(309));
    // The queue knows windows by their IForm pointer. The same pointer has to be used for pushing
    // and for asking.
    auto* form = static_cast<Poker::scl::IForm*>(window.get());
    queue.push(form);
    ASSERT_TRUE(queue.isQueued(form));
    window.reset();
    // Only the size can be asked now: the form was deleted with the window, and its pointer must
    // not be used any more.
    EXPECT_EQ(queue.size(), before);
}

// Separates the two ends of a window's life: destroyWindow() takes the native window away while
// the object stays, and reset() deletes the object later. The queue entry must go in the first
// step.
TYPED_TEST(TableDialogCommonTest, AWindowWhoseNativeWindowWentStillDeletesItsControls)
{
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    auto window = this->open(commonTable(310));
    auto* form = static_cast<Poker::scl::IForm*>(window.get());
    queue.push(form);
    window->destroyWindow();
    EXPECT_FALSE(window->isValid());
    // The object still exists at this point, so asking the queue with its pointer is valid, unlike
    // after reset().
    EXPECT_FALSE(queue.isQueued(form));
    // A second time does nothing; the controls go with the object.
    window->destroyWindow();
    window.reset();

    // And a window that never had one.
    auto never = this->make(commonTable(311));
    // The destructor must manage without a native window: this one was only made, never opened.
    never.reset();
}

// When a constructor throws, C++ runs the destructors of the finished bases and members but not
// the destructor of the class itself. Clean-up that stands only in that destructor's body would be
// missed, so the holder is asked whether an entry has stayed behind.
TYPED_TEST(TableDialogCommonTest, AFailureInTheMiddleOfConstructionReleasesWhatWasBuilt)
{
    CommonWindowOptions options;
    options.failInConstructor = true;
    EXPECT_THROW(this->make(commonTable(312), options), std::runtime_error);
    // The holder holds no window of the failed one.
    EXPECT_EQ(this->holder.findPokerDialog(Poker::gui::makeTableWindowKey(false, 312, false, 0), false),
              nullptr);
}

// The record carries values outside the known sets: id 0, an unknown game letter, an unknown pot
// type and money type 0. Construction and set-up must still finish, with the processor and the
// connection timer in place.
TYPED_TEST(TableDialogCommonTest, ARecordWithIdZeroOrUnknownLettersStillMakesAUsableWindow)
{
    Poker::CTableInfo info = commonTable(0);
    info.m_gameType = '?';
    info.m_potType = 0x7F;
    info.m_moneyType = 0;
    auto window = this->open(info);
    EXPECT_TRUE(window->isValid());
    // The leave method depends on the flags and the rake schema alone, and neither was changed
    // here, so the odd letters leave it at 'C'.
    EXPECT_EQ(window->leaveMethod(), 'C');
    EXPECT_NE(window->statProcessor(), nullptr);
    EXPECT_NE(window->timerOf(8364), nullptr);
}

// Covers both kinds of text. "Next level in %1!" has a marker, so the duration goes in its place,
// before the exclamation mark. "Next level in " has none, so the duration is added at the end.
TYPED_TEST(TableDialogCommonTest, TheCountdownTextFillsOrAppendsTheDuration)
{
    CommonWindowOptions options;
    // Only this label gets a native window. m_lblBreakTime is left out on purpose and serves below
    // as the label without one.
    options.bind = {"m_lblLevelTime"};
    auto window = this->open(commonTable(313), options);
    addGlobalText("test.countdown.with-arg", "Next level in %1!");
    addGlobalText("test.countdown.plain", "Next level in ");
    // The expected text is made with the same formatter and the same window strings, so the test
    // does not fix how a duration is worded.
    const std::string duration = str(Poker::utils::formatDuration(75, *window));
    // With an empty duration, the appended text would equal the plain one and the checks below
    // would prove nothing.
    ASSERT_FALSE(duration.empty());
    Poker::scl::IStatic* label = window->m_lblLevelTime.get();
    ASSERT_TRUE(ITableDialogCommon::isLive(label));

    window->setCountdownText(label, "test.countdown.with-arg", 75);
    EXPECT_EQ(textOf(label), "Next level in " + duration + "!");
    window->setCountdownText(label, "test.countdown.plain", 75);
    EXPECT_EQ(textOf(label), "Next level in " + duration);
    // A label without its window is left alone.
    window->setCountdownText(window->m_lblBreakTime.get(), "test.countdown.plain", 75);
    EXPECT_EQ(textOf(window->m_lblBreakTime.get()), "");
    // A null label must be accepted as well; the call simply has to return.
    window->setCountdownText(nullptr, "test.countdown.plain", 75);
}

// The tournament block's labels bound and filled.
template <typename Window>
void fillLevelLabels(Window& window)
{
    // The expected strings of the tests below are put together from these words and numbers, so a
    // change here has to be made there too.
    const std::pair<Poker::scl::IStatic*, const char*> labels[] = {
        {window.m_lblLevelTitle.get(), "Level"},     {window.m_lblLevel.get(), "3"},
        {window.m_lblLevelTimeTitle.get(), "Time"},  {window.m_lblLevelTime.get(), "5:00"},
        {window.m_lblBreakTimeTitle.get(), "Break"}, {window.m_lblBreakTime.get(), "10:00"},
        {window.m_lblCurBlindTitle.get(), "Blinds"}, {window.m_lblCurBlind.get(), "10/20"},
        {window.m_lblNextBlindTitle.get(), "Next"},  {window.m_lblNextBlind.get(), "20/40"},
    };
    for (const auto& [label, text] : labels)
    {
        // An ASSERT leaves only this helper, not the test that called it. The caller goes on with
        // the labels that were filled up to then.
        ASSERT_TRUE(ITableDialogCommon::isLive(label)) << text;
        ITableDialogCommon::windowOf(label)->setText(text);
        // The tournament here has no level yet: the block starts hidden.
        ITableDialogCommon::windowOf(label)->setVisible(true);
    }
}

// The same ten labels that fillLevelLabels() writes to. The two lists must change together, as a
// label missing here gets no native window and fails the isLive() check there.
const std::set<std::string> kLevelLabels = {
    "m_lblLevelTitle",     "m_lblLevel",     "m_lblLevelTimeTitle", "m_lblLevelTime",
    "m_lblBreakTimeTitle", "m_lblBreakTime", "m_lblCurBlindTitle",  "m_lblCurBlind",
    "m_lblNextBlindTitle", "m_lblNextBlind"};

// The second argument, 9001, makes this a tournament table; the cash test further down leaves it
// out. The labels are the source of the data: the texts are built from what they show, not from a
// tournament record.
TYPED_TEST(TableDialogCommonTest, TheGameInformationOfATournamentTableGetsItsLevelAndBlinds)
{
    CommonWindowOptions options;
    options.bind = kLevelLabels;
    auto window = this->open(commonTable(315, 9001), options);
    fillLevelLabels(*window);
    // The window title's blinds line: titles given, values from the labels.
    EXPECT_EQ(str(window->blindLevelsText("%1 %2; %3 %4", "Now", "Then")), "Now 10/20; Then 20/40");

    // Without the skin's format: a level line and a blinds line.
    ASSERT_FALSE(window->hasString("dlg.table-game.info-fmt"));
    EXPECT_EQ(str(window->appendGameInfo("Info")),
              "Info\nLevel 3; Time 5:00; Break 10:00\nBlinds 10/20; Next 20/40");
    // A hidden level block adds nothing.
    ITableDialogCommon::windowOf(window->m_lblLevelTitle.get())->setVisible(false);
    // Just the level title was hidden, and still both lines are gone: the visibility of this one
    // label decides for the whole block.
    EXPECT_EQ(str(window->appendGameInfo("Info")), "Info");
    ITableDialogCommon::windowOf(window->m_lblLevelTitle.get())->setVisible(true);
    // With it: five title-and-value pairs in its order.
    GlobalTextsRestorer restore;
    // The restorer above has to exist before this call. This test runs once for each back end in
    // the same process, and an entry left behind would make the hasString() check fail in the next
    // run.
    addGlobalText("dlg.table-game.info-fmt", " [%1|%2|%3|%4|%5]");
    // Each marker takes a title and its value with nothing between them, so "Level" and "3" become
    // "Level3". The text is joined to "Info" without a line break; the blank in front of the
    // bracket comes from the format.
    EXPECT_EQ(str(window->appendGameInfo("Info")), "Info [Level3|Time5:00|Break10:00|Blinds10/20|Next20/40]");
}

// The labels are bound, filled and visible just as in the tournament test, so the missing
// tournament id is the only reason for the text to stay as it was.
TYPED_TEST(TableDialogCommonTest, TheGameInformationOfACashTableIsUnchanged)
{
    CommonWindowOptions options;
    options.bind = kLevelLabels;
    auto window = this->open(commonTable(316), options);
    fillLevelLabels(*window);
    EXPECT_EQ(str(window->appendGameInfo("Info")), "Info");
}

// The table window as an insurance panel sees it: enough to make a mini panel.
class MiniPanelOwner : public Poker::forms::IInsurancePanelOwner
{
public:
    // Takes the same table window twice, once for each interface it is needed through. Only
    // references are kept, so the window must outlive this object.
    MiniPanelOwner(Poker::gui::ITableDialogBase& window, Poker::gui::IPokerDialog& dialog, std::int32_t kind)
        : m_window(window), m_dialog(dialog), m_kind(kind)
    {
    }
    std::int32_t insuranceWindowKind() const override { return m_kind; }
    Poker::cdm::CClientDataModel* insuranceDataModel() override { return m_dialog.sink().dataModel(); }
    // There is no feed in these tests, so the panel has to come to terms with a null pointer here.
    Poker::cc::INotificationFeed* insuranceNotificationFeed() override { return nullptr; }
    // Gives out a holder that belongs to this object and not the one of the fixture, so the panel
    // finds no table windows in it.
    Poker::gui::CPokerDialogsHolder* insuranceDialogsHolder() override { return &m_holder; }
    Poker::gui::CGameDataHelperBase* gameDataHelper() override { return m_window.gameData(); }
    Poker::gui::CResLoader& tableResLoader() override { return m_dialog.getResLoader(); }
    CStringBundleHolder& tableSkinStrings() override { return m_dialog.getSkinStrings(); }
    const Poker::scl::CImageList& tableCardImages() override { return m_cards; }
    std::int32_t tableLayoutOrientation() const override { return 0; }
    std::vector<std::shared_ptr<Poker::cc::CClubPurchasingProduct>> clubProductsOf(
        const CStringUtf8&) override
    {
        return {};
    }
    bool showInsuranceOffer(const Poker::CInsuranceOffer&, bool,
                            const Poker::forms::CInsuranceSelection&) override
    {
        // Reports that no offer was shown, which keeps the panel from counting on a larger
        // insurance window.
        return false;
    }

private:
    Poker::gui::ITableDialogBase& m_window;
    Poker::gui::IPokerDialog& m_dialog;
    std::int32_t m_kind;
    // The panel gets the address of this member, so the owner has to live longer than the panel.
    // In the test below it is declared first and therefore destroyed last.
    Poker::gui::CPokerDialogsHolder m_holder;
    Poker::scl::CImageList m_cards;
};

// Animations are switched on in both rounds. At the table with flag 0x4000 an open mini panel
// turns the answer to false; at the other table the same panel changes nothing.
TYPED_TEST(TableDialogCommonTest, AnOpenInsuranceMiniPanelStopsAnimationsAtAnInsuranceTable)
{
    for (const bool insuranceTable : {true, false})
    {
        Poker::CTableInfo info = commonTable(insuranceTable ? 317 : 318);
        if (insuranceTable)
            info.m_flags |= 0x4000;
        auto window = this->make(info);
        window->setAnimation(true);
        const bool before = window->getAnimation();
        // If animations were off from the start, a false answer further down would say nothing
        // about the panel.
        ASSERT_TRUE(before) << insuranceTable;
        MiniPanelOwner owner(*window, *window, TypeParam::kKind);
        Poker::CInsuranceOffer offer;
        offer.m_timeout = 10;
        std::unique_ptr<Poker::forms::IInsuranceMiniPanel> panel(
            Poker::forms::IInsuranceMiniPanel::createInstance(&owner, offer,
                                                              Poker::forms::CInsuranceSelection()));
        ASSERT_NE(panel, nullptr);
        // The window lists its panels by another interface than the one createInstance() returns,
        // so the pointer is converted across the object with dynamic_cast.
        auto* asPanel = dynamic_cast<Poker::gui::IPokerPanel*>(panel.get());
        ASSERT_NE(asPanel, nullptr);
        // Only a plain pointer goes into the list; the panel stays owned by the unique_ptr above.
        window->m_panels.push_back(asPanel);
        EXPECT_EQ(window->getAnimation(), insuranceTable ? false : before) << insuranceTable;
        // Needed for two reasons. It shows that the answer returns to true once no panel is open,
        // so the setting itself was not touched. And the panel is destroyed before the window,
        // which would otherwise be left with a pointer to a deleted panel.
        window->m_panels.clear();
        EXPECT_EQ(window->getAnimation(), before) << insuranceTable;
    }
}

// Names are compared as unsigned bytes: "Bob" starts with 0x42 and comes before "alice" with 0x61.
// The accented name starts with 0xC3 and goes last; compared as signed bytes it would go before
// the ASCII names. The empty name is first, and the three entries "bob" are ordered by number: 3,
// 5, 7.
TEST(TableDialogCommonPlayers, TheSelectorSortsByNameByteWiseThenByNumber)
{
    std::vector<Poker::forms::PlayerEntry> entries = {
        {"bob", 7}, {"Bob", 1}, {"\xC3\xA9mile", 2}, {"bob", 3}, {"alice", 9}, {"", 4}, {"bob", 5},
    };
    ITableDialogCommon::sortPlayerEntries(entries);
    const std::vector<Poker::forms::PlayerEntry> expected = {
        {"", 4}, {"Bob", 1}, {"alice", 9}, {"bob", 3}, {"bob", 5}, {"bob", 7}, {"\xC3\xA9mile", 2},
    };
    // The loop reads both lists with the index of the expected one, so a lost entry has to end the
    // test here.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(str(entries[i].first), str(expected[i].first)) << i;
        EXPECT_EQ(entries[i].second, expected[i].second) << i;
    }
}

// The order is part of the check, and so is the repeated last name: the list holds two entries
// called "Client.InsuranceMiniPanel", and merging them would change the result.
TEST(TableDialogCommonLogging, TheModulesCategoriesExistBeforeMain)
{
    std::vector<std::string> names;
    for (const auto* logger : ITableDialogCommon::moduleLogCategories()) names.push_back(str(logger->name()));
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Main", "SUPPORT_CHAT_DIALOG", "SUPPORT_CHAT", "Client.Table", "Client.TableImpl",
                         "Client.TableCommon", "Client.TableCommonImpl", "Client.TableRummy",
                         "Client.TableRummyImpl", "Client.InsuranceMiniPanel", "Client.InsuranceMiniPanel"}));
    // Compares addresses, so the common logger must be the very object at index 5,
    // "Client.TableCommon", and not another logger of the same name.
    EXPECT_EQ(&ITableDialogCommon::commonLogger(), ITableDialogCommon::moduleLogCategories()[5]);
}

TEST(TableDialogCommonFonts, TheFontsTreeIsRegisteredBeforeMainWithAStandInForFutura)
{
    // Qt keeps family names in lower case.
    EXPECT_EQ(QFont::substitute(QStringLiteral("Futura")).toLower().toStdString(), "roboto");
    // The commercial face is never in the tree.
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/fonts/Futura.ttf")));
    // Every Roboto file the build found (fonts-roboto) is in the tree.
    const QStringList fonts =
        QString::fromLatin1(ZAD_TABLE_FONT_FILES).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The build passes the file names as one comma-separated string. With none there is nothing to
    // look up, so the test is marked as skipped; the checks above have already run by then.
    if (fonts.isEmpty())
        GTEST_SKIP() << "fonts-roboto is not installed: the tree was built without the Roboto family";
    for (const QString& font : fonts)
    {
        QFile file(QStringLiteral(":/fonts/") + font);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << font.toStdString();
        // A file that opens can still be empty. The lower bound only tells a real font from an
        // empty or cut-off resource.
        EXPECT_GT(file.size(), 1000) << font.toStdString();
    }
}

// An option holder that records every setter call in order.
class RecordingOptions : public Poker::gui::CGameOptionsHolder
{
public:
// Makes one recording setter from an option name: for Sound it overrides setSound() and notes
// "Sound=1" or "Sound=0". It then calls the base setter, so the value is also stored and can be
// read back.
#define RECORD_BOOL(name)                                              \
    void set##name(bool value) override                                \
    {                                                                  \
        calls.push_back(std::string(#name "=") + (value ? "1" : "0")); \
        CGameOptionsHolder::set##name(value);                          \
    }
    RECORD_BOOL(Animation)
    RECORD_BOOL(Sound)
    RECORD_BOOL(DisplayBetAmounts)
    RECORD_BOOL(AutoOpenTable)
    RECORD_BOOL(BetOnEnterPressed)
    RECORD_BOOL(DisableStatistics)
    RECORD_BOOL(DontOpenTournLobbyOnStart)
    RECORD_BOOL(MuckLosingHand)
    RECORD_BOOL(AutoPostBlinds)
    RECORD_BOOL(AutoPostAnte)
    RECORD_BOOL(RunItTwice)
    RECORD_BOOL(BankUp)
    RECORD_BOOL(HideOtherPlayersBankUp)
    RECORD_BOOL(ActivateWheelEventForRatesSlider)
    RECORD_BOOL(RatesSliderWheelStepEqualBB)
    RECORD_BOOL(ShowRatesSliderButtons)
    RECORD_BOOL(DisablePopUpChatMessages)
    RECORD_BOOL(DisableDealerChatMessages)
    RECORD_BOOL(UseFoldAsFastFold)
    RECORD_BOOL(DontConfirmFold)
    RECORD_BOOL(LockTableOrientation)
    RECORD_BOOL(QuickSeatingEnabled)
#undef RECORD_BOOL
    void setAutoStraddle(bool on) override
    {
        calls.push_back(std::string("AutoStraddle=") + (on ? "1" : "0"));
        CGameOptionsHolder::setAutoStraddle(on);
    }
    void setBetPresets(const Poker::gui::CBetPresets& presets) override
    {
        // Notes only that the presets were set and at which point in the order; their content is
        // not part of the record.
        calls.push_back("BetPresets");
        CGameOptionsHolder::setBetPresets(presets);
    }
    void setChinesePocketCardsSortOrder(int value) override
    {
        calls.push_back("ChinesePocketCardsSortOrder=" + std::to_string(value));
        CGameOptionsHolder::setChinesePocketCardsSortOrder(value);
    }
    void setPlayerAvatarHidden(PlayerId id, bool hidden) override
    {
        // The setters for single players only record the call and do not pass it to the base
        // class, so this object keeps no value for them. Tests must read calls, not the getters.
        calls.push_back("AvatarHidden " + std::to_string(id) + "=" + (hidden ? "1" : "0"));
    }
    void setPlayerPopupChatHidden(PlayerId id, bool hidden) override
    {
        calls.push_back("PopupChatHidden " + std::to_string(id) + "=" + (hidden ? "1" : "0"));
    }
    void setPlayerChatBlocked(PlayerId id, bool blocked) override
    {
        calls.push_back("ChatBlocked " + std::to_string(id) + "=" + (blocked ? "1" : "0"));
    }
    void setPlayerAvatarBacklight(PlayerId id, Color color) override
    {
        // The colour is written as a decimal number, which is why the expected entries are made
        // with std::to_string() from the hex value.
        calls.push_back("AvatarBacklight " + std::to_string(id) + "=" + std::to_string(color));
    }
    void setQuickSeatingAmountInBb(std::int64_t value) override
    {
        // This setter and setAmounts() below also record without storing.
        calls.push_back("QuickSeatingAmountInBb=" + std::to_string(value));
    }
    void setAmounts(bool enabled, std::int64_t minLimit, std::int64_t amount) override
    {
        calls.push_back(std::string("Amounts=") + (enabled ? "1 " : "0 ") + std::to_string(minLimit) + " " +
                        std::to_string(amount));
    }
    // The calls in the order they came. It starts empty: even if the base constructor used its own
    // setters, virtual calls made there would not reach the overrides of this class.
    std::vector<std::string> calls;
};

// Fills a source holder, copies it into a recorder and compares the whole list of calls. Because
// the lists must be equal, an extra, missing or moved setter call fails the test just as a wrong
// value does.
TEST(TableDialogCommonOptions, TheApplicationsOptionsAreCopiedInOrderThroughTheSetters)
{
    // Every copied option differs from its default.
    Poker::gui::CGameOptionsHolder app;
    app.setAnimation(false);
    app.setSound(false);
    app.setDisplayBetAmounts(false);
    app.setAutoOpenTable(true);
    app.setBetOnEnterPressed(false);
    app.setDisableStatistics(true);
    // Set here but absent from the expected calls, as are AutoPostBlinds and DontConfirmFold
    // below. The recorder overrides their setters too, so copying one of the three would show up
    // as an additional call.
    app.setDontOpenTournLobbyOnStart(true);
    app.setMuckLosingHand(true);
    app.setAutoPostBlinds(true);
    app.setAutoPostAnte(true);
    app.setRunItTwice(true);
    app.setBankUp(true);
    app.setHideOtherPlayersBankUp(true);
    app.setActivateWheelEventForRatesSlider(false);
    app.setRatesSliderWheelStepEqualBB(false);
    app.setShowRatesSliderButtons(false);
    app.setDisablePopUpChatMessages(true);
    app.setDisableDealerChatMessages(true);
    app.setAutoStraddle(true);
    app.setLockTableOrientation(false);
    app.setDontConfirmFold(true);
    app.setUseFoldAsFastFold(false);
    app.setPlayerAvatarHidden(41, true);
    app.setPlayerPopupChatHidden(42, true);
    app.setPlayerChatBlocked(43, true);
    // A player who is not blocked leaves no entry to copy: the expected list has 43 but not 44.
    app.setPlayerChatBlocked(44, false);
    // Set for 46 first and 45 second, while the expected calls have 45 before 46: the copy goes by
    // player id and not by the order of setting.
    app.setPlayerAvatarBacklight(46, 0xFF00C000u);
    app.setPlayerAvatarBacklight(45, 0x80FF0000u);
    // Set and taken away again, so 47 must not turn up in the copy, not even with an empty colour.
    app.setPlayerAvatarBacklight(47, 0x01u);
    app.removePlayerAvatarBacklight(47);
    app.setQuickSeatingEnabled(true);
    app.setQuickSeatingAmountInBb(35);
    app.setAmounts(true, 20, 80);

    // The expected calls come in three parts, because the middle one depends on the last argument
    // of copyTableOptions(). This part and the tail are expected in both rounds.
    const std::vector<std::string> head = {"Animation=0",
                                           "Sound=0",
                                           "DisplayBetAmounts=0",
                                           "AutoOpenTable=1",
                                           "BetOnEnterPressed=0",
                                           "DisableStatistics=1",
                                           "MuckLosingHand=1",
                                           "AutoPostAnte=1",
                                           "RunItTwice=1",
                                           "BankUp=1",
                                           "HideOtherPlayersBankUp=1"};
    // Expected only when configured is true, and then between the other two parts. Without it
    // these four options of the window are not touched at all.
    const std::vector<std::string> slider = {"ActivateWheelEventForRatesSlider=0",
                                             "RatesSliderWheelStepEqualBB=0", "ShowRatesSliderButtons=0",
                                             "BetPresets"};
    // The sort order is 2 although the test never sets it in the source: a stored 0 is copied as
    // 2, as the next test shows value by value.
    const std::vector<std::string> tail = {"DisablePopUpChatMessages=1",
                                           "DisableDealerChatMessages=1",
                                           "AutoStraddle=1",
                                           "LockTableOrientation=0",
                                           "ChinesePocketCardsSortOrder=2",
                                           "AvatarHidden 41=1",
                                           "PopupChatHidden 42=1",
                                           "ChatBlocked 43=1",
                                           "AvatarBacklight 45=" + std::to_string(0x80FF0000u),
                                           "AvatarBacklight 46=" + std::to_string(0xFF00C000u),
                                           "UseFoldAsFastFold=0",
                                           "QuickSeatingEnabled=1",
                                           "QuickSeatingAmountInBb=35",
                                           "Amounts=1 20 80"};
    for (const bool configured : {false, true})
    {
        // A new recorder in each round, since the calls of the first round would otherwise stand
        // in front of those of the second.
        RecordingOptions window;
        Poker::forms::copyTableOptions(app, window, configured);
        std::vector<std::string> expected = head;
        if (configured)
            expected.insert(expected.end(), slider.begin(), slider.end());
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(window.calls, expected) << configured;
    }
}

// Only 0 is replaced. The other values pass unchanged, even -1, so the rule is a test for zero and
// not for a valid range.
TEST(TableDialogCommonOptions, OnlyAStoredZeroSortOrderBecomesTwo)
{
    const struct
    {
        int stored;
        int copied;
    } cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {-1, -1}};
    for (const auto& c : cases)
    {
        Poker::gui::CGameOptionsHolder app;
        app.setChinesePocketCardsSortOrder(c.stored);
        // A plain holder is enough here, since the result is read back through the getter and the
        // order of the calls does not matter.
        Poker::gui::CGameOptionsHolder window;
        Poker::forms::copyTableOptions(app, window, false);
        EXPECT_EQ(window.chinesePocketCardsSortOrder(), c.copied) << c.stored;
    }
}

}  // namespace

}  // namespace zad_table_dialog_common_test
