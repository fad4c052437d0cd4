/*
 * Builds client game states in memory and checks how they are written to bytes, read back,
 * printed, cloned, moved and queried. Most wire tests fill a state, turn it into bytes with
 * bytesOf(), and pass those to readBack(), which reads them into a new state at version 248. Byte
 * offsets used in the tests rest on the default layout spelled out in the first one. The fixture
 * loads the text converters once and fixes the clock around each test, because reading stamps a
 * receive time and printing needs converter texts. Later tests work on in-memory states alone:
 * seat and cash queries, turn changes, boards and pots.
 */
#include "protocol/gamestate/client_game_state_base.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "config/core/value_text_converters.h"
#include "protocol/core/protocol_version.h"
#include "tests/protocol/gamestate/gamestate_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_client_game_state_base_test
{

using namespace gamestatetest;
using Poker::CBaseSeat;
using Poker::CClientGameStateBase;
using Poker::CClientSeat;

namespace
{

// A default state must give the same bytes at each of these versions, so a field that is added for
// newer versions and written by default breaks the first test.
constexpr std::uint32_t kVersions[] = {0, 190, 248, Poker::kNewestProtocolVersion};

// A state of another game: clones to its own type.
class CDerivedState : public CClientGameStateBase
{
public:
    using CClientGameStateBase::CClientGameStateBase;
    // Unknown to the base class, so it survives a clone only if the copy was made as a
    // CDerivedState.
    int extra = 0;

protected:
    // Copy-constructs from *this with the derived type named, which carries both the base part and
    // extra. Each further derived class needs its own override, or its clone would be an object of
    // the parent type.
    std::unique_ptr<CClientGameStateBase> doClone() const override { return std::make_unique<CDerivedState>(*this); }
};

// A state that forgot to clone itself.
class CForgetfulState : public CClientGameStateBase
{
};

// Holds the process-wide setup that the tests lean on: converter texts for toString() and a fixed
// UTC clock for the receive time.
class ClientGameStateBase : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The Text test looks up items of the converters
    // directly, so they have to be filled by then.
    static void SetUpTestSuite() { initValueTextConverters(); }
    // 1700000000 seconds after the Unix epoch is 2023-11-14 22:13:20 UTC, the text that
    // ReadSixSeatsIntoANewState expects in receivedAt.
    void SetUp() override { zad::base::clock::setUtcClockForTests([] { return std::int64_t{1700000000}; }); }
    // Replaces the fixed clock with an empty function, so that it does not stay installed for
    // tests that run later in the same program.
    void TearDown() override { zad::base::clock::setUtcClockForTests({}); }
};

// Makes an occupied seat that is written in full. kChanged is added to whatever flags the caller
// gives, because a seat without it goes out as a mere "unchanged" marker and would lose its id and
// cash on the way.
CClientSeat playerAt(std::uint32_t id, std::int64_t cash, std::uint32_t flags = 0)
{
    CClientSeat seat;
    seat.id = id;
    seat.cash = cash;
    seat.flags = flags | CBaseSeat::kChanged;
    return seat;
}

// The state's bytes, read back into a new state.
std::unique_ptr<CClientGameStateBase> readBack(const Bytes& bytes)
{
    // The read is fixed at version 248, so callers must pass bytes written at 248 too.
    auto state = std::make_unique<CClientGameStateBase>();
    readAll(*state, bytes, 248);
    return state;
}

// Pins the whole default layout, 42 bytes. Other tests count on its offsets: the flags take bytes
// 0 to 3, the seat count is byte 7, the desk takes bytes 8 to 12 and the action count is byte 13
// when there are no seats.
TEST_F(ClientGameStateBase, DefaultStateBytesAtEveryVersion)
{
    const CClientGameStateBase state;
    const Bytes expected = hex({0x00, 0x00, 0x00, 0x00,        // flags
                                0x00, 'H', 'F',                // tableState, gameType, potType
                                0x00,                          // seats
                                0x00, 0x00, 0x00, 0x00, 0x00,  // desk
                                0x00,                          // actions
                                0xFF, 0xFF, 0xFF, 0x00,        // dealer, active, client, entry
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // gameId, tableId, tournId
                                0x00, 0x00, 'N',               // tournLevel, roundN, pause type
                                0xFF, 0xFF,                    // pausedSec -1
                                0, 0, 0, 0, 0, 0,              // three u16
                                0x00});                        // seat rakes
    for (std::uint32_t version : kVersions)
        EXPECT_EQ(bytesOf(state, version), expected) << version;

    // The constructor with a seat count differs from the default one: gameType starts at 0 here
    // but at 'H' there, while potType is 'F' in both.
    const CClientGameStateBase sized(9);
    EXPECT_EQ(sized.seats.size(), 9u);
    EXPECT_EQ(sized.gameType, 0);
    EXPECT_EQ(sized.potType, 'F');
    EXPECT_EQ(sized.clientIdx, CClientGameStateBase::kNoSeat);
}

TEST_F(ClientGameStateBase, ActionsTravelInAscendingOrder)
{
    CClientGameStateBase state;
    state.available = {9, 1, 3};
    const Bytes bytes = bytesOf(state, 248);
    // Without seats the action list starts at 4 + 3 + 1 + 5 = 13. Four bytes are taken: the count
    // 3, then the actions 1, 3 and 9, although they were given as 9, 1, 3.
    const Bytes actions(bytes.begin() + 13, bytes.begin() + 17);
    EXPECT_EQ(actions, hex({0x03, 0x01, 0x03, 0x09}));
    EXPECT_TRUE(readBack(bytes)->isActionAvailable(9));
    EXPECT_FALSE(readBack(bytes)->isActionAvailable(2));
}

// Sends one state with four kinds of seat: occupied and changed, empty, occupied but unchanged,
// and occupied with an id that could be mistaken for a placeholder. Most other fields get a value
// unlike their default, so a field that is skipped or read out of order shows up.
TEST_F(ClientGameStateBase, ReadSixSeatsIntoANewState)
{
    CClientGameStateBase state(6);
    state.seats[0] = playerAt(10, 500, CBaseSeat::kInHand);
    state.seats[2] = playerAt(12, 700);
    // Without kChanged the receiver learns only that the seat is as before. The id 12 and cash 700
    // therefore do not arrive; the checks below expect the placeholder id and a cash of 0.
    state.seats[2].flags &= ~CBaseSeat::kChanged;  // goes out as unchanged
    state.seats[3] = playerAt(1, 800);              // a real player whose id is 1
    state.seats[5] = playerAt(15, 900);
    state.desk.addBoardCard(51);
    state.desk.addFundsToPot(30);
    state.flags = CClientGameStateBase::kFlagA;
    state.tableState = 1;
    state.gameType = 'O';
    state.dealerIdx = 5;
    state.activeIdx = 0;
    state.clientIdx = 3;
    state.playerEntryIdx = 1;
    state.gameId = 0xDEADBEEF;
    state.tableId = 42;
    state.tournId = 7;
    state.tournLevel = 3;
    state.roundN = 2;
    state.tablePauseType = 'P';
    // A negative value in a two-byte field: -300 travels as 0xFED4 and would come back as 65236 if
    // it were read unsigned.
    state.pausedSec = -300;
    state.secPerMove = 20;
    // The largest value of an unsigned 16-bit field. Read as signed it would come back as -1.
    state.secRemains = 65535;
    state.secTimeBank = 30;
    state.seatRakes = {5, -7};
    const Bytes bytes = bytesOf(state, 248);

    const auto back = readBack(bytes);
    // ASSERT rather than EXPECT, since the lines below index up to seat 5 and must not run on a
    // shorter list.
    ASSERT_EQ(back->seats.size(), 6u);
    EXPECT_EQ(back->seats[0].id, 10u);
    EXPECT_EQ(back->seats[0].cash, 500);
    EXPECT_TRUE(back->seats[1].isBlank());
    EXPECT_EQ(back->seats[2].id, CClientSeat::kPlaceholderId);
    EXPECT_TRUE(back->seats[2].isUnchangedPlaceholder());
    EXPECT_EQ(back->seats[2].cash, 0);
    EXPECT_EQ(back->seats[3].id, 1u);
    // The id alone must not decide what a placeholder is, or this player would vanish from the
    // table.
    EXPECT_FALSE(back->seats[3].isUnchangedPlaceholder());
    EXPECT_EQ(back->seats[5].cash, 900);
    EXPECT_EQ(back->desk.board(), (std::vector<std::int32_t>{51}));
    EXPECT_EQ(back->desk.pot(), 30);
    EXPECT_EQ(back->flags, CClientGameStateBase::kFlagA);
    EXPECT_EQ(back->gameType, 'O');
    // clientIdx is 3, so clientSeat() has to return the seat of the player with id 1.
    EXPECT_EQ(back->clientSeat().id, 1u);
    EXPECT_EQ(back->gameId, 0xDEADBEEFu);
    EXPECT_EQ(back->tablePauseType, 'P');
    EXPECT_EQ(back->pausedSec, -300);
    EXPECT_EQ(back->secRemains, 65535u);
    EXPECT_EQ(back->seatRakes, (std::vector<std::int64_t>{5, -7}));
    // Not part of the bytes: read() fills it from the clock, which the fixture holds still.
    EXPECT_EQ(str(back->receivedAt), "2023-11-14 22:13:20");
    // Not on the wire.
    EXPECT_EQ(back->collectedBets, 0);
    EXPECT_TRUE(back->tableMessage.empty());
    // The placeholder goes out as unchanged again, so the bytes are the same.
    EXPECT_EQ(bytesOf(*back, 248), bytes);
}

// An index of 0 is kept as received even when there is no seat 0. Reading does not check it
// against the seat list; the accessors do so when they are called.
TEST_F(ClientGameStateBase, ReadWithoutSeats)
{
    CClientGameStateBase state;
    state.clientIdx = 0;
    const auto back = readBack(bytesOf(state, 248));
    EXPECT_TRUE(back->seats.empty());
    EXPECT_EQ(back->clientIdx, 0u);
    EXPECT_THROW(back->clientSeat(), std::out_of_range);
    EXPECT_THROW(back->seat(0), std::out_of_range);
}

// Bad indexes must get through the read unchanged and raise only on access. With three seats, 3 is
// the first index past the end, 200 lies far outside, and 255 is the value that stands for no
// seat.
TEST_F(ClientGameStateBase, IndexesFromTheWireThatNameNoSeatRaise)
{
    CClientGameStateBase state(3);
    for (std::uint32_t index : {3u, 200u, 255u})
    {
        state.clientIdx = index;
        const auto back = readBack(bytesOf(state, 248));
        try
        {
            back->clientSeat();
            // Reached only if clientSeat() returned normally, which is a failure for each of these
            // indexes.
            ADD_FAILURE() << index;
        }
        catch (const std::out_of_range& e)
        {
            // The message text is pinned as well as the exception type, so rewording it breaks
            // this test.
            EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
        }
        // Going through a const reference makes sure that seat() can be called on a const state
        // and checks its index there too.
        const CClientGameStateBase& constBack = *back;
        EXPECT_THROW(constBack.seat(index), std::out_of_range);
    }
    // Index 2 is the last valid one of three seats, so together with the failing 3 it fixes the
    // exact bound.
    EXPECT_NO_THROW(state.seat(2));
}

// Cuts the bytes at each length short of the full one and expects read() to return normally with
// the stream marked as failed. An exception from read() would end the test as a failure.
TEST_F(ClientGameStateBase, ShortStateFailsTheStream)
{
    CClientGameStateBase state(4);
    state.seats[1] = playerAt(10, 500);
    // A name, actions and rakes put variable-length parts into the bytes, so that the cuts also
    // fall inside texts and lists.
    state.seats[1].nk = "Alice";
    state.available = {1, 2};
    state.seatRakes = {3};
    const Bytes bytes = bytesOf(state, 248);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClientGameStateBase back;
        Poker::CInStream in(bytes.data(), length, 248);
        back.read(in);
        EXPECT_TRUE(in.failed()) << length;
        // Whatever was cut, the read must not end up with more seats than the sender had.
        EXPECT_LE(back.seats.size(), 4u);
    }
}

TEST_F(ClientGameStateBase, HugeSeatCountWithoutBytesMakesNoSeats)
{
    // 255 seats announced, two empty seats present.
    const Bytes bytes = hex({0, 0, 0, 0, 0, 'H', 'F', 0xFF, 0x00, 0x00});
    CClientGameStateBase back;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    back.read(in);
    EXPECT_TRUE(in.failed());
    // Two seats can be read, and a third may have been added by the time the stream runs dry. A
    // larger number would mean that seats were created from the announced count alone, letting a
    // few bytes cause a large allocation.
    EXPECT_LE(back.seats.size(), 3u);
}

// An empty seat takes a single marker byte of 0, so with two seats the markers are bytes 8 and 9.
// A marker of 9 must be read as unchanged, with no seat data after it, otherwise the following
// fields would be read from the wrong place.
TEST_F(ClientGameStateBase, OddMarkerReadsAsUnchanged)
{
    CClientGameStateBase state(2);
    Bytes bytes = bytesOf(state, 248);
    // Guards the offset used next: if the layout in front of the seats changes, the test stops
    // here instead of patching some other field.
    ASSERT_EQ(bytes[7], 0x02);  // seat count
    bytes[9] = 0x09;            // marker of seat 1
    const auto back = readBack(bytes);
    EXPECT_TRUE(back->seats[1].isUnchangedPlaceholder());
    EXPECT_FALSE(back->seats[0].isUnchangedPlaceholder());
}

// Compares the complete text of a filled state. Names of game types, pot types and actions are
// looked up in the converters instead of being written out, so changing such a name does not
// disturb the layout check.
TEST_F(ClientGameStateBase, Text)
{
    CClientGameStateBase state(2);
    state.tableState = 1;
    state.gameType = 'H';
    state.seats[1] = playerAt(7, 5000);
    state.seats[1].nk = "Bob";
    // Given in descending order on purpose; the text lists action 1 before action 3.
    state.available = {3, 1};
    state.dealerIdx = 1;
    state.gameId = 10;
    state.tableId = 20;
    state.roundN = 2;
    // Three flags are set, yet the flags line has only two places, as the cleared form at the end
    // of this test shows.
    state.flags = CClientGameStateBase::kFlagA | CClientGameStateBase::kShowWinChance | CClientGameStateBase::kFlagL;
    state.seatRakes = {5, 7};
    // Seats are numbered from 0 and an empty one gets a short line. tablePauseType is printed as a
    // number: 78 is the character code of 'N'.
    const std::string expected =
        "CClientGameStateBase( tableState=1 gameType=" + str(::GameType.item('H').text) +
        " potType=" + str(::PotType.item('F').text) +
        "\n"
        "  0. --EMPTY--\n"
        "  1. [______________________ 0    5000       0 0 {} _ 0 0] id=7 nk=Bob gnd=M avt=0 lvl=0 pr=0 dn= pei=0"
        " ec=0 insFee=0 insClaim=0 playerCountryId=0 [_0]\n"
        "CDesk({}, {} pot = 0, rake = 0, rh = 0)\n"
        "Available[" +
        str(::PlayerAction.item(1).text) + " " + str(::PlayerAction.item(3).text) +
        " ] )\n"
        "dealerIdx=1   activeIdx=255   clientIdx=255   playerEntryIdx=0\n"
        "gameId=10   tableId=20   tournId=0\n"
        "tournLevel=0   roundN=2\n"
        "tablePauseType=78   pausedSec=-1   secPerMove=0   secRemains=0   secTimeBank=0\n"
        "Flags=[AF]\n"
        "\n"
        "Seat rakes [ 5 7 ]\n";
    EXPECT_EQ(str(state.toString(248)), expected);
    // Pins one converter text literally. Without it, converters that were never filled could give
    // empty names on both sides of the comparison above.
    EXPECT_EQ(str(::GameType.item('H').text), "Hold'em");

    // No rakes: the text ends with the flags line; flags print '_' when clear.
    CClientGameStateBase plain;
    const std::string text = str(plain.toString(248));
    const std::string tail = "Flags=[__]\n";
    // Must stop the test when it fails: with a shorter text the unsigned subtraction below would
    // wrap around and substr() would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Received values are not limited to those that the converters know, so printing has to cope with
// others without an exception.
TEST_F(ClientGameStateBase, TextOfOddReceivedValuesNeverThrows)
{
    CClientGameStateBase state(1);
    state.seats[0] = playerAt(3, 1);
    // As an unsigned byte -23 is 256 - 23 = 233, or 0xE9, which is why the text must contain \xE9.
    state.seats[0].code = -23;
    state.gameType = -1;
    // Both ends of the signed 8-bit range.
    state.available = {-128, 127};
    std::string text;
    ASSERT_NO_THROW(text = str(state.toString(248)));
    EXPECT_NE(text.find(" \\xE9 "), std::string::npos) << text;
}

TEST_F(ClientGameStateBase, CloneKeepsTheMostDerivedType)
{
    CClientGameStateBase base(3);
    base.seats[1] = playerAt(9, 100);
    base.desk.addFundsToPot(40);
    // collectedBets and tableMessage do not travel on the wire, so the byte comparison below
    // cannot notice their loss; they are checked one by one.
    base.collectedBets = 12;
    base.tableMessage = "Break";
    const auto copy = base.clone();
    EXPECT_EQ(typeid(*copy), typeid(CClientGameStateBase));
    EXPECT_EQ(bytesOf(*copy, 248), bytesOf(base, 248));
    EXPECT_EQ(copy->collectedBets, 12);
    EXPECT_EQ(str(copy->tableMessage), "Break");
    // A deep copy: changing it leaves the original alone.
    copy->seats[1].addCash(5);
    copy->desk.addBoardCard(3);
    EXPECT_EQ(base.seats[1].cash, 100);
    EXPECT_TRUE(base.desk.board().empty());

    CDerivedState derived(2);
    derived.extra = 5;
    // Cloning through a base reference is the case that matters: the caller does not know the real
    // type, and the result must still have it.
    const CClientGameStateBase& asBase = derived;
    const auto derivedCopy = asBase.clone();
    // Has to stop the test on failure, because the static_cast below is valid only for an object
    // that really is a CDerivedState.
    ASSERT_EQ(typeid(*derivedCopy), typeid(CDerivedState));
    EXPECT_EQ(static_cast<const CDerivedState&>(*derivedCopy).extra, 5);
    EXPECT_EQ(derivedCopy->seats.size(), 2u);

    // This class inherits a doClone() that makes a plain base object. clone() must report the
    // mismatch with a logic_error instead of handing back a copy that lost its type.
    const CForgetfulState forgetful;
    EXPECT_THROW(forgetful.clone(), std::logic_error);
}

// Checks only the target; source is not read after the move, so nothing here depends on what is
// left in it.
TEST_F(ClientGameStateBase, MoveAssignmentTakesTheContainers)
{
    CClientGameStateBase source(4);
    source.desk.addBoardCard(8);
    source.available = {1};
    source.seatRakes = {2};
    source.gameId = 6;
    CClientGameStateBase target;
    target = std::move(source);
    EXPECT_EQ(target.seats.size(), 4u);
    EXPECT_EQ(target.desk.board(), (std::vector<std::int32_t>{8}));
    EXPECT_EQ(target.available.size(), 1u);
    EXPECT_EQ(target.seatRakes.size(), 1u);
    EXPECT_EQ(target.gameId, 6u);
}

// One table serves the queries, then the two clearing methods. Seat 0 has negative cash, seat 2
// has folded, seat 3 sits outside the hand with a repeated player id, and seat 4 is empty.
TEST_F(ClientGameStateBase, SeatQueries)
{
    CClientGameStateBase state(5);
    state.seats[0] = playerAt(10, -50, CBaseSeat::kInHand);
    state.seats[0].cards.assign({1, 2});
    state.seats[0].bet = 30;
    state.seats[1] = playerAt(11, 400, CBaseSeat::kInHand);
    state.seats[1].cards.assign({1, 2, 3, 4});
    state.seats[2] = playerAt(12, 100, CBaseSeat::kInHand | CBaseSeat::kFolded);
    state.seats[3] = playerAt(11, 900);  // the same player's second entry
    state.seats[3].bet = -5;

    // Player 11 sits at seats 1 and 3; the lower index wins.
    EXPECT_EQ(state.seatIndexOfPlayer(11), 1u);
    EXPECT_EQ(state.seatIndexOfPlayer(99), 255u);
    EXPECT_EQ(state.seatIndexOfPlayer(0), 4u);  // the empty seat
    // Seats 0, 1 and 2 count: a folded seat is still in the game here.
    EXPECT_EQ(state.numSeatsInGame(), 3u);
    EXPECT_EQ(state.numOccupiedSeats(), 4u);
    // The folded seat 2 holds no cards but is left out, so the minimum is the 2 of seat 0 and not
    // 0.
    EXPECT_EQ(state.minCardsInHand(), 2u);
    EXPECT_FALSE(state.allInGameSeatsHaveOneCard());
    // The limit is exclusive, and folded seats count. Below 100 there is only the -50 of seat 0;
    // at 101 the folded seat with exactly 100 joins it.
    EXPECT_EQ(state.countInHandBelow(100), 1u);
    EXPECT_EQ(state.countInHandBelow(101), 2u);
    EXPECT_EQ(state.maxSeatBet(), 30);
    // Cash is compared over occupied seats whether or not they are in the hand: 900 belongs to
    // seat 3, which is not.
    EXPECT_EQ(state.maxPlayerCash(), 900);
    EXPECT_EQ(state.minPlayerCash(), -50);

    state.clearAllBets();
    for (const CClientSeat& seat : state.seats)
    {
        EXPECT_EQ(seat.bet, 0);
        // Clearing also marks seats as changed, the empty one included. An unmarked seat would go
        // out as unchanged and the receiver would keep its old bet.
        EXPECT_TRUE(seat.isChanged());
    }
    state.clearSeatCards();
    EXPECT_EQ(state.seats[1].cards.cardCount(), 0u);
    EXPECT_TRUE(state.seats[4].isChanged());
}

TEST_F(ClientGameStateBase, QueryEdgeCases)
{
    // build fills a fresh state of three empty seats, check gives the verdict, and name is printed
    // when the verdict is false.
    struct Case
    {
        const char* name;
        std::function<void(CClientGameStateBase&)> build;
        std::function<bool(const CClientGameStateBase&)> check;
    };
    const Case cases[] = {
        {"all cash negative: maxPlayerCash 0",
         [](CClientGameStateBase& s) {
             // The maximum never drops below 0, while the minimum does go negative: -10 and -3
             // give 0 and -10.
             s.seats[0] = playerAt(1, -10);
             s.seats[1] = playerAt(2, -3);
         },
         [](const CClientGameStateBase& s) { return s.maxPlayerCash() == 0 && s.minPlayerCash() == -10; }},
        {"nobody seated: cash and bet 0",
         [](CClientGameStateBase& s) { s.seats[0].cash = 70; },
         [](const CClientGameStateBase& s) {
             // The cash of 70 was put on a seat without a player, so it is ignored.
             return s.maxPlayerCash() == 0 && s.minPlayerCash() == 0 && s.maxSeatBet() == 0;
         }},
        {"a cash of -1 counts as none",
         [](CClientGameStateBase& s) {
             s.seats[0] = playerAt(1, -1);
             s.seats[1] = playerAt(2, 40);
         },
         [](const CClientGameStateBase& s) { return s.minPlayerCash() == 40; }},
        {"only a cash of -1: 0",
         [](CClientGameStateBase& s) { s.seats[0] = playerAt(1, -1); },
         [](const CClientGameStateBase& s) { return s.minPlayerCash() == 0; }},
        {"nobody in the hand: minCardsInHand 0, one card each",
         [](CClientGameStateBase&) {},
         [](const CClientGameStateBase& s) { return s.minCardsInHand() == 0 && s.allInGameSeatsHaveOneCard(); }},
        {"fourteen cards count as none",
         [](CClientGameStateBase& s) {
             s.seats[0] = playerAt(1, 1, CBaseSeat::kInHand);
             // One seat in the hand holds 14 entries, and the minimum is still expected to be 0
             // instead of 14.
             s.seats[0].cards.resize(14, -1);
         },
         [](const CClientGameStateBase& s) { return s.minCardsInHand() == 0; }},
        {"one card each in the hand",
         [](CClientGameStateBase& s) {
             s.seats[0] = playerAt(1, 1, CBaseSeat::kInHand);
             s.seats[0].cards.assign({7});
             s.seats[1] = playerAt(2, 1);
             // Two cards at a seat outside the hand must not spoil the one-card answer.
             s.seats[1].cards.assign({7, 8});
         },
         [](const CClientGameStateBase& s) { return s.allInGameSeatsHaveOneCard() && s.minCardsInHand() == 1; }},
        {"only folded seats: minCardsInHand 0",
         [](CClientGameStateBase& s) { s.seats[0] = playerAt(1, 1, CBaseSeat::kInHand | CBaseSeat::kFolded); },
         [](const CClientGameStateBase& s) { return s.minCardsInHand() == 0; }},
    };
    for (const Case& c : cases)
    {
        CClientGameStateBase state(3);
        c.build(state);
        EXPECT_TRUE(c.check(state)) << c.name;
    }
}

// The cash queries reduce over the seats: every order of the same seats gives the same answer,
// a cash of -1 counting as none wherever it sits, and an empty seat counting not at all.
TEST_F(ClientGameStateBase, CashQueriesIgnoreSeatOrder)
{
    struct Case
    {
        std::vector<std::int64_t> cash;  // one seated player each
        std::int64_t min;
        std::int64_t max;
    };
    // In {-10, -3, -1} the -1 is skipped and the maximum stays at its floor of 0. In {-1, 0, 70}
    // the 0 is a real amount and wins the minimum, so "none" must not be confused with 0.
    const Case cases[] = {
        {{50, -1}, 50, 50},
        {{-1, -1}, 0, 0},
        {{-1, 0, 70}, 0, 70},
        {{-1, -5, 30}, -5, 30},
        {{-10, -3, -1}, -10, 0},
        {{200, -1, 40, 90}, 40, 200},
    };
    for (const Case& c : cases)
    {
        std::vector<std::int64_t> order = c.cash;
        // next_permutation() walks upwards and stops after the last order, so it meets them all
        // only when it starts from the sorted one. Four different amounts give 24 orders, {-1, -1}
        // just one.
        std::sort(order.begin(), order.end());
        do
        {
            // One more seat than players, left empty at the end.
            CClientGameStateBase state(order.size() + 1);
            // Player ids start at 1, because a seat with id 0 counts as empty.
            for (std::size_t i = 0; i < order.size(); ++i)
                state.seats[i] = playerAt(static_cast<std::uint32_t>(i + 1), order[i]);
            std::string seats;
            for (std::int64_t cash : order)
                seats += std::to_string(cash) + " ";
            EXPECT_EQ(state.minPlayerCash(), c.min) << "seats " << seats;
            EXPECT_EQ(state.maxPlayerCash(), c.max) << "seats " << seats;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST_F(ClientGameStateBase, TurnOperations)
{
    // Four seats with a running turn: 15 seconds per move, 9 left, 30 in the bank and two actions.
    // Only the client and active indexes vary between the cases.
    const auto turnOf = [](std::uint32_t client, std::uint32_t active) {
        CClientGameStateBase state(4);
        state.clientIdx = client;
        state.activeIdx = active;
        state.secPerMove = 15;
        state.secRemains = 9;
        state.secTimeBank = 30;
        state.available = {1, 3};
        return state;
    };

    // The client is the active seat: its turn ends with it.
    CClientGameStateBase active = turnOf(2, 2);
    // Since clientIdx equals activeIdx, dropping the seat also clears the active index, the three
    // timers and the actions.
    active.forgetClientSeat();
    EXPECT_EQ(active.clientIdx, 255u);
    EXPECT_EQ(active.activeIdx, 255u);
    EXPECT_EQ(active.secPerMove, 0u);
    EXPECT_EQ(active.secRemains, 0u);
    EXPECT_EQ(active.secTimeBank, 0u);
    EXPECT_TRUE(active.available.empty());

    // Another seat's turn goes on.
    CClientGameStateBase waiting = turnOf(2, 3);
    waiting.forgetClientSeat();
    EXPECT_EQ(waiting.clientIdx, 255u);
    EXPECT_EQ(waiting.activeIdx, 3u);
    EXPECT_EQ(waiting.secRemains, 9u);
    EXPECT_EQ(waiting.available.size(), 2u);

    // Not seated, nobody active: nothing happens even though both are 255.
    CClientGameStateBase watcher = turnOf(255, 255);
    watcher.forgetClientSeat();
    EXPECT_EQ(watcher.secRemains, 9u);
    EXPECT_EQ(watcher.available.size(), 2u);

    // The bank may be started for another seat's turn. Its 30 seconds become both the move time
    // and the remaining time, and the bank drops to 0 so that it cannot be used twice.
    CClientGameStateBase bank = turnOf(2, 3);
    bank.startTimeBank();
    EXPECT_EQ(bank.secPerMove, 30u);
    EXPECT_EQ(bank.secRemains, 30u);
    EXPECT_EQ(bank.secTimeBank, 0u);

    // With no active seat there is no turn to extend, so the timers and the bank stay as they
    // were.
    CClientGameStateBase noActive = turnOf(2, 255);
    noActive.startTimeBank();
    EXPECT_EQ(noActive.secPerMove, 15u);
    EXPECT_EQ(noActive.secRemains, 9u);
    EXPECT_EQ(noActive.secTimeBank, 30u);

    CClientGameStateBase noBank = turnOf(2, 3);
    // An empty bank must leave the running timer alone; copying its 0 would end the move at once.
    noBank.secTimeBank = 0;
    noBank.startTimeBank();
    EXPECT_EQ(noBank.secPerMove, 15u);

    CClientGameStateBase cleared = turnOf(2, 3);
    cleared.tableState = 3;
    // clearTurn() ends the turn but keeps clientIdx, unlike forgetClientSeat(); tableState goes
    // back to 0 through resetTableState().
    cleared.clearTurn();
    cleared.resetTableState();
    EXPECT_EQ(cleared.activeIdx, 255u);
    EXPECT_EQ(cleared.secTimeBank, 0u);
    EXPECT_TRUE(cleared.available.empty());
    EXPECT_EQ(cleared.clientIdx, 2u);
    EXPECT_EQ(cleared.tableState, 0);
}

// The state passes cards on to its desk, and the two boards must stay apart. For a base state
// clearPots() is checked on the desk pot; the poker state has side pots to clear as well.
TEST_F(ClientGameStateBase, BoardsAndPots)
{
    CClientGameStateBase state;
    state.addBoardCard(51);
    state.addSecondBoardCard(50);
    state.desk.addFundsToPot(70);
    EXPECT_EQ(state.desk.board(), (std::vector<std::int32_t>{51}));
    EXPECT_EQ(state.desk.secondBoard(), (std::vector<std::int32_t>{50}));
    state.clearPots();
    EXPECT_EQ(state.desk.pot(), 0);
}

}  // namespace

}  // namespace zad_client_game_state_base_test
