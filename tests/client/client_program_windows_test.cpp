// The client program tests of where its windows stand: a table's dialog over a tiled table
// window, on an X server of the test's own, clicked through the X server as a player clicks (the
// fixtures are in client_program_fixture.h).
#include "devtools/play_check/x_screen.h"
#include "tests/client/client_program_fixture.h"
#include "tests/support/openbox.h"
#include "tests/support/xvfb_server.h"

#include <xcb/xcb.h>

#include <QColor>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace zad::test
{
namespace
{


// A client window in the window manager's stacking order (_NET_CLIENT_LIST_STACKING).
struct StackedWindow
{
    xcb_window_t id = 0;
    QString title;
    QRect rect;                     // the client area on the screen
    xcb_window_t transientFor = 0;  // the window it stands over and goes with (WM_TRANSIENT_FOR)
    bool demandsAttention = false;  // _NET_WM_STATE_DEMANDS_ATTENTION: it flashes
};

// The test's own look at the X server: a top-level window of the client found by its title under
// the window manager's frames, what the window manager allows it, and the stacking of the
// client's windows.
class XWindowManagerView
{
public:
    explicit XWindowManagerView(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {}
    ~XWindowManagerView() { xcb_disconnect(m_connection); }
    XWindowManagerView(const XWindowManagerView&) = delete;
    XWindowManagerView& operator=(const XWindowManagerView&) = delete;

    bool isValid() const { return xcb_connection_has_error(m_connection) == 0; }

    bool windowManagerRuns() { return xWindowManagerRuns(m_connection); }

    // The client window of that title (its frame's child under a window manager); none: 0.
    xcb_window_t windowTitled(const QString& title)
    {
        return find(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, title, 0);
    }

    QStringList allowedActions(xcb_window_t window)
    {
        QStringList names;
        for (const std::string& name : xAllowedActions(m_connection, window))
            names << QString::fromStdString(name);
        return names;
    }

    // The protocols the window takes part in (WM_PROTOCOLS): a window manager draws a button for some.
    QStringList protocols(xcb_window_t window)
    {
        QStringList names;
        for (const xcb_atom_t value : property(window, "WM_PROTOCOLS", XCB_ATOM_ATOM))
            names << atomName(value);
        return names;
    }

    // The window's _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; empty when
    // the window sets none.
    std::vector<std::uint32_t> motifHints(xcb_window_t window)
    {
        return property(window, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
    }

    // The client windows in the window manager's stacking order (_NET_CLIENT_LIST_STACKING),
    // bottom first.
    std::vector<StackedWindow> stacking()
    {
        std::vector<StackedWindow> out;
        const xcb_atom_t attention = atom("_NET_WM_STATE_DEMANDS_ATTENTION");
        for (const std::uint32_t id : property(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW))
        {
            StackedWindow window;
            window.id = id;
            window.title = titleOf(id);
            window.rect = rectOnScreen(id);
            const std::vector<std::uint32_t> owner = property(id, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
            window.transientFor = owner.empty() ? 0 : owner.front();
            for (const std::uint32_t state : property(id, "_NET_WM_STATE", XCB_ATOM_ATOM))
                window.demandsAttention = window.demandsAttention || state == attention;
            out.push_back(window);
        }
        return out;
    }

    xcb_window_t activeWindow()
    {
        const std::vector<std::uint32_t> active = property(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return active.empty() ? 0 : active.front();
    }

    // Asks the window manager to move the client window there, as a drag of its frame would.
    void moveTo(xcb_window_t window, QPoint at)
    {
        const std::uint32_t place[] = {static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y())};
        xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        std::free(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    }

private:
    xcb_atom_t atom(const char* name) { return xAtomNamed(m_connection, name); }

    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    // The client area on the screen.
    QRect rectOnScreen(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, root(), 0, 0), nullptr);
        QRect rect;
        if (geometry != nullptr && place != nullptr)
            rect = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        std::free(geometry);
        std::free(place);
        return rect;
    }

    std::vector<std::uint32_t> property(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        std::vector<std::uint32_t> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(name), type, 0, 1024), nullptr);
        if (reply != nullptr && reply->format == 32)
        {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    QString atomName(xcb_atom_t value)
    {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, value), nullptr);
        QString name;
        if (reply != nullptr)
            name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        return name;
    }

    QString titleOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256),
            nullptr);
        QString title;
        if (reply != nullptr)
            title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                      xcb_get_property_value_length(reply));
        std::free(reply);
        return title;
    }

    // Frames hold their client a level or two down.
    xcb_window_t find(xcb_window_t window, const QString& title, int depth)
    {
        if (depth > 0 && titleOf(window) == title)
            return window;
        if (depth >= 3)
            return 0;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        if (tree == nullptr)
            return 0;
        std::vector<xcb_window_t> children(xcb_query_tree_children(tree),
                                           xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
        std::free(tree);
        for (const xcb_window_t child : children)
            if (const xcb_window_t found = find(child, title, depth + 1))
                return found;
        return 0;
    }

    xcb_connection_t* m_connection;
};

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

    // The local room, and the client to come on the X server (none when the server did not start).
    std::unique_ptr<zad::localroom::CLocalRoom> roomWithClientOn(const XvfbServer& server,
                                                                 const zad::localroom::LocalRoomOptions& options = {})
    {
        if (server.display().empty())
        {
            ADD_FAILURE() << "Xvfb did not start";
            return nullptr;
        }
        std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
        if (local != nullptr)
            onDisplay(server);
        stepLimitMs = "20000";
        return local;
    }

    // The buy-in's OK (145,492 of the skin, 162 higher while the settings section is folded)
    // clicked through the X server once the dialog stood still over three readings, as a player
    // clicks what rests: the screen kept in the picture and the mark made. False before.
    static bool clickBuyInOkOnceResting(const zad::playcheck::CXScreen& screen, const std::optional<QRect>& now,
                                        std::optional<QRect>& buyIn, int& resting, const QString& picture,
                                        const QString& mark)
    {
        resting = now && buyIn == now ? resting + 1 : 0;
        buyIn = now;
        if (resting < 3)
            return false;
        screen.grab().save(picture);
        screen.click(buyIn->topLeft() + QPoint(145, 492 - 162));
        QFile made(mark);
        made.open(QIODevice::WriteOnly);
        return true;
    }

    // The mark made once the room seats a player at the table: the client leaves its tables as it
    // quits, so the room is asked while the client still runs.
    static void markOnceSeated(zad::localroom::CLocalRoom& local, std::uint32_t table, const QString& mark)
    {
        if (QFile::exists(mark) || cashTableOf(local, table).clientsSeated != 1)
            return;
        QFile made(mark);
        made.open(QIODevice::WriteOnly);
    }

    // A window manager just started holds the screen within 10 s.
    static bool windowManagerRunsSoon(XWindowManagerView& view)
    {
        QElapsedTimer started;
        started.start();
        while (!view.windowManagerRuns() && started.elapsed() < 10000)
            usleep(20000);
        return view.windowManagerRuns();
    }

    // Openbox on the test's X server once it runs; null without the server or when openbox did
    // not come within ten seconds.
    static std::unique_ptr<Openbox> openboxOn(const XvfbServer& server, XWindowManagerView& view)
    {
        if (server.display().empty() || !view.isValid())
            return nullptr;
        auto openbox = std::make_unique<Openbox>(server.display());
        return windowManagerRunsSoon(view) ? std::move(openbox) : nullptr;
    }

    // Where a picture of the screen is kept for a look.
    static QString kept(const QString& name)
    {
        return QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_windows_" + name + ".png";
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
    const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server);
    ASSERT_NE(local, nullptr);
    const QString clicked = driver.path() + "/ok-clicked";
    const QString seated = driver.path() + "/seated";
    const QString shown = kept("buy_in");
    std::unique_ptr<zad::playcheck::CXScreen> screen;
    std::optional<QRect> buyIn;
    int resting = 0;
    runOn = [&]
    {
        if (QFile::exists(clicked))
        {
            markOnceSeated(*local, kRiverside, seated);
            return false;
        }
        if (!screen)
            screen = std::make_unique<zad::playcheck::CXScreen>();
        std::optional<QRect> now;
        for (const zad::playcheck::ScreenWindow& w : screen->windows())
            if (w.title == "Buy-in")
                now = w.rect;
        clickBuyInOkOnceResting(*screen, now, buyIn, resting, shown, clicked);
        return false;
    };
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500", "click 10808",
        "wait 11612", "click 10933 window at 80 314", "sleep 500", "click 10808",
        "click 31691 in 11612", "sleep 2000", "click 11612 window at 200 46", "wait 11501",
        "file " + clicked, "gone 11501", "file " + seated,
    });
    expectEnd(report);
    ASSERT_TRUE(buyIn.has_value()) << "no buy-in window on the screen";
    EXPECT_TRUE(QRect(0, 0, 1600, 672).contains(*buyIn))
        << "the buy-in at " << buyIn->x() << "," << buyIn->y() << " " << buyIn->width() << "x" << buyIn->height()
        << " runs past the screen's edge";
    EXPECT_TRUE(QFile::exists(seated)) << "the room did not seat the player";
}

// The lobby chat's button (10,522 of the lobby's 800x560 design, 61x26, between the menu bar and
// the status bar) clicked through the X server opens the chat; Escape typed at once, without a
// click into the chat, closes it: a chat that opened without the keyboard would leave Escape to
// the lobby, and without a window manager nothing else closes it.
TEST_F(ClientProgramWindowsTest, TheLobbyChatOpenedByItsButtonClosesByEscapeAtOnce)
{
    const XvfbServer server("1600x900x24");
    const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server);
    ASSERT_NE(local, nullptr);
    const QString report = driver.path() + "/report.txt";
    const QString escaped = driver.path() + "/escape-typed";
    const QString shown = kept("lobby_chat");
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

// Under openbox the program's fixed-size dialogs run modally, each the first time it is shown (the
// lobby's exit question, the tournament registration), can be neither resized nor maximised:
// openbox reads the window's pinned size as it maps it. (No hint takes a normal dialog's minimise
// button away; it stays.) A run each: the steps that open the dialog, its title, and the steps that
// close it.
TEST_F(ClientProgramWindowsTest, UnderAWindowManagerFixedSizeDialogsCanBeNeitherResizedNorMaximised)
{
    struct Dialog
    {
        const char* name;
        QStringList open;
        QString title;
        QStringList close;
        QString shot;
    };
    const std::vector<Dialog> dialogs = {
        // The question is captioned with the program's name, the lobby with it and the player's.
        {"exit question", {"command 40111 0", "box shown yes"}, "Vantor Poker", {"box no", "wait 40111"}, "exit_question"},
        // The Events tab's cup (its first row), its Register (10963) and the registration (10020).
        {"tournament registration",
         {"click 10855", "cell 10937 window at 80 236 Sunday Play Money Cup", "click 10937 window at 80 236",
          "click 10963", "wait 10020"},
         "Tournament registration",
         {"keys 10020 500 Escape", "gone 10020"},
         "registration"},
    };
    const XvfbServer server("1280x800x24");
    XWindowManagerView view(server.display());
    const std::unique_ptr<Openbox> openbox = openboxOn(server, view);
    ASSERT_NE(openbox, nullptr) << "no X server with openbox running";
    const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server);
    ASSERT_NE(local, nullptr);
    for (const Dialog& dialog : dialogs)
    {
        SCOPED_TRACE(dialog.name);
        const QString read = driver.path() + "/actions-read";
        QFile::remove(read);
        QStringList actions;
        QStringList protocols;
        std::vector<std::uint32_t> motif;
        const QString report = driver.path() + "/report.txt";
        runOn = [&]
        {
            if (QFile::exists(read))
                return false;
            // Read once the dialog is up: before the login the lobby too is captioned with the
            // program's name alone.
            QFile steps(report);
            if (!steps.open(QIODevice::ReadOnly) || !steps.readAll().contains(("ok " + dialog.open.last()).toUtf8()))
                return false;
            const xcb_window_t shown = view.windowTitled(dialog.title);
            if (shown == 0)
                return false;
            actions = view.allowedActions(shown);
            if (actions.isEmpty())
                return false;
            protocols = view.protocols(shown);
            motif = view.motifHints(shown);
            // The frame as openbox drew it, for a look.
            try
            {
                zad::playcheck::CXScreen().grab().save(kept("framed_" + dialog.shot));
            }
            catch (const std::exception&)
            {
            }
            QFile mark(read);
            mark.open(QIODevice::WriteOnly);
            return false;
        };
        const QStringList ran = drive(typedLogin() +
                                         QStringList{"click 3 in 1005", "gone 1005", "wait 40111"} + dialog.open +
                                         QStringList{"file " + read} + dialog.close);
        expectEnd(ran);
        const std::string allowed = actions.join(' ').toStdString();
        EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << allowed;
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE")) << allowed;
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT")) << allowed;
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ")) << allowed;
        // What the window asks of any window manager: a close button, and no minimise, maximise
        // or context-help button (some managers draw a "?" for the protocol, here one that does
        // nothing).
        EXPECT_FALSE(protocols.contains("_NET_WM_CONTEXT_HELP")) << protocols.join(' ').toStdString();
        ASSERT_EQ(motif.size(), 5U) << "no _MOTIF_WM_HINTS";
        constexpr std::uint32_t kFunctions = 1, kDecorations = 2;
        constexpr std::uint32_t kAll = 1, kFunctionMinimise = 8, kFunctionMaximise = 16, kFunctionClose = 32;
        constexpr std::uint32_t kDecorationMinimise = 32, kDecorationMaximise = 64;
        ASSERT_EQ(motif[0] & (kFunctions | kDecorations), kFunctions | kDecorations) << motif[0];
        EXPECT_EQ(motif[1] & (kAll | kFunctionMinimise | kFunctionMaximise | kFunctionClose), kFunctionClose)
            << "functions " << motif[1];
        EXPECT_EQ(motif[2] & (kAll | kDecorationMinimise | kDecorationMaximise), 0U) << "decorations " << motif[2];
    }
}

// Six tables tiled over a 1440x672 screen (too narrow to leave the lobby a strip) take 480x336
// each, three to a row: Triple Draw, Short Deck and Riverside above, Omaha, Omaha hi-lo and stud
// below. The buy-in of each table's free lower right seat (587,410 of the design, 352,246 tiled)
// comes up whole on the screen, above the screen's top and bottom alike, and its OK takes one
// click through the X server: the dialog goes and the room seats the player. A run a table.
TEST_F(ClientProgramWindowsTest, TheBuyInOfEachTableTiledInAGridIsWhollyOnScreenAndItsOkTakesAClick)
{
    struct Table
    {
        std::uint32_t id;
        const char* name;
        QStringList open;  // from the lobby's game tab to its row chosen
    };
    const std::vector<Table> tables = {
        {117, "Triple Draw Lounge", {"click 10848", "cell 10933 window at 80 238 Triple Draw Lounge",
                                     "click 10933 window at 80 238"}},
        {113, "Short Deck Square", {"click 10851", "cell 10933 window at 80 210 Short Deck Square",
                                    "click 10933 window at 80 210"}},
        {kRiverside, "Riverside", {"click 10844", "cell 10933 window at 80 294 Riverside",
                                   "click 10933 window at 80 294"}},
        {103, "Omaha Harbour", {"click 10845", "cell 10933 window at 80 238 Omaha Harbour",
                                "click 10933 window at 80 238"}},
        // The Omaha tab's second row tab, Omaha hi-lo.
        {108, "Omaha Hi-Lo Bay", {"click 10845", "click 40111 window at 133 98",
                                  "cell 10933 window at 80 238 Omaha Hi-Lo Bay", "click 10933 window at 80 238"}},
        {114, "Seven Stud Street", {"click 10846", "cell 10933 window at 80 238 Seven Stud Street",
                                    "click 10933 window at 80 238"}},
    };
    QStringList openAll;
    for (const Table& table : tables)
        openAll += table.open + QStringList{"sleep 500", "click 10808", "wait 11612"};
    for (const Table& table : tables)
    {
        if (table.id == kRiverside)
            continue;  // its buy-in is the test above's
        SCOPED_TRACE(table.name);
        const XvfbServer server("1440x672x24");
        const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server);
        ASSERT_NE(local, nullptr);
        const QString seatClicked = driver.path() + "/seat-clicked";
        const QString okClicked = driver.path() + "/ok-clicked";
        const QString seated = driver.path() + "/seated";
        QFile::remove(seatClicked);
        QFile::remove(okClicked);
        QFile::remove(seated);
        const QString shown = kept(QString("grid_buy_in_%1").arg(table.id));
        std::unique_ptr<zad::playcheck::CXScreen> screen;
        std::optional<QRect> tableRect;
        std::optional<QRect> buyIn;
        int resting = 0;
        runOn = [&]
        {
            if (QFile::exists(okClicked))
            {
                markOnceSeated(*local, table.id, seated);
                return false;
            }
            if (!screen)
                screen = std::make_unique<zad::playcheck::CXScreen>();
            std::optional<QRect> tableNow;
            std::optional<QRect> buyInNow;
            for (const zad::playcheck::ScreenWindow& w : screen->windows())
            {
                if (w.title == "Buy-in")
                    buyInNow = w.rect;
                else if (w.title.startsWith(QString(table.name) + " - "))
                    tableNow = w.rect;
            }
            // Each clicked once it stood still over three readings, as a player clicks what rests.
            if (!QFile::exists(seatClicked))
            {
                resting = tableNow && tableNow == tableRect && tableNow->size() == QSize(480, 336) ? resting + 1 : 0;
                tableRect = tableNow;
                if (resting < 3)
                    return false;
                screen->click(tableRect->topLeft() + QPoint(352, 246));
                QFile mark(seatClicked);
                mark.open(QIODevice::WriteOnly);
                resting = 0;
                return false;
            }
            clickBuyInOkOnceResting(*screen, buyInNow, buyIn, resting, shown, okClicked);
            return false;
        };
        const QStringList report = drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"} +
                                         openAll +
                                         QStringList{"sleep 1000", "click 31691 in 11612", "file " + seatClicked,
                                                     "wait 11501", "file " + okClicked, "gone 11501",
                                                     "file " + seated});
        expectEnd(report);
        ASSERT_TRUE(tableRect.has_value()) << "the table is not on the screen";
        ASSERT_TRUE(buyIn.has_value()) << "no buy-in window on the screen";
        EXPECT_TRUE(QRect(0, 0, 1440, 672).contains(*buyIn))
            << "the buy-in at " << buyIn->x() << "," << buyIn->y() << " " << buyIn->width() << "x" << buyIn->height()
            << " over the table at " << tableRect->x() << "," << tableRect->y() << " runs past the screen's edge";
        EXPECT_TRUE(QFile::exists(seated)) << "the room did not seat the player";
    }
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{
namespace
{

// The X window resized as a tool of the desktop resizes it (xdotool windowsize): without a window
// manager the server gives it that size at once.
bool resizeXWindow(const std::string& display, unsigned long window, int width, int height)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    if (connected)
    {
        const std::uint32_t size[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        xcb_configure_window(connection, static_cast<xcb_window_t>(window),
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        // A round trip: the server has done the request before the connection goes.
        std::free(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(window)),
                                         nullptr));
    }
    xcb_disconnect(connection);
    return connected;
}

// The window taken to the size as resizeXWindow does, until it has it; then the mark is made and
// true given.
bool resizedTo(const std::string& display, const zad::playcheck::ScreenWindow& window, const QSize& size,
               const QString& mark)
{
    if (window.rect.size() != size)
    {
        resizeXWindow(display, window.id, size.width(), size.height());
        return false;
    }
    QFile made(mark);
    made.open(QIODevice::WriteOnly);
    return true;
}

// A run's watch (runOn) that makes the table window of that title that size through the X server
// once the report holds the step, then the mark once the window has that size.
std::function<bool()> resizeTableOnceReported(const std::string& display, const QString& report,
                                              const QString& step, const QString& title, const QSize& size,
                                              const QString& mark)
{
    auto screen = std::make_shared<std::unique_ptr<zad::playcheck::CXScreen>>();
    return [=]
    {
        if (QFile::exists(mark))
            return false;
        QFile file(report);
        if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains(("ok " + step).toUtf8()))
            return false;
        if (!*screen)
            *screen = std::make_unique<zad::playcheck::CXScreen>();
        for (const zad::playcheck::ScreenWindow& w : (*screen)->windows())
        {
            if (!w.overrideRedirect && w.title.startsWith(title) && !resizedTo(display, w, size, mark))
                return false;
        }
        return false;
    };
}

// The client of the next run starts in English: the language a run chose, kept in its
// "Client.ini", is forgotten. False when the file could not be written.
bool forgetChosenLanguage(const QString& clientIni)
{
    QStringList lines;
    for (const QString& line : readLines(clientIni))
        if (!line.startsWith("locale="))
            lines << line;
    QFile ini(clientIni);
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return ini.write((lines.join('\n') + '\n').toUtf8()) >= 0;
}

// The deals table's window grown from its 800x560 design to 960x672, without a window manager,
// draws its scene a fifth larger: the card drawn, which stands alone at the hand's right end
// (504,456 of the design), lies at 605,458 of the window. Clicked there through the X server, it
// is chosen (the Discard button shows), and the Discard throws it: the room keeps the hand dealt.
TEST_F(ClientProgramWindowsTest, AGrownRummyWindowTakesAClickOnTheCardDrawnWhereItIsDrawn)
{
    const XvfbServer server("1280x800x24");
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.turnTimeoutMs = 90000;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    onDisplay(server);
    stepLimitMs = "20000";
    const auto deals = [&local] { return rummyTableOf(*local, zad::localroom::CRummyRoom::kDealsTable); };
    const QString resized = driver.path() + "/resized";
    const QString clicked = driver.path() + "/card-clicked";
    std::unique_ptr<zad::playcheck::CXScreen> screen;
    std::optional<zad::playcheck::ScreenWindow> table;
    std::vector<std::int32_t> dealt;
    runOn = [&]
    {
        if (QFile::exists(clicked))
            return false;
        if (!screen)
            screen = std::make_unique<zad::playcheck::CXScreen>();
        std::optional<zad::playcheck::ScreenWindow> now;
        for (const zad::playcheck::ScreenWindow& w : screen->windows())
            if (w.title == "Rummy Deals Best of 3")
                now = w;
        if (!now)
            return false;
        if (!QFile::exists(resized))
        {
            if (now->rect.size() != QSize(960, 672))
            {
                resizeXWindow(server.display(), now->id, 960, 672);
                return false;
            }
            // The hand dealt, before the draw the script clicks once the window is grown.
            dealt = deals().clientHand;
            if (dealt.size() != 13)
                return false;
            QFile mark(resized);
            mark.open(QIODevice::WriteOnly);
            return false;
        }
        // The card drawn has joined the hand and come to rest.
        if (deals().clientHand.size() != dealt.size() + 1)
            return false;
        table = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        screen->click(now->rect.topLeft() + QPoint(605, 458));
        QFile mark(clicked);
        mark.open(QIODevice::WriteOnly);
        return false;
    };
    const QStringList report = drive(typedLogin() + rummyPlayNowSteps(230, "Rummy Deals Best of 3 - Play now") +
                                     QStringList{"wait 11803", "file " + resized, "sleep 1000", "click 11803",
                                                 "gone 11801", "file " + clicked, "wait 11802",
                                                 "grab 11612 " + shot("grown_rummy_chosen"), "click 11802",
                                                 "gone 11802", "grab 11612 " + shot("grown_rummy_discarded")});
    keepShots({"grown_rummy_chosen", "grown_rummy_discarded"});
    expectEnd(report);
    ASSERT_TRUE(table.has_value()) << "no rummy table window on the screen";
    ASSERT_EQ(dealt.size(), 13u);
    std::vector<std::int32_t> kept = deals().clientHand;
    std::sort(kept.begin(), kept.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(deals().clientDiscarded.size(), 1u);
    EXPECT_EQ(kept, dealt) << "the room got another card than the one drawn";
}

// A table enlarged to 960x672 through the X server (its 800x560 design, 1.2 times), then German
// chosen in the lobby's language menu: the table's controls stand where the skin puts them for the
// size the window has after the switch, Leave (7, 712,5 80x22) at the top right and, at the rummy
// table, the Drop (11801, 316,516 84x36) and Draw (11803, 496,516 144x36) buttons at the bottom.
// Both keep their enlarged size and draw their scene a fifth larger: the skin reload gave the
// window its design size again (the rummy table went back to 800x560). Each run starts in English
// and its table shows German texts after the switch ("Table info", then "Tischinfo").
TEST_F(ClientProgramWindowsTest, ATableEnlargedKeepsItsControlsInsideWhenTheLanguageChanges)
{
    struct Table
    {
        const char* name;
        QStringList open;  // from the login to the table, up and resting
        QString title;     // a word of its window's title
        QSize after;       // the window's size after the switch
        QStringList placed;  // its controls then
    };
    const std::vector<Table> tables = {
        // The player's turn at the points table shows Drop and Draw.
        {"rummy", rummyPlayNowSteps(270, "Rummy Points Lounge - Play now") + QStringList{"wait 11803 in 11612"},
         "Rummy", QSize(960, 672),
         {"wait 7 in 11612 at 902 19", "wait 11801 in 11612 at 430 641", "wait 11803 in 11612 at 682 641"}},
        // Riverside from the Hold'em tab, watched: the poker table keeps its enlarged size.
        {"poker",
         QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
                     "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500",
                     "click 10808", "wait 11612", "wait 0 in 11612 at 399 92"},
         "Riverside", QSize(960, 672), {"wait 7 in 11612 at 902 19"}},
    };
    for (const Table& at : tables)
    {
        SCOPED_TRACE(at.name);
        const XvfbServer server("1600x900x24");
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(rummyRoomOptions());
        ASSERT_NE(local, nullptr);
        ASSERT_TRUE(forgetChosenLanguage(content + "/Client.ini"));
        onDisplay(server);
        stepLimitMs = "30000";
        const QString report = driver.path() + "/report.txt";
        const QString resized = driver.path() + "/table-resized";
        const QString switched = driver.path() + "/language-switched";
        QFile::remove(resized);
        QFile::remove(switched);
        const QString prefix = QString::fromUtf8(at.name) + "_";
        std::unique_ptr<zad::playcheck::CXScreen> screen;
        std::optional<zad::playcheck::ScreenWindow> table;
        std::optional<QRect> afterSwitch;
        QString seen;
        runOn = [&]
        {
            if (QFile::exists(switched))
                return false;
            QFile file(report);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray done = file.readAll();
            if (!screen)
                screen = std::make_unique<zad::playcheck::CXScreen>();
            if (!table)
            {
                if (!done.contains(("ok " + at.open.last()).toUtf8()))
                    return false;
                seen.clear();
                for (const zad::playcheck::ScreenWindow& w : screen->windows())
                {
                    seen += QString("\"%1\" %2x%3; ").arg(w.title).arg(w.rect.width()).arg(w.rect.height());
                    if (!w.overrideRedirect && w.title.contains(at.title))
                        table = w;
                }
                if (!table || !resizeXWindow(server.display(), table->id, 960, 672))
                    return false;
                QFile mark(resized);
                mark.open(QIODevice::WriteOnly);
                return false;
            }
            if (!done.contains("ok text 11774 in 11612 Tischinfo\nok sleep 1500"))
                return false;
            for (const zad::playcheck::ScreenWindow& w : screen->windows())
                if (w.id == table->id)
                    afterSwitch = w.rect;
            screen->grab().save(kept(prefix + "table_after_switch_screen"));
            QFile mark(switched);
            mark.open(QIODevice::WriteOnly);
            return false;
        };
        const QStringList ran =
            drive(typedLogin() + at.open +
                  QStringList{"file " + resized, "wait 7 in 11612 at 902 19", "sleep 1000",
                              "grab 11612 " + shot(prefix + "table_enlarged"), "text 11774 in 11612 Table info",
                              "command 40111 41004", "text 40111 Abmelden", "text 11774 in 11612 Tischinfo",
                              "sleep 1500", "file " + switched,
                              "grab 11612 " + shot(prefix + "table_after_switch")} +
                  at.placed);
        keepShotsAs("client_program_windows_", {prefix + "table_enlarged", prefix + "table_after_switch"});
        runOn = nullptr;
        expectEnd(ran);
        ASSERT_TRUE(table.has_value()) << "no table on the screen: " << seen.toStdString();
        ASSERT_TRUE(afterSwitch.has_value()) << "the table went from the screen";
        EXPECT_EQ(afterSwitch->size(), at.after) << "the table stood " << table->rect.width() << "x"
                                                         << table->rect.height() << " before";
    }
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{
namespace
{

// Riverside, the player seated, made smaller through the X server as tiling makes it (the 480x336
// of six tables in a grid, the 736x515 of a window manager's tiles): at the player's turn one
// click on Raise (11803) shows the whole bet amount pop-up inside the window, at the window's
// scale: its slider (11607, 156,517 of the 800x560 design), its plus (12511, 282,492 at the top
// right) and its first preset (12501, 46,542 on the bottom row, beside Raise and Cancel) stand
// where the skin puts them, scaled. Placed at the design size, the pop-up lay below a
// 480x336 window's edge and was cut off at a 736x515 one's.
TEST_F(ClientProgramWindowsTest, TheBetAmountPopUpOfATiledTableComesWholeAtTheFirstClick)
{
    for (const QSize size : {QSize(480, 336), QSize(736, 515)})
    {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        const XvfbServer server("1600x900x24");
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        zad::localroom::LocalRoomOptions slowTurns;
        slowTurns.turnTimeoutMs = 60000;
        // No all-in before the player's turn takes the raise away.
        slowTurns.calmTable = kRiverside;
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(slowTurns);
        ASSERT_NE(local, nullptr);
        onDisplay(server);
        stepLimitMs = "30000";
        const QString report = driver.path() + "/report.txt";
        const QString resized = driver.path() + "/table-resized";
        QFile::remove(resized);
        const QString seatedStep = "wait 11680 in 11612";
        const QString picture = QString("tiled_bet_amount_%1x%2").arg(size.width()).arg(size.height());
        // A step at a point of the design, taken to the window's size.
        const auto scaled = [&size](const QString& step, int x, int y)
        {
            return QString("%1 at %2 %3")
                .arg(step)
                .arg(qRound(x * size.width() / 800.0))
                .arg(qRound(y * size.height() / 560.0));
        };
        runOn = resizeTableOnceReported(server.display(), report, seatedStep, "Riverside - ", size, resized);
        const QStringList ran = drive(
            typedLogin() +
            QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "click 10844",
                        "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500",
                        "click 10808", "wait 11612", "wait 0 in 11612 at 399 92", "click 11612 window at 399 92",
                        "wait 11501", "click 1 in 11501", "gone 11501", seatedStep, "file " + resized, "sleep 1000",
                        "wait 11803 in 11612", "click 11803 in 11612", scaled("wait 11607 in 11612", 156, 517),
                        scaled("wait 12511 in 11612", 282, 492), scaled("wait 12501 in 11612", 46, 542),
                        "grab 11612 " + shot(picture)});
        keepShots({picture});
        runOn = nullptr;
        expectEnd(ran);
    }
}

// The text rows of a picture's area, as runs of pixel rows holding a pixel lighter than the chat's
// dark background (#151B22): each run's first row, height and rightmost lit column.
struct TextRun
{
    int top = 0;
    int height = 0;
    int right = 0;
};

std::vector<TextRun> textRunsIn(const QImage& picture, const QRect& area)
{
    std::vector<TextRun> runs;
    bool inRun = false;
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        int right = -1;
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::max({pixel.red(), pixel.green(), pixel.blue()}) > 110)
                right = x;
        }
        if (right < 0)
        {
            inRun = false;
            continue;
        }
        if (!inRun)
            runs.push_back(TextRun{y, 0, right});
        inRun = true;
        runs.back().height += 1;
        runs.back().right = std::max(runs.back().right, right);
    }
    return runs;
}

// A quiet table's chat (no hands, so no dealer's lines) where the player posted four short lines
// at the 800x560 design size, scrolled to its newest, is then resized to 480x336 as the lobby's
// tiling sizes it. Its rows are then drawn at the window's three fifths: no text row of the chat
// view (10,496 292x36 of the design) stands taller than the 7-pixel letters of that scale (the
// 12-pixel rows of the design size stand 9 and more; the words have no descenders). And it
// follows new lines: a long line posted after the resize is the lowest row in view, reaching past
// where the short ones end. Given its design size again (as a cascade gives it), the rows drawn
// while it was tiled are drawn at the design size too.
TEST_F(ClientProgramWindowsTest, TheChatOfATiledTableDrawsItsRowsAtItsScaleAndFollowsNewLinesAfterAPost)
{
    const QSize size(480, 336);
    const double scale = 0.6;
    const XvfbServer server("1600x900x24");
    zad::localroom::LocalRoomOptions quiet;
    quiet.cashTablesDeal = false;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server, quiet);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    const QString report = driver.path() + "/report.txt";
    const QString resized = driver.path() + "/table-resized";
    const QString posted = shot("tiled_chat_posted");
    const QString tiled = shot("tiled_chat_tiled");
    // Each line is typed once the script reached its step (the room took the line before and the
    // client had a moment to enable its chat input again); the last one at the tiled size.
    struct Line
    {
        std::string text;
        QString after;
        bool atTiledSize;
    };
    const std::vector<Line> lines = {
        {"one", "ok wait 11612", false},
        {"two", "ok sleep 601", false},
        {"three", "ok sleep 602", false},
        {"four", "ok sleep 603", false},
        {"mmmmmmmmmmmmmmmm", "ok sleep 1501", true},
    };
    QStringList steps = riversideTable() + QStringList{"sleep 2000"};
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const QString taken = driver.path() + QString("/taken-%1").arg(i + 1);
        if (lines[i].atTiledSize)
            steps += QStringList{"grab 11612 " + posted, "file " + resized, "sleep 1501"};
        steps += QStringList{"file " + taken, QString("sleep %1").arg(601 + i)};
    }
    // Back at its design size (as a cascade gives it), the rows drawn while tiled grow again.
    const QString restored = driver.path() + "/table-restored";
    const QString grown = shot("tiled_chat_grown");
    steps += QStringList{"sleep 1000", "grab 11612 " + tiled, "file " + restored, "sleep 1500", "grab 11612 " + grown};
    std::size_t typed = 0;
    std::unique_ptr<zad::playcheck::CXScreen> screen;
    runOn = [&]
    {
        const std::size_t taken = cashTableOf(*local, kRiverside).chatLines;
        for (std::size_t i = 1; i <= taken; ++i)
        {
            QFile mark(driver.path() + QString("/taken-%1").arg(i));
            if (!mark.exists())
                mark.open(QIODevice::WriteOnly);
        }
        QFile file(report);
        const QByteArray ran = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!screen)
            screen = std::make_unique<zad::playcheck::CXScreen>();
        for (const zad::playcheck::ScreenWindow& w : screen->windows())
        {
            if (w.overrideRedirect || !w.title.startsWith("Riverside - "))
                continue;
            if (ran.contains(("ok grab 11612 " + posted).toUtf8()) && !QFile::exists(resized))
            {
                resizedTo(server.display(), w, size, resized);
                return false;
            }
            if (ran.contains(("ok grab 11612 " + tiled).toUtf8()) && !QFile::exists(restored))
            {
                resizedTo(server.display(), w, QSize(800, 560), restored);
                return false;
            }
            if (typed >= lines.size() || !ran.contains(lines[typed].after.toUtf8()))
                return false;
            // The chat input (10,536 248x18 of the design) clicked, typed into and sent with
            // Return as a player does, through the X server.
            const double at = lines[typed].atTiledSize ? scale : 1.0;
            screen->click(w.rect.topLeft() + QPoint(qRound(134 * at), qRound(545 * at)));
            screen->type(lines[typed].text);
            screen->pressReturn();
            ++typed;
        }
        return false;
    };
    const QStringList ran = drive(steps);
    keepShots({"tiled_chat_posted", "tiled_chat_tiled", "tiled_chat_grown"});
    runOn = nullptr;
    expectEnd(ran);
    ASSERT_EQ(cashTableOf(*local, kRiverside).chatLines, lines.size());

    const QImage picture(tiled);
    ASSERT_EQ(picture.size(), size);
    // Inside the view's frame, left of its scroll bar.
    const QRect view(qRound(10 * scale) + 1, qRound(496 * scale) + 1, qRound(292 * scale) - 18, qRound(36 * scale) - 2);
    const std::vector<TextRun> runs = textRunsIn(picture, view);
    ASSERT_FALSE(runs.empty()) << "the chat view shows no text";
    for (const TextRun& run : runs)
        EXPECT_LE(run.height, 7) << "a chat row at " << run.top << " stands " << run.height
                                 << " pixels tall: drawn at another scale than the window's";
    EXPECT_GT(runs.back().right, view.left() + 95)
        << "the lowest row in view ends at " << runs.back().right << ": the line posted last is not in view";

    const QImage big(grown);
    ASSERT_EQ(big.size(), QSize(800, 560));
    // Rows cut by the view's edges left out.
    const QRect designView(11, 497, 292 - 18, 36 - 2);
    std::size_t whole = 0;
    for (const TextRun& run : textRunsIn(big, designView))
    {
        if (run.top == designView.top() || run.top + run.height - 1 == designView.bottom())
            continue;
        ++whole;
        EXPECT_GE(run.height, 9) << "a chat row at " << run.top << " stands " << run.height
                                 << " pixels tall at the design size: drawn at the tiled scale";
    }
    EXPECT_GT(whole, 0u) << "the chat view shows no whole row at the design size";
}

// The cashier's transfer form on an X server, typed into as a player types: the nickname's first
// three letters bring up the room's matching nicks under the field once the room has answered (the
// list waited for a fourth letter); a click on the note then puts the cursor in the note, and what
// follows is the note's, not the nickname's ("Finthanks ..."): the list's window took the click
// that closed it and the keys stayed with the nickname.
TEST_F(ClientProgramWindowsTest, AClickOnTheTransferNoteWhileTheNicksAreListedTypesIntoTheNote)
{
    const XvfbServer server("1280x800x24");
    const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server);
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString report = driver.path() + "/report.txt";
    const QString typed = driver.path() + "/typed";
    const QString listed = shot("transfer_nicks_listed");
    std::unique_ptr<zad::playcheck::CXScreen> screen;
    int stage = 0;
    bool nicksListed = false;
    QElapsedTimer since;
    runOn = [&]
    {
        QFile file(report);
        const QByteArray ran = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (stage >= 2 || !ran.contains("ok sleep 1001"))
            return false;
        if (!screen)
            screen = std::make_unique<zad::playcheck::CXScreen>();
        std::optional<QRect> form;
        bool popUp = false;
        for (const zad::playcheck::ScreenWindow& w : screen->windows())
        {
            if (w.title == "Transfer money" && !w.overrideRedirect)
                form = w.rect;
            // The completion list: a window of its own, without a title, under the nickname.
            if (w.overrideRedirect && form && w.rect.top() >= form->top() + 376 && w.rect.left() >= form->left() + 140)
                popUp = true;
        }
        if (!form)
            return false;
        if (stage == 0)
        {
            // The nickname (150,376 240x22 of the skin) clicked and the three letters that ask
            // the room for its matching nicks typed.
            screen->click(form->topLeft() + QPoint(270, 387));
            screen->type("Fin");
            stage = 1;
            since.start();
            return false;
        }
        // The room's nicks listed (or two seconds gone): the note (150,432 394x72) clicked right
        // of the list, which stands over its left part, and typed into.
        if (!popUp && since.elapsed() < 2000)
            return false;
        nicksListed = popUp;
        if (popUp)
            screen->grab().save(listed);
        screen->click(form->topLeft() + QPoint(470, 468));
        usleep(300000);
        screen->type("thanks");
        stage = 2;
        QFile(typed).open(QIODevice::WriteOnly);
        return false;
    };
    const QStringList ran = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111",
        "command 40111 40105", "loaded 10445",
        "click 10445",
        "wait 12002", "sleep 1001",
        "file " + typed, "sleep 500",
        "grab 12002 " + shot("transfer_note_typed"),
        "text 12001 in 12002 Fin",
        "text 12002 in 12002 thanks",
    });
    runOn = nullptr;
    keepShots({"transfer_nicks_listed", "transfer_note_typed"});
    expectEnd(ran);
    EXPECT_TRUE(nicksListed) << "the room's nicks were never listed under the nickname";
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{
namespace
{

// The title of a window or, under a window manager's frame, of the client a level or two down.
QString titleUnder(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t utf8, int depth)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, utf8, 0, 256), nullptr);
    QString title;
    if (reply != nullptr)
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
    std::free(reply);
    if (!title.isEmpty() || depth >= 2)
        return title;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree == nullptr)
        return title;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && title.isEmpty(); ++i)
        title = titleUnder(connection, children[i], name, utf8, depth + 1);
    std::free(tree);
    return title;
}

// The frames of the shown table windows on the screen (a window manager's frame where one runs),
// by their titles' table names, sorted by name; empty of any table not shown.
std::vector<std::pair<QString, QRect>> tableFramesOn(const std::string& display, const QStringList& names)
{
    std::vector<std::pair<QString, QRect>> frames;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) == 0)
    {
        const xcb_atom_t name = xAtomNamed(connection, "_NET_WM_NAME");
        const xcb_atom_t utf8 = xAtomNamed(connection, "UTF8_STRING");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        const int count = tree != nullptr ? xcb_query_tree_children_length(tree) : 0;
        for (int i = 0; i < count; ++i)
        {
            const xcb_window_t top = xcb_query_tree_children(tree)[i];
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, top), nullptr);
            const bool shown = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                               attributes->override_redirect == 0;
            std::free(attributes);
            xcb_get_geometry_reply_t* geometry =
                shown ? xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr) : nullptr;
            if (geometry == nullptr)
                continue;
            // The frame's outer size, its border on each side counted, as a player sees it.
            const QRect rect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                             geometry->height + 2 * geometry->border_width);
            std::free(geometry);
            const QString title = titleUnder(connection, top, name, utf8, 0);
            for (const QString& table : names)
                if (title.startsWith(table + " - "))
                    frames.emplace_back(table, rect);
        }
        std::free(tree);
    }
    xcb_disconnect(connection);
    std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return frames;
}

QString framesText(const std::vector<std::pair<QString, QRect>>& frames)
{
    QStringList lines;
    for (const auto& [name, rect] : frames)
        lines << QString("%1 at %2,%3 %4x%5").arg(name).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    return lines.join("; ");
}

// Three tables tiled from the lobby's Game menu on a 1440x672 screen take small tiles; Cascade
// tables from the same menu then moves them off the tiles: their frames step 40 px right and down
// from the screen's top left corner, all of one size, at least the skin's design height (560).
// A run without a window manager and one under openbox.
TEST_F(ClientProgramWindowsTest, CascadeTablesAfterTileTablesCascadesTheTiledTables)
{
    const QStringList names{"Triple Draw Lounge", "Short Deck Square", "Riverside"};
    const QStringList openAll{
        "click 10848", "cell 10933 window at 80 238 Triple Draw Lounge", "click 10933 window at 80 238", "sleep 500",
        "click 10808", "wait 11612",
        "click 10851", "cell 10933 window at 80 210 Short Deck Square", "click 10933 window at 80 210", "sleep 500",
        "click 10808", "wait 11612",
        "click 10844", "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294", "sleep 500",
        "click 10808", "wait 11612"};
    const QString tileStep = "command 40111 40150";
    const QString cascadeStep = "command 40111 40151";
    const QString settled = "sleep 2500";
    for (const bool underOpenbox : {false, true})
    {
        SCOPED_TRACE(underOpenbox ? "under openbox" : "without a window manager");
        const XvfbServer server("1440x672x24");
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        std::unique_ptr<Openbox> openbox;
        if (underOpenbox)
        {
            XWindowManagerView view(server.display());
            ASSERT_TRUE(view.isValid());
            openbox = std::make_unique<Openbox>(server.display());
            ASSERT_TRUE(windowManagerRunsSoon(view)) << "openbox did not start";
        }
        const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server);
        ASSERT_NE(local, nullptr);
        const QString report = driver.path() + "/report.txt";
        const QString tiledMark = driver.path() + "/tiled";
        const QString cascadedMark = driver.path() + "/cascaded";
        const QString shownMark = driver.path() + "/shown";
        for (const QString& mark : {tiledMark, cascadedMark, shownMark})
            QFile::remove(mark);
        const QString shown = kept(underOpenbox ? "cascade_after_tile_openbox" : "cascade_after_tile");
        std::vector<std::pair<QString, QRect>> last;
        std::vector<std::pair<QString, QRect>> tiled;
        std::vector<std::pair<QString, QRect>> cascaded;
        int resting = 0;
        // The frames read once they stood still over three readings after the step, as a player
        // looks once the windows rest.
        const auto readOnceResting = [&](std::vector<std::pair<QString, QRect>>& into, const QString& mark)
        {
            const std::vector<std::pair<QString, QRect>> now = tableFramesOn(server.display(), names);
            resting = now.size() == static_cast<std::size_t>(names.size()) && now == last ? resting + 1 : 0;
            last = now;
            if (resting < 3)
                return;
            into = now;
            resting = 0;
            QFile made(mark);
            made.open(QIODevice::WriteOnly);
        };
        runOn = [&]
        {
            if (QFile::exists(shownMark))
                return false;
            QFile file(report);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray ran = file.readAll();
            if (QFile::exists(cascadedMark))
            {
                // The screen kept for a look once the cascaded tables have drawn themselves.
                if (ran.contains(("ok " + settled).toUtf8()))
                {
                    try
                    {
                        zad::playcheck::CXScreen().grab().save(shown);
                    }
                    catch (const std::exception& error)
                    {
                        ADD_FAILURE() << "no picture of the screen: " << error.what();
                    }
                    QFile made(shownMark);
                    made.open(QIODevice::WriteOnly);
                }
                return false;
            }
            if (!QFile::exists(tiledMark))
            {
                if (ran.contains(("ok " + tileStep).toUtf8()))
                    readOnceResting(tiled, tiledMark);
            }
            else if (ran.contains(("ok " + cascadeStep).toUtf8()))
            {
                readOnceResting(cascaded, cascadedMark);
            }
            return false;
        };
        const QStringList ran = drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"} +
                                      openAll +
                                      QStringList{"sleep 1000", tileStep, "file " + tiledMark, cascadeStep,
                                                  "file " + cascadedMark, settled, "file " + shownMark});
        runOn = nullptr;
        expectEnd(ran);
        ASSERT_EQ(tiled.size(), 3u) << "the tables were not all shown after the tile";
        ASSERT_EQ(cascaded.size(), 3u) << "the tables were not all shown after the cascade";
        const std::string seen =
            "tiled: " + framesText(tiled).toStdString() + "\ncascaded: " + framesText(cascaded).toStdString();
        ASSERT_LT(tiled[0].second.height(), 560) << seen;
        // The cascade follows the windows' stacking order: its corners, sorted, step by 40 from the
        // first, which stands in the screen's top left corner (openbox's frame a few pixels lower,
        // as the tiles' are).
        std::vector<QRect> rects;
        for (const auto& frame : cascaded)
            rects.push_back(frame.second);
        std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        EXPECT_EQ(rects[0].x(), 0) << seen;
        EXPECT_GE(rects[0].y(), 0) << seen;
        EXPECT_LE(rects[0].y(), underOpenbox ? 8 : 0) << seen;
        for (std::size_t i = 0; i < rects.size(); ++i)
        {
            const int step = 40 * static_cast<int>(i);
            EXPECT_EQ(rects[i].topLeft(), rects[0].topLeft() + QPoint(step, step)) << seen;
            EXPECT_EQ(rects[i].size(), rects[0].size()) << seen;
        }
        EXPECT_GE(rects[0].height(), 560) << seen;
    }
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{
namespace
{

// The windows of a stacking as one line, bottom first, for a failure's message.
QString describe(const std::vector<StackedWindow>& windows)
{
    QString text;
    for (const StackedWindow& w : windows)
        text += QString("\"%1\" 0x%2 at %3,%4 %5x%6%7%8; ")
                    .arg(w.title)
                    .arg(w.id, 0, 16)
                    .arg(w.rect.x())
                    .arg(w.rect.y())
                    .arg(w.rect.width())
                    .arg(w.rect.height())
                    .arg(w.transientFor != 0 ? QString(" over 0x%1").arg(w.transientFor, 0, 16) : QString())
                    .arg(w.demandsAttention ? " flashing" : "");
    return text;
}

// The local room's Omaha Harbour.
constexpr std::uint32_t kOmahaHarbour = 103;

// Seated at two tables under openbox, the player asks to leave Riverside (sitting out there, so
// that its own turns stay away): its question "leave the table?" stands over it, and then the
// player's turn comes at Omaha Harbour, moved over Riverside as a player drags it. The question
// stays above the table whose turn came, which only flashes meanwhile: a table raised over it
// would take the click meant for its Yes. Answered No, the table waiting for the player comes
// to the front.
TEST_F(ClientProgramWindowsTest, ATableWhoseTurnComesStaysBelowAnotherTablesQuestion)
{
    const XvfbServer server("1280x800x24");
    XWindowManagerView view(server.display());
    const std::unique_ptr<Openbox> openbox = openboxOn(server, view);
    ASSERT_NE(openbox, nullptr) << "no X server with openbox running";
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 500;
    // The turn lasts while the test looks.
    options.turnTimeoutMs = 30000;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server, options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "60000";
    const QString report = driver.path() + "/report.txt";
    const QString seatClicked = driver.path() + "/seat-clicked";
    const QString seated = driver.path() + "/seated";
    const QString turnSeen = driver.path() + "/turn-seen";
    const QString fronted = driver.path() + "/fronted";
    const QString shown = kept("question_over_turn");
    const QString boxStep = "box shown no";
    std::unique_ptr<zad::playcheck::CXScreen> screen;
    std::optional<StackedWindow> question;  // Riverside's question as the turn came at the other
    std::optional<StackedWindow> turnTable;  // Omaha Harbour then
    std::vector<StackedWindow> atTurn;       // the whole stacking then
    xcb_window_t activeAtTurn = 0;
    std::vector<StackedWindow> afterAnswer;
    bool moved = false;
    QString lastSeen;  // the stacking of the last look, for a failure's message
    const auto reported = [&report](const QString& step)
    {
        QFile file(report);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(("ok " + step + "\n").toUtf8());
    };
    const auto titled = [](const std::vector<StackedWindow>& windows, const QString& prefix)
    {
        std::optional<StackedWindow> found;
        for (const StackedWindow& w : windows)
            if (w.title.startsWith(prefix) && w.transientFor == 0)
                found = w;
        return found;
    };
    runOn = [&]
    {
        if (QFile::exists(fronted))
            return false;
        if (!screen && reported("wait 40111"))
            screen = std::make_unique<zad::playcheck::CXScreen>();
        if (!screen)
            return false;
        const std::vector<StackedWindow> windows = view.stacking();
        lastSeen = describe(windows);
        const std::optional<StackedWindow> river = titled(windows, "Riverside - ");
        const std::optional<StackedWindow> omaha = titled(windows, "Omaha Harbour - ");
        if (!river || !omaha)
            return false;
        if (!QFile::exists(seatClicked))
        {
            // Omaha Harbour's free lower right seat (587,410 of the design), once its window rests.
            if (!reported("sleep 1500"))
                return false;
            const QPoint seat(qRound(587 * omaha->rect.width() / 800.0), qRound(410 * omaha->rect.height() / 560.0));
            screen->click(omaha->rect.topLeft() + seat);
            QFile mark(seatClicked);
            mark.open(QIODevice::WriteOnly);
            return false;
        }
        if (!QFile::exists(seated))
        {
            if (cashTableOf(*local, kOmahaHarbour).clientsSeated != 1)
                return false;
            // Over Riverside, where its question will stand.
            if (!moved)
            {
                view.moveTo(omaha->id, river->rect.topLeft());
                moved = true;
                return false;
            }
            // The window manager keeps the frame's own offsets: near is where it goes.
            if ((omaha->rect.topLeft() - river->rect.topLeft()).manhattanLength() > 60)
                return false;
            QFile mark(seated);
            mark.open(QIODevice::WriteOnly);
            return false;
        }
        if (!QFile::exists(turnSeen))
        {
            if (!reported(boxStep))
                return false;
            std::optional<StackedWindow> box;
            for (const StackedWindow& w : windows)
                if (w.transientFor == river->id)
                    box = w;
            if (!box)
                return false;
            const auto at = [&windows](xcb_window_t id)
            {
                return std::find_if(windows.begin(), windows.end(), [id](const StackedWindow& w) { return w.id == id; }) -
                       windows.begin();
            };
            // The turn has come at Omaha Harbour: it flashes, or it came above the question.
            const bool came = omaha->demandsAttention || at(omaha->id) > at(box->id);
            if (!came)
                return false;
            question = box;
            turnTable = omaha;
            atTurn = windows;
            activeAtTurn = view.activeWindow();
            screen->grab().save(shown);
            QFile mark(turnSeen);
            mark.open(QIODevice::WriteOnly);
            return false;
        }
        if (!reported("box no"))
            return false;
        // Answered, the question goes and the table waiting for the player comes to the front.
        if (view.activeWindow() != omaha->id)
            return false;
        afterAnswer = windows;
        screen->grab().save(kept("turn_after_answer"));
        QFile mark(fronted);
        mark.open(QIODevice::WriteOnly);
        return false;
    };
    const QStringList ran = drive(
        typedLogin() + seatedAtRiverside() +
        QStringList{"click 11602", "wait 11613",
                    // The Omaha tab's first row.
                    "click 10845", "cell 10933 window at 80 238 Omaha Harbour", "click 10933 window at 80 238",
                    "sleep 500", "click 10808", "sleep 1500", "file " + seatClicked, "wait 11501", "click 1 in 11501",
                    "gone 11501", "file " + seated, "sleep 1000",
                    // Riverside's Leave (7): its window alone shows I'm back (11613).
                    "click 7 in 11613", boxStep, "file " + turnSeen, "box no", "file " + fronted});
    runOn = nullptr;
    expectEnd(ran);
    ASSERT_TRUE(question.has_value()) << "the turn never came at Omaha Harbour while the question stood: "
                                      << lastSeen.toStdString();
    const auto at = [this_stack = atTurn](xcb_window_t id)
    {
        return std::find_if(this_stack.begin(), this_stack.end(), [id](const StackedWindow& w) { return w.id == id; }) -
               this_stack.begin();
    };
    EXPECT_TRUE(turnTable->rect.intersects(question->rect)) << describe(atTurn).toStdString();
    EXPECT_GT(at(question->id), at(turnTable->id))
        << "the table whose turn came stands over the question: " << describe(atTurn).toStdString();
    EXPECT_NE(activeAtTurn, turnTable->id) << "the table whose turn came took the focus from the question";
    EXPECT_TRUE(turnTable->demandsAttention) << "the table whose turn came does not flash";
    EXPECT_FALSE(afterAnswer.empty()) << "the table waiting for the player did not come to the front";
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{
namespace
{

// A table made 477x334 through the X server, the size the lobby's tiling gives it beside other
// tables (its 800x560 design, 0.6 times): each panel a player opens there comes at the window's
// scale, as the table's own controls do, whole inside the window. A run a panel: the steps that
// open it from the table watched (the welcome from the buy-in of Riverside's top seat, 399,92 of
// the design), and a text it shows with that text's place in the design, taken to the window's
// size. At the design's size the welcome ran past the window's right edge over the Tile and
// Cascade buttons, the player menu and the exit panel past its bottom edge too.
TEST_F(ClientProgramWindowsTest, ThePanelsOfATiledTableComeAtItsScale)
{
    const QSize size(477, 334);
    // A point or a place of the design, taken to the window's size.
    const auto x = [&size](int at) { return qRound(at * size.width() / 800.0); };
    const auto y = [&size](int at) { return qRound(at * size.height() / 560.0); };
    const auto at = [&](int left, int top) { return QString("%1 %2").arg(x(left)).arg(y(top)); };
    const auto place = [&](int left, int top, int width, int height)
    {
        return QString("%1 %2 %3 %4")
            .arg(x(left))
            .arg(y(top))
            .arg(x(left + width) - x(left))
            .arg(y(top + height) - y(top));
    };
    // Riverside from the Hold'em tab, its top seat free; Six Plus Lane, whose table has the Poker
    // hands button, from the Six Plus sub-tab (390,74 of the lobby).
    const QStringList riverside = {"click 10844", "cell 10933 window at 80 294 Riverside",
                                   "click 10933 window at 80 294", "sleep 500", "click 10808",
                                   "wait 0 in 11612 at 399 92"};
    const QStringList sixPlus = {"click 10844", "click 40111 window at 390 74",
                                 "cell 10933 window at 80 210 Six Plus Lane", "click 10933 window at 80 210",
                                 "sleep 500", "click 10808", "wait 11684 in 11612"};
    // The Turbo Sit&Go registered from the SnG tab: the room fills it and seats the player.
    const QStringList sitAndGo = {"click 10856", "cell 10939 window at 140 210 Turbo Sit&Go",
                                  "click 10939 window at 140 210", "click 10963", "wait 10020",
                                  "click 1 in 10020", "gone 10020", "wait 11757 in 11612"};
    zad::localroom::LocalRoomOptions filled;
    filled.sitAndGoFillMs = 500;
    struct Panel
    {
        const char* name;
        QStringList table;  // from the lobby to the table watched
        QString title;      // the start of its window's title
        QStringList open;   // from the table watched, tiled
        QString placed;     // a "placed" step's rectangle and text
        zad::localroom::LocalRoomOptions room = {};
    };
    const std::vector<Panel> panels = {
        // Its Close (90,62 80x24 of the panel at 270,236), shown for 3 s after the sit-down.
        {"welcome", riverside, "Riverside - ",
         {"click 11612 window at " + at(399, 92), "wait 11501", "click 1 in 11501", "gone 11501"},
         place(360, 298, 80, 24) + " Close"},
        // The room player of the right seat (641,157 120x60): its menu's Close (300,230 85x22 of
        // the menu at 200,100).
        {"player menu", riverside, "Riverside - ",
         {"click 11612 window at " + at(700, 187), "wait 40132 in 11612"}, place(500, 330, 85, 22) + " Close"},
        // The top bar's Table info: the panel's Close (110,298 80x24 of the panel at 0,0).
        {"table info", riverside, "Riverside - ", {"click 11774 in 11612"}, place(110, 298, 80, 24) + " Close"},
        // The top bar's Lobby: the exit panel's Leave table (144,24 120x32 of the panel at 290,244).
        {"exit panel", riverside, "Riverside - ", {"click 11612 in 11612"},
         place(434, 268, 120, 32) + " Leave table"},
        // The top bar's Menu: the menu's Sound (10,68 150x20 of the menu at 140,30).
        {"table menu", riverside, "Riverside - ", {"click 11707 in 11612"}, place(150, 98, 150, 20) + " Sound"},
        // The top bar's Settings: the settings menu's Sound, where the table menu has it.
        {"settings menu", riverside, "Riverside - ", {"click 11783 in 11612"},
         place(150, 98, 150, 20) + " Sound"},
        // The Poker hands button: the ranking's first row (4,12 150x16 of the row at 5,5 of the
        // panel at 0,0).
        {"poker hands", sixPlus, "Six Plus Lane - ", {"click 11684 in 11612"},
         place(9, 17, 150, 16) + " Royal flush"},
        // The Tournament button: the panel's Close (110,428 80x24 of the panel at 0,0).
        {"tournament info", sitAndGo, "Turbo Sit&Go", {"click 11757 in 11612"},
         place(110, 428, 80, 24) + " Close", filled},
    };
    for (const Panel& panel : panels)
    {
        SCOPED_TRACE(panel.name);
        const XvfbServer server("1600x900x24");
        const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithClientOn(server, panel.room);
        ASSERT_NE(local, nullptr);
        const QString report = driver.path() + "/report.txt";
        const QString resized = driver.path() + "/table-resized";
        QFile::remove(resized);
        const QString watched = panel.table.last();
        const QString picture = QString("tiled_%1").arg(QString(panel.name).replace(' ', '_'));
        runOn = resizeTableOnceReported(server.display(), report, watched, panel.title, size, resized);
        const QStringList ran = drive(
            typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"} + panel.table +
            QStringList{"file " + resized,
                        // The window laid out at its new size: Lobby (376,5 80x22) where it is scaled.
                        "wait 11612 in 11612 at " + at(416, 16), "sleep 1000"} +
            panel.open +
            QStringList{"sleep 500", "grab 11612 " + shot(picture), "placed 11612 in 11612 " + panel.placed});
        keepShots({picture});
        runOn = nullptr;
        expectEnd(ran);
    }
}

}  // namespace
}  // namespace zad::test
