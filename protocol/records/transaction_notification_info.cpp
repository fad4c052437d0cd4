/*
 * Reports one transaction with the player, external reference and table or tournament it belongs
 * to. walk lists the fields once, and write, read and size run it with their own walker, so all
 * three follow the same order. toString lists the same fields in that order but is kept by hand.
 */
#include "protocol/records/transaction_notification_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CTransactionNotificationInfo::walk(Self& self, Walker& w)
{
    // Both type fields are signed and sent at full width, so negative values are representable.
    w.i32(self.m_transactionType);
    w.i32(self.m_transactionSubType);
    w.u32(self.m_playerId);
    w.str(self.m_externalId);
    w.str(self.m_externalSystemCode);
    w.i64c(self.m_amount);
    w.str(self.m_createdStamp);
    w.u32(self.m_paramTableId);
    w.u32(self.m_paramTournamentId);
}

void CTransactionNotificationInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTransactionNotificationInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTransactionNotificationInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTransactionNotificationInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CTransactionNotificationInfo( transactionType=");
    text << m_transactionType;
    text.append(" transactionSubType=");
    text << m_transactionSubType;
    text.append(" playerId=");
    text << m_playerId;
    text.append(" externalId=");
    text += m_externalId;
    text.append(" externalSystemCode=");
    text += m_externalSystemCode;
    text.append(" amount=");
    // The amount prints as the raw stored integer, without money formatting.
    text << m_amount;
    text.append(" createdStamp=");
    text += m_createdStamp;
    text.append(" paramTableId=");
    text << m_paramTableId;
    text.append(" paramTournamentId=");
    text << m_paramTournamentId;
    text.append(")");
    return text;
}

}  // namespace Poker
