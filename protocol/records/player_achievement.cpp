/*
 * Carries a type, a value and a stamp over the wire, with the same walk used to write, read and
 * size them.
 */
#include "protocol/records/player_achievement.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The order here is the wire order. The stamp is a string, so the record's size varies and has to
// be computed by the sizer.
template <class Self, class Walker>
void CPlayerAchievement::walk(Self& self, Walker& w)
{
    w.i32(self.m_type);
    w.i64c(self.m_value);
    w.str(self.m_stamp);
}

void CPlayerAchievement::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerAchievement::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerAchievement::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerAchievement::toString(std::uint32_t) const
{
    CStringUtf8 text(96);
    text.append("CPlayerAchievement( ");
    text.append("type=");
    text << m_type;
    text.append(", value=");
    text << m_value;
    text.append(", stamp=");
    // The stamp is printed as received; an empty one leaves nothing after the equals sign.
    text += m_stamp;
    text.append(" )");
    return text;
}

}  // namespace Poker
