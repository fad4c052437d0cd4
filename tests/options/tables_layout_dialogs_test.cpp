// The tables layout dialogs on the client test skin over a real layouts store in a temporary INI
// file: the list with its radio boxes and byte order, apply, rename (through the name dialog and
// its question), delete, the name dialog's refusals, the close at logout, and the save, manage
// and apply road of a table window's layout menu with the dialogs installed.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <deque>

#include "app/table_layout_edits.h"
#include "app/table_layouts.h"
#include "datamodel/notification.h"
#include "gui/poker_dialogs_holder.h"
#include "options/tables_layout_dialogs.h"
#include "options/tables_layout_management_dialog.h"
#include "options/tables_layout_name_dialog.h"
#include "scl/grid.h"
#include "scl/menu.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "tests/options/options_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tables_layout_dialogs_test
{

namespace
{

using namespace optionstest;
using Poker::cc::CTableLayouts;
using Poker::forms::CTablesLayoutManagementDialog;
using Poker::forms::CTablesLayoutNameDialog;

class FakeWindow : public Poker::cc::ILayoutTableWindow
{
public:
    // windowRect and clientRect both answer this one public rectangle and setRect overwrites it. A
    // test therefore moves a window by assigning rect, and reads what a layout did to it from the
    // same field.
    explicit FakeWindow(QRect rect) : rect(rect) {}
    QRect windowRect() const override { return rect; }
    QRect clientRect() const override { return rect; }
    // The minimums equal the 300 by 200 that tests give a window before a layout is applied. The
    // stored 640 by 480 lies above them, so a layout's size can be expected back unchanged.
    QSize minimumClientSize() const override { return QSize(300, 200); }
    QSize minimumWindowSize() const override { return QSize(300, 200); }
    QSize extraSize() const override { return QSize(); }
    void showNormal() override {}
    void setRect(const QRect& to) override { rect = to; }
    void moveToScreen(int) override {}
    void raise() override {}
    void bringToFront() override {}
    QRect rect;
};

// The player's table windows and login as the layouts see them: the test model's.
class FakeHost : public Poker::cc::ITableLayoutHost
{
public:
    // Keeps a reference to the caller's pointer, not a copy. The fixture builds the host while
    // that pointer is still null and fills it in SetUp, and the host sees the change at once.
    explicit FakeHost(Poker::cdm::CClientDataModel*& model) : m_model(model) {}
    std::vector<Poker::cc::ILayoutTableWindow*> tableWindows() override
    {
        std::vector<Poker::cc::ILayoutTableWindow*> list;
        // Keeps the order in which the windows were added. The tests rely on it: window 0 is
        // expected to take a layout's Table0 and window 1 its Table1. The pointers are borrowed,
        // as the host keeps ownership.
        for (auto& window : windows)
            list.push_back(window.get());
        return list;
    }
    // The null check matters outside a running test body: the pointer is null until SetUp assigns
    // it and again once TearDown has cleared it.
    bool isPlayerLoggedIn() const override { return m_model != nullptr && m_model->loginState().isLoggedIn(); }
    // The same number stands in the path that the fixture's key() builds. Change one without the
    // other and the tests would read and write another player's section than the layouts do.
    std::int32_t playerId() const override { return 4242; }
    std::vector<QRect> screenAreas() const override { return {QRect(0, 0, 1920, 1080)}; }
    QRect availableScreenRect() const override { return QRect(0, 0, 1920, 1080); }
    bool tableSkinSizes(QSize&, QSize&) override { return false; }
    QRect lobbyWindowRect() const override { return QRect(); }

    std::vector<std::unique_ptr<FakeWindow>> windows;

private:
    Poker::cdm::CClientDataModel*& m_model;
};

// The window a layout menu belongs to.
class HostDialog : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit HostDialog(Poker::cdm::CClientDataModel* model) : CWidgetPokerDialog(model, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/layout_menu_host"; }
    CStringUtf8 getDialogId() const override { return "layout menu host"; }
};

// Steps run one at a time from the event loop, each once the one before has returned (a step that
// opens a modal run answers it with timers of its own).
class Script
{
public:
    void then(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    // Only arms a timer, so it is called before runModal; the modal run's event loop then carries
    // out the steps.
    void start()
    {
        QTimer::singleShot(20, &m_context, [this] { next(); });
    }
    // True as soon as the last step has been taken off the queue, which is before that step runs.
    // A last step that closes the dialog therefore already counts as done when runModal returns.
    bool done() const { return m_steps.empty(); }

private:
    void next()
    {
        // After the last step one more timer still fires; it finds the queue empty here and the
        // chain ends.
        if (m_steps.empty())
            return;
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        // Armed only after the step has returned. A step that opens a nested modal run spins the
        // same event loop, and a timer armed earlier would let the next step run in the middle of
        // it. If the step ended the dialog and the script is destroyed, this timer is dropped
        // along with its context object.
        QTimer::singleShot(20, &m_context, [this] { next(); });
    }
    std::deque<std::function<void()>> m_steps;
    // The steps' timers go with the script.
    QObject m_context;
};

// Where ZAD_PICTURES names a folder, the picture goes there to be looked at.
void keepPicture(const QImage& image, const std::string& name)
{
    // Without the variable nothing is written, and the result of the save does not influence the
    // test.
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The visible top-level window with that title, or null.
QWidget* windowTitled(const char* title)
{
    // Hidden windows are passed over, so a dialog that was closed but not yet destroyed is not
    // taken for an open one. A message box can carry the same title as the dialog that raised it,
    // so callers must look at a moment when only one of them is up.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

QPushButton* buttonTexted(QWidget* window, const char* text)
{
    // findChildren searches all depths, so the button may sit inside nested layout widgets. The
    // text has to match exactly, including any mnemonic ampersand; without a match the result is
    // null.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class TablesLayoutDialogsTest : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the check here keeps
        // the rest from using a model that may not exist.
        if (HasFatalFailure())
            return;
        // The host reads this very pointer, so it must be set before the layouts start asking the
        // host about the login.
        rawModel = model.get();
        logIn(true);
        store = CStringUtf8((m_folder.path().toStdString() + "/layouts.ini").c_str());
        layouts = std::make_unique<CTableLayouts>(host, store);
        // The edits work on the layouts object and on the same store path, which is why TearDown
        // releases them first.
        edits = std::make_unique<Poker::cc::CTableLayoutEdits>(*layouts, store);
    }
    void TearDown() override
    {
        // The menu test installs dialogs whose callback captures this fixture. The default set
        // replaces them before the layouts go, so no callback into a finished test stays installed
        // for the next one.
        Poker::forms::CTablesLayoutDialogs::install(Poker::forms::CTablesLayoutDialogs());
        edits.reset();
        layouts.reset();
        // From here on the host answers that nobody is logged in, instead of reaching through the
        // pointer while the base tears down.
        rawModel = nullptr;
        OptionsTest::TearDown();
    }
    CStringUtf8 key(const std::string& piece) const
    {
        return CStringUtf8(("PlayerSpecificOptions/4242/TablesLayouts/" + piece).c_str());
    }
    void put(const std::string& piece, const char* value) { Poker::cc::CSettings(store).setString(key(piece), value); }
    std::string value(const std::string& piece) const
    {
        return str(Poker::cc::CSettings(store).getString(key(piece), "<none>"));
    }
    // A layout of `tables` tables whose rectangles start at `base`.
    void saved(const std::string& name, int tables, int base)
    {
        // Example: saved("Home", 2, 50) writes Table0 as x 50, y 60 and Table1 as x 51, y 61, both
        // 640 by 480. Each table has its own x, so a test can tell which table ended up where.
        // CurrentLayout is not touched.
        for (int t = 0; t < tables; ++t)
        {
            const std::string table = name + "/Table" + std::to_string(t) + "/";
            const std::string numbers[] = {std::to_string(base + t), std::to_string(base + 10 + t), "640", "480"};
            const char* sides[] = {"x", "y", "w", "h"};
            for (int s = 0; s < 4; ++s)
                put(table + sides[s], numbers[s].c_str());
        }
    }
    static std::vector<std::string> texts(const std::vector<CStringUtf8>& names)
    {
        std::vector<std::string> out;
        for (const CStringUtf8& name : names)
            out.push_back(str(name));
        return out;
    }
    static std::vector<bool> radioStates(CTablesLayoutManagementDialog& dialog)
    {
        std::vector<bool> states;
        for (std::size_t row = 0; row < dialog.layoutNames().size(); ++row)
        {
            Poker::scl::CWidgetCheckBox* box = dialog.radioButton(static_cast<std::int32_t>(row));
            // A row whose box is missing or invalid reads as unchecked, so a list of false values
            // tells only that no box is checked.
            states.push_back(box != nullptr && box->isValid() && box->isChecked());
        }
        return states;
    }
    static std::vector<bool> commandStates(CTablesLayoutManagementDialog& dialog)
    {
        // The order is apply, rename, delete; the expected lists in the tests follow it.
        return {dialog.applyButton()->isEnabled(), dialog.renameButton()->isEnabled(),
                dialog.deleteButton()->isEnabled()};
    }
    // Answers the name dialog of that title: types the text and presses OK.
    static void answerNameDialog(const char* title, const char* text)
    {
        QWidget* window = nullptr;
        // The answer is usually scheduled before the dialog exists, so it waits for the window. A
        // failed assertion leaves only this function: the modal run that it should have ended goes
        // on.
        ASSERT_TRUE(spinUntil([&] { return (window = windowTitled(title)) != nullptr; })) << title;
        QLineEdit* edit = window->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Typed as a paste: the edit keeps its length limit, and any character goes in.
        edit->selectAll();
        // The inserted text replaces the selection, so a name that the dialog opened with does not
        // mix with the typed one.
        edit->insert(QString::fromUtf8(text));
        QPushButton* ok = buttonTexted(window, "OK");
        ASSERT_NE(ok, nullptr);
        ok->click();
    }
    // Clicks the grid's row (its name cell) as a player does.
    static void clickRow(CTablesLayoutManagementDialog& dialog, int row)
    {
        // The click goes to the viewport because visualRect gives viewport coordinates; sent to
        // the view itself, it would be off by the header and the frame.
        Poker::scl::QtCustomTableView* view = dialog.grid()->tableView();
        const QModelIndex index = dialog.grid()->model()->index(row, dialog.grid()->columnIndex("name"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    }

    // Must be declared before host, which binds a reference to it in its initializer.
    Poker::cdm::CClientDataModel* rawModel = nullptr;
    FakeHost host{rawModel};
    CStringUtf8 store;
    // Declared before edits, so that even without TearDown the edits are destroyed before the
    // layouts they refer to.
    std::unique_ptr<CTableLayouts> layouts;
    std::unique_ptr<Poker::cc::CTableLayoutEdits> edits;
};

TEST_F(TablesLayoutDialogsTest, TheListIsInByteOrderWithTheCurrentLayoutMarkedAndNothingSelected)
{
    // Stored out of order on purpose. By bytes the order is A (41), a (61), b (62) and then the
    // accented name, whose first byte is C3; a sort by locale or without regard to case would give
    // another list.
    for (const char* name : {"b", "\xc3\x89t\xc3\xa9", "A", "a"})
        saved(name, 1, 100);
    put("CurrentLayout", "b");
    host.windows.push_back(std::make_unique<FakeWindow>(QRect(1, 2, 300, 200)));
    // Makes b the loaded layout as well as the stored one, so row 2 is the current layout when the
    // dialog opens.
    ASSERT_TRUE(layouts->loadTablePlacement("b"));

    CTablesLayoutManagementDialog dialog(model.get(), nullptr, nullptr, *edits);
    Script script;
    script.then([&] {
        EXPECT_EQ(texts(dialog.layoutNames()), (std::vector<std::string>{"A", "a", "b", "\xc3\x89t\xc3\xa9"}));
        EXPECT_EQ(radioStates(dialog), (std::vector<bool>{false, false, true, false}));
        // The checked box is not a selection: the row is still -1 and the three commands stay
        // disabled until the player picks something.
        EXPECT_EQ(dialog.grid()->selectedRow(), -1);
        EXPECT_EQ(commandStates(dialog), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(str(dialog.getCellText(*dialog.grid(), 1, "name")), "a");
        // The radio column has no text of its own; its state shows only through the box widget.
        EXPECT_EQ(str(dialog.getCellText(*dialog.grid(), 1, "radio-button")), "");
    });
    script.then([&] {
        // The current layout's box is checked already: a click on it still selects its row.
        QAbstractButton* box = dialog.radioButton(2)->button();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        // No check state changes with this click, so a dialog that listened only for boxes being
        // toggled would miss it; the selection and the commands below must follow all the same.
        EXPECT_EQ(radioStates(dialog), (std::vector<bool>{false, false, true, false}));
        EXPECT_EQ(dialog.grid()->selectedRow(), 2);
        EXPECT_EQ(commandStates(dialog), (std::vector<bool>{true, true, true}));
    });
    script.then([&] {
        // A click on a row's box (the mouse at its middle) checks only that box and selects its row.
        QAbstractButton* box = dialog.radioButton(0)->button();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        EXPECT_EQ(radioStates(dialog), (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(dialog.grid()->selectedRow(), 0);
        EXPECT_EQ(commandStates(dialog), (std::vector<bool>{true, true, true}));
    });
    script.then([&] {
        // The other direction: a click on the name cell must move the check mark too, so box and
        // selection stay on the same row.
        clickRow(dialog, 3);
        EXPECT_EQ(radioStates(dialog), (std::vector<bool>{false, false, false, true}));
        EXPECT_EQ(dialog.grid()->selectedRow(), 3);
        keepPicture(qobject_cast<QWidget*>(dialog.object())->grab().toImage(), "tables_layout_management");
    });
    script.then([&] { dialog.closeButton()->click(); });
    script.start();
    EXPECT_EQ(dialog.runModal(nullptr, false), 0);
    EXPECT_TRUE(script.done());
    // Rows 2, 0 and 3 were picked one after another, yet the store still names b: picking a row
    // changes nothing until Apply.
    EXPECT_EQ(value("CurrentLayout"), "b");
}

TEST_F(TablesLayoutDialogsTest, ApplyLoadsTheSelectedLayoutAndClosesWith11502)
{
    saved("Home", 2, 50);
    saved("Work", 2, 500);
    host.windows.push_back(std::make_unique<FakeWindow>(QRect(1, 2, 300, 200)));
    host.windows.push_back(std::make_unique<FakeWindow>(QRect(3, 4, 300, 200)));
    CTablesLayoutManagementDialog dialog(model.get(), nullptr, nullptr, *edits);
    Script script;
    script.then([&] { dialog.applyButton()->click(); });  // disabled: nothing happens
    script.then([&] {
        // Still visible, so the click on the disabled button in the step before did not end the
        // modal run.
        EXPECT_TRUE(dialog.isVisible());
        // Home sorts before Work, so row 1 is Work.
        clickRow(dialog, 1);
        dialog.applyButton()->click();
    });
    script.start();
    EXPECT_EQ(dialog.runModal(nullptr, false), CTablesLayoutManagementDialog::kApplyId);
    // Work was saved with base 500: Table0 is at 500, 510 and Table1 at 501, 511, each one applied
    // to the window of the same index.
    EXPECT_EQ(host.windows[0]->rect, QRect(500, 510, 640, 480));
    EXPECT_EQ(host.windows[1]->rect, QRect(501, 511, 640, 480));
    EXPECT_EQ(str(layouts->currentLayoutName()), "Work");
    EXPECT_EQ(value("CurrentLayout"), "Work");
}

TEST_F(TablesLayoutDialogsTest, RenameGoesThroughTheNameDialogAndKeepsEveryLayout)
{
    // A holds x 10 and 11, C holds x 70, 71 and 72. The different table counts let the end of the
    // test show whether a table of the old C survived.
    saved("A", 2, 10);
    saved("C", 3, 70);
    put("CurrentLayout", "A");
    CTablesLayoutManagementDialog dialog(model.get(), nullptr, nullptr, *edits);
    BoxLog boxes;
    Script script;
    // A to itself: no change.
    script.then([&] {
        clickRow(dialog, 0);
        // Scheduled before the click, because the click runs the name dialog modally and returns
        // only when that dialog has closed. The answer has to come from inside the nested event
        // loop.
        QTimer::singleShot(30, [] { answerNameDialog("Rename tables layout", "A"); });
        dialog.renameButton()->click();
        EXPECT_EQ(texts(dialog.layoutNames()), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(value("A/Table1/x"), "11");
    });
    // A name with a separator is refused inside the dialog, which stays until cancelled.
    script.then([&] {
        QTimer::singleShot(30, [] { answerNameDialog("Rename tables layout", "x/y"); });
        // The refusal box has the dialog's own title. The cancel comes at 400 ms, long after the
        // answer at 30 ms, so that the box is gone and the lookup finds the name dialog.
        QTimer::singleShot(400, [] {
            QWidget* window = windowTitled("Rename tables layout");
            ASSERT_NE(window, nullptr);
            buttonTexted(window, "Cancel")->click();
        });
        // There is no clickRow here or in the next step: both rely on row 0 staying selected after
        // a rename that changed nothing, was refused or was declined.
        boxes = answeringBoxes([&] { dialog.renameButton()->click(); });
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].first, "Rename tables layout");
        EXPECT_EQ(texts(dialog.layoutNames()), (std::vector<std::string>{"A", "C"}));
    });
    // Onto C, declined, then onto a new name with blanks around it.
    script.then([&] {
        QTimer::singleShot(30, [] { answerNameDialog("Rename tables layout", "C"); });
        boxes = answeringBoxes([&] { dialog.renameButton()->click(); }, QMessageBox::No);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        // 72 is the x of C's third table (70 + 2), so the declined question left C whole, and A
        // keeps its own tables.
        EXPECT_EQ(value("C/Table2/x"), "72");
        EXPECT_EQ(value("A/Table0/x"), "10");
    });
    script.then([&] {
        clickRow(dialog, 0);
        QTimer::singleShot(30, [] { answerNameDialog("Rename tables layout", "  B  "); });
        dialog.renameButton()->click();
        EXPECT_EQ(texts(dialog.layoutNames()), (std::vector<std::string>{"B", "C"}));
        // A rename that took effect fills the list anew and drops the selection, so the next step
        // has to click a row before Rename works again.
        EXPECT_EQ(dialog.grid()->selectedRow(), -1);
        EXPECT_EQ(commandStates(dialog), (std::vector<bool>{false, false, false}));
    });
    // B onto C, confirmed: C is B's two tables and nothing of the old C.
    script.then([&] {
        // Row 0 is B now, holding the tables first saved as A.
        clickRow(dialog, 0);
        QTimer::singleShot(30, [] { answerNameDialog("Rename tables layout", "C"); });
        boxes = answeringBoxes([&] { dialog.renameButton()->click(); }, QMessageBox::Yes);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(texts(dialog.layoutNames()), std::vector<std::string>{"C"});
    });
    script.then([&] { dialog.closeButton()->click(); });
    script.start();
    EXPECT_EQ(dialog.runModal(nullptr, false), 0);
    EXPECT_TRUE(script.done());
    // C has the numbers that began as A's (x 10 and 11, y 20) and no Table2, so the old C was
    // removed and not merged. CurrentLayout still reads A: renaming leaves that text alone, even
    // though no layout A remains.
    const std::pair<const char*, const char*> expected[] = {
        {"C/Table0/x", "10"}, {"C/Table0/y", "20"}, {"C/Table1/x", "11"}, {"C/Table1/h", "480"},
        {"C/Table2/x", "<none>"}, {"A/Table0/x", "<none>"}, {"B/Table0/x", "<none>"}, {"CurrentLayout", "A"},
    };
    for (const auto& [piece, text] : expected)
        EXPECT_EQ(value(piece), text) << piece;
}

TEST_F(TablesLayoutDialogsTest, DeleteRemovesAtOnceAndLeavesTheCurrentLayoutText)
{
    saved("Gone", 2, 10);
    saved("Kept", 1, 20);
    put("CurrentLayout", "Gone");
    CTablesLayoutManagementDialog dialog(model.get(), nullptr, nullptr, *edits);
    Script script;
    script.then([&] {
        clickRow(dialog, 0);
        // No box is answered around this click: the layout goes without a question, and the list
        // is already shorter when the click returns.
        dialog.deleteButton()->click();
        EXPECT_EQ(texts(dialog.layoutNames()), std::vector<std::string>{"Kept"});
        // The remaining layout is not promoted to current; its box stays unchecked.
        EXPECT_EQ(radioStates(dialog), std::vector<bool>{false});
    });
    script.then([&] { dialog.closeButton()->click(); });
    script.start();
    EXPECT_EQ(dialog.runModal(nullptr, false), 0);
    EXPECT_EQ(value("Gone/Table0/x"), "<none>");
    EXPECT_EQ(value("Kept/Table0/x"), "20");
    // The text still names the deleted layout, so code that reads CurrentLayout must expect a name
    // without tables behind it.
    EXPECT_EQ(value("CurrentLayout"), "Gone");
}

TEST_F(TablesLayoutDialogsTest, TheNameDialogTakesThirtyCharactersTrimsAndRefusesWhatCannotBeAName)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        std::string name;
    };
    // Refused are blanks alone, a backslash and two reserved words; CurrentLayout is itself a key
    // beside the layouts in the player's section. Of the 34 typed digits the edit keeps the first
    // 30. The last name has five characters in nine UTF-8 bytes and must come back unchanged.
    const Case cases[] = {
        {"   ", false, ""},
        {"a\\b", false, ""},
        {"CurrentLayout", false, ""},
        {"TileLayout", false, ""},
        {"  Evening  ", true, "Evening"},
        {"0123456789012345678901234567890123", true, "012345678901234567890123456789"},
        {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac", true, "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"},
    };
    for (const Case& c : cases)
    {
        // With false as the last argument the dialog has the save title that the lookup below
        // waits for.
        CTablesLayoutNameDialog dialog(model.get(), nullptr, nullptr, false);
        BoxLog boxes;
        Script script;
        script.then([&] {
            boxes = answeringBoxes([&] {
                answerNameDialog("Save tables layout", c.typed);
                spinFor(30);
                // An accepted name has closed the dialog by now. After a refusal it is still open
                // and would keep the modal run going forever, so it is cancelled, which gives the
                // result 0.
                if (dialog.isValid() && dialog.isVisible())
                    dialog.cancelButton()->click();
            });
        });
        script.start();
        const std::int32_t result = dialog.runModal(nullptr, false);
        EXPECT_EQ(result, c.accepted ? 1 : 0) << c.typed;
        EXPECT_EQ(boxes.boxes.size(), c.accepted ? 0u : 1u) << c.typed;
        if (!boxes.boxes.empty())
        {
            EXPECT_EQ(boxes.boxes[0].first, "Save tables layout") << c.typed;
        }
        if (c.accepted)
        {
            // The name is read after the modal run has ended, as callers of the dialog do.
            EXPECT_EQ(str(dialog.layoutName()), c.name);
        }
    }
}

TEST_F(TablesLayoutDialogsTest, ALogoutClosesEitherDialogWithZero)
{
    saved("A", 1, 10);
    // Takes the common base class, so one routine drives both dialogs.
    auto logoutDuring = [&](Poker::gui::CWidgetPokerDialog& dialog) {
        Script script;
        script.then([&] {
            // Another player's change while logged in keeps the dialog.
            dialog.handleNotification(Poker::cdm::CNotification(15));
        });
        script.then([&] {
            EXPECT_TRUE(dialog.isVisible());
            // The notification sent next is the same as in the first step; only the login state
            // differs, so the dialog must decide by the model and not by the notification alone.
            logIn(false);
            dialog.handleNotification(Poker::cdm::CNotification(15));
        });
        script.start();
        const std::int32_t result = dialog.runModal(nullptr, false);
        // Logged in again before returning, so the next dialog starts from a logged-in player.
        logIn(true);
        return result;
    };
    CTablesLayoutNameDialog name(model.get(), nullptr, nullptr, true);
    EXPECT_EQ(logoutDuring(name), 0);
    CTablesLayoutManagementDialog manage(model.get(), nullptr, nullptr, *edits);
    EXPECT_EQ(logoutDuring(manage), 0);
    EXPECT_EQ(value("A/Table0/x"), "10");
}

// The road of a table window's layout menu: save under a typed name with two windows open, move
// them, then manage and apply.
TEST_F(TablesLayoutDialogsTest, TheLayoutMenuSavesManagesAndAppliesThroughTheInstalledDialogs)
{
    // The callback fetches the layouts at each call instead of holding the pointer. TearDown takes
    // these dialogs out again.
    Poker::forms::CTablesLayoutDialogs::install(Poker::forms::makeTablesLayoutDialogs([this] { return layouts.get(); }, store));
    host.windows.push_back(std::make_unique<FakeWindow>(QRect(10, 20, 640, 480)));
    host.windows.push_back(std::make_unique<FakeWindow>(QRect(660, 20, 640, 480)));

    // The application's side of the menu, over the same layouts.
    class Service : public Poker::forms::ITablesLayoutService
    {
    public:
        explicit Service(CTableLayouts& layouts) : m_layouts(layouts) {}
        bool isPlayerLoggedIn() override { return true; }
        bool requestLogin(Poker::gui::IPokerDialog*) override { return false; }
        void arrangeTablesTile() override {}
        void arrangeTablesCascade() override {}
        bool saveTablesLayout(const CStringUtf8& name) override { return m_layouts.saveTableLayout(name); }
        bool applyTablesLayout(const CStringUtf8& name) override { return m_layouts.loadTablePlacement(name); }
        void revalidateTablesLayout() override {}
        std::vector<CStringUtf8> loadTablesLayouts() override { return m_layouts.loadTablesLayouts(); }
        std::int32_t tablesLayoutKind() override { return m_layouts.mode(); }
        CStringUtf8 currentTablesLayoutName() override { return m_layouts.currentLayoutName(); }

    private:
        CTableLayouts& m_layouts;
    } service(*layouts);

    HostDialog owner(model.get());
    owner.createTopLevel(nullptr);
    owner.showWindow(true);
    Poker::forms::CTableLayoutMenuContainer menu(&owner, &service);
    menu.buildMenu();
    // The command runs the name dialog modally, so its answer is scheduled first.
    QTimer::singleShot(30, [] { answerNameDialog("Save tables layout", "Two tables"); });
    menu.menu()->executeCommand(Poker::forms::CTableLayoutMenuContainer::kSaveItem);
    // 660 is the x of the second window: the save took the windows' real rectangles in host order.
    EXPECT_EQ(value("Two tables/Table1/x"), "660");
    EXPECT_EQ(texts(layouts->loadTablesLayouts()), std::vector<std::string>{"Two tables"});

    // Moved and shrunk so that applying has something to undo; otherwise the final checks would
    // pass even if nothing had been applied.
    host.windows[0]->rect = QRect(0, 0, 300, 200);
    host.windows[1]->rect = QRect(5, 5, 300, 200);
    QTimer::singleShot(30, [] {
        QWidget* window = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (window = windowTitled("Manage tables layouts")) != nullptr; }));
        // The installed dialogs create this dialog, so the test has no pointer to it and finds the
        // view and the button in the widget tree.
        QAbstractItemView* view = window->findChild<QAbstractItemView*>();
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(view->model()->index(0, 1)).center());
        buttonTexted(window, "Apply")->click();
    });
    menu.menu()->executeCommand(Poker::forms::CTableLayoutMenuContainer::kManageItem);
    // Both windows are back where they were at the save, not where they were moved since.
    EXPECT_EQ(host.windows[0]->rect, QRect(10, 20, 640, 480));
    EXPECT_EQ(host.windows[1]->rect, QRect(660, 20, 640, 480));
    EXPECT_EQ(str(layouts->currentLayoutName()), "Two tables");
    owner.destroyWindow();
}

}  // namespace

}  // namespace zad_tables_layout_dialogs_test
