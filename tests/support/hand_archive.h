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
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/gamestate/game_replay_info.h"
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

    // Records one message of a hand at the table as `playerId` saw it (0: the watchers' view);
    // only GameState messages count. A new game id starts a hand; its first message stamps its
    // start, every later one its end (at least a second after the start).
    void record(const Poker::CTableInfo& table, const Poker::CMessage& message, std::uint32_t playerId = 0);

    // The GameReplay answer for the request id: the hand as the player saw it, or as its
    // watchers saw it; a hand not kept gives no snapshots.
    std::unique_ptr<Poker::CMessage> gameReplay(std::uint32_t requestId, std::uint32_t gameId,
                                                std::uint32_t playerId) const;
    // The HandsHistory answer: the kept hands of the table (every table for 0), oldest first.
    std::unique_ptr<Poker::CMessage> handsHistory(std::uint32_t requestId, std::uint32_t tableId,
                                                  std::uint32_t playerId) const;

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
    };
    const Kept* find(std::uint32_t gameId) const;

    mutable std::mutex m_mutex;
    std::map<std::uint32_t, std::deque<Kept>> m_tables;
};

}  // namespace zad::test
