#pragma once

#include <cstdint>

namespace Poker
{
class CPlayerInTournamentInfo;
class CTournamentInfoEx;
}

namespace Poker::cdm
{

// The order of a tournament's entries in its standings: place (entries still playing, -1, first),
// expected place, entries out before entries playing, worth (larger first), then the shown name
// without regard to case. Entries equal under every rule keep no defined order. A strict weak
// order, usable with std::sort.
class CTournamentEntryRanking
{
public:
    // useDisplayName: the mini-config's UseDisplayNameInsteadOfNickInClient.
    CTournamentEntryRanking(const CTournamentInfoEx& tournament, bool useDisplayName);

    bool operator()(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const;

    // Playing: the initial funds shown while a bit-30 tournament registers or seats, else the
    // cash. Out: the ticket price for a won ticket, grant ticket or token prize, else the prize.
    std::int64_t worth(const CPlayerInTournamentInfo& entry) const;

    // The tournament flag that shows the initial funds before play starts.
    static constexpr std::uint32_t kFlagShowInitialFunds = 1u << 30;

private:
    bool m_showInitialFunds;
    std::int64_t m_ticketPrice;
    bool m_useDisplayName;
};

}  // namespace Poker::cdm
