/*
 * Carries an exchange rate record over the wire and prints it with readable money types. write,
 * read and size share walk; toString turns the two money-type letters into keys through the
 * MoneyType converter and formats the rate as money.
 */
#include "protocol/records/currency_exchange_rate_info.h"

#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CCurrencyExchangeRateInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_cf);
    w.u32(self.m_ct);
    w.chr(self.m_mtf);
    w.chr(self.m_mtt);
    // The rate travels as a plain integer and its number of decimals follows separately below, so
    // a receiver needs both: 150000 means 1.5 with 5 decimals but 15 with 4.
    w.i64c(self.m_er);
    w.str(self.m_cdt);
    w.u32(self.m_prec);
}

void CCurrencyExchangeRateInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CCurrencyExchangeRateInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CCurrencyExchangeRateInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CCurrencyExchangeRateInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(160);
    text.append("CurrencyExchangeRateInfo( id=");
    text << m_id;
    text.append(", cf=");
    text << m_cf;
    text.append(", ct=");
    text << m_ct;
    text.append(", mtf=");
    appendConverterKey(text, ::MoneyType, m_mtf);
    text.append(", mtt=");
    appendConverterKey(text, ::MoneyType, m_mtt);
    // The rate prints as an amount of the source currency.
    text.append(", er=");
    // m_prec is not passed to this call, so the decimals shown here do not follow the prec printed
    // further on. Use er() and prec() for the exact rate.
    text += formatMoney(m_er, m_mtf, true, true, false);
    text.append(", cdt=");
    text += m_cdt;
    text.append(", prec=");
    text << m_prec;
    text.append(" )");
    return text;
}

}  // namespace Poker
