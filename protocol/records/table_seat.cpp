#include "protocol/records/table_seat.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CTableSeat::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.chr(self.m_tableMT);
    w.i64c(self.m_buyInAmount);
    w.u32(self.m_buyInBBMult);
    w.u32(self.m_seatIdx);
    w.u32(self.m_serverId);
}

void CTableSeat::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTableSeat::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTableSeat::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTableSeat::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CTableSeat( tableId=");
    text << m_tableId;
    text.append(", tableMT=");
    appendConverterKey(text, ::MoneyType, m_tableMT);
    text.append(", buyInAmount=");
    text << m_buyInAmount;
    text.append(", buyInBBMult=");
    text << m_buyInBBMult;
    text.append(", seatIdx=");
    text << m_seatIdx;
    text.append(", serverId=");
    text << m_serverId;
    text.append(" )");
    return text;
}

}  // namespace Poker
