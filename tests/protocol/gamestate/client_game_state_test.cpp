/*
 * Tests the poker state that builds on the base state: its bytes, its text and its queries over
 * Chinese poker results. On the wire the poker fields follow the base fields, so expected bytes
 * are joined from two constants, one for each part. filledState() supplies one richly filled state
 * for the round trip, cut-off, clone, pot and text tests. The result queries take seat indexes and
 * match records by the player ids of those seats, so these tests set the ids first. The last test
 * builds card rows from short texts and has their order judged under two game types.
 */
#include "protocol/gamestate/client_game_state.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "config/core/game_parameters.h"
#include "protocol/core/protocol_version.h"
#include "protocol/records/cards_set.h"
#include "tests/protocol/gamestate/gamestate_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_client_game_state_test
{

using namespace gamestatetest;
using Poker::CChineseHandResults;
using Poker::CChineseP2PResult;
using Poker::CChinesePlayerHandResults;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;

namespace
{

// The default bytes are expected to be equal at each of these versions; the round trip further
// down uses only the last two.
constexpr std::uint32_t kVersions[] = {0, 190, 248, Poker::kNewestProtocolVersion};

// The bytes of a new base state.
const Bytes kDefaultBase = hex({0, 0, 0, 0,                       // flags
                                0x00, 'H', 'F',                   // tableState, gameType, potType
                                0x00,                             // no seats
                                0, 0, 0, 0, 0,                    // desk
                                0x00,                             // no actions
                                0xFF, 0xFF, 0xFF, 0x00,           // dealer, active, client, entry
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // gameId, tableId, tournId
                                0x00, 0x00, 'N',                  // level, round, pause type
                                0xFF, 0xFF,                       // pausedSec -1
                                0, 0, 0, 0, 0, 0,                 // secPerMove, secRemains, secTimeBank
                                0x00});                           // no seat rakes

// The poker fields of a new poker state.
const Bytes kDefaultPoker = hex({0x00,                    // no side pots
                                 0xFF, 0xFF,              // sbIdx, bbIdx
                                 0, 0, 0, 0, 0,           // callFunds .. maxBet
                                 0, 0, 0, 0, 0, 0, 0, 0,  // four empty texts
                                 0, 0, 0,                 // three empty record lists
                                 0, 0, 0, 0,              // batches
                                 0x00});                  // lowerCard

// Plain substring search, used to look for single lines without pinning the whole text.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A state with something in every poker field.
CClientGameState filledState()
{
    // This constructor leaves gameType at 0, hence the explicit 'H' on the next line. Seat 2 stays
    // empty.
    CClientGameState state(3);
    state.gameType = 'H';
    state.flags = CClientGameStateBase::kRunTwice | CClientGameStateBase::kFlagA;
    state.seats[0].id = 7;
    // kChanged is needed for the seat to be written in full; without it the id and cash would not
    // reach the reader.
    state.seats[0].flags = Poker::CBaseSeat::kChanged | Poker::CBaseSeat::kInHand;
    state.seats[0].cash = 1500;
    state.seats[1].id = 9;
    state.seats[1].flags = Poker::CBaseSeat::kChanged;
    state.desk.addBoardCard(51);
    state.desk.addFundsToPot(300);
    state.sidePots = {300, 1000000};
    state.sbIdx = 1;
    state.bbIdx = 2;
    state.callFunds = 20;
    state.minRaiseFunds = 40;
    state.maxRaiseFunds = 1500;
    state.stepFunds = 10;
    state.maxBet = 40;
    // Newlines and tabs are part of the value: seatCombinationName() splits by them, and the text
    // output must print them unaltered.
    state.highCName = "a pair of Aces\n\tx\ty";
    state.lowCName = "8-low";
    state.highCMnemo = "1.51,50";
    state.lowCMnemo = "L";
    state.p2pResults = {CChineseP2PResult(7, 9, -3), CChineseP2PResult(9, 11, 5)};
    state.playerHandResults = {CChinesePlayerHandResults(7)};
    state.playerHandResults[0].extraPoints = -2;
    state.handResults = {CChineseHandResults(1), CChineseHandResults(2)};
    state.handResults[0].scores = {{7, 3}};
    // Player 7 has scores in both hands and player 9 only in the second, so a mix-up between the
    // hands shows.
    state.handResults[1].scores = {{7, -1}, {9, 4}};
    state.chineseBatchCount = 4;
    state.chineseBatchIndex = 2;
    state.mixedBatchCount = 8;
    state.mixedBatchIndex = 5;
    // A negative value differs from the default 0 and shows that the sign survives the trip.
    state.lowerCard = -1;
    return state;
}

// Fixes the order on the wire: the 42 bytes of the base come first and the 24 poker bytes follow.
TEST(ClientGameState, DefaultStateWritesTheBaseThenThePokerDefaults)
{
    const CClientGameState state;
    for (std::uint32_t version : kVersions)
        EXPECT_EQ(bytesOf(state, version), join({kDefaultBase, kDefaultPoker})) << version;
}

// A state made with a seat count starts with one side pot of 0, whereas the default constructor
// leaves the list empty.
TEST(ClientGameState, NineSeatStateStartsWithOneMainPotOfZero)
{
    const CClientGameState state(9);
    ASSERT_EQ(state.seats.size(), 9u);
    EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(state.gameType, 0);

    const Bytes bytes = bytesOf(state, 248);
    // Base with nine empty seats and gameType 0, then side pots: count 01 and the pot 00.
    const std::size_t pokerStart = kDefaultBase.size() + 9;
    // An empty seat adds one byte, so the poker part starts at 42 + 9 = 51. The length is checked
    // first because the next lines index past that point.
    ASSERT_GT(bytes.size(), pokerStart + 2);
    EXPECT_EQ(bytes[5], 0x00);  // gameType
    EXPECT_EQ(bytes[pokerStart], 0x01);
    EXPECT_EQ(bytes[pokerStart + 1], 0x00);
}

// Equal bytes after a second write show that what was written came back. They cannot show a field
// missing from both write() and read(), so single fields are compared with the source state too.
TEST(ClientGameState, WireRoundTripKeepsEveryPokerField)
{
    const CClientGameState state = filledState();
    for (std::uint32_t version : {248u, Poker::kNewestProtocolVersion})
    {
        const Bytes bytes = bytesOf(state, version);
        CClientGameState back;
        readAll(back, bytes, version);
        EXPECT_EQ(bytesOf(back, version), bytes);
        EXPECT_EQ(back.sidePots, state.sidePots);
        EXPECT_EQ(back.sbIdx, 1u);
        EXPECT_EQ(back.bbIdx, 2u);
        EXPECT_EQ(back.callFunds, 20);
        EXPECT_EQ(back.maxRaiseFunds, 1500);
        EXPECT_EQ(str(back.highCName), str(state.highCName));
        ASSERT_EQ(back.p2pResults.size(), 2u);
        EXPECT_EQ(back.p2pResults[0].points, -3);
        ASSERT_EQ(back.playerHandResults.size(), 1u);
        EXPECT_EQ(back.playerHandResults[0].playerId, 7u);
        EXPECT_EQ(back.playerHandResults[0].extraPoints, -2);
        ASSERT_EQ(back.handResults.size(), 2u);
        // Looks into the second hand, where player 9 has 4; this also covers the nested score
        // list.
        EXPECT_EQ(back.handResults[1].scoreOf(9), 4);
        EXPECT_EQ(back.chineseBatchIndex, 2u);
        EXPECT_EQ(back.mixedBatchCount, 8u);
        EXPECT_EQ(back.lowerCard, -1);
        // Set while reading and not taken from the bytes. The clock is not fixed in this suite, so
        // only its presence is checked.
        EXPECT_FALSE(back.receivedAt.empty());
    }
}

TEST(ClientGameState, ReadReplacesListsAndShortDataOnlyFailsTheStream)
{
    const Bytes bytes = bytesOf(filledState(), 248);

    CClientGameState reused = filledState();
    // The target starts with four side pots and the bytes carry two. Reading must give 2;
    // appending would give 6.
    reused.sidePots = {1, 2, 3, 4};
    readAll(reused, bytes, 248);
    EXPECT_EQ(reused.sidePots.size(), 2u);
    EXPECT_EQ(reused.p2pResults.size(), 2u);

    // Tries each length short of the full one. Even without just the final byte the read has to
    // return normally and leave the stream failed.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        CClientGameState state;
        Poker::CInStream in(bytes.data(), cut, 248);
        state.read(in);
        EXPECT_TRUE(in.failed()) << "cut at " << cut;
    }
}

TEST(ClientGameState, CloneIsAPokerStateAndOwnsItsCopy)
{
    const CClientGameState state = filledState();
    std::unique_ptr<CClientGameStateBase> copy = state.clone();
    // The cast proves that the clone is a poker state and gives access to sidePots; the ASSERT
    // keeps a null pointer from being used below.
    auto* poker = dynamic_cast<CClientGameState*>(copy.get());
    ASSERT_NE(poker, nullptr);
    EXPECT_EQ(bytesOf(*poker, 248), bytesOf(state, 248));
    // Changing the copy must leave the original at 300, so the list may not be shared.
    poker->sidePots[0] = 1;
    EXPECT_EQ(state.sidePots[0], 300);
}

// The filled state has pots of 300 and 1000000. Both become 0 but stay in the list, so code that
// goes by the number of pots still finds two.
TEST(ClientGameState, ClearPotsZeroesEveryPotAndKeepsTheirNumber)
{
    CClientGameState state = filledState();
    state.clearPots();
    EXPECT_EQ(state.desk.pot(), 0);
    EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{0, 0}));
}

TEST(ClientGameState, TextLines)
{
    const std::string text = str(filledState().toString(248));
    // rfind() with position 0 can match only at the start, so this tests that the text begins with
    // the class name.
    EXPECT_EQ(text.rfind("CClientGameState( tableState=0 gameType=", 0), 0u) << text;
    // The leading newline ties a fragment to the start of its line. Batches are printed as index
    // before count, so index 2 of count 4 gives 2/4, and list entries are numbered from 0, which
    // puts hand number 2 at position 1.
    const char* const lines[] = {
        "\nSide pots [ 300 1000000 ]\n",
        "\ndealerIdx=255 SBIdx=1 BBIdx=2   activeIdx=255   clientIdx=255   playerEntryIdx=0\n",
        "\ncallFunds=20   minRaiseFunds=40   maxRaiseFunds=1500   stepFunds=10   maxBet=40\n",
        "\nFlags=[_TA_]\n",
        "\nhighCName=a pair of Aces\n\tx\ty\nlowCName=8-low\nhighCMnemo=1.51,50\nlowCMnemo=L\n",
        "\nchineseBatch=2/4\nmixedBatch=5/8",
        "\n  0. CChineseP2PResult( playerId=7, opponentId=9, points=-3 )\n",
        "\n  1. CChineseHandResults( handNumber=2 )\n",
        "\nLowerCard=-1",
    };
    for (const char* line : lines)
        EXPECT_TRUE(contains(text, line)) << "missing: " << line << "\nin:\n" << text;

    // A default state leaves out the batch, lower card and result sections, but still prints the
    // side pot and flags lines when they have nothing to show.
    const std::string plain = str(CClientGameState().toString(248));
    EXPECT_FALSE(contains(plain, "chineseBatch"));
    EXPECT_FALSE(contains(plain, "mixedBatch"));
    EXPECT_FALSE(contains(plain, "LowerCard"));
    EXPECT_FALSE(contains(plain, "CChinese"));
    EXPECT_TRUE(contains(plain, "\nSide pots [ ]\n"));
    EXPECT_TRUE(contains(plain, "\nFlags=[____]\n"));
}

// highCName may hold one line per seat, and a line may hold three names split by tabs, one per
// row.
TEST(ClientGameState, SeatCombinationName)
{
    CClientGameState state(3);
    // Two lines cannot be matched to three seats, so the whole text comes back whatever seat is
    // asked for.
    state.highCName = "two lines\nonly";
    EXPECT_EQ(str(state.seatCombinationName(0, 1)), "two lines\nonly");

    state.highCName = "front\tmiddle\tback\nflush\nstraight";
    struct Case
    {
        std::size_t seat;
        std::size_t row;
        const char* name;
    };
    // Seat 0 has three parts and gets the one for the row. Seats 1 and 2 have a single name, which
    // serves any row: row 2 of seat 1 is still "flush".
    const Case cases[] = {
        {0, 0, "front"}, {0, 1, "middle"}, {0, 2, "back"}, {1, 0, "flush"}, {1, 2, "flush"}, {2, 1, "straight"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(state.seatCombinationName(c.seat, c.row)), c.name) << c.seat << "/" << c.row;

    state.highCName = "a\tb\nc\nd";  // two texts on a line: the whole line for every row
    EXPECT_EQ(str(state.seatCombinationName(0, 2)), "a\tb");
    EXPECT_THROW(state.seatCombinationName(3, 0), std::out_of_range);
}

TEST(ClientGameState, ChineseResultQueries)
{
    CClientGameState state(3);
    state.seats[0].id = 7;
    state.seats[1].id = 9;
    state.seats[2].id = 11;
    // Records name players by id, in either order and with points seen from the first one. The
    // seats hold ids 7, 9 and 11, so two of these records run against the seat order.
    state.p2pResults = {CChineseP2PResult(9, 7, 40), CChineseP2PResult(9, 11, 5), CChineseP2PResult(11, 7, 2)};

    struct P2P
    {
        std::size_t a;
        std::size_t b;
        std::uint32_t player;
        std::uint32_t opponent;
        std::int32_t points;
    };
    // Seats 0 and 2 ask for player 7 against 11, while the record says 11 won 2 from 7; the answer
    // is therefore -2.
    const P2P pairs[] = {
        {0, 1, 7, 9, -40},  // stored the other way round: swapped and negated
        {1, 0, 9, 7, 40},
        {1, 2, 9, 11, 5},
        {0, 2, 7, 11, -2},
    };
    for (const P2P& p : pairs)
    {
        const CChineseP2PResult r = state.p2pResult(p.a, p.b);
        EXPECT_EQ(r.playerId, p.player) << p.a << "-" << p.b;
        EXPECT_EQ(r.opponentId, p.opponent) << p.a << "-" << p.b;
        EXPECT_EQ(r.points, p.points) << p.a << "-" << p.b;
    }
    // Removes the only record between players 11 and 7, so the pair of seats 0 and 2 has none. The
    // answer is then a blank record with id 0, not an exception.
    state.p2pResults.pop_back();
    const CChineseP2PResult none = state.p2pResult(0, 2);
    EXPECT_EQ(none.playerId, 0u);
    EXPECT_EQ(none.points, 0);

    // Won minus lost over every entry.
    EXPECT_EQ(state.seatPoints(0).points, -40);
    // Player 9 won 40 from player 7 and 5 from player 11, together 45. The removed record no
    // longer counts; with it seat 0 would have -42 and seat 2 would have -3.
    EXPECT_EQ(state.seatPoints(1).points, 45);
    EXPECT_EQ(state.seatPoints(2).points, -5);

    state.playerHandResults = {CChinesePlayerHandResults(9)};
    state.playerHandResults[0].extraPoints = 6;
    EXPECT_EQ(state.playerHandResultsOf(1).extraPoints, 6);
    // No record exists for player 11. Unlike p2pResult(), this query still fills in the player id
    // and supplies three rows, so callers can index them.
    const CChinesePlayerHandResults empty = state.playerHandResultsOf(2);
    EXPECT_EQ(empty.playerId, 11u);
    EXPECT_EQ(empty.rows.size(), 3u);

    EXPECT_THROW(state.seatPoints(3), std::out_of_range);
    EXPECT_THROW(state.playerHandResultsOf(3), std::out_of_range);
    // The second seat index is checked as well, not only the first.
    EXPECT_THROW(state.p2pResult(0, 3), std::out_of_range);
}

TEST(ClientGameState, HandResultsFor)
{
    CClientGameState state;
    state.handResults = {CChineseHandResults(1), CChineseHandResults(2)};
    state.handResults[0].scores = {{7, 3}, {9, 1}};
    state.handResults[1].scores = {{7, -1}, {11, 4}};

    // -1 asks for the sum over the hands. Player 7 gets 3 - 1 = 2, while players 9 and 11 appear
    // in one hand each and keep 1 and 4.
    const CChineseHandResults total = state.handResultsFor(-1);
    EXPECT_EQ(total.handNumber, -1);
    EXPECT_EQ(total.scoreOf(7), 2);
    EXPECT_EQ(total.scoreOf(9), 1);
    EXPECT_EQ(total.scoreOf(11), 4);
    EXPECT_EQ(total.scores.size(), 3u);

    // The argument is matched against handNumber and is not a position: hand 2 sits at index 1.
    const CChineseHandResults second = state.handResultsFor(2);
    EXPECT_EQ(second.handNumber, 2);
    EXPECT_EQ(second.scoreOf(11), 4);

    // An unknown hand gives an empty result that keeps the requested number.
    const CChineseHandResults missing = state.handResultsFor(5);
    EXPECT_EQ(missing.handNumber, 5);
    EXPECT_TRUE(missing.scores.empty());
}

// "5h" -> its code.
std::int32_t card(const std::string& text)
{
    // The code is rank position times 4 plus suit position: "2c" is 0, "5h" is 3 * 4 + 2 = 14 and
    // "As" is 51. Ranks must be upper case and suits lower case, because a character that is not
    // found gives npos and a meaningless code.
    static const std::string ranks = "23456789TJQKA";
    static const std::string suits = "cdhs";
    return static_cast<std::int32_t>(ranks.find(text[0]) * 4 + suits.find(text[1]));
}

// Front, middle and back rows as the three parts of one set.
Poker::CCardsSet rows(std::initializer_list<const char*> front, std::initializer_list<const char*> middle,
                      std::initializer_list<const char*> back)
{
    Poker::CCardsSet set;
    for (const auto& row : {front, middle, back})
    {
        for (const char* text : row)
            set.appendCards({card(text)});
        // Closes the row just appended by giving its length. The cases below yield parts of 3, 5
        // and 5 cards.
        set.addPart(static_cast<std::int32_t>(row.size()));
    }
    return set;
}

// Runs the arrangement check on real hands for two game types that judge the middle row
// differently.
TEST(ClientGameState, ChineseArrangementOnTheHandEvaluator)
{
    struct Case
    {
        const char* what;
        std::int32_t gameType;
        Poker::CCardsSet cards;
        bool valid;
    };
    // Under 'F' the rows must grow stronger: a pair of twos, two pair, a flush. Under 'L' the
    // middle is a low hand: ten high passes although the front pair would beat it, while jack high
    // or a pair fails. The back is still measured against the front, so king high behind a pair of
    // twos is refused.
    const Case cases[] = {
        {"rising rows", 'F',
         rows({"2c", "2d", "3h"}, {"5c", "5d", "6h", "6s", "9c"}, {"Ah", "Kh", "7h", "4h", "2h"}), true},
        {"middle below front", 'F',
         rows({"Ac", "Ad", "3h"}, {"5c", "5d", "6h", "7s", "9c"}, {"Ah", "Kh", "7h", "4h", "2h"}), false},
        {"back below middle", 'F',
         rows({"2c", "2d", "3h"}, {"5c", "5d", "6h", "6s", "9c"}, {"Ks", "Qd", "9h", "7c", "4s"}), false},
        {"ten-high middle", 'L',
         rows({"2c", "2d", "3h"}, {"Ts", "8d", "6h", "4c", "3s"}, {"Ah", "Kh", "7h", "4h", "2h"}), true},
        {"jack-high middle", 'L',
         rows({"2c", "2d", "3h"}, {"Js", "8d", "6h", "4c", "3s"}, {"Ah", "Kh", "7h", "4h", "2h"}), false},
        {"paired middle", 'L',
         rows({"2c", "2d", "3h"}, {"5c", "5d", "6h", "4c", "3s"}, {"Ah", "Kh", "7h", "4h", "2h"}), false},
        {"back not above front", 'L',
         rows({"2c", "2d", "3h"}, {"Ts", "8d", "6h", "4c", "3s"}, {"Ks", "Qd", "9h", "7c", "5s"}), false},
    };
    for (const Case& c : cases)
    {
        // The rules come from the game type alone, so the same cards could be judged differently
        // under 'F' and 'L'.
        const Poker::CGameParameters rules = Poker::CGameParameters::forGameType(c.gameType);
        EXPECT_EQ(CClientGameState::isChineseArrangementValid(rules, {}, c.cards), c.valid) << c.what;
    }
}

}  // namespace

}  // namespace zad_client_game_state_test
