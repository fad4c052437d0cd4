#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One coupon of a player (CouponsListForPlayer). The client only carries and prints it. Same
// wire form at every protocol version.
class CCouponInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CCouponInfo( " + fieldsToString() + " )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "id=0 value=0 type=S expDate= plId=0 used=0": a zero type prints "\0", a byte above 127
    // an escape such as "\xE9".
    virtual zad::base::CStringUtf8 fieldsToString() const;

    std::uint32_t m_id = 0;
    std::int64_t m_value = 0;
    std::int32_t m_type = 'S';  // coupon type letter, one signed byte on the wire
    zad::base::CStringUtf8 m_expDate;
    std::uint32_t m_plId = 0;
    bool m_used = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
