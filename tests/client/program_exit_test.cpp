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

}  // namespace
}  // namespace zad::test
