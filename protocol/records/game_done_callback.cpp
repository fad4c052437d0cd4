/*
 * Carries the result of a finished game together with a list of its participations, and prints
 * both. Each class has a walk that write, read and size share, so its field order is stated once.
 * The game's walk stops before the participation list: each operation then handles a one-byte
 * count and hands every entry to the participation's own method. That count byte limits the list,
 * and write and read both enforce the limit.
 */
#include "protocol/records/game_done_callback.h"

#include "base/exception.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The order here is the wire layout, with the two card records nested in place between plain
// fields. The text form follows another order and prints both card lists last, so it is no guide
// to the layout.
template <class Self, class Walker>
void CGameDoneCallbackParticipation::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.str(self.m_externalId);
    w.str(self.m_externalSystemCode);
    w.i64c(self.m_bet);
    w.i64c(self.m_pot);
    w.i64c(self.m_rake);
    w.boolean(self.m_isOut);
    w.u8(self.m_outRound);
    w.boolean(self.m_isWin);
    w.record(self.m_highComb);
    w.boolean(self.m_isAway);
    w.boolean(self.m_isSB);
    w.boolean(self.m_isBB);
    w.record(self.m_cards);
    w.i64c(self.m_shb);
    w.i64c(self.m_she);
}

void CGameDoneCallbackParticipation::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CGameDoneCallbackParticipation::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CGameDoneCallbackParticipation::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CGameDoneCallbackParticipation::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("playerId=");
    text << m_playerId;
    text.append(", externalId=");
    text += m_externalId;
    text.append(", externalSystemCode=");
    text += m_externalSystemCode;
    text.append(", bet=");
    text << m_bet;
    text.append(", pot=");
    text << m_pot;
    text.append(", rake=");
    text << m_rake;
    text.append(", isOut=");
    appendTrueFalse(text, m_isOut);
    text.append(", outRound=");
    text << m_outRound;
    text.append(", isWin=");
    appendTrueFalse(text, m_isWin);
    text.append(", isAway=");
    appendTrueFalse(text, m_isAway);
    text.append(", isSB=");
    appendTrueFalse(text, m_isSB);
    text.append(", isBB=");
    appendTrueFalse(text, m_isBB);
    text.append(", shb=");
    text << m_shb;
    text.append(", she=");
    text << m_she;
    text.append(", highComb=");
    text += cardsCodeListText(m_highComb);
    text.append(", cards=");
    text += cardsCodeListText(m_cards);
    return text;
}

// The fields before the participation list, which each operation handles itself.
template <class Self, class Walker>
void CGameDoneCallback::walk(Self& self, Walker& w)
{
    w.u32(self.m_gameId);
    w.u32(self.m_tableId);
    w.u32(self.m_tournamentId);
    w.i64c(self.m_totalRake);
    w.str(self.m_gameStart);
    w.str(self.m_gameEnd);
    w.record(self.m_cards);
    w.record(self.m_cards2);
    w.f64(self.m_rakePart);
    w.i64c(self.m_rakeCap);
}

void CGameDoneCallback::write(COutStream& out) const
{
    // Checked before the first byte goes out, so a list that is too long throws and leaves the
    // stream untouched.
    if (m_participations.size() > kMaxParticipations)
        throw zad::base::ELogicError("CGameDoneCallback: more than 127 participations");
    CRecordWriter w(out);
    walk(*this, w);
    // The check above keeps the count at 127 or less, so it reads the same as a signed or an
    // unsigned byte.
    w.u8(m_participations.size());
    for (const CGameDoneCallbackParticipation& participation : m_participations)
        participation.write(out);
}

void CGameDoneCallback::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
    std::uint8_t countByte = 0;
    // Without a count byte the old participations stay, although the walk has already run over the
    // fields before them.
    if (!in.readByte(countByte))
        return;
    // Reading into a used object replaces its list instead of adding to it.
    m_participations.clear();
    // The count is a signed byte: 128 and above would be a negative count.
    if (countByte > kMaxParticipations)
    {
        // A byte of 200 would be -56 as a signed count. The stream is marked as failed so that the
        // caller notices, and the list is left empty.
        in.fail();
        return;
    }
    for (std::uint8_t i = 0; i < countByte && !in.failed(); ++i)
    {
        // A new object for each entry, so nothing carries over from the one before.
        CGameDoneCallbackParticipation participation;
        participation.read(in);
        // An entry cut short is dropped; the complete ones before it remain in the list.
        if (in.failed())
            break;
        m_participations.push_back(std::move(participation));
    }
}

std::uint32_t CGameDoneCallback::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    // The count byte, which the walk does not cover. Two participations of 60 bytes add 1 + 120 to
    // the fields before them.
    s.addBytes(1);
    for (const CGameDoneCallbackParticipation& participation : m_participations)
        s.addBytes(participation.size(version));
    return s.total();
}

CStringUtf8 CGameDoneCallback::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("CGameDoneCallback");
    text.append(" gameId=");
    text << m_gameId;
    text.append(", tableId=");
    text << m_tableId;
    text.append(", tournamentId=");
    text << m_tournamentId;
    text.append(", totalRake=");
    text << m_totalRake;
    // Of the two card records only this one is printed; m_cards2 travels on the wire but does not
    // appear in the text.
    text.append(", cards=");
    text += cardsCodeListText(m_cards);
    text.append(", rakePart=");
    text += CStringUtf8::fromDouble(m_rakePart);
    text.append(", rakeCap=");
    text << m_rakeCap;
    text.append(", [");
    text += m_gameStart;
    text.append(" - ");
    text += m_gameEnd;
    text.append("]");
    text.append(", participations=");
    text << static_cast<std::uint32_t>(m_participations.size());
    // An empty list ends the text at "participations=0" with no line break. Otherwise each
    // participation gets its own line, and the text ends with a break.
    if (!m_participations.empty())
        text.append("\n");
    std::uint32_t index = 0;
    for (const CGameDoneCallbackParticipation& participation : m_participations)
    {
        text.append("[");
        // Numbered from zero in list order, so the first line starts with "[0] (playerId=".
        text << index++;
        text.append("] (");
        text += participation.toString(version);
        text.append(")");
        text.append("\n");
    }
    return text;
}

}  // namespace Poker
