// zad_play_check: plays the running client on an X display as a person would (scripts/play.sh
// starts the display, the local room and the client, then this program).
//   zad_play_check --content <folder> --out <folder> --room-log <file> [--hands N] [--name NAME]
//                  [--part heads-up|six-seats|nine-seats|lobby|score-board|sit-and-go|fixed-limit|draw|
//                          stud-hi-lo|chinese|statistics|rummy|tiled-tables|rebuy|sit-out [--share I --shares N]]
//                  [--step-ms N --hand-pause-ms N --margin-s N] [--client-pid N]
// It finds the client's windows on the screen, points and types through XTest at the places the
// installed skin gives the controls, and reads the screen's pixels: log in, open the 2-, 6- and
// 9-seat tables from the lobby, sit, buy in, act in N hands, bet and raise at the fixed-limit
// table, draw at the triple-draw table, play a stud hi-lo hand to its showdown, play a
// Chinese-poker hand, look at a table's statistics, play a rummy deal from the lobby's Rummy tab,
// tile three stud tables opened one after another, open the tournament lobby and register for the
// Sit&Go, tile its table, log out. Each step saves the whole screen into the out folder; the first
// fault ends the run with a message naming the step (exit code 1). A part plays one share of that
// walk between its own login and logout (the hands at one table, the lobby's pages, the score
// board, the Sit&Go, the rummy deal, or one of the other games), so that the parts can run side by side, each with
// a client, room and display of its own.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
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
#include "devtools/play_check/text_lines.h"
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
    // A part's table's hands played in that many shares, by as many runs; this run plays the
    // share of that number (1 to shares).
    int shares = 1;
    int share = 1;
    // The local room's pace as scripts/play.sh starts it: its players act `stepMs` apart, its
    // hands come `handPauseMs` apart; and what the client may take beyond it for one step it owes
    // (a window shown, a click taken and sent, a line the room sees from it), which is also how
    // long the room gives the player's turn. Every bound of the check is made of these.
    int stepMs = 400;
    int handPauseMs = 1500;
    int marginSeconds = 20;
    // The client's process, which the walk ends through the lobby's Exit as a player does, it and
    // its children (the web engine's) gone within the margin; 0: the walk leaves the client
    // running.
    int clientPid = 0;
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
// Where the lobby lists a table: the lobby's controls clicked to show its list (their skin
// paths under the lobby; "a|b" a point across at a's place and down at b's), the list's grid, and
// which of the room's tables that list shows, in the lobby's order (by name).
struct LobbyList
{
    QString name;
    QStringList clicks;
    QString grid = "game-tables-grid";
    std::function<bool(const RoomTable&)> shows;
};
// The Hold'em tab, the second of the cash row's eleven (All, Hold'em, the Omaha and stud menus,
// Chinese, the lowball menu, mixed games, the two short-deck games, fast fold and rummy), with its "No limit"
// choice (which it opens with; a part before may have made another).
const LobbyList kHoldemList{"Hold'em", {"gtype_tabs/tab_2_out_of_11", "pot_type_tabs/unlimited"}, "game-tables-grid",
                            [](const RoomTable& t) { return t.game == 'H' && t.limit == 'U'; }};

// What a turn of the player's offers, for a part's choice of its button.
struct TurnOffer
{
    const CTableReading& reading;
    bool firstOfHand;
    int handsActed;
    std::vector<int> buttons;
    bool offered(int n) const { return std::find(buttons.begin(), buttons.end(), n) != buttons.end(); }
};

// How a part plays at a table: the walk's Hold'em hands unless it says otherwise.
struct TablePlay
{
    LobbyList list = kHoldemList;
    // A hand's betting rounds and draws: its bound at the room's pace.
    int rounds = 4;
    // The button (1 to 3) a turn takes; the walk's plan when empty.
    std::function<int(const TurnOffer&)> choose;
    // What the turn asks before its button's click (the cards of a draw picked), and the part's
    // check once the room has the action (its line, and the amount the turn had to call).
    std::function<void(const QString& step, const ScreenWindow& window, int button)> prepare;
    std::function<void(const QString& step, const QRegularExpressionMatch& action, long long toCall)> check;
    // The part has played what it came for: the table is left before the rest of its hands.
    std::function<bool(const CTableReading&)> done;
    // What the part looks at once it has played, before it leaves the table.
    std::function<void(const ScreenWindow& window)> atEnd;
    // The table skin's nodes of the table's layouts and seats (Chinese poker has its own).
    QString layout = "table";
    QString seat = "seat";
    // The table's wallet looked at on the way (the walk's Hold'em tables).
    bool wallet = true;
};

// The tables played, by name: the 2-, 6- and 9-seat no-limit Hold'em tables.
const QStringList kPlayedTables = {"Heads Up Hold'em", "Riverside", "Full Ring Hold'em"};
// The time-based table, watched for its score board.
const QString kTimeBasedTable = "Clockwork Hold'em";
constexpr int kSitAndGoId = 501;
// The walk's parts, each played by a client of its own: the hands at one of the played tables (in
// kPlayedTables' order), the lobby's own steps (the password page and the tickets), the time-based
// table's score board, the Sit&Go's registration, a rummy deal, or one of the other games.
// Together they make the whole walk.
const QStringList kParts = {"heads-up", "six-seats", "nine-seats", "lobby", "score-board", "sit-and-go",
                            "fixed-limit", "draw", "stud-hi-lo", "chinese", "statistics", "rummy",
                            "tiled-tables", "rebuy", "sit-out"};
// The fixed-limit Hold'em table, and its limit's two steps (the room's stakes of it, 4/8): a bet
// or raise moves the small one in the first two betting rounds and the big one after them.
const QString kFixedLimitTable = "Limit Hold'em Corner";
const std::set<long long> kFixedLimitSteps = {4, 8};
// The triple-draw table, whose hands have three draws between four betting rounds.
const QString kDrawTable = "Triple Draw Lounge";
// The stud hi-lo table: five betting rounds, third street to seventh.
const QString kStudHiLoTable = "Stud Hi-Lo Alley";
// The Chinese-poker table, of four seats.
const QString kChineseTable = "Dragon Gate";
// The most hands a part of one table plays for what it came for (its scripted players may fold
// a hand before it comes): its bound, not a pace.
constexpr int kPartHands = 3;
// A step that took this long is told (the slowest is printed at the end): a margin that the
// client comes near is seen before it fails.
constexpr double kLateSeconds = 5;
// The pixels of a free place's caption ("Sit here") in the caption's colour, at least (the default
// skin's shows about 30 at the design size; a seated player's nick about 10 at most).
constexpr int kFreeCaptionPixels = 20;
// The betting rounds of a Hold'em hand, each of which the table's players may act in.
constexpr int kBettingRounds = 4;
// How often a wait looks again at what it waits for: a look reads the few pixels of the place it
// judges (CXScreen::grab of an area) and the room log's new lines, a few milliseconds, so the
// step that follows comes within this of its event.
constexpr int kPollMs = 40;
// Long enough for the client's frame caught halfway on the screen to be put there whole.
constexpr int kFrameWholeMs = 200;
// Half a row of a menu as Qt draws it on the check's display, with the menu's frame below its last
// row: a point that far above the menu's bottom edge lies in its last row.
constexpr int kMenuRowHalf = 12;
// QImage's PNG quality for the shots: 80 is zlib's level 1.
constexpr int kShotQuality = 80;
// The background of the local room's web pages (devtools/local_room).
const QRgb kRoomPageColour = qRgb(0xEE, 0xF1, 0xF4);

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double secondsSince(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A grab's place on the screen: the whole screen's, or an area's (CXScreen::grab), which its
// offset gives. The helpers below take points and rectangles of the screen and read a grab of
// any place; a point outside its place is not one of its samples.
QRect shownArea(const QImage& image)
{
    return QRect(image.offset(), image.size());
}

QRgb screenPixel(const QImage& image, int x, int y)
{
    return image.pixel(x - image.offset().x(), y - image.offset().y());
}

QRgb screenPixel(const QImage& image, QPoint at)
{
    return screenPixel(image, at.x(), at.y());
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
                if (!shownArea(screen).contains(at))
                    continue;
                ++all;
                same += near(screenPixel(screen, at), face.pixel(x, y), tolerance) ? 1 : 0;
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
            if (!shownArea(screen).contains(x, y))
                continue;
            ++all;
            same += near(screenPixel(screen, x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return all > 0 ? static_cast<double>(same) / all : 0;
}

QString colourName(QRgb c)
{
    return QString::asprintf("#%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
}

// A process as /proc shows it: its id and its start (clock ticks since the boot), which tells it
// from a later process given the same id.
struct ProcessId
{
    int pid = 0;
    unsigned long long start = 0;
};

// A process's state letter, parent and start from /proc/<pid>/stat: the fields after the
// command's closing parenthesis (the command may hold spaces and parentheses itself).
struct ProcessStat
{
    char state = '?';
    int parent = 0;
    unsigned long long start = 0;
};

std::optional<ProcessStat> processStat(int pid)
{
    QFile file(QString("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(4096);
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // State is the third field, the parent the fourth, the start the twenty-second.
    const QList<QByteArray> fields = text.mid(close + 2).simplified().split(' ');
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    ProcessStat stat;
    stat.state = fields[0].at(0);
    stat.parent = fields[1].toInt();
    stat.start = fields[19].toULongLong();
    return stat;
}

// Whether the process still runs: there, the same one, and neither a zombie nor dead (a zombie's
// parent has not yet read its end, which it has made).
bool processRuns(const ProcessId& process)
{
    const std::optional<ProcessStat> stat = processStat(process.pid);
    return stat && stat->start == process.start && stat->state != 'Z' && stat->state != 'X';
}

// The process and every process under it, as /proc shows them now.
std::vector<ProcessId> processTree(int root)
{
    std::multimap<int, ProcessId> children;
    for (const QString& name : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        bool number = false;
        const int pid = name.toInt(&number);
        if (!number)
            continue;
        if (const std::optional<ProcessStat> stat = processStat(pid))
            children.emplace(stat->parent, ProcessId{pid, stat->start});
    }
    std::vector<ProcessId> tree;
    if (const std::optional<ProcessStat> stat = processStat(root))
        tree.push_back({root, stat->start});
    // Breadth first; ids are unique among the living, so no process comes twice.
    for (std::size_t i = 0; i < tree.size(); ++i)
    {
        const auto [from, to] = children.equal_range(tree[i].pid);
        for (auto it = from; it != to; ++it) tree.push_back(it->second);
    }
    return tree;
}

// A process's command name, for a message (its /proc/<pid>/comm).
QString processName(int pid)
{
    QFile file(QString("/proc/%1/comm").arg(pid));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(64)).trimmed() : QString("?");
}

class CPlayCheck
{
public:
    CPlayCheck(const Options& options, CXScreen& screen, CSkinPlaces& skin)
        : m_options(options), m_screen(screen), m_skin(skin), m_clientSeconds(options.marginSeconds)
    {
        QDir().mkpath(options.out);
        readStringKeys();
    }

    void run()
    {
        const bool whole = m_options.part.isEmpty();
        const bool lobbySteps = whole || m_options.part == "lobby";
        const bool scoreBoard = whole || m_options.part == "score-board";
        const bool sitAndGo = whole || m_options.part == "sit-and-go";
        login(lobbySteps);
        if (lobbySteps)
        {
            visitTickets();
            visitPromotionPages();
            visitFastFoldList();
        }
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
            // next table, as the whole walk would. A part played in shares plays its share of
            // the table's hands.
            if (whole)
            {
                if (share > 0)
                    left -= playAt(roomTable(kPlayedTables[i]), share);
            }
            else
            {
                const int piece = share * m_options.share / m_options.shares -
                                  share * (m_options.share - 1) / m_options.shares;
                const int mine = (m_options.part == kParts[i] ? piece : 0) + owed;
                owed = mine > 0 ? mine - playAt(roomTable(kPlayedTables[i]), mine) : 0;
                left -= share;
            }
        }
        if (whole || m_options.part == "fixed-limit")
            betAtFixedLimit();
        if (whole || m_options.part == "draw")
            drawAtDrawTable();
        if (whole || m_options.part == "stud-hi-lo")
            playStudHiLoToShowdown();
        if (whole || m_options.part == "chinese")
            playChineseHand();
        if (whole || m_options.part == "statistics")
            lookAtStatistics();
        if (scoreBoard)
            lookAtScoreBoard();
        if (whole || m_options.part == "rummy")
            playRummyDeal();
        if (whole || m_options.part == "tiled-tables")
            tileTablesOneAfterAnother();
        if (m_options.part == "rebuy")
            bustAndRebuy();
        if (m_options.part == "sit-out")
            sitOutAndBack();
        if (sitAndGo)
            registerForSitAndGo();
        logout();
        if (m_options.clientPid > 0)
            exitThroughLobbyMenu();
        std::printf("play check: %d hands played, actions %s, turns shown %lld ms after the room's turn on average "
                    "and %lld ms at the slowest, slowest step %.1f s (\"%s\"), %d screenshots in %s\n",
                    m_handsPlayed, actionsText().c_str(), m_turnsShown > 0 ? m_turnsShownMs / m_turnsShown : 0LL,
                    m_slowestTurnMs, m_slowestWait,
                    m_slowestWaitStep.toUtf8().constData(), m_shots, m_options.out.toUtf8().constData());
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

    // Saves the whole screen as "<number>-<step>.png" and checks every shown window on it. The
    // picture is written while the walk goes on (one at a time, each before the next starts, the
    // last before the check ends), at zlib's fastest level: the screen's flat colours pack nearly
    // as small, in a fraction of the default level's time. Its time since the start is told.
    QImage shot(const QString& step)
    {
        const QImage image = m_screen.grab();
        const QString name = QString("%1-%2").arg(++m_shots, 2, 10, QChar('0')).arg(step);
        const QString file = QString("%1/%2.png").arg(m_options.out, name);
        if (m_saving.valid())
            m_saving.wait();
        m_saving = std::async(std::launch::async, [image, file] { image.save(file, "PNG", kShotQuality); });
        m_lastShot = file;
        std::printf("play check: %s at %.1f s\n", name.toUtf8().constData(), secondsSince(m_started));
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

    // A step that came late is told, with how late; the slowest is kept for the summary.
    void noteWait(const QString& step, const QString& what, Clock::time_point since, int seconds)
    {
        const double took = secondsSince(since);
        if (took > m_slowestWait)
        {
            m_slowestWait = took;
            m_slowestWaitStep = step;
        }
        if (took >= kLateSeconds)
            std::printf("play check: step \"%s\": came after %.1f s of its %d s (else: %s)\n", step.toUtf8().constData(),
                        took, seconds, what.toUtf8().constData());
    }

    // Waits up to the bound for the condition, polling; fails the step with the text otherwise.
    // The condition is looked at once more after the bound: a check held with the client looks
    // before it fails.
    void waitFor(const QString& step, int seconds, const QString& what, const std::function<bool()>& done)
    {
        const auto since = Clock::now();
        const auto until = since + std::chrono::seconds(seconds);
        while (!done())
        {
            if (Clock::now() >= until)
                fail(step, what + QString(" within %1 s").arg(seconds));
            pause(kPollMs);
        }
        noteWait(step, what, since, seconds);
    }

    // Waits up to the bound for the condition; whether it came. For a step that may go either way.
    bool waitUpTo(int ms, const std::function<bool()>& done)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (!done())
        {
            if (Clock::now() >= until)
                return done();
            pause(kPollMs);
        }
        return true;
    }

    // Waits until the area's pixels hold still between two looks a quarter second apart, up to
    // the bound (a table's hand, its timer or a lobby's clock may never hold still): for a
    // screenshot that shows the step done rather than half drawn.
    void settle(const QRect& area, int ms = 1000)
    {
        QImage last = m_screen.grab(area);
        waitUpTo(ms,
                 [&]
                 {
                     pause(250);
                     QImage now = m_screen.grab(area);
                     const bool still = now == last;
                     last = std::move(now);
                     return still;
                 });
    }

    // A window drawn: not of one colour (a window mapped before its first frame is black or of its
    // background). A window never drawn is failed by the shot that follows.
    bool drawn(const QImage& image, const QRect& rect) const { return !oneColour(image, rect).has_value(); }

    // The colour of most of the rectangle's samples.
    static QRgb mainColour(const QImage& image, const QRect& rect)
    {
        const QRect area = rect.intersected(shownArea(image));
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); y += 2)
        {
            for (int x = area.left(); x <= area.right(); x += 2) ++counts[screenPixel(image, x, y) & 0xFFFFFF];
        }
        const auto top = std::max_element(counts.begin(), counts.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
        return top == counts.end() ? 0 : top->first;
    }

    // The colour of nearly all of the rectangle (97 % of its samples), if one is. Such a colour is
    // the samples' majority: one pass finds the only candidate (a majority vote), a second counts it.
    static std::optional<QRgb> oneColour(const QImage& image, const QRect& rect)
    {
        const QRect area = rect.intersected(shownArea(image));
        QRgb candidate = 0;
        int lead = 0;
        int all = 0;
        for (int y = area.top(); y <= area.bottom(); y += 3)
        {
            for (int x = area.left(); x <= area.right(); x += 3)
            {
                const QRgb colour = screenPixel(image, x, y) & 0xFFFFFF;
                if (lead == 0)
                    candidate = colour;
                lead += colour == candidate ? 1 : -1;
                ++all;
            }
        }
        if (all == 0)
            return std::nullopt;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); y += 3)
        {
            for (int x = area.left(); x <= area.right(); x += 3)
                count += (screenPixel(image, x, y) & 0xFFFFFF) == candidate ? 1 : 0;
        }
        if (count > all * 97 / 100)
            return candidate;
        return std::nullopt;
    }

    // A window shown since `before`, of at least the size, now.
    std::optional<ScreenWindow> shownNewWindow(const std::set<unsigned long>& before, QSize least) const
    {
        for (const ScreenWindow& w : shownWindows())
        {
            if (before.count(w.id) == 0 && w.rect.width() >= least.width() && w.rect.height() >= least.height())
                return w;
        }
        return std::nullopt;
    }

    // Waits for the window's first frame and for it to hold still, then gives it as it is now.
    ScreenWindow whenDrawn(const ScreenWindow& w)
    {
        waitUpTo(m_clientSeconds * 1000, [&] { return !windowById(w.id) || drawn(m_screen.grab(w.rect), w.rect); });
        settle(w.rect);
        return windowById(w.id).value_or(w);
    }

    // A window shown since `before`, of at least the size, within the bound (looked for once more
    // after it), drawn.
    std::optional<ScreenWindow> newWindow(const std::set<unsigned long>& before, QSize least, int seconds)
    {
        std::optional<ScreenWindow> found;
        if (!waitUpTo(seconds * 1000, [&] { return (found = shownNewWindow(before, least)).has_value(); }))
            return std::nullopt;
        return whenDrawn(*found);
    }

    ScreenWindow waitNewWindow(const QString& step, const std::set<unsigned long>& before, QSize least, int seconds,
                               const QString& what)
    {
        const auto since = Clock::now();
        const auto found = newWindow(before, least, seconds);
        if (!found)
            fail(step, "no " + what + QString(" opened within %1 s").arg(seconds));
        noteWait(step, "no " + what + " opened", since, seconds);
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
        const QRect area = w.rect.intersected(shownArea(image));
        if (area.width() < 8 || area.height() < 8)
            return;
        const std::optional<QRgb> one = oneColour(image, area);
        const QString name = QString("the window \"%1\" (%2x%3 at %4,%5)")
                                 .arg(w.title)
                                 .arg(w.rect.width())
                                 .arg(w.rect.height())
                                 .arg(w.rect.x())
                                 .arg(w.rect.y());
        if (one)
            fail(step, name + (*one == 0 ? " is black" : " is all one colour, " + colourName(*one)));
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
        waitFor(step, m_clientSeconds, "no lobby window shown",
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
        waitFor(step, m_clientSeconds, "the lobby's background " + colourName(background) + " not shown",
                [&]
                {
                    const QImage image = m_screen.grab(m_lobby.rect);
                    for (int y = 0; y < std::min(120, m_lobby.rect.height()); ++y)
                    {
                        int same = 0;
                        for (int x : {4, 300, 560, 796})
                        {
                            const QPoint at = m_lobby.rect.topLeft() + QPoint(qRound(x * m_lobbyScale), y);
                            same += shownArea(image).contains(at) && near(screenPixel(image, at), background, 2) ? 1 : 0;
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
        waitFor(step, m_clientSeconds, "the lobby's login button not shown",
                [&] { return matchShare(m_screen.grab(button), button, face) > 0.4; });
        const int mark = roomMark();
        // The lobby opens the login dialog on its own once the room has configured it, and its
        // button opens the same one dialog: a click while it comes opens no second one.
        const ScreenWindow dialog = [&]
        {
            if (const auto shown = shownNewWindow({m_lobby.id}, QSize(200, 150)))
                return whenDrawn(*shown);
            m_screen.click(button.center());
            return waitNewWindow(step, {m_lobby.id}, QSize(200, 150), m_clientSeconds, "login dialog");
        }();
        if (passwordPage)
            visitForgotPassword(dialog);
        m_screen.click(dialogPoint(dialog, "login", "edt_username", false));
        // Keys go where the X server has the focus, which the dialog takes once the client has
        // handled its showing or the click; under load the first letters could come before and
        // go to the lobby (a login as "lker" for "walker").
        waitFor(step, m_clientSeconds, "the login dialog never took the keys",
                [&] { return m_screen.keysGoTo(dialog.id); });
        m_screen.type(m_options.name.toStdString());
        m_screen.click(dialogPoint(dialog, "login", "edt_password", false));
        m_screen.type("secret1");
        shot("login-dialog");
        const QRegularExpression loggedIn("login of \"" + QRegularExpression::escape(m_options.name) + "\" as player (\\d+)");
        // Return in the password's edit takes the dialog's login button: one key, one login.
        m_screen.pressReturn();
        const QRegularExpressionMatch logged = waitRoomLine(step, m_clientSeconds, loggedIn, "the room saw no login", mark);
        m_playerId = logged.captured(1);
        waitFor(step, m_clientSeconds, "the login dialog stayed", [&] { return !windowById(dialog.id).has_value(); });
        // The lobby fills with the player's account and the room's tables.
        settle(m_lobby.rect);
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
        const ScreenWindow page = waitNewWindow(step, before, QSize(200, 150), m_clientSeconds, "password page");
        const QRect close = m_skin.rect("client", "restore-password/btn-close").translated(page.rect.topLeft());
        const QImage face = m_skin.picture("client", "restore-password/btn-close");
        // The page loads behind the button; the button must still be seen once it has.
        waitPageLoaded(step, page, "the password page");
        waitFor(step, m_clientSeconds, "the page's close button not shown over the page",
                [&] { return matchShare(m_screen.grab(close), close, face, 24) > 0.4; });
        shot("forgot-password");
        m_screen.click(close.center());
        waitFor(step, m_clientSeconds, "the password page stayed after its close button", [&] { return !windowById(page.id).has_value(); });
    }

    // A page of the room loaded in its window: the room's pages' background over most of it,
    // then holding still (the page's fonts and layout settled).
    void waitPageLoaded(const QString& step, const ScreenWindow& page, const QString& what)
    {
        waitFor(step, m_clientSeconds, what + " did not load (no " + colourName(kRoomPageColour) + " background)",
                [&] { return colourShare(m_screen.grab(page.rect), page.rect, kRoomPageColour, 4) > 0.5; });
        settle(page.rect);
    }

    // The lobby's Bonuses button opens the room's bonuses page; its tickets link opens the
    // player's tournament tickets, closed through their Close button.
    void visitTickets()
    {
        const QString step = "tournament tickets";
        auto before = windowIds();
        m_screen.click(lobbyNode("btn-bonus-info"));
        const ScreenWindow page = waitNewWindow(step, before, QSize(200, 150), m_clientSeconds, "bonuses page");
        waitPageLoaded(step, page, "the bonuses page");
        shot("bonuses-page");
        before = windowIds();
        // The link is the page's first paragraph, below its heading.
        m_screen.click(page.rect.topLeft() + QPoint(84, 81));
        const ScreenWindow tickets = waitNewWindow(step, before, QSize(300, 200), m_clientSeconds, "tournament tickets");
        shot("tournament-tickets");
        m_screen.click(dialogPoint(tickets, "tournament-tickets", "button-cancel", false));
        waitFor(step, m_clientSeconds, "the tickets stayed after their Close button",
                [&] { return !windowById(tickets.id).has_value(); });
        // The page may have gone with its command; else its own close button closes it.
        if (windowById(page.id).has_value())
        {
            m_screen.click(m_skin.rect("client", "bonuses-web-info/btn-close").translated(page.rect.topLeft()).center());
            waitFor(step, m_clientSeconds, "the bonuses page stayed after its close button",
                    [&] { return !windowById(page.id).has_value(); });
        }
    }

    // The lobby's Promos and Rewards tabs: each shows the room's page of its name over the list
    // area (not an empty or black one); the cash tab brings the lists back.
    void visitPromotionPages()
    {
        const struct
        {
            const char* tab;
            const char* panel;
            const char* name;
        } pages[] = {{"gtype_tabs/tab_4_out_of_5_top", "promotions_panel", "promotions"},
                     {"gtype_tabs/tab_5_out_of_5_top", "rewards_panel", "rewards"}};
        for (const auto& page : pages)
        {
            const QString step = QString("the %1 page").arg(page.name);
            // The page fills the list area under the top tab row.
            const QRect area = lobbyRect(m_skin.rect("client", QString("mainlobby/") + page.panel)).adjusted(0, 20, 0, -20);
            m_screen.click(lobbyNode(page.tab));
            waitFor(step, m_clientSeconds,
                    QString("the %1 tab shows no page (no %2 background)").arg(page.name, colourName(kRoomPageColour)),
                    [&] { return colourShare(m_screen.grab(area), area, kRoomPageColour, 4) > 0.5; });
            settle(area);
            shot(QString("lobby-%1").arg(page.name));
        }
        const QRect area = lobbyRect(m_skin.rect("client", "mainlobby/rewards_panel")).adjusted(0, 20, 0, -20);
        m_screen.click(lobbyNode("gtype_tabs/tab_1_out_of_5_top"));
        waitFor("the cash lists again", m_clientSeconds, "the rewards page stayed over the cash lists",
                [&] { return colourShare(m_screen.grab(area), area, kRoomPageColour, 4) < 0.1; });
    }

    // The lobby's fast-fold tab: the room's fast-fold pool, one row, in the fast-fold list under
    // its filter bar (the list not black: its background or rows).
    void visitFastFoldList()
    {
        const QString step = "the fast-fold list";
        m_screen.click(lobbyNode("gtype_tabs/tab_10_out_of_11"));
        std::vector<QPoint> rows;
        waitFor(step, m_clientSeconds, "the fast-fold list shows no row",
                [&]
                {
                    rows = listRows("game-tables-rapid-grid");
                    return rows.size() == 1;
                });
        const QRect list = lobbyRect(m_skin.rect("client", "mainlobby/game-tables-rapid-grid"));
        settle(list);
        const QImage image = shot("lobby-fast-fold");
        if (colourShare(image, list, qRgb(0, 0, 0), 4) > 0.5)
            fail(step, "the fast-fold list is black");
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
        // A row's colours span its columns, which may end short of the grid's right edge.
        int columns = 0;
        for (const QString& width : m_skin.childValues("client", "mainlobby/" + grid, "col", "width"))
            columns += width.toInt();
        const int right = columns > 0 ? std::min(place.right(), place.left() + qRound(columns * m_lobbyScale))
                                      : place.right();
        const QImage image = m_screen.grab(m_lobby.rect);
        std::vector<QPoint> rows;
        int runStart = -1;
        const int bottom = m_lobby.rect.bottom();
        for (int y = m_lobby.rect.top() + m_lobbyTop; y <= bottom + 1; ++y)
        {
            int same = 0;
            int all = 0;
            for (int x = place.left() + 2; x < right - 2 && y <= bottom; x += 4)
            {
                ++all;
                same += colours.count(screenPixel(image, x, y) & 0xFFFFFF) != 0 ? 1 : 0;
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

    // Whether the row at that height of the lobby's grid shows in the grid's selection colour.
    bool rowShowsSelected(const QString& grid, int y) const
    {
        const QRgb selected =
            QColor(m_skin.attribute("client", "mainlobby/" + grid + "/item@row-selection-color")).rgb() & 0xFFFFFF;
        const QRect place = lobbyRect(m_skin.rect("client", "mainlobby/" + grid));
        const QImage image = m_screen.grab(QRect(place.left(), y, place.width(), 1));
        int same = 0;
        int all = 0;
        // A quarter of the grid's width at least: a row may end short of the grid's right edge, and
        // a long name covers much of its first columns. A row not selected has none of the colour.
        for (int x = place.left() + 2; x < place.right() - 2; x += 4, ++all)
            same += (screenPixel(image, x, y) & 0xFFFFFF) == selected ? 1 : 0;
        return same * 4 > all;
    }

    // The matches of the pattern among the room log's lines read so far, in their order.
    std::vector<QRegularExpressionMatch> roomMatches(const QRegularExpression& pattern)
    {
        std::vector<QRegularExpressionMatch> found;
        newRoomLines();
        for (const QString& line : m_roomLines)
        {
            QRegularExpressionMatch m = pattern.match(line);
            if (m.hasMatch())
                found.push_back(std::move(m));
        }
        return found;
    }

    // The room's tables, from the lines its log starts with.
    std::vector<RoomTable> roomTables()
    {
        // The Chinese-poker table's line names no limit.
        const QRegularExpression listed("table (\\d+) \"(.+)\": game (.)(?:, limit (.))?, (\\d+) seats$");
        std::vector<RoomTable> tables;
        for (const QRegularExpressionMatch& m : roomMatches(listed))
            tables.push_back({m.captured(1).toInt(), m.captured(2), m.captured(3).at(0),
                              m.captured(4).isEmpty() ? QChar() : m.captured(4).at(0), m.captured(5).toInt()});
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

    // The rows a list of the lobby shows, in its order: the room's tables it lists sorted by name.
    std::vector<RoomTable> listedRows(const LobbyList& list)
    {
        std::vector<RoomTable> rows;
        for (const RoomTable& t : roomTables())
        {
            if (list.shows(t))
                rows.push_back(t);
        }
        std::stable_sort(rows.begin(), rows.end(), [](const RoomTable& a, const RoomTable& b)
                         { return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0; });
        return rows;
    }

    // Opens the table from its list (the Hold'em tab's unless told): its row by its place in the
    // lobby's order, then go-to. The list's controls are clicked one by one, each once.
    ScreenWindow openTable(const RoomTable& table, const LobbyList& list = kHoldemList)
    {
        const QString step = QString("open the %1-seat table").arg(table.seats);
        for (const QString& control : list.clicks)
        {
            // "a|b": across at a's place, down at b's (a family's row of tabs stands where the
            // limit choices were).
            const QStringList places = control.split('|');
            m_screen.click(QPoint(lobbyNode(places.front()).x(), lobbyNode(places.back()).y()));
            settle(m_lobby.rect, 500);
        }
        const std::vector<RoomTable> listed = listedRows(list);
        const auto at = std::find_if(listed.begin(), listed.end(), [&](const RoomTable& t) { return t.id == table.id; });
        if (at == listed.end())
            fail(step, "the table " + table.name + " is not one of the " + list.name + " list's rows");
        const std::size_t index = static_cast<std::size_t>(at - listed.begin());
        std::vector<QPoint> rows;
        // The list the last click left: a list before it may still show a moment.
        waitFor(step, m_clientSeconds, QString("the %1 list does not show its %2 rows").arg(list.name).arg(listed.size()),
                [&]
                {
                    rows = listRows(list.grid);
                    return rows.size() == listed.size();
                });
        const auto before = windowIds();
        m_screen.click(rows[index]);
        // The row shows selected (the lobby's preview of the table beside it may come later).
        waitUpTo(5000, [&] { return rowShowsSelected(list.grid, rows[index].y()); });
        shot(QString("lobby-row-%1").arg(table.seats));
        // The row's double click opens its table: one double click, one window.
        m_screen.doubleClick(rows[index]);
        const ScreenWindow window = waitNewWindow(step, before, QSize(400, 280), m_clientSeconds, "table window");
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

    // The table's wallet button opens the wallet over the table, drawn in its panel's colour (not
    // an empty or black one); a second click closes it.
    void lookAtWallet(const ScreenWindow& window, const QString& seats)
    {
        const QString step = "the wallet at the " + seats + "-seat table";
        // The wallet's lines stand on its text background, which fills most of the panel.
        const QRect panel = m_skin.rect("client", "wallet_table_panel");
        const QRect text = m_skin.rect("client", "wallet_table_panel/st_text_bg");
        const QRect place = tableRect(window, text.translated(panel.topLeft()));
        const QRgb colour = QColor(m_skin.attribute("client", "wallet_table_panel/st_text_bg/img@color")).rgb();
        const QPoint button = tableRect(window, m_skin.rect("table", "table/btnwallet")).center();
        m_screen.click(button);
        waitFor(step, m_clientSeconds, "no wallet over the table",
                [&] { return colourShare(m_screen.grab(place), place, colour, 4) > 0.5; });
        settle(place);
        shot("table-" + seats + "-wallet");
        m_screen.click(button);
        waitFor(step, m_clientSeconds, "the wallet stayed after its button's second click",
                [&] { return colourShare(m_screen.grab(place), place, colour, 4) < 0.1; });
    }

    // The table's chat line takes what is typed into it after a click: each line reaches the room
    // (its log names the player) and the input empties once the room took it; a second line typed
    // as soon as the first has gone is taken too; no key of the lines went to the table (no action
    // of the player's in the room's log meanwhile).
    void chatAtTable(const ScreenWindow& window, const RoomTable& table, const QString& who)
    {
        const QString step = "chat at the " + QString::number(table.seats) + "-seat table " + who;
        const QString name = QString::number(table.seats) + "-" + who;
        const QRect input = tableRect(window, m_skin.rect("table", "table/chatedit"));
        const QRgb ground = QColor(m_skin.attribute("table", "table/chatedit@bgcolor")).rgb();
        const QRegularExpression posted(QString("table %1: chat of player %2").arg(table.id).arg(m_playerId));
        const int mark = roomMark();
        m_screen.click(input.center());
        pause(kFrameWholeMs);
        for (const char* line : {"good luck all", "have fun"})
        {
            const int lineMark = roomMark();
            if (!m_screen.type(line))
                fail(step, "the line has a character without a key");
            settle(input);
            shot("chat-typed-" + name);
            if (colourShare(m_screen.grab(input), input, ground, 4) > 0.97)
                fail(step, QString("the chat line shows nothing of \"%1\" typed into it").arg(line));
            m_screen.pressReturn();
            waitRoomLine(step, m_clientSeconds, posted, QString("the typed line \"%1\" did not reach the room").arg(line),
                         lineMark);
            waitFor(step, m_clientSeconds, "the chat line kept its text after the room took it",
                    [&] { return oneColour(m_screen.grab(input), input).has_value(); });
        }
        waitFor(step, m_clientSeconds, "the chat line stayed off after the room took its lines",
                [&] { return colourShare(m_screen.grab(input), input, ground, 4) > 0.97; });
        if (const auto action = roomLine(mark, CTableReading(table.id, m_playerId).actionPattern()))
            fail(step, "a key typed into the chat line acted at the table: " + action->captured(0));
        settle(tableRect(window, m_skin.rect("table", "table/chatwindow")));
        shot("chat-posted-" + name);
    }

    QRect seatRect(const ScreenWindow& window, const QString& id) const
    {
        return tableRect(window, m_skin.rect("table", "table/tablegraphics/seats/" + m_seatNode + "[id=" + id + "]"));
    }

    // A place shown free: captioned so ("Sit here", in the skin's colour of that caption) and
    // showing no player's money. The empty seat's picture is half transparent: where a place lies
    // over the felt it is not what the screen shows there, and a folded player's seat, drawn half
    // transparent too, looks much like it where it lies over the window's dark ground.
    bool captionedFree(const QImage& image, const ScreenWindow& window, const QString& id) const
    {
        const QString player = "table/tablegraphics/players/player[id=1]/";
        const QRgb caption = QColor(m_skin.attribute("table", player + "empty-seat-text/font@color")).rgb();
        const QRgb money = QColor(m_skin.attribute("table", player + "moneytext/font@color")).rgb();
        const QRect place = seatRect(window, id).intersected(shownArea(image));
        int captionPixels = 0;
        int moneyPixels = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
        {
            for (int x = place.left(); x <= place.right(); ++x)
            {
                const QRgb pixel = screenPixel(image, x, y);
                captionPixels += near(pixel, caption, 3) ? 1 : 0;
                moneyPixels += near(pixel, money, 20) ? 1 : 0;
            }
        }
        return captionPixels >= kFreeCaptionPixels && moneyPixels < kFreeCaptionPixels / 2;
    }

    // The skin's layout of a table of that many seats (its seats' ids, the player's own place).
    QString layoutPath(int seats) const
    {
        return QString("table/tablegraphics/tables/%1[seats=%2]").arg(m_layoutNode).arg(seats);
    }

    // The board and the cards drawn outside the table's felt: the card faces' white outside the
    // felt and the seats' card places.
    void checkCardsInPlace(const QString& step, const QImage& image, const ScreenWindow& window, int seats)
    {
        const QRect feltSkin = m_skin.rect("table", "table/tablegraphics/table");
        const QImage felt = m_skin.pictureFile("table", "img/tablegraphics/table.png");
        const QRect feltPlace = tableRect(window, QRect(feltSkin.topLeft(), felt.size()));
        std::vector<QRect> allowed{feltPlace};
        for (const QString& id : m_skin.childValues("table", layoutPath(seats) + "/seats",
                                                   "seat", "id"))
        {
            allowed.push_back(seatRect(window, id).adjusted(-40, -60, 40, 20));
        }
        int outside = 0;
        QPoint first;
        const QRgb cardWhite = qRgb(0xFA, 0xFA, 0xFA);
        const QRect area = window.rect.intersected(shownArea(image));
        for (int y = area.top(); y <= area.bottom(); y += 2)
        {
            for (int x = area.left(); x <= area.right(); x += 2)
            {
                if (!near(screenPixel(image, x, y), cardWhite, 3))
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

    // The place of the table's action buttons: the three buttons' places together.
    QRect actionButtonsArea(const ScreenWindow& window) const
    {
        QRect area;
        for (int n = 1; n <= 3; ++n)
            area |= tableRect(window, m_skin.rect("table", QString("table/btnaction%1").arg(n)));
        return area;
    }

    // Which of the action buttons show (1, 2, 3), by the skin's button picture at their places
    // (the image a grab of their place at least, actionButtonsArea).
    std::vector<int> actionButtons(const ScreenWindow& window)
    {
        return actionButtons(m_screen.grab(actionButtonsArea(window)), window);
    }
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

    // Takes a free place at the open table and buys in through the buy-in dialog's amount button
    // of that name (its most, "btn_money_max", or its least, "btn_money_min"); the room log's mark
    // from before the seat was taken.
    int takeSeat(const ScreenWindow& window, const RoomTable& table, const QString& amountButton)
    {
        const QString seats = QString::number(table.seats);
        const QString step = "sit at the " + seats + "-seat table";
        // A free seat: one of the table's places captioned free, with no player's money.
        const std::vector<QString> places =
            m_skin.childValues("table", layoutPath(table.seats) + "/seats", "seat", "id");
        // Until the table's first state is drawn no place is drawn: the check, as a person would,
        // takes a seat once the table shows who sits at it (its scripted players sit apart, with
        // free places between them). One click on a free place reserves it and opens
        // the buy-in. A refusal is a fault, unless the room's log shows another player took a seat
        // at the table meanwhile: then another free place is taken.
        const int seatMark = roomMark();
        std::vector<QString> tried;
        const auto shownFree = [&](const QImage& now, const QString& id)
        { return captionedFree(now, window, id); };
        const QRegularExpression reserves(QString("table %1: player %2 reserves seat").arg(table.id).arg(m_playerId));
        const QRegularExpression refused(QString("ReserveSeat at table %1 refused: (.*)$").arg(table.id));
        const QRegularExpression othersSeat(QString("table %1: player (\\d+) (reserves|sits at) seat").arg(table.id));
        std::optional<ScreenWindow> opened;
        while (!opened)
        {
            QRect free;
            QString freeId;
            waitFor(step, m_clientSeconds, "the table's players and a free seat not shown",
                    [&]
                    {
                        const QImage now = m_screen.grab(window.rect);
                        int taken = 0;
                        freeId.clear();
                        for (const QString& id : places)
                        {
                            if (!shownFree(now, id))
                                ++taken;
                            else if (freeId.isEmpty() && std::find(tried.begin(), tried.end(), id) == tried.end())
                                freeId = id;
                        }
                        return taken > 0 && !freeId.isEmpty();
                    });
            free = seatRect(window, freeId);
            std::printf("play check: the %d-seat table's place %s shows a free seat at %d,%d\n", table.seats,
                        freeId.toUtf8().constData(), free.center().x(), free.center().y());
            const auto before = windowIds();
            const int clickMark = roomMark();
            m_screen.click(free.center());
            // The pointer leaves the place, which it would show lit.
            m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
            std::optional<ScreenWindow> dialog;
            std::optional<QRegularExpressionMatch> refusal;
            const auto since = Clock::now();
            waitFor(step, m_clientSeconds, "no buy-in dialog opened and no answer of the room to the click on place " + freeId,
                    [&] { return (dialog = shownNewWindow(before, QSize(200, 150))) || (refusal = roomLine(clickMark, refused)); });
            if (dialog)
            {
                if (!roomLine(clickMark, reserves))
                    waitRoomLine(step, m_clientSeconds, reserves, "a buy-in dialog opened, the room holding no seat", clickMark);
                opened = whenDrawn(*dialog);
                noteWait(step, "no buy-in dialog opened", since, m_clientSeconds);
                break;
            }
            shot("no-buy-in-" + seats + "-" + freeId);
            // Only a seat another player took since the table opened makes a refusal the room's right.
            bool other = false;
            for (int i = seatMark; i < roomMark() && !other; ++i)
            {
                const QRegularExpressionMatch m = othersSeat.match(m_roomLines[i]);
                other = m.hasMatch() && m.captured(1) != m_playerId;
            }
            if (!other)
                fail(step, "the room refused place " + freeId + " (" + refusal->captured(1) +
                               ") with no other player taking a seat at the table");
            std::printf("play check: place %s was taken by another player meanwhile; another seat\n",
                        freeId.toUtf8().constData());
            // A player's menu opened by a seat taken meanwhile goes first.
            m_screen.pressEscape();
            tried.push_back(freeId);
        }
        const ScreenWindow buyIn = *opened;
        shot("buy-in-" + seats);
        // The amount's button, then the OK button (the amount's button has the keys once
        // clicked: Return would be its).
        m_screen.click(dialogPoint(buyIn, "seat_cash", amountButton, false));
        const QRegularExpression sits(QString("table %1: player %2 sits at seat").arg(table.id).arg(m_playerId));
        m_screen.click(dialogPoint(buyIn, "seat_cash", "btn_ok", true));
        waitRoomLine(step, m_clientSeconds, sits, "the room did not seat the player", seatMark);
        waitFor(step, m_clientSeconds, "the buy-in dialog stayed", [&] { return !windowById(buyIn.id).has_value(); });
        // The player's own place and money text (the skin turns the table to put it first).
        const QString own = m_skin.attribute("table", layoutPath(table.seats) + "@client-seat-id");
        const QRect ownSeat = seatRect(window, own);
        // The player's place drawn taken, turned to the skin's own place (the rest of the table
        // goes on with its hand).
        settle(ownSeat);
        shot("seated-" + seats);
        return seatMark;
    }

    // The player's own money text at the table: the skin turns the table to put the player's place
    // at its own.
    QRect ownMoneyPlace(const ScreenWindow& window, int seats) const
    {
        const QRect ownSeat = seatRect(window, m_skin.attribute("table", layoutPath(seats) + "@client-seat-id"));
        const QRect money = m_skin.rect("table", "table/tablegraphics/players/player[id=1]/ownmoneytext");
        return QRect(ownSeat.topLeft() + QPoint(money.x() * ownSeat.width() / 120, money.y() * ownSeat.height() / 60),
                     QSize(money.width() * ownSeat.width() / 120, money.height() * ownSeat.height() / 60));
    }

    // Plays that many hands at the table and leaves it; the hands played (fewer when the
    // player's chips ran out).
    int playAt(const RoomTable& table, int hands, const TablePlay& play = {})
    {
        m_layoutNode = play.layout;
        m_seatNode = play.seat;
        const ScreenWindow window = openTable(table, play.list);
        const QString seats = QString::number(table.seats);
        QString step = "table-" + seats;
        QImage image = shot(step);
        if (play.wallet)
            lookAtWallet(window, seats);
        chatAtTable(window, table, "watching");
        if (window.rect.intersects(m_lobby.rect))
            std::printf("play check: the %d-seat table covers part of the lobby\n", table.seats);

        // The most the table takes: the minimum runs out within the hands the check plays.
        const int seatMark = takeSeat(window, table, "btn_money_max");
        step = "play at the " + seats + "-seat table";
        chatAtTable(window, table, "seated");
        const QRect moneyPlace = ownMoneyPlace(window, table.seats);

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
                if (kind == CTableReading::Line::Refused)
                    fail(step, "the room refused the player's action: " + line);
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
            // A bound for a stuck table, not a pace: each hand at the room's pace and the margin.
            if (play.done && play.done(reading))
                break;
            if (Clock::now() - started >
                std::chrono::seconds(static_cast<long long>(hands) * handSeconds(table.seats, play.rounds)))
                fail(step, QString("only %1 of %2 hands played in time").arg(handsActed.size()).arg(hands));
            std::vector<int> buttons;
            const auto waitStart = Clock::now();
            bool noted = false;
            // The next turn comes within the rest of this hand and the start of the next; a turn
            // the room gave and the client did not show is timed out by the room first (it gives
            // the player the margin).
            waitFor(step, handSeconds(table.seats, play.rounds), "no turn shown",
                    [&]
                    {
                        readRoom();
                        const QImage now = m_screen.grab(actionButtonsArea(window));
                        buttons = actionButtons(now, window);
                        if (buttons.empty() && !noted && roomTurnAt && Clock::now() - waitStart > std::chrono::seconds(4))
                        {
                            noted = true;
                            m_screen.grab(window.rect).save(QString("%1/waiting-turn-%2.png").arg(m_options.out).arg(turns + 1));
                            for (int n = 1; n <= 3; ++n)
                            {
                                const QString path = QString("table/btnaction%1").arg(n);
                                std::printf("play check: button %d share %.2f\n", n,
                                            matchShare(now, tableRect(window, m_skin.rect("table", path)), m_skin.picture("table", path)));
                            }
                        }
                        // An all-in lost ends the player's hands here: no turn comes.
                        return !buttons.empty() || reading.chipsRanOut() || (play.done && play.done(reading));
                    });
            if (play.done && play.done(reading))
                break;
            if (reading.chipsRanOut())
                continue;
            const auto shownAt = Clock::now();
            readRoom();
            // The room's line of this turn (the amount to call) may come a moment after the
            // buttons show.
            for (int waited = 0; !roomTurnAt && waited < 3000 / kPollMs; ++waited)
            {
                pause(kPollMs);
                readRoom();
            }
            if (roomTurnAt)
            {
                const long long shownMs =
                    std::chrono::duration_cast<std::chrono::milliseconds>(shownAt - *roomTurnAt).count();
                m_slowestTurnMs = std::max(m_slowestTurnMs, shownMs);
                m_turnsShownMs += shownMs;
                ++m_turnsShown;
            }
            roomTurnAt.reset();
            const QImage moneyBefore = m_screen.grab(moneyPlace);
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
            if (play.choose)
                button = play.choose({reading, firstOfHand, static_cast<int>(handsActed.size()), buttons});
            if (!offered(button))
                button = offered(2) ? 2 : buttons.front();
            if (play.prepare)
            {
                play.prepare(step, window, button);
                buttons = actionButtons(window);
            }
            const long long toCall = reading.toCall();
            const QRect place = tableRect(window, m_skin.rect("table", QString("table/btnaction%1").arg(button)));
            const int actionMark = roomMark();
            m_screen.click(place.center());
            ++turns;
            handsActed.insert(reading.hand());
            if (button == 3 && !roomLine(actionMark, acted))
            {
                // A bet or raise may ask its amount first: the amount pop-up's OK takes the one
                // offered. Either the room has the action or the pop-up shows; then one click on
                // its OK.
                const QRect panel = m_skin.rect("table", "stake_controls");
                const QRect panelPlace = tableRect(window, panel).adjusted(2, 2, -2, -2);
                const QRgb panelColour = QColor(m_skin.attribute("table", "stake_controls/img@color")).rgb();
                const auto panelShown = [&] { return colourShare(m_screen.grab(panelPlace), panelPlace, panelColour, 1) > 0.3; };
                const auto sent = [&] { return roomLine(actionMark, acted).has_value(); };
                waitFor(step, m_clientSeconds, "neither the bet's amount nor the action seen after the click",
                        [&] { return sent() || panelShown(); });
                if (!sent())
                {
                    settle(panelPlace);
                    shot(QString("amount-%1").arg(table.seats));
                    const QRect ok = m_skin.rect("table", "stake_controls/btn_ok");
                    m_screen.click(tableRect(window, ok.translated(panel.topLeft())).center());
                }
            }
            // One click, one action: the room sees it within the margin.
            // A refusal of the room fails the step at once (readRoom): the client sent what the turn
            // did not offer.
            std::optional<QRegularExpressionMatch> seen;
            waitFor(step, m_clientSeconds, "the room saw no action of the player",
                    [&]
                    {
                        readRoom();
                        return (seen = roomLine(actionMark, acted)).has_value();
                    });
            const QRegularExpressionMatch action = *seen;
            // The window as it is once the room has the action: a picture drawn after it is drawn
            // after the client took the click.
            const QImage actedImage = m_screen.grab(window.rect);
            const QString kind = CTableReading::actionKind(action);
            ++m_actions[kind];
            if (play.check)
                play.check(step, action, toCall);
            if (CTableReading::actionChips(action) > 0)
            {
                waitFor(step, m_clientSeconds, "the player's stack shown did not change after a " + kind,
                        [&] { return m_screen.grab(moneyPlace) != moneyBefore; });
            }
            if (turns <= 3 || turns % 4 == 0)
            {
                const QImage after = shot(QString("play-%1-turn-%2-%3").arg(table.seats).arg(turns).arg(kind));
                checkCardsInPlace(step, after, window, table.seats);
            }
            else
                checkCardsInPlace(step, m_screen.grab(window.rect), window, table.seats);
            // The buttons go once the action is taken. The room may give the player's next turn
            // at once: the buttons on the screen may still be the last turn's (the window not
            // drawn since), which no longer take a click. They are taken for the next turn's once
            // the window was drawn again since the room had the action (its turn's timer starts
            // again), however long the client takes to draw: a client that stalls still shows the
            // last turn's buttons, and a click on them is lost. A picture caught while the client
            // puts a frame on the screen holds parts of two frames (the felt drawn anew, the
            // buttons not yet gone): the buttons are looked at again a moment later, when that
            // frame is whole.
            waitFor(step, m_clientSeconds, "the action buttons stayed after the " + kind,
                    [&]
                    {
                        readRoom();
                        const QImage now = m_screen.grab(window.rect);
                        if (actionButtons(now, window).empty())
                            return true;
                        if (!roomLine(actionMark, toAct) || now == actedImage)
                            return false;
                        pause(kFrameWholeMs);
                        return true;
                    });
        }
        const int played = static_cast<int>(handsActed.size());
        m_handsPlayed += played;
        readRoom();

        // At the heads-up table the player replays a hand just played: the table's replay button
        // opens the replay window, which plays it and is closed through its own leave button
        // (once in the walk: in the first of the heads-up part's shares).
        if (play.atEnd)
            play.atEnd(window);
        if (table.seats == 2 && played > 0 && m_options.share == 1)
            replayLastHand(window, table.id);

        leaveTable(window, seats);
        return played;
    }

    // ---- a bust and its rebuy, a sit out and back --------------------------------------------

    // Waits for the player's turn at the table in a hand from the room log's mark on: its buttons
    // shown and the room's line of it read; the buttons shown.
    std::vector<int> waitTurn(const QString& step, const ScreenWindow& window, CTableReading& reading, int& processed,
                              const std::function<void()>& meanwhile = {})
    {
        std::vector<int> buttons;
        bool turnRead = false;
        waitFor(step, handSeconds(2), "no turn of the player's shown with the room's line of it",
                [&]
                {
                    newRoomLines();
                    for (; processed < m_roomLines.size(); ++processed)
                    {
                        const CTableReading::Line kind = reading.read(m_roomLines[processed]);
                        if (kind == CTableReading::Line::Turn)
                            turnRead = true;
                        if (kind == CTableReading::Line::TimedOut || kind == CTableReading::Line::Refused)
                            fail(step, "the room: " + m_roomLines[processed]);
                    }
                    if (meanwhile)
                        meanwhile();
                    buttons = actionButtons(window);
                    return turnRead && !buttons.empty();
                });
        return buttons;
    }

    // Clicks the action button and waits for the room's line of the player's action; its match.
    QRegularExpressionMatch act(const QString& step, const ScreenWindow& window, const CTableReading& reading, int button)
    {
        const int mark = roomMark();
        m_screen.click(tableRect(window, m_skin.rect("table", QString("table/btnaction%1").arg(button))).center());
        const QRegularExpressionMatch action =
            waitRoomLine(step, m_clientSeconds, reading.actionPattern(), "the room saw no action of the player", mark);
        // The buttons go once the action is taken, unless the room gives the next turn at once.
        waitFor(step, m_clientSeconds, "the action buttons stayed after the room had the action",
                [&] { return actionButtons(window).empty() || roomLine(mark, reading.turnPattern()).has_value(); });
        return action;
    }

    // The part "rebuy", at the heads-up table whose room player goes all in whenever it may raise,
    // with the deal that busts the player (scripts/play.sh starts the room so for this part): the
    // player buys in with the least, calls the shove and loses; at the seat kept the buy-in dialog
    // comes up, its OK buys in again, the room adds the chips at that seat, the seat shows them,
    // and the player is dealt the next hand.
    void bustAndRebuy()
    {
        m_layoutNode = "table";
        m_seatNode = "seat";
        const RoomTable table = roomTable(kPlayedTables[0]);
        const ScreenWindow window = openTable(table);
        shot("rebuy-table");
        const int seatMark = takeSeat(window, table, "btn_money_min");
        const QRegularExpressionMatch sat =
            *roomLine(seatMark, QRegularExpression(QString("table %1: player %2 sits at seat (\\d+) with (\\d+)")
                                                       .arg(table.id)
                                                       .arg(m_playerId)));
        const QRect money = ownMoneyPlace(window, table.seats);
        QString step = "call the shove at the heads-up table";
        CTableReading reading(table.id, m_playerId);
        int processed = seatMark;
        const std::vector<int> buttons = waitTurn(step, window, reading, processed);
        if (std::find(buttons.begin(), buttons.end(), 2) == buttons.end())
            fail(step, "the turn shows no call button");
        shot("rebuy-shove");
        const auto beforeBust = windowIds();
        const QRegularExpressionMatch call = act(step, window, reading, 2);
        // The call of a shove over the player's whole stack puts all of it in.
        if (call.captured(3) != "0")
            fail(step, "the call left the player " + call.captured(3) + " chips (\"" + call.captured(0) +
                           "\"): no shove to call");
        step = "bust at the heads-up table";
        const QRegularExpressionMatch ended = waitRoomLine(
            step, handSeconds(2),
            QRegularExpression(QString("table %1: player %2 ends hand (\\d+) with stack (\\d+)").arg(table.id).arg(m_playerId)),
            "the room ended no hand of the player", seatMark);
        if (ended.captured(2) != "0")
            fail(step, "the player won the all in: \"" + ended.captured(0) + "\"");
        const ScreenWindow buyIn =
            waitNewWindow(step, beforeBust, QSize(200, 150), m_clientSeconds, "buy-in dialog after the bust");
        const QImage bustMoney = m_screen.grab(money);
        shot("rebuy-dialog");
        step = "rebuy at the heads-up table";
        const int rebuyMark = roomMark();
        m_screen.click(dialogPoint(buyIn, "seat_cash", "btn_ok", true));
        const QRegularExpressionMatch added = waitRoomLine(
            step, m_clientSeconds,
            QRegularExpression(QString("table %1: player %2 adds (\\d+) at seat (\\d+)").arg(table.id).arg(m_playerId)),
            "the room added no chips for the player", rebuyMark);
        if (added.captured(2) != sat.captured(1))
            fail(step, "the room added the chips at seat " + added.captured(2) + ", the player's seat being " +
                           sat.captured(1));
        if (added.captured(1).toLongLong() != sat.captured(2).toLongLong())
            fail(step, "the room added " + added.captured(1) + ", not the least buy-in " + sat.captured(2) +
                           " the dialog offered");
        waitFor(step, m_clientSeconds, "the buy-in dialog stayed after its OK", [&] { return !windowById(buyIn.id); });
        // Were another box to come (a refusal), it would be a window of its own.
        if (const auto box = shownNewWindow(beforeBust, QSize(100, 50)))
            fail(step, "a box \"" + box->title + "\" came up after the rebuy");
        waitFor(step, m_clientSeconds, "the player's seat still shows the bust's stack after the rebuy",
                [&] { return m_screen.grab(money) != bustMoney; });
        settle(money);
        shot("rebuy-seated");
        step = "dealt in after the rebuy";
        processed = rebuyMark;
        const std::vector<int> next = waitTurn(step, window, reading, processed);
        shot("rebuy-dealt");
        // Out of this hand: the part has what it came for (a fold with something to call asks nothing).
        act(step, window, reading, reading.toCall() > 0 && std::find(next.begin(), next.end(), 1) != next.end() ? 1 : 2);
        leaveTable(window, QString::number(table.seats));
    }

    // The part "sit-out", at the 6-seat table: the player, seated, ticks the table's Sit out; the
    // room has the player away and deals two hands without the player; the "I'm back" button
    // brings the player back, dealt in again. No box comes up on the way.
    void sitOutAndBack()
    {
        m_layoutNode = "table";
        m_seatNode = "seat";
        const RoomTable table = roomTable(kPlayedTables[1]);
        const ScreenWindow window = openTable(table);
        const int seatMark = takeSeat(window, table, "btn_money_max");
        const std::set<unsigned long> windows = windowIds();
        CTableReading reading(table.id, m_playerId);
        int processed = seatMark;
        QString step = "sit out at the 6-seat table";
        // No box at any point: the lobby and the table are the client's only windows.
        const auto noBox = [&]
        {
            if (const auto box = shownNewWindow(windows, QSize(60, 30)))
                fail(step, QString("a box \"%1\" (%2x%3) came up").arg(box->title).arg(box->rect.width()).arg(box->rect.height()));
        };
        // A turn of the hand going on when the player sits out is checked or called. The turn is
        // the room's (its line read, no action since): the I'm back button stands at the first
        // action button's place, and looks enough like one to pass for it.
        bool turnOwed = false;
        const auto playOn = [&]
        {
            newRoomLines();
            for (; processed < m_roomLines.size(); ++processed)
            {
                const CTableReading::Line kind = reading.read(m_roomLines[processed]);
                if (kind == CTableReading::Line::Turn)
                    turnOwed = true;
                if (kind == CTableReading::Line::Action || kind == CTableReading::Line::TimedOut)
                    turnOwed = false;
            }
            const std::vector<int> buttons = turnOwed ? actionButtons(window) : std::vector<int>{};
            if (!buttons.empty())
            {
                act(step, window, reading, std::find(buttons.begin(), buttons.end(), 2) != buttons.end() ? 2 : buttons.front());
                turnOwed = false;
            }
        };
        const QRect box = tableRect(window, m_skin.rect("table", "table/chksitout"));
        const int sitOutMark = roomMark();
        // The box's square is at its left, its caption beside it.
        m_screen.click(QPoint(box.left() + box.height() / 2, box.center().y()));
        const QRegularExpression sitsOut(QString("table %1: player %2 sits out at seat (\\d+)").arg(table.id).arg(m_playerId));
        waitFor(step, m_clientSeconds, "the room did not have the player sitting out after the Sit out click",
                [&]
                {
                    noBox();
                    return roomLine(sitOutMark, sitsOut).has_value();
                });
        shot("sit-out-ticked");
        // Two hands that start after the player went away come and go without the player.
        const QRegularExpression started(QString("table %1: hand (\\d+) starts").arg(table.id));
        const QRegularExpression over(QString("table %1: hand (\\d+) over").arg(table.id));
        const int awayMark = roomMark();
        std::vector<QString> awayHands;
        step = "away at the 6-seat table";
        waitFor(step, 2 * handSeconds(table.seats), "two hands did not come and go while the player was away",
                [&]
                {
                    noBox();
                    playOn();
                    awayHands.clear();
                    bool secondOver = false;
                    for (int i = awayMark; i < m_roomLines.size(); ++i)
                    {
                        if (const auto m = started.match(m_roomLines[i]); m.hasMatch())
                            awayHands.push_back(m.captured(1));
                        if (const auto m = over.match(m_roomLines[i]); m.hasMatch() && awayHands.size() >= 2 &&
                                                                        m.captured(1) == awayHands[1])
                            secondOver = true;
                    }
                    return secondOver;
                });
        const QRegularExpression dealt(
            QString("table %1: player %2 (?:to act|ends hand (\\d+))").arg(table.id).arg(m_playerId));
        {
            // The player's lines from the first away hand's start on name none of the two.
            int firstAway = awayMark;
            while (!started.match(m_roomLines[firstAway]).hasMatch()) ++firstAway;
            for (int i = firstAway; i < m_roomLines.size(); ++i)
            {
                if (dealt.match(m_roomLines[i]).hasMatch())
                    fail(step, "the player was dealt in while away: \"" + m_roomLines[i] + "\"");
            }
        }
        std::printf("play check: hands %s and %s dealt without the player away\n", awayHands[0].toUtf8().constData(),
                    awayHands[1].toUtf8().constData());
        shot("sitting-out");
        step = "back at the 6-seat table";
        const QRect back = tableRect(window, m_skin.rect("table", "table/btnback"));
        const QImage backFace = m_skin.picture("table", "table/btnback");
        waitFor(step, m_clientSeconds, "no I'm back button shown at its place",
                [&] { return matchShare(m_screen.grab(back), back, backFace, 24) > 0.3; });
        const int backMark = roomMark();
        m_screen.click(back.center());
        waitRoomLine(step, m_clientSeconds,
                     QRegularExpression(QString("table %1: player %2 is back at seat").arg(table.id).arg(m_playerId)),
                     "the room did not have the player back after the I'm back button", backMark);
        noBox();
        settle(back, 500);
        shot("back");
        step = "dealt in after back";
        // The player's first line in a hand that starts after the player came back.
        const int backLines = roomMark();
        std::optional<QRegularExpressionMatch> again;
        waitFor(step, 2 * handSeconds(table.seats), "the player was not dealt in after coming back",
                [&]
                {
                    noBox();
                    newRoomLines();
                    int start = backLines;
                    while (start < m_roomLines.size() && !started.match(m_roomLines[start]).hasMatch()) ++start;
                    again = roomLine(start, dealt);
                    return again.has_value();
                });
        std::printf("play check: dealt in again: %s\n", again->captured(0).toUtf8().constData());
        noBox();
        settle(actionButtonsArea(window), 500);
        shot("dealt-again");
        leaveTable(window, QString::number(table.seats));
    }

    // Leaves the table through its leave button; a question on the way is answered yes.
    void leaveTable(const ScreenWindow& window, const QString& seats)
    {
        const QString step = "leave the " + seats + "-seat table";
        const QPoint leave = tableRect(window, m_skin.rect("table", "table/btnleave")).center();
        // A question on the way (a hand going on) is answered yes; it comes before the window
        // goes. One click on the button: the question or the window gone within the margin.
        const auto initial = windowIds();
        std::optional<ScreenWindow> question;
        m_screen.click(leave);
        waitFor(step, m_clientSeconds, "neither a question nor the table gone after its leave button",
                [&] { return (question = shownNewWindow(initial, QSize(150, 60))) || !windowById(window.id); });
        if (question)
        {
            whenDrawn(*question);
            shot("leave-question-" + seats);
            answerYes(*question);
        }
        waitFor(step, m_clientSeconds, "the table window stayed", [&] { return !windowById(window.id).has_value(); });
        shot("left-" + seats);
    }

    void replayLastHand(const ScreenWindow& table, int tableId)
    {
        const QString step = "replay a hand";
        // The replay button offers the hands played to their end: one has ended.
        waitRoomLine(step, m_clientSeconds,
                     QRegularExpression(QString("table %1: player %2 ends hand").arg(tableId).arg(m_playerId)),
                     "the room ended no hand of the player", 0);
        // The client's last picture of it: the hand's end drawn.
        settle(table.rect);
        const auto before = windowIds();
        m_screen.click(tableRect(table, m_skin.rect("table", "table/btnreplay")).center());
        const ScreenWindow replay = waitNewWindow(step, before, QSize(400, 300), m_clientSeconds, "replay window");
        const QImage still = m_screen.grab(replay.rect);
        m_screen.click(tableRect(replay, m_skin.rect("table", "table/replay/btnplay")).center());
        // The hand plays: its cards and chips move.
        waitFor(step, m_clientSeconds, "the replay showed nothing after its play button",
                [&] { return m_screen.grab(replay.rect) != still; });
        settle(replay.rect);
        shot("replay");
        m_screen.click(tableRect(replay, m_skin.rect("table", "table/replay/btnleave")).center());
        waitFor(step, m_clientSeconds, "the replay window stayed after its leave button",
                [&] { return !windowById(replay.id).has_value(); });
    }

    // ---- the fixed-limit, draw and stud tables ----------------------------------------------

    // At the fixed-limit Hold'em table the player bets and raises, each with one click on the
    // bet or raise button: the room takes it at the limit's step (the raise is the call and one
    // step), no amount asked and nothing refused.
    void betAtFixedLimit()
    {
        const QString step = "bet and raise at fixed limit";
        bool bet = false;
        bool raised = false;
        TablePlay play;
        play.wallet = false;
        // The Hold'em tab with its "Fixed" choice.
        play.list = {"fixed-limit Hold'em",
                     {"gtype_tabs/tab_2_out_of_11", "pot_type_tabs/fixed"},
                     "game-tables-grid",
                     [](const RoomTable& t) { return t.game == 'H' && t.limit == 'F'; }};
        // A bet where nothing is to call and a raise where something is, until each was made once;
        // else a call or check, so that the hand goes on.
        play.choose = [&](const TurnOffer& turn)
        {
            const bool wanted = turn.reading.toCall() == 0 ? !bet : !raised;
            return wanted && turn.offered(3) ? 3 : 2;
        };
        play.check = [&](const QString& at, const QRegularExpressionMatch& action, long long toCall)
        {
            const QString kind = CTableReading::actionKind(action);
            if (kind != "bet" && kind != "raise")
                return;
            const long long beyondCall = CTableReading::actionChips(action) - toCall;
            if (kFixedLimitSteps.count(beyondCall) == 0)
                fail(at, QString("the %1 moved %2 chips beyond the %3 to call, not a step of the limit")
                             .arg(kind)
                             .arg(beyondCall)
                             .arg(toCall));
            (kind == "bet" ? bet : raised) = true;
        };
        play.done = [&](const CTableReading&) { return bet && raised; };
        playAt(roomTable(kFixedLimitTable), kPartHands, play);
        if (!bet || !raised)
            fail(step, QString("in %1 hands the player found no turn to %2").arg(kPartHands).arg(bet ? "raise" : "bet"));
    }

    // At the triple-draw table the player plays a hand through its draws: at the first it picks
    // two of its cards with a click on each and draws them, at the next it stands pat, each with one
    // click on its button; the room takes both (the draw of the cards picked).
    void drawAtDrawTable()
    {
        const QString step = "draw at the draw table";
        bool drew = false;
        bool stood = false;
        int picked = 0;
        TablePlay play;
        play.wallet = false;
        // The lowball menu (the sixth of the cash row) shows its row with its first tab chosen, 2-7
        // triple draw.
        play.list = {"triple draw",
                     {"gtype_tabs/tab_6_out_of_11"},
                     "game-tables-grid",
                     [](const RoomTable& t) { return t.game == 'D'; }};
        play.rounds = 4 + 3;
        // The betting turns call or check, so that the hand comes to its draws.
        play.choose = [&](const TurnOffer& turn)
        {
            if (!turn.reading.drawTurn())
                return 2;
            return drew ? 2 : 3;
        };
        play.prepare = [&](const QString& at, const ScreenWindow& window, int button)
        {
            if (button == 3)
                picked = pickCardsToDraw(at, window);
        };
        play.check = [&](const QString& at, const QRegularExpressionMatch& action, long long)
        {
            const QString kind = CTableReading::actionKind(action);
            if (kind == "draw")
            {
                if (CTableReading::actionCards(action) != picked)
                    fail(at, QString("the room drew %1 cards for the %2 picked").arg(CTableReading::actionCards(action)).arg(picked));
                drew = true;
            }
            else if (kind == "stand pat")
            {
                if (!drew)
                    fail(at, "the player stood pat where it drew the cards it picked");
                stood = true;
            }
        };
        play.done = [&](const CTableReading&) { return drew && stood; };
        playAt(roomTable(kDrawTable), kPartHands, play);
        if (!drew || !stood)
            fail(step, QString("in %1 hands the player came to no %2").arg(kPartHands).arg(drew ? "second draw" : "draw"));
    }

    // Picks the player's first and last cards, each with a click on it as a player would (the
    // first at its left edge, which the cards drawn over it leave free); the draw button then
    // shows. The cards are the card faces' white over the player's own place.
    int pickCardsToDraw(const QString& step, const ScreenWindow& window)
    {
        const QString own = m_skin.attribute("table", layoutPath(6) + "@client-seat-id");
        // Beside the place the cards may spread; above it they lift; below it the seat's timer runs.
        const QRect band =
            tableRect(window, m_skin.rect("table", "table/tablegraphics/seats/seat[id=" + own + "]/ownshowncards"))
                .adjusted(-80, -12, 80, 0);
        const QImage image = m_screen.grab(band);
        const QRgb cardWhite = qRgb(0xFA, 0xFA, 0xFA);
        int left = -1;
        int right = -1;
        int top = -1;
        int bottom = -1;
        for (int y = band.top(); y <= band.bottom(); ++y)
        {
            for (int x = band.left(); x <= band.right(); ++x)
            {
                if (!shownArea(image).contains(x, y) || !near(screenPixel(image, x, y), cardWhite, 3))
                    continue;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
                top = top < 0 ? y : std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (left < 0 || right - left < 40 || bottom - top < 10)
            fail(step, QString("the player's cards not seen over its place (%1,%2 %3x%4)")
                           .arg(band.x())
                           .arg(band.y())
                           .arg(band.width())
                           .arg(band.height()));
        const int y = (top + bottom) / 2;
        for (const QPoint at : {QPoint(left + 3, y), QPoint(right - 3, y)})
        {
            const QImage was = m_screen.grab(band);
            m_screen.click(at);
            waitFor(step, m_clientSeconds, QString("the card clicked at %1,%2 did not lift").arg(at.x()).arg(at.y()),
                    [&] { return m_screen.grab(band) != was; });
        }
        // The pointer leaves the cards, which it would show lit.
        m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
        waitFor(step, m_clientSeconds, "no draw button once two cards were picked",
                [&]
                {
                    const std::vector<int> shown = actionButtons(window);
                    return std::find(shown.begin(), shown.end(), 3) != shown.end();
                });
        settle(band, 500);
        shot("draw-picked");
        return 2;
    }

    // At the stud hi-lo table the player calls and checks a hand through to its showdown (another
    // hand where the others folded first), and the showdown is drawn: the hands shown, the high
    // and low halves paid.
    void playStudHiLoToShowdown()
    {
        const QString step = "stud hi-lo to the showdown";
        int tableId = 0;
        TablePlay play;
        play.wallet = false;
        // The stud menu (the fourth of the cash row) shows its row of seven where the limit choices
        // were; stud hi-lo is its second.
        play.list = {"stud hi-lo",
                     {"gtype_tabs/tab_4_out_of_11", "gtype_tabs/tab_2_out_of_7|pot_type_tabs/fixed"},
                     "game-tables-grid",
                     [](const RoomTable& t) { return t.game == 'T'; }};
        play.rounds = 5;
        play.choose = [](const TurnOffer&) { return 2; };
        bool showedDown = false;
        QString shownHand;
        play.done = [&](const CTableReading& reading)
        {
            showedDown = reading.showdowns() > 0;
            if (showedDown && shownHand.isEmpty())
                shownHand = reading.hand();
            return showedDown;
        };
        play.atEnd = [&](const ScreenWindow& window)
        {
            if (!showedDown)
                return;
            // The hand's end as the client draws it once the room has paid it, at once: the next
            // hand comes after the room's pause between hands.
            waitRoomLine(step, m_clientSeconds,
                         QRegularExpression(
                             QString("table %1: player %2 ends hand %3 ").arg(tableId).arg(m_playerId).arg(shownHand)),
                         "the room did not end the hand shown down", 0);
            const QImage image = shot("stud-hi-lo-showdown");
            checkCardsInPlace(step, image, window, roomTable(kStudHiLoTable).seats);
        };
        const RoomTable table = roomTable(kStudHiLoTable);
        tableId = table.id;
        playAt(table, kPartHands, play);
        if (!showedDown)
            fail(step, QString("in %1 hands the player came to no showdown").arg(kPartHands));
    }

    // At the Chinese-poker table the player lays a hand's thirteen cards into its rows, one click
    // on a row for each card (the hand's first card goes there: the back row's five, the middle
    // row's five, the front row's three), then plays them with one click; the room takes the rows
    // and scores the hand, which the table draws.
    void playChineseHand()
    {
        const QString step = "a Chinese-poker hand";
        bool laid = false;
        bool scored = false;
        TablePlay play;
        play.wallet = false;
        // The Chinese tab, the fifth of the cash row, over the Chinese tables' own list.
        play.list = {"Chinese", {"gtype_tabs/tab_5_out_of_11"}, "game-tables-chinese-grid",
                     [](const RoomTable& t) { return t.game == 'N'; }};
        play.layout = "table_chinese";
        play.seat = "seat_chinese";
        play.rounds = 1;
        play.choose = [](const TurnOffer&) { return 3; };
        play.prepare = [&](const QString& at, const ScreenWindow& window, int) { layChineseRows(at, window); };
        play.check = [&](const QString&, const QRegularExpressionMatch& action, long long)
        { laid = laid || CTableReading::actionKind(action) == "rows"; };
        play.done = [&](const CTableReading& reading)
        {
            scored = laid && reading.showdowns() > 0;
            return scored;
        };
        play.atEnd = [&](const ScreenWindow& window)
        {
            if (!scored)
                return;
            settle(window.rect);
            shot("chinese-scored");
        };
        playAt(roomTable(kChineseTable), kPartHands, play);
        if (!scored)
            fail(step, QString("in %1 hands the player laid no rows that the room scored").arg(kPartHands));
    }

    // Lays the hand into the player's rows (front, middle and back from the top over the skin's
    // place of the player's shown cards, five cards wide, the front row's three centred), each
    // card with one click on the row's next free place; the play button then shows.
    void layChineseRows(const QString& step, const ScreenWindow& window)
    {
        const QString own = m_skin.attribute("table", layoutPath(4) + "@client-seat-id");
        const QRect grid = tableRect(
            window, m_skin.rect("table", "table/tablegraphics/seats/seat_chinese[id=" + own + "]/ownshowncards"));
        const struct
        {
            int row;
            int cards;
        } rows[] = {{2, 5}, {1, 5}, {0, 3}};
        for (const auto& row : rows)
        {
            for (int card = 0; card < row.cards; ++card)
            {
                const int place = (5 - row.cards) / 2 + card;
                const QPoint at(grid.left() + (2 * place + 1) * grid.width() / 10,
                                grid.top() + (2 * row.row + 1) * grid.height() / 6);
                const QImage was = m_screen.grab(grid);
                m_screen.click(at);
                waitFor(step, m_clientSeconds, QString("no card laid by the click at %1,%2").arg(at.x()).arg(at.y()),
                        [&] { return m_screen.grab(grid) != was; });
            }
        }
        m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
        settle(window.rect, 500);
        shot("chinese-rows");
        waitFor(step, m_clientSeconds, "no play button once the thirteen cards were laid",
                [&]
                {
                    const std::vector<int> shown = actionButtons(window);
                    return std::find(shown.begin(), shown.end(), 3) != shown.end();
                });
    }

    // ---- the statistics ----------------------------------------------------------------------

    // The pixels of a line of the statistics list in its colour, at least.
    static constexpr int kStatisticsPixels = 20;
    // The figures' lines under the caption that the list's place shows at least (the flops seen
    // from the big blind and the small blind; the next one is cut by the place's end).
    static constexpr int kStatisticsFigureLines = 2;

    // At the six-seat table, once a hand of the player's there has ended, the table's statistics
    // tab shows the player's figures of the table in the place of the chat: its caption in the
    // caption's colour over lines of figures in theirs, as the list's rows give them. The table
    // counts a hand once it has drawn the next one's start (its statistics are refreshed at each
    // new hand): until then the tab reads as before the hand, its one line of no hands yet, which
    // is no pass.
    void lookAtStatistics()
    {
        const QString step = "the table's statistics";
        bool looked = false;
        TablePlay play;
        play.wallet = false;
        play.done = [](const CTableReading& reading) { return reading.handsEnded() > 0; };
        play.atEnd = [&](const ScreenWindow& window)
        {
            const QRect place = tableRect(window, m_skin.rect("table", "table/statlistview")).adjusted(2, 2, -2, -2);
            const QRgb caption = QColor(m_skin.attribute("table", "table/statlistview/colorset@caption")).rgb();
            const QRgb figures = QColor(m_skin.attribute("table", "table/statlistview/colorset@flop")).rgb();
            const QRgb pots = QColor(m_skin.attribute("table", "table/statlistview/colorset@pot")).rgb();
            // The lines left of the chat's buttons and the list's scroll bar, which stand over the
            // list's right end.
            const QRect lines(place.topLeft(), QSize(place.width() * 3 / 4, place.height()));
            const auto read = [&](const QImage& image)
            { return textLines(image, lines, {caption, figures, pots}, 24, kStatisticsPixels); };
            const auto described = [&](const std::vector<TextLine>& shown)
            {
                QStringList parts;
                for (const TextLine& line : shown)
                    parts << QString("%1 at %2..%3").arg(colourName(line.colour)).arg(line.top).arg(line.bottom);
                return parts.isEmpty() ? QString("no line") : parts.join(", ");
            };
            m_screen.click(tableRect(window, m_skin.rect("table", "table/btntabstat")).center());
            m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
            // What the tab shows right after the hand, before the table has counted it.
            settle(place);
            shot("table-statistics-opened");
            std::vector<TextLine> shown;
            const auto shows = [&]
            {
                shown = read(m_screen.grab(lines));
                return captionOverFigures(shown, caption, {figures, pots}, kStatisticsFigureLines);
            };
            // The next hand starts within the room's pause and the client's margin.
            const int bound = m_clientSeconds + (m_options.handPauseMs + 999) / 1000;
            const auto since = Clock::now();
            if (!waitUpTo(bound * 1000, shows))
                fail(step, QString("the statistics tab showed no caption in %1 over %2 lines of figures in %3 or %4 "
                                   "within %5 s, but %6")
                               .arg(colourName(caption))
                               .arg(kStatisticsFigureLines)
                               .arg(colourName(figures))
                               .arg(colourName(pots))
                               .arg(bound)
                               .arg(described(shown)));
            noteWait(step, "no figures in the statistics tab", since, bound);
            settle(place);
            shot("table-statistics");
            // A player's menu, for a look at the figures the room gives for another player of the
            // table: a click on a place where one sits, the menu's picture, Escape.
            const QImage seated = m_screen.grab(window.rect);
            for (const QString& id : m_skin.childValues("table", layoutPath(6) + "/seats", "seat", "id"))
            {
                if (id == "1" || captionedFree(seated, window, id))
                    continue;
                m_screen.click(seatRect(window, id).center());
                m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
                settle(window.rect, 2000);
                shot("player-menu");
                m_screen.pressEscape();
                settle(window.rect);
                break;
            }
            looked = true;
        };
        playAt(roomTable(kPlayedTables[1]), kPartHands, play);
        if (!looked)
            fail(step, QString("in %1 hands the player ended none at the table").arg(kPartHands));
    }

    // Watches the time-based table and opens its score board with the table's button, then
    // closes it with the same button and leaves.
    void lookAtScoreBoard()
    {
        const QString step = "the time-based table's score board";
        const ScreenWindow window = openTable(roomTable(kTimeBasedTable));
        shot("table-time-based");
        const QRect panel = m_skin.rect("table", "timebasedtablescoreboardpanel/st_text_bg");
        const QRect board = tableRect(window, panel).adjusted(4, 4, -4, -4);
        const QRgb colour =
            QColor(m_skin.attribute("table", "timebasedtablescoreboardpanel/st_text_bg/img@color")).rgb();
        const QPoint button = tableRect(window, m_skin.rect("table", "table/btn-tbt-score-board")).center();
        // The board's background covers most of its place (its lists and texts the rest). The
        // table's own background is a few steps darker, so the colour is matched almost exactly.
        const auto shown = [&] { return colourShare(m_screen.grab(board), board, colour, 1) > 0.3; };
        if (shown())
            fail(step, "the score board shows before its button is clicked");
        // The table shows its button once it knows the table is a time-based one (its
        // information from the room): a person clicks the button seen, once.
        const QRect buttonPlace = tableRect(window, m_skin.rect("table", "table/btn-tbt-score-board"));
        const QImage buttonFace = m_skin.picture("table", "table/btn-tbt-score-board");
        waitFor(step, m_clientSeconds, "the score board's button not shown",
                [&] { return matchShare(m_screen.grab(buttonPlace), buttonPlace, buttonFace) > 0.45; });
        const auto since = Clock::now();
        m_screen.click(button);
        waitFor(step, m_clientSeconds, "the score board did not open at " + colourName(colour), shown);
        noteWait(step, "the score board did not open", since, m_clientSeconds);
        settle(board);
        shot("score-board");
        // The board is open: its button's click closes it, at once and without a second try.
        m_screen.click(button);
        waitFor(step, m_clientSeconds, "the score board stayed after its button's second click", [&] { return !shown(); });
        // A watcher leaves without a question.
        m_screen.click(tableRect(window, m_skin.rect("table", "table/btnleave")).center());
        waitFor(step, m_clientSeconds, "the table window stayed", [&] { return !windowById(window.id).has_value(); });
    }

    // ---- rummy ------------------------------------------------------------------------------

    // The room's rummy tables and their play-now rows, as its log lists them, in the Rummy tab's
    // order: by name.
    std::vector<RoomTable> rummyRows()
    {
        const QRegularExpression listed("table (\\d+) \"(.+)\": game (.), rummy$");
        std::vector<RoomTable> rows;
        for (const QRegularExpressionMatch& m : roomMatches(listed))
            rows.push_back({m.captured(1).toInt(), m.captured(2), m.captured(3).at(0), QChar(), 0});
        std::stable_sort(rows.begin(), rows.end(), [](const RoomTable& a, const RoomTable& b)
                         { return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0; });
        return rows;
    }

    // A rummy table's control on the screen, by its path under the window's skin node.
    QRect rummyRect(const ScreenWindow& window, const QString& path) const
    {
        return tableRect(window, m_skin.rect("table", "table_rummy/" + path));
    }
    bool rummyButtonShown(const QImage& image, const ScreenWindow& window, const QString& path) const
    {
        return matchShare(image, rummyRect(window, path), m_skin.picture("table", "table_rummy/" + path)) > 0.45;
    }
    // The discard button stands over the group of the card chosen, in its skin place's row: where
    // it is shown, if it is.
    std::optional<QRect> rummyDiscardShown(const QImage& image, const ScreenWindow& window) const
    {
        const QRect skin = m_skin.rect("table", "table_rummy/btnaction2");
        const QImage face = m_skin.picture("table", "table_rummy/btnaction2");
        for (int x = 0; x + skin.width() <= 800; x += 2)
        {
            const QRect place = tableRect(window, QRect(x, skin.y(), skin.width(), skin.height()));
            if (matchShare(image, place, face) > 0.6)
                return place;
        }
        return std::nullopt;
    }

    // The lobby's Rummy tab lists the room's rummy tables; the points table's play-now row, Go to
    // table and the confirmation seat the player at the points table, and a deal is played from
    // its window to its results: the hand sorted, then at each turn a draw from the closed deck
    // and a card chosen and discarded, until the room ends the deal and the results panel shows
    // it. The table is left through its leave button and question.
    void playRummyDeal()
    {
        QString step = "the Rummy tab";
        const std::vector<RoomTable> listed = rummyRows();
        const auto played = std::find_if(listed.begin(), listed.end(),
                                         [](const RoomTable& t) { return t.name == "Rummy Points Lounge - Play now"; });
        if (played == listed.end())
            throw Fault("the room's log lists no rummy points table with a play-now row");
        const std::size_t index = static_cast<std::size_t>(played - listed.begin());
        // The cash row's last tab. The pointer leaves the tab, which it would show lit; the click
        // is taken when the tab shows selected (the list under it would read as the rummy rows
        // while the tab before still shows its tables).
        const QPoint corner(m_screen.size().width() - 1, m_screen.size().height() - 1);
        m_screen.moveTo(corner);
        const QRect tab = lobbyRect(m_skin.rect("client", "mainlobby/gtype_tabs/tab_11_out_of_11")).adjusted(3, 3, -3, -3);
        const QRgb unselected = mainColour(m_screen.grab(tab), tab);
        // The rows the tab before shows, read the same way: a list of as many rows is not yet the
        // rummy list (the tab shows selected before its list takes the place of the one before).
        const std::vector<QPoint> shownBefore = listRows("game-tables-rummy-grid");
        m_screen.click(tab.center());
        m_screen.moveTo(corner);
        waitFor(step, m_clientSeconds, "the Rummy tab did not show selected after its click",
                [&] { return !near(mainColour(m_screen.grab(tab), tab), unselected, 8); });
        std::vector<QPoint> rows;
        const auto allListed = [&]
        {
            rows = listRows("game-tables-rummy-grid");
            return rows.size() == listed.size() && rows != shownBefore;
        };
        const QString notListed = QString("the Rummy tab does not list the room's %1 rummy rows").arg(listed.size());
        waitFor(step, m_clientSeconds, notListed, allListed);
        // The tab's lists and panels take their places; its rows are read again from the still
        // lobby.
        settle(m_lobby.rect);
        waitFor(step, m_clientSeconds, notListed, allListed);
        shot("lobby-rummy");

        step = "play now at the rummy points table";
        m_screen.click(rows[index]);
        waitFor(step, m_clientSeconds, "the play-now row did not show selected",
                [&] { return rowShowsSelected("game-tables-rummy-grid", rows[index].y()); });
        auto before = windowIds();
        const int mark = roomMark();
        m_screen.click(lobbyNode("btn_goto"));
        const ScreenWindow confirm = waitNewWindow(step, before, QSize(200, 150), m_clientSeconds, "play-now confirmation");
        shot("rummy-play-now");
        before = windowIds();
        m_screen.click(dialogPoint(confirm, "playnow-confirm", "btn-confirm", false));
        const QRegularExpressionMatch seated = waitRoomLine(
            step, m_clientSeconds,
            QRegularExpression(QString("rummy table (\\d+): player %1 sits at seat (\\d+)").arg(m_playerId)),
            "the room did not seat the player at a rummy table", mark);
        const QString tableId = seated.captured(1);
        const QString tableName = listed[index].name.left(listed[index].name.indexOf(" - "));
        const ScreenWindow window = waitNewWindow(step, before, QSize(400, 280), m_clientSeconds, "rummy table window");
        if (!window.title.isEmpty() && !window.title.contains(tableName))
            fail(step, "the window opened is \"" + window.title + "\", not the rummy table " + tableName);
        shot("rummy-table");

        const int dealt = playRummyTurns(window, tableId, mark);
        lookAtRummyResults(window, tableId, dealt, mark);

        // The next deal may have begun: leaving in the middle of a deal asks first; yes drops the
        // hand and leaves.
        step = "leave the rummy table";
        const auto initial = windowIds();
        const int actionMark = roomMark();
        std::optional<ScreenWindow> question;
        m_screen.click(rummyRect(window, "btnleave").center());
        waitFor(step, m_clientSeconds, "neither a question nor the table gone after its leave button",
                [&] { return (question = shownNewWindow(initial, QSize(150, 60))) || !windowById(window.id); });
        if (question)
        {
            whenDrawn(*question);
            shot("rummy-leave-question");
            answerYes(*question);
        }
        waitFor(step, m_clientSeconds, "the rummy table window stayed", [&] { return !windowById(window.id).has_value(); });
        waitRoomLine(step, m_clientSeconds,
                     QRegularExpression(QString("rummy table %1: player %2 stands up").arg(tableId, m_playerId)),
                     "the room saw the player stay at the rummy table", actionMark);
        shot("rummy-left");
    }

    // The card at the right end of the player's hand, where the card drawn joins it: a point on
    // its face.
    QPoint rummyCardAtRight(const QString& step, const ScreenWindow& window)
    {
        // The hand is laid out centred on its place's x, across its width and a little beyond.
        const QRect expand = m_skin.rect("table", "table_rummy/tablegraphics/cards-expand");
        const QRect hand = tableRect(window, QRect(expand.x() - expand.width() / 2 - 40, expand.y(),
                                                   expand.width() + 80, expand.height() + 14));
        const QRgb face = qRgb(0xFA, 0xFA, 0xFA);
        // Along the cards' upper part: a hand of several groups runs under the seat box at its
        // right, whose top edge lies lower.
        const int y = hand.top() + (hand.center().y() - hand.top()) / 2;
        QPoint card;
        waitFor(step, m_clientSeconds, "no card of the hand drawn",
                [&]
                {
                    const QImage image = m_screen.grab(QRect(hand.left(), y, hand.width(), 1));
                    for (int x = hand.right(); x >= hand.left(); --x)
                    {
                        if (shownArea(image).contains(x, y) && near(screenPixel(image, x, y), face, 6))
                        {
                            card = QPoint(x - 6, y);
                            return true;
                        }
                    }
                    return false;
                });
        return card;
    }

    // A card of the hand with a card of its group on either side, as the screen shows it: a point
    // on its uncovered strip, and that strip's picture before the card is chosen (and raised).
    struct RummyCardInGroup
    {
        QPoint point;
        QRect strip;
        QImage shown;
    };
    std::optional<RummyCardInGroup> rummyCardInsideAGroup(const ScreenWindow& window)
    {
        const int cardWidth = rummyFaces().width() / 14;
        const QRect expand = m_skin.rect("table", "table_rummy/tablegraphics/cards-expand");
        const QRect hand = tableRect(window, QRect(expand.x() - expand.width() / 2 - 40, expand.y(),
                                                   expand.width() + 80, expand.height() + 14));
        const QRgb face = qRgb(0xFA, 0xFA, 0xFA);
        // Along the cards' lower part, clear of their corner marks: a card starts where its border
        // meets its face. Cards of a group follow one another closer than a card's width.
        const int y = hand.bottom() - 8;
        const QImage row = m_screen.grab(QRect(hand.left(), y, hand.width(), 1));
        std::vector<int> starts;
        for (int x = hand.left() + 1; x < hand.right(); ++x)
            if (!near(screenPixel(row, x - 1, y), face, 6) && near(screenPixel(row, x, y), face, 6) &&
                near(screenPixel(row, x + 1, y), face, 6))
                starts.push_back(x - 1);
        for (std::size_t k = 1; k + 1 < starts.size(); ++k)
        {
            const int before = starts[k] - starts[k - 1];
            const int after = starts[k + 1] - starts[k];
            if (before >= 4 && before < cardWidth && after >= 4 && after < cardWidth)
            {
                const QRect strip(starts[k], hand.top(), after, hand.height());
                return RummyCardInGroup{QPoint(starts[k] + after / 2, y), strip, m_screen.grab(strip)};
            }
        }
        return std::nullopt;
    }
    // The player's card faces (14 columns of ranks, the suits in rows); null when they do not load.
    QImage rummyFaces() const
    {
        return QImage(m_options.content + "/cards/face/base/own_second_set.png")
            .convertToFormat(QImage::Format_RGB32);
    }

    // The card the room logs as discarded is the one chosen: its face's left strip is the picture
    // the chosen card showed there.
    void checkRummyCardDiscarded(const QString& step, const RummyCardInGroup& chosen, const QString& card)
    {
        static const QString ranks = "23456789TJQKA";
        static const QString suits = "cdhs";
        const int rank = card.size() == 2 ? ranks.indexOf(card.at(0)) : -1;
        const int suit = card.size() == 2 ? suits.indexOf(card.at(1)) : -1;
        if (rank < 0 || suit < 0)
            fail(step, "the room discarded " + card + ", not the card chosen inside a group");
        const QImage faces = rummyFaces();
        if (faces.isNull())
            fail(step,
                 "the card faces " + m_options.content + "/cards/face/base/own_second_set.png do not load");
        const int w = faces.width() / 14;
        const int h = faces.height() / 4;
        // The strip's rows from the card's top: the hand's place reaches above and below it.
        const QImage strip = faces.copy(rank * w, suit * h, chosen.strip.width(), h);
        double best = 0;
        for (int top = chosen.strip.top(); top + h <= chosen.strip.bottom() + 1; ++top)
            best = std::max(
                best,
                matchShare(chosen.shown, QRect(chosen.strip.left(), top, chosen.strip.width(), h), strip));
        std::printf(
            "play check: the card chosen inside a group, discarded as %s, matches its face by %d %%\n",
            card.toUtf8().constData(), qRound(best * 100));
        if (best < 0.9)
            fail(step,
                 QString(
                     "the room discarded %1, whose face does not match the card chosen inside a group (%2 %)")
                     .arg(card)
                     .arg(qRound(best * 100)));
    }

    // The player's turns of the deal, as the room gives them, until the room ends the deal: at
    // the first the hand is sorted into its groups (the arrangement the room keeps and counts),
    // then each turn draws from the closed deck and discards the card at the hand's right end, or
    // from the second turn on a card inside a group, which the room must get as that card.
    // The scripted players declare within a bounded number of turns, so the deal ends by a
    // declaration, or by the closed deck running out. The number of players dealt in.
    int playRummyTurns(const ScreenWindow& window, const QString& tableId, int mark)
    {
        const QString turnOf = QString("rummy table %1: turn of player %2 to ").arg(tableId, m_playerId);
        const QRegularExpression dealtIn(QString("rummy table %1: deal \\d+ \\(game \\d+\\) for (\\d+) players$").arg(tableId));
        const QRegularExpression turn(turnOf + "(draw|discard|declare)$");
        const QRegularExpression ended(QString("rummy table %1: deal \\d+ won by ").arg(tableId));
        QString step = "the rummy deal";
        const int players = waitRoomLine(step, handSeconds(6), dealtIn, "the room dealt no deal", mark).captured(1).toInt();
        // Two decks less the hands, the wild joker and the open card, one card a turn of each.
        const int mostTurns = (2 * 53 - 13 * players - 2) / std::max(1, players) + 1;
        // Between two of the player's turns each other player draws and discards.
        const int turnSeconds = handSeconds(players, 2);
        int from = mark;
        for (int turns = 0;; ++turns)
        {
            step = QString("the rummy deal's turn %1").arg(turns + 1);
            std::optional<QRegularExpressionMatch> next;
            bool over = false;
            waitFor(step, turnSeconds, "neither the player's turn nor the deal's end in the room",
                    [&]
                    {
                        over = roomLine(from, ended).has_value();
                        return over || (next = roomLine(from, turn)).has_value();
                    });
            if (over)
            {
                std::printf("play check: the rummy deal ended after %d turns of the player\n", turns);
                return players;
            }
            if (turns >= mostTurns)
                fail(step, QString("the deal went on past the %1 turns its closed deck allows").arg(mostTurns));
            if (next->captured(1) != "draw")
                fail(step, "the room asks the player to " + next->captured(1) + " at a turn's start");
            waitFor(step, m_clientSeconds, "the draw button not shown at the player's turn",
                    [&] { return rummyButtonShown(m_screen.grab(rummyRect(window, "btnaction3")), window, "btnaction3"); });
            if (turns == 0)
            {
                settle(window.rect);
                shot("rummy-turn");
                // The hand dealt is one group: the sort button parts it into groups.
                waitFor(step, m_clientSeconds, "the sort button not shown with the hand dealt",
                        [&] { return rummyButtonShown(m_screen.grab(rummyRect(window, "btnrummysort")), window, "btnrummysort"); });
                const int sortMark = roomMark();
                m_screen.click(rummyRect(window, "btnrummysort").center());
                const QRegularExpressionMatch stored = waitRoomLine(
                    step, m_clientSeconds, QRegularExpression(QString("rummy table %1: connection \\d+ command 34( .*)?$").arg(tableId)),
                    "the room got no arrangement after the sort button", sortMark);
                if (!stored.captured(1).isEmpty())
                    fail(step, "the room refused the sorted arrangement:" + stored.captured(1));
                m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
                settle(window.rect);
                shot("rummy-sorted");
            }
            int actionMark = roomMark();
            m_screen.click(rummyRect(window, "btnaction3").center());
            waitRoomLine(step, m_clientSeconds,
                         QRegularExpression(QString("rummy table %1: player %2 draws from the closed deck$").arg(tableId, m_playerId)),
                         "the room saw no draw of the player", actionMark);
            waitRoomLine(step, m_clientSeconds, QRegularExpression(turnOf + "discard$"), "the room gave no turn to discard",
                         actionMark);
            // The card drawn flies to the hand: the hand is read once it has come to rest.
            settle(window.rect);
            // From the second turn on a card inside a group while the hand has one, else the card
            // drawn.
            std::optional<RummyCardInGroup> inGroup;
            if (turns >= 1)
                inGroup = rummyCardInsideAGroup(window);
            const QPoint card = inGroup ? inGroup->point : rummyCardAtRight(step, window);
            if (turns == 0)
                shot("rummy-drawn");
            m_screen.click(card);
            m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
            std::optional<QRect> discard;
            waitFor(step, m_clientSeconds, "the discard button not shown with a card chosen",
                    [&] { return (discard = rummyDiscardShown(m_screen.grab(window.rect), window)).has_value(); });
            if (turns == 0)
                shot("rummy-chosen");
            else if (inGroup && turns == 1)
                shot("rummy-chosen-in-group");
            actionMark = roomMark();
            m_screen.click(discard->center());
            const QRegularExpressionMatch discarded = waitRoomLine(
                step, m_clientSeconds,
                QRegularExpression(
                    QString("rummy table %1: player %2 discards (\\S+)$").arg(tableId, m_playerId)),
                "the room saw no discard of the player", actionMark);
            if (inGroup)
                checkRummyCardDiscarded(step, *inGroup, discarded.captured(1));
            // The discard button goes with the discard (the next turn's draw buttons share its
            // picture: the place is looked at until the room gives the player the next turn).
            const QImage discardFace = m_skin.picture("table", "table_rummy/btnaction2");
            waitFor(step, m_clientSeconds, "the discard button stayed after the discard",
                    [&]
                    {
                        return matchShare(m_screen.grab(*discard), *discard, discardFace) <= 0.6 ||
                               roomLine(actionMark, QRegularExpression(turnOf + "draw$")).has_value();
                    });
            if (turns == 0)
                shot("rummy-discarded");
            else if (inGroup && turns == 1)
                shot("rummy-discarded-in-group");
            from = actionMark;
        }
    }

    // The deal's results panel, as the player sees it: a line for each player dealt in, each with
    // its hand drawn in the cards cell, the winner's line first and the only one highlighted (none
    // when the closed deck ran out), and no line beyond them.
    void lookAtRummyResults(const ScreenWindow& window, const QString& tableId, int players, int mark)
    {
        const QString step = "the rummy deal's results";
        const QRegularExpressionMatch won = waitRoomLine(
            step, m_clientSeconds, QRegularExpression(QString("rummy table %1: deal \\d+ won by (seat \\d+|nobody)").arg(tableId)),
            "the room ended no deal", mark);
        const bool winner = won.captured(1).startsWith("seat");
        const QString node = "table_rummy_results";
        const QRect panel = tableRect(window, m_skin.rect("table", node));
        const QRect listSkin = m_skin.rect("table", node + "/list-view").translated(m_skin.rect("table", node).topLeft());
        const QRgb panelColour = QColor(m_skin.attribute("table", node + "/img@color")).rgb();
        // The strip above the list, right of the caption and left of the joker's label.
        const QRect strip = tableRect(window, QRect(m_skin.rect("table", node).x() + 506, listSkin.y() - 12, 80, 10));
        const auto shown = [&] { return colourShare(m_screen.grab(strip), strip, panelColour) > 0.9; };
        waitFor(step, m_clientSeconds, "no results panel in " + colourName(panelColour) + " shown", shown);
        settle(panel);
        const QImage image = shot("rummy-results");
        if (!shown())
            fail(step, "the results panel closed as it was looked at");

        // The list: a header line, then a line of three cells per row.
        const int header = m_skin.rect("table", node + "/list-view/cell[id=caption]").height();
        const int line = m_skin.rect("table", node + "/list-view/cell[id=cards]").height();
        const int cell = m_skin.rect("table", node + "/list-view/cell[id=cards]").width();
        const QImage rowPicture = m_skin.pictureFile("table", "img/rummy/results_row.png");
        const QRgb plain = mainColour(rowPicture, QRect(0, 0, rowPicture.width(), rowPicture.height() / 2));
        const QRgb highlighted = mainColour(rowPicture, QRect(0, rowPicture.height() / 2, rowPicture.width(), rowPicture.height() / 2));
        const QRgb face = qRgb(0xFA, 0xFA, 0xFA);
        QStringList seen;
        for (int row = 0; row <= players; ++row)
        {
            const int top = listSkin.y() + header + row * line;
            const QRect cards = tableRect(window, QRect(listSkin.x() + cell + 4, top + 3, cell - 8, line - 6));
            const QRect score = tableRect(window, QRect(listSkin.x() + 2 * cell + 120, top + 2, 100, line - 4));
            const double faces = colourShare(image, cards, face, 8);
            const bool lit = near(mainColour(image, score), highlighted, 3);
            const bool rowShown = near(mainColour(image, score), plain, 3) || lit;
            seen << QString("line %1: %2 % card faces, %3").arg(row + 1).arg(qRound(faces * 100)).arg(colourName(mainColour(image, score)));
            const QString where = " (" + seen.join("; ") + ")";
            if (row == players)
            {
                if (rowShown || faces > 0.05)
                    fail(step, QString("the results list a line more than the %1 players dealt in").arg(players) + where);
                break;
            }
            if (!rowShown)
                fail(step, QString("the results list %1 lines of the %2 players dealt in").arg(row).arg(players) + where);
            if (faces < 0.15)
                fail(step, QString("the results' line %1 shows no hand in its cards cell").arg(row + 1) + where);
            if (lit != (winner && row == 0))
                fail(step, QString("the results' line %1 is %2highlighted; the room's deal was won by %3")
                               .arg(row + 1).arg(lit ? "" : "not ").arg(won.captured(1)) + where);
        }
        std::printf("play check: the rummy results: %s\n", seen.join("; ").toUtf8().constData());
    }

    // ---- the tournaments --------------------------------------------------------------------

    void registerForSitAndGo()
    {
        const QString step = "register for the Sit&Go";
        // The lobby's top tabs: cash, tournaments, Sit&Go, promotions, rewards.
        // The tab shows selected as the cash tab did (the lists of both tabs lie in one place and
        // have rows of one look: the Sit&Go rows are read once the tab is the Sit&Go one).
        const QRect cashTab = lobbyRect(m_skin.rect("client", "mainlobby/gtype_tabs/tab_1_out_of_5_top")).adjusted(3, 3, -3, -3);
        const QRect sitAndGoTab = lobbyRect(m_skin.rect("client", "mainlobby/gtype_tabs/tab_3_out_of_5_top")).adjusted(3, 3, -3, -3);
        const QRgb selectedTab = mainColour(m_screen.grab(cashTab), cashTab);
        m_screen.click(sitAndGoTab.center());
        // The pointer leaves the tab, which it would show lit.
        m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
        waitFor(step, m_clientSeconds, "the Sit&Go tab did not show selected (" + colourName(selectedTab) + ")",
                [&] { return mainColour(m_screen.grab(sitAndGoTab), sitAndGoTab) == selectedTab; });
        std::vector<QPoint> rows;
        const auto listed = [&]
        {
            for (const char* grid : {"sitandgo-grid", "tournaments-grid"})
            {
                rows = listRows(grid);
                if (!rows.empty())
                    return true;
            }
            return false;
        };
        waitFor(step, m_clientSeconds, "the Sit&Go list shows no rows", listed);
        // The tab's lists and panels take their places; its rows are read again from the still
        // lobby.
        settle(m_lobby.rect);
        waitFor(step, m_clientSeconds, "the Sit&Go list shows no rows", listed);
        shot("sit-and-go-list");
        m_screen.click(rows.front());
        // The selected Sit&Go's details in the lobby's side column, with its buttons.
        settle(m_lobby.rect);
        shot("sit-and-go-selected");
        auto before = windowIds();
        // The selected tournament's details panel, where the skin has one, holds the lobby button.
        QPoint gotoLobby = lobbyNode("btn_goto_tournament_lobby");
        if (m_skin.has("client", "mainlobby_tournament_details/btn_goto_tournament_lobby"))
        {
            const QRect panel = m_skin.rect("client", "mainlobby_tournament_details");
            const QRect button =
                lobbyRect(m_skin.rect("client", "mainlobby_tournament_details/btn_goto_tournament_lobby").translated(panel.topLeft()));
            gotoLobby = button.center();
            // The details panel comes with the room's information on the tournament, in place
            // of the column's own until then, whose lobby button has the same face near the same
            // place: a person clicks the details' button once the details are seen, with their
            // Register button beside it, which the column's own lacks.
            const QImage face = m_skin.picture("client", "mainlobby_tournament_details/btn_goto_tournament_lobby");
            const QRect registerButton = lobbyRect(
                m_skin.rect("client", "mainlobby_tournament_details/btn_register_for_tournament").translated(panel.topLeft()));
            const QImage registerFace = m_skin.picture("client", "mainlobby_tournament_details/btn_register_for_tournament");
            waitFor(step, m_clientSeconds, "the tournament's details show no lobby and register buttons", [&] {
                return matchShare(m_screen.grab(button), button, face) > 0.4 &&
                       matchShare(m_screen.grab(registerButton), registerButton, registerFace) > 0.4;
            });
        }
        m_screen.click(gotoLobby);
        const ScreenWindow lobby = waitNewWindow(step, before, QSize(300, 200), m_clientSeconds, "tournament lobby");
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
        const ScreenWindow dialog = waitNewWindow(step, before, QSize(200, 150), m_clientSeconds, "registration dialog");
        shot("registration");
        const QRegularExpression registered(QString("RegisterInTournament %1$").arg(kSitAndGoId));
        // Return takes the dialog's default button: one key, one registration.
        m_screen.pressReturn();
        waitRoomLine(step, m_clientSeconds, registered, "the room saw no registration for the Sit&Go", registerMark);
        waitFor(step, m_clientSeconds, "the registration dialog stayed", [&] { return !windowById(dialog.id).has_value(); });
        // Whatever the registration showed (its answer) is closed with Return.
        for (const ScreenWindow& w : shownWindows())
        {
            if (w.id != m_lobby.id && w.id != lobby.id && before.count(w.id) == 0)
            {
                shot("registered");
                m_screen.pressReturn();
                waitFor(step, m_clientSeconds, "the registration's answer stayed after Return",
                        [&] { return !windowById(w.id).has_value(); });
            }
        }
        shot("registered-lobby");
        // The scripted players fill the Sit&Go a few seconds later and its table opens.
        waitRoomLine(step, m_clientSeconds, QRegularExpression(QString("tournament %1 starts").arg(kSitAndGoId)),
                     "the room did not start the Sit&Go", registerMark);
        const ScreenWindow table = waitNewWindow(step, before, QSize(400, 280), m_clientSeconds, "Sit&Go table");
        shot("sit-and-go-started");
        tileSitAndGoTable(table);
    }

    // The Sit&Go's table, opened by itself, is tiled by its Tile button: one table takes the
    // screen's fitted size, centred. It comes to rest whole on the screen, at least its skin's
    // least size, its picture scaled with it (the player's turn shows its action buttons at their
    // scaled places).
    void tileSitAndGoTable(const ScreenWindow& opened)
    {
        const QString step = "tile the Sit&Go table";
        pressTileButton(step, opened);
        const ScreenWindow tiled = restingWindow(opened);
        const QRect screen(QPoint(0, 0), m_screen.size());
        const QString where = QString("%1x%2 at %3,%4")
                                  .arg(tiled.rect.width())
                                  .arg(tiled.rect.height())
                                  .arg(tiled.rect.x())
                                  .arg(tiled.rect.y());
        if (!screen.contains(tiled.rect))
            fail(step, "the tiled table (" + where + ") runs past the screen's edge");
        const QRect least = m_skin.rect("table", "table/min-size");
        if (tiled.rect.width() < least.width() || tiled.rect.height() < least.height())
            fail(step, "the tiled table (" + where + ") is smaller than its skin's least size");
        // The lobby and the tournament lobby opened beside it stay in view.
        std::vector<std::pair<QString, unsigned long>> lobbies{{"the lobby", m_lobby.id}};
        if (m_tournamentLobby)
            lobbies.emplace_back("the tournament lobby", m_tournamentLobby->id);
        for (const auto& [name, id] : lobbies)
        {
            const std::optional<ScreenWindow> lobby = windowById(id);
            if (lobby && lobby->rect.intersects(tiled.rect))
                fail(step, "the tiled table (" + where + ") covers " + name);
        }
        waitFor(step, handSeconds(6), "no turn of the player shown at the tiled table's scaled places",
                [&] { return !actionButtons(tiled).empty(); });
        settle(tiled.rect, 500);
        shot("sit-and-go-tiled");
    }

    // Three stud tables opened one after another from the lobby's stud row: the first is tiled by
    // its Tile button, each next one is tiled with the others as it opens (the tile layout stays
    // the player's choice). Each time every table comes to rest whole on the screen and draws its
    // whole picture scaled into its window: its Tile button shows at its scaled place (a table
    // still drawn at its design size shows only its top-left part there).
    void tileTablesOneAfterAnother()
    {
        m_layoutNode = "table";
        m_seatNode = "seat";
        const auto studList = [](const QString& name, const QString& tab, QChar game)
        {
            return LobbyList{name, {"gtype_tabs/" + tab + "|pot_type_tabs/fixed"}, "game-tables-grid",
                             [game](const RoomTable& t) { return t.game == game; }};
        };
        const std::vector<std::pair<QString, LobbyList>> tables{
            {"Seven Stud Street", studList("seven-card stud", "tab_1_out_of_7", 'S')},
            {kStudHiLoTable, studList("stud hi-lo", "tab_2_out_of_7", 'T')},
            {"Razz Row", studList("razz", "tab_3_out_of_7", 'R')}};
        std::vector<std::pair<RoomTable, ScreenWindow>> opened;
        for (const auto& [name, list] : tables)
        {
            const RoomTable table = roomTable(name);
            LobbyList shown = list;
            // The stud menu shows its row once; its tabs then stand where the limit choices were.
            if (opened.empty())
                shown.clicks.prepend("gtype_tabs/tab_4_out_of_11");
            const ScreenWindow window = openTable(table, shown);
            if (opened.empty())
                pressTileButton("tile the first table", window);
            opened.emplace_back(table, window);
            checkTablesTiled(opened);
        }
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            leaveTable(restingWindow(it->second), QString::number(it->first.seats));
    }

    // The table's Tile button, with one click; the table moves or takes another size.
    void pressTileButton(const QString& step, const ScreenWindow& window)
    {
        const QRect before = window.rect;
        m_screen.click(tableRect(window, m_skin.rect("table", "table/btn-tables-tile")).center());
        m_screen.moveTo(QPoint(m_screen.size().width() - 1, m_screen.size().height() - 1));
        waitFor(step, m_clientSeconds, "the table did not move or change its size after its Tile button",
                [&]
                {
                    const std::optional<ScreenWindow> now = windowById(window.id);
                    return now && now->rect != before;
                });
    }

    // Every open table tiled: at rest on the screen, none over another, each drawing its Tile
    // button at the place the skin gives it scaled into the window.
    void checkTablesTiled(const std::vector<std::pair<RoomTable, ScreenWindow>>& opened)
    {
        const QString step = QString("tile %1 tables").arg(opened.size());
        const QRect screen(QPoint(0, 0), m_screen.size());
        std::vector<ScreenWindow> resting;
        for (const auto& entry : opened) resting.push_back(restingWindow(entry.second));
        for (std::size_t i = 0; i < resting.size(); ++i)
        {
            const ScreenWindow& w = resting[i];
            const QString where = QString("%1 (%2x%3 at %4,%5)")
                                      .arg(opened[i].first.name)
                                      .arg(w.rect.width())
                                      .arg(w.rect.height())
                                      .arg(w.rect.x())
                                      .arg(w.rect.y());
            if (!screen.contains(w.rect))
                fail(step, "the tiled table " + where + " runs past the screen's edge");
            for (std::size_t j = 0; j < i; ++j)
                if (resting[j].rect.intersects(w.rect))
                    fail(step, "the tiled table " + where + " lies over " + opened[j].first.name);
            const QRect tile = tableRect(w, m_skin.rect("table", "table/btn-tables-tile"));
            const QImage face = m_skin.picture("table", "table/btn-tables-tile");
            double share = 0;
            waitUpTo(m_clientSeconds * 1000, [&] { return (share = matchShare(m_screen.grab(tile), tile, face)) > 0.45; });
            if (share <= 0.45)
                fail(step, QString("the tiled table %1 does not draw its Tile button at its scaled place %2,%3 "
                                   "(%4 of it matches)")
                               .arg(where)
                               .arg(tile.x())
                               .arg(tile.y())
                               .arg(share, 0, 'f', 2));
        }
        shot(QString("tiled-%1-tables").arg(opened.size()));
    }

    // The windows stacked over a point of a window (the window itself not among them).
    std::vector<ScreenWindow> windowsAbove(unsigned long id, QPoint at) const
    {
        std::vector<ScreenWindow> over;
        bool above = false;
        for (const ScreenWindow& w : shownWindows())
        {
            if (w.id == id)
                above = true;
            else if (above && w.rect.contains(at))
                over.push_back(w);
        }
        return over;
    }
    std::vector<ScreenWindow> windowsOverLobby(QPoint at) const { return windowsAbove(m_lobby.id, at); }

    // Brings the lobby in front of the windows over that point of it, as a player would: the
    // tournament lobby opened for the registration is closed through its Close button; then the
    // lobby is clicked where it shows, which raises it under a window manager (none runs here, so
    // the check raises it as one would). A tournament table's own lobby button opens the
    // tournament's lobby, not this one.
    void bringLobbyForward(const QString& step, QPoint at)
    {
        if (m_tournamentLobby.has_value() && windowById(m_tournamentLobby->id).has_value())
        {
            // A table tiled over it is raised past first, as a window manager would let a click
            // on the tournament lobby do.
            const QPoint close = dialogPoint(*m_tournamentLobby, m_tournamentLobbyNode, "btn_close", false);
            if (!windowsAbove(m_tournamentLobby->id, close).empty())
            {
                m_screen.raise(m_tournamentLobby->id);
                waitFor(step, m_clientSeconds, "the tournament lobby did not come to the front",
                        [&] { return windowsAbove(m_tournamentLobby->id, close).empty(); });
            }
            m_screen.click(close);
            waitFor(step, m_clientSeconds, "the tournament lobby stayed after its Close button",
                    [&] { return !windowById(m_tournamentLobby->id).has_value(); });
        }
        if (windowsOverLobby(at).empty())
            return;
        m_screen.raise(m_lobby.id);
        waitFor(step, m_clientSeconds, "the lobby did not come to the front", [&] { return windowsOverLobby(at).empty(); });
    }

    // A shown window once its place has stayed the same over three readings 100 ms apart (within
    // the client's margin; as it stands then when it never rests).
    ScreenWindow restingWindow(const ScreenWindow& shown)
    {
        ScreenWindow last = windowById(shown.id).value_or(shown);
        int same = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(m_clientSeconds);
        while (same < 3 && std::chrono::steady_clock::now() < until)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const ScreenWindow now = windowById(shown.id).value_or(last);
            same = now.rect == last.rect ? same + 1 : 0;
            last = now;
        }
        return last;
    }

    // Answers a question box yes through its Yes button, placed from the box's bottom as the skin
    // places it; where no button shows there the box has the keys (Return takes its default).
    void answerYes(const ScreenWindow& shown)
    {
        // The box where it comes to rest: it is mapped first and placed over its window a moment
        // later, and a click made at the place it had first lands beside it.
        const ScreenWindow box = restingWindow(shown);
        if (box.rect != shown.rect)
            std::printf("play check: the question moved from %d,%d to %d,%d before it rested\n", shown.rect.x(),
                        shown.rect.y(), box.rect.x(), box.rect.y());
        const QSize design = m_skin.rect("client", "message_box/original-size").size();
        const double scale = static_cast<double>(box.rect.width()) / design.width();
        const QRect skin = m_skin.rect("client", "message_box/btn_yes");
        const QRect yes(box.rect.bottomLeft() + QPoint(qRound(skin.x() * scale),
                                                         -qRound((design.height() - skin.y()) * scale)),
                        QSize(qRound(skin.width() * scale), qRound(skin.height() * scale)));
        // No window manager keeps the box above its window on this display: a box its table
        // covers at its Yes (the table raised over it) is raised, as a window manager would keep
        // it, before the one click.
        if (!windowsAbove(box.id, yes.center()).empty())
        {
            std::printf("play check: the question is covered at its Yes; raised\n");
            m_screen.raise(box.id);
            waitFor("answer yes", m_clientSeconds, "the question did not come to the front",
                    [&] { return windowsAbove(box.id, yes.center()).empty(); });
        }
        const bool seen = matchShare(m_screen.grab(yes), yes, m_skin.picture("client", "message_box/btn_yes"), 24) > 0.3;
        if (seen)
            m_screen.click(yes.center());
        else
            m_screen.pressReturn();
        // One answer: the box goes within the margin.
        waitFor("answer yes", m_clientSeconds, QString("the question stayed after its %1").arg(seen ? "Yes" : "Return"),
                [&] { return !windowById(box.id).has_value(); });
    }

    void logout()
    {
        const QString step = "log out";
        bringLobbyForward(step, lobbyNode("btn_logout"));
        shot("lobby-in-front");
        const auto before = windowIds();
        const int mark = roomMark();
        m_screen.click(lobbyNode("btn_logout"));
        // The question (a tournament table is open) is answered yes; it comes before the logout.
        const QRegularExpression loggedOut("logout of player " + m_playerId + "$");
        std::optional<ScreenWindow> question;
        waitUpTo(m_clientSeconds * 1000,
                 [&] { return (question = shownNewWindow(before, QSize(150, 60))) || roomLine(mark, loggedOut); });
        if (question)
        {
            whenDrawn(*question);
            shot("logout-question");
            answerYes(*question);
        }
        waitRoomLine(step, m_clientSeconds, loggedOut, "the room saw no logout", mark);
        const QRect button = lobbyRect(m_skin.rect("client", "mainlobby/btn_login"));
        const QImage face = m_skin.picture("client", "mainlobby/btn_login");
        waitFor(step, m_clientSeconds, "the login button did not come back",
                [&] { return matchShare(m_screen.grab(button), button, face) > 0.4; });
        settle(m_lobby.rect);
        shot("logged-out");
    }

    // Ends the client as a player does: the lobby's Lobby menu, its Exit (the menu's last
    // command), the question whether to close the application answered Yes; the client and every
    // process under it (the web engine's zygotes and renderers) end within the margin. Its exit
    // status is scripts/play.sh's to read, which started it.
    void exitThroughLobbyMenu()
    {
        const QString step = "exit through the lobby's menu";
        // The menu bar stands over the skin's area; "Lobby" is its first title.
        const QPoint lobbyTitle = m_lobby.rect.topLeft() + QPoint(20, std::max(1, m_lobbyTop / 2));
        bringLobbyForward(step, lobbyTitle);
        const auto popups = [&]
        {
            std::vector<ScreenWindow> shown;
            for (const ScreenWindow& w : m_screen.windows())
            {
                // The menu drops from its title, over the top of the lobby's skin area.
                if (w.overrideRedirect && w.rect.width() >= 40 && w.rect.height() >= 40 &&
                    w.rect.contains(lobbyTitle.x(), m_lobby.rect.top() + m_lobbyTop + 4))
                    shown.push_back(w);
            }
            return shown;
        };
        m_screen.click(lobbyTitle);
        std::optional<ScreenWindow> menu;
        waitFor(step, m_clientSeconds, "the Lobby menu did not open under its title",
                [&]
                {
                    const std::vector<ScreenWindow> shown = popups();
                    if (!shown.empty())
                        menu = shown.back();
                    return menu.has_value();
                });
        settle(menu->rect, 500);
        shot("lobby-menu");
        const auto before = windowIds();
        // Exit is the menu's last row: a point a row's half above its bottom edge.
        m_screen.click(QPoint(menu->rect.left() + menu->rect.width() / 3, menu->rect.bottom() - kMenuRowHalf));
        const ScreenWindow question =
            waitNewWindow(step, before, QSize(150, 60), m_clientSeconds, "question whether to close the application");
        shot("exit-question");
        // The processes under the client now: those the question's answer must end too (the
        // client's end hands its orphans to another parent, where they are no longer found).
        const std::vector<ProcessId> tree = processTree(m_options.clientPid);
        if (tree.empty() || tree.front().pid != m_options.clientPid)
            fail(step, QString("the client's process %1 had ended before its Exit was answered").arg(m_options.clientPid));
        QStringList names;
        for (const ProcessId& p : tree) names << QString("%1 %2").arg(processName(p.pid)).arg(p.pid);
        std::printf("play check: the client's processes: %s\n", names.join(", ").toUtf8().constData());
        answerYes(question);
        std::vector<ProcessId> left;
        const auto since = Clock::now();
        const bool ended = waitUpTo(m_clientSeconds * 1000,
                                    [&]
                                    {
                                        left.clear();
                                        for (const ProcessId& p : tree)
                                            if (processRuns(p))
                                                left.push_back(p);
                                        return left.empty();
                                    });
        if (!ended)
        {
            QStringList still;
            for (const ProcessId& p : left) still << QString("%1 %2").arg(processName(p.pid)).arg(p.pid);
            fail(step, QString("%1 of the client's %2 processes still ran %3 s after the Yes: %4")
                           .arg(left.size())
                           .arg(tree.size())
                           .arg(m_clientSeconds)
                           .arg(still.join(", ")));
        }
        noteWait(step, "the client's processes did not end", since, m_clientSeconds);
        if (!shownWindows().empty())
            fail(step, "the client's processes ended, a window still shown");
        shot("exited");
    }

    std::string actionsText() const
    {
        std::string text;
        for (const auto& [kind, count] : m_actions)
            text += (text.empty() ? "" : ", ") + kind.toStdString() + " " + std::to_string(count);
        return text;
    }

    // The longest a hand of a table of that many seats takes at the room's pace: every player acts
    // in every betting round (and draw), the hands' pause, and the margin.
    int handSeconds(int seats, int rounds = kBettingRounds) const
    {
        const long long ms = static_cast<long long>(seats) * rounds * m_options.stepMs + m_options.handPauseMs;
        return static_cast<int>((ms + 999) / 1000) + m_clientSeconds;
    }

    Options m_options;
    CXScreen& m_screen;
    CSkinPlaces& m_skin;
    // The bound of a step the client owes: not a pace, every wait ends when its event comes.
    const int m_clientSeconds;
    std::set<QString> m_keys;
    const QRegularExpression m_keyPattern{"^[a-z0-9]+([-_][a-z0-9]+)*(\\.[a-z0-9]+([-_][a-z0-9]+)*)+$"};
    ScreenWindow m_lobby;
    int m_lobbyTop = 0;
    // The table skin's layout and seat nodes of the table played (TablePlay).
    QString m_layoutNode = "table";
    QString m_seatNode = "seat";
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
    long long m_turnsShownMs = 0;
    int m_turnsShown = 0;
    double m_slowestWait = 0;
    QString m_slowestWaitStep;
    const Clock::time_point m_started = Clock::now();
    // The shot being written (shot); destroyed first, it ends its writing before the rest goes.
    std::future<void> m_saving;
};

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "zad_play_check: %s\nusage: zad_play_check --content <folder> --out <folder> --room-log <file> "
                 "[--hands N] [--name NAME] [--part %s [--share I --shares N]]\n"
                 "       [--step-ms N --hand-pause-ms N --margin-s N] [--client-pid N]\n",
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
        else if (name == "--client-pid")
        {
            bool ok = false;
            options.clientPid = value.toInt(&ok);
            if (!ok || options.clientPid < 1)
                return usage("--client-pid takes the client's process id");
        }
        else if (name == "--share" || name == "--shares" || name == "--step-ms" || name == "--hand-pause-ms" ||
                 name == "--margin-s")
        {
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok || number < 0 || number > 600000)
                return usage("a pace or share takes a number from 0 to 600000");
            int& field = name == "--share"           ? options.share
                         : name == "--shares"        ? options.shares
                         : name == "--step-ms"       ? options.stepMs
                         : name == "--hand-pause-ms" ? options.handPauseMs
                                                     : options.marginSeconds;
            field = number;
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
    if (options.shares < 1 || options.shares > 20 || options.share < 1 || options.share > options.shares)
        return usage("--share I of --shares N: 1 <= I <= N <= 20");
    if (options.shares > 1 && options.part.isEmpty())
        return usage("--shares splits a part (--part)");
    if (options.marginSeconds < 1 || options.marginSeconds > 600)
        return usage("--margin-s takes 1 to 600 seconds");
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
