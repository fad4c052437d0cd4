/*
 * Moves the rummy part of a table state to and from the wire, prints it for the logs and prices a
 * player's hand. One walk template fixes the field order for writing, reading and sizing; write
 * and read let the base class handle its fields first. Pricing starts in handPoints, which
 * classifies each card group through meldKind; that tries a pure run, then a run with jokers, then
 * a set. The meld functions keep no state and work on plain card numbers, where the rank is the
 * number divided by four and the suit is the remainder.
 */
#include "protocol/gamestate/rummy_client_game_state.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "protocol/records/cards_set.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/record_wire.h"
#include "protocol/records/static_tables.h"

using zad::base::CStringUtf8;

namespace Poker
{

namespace
{

// Ranks start at 0 for the two, so cards 48 to 51 are the aces and 52 to 55 the printed jokers.
constexpr std::int32_t kJokerRank = 13;
constexpr std::int32_t kAceRank = 12;
constexpr std::size_t kMaxSetCards = 5;

std::int32_t rankOf(std::int32_t card)
{
    return card >> 2;
}

std::int32_t suitOf(std::int32_t card)
{
    return card & 3;
}

// The rank that a run orders by: with aceLow the ace sits below the two.
std::int32_t runKey(std::int32_t card, bool aceLow)
{
    const std::int32_t rank = rankOf(card);
    // Ace, two and three have ranks 12, 0 and 1; as keys with aceLow they become -1, 0 and 1,
    // which rise by one.
    return aceLow && rank == kAceRank ? -1 : rank;
}

// Run keys of the cards, ascending.
struct CSortedKeys
{
    CSortedKeys(const std::vector<std::int32_t>& cards, bool aceLow)
    {
        keys.reserve(cards.size());
        for (std::int32_t card : cards)
            keys.push_back(runKey(card, aceLow));
        std::sort(keys.begin(), keys.end());
    }
    std::vector<std::int32_t> keys;
};

bool isJoker(std::int32_t card, std::int32_t wildJoker)
{
    return rankOf(card) == kJokerRank || CRummyClientGameState::cardsMatchRank(card, wildJoker);
}

bool allOneSuit(const std::vector<std::int32_t>& cards)
{
    return std::all_of(cards.begin(), cards.end(),
                       [&cards](std::int32_t card) { return suitOf(card) == suitOf(cards.front()); });
}

std::int64_t cardPoints(std::int32_t card)
{
    const std::map<int, int>& points = rummyCardPoints();
    const auto it = points.find(rankOf(card));
    // A rank missing from the table stops the pricing instead of counting as 0; handPoints filters
    // jokers out before it gets here.
    if (it == points.end())
        throw std::out_of_range("invalid map<K, T> key");
    return it->second;
}

}  // namespace

// ---- Wire form

template <class Self, class Walker>
void CRummyClientGameState::walk(Self& self, Walker& w)
{
    // The order of these calls is the wire format, so the reading and writing branches of a list
    // below must change together.
    w.chr(self.rummyState);
    w.chr(self.wildJoker);
    w.chr(self.finishSlot);
    if constexpr (Walker::kReading)
    {
        // One entry at a time while the stream holds: the count never reserves memory.
        self.openDeck.clear();
        std::uint32_t count = 0;
        w.u8(count);
        for (std::uint32_t i = 0; i < count && !w.failed(); ++i)
        {
            OpenDeckEntry entry{-1, kNoSeat};
            w.chr(entry.first);
            w.u8(entry.second);
            if (w.failed())
                break;
            // An entry joins the deck only when card and seat were both read, so a stream that
            // ends early leaves whole entries only.
            self.openDeck.push_back(entry);
        }
    }
    else
    {
        w.list(ECountKind::u8, self.openDeck, [](auto& walker, auto& entry) {
            walker.chr(entry.first);
            walker.u8(entry.second);
        });
    }
    w.u8(self.batchCount);
    w.u8(self.batchIndex);
    w.list(ECountKind::u8, self.handResults, [](auto& walker, auto& r) { walker.record(r); });
    w.u8(self.finishSeat);
    w.list(ECountKind::u8, self.sharedPrizes, [](auto& walker, auto& prize) { walker.i64c(prize); });
    if constexpr (Walker::kReading)
    {
        self.seatsAtBatchStart.clear();
        std::uint32_t count = 0;
        w.u8(count);
        for (std::uint32_t i = 0; i < count && !w.failed(); ++i)
        {
            std::uint8_t seat = 0;
            CStringUtf8 text;
            w.u8(seat);
            w.str(text);
            if (w.failed())
                break;
            // A seat sent twice keeps the later text, since the map holds one entry per seat.
            self.seatsAtBatchStart[seat] = std::move(text);
        }
    }
    else
    {
        w.list(ECountKind::u8, self.seatsAtBatchStart, [](auto& walker, auto& entry) {
            walker.u8(entry.first);
            walker.str(entry.second);
        });
    }
}

void CRummyClientGameState::write(COutStream& out) const
{
    CClientGameStateBase::write(out);
    CRecordWriter w(out);
    walk(*this, w);
}

void CRummyClientGameState::read(CInStream& in)
{
    CClientGameStateBase::read(in);
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CRummyClientGameState::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return CClientGameStateBase::size(version) + s.total();
}

std::unique_ptr<CClientGameStateBase> CRummyClientGameState::doClone() const
{
    return std::make_unique<CRummyClientGameState>(*this);
}

// ---- Text

CStringUtf8 CRummyClientGameState::toString(std::uint32_t version) const
{
    CStringUtf8 text(2048);
    appendOpeningLine(text, "CRummyClientGameState( tableState=", rummyState);
    appendSeatLines(text, version);
    appendDeskLine(text, version);
    appendAvailableLine(text);
    appendIndexLine(text, CStringUtf8());

    text.append("wildJoker=");
    text += cardText(wildJoker);
    text.append("   finishSlot=");
    text += cardText(finishSlot);
    text.append("   finishSeat=");
    text << finishSeat;
    text.append("   openDeck=[");
    for (const OpenDeckEntry& entry : openDeck)
    {
        text.append("( ");
        text << entry.second;
        text.append(" : ");
        text += cardText(entry.first);
        text.append(" )");
    }
    text.append("]\n");

    appendIdLine(text);
    CStringUtf8 batch("   batch=");
    batch << batchIndex;
    batch.append("/");
    batch << batchCount;
    appendRoundLine(text, batch);
    appendPauseLine(text);
    appendFlagsLine(text, "AF");
    appendSeatRakesLines(text);

    if (!sharedPrizes.empty())
    {
        text.append("Shared prizes [");
        for (std::int64_t prize : sharedPrizes)
        {
            text << prize;
            text.append(" ");
        }
        text.append("]\n");
    }
    if (!handResults.empty())
    {
        text.append("Hand results [\n");
        for (const CRummyHandResults& result : handResults)
        {
            text.append("    ");
            text += result.toString(version);
            text.append("\n");
        }
        text.append("]\n");
    }
    if (!seatsAtBatchStart.empty())
    {
        text.append("seatsAtBatchStart={");
        for (const auto& entry : seatsAtBatchStart)
        {
            text.append(" [");
            text << static_cast<std::uint32_t>(entry.first);
            text.append("] ");
            text += entry.second;
        }
        text.append("}\n");
    }
    return text;
}

// ---- Melds and points

bool CRummyClientGameState::cardsMatchRank(std::int32_t card, std::int32_t wildJoker)
{
    // Needed because -1 >> 2 is again -1: without it an empty card (-1) would match an absent wild
    // joker.
    if (wildJoker == -1)
        return false;
    const std::int32_t wildRank = rankOf(wildJoker);
    // With wild joker 52 (rank 13), aces 48 to 51 are wild; with wild joker 20 (rank 5), cards 20
    // to 23 are.
    return rankOf(card) == wildRank || (wildRank == kJokerRank && rankOf(card) == kAceRank);
}

bool CRummyClientGameState::isRun(const std::vector<std::int32_t>& cards, bool aceLow)
{
    // Looks at ranks only, so the caller has to check the suits. Lists of no or one card pass, and
    // a repeated rank fails.
    const CSortedKeys sorted(cards, aceLow);
    for (std::size_t i = 1; i < sorted.keys.size(); ++i)
    {
        if (sorted.keys[i] != sorted.keys[i - 1] + 1)
            return false;
    }
    return true;
}

bool CRummyClientGameState::isRunWithJokers(const std::vector<std::int32_t>& naturals, std::size_t jokers,
                                            std::int32_t /*suit*/, bool aceLow)
{
    // A joker stands for the missing card of the suit: only its rank matters, since every
    // natural card is of that suit.
    const CSortedKeys sorted(naturals, aceLow);
    if (sorted.keys.empty())
        return true;
    std::int32_t previous = sorted.keys.front();
    // Each pass either moves to the next card or spends a joker, so the loop ends. Keys 3 and 6
    // with two jokers: previous goes 3, 4, 5, then 6 fits; with one joker it fails at 4. A
    // repeated key fails too, because previous climbs away from it until the jokers run out.
    for (std::size_t i = 1; i < sorted.keys.size();)
    {
        if (sorted.keys[i] == previous + 1)
        {
            previous = sorted.keys[i];
            ++i;
            continue;
        }
        if (jokers == 0)
            return false;
        --jokers;
        ++previous;  // the joker takes the next rank; the same card is compared again
    }
    return true;
}

int CRummyClientGameState::meldKind(const std::vector<std::int32_t>& cards, std::int32_t wildJoker)
{
    if (cards.size() < 3)
        return kNoMeld;

    std::vector<std::int32_t> naturals;
    std::vector<std::int32_t> plain;  // all but printed jokers: wild cards are plain
    naturals.reserve(cards.size());
    plain.reserve(cards.size());
    std::size_t jokers = 0;
    bool printedJoker = false;
    for (std::int32_t card : cards)
    {
        // A wild card goes into plain as itself and is also counted as a joker, so it can serve
        // either way. With wild joker 20, cards 16, 20 and 24 (ranks 4, 5, 6 of one suit) are a
        // pure sequence; 16, 21 and 24 are a sequence with jokers, as 21 has another suit.
        if (rankOf(card) == kJokerRank)
            printedJoker = true;
        else
            plain.push_back(card);
        if (isJoker(card, wildJoker))
            ++jokers;
        else
            naturals.push_back(card);
    }

    // Tested first so that a group which needs no joker gets the better kind. The ace is tried at
    // both ends but not in the middle: king, ace, two gives keys 0, 11, 12 or -1, 0, 11.
    if (!plain.empty() && !printedJoker && allOneSuit(plain) && (isRun(plain, false) || isRun(plain, true)))
        return kPureSequence;

    if (!naturals.empty() && allOneSuit(naturals))
    {
        const std::int32_t suit = suitOf(naturals.front());
        if (isRunWithJokers(naturals, jokers, suit, false) || isRunWithJokers(naturals, jokers, suit, true))
            return kSequenceWithJokers;
    }

    // The size limit counts jokers and applies to sets only; longer groups can still be sequences
    // above.
    if (cards.size() > kMaxSetCards)
        return kNoMeld;
    // A set: one rank, no suit twice (only jokers is a set too).
    std::array<bool, 4> suitSeen{};
    for (std::int32_t card : naturals)
    {
        if (rankOf(card) != rankOf(naturals.front()))
            return kNoMeld;
        bool& seen = suitSeen[static_cast<std::size_t>(suitOf(card))];
        if (seen)
            return kNoMeld;
        seen = true;
    }
    return kSet;
}

std::int64_t CRummyClientGameState::handPoints(const CCardsSet& hand, std::int32_t wildJoker)
{
    struct CGroup
    {
        std::int64_t points;
        int kind;
    };
    // Kinds are collected for the whole hand first, because whether a group costs anything depends
    // on sequences that may come later.
    std::vector<CGroup> groups;
    groups.reserve(hand.partCount());
    std::size_t pure = 0;
    std::size_t withJokers = 0;
    for (std::size_t part = 0; part < hand.partCount(); ++part)
    {
        const std::vector<std::int32_t> cards = hand.partCards(part);
        std::int64_t points = 0;
        for (std::int32_t card : cards)
        {
            if (!isJoker(card, wildJoker))
                points += cardPoints(card);
        }
        const int kind = meldKind(cards, wildJoker);
        if (kind == kPureSequence)
            ++pure;
        else if (kind == kSequenceWithJokers)
            ++withJokers;
        groups.push_back({points, kind});
    }

    std::int64_t total = 0;
    for (const CGroup& group : groups)
    {
        bool counts = true;
        // Without a pure sequence every group counts, melds included. With one pure sequence and
        // no other, only that one is free; with a second sequence of either kind all melds are
        // free. Say a pure sequence, a set worth 24 and loose cards worth 10: the hand costs 34,
        // and a further sequence with jokers brings it to 10.
        if (pure > 0 && pure + withJokers < 2)
            counts = group.kind != kPureSequence;
        else if (pure > 0)
            counts = group.kind == kNoMeld;
        if (counts)
            total += group.points;
    }
    return std::min(total, kMaxHandPoints);
}

}  // namespace Poker
