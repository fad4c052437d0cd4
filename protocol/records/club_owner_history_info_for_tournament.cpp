/*
 * Moves a club owner's summary of one tournament, with a row for each player, to and from the wire
 * and prints it as text. Each record has one walk template that fixes field order and kind, and
 * write, read and size differ only in the walker they hand to it. Neither walk checks a version,
 * so the field list is the same for every peer. The text comes from toString, which does not use
 * walk and has to be extended separately.
 */
#include "protocol/records/club_owner_history_info_for_tournament.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// A row has no length or field tags of its own here, so a reader finds each value by position
// alone. Inserting a field in the middle would shift everything after it for a peer that does not
// know it; a later addition needs a since and oldPeer pair, as the cash table records have.
template <class Self, class Walker>
void CClubOwnerHistoryPlayerInfoForTournament::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.str(self.m_playerNick);
    w.u32(self.m_avatarId);
    w.str(self.m_displayName);
    w.str(self.m_finishedStamp);
    w.u32(self.m_place);
    w.u32(self.m_sumHands);
    w.i64c(self.m_finishStack);
    w.i64c(self.m_buyIn);
    w.i64c(self.m_commission);
    w.i64c(self.m_entryFee);
    w.i64c(self.m_bountyKnockoutValue);
    // Counts such as this one go through u32 and amounts through i64c. The call has to match the
    // member's type, so changing a member in the header means changing its line here too.
    w.u32(self.m_numberAddon);
    w.i64c(self.m_sumAddon);
    w.i64c(self.m_sumAddonFee);
    w.u32(self.m_numberRebuy);
    w.i64c(self.m_sumRebuy);
    w.i64c(self.m_sumRebuyFee);
    w.i64c(self.m_mainPrizeAmount);
    w.i64c(self.m_secondPrizeAmount);
    w.i64c(self.m_bountyPrizeAmount);
    w.i64c(self.m_bountyKnockoutWinnerReward);
    w.i64c(self.m_ticketPrice);
}

void CClubOwnerHistoryPlayerInfoForTournament::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubOwnerHistoryPlayerInfoForTournament::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

// The version reaches the sizer, but no branch in walk asks for it, so the field list being
// measured does not depend on it.
std::uint32_t CClubOwnerHistoryPlayerInfoForTournament::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

// The version is unnamed because the row prints the same fields for each one. They appear in wire
// order, which makes it easy to compare this list with walk. The printed name differs from the
// class name, so a search of printed text has to use the name below.
CStringUtf8 CClubOwnerHistoryPlayerInfoForTournament::toString(std::uint32_t) const
{
    CStringUtf8 text(512);
    text.append("CClubPlayerHandHistoryPlayerInfoForTournament(playerId=");
    text << m_playerId;
    text.append(", playerNick=");
    text += m_playerNick;
    text.append(", avatarId=");
    text << m_avatarId;
    text.append(", displayName=");
    text += m_displayName;
    text.append(", finishedStamp=");
    text += m_finishedStamp;
    text.append(", place=");
    text << m_place;
    text.append(", sumHands=");
    text << m_sumHands;
    text.append(", finishStack=");
    text << m_finishStack;
    text.append(", buyIn=");
    text << m_buyIn;
    text.append(", commission=");
    text << m_commission;
    text.append(", entryFee=");
    text << m_entryFee;
    text.append(", bountyKnockoutValue=");
    text << m_bountyKnockoutValue;
    text.append(", numberAddon=");
    text << m_numberAddon;
    text.append(", sumAddon=");
    text << m_sumAddon;
    text.append(", sumAddonFee=");
    text << m_sumAddonFee;
    text.append(", numberRebuy=");
    text << m_numberRebuy;
    text.append(", sumRebuy=");
    text << m_sumRebuy;
    text.append(", sumRebuyFee=");
    text << m_sumRebuyFee;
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
    text.append(")");
    return text;
}

// The summary's own fields come first and its rows last. The sums travel as values of their own:
// nothing here adds up the rows or checks the sums against them, so code that changes
// m_playersInfo has to update the sums itself.
template <class Self, class Walker>
void CClubOwnerHistoryInfoForTournament::walk(Self& self, Walker& w)
{
    w.u32(self.m_tournamentId);
    w.str(self.m_tournamentName);
    w.u32(self.m_clubId);
    w.str(self.m_clubName);
    w.chr(self.m_gameType);
    w.chr(self.m_potType);
    w.chr(self.m_moneyType);
    w.str(self.m_startedStamp);
    w.str(self.m_endedStamp);
    // This code travels after the two stamps, apart from the other three codes. The text groups
    // all four together, so the order in toString must not be used as a guide to the wire.
    w.chr(self.m_tourType);
    w.i64c(self.m_initialFunds);
    w.i64c(self.m_sumBuyIn);
    w.i64c(self.m_sumCommission);
    w.i64c(self.m_sumEntryFee);
    w.i64c(self.m_sumBountyKnockoutValue);
    w.u32(self.m_sumNumberAddon);
    w.i64c(self.m_sumAddon);
    w.i64c(self.m_sumAddonFee);
    w.u32(self.m_sumNumberRebuy);
    w.i64c(self.m_sumRebuy);
    w.i64c(self.m_sumRebuyFee);
    w.i64c(self.m_sumMainPrizeAmount);
    w.i64c(self.m_sumSecondPrizeAmount);
    w.i64c(self.m_sumBountyPrizeAmount);
    w.i64c(self.m_sumBountyKnockoutWinnerReward);
    w.i64c(self.m_sumTicketPrice);
    // The rows are walked with the same walker as the summary, so one pass covers the whole
    // record, and size counts the rows along with the fields above.
    walkRecordRows(w, self.m_playersInfo);
}

void CClubOwnerHistoryInfoForTournament::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

// Fields are filled in one after another directly in this object, with no temporary copy, so the
// old contents are gone as the read proceeds.
void CClubOwnerHistoryInfoForTournament::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubOwnerHistoryInfoForTournament::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubOwnerHistoryInfoForTournament::toString(std::uint32_t version) const
{
    CStringUtf8 text(512);
    text.append("CClubOwnerHistoryInfoForTournament( tournamentId=");
    text << m_tournamentId;
    text.append(", tournamentName=");
    text += m_tournamentName;
    text.append(", clubId=");
    text << m_clubId;
    text.append(", clubName=");
    text += m_clubName;
    text.append(", gameType=");
    // The four codes print through their converter tables instead of as bare numbers; each call
    // must name the table that belongs to its member, since the members are all plain 32-bit
    // integers and the compiler would accept a mix-up.
    appendConverterKey(text, ::GameType, m_gameType);
    text.append(", potType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", moneyType=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", tourType=");
    appendConverterKey(text, ::TournamentType, m_tourType);
    text.append(", startedStamp=");
    text += m_startedStamp;
    text.append(", endedStamp=");
    text += m_endedStamp;
    text.append(", initialFunds=");
    text << m_initialFunds;
    text.append(", sumBuyIn=");
    text << m_sumBuyIn;
    text.append(", sumCommission=");
    text << m_sumCommission;
    text.append(", sumEntryFee=");
    text << m_sumEntryFee;
    text.append(", sumBountyKnockoutValue=");
    text << m_sumBountyKnockoutValue;
    text.append(", sumNumberAddon=");
    text << m_sumNumberAddon;
    text.append(", sumAddon=");
    text << m_sumAddon;
    text.append(", sumAddonFee=");
    text << m_sumAddonFee;
    text.append(", sumNumberRebuy=");
    text << m_sumNumberRebuy;
    text.append(", sumRebuy=");
    text << m_sumRebuy;
    text.append(", sumRebuyFee=");
    text << m_sumRebuyFee;
    text.append(", sumMainPrizeAmount=");
    text << m_sumMainPrizeAmount;
    text.append(", sumSecondPrizeAmount=");
    text << m_sumSecondPrizeAmount;
    text.append(", sumBountyPrizeAmount=");
    text << m_sumBountyPrizeAmount;
    text.append(", sumBountyKnockoutWinnerReward=");
    text << m_sumBountyKnockoutWinnerReward;
    text.append(", sumTicketPrice=");
    text << m_sumTicketPrice;
    // No row count is printed before this, unlike in the cash table summary, so the number of
    // players shows only from the row lines. The version is passed along because the rows'
    // toString takes one, though these rows ignore it.
    appendRowLines(text, m_playersInfo, version);
    text.append(" )");
    return text;
}

}  // namespace Poker
