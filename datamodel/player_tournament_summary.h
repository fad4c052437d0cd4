#pragma once

#include <cstdint>
#include <limits>

namespace Poker::cdm
{

// A tournament from the logged-in player's point of view: stacks, players left, the player's
// place, the blinds now and next, and the time left in the level. Built by
// CClientDataModel::getPlayerTournamentStatus for the table windows and tournament panels; the
// defaults are what an uncached tournament shows.
struct CPlayerTournamentSummary
{
    bool isBlindsGame = false;
    bool isChinesePoker = false;
    bool isInPlay = false;
    bool isRegistered = false;
    bool isEntryOut = false;
    std::int32_t playerPlace = -1;
    std::int32_t playingEntries = 0;
    std::int32_t playersLeft = 0;
    std::int32_t totalEntries = 0;
    std::int32_t paidPlaces = 0;
    std::int32_t currentLevel = -1;
    std::int64_t currentBlind = 0;
    std::int64_t bigBlind = 0;
    std::int64_t currentAnte = 0;
    std::int64_t nextBlind = 0;
    std::int64_t nextBigBlind = 0;
    std::int64_t nextAnte = 0;
    std::int32_t levelSecondsLeft = -1;
    std::int64_t totalChips = 0;
    std::int64_t averageChips = 0;
    std::int64_t minChips = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxChips = 0;
};

}  // namespace Poker::cdm
