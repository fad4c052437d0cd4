/*
 * Sends, receives, measures and prints a table participation request. One field list, walk, serves
 * the first three jobs: write, read and size each build their own walker and run it over the
 * record, so they agree on the fields and their order. toString keeps a separate list by hand and
 * does not go through walk.
 */
#include "protocol/records/club_table_participation_request_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The order of these calls is the wire order, so moving, adding or dropping one changes the format
// for both ends. Self is deduced as const from write and size and as non-const from read, which
// lets one body serve them.
template <class Self, class Walker>
void CClubTableParticipationRequestInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_clubId);
    w.u32(self.m_playerId);
    w.boolean(self.m_reviewed);
    w.boolean(self.m_accepted);
    w.str(self.m_requestTimestamp);
    w.str(self.m_decisionTimestamp);
    w.i64c(self.m_buyIn);
    w.str(self.m_playerNick);
    w.u32(self.m_playerAvatarId);
}

void CClubTableParticipationRequestInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubTableParticipationRequestInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubTableParticipationRequestInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubTableParticipationRequestInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("ClubTableParticipationRequestInfo( id=");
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
    text.append(",buyIn=");
    text << m_buyIn;
    text.append(",playerNick=");
    text += m_playerNick;
    text.append(",playerAvatarId=");
    text << m_playerAvatarId;
    text.append(" )");
    return text;
}

}  // namespace Poker
