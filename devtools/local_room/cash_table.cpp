#include "devtools/local_room/cash_table.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "config/core/game_parameters.h"
#include "devtools/local_room/pots.h"
#include "devtools/local_room/run_it_twice.h"
#include "devtools/local_room/room_log.h"
#include "devtools/local_room/seat_rules.h"
#include "devtools/local_room/table_state_reply.h"
#include "devtools/local_room/showdown.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "base/date_time.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"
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
    kDrawCards = 18,
    kStandPat = 19,
    kAllIn = 28,
};

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

const char* const kScriptedNames[] = {"Ann", "Bert", "Cleo", "Dag", "Eve", "Finn", "Gus", "Hedy", "Ivo"};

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

// The game a table deals first: its own, or a mixed table's first of the rotation.
MixedGame firstGame(const CashTableConfig& config)
{
    if (config.gameType != '#')
        return {config.gameType, config.potType};
    if (config.rotation.empty())
        throw std::invalid_argument("a mixed table needs the games of its rotation");
    for (const MixedGame& game : config.rotation)
    {
        if (game.gameType == '#')
            throw std::invalid_argument("a mixed table's rotation holds no mixed game");
        gameRules(game.gameType);
    }
    return config.rotation.front();
}

}  // namespace

CCashTable::CCashTable(CashTableConfig config, std::uint32_t seed)
    : m_config(std::move(config)),
      m_gameType(firstGame(m_config).gameType),
      m_potType(firstGame(m_config).potType),
      m_rules(gameRules(m_gameType)),
      m_random(seed)
{
    if (m_config.seats < 2 || m_config.seats > 10)
        throw std::invalid_argument("a table has 2 to 10 seats");
    for (const MixedGame& game : m_config.gameType == '#' ? m_config.rotation : std::vector<MixedGame>{currentGame()})
    {
        if (game.potType != 'U' && game.potType != 'P' && game.potType != 'F')
            throw std::invalid_argument(std::string("no pot type '") + game.potType + "'");
    }
    if (m_config.gameType == '#' && (m_config.handsPerGame < 1 || m_config.handsPerGame > 255))
        throw std::invalid_argument("a mixed table plays 1 to 255 hands of each game");
    if (m_config.tournamentId != 0 && m_config.levels.empty())
        throw std::invalid_argument("a tournament table needs its levels");
    setStakes(m_config.smallBlind, m_config.bigBlind);
    // The table waits for its first hand under an id of its own: the hand's record in the
    // client starts with the hand's own first state.
    m_gameId = nextGameId();
    m_seats.resize(m_config.seats);
    // The scripted players sit apart, so that a client finds free seats between them; a cash table
    // keeps one seat free for a client, a tournament's places may all be theirs.
    const std::uint32_t room = m_config.tournamentId != 0 || m_config.scriptedFill ? m_config.seats : m_config.seats - 1;
    const std::uint32_t players = m_config.scriptedFill ? room : std::min(m_config.scriptedPlayers, room);
    for (std::uint32_t n = 0; n < players; ++n)
    {
        Seat& seat = m_seats[(n * m_config.seats) / std::max<std::uint32_t>(players, 1)];
        seat.used = true;
        seat.playerId = 900000 + m_config.id * 10 + n;
        seat.nick = std::string(kScriptedNames[(m_config.id + n) % 9]) + std::to_string(m_config.id);
        seat.stack = m_config.scriptedStack;
        arrive(seat);
    }
    m_button = m_config.seats - 1;
}

CCashTable::~CCashTable() = default;

std::vector<std::pair<std::uint32_t, std::string>> CCashTable::scriptedPlayers() const
{
    std::vector<std::pair<std::uint32_t, std::string>> found;
    for (const Seat& seat : m_seats)
        if (seat.used && !seat.human)
            found.emplace_back(seat.playerId, seat.nick);
    return found;
}

void CCashTable::setStakes(std::int64_t low, std::int64_t high)
{
    const Poker::CGameParameters game(m_gameType, m_potType, low, high, 0);
    m_smallBlind = game.smallBlind();
    m_bigBlind = game.bigBlind();
    m_ante = game.ante();
    m_bringIn = game.bringIn();
    m_smallBet = game.smallBet();
    m_bigBet = game.bigBet();
}

void CCashTable::chooseGame()
{
    if (m_config.gameType != '#')
        return;
    const std::size_t per = std::max<std::size_t>(m_config.handsPerGame, 1);
    const MixedGame& game = m_config.rotation[(m_mixedHands / per) % m_config.rotation.size()];
    m_gameType = game.gameType;
    m_potType = game.potType;
    m_rules = gameRules(m_gameType);
    setStakes(m_config.smallBlind, m_config.bigBlind);
}

void CCashTable::startBreak(Clock::time_point now, std::vector<Outgoing>& out)
{
    if (m_config.levelsBeforeBreak == 0 || m_config.breakMs <= 0 || m_over)
        return;
    if (onClock())
    {
        // The clock's break: taken between two hands while it lasts, once.
        const ClockPhase phase = clockAt(now);
        if (!phase.onBreak || phase.breakNumber <= m_breaksTaken)
            return;
        m_breaksTaken = phase.breakNumber;
        m_breakUntil = now + std::chrono::milliseconds(phase.breakLeftMs);
    }
    else
    {
        if (!m_view)
            return;
        const std::size_t handsBetween = std::max<std::size_t>(m_config.handsPerLevel, 1) * m_config.levelsBeforeBreak;
        if (m_handsCompleted < handsBetween * (m_breaksTaken + 1))
            return;
        ++m_breaksTaken;
        m_breakUntil = now + std::chrono::milliseconds(m_config.breakMs);
    }
    m_nextAt = std::max(m_nextAt, m_breakUntil);
    if (!m_view)
        return;
    const std::int32_t seconds = breakSecondsLeft(now);
    roomLog("tournament " + std::to_string(m_config.tournamentId) + ": table " + std::to_string(m_config.id) +
            " takes a break of " + std::to_string(seconds) + " s");
    // A plain break ('T' is none of the letters of the other pauses), with its countdown.
    sendPaused(out, 'T', seconds);
}

void CCashTable::sendPaused(std::vector<Outgoing>& out, std::int32_t pauseType, std::int32_t seconds)
{
    if (!m_view)
        return;
    const auto paused = [&](std::unique_ptr<Poker::CMessage> message)
    {
        auto& holder = message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState");
        Poker::CClientGameState state = holder.value();
        state.tablePauseType = pauseType;
        state.pausedSec = seconds;
        holder.setValue(state);
        return message;
    };
    if (auto watchers = m_view->stateSoFar())
    {
        for (const int watcher : m_handWatchers)
        {
            const std::uint32_t held = heldSeat(watcher);
            out.push_back({watcher, paused(held == kNone ? watchers->clone() : seenFrom(*watchers, held))});
        }
    }
    for (auto& [s, view] : m_clientViews)
    {
        const Seat& seat = m_seats[s];
        auto own = view->stateSoFar();
        if (own && seat.used && seat.human && seat.connected)
            out.push_back({seat.connection, paused(std::move(own))});
    }
}

CCashTable::ClockPhase CCashTable::clockAt(Clock::time_point now) const
{
    ClockPhase phase;
    const long long levelMs = m_config.levelMs;
    const long long elapsed =
        m_clockFrom && now > *m_clockFrom
            ? std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_clockFrom).count()
            : 0;
    const bool breaks = m_config.levelsBeforeBreak != 0 && m_config.breakMs > 0;
    std::size_t played = 0;     // levels begun, the one going on counted
    long long within = 0;       // of the level going on
    if (!breaks)
    {
        played = static_cast<std::size_t>(elapsed / levelMs);
        within = elapsed % levelMs;
    }
    else
    {
        // A round of the clock: the levels before a break, then the break.
        const auto perRound = static_cast<long long>(m_config.levelsBeforeBreak);
        const long long playMs = perRound * levelMs;
        const long long roundMs = playMs + m_config.breakMs;
        const long long round = elapsed / roundMs;
        const long long inRound = elapsed % roundMs;
        if (inRound < playMs)
        {
            played = static_cast<std::size_t>(round * perRound + inRound / levelMs);
            within = inRound % levelMs;
            phase.breakNumber = static_cast<std::size_t>(round);
            phase.toBreakMs = playMs - inRound;
        }
        else
        {
            // During a break the level after it is the one to come.
            phase.onBreak = true;
            phase.breakNumber = static_cast<std::size_t>(round + 1);
            phase.breakLeftMs = roundMs - inRound;
            played = static_cast<std::size_t>((round + 1) * perRound);
            phase.toBreakMs = playMs;
        }
    }
    const std::size_t last = m_config.levels.size() - 1;
    phase.level = std::min(played, last);
    phase.levelLeftMs = played < last ? (phase.onBreak ? levelMs : levelMs - within) : -1;
    return phase;
}

std::int32_t CCashTable::breakSecondsLeft(Clock::time_point now) const
{
    long long ms = 0;
    if (onClock())
        ms = clockAt(now).breakLeftMs;
    else if (now < m_breakUntil)
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_breakUntil - now).count();
    return static_cast<std::int32_t>(std::min<long long>((ms + 999) / 1000, 32767));
}

std::int32_t CCashTable::secondsToBreak(Clock::time_point now) const
{
    if (m_config.levelsBeforeBreak == 0 || m_config.breakMs <= 0)
        return -1;
    if (onClock())
        return static_cast<std::int32_t>(std::min<long long>((clockAt(now).toBreakMs + 999) / 1000, 86400));
    const std::size_t handsBetween = std::max<std::size_t>(m_config.handsPerLevel, 1) * m_config.levelsBeforeBreak;
    const std::size_t handsLeft = handsBetween * (m_breaksTaken + 1) - std::min(m_handsCompleted, handsBetween * (m_breaksTaken + 1));
    const long long handMs = m_config.handPauseMs + 12LL * m_config.stepMs;
    return static_cast<std::int32_t>(std::min<long long>((static_cast<long long>(handsLeft) * handMs + 999) / 1000, 86400));
}

std::int32_t CCashTable::levelSecondsLeft(Clock::time_point now) const
{
    if (!onClock() || m_levelSet)
        return 0;
    const ClockPhase phase = clockAt(now);
    if (phase.levelLeftMs < 0)
        return 0;
    const long long ms = phase.levelLeftMs + phase.breakLeftMs;
    return static_cast<std::int32_t>(std::min<long long>((ms + 999) / 1000, 86400));
}

std::size_t CCashTable::level() const
{
    if (m_config.levels.empty())
        return 0;
    if (m_levelSet)
        return std::min(*m_levelSet, m_config.levels.size() - 1);
    if (onClock())
        return clockAt(m_lastAdvance).level;
    const std::size_t per = std::max<std::size_t>(m_config.handsPerLevel, 1);
    return std::min(m_handsCompleted / per, m_config.levels.size() - 1);
}

RoomResult CCashTable::seatEntrant(int connection, std::uint32_t playerId, const std::string& nick, std::int64_t chips)
{
    if (m_config.tournamentId == 0)
        return {1, -1, "not a tournament table"};
    for (const Seat& each : m_seats)
    {
        if (each.used && each.playerId == playerId)
            return {1, -1, "already seated"};
    }
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& chair = m_seats[s];
        if (chair.used || chair.reserved.held())
            continue;
        seatClient(chair, connection, playerId, nick, chips);
        // It follows the table from its seat; the waiting table is its to see when it opens the
        // table (a Spin&Go's players wait for their first hand while the prize is drawn).
        if (std::find(m_watchers.begin(), m_watchers.end(), connection) == m_watchers.end())
            m_watchers.push_back(connection);
        roomLog("table " + std::to_string(m_config.id) + ": entrant " + std::to_string(playerId) + " sits at seat " +
                std::to_string(s) + " with " + std::to_string(chips));
        return {0, -1, ""};
    }
    return {1, -1, "the table is full"};
}

std::optional<MovingPlayer> CCashTable::takePlayer(std::uint32_t playerId)
{
    if (m_config.tournamentId == 0 || m_phase != Phase::Idle)
        return std::nullopt;
    for (Seat& seat : m_seats)
    {
        if (!seat.used || seat.playerId != playerId)
            continue;
        MovingPlayer moving{seat.playerId, seat.nick, seat.stack + seat.boughtChips, seat.human,
                            seat.human && seat.connected ? seat.connection : -1};
        if (seat.human)
        {
            unwatch(seat.connection);
            unreserve(seat.connection);
        }
        seat.boughtChips = 0;
        seat.stack = moving.chips;
        depart(seat);
        return moving;
    }
    return std::nullopt;
}

std::int32_t CCashTable::seatPlayer(const MovingPlayer& player)
{
    if (m_config.tournamentId == 0 || player.chips <= 0)
        return -1;
    for (const Seat& each : m_seats)
        if (each.used && each.playerId == player.playerId)
            return -1;
    // The button moves on to the seats after it: the free seat at or just before it is the one it
    // reaches last.
    const auto count = static_cast<std::uint32_t>(m_seats.size());
    for (std::uint32_t step = 0; step < count; ++step)
    {
        const std::uint32_t s = (m_button % count + count - step) % count;
        Seat& chair = m_seats[s];
        if (chair.used || chair.reserved.held())
            continue;
        chair = Seat{};
        chair.used = true;
        chair.human = player.human;
        chair.connection = player.human ? player.connection : -1;
        // A client without a game connection is dealt in and folded at its turns.
        chair.connected = !player.human || player.connection >= 0;
        chair.playerId = player.playerId;
        chair.nick = player.nick;
        chair.stack = player.chips;
        arrive(chair);
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(player.playerId) +
                " takes seat " + std::to_string(s) + " with " + std::to_string(player.chips));
        return static_cast<std::int32_t>(s);
    }
    return -1;
}

std::uint32_t CCashTable::nextBigBlindPlayer() const
{
    const auto count = static_cast<std::uint32_t>(m_seats.size());
    std::vector<std::uint32_t> order;  // the seats with chips, from the one after the button on
    for (std::uint32_t step = 1; step <= count; ++step)
    {
        const std::uint32_t s = (m_button + step) % count;
        if (m_seats[s].used && m_seats[s].stack + m_seats[s].boughtChips > 0)
            order.push_back(s);
    }
    if (order.size() < 2)
        return 0;
    // The next hand's button is the first of them; heads-up it posts the small blind itself.
    const std::size_t big = order.size() == 2 ? 1 : 2;
    return m_seats[order[big]].playerId;
}

std::vector<BustOut> CCashTable::takeBusted()
{
    std::vector<BustOut> taken;
    taken.swap(m_busted);
    return taken;
}

void CCashTable::arrive(const Seat& seat)
{
    // A long-lived room keeps the latest stays only.
    constexpr std::size_t kMostStays = 200;
    if (m_stays.size() >= kMostStays)
    {
        const auto closed = std::find_if(m_stays.begin(), m_stays.end(), [](const Stay& s) { return s.leaveMethod != '_'; });
        m_stays.erase(closed != m_stays.end() ? closed : m_stays.begin());
    }
    Stay stay;
    stay.playerId = seat.playerId;
    stay.nick = seat.nick;
    stay.toTable = seat.stack;
    m_stays.push_back(stay);
}

void CCashTable::depart(Seat& seat)
{
    for (auto stay = m_stays.rbegin(); stay != m_stays.rend(); ++stay)
        if (stay->playerId == seat.playerId && stay->leaveMethod == '_')
        {
            stay->leaveMethod = seat.leaveMethod;
            if (seat.leaveMethod == 'N')
                stay->leaveAmount = seat.stack;
            else
                stay->fromTable = seat.stack;
            break;
        }
    seat = Seat{};
}

std::map<char, CCashTable::PlayedFigures> CCashTable::figuresOf(std::uint32_t playerId) const
{
    std::map<char, PlayedFigures> out;
    for (auto it = m_figures.lower_bound({playerId, '\0'}); it != m_figures.end() && it->first.first == playerId; ++it)
        out[it->first.second] = it->second;
    return out;
}

Poker::CTbtHistoryInfoForTable CCashTable::history() const
{
    Poker::CTbtHistoryInfoForTable table;
    table.m_tableId = m_config.id;
    table.m_tableName = m_config.name.c_str();
    table.m_gameType = m_config.gameType;
    table.m_lowBet = m_config.smallBlind;
    table.m_highBet = m_config.bigBlind;
    table.m_potType = m_config.potType;
    table.m_moneyType = 'P';
    table.m_playTimeLimit = m_config.playTimeLimit;
    // A player's entries count from 0 in the order of the stays.
    std::map<std::uint32_t, std::uint32_t> entries;
    for (const Stay& stay : m_stays)
    {
        Poker::CTbtHistoryPlayerInfoForTable row;
        row.m_playerId = stay.playerId;
        row.m_playerEntryIdx = entries[stay.playerId]++;
        row.m_playerNick = stay.nick.c_str();
        row.m_toTable = stay.toTable;
        row.m_fromTable = stay.fromTable;
        row.m_leaveMethod = stay.leaveMethod;
        row.m_leaveAmount = stay.leaveAmount;
        if (stay.leaveMethod == '_')
            for (const Seat& seat : m_seats)
                if (seat.used && seat.playerId == stay.playerId)
                    row.m_sumOnTable = seat.stack + seat.bet;
        table.m_sumToTable += stay.toTable;
        table.m_sumFromTable += stay.fromTable;
        table.m_playersInfo.push_back(row);
    }
    return table;
}

template <typename Step>
void CCashTable::each(Step&& step)
{
    if (m_view)
        step(*m_view);
    for (auto& view : m_clientViews) step(*view.second);
}

std::unique_ptr<Poker::CMessage> CCashTable::watch(int connection)
{
    const bool following = std::find(m_watchers.begin(), m_watchers.end(), connection) != m_watchers.end();
    if (!following)
        m_watchers.push_back(connection);
    // A seated client has its own view of the hand; a watcher already in the hand has had it.
    const bool seated = std::any_of(m_clientViews.begin(), m_clientViews.end(),
                                    [&](const auto& view) { return m_seats[view.first].connection == connection; });
    if (seated || std::find(m_handWatchers.begin(), m_handWatchers.end(), connection) != m_handWatchers.end())
        return nullptr;
    // Before its first hand the table is still drawn with the players sitting at it: a client
    // told nothing would show every seat free, and a click on a taken one would be refused.
    if (!m_view)
    {
        if (std::find(m_toldWaiting.begin(), m_toldWaiting.end(), connection) != m_toldWaiting.end())
            return nullptr;
        m_toldWaiting.push_back(connection);
        return waitingState(connection);
    }
    std::unique_ptr<Poker::CMessage> state = m_view->stateSoFar();
    if (!state)
        return nullptr;
    m_handWatchers.push_back(connection);
    const std::uint32_t held = heldSeat(connection);
    return held == kNone ? std::move(state) : seenFrom(*state, held);
}

std::unique_ptr<Poker::CMessage> CCashTable::seatedState(int connection) const
{
    const std::uint32_t own = heldSeat(connection);
    if (own == kNone)
        return nullptr;
    std::unique_ptr<Poker::CMessage> state = m_view ? m_view->stateSoFar() : nullptr;
    return state ? seenFrom(*state, own) : waitingState(connection);
}

bool CCashTable::holdsSeat(int connection) const
{
    return heldSeat(connection) != kNone;
}

std::unique_ptr<Poker::CMessage> CCashTable::standingState(int connection) const
{
    // The last hand's record still holds the seats it began with: the table's seats now.
    if (!betweenHands() || holdsSeat(connection))
        return nullptr;
    return waitingState(connection);
}

std::unique_ptr<Poker::CMessage> CCashTable::waitingState(int connection) const
{
    const std::uint32_t own = heldSeat(connection);
    Poker::CClientGameState state(m_seats.size());
    state.tableState = 0;
    state.gameType = static_cast<unsigned char>(m_gameType);
    state.potType = static_cast<unsigned char>(m_potType);
    state.tableId = m_config.id;
    state.gameId = m_gameId;
    state.tournId = m_config.tournamentId;
    state.dealerIdx = Poker::CClientGameStateBase::kNoSeat;
    state.clientIdx = own == kNone ? Poker::CClientGameStateBase::kNoSeat : own;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& chair = m_seats[s];
        Poker::CClientSeat& seat = state.seats[s];
        seat.flags = Poker::CBaseSeat::kChanged;
        if (chair.used)
        {
            seat.id = chair.playerId;
            seat.nk = chair.nick.c_str();
            seat.cash = chair.stack;
        }
        else if (s == own)
        {
            seat.id = chair.reserved.player;
            seat.nk = chair.reserved.nick.c_str();
            seat.flags |= Poker::CBaseSeat::kReserved;
        }
        else
            continue;
        // The display name and the one entry of the table state's rows, as in the hands' states.
        seat.dn = seat.nk;
        seat.ec = 1;
        if (chair.used && chair.human && !chair.connected)
            seat.flags |= Poker::CBaseSeat::kDisconnected;
        if (chair.used && chair.sittingOut)
            seat.flags |= Poker::CBaseSeat::kSittingOut;
    }
    auto message = zad::test::GameRoom::create("GameState");
    message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").setValue(state);
    return message;
}

void CCashTable::unwatch(int connection)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), connection), m_watchers.end());
    m_handWatchers.erase(std::remove(m_handWatchers.begin(), m_handWatchers.end(), connection),
                         m_handWatchers.end());
    m_toldWaiting.erase(std::remove(m_toldWaiting.begin(), m_toldWaiting.end(), connection), m_toldWaiting.end());
}

RoomResult CCashTable::reserve(int connection, std::int32_t seat, std::uint32_t playerId, const std::string& nick)
{
    if (m_config.tournamentId != 0)
        return {1, -1, "the tournament seats its players"};
    if (RoomResult refused = seatRefusal(m_seats, connection, seat); refused.code != 0)
        return refused;
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    unreserve(connection);
    chair.reserved.hold(connection, playerId, nick);
    // A seat offered from the wait list and now reserved is held as any reservation is: the buy-in
    // takes its time.
    m_offers.erase(std::remove_if(m_offers.begin(), m_offers.end(),
                                  [connection](const SeatOffer& offer) { return offer.connection == connection; }),
                   m_offers.end());
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) + " reserves seat " +
            std::to_string(seat));
    return {0, -1, ""};
}

void CCashTable::unreserve(int connection)
{
    for (Seat& seat : m_seats)
        if (seat.reserved.by == connection)
            seat.reserved.release();
}

RoomResult CCashTable::sitDown(int connection, std::uint32_t playerId, const std::string& nick, std::int32_t seat,
                               std::int64_t cash)
{
    if (m_config.tournamentId != 0)
        return {1, -1, "the tournament seats its players"};
    // The player's own seat: the money it brings is added to the seat, as a room adds it.
    const std::uint32_t own = clientSeatOf(m_seats, connection);
    if (own != kNoSeat && seat >= 0 && static_cast<std::uint32_t>(seat) == own)
        return addCash(own, cash);
    if (RoomResult refused = seatRefusal(m_seats, connection, seat); refused.code != 0)
        return refused;
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    if (cash < minBuyIn() || cash > maxBuyIn())
        return {1, -1, "the buy-in is outside " + std::to_string(minBuyIn()) + " .. " + std::to_string(maxBuyIn())};
    seatClient(chair, connection, playerId, nick, cash);
    arrive(chair);
    watch(connection);
    // Seated, the player waits no more.
    m_waitList.erase(std::remove_if(m_waitList.begin(), m_waitList.end(),
                                    [connection](const Waiting& each) { return each.connection == connection; }),
                     m_waitList.end());
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) + " sits at seat " +
            std::to_string(seat) + " with " + std::to_string(cash));
    return {0, -1, ""};
}

RoomResult CCashTable::addCash(std::uint32_t s, std::int64_t cash)
{
    Seat& seat = m_seats[s];
    // The stack the seat would have: its chips, those bet in this hand and those already bought.
    const std::int64_t held = seat.stack + seat.bet + seat.committed + seat.boughtChips;
    if (cash <= 0)
        return {1, -1, "no money to add"};
    if (cash > maxBuyIn() || held + cash < minBuyIn() || held + cash > maxBuyIn())
        return {1, -1, "the stack would be outside " + std::to_string(minBuyIn()) + " .. " +
                           std::to_string(maxBuyIn())};
    // Chips never join a hand in play: a seat still in it has them for the next hand.
    if (seat.inHand && m_phase != Phase::Idle)
        seat.boughtChips += cash;
    else
        seat.stack += cash;
    for (auto stay = m_stays.rbegin(); stay != m_stays.rend(); ++stay)
        if (stay->playerId == seat.playerId && stay->leaveMethod == '_')
        {
            stay->toTable += cash;
            break;
        }
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " adds " +
            std::to_string(cash) + " at seat " + std::to_string(s) + ", stack " +
            std::to_string(seat.stack + seat.boughtChips));
    return {0, -1, ""};
}

RoomResult CCashTable::joinWaitList(int connection, std::uint32_t playerId, const std::string& nick)
{
    if (m_config.tournamentId != 0)
        return {1, -1, "the tournament seats its players"};
    for (const Seat& seat : m_seats)
    {
        if (seat.used && seat.human && (seat.connection == connection || seat.playerId == playerId))
            return {1, -1, "already seated"};
        if (seat.reserved.by == connection)
            return {1, -1, "a seat is held for you"};
    }
    const auto waiting = std::find_if(m_waitList.begin(), m_waitList.end(),
                                      [connection](const Waiting& each) { return each.connection == connection; });
    if (waiting != m_waitList.end())
        return {0, -1, ""};
    if (std::any_of(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return !seat.used && !seat.reserved.held(); }))
        return {1, -1, "a seat is free: take it"};
    if (m_waitList.size() >= kMostWaiting)
        return {1, -1, "the wait list is full"};
    m_waitList.push_back({connection, playerId, nick});
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) +
            " joins the wait list at place " + std::to_string(m_waitList.size()));
    return {0, -1, ""};
}

RoomResult CCashTable::leaveWaitList(int connection)
{
    m_waitList.erase(std::remove_if(m_waitList.begin(), m_waitList.end(),
                                    [connection](const Waiting& each) { return each.connection == connection; }),
                     m_waitList.end());
    // Leaving declines a seat offered from the list.
    for (auto offer = m_offers.begin(); offer != m_offers.end();)
    {
        if (offer->connection != connection)
        {
            ++offer;
            continue;
        }
        Seat& seat = m_seats[offer->seat];
        if (!seat.used && seat.reserved.by == connection)
            seat.reserved.release();
        offer = m_offers.erase(offer);
    }
    return {0, -1, ""};
}

std::vector<std::uint32_t> CCashTable::waitingPlayers() const
{
    std::vector<std::uint32_t> players;
    for (const Waiting& each : m_waitList) players.push_back(each.playerId);
    return players;
}

std::int32_t CCashTable::offeredSeat(int connection) const
{
    for (const SeatOffer& offer : m_offers)
    {
        const Seat& seat = m_seats[offer.seat];
        if (offer.connection == connection && !seat.used && seat.reserved.by == connection)
            return static_cast<std::int32_t>(offer.seat);
    }
    return -1;
}

std::size_t CCashTable::seatsOffered() const
{
    return static_cast<std::size_t>(std::count_if(m_offers.begin(), m_offers.end(), [this](const SeatOffer& offer)
    {
        const Seat& seat = m_seats[offer.seat];
        return !seat.used && seat.reserved.by == offer.connection;
    }));
}

void CCashTable::offerFreeSeats(Clock::time_point now, std::vector<Outgoing>& out)
{
    for (auto offer = m_offers.begin(); offer != m_offers.end();)
    {
        Seat& seat = m_seats[offer->seat];
        const bool open = !seat.used && seat.reserved.by == offer->connection;
        if (open && now < offer->until)
        {
            ++offer;
            continue;
        }
        if (open)
        {
            seat.reserved.release();
            roomLog("table " + std::to_string(m_config.id) + ": the seat " + std::to_string(offer->seat) +
                    " offered to connection " + std::to_string(offer->connection) + " was not taken");
        }
        offer = m_offers.erase(offer);
    }
    for (std::uint32_t s = 0; s < m_seats.size() && !m_waitList.empty(); ++s)
    {
        Seat& seat = m_seats[s];
        if (seat.used || seat.reserved.held())
            continue;
        const Waiting first = m_waitList.front();
        m_waitList.erase(m_waitList.begin());
        seat.reserved.hold(first.connection, first.playerId, first.nick);
        m_offers.push_back({s, first.connection, now + std::chrono::seconds(kSeatOfferSeconds)});
        auto message = zad::test::GameRoom::create("SeatReserved");
        message->uintHolder("tableId").setValue(m_config.id);
        zad::test::GameRoom::setField(*message, "seatIdx", std::to_string(s));
        zad::test::GameRoom::setField(*message, "tableName", m_config.name);
        zad::test::GameRoom::setField(*message, "timeout", std::to_string(kSeatOfferSeconds));
        zad::test::GameRoom::setField(*message, "playerEntryIdx", "0");
        out.push_back({first.connection, std::move(message)});
        roomLog("table " + std::to_string(m_config.id) + ": seat " + std::to_string(s) + " held for player " +
                std::to_string(first.playerId) + " of the wait list");
    }
}

RoomResult CCashTable::play(int connection, std::int32_t action, std::int64_t funds,
                            const std::vector<std::int32_t>& discards)
{
    RoomResult played = takeAction(connection, action, funds, discards);
    // A refused action leaves the turn with the player: it is offered again for the time left,
    // as the player's window put its controls away when it sent the action.
    if (played.code != 0 && m_phase == Phase::Turn && !m_pending && m_active < m_seats.size() &&
        m_seats[m_active].human && m_seats[m_active].connection == connection)
    {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_nextAt - m_lastAdvance).count();
        const int seconds = static_cast<int>(
            std::clamp<long long>(left, 0, static_cast<long long>(m_config.turnTimeoutMs / 1000)));
        sendTurn(seconds, true);
    }
    return played;
}

RoomResult CCashTable::takeAction(int connection, std::int32_t action, std::int64_t funds,
                                  const std::vector<std::int32_t>& discards)
{
    if (m_phase == Phase::Idle || m_active >= m_seats.size() || !m_seats[m_active].human ||
        m_seats[m_active].connection != connection)
        return {1, -1, "not your turn"};
    if (m_pending)
        return {1, -1, "the action is taken already"};
    if (m_phase == Phase::Draw)
    {
        if (action != kDrawCards && action != kStandPat)
            return {1, -1, "the cards are drawn now"};
        if (action == kStandPat && !discards.empty())
            return {1, -1, "standing pat gives up no cards"};
        const std::size_t held = m_seats[m_active].cards.size();
        std::vector<std::int32_t> chosen;
        for (const std::int32_t index : discards)
        {
            if (index < 0 || static_cast<std::size_t>(index) >= held)
                return {1, -1, "no card " + std::to_string(index) + " to discard"};
            if (std::find(chosen.begin(), chosen.end(), index) != chosen.end())
                return {1, -1, "card " + std::to_string(index) + " discarded twice"};
            chosen.push_back(index);
        }
        m_pending = true;
        m_pendingAction = action;
        m_pendingDiscards = chosen;
        ++m_clientActions;
        return {0, -1, ""};
    }
    const std::int64_t call = toCall(m_active);
    const RaiseBounds raise = raiseBounds(m_active);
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
        if (action == kAllIn && raise.most == 0)
        {
            // All in with no raise left: a call of what the stack holds.
            action = call == 0 ? kCheck : kCall;
            moved = call;
            break;
        }
        if (raise.most == 0)
            return {1, -1, "cannot raise"};
        // "funds" is the chips the action moves; an all-in moves what the hand allows. At fixed
        // limit a bet or raise is the limit's size: the client names no amount of its own (its
        // funds are zero less its bet), and the room moves what the limit says.
        const bool fixedSize = m_potType == 'F' && action != kAllIn;
        if (action != kAllIn && !fixedSize && (funds < raise.least || funds > raise.most))
            return {1, -1, "a raise moves " + std::to_string(raise.least) + " .. " + std::to_string(raise.most)};
        moved = action == kAllIn ? raise.most : fixedSize ? raise.least : funds;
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

RoomResult CCashTable::standUp(int connection, char leaveMethod)
{
    // A tournament's chips cannot leave its table: the player stays in, its turns timing out.
    if (m_config.tournamentId != 0)
        return {0, -1, ""};
    for (Seat& seat : m_seats)
    {
        if (seat.used && seat.human && seat.connection == connection)
        {
            seat.leaveMethod = leaveMethod == 'N' ? 'N' : 'C';
            if (seat.inHand && !seat.folded)
                seat.connected = false;  // folded at its turn, gone after the hand
            else
                depart(seat);
            return {0, -1, ""};
        }
    }
    return {0, -1, ""};
}

RoomResult CCashTable::sitOut(int connection, bool away)
{
    std::uint32_t s = 0;
    while (s < m_seats.size() && !(m_seats[s].used && m_seats[s].human && m_seats[s].connection == connection))
        ++s;
    if (s == m_seats.size())
    {
        ++m_sitOutRefusals;
        return {1, -1, "you are not seated at this table"};
    }
    Seat& seat = m_seats[s];
    if (away && !m_config.sitOutAllowed)
    {
        ++m_sitOutRefusals;
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                " may not sit out");
        return {1, -1, "you cannot sit out at this table"};
    }
    if (seat.sittingOut == away)
        return {0, -1, ""};
    seat.sittingOut = away;
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
            (away ? " sits out at seat " : " is back at seat ") + std::to_string(s));
    // The hand's next state shows the seat as it is now.
    if (seat.inView)
        each([&](HandBuilder& view)
             { view.seatFlags(s, away ? Poker::CBaseSeat::kSittingOut : 0u, away ? 0u : Poker::CBaseSeat::kSittingOut); });
    return {0, -1, ""};
}

std::unique_ptr<Poker::CMessage> CCashTable::awayState(int connection) const
{
    const std::uint32_t own = heldSeat(connection);
    if (own == kNone || m_phase != Phase::Idle || m_seats[own].reserved.by == connection)
        return nullptr;
    // A client dealt into the last hand has its own view of it, its cards shown.
    for (const auto& [s, view] : m_clientViews)
    {
        if (s != own || !view)
            continue;
        std::unique_ptr<Poker::CMessage> state = view->stateSoFar();
        if (!state)
            break;
        using StateHolder = Poker::CSelfHolder<Poker::CClientGameState>;
        auto& holder = state->holderAs<StateHolder>("gameState");
        Poker::CClientGameState shown = holder.value();
        if (own >= shown.seats.size())
            break;
        std::uint32_t& flags = shown.seats[own].flags;
        flags = m_seats[own].sittingOut ? flags | Poker::CBaseSeat::kSittingOut : flags & ~Poker::CBaseSeat::kSittingOut;
        holder.setValue(shown);
        return state;
    }
    return seatedState(connection);
}

void CCashTable::disconnected(int connection)
{
    unwatch(connection);
    unreserve(connection);
    leaveWaitList(connection);
    for (Seat& seat : m_seats)
    {
        if (seat.used && seat.human && seat.connection == connection)
        {
            seat.connected = false;
            // A tournament's player stays in with its chips, its turns folded or checked.
            if (m_config.tournamentId == 0 && (!seat.inHand || m_phase == Phase::Idle))
                depart(seat);
        }
    }
}

std::unique_ptr<Poker::CMessage> CCashTable::tableState(std::uint32_t requestId) const
{
    std::vector<SeatedRow> rows;
    for (std::size_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.used)
            rows.push_back({static_cast<std::uint32_t>(s), seat.playerId, seat.nick, seat.stack + seat.bet});
    }
    std::vector<SeatedRow> waiting;
    for (const Waiting& each : m_waitList)
        waiting.push_back({Poker::CTablePlayerInfo::kNotSeated, each.playerId, each.nick, 0});
    return makeTableStateReply(requestId, m_config.id, rows, waiting);
}

std::size_t CCashTable::clientsSeated() const
{
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used && s.human; }));
}

std::size_t CCashTable::clientsSittingOut() const
{
    return static_cast<std::size_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s)
                                                  { return s.used && s.human && s.sittingOut; }));
}

std::size_t CCashTable::clientsInHand() const
{
    if (m_phase == Phase::Idle)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used && s.human && s.inHand; }));
}

RoomResult CCashTable::addChips(std::uint32_t playerId, std::int64_t chips)
{
    if (m_config.tournamentId == 0)
        return {1, -1, "not a tournament table"};
    if (chips <= 0)
        return {1, -1, "no chips"};
    for (Seat& seat : m_seats)
    {
        // All in, the player waits for the hand's end: chips bought now cannot save a lost stack;
        // once out of chips, only while the table waits for its rebuy.
        if (!seat.used || seat.playerId != playerId || (seat.stack <= 0 && !seat.rebuyDecisionUntil))
            continue;
        seat.boughtChips += chips;
        return {0, -1, ""};
    }
    return {1, -1, "not seated"};
}

bool CCashTable::awaitsRebuy(std::uint32_t playerId) const
{
    return std::any_of(m_seats.begin(), m_seats.end(), [playerId](const Seat& seat) {
        return seat.used && seat.playerId == playerId && seat.rebuyDecisionUntil && seat.boughtChips == 0;
    });
}

std::int64_t CCashTable::chipsOf(std::uint32_t playerId) const
{
    for (const Seat& seat : m_seats)
        if (seat.used && seat.playerId == playerId)
            return seat.stack + seat.boughtChips;
    return -1;
}

std::int64_t CCashTable::entryChipsOf(std::uint32_t playerId) const
{
    for (const Seat& seat : m_seats)
        if (seat.used && seat.playerId == playerId)
            return seat.stack + seat.bet + seat.committed + seat.boughtChips;
    return -1;
}

std::uint32_t CCashTable::playerCount() const
{
    return static_cast<std::uint32_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used; }));
}

std::array<std::int64_t, 3> CCashTable::stackSpread() const
{
    std::array<std::int64_t, 3> spread{0, 0, 0};
    std::int64_t sum = 0;
    std::int64_t seated = 0;
    for (const Seat& seat : m_seats)
    {
        if (!seat.used)
            continue;
        const std::int64_t chips = seat.stack + seat.bet + seat.boughtChips;
        spread[0] = seated == 0 ? chips : std::min(spread[0], chips);
        spread[1] = std::max(spread[1], chips);
        sum += chips;
        ++seated;
    }
    spread[2] = seated == 0 ? 0 : sum / seated;
    return spread;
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

std::int64_t CCashTable::betUnit() const
{
    // Fixed limit: the small bet for the first two betting rounds, the big bet after.
    if (m_potType == 'F')
        return m_street < 2 ? m_smallBet : m_bigBet;
    return m_rules.dealing == GameRules::Dealing::Stud ? m_smallBet : std::max<std::int64_t>(m_bigBlind, 1);
}

CCashTable::RaiseBounds CCashTable::raiseBounds(std::uint32_t seat) const
{
    const Seat& chair = m_seats[seat];
    const std::int64_t call = toCall(seat);
    if (chair.stack <= call)
        return {};
    // Nobody left to bet against: every other player is all in.
    bool opponent = false;
    for (std::uint32_t other = 0; other < m_seats.size(); ++other)
    {
        const Seat& each = m_seats[other];
        opponent = opponent || (other != seat && each.inHand && !each.folded && each.stack > 0);
    }
    if (!opponent)
        return {};
    const std::int64_t unit = betUnit();
    const bool limit = m_potType == 'F';
    if (limit && m_raises >= 4)
        return {};
    // Below one unit (a bring-in, a short all-in) the first bet completes to the unit.
    const std::int64_t leastTarget =
        m_currentBet < unit ? unit : m_currentBet + (limit ? unit : std::max(m_lastRaise, unit));
    std::int64_t mostTarget = chair.bet + chair.stack;
    if (limit)
        mostTarget = leastTarget;
    else if (m_potType == 'P')
    {
        std::int64_t bets = 0;
        for (const Seat& each : m_seats) bets += each.bet;
        mostTarget = std::min(mostTarget, m_currentBet + m_pot + bets + call);
    }
    RaiseBounds bounds;
    bounds.least = std::min(leastTarget - chair.bet, chair.stack);
    bounds.most = std::max(std::min(mostTarget - chair.bet, chair.stack), bounds.least);
    if (bounds.most <= call)
        return {};
    return bounds;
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

std::int32_t CCashTable::dealCard()
{
    if (m_deck.empty())
        throw std::logic_error("the deck ran out");
    const std::int32_t card = m_deck.back();
    m_deck.pop_back();
    return card;
}

void CCashTable::startHand(Clock::time_point now)
{
    m_runItTwice = RunItTwiceAsk{};
    m_insurance = InsuranceAsk{};
    m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    chooseGame();
    // A full table of scripted players makes room for the wait list's first, one seat at a time.
    const bool seatComing = !m_offers.empty() || std::any_of(m_seats.begin(), m_seats.end(), [](const Seat& seat)
                                                              { return !seat.used; });
    if (m_config.scriptedFill && m_config.tournamentId == 0 && !m_waitList.empty() && !seatComing)
        for (std::size_t s = m_seats.size(); s-- > 0;)
        {
            Seat& seat = m_seats[s];
            if (!seat.used || seat.human)
                continue;
            roomLog("table " + std::to_string(m_config.id) + ": " + seat.nick + " leaves seat " + std::to_string(s) +
                    " for the wait list");
            depart(seat);
            break;
        }
    std::vector<std::uint32_t> players;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (seat.used && seat.human && !seat.connected && m_config.tournamentId == 0)
            depart(seat);
        if (!seat.used)
            continue;
        seat.stack += seat.boughtChips;
        seat.boughtChips = 0;
        // A scripted player short of chips buys in again between hands; in a tournament any chips
        // play, all in for less when they must.
        const bool tournament = m_config.tournamentId != 0;
        if (!tournament && !seat.human && seat.stack < m_config.bigBlind * 10)
        {
            for (auto stay = m_stays.rbegin(); stay != m_stays.rend(); ++stay)
                if (stay->playerId == seat.playerId && stay->leaveMethod == '_')
                {
                    stay->toTable += m_config.scriptedStack - seat.stack;
                    break;
                }
            seat.stack = m_config.scriptedStack;
        }
        // A cash table deals nobody who sits out; a tournament's chips play all the same.
        seat.inHand = (tournament ? seat.stack > 0 : seat.stack >= m_config.bigBlind) &&
                      players.size() < m_rules.maxSeats && (tournament || !seat.sittingOut);
        seat.inView = false;
        seat.startStack = seat.stack;
        seat.folded = false;
        seat.acted = false;
        seat.shown = false;
        seat.bet = 0;
        seat.committed = 0;
        seat.voluntary = false;
        seat.preflopRaised = false;
        seat.cards.clear();
        if (seat.inHand)
            players.push_back(s);
    }
    if (players.size() < 2)
    {
        for (Seat& seat : m_seats) seat.inHand = false;
        return;
    }

    std::vector<std::uint32_t> away;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].used && m_seats[s].sittingOut && !m_seats[s].inHand)
            away.push_back(s);
    for (const std::uint32_t s : players) m_seats[s].inView = true;
    for (const std::uint32_t s : away) m_seats[s].inView = true;

    m_gameId = nextGameId();
    // A mixed table's hand of its game's batch: 1 to handsPerGame.
    const std::size_t batchHand = m_mixedHands++ % std::max<std::size_t>(m_config.handsPerGame, 1) + 1;
    if (m_config.tournamentId != 0)
    {
        m_handLevel = level();
        const TournamentLevel& stakes = m_config.levels[m_handLevel];
        setStakes(stakes.smallBlind, stakes.bigBlind);
    }
    m_button = nextSeat(m_button, false);
    m_shownPots.clear();
    m_deck.clear();
    for (std::int32_t code = m_rules.firstCard; code < 52; ++code) m_deck.push_back(code);
    std::shuffle(m_deck.begin(), m_deck.end(), m_random);
    m_board.clear();
    m_pot = 0;
    m_street = 0;
    m_drawsDone = 0;
    m_drawOrder.clear();
    m_raises = 0;
    m_pending = false;

    say(0, "", "Hand " + std::to_string(m_gameId) + " begins, " + std::to_string(players.size()) + " players.");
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
    const bool stud = m_rules.dealing == GameRules::Dealing::Stud;
    const auto setUp = [&](HandBuilder& b)
    {
        b.name(m_config.name)
            .game(m_gameType)
            .potType(m_potType)
            .table(m_config.id)
            .gameId(m_gameId)
            .seats(m_seats.size());
        if (m_config.tournamentId != 0)
            b.tournament(m_config.tournamentId, static_cast<std::uint32_t>(m_handLevel + 1));
        // The draw games count their rounds from the first betting round, 1, their draws being
        // rounds 2, 4 and 6: the client reads the draws left and the draw's controls from them.
        if (m_rules.dealing == GameRules::Dealing::Draw)
            b.round(1);
        if (stud)
            b.blinds(m_bringIn, m_smallBet);
        else
            b.blinds(m_smallBlind, m_bigBlind);
        // Each seat as the table state's rows give it (the display name, one entry): a seat that
        // differed would be a change of players to the client at every step, which then asks for
        // the table state again.
        for (const std::uint32_t s : players)
        {
            b.sit(s, m_seats[s].playerId, m_seats[s].nick, m_seats[s].stack)
                .seatField(s, "dn", m_seats[s].nick)
                .seatField(s, "ec", "1");
            if (m_seats[s].sittingOut)
                b.seatFlags(s, Poker::CBaseSeat::kSittingOut, 0);
        }
        // Those sitting out keep their seats in view, marked away and out of the hand.
        for (const std::uint32_t s : away)
            b.sit(s, m_seats[s].playerId, m_seats[s].nick, m_seats[s].stack)
                .seatField(s, "dn", m_seats[s].nick)
                .seatField(s, "ec", "1")
                .seatField(s, "flags", std::to_string(Poker::CBaseSeat::kSittingOut));
        b.button(m_button);
        if (m_config.gameType == '#')
            b.mixedBatch(static_cast<std::uint32_t>(batchHand), static_cast<std::uint32_t>(m_config.handsPerGame));
    };
    setUp(*m_view);
    for (auto& [seat, view] : m_clientViews)
    {
        setUp(*view);
        view->client(seat);
    }
    each([](HandBuilder& b) { b.start(); });
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " starts, " +
            std::to_string(players.size()) + " players");

    const auto post = [&](std::uint32_t s, const char* kind, std::int64_t amount)
    {
        Seat& seat = m_seats[s];
        amount = std::min(amount, seat.stack);
        if (amount <= 0)
            return;
        seat.stack -= amount;
        seat.bet += amount;
        each([&](HandBuilder& b) { b.post(s, kind, amount); });
    };
    const auto dealTo = [&](std::uint32_t s, std::size_t count, bool faceUp)
    {
        std::vector<std::int32_t> cards;
        for (std::size_t c = 0; c < count; ++c) cards.push_back(dealCard());
        m_seats[s].cards.insert(m_seats[s].cards.end(), cards.begin(), cards.end());
        each([&](HandBuilder& b) { b.deal(s, texts(cards), faceUp); });
    };
    const auto inOrder = [&]
    {
        std::vector<std::uint32_t> order;
        for (std::uint32_t s = nextSeat(m_button, false), n = 0; n < players.size(); s = nextSeat(s, false), ++n)
            order.push_back(s);
        return order;
    };

    if (stud)
    {
        // Antes go straight to the pot; then two cards down and one up, and the lowest card
        // showing (razz: the highest) brings it in.
        std::int64_t antes = 0;
        for (const std::uint32_t s : inOrder())
        {
            Seat& seat = m_seats[s];
            const std::int64_t ante = std::min(m_ante, seat.stack);
            if (ante <= 0)
                continue;
            seat.stack -= ante;
            seat.committed += ante;
            antes += ante;
            each([&](HandBuilder& b) { b.post(s, "ante", ante); });
        }
        m_pot += antes;
        if (antes > 0)
        {
            each([](HandBuilder& b) { b.collect(); });
            m_shownPots = {antes};
        }
        std::vector<std::int32_t> upCards(m_seats.size(), -1);
        for (const std::uint32_t s : inOrder())
        {
            dealTo(s, 2, false);
            dealTo(s, 1, true);
            upCards[s] = m_seats[s].cards.back();
        }
        const std::uint32_t bringIn = bringInSeat(m_rules, upCards);
        post(bringIn, "bringin", m_bringIn);
        m_currentBet = m_seats[bringIn].bet;
        m_lastRaise = betUnit();
        m_active = bringIn;
        nextTurn(now);
        return;
    }

    // Heads-up the button posts the small blind.
    const std::uint32_t small = players.size() == 2 ? m_button : nextSeat(m_button, false);
    const std::uint32_t big = nextSeat(small, false);
    post(small, "sb", m_smallBlind);
    post(big, "bb", m_bigBlind);
    m_currentBet = m_bigBlind;
    m_lastRaise = betUnit();
    for (const std::uint32_t s : inOrder()) dealTo(s, m_rules.holeCards, false);
    m_active = big;
    nextTurn(now);
}

void CCashTable::sendTurn(int seconds, bool activeSeatOnly)
{
    const std::int64_t call = toCall(m_active);
    const RaiseBounds raise = raiseBounds(m_active);
    HandBuilder::TurnBounds bounds;
    bounds.call = call;
    bounds.seconds = seconds;
    bounds.minRaise = raise.least;
    // With no raise to offer, the most the player can add is its stack: the client caps the call
    // there, so a call of the whole stack reads as all in for that stack (never all in for 0).
    bounds.maxRaise = raise.most > 0 ? raise.most : m_seats[m_active].stack;
    // A first bet moves at least the betting unit: the bet controls start there.
    bounds.step = betUnit();
    bounds.actions = {kFold, call > 0 ? kCall : kCheck};
    if (raise.most > 0)
        bounds.actions.push_back(m_currentBet == 0 ? kBet : kRaise);
    if (m_view && !activeSeatOnly)
        m_view->turn(m_active);
    for (auto& [s, view] : m_clientViews)
    {
        if (s == m_active)
            view->turn(m_active, bounds);
        else if (!activeSeatOnly)
            view->turn(m_active);
    }
}

void CCashTable::announceTurn(Clock::time_point now)
{
    m_phase = Phase::Turn;
    m_pending = false;
    const Seat& seat = m_seats[m_active];
    const std::int64_t call = toCall(m_active);
    sendTurn((seat.human ? m_config.turnTimeoutMs : m_config.stepMs) / 1000, false);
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
        // An all-in short of a full raise leaves the size of the last raise as it was.
        m_lastRaise = std::max({m_lastRaise, betUnit(), newBet - m_currentBet});
        m_currentBet = std::max(m_currentBet, newBet);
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
    moved = std::clamp<std::int64_t>(moved, 0, seat.stack);
    // The first round's figures: chips put in by choice (the blinds are no action here).
    if (m_street == 0 && moved > 0)
    {
        seat.voluntary = true;
        seat.preflopRaised = seat.preflopRaised || action == kBet || action == kRaise;
    }
    if (action == kCall && moved == 0)
        name = "check";
    else if (moved > 0 && moved == seat.stack)
        name = "allin";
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
    const RaiseBounds raise = raiseBounds(s);
    const int roll = static_cast<int>(m_random() % 100);
    const bool mayRaise = raise.most > 0 && m_raises < 2;
    if (raise.most > 0 && static_cast<int>(m_random() % 100) < m_config.allInPercent)
    {
        apply(s, m_currentBet == 0 ? kBet : kRaise, raise.most);
        return;
    }
    if (call == 0)
    {
        if (mayRaise && roll < 20)
            apply(s, m_currentBet == 0 ? kBet : kRaise, raise.least);
        else
            apply(s, kCheck, 0);
        return;
    }
    // At a tournament table a bet of half its chips or more is mostly folded to: were every shove
    // called, the tables would be over in a few hands, before their levels and break.
    const bool bigCall = m_config.tournamentId != 0 && call * 2 >= m_seats[s].stack;
    if (roll < 12 || (bigCall && static_cast<int>(m_random() % 100) < 85))
        apply(s, kFold, 0);
    else if (mayRaise && roll < 25)
        apply(s, kRaise, raise.least);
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
    std::int64_t collected = 0;
    for (Seat& seat : m_seats)
    {
        collected += seat.bet;
        seat.committed += seat.bet;
        seat.bet = 0;
        seat.acted = false;
    }
    m_pot += collected;
    m_currentBet = 0;
    m_raises = 0;
    // Every round ends with a collect, bets or none: it moves the hand to its next round.
    each([](HandBuilder& b) { b.collect(); });
    // The builder adds the bets it collects to the main pot.
    if (m_shownPots.empty())
        m_shownPots.push_back(0);
    m_shownPots[0] += collected;
    // The part of a bet nobody matched goes back to its player.
    const Uncalled uncalled = uncalledBet(contributions());
    if (uncalled.amount > 0)
    {
        if (m_shownPots.size() > 1)
            showPots({m_pot});
        Seat& seat = m_seats[uncalled.seat];
        seat.committed -= uncalled.amount;
        seat.stack += uncalled.amount;
        m_pot -= uncalled.amount;
        m_shownPots[0] -= uncalled.amount;
        each([&](HandBuilder& b) { b.returnBet(uncalled.seat, uncalled.amount); });
    }
    {
        std::vector<std::int64_t> amounts;
        for (const Pot& pot : makePots(contributions())) amounts.push_back(pot.amount);
        if (!amounts.empty())
            showPots(amounts);
    }
    if (!lastStanding && (offerRunItTwice(now) || offerInsurance(now)))
        return;
    afterRound(now, lastStanding);
}

void CCashTable::afterRound(Clock::time_point now, bool lastStanding)
{
    if (lastStanding || m_street + 1 >= m_rules.bettingRounds)
    {
        settle(now);
        return;
    }
    if (m_rules.dealing == GameRules::Dealing::Draw && m_drawsDone <= m_street)
    {
        startDraws(now);
        return;
    }
    ++m_street;
    m_lastRaise = betUnit();
    dealStreet();
    startBetting(now);
}

void CCashTable::dealStreet()
{
    if (m_rules.dealing == GameRules::Dealing::Board)
    {
        const std::size_t count = m_street == 1 ? 3 : 1;
        std::vector<std::int32_t> cards;
        for (std::size_t c = 0; c < count; ++c) cards.push_back(dealCard());
        m_board.insert(m_board.end(), cards.begin(), cards.end());
        each([&](HandBuilder& b) { b.board(texts(cards)); });
    }
    else if (m_rules.dealing == GameRules::Dealing::Stud)
    {
        // Fourth to sixth street face up, the seventh down.
        const bool faceUp = m_street < 4;
        for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
        {
            const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
            Seat& seat = m_seats[s];
            if (!seat.inHand || seat.folded)
                continue;
            const std::int32_t card = dealCard();
            seat.cards.push_back(card);
            each([&](HandBuilder& b) { b.deal(s, texts({card}), faceUp); });
        }
    }
}

void CCashTable::startBetting(Clock::time_point now)
{
    if (canActCount() < 2)
    {
        if (m_config.showAllInCards)
            showLiveHands();
        m_phase = Phase::Turn;
        m_active = kNone;
        m_nextAt = now + std::chrono::milliseconds(m_config.stepMs);
        return;
    }
    if (m_rules.dealing == GameRules::Dealing::Stud)
    {
        // The best hand showing bets first.
        std::vector<std::uint32_t> seats;
        std::vector<std::vector<std::int32_t>> upCards;
        for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
        {
            const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
            const Seat& seat = m_seats[s];
            if (!seat.inHand || seat.folded || seat.stack == 0)
                continue;
            seats.push_back(s);
            // The third to sixth cards are the ones showing.
            std::vector<std::int32_t> up;
            for (std::size_t c = 2; c < seat.cards.size() && c < 6; ++c) up.push_back(seat.cards[c]);
            upCards.push_back(up);
        }
        m_active = firstToActOnBoard(m_rules, seats, upCards);
    }
    else
        m_active = nextSeat(m_button, true);
    announceTurn(now);
}

void CCashTable::startDraws(Clock::time_point now)
{
    ++m_drawsDone;
    m_drawOrder.clear();
    for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
        if (m_seats[s].inHand && !m_seats[s].folded)
            m_drawOrder.push_back(s);
    }
    m_phase = Phase::Draw;
    nextDraw(now);
}

void CCashTable::nextDraw(Clock::time_point now)
{
    if (m_drawOrder.empty())
    {
        // The draw was a round of its own (2, 4, 6): the betting round after it is the next.
        each([&](HandBuilder& b) { b.round(static_cast<std::uint32_t>(2 * m_drawsDone + 1)); });
        ++m_street;
        m_lastRaise = betUnit();
        startBetting(now);
        return;
    }
    m_active = m_drawOrder.front();
    m_drawOrder.erase(m_drawOrder.begin());
    announceDraw(now);
}

void CCashTable::announceDraw(Clock::time_point now)
{
    m_pending = false;
    const Seat& seat = m_seats[m_active];
    HandBuilder::TurnBounds bounds;
    bounds.seconds = (seat.human ? m_config.turnTimeoutMs : m_config.stepMs) / 1000;
    // The player draws the cards it picked, or stands pat.
    bounds.actions = {kDrawCards, kStandPat};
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
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " to draw");
}

void CCashTable::applyDraw(std::uint32_t s, std::vector<std::int32_t> discards)
{
    Seat& seat = m_seats[s];
    std::sort(discards.begin(), discards.end());
    discards.erase(std::unique(discards.begin(), discards.end()), discards.end());
    std::vector<std::int32_t> given;
    std::vector<std::int32_t> kept;
    for (std::size_t c = 0; c < seat.cards.size(); ++c)
    {
        const bool gone = std::binary_search(discards.begin(), discards.end(), static_cast<std::int32_t>(c));
        (gone ? given : kept).push_back(seat.cards[c]);
    }
    // A deck that runs short deals what it has left; the rest of the hand stays as it was.
    while (given.size() > m_deck.size())
    {
        kept.push_back(given.back());
        given.pop_back();
    }
    std::vector<std::int32_t> drawn;
    for (std::size_t c = 0; c < given.size(); ++c) drawn.push_back(dealCard());
    // A seated client's draw, for whoever checks what the player did (scripts/play.sh).
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                (given.empty() ? std::string(" stands pat")
                               : " draws " + std::to_string(given.size()) + (given.size() == 1 ? " card" : " cards")));
    seat.cards = kept;
    seat.cards.insert(seat.cards.end(), drawn.begin(), drawn.end());
    each([&](HandBuilder& b) { b.draw(s, texts(given), texts(drawn)); });
}

std::vector<std::int32_t> CCashTable::scriptedDiscards(std::uint32_t s) const
{
    const std::vector<std::int32_t>& cards = m_seats[s].cards;
    std::vector<std::int32_t> discards;
    const auto rank = [](std::int32_t code) { return code >> 2; };
    if (m_gameType == 'B')
    {
        // Badugi: keep the lowest card of each suit and rank not yet kept, the ace counting low.
        std::vector<std::size_t> order(cards.size());
        for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
        const auto low = [&](std::size_t c) { return rank(cards[c]) == 12 ? -1 : rank(cards[c]); };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return low(a) < low(b); });
        std::vector<std::int32_t> suits;
        std::vector<std::int32_t> ranks;
        for (const std::size_t c : order)
        {
            const std::int32_t suit = cards[c] & 3;
            if (std::find(suits.begin(), suits.end(), suit) != suits.end() ||
                std::find(ranks.begin(), ranks.end(), rank(cards[c])) != ranks.end() || low(c) > 8)
                discards.push_back(static_cast<std::int32_t>(c));
            else
            {
                suits.push_back(suit);
                ranks.push_back(rank(cards[c]));
            }
        }
    }
    else if (m_rules.lowball)
    {
        // Deuce-to-seven: keep different ranks up to the eight; the ace plays high.
        std::vector<std::int32_t> ranks;
        for (std::size_t c = 0; c < cards.size(); ++c)
        {
            const std::int32_t r = rank(cards[c]);
            if (r > 6 || std::find(ranks.begin(), ranks.end(), r) != ranks.end())
                discards.push_back(static_cast<std::int32_t>(c));
            else
                ranks.push_back(r);
        }
    }
    else
    {
        // High: keep pairs and better; without one, the two highest cards.
        std::vector<std::size_t> single;
        for (std::size_t c = 0; c < cards.size(); ++c)
        {
            const auto same = std::count_if(cards.begin(), cards.end(),
                                            [&](std::int32_t other) { return rank(other) == rank(cards[c]); });
            if (same == 1)
                single.push_back(c);
        }
        if (single.size() == cards.size())
        {
            std::sort(single.begin(), single.end(),
                      [&](std::size_t a, std::size_t b) { return cards[a] > cards[b]; });
            single.erase(single.begin(), single.begin() + 2);
        }
        for (const std::size_t c : single) discards.push_back(static_cast<std::int32_t>(c));
    }
    std::sort(discards.begin(), discards.end());
    return discards;
}

std::vector<PotContribution> CCashTable::contributions() const
{
    std::vector<PotContribution> out;
    for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
        const Seat& seat = m_seats[s];
        if (seat.inHand)
            out.push_back({s, seat.committed + seat.bet, !seat.folded});
    }
    return out;
}

void CCashTable::showPots(const std::vector<std::int64_t>& amounts)
{
    if (amounts == m_shownPots)
        return;
    each([&](HandBuilder& b) { b.pots(amounts); });
    m_shownPots = amounts;
}

void CCashTable::showLiveHands()
{
    for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
        Seat& seat = m_seats[s];
        if (seat.inHand && !seat.folded && !seat.shown)
        {
            seat.shown = true;
            each([&](HandBuilder& b) { b.show(s); });
        }
    }
}

double insuranceOdds(std::size_t outs)
{
    // The odds by the number of outs covered, as the room's client configuration lists them.
    static const double kOdds[] = {0, 30, 16, 10, 8, 6, 5, 4.5, 4, 3.5, 3, 2.6, 2.2, 2, 1.8};
    return outs < sizeof(kOdds) / sizeof(kOdds[0]) ? kOdds[outs] : 0.0;
}

std::vector<std::uint32_t> CCashTable::liveClientSeats() const
{
    std::vector<std::uint32_t> seats;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.inHand && !seat.folded && seat.human && seat.connected)
            seats.push_back(s);
    }
    return seats;
}

AllInOdds CCashTable::liveHandsOdds(std::uint32_t salt) const
{
    std::map<std::uint32_t, std::vector<std::int32_t>> hands;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].inHand && !m_seats[s].folded)
            hands[s] = m_seats[s].cards;
    // The odds drawn from the cards alone: the same hands and board give the same offer.
    std::uint32_t oddsSeed = salt;
    for (const auto& [s, cards] : hands)
        for (const std::int32_t card : cards) oddsSeed = oddsSeed * 31 + static_cast<std::uint32_t>(card + 1);
    for (const std::int32_t card : m_board) oddsSeed = oddsSeed * 31 + static_cast<std::uint32_t>(card + 1);
    return allInOdds(m_rules, hands, m_board, m_deck, oddsSeed);
}

bool CCashTable::offerInsurance(Clock::time_point now)
{
    if (!m_config.insurance || m_rules.dealing != GameRules::Dealing::Board || m_insurance.made ||
        m_board.size() < 3 || m_board.size() >= 5 || m_street + 1 >= m_rules.bettingRounds || liveCount() < 2 ||
        canActCount() >= 2)
        return false;
    // The room's own players alone need no offer.
    if (liveClientSeats().empty())
        return false;
    const AllInOdds odds = liveHandsOdds(29);
    // Nothing to insure without outs, nor with more outs than the odds cover.
    if (odds.players.empty() || odds.outs.empty() || insuranceOdds(odds.outs.size()) <= 0.0)
        return false;
    const std::vector<Pot> pots = makePots(contributions());
    if (pots.empty())
        return false;
    m_insurance.made = true;
    m_insurance.open = true;
    m_insurance.announce = true;
    m_insurance.seat = odds.favourite;
    const Seat& favourite = m_seats[odds.favourite];
    m_insurance.client = favourite.human && favourite.connected;
    m_insurance.boardAtOffer = m_board.size();
    const int seconds = std::clamp(m_config.insuranceSeconds, 1, 300);
    // A scripted favourite takes a few seconds to pass, as a player would: the others see it deciding.
    m_insurance.until = now + std::chrono::milliseconds(m_insurance.client ? seconds * 1000
                                                                           : std::min(seconds * 1000, 3000));
    Poker::CInsuranceOffer& offer = m_insurance.offer;
    offer = Poker::CInsuranceOffer();
    offer.m_favSeatIdx = odds.favourite;
    offer.m_potIdx = 0;
    offer.m_pot = pots[0].amount;
    offer.m_timeout = static_cast<std::uint32_t>(seconds);
    offer.m_bet = favourite.committed;
    offer.m_maxPotPart = 0.5;
    offer.m_outs = odds.outs;
    for (const AllInChance& chance : odds.players)
        offer.m_seats.push_back({chance.seat, static_cast<float>(chance.win), chance.outs});
    if (m_config.showAllInCards)
        showLiveHands();
    each([&](HandBuilder& b) { b.insuranceState(odds.favourite, 1); });
    m_phase = Phase::Turn;
    m_active = kNone;
    m_nextAt = m_insurance.until;
    ++m_insuranceFigures.offers;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
            " offers insurance to seat " + std::to_string(odds.favourite) + " on a pot of " +
            std::to_string(offer.m_pot) + " against " + std::to_string(odds.outs.size()) + " outs");
    return true;
}

void CCashTable::sendInsuranceOffer(std::vector<Outgoing>& out)
{
    if (!m_insurance.announce)
        return;
    m_insurance.announce = false;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_insurance.until - m_lastAdvance).count();
    sendPaused(out, 'I', static_cast<std::int32_t>(std::max<long long>(0, left)));
    // Every player at the table sees the offer; only the favourite may decide on it.
    auto message = zad::test::GameRoom::create("InsuranceOffer");
    message->uintHolder("tableId").setValue(m_config.id);
    message->holderAs<Poker::CSelfHolder<Poker::CInsuranceOffer>>("offer").setValue(m_insurance.offer);
    for (const int watcher : m_handWatchers) out.push_back({watcher, message->clone()});
    for (const auto& [s, view] : m_clientViews)
    {
        const Seat& seat = m_seats[s];
        if (seat.used && seat.human && seat.connected)
            out.push_back({seat.connection, message->clone()});
    }
}

RoomResult CCashTable::decideInsurance(int connection, std::uint32_t potIdx, std::int64_t premium,
                                       const std::vector<std::int32_t>& outs)
{
    if (!m_insurance.open || !m_insurance.client || m_insurance.decided || m_insurance.seat >= m_seats.size())
        return {1, -1, "no insurance offer waits for you"};
    const Seat& seat = m_seats[m_insurance.seat];
    if (!seat.used || !seat.human || seat.connection != connection)
        return {1, -1, "no insurance offer waits for you"};
    if (potIdx != m_insurance.offer.m_potIdx)
        return {1, -1, "the offer is for another pot"};
    std::vector<std::int32_t> covered;
    for (const std::int32_t out : outs)
    {
        const auto& offered = m_insurance.offer.m_outs;
        if (std::find(offered.begin(), offered.end(), out) == offered.end())
            return {1, -1, "an out the offer does not hold"};
        if (std::find(covered.begin(), covered.end(), out) == covered.end())
            covered.push_back(out);
    }
    const double odds = insuranceOdds(covered.size());
    if (premium < 0 || (premium > 0 && (odds <= 0.0 || static_cast<double>(premium) >
                                                           static_cast<double>(m_insurance.offer.m_pot) / odds + 1.0)))
        return {1, -1, "that premium is not on offer"};
    m_insurance.decided = true;
    m_insurance.premium = premium;
    m_insurance.covered = premium > 0 ? covered : std::vector<std::int32_t>{};
    m_insuranceFigures.lastPremium = premium;
    ++(premium > 0 ? m_insuranceFigures.bought : m_insuranceFigures.passed);
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
            (premium > 0 ? " insures " + std::to_string(covered.size()) + " outs for " + std::to_string(premium)
                         : std::string(" passes the insurance")) +
            " in hand " + std::to_string(m_gameId));
    return {0, -1, ""};
}

void CCashTable::endInsuranceOffer(Clock::time_point now)
{
    m_insurance.open = false;
    if (!m_insurance.client)
        ++m_insuranceFigures.passed;
    each([&](HandBuilder& b) { b.insuranceState(m_insurance.seat, m_insurance.premium > 0 ? 2 : 3); });
    afterRound(now, false);
}

void CCashTable::settleInsurance()
{
    if (m_insurance.premium <= 0 || m_board.size() <= m_insurance.boardAtOffer)
        return;
    Seat& seat = m_seats[m_insurance.seat];
    const std::int32_t next = m_board[m_insurance.boardAtOffer];
    const bool hit = std::find(m_insurance.covered.begin(), m_insurance.covered.end(), next) != m_insurance.covered.end();
    const auto payout =
        hit ? static_cast<std::int64_t>(static_cast<double>(m_insurance.premium) * insuranceOdds(m_insurance.covered.size()))
            : 0;
    // The premium comes out of what the favourite holds after the pots; what it cannot pay is
    // forgiven.
    const std::int64_t premium = std::min(m_insurance.premium, seat.stack + payout);
    const std::int64_t change = payout - premium;
    seat.stack += change;
    if (hit)
        ++m_insuranceFigures.paidOut;
    if (change != 0)
        each([&](HandBuilder& b) { b.moveCash(m_insurance.seat, change); });
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " pays " +
            std::to_string(premium) + " for insurance" + (hit ? " and is paid " + std::to_string(payout) : std::string()));
}

bool CCashTable::offerRunItTwice(Clock::time_point now)
{
    if (m_config.runItTwiceMode == '_' || m_rules.dealing != GameRules::Dealing::Board || m_runItTwice.made ||
        m_board.size() >= 5 || m_street + 1 >= m_rules.bettingRounds || liveCount() < 2 || canActCount() >= 2)
        return false;
    const std::vector<std::uint32_t> asked = liveClientSeats();
    // Only a client can answer: a hand of the room's own players runs once.
    if (asked.empty())
        return false;
    const AllInOdds odds = liveHandsOdds(17);
    if (odds.players.empty())
        return false;
    m_runItTwice.made = true;
    m_runItTwice.open = true;
    m_runItTwice.announce = true;
    m_runItTwice.asked = asked;
    m_runItTwice.answers.clear();
    const int seconds = std::clamp(m_config.runItTwiceSeconds, 1, 300);
    m_runItTwice.until = now + std::chrono::seconds(seconds);
    Poker::CRunItTwiceOffer& offer = m_runItTwice.offer;
    offer = Poker::CRunItTwiceOffer();
    offer.m_favSeatIdx = odds.favourite;
    offer.m_pot = m_pot;
    offer.m_timeout = static_cast<std::uint32_t>(seconds);
    offer.m_outs = odds.outs;
    for (const AllInChance& chance : odds.players)
        offer.m_seats.push_back({chance.seat, static_cast<float>(chance.win), chance.outs});
    // The players see the hands they decide on.
    if (m_config.showAllInCards)
        showLiveHands();
    m_phase = Phase::Turn;
    m_active = kNone;
    m_nextAt = m_runItTwice.until;
    ++m_runItTwiceFigures.offers;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
            " offers to run it twice, favourite seat " + std::to_string(odds.favourite) + ", pot " +
            std::to_string(m_pot) + ", " + std::to_string(odds.outs.size()) + " outs");
    return true;
}

void CCashTable::sendRunItTwiceOffer(std::vector<Outgoing>& out)
{
    if (!m_runItTwice.announce)
        return;
    m_runItTwice.announce = false;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_runItTwice.until - m_lastAdvance).count();
    sendPaused(out, 'W', static_cast<std::int32_t>(std::max<long long>(0, left)));
    for (const std::uint32_t s : m_runItTwice.asked)
    {
        const Seat& seat = m_seats[s];
        if (!seat.used || !seat.human || !seat.connected)
            continue;
        auto message = zad::test::GameRoom::create("RunItTwiceOffer");
        message->uintHolder("tableId").setValue(m_config.id);
        message->holderAs<Poker::CSelfHolder<Poker::CRunItTwiceOffer>>("offer").setValue(m_runItTwice.offer);
        out.push_back({seat.connection, std::move(message)});
    }
}

bool CCashTable::answerRunItTwice(int connection, bool yes)
{
    if (!m_runItTwice.open)
        return false;
    for (const std::uint32_t s : m_runItTwice.asked)
    {
        const Seat& seat = m_seats[s];
        if (!seat.used || !seat.human || seat.connection != connection)
            continue;
        // The first answer counts.
        if (m_runItTwice.answers.count(s) != 0)
            return false;
        m_runItTwice.answers[s] = yes;
        ++(yes ? m_runItTwiceFigures.yes : m_runItTwiceFigures.no);
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                (yes ? " agrees" : " refuses") + " to run hand " + std::to_string(m_gameId) + " twice");
        return true;
    }
    return false;
}

void CCashTable::endRunItTwiceOffer(Clock::time_point now)
{
    m_runItTwice.open = false;
    bool every = true;
    for (const std::uint32_t s : m_runItTwice.asked)
    {
        const auto answer = m_runItTwice.answers.find(s);
        every = every && m_seats[s].connected && answer != m_runItTwice.answers.end() && answer->second;
    }
    m_runItTwice.runTwice = every;
    m_runItTwice.sharedCards = m_board.size();
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
            (every ? " runs twice" : " runs once"));
    afterRound(now, false);
}

void CCashTable::settle(Clock::time_point now)
{
    const std::vector<PotContribution> put = contributions();
    const std::vector<Pot> pots = makePots(put);
    std::size_t live = 0;
    std::map<std::uint32_t, std::vector<std::int32_t>> cards;
    for (const PotContribution& each : put)
    {
        if (each.live)
        {
            ++live;
            cards[each.seat] = m_seats[each.seat].cards;
        }
    }
    if (live > 1)
    {
        each([](HandBuilder& b) { b.showdown(); });
        showLiveHands();
        // The seated clients whose hands are shown, for whoever checks what the player saw.
        for (const PotContribution& each : put)
            if (each.live && m_seats[each.seat].human)
                roomLog("table " + std::to_string(m_config.id) + ": player " +
                        std::to_string(m_seats[each.seat].playerId) + " shows down in hand " + std::to_string(m_gameId));
    }
    std::vector<Award> awards;
    if (m_runItTwice.runTwice && live > 1 && m_board.size() == 5)
    {
        // The second run: the cards both boards share, and the rest dealt again; each board
        // plays for half of every pot (the first takes an odd chip).
        std::vector<std::int32_t> second(m_board.begin(),
                                         m_board.begin() + static_cast<std::ptrdiff_t>(m_runItTwice.sharedCards));
        std::vector<std::int32_t> dealt;
        while (second.size() < 5)
        {
            dealt.push_back(dealCard());
            second.push_back(dealt.back());
        }
        each([&](HandBuilder& b) { b.secondBoard(m_runItTwice.sharedCards, texts(dealt)); });
        std::vector<Pot> firstHalves = pots;
        std::vector<Pot> secondHalves = pots;
        for (std::size_t p = 0; p < pots.size(); ++p)
        {
            const std::vector<std::int64_t> halves = splitEvenly(pots[p].amount, 2);
            firstHalves[p].amount = halves[0];
            secondHalves[p].amount = halves[1];
        }
        awards = awardPots(m_gameType, firstHalves, cards, m_board, m_rules.ownLimit, m_rules.boardLimit,
                           m_rules.highLow);
        for (const Award& award : awardPots(m_gameType, secondHalves, cards, second, m_rules.ownLimit,
                                            m_rules.boardLimit, m_rules.highLow))
            if (award.amount > 0)
                awards.push_back(award);
        ++m_runItTwiceFigures.handsRunTwice;
    }
    else
        awards = awardPots(m_gameType, pots, cards, m_board, m_rules.ownLimit, m_rules.boardLimit, m_rules.highLow);
    for (const Award& award : awards)
    {
        m_seats[award.seat].stack += award.amount;
        m_pot -= award.amount;
        each([&](HandBuilder& b) { b.win(award.seat, award.amount, award.pot); });
    }
    if (m_pot != 0)
        throw std::logic_error("the pots paid " + std::to_string(m_pot) + " chips too few");
    settleInsurance();
    for (const PotContribution& each : put)
    {
        Seat& seat = m_seats[each.seat];
        PlayedFigures& figures = m_figures[{seat.playerId, m_gameType}];
        ++figures.hands;
        figures.voluntary += seat.voluntary ? 1 : 0;
        figures.preflopRaised += seat.preflopRaised ? 1 : 0;
        if (live > 1 && each.live)
        {
            ++figures.showdowns;
            const bool won = std::any_of(awards.begin(), awards.end(),
                                         [&](const Award& award) { return award.seat == each.seat; });
            figures.showdownsWon += won ? 1 : 0;
        }
        seat.voluntary = false;
        seat.preflopRaised = false;
    }
    for (const Award& award : awards)
        say(0, "", m_seats[award.seat].nick + " wins " + std::to_string(award.amount) + ".");
    // After a showdown a scripted player who lost it now and then says so.
    if (live > 1 && m_handsCompleted % 3 == 0)
        for (const PotContribution& each : put)
        {
            const Seat& seat = m_seats[each.seat];
            const bool won = std::any_of(awards.begin(), awards.end(),
                                         [&](const Award& award) { return award.seat == each.seat; });
            if (each.live && !won && !seat.human)
            {
                say(seat.playerId, seat.nick, "Nice hand.");
                break;
            }
        }
    finishHand(now);
}

void CCashTable::finishHand(Clock::time_point now)
{
    // A seated client's stack once the pots are paid, for whoever checks what the player has left:
    // an all-in's action line says 0 whether the hand is then won or lost (scripts/play.sh).
    for (const Seat& seat : m_seats)
        if (seat.used && seat.human && seat.inHand)
            roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                    " ends hand " + std::to_string(m_gameId) + " with stack " + std::to_string(seat.stack));
    if (m_config.tournamentId != 0)
        placeFinishers();
    each([](HandBuilder& b) { b.finish(); });
    for (Seat& seat : m_seats)
    {
        seat.inHand = false;
        seat.committed = 0;
        if (seat.used && seat.human && !seat.connected && m_config.tournamentId == 0)
            depart(seat);
        if (m_config.tournamentId != 0 && seat.used && seat.stack == 0 && !seat.rebuyDecisionUntil)
        {
            // The player out leaves the seat before the step's messages go: the end of the hand
            // that put it out (the pot paid, the hand over) still goes to it, or its table shows
            // the hand in play, its chips bet, after it heard its place. Every view then sees the
            // seat left, or it keeps its last bet or all-in where no next hand is dealt.
            const auto s = static_cast<std::uint32_t>(&seat - m_seats.data());
            each([s](HandBuilder& b) { b.leave(s); });
            keepLastOfHand(s);
            seat = Seat{};
        }
    }
    m_phase = Phase::Idle;
    m_active = kNone;
    m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    ++m_handsCompleted;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " over");
}

void CCashTable::placeFinishers(bool inHand)
{
    std::vector<std::uint32_t> out;
    std::size_t left = 0;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (!seat.used)
            continue;
        // Chips bought for the next hand keep a player in.
        if ((seat.inHand || seat.rebuyDecisionUntil) && seat.stack == 0 && seat.boughtChips == 0)
        {
            // A client that may still rebuy is held out a while first, and stays counted in.
            if (!seat.rebuyDecisionUntil && seat.human && m_config.rebuyDecisionMs > 0 && m_config.mayRebuyWhenOut &&
                m_config.mayRebuyWhenOut(seat.playerId))
            {
                seat.rebuyDecisionUntil = m_lastAdvance + std::chrono::milliseconds(m_config.rebuyDecisionMs);
                roomLog("tournament " + std::to_string(m_config.tournamentId) + ": player " +
                        std::to_string(seat.playerId) + " is out of chips and may rebuy");
            }
            if (seat.rebuyDecisionUntil && m_lastAdvance < *seat.rebuyDecisionUntil)
            {
                ++left;
                continue;
            }
            seat.rebuyDecisionUntil.reset();
            out.push_back(s);
        }
        else if (seat.stack > 0 || seat.boughtChips > 0)
            ++left;
    }
    // Of two players out in one hand, the one who began it with more chips finishes higher.
    std::sort(out.begin(), out.end(),
              [&](std::uint32_t a, std::uint32_t b) { return m_seats[a].startStack < m_seats[b].startStack; });
    if (m_config.placesByTournament)
    {
        for (const std::uint32_t s : out)
        {
            const Seat& seat = m_seats[s];
            m_busted.push_back({seat.playerId, seat.nick, seat.startStack, s, seat.human ? seat.connection : -1});
            m_seats[s].inHand = false;
        }
        return;
    }
    std::vector<std::pair<std::uint32_t, std::int32_t>> places;
    auto place = static_cast<std::int32_t>(left + out.size());
    for (const std::uint32_t s : out) places.emplace_back(s, place--);
    if (left == 1)
    {
        for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        {
            if (m_seats[s].used && (m_seats[s].stack > 0 || m_seats[s].boughtChips > 0))
                places.emplace_back(s, 1);
        }
        m_over = true;
    }
    for (const auto& [s, finished] : places)
    {
        Seat& seat = m_seats[s];
        const auto index = static_cast<std::size_t>(finished - 1);
        const std::int64_t prize = index < m_config.prizes.size() ? m_config.prizes[index] : 0;
        // Placed between hands (its rebuy not bought), the player is in no hand's record.
        if (inHand)
            each([&](HandBuilder& b) { b.place(s, finished, prize); });
        m_finishers.push_back({seat.playerId, seat.nick, finished, prize, seat.human ? seat.connection : -1});
        roomLog("tournament " + std::to_string(m_config.tournamentId) + ": player " + std::to_string(seat.playerId) +
                " finishes in place " + std::to_string(finished) + ", prize " + std::to_string(prize));
    }
    // The players out leave the table (between hands at once); the winner's chips stay where
    // they are.
    for (const std::uint32_t s : out)
    {
        m_seats[s].inHand = false;
        if (!inHand)
            m_seats[s] = Seat{};
    }
}

std::uint32_t CCashTable::heldSeat(int connection) const
{
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.reserved.by == connection || (seat.used && seat.human && seat.connection == connection))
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
        if (chair.sittingOut)
            seat.flags |= Poker::CBaseSeat::kSittingOut;
    }
    else
    {
        seat.id = chair.reserved.player;
        seat.nk = chair.reserved.nick.c_str();
        seat.flags |= Poker::CBaseSeat::kReserved;
    }
    seat.dn = seat.nk;
    seat.ec = 1;
    state.clientIdx = s;
    holder.setValue(state);
    return copy;
}

void CCashTable::keepHands(zad::test::HandArchive* archive, const Poker::CTableInfo& info)
{
    m_archive = archive;
    m_info = info;
}

void CCashTable::keepLastOfHand(std::uint32_t s)
{
    const Seat& seat = m_seats[s];
    for (auto& [viewSeat, view] : m_clientViews)
    {
        if (viewSeat != s || !view)
            continue;
        auto messages = view->take();
        if (m_archive != nullptr && seat.used && seat.human)
            for (const auto& message : messages)
                m_archive->record(m_info, *message, seat.playerId);
        if (seat.used && seat.human && seat.connected)
            for (auto& message : messages) m_lastOfHand.push_back({seat.connection, std::move(message)});
    }
}

void CCashTable::flush(std::vector<Outgoing>& out)
{
    for (Outgoing& kept : m_lastOfHand) out.push_back(std::move(kept));
    m_lastOfHand.clear();
    if (m_view)
    {
        for (auto& message : m_view->take())
        {
            if (m_archive != nullptr)
                m_archive->record(m_info, *message, 0);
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
        if (m_archive != nullptr && seat.used && seat.human)
            for (const auto& message : messages)
                m_archive->record(m_info, *message, seat.playerId);
        if (!seat.used || !seat.human || !seat.connected)
            continue;
        for (auto& message : messages) out.push_back({seat.connection, std::move(message)});
    }
}

void CCashTable::say(std::uint32_t authorId, const std::string& author, const std::string& text)
{
    m_said.push_back({authorId, author, text});
}

void CCashTable::flushChat(std::vector<Outgoing>& out)
{
    using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;
    if (m_said.empty())
        return;
    auto chat = zad::test::GameRoom::create("Chat");
    chat->uintHolder("tableId").setValue(m_config.id);
    chat->valueHolder<bool>("history").setValue(false);
    const zad::base::CStringUtf8 now = zad::base::utcNowAsString();
    for (const SaidLine& said : m_said)
    {
        Poker::CChatMessageInfo line;
        line.m_authorId = said.authorId;
        line.m_author = zad::base::CStringUtf8(said.author.c_str(), said.author.size());
        line.m_message = zad::base::CStringUtf8(said.text.c_str(), said.text.size());
        line.m_creationTime = now;
        chat->holderAs<Lines>("chatMessage").append(line);
    }
    m_said.clear();
    for (const int watcher : m_watchers) out.push_back({watcher, chat->clone()});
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
    m_runItTwice = RunItTwiceAsk{};
    m_insurance = InsuranceAsk{};
    m_view.reset();
    m_clientViews.clear();
    m_lastOfHand.clear();
    ++m_handsAbandoned;
}

std::vector<Outgoing> CCashTable::advance(Clock::time_point now)
{
    m_lastAdvance = now;
    if (!m_stepped)
    {
        m_stepped = true;
        m_nextAt = std::max(m_nextAt, now + std::chrono::milliseconds(std::max(0, m_config.firstHandDelayMs)));
    }
    if (onClock() && !m_clockFrom)
        m_clockFrom = now + std::chrono::milliseconds(std::max(0, m_config.firstHandDelayMs));
    std::vector<Outgoing> out;
    try
    {
        if (m_phase == Phase::Idle)
        {
            // On the clock a break may begin while the table waits between hands.
            if (onClock())
                startBreak(now, out);
            // No hand while a player out of chips decides on a rebuy: bought chips bring it back,
            // the time running out places it.
            bool deciding = false;
            bool decided = false;
            for (Seat& seat : m_seats)
            {
                if (!seat.rebuyDecisionUntil)
                    continue;
                if (seat.stack > 0 || seat.boughtChips > 0)
                    seat.rebuyDecisionUntil.reset();
                else if (now >= *seat.rebuyDecisionUntil)
                    decided = true;
                else
                    deciding = true;
            }
            if (decided)
                placeFinishers(false);
            if (now >= m_nextAt && !m_over && !deciding)
                startHand(now);
        }
        else if (m_active == kNone)
        {
            // Nobody can bet any more: the cards run out a step at a time, once the run-it-twice
            // offer has every client's answer or its time is over.
            if (m_insurance.open)
            {
                if (m_insurance.decided || now >= m_insurance.until ||
                    (m_insurance.client && !m_seats[m_insurance.seat].connected))
                {
                    endInsuranceOffer(now);
                    m_nextAt = std::max(m_nextAt, now + std::chrono::milliseconds(m_config.stepMs));
                }
            }
            else if (m_runItTwice.open)
            {
                bool answered = true;
                for (const std::uint32_t s : m_runItTwice.asked)
                    answered = answered && (m_runItTwice.answers.count(s) != 0 || !m_seats[s].connected);
                if (answered || now >= m_runItTwice.until)
                {
                    endRunItTwiceOffer(now);
                    m_nextAt = std::max(m_nextAt, now + std::chrono::milliseconds(m_config.stepMs));
                }
            }
            else if (now >= m_nextAt)
                endRound(now, false);
        }
        else if (m_phase == Phase::Draw)
        {
            Seat& seat = m_seats[m_active];
            if (seat.human && (!seat.connected || m_pending || now >= m_nextAt || seat.sittingOut))
            {
                // Gone or out of time: the player stands pat.
                const bool chose = seat.connected && m_pending;
                if (seat.connected && !m_pending)
                    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                            " timed out");
                m_pending = false;
                applyDraw(m_active, chose ? m_pendingDiscards : std::vector<std::int32_t>{});
                nextDraw(now);
            }
            else if (!seat.human && now >= m_nextAt)
            {
                applyDraw(m_active, scriptedDiscards(m_active));
                nextDraw(now);
            }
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
            else if (now >= m_nextAt || (seat.human && seat.sittingOut))
            {
                // A seat sitting out does not hold the table up: its turn goes as at its time-out.
                if (seat.human)
                    timedOut(m_active);
                else
                    scriptedAction(m_active);
                nextTurn(now);
            }
        }
        flush(out);
        sendRunItTwiceOffer(out);
        sendInsuranceOffer(out);
        if (m_phase == Phase::Idle)
            startBreak(now, out);
        flushChat(out);
        if (m_config.tournamentId == 0)
            offerFreeSeats(now, out);
    }
    catch (const std::exception& error)
    {
        m_said.clear();
        roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
                " abandoned: " + error.what());
        abandonHand();
        out.clear();
        m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    }
    return out;
}

}  // namespace zad::localroom
