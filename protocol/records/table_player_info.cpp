#include "protocol/records/table_player_info.h"

#include "config/money_format.h"
#include "config/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kClubResultSince = 195;
constexpr std::uint32_t kClubOnTableSince = 198;
constexpr std::uint32_t kStickersSince = 243;
constexpr std::uint32_t kClubAgentSince = 247;

using Balances = std::unordered_map<std::int32_t, std::int64_t>;

// Count u32, then per entry the money-type letter and the amount, in the map's order.
template <class Walker>
void walkBalances(const Balances& balances, Walker& w)
{
    w.list(ECountKind::u32, balances, [](auto& walker, const auto& entry) {
        walker.chr(entry.first);
        walker.i64c(entry.second);
    });
}

// Entry by entry while the stream holds: a received count never reserves memory, and a money
// type that comes twice keeps the later amount.
void walkBalances(Balances& balances, CRecordReader& r)
{
    balances.clear();
    std::uint32_t count = 0;
    r.u32(count);
    for (std::uint32_t i = 0; i < count && !r.failed(); ++i)
    {
        std::int32_t moneyType = 0;
        std::int64_t amount = 0;
        r.chr(moneyType);
        r.i64c(amount);
        if (r.failed())
            break;
        balances[moneyType] = amount;
    }
}

void appendTrueFalseField(CStringUtf8& text, const char* label, bool value)
{
    text.append(label);
    appendTrueFalse(text, value);
}

template <class T>
void appendNumber(CStringUtf8& text, const char* label, T value)
{
    text.append(label);
    text << value;
}

void appendField(CStringUtf8& text, const char* label, const CStringUtf8& value)
{
    text.append(label);
    text += value;
}

}  // namespace

// ---- CTablePlayerInfo

template <class Self, class Walker>
void CTablePlayerInfo::walk(Self& self, Walker& w)
{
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
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTablePlayerInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text("CTablePlayerInfo( ");
    text += fieldsToString(version);
    text.append(" )");
    return text;
}

CStringUtf8 CTablePlayerInfo::fieldsToString(std::uint32_t version) const
{
    CStringUtf8 text(512);
    appendNumber(text, "playerId=", m_playerId);
    appendField(text, ", playerNick=", m_playerNick);
    appendNumber(text, ", cash=", m_cash);
    appendNumber(text, ", playerRate=", m_playerRate);
    appendNumber(text, ", playerAvatar=", m_playerAvatar);
    appendNumber(text, ", playerLevel=", m_playerLevel);
    appendTrueFalseField(text, ", pro=", m_pro);
    appendNumber(text, ", proColor=", m_proColor);
    appendField(text, ", displayName=", m_displayName);
    appendNumber(text, ", playerCountryId=", m_playerCountryId);
    appendTrueFalseField(text, ", bounty=", m_bounty);
    appendNumber(text, ", bntyKnockoutReward=", m_bntyKnockoutReward);
    appendNumber(text, ", playerEntryIdx=", m_playerEntryIdx);
    appendNumber(text, ", entryState=", m_entryState);
    appendNumber(text, ", leavedEntriesMask=", m_leavedEntriesMask);
    appendNumber(text, ", entryCnt=", m_entryCnt);
    appendNumber(text, ", extraEntryIdx=", m_extraEntryIdx);
    appendNumber(text, ", seatIdx=", m_seatIdx);
    appendTrueFalseField(text, ", isSeatReserved=", m_isSeatReserved);
    appendField(text, ", playerName=", m_playerName);
    appendField(text, ", playerFamilyName=", m_playerFamilyName);
    appendField(text, ", tag2=", m_tag2);
    appendField(text, ", lastPlayerActivity=", m_lastPlayerActivity);
    text.append(", is-rabbit-hunting-purchased=");
    appendBool10(text, m_isRabbitHuntingPurchased);
    if (version >= kStickersSince)
    {
        appendNumber(text, ", stickerListSize=", static_cast<std::uint32_t>(m_stickers.size()));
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
    CTablePlayerInfo::write(out);
    CRecordWriter w(out);
    w.boolean(m_chatDisabled);
}

void CTablePlayerInfoEx::read(CInStream& in)
{
    CTablePlayerInfo::read(in);
    CRecordReader r(in);
    r.boolean(m_chatDisabled);
}

std::uint32_t CTablePlayerInfoEx::size(std::uint32_t version) const
{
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
    walkBalances(self.m_balances, w);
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
    appendNumber(text, ", clubPlayerRole=", m_clubPlayerRole);
    if (version >= kClubAgentSince)
        appendNumber(text, ", clubPlayerAgentType=", m_clubPlayerAgentType);
    appendNumber(text, ", clubAgentPlayerId=", m_clubAgentPlayerId);
    appendField(text, ", clubAgentPlayerNick=", m_clubAgentPlayerNick);
    appendTrueFalseField(text, ", clubCanApproveMemberRequests=", m_clubCanApproveMemberRequests);
    if (version >= kClubAgentSince)
        appendTrueFalseField(text, ", clubAccessToAllGames=", m_clubAccessToAllGames);
    appendNumber(text, ", clubSumToTable=", m_clubSumToTable);
    appendNumber(text, ", clubSumCommission=", m_clubSumCommission);
    appendNumber(text, ", clubSumFromTable=", m_clubSumFromTable);
    appendNumber(text, ", clubSumRake=", m_clubSumRake);
    appendField(text, ", clubLastLogin=", m_clubLastLogin);
    appendNumber(text, ", clubSumGames=", m_clubSumGames);
    appendNumber(text, ", clubSumHands=", m_clubSumHands);
    if (version >= kClubResultSince)
    {
        appendNumber(text, ", clubSumResult=", m_clubSumResult);
        appendNumber(text, ", clubSumFee=", m_clubSumFee);
    }
    if (version >= kClubOnTableSince)
    {
        appendNumber(text, ", clubSumOnTable=", m_clubSumOnTable);
        appendNumber(text, ", clubSumInTournament=", m_clubSumInTournament);
    }
    appendNumber(text, ", balanceListSize=", static_cast<std::uint32_t>(m_balances.size()));
    if (m_balances.empty())
        return text;
    text.append("\n");
    std::uint32_t position = 0;
    for (const auto& balance : m_balances)
    {
        appendNumber(text, "[", position++);
        text.append("] (");
        appendConverterKey(text, ::MoneyType, balance.first);
        text.append(", ");
        text += formatMoney(balance.second, balance.first, true, true, false);
        text.append(")\n");
    }
    return text;
}

}  // namespace Poker
