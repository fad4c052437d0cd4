#include "protocol/records/player_level_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CPlayerLevelInfo::walk(Self& self, Walker& w)
{
    w.varu(self.m_id);
    w.varu(self.m_order);
    w.varu(self.m_permissionFlags);
    w.i64c(self.m_minCashAmount);
    w.str(self.m_name);
}

void CPlayerLevelInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerLevelInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerLevelInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerLevelInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(192);
    text.append("CPlayerLevelInfo(");
    text.append(" id = ");
    text << m_id;
    text.append(", order=");
    text << m_order;
    text.append(", name = ");
    text += m_name;
    text.append(", minCashAmount = ");
    text << m_minCashAmount;
    text.append(", allowUseChat = ");
    appendBool10(text, (m_permissionFlags & kAllowUseChat) != 0);
    text.append(", allowChangeChatColor = ");
    appendBool10(text, (m_permissionFlags & kAllowChangeChatColor) != 0);
    text.append(", allowChangeAvatar = ");
    appendBool10(text, (m_permissionFlags & kAllowChangeAvatar) != 0);
    text.append(" )");
    return text;
}

}  // namespace Poker
