#pragma once

#include <cstddef>

namespace Poker::catalogue
{

struct CCatalogueGroup;

// The groups of the catalogue in registration order, one line each: GROUP(name) stands for the
// function nameGroup() that the file group_<name>.cpp defines.
#define ZAD_CATALOGUE_GROUPS(GROUP) \
    GROUP(resultsChatPlay) \
    GROUP(registrationAccountCash) \
    GROUP(lobbyTournaments) \
    GROUP(configurationBackOffice) \
    GROUP(playerTablesHistory) \
    GROUP(rebuysServerListsCallbacks) \
    GROUP(gameSeatCallbacksCoupons) \
    GROUP(lobbyListsStatistics) \
    GROUP(cooperativeBlocksSpinTournaments) \
    GROUP(maintenanceLimitsCurrencies) \
    GROUP(replaysTwoFactor) \
    GROUP(clubsMembershipTables) \
    GROUP(clubsHistoryRoles) \
    GROUP(jackpotClubTournamentsUnions) \
    GROUP(rummyReferralsBatchSessions) \
    GROUP(runItTwiceCollectionsStickers)

#define ZAD_CATALOGUE_DECLARE_GROUP(name) const CCatalogueGroup& name##Group();
ZAD_CATALOGUE_GROUPS(ZAD_CATALOGUE_DECLARE_GROUP)
#undef ZAD_CATALOGUE_DECLARE_GROUP

// The groups in registration order.
std::size_t groupCount() noexcept;
const CCatalogueGroup& group(std::size_t index);

}  // namespace Poker::catalogue
