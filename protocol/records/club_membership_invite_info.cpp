#include "protocol/records/club_membership_invite_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CClubMembershipInviteInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_clubId);
    w.u32(self.m_playerId);
    w.boolean(self.m_reviewed);
    w.boolean(self.m_accepted);
    w.str(self.m_comment);
    w.str(self.m_inviteTimestamp);
    w.str(self.m_decisionTimestamp);
}

void CClubMembershipInviteInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubMembershipInviteInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubMembershipInviteInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubMembershipInviteInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("ClubMembershipInviteInfo( id=");
    text << m_id;
    text.append(",clubId=");
    text << m_clubId;
    text.append(",playerId=");
    text << m_playerId;
    text.append(",reviewed=");
    appendBool10(text, m_reviewed);
    text.append(",accepted=");
    appendBool10(text, m_accepted);
    text.append(",comment=");
    text += m_comment;
    text.append(",inviteTimestamp=");
    text += m_inviteTimestamp;
    text.append(",decisionTimestamp=");
    text += m_decisionTimestamp;
    text.append(" )");
    return text;
}

}  // namespace Poker
