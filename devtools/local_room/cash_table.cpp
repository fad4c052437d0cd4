#include "devtools/local_room/cash_table.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_player_info.h"
#include "tests/support/hand_builder.h"

namespace zad::localroom
{
namespace
{

using zad::test::HandBuilder;
using zad::test::RoomResult;

// Player actions as PlayEx and the game states carry them.
enum : std::int32_t
{
    kFold = 1,
    kCheck = 2,
    kCall = 3,
    kBet = 8,
    kRaise = 9,
    kAllIn = 28,
};

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

const char* const kScriptedNames[] = {"Ann", "Bert", "Cleo", "Dag", "Eve", "Finn", "Gus", "Hedy", "Ivo"};

std::size_t holeCards(char gameType)
{
    return gameType == 'O' ? 4 : 2;
}

// The cards of each player's hand that count, and of the board (the evaluator's limits).
std::pair<std::uint32_t, std::uint32_t> limits(char gameType)
{
    if (gameType == 'O')
        return {2, 3};
    return {2, 5};
}

std::vector<std::string> texts(const std::vector<std::int32_t>& codes)
{
    std::vector<std::string> out;
    for (const std::int32_t code : codes) out.push_back(zad::test::handCardText(code));
    return out;
}

std::uint32_t nextGameId()
{
    static std::uint32_t id = 7000;
    return ++id;
}

}  // namespace

CCashTable::CCashTable(CashTableConfig config, std::uint32_t seed) : m_config(std::move(config)), m_random(seed)
{
    if (m_config.seats < 2 || m_config.seats > 10)
        throw std::invalid_argument("a table has 2 to 10 seats");
    m_seats.resize(m_config.seats);
    // The scripted players sit apart, so that a client finds free seats between them.
    const std::uint32_t players = std::min(m_config.scriptedPlayers, m_config.seats - 1);
    for (std::uint32_t n = 0; n < players; ++n)
    {
        Seat& seat = m_seats[(n * m_config.seats) / std::max<std::uint32_t>(players, 1)];
        seat.used = true;
        seat.playerId = 900000 + m_config.id * 10 + n;
        seat.nick = std::string(kScriptedNames[(m_config.id + n) % 9]) + std::to_string(m_config.id);
        seat.stack = m_config.scriptedStack;
    }
    m_button = m_config.seats - 1;
}

CCashTable::~CCashTable() = default;

template <typename Step>
void CCashTable::each(Step&& step)
{
    if (m_view)
        step(*m_view);
    for (auto& view : m_clientViews) step(*view.second);
}

std::unique_ptr<Poker::CMessage> CCashTable::watch(int connection)
{
    if (std::find(m_watchers.begin(), m_watchers.end(), connection) == m_watchers.end())
        m_watchers.push_back(connection);
    // A seated client has its own view of the hand; a watcher already in the hand has had it.
    const bool seated = std::any_of(m_clientViews.begin(), m_clientViews.end(),
                                    [&](const auto& view) { return m_seats[view.first].connection == connection; });
    if (!m_view || seated ||
        std::find(m_handWatchers.begin(), m_handWatchers.end(), connection) != m_handWatchers.end())
        return nullptr;
    std::unique_ptr<Poker::CMessage> state = m_view->stateSoFar();
    if (!state)
        return nullptr;
    m_handWatchers.push_back(connection);
    const std::uint32_t held = heldSeat(connection);
    return held == kNone ? std::move(state) : seenFrom(*state, held);
}

void CCashTable::unwatch(int connection)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), connection), m_watchers.end());
    m_handWatchers.erase(std::remove(m_handWatchers.begin(), m_handWatchers.end(), connection),
                         m_handWatchers.end());
}

RoomResult CCashTable::reserve(int connection, std::int32_t seat, std::uint32_t playerId, const std::string& nick)
{
    if (seat < 0 || static_cast<std::uint32_t>(seat) >= m_seats.size())
        return {1, -1, "no seat " + std::to_string(seat)};
    for (const Seat& each : m_seats)
    {
        if (each.used && each.human && each.connection == connection)
            return {1, -1, "already seated"};
    }
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    if (chair.used || (chair.reservedBy >= 0 && chair.reservedBy != connection))
        return {1, -1, "the seat is taken"};
    unreserve(connection);
    chair.reservedBy = connection;
    chair.reservedFor = playerId;
    chair.reservedNick = nick;
    return {0, -1, ""};
}

void CCashTable::unreserve(int connection)
{
    for (Seat& seat : m_seats)
    {
        if (seat.reservedBy == connection)
        {
            seat.reservedBy = -1;
            seat.reservedFor = 0;
            seat.reservedNick.clear();
        }
    }
}

RoomResult CCashTable::sitDown(int connection, std::uint32_t playerId, const std::string& nick, std::int32_t seat,
                               std::int64_t cash)
{
    if (seat < 0 || static_cast<std::uint32_t>(seat) >= m_seats.size())
        return {1, -1, "no seat " + std::to_string(seat)};
    for (const Seat& each : m_seats)
    {
        if (each.used && each.human && each.connection == connection)
            return {1, -1, "already seated"};
    }
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    if (chair.used || (chair.reservedBy >= 0 && chair.reservedBy != connection))
        return {1, -1, "the seat is taken"};
    if (cash < minBuyIn() || cash > maxBuyIn())
        return {1, -1, "the buy-in is outside " + std::to_string(minBuyIn()) + " .. " + std::to_string(maxBuyIn())};
    chair = Seat{};
    chair.used = true;
    chair.human = true;
    chair.connection = connection;
    chair.playerId = playerId;
    chair.nick = nick;
    chair.stack = cash;
    watch(connection);
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) + " sits at seat " +
            std::to_string(seat) + " with " + std::to_string(cash));
    return {0, -1, ""};
}

RoomResult CCashTable::play(int connection, std::int32_t action, std::int64_t funds)
{
    if (m_phase != Phase::Turn || !m_seats[m_active].human || m_seats[m_active].connection != connection)
        return {1, -1, "not your turn"};
    if (m_pending)
        return {1, -1, "the action is taken already"};
    const std::int64_t call = toCall(m_active);
    const std::int64_t room = raiseRoom(m_active);
    std::int64_t moved = 0;
    switch (action)
    {
    case kFold:
        break;
    case kCheck:
        if (call > 0)
            return {1, -1, "cannot check: " + std::to_string(call) + " to call"};
        break;
    case kCall:
        if (call == 0)
            action = kCheck;
        moved = std::min(call, m_seats[m_active].stack);
        break;
    case kBet:
    case kRaise:
    case kAllIn:
    {
        if (room <= call)
            return {1, -1, "cannot raise"};
        const std::int64_t least = std::min(room, call + std::max(m_lastRaise, m_config.bigBlind));
        // "funds" is the chips the action moves; an all-in moves what the hand allows.
        moved = action == kAllIn ? room : std::clamp(funds, least, room);
        action = m_currentBet == 0 ? kBet : kRaise;
        break;
    }
    default:
        return {1, -1, "unknown action " + std::to_string(action)};
    }
    m_pending = true;
    m_pendingAction = action;
    m_pendingMoved = moved;
    ++m_clientActions;
    return {0, -1, ""};
}

RoomResult CCashTable::standUp(int connection)
{
    for (Seat& seat : m_seats)
    {
        if (seat.used && seat.human && seat.connection == connection)
        {
            if (seat.inHand && !seat.folded)
                seat.connected = false;  // folded at its turn, gone after the hand
            else
                seat = Seat{};
            return {0, -1, ""};
        }
    }
    return {0, -1, ""};
}

void CCashTable::disconnected(int connection)
{
    unwatch(connection);
    unreserve(connection);
    for (Seat& seat : m_seats)
    {
        if (seat.used && seat.human && seat.connection == connection)
        {
            seat.connected = false;
            if (!seat.inHand || m_phase == Phase::Idle)
                seat = Seat{};
        }
    }
}

std::unique_ptr<Poker::CMessage> CCashTable::tableState(std::uint32_t requestId) const
{
    auto message = zad::test::GameRoom::create("TableState");
    message->uintHolder("srcMsgId").setValue(requestId);
    message->uintHolder("tableId").setValue(m_config.id);
    auto& rows =
        message->holderAs<Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>>("seats");
    // A row per seated player (the lobby counts the rows as the table's players).
    for (std::size_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (!seat.used)
            continue;
        Poker::CTablePlayerInfo row;
        row.m_playerId = seat.playerId;
        row.m_playerNick = seat.nick.c_str();
        row.m_displayName = seat.nick.c_str();
        row.m_cash = seat.stack + seat.bet;
        row.m_entryCnt = 1;
        row.m_seatIdx = static_cast<std::uint32_t>(s);
        rows.append(row);
    }
    zad::test::GameRoom::setField(*message, "isRealTable", "1");
    return message;
}

std::size_t CCashTable::clientsSeated() const
{
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used && s.human; }));
}

std::uint32_t CCashTable::playerCount() const
{
    return static_cast<std::uint32_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used; }));
}

std::int64_t CCashTable::chipsAtTable() const
{
    std::int64_t sum = m_pot;
    for (const Seat& seat : m_seats)
    {
        if (seat.used)
            sum += seat.stack + seat.bet;
    }
    return sum;
}

std::int64_t CCashTable::toCall(std::uint32_t seat) const
{
    return std::max<std::int64_t>(0, std::min(m_currentBet - m_seats[seat].bet, m_seats[seat].stack));
}

std::int64_t CCashTable::raiseRoom(std::uint32_t seat) const
{
    const Seat& chair = m_seats[seat];
    std::int64_t room = std::min(chair.stack, m_cap - (chair.committed + chair.bet));
    if (m_config.potType == 'P')
    {
        std::int64_t bets = 0;
        for (const Seat& each : m_seats) bets += each.bet;
        room = std::min(room, toCall(seat) * 2 + m_pot + bets);
    }
    return std::max<std::int64_t>(room, 0);
}

std::uint32_t CCashTable::nextSeat(std::uint32_t from, bool mustAct) const
{
    const auto count = static_cast<std::uint32_t>(m_seats.size());
    for (std::uint32_t step = 1; step <= count; ++step)
    {
        const std::uint32_t s = (from + step) % count;
        const Seat& seat = m_seats[s];
        if (seat.inHand && !seat.folded && (!mustAct || seat.stack > 0))
            return s;
    }
    return kNone;
}

std::size_t CCashTable::liveCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.inHand && !s.folded; }));
}

std::size_t CCashTable::canActCount() const
{
    return static_cast<std::size_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s)
                                                  { return s.inHand && !s.folded && s.stack > 0; }));
}


void CCashTable::startHand(Clock::time_point now)
{
    m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    std::vector<std::uint32_t> players;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (seat.used && seat.human && !seat.connected)
            seat = Seat{};
        if (!seat.used)
            continue;
        // A scripted player short of chips buys in again between hands.
        if (!seat.human && seat.stack < m_config.bigBlind * 10)
            seat.stack = m_config.scriptedStack;
        seat.inHand = seat.stack >= m_config.bigBlind;
        seat.folded = false;
        seat.acted = false;
        seat.bet = 0;
        seat.committed = 0;
        seat.cards.clear();
        if (seat.inHand)
            players.push_back(s);
    }
    if (players.size() < 2)
    {
        for (Seat& seat : m_seats) seat.inHand = false;
        return;
    }

    m_gameId = nextGameId();
    m_button = nextSeat(m_button, false);
    m_cap = m_seats[players.front()].stack;
    for (const std::uint32_t s : players) m_cap = std::min(m_cap, m_seats[s].stack);
    m_deck.clear();
    for (std::int32_t code = 0; code < 52; ++code)
    {
        // Six-plus Hold'em plays without the twos to fives.
        if (m_config.gameType != '6' || (code >> 2) >= 4)
            m_deck.push_back(code);
    }
    std::shuffle(m_deck.begin(), m_deck.end(), m_random);
    m_board.clear();
    m_pot = 0;
    m_street = 0;
    m_raises = 0;
    m_pending = false;

    m_view = std::make_unique<HandBuilder>();
    m_clientViews.clear();
    for (const std::uint32_t s : players)
    {
        if (m_seats[s].human)
            m_clientViews.emplace_back(s, std::make_unique<HandBuilder>());
    }
    m_handWatchers.clear();
    for (const int watcher : m_watchers)
    {
        const bool seated = std::any_of(m_clientViews.begin(), m_clientViews.end(),
                                        [&](const auto& view) { return m_seats[view.first].connection == watcher; });
        if (!seated)
            m_handWatchers.push_back(watcher);
    }
    const auto setUp = [&](HandBuilder& b)
    {
        b.name(m_config.name)
            .game(m_config.gameType)
            .potType(m_config.potType)
            .table(m_config.id)
            .gameId(m_gameId)
            .seats(m_seats.size())
            .blinds(m_config.smallBlind, m_config.bigBlind);
        for (const std::uint32_t s : players) b.sit(s, m_seats[s].playerId, m_seats[s].nick, m_seats[s].stack);
        b.button(m_button);
    };
    setUp(*m_view);
    for (auto& [seat, view] : m_clientViews)
    {
        setUp(*view);
        view->client(seat);
    }
    each([](HandBuilder& b) { b.start(); });

    // Heads-up the button posts the small blind.
    const std::uint32_t small = players.size() == 2 ? m_button : nextSeat(m_button, false);
    const std::uint32_t big = nextSeat(small, false);
    const auto post = [&](std::uint32_t s, const char* kind, std::int64_t amount)
    {
        Seat& seat = m_seats[s];
        amount = std::min(amount, seat.stack);
        seat.stack -= amount;
        seat.bet += amount;
        each([&](HandBuilder& b) { b.post(s, kind, amount); });
    };
    post(small, "sb", m_config.smallBlind);
    post(big, "bb", m_config.bigBlind);
    m_currentBet = m_config.bigBlind;
    m_lastRaise = m_config.bigBlind;
    for (std::uint32_t s = nextSeat(m_button, false), n = 0; n < players.size(); s = nextSeat(s, false), ++n)
    {
        Seat& seat = m_seats[s];
        for (std::size_t c = 0; c < holeCards(m_config.gameType); ++c)
        {
            seat.cards.push_back(m_deck.back());
            m_deck.pop_back();
        }
        each([&](HandBuilder& b) { b.deal(s, texts(seat.cards)); });
    }
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " starts, " +
            std::to_string(players.size()) + " players");
    m_active = big;
    nextTurn(now);
}

void CCashTable::announceTurn(Clock::time_point now)
{
    m_phase = Phase::Turn;
    m_pending = false;
    const Seat& seat = m_seats[m_active];
    const std::int64_t call = toCall(m_active);
    const std::int64_t room = raiseRoom(m_active);
    HandBuilder::TurnBounds bounds;
    bounds.call = call;
    bounds.seconds = (seat.human ? m_config.turnTimeoutMs : m_config.stepMs) / 1000;
    if (room > call)
    {
        bounds.minRaise = std::min(room, call + std::max(m_lastRaise, m_config.bigBlind));
        bounds.maxRaise = room;
    }
    bounds.actions = {kFold, call > 0 ? kCall : kCheck};
    if (room > call)
        bounds.actions.push_back(m_currentBet == 0 ? kBet : kRaise);
    if (m_view)
        m_view->turn(m_active);
    for (auto& [s, view] : m_clientViews)
    {
        if (s == m_active)
            view->turn(m_active, bounds);
        else
            view->turn(m_active);
    }
    m_nextAt = now + std::chrono::milliseconds(seat.human ? m_config.turnTimeoutMs : m_config.stepMs);
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " to act, " +
                std::to_string(call) + " to call");
}

void CCashTable::apply(std::uint32_t s, std::int32_t action, std::int64_t moved)
{
    Seat& seat = m_seats[s];
    seat.acted = true;
    const char* name = "check";
    switch (action)
    {
    case kFold:
        seat.folded = true;
        name = "fold";
        moved = 0;
        break;
    case kCall:
        name = "call";
        break;
    case kBet:
    case kRaise:
    {
        name = action == kBet ? "bet" : "raise";
        const std::int64_t newBet = seat.bet + moved;
        m_lastRaise = std::max(m_config.bigBlind, newBet - m_currentBet);
        m_currentBet = newBet;
        ++m_raises;
        for (std::uint32_t other = 0; other < m_seats.size(); ++other)
        {
            if (other != s)
                m_seats[other].acted = false;
        }
        break;
    }
    default:
        moved = 0;
        break;
    }
    if (action == kCall && moved == 0)
        name = "check";
    seat.stack -= moved;
    seat.bet += moved;
    // A seated client's action, for whoever checks what the player did (scripts/play.sh).
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " " + name + " " +
                std::to_string(moved) + ", stack " + std::to_string(seat.stack));
    each([&](HandBuilder& b) { b.act(s, name, moved); });
}

void CCashTable::scriptedAction(std::uint32_t s)
{
    const std::int64_t call = toCall(s);
    const std::int64_t room = raiseRoom(s);
    const int roll = static_cast<int>(m_random() % 100);
    const bool mayRaise = room > call && m_raises < 2;
    const std::int64_t raise = std::min(room, call + std::max(m_lastRaise, m_config.bigBlind));
    if (call == 0)
    {
        if (mayRaise && roll < 20)
            apply(s, m_currentBet == 0 ? kBet : kRaise, raise);
        else
            apply(s, kCheck, 0);
        return;
    }
    if (roll < 12)
        apply(s, kFold, 0);
    else if (mayRaise && roll < 25)
        apply(s, kRaise, raise);
    else
        apply(s, kCall, call);
}

void CCashTable::timedOut(std::uint32_t s)
{
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(m_seats[s].playerId) +
            " timed out");
    if (toCall(s) > 0)
        apply(s, kFold, 0);
    else
        apply(s, kCheck, 0);
}

void CCashTable::nextTurn(Clock::time_point now)
{
    if (liveCount() <= 1)
    {
        endRound(now, true);
        return;
    }
    bool complete = true;
    for (const Seat& seat : m_seats)
    {
        if (seat.inHand && !seat.folded && seat.stack > 0 && (!seat.acted || seat.bet < m_currentBet))
            complete = false;
    }
    // One player who can still bet, with nothing to call, has nobody to bet against.
    if (!complete && canActCount() == 1)
    {
        const std::uint32_t s = nextSeat(m_active, true);
        if (s != kNone && toCall(s) == 0)
            complete = true;
    }
    if (complete)
    {
        endRound(now, false);
        return;
    }
    m_active = nextSeat(m_active, true);
    announceTurn(now);
}

void CCashTable::endRound(Clock::time_point now, bool lastStanding)
{
    for (Seat& seat : m_seats)
    {
        m_pot += seat.bet;
        seat.committed += seat.bet;
        seat.bet = 0;
        seat.acted = false;
    }
    m_currentBet = 0;
    m_lastRaise = m_config.bigBlind;
    m_raises = 0;
    each([](HandBuilder& b) { b.collect(); });
    if (lastStanding || m_street == 3)
    {
        settle(now);
        return;
    }
    ++m_street;
    const std::size_t count = m_street == 1 ? 3 : 1;
    std::vector<std::int32_t> cards;
    for (std::size_t c = 0; c < count; ++c)
    {
        cards.push_back(m_deck.back());
        m_deck.pop_back();
    }
    m_board.insert(m_board.end(), cards.begin(), cards.end());
    each([&](HandBuilder& b) { b.board(texts(cards)); });
    if (canActCount() >= 2)
    {
        m_active = nextSeat(m_button, true);
        announceTurn(now);
    }
    else
    {
        m_phase = Phase::Turn;
        m_active = kNone;
        m_nextAt = now + std::chrono::milliseconds(m_config.stepMs);
    }
}

void CCashTable::settle(Clock::time_point now)
{
    std::vector<std::uint32_t> live;
    for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
        if (m_seats[s].inHand && !m_seats[s].folded)
            live.push_back(s);
    }
    std::vector<std::uint32_t> winners = live;
    if (live.size() > 1)
    {
        each([](HandBuilder& b) { b.showdown(); });
        for (const std::uint32_t s : live) each([&](HandBuilder& b) { b.show(s); });
        const auto [ownLimit, boardLimit] = limits(m_config.gameType);
        std::vector<Poker::CPokerCombination> best;
        for (const std::uint32_t s : live)
        {
            Poker::CHandEvaluator evaluator(m_config.gameType, m_seats[s].cards, m_board, ownLimit, boardLimit, 0);
            best.push_back(evaluator.bestHigh());
        }
        std::size_t top = 0;
        for (std::size_t i = 1; i < best.size(); ++i)
        {
            if (best[i].compare(best[top]) > 0)
                top = i;
        }
        winners.clear();
        for (std::size_t i = 0; i < best.size(); ++i)
        {
            if (best[i].compare(best[top]) == 0)
                winners.push_back(live[i]);
        }
    }
    const std::int64_t pot = m_pot;
    const auto count = static_cast<std::int64_t>(winners.size());
    for (std::size_t i = 0; i < winners.size(); ++i)
    {
        // The odd chips of a split go to the first winner after the button.
        const std::int64_t share = pot / count + (i == 0 ? pot % count : 0);
        if (share <= 0)
            continue;
        m_seats[winners[i]].stack += share;
        each([&](HandBuilder& b) { b.win(winners[i], share); });
    }
    m_pot = 0;
    finishHand(now);
}

void CCashTable::finishHand(Clock::time_point now)
{
    each([](HandBuilder& b) { b.finish(); });
    for (Seat& seat : m_seats)
    {
        seat.inHand = false;
        seat.committed = 0;
        if (seat.used && seat.human && !seat.connected)
            seat = Seat{};
    }
    m_phase = Phase::Idle;
    m_active = kNone;
    m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    ++m_handsCompleted;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " over");
}

std::uint32_t CCashTable::heldSeat(int connection) const
{
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.reservedBy == connection || (seat.used && seat.human && seat.connection == connection))
            return s;
    }
    return kNone;
}

std::unique_ptr<Poker::CMessage> CCashTable::seenFrom(const Poker::CMessage& message, std::uint32_t s) const
{
    std::unique_ptr<Poker::CMessage> copy = message.clone();
    if (std::string(message.descriptor().name().c_str()) != "GameState")
        return copy;
    using StateHolder = Poker::CSelfHolder<Poker::CClientGameState>;
    auto& holder = copy->holderAs<StateHolder>("gameState");
    Poker::CClientGameState state = holder.value();
    if (s >= state.seats.size())
        return copy;
    const Seat& chair = m_seats[s];
    Poker::CClientSeat& seat = state.seats[s];
    seat = Poker::CClientSeat();
    seat.flags = Poker::CBaseSeat::kChanged;
    if (chair.used)
    {
        seat.id = chair.playerId;
        seat.nk = chair.nick.c_str();
        seat.cash = chair.stack;
    }
    else
    {
        seat.id = chair.reservedFor;
        seat.nk = chair.reservedNick.c_str();
        seat.flags |= Poker::CBaseSeat::kReserved;
    }
    seat.dn = seat.nk;
    seat.ec = 1;
    state.clientIdx = s;
    holder.setValue(state);
    return copy;
}

void CCashTable::flush(std::vector<Outgoing>& out)
{
    if (m_view)
    {
        for (auto& message : m_view->take())
        {
            for (const int watcher : m_handWatchers)
            {
                const std::uint32_t held = heldSeat(watcher);
                out.push_back({watcher, held == kNone ? message->clone() : seenFrom(*message, held)});
            }
        }
    }
    for (auto& [s, view] : m_clientViews)
    {
        auto messages = view->take();
        const Seat& seat = m_seats[s];
        if (!seat.used || !seat.human || !seat.connected)
            continue;
        for (auto& message : messages) out.push_back({seat.connection, std::move(message)});
    }
}

void CCashTable::abandonHand()
{
    // Bets go back where they came from; the chips stay at the table.
    for (Seat& seat : m_seats)
    {
        seat.stack += seat.bet + seat.committed;
        seat.bet = 0;
        seat.committed = 0;
        seat.inHand = false;
    }
    m_pot = 0;
    m_phase = Phase::Idle;
    m_view.reset();
    m_clientViews.clear();
}

std::vector<Outgoing> CCashTable::advance(Clock::time_point now)
{
    std::vector<Outgoing> out;
    try
    {
        if (m_phase == Phase::Idle)
        {
            if (now >= m_nextAt)
                startHand(now);
        }
        else if (m_active == kNone)
        {
            // Nobody can bet any more: the board runs out a card step at a time.
            if (now >= m_nextAt)
                endRound(now, false);
        }
        else
        {
            Seat& seat = m_seats[m_active];
            if (seat.human && !seat.connected)
            {
                apply(m_active, kFold, 0);
                nextTurn(now);
            }
            else if (seat.human && m_pending)
            {
                m_pending = false;
                apply(m_active, m_pendingAction, m_pendingMoved);
                nextTurn(now);
            }
            else if (now >= m_nextAt)
            {
                if (seat.human)
                    timedOut(m_active);
                else
                    scriptedAction(m_active);
                nextTurn(now);
            }
        }
        flush(out);
    }
    catch (const std::exception& error)
    {
        roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
                " abandoned: " + error.what());
        abandonHand();
        out.clear();
        m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    }
    return out;
}

}  // namespace zad::localroom
