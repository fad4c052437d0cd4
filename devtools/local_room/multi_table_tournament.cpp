/*
 * A tournament over several cash tables runs here as a state machine going from registering to
 * playing to finished, driven by repeated calls to advance(). The first call at or after the start
 * time creates the tables and fills the free places with scripted players. While play lasts, a
 * call sets the blind level, advances the tables in play, gives places to the players who are out,
 * and then breaks tables or moves players to keep the counts even. What happened is collected in
 * the returned MultiTableStep. The decisions on places and balancing are free functions working on
 * plain values, and the class applies their answers to the tables. Broken tables stay owned in
 * m_tables and are merely listed in m_broken, which is what separates live tables from the rest.
 */
#include "devtools/local_room/multi_table_tournament.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"

namespace zad::localroom
{
namespace
{

using zad::test::RoomResult;

const char* const kScriptedNames[] = {"Kai", "Lena", "Milo", "Nora", "Otto", "Pia", "Quin", "Rosa", "Sven"};

std::string logPrefix(std::uint32_t tournamentId)
{
    return "tournament " + std::to_string(tournamentId) + ": ";
}

}  // namespace

// The checks read m_config because the parameter has already been moved from. They guarantee what
// later code takes for granted: levels.front() exists, levels.size() - 1 does not wrap, and the
// division by levelMs is valid. Sorting the ids makes the index in m_tables follow the table id,
// which the seating order in start() relies on.
CMultiTableTournament::CMultiTableTournament(MultiTableConfig config, std::uint32_t seed)
    : m_config(std::move(config)), m_seed(seed)
{
    if (m_config.tableIds.size() < 2)
        throw std::invalid_argument("a multi-table tournament plays on two tables or more");
    if (m_config.levels.empty() || m_config.levelMs <= 0)
        throw std::invalid_argument("a tournament needs its levels");
    std::sort(m_config.tableIds.begin(), m_config.tableIds.end());
}

CMultiTableTournament::~CMultiTableTournament() = default;

std::uint32_t CMultiTableTournament::places() const
{
    return static_cast<std::uint32_t>(m_config.tableIds.size()) * m_config.seats;
}

// Entering and withdrawing both hand over whether registration is still open, so the list of
// entrants is meant to change through them only before start() has run.
RoomResult CMultiTableTournament::enter(std::uint32_t playerId, const std::string& nick)
{
    return addEntry(m_entrants, m_state == State::Registering, playerId, nick, places());
}

RoomResult CMultiTableTournament::withdraw(std::uint32_t playerId)
{
    return removeEntry(m_entrants, m_state == State::Registering, playerId);
}

// The pointers are borrowed from m_tables. A table marked as broken is skipped at once, even while
// its players are still being moved away, and balance() makes use of that.
std::vector<CCashTable*> CMultiTableTournament::live()
{
    std::vector<CCashTable*> out;
    for (const auto& table : m_tables)
        if (std::find(m_broken.begin(), m_broken.end(), table->config().id) == m_broken.end())
            out.push_back(table.get());
    return out;
}

std::vector<const CCashTable*> CMultiTableTournament::liveTables() const
{
    std::vector<const CCashTable*> out;
    // The const_cast serves to reuse live(), which changes no member; the pointers are handed out
    // as const again.
    for (CCashTable* table : const_cast<CMultiTableTournament*>(this)->live()) out.push_back(table);
    return out;
}

// Broken tables are found too, unlike with live(). balance() needs this to reach a table it has
// just put into m_broken.
CCashTable* CMultiTableTournament::table(std::uint32_t id)
{
    for (const auto& table : m_tables)
        if (table->config().id == id)
            return table.get();
    return nullptr;
}

const CCashTable* CMultiTableTournament::table(std::uint32_t id) const
{
    return const_cast<CMultiTableTournament*>(this)->table(id);
}

std::uint32_t CMultiTableTournament::tableOf(std::uint32_t playerId) const
{
    // A negative chip count is read as "not at this table", so a player with 0 chips who is still
    // listed there is found. The result 0 stands for no table.
    for (const CCashTable* table : liveTables())
        if (table->chipsOf(playerId) >= 0)
            return table->config().id;
    return 0;
}

std::uint32_t CMultiTableTournament::playersLeft() const
{
    // Before the start there are no tables to count, so the entrants are the players.
    if (m_state == State::Registering)
        return static_cast<std::uint32_t>(m_entrants.size());
    std::uint32_t left = 0;
    for (const CCashTable* table : liveTables()) left += table->playerCount();
    return left;
}

std::size_t CMultiTableTournament::level(Clock::time_point now) const
{
    if (m_state == State::Registering || now <= m_startedAt)
        return 0;
    // Whole levels elapsed since the actual start, held at the last one. With levelMs 60000,
    // 150000 ms give 150000 / 60000 = 2, the third level, or the last level if there are fewer.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_startedAt).count();
    const auto level = static_cast<std::size_t>(ms / m_config.levelMs);
    return std::min(level, m_config.levels.size() - 1);
}

std::int32_t CMultiTableTournament::levelSecondsLeft(Clock::time_point now) const
{
    const auto ms = m_state == State::Registering || now <= m_startedAt
                        ? 0LL
                        : static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::milliseconds>(now - m_startedAt).count());
    // The last level lasts to the end: no next level to count down to.
    const std::size_t playing = level(now);
    if (playing + 1 >= m_config.levels.size())
        return 0;
    const long long end = static_cast<long long>(playing + 1) * m_config.levelMs;
    const long long left = end > ms ? end - ms : 0;
    // Adding 999 rounds up, so the countdown shows 1 until the level has really ended: at 59500 ms
    // of a 60000 ms level, 500 ms are left and (500 + 999) / 1000 is 1. The result is capped at
    // 86400 seconds.
    return static_cast<std::int32_t>(std::min<long long>((left + 999) / 1000, 86400));
}

void CMultiTableTournament::disconnected(int connection)
{
    // Broken tables are told as well, since the loop runs over m_tables and not over live().
    for (const auto& table : m_tables) table->disconnected(connection);
}

// Runs once, as it ends by leaving the Registering state. It creates the tables, completes the
// list of entrants with scripted players and seats them all.
void CMultiTableTournament::start(const std::function<int(std::uint32_t)>& connectionOf, MultiTableStep& step)
{
    const auto tableCount = static_cast<std::uint32_t>(m_config.tableIds.size());
    for (std::uint32_t t = 0; t < tableCount; ++t)
    {
        CashTableConfig table;
        table.id = m_config.tableIds[t];
        table.name = m_config.name + " table " + std::to_string(t + 1);
        table.seats = m_config.seats;
        // The tables start empty of scripted players of their own, because the seating loop below
        // places everybody, scripted or not.
        table.scriptedPlayers = 0;
        table.tournamentId = m_config.tournamentId;
        table.levels = m_config.levels;
        table.smallBlind = m_config.levels.front().smallBlind;
        table.bigBlind = m_config.levels.front().bigBlind;
        table.stepMs = m_config.stepMs;
        table.handPauseMs = m_config.handPauseMs;
        table.turnTimeoutMs = m_config.turnTimeoutMs;
        table.allInPercent = m_config.allInPercent;
        table.placesByTournament = true;
        // Each table gets its own seed, offset by its index, so the tables do not share one random
        // sequence while the same seed still gives the same set of table seeds.
        m_tables.push_back(std::make_unique<CCashTable>(table, m_seed + t));
    }
    // The subtraction is unsigned, so the entrants must not outnumber places(); places() is passed
    // to addEntry at registration for this.
    const std::uint32_t scripted = places() - static_cast<std::uint32_t>(m_entrants.size());
    for (std::uint32_t n = 0; n < scripted; ++n)
        m_entrants.push_back({700000 + m_config.tournamentId * 100 + n,
                              std::string(kScriptedNames[n % 9]) + std::to_string(n / 9 + 1), true});
    // Round the tables from the last: the clients, who entered first, start at the tables the
    // balancing breaks first.
    for (std::size_t n = 0; n < m_entrants.size(); ++n)
    {
        const SitAndGoEntrant& entrant = m_entrants[n];
        // With three tables, entrants 0, 1, 2 and 3 go to indexes 2, 1, 0 and 2. Index 2 has the
        // highest id, which nextBalanceStep picks first among equally empty tables.
        CCashTable& table = *m_tables[tableCount - 1 - n % tableCount];
        MovingPlayer player{entrant.playerId, entrant.nick, m_config.chips, !entrant.scripted,
                            entrant.scripted ? -1 : connectionOf(entrant.playerId)};
        if (table.seatPlayer(player) < 0)
            roomLog(logPrefix(m_config.tournamentId) + "player " + std::to_string(entrant.playerId) + " not seated");
    }
    m_state = State::Playing;
    step.started = true;
    roomLog(logPrefix(m_config.tournamentId) + "starts with " + std::to_string(m_entrants.size()) + " players on " +
            std::to_string(tableCount) + " tables, " + std::to_string(scripted) + " of them scripted");
}

// The order matters: tables advance first, then busted players are placed, and balancing comes
// last so that it works on the remaining players. The call that starts the tournament goes on to
// play its first step as well.
MultiTableStep CMultiTableTournament::advance(Clock::time_point now,
                                              const std::function<int(std::uint32_t)>& connectionOf)
{
    MultiTableStep step;
    if (m_state == State::Registering && now >= m_config.startAt)
    {
        // The level clock runs from the moment the start is carried out, not from startAt, so a
        // late call does not shorten the first level.
        m_startedAt = now;
        start(connectionOf, step);
    }
    if (m_state != State::Playing)
        return step;
    const std::size_t playing = level(now);
    for (CCashTable* table : live())
    {
        table->setLevel(playing);
        for (Outgoing& message : table->advance(now)) step.out.push_back(std::move(message));
    }
    placeBusted(step);
    // The state is tested again because placeBusted() may just have finished the tournament, and
    // then nothing is left to balance.
    if (m_state == State::Playing)
        balance(step);
    // A client's place goes to its connection as it is now.
    for (MultiTableFinisher& finished : step.finished)
    {
        const auto entrant = std::find_if(m_entrants.begin(), m_entrants.end(), [&](const SitAndGoEntrant& each)
                                          { return each.playerId == finished.player.playerId; });
        // The connection is looked up at the end for all finishers, which also replaces the -1
        // that placeBusted() gives the winner. Scripted players keep -1.
        finished.player.connection =
            entrant != m_entrants.end() && !entrant->scripted ? connectionOf(entrant->playerId) : -1;
    }
    return step;
}

// Places players who went out in the same step, where left is the number still playing. The larger
// stack at the start of the hand gets the better place; ties go to the lower table id, then the
// lower seat. With left = 3 and start stacks of 500 and 200, they take places 4 and 5.
std::vector<MultiTableFinisher> placeOuts(std::vector<TableBustOut> out, std::uint32_t left,
                                          const std::vector<std::int64_t>& prizes)
{
    std::sort(out.begin(), out.end(), [](const TableBustOut& a, const TableBustOut& b) {
        return std::make_tuple(-a.player.startStack, a.tableId, a.player.seat) <
               std::make_tuple(-b.player.startStack, b.tableId, b.player.seat);
    });
    std::vector<MultiTableFinisher> placed;
    std::uint64_t place = left;
    for (const TableBustOut& each : out)
    {
        ++place;
        // Place 1 is index 0 of the prizes, and a place beyond the list pays 0. With four prizes,
        // place 4 gets prizes[3] and place 5 gets nothing.
        const std::int64_t prize = place - 1 < prizes.size() ? prizes[place - 1] : 0;
        placed.push_back({{each.player.playerId, each.player.nick, static_cast<std::int32_t>(place), prize,
                           each.player.connection},
                          each.tableId});
    }
    // Turned round so that the worst place comes first, the order in which finishers are appended
    // until the winner closes the list.
    std::reverse(placed.begin(), placed.end());
    return placed;
}

void CMultiTableTournament::placeBusted(MultiTableStep& step)
{
    std::vector<TableBustOut> out;
    for (CCashTable* table : live())
        for (BustOut& busted : table->takeBusted()) out.push_back({std::move(busted), table->config().id});
    // Counted after the busted players have been taken from the tables, because the places handed
    // out begin right after this number.
    const std::uint32_t left = playersLeft();
    for (const MultiTableFinisher& each : placeOuts(std::move(out), left, m_config.prizes))
    {
        m_finishers.push_back(each);
        step.finished.push_back(each);
        roomLog(logPrefix(m_config.tournamentId) + "player " + std::to_string(each.player.playerId) +
                " finishes in place " + std::to_string(each.player.place) + " at table " +
                std::to_string(each.tableId) + ", prize " + std::to_string(each.player.prize));
    }
    // With two or more players left the tournament goes on; everything below ends it.
    if (left > 1)
        return;
    for (CCashTable* table : live())
    {
        for (const SitAndGoEntrant& entrant : m_entrants)
        {
            // If the last players bust together, left is 0 and nobody passes this test. Place 1
            // then came from placeOuts(), which starts at left + 1, and the loop merely ends play
            // at the tables.
            if (left != 1 || table->chipsOf(entrant.playerId) <= 0)
                continue;
            const std::int64_t prize = m_config.prizes.empty() ? 0 : m_config.prizes.front();
            MultiTableFinisher winner{{entrant.playerId, entrant.nick, 1, prize, -1}, table->config().id};
            m_finishers.push_back(winner);
            step.finished.push_back(winner);
            roomLog(logPrefix(m_config.tournamentId) + "player " + std::to_string(entrant.playerId) +
                    " wins at table " + std::to_string(table->config().id) + ", prize " + std::to_string(prize));
        }
        table->endPlay();
    }
    m_state = State::Finished;
    roomLog(logPrefix(m_config.tournamentId) + "is over");
}

// Repeats the decision of nextBalanceStep() with fresh counts until it asks for nothing or a step
// cannot be carried out. It then notes the final table once a single live table remains.
void CMultiTableTournament::balance(MultiTableStep& step)
{
    // Evaluated anew at each use, since every move changes the counts that the next choice depends
    // on.
    const auto counts = [this]
    {
        std::vector<TableCount> out;
        for (const CCashTable* table : liveTables())
            out.push_back({table->config().id, table->playerCount(), table->betweenHands()});
        return out;
    };
    // The player is taken from the old table before being seated at the new one, and is seated
    // back at the old one if that fails. The move enters step.moves only after a seat was found,
    // and false tells the caller that nothing moved.
    const auto move = [&](CCashTable& from, CCashTable& to, std::uint32_t playerId)
    {
        std::optional<MovingPlayer> player = from.takePlayer(playerId);
        if (!player)
            return false;
        const std::int32_t seat = to.seatPlayer(*player);
        if (seat < 0)
        {
            // No free seat after all (cannot happen with the counts): the player stays.
            from.seatPlayer(*player);
            roomLog(logPrefix(m_config.tournamentId) + "no seat at table " + std::to_string(to.config().id) +
                    " for player " + std::to_string(playerId));
            return false;
        }
        step.moves.push_back({playerId, player->human, from.config().id, to.config().id, seat});
        roomLog(logPrefix(m_config.tournamentId) + "player " + std::to_string(playerId) + " moves from table " +
                std::to_string(from.config().id) + " to table " + std::to_string(to.config().id) + ", seat " +
                std::to_string(seat));
        return true;
    };
    // Each pass breaks a table or moves a player.
    for (std::uint32_t pass = 0; pass <= places(); ++pass)
    {
        const BalanceStep next = nextBalanceStep(counts(), m_config.seats);
        if (next.kind == BalanceStep::Kind::None)
            break;
        CCashTable* from = table(next.from);
        if (next.kind == BalanceStep::Kind::Move)
        {
            CCashTable* to = table(next.to);
            // The player next due for the big blind is the one moved. A 0 here means there is
            // nobody to move, and the balancing stops for this step.
            const std::uint32_t playerId = from->nextBigBlindPlayer();
            if (to == nullptr || playerId == 0 || !move(*from, *to, playerId))
                break;
            continue;
        }
        // Marked as broken before its players leave, so that counts() omits it and emptiestTable()
        // cannot send a player back to the table being emptied.
        m_broken.push_back(next.from);
        roomLog(logPrefix(m_config.tournamentId) + "table " + std::to_string(next.from) + " breaks");
        // The ids are collected first, so the list of players to move is fixed before any move
        // changes the table.
        std::vector<std::uint32_t> players;
        for (const SitAndGoEntrant& entrant : m_entrants)
            if (from->chipsOf(entrant.playerId) >= 0)
                players.push_back(entrant.playerId);
        // The target is chosen again for each player, which spreads them: with other tables
        // holding 3 and 4 players, the first arrival goes to the table of 3, and the next to the
        // lower id of the two tables now holding 4.
        for (const std::uint32_t playerId : players)
            if (CCashTable* to = table(emptiestTable(counts())))
                move(*from, *to, playerId);
        if (from->playerCount() != 0)
        {
            // A player who found no seat keeps the table in play.
            m_broken.pop_back();
            break;
        }
        step.broken.push_back(next.from);
    }
    const std::vector<const CCashTable*> tables = liveTables();
    // A m_finalTable of 0 means that none has been announced yet, so step.finalTable is set in one
    // step only.
    if (tables.size() == 1 && m_finalTable == 0)
    {
        m_finalTable = tables.front()->config().id;
        step.finalTable = true;
        roomLog(logPrefix(m_config.tournamentId) + "the final table is table " + std::to_string(m_finalTable));
    }
}

// Equal counts go to the lowest id, which makes the choice independent of the order of the tables.
// An empty list gives 0.
std::uint32_t emptiestTable(const std::vector<TableCount>& tables)
{
    const TableCount* emptiest = nullptr;
    for (const TableCount& table : tables)
        if (emptiest == nullptr || table.players < emptiest->players ||
            (table.players == emptiest->players && table.tableId < emptiest->tableId))
            emptiest = &table;
    return emptiest != nullptr ? emptiest->tableId : 0;
}

// Decides on one step from the counts alone and changes nothing. Breaking a table comes before
// evening out, and with fewer than two tables or no seats the answer stays at the default step.
BalanceStep nextBalanceStep(const std::vector<TableCount>& tables, std::uint32_t seats)
{
    BalanceStep step;
    if (tables.size() < 2 || seats == 0)
        return step;
    std::uint64_t left = 0;
    for (const TableCount& table : tables) left += table.players;
    // The fewest tables that can hold everyone, rounded up and at least 1. With 13 players and 6
    // seats it is (13 + 5) / 6 = 3, so a fourth table has to go.
    const std::uint64_t needed = std::max<std::uint64_t>(1, (left + seats - 1) / seats);
    if (tables.size() > needed)
    {
        // The emptiest table, the highest id of equals, is broken once its hand is over.
        const TableCount* broken = nullptr;
        for (const TableCount& table : tables)
            if (broken == nullptr || table.players < broken->players ||
                (table.players == broken->players && table.tableId > broken->tableId))
                broken = &table;
        if (broken->betweenHands)
        {
            step.kind = BalanceStep::Kind::Break;
            step.from = broken->tableId;
        }
        // Returns even when the chosen table is still in a hand: no player is moved for balance
        // while a break is waiting.
        return step;
    }
    const TableCount* fullest = nullptr;
    for (const TableCount& table : tables)
        if (fullest == nullptr || table.players > fullest->players ||
            (table.players == fullest->players && table.tableId < fullest->tableId))
            fullest = &table;
    const std::uint32_t to = emptiestTable(tables);
    const auto emptiest = std::find_if(tables.begin(), tables.end(), [to](const TableCount& t) { return t.tableId == to; });
    // A gap of one is left alone, as a move would only swap the two counts. Tables of 6 and 4
    // become 5 and 5, while 5 and 4 stay. Only the table giving up a player must be between hands.
    if (fullest->players >= emptiest->players + 2 && fullest->betweenHands)
    {
        step.kind = BalanceStep::Kind::Move;
        step.from = fullest->tableId;
        step.to = to;
    }
    return step;
}

}  // namespace zad::localroom
