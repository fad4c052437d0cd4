/*
 * Moves a single player's club history entries, one record for a cash table and one for a
 * tournament, to and from the wire and prints them as text. In each record write, read and size
 * run the same walk template with their own walker, so the wire format is stated in one place.
 * Neither record holds rows or checks a version. The toString methods list the fields again by
 * hand, in the same order as walk.
 */
#include "protocol/records/club_player_history_info.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Field order here is the wire order. It is not the order of the owner's table summary, although
// many names match: here the stamps follow the bets and the pot and money types come near the end,
// so the two walks cannot be swapped or shared.
template <class Self, class Walker>
void CClubPlayerHistoryInfoForTable::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.str(self.m_tableName);
    w.u32(self.m_clubId);
    w.str(self.m_clubName);
    w.chr(self.m_gameType);
    w.i64c(self.m_lowBet);
    w.i64c(self.m_highBet);
    w.str(self.m_startedStamp);
    w.str(self.m_endedStamp);
    w.i64c(self.m_toTable);
    w.i64c(self.m_commission);
    w.i64c(self.m_fromTable);
    w.chr(self.m_potType);
    w.chr(self.m_moneyType);
    w.i64c(self.m_sumRake);
}

void CClubPlayerHistoryInfoForTable::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

// The reader gets a plain reference to this object, so walk stores into the members as it goes; in
// write and size the object is const and the same calls can only look at them.
void CClubPlayerHistoryInfoForTable::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

// Runs the same calls as write without a stream, so a field added to walk is counted with no
// change here.
std::uint32_t CClubPlayerHistoryInfoForTable::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubPlayerHistoryInfoForTable::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CClubPlayerHistoryInfoForTable( tableId=");
    text << m_tableId;
    text.append(", tableName=");
    text += m_tableName;
    text.append(", clubId=");
    text << m_clubId;
    text.append(", clubName=");
    text += m_clubName;
    text.append(", gameType=");
    // The game, pot and money types are stored as integer codes and print through their converter
    // tables; the bets, amounts and ids print as plain numbers.
    appendConverterKey(text, ::GameType, m_gameType);
    text.append(", lowBet=");
    text << m_lowBet;
    text.append(", highBet=");
    text << m_highBet;
    text.append(", startedStamp=");
    text += m_startedStamp;
    text.append(", endedStamp=");
    text += m_endedStamp;
    text.append(", toTable=");
    text << m_toTable;
    text.append(", commission=");
    text << m_commission;
    text.append(", fromTable=");
    text << m_fromTable;
    text.append(", potType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", moneyType=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", sumRake=");
    text << m_sumRake;
    text.append(")");
    return text;
}

// The fees, prizes and rebuy or add-on sums are in a different order from the owner's tournament
// row. For example, m_sumRebuyFee travels here right after m_entryFee, while m_sumRebuy comes near
// the end, just before m_bountyKnockoutValue.
template <class Self, class Walker>
void CClubPlayerHistoryInfoForTournament::walk(Self& self, Walker& w)
{
    w.u32(self.m_tournamentId);
    w.str(self.m_tournamentName);
    w.u32(self.m_clubId);
    w.str(self.m_clubName);
    w.chr(self.m_gameType);
    w.chr(self.m_potType);
    w.str(self.m_startedStamp);
    w.str(self.m_endedStamp);
    w.i64c(self.m_buyin);
    w.chr(self.m_moneyType);
    // Signed, unlike the u32 place in the owner's row, because the member uses -1 for no place.
    w.i32(self.m_place);
    w.chr(self.m_tournamentType);
    w.i64c(self.m_entryFee);
    w.i64c(self.m_sumRebuyFee);
    w.i64c(self.m_sumAddonFee);
    w.i64c(self.m_commission);
    w.i64c(self.m_mainPrizeAmount);
    w.i64c(self.m_secondPrizeAmount);
    w.i64c(self.m_bountyPrizeAmount);
    w.i64c(self.m_bountyKnockoutWinnerReward);
    w.i64c(self.m_ticketPrice);
    w.i64c(self.m_sumAddon);
    w.i64c(self.m_sumRebuy);
    w.i64c(self.m_bountyKnockoutValue);
}

void CClubPlayerHistoryInfoForTournament::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubPlayerHistoryInfoForTournament::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubPlayerHistoryInfoForTournament::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

// The version is not used: walk has no version branch either, so text and wire hold the same
// fields for each peer.
CStringUtf8 CClubPlayerHistoryInfoForTournament::toString(std::uint32_t) const
{
    CStringUtf8 text(512);
    text.append("CClubPlayerHistoryInfoForTournament( tournamentId=");
    text << m_tournamentId;
    text.append(", tournamentName=");
    text += m_tournamentName;
    text.append(", clubId=");
    text << m_clubId;
    text.append(", clubName=");
    text += m_clubName;
    text.append(", gameType=");
    appendConverterKey(text, ::GameType, m_gameType);
    text.append(", potType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", startedStamp=");
    text += m_startedStamp;
    text.append(", endedStamp=");
    text += m_endedStamp;
    // The label is spelled "buyin", while the owner's tournament row prints "buyIn"; a
    // case-sensitive search for one misses the other.
    text.append(", buyin=");
    text << m_buyin;
    text.append(", moneyType=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", place=");
    text << m_place;
    // Printed with the number operator, not through a converter table, so a new record shows -1
    // here. The owner's summary prints its tournament type by converter key instead, and the two
    // texts cannot be compared directly.
    text.append(", tournamentType=");
    text << m_tournamentType;
    text.append(", entryFee=");
    text << m_entryFee;
    text.append(", sumRebuyFee=");
    text << m_sumRebuyFee;
    text.append(", sumAddonFee=");
    text << m_sumAddonFee;
    text.append(", commission=");
    text << m_commission;
    text.append(", mainPrizeAmount=");
    text << m_mainPrizeAmount;
    text.append(", secondPrizeAmount=");
    text << m_secondPrizeAmount;
    text.append(", bountyPrizeAmount=");
    text << m_bountyPrizeAmount;
    text.append(", bountyKnockoutWinnerReward=");
    text << m_bountyKnockoutWinnerReward;
    text.append(", ticketPrice=");
    text << m_ticketPrice;
    text.append(", sumAddon=");
    text << m_sumAddon;
    text.append(", sumRebuy=");
    text << m_sumRebuy;
    text.append(", bountyKnockoutValue=");
    text << m_bountyKnockoutValue;
    text.append(")");
    return text;
}

}  // namespace Poker
