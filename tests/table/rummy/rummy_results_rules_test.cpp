// The rules of the end of a rummy deal: the results rows and their order, the result texts, the
// card strip of a hand, the third column by game type, deal and tournament, the next-game offer
// and the split offer's rows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "table/rummy/rummy_results_rules.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_results_rules_test
{

namespace
{

using namespace Poker::forms::rummy;

// Every field is derived from the seat index, so a test can tell from a value which seat it came
// from: seat 3 gets id 103, name "p3" and 30 points. Hands, shares, flags and the client's index
// are left to each test.
Poker::CRummyClientGameState stateWithSeats(std::size_t seats)
{
    Poker::CRummyClientGameState state(seats);
    for (std::size_t i = 0; i < seats; ++i)
    {
        state.seats[i].id = static_cast<std::uint32_t>(100 + i);
        state.seats[i].nk = zad::base::CStringUtf8(("p" + std::to_string(i)).c_str());
        state.seats[i].points = static_cast<std::int32_t>(i * 10);
    }
    return state;
}

// Kinds 1, 0, 5, 0 with scores 20, 0, 80, 3 read Win 0, Win 3, Lost 20, Drop 80; only the last hand
// counts, and a result for a seat the state lacks is left out.
TEST(RummyResultsRows, LastHandSortedByKindThenScore)
{
    Poker::CRummyClientGameState state = stateWithSeats(6);
    Poker::CRummyHandResults earlier(1);
    // Kind 0 in the older hand would add a fifth row, for seat 5, if hands were merged; the size
    // check below would then fail.
    earlier.m_results[5].type = 0;
    state.handResults.push_back(earlier);
    Poker::CRummyHandResults last(2);
    // Both arrays are indexed by seat, so seat 2 has kind 5 and score 80.
    const std::int32_t kinds[] = {1, 0, 5, 0};
    const std::int32_t scores[] = {20, 0, 80, 3};
    for (std::uint32_t seat = 0; seat < 4; ++seat)
    {
        last.m_results[seat].type = kinds[seat];
        last.m_results[seat].score = scores[seat];
        last.m_results[seat].funds = 1000 + seat;
    }
    // Seat 40 lies past the six seats. Its kind is a winning one, so if it were kept it would sort
    // in among the winners and shift the expected rows.
    last.m_results[40].type = 0;
    state.handResults.push_back(last);
    const std::vector<CResultsRow> rows = resultsRowsOf(state);
    ASSERT_EQ(rows.size(), 4u);
    // Seats 1 and 3 share kind 0, so their scores 0 and 3 decide between them; then come kind 1 of
    // seat 0 and kind 5 of seat 2.
    const std::int32_t wantSeat[] = {1, 3, 0, 2};
    const std::int32_t wantScore[] = {0, 3, 20, 80};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].seatIndex, wantSeat[i]) << i;
        EXPECT_EQ(rows[i].score, wantScore[i]) << i;
        // A row joins two sources: the funds come from the hand's result (1003 for seat 3), while
        // the total and the name come from the seat in the state (30 and "p3").
        EXPECT_EQ(rows[i].funds, 1000 + wantSeat[i]) << i;
        EXPECT_EQ(rows[i].total, wantSeat[i] * 10) << i;
        EXPECT_EQ(std::string(rows[i].name.c_str()), "p" + std::to_string(wantSeat[i])) << i;
    }
    state.handResults.clear();
    EXPECT_TRUE(resultsRowsOf(state).empty());
}

// The same kind can read differently by game type: 5 is a drop in a 'W' game but a plain loss in a
// 'V' game. Kinds 0 and 6 share the winner's text. A kind outside 0 to 7 must give an empty string
// and not a null pointer, since EXPECT_STREQ tells the two apart.
TEST(RummyResultsRows, TextsByKindAndGameType)
{
    struct Case
    {
        std::int32_t type;
        std::int32_t game;
        const char* key;
    } cases[] = {
        {0, 'A', "dlg.table-rummy-results.player-win"},
        {6, 'W', "dlg.table-rummy-results.player-win"},
        {1, 'A', "dlg.table-rummy-results.player-lost"},
        {2, 'A', "dlg.table-rummy-results.player-init-drop"},
        {3, 'W', "dlg.table-rummy-results.player-wrong-declare"},
        {4, 'W', "dlg.table-rummy-results.player-mid-drop"},
        {5, 'W', "dlg.table-rummy-results.player-drop"},
        {5, 'V', "dlg.table-rummy-results.player-lost"},
        {7, 'A', "dlg.table-rummy-results.player-play"},
        {8, 'A', ""},
        {-1, 'V', ""},
    };
    // The cast prints the game type as its letter; without it the failure message would run two
    // numbers together.
    for (const Case& c : cases)
        EXPECT_STREQ(resultTextKey(c.type, c.game), c.key) << c.type << char(c.game);
}

// 13 cards in groups of 3, 3, 3 and 4 in a strip 300 × 60 with a 50 × 70 reference card: card width
// 42.86, step (300 − 171.43) ÷ 12 = 10.71, the groups one card width apart, the last card ending at
// the strip's right edge.
TEST(RummyCardStrip, GroupsStandOneCardApart)
{
    const CCardStrip strip = cardStripOf({3, 3, 3, 4}, 300, 60, 50, 70);
    EXPECT_NEAR(strip.cardWidth, 42.857, 0.001);
    // The list follows from a step of 10 and a gap of 42, both cut to whole pixels. The first
    // group stands at 0, 10 and 20, and the next starts at 20 + 10 + 42 = 72.
    const std::vector<std::int32_t> want = {0, 10, 20, 72, 82, 92, 144, 154, 164, 216, 226, 236, 246};
    EXPECT_EQ(strip.lefts, want);
    EXPECT_LE(strip.lefts.back() + strip.cardWidth, 300.0);
    // Cutting the fractions leaves the last card short of the edge: 246 + 42.86 = 288.86. The
    // allowance of 13 covers that loss.
    EXPECT_GE(strip.lefts.back() + strip.cardWidth, 300.0 - 13);
}

TEST(RummyCardStrip, OneGroupSpreadsAndOneCardStandsAtTheLeft)
{
    // (200 − 40) ÷ 4 = 40.
    const CCardStrip five = cardStripOf({5}, 200, 56, 20, 28);
    EXPECT_DOUBLE_EQ(five.cardWidth, 40.0);
    EXPECT_EQ(five.lefts, (std::vector<std::int32_t>{0, 40, 80, 120, 160}));
    // With one card the divisor, cards less one, is 0, so this case must not reach the division.
    EXPECT_EQ(cardStripOf({1}, 200, 56, 20, 28).lefts, std::vector<std::int32_t>{0});
    EXPECT_TRUE(cardStripOf({}, 200, 56, 20, 28).lefts.empty());
    // A card skin without a reference picture draws nothing and divides by nothing.
    EXPECT_TRUE(cardStripOf({13}, 200, 56, 20, 0).lefts.empty());
    EXPECT_TRUE(cardStripOf({13}, 0, 0, 20, 28).lefts.empty());
    // Hundreds of cards and more groups than fit stay inside the strip.
    const CCardStrip many = cardStripOf(std::vector<std::size_t>(20, 12), 200, 56, 20, 28);
    // Twenty groups at card width 40 need 800 of the 200 available, so the plain step formula
    // would turn negative. The highest left allowed is 160, where a whole card still ends at 200.
    ASSERT_EQ(many.lefts.size(), 240u);
    for (std::int32_t left : many.lefts)
    {
        EXPECT_GE(left, 0);
        EXPECT_LE(left, 160);
    }
}

// The group sizes have the form cardStripOf takes as its first argument, and it returns one
// position for each card counted. Their sum must therefore match the cards really held, or there
// would be positions without a card.
TEST(RummyCardStrip, GroupsOfACardSet)
{
    Poker::CCardsSet one(std::vector<std::int32_t>{1, 2, 3});
    // A set without parts counts as one group of all its cards.
    EXPECT_EQ(cardGroupsOf(one), std::vector<std::size_t>{3});
    Poker::CCardsSet parted(std::vector<std::int32_t>{1, 2, 3, 4, 5});
    parted.addPart(2);
    parted.addPart(3);
    EXPECT_EQ(cardGroupsOf(parted), (std::vector<std::size_t>{2, 3}));
    // Parts that claim more cards than the set holds are cut to what it has.
    Poker::CCardsSet lying(std::vector<std::int32_t>{1, 2, 3});
    lying.addPart(2);
    lying.addPart(200);
    // The first part takes 2 of the 3 cards, so the part claiming 200 gets the 1 that is left.
    EXPECT_EQ(cardGroupsOf(lying), (std::vector<std::size_t>{2, 1}));
    EXPECT_TRUE(cardGroupsOf(Poker::CCardsSet()).empty());
}

// The third column over game type, deal position and tournament, with and without the totals
// caption.
TEST(RummyResultsColumns, HeaderAndMoneyByTableAndDeal)
{
    // The braces of the columns give game type, tournament, current deal, number of deals and
    // whether there is a caption-total. Totals show in the last deal of a 'V' or 'W' game outside
    // a tournament, with or without that caption. The caption only decides whether the funds
    // heading goes to the right text or replaces the total heading in the sub text; the money
    // stands at the right either way.
    struct Case
    {
        const char* name;
        CResultsColumns columns;
        bool totals;
        const char* subText;
        const char* rightText;
        MoneyPlace money;
    } cases[] = {
        {"points rummy", {'A', false, 0, 0, true}, false, "dlg.table-rummy-results.list-view.hdr.funds", "",
         MoneyPlace::SubText},
        {"points rummy, tournament", {'A', true, 0, 0, true}, false, "dlg.table-rummy-results.list-view.hdr.total",
         "", MoneyPlace::SubText},
        {"deals, before the last deal", {'V', false, 2, 3, true}, false, "dlg.table-rummy-results.list-view.hdr.total",
         "", MoneyPlace::None},
        {"deals, last deal with caption-total", {'V', false, 3, 3, true}, true,
         "dlg.table-rummy-results.list-view.hdr.total", "dlg.table-rummy-results.list-view.hdr.funds",
         MoneyPlace::RightText},
        {"pool, last deal without caption-total", {'W', false, 3, 3, false}, true,
         "dlg.table-rummy-results.list-view.hdr.funds", "", MoneyPlace::RightText},
        {"pool, tournament, last deal", {'W', true, 3, 3, true}, false, "dlg.table-rummy-results.list-view.hdr.total",
         "", MoneyPlace::None},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(showTotals(c.columns), c.totals) << c.name;
        const CHeaderTexts header = thirdColumnHeader(c.columns);
        EXPECT_STREQ(header.subText, c.subText) << c.name;
        EXPECT_STREQ(header.rightText, c.rightText) << c.name;
        EXPECT_EQ(moneyPlace(c.columns), c.money) << c.name;
    }
}

// The common start of the offer cases: a client at the table with a row in the results. Each case
// then changes only what it is about, and money it leaves out counts as 0.
COfferInput seated(std::int32_t game)
{
    COfferInput input;
    input.gameType = game;
    input.seated = true;
    input.hasRow = true;
    return input;
}

TEST(RummyNextGameOffer, ByGameTypeResultAndMoney)
{
    // This has to stay a compile-time constant, because the lambda in the last case reads it
    // without capturing it. Three such amounts would overflow if simply added; the sum must stop
    // at the limit, which still covers the amount needed.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        const char* name;
        COfferInput input;
        OfferKind kind;
        std::int64_t available;
    };
    // The input is taken by value, so an edit changes only this case's copy.
    auto with = [](COfferInput input, auto edit)
    {
        edit(input);
        return input;
    };
    // In 'V' and 'W' games the money matters only when the client may go on; the kind of result
    // then picks the offer. In the pool winner's case, counting the 150 twice would give 300 and
    // wrongly pass the 200 needed. A tournament rules out even the lost batch notice.
    const Case cases[] = {
        {"points: 50 + nothing of −20 + 10 < 100",
         with(seated('A'), [](COfferInput& i) { i.balance = 50, i.funds = -20, i.seatMoney = 10, i.needed = 100; }),
         OfferKind::NotEnoughMoney, 60},
        {"points: enough", with(seated('A'), [](COfferInput& i) { i.balance = 100, i.needed = 100; }),
         OfferKind::None, 100},
        {"pool split: 300 ≥ 200",
         with(seated('W'), [](COfferInput& i) { i.mayGoOn = true, i.type = 6, i.funds = 300, i.needed = 200; }),
         OfferKind::PlayAgainSplit, 300},
        {"pool winner: winnings counted once",
         with(seated('W'), [](COfferInput& i) { i.mayGoOn = true, i.type = 0, i.funds = 150, i.needed = 200; }),
         OfferKind::NotEnoughMoney, 150},
        {"deals winner with enough",
         with(seated('V'), [](COfferInput& i) { i.mayGoOn = true, i.type = 0, i.funds = 250, i.needed = 200; }),
         OfferKind::PlayAgainWinner, 250},
        {"deals loser with enough",
         with(seated('V'), [](COfferInput& i) { i.mayGoOn = true, i.type = 1, i.balance = 500, i.needed = 200; }),
         OfferKind::PlayAgainLoser, 500},
        {"pool loser short of money",
         with(seated('W'), [](COfferInput& i) { i.mayGoOn = true, i.type = 1, i.balance = 100, i.needed = 200; }),
         OfferKind::NotEnoughMoney, 100},
        {"deals, lost batch", with(seated('V'), [](COfferInput& i) { i.lostBatch = true; }), OfferKind::LostBatch, 0},
        {"deals, not going on and not lost", seated('V'), OfferKind::None, 0},
        {"tournament", with(seated('W'), [](COfferInput& i) { i.tournament = true, i.lostBatch = true; }),
         OfferKind::None, 0},
        {"unseated", with(seated('A'), [](COfferInput& i) { i.seated = false, i.needed = 100; }), OfferKind::None, 0},
        {"no row of the client", with(seated('A'), [](COfferInput& i) { i.hasRow = false, i.needed = 100; }),
         OfferKind::None, 0},
        {"amounts at the 64-bit limit hold there",
         with(seated('A'), [](COfferInput& i) { i.balance = kMax, i.funds = kMax, i.seatMoney = kMax, i.needed = kMax; }),
         OfferKind::None, kMax},
    };
    for (const Case& c : cases)
    {
        const COffer offer = nextGameOffer(c.input);
        EXPECT_EQ(offer.kind, c.kind) << c.name;
        // A case that expects no offer and an amount of 0 leaves the returned amount unchecked.
        if (c.kind != OfferKind::None || c.available != 0)
        {
            EXPECT_EQ(offer.available, c.available) << c.name;
        }
    }
}

TEST(RummySplitRows, PositiveSharesAndTheClientsAnswer)
{
    Poker::CRummyClientGameState state = stateWithSeats(4);
    state.clientIdx = 2;
    // More shares than seats: the extra ones name nobody.
    state.sharedPrizes = {500, 0, 300, -20, 900};
    state.seats[0].flags = kSplitAnsweredSeatFlag | kSplitAcceptedSeatFlag;
    // Starting from true shows that splitRowsOf writes the answer itself: seat 2, the client's,
    // has not answered yet, so it must come back false.
    bool own = true;
    std::vector<CSplitRow> rows = splitRowsOf(state, &own);
    // Of the four real seats, those with shares 0 and −20 get no row, so row 1 belongs to seat 2.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seatIndex, 0);
    EXPECT_EQ(rows[0].prize, 500);
    EXPECT_TRUE(rows[0].answered);
    EXPECT_TRUE(rows[0].accepted);
    EXPECT_EQ(rows[1].seatIndex, 2);
    EXPECT_FALSE(rows[1].answered);
    EXPECT_FALSE(own);
    EXPECT_EQ(clientSharedPrize(state), 300);

    // Answered without the accepted flag is a refusal. The client's own answer still turns true,
    // as it tells that he answered and not that he agreed.
    state.seats[2].flags = kSplitAnsweredSeatFlag;
    rows = splitRowsOf(state, &own);
    EXPECT_TRUE(own);
    EXPECT_FALSE(rows[1].accepted);

    // A client seat past the shares, or no seat at all, has no share.
    state.sharedPrizes = {500};
    EXPECT_EQ(clientSharedPrize(state), 0);
    state.clientIdx = 255;
    EXPECT_EQ(clientSharedPrize(state), 0);
    state.sharedPrizes.clear();
    EXPECT_TRUE(splitRowsOf(state, &own).empty());
    // The flag was still true from the call before, so it has to be reset even when there are no
    // rows.
    EXPECT_FALSE(own);
}

}  // namespace

}  // namespace zad_rummy_results_rules_test
