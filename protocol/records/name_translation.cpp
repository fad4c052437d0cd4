/*
 * Carries a skin, a language and a text over the wire as three strings, with one field list behind
 * writing, reading and sizing.
 */
#include "protocol/records/name_translation.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The order of these calls is the wire format, so a swap changes what peers read. Self is const
// for the writer and the sizer and mutable for the reader.
template <class Self, class Walker>
void CNameTranslation::walk(Self& self, Walker& w)
{
    w.str(self.m_skin);
    w.str(self.m_lang);
    w.str(self.m_text);
}

void CNameTranslation::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CNameTranslation::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CNameTranslation::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CNameTranslation::toString(std::uint32_t) const
{
    // The text is inserted without escaping, so quotes inside it appear as they are.
    CStringUtf8 text(128);
    text.append("CNameTranslation( skin = ");
    text += m_skin;
    text.append(", lang = ");
    text += m_lang;
    text.append(", text = \"");
    text += m_text;
    text.append("\" )");
    return text;
}

}  // namespace Poker
