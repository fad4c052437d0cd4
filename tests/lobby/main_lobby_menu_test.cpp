// The lobby's menu bar, its hot keys, where its commands are taken and the caption pass, over a
// head-less data model and the test skin.
#include "lobby/main_lobby.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/manager/lobby_menu_layout.h"
#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/language_names.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/menu_item.h"
#include "scl/static.h"
#include "scl/screen_size.h"
#include "scl/widget_menu.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_menu_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The lobby with the commands it takes recorded.
class MenuLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    void initDialog() override {}
    void runMenuCommand(std::int32_t id) override { commands.push_back(id); }

    std::vector<std::int32_t> commands;
    using CMainLobby::m_btnLogin;
    using CMainLobby::m_btnLogout;
};

// Ids of the items of a menu in order ("-" for separators), sub-menus in brackets.
std::string describe(const Poker::scl::IMenu& menu)
{
    std::string out;
    for (const Poker::scl::IMenuItem* item : menu.items())
    {
        if (!out.empty())
            out += ' ';
        if (item->isSeparator())
            out += '-';
        else
            out += std::to_string(item->id());
        if (item->subMenu() != nullptr)
            out += "[" + describe(*item->subMenu()) + "]";
    }
    return out;
}

class MainLobbyMenuTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_menu";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }

    void setGameRules(const char* url)
    {
        const std::string text = std::string("<mini-config><custom-options><option name=\"gameRulesURL\" value=\"") +
                                 url + "\"/></custom-options><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        model.miniConfig().load(document.root());
    }

    MenuLobby& setUpLobby()
    {
        lobby = std::make_unique<MenuLobby>(&model, &pump);
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        return *lobby;
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<MenuLobby> lobby;

private:
    int m_idiom = 0;
};

// ---- The bar ----

// The walk of the layout: six menus (the client speaks twelve languages), the ten ids without a
// builder case make nothing, the game-rules item only with its address, separators never first,
// last or doubled.
TEST_F(MainLobbyMenuTest, TheBarFollowsTheLayout)
{
    ASSERT_GE(Poker::gui::languageNames().size(), 2u);
    for (const char* rules : {"", "https://rules.example/"})
    {
        SCOPED_TRACE(rules);
        setGameRules(rules);
        MenuLobby& l = setUpLobby();
        const Poker::scl::IMenu& bar = l.menuBar();
        ASSERT_EQ(bar.items().size(), 6u);
        EXPECT_EQ(describe(*bar.itemAt(0)->subMenu()), "40101 40111 - 40105 - 0");
        // The test skin has the account information dialog.
        EXPECT_EQ(describe(*bar.itemAt(1)->subMenu()), "40102 - 40108 40109 40110 40121 40218 - 40199 40169 40193");
        EXPECT_EQ(describe(*bar.itemAt(2)->subMenu()),
                  "40107 40119 40120 - 40118 40222 40115 - 40147 - 40122 40148 - 40150 40151");
        EXPECT_EQ(describe(*bar.itemAt(3)->subMenu()).substr(0, 60),
                  std::string("40103 40104 40112 40117 40145 - 40171 40172 - 40113 40116 40209").substr(0, 60));
        EXPECT_EQ(describe(*bar.itemAt(5)->subMenu()),
                  std::string(*rules != 0 ? "40212 " : "") + "40156 40155 40149");
        for (const std::int32_t skipped : {40125, 40126, 40146, 40157, 40168, 40170, 40176, 40177, 40178, 40202})
            EXPECT_EQ(bar.findItem(skipped), nullptr) << skipped;
        for (const Poker::scl::IMenuItem* top : bar.items())
        {
            const auto& items = top->subMenu()->items();
            ASSERT_FALSE(items.empty());
            EXPECT_FALSE(items.front()->isSeparator());
            EXPECT_FALSE(items.back()->isSeparator());
            for (std::size_t i = 1; i < items.size(); ++i)
                EXPECT_FALSE(items[i - 1]->isSeparator() && items[i]->isSeparator()) << describe(*top->subMenu());
        }
        // The Options menu: no doubled separator where 40177 stood, the currency sub-menu, the
        // notification switches and the settings item.
        const std::string options = describe(*bar.itemAt(3)->subMenu());
        EXPECT_NE(options.find("40197 - 40213[40214] 40173 40174 - 40164 40165 - 40196"), std::string::npos) << options;
        lobby->close(-1);
        lobby.reset();
    }
}

// Titles and texts come from the skin's strings; English is the checked application language
// and, with no notification language, the checked notification language.
TEST_F(MainLobbyMenuTest, TextsAndLanguageChecks)
{
    MenuLobby& l = setUpLobby();
    const Poker::scl::IMenu& bar = l.menuBar();
    EXPECT_EQ(str(bar.itemAt(0)->text()), "&Lobby");
    EXPECT_EQ(str(bar.findItem(0)->text()), "Exit");
    EXPECT_EQ(bar.findItem(0)->action()->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.findItem(40149)->action()->menuRole(), QAction::AboutRole);
    EXPECT_EQ(str(bar.itemAt(4)->text()), "La&nguage");
    const Poker::scl::IMenu* application = bar.findItem(40166)->subMenu();
    const Poker::scl::IMenu* notification = bar.findItem(40167)->subMenu();
    ASSERT_NE(application, nullptr);
    ASSERT_NE(notification, nullptr);
    ASSERT_EQ(application->items().size(), Poker::gui::languageNames().size());
    EXPECT_EQ(str(application->itemAt(0)->text()), "English");
    EXPECT_EQ(application->itemAt(1)->id(), 41001);
    EXPECT_TRUE(application->itemAt(0)->isChecked());
    EXPECT_FALSE(application->itemAt(1)->isChecked());
    EXPECT_EQ(notification->itemAt(2)->id(), 42002);
    EXPECT_TRUE(notification->itemAt(0)->isChecked());
    EXPECT_FALSE(notification->itemAt(1)->isChecked());
}

TEST_F(MainLobbyMenuTest, MenuTextKeys)
{
    EXPECT_EQ(str(CMainLobby::menuTextKey(0)), "dlg.mainlobby.menu.lobby.exit");
    EXPECT_EQ(str(CMainLobby::menuTextKey(40005)), "dlg.mainlobby.menu.language");
    EXPECT_EQ(str(CMainLobby::menuTextKey(40222)), "dlg.mainlobby.menu.game.results");
    EXPECT_EQ(str(CMainLobby::menuTextKey(40202)), "");
    EXPECT_EQ(str(CMainLobby::menuTextKey(40214)), "");
    EXPECT_EQ(str(CMainLobby::menuTextKey(-1)), "");
    // Every layout id but the separator has a key or is one of the two without.
    for (const std::int32_t id : Poker::cc::kLobbyMenuLayout)
    {
        if (id != 40000 && id != 40202)
        {
            EXPECT_FALSE(CMainLobby::menuTextKey(id).empty()) << id;
        }
        EXPECT_TRUE(Poker::cc::CAppManager::isKnownActionCode(id));
    }
    EXPECT_FALSE(Poker::cc::CAppManager::isKnownActionCode(40214));
}

// A second set-up (a skin reload) builds the same bar, not a second one beside it.
TEST_F(MainLobbyMenuTest, ASecondSetUpRebuildsWithoutDuplicates)
{
    MenuLobby& l = setUpLobby();
    const std::string first = describe(l.menuBar());
    l.setupControls();
    EXPECT_EQ(describe(l.menuBar()), first);
    auto* bar = qobject_cast<QMenuBar*>(l.menuBar().widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 6);
}

// The five hot keys work in the whole application, also while a table window has the focus.
TEST_F(MainLobbyMenuTest, HotKeysAreApplicationWide)
{
    MenuLobby& l = setUpLobby();
    const struct
    {
        std::int32_t id;
        const char* keys;
    } cases[] = {{40119, "Ctrl+F"}, {40120, "Ctrl+T"}, {40148, "Ctrl+R"}, {40150, "Ctrl+9"}, {40151, "Ctrl+0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        const Poker::scl::IMenuItem* item = l.menuBar().findItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->action()->shortcut(), QKeySequence(QString::fromLatin1(c.keys), QKeySequence::PortableText));
        EXPECT_EQ(item->action()->shortcut(), QKeySequence(QString::fromLatin1(c.keys), QKeySequence::NativeText));
        EXPECT_EQ(item->action()->shortcutContext(), Qt::ApplicationShortcut);
    }
    EXPECT_TRUE(l.menuBar().findItem(40101)->action()->shortcut().isEmpty());

    // Another window (a table) holds the focus: Ctrl+T still reaches the lobby.
    QWidget table;
    table.show();
    table.activateWindow();
    QApplication::processEvents();
    QAction* find = l.menuBar().findItem(40120)->action();
    find->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(l.commands.empty());
    EXPECT_EQ(l.commands.back(), 40120);

    // A real Ctrl+T typed into the focused table window, the lobby shown behind it (connected:
    // the item is enabled).
    l.commands.clear();
    model.loginState().setConfigured(true);
    l.expireRefreshClock();
    ASSERT_TRUE(l.menuBar().findItem(40120)->isEnabled());
    l.setVisible(true);
    table.raise();
    table.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    auto* bar = qobject_cast<QMenuBar*>(l.menuBar().widget());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_NE(table.windowHandle(), nullptr);
    QTest::keyClick(table.windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(l.commands, (std::vector<std::int32_t>{40120}));
}

// ---- Where the commands come from ----

TEST_F(MainLobbyMenuTest, CommandsOnlyFromTheBarItsSubMenusAndDirectCalls)
{
    MenuLobby& l = setUpLobby();
    Poker::scl::CWidgetMenu foreign(false, CStringUtf8("foreign"));
    l.onMenuCommand(&foreign, nullptr, 40101);
    std::unique_ptr<Poker::scl::IMenuItem> stray(
        Poker::scl::IMenuItem::createInstance(0, CStringUtf8("x"), 40101, CStringUtf8(), false));
    l.onMenuCommand(&foreign, stray.get(), 40101);
    EXPECT_TRUE(l.commands.empty());

    std::unique_ptr<Poker::scl::IMenuItem> temporary(
        Poker::scl::IMenuItem::createInstance(0, CStringUtf8("x"), 40148, CStringUtf8(), false));
    l.onMenuCommand(nullptr, temporary.get(), 40148);
    Poker::scl::IMenu* lobbyMenu = l.menuBar().itemAt(0)->subMenu();
    l.onMenuCommand(lobbyMenu, lobbyMenu->findItem(40101), 40101);
    Poker::scl::IMenu* languages = l.menuBar().findItem(40166)->subMenu();
    l.onMenuCommand(languages, languages->itemAt(1), 41001);
    EXPECT_EQ(l.commands, (std::vector<std::int32_t>{40148, 40101, 41001}));
}

// ---- The caption pass ----

TEST_F(MainLobbyMenuTest, MenuStatesFollowTheConnection)
{
    MenuLobby& l = setUpLobby();
    const struct
    {
        bool connected;
        bool loggedIn;
        bool login, logout, create, cashier, findTournament, changePassword;
    } cases[] = {
        {false, false, false, false, false, false, false, false},
        {true, false, true, false, true, true, true, false},
        {true, true, false, true, false, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.connected) + std::to_string(c.loggedIn));
        model.loginState().setConfigured(c.connected);
        model.loginState().setLoggedIn(c.loggedIn);
        l.expireRefreshClock();
        const Poker::scl::IMenu& bar = l.menuBar();
        EXPECT_EQ(bar.findItem(40101)->isEnabled(), c.login);
        EXPECT_EQ(bar.findItem(40111)->isEnabled(), c.logout);
        EXPECT_EQ(bar.findItem(40102)->isEnabled(), c.create);
        EXPECT_EQ(bar.findItem(40105)->isEnabled(), c.cashier);
        EXPECT_EQ(bar.findItem(40119)->isEnabled(), c.findTournament);
        EXPECT_EQ(bar.findItem(40120)->isEnabled(), c.findTournament);
        EXPECT_EQ(bar.findItem(40108)->isEnabled(), c.changePassword);
        // Missing "BountyMsgBox": bounty notifications count as on (no item, nothing breaks).
        EXPECT_EQ(bar.findItem(40183), nullptr);
    }
}

// One full pass per 500 ms: a second call right after the first changes nothing; an expired
// clock runs in full. The title: "Vantor Poker", or the full title with the player's name.
TEST_F(MainLobbyMenuTest, TheCaptionPassIsThrottledAndSetsTheTitle)
{
    MenuLobby& l = setUpLobby();
    model.loginState().setConfigured(true);
    model.loginState().setLoggedIn(false);
    l.expireRefreshClock();
    ASSERT_NE(l.formWindow(), nullptr);
    EXPECT_EQ(str(l.formWindow()->text()), "Vantor Poker");
    EXPECT_TRUE(l.menuBar().findItem(40101)->isEnabled());

    Poker::cdm::CUserAccountInfo account;
    account.nickName = CStringUtf8("Ada");
    model.playerState().setAccountInfo(account);
    model.loginState().setLoggedIn(true);
    l.updateCaption();
    EXPECT_TRUE(l.menuBar().findItem(40101)->isEnabled());
    EXPECT_EQ(str(l.formWindow()->text()), "Vantor Poker");

    l.expireRefreshClock();
    EXPECT_FALSE(l.menuBar().findItem(40101)->isEnabled());
    EXPECT_EQ(str(l.formWindow()->text()), "Vantor Poker - Ada");
}

}  // namespace

namespace
{

// The bar over the shown lobby and the Options menu, drawn: six titles in the bar, the menus
// take the skin's menu style. ZAD_LOBBY_CONTENT names another content folder (the shipped
// skin's); ZAD_PICTURES a folder for the pictures.
TEST_F(MainLobbyMenuTest, TheBarIsDrawnOverTheLobby)
{
    const QByteArray content = qgetenv("ZAD_LOBBY_CONTENT");
    if (!content.isEmpty())
    {
        useSkin(content.toStdString());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((content.toStdString() + "strings.txt").c_str()));
    }
    MenuLobby& l = setUpLobby();
    model.loginState().setConfigured(true);
    l.expireRefreshClock();
    l.setVisible(true);
    QCoreApplication::processEvents();
    auto* form = qobject_cast<QWidget*>(l.object());
    ASSERT_NE(form, nullptr);
    QWidget* window = form->window();
    auto* bar = qobject_cast<QMenuBar*>(l.menuBar().widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->window(), window);
    EXPECT_GT(bar->height(), 0);
    QMenu* options = l.menuBar().itemAt(3)->subMenu()->qmenu();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->styleSheet().isEmpty());
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
    {
        window->grab().save(QString::fromUtf8(folder) + "/main_lobby_menu_window.png");
        bar->grab().save(QString::fromUtf8(folder) + "/main_lobby_menu_bar.png");
        options->adjustSize();
        options->grab().save(QString::fromUtf8(folder) + "/main_lobby_menu_options.png");
        QMenu* lobbyMenu = l.menuBar().itemAt(0)->subMenu()->qmenu();
        lobbyMenu->adjustSize();
        lobbyMenu->grab().save(QString::fromUtf8(folder) + "/main_lobby_menu_lobby.png");
    }
}

}  // namespace

namespace
{

// The lobby's own actions of the commands, recorded.
class ActionLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    void initDialog() override {}
    void openCashier() override { calls.push_back("cashier"); }
    void logout() override { calls.push_back("logout"); }
    void createTable(std::int32_t context) override { calls.push_back("create " + std::to_string(context)); }
    void showMyTournaments() override { calls.push_back("my tournaments"); }
    void showSupport() override { calls.push_back("support"); }
    void showSettings() override { calls.push_back("settings"); }
    std::vector<std::string> calls;
};

TEST_F(MainLobbyMenuTest, CommandsReachTheirActions)
{
    ActionLobby l(&model, &pump);
    l.createTopLevel(nullptr);
    l.setupControls();
    for (const std::int32_t id : {40105, 40111, 40107, 40148, 40155, 40196, 40202, 41000, 43000, 12345})
        l.onMenuCommand(nullptr, nullptr, id);
    EXPECT_EQ(l.calls, (std::vector<std::string>{"cashier", "logout", "create 40107", "my tournaments", "support",
                                                 "settings"}));
    // From the bar's own Lobby menu.
    Poker::scl::IMenu* lobbyMenu = l.menuBar().itemAt(0)->subMenu();
    l.onMenuCommand(lobbyMenu, lobbyMenu->findItem(40105), 40105);
    EXPECT_EQ(l.calls.back(), "cashier");
    EXPECT_EQ(l.calls.size(), 7u);
    l.close(-1);
}

}  // namespace

namespace
{

// The lobby set up the way the program does it (the dialog's own initialisation), shown: the
// bar stays visible above the lobby's form and the form's background starts below it.
TEST_F(MainLobbyMenuTest, TheBarStaysAboveTheShownLobby)
{
    CMainLobby l(&model, &pump);
    l.createTopLevel(nullptr);
    model.loginState().setConfigured(true);
    l.expireRefreshClock();
    l.setVisible(true);
    QCoreApplication::processEvents();
    auto* bar = qobject_cast<QMenuBar*>(l.menuBar().widget());
    ASSERT_NE(bar, nullptr);
    QWidget* window = bar->window();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 0);
    // The form's background starts right below the bar and is drawn under it.
    Poker::scl::IStatic* backgroundStatic = l.backgroundStatic();
    ASSERT_NE(backgroundStatic, nullptr);
    Poker::scl::IWindow* background = backgroundStatic->staticWindow();
    ASSERT_NE(background, nullptr);
    auto* backgroundWidget = qobject_cast<QWidget*>(background->object());
    ASSERT_NE(backgroundWidget, nullptr);
    EXPECT_EQ(backgroundWidget->y(), bar->height());
    const QImage picture = window->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/main_lobby_menu_shown.png");
    // Right of the titles: the bar's own colour, not the background's; the background's colour
    // reaches the form's last row above the status bar.
    const int right = window->width() - 5;
    const QColor felt = picture.pixelColor(right, bar->height() + 150);
    EXPECT_NE(picture.pixelColor(right, bar->height() / 2), felt);
    EXPECT_EQ(picture.pixelColor(right, bar->height() + backgroundWidget->height() - 2), felt);
    EXPECT_EQ(window->childAt(right, bar->height() / 2), bar);
    l.stopLobbyTimers();
    l.close(-1);
}

}  // namespace

namespace
{

// The caption pass over the lists: the lobby's members the steps touch, open to the tests.
class CaptionLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    void initDialog() override {}
    Poker::scl::IWindow* form() { return this; }
    using CMainLobby::gridForMode;
    using CMainLobby::m_btnGoto;
    using CMainLobby::m_btnGotoTournamentLobby;
    using CMainLobby::m_btnRegisterForTournament;
    using CMainLobby::m_btnReentryForTournament;
    using CMainLobby::m_btnUnregisterFromTournament;
    using CMainLobby::m_btnWaitList;
    using CMainLobby::m_chkUseFilter;
    using CMainLobby::m_currentView;
    using CMainLobby::m_idxPromo;
    using CMainLobby::m_lblCapRealMoney;
    using CMainLobby::m_lblTablesList;
    using CMainLobby::m_selectedTournament;
    using CMainLobby::m_selectedTournamentId;
    using CMainLobby::m_stConnectionState;
    using CMainLobby::m_tableList;
    using CMainLobby::m_tournamentList;
};

class MainLobbyCaptionTest : public MainLobbyMenuTest
{
protected:
    CaptionLobby& setUpCaptionLobby()
    {
        caption = std::make_unique<CaptionLobby>(&model, &pump);
        caption->createTopLevel(nullptr);
        caption->setupControls();
        return *caption;
    }
    void TearDown() override
    {
        if (caption)
        {
            caption->close(-1);
            caption.reset();
        }
        MainLobbyMenuTest::TearDown();
    }
    // A window for a control the test skin leaves out, as the set-up would bind it.
    void giveWindow(Poker::scl::CWidgetButton& button, std::int32_t id)
    {
        button.create(caption->form(), Poker::scl::CPosition(0, 0, 60, 20), CStringUtf8(),
                      Poker::scl::CFontDescription(), 0x0B, id, nullptr, nullptr);
    }
    // The view shows these rows; `selected` is the selected one (-1 none).
    void showTables(std::int32_t view, const std::vector<Poker::CTableInfo>& tables, std::int32_t selected)
    {
        caption->m_currentView = view;
        caption->m_tableList.records() = tables;
        caption->m_tableList.view().clear();
        for (std::size_t i = 0; i < tables.size(); ++i)
            caption->m_tableList.view().push_back(static_cast<std::uint32_t>(i));
        Poker::scl::CGrid& grid = caption->gridForMode(view);
        ASSERT_TRUE(grid.isValid());
        grid.resort();
        grid.selectRow(selected);
    }
    void state(bool connected, bool online)
    {
        model.loginState().setConfigured(connected);
        model.loginState().setLoggedIn(online);
    }
    std::unique_ptr<CaptionLobby> caption;
};

Poker::CTableInfo table(std::uint32_t id, std::uint32_t players, std::uint32_t seats, char balanced = '_')
{
    Poker::CTableInfo info;
    info.m_id = id;
    info.m_gameType = 'H';
    info.m_plrs = players;
    info.m_seats = seats;
    info.m_balancedMode = balanced;
    return info;
}

// Two calls 200 ms apart make one pass; the next one 500 ms after the pass runs in full.
TEST_F(MainLobbyCaptionTest, OneFullPassPer500Milliseconds)
{
    zad::test::ManualClock clock;
    CaptionLobby& l = setUpCaptionLobby();
    state(true, false);
    l.expireRefreshClock();
    ASSERT_TRUE(l.menuBar().findItem(40101)->isEnabled());
    state(false, false);
    clock.advance(200);
    l.updateCaption();
    EXPECT_TRUE(l.menuBar().findItem(40101)->isEnabled()) << "a second pass 200 ms after the first";
    clock.advance(299);
    l.updateCaption();
    EXPECT_TRUE(l.menuBar().findItem(40101)->isEnabled()) << "499 ms after the pass";
    clock.advance(1);
    l.updateCaption();
    EXPECT_FALSE(l.menuBar().findItem(40101)->isEnabled()) << "500 ms after the pass";
}

// A table list: go-to needs a selected row; the wait list needs a connected, logged-in client, a
// full table without balancing and its game server connected (none here), and keeps the join
// caption while it is off; the registration buttons stay hidden.
TEST_F(MainLobbyCaptionTest, TableListButtons)
{
    CaptionLobby& l = setUpCaptionLobby();
    giveWindow(l.m_btnRegisterForTournament, 40300);
    giveWindow(l.m_btnUnregisterFromTournament, 40301);
    ASSERT_TRUE(l.m_btnGoto.isValid());
    ASSERT_TRUE(l.m_btnWaitList.isValid());
    const struct
    {
        bool connected, online;
        std::int32_t row;
        bool gotoEnabled;
    } cases[] = {{false, false, -1, false}, {true, false, 0, true}, {true, true, 1, true}, {true, true, -1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.connected) + std::to_string(c.online) + std::to_string(c.row));
        showTables(1, {table(41, 6, 6), table(42, 6, 6, 'B')}, c.row);
        state(c.connected, c.online);
        l.expireRefreshClock();
        EXPECT_TRUE(l.m_btnGoto.isVisible());
        EXPECT_EQ(l.m_btnGoto.isEnabled(), c.gotoEnabled);
        EXPECT_EQ(str(l.m_btnGoto.text()), "Go to table");
        EXPECT_TRUE(l.m_btnWaitList.isVisible());
        EXPECT_FALSE(l.m_btnWaitList.isEnabled());
        EXPECT_EQ(str(l.m_btnWaitList.text()), "Join wait list");
        EXPECT_FALSE(l.m_btnRegisterForTournament.isVisible());
        EXPECT_FALSE(l.m_btnUnregisterFromTournament.isVisible());
    }
}

// The list caption counts the shown rows; the connection picture shows row 4 - L; the balance
// labels point once "BalanceURL" is configured.
TEST_F(MainLobbyCaptionTest, ListCaptionConnectionPictureAndBalanceCursor)
{
    CaptionLobby& l = setUpCaptionLobby();
    l.m_lblTablesList.create(l.form(), Poker::scl::CPosition(0, 0, 100, 16), CStringUtf8(),
                             Poker::scl::CFontDescription(), 0, 0);
    showTables(1, {table(41, 2, 6), table(42, 6, 6), table(43, 0, 9)}, -1);
    state(true, false);
    l.expireRefreshClock();
    EXPECT_EQ(str(l.m_lblTablesList.text()), "Tables: 3");
    // Disconnected: level 4, the picture's last row.
    ASSERT_TRUE(l.m_stConnectionState.isValid());
    ASSERT_EQ(model.connectionIndicator().level(), 4u);
    EXPECT_EQ(l.m_stConnectionState.imageRow(), 0);

    ASSERT_TRUE(l.m_lblCapRealMoney.isValid());
    EXPECT_NE(l.m_lblCapRealMoney.cursor().shape(), Qt::PointingHandCursor);
    const std::string text = "<mini-config><custom-options><option name=\"BalanceURL\" "
                             "value=\"https://room.example/balance\"/></custom-options><rate-table/></mini-config>";
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8(text.c_str()));
    model.miniConfig().load(document.root());
    l.expireRefreshClock();
    EXPECT_EQ(l.m_lblCapRealMoney.cursor().shape(), Qt::PointingHandCursor);
}

// A tournament list: registration offered by the selected record's state; a registered player
// gets the unregister button while the tournament registers, the re-entry button while a
// re-entry tournament runs and the last entry may re-enter; a lagging record offers nothing.
TEST_F(MainLobbyCaptionTest, TournamentRegistrationButtons)
{
    CaptionLobby& l = setUpCaptionLobby();
    giveWindow(l.m_btnRegisterForTournament, 40300);
    giveWindow(l.m_btnUnregisterFromTournament, 40301);
    giveWindow(l.m_btnReentryForTournament, 40303);
    model.playerState().setPlayerId(7);
    constexpr std::uint32_t kReEntry = 1u << 21;
    constexpr std::uint32_t kLate = 1u << 9;
    constexpr std::uint32_t kBlocked = 1u << 30;
    const struct
    {
        const char* name;
        bool online;
        bool registered;
        std::uint32_t recordId;
        char state, type;
        std::uint32_t flags, lateLimit;
        bool reEntryAllowed;
        // visible and enabled: register, unregister, re-entry
        bool regV, regE, unV, unE, reV, reE;
    } cases[] = {
        {"registering", true, false, 5, 'G', 'S', 0, 0, false, true, true, false, false, false, false},
        {"offline", false, false, 5, 'G', 'S', 0, 0, false, true, true, false, false, false, false},
        {"blocked", true, false, 5, 'G', 'S', kBlocked, 0, false, true, false, false, false, false, false},
        {"seating scheduled", true, false, 5, 'S', 'S', 0, 0, false, true, true, false, false, false, false},
        {"seating sit-and-go", true, false, 5, 'S', 'G', 0, 0, false, true, false, false, false, false, false},
        {"running late", true, false, 5, 'R', 'S', kLate, 600, false, true, true, false, false, false, false},
        {"running no limit", true, false, 5, 'R', 'S', kLate, 0, false, true, false, false, false, false, false},
        {"running no flag", true, false, 5, 'R', 'S', 0, 600, false, true, false, false, false, false, false},
        {"older record", true, false, 4, 'G', 'S', 0, 0, false, true, false, false, false, false, false},
        {"registered", true, true, 5, 'G', 'S', 0, 0, false, false, false, true, true, false, false},
        {"registered, lagging record", true, true, 4, 'G', 'S', 0, 0, false, false, false, true, true, false, false},
        {"registered, running", true, true, 5, 'R', 'S', 0, 0, false, false, false, true, false, false, false},
        {"re-entry", true, true, 5, 'R', 'S', kReEntry, 0, true, false, false, false, false, true, true},
        {"re-entry not allowed", true, true, 5, 'R', 'S', kReEntry, 0, false, false, false, true, false, false, false},
        {"re-entry, older record", true, true, 4, 'R', 'S', kReEntry, 0, true, false, false, true, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        model.tournaments().setPlayerTournaments(7, c.registered ? std::vector<std::uint32_t>{5} : std::vector<std::uint32_t>{});
        Poker::cdm::CPlayerTournamentStatus status;
        status.reEntryAllowedPersonal = c.reEntryAllowed;
        model.tournaments().setPlayerStatus(5, 0, status);
        l.m_currentView = Poker::forms::LobbyMode::Tournaments;
        l.m_selectedTournamentId = 5;
        l.m_selectedTournament = Poker::CTournamentInfoEx();
        l.m_selectedTournament.m_id = c.recordId;
        l.m_selectedTournament.m_state = c.state;
        l.m_selectedTournament.m_tournamentType = c.type;
        l.m_selectedTournament.m_flags = c.flags;
        l.m_selectedTournament.m_lateRegistrationTimeLimit = c.lateLimit;
        state(true, c.online);
        l.expireRefreshClock();
        EXPECT_EQ(l.m_btnRegisterForTournament.isVisible(), c.regV);
        EXPECT_EQ(l.m_btnRegisterForTournament.isEnabled(), c.regE);
        EXPECT_EQ(l.m_btnUnregisterFromTournament.isVisible(), c.unV);
        EXPECT_EQ(l.m_btnUnregisterFromTournament.isEnabled(), c.unE);
        EXPECT_EQ(l.m_btnReentryForTournament.isVisible(), c.reV);
        EXPECT_EQ(l.m_btnReentryForTournament.isEnabled(), c.reE);
        EXPECT_FALSE(l.m_btnWaitList.isVisible());
        EXPECT_FALSE(l.m_btnWaitList.isEnabled());
    }
    // No tournament selected: nothing to register for.
    l.m_selectedTournamentId = 0;
    l.expireRefreshClock();
    EXPECT_FALSE(l.m_btnRegisterForTournament.isEnabled());
    EXPECT_FALSE(l.m_btnUnregisterFromTournament.isEnabled());
}

// The go-to button follows the list kind: with neither tournament-lobby button nor panel it
// serves the tournament list with its own caption; the promo tab turns the context off.
TEST_F(MainLobbyCaptionTest, GoToFollowsTheListKindAndThePromoTabTurnsTheContextOff)
{
    CaptionLobby& l = setUpCaptionLobby();
    // The test skin places the tournament-lobby button: take it away for this case.
    if (l.m_btnGotoTournamentLobby.isValid())
        l.m_btnGotoTournamentLobby.destroyWindow();
    ASSERT_FALSE(l.m_btnGotoTournamentLobby.isValid());
    state(true, true);
    l.m_currentView = Poker::forms::LobbyMode::Tournaments;
    l.expireRefreshClock();
    EXPECT_TRUE(l.m_btnGoto.isVisible());
    EXPECT_EQ(str(l.m_btnGoto.text()), "Lobby");
    EXPECT_FALSE(l.m_btnGoto.isEnabled());
    EXPECT_FALSE(l.m_btnWaitList.isVisible());

    showTables(1, {table(41, 6, 6)}, 0);
    l.expireRefreshClock();
    EXPECT_EQ(str(l.m_btnGoto.text()), "Go to table");
    EXPECT_TRUE(l.m_btnGoto.isEnabled());
    EXPECT_TRUE(l.m_btnWaitList.isVisible());

    l.m_idxPromo = Poker::forms::LobbyMode::Promo;
    l.m_currentView = Poker::forms::LobbyMode::Promo;
    l.expireRefreshClock();
    EXPECT_FALSE(l.m_btnGoto.isVisible());
    EXPECT_FALSE(l.m_btnGoto.isEnabled());
    EXPECT_FALSE(l.m_btnWaitList.isVisible());
    if (l.m_chkUseFilter.isValid())
    {
        EXPECT_FALSE(l.m_chkUseFilter.isEnabled());
    }
}

}  // namespace

namespace
{

// A login on its way: the login item and button stay off until it is answered.
TEST_F(MainLobbyCaptionTest, APendingLoginKeepsTheLoginOff)
{
    CaptionLobby& l = setUpCaptionLobby();
    state(true, false);
    l.expireRefreshClock();
    ASSERT_TRUE(l.menuBar().findItem(40101)->isEnabled());
    model.login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(model.isRequestPending(4, 0));
    l.expireRefreshClock();
    EXPECT_FALSE(l.menuBar().findItem(40101)->isEnabled());
    EXPECT_TRUE(l.menuBar().findItem(40102)->isEnabled()) << "creating an account stays offered";
}

}  // namespace

}  // namespace zad_main_lobby_menu_test
