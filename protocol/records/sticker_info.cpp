/*
 * Sends, takes and measures a sticker record through one shared field list, and prints the same
 * fields in the same order.
 */
#include "protocol/records/sticker_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Self is const for write and size and mutable for read. The ids come first, then the time text,
// the duration and the flag; both ends rely on this order, since no field is labelled in the
// sequence.
template <class Self, class Walker>
void CStickerInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_tableId);
    w.u32(self.m_srcPlayerId);
    w.u32(self.m_destPlayerId);
    w.u32(self.m_stickerProductId);
    w.str(self.m_beginTimeStamp);
    w.i32(self.m_showTimeSeconds);
    w.boolean(self.m_active);
}

void CStickerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CStickerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CStickerInfo::size(std::uint32_t version) const
{
    // The version comes from the caller because sizing works without a stream.
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CStickerInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    // The text starts without the C of the class name, and a derived class without its own
    // override prints the same name.
    text.append("StickerInfo( id=");
    text << m_id;
    text.append(", tableId=");
    text << m_tableId;
    text.append(", srcPlayerId=");
    text << m_srcPlayerId;
    text.append(", destPlayerId=");
    text << m_destPlayerId;
    text.append(", stickerProductId=");
    text << m_stickerProductId;
    text.append(", beginTimeStamp=");
    text += m_beginTimeStamp;
    text.append(", showTimeSeconds=");
    text << m_showTimeSeconds;
    text.append(", active=");
    appendBool10(text, m_active);
    text.append(" )");
    return text;
}

}  // namespace Poker
