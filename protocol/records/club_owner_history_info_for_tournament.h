#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player's result in a club tournament, inside the owner's tournament summary.
class CClubOwnerHistoryPlayerInfoForTournament : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubPlayerHandHistoryPlayerInfoForTournament(playerId=..., ..., ticketPrice=...)".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    zad::base::CStringUtf8 m_playerNick;
    std::uint32_t m_avatarId = 0;
    zad::base::CStringUtf8 m_displayName;
    zad::base::CStringUtf8 m_finishedStamp;
    std::uint32_t m_place = 0;
    std::uint32_t m_sumHands = 0;
    std::int64_t m_finishStack = 0;
    std::int64_t m_buyIn = 0;
    std::int64_t m_commission = 0;
    std::int64_t m_entryFee = 0;
    std::int64_t m_bountyKnockoutValue = 0;
    std::uint32_t m_numberAddon = 0;
    std::int64_t m_sumAddon = 0;
    std::int64_t m_sumAddonFee = 0;
    std::uint32_t m_numberRebuy = 0;
    std::int64_t m_sumRebuy = 0;
    std::int64_t m_sumRebuyFee = 0;
    std::int64_t m_mainPrizeAmount = 0;
    std::int64_t m_secondPrizeAmount = 0;
    std::int64_t m_bountyPrizeAmount = 0;
    std::int64_t m_bountyKnockoutWinnerReward = 0;
    std::int64_t m_ticketPrice = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// The results of one club tournament for the club owner (ClubOwnerHistory and its steps), with
// one row per player. Reading replaces the player rows.
class CClubOwnerHistoryInfoForTournament : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubOwnerHistoryInfoForTournament( tournamentId=..., moneyType=..., tourType=...,
    // startedStamp=..., ..., sumTicketPrice=..." then, when there are player rows, a line feed
    // and "[i] (row)" plus a line feed per row; ends with " )". The tournament type prints
    // before the stamps although it travels after them.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tournamentId = 0;
    zad::base::CStringUtf8 m_tournamentName;
    std::uint32_t m_clubId = 0;
    zad::base::CStringUtf8 m_clubName;
    std::int32_t m_gameType = 0;
    std::int32_t m_potType = 'F';
    std::int32_t m_moneyType = '_';
    zad::base::CStringUtf8 m_startedStamp;
    zad::base::CStringUtf8 m_endedStamp;
    std::int32_t m_tourType = -1;
    std::int64_t m_initialFunds = 0;
    std::int64_t m_sumBuyIn = 0;
    std::int64_t m_sumCommission = 0;
    std::int64_t m_sumEntryFee = 0;
    std::int64_t m_sumBountyKnockoutValue = 0;
    std::uint32_t m_sumNumberAddon = 0;
    std::int64_t m_sumAddon = 0;
    std::int64_t m_sumAddonFee = 0;
    std::uint32_t m_sumNumberRebuy = 0;
    std::int64_t m_sumRebuy = 0;
    std::int64_t m_sumRebuyFee = 0;
    std::int64_t m_sumMainPrizeAmount = 0;
    std::int64_t m_sumSecondPrizeAmount = 0;
    std::int64_t m_sumBountyPrizeAmount = 0;
    std::int64_t m_sumBountyKnockoutWinnerReward = 0;
    std::int64_t m_sumTicketPrice = 0;
    std::vector<CClubOwnerHistoryPlayerInfoForTournament> m_playersInfo;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
