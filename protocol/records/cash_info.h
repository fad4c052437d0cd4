#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The balance of one money type (UserDetails, PlayerBalanceWithTableStacks); the client sets
// its balance of that money type from it. Same wire form at every protocol version.
class CCashInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "cashInfo( mt=mt.unknown, ma=0 )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::int32_t m_mt = '_';  // money type letter, one signed byte on the wire
    std::int64_t m_ma = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
