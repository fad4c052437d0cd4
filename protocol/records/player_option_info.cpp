#include "protocol/records/player_option_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

template <class Walker, class Text>
void walkPair(Walker& w, Text& first, Text& second)
{
    w.str(first);
    w.str(second);
}

}  // namespace

void CTextPairWire::write(COutStream& out, const CStringUtf8& first, const CStringUtf8& second)
{
    CRecordWriter w(out);
    walkPair(w, first, second);
}

void CTextPairWire::read(CInStream& in, CStringUtf8& first, CStringUtf8& second)
{
    CRecordReader r(in);
    walkPair(r, first, second);
}

std::uint32_t CTextPairWire::size(const CStringUtf8& first, const CStringUtf8& second, std::uint32_t version)
{
    CRecordSizer s(version);
    walkPair(s, first, second);
    return s.total();
}

void CPlayerOptionInfo::write(COutStream& out) const
{
    CTextPairWire::write(out, m_key, m_value);
}

void CPlayerOptionInfo::read(CInStream& in)
{
    CTextPairWire::read(in, m_key, m_value);
}

std::uint32_t CPlayerOptionInfo::size(std::uint32_t version) const
{
    return CTextPairWire::size(m_key, m_value, version);
}

CStringUtf8 CPlayerOptionInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(96);
    text.append("CPlayerOptionInfo( key=");
    text += m_key;
    text.append(", value=");
    text += m_value;
    text.append(" )");
    return text;
}

}  // namespace Poker
