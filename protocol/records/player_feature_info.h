#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One feature of a player: a switch with an expiry date and count, an icon and a parameter
// (UserDetails, PlayerFeaturesList). The client keeps one row per feature type; 'O' switched on
// shows the further statistic lines of the table's player menu. Same wire form at every version.
class CPlayerFeatureInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerFeatureInfo( " + fieldsToString() + " )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "plr=0, FT=pft.unknown, on=0, exp=0000-00-00 00:00:00, expc=0, icon=, param=0"
    virtual zad::base::CStringUtf8 fieldsToString() const;

    std::uint32_t m_plr = 0;
    char m_FT = 'X';  // feature type letter
    bool m_on = false;
    zad::base::CStringUtf8 m_exp{"0000-00-00 00:00:00"};
    std::uint32_t m_expc = 0;
    zad::base::CStringUtf8 m_icon;
    std::uint32_t m_param = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
