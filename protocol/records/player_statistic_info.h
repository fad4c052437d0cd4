#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One row of a player's playing statistics for a game type and a statistic type; the table's
// player menu shows the 'A' row of the table's game type (the percentages in tenths). BB
// travels from protocol version 186; an older peer leaves it 0.
class CPlayerStatisticInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerStatisticInfo( " + fieldsToString() + " )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "plr1=0, plr2=0, GT=gt.holdem, statisticType=A, BB=0, numHands=0, ..., wsd=0": BB prints
    // at every version; a zero statistic type prints "\0", a byte above 127 an escape.
    virtual zad::base::CStringUtf8 fieldsToString() const;

    static constexpr std::uint32_t kBigBlindVersion = 186;

    std::uint32_t m_plr1 = 0;
    std::uint32_t m_plr2 = 0;
    std::int32_t m_GT = 0;  // game type letter, one signed byte on the wire
    char m_statisticType = 'A';
    std::int64_t m_BB = 0;
    std::uint32_t m_numHands = 0;
    std::uint32_t m_vpip = 0;  // tenths of a percent
    std::uint32_t m_pfr = 0;
    std::uint32_t m_bet3 = 0;
    std::uint32_t m_foldToBet3 = 0;
    std::uint32_t m_afq = 0;
    std::uint32_t m_cbet = 0;
    std::uint32_t m_wtsd = 0;
    std::uint32_t m_wsd = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
