/*
 * Carries a club's request to join a union over the wire and prints it. write, read and size run
 * the shared walk with a writer, a reader and a sizer, which keeps the byte count in step with
 * what is sent. The text form is built separately from the same members.
 */
#include "protocol/records/club_union_membership_request_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Both ends depend on this sequence. The five strings stand next to each other, so swapping two of
// them would still compile and read without a type mismatch, yet put the texts into the wrong
// members.
template <class Self, class Walker>
void CClubUnionMembershipRequestInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_clubId);
    w.u32(self.m_playerId);
    w.boolean(self.m_reviewed);
    w.boolean(self.m_accepted);
    w.str(self.m_requestTimestamp);
    w.str(self.m_decisionTimestamp);
    w.str(self.m_comment);
    w.str(self.m_requestText);
    w.str(self.m_clubName);
    w.u32(self.m_clubAvatarId);
    w.u32(self.m_clubSearchId);
}

void CClubUnionMembershipRequestInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubUnionMembershipRequestInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubUnionMembershipRequestInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

// Strings are appended as they are, without quotes or escapes, so a comma inside the comment or
// the request text looks like a field separator. The result is meant for reading, not for
// splitting back into fields.
CStringUtf8 CClubUnionMembershipRequestInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("ClubUnionMembershipRequestInfo( id=");
    text << m_id;
    text.append(",clubId=");
    text << m_clubId;
    text.append(",playerId=");
    text << m_playerId;
    text.append(",reviewed=");
    appendBool10(text, m_reviewed);
    text.append(",accepted=");
    appendBool10(text, m_accepted);
    text.append(",requestTimestamp=");
    text += m_requestTimestamp;
    text.append(",decisionTimestamp=");
    text += m_decisionTimestamp;
    text.append(",comment=");
    text += m_comment;
    text.append(",requestText=");
    text += m_requestText;
    text.append(",clubName=");
    text += m_clubName;
    text.append(",clubAvatarId=");
    text << m_clubAvatarId;
    text.append(",clubSearchId=");
    text << m_clubSearchId;
    text.append(" )");
    return text;
}

}  // namespace Poker
