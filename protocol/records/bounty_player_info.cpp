/*
 * Carries three 32-bit numbers over the wire through one field walk shared by write, read and
 * size, and prints two of them.
 */
#include "protocol/records/bounty_player_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Three u32 calls of four bytes each make up the fixed record length, so another call here changes
// that length for both peers.
template <class Self, class Walker>
void CBountyPlayerInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_playerId);
    w.u32(self.m_tournamentId);
}

void CBountyPlayerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CBountyPlayerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CBountyPlayerInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CBountyPlayerInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(80);
    text.append("CBountyPlayerInfo( playerId=");
    text << m_playerId;
    text.append(", tournamentId=");
    text << m_tournamentId;
    text.append(" )");
    return text;
}

}  // namespace Poker
