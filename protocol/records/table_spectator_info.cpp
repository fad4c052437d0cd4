#include "protocol/records/table_spectator_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CTableSpectatorInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.u32(self.m_playerId);
    w.u32(self.m_avatarId);
    w.str(self.m_nickName);
    w.str(self.m_displayName);
    w.str(self.m_lastVisitStamp);
}

void CTableSpectatorInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTableSpectatorInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTableSpectatorInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTableSpectatorInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(192);
    text.append("CTableSpectatorInfo( tableId=");
    text << m_tableId;
    text.append(", playerId=");
    text << m_playerId;
    text.append(", avatarId=");
    text << m_avatarId;
    text.append(", nickName=");
    text += m_nickName;
    text.append(", displayName=");
    text += m_displayName;
    text.append(", lastVisitStamp=");
    text += m_lastVisitStamp;
    text.append(")");
    return text;
}

}  // namespace Poker
