#include "app/manager/app_manager.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_manager_helper.h"
#include "app/notification_pump.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "datamodel/notification.h"
#include "config/poker_configuration.h"
#include "gui/avatars.h"
#include "gui/poker_dialog.h"
#include "scl/banner.h"
#include "scl/image.h"
#include "config/client_utils.h"
#include "scl/message_box.h"
#include "scl/web_navigation.h"
#include "services/notification_sink_host.h"
#include "services/session_duration_manager.h"
#include "tests/support/game_room.h"
#include "tests/support/test_certs.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "utils/skinned/formatter_model.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_test
{

namespace
{

using Poker::cc::CAppManager;
using zad::base::CStringUtf8;
using namespace managertest;

class AppManagerTest : public AppManagerHomeTest
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(Poker::scl::IBanner::defaultEventsHandler(), nullptr);
        EXPECT_EQ(Poker::gui::IPokerDialog::appServices(), nullptr);
        EXPECT_EQ(Poker::cc::INotificationSinkHost::installed(), nullptr);
    }

    std::unique_ptr<CAppManager> makeManager() { return std::make_unique<CAppManager>(nullptr, programPath(), runPath()); }
};

TEST_F(AppManagerTest, ABuiltManagerServesTheDialogsAndPagesUntilItGoes)
{
    auto manager = makeManager();
    EXPECT_EQ(Poker::scl::IBanner::defaultEventsHandler(), static_cast<Poker::scl::IBannerEvents*>(manager.get()));
    EXPECT_EQ(Poker::gui::IPokerDialog::appServices(),
              static_cast<Poker::gui::IDialogAppServices*>(manager.get()));
    // Only a started manager serves the sinks.
    EXPECT_EQ(Poker::cc::INotificationSinkHost::installed(), nullptr);
    EXPECT_EQ(manager->helper(), nullptr);
    EXPECT_EQ(manager->sessionDurationManager(), nullptr);
    EXPECT_EQ(manager->dataModel(), nullptr);
    EXPECT_EQ(manager->dialogCount(), 0u);
    EXPECT_EQ(manager->getMaxTableDialogs(), CAppManager::kNoTableDialogLimit);
    manager.reset();
}

}  // namespace

namespace
{

// A program's manager without the log files and the skins, which these tests do not bring.
class StartedManager : public CAppManager
{
public:
    using CAppManager::CAppManager;
    void initLogging() override {}
    void loadSkins() override {}
};

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// What a manager needs to start against the room's lobby: its content files and the test
// certificates.
void prepareStart(CAppManager& manager, zad::test::GameRoom& room)
{
    const QString content = QString::fromUtf8(manager.contentPath().c_str());
    writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
    writeFile(content + "strings.txt", "common-string.ok:=OK\n");
    writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                          QByteArray::number(room.port("lobby")) + "\nEnableWebSockets=false\n");
    const std::string certs = zad::test::certsDir();
    manager.setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                CStringUtf8((certs + "/ca.pem").c_str()));
}

TEST_F(AppManagerTest, AStartedManagerServesTheSinksAndKeepsTheSessionLimitUntilItStops)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool savedResponsible = config->useResponsibleGaming();
    const bool savedWebSockets = config->enableWebSocketFrameDistiler();
    const QStringList savedHosts = Poker::scl::pageCommandHosts();
    config->setEnableWebSocketFrameDistiler(false);
    for (const bool responsible : {false, true})
    {
        SCOPED_TRACE(responsible);
        config->setUseResponsibleGaming(responsible);
        zad::test::GameRoom room({zad::test::RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}});
        auto manager = std::make_unique<StartedManager>(nullptr, programPath(), runPath());
        prepareStart(*manager, room);
        manager->setClosingPause(std::chrono::milliseconds(0));
        manager->setRoomWebHosts({CStringUtf8("vantorpoker.com"), CStringUtf8(), CStringUtf8("pages.example.net")});
        Poker::scl::setPageCommandHosts(QStringList());
        ASSERT_TRUE(manager->startApp(false, 1));
        EXPECT_EQ(Poker::cc::INotificationSinkHost::installed(),
                  static_cast<Poker::cc::INotificationSinkHost*>(manager.get()));
        // Pages of the room's hosts may send commands; the gui reads avatars from the cache folder.
        EXPECT_EQ(Poker::scl::pageCommandHosts(), QStringList({"vantorpoker.com", "pages.example.net"}));
        ASSERT_NE(manager->avatarCacheFolder(), nullptr);
        ASSERT_NE(Poker::gui::avatarStore(), nullptr);
        // The client's boxes come from the skin while it runs; Qt's return after the stop.
        EXPECT_TRUE(Poker::scl::skinnedMessageBoxes());
        const CStringUtf8 avatars = Poker::gui::avatarStore()->createDirectoryPath(CStringUtf8("skin1"), false);
        EXPECT_NE(std::string(avatars.c_str()).find("skin1"), std::string::npos);
        // The client's pump, which holds the messages of a table window not yet registered.
        EXPECT_NE(dynamic_cast<Poker::cc::CNotificationPump*>(manager->notificationPump()), nullptr);
        EXPECT_EQ(manager->sessionDurationManager() != nullptr, responsible);
        EXPECT_EQ(manager->sessionDurationLimit(), -1);
        EXPECT_FALSE(manager->isSessionDurationLimitReached());
        if (responsible)
        {
            manager->sessionDurationManager()->setMaxSessionSeconds(600);
            manager->sessionDurationManager()->setSessionSeconds(599);
            EXPECT_EQ(manager->sessionDurationLimit(), 600);
            EXPECT_FALSE(manager->isSessionDurationLimitReached());
            manager->sessionDurationManager()->setSessionSeconds(600);
            EXPECT_TRUE(manager->isSessionDurationLimitReached());
            // A read option list of the manager's own request sets the limit.
            Poker::CPlayerOptionInfo limit;
            limit.m_key = CStringUtf8("MaxSessionSeconds");
            limit.m_value = CStringUtf8("900");
            manager->onPlayerOptionsRead({limit});
            EXPECT_EQ(manager->sessionDurationLimit(), 900);
            EXPECT_FALSE(manager->isSessionDurationLimitReached());
            // A logout stops the count; the limit stays for the next login.
            manager->sessionDurationManager()->start();
            EXPECT_TRUE(manager->sessionDurationManager()->isRunning());
            manager->stopSessionTiming();
            EXPECT_FALSE(manager->sessionDurationManager()->isRunning());
            EXPECT_EQ(manager->sessionDurationLimit(), 900);
        }
        // The country flags: made once, dropped by a new country list and by a screen change.
        const std::uint32_t mask = manager->getHandledMask();
        EXPECT_EQ(mask & 0x1540c0u, 0x1540c0u);
        ASSERT_NE(manager->getCountryIcons(), nullptr);
        EXPECT_EQ(manager->getCountryIcons(), manager->countryIcons());
        manager->handleNotification(Poker::cdm::CNotification(81, 0u));
        EXPECT_EQ(manager->countryIcons(), nullptr);
        manager->getCountryIcons();
        Poker::cdm::CNotification rescaled(5, 0u);
        rescaled.setIntValue(Poker::cdm::CNotification::kIntParam, 1);
        manager->handleNotification(rescaled);
        EXPECT_NE(manager->countryIcons(), nullptr);
        manager->handleNotification(Poker::cdm::CNotification(5, 0u));
        EXPECT_EQ(manager->countryIcons(), nullptr);

        manager->stopApp();
        EXPECT_EQ(Poker::gui::avatarStore(), nullptr);
        EXPECT_FALSE(Poker::scl::skinnedMessageBoxes());
        EXPECT_EQ(manager->sessionDurationManager(), nullptr);
        EXPECT_EQ(Poker::cc::INotificationSinkHost::installed(), nullptr);
        EXPECT_EQ(manager->dataModel(), nullptr);
    }
    config->setUseResponsibleGaming(savedResponsible);
    config->setEnableWebSocketFrameDistiler(savedWebSockets);
    Poker::scl::setPageCommandHosts(savedHosts);
}

// A started manager that records its information boxes.
class InformingManager : public StartedManager
{
public:
    using StartedManager::StartedManager;
    void showInformationMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageCallback,
                                bool) override
    {
        informations.push_back(std::string(caption.c_str()) + ":" + text.c_str());
    }
    std::vector<std::string> informations;
};

// The logout at the session limit tells the limit as a period in the main dialog's words (the
// skin's period formats), and the texts read the started manager's model until it stops.
TEST_F(AppManagerTest, TheSessionLimitLogoutTellsTheLimitAsAPeriod)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool savedResponsible = config->useResponsibleGaming();
    const bool savedWebSockets = config->enableWebSocketFrameDistiler();
    config->setEnableWebSocketFrameDistiler(false);
    config->setUseResponsibleGaming(true);
    {
        zad::test::GameRoom room({zad::test::RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}});
        auto manager = std::make_unique<InformingManager>(nullptr, programPath(), runPath());
        prepareStart(*manager, room);
        writeFile(QString::fromUtf8(manager->contentPath().c_str()) + "strings.txt",
                  "common-format.date-time-period:=%d d %d h %d min %d s\n"
                  "common-format.date-time-period-no-days:=%d h %d min %d s\n"
                  "common-format.date-time-period-no-days-no-secs:=%d h %02d min\n"
                  "common-format.date-time-period-no-hours:=%d min %d s\n"
                  "common-format.date-time-period-no-mins:=%d s\n"
                  "dlg.responsible-gaming.session-duration-limit.auto-logged-out:=[%1] logged out after %2\n");
        ASSERT_TRUE(manager->startApp(false, 1));
        EXPECT_EQ(Poker::utils::formatterModel(), manager->dataModel());
        FakeTableWindow lobby(nullptr, {}, 0);
        manager->setMainDialog(&lobby);
        manager->dataModel()->loginState().setLoginName("ann");

        Poker::cc::CSessionDurationManager* session = manager->sessionDurationManager();
        ASSERT_NE(session, nullptr);
        session->setMaxSessionSeconds(5400);
        session->setSessionSeconds(5400);
        session->start();
        EXPECT_EQ(manager->informations, std::vector<std::string>{"Vantor Poker:[ann] logged out after 1 h 30 min"});

        manager->setMainDialog(nullptr);
        manager->stopApp();
        EXPECT_EQ(Poker::utils::formatterModel(), nullptr);
    }
    config->setUseResponsibleGaming(savedResponsible);
    config->setEnableWebSocketFrameDistiler(savedWebSockets);
}

TEST_F(AppManagerTest, AManagerNeverStoppedIsFreedOnceAndTakesBackWhatItInstalled)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool savedResponsible = config->useResponsibleGaming();
    const bool savedWebSockets = config->enableWebSocketFrameDistiler();
    config->setEnableWebSocketFrameDistiler(false);
    config->setUseResponsibleGaming(true);
    {
        zad::test::GameRoom room({zad::test::RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}});
        auto manager = std::make_unique<StartedManager>(nullptr, programPath(), runPath());
        prepareStart(*manager, room);
        ASSERT_TRUE(manager->startApp(false, 1));
        ASSERT_NE(manager->sessionDurationManager(), nullptr);
        manager.reset();
    }
    config->setUseResponsibleGaming(savedResponsible);
    config->setEnableWebSocketFrameDistiler(savedWebSockets);
}

}  // namespace

namespace
{

// The user-interface layer of these tests: it records the tournament lobbies asked for.
class RecordingHelper : public zad::test::IdleAppManagerHelper
{
public:
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        lobbies.push_back(tournamentId);
        return nullptr;
    }
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*, Poker::gui::IPokerDialog*) override
    {
        ++logins;
        return false;
    }
    std::vector<std::uint32_t> lobbies;
    int logins = 0;
};

TEST_F(AppManagerTest, TheCoresReactionsAskTheApplicationsHelper)
{
    RecordingHelper helper;
    auto manager = std::make_unique<CAppManager>(&helper, programPath(), runPath());
    manager->requestLogin(nullptr);
    EXPECT_EQ(helper.logins, 1);
}

TEST_F(AppManagerTest, ATournamentConfirmationOpensTheLobbyOnlyWhenThePlayerWantsOne)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool savedWebSockets = config->enableWebSocketFrameDistiler();
    config->setEnableWebSocketFrameDistiler(false);
    {
        zad::test::GameRoom room({zad::test::RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}});
        RecordingHelper helper;
        auto manager = std::make_unique<StartedManager>(&helper, programPath(), runPath());
        prepareStart(*manager, room);
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
        for (const auto& [id, type] : {std::make_pair(7u, std::int32_t{'S'}), std::make_pair(8u, std::int32_t{80})})
        {
            Poker::CTournamentInfoEx record;
            record.m_id = id;
            record.m_tournamentType = type;
            manager->dataModel()->tournaments().applyTournamentInfoEx(record);
        }
        struct Case
        {
            std::uint32_t tournament;
            std::uint32_t entry;
            bool dontOpen;
            bool opens;
        };
        const Case cases[] = {
            {7, 0, false, true},
            {7, 0, true, false},
            // A re-entry, a tournament of type 80 and an unknown tournament open nothing.
            {7, 2, false, false},
            {8, 0, false, false},
            {9, 0, false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.tournament) + "/" + std::to_string(c.entry) + "/" + std::to_string(c.dontOpen));
            helper.lobbies.clear();
            manager->Poker::gui::CGameOptionsHolder::setDontOpenTournLobbyOnStart(c.dontOpen);
            Poker::cdm::CNotification confirmation(35, c.tournament);
            confirmation.setUIntValue(Poker::cdm::CNotification::kUIntParam, c.entry);
            manager->handleNotification(confirmation);
            EXPECT_EQ(helper.lobbies, c.opens ? std::vector<std::uint32_t>{c.tournament} : std::vector<std::uint32_t>{});
        }
        manager->stopApp();
    }
    config->setEnableWebSocketFrameDistiler(savedWebSockets);
}

TEST(AppManagerTournaments, AReEntryTournamentHasTheReEntryBitAndAReEntryTimeLimit)
{
    struct Case
    {
        std::uint32_t flags;
        std::uint32_t reEntryTimeLimit;
        bool flagged;
    };
    const Case cases[] = {
        {0x200000u, 600, true},
        {0xFFFFFFFFu, 1, true},
        {0x200000u, 0, false},
        {0xFFDFFFFFu, 600, false},
        {0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flags) + "/" + std::to_string(c.reEntryTimeLimit));
        Poker::CTournamentInfoEx tournament;
        tournament.m_flags = c.flags;
        tournament.m_reEntryTimeLimit = c.reEntryTimeLimit;
        // Other re-entry fields do not take part.
        tournament.m_useSeparateBuyInForReEntry = true;
        tournament.m_maxEntries = 3;
        EXPECT_EQ(CAppManager::isTournamentFlagged(tournament), c.flagged);
    }
}

TEST_F(AppManagerTest, TheOwnAvatarThatFailedLeavesTheCacheFolderAndTheImageCache)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool savedWebSockets = config->enableWebSocketFrameDistiler();
    config->setEnableWebSocketFrameDistiler(false);
    {
        zad::test::GameRoom room({zad::test::RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}});
        auto manager = std::make_unique<StartedManager>(nullptr, programPath(), runPath());
        prepareStart(*manager, room);
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
        Poker::gui::IAvatarStore* store = Poker::gui::avatarStore();
        ASSERT_NE(store, nullptr);

        constexpr std::uint32_t kOwn = 1012;
        constexpr std::uint32_t kOther = 2012;
        auto pathOf = [store](std::uint32_t id) {
            const CStringUtf8 path = store->createDirectoryPath(::avatarFileName(id), false);
            return QString::fromUtf8(path.c_str(), static_cast<int>(path.size()));
        };
        // Both pictures cached on disk and in the image cache, as a seat would have shown them.
        auto cacheBoth = [&] {
            Poker::scl::CImage::clearImageCaches();
            for (const std::uint32_t id : {kOwn, kOther})
            {
                QImage picture(4, 4, QImage::Format_ARGB32);
                picture.fill(Qt::red);
                ASSERT_TRUE(picture.save(pathOf(id), "PNG"));
                Poker::scl::CImage loaded;
                loaded.load(utf8(pathOf(id)));
                ASSERT_FALSE(loaded.isNull());
            }
            ASSERT_EQ(Poker::scl::CImage::cachedPixmapCount(), 2u);
        };
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        struct Case
        {
            const char* name;
            bool loggedIn;
            std::uint32_t player;
            std::uint32_t notified;
            bool ownDropped;
        };
        const Case cases[] = {
            {"own picture", true, kOwn, kOwn, true},
            {"another player's picture", true, kOwn, kOther, false},
            {"logged out", false, kOwn, kOwn, false},
            {"no player", true, 0, 0, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            cacheBoth();
            model->playerState().setPlayerId(c.player);
            model->loginState().setLoggedIn(c.loggedIn);
            manager->handleNotification(Poker::cdm::CNotification(60, c.notified));
            EXPECT_EQ(QFileInfo::exists(pathOf(kOwn)), !c.ownDropped);
            EXPECT_TRUE(QFileInfo::exists(pathOf(kOther)));
            EXPECT_EQ(Poker::scl::CImage::cachedPixmapCount(), c.ownDropped ? 1u : 2u);
        }
        model->loginState().setLoggedIn(false);
        model->playerState().setPlayerId(0);
        Poker::scl::CImage::clearImageCaches();
        manager->stopApp();
    }
    config->setEnableWebSocketFrameDistiler(savedWebSockets);
}

}  // namespace

}  // namespace zad_app_manager_test
