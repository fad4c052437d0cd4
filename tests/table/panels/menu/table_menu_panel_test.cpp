// The table menu on the test skin's "/popupmenu" and its variants, over a stand-in table window on
// both back ends: the controls a table record sets up and their texts, the node chosen, toggles
// and clicks passed on to the table window, the refresh rules, the tabs with their pixels, and the
// skin choices with stand-ins of the options dialog's skin panels.

#include <QDir>
#include <QFile>
#include <QtTest/QTest>

#include <algorithm>

#include "datamodel/client_data_model.h"
#include "datamodel/notification_queue.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info_ex.h"
#include "app/core_simple_app_manager.h"
#include "scl/form.h"
#include "scl/window.h"
#include "tests/table/panels/menu/menu_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_menu_panel_test
{

namespace
{

using namespace menutest;
using Poker::forms::ITableMenuPanel;
using Poker::scl::IWindow;

// Bits of the table record's flags that the menu reads. This one brings up the insurance box
// 11773.
constexpr std::uint32_t kInsurance = 0x4000;
constexpr std::uint32_t kReturnMoney = 0x400;
// Matters together with kReturnMoney: with rake schema 'W' the return-money button 41713 gives way
// to 41722, while with 'X' it stays.
constexpr std::uint32_t kTimeBased = 0x200000;
// Needed for the straddle box to be enabled but not enough: the game, a tournament and the
// client's seat count as well.
constexpr std::uint32_t kStraddle = 0x20;

// A control and its window are separate interfaces of one object. A null control gives null, so a
// test may dereference the result directly only where it knows the control exists.
IWindow* windowOf(Poker::scl::CControlBitmap* control)
{
    return dynamic_cast<IWindow*>(control);
}

// A menu control can exist as an object with no usable window behind it; that and a null pointer
// both count as absent here.
bool live(Poker::scl::CControlBitmap* control)
{
    IWindow* window = windowOf(control);
    return window != nullptr && window->isValid();
}

std::string textOf(Poker::scl::CControlBitmap* control)
{
    return live(control) ? str(windowOf(control)->text()) : "<none>";
}

// ---- Set-up ----

struct SetupCase
{
    const char* name;
    std::uint32_t flags;
    std::int32_t schema;
    std::uint32_t tournament;
    std::int32_t gameType;
    bool insurance, returnMoney, countAndExit, rebuy;
    const char* standUpText;
};

// Opens one menu per table record and compares the controls that came up with the row's
// expectations. Helper, window and menu are made anew for each row, since the record is given to
// the helper when it is built.
template <typename End>
void checkSetup(TableMenuTest& test)
{
    // The two time-based rows carry the same flags, 0x400 | 0x200000 = 0x200400, and differ only
    // in the schema: 'W' expects 41722 without 41713, 'X' the reverse.
    const SetupCase cases[] = {
        {"plain cash", 0, '_', 0, 'H', false, false, false, false, "Stand up"},
        {"insurance", kInsurance, '_', 0, 'H', true, false, false, false, "Stand up"},
        {"return money", kReturnMoney, '_', 0, 'H', false, true, false, false, "Stand up"},
        {"time-based W", kReturnMoney | kTimeBased, 'W', 0, 'H', false, false, true, false, "Stand up"},
        {"time-based other", kReturnMoney | kTimeBased, 'X', 0, 'H', false, true, false, false, "Stand up"},
        {"tournament", 0, '_', 9, 'H', false, false, false, true, "Stand up"},
        {"chinese", 0, '_', 0, 'F', false, false, false, false, "Leave seat"},
    };
    Poker::CTournamentInfoEx tournament;
    tournament.m_id = 9;
    tournament.m_moneyType = 'P';
    tournament.m_rebuyChipsCost = 150;
    // Put into the model before a menu is opened, because the rebuy texts take their amounts from
    // this record: 150 for one rebuy, 2 * 150 = 300 for two.
    test.m_model->tournaments().applyTournamentInfoEx(tournament);
    for (const SetupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::CTableInfo info = cashTable(c.flags);
        info.m_tbtRakeSchema = c.schema;
        info.m_tour = c.tournament;
        info.m_gameType = c.gameType;
        test.useTable(info);
        auto table = test.window<End>();
        Menu<End>* menu = test.open(*table);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(live(menu->checkBox(11773)), c.insurance);
        EXPECT_EQ(live(menu->button(41713)), c.returnMoney);
        EXPECT_EQ(live(menu->button(41722)), c.countAndExit);
        EXPECT_EQ(live(menu->button(41674)), c.rebuy);
        EXPECT_EQ(live(menu->button(41720)), c.rebuy);
        // Menu texts lose their "&"; the icon buttons show their text only with "useText".
        EXPECT_EQ(textOf(menu->button(11680)), c.standUpText);
        EXPECT_EQ(textOf(menu->checkBox(40104)), "Sound");
        if (c.gameType == 'F')
        {
            // The Chinese node holds only a few controls.
            EXPECT_EQ(str(menu->getSkinNodeName()), "/popupmenu_chinese");
            EXPECT_FALSE(live(menu->checkBox(40103)));
        }
        else
        {
            EXPECT_EQ(textOf(menu->checkBox(40103)), "Animation");
            EXPECT_EQ(textOf(menu->button(41673)), "Add money");
            EXPECT_EQ(textOf(menu->checkBox(11619)), "Post blinds");
            EXPECT_EQ(textOf(menu->button(11612)), "");
        }
        if (c.returnMoney)
        {
            EXPECT_EQ(textOf(menu->button(41713)), "Return money");
        }
        if (c.rebuy)
        {
            const std::string one = textOf(menu->button(41674));
            const std::string two = textOf(menu->button(41720));
            // Searching with rfind from position 0 can match only at the start, so 0 means the
            // text begins with this prefix. The amount is looked for separately, which leaves its
            // formatting open.
            EXPECT_EQ(one.rfind("Rebuy (", 0), 0U) << one;
            EXPECT_EQ(two.rfind("Rebuy 2x (", 0), 0U) << two;
            EXPECT_NE(one.find("150"), std::string::npos) << one;
            EXPECT_NE(two.find("300"), std::string::npos) << two;
        }
        // A node the skin lacks leaves the control without a window.
        EXPECT_FALSE(live(menu->button(41675)));
        // destroyPanel clears the pointer it is given, so it needs a variable of the base type.
        // The menu goes before its window and before the next row replaces the helper it uses.
        Poker::gui::IPokerPanel* panel = menu;
        table->destroyPanel(panel);
    }
}

TEST_F(TableMenuTest, TableRecordsDecideTheControlsAndTheirTextsOnWidgets) { checkSetup<WidgetsEnd>(*this); }
TEST_F(TableMenuTest, TableRecordsDecideTheControlsAndTheirTextsOnQuick) { checkSetup<QuickEnd>(*this); }

TEST_F(TableMenuTest, OtherBackEndKindsMakeNoMenu)
{
    useTable(cashTable());
    // Kinds 0 and 1 belong to the widgets and Quick ends; 2 matches neither, so the factory
    // answers null instead of a menu.
    EXPECT_EQ(ITableMenuPanel::createInstance(2, m_model.get(), nullptr, nullptr, m_tableHelper.get(), nullptr,
                                              "/popupmenu"),
              nullptr);
}

TEST_F(TableMenuTest, NodeNameFollowsOrientationChineseTablesAndThePhone)
{
    struct Case
    {
        const char* base;
        std::int32_t gameType;
        bool phone;
        std::int32_t orientation;
        const char* node;
    };
    // Orientation 1 picks the vertical node for "/popupmenu" but changes nothing for the settings
    // menu. Game type 'F' picks the Chinese node for both bases, unless the phone layout of the
    // last row applies.
    const Case cases[] = {
        {"/popupmenu", 'H', false, 2, "/popupmenu"},
        {"/popupmenu", 'H', false, 1, "/popupmenu_vertical"},
        {"/popupmenu", 'F', false, 2, "/popupmenu_chinese"},
        {"/popupsettingsmenu", 'F', false, 2, "/popupsettingsmenu_chinese"},
        {"/popupsettingsmenu", 'H', false, 1, "/popupsettingsmenu"},
        // No "/popupmenu_chinese_xphone" in the skin: no Chinese layout, the phone suffix only.
        {"/popupmenu", 'F', true, 2, "/popupmenu_xphone"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.base) + " " + c.node);
        Poker::CTableInfo info = cashTable();
        info.m_gameType = c.gameType;
        useTable(info, c.phone);
        auto table = window<WidgetsEnd>();
        table->setOrientation(c.orientation);
        std::unique_ptr<Menu<WidgetsEnd>> menu(
            new Menu<WidgetsEnd>(m_model.get(), nullptr, table.get(), m_tableHelper.get(), table->menu.get(), c.base));
        EXPECT_EQ(str(menu->getSkinNodeName()), c.node);
        EXPECT_EQ(str(menu->getDialogId()), c.node);
    }
}

TEST_F(TableMenuTest, TheMenuButtonOpensTheMenuAndHidesItAgain)
{
    useTable(cashTable());
    auto table = window<QuickEnd>();
    std::vector<Poker::gui::IPokerPanel*> panels;
    ITableMenuPanel* menu = Poker::forms::toggleTableMenu(1, m_model.get(), nullptr, table.get(), m_tableHelper.get(),
                                                          table->menu.get(), "/popupsettingsmenu", panels);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(panels.size(), 1U);
    EXPECT_EQ(str(menu->menuNodeName()), "/popupsettingsmenu");
    EXPECT_TRUE(live(menu->checkBox(40103)));
    // Box 40112 is found in "/popupmenu" but not in the settings node, so this shows which of the
    // two was loaded.
    EXPECT_FALSE(live(menu->checkBox(40112)));
    // The second press hides it with 0 and opens nothing.
    EXPECT_EQ(Poker::forms::toggleTableMenu(1, m_model.get(), nullptr, table.get(), m_tableHelper.get(),
                                            table->menu.get(), "/popupmenu", panels),
              nullptr);
    // The second call names another node, "/popupmenu", and still hides the menu that is open. The
    // list is unchanged right after the call, and the result has to be waited for because the
    // closing ends later, in the event loop.
    EXPECT_EQ(panels.size(), 1U);
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{0});
}

// ---- Toggles and clicks passed on ----

template <typename End>
void checkForwarding(TableMenuTest& test)
{
    test.useTable(cashTable());
    auto table = test.window<End>();
    // The ids take different routes: 40103 has both an item and a box, 11619 only a box, 41673
    // only an item, and the menu's 11631 is served by item 40174. Boxes 41719 and 11620 find
    // neither in this window.
    table->addItem(40103, false);
    table->addItem(41673, false);
    table->addItem(40174, true);
    Poker::scl::ICheckBox* ownAnimation = table->addBox(40103, false);
    Poker::scl::ICheckBox* ownBlind = table->addBox(11619, false);
    Menu<End>* menu = test.open(*table);
    ASSERT_NE(menu, nullptr);

    // A menu item: chosen once; the table window's own box follows without its handler.
    menu->checkBox(40103)->click();
    EXPECT_EQ(table->commands, std::vector<std::int32_t>{40103});
    EXPECT_TRUE(ownAnimation->isChecked());
    EXPECT_TRUE(table->toggles.empty());
    EXPECT_TRUE(menu->checkBox(40103)->isChecked());

    // Only a check box: it is set with notify, its handler runs once.
    menu->checkBox(11619)->click();
    EXPECT_TRUE(ownBlind->isChecked());
    EXPECT_EQ(table->toggles, std::vector<std::int32_t>{11619});
    EXPECT_EQ(table->commands.size(), 1U);

    // Dealer chat without an item of its own: the inverted "no dealer messages" item.
    EXPECT_FALSE(menu->checkBox(11631)->isChecked());
    menu->checkBox(11631)->click();
    // The inversion in steps: 40174 starts checked, the command flips it to unchecked, and the
    // dealer chat box therefore shows checked.
    EXPECT_EQ(table->commands.back(), 40174);
    EXPECT_TRUE(menu->checkBox(11631)->isChecked());

    // Neither, orientation lock: the application's option and the settings flip.
    test.m_app.setLockTableOrientation(false);
    menu->checkBox(41719)->click();
    // Both places are checked because the menu has to change the option in memory and also write
    // it to the settings.
    EXPECT_TRUE(test.m_app.getLockTableOrientation());
    EXPECT_TRUE(QSettings().value("LockTableOrientation").toBool());
    // The box shows the table window's own option.
    table->setLockTableOrientation(false);
    // The window carries options of its own beside the application's. At this point they differ,
    // application true and window false, and the refreshed box shows the window's.
    menu->refreshControls();
    EXPECT_FALSE(menu->checkBox(41719)->isChecked());
    menu->checkBox(41719)->click();
    // The box was off before this click, yet the option goes from true to false: it is flipped
    // from its own value, not copied from the box.
    EXPECT_FALSE(test.m_app.getLockTableOrientation());
    EXPECT_FALSE(QSettings().value("LockTableOrientation").toBool());

    // Neither, another id: the information box captioned with the box's text.
    menu->checkBox(11620)->click();
    EXPECT_EQ(menu->boxes, std::vector<std::string>{"No action handler found! | Muck losing hands"});
    // Toggles leave the menu open; the button click below is what closes it.
    EXPECT_TRUE(table->results.empty());

    // A click: a menu item, else the table window's button; the menu closes with 0.
    menu->button(41673)->click();
    EXPECT_EQ(table->commands.back(), 41673);
    // The command is recorded during the click, but the closing result comes only once events have
    // run.
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{0});
}

TEST_F(TableMenuTest, TogglesAndClicksGoToTheTableWindowOnWidgets) { checkForwarding<WidgetsEnd>(*this); }
TEST_F(TableMenuTest, TogglesAndClicksGoToTheTableWindowOnQuick) { checkForwarding<QuickEnd>(*this); }

TEST_F(TableMenuTest, ButtonsPassOnOrOnlyClose)
{
    struct Case
    {
        std::int32_t id;
        std::vector<std::int32_t> clicks;
    };
    // No items are added, so none of these ids can turn into a menu command. 7 and 11612 reach
    // onClick although the window was given no button of its own with those ids.
    const Case cases[] = {
        {7, {7}},           // leave: the table window's onClick
        {11612, {11612}},   // lobby
        {0, {}},            // the menu button only closes
        {81207, {}},        // so does a share button
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        useTable(cashTable());
        auto table = window<WidgetsEnd>();
        // Gives the share id a possible target in the window, so an empty click list shows that
        // the menu held the click back, not that it found no receiver.
        Poker::scl::IButton* own = table->addButton(81207);
        (void)own;
        Menu<WidgetsEnd>* menu = open(*table);
        ASSERT_NE(menu, nullptr);
        const std::int32_t id = c.id;
        ASSERT_TRUE(live(menu->button(id)));
        menu->button(id)->click();
        EXPECT_EQ(table->clicks, c.clicks);
        EXPECT_TRUE(table->commands.empty());
        ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
        EXPECT_EQ(table->results, std::vector<std::int32_t>{0});
    }
}

TEST_F(TableMenuTest, ACommandThatDestroysTheMenuIsSurvived)
{
    useTable(cashTable());
    auto table = window<WidgetsEnd>();
    table->addItem(40104, false);
    table->addItem(41673, false);
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    Poker::gui::IPokerPanel* panel = menu;
    // The table window closes at the command, its panels with it.
    table->onCommand = [&](std::int32_t) { table->destroyPanel(panel); };
    // The menu is destroyed inside this call, with its own handler still on the stack. After
    // passing a command on, the handler must not touch the menu again without knowing that it
    // still exists.
    menu->checkBox(40104)->click();
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(table->commands.size(), 1U);

    // The old pointer dangles after the first command, so a new menu is opened for the button
    // path. That path has other work left after its command, namely closing the menu. The variable
    // panel must follow, as the callback holds it by reference.
    menu = open(*table);
    ASSERT_NE(menu, nullptr);
    panel = menu;
    menu->button(41673)->click();
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(table->commands.size(), 2U);
}

// ---- Refresh ----

TEST_F(TableMenuTest, RefreshFollowsTheTableWindow)
{
    Poker::CTableInfo info = cashTable(kStraddle);
    info.m_gameAnteType = 'D';
    useTable(info);
    auto table = window<WidgetsEnd>();
    table->addItem(40174, true);  // dealer chat messages off
    table->addItem(40112, true);
    table->addItem(41673, false, false);
    Poker::scl::ICheckBox* ready = table->addBox(11770, true, "Ready now");
    // The straddle box has to exist in the window: where it is absent, the menu hides its own,
    // whatever the seat allows.
    Poker::scl::ICheckBox* straddle = table->addBox(41714, false);
    Poker::scl::ICheckBox* sitOut = table->addBox(11602, false);
    (void)straddle;
    (void)sitOut;
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    menu->refreshControls();
    EXPECT_FALSE(menu->checkBox(11631)->isChecked());
    EXPECT_TRUE(menu->checkBox(40112)->isChecked());
    EXPECT_FALSE(windowOf(menu->button(41673))->isEnabled());
    // Dead ante: blinds and ante disabled.
    EXPECT_FALSE(windowOf(menu->checkBox(11619))->isEnabled());
    EXPECT_FALSE(windowOf(menu->checkBox(11603))->isEnabled());
    // The automatic-ready box follows the table window's, text included.
    EXPECT_TRUE(menu->checkBox(11770)->isChecked());
    EXPECT_EQ(textOf(menu->checkBox(11770)), "Ready now");
    EXPECT_FALSE(windowOf(menu->checkBox(11770))->isHidden());
    // No seat: no straddle, no sit out, no stand-up (not logged in either).
    EXPECT_FALSE(windowOf(menu->checkBox(41714))->isEnabled());
    EXPECT_FALSE(windowOf(menu->checkBox(11602))->isEnabled());
    EXPECT_FALSE(windowOf(menu->button(11680))->isEnabled());

    // Seated at a hold'em table with the straddle flag: straddle and sit out enabled.
    Poker::CClientGameState state = insurancetest::pausedState({});
    state.tablePauseType = '_';
    receive(state);
    // The helper gets a copy of its own, so later changes to state reach the menu only through
    // another setGameState and refreshControls.
    m_tableHelper->setGameState(std::make_shared<Poker::CClientGameState>(state));
    menu->refreshControls();
    EXPECT_TRUE(windowOf(menu->checkBox(41714))->isEnabled());
    EXPECT_TRUE(windowOf(menu->checkBox(11602))->isEnabled());
    // Bit 0 of the seat's flags: no sit out.
    state.seats[1].flags |= 1;
    // Here seats[1] is the client's own seat. The bit is added to the flags, leaving the seat's
    // other bits alone.
    m_tableHelper->setGameState(std::make_shared<Poker::CClientGameState>(state));
    menu->refreshControls();
    EXPECT_FALSE(windowOf(menu->checkBox(11602))->isEnabled());
    // A seat index outside the state is not read.
    state.clientIdx = 40;
    // Index 40 lies beyond the seats, so the menu has to treat the client as not seated, which
    // disables the straddle again.
    m_tableHelper->setGameState(std::make_shared<Poker::CClientGameState>(state));
    menu->refreshControls();
    EXPECT_FALSE(windowOf(menu->checkBox(41714))->isEnabled());

    // A hidden automatic-ready box: tagged and hidden on every tab.
    windowOf(ready)->setVisible(false);
    menu->refreshControls();
    // Returning to the settings tab shows its controls again, so being hidden would not last by
    // itself; the tag "H" marks the box as one to leave out.
    EXPECT_EQ(str(windowOf(menu->checkBox(11770))->tag()), "H");
    EXPECT_TRUE(windowOf(menu->checkBox(11770))->isHidden());
    menu->selectTab(ITableMenuPanel::kCardThemesTab);
    menu->selectTab(ITableMenuPanel::kSettingsTab);
    EXPECT_TRUE(windowOf(menu->checkBox(11770))->isHidden());
    EXPECT_FALSE(windowOf(menu->checkBox(40103))->isHidden());
}

TEST_F(TableMenuTest, StraddleOnlyAtCashTablesOfItsGames)
{
    struct Case
    {
        const char* name;
        std::int32_t gameType;
        std::uint32_t tournament;
        std::uint32_t flags;
        bool boxInWindow;
        bool enabled;
        bool hidden;
    };
    // Only the first row meets every condition. A wrong game, a tournament or an unset flag leaves
    // the box visible but disabled; with no box in the window it is hidden as well.
    const Case cases[] = {
        {"hold'em", 'H', 0, kStraddle, true, true, false},
        {"stud", 'S', 0, kStraddle, true, false, false},
        {"tournament", 'H', 9, kStraddle, true, false, false},
        {"no flag", 'H', 0, 0, true, false, false},
        {"no box", 'H', 0, kStraddle, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::CTableInfo info = cashTable(c.flags);
        info.m_gameType = c.gameType;
        info.m_tour = c.tournament;
        useTable(info);
        Poker::CClientGameState state = insurancetest::pausedState({});
        m_tableHelper->setGameState(std::make_shared<Poker::CClientGameState>(state));
        auto table = window<WidgetsEnd>();
        if (c.boxInWindow)
            table->addBox(41714, false);
        Menu<WidgetsEnd>* menu = open(*table);
        ASSERT_NE(menu, nullptr);
        menu->refreshControls();
        EXPECT_EQ(windowOf(menu->checkBox(41714))->isEnabled(), c.enabled);
        EXPECT_EQ(windowOf(menu->checkBox(41714))->isHidden(), c.hidden);
        // The stand-up button is hidden at a tournament table.
        EXPECT_EQ(windowOf(menu->button(11680))->isHidden(), c.tournament != 0);
    }
}

// ---- Tabs and pixels ----

template <typename End>
void checkPixels(TableMenuTest& test)
{
    test.useTable(cashTable());
    auto table = test.window<End>();
    table->addItem(40103, true);
    table->addItem(40104, false);
    Menu<End>* menu = test.open(*table);
    ASSERT_NE(menu, nullptr);
    menu->refreshControls();
    EXPECT_EQ(menu->tabGroup().selectedId(), ITableMenuPanel::kSettingsTab);
    // The panel slides in from its edge.
    ASSERT_TRUE(spinUntil([&] { return menu->panelWindow()->windowRect().y >= 0; }, 5000));
    spinFor(300);
    QImage picture = table->grabbed();
    insurancetest::keepPicture(picture, std::string("table_menu_settings_") + std::to_string(End::kKind));
    // Where the menu's object is not a QWidget the cast gives null, and this extra picture is
    // skipped.
    if (auto* widget = qobject_cast<QWidget*>(menu->object()))
        insurancetest::keepPicture(widget->grab().toImage(), "table_menu_whole");
    // The positions probed below are relative to the panel, while the grab covers the table
    // window. The origin is taken once, after the slide, and holds only while the panel stays put.
    const QPoint origin = [&]
    {
        const Poker::scl::CPosition rect = menu->panelWindow()->windowRect();
        return QPoint(rect.x, rect.y);
    }();
    // Captures picture by reference, so after the second grab the same lambda reads the new image.
    auto pixel = [&](int x, int y) { return picture.pixelColor(origin + QPoint(x, y)); };
    // The selected tab's row, the others' normal row.
    EXPECT_EQ(pixel(8, 8), QColor("#E0A020"));
    EXPECT_EQ(pixel(108, 8), QColor("#404858"));
    // Animation checked, sound not.
    EXPECT_EQ(pixel(6, 42), QColor("#20C040"));
    // The rows are 26 apart: sound is probed at 42 + 26 = 68, and the automatic-ready row below at
    // 40 + 5 * 26 + 2 = 172.
    EXPECT_EQ(pixel(6, 68), QColor("#6A6A6A"));
    // The automatic-ready box is hidden (no box in the table window): the background shows.
    EXPECT_EQ(pixel(160, 40 + 5 * 26 + 2), QColor("#202838"));

    // The card themes tab: the settings go, the cards panel and the preview show.
    // The tabs answer the press.
    menu->onClick(menu->button(ITableMenuPanel::kCardThemesTab));
    EXPECT_EQ(menu->tabGroup().selectedId(), ITableMenuPanel::kCardThemesTab);
    EXPECT_TRUE(windowOf(menu->checkBox(40103))->isHidden());
    spinFor(300);
    picture = table->grabbed();
    insurancetest::keepPicture(picture, std::string("table_menu_cards_") + std::to_string(End::kKind));
    EXPECT_EQ(pixel(208, 8), QColor("#E0A020"));
    EXPECT_EQ(pixel(8, 8), QColor("#404858"));
    EXPECT_EQ(pixel(158 + 100, 40 + 2), QColor("#202838"));
}

TEST_F(TableMenuTest, TabsAndCheckedBoxesShowTheirPicturesOnWidgets) { checkPixels<WidgetsEnd>(*this); }
TEST_F(TableMenuTest, TabsAndCheckedBoxesShowTheirPicturesOnQuick) { checkPixels<QuickEnd>(*this); }

TEST_F(TableMenuTest, ABackgroundPressClosesWithNothingApplied)
{
    useTable(cashTable());
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    menu->onMouseDown(Poker::scl::CPoint(8, 45), true, false);  // on a check box
    // Gives a wrong close time to show up; without the wait an empty list would prove little,
    // since results arrive late.
    spinFor(200);
    EXPECT_TRUE(table->results.empty());
    // This point has no control under it, so the menu itself takes the press and closes.
    menu->onMouseDown(Poker::scl::CPoint(410, 320), true, false);
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{0});
}

// ---- Skin choices ----

// The application with its content folder, where the card faces chosen are saved from.
class SavingApp : public AppOptions, public Poker::cc::CCoreSimpleAppManager
{
public:
    // One object serves as dialog services, options holder and application manager;
    // SkinChoiceTest::SetUp puts it in the place of m_app.
    SavingApp(const CStringUtf8& folder, const QString& runtime) : Poker::cc::CCoreSimpleAppManager(folder, runtime) {}
};

// Two card-face skins in the application's content, "a" (the table's) and "b", the stand-in
// panels installed.
class SkinChoiceTest : public TableMenuTest
{
public:
    void SetUp() override
    {
        TableMenuTest::SetUp();
        m_dataHome = qgetenv("XDG_DATA_HOME");
        // Redirected before SavingApp is built, so a data folder derived from the variable lies
        // below the temporary one. The value read above is put back in TearDown, because the
        // environment belongs to the whole process.
        qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
        m_saving = std::make_unique<SavingApp>(path("/program/"), m_dir.path() + "/run");
        Poker::gui::IPokerDialog::setAppServices(m_saving.get());
        const QString content = QString::fromUtf8(m_saving->contentPath().c_str());
        for (const char* name : {"a", "b"})
        {
            const QString folder = content + "skins/cards/" + name;
            ASSERT_TRUE(QDir().mkpath(folder));
            writeFile(folder + "/description.xml",
                      std::string("<?xml version=\"1.0\"?><skin-description><title value=\"") + name +
                          "\"/><setup src=\"setup.exe\"/></skin-description>");
            writeFile(folder + "/res.xml", "<?xml version=\"1.0\"?><skin/>");
        }
        // The scan comes after the skin folders are written. The count is then checked because
        // cardSkin indexes this list with 0 and 1.
        Poker::gui::CCardsSkinsManager::availableSkins().scan(m_saving->contentPath());
        ASSERT_EQ(Poker::gui::CCardsSkinsManager::availableSkins().skins().size(), 2U);
        // The manager under the null key and the table's both start on "a", so a change of either
        // to "b" can be seen.
        cards().getOrCreate(nullptr).loadSkin(cardSkin("a"));
        cards().getOrCreate(key(kTable)).loadSkin(cardSkin("a"));
        Poker::forms::setSkinChoicePanelFactories(standInFactories<Poker::gui::CWidgetPokerPanel>(log));
        useTable(cashTable());
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cards().removeOwnedManagers();
        TableMenuTest::TearDown();
        // Released only after the base TearDown has set the services pointer to null, since that
        // pointer refers to this object.
        m_saving.reset();
        qputenv("XDG_DATA_HOME", m_dataHome);
    }
    static Poker::gui::CClientCardsSkinsManager& cards() { return Poker::gui::CClientCardsSkinsManager::instance(); }
    CStringUtf8 path(const std::string& relative) const
    {
        return CStringUtf8((m_dir.path().toStdString() + relative).c_str());
    }
    CStringUtf8 cardSkin(const char* name) const
    {
        // Relies on the scan listing "a" before "b"; a name that does not start with 'a' gives the
        // second entry.
        return Poker::gui::CCardsSkinsManager::availableSkins().skins()[name[0] == 'a' ? 0 : 1].path;
    }
    static void writeFile(const QString& name, const std::string& text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.c_str());
    }
    std::string tableCards() const { return str(cards().get(key(kTable)).skinFolder()); }
    // The notifications posted: "objectId/intParam".
    std::vector<std::string> posted()
    {
        // Reading empties the queue, so a second call shows only what came since. Tests call this
        // once after opening the menu to drop earlier notifications. Types other than 5 are taken
        // out and left off the list.
        std::vector<std::string> all;
        while (std::unique_ptr<Poker::cdm::CNotification> taken = m_model->notifications().take())
        {
            if (taken->type() == 5)
                all.push_back(std::to_string(taken->objectId()) + "/" + std::to_string(taken->intParam()));
        }
        return all;
    }
    bool called(const std::string& call) const
    {
        // Matches a whole entry, index included: "tables.applyChoices all" would not find
        // "tables.applyChoices all 0".
        return std::find(log.calls.begin(), log.calls.end(), call) != log.calls.end();
    }

    // Referenced by the installed factories, which the base TearDown removes before this member is
    // destroyed.
    PanelLog log;
    QByteArray m_dataHome;
    std::unique_ptr<SavingApp> m_saving;
};

TEST_F(SkinChoiceTest, WithoutAPreviewAPickClosesTheMenuAndAppliesIt)
{
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table, "/popupsettingsmenu");
    ASSERT_NE(menu, nullptr);
    posted();
    // No tabs: the chooser on the table's card face and the table skin panel, no preview.
    EXPECT_TRUE(called("chooser initial 0"));
    EXPECT_NE(menu->cardFaceChooser(), nullptr);
    EXPECT_NE(menu->tableSkinPanel(), nullptr);
    EXPECT_EQ(menu->previewPanel(), nullptr);
    EXPECT_EQ(menu->settingsTabControls().back(), menu->cardFaceChooser()->panelWindow());
    // Index 1 is skin "b". With no preview to confirm in, the pick is final at once.
    log.chooserPick(Poker::forms::ISelectSkinPanel::kCardFaces, 1);
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{1});
    EXPECT_EQ(tableCards(), str(cardSkin("b")));
    EXPECT_EQ(str(cards().get(nullptr).skinFolder()), str(cardSkin("b")));
    EXPECT_TRUE(called("tables.applyChoices all 0"));
    // Object id 0 addresses all tables. The pending list is empty, so the single 5 stems from the
    // card face.
    EXPECT_EQ(posted(), std::vector<std::string>{"0/5"});
    // Saved below the content folder.
    const std::string saved = QSettings().value("SelectedCardsSkin").toString().toStdString();
    // The saved value is relative to the content folder; only its beginning is compared, which
    // allows for a trailing separator.
    EXPECT_EQ(saved.rfind("skins/cards/b", 0), 0U) << saved;
}

TEST_F(SkinChoiceTest, ThePickOfTheCurrentCardFaceLoadsAndPostsNothing)
{
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table, "/popupsettingsmenu");
    ASSERT_NE(menu, nullptr);
    posted();
    // Index 0 is "a", already loaded for the table. The menu still closes with 1, but without a
    // change there is nothing to announce.
    log.chooserPick(Poker::forms::ISelectSkinPanel::kCardFaces, 0);
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{1});
    EXPECT_TRUE(posted().empty());
}

TEST_F(SkinChoiceTest, APreviewShowsThePicksAndItsConfirmationAppliesThemAsOne)
{
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    posted();
    // A skin panel is made when its tab is selected, so both tabs are visited to give the
    // confirmation two panels to apply.
    menu->onClick(menu->button(ITableMenuPanel::kTableThemesTab));
    menu->onClick(menu->button(ITableMenuPanel::kCardThemesTab));
    ASSERT_NE(menu->tableSkinPanel(), nullptr);
    ASSERT_NE(menu->cardsSkinPanel(), nullptr);
    ASSERT_NE(log.preview, nullptr);
    // The chooser is a settings control: hidden off the settings tab.
    EXPECT_TRUE(menu->cardFaceChooser()->panelWindow()->isHidden());
    EXPECT_FALSE(menu->previewPanel()->panelWindow()->isHidden());
    EXPECT_TRUE(menu->tableSkinPanel()->panelWindow()->isHidden());

    log.chooserPick(Poker::forms::ISelectSkinPanel::kCardFaces, 1);
    log.tablePick(Poker::forms::ISelectSkinPanel::kTableBackground, 3);
    EXPECT_TRUE(called("preview.cardFace 1"));
    EXPECT_TRUE(called("preview.background 3"));
    // A pick that closed the menu would do so through the event loop, hence the wait before
    // checking that no result came.
    spinFor(200);
    EXPECT_TRUE(table->results.empty());
    EXPECT_EQ(tableCards(), str(cardSkin("a")));

    // This table only; the table skin panel hands back its background change.
    log.allTables = false;
    // Both skin panels read this list, so the confirmation brings in 3 twice for kTable, besides
    // the new card face.
    log.pending = {3};
    log.previewVerdict(log.preview, true);
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{1});
    EXPECT_TRUE(called("tables.applyChoices table 0"));
    EXPECT_TRUE(called("cards.applyChoices table 0"));
    EXPECT_EQ(tableCards(), str(cardSkin("b")));
    // A card face alone posts 5 and a background change alone 3; together they come out as a
    // single notification with 2, addressed to this table.
    EXPECT_EQ(posted(), std::vector<std::string>{std::to_string(kTable) + "/2"});
}

TEST_F(SkinChoiceTest, ARejectedPreviewResetsThePicksAndLeavesNoCardFaceChosen)
{
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    posted();
    // Only the table themes tab is opened, which is why no cards panel appears among the calls
    // compared below.
    menu->onClick(menu->button(ITableMenuPanel::kTableThemesTab));
    log.chooserPick(Poker::forms::ISelectSkinPanel::kCardFaces, 1);
    EXPECT_EQ(menu->chosenCardFace(), 1);
    // Another menu's verdict changes nothing.
    menu->onPreviewFinished(nullptr, false);
    EXPECT_EQ(menu->chosenCardFace(), 1);

    log.calls.clear();
    log.previewVerdict(log.preview, false);
    // No card face chosen is -1 and not 0, since 0 is the index of a real skin, "a".
    EXPECT_EQ(menu->chosenCardFace(), -1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"chooser.selectIndex 0", "tables.discardChoices 0",
                                                    "preview.background 0", "preview.felt 0", "preview.cardFace 0",
                                                    "preview.cardBack 0"}));
    spinFor(200);
    EXPECT_TRUE(table->results.empty());

    // A later confirmation of a background change loads no card face.
    log.pending = {3};
    // The menu survived the rejection, so the same preview can still be confirmed; the earlier
    // pick of "b" must not come back with it.
    log.previewVerdict(log.preview, true);
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(tableCards(), str(cardSkin("a")));
    EXPECT_EQ(posted(), std::vector<std::string>{"0/3"});
}

TEST_F(SkinChoiceTest, ACommandButtonClosesWithNothingApplied)
{
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    posted();
    menu->onClick(menu->button(ITableMenuPanel::kCardThemesTab));
    log.chooserPick(Poker::forms::ISelectSkinPanel::kCardFaces, 1);
    // Would be posted if a skin panel were asked to apply, so the empty queue at the end has
    // something to disprove.
    log.pending = {6};
    menu->button(0)->click();
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{0});
    EXPECT_FALSE(called("cards.applyChoices all 0"));
    EXPECT_EQ(tableCards(), str(cardSkin("a")));
    EXPECT_TRUE(posted().empty());
}

TEST_F(SkinChoiceTest, ASkinReloadKeepsTheTabAndRebuildsThePanels)
{
    auto table = window<WidgetsEnd>();
    Menu<WidgetsEnd>* menu = open(*table);
    ASSERT_NE(menu, nullptr);
    menu->onClick(menu->button(ITableMenuPanel::kCardThemesTab));
    Poker::gui::IPokerPanel* before = menu->cardsSkinPanel();
    ASSERT_NE(before, nullptr);
    // Runs the set-up again on the open menu, which has to make the panel of the selected tab anew
    // and show it.
    menu->setupControls();
    EXPECT_EQ(menu->tabGroup().selectedId(), ITableMenuPanel::kCardThemesTab);
    ASSERT_NE(menu->cardsSkinPanel(), nullptr);
    EXPECT_FALSE(menu->cardsSkinPanel()->panelWindow()->isHidden());
    // The table themes tab was not selected in this test, so the rebuild makes no panel for it.
    EXPECT_EQ(menu->tableSkinPanel(), nullptr);
    // The rebuilt chooser has to be in the list exactly once; a set-up that runs twice must not
    // enter it twice.
    EXPECT_EQ(std::count(menu->settingsTabControls().begin(), menu->settingsTabControls().end(),
                         menu->cardFaceChooser()->panelWindow()),
              1);
}

}  // namespace

}  // namespace zad_table_menu_panel_test
