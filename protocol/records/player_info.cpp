#include "protocol/records/player_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// A letter field: itself, a zero byte as the two characters "\0", a byte above 127 as "\xE9".
void appendPlayerLetter(CStringUtf8& text, char letter)
{
    if (letter == '\0')
        text.append("\\0");
    else
        appendCode(text, static_cast<unsigned char>(letter));
}

}  // namespace

template <class Self, class Walker>
void CPlayerInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_firstName);
    w.str(self.m_familyName);
    w.str(self.m_middleName);
    w.str(self.m_nick);
    w.str(self.m_city);
    w.str(self.m_unprintedText);
    w.boolean(self.m_chatDisabled);
    w.boolean(self.m_blocked);
    w.u32(self.m_upTime);
    w.varu(self.m_avatar);
    w.u8(self.m_gender);
    w.varu(self.m_lvl);
    w.boolean(self.m_needApprove);
    w.u32(self.m_rate);
    w.boolean(self.m_chatBanned);
    w.str(self.m_chatBanningLimit);
    w.boolean(self.m_affiliate);
    w.str(self.m_tag);
    w.boolean(self.m_pro);
    w.u32(self.m_proColor);
    w.str(self.m_displayName);
    w.u8(self.m_blockingReason);
    w.str(self.m_tag2);
    w.u32(self.m_preferedCurrencyId);
    w.boolean(self.m_isRabbitHuntingPurchased);
    w.u32(self.m_skinId);
    w.u32(self.m_playerCountryId);
    w.varu(self.m_numRegSteps);
}

void CPlayerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CPlayerInfo( id=");
    text << m_id;
    text.append(", name=");
    text += m_firstName;
    if (!m_familyName.empty())
    {
        text.append(" ");
        text += m_familyName;
    }
    if (!m_middleName.empty())
    {
        text.append(" ");
        text += m_middleName;
    }
    text.append(", nick=");
    text += m_nick;
    text.append(", city=");
    text += m_city;
    text.append(", chatDisabled=");
    appendTrueFalse(text, m_chatDisabled);
    text.append(", blocked=");
    appendTrueFalse(text, m_blocked);
    text.append(", upTime=");
    text << m_upTime;
    text.append(", gender=");
    appendPlayerLetter(text, m_gender);
    text.append(", avatar=");
    text << m_avatar;
    text.append(", lvl=");
    text << m_lvl;
    text.append(", needApprove=");
    appendBool10(text, m_needApprove);
    text.append(", rate=");
    text << m_rate;
    text.append(", chatBanned=");
    appendTrueFalse(text, m_chatBanned);
    text.append(", chatBanningLimit=");
    text += m_chatBanningLimit;
    text.append(", affiliate=");
    appendTrueFalse(text, m_affiliate);
    text.append(", tag=");
    text += m_tag;
    text.append(", pro=");
    appendTrueFalse(text, m_pro);
    text.append(", proColor=");
    text << m_proColor;
    text.append(", displayName=");
    text += m_displayName;
    text.append(", playerCountryId=");
    text << m_playerCountryId;
    text.append(", blocking-reason=");
    appendPlayerLetter(text, m_blockingReason);
    text.append(", tag2=");
    text += m_tag2;
    text.append(", prefered-currency-id=");
    text << m_preferedCurrencyId;
    text.append(", is-rabbit-hunting-purchased=");
    appendBool10(text, m_isRabbitHuntingPurchased);
    text.append(", skinId=");
    text << m_skinId;
    text.append(", numRegSteps=");
    text << m_numRegSteps;
    text.append(" )");
    return text;
}

}  // namespace Poker
