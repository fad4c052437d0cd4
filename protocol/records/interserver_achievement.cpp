/*
 * Serialises the record by passing it through one field walk with a writer, a reader or a sizer,
 * so the three wire operations agree on field order; the text form lists the fields separately.
 */
#include "protocol/records/interserver_achievement.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The call order is the wire layout, so moving or adding a call changes what peers must parse.
// Self is const for writing and sizing, plain for reading.
template <class Self, class Walker>
void CInterserverAchievement::walk(Self& self, Walker& w)
{
    w.i32(self.m_command);
    w.u32(self.m_playerId);
    w.i32(self.m_type);
    w.i64c(self.m_value);
    w.str(self.m_stamp);
    w.u32(self.m_tableId);
}

void CInterserverAchievement::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CInterserverAchievement::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CInterserverAchievement::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CInterserverAchievement::toString(std::uint32_t) const
{
    CStringUtf8 text(160);
    text.append("CInterserverAchievement( ");
    text.append("command=");
    text << m_command;
    text.append(", playerId=");
    text << m_playerId;
    text.append(", type=");
    text << m_type;
    text.append(", value=");
    text << m_value;
    text.append(", stamp=");
    text += m_stamp;
    text.append(", tableId=");
    text << m_tableId;
    text.append(" )");
    return text;
}

}  // namespace Poker
