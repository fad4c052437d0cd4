/*
 * Passes the record through one field walk for writing, reading and sizing, and builds its text
 * around a virtual field list.
 */
#include "protocol/records/lobby_stat_detail.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CLobbyStatDetail::walk(Self& self, Walker& w)
{
    // Each chr is one byte on the wire although the member is 32 bits wide, so the size is 2 x 1 +
    // 3 x 4 = 14.
    w.chr(self.m_dt);
    w.chr(self.m_mt);
    w.u32(self.m_nTables);
    w.u32(self.m_nPlayers);
    w.u32(self.m_nCountries);
}

void CLobbyStatDetail::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CLobbyStatDetail::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CLobbyStatDetail::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CLobbyStatDetail::toString(std::uint32_t) const
{
    CStringUtf8 text("CLobbyStatDetail( ");
    // Dispatches virtually, so a derived class that overrides the field list changes this text
    // too.
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CLobbyStatDetail::fieldsToString() const
{
    CStringUtf8 text(96);
    text.append("dt=");
    text << m_dt;
    text.append(" mt=");
    text << m_mt;
    text.append(" n_tables=");
    text << m_nTables;
    text.append(" n_players=");
    text << m_nPlayers;
    text.append(" n_countries=");
    text << m_nCountries;
    return text;
}

}  // namespace Poker
