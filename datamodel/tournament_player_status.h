#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cdm
{

// The logged-in player's periods in one tournament entry, as the last
// PlayerInTournamentStatusNotification (or the answer to its request) reported them. The
// tournaments cache keeps one per entry index; the count-downs run from receivedAt.
struct CPlayerTournamentStatus
{
    std::uint32_t tournamentId = 0;
    bool isRebuyPeriodActive = false;
    bool isAddonPeriodActive = false;
    bool isReEntryPeriodActive = false;
    bool rebuyAllowedPersonal = false;
    bool addonAllowedPersonal = false;
    bool reEntryAllowedPersonal = false;
    std::uint32_t numberOfRebuyAllowed = 1;
    std::int32_t secondsToRebuyPeriodEnd = 0;
    std::int32_t secondsToAddonPeriodEnd = 0;
    std::int32_t secondsToReEntryPeriodEnd = 0;
    std::int32_t secondsToLateRegistrationPeriodEnd = 0;
    bool enableCountDownSecondsToLRE = true;
    // Seconds since 1970-01-01 UTC when the message was read; 0: never (the count-downs then
    // answer the reported values). 64 bits, so it stays right after 2038.
    std::int64_t receivedAt = 0;
    bool sharedPrizeAvaliable = false;
    std::int64_t sharedPrizeAmount = 0;
    std::uint32_t finalTournamentTableId = 0;
    bool awaitingPlayerRebuyAddonDecision = false;
};

// A status kept per entry, with whether the entry's seat has been confirmed.
struct CTournamentEntryStatus
{
    bool confirmed = false;
    CPlayerTournamentStatus status;
};

// One PlayersAwaitingRebuy as kept: the players of a table who must decide on a rebuy.
struct CAwaitingRebuyInfo
{
    std::uint32_t tableId = 0;
    std::uint32_t secondsLeft = 0;
    // Player index -> the entry indexes waiting.
    std::map<std::uint32_t, std::vector<std::uint32_t>> waitingEntries;
    // UTC date-time text of the first message of the count-down; empty when none came.
    zad::base::CStringUtf8 receivedAt;
};

// The record of one PlayersAwaitingRebuy from its fields: entry index i joins the entries of
// player index i. False (out untouched) when the two lists differ in length: such a message
// cannot say who decides and is ignored.
bool makeAwaitingRebuyInfo(std::uint32_t tableId, std::uint32_t secondsLeft,
                           const std::vector<std::uint32_t>& playerIdxs,
                           const std::vector<std::uint32_t>& playersEntryIdxs, CAwaitingRebuyInfo& out);

}  // namespace Poker::cdm
