/*
 * Writes, reads and sizes the record through one shared field walk, so a new field needs one wire
 * call there and a separate line in toString.
 */
#include "protocol/records/jackpot_game_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Self deduces as const when called from write and size, so the same body can fill the members for
// a reader and only look at them otherwise.
template <class Self, class Walker>
void CJackpotGameInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.u32(self.m_gameId);
    w.i64c(self.m_jpp);
    w.i64c(self.m_jrp);
}

void CJackpotGameInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CJackpotGameInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CJackpotGameInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CJackpotGameInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(128);
    text.append("CJackpotGameInfo");
    text.append("( tableId=");
    text << m_tableId;
    text.append(", gameId=");
    text << m_gameId;
    text.append(", jpp=");
    text << m_jpp;
    text.append(", jrp=");
    text << m_jrp;
    text.append(")");
    return text;
}

}  // namespace Poker
