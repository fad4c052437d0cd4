#include "protocol/records/tournament_future_prize_distribution.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CTournamentFuturePrizeDistribution::walk(Self& self, Walker& w)
{
    w.u32(self.m_playersFrom);
    w.u32(self.m_playersTo);
    w.u32(self.m_numPrizePlaces);
    w.u32(self.m_numTicketPlacesFrom);
    w.u32(self.m_numTicketPlacesTo);
}

void CTournamentFuturePrizeDistribution::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentFuturePrizeDistribution::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentFuturePrizeDistribution::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentFuturePrizeDistribution::toString(std::uint32_t) const
{
    CStringUtf8 text(160);
    text.append("CTournamentFuturePrizeDistribution(playersFrom=");
    text << m_playersFrom;
    text.append(",playersTo=");
    text << m_playersTo;
    text.append(",numPrizePlaces=");
    text << m_numPrizePlaces;
    text.append(",numTicketPlacesFrom=");
    text << m_numTicketPlacesFrom;
    text.append(",numTicketPlacesTo=");
    text << m_numTicketPlacesTo;
    text.append(",)");
    return text;
}

}  // namespace Poker
