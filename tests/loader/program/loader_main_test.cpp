// The loader's main routine in this process over the built default skin, its boxes, its window's
// answers and its event loop replaced.
#include "loader/program/loader_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/single_instance_guard.h"
#include "app/ui_idiom.h"
#include "gui/skins_manager.h"
#include "loader/program/simple_app_manager.h"
#include "services/settings.h"
#include "services/update_journal.h"
#include "services/skinned/sound_provider.h"
#include "config/poker_configuration.h"
#include "loader/program/loader_main_window.h"
#include "scl/widget_button.h"
#include "scl/widget_progress_bar.h"
#include "scl/widget_static.h"
#include "devtools/local_room/room_certificates.h"
#include "tests/support/copy_tree.h"
#include "tests/support/http_server.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_application.h"
#include "tests/support/update_tree.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_loader_main_test
{

namespace
{

using Poker::loader::LoaderBox;
using zad::base::CStringUtf8;

class LoaderMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
        // The settings' file is named after the program, which the manager names on its start: a
        // case that writes settings before any manager ran writes the file the manager reads.
        QCoreApplication::setApplicationName(QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
        QCoreApplication::setOrganizationName(QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kOrganizationName));
        ASSERT_TRUE(home.isValid());
        m_saved = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CONFIG_HOME")};
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + "/config");
        QDir(home.path()).mkpath("run");
        QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The installation beside the program: the content the loader copies in.
        program = home.path() + "/program";
        ASSERT_TRUE(zad::test::copyTree(ZAD_CLIENT_CONTENT, program + "/content"));

        steps.applicationDir = CStringUtf8((program + "/").toUtf8().constData());
        steps.runtimeFolder = home.path() + "/run";
        steps.showBox = [this](LoaderBox kind, const CStringUtf8& text)
        {
            boxes.emplace_back(kind, text.c_str());
            return answerYes;
        };
        steps.openUrl = [this](const CStringUtf8& address) { opened.emplace_back(address.c_str()); };
        steps.windowSeams.ask = [this](const CStringUtf8& text)
        {
            questions.emplace_back(text.c_str());
            return false;
        };
        steps.windowSeams.startDetached = [](const QString&, const QStringList&) { return false; };
    }

    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_saved.first);
        qputenv("XDG_CONFIG_HOME", m_saved.second);
    }

    int run()
    {
        static char name[] = "Loader";
        static char* argv[] = {name, nullptr};
        return Poker::loader::runLoader(1, argv, steps);
    }

    QTemporaryDir home;
    QString program;
    Poker::loader::LoaderProgramSteps steps;
    std::vector<std::pair<LoaderBox, std::string>> boxes;
    std::vector<std::string> opened;
    std::vector<std::string> questions;
    bool answerYes = false;

private:
    std::pair<QByteArray, QByteArray> m_saved;
};

TEST_F(LoaderMainTest, AnInconsistentConfigurationShowsACriticalBoxAndEnds666WithoutAWindow)
{
    steps.configure = [](Poker::common::CPokerConfiguration& configuration)
    {
        configuration.setUseGeoLocationCheckForLogin(true);
        configuration.setUseGeoLocationStartAtLogin(true);
    };
    bool windowShown = false;
    steps.runEventLoop = [&windowShown](Poker::forms::CLoaderMainWindow&)
    {
        windowShown = true;
        return 0;
    };
    const int exitCode = run();
    Poker::common::CPokerConfiguration::instance()->setUseGeoLocationCheckForLogin(false);
    Poker::common::CPokerConfiguration::instance()->setUseGeoLocationStartAtLogin(false);

    EXPECT_EQ(exitCode, 666);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, LoaderBox::Critical);
    EXPECT_FALSE(boxes[0].second.empty());
    EXPECT_FALSE(windowShown);
}

TEST_F(LoaderMainTest, ARunningLoaderOrClientIsRaisedAndThisOneEnds2)
{
    Poker::cc::CSingleInstanceGuard running(home.path() + "/run");
    running.open();
    ASSERT_FALSE(running.alreadyRunning());
    std::vector<std::uint32_t> raised;
    running.setRaiseHandler([&raised](std::uint32_t id) { raised.push_back(id); });
    running.publishWindow(77);
    bool windowShown = false;
    steps.runEventLoop = [&windowShown](Poker::forms::CLoaderMainWindow&)
    {
        windowShown = true;
        return 0;
    };

    EXPECT_EQ(run(), 2);
    EXPECT_FALSE(windowShown);
    EXPECT_TRUE(zad::test::spinUntil([&raised] { return !raised.empty(); }, 5000));
    EXPECT_EQ(raised, (std::vector<std::uint32_t>{77}));
}

TEST_F(LoaderMainTest, MissingInstalledFilesAskForTheNewVersionAndYesOpensTheSite)
{
    ASSERT_TRUE(QFile::remove(program + "/content/Loader.ini"));
    answerYes = true;
    EXPECT_EQ(run(), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, LoaderBox::AskNewVersion);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.vantorpoker.com/"}));
}

TEST_F(LoaderMainTest, TheWindowOpensFromTheDefaultSkinAndShowsTheRefusedAddress)
{
    std::string shown;
    QImage picture;
    steps.runEventLoop = [&](Poker::forms::CLoaderMainWindow& window)
    {
        auto* widget = qobject_cast<QWidget*>(window.object());
        EXPECT_NE(widget, nullptr);
        EXPECT_NE(window.cancelButton(), nullptr);
        EXPECT_EQ(window.cancelButton()->text(), "Cancel");
        EXPECT_NE(window.progressBar(), nullptr);
        // "Loader.ini" names no https address: the run is refused, the player asked to retry.
        EXPECT_TRUE(zad::test::spinUntil([&] { return !questions.empty(); }, 20000));
        zad::test::spinUntil([] { return false; }, 200);
        shown = window.statusLabel()->text().c_str();
        if (widget != nullptr)
        {
            picture = widget->grab().toImage();
            const QByteArray out = qgetenv("ZAD_LOADER_PICTURE");
            if (!out.isEmpty())
                picture.save(QString::fromUtf8(out));
        }
        EXPECT_TRUE(zad::test::spinUntil([&] { return !window.controller()->workerRunning(); }, 10000));
        window.close(-1);
        return 0;
    };
    EXPECT_EQ(run(), Poker::loader::kExitClientNotStarted) << "the update failed: no client was started";
    EXPECT_EQ(questions, (std::vector<std::string>{"The update server cannot be reached. Try again?"}));
    EXPECT_EQ(shown.rfind("The update failed: ", 0), 0u) << shown;
    EXPECT_EQ(picture.size(), QSize(420, 200));
    EXPECT_TRUE(boxes.empty());
}

// Cancel asks first: No leaves the window open, Yes closes it about 100 ms later and the
// loader ends, its exit code saying that it started no client.
TEST_F(LoaderMainTest, CancelAsksAndYesClosesTheWindow)
{
    std::vector<std::function<void(bool)>> pending;
    steps.windowSeams.askLater = [&](const CStringUtf8& text, std::function<void(bool)> answered)
    {
        questions.emplace_back(text.c_str());
        pending.push_back(std::move(answered));
    };
    bool closed = false;
    steps.runEventLoop = [&](Poker::forms::CLoaderMainWindow& window)
    {
        EXPECT_EQ(window.cancelButton()->controlId(), Poker::forms::CLoaderMainWindow::kCancelId);
        EXPECT_EQ(window.progressBar()->controlId(), Poker::forms::CLoaderMainWindow::kProgressBarId);
        auto* widget = qobject_cast<QWidget*>(window.object());
        window.onClick(window.cancelButton());
        EXPECT_EQ(pending.size(), 1u);
        if (pending.size() == 1)
            pending[0](false);
        zad::test::spinUntil([] { return false; }, 200);
        EXPECT_TRUE(widget != nullptr && widget->isVisible());
        window.onClick(window.cancelButton());
        if (pending.size() == 2)
            pending[1](true);
        closed = zad::test::spinUntil([&] { return !window.isValid() || !widget->isVisible(); }, 5000);
        return 0;
    };
    EXPECT_EQ(run(), Poker::loader::kExitClientNotStarted) << "a cancelled update starts no client";
    EXPECT_TRUE(closed);
    EXPECT_EQ(questions.front(), "Cancel the update?");
}

TEST_F(LoaderMainTest, OnAPhoneTheWindowTakesThePhoneSection)
{
    const int idiom = Poker::cc::getUiIdiom();
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    QSize size;
    steps.runEventLoop = [&](Poker::forms::CLoaderMainWindow& window)
    {
        if (auto* widget = qobject_cast<QWidget*>(window.object()))
            size = widget->grab().size();
        zad::test::spinUntil([&] { return !window.controller()->workerRunning(); }, 20000);
        window.close(-1);
        return 0;
    };
    EXPECT_EQ(run(), Poker::loader::kExitClientNotStarted);
    Poker::cc::setUiIdiom(idiom);
    EXPECT_EQ(Poker::forms::CLoaderMainWindow::sectionName(), "/loader");
    EXPECT_EQ(size, QSize(320, 480));
}

// The manager's start: the sound settings as the client's options stored them, the skin lists
// scanned and both client skins loaded from the content folder.
TEST_F(LoaderMainTest, TheManagerLoadsSoundSettingsAndTheClientSkins)
{
    const struct
    {
        bool stored;
        bool set;
        bool muted;
    } cases[] = {{true, true, false}, {false, true, true}, {false, false, true}};
    for (const auto& c : cases)
    {
        {
            Poker::cc::CSettings store;
            store.remove(CStringUtf8("Sound"));
            if (c.set)
                store.setBool(CStringUtf8("Sound"), c.stored);
            store.setInt(CStringUtf8("Sounds/MasterVolume"), 40);
        }
        Poker::cc::CSimpleAppManager manager(steps.applicationDir, home.path() + "/run");
        ASSERT_TRUE(manager.startApp(true, 0));
        EXPECT_EQ(Poker::cc::soundsMuted, c.muted) << c.stored << c.set;
        EXPECT_EQ(Poker::cc::soundMasterVolume, 40);
        const std::string content = manager.contentPath().c_str();
        EXPECT_EQ(std::string(Poker::gui::CClientSkinsManager::instance().skinFolder().c_str()).rfind(content, 0), 0u);
        EXPECT_TRUE(Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/loader")));
        EXPECT_FALSE(Poker::gui::CClientSkinsManager::availableSkins().skins().empty());
        EXPECT_FALSE(Poker::gui::CTableSkinsManager::availableSkins().skins().empty());
        EXPECT_TRUE(Poker::gui::CClientBackgroundSkinsManager::instance().isLoaded());
        manager.stopApp();
    }
    Poker::cc::resetSoundSettings();
}

TEST_F(LoaderMainTest, TheStartFinishesAnInterruptedInstallationBeforeTheContentIsCopied)
{
    // Killed after the journal: the program is in, a new content file of the installation is not.
    Poker::cc::CSimpleAppManager manager(steps.applicationDir, home.path() + "/run");
    const std::string data = manager.appDataPath().c_str();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data)));
    const auto write = [](const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write(program + "/poker", "new program");
    write(program + "/content/marker.txt", "old marker");
    write(program + "/content/marker.txt.tmp", "new marker");
    using Journal = Poker::cc::CUpdateJournal;
    Journal::write(data, {{Journal::Folder::kApplication, "poker", Journal::Staging::kTmp},
                          {Journal::Folder::kApplication, "content/marker.txt", Journal::Staging::kTmp}});

    ASSERT_TRUE(manager.startApp(true, 0));
    EXPECT_FALSE(Journal::stands(data));
    QFile copied(QString::fromUtf8(manager.contentPath().c_str()) + "marker.txt");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("new marker")) << "the content copied is the new version";
    EXPECT_FALSE(QFileInfo::exists(program + "/content/marker.txt.tmp"));
    manager.stopApp();
}

// The box after a failed update, against a hostile update service over TLS: another try is
// offered only where the service was not reached; a refused update says why and offers Cancel
// alone (the window's box; the status line tells the cause too). Every failure once asked to try
// again, as if the server could not be reached.
TEST_F(LoaderMainTest, OnlyAServiceNotReachedIsOfferedAnotherTry)
{
    if (std::string(ZAD_TEST_UPDATE_KEY).empty() || std::string(ZAD_TEST_ROOM_AUTHORITY).empty())
        GTEST_SKIP() << "this build carries the real update key or room authority";
    using zad::test::HttpAnswer;
    using zad::test::HttpServer;
    using zad::test::UpdateTree;
    const std::string serverPem =
        zad::localroom::ensureRoomCertificates((home.path() + "/room").toStdString(), ZAD_TEST_ROOM_AUTHORITY)
            .serverPem;
    const zad::test::RefusingPort gone;
    std::vector<std::string> failures;
    std::string shown;
    steps.windowSeams.tellFailure = [&failures](const CStringUtf8& text)
    { failures.emplace_back(text.c_str()); };
    steps.runEventLoop = [&shown](Poker::forms::CLoaderMainWindow& window)
    {
        EXPECT_TRUE(zad::test::spinUntil([&] { return !window.controller()->workerRunning(); }, 60000));
        shown = window.statusLabel()->text().c_str();
        window.close(-1);
        return 0;
    };

    const std::string retry = "The update server cannot be reached. Try again?";
    const std::string refused = "The update is refused.\n";
    const std::string support = "\nPlease write to our support: help@room.example.net";
    const struct
    {
        const char* name;
        // Sets up the service of a list newer than the installed one; answers the address the
        // installed list names.
        std::function<std::string(UpdateTree&, HttpServer&)> serve;
        std::vector<std::string> questions;
        std::vector<std::string> failures;
    } cases[] = {
        {"no service at the address",
         [&gone](UpdateTree&, HttpServer&) { return gone.url("/"); },
         {retry},
         {}},
        {"the connection reset",
         [](UpdateTree& tree, HttpServer& server)
         {
             tree.serve(server);
             server.route("/content/Loader.ini", HttpAnswer::reset());
             return server.url("/");
         },
         {retry},
         {}},
        {"a bad signature",
         [](UpdateTree& tree, HttpServer& server)
         {
             tree.serve(server);
             server.route("/content/Loader.ini.sig", HttpAnswer::respond(200, std::string(64, 'x')));
             return server.url("/");
         },
         {},
         {refused + "The update list's signature does not verify." + support}},
        {"a name outside its folder",
         [](UpdateTree& tree, HttpServer& server)
         {
             tree.addUnsignedEntry("App", "..\\..\\evil", 1);
             tree.serve(server);
             return server.url("/");
         },
         {},
         {refused + "The update list names a file outside its folder: ..\\..\\evil" + support}},
        {"a file that does not match its signed hash",
         [](UpdateTree& tree, HttpServer& server)
         {
             // The same size, other bytes.
             tree.tamper("App", "poker-helper", "#!/bin/sh\nexit 1\n");
             tree.serve(server);
             return server.url("/");
         },
         {},
         {refused + "The download of poker-helper does not match its signed hash and size" + support}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        questions.clear();
        failures.clear();
        shown.clear();
        HttpServer server(HttpAnswer::respond(404, ""), zad::test::HttpTls{serverPem});
        UpdateTree tree(ZAD_TEST_UPDATE_KEY);
        tree.setVersion("Version", "Major", 3);
        tree.setVersion("Version", "Serial", 2);
        tree.addFile("App", "poker-helper", 5, "#!/bin/sh\nexit 0\n", 0755);
        const std::string address = c.serve(tree, server);
        // The installed list names the address; the data folder starts empty, so that the loader
        // copies it in.
        ASSERT_TRUE(QDir(home.path() + "/data").removeRecursively());
        QFile ini(program + "/content/Loader.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(
            ("[Update-Linux]\nURL=" + address + "\n[Version]\nMajor=3\nSerial=1\n[Content]\nLoader.ini=1\n")
                .c_str());
        ini.close();

        EXPECT_EQ(run(), Poker::loader::kExitClientNotStarted);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(shown.rfind("The update failed: ", 0), 0u) << shown;
        EXPECT_FALSE(QFile::exists(program + "/poker-helper"));
    }
}

}  // namespace

}  // namespace zad_loader_main_test
