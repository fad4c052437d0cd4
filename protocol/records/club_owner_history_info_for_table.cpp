/*
 * Moves a club owner's summary of one cash table, with its player rows, to and from the wire and
 * prints it as text. Both records name their wire fields once, in a walk template; write, read and
 * size pass a different walker through that one list, so they agree on order and field kinds.
 * toString is a separate list kept by hand, and it repeats the version checks itself. The table's
 * walk ends with its rows, which have a version rule of their own.
 */
#include "protocol/records/club_owner_history_info_for_table.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// The order of the calls is the wire order, so moving or retyping one changes write, read and size
// together. Self is const for writing and sizing and plain for reading, which lets one body serve
// all three. A new field also needs its own lines in toString.
template <class Self, class Walker>
void CClubOwnerHistoryPlayerInfoForTable::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.str(self.m_playerNick);
    w.i64c(self.m_toTable);
    w.i64c(self.m_commission);
    w.i64c(self.m_fromTable);
    w.str(self.m_startedStamp);
    w.str(self.m_endedStamp);
    w.u32(self.m_avatarId);
    w.str(self.m_displayName);
    w.i64c(self.m_sumRake);
    w.u32(self.m_sumHands);
    w.i64c(self.m_sumIns);
    w.i64c(self.m_sumOnTable);
    w.i64c(self.m_sumBuyIn);
    // At version 218 the count does not travel and the walker gets 0 for it; at 219 it is the
    // row's last value. The else branch keeps a reused row from holding on to an earlier count
    // after an older peer's data is read.
    if (w.since(kSumIsVpipVersion))
        w.u32(self.m_sumIsVpip);
    else
        w.oldPeer(self.m_sumIsVpip, 0);
}

void CClubOwnerHistoryPlayerInfoForTable::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubOwnerHistoryPlayerInfoForTable::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

// The version must be that of the stream the row will go to, since 218 and 219 take different
// branches in walk and so give different totals.
std::uint32_t CClubOwnerHistoryPlayerInfoForTable::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubOwnerHistoryPlayerInfoForTable::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("CClubPlayerHandHistoryPlayerInfoForTable(playerId=");
    text << m_playerId;
    text.append(", playerNick=");
    text += m_playerNick;
    text.append(", toTable=");
    text << m_toTable;
    text.append(", commission=");
    text << m_commission;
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
    text.append(", sumIns=");
    text << m_sumIns;
    text.append(", sumOnTable=");
    text << m_sumOnTable;
    text.append(", sumBuyIn=");
    text << m_sumBuyIn;
    // Same threshold as in walk: the text for version 218 leaves the count out even if the member
    // holds one.
    if (version >= kSumIsVpipVersion)
    {
        text.append(", sumIsVpip=");
        text << m_sumIsVpip;
    }
    text.append(")");
    return text;
}

template <class Self, class Walker>
void CClubOwnerHistoryInfoForTable::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.str(self.m_tableName);
    w.u32(self.m_clubId);
    w.str(self.m_clubName);
    w.chr(self.m_gameType);
    w.i64c(self.m_lowBet);
    w.i64c(self.m_highBet);
    w.i64c(self.m_sumToTable);
    w.i64c(self.m_sumFromTable);
    w.i64c(self.m_sumCommission);
    w.str(self.m_resumeStamp);
    w.u32(self.m_playTimeLimit);
    w.chr(self.m_potType);
    w.chr(self.m_moneyType);
    w.str(self.m_endedStamp);
    w.i64c(self.m_sumRake);
    w.i64c(self.m_sumInsurance);
    w.i64c(self.m_sumBuyIn);
    // From 201 this sum sits between m_sumBuyIn and the rows. If the two ends disagreed on the
    // version, the reader would take the sum for the start of the rows, or the reverse.
    if (w.since(kSumOnTableVersion))
        w.i64c(self.m_sumOnTable);
    else
        w.oldPeer(self.m_sumOnTable, 0);
    // The table and its rows change at different versions: at 210 the table carries m_sumOnTable
    // while a row still goes without m_sumIsVpip.
    walkRecordRows(w, self.m_playersInfo);
}

void CClubOwnerHistoryInfoForTable::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubOwnerHistoryInfoForTable::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubOwnerHistoryInfoForTable::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubOwnerHistoryInfoForTable::toString(std::uint32_t version) const
{
    CStringUtf8 text(512);
    text.append("CClubOwnerHistoryInfoForTable( tableId=");
    text << m_tableId;
    text.append(", tableName=");
    text += m_tableName;
    text.append(", clubId=");
    text << m_clubId;
    text.append(", clubName=");
    text += m_clubName;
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
    text.append(", sumCommission=");
    text << m_sumCommission;
    text.append(", resumeStamp=");
    text += m_resumeStamp;
    text.append(", playTimeLimit=");
    text << m_playTimeLimit;
    // The row count prints here, among the table's fields and also when it is 0, while the rows
    // themselves print at the end.
    text.append(", playersInfoSize=");
    text << m_playersInfo.size();
    text.append(", potType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", moneyType=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", endedStamp=");
    text += m_endedStamp;
    text.append(", sumRake=");
    text << m_sumRake;
    text.append(", sumInsurance=");
    text << m_sumInsurance;
    text.append(", sumBuyIn=");
    text << m_sumBuyIn;
    if (version >= kSumOnTableVersion)
    {
        text.append(", sumOnTable=");
        text << m_sumOnTable;
    }
    appendRowLines(text, m_playersInfo, version);
    text.append(" )");
    return text;
}

}  // namespace Poker
