#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One club member's statistics over a date range (ClubMemberInfoStatistics). The table sums
// travel only to peers of versions 193 and 194; from 195 the net result and the fee replace
// them.
class CClubMemberInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    // Fields the version does not carry are set to 0, except the two table sums, which are left
    // as they were.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubMemberInfo( playerId=7totalGames=..." : values and the next key are joined with
    // nothing between them.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    std::uint32_t m_totalGames = 0;        // since 193
    std::uint32_t m_totalHands = 0;        // since 193
    std::int64_t m_totalRake = 0;          // since 193
    std::int64_t m_totalSumFromTable = 0;  // 193 and 194 only
    std::int64_t m_totalSumToTable = 0;    // 193 and 194 only
    std::int64_t m_totalSumResult = 0;     // since 195
    std::int64_t m_totalFee = 0;           // since 195

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
