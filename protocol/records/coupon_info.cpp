/*
 * Serializes a coupon through a walk shared by write, read and size, and builds its text in two
 * layers. toString adds the class name and brackets around fieldsToString, which does the field
 * formatting.
 */
#include "protocol/records/coupon_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CCouponInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.i64c(self.m_value);
    w.chr(self.m_type);
    w.str(self.m_expDate);
    w.u32(self.m_plId);
    w.boolean(self.m_used);
}

void CCouponInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CCouponInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CCouponInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CCouponInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(128);
    text.append("CCouponInfo( ");
    // The call is virtual, so a derived class can change the field text and keep this frame.
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CCouponInfo::fieldsToString() const
{
    CStringUtf8 text(128);
    text.append("id=");
    text << m_id;
    text.append(" value=");
    text << m_value;
    text.append(" type=");
    // The type is held in 32 bits but tested by its low byte, the part that travels. Zero gets a
    // visible "\0" here, which keeps a NUL character out of the text.
    if (static_cast<std::uint8_t>(m_type) == 0)
        text.append("\\0");
    else
        appendCode(text, m_type);
    text.append(" expDate=");
    text += m_expDate;
    text.append(" plId=");
    text << m_plId;
    text.append(" used=");
    appendBool10(text, m_used);
    return text;
}

}  // namespace Poker
