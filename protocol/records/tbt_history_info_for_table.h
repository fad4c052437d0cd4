#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player entry's result at a time-based table, a row of the table's score board. The
// all-in insurance sums travel from protocol version 202.
class CTbtHistoryPlayerInfoForTable : public ISerializable
{
public:
    static constexpr std::uint32_t kInsuranceVersion = 202;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubPlayerHandHistoryPlayerInfo(playerId=..., ..., sumOnTable=...)" with the insurance
    // sums before the parenthesis from 202. A leave method of 0 prints "\0", an odd byte as an
    // escape such as "\xE9".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    std::uint32_t m_playerEntryIdx = 0;
    zad::base::CStringUtf8 m_playerNick;
    std::int64_t m_toTable = 0;
    std::int64_t m_fromTable = 0;
    zad::base::CStringUtf8 m_startedStamp;
    zad::base::CStringUtf8 m_endedStamp;
    std::uint32_t m_avatarId = 0;
    zad::base::CStringUtf8 m_displayName;
    std::int64_t m_sumRake = 0;
    std::uint32_t m_sumHands = 0;
    // The score board lists 'C' or 'c', 'N' and the other letters apart.
    char m_leaveMethod = '_';
    std::int64_t m_leaveAmount = 0;
    std::int64_t m_maxPot = 0;
    std::int64_t m_sumOnTable = 0;
    std::int64_t m_sumInsuranceFee = 0;        // since 202
    std::int64_t m_sumInsuranceClaimback = 0;  // since 202

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// The results of one time-based table (TbtTablesHistory, PlayerOnTableFinancialReport) with
// one row per player entry. The all-in insurance sums travel from protocol version 202.
// Reading replaces the player rows.
class CTbtHistoryInfoForTable : public ISerializable
{
public:
    static constexpr std::uint32_t kInsuranceVersion = 202;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTbtHistoryInfoForTable( tableId=..., playersInfoSize=N, ..." then, when there are
    // player rows, a line feed and "[i] (row)" plus a line feed per row; ends with " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    zad::base::CStringUtf8 m_tableName;
    std::int32_t m_gameType = 0;
    std::int64_t m_lowBet = 0;
    std::int64_t m_highBet = 0;
    std::int64_t m_sumToTable = 0;
    std::int64_t m_sumFromTable = 0;
    zad::base::CStringUtf8 m_resumeStamp;
    std::uint32_t m_playTimeLimit = 0;
    std::int32_t m_potType = 'F';
    std::int32_t m_moneyType = '_';
    zad::base::CStringUtf8 m_endedStamp;
    std::int64_t m_sumRake = 0;
    std::int64_t m_maxPot = 0;
    std::int64_t m_sumInsuranceFee = 0;        // since 202
    std::int64_t m_sumInsuranceClaimback = 0;  // since 202
    std::vector<CTbtHistoryPlayerInfoForTable> m_playersInfo;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
