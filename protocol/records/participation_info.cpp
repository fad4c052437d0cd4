/*
 * Moves one player's game result through the protocol and prints it for logs or debugging.
 * Writing, reading and sizing all run the same walk with a different walker, so the three agree on
 * fields and order. The walker also answers which protocol version applies, and that decides
 * whether the two fees at the end are present.
 */
#include "protocol/records/participation_info.h"

#include "protocol/records/cards_text.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The sequence of calls is the wire layout and differs from the order of the members in the class.
// A new field needs its place here and, if older peers lack it, a version test like those at the
// end.
template <class Self, class Walker>
void CParticipationInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_plId);
    w.u8(self.m_plEntryIdx);
    w.i64c(self.m_bet);
    w.i64c(self.m_pot);
    w.boolean(self.m_isOut);
    w.boolean(self.m_isWin);
    w.u8(self.m_outRnd);
    w.i64c(self.m_rake);
    w.i64c(self.m_ratePoints);
    // The cards are a nested record in the middle of the layout, so an error in their length would
    // shift every field after them.
    w.record(self.m_cards);
    w.i64c(self.m_lastCashAmount);
    w.boolean(self.m_lastCashValid);
    w.i64c(self.m_firstCashAmount);
    w.boolean(self.m_cardsShown);
    w.boolean(self.m_isAway);
    w.boolean(self.m_isSB);
    w.boolean(self.m_isBB);
    w.vars(self.m_scorePoints);
    w.vars(self.m_wonPoints);
    w.vars(self.m_totalPoints);
    w.u32(self.m_loginSessionId);
    w.i64c(self.m_extras);
    // Each fee has its own test: at version 188 neither is sent, at 195 the jackpot fee alone,
    // from 200 both. The else branches hand the walker the value 0 to stand for the field an older
    // peer does not carry.
    if (w.since(kJackpotFeeVersion))
        w.i64c(self.m_jackpotFeeFromWinningAmount);
    else
        w.oldPeer(self.m_jackpotFeeFromWinningAmount, 0);
    if (w.since(kGovernmentFeeVersion))
        w.i64c(self.m_governmentFee);
    else
        w.oldPeer(self.m_governmentFee, 0);
}

void CParticipationInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CParticipationInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CParticipationInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

// The version is ignored, and the fields print in an order of their own, with isWin after the cash
// amounts and the cards last.
CStringUtf8 CParticipationInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(512);
    text.append("CParticipationInfo");
    text.append("( plId=");
    text << m_plId;
    text.append(", plEntryIdx=");
    text << m_plEntryIdx;
    text.append(", bet=");
    text << m_bet;
    text.append(", pot=");
    text << m_pot;
    text.append(", isOut=");
    appendTrueFalse(text, m_isOut);
    text.append(", outRnd=");
    text << m_outRnd;
    text.append(", rake=");
    // Stored thousandths become a decimal number: 1500 prints as 1.5. The division is done in
    // double, so the fraction is kept.
    text += CStringUtf8::fromDouble(static_cast<double>(m_rake) / 1000.0);
    text.append(", ratePoints=");
    text += CStringUtf8::fromDouble(static_cast<double>(m_ratePoints) / 1000.0);
    text.append(", lastCashAmount=");
    text << m_lastCashAmount;
    text.append(", lastCashValid=");
    // This flag prints through appendBool10, the other flags through appendTrueFalse; anything
    // that parses the text has to expect both forms.
    appendBool10(text, m_lastCashValid);
    text.append(", firstCashAmount=");
    text << m_firstCashAmount;
    text.append(", isWin=");
    appendTrueFalse(text, m_isWin);
    text.append(", cardsShown=");
    appendTrueFalse(text, m_cardsShown);
    text.append(", isAway=");
    appendTrueFalse(text, m_isAway);
    text.append(", isSB=");
    appendTrueFalse(text, m_isSB);
    text.append(", isBB=");
    appendTrueFalse(text, m_isBB);
    text.append(", scorePoints=");
    text << m_scorePoints;
    text.append(", wonPoints=");
    text << m_wonPoints;
    text.append(", totalPoints=");
    text << m_totalPoints;
    text.append(", loginSessionId=");
    text << m_loginSessionId;
    text.append(", extras=");
    text << m_extras;
    text.append(", jackpotFeeFromWinningAmount=");
    text << m_jackpotFeeFromWinningAmount;
    text.append(", governmentFee=");
    text << m_governmentFee;
    text.append(", ");
    text += cardsSetText(m_cards, false);
    text.append(" )");
    return text;
}

}  // namespace Poker
