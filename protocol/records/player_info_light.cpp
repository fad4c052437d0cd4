#include "protocol/records/player_info_light.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CPlayerInfoLight::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.varu(self.m_avatar);
    w.str(self.m_nick);
}

void CPlayerInfoLight::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerInfoLight::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerInfoLight::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerInfoLight::toString(std::uint32_t) const
{
    CStringUtf8 text(96);
    text.append("CPlayerInfoLight( id=");
    text << m_id;
    text.append(", avatar=");
    text << m_avatar;
    text.append(", nick=");
    text += m_nick;
    text.append(" )");
    return text;
}

}  // namespace Poker
