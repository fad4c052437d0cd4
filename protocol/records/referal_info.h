#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One referral relation between a referring and a referred player, with both names
// (referalsList). The client keeps its players' referrals and referrers keyed by these ids.
class CReferalInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CReferalInfo( " + fieldsToString() + " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "rrplr=1, rlplr=2, rrplrn=a, rlplnr=b, iplr=3": iplr last although it travels third.
    virtual zad::base::CStringUtf8 fieldsToString() const;

    std::uint32_t m_rrplr = 0;
    std::uint32_t m_rlplr = 0;
    std::uint32_t m_iplr = 0;
    zad::base::CStringUtf8 m_rrplrn;
    zad::base::CStringUtf8 m_rlplnr;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
