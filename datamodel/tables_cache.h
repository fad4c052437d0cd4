#pragma once

#include <array>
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

class CNotificationQueue;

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
    // The stakes a table plays now when something fresher than its description knows them (a
    // tournament's current level): true with `stakes` written, false to keep the description's.
    using LiveStakes = std::function<bool(const Poker::CTableInfoPermanent& table, std::array<std::int64_t, 2>& stakes)>;
    // A reference to the game server of a table; an unbound one when it cannot be found.
    using TableServer = std::function<CServerRef(std::uint32_t tableId)>;

    CTablesCache();
    ~CTablesCache();

    // Installed by the data model once the games cache and the game-server set exist. Until
    // then no game is replayable and no wait-list server is held.
    void setGameReplayable(GameReplayable replayable);
    void setTableServer(TableServer server);
    void setLiveStakes(LiveStakes stakes);

    // Unlocked: the caller holds lock().
    CTableEntry* findTable(std::uint32_t tableId);
    CTableEntry& findOrCreateTable(std::uint32_t tableId);
    zad::base::CCriticalSection& lock() noexcept { return m_lock; }

    // A default record (id 0) for a table not cached.
    Poker::CTableInfo getTableInfo(std::uint32_t tableId) const;
    Poker::CTableInfoPermanent getTablePermanent(std::uint32_t tableId) const;
    Poker::CTableInfoState getTableState(std::uint32_t tableId) const;
    // The table's two stake amounts (small, big): live ones when known, else its description's
    // blinds; zeros for a table not cached.
    std::array<std::int64_t, 2> getTableStakes(std::uint32_t tableId) const;
    // Cash tables (no tournament) still offered, of that game type (any with 0).
    std::vector<Poker::CTableInfo> getCashTables(std::int32_t gameType) const;
    std::vector<std::uint32_t> getAllTableIds() const;
    // (minimum, maximum); a club table's comes from its description.
    std::pair<std::int64_t, std::int64_t> getBuyInRange(std::uint32_t tableId) const;
    void setBuyInRange(std::uint32_t tableId, std::int64_t minimum, std::int64_t maximum);
    zad::base::CStringUtf8 getTablePassword(std::uint32_t tableId) const;
    void setTablePassword(std::uint32_t tableId, const zad::base::CStringUtf8& password);

    // Description writes; the table is created when absent and loses its removed mark. The
    // permanent part's name is blanked when the configuration anonymizes table names; the state
    // part keeps the cached cash amounts (only setTableCashAmounts and setStackStats change them).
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

    // ---- Received descriptions (table_updates.cpp) ----
    // One description: nothing for an unchanged record; otherwise its parts, except the cash
    // amounts, which never reach the cached state (a lobby cash table outside clubs takes the
    // first two as its buy-in range).
    void applyTableInfo(const Poker::CTableInfo& info);
    // applyTableInfo, then the cached table's removed mark becomes `mark`, under one lock.
    void applyTableInfoWithMark(const Poker::CTableInfo& info, bool mark);
    // A lobby list of tables of that game type (0: all). Unless it is a tournament's list, cash
    // tables of the type that the list lacks are marked removed (club tables never); then every
    // record is applied and clears its table's mark. Nothing is destroyed.
    void applyTablesList(const std::vector<Poker::CTableInfo>& list, std::int32_t gameType, bool isTournament);
    // A club's list: tables of that club the list lacks are erased with their conversion terms.
    void applyClubTablesList(const std::vector<Poker::CTableInfo>& list, std::int32_t gameType,
                             std::uint32_t clubId, bool isTournament);
    // The three cash amounts of a cached table; nothing for a table not cached.
    void setTableCashAmounts(std::uint32_t tableId, std::int64_t first, std::int64_t second, std::int64_t third);
    // A game of a replay or hand history: a table not yet described is described from it and
    // marked removed (lobby queries skip it); the (gameId, 0) pair is added.
    void addHistoryGame(std::uint32_t gameId, const Poker::CTableInfo& info);
    // The lobby connection closed: seats and wait lists empty, state parts reset to their id and
    // game server. Posts one notification 20 into `notifications` when any table is cached.
    void resetOnDisconnect(CNotificationQueue& notifications);
    // Destroys the table and its conversion terms; a held wait-list server stays.
    void forgetTable(std::uint32_t tableId);
    // The club a cached table's description names; 0 when none or not cached.
    std::uint32_t getTableClub(std::uint32_t tableId) const;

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
    // Unlocked: the caller holds the lock.
    void applyTableInfoLocked(const Poker::CTableInfo& info);

    mutable zad::base::CCriticalSection m_lock;
    GameReplayable m_gameReplayable;
    LiveStakes m_liveStakes;
    TableServer m_tableServer;
    std::unordered_map<std::uint32_t, std::unique_ptr<CTableEntry>, CIdHash> m_tables;
    std::unordered_map<std::uint32_t, CServerRef, CIdHash> m_waitListServers;
    std::unordered_map<std::uint32_t, CSeatConversionTerms, CIdHash> m_conversionTerms;
};

}  // namespace Poker::cdm
