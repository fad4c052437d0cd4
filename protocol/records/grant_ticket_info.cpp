/*
 * Moves a granted ticket to and from the wire and prints it for logs. One field walk serves
 * writing, reading and sizing, so a field added there reaches all three, while the text has to be
 * extended by hand.
 */
#include "protocol/records/grant_ticket_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CGrantTicketInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_name);
    // Held as an int but sent as one byte, like the money type below.
    w.chr(self.m_status);
    w.str(self.m_expirationDate);
    w.i64c(self.m_amount);
    w.chr(self.m_moneyType);
    w.boolean(self.m_isConvertible);
}

void CGrantTicketInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CGrantTicketInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CGrantTicketInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CGrantTicketInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(160);
    text.append("CGrantTicketInfo( id=");
    text << m_id;
    text.append(", name=");
    text += m_name;
    text.append(", status=");
    // The int prints as a number, so the default '_' shows as 95.
    text << m_status;
    text.append(", expirationDate=");
    text += m_expirationDate;
    text.append(", amount=");
    // The stored integer is printed as it is, with no money formatting.
    text << m_amount;
    text.append(", moneyType=");
    text << m_moneyType;
    text.append(", isConvertible=");
    appendBool10(text, m_isConvertible);
    text.append(" )");
    return text;
}

}  // namespace Poker
