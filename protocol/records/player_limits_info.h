#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The responsible-gaming limits that a player set for one money type: weekly deposit,
// self-exclusion, the fixed-limit and the no-limit/pot-limit cash-table limits and the two
// tournament buy-in limits (PlayerLimits, SetPlayerLimits). An active limit of amount 0 is a
// ban. Same wire form at every protocol version.
class CPlayerLimitsInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerLimitsInfo(playerId=0,weeklyDepositLimitActive=0,...,sngBuyinLimitStartDate=...,)";
    // the money type does not print.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    bool m_weeklyDepositLimitActive = false;
    std::int64_t m_weeklyDepositLimitAmount = 0;
    zad::base::CStringUtf8 m_weeklyDepositLimitStartDate{"0000-00-00 00:00:00"};
    bool m_selfExcludeActive = false;
    zad::base::CStringUtf8 m_selfExcludeStartDate{"0000-00-00 00:00:00"};
    zad::base::CStringUtf8 m_selfExcludeEndDate{"0000-00-00 00:00:00"};
    bool m_lowBetLimitFLActive = false;
    std::int64_t m_lowBetLimitFLAmount = 0;
    zad::base::CStringUtf8 m_lowBetLimitFLStartDate{"0000-00-00 00:00:00"};
    bool m_lowBetLimitNLPLActive = false;
    std::int64_t m_lowBetLimitNLPLAmount = 0;
    zad::base::CStringUtf8 m_lowBetLimitNLPLStartDate{"0000-00-00 00:00:00"};
    bool m_mttBuyinLimitActive = false;
    std::int64_t m_mttBuyinLimitAmount = 0;
    zad::base::CStringUtf8 m_mttBuyinLimitStartDate{"0000-00-00 00:00:00"};
    bool m_sngBuyinLimitActive = false;
    std::int64_t m_sngBuyinLimitAmount = 0;
    zad::base::CStringUtf8 m_sngBuyinLimitStartDate{"0000-00-00 00:00:00"};
    std::int32_t m_moneyType = 'P';  // one signed byte on the wire

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
