#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One prize bank of Spin&Go tournaments (SpinTournamentBankOperation). No field depends on the
// protocol version.
class CSpinTournamentBankInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CSpinTournamentBankInfo( id=..., moneyType=95, prizeTable=Default, ...)": the money type
    // as the number of its letter.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::int32_t m_moneyType = '_';
    zad::base::CStringUtf8 m_prizeTable{"Default"};
    std::int64_t m_pool = 0;
    std::int64_t m_poolUpperLimit = 0;
    std::int64_t m_autoTopUp = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
