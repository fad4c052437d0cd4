// The tables layout menu on the table test skin: its three buttons, the menu rebuilt at each
// opening from a scripted application, the login first, the deferred button actions and the
// save limit, over both back ends of the owner window.

#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <QSettings>
#include <QTemporaryDir>

#include "app/manager/app_manager.h"
#include "datamodel/client_data_model.h"
#include "scl/form.h"
#include "services/settings.h"
#include "tests/app/idle_app_manager_helper.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "tests/table/panels/insurance/insurance_test_support.h"

namespace
{

using namespace insurancetest;
using Poker::forms::CTableLayoutMenuContainer;
using Poker::forms::CTablesLayoutDialogs;

// The application as the menu sees it: what it says and what it was asked to do.
class ScriptedLayouts : public Poker::forms::ITablesLayoutService
{
public:
    bool isPlayerLoggedIn() override { return loggedIn; }
    // Records the request but leaves loggedIn as it was. A test that wants the login to succeed
    // sets loggedIn itself and then runs the owner's pending action.
    bool requestLogin(Poker::gui::IPokerDialog*) override
    {
        calls.push_back("login");
        return loginStarts;
    }
    void arrangeTablesTile() override
    {
        calls.push_back("tile");
        // The kind tells the menu which item to check: 1 for tile, 2 for cascade, 3 for a saved
        // layout, 0 for none.
        kind = 1;
    }
    void arrangeTablesCascade() override
    {
        calls.push_back("cascade");
        kind = 2;
    }
    // Takes any number of names, so the limit of seven seen in the tests is kept by the container
    // and not by this class. The new name joins the list and becomes the current layout, which the
    // next buildMenu() picks up.
    bool saveTablesLayout(const CStringUtf8& name) override
    {
        calls.push_back("save " + str(name));
        names.push_back(name);
        kind = 3;
        current = name;
        return true;
    }
    // Only records the call; kind and current stay as they are, so applying a layout here doesn't
    // move the check mark.
    bool applyTablesLayout(const CStringUtf8& name) override
    {
        calls.push_back("apply " + str(name));
        return true;
    }
    // Plays the part of noticing that a table window was moved. The menu has to call this before
    // it reads the kind, or it would show a check for an arrangement that no longer holds.
    void revalidateTablesLayout() override
    {
        if (windowMoved)
            kind = 0;
    }
    std::vector<CStringUtf8> loadTablesLayouts() override { return names; }
    std::int32_t tablesLayoutKind() override { return kind; }
    CStringUtf8 currentTablesLayoutName() override { return current; }

    bool loggedIn = true;
    bool loginStarts = true;
    bool windowMoved = false;
    std::int32_t kind = 0;
    CStringUtf8 current;
    std::vector<CStringUtf8> names;
    std::vector<std::string> calls;
};

// An owner window whose skin node is chosen by the test, which is how one class stands in for
// owners with all, some or none of the layout buttons.
template <typename Base>
class LayoutHost : public HostDialog<Base>
{
public:
    LayoutHost(SkinAccess skin, const char* node) : HostDialog<Base>(skin), m_node(node) {}
    // m_node is set after the base class is constructed, so this gives the right name only once
    // construction is over; host() creates the window after that.
    CStringUtf8 getSkinNodeName() const override { return m_node; }

private:
    CStringUtf8 m_node;
};

class LayoutMenuTest : public InsuranceFixture
{
public:
    // The installed dialogs are shared by the whole process, and the tests' handlers capture local
    // variables by reference. Putting back an empty set keeps a later test from calling into a
    // finished one.
    void TearDown() override
    {
        CTablesLayoutDialogs::install(CTablesLayoutDialogs());
        InsuranceFixture::TearDown();
    }
    template <typename Base>
    std::unique_ptr<LayoutHost<Base>> host(const char* node = "/layout_menu_host")
    {
        auto made = std::make_unique<LayoutHost<Base>>(skin(), node);
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return made;
    }
    // Names count from 1, so namesOf(2) gives "Layout 1" and "Layout 2", and 0 gives an empty
    // list.
    static std::vector<CStringUtf8> namesOf(int count)
    {
        std::vector<CStringUtf8> names;
        for (int i = 1; i <= count; ++i) names.push_back(CStringUtf8(("Layout " + std::to_string(i)).c_str()));
        return names;
    }
    // The containers take a pointer to this member. They are locals of the test body, so they are
    // gone before the fixture and this object are.
    ScriptedLayouts layouts;
};

// A copy of what a menu item showed, still good after the menu is rebuilt.
struct Item
{
    std::int32_t id;
    std::string text;
    bool checked;
};

std::vector<Item> itemsOf(Poker::scl::IMenu* menu)
{
    std::vector<Item> items;
    for (Poker::scl::IMenuItem* item : menu->items()) items.push_back({item->id(), str(item->text()), item->isChecked()});
    return items;
}

std::string textOf(Poker::scl::IButton* button)
{
    return str(button->buttonWindow()->text());
}

// Checks the id, the left edge and the text of each button against the owner's skin node, for
// whichever back end Base names. The container is declared after the owner and so is destroyed
// before it.
template <typename Base>
void placesTheButtons(LayoutMenuTest& test)
{
    auto owner = test.host<Base>();
    CTableLayoutMenuContainer container(owner.get(), &test.layouts);
    container.setupButtons(false);
    struct Expected
    {
        Poker::scl::IButton* button;
        std::int32_t id;
        std::int32_t x;
        std::string text;
    };
    // The left edges 10, 110 and 210 differ, so a button placed from another button's node would
    // be noticed. Two of the nodes ask for no text, and their buttons stay empty.
    const Expected expected[] = {
        {container.layoutButton(), 31690, 10, ""},
        {container.tileButton(), 31691, 110, "Tile"},      // its node asks for the text
        {container.cascadeButton(), 31692, 210, ""},
    };
    for (const Expected& e : expected)
    {
        Poker::scl::IWindow* window = e.button->buttonWindow();
        // Checked first because the lines below use the window.
        ASSERT_TRUE(window != nullptr && window->isValid()) << e.id;
        EXPECT_EQ(window->controlId(), e.id);
        EXPECT_EQ(window->windowRect().left(), e.x);
        EXPECT_EQ(textOf(e.button), e.text) << e.id;
    }
    spinFor(100);
    keepPicture(owner->grabbed(), std::string("layout_buttons_") + (owner->kind() == 0 ? "widgets" : "quick"));
}

TEST_F(LayoutMenuTest, TheButtonsArePlacedFromTheOwnersNodeWidgets)
{
    placesTheButtons<Poker::gui::CWidgetPokerDialog>(*this);
}

TEST_F(LayoutMenuTest, TheButtonsArePlacedFromTheOwnersNodeQuick)
{
    placesTheButtons<Poker::gui::CQuickPokerDialog>(*this);
}

TEST_F(LayoutMenuTest, ChineseTextsComeFromTheGlobalStringsWhereTheyExist)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    CTableLayoutMenuContainer chinese(owner.get(), &layouts);
    chinese.setupButtons(true);
    // The escapes spell the UTF-8 bytes, so the comparison doesn't depend on the encoding of the
    // source.
    EXPECT_EQ(textOf(chinese.layoutButton()), "\xe5\xb8\x83\xe5\xb1\x80");
    // The global strings lack the tile button's Chinese text: the normal text stays.
    EXPECT_EQ(textOf(chinese.tileButton()), "Tile");
    EXPECT_EQ(textOf(chinese.cascadeButton()), "\xe5\xb1\x82\xe5\x8f\xa0");
    // The casino game window never takes them.
    auto other = host<Poker::gui::CWidgetPokerDialog>();
    CTableLayoutMenuContainer casino(other.get(), &layouts);
    casino.setupButtons(false);
    EXPECT_EQ(textOf(casino.layoutButton()), "");
    EXPECT_EQ(textOf(casino.cascadeButton()), "");
}

// The container makes all three button objects even where the skin has no node for them. A missing
// node shows as an invalid window, not as a null button, so isValid() is the thing to ask.
TEST_F(LayoutMenuTest, MissingTileAndCascadeNodesLeaveThoseButtonsUnplaced)
{
    auto owner = host<Poker::gui::CQuickPokerDialog>("/layout_menu_host_bare");
    CTableLayoutMenuContainer container(owner.get(), &layouts);
    container.setupButtons(false);
    EXPECT_TRUE(container.layoutButton()->buttonWindow()->isValid());
    EXPECT_FALSE(container.tileButton()->buttonWindow()->isValid());
    EXPECT_FALSE(container.cascadeButton()->buttonWindow()->isValid());
}

TEST_F(LayoutMenuTest, TheMenuListsAtMostSevenLayoutsWithTheCurrentOneChecked)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    CTableLayoutMenuContainer container(owner.get(), &layouts);
    container.setupButtons(false);
    struct Case
    {
        int saved;
        std::int32_t kind;
        const char* current;
        std::size_t items;
    };
    // The menu has four fixed items and then at most seven layouts: 0 saved gives 4, 6 gives 10,
    // and both 7 and 9 give 11. In the last case the current layout is the eighth, which isn't
    // listed, so no item is checked at all.
    const Case cases[] = {{0, 0, "", 4}, {6, 1, "", 10}, {7, 3, "Layout 7", 11}, {9, 3, "Layout 8", 11}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.saved);
        layouts.names = LayoutMenuTest::namesOf(c.saved);
        layouts.kind = c.kind;
        layouts.current = c.current;
        // One container is rebuilt for all the cases, so the item count also shows that the old
        // items are cleared first.
        container.buildMenu();
        const std::vector<Item> items = itemsOf(container.menu());
        ASSERT_EQ(items.size(), c.items);
        EXPECT_EQ(items[0].id, 40150);
        EXPECT_EQ(items[0].text, "Tile tables");
        EXPECT_EQ(items[0].checked, c.kind == 1);
        EXPECT_EQ(items[1].id, 40151);
        EXPECT_EQ(items[1].text, "Cascade tables");
        EXPECT_EQ(items[1].checked, c.kind == 2);
        // The commands for saving and managing layouts; they are never checked, whatever the kind.
        EXPECT_EQ(items[2].id, 47686);
        EXPECT_EQ(items[3].id, 47687);
        EXPECT_EQ(str(container.menu()->itemAt(0)->action()->shortcut().toString().toUtf8().constData()), "Ctrl+9");
        EXPECT_EQ(container.menu()->itemAt(1)->action()->shortcut().toString().toStdString(), "Ctrl+0");
        for (std::size_t i = 4; i < items.size(); ++i)
        {
            // Ids run on from 47688 in list order: item 4 is 47688 with "Layout 1", and item 10 is
            // 47694 with "Layout 7". The id is the link back to the name when a command arrives.
            EXPECT_EQ(items[i].id, static_cast<std::int32_t>(47688 + i - 4));
            EXPECT_EQ(items[i].text, "Layout " + std::to_string(i - 3));
            // A matching name alone is not enough: the kind must be 3 as well, or a tiled desk
            // would show a saved layout as active.
            EXPECT_EQ(items[i].checked, items[i].text == c.current && c.kind == 3);
        }
        EXPECT_EQ(container.savedLayoutItemCount(), static_cast<std::int32_t>(c.items - 4));
    }
}

// The check marks follow the arrangement as it stands at each rebuild. Tile sets the kind to 1 and
// its item is checked; once a window has moved, the next rebuild finds kind 0 and checks nothing.
TEST_F(LayoutMenuTest, AWindowThatLeftItsPlaceClearsTheChecks)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    CTableLayoutMenuContainer container(owner.get(), &layouts);
    container.setupButtons(false);
    container.onClick(container.tileButton());
    // Deferred: nothing until the owner's calls run.
    EXPECT_TRUE(layouts.calls.empty());
    spinUntil([&] { return !layouts.calls.empty(); });
    EXPECT_EQ(layouts.calls, std::vector<std::string>{"tile"});
    container.buildMenu();
    EXPECT_TRUE(container.menu()->findItem(40150)->isChecked());
    layouts.windowMoved = true;
    container.buildMenu();
    EXPECT_FALSE(container.menu()->findItem(40150)->isChecked());
    EXPECT_FALSE(container.menu()->findItem(40151)->isChecked());
}

// Only the menu depends on the login. The layout button asks for it and leaves the menu empty,
// while tile and cascade go ahead without it.
TEST_F(LayoutMenuTest, LoggedOutTheMenuWaitsForTheLoginButTileAndCascadeAct)
{
    layouts.loggedIn = false;
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    CTableLayoutMenuContainer container(owner.get(), &layouts);
    container.setupButtons(false);
    container.onClick(container.layoutButton());
    spinUntil([&] { return !layouts.calls.empty(); });
    EXPECT_EQ(layouts.calls, std::vector<std::string>{"login"});
    EXPECT_TRUE(container.menu()->isEmpty());
    container.onClick(container.cascadeButton());
    container.onClick(container.tileButton());
    // Both clicks are deferred, so the test waits for all three calls. The expected list also
    // fixes their order: cascade was clicked first and runs first.
    spinUntil([&] { return layouts.calls.size() >= 3; });
    EXPECT_EQ(layouts.calls, (std::vector<std::string>{"login", "cascade", "tile"}));
    // The login ends: the owner's pending action opens the menu.
    layouts.loggedIn = true;
    layouts.names = LayoutMenuTest::namesOf(2);
    // Runs by hand what the container left with the owner when it asked for the login. Two saved
    // layouts and the four fixed items make six.
    owner->runPendingAction();
    EXPECT_EQ(itemsOf(container.menu()).size(), 6u);
    if (QMenu* menu = container.menu()->qmenu())
    {
        // The menu opens later, from the event loop. It is waited for and hidden, so that no popup
        // is left on screen for the next test.
        EXPECT_TRUE(spinUntil([menu] { return menu->isVisible(); }));
        menu->hide();
    }
}

// The "/insurance_host" node has no places for these buttons. Setting them up, with the Chinese
// texts asked for as well, must leave them invalid and do no more.
TEST_F(LayoutMenuTest, AWindowSkinWithoutTheLayoutButtonStillBinds)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>("/insurance_host");
    CTableLayoutMenuContainer container(owner.get(), &layouts);
    container.setupButtons(true);
    EXPECT_FALSE(container.layoutButton()->buttonWindow()->isValid());
    EXPECT_FALSE(container.tileButton()->buttonWindow()->isValid());
}

// Follows each menu id to what it sets off. Menu commands act at once, so the calls are compared
// without waiting, unlike the deferred button clicks.
TEST_F(LayoutMenuTest, MenuCommandsReachTheApplicationAndOtherMenusAreIgnored)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    CTableLayoutMenuContainer container(owner.get(), &layouts);
    layouts.names = {CStringUtf8("Evening / two screens"), CStringUtf8("Morning")};
    // The layout commands need a built menu, since their ids stand for places in the list it was
    // filled from.
    container.buildMenu();
    std::vector<std::string> names;
    CTablesLayoutDialogs dialogs;
    dialogs.askLayoutName = [&](Poker::gui::IPokerDialog&, CStringUtf8& name)
    {
        name = "Night";
        // 1 accepts the name; 0 means that the player cancelled.
        return 1;
    };
    int managed = 0;
    dialogs.manageLayouts = [&](Poker::gui::IPokerDialog&) { ++managed; };
    CTablesLayoutDialogs::install(dialogs);
    // Six commands but five recorded calls: 47687 opens the manage dialog and never reaches the
    // service. A name with a slash and spaces must arrive unchanged.
    for (std::int32_t id : {40150, 40151, 47688, 47689, 47686, 47687}) container.menu()->executeCommand(id);
    EXPECT_EQ(layouts.calls, (std::vector<std::string>{"tile", "cascade", "apply Evening / two screens", "apply Morning",
                                                       "save Night"}));
    EXPECT_EQ(managed, 1);
    std::unique_ptr<Poker::scl::IMenu> other(Poker::scl::IMenu::createInstance(0, false));
    // The id is one the container knows, but the menu is not its own. The sender decides, so the
    // count of calls stays at five.
    container.onMenuCommand(other.get(), nullptr, 40150);
    EXPECT_EQ(layouts.calls.size(), 5u);
}

// Goes up to the limit in steps: a cancelled sixth-to-seventh save, the same save accepted, then
// one too many.
TEST_F(LayoutMenuTest, SavingStopsAtSevenLayoutsAndACancelledNameSavesNothing)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    CTableLayoutMenuContainer container(owner.get(), &layouts);
    // Captured by reference, so changing it later turns the same dialog from cancelling into
    // accepting.
    std::int32_t answer = 0;
    int asked = 0;
    CTablesLayoutDialogs dialogs;
    dialogs.askLayoutName = [&](Poker::gui::IPokerDialog&, CStringUtf8& name)
    {
        ++asked;
        // The name is filled in on a cancel too, so the saving code has to go by the return value
        // and not by whether a name is there.
        name = "Seventh";
        return answer;
    };
    CTablesLayoutDialogs::install(dialogs);
    layouts.names = LayoutMenuTest::namesOf(6);
    container.buildMenu();
    container.saveLayout();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(layouts.names.size() == 6u);
    answer = 1;
    container.saveLayout();
    EXPECT_EQ(layouts.names.size(), 7u);
    container.buildMenu();
    EXPECT_EQ(container.savedLayoutItemCount(), 7);
    // The eighth is refused with a message box over the owner; no name is asked.
    QTimer closer;
    std::vector<std::string> boxes;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        // The first ticks may come before the box is up; they do nothing and the next one tries
        // again.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // The text is read before the box is closed. Another kind of modal window is closed
        // without being recorded, so the comparison below would fail instead of the test hanging.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            boxes.push_back(box->text().toStdString() + " | " + box->windowTitle().toStdString());
        modal->close();
    });
    // Started before the call, because saveLayout() doesn't return until the modal box is closed;
    // the ticks run inside the box's own event loop.
    closer.start(50);
    container.saveLayout();
    closer.stop();
    // Still 2: the limit is checked before the name is asked for.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(layouts.names.size(), 7u);
    EXPECT_EQ(boxes,
              std::vector<std::string>{"No more than seven tables layouts can be saved. | Vantor Poker"});
}

// The default service is the application manager's: its login state, its arrangement and the
// layouts stored in the player's settings.
TEST_F(LayoutMenuTest, TheApplicationManagersLayoutsFillTheMenu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both formats are pointed at the temporary directory before the manager exists, because
    // QSettings uses a new path only for objects made after the call.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + "/settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/settings");
    zad::test::IdleAppManagerHelper helper;
    auto app = std::make_unique<Poker::cc::CAppManager>(
        &helper, CStringUtf8((dir.path() + "/program/").toUtf8().constData()), dir.path() + "/run");
    app->initDataModel(false);
    const CStringUtf8 store((dir.path() + "/layouts.ini").toUtf8().constData());
    // The same file that is filled below, which is how the manager finds the two layouts.
    app->setTableLayoutsSettingsPath(store);
    {
        Poker::cc::CSettings settings(store);
        // A single stored value under a layout's name is enough for that layout to appear in the
        // menu.
        settings.setInt("PlayerSpecificOptions/0/TablesLayouts/Morning/Table0/x", 10);
        settings.setInt("PlayerSpecificOptions/0/TablesLayouts/Evening/Table0/x", 20);
    }
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    // No service is passed here, so the container falls back to the one backed by the application
    // manager.
    CTableLayoutMenuContainer container(owner.get());
    container.setupButtons(false);
    // Logged out: the login is asked for (the test's helper declines it) and the menu stays shut.
    container.showMenu();
    EXPECT_TRUE(container.menu()->isEmpty());
    // A declined login must leave no action behind, or the menu could open later without being
    // asked for.
    EXPECT_FALSE(owner->hasPendingAction());
    // The tile button acts all the same.
    container.onClick(container.tileButton());
    // The click is deferred, so mode 1, the tile arrangement, is waited for.
    ASSERT_TRUE(spinUntil([&] { return app->tableLayouts().mode() == 1; }));

    app->dataModel()->loginState().setLoggedIn(true);
    container.buildMenu();
    std::vector<std::string> names;
    for (const Item& item : itemsOf(container.menu())) names.push_back(item.text);
    ASSERT_EQ(names.size(), 6u);
    // The tile arrangement made while logged out still counts after the login.
    EXPECT_TRUE(container.menu()->findItem(40150)->isChecked());
    // The order in which stored layouts are read back isn't fixed by this test, so either one
    // passes.
    EXPECT_TRUE((names[4] == "Morning" && names[5] == "Evening") || (names[4] == "Evening" && names[5] == "Morning"));
    container.menu()->executeCommand(40151);
    // A menu command acts at once, so mode 2, the cascade, is there without a wait.
    EXPECT_EQ(app->tableLayouts().mode(), 2);
    container.buildMenu();
    EXPECT_FALSE(container.menu()->findItem(40150)->isChecked());
    EXPECT_TRUE(container.menu()->findItem(40151)->isChecked());
    // Ends the manager while the helper it was given and the temporary directory still exist, and
    // before the container and the owner, which would otherwise be destroyed first.
    app.reset();
}

}  // namespace
