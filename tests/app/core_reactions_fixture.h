/*
 * Common ground for the manager's tests: a manager and a user-interface helper that record instead
 * of showing anything, builders for messages and replies, event-loop waits, and a fixture with a
 * temporary home. A test gets its manager from the fixture, hands it notifications made by the
 * builders, and reads the recorded boxes, counters and calls. What the manager puts off runs only
 * while one of the two waits turns the event loop. The global configuration and string bundle are
 * shared by all tests in the process, so the fixture sets them up anew and puts the switches it
 * changes back.
 */
#pragma once

#include "app/core_app_manager.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_manager_helper.h"
#include "base/critical_section.h"
#include "base/date_time.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_limits_info.h"
#include "protocol/records/player_option_info.h"
#include "services/notification_sink_base.h"
#include "services/player_note.h"
#include "services/settings.h"
#include "tests/support/game_room.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_application.h"

namespace coretest
{

using Poker::cc::CCoreAppManager;
using Poker::cdm::CNotification;
using Poker::common::CPokerConfiguration;
using zad::base::CStringUtf8;
using zad::test::GameRoom;

inline CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str());
}

// Creates the folders on the way and replaces an existing file. The ASSERT inside needs a function
// that returns nothing, so a failed open ends this call and marks the test as failed.
inline void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// One message box as the manager asked for it. Nothing calls the callback by itself: a test runs
// it to stand for the player's answer, and can check beforehand that nothing has happened yet.
struct Box
{
    std::string kind;
    std::string text;
    std::string caption;
    bool onMainDialog = false;
    CCoreAppManager::MessageBoxCallback done;
};

// The program's manager as the reactions see it: boxes, quitting and the site recorded.
class RecordingManager : public CCoreAppManager
{
public:
    using CCoreAppManager::CCoreAppManager;
    // Left empty, so the tests set up no logging.
    void initLogging() override {}
    void showInformationMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageBoxCallback done,
                                bool onMain) override
    {
        // The callback is moved into the record, which then owns it; the box stays "open" until a
        // test calls it.
        boxes.push_back({"information", str(text), str(caption), onMain, std::move(done)});
    }
    void showWarningMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageBoxCallback done,
                            bool onMain) override
    {
        boxes.push_back({"warning", str(text), str(caption), onMain, std::move(done)});
    }
    void showErrorMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageBoxCallback done,
                          bool onMain) override
    {
        boxes.push_back({"error", str(text), str(caption), onMain, std::move(done)});
    }
    // The last two texts are not recorded, so a test cannot tell from the box what they were.
    void showQuestionMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageBoxCallback done,
                             bool onMain, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back({"question", str(text), str(caption), onMain, std::move(done)});
    }
    void quitApplication() override { ++quits; }
    void openProductWebSite() override { ++siteOpened; }
    void showGenericLoginFailure(const CNotification&) override { ++genericFailures; }
    bool isPlayingAtAnyTable() const override { return playing; }
    // Gives the prepared answer at once and counts the question, so a test can tell "asked and
    // refused" from "not asked".
    bool confirmLogout(Poker::gui::IPokerDialog*) override
    {
        ++logoutQuestions;
        return answerLogout;
    }
    // Keeps the code of every call in order; an empty list means that no table was closed.
    void closeAllTableWindows(std::int32_t code) override { closedWith.push_back(code); }
    void stopSessionTiming() override { ++sessionStops; }

    std::vector<Box> boxes;
    int quits = 0;
    int siteOpened = 0;
    int genericFailures = 0;
    int logoutQuestions = 0;
    int sessionStops = 0;
    bool playing = false;
    bool answerLogout = true;
    std::vector<std::int32_t> closedWith;
};

// The user-interface layer's double: what the login replies ask of it.
class RecordingHelper : public zad::test::IdleAppManagerHelper
{
public:
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        calls.push_back("login");
        return true;
    }
    // Agrees without leaving a trace in the call list.
    bool confirmTournamentRegistration(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                       const Poker::CTournamentInfo&, std::int32_t) override
    {
        return true;
    }
    void showActivateAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                   Poker::gui::IPokerDialog*) override
    {
        calls.push_back("activate");
    }
    void showNewAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                              Poker::gui::IPokerDialog*, const CStringUtf8& login, const CStringUtf8&,
                              const CStringUtf8&, const CStringUtf8&, const CStringUtf8&, bool phone) override
    {
        // Only the login and the last flag are kept, as in "new-account:bob:1". The other texts
        // are dropped, so a test does not see them.
        calls.push_back("new-account:" + str(login) + (phone ? ":1" : ":0"));
    }
    bool isTfaDialogMissing(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*) override
    {
        return tfaDialogMissing;
    }
    bool showLoginTfaStep(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                          Poker::gui::IPokerDialog*) override
    {
        calls.push_back("tfa-step");
        return true;
    }
    void showRestorePasswordPage(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                 Poker::gui::IPokerDialog*, const CStringUtf8& login, bool) override
    {
        calls.push_back("restore:" + str(login));
    }
    void showChangePasswordDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                  Poker::gui::IPokerDialog*, const CStringUtf8& login) override
    {
        calls.push_back("change:" + str(login));
    }

    // Calls in the order they came, each as a name with its arguments after colons. The list grows
    // until a test clears it.
    std::vector<std::string> calls;
    bool tfaDialogMissing = false;
};

// Builds a message by type name and sets its fields by name. Values are given as text even for
// numbers, as in {"tfaType", "69"}.
inline std::unique_ptr<Poker::CMessage> message(const std::string& type,
                                         const std::vector<std::pair<std::string, std::string>>& fields = {})
{
    auto made = GameRoom::create(type);
    for (const auto& field : fields)
        GameRoom::setField(*made, field.first, field.second);
    return made;
}

// Wraps a message the server sent unasked, so it has neither a request nor a requester. The tag
// names the server and the notification takes over the message.
inline std::unique_ptr<CNotification> serverMessage(std::unique_ptr<Poker::CMessage> received, const char* tag = "lobby")
{
    auto notification = std::make_unique<CNotification>(Poker::cdm::NTMessageReceived);
    notification->setTag(CStringUtf8(tag));
    notification->setMessage(std::move(received));
    return notification;
}

// Wraps an answer together with the request it belongs to; both are owned by the notification
// afterwards. A handler can therefore read what was asked, such as the login, as well as the
// result. The tag is the answering server, so "game1" makes it a game server's reply.
inline std::unique_ptr<CNotification> reply(std::unique_ptr<Poker::CMessage> request, std::unique_ptr<Poker::CMessage> answer,
                                     void* requester, const char* tag = "lobby")
{
    auto notification = std::make_unique<CNotification>(Poker::cdm::NTRequestReply, requester);
    notification->setTag(CStringUtf8(tag));
    notification->setRequest(std::move(request));
    notification->setMessage(std::move(answer));
    return notification;
}

inline std::unique_ptr<Poker::CMessage> result(int code, const std::string& text = "")
{
    return message("Result", {{"resultCode", std::to_string(code)}, {"text", text}});
}

// Runs the event loop for the whole time, whatever happens. It suits checks that something does
// not occur; for an effect that is expected, spinUntil() returns sooner.
inline void spin(int millis)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < millis)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Tests the condition before handling any event, so a condition that already holds returns at
// once. After the deadline the result is false, and the caller has to check it.
inline bool spinUntil(const std::function<bool()>& condition, int deadlineMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A temporary home with strings whose texts show their placeholders, the configuration switches
// restored and the keys these tests write removed.
class CoreReactionsTest : public ::testing::Test
{
protected:
    // The order matters: the home comes first, then the paths that point into it, then the files,
    // and last the shared configuration, whose old values are saved before they are changed.
    void SetUp() override
    {
        zad::test::application();
        ASSERT_TRUE(home.isValid());
        // Data and configuration are led into the temporary home, so the files a client writes
        // there go away with the test.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        appDir = home.path() + "/program/";
        QDir().mkpath(appDir);
        dataDir = home.path() + "/data/VantorPoker/Vantor Poker/";
        content = dataDir + "content/";
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        // Each line is a key, ":=" and the text. The short texts with %1 let a test see which
        // value was filled in, as in "Mail to a@b".
        writeFile(content + "strings.txt",
                  "error-message.wrong-system-time:=Clock off by %1\n"
                  "common-string.server:=Server\n"
                  "common-string.gameserver:=Game server\n"
                  "info-message.lobby-server.stopped:=Lobby stopped\n"
                  "info-message.game-server.stopped:=Game stopped\n"
                  "info-message.tfa.email-sent:=Mail to %1\n"
                  "info-message.tfa.sms-sent:=SMS to %1\n"
                  "info-message.tfa.gauth-sent:=Authenticator\n"
                  "common-string.ask-install-new-version:=Install %1?\n"
                  "dlg.login.caption:=Login\n");
        {
            CStringBundleHolder& holder = CStringBundle::globalInstance();
            // The bundle is shared by the whole process, so it is replaced under its lock; the
            // block releases the lock before the rest of the setup runs.
            zad::base::CCriticalSectionLock lock(holder.lock);
            holder.suffix = "";
            holder.bundle.load(utf8(content + "strings.txt"));
        }
        CPokerConfiguration* config = CPokerConfiguration::instance();
        // Filled by position, so the order here must match the fields of Saved.
        saved = {config->enableSimpleSocket(), config->useResponsibleGaming(), config->phoneNumberLogonPrefix(),
                 config->useGoogleAnalytics()};
        config->setEnableSimpleSocket(true);
        config->setUseResponsibleGaming(false);
        // Without a prefix there is no phone-number retry; tests that want one set it themselves.
        config->setPhoneNumberLogonPrefix(QString());
        config->setUseGoogleAnalytics(false);
        CCoreAppManager::resetCertificateViolationShown();
        Poker::cc::CSettings settings;
        // The keys are cleared before each test, so a value left by an earlier one cannot add
        // requests to a login.
        for (const char* key : {"InfoData", "PlayerSubRate_1001", "PlayerSpecificOptions/1001/AvatarsBacklight"})
            settings.remove(CStringUtf8(key));
    }
    void TearDown() override
    {
        // The manager goes first, while the switches it ran with are still in place.
        manager.reset();
        CPokerConfiguration* config = CPokerConfiguration::instance();
        config->setEnableSimpleSocket(saved.simpleSocket);
        config->setUseResponsibleGaming(saved.responsibleGaming);
        config->setPhoneNumberLogonPrefix(saved.phonePrefix);
        config->setUseGoogleAnalytics(saved.analytics);
        CCoreAppManager::resetCertificateViolationShown();
    }

    // A manager with a data model that connects nowhere.
    RecordingManager& offlineManager()
    {
        // Replaces an earlier manager. The reference returned below is valid until the next call
        // or until TearDown.
        manager = std::make_unique<RecordingManager>(utf8(appDir), home.path() + "/run");
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->initDataModel(false);
        // The manager is given a plain pointer to the fixture's helper; a test that installs a
        // local one puts this one back before it ends.
        manager->setAppManagerHelper(&helper);
        return *manager;
    }

    // The cast to the sink comes before the loss of the type, because a base class can lie at
    // another address than the whole object. The pointer is null until a manager exists.
    void* self() const { return static_cast<Poker::cc::IQueuedNotificationSink*>(manager.get()); }

    QTemporaryDir home;
    QString appDir;
    QString dataDir;
    QString content;
    // Declared before the manager, so it is destroyed after it and the manager's pointer to it
    // stays valid.
    RecordingHelper helper;
    std::unique_ptr<RecordingManager> manager;
    // The switches SetUp changes, with their earlier values. A test that changes another one has
    // to restore it itself.
    struct Saved
    {
        bool simpleSocket;
        bool responsibleGaming;
        QString phonePrefix;
        bool analytics;
    } saved{};
};

}  // namespace coretest
