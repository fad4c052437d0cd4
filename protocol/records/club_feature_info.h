#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One feature of a club and its settings (ClubFeaturesList): the feature letter ('X' unknown,
// 'L' club level), the switch, its expiry and the limits of the club level. Same wire form at
// every protocol version: 26 fixed bytes and one text.
class CClubFeatureInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubFeatureInfo( " + fieldsToString() + " )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "clb=0, FT=cft.unknown, on=0, exp=0000-00-00 00:00:00, expc=0, lvl=0, lcmmgr=0, lcmmbr=0,
    // latcu=0, latju=0"; a letter the club-feature converter lacks prints "default".
    virtual zad::base::CStringUtf8 fieldsToString() const;

    std::uint32_t m_clb = 0;
    char m_FT = 'X';  // feature type letter
    bool m_on = false;
    zad::base::CStringUtf8 m_exp{"0000-00-00 00:00:00"};
    std::uint32_t m_expc = 0;
    std::uint32_t m_lvl = 0;
    std::uint32_t m_lcmmgr = 0;  // most managers at this level
    std::uint32_t m_lcmmbr = 0;  // most members at this level
    bool m_latcu = false;        // the level may create unions
    bool m_latju = false;        // the level may join unions

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
