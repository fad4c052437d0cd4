/*
 * Moves a tournament registration request to and from a stream, counts its bytes and renders it as
 * text. write, read and size pass different walkers to the same walk, so a change to that list
 * reaches the three together. toString is maintained apart from it and needs its own edit when a
 * field is added.
 */
#include "protocol/records/club_tournament_registration_request_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CClubTournamentRegistrationRequestInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_clubId);
    w.u32(self.m_tournamentId);
    w.u32(self.m_playerId);
    // The member is 32 bits wide but one byte travels, so an index has to stay within 0 to 255 to
    // arrive unchanged; 256 would need a ninth bit.
    w.u8(self.m_playerEntryIdx);
    w.boolean(self.m_reviewed);
    w.boolean(self.m_accepted);
    w.str(self.m_requestTimestamp);
    w.str(self.m_decisionTimestamp);
    w.str(self.m_playerNick);
    w.u32(self.m_playerAvatarId);
}

void CClubTournamentRegistrationRequestInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubTournamentRegistrationRequestInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubTournamentRegistrationRequestInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

// The version parameter is unnamed because the text does not depend on it.
CStringUtf8 CClubTournamentRegistrationRequestInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("ClubTournamentRegistrationRequestInfo( id=");
    text << m_id;
    text.append(",clubId=");
    text << m_clubId;
    text.append(",playerId=");
    text << m_playerId;
    text.append(",playerEntryIdx=");
    text << m_playerEntryIdx;
    text.append(",reviewed=");
    appendBool10(text, m_reviewed);
    text.append(",accepted=");
    appendBool10(text, m_accepted);
    text.append(",requestTimestamp=");
    text += m_requestTimestamp;
    text.append(",decisionTimestamp=");
    text += m_decisionTimestamp;
    text.append(",playerNick=");
    text += m_playerNick;
    text.append(",playerAvatarId=");
    text << m_playerAvatarId;
    text.append(" )");
    return text;
}

}  // namespace Poker
