/*
 * Runs the main menu against a scripted room on the local machine: the home page's Account row has
 * to log the player in before its page opens, and the account dialogs may send their changes only
 * when confirmed. The fixture builds the application object, a host window and a navigation panel
 * whose view stack has the menu as its root. The test taps a row by calling the menu's click
 * handler, works the notification pump until the effect shows, then asks the room which messages
 * came in. Application, pump and data model must outlive the panels, which hold pointers to them.
 */
#include "lobby/shell/main_menu_panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/logging/logging_manager.h"
#include "config/poker_configuration.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/shell/main_menu_windows.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "protocol/core/message.h"
#include "scl/view_stack_controller.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_menu_pages_room_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CNavigationControllerPanelImpl;
using Poker::forms::IMainMenuPanel;
using Poker::forms::INavigationControllerPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using Poker::gui::IPokerPanel;
using Page = IMainMenuPanel::MenuPage;
using zad::test::RoomScript;

// Both values are searched for in the log text at the end of the test, so they must be strings
// that nothing else would log.
constexpr const char* kOldPassword = "0ld-Secret-71";
constexpr const char* kNewPassword = "N3w-Secret-94";

// The login dialog: logs the room's player in through the application, as the real one does.
class RoomLoginHelper : public zad::test::IdleAppManagerHelper
{
public:
    // Reports success while the login is still under way: login() only starts it, and the test
    // waits for the account page to learn that the room has answered. Needs app to be set.
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++logins;
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        return true;
    }
    // Not owned. The application takes this helper's address in its constructor, so the pointer
    // can only be filled in afterwards, which SetUp does.
    Poker::cc::CAppManager* app = nullptr;
    int logins = 0;
};

class MenuNav : public CNavigationControllerPanelImpl<CWidgetPokerPanel>
{
public:
    explicit MenuNav(Poker::cdm::CClientDataModel* model)
        : CNavigationControllerPanelImpl<CWidgetPokerPanel>(model, nullptr, nullptr, nullptr, nullptr)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/menu_cases/nav"; }
};

class MenuHost : public HostDialog<CWidgetPokerDialog>
{
public:
    using HostDialog<CWidgetPokerDialog>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/menu_cases/host"; }
};

// Serves as each account dialog of the test, since the factory there ignores the kind asked for.
// The collected change therefore fills the fields of the password, e-mail and address messages
// together.
class PasswordDialog : public Poker::forms::IAccountDialog
{
public:
    // The result is copied, so it is fixed for the life of this dialog. The counter belongs to the
    // test and is shared by reference, because the factory makes a new dialog for each request.
    PasswordDialog(std::int32_t result, int& runs) : m_result(result), m_runs(runs) {}
    std::int32_t runModal(Poker::scl::IForm*) override
    {
        ++m_runs;
        return m_result;
    }
    Poker::forms::CAccountChange collected() const override
    {
        Poker::forms::CAccountChange change;
        change.oldPassword = kOldPassword;
        change.newPassword = kNewPassword;
        change.firstName = "Alice";
        change.lastName = "Liddell";
        change.address = "1 Rabbit Hole";
        change.city = "Oxford";
        change.zipCode = "OX1";
        change.countryId = 44;
        change.state = "Oxon";
        change.phoneNumber = "+441865000000";
        change.eMail = "alice@example.org";
        return change;
    }

private:
    std::int32_t m_result;
    int& m_runs;
};

// The menu over the application object whose data model talks to the scripted room; the
// application's pump hands the model's notifications to the menu's pages.
class MenuPagesRoomTest : public ShellTest
{
protected:
    // A failed assertion leaves SetUp early with app and m_host still null; gtest runs TearDown
    // all the same, so TearDown must cope with that.
    void SetUp() override
    {
        fixtureCurrencies = false;
        ShellTest::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is a single shared instance, so the old value is kept here and put
        // back at the end of TearDown for the tests that follow.
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        ASSERT_TRUE(m_dir.isValid());
        // setPath has no effect on QSettings objects that already exist, so it comes before the
        // application is made.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(&helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()),
                                                       m_dir.path() + "/run");
        helper.app = app.get();
        app->initDataModel(false);
        app->notificationPump()->release();
        m_host = std::make_unique<MenuHost>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    // Goes from the outside in: the menu and its navigation panel point at the data model and the
    // pump, so they and the host are gone before the application is reset.
    void TearDown() override
    {
        // The panel may already have been destroyed along with its window; isAlive keeps it from
        // being destroyed twice.
        if (m_nav != nullptr && IPokerPanel::isAlive(m_nav))
            m_host->destroyPanel(m_nav);
        spinFor(50);
        m_host.reset();
        // Objects given to deleteLater wait for the event loop. They are deleted here by hand,
        // while the data model they may use still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setAccountDialogFactory(nullptr);
        app.reset();
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    Poker::cdm::CClientDataModel& appModel() { return *app->dataModel(); }
    INavigationControllerPanel* nav() { return dynamic_cast<INavigationControllerPanel*>(m_nav); }

    // Spins with the pump working until done.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        // The pump is worked before each check, so done() sees the effects of what was delivered
        // in the same round.
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return done();
            },
            milliseconds);
    }

    // Makes the navigation panel, then the menu inside its view area, then registers the menu as
    // the root view. From there the stack counts one view, and a page opened by a tap makes it
    // two. Returns null when either panel can't be made; the caller doesn't own the result.
    IMainMenuPanel* homeMenu()
    {
        m_nav = m_host->createPanel(
            m_host.get(), [&]() -> IPokerPanel* { return new MenuNav(&appModel()); }, false, false);
        if (m_nav == nullptr)
            return nullptr;
        m_nav->panelWindow()->showWindow(true);
        // createPanel returns the general panel interface, so the maker stores the menu's own
        // interface here on the way.
        IMainMenuPanel* made = nullptr;
        IPokerPanel* placed = m_nav->panelDialog()->createPanel(
            win(nav()->viewArea),
            [&]() -> IPokerPanel* {
                made = IMainMenuPanel::createInstance(0, &appModel(), app->notificationPump(), Page::kHomePage, nullptr,
                                                      CStringUtf8());
                made->setContentArea(win(nav()->viewArea));
                return dynamic_cast<IPokerPanel*>(made);
            },
            false, false);
        if (placed == nullptr)
            return nullptr;
        nav()->setRootView(placed->panelWindow(), new Poker::scl::CViewStackViewInfo{"dlg.main-menu-panel.games", "", ""},
                           false);
        made->setViewStack(nav()->viewStack.get());
        placed->panelWindow()->showWindow(true);
        return made;
    }

    // Finds a row by the text it would draw, having the menu fill a cell for each index. Returns
    // the row count when nothing matches, so check the result before using it as an index.
    static std::size_t rowOf(IMainMenuPanel* menu, const std::string& text)
    {
        for (std::size_t i = 0; i < menu->rows.size(); ++i)
        {
            Poker::scl::CTouchedListViewCellData cell;
            menu->fillCell(menu->list.get(), static_cast<std::int32_t>(i), 0, false, cell);
            if (str(cell.item("leftText")->text) == text)
                return i;
        }
        return menu->rows.size();
    }
    static void tap(IMainMenuPanel* menu, std::size_t row)
    {
        menu->onCellClick(menu->list.get(), static_cast<std::int32_t>(row), 0, Poker::scl::CPoint());
    }

    // Declared ahead of app, which holds its address, and so destroyed after it.
    RoomLoginHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<MenuHost> m_host;
    // Not owned: the host made the panel and destroys it.
    IPokerPanel* m_nav = nullptr;
    bool m_simpleSocket = false;

private:
    QTemporaryDir m_dir;
};

TEST_F(MenuPagesRoomTest, TheAccountRowLogsInFirstAndThePasswordChangeGoesOnlyWhenConfirmed)
{
    zad::test::GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    RoomScript script(room, http);
    // The answers are in place before the model connects, so the room can reply from the first
    // message on.
    script.installLogin();
    appModel().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(pumpUntil([&] { return appModel().loginState().isConfigured(); })) << room.lastMessagesText();

    IMainMenuPanel* home = homeMenu();
    ASSERT_NE(home, nullptr);
    home->buildRows();
    tap(home, rowOf(home, "Account"));
    // The login starts; the account page opens once the player's account has arrived.
    ASSERT_TRUE(pumpUntil([&] { return nav()->viewStack->views().size() == 2; })) << room.lastMessagesText();
    EXPECT_EQ(helper.logins, 1);
    EXPECT_TRUE(appModel().loginState().isLoggedIn());
    auto* account = dynamic_cast<IMainMenuPanel*>(nav()->viewStack->views().back());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->page, Page::kAccountPage);
    EXPECT_EQ(str(nav()->viewStack->topInfo()->titleKey), "dlg.main-menu-panel.home.account");

    int runs = 0;
    // The factory reads this by reference each time it makes a dialog. With 0 the first dialog
    // counts as cancelled; setting it to 1 later makes the second and the following ones
    // confirmed.
    std::int32_t answer = 0;
    Poker::forms::setAccountDialogFactory(
        [&](Poker::forms::AccountDialogKind, std::int32_t, Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*) {
            return std::unique_ptr<Poker::forms::IAccountDialog>(new PasswordDialog(answer, runs));
        });
    account->buildRows();
    const std::size_t change = rowOf(account, "Change password");
    ASSERT_LT(change, account->rows.size());
    tap(account, change);
    ASSERT_TRUE(pumpUntil([&] { return runs == 1; }));
    // Proving that nothing was sent means waiting out the whole 300 ms. The dialog has already
    // answered by now, as runs is 1.
    EXPECT_FALSE(room.waitFor("lobby", "ChangePassword", {}, 300).message) << "a cancelled dialog sends nothing";

    answer = 1;
    tap(account, change);
    ASSERT_TRUE(pumpUntil([&] { return runs == 2; }));
    // runs goes up inside runModal, before the menu can act on the result, so the message needs a
    // wait of its own.
    const zad::test::RoomWait sent = room.waitFor("lobby", "ChangePassword", {}, 3000);
    ASSERT_TRUE(sent.message) << room.lastMessagesText();
    EXPECT_EQ(str(sent.message->message->valueHolder<CStringUtf8>("oldPassword").value()), kOldPassword);
    EXPECT_EQ(str(sent.message->message->valueHolder<CStringUtf8>("newPassword").value()), kNewPassword);

    // The other account dialogs send what they collected.
    tap(account, rowOf(account, "Change e-mail"));
    ASSERT_TRUE(pumpUntil([&] { return runs == 3; }));
    const zad::test::RoomWait mail = room.waitFor("lobby", "ChangeEMail", {}, 3000);
    ASSERT_TRUE(mail.message) << room.lastMessagesText();
    EXPECT_EQ(str(mail.message->message->valueHolder<CStringUtf8>("eMail").value()), "alice@example.org");
    tap(account, rowOf(account, "Change address"));
    ASSERT_TRUE(pumpUntil([&] { return runs == 4; }));
    const zad::test::RoomWait address = room.waitFor("lobby", "ChangeMailingAddress", {}, 3000);
    ASSERT_TRUE(address.message) << room.lastMessagesText();
    EXPECT_EQ(str(address.message->message->valueHolder<CStringUtf8>("city").value()), "Oxford");
    EXPECT_EQ(str(address.message->message->valueHolder<CStringUtf8>("phoneNumber").value()), "+441865000000");

    // Both passwords have just travelled in a message, and neither may turn up in the log. The
    // text is copied with its size, so a zero byte inside it wouldn't cut the search short.
    const CStringUtf8 logged = zad::base::logging::CLoggingManager::instance().startupText();
    const std::string text(logged.c_str(), logged.size());
    EXPECT_EQ(text.find(kOldPassword), std::string::npos);
    EXPECT_EQ(text.find(kNewPassword), std::string::npos);
}

}  // namespace

}  // namespace zad_main_menu_pages_room_test
