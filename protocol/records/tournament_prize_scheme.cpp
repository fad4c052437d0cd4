/*
 * Carries a scheme's id and name over the wire by one shared walk, run with a writer, a reader or
 * a sizer.
 */
#include "protocol/records/tournament_prize_scheme.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Self is deduced as const for writing and sizing and as mutable for reading, which lets one body
// serve both directions.
template <class Self, class Walker>
void CTournamentPrizeScheme::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_name);
}

void CTournamentPrizeScheme::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentPrizeScheme::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentPrizeScheme::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentPrizeScheme::toString(std::uint32_t) const
{
    CStringUtf8 text(64);
    text.append("CTournamentPrizeScheme(");
    text.append(" id=");
    text << m_id;
    text.append(" name=");
    text += m_name;
    text.append(" )");
    return text;
}

}  // namespace Poker
