/*
 * Carries a set of limit amounts for one money type over the wire and prints them. Write, read and
 * size share one walk, which puts the money type ahead of the amounts. The text form uses that
 * same money type to format each amount, so it has to be set for the amounts to read correctly.
 */
#include "protocol/records/financial_limits_info.h"

#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CFinancialLimitsInfo::walk(Self& self, Walker& w)
{
    // Held as an int but sent as one signed byte, so the value must lie within -128 to 127.
    w.chr(self.m_mt);
    w.i64c(self.m_lcsh);
    w.i64c(self.m_lsng);
    w.i64c(self.m_lmtt);
    w.i64c(self.m_lp2p);
    w.i64c(self.m_lwd);
    w.i64c(self.m_la);
    w.i64c(self.m_tranml);
    w.i64c(self.m_tournml);
}

void CFinancialLimitsInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CFinancialLimitsInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CFinancialLimitsInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CFinancialLimitsInfo::toString(std::uint32_t) const
{
    // Binds the money type and the formatting switches once, so the amounts below all come out in
    // the same style.
    const auto money = [this](std::int64_t amount)
    { return formatMoney(amount, m_mt, true, true, false, '_'); };
    CStringUtf8 text(256);
    text.append("finLimInfo( ");
    text.append("mt=");
    // Prints the converter's key rather than the raw letter; the default '_' gives mt.unknown.
    appendConverterKey(text, ::MoneyType, m_mt);
    text.append(", lcsh=");
    text += money(m_lcsh);
    text.append(", lsng=");
    text += money(m_lsng);
    text.append(", lmtt=");
    text += money(m_lmtt);
    text.append(", lp2p=");
    text += money(m_lp2p);
    text.append(", lwd=");
    text += money(m_lwd);
    text.append(", la=");
    text += money(m_la);
    text.append(", tranml=");
    text += money(m_tranml);
    text.append(", tournml=");
    text += money(m_tournml);
    text.append(" )");
    return text;
}

}  // namespace Poker
