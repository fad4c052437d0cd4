#pragma once

// The built client as a process of its own, offscreen, in a temporary home: its application
// folder holds the client under another name, a stand-in loader and a stand-in client (the one a
// crash restarts), its data home the test skin's content with "Loader.ini" and a "Client.ini"
// naming the scripted room. The room serves over TLS with a certificate issued by the authority
// the program pins (the build's throwaway one), so the client's session reaches it. The login
// tests drive the client's own windows through the test input plugin the program loads from Qt's
// environment, at a scripted room that takes the login.
//
// The fixtures, shared by the test files of the client program tests (each file adds its own
// tests; the executable is one, its tests shared out over CTest parts).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/single_instance_guard.h"
#include "base/string_utf8.h"
#include "protocol/core/message.h"
#include "devtools/local_room/local_room.h"
#include "devtools/local_room/rummy_room.h"
#include "devtools/local_room/room_certificates.h"
#include "tests/support/copy_tree.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/input_driver/driver_report.h"
#include "tests/support/room_script.h"

namespace zad::test
{


inline QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// What of the web engine runs in or under the process: its threads (the engine names them
// "Chrome_...") and its child processes ("QtWebEngineProcess"). Empty while the engine is not
// started.
inline QStringList webEngineTraces(qint64 pid)
{
    QStringList traces;
    const QString proc = "/proc/" + QString::number(pid);
    for (const QString& task : QDir(proc + "/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        const QStringList name = readLines(proc + "/task/" + task + "/comm");
        if (!name.isEmpty() && name.first().startsWith("Chrome_"))
            traces << "thread " + name.first();
    }
    for (const QString& other : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        QFile stat("/proc/" + other + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The parent's id is the second field after the command's closing parenthesis.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields[1].toLongLong() != pid)
            continue;
        QFile command("/proc/" + other + "/cmdline");
        if (command.open(QIODevice::ReadOnly) && command.readAll().contains("QtWebEngineProcess"))
            traces << "process " + other;
    }
    return traces;
}

// The client under test: it dies with the test process, so that a test ended by CTest's time-out
// leaves no client running behind it (holding CTest's output pipe).
class CClientProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

// The stacks of a client that outlived its bound, read by the debugger before it is killed, for
// the test's failure message; empty where no debugger is installed.
inline QString stacksOf(qint64 pid)
{
    QProcess debugger;
    debugger.setProcessChannelMode(QProcess::MergedChannels);
    debugger.start("gdb", {"-p", QString::number(pid), "-batch", "-nx", "-ex", "thread apply all bt 30"});
    if (!debugger.waitForStarted(5000))
        return QString();
    if (!debugger.waitForFinished(60000))
    {
        debugger.kill();
        debugger.waitForFinished(5000);
    }
    return QString::fromUtf8(debugger.readAll());
}

// The window id in the single-instance block (0 while none is published).
inline std::uint32_t publishedWindowId(const QString& runtime)
{
    QFile file(runtime + "/" + Poker::cc::CSingleInstanceGuard::kBlockName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.read(4);
    if (bytes.size() != 4)
        return 0;
    std::uint32_t id = 0;
    for (int i = 3; i >= 0; --i) id = (id << 8) | static_cast<unsigned char>(bytes[i]);
    return id;
}

// The share of a place of a kept picture whose pixels pass `test` (picture, x, y); -1 without the
// picture.
inline double pixelShare(const QString& file, const QRect& place,
                         const std::function<bool(const QImage&, int, int)>& test)
{
    const QImage picture(file);
    if (picture.isNull())
        return -1.0;
    int hits = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            hits += test(picture, x, y) ? 1 : 0;
    return static_cast<double>(hits) / (place.width() * place.height());
}

// The share of a place of a kept picture in one colour; -1 without the picture.
inline double colourShare(const QString& file, const QRect& place, QRgb colour)
{
    return pixelShare(file, place, [colour](const QImage& picture, int x, int y) {
        return (picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    });
}

// The room's lobby over TLS, its certificate issued (once per folder) by the pinned authority.
inline zad::test::RoomServerOptions tlsLobby(const QString& folder)
{
    const zad::localroom::RoomCertificates certificates =
        zad::localroom::ensureRoomCertificates(folder.toStdString(), ZAD_ROOM_AUTHORITY_DIR);
    zad::test::RoomServerOptions lobby{"lobby", zad::test::RoomFraming::Raw, true};
    lobby.certificatePem = certificates.serverPem;
    lobby.authoritiesPem = certificates.authorityPem;
    return lobby;
}

// What the local room's rummy table of that id shows now (nothing for another id).
inline zad::localroom::RummyTableView rummyTableOf(const zad::localroom::CLocalRoom& room, std::uint32_t id)
{
    for (const auto& [table, view] : room.rummyTables())
        if (table == id)
            return view;
    return zad::localroom::RummyTableView();
}

// The default skin's Rummy tab: the last of the cash row's eleven.
constexpr int kRummyTab = 10853;

// The lobby's list of rummy tables.
constexpr int kRummyList = 10992;

// The room at the pace of the rummy tests, its player's turns waiting for the script, dealing by
// seed 2.
inline zad::localroom::LocalRoomOptions rummyRoomOptions()
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.turnTimeoutMs = 90000;
    options.seed = 2;
    return options;
}

// Logged in, the lobby's Rummy tab, the play-now row of that name at that height of its list once
// the list shows it, Go to table, the confirmation's Sit down, and the table window.
inline QStringList rummyPlayNowSteps(int rowY, const QString& row)
{
    const QString at = QString::number(rowY);
    return {"click 3 in 1005", "gone 1005", "wait 40111", "click " + QString::number(kRummyTab),
            "cell " + QString::number(kRummyList) + " window at 100 " + at + " " + row,
            "click 40111 window at 100 " + at, "sleep 500", "click 10808", "wait 1", "click 1", "wait 11612"};
}

// After the typed login: the local room's Riverside opened from the Hold'em tab (10844) and its
// Open (10808), the free top place of the six-seat table clicked, the buy-in (11501) taken with the
// amount it offers, and the seat's Sit out box (11602) shown.
inline QStringList seatedAtRiverside()
{
    return {
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11612", "wait 0 in 11612 at 399 92", "click 11612 window at 399 92",
        "wait 11501", "click 1 in 11501", "gone 11501", "wait 11602",
    };
}

class ClientProgramTest : public ::testing::Test
{
public:
    // Whether the driver's report shows the script ended or stopped at a step. Indented lines are
    // the details of a step: those reported before its "ok" line (a box's words) or before its
    // time-out line (the windows shown) leave the script running.
    static bool scriptStopped(const QStringList& lines) { return driverScriptStopped(lines); }

protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "client_program_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QCoreApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        app = home.path() + "/app";
        runtime = home.path() + "/run";
        data = home.path() + "/data";
        content = data + "/VantorPoker/Vantor Poker/content";
        ASSERT_TRUE(QDir().mkpath(app));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(ZAD_CLIENT_PROGRAM, app + "/client-under-test"));
        ASSERT_TRUE(QFile::copy(ZAD_STANDIN_PROGRAM, app + "/Loader"));
        ASSERT_TRUE(QFile::copy(ZAD_STANDIN_PROGRAM, app + "/VantorPoker"));
        ASSERT_TRUE(zad::test::copyTree(ZAD_CLIENT_CONTENT, content));
        QFile ini(content + "/Client.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                  QByteArray::number(room.port("lobby")) + "\nEnableWebSockets=false\n");
    }

    // A client log without the records a watched table repeats several times a second (each game
    // state received, written out whole, and the server references' counts), which would fill
    // any tail of it; the end of what is left, at most `keep` bytes.
    static QByteArray tellingLogTail(const QByteArray& log, int keep)
    {
        static const char* const kLevels[] = {"DEBUG", "INFO ", "WARN ", "ERROR", "FATAL"};
        QByteArray kept;
        bool dropping = false;
        for (int from = 0; from < log.size();)
        {
            int end = log.indexOf('\n', from);
            end = end < 0 ? log.size() : end + 1;
            const QByteArray line = QByteArray::fromRawData(log.constData() + from, end - from);
            from = end;
            const bool recordStart =
                line.size() > 6 && line.at(0) == '-' &&
                std::any_of(std::begin(kLevels), std::end(kLevels),
                            [&](const char* level) { return std::memcmp(line.constData() + 1, level, 5) == 0; });
            if (recordStart)
                dropping = line.contains("MESSAGE GameState[") || line.contains("[CDM.ServerCB] ServerCB ");
            if (!dropping)
                kept.append(line);
        }
        return kept.size() > keep ? kept.right(keep) : kept;
    }

    // A failed test shows the end of the client's own log (its data folder's logs/log.txt, or the
    // one beside the program): what the client did last, which its output does not tell.
    void TearDown() override
    {
        if (!HasFailure())
            return;
        constexpr qint64 kReadBytes = 8 * 1024 * 1024;
        constexpr int kTailBytes = 48 * 1024;
        QDirIterator logs(home.path(), {"log.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext())
        {
            const QString path = logs.next();
            if (!path.endsWith("/logs/log.txt"))
                continue;
            QFile log(path);
            if (!log.open(QIODevice::ReadOnly))
                continue;
            if (log.size() > kReadBytes)
                log.seek(log.size() - kReadBytes);
            std::printf("--- the end of the client's own log %s, without the game states received and the server"
                        " references' counts ---\n%s\n--- end of the log ---\n",
                        qPrintable(path), tellingLogTail(log.readAll(), kTailBytes).constData());
        }
    }

    QProcessEnvironment environment(const QString& record) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data);
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_CACHE_HOME", home.path() + "/cache");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZAD_STANDIN_RECORD", record);
        // A session bus where none answers: on an X display the toolkit then goes without one, where
        // with no address at all it would launch a bus from a child forked off the client's threads,
        // and a child of the sanitized client can lock up before it runs anything.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/no-session-bus");
        return env;
    }

    // A start token made in this home, as the loader makes it.
    QString token() const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment(home.path() + "/unused"));
        tool.start(ZAD_TOKEN_TOOL, QStringList());
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return QString();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    void start(QProcess& client, const QStringList& arguments, const QString& record) const
    {
        client.setProcessEnvironment(environment(record));
        client.setWorkingDirectory(app);
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(app + "/client-under-test", arguments);
    }

    // Runs the client to its end; its exit code, or -100 when it did not end in time.
    int run(const QStringList& arguments, const QString& record, int timeoutMs = 90000)
    {
        CClientProcess client;
        start(client, arguments, record);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (client.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < until)
        {
            client.waitForFinished(20);
            QCoreApplication::processEvents();
        }
        if (client.state() != QProcess::NotRunning)
        {
            ADD_FAILURE() << "the client did not end within " << timeoutMs << " ms; its stacks:\n"
                          << stacksOf(client.processId()).toStdString();
            client.kill();
            client.waitForFinished(5000);
            return -100;
        }
        return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -101;
    }

    QTemporaryDir home;
    QString app;
    QString runtime;
    QString data;
    QString content;
    zad::test::GameRoom room{{tlsLobby(home.path() + "/room")}};
};

// The login typed into the client's own windows: the lobby's login button opens the login dialog,
// the input plugin types the name and password and clicks Login, and the scripted room gets the
// Login; with a two-factor room the code dialog comes up and takes the code. Neither password nor
// code reaches the client's files or output.
class ClientProgramLoginTest : public ClientProgramTest
{
protected:
    // A picture of this run, in the driver's folder (so no earlier run's picture passes for it).
    QString shot(const QString& name) const { return driver.path() + "/" + name + ".png"; }

    // The pictures of the run, and those the driver took of a step that failed, copied where the
    // test's others are kept (their names start with `prefix`), to be looked at.
    void keepShotsAs(const QString& prefix, const QStringList& names) const
    {
        const QString kept = QString::fromUtf8(::testing::TempDir().c_str()) + prefix;
        for (const QString& name : names)
        {
            QFile::remove(kept + name + ".png");
            QFile::copy(shot(name), kept + name + ".png");
        }
        for (const QFileInfo& left : QDir(driver.path()).entryInfoList({"report.txt.*.png"}, QDir::Files))
        {
            QFile::remove(kept + left.fileName());
            QFile::copy(left.filePath(), kept + left.fileName());
        }
    }

    // The script ran to its end.
    void expectEnd(const QStringList& report) const
    {
        ASSERT_FALSE(report.isEmpty()) << output.toStdString();
        EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    }

    static constexpr const char* kPassword = "Kp7-typed-secret";
    // Of the default skin's game-type tabs: the cash row's Chinese and fast-fold tabs; the top
    // row's cash, promotions and rewards tabs.
    static constexpr int kChineseTab = 10847;
    static constexpr int kRapidTab = 10852;
    static constexpr int kCashTab = 10854;
    static constexpr int kPromosTab = 10857;
    static constexpr int kRewardsTab = 10858;
    // The lobby-type row's poker and sports-book tabs.
    static constexpr int kPokerLobbyTab = 11998;
    static constexpr int kSportsBookTab = 12000;

    void SetUp() override
    {
        ClientProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(driver.isValid());
        QFile ini(content + "/Client.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                  QByteArray::number(scriptedRoom.port("lobby")) + "\nEnableWebSockets=false\n");
    }

    static zad::test::RoomServerOptions scriptedLobby(const QString& folder)
    {
        zad::test::RoomServerOptions lobby = zad::test::RoomScript::lobbyServer();
        const zad::test::RoomServerOptions tls = tlsLobby(folder);
        lobby.tls = true;
        lobby.certificatePem = tls.certificatePem;
        lobby.authoritiesPem = tls.authoritiesPem;
        lobby.answerUnmatched = true;
        return lobby;
    }

    // Runs the client with the input script until the script ends or stops; the report's lines.
    QStringList drive(const QStringList& steps)
    {
        const QString script = driver.path() + "/script.txt";
        const QString report = driver.path() + "/report.txt";
        // The driver appends to its report: a second run of one test starts with none. A picture
        // left by an earlier run would pass for one this run never took.
        QFile::remove(report);
        for (const QString& step : steps)
            if (step.startsWith("grab "))
                QFile::remove(step.section(' ', -1));  // the file is the step's last word
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(steps.join('\n').toUtf8() + '\n');
        file.close();
        const QString made = token();
        if (made.isEmpty())
            return {"no token"};
        QProcessEnvironment env = environment(home.path() + "/loader.txt");
        env.insert("QT_PLUGIN_PATH", ZAD_TEST_PLUGINS);
        env.insert("QT_QPA_GENERIC_PLUGINS", "zadinput");
        env.insert("QT_QUICK_BACKEND", "software");
        env.insert("ZAD_INPUT_SCRIPT", script);
        env.insert("ZAD_INPUT_REPORT", report);
        if (!stepLimitMs.isEmpty())
            env.insert("ZAD_INPUT_STEP_MS", stepLimitMs);
        if (!walkShots.isEmpty())
            env.insert("ZAD_INPUT_WALK_SHOTS", walkShots);
        for (const auto& [name, value] : extraEnvironment)
            env.insert(name, value);
        CClientProcess client;
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(app);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(app + "/client-under-test", QStringList{"-s=" + made} + extraArguments);
        if (!client.waitForStarted(10000))
            return {"not started"};
        clientPid = client.processId();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(driveLimitS);
        QStringList lines;
        while (client.state() == QProcess::Running && std::chrono::steady_clock::now() < until)
        {
            client.waitForReadyRead(20);
            output += client.readAll();
            QCoreApplication::processEvents();
            if (runOn)
                runOn();
            lines = readLines(report);
            if (scriptStopped(lines))
                break;
        }
        // The client runs on while the test's condition holds (what the last steps set going in
        // the room or the client); else it ends once the script did.
        const auto longest = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        const bool ended = !lines.isEmpty() && lines.last() == "end";
        while (client.state() == QProcess::Running && runOn && ended && runOn() &&
               std::chrono::steady_clock::now() < longest)
        {
            client.waitForReadyRead(20);
            output += client.readAll();
        }
        client.terminate();
        if (!client.waitForFinished(20000))
        {
            client.kill();
            client.waitForFinished(5000);
        }
        output += client.readAll();
        exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -101;
        heardToTheEnd();
        return readLines(report);
    }

    // The scripted room has read everything the ended client sent once it saw each of the
    // client's connections close: a close comes after the connection's last bytes. Bounded: a room
    // that never sees the close leaves its connection open, which the tests' messages then show.
    void heardToTheEnd() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto anyOpen = [this]
        {
            for (const zad::test::RoomConnection& connection : scriptedRoom.connections("lobby"))
                if (connection.open)
                    return true;
            return false;
        };
        while (anyOpen() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    std::vector<zad::test::RoomMessage> logins() const
    {
        std::vector<zad::test::RoomMessage> out;
        for (const zad::test::RoomMessage& m : scriptedRoom.messages())
            if (m.typeName == "Login")
                out.push_back(m);
        return out;
    }

    static std::string secretOf(const zad::test::RoomMessage& m, const char* name)
    {
        const zad::base::CStringUtf8& text = m.message->valueHolder<zad::base::CStringUtf8>(name).value();
        return std::string(text.c_str(), text.size());
    }

    // The files of the client's home holding the text.
    QStringList filesHolding(const QByteArray& text) const
    {
        QStringList holding;
        for (QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();)
        {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                holding << file.fileName();
        }
        return holding;
    }

    // After the typed login: the logged-in lobby kept as `first`, then each tab clicked and the
    // lobby kept after its page had time to load.
    static QStringList tabPagesSteps(const QString& first, const std::vector<std::pair<int, QString>>& tabs)
    {
        QStringList steps = typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "sleep 1000",
                                                       "grab 40111 " + first};
        for (const auto& [tab, shot] : tabs)
            steps += QStringList{"click " + QString::number(tab), "sleep 3000", "grab 40111 " + shot};
        return steps;
    }

    // The share of the lobby's list area (below the tab rows, left of the player's corner) that a
    // kept lobby shows in the colour; -1 without the picture.
    static double listAreaShare(const QString& file, QRgb colour)
    {
        return colourShare(file, QRect(20, 100, 560, 320), colour);
    }

    // The last step of a script whose test finds a secret in no file and no output: the client,
    // logged in, has this long to write one somewhere before it is ended.
    static QString secretsWindow() { return "sleep 2000"; }

    // The lobby's social sign-in (40220) or sign-up (40219) button while logged out, its dialog's
    // page (its close, 0, at its top right) kept as `picture`, and the provider's account name
    // typed into the page's field and sent with its button, each where that page puts it.
    static QStringList socialAccountSteps(int button, const QString& picture, const QPoint& field,
                                          const QString& account, const QPoint& send)
    {
        const auto at = [](const QPoint& point) {
            return "click 0 in 13501 window at " + QString::number(point.x()) + " " + QString::number(point.y());
        };
        return {"wait 12868", "click " + QString::number(button), "loaded 0 in 13501 at 440 16",
                "grab 0 in 13501 at 440 16 " + picture, at(field), "sleep 300",
                "type 0 in 13501 " + account, "sleep 300", at(send)};
    }

    // The room's registration of a social account, once its page is in the sign-in dialog (its
    // close, 7, at its top right) and kept as `picture`: the nick typed where the local room's page
    // puts its field, Register, the client's word that the account was made, and the lobby logged
    // in.
    static QStringList socialRegistrationSteps(const QString& nick, const QString& picture)
    {
        return {"loaded 7 in 13501", "grab 7 in 13501 " + picture,
                "click 7 in 13501 window at 113 145", "sleep 300",
                "type 7 in 13501 " + nick, "sleep 300",
                "click 7 in 13501 window at 60 182",
                "box ok", "gone 7 in 13501", "wait 40111"};
    }

    // The lobby's login button, then the name and password typed into the login dialog.
    static QStringList typedLogin()
    {
        return {"click 40101", "type 1004 in 1005 alice", QString("type 1005 in 1005 ") + kPassword};
    }

    // Logged in, the Riverside table window opened from the Hold'em tab's list of the default skin
    // (its fourth row, sorted by name), its lobby button (11612) shown.
    static QStringList riversideTable()
    {
        return typedLogin() + QStringList{"click 3 in 1005",
                                          "gone 1005",
                                          "wait 40111",
                                          "click 40111 window at 80 74",
                                          "cell 10933 window at 80 294 Riverside",
                                          "click 40111 window at 80 294",
                                          "click 10808",
                                          "wait 11612"};
    }

    // The run script's local room over TLS with its own certificates, named in "Client.ini" as
    // the run script names it: the lobby's address and port in its [Connection] section, the
    // client's own settings there kept; null when the file could not be written.
    std::unique_ptr<zad::localroom::CLocalRoom> startLocalRoom(zad::localroom::LocalRoomOptions options) const
    {
        const zad::localroom::RoomCertificates certificates = zad::localroom::ensureRoomCertificates(
            (home.path() + "/local-room").toStdString(), ZAD_ROOM_AUTHORITY_DIR);
        options.serverPem = certificates.serverPem;
        options.authorityPem = certificates.authorityPem;
        auto local = std::make_unique<zad::localroom::CLocalRoom>(options);
        const QStringList lobby{"LobbyAddress=127.0.0.1", "LobbyClientPort=" + QString::number(local->lobbyPort())};
        QStringList lines;
        bool connection = false;
        for (const QString& line : readLines(content + "/Client.ini"))
        {
            if (line.startsWith('['))
                connection = line == "[Connection]";
            if (connection && (line.startsWith("LobbyAddress=") || line.startsWith("LobbyClientPort=")))
                continue;
            lines << line;
            if (line == "[Connection]")
                lines << lobby;
        }
        if (!lines.contains("[Connection]"))
            lines = QStringList{"[Connection]"} + lobby + lines;
        QFile ini(content + "/Client.ini");
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return nullptr;
        ini.write((lines.join('\n') + '\n').toUtf8());
        return local;
    }

    // What the local room's cash table of that id shows now (nothing for another id).
    static zad::localroom::LocalTableView cashTableOf(const zad::localroom::CLocalRoom& room, std::uint32_t id)
    {
        for (const zad::localroom::LocalTableView& table : room.tables())
            if (table.id == id)
                return table;
        return zad::localroom::LocalTableView();
    }

    // The client's web engine trusts its own certificate store alone: a home of the run whose store
    // holds the room's authority lets it show the local room's pages, as the run script's does.
    bool trustRoomPages()
    {
        const QString webHome = home.path() + "/web-home";
        const QString store = "sql:" + webHome + "/.pki/nssdb";
        if (!QDir().mkpath(webHome + "/.pki/nssdb"))
            return false;
        QProcess make;
        make.start("certutil", {"-N", "-d", store, "--empty-password"});
        if (!make.waitForFinished(30000) || make.exitCode() != 0)
            return false;
        QProcess add;
        add.start("certutil", {"-A", "-d", store, "-n", "room-authority", "-t", "C,,", "-i",
                               QString(ZAD_ROOM_AUTHORITY_DIR) + "/ca.crt"});
        if (!add.waitForFinished(30000) || add.exitCode() != 0)
            return false;
        extraEnvironment.emplace_back("HOME", webHome);
        // The engine refuses to start sandboxed as root.
        if (getuid() == 0)
            extraEnvironment.emplace_back("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        return true;
    }

    QTemporaryDir driver;
    QString stepLimitMs;  // empty: the driver's own
    QStringList extraArguments;  // after the start token
    std::vector<std::pair<QString, QString>> extraEnvironment;
    QString walkShots;           // where a walk keeps the windows it opened; empty: nowhere
    int driveLimitS = 150;       // the longest run of a script
    int exitCode = -100;         // the client's, once drive ended it or it ended
    qint64 clientPid = 0;        // the client's process while drive runs it
    // Asked all along the run; once the script ended the client runs on while it answers true
    // (90 s at most). Empty: the client ends with the script.
    std::function<bool()> runOn;
    QByteArray output;
    zad::test::GameRoom scriptedRoom{{scriptedLobby(home.path() + "/room")}};
    zad::test::HttpServer http;
};

}  // namespace zad::test
