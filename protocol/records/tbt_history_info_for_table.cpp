#include "protocol/records/tbt_history_info_for_table.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

template <class Self, class Walker>
void walkInsurance(Self& fee, Self& claimback, Walker& w, std::uint32_t since)
{
    if (w.since(since))
    {
        w.i64c(fee);
        w.i64c(claimback);
    }
    else
    {
        w.oldPeer(fee, 0);
        w.oldPeer(claimback, 0);
    }
}

void putInsurance(CStringUtf8& text, std::int64_t fee, std::int64_t claimback)
{
    text.append(", sumInsuranceFee=");
    text << fee;
    text.append(", sumInsuranceClaimback=");
    text << claimback;
}

}  // namespace

template <class Self, class Walker>
void CTbtHistoryPlayerInfoForTable::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.u32(self.m_playerEntryIdx);
    w.str(self.m_playerNick);
    w.i64c(self.m_toTable);
    w.i64c(self.m_fromTable);
    w.str(self.m_startedStamp);
    w.str(self.m_endedStamp);
    w.u32(self.m_avatarId);
    w.str(self.m_displayName);
    w.i64c(self.m_sumRake);
    w.u32(self.m_sumHands);
    w.chr(self.m_leaveMethod);
    w.i64c(self.m_leaveAmount);
    w.i64c(self.m_maxPot);
    w.i64c(self.m_sumOnTable);
    walkInsurance(self.m_sumInsuranceFee, self.m_sumInsuranceClaimback, w, kInsuranceVersion);
}

void CTbtHistoryPlayerInfoForTable::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTbtHistoryPlayerInfoForTable::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTbtHistoryPlayerInfoForTable::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTbtHistoryPlayerInfoForTable::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("CClubPlayerHandHistoryPlayerInfo(playerId=");
    text << m_playerId;
    text.append(", playerEntryIdx=");
    text << m_playerEntryIdx;
    text.append(", playerNick=");
    text += m_playerNick;
    text.append(", toTable=");
    text << m_toTable;
    text.append(", fromTable=");
    text << m_fromTable;
    text.append(", startedStamp=");
    text += m_startedStamp;
    text.append(", endedStamp=");
    text += m_endedStamp;
    text.append(", avatarId=");
    text << m_avatarId;
    text.append(", displayName=");
    text += m_displayName;
    text.append(", sumRake=");
    text << m_sumRake;
    text.append(", sumHands=");
    text << m_sumHands;
    text.append(", leaveMethod=");
    // A received byte above 127 prints as an escape instead of failing the text.
    if (m_leaveMethod == 0)
        text.append("\\0");
    else
        appendCode(text, static_cast<signed char>(m_leaveMethod));
    text.append(", leaveAmount=");
    text << m_leaveAmount;
    text.append(", maxPot=");
    text << m_maxPot;
    text.append(", sumOnTable=");
    text << m_sumOnTable;
    if (version >= kInsuranceVersion)
        putInsurance(text, m_sumInsuranceFee, m_sumInsuranceClaimback);
    text.append(")");
    return text;
}

template <class Self, class Walker>
void CTbtHistoryInfoForTable::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.str(self.m_tableName);
    w.chr(self.m_gameType);
    w.i64c(self.m_lowBet);
    w.i64c(self.m_highBet);
    w.i64c(self.m_sumToTable);
    w.i64c(self.m_sumFromTable);
    w.str(self.m_resumeStamp);
    w.u32(self.m_playTimeLimit);
    w.chr(self.m_potType);
    w.chr(self.m_moneyType);
    w.str(self.m_endedStamp);
    w.i64c(self.m_sumRake);
    w.i64c(self.m_maxPot);
    walkInsurance(self.m_sumInsuranceFee, self.m_sumInsuranceClaimback, w, kInsuranceVersion);
    walkRecordRows(w, self.m_playersInfo);
}

void CTbtHistoryInfoForTable::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTbtHistoryInfoForTable::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTbtHistoryInfoForTable::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTbtHistoryInfoForTable::toString(std::uint32_t version) const
{
    CStringUtf8 text(512);
    text.append("CTbtHistoryInfoForTable( tableId=");
    text << m_tableId;
    text.append(", tableName=");
    text += m_tableName;
    text.append(", gameType=");
    appendConverterKey(text, ::GameType, m_gameType);
    text.append(", lowBet=");
    text << m_lowBet;
    text.append(", highBet=");
    text << m_highBet;
    text.append(", sumToTable=");
    text << m_sumToTable;
    text.append(", sumFromTable=");
    text << m_sumFromTable;
    text.append(", resumeStamp=");
    text += m_resumeStamp;
    text.append(", playTimeLimit=");
    text << m_playTimeLimit;
    text.append(", playersInfoSize=");
    text << static_cast<std::uint32_t>(m_playersInfo.size());
    text.append(", potType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", moneyType=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", endedStamp=");
    text += m_endedStamp;
    text.append(", sumRake=");
    text << m_sumRake;
    text.append(", maxPot=");
    text << m_maxPot;
    if (version >= kInsuranceVersion)
        putInsurance(text, m_sumInsuranceFee, m_sumInsuranceClaimback);
    appendRowLines(text, m_playersInfo, version);
    text.append(" )");
    return text;
}

}  // namespace Poker
