#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player's stay at one club cash table (ClubPlayerHistory's tables): stakes, stamps,
// money in and out, commission and rake. The client only carries and prints it.
class CClubPlayerHistoryInfoForTable : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubPlayerHistoryInfoForTable( tableId=..., ..., sumRake=...)".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    zad::base::CStringUtf8 m_tableName;
    std::uint32_t m_clubId = 0;
    zad::base::CStringUtf8 m_clubName;
    std::int32_t m_gameType = 0;
    std::int64_t m_lowBet = 0;
    std::int64_t m_highBet = 0;
    zad::base::CStringUtf8 m_startedStamp;
    zad::base::CStringUtf8 m_endedStamp;
    std::int64_t m_toTable = 0;
    std::int64_t m_commission = 0;
    std::int64_t m_fromTable = 0;
    std::int32_t m_potType = 'F';
    std::int32_t m_moneyType = '_';
    std::int64_t m_sumRake = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// One player's result in one club tournament (ClubPlayerHistory's tournaments). The place is
// -1 when there is none; the tournament type travels as one byte and prints as a number.
class CClubPlayerHistoryInfoForTournament : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubPlayerHistoryInfoForTournament( tournamentId=..., ..., bountyKnockoutValue=...)".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tournamentId = 0;
    zad::base::CStringUtf8 m_tournamentName;
    std::uint32_t m_clubId = 0;
    zad::base::CStringUtf8 m_clubName;
    std::int32_t m_gameType = 0;
    std::int32_t m_potType = 'F';
    zad::base::CStringUtf8 m_startedStamp;
    zad::base::CStringUtf8 m_endedStamp;
    std::int64_t m_buyin = 0;
    std::int32_t m_moneyType = '_';
    std::int32_t m_place = -1;
    std::int32_t m_tournamentType = -1;
    std::int64_t m_entryFee = 0;
    std::int64_t m_sumRebuyFee = 0;
    std::int64_t m_sumAddonFee = 0;
    std::int64_t m_commission = 0;
    std::int64_t m_mainPrizeAmount = 0;
    std::int64_t m_secondPrizeAmount = 0;
    std::int64_t m_bountyPrizeAmount = 0;
    std::int64_t m_bountyKnockoutWinnerReward = 0;
    std::int64_t m_ticketPrice = 0;
    std::int64_t m_sumAddon = 0;
    std::int64_t m_sumRebuy = 0;
    std::int64_t m_bountyKnockoutValue = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
