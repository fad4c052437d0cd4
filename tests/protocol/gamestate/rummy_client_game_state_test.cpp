/*
 * Checks the Rummy client's game state from three sides: its wire format, its text form and its
 * static card rules. Small helpers turn short card names into codes and build hands, while
 * filledState() supplies one state with its Rummy fields set. The wire test writes that state,
 * reads it back, cuts it short and clones it, and the text test prints it. The rule tests need no
 * state object: they pass tables of cases to static functions, from matching a rank and finding a
 * run to naming a meld and adding up a hand's points.
 */
#include "protocol/gamestate/rummy_client_game_state.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/core/protocol_version.h"
#include "protocol/records/cards_set.h"
#include "tests/protocol/gamestate/gamestate_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_client_game_state_test
{

using namespace gamestatetest;
using Poker::CCardsSet;
using Poker::CClientGameStateBase;
using Poker::CRummyClientGameState;

namespace
{

using Cards = std::vector<std::int32_t>;

// "5h" -> its code; "Jk" is a joker.
std::int32_t card(const std::string& text)
{
    // The joker has to be handled first, because "Jk" starts with a valid rank but has no valid
    // suit. Falling through, the failed suit search would wrap the sum to 9 * 4 - 1 = 35, which is
    // the code of Ts.
    if (text == "Jk")
        return 52;
    static const std::string ranks = "23456789TJQKA";
    static const std::string suits = "cdhs";
    // The code is the rank's index times four plus the suit's index: 2c is 0, 5h is 3 * 4 + 2 = 14
    // and As is 51, just below the joker. The text must be one rank character followed by one suit
    // character.
    return static_cast<std::int32_t>(ranks.find(text[0]) * 4 + suits.find(text[1]));
}

Cards cards(std::initializer_list<const char*> texts)
{
    Cards codes;
    for (const char* text : texts)
        codes.push_back(card(text));
    return codes;
}

// A hand whose parts are the given groups.
CCardsSet hand(std::initializer_list<Cards> groups)
{
    CCardsSet set;
    for (const Cards& group : groups)
    {
        // Cards go into one flat row and a part is given only by its size, so groups of 3 and 2
        // become five cards with parts 3 and 2. Each size must match the cards just appended, or
        // the later groups would shift.
        set.appendCards(group);
        set.addPart(static_cast<std::int32_t>(group.size()));
    }
    return set;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The bytes expected ahead of the Rummy fields when a default state is written.
const Bytes kDefaultBase = hex({0, 0, 0, 0, 0x00, 'H', 'F', 0x00, 0, 0, 0, 0, 0, 0x00, 0xFF, 0xFF, 0xFF, 0x00,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 'N', 0xFF, 0xFF, 0, 0, 0, 0, 0, 0,
                                0x00});

// Gives the fields values that differ from the defaults, so that one lost on the way shows up. The
// wire and text tests both spell out these values, so a change here has to be repeated there.
CRummyClientGameState filledState()
{
    CRummyClientGameState state(2);
    state.gameType = 'A';
    state.seats[0].id = 5;
    state.seats[0].flags = Poker::CBaseSeat::kChanged;
    state.rummyState = 6;
    state.wildJoker = 52;
    state.finishSlot = card("5d");
    state.finishSeat = 1;
    // Each entry pairs a card with a number, and the text form prints the number first: ( 1 : Jc
    // ). The code -1 is the unknown card, printed as ##.
    state.openDeck = {{card("Jc"), 1}, {-1, 3}};
    state.batchCount = 3;
    state.batchIndex = 2;
    state.handResults.emplace_back(4);
    state.handResults[0].m_results[1].score = -40;
    state.sharedPrizes = {100, -5};
    // Key 3 lies beyond the two seats of this state and leaves a gap after 0, so the names must
    // travel with their keys rather than by position.
    state.seatsAtBatchStart = {{0, "Ann"}, {3, "Bob"}};
    return state;
}

TEST(RummyClientGameState, DefaultStateEndsWithTheRummyDefaults)
{
    const CRummyClientGameState state;
    const Bytes rummy = hex({0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00});
    // The default state has to give the same bytes at all three versions, the oldest number
    // included.
    for (std::uint32_t version : {0u, 248u, Poker::kNewestProtocolVersion})
        EXPECT_EQ(bytesOf(state, version), join({kDefaultBase, rummy})) << version;

    const CRummyClientGameState seated(4);
    EXPECT_EQ(seated.seats.size(), 4u);
    EXPECT_EQ(seated.wildJoker, -1);
    EXPECT_EQ(seated.finishSeat, 255u);
}

TEST(RummyClientGameState, WireRoundTripAndShortData)
{
    const CRummyClientGameState state = filledState();
    const Bytes bytes = bytesOf(state, 248);
    CRummyClientGameState back;
    // The target starts with stale entries, so reading must replace the lists and not add to them.
    // Three deck entries have to shrink to two, and the name under key 9 must vanish for the size
    // check below to hold.
    back.openDeck = {{1, 1}, {2, 2}, {3, 3}};
    back.seatsAtBatchStart = {{9, "old"}};
    readAll(back, bytes, 248);
    EXPECT_EQ(bytesOf(back, 248), bytes);
    EXPECT_EQ(back.rummyState, 6);
    EXPECT_EQ(back.wildJoker, 52);
    EXPECT_EQ(back.finishSlot, card("5d"));
    EXPECT_EQ(back.finishSeat, 1u);
    EXPECT_EQ(back.openDeck, state.openDeck);
    EXPECT_EQ(back.batchIndex, 2u);
    // This has to stop the test on failure, since the next line indexes the first result.
    ASSERT_EQ(back.handResults.size(), 1u);
    EXPECT_EQ(back.handResults[0].resultForSeat(1).score, -40);
    EXPECT_EQ(back.sharedPrizes, state.sharedPrizes);
    ASSERT_EQ(back.seatsAtBatchStart.size(), 2u);
    EXPECT_EQ(str(back.seatsAtBatchStart[3]), "Bob");
    EXPECT_FALSE(back.receivedAt.empty());

    // Every proper prefix, the empty one included, must mark the stream as failed. The full length
    // is left out because it is a valid state.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        CRummyClientGameState partial;
        Poker::CInStream in(bytes.data(), cut, 248);
        partial.read(in);
        EXPECT_TRUE(in.failed()) << "cut at " << cut;
    }

    // The clone comes back as a base pointer, so the cast proves that the Rummy type was kept, and
    // the equal bytes prove that its fields were too.
    std::unique_ptr<CClientGameStateBase> copy = state.clone();
    ASSERT_NE(dynamic_cast<CRummyClientGameState*>(copy.get()), nullptr);
    EXPECT_EQ(bytesOf(*copy, 248), bytes);
}

TEST(RummyClientGameState, TextLines)
{
    const std::string text = str(filledState().toString(248));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(text.rfind("CRummyClientGameState( tableState=6 gameType=", 0), 0u) << text;
    const char* const lines[] = {
        "\ndealerIdx=255   activeIdx=255   clientIdx=255   playerEntryIdx=0\n"
        "wildJoker=Joker   finishSlot=5d   finishSeat=1   openDeck=[( 1 : Jc )( 3 : ## )]\n",
        "\ntournLevel=0   roundN=0   batch=2/3\n",
        "\nFlags=[__]\n",
        "\nShared prizes [100 -5 ]\n",
        "\nHand results [\n    CRummyHandResults(",
        "\nseatsAtBatchStart={ [0] Ann [3] Bob}\n",
    };
    for (const char* line : lines)
        EXPECT_TRUE(contains(text, line)) << "missing: " << line << "\nin:\n" << text;

    // With nothing set, the open deck still prints as empty brackets, while the prizes, hand
    // results and names at batch start are left out altogether.
    const std::string plain = str(CRummyClientGameState().toString(248));
    EXPECT_TRUE(contains(plain, "wildJoker=##   finishSlot=##   finishSeat=255   openDeck=[]\n"));
    EXPECT_FALSE(contains(plain, "Shared prizes"));
    EXPECT_FALSE(contains(plain, "Hand results"));
    EXPECT_FALSE(contains(plain, "seatsAtBatchStart"));
}

// Suits play no part: 7c and 7h have codes 20 and 22, and both give rank 5 when divided by four. A
// printed joker would give 13 and match no card, so it needs its own rule. Two equal values of -1
// must still not match.
TEST(RummyClientGameState, WildCards)
{
    struct Case
    {
        std::int32_t card;
        std::int32_t wild;
        bool matches;
    };
    const Case cases[] = {
        {card("As"), 52, true},        // a printed joker makes the aces wild
        {card("Kd"), 52, false},
        {card("7c"), card("7h"), true},
        {card("8h"), card("7h"), false},
        {card("7c"), -1, false},       // no wild joker: nothing is wild
        {-1, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRummyClientGameState::cardsMatchRank(c.card, c.wild), c.matches) << c.card << "/" << c.wild;
}

TEST(RummyClientGameState, Runs)
{
    // Cards may come in any order. The last argument decides whether the ace counts as low, and
    // with it A-2-3 is a run only when it is true.
    EXPECT_TRUE(CRummyClientGameState::isRun(cards({"7h", "5h", "6h"}), false));
    EXPECT_TRUE(CRummyClientGameState::isRun(cards({"3h", "Ah", "2h"}), true));
    EXPECT_FALSE(CRummyClientGameState::isRun(cards({"3h", "Ah", "2h"}), false));
    EXPECT_FALSE(CRummyClientGameState::isRun(cards({"5h", "5h", "6h"}), false));

    // Jokers fill gaps; spare ones do not matter; too few fail.
    EXPECT_TRUE(CRummyClientGameState::isRunWithJokers(cards({"5h", "8h"}), 2, 2, false));
    EXPECT_TRUE(CRummyClientGameState::isRunWithJokers(cards({"5h", "6h"}), 3, 2, false));
    // From 5 to 9 three ranks are missing, 6, 7 and 8, and two jokers cannot fill them.
    EXPECT_FALSE(CRummyClientGameState::isRunWithJokers(cards({"5h", "9h"}), 2, 2, false));
    // A repeated card breaks the run, however many jokers are at hand.
    EXPECT_FALSE(CRummyClientGameState::isRunWithJokers(cards({"5h", "5h"}), 4, 2, false));
    EXPECT_TRUE(CRummyClientGameState::isRunWithJokers(cards({"Ah", "3h"}), 1, 2, true));
}

// The kinds are 0 for no meld, 1 for a pure sequence, 2 for a sequence that needs jokers and 3 for
// a set. A set keeps kind 3 with or without jokers, and its limit of five cards does not apply to
// sequences, as the run of seven shows.
TEST(RummyClientGameState, MeldKinds)
{
    const std::int32_t none = -1;
    struct Case
    {
        Cards group;
        std::int32_t wild;
        int kind;
    };
    const Case cases[] = {
        {cards({"5h", "6h", "7h"}), none, 1},
        {cards({"5h", "7h", "Jk"}), none, 2},
        {cards({"9c", "9d", "9s"}), none, 3},
        {cards({"9c", "9c", "9s"}), none, 0},  // a suit twice
        {cards({"5h", "6h"}), none, 0},        // two cards
        {cards({"Ah", "2h", "3h"}), none, 1},  // ace low
        {cards({"Qh", "Kh", "Ah"}), none, 1},  // ace high
        {cards({"Kh", "Ah", "2h"}), none, 0},  // no wrap-around
        {cards({"5h", "6d", "7h"}), none, 0},
        // A wild card in its place keeps the sequence pure; elsewhere it is a joker.
        {cards({"5h", "6h", "7h"}), card("6c"), 1},
        {cards({"5h", "6c", "7h"}), card("6s"), 2},
        {cards({"5h", "6h", "Jk"}), none, 2},   // a printed joker never makes it pure
        {cards({"9c", "9d", "Jk"}), none, 3},
        {cards({"Jk", "Jk", "Jk"}), none, 3},   // no natural card: a set
        {cards({"9c", "9d", "9s", "9h", "Jk"}), none, 3},
        {cards({"9c", "9d", "9s", "9h", "Jk", "Jk"}), none, 0},  // a set has at most 5 cards
        {cards({"5h", "6h", "7h", "8h", "9h", "Th", "Jh"}), none, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRummyClientGameState::meldKind(c.group, c.wild), c.kind)
            << ::testing::PrintToString(c.group) << " wild " << c.wild;
}

// What counts depends on the other groups. Without a pure sequence even the set of nines costs 27;
// one pure sequence frees only itself; a second sequence, pure or with jokers, frees all the
// melds.
TEST(RummyClientGameState, HandPoints)
{
    const std::int32_t none = -1;
    struct Case
    {
        const char* what;
        CCardsSet hand;
        std::int32_t wild;
        std::int64_t points;
    };
    // The sums are written out by group. In the first case 5 and 6 count while the joker is free,
    // three nines make 27, and the king's 10 plus 2 make 12. In the capped case nine cards at ten
    // points each would make 90. The last case holds two kings but no part, and so costs nothing.
    const Case cases[] = {
        {"no pure group: everything but jokers counts",
         hand({cards({"5h", "6h", "Jk"}), cards({"9c", "9d", "9s"}), cards({"Kd", "2c"})}), none, 5 + 6 + 27 + 12},
        {"one pure group and a set: all but the pure group",
         hand({cards({"5h", "6h", "7h"}), cards({"9c", "9d", "9s"}), cards({"Kd"})}), none, 27 + 10},
        {"two pure groups: only what is no meld",
         hand({cards({"5h", "6h", "7h"}), cards({"Tc", "Jc", "Qc"}), cards({"9c", "9d", "9s"}), cards({"Kd", "2c"})}),
         none, 12},
        {"a pure group and a sequence with jokers: only what is no meld",
         hand({cards({"5h", "6h", "7h"}), cards({"Tc", "Jk", "Qc"}), cards({"4d", "4d"})}), none, 8},
        {"wild cards cost nothing",
         hand({cards({"4d", "4c", "3s"}), cards({"8c"})}), card("4h"), 3 + 8},
        {"capped at 80",
         hand({cards({"Kd", "Kc"}), cards({"Qd", "Qc"}), cards({"Jd", "Jc"}), cards({"Td", "Tc"}), cards({"Ad"})}),
         none, 80},
        {"no groups", CCardsSet(cards({"Kd", "Kc"})), none, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRummyClientGameState::handPoints(c.hand, c.wild), c.points) << c.what;

    // A card whose rank has no points: the unknown card.
    EXPECT_THROW(CRummyClientGameState::handPoints(hand({{-1, card("5h")}}), none), std::out_of_range);
}

}  // namespace

}  // namespace zad_rummy_client_game_state_test
