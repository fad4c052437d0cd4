// The built Loader as its own process: a temporary home, an installation with the Loader and a
// stand-in client beside it, and a loopback update service over TLS.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/launch_token.h"
#include "app/log_files.h"
#include "app/single_instance_guard.h"
#include "devtools/local_room/room_certificates.h"
#include "loader/program/loader_main.h"
#include "tests/support/copy_tree.h"
#include "tests/support/http_server.h"
#include "tests/support/spin_until.h"
#include "tests/support/update_tree.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_loader_program_test
{

namespace
{

using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::UpdateTree;

std::string readFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) : "<none>";
}

unsigned modeOf(const QString& path)
{
    struct stat status = {};
    return ::stat(path.toUtf8().constData(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

// Whether a process runs the program at that path (or the file it replaced there).
bool runsProgram(const QString& program)
{
    const QByteArray wanted = program.toUtf8();
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        char target[4096];
        const ssize_t length = ::readlink(("/proc/" + entry + "/exe").toUtf8().constData(), target, sizeof target - 1);
        if (length > 0 && QByteArray(target, static_cast<int>(length)).startsWith(wanted))
            return true;
    }
    return false;
}

class LoaderProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string(ZAD_TEST_UPDATE_KEY).empty() || std::string(ZAD_TEST_ROOM_AUTHORITY).empty())
            GTEST_SKIP() << "this build carries the real update key or room authority";
        zad::test::application();
        QCoreApplication::setOrganizationName("VantorPoker");
        QCoreApplication::setApplicationName("Vantor Poker");
        ASSERT_TRUE(home.isValid());
        m_saved = qgetenv("XDG_DATA_HOME");
        // The start token is checked here with the key of the home the loader used.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        QDir(home.path()).mkpath("run");
        QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        tree = std::make_unique<UpdateTree>(ZAD_TEST_UPDATE_KEY);
        const zad::localroom::RoomCertificates certificates =
            zad::localroom::ensureRoomCertificates((home.path() + "/room").toStdString(), ZAD_TEST_ROOM_AUTHORITY);
        server = std::make_unique<HttpServer>(HttpAnswer::respond(404, ""), zad::test::HttpTls{certificates.serverPem});

        // The installation: the Loader, the stand-in client and the built content beside them.
        program = home.path() + "/program";
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QFile::copy(ZAD_LOADER_PROGRAM, program + "/Loader"));
        ASSERT_TRUE(QFile::copy(ZAD_STANDIN_PROGRAM, program + "/VantorPoker"));
        ASSERT_TRUE(zad::test::copyTree(ZAD_CLIENT_CONTENT, program + "/content"));
        content = home.path() + "/data/VantorPoker/Vantor Poker/content";
        const std::string address = server->url("/");
        QFile ini(program + "/content/Loader.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(("[Update-Linux]\nURL=" + address + "\n[Version]\nMajor=3\nSerial=1\n[Content]\nLoader.ini=1\n").c_str());
        ini.close();

        // The service's list keeps the address, so that the next start finds it again.
        tree->setText("Update-Linux", "URL", address);
        tree->setVersion("Version", "Major", 3);
        tree->setVersion("Version", "Serial", 2);
        tree->addFile("Content", "news\\today.txt", 2, "fresh news");
        tree->addFile("App", "poker-helper", 5, "#!/bin/sh\nexit 0\n", 0755);
        tree->addFile("App", "lib\\data.bin", 1, std::string(200000, 'd'), 0644);
    }

    void TearDown() override { qputenv("XDG_DATA_HOME", m_saved); }

    // Starts the Loader; answers its exit code, or -1 when it was still running after the wait
    // (then it is killed). With `reached`, the wait is counted from the start as before but lasts
    // at least two seconds past the moment `reached` first holds (looked for up to a minute): a
    // slow start on a busy machine does not eat the time the loader is watched for.
    int runLoader(int waitMs = 60000, const std::function<bool()>& reached = nullptr,
                  const QProcessEnvironment& extra = QProcessEnvironment())
    {
        QProcess loader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(extra);
        environment.insert("XDG_DATA_HOME", home.path() + "/data");
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_RUNTIME_DIR", home.path() + "/run");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ZAD_STANDIN_RECORD", record());
        loader.setProcessEnvironment(environment);
        loader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        loader.start(program + "/Loader", QStringList());
        if (!loader.waitForStarted(10000))
            return -2;
        // The service runs on its own thread; this one only waits.
        if (reached)
        {
            QElapsedTimer clock;
            clock.start();
            zad::test::spinUntil([&] { return loader.state() == QProcess::NotRunning || reached(); }, 60000);
            waitMs = static_cast<int>(std::max<qint64>(2000, waitMs - clock.elapsed()));
        }
        const bool ended = zad::test::spinUntil([&loader] { return loader.state() == QProcess::NotRunning; }, waitMs);
        if (!ended)
        {
            loader.kill();
            loader.waitForFinished(10000);
            return -1;
        }
        return loader.exitStatus() == QProcess::NormalExit ? loader.exitCode() : -3;
    }

    QString record() const { return home.path() + "/client-arguments.txt"; }

    // Starts scripts/run.sh's harness over the installation, offscreen, the stand-in client
    // recording its arguments.
    void startHarness(QProcess& harness, const QString& installation)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ZAD_STANDIN_RECORD", record());
        harness.setProcessEnvironment(environment);
        harness.setProcessChannelMode(QProcess::ForwardedChannels);
        harness.start("bash", {ZAD_RUN_WITH_ROOM, "--updates", installation, ZAD_TEST_UPDATE_KEY,
                               ZAD_LOCAL_ROOM_PROGRAM, home.path(), installation + "/Loader"});
    }

    // An installation for scripts/run.sh's harness: the Loader, the built content and a script
    // standing in for the client that records its arguments and holds the client's lock until
    // "<record>.release" appears.
    QString harnessInstallation()
    {
        const QString installation = home.path() + "/installation";
        EXPECT_TRUE(QDir().mkpath(installation));
        EXPECT_TRUE(QFile::copy(ZAD_LOADER_PROGRAM, installation + "/Loader"));
        EXPECT_TRUE(zad::test::copyTree(ZAD_CLIENT_CONTENT, installation + "/content"));
        QFile client(installation + "/VantorPoker");
        EXPECT_TRUE(client.open(QIODevice::WriteOnly));
        client.write(
            "#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > \"$ZAD_STANDIN_RECORD.part\" && mv \"$ZAD_STANDIN_RECORD.part\" "
            "\"$ZAD_STANDIN_RECORD\"\n"
            "exec flock -s \"$XDG_RUNTIME_DIR/VantorPokerPokerMutex.lock\" sh -c "
            "'i=0; while [ ! -e \"$0\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done' "
            "\"$ZAD_STANDIN_RECORD.release\"\n");
        client.close();
        EXPECT_TRUE(QFile::setPermissions(installation + "/VantorPoker",
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther));
        return installation;
    }

    std::vector<std::string> fileRequests() const
    {
        std::vector<std::string> paths;
        for (const zad::test::HttpRequest& request : server->requests())
        {
            const std::string path = request.target.substr(0, request.target.find('?'));
            if (path != "/content/Loader.ini" && path != "/content/Loader.ini.sig")
                paths.push_back(path);
        }
        return paths;
    }

    QTemporaryDir home;
    QString program;
    QString content;
    std::unique_ptr<UpdateTree> tree;
    std::unique_ptr<HttpServer> server;

private:
    QByteArray m_saved;
};

TEST_F(LoaderProgramTest, UpdatesInstallsAndStartsTheClientWithOneFreshToken)
{
    tree->serve(*server);
    ASSERT_EQ(runLoader(), 0);

    EXPECT_EQ(readFile(content + "/news/today.txt"), "fresh news");
    EXPECT_EQ(readFile(program + "/poker-helper"), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(modeOf(program + "/poker-helper"), 0755u);
    EXPECT_EQ(readFile(program + "/lib/data.bin"), std::string(200000, 'd'));
    EXPECT_EQ(modeOf(program + "/lib/data.bin"), 0644u);
    EXPECT_EQ(readFile(content + "/Loader.ini"), tree->list());
    for (const QString& folder : {program, content})
    {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            EXPECT_FALSE(files.next().endsWith(".tmp")) << files.filePath().toStdString();
    }

    // One argument: "-s=" and a token this installation accepts.
    ASSERT_TRUE(QFile::exists(record()));
    const std::string arguments = readFile(record());
    ASSERT_EQ(arguments.rfind("-s=", 0), 0u) << arguments;
    ASSERT_EQ(arguments.find('\n'), arguments.size() - 1) << arguments;
    EXPECT_TRUE(Poker::cc::checkLaunchToken(CStringUtf8(arguments.substr(3, arguments.size() - 4).c_str())));
    // The loader left the guard free for the client.
    Poker::cc::CSingleInstanceGuard guard(home.path() + "/run");
    guard.open();
    EXPECT_FALSE(guard.alreadyRunning());
    guard.close();

    // A second start finds everything in place: it fetches the list and nothing else.
    const std::size_t before = fileRequests().size();
    EXPECT_EQ(before, 3u);
    QFile::remove(record());
    ASSERT_EQ(runLoader(), 0);
    EXPECT_EQ(fileRequests().size(), before);
    EXPECT_TRUE(QFile::exists(record()));
}

TEST_F(LoaderProgramTest, ABadSignatureChangesAndStartsNothing)
{
    tree->serve(*server);
    server->route("/content/Loader.ini.sig", HttpAnswer::respond(200, std::string(64, 'x')));
    // The run fails and the loader asks whether to retry, which nobody answers here.
    EXPECT_EQ(runLoader(8000, [this] { return !server->requests("/content/Loader.ini.sig").empty(); }), -1);

    EXPECT_FALSE(server->requests("/content/Loader.ini.sig").empty());
    EXPECT_TRUE(fileRequests().empty());
    EXPECT_EQ(readFile(content + "/news/today.txt"), "<none>");
    EXPECT_FALSE(QFile::exists(program + "/poker-helper"));
    EXPECT_EQ(readFile(content + "/Loader.ini").find("[Files]"), std::string::npos);
    EXPECT_FALSE(QFile::exists(record()));
}

// The update service is the room's: one whose certificate another authority issued is refused,
// even where the machine's own store trusts that authority.
TEST_F(LoaderProgramTest, TheUpdateServiceIsTrustedThroughTheRoomsAuthorityAlone)
{
    const QString other = home.path() + "/other-authority";
    QProcess make;
    make.start("bash", {ZAD_MAKE_CERTS_SCRIPT, other});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0);
    const zad::localroom::RoomCertificates certificates =
        zad::localroom::ensureRoomCertificates((home.path() + "/other-room").toStdString(), other.toStdString());
    HttpServer impostor(HttpAnswer::respond(404, ""), zad::test::HttpTls{certificates.serverPem});
    tree->serve(impostor);
    QFile ini(program + "/content/Loader.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(("[Update-Linux]\nURL=" + impostor.url("/") + "\n[Version]\nMajor=3\nSerial=1\n[Content]\nLoader.ini=1\n").c_str());
    ini.close();
    QProcessEnvironment trusting;
    trusting.insert("SSL_CERT_FILE", other + "/ca.crt");
    trusting.insert("SSL_CERT_DIR", other);

    // The run fails and the loader asks whether to retry, which nobody answers here.
    EXPECT_EQ(runLoader(8000, [&impostor] { return !impostor.faults().empty(); }, trusting), -1);
    ASSERT_FALSE(impostor.faults().empty());
    EXPECT_EQ(impostor.faults()[0].error, "tls handshake failed");
    EXPECT_TRUE(impostor.requests().empty());
    EXPECT_EQ(readFile(content + "/news/today.txt"), "<none>");
    EXPECT_FALSE(QFile::exists(program + "/poker-helper"));
    EXPECT_FALSE(QFile::exists(record()));
}

// An update of a file the program also ships, served with a date older than the shipped copy's,
// is the installed version from then on: the next start neither puts the shipped copy back nor
// fetches the file again.
TEST_F(LoaderProgramTest, AnUpdateDatedInThePastIsKeptAcrossARestart)
{
    const std::string shipped = readFile(program + "/content/strings.txt");
    ASSERT_NE(shipped, "<none>");
    const std::string updated = shipped + "\nloader-test.updated-line:=updated\n";
    tree->addFile("Content", "strings.txt", 2, updated);
    tree->serve(*server);
    server->route("/content/strings.txt",
                  HttpAnswer::respond(200, updated, {{"Last-Modified", "Mon, 01 Jan 1990 00:00:00 GMT"}}));
    ASSERT_EQ(runLoader(), 0);
    ASSERT_EQ(readFile(content + "/strings.txt"), updated);

    QFile::remove(record());
    const std::size_t fetched = server->requests("/content/strings.txt").size();
    ASSERT_EQ(runLoader(), 0);
    EXPECT_EQ(readFile(content + "/strings.txt"), updated);
    EXPECT_EQ(readFile(content + "/Loader.ini"), tree->list());
    EXPECT_EQ(server->requests("/content/strings.txt").size(), fetched);
    EXPECT_TRUE(QFile::exists(record()));
}

// scripts/run.sh's harness: the room with its update service, the installation's loader, and the
// client the loader starts (a script standing in, holding the client's lock until it is let go);
// the harness ends when that client ends, and the room with it. The client is let go two seconds
// after the loader has ended, when the harness waits for it: a client gone before the harness
// looked would leave the harness waiting out its time-out for a client to come.
TEST_F(LoaderProgramTest, TheRunHarnessStartsRoomLoaderAndClientAndEndsWithTheClient)
{
    const QString installation = harnessInstallation();
    ASSERT_FALSE(HasFailure());

    QProcess harness;
    QElapsedTimer clock;
    clock.start();
    startHarness(harness, installation);
    ASSERT_TRUE(harness.waitForStarted(10000));
    const QString loader = installation + "/Loader";
    const bool clientStarted = zad::test::spinUntil(
        [&] { return harness.state() == QProcess::NotRunning || (QFile::exists(record()) && !runsProgram(loader)); },
        120000);
    zad::test::spinUntil([&harness] { return harness.state() == QProcess::NotRunning; }, 2000);
    // The client still runs: so does the harness.
    EXPECT_EQ(harness.state(), QProcess::Running);
    QFile release(record() + ".release");
    EXPECT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();
    ASSERT_TRUE(clientStarted);
    ASSERT_TRUE(zad::test::spinUntil([&harness] { return harness.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(harness.exitCode(), 0);

    // The client was started with one accepted token and the harness waited for it.
    const std::string arguments = readFile(record());
    ASSERT_EQ(arguments.rfind("-s=", 0), 0u) << arguments;
    EXPECT_TRUE(Poker::cc::checkLaunchToken(CStringUtf8(arguments.substr(3, arguments.size() - 4).c_str())));
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_FALSE(Poker::cc::CSingleInstanceGuard::isClientRunning(home.path() + "/runtime"));
    // The loader installed the room's package, and the room is gone.
    EXPECT_EQ(readFile(installation + "/extras/README.txt").rfind("Installed by the loader", 0), 0u);
    const std::string ready = readFile(home.path() + "/room.ready");
    const std::size_t at = ready.find("lobby=");
    ASSERT_NE(at, std::string::npos) << ready;
    QTcpSocket probe;
    probe.connectToHost("127.0.0.1", static_cast<quint16>(std::stoi(ready.substr(at + 6))));
    EXPECT_FALSE(probe.waitForConnected(2000));
}

// The harness with a loader that ends saying it started no client (its update failed or was
// cancelled, a stand-in here): the harness ends at once with the loader's code and a line that
// says so, and the room with it. It once waited 30 s for a client that could not come, then ended
// without a word.
TEST_F(LoaderProgramTest, TheRunHarnessEndsAtOnceWhenTheLoaderStartedNoClient)
{
    const QString installation = home.path() + "/installation";
    ASSERT_TRUE(QDir().mkpath(installation + "/content"));
    QFile loader(installation + "/Loader");
    ASSERT_TRUE(loader.open(QIODevice::WriteOnly));
    loader.write(("#!/bin/sh\n: > \"$ZAD_STANDIN_RECORD\"\nexit " +
                  std::to_string(Poker::loader::kExitClientNotStarted) + "\n").c_str());
    loader.close();
    ASSERT_TRUE(QFile::setPermissions(installation + "/Loader", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcess harness;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ZAD_STANDIN_RECORD", record());
    harness.setProcessEnvironment(environment);
    harness.setProcessChannelMode(QProcess::MergedChannels);
    harness.start("bash", {ZAD_RUN_WITH_ROOM, "--updates", installation, ZAD_TEST_UPDATE_KEY, ZAD_LOCAL_ROOM_PROGRAM,
                           home.path(), installation + "/Loader"});
    ASSERT_TRUE(harness.waitForStarted(10000));
    ASSERT_TRUE(zad::test::spinUntil([&] { return harness.state() == QProcess::NotRunning || QFile::exists(record()); },
                                     60000));
    QElapsedTimer sinceLoader;
    sinceLoader.start();
    ASSERT_TRUE(zad::test::spinUntil([&harness] { return harness.state() == QProcess::NotRunning; }, 60000));
    // The room's stop takes up to 10 s of its own; the wait for a client took 30.
    EXPECT_LT(sinceLoader.elapsed(), 15000);
    EXPECT_EQ(harness.exitCode(), Poker::loader::kExitClientNotStarted);
    const std::string said = harness.readAll().toStdString();
    EXPECT_NE(said.find("The loader ended without starting the client"), std::string::npos) << said;
    const std::string ready = readFile(home.path() + "/room.ready");
    const std::size_t at = ready.find("lobby=");
    ASSERT_NE(at, std::string::npos) << ready;
    QTcpSocket probe;
    probe.connectToHost("127.0.0.1", static_cast<quint16>(std::stoi(ready.substr(at + 6))));
    EXPECT_FALSE(probe.waitForConnected(2000));
}

// scripts/run.sh's harness run after run: the list a run installed stays, each change of what the
// room serves comes with a higher serial and is installed, and a room that starts over (its data
// folder gone) serves an older list, which the loader refuses: nothing is installed and no client
// starts. Runs once installed afresh every time, so an older list was taken as any other.
TEST_F(LoaderProgramTest, TheRunHarnessInstallsEachNewerListAndRefusesAnOlderOne)
{
    const QString installation = harnessInstallation();
    ASSERT_FALSE(HasFailure());
    const QString installed = home.path() + "/data/VantorPoker/Vantor Poker/content/Loader.ini";
    const QString loader = installation + "/Loader";
    const std::string older = "The update list is older than the installed one.";
    // Whether the loader's log holds the text.
    const auto logged = [this](const std::string& text)
    {
        QDirIterator files(home.path() + "/data/VantorPoker/Vantor Poker/" + Poker::cc::kLogFolderName,
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            if (readFile(files.next()).find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    // One run of the harness: the client it starts is let go once the loader has ended; a loader
    // that refused the list stays on its box and is ended here. Answers the harness's code.
    const auto runHarness = [&]
    {
        QFile::remove(record());
        QFile::remove(record() + ".release");
        QProcess harness;
        startHarness(harness, installation);
        EXPECT_TRUE(harness.waitForStarted(10000));
        EXPECT_TRUE(zad::test::spinUntil(
            [&]
            {
                return harness.state() == QProcess::NotRunning ||
                       (QFile::exists(record()) && !runsProgram(loader)) || logged(older);
            },
            120000));
        if (!QFile::exists(record()))
        {
            for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            {
                char target[4096];
                const ssize_t length =
                    ::readlink(("/proc/" + entry + "/exe").toUtf8().constData(), target, sizeof target - 1);
                if (length > 0 && QByteArray(target, static_cast<int>(length)) == loader.toUtf8())
                    ::kill(static_cast<pid_t>(entry.toInt()), SIGKILL);
            }
        }
        // The harness looks for the client's lock once the loader has ended: the client holds it
        // two seconds more.
        zad::test::spinUntil([&harness] { return harness.state() == QProcess::NotRunning; }, 2000);
        QFile release(record() + ".release");
        EXPECT_TRUE(release.open(QIODevice::WriteOnly));
        release.close();
        EXPECT_TRUE(
            zad::test::spinUntil([&harness] { return harness.state() == QProcess::NotRunning; }, 120000));
        return harness.exitCode();
    };
    const auto serialOf = [](const std::string& list)
    {
        const std::size_t at = list.find("\nSerial=");
        return at == std::string::npos ? std::string("<none>")
                                       : list.substr(at + 8, list.find('\n', at + 1) - at - 8);
    };

    // A newcomer's first run takes the new room's list, though scripts/run.sh has copied the
    // built content, with the list shipped for the real room, into the data folder first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAD_CLIENT_CONTENT "/Loader.ini"), installed));
    ASSERT_EQ(runHarness(), 0);
    EXPECT_TRUE(QFile::exists(record()));
    EXPECT_EQ(serialOf(readFile(installed)), "2");

    // What the room serves changed: the next list is newer and installed.
    {
        QFile news(installation + "/content/news.txt");
        ASSERT_TRUE(news.open(QIODevice::WriteOnly));
        news.write("fresh news");
    }
    ASSERT_EQ(runHarness(), 0);
    EXPECT_TRUE(QFile::exists(record()));
    EXPECT_EQ(serialOf(readFile(installed)), "3");
    EXPECT_EQ(readFile(installation + "/extras/README.txt").rfind("Installed by the loader", 0), 0u);

    // The room starts over: its list is older than the installed one and is refused.
    ASSERT_TRUE(QDir(home.path() + "/room").removeRecursively());
    EXPECT_NE(runHarness(), 0);
    EXPECT_FALSE(QFile::exists(record())) << "no client starts on a refused list";
    EXPECT_TRUE(logged(older));
    EXPECT_EQ(serialOf(readFile(installed)), "3");
}

// The loader writes the log file the client writes. Started after a client's run, it keeps that
// run's log as the last one before it opens its own: the client's log was emptied at the
// loader's start, the one a player sends with a report of what happened.
TEST_F(LoaderProgramTest, AStartKeepsTheLastClientRunsLogBeforeWritingItsOwn)
{
    tree->serve(*server);
    const QString logs = home.path() + "/data/VantorPoker/Vantor Poker/" + Poker::cc::kLogFolderName;
    ASSERT_TRUE(QDir().mkpath(logs));
    const std::string clientRun = "the client's last run: a table, the cashier, the exit\n";
    {
        QFile last(logs + "/log.txt");
        ASSERT_TRUE(last.open(QIODevice::WriteOnly));
        last.write(clientRun.c_str());
    }
    ASSERT_EQ(runLoader(), 0);
    EXPECT_EQ(readFile(logs + "/log1.txt"), clientRun);
    const std::string own = readFile(logs + "/log.txt");
    EXPECT_EQ(own.find(clientRun), std::string::npos);
    EXPECT_FALSE(own.empty()) << "the loader wrote no log of its own";
}

}  // namespace

}  // namespace zad_loader_program_test
