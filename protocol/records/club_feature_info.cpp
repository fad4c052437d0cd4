#include "protocol/records/club_feature_info.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CClubFeatureInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_clb);
    w.chr(self.m_FT);
    w.boolean(self.m_on);
    w.str(self.m_exp);
    w.u32(self.m_expc);
    w.u32(self.m_lvl);
    w.u32(self.m_lcmmgr);
    w.u32(self.m_lcmmbr);
    w.boolean(self.m_latcu);
    w.boolean(self.m_latju);
}

void CClubFeatureInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubFeatureInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubFeatureInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubFeatureInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(192);
    text.append("CClubFeatureInfo( ");
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CClubFeatureInfo::fieldsToString() const
{
    CStringUtf8 text(160);
    text.append("clb=");
    text << m_clb;
    text.append(", FT=");
    appendConverterKey(text, ::ClubFeatureype, m_FT);
    text.append(", on=");
    appendBool10(text, m_on);
    text.append(", exp=");
    text += m_exp;
    text.append(", expc=");
    text << m_expc;
    text.append(", lvl=");
    text << m_lvl;
    text.append(", lcmmgr=");
    text << m_lcmmgr;
    text.append(", lcmmbr=");
    text << m_lcmmbr;
    text.append(", latcu=");
    appendBool10(text, m_latcu);
    text.append(", latju=");
    appendBool10(text, m_latju);
    return text;
}

}  // namespace Poker
