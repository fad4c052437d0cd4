#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The outcome of one all-in insurance taken during a game, for the game's history (GameDone's
// insurances). Indexes, outs and the round travel as one byte each. Same wire form at every
// protocol version.
class CInsuranceHistoryInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CInsuranceHistoryInfo( plId=..., odds=2.5, round=3, retainFavor=1": the line has no
    // closing parenthesis.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_plId = 0;
    std::uint32_t m_plEntryIdx = 0;  // one byte on the wire
    std::uint32_t m_potIdx = 0;      // one byte on the wire
    std::int64_t m_pot = 0;
    std::int64_t m_bet = 0;
    std::int64_t m_fee = 0;
    std::int64_t m_minFee = 0;
    std::int64_t m_subFee = 0;
    std::int64_t m_claim = 0;
    std::uint32_t m_outs = 0;     // one byte on the wire
    std::uint32_t m_selOuts = 0;  // one byte on the wire
    double m_odds = 0.0;
    std::uint32_t m_round = 0;  // one byte on the wire
    bool m_retainFavor = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
