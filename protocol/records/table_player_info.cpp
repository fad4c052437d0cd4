/*
 * Carries a player at a table over the wire and into text in three layers: the basic player, the
 * same with chatDisabled, and the club player with role, sums and money balances. Each layer
 * writes and reads its parent's part first and puts its own fields behind it, so the bytes of one
 * layer are the beginning of the next. The basic and the club fields each go through one template
 * walk shared by write, read and size, while the middle layer handles its single boolean by hand.
 * The text methods stack in the same way and repeat the version gates.
 */
#include "protocol/records/table_player_info.h"

#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// The first protocol version that carries each group of fields. A peer at 200 exchanges the
// result, fee, on-table and in-tournament sums, but neither the stickers nor the agent fields.
constexpr std::uint32_t kClubResultSince = 195;
constexpr std::uint32_t kClubOnTableSince = 198;
constexpr std::uint32_t kStickersSince = 243;
constexpr std::uint32_t kClubAgentSince = 247;


void appendTrueFalseField(CStringUtf8& text, const char* label, bool value)
{
    text.append(label);
    appendTrueFalse(text, value);
}

}  // namespace

// ---- CTablePlayerInfo

template <class Self, class Walker>
void CTablePlayerInfo::walk(Self& self, Walker& w)
{
    // Position alone tells the fields apart, so moving a line breaks the exchange with peers. The
    // derived records append their bytes after this walk, so a field added here also moves the
    // start of theirs and needs a since gate of its own.
    w.u32(self.m_playerId);
    w.str(self.m_playerNick);
    w.i64c(self.m_cash);
    w.u32(self.m_playerRate);
    w.varu(self.m_playerAvatar);
    w.varu(self.m_playerLevel);
    w.boolean(self.m_pro);
    w.i32(self.m_proColor);
    w.str(self.m_displayName);
    w.u32(self.m_playerCountryId);
    w.u8(self.m_entryCnt);
    w.u8(self.m_extraEntryIdx);
    w.boolean(self.m_bounty);
    w.i64c(self.m_bntyKnockoutReward);
    w.u8(self.m_playerEntryIdx);
    w.chr(self.m_entryState);
    w.u8(self.m_leavedEntriesMask);
    w.u8(self.m_seatIdx);
    w.boolean(self.m_isSeatReserved);
    w.str(self.m_playerName);
    w.str(self.m_playerFamilyName);
    w.str(self.m_tag2);
    w.str(self.m_lastPlayerActivity);
    w.boolean(self.m_isRabbitHuntingPurchased);
    // Older peers know no stickers: the list keeps what it held.
    if (w.since(kStickersSince))
        w.list(ECountKind::u32, self.m_stickers, [](auto& walker, auto& id) { walker.u32(id); });
}

void CTablePlayerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTablePlayerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTablePlayerInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    // Two stickers add 4 bytes of count and 8 of ids from version 243 on, and nothing below it.
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTablePlayerInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text("CTablePlayerInfo( ");
    // The class name and brackets are added here, while fieldsToString returns the bare list; a
    // derived class can then extend the list without nesting one wrapper in another.
    text += fieldsToString(version);
    text.append(" )");
    return text;
}

CStringUtf8 CTablePlayerInfo::fieldsToString(std::uint32_t version) const
{
    CStringUtf8 text(512);
    appendLabelledNumber(text, "playerId=", m_playerId);
    appendLabelledText(text, ", playerNick=", m_playerNick);
    appendLabelledNumber(text, ", cash=", m_cash);
    appendLabelledNumber(text, ", playerRate=", m_playerRate);
    appendLabelledNumber(text, ", playerAvatar=", m_playerAvatar);
    appendLabelledNumber(text, ", playerLevel=", m_playerLevel);
    appendTrueFalseField(text, ", pro=", m_pro);
    appendLabelledNumber(text, ", proColor=", m_proColor);
    appendLabelledText(text, ", displayName=", m_displayName);
    appendLabelledNumber(text, ", playerCountryId=", m_playerCountryId);
    appendTrueFalseField(text, ", bounty=", m_bounty);
    appendLabelledNumber(text, ", bntyKnockoutReward=", m_bntyKnockoutReward);
    appendLabelledNumber(text, ", playerEntryIdx=", m_playerEntryIdx);
    appendLabelledNumber(text, ", entryState=", m_entryState);
    appendLabelledNumber(text, ", leavedEntriesMask=", m_leavedEntriesMask);
    // The two entry counters stand later here than on the wire, where they come before the bounty
    // fields; the text order has no effect on the format.
    appendLabelledNumber(text, ", entryCnt=", m_entryCnt);
    appendLabelledNumber(text, ", extraEntryIdx=", m_extraEntryIdx);
    appendLabelledNumber(text, ", seatIdx=", m_seatIdx);
    appendTrueFalseField(text, ", isSeatReserved=", m_isSeatReserved);
    appendLabelledText(text, ", playerName=", m_playerName);
    appendLabelledText(text, ", playerFamilyName=", m_playerFamilyName);
    appendLabelledText(text, ", tag2=", m_tag2);
    appendLabelledText(text, ", lastPlayerActivity=", m_lastPlayerActivity);
    text.append(", is-rabbit-hunting-purchased=");
    appendBool10(text, m_isRabbitHuntingPurchased);
    // Stickers 5 and 9 give ", stickerListSize=2[5,9]", and an empty list gives ",
    // stickerListSize=0[]". Below 243 the whole label is missing, even if the object holds
    // stickers.
    if (version >= kStickersSince)
    {
        appendLabelledNumber(text, ", stickerListSize=", static_cast<std::uint32_t>(m_stickers.size()));
        text.append("[");
        for (std::size_t i = 0; i < m_stickers.size(); ++i)
        {
            if (i != 0)
                text.append(",");
            text << m_stickers[i];
        }
        text.append("]");
    }
    return text;
}

// ---- CTablePlayerInfoEx

void CTablePlayerInfoEx::write(COutStream& out) const
{
    // The class name is needed in the call: a plain write(out) would call this method again
    // without end. The parent's writer is local to that call and is gone before the next one is
    // opened on the same stream.
    CTablePlayerInfo::write(out);
    CRecordWriter w(out);
    w.boolean(m_chatDisabled);
}

void CTablePlayerInfoEx::read(CInStream& in)
{
    // The parent has to read its whole part first, stickers included where the version has them,
    // since chatDisabled is the byte right after it.
    CTablePlayerInfo::read(in);
    CRecordReader r(in);
    r.boolean(m_chatDisabled);
}

std::uint32_t CTablePlayerInfoEx::size(std::uint32_t version) const
{
    // The 1 is the chatDisabled byte. This layer has no walk, so a field added to write and read
    // must be counted here by hand.
    return CTablePlayerInfo::size(version) + 1;
}

CStringUtf8 CTablePlayerInfoEx::toString(std::uint32_t version) const
{
    CStringUtf8 text("CTablePlayerInfoEx( ");
    text += fieldsToString(version);
    text.append(" )");
    return text;
}

CStringUtf8 CTablePlayerInfoEx::fieldsToString(std::uint32_t version) const
{
    CStringUtf8 text = CTablePlayerInfo::fieldsToString(version);
    appendTrueFalseField(text, ", chatDisabled=", m_chatDisabled);
    return text;
}

// ---- CClubTablePlayerInfoEx

template <class Self, class Walker>
void CClubTablePlayerInfoEx::walkClub(Self& self, Walker& w)
{
    // The agent type and the access flag below share the gate at 247 but not the place: the agent
    // id, the nick and the approval flag stand between them. Joining the two tests into one would
    // change the wire order.
    w.u8(self.m_clubPlayerRole);
    if (w.since(kClubAgentSince))
        w.u8(self.m_clubPlayerAgentType);
    else
        w.oldPeer(self.m_clubPlayerAgentType, kNoRole);
    w.u32(self.m_clubAgentPlayerId);
    w.str(self.m_clubAgentPlayerNick);
    w.boolean(self.m_clubCanApproveMemberRequests);
    if (w.since(kClubAgentSince))
        w.boolean(self.m_clubAccessToAllGames);
    else
        w.oldPeer(self.m_clubAccessToAllGames, false);
    w.i64c(self.m_clubSumToTable);
    w.i64c(self.m_clubSumCommission);
    w.i64c(self.m_clubSumFromTable);
    w.i64c(self.m_clubSumRake);
    w.str(self.m_clubLastLogin);
    w.u32(self.m_clubSumGames);
    w.u32(self.m_clubSumHands);
    // The sums have two separate gates: at 196 the result and the fee are on the wire, while the
    // on-table and in-tournament sums are not. The values given for older peers are zero.
    if (w.since(kClubResultSince))
    {
        w.i64c(self.m_clubSumResult);
        w.i64c(self.m_clubSumFee);
    }
    else
    {
        w.oldPeer(self.m_clubSumResult, 0);
        w.oldPeer(self.m_clubSumFee, 0);
    }
    if (w.since(kClubOnTableSince))
    {
        w.i64c(self.m_clubSumOnTable);
        w.i64c(self.m_clubSumInTournament);
    }
    else
    {
        w.oldPeer(self.m_clubSumOnTable, 0);
        w.oldPeer(self.m_clubSumInTournament, 0);
    }
    // The balances have no gate in this walk and end the record, so they follow the club sums
    // directly whichever of those the version carries.
    walkMoneyBalances(self.m_balances, w);
}

void CClubTablePlayerInfoEx::write(COutStream& out) const
{
    CTablePlayerInfoEx::write(out);
    CRecordWriter w(out);
    walkClub(*this, w);
}

void CClubTablePlayerInfoEx::read(CInStream& in)
{
    CTablePlayerInfoEx::read(in);
    CRecordReader r(in);
    walkClub(*this, r);
}

std::uint32_t CClubTablePlayerInfoEx::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    // Counts the club fields alone; the parent's size, which already includes chatDisabled, is
    // added below.
    walkClub(*this, s);
    return CTablePlayerInfoEx::size(version) + s.total();
}

CStringUtf8 CClubTablePlayerInfoEx::toString(std::uint32_t version) const
{
    CStringUtf8 text("CClubTablePlayerInfoEx( ");
    text += fieldsToString(version);
    text.append(" )");
    return text;
}

CStringUtf8 CClubTablePlayerInfoEx::fieldsToString(std::uint32_t version) const
{
    CStringUtf8 text = CTablePlayerInfoEx::fieldsToString(version);
    appendLabelledNumber(text, ", clubPlayerRole=", m_clubPlayerRole);
    // Below 247 the label is left out altogether, so the text does not show a kNoRole that the
    // peer never sent.
    if (version >= kClubAgentSince)
        appendLabelledNumber(text, ", clubPlayerAgentType=", m_clubPlayerAgentType);
    appendLabelledNumber(text, ", clubAgentPlayerId=", m_clubAgentPlayerId);
    appendLabelledText(text, ", clubAgentPlayerNick=", m_clubAgentPlayerNick);
    appendTrueFalseField(text, ", clubCanApproveMemberRequests=", m_clubCanApproveMemberRequests);
    if (version >= kClubAgentSince)
        appendTrueFalseField(text, ", clubAccessToAllGames=", m_clubAccessToAllGames);
    // The club sums are printed as the stored integers; the balances at the end are the amounts
    // formatted as money.
    appendLabelledNumber(text, ", clubSumToTable=", m_clubSumToTable);
    appendLabelledNumber(text, ", clubSumCommission=", m_clubSumCommission);
    appendLabelledNumber(text, ", clubSumFromTable=", m_clubSumFromTable);
    appendLabelledNumber(text, ", clubSumRake=", m_clubSumRake);
    appendLabelledText(text, ", clubLastLogin=", m_clubLastLogin);
    appendLabelledNumber(text, ", clubSumGames=", m_clubSumGames);
    appendLabelledNumber(text, ", clubSumHands=", m_clubSumHands);
    if (version >= kClubResultSince)
    {
        appendLabelledNumber(text, ", clubSumResult=", m_clubSumResult);
        appendLabelledNumber(text, ", clubSumFee=", m_clubSumFee);
    }
    if (version >= kClubOnTableSince)
    {
        appendLabelledNumber(text, ", clubSumOnTable=", m_clubSumOnTable);
        appendLabelledNumber(text, ", clubSumInTournament=", m_clubSumInTournament);
    }
    appendLabelledNumber(text, ", balanceListSize=", static_cast<std::uint32_t>(m_balances.size()));
    // Without balances the text ends at "balanceListSize=0" on the same line. With balances it
    // ends with a line break, so the closing bracket that toString adds stands on a line of its
    // own.
    if (m_balances.empty())
        return text;
    text.append("\n");
    std::uint32_t position = 0;
    for (const auto& balance : m_balances)
    {
        // Each line has the form "[0] (key, amount)". The position is counted here for the text,
        // and the first value of the entry is the money type, used both for the key and to format
        // the amount.
        appendLabelledNumber(text, "[", position++);
        text.append("] (");
        appendConverterKey(text, ::MoneyType, balance.first);
        text.append(", ");
        text += formatMoney(balance.second, balance.first, true, true, false);
        text.append(")\n");
    }
    return text;
}

}  // namespace Poker
