// The client program tests of the login, the lobby and the table windows (the fixtures are in
// client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

TEST_F(ClientProgramTest, WithoutATokenTheLoaderStartsAndTheClientEndsWithOne)
{
    for (const QStringList& arguments :
         {QStringList(), QStringList{"-s="}, QStringList{"-s=not a token", "-s=\xff\x01"},
          QStringList{"-dump=", "ui_idiom=", "-s=-s=-s="}})
    {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const QString record = home.path() + "/loader.txt";
        QFile::remove(record);
        EXPECT_EQ(run(arguments, record), 1);
        EXPECT_TRUE(QFileInfo::exists(record));
        EXPECT_TRUE(readLines(record).isEmpty());
        // No lobby: no window published.
        EXPECT_EQ(publishedWindowId(runtime), 0u);
    }
}

TEST_F(ClientProgramTest, WithATokenTheLobbyWindowIsPublishedThroughTheGuard)
{
    const QString made = token();
    ASSERT_FALSE(made.isEmpty());
    CClientProcess client;
    start(client, {"-s=" + made}, home.path() + "/loader.txt");
    ASSERT_TRUE(client.waitForStarted(10000));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (publishedWindowId(runtime) == 0 && client.state() == QProcess::Running &&
           std::chrono::steady_clock::now() < until)
    {
        client.waitForFinished(50);
    }
    EXPECT_NE(publishedWindowId(runtime), 0u);
    EXPECT_EQ(client.state(), QProcess::Running);
    // The client dials the room of its "Client.ini" and announces itself there.
    EXPECT_TRUE(room.waitForConnections("lobby", 1, 30000));
    const zad::test::RoomWait version = room.waitFor("lobby", "ClientVersion", {}, 30000);
    ASSERT_TRUE(version) << room.lastMessagesText();
    EXPECT_EQ(version.message->field("clientVersion"), "VantorPoker");
    EXPECT_EQ(version.message->field("protocolVersion"), "248");
    // The loader was not asked for.
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/loader.txt"));
    EXPECT_TRUE(Poker::cc::CSingleInstanceGuard::isClientRunning(runtime));
    client.terminate();
    if (!client.waitForFinished(20000))
    {
        client.kill();
        client.waitForFinished(5000);
    }
}

TEST_F(ClientProgramTest, ASecondInstanceAsksTheFirstToComeForwardAndEndsWithTwo)
{
    const QString made = token();
    ASSERT_FALSE(made.isEmpty());
    // This test is the first client: it holds the guard with its window published.
    Poker::cc::CSingleInstanceGuard first(runtime);
    first.open();
    ASSERT_FALSE(first.alreadyRunning());
    std::uint32_t raised = 0;
    first.setRaiseHandler([&raised](std::uint32_t id) { raised = id; });
    first.publishWindow(4242);
    first.createMutex();
    const QString record = home.path() + "/loader.txt";
    EXPECT_EQ(run({"-s=" + made}, record), 2);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (raised == 0 && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(raised, 4242u);
    EXPECT_FALSE(QFileInfo::exists(record));
    first.close();
}

TEST_F(ClientProgramTest, MakeCrashWritesARecordRestartsWithTheDumpAndATokenAndEndsWithTwo)
{
    const QString made = token();
    ASSERT_FALSE(made.isEmpty());
    const QString record = home.path() + "/restart.txt";
    EXPECT_EQ(run({"-s=" + made, "makeCrash"}, record), 2);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!QFileInfo::exists(record) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const QStringList restart = readLines(record);
    ASSERT_EQ(restart.size(), 2) << restart.join(' ').toStdString();
    ASSERT_TRUE(restart[0].startsWith("-dump="));
    // The record is in the crash files folder under the name the restart gives.
    const QString name = restart[0].mid(6);
    EXPECT_FALSE(name.isEmpty());
    bool found = false;
    for (QDirIterator files(home.path(), QDir::Files, QDirIterator::Subdirectories);
         files.hasNext() && !found;)
        found = QFileInfo(files.next()).fileName() == name;
    EXPECT_TRUE(found) << name.toStdString();
    EXPECT_TRUE(restart[1].startsWith("-s="));
    EXPECT_GT(restart[1].size(), 3);
    EXPECT_NE(restart[1], "-s=" + made);
}

TEST_F(ClientProgramLoginTest, TheLobbysLoginButtonOpensTheLoginDialogWhoseTypedLoginReachesTheRoom)
{
    zad::test::RoomScript script(scriptedRoom, http);
    script.installLogin();
    script.installLobbyLists();
    const QString picture = driver.path() + "/login.png";
    const QStringList report = drive(typedLogin() + QStringList{
        "grab 1005 " + picture,
        "click 3 in 1005",
        "gone 1005",
        // The lobby takes the player: logout in the login button's place.
        "wait 40111",
        "gone 40101",
        "grab 40111 " + QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_logged_in_lobby.png",
        secretsWindow(),
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << scriptedRoom.lastMessagesText();
    const std::vector<zad::test::RoomMessage> sent = logins();
    ASSERT_EQ(sent.size(), 1u) << scriptedRoom.lastMessagesText();
    EXPECT_EQ(sent[0].field("login"), "alice");
    EXPECT_EQ(secretOf(sent[0], "password"), kPassword);

    // The dialog as the default skin draws it, its code row folded (34 pixels up from the skin's
    // places): its background, the Login and Cancel row.
    const QImage shown(picture);
    ASSERT_FALSE(shown.isNull());
    shown.save(QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_login.png");
    EXPECT_EQ(shown.size(), QSize(360, 320 - 34));
    EXPECT_EQ(shown.pixelColor(8, 150).name(), "#202730");
    EXPECT_EQ(shown.pixelColor(345, 176).name(), "#202730");
    EXPECT_NE(shown.pixelColor(65, 176).name(), "#202730") << "no Login button";
    EXPECT_NE(shown.pixelColor(195, 176).name(), "#202730") << "no Cancel button";
    EXPECT_NE(shown.pixelColor(65, 176), shown.pixelColor(195, 176)) << "Login drawn as Cancel";

    EXPECT_FALSE(output.contains(kPassword)) << "the password reached the output";
    EXPECT_TRUE(filesHolding(kPassword).isEmpty()) << filesHolding(kPassword).join(' ').toStdString();
}

TEST_F(ClientProgramLoginTest, ATwoFactorRoomGetsTheCodeTypedIntoTheCodeDialog)
{
    zad::test::RoomScriptOptions options;
    options.tfaType = 'S';
    zad::test::RoomScript script(scriptedRoom, http, options);
    script.installLogin();
    script.installLobbyLists();
    const QString picture = driver.path() + "/code.png";
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "type 7001 " + QString::fromStdString(options.tfaCode),
        "grab 7001 " + picture,
        "click 1 in 7001",
        "gone 7001",
        "gone 1005",
        "wait 40111",
        secretsWindow(),
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << scriptedRoom.lastMessagesText();
    const std::vector<zad::test::RoomMessage> sent = logins();
    ASSERT_EQ(sent.size(), 2u) << scriptedRoom.lastMessagesText();
    EXPECT_EQ(secretOf(sent[0], "tfaAuth"), "");
    EXPECT_EQ(secretOf(sent[1], "tfaAuth"), options.tfaCode);
    EXPECT_EQ(sent[1].field("tfaType"), std::to_string('S'));
    EXPECT_EQ(secretOf(sent[1], "password"), kPassword);

    const QImage shown(picture);
    ASSERT_FALSE(shown.isNull());
    shown.save(QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_login_code.png");
    EXPECT_EQ(shown.size(), QSize(340, 220));
    EXPECT_EQ(shown.pixelColor(4, 100).name(), "#212932");

    for (const QByteArray& secret : {QByteArray(kPassword), QByteArray::fromStdString(options.tfaCode)})
    {
        EXPECT_FALSE(output.contains(secret)) << secret.toStdString() << " reached the output";
        EXPECT_TRUE(filesHolding(secret).isEmpty()) << filesHolding(secret).join(' ').toStdString();
    }
}

// The local room of scripts/run.sh takes any name: a newcomer's typed login brings the lobby's
// logout button.
TEST_F(ClientProgramLoginTest, ANewcomerLogsInAtTheLocalRoomOfTheRunScript)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QStringList report = drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111", secretsWindow()});
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
    EXPECT_FALSE(output.contains(kPassword)) << "the password reached the output";
    EXPECT_TRUE(filesHolding(kPassword).isEmpty()) << filesHolding(kPassword).join(' ').toStdString();
}

// A start and a login that open no web page start no web engine: the lobby's banners wait for a
// page before they make theirs, so the engine's processes and threads (some 100 MB) stay away. The
// room gives the banners no pages (the game-type strip would open one at the lobby).
TEST_F(ClientProgramLoginTest, AStartAndALoginThatOpenNoWebPageStartNoWebEngine)
{
    zad::localroom::LocalRoomOptions options;
    options.lobbyBanners = false;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    QStringList traces;
    int looks = 0;
    runOn = [&]
    {
        if (clientPid > 0)
        {
            traces << webEngineTraces(clientPid);
            ++looks;
        }
        return false;
    };
    const QStringList report =
        drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "sleep 3000"});
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
    EXPECT_GT(looks, 10);
    traces.removeDuplicates();
    EXPECT_TRUE(traces.isEmpty()) << traces.join(", ").toStdString();
}

// The lobby's web pages wait while the login dialog the client opens by itself is up: the lobby
// stands behind it and the player types, no page is seen, so no web engine runs (its processes
// and threads, some 160 MB), however long the player takes. Once the dialog closed the engine
// starts and the lobby's pages load. Looked at from the client's process tree until the dialog's
// OK is clicked, then until the lobby window's pages have loaded.
TEST_F(ClientProgramLoginTest, TheLobbysWebPagesWaitWhileTheLoginDialogIsUp)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString reportFile = driver.path() + "/report.txt";
    QStringList whileUp;
    int looksWhileUp = 0;
    bool engineAfter = false;
    runOn = [&]
    {
        if (clientPid <= 0)
            return false;
        const QStringList traces = webEngineTraces(clientPid);
        if (!readLines(reportFile).contains("ok click 3 in 1005"))
        {
            whileUp << traces;
            ++looksWhileUp;
        }
        else if (!traces.isEmpty())
            engineAfter = true;
        return false;
    };
    // The dialog has the keys for a while before the player types: the time the engine took to
    // come up behind it.
    const QStringList report = drive(QStringList{"wait 1004 in 1005", "sleep 3000"} + typedLogin() +
                                     QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "loaded 40111"});
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
    EXPECT_GT(looksWhileUp, 10);
    whileUp.removeDuplicates();
    EXPECT_TRUE(whileUp.isEmpty()) << "the web engine ran behind the login dialog: " << whileUp.join(", ").toStdString();
    EXPECT_TRUE(engineAfter) << "no web engine for the lobby's pages after the login";
}

// A newcomer at the local room, through the client's own windows: the typed login, the Hold'em tab
// listing the room's tables, a row selected and opened by the go-to button; the room then has the
// client following that table, whose window opens. A click on a free place of the table window
// brings the buy-in dialog with the player's balance, whose OK seats the player at the room; dealt
// into the next hand, the player's turn shows the action buttons, and the one clicked reaches the
// room, whose hand then goes on to its end.
TEST_F(ClientProgramLoginTest, ANewcomerOpensALocalRoomTableFromTheLobbyList)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 500;
    // The window shows each step with its animations, well behind this fast room: the turn waits.
    options.turnTimeoutMs = 60000;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    stepLimitMs = "20000";
    const auto riverside = [&local]
    {
        for (const zad::localroom::LocalTableView& table : local->tables())
            if (table.name == "Riverside")
                return table;
        return zad::localroom::LocalTableView();
    };
    // The hands completed when the player's action reached the room; the client runs on until
    // that hand is over.
    std::size_t handsAtAction = 0;
    bool acted = false;
    std::size_t seated = 0;
    bool followed = false;
    QElapsedTimer asked;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = riverside();
        seated = std::max(seated, table.clientsSeated);
        followed = followed || table.watchers > 0;
        if (!acted && table.clientActions > 0)
        {
            acted = true;
            handsAtAction = table.handsCompleted;
        }
        // A fold that asked its question first: two seconds more, in which nothing may reach the
        // room.
        if (!acted && !asked.isValid() && readLines(driver.path() + "/report.txt").join('\n').contains("  box "))
            asked.start();
        if (!acted && asked.isValid())
            return asked.elapsed() < 2000;
        return !acted || table.handsCompleted == handsAtAction;
    };
    // The lobby's places in the default skin: the Hold'em tab, the fourth row of its list, sorted
    // by name ("Riverside", six seats; the lobby opens on the Cash tab).
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "click 40111 window at 80 74",
        // The list has the room's tables, sorted: the row clicked next is Riverside's.
        "cell 10933 window at 80 294 Riverside",
        "grab 40111 " + shots + "client_program_play_lobby.png",
        "click 40111 window at 80 294",
        "grab 40111 " + shots + "client_program_play_lobby_row.png",
        "click 10808",
        // The table window (its lobby button), its seats drawn (the box of the free top place of
        // the default skin's six-seat table, place 6), a click there, the buy-in dialog's OK with
        // the amount it offers.
        "wait 11612",
        "wait 0 in 11612 at 399 92",
        "grab 11612 " + shots + "client_program_play_table.png",
        "click 11612 window at 399 92",
        "wait 11501",
        "grab 11501 " + shots + "client_program_play_buy_in.png",
        "click 1 in 11501",
        "gone 11501",
        // Dealt in (so seated), the player's turn shows the action buttons: fold, call or check,
        // bet or raise. The fold: the hand goes on without the player.
        "wait 11802",
        "grab 11612 " + shots + "client_program_play_seated.png",
        "grab 11612 " + shots + "client_program_play_turn.png",
        "click 11801",
        "gone 11801 or box",
        "grab 11612 " + shots + "client_program_play_folded.png",
    });
    ASSERT_FALSE(report.isEmpty());
    // Dealt into the big blind with every other player calling, the player can check: the fold
    // asks "do you really want to fold?" first (its box, captioned with the table), as it should,
    // and nothing reaches the room. Where the hand put the player is the room's dealing.
    bool foldAsked = false;
    for (const QString& line : report)
        foldAsked = foldAsked || (line.startsWith("  box ") && line.endsWith("\"Table Riverside\""));
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    // What a timed-out step left shown, for a look.
    for (const QFileInfo& shot : QDir(driver.path()).entryInfoList({"report.txt.*.png"}, QDir::Files))
    {
        QFile::remove(shots + "client_program_play_" + shot.fileName().mid(11));
        QFile::copy(shot.filePath(), shots + "client_program_play_" + shot.fileName().mid(11));
    }
    for (QDirIterator files(home.path(), {"log*.txt"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
    {
        const QString file = files.next();
        QFile::remove(shots + "client_program_play_client_" + QFileInfo(file).fileName());
        QFile::copy(file, shots + "client_program_play_client_" + QFileInfo(file).fileName());
    }
    for (const zad::localroom::LocalTableView& table : local->tables())
    {
        if (table.name == "Riverside")
            continue;
        EXPECT_EQ(table.watchers, 0u) << table.name;
        EXPECT_EQ(table.clientsSeated, 0u) << table.name;
    }
    EXPECT_TRUE(followed) << "the room has nobody at the opened table";
    // Its OK is enabled only with the player's balance read: the seat proves both.
    EXPECT_EQ(seated, 1u) << "the buy-in did not seat the player";
    // The fold reached the room as the player's one action, and the hand went on to its end.
    if (!foldAsked)
    {
        EXPECT_EQ(riverside().clientActions, 1u);
        EXPECT_TRUE(acted);
        EXPECT_GT(riverside().handsCompleted, handsAtAction) << "the hand of the fold did not end";
    }
    else
        EXPECT_EQ(riverside().clientActions, 0u) << "the fold acted before its question was answered";
    // The table window's pictures, each after a frame it rendered: the skin's size, drawn. A fold
    // that asked first took no picture of the folded hand.
    for (const char* name : {"client_program_play_table.png", "client_program_play_seated.png",
                             "client_program_play_turn.png", "client_program_play_folded.png"})
    {
        if (foldAsked && QByteArray(name) == "client_program_play_folded.png")
            continue;
        const QImage shown(shots + name);
        ASSERT_FALSE(shown.isNull()) << name;
        EXPECT_EQ(shown.size(), QSize(800, 560)) << name;
        EXPECT_NE(shown.pixelColor(400, 250), shown.pixelColor(10, 300)) << name << ": felt and border alike";
    }
}

// A line posted at a quiet table (the room deals no hands, so no table state comes): the room's
// answer gives the chat line back at once, and a second line typed straight after the first
// reaches the room too, not only once the window next hears of the table.
TEST_F(ClientProgramLoginTest, AQuietTablesChatLineTakesASecondLineAsSoonAsTheRoomTookTheFirst)
{
    zad::localroom::LocalRoomOptions options;
    options.cashTablesDeal = false;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString posted = shots + "client_program_quiet_chat_posted.png";
    const auto riversideLines = [&local]
    {
        for (const zad::localroom::LocalTableView& table : local->tables())
            if (table.name == "Riverside")
                return table.chatLines;
        return std::size_t{0};
    };
    // When each line reached the room, from the client's start.
    QElapsedTimer run;
    run.start();
    std::vector<qint64> reached;
    runOn = [&]
    {
        for (std::size_t lines = riversideLines(); reached.size() < lines;)
            reached.push_back(run.elapsed());
        return false;
    };
    // The chat line (11604) of the Riverside table opened from the cash list; each line is
    // clicked into, typed and sent with Return. A click waits for the line to be enabled.
    const QStringList report = drive(riversideTable() + QStringList{
        "click 11604",
        "type 11604 good luck",
        "press 11604 Return",
        "click 11604",
        "type 11604 have fun",
        "press 11604 Return",
        "click 11604",
        "grab 11612 " + posted,
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
    ASSERT_EQ(reached.size(), 2u) << "the room took " << reached.size() << " chat lines";
    // The second line's keys take well under a second; a line left disabled until the next
    // table state holds it for many.
    EXPECT_LT(reached[1] - reached[0], 4000) << "the second chat line reached the room "
                                             << reached[1] - reached[0] << " ms after the first";
}

// Qt's messages and the program's own lines belong to the client's log, each at its level: a run
// through the login, the lobby with its web pages and a table window leaves none of them on the
// client's output (it had the web engine's, the pages' script errors, the table scene's and the
// program's debug lines), and the log has Qt's warnings under the logger "Qt".
TEST_F(ClientProgramLoginTest, QtsMessagesGoToTheClientsLogAndNotToItsOutput)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 500;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    const QString logFile = data + "/VantorPoker/Vantor Poker/logs/log.txt";
    // The table window's first showing brings the offscreen platform's warning: the client runs on
    // until its log holds it, and whatever the showing logged before it.
    runOn = [&]
    {
        const QStringList lines = readLines(logFile);
        return std::none_of(lines.begin(), lines.end(),
                            [](const QString& line) { return line.endsWith("This plugin does not support raise()"); });
    };
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "sleep 2000",
        "click 40111 window at 80 74",
        "cell 10933 window at 80 294 Riverside",
        "click 40111 window at 80 294",
        "click 10808",
        "wait 11612",
        "wait 0 in 11612 at 399 92",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList log = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The offscreen platform's warnings at the windows' first showing, under Qt's logger.
    QStringList qtLines;
    for (const QString& line : log)
        if (line.contains("] [Qt] "))
            qtLines << line.mid(line.indexOf("] [Qt] ") + 7);
    bool raiseWarned = false;
    for (const QString& line : log)
        raiseWarned = raiseWarned || (line.startsWith("-WARN :") && line.endsWith("[Qt] This plugin does not support raise()"));
    EXPECT_TRUE(raiseWarned) << qtLines.join('\n').toStdString();
    const QString shown = QString::fromUtf8(output);
    for (const QString& line : qtLines)
        EXPECT_FALSE(shown.contains(line)) << line.toStdString();
    // The table scene's and the program's debug lines: dropped, the log being at "info".
    for (const char* debugLine : {"Table Scene has been just created", "QtWebPage::", "QtWebViewEventWatcher::"})
    {
        EXPECT_FALSE(shown.contains(debugLine)) << debugLine;
        EXPECT_FALSE(log.join('\n').contains(debugLine)) << debugLine;
    }
}

// The rummy tables in the running program: the default skin's Rummy tab lists them, the points
// table's play-now row asks the room for a seat, the confirmation takes it, and the rummy table
// window opens with the player seated and dealt in.
TEST_F(ClientProgramLoginTest, APlayNowRowOfTheRummyTabOpensTheRummyTableWindow)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.turnTimeoutMs = 60000;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    stepLimitMs = "20000";
    const auto points = [&local] { return rummyTableOf(*local, zad::localroom::CRummyRoom::kPointsTable); };
    std::size_t seated = 0;
    runOn = [&]
    {
        seated = std::max(seated, points().clientsSeated);
        return false;
    };
    // The Rummy tab (the ninth of the cash row), the fourth row of its list sorted by name ("Rummy
    // Points Lounge - Play now"), Go to table, the confirmation's Sit down.
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "click " + QString::number(kRummyTab),
        "cell " + QString::number(kRummyList) + " window at 100 270 Rummy Points Lounge - Play now",
        "grab 40111 " + shots + "client_program_rummy_lobby.png",
        "click 40111 window at 100 270",
        "sleep 500",
        "click 10808",
        "wait 1",
        "click 1",
        "wait 11612",
        "sleep 4000",
        "grab 11612 " + shots + "client_program_rummy_table.png",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    EXPECT_EQ(seated, 1u) << "the play-now did not seat the player at the points table";
    const QImage shown(shots + "client_program_rummy_table.png");
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(800, 560));
    EXPECT_NE(shown.pixelColor(400, 250), shown.pixelColor(10, 300)) << "felt and border alike";
}

// The Rummy tab with the list's filter on (Hide empty): the rummy tables with players stay
// listed, as the other tabs keep theirs. With the filter off again, the points table's play-now
// row seats the player, and a turn is played from the window: a draw with the action button, a
// card of the hand chosen and laid onto the open deck.
TEST_F(ClientProgramLoginTest, TheRummyTabFilteredListsTheRummyTablesAndADrawAndADiscardArePlayedFromIt)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    // The player's turns wait for the player.
    options.turnTimeoutMs = 90000;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    stepLimitMs = "30000";
    const auto points = [&local] { return rummyTableOf(*local, zad::localroom::CRummyRoom::kPointsTable); };
    // Read while the program runs: its seat is free again once it has ended.
    std::size_t seated = 0;
    runOn = [&]
    {
        seated = std::max(seated, points().clientsSeated);
        return false;
    };
    // The Rummy tab; Hide empty (the tables bar's box at 22,160 of the lobby) leaves the three
    // tables with players, sorted by name; Hide empty again, the fourth row ("Rummy Points Lounge -
    // Play now"), Go to table, Sit down. The turn: Draw from the closed deck (11803), the hand's
    // first card (at 300,380 of the table), the open deck (at 405,251).
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "click " + QString::number(kRummyTab),
        "cell 10992 window at 100 266 Rummy Points Lounge - Play now",
        "click " + QString::number(kRummyTab) + " window at 22 160",
        "cell 10992 window at 100 206 Rummy Deals Best of 3",
        "cell 10992 window at 100 226 Rummy Points Lounge",
        "cell 10992 window at 100 246 Rummy Pool 101",
        "grab 40111 " + shots + "client_program_rummy_filtered.png",
        "click " + QString::number(kRummyTab) + " window at 22 160",
        "cell 10992 window at 100 266 Rummy Points Lounge - Play now",
        "click 40111 window at 100 266",
        "sleep 500",
        "click 10808",
        "wait 1",
        "click 1",
        "wait 11612",
        "wait 11803",
        "click 11803",
        "gone 11803",
        "sleep 500",
        "click 11612 window at 300 380",
        "sleep 300",
        "click 11612 window at 405 251",
        "sleep 1000",
        "grab 11612 " + shots + "client_program_rummy_discarded.png",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const zad::localroom::RummyTableView table = points();
    EXPECT_EQ(seated, 1u) << "the play-now did not seat the player at the points table";
    EXPECT_EQ(table.clientDraws, 1u) << "the draw did not reach the room";
    EXPECT_EQ(table.clientDiscards, 1u) << "the discard did not reach the room";
}

// A pool deal played to its end in the running program: the results panel opens over the table
// with the deal's rows, the split offer's panel over it, whose Yes reaches the room (the scripted
// players take it too, so the pool is split). The split's results then open a results panel of
// their own that asks whether to play the next pool; the question's Yes reaches the room, which
// deals the next pool, and the game progress button shows its discarded cards, the results and
// the score board. The question's box is modeless: the table takes input while it asks.
TEST_F(ClientProgramLoginTest, APoolDealEndsInTheResultsAndTheSplitOfferAnsweredAtTheRoom)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 50;
    // The table seated, its first deal comes at the table's next look for players.
    options.handPauseMs = 500;
    // The player's turns time out soon (the room plays them) and the scripted players declare
    // after a few turns; the split offer waits longer for the panel's answer. Once the split is
    // taken the player's turns last long, so that the next pool's first deal waits for the player
    // while the script goes through the progress panel's tabs (a deal's results would close it).
    options.turnTimeoutMs = 1000;
    options.rummyScriptedTurnLimit = 5;
    options.rummySplitAnswerMs = 15000;
    options.rummySplitFromDeal = 1;
    options.rummyAnswerMs = 90000;
    options.seed = 7;
    // The rummy table alone deals: the room's passes keep the scripted players' pace.
    options.cashTablesDeal = false;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    stepLimitMs = "120000";
    driveLimitS = 300;
    const auto pool = [&local] { return rummyTableOf(*local, zad::localroom::CRummyRoom::kPoolTable); };
    // The results panel's Cancel (the default skin's panel at 30,70, its button at 640,344), told
    // from the window's own Leave table (id 7 as well) by where it is.
    const QString resultsShown = "wait 7 at 713 427";
    // The next pool asked for, then played: the room deals it (its rummy state leaves the results).
    // The pool played is the one before it (a short deal of the next may end in an offer too).
    bool nextPoolDealt = false;
    bool turnsLengthened = false;
    std::size_t offeredInThePool = 0;
    runOn = [&]
    {
        const zad::localroom::RummyTableView now = pool();
        if (!turnsLengthened && now.splitsTaken > 0)
        {
            turnsLengthened = true;
            local->setRummyTurnTimeoutMs(90000);
        }
        if (!nextPoolDealt && now.nextGamesAsked > 0 && now.rummyState == 2)
        {
            nextPoolDealt = true;
            offeredInThePool = now.splitsOffered;
        }
        return !nextPoolDealt;
    };
    // The Rummy tab, the sixth row sorted by name ("Rummy Pool 101 - Play now"), Go to table, Sit
    // down; the split panel's Yes (5); the split's results with the question and its Yes; the
    // progress panel's tabs in the next pool.
    const QStringList report = drive(typedLogin() + rummyPlayNowSteps(310, "Rummy Pool 101 - Play now") + QStringList{
        resultsShown,
        "sleep 300",
        "grab 11612 " + shots + "client_program_rummy_results.png",
        "wait 5",
        "sleep 200",
        "grab 11612 " + shots + "client_program_rummy_split.png",
        "click 5",
        "gone 5",
        // The offer's results panel closes with it; the split's own opens in its place, with the
        // next pool's question (told from the offer's by the question: the two panels may change
        // places between two looks of the driver).
        "box shown yes",
        resultsShown,
        "grab 11612 " + shots + "client_program_rummy_split_results.png",
        "box yes " + shots + "client_program_rummy_next_pool_question.png",
        "sleep 500",
        "grab 11612 " + shots + "client_program_rummy_next_pool.png",
        "click 13004",
        "wait 14001",
        "sleep 500",
        "grab 11612 " + shots + "client_program_rummy_discards.png",
        "click 14002",
        "sleep 200",
        "grab 11612 " + shots + "client_program_rummy_results_tab.png",
        "click 14003",
        "sleep 200",
        "grab 11612 " + shots + "client_program_rummy_score_board.png",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const zad::localroom::RummyTableView table = pool();
    EXPECT_GE(table.dealsCompleted, 1u);
    EXPECT_EQ(offeredInThePool, 1u);
    EXPECT_EQ(table.splitsTaken, 1u) << "the split panel's Yes did not reach the room";
    EXPECT_EQ(table.nextGamesAsked, 1u) << "the next pool's Yes did not reach the room";
    EXPECT_EQ(table.clientsRemoved, 0u);
    EXPECT_TRUE(nextPoolDealt) << "the room did not deal the next pool";
    for (const char* name : {"client_program_rummy_results.png", "client_program_rummy_split.png",
                             "client_program_rummy_split_results.png", "client_program_rummy_discards.png",
                             "client_program_rummy_score_board.png", "client_program_rummy_next_pool.png"})
    {
        const QImage shown(shots + name);
        ASSERT_FALSE(shown.isNull()) << name;
        EXPECT_EQ(shown.size(), QSize(800, 560)) << name;
    }
}

// A batch of three deals played to its end in the running program: the last deal's results ask
// whether to play the next batch, and the room keeps them up while it waits for the answer. No is
// no answer to the room: when the question's time is over it tells the player he left the table,
// and closing that box closes the table window. The question's time is long, for a loaded client
// to show it in; the test ends it once the waiting results are drawn.
TEST_F(ClientProgramLoginTest, ADealsBatchEndsInTheNextGameQuestionAndNoLeavesTheTable)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 100;
    options.handPauseMs = 2000;
    // The player's turns time out at once (the room plays them); the scripted players declare early.
    options.turnTimeoutMs = 400;
    options.rummyScriptedTurnLimit = 5;
    options.rummyAnswerMs = 90000;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    stepLimitMs = "120000";
    driveLimitS = 300;
    const auto deals = [&local] { return rummyTableOf(*local, zad::localroom::CRummyRoom::kDealsTable); };
    bool questionEnded = false;
    runOn = [&]
    {
        if (!questionEnded &&
            readLines(driver.path() + "/report.txt").contains("ok grab 11612 " + shots + "client_program_rummy_batch_waiting.png"))
        {
            questionEnded = true;
            local->endRummyQuestionTime();
        }
        return false;
    };
    // The Rummy tab, the second row sorted by name ("Rummy Deals Best of 3 - Play now"), Go to
    // table, Sit down; the first deal's results (the panel's Cancel, told from the window's Leave
    // table by where it is); the batch's question, its No; the room's word that the player left.
    const QStringList report = drive(typedLogin() + rummyPlayNowSteps(230, "Rummy Deals Best of 3 - Play now") + QStringList{
        "wait 7 at 713 427",
        "sleep 300",
        "grab 11612 " + shots + "client_program_rummy_deal_results.png",
        "box no " + shots + "client_program_rummy_next_batch_question.png",
        "sleep 1000",
        "grab 11612 " + shots + "client_program_rummy_batch_waiting.png",
        "box ok " + shots + "client_program_rummy_left_the_table.png",
        "gone 11612",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const zad::localroom::RummyTableView table = deals();
    EXPECT_EQ(table.batchesCompleted, 1u);
    EXPECT_EQ(table.dealsCompleted, 3u) << "the results did not wait for the answer";
    EXPECT_EQ(table.nextGamesAsked, 0u);
    EXPECT_EQ(table.clientsRemoved, 1u);
    EXPECT_EQ(table.clientsSeated, 0u);
    for (const char* name : {"client_program_rummy_deal_results.png", "client_program_rummy_batch_waiting.png"})
    {
        const QImage shown(shots + name);
        ASSERT_FALSE(shown.isNull()) << name;
        EXPECT_EQ(shown.size(), QSize(800, 560)) << name;
    }
}

// The table window's layout menu as a player uses it: the table's place saved under a name typed
// into the name dialog, then renamed and applied through the management dialog, and deleted there
// in a second run; each reaches the player's settings.
TEST_F(ClientProgramLoginTest, TheTableLayoutMenuSavesRenamesAppliesAndDeletesALayout)
{
    zad::localroom::LocalRoomOptions options;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    stepLimitMs = "20000";
    // Logged in, the Hold'em tab's fourth row ("Riverside") opened, its layout menu's pop-up.
    const QStringList atTable = typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 40111 window at 80 74",
        // The list has the room's tables, sorted: the row clicked next is Riverside's.
        "cell 10933 window at 80 294 Riverside", "click 40111 window at 80 294", "sleep 500", "click 10808",
        "wait 11612", "sleep 2000",
    };
    const QStringList manage{"click 31690", "sleep 500", "command 31690 47687", "wait 11505"};
    QStringList report = drive(atTable + QStringList{
        "click 31690", "sleep 500", "command 31690 47686",
        "wait 10601", "type 10601 Evening", "click 1 in 10601", "gone 10601",
    } + manage + QStringList{
        "grab 11505 " + shots + "client_program_layouts.png",
        // The one row's box, then rename to "Night" through the name dialog.
        "click 11505", "click 11503", "wait 10601", "type 10601 Night", "click 1 in 10601", "gone 10601",
        "click 11505", "click 11502", "gone 11505",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    EXPECT_FALSE(filesHolding("TablesLayouts\\Night\\Table0").isEmpty()) << "the renamed layout was not kept";
    EXPECT_TRUE(filesHolding("TablesLayouts\\Evening").isEmpty()) << "the old name stayed";
    EXPECT_FALSE(filesHolding("CurrentLayout=Night").isEmpty()) << "the applied layout is not the current one";

    report = drive(atTable + manage + QStringList{"click 11505", "click 11504", "sleep 500",
                                                  "grab 11501 " + shots + "client_program_layouts_deleted.png"});
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
    EXPECT_TRUE(filesHolding("TablesLayouts\\Night\\Table0").isEmpty()) << "the deleted layout stayed";
}

// A local room table's wallet and menu on the default skin: the wallet button opens the wallet
// pop-up over the table, a second click closes it; the menu button opens the table menu, whose
// table themes tab shows the choosers and the table's preview with its reset and save buttons.
TEST_F(ClientProgramLoginTest, TheTablesWalletAndMenuSkinsTabOpenFromTheTableWindow)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString before = shots + "client_program_table_before_wallet.png";
    const QString wallet = shots + "client_program_table_wallet.png";
    const QString themes = shots + "client_program_table_menu_themes.png";
    stepLimitMs = "20000";
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11755", "quiet 2000",
        "grab 11755 " + before,
        "click 11755", "quiet 2000",
        "grab 11755 " + wallet,
        "click 11755", "sleep 1000",
        "click 11707",
        "wait 81202", "click 81202",
        "wait 82002", "wait 82003", "quiet 2000",
        "grab 82002 " + themes,
        "click 11707", "gone 82002",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const QImage shown(wallet);
    const QImage plain(before);
    ASSERT_FALSE(shown.isNull());
    ASSERT_FALSE(plain.isNull());
    // The pop-up lies over the felt under the top bar (the skin's 270, 30, 260 x 300).
    const QRect popUp(270, 30, 260, 300);
    EXPECT_NE(shown.copy(popUp), plain.copy(popUp)) << "no wallet over the table";
    EXPECT_FALSE(QImage(themes).isNull());
}

// A local room table's settings button on the default skin opens the settings menu: the
// settings and themes tabs without the table menu's money and seat commands; a second click
// closes it.
TEST_F(ClientProgramLoginTest, TheTablesSettingsButtonOpensTheSettingsMenu)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString picture = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_table_settings.png";
    stepLimitMs = "20000";
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11783", "quiet 2000",
        "click 11783",
        "wait 81201", "wait 81202", "wait 81203", "wait 40104",
        // The add-chips, leave and stand-up commands are the table menu's alone: none where the
        // table menu has them (its place under the top bar, 140, 30).
        "gone 41673 at 600 84", "gone 7 at 190 340", "gone 11680 at 296 340",
        "quiet 1000",
        "grab 81201 " + picture,
        "click 11783", "gone 81201",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

// A local room table watched on the default skin: a click on another player's seat opens the
// player menu with the player's name, its Close closes it; the top bar's Table info shows the
// table's rules over the felt until its Close; the top bar's Lobby asks whether to view the lobby
// or leave: Cancel and Lobby keep the table, Leave closes it.
TEST_F(ClientProgramLoginTest, ASeatClickTableInfoAndLobbyOpenTheirPanelsFromTheTableWindow)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString before = shots + "client_program_table_watched.png";
    const QString menu = shots + "client_program_player_menu.png";
    const QString info = shots + "client_program_table_info.png";
    const QString closed = shots + "client_program_table_info_closed.png";
    const QString exit = shots + "client_program_table_exit.png";
    stepLimitMs = "20000";
    // Riverside's right seat (the skin's 641, 157, 120 x 60) holds a room player from the start.
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11774", "quiet 2000",
        "grab 11774 " + before,
        "click 11774 window at 700 187",
        // The menu's name label (40132, an id the lobby has as well), then its Close at the
        // skin's 300, 230 (85 x 22) of the menu placed at 200, 100.
        "wait 40132 in 11774", "quiet 1000",
        "grab 11774 " + menu,
        "click 40132 in 11774 window at 542 341", "gone 40132 in 11774",
        "click 11774", "quiet 1000",
        "grab 11774 " + info,
        // The panel's Close (the skin's 110, 298, 80 x 24).
        "click 11774 window at 150 310", "quiet 1000",
        "grab 11774 " + closed,
        // The top bar's Lobby asks first: the exit panel (the skin's 290, 244, 280 x 112) with
        // its own Lobby (16, 24), Leave (144, 24) and Cancel (100, 80) buttons, which share their
        // ids with the top bar's.
        "click 11612", "wait 11612 in 11774 at 366 284", "quiet 1000",
        "grab 11774 " + exit,
        "click 11774 window at 430 336", "gone 11612 in 11774 at 366 284",
        "click 11612", "wait 11612 in 11774 at 366 284",
        "click 11774 window at 366 284", "gone 11612 in 11774 at 366 284", "wait 11774",
        "click 11612", "wait 7 in 11774 at 494 284",
        "click 11774 window at 494 284", "gone 11774",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const QImage watched(before);
    const QImage withMenu(menu);
    const QImage withInfo(info);
    ASSERT_FALSE(watched.isNull());
    ASSERT_FALSE(withMenu.isNull());
    ASSERT_FALSE(withInfo.isNull());
    // The share of a place of a picture in one colour.
    const auto share = [](const QImage& picture, const QRect& place, QRgb colour)
    {
        int hits = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                hits += (picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
        return static_cast<double>(hits) / (place.width() * place.height());
    };
    // Both panels are the skin's: their ground (#232A34) over most of their place, none there before.
    const QRect menuPlace(205, 105, 390, 252);
    const QRect infoPlace(5, 5, 290, 284);
    const QRgb ground = qRgb(0x23, 0x2a, 0x34);
    EXPECT_LT(share(watched, menuPlace, ground), 0.05);
    EXPECT_GT(share(withMenu, menuPlace, ground), 0.5) << "no player menu over the table";
    EXPECT_LT(share(watched, infoPlace, ground), 0.05);
    EXPECT_GT(share(withInfo, infoPlace, ground), 0.4) << "no table information over the table";
    EXPECT_LT(share(QImage(closed), infoPlace, ground), 0.05) << "the table information stayed";
    EXPECT_GT(share(QImage(exit), QRect(298, 252, 264, 64), ground), 0.5) << "no exit panel over the table";
}

// A local room table's chat on the default skin: the emoticons button beside its input shows the
// smiles over the input's end and hides them again; its More button opens the table chat under
// the top bar with the table's and the lobby's tabs; the special features button there opens the
// smiles, emoji and phrases pickers; the panel's close takes it all away.
TEST_F(ClientProgramLoginTest, TheTablesExpandedChatOpensItsPickers)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString smiles = shots + "client_program_table_smiles.png";
    const QString chat = shots + "client_program_table_chat.png";
    const QString pickers = shots + "client_program_table_chat_pickers.png";
    stepLimitMs = "20000";
    // The panel's buttons share their ids with the table's own chat: each is taken at its place
    // in the skin (the selector at 0, 32; the chat's special features button at 238, 208 in it;
    // the selector's close at 378, 4).
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11710", "quiet 2000",
        // The emoticons button beside the table's own chat input: its four smiles (ids from 1000).
        "click 11719", "wait 1000 in 11710", "wait 1003 in 11710", "quiet 1000",
        "grab 11710 " + smiles,
        "click 11719", "gone 1000 in 11710",
        "click 11710",
        "wait 11765 in 11710", "wait 11720 in 11710 at 246 248", "quiet 1000",
        "grab 11710 " + chat,
        "click 11710 window at 246 248",
        "wait 10001 in 11710", "wait 10002 in 11710", "wait 10003 in 11710", "wait 1000 in 11710",
        "quiet 1000",
        "grab 11710 " + pickers,
        "click 11710 window at 386 44", "gone 11765 in 11710", "gone 10001 in 11710",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    EXPECT_FALSE(QImage(smiles).isNull());
    EXPECT_FALSE(QImage(chat).isNull());
    EXPECT_FALSE(QImage(pickers).isNull());
}

// The local room's six-plus table on the default skin: its Hand rankings button shows the six-plus
// order (a flush over a full house) over the felt until the panel's close; Mini games opens the
// room's mini-games page beside the table and turns into Hide games, which takes it away.
TEST_F(ClientProgramLoginTest, TheHandRankingsAndMiniGamesOpenFromTheSixPlusTable)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString before = shots + "client_program_six_plus.png";
    const QString rankings = shots + "client_program_hand_rankings.png";
    const QString closed = shots + "client_program_hand_rankings_closed.png";
    stepLimitMs = "20000";
    // The Cash tab's Six Plus sub-tab (the default skin's 390, 74 of the lobby) lists the one table.
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "click 40111 window at 390 74",
        "cell 10933 window at 80 210 Six Plus Lane", "click 10933 window at 80 210", "sleep 500", "click 10808",
        "wait 11684", "quiet 2000",
        "grab 11684 " + before,
        "click 11684", "quiet 1000",
        "grab 11684 " + rankings,
        // The panel's close (the skin's 140, 488, 80 x 24).
        "click 11684 window at 180 500", "quiet 1000",
        "grab 11684 " + closed,
        "click 11771", "wait 11772", "quiet 2000",
        "click 11772", "wait 11771",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    // The panel's list ground (#232A34) beside its cards, none there before or after.
    const QRect names(10, 10, 150, 460);
    const QRgb ground = qRgb(0x23, 0x2a, 0x34);
    EXPECT_LT(colourShare(before, names, ground), 0.05);
    EXPECT_GT(colourShare(rankings, names, ground), 0.5) << "no hand rankings over the table";
    EXPECT_LT(colourShare(closed, names, ground), 0.05) << "the hand rankings stayed";
}

// A local room table watched on the default skin, once the hand the client came in on is over
// there: Replay, clicked while the table still draws that hand's end, opens that hand's replay,
// whose Hands button lists the table's played hands; a hand chosen there and Show replays it;
// closing both leaves the table as it was. A hand ended by its over state once counted only when a
// later state of it followed: Replay then offered the played hands, the hand having none before it.
TEST_F(ClientProgramLoginTest, TheTablesReplayAndPlayedHandsOpenFromTheTableWindow)
{
    // The room deals fast: the hand the test waits for goes by at once.
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 150;
    options.handPauseMs = 500;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString replay = shots + "client_program_replay.png";
    const QString hands = shots + "client_program_played_hands.png";
    const QString handsOver = driver.path() + "/hands-over";
    QFile::remove(handsOver);
    // Riverside's hands completed when the client began to follow it; one more: the hand it came
    // in on is over.
    std::optional<std::size_t> followedFrom;
    runOn = [&]
    {
        for (const zad::localroom::LocalTableView& table : local->tables())
        {
            if (table.name != "Riverside" || table.watchers == 0)
                continue;
            if (!followedFrom)
                followedFrom = table.handsCompleted;
            if (table.handsCompleted >= *followedFrom + 1 && !QFile::exists(handsOver))
            {
                QFile made(handsOver);
                made.open(QIODevice::WriteOnly);
            }
        }
        return false;
    };
    stepLimitMs = "60000";
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11652", "file " + handsOver,
        "click 11652",
        "wait 12009", "quiet 1500",
        "grab 12009 " + replay,
        "click 11652 in 12009",
        "wait 11501", "sleep 500",
        "grab 11501 " + hands,
        // The list's first row, then Show (id 1): the chosen hand in the replay window.
        "click 11501 window at 100 44", "click 1 in 11501", "gone 11501",
        "wait 12009", "quiet 1000",
        "click 7 in 12009", "gone 12009",
        "wait 11652",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    EXPECT_EQ(QImage(replay).size(), QSize(800, 560));
    EXPECT_EQ(QImage(hands).size(), QSize(520, 320));
}

}  // namespace

namespace
{

// A client that crashes before its lobby is up ends with its record and code 2 and starts no
// other client; once the lobby is shown, a crash restarts it with the record and a fresh token.
// The crash before the lobby comes while the offer to send the last run's record waits for an
// answer, which no client with a lobby would ask.
TEST_F(ClientProgramLoginTest, OnlyACrashAfterTheLobbyIsUpRestartsTheClient)
{
    struct Case
    {
        const char* name;
        QStringList steps;
        bool lobbyUp;
    };
    const Case cases[] = {
        {"before the lobby", {"crash 1"}, false},
        {"with the lobby shown", {"wait 12868", "crash 1"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString restart = home.path() + "/loader.txt";
        QFile::remove(restart);
        extraArguments.clear();
        if (!c.lobbyUp)
        {
            // The last run's record lies where the client keeps its crash records: the per-user
            // data folder (the program's folder is shared by every user of the installation).
            const QString left = "DUMP-7-9-2-158317-20260101-000000-1-1.dmp";
            const QString records = data + "/VantorPoker/Vantor Poker";
            ASSERT_TRUE(QDir().mkpath(records));
            QFile dump(records + "/" + left);
            ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
            dump.write("left by the last run");
            dump.close();
            extraArguments = QStringList{"-dump=" + left};
        }
        const QStringList report = drive(c.steps);
        EXPECT_EQ(exitCode, 2) << report.join('\n').toStdString() << "\n" << output.toStdString();
        EXPECT_EQ(publishedWindowId(runtime) != 0, c.lobbyUp);
        // The stand-in at the client's place writes down the arguments of a restart.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(c.lobbyUp ? 10 : 3);
        while (!QFileInfo::exists(restart) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const QStringList restarted = readLines(restart);
        if (!c.lobbyUp)
        {
            EXPECT_FALSE(QFileInfo::exists(restart)) << restarted.join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(restarted.size(), 2) << restarted.join(' ').toStdString();
        EXPECT_TRUE(restarted[0].startsWith("-dump=DUMP-"));
        EXPECT_TRUE(restarted[1].startsWith("-s="));
    }
}

// What a walk reported of one command, button or key: "<kind> <name>" and its outcome.
struct WalkOutcome
{
    QString probe;
    QString text;
    QString outcome;
};

std::vector<WalkOutcome> walkOutcomes(const QStringList& report)
{
    std::vector<WalkOutcome> outcomes;
    for (const QString& line : report)
    {
        if (!line.startsWith("walk "))
            continue;
        const QStringList words = line.split(' ');
        const int open = line.indexOf('"');
        const int close = line.indexOf('"', open + 1);
        if (words.size() < 4 || open < 0 || close < 0)
            continue;
        outcomes.push_back({words[1] + " " + words[2], line.mid(open + 1, close - open - 1), line.mid(close + 2)});
    }
    return outcomes;
}

// The player's tournament lists from the running program: the lobby's hot key and its Spin&Go
// button open their windows on the default skin (the walk closes each and keeps its picture).
TEST_F(ClientProgramLoginTest, TheLobbyOpensThePlayersTournamentListsOnTheDefaultSkin)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    walkShots = driver.path() + "/walk";
    ASSERT_TRUE(QDir().mkpath(walkShots));
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "sleep 1000",
        "keys 40111 5000 Ctrl+R",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const std::vector<WalkOutcome> outcomes = walkOutcomes(report);
    ASSERT_EQ(outcomes.size(), 1u) << report.join('\n').toStdString();
    EXPECT_TRUE(outcomes[0].outcome.startsWith("opened ")) << outcomes[0].outcome.toStdString();
    EXPECT_TRUE(outcomes[0].outcome.contains("My tournaments")) << outcomes[0].outcome.toStdString();
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    for (const QFileInfo& shot : QDir(walkShots).entryInfoList({"*.png"}, QDir::Files))
    {
        QFile::remove(shots + "client_program_lists_" + shot.fileName());
        QFile::copy(shot.filePath(), shots + "client_program_lists_" + shot.fileName());
    }
}

// The lobby's Promos and Rewards tabs at the local room: each shows the room's page of its name in
// the list area (the pages' light background over most of it), where the cash tab shows the
// dark list; the cash tab brings the list back.
TEST_F(ClientProgramLoginTest, ThePromosAndRewardsTabsShowTheRoomsPagesInTheListArea)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString cash = shots + "client_program_pages_cash.png";
    const QString promos = shots + "client_program_pages_promos.png";
    const QString rewards = shots + "client_program_pages_rewards.png";
    const QString back = shots + "client_program_pages_back.png";
    const QStringList report =
        drive(tabPagesSteps(cash, {{kPromosTab, promos}, {kRewardsTab, rewards}, {kCashTab, back}}));
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    // The room's pages are drawn on #eef1f4; the lobby's own colours are all darker.
    const auto pageShare = [](const QString& file) { return listAreaShare(file, qRgb(0xee, 0xf1, 0xf4)); };
    EXPECT_LT(pageShare(cash), 0.05) << "a page over the cash list";
    EXPECT_GT(pageShare(promos), 0.6) << "no promotions page on the Promos tab";
    EXPECT_GT(pageShare(rewards), 0.6) << "no rewards page on the Rewards tab";
    EXPECT_LT(pageShare(back), 0.05) << "the rewards page stayed over the cash list";
    // The two pages are the room's two, not one page shown twice.
    EXPECT_NE(QImage(promos).copy(20, 100, 560, 320), QImage(rewards).copy(20, 100, 560, 320));
}

// A window the player opened from the lobby closes by what the player has for it: a run each, so
// that one window that stays open hides no other. The logged-in lobby, the window opened, the
// closing, and the window gone.
class ClientProgramClosingTest : public ClientProgramLoginTest
{
protected:
    struct Closing
    {
        const char* name;
        QStringList steps;
    };

    void expectEachCloses(const std::vector<Closing>& cases)
    {
        for (const Closing& closing : cases)
        {
            SCOPED_TRACE(closing.name);
            const QStringList report =
                drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"} + closing.steps);
            ASSERT_FALSE(report.isEmpty());
            EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
        }
    }

    // The lobby chat's button and its chat view (10304).
    static constexpr int kChatButton = 12863;
    static constexpr const char* kChatView = "10304";
};

// The lobby chat has no frame of its own to close it by where no window manager draws one, and its
// skin's close button stays hidden: Escape closes it; the lobby is kept with the chat open and
// closed again.
TEST_F(ClientProgramClosingTest, TheLobbyChatClosesByEscape)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString open = shots + "client_program_lobby_chat_open.png";
    const QString closed = shots + "client_program_lobby_chat_closed.png";
    const QString chat = "click " + QString::number(kChatButton);
    expectEachCloses({
        {"Escape",
         {chat, QString("wait ") + kChatView, "grab 10304 " + open, "keys 10304 500 Escape",
          QString("gone ") + kChatView, "grab 40111 " + closed}},
    });
}

// Escape closes the options dialog as its Cancel does.
TEST_F(ClientProgramClosingTest, EscapeClosesTheOptions)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    expectEachCloses({
        {"options", {"click 12866", "wait 10001", "keys 10001 500 Escape", "gone 10001"}},
    });
}

// The cashier closes by Escape as by its exit button, also while its page has the keyboard (the
// player clicked into it): the page leaves Escape alone, and the window takes it.
TEST_F(ClientProgramClosingTest, EscapeClosesTheCashierFromItsPage)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString shown = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_cashier_page.png";
    // The Account menu's Cashier (40105 of the lobby's menu bar), its refresh button (10444),
    // a click into its page (below the buttons) and Escape.
    expectEachCloses({
        {"cashier",
         {"command 40111 40105", "loaded 10444", "click 10444 window at 400 340", "grab 10444 " + shown,
          "keys 10444 500 Escape", "gone 10444"}},
    });
    EXPECT_FALSE(QImage(shown).isNull()) << "no picture of the cashier";
}

// A web window that Escape does not close keeps the key for its page: the lobby's Bonuses
// (its close 0 at its top right) stays open after Escape typed into its page.
TEST_F(ClientProgramClosingTest, EscapeInTheBonusesPageLeavesItOpen)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    expectEachCloses({
        {"bonuses",
         {"click 12874", "loaded 0 in 13501 at 600 16", "click 0 in 13501 window at 400 400",
          "keys 0 in 13501 500 Escape", "wait 0 in 13501 at 600 16", "click 0 in 13501 at 20 10",
          "gone 0 in 13501 at 600 16"}},
    });
}

// The lobby's social sign-up while logged out: its button opens the social sign-in dialog on the
// local room's account creation for social accounts (drawn on #e6eefa), not an error page.
TEST_F(ClientProgramLoginTest, TheSignUpButtonOpensTheRoomsSocialAccountCreation)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString picture = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_sign_up.png";
    // The dialog's close button (id 0) at its top right, in the window of a web page.
    const QStringList report = drive({
        "wait 12868",
        "click 40219",
        "loaded 0 in 13501 at 440 16",
        "grab 0 in 13501 " + picture,
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const QImage shown(picture);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(480, 560)) << "not the sign-up dialog";
    const QRect page(20, 40, 440, 480);
    int ground = 0;
    for (int y = page.top(); y <= page.bottom(); ++y)
        for (int x = page.left(); x <= page.right(); ++x)
            ground += (shown.pixel(x, y) & 0xffffff) == 0xe6eefa ? 1 : 0;
    EXPECT_GT(static_cast<double>(ground) / (page.width() * page.height()), 0.5)
        << "no account creation page in the dialog";
}

// The lobby-type row's Sports tab at the local room: the room's sports-book page (green when it
// was asked for the casino-game widget's "sportsbook" game, red otherwise) in the list area, and
// the Poker tab brings the cash list back over it.
TEST_F(ClientProgramLoginTest, TheSportsTabShowsTheRoomsSportsBookPageInTheListArea)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString cash = shots + "client_program_sports_cash.png";
    const QString sports = shots + "client_program_sports_book.png";
    const QString back = shots + "client_program_sports_back.png";
    const QStringList report = drive(tabPagesSteps(cash, {{kSportsBookTab, sports}, {kPokerLobbyTab, back}}));
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const auto share = listAreaShare;
    const QRgb bookGround = qRgb(0xe3, 0xf1, 0xe6);
    const QRgb wrongGame = qRgb(0xf4, 0xd6, 0xd6);
    EXPECT_LT(share(cash, bookGround), 0.05) << "a page over the cash list";
    EXPECT_GT(share(sports, bookGround), 0.6) << "no sports-book page on the Sports tab";
    EXPECT_LT(share(sports, wrongGame), 0.05) << "the page was not asked for the sports book";
    EXPECT_LT(share(back, bookGround), 0.05) << "the sports book stayed over the cash list";
}

// The lobby's casino tab at the local room: the room's categories come after the lobby's set-up
// and become the tabs above the games page, where the skin puts them (tab1 at 10,70 of 68x24, the
// page at 10,98) below the menu bar, as every control of the set-up is. They stood a menu bar's
// height higher, over the place the bar had moved the other controls from, so that the page sat
// 26 px under them instead of 4. The checks hold for a menu bar of 4 to 27 pixels.
TEST_F(ClientProgramLoginTest, TheCasinoTabsComeWhereTheSkinPutsThemAboveTheGamesPage)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "click 11999",
        "wait 12950",
        "grab 40111 " + shots + "client_program_casino_tabs.png",
        "wait 12950 in 40111 at 20 97",
        "gone 12950 in 40111 at 20 72",
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
}

// The lobby's Chinese tab at the local room: the room's Chinese-poker table in the Chinese list
// under the Chinese tables' filter bar, with what a point costs there in the column beside its
// name, whole (the skin's column once named one the list has no text for, and stood empty); its row
// chosen shows the table's preview, drawn from the skin without a fault box.
TEST_F(ClientProgramLoginTest, TheChineseTabListsTheRoomsChineseTableUnderItsFilterBar)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString chosen = shots + "client_program_chinese_tab.png";
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "click " + QString::number(kChineseTab),
        "cell 10934 window at 80 210 Dragon Gate",
        // Whole in its column ("10 a po..." was cut with the list's right half bare).
        "whole 10934 window at 210 210 10 a point",
        "click 10934 window at 80 210",
        "quiet 5000",
        "grab 40111 " + chosen,
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    EXPECT_FALSE(QImage(chosen).isNull());
}

// The lobby's fast-fold tab at the local room: the room's fast-fold pool, and no other table, in
// the fast-fold list under the fast-fold filter bar, its seated players a bare number; the lobby's
// Filter then edits that list in the table filter dialog. The pool is no row of the Hold'em tab.
TEST_F(ClientProgramLoginTest, TheRapidTabListsTheRoomsFastFoldPoolUnderItsFilterBar)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    const QString listed = shots + "client_program_rapid_tab.png";
    const QString filter = shots + "client_program_rapid_filter.png";
    const QString holdem = shots + "client_program_rapid_holdem_tab.png";
    // The first rows of the two lists (the Hold'em list lies under its limit tabs).
    const QString rapidRow = QString::number(210);
    const QString holdemRow = QString::number(234);
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "click " + QString::number(kRapidTab),
        "cell 10993 window at 80 " + rapidRow + " Rapid Reef",
        "cell 10993 window at 390 " + rapidRow + " 4",
        "quiet 3000",
        "grab 40111 " + listed,
        "click 10949",
        "wait 1",
        "grab 1 " + filter,
        "click 0",
        "gone 0",
        "click 10844",
        "cell 10933 window at 80 " + holdemRow + " Clockwork Hold'em",
        "grab 40111 " + holdem,
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const QImage list(listed);
    ASSERT_FALSE(list.isNull());
    // The list holds the pool alone: its second row is empty.
    EXPECT_EQ(list.pixel(80, rapidRow.toInt() + 20) & 0xFFFFFFu, 0x1C232Cu) << "a second row under the pool";
    EXPECT_FALSE(QImage(filter).isNull());
}

// The account menu's account information at the local room: the player's profile from the room's
// web API with its trophies' pictures; a changed status line is posted and kept by the room, and
// the dialog opened again shows it. (The card picker's choice is driven in the account tests.)
TEST_F(ClientProgramLoginTest, TheAccountInformationShowsTheLocalRoomsProfileAndPostsItsChanges)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString first = driver.path() + "/account_information.png";
    const QString again = driver.path() + "/account_information_again.png";
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "command 40111 40218",
        "wait 100011",
        "sleep 2000",
        "grab 100011 " + first,
        "click 100010",
        "type 100015 Folding fast",
        "click 100014",
        "sleep 2000",
        "click 100001 in 100011",
        "gone 100011",
        "command 40111 40218",
        "wait 100011",
        "sleep 2000",
        "grab 100011 " + again,
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const std::uint32_t id = local->playerId("alice");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(local->keptStatus(id), "Folding fast") << output.toStdString();
    EXPECT_EQ(local->keptFavoriteHand(id), "");
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    for (const QString& shot : {first, again})
    {
        const QString kept = shots + "client_program_" + QFileInfo(shot).fileName();
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(shot, kept)) << shot.toStdString();
    }
}

// The lobby's More menu at the local room: its Statistics row opens the room's statistics page in
// the desktop's browser, without the session's authorisation (the room named no such page and the
// row opened nothing).
TEST_F(ClientProgramLoginTest, TheMoreMenusStatisticsRowOpensTheLocalRoomsStatisticsPage)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString browser = driver.path() + "/browser.txt";
    extraEnvironment.emplace_back("ZAD_INPUT_BROWSER", browser);
    const QString menu = driver.path() + "/more_menu.png";
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005",
        "gone 1005",
        "wait 40111",
        "click 12868",
        // The menu slides in from the left: its Cancel (the one control of id 0) over the point
        // near its right end only once the panel is in place.
        "wait 0 at 216 436",
        "grab 40111 " + menu,
        // The More button's window is the lobby; the menu under its menu bar, its fourth row of
        // 40 pixels.
        "click 12868 window at 160 164",
        "file " + browser,
    });
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
    const QString kept = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_more_menu.png";
    QFile::remove(kept);
    QFile::copy(menu, kept);
    QFile opened(browser);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << "no page opened\n" << output.right(4000).toStdString();
    const QList<QByteArray> addresses = opened.readAll().split('\n');
    ASSERT_GE(addresses.size(), 1);
    const QUrl address = QUrl::fromEncoded(addresses.front());
    const QUrl expected(QString::fromStdString(local->pageUrl("/personal-statistics")));
    EXPECT_EQ(address.host(), expected.host());
    EXPECT_EQ(address.port(), expected.port());
    EXPECT_EQ(address.path(), "/personal-statistics");
    EXPECT_FALSE(QUrlQuery(address).hasQueryItem("auth")) << address.toString().toStdString();
    EXPECT_EQ(addresses.size(), 2) << "one page, one line: " << opened.fileName().toStdString();
}

// Every command of the lobby's menu bar, every push button of the lobby and the lobby's hot keys,
// for a player logged in at the local room: each opens a window, shows a panel or changes its
// mark, save the few below.
// Every command of the lobby's menus, every push button and the hot keys of the default skin in
// the running program: what each opens. A probe that opens nothing waits out its two seconds, so
// the walk goes in parts, each with a client of its own, which CTest's parts run side by side.
class ClientProgramLobbyWalkTest : public ClientProgramLoginTest
{
protected:
    // The buttons that choose what the lobby's lists show: they open nothing, each after the
    // walk's wait. The game types; the limits, private types and money types.
    static constexpr const char* kGameTypeButtons = "10843-10858";
    static constexpr const char* kOtherChoiceButtons = "10929-10932 12901-12903 77801-77802";

    // Logs in and walks the steps; every outcome is checked against what may open nothing or be
    // disabled, and the walk's report and pictures are kept under the name.
    std::vector<WalkOutcome> walk(const QStringList& steps, const QString& keptAs)
    {
        // What may still open nothing, each with the issue that brings its window.
        const std::map<QString, const char*> waiting = {};
        // What does its work without a window of the client, or has nothing to act on in the walk.
        const std::map<QString, const char*> noWindow = {
            {"button 12865", "the wallet pop-up: its controls have no ids the walk sees (tests/account)"},
            {"menu 40150", "tiles the open tables: none is open in the walk"},
            {"menu 40151", "cascades the open tables: none is open in the walk"},
            {"key Ctrl+9", "tiles the open tables: none is open in the walk"},
            {"key Ctrl+0", "cascades the open tables: none is open in the walk"},
            {"menu 40214", "shows amounts as played: a choice of the menu"},
            {"button 12873", "asks the room for the balances again"},
            {"button 77801", "chooses the money type of the lists"},
            {"button 77802", "chooses the money type of the lists"},
            {"button 10929", "chooses the limit of the listed tables"},
            {"button 10930", "chooses the limit of the listed tables"},
            {"button 10931", "chooses the limit of the listed tables"},
            {"button 10932", "chooses the limit of the listed tables"},
            {"button 11998", "chooses the poker lobby"},
            {"button 12003", "chooses the promotions lobby"},
            {"button 12000", "shows the room's sports-book page in the list area (its own test looks at it)"},
            {"button 10843", "chooses the game type of the lists"},
            {"button 10844", "chooses the game type of the lists"},
            {"button 10845", "chooses the game type of the lists"},
            {"button 10846", "chooses the game type of the lists"},
            {"button 10847", "chooses the game type of the lists"},
            {"button 10848", "chooses the game type of the lists"},
            {"button 10849", "chooses the game type of the lists"},
            {"button 10850", "chooses the game type of the lists"},
            {"button 10851", "chooses the game type of the lists"},
            {"button 10852", "chooses the game type of the lists"},
            {"button 10853", "chooses the game type of the lists"},
            {"button 10854", "chooses the game type of the lists"},
            {"button 10855", "chooses the game type of the lists"},
            {"button 10856", "chooses the game type of the lists"},
            {"button 10857", "shows the room's promotions page in the list area"},
            {"button 10858", "shows the room's rewards page in the list area"},
            {"button 12901", "chooses the private type of the lists"},
            {"button 12902", "chooses the private type of the lists"},
            {"button 12903", "chooses the private type of the lists"},
        };
        // What a logged-in player cannot choose: the login, a new account, and the avatars, which
        // the local room's player level does not allow.
        const std::set<QString> disabled = {"menu 40101", "menu 40102", "menu 40121"};
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
        if (local == nullptr)
        {
            ADD_FAILURE() << "no local room";
            return {};
        }
        walkShots = driver.path() + "/walk";
        if (!QDir().mkpath(walkShots))
        {
            ADD_FAILURE() << "no folder for the walk's pictures";
            return {};
        }
        stepLimitMs = "30000";
        driveLimitS = 600;
        const QStringList report = drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"} + steps);
        if (report.isEmpty())
        {
            ADD_FAILURE() << "the walk reported nothing";
            return {};
        }
        EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString() << "\n" << output.toStdString();
        const std::vector<WalkOutcome> outcomes = walkOutcomes(report);
        const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
        QFile kept(shots + "client_program_walk_" + keptAs + "_report.txt");
        if (kept.open(QIODevice::WriteOnly | QIODevice::Truncate))
            kept.write(report.join('\n').toUtf8() + '\n');
        for (const QFileInfo& shot : QDir(walkShots).entryInfoList({"*.png"}, QDir::Files))
        {
            QFile::remove(shots + "client_program_" + shot.fileName());
            QFile::copy(shot.filePath(), shots + "client_program_" + shot.fileName());
        }
        for (const WalkOutcome& o : outcomes)
        {
            if (o.outcome == "disabled")
            {
                EXPECT_EQ(disabled.count(o.probe), 1u) << o.probe.toStdString() << " \"" << o.text.toStdString() << "\" is disabled";
                continue;
            }
            const bool dead = o.outcome == "nothing";
            const bool listed = waiting.count(o.probe) != 0 || noWindow.count(o.probe) != 0;
            if (dead && !listed)
                ADD_FAILURE() << o.probe.toStdString() << " \"" << o.text.toStdString() << "\" opens nothing";
            if (!dead && waiting.count(o.probe) != 0)
                ADD_FAILURE() << o.probe.toStdString() << " opens " << o.outcome.toStdString()
                              << ": take it out of the waiting list";
        }
        return outcomes;
    }

    static QString outcomeOf(const std::vector<WalkOutcome>& outcomes, const QString& probe)
    {
        for (const WalkOutcome& o : outcomes)
            if (o.probe == probe)
                return o.outcome;
        return QString("not walked");
    }
};

// The hot keys and the menu commands. Not walked: the exit and the logout end what the walk
// needs, the language and currency choices change the texts under it, and the account and rules
// pages are the player's browser's.
TEST_F(ClientProgramLobbyWalkTest, EveryLobbyMenuCommandAndHotKeyOfTheDefaultSkinOpensSomething)
{
    const QString skippedCommands = "0 40111 40210 40212 41000-43099";
    const std::vector<WalkOutcome> outcomes =
        walk({"keys 40111 2000 Ctrl+F Ctrl+T Ctrl+R Ctrl+9 Ctrl+0", "menus 40111 2000 " + skippedCommands}, "menus");
    // The windows this client installs, from the menu and the hot keys.
    for (const char* probe :
         {"menu 40120", "menu 40122", "menu 40149", "key Ctrl+T", "menu 40105", "menu 40148", "key Ctrl+R"})
        EXPECT_TRUE(outcomeOf(outcomes, probe).startsWith("opened ")) << probe << ": " << outcomeOf(outcomes, probe).toStdString();
    // The account menu's account information.
    EXPECT_TRUE(outcomeOf(outcomes, "menu 40218").startsWith("opened ") &&
                outcomeOf(outcomes, "menu 40218").contains("Account information"))
        << "account information: " << outcomeOf(outcomes, "menu 40218").toStdString();
    // The brand's responsible gaming: the account menu opens the limits dialog.
    EXPECT_TRUE(outcomeOf(outcomes, "menu 40193").startsWith("opened ") &&
                outcomeOf(outcomes, "menu 40193").contains("Responsible gaming"))
        << "responsible gaming: " << outcomeOf(outcomes, "menu 40193").toStdString();
    // The club game results window.
    EXPECT_TRUE(outcomeOf(outcomes, "menu 40222").startsWith("opened ") &&
                outcomeOf(outcomes, "menu 40222").contains("Club game results"))
        << "game results: " << outcomeOf(outcomes, "menu 40222").toStdString();
    EXPECT_EQ(std::count_if(outcomes.begin(), outcomes.end(), [](const WalkOutcome& o) { return o.probe.startsWith("key "); }), 5)
        << "the five hot keys";
    EXPECT_GT(outcomes.size(), 20u);
}

// The lobby's push buttons other than the lists' choices. The cashier corner's collapse button
// would hide the cashier button the walk presses.
TEST_F(ClientProgramLobbyWalkTest, EveryLobbyButtonOfTheDefaultSkinOpensSomething)
{
    const std::vector<WalkOutcome> outcomes =
        walk({QString("buttons 40111 2000 40111 17004 ") + kGameTypeButtons + " " + kOtherChoiceButtons}, "buttons");
    // The cashier corner's cashier button, collapsed or expanded.
    EXPECT_TRUE(outcomeOf(outcomes, "button 17001").startsWith("opened ") ||
                outcomeOf(outcomes, "button 17002").startsWith("opened "))
        << outcomeOf(outcomes, "button 17001").toStdString() << " / " << outcomeOf(outcomes, "button 17002").toStdString();
    EXPECT_TRUE(outcomeOf(outcomes, "button 12868").startsWith("panel "))
        << "the more menu: " << outcomeOf(outcomes, "button 12868").toStdString();
    // Not shown: the news button, which had only "Not implemented yet!" to say, and the offers
    // button, as the local room has no offers page to open.
    EXPECT_EQ(outcomeOf(outcomes, "button 12867"), "not walked");
    EXPECT_EQ(outcomeOf(outcomes, "button 12864"), "not walked");
    EXPECT_GT(outcomes.size(), 10u);
}

// The buttons that choose what the lists show, the game types in one part and the others in the
// other: each is walked (what may open nothing is in the walk's lists).
// The game types in two walks, each of one client run: every button that opens nothing takes the
// walk's whole wait, and fifteen of them in one run held a part of the suite for half a minute.
TEST_F(ClientProgramLobbyWalkTest, EveryGameTypeButtonOfTheLobbyIsWalkedFirstHalf)
{
    const QString everyOther = "0-10842 10850-2147483647";
    const std::vector<WalkOutcome> outcomes = walk({"buttons 40111 2000 " + everyOther}, "game_types_first");
    for (int id = 10843; id <= 10849; ++id)
        EXPECT_NE(outcomeOf(outcomes, QString("button %1").arg(id)), "not walked") << id;
}

TEST_F(ClientProgramLobbyWalkTest, EveryGameTypeButtonOfTheLobbyIsWalkedSecondHalf)
{
    const QString everyOther = "0-10849 10859-2147483647";
    const std::vector<WalkOutcome> outcomes = walk({"buttons 40111 2000 " + everyOther}, "game_types_second");
    for (int id = 10850; id <= 10858; ++id)
        EXPECT_NE(outcomeOf(outcomes, QString("button %1").arg(id)), "not walked") << id;
}

TEST_F(ClientProgramLobbyWalkTest, EveryLimitPrivateAndMoneyButtonOfTheLobbyIsWalked)
{
    const QString everyOther = "0-10928 10933-12900 12904-77800 77803-2147483647";
    const std::vector<WalkOutcome> outcomes = walk({"buttons 40111 2000 " + everyOther}, "choices");
    for (int id : {10929, 10930, 10931, 10932, 12901, 12902, 12903, 77801, 77802})
        EXPECT_NE(outcomeOf(outcomes, QString("button %1").arg(id)), "not walked") << id;
}

}  // namespace
}  // namespace zad::test
