/*
 * Streams one seating entry through a single template, walk, which names the fields in wire order.
 * write, read and size each hand it a different walker, so the three cannot disagree on the
 * layout. toString is separate and has to be extended by hand when a field is added.
 */
#include "protocol/records/tournament_player_seated_down.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CTournamentPlayerSeatedDown::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.u32(self.m_playerId);
    // Held in 32 bits but sent as one byte, so only 0 to 255 survive a round trip.
    w.u8(self.m_playerEntryIdx);
}

void CTournamentPlayerSeatedDown::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentPlayerSeatedDown::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentPlayerSeatedDown::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentPlayerSeatedDown::toString(std::uint32_t) const
{
    CStringUtf8 text(96);
    text.append("CTournamentPlayerSeatedDown( tableId=");
    text << m_tableId;
    text.append(" playerId=");
    text << m_playerId;
    text.append(" playerEntryIdx=");
    text << m_playerEntryIdx;
    text.append(" )");
    return text;
}

}  // namespace Poker
