/*
 * Handles a key and its text by passing both to CTextPairWire for writing, reading and sizing, so
 * a change to that helper changes this record's wire form too; only the printed form is made here.
 */
#include "protocol/records/translation.h"

#include "protocol/records/player_option_info.h"

namespace Poker
{

using zad::base::CStringUtf8;

void CTranslation::write(COutStream& out) const
{
    CTextPairWire::write(out, m_key, m_text);
}

void CTranslation::read(CInStream& in)
{
    CTextPairWire::read(in, m_key, m_text);
}

std::uint32_t CTranslation::size(std::uint32_t version) const
{
    return CTextPairWire::size(m_key, m_text, version);
}

CStringUtf8 CTranslation::toString(std::uint32_t) const
{
    CStringUtf8 text(96);
    text.append("CTranslation( ");
    text += m_key;
    text.append(" := ");
    text += m_text;
    text.append(" )");
    return text;
}

}  // namespace Poker
