/*
 * Serializes and prints a club union together with its balances per money type. The plain fields
 * go through walk, which write, read and size share; the balance list is handled outside it by
 * three separate helpers and comes last on the wire. A new plain field therefore belongs in walk,
 * while a change to the balances has to be made alike in the write, read and size helpers.
 * toString lists the same fields in wire order by hand.
 */
#include "protocol/records/club_union_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// A letter code as the decimal number of its byte ('X' prints 88).
void putUnionLetter(CStringUtf8& text, const char* label, std::uint8_t value)
{
    // The label brings its own separator and equals sign, such as ", archived=", so nothing is
    // added between label and value. The same holds for putBool.
    text.append(label);
    // The widening to 32 bits makes the byte go out through the number overload; the default
    // schema 'U' prints as 85.
    text << static_cast<std::uint32_t>(value);
}

void putBool(CStringUtf8& text, const char* label, bool value)
{
    text.append(label);
    appendBool10(text, value);
}

}  // namespace

// Covers the fixed part of the record only. The balances are not listed here, so a caller that
// runs walk alone handles an incomplete record.
template <class Self, class Walker>
void CClubUnionInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_name);
    w.str(self.m_createdStamp);
    w.u32(self.m_unionOwnerClubId);
    w.u8(self.m_gamePermissionSchema);
    w.boolean(self.m_archived);
    w.u32(self.m_searchId);
    w.u32(self.m_maxClubsPerUnion);
    w.f64(self.m_tableCreationComissionPart);
    w.f64(self.m_tournamentCreationComissionPart);
    w.u32(self.m_groupActivityId);
    w.u32(self.m_unionPlayerId);
    w.u8(self.m_maxRoleForUnionMembers);
    w.u8(self.m_allowClubPurchaseChipsInUnion);
    w.u8(self.m_allowTransferFromUnionToClub);
    w.boolean(self.m_useSeparateJackpotBank);
    w.i64c(self.m_badBeatJackpot);
    w.i64c(self.m_brenmoorBoardJackpot);
    w.i64c(self.m_smartJackpot);
    w.i64c(self.m_badBeatBrenmoorBoardJackpot);
    w.boolean(self.m_jackpotAutoTopUp);
}

void CClubUnionInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
    // The balances must follow the fixed fields, because read takes them from the stream in that
    // position.
    writeMoneyBalances(out, m_balanceList);
}

void CClubUnionInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
    // The map count has no bound of its own: entries are added while the stream holds.
    readMoneyBalances(in, m_balanceList);
}

std::uint32_t CClubUnionInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    // The walker counts the fixed fields and the helper adds the balance list; leaving out either
    // part would make the size smaller than what write produces.
    return s.total() + moneyBalancesSize(m_balanceList, version);
}

CStringUtf8 CClubUnionInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(512);
    text.append("ClubUnionInfo( id=");
    text << m_id;
    text.append(", name=");
    text += m_name;
    text.append(", createdStamp=");
    text += m_createdStamp;
    text.append(", unionOwnerClubId=");
    text << m_unionOwnerClubId;
    putUnionLetter(text, ", gamePermissionSchema=", m_gamePermissionSchema);
    putBool(text, ", archived=", m_archived);
    text.append(", searchId=");
    text << m_searchId;
    text.append(", maxClubsPerUnion=");
    text << m_maxClubsPerUnion;
    text.append(", tableCreationComissionPart=");
    text += CStringUtf8::fromDouble(m_tableCreationComissionPart);
    text.append(", tournamentCreationComissionPart=");
    text += CStringUtf8::fromDouble(m_tournamentCreationComissionPart);
    text.append(", groupActivityId=");
    text << m_groupActivityId;
    text.append(", unionPlayerId=");
    text << m_unionPlayerId;
    putUnionLetter(text, ", maxRoleForUnionMembers=", m_maxRoleForUnionMembers);
    putUnionLetter(text, ", allowClubPurchaseChipsInUnion=", m_allowClubPurchaseChipsInUnion);
    putUnionLetter(text, ", allowTransferFromUnionToClub=", m_allowTransferFromUnionToClub);
    putBool(text, ", useSeparateJackpotBank=", m_useSeparateJackpotBank);
    text.append(", badBeatJackpot=");
    text << m_badBeatJackpot;
    text.append(", brenmoorBoardJackpot=");
    text << m_brenmoorBoardJackpot;
    text.append(", smartJackpot=");
    text << m_smartJackpot;
    text.append(", badBeatBrenmoorBoardJackpot=");
    text << m_badBeatBrenmoorBoardJackpot;
    putBool(text, ", jackpotAutoTopUp=", m_jackpotAutoTopUp);
    // The label passed here names the list size, so the helper prints the count as well as the
    // entries.
    appendMoneyBalances(text, ", balanceListSize=", m_balanceList);
    text.append(" )");
    return text;
}

}  // namespace Poker
