/*
 * Serializes and prints a connected player's id, nick and address, with one shared walk behind
 * write, read and size.
 */
#include "protocol/records/connected_player_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The nick precedes the address on the wire. Both are strings, so a swap would compile and
// silently exchange the two values at the other end.
template <class Self, class Walker>
void CConnectedPlayerInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_nick);
    w.str(self.m_ip);
}

void CConnectedPlayerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CConnectedPlayerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CConnectedPlayerInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CConnectedPlayerInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(96);
    text.append("CConnectedPlayerInfo( id=");
    text << m_id;
    text.append(", nick=");
    text += m_nick;
    text.append(", ip=");
    text += m_ip;
    text.append(" )");
    return text;
}

}  // namespace Poker
