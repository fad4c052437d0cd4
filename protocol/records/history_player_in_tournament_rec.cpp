/*
 * Moves one row of a player's tournament history to and from the wire and prints it. Writing,
 * reading and sizing run the same field walk with different walkers, so they cannot drift apart in
 * order or width. The text is a separate list of the same fields and ignores the version.
 */
#include "protocol/records/history_player_in_tournament_rec.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The order of the calls is the wire order; the peer has to use the same one, as no field is
// tagged with a name or number.
template <class Self, class Walker>
void CHistoryPlayerInTournamentRec::walk(Self& self, Walker& w)
{
    w.u32(self.m_tournamentId);
    w.str(self.m_startDate);
    w.str(self.m_tournamentName);
    // One signed byte: the default -1 goes out as 0xFF and is -1 again once sign-extended on
    // reading.
    w.chr(self.m_tournamentType);
    w.chr(self.m_moneyType);
    w.i64c(self.m_totalBuyIn);
    w.i64c(self.m_mainPrizeAmount);
    w.chr(self.m_secondPrizeMoneyType);
    w.i64c(self.m_secondPrizeAmount);
    // The places are signed, so the default -1 can travel too.
    w.i32(self.m_placeFrom);
    w.i32(self.m_placeTo);
    w.boolean(self.m_isTicket);
}

void CHistoryPlayerInTournamentRec::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CHistoryPlayerInTournamentRec::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CHistoryPlayerInTournamentRec::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CHistoryPlayerInTournamentRec::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CHistoryPlayerInTournamentRec(tournamentId=");
    text << m_tournamentId;
    text.append(",startDate=");
    text += m_startDate;
    text.append(",tournamentName=");
    text += m_tournamentName;
    text.append(",tournamentType=");
    text << m_tournamentType;
    text.append(",moneyType=");
    text << m_moneyType;
    text.append(",totalBuyIn=");
    // The amounts are printed as stored integers, without money formatting.
    text << m_totalBuyIn;
    text.append(",mainPrizeAmount=");
    text << m_mainPrizeAmount;
    text.append(",secondPrizeMoneyType=");
    text << m_secondPrizeMoneyType;
    text.append(",secondPrizeAmount=");
    text << m_secondPrizeAmount;
    text.append(",placeFrom=");
    text << m_placeFrom;
    text.append(",placeTo=");
    text << m_placeTo;
    text.append(",isTicket=");
    appendBool10(text, m_isTicket);
    // The comma before the parenthesis belongs to the format, as each value is followed by one.
    text.append(",)");
    return text;
}

}  // namespace Poker
