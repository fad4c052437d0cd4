/*
 * Carries one account transaction over the wire and prints it with formatted amounts. One walk
 * fixes the field order for writing, reading and sizing, and no field in it depends on the
 * version.
 */
#include "protocol/records/trans_history_rec.h"

#include "protocol/records/money_format.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// One set of format options for all three amounts, so they print alike.
CStringUtf8 moneyText(std::int64_t amount)
{
    return formatMoney(amount, '_', true, true, false, '_');
}

}  // namespace

template <class Self, class Walker>
void CTransHistoryRec::walk(Self& self, Walker& w)
{
    w.u32(self.m_transactionId);
    w.str(self.m_stamp);
    // Sent at full width, unlike the money type, because kinds from 256 up do not fit in a byte.
    w.i32(self.m_type);
    w.u32(self.m_subType);
    w.i64c(self.m_amount);
    w.str(self.m_notes);
    w.chr(self.m_moneyType);
    w.i64c(self.m_bb);
    w.i64c(self.m_ba);
}

void CTransHistoryRec::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTransHistoryRec::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTransHistoryRec::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTransHistoryRec::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CTransHistoryRec( transactionId=");
    text << m_transactionId;
    text.append(", stamp=");
    text += m_stamp;
    text.append(", type=");
    // The number test must come first: 256 has a zero low byte and would otherwise print as "\0".
    // A negative kind such as -256 does take that branch.
    if (m_type >= 256)
        text << m_type;
    else if (static_cast<std::uint8_t>(m_type) == 0)
        text.append("\\0");
    else
        appendCode(text, m_type);
    text.append(", subType=");
    text << m_subType;
    text.append(", amount=");
    text += moneyText(m_amount);
    text.append(", notes=");
    text += m_notes;
    text.append(", moneyType=");
    // Printed as a number, not a letter: the default '_' shows as 95.
    text << m_moneyType;
    text.append(", bb=");
    text += moneyText(m_bb);
    text.append(", ba=");
    text += moneyText(m_ba);
    text.append(")");
    return text;
}

}  // namespace Poker
