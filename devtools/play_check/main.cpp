// zad_play_check: plays the running client on an X display as a person would (scripts/play.sh
// starts the display, the local room and the client, then this program).
//   zad_play_check --content <folder> --out <folder> --room-log <file> [--hands N] [--name NAME]
//                  [--part heads-up|six-seats|nine-seats|lobby]
// It finds the client's windows on the screen, points and types through XTest at the places the
// installed skin gives the controls, and reads the screen's pixels: log in, open the 2-, 6- and
// 9-seat tables from the lobby, sit, buy in, act in N hands, open the tournament lobby and register
// for the Sit&Go, log out. Each step saves the whole screen into the out folder; the first fault
// ends the run with a message naming the step (exit code 1). A part plays one share of that walk
// between its own login and logout (the hands at one table, or the lobby's steps), so that the
// parts can run side by side, each with a client, room and display of its own.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include "devtools/play_check/skin_places.h"
#include "devtools/play_check/table_reading.h"
#include "devtools/play_check/x_screen.h"

namespace zad::playcheck
{
namespace
{

using Clock = std::chrono::steady_clock;

struct Options
{
    QString content;
    QString out;
    QString roomLog;
    QString name = "walker";
    int hands = 20;
    // The part of the walk to play (kParts), or the whole walk when empty.
    QString part;
};

// A fault the check found; its text names the step.
struct Fault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A table of the local room, as its log lists them at its start.
struct RoomTable
{
    int id = 0;
    QString name;
    QChar game;
    QChar limit;
    int seats = 0;
};
// The tables played, by name: the 2-, 6- and 9-seat no-limit Hold'em tables.
const QStringList kPlayedTables = {"Heads Up Hold'em", "Riverside", "Full Ring Hold'em"};
// The time-based table, watched for its score board.
const QString kTimeBasedTable = "Clockwork Hold'em";
constexpr int kSitAndGoId = 501;
// The walk's parts, each played by a client of its own: the hands at one of the played tables (in
// kPlayedTables' order), or the lobby's own steps (the password page, the tickets, the time-based
// table's score board and the Sit&Go). Together they make the whole walk.
const QStringList kParts = {"heads-up", "six-seats", "nine-seats", "lobby"};
// How long the client holds a reserved seat for its buy-in dialog (the mini-config's
// "ReservedSeatTimeout").
constexpr int kSeatHeldSeconds = 60;

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of the screen's pixels in the rectangle that match the picture (of the rectangle's
// size, or one of its states stacked vertically).
double matchShare(const QImage& screen, const QRect& place, const QImage& picture, int tolerance = 10)
{
    if (picture.isNull() || place.width() <= 0 || place.height() <= 0)
        return 0;
    const int states = std::max(1, picture.height() / std::max(1, place.height()));
    const int stateHeight = picture.height() / states;
    double best = 0;
    for (int state = 0; state < states; ++state)
    {
        const QImage face =
            picture.copy(0, state * stateHeight, picture.width(), stateHeight).scaled(place.size());
        int same = 0;
        int all = 0;
        for (int y = 0; y < place.height(); y += 2)
        {
            for (int x = 0; x < place.width(); x += 2)
            {
                const QPoint at = place.topLeft() + QPoint(x, y);
                if (!screen.rect().contains(at))
                    continue;
                ++all;
                same += near(screen.pixel(at), face.pixel(x, y), tolerance) ? 1 : 0;
            }
        }
        if (all > 0)
            best = std::max(best, static_cast<double>(same) / all);
    }
    return best;
}

// The share of the screen's pixels in the rectangle that are of about one colour.
double colourShare(const QImage& screen, const QRect& place, QRgb colour, int tolerance = 6)
{
    int same = 0;
    int all = 0;
    for (int y = place.top(); y <= place.bottom(); y += 3)
    {
        for (int x = place.left(); x <= place.right(); x += 3)
        {
            if (!screen.rect().contains(x, y))
                continue;
            ++all;
            same += near(screen.pixel(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return all > 0 ? static_cast<double>(same) / all : 0;
}

QString colourName(QRgb c)
{
    return QString::asprintf("#%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
}

class CPlayCheck
{
public:
    CPlayCheck(const Options& options, CXScreen& screen, CSkinPlaces& skin)
        : m_options(options), m_screen(screen), m_skin(skin)
    {
        QDir().mkpath(options.out);
        readStringKeys();
    }

    void run()
    {
        const bool whole = m_options.part.isEmpty();
        const bool lobbySteps = whole || m_options.part == "lobby";
        login(lobbySteps);
        if (lobbySteps)
            visitTickets();
        int left = m_options.hands;
        // A part's hands its table did not get.
        int owed = 0;
        // The hands spread over the three tables, the heads-up table first.
        for (int i = 0; i < kPlayedTables.size(); ++i)
        {
            const int share = left / static_cast<int>(kPlayedTables.size() - i);
            // A check of no hands goes straight to the tournaments. Hands a table did not get
            // (the player's chips ran out) go to the next one; a part that plays one table
            // plays that table's share of the whole walk, and what it did not get there at the
            // next table, as the whole walk would.
            if (whole)
            {
                if (share > 0)
                    left -= playAt(roomTable(kPlayedTables[i]), share);
            }
            else
            {
                const int mine = (m_options.part == kParts[i] ? share : 0) + owed;
                owed = mine > 0 ? mine - playAt(roomTable(kPlayedTables[i]), mine) : 0;
                left -= share;
            }
        }
        if (lobbySteps)
        {
            lookAtScoreBoard();
            registerForSitAndGo();
        }
        logout();
        std::printf("play check: %d hands played, actions %s, slowest turn shown %lld ms after the room's turn, "
                    "%d screenshots in %s\n",
                    m_handsPlayed, actionsText().c_str(), static_cast<long long>(m_slowestTurnMs), m_shots,
                    m_options.out.toUtf8().constData());
    }

private:
    // ---- the screen -------------------------------------------------------------------------

    std::vector<ScreenWindow> shownWindows() const
    {
        std::vector<ScreenWindow> out;
        for (const ScreenWindow& w : m_screen.windows())
        {
            if (!w.overrideRedirect && w.rect.width() >= 40 && w.rect.height() >= 30)
                out.push_back(w);
        }
        return out;
    }

    std::optional<ScreenWindow> windowById(unsigned long id) const
    {
        for (const ScreenWindow& w : shownWindows())
        {
            if (w.id == id)
                return w;
        }
        return std::nullopt;
    }

    // Saves the whole screen as "<number>-<step>.png" and checks every shown window on it.
    QImage shot(const QString& step)
    {
        const QImage image = m_screen.grab();
        const QString file = QString("%1/%2-%3.png").arg(m_options.out).arg(++m_shots, 2, 10, QChar('0')).arg(step);
        image.save(file);
        m_lastShot = file;
        // Bottom to top: a window that one above it hides whole shows nothing of its own.
        const std::vector<ScreenWindow> windows = shownWindows();
        for (std::size_t i = 0; i < windows.size(); ++i)
        {
            const bool hidden = std::any_of(windows.begin() + static_cast<std::ptrdiff_t>(i) + 1, windows.end(),
                                            [&](const ScreenWindow& above) { return above.rect.contains(windows[i].rect); });
            if (!hidden)
                checkWindow(step, image, windows[i]);
        }
        return image;
    }

    [[noreturn]] void fail(const QString& step, const QString& what)
    {
        const QImage image = m_screen.grab();
        const QString file =
            QString("%1/%2-%3-failed.png").arg(m_options.out).arg(++m_shots, 2, 10, QChar('0')).arg(step);
        image.save(file);
        QString windows;
        for (const ScreenWindow& w : shownWindows())
            windows += QString("\n  window \"%1\" %2x%3 at %4,%5")
                           .arg(w.title)
                           .arg(w.rect.width())
                           .arg(w.rect.height())
                           .arg(w.rect.x())
                           .arg(w.rect.y());
        throw Fault(("step \"" + step + "\": " + what + " (screen: " + file + ")" + windows).toStdString());
    }

    // Waits up to the bound for the condition, polling; fails the step with the text otherwise.
    void waitFor(const QString& step, int seconds, const QString& what, const std::function<bool()>& done)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (!done())
        {
            if (Clock::now() >= until)
                fail(step, what + QString(" within %1 s").arg(seconds));
            pause(100);
        }
    }

    // A window shown since `before`, of at least the size, within the bound.
    std::optional<ScreenWindow> newWindow(const std::set<unsigned long>& before, QSize least, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        for (bool first = true; first || Clock::now() < until; first = false)
        {
            for (const ScreenWindow& w : shownWindows())
            {
                if (before.count(w.id) == 0 && w.rect.width() >= least.width() && w.rect.height() >= least.height())
                {
                    // A moment for its first frame.
                    pause(700);
                    return windowById(w.id).value_or(w);
                }
            }
            pause(100);
        }
        return std::nullopt;
    }

    ScreenWindow waitNewWindow(const QString& step, const std::set<unsigned long>& before, QSize least, int seconds,
                               const QString& what)
    {
        const auto found = newWindow(before, least, seconds);
        if (!found)
            fail(step, "no " + what + QString(" opened within %1 s").arg(seconds));
        return *found;
    }

    // A point of a dialog's skin; rows under folded ones are measured from the dialog's bottom.
    QPoint dialogPoint(const ScreenWindow& dialog, const QString& node, const QString& path, bool fromBottom) const
    {
        const QSize design = m_skin.rect("client", node + "/original-size").size();
        const double scale = static_cast<double>(dialog.rect.width()) / design.width();
        const QPoint c = m_skin.rect("client", node + "/" + path).center();
        if (fromBottom)
            return dialog.rect.bottomLeft() + QPoint(qRound(c.x() * scale), -qRound((design.height() - c.y()) * scale));
        return dialog.rect.topLeft() + QPoint(qRound(c.x() * scale), qRound(c.y() * scale));
    }

    std::set<unsigned long> windowIds() const
    {
        std::set<unsigned long> ids;
        for (const ScreenWindow& w : shownWindows()) ids.insert(w.id);
        return ids;
    }

    // A shown window must be drawn: neither black nor of one colour, nor captioned with a raw key.
    void checkWindow(const QString& step, const QImage& image, const ScreenWindow& w)
    {
        const QRect area = w.rect.intersected(image.rect());
        if (area.width() < 8 || area.height() < 8)
            return;
        std::map<QRgb, int> counts;
        int all = 0;
        for (int y = area.top(); y <= area.bottom(); y += 3)
        {
            for (int x = area.left(); x <= area.right(); x += 3)
            {
                ++counts[image.pixel(x, y) & 0xFFFFFF];
                ++all;
            }
        }
        const auto top = std::max_element(counts.begin(), counts.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
        const QString name = QString("the window \"%1\" (%2x%3 at %4,%5)")
                                 .arg(w.title)
                                 .arg(w.rect.width())
                                 .arg(w.rect.height())
                                 .arg(w.rect.x())
                                 .arg(w.rect.y());
        if (top->second > all * 97 / 100)
            fail(step, name + (top->first == 0 ? " is black" : " is all one colour, " + colourName(top->first)));
        if (m_keys.count(w.title) != 0 || m_keyPattern.match(w.title).hasMatch())
            fail(step, name + " is captioned with the raw string key \"" + w.title + "\"");
    }

    void readStringKeys()
    {
        QStringList files{m_options.content + "/strings.txt"};
        for (const QString& skin : QDir(m_options.content + "/skins").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            files << m_options.content + "/skins/" + skin + "/base/strings.txt";
        for (const QString& path : files)
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            while (!file.atEnd())
            {
                const QString line = QString::fromUtf8(file.readLine());
                const int split = line.indexOf(":=");
                if (split > 0)
                    m_keys.insert(line.left(split));
            }
        }
    }

    // ---- the room's log ---------------------------------------------------------------------

    // The room log's lines after those already read.
    QStringList newRoomLines()
    {
        QFile file(m_options.roomLog);
        QStringList lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        if (!file.seek(m_roomLogRead))
            return lines;
        // Whole lines only: a line still being written is read the next time.
        const QByteArray bytes = file.read(4 * 1024 * 1024);
        const int end = bytes.lastIndexOf('\n');
        if (end < 0)
            return lines;
        m_roomLogRead += end + 1;
        for (const QByteArray& line : bytes.left(end).split('\n')) lines << QString::fromUtf8(line);
        m_roomLines += lines;
        return lines;
    }

    // The number of room log lines read so far: a mark to search from.
    int roomMark()
    {
        newRoomLines();
        return m_roomLines.size();
    }

    // The first room log line from the mark on matching the pattern, if any yet.
    std::optional<QRegularExpressionMatch> roomLine(int from, const QRegularExpression& pattern)
    {
        newRoomLines();
        for (int i = std::max(0, from); i < m_roomLines.size(); ++i)
        {
            const QRegularExpressionMatch m = pattern.match(m_roomLines[i]);
            if (m.hasMatch())
                return m;
        }
        return std::nullopt;
    }

    // Waits for a room log line from the mark on matching the pattern; its match.
    QRegularExpressionMatch waitRoomLine(const QString& step, int seconds, const QRegularExpression& pattern,
                                         const QString& what, int from)
    {
        std::optional<QRegularExpressionMatch> found;
        waitFor(step, seconds, what, [&] { return (found = roomLine(from, pattern)).has_value(); });
        return *found;
    }

    // ---- the lobby --------------------------------------------------------------------------

    // A point of the lobby's skin on the screen: its area starts under the menu bar.
    QPoint lobbyPoint(QPoint skinPoint) const
    {
        return m_lobby.rect.topLeft() + QPoint(0, m_lobbyTop) +
               QPoint(qRound(skinPoint.x() * m_lobbyScale), qRound(skinPoint.y() * m_lobbyScale));
    }
    QRect lobbyRect(QRect skinRect) const
    {
        const QPoint a = lobbyPoint(skinRect.topLeft());
        return QRect(a, QSize(qRound(skinRect.width() * m_lobbyScale), qRound(skinRect.height() * m_lobbyScale)));
    }
    QPoint lobbyNode(const QString& path) const
    {
        return lobbyRect(m_skin.rect("client", "mainlobby/" + path)).center();
    }

    void findLobby()
    {
        const QString step = "lobby";
        waitFor(step, 90, "no lobby window shown",
                [&]
                {
                    for (const ScreenWindow& w : shownWindows())
                    {
                        if (w.rect.width() >= 600 && w.rect.height() >= 400)
                        {
                            m_lobby = w;
                            return true;
                        }
                    }
                    return false;
                });
        const QSize design = m_skin.rect("client", "mainlobby/original-size").size();
        m_lobbyScale = static_cast<double>(m_lobby.rect.width()) / design.width();
        // The skin's area starts where its background colour does, under the menu bar.
        const QRgb background = QColor(m_skin.attribute("client", "mainlobby/img@color")).rgb();
        waitFor(step, 30, "the lobby's background " + colourName(background) + " not shown",
                [&]
                {
                    const QImage image = m_screen.grab();
                    for (int y = 0; y < std::min(120, m_lobby.rect.height()); ++y)
                    {
                        int same = 0;
                        for (int x : {4, 300, 560, 796})
                        {
                            const QPoint at = m_lobby.rect.topLeft() + QPoint(qRound(x * m_lobbyScale), y);
                            same += image.rect().contains(at) && near(image.pixel(at), background, 2) ? 1 : 0;
                        }
                        if (same >= 3)
                        {
                            m_lobbyTop = y;
                            return true;
                        }
                    }
                    return false;
                });
        std::printf("play check: lobby %dx%d at %d,%d, its skin from %d px down, scale %.2f\n", m_lobby.rect.width(),
                    m_lobby.rect.height(), m_lobby.rect.x(), m_lobby.rect.y(), m_lobbyTop, m_lobbyScale);
    }

    // Logs in; on the way, where asked, the login's password page is opened and closed.
    void login(bool passwordPage)
    {
        findLobby();
        shot("lobby");
        const QString step = "log in";
        const QRect button = lobbyRect(m_skin.rect("client", "mainlobby/btn_login"));
        const QImage face = m_skin.picture("client", "mainlobby/btn_login");
        waitFor(step, 60, "the lobby's login button not shown",
                [&] { return matchShare(m_screen.grab(), button, face) > 0.4; });
        const int mark = roomMark();
        // The lobby may open the login dialog on its own at the start; else its button does.
        pause(1500);
        std::optional<ScreenWindow> opened = newWindow({m_lobby.id}, QSize(200, 150), 0);
        if (!opened)
        {
            const auto before = windowIds();
            m_screen.click(button.center());
            opened = waitNewWindow(step, before, QSize(200, 150), 20, "login dialog");
        }
        const ScreenWindow dialog = *opened;
        if (passwordPage)
            visitForgotPassword(dialog);
        m_screen.click(dialogPoint(dialog, "login", "edt_username", false));
        m_screen.type(m_options.name.toStdString());
        m_screen.click(dialogPoint(dialog, "login", "edt_password", false));
        m_screen.type("secret1");
        shot("login-dialog");
        m_screen.pressReturn();
        pause(1500);
        if (windowById(dialog.id))
            m_screen.click(dialogPoint(dialog, "login", "btn_login", true));
        const QRegularExpressionMatch logged = waitRoomLine(
            step, 30, QRegularExpression("login of \"" + QRegularExpression::escape(m_options.name) + "\" as player (\\d+)"),
            "the room saw no login", mark);
        m_playerId = logged.captured(1);
        waitFor(step, 20, "the login dialog stayed", [&] { return !windowById(dialog.id).has_value(); });
        pause(1500);
        shot("logged-in");
    }

    // The login dialog's "forgot password" link opens the room's page in a web dialog over TLS;
    // its close button is drawn over the loaded page and closes it.
    void visitForgotPassword(const ScreenWindow& login)
    {
        const QString step = "forgot password";
        const QRect link = m_skin.rect("client", "login/lbl_forgot");
        const QSize design = m_skin.rect("client", "login/original-size").size();
        const double scale = static_cast<double>(login.rect.width()) / design.width();
        const auto before = windowIds();
        // The link's text starts at the label's left edge: a point inside its first letters, placed
        // from the dialog's bottom (the rows above it close up when the code row is hidden).
        m_screen.click(login.rect.bottomLeft() +
                       QPoint(qRound((link.left() + 20) * scale), -qRound((design.height() - link.center().y()) * scale)));
        const ScreenWindow page = waitNewWindow(step, before, QSize(200, 150), 20, "password page");
        const QRect close = m_skin.rect("client", "restore-password/btn-close").translated(page.rect.topLeft());
        const QImage face = m_skin.picture("client", "restore-password/btn-close");
        // The page loads behind the button; the button must still be seen once it has.
        pause(4000);
        waitFor(step, 20, "the page's close button not shown over the page",
                [&] { return matchShare(m_screen.grab(), close, face, 24) > 0.4; });
        shot("forgot-password");
        m_screen.click(close.center());
        waitFor(step, 20, "the password page stayed after its close button", [&] { return !windowById(page.id).has_value(); });
    }

    // The lobby's Bonuses button opens the room's bonuses page; its tickets link opens the
    // player's tournament tickets, closed through their Close button.
    void visitTickets()
    {
        const QString step = "tournament tickets";
        auto before = windowIds();
        m_screen.click(lobbyNode("btn-bonus-info"));
        const ScreenWindow page = waitNewWindow(step, before, QSize(200, 150), 20, "bonuses page");
        pause(4000);
        shot("bonuses-page");
        before = windowIds();
        // The link is the page's first paragraph, below its heading.
        m_screen.click(page.rect.topLeft() + QPoint(84, 81));
        const ScreenWindow tickets = waitNewWindow(step, before, QSize(300, 200), 20, "tournament tickets");
        pause(2000);
        shot("tournament-tickets");
        m_screen.click(dialogPoint(tickets, "tournament-tickets", "button-cancel", false));
        waitFor(step, 10, "the tickets stayed after their Close button",
                [&] { return !windowById(tickets.id).has_value(); });
        // The page may have gone with its command; else its own close button closes it.
        if (windowById(page.id).has_value())
        {
            m_screen.click(m_skin.rect("client", "bonuses-web-info/btn-close").translated(page.rect.topLeft()).center());
            waitFor(step, 10, "the bonuses page stayed after its close button",
                    [&] { return !windowById(page.id).has_value(); });
        }
    }

    // The rows of the lobby's table list: the centres of the bands of the grid's row colours.
    std::vector<QPoint> listRows(const QString& grid)
    {
        const QRect place = lobbyRect(m_skin.rect("client", "mainlobby/" + grid));
        std::set<QRgb> colours;
        for (const char* name : {"odd-background-color", "even-background-color", "row-selection-color"})
            colours.insert(QColor(m_skin.attribute("client", "mainlobby/" + grid + "/item@" + name)).rgb() & 0xFFFFFF);
        const int rowHeight = qRound(m_skin.attribute("client", "mainlobby/" + grid + "/settings@row-height").toInt() *
                                     m_lobbyScale);
        const QImage image = m_screen.grab();
        std::vector<QPoint> rows;
        int runStart = -1;
        const int bottom = m_lobby.rect.bottom();
        for (int y = m_lobby.rect.top() + m_lobbyTop; y <= bottom + 1; ++y)
        {
            int same = 0;
            int all = 0;
            for (int x = place.left() + 2; x < place.right() - 2 && y <= bottom; x += 4)
            {
                ++all;
                same += colours.count(image.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
            }
            const bool row = all > 0 && same * 2 > all;
            if (row && runStart < 0)
                runStart = y;
            if (!row && runStart >= 0)
            {
                // A band of the row height, or several rows of alternating colours in one run.
                const int length = y - runStart;
                for (int top = runStart; top + rowHeight * 6 / 10 <= y && length >= rowHeight * 6 / 10; top += rowHeight)
                    rows.push_back(QPoint(place.left() + place.width() / 4, top + std::min(rowHeight, y - top) / 2));
                runStart = -1;
            }
        }
        return rows;
    }

    // The room's tables, from the lines its log starts with.
    std::vector<RoomTable> roomTables()
    {
        const QRegularExpression listed("table (\\d+) \"(.+)\": game (.), limit (.), (\\d+) seats$");
        std::vector<RoomTable> tables;
        newRoomLines();
        for (const QString& line : m_roomLines)
        {
            const QRegularExpressionMatch m = listed.match(line);
            if (m.hasMatch())
                tables.push_back({m.captured(1).toInt(), m.captured(2), m.captured(3).at(0), m.captured(4).at(0),
                                  m.captured(5).toInt()});
        }
        return tables;
    }

    RoomTable roomTable(const QString& name)
    {
        for (const RoomTable& t : roomTables())
        {
            if (t.name == name)
                return t;
        }
        throw Fault(("the room's log lists no table \"" + name + "\"").toStdString());
    }

    // The rows the lobby's Hold'em tab shows, in its order: the no-limit Hold'em tables (the tab
    // opens with its "No limit" choice) sorted by name.
    std::vector<RoomTable> holdemRows()
    {
        std::vector<RoomTable> rows;
        for (const RoomTable& t : roomTables())
        {
            if (t.game == 'H' && t.limit == 'U')
                rows.push_back(t);
        }
        std::stable_sort(rows.begin(), rows.end(), [](const RoomTable& a, const RoomTable& b)
                         { return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0; });
        return rows;
    }

    // Opens the table from the Hold'em list: its row by its place in the lobby's order, then go-to.
    ScreenWindow openTable(const RoomTable& table)
    {
        const QString step = QString("open the %1-seat table").arg(table.seats);
        m_screen.click(lobbyNode("gtype_tabs/tab_2_out_of_5"));
        const std::vector<RoomTable> listed = holdemRows();
        const auto at = std::find_if(listed.begin(), listed.end(), [&](const RoomTable& t) { return t.id == table.id; });
        if (at == listed.end())
            fail(step, "the table " + table.name + " is not one of the Hold'em tab's rows");
        const std::size_t index = static_cast<std::size_t>(at - listed.begin());
        std::vector<QPoint> rows;
        waitFor(step, 20, QString("the Hold'em list shows fewer than its %1 rows").arg(listed.size()),
                [&]
                {
                    rows = listRows("game-tables-grid");
                    return rows.size() >= listed.size();
                });
        const auto before = windowIds();
        m_screen.click(rows[index]);
        pause(400);
        shot(QString("lobby-row-%1").arg(table.seats));
        m_screen.doubleClick(rows[index]);
        auto opened = newWindow(before, QSize(400, 280), 10);
        if (!opened)
        {
            // The go-to button under the list opens the selected row too.
            m_screen.click(rows[index]);
            m_screen.click(lobbyNode("btn_goto"));
        }
        const ScreenWindow window = opened ? *opened : waitNewWindow(step, before, QSize(400, 280), 30, "table window");
        if (!window.title.isEmpty() && !window.title.contains(table.name))
            fail(step, "the window opened is \"" + window.title + "\", not the table " + table.name);
        return window;
    }

    // ---- the table --------------------------------------------------------------------------

    QRect tableRect(const ScreenWindow& window, QRect skinRect) const
    {
        const QSize design(800, 560);
        const double sx = static_cast<double>(window.rect.width()) / design.width();
        const double sy = static_cast<double>(window.rect.height()) / design.height();
        return QRect(window.rect.topLeft() + QPoint(qRound(skinRect.x() * sx), qRound(skinRect.y() * sy)),
                     QSize(qRound(skinRect.width() * sx), qRound(skinRect.height() * sy)));
    }

    QRect seatRect(const ScreenWindow& window, const QString& id) const
    {
        return tableRect(window, m_skin.rect("table", "table/tablegraphics/seats/seat[id=" + id + "]"));
    }

    // The board and the cards drawn outside the table's felt: the card faces' white outside the
    // felt and the seats' card places.
    void checkCardsInPlace(const QString& step, const QImage& image, const ScreenWindow& window, int seats)
    {
        const QRect feltSkin = m_skin.rect("table", "table/tablegraphics/table");
        const QImage felt = m_skin.pictureFile("table", "img/tablegraphics/table.png");
        const QRect feltPlace = tableRect(window, QRect(feltSkin.topLeft(), felt.size()));
        std::vector<QRect> allowed{feltPlace};
        for (const QString& id : m_skin.childValues("table", QString("table/tablegraphics/tables/table[seats=%1]/seats").arg(seats),
                                                   "seat", "id"))
        {
            allowed.push_back(seatRect(window, id).adjusted(-40, -60, 40, 20));
        }
        int outside = 0;
        QPoint first;
        const QRgb cardWhite = qRgb(0xFA, 0xFA, 0xFA);
        const QRect area = window.rect.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); y += 2)
        {
            for (int x = area.left(); x <= area.right(); x += 2)
            {
                if (!near(image.pixel(x, y), cardWhite, 3))
                    continue;
                const QPoint at(x, y);
                if (std::none_of(allowed.begin(), allowed.end(), [&](const QRect& r) { return r.contains(at); }))
                {
                    if (outside++ == 0)
                        first = at - window.rect.topLeft();
                }
            }
        }
        if (outside > 40)
            fail(step, QString("card faces drawn outside the felt (%1 samples, the first at %2,%3 of the window)")
                           .arg(outside)
                           .arg(first.x())
                           .arg(first.y()));
    }

    // Which of the action buttons show (1, 2, 3), by the skin's button picture at their places.
    std::vector<int> actionButtons(const QImage& image, const ScreenWindow& window) const
    {
        std::vector<int> shown;
        for (int n = 1; n <= 3; ++n)
        {
            const QString path = QString("table/btnaction%1").arg(n);
            if (matchShare(image, tableRect(window, m_skin.rect("table", path)), m_skin.picture("table", path)) > 0.45)
                shown.push_back(n);
        }
        return shown;
    }

    // Plays that many hands at the table and leaves it; the hands played (fewer when the
    // player's chips ran out).
    int playAt(const RoomTable& table, int hands)
    {
        const ScreenWindow window = openTable(table);
        const QString seats = QString::number(table.seats);
        QString step = "table-" + seats;
        QImage image = shot(step);
        if (window.rect.intersects(m_lobby.rect))
            std::printf("play check: the %d-seat table covers part of the lobby\n", table.seats);

        // A free seat: the skin's empty-seat picture at one of the table's places.
        step = "sit at the " + seats + "-seat table";
        const QImage empty = m_skin.pictureFile("table", "img/tablegraphics/player_empty_seat.png");
        const std::vector<QString> places =
            m_skin.childValues("table", "table/tablegraphics/tables/table[seats=" + seats + "]/seats", "seat", "id");
        // Until the table's first state is drawn every place shows a free seat: a seat counts as
        // free when it shows so on two looks a second and a half apart. A place taken between the
        // look and the click opens no buy-in; as a person would, the check takes another.
        const int seatMark = roomMark();
        std::vector<QString> tried;
        const auto freePlaces = [&]
        {
            std::vector<QString> shown;
            const QImage now = m_screen.grab();
            for (const QString& id : places)
            {
                if (std::find(tried.begin(), tried.end(), id) == tried.end() &&
                    matchShare(now, seatRect(window, id), empty, 12) > 0.5)
                    shown.push_back(id);
            }
            return shown;
        };
        std::optional<ScreenWindow> opened;
        for (int attempt = 1; !opened; ++attempt)
        {
            QRect free;
            QString freeId;
            waitFor(step, 20, "no free seat shown",
                    [&]
                    {
                        const std::vector<QString> first = freePlaces();
                        if (first.empty())
                            return false;
                        pause(1500);
                        for (const QString& id : freePlaces())
                        {
                            if (std::find(first.begin(), first.end(), id) != first.end())
                            {
                                free = seatRect(window, id);
                                freeId = id;
                                return true;
                            }
                        }
                        return false;
                    });
            std::printf("play check: the %d-seat table's place %s shows a free seat at %d,%d\n", table.seats,
                        freeId.toUtf8().constData(), free.center().x(), free.center().y());
            const auto before = windowIds();
            const int clickMark = roomMark();
            m_screen.click(free.center());
            opened = newWindow(before, QSize(200, 150), attempt < 3 ? 10 : 20);
            // A busy client draws the table's states behind the room and opens the buy-in well
            // after the room held the seat for it: once the room says so, the dialog is awaited
            // for as long as the room holds the seat.
            if (!opened && roomLine(clickMark, QRegularExpression(QString("table %1: player %2 reserves seat")
                                                                      .arg(table.id)
                                                                      .arg(m_playerId))))
            {
                std::printf("play check: the room holds place %s for the player; the buy-in dialog is late\n",
                            freeId.toUtf8().constData());
                opened = newWindow(before, QSize(200, 150), kSeatHeldSeconds);
                if (!opened)
                    fail(step, "no buy-in dialog opened while the room held the seat");
            }
            if (!opened && attempt >= 3)
                fail(step, "no buy-in dialog opened after three free seats were clicked");
            if (!opened)
            {
                std::printf("play check: no buy-in dialog after place %s was clicked; another seat\n",
                            freeId.toUtf8().constData());
                shot("no-buy-in-" + seats + "-" + freeId);
                // A player's menu opened by a seat taken meanwhile goes first.
                m_screen.pressEscape();
                tried.push_back(freeId);
            }
        }
        const ScreenWindow buyIn = *opened;
        shot("buy-in-" + seats);
        // The most the table takes: the minimum runs out within the hands the check plays.
        m_screen.click(dialogPoint(buyIn, "seat_cash", "btn_money_max", false));
        pause(300);
        m_screen.pressReturn();
        pause(800);
        if (windowById(buyIn.id))
            m_screen.click(dialogPoint(buyIn, "seat_cash", "btn_ok", true));
        waitRoomLine(step, 20,
                     QRegularExpression(QString("table %1: player %2 sits at seat").arg(table.id).arg(m_playerId)),
                     "the room did not seat the player", seatMark);
        waitFor(step, 10, "the buy-in dialog stayed", [&] { return !windowById(buyIn.id).has_value(); });
        pause(1000);
        shot("seated-" + seats);

        // The player's own place and money text (the skin turns the table to put it first).
        const QString own = m_skin.attribute("table", "table/tablegraphics/tables/table[seats=" + seats + "]@client-seat-id");
        const QRect ownSeat = seatRect(window, own);
        const QRect money = m_skin.rect("table", "table/tablegraphics/players/player[id=1]/ownmoneytext");
        const QRect moneyPlace(ownSeat.topLeft() + QPoint(money.x() * ownSeat.width() / 120, money.y() * ownSeat.height() / 60),
                               QSize(money.width() * ownSeat.width() / 120, money.height() * ownSeat.height() / 60));

        std::set<QString> handsActed;
        int turns = 0;
        CTableReading reading(table.id, m_playerId);
        const QRegularExpression& acted = reading.actionPattern();
        const QRegularExpression& toAct = reading.turnPattern();
        std::optional<Clock::time_point> roomTurnAt;
        // Read from before the seat was taken: the room may hand the player its first turn (and
        // its amount to call) in the moment it seats it.
        int processed = seatMark;
        const auto readRoom = [&]
        {
            newRoomLines();
            for (; processed < m_roomLines.size(); ++processed)
            {
                const QString& line = m_roomLines[processed];
                const CTableReading::Line kind = reading.read(line);
                if (kind == CTableReading::Line::TimedOut)
                    fail(step, "the room timed out the player's turn, which the player was to take at once: " + line);
                if (kind == CTableReading::Line::Turn)
                    roomTurnAt = Clock::now();
            }
        };
        const auto started = Clock::now();
        while (static_cast<int>(handsActed.size()) < hands)
        {
            readRoom();
            if (reading.chipsRanOut())
            {
                std::printf("play check: the player's chips ran out at the %d-seat table after %d hands\n", table.seats,
                            static_cast<int>(handsActed.size()));
                break;
            }
            step = QString("play at the %1-seat table, turn %2").arg(table.seats).arg(turns + 1);
            // A bound for a stuck table, not a pace: the parts run beside the other tests, where a
            // busy machine draws a nine-seat hand in twenty seconds.
            if (Clock::now() - started > std::chrono::seconds(60 + 25 * hands))
                fail(step, QString("only %1 of %2 hands played in time").arg(handsActed.size()).arg(hands));
            std::vector<int> buttons;
            const auto waitStart = Clock::now();
            bool noted = false;
            waitFor(step, 45, "no turn shown",
                    [&]
                    {
                        readRoom();
                        const QImage now = m_screen.grab();
                        buttons = actionButtons(now, window);
                        if (buttons.empty() && !noted && roomTurnAt && Clock::now() - waitStart > std::chrono::seconds(4))
                        {
                            noted = true;
                            now.save(QString("%1/waiting-turn-%2.png").arg(m_options.out).arg(turns + 1));
                            for (int n = 1; n <= 3; ++n)
                            {
                                const QString path = QString("table/btnaction%1").arg(n);
                                std::printf("play check: button %d share %.2f\n", n,
                                            matchShare(now, tableRect(window, m_skin.rect("table", path)), m_skin.picture("table", path)));
                            }
                        }
                        // An all-in lost ends the player's hands here: no turn comes.
                        return !buttons.empty() || reading.chipsRanOut();
                    });
            if (reading.chipsRanOut())
                continue;
            const auto shownAt = Clock::now();
            readRoom();
            // The room's line of this turn (the amount to call) may come a moment after the
            // buttons show.
            for (int waited = 0; !roomTurnAt && waited < 30; ++waited)
            {
                pause(100);
                readRoom();
            }
            if (roomTurnAt)
                m_slowestTurnMs = std::max<long long>(
                    m_slowestTurnMs,
                    std::chrono::duration_cast<std::chrono::milliseconds>(shownAt - *roomTurnAt).count());
            roomTurnAt.reset();
            const QImage turnImage = m_screen.grab();
            const QImage moneyBefore = turnImage.copy(moneyPlace);
            // Each hand opens with another action: call or check, bet or raise, fold, call or check;
            // the later turns of a hand call or check.
            const bool firstOfHand = handsActed.count(reading.hand()) == 0;
            const int plan = static_cast<int>(handsActed.size()) % 4;
            int button = firstOfHand ? (plan == 1 ? 3 : plan == 2 ? 1 : 2) : 2;
            const auto offered = [&](int n) { return std::find(buttons.begin(), buttons.end(), n) != buttons.end(); };
            // Nothing to call: the player checks rather than folds (a fold then asks first). A
            // scripted player's all-in is folded to, or the player's chips would not last the
            // hands the check plays.
            if (button == 1 && reading.toCall() == 0)
                button = 2;
            if (reading.toCall() > 100 && offered(1))
                button = 1;
            if (!offered(button))
                button = offered(2) ? 2 : buttons.front();
            const QRect place = tableRect(window, m_skin.rect("table", QString("table/btnaction%1").arg(button)));
            const int actionMark = roomMark();
            m_screen.click(place.center());
            ++turns;
            handsActed.insert(reading.hand());
            if (button == 3 && !roomLine(actionMark, acted))
            {
                // A bet or raise may ask its amount first: the amount pop-up's OK takes the one offered.
                pause(1000);
                if (!roomLine(actionMark, acted))
                {
                    // Its amount's edit has the keys: Return takes the amount offered.
                    shot(QString("amount-%1").arg(table.seats));
                    m_screen.pressReturn();
                    pause(1000);
                }
                if (!roomLine(actionMark, acted))
                {
                    const QRect panel = m_skin.rect("table", "stake_controls");
                    const QRect ok = m_skin.rect("table", "stake_controls/btn_ok");
                    m_screen.click(tableRect(window, ok.translated(panel.topLeft())).center());
                    pause(2000);
                }
                if (!roomLine(actionMark, acted))
                {
                    // The amount panel took neither: it is cancelled and the turn called or
                    // checked instead, as a person would go on.
                    std::printf("play check: %s: the bet's amount panel sent nothing; called or checked instead\n",
                                step.toUtf8().constData());
                    const QRect panel = m_skin.rect("table", "stake_controls");
                    const QRect cancel = m_skin.rect("table", "stake_controls/btn_cancel");
                    m_screen.click(tableRect(window, cancel.translated(panel.topLeft())).center());
                    pause(500);
                    m_screen.click(tableRect(window, m_skin.rect("table", "table/btnaction2")).center());
                }
            }
            // A click on buttons the window replaces that moment (a turn right after the last)
            // may find none under it: as a person would, the check clicks again once.
            const auto clickedAt = Clock::now();
            while (!roomLine(actionMark, acted) && Clock::now() - clickedAt < std::chrono::seconds(3)) pause(100);
            if (!roomLine(actionMark, acted))
            {
                const std::vector<int> still = actionButtons(m_screen.grab(), window);
                if (button != 3 && std::find(still.begin(), still.end(), button) != still.end())
                {
                    std::printf("play check: %s: no action seen 3 s after the click, clicked again\n",
                                step.toUtf8().constData());
                    m_screen.click(place.center());
                }
            }
            const QRegularExpressionMatch action =
                waitRoomLine(step, 15, acted, "the room saw no action of the player", actionMark);
            const QString kind = action.captured(1);
            ++m_actions[kind];
            if (action.captured(2).toLongLong() > 0)
            {
                waitFor(step, 10, "the player's stack shown did not change after a " + kind,
                        [&] { return m_screen.grab().copy(moneyPlace) != moneyBefore; });
            }
            if (turns <= 3 || turns % 4 == 0)
            {
                const QImage after = shot(QString("play-%1-turn-%2-%3").arg(table.seats).arg(turns).arg(kind));
                checkCardsInPlace(step, after, window, table.seats);
            }
            else
                checkCardsInPlace(step, m_screen.grab(), window, table.seats);
            // The buttons go once the action is taken. The room may give the player's next turn
            // at once: the buttons on the screen may still be the last turn's (the window not
            // drawn since), which no longer take a click, so they are given three seconds to go
            // before the next turn's are taken for them.
            const auto actedAt = Clock::now();
            waitFor(step, 10, "the action buttons stayed after the " + kind,
                    [&]
                    {
                        readRoom();
                        return actionButtons(m_screen.grab(), window).empty() ||
                               (roomLine(actionMark, toAct) && Clock::now() - actedAt > std::chrono::seconds(3));
                    });
        }
        const int played = static_cast<int>(handsActed.size());
        m_handsPlayed += played;
        readRoom();

        // At the heads-up table the player replays a hand just played: the table's replay button
        // opens the replay window, which plays it and is closed through its own leave button.
        if (table.seats == 2 && played > 0)
            replayLastHand(window);

        // Leave the table: its leave button; a question on the way is answered yes.
        step = "leave the " + seats + "-seat table";
        const QPoint leave = tableRect(window, m_skin.rect("table", "table/btnleave")).center();
        // A question on the way (a hand going on) is answered yes; a click the window missed is
        // made again.
        for (int attempt = 0; attempt < 2 && windowById(window.id).has_value(); ++attempt)
        {
            const auto before = windowIds();
            m_screen.click(leave);
            if (const auto question = newWindow(before, QSize(150, 60), 5))
            {
                shot("leave-question-" + seats);
                answerYes(*question);
            }
            const auto until = Clock::now() + std::chrono::seconds(10);
            while (windowById(window.id).has_value() && Clock::now() < until) pause(200);
        }
        waitFor(step, 20, "the table window stayed", [&] { return !windowById(window.id).has_value(); });
        shot("left-" + seats);
        return played;
    }

    void replayLastHand(const ScreenWindow& table)
    {
        const QString step = "replay a hand";
        // The hand in play ends first: the replay button offers the hands played.
        pause(2000);
        const auto before = windowIds();
        m_screen.click(tableRect(table, m_skin.rect("table", "table/btnreplay")).center());
        const ScreenWindow replay = waitNewWindow(step, before, QSize(400, 300), 20, "replay window");
        pause(1000);
        m_screen.click(tableRect(replay, m_skin.rect("table", "table/replay/btnplay")).center());
        pause(4000);
        shot("replay");
        m_screen.click(tableRect(replay, m_skin.rect("table", "table/replay/btnleave")).center());
        waitFor(step, 20, "the replay window stayed after its leave button",
                [&] { return !windowById(replay.id).has_value(); });
    }

    // Watches the time-based table and opens its score board with the table's button, then
    // closes it with the same button and leaves.
    void lookAtScoreBoard()
    {
        const QString step = "the time-based table's score board";
        const ScreenWindow window = openTable(roomTable(kTimeBasedTable));
        pause(1500);
        shot("table-time-based");
        const QRect panel = m_skin.rect("table", "timebasedtablescoreboardpanel/st_text_bg");
        const QRect board = tableRect(window, panel).adjusted(4, 4, -4, -4);
        const QRgb colour =
            QColor(m_skin.attribute("table", "timebasedtablescoreboardpanel/st_text_bg/img@color")).rgb();
        const QPoint button = tableRect(window, m_skin.rect("table", "table/btn-tbt-score-board")).center();
        // The board's background covers most of its place (its lists and texts the rest). The
        // table's own background is a few steps darker, so the colour is matched almost exactly.
        const auto shown = [&] { return colourShare(m_screen.grab(), board, colour, 1) > 0.3; };
        if (shown())
            fail(step, "the score board shows before its button is clicked");
        // A client busy with the table it just opened may miss the click or take it late: as a
        // person would, the check clicks once more when nothing showed for ten seconds.
        m_screen.click(button);
        const auto clickedAt = Clock::now();
        while (!shown() && Clock::now() - clickedAt < std::chrono::seconds(10)) pause(100);
        if (!shown())
        {
            std::printf("play check: %s: nothing shown 10 s after the click, clicked again\n", step.toUtf8().constData());
            m_screen.click(button);
        }
        waitFor(step, 30, "the score board did not open at " + colourName(colour), shown);
        pause(1500);
        shot("score-board");
        // The board is open: its button's click closes it, at once and without a second try.
        m_screen.click(button);
        waitFor(step, 30, "the score board stayed after its button's second click", [&] { return !shown(); });
        // A watcher leaves without a question.
        m_screen.click(tableRect(window, m_skin.rect("table", "table/btnleave")).center());
        waitFor(step, 20, "the table window stayed", [&] { return !windowById(window.id).has_value(); });
    }

    // ---- the tournaments --------------------------------------------------------------------

    void registerForSitAndGo()
    {
        const QString step = "register for the Sit&Go";
        // The lobby's top tabs: cash, tournaments, Sit&Go.
        m_screen.click(lobbyNode("gtype_tabs/tab_3_out_of_3_top"));
        pause(1500);
        shot("sit-and-go-list");
        std::vector<QPoint> rows;
        waitFor(step, 20, "the Sit&Go list shows no rows",
                [&]
                {
                    for (const char* grid : {"sitandgo-grid", "tournaments-grid"})
                    {
                        rows = listRows(grid);
                        if (!rows.empty())
                            return true;
                    }
                    return false;
                });
        m_screen.click(rows.front());
        pause(800);
        // The selected Sit&Go's details in the lobby's side column, with its buttons.
        shot("sit-and-go-selected");
        auto before = windowIds();
        // The selected tournament's details panel, where the skin has one, holds the lobby button.
        QPoint gotoLobby = lobbyNode("btn_goto_tournament_lobby");
        if (m_skin.has("client", "mainlobby_tournament_details/btn_goto_tournament_lobby"))
        {
            const QRect panel = m_skin.rect("client", "mainlobby_tournament_details");
            const QRect button = m_skin.rect("client", "mainlobby_tournament_details/btn_goto_tournament_lobby");
            gotoLobby = lobbyRect(button.translated(panel.topLeft())).center();
        }
        m_screen.click(gotoLobby);
        const ScreenWindow lobby = waitNewWindow(step, before, QSize(300, 200), 30, "tournament lobby");
        m_tournamentLobby = lobby;
        m_tournamentLobbyNode =
            m_skin.has("client", "tournamentlobbydialog/btn_close") ? "tournamentlobbydialog" : "tournlobby";
        shot("tournament-lobby");
        before = windowIds();
        const int registerMark = roomMark();
        // The tournament lobby window is the tabbed dialog where the skin has one, else the plain form.
        if (m_skin.has("client", "tournamentlobbydialog/lobby-panel/btn_register"))
            m_screen.click(dialogPoint(lobby, "tournamentlobbydialog", "lobby-panel/btn_register", false));
        else
            m_screen.click(dialogPoint(lobby, "tournlobby", "btn_register", false));
        const ScreenWindow dialog = waitNewWindow(step, before, QSize(200, 150), 20, "registration dialog");
        shot("registration");
        m_screen.pressReturn();
        pause(800);
        if (windowById(dialog.id))
            m_screen.click(dialogPoint(dialog, "register-for-tournament", "btn_ok", true));
        waitRoomLine(step, 20, QRegularExpression(QString("RegisterInTournament %1$").arg(kSitAndGoId)),
                     "the room saw no registration for the Sit&Go", registerMark);
        pause(1000);
        // Whatever the registration showed (its answer) is closed with Return.
        for (const ScreenWindow& w : shownWindows())
        {
            if (w.id != m_lobby.id && w.id != lobby.id && before.count(w.id) == 0)
            {
                shot("registered");
                m_screen.pressReturn();
                pause(500);
            }
        }
        shot("registered-lobby");
        // The scripted players fill the Sit&Go a few seconds later and its table opens.
        pause(8000);
        shot("sit-and-go-started");
    }

    // The windows stacked over a point of the lobby (the lobby itself not among them).
    std::vector<ScreenWindow> windowsOverLobby(QPoint at) const
    {
        std::vector<ScreenWindow> over;
        bool above = false;
        for (const ScreenWindow& w : shownWindows())
        {
            if (w.id == m_lobby.id)
                above = true;
            else if (above && w.rect.contains(at))
                over.push_back(w);
        }
        return over;
    }

    // Brings the lobby in front of the windows over that point of it, as a player would: the
    // tournament lobby opened for the registration is closed through its Close button; then the
    // lobby is clicked where it shows, which raises it under a window manager (none runs here, so
    // the check raises it as one would). A tournament table's own lobby button opens the
    // tournament's lobby, not this one.
    void bringLobbyForward(const QString& step, QPoint at)
    {
        if (m_tournamentLobby.has_value() && windowById(m_tournamentLobby->id).has_value())
        {
            m_screen.click(dialogPoint(*m_tournamentLobby, m_tournamentLobbyNode, "btn_close", false));
            waitFor(step, 10, "the tournament lobby stayed after its Close button",
                    [&] { return !windowById(m_tournamentLobby->id).has_value(); });
        }
        if (windowsOverLobby(at).empty())
            return;
        m_screen.raise(m_lobby.id);
        pause(500);
        if (!windowsOverLobby(at).empty())
            fail(step, "the lobby did not come to the front");
    }

    // Answers a question box yes through its Yes button, placed from the box's bottom as the skin
    // places it; where no button shows there the box has the keys (Return takes its default).
    void answerYes(const ScreenWindow& box)
    {
        const QSize design = m_skin.rect("client", "message_box/original-size").size();
        const double scale = static_cast<double>(box.rect.width()) / design.width();
        const QRect skin = m_skin.rect("client", "message_box/btn_yes");
        const QRect yes(box.rect.bottomLeft() + QPoint(qRound(skin.x() * scale),
                                                         -qRound((design.height() - skin.y()) * scale)),
                        QSize(qRound(skin.width() * scale), qRound(skin.height() * scale)));
        const bool seen = matchShare(m_screen.grab(), yes, m_skin.picture("client", "message_box/btn_yes"), 24) > 0.3;
        if (seen)
            m_screen.click(yes.center());
        else
            m_screen.pressReturn();
        // A box its table covered or took the keys from a moment may miss the answer: as a
        // person would, the check clicks its Yes again while it stays.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            const auto until = Clock::now() + std::chrono::seconds(3);
            while (windowById(box.id).has_value() && Clock::now() < until) pause(100);
            if (!windowById(box.id).has_value())
                return;
            std::printf("play check: the question stayed after its %s; clicked its Yes again\n",
                        attempt == 0 && !seen ? "Return" : "Yes");
            m_screen.click(yes.center());
        }
    }

    void logout()
    {
        const QString step = "log out";
        bringLobbyForward(step, lobbyNode("btn_logout"));
        shot("lobby-in-front");
        const auto before = windowIds();
        const int mark = roomMark();
        m_screen.click(lobbyNode("btn_logout"));
        // The question (a tournament table is open) is answered yes.
        if (const auto question = newWindow(before, QSize(150, 60), 5))
        {
            shot("logout-question");
            answerYes(*question);
        }
        waitRoomLine(step, 20, QRegularExpression("logout of player " + m_playerId + "$"),
                     "the room saw no logout", mark);
        const QRect button = lobbyRect(m_skin.rect("client", "mainlobby/btn_login"));
        const QImage face = m_skin.picture("client", "mainlobby/btn_login");
        waitFor(step, 20, "the login button did not come back", [&] { return matchShare(m_screen.grab(), button, face) > 0.4; });
        pause(1000);
        shot("logged-out");
    }

    std::string actionsText() const
    {
        std::string text;
        for (const auto& [kind, count] : m_actions)
            text += (text.empty() ? "" : ", ") + kind.toStdString() + " " + std::to_string(count);
        return text;
    }

    Options m_options;
    CXScreen& m_screen;
    CSkinPlaces& m_skin;
    std::set<QString> m_keys;
    const QRegularExpression m_keyPattern{"^[a-z0-9]+([-_][a-z0-9]+)*(\\.[a-z0-9]+([-_][a-z0-9]+)*)+$"};
    ScreenWindow m_lobby;
    int m_lobbyTop = 0;
    double m_lobbyScale = 1;
    QString m_playerId;
    qint64 m_roomLogRead = 0;
    QStringList m_roomLines;
    int m_shots = 0;
    QString m_lastShot;
    // The tournament lobby window opened for the registration, and its skin node.
    std::optional<ScreenWindow> m_tournamentLobby;
    QString m_tournamentLobbyNode;
    int m_handsPlayed = 0;
    std::map<QString, int> m_actions;
    long long m_slowestTurnMs = 0;
};

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "zad_play_check: %s\nusage: zad_play_check --content <folder> --out <folder> --room-log <file> "
                 "[--hands N] [--name NAME] [--part %s]\n",
                 problem, kParts.join('|').toUtf8().constData());
    return 2;
}

}  // namespace
}  // namespace zad::playcheck

int main(int argc, char** argv)
{
    using namespace zad::playcheck;
    QCoreApplication app(argc, argv);
    Options options;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i)
    {
        const QString name = arguments[i];
        if (i + 1 >= arguments.size())
            return usage("an option without its value");
        const QString value = arguments[++i];
        if (name == "--content")
            options.content = value;
        else if (name == "--out")
            options.out = value;
        else if (name == "--room-log")
            options.roomLog = value;
        else if (name == "--name")
            options.name = value;
        else if (name == "--part")
        {
            if (!kParts.contains(value))
                return usage("--part names one of the walk's parts");
            options.part = value;
        }
        else if (name == "--hands")
        {
            bool ok = false;
            options.hands = value.toInt(&ok);
            if (!ok || options.hands < 0 || options.hands > 200)
                return usage("--hands takes a number from 0 to 200 (0: the tournaments alone)");
        }
        else
            return usage("unknown option");
    }
    if (options.content.isEmpty() || options.out.isEmpty() || options.roomLog.isEmpty())
        return usage("--content, --out and --room-log are needed");
    try
    {
        CXScreen screen;
        CSkinPlaces skin(options.content, {"client", "table"});
        CPlayCheck(options, screen, skin).run();
    }
    catch (const Fault& fault)
    {
        std::fprintf(stderr, "play check failed: %s\n", fault.what());
        return 1;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "play check failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
