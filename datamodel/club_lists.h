#pragma once

#include <cstdint>
#include <vector>

namespace Poker
{
class CTableInfo;
class CTournamentInfo;
}

namespace Poker::cdm
{

class CClientDataModel;

// How a club's tables and tournaments lists reach the tables and tournaments caches. The club
// handlers call these on the worker thread; the club's own id lists are the handlers' (tables) and
// applyClubTournamentsList's (tournaments) to set.
namespace clublists
{

// The kept records of a clubTablesList into the tables cache: records are applied, club tables of
// that club that the list no longer names are dropped with their conversion terms.
void applyClubTablesList(CClientDataModel& model, const std::vector<Poker::CTableInfo>& kept, std::uint32_t clubId);

// A ClubTournamentsList through the model's list application: records merged and unmarked; for a
// club (id not 0) the club's tournaments that the list no longer names and that still belong to it
// are marked removed, and the club's regular and special (flag 0x4000000) lists are replaced.
void applyClubTournamentsList(CClientDataModel& model, const std::vector<Poker::CTournamentInfo>& list,
                              std::uint32_t clubId);

// Flag of a tournament that a club lists apart from its regular ones.
constexpr std::uint32_t kSpecialTournamentFlag = 0x4000000;

}  // namespace clublists

}  // namespace Poker::cdm
