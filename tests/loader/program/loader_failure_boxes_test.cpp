// The box the loader's main routine shows after a failed update, over the built default skin and
// a hostile update service over TLS: another try is offered only where the service was not
// reached; a refused update says why and offers Cancel alone.
#include "loader/program/loader_main.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core_simple_app_manager.h"
#include "devtools/local_room/room_certificates.h"
#include "loader/program/loader_main_window.h"
#include "scl/widget_static.h"
#include "tests/support/copy_tree.h"
#include "tests/support/http_server.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_application.h"
#include "tests/support/update_tree.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_loader_failure_boxes_test
{

namespace
{

using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::UpdateTree;

class LoaderFailureBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string(ZAD_TEST_UPDATE_KEY).empty() || std::string(ZAD_TEST_ROOM_AUTHORITY).empty())
            GTEST_SKIP() << "this build carries the real update key or room authority";
        zad::test::application();
        QCoreApplication::setApplicationName(
            QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
        QCoreApplication::setOrganizationName(
            QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kOrganizationName));
        ASSERT_TRUE(m_home.isValid());
        m_saved = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CONFIG_HOME")};
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path() + "/config");
        QDir(m_home.path()).mkpath("run");
        QFile::setPermissions(m_home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_program = m_home.path() + "/program";
        ASSERT_TRUE(zad::test::copyTree(ZAD_CLIENT_CONTENT, m_program + "/content"));

        freshService();

        m_steps.applicationDir = CStringUtf8((m_program + "/").toUtf8().constData());
        m_steps.runtimeFolder = m_home.path() + "/run";
        m_steps.windowSeams.ask = [this](const CStringUtf8& text)
        {
            questions.emplace_back(text.c_str());
            return false;
        };
        m_steps.windowSeams.tellFailure = [this](const CStringUtf8& text)
        { failures.emplace_back(text.c_str()); };
        m_steps.windowSeams.startDetached = [](const QString&, const QStringList&) { return false; };
        m_steps.runEventLoop = [this](Poker::forms::CLoaderMainWindow& window)
        {
            EXPECT_TRUE(zad::test::spinUntil([&] { return !window.controller()->workerRunning(); }, 60000));
            shown = window.statusLabel()->text().c_str();
            window.close(-1);
            return 0;
        };
    }

    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_saved.first);
        qputenv("XDG_CONFIG_HOME", m_saved.second);
    }

    // A service of the room's authority with a list newer than the installed one.
    void freshService()
    {
        const zad::localroom::RoomCertificates certificates = zad::localroom::ensureRoomCertificates(
            (m_home.path() + "/room").toStdString(), ZAD_TEST_ROOM_AUTHORITY);
        m_server = std::make_unique<HttpServer>(HttpAnswer::respond(404, ""),
                                                zad::test::HttpTls{certificates.serverPem});
        m_tree = std::make_unique<UpdateTree>(ZAD_TEST_UPDATE_KEY);
        m_tree->setVersion("Version", "Major", 3);
        m_tree->setVersion("Version", "Serial", 2);
        m_tree->addFile("App", "poker-helper", 5, "#!/bin/sh\nexit 0\n", 0755);
    }

    // The installed list names the update address; the data folder starts empty, so that the
    // loader copies it in.
    void installList(const std::string& address)
    {
        ASSERT_TRUE(QDir(m_home.path() + "/data").removeRecursively());
        QFile ini(m_program + "/content/Loader.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(
            ("[Update-Linux]\nURL=" + address + "\n[Version]\nMajor=3\nSerial=1\n[Content]\nLoader.ini=1\n")
                .c_str());
    }

    int run()
    {
        static char name[] = "Loader";
        static char* argv[] = {name, nullptr};
        return Poker::loader::runLoader(1, argv, m_steps);
    }

    QTemporaryDir m_home;
    // An address where nothing answers.
    zad::test::RefusingPort m_gone;
    QString m_program;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<UpdateTree> m_tree;
    Poker::loader::LoaderProgramSteps m_steps;
    std::vector<std::string> questions;
    std::vector<std::string> failures;
    std::string shown;

private:
    std::pair<QByteArray, QByteArray> m_saved;
};

TEST_F(LoaderFailureBoxesTest, OnlyAServiceNotReachedIsOfferedAnotherTry)
{
    const std::string retry = "The update server cannot be reached. Try again?";
    const std::string refused = "The update is refused.\n";
    const std::string support = "\nPlease write to our support: help@room.example.net";
    const struct
    {
        const char* name;
        // Sets up the service; answers the address the installed list names.
        std::function<std::string(UpdateTree&, HttpServer&)> serve;
        std::vector<std::string> questions;
        std::vector<std::string> failures;
    } cases[] = {
        {"no service at the address",
         [this](UpdateTree&, HttpServer&) { return m_gone.url("/"); },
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
        installList(c.serve(*m_tree, *m_server));
        EXPECT_EQ(run(), Poker::loader::kExitClientNotStarted);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(failures, c.failures);
        // The status line tells the cause as well.
        EXPECT_EQ(shown.rfind("The update failed: ", 0), 0u) << shown;
        EXPECT_FALSE(QFile::exists(m_program + "/poker-helper"));
        freshService();
    }
}

}  // namespace

}  // namespace zad_loader_failure_boxes_test
