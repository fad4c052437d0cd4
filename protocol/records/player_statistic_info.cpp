#include "protocol/records/player_statistic_info.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CPlayerStatisticInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_plr1);
    w.u32(self.m_plr2);
    w.chr(self.m_GT);
    w.chr(self.m_statisticType);
    if (w.since(kBigBlindVersion))
        w.i64c(self.m_BB);
    else
        w.oldPeer(self.m_BB, 0);
    w.u32(self.m_numHands);
    w.u32(self.m_vpip);
    w.u32(self.m_pfr);
    w.u32(self.m_bet3);
    w.u32(self.m_foldToBet3);
    w.u32(self.m_afq);
    w.u32(self.m_cbet);
    w.u32(self.m_wtsd);
    w.u32(self.m_wsd);
}

void CPlayerStatisticInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerStatisticInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerStatisticInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerStatisticInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CPlayerStatisticInfo( ");
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CPlayerStatisticInfo::fieldsToString() const
{
    CStringUtf8 text(256);
    text.append("plr1=");
    text << m_plr1;
    text.append(", plr2=");
    text << m_plr2;
    text.append(", GT=");
    appendConverterKey(text, ::GameType, m_GT);
    text.append(", statisticType=");
    if (m_statisticType == '\0')
        text.append("\\0");
    else
        appendCode(text, static_cast<unsigned char>(m_statisticType));
    text.append(", BB=");
    text << m_BB;
    text.append(", numHands=");
    text << m_numHands;
    text.append(", vpip=");
    text << m_vpip;
    text.append(", pfr=");
    text << m_pfr;
    text.append(", bet3=");
    text << m_bet3;
    text.append(", foldToBet3=");
    text << m_foldToBet3;
    text.append(", afq=");
    text << m_afq;
    text.append(", cbet=");
    text << m_cbet;
    text.append(", wtsd=");
    text << m_wtsd;
    text.append(", wsd=");
    text << m_wsd;
    return text;
}

}  // namespace Poker
