#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player's results at a club table, inside the owner's table summary. The count of hands
// with money put in voluntarily travels from protocol version 219.
class CClubOwnerHistoryPlayerInfoForTable : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubPlayerHandHistoryPlayerInfoForTable(playerId=..., ..., sumBuyIn=...)", with
    // sumIsVpip before the parenthesis from 219.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    static constexpr std::uint32_t kSumIsVpipVersion = 219;

    std::uint32_t m_playerId = 0;
    zad::base::CStringUtf8 m_playerNick;
    std::int64_t m_toTable = 0;
    std::int64_t m_commission = 0;
    std::int64_t m_fromTable = 0;
    zad::base::CStringUtf8 m_startedStamp;
    zad::base::CStringUtf8 m_endedStamp;
    std::uint32_t m_avatarId = 0;
    zad::base::CStringUtf8 m_displayName;
    std::int64_t m_sumRake = 0;
    std::uint32_t m_sumHands = 0;
    std::int64_t m_sumIns = 0;
    std::int64_t m_sumOnTable = 0;
    std::int64_t m_sumBuyIn = 0;
    std::uint32_t m_sumIsVpip = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// The results of one club cash table over a period, for the club owner (ClubOwnerHistory,
// its steps and ClubOwnerTableHistory), with one row per player. The money still on the table
// travels from protocol version 201. Reading replaces the player rows.
class CClubOwnerHistoryInfoForTable : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubOwnerHistoryInfoForTable( tableId=..., playersInfoSize=2, ..." then, when there are
    // player rows, a line feed and "[i] (row)" plus a line feed per row; ends with " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    static constexpr std::uint32_t kSumOnTableVersion = 201;

    std::uint32_t m_tableId = 0;
    zad::base::CStringUtf8 m_tableName;
    std::uint32_t m_clubId = 0;
    zad::base::CStringUtf8 m_clubName;
    std::int32_t m_gameType = 0;
    std::int64_t m_lowBet = 0;
    std::int64_t m_highBet = 0;
    std::int64_t m_sumToTable = 0;
    std::int64_t m_sumFromTable = 0;
    std::int64_t m_sumCommission = 0;
    zad::base::CStringUtf8 m_resumeStamp;
    std::uint32_t m_playTimeLimit = 0;
    std::int32_t m_potType = 'F';
    std::int32_t m_moneyType = '_';
    zad::base::CStringUtf8 m_endedStamp;
    std::int64_t m_sumRake = 0;
    std::int64_t m_sumInsurance = 0;
    std::int64_t m_sumBuyIn = 0;
    std::int64_t m_sumOnTable = 0;
    std::vector<CClubOwnerHistoryPlayerInfoForTable> m_playersInfo;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
