/*
 * Carries one money type and its amount over the wire through a field walk shared by write, read
 * and size, and prints the pair.
 */
#include "protocol/records/cash_info.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CCashInfo::walk(Self& self, Walker& w)
{
    // The type byte goes ahead of the amount, and both peers depend on that order.
    w.chr(self.m_mt);
    w.i64c(self.m_ma);
}

void CCashInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CCashInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CCashInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CCashInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(64);
    text.append("cashInfo( ");
    text.append("mt=");
    // Prints the converter's key for the letter instead of the letter itself, so the default '_'
    // shows as mt.unknown.
    appendConverterKey(text, ::MoneyType, m_mt);
    text.append(", ma=");
    text << m_ma;
    text.append(" )");
    return text;
}

}  // namespace Poker
