#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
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
    // Seconds since 1970 by the local clock when the message was handled.
    std::int32_t receivedAt = 0;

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

    // The lobby connection closed: every live part (level block, tables, players) goes, records
    // stay; one notification 36 when anything was cleared.
    void resetOnDisconnect();

private:
    const CTournamentEntry* find(std::uint32_t id) const;

    CNotificationQueue& m_notifications;
    mutable zad::base::CCriticalSection m_lock;
    std::unordered_map<std::uint32_t, std::unique_ptr<CTournamentEntry>, CIdHash> m_tournaments;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>, CIdHash> m_playerTournaments;
};

}  // namespace Poker::cdm
