/*
 * Carries one knockout over the wire and prints it. Writing, reading and sizing share one field
 * walk, so a change of order or width there reaches all three at once; the text is put together
 * separately and sends its two letter fields through a helper of its own.
 */
#include "protocol/records/bounty_knockout_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// The low byte alone decides: 0 and 256 both print as a backslash and a zero, while 107 goes on to
// appendCode and prints as k.
void appendBountyLetter(CStringUtf8& text, std::int32_t code)
{
    if (static_cast<std::uint8_t>(code) == 0)
        text.append("\\0");
    else
        appendCode(text, code);
}

}  // namespace

template <class Self, class Walker>
void CBountyKnockoutInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_tournamentId);
    w.u32(self.m_tableId);
    w.u32(self.m_winnerPlayerId);
    // Both entry indexes are 32-bit members sent through u8, so a value has to lie in 0 to 255 to
    // fit its byte.
    w.u8(self.m_winnerPlayerEntryIdx);
    w.u32(self.m_looserPlayerId);
    w.u8(self.m_looserPlayerEntryIdx);
    w.chr(self.m_prizeKind);
    w.i64c(self.m_prizeFunds);
    w.chr(self.m_moneyType);
}

void CBountyKnockoutInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CBountyKnockoutInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CBountyKnockoutInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CBountyKnockoutInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CBountyKnockoutInfo( tournamentId=");
    text << m_tournamentId;
    text.append(", tableId=");
    text << m_tableId;
    text.append(", winnerPlayerId=");
    text << m_winnerPlayerId;
    text.append(", winnerPlayerEntryIdx=");
    text << m_winnerPlayerEntryIdx;
    text.append(", looserPlayerId=");
    text << m_looserPlayerId;
    text.append(", looserPlayerEntryIdx=");
    text << m_looserPlayerEntryIdx;
    text.append(", prizeKind=");
    appendBountyLetter(text, m_prizeKind);
    text.append(", prizeFunds=");
    text << m_prizeFunds;
    text.append(", moneyType=");
    appendBountyLetter(text, m_moneyType);
    text.append(" )");
    return text;
}

}  // namespace Poker
