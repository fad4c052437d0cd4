#include "protocol/records/tournament_group_activity_assignement_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CTournamentGroupActivityAssignementInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_tournamentId);
    w.u32(self.m_groupActivityId);
    w.boolean(self.m_archived);
}

void CTournamentGroupActivityAssignementInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentGroupActivityAssignementInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentGroupActivityAssignementInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentGroupActivityAssignementInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(128);
    text.append("CTournamentGroupActivityAssignementInfo( id=");
    text << m_id;
    text.append(", tournamentId=");
    text << m_tournamentId;
    text.append(", groupActivityId=");
    text << m_groupActivityId;
    text.append(", archived=");
    appendBool10(text, m_archived);
    text.append(" )");
    return text;
}

}  // namespace Poker
