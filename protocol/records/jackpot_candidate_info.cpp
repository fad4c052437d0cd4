/*
 * One field walk drives writing, reading and sizing, so the three cover the same fields in the
 * same order; toString formats the fields on its own.
 */
#include "protocol/records/jackpot_candidate_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Two u32 calls give 4 + 4 = 8 bytes, and their order is the wire order.
template <class Self, class Walker>
void CJackpotCandidateInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.u32(self.m_tableId);
}

void CJackpotCandidateInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CJackpotCandidateInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CJackpotCandidateInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CJackpotCandidateInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(64);
    text.append("CJackpotCandidateInfo(");
    text.append(" playerId=");
    text << m_playerId;
    text.append(", tableId=");
    text << m_tableId;
    text.append(" )");
    return text;
}

}  // namespace Poker
