/*
 * Moves the record of one insurance to and from the wire and prints it. A single field walk serves
 * writing, reading and sizing; with no strings, lists or versioned fields in it, no length has to
 * be checked before writing.
 */
#include "protocol/records/insurance_history_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CInsuranceHistoryInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_plId);
    // The indexes, outs and round are 32-bit in memory but get one byte here, so their values have
    // to stay within 0 to 255.
    w.u8(self.m_plEntryIdx);
    w.u8(self.m_potIdx);
    w.i64c(self.m_pot);
    w.i64c(self.m_bet);
    w.i64c(self.m_fee);
    w.i64c(self.m_minFee);
    w.i64c(self.m_subFee);
    w.i64c(self.m_claim);
    w.u8(self.m_outs);
    w.u8(self.m_selOuts);
    // The odds travel as a floating-point value, unlike the amounts, which are integers.
    w.f64(self.m_odds);
    w.u8(self.m_round);
    w.boolean(self.m_retainFavor);
}

void CInsuranceHistoryInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

// Fields are filled in place as the walk goes, so a stream that ends early can leave a mix of new
// and earlier values.
void CInsuranceHistoryInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CInsuranceHistoryInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CInsuranceHistoryInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CInsuranceHistoryInfo");
    text.append("( plId=");
    text << m_plId;
    text.append(", plEntryIdx=");
    text << m_plEntryIdx;
    text.append(", potIdx=");
    text << m_potIdx;
    text.append(", pot=");
    text << m_pot;
    text.append(", bet=");
    text << m_bet;
    text.append(", fee=");
    text << m_fee;
    text.append(", minFee=");
    text << m_minFee;
    text.append(", subFee=");
    text << m_subFee;
    text.append(", claim=");
    text << m_claim;
    text.append(", outs=");
    text << m_outs;
    text.append(", selOuts=");
    text << m_selOuts;
    text.append(", odds=");
    // The odds are turned into text by fromDouble first, while the integers are streamed directly.
    text += CStringUtf8::fromDouble(m_odds);
    text.append(", round=");
    text << m_round;
    text.append(", retainFavor=");
    appendBool10(text, m_retainFavor);
    return text;
}

}  // namespace Poker
