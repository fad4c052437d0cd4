// The client program tests of where its windows stand: a table's dialog over a tiled table
// window, on an X server of the test's own, clicked through the X server as a player clicks (the
// fixtures are in client_program_fixture.h).
#include "devtools/play_check/x_screen.h"
#include "tests/client/client_program_fixture.h"
#include "tests/support/xvfb_server.h"

#include <memory>
#include <optional>

namespace zad::test
{
namespace
{

class ClientProgramWindowsTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_windows_", names); }

    // The client on the X server, without a window manager; the test reads the same screen.
    void onDisplay(const XvfbServer& server)
    {
        const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
        extraEnvironment.emplace_back("QT_QPA_PLATFORM", "xcb");
        extraEnvironment.emplace_back("DISPLAY", QString::fromStdString(server.display()));
        // libxkbcommon-x11's counted strndup trips the strict string check (scripts/play.sh).
        extraEnvironment.emplace_back("ASAN_OPTIONS", asan.isEmpty() ? QString() : asan + ":strict_string_checks=0");
        qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
    }
};

// The local room's Riverside.
constexpr std::uint32_t kRiverside = 102;

// Two tables tiled beside the lobby on a 1600x672 screen take 400x280 each, half their design
// size. The buy-in of Riverside's free top seat (399,92 of the design, 200,46 tiled) comes up
// whole on the screen, and its OK (145,492 of the skin, 162 higher while the settings section is
// folded) takes one click through the X server: the dialog goes and the room seats the player.
TEST_F(ClientProgramWindowsTest, TheBuyInOfATiledTableIsWhollyOnScreenAndItsOkTakesAClick)
{
    const XvfbServer server("1600x672x24");
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    onDisplay(server);
    stepLimitMs = "20000";
    const QString clicked = driver.path() + "/ok-clicked";
    const QString shown = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_windows_buy_in.png";
    std::unique_ptr<zad::playcheck::CXScreen> screen;
    std::optional<QRect> buyIn;
    int resting = 0;
    runOn = [&]
    {
        if (QFile::exists(clicked))
            return false;
        if (!screen)
            screen = std::make_unique<zad::playcheck::CXScreen>();
        std::optional<QRect> now;
        for (const zad::playcheck::ScreenWindow& w : screen->windows())
            if (w.title == "Buy-in")
                now = w.rect;
        // Clicked once it stood still over three readings, as a player clicks what rests.
        resting = now && buyIn == now ? resting + 1 : 0;
        buyIn = now;
        if (resting < 3)
            return false;
        screen->grab().save(shown);
        screen->click(buyIn->topLeft() + QPoint(145, 492 - 162));
        QFile mark(clicked);
        mark.open(QIODevice::WriteOnly);
        return false;
    };
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11612", "click 10933 window at 80 314", "sleep 500", "click 10808",
        "click 31691 in 11612", "sleep 2000", "click 11612 window at 200 46", "wait 11501",
        "file " + clicked, "gone 11501",
    });
    expectEnd(report);
    ASSERT_TRUE(buyIn.has_value()) << "no buy-in window on the screen";
    EXPECT_TRUE(QRect(0, 0, 1600, 672).contains(*buyIn))
        << "the buy-in at " << buyIn->x() << "," << buyIn->y() << " " << buyIn->width() << "x" << buyIn->height()
        << " runs past the screen's edge";
    EXPECT_EQ(cashTableOf(*local, kRiverside).clientsSeated, 1u) << "the room did not seat the player";
}

// The lobby chat's button (10,522 of the lobby's 800x560 design, 61x26, between the menu bar and
// the status bar) clicked through the X server opens the chat; Escape typed at once, without a
// click into the chat, closes it: a chat that opened without the keyboard would leave Escape to
// the lobby, and without a window manager nothing else closes it.
TEST_F(ClientProgramWindowsTest, TheLobbyChatOpenedByItsButtonClosesByEscapeAtOnce)
{
    const XvfbServer server("1600x900x24");
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    onDisplay(server);
    stepLimitMs = "10000";
    const QString report = driver.path() + "/report.txt";
    const QString escaped = driver.path() + "/escape-typed";
    const QString shown = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_windows_lobby_chat.png";
    std::unique_ptr<zad::playcheck::CXScreen> screen;
    std::optional<zad::playcheck::ScreenWindow> lobby;
    std::optional<QRect> chat;
    int resting = 0;
    bool saved = false;
    QString seen;  // the windows of the last reading, for the failure's message
    const auto shownWindows = [&]
    {
        std::vector<zad::playcheck::ScreenWindow> shownNow;
        seen.clear();
        for (const zad::playcheck::ScreenWindow& w : screen->windows())
            if (!w.overrideRedirect && w.rect.width() > 50 && w.rect.height() > 50)
            {
                shownNow.push_back(w);
                seen += QString("\"%1\" at %2,%3 %4x%5; ").arg(w.title).arg(w.rect.x()).arg(w.rect.y())
                            .arg(w.rect.width()).arg(w.rect.height());
            }
        return shownNow;
    };
    runOn = [&]
    {
        if (QFile::exists(escaped))
            return false;
        QFile file(report);
        if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("ok wait 12863"))
            return false;
        if (!screen)
            screen = std::make_unique<zad::playcheck::CXScreen>();
        if (!lobby)
        {
            // The logged-in lobby is the one window shown.
            const std::vector<zad::playcheck::ScreenWindow> now = shownWindows();
            if (now.size() != 1)
                return false;
            lobby = now.front();
            // The menu bar above the design and the status bar below it are one line of text high.
            const int menuBar = (lobby->rect.height() - 560) / 2;
            screen->click(lobby->rect.topLeft() + QPoint(10 + 30, menuBar + 522 + 13));
            return false;
        }
        std::optional<QRect> now;
        for (const zad::playcheck::ScreenWindow& w : shownWindows())
            if (w.id != lobby->id)
                now = w.rect;
        // Escape once the chat stood still over three readings, as a player types at what rests.
        resting = now && chat == now ? resting + 1 : 0;
        chat = now;
        if (resting < 3)
            return false;
        saved = screen->grab().save(shown);
        screen->pressEscape();
        QFile mark(escaped);
        mark.open(QIODevice::WriteOnly);
        return false;
    };
    const QStringList steps = typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "wait 12863",
                                                         "file " + escaped, "gone 10304"};
    const QStringList ran = drive(steps);
    expectEnd(ran);
    ASSERT_TRUE(lobby.has_value()) << "no lobby window on the screen: " << seen.toStdString();
    ASSERT_TRUE(chat.has_value()) << "no lobby chat window on the screen: " << seen.toStdString();
    EXPECT_TRUE(saved) << "no picture of the open chat in " << shown.toStdString();
}

}  // namespace
}  // namespace zad::test
