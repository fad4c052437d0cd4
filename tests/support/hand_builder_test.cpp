/*
 * Checks that hands, read from fixture text or built in code, survive the trip from server frames
 * to a client's table. Messages are encoded with GameRoom::rawFrame, read back by a framer, and
 * replayed by ClientTable, which steps the previous state through each message's events and
 * compares the outcome with the state the message carries. Messages must be applied in the order
 * sent, because unchanged seats are filled from the state before. Disagreements are collected as
 * text, not raised on the spot, so a test has to look at them after the last message. Other tests
 * pin the fixture parser's error texts, feed it damaged input and push a hand through a room's
 * connection.
 */
#include "tests/support/hand_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/framing/memory_buffered_fake_socket.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/player_in_tournament_info.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/room_client.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_builder_test
{

namespace
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::CMessage;
using Poker::CRummyClientGameState;
using zad::test::GameRoom;
using zad::test::Hand;
using zad::test::handCardText;
using zad::test::HandFixtureError;

// The size goes along with the pointer, so a zero byte inside the value does not cut the copy
// short.
std::string text(const zad::base::CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

std::string cardsText(const std::vector<std::int32_t>& cards)
{
    std::string out;
    for (auto code : cards) out += (out.empty() ? "" : " ") + handCardText(code);
    return out.empty() ? "-" : out;
}

// The messages after a trip through the raw framer at a version: the server's frames, all in
// one buffer, read back by the client's framer.
std::vector<std::unique_ptr<CMessage>> throughFramer(const Hand& hand, std::uint32_t version)
{
    Poker::CMemoryBufferedFakeSocket socket;
    for (const auto& message : hand.messages)
    {
        // Each message is framed on its own at the given version and appended, so frame boundaries
        // exist only in the bytes and the reader has to find them.
        const std::string frame = GameRoom::rawFrame(*message, version);
        socket.input().append(frame.data(), frame.size());
    }
    Poker::CRawDistiler client;
    // Must match the version the frames were written at, and be set before the first read.
    client.setProtocolVersion(version);
    std::vector<std::unique_ptr<CMessage>> received;
    // One frame per read at most; the bound keeps a broken framer from spinning.
    for (std::size_t i = 0; i < hand.messages.size() * 2 + 2; ++i)
    {
        // A read that yields nothing uses up a try but does not end the loop: three messages allow
        // eight reads. A lost message therefore shows as a shorter list, which callers check by
        // its size.
        if (auto message = client.read(socket, nullptr))
            received.push_back(std::move(message));
    }
    return received;
}

// The client's side of a hand: each game state is read into a new object, its unchanged seats
// take the previous state's seats, and the previous state stepped through the message's events
// must arrive where the message says.
class ClientTable
{
public:
    // The version has to be the one the messages were framed at, since it decides whether bets can
    // be compared after a pot-to-cash event.
    explicit ClientTable(std::uint32_t version = 248) : m_version(version) {}

    // Takes the next message of the hand. The index only serves the mismatch texts. Messages that
    // are neither a game state nor a list of finished players leave the table as it was.
    void apply(const CMessage& message, std::size_t index)
    {
        const std::string type = text(message.descriptor().name());
        if (type == "PlayersLeftTournament")
        {
            using Players = Poker::CVectorFieldDescriptor<Poker::CPlayerInTournamentInfo>::Holder;
            // A later entry for the same player id replaces the earlier one. The table's state is
            // not touched.
            for (const auto& player : message.holderAs<Players>("players").values())
                places[player.m_id] = player.m_place;
            return;
        }
        // A copy is needed because the message is const, while the unchanged seats of the target
        // are filled in below.
        std::unique_ptr<CClientGameStateBase> target;
        if (type == "GameState")
            target = message.holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value().clone();
        else if (type == "RummyGameState")
            target = message.holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value().clone();
        else
            return;
        const auto& events =
            message.holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values();

        // A previous state with game id 0 is no source for seats. Placeholders then stay as they
        // are and are reported by the next loop.
        if (state && state->gameId != 0)
        {
            for (std::size_t s = 0; s < target->seats.size() && s < state->seats.size(); ++s)
            {
                // The seats are filled before the events are stepped, since the steps and the
                // comparison both read the target and need whole seats there.
                if (target->seats[s].isUnchangedPlaceholder())
                    target->seats[s] = state->seats[s];
            }
        }
        // What is still a placeholder here had no usable state before it, or sits past the end of
        // the previous state's seats.
        for (const auto& seat : target->seats)
        {
            if (seat.isUnchangedPlaceholder())
                mismatches.push_back("message " + std::to_string(index) +
                                     ": an unchanged seat with nothing before it");
        }
        if (!state && !events.empty())
            mismatches.push_back("message " + std::to_string(index) + ": the first state comes with events");
        // A state without events is taken as it is: nothing claims to explain its changes, so
        // there is nothing to compare.
        if (state && !events.empty())
        {
            auto stepped = state->clone();
            for (const auto& event : events)
            {
                // Each event is begun and finished before the next one starts, so a later event
                // builds on the completed result of the earlier ones.
                stepped->beginEvent(event, *target, false);
                stepped->finishEvent(event, *target, false);
            }
            // Before extra funds travel, pot-to-cash cannot take the won chips back from the
            // bet: the step leaves them there and only the state shows them gone.
            bool betsKnown = true;
            // One such event anywhere in the message turns off the bet comparison for every seat
            // of that message; cash, antes and the pot are still compared.
            for (const auto& event : events)
            {
                if (event.m_type == CAnimationEvent::kPotToCash &&
                    m_version < CAnimationEvent::kExtraFundsSince)
                    betsKnown = false;
            }
            compare(*stepped, *target, index, betsKnown);
        }
        if (target->tableState == 2 || target->tableState == 3)
        {
            for (const auto& event : events)
            {
                // The seat index comes from the message, so it is checked before it is used to
                // look up the nick.
                if (event.m_type == CAnimationEvent::kPlayerWin && event.m_seatIdx < target->seats.size())
                {
                    const std::string nick = text(target->seats[event.m_seatIdx].nk);
                    // A player who wins the main pot and a side pot is listed once, at the place
                    // of the first win.
                    if (std::find(winners.begin(), winners.end(), nick) == winners.end())
                        winners.push_back(nick);
                }
            }
        }
        // The table keeps the message's state and not the stepped one, so a mismatch at one
        // message does not spread to those after it. This empties target, so it has to come last.
        state = std::move(target);
    }

    // Null until the first game state has been applied.
    std::unique_ptr<CClientGameStateBase> state;
    std::vector<std::string> winners;
    std::map<std::uint32_t, std::int32_t> places;
    // One text for each disagreement, in message order; empty when the events and the states agree
    // throughout. Nothing here fails a test by itself.
    std::vector<std::string> mismatches;

private:
    std::uint32_t m_version;

    // Records a mismatch and goes on, so one message can report several differences. T needs only
    // == and stream output.
    template <typename T>
    void same(const char* what, const T& stepped, const T& target, std::size_t index)
    {
        if (!(stepped == target))
        {
            std::ostringstream out;
            out << "message " << index << ": " << what << " stepped to " << stepped << ", the state says "
                << target;
            mismatches.push_back(out.str());
        }
    }

    void compare(const CClientGameStateBase& stepped, const CClientGameStateBase& target, std::size_t index,
                 bool betsKnown)
    {
        // The kind of table is read from the target. The stepped state must be of the same kind:
        // the reference casts below throw std::bad_cast if a hand mixes poker and rummy states.
        const bool rummy = dynamic_cast<const CRummyClientGameState*>(&target) != nullptr;
        for (std::size_t s = 0; s < target.seats.size(); ++s)
        {
            const auto& a = stepped.seats[s];
            const auto& b = target.seats[s];
            const std::string seat = "seat " + std::to_string(s) + " ";
            // The joined name is a temporary that lives until the call ends, which is long enough
            // because same() copies it into the text.
            same((seat + "cards").c_str(), cardsText(a.cards.cards()), cardsText(b.cards.cards()), index);
            // Rummy steps move no money: the state alone carries it.
            if (!rummy)
            {
                same((seat + "cash").c_str(), a.cash, b.cash, index);
                if (betsKnown)
                    same((seat + "bet").c_str(), a.bet, b.bet, index);
                same((seat + "ante").c_str(), a.ante, b.ante, index);
            }
        }
        same("board", cardsText(stepped.desk.board()), cardsText(target.desk.board()), index);
        same("dealer", stepped.dealerIdx, target.dealerIdx, index);
        same("active seat", stepped.activeIdx, target.activeIdx, index);
        if (!rummy)
        {
            same("pot", stepped.desk.pot(), target.desk.pot(), index);
            const auto& a = dynamic_cast<const CClientGameState&>(stepped);
            const auto& b = dynamic_cast<const CClientGameState&>(target);
            same("max bet", a.maxBet, b.maxBet, index);
            // The counts are compared first, and the loop stops at the shorter list, so a missing
            // side pot is reported as a count and not read out of range.
            same("side pot count", a.sidePots.size(), b.sidePots.size(), index);
            for (std::size_t p = 0; p < a.sidePots.size() && p < b.sidePots.size(); ++p)
                same("side pot", a.sidePots[p], b.sidePots[p], index);
        }
        else
        {
            const auto& a = dynamic_cast<const CRummyClientGameState&>(stepped);
            const auto& b = dynamic_cast<const CRummyClientGameState&>(target);
            // Only the size is compared here. The cards themselves are compared at the end of the
            // hand, when the fixture has an expectation for them.
            same("open deck size", a.openDeck.size(), b.openDeck.size(), index);
        }
    }
};

// Checks the final state of an applied hand against the fixture's expectations.
void expectFinalState(const Hand& hand, const ClientTable& table)
{
    // Stops before the null state is used. A fatal assertion leaves only this function, so the
    // calling test goes on.
    ASSERT_TRUE(table.state) << hand.source;
    const auto& state = *table.state;
    const auto& e = hand.expect;
    // Only the seats the fixture names are checked; the others may hold anything.
    for (const auto& [seat, cash] : e.cash)
    {
        ASSERT_LT(seat, state.seats.size());
        EXPECT_EQ(state.seats[seat].cash, cash) << hand.source << " seat " << seat;
    }
    for (const auto& [seat, cards] : e.cards)
    {
        ASSERT_LT(seat, state.seats.size());
        EXPECT_EQ(cardsText(state.seats[seat].cards.cards()), cardsText(cards))
            << hand.source << " seat " << seat;
    }
    // An unset value means "not checked", which differs from an expected zero: a fixture that
    // expects a pot of 0 does fail on chips left there.
    if (e.pot)
    {
        EXPECT_EQ(state.desk.pot(), *e.pot) << hand.source;
    }
    if (e.board)
    {
        EXPECT_EQ(cardsText(state.desk.board()), cardsText(*e.board)) << hand.source;
    }
    if (e.tableState)
    {
        EXPECT_EQ(state.tableState, *e.tableState) << hand.source;
    }
    if (e.winners)
    {
        EXPECT_EQ(table.winners, *e.winners) << hand.source;
    }
    // Compared without condition, unlike the optional values: a hand that expects no places must
    // end with none reported.
    EXPECT_EQ(table.places, e.places) << hand.source;
    if (e.openDeck)
    {
        const auto* rummy = dynamic_cast<const CRummyClientGameState*>(&state);
        // Expecting an open deck of a poker hand is a failure, as only the rummy state has one.
        ASSERT_NE(rummy, nullptr) << hand.source;
        std::vector<std::int32_t> deck;
        for (const auto& entry : rummy->openDeck) deck.push_back(entry.first);
        EXPECT_EQ(cardsText(deck), cardsText(*e.openDeck)) << hand.source;
    }
}

// Comparing encoded bytes covers all that is sent at that version, with no list of fields to keep
// up here.
std::string frameOf(const CMessage& message, std::uint32_t version)
{
    return GameRoom::rawFrame(message, version);
}

TEST(HandFixtures, EveryFixtureCrossesTheFramerAndPlaysToItsExpectedEnd)
{
    const auto files = zad::test::handFixtureFiles();
    // Five is the number of hand names looked for at the end of the test.
    ASSERT_GE(files.size(), 5u) << zad::test::handFixturesDir();
    std::map<std::string, bool> kinds;
    for (const auto& file : files)
    {
        SCOPED_TRACE(file);
        Hand hand = zad::test::loadHand(file);
        ASSERT_FALSE(hand.messages.empty());
        // Keyed by the hand's own name, not its file name.
        kinds[hand.name] = true;
        // Each version gets its own trip and a new table, so nothing carries over from the first
        // pass to the second.
        for (std::uint32_t version : {248u, 185u})
        {
            SCOPED_TRACE("version " + std::to_string(version));
            const auto received = throughFramer(hand, version);
            // Fatal, because the loop below uses one index for both lists.
            ASSERT_EQ(received.size(), hand.messages.size());
            ClientTable table(version);
            for (std::size_t i = 0; i < received.size(); ++i)
            {
                ASSERT_EQ(received[i]->type(), hand.messages[i]->type()) << "message " << i;
                EXPECT_EQ(frameOf(*received[i], version), frameOf(*hand.messages[i], version))
                    << "message " << i;
                table.apply(*received[i], i);
            }
            for (const auto& mismatch : table.mismatches) ADD_FAILURE() << mismatch;
            expectFinalState(hand, table);
        }
    }
    // Removing or renaming one of these hands fails the test; adding further fixtures does not.
    for (const char* name :
         {"holdem-cash", "tournament-knockout", "holdem-joined-midway", "stud", "rummy-points"})
        EXPECT_TRUE(kinds.count(name)) << "no fixture " << name;
}

TEST(HandFixtures, SeatsThatDidNotChangeTravelAsUnchangedAndHiddenCardsAsUnknown)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    // The second message (bob's small blind) changes one seat only.
    const auto& blind =
        hand.messages.at(1)->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
    std::vector<int> markers;
    for (const auto& seat : blind.seats) markers.push_back(seat.marker());
    // Seat 2 posts the blind and is sent anew (1), seats 0 and 4 are kept from the first state
    // (2), and the remaining seats carry 0.
    EXPECT_EQ(markers, (std::vector<int>{2, 0, 1, 0, 2, 0}));

    // Cards dealt to others are unknown until shown; the client's own are known.
    const Hand copy = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    ClientTable table;
    for (std::size_t i = 0; i < copy.messages.size(); ++i)
    {
        table.apply(*copy.messages[i], i);
        // Looked at in the middle of the hand, because a later show would replace the unknown
        // cards with real ones.
        if (i == 5)  // after the three deals
        {
            EXPECT_EQ(cardsText(table.state->seats[2].cards.cards()), "Ah Kh");
            EXPECT_EQ(cardsText(table.state->seats[4].cards.cards()), "?? ??");
            EXPECT_EQ(cardsText(table.state->seats[0].cards.cards()), "?? ??");
        }
    }
}

TEST(HandFixtures, JoinedMidwayTheFirstStateIsWholeAndInTheMiddle)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_joined_midway.hand");
    const auto& first = *hand.messages.front();
    // The type is confirmed first, since the holder casts below rely on it.
    ASSERT_EQ(text(first.descriptor().name()), "GameState");
    const auto& state = first.holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
    EXPECT_EQ(first.holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").count(), 0u);
    // The values place the join inside a betting round: 6 chips are already collected, while seat
    // 3's bet of 4 still lies in front of it and is not part of the pot.
    EXPECT_EQ(state.roundN, 1u);
    EXPECT_EQ(state.desk.pot(), 6);
    EXPECT_EQ(state.seats[3].bet, 4);
    EXPECT_EQ(cardsText(state.desk.board()), "Qh 4c 9s");
    for (const auto& seat : state.seats)
        EXPECT_NE(seat.marker(), 2) << "a joining client has no seat to keep";

    // The bet nobody called goes back marked as such, apart from the win.
    std::vector<std::int64_t> uncalled;
    std::vector<std::int64_t> wins;
    for (const auto& message : hand.messages)
    {
        if (text(message->descriptor().name()) != "GameState")
            continue;
        for (const auto& event :
             message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values())
        {
            // The two checks are independent, so a returned bet that also counted as a player's
            // win would land in both lists and fail the comparison of the wins.
            if (event.isUncalledBet())
                uncalled.push_back(event.m_funds);
            if (event.m_type == CAnimationEvent::kPlayerWin)
                wins.push_back(event.m_funds);
        }
    }
    EXPECT_EQ(uncalled, (std::vector<std::int64_t>{10, 10}));
    EXPECT_EQ(wins, (std::vector<std::int64_t>{14}));
}

TEST(HandFixtures, BadTextNamesFileAndLine)
{
    const std::string seated = "seats 2\nseat 0 id=11 nk=ann cash=100\nseat 1 id=12 nk=bob cash=100\nstart\n";
    struct Case
    {
        std::string text;
        std::string error;
    };
    // A hand that never starts is reported at its last line: 0 for empty text, 2 for two lines.
    // Other errors name the line they occur on. The numbers sit just past a limit where that
    // matters: 4294967296 is one more than an unsigned 32-bit field holds, and pots of 5 and 4
    // make 9 against the 10 collected.
    const Case cases[] = {
        {"", "bad.hand:0: the hand never starts (no \"start\" line)"},
        {"seats 6\n# only a comment\n", "bad.hand:2: the hand never starts (no \"start\" line)"},
        {"seats 2\nshuffle\n", "bad.hand:2: unknown keyword \"shuffle\""},
        {"\xFF\xFE\n", "bad.hand:1: unknown keyword \"\\xFF\\xFE\""},
        {"seats six\n", "bad.hand:1: seat count \"six\" is not a number"},
        {"seats 40\n", "bad.hand:1: a table has 2 to 10 seats, not 40"},
        {"seats 6\nseat 9 id=5 nk=x cash=10\n", "bad.hand:2: seat 9 is out of range (6 seats)"},
        {"seats 6\nseat 1 id=1 nk=x cash=10\n", "bad.hand:2: player id 1 is reserved (ids start at 2)"},
        {"seats 6\nseat 1 nk=x cash=10\n", "bad.hand:2: \"seat\" needs id=, nk= and cash="},
        {"seats 6\nseat 1 id=5 nk=x cash=10 shoe=3\n", "bad.hand:2: no seat field \"shoe\""},
        {"blinds 5 99999999999999999999\n", "bad.hand:1: amount 99999999999999999999 is out of range"},
        {"hand \"open\n", "bad.hand:1: a quote is not closed"},
        {"seats 2\nstart\n", "bad.hand:2: a hand needs two players, the table has 0"},
        {seated + "deal 0 As Xx\n", "bad.hand:5: \"Xx\" is not a card"},
        {seated + "deal 0 As\ndeal 1 As\n", "bad.hand:6: card As is dealt twice"},
        {seated + "act 0 bet 500\n", "bad.hand:5: seat 0 has 100, not 500"},
        {seated + "act 0 fold\nact 0 check\n", "bad.hand:6: seat 0 is not in the hand"},
        {seated + "act 0 dance\n",
         "bad.hand:5: no action \"dance\" (fold, check, call, bet, raise, allin, sitout, showcards)"},
        {seated + "act 0 bet 10\ncollect\npots 5 4\n", "bad.hand:7: the pots add up to 9, the pot holds 10"},
        {seated + "win 0 10\n", "bad.hand:5: the pot holds 0, not 10"},
        {seated + "act 0 bet 10\ncollect\nreturn 0 20\n", "bad.hand:7: the pot holds 10, not 20"},
        {seated + "act 0 bet 10\ncollect\nwin 0 10 pot 3\n", "bad.hand:7: there is no pot 3"},
        {seated + "place 0 1\n", "bad.hand:5: places belong to a tournament hand"},
        {seated + "draw 0 open\n", "bad.hand:5: a rummy step at a poker table"},
        {seated + "finish\nact 0 check\n", "bad.hand:6: act after the hand is over"},
        {"act 0 check\n", "bad.hand:1: act before the hand starts"},
        {"seat 0 id=5 nk=x cash=1\n", "bad.hand:1: the table has no seats yet (\"seats\" comes first)"},
        {"message NoSuchType\n", "bad.hand:1: game room: no message type \"NoSuchType\" in the catalogue"},
        {"message TableEvent event=3\n",
         "bad.hand:1: field event of TableEvent: game room: field event is not a single value"},
        {"message GoToTable seatIdx=x\n", "bad.hand:1: field seatIdx of GoToTable: \"x\" is not a number"},
        {"message GoToTable seatIdx=4294967296\n",
         "bad.hand:1: field seatIdx of GoToTable: \"4294967296\" is out of range"},
        {"message GoToTable nope=1\n",
         "bad.hand:1: field nope of GoToTable: ERROR: unknown field: GoToTable.nope"},
        {"expect cash 0\n", "bad.hand:1: \"expect cash\" takes 2 values"},
        {"seats 2\nexpect cash 7 10\n", "bad.hand:2: seat 7 is out of range (2 seats)"},
        {"expect pot -\n", "bad.hand:1: amount \"-\" is not a number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            zad::test::parseHand(c.text, "bad.hand");
            // Reached only when parsing succeeds. An exception of another type is not caught here,
            // and the test framework reports it as a failure.
            ADD_FAILURE() << "no error";
        }
        catch (const HandFixtureError& error)
        {
            // The whole text is compared, so rewording a parser message means changing its case
            // here too.
            EXPECT_EQ(std::string(error.what()), c.error);
            EXPECT_EQ(error.file(), "bad.hand");
        }
    }

    try
    {
        zad::test::loadHand("/nonexistent/nowhere.hand");
        ADD_FAILURE() << "no error";
    }
    catch (const HandFixtureError& error)
    {
        EXPECT_EQ(std::string(error.what()), "/nonexistent/nowhere.hand:0: cannot open the file");
    }
}

TEST(HandFixtures, DamagedFixturesFailWithAnErrorNeverACrash)
{
    std::string original;
    {
        // Binary mode keeps the bytes as they are on disk, with no line end conversion.
        std::ifstream in(zad::test::handFixturesDir() + "/stud.hand", std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(original.empty());
    // The fixed seed gives the same damage on each run of a build, so a failing round can be
    // repeated.
    std::mt19937 random(20261213);
    for (int round = 0; round < 300; ++round)
    {
        std::string damaged = original;
        const int cuts = 1 + static_cast<int>(random() % 4);
        // An erase can leave nothing, and the remainder by size() below would then divide by zero,
        // so the loop stops on empty text.
        for (int i = 0; i < cuts && !damaged.empty(); ++i)
        {
            const std::size_t at = random() % damaged.size();
            switch (random() % 4)
            {
                case 0:
                    damaged[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    // Erasing past the end is allowed: the count is cut to what is left.
                    damaged.erase(at, 1 + random() % 40);
                    break;
                case 2:
                    // substr returns a copy, so inserting into the same string does not disturb
                    // the piece being inserted.
                    damaged.insert(at, damaged.substr(random() % damaged.size(), 1 + random() % 40));
                    break;
                default:
                    // The literal holds 16 characters before its terminator, all of which mean
                    // something in a fixture: digits, separators, a quote, the comment sign and a
                    // line end.
                    damaged[at] = "0123456789 -=\"#\n"[random() % 16];
                    break;
            }
        }
        try
        {
            // Damage may leave the text valid, for example when it falls inside a comment, so
            // success is accepted as long as the hand has messages.
            const Hand hand = zad::test::parseHand(damaged, "damaged.hand");
            EXPECT_FALSE(hand.messages.empty());
        }
        catch (const HandFixtureError& error)
        {
            // rfind with position 0 tests only the start of the text: the result is 0 when the
            // error begins with the file name, and npos otherwise.
            EXPECT_EQ(std::string(error.what()).rfind("damaged.hand:", 0), 0u) << error.what();
        }
    }
}

TEST(HandFixtures, PushHandReachesAClientThroughARoom)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/tournament_knockout.hand");
    GameRoom room({{"game1"}});

    zad::test::RoomClient client(room.port("game1"));
    // The push below names connection 0, so the room must have accepted the client first.
    ASSERT_TRUE(room.waitForConnections("game1", 1, 10000));

    zad::test::pushHand(room, "game1", hand, 0);
    zad::test::pushHand(room, "game1", hand, 0);  // the hand stays whole for a second push

    std::vector<std::unique_ptr<CMessage>> received;
    // Waits for both pushes. When next() gives nothing the loop ends early, and the size check
    // below reports the shortage.
    while (received.size() < hand.messages.size() * 2)
    {
        auto message = client.next(10000);
        if (!message)
            break;
        received.push_back(std::move(message));
    }
    ASSERT_EQ(received.size(), hand.messages.size() * 2);
    ClientTable table;
    for (std::size_t i = 0; i < hand.messages.size(); ++i)
    {
        EXPECT_EQ(frameOf(*received[i], 248), frameOf(*hand.messages[i], 248)) << i;
        // The second push follows the first as a whole, so with n messages its message i arrives
        // at n + i. Only the first copy is played on the table.
        EXPECT_EQ(frameOf(*received[i + hand.messages.size()], 248), frameOf(*hand.messages[i], 248)) << i;
        table.apply(*received[i], i);
    }
    EXPECT_TRUE(table.mismatches.empty());
    expectFinalState(hand, table);
}

// The rummy table's own state, the deal counters, the results of a deal and the shared prizes
// reach the client in the states that follow them, through the framer.
TEST(HandBuilderRummy, StageDealsResultsAndSharedPrizesTravelWithTheStates)
{
    zad::test::HandBuilder b;
    b.game('W').table(31).seats(6).sit(0, 1001, "alice", 1000).sit(3, 12, "bob", 1000).client(0).button(3).start();
    // These calls send nothing by themselves; the stage step on the next line sends the state that
    // carries them, so it has to come after them.
    b.deals(2, 6).rummyResult(2, 3, 4).rummyResult(2, 0, 7).sharedPrizes({150, 50});
    b.rummyStage(2);
    const Hand hand = b.build();
    const auto received = throughFramer(hand, 248);
    ASSERT_FALSE(received.empty());
    const CMessage& last = *received.back();
    ASSERT_EQ(text(last.descriptor().name()), "RummyGameState");
    const auto& state = last.holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value();
    EXPECT_EQ(state.rummyState, 2);
    EXPECT_EQ(state.batchIndex, 2u);
    EXPECT_EQ(state.batchCount, 6u);
    // Both results name deal 2, so they share one entry instead of making two.
    ASSERT_EQ(state.handResults.size(), 1u);
    EXPECT_EQ(state.handResults[0].m_handNumber, 2);
    EXPECT_EQ(state.handResults[0].resultForSeat(3).type, 4);
    EXPECT_EQ(state.handResults[0].resultForSeat(0).type, 7);
    EXPECT_EQ(state.sharedPrizes, (std::vector<std::int64_t>{150, 50}));
}

// A deal's end as the rummy tables of the local room send it: the losing hand laid down in its
// groups (parts) for every player to see, a drop, money moved between the seats, the whole result
// of a seat and the split marks. Laying down cards the seat does not hold, or taking more money
// than a seat has, is refused.
TEST(HandBuilderRummy, HandsLaidDownMoneyAndSeatMarksReachTheClient)
{
    zad::test::HandBuilder b;
    b.game('A').table(32).seats(4).sit(0, 1001, "alice", 1000).sit(1, 12, "bob", 1000).sit(2, 13, "cy", 1000);
    b.client(0).button(1).start();
    b.rummyStage(6).deal(1, {"2c", "3c", "4c", "Kd"}).deal(2, {"5s", "5h"}).rummyStage(2);
    // The groups must hold exactly the seat's cards: here Ah is not among them, and the next call
    // leaves out Kd. Taking 1001 from a stack of 1000 is refused as well. The same builder is used
    // afterwards, so the refused steps must leave no trace in the later checks.
    EXPECT_THROW(b.rummyShow(1, {{"2c", "3c"}, {"Kd", "Ah"}}), std::invalid_argument);
    EXPECT_THROW(b.rummyShow(1, {{"2c", "3c", "4c"}}), std::invalid_argument);
    EXPECT_THROW(b.moveCash(1, -1001), std::invalid_argument);
    b.rummyDrop(2);
    b.rummyShow(1, {{"4c", "2c", "3c"}, {"Kd"}}, false);
    zad::test::HandBuilder::RummyResult lost;
    lost.kind = 1;
    lost.score = 10;
    lost.funds = -10;
    // Seat 1 goes from 1000 to 990 and seat 0 from 1000 to 1010. Both seats change after the last
    // state sent, so the stage step sends them in full, and the final message alone is enough to
    // check them.
    b.moveCash(1, -10).moveCash(0, 10).rummyResult(1, 1, lost).seatFlags(0, 0x4 | 0x8000000, 0).rummyStage(4);
    const auto received = throughFramer(b.build(), 248);
    ASSERT_FALSE(received.empty());
    const auto& state = received.back()->holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value();
    EXPECT_EQ(state.rummyState, 4);
    const Poker::CCardsSet& shown = state.seats[1].cards;
    // The order is the one in which the cards were laid down (4c first), not the order of the
    // deal; the parts 3 and 1 are the sizes of the two groups.
    EXPECT_EQ(shown.cards(), (std::vector<std::int32_t>{zad::test::handCardCode("4c"), zad::test::handCardCode("2c"),
                                                        zad::test::handCardCode("3c"), zad::test::handCardCode("Kd")}));
    EXPECT_EQ(shown.parts(), (std::vector<std::int32_t>{3, 1}));
    // The dropped seat's cards stay hidden from the client (as the last state that changed it gave it).
    Poker::CClientSeat dropped;
    for (const auto& message : received)
    {
        const auto& each = message->holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value();
        // No ClientTable fills in unchanged seats here, so the search keeps the last state that
        // really carried seat 2.
        if ((each.seats[2].flags & Poker::CBaseSeat::kChanged) != 0)
            dropped = each.seats[2];
    }
    // Hidden does not mean gone: the client still sees that the seat holds two cards.
    EXPECT_EQ(dropped.cards.cards(), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_NE(dropped.flags & Poker::CBaseSeat::kFolded, 0u);
    EXPECT_EQ(state.seats[1].cash, 990);
    EXPECT_EQ(state.seats[0].cash, 1010);
    // Masked to the two bits that were set, so other flags of the seat do not matter.
    EXPECT_EQ(state.seats[0].flags & (0x4u | 0x8000000u), 0x4u | 0x8000000u);
    ASSERT_EQ(state.handResults.size(), 1u);
    const Poker::RummySeatResult result = state.handResults[0].resultForSeat(1);
    EXPECT_EQ(result.type, 1);
    EXPECT_EQ(result.score, 10);
    EXPECT_EQ(result.funds, -10);
}

}  // namespace

}  // namespace zad_hand_builder_test
