#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The money and activity figures of one player of a club agent (ClubAgentDetailsInfo's recs):
// totals, the current and the previous week, the on-table figures and the last login. Newer
// figures travel from protocol versions 198, 203 and 209.
class CClubPlayerOfAgentInfo : public ISerializable
{
public:
    CClubPlayerOfAgentInfo();

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubPlayerOfAgentInfo( agentPlayerId=..., ..." with every field that travels at the
    // version, then " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    static constexpr std::uint32_t kInTournamentVersion = 198;
    static constexpr std::uint32_t kLastLoginVersion = 203;
    static constexpr std::uint32_t kWeekOnTableVersion = 209;

    // The eleven figures that the totals, the current week and the previous week each hold.
    struct CFigures
    {
        std::int64_t sumToTable = 0;
        std::int64_t sumCommission = 0;
        std::int64_t sumFromTable = 0;
        std::int64_t sumRake = 0;
        std::uint32_t sumGames = 0;
        std::uint32_t sumHands = 0;
        std::int64_t sumInsurance = 0;
        std::int64_t sumJackpot = 0;
        std::int64_t sumJackpotFee = 0;
        std::int64_t trnClubResult = 0;
        std::int64_t trnClubFee = 0;
    };

    std::uint32_t m_agentPlayerId = 0;
    std::uint32_t m_playerId = 0;
    CFigures m_total;
    CFigures m_week;
    zad::base::CStringUtf8 m_weekCheckStamp;
    CFigures m_lastWeek;
    zad::base::CStringUtf8 m_lastWeekCheckStamp;
    std::int64_t m_sumOnTable = 0;
    std::int64_t m_sumInTournament = 0;
    zad::base::CStringUtf8 m_lastLogin;
    std::uint32_t m_lastLoginSessionId = 0;
    zad::base::CStringUtf8 m_lastActivity;
    std::int64_t m_weekSumOnTable = 0;
    std::int64_t m_lastWeekSumOnTable = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
