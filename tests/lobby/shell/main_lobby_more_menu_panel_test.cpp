#include "lobby/shell/main_lobby_more_menu_panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/xml/xml_document.h"
#include "config/poker_configuration.h"
#include "datamodel/notification.h"
#include "gui/skins_manager.h"
#include "scl/menu_events.h"
#include "scl/menu_item.h"
#include "scl/static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "datamodel/server_address.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_more_menu_panel_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CMainLobbyMoreMenuPanel;
using Poker::gui::CWidgetPokerDialog;
using M = CMainLobbyMoreMenuPanel;

class Opened : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// The lobby's menu handler: the commands and the ids of the items it was handed.
class Commands : public Poker::scl::IMenuEvents
{
public:
    void onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id) override
    {
        EXPECT_EQ(menu, nullptr);
        ids.push_back(id);
        itemIds.push_back(item != nullptr ? item->id() : -1);
    }
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> itemIds;
};

class MenuHost : public HostDialog<CWidgetPokerDialog>
{
public:
    using HostDialog<CWidgetPokerDialog>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/more_menu_host"; }
};

class MoreMenuTest : public ShellTest
{
protected:
    void SetUp() override
    {
        fixtureCurrencies = false;
        ShellTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(&helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()),
                                                       m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
        m_host = std::make_unique<MenuHost>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        if (m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(m_panel))
            delete m_panel;
        m_panel = nullptr;
        m_host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        ShellTest::TearDown();
    }

    Poker::cdm::CClientDataModel& appModel() { return *app->dataModel(); }

    M* panel()
    {
        using Panel = Skinned<M>;
        m_panel = m_host->createPanel(
            m_host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new Panel(skin(), &appModel(), app->notificationPump(), m_host.get(), &commands, CStringUtf8());
            },
            false, false);
        EXPECT_NE(m_panel, nullptr);
        if (m_panel == nullptr)
            return nullptr;
        m_panel->panelWindow()->showWindow(true);
        auto* made = dynamic_cast<M*>(m_panel);
        // The rows come just after the set-up.
        EXPECT_TRUE(spinUntil([&] { return !made->rows().empty(); }));
        return made;
    }

    void signIn()
    {
        appModel().playerState().setPlayerId(kPlayer);
        appModel().loginState().setConfigured(true);
        appModel().loginState().setLoggedIn(true);
    }

    static std::string leftText(M* made, std::int32_t row)
    {
        Poker::scl::CTouchedListViewCellData cell;
        made->fillCell(&made->list(), row, 0, false, cell);
        return str(cell.item("leftText")->text);
    }
    static std::uint32_t leftColour(M* made, std::int32_t row)
    {
        Poker::scl::CTouchedListViewCellData cell;
        made->fillCell(&made->list(), row, 0, false, cell);
        return cell.item("leftText")->color;
    }
    static std::vector<std::int32_t> enabledCodes(M* made)
    {
        std::vector<std::int32_t> codes;
        for (const M::MenuItemHandler& row : made->rows())
            if (row.enabled)
                codes.push_back(row.code);
        return codes;
    }
    static std::int32_t rowOf(M* made, std::int32_t code)
    {
        for (std::size_t i = 0; i < made->rows().size(); ++i)
            if (made->rows()[i].code == code)
                return static_cast<std::int32_t>(i);
        return -1;
    }

    zad::test::IdleAppManagerHelper helper;
    Commands commands;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<MenuHost> m_host;
    Poker::gui::IPokerPanel* m_panel = nullptr;

private:
    QTemporaryDir m_dir;
};

TEST_F(MoreMenuTest, RowsComeInOrderAndTheirStateFollowsConnectionAndLogin)
{
    M* made = panel();
    ASSERT_NE(made, nullptr);
    std::vector<std::int32_t> codes;
    for (const M::MenuItemHandler& row : made->rows())
        codes.push_back(row.code);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{40199, 40118, 40222, 40122, 40148, 40155, 40101, 40111}));
    EXPECT_EQ(leftText(made, 0), "Two-factor settings");
    EXPECT_EQ(leftText(made, 7), "Log out");

    struct Case
    {
        const char* name;
        bool connected;
        bool loggedIn;
        std::vector<std::int32_t> enabled;
    };
    const Case cases[] = {
        {"offline", false, false, {40155}},
        {"connected only", true, false, {40155, 40101}},
        {"signed in", true, true, {40199, 40118, 40222, 40122, 40148, 40155, 40111}},
    };
    for (const Case& c : cases)
    {
        appModel().loginState().setConfigured(c.connected);
        appModel().loginState().setLoggedIn(c.loggedIn);
        // A player change rebuilds the rows.
        made->handleNotification(Poker::cdm::CNotification(15, 0, nullptr));
        EXPECT_EQ(enabledCodes(made), c.enabled) << c.name;
    }

    // A disabled row keeps the template's text colour, faded.
    appModel().loginState().setConfigured(false);
    made->handleNotification(Poker::cdm::CNotification(16, 0, nullptr));
    const QColor template_("#203040");
    const std::uint32_t faded = (0x90u << 24) | (static_cast<std::uint32_t>(template_.blue()) << 16) |
                                (static_cast<std::uint32_t>(template_.green()) << 8) |
                                static_cast<std::uint32_t>(template_.red());
    EXPECT_EQ(leftColour(made, rowOf(made, 40199)), faded);
    EXPECT_EQ(leftColour(made, rowOf(made, 40155)), 0u) << "an enabled row keeps the template's own colour";
}

TEST_F(MoreMenuTest, AnEnabledRowHidesThePanelAndHandsItsCodeToTheOwner)
{
    signIn();
    M* made = panel();
    ASSERT_NE(made, nullptr);
    made->onCellClick(&made->list(), rowOf(made, 40118), 0, Poker::scl::CPoint());
    ASSERT_TRUE(spinUntil([&] { return !commands.ids.empty(); }));
    EXPECT_EQ(commands.ids, std::vector<std::int32_t>{40118});
    EXPECT_EQ(commands.itemIds, std::vector<std::int32_t>{40118});
    EXPECT_TRUE(made->hiding);
}

TEST_F(MoreMenuTest, ADisabledRowOnlyClearsTheSelection)
{
    appModel().loginState().setConfigured(true);
    M* made = panel();
    ASSERT_NE(made, nullptr);
    const std::int32_t logout = rowOf(made, 40111);
    ASSERT_FALSE(made->rows()[static_cast<std::size_t>(logout)].enabled);
    made->list().setSelectedIndex(logout);
    made->onCellClick(&made->list(), logout, 0, Poker::scl::CPoint());
    spinFor(100);
    EXPECT_TRUE(commands.ids.empty());
    EXPECT_FALSE(made->hiding);
    EXPECT_EQ(made->list().selectedIndex(), -1);
}

TEST_F(MoreMenuTest, TheStatisticsRowOpensTheConfiguredPageAndNothingWithoutOne)
{
    signIn();
    Opened opened;
    QDesktopServices::setUrlHandler("https", &opened, "open");
    QDesktopServices::setUrlHandler("http", &opened, "open");
    M* made = panel();
    ASSERT_NE(made, nullptr);
    made->onCellClick(&made->list(), rowOf(made, 40122), 0, Poker::scl::CPoint());
    spinFor(100);
    EXPECT_TRUE(opened.urls.empty()) << "no address configured: nothing opens, not a made-up page";
    EXPECT_TRUE(commands.ids.empty());

    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<mini-config><custom-options><option name=\"PersonalStatisticsURL\" "
                               "value=\"https://stats.example.org/me\" use-in-client=\"true\"/>"
                               "</custom-options><rate-table/></mini-config>"));
    appModel().miniConfig().load(document.root());
    delete m_panel;
    made = panel();
    ASSERT_NE(made, nullptr);
    made->onCellClick(&made->list(), rowOf(made, 40122), 0, Poker::scl::CPoint());
    ASSERT_TRUE(spinUntil([&] { return !opened.urls.empty(); }));
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(opened.urls[0].host(), "stats.example.org");
    EXPECT_EQ(opened.urls[0].path(), "/me");
    EXPECT_TRUE(commands.ids.empty()) << "the statistics row is the panel's own";
}

TEST_F(MoreMenuTest, VersionLineCancelAndClicksOutsideTheTextBackground)
{
    M* made = panel();
    ASSERT_NE(made, nullptr);
    auto* version = dynamic_cast<Poker::scl::IWindow*>(&made->versionLabel());
    ASSERT_TRUE(version->isValid());
    EXPECT_EQ(str(version->text()), "Version 7.9.2.158317 (8.1.1.10) 100");
    auto* cancel = dynamic_cast<Poker::scl::IWindow*>(&made->cancelButton());
    ASSERT_TRUE(cancel->isValid());
    EXPECT_EQ(str(cancel->text()), "Cancel") << "the skin asks for the text";
    const QImage picture = m_host->grabbed();
    keepPicture(picture, "more_menu");
    EXPECT_EQ(QColor(picture.pixel(104, 404)).red(), 0xB0) << "the cancel button's strip";

    made->onMouseDown(Poker::scl::CPoint(20, 300), true, false);
    EXPECT_FALSE(made->hiding) << "inside the text background";
    made->onMouseDown(Poker::scl::CPoint(20, 420), true, false);
    EXPECT_TRUE(made->hiding);

    delete m_panel;
    made = panel();
    ASSERT_NE(made, nullptr);
    made->onClick(&made->cancelButton());
    EXPECT_TRUE(made->hiding);
    EXPECT_TRUE(commands.ids.empty());
}

TEST_F(MoreMenuTest, APendingLoginDisablesTheLoginRowUntilAPlayerChangeAfterItsAnswer)
{
    auto* config = Poker::common::CPokerConfiguration::instance();
    const bool simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    {
        zad::test::GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
        zad::test::HttpServer http;
        zad::test::RoomScript script(room, http);
        // Held before the script's own answer: the login stays pending until released, and then
        // only its Result comes.
        room.addRule(zad::test::RoomRule::on("Login").withResult(zad::test::RoomResult{0, -1, ""}).hold());
        script.installLogin();
        const auto pumpUntil = [&](const std::function<bool()>& done) {
            return spinUntil(
                [&] {
                    app->notificationPump()->work();
                    return done();
                },
                5000);
        };
        appModel().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(pumpUntil([&] { return appModel().loginState().isConfigured(); })) << room.lastMessagesText();
        M* made = panel();
        ASSERT_NE(made, nullptr);
        made->fillMenu();
        EXPECT_EQ(enabledCodes(made), (std::vector<std::int32_t>{40155, 40101}));
        appModel().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(room.waitFor("lobby", "Login", {}, 3000)) << room.lastMessagesText();
        made->fillMenu();
        EXPECT_EQ(enabledCodes(made), std::vector<std::int32_t>{40155}) << "a login is under way";
        room.releaseHeld();
        ASSERT_TRUE(pumpUntil([&] { return !appModel().isRequestPending(4, 0); })) << room.lastMessagesText();
        EXPECT_EQ(enabledCodes(made), std::vector<std::int32_t>{40155}) << "the rows stay until a player change";
        made->handleNotification(Poker::cdm::CNotification(15, 0, nullptr));
        const std::vector<std::int32_t> expected =
            appModel().loginState().isLoggedIn()
                ? std::vector<std::int32_t>{40199, 40118, 40222, 40122, 40148, 40155, 40111}
                : std::vector<std::int32_t>{40155, 40101};
        EXPECT_EQ(enabledCodes(made), expected);
        delete m_panel;
        m_panel = nullptr;
    }
    config->setEnableSimpleSocket(simpleSocket);
}

}  // namespace

}  // namespace zad_main_lobby_more_menu_panel_test

#include "main_lobby_more_menu_panel_test.moc"
