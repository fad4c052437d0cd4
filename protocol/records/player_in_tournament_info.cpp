/*
 * Moves a tournament entrant through the protocol, prints it, and updates a stored list with a
 * received entry. An entry has a full form and a short one that stops after the update kind, and
 * the walk, toString and replacePlayerInTournamentEntry all treat the two differently. Writing,
 * reading and sizing share the walk, so the short form and the version tests apply equally to all
 * three.
 */
#include "protocol/records/player_in_tournament_info.h"

#include "protocol/records/money_format.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// The first protocol versions that carry the fields tested against these in walk. They are wire
// facts: a changed number makes peers disagree on where later fields start.
constexpr std::uint32_t kEndingFundsSince = 194;
constexpr std::uint32_t kInitialFundsSince = 238;
constexpr std::uint32_t kEntrantTokenPrizeSince = 242;

// A signed member sent as its low 16 bits and read back sign-extended.
template <class Walker, class T>
void narrowI16(Walker& w, T& member)
{
    // Chosen at compile time, so the const members seen by the writer and the sizer never meet the
    // assignment in the reading branch.
    if constexpr (Walker::kReading)
    {
        if (w.failed())
            return;
        std::uint16_t raw = 0;
        w.u16(raw);
        // The cast to a signed 16-bit type restores the sign: -1 is sent as 0xFFFF and comes back
        // as -1, not 65535. After a failed read the member keeps its old value.
        if (!w.failed())
            member = static_cast<std::int16_t>(raw);
    }
    else
    {
        w.u16(member);
    }
}

// The gender letter: "\0" for zero, a printable ASCII letter as itself, any other byte escaped.
void appendEntrantLetter(CStringUtf8& text, std::int32_t code)
{
    // Looks at the low byte alone, so a negative code from a signed char, such as -23, is handled
    // as 0xE9.
    const auto byte = static_cast<std::uint8_t>(code);
    if (byte == 0)
    {
        text.append("\\0");
        return;
    }
    if (byte >= 0x20 && byte < 0x7F)
    {
        const char letter[] = {static_cast<char>(byte), '\0'};
        text.append(letter);
        return;
    }
    static const char kHex[] = "0123456789ABCDEF";
    // The high half of the byte picks the first digit and the low half the second: 0xE9 gives
    // digits 14 and 9, printed as \xE9.
    const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F], '\0'};
    text.append(escape);
}

// Each call writes its own leading comma, so the text must already hold a first field; toString
// starts with the id for that reason.
template <class T>
void field(CStringUtf8& text, const char* name, T value)
{
    text.append(", ");
    text.append(name);
    text.append("=");
    text << value;
}

// An ordinary function wins over the template on an exact match, so bool members come here and
// print as 1 or 0.
void field(CStringUtf8& text, const char* name, bool value)
{
    text.append(", ");
    text.append(name);
    text.append(value ? "=1" : "=0");
}

void field(CStringUtf8& text, const char* name, const CStringUtf8& value)
{
    text.append(", ");
    text.append(name);
    text.append("=");
    text += value;
}

}  // namespace

// The call order is the wire order. Fields of later versions sit where they were placed in the
// layout, one of them in the middle, and cannot be moved to the end.
template <class Self, class Walker>
void CPlayerInTournamentInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_headerWord);
    w.u32(self.m_id);
    w.u32(self.m_tournamentId);
    w.u8(self.m_plEntryIdx);
    w.u8(self.m_entryCnt);
    // Must come before the test below: when reading, the test uses the kind that has just arrived,
    // not the one the object held before.
    w.chr(self.m_updateKind);
    // The short form ends with its key; the reader keeps everything else as it was.
    if (self.m_updateKind == kUpdateUnchanged)
        return;
    w.str(self.m_nick);
    w.varu(self.m_level);
    w.chr(self.m_outLevel);
    w.i64c(self.m_cash);
    narrowI16(w, self.m_place);
    narrowI16(w, self.m_placeTo);
    w.boolean(self.m_participated);
    w.u32(self.m_playerRate);
    w.u32(self.m_tableId);
    w.i64c(self.m_mainPrizeAmount);
    w.i64c(self.m_secondPrizeAmount);
    w.i64c(self.m_extraBuyIn);
    w.i64c(self.m_rebuyFee);
    w.i64c(self.m_addonFee);
    w.u32(self.m_numberRebuy);
    w.u32(self.m_numberAddon);
    narrowI16(w, self.m_expectedPlace);
    narrowI16(w, self.m_expectedPlaceTo);
    w.boolean(self.m_withTicket);
    w.boolean(self.m_pro);
    w.u32(self.m_proColor);
    w.u32(self.m_satelliteId);
    w.str(self.m_displayName);
    w.u32(self.m_playerCountryId);
    w.str(self.m_playerName);
    w.str(self.m_playerFamilyName);
    w.str(self.m_tag2);
    w.u32(self.m_tableIdAtLeavingTournament);
    w.boolean(self.m_wonTicket);
    w.varu(self.m_avatar);
    w.chr(self.m_gender);
    w.u32(self.m_entryFeeTransactionId);
    w.u32(self.m_secondEntryFeeTransactionId);
    w.boolean(self.m_wonGrantTicket);
    // At version 241 the flag is absent and bounty follows wonGrantTicket directly; from 242 it
    // stands between them. The else branch gives the walker false for such a peer.
    if (w.since(kEntrantTokenPrizeSince))
        w.boolean(self.m_wonTokenPrize);
    else
        w.oldPeer(self.m_wonTokenPrize, false);
    w.boolean(self.m_bounty);
    w.boolean(self.m_tournamentKnockout);
    w.i64c(self.m_bntyKnockoutReward);
    w.i64c(self.m_bntyPrize);
    w.boolean(self.m_isRabbitHuntingPurchased);
    w.varu(self.m_shootoutRound);
    // These two arrived together and share one test. A peer at version 200 has them but not the
    // initial funds tested next, which begin at 238.
    if (w.since(kEndingFundsSince))
    {
        w.i64c(self.m_endingFunds);
        w.boolean(self.m_subphaseWin);
    }
    else
    {
        w.oldPeer(self.m_endingFunds, 0);
        w.oldPeer(self.m_subphaseWin, false);
    }
    if (w.since(kInitialFundsSince))
        w.i64c(self.m_initialFundsForShow);
    else
        w.oldPeer(self.m_initialFundsForShow, 0);
}

void CPlayerInTournamentInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPlayerInTournamentInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

// The result depends on the update kind as well as the version: an unchanged entry counts just the
// fields up to that kind.
std::uint32_t CPlayerInTournamentInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPlayerInTournamentInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CPlayerInTournamentInfo( id=");
    text << m_id;
    // A short entry brings no more than its key fields, so the others could be defaults or values
    // from an earlier read and are left out of the text.
    if (isUnchanged())
    {
        text.append(", plEntryIdx=");
        text << m_plEntryIdx;
        text.append(" [UNCHANGED] )");
        return text;
    }
    field(text, "tournamentId", m_tournamentId);
    field(text, "plEntryIdx", m_plEntryIdx);
    field(text, "entryCnt", m_entryCnt);
    field(text, "nick", m_nick);
    field(text, "level", m_level);
    field(text, "outLevel", m_outLevel);
    text.append(", cash=");
    // Formatted with -1 as money type and '_' as display type, so no conversion is tried. The
    // prize and fee amounts below print as bare numbers.
    text += formatMoney(m_cash, -1, true, true, false, '_');
    field(text, "place", m_place);
    field(text, "placeTo", m_placeTo);
    field(text, "participated", m_participated);
    field(text, "playerRate", m_playerRate);
    field(text, "tableId", m_tableId);
    field(text, "mainPrizeAmount", m_mainPrizeAmount);
    field(text, "secondPrizeAmount", m_secondPrizeAmount);
    field(text, "extraBuyIn", m_extraBuyIn);
    field(text, "rebuyFee", m_rebuyFee);
    field(text, "addonFee", m_addonFee);
    field(text, "numberRebuy", m_numberRebuy);
    field(text, "numberAddon", m_numberAddon);
    field(text, "expectedPlace", m_expectedPlace);
    field(text, "expectedPlaceTo", m_expectedPlaceTo);
    field(text, "withTicket", m_withTicket);
    // Written by hand because this flag prints as true or false, where the bool overload of field
    // would give 1 or 0.
    text.append(m_pro ? ", pro=true" : ", pro=false");
    // Printed as signed: a colour of 0xFFFFFFFF appears as -1.
    field(text, "proColor", static_cast<std::int32_t>(m_proColor));
    field(text, "satelliteId", m_satelliteId);
    field(text, "displayName", m_displayName);
    field(text, "playerCountryId", m_playerCountryId);
    field(text, "playerName", m_playerName);
    field(text, "playerFamilyName", m_playerFamilyName);
    field(text, "tag2", m_tag2);
    field(text, "tableIdAtLeavingTournament", m_tableIdAtLeavingTournament);
    field(text, "wonTicket", m_wonTicket);
    field(text, "avatar", m_avatar);
    text.append(", gender=");
    // Needs the helper because a zero or unprintable byte would otherwise be lost or garble the
    // line.
    appendEntrantLetter(text, m_gender);
    field(text, "entryFeeTransactionId", m_entryFeeTransactionId);
    field(text, "secondEntryFeeTransactionId", m_secondEntryFeeTransactionId);
    field(text, "wonGrantTicket", m_wonGrantTicket);
    field(text, "wonTokenPrize", m_wonTokenPrize);
    field(text, "bounty", m_bounty);
    field(text, "tournament-knockout", m_tournamentKnockout);
    field(text, "bntyKnockoutReward", m_bntyKnockoutReward);
    field(text, "bntyPrize", m_bntyPrize);
    field(text, "is-rabbit-hunting-purchased", m_isRabbitHuntingPurchased);
    field(text, "shootout-round", m_shootoutRound);
    field(text, "endingFunds", m_endingFunds);
    field(text, "subphaseWin", m_subphaseWin);
    field(text, "initialFundsForShow", m_initialFundsForShow);
    text.append(" )");
    return text;
}

// Returns true when a stored entry was overwritten. False covers both an unchanged entry and one
// that is not in the list; nothing is added, so a caller that wants new entrants must append them
// itself.
bool replacePlayerInTournamentEntry(std::vector<CPlayerInTournamentInfo>& entries,
                                    const CPlayerInTournamentInfo& received)
{
    // Copying a short entry would replace the stored details with whatever the received object
    // holds in the fields that were not sent.
    if (received.isUnchanged())
        return false;
    for (CPlayerInTournamentInfo& entry : entries)
    {
        // All three parts are needed: the same player may hold several entries in one tournament,
        // told apart by the entry index, and may appear in other tournaments.
        if (entry.m_tournamentId == received.m_tournamentId && entry.m_id == received.m_id &&
            entry.m_plEntryIdx == received.m_plEntryIdx)
        {
            // Copies the whole record and stops at the first match, so a second entry with the
            // same key would stay as it was. The list keeps its order and size.
            entry = received;
            return true;
        }
    }
    return false;
}

}  // namespace Poker
