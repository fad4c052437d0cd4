#pragma once

// The hands a scripted room has dealt, kept as a game server keeps them for its players: the
// last few hundred per table, each with the states its watchers saw and, for a player who sat in
// it, the states that player saw. The room answers GetGameReplay (GameReplay with the hand's
// snapshots, the player's own view when there is one) and a table's GetHandsHistory
// (HandsHistory, one replay-ready row per kept hand) from it. Thread-safe: the room's rules and
// the code that plays the hands share it.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/gamestate/game_replay_info.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/table_info.h"

namespace Poker
{
class CMessage;
}

namespace zad::test
{

class HandArchive
{
public:
    // Hands kept per table; the oldest goes first.
    static constexpr std::size_t kHandsPerTable = 300;

    // Of those, the hands no player saw from a seat (only the watchers' view) kept per table; the
    // oldest such hand goes first. A long-lived room whose tables deal hand after hand without
    // its clients keeps the hands they played and only the latest others. Unbounded (up to
    // kHandsPerTable) until set.
    void setWatchedHandsPerTable(std::size_t count);

    // The digits after the point of a money type's amounts, as its currency shows them (its
    // precision, 0 for play chips): the players' results are written in them. A money type never
    // given is written in hundredths; more digits than kMaxDigits are taken as that many.
    static constexpr std::int32_t kMaxDigits = 9;
    void setPrecision(std::int32_t moneyType, std::int32_t digits);

    // Records one message of a hand at the table as `playerId` saw it (0: the watchers' view);
    // only GameState messages count. A new game id starts a hand; its first message stamps its
    // start, every later one its end (at least a second after the start). A hand is over once a
    // state of it says so (table state 3) or the table's next hand starts; until then the
    // player's lists and the club's results leave it out.
    void record(const Poker::CTableInfo& table, const Poker::CMessage& message, std::uint32_t playerId = 0);

    // The GameReplay answer for the request id: the hand as the player saw it, or as its
    // watchers saw it; a hand not kept gives no snapshots.
    std::unique_ptr<Poker::CMessage> gameReplay(std::uint32_t requestId, std::uint32_t gameId,
                                                std::uint32_t playerId) const;
    // The HandsHistory answer: the kept hands of the table (every table for 0), oldest first.
    std::unique_ptr<Poker::CMessage> handsHistory(std::uint32_t requestId, std::uint32_t tableId,
                                                  std::uint32_t playerId) const;

    // The lobby's answers about one player's own hands (the hands they saw from a seat: a view of
    // their own) that are over. Periods are the lobby's "yyyy-mm-dd hh:mm:ss" texts: a hand or
    // tournament is in when it ended (started) at or after `dateFrom` and on or before the day of
    // `dateTo`; an empty bound is open.
    // HandsHistory: the player's hands at the tournament's tables (0: the cash tables), oldest
    // first.
    std::unique_ptr<Poker::CMessage> playerHandsHistory(std::uint32_t requestId, std::uint32_t playerId,
                                                        std::uint32_t tournamentId, const std::string& dateFrom,
                                                        const std::string& dateTo) const;
    // HistoryPlayerInTournamentResponse: the tournaments at whose tables the player has hands,
    // started (their first such hand) within the period, each named after its first table and
    // of the kind `kindOf` gives ('S', 'G'...); places unknown (-1).
    std::unique_ptr<Poker::CMessage> playerTournaments(std::uint32_t requestId, std::uint32_t playerId,
                                                       const std::string& dateFrom, const std::string& dateTo,
                                                       const std::function<std::int32_t(std::uint32_t)>& kindOf) const;

    // The club owner's results, as if the room were one club (kClubId): the cash tables as its
    // tables and the tournaments' tables grouped as its tournaments (of the kind `kindOf` gives),
    // each one where the player has a hand of their own that ended within the period. Only the
    // period's hands that are over count. A player's row: the stack at the start of their first
    // hand as brought in (a tournament's starting chips), the stack after their last as taken
    // away (the finishing stack), the hands played; tournament places by that stack, largest first. `id` keeps one
    // table or tournament (0: all); `withPlayers` adds the rows.
    static constexpr std::uint32_t kClubId = 1;
    std::vector<Poker::CClubOwnerHistoryInfoForTable> clubTables(std::uint32_t playerId, const std::string& dateFrom,
                                                                 const std::string& dateTo, std::uint32_t id,
                                                                 bool withPlayers) const;
    std::vector<Poker::CClubOwnerHistoryInfoForTournament> clubTournaments(
        std::uint32_t playerId, const std::string& dateFrom, const std::string& dateTo, std::uint32_t id,
        bool withPlayers, const std::function<std::int32_t(std::uint32_t)>& kindOf) const;

    // The players' actions of a kept hand as the player saw them, one line each ("bob folds",
    // "alice raises to 40", "alice wins 15"), in the order they came; none for a hand not kept.
    std::vector<std::string> actions(std::uint32_t gameId, std::uint32_t playerId) const;

    std::size_t handCount(std::uint32_t tableId) const;
    // The game ids kept for the table, oldest first.
    std::vector<std::uint32_t> gameIds(std::uint32_t tableId) const;

private:
    struct Kept
    {
        std::uint32_t gameId = 0;
        Poker::CTableInfo table;
        std::int64_t began = 0;
        std::string start;
        std::string end;
        std::map<std::uint32_t, std::vector<Poker::CGameReplaySnapshot>> views;
        bool over = false;
    };
    const Kept* find(std::uint32_t gameId) const;
    // The HandsHistory row of a kept hand as the player saw it (the watchers' view without one).
    // The result is written with `digits` after the point.
    static Poker::CHandHistoryRec rowOf(const Kept& kept, std::uint32_t playerId, std::int32_t digits);
    // Under the lock.
    std::int32_t digitsOf(std::int32_t moneyType) const;

    mutable std::mutex m_mutex;
    std::map<std::uint32_t, std::deque<Kept>> m_tables;
    std::size_t m_watchedHandsPerTable = kHandsPerTable;
    std::map<std::int32_t, std::int32_t> m_precisions;
};

}  // namespace zad::test
