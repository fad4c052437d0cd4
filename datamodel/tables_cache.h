#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
#include "datamodel/server_ref.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"

namespace Poker::cdm
{

// The currency-conversion terms of the last multi-entry SitDown of a table, reused when the seat
// is taken again.
struct CSeatConversionTerms
{
    bool useCurrencyConversion = false;
    std::uint32_t srcCurrencyId = 0;
    std::int64_t acceptedExchangeRate = 100000;
    std::int32_t acceptedPrecision = 5;
};

// Everything the client knows about one table.
struct CTableEntry
{
    explicit CTableEntry(std::uint32_t id) : tableId(id) {}

    std::uint32_t tableId;
    // No longer offered by the lobby, or known only from history: lobby queries skip it.
    bool removed = false;
    Poker::CTableInfoPermanent permanent;
    Poker::CTableInfoState state;
    Poker::CTableInfoGroupActivity groupActivity;
    std::vector<Poker::CTablePlayerInfo> seats;
    std::vector<Poker::CTablePlayerInfo> waitList;
    // (gameId, playerEntryIdx), ascending, no duplicates.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> games;
    // The password the table was last entered with.
    zad::base::CStringUtf8 password;
    // Kept for lobby cash tables outside clubs; club tables carry theirs in the permanent part.
    std::int64_t minBuyIn = 0;
    std::int64_t maxBuyIn = 0;
};

// The data model's store of tables by id: descriptions, seated and waiting players, the games
// played, passwords, conversion terms and the game-server references held while the player
// waits. Handlers write it on the worker thread; windows read copies from any thread. Lock order:
// after the games cache, before the game-server set and the servers.
class CTablesCache : private zad::base::NoCopy
{
public:
    // Whether the game of that id is one the games cache knows and can replay.
    using GameReplayable = std::function<bool(std::uint32_t gameId)>;
    // A reference to the game server of a table; an unbound one when it cannot be found.
    using TableServer = std::function<CServerRef(std::uint32_t tableId)>;

    CTablesCache();
    ~CTablesCache();

    // Installed by the data model once the games cache and the game-server set exist. Until
    // then no game is replayable and no wait-list server is held.
    void setGameReplayable(GameReplayable replayable);
    void setTableServer(TableServer server);

    // Unlocked: the caller holds lock().
    CTableEntry* findTable(std::uint32_t tableId);
    CTableEntry& findOrCreateTable(std::uint32_t tableId);
    zad::base::CCriticalSection& lock() noexcept { return m_lock; }

    // A default record (id 0) for a table not cached.
    Poker::CTableInfo getTableInfo(std::uint32_t tableId) const;
    Poker::CTableInfoPermanent getTablePermanent(std::uint32_t tableId) const;
    Poker::CTableInfoState getTableState(std::uint32_t tableId) const;
    // Cash tables (no tournament) still offered, of that game type (any with 0).
    std::vector<Poker::CTableInfo> getCashTables(std::int32_t gameType) const;
    std::vector<std::uint32_t> getAllTableIds() const;
    // (minimum, maximum); a club table's comes from its description.
    std::pair<std::int64_t, std::int64_t> getBuyInRange(std::uint32_t tableId) const;
    void setBuyInRange(std::uint32_t tableId, std::int64_t minimum, std::int64_t maximum);
    zad::base::CStringUtf8 getTablePassword(std::uint32_t tableId) const;
    void setTablePassword(std::uint32_t tableId, const zad::base::CStringUtf8& password);

    // Plain writes of a table's parts; the table is created when absent.
    void setTablePermanent(std::uint32_t tableId, const Poker::CTableInfoPermanent& permanent);
    void setTableState(std::uint32_t tableId, const Poker::CTableInfoState& state);
    // The smallest, largest and average stack of a table already cached; nothing otherwise.
    void setStackStats(std::uint32_t tableId, std::int64_t smallest, std::int64_t largest, std::int64_t average);
    // Lobby queries skip the table from now on; nothing for a table not cached.
    void markTableRemoved(std::uint32_t tableId);

    std::vector<Poker::CTablePlayerInfo> getTablePlayerList(std::uint32_t tableId) const;
    std::vector<Poker::CTablePlayerInfo> getWaitList(std::uint32_t tableId) const;
    bool isPlayerSeated(std::uint32_t tableId, std::uint32_t playerId) const;
    bool isPlayerInWaitList(std::uint32_t tableId, std::uint32_t playerId) const;
    void setSeatedPlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& rows);
    void setWaitList(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& rows);
    // Updates the player fields of the seat rows the given rows name (by player, entry and
    // whether the entry index is below the entry count) and appends the others; seat and cash
    // of a known row stay.
    void mergeSeatedPlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& rows);
    // One row per player.
    void addToWaitList(std::uint32_t tableId, std::uint32_t playerId, const zad::base::CStringUtf8& nick,
                       const zad::base::CStringUtf8& displayName);
    void removeFromWaitList(std::uint32_t tableId, std::uint32_t playerId);

    // Keeps the table's game server referenced while the player waits for a seat there.
    void holdWaitListServer(std::uint32_t tableId);
    // Drops that reference; the server then stays connected at least keepSeconds longer.
    void releaseWaitListServer(std::uint32_t tableId, std::int32_t keepSeconds);
    void releaseAllWaitListServers();

    // Nothing for id 0, game 0 or a pair already held.
    void addGame(std::uint32_t tableId, std::uint32_t gameId, std::uint32_t playerEntryIdx);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> getTableGames(std::uint32_t tableId) const;
    std::vector<std::uint32_t> getGameIds(std::uint32_t tableId, std::uint32_t playerEntryIdx) const;
    // 0 when no game of that entry qualifies; with replayReadyOnly only replayable games do.
    std::uint32_t getLastGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, bool replayReadyOnly) const;
    std::uint32_t getFirstGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, bool replayReadyOnly) const;
    std::uint32_t getNextGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId,
                                bool replayReadyOnly) const;
    std::uint32_t getPreviousGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId,
                                    bool replayReadyOnly) const;

    void setConversionTerms(std::uint32_t tableId, const CSeatConversionTerms& terms);
    // out is left as it is (the caller's defaults) when the table has no terms.
    void getConversionTerms(std::uint32_t tableId, CSeatConversionTerms& out) const;

private:
    using Games = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    const CTableEntry* findTable(std::uint32_t tableId) const;
    Games copyGames(std::uint32_t tableId) const;
    bool qualifies(const std::pair<std::uint32_t, std::uint32_t>& game, std::uint32_t playerEntryIdx,
                   bool replayReadyOnly, const GameReplayable& replayable) const;
    GameReplayable replayableCopy() const;

    mutable zad::base::CCriticalSection m_lock;
    GameReplayable m_gameReplayable;
    TableServer m_tableServer;
    std::unordered_map<std::uint32_t, std::unique_ptr<CTableEntry>, CIdHash> m_tables;
    std::unordered_map<std::uint32_t, CServerRef, CIdHash> m_waitListServers;
    std::unordered_map<std::uint32_t, CSeatConversionTerms, CIdHash> m_conversionTerms;
};

}  // namespace Poker::cdm
