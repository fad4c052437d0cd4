/*
 * Carries one chat message over the wire, prints it and compares it with another. Write, read and
 * size run the same field walk with different walkers, while the text and the comparison each list
 * the fields themselves, so a new field has to be added in three places.
 */
#include "protocol/records/chat_message_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The call order is the wire order, so a line moved here breaks exchange with a peer that keeps
// the old one.
template <class Self, class Walker>
void CChatMessageInfo::walk(Self& self, Walker& w)
{
    w.i32(self.m_level);
    w.str(self.m_creationTime);
    w.u32(self.m_authorId);
    w.str(self.m_author);
    w.str(self.m_message);
    w.chr(self.m_messageType);
    w.str(self.m_color);
}

void CChatMessageInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CChatMessageInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CChatMessageInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CChatMessageInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CChatMessageInfo( level=");
    text << m_level;
    text.append(", creationTime=");
    text += m_creationTime;
    text.append(", authorId=");
    text << m_authorId;
    text.append(", author=");
    text += m_author;
    // The type is printed ahead of the message, the reverse of their order on the wire.
    text.append(", messageType=");
    text << m_messageType;
    text.append(", message=");
    text += m_message;
    text.append(", m-color=");
    text += m_color;
    text.append(")");
    return text;
}

// Compares the same seven fields that walk sends; a field left out here would let two messages
// that differ in it alone count as equal.
bool CChatMessageInfo::operator==(const CChatMessageInfo& other) const
{
    return m_level == other.m_level && m_authorId == other.m_authorId && m_author == other.m_author &&
           m_creationTime == other.m_creationTime && m_message == other.m_message && m_color == other.m_color &&
           m_messageType == other.m_messageType;
}

}  // namespace Poker
