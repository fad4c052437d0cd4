#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Poker
{
class CMessage;
}

namespace zad::localroom
{

// What a player's entry in a tournament may do now, as PlayerInTournamentStatusNotification tells
// it: the rebuy and add-on periods and the final table.
struct EntryStatus
{
    bool rebuyPeriod = false;
    bool addonPeriod = false;
    bool rebuyAllowed = false;   // this entry may rebuy now (its chips are low enough)
    bool addonAllowed = false;   // this entry may take the add-on now
    std::uint32_t rebuysAllowed = 0;  // the tournament's rebuys per entry
    std::uint32_t rebuysTaken = 0;    // those this entry bought
    std::uint32_t finalTableId = 0;  // 0: no final table yet
    bool awaitingDecision = false;   // out of chips, its rebuy is waited for
};

// The prize table of a tournament as TournamentPrizeDistributionResponse carries it: a row per
// paid place, first place first (place 0 on the wire), with its amount and its share of the pool
// ("50", "33.33").
std::unique_ptr<Poker::CMessage> prizeDistributionResponse(std::uint32_t requestId,
                                                           const std::vector<std::int64_t>& prizes);

// The share of `part` in `whole` in percent, two decimals at most and no trailing zeros, whatever
// the locale ("50", "33.33", "0"); "0" when the whole is not above 0.
std::string percentText(std::int64_t part, std::int64_t whole);

// The answer to PlayerInTournamentStatusRequest for an entry of the tournament.
std::unique_ptr<Poker::CMessage> playerStatusNotification(std::uint32_t requestId, std::uint32_t tournamentId,
                                                          std::uint32_t entry, const EntryStatus& status);

// TournamentState: the level the tables play (0 the first), its small blind and the next level's
// (the big blinds are twice them), the seconds the level lasts from now, the seconds of play to
// the next break (below 1: none) and those left of the break going on (0: none).
std::unique_ptr<Poker::CMessage> tournamentState(std::uint32_t tournamentId, std::int32_t level,
                                                 std::int64_t currentBlind, std::int64_t nextBlind,
                                                 std::int32_t levelSeconds, std::int32_t breakSeconds = 0,
                                                 std::int32_t resumeSeconds = 0);

}  // namespace zad::localroom
