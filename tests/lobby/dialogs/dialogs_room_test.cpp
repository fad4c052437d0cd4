// The lobby dialogs with the application object over a room on loopback: the prize box of a
// late-registration result and the links of a server text.
#include <QDesktopServices>
#include <QImage>
#include <QWidget>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/notification_pump.h"
#include "config/poker_configuration.h"
#include "datamodel/login_state.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/connection_state_dialog.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "scl/screen_size.h"
#include "protocol/core/message.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

namespace
{

using zad::base::CStringUtf8;
constexpr int kWaitMs = 3000;
constexpr std::uint32_t kGameTypeHoldem = 'H';

// Records the windows the application object asks for.
class RecordingHelper : public zad::test::IdleAppManagerHelper
{
public:
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        const Poker::CTableInfo& table, const void*,
                                        Poker::gui::CPokerDialogsHolder*) override
    {
        tables.push_back(table.m_id);
        return nullptr;
    }
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        lobbies.push_back(tournamentId);
        return nullptr;
    }
    std::vector<std::uint32_t> tables;
    std::vector<std::uint32_t> lobbies;
};

// The program's table window services as far as this folder makes them: the prize box.
class PrizeServices : public managertest::QuietTableWindowServices
{
public:
    void showTournamentPrize(Poker::gui::IPokerDialog* owner, const CStringUtf8& text) override
    {
        Poker::forms::showTournamentPrizeBox(owner, text);
    }
};

// The main window of the test.
class MainWindow : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    MainWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "main"; }
};

// Captures what the program would hand to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < kWaitMs / 10; ++i)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

bool pumpUntil(const std::function<bool()>& condition, int ms = kWaitMs)
{
    return dialogstest::spinUntil(condition, ms);
}

class DialogsRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->setTableWindowServices(&services);
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        gameServer = managertest::connectToRoom(model, room, eventually);
        ASSERT_TRUE(gameServer) << room.lastMessagesText();
        gameServer->setAppServer(true);
        // The lobby's game server list: game1 plays hold'em.
        Poker::CServerInfo info;
        info.m_id = 1;
        info.m_gameTypes = {static_cast<std::int32_t>(kGameTypeHoldem)};
        model.serverInfoList().update(info, "game",
                                      Poker::cdm::CServerAddress("127.0.0.1", room.port("game1")));
        model.serverInfoList().setState(Poker::cdm::CServerAddress("127.0.0.1", room.port("game1")), 4);
        model.loginState().setConfigured(true);
        main = std::make_unique<MainWindow>(&model, manager->notificationPump());
        main->createTopLevel(nullptr);
        main->showWindow(true);
        manager->setMainDialog(main.get());
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        if (main)
            main->destroyWindow();
        manager.reset();
        main.reset();
        gameServer = Poker::cdm::CServerRef();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    Poker::forms::ICustomTextMessagePanel* placePanel(const char* text)
    {
        Poker::gui::IPokerPanel* made = main->createPanel(
            main.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ICustomTextMessagePanel::createInstance(
                    0, manager->dataModel(), manager->notificationPump(), main.get(), nullptr, text, 60, false));
            },
            false, false);
        return dynamic_cast<Poker::forms::ICustomTextMessagePanel*>(made);
    }

    RecordingHelper helper;
    PrizeServices services;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<MainWindow> main;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}, zad::test::RoomServerOptions{"game1"}}};
    Poker::cdm::CServerRef gameServer;
};

TEST_F(DialogsRoomTest, ALateRegistrationPrizeShowsTheSkinnedBoxOverTheMainWindow)
{
    manager->notificationPump()->release();
    auto message = zad::test::GameRoom::create("TournamentResultAfterLateRegistrationFinished");
    zad::test::GameRoom::setField(*message, "tournamentId", "600");
    zad::test::GameRoom::setField(*message, "playerEntryIdx", "0");
    zad::test::GameRoom::setField(*message, "withPrize", "1");
    zad::test::GameRoom::setField(*message, "text", "12th place: $40");
    room.push("game1", std::move(message));
    ASSERT_TRUE(pumpUntil(
        [] { return dialogstest::shownForm<Poker::forms::CSkinnableMessageBoxDialog>() != nullptr; }))
        << room.lastMessagesText();
    auto* box = dialogstest::shownForm<Poker::forms::CSkinnableMessageBoxDialog>();
    EXPECT_EQ(dialogstest::str(box->getSkinNodeName()), "/tourskinmsgbox");
    EXPECT_EQ(dialogstest::str(box->messageLabel()->text()), "12th place: $40");
    auto* widget = qobject_cast<QWidget*>(box->object());
    EXPECT_EQ(widget->windowTitle(), QString("Tournament"));
    EXPECT_EQ(widget->parentWidget(), qobject_cast<QWidget*>(main->object())) << "over the main window";
    box->okButton()->click();
    EXPECT_TRUE(pumpUntil([] { return dialogstest::liveForms<Poker::forms::CSkinnableMessageBoxDialog>() == 0; }));
}

TEST_F(DialogsRoomTest, ATournamentLinkAsksTheLobbyAndOpensTheLobbyOncePerClickWhenTheDetailsArrive)
{
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("<a href=\"poker://tournament/15\">Sunday</a>");
    ASSERT_NE(panel, nullptr);
    panel->onLinkClicked(panel->messageLabel(), "poker://tournament/15");
    ASSERT_TRUE(room.waitFor("lobby", "GetLobbyTournamentInfo", zad::test::fieldIs("tournamentId", "15"), kWaitMs))
        << room.lastMessagesText();
    panel->onLinkClicked(panel->messageLabel(), "poker://tournament/15");
    EXPECT_EQ(panel->pendingTournamentLobbies().size(), 2u);
    EXPECT_TRUE(helper.lobbies.empty());
    // The details arrive: one lobby request per click.
    Poker::CTournamentInfo tournament;
    tournament.m_id = 15;
    tournament.m_state = 'R';
    manager->dataModel()->tournaments().applyTournamentInfo(tournament);
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(Poker::cdm::CNotification(32, 15u));
    EXPECT_TRUE(panel->pendingTournamentLobbies().empty());
    EXPECT_EQ(helper.lobbies.size(), 2u);
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

TEST_F(DialogsRoomTest, AGameTypeTableLinkAsksForTheListOnceAndOpensTheTableWhenItArrives)
{
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("table");
    ASSERT_NE(panel, nullptr);
    const std::string link = "poker://table/33/0/" + std::to_string(kGameTypeHoldem);
    panel->onLinkClicked(panel->messageLabel(), link.c_str());
    const zad::test::RoomWait asked = room.waitFor(
        "game1", "GetTablesList", zad::test::fieldIs("gameType", std::to_string(kGameTypeHoldem)), kWaitMs);
    ASSERT_TRUE(asked) << room.lastMessagesText();
    EXPECT_EQ(panel->heldServerCount(), 1u);
    // While that request is pending, a server coming back asks nothing more.
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(Poker::cdm::CNotification(2));
    EXPECT_EQ(room.expectNone("game1", "GetTablesList", {}, 300), "");

    Poker::CTableInfoPermanent permanent;
    permanent.m_id = 33;
    permanent.m_gameType = kGameTypeHoldem;
    permanent.m_seats = 6;
    permanent.m_moneyType = 'R';
    manager->dataModel()->tables().setTablePermanent(33, permanent);
    Poker::CTableInfoState state;
    state.m_gameServerId = 1;
    manager->dataModel()->tables().setTableState(33, state);
    Poker::cdm::CNotification listed(20);
    listed.setIntParam(static_cast<std::int32_t>(kGameTypeHoldem));
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(listed);
    EXPECT_TRUE(panel->pendingGameTypeTables().empty());
    // The application object opens it: the table is selected at its server.
    EXPECT_TRUE(room.waitFor("game1", "SelectTable", zad::test::fieldIs("tableId", "33"), kWaitMs))
        << room.lastMessagesText();
    dynamic_cast<Poker::scl::IForm*>(panel)->close(0);
    EXPECT_EQ(panel->heldServerCount(), 0u) << "closing lets go of the server";
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

TEST_F(DialogsRoomTest, AGameTypeTableLinkWaitsForItsServerAndAsksWhenAConnectionIsBack)
{
    const Poker::cdm::CServerAddress address("127.0.0.1", room.port("game1"));
    manager->dataModel()->serverInfoList().setState(address, 3);
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("table");
    ASSERT_NE(panel, nullptr);
    const std::string link = "poker://table/33/0/" + std::to_string(kGameTypeHoldem);
    panel->onLinkClicked(panel->messageLabel(), link.c_str());
    EXPECT_EQ(room.expectNone("game1", "GetTablesList", {}, 300), "") << "the server is still connecting";
    EXPECT_EQ(panel->pendingGameTypeTables().size(), 1u);
    // Connected, and notification 2 says a connection is back: the list is asked for.
    manager->dataModel()->serverInfoList().setState(address, 4);
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(Poker::cdm::CNotification(2));
    EXPECT_TRUE(room.waitFor("game1", "GetTablesList",
                             zad::test::fieldIs("gameType", std::to_string(kGameTypeHoldem)), kWaitMs))
        << room.lastMessagesText();
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

TEST_F(DialogsRoomTest, OnlyTheRoomsOwnHttpsLinksCarryTheSessionsAuthToTheBrowser)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    manager->setRoomWebHosts({"room.example.net"});
    manager->dataModel()->setLastSessionToken("session-secret-1");
    Poker::forms::ICustomTextMessagePanel* panel = placePanel("links");
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        const char* link;
        const char* host;
        bool auth;
    };
    const Case cases[] = {
        {"http://example.com/news?a=1", "example.com", false},
        {"https://example.org/promo", "example.org", false},
        {"http://room.example.net/promo", "room.example.net", false},
        {"https://room.example.net/promo", "room.example.net", true},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(panel->onLinkClicked(panel->messageLabel(), c.link)) << c.link;
    ASSERT_TRUE(pumpUntil([&] { return catcher.urls.size() == std::size(cases); })) << catcher.urls.size();
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const QUrl& url = catcher.urls[i];
        EXPECT_EQ(url.host().toStdString(), cases[i].host);
        EXPECT_EQ(QUrlQuery(url).hasQueryItem("auth"), cases[i].auth) << url.toString().toStdString();
        if (cases[i].auth)
        {
            EXPECT_EQ(QUrlQuery(url).queryItemValue("auth").toStdString(), "session-secret-1");
        }
    }
    Poker::gui::IPokerPanel* owned = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    main->destroyPanel(owned);
}

// The connection state dialog writing down its lobby line after every notification it hears.
class WatchedConnectionState : public Poker::forms::CConnectionStateDialog
{
public:
    using CConnectionStateDialog::CConnectionStateDialog;
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        CConnectionStateDialog::handleNotification(notification);
        const std::int32_t type = notification.type();
        if (type == 1 || type == 2 || type == 3)
            lines.push_back(std::to_string(type) + " " + dialogstest::str(lobbyText()->text()) + " " +
                            imageOf(lobbyImages()));
    }
    static std::string imageOf(const CStateImages& images)
    {
        if (images.good->isValid() && !images.good->isHidden())
            return "good";
        if (images.bad->isValid() && !images.bad->isHidden())
            return "bad";
        if (images.unknown->isValid() && !images.unknown->isHidden())
            return "unknown";
        return "none";
    }
    std::vector<std::string> lines;
};

TEST_F(DialogsRoomTest, TheConnectionStateFollowsTheLobbyConnectionAsItDropsAndComesBack)
{
    manager->notificationPump()->release();
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    const Poker::cdm::CServerAddress game("127.0.0.1", room.port("game1"));
    Poker::CServerInfo info;
    info.m_id = 1;
    info.m_isAppServer = true;
    model.serverInfoList().update(info, "game", game);
    for (bool showGame : {true, false})
    {
        WatchedConnectionState dialog(&model, manager->notificationPump(), showGame);
        dialog.setAutoDelete(false);
        dialog.createTopLevel(nullptr);
        dialog.showWindow(true);
        ASSERT_TRUE(dialog.isValid());
        EXPECT_EQ(dialogstest::str(dialog.lobbyText()->text()), "Lobby server connected");
        EXPECT_EQ(WatchedConnectionState::imageOf(dialog.lobbyImages()), "good");
        EXPECT_EQ(dialog.gameText()->isHidden(), !showGame) << showGame;
        EXPECT_EQ(WatchedConnectionState::imageOf(dialog.gameImages()), showGame ? "good" : "none");

        room.close("lobby");
        ASSERT_TRUE(pumpUntil([&] { return !dialog.lines.empty() && dialog.lines.back().rfind("3 ", 0) == 0; }))
            << room.lastMessagesText();
        EXPECT_EQ(dialog.lines.back(), "3 Lobby server disconnected bad");
        // The connection comes back by itself: the attempt, then the connection.
        ASSERT_TRUE(pumpUntil([&] { return dialog.lines.back().rfind("2 ", 0) == 0; }, 8000));
        EXPECT_EQ(dialog.lines.back(), "2 Lobby server connected good");
        const auto attempt = std::find_if(dialog.lines.begin(), dialog.lines.end(),
                                          [](const std::string& line) { return line.rfind("1 ", 0) == 0; });
        ASSERT_NE(attempt, dialog.lines.end());
        EXPECT_TRUE(*attempt == "1 Lobby server connecting unknown" || *attempt == "1 Lobby server connected good")
            << *attempt;
        EXPECT_EQ(dialog.gameText()->isHidden(), !showGame) << "the game line keeps to the flag";

        if (showGame)
        {
            // The game line's three images, as the skin paints them at (18, 66).
            struct Case
            {
                std::int32_t state;
                const char* text;
                std::uint32_t pixel;
            };
            const Case cases[] = {{4, "Game server connected", 0x108030},
                                  {6, "Game server disconnected", 0x901010},
                                  {3, "Game server connecting", 0x606060}};
            for (const Case& c : cases)
            {
                model.serverInfoList().setState(game, c.state);
                dialog.handleNotification(Poker::cdm::CNotification(2));
                EXPECT_EQ(dialogstest::str(dialog.gameText()->text()), c.text);
                const QImage image = qobject_cast<QWidget*>(dialog.object())->grab().toImage();
                EXPECT_EQ(image.pixelColor(18, 66).rgb() & 0xFFFFFFu, c.pixel) << c.state;
                EXPECT_EQ(image.pixelColor(18, 30).rgb() & 0xFFFFFFu, 0x20C040u) << "the lobby stays connected";
                image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + "connection_state_game_" +
                           QString::number(c.state) + ".png");
            }
            model.serverInfoList().setState(game, 4);
        }
        dialog.destroyWindow();
    }
}

}  // namespace

#include "dialogs_room_test.moc"
