#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
#include "datamodel/tournament_player_status.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "protocol/records/tournament_shootout_round_info.h"

namespace Poker::cdm
{

class CNotificationQueue;

// The blinds and times of a running tournament's level, as the last TournamentState gave them.
struct CTournamentStateBlock
{
    std::int32_t level = 0;
    std::int64_t currentBlind = 0;
    std::int64_t currentBigBlind = 0;
    std::int64_t currentAnte = 0;
    std::int64_t nextBlind = 0;
    std::int64_t nextBigBlind = 0;
    std::int64_t nextAnte = 0;
    std::int32_t levelTime = 0;
    std::int32_t breakTime = 0;
    std::int32_t resumeTime = 0;
    std::int32_t playTime = 0;
    // Seconds since 1970 by the local clock when the message was handled (64 bits: past 2038).
    std::int64_t receivedAt = 0;

    bool isZero() const;
};

// Everything the client knows about one tournament.
struct CTournamentEntry
{
    explicit CTournamentEntry(std::uint32_t id) { record.m_id = id; }

    Poker::CTournamentInfoEx record;
    // The record's details have been applied: a list update only marks the entry removed.
    bool hasDetails = false;
    // The lobby no longer lists the tournament; listing queries skip it.
    bool removed = false;
    CTournamentStateBlock levelBlock;
    std::vector<std::uint32_t> tableIds;
    std::vector<Poker::CPlayerInTournamentInfo> players;
    std::unordered_map<std::uint32_t, std::vector<Poker::CPlayerInTournamentInfo>, CIdHash> playersById;
    // The tournaments that grant a ticket to this one.
    std::vector<std::uint32_t> satelliteIds;
    std::vector<Poker::CTournamentPrizeDistribution> prizeDistribution;
    std::vector<Poker::CTournamentFuturePrizeDistribution> futurePrizeDistribution;
    std::vector<Poker::CTournamentShootoutRoundInfo> rounds;

    // The logged-in player's entries by entry index: seat confirmed, last status.
    std::map<std::uint32_t, CTournamentEntryStatus> playerStatuses;
    // The rebuy decisions pending, one record per table.
    std::vector<CAwaitingRebuyInfo> awaitingRebuy;
};

// A spin-and-go buy-in offered: the two buy-in amounts and the prize table.
using CSpinAndGoBuyIn = std::tuple<std::int64_t, std::int64_t, zad::base::CStringUtf8>;

// The data model's store of tournaments by id: records, removal marks, level blocks, tables,
// prize distributions, satellites and shoot-out rounds. Handlers write it on the worker thread,
// windows read copies. Lock order: after the tables cache; the notification queue inside it.
class CTournamentsCache : private zad::base::NoCopy
{
public:
    // The most places one prize distribution can pay, whatever its rows say.
    static constexpr std::uint32_t kMaxPaidPlaces = 100000;
    // Flag bit of a multi-phase tournament's final.
    static constexpr std::uint32_t kFlagFinalPhase = 1u << 30;

    explicit CTournamentsCache(CNotificationQueue& notifications);
    ~CTournamentsCache();

    // Unlocked: the caller holds lock().
    CTournamentEntry* find(std::uint32_t id);
    CTournamentEntry& findOrCreateTournament(std::uint32_t id);
    zad::base::CCriticalSection& lock() noexcept { return m_lock; }

    // A default record (id 0) when not cached.
    Poker::CTournamentInfoEx getTournamentInfo(std::uint32_t id) const;
    // The lobby part of every tournament still listed.
    std::vector<Poker::CTournamentInfo> getAll() const;
    // Every tournament still listed whose details are known.
    std::vector<Poker::CTournamentInfoEx> getAllDetailed() const;
    std::vector<std::uint32_t> getTournamentIds() const;
    // The listed tournaments seating or running on that game server, by id.
    std::vector<std::uint32_t> getRunningTournamentsOnServer(std::uint32_t serverId) const;

    CTournamentStateBlock getTournamentStateBlock(std::uint32_t id) const;
    void setTournamentStateBlock(std::uint32_t id, const CTournamentStateBlock& block);
    void setTournamentState(std::uint32_t id, std::int32_t state);

    // A tournament with details stays, marked; one without is forgotten.
    void markTournamentRemoved(std::uint32_t id);
    bool unmarkTournamentRemoved(std::uint32_t id);

    void setTournamentTables(std::uint32_t id, const std::vector<std::uint32_t>& tableIds);
    // Only for a cached tournament; a table listed once.
    void addTournamentTable(std::uint32_t id, std::uint32_t tableId);
    // The tournament the table was taken from, 0 when none listed it.
    std::uint32_t removeTableFromTournaments(std::uint32_t tableId);
    std::vector<std::uint32_t> getTournamentTableIds(std::uint32_t id) const;

    void setPrizeDistribution(std::uint32_t id, const std::vector<Poker::CTournamentPrizeDistribution>& rows,
                              const std::vector<Poker::CTournamentFuturePrizeDistribution>& futureRows);
    std::vector<Poker::CTournamentPrizeDistribution> getPrizeDistribution(std::uint32_t id) const;
    // The places the rows pay. A row's range is cut at placeLimit (the tournament's player
    // count when known) and never reaches past kMaxPaidPlaces.
    static std::set<std::uint32_t> getPaidPlaces(const std::vector<Poker::CTournamentPrizeDistribution>& rows,
                                                 std::uint32_t placeLimit = kMaxPaidPlaces);

    void setSatelliteTournaments(std::uint32_t id, const std::vector<std::uint32_t>& ids);
    // The satellites cached and still listed, in list order.
    std::vector<Poker::CTournamentInfo> getSatelliteTournaments(std::uint32_t id) const;

    // Applies the received rounds of a cached tournament.
    void mergeShootoutRounds(std::uint32_t id, const std::vector<Poker::CTournamentShootoutRoundInfo>& rounds);
    std::vector<Poker::CTournamentShootoutRoundInfo> getShootoutRounds(std::uint32_t id) const;

    // The listed phases that name this final tournament, when it is one.
    std::vector<Poker::CTournamentInfo> getPhaseTournaments(std::uint32_t id) const;
    // The distinct buy-ins of the spin-and-go tournaments open in that money type.
    std::vector<CSpinAndGoBuyIn> getSpinAndGoBuyIns(std::int32_t moneyType) const;

    // ---- Received records (tournament_updates.cpp) ----
    // Flag bits a short record cannot clear from a detailed tournament that is not over.
    static constexpr std::uint32_t kStickyFlags =
        (1u << 0) | (1u << 5) | (1u << 9) | (1u << 12) | (1u << 13) | (1u << 14) | (1u << 22);

    // A short lobby record: never moves a detailed tournament back (A, G, S, R, D), keeps its
    // sticky flags unless it is done or cancelled, keeps a known grantTicketTName; clears the
    // removed mark. Nothing for an unchanged record.
    void applyTournamentInfo(const Poker::CTournamentInfo& record);
    // An extended record replaces the cached one (a known grantTicketTName stays) and marks the
    // tournament detailed; the removed mark stays. Nothing for an unchanged record.
    void applyTournamentInfoEx(const Poker::CTournamentInfoEx& record);
    // A lobby (club 0) or club list: records merged, every listed tournament unmarked; each of
    // `candidates` the list lacks whose club is clubId goes through markTournamentRemoved.
    void applyTournamentsList(const std::vector<Poker::CTournamentInfo>& list, std::uint32_t clubId,
                              const std::vector<std::uint32_t>& candidates);
    // "12#FF8800" stays; a zero or unreadable prefix and a black colour are dropped.
    static void normaliseColorMark(Poker::CTournamentInfo& record);
    // Whether the received state may replace the cached one.
    static bool isStateNotBehind(std::int32_t cached, std::int32_t received);

    // ---- Players, registrations, entry statuses (tournament_players.cpp) ----
    // A players list: unchanged rows take the cached row of their player and entry (dropped when
    // none); the players by id list each player's rows last first; the player index follows.
    void applyTournamentPlayers(std::uint32_t id, const std::vector<Poker::CPlayerInTournamentInfo>& rows);
    // The first row of the same player and entry takes the given one; nothing is appended.
    void updateTournamentPlayer(const Poker::CPlayerInTournamentInfo& row);
    std::vector<Poker::CPlayerInTournamentInfo> getTournamentPlayers(std::uint32_t id) const;
    // out is left as it was when the tournament or the player is unknown.
    void getPlayerEntries(std::uint32_t id, std::uint32_t playerId,
                          std::vector<Poker::CPlayerInTournamentInfo>& out) const;

    void addPlayerTournament(std::uint32_t playerId, std::uint32_t id);
    // A vector left empty leaves the index.
    void removePlayerTournament(std::uint32_t playerId, std::uint32_t id);
    void setPlayerTournaments(std::uint32_t playerId, const std::vector<std::uint32_t>& ids);
    std::vector<std::uint32_t> getPlayerTournamentIds(std::uint32_t playerId) const;
    // The listed tournaments the player is registered in or plays; no defined order.
    std::vector<Poker::CTournamentInfo> getTournamentsOfPlayer(std::uint32_t playerId) const;
    bool isPlayerRegistered(std::uint32_t id, std::uint32_t playerId) const;
    // The number of the player's entries (the newest entry's index plus one).
    std::uint32_t getPlayerTournamentNumber(std::uint32_t id, std::uint32_t playerId) const;

    void setPlayerStatus(std::uint32_t id, std::uint32_t playerEntryIdx, const CPlayerTournamentStatus& status);
    void setPlayerStatusConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx, bool value);
    bool isPlayerStatusConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx) const;
    // A default status when none was reported.
    CPlayerTournamentStatus getPlayerStatus(std::uint32_t id, std::uint32_t playerEntryIdx) const;
    // Count-downs from the status's receivedAt to the UTC clock, never below 0. The late
    // registration one stands still when enableCountDownSecondsToLRE is false.
    static std::int32_t remainingRebuySeconds(const CPlayerTournamentStatus& status);
    static std::int32_t remainingAddonSeconds(const CPlayerTournamentStatus& status);
    static std::int32_t remainingLateRegistrationSeconds(const CPlayerTournamentStatus& status);
    static bool isLateRegistrationOpen(const CPlayerTournamentStatus& status);

    // A table's rebuy decisions: a running count-down keeps its start and length, only the
    // waiting entries change.
    void setAwaitingRebuy(std::uint32_t id, const CAwaitingRebuyInfo& record);
    // An empty record when none is kept.
    CAwaitingRebuyInfo getAwaitingRebuy(std::uint32_t id, std::uint32_t tableId) const;
    // -1 for a record never received; may be negative once the time is up.
    static std::int32_t secondsLeftToDecide(const CAwaitingRebuyInfo& record);

    // The lobby connection closed: every live part (level block, tables, players) goes, records
    // stay; one notification 36 when anything was cleared.
    void resetOnDisconnect();

private:
    const CTournamentEntry* find(std::uint32_t id) const;
    // Unlocked: the caller holds the lock.
    void applyTournamentInfoLocked(const Poker::CTournamentInfo& record);

    CNotificationQueue& m_notifications;
    mutable zad::base::CCriticalSection m_lock;
    std::unordered_map<std::uint32_t, std::unique_ptr<CTournamentEntry>, CIdHash> m_tournaments;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>, CIdHash> m_playerTournaments;
};

}  // namespace Poker::cdm
