/*
 * Tests menus, menu items and the notifications they send, with real Qt menus and actions
 * underneath. Much of it concerns ownership: an item owns its action until a menu takes the item,
 * and gets it back on removal. Other tests follow a chosen action from the Qt signal to the
 * nearest menu with a receiver, and check what exec and executeCommand answer. Menu bars add
 * reports of their size, filtered by the form that carries them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "form_support.h"
#include "scl/image.h"
#include "scl/menu.h"
#include "scl/menu_events.h"
#include "scl/menu_item.h"
#include "scl/qt_menu_event_watcher.h"
#include "scl/widget_menu.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_menu_test
{
namespace
{

using zad::base::CStringUtf8;

// Records every notification with the menu it came for.
class CReceiver : public IMenuEvents
{
public:
    void onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id) override
    {
        commands.push_back({menu, item, id});
    }
    void onMenuBarResized(IMenu*, const CSize& oldSize, const CSize& newSize) override
    {
        resizes.push_back({oldSize, newSize});
    }
    void onMenuAboutToShow(IMenu*) override { ++shown; }
    void onMenuAboutToHide(IMenu*) override { ++hidden; }

    // The pointers serve for comparison with the test's own objects; the record owns neither.
    struct CCommand
    {
        IMenu* menu;
        IMenuItem* item;
        std::int32_t id;
    };
    std::vector<CCommand> commands;
    std::vector<std::pair<CSize, CSize>> resizes;
    int shown = 0;
    int hidden = 0;
};

// The new item belongs to the caller until it is appended to a menu, so a test that keeps it loose
// has to wrap it in a unique_ptr.
IMenuItem* makeItem(const char* text, std::int32_t id)
{
    return IMenuItem::createInstance(0, CStringUtf8(text), id, CStringUtf8(), false);
}

class Menus : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_menu"); }
    ~Menus() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Menus, ItemsBecomeSeparatorsAndCommandsAgain)
{
    std::unique_ptr<IMenuItem> item(makeItem("Lobby", 7));
    ASSERT_NE(item->action(), nullptr);
    EXPECT_TRUE(item->ownsAction());
    EXPECT_EQ(item->id(), 7);
    EXPECT_EQ(IMenuItem::fromAction(item->action()), item.get());
    // The spy is set up before the setters run; the check at the end needs it to have watched them
    // all.
    QSignalSpy changed(item->action(), &QAction::changed);

    // A text of a single dash turns the item into a separator, and any other text, as in the next
    // step, turns it back.
    item->setText(CStringUtf8("-"));
    EXPECT_TRUE(item->isSeparator());
    item->setText(CStringUtf8("Cashier"));
    EXPECT_FALSE(item->isSeparator());
    EXPECT_EQ(item->text(), CStringUtf8("Cashier"));

    EXPECT_FALSE(item->action()->isCheckable());
    // QAction ignores a check mark while it is not checkable, so setChecked has to make it
    // checkable first.
    item->setChecked(true);
    EXPECT_TRUE(item->action()->isCheckable());
    EXPECT_TRUE(item->isChecked());
    item->setEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    // The number needs 37 bits, so it would not survive storage in 32.
    item->setData(0x1234567890LL);
    EXPECT_EQ(item->data(), 0x1234567890LL);
    item->setIcon(CImage(16, 16, 0xFF0000FFu));
    EXPECT_FALSE(item->action()->icon().isNull());
    item->setIcon(CImage());
    EXPECT_TRUE(item->action()->icon().isNull());
    // Every setter runs with the action's signals blocked.
    EXPECT_EQ(changed.count(), 0);

    // This overload takes no id and the item reports -1. Kind 1 is accepted, but the item answers
    // kind 0.
    std::unique_ptr<IMenuItem> plain(IMenuItem::createInstance(1, CStringUtf8("Help"), CStringUtf8(), false));
    EXPECT_EQ(plain->id(), -1);
    EXPECT_EQ(plain->kind(), 0);
}

TEST_F(Menus, ShortcutsFromTextsThatParse)
{
    // A key text that does not parse, such as "Ctrl+Nonsense", leaves the action without a
    // shortcut. Its context then stays at Qt's window default even though application-wide was
    // asked for.
    const struct
    {
        const char* keys;
        bool applicationWide;
        QKeySequence sequence;
        Qt::ShortcutContext context;
    } cases[] = {
        {"Ctrl+L", true, QKeySequence(Qt::CTRL | Qt::Key_L), Qt::ApplicationShortcut},
        {"Ctrl+L", false, QKeySequence(Qt::CTRL | Qt::Key_L), Qt::WindowShortcut},
        {"", true, QKeySequence(), Qt::WindowShortcut},
        {"Ctrl+Nonsense", true, QKeySequence(), Qt::WindowShortcut},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<IMenuItem> item(
            IMenuItem::createInstance(0, CStringUtf8("Lobby"), 3, CStringUtf8(c.keys), c.applicationWide));
        EXPECT_EQ(item->action()->shortcut(), c.sequence) << c.keys;
        EXPECT_EQ(item->action()->shortcutContext(), c.context) << c.keys;
    }
}

TEST_F(Menus, ItemsAndActionsOutliveEachOtherSafely)
{
    std::unique_ptr<IMenu> menu(IMenu::createInstance(0, false));
    IMenuItem* item = makeItem("Tables", 4);
    menu->appendItem(item);
    // Appending passes the action to the menu's widget, which becomes its parent.
    EXPECT_FALSE(item->ownsAction());
    QPointer<QAction> action = item->action();
    ASSERT_EQ(action->parent(), menu->widget());

    // The item goes first: the action stays in the menu without its address.
    delete item;
    ASSERT_FALSE(action.isNull());
    EXPECT_TRUE(menu->qmenu()->actions().contains(action.data()));
    // The lookup from action to item has to be cleared when the item dies; otherwise a later
    // trigger of the surviving action would lead to freed memory.
    EXPECT_EQ(IMenuItem::fromAction(action.data()), nullptr);
    // The menu counts its items and not Qt's actions, so it is empty although the action is still
    // listed.
    EXPECT_TRUE(menu->isEmpty());

    // The menu goes first: its items and their actions go with it.
    IMenuItem* second = makeItem("Cashier", 5);
    menu->appendItem(second);
    QPointer<QAction> secondAction = second->action();
    QPointer<QWidget> widget = menu->widget();
    // Item and menu are gone after this, so the checks go through QPointers and leave the raw
    // pointer alone.
    menu.reset();
    EXPECT_TRUE(secondAction.isNull());
    EXPECT_TRUE(widget.isNull());

    // A removed item has its action back and is the caller's again.
    std::unique_ptr<IMenu> other(IMenu::createInstance(0, false));
    IMenuItem* third = makeItem("Help", 6);
    other->appendItem(third);
    // Removal hands ownership back to the caller. Keeping the result in a unique_ptr also keeps
    // the raw pointer valid for the second removal below, which finds nothing and answers null.
    std::unique_ptr<IMenuItem> back(other->removeItem(third));
    EXPECT_TRUE(back->ownsAction());
    EXPECT_TRUE(other->qmenu()->actions().isEmpty());
    EXPECT_EQ(other->removeItem(third), nullptr);
}

TEST_F(Menus, InsertingMovesFindingPrefersOwnItemsThenDepthFirst)
{
    std::unique_ptr<IMenu> menu(IMenu::createInstance(0, false));
    IMenuItem* a = makeItem("A", 1);
    IMenuItem* b = makeItem("B", 2);
    IMenuItem* c = makeItem("C", 3);
    menu->appendItem(a);
    menu->appendItem(b);
    menu->appendItem(c);
    // Inserting an item that the menu already holds moves it and makes no duplicate. Qt's own list
    // of actions must follow the same order.
    menu->insertItem(0, c);
    EXPECT_EQ(menu->items(), (std::vector<IMenuItem*>{c, a, b}));
    EXPECT_EQ(menu->qmenu()->actions(), (QList<QAction*>{c->action(), a->action(), b->action()}));
    // An index past the end means the end: 99 in a menu of three puts the item last. Reading is
    // stricter, and itemAt(3) throws.
    menu->insertItem(99, c);
    EXPECT_EQ(menu->items(), (std::vector<IMenuItem*>{a, b, c}));
    EXPECT_THROW(menu->itemAt(3), std::out_of_range);

    IMenu* sub = IMenu::createSubMenu(CStringUtf8("Sub"));
    IMenu* subSub = IMenu::createSubMenu(CStringUtf8("Deeper"));
    IMenuItem* deep = makeItem("Deep", 9);
    subSub->appendItem(deep);
    // Shares id 2 with item B of the top menu, so that the search for 2 below has two candidates.
    IMenuItem* shadowed = makeItem("Sub B", 2);
    sub->appendItem(shadowed);
    sub->appendItem(IMenuItem::createSubMenuItem(subSub, CStringUtf8(), false));
    IMenuItem* opener = IMenuItem::createSubMenuItem(sub, CStringUtf8(), false);
    // The opener takes its text from the title of the sub-menu.
    EXPECT_EQ(opener->text(), CStringUtf8("Sub"));
    EXPECT_EQ(opener->action()->menu(), sub->qmenu());
    menu->appendItem(opener);

    // Item 9 lies two levels down and is still found from the top.
    EXPECT_EQ(menu->findItem(9), deep);
    EXPECT_EQ(menu->findItem(2), b);
    EXPECT_EQ(menu->findItem(42), nullptr);
    EXPECT_EQ(sub->menuAction(), opener);
    EXPECT_EQ(opener->parentMenu(), menu.get());

    // Works through the same lookup by id, so it reaches a nested item as well, and makes it
    // checkable on the way.
    menu->setItemChecked(9, true);
    EXPECT_TRUE(deep->action()->isCheckable());
    EXPECT_TRUE(deep->isChecked());
    menu->setItemEnabled(1, false);
    EXPECT_FALSE(a->isEnabled());
    menu->setItemData(3, 77);
    EXPECT_EQ(c->data(), 77);

    menu->appendSeparator();
    EXPECT_TRUE(menu->items().back()->isSeparator());
}

TEST_F(Menus, FactoriesByKind)
{
    std::unique_ptr<IMenu> bar(IMenu::createInstance(0, true));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(qobject_cast<QMenuBar*>(bar->widget()), nullptr);
    // A bar is a menu without a QMenu, so code that handles both kinds has to expect null here.
    EXPECT_EQ(bar->qmenu(), nullptr);
    EXPECT_EQ(bar->menuAction(), nullptr);
    EXPECT_EQ(IMenu::fromObject(bar->widget()), bar.get());
    // Kind 1 offers no bar and kind 2 offers no menu; both answer null and do not throw.
    EXPECT_EQ(IMenu::createInstance(1, true), nullptr);
    EXPECT_EQ(IMenu::createInstance(2, false), nullptr);
    std::unique_ptr<IMenu> popup(IMenu::createInstance(1, false));
    ASSERT_NE(popup, nullptr);
    // Kind 1 yields a popup menu that reports itself as kind 0.
    EXPECT_EQ(popup->kind(), 0);
    ASSERT_NE(popup->qmenu(), nullptr);
    EXPECT_TRUE(popup->toolTipsVisible());
}

TEST_F(Menus, ExecAnswersTheChosenIdOrZero)
{
    std::unique_ptr<IMenu> menu(IMenu::createInstance(0, false));
    CReceiver receiver;
    menu->setEvents(&receiver);
    IMenuItem* item = makeItem("Leave", 12);
    menu->appendItem(item);

    // exec blocks until the menu closes, so the closing has to be scheduled before the call.
    // Closed without a choice, it answers 0, and the receiver still hears of one show and one
    // hide.
    QTimer::singleShot(20, [&] { menu->qmenu()->close(); });
    EXPECT_EQ(menu->exec(CPoint(10, 10)), 0);
    EXPECT_EQ(receiver.shown, 1);
    EXPECT_EQ(receiver.hidden, 1);

    QTimer::singleShot(20, [&] {
        QMenu* qmenu = menu->qmenu();
        // The item's rectangle is asked for inside the callback, when the menu is open and laid
        // out.
        QTest::mouseClick(qmenu, Qt::LeftButton, Qt::NoModifier, qmenu->actionGeometry(item->action()).center());
    });
    EXPECT_EQ(menu->exec(CPoint(10, 10)), 12);
    // The choice is reported twice over: as the return value of exec and as a command to the
    // receiver.
    ASSERT_EQ(receiver.commands.size(), 1u);
    EXPECT_EQ(receiver.commands[0].id, 12);
    EXPECT_EQ(receiver.commands[0].menu, menu.get());
}

TEST_F(Menus, ExecuteCommandNeedsAnItemAndAReceiver)
{
    std::unique_ptr<IMenu> menu(IMenu::createInstance(0, false));
    menu->appendItem(makeItem("Leave", 12));
    // Item 12 exists, but without a receiver there is nobody to tell, so the answer is false. The
    // next attempt has a receiver but no such item and fails too.
    EXPECT_FALSE(menu->executeCommand(12));
    CReceiver receiver;
    menu->setEvents(&receiver);
    EXPECT_FALSE(menu->executeCommand(13));
    EXPECT_TRUE(receiver.commands.empty());
    EXPECT_TRUE(menu->executeCommand(12));
    ASSERT_EQ(receiver.commands.size(), 1u);
    EXPECT_EQ(receiver.commands[0].id, 12);
}

TEST_F(Menus, SubMenuActionsReachTheNearestReceiverOnce)
{
    std::unique_ptr<IMenu> top(IMenu::createInstance(0, false));
    CReceiver topReceiver;
    top->setEvents(&topReceiver);
    IMenu* middle = IMenu::createSubMenu(CStringUtf8("Middle"));
    IMenu* bottom = IMenu::createSubMenu(CStringUtf8("Bottom"));
    IMenuItem* deep = makeItem("Deep", 31);
    bottom->appendItem(deep);
    middle->appendItem(IMenuItem::createSubMenuItem(bottom, CStringUtf8(), false));
    top->appendItem(IMenuItem::createSubMenuItem(middle, CStringUtf8(), false));
    IMenuItem* separator = IMenuItem::createInstance(0, CStringUtf8("-"), 40, CStringUtf8(), false);
    bottom->appendItem(separator);

    // Qt reports a chosen action to every open menu up the chain.
    auto choose = [&](QAction* action) {
        // Emits the signal by hand from the innermost menu outwards. One choice thus causes three
        // signals, of which one may become a command.
        for (IMenu* menu : {bottom, middle, top.get()})
            emit menu->qmenu()->triggered(action);
    };
    choose(deep->action());
    ASSERT_EQ(topReceiver.commands.size(), 1u);
    // The command names the menu that holds the receiver, not the bottom menu in which the item
    // sits.
    EXPECT_EQ(topReceiver.commands[0].menu, top.get());
    EXPECT_EQ(topReceiver.commands[0].item, deep);
    EXPECT_EQ(topReceiver.commands[0].id, 31);

    // A sub-menu with a receiver of its own keeps its commands.
    CReceiver middleReceiver;
    // The middle menu is now nearer to the item than the top one, so it receives the command and
    // the top count stays at 1.
    middle->setEvents(&middleReceiver);
    choose(deep->action());
    EXPECT_EQ(topReceiver.commands.size(), 1u);
    ASSERT_EQ(middleReceiver.commands.size(), 1u);
    EXPECT_EQ(middleReceiver.commands[0].menu, middle);

    // Separators and actions without items notify nobody.
    choose(separator->action());
    // This action was never tied to an item, so the lookup from action to item finds nothing to
    // report.
    QAction stray(nullptr);
    choose(&stray);
    EXPECT_EQ(topReceiver.commands.size(), 1u);
    EXPECT_EQ(middleReceiver.commands.size(), 1u);
}

TEST_F(Menus, MenuBarsReportRealResizesToTheFormOwningThem)
{
    std::unique_ptr<IMenu> bar(IMenu::createInstance(0, true));
    CReceiver receiver;
    // Set while the bar is hidden: the first report comes with the first real size.
    bar->setEvents(&receiver);
    // A hidden bar reports nothing when resized. Showing it gives the first report, from 0 x 0 to
    // 200 x 20; the repeated size is silent and the height of 24 gives the second.
    bar->widget()->resize(200, 20);
    bar->widget()->show();
    bar->widget()->resize(200, 20);
    bar->widget()->resize(200, 24);
    const std::vector<std::pair<CSize, CSize>> expected{{CSize(0, 0), CSize(200, 20)}, {CSize(200, 20), CSize(200, 24)}};
    EXPECT_EQ(receiver.resizes, expected);
    bar->widget()->hide();

    // A form hears only of the bar its own main window carries.
    class CBarForm : public test::CRecordingForm
    {
    public:
        void onMenuBarResized(IMenu*, const CSize&, const CSize&) override { ++reports; }
        int reports = 0;
    };
    CBarForm owner;
    owner.createTopLevel(nullptr);
    CBarForm stranger;
    stranger.createTopLevel(nullptr);
    std::unique_ptr<IMenu> formBar(IMenu::createInstance(0, true));
    // Installing the bar also makes the form its receiver, with no call to setEvents.
    owner.setMenuBar(formBar.get());
    EXPECT_EQ(formBar->events(), &owner);
    owner.showWindow(true);
    QCoreApplication::processEvents();
    formBar->widget()->setFixedHeight(30);
    // Showing the form may already have resized the bar, so the number is a lower limit.
    EXPECT_GE(owner.reports, 1);
    // The stranger is now the receiver, but the bar still sits in the owner's main window. The
    // report is dropped before it reaches the stranger's handler.
    formBar->setEvents(&stranger);
    formBar->widget()->setFixedHeight(36);
    EXPECT_EQ(stranger.reports, 0);
    formBar->setEvents(&owner);
    // The bar is taken off the form while both still exist; the unique_ptr declared after the
    // forms destroys it before them.
    owner.removeMenuBar();
}

TEST_F(Menus, ItemToolTipsShowAndHide)
{
    std::unique_ptr<IMenu> menu(IMenu::createInstance(0, false));
    IMenuItem* tipped = makeItem("Lobby", 1);
    tipped->action()->setToolTip(QStringLiteral("Back to the lobby"));
    IMenuItem* bare = makeItem("Cashier", 2);
    bare->action()->setToolTip(QString());
    menu->appendItem(tipped);
    menu->appendItem(bare);
    // popup returns at once, unlike exec, so the test can send its events to the open menu.
    menu->qmenu()->popup(QPoint(10, 10));
    QCoreApplication::processEvents();

    // Both help events carry the same position, so the text expected below has to come from the
    // active item.
    menu->qmenu()->setActiveAction(tipped->action());
    QHelpEvent over(QEvent::ToolTip, QPoint(5, 5), QPoint(15, 15));
    QApplication::sendEvent(menu->qmenu(), &over);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Back to the lobby"));

    // With tool tips off the watcher hides the one still shown.
    menu->qmenu()->setActiveAction(bare->action());
    // Another item is active and tool tips are off, so the second event has nothing to show and
    // must take away the tip left from the first.
    menu->setToolTipsVisible(false);
    QApplication::sendEvent(menu->qmenu(), &over);
    // Qt lets a tool tip fade out.
    QTest::qWait(500);
    EXPECT_FALSE(QToolTip::isVisible());
    menu->qmenu()->close();
}

}  // namespace
}  // namespace zad_menu_test

}  // namespace Poker::scl
