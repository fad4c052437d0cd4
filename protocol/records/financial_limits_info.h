#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// Eight limit amounts of one money type (UserDetails' financialLimitsInfoList). The client only
// carries and prints it. Same wire form at every protocol version.
class CFinancialLimitsInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "finLimInfo( mt=mt.unknown, lcsh=0, ..., tournml=0 )": amounts as money texts of mt.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::int32_t m_mt = '_';  // money type letter, one signed byte on the wire
    std::int64_t m_lcsh = 0;
    std::int64_t m_lsng = 0;
    std::int64_t m_lmtt = 0;
    std::int64_t m_lp2p = 0;
    std::int64_t m_lwd = 0;
    std::int64_t m_la = 0;
    std::int64_t m_tranml = 0;
    std::int64_t m_tournml = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
