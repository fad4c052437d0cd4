#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One knockout in a bounty tournament (bountyKnockoutList): who knocked out whom, at which
// table, and the bounty prize. The client only carries and prints it.
class CBountyKnockoutInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CBountyKnockoutInfo( tournamentId=..., ..., prizeKind=k, prizeFunds=..., moneyType=P )":
    // the id is not printed; a zero letter prints as "\0", a byte above 127 as "\xE9".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_tournamentId = 0;
    std::uint32_t m_tableId = 0;
    std::uint32_t m_winnerPlayerId = 0;
    std::uint32_t m_winnerPlayerEntryIdx = 0;  // u8
    std::uint32_t m_looserPlayerId = 0;
    std::uint32_t m_looserPlayerEntryIdx = 0;  // u8
    std::int32_t m_prizeKind = 'k';            // char
    std::int64_t m_prizeFunds = 0;
    std::int32_t m_moneyType = 'P';  // char

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
