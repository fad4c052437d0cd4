/*
 * Writes, reads and measures a quick chat message through one shared field walk, and prints it as
 * a single line of text.
 */
#include "protocol/records/fast_message_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The id is a varint, so the size of a record varies with its value as well as with the two
// strings. Nothing is reported from here: after read, the caller has to ask the stream whether it
// failed.
template <class Self, class Walker>
void CFastMessageInfo::walk(Self& self, Walker& w)
{
    w.varu(self.m_id);
    w.str(self.m_message_name);
    w.str(self.m_translated_name);
}

void CFastMessageInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CFastMessageInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CFastMessageInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CFastMessageInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(128);
    text.append("CFastMessageInfo(");
    text.append(" id = ");
    text << m_id;
    text.append(", message_name = ");
    text += m_message_name;
    text.append(", translated_name = ");
    text += m_translated_name;
    text.append(" )");
    return text;
}

}  // namespace Poker
