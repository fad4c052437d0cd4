// The phone account menu over a real table window of the common class, on both back ends and the
// client test skin: the table options page mirrors the window's controls and its context menu's
// items at each caption refresh, passes clicks and checks on by control id, and the navigation
// panel closes after a table action, on its close button and on a press outside its view area.

#include <QQuickItem>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "config/poker_configuration.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "options/player_account_nav_controller_panel.h"
#include "options/player_account_table_panel.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/menu.h"
#include "scl/menu_events.h"
#include "scl/menu_item.h"
#include "table/common/table_forms.h"
#include "tests/support/spin_until.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_account_menu_test
{

namespace
{

using namespace commontest;
using Poker::forms::IPlayerAccountNavControllerPanel;
using Poker::forms::IPlayerAccountTablePanel;
using Poker::scl::IWindow;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

void keepPicture(const QImage& image, const std::string& name)
{
    // Without ZAD_PICTURES in the environment this does nothing, and no check depends on the
    // picture.
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The colour at the middle of a control as drawn on either back end.
QColor centreColour(IWindow* control)
{
    // The menu slides in first.
    zad::test::spinUntil([] { return false; }, 600);
    // A widget can draw itself into an image, so its middle is the image's middle. A Quick item is
    // read out of a picture of its whole window instead, which needs the item's place in the
    // scene.
    if (auto* widget = qobject_cast<QWidget*>(control->object()))
    {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    auto* item = qobject_cast<QQuickItem*>(control->object());
    if (item == nullptr || item->window() == nullptr)
        return QColor();
    const QImage image = Poker::scl::grabQuickWindow(*item->window());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The picture is measured in device pixels and the item in logical ones. If an 800 wide window
    // is grabbed 1600 wide, the ratio is 2 and a centre at (100, 50) is read at (200, 100).
    const qreal ratio = static_cast<qreal>(image.width()) / item->window()->width();
    return image.pixelColor((centre * ratio).toPoint());
}

// The window with the targets of its buttons recorded instead of run.
template <typename End>
class MenuWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    // The overrides note the call and leave out the base class, so no table action starts. Tests
    // compare the entries as text, name and control id together, so changing the wording here
    // breaks their expectations.
    void onBackButton(std::int32_t id) override { this->calls.push_back("onBackButton " + std::to_string(id)); }
    void getMoney() override { this->calls.push_back("getMoney"); }
    void onCheckBoxClicked(Poker::scl::ICheckBox* box) override
    {
        this->calls.push_back("onCheckBoxClicked " + std::to_string(dynamic_cast<IWindow*>(box)->controlId()));
    }
    void onCheckBox(Poker::scl::ICheckBox* box) override
    {
        this->calls.push_back("onCheckBox " + std::to_string(dynamic_cast<IWindow*>(box)->controlId()));
    }
    void onClick(Poker::scl::IButton* button) override
    {
        const std::int32_t id = button->buttonWindow()->controlId();
        // The page's own buttons that reach the window's handler are noted; the window's own
        // buttons run as they do.
        if (id == IPlayerAccountTablePanel::kSitOutNextHandAnywhereId)
            this->calls.push_back("window onClick " + std::to_string(id));
        else
            CommonTestWindow<End>::onClick(button);
    }
};

// The context menu of the tests: its items' commands noted.
class MenuRecorder : public Poker::scl::IMenuEvents
{
public:
    void onMenuCommand(Poker::scl::IMenu*, Poker::scl::IMenuItem*, std::int32_t id) override { commands.push_back(id); }
    std::vector<std::int32_t> commands;
};

// The program's main dialog, on the client skin: the owner of the panels a table window shows.
class MainDialog : public Poker::gui::CWidgetPokerDialog
{
public:
    MainDialog() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/layout_menu_host"; }
    CStringUtf8 getDialogId() const override { return "main dialog"; }
};

// A panel of the table skin that stands in for the menu.
template <typename End>
class StandInPanel : public std::conditional_t<End::kKind == 0, Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>
{
public:
    using Base = std::conditional_t<End::kKind == 0, Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;
    explicit StandInPanel(Poker::gui::CPokerDialogsHolder* holder) : Base(nullptr, nullptr, holder, true) {}
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8("/customtextmessagepanel"); }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
};

// The program's forms as far as the account action needs them.
template <typename End>
class AccountForms : public Poker::forms::ITableForms
{
public:
    // Just the account panel is really made. The other requests get null, false or nothing at all,
    // and the asynchronous box drops its completion callback without calling it.
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&) override { return false; }
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&, BoxDone) override {}
    Poker::gui::IPokerPanel* makeAccountPanel(Poker::gui::IPokerDialog& table, Poker::scl::IMenu* menu) override
    {
        // Noted before the panel is made, so a test can count the requests and see which table and
        // menu came with each.
        asked.push_back({&table, menu});
        made = new StandInPanel<End>(nullptr);
        return made;
    }
    std::vector<std::pair<Poker::gui::IPokerDialog*, Poker::scl::IMenu*>> asked;
    Poker::gui::IPokerPanel* made = nullptr;
};

// Runs a test once for each back end in BothEnds. The usual order is openWindow, seat and, for a
// special context menu, fillMenu; then openMenu, rootOf to reach the page, a change on the window,
// refresh, and the checks on the page. A change on the window made after the menu opened is
// checked after a refresh, since that is when the page copies it.
template <typename End>
class AccountMenuTest : public CommonWindowTest<End>
{
protected:
    using Window = MenuWindow<End>;
    void SetUp() override
    {
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // The same id that seat() puts at seat 2, so the seated player in the game state is the
        // logged-in one.
        this->model.playerState().setPlayerId(777);
        this->model.loginState().setLoggedIn(true);
    }
    void TearDown() override
    {
        // A test installs an object local to its body, which is already destroyed here, so the
        // pointer has to go before anything else uses it.
        Poker::forms::ITableForms::install(nullptr);
        Poker::cc::setUiIdiom(m_idiom);
    }
    std::unique_ptr<Window> openWindow(std::uint32_t tournament = 0)
    {
        CommonWindowOptions options;
        options.bind = {"m_btnBack", "m_chkSitOut", "m_btnAddMoney", "m_chkAutoRebuy"};
        // Table 116 stands for a table without a tournament and 117 for one with it:
        // openWindow(66) asks for table 117 of tournament 66. The model is told of the table
        // before the window is built from the same info.
        const Poker::CTableInfo info = commonTable(tournament == 0 ? 116 : 117, tournament);
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, options);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    // The context menu: by default sit in and sit out at the next big blind on all tables, enabled
    // as asked.
    void fillMenu(std::int32_t kind, bool enabled,
                  std::vector<std::int32_t> ids = {IPlayerAccountTablePanel::kBackAnywhereId,
                                                   IPlayerAccountTablePanel::kSitOutNextBbAnywhereId})
    {
        // Replaces and destroys any earlier menu. The panel gets a raw pointer to it, so a test
        // that wants its own items calls this before openMenu. The kind must be the window's, so
        // that menu and items belong to the same back end.
        menu.reset(Poker::scl::IMenu::createInstance(kind, false));
        for (std::int32_t id : ids)
        {
            menu->appendItem(Poker::scl::IMenuItem::createInstance(kind, CStringUtf8("item"), id, CStringUtf8(), false));
            menu->findItem(id)->setEnabled(enabled);
        }
        menu->setEvents(&recorder);
    }
    // The menu placed over the window by a dialog of the client skin (the program's main dialog)
    // and shown on the phone, its root page built.
    IPlayerAccountNavControllerPanel* openMenu(Window& window)
    {
        // A test that did not fill the menu gets the default one, with both items enabled.
        if (menu == nullptr)
            fillMenu(window.kind(), true);
        // The phone idiom stays on after this call, and TearDown brings the earlier one back.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        IPlayerAccountNavControllerPanel* made = nullptr;
        // The factory runs inside createPanel, which returns just the general panel type. Keeping
        // the pointer in made gives the caller the navigation interface without a second cast, and
        // null is returned when the panel could not be placed.
        Poker::gui::IPokerPanel* placed = owner.createPanel(
            &window,
            [&]() -> Poker::gui::IPokerPanel* {
                made = Poker::forms::createPlayerAccountNavControllerPanel(&window, menu.get());
                return dynamic_cast<Poker::gui::IPokerPanel*>(made);
            },
            true, true);
        if (placed == nullptr)
            return nullptr;
        placed->showPanel();
        QCoreApplication::processEvents();
        return made;
    }
    static IPlayerAccountTablePanel* rootOf(IPlayerAccountNavControllerPanel* panel)
    {
        auto* navigation = dynamic_cast<Poker::forms::INavigationControllerPanel*>(panel);
        // The root page is the first view on the stack. A null panel, a missing stack and an empty
        // one all give null, so a test can chain rootOf(openMenu(...)) and assert on the page
        // alone.
        return navigation != nullptr && navigation->viewStack != nullptr && !navigation->viewStack->views().empty()
                   ? dynamic_cast<IPlayerAccountTablePanel*>(navigation->viewStack->views().front())
                   : nullptr;
    }
    static void refresh(IPlayerAccountTablePanel* page)
    {
        // Updating the caption is the moment the page copies the window's controls and the menu's
        // items. Change the window first, call this, then read the page.
        dynamic_cast<Poker::gui::IPokerDialog*>(page)->updateCaption();
    }
    // The client at seat 2 (or nowhere), sitting out or not.
    static void seat(Window& window, bool seated, bool sittingOut)
    {
        Poker::gui::CGameDataHelperBase* helper = window.Poker::gui::ITableDialogBase::gameData();
        // A new state replaces the old one as a whole, so nothing from an earlier call remains:
        // after seat(window, false, false) no seat holds the client.
        auto state = std::make_shared<Poker::CClientGameState>(helper->tableInfo().m_seats);
        if (seated)
        {
            // Index 2 needs a table of at least three seats. The id and clientIdx must both name
            // this seat for the client to count as seated.
            state->seats[2].id = 777;
            state->seats[2].cash = 100;
            state->seats[2].flags = sittingOut ? Poker::CBaseSeat::kSittingOut : 0;
            state->clientIdx = 2;
        }
        state->tableId = window.tableKey();
        helper->setGameState(state);
    }
    static IWindow* windowOf(const std::unique_ptr<Poker::scl::IButton>& button) { return button->buttonWindow(); }
    static IWindow* windowOf(const std::unique_ptr<Poker::scl::ICheckBox>& box)
    {
        return dynamic_cast<IWindow*>(box.get());
    }
    static std::int32_t resultOf(IPlayerAccountNavControllerPanel* panel)
    {
        // The tests take 7 as the sign of a closed menu, the same number as the close button's
        // control id, and another value as a menu still open.
        return dynamic_cast<Poker::scl::IForm*>(panel)->modalResult();
    }

    // Owned here, while an open panel holds just a raw pointer to it.
    std::unique_ptr<Poker::scl::IMenu> menu;
    MenuRecorder recorder;
    MainDialog owner;

private:
    int m_idiom = 0;
};
TYPED_TEST_SUITE(AccountMenuTest, BothEnds, EndNames);

TYPED_TEST(AccountMenuTest, TheMenuTakesThePhoneNodesWithTheTableOptionsPageAsRoot)
{
    auto window = this->openWindow();
    IPlayerAccountNavControllerPanel* panel = this->openMenu(*window);
    // The window notes the boxes it wanted to show, and a failure prints them as a hint to why no
    // panel was made.
    ASSERT_NE(panel, nullptr) << testing::PrintToString(window->boxes);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/playeraccounttablenavigationcontroller_xphone");
    IPlayerAccountTablePanel* page = this->rootOf(panel);
    ASSERT_NE(page, nullptr);
    auto* pageDialog = dynamic_cast<Poker::gui::IPokerDialog*>(page);
    EXPECT_EQ(str(pageDialog->getSkinNodeName()), "/player_account_table_panel_xphone");
    ASSERT_TRUE(panel->closeButton->buttonWindow()->isValid());
    EXPECT_EQ(panel->closeButton->buttonWindow()->controlId(), 7);
    auto* base = dynamic_cast<Poker::forms::IPlayerAccountPanelBase*>(page);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->userInfoPanel(), nullptr);
    EXPECT_TRUE(this->windowOf(page->addMoneyButton)->isValid());
    EXPECT_FALSE(this->windowOf(page->autoRebuyRow.box)->isValid());
    // The desktop's table node is missing from the test skin: the account node stands in.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    // The node name follows the idiom at the time of the call, so the same open dialog now answers
    // with another name. The idiom goes back to phone before the refresh below.
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/playeraccountnavigationcontroller");
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    this->seat(*window, true, false);
    this->refresh(page);
    zad::test::spinUntil([] { return false; }, 600);
    keepPicture(grabWindowPicture(*window), std::string("account_menu_") + TypeParam::kName);
}

// The back button and the sit-out box follow their counterparts on the window.
TYPED_TEST(AccountMenuTest, SeatControlsMirrorTheWindowForEachSeatState)
{
    auto window = this->openWindow();
    IPlayerAccountTablePanel* page = this->rootOf(this->openMenu(*window));
    ASSERT_NE(page, nullptr);
    IWindow* tableBack = window->m_btnBack->buttonWindow();
    IWindow* tableSitOut = dynamic_cast<IWindow*>(window->m_chkSitOut.get());
    IWindow* back = this->windowOf(page->backButton);
    IWindow* sitOut = this->windowOf(page->sitOutRow.box);
    ASSERT_TRUE(back->isValid() && sitOut->isValid() && tableBack->isValid() && tableSitOut->isValid());
    // The order matters for reading failures, since the label prints the value as a number: 102
    // means seated, not sitting out, Hidden.
    enum Counterpart { Enabled, Disabled, Hidden };
    struct Case
    {
        bool seated;
        bool sittingOut;
        Counterpart counterpart;
        // What the page must show after the refresh. backEnabled is compared just when the button
        // is shown, and boxChecked counts just with a seat.
        bool backShown, backEnabled, boxShown, boxEnabled, boxChecked;
    };
    // The rows follow four rules. The back button is shown unless its counterpart is hidden, and
    // enabled when that is Enabled. The box is shown unless the client sits out. It is enabled
    // with a seat and an Enabled counterpart, and checked with a seat. So {true, false, Disabled}
    // gives a back button shown but disabled, and a box shown, disabled and checked.
    const Case cases[] = {
        // Without a seat the back button is hidden, then mirrored: shown when the window's is.
        {false, false, Enabled, true, true, true, false, false},
        {false, false, Hidden, false, false, true, false, false},
        {true, false, Enabled, true, true, true, true, true},
        {true, false, Disabled, true, false, true, false, true},
        {true, false, Hidden, false, false, true, false, true},
        {true, true, Enabled, true, true, false, true, true},
        {true, true, Hidden, false, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        this->seat(*window, c.seated, c.sittingOut);
        for (IWindow* counterpart : {tableBack, tableSitOut})
        {
            // A Hidden counterpart is still set enabled, so the disabled box expected in the
            // Hidden rows comes from the hiding alone.
            counterpart->showWindow(c.counterpart != Hidden);
            counterpart->setEnabled(c.counterpart != Disabled);
        }
        // The window's box is checked while the page's is cleared and its back button shown, so a
        // checked box or a hidden back button afterwards can only come from the refresh.
        window->m_chkSitOut->setChecked(true, false);
        page->sitOutRow.box->setChecked(false, false);
        back->showWindow(true);
        this->refresh(page);
        const std::string label = std::to_string(c.seated) + std::to_string(c.sittingOut) + std::to_string(c.counterpart);
        EXPECT_EQ(!back->isHidden(), c.backShown) << label;
        if (c.backShown)
        {
            EXPECT_EQ(back->isEnabled(), c.backEnabled) << label;
        }
        EXPECT_EQ(!sitOut->isHidden(), c.boxShown) << label;
        EXPECT_EQ(sitOut->isEnabled(), c.boxEnabled) << label;
        EXPECT_EQ(page->sitOutRow.box->isChecked(), c.seated && c.boxChecked) << label;
    }
}

TYPED_TEST(AccountMenuTest, MenuItemsAndTheBoxesPixelsFollowAtEachRefresh)
{
    auto window = this->openWindow();
    // Filled before the menu opens, because openMenu would otherwise make the default menu, which
    // lacks this item.
    this->fillMenu(window->kind(), false, {IPlayerAccountTablePanel::kSitOutNextHandAnywhereId});
    IPlayerAccountTablePanel* page = this->rootOf(this->openMenu(*window));
    ASSERT_NE(page, nullptr);
    this->seat(*window, true, false);
    this->refresh(page);
    // Only a menu item carries sit out next hand anywhere: its enabled state is taken.
    IWindow* anywhere = this->windowOf(page->sitOutNextHandAnywhereButton);
    ASSERT_TRUE(anywhere->isValid());
    EXPECT_FALSE(anywhere->isEnabled());
    // The item changes under an open page, and the button is read after the next refresh.
    this->menu->findItem(IPlayerAccountTablePanel::kSitOutNextHandAnywhereId)->setEnabled(true);
    this->refresh(page);
    EXPECT_TRUE(anywhere->isEnabled());

    // The sit-out box's pixels show the window's check: the test skin's box is grey unticked and
    // green ticked.
    auto boxColour = [&] { return centreColour(this->windowOf(page->sitOutRow.box)); };
    // Ticked first and then cleared, so the picture has to follow the window in both directions.
    window->m_chkSitOut->setChecked(true, false);
    this->refresh(page);
    const QColor ticked = boxColour();
    window->m_chkSitOut->setChecked(false, false);
    this->refresh(page);
    const QColor clear = boxColour();
    // The two limits leave a gap, so no colour can pass as both. Pure green (0, 160, 0) leads red
    // by 160 and counts as ticked, grey (128, 128, 128) differs by 0 and counts as clear, and a
    // difference of 45 fails either check.
    EXPECT_GT(ticked.green(), ticked.red() + 60) << ticked.name().toStdString();
    EXPECT_LT(std::abs(clear.green() - clear.red()), 30) << clear.name().toStdString();
}

TYPED_TEST(AccountMenuTest, ClicksGoToTheButtonElseTheItemElseTheWindowAndCloseTheMenu)
{
    struct Case
    {
        // An empty windowCall leaves the window's calls unchecked, and menuCommand 0 means that no
        // menu command may arrive.
        std::int32_t id;
        std::string windowCall;
        std::int32_t menuCommand;
    };
    // One case for each way a click can go. Back and add money have a button on the window. Back
    // anywhere has no such button but is in the default menu. Sit out next hand anywhere is in
    // neither, so it ends in the window's own onClick.
    const Case cases[] = {
        {IPlayerAccountTablePanel::kBackId, "onBackButton 11613", 0},
        {IPlayerAccountTablePanel::kAddMoneyId, "getMoney", 0},
        {IPlayerAccountTablePanel::kBackAnywhereId, "", IPlayerAccountTablePanel::kBackAnywhereId},
        {IPlayerAccountTablePanel::kSitOutNextHandAnywhereId, "window onClick 41682", 0},
    };
    for (const Case& c : cases)
    {
        auto window = this->openWindow();
        this->seat(*window, true, true);
        window->m_btnBack->buttonWindow()->showWindow(true);
        window->m_btnBack->buttonWindow()->setEnabled(true);
        window->m_btnAddMoney->buttonWindow()->showWindow(true);
        window->m_btnAddMoney->buttonWindow()->setEnabled(true);
        // Drops the menu of the case before, so openMenu builds a fresh default one for this
        // window.
        this->menu.reset();
        IPlayerAccountNavControllerPanel* panel = this->openMenu(*window);
        IPlayerAccountTablePanel* page = this->rootOf(panel);
        ASSERT_NE(page, nullptr);
        // Whatever was noted while the window and menu were being built is dropped, so the checks
        // below see the click alone.
        this->recorder.commands.clear();
        window->calls.clear();
        Poker::scl::IButton* button = nullptr;
        // The button is looked up by control id among the valid ones, so a button that the skin
        // does not provide ends in the assertion below and not in a click on nothing.
        for (auto* candidate : {&page->backButton, &page->addMoneyButton, &page->backAnywhereButton,
                                &page->sitOutNextHandAnywhereButton})
            if ((*candidate)->buttonWindow()->isValid() && (*candidate)->buttonWindow()->controlId() == c.id)
                button = candidate->get();
        ASSERT_NE(button, nullptr) << c.id;
        // The page's handler is called directly, so the case tests where the click is passed on
        // and not how the mouse reaches the button.
        dynamic_cast<Poker::scl::IButtonEvents*>(page)->onClick(button);
        if (!c.windowCall.empty())
        {
            // Searched for and not compared as a whole, because the window may note other calls
            // besides. The menu commands below must match exactly.
            EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), c.windowCall), window->calls.end()) << c.id;
        }
        EXPECT_EQ(this->recorder.commands, c.menuCommand != 0 ? std::vector<std::int32_t>{c.menuCommand}
                                                              : std::vector<std::int32_t>{})
            << c.id;
        EXPECT_EQ(this->resultOf(panel), 7) << c.id;
    }
}

TYPED_TEST(AccountMenuTest, CheckBoxesPassOnWithoutClosingAndNoStraddleSetsTheOption)
{
    auto window = this->openWindow();
    this->seat(*window, true, false);
    IWindow* tableSitOut = dynamic_cast<IWindow*>(window->m_chkSitOut.get());
    tableSitOut->showWindow(true);
    tableSitOut->setEnabled(true);
    IPlayerAccountNavControllerPanel* panel = this->openMenu(*window);
    IPlayerAccountTablePanel* page = this->rootOf(panel);
    ASSERT_NE(page, nullptr);
    // A known start: the click has to turn the window's box on, and the call found afterwards
    // cannot be left over from opening the menu.
    window->m_chkSitOut->setChecked(false, false);
    window->calls.clear();
    page->sitOutRow.box->click();
    EXPECT_TRUE(window->m_chkSitOut->isChecked());
    EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), "onCheckBox 11602"), window->calls.end());

    ASSERT_TRUE(this->windowOf(page->noStraddleRow.box)->isValid());
    // The start value is read and not assumed, so the checks ask just for a flip.
    const bool before = window->getNoStraddle();
    page->noStraddleRow.box->click();
    EXPECT_EQ(window->getNoStraddle(), !before);
    // The page's box is compared after a refresh, which shows that it agrees with the window's
    // option and not merely with its own click.
    this->refresh(page);
    EXPECT_EQ(page->noStraddleRow.box->isChecked(), !before);
    EXPECT_NE(this->resultOf(panel), 7);
    EXPECT_TRUE(Poker::gui::IPokerDialog::isAlive(dynamic_cast<Poker::gui::IPokerDialog*>(panel)));
}

// On a tournament table of a room that converts table funds to big blinds, the funds-in-big-blinds
// box shows the window's option at each refresh and sets the application's option (a server option
// of a logged-in player) when clicked, the menu kept open.
TYPED_TEST(AccountMenuTest, TheFundsInBigBlindsBoxSetsTheApplicationOption)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // This manager has a data model of its own, apart from the fixture's, so the player id and
    // login are set on it as well.
    Poker::cc::CAppManager app(nullptr, CStringUtf8(), runtime.path());
    app.initDataModel(false);
    ASSERT_NE(app.dataModel(), nullptr);
    app.dataModel()->playerState().setPlayerId(777);
    app.dataModel()->loginState().setLoggedIn(true);
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool converted = config->useTableFundsToBbConversion();
    config->setUseTableFundsToBbConversion(true);
    // The configuration is shared by the whole process. The destructor puts the flag back even
    // when an assertion leaves the test early, and since the window is declared later, it is gone
    // by then.
    struct Restore
    {
        Poker::common::CPokerConfiguration* config;
        bool value;
        ~Restore() { config->setUseTableFundsToBbConversion(value); }
    } restore{config, converted};
    auto window = this->openWindow(66);
    IPlayerAccountNavControllerPanel* panel = this->openMenu(*window);
    IPlayerAccountTablePanel* page = this->rootOf(panel);
    ASSERT_NE(page, nullptr);
    // Checked before windowOf, whose result is used at once: a null box would give a null window.
    ASSERT_NE(page->fundsInBbRow.box, nullptr);
    IWindow* box = this->windowOf(page->fundsInBbRow.box);
    ASSERT_TRUE(box->isValid());
    for (const bool value : {true, false})
    {
        SCOPED_TRACE(value);
        // Window and application start each pass with the same value, so the click is seen as a
        // change of the application's option. In the first pass both are true and the click must
        // leave the application at false.
        window->setConvertTournamentTableFundsToBB(value);
        app.setConvertTournamentTableFundsToBB(value);
        this->refresh(page);
        EXPECT_TRUE(box->isEnabled()) << "the player is logged in";
        EXPECT_EQ(page->fundsInBbRow.box->isChecked(), value);
        page->fundsInBbRow.box->click();
        EXPECT_EQ(app.getConvertTournamentTableFundsToBB(), !value);
    }
    // Logged out, the box is shown disabled.
    this->model.loginState().setLoggedIn(false);
    this->refresh(page);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_NE(this->resultOf(panel), 7);
    EXPECT_TRUE(Poker::gui::IPokerDialog::isAlive(dynamic_cast<Poker::gui::IPokerDialog*>(panel)));
}

TYPED_TEST(AccountMenuTest, ThePanelClosesOnItsButtonAndOnAPressOutsideItsViewArea)
{
    auto window = this->openWindow();
    IPlayerAccountNavControllerPanel* panel = this->openMenu(*window);
    ASSERT_NE(panel, nullptr);
    auto* navigation = dynamic_cast<Poker::forms::INavigationControllerPanel*>(panel);
    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    const Poker::scl::CPosition area = dynamic_cast<IWindow*>(navigation->viewArea.get())->windowRect();
    // The inside press comes first, because the outside one sets the result for good. With an area
    // starting at (0, 100) the presses are at (5, 105), which must do nothing, and (5, 95), just
    // above its edge, which must close the menu.
    form->onMouseDown(Poker::scl::CPoint(area.left() + 5, area.top() + 5), true, false);
    EXPECT_NE(this->resultOf(panel), 7);
    form->onMouseDown(Poker::scl::CPoint(area.left() + 5, area.top() - 5), true, false);
    EXPECT_EQ(this->resultOf(panel), 7);

    // The first panel already has result 7 and could not show that the button sets it, so the
    // button is tried on a second window and panel.
    auto second = this->openWindow();
    IPlayerAccountNavControllerPanel* other = this->openMenu(*second);
    ASSERT_NE(other, nullptr);
    other->closeButton->click();
    EXPECT_EQ(this->resultOf(other), 7);
}

// The window's account action asks the installed forms for the menu with itself and its context
// menu, and the action again hides what it made with 0.
TYPED_TEST(AccountMenuTest, TheAccountActionAsksTheInstalledFormsAndHidesTheMenu)
{
    // Declared before the window, so it outlives the window that asks it for panels.
    AccountForms<TypeParam> forms;
    Poker::forms::ITableForms::install(&forms);
    auto window = this->openWindow();
    window->showAccountPanel();
    ASSERT_EQ(forms.asked.size(), 1u);
    EXPECT_EQ(forms.asked[0].first, window.get());
    // The fixture's own menu was never filled here, so this one comes from the window.
    EXPECT_NE(forms.asked[0].second, nullptr);
    ASSERT_NE(forms.made, nullptr);
    Poker::gui::IPokerPanel* panel = forms.made;
    // A mark that differs from 0, so the 0 read below must have been set by the second account
    // action.
    panel->panelForm()->setModalResult(99);
    window->showAccountPanel();
    EXPECT_EQ(forms.asked.size(), 1u);
    EXPECT_EQ(panel->panelForm()->modalResult(), 0);
    // The panel is destroyed some time after it is hidden, so the events run for up to three
    // seconds. The pointer serves just as a key for isAlive here and must not be followed any
    // more.
    EXPECT_TRUE(zad::test::spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(panel); }, 3000));
}

}  // namespace

}  // namespace zad_player_account_menu_test
