/*
 * Moves one hand of the player's history to and from the wire and prints it. Writing, reading and
 * sizing share one field walk, which asks the walker for the protocol version before the two
 * fields that older peers do not have. Card sets go through overloads chosen by walker type,
 * because the set is read through an accessor and filled by a single assign. A further walker type
 * would need an overload of its own.
 */
#include "protocol/records/hand_history_rec.h"

#include "base/exception.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// A card set as its u8 count and one signed byte per card; its part sizes do not travel here.
void walkCards(CRecordWriter& w, const CCardsSet& set)
{
    const std::vector<std::int32_t>& cards = set.cards();
    // Tested before the count goes out, since one byte cannot hold more than 255.
    if (cards.size() > 0xFF)
        throw zad::base::ELogicError("vector size too long");
    w.u8(cards.size());
    for (std::int32_t card : cards) w.chr(card);
}

void walkCards(CRecordSizer& s, const CCardsSet& set)
{
    // One count byte plus one byte per card: five cards take 6 bytes, an empty set 1.
    s.addBytes(1 + static_cast<std::uint32_t>(set.cards().size()));
}

// The set takes the count first, every card unknown (-1), then each byte as it arrives.
void walkCards(CRecordReader& r, CCardsSet& set)
{
    std::uint32_t count = 0;
    r.u8(count);
    // Without a count there is nothing to assign, so the set keeps what it held.
    if (r.failed())
        return;
    // The count came from one byte, so damaged data can make this allocate at most 255 entries.
    std::vector<std::int32_t> cards(count, -1);
    for (std::int32_t& card : cards) r.chr(card);
    // Runs even if the stream failed among the cards; the set then still has as many entries as
    // the count said.
    set.assign(cards);
}

}  // namespace

// The call order is the wire order, and it differs from the text: here the game's end and the
// result come before its start.
template <class Self, class Walker>
void CHandHistoryRec::walk(Self& self, Walker& w)
{
    w.u32(self.m_gameId);
    w.u32(self.m_tableId);
    w.str(self.m_tableName);
    w.str(self.m_gameEnd);
    w.str(self.m_result);
    w.str(self.m_gameStart);
    w.i64c(self.m_playerPot);
    if (w.since(kTablePotSince))
        w.i64c(self.m_tablePot);
    else
        w.oldPeer(self.m_tablePot, 0);
    w.boolean(self.m_replayReady);
    walkCards(w, self.m_tableCards);
    walkCards(w, self.m_handCards);
    w.u32(self.m_tournamentId);
    w.chr(self.m_gameType);
    w.chr(self.m_potType);
    w.chr(self.m_moneyType);
    // Exactly two blinds travel, so no count precedes them.
    w.i64c(self.m_blinds[0]);
    w.i64c(self.m_blinds[1]);
    if (w.since(kTableFlagsSince))
        w.u32(self.m_tableFlags);
    else
        w.oldPeer(self.m_tableFlags, 0);
    // Unlike the card sets, the names use a variable-length count, so the 255 limit does not apply
    // to them.
    w.list(ECountKind::varu, self.m_winners, [](auto& walker, auto& name) { walker.str(name); });
}

void CHandHistoryRec::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CHandHistoryRec::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CHandHistoryRec::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CHandHistoryRec::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("CHandHistoryRec( gameId=");
    text << m_gameId;
    text.append(", tableId=");
    text << m_tableId;
    text.append(", tournamentId=");
    text << m_tournamentId;
    text.append(", tableName=");
    text += m_tableName;
    text.append(", gameStart=");
    text += m_gameStart;
    text.append(", gameEnd=");
    text += m_gameEnd;
    text.append(", playerPot=");
    text << m_playerPot;
    text.append(", tablePot=");
    text << m_tablePot;
    text.append(", tableCards=");
    text += cardsSetText(m_tableCards, false);
    text.append(", handCards=");
    text += cardsSetText(m_handCards, false);
    text.append(", replayReady=");
    appendTrueFalse(text, m_replayReady);
    text.append(", result=");
    text += m_result;
    text.append(", gameType=");
    appendConverterKey(text, ::GameType, m_gameType);
    text.append(", potType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", moneyType=");
    // Printed as a number, while the game and pot types go through converter keys.
    text << m_moneyType;
    text.append(", blinds=");
    text << m_blinds[0];
    text.append("/");
    text << m_blinds[1];
    // Only the flags depend on the version asked for; tablePot above is printed for any version.
    // At 234 the text goes from the blinds straight to the winners.
    if (version >= kTableFlagsSince)
    {
        text.append(", tableFlags=");
        text << m_tableFlags;
    }
    text.append(", winners=[");
    for (std::size_t i = 0; i < m_winners.size(); ++i)
    {
        // The comma goes before each name but the first: two names give [A,B], an empty list [].
        if (i != 0)
            text.append(",");
        text += m_winners[i];
    }
    text.append("])");
    return text;
}

}  // namespace Poker
