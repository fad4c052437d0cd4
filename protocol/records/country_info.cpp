/*
 * Sends, receives, measures and prints one country entry. The wire order lives in walk alone, and
 * write, read and size differ only in the walker they give it. toString follows an order of its
 * own, so neither list can be derived from the other.
 */
#include "protocol/records/country_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The template can be defined in this source file because it is private and its callers, write,
// read and size, are here too.
template <class Self, class Walker>
void CCountryInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_isoCode);
    w.str(self.m_phoneFormat);
    w.str(self.m_name);
    w.boolean(self.m_registrationEnabled);
    w.boolean(self.m_loginEnabled);
    // On read this replaces the member's default of 18, so the default matters only for a record
    // that was not read from a stream.
    w.u32(self.m_minAgeToPlay);
    w.u32(self.m_dialCode);
}

void CCountryInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CCountryInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CCountryInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CCountryInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CCountryInfo(");
    text.append(" id = ");
    text << m_id;
    text.append(", name = ");
    text += m_name;
    text.append(", isoCode = ");
    text += m_isoCode;
    text.append(", phoneFormat = ");
    text += m_phoneFormat;
    text.append(", registrationEnabled = ");
    appendBool10(text, m_registrationEnabled);
    text.append(", loginEnabled = ");
    appendBool10(text, m_loginEnabled);
    text.append(", minAgeToPlay = ");
    text << m_minAgeToPlay;
    text.append(", dialCode = ");
    text << m_dialCode;
    text.append(" )");
    return text;
}

}  // namespace Poker
