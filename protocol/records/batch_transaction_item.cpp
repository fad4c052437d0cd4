/*
 * Sends, receives, measures and prints one batch item. A single template names the fields in wire
 * order, and write, read and size each run it with their own walker, so all three visit the same
 * fields in the same sequence. The printed form is built separately, field by field.
 */
#include "protocol/records/batch_transaction_item.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Self is deduced as const for write and size and as non-const for read, which lets one body serve
// both directions. Moving a line changes the wire format.
template <class Self, class Walker>
void CBatchTransactionItem::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.chr(self.m_moneyType);
    w.i64c(self.m_amount);
    w.i32(self.m_subtype);
    w.str(self.m_notes);
    w.boolean(self.m_isReverse);
    w.boolean(self.m_isResultSuccess);
    w.str(self.m_resultText);
    w.u32(self.m_resultTransactionId);
}

void CBatchTransactionItem::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CBatchTransactionItem::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CBatchTransactionItem::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

// Labels and fields are paired by hand, so a field added to walk stays out of the text until it is
// added here too.
CStringUtf8 CBatchTransactionItem::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CBatchTransactionItem( playerId=");
    text << m_playerId;
    text.append(", moneyType=");
    text << m_moneyType;
    text.append(", amount=");
    text << m_amount;
    text.append(", subtype=");
    text << m_subtype;
    text.append(", notes=");
    text += m_notes;
    text.append(", isReverse=");
    appendBool10(text, m_isReverse);
    text.append(", isResultSuccess=");
    appendBool10(text, m_isResultSuccess);
    text.append(", resultText=");
    text += m_resultText;
    text.append(", resultTransactionId=");
    text << m_resultTransactionId;
    text.append(")");
    return text;
}

}  // namespace Poker
