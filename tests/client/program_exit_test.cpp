// The client program's end, asked for as a player asks for it, on an X display (the fixtures are
// in client_program_fixture.h).
#include "tests/client/client_program_fixture.h"
#include "tests/support/xvfb_server.h"

namespace zad::test
{
namespace
{

// The lobby's Exit, confirmed, on an X server: the client ends with 0 and nothing is reported at
// its end. On X the web views' shared GL context opens Mesa's software driver, which closed with
// that context at exit and took with it the only pointer to a block it keeps: in the sanitized
// tree every exit on a display then ended in an unnamed 128-byte leak report, which aborted the
// program and made its next start say that it had closed unexpectedly.
TEST_F(ClientProgramLoginTest, ExitFromTheLobbyMenuOnAnXDisplayEndsTheClientCleanly)
{
    const XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    zad::localroom::LocalRoomOptions options;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    // On a real X server the keyboard map is read by libxkbcommon-x11, whose strndup of the
    // server's names (counted, not terminated) trips the strict string check (scripts/play.sh).
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    extraEnvironment = {{"QT_QPA_PLATFORM", "xcb"},
                        {"DISPLAY", QString::fromStdString(server.display())},
                        {"ASAN_OPTIONS", asan.isEmpty() ? QString() : asan + ":strict_string_checks=0"}};
    // The client is given the time it takes to end by itself (a loaded machine's sanitized
    // client takes seconds), not ended by the fixture two seconds after the script.
    runOn = [] { return true; };
    // The lobby's Exit is its menu's command 0; the question before it is answered Yes.
    const QStringList report = drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111",
                                                                 "command 40111 0", "box yes"});
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
}

// A session of a player who looked around before leaving, at the local room on an X display: a
// table watched and left, the hands history, the cashier and its deposit window, opened and
// closed, then the cashier again and the room's account page, left open; the lobby's Exit,
// confirmed. Every web page goes before the web engine ends with the application: a page still
// standing then ("Release of profile requested but WebEnginePage still not deleted") took the
// client down at its end, and the crash handler started it again.
TEST_F(ClientProgramLoginTest, ExitAfterALongSessionOfTablesAndWebPagesEndsTheClientCleanly)
{
    const XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    extraEnvironment.emplace_back("QT_QPA_PLATFORM", "xcb");
    extraEnvironment.emplace_back("DISPLAY", QString::fromStdString(server.display()));
    extraEnvironment.emplace_back("ASAN_OPTIONS", asan.isEmpty() ? QString() : asan + ":strict_string_checks=0");
    runOn = [] { return true; };
    QStringList steps = typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"};
    // The Cash tab's Riverside watched, then its Leave table (the table bar's 7).
    steps += {"click 10844", "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500",
              "click 10808", "wait 11754", "quiet 2000", "click 7 in 11612", "gone 11612"};
    // The hands history, closed.
    steps += {"command 40111 40118", "wait 13809", "sleep 1000", "click 0 in 13809", "gone 13809"};
    // The cashier's page, its deposit window (the page's tab at 123, 55 and button at 140, 209),
    // each closed.
    steps += {"command 40111 40105", "loaded 10445", "click 10445 window at 123 55", "sleep 500",
              "click 10445 window at 140 209", "loaded 7 in 13501", "click 7 in 13501", "gone 7 in 13501",
              "click 0 in 10445", "gone 10445"};
    // The cashier again and the wallet's account page, left open.
    steps += {"command 40111 40105", "loaded 10445", "click 12865", "sleep 1500", "click 40111 window at 529 521",
              "loaded 0 in 13501 at 440 16"};
    steps += {"command 40111 0", "box yes " + shot("exit_question")};
    const QStringList report = drive(steps);
    expectEnd(report);
    keepShotsAs("program_exit_", {"exit_question"});
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Expect troubles")) << output.toStdString();
    EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
    // No crash, so no restart: the stand-in client that a restart starts kept no record.
    EXPECT_FALSE(QFile::exists(home.path() + "/loader.txt")) << readLines(home.path() + "/loader.txt").join('\n').toStdString();
}

}  // namespace
}  // namespace zad::test
