#include "protocol/records/club_financial_history_info.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{
// The option letter; a zero byte prints as the two characters "\0", an odd byte as an escape.
void appendOption(CStringUtf8& text, char option)
{
    if (option == 0)
        text.append("\\0");
    else
        appendCode(text, static_cast<signed char>(option));
}
}  // namespace

template <class Self, class Walker>
void CClubFinancialHistoryInfo::walk(Self& self, Walker& w)
{
    w.str(self.m_transactionStamp);
    w.i64c(self.m_amount);
    w.i64c(self.m_commission);
    w.chr(self.m_moneyType);
    w.chr(self.m_transactionType);
    w.i32(self.m_transactionSubtype);
    w.chr(self.m_transferOption);
    w.u32(self.m_fromPlayerId);
    w.str(self.m_fromPlayerNick);
    w.u32(self.m_fromPlayerAvatarId);
    w.str(self.m_fromPlayerDisplayName);
    w.u32(self.m_toPlayerId);
    w.str(self.m_toPlayerNick);
    w.u32(self.m_toPlayerAvatarId);
    w.str(self.m_toPlayerDisplayName);
    w.u32(self.m_initPlayerId);
    w.str(self.m_initPlayerNick);
    w.u32(self.m_initPlayerAvatarId);
    w.str(self.m_initPlayerDisplayName);
}

void CClubFinancialHistoryInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubFinancialHistoryInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubFinancialHistoryInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubFinancialHistoryInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CClubFinancialHistoryInfo( transactionStamp=");
    text += m_transactionStamp;
    text.append(", amount=");
    text << m_amount;
    text.append(", commission=");
    text << m_commission;
    text.append(", moneyType=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", transactionType=");
    appendConverterKey(text, ::MoneyTransactionType, m_transactionType);
    text.append(", transactionSubtype=");
    text << m_transactionSubtype;
    text.append(", transferOption=");
    appendOption(text, m_transferOption);
    text.append(", fromPlayerId=");
    text << m_fromPlayerId;
    text.append(", fromPlayerNick=");
    text += m_fromPlayerNick;
    text.append(", fromPlayerAvatarId=");
    text << m_fromPlayerAvatarId;
    text.append(", fromPlayerDisplayName=");
    text += m_fromPlayerDisplayName;
    text.append(", toPlayerId=");
    text << m_toPlayerId;
    text.append(", toPlayerNick=");
    text += m_toPlayerNick;
    text.append(", toPlayerAvatarId=");
    text << m_toPlayerAvatarId;
    text.append(", toPlayerDisplayName=");
    text += m_toPlayerDisplayName;
    text.append(", initPlayerId=");
    text << m_initPlayerId;
    text.append(", initPlayerNick=");
    text += m_initPlayerNick;
    text.append(", initPlayerAvatarId=");
    text << m_initPlayerAvatarId;
    text.append(", initPlayerDisplayName=");
    text += m_initPlayerDisplayName;
    return text;
}

template <class Self, class Walker>
void CClubUnionFinancialHistoryInfo::walk(Self& self, Walker& w)
{
    w.str(self.m_transactionStamp);
    w.i64c(self.m_amount);
    w.chr(self.m_moneyType);
    w.chr(self.m_transactionType);
    w.i32(self.m_transactionSubtype);
    w.u32(self.m_toClubId);
    w.str(self.m_toClubName);
    w.u32(self.m_initPlayerId);
    w.str(self.m_initPlayerNick);
    w.u32(self.m_initPlayerAvatarId);
    w.str(self.m_initPlayerDisplayName);
}

void CClubUnionFinancialHistoryInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubUnionFinancialHistoryInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubUnionFinancialHistoryInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubUnionFinancialHistoryInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CClubUnionFinancialHistoryInfo( transactionStamp=");
    text += m_transactionStamp;
    text.append(", amount=");
    text << m_amount;
    text.append(", moneyType=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", transactionType=");
    appendConverterKey(text, ::MoneyTransactionType, m_transactionType);
    text.append(", transactionSubtype=");
    text << m_transactionSubtype;
    text.append(", toClubId=");
    text << m_toClubId;
    text.append(", toClubName=");
    text += m_toClubName;
    text.append(", initPlayerId=");
    text << m_initPlayerId;
    text.append(", initPlayerNick=");
    text += m_initPlayerNick;
    text.append(", initPlayerAvatarId=");
    text << m_initPlayerAvatarId;
    text.append(", initPlayerDisplayName=");
    text += m_initPlayerDisplayName;
    return text;
}

}  // namespace Poker
