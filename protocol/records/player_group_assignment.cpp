/*
 * Moves a player's two rights on an object through the protocol and prints them. One walk serves
 * writing, reading and sizing.
 */
#include "protocol/records/player_group_assignment.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Two 32-bit ids and two one-byte flags make 4 + 4 + 1 + 1 = 10 bytes. The order is the wire
// order, and no field depends on the version.
template <class Self, class Walker>
void CPlayerGroupAssignment::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.u32(self.m_objectId);
    w.boolean(self.m_canObserve);
    w.boolean(self.m_canPlay);
}

void CPlayerGroupAssignment::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerGroupAssignment::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerGroupAssignment::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerGroupAssignment::toString(std::uint32_t) const
{
    CStringUtf8 text(96);
    text.append("CPlayerGroupAssignment( ");
    // The call is virtual: an override changes the text between the brackets, not the class name
    // in front.
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CPlayerGroupAssignment::fieldsToString() const
{
    CStringUtf8 text(80);
    text.append("playerId=");
    text << m_playerId;
    // The separators are blanks without commas, unlike in most of the neighbouring records.
    text.append(" objectId=");
    text << m_objectId;
    text.append(" canObserve=");
    appendBool10(text, m_canObserve);
    text.append(" canPlay=");
    appendBool10(text, m_canPlay);
    return text;
}

}  // namespace Poker
