#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/cards_set.h"

namespace Poker
{

// One player's part in a finished game (GameDone's participations): bets, pot, rake and rate
// points, cash amounts, flags, points and cards. The client only carries it. The jackpot fee
// travels from protocol version 189, the government fee from 200; an older peer leaves them 0.
class CParticipationInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CParticipationInfo( plId=..., rake=1.5, ..., governmentFee=0, {As Kd} )": rake and
    // rate points in thousandths; both fees print at every version.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    static constexpr std::uint32_t kJackpotFeeVersion = 189;
    static constexpr std::uint32_t kGovernmentFeeVersion = 200;

    std::uint32_t m_plId = 0;
    std::uint32_t m_plEntryIdx = 0;  // one byte on the wire
    std::int64_t m_bet = 0;
    std::int64_t m_pot = 0;
    CCardsSet m_cards;
    bool m_isOut = false;
    std::uint32_t m_outRnd = 0;  // one byte on the wire
    bool m_isWin = false;
    std::int64_t m_rake = 0;        // thousandths
    std::int64_t m_ratePoints = 0;  // thousandths
    std::int64_t m_lastCashAmount = 0;
    bool m_lastCashValid = false;
    std::int64_t m_firstCashAmount = 0;
    bool m_cardsShown = false;
    bool m_isAway = false;
    bool m_isSB = false;
    bool m_isBB = false;
    std::int32_t m_scorePoints = 0;  // zig-zag varint
    std::int32_t m_wonPoints = 0;
    std::int32_t m_totalPoints = 0;
    std::uint32_t m_loginSessionId = 0;
    std::int64_t m_extras = 0;
    std::int64_t m_jackpotFeeFromWinningAmount = 0;
    std::int64_t m_governmentFee = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
