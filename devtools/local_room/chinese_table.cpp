/*
 * Runs one Chinese-poker table as a small state machine driven by time. advance() is the clock:
 * once the current deadline has passed it takes one step, from Idle to a deal, from turn to turn
 * while rows are laid, to the showdown and back to Idle. Requests from clients change seats or lay
 * rows between those steps, and the changes they make are queued as whole states, one per
 * follower, which the next advance() hands out. Phase, active seat and deadline are shared by both
 * paths, so calls must not overlap.
 */
#include "devtools/local_room/chinese_table.h"

#include <algorithm>
#include <stdexcept>

#include "devtools/local_room/room_log.h"
#include "devtools/local_room/seat_rules.h"
#include "devtools/local_room/table_state_reply.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_player_info.h"
#include "tests/support/game_room.h"

namespace zad::localroom
{
namespace
{

using zad::test::RoomResult;

constexpr std::int32_t kArrange = 21;
// Being the largest 32-bit value, it also fails every "m_active < m_seats.size()" test, so storing
// it in m_active at the showdown means that nobody is to act.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Four seats times 13 cards use exactly the 52-card deck, which is why the constructor accepts no
// fifth seat.
constexpr std::size_t kHandSize = 13;
// Seat flags of the Chinese-poker states: the rows are laid (the seat's cards locked), and the
// combinations of its rows are shown.
constexpr std::uint32_t kRowsLaid = 0x10000;
constexpr std::uint32_t kShowCombinations = 0x40000;

const char* const kScriptedNames[] = {"Jade", "Kwan", "Lin", "Mei", "Nox", "Orla", "Pim", "Quin", "Rudi"};

std::uint32_t nextGameId()
{
    // The counter is shared by all tables of the process, so two tables never show the same game
    // id during a run; the first hand gets 80001. It has no lock of its own and relies on the
    // callers being serialised.
    static std::uint32_t id = 80000;
    return ++id;
}

// Joins the rows into one card set and marks where each ends, so a follower sees the 3-5-5 layout
// even when hidden is set: each card is then sent as -1, but the number of cards and the part
// sizes stay true.
Poker::CCardsSet laidCards(const ChineseRows& rows, bool hidden)
{
    Poker::CCardsSet set;
    for (const std::vector<std::int32_t>& row : rows)
    {
        set.appendCards(hidden ? std::vector<std::int32_t>(row.size(), -1) : row);
        set.addPart(static_cast<std::int32_t>(row.size()));
    }
    return set;
}

zad::base::CStringUtf8 utf8(const std::string& text)
{
    return zad::base::CStringUtf8(text.c_str(), text.size());
}

}  // namespace

CChineseTable::CChineseTable(ChineseTableConfig config, std::uint32_t seed)
    : m_config(std::move(config)), m_random(seed)
{
    if (m_config.seats < 2 || m_config.seats > 4)
        throw std::invalid_argument("a Chinese-poker table has 2 to 4 seats");
    // Buy-in limits, the most a hand may cost and all payments are multiples of the unit; at zero
    // every stack would pass the checks and no hand would move a chip.
    if (m_config.unit <= 0)
        throw std::invalid_argument("a point is worth at least one chip");
    m_seats.resize(m_config.seats);
    // One seat stays free for a client.
    const std::uint32_t players = std::min(m_config.scriptedPlayers, m_config.seats - 1);
    for (std::uint32_t n = 0; n < players; ++n)
    {
        Seat& seat = m_seats[n];
        seat.used = true;
        // Ids and nicks are derived from the table id, so they are the same on every run. Table 7
        // with three scripted players gets ids 900070 to 900072 and name indexes 7, 8 and 0, each
        // nick ending in 7. At most three are seated, so the nine names cannot repeat within a
        // table.
        seat.playerId = 900000 + m_config.id * 10 + n;
        seat.nick = std::string(kScriptedNames[(m_config.id + n) % 9]) + std::to_string(m_config.id);
        seat.stack = maxBuyIn();
    }
    // The deal moves the button on before using it, so starting at the last seat puts the first
    // hand's button on seat 0, or on the next seat that is in the hand.
    m_button = m_config.seats - 1;
}

CChineseTable::~CChineseTable() = default;

std::vector<std::pair<std::uint32_t, std::string>> CChineseTable::scriptedPlayers() const
{
    std::vector<std::pair<std::uint32_t, std::string>> out;
    for (const Seat& seat : m_seats)
        if (seat.used && !seat.human)
            out.emplace_back(seat.playerId, seat.nick);
    return out;
}

std::uint32_t CChineseTable::seatOf(int connection) const
{
    const std::uint32_t s = clientSeatOf(m_seats, connection);
    return s == kNoSeat ? kNone : s;
}

std::uint32_t CChineseTable::heldSeat(int connection) const
{
    // A seat the connection sits at wins over one it only holds reserved. The reservation counts
    // just while the seat is unused, so a leftover hold on a taken seat is not reported.
    const std::uint32_t own = seatOf(connection);
    if (own != kNone)
        return own;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (!m_seats[s].used && m_seats[s].reserved.by == connection)
            return s;
    return kNone;
}

std::int64_t CChineseTable::mostLoss() const
{
    // Counts every other seat of the table, not just those dealt in, so the chips required do not
    // change with attendance: on a four-seat table a two-player hand still asks for three
    // opponents' worth.
    return static_cast<std::int64_t>(m_seats.size() - 1) * kChineseMostLostPerOpponent * m_config.unit;
}

std::unique_ptr<Poker::CMessage> CChineseTable::watch(int connection)
{
    // Watching twice must not add a second entry, since broadcast() queues one state per entry.
    // The current state is returned directly rather than queued, so the caller can send it as its
    // answer.
    if (std::find(m_watchers.begin(), m_watchers.end(), connection) == m_watchers.end())
        m_watchers.push_back(connection);
    return stateFor(connection);
}

void CChineseTable::unwatch(int connection)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), connection), m_watchers.end());
}

RoomResult CChineseTable::seatRefusal(int connection, std::int32_t seat) const
{
    return zad::localroom::seatRefusal(m_seats, connection, seat);
}

RoomResult CChineseTable::reserve(int connection, std::int32_t seat, std::uint32_t playerId, const std::string& nick)
{
    if (RoomResult refused = seatRefusal(connection, seat); refused.code != 0)
        return refused;
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    // Dropping the old hold only after the new seat was accepted means a refused request leaves
    // the earlier reservation as it was, while a granted one leaves the connection holding a
    // single seat.
    unreserve(connection);
    chair.reserved.hold(connection, playerId, nick);
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) + " reserves seat " +
            std::to_string(seat));
    // The client's buy-in dialog stays open while its states show it holding the seat.
    broadcast();
    return {0, -1, ""};
}

void CChineseTable::unreserve(int connection)
{
    for (Seat& seat : m_seats)
        if (seat.reserved.by == connection)
            seat.reserved.release();
}

RoomResult CChineseTable::sitDown(int connection, std::uint32_t playerId, const std::string& nick, std::int32_t seat,
                                  std::int64_t cash)
{
    // The player's own seat: the money it brings is added to the seat (a player left short of the
    // most a hand may cost sits out until it has that again).
    const std::uint32_t own = seatOf(connection);
    if (own != kNone && seat >= 0 && static_cast<std::uint32_t>(seat) == own)
        return addCash(own, cash);
    if (RoomResult refused = seatRefusal(connection, seat); refused.code != 0)
        return refused;
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    // With the default unit of 10 the limits are 400 and 2000 chips, both included. Nothing has
    // been changed yet at this point, so a refusal leaves the seat and any reservation untouched.
    if (cash < minBuyIn() || cash > maxBuyIn())
        return {1, -1, "the buy-in is outside " + std::to_string(minBuyIn()) + " .. " + std::to_string(maxBuyIn())};
    seatClient(chair, connection, playerId, nick, cash);
    if (std::find(m_watchers.begin(), m_watchers.end(), connection) == m_watchers.end())
        m_watchers.push_back(connection);
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) + " sits at seat " +
            std::to_string(seat) + " with " + std::to_string(cash));
    broadcast();
    return {0, -1, ""};
}

RoomResult CChineseTable::addCash(std::uint32_t s, std::int64_t cash)
{
    Seat& seat = m_seats[s];
    if (cash <= 0)
        return {1, -1, "no money to add"};
    // Testing cash against the maximum first keeps the sums that follow small enough not to
    // overflow. With a unit of 10, a stack of 1500 may take 500 more but not 600, and a stack of
    // 100 needs at least 300 to reach the minimum.
    if (cash > maxBuyIn() || seat.stack + cash < minBuyIn() || seat.stack + cash > maxBuyIn())
        return {1, -1, "the stack would be outside " + std::to_string(minBuyIn()) + " .. " +
                           std::to_string(maxBuyIn())};
    // A hand's points are paid from the stack it began with or more: the chips may join at once.
    seat.stack += cash;
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " adds " +
            std::to_string(cash) + " at seat " + std::to_string(s) + ", stack " + std::to_string(seat.stack));
    broadcast();
    return {0, -1, ""};
}

RoomResult CChineseTable::play(int connection, std::int32_t action, const std::vector<std::int32_t>& indexes)
{
    // The tests run in a fixed order because later ones index m_seats with s, which is valid only
    // once the "not seated" case is ruled out. The card indexes are parsed last, and rows is used
    // only if that succeeded.
    const std::uint32_t s = seatOf(connection);
    RoomResult refused{0, -1, ""};
    ChineseRows rows;
    if (s == kNone)
        refused = {1, -1, "not seated"};
    else if (action != kArrange)
        refused = {1, -1, "action " + std::to_string(action) + " is not played here"};
    else if (m_phase != Phase::Arranging || !m_seats[s].inHand)
        refused = {1, -1, "no hand to arrange"};
    else if (m_seats[s].arranged)
        refused = {1, -1, "the rows are already laid"};
    else if (m_active != s)
        refused = {1, -1, "not your turn"};
    else if (std::string error; !rowsFromIndexes(m_seats[s].cards, indexes, rows, error))
        refused = {1, -1, error};
    // Offering the turn again does not move m_nextAt, so repeated bad arrangements cannot stretch
    // the player's time: the state sent still counts down to the same deadline.
    if (refused.code != 0)
    {
        roomLog("table " + std::to_string(m_config.id) + ": arrangement refused: " + refused.text);
        // The player's window put its controls away when it sent the rows: its turn is offered again.
        if (s != kNone && m_phase == Phase::Arranging && m_active == s && !m_seats[s].arranged)
            broadcast();
        return refused;
    }
    // Nothing is broadcast here. The deadline is pulled back to the last step's time, so the next
    // advance() finds the step due, skips laying because the seat is already arranged, and
    // nextTurn() or showDown() sends the new state.
    lay(s, rows);
    ++m_clientActions;
    // The next seat's turn comes with the room's next step.
    m_nextAt = m_lastAdvance;
    return {0, -1, ""};
}

RoomResult CChineseTable::standUp(int connection)
{
    // Standing up without a seat counts as success and sends nothing, which lets disconnected()
    // call this for any connection, including one that only watched.
    const std::uint32_t s = seatOf(connection);
    if (s == kNone)
        return {0, -1, ""};
    // In the middle of a hand the seat plays on: arranged by the room at its turn, gone after.
    if (m_phase != Phase::Idle && m_seats[s].inHand)
        m_seats[s].connected = false;
    else
        m_seats[s] = Seat{};
    broadcast();
    return {0, -1, ""};
}

void CChineseTable::disconnected(int connection)
{
    // The connection leaves the watchers first, so the broadcast that standUp() may cause builds
    // no state for a client that is gone.
    unwatch(connection);
    unreserve(connection);
    standUp(connection);
}

std::unique_ptr<Poker::CMessage> CChineseTable::tableState(std::uint32_t requestId) const
{
    std::vector<SeatedRow> rows;
    for (std::size_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.used)
            rows.push_back({static_cast<std::uint32_t>(s), seat.playerId, seat.nick, seat.stack});
    }
    return makeTableStateReply(requestId, m_config.id, rows);
}

std::uint32_t CChineseTable::playerCount() const
{
    return static_cast<std::uint32_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used; }));
}

std::int64_t CChineseTable::chipsOf(std::uint32_t playerId) const
{
    // Player ids are compared on used seats only, because a free seat keeps the default id 0 and
    // would otherwise answer for a player with that id.
    for (const Seat& seat : m_seats)
        if (seat.used && seat.playerId == playerId)
            return seat.stack;
    return -1;
}

std::int64_t CChineseTable::chipsAtTable() const
{
    std::int64_t chips = 0;
    for (const Seat& seat : m_seats)
        if (seat.used)
            chips += seat.stack;
    return chips;
}

std::size_t CChineseTable::clientsSeated() const
{
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used && s.human; }));
}

std::size_t CChineseTable::clientsInHand() const
{
    // The inHand flags outlive the hand until the next deal, so the phase has to be tested before
    // they are counted.
    if (m_phase == Phase::Idle)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used && s.human && s.inHand; }));
}

void CChineseTable::startHand(Clock::time_point now)
{
    std::vector<std::uint32_t> players;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (seat.used && seat.human && !seat.connected)
            seat = Seat{};
        // A scripted player short of chips buys in again between hands.
        if (seat.used && !seat.human && seat.stack < mostLoss())
            seat.stack = maxBuyIn();
        // Eligibility is settled once, here. Chips can only be added to a stack until the
        // showdown, so whoever passes this test can cover the worst score; a player who falls
        // short keeps the seat but is dealt no cards.
        seat.inHand = seat.used && seat.stack >= mostLoss();
        seat.arranged = false;
        seat.cards.clear();
        seat.rows = ChineseRows{};
        seat.points = 0;
        if (seat.inHand)
            players.push_back(s);
    }
    if (players.size() < 2)
    {
        // A lone eligible player must not remain marked as in a hand. The table stays Idle and
        // tries again after the pause; since this returns before the batch is touched, waiting for
        // players uses up none of its hands.
        for (Seat& seat : m_seats) seat.inHand = false;
        m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
        return;
    }
    m_gameId = nextGameId();
    // A batch starts with the first hand and again once the last one's batch is full.
    if (m_config.batchHands != 0)
    {
        if (m_batchIndex == 0 || m_batchIndex >= m_config.batchHands)
        {
            // Results are cleared at the deal and not when the batch fills, so the pause after its
            // last hand still shows them all. With four hands the index runs 1, 2, 3, 4 and then 1
            // again.
            m_batchIndex = 1;
            m_batchResults.clear();
        }
        else
            ++m_batchIndex;
    }
    std::vector<std::int32_t> deck;
    for (std::int32_t code = 0; code < 52; ++code) deck.push_back(code);
    std::shuffle(deck.begin(), deck.end(), m_random);
    for (const std::uint32_t s : players)
    {
        // Each hand is the last 13 cards of the shuffled deck, which are then cut off, so no card
        // can be dealt twice.
        m_seats[s].cards.assign(deck.end() - static_cast<std::ptrdiff_t>(kHandSize), deck.end());
        deck.resize(deck.size() - kHandSize);
    }
    // The loop ends because at least two seats are in the hand by now; empty seats and players
    // sitting out are passed over.
    do
        m_button = (m_button + 1) % static_cast<std::uint32_t>(m_seats.size());
    while (!m_seats[m_button].inHand);
    m_active = m_button;
    m_phase = Phase::Arranging;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " starts, " +
            std::to_string(players.size()) + " players");
    nextTurn(now);
}

void CChineseTable::nextTurn(Clock::time_point now)
{
    // From the button's left, each player lays its rows in turn.
    for (std::uint32_t n = 1; n <= m_seats.size(); ++n)
    {
        // Starting at n = 1 makes the button act last: with four seats and the button at 2 the
        // order is 3, 0, 1, 2. Every call scans from the button again and takes the first seat not
        // yet arranged, so no separate turn counter is kept.
        const std::uint32_t s = (m_button + n) % static_cast<std::uint32_t>(m_seats.size());
        if (m_seats[s].inHand && !m_seats[s].arranged)
        {
            m_active = s;
            const Seat& seat = m_seats[s];
            const bool waits = seat.human && seat.connected;
            // A client who stood up during the hand no longer counts as waited for, so its turn
            // gets the short scripted delay instead of the full time-out.
            m_nextAt = now + std::chrono::milliseconds(waits ? m_config.turnTimeoutMs : m_config.stepMs);
            if (waits)
                roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                        " to arrange");
            broadcast();
            return;
        }
    }
    // Reached only when no seat in the hand is left to arrange, so every set of rows that is
    // scored has been laid.
    showDown(now);
}

void CChineseTable::lay(std::uint32_t s, const ChineseRows& rows)
{
    Seat& seat = m_seats[s];
    // Fouled rows are stored like others; a foul is no reason to refuse them, and scoring receives
    // them as they are. Setting arranged is what moves the turn on and blocks a second
    // arrangement.
    seat.rows = rows;
    seat.arranged = true;
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                " laid the rows" + (isChineseFoul(rows) ? " (fouled)" : ""));
}

void CChineseTable::showDown(Clock::time_point now)
{
    std::vector<std::pair<std::uint32_t, ChineseRows>> hands;
    std::vector<std::uint32_t> seats;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].inHand)
        {
            hands.emplace_back(m_seats[s].playerId, m_seats[s].rows);
            seats.push_back(s);
        }
    // The score is matched back to seats by position below, so players in the score must come in
    // the order of hands; seats is filled in the same loop to keep both lists aligned.
    m_lastScore = scoreChinese(hands);
    m_lastRows = hands;
    if (m_config.batchHands != 0)
    {
        Poker::CChineseHandResults scored(static_cast<std::int32_t>(m_batchIndex));
        // Each pair is written once from the first player's side and mirrored for the opponent: 3
        // points become +3 and -3, so a hand's entries sum to zero.
        for (const ChinesePairScore& pair : m_lastScore.pairs)
            scored.addScores({{pair.playerId, pair.points}, {pair.opponentId, -pair.points}});
        m_batchResults.push_back(scored);
    }
    // Every player could pay the most it may lose when the hand began: the points are paid whole.
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        Seat& seat = m_seats[seats[i]];
        seat.points = m_lastScore.players[i].total;
        // Widened to 64 bits before multiplying, so a large unit cannot overflow the 32-bit
        // points. A total of -6 at a unit of 10 takes 60 chips off the stack.
        seat.stack += static_cast<std::int64_t>(seat.points) * m_config.unit;
    }
    m_phase = Phase::Showdown;
    m_active = kNone;
    m_nextAt = now + std::chrono::milliseconds(m_config.showdownMs);
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " scored");
    broadcast();
}

void CChineseTable::endHand(Clock::time_point now)
{
    // Raised before the broadcast, because the state sent for the pause depends on it: Idle with
    // no completed hand is shown as a table that has not started.
    ++m_handsCompleted;
    m_phase = Phase::Idle;
    // The players of the hand stay in it until the next deal: the states of the pause name them as
    // the ones the batch's points belong to.
    for (Seat& seat : m_seats)
    {
        if (seat.used && seat.human && !seat.connected)
            seat = Seat{};
    }
    m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    broadcast();
}

std::vector<Outgoing> CChineseTable::advance(Clock::time_point now)
{
    // Stored even when nothing is due, as play() and the countdown in stateFor() use it as their
    // idea of the present. At most one phase step is taken per call, so a late call does not skip
    // states.
    m_lastAdvance = now;
    if (now >= m_nextAt)
    {
        switch (m_phase)
        {
        case Phase::Idle:
            startHand(now);
            break;
        case Phase::Arranging:
            if (m_active < m_seats.size() && m_seats[m_active].inHand && !m_seats[m_active].arranged)
            {
                // A scripted player lays its rows; a client whose time ran out (or who left) gets
                // the room's sound arrangement rather than a foul.
                Seat& seat = m_seats[m_active];
                if (seat.human)
                    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                            " timed out, the room lays the rows");
                lay(m_active, arrangeChinese(seat.cards));
            }
            nextTurn(now);
            break;
        case Phase::Showdown:
            endHand(now);
            break;
        }
    }
    std::vector<Outgoing> out = std::move(m_out);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly; otherwise old
    // messages might be sent again.
    m_out.clear();
    return out;
}

void CChineseTable::broadcast()
{
    // A state is built for each follower separately, since hidden cards, the own seat and the
    // available action differ between them.
    for (const int watcher : m_watchers) m_out.push_back(Outgoing{watcher, stateFor(watcher)});
}

std::unique_ptr<Poker::CMessage> CChineseTable::stateFor(int connection) const
{
    // A seat held reserved is the client's in its states, as a cash table's: a state that gives
    // the client no seat tells it the reservation is gone.
    const std::uint32_t own = heldSeat(connection);
    const bool shown = m_phase == Phase::Showdown;
    Poker::CClientGameState state(m_seats.size());
    // The order of the tests matters: Idle gives 0 before the first hand and 3 after any, the
    // showdown gives 2, and what remains, arranging, gives 1.
    state.tableState = m_phase == Phase::Idle ? (m_handsCompleted > 0 ? 3 : 0) : (shown ? 2 : 1);
    state.gameType = 'N';
    state.potType = 'F';
    state.tableId = m_config.id;
    state.gameId = m_gameId;
    state.dealerIdx = m_phase == Phase::Idle && m_handsCompleted == 0 ? Poker::CClientGameStateBase::kNoSeat : m_button;
    state.clientIdx = own == kNone ? Poker::CClientGameStateBase::kNoSeat : own;
    std::string names;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        Poker::CClientSeat& out = state.seats[s];
        out.flags = Poker::CBaseSeat::kChanged;
        if (s > 0)
            names += '\n';
        if (!seat.used)
        {
            // Only the holder sees the reservation; to the other followers the seat looks free,
            // with no name or id.
            if (s == own)
            {
                out.id = seat.reserved.player;
                out.nk = utf8(seat.reserved.nick);
                out.flags |= Poker::CBaseSeat::kReserved;
            }
            continue;
        }
        out.id = seat.playerId;
        out.nk = utf8(seat.nick);
        // The display name and the one entry of the table state's rows.
        out.dn = out.nk;
        out.ec = 1;
        out.cash = seat.stack;
        out.points = seat.points;
        if (seat.human && !seat.connected)
            out.flags |= Poker::CBaseSeat::kDisconnected;
        if (!seat.inHand || seat.cards.empty())
            continue;
        out.flags |= Poker::CBaseSeat::kInHand;
        // Between hands the cards are off the table.
        if (m_phase == Phase::Idle)
            continue;
        // Other players' cards are sent as -1 until the showdown, so the client learns how many
        // there are but not which. The own seat always gets real values, as dealt before laying
        // and in rows afterwards.
        const bool mine = s == own;
        if (seat.arranged)
        {
            out.flags |= kRowsLaid;
            out.cards = laidCards(seat.rows, !mine && !shown);
        }
        else
        {
            out.cards.assign(mine ? seat.cards : std::vector<std::int32_t>(seat.cards.size(), -1));
        }
        if (shown)
        {
            out.flags |= kShowCombinations;
            for (const ChineseSeatScore& score : m_lastScore.players)
                if (score.playerId == seat.playerId)
                    names += score.rowNames[0] + '\t' + score.rowNames[1] + '\t' + score.rowNames[2];
        }
    }
    if (m_phase == Phase::Arranging && m_active < m_seats.size())
    {
        state.activeIdx = m_active;
        const Seat& active = m_seats[m_active];
        const int ms = active.human ? m_config.turnTimeoutMs : m_config.stepMs;
        // Time left is measured from the last advance() and cut to whole seconds. A scripted turn
        // of 700 ms gives 0 for both fields, and the clamp keeps a passed deadline from wrapping
        // to a huge unsigned number.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_nextAt - m_lastAdvance).count();
        state.secPerMove = static_cast<std::uint32_t>(ms / 1000);
        state.secRemains = static_cast<std::uint32_t>(std::clamp<long long>(left, 0, ms / 1000));
        if (m_active == own)
            state.available = {kArrange};
    }
    if (shown)
    {
        // One line per seat: a free last seat would leave an empty last line, which the client's
        // split drops, and lines that do not match the seats name every row with the whole text.
        if (!names.empty() && names.back() == '\n')
            names += ' ';
        state.highCName = utf8(names);
    }
    // The hand's points stay with its players through the pause after it (the hand over).
    if (shown || betweenHands())
    {
        for (const ChineseSeatScore& score : m_lastScore.players)
        {
            Poker::CChinesePlayerHandResults results(score.playerId);
            results.extraPoints = score.extraPoints;
            for (std::size_t r = 0; r < 3; ++r) results.rows[r].points = score.rowPoints[r];
            state.playerHandResults.push_back(results);
        }
        for (const ChinesePairScore& pair : m_lastScore.pairs)
            state.p2pResults.emplace_back(pair.playerId, pair.opponentId, pair.points);
        if (m_config.batchHands == 0)
        {
            // Without batches the single hand is built afresh from the last score as hand 1, so
            // clients get per-hand results in the same shape either way.
            Poker::CChineseHandResults hand(1);
            for (const ChinesePairScore& pair : m_lastScore.pairs)
                hand.addScores({{pair.playerId, pair.points}, {pair.opponentId, -pair.points}});
            state.handResults.push_back(hand);
        }
    }
    // The batch: its size, the hand's place in it, and the points of its hands scored so far
    // (the shown hand's among them).
    if (m_config.batchHands != 0 && m_batchIndex != 0)
    {
        // Also sent while rows are being laid. During the third hand of four the index is 3 but
        // only two results are listed; the third joins at the showdown.
        state.chineseBatchCount = m_config.batchHands;
        state.chineseBatchIndex = m_batchIndex;
        state.handResults = m_batchResults;
    }
    auto message = zad::test::GameRoom::create("GameState");
    message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").setValue(state);
    return message;
}

}  // namespace zad::localroom
