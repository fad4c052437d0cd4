/*
 * Moves one player feature through the protocol and prints it. One walk serves the writer, the
 * reader and the sizer, and toString wraps the field list that fieldsToString builds.
 */
#include "protocol/records/player_feature_info.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Call order is wire order. The expiry travels as a string and is not parsed or checked here.
template <class Self, class Walker>
void CPlayerFeatureInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_plr);
    w.chr(self.m_FT);
    w.boolean(self.m_on);
    w.str(self.m_exp);
    w.u32(self.m_expc);
    w.str(self.m_icon);
    w.u32(self.m_param);
}

void CPlayerFeatureInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerFeatureInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerFeatureInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerFeatureInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(192);
    text.append("CPlayerFeatureInfo( ");
    // fieldsToString is virtual, so a derived class can change the fields while this frame, with
    // its fixed class name, stays.
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CPlayerFeatureInfo::fieldsToString() const
{
    CStringUtf8 text(160);
    text.append("plr=");
    text << m_plr;
    text.append(", FT=");
    // The letter is printed as its key from the converter table: the default 'X' appears as
    // pft.unknown.
    appendConverterKey(text, ::PlayerFeatureype, m_FT);
    text.append(", on=");
    appendBool10(text, m_on);
    text.append(", exp=");
    text += m_exp;
    text.append(", expc=");
    text << m_expc;
    text.append(", icon=");
    text += m_icon;
    text.append(", param=");
    text << m_param;
    return text;
}

}  // namespace Poker
