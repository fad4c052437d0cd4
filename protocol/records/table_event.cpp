/*
 * Sends, reads, measures and prints a table event, with one template walk naming the wire fields
 * once so that write, read and size share the same order.
 */
#include "protocol/records/table_event.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CTableEvent::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.u8(self.m_playerEntryIdx);
    w.chr(self.m_eventType);
    w.str(self.m_text);
}

void CTableEvent::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTableEvent::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTableEvent::size(std::uint32_t version) const
{
    // The fixed part takes 6 bytes: 4 for the table id, 1 for the entry index and 1 for the kind;
    // the text adds the rest.
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTableEvent::toString(std::uint32_t) const
{
    CStringUtf8 text(128);
    text.append("CTableEvent( ");
    text.append("tableId=");
    text << m_tableId;
    text.append(", playerEntryIdx=");
    text << m_playerEntryIdx;
    text.append(", eventType=");
    text << m_eventType;
    text.append(", text=");
    text += m_text;
    text.append(" )");
    return text;
}

}  // namespace Poker
