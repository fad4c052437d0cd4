/*
 * Moves one prize row to and from the wire and prints it. The layout is stated once, in walk; the
 * writer, the reader and the sizer all go through it, so a length computed for a version matches
 * the bytes written for it. The last two flags depend on the peer's version, while toString
 * ignores the version and prints them regardless.
 */
#include "protocol/records/tournament_prize_distribution.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// Protocol versions from which each trailing flag is on the wire. Raising or lowering one shifts
// the byte layout for the peers in between.
constexpr std::uint32_t kSecondPrizeTokenSince = 237;
constexpr std::uint32_t kDistributionTokenPrizeSince = 242;

}  // namespace

template <class Self, class Walker>
void CTournamentPrizeDistribution::walk(Self& self, Walker& w)
{
    w.u32(self.m_placeFrom);
    w.u32(self.m_placeTo);
    w.i64c(self.m_mainPrizeAmount);
    w.str(self.m_mainPrizePercent);
    w.i64c(self.m_secondPrizeAmount);
    w.str(self.m_secondPrizePercent);
    w.boolean(self.m_satteliteTicket);
    w.boolean(self.m_specialPrize);
    w.boolean(self.m_payed);
    w.i64c(self.m_fiftyFiftyPrizePer100Chips);
    w.varu(self.m_shootoutRound);
    // Each flag is tested on its own, so a peer at 240 exchanges the second prize flag but not the
    // token flag, and its row is one byte shorter than at 242. For a peer without the flag, false
    // is passed as the value to assume.
    if (w.since(kSecondPrizeTokenSince))
        w.boolean(self.m_secondPrizeHasToken);
    else
        w.oldPeer(self.m_secondPrizeHasToken, false);
    if (w.since(kDistributionTokenPrizeSince))
        w.boolean(self.m_tokenPrize);
    else
        w.oldPeer(self.m_tokenPrize, false);
}

void CTournamentPrizeDistribution::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentPrizeDistribution::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentPrizeDistribution::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentPrizeDistribution::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CTournamentPrizeDistribution( placeFrom=");
    text << m_placeFrom;
    text.append(" placeTo=");
    text << m_placeTo;
    text.append(" mainPrizeAmount=");
    text << m_mainPrizeAmount;
    text.append(" mainPrizePercent=");
    text += m_mainPrizePercent;
    text.append(" secondPrizeAmount=");
    text << m_secondPrizeAmount;
    text.append(" secondPrizePercent=");
    text += m_secondPrizePercent;
    text.append(" satteliteTicket=");
    appendBool10(text, m_satteliteTicket);
    text.append(" specialPrize=");
    appendBool10(text, m_specialPrize);
    text.append(" payed=");
    appendBool10(text, m_payed);
    text.append(" fiftyFiftyPrizePer100Chips=");
    text << m_fiftyFiftyPrizePer100Chips;
    text.append(" shootoutRound=");
    text << m_shootoutRound;
    text.append(" secondPrizeHasToken=");
    appendBool10(text, m_secondPrizeHasToken);
    text.append(" tokenPrize=");
    appendBool10(text, m_tokenPrize);
    text.append(" )");
    return text;
}

}  // namespace Poker
