#include "app/core_app_manager.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "app/client_start.h"
#include "app/session_auth_store.h"
#include "base/configurable.h"
#include "base/critical_section.h"
#include "base/exception.h"
#include "base/logging/logging_manager.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/desktop/desktop_utils.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "base/xml/xml_document.h"
#include "services/network_client.h"
#include "services/settings.h"
#include "services/web_services_requestor.h"
#include "tests/support/http_server.h"
#include "tests/base/config/log_lines.h"
#include "tests/support/game_room.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_app_manager_test
{

namespace
{

using Poker::cc::CCoreAppManager;
using Poker::common::CPokerConfiguration;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomServerOptions;

CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// What the manager asks of the model, beside what the model does.
class RecordingLink : public Poker::cc::CCoreDataModelLink
{
public:
    int closingRequests = 0;
    int clientVersions = 0;
    void requestAppWillBeClosed(Poker::cdm::CClientDataModel& model, void* requester) override
    {
        ++closingRequests;
        CCoreDataModelLink::requestAppWillBeClosed(model, requester);
    }
    void resendClientVersion(Poker::cdm::CClientDataModel& model) override
    {
        ++clientVersions;
        CCoreDataModelLink::resendClientVersion(model);
    }
};

class FailingInitializer : public zad::base::config::IInitializable
{
public:
    FailingInitializer() : IInitializable(CStringUtf8("Failing")) {}
    void initialize() override
    {
        throw zad::base::config::EInitException(CStringUtf8("Cannot init sockets Win32 library"));
    }
    void shutdown() override {}
};

// The file log would go to the program folder: the tests read the start-up buffer instead.
class TestManager : public CCoreAppManager
{
public:
    using CCoreAppManager::CCoreAppManager;
    void initLogging() override {}
};

std::vector<std::string> g_warnings;
void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings.push_back(text.toStdString());
}

// A temporary home with the content folder the loader would have filled, the configuration's
// switches restored, and the per-user keys of these tests removed.
class CoreAppManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        appDir = home.path() + "/program/";
        QDir().mkpath(appDir);
        content = home.path() + "/data/VantorPoker/Vantor Poker/content/";
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        writeFile(content + "strings.txt", "dlg.hands-history-options.default-folder-name:=Hands\n");
        {
            // Every test starts from these strings, whether or not an earlier one started a manager
            // (which loads them).
            CStringBundleHolder& holder = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(holder.lock);
            holder.suffix = "";
            holder.bundle.load(utf8(content + "strings.txt"));
        }
        for (const char* key : {"LastSessionAuth", "Lobby/DisplayMoneyType", "HandsHistoryDir", "HandsHistoryDays",
                                "SaveHandsHistory"})
            Poker::cc::CSettings().remove(key);
        CPokerConfiguration* config = CPokerConfiguration::instance();
        saved = {config->enableSimpleSocket(), config->enableWebSocketFrameDistiler(),
                 config->checkServerCertificate(), config->useServersPing(), config->disableLocalHandsHistory(),
                 config->saveHandsHistoryByDefault(), config->lobbyWsURI()};
        config->setEnableSimpleSocket(false);
        config->setEnableWebSocketFrameDistiler(false);
        config->setCheckServerCertificate(true);
        config->setUseServersPing(false);
        config->setDisableLocalHandsHistory(false);
        config->setSaveHandsHistoryByDefault(false);
        config->setLobbyWsURI(QStringLiteral("/lobby-ws"));
        g_warnings.clear();
    }
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        CPokerConfiguration* config = CPokerConfiguration::instance();
        config->setEnableSimpleSocket(saved.simpleSocket);
        config->setEnableWebSocketFrameDistiler(saved.webSockets);
        config->setCheckServerCertificate(saved.checkCertificate);
        config->setUseServersPing(saved.serversPing);
        config->setDisableLocalHandsHistory(saved.disableHandsHistory);
        config->setSaveHandsHistoryByDefault(saved.saveHandsHistory);
        config->setLobbyWsURI(saved.lobbyWsUri);
    }

    void writeClientIni(unsigned short port, const char* extra = "")
    {
        writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                              QByteArray::number(port) + "\nEnableWebSockets=false\n" + extra);
    }

    // A manager with the test certificates and a recording link; the closing pause is kept.
    std::unique_ptr<TestManager> makeManager(RecordingLink** link = nullptr)
    {
        auto manager = std::make_unique<TestManager>(utf8(appDir), home.path() + "/run");
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        auto recording = std::make_unique<RecordingLink>();
        if (link != nullptr)
            *link = recording.get();
        manager->setDataModelLink(std::move(recording));
        return manager;
    }

    static bool waitUntil(const std::function<bool()>& condition, int deadlineMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Takes the queued notifications of that type (the pump is still held, nothing is delivered).
    static std::vector<std::unique_ptr<Poker::cdm::CNotification>> takeOfType(Poker::cdm::CClientDataModel& model,
                                                                              std::int32_t type)
    {
        std::vector<std::unique_ptr<Poker::cdm::CNotification>> found;
        while (auto notification = model.notifications().take())
        {
            if (notification->type() == type)
                found.push_back(std::move(notification));
        }
        return found;
    }

    QTemporaryDir home;
    QString appDir;
    QString content;
    struct Saved
    {
        bool simpleSocket;
        bool webSockets;
        bool checkCertificate;
        bool serversPing;
        bool disableHandsHistory;
        bool saveHandsHistory;
        QString lobbyWsUri;
    } saved{};
};

TEST_F(CoreAppManagerTest, StartReachesTheLobbyOfClientIniAndStopAnnouncesTheCloseBeforeTheSocketGoes)
{
    RoomServerOptions lobby{"lobby", zad::test::RoomFraming::Raw, true};
    GameRoom room({lobby});
    writeClientIni(room.port("lobby"));
    RecordingLink* link = nullptr;
    auto manager = makeManager(&link);
    ASSERT_TRUE(manager->startApp(false, 1));
    EXPECT_TRUE(zad::test::startupContains("The app manager has been started."));
    for (const char* name : {"CSocketInitializer", "CSSLInitializer", "CLegacyInit"})
        EXPECT_TRUE(zad::test::startupContains(std::string("Initialized: ") + name)) << name;
    Poker::cdm::CClientDataModel* model = manager->dataModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(manager->notificationPump(), nullptr);
    ASSERT_NE(manager->notificationSink(), nullptr);
    EXPECT_NE(manager->appStateWatcher(), nullptr);
    EXPECT_EQ(model->lobbyServer().getAddress().wsURI, CStringUtf8("/lobby-ws"));

    ASSERT_TRUE(room.waitForConnections("lobby", 1)) << room.lastMessagesText();
    ASSERT_TRUE(waitUntil([&] { return model->lobbyServer().isConnected(); }));
    // The room asks for the client's certificate: the configured one was presented.
    EXPECT_TRUE(waitUntil([&] { return !room.connections("lobby").front().clientCommonName.empty(); }));

    // A language change: one notification 4 with the language, ClientVersion again.
    takeOfType(*model, Poker::cdm::NTTextsChanged);
    manager->setStringsSuffix(CStringUtf8("de"));
    const auto changed = takeOfType(*model, Poker::cdm::NTTextsChanged);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.front()->tag(), CStringUtf8("de"));
    EXPECT_EQ(link->clientVersions, 1);
    // The connection's own greeting went first; the new language follows it.
    zad::test::RoomWait version = room.waitFor(
        "lobby", "ClientVersion", [](const zad::test::RoomMessage& m) { return m.field("locale") == "de"; }, 3000);
    ASSERT_TRUE(version) << room.lastMessagesText();
    EXPECT_EQ(version.message->field("locale"), "de");

    // The lobby's session is open once it has answered the client; the room has no session.
    model->lobbyServer().setOpened(true);
    manager->stopApp();
    EXPECT_EQ(link->closingRequests, 1);
    EXPECT_EQ(manager->dataModel(), nullptr);
    EXPECT_EQ(manager->notificationPump(), nullptr);
    EXPECT_EQ(manager->appStateWatcher(), nullptr);
    EXPECT_TRUE(room.waitFor("lobby", "AppWillBeClosed", {}, 3000)) << room.lastMessagesText();
    EXPECT_TRUE(waitUntil([&] { return !room.connections("lobby").front().open; }));
    EXPECT_TRUE(zad::test::startupContains("Initialization of libraries started"));
}

TEST_F(CoreAppManagerTest, LoadingTheStringsInstallsTheConvertersTablesInTheStringsLanguage)
{
    // Emptied as the program starts them: nothing else installs the built-in tables.
    GameType.setItems({});
    ASSERT_EQ(GameType.item('H').key, "default");
    writeFile(content + "strings.txt", "gt.holdem:=Texas Hold'em\n");
    auto manager = makeManager();
    manager->loadStrings();
    EXPECT_EQ(GameType.item('H').key, "gt.holdem");
    EXPECT_EQ(GameType.item('H').text, "Texas Hold'em");
    // A key without a loaded text keeps its table's own text.
    EXPECT_EQ(GameType.item('O').text, "Omaha");
    initValueTextConverters();
}

TEST_F(CoreAppManagerTest, AFailingLibraryStopsTheStartWithTheWarningAndTheManagerIsStillFreedOnce)
{
    qInstallMessageHandler(captureWarnings);
    auto manager = makeManager();
    manager->initializers().add(new FailingInitializer(), true);
    EXPECT_THROW(manager->startApp(false, 1), zad::base::config::EInitException);
    ASSERT_FALSE(g_warnings.empty());
    EXPECT_EQ(g_warnings.back(),
              "CCoreAppManager::startApp(): error starting Poker subsystem: Cannot init sockets Win32 library");
    EXPECT_EQ(manager->dataModel(), nullptr);
    manager.reset();  // never stopped
}

TEST_F(CoreAppManagerTest, ADamagedClientCertificateStopsTheStart)
{
    qInstallMessageHandler(captureWarnings);
    writeClientIni(1);
    const std::string certs = zad::test::certsDir();
    writeFile(home.path() + "/bad.crt", "-----BEGIN CERTIFICATE-----\nnot a certificate\n-----END CERTIFICATE-----\n");
    // The client's certificate with the server's key: each part parses, the pair does not match.
    const std::string client = zad::test::certText("client-with-key.pem");
    const std::string server = zad::test::certText("server-with-key.pem");
    const std::string endCertificate = "-----END CERTIFICATE-----\n";
    const std::size_t keyAt = server.find("-----BEGIN", server.find(endCertificate));
    ASSERT_NE(keyAt, std::string::npos);
    writeFile(home.path() + "/mismatched.crt",
              QByteArray::fromStdString(client.substr(0, client.find(endCertificate) + endCertificate.size()) +
                                        server.substr(keyAt)));
    struct Case
    {
        const char* name;
        CStringUtf8 certificate;
        const char* reason;
    };
    const Case cases[] = {
        {"no PEM certificate", utf8(home.path() + "/bad.crt"), "CSSLContext: x509 is not valid"},
        {"a certificate with another's key", utf8(home.path() + "/mismatched.crt"),
         "CSSLContext: SSL_CTX_use_PrivateKey() failed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_warnings.clear();
        auto manager = makeManager();
        manager->setCertificatePaths(c.certificate, CStringUtf8((certs + "/ca.pem").c_str()));
        EXPECT_ANY_THROW(manager->startApp(false, 1));
        EXPECT_EQ(manager->dataModel(), nullptr);
        ASSERT_FALSE(g_warnings.empty());
        const std::string& warning = g_warnings.back();
        EXPECT_EQ(warning.rfind("CCoreAppManager::startApp(): error starting Poker subsystem: ", 0), 0u) << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
    }
}

TEST_F(CoreAppManagerTest, AManagerStartedButNeverStoppedReleasesEverythingOnce)
{
    RoomServerOptions lobby{"lobby", zad::test::RoomFraming::Raw, true};
    GameRoom room({lobby});
    writeClientIni(room.port("lobby"));
    auto manager = makeManager();
    ASSERT_TRUE(manager->startApp(false, 1));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    manager.reset();
    EXPECT_TRUE(waitUntil([&] { return !room.connections("lobby").front().open; }));
}

TEST_F(CoreAppManagerTest, AReloadMovesTheModelToAChangedLobby)
{
    RoomServerOptions first{"lobby", zad::test::RoomFraming::Raw, true};
    RoomServerOptions second{"second", zad::test::RoomFraming::Raw, true};
    GameRoom room({first, second});
    writeClientIni(room.port("lobby"));
    auto manager = makeManager();
    manager->setClosingPause(std::chrono::milliseconds(0));
    ASSERT_TRUE(manager->startApp(false, 1));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));

    manager->reloadResources();  // nothing changed: the connection stays
    writeClientIni(room.port("second"));
    manager->reloadResources();
    ASSERT_TRUE(room.waitForConnections("second", 1)) << room.lastMessagesText();
    EXPECT_EQ(room.connections("lobby").size(), 1u);
    EXPECT_EQ(manager->dataModel()->lobbyServer().getAddress().port, room.port("second"));
    manager->stopApp();
}

TEST_F(CoreAppManagerTest, ConnectionSettingsTakeTheirDefaultsForMissingOrJunkValues)
{
    TestManager manager(utf8(appDir), home.path() + "/run");
    struct Case
    {
        const char* name;
        const char* ini;  // null: no Client.ini
        const char* host;
        std::uint32_t port;
        const char* path;
        bool webSockets;
    };
    const Case cases[] = {
        {"no file", nullptr, CCoreAppManager::kDefaultLobbyHost, 20001, "/lobby-ws", false},
        {"all set", "LobbyAddress=lobby.test\nLobbyClientPort=443\nLobbyWsURI=/ws\nEnableWebSockets=true\n",
         "lobby.test", 443, "/ws", true},
        {"port beyond 65535", "LobbyAddress=lobby.test\nLobbyClientPort=70000\n", "lobby.test", 20001, "/lobby-ws",
         false},
        {"junk port", "LobbyClientPort=12ab\n", CCoreAppManager::kDefaultLobbyHost, 20001, "/lobby-ws", false},
        {"negative port", "LobbyClientPort=-1\n", CCoreAppManager::kDefaultLobbyHost, 20001, "/lobby-ws", false},
        {"empty host", "LobbyAddress=\nLobbyClientPort=20002\n", CCoreAppManager::kDefaultLobbyHost, 20002,
         "/lobby-ws", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(content + "Client.ini");
        if (c.ini != nullptr)
            writeFile(content + "Client.ini", QByteArray("[Connection]\n") + c.ini);
        const Poker::cdm::CServerAddress address = manager.readConnectionSettings();
        EXPECT_EQ(address.host, CStringUtf8(c.host));
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.wsURI, CStringUtf8(c.path));
        CPokerConfiguration::instance()->setEnableWebSocketFrameDistiler(false);
        manager.initDataModel(false);
        EXPECT_EQ(CPokerConfiguration::instance()->enableWebSocketFrameDistiler(), c.webSockets);
    }
    // Reading never writes a missing key back.
    EXPECT_FALSE(QFile::exists(content + "Client.ini.lock"));
    QFile::remove(content + "Client.ini");
    manager.readConnectionSettings();
    EXPECT_FALSE(QFile::exists(content + "Client.ini"));
}

TEST_F(CoreAppManagerTest, TheDisplayMoneyTypeIsStoredAndAnnounced)
{
    RecordingLink* link = nullptr;
    auto manager = makeManager(&link);
    manager->initDataModel(false);
    takeOfType(*manager->dataModel(), Poker::cdm::NTTextsChanged);
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "fr";
    }
    manager->setDisplayMoneyType('R');
    EXPECT_EQ(link->displayMoneyType, 'R');
    EXPECT_EQ(Poker::cc::CSettings().getInt(CCoreAppManager::kDisplayMoneyTypeKey, 0), 'R');
    const auto changed = takeOfType(*manager->dataModel(), Poker::cdm::NTTextsChanged);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.front()->tag(), CStringUtf8("fr"));
}

TEST_F(CoreAppManagerTest, HandsHistoryFollowsTheSwitchesAndAFolderThatCannotBeWrittenKeepsSavingOff)
{
    RecordingLink* link = nullptr;
    auto manager = makeManager(&link);
    manager->initDataModel(false);
    Poker::cc::CSettings store;
    CPokerConfiguration* config = CPokerConfiguration::instance();

    config->setDisableLocalHandsHistory(true);
    store.setString("HandsHistoryDir", utf8(home.path() + "/hands/"));
    store.setBool("SaveHandsHistory", true);
    manager->initHandsHistory();
    EXPECT_FALSE(link->handHistoryEnabled);
    EXPECT_EQ(link->handHistoryFolder, CStringUtf8());
    EXPECT_EQ(link->handHistoryDays, -1);

    config->setDisableLocalHandsHistory(false);
    store.setInt("HandsHistoryDays", 12);
    manager->initHandsHistory();
    EXPECT_TRUE(link->handHistoryEnabled);
    EXPECT_EQ(link->handHistoryFolder, utf8(home.path() + "/hands/"));
    EXPECT_EQ(link->handHistoryDays, 12);
    EXPECT_TRUE(QFileInfo(home.path() + "/hands").isDir());

    writeFile(home.path() + "/occupied", "a file where the folder should be");
    store.setString("HandsHistoryDir", utf8(home.path() + "/occupied/"));
    manager->initHandsHistory();
    EXPECT_FALSE(link->handHistoryEnabled);
    EXPECT_EQ(link->handHistoryFolder, utf8(home.path() + "/occupied/"));
    EXPECT_TRUE(store.getBool("SaveHandsHistory", false));  // the player's choice stays

    // No stored folder: the default one under documents, with saving as stored (here off, so
    // nothing is made in the documents folder).
    store.remove("HandsHistoryDir");
    store.setBool("SaveHandsHistory", false);
    config->setSaveHandsHistoryByDefault(true);
    manager->initHandsHistory();
    CStringUtf8 documents;
    if (::documentsLocation(documents))
    {
        std::string expected(documents.c_str());
        if (expected.back() != '/')
            expected += '/';
        EXPECT_EQ(link->handHistoryFolder, CStringUtf8((expected + "Vantor Poker/Hands/").c_str()));
    }
    EXPECT_FALSE(link->handHistoryEnabled);
}

TEST_F(CoreAppManagerTest, TheLastSessionTextReachesTheModelAndTheRoomsPagesButNoLog)
{
    const CStringUtf8 token("s3cr3t-session-9f2e");
    auto manager = makeManager();
    ASSERT_TRUE(Poker::cc::CSessionAuthStore(manager->appDataPath()).save(token));
    manager->initDataModel(false);
    EXPECT_EQ(manager->dataModel()->miniConfig().previousAuthentication(), token);
    manager->setRoomWebHosts({CStringUtf8("pages.room.test")});
    const std::string own = manager->buildWebUrlDefault(CStringUtf8("https://pages.room.test/cashier")).c_str();
    EXPECT_EQ(own.rfind("https://pages.room.test/cashier?auth=s3cr3t-session-9f2e&channel=clients&tz=", 0), 0u)
        << own;
    const std::string foreign = manager->buildWebUrlDefault(CStringUtf8("https://elsewhere.test/")).c_str();
    EXPECT_EQ(foreign.find("s3cr3t"), std::string::npos) << foreign;
    EXPECT_FALSE(zad::test::startupContains("s3cr3t"));
}

TEST_F(CoreAppManagerTest, TheCompiledInCertificatesAreReadAndOtherPathsUpToTheirFirstNul)
{
    TestManager manager(utf8(appDir), home.path() + "/run");
    const std::string client = CCoreAppManager::readResourceText(CCoreAppManager::kClientCertificateResource).c_str();
    EXPECT_NE(client.find("-----BEGIN CERTIFICATE-----"), std::string::npos);
    EXPECT_NE(client.find("PRIVATE KEY-----"), std::string::npos);
    const std::string ca = CCoreAppManager::readResourceText(CCoreAppManager::kCaCertificateResource).c_str();
    EXPECT_NE(ca.find("-----BEGIN CERTIFICATE-----"), std::string::npos);
    EXPECT_NO_THROW(manager.initDataModel(false));  // the pair is usable by the TLS library

    writeFile(home.path() + "/nul.txt", QByteArray("before\0after", 12));
    EXPECT_EQ(CCoreAppManager::readResourceText(utf8(home.path() + "/nul.txt")), CStringUtf8("before"));
    EXPECT_EQ(CCoreAppManager::readResourceText(utf8(home.path() + "/missing.txt")), CStringUtf8());
    EXPECT_EQ(CCoreAppManager::readResourceText(CStringUtf8(":/certs/missing.crt")), CStringUtf8());
}

TEST_F(CoreAppManagerTest, TheClientStartRotatesLogsOnlyWithATokenAndLeavesTheRestartOffSaveForMakeCrash)
{
    writeClientIni(1);
    struct Case
    {
        const char* name;
        bool token;
        Poker::cc::ClientStartResult result;
        std::vector<std::string> steps;
        bool makeCrash = false;
        // A loader stopped in the middle of an installation left its journal.
        bool journal = false;
    };
    // The lobby, once shown, turns the restart on (main_lobby_run.h); "makeCrash" crashes with it
    // on before the token decides anything.
    // The token is judged once, before the upload's question: a player who answers late (the
    // token ran out meanwhile) is not sent to the loader, which asked to install a new version.
    const Case cases[] = {
        {"through the loader", true, Poker::cc::ClientStartResult::Started,
         {"crash handler", "restart 0", "token", "rotate", "started", "upload"}},
        {"without a token", false, Poker::cc::ClientStartResult::LoaderStarted,
         {"crash handler", "restart 0", "token", "started", "upload", "token or loader"}},
        {"makeCrash", true, Poker::cc::ClientStartResult::Started,
         {"crash handler", "restart 0", "token", "rotate", "started", "upload", "restart 1", "crash"},
         true},
        {"makeCrash without a token", false, Poker::cc::ClientStartResult::LoaderStarted,
         {"crash handler", "restart 0", "token", "started", "upload", "restart 1", "crash", "token or loader"},
         true},
        {"over an interrupted installation", true, Poker::cc::ClientStartResult::InstallUnfinished,
         {"crash handler", "restart 0", "loader", "not started"}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto manager = makeManager();
        manager->setClosingPause(std::chrono::milliseconds(0));
        std::vector<std::string> steps;
        CStringUtf8 crashFolder;
        CStringUtf8 logFolder;
        Poker::cc::ClientStartSteps recorded;
        recorded.installCrashHandler = [&](const CStringUtf8& folder, const CStringUtf8&) {
            steps.push_back("crash handler");
            crashFolder = folder;
        };
        recorded.setRestartOnCrash = [&](bool on) { steps.push_back(on ? "restart 1" : "restart 0"); };
        recorded.rotateLogs = [&](const CStringUtf8& folder) {
            steps.push_back("rotate");
            logFolder = folder;
        };
        recorded.offerCrashUpload = [&](int, const char* const*, const CStringUtf8&, const CStringUtf8&) {
            steps.push_back(manager->dataModel() != nullptr ? "started" : "not started");
            steps.push_back("upload");
        };
        bool judged = false;
        recorded.findLaunchToken = [&](int, const char* const*, bool startLoader, Poker::cc::CCoreAppManager&) {
            steps.push_back(startLoader ? "token or loader" : "token");
            // The token runs out once it has been judged.
            const bool valid = c.token && !judged;
            judged = true;
            return valid;
        };
        recorded.crash = [&] { steps.push_back("crash"); };
        recorded.startLoader = [&](Poker::cc::CCoreAppManager&) { steps.push_back("loader"); };
        const std::string journal = std::string(manager->appDataPath().c_str()) + "update.journal";
        if (c.journal)
            writeFile(QString::fromStdString(journal), "VPJOURN1");
        const char* arguments[] = {"VantorPoker", "-s=token", c.makeCrash ? "makeCrash" : "makeCrash2"};
        EXPECT_EQ(Poker::cc::startClient(*manager, 3, arguments, recorded), c.result);
        if (c.journal)
        {
            // Nothing of the installation was read: the manager was not started.
            steps.push_back(manager->dataModel() != nullptr ? "started" : "not started");
            QFile::remove(QString::fromStdString(journal));
        }
        EXPECT_EQ(steps, c.steps);
        // The records and logs are the user's: the data folder, never the program's own.
        const QString data = home.path() + "/data/VantorPoker/Vantor Poker/";
        EXPECT_EQ(crashFolder, utf8(data));
        if (c.token && !c.journal)
        {
            EXPECT_EQ(logFolder, utf8(data + "logs"));
        }
        EXPECT_EQ(Poker::cc::CCoreAppManager::clientKind(), CStringUtf8("desktop"));
        if (!c.journal)
            manager->stopApp();
    }
}

TEST_F(CoreAppManagerTest, ServerPingsFollowTheConfiguration)
{
    CPokerConfiguration* config = CPokerConfiguration::instance();
    const quint32 interval = config->serversPingIntervalSecs();
    auto manager = makeManager();
    manager->initDataModel(false);
    EXPECT_FALSE(manager->dataModel()->isKeepAliveEnabled());
    config->setUseServersPing(true);
    config->setServersPingIntervalSecs(45);
    manager->initDataModel(false);
    EXPECT_TRUE(manager->dataModel()->isKeepAliveEnabled());
    // The model jitters the interval up to a quarter more.
    EXPECT_GE(manager->dataModel()->keepAliveSeconds(), 45);
    EXPECT_LE(manager->dataModel()->keepAliveSeconds(), 57);
    config->setServersPingIntervalSecs(0);
    manager->initDataModel(false);
    EXPECT_TRUE(manager->dataModel()->isKeepAliveEnabled());
    // The model keeps its own interval (jittered up to a quarter more).
    EXPECT_GE(manager->dataModel()->keepAliveSeconds(), Poker::cdm::CClientDataModel::kDefaultKeepAliveSeconds);
    EXPECT_LE(manager->dataModel()->keepAliveSeconds(), Poker::cdm::CClientDataModel::kDefaultKeepAliveSeconds * 5 / 4 + 1);
    config->setServersPingIntervalSecs(interval);
}

TEST_F(CoreAppManagerTest, PendingUpdatesAreInstalledAtStartAfterTheWait)
{
    writeClientIni(1);
    const QString data = home.path() + "/data/VantorPoker/Vantor Poker/";
    struct Case
    {
        const char* name;
        const char* list;
        std::vector<std::int64_t> waits;
        QByteArray installed;
    };
    const Case cases[] = {
        {"a pending program file", "[Version]\nclient=3\n[App]\nclient-part=3\n", {2000}, "new"},
        {"nothing pending", "[Version]\nclient=3\n[App]\n", {}, "<missing>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(appDir + "client-part");
        writeFile(appDir + "client-part.tmp", "new");
        writeFile(data + "update.filelist", c.list);
        auto manager = makeManager();
        manager->setClosingPause(std::chrono::milliseconds(0));
        std::vector<std::int64_t> waits;
        manager->setUpdateWait([&waits](std::int64_t ms) { waits.push_back(ms); });
        ASSERT_TRUE(manager->startApp(false, 1));
        EXPECT_EQ(waits, c.waits);
        QFile installed(appDir + "client-part");
        EXPECT_EQ(installed.open(QIODevice::ReadOnly) ? installed.readAll() : QByteArray("<missing>"), c.installed);
        manager->stopApp();
    }
}


namespace webapi
{

struct Listener : Poker::cc::IWebServicesRequestorEvents
{
    void webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor*, int type, int requestId, bool ok,
                                    const Poker::cc::CWebServicesDataItem& result) override
    {
        finished.push_back({type, requestId, ok, result.getString("code").c_str()});
    }
    struct Finish
    {
        int type;
        int id;
        bool ok;
        std::string code;
    };
    std::vector<Finish> finished;
};

}  // namespace webapi

TEST_F(CoreAppManagerTest, TheWebApiRequestorFollowsTheServersConfigurationAndGoesWithTheModel)
{
    zad::test::HttpServer server(zad::test::HttpAnswer::respond(200, R"({"code":0,"data":{"a":"b"}})"));
    CPokerConfiguration::instance()->setWebApiClientId("cid-9");
    auto manager = makeManager();
    EXPECT_EQ(manager->getWebServicesRequestor(), nullptr);  // no data model yet
    manager->initDataModel(false);
    Poker::cc::CWebServicesRequestor* requestor = manager->getWebServicesRequestor();
    ASSERT_NE(requestor, nullptr);
    EXPECT_EQ(manager->getWebServicesRequestor(), requestor);
    EXPECT_EQ(manager->getNetworkClient(), manager->getNetworkClient());

    // Before the server's configuration there is no address.
    auto refused = requestor->sendRequest(7, 0, 0);
    EXPECT_EQ(refused.first, 0u);
    EXPECT_EQ(std::string(refused.second.c_str()), "error-message.url-not-configured");

    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"webApiUrl\" value=\"" +
                                server.url("/api") + "\"/></custom-options><rate-table/></mini-config>")
                                   .c_str()));
    manager->dataModel()->miniConfig().load(document.root());
    requestor->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTClientConfigured));
    EXPECT_EQ(std::string(requestor->baseUrl().c_str()), server.url("/api/"));

    webapi::Listener listener;
    requestor->addEventsSink(&listener);
    const auto sent = requestor->sendRequest(7, 0, 0);
    EXPECT_EQ(sent.first, 1u);
    QElapsedTimer timer;
    timer.start();
    while (listener.finished.empty() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(listener.finished.size(), 1u);
    EXPECT_TRUE(listener.finished[0].ok);
    EXPECT_EQ(listener.finished[0].code, "0");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path(), "/api/clientapi/player/account-data");
    EXPECT_NE(requests[0].target.find("clientId=cid-9"), std::string::npos) << requests[0].target;

    // A request still running when the model goes is cancelled, not left to call a dead requestor.
    server.setDefaultAnswer(zad::test::HttpAnswer::late(200, R"({"code":0})"));
    EXPECT_EQ(requestor->sendRequest(7, 0, 0).first, 2u);
    requestor->removeEventsSink(&listener);
    timer.restart();
    while (server.requests().size() < 2 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(server.requests().size(), 2u);
    manager->initDataModel(false);
    Poker::cc::CWebServicesRequestor* again = manager->getWebServicesRequestor();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->baseUrl().empty());  // the new model has no configuration yet
    server.releaseLate();  // the late answer would reach the old requestor
    timer.restart();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    CPokerConfiguration::instance()->setWebApiClientId(QString());
}

}  // namespace

namespace
{

TEST_F(CoreAppManagerTest, AGeoLocationProcessorJoinsOnlyWhenTheClientChecksOrReportsThePosition)
{
    CPokerConfiguration* config = CPokerConfiguration::instance();
    const bool savedCheck = config->useGeoLocationCheckForLogin();
    const bool savedReport = config->useGeoLocationReporting();
    struct Case
    {
        bool check;
        bool report;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        SCOPED_TRACE(std::to_string(c.check) + "/" + std::to_string(c.report));
        config->setUseGeoLocationCheckForLogin(c.check);
        config->setUseGeoLocationReporting(c.report);
        GameRoom room({RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}});
        writeClientIni(room.port("lobby"));
        auto manager = makeManager();
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
        const bool wanted = c.check || c.report;
        EXPECT_EQ(manager->geoLocationProcessor() != nullptr, wanted);
        if (wanted)
        {
            // Made once: asked again, the same processor.
            EXPECT_EQ(manager->geoLocationProcessor(), manager->getGeoLocationProcessor());
        }
        manager->stopApp();
        EXPECT_EQ(manager->geoLocationProcessor(), nullptr);
        // Without a data model there is no requestor for a processor to use.
        EXPECT_EQ(manager->getGeoLocationProcessor(), nullptr);
    }
    config->setUseGeoLocationCheckForLogin(savedCheck);
    config->setUseGeoLocationReporting(savedReport);
}

TEST_F(CoreAppManagerTest, AManagerNeverStoppedReleasesItsGeoLocationProcessorBeforeTheRequestorItUses)
{
    CPokerConfiguration* config = CPokerConfiguration::instance();
    const bool savedCheck = config->useGeoLocationCheckForLogin();
    config->setUseGeoLocationCheckForLogin(true);
    {
        GameRoom room({RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}});
        writeClientIni(room.port("lobby"));
        auto manager = makeManager();
        ASSERT_TRUE(manager->startApp(false, 1));
        ASSERT_NE(manager->geoLocationProcessor(), nullptr);
        // The processor leaves the requestor's listeners when it goes: under the sanitizers a
        // requestor deleted first would be a use after free.
        manager.reset();
    }
    config->setUseGeoLocationCheckForLogin(savedCheck);
}

}  // namespace

namespace
{

// Counts the re-arrangements of the table windows.
class FramesManager : public Poker::cc::CCoreAppManager
{
public:
    using CCoreAppManager::CCoreAppManager;
    void initLogging() override {}
    void updateTableFrames() override { ++frames; }
    int frames = 0;
};

}  // namespace

TEST_F(CoreAppManagerTest, TableTurnTimesAreKeptPerTableAndEachChangeRearrangesTheWindows)
{
    FramesManager manager;
    struct Step
    {
        std::uint32_t table;
        std::int32_t value;
        std::vector<std::pair<std::uint32_t, std::int32_t>> kept;
        int frames;
    };
    const Step steps[] = {
        {7, 15000, {{7, 15000}}, 1},
        {9, 500, {{7, 15000}, {9, 500}}, 2},
        {7, 14500, {{7, 14500}, {9, 500}}, 3},
        {7, 14500, {{7, 14500}, {9, 500}}, 3},  // no change
        {0, 1000, {{7, 14500}, {9, 500}}, 3},   // no table
        {9, 0, {{7, 14500}}, 4},
        {9, -5, {{7, 14500}}, 4},               // not kept: nothing to remove
        {7, 1, {{7, 1}}, 5},
    };
    for (const Step& step : steps)
    {
        manager.setTableTurnTime(step.table, step.value);
        EXPECT_EQ(manager.tableTurnTimes(), step.kept) << step.table << " " << step.value;
        EXPECT_EQ(manager.frames, step.frames) << step.table << " " << step.value;
    }
}

}  // namespace zad_core_app_manager_test
