/*
 * Checks the main menu's pages with no room connected: which rows a page builds, what a cell
 * shows, and what a tap does to the application, the settings store, the view stack and the makers
 * of panels and dialogs. The fixture keeps one menu open at a time on a navigation panel in a host
 * window. A test prepares model and makers, opens a page, builds its rows, finds one by its left
 * text and taps it, waiting where the effect comes through the event loop. Makers and string
 * bundle are shared by the process, so TearDown restores them. The last test reads pixels from
 * grabbed pictures.
 */
#include "lobby/shell/main_menu_panel.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "gui/skins_manager.h"
#include "lobby/shell/cashier_page_names.h"
#include "lobby/shell/main_menu_windows.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/player_level_info.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"
#include "services/web_api_login_helper.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/shell/shell_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_menu_pages_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CMainMenuRow;
using Poker::forms::CNavigationControllerPanelImpl;
using Poker::forms::IMainMenuPanel;
using Poker::forms::INavigationControllerPanel;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CQuickPokerPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using Poker::gui::IPokerPanel;
using Page = IMainMenuPanel::MenuPage;

// Catches the addresses that QDesktopServices would otherwise pass to the system. setUrlHandler
// finds its receiver by slot name, so the class needs Q_OBJECT, a slot called open that takes a
// QUrl, and the moc include at the end of the file.
class Opened : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// The login dialog of the tests: answers as told and counts its runs.
class LoginHelper : public zad::test::IdleAppManagerHelper
{
public:
    // Doesn't log anyone in: it counts the call and returns the answer. A test that needs a
    // logged-in player sets that on the model itself.
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++logins;
        return answer;
    }
    int logins = 0;
    // True reports an accepted login, false a refused one. It is read at each call, so a test can
    // change it between two taps.
    bool answer = true;
};

// Templated on the panel base, so that the same navigation panel can run on the widget and on the
// quick back end.
template <typename PanelBase>
class MenuNav : public CNavigationControllerPanelImpl<PanelBase>
{
public:
    explicit MenuNav(Poker::cdm::CClientDataModel* model)
        : CNavigationControllerPanelImpl<PanelBase>(model, nullptr, nullptr, nullptr, nullptr)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/menu_cases/nav"; }
};

template <typename Base>
class MenuHost : public HostDialog<Base>
{
public:
    using HostDialog<Base>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/menu_cases/host"; }
};

// A panel on a node of choice, standing for the skin and web panels that other parts provide.
class NodePanel : public CWidgetPokerPanel
{
public:
    // deletions may be null; when given, it must outlive the panel, because the destructor writes
    // to it.
    explicit NodePanel(std::string node, int* deletions = nullptr)
        : CWidgetPokerPanel(nullptr, nullptr, nullptr, true), m_node(std::move(node)), m_deletions(deletions)
    {
    }
    // The settings page makes panels just to learn whether they can be shown. Counting here lets a
    // test see that those probes are deleted again and not left behind.
    ~NodePanel() override
    {
        if (m_deletions != nullptr)
            ++*m_deletions;
    }
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8(m_node.c_str()); }
    CStringUtf8 getDialogId() const override { return CStringUtf8(m_node.c_str()); }

private:
    std::string m_node;
    int* m_deletions;
};

// An account dialog that answers at once with what the test gave it.
class AnsweringDialog : public Poker::forms::IAccountDialog
{
public:
    // Result and change are fixed when the dialog is made. The counter is the test's own, shared
    // by all the dialogs it hands out.
    AnsweringDialog(std::int32_t result, Poker::forms::CAccountChange change, int& runs)
        : m_result(result), m_change(std::move(change)), m_runs(runs)
    {
    }
    std::int32_t runModal(Poker::scl::IForm*) override
    {
        ++m_runs;
        return m_result;
    }
    Poker::forms::CAccountChange collected() const override { return m_change; }

private:
    std::int32_t m_result;
    Poker::forms::CAccountChange m_change;
    int& m_runs;
};

// An open table window of the application: a dialog that holds options.
class TableOptions : public Poker::gui::IPokerDialog, public Poker::gui::CGameOptionsHolder
{
public:
    // Being a dialog and an options holder in one is what lets the application reach this object's
    // options once it is registered as an open dialog.
    explicit TableOptions(Poker::gui::CPokerDialogsHolder* holder) : IPokerDialog(nullptr, nullptr, holder, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/plain"; }
    CStringUtf8 getDialogId() const override { return "table"; }
};

// Lets the menu fill a cell just as for drawing, so the text is the one a player would read and
// not the row's internal name.
std::string leftOf(IMainMenuPanel* menu, std::size_t row, bool selected = false)
{
    Poker::scl::CTouchedListViewCellData cell;
    menu->fillCell(menu->list.get(), static_cast<std::int32_t>(row), 0, selected, cell);
    return str(cell.item("leftText")->text);
}

// Gives the whole cell, for checks of pictures and background. The selected flag goes on to
// fillCell, which gives the kept row a background of its own.
Poker::scl::CTouchedListViewCellData cellOf(IMainMenuPanel* menu, std::size_t row, bool selected = false)
{
    Poker::scl::CTouchedListViewCellData cell;
    menu->fillCell(menu->list.get(), static_cast<std::int32_t>(row), 0, selected, cell);
    return cell;
}

// Keeps one entry for each row: a separator gives an empty string, so an index here is also the
// row's index.
std::vector<std::string> leftTexts(IMainMenuPanel* menu)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < menu->rows.size(); ++i)
        texts.push_back(leftOf(menu, i));
    return texts;
}

// The colour at the middle of a picture; invalid for a null one.
QColor middleOf(const Poker::scl::CImage& image)
{
    // A null picture has no pixel to read. The invalid colour returned for it equals none of the
    // expected ones, so such a check fails instead of reading outside the picture.
    if (image.isNull())
        return QColor();
    const QImage picture = image.pixmap().toImage();
    // One pixel is enough to tell the switch pictures apart: in these tests a check mark that is
    // on is #20A020 in the middle, and one that is off is #D0D0D0.
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// The menu of the tests runs over the application object and its data model, on a navigation
// controller in a host window, with the settings store in a temporary folder.
class MenuPagesTest : public ShellTest
{
public:
    void SetUp() override
    {
        // Qt wants this attribute set before the application object is constructed, so it precedes
        // the base SetUp and is skipped when an application already exists.
        if (QCoreApplication::instance() == nullptr)
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        ShellTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // setPath leaves existing QSettings objects alone, so it comes before the application is
        // made. gtest builds a new fixture for each test, so the folder is new each time too, and
        // a check that a key is absent can rely on that.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(&helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()),
                                                       m_dir.path() + "/run");
        app->initDataModel(false);
        ASSERT_NE(app->dataModel(), nullptr);
        // A copy of the shared bundle, as some tests add entries to it; TearDown assigns it back.
        m_savedStrings = CStringBundle::globalInstance().bundle;
        m_host = std::make_unique<MenuHost<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    // The order counts: the navigation panel goes while its host still exists, then the hosts,
    // then the objects waiting for deferred deletion, and the application last, since the panels
    // use its data model.
    void TearDown() override
    {
        closeNav();
        spinFor(50);
        m_quickHost.reset();
        m_host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Makers capture the fixture or local variables of a test by reference. They are cleared
        // so that no later test can call one whose captures are gone.
        Poker::forms::setTableSkinManagerFactory(nullptr);
        Poker::forms::setSkinSelectionFactory(nullptr);
        Poker::forms::setAboutBoxFactory(nullptr);
        Poker::forms::setAccountDialogFactory(nullptr);
        Poker::forms::setAccountWebDialogFactory(nullptr);
        Poker::forms::setBanneredPanelFactory(nullptr);
        CStringBundle::globalInstance().bundle = m_savedStrings;
        // Undoes the one test here that turns this setting on; the configuration is shared by the
        // process.
        Poker::common::CPokerConfiguration::instance()->setUseTableFundsToBbConversion(false);
        app.reset();
        ShellTest::TearDown();
    }

    Poker::cdm::CClientDataModel& appModel() { return *app->dataModel(); }

    // Destroys the panel through the host that made it, which may be the widget or the quick one.
    // A second call does nothing, as m_nav is null by then; isAlive covers a panel that went with
    // its window.
    void closeNav()
    {
        if (m_nav != nullptr && IPokerPanel::isAlive(m_nav))
            m_navOwner->destroyPanel(m_nav);
        m_nav = nullptr;
    }
    // Null when no navigation panel is open.
    INavigationControllerPanel* nav() { return dynamic_cast<INavigationControllerPanel*>(m_nav); }
    // Needs an open navigation panel, as it dereferences nav() unchecked.
    Poker::scl::CViewStackController& stack() { return *nav()->viewStack; }

    template <typename PanelBase = CWidgetPokerPanel, typename Host = MenuHost<CWidgetPokerDialog>>
    IMainMenuPanel* menu(Host& host, Page page, const char* node = "", Poker::gui::CGameOptionsHolder* options = nullptr)
    {
        // Opening a page first closes the previous one, so a menu pointer from an earlier call
        // must not be used after this. The new navigation panel brings a new view stack as well.
        closeNav();
        // Remembered before anything is made, so that closeNav gives the panel back to the right
        // host.
        m_navOwner = &host;
        m_nav = host.createPanel(
            &host, [&]() -> IPokerPanel* { return new MenuNav<PanelBase>(&appModel()); }, false, false);
        if (m_nav == nullptr)
            return nullptr;
        m_nav->panelWindow()->showWindow(true);
        INavigationControllerPanel* navigation = nav();
        IMainMenuPanel* made = nullptr;
        IPokerPanel* placed = m_nav->panelDialog()->createPanel(
            win(navigation->viewArea),
            [&]() -> IPokerPanel* {
                // The first argument follows the panel base, 1 for quick and 0 for widgets, so
                // that menu and navigation panel run on the same back end. The feed is null: these
                // tests set the state themselves and pump no notifications.
                made = IMainMenuPanel::createInstance(std::is_same_v<PanelBase, CQuickPokerPanel> ? 1 : 0, &appModel(),
                                                      nullptr, page, options, CStringUtf8(node));
                // Set inside the maker, so the menu knows its content area before createPanel goes
                // on with the panel.
                made->setContentArea(win(navigation->viewArea));
                return dynamic_cast<IPokerPanel*>(made);
            },
            false, false);
        if (placed == nullptr)
            return nullptr;
        // The menu becomes the bottom of the stack. That is why the tests expect one view while
        // nothing has been pushed, and two after a page row was tapped.
        navigation->setRootView(placed->panelWindow(), new Poker::scl::CViewStackViewInfo{"dlg.main-menu-panel.games", "", ""},
                                false);
        made->setViewStack(navigation->viewStack.get());
        placed->panelWindow()->showWindow(true);
        m_nav->panelDialog()->updateCaption();
        return made;
    }
    // Shorthand for the widget back end on the fixture's own host.
    IMainMenuPanel* menu(Page page, const char* node = "", Poker::gui::CGameOptionsHolder* options = nullptr)
    {
        return menu<>(*m_host, page, node, options);
    }

    // Calls the click handler directly. The list's selection doesn't change, so a test that
    // depends on it has to set it first.
    static void tap(IMainMenuPanel* menu, std::size_t row)
    {
        menu->onCellClick(menu->list.get(), static_cast<std::int32_t>(row), 0, Poker::scl::CPoint());
    }
    // The row whose left text is `text`; the row count when none is.
    static std::size_t rowOf(IMainMenuPanel* menu, const std::string& text)
    {
        // Fills a cell for each row until one matches; with equal texts the first row wins. The
        // empty text of a separator can be found too.
        for (std::size_t i = 0; i < menu->rows.size(); ++i)
            if (leftOf(menu, i) == text)
                return i;
        return menu->rows.size();
    }
    // Writes to the shared bundle under the full key. An existing menu shows the new entry only
    // after buildRows has run again.
    void addGlobal(const std::string& key, const std::string& text)
    {
        CStringBundle::globalInstance().bundle.addEntry(CStringUtf8(key.c_str()), CStringUtf8(text.c_str()));
    }
    // Loads a small configuration that holds just this option. An empty url gives an option with
    // an empty value, which means no address. The text goes into the XML as it is, so it must hold
    // no quotes, ampersands or angle brackets.
    void setGameRules(const char* url)
    {
        const std::string text = std::string("<mini-config><custom-options><option name=\"gameRulesURL\" value=\"") + url +
                                 "\"/></custom-options><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        appModel().miniConfig().load(document.root());
    }
    // The skin makers of the settings page: the manager and the chooser on nodes of choice
    // (empty: not installed); what each was asked and how many probes went.
    void installSkinMakers(const char* managerNode, const char* chooserNode)
    {
        // An empty node skips the installation but doesn't clear a maker set earlier. A caller
        // that wants none must first set the factory to null.
        if (*managerNode != 0)
            Poker::forms::setTableSkinManagerFactory(
                [this, node = std::string(managerNode)](std::int32_t, Poker::cdm::CClientDataModel*,
                                                        Poker::gui::CPokerDialogsHolder*, Poker::gui::CResLoader&,
                                                        const Poker::gui::CSkinLS&, const CStringUtf8& skinNode,
                                                        Poker::scl::CViewStackController* stackController,
                                                        const std::set<std::int32_t>& categories) -> IPokerPanel* {
                    // Builds a record from the arguments: the node, the word stack if a view stack
                    // came along, then the categories in ascending order, as a set yields them. An
                    // empty node leaves two spaces, as in "manager  stack 0 1".
                    std::string asked = "manager " + str(skinNode) + (stackController != nullptr ? " stack" : "");
                    for (std::int32_t category : categories)
                        asked += " " + std::to_string(category);
                    skinAsked.push_back(asked);
                    // Each panel made here adds to the same counter when deleted, whether the menu
                    // only probed it or really showed it.
                    return new NodePanel(node, &probesDeleted);
                });
        if (*chooserNode != 0)
            Poker::forms::setSkinSelectionFactory(
                [this, node = std::string(chooserNode)](std::int32_t, Poker::cdm::CClientDataModel*,
                                                        Poker::gui::CPokerDialogsHolder*, bool inTable, std::int32_t kind,
                                                        Poker::scl::CViewStackController* stackController) -> IPokerPanel* {
                    // Kind is 0 for the table skins and 1 for the card skins, so an in-table menu
                    // asking for card skins without a view stack leaves "chooser 1 in-table".
                    skinAsked.push_back("chooser " + std::to_string(kind) + (inTable ? " in-table" : "") +
                                        (stackController != nullptr ? " stack" : ""));
                    return new NodePanel(node, &probesDeleted);
                });
    }

    // Declared before app, which keeps its address, and therefore destroyed after it.
    LoginHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<MenuHost<CWidgetPokerDialog>> m_host;
    std::unique_ptr<MenuHost<CQuickPokerDialog>> m_quickHost;
    // Not owned. Points at the host that made m_nav, and means something only while m_nav is set.
    Poker::gui::IPokerDialog* m_navOwner = nullptr;
    IPokerPanel* m_nav = nullptr;
    std::vector<std::string> skinAsked;
    int probesDeleted = 0;

private:
    QTemporaryDir m_dir;
    CStringBundle m_savedStrings;
};

// In the order in which the settings page lists them. The tests compare whole vectors, so a moved
// row fails as much as a missing one.
const std::vector<std::string> kSwitchTexts = {"Animation",    "Sound",      "No dealer chat", "Bet amounts",
                                               "Auto open table", "Auto muck", "Auto blinds",   "Auto ante",
                                               "Don't confirm fold"};

// Takes the leading rows by value and appends the switches, which follow them in each expected
// list.
std::vector<std::string> withSwitches(std::vector<std::string> head)
{
    head.insert(head.end(), kSwitchTexts.begin(), kSwitchTexts.end());
    return head;
}

TEST_F(MenuPagesTest, TheSettingsRowsFollowTheSkinProbesAndTheKnownCommands)
{
    // The flag-on-avatar and table-funds commands are not offered, whatever the configuration says.
    Poker::common::CPokerConfiguration::instance()->setUseTableFundsToBbConversion(true);
    // The two nodes go to installSkinMakers; the rest is what buildRows must then give: the row
    // texts, the makers asked in order, and how many probe panels were deleted.
    struct Case
    {
        const char* manager;
        const char* chooser;
        std::vector<std::string> rows;
        std::vector<std::string> asked;
        int deleted;
    };
    // The manager is asked first for each skin row, and the chooser only if the manager's panel
    // can't be shown. In the second case the manager works, which makes two probes. In the third
    // it fails on a node the skin lacks, so each of the two rows takes two probes, four in all,
    // and both rows stay. In the fourth both makers fail: still four probes, but no skin rows.
    const std::vector<Case> cases = {
        {"", "", withSwitches({"Display currency"}), {}, 0},
        {"/menu_sub_panel", "/menu_sub_panel", withSwitches({"Table skins", "Card skins", "Display currency"}),
         {"manager  stack 0 1", "manager  stack 2 3"}, 2},
        {"/no_such_panel", "/menu_sub_panel", withSwitches({"Table skins", "Card skins", "Display currency"}),
         {"manager  stack 0 1", "chooser 0", "manager  stack 2 3", "chooser 1"}, 4},
        {"/no_such_panel", "/no_such_panel", withSwitches({"Display currency"}),
         {"manager  stack 0 1", "chooser 0", "manager  stack 2 3", "chooser 1"}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.manager) + " | " + c.chooser);
        // Cleared in each round, since the installer leaves an old maker in place when its node is
        // empty.
        Poker::forms::setTableSkinManagerFactory(nullptr);
        Poker::forms::setSkinSelectionFactory(nullptr);
        skinAsked.clear();
        probesDeleted = 0;
        installSkinMakers(c.manager, c.chooser);
        IMainMenuPanel* settings = menu(Page::kSettingsPage);
        ASSERT_NE(settings, nullptr);
        // Drops whatever was asked while the page was being opened, so that only the explicit
        // build below is counted.
        skinAsked.clear();
        probesDeleted = 0;
        settings->buildRows();
        EXPECT_EQ(leftTexts(settings), c.rows);
        EXPECT_EQ(skinAsked, c.asked);
        EXPECT_EQ(probesDeleted, c.deleted) << "every probe goes at once";
        if (c.rows.front() == "Table skins")
        {
            EXPECT_EQ(str(settings->rows[0].name), "skins_table");
            EXPECT_EQ(str(settings->rows[1].name), "");
        }
    }
}

TEST_F(MenuPagesTest, AnInTableMenuTellsTheChooserAndPlacesTheManagerUnderItsNode)
{
    installSkinMakers("/menu_sub_panel", "/menu_sub_panel");
    // The node given to the menu marks it as an in-table one, and the manager's node is made by
    // adding "/table_skin_manager" to it.
    IMainMenuPanel* settings = menu(Page::kSettingsPage, "/mainmenutable");
    ASSERT_NE(settings, nullptr);
    skinAsked.clear();
    settings->buildRows();
    EXPECT_EQ(skinAsked, (std::vector<std::string>{"manager /mainmenutable/table_skin_manager stack 0 1",
                                                   "manager /mainmenutable/table_skin_manager stack 2 3"}));
    // With the manager gone the same page falls back to the chooser. Rebuilding is enough, as the
    // makers are looked up at each build.
    Poker::forms::setTableSkinManagerFactory(nullptr);
    skinAsked.clear();
    settings->buildRows();
    EXPECT_EQ(skinAsked, (std::vector<std::string>{"chooser 0 in-table", "chooser 1 in-table"}));
}

TEST_F(MenuPagesTest, SwitchesWithoutATableHolderWriteTheKeyAndTheApplicationWhichReachesOpenTables)
{
    // A local of the test, so it is destroyed before TearDown resets the application it is
    // registered with.
    TableOptions table(app.get());
    app->registerPokerDialog(&table, "table");
    // Fixes the starting values, because a tap negates: animation must go from on to off, the
    // other two from off to on.
    app->setAnimation(true);
    app->setAutoOpenTable(false);
    app->setDontConfirmFold(false);
    IMainMenuPanel* settings = menu(Page::kSettingsPage);
    ASSERT_NE(settings, nullptr);
    settings->buildRows();

    const std::size_t animation = rowOf(settings, "Animation");
    ASSERT_LT(animation, settings->rows.size());
    EXPECT_EQ(middleOf(cellOf(settings, animation).item("rightImage")->image), QColor("#20A020"));
    tap(settings, animation);
    EXPECT_FALSE(app->getAnimation());
    // The table was never touched directly; its value changed because the application passed its
    // own on to the registered dialog.
    EXPECT_FALSE(table.getAnimation()) << "the application hands it on";
    EXPECT_EQ(QSettings().value("Animation").toString(), "false");
    EXPECT_EQ(middleOf(cellOf(settings, animation).item("rightImage")->image), QColor("#D0D0D0"));

    tap(settings, rowOf(settings, "Auto open table"));
    EXPECT_TRUE(app->getAutoOpenTable());
    EXPECT_TRUE(table.getAutoOpenTable());
    EXPECT_EQ(QSettings().value("AutoOpenTable").toString(), "true");

    tap(settings, rowOf(settings, "Don't confirm fold"));
    EXPECT_TRUE(app->getDontConfirmFold());
    EXPECT_EQ(QSettings().value("DontConfirmFold").toString(), "true");
}

TEST_F(MenuPagesTest, ATablesHolderTakesItsSwitchesAloneButNotAutoOpenOrFoldConfirmation)
{
    // Holder and application start out different for animation and fold confirmation, so the marks
    // and the taps show which of the two was read.
    Poker::gui::CGameOptionsHolder holder;
    holder.setAnimation(false);
    holder.setAutoOpenTable(true);
    holder.setDontConfirmFold(true);
    app->setAnimation(true);
    app->setAutoOpenTable(true);
    app->setDontConfirmFold(false);
    IMainMenuPanel* settings = menu(Page::kSettingsPage, "", &holder);
    ASSERT_NE(settings, nullptr);
    settings->buildRows();

    // The check marks read the table's holder.
    const std::size_t fold = rowOf(settings, "Don't confirm fold");
    EXPECT_EQ(middleOf(cellOf(settings, fold).item("rightImage")->image), QColor("#20A020"));
    EXPECT_EQ(middleOf(cellOf(settings, rowOf(settings, "Animation")).item("rightImage")->image), QColor("#D0D0D0"));

    tap(settings, rowOf(settings, "Animation"));
    EXPECT_TRUE(holder.getAnimation());
    EXPECT_TRUE(app->getAnimation()) << "the application keeps its own";
    // The new folder holds no such key at the start, so its absence shows that the tap on the
    // holder's switch stored nothing.
    EXPECT_FALSE(QSettings().contains("Animation")) << "a table's switch writes nothing";

    // Auto open: the holder's value negated goes to the key and the application.
    tap(settings, rowOf(settings, "Auto open table"));
    // The holder's true is negated to false for the application, while the holder itself keeps
    // true.
    EXPECT_FALSE(app->getAutoOpenTable());
    EXPECT_TRUE(holder.getAutoOpenTable());
    EXPECT_EQ(QSettings().value("AutoOpenTable").toString(), "false");

    // Don't confirm fold: always the application's value negated.
    tap(settings, fold);
    // The application had false, so its negation is true. Had the holder's true been negated
    // instead, the application would have stayed at false.
    EXPECT_TRUE(app->getDontConfirmFold());
    EXPECT_TRUE(holder.getDontConfirmFold());
    EXPECT_EQ(QSettings().value("DontConfirmFold").toString(), "true");
}

TEST_F(MenuPagesTest, TheDisplayCurrencyPageListsNoneFirstAndTheDisplayCurrencies)
{
    using Poker::CCurrencyInfo;
    // The second currency lacks the display flag, so it must not get a row: three currencies go
    // in, and two rows follow the first one.
    for (CCurrencyInfo c : {currency(11, 'R', CCurrencyInfo::kRealMoney | CCurrencyInfo::kDisplayMoneyType, "EUR", "EUR"),
                            currency(12, 'E', CCurrencyInfo::kRealMoney, "USD", "USD"),
                            currency(13, 'D', CCurrencyInfo::kRealMoney | CCurrencyInfo::kDisplayMoneyType, "BTC", "BTC")})
    {
        c.setFullName(c.name() + " full");
        appModel().currencies().updateCurrency(c);
    }
    IMainMenuPanel* currencies = menu(Page::kDisplayCurrencyPage);
    ASSERT_NE(currencies, nullptr);
    currencies->buildRows();
    ASSERT_EQ(currencies->rows.size(), 3u);
    std::vector<std::string> texts = leftTexts(currencies);
    EXPECT_EQ(texts[0], "As played");
    // The first row is fixed, but the order of the currencies after it isn't part of this check,
    // so they are sorted before comparing.
    std::sort(texts.begin() + 1, texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"As played", "BTC full", "EUR full"}));
    // Collects the values of the rows whose mark is on. A row's value is the money type it
    // selects, so the result also shows that exactly one row is checked.
    auto checked = [&] {
        std::vector<int> on;
        for (std::size_t i = 0; i < currencies->rows.size(); ++i)
            if (middleOf(cellOf(currencies, i).item("rightImage")->image) == QColor("#20A020"))
                on.push_back(currencies->rows[i].value);
        return on;
    };
    // Nothing has been chosen yet, and '_' is the value of the first row, "As played".
    EXPECT_EQ(checked(), std::vector<int>{'_'});

    // A currency that leaves the cache keeps its row, without a name, until the page is built again.
    const std::size_t bitcoin = rowOf(currencies, "BTC full");
    ASSERT_LT(bitcoin, currencies->rows.size());
    CCurrencyInfo gone = currency(13, 'D', 0, "BTC", "BTC");
    // An update with no flags takes the currency out of the cache. The row list isn't rebuilt by
    // that; the name is looked up when the cell is filled, hence the empty text.
    gone.setFlags(0);
    appModel().currencies().updateCurrency(gone);
    EXPECT_EQ(leftOf(currencies, bitcoin), "");
    EXPECT_EQ(currencies->rows.size(), 3u);

    const std::size_t euro = rowOf(currencies, "EUR full");
    tap(currencies, euro);
    // The tap changes the model and the stored setting together, and the mark moves from the first
    // row to this one.
    EXPECT_EQ(appModel().getDisplayMoneyType(), 'R');
    EXPECT_EQ(QSettings().value("Lobby/DisplayMoneyType").toInt(), 'R');
    EXPECT_EQ(checked(), std::vector<int>{'R'});

    // The settings row shows the short name; a currency gone from the cache shows no name.
    IMainMenuPanel* settings = menu(Page::kSettingsPage);
    ASSERT_NE(settings, nullptr);
    settings->buildRows();
    const Poker::scl::CTouchedListViewCellData row = cellOf(settings, rowOf(settings, "Display currency"));
    // Read by position, as this item holds the value text at the row's end. The choice of 'R'
    // lives in the model, so it outlasts the change of page.
    EXPECT_EQ(str(row.items[4].text), "EUR");
}

TEST_F(MenuPagesTest, WithoutDisplayCurrenciesOnlyTheCheckedNoneRowIsLeft)
{
    IMainMenuPanel* currencies = menu(Page::kDisplayCurrencyPage);
    ASSERT_NE(currencies, nullptr);
    currencies->buildRows();
    // An empty currency cache still gives the first row, so the page is never without a choice.
    ASSERT_EQ(currencies->rows.size(), 1u);
    EXPECT_EQ(leftOf(currencies, 0), "As played");
    EXPECT_EQ(middleOf(cellOf(currencies, 0).item("rightImage")->image), QColor("#20A020"));
}

TEST_F(MenuPagesTest, OnDesktopsASkinRowShowsItsPanelBesideTheMenuOnce)
{
    installSkinMakers("/menu_sub_panel", "");
    IMainMenuPanel* settings = menu(Page::kSettingsPage);
    ASSERT_NE(settings, nullptr);
    settings->buildRows();
    // Forgets the probes of the build, so that the next record can only come from the tap.
    skinAsked.clear();
    // Row 0 is Table skins. The probe made while building is gone, so the tap asks the manager for
    // a new panel.
    tap(settings, 0);
    EXPECT_EQ(settings->keptRow, 0);
    EXPECT_EQ(skinAsked, std::vector<std::string>{"manager  stack 0 1"});
    ASSERT_NE(settings->shownSubPanel(), nullptr);
    EXPECT_EQ(str(settings->shownSubPanel()->panelDialog()->getSkinNodeName()), "/menu_sub_panel");
    // The kept row is drawn marked.
    EXPECT_EQ(middleOf(cellOf(settings, 0, true).background), QColor("#FFE0A0"));
    // keptRow already names this row and its panel is on show, so the tap must not ask the maker
    // again.
    tap(settings, 0);
    EXPECT_EQ(skinAsked.size(), 1u) << "the second tap on the kept row does nothing";
}

// A click selects its row before the menu hears of it. The skin row clicked last shows its panel
// beside the menu, on top, once it has come in: Card skins after Table skins shows the card
// skins, and Table skins after them the table skins again, none waiting beneath the panel of the
// row before.
TEST_F(MenuPagesTest, OnDesktopsTheSkinRowClickedLastShowsItsPanelOnTop)
{
    installSkinMakers("/menu_sub_panel", "");
    IMainMenuPanel* settings = menu(Page::kSettingsPage);
    ASSERT_NE(settings, nullptr);
    settings->buildRows();
    ASSERT_GE(settings->rows.size(), 2u);
    IPokerPanel* before = nullptr;
    // Row 0 is Table skins and row 1 Card skins. Going back to row 0 covers the case where its
    // panel has been replaced in the meantime.
    for (const std::int32_t row : {0, 1, 0})
    {
        SCOPED_TRACE(row);
        // A real click moves the list's selection before the menu is told; tap leaves that out, so
        // it is done here.
        settings->list->setSelectedIndex(row);
        tap(settings, static_cast<std::size_t>(row));
        // Gives the change time to begin. Without it isAnimating() could still be false because
        // the panel hasn't started to come in.
        spinFor(50);
        ASSERT_TRUE(spinUntil([&] { return !stack().isAnimating(); }));
        IPokerPanel* shown = settings->shownSubPanel();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, before) << "the panel of the row before stays on top";
        EXPECT_EQ(settings->pendingSubPanel(), nullptr) << "the clicked row's panel waits beneath another";
        EXPECT_TRUE(shown->panelWindow()->isVisible());
        before = shown;
    }
}

TEST_F(MenuPagesTest, OnPhonesASkinRowPushesAPageWithTheBackTitle)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    // Only the chooser is installed, so the skin rows exist through the fallback and the pushed
    // page comes from it.
    installSkinMakers("", "/menu_sub_panel");
    IMainMenuPanel* settings = menu(Page::kSettingsPage);
    ASSERT_NE(settings, nullptr);
    settings->buildRows();
    EXPECT_EQ(cellOf(settings, 1).item("rightImage")->image.filePath(), settings->disclosureImage.filePath());
    tap(settings, 1);
    // The page is pushed through the event loop and not within the tap, hence the wait.
    ASSERT_TRUE(spinUntil([&] { return stack().views().size() == 2; }));
    ASSERT_NE(stack().topInfo(), nullptr);
    EXPECT_EQ(str(stack().topInfo()->titleKey), "dlg.mainlobby.menu.options.skins-cards");
    EXPECT_EQ(str(stack().topInfo()->backTitleKey), "common-string.button.back");
    // The page covers the menu instead of standing beside it, so no row stays marked.
    EXPECT_EQ(settings->keptRow, -1);
}

TEST_F(MenuPagesTest, TheHomeAndGamesPagesFollowTheIdiomAndTheGameRulesAddress)
{
    setGameRules("https://rules.example.com/poker");
    IMainMenuPanel* home = menu(Page::kHomePage);
    ASSERT_NE(home, nullptr);
    home->buildRows();
    // On desktops the rules row stands on the home page. On phones it moves to the games page, and
    // Games leaves the home page, so each idiom offers the rules once.
    EXPECT_EQ(leftTexts(home), (std::vector<std::string>{"Games", "Settings", "Account", "Game rules", "About", "Log out"}));
    IMainMenuPanel* games = menu(Page::kGamesPage);
    ASSERT_NE(games, nullptr);
    games->buildRows();
    EXPECT_EQ(leftTexts(games), (std::vector<std::string>{"Cash games", "Tournaments", "Sit and go", "Hands history"}));

    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    home = menu(Page::kHomePage);
    ASSERT_NE(home, nullptr);
    home->buildRows();
    EXPECT_EQ(leftTexts(home), (std::vector<std::string>{"Settings", "Account", "About", "Log out"}));
    games = menu(Page::kGamesPage);
    ASSERT_NE(games, nullptr);
    games->buildRows();
    EXPECT_EQ(leftTexts(games),
              (std::vector<std::string>{"Cash games", "Tournaments", "Sit and go", "Hands history", "Game rules"}));

    // Without an address there is no game-rules row anywhere.
    setGameRules("");
    // Rebuilds the page already open: the address is read at each build, and the five rows of the
    // phone's games page become four.
    games->buildRows();
    EXPECT_EQ(games->rows.size(), 4u);
}

TEST_F(MenuPagesTest, APageRowPushesItsPageWithItsKeyAsTitle)
{
    IMainMenuPanel* home = menu(Page::kHomePage);
    ASSERT_NE(home, nullptr);
    home->buildRows();
    tap(home, rowOf(home, "Settings"));
    ASSERT_TRUE(spinUntil([&] { return stack().views().size() == 2; }));
    auto* top = dynamic_cast<IMainMenuPanel*>(stack().views().back());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->page, Page::kSettingsPage);
    EXPECT_EQ(str(stack().topInfo()->titleKey), "dlg.main-menu-panel.home.settings");
    EXPECT_EQ(home->keptRow, -1);

    // A wide games page becomes the games page again when one of its rows is tapped.
    IMainMenuPanel* games = menu(Page::kGamesPageWider);
    ASSERT_NE(games, nullptr);
    games->buildRows();
    tap(games, rowOf(games, "Tournaments"));
    // The page switches within the tap itself, while the push that follows has to be waited for.
    EXPECT_EQ(games->page, Page::kGamesPage);
    // The second menu has a stack of its own, so the count starts again from one and the settings
    // page pushed earlier plays no part.
    ASSERT_TRUE(spinUntil([&] { return stack().views().size() == 2; }));
    EXPECT_EQ(dynamic_cast<IMainMenuPanel*>(stack().views().back())->page, Page::kTournamentsFilterPage);
    EXPECT_EQ(str(stack().topInfo()->titleKey), "dlg.main-menu-panel.home-games.tournaments");
}

TEST_F(MenuPagesTest, TheAccountPageFollowsSignInSeparatorPictureAvatarAndCommands)
{
    // The internal names, which identify a row independently of the text it shows.
    auto names = [](IMainMenuPanel* menu) {
        std::vector<std::string> all;
        for (const CMainMenuRow& row : menu->rows)
            all.push_back(str(row.name));
        return all;
    };
    IMainMenuPanel* account = menu(Page::kAccountPage);
    ASSERT_NE(account, nullptr);
    account->buildRows();
    // Separators have no text; the referral command is not offered.
    EXPECT_EQ(leftTexts(account),
              (std::vector<std::string>{"Account information", "", "Change password", "Change address",
                                        "Change e-mail", "Verification", "", "", "Two-factor settings", "", "Log out"}));
    // Row 3 reads "Change address", so name and text needn't agree; look at the name when tracing
    // what a row does.
    EXPECT_EQ(names(account)[3], "personal-information");
    EXPECT_EQ(middleOf(cellOf(account, 1).background), QColor("#909090"));

    // The avatar permission adds its row.
    Poker::CPlayerLevelInfo level;
    // The permission hangs on the level and not on the player: the account below only names level
    // 3, and the flags are found through that id.
    level.m_id = 3;
    level.m_permissionFlags = 4;
    appModel().setPlayerLevels({level});
    Poker::cdm::CUserAccountInfo player;
    player.playerLevel = 3;
    appModel().playerState().setAccountInfo(player);
    account->buildRows();
    // Eleven rows and the new one. It lands at index 6, right after Verification and ahead of the
    // two separators.
    ASSERT_EQ(account->rows.size(), 12u);
    EXPECT_EQ(leftOf(account, 6), "Avatar");
    EXPECT_EQ(names(account)[6], "change-avatar");

    // After a social sign-in there is no password to change; without the separator picture no
    // separators.
    appModel().playerState().setSocialSignIn(CStringUtf8("google"), CStringUtf8("access-token"));
    app->login(CStringUtf8(), CStringUtf8("room-token"), CStringUtf8(), Poker::qz::WebApiLoginHelper::kSocialLoginKind,
               nullptr);
    ASSERT_TRUE(app->socialSignIn());
    // This node has no separator picture. Of the twelve rows the four separators and the password
    // row drop out, which leaves seven.
    IMainMenuPanel* plain = menu(Page::kAccountPage, "/mainmenu_plain");
    ASSERT_NE(plain, nullptr);
    plain->buildRows();
    EXPECT_EQ(leftTexts(plain), (std::vector<std::string>{"Account information", "Change address", "Change e-mail",
                                                          "Verification", "Avatar", "Two-factor settings", "Log out"}));
    // A login of another kind clears the mark.
    appModel().loginState().setLoggedIn(false);
    app->login(CStringUtf8("alice"), CStringUtf8("pw"), CStringUtf8(), '_', nullptr);
    EXPECT_FALSE(app->socialSignIn());
}

TEST_F(MenuPagesTest, ContactUsTakesNumberedEntriesUntilOneIsIncompleteAtMostTen)
{
    // Leaves a gap at 3. Reading stops there, so entry 4 is not listed although it is complete.
    for (int n : {1, 2, 4})
    {
        addGlobal("dlg.mainlobby.menu.account.contact-us." + std::to_string(n), "Contact " + std::to_string(n));
        addGlobal("dlg.mainlobby.menu.account.contact-us." + std::to_string(n) + "-url",
                  "https://help.example.org/" + std::to_string(n));
    }
    IMainMenuPanel* contact = menu(Page::kContactPage);
    ASSERT_NE(contact, nullptr);
    contact->buildRows();
    EXPECT_EQ(leftTexts(contact), (std::vector<std::string>{"Contact 1", "Contact 2"}));
    // A text without its address ends the page too.
    addGlobal("dlg.mainlobby.menu.account.contact-us.3", "Contact 3");
    contact->buildRows();
    EXPECT_EQ(contact->rows.size(), 2u);
    // Closes the gap and goes on to 12, so that twelve complete entries meet the limit of ten.
    for (int n = 3; n <= 12; ++n)
    {
        addGlobal("dlg.mainlobby.menu.account.contact-us." + std::to_string(n), "Contact " + std::to_string(n));
        addGlobal("dlg.mainlobby.menu.account.contact-us." + std::to_string(n) + "-url",
                  "https://help.example.org/" + std::to_string(n));
    }
    contact->buildRows();
    ASSERT_EQ(contact->rows.size(), 10u);
    EXPECT_EQ(leftOf(contact, 9), "Contact 10");
}

TEST_F(MenuPagesTest, AContactAddressOnAForeignHostOpensWithoutTheSessionsAuthorisation)
{
    addGlobal("dlg.mainlobby.menu.account.contact-us.1", "Help desk");
    addGlobal("dlg.mainlobby.menu.account.contact-us.1-url", "https://help.example.org/desk");
    // Only this host belongs to the room, which makes help.example.org a foreign one.
    app->setRoomWebHosts({CStringUtf8("room.example.com")});
    logIn();
    // The player has to be logged in, or the missing auth item would prove nothing.
    appModel().loginState().setLoggedIn(true);
    Opened opened;
    QDesktopServices::setUrlHandler("https", &opened, "open");
    IMainMenuPanel* contact = menu(Page::kContactPage);
    ASSERT_NE(contact, nullptr);
    contact->buildRows();
    tap(contact, 0);
    // The receiver is a local of this test, so it is taken out before the check below can end the
    // test early.
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0].host(), "help.example.org");
    EXPECT_EQ(opened.urls[0].path(), "/desk");
    EXPECT_FALSE(QUrlQuery(opened.urls[0]).hasQueryItem("auth"));
    EXPECT_EQ(contact->keptRow, 0) << "on a desktop the tapped row stays marked";
}

TEST_F(MenuPagesTest, AccountDialogsSendOnlyWhatWasConfirmed)
{
    int runs = 0;
    // 0 is the result of a cancelled dialog.
    std::int32_t answer = 0;
    std::vector<Poker::forms::AccountDialogKind> asked;
    Poker::forms::setAccountDialogFactory([&](Poker::forms::AccountDialogKind kind, std::int32_t,
                                              Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*) {
        asked.push_back(kind);
        Poker::forms::CAccountChange change;
        change.oldPassword = "old-secret";
        change.newPassword = "new-secret";
        return std::unique_ptr<Poker::forms::IAccountDialog>(new AnsweringDialog(answer, change, runs));
    });
    IMainMenuPanel* account = menu(Page::kAccountPage);
    ASSERT_NE(account, nullptr);
    account->buildRows();
    tap(account, rowOf(account, "Change password"));
    ASSERT_TRUE(spinUntil([&] { return runs == 1; }));
    // One tap makes one dialog, and the row passes on its own kind.
    EXPECT_EQ(asked, std::vector<Poker::forms::AccountDialogKind>{Poker::forms::AccountDialogKind::ChangePassword});

    // Without a maker the row only logs.
    Poker::forms::setAccountDialogFactory(nullptr);
    tap(account, rowOf(account, "Change e-mail"));
    // There is no event to wait for, so the loop runs for a moment in which a late dialog would
    // still show up in runs.
    spinFor(50);
    EXPECT_EQ(runs, 1);
}

TEST_F(MenuPagesTest, TheAboutBoxAndTheTwoFactorPanelComeFromTheirMakers)
{
    int abouts = 0;
    Poker::forms::setAboutBoxFactory([&](Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*) -> Poker::scl::IForm* {
        ++abouts;
        // No box is returned, so the count alone shows that the maker was asked, and the menu has
        // to manage with null.
        return nullptr;
    });
    std::vector<std::string> banneredNodes;
    Poker::forms::setBanneredPanelFactory(
        [&](std::int32_t, Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*, const CStringUtf8& node) -> IPokerPanel* {
            banneredNodes.push_back(str(node));
            return new NodePanel("/menu_sub_panel");
        });
    IMainMenuPanel* home = menu(Page::kHomePage);
    ASSERT_NE(home, nullptr);
    home->buildRows();
    tap(home, rowOf(home, "About"));
    ASSERT_TRUE(spinUntil([&] { return abouts == 1; }));

    IMainMenuPanel* account = menu(Page::kAccountPage);
    ASSERT_NE(account, nullptr);
    account->buildRows();
    const std::size_t tfa = rowOf(account, "Two-factor settings");
    tap(account, tfa);
    ASSERT_TRUE(spinUntil([&] { return banneredNodes.size() == 1; }));
    EXPECT_EQ(banneredNodes[0], "/tfa_settings");
    // The panel is shown beside the menu, so the row is kept, just like a skin row on a desktop.
    EXPECT_EQ(account->keptRow, static_cast<std::int32_t>(tfa));
    tap(account, tfa);
    spinFor(50);
    EXPECT_EQ(banneredNodes.size(), 1u) << "the kept row again does nothing";
}

TEST_F(MenuPagesTest, TheAccountPageWaitsForALoginAndARefusedLoginLeavesTheMenu)
{
    IMainMenuPanel* home = menu(Page::kHomePage);
    ASSERT_NE(home, nullptr);
    home->buildRows();
    helper.answer = false;
    tap(home, rowOf(home, "Account"));
    ASSERT_TRUE(spinUntil([&] { return helper.logins == 1; }));
    // Leaves time for a page to be pushed after all, so that the single view below means the
    // refusal was respected.
    spinFor(50);
    EXPECT_EQ(stack().views().size(), 1u);
    EXPECT_EQ(home->page, Page::kHomePage);

    // Logged in: page 6 at once.
    appModel().loginState().setLoggedIn(true);
    tap(home, rowOf(home, "Account"));
    ASSERT_TRUE(spinUntil([&] { return stack().views().size() == 2; }));
    EXPECT_EQ(dynamic_cast<IMainMenuPanel*>(stack().views().back())->page, Page::kAccountPage);
    EXPECT_EQ(str(stack().topInfo()->titleKey), "dlg.main-menu-panel.home.account");
    // Still the one login from before: with a logged-in player the row opens the page without
    // asking the helper.
    EXPECT_EQ(helper.logins, 1);
}

TEST_F(MenuPagesTest, HandsHistoryWhileLoggedOutLogsInAndKeepsTheOpeningPending)
{
    IMainMenuPanel* games = menu(Page::kGamesPageWide);
    ASSERT_NE(games, nullptr);
    games->buildRows();
    const std::size_t history = rowOf(games, "Hands history");
    ASSERT_LT(history, games->rows.size());
    // The pending action is kept on the dialog side of the same panel, which is reached by a cast
    // across its interfaces.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(games);

    // A refused login leaves the menu where it was, with nothing pending.
    helper.answer = false;
    tap(games, history);
    // No wait is needed: this row asks for the login within the tap, unlike the Account row on the
    // home page.
    EXPECT_EQ(helper.logins, 1);
    EXPECT_EQ(games->page, Page::kGamesPage) << "switched in place";
    EXPECT_FALSE(dialog->hasPendingAction());

    helper.answer = true;
    tap(games, history);
    EXPECT_EQ(helper.logins, 2);
    // The helper has answered yes, but the model isn't logged in yet, so the opening is stored and
    // the stack stays at one view.
    ASSERT_TRUE(dialog->hasPendingAction());
    spinFor(50);
    EXPECT_EQ(stack().views().size(), 1u);
    // The application core runs it once the player is in.
    appModel().loginState().setLoggedIn(true);
    // Run by hand here, after the model has been marked as logged in. The stored action then opens
    // the page without a third login.
    dialog->runPendingAction();
    ASSERT_TRUE(spinUntil([&] { return stack().views().size() == 2; }));
    EXPECT_EQ(dynamic_cast<IMainMenuPanel*>(stack().views().back())->page, Page::kHandsHistoryPage);
    EXPECT_EQ(str(stack().topInfo()->titleKey), "dlg.main-menu-panel.home-games.hands-history");
    EXPECT_EQ(helper.logins, 2);
}

TEST_F(MenuPagesTest, TheLogoutRowLogsOutThroughTheApplication)
{
    // A name is set so that the check at the end has something to see disappear.
    appModel().loginState().setLoginName("alice");
    appModel().loginState().setLoggedIn(true);
    IMainMenuPanel* home = menu(Page::kHomePage);
    ASSERT_NE(home, nullptr);
    home->buildRows();
    tap(home, rowOf(home, "Log out"));
    EXPECT_EQ(str(appModel().loginState().loginName()), "") << "the model's logout forgets the credentials";
}

TEST_F(MenuPagesTest, TheWebDialogRowsRunTheirDialogsModally)
{
    std::vector<Poker::forms::AccountWebDialog> run;
    Poker::forms::setAccountWebDialogFactory(
        [&](Poker::forms::AccountWebDialog which, Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*) {
            run.push_back(which);
            // Recording the kind is all that's needed; the null form means there is no dialog to
            // run.
            return std::unique_ptr<Poker::scl::IForm>();
        });
    IMainMenuPanel* account = menu(Page::kAccountPage);
    ASSERT_NE(account, nullptr);
    account->buildRows();
    tap(account, rowOf(account, "Verification"));
    ASSERT_TRUE(spinUntil([&] { return run.size() == 1; }));
    EXPECT_EQ(run[0], Poker::forms::AccountWebDialog::Verification);
    EXPECT_EQ(account->keptRow, -1);
}

TEST_F(MenuPagesTest, OnPhonesAContactRowKeepsNoRow)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    addGlobal("dlg.mainlobby.menu.account.contact-us.1", "Help desk");
    addGlobal("dlg.mainlobby.menu.account.contact-us.1-url", "mailto:desk@example.org");
    IMainMenuPanel* contact = menu(Page::kContactPage);
    ASSERT_NE(contact, nullptr);
    contact->buildRows();
    tap(contact, 0);
    // The same tap on a desktop would leave keptRow at 0.
    EXPECT_EQ(contact->keptRow, -1);
}

TEST_F(MenuPagesTest, TheCashierNamesItsPages)
{
    // Indexed by page number. Both ends of the list, 0 and 8, have no name and give an empty
    // string, as does a negative number.
    const std::vector<std::string> names = {"", "status", "deposit", "cashout", "transfer",
                                            "exchange", "history", "redeem-codes", ""};
    for (std::int32_t page = 0; page <= 8; ++page)
        EXPECT_EQ(str(Poker::forms::cashierPageName(page)), names[page]) << page;
    EXPECT_EQ(str(Poker::forms::cashierPageName(-1)), "");
    // Page 4 is the transfer page of the table above, and the flag picks between its two names.
    // Page 3 has neither, whatever the flag says.
    EXPECT_EQ(str(Poker::forms::cashierTransferNickName(4, true)), "transferNick");
    EXPECT_EQ(str(Poker::forms::cashierTransferNickName(4, false)), "change-transfer-nick");
    EXPECT_EQ(str(Poker::forms::cashierTransferNickName(3, true)), "");
    EXPECT_EQ(str(Poker::forms::cashierTransferNickName(3, false)), "");
}

// The grabs: a switch row's check mark changes colour after a tap, and a separator row without
// its picture draws the line, on both back ends.
template <typename PanelBase, typename Host>
void checkSwitchAndSeparator(MenuPagesTest& test, Host& host, const char* name)
{
    // Starts from on, so the mark has to go from green to grey.
    test.app->setSound(true);
    IMainMenuPanel* settings = test.template menu<PanelBase>(host, Page::kSettingsPage);
    // A failed assertion leaves only this function. The test that called it goes on with the next
    // back end.
    ASSERT_NE(settings, nullptr);
    settings->buildRows();
    // Asks the list to draw the rows just built; the wait after it lets the painting happen before
    // the grab.
    settings->list->refresh();
    spinFor(300);
    const std::size_t sound = MenuPagesTest::rowOf(settings, "Sound");
    ASSERT_LT(sound, settings->rows.size());
    // The view area starts 32 pixels down the host; the page has no bar; rows are 40 high and
    // the check mark stands at x 292 to 308, y 12 to 28 of its row.
    const int markY = 32 + static_cast<int>(sound) * 40 + 20;
    QImage before = host.grabbed();
    keepPicture(before, QString("main_menu_switch_%1_before").arg(name));
    // With no skin makers installed the rows begin with Display currency, Animation and Sound, so
    // the index is 2 and markY is 32 + 2 * 40 + 20 = 132. The x of 300 is the middle of the mark.
    EXPECT_EQ(before.pixelColor(300, markY), QColor("#20A020"));
    MenuPagesTest::tap(settings, sound);
    // No refresh is called this time: the tap itself must get the list to draw the new mark.
    spinFor(600);
    QImage after = host.grabbed();
    keepPicture(after, QString("main_menu_switch_%1_after").arg(name));
    EXPECT_EQ(after.pixelColor(300, markY), QColor("#D0D0D0"));
    EXPECT_FALSE(test.app->getSound());

    // A separator row whose picture the skin lost since the page was built draws a line across
    // its middle, from the left text's edge to as far from the right edge.
    IMainMenuPanel* account = test.template menu<PanelBase>(host, Page::kAccountPage);
    ASSERT_NE(account, nullptr);
    account->buildRows();
    ASSERT_EQ(leftOf(account, 1), "");
    // Emptied only after the build, because a page built without this picture leaves its
    // separators out and there would be no row to draw the line in.
    account->separatorImage = Poker::scl::CImage();
    account->list->refresh();
    spinFor(300);
    const QImage picture = host.grabbed();
    keepPicture(picture, QString("main_menu_separator_%1").arg(name));
    // The top of the view area, one whole row above, and half of the separator's own row: 92.
    const int lineY = 32 + 40 + 20;
    // Taken in the same row, 4 pixels above the line, to give the plain list colour that the
    // points beyond the line's ends must match.
    const QColor background = picture.pixelColor(160, lineY - 4);
    EXPECT_EQ(background, QColor("#E0F0E0"));
    EXPECT_EQ(picture.pixelColor(6, lineY), background) << "left of the text's edge";
    EXPECT_EQ(picture.pixelColor(310, lineY), background) << "as far from the right edge";
    const QColor line = picture.pixelColor(160, lineY);
    // The text colour at alpha 144 over the list's picture.
    auto blend = [](int front, int back) { return (front * 144 + back * 111) / 255; };
    // Worked for red: (32 * 144 + 224 * 111) / 255 gives 115. Green comes to 131 and blue to 133.
    // The tolerance of 3 leaves room for the two back ends to round differently.
    EXPECT_NEAR(line.red(), blend(0x20, 0xE0), 3);
    EXPECT_NEAR(line.green(), blend(0x30, 0xF0), 3);
    EXPECT_NEAR(line.blue(), blend(0x40, 0xE0), 3);
}

TEST_F(MenuPagesTest, TheGrabsShowTheCheckMarkFlipOnBothBackEnds)
{
    checkSwitchAndSeparator<CWidgetPokerPanel>(*this, *m_host, "widgets");
    // The widget menu goes before the second host appears, so that one navigation panel at most is
    // open.
    closeNav();
    // Made here because no other test needs the quick back end; TearDown resets it along with the
    // widget host.
    m_quickHost = std::make_unique<MenuHost<CQuickPokerDialog>>(skin());
    m_quickHost->createTopLevel(nullptr);
    m_quickHost->showWindow(true);
    checkSwitchAndSeparator<CQuickPokerPanel>(*this, *m_quickHost, "quick");
    closeNav();
}

}  // namespace

}  // namespace zad_main_menu_pages_test

#include "main_menu_pages_test.moc"
