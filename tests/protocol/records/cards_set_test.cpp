/*
 * Covers the card set: a flat list of card codes plus a list of part sizes that cuts it, from the
 * front, into consecutive parts. Nothing forces the sizes to fit the cards, so many cases use
 * sizes that are negative or too large and expect queries and moves to stay inside the list. The
 * tests go from the printed forms and the byte form to the operations that edit cards and sizes
 * together, then to the text parsers and the sort. An arrangement value records how the parts were
 * made and is not part of the bytes.
 */
#include "protocol/records/cards_set.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/records/cards_text.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cards_set_test
{

namespace
{

using Poker::CCardsSet;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::str;
using Codes = std::vector<std::int32_t>;

// addPart takes any size unchecked, which lets the cases below build sets whose sizes do not match
// their cards.
CCardsSet makeSet(const Codes& cards, const Codes& parts)
{
    CCardsSet set(cards);
    for (std::int32_t size : parts)
        set.addPart(size);
    return set;
}

// a, b, c, d stand for four distinct cards.
constexpr std::int32_t a = 0, b = 5, c = 10, d = 15;

TEST(CardText, NamesEveryKindOfCode)
{
    struct Case
    {
        std::int32_t code;
        bool hidden;
        const char* text;
    };
    // A code is rank * 4 + suit: 34 is 8 * 4 + 2, the ten of hearts. 52 to 55 fall on rank 13, the
    // joker, whatever the suit bits are. Hiding turns a known card into ** but leaves the unknown
    // card -1 as ##.
    const Case cases[] = {
        {51, false, "As"},  {34, false, "10h"}, {0, false, "2c"},    {41, false, "Qd"},
        {52, false, "Joker"}, {53, false, "Joker"}, {55, false, "Joker"}, {-1, false, "##"},
        {-1, true, "##"},   {51, true, "**"},   {53, true, "**"},
        // Out-of-range codes keep to the tables: no rank text, the suit of the low bits.
        {56, false, "c"},   {-5, false, "s"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(str(Poker::cardText(k.code, k.hidden)), k.text) << k.code;
}

TEST(CardsSetText, PlainAndJoinedForms)
{
    EXPECT_EQ(str(Poker::cardsText({51, 34})), "{As 10h}");
    EXPECT_EQ(str(Poker::cardsText({})), "{}");
    EXPECT_EQ(str(Poker::cardTextsJoined({51, 34, -1})), "As;10h;##");
    EXPECT_EQ(str(Poker::cardTextsJoined({})), "");
}

TEST(CardsSetText, PartsSuffix)
{
    const Codes thirteen{51, 45, 34, 28, 29, 2, 6, 10, 14, 18, 23, 27, 43};
    struct Case
    {
        Codes cards;
        Codes parts;
        bool hidden;
        const char* text;
    };
    // Up to three sizes that are not all zero print as f, m and b, with 0 for a size that is not
    // there. All-zero sizes or a list of four print as plain numbers instead, and no sizes print
    // nothing.
    const Case cases[] = {
        {{}, {}, false, "{}"},
        {{-1, -1}, {}, false, "{## ##}"},
        {thirteen, {3, 5, 5}, false, "{As Kd 10h 9c 9d 2h 3h 4h 5h 6h 7s 8s Qs (f=3 m=5 b=5)}"},
        {{51, 34}, {0, 0, 0}, false, "{As 10h (0 0 0 )}"},
        {{51, 34}, {1, 1, 0, 0}, false, "{As 10h (1 1 0 0 )}"},
        {{51, 34}, {2}, false, "{As 10h (f=2 m=0 b=0)}"},
        {{51, -1}, {2}, true, "{** ## (f=2 m=0 b=0)}"},
        // Sizes beyond the cards or negative only print.
        {{51}, {9, -3}, false, "{As (f=9 m=-3 b=0)}"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(str(Poker::cardsSetText(makeSet(k.cards, k.parts), k.hidden)), k.text);
    EXPECT_EQ(str(CCardsSet().toString(248)), "CCardsSet( {})");
    EXPECT_EQ(str(makeSet({51}, {1}).toString(0)), "CCardsSet( {As (f=1 m=0 b=0)})");
}

TEST(CardsSetWire, BytesAtEveryVersion)
{
    struct Case
    {
        Codes cards;
        Codes parts;
        Bytes bytes;
    };
    // One byte of card count, one byte per card, one byte of part count, one byte per size. Cards
    // come back sign-extended, so 0xFF is -1 again; sizes do not, so 300 (0x12C) is sent as 0x2C
    // and read as 44.
    const Case cases[] = {
        {{}, {}, hex({0x00, 0x00})},
        {{-1, -1}, {}, hex({0x02, 0xFF, 0xFF, 0x00})},
        {{51, 34, 53}, {2, 1}, hex({0x03, 0x33, 0x22, 0x35, 0x02, 0x02, 0x01})},
        // A size is sent as its low byte and read back zero-extended.
        {{0}, {300}, hex({0x01, 0x00, 0x01, 0x2C})},
    };
    for (const Case& k : cases)
    {
        // The layout must not depend on the version, so the same bytes are expected at both ends
        // of its range.
        for (std::uint32_t version : {0u, 185u, 248u, 0xFFFFFFFFu})
        {
            const CCardsSet set = makeSet(k.cards, k.parts);
            EXPECT_EQ(bytesOf(set, version), k.bytes);
            // Filled beforehand with other cards and a part, so that anything the read fails to
            // replace shows up.
            CCardsSet back = makeSet({7, 7, 7}, {1});
            back.setPartSize(0, 1);  // arrangement 1 survives reading
            recordtest::readAll(back, k.bytes, version);
            EXPECT_EQ(back.cards(), k.cards);
            EXPECT_EQ(back.arrangement(), CCardsSet::kArrangementByCard);
            Codes expectedParts;
            for (std::int32_t size : k.parts)
                expectedParts.push_back(size & 0xFF);
            EXPECT_EQ(back.parts(), expectedParts);
        }
    }
}

TEST(CardsSetWire, LongListSendsWhatItsCountCanSay)
{
    const CCardsSet set(Codes(300, 12));
    const Bytes bytes = bytesOf(set, 248);
    // The count is one byte, so 255 of the 300 cards are sent, between the two count bytes.
    // Sending all 300 would put the surplus cards where the reader expects the part count.
    ASSERT_EQ(bytes.size(), 2u + 255u);
    EXPECT_EQ(bytes[0], 0xFF);
    CCardsSet back;
    recordtest::readAll(back, bytes, 248);
    EXPECT_EQ(back.cardCount(), 255u);
}

TEST(CardsSetWire, ShortDataFailsTheStream)
{
    const Bytes full = hex({0x03, 0x33, 0x22, 0x35, 0x02, 0x02, 0x01});
    for (std::size_t cut = 0; cut < full.size(); ++cut)
    {
        CCardsSet set;
        // The stream is told only about the first bytes, so each cut ends at another place: before
        // a count, inside the cards or inside the sizes. What was read may stay, but never more
        // than the counts announce.
        Poker::CInStream in(full.data(), cut, 248);
        set.read(in);
        EXPECT_TRUE(in.failed()) << cut;
        EXPECT_LE(set.cardCount(), 3u);
        EXPECT_LE(set.partCount(), 2u);
    }
}

TEST(CardsSet, ConstructionCopyMoveAndListOperations)
{
    CCardsSet set({a, b, -1, c});
    // Setting one size on a set without parts creates all three, here 0, 2, 0, and switches the
    // arrangement to 1. The later checks for three parts and arrangement 1 rest on this line.
    set.setPartSize(1, 2);
    CCardsSet copy(set);
    EXPECT_EQ(copy.cards(), set.cards());
    EXPECT_EQ(copy.parts(), set.parts());
    EXPECT_EQ(copy.arrangement(), 1);

    CCardsSet moved(std::move(copy));
    EXPECT_EQ(moved.cards(), set.cards());
    EXPECT_EQ(moved.arrangement(), 1);
    EXPECT_TRUE(copy.cards().empty());  // NOLINT(bugprone-use-after-move): the source is left empty
    EXPECT_TRUE(copy.parts().empty());

    EXPECT_TRUE(set.contains(c));
    EXPECT_FALSE(set.contains(d));
    EXPECT_EQ(set.knownCards(), (Codes{a, b, c}));

    // Appending leaves the parts as they are; assign, further down, drops them.
    set.appendCards({d});
    EXPECT_EQ(set.cards(), (Codes{a, b, -1, c, d}));
    EXPECT_EQ(set.partCount(), 3u);

    set.resize(2, -1);
    EXPECT_EQ(set.cards(), (Codes{a, b}));
    set.resize(4, -1);
    EXPECT_EQ(set.cards(), (Codes{a, b, -1, -1}));

    set.assign({c});
    EXPECT_EQ(set.cards(), (Codes{c}));
    EXPECT_EQ(set.partCount(), 0u);
    set.addPart(1);
    set.assign(set.cards());  // its own list: only the parts go
    EXPECT_EQ(set.cards(), (Codes{c}));
    EXPECT_EQ(set.partCount(), 0u);

    // Empties the cards but keeps the arrangement, unlike a newly made set.
    set.clear();
    EXPECT_TRUE(set.cards().empty());
    EXPECT_EQ(set.arrangement(), 1);
}

TEST(CardsSet, PartQueriesStayInsideTheCards)
{
    const CCardsSet set = makeSet({a, b, c, d}, {1, 2});
    EXPECT_EQ(set.partSize(1), 2);
    // partSize insists on an existing part, while partSizeOrZero and partCards accept an index
    // past the end and answer 0 or an empty list.
    EXPECT_THROW(set.partSize(2), std::out_of_range);
    EXPECT_EQ(set.partSizeOrZero(1), 2);
    EXPECT_EQ(set.partSizeOrZero(2), 0);
    EXPECT_EQ(set.partSizeOrZero(-1), 0);
    EXPECT_EQ(set.arrangedCount(), 3);
    EXPECT_EQ(set.partCards(0), (Codes{a}));
    EXPECT_EQ(set.partCards(1), (Codes{b, c}));
    EXPECT_EQ(set.partCards(2), Codes{});
    EXPECT_EQ(set.restCards(), (Codes{d}));
    EXPECT_TRUE(set.hasParts());

    // Sizes that sum past the cards, or negative ones, as a peer may send them.
    struct Case
    {
        Codes parts;
        std::vector<Codes> partCards;
        Codes rest;
    };
    // A part runs from the sum of the sizes before it to that sum plus its own size, and both ends
    // are clipped to the list only when cards are fetched. With 5, -3, 1 the ranges are 0 to 5, 5
    // to 2 and 2 to 3: all four cards, none, then the third card again. The rest starts at the
    // full sum, 3. With -2, 3 the second part runs from -2 to 1 and holds the first card.
    const Case cases[] = {
        {{3, 5, 5}, {{a, b, c}, {d}, {}}, {}},
        {{200, 255}, {{a, b, c, d}, {}}, {}},
        {{-2, 3}, {{}, {a}}, {b, c, d}},
        {{5, -3, 1}, {{a, b, c, d}, {}, {c}}, {d}},
    };
    for (const Case& k : cases)
    {
        const CCardsSet odd = makeSet({a, b, c, d}, k.parts);
        for (std::size_t i = 0; i < k.partCards.size(); ++i)
            EXPECT_EQ(odd.partCards(i), k.partCards[i]) << i;
        EXPECT_EQ(odd.restCards(), k.rest);
    }

    // Three zero sizes, a list of four and an empty list do not count as parts; one non-zero size
    // among three is enough.
    EXPECT_FALSE(makeSet({a}, {0, 0, 0}).hasParts());
    EXPECT_FALSE(makeSet({a}, {1, 0, 0, 0}).hasParts());
    EXPECT_FALSE(makeSet({a}, {}).hasParts());
    EXPECT_TRUE(makeSet({a}, {0, 0, 1}).hasParts());
}

TEST(CardsSet, RemoveAtShrinksThePartThatHeldTheCard)
{
    CCardsSet set = makeSet({a, b, c, d}, {1, 2});
    // The return value is the index of the part that lost the card. With sizes 1 and 2, part 1
    // covers positions 1 and 2, so it shrinks to 1.
    EXPECT_EQ(set.removeAt(2), 1u);
    EXPECT_EQ(set.cards(), (Codes{a, b, d}));
    EXPECT_EQ(set.parts(), (Codes{1, 1}));
    // Past the parts: the part count, sizes unchanged.
    EXPECT_EQ(set.removeAt(2), 2u);
    EXPECT_EQ(set.cards(), (Codes{a, b}));
    EXPECT_EQ(set.parts(), (Codes{1, 1}));
    EXPECT_EQ(set.removeAt(0), 0u);
    EXPECT_EQ(set.parts(), (Codes{0, 1}));
    EXPECT_THROW(set.removeAt(1), std::out_of_range);
}

TEST(CardsSet, MoveCardToPart)
{
    CCardsSet set({a, b, c});
    // The card is taken out first, its old part shrinks, and it is then inserted at the end of the
    // target part. Without parts, three empty ones are made first.
    set.moveCardToPart(2, 0);
    EXPECT_EQ(set.cards(), (Codes{c, a, b}));
    EXPECT_EQ(set.parts(), (Codes{1, 0, 0}));
    EXPECT_EQ(set.arrangement(), CCardsSet::kArrangementByCard);
    set.moveCardToPart(2, 2);
    EXPECT_EQ(set.cards(), (Codes{c, b, a}));
    EXPECT_EQ(set.parts(), (Codes{1, 0, 1}));
    // Taking out the first card leaves sizes 0, 0, 1, so part 1 ends at position 0 and the card
    // goes back to the front: the order stays and only the sizes change.
    set.moveCardToPart(0, 1);
    EXPECT_EQ(set.cards(), (Codes{c, b, a}));
    EXPECT_EQ(set.parts(), (Codes{0, 1, 1}));

    // Both indexes are checked before anything is moved, so a refused call leaves the cards as
    // they were.
    EXPECT_THROW(set.moveCardToPart(3, 0), std::out_of_range);
    EXPECT_THROW(set.moveCardToPart(0, 3), std::out_of_range);
    EXPECT_EQ(set.cards(), (Codes{c, b, a}));

    // Sizes past the cards: the card still lands inside the list.
    CCardsSet odd = makeSet({a, b}, {9, 9, 9});
    // After the removal the sizes are 8, 9, 9 and part 2 would end at 26; the position is cut to
    // the one card left.
    odd.moveCardToPart(0, 2);
    EXPECT_EQ(odd.cards(), (Codes{b, a}));
    EXPECT_EQ(odd.parts(), (Codes{8, 9, 10}));

    CCardsSet sized({a});
    sized.setPartSize(2, 4);
    EXPECT_EQ(sized.parts(), (Codes{0, 0, 4}));
    EXPECT_THROW(sized.setPartSize(3, 1), std::out_of_range);
}

TEST(CardsSet, SplitByIndexes)
{
    struct Case
    {
        Codes indexes;
        Codes cards;
        Codes parts;
    };
    // Each -1 closes a part, and cards that are not named follow in their old order as the last
    // part. 2, 0, -1, 1 gives the third and first card, then the second, then the unnamed fourth:
    // sizes 2, 1, 1. Empty parts are dropped, so leading -1 entries change nothing.
    const Case cases[] = {
        {{2, 0, -1, 1}, {c, a, b, d}, {2, 1, 1}},
        {{2, 0, -1}, {c, a, b, d}, {2, 2}},
        {{}, {a, b, c, d}, {4}},
        {{-1, -1, 3, 2, 1, 0}, {d, c, b, a}, {4}},
        {{0, 1, 2, 3}, {a, b, c, d}, {4}},
    };
    for (const Case& k : cases)
    {
        CCardsSet set({a, b, c, d});
        set.splitByIndexes(k.indexes);
        EXPECT_EQ(set.cards(), k.cards);
        EXPECT_EQ(set.parts(), k.parts);
        EXPECT_EQ(set.arrangement(), CCardsSet::kArrangementByIndexes);
    }
}

TEST(CardsSet, SplitByIndexesErrorsLeaveTheCards)
{
    struct Case
    {
        Codes cards;
        Codes indexes;
        const char* message;
    };
    // Naming index 0 twice makes the split come out at a different size from the two cards. The
    // number in brackets is the position in the index list, with -1 entries counted: in 1, -1, 2
    // the bad entry is at 2.
    const Case cases[] = {
        {{a, b}, {0, 0}, "Cards sizes after split not equals"},
        {{a, b}, {5}, "Card index [0]=5 is out of range 2"},
        {{a, b}, {1, -1, 2}, "Card index [2]=2 is out of range 2"},
    };
    for (const Case& k : cases)
    {
        CCardsSet set(k.cards);
        try
        {
            set.splitByIndexes(k.indexes);
            // Without this a call that does not throw would pass the test unnoticed.
            ADD_FAILURE() << "no error for " << k.message;
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), k.message);
        }
        EXPECT_EQ(set.cards(), k.cards);
        // The arrangement is switched even when the split fails; only the cards are kept.
        EXPECT_EQ(set.arrangement(), CCardsSet::kArrangementByIndexes);
    }
}

TEST(CardsCodeList, TextAndParser)
{
    EXPECT_EQ(str(Poker::cardsCodeListText(makeSet({51, 34, -1}, {2, 1}))), "51;34;-1-2-1");
    EXPECT_EQ(str(Poker::cardsCodeListText(CCardsSet())), "");

    struct Case
    {
        const char* text;
        Codes cards;
        Codes parts;
    };
    // A minus after a separator belongs to a negative card, while a minus right after a number
    // starts a part size: in 51;34;-1-2-1 the third card is -1 and the sizes are 2 and 1. Once
    // sizes have begun, a semicolon ends the parsing. A number too large for a code stops it as
    // well, without being stored.
    const Case cases[] = {
        {"51;34;-1-2-1", {51, 34, -1}, {2, 1}},
        {"51;34;-1", {51, 34, -1}, {}},
        {" 5 , 6 ", {5, 6}, {}},
        {"", {}, {}},
        // Stops silently at the first thing that is no number, keeping what was read.
        {"51;x;3", {51}, {}},
        {"abc", {}, {}},
        {"1;2-3-y", {1, 2}, {3}},
        {"1;2-3;4", {1, 2}, {3}},
        {"1;2;", {1, 2}, {}},
        {"99999999999;1", {}, {}},
    };
    for (const Case& k : cases)
    {
        // The old cards and part must be gone even when the text yields nothing.
        CCardsSet set({9, 9});
        set.addPart(1);
        Poker::parseCardsCodeList(k.text, set);
        EXPECT_EQ(set.cards(), k.cards) << k.text;
        EXPECT_EQ(set.parts(), k.parts) << k.text;
    }
}

TEST(CardsCodeList, ParseIntList)
{
    struct Case
    {
        const char* text;
        Codes values;
    };
    // Comma, semicolon and bar all separate. An empty item stops the parsing, so 7,,8 gives only
    // 7, and the 42 put in beforehand never survives.
    const Case cases[] = {
        {"1,2;3", {1, 2, 3}}, {"-4|5", {-4, 5}}, {"", {}}, {"7,,8", {7}}, {"12", {12}},
    };
    for (const Case& k : cases)
    {
        Codes values{42};
        Poker::parseIntList(k.text, values);
        EXPECT_EQ(values, k.values) << k.text;
    }
}

TEST(CardsSort, ByRankWithAceHighOrLow)
{
    // Ace of spades, joker, two of clubs, king of hearts.
    Codes cards{51, 53, 0, 46};
    Poker::sortCardsByRank(cards.begin(), cards.end(), false);
    EXPECT_EQ(cards, (Codes{0, 46, 51, 53}));
    // Ace low moves only the ace, from behind the king to the front; the joker stays last both
    // ways.
    Poker::sortCardsByRank(cards.begin(), cards.end(), true);
    EXPECT_EQ(cards, (Codes{51, 0, 46, 53}));
}

}  // namespace

}  // namespace zad_cards_set_test
