/*
 * Describes a prize bank by one field list that the writer, the reader and the sizer all go
 * through, so the three cannot disagree on the order of the fields.
 */
#include "protocol/records/spin_tournament_bank_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// No call here asks for the version, so a field added without such a check would also go to peers
// that do not expect it.
template <class Self, class Walker>
void CSpinTournamentBankInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.chr(self.m_moneyType);
    w.str(self.m_prizeTable);
    w.i64c(self.m_pool);
    w.i64c(self.m_poolUpperLimit);
    w.i64c(self.m_autoTopUp);
}

void CSpinTournamentBankInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CSpinTournamentBankInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CSpinTournamentBankInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CSpinTournamentBankInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CSpinTournamentBankInfo( id=");
    text << m_id;
    text.append(", moneyType=");
    // The member is a 32-bit integer and not a char, so a number is printed: the default '_'
    // appears as 95.
    text << m_moneyType;
    text.append(", prizeTable=");
    text += m_prizeTable;
    text.append(", pool=");
    text << m_pool;
    text.append(", poolUpperLimit=");
    text << m_poolUpperLimit;
    text.append(", autoTopUp=");
    text << m_autoTopUp;
    text.append(")");
    return text;
}

}  // namespace Poker
