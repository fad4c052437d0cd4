#include "protocol/records/player_limits_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

template <class Self, class Walker>
void CPlayerLimitsInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.boolean(self.m_weeklyDepositLimitActive);
    w.i64c(self.m_weeklyDepositLimitAmount);
    w.str(self.m_weeklyDepositLimitStartDate);
    w.boolean(self.m_selfExcludeActive);
    w.str(self.m_selfExcludeStartDate);
    w.str(self.m_selfExcludeEndDate);
    w.boolean(self.m_lowBetLimitFLActive);
    w.i64c(self.m_lowBetLimitFLAmount);
    w.str(self.m_lowBetLimitFLStartDate);
    w.boolean(self.m_lowBetLimitNLPLActive);
    w.i64c(self.m_lowBetLimitNLPLAmount);
    w.str(self.m_lowBetLimitNLPLStartDate);
    w.boolean(self.m_mttBuyinLimitActive);
    w.i64c(self.m_mttBuyinLimitAmount);
    w.str(self.m_mttBuyinLimitStartDate);
    w.boolean(self.m_sngBuyinLimitActive);
    w.i64c(self.m_sngBuyinLimitAmount);
    w.str(self.m_sngBuyinLimitStartDate);
    w.chr(self.m_moneyType);
}

void CPlayerLimitsInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerLimitsInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPlayerLimitsInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

namespace
{

void appendField(CStringUtf8& text, const char* name, bool value)
{
    text.append(name);
    text.append("=");
    appendBool10(text, value);
    text.append(",");
}

void appendField(CStringUtf8& text, const char* name, std::int64_t value)
{
    text.append(name);
    text.append("=");
    text << value;
    text.append(",");
}

void appendField(CStringUtf8& text, const char* name, const CStringUtf8& value)
{
    text.append(name);
    text.append("=");
    text += value;
    text.append(",");
}

}  // namespace

CStringUtf8 CPlayerLimitsInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(640);
    text.append("CPlayerLimitsInfo");
    text.append("(");
    text.append("playerId=");
    text << m_playerId;
    text.append(",");
    appendField(text, "weeklyDepositLimitActive", m_weeklyDepositLimitActive);
    appendField(text, "weeklyDepositLimitAmount", m_weeklyDepositLimitAmount);
    appendField(text, "weeklyDepositLimitStartDate", m_weeklyDepositLimitStartDate);
    appendField(text, "selfExcludeActive", m_selfExcludeActive);
    appendField(text, "selfExcludeStartDate", m_selfExcludeStartDate);
    appendField(text, "selfExcludeEndDate", m_selfExcludeEndDate);
    appendField(text, "lowBetLimitFLActive", m_lowBetLimitFLActive);
    appendField(text, "lowBetLimitFLAmount", m_lowBetLimitFLAmount);
    appendField(text, "lowBetLimitFLStartDate", m_lowBetLimitFLStartDate);
    appendField(text, "lowBetLimitNLPLActive", m_lowBetLimitNLPLActive);
    appendField(text, "lowBetLimitNLPLAmount", m_lowBetLimitNLPLAmount);
    appendField(text, "lowBetLimitNLPLStartDate", m_lowBetLimitNLPLStartDate);
    appendField(text, "mttBuyinLimitActive", m_mttBuyinLimitActive);
    appendField(text, "mttBuyinLimitAmount", m_mttBuyinLimitAmount);
    appendField(text, "mttBuyinLimitStartDate", m_mttBuyinLimitStartDate);
    appendField(text, "sngBuyinLimitActive", m_sngBuyinLimitActive);
    appendField(text, "sngBuyinLimitAmount", m_sngBuyinLimitAmount);
    appendField(text, "sngBuyinLimitStartDate", m_sngBuyinLimitStartDate);
    text.append(")");
    return text;
}

}  // namespace Poker
