#pragma once

// The client as its main routine runs it, against the scripted room: the application object with
// the program's user-interface helper, table-window services and lobby makers, started over TLS
// (raw frames or WebSocket), the room's web host given, the real lobby made from the test skin as
// the main dialog, and a small login dialog that logs "alice" in. A test runs its steps inside the
// lobby's event loop (runPath) and ends by closing the lobby.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "client/app_manager_helper.h"
#include "client/program_seat_money_dialogs.h"
#include "client/program_table_forms.h"
#include "client/program_windows.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby.h"
#include "lobby/main_lobby_run.h"
#include "protocol/core/message.h"
#include "scl/message_box.h"
#include "scl/screen_size.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "utils/skinned/login_drivers.h"
#include "utils/skinned/tt_filter_instances.h"

namespace lobbypath
{

using zad::base::CStringUtf8;

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

inline QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window == nullptr ? nullptr : qobject_cast<QWidget*>(window->object());
}

inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 15000)
{
    return zad::test::spinUntil(done, milliseconds);
}

// The login dialog the drivers fill: it answers with the name and password at once.
class QuickLoginDialog : public Poker::utils::ILoginDialog
{
public:
    explicit QuickLoginDialog(int& runs) : m_runs(runs) {}
    CStringUtf8 userName() const override { return m_user; }
    void setUserName(const CStringUtf8& name) override { m_user = name; }
    CStringUtf8 password() const override { return m_password; }
    void setPassword(const CStringUtf8& password) override { m_password = password; }
    CStringUtf8 tfaCode() const override { return CStringUtf8(); }
    bool rememberPassword() const override { return false; }
    void setRememberPassword(bool) override {}
    std::int32_t runModal(Poker::gui::IPokerDialog*) override
    {
        ++m_runs;
        m_user = CStringUtf8("alice");
        m_password = CStringUtf8("secret");
        return 1;
    }

private:
    int& m_runs;
    CStringUtf8 m_user;
    CStringUtf8 m_password;
};

class QuickLoginWindows : public Poker::utils::ILoginWindows
{
public:
    bool isLoginDialogOpen() override { return false; }
    std::unique_ptr<Poker::utils::ILoginDialog> createLoginDialog(Poker::cdm::CClientDataModel*,
                                                                  Poker::cc::CNotificationPumpBase*, bool,
                                                                  bool) override
    {
        return std::make_unique<QuickLoginDialog>(runs);
    }
    bool isLoginTfaCodePanelOpen() override { return false; }
    void activateLoginTfaCodePanel() override {}
    std::unique_ptr<Poker::utils::ILoginTfaCodeDialog> createLoginTfaCodeDialog(Poker::cdm::CClientDataModel*,
                                                                                Poker::cc::CNotificationPumpBase*,
                                                                                bool) override
    {
        return nullptr;
    }
    void switchLoginDialogToTfa() override {}

    int runs = 0;
};

// The program's manager with its own logging and skins left out (the test skin stands in) and the
// table notices it announces recorded on their way.
class PathManager : public Poker::cc::CAppManager
{
public:
    using CAppManager::CAppManager;
    void initLogging() override {}
    void loadSkins() override
    {
        pokertabletest::loadAllTableSkins();
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((clientContent + "skins/client/base").c_str()));
    }
    // The content folder whose client skin the lobby is made from.
    std::string clientContent = zad::test::testSkinContentPath();
    void postTableNotification(std::unique_ptr<Poker::cdm::CNotification> notification) override
    {
        notices.push_back(notification->type());
        CAppManager::postTableNotification(std::move(notification));
    }
    std::vector<std::int32_t> notices;
};

// The program's table-window services, counting the context banners asked for.
class PathTableServices : public Poker::main::CProgramTableWindowServices
{
public:
    using CProgramTableWindowServices::CProgramTableWindowServices;
    Poker::gui::IPokerDialog* createContextBanner(Poker::gui::IPokerDialog* owner, const CStringUtf8& url) override
    {
        banners.push_back({owner, str(url)});
        return nullptr;
    }
    std::vector<std::pair<Poker::gui::IPokerDialog*, std::string>> banners;
};

enum class Transport
{
    TlsRaw,
    TlsWebSocket,
};

inline void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

template <class Lobby>
class LobbyPathFixture : public testing::TestWithParam<Transport>
{
protected:
    static constexpr const char* kWsPath = "/ws";

    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_lobby_path";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(m_home.isValid());
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::scl::setSkinnedMessageBoxes(false);
        m_saved = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CONFIG_HOME")};
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
        QDir(m_home.path()).mkpath("run");
        QDir(m_home.path()).mkpath("program");
        // The player's stored choices (the lobby's tab, filters) are this test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path() + "/settings");
        auto* config = Poker::common::CPokerConfiguration::instance();
        m_simpleSocket = config->enableSimpleSocket();
        m_webSockets = config->enableWebSocketFrameDistiler();
        m_contextBanners = config->useContextBanners();
        config->setEnableSimpleSocket(false);
        // The lobby's skin: the test skin with its filter row in one row under the filter
        // background (the create and my-tournaments buttons beside the filter button, no
        // combined filter bar, which the filter forms' own tests use at 400 pixels high), so
        // that the lists get the form's height below it, as in the shipped skin.
        const std::string file = "skins/client/base/res.xml";
        // The shipped skin's line for the selected table's stakes (the test skin leaves it to the
        // tests that word it themselves).
        std::ofstream(m_skin.contentPath() + "skins/client/base/strings.txt", std::ios::app)
            << "\ndlg.mainlobby.selected-table-info-text:=%1/%2 %3\n";
        zad::test::dropSkinNode(m_skin, file, "/tables_filter_combined_panel");
        for (const char* button : {"/mainlobby/btn_create_table/pos", "/mainlobby/btn_my_tournaments/pos"})
        {
            zad::test::setSkinAttribute(m_skin, file, button, "x", "620");
            zad::test::setSkinAttribute(m_skin, file, button, "y", "42");
            zad::test::setSkinAttribute(m_skin, file, button, "w", "80");
            zad::test::setSkinAttribute(m_skin, file, button, "h", "20");
        }
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* config = Poker::common::CPokerConfiguration::instance();
        config->setEnableSimpleSocket(m_simpleSocket);
        config->setEnableWebSocketFrameDistiler(m_webSockets);
        config->setUseContextBanners(m_contextBanners);
        qputenv("XDG_DATA_HOME", m_saved[0]);
        qputenv("XDG_CONFIG_HOME", m_saved[1]);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        // The lobby's tabs wrote the player's choices into the process's filter models: the next
        // test starts from none.
        Poker::utils::resetFilterInstancesForTests();
    }

    bool webSocket() const { return GetParam() == Transport::TlsWebSocket; }

    // The room's servers for the transport: TLS with client certificates, raw frames or
    // WebSocket (the lobby under its own path).
    std::vector<zad::test::RoomServerOptions> roomServers() const
    {
        const zad::test::RoomFraming framing =
            webSocket() ? zad::test::RoomFraming::WebSocket : zad::test::RoomFraming::Raw;
        zad::test::RoomServerOptions lobby = zad::test::RoomScript::lobbyServer(248, framing);
        lobby.tls = true;
        if (webSocket())
            lobby.wsPath = kWsPath;
        zad::test::RoomServerOptions game{"game1", framing, true};
        return {lobby, game};
    }

    // Steps 11 to 21 of the client's run with `steps` inside the lobby's event loop. Answers the
    // loop's exit code (the steps end by closing the lobby; one that leaves it open is closed
    // after them).
    int runPath(zad::test::GameRoom& room, zad::test::RoomScript& script, const std::function<void(Lobby&)>& steps)
    {
        script.installLogin();
        script.installLobbyLists();
        script.installTables();

        Poker::main::AppManagerHelperWindows windows;
        Poker::main::CAppManagerHelper helper(loginWindows, windows);
        manager = std::make_unique<PathManager>(&helper, CStringUtf8((m_home.path() + "/program/").toUtf8().constData()),
                                                m_home.path() + "/run");
        helper.setAppManager(manager.get());
        manager->clientContent = m_skin.contentPath();
        const QString content = QString::fromUtf8(manager->contentPath().c_str());
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        QFile::copy(QString::fromStdString(zad::test::testSkinContentPath() + "strings.txt"), content + "strings.txt");
        QByteArray ini = "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" +
                         QByteArray::number(room.port("lobby")) + "\n";
        ini += webSocket() ? QByteArray("EnableWebSockets=true\nLobbyWsURI=") + kWsPath + "\n"
                           : QByteArray("EnableWebSockets=false\n");
        writeFile(content + "Client.ini", ini);
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->setClosingPause(std::chrono::milliseconds(0));

        services = std::make_unique<PathTableServices>(*manager);
        manager->setTableWindowServices(services.get());
        Poker::main::CProgramPageDialogServices pageServices;
        manager->setPageDialogServices(&pageServices);
        int result = -2;
        {
            Poker::main::CProgramSeatMoneyDialogsInstall seatMoneyDialogs(*manager);
            Poker::main::CProgramTableFormsInstall tableForms;
            Poker::forms::setLobbyPanelFactories(Poker::main::programLobbyPanelFactories());
            // The lobby host of "Client.ini" is the room's own web host, as the program gives it.
            manager->setRoomWebHosts({manager->readConnectionSettings().host});

            EXPECT_TRUE(manager->startApp(false, 1)) << room.lastMessagesText();
            // The boxes as plain Qt boxes, which a test finds and answers.
            Poker::scl::setSkinnedMessageBoxes(false);
            if (manager->dataModel() != nullptr)
            {
                manager->getNetworkClient();
                Poker::forms::MainLobbyRunSteps run;
                run.makeLobby = [this](Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
                {
                    auto made = std::make_unique<Lobby>(model, pump);
                    lobby = made.get();
                    return std::unique_ptr<Poker::forms::CMainLobby>(std::move(made));
                };
                run.showFailure = [](const CStringUtf8& text) { ADD_FAILURE() << str(text); };
                run.runEventLoop = [&](Poker::forms::CMainLobby&)
                {
                    QObject context;
                    QTimer::singleShot(0, &context,
                                       [&]
                                       {
                                           inLoop = true;
                                           steps(*lobby);
                                           if (lobby != nullptr && lobby->isValid())
                                               closeAsPlayer(*lobby);
                                       });
                    // A lobby whose close does not end the loop fails here instead of hanging.
                    QTimer::singleShot(120000, &context, [] { QCoreApplication::exit(-7); });
                    return QApplication::exec();
                };
                result = Poker::forms::runMainLobby(*manager, run);
                lobby = nullptr;
                afterLoop();
            }
            manager->stopApp();
            stopped();
            Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        manager->setPageDialogServices(nullptr);
        manager->setTableWindowServices(nullptr);
        helper.setAppManager(nullptr);
        manager.reset();
        services.reset();
        return result;
    }

    // The player closes the lobby's window and says yes to the close question.
    static void closeAsPlayer(Poker::forms::CMainLobby& lobby)
    {
        QTimer yes;
        QObject::connect(&yes, &QTimer::timeout,
                         []
                         {
                             for (QWidget* w : QApplication::topLevelWidgets())
                                 if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
                                     if (QAbstractButton* button = box->button(QMessageBox::Yes))
                                         button->click();
                         });
        yes.start(20);
        if (QWidget* window = widgetOf(&lobby))
            window->close();
        yes.stop();
    }

    // What a test checks once the loop has ended and before the manager stops.
    std::function<void()> afterLoop = [] {};
    // What a test checks once the manager has stopped, before it goes.
    std::function<void()> stopped = [] {};

    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // Pumps the notifications as the loop does until the condition holds.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 15000)
    {
        return spinUntil(
            [&]
            {
                manager->notificationPump()->work();
                return done();
            },
            milliseconds);
    }

    QuickLoginWindows loginWindows;
    std::unique_ptr<PathManager> manager;
    std::unique_ptr<PathTableServices> services;
    Lobby* lobby = nullptr;
    bool inLoop = false;

    // The lobby's skin copy, for a test's own nodes before the run.
    const zad::test::TestSkinCopy& skinCopy() const { return m_skin; }
    // A folder of this test's own.
    QString homePath() const { return m_home.path(); }

private:
    zad::test::TestSkinCopy m_skin;
    QTemporaryDir m_home;
    std::vector<QByteArray> m_saved;
    bool m_simpleSocket = false;
    bool m_webSockets = false;
    bool m_contextBanners = false;
    int m_idiom = 0;
};

}  // namespace lobbypath
