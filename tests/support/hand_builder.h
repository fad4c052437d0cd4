#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Poker
{
class CMessage;
class CClientGameStateBase;
struct RummySeatResult;
}  // namespace Poker

namespace zad::test
{

class GameRoom;

// A card code from its text: "As", "10h", "Th", "2c", "Joker" (52), "??" (unknown, -1).
// Throws std::invalid_argument for anything else.
std::int32_t handCardCode(const std::string& text);
// The text of a card code as handCardCode reads it ("Ts" for the ten, "??" for -1).
std::string handCardText(std::int32_t code);

// What the final state of a hand must show; filled by "expect" lines of a fixture and read by
// the tests that apply the hand.
struct HandExpectations
{
    std::map<std::uint32_t, std::int64_t> cash;                // seat -> stack
    std::map<std::uint32_t, std::vector<std::int32_t>> cards;  // seat -> cards as the client sees them
    std::optional<std::int64_t> pot;
    std::optional<std::vector<std::int32_t>> board;
    std::optional<std::int32_t> tableState;
    std::optional<std::vector<std::string>> winners;    // nicks, in order of the wins
    std::map<std::uint32_t, std::int32_t> places;       // player id -> finishing place
    std::optional<std::vector<std::int32_t>> openDeck;  // rummy: cards, oldest first
};

// One hand as a game server sends it: the messages in order and what the client should end with.
struct Hand
{
    std::string name;
    std::string source;  // the fixture file, empty for a hand built in code
    bool rummy = false;
    std::vector<std::unique_ptr<Poker::CMessage>> messages;
    HandExpectations expect;

    // Copies of the messages, for pushing the same hand more than once.
    std::vector<std::unique_ptr<Poker::CMessage>> cloneMessages() const;
};

// Builds the messages a game server sends during one hand: it keeps the true state of the table
// (every card known), and each step sends a GameState (RummyGameState for rummy) with the state
// as the client may see it (other players' hidden cards as -1, seats that did not change since
// the last state as unchanged) and the animation events that lead there.
//   HandBuilder b;
//   b.seats(6).blinds(5, 10).sit(0, 11, "ann", 1000).sit(3, 12, "bob", 1000).client(3).button(0).start();
//   b.post(0, "sb", 5).post(3, "bb", 10).deal(0, {"As", "Kd"}).deal(3, {"7c", "7d"});
//   b.act(0, "call", 5).act(3, "check").collect().board({"2c", "7h", "Jd"}) ... .finish();
//   Hand hand = b.build();
// Mistakes (a seat out of range, a card dealt twice, a bet above the stack, a pot paid twice)
// throw std::invalid_argument with a clear text.
class HandBuilder
{
public:
    HandBuilder();
    ~HandBuilder();
    HandBuilder(const HandBuilder&) = delete;
    HandBuilder& operator=(const HandBuilder&) = delete;

    // Set-up, before start(). Game type letters as on the wire ('H', 'O', 'S', rummy 'A', 'V', 'W').
    HandBuilder& name(std::string text);
    HandBuilder& game(char gameType);
    HandBuilder& potType(char type);
    HandBuilder& table(std::uint32_t tableId);
    HandBuilder& gameId(std::uint32_t id);
    HandBuilder& tournament(std::uint32_t tournId, std::uint32_t level);
    HandBuilder& seats(std::size_t count);
    HandBuilder& blinds(std::int64_t small, std::int64_t big);
    HandBuilder& sit(std::uint32_t seat, std::uint32_t playerId, const std::string& nick, std::int64_t cash);
    // A seat field by its name in the seat's text ("dn", "pei", "ec", "lvl", "avt", "pr",
    // "playerCountryId", "flags", "flags2", "code").
    HandBuilder& seatField(std::uint32_t seat, const std::string& field, const std::string& value);
    // The seat of the test's player: its cards are shown to the client.
    HandBuilder& client(std::uint32_t seat);
    // Before start(): where the button is. After: a change-dealer step.
    HandBuilder& button(std::uint32_t seat);
    // A mixed table: the hand `current` (from 1) of the `count` hands its game plays in turn,
    // carried by every state; after seats().
    HandBuilder& mixedBatch(std::uint32_t current, std::uint32_t count);
    // The first state of the hand (table state 1), every seat sent in full, no events.
    HandBuilder& start();

    // Play. Each sends one game state with its events.
    // kind: "sb", "bb", "ante", "bringin", "straddle".
    HandBuilder& post(std::uint32_t seat, const std::string& kind, std::int64_t amount);
    // Face down (hidden from the others) or face up (seen by every player).
    HandBuilder& deal(std::uint32_t seat, const std::vector<std::string>& cards, bool faceUp = false);
    // The seat's turn: a change-active step.
    HandBuilder& turn(std::uint32_t seat);
    // The same with the bounds of the seat's next bet, as the client's own turn carries them:
    // the chips a call moves, the least and most a bet or raise may move.
    struct TurnBounds
    {
        std::int64_t call = 0;
        std::int64_t minRaise = 0;
        std::int64_t maxRaise = 0;
        int seconds = 20;
        // The step of the bet controls ("stepFunds"); 0 keeps the small blind the hand began with.
        std::int64_t step = 0;
        std::vector<std::int32_t> actions;  // the actions the seat may take (fold 1, check 2, call 3...)
    };
    HandBuilder& turn(std::uint32_t seat, const TurnBounds& bounds);
    // action: "fold", "check", "call", "bet", "raise", "allin", "sitout" (the seat sits out
    // where it is, its flag set), "showcards" (the show as a player action, the cards shown to
    // every player); amount: chips the action moves from the stack to the bet.
    HandBuilder& act(std::uint32_t seat, const std::string& action, std::int64_t amount = 0);
    // A draw: the seat gives up the discarded cards of its hand and is dealt the drawn ones
    // (none: it stands pat), as the draw games change cards between their betting rounds.
    HandBuilder& draw(std::uint32_t seat, const std::vector<std::string>& discarded,
                      const std::vector<std::string>& drawn);
    // Antes and bets into the pot; the next betting round begins.
    HandBuilder& collect();
    // The hand's round number from here on (after seats(); sent with the next step), where the
    // rounds are not counted by collect() alone: the draw games number their betting rounds 1, 3,
    // 5 and 7 and their draws 2, 4 and 6.
    HandBuilder& round(std::uint32_t number);
    HandBuilder& board(const std::vector<std::string>& cards);
    // A hand run twice: the second board, which shares the first `shared` cards of the first
    // board (those dealt before the run-out), then `cards`; the state is marked run twice.
    HandBuilder& secondBoard(std::size_t shared, const std::vector<std::string>& cards);
    // The collected pot split into the main pot (first) and side pots; they add up to the pot.
    HandBuilder& pots(const std::vector<std::int64_t>& amounts);
    // The table state becomes show down before any pot is paid.
    HandBuilder& showdown();
    // The seat's cards shown to every player (show down).
    HandBuilder& show(std::uint32_t seat);
    HandBuilder& muck(std::uint32_t seat);
    // A pot (index 0 the main pot) pays the seat; the table state becomes show down.
    HandBuilder& win(std::uint32_t seat, std::int64_t amount, std::uint32_t pot = 0);
    // An uncalled bet, already in the pot, goes back to the seat (marked "UB"), folded or not.
    HandBuilder& returnBet(std::uint32_t seat, std::int64_t amount);
    // Tournament: the seat's player finished in that place (sent after the hand's last state).
    HandBuilder& place(std::uint32_t seat, std::int32_t finishedPlace, std::int64_t prize = 0);
    // The hand is over (table state 3); finishing places follow.
    HandBuilder& finish();
    // After finish(): the seat's player leaves the table (a tournament entry out of chips), one
    // state with the seat empty; the client's own seat leaves it watching. An empty seat sends nothing.
    HandBuilder& leave(std::uint32_t seat);
    // The client joins here: nothing before reaches it, its first state comes now in full.
    HandBuilder& join();

    // Rummy.
    HandBuilder& wildJoker(const std::string& card);
    // A card from the closed deck starts or grows the open deck.
    HandBuilder& openDeck(const std::string& card);
    HandBuilder& drawClosed(std::uint32_t seat, const std::string& card);
    HandBuilder& drawOpen(std::uint32_t seat);
    // Discarding onto the open deck, and declaring with the card laid on the finish slot: the
    // card's first copy in the seat's hand, or (...At) the card at that place of it, as a room
    // that names the card by its place does (a hand of two decks may hold a card twice).
    HandBuilder& discard(std::uint32_t seat, const std::string& card);
    HandBuilder& discardAt(std::uint32_t seat, std::size_t position);
    HandBuilder& declare(std::uint32_t seat, const std::string& card);
    HandBuilder& declareAt(std::uint32_t seat, std::size_t position);
    // The seat drops out of the deal (action 32).
    HandBuilder& rummyDrop(std::uint32_t seat);
    // The seat's hand laid down in its groups (each a list of card texts, together exactly the
    // seat's cards) and shown to every player: a declaration (action 30), or with
    // `declaration` false the hand shown at the results.
    HandBuilder& rummyShow(std::uint32_t seat, const std::vector<std::vector<std::string>>& groups,
                           bool declaration = true);
    // The rummy table's own state (0 waiting, 2 drawing and discarding, 3 declaring, 4 results,
    // 5 pause, 6 dealing) from the next state on; sends one state.
    HandBuilder& rummyStage(std::int32_t stage);
    // Carried from the next state on, without a state of their own: the deal of the batch and
    // the number of deals, a seat's result kind in the results of a deal, the amounts shared.
    HandBuilder& deals(std::uint32_t current, std::uint32_t count);
    HandBuilder& rummyResult(std::int32_t deal, std::uint32_t seat, std::int32_t kind);
    // A seat's whole result of a deal: its kind (0 won, 1 lost, 2 initial drop, 3 wrong
    // declaration, 4 middle drop, 5 drop, 6 split), its points, the points it won, the money it
    // won (negative: lost) and whether it lost the batch.
    struct RummyResult
    {
        std::int32_t kind = 7;
        std::int32_t score = 0;
        std::int32_t won = 0;
        std::int64_t funds = 0;
        bool lostBatch = false;
    };
    HandBuilder& rummyResult(std::int32_t deal, std::uint32_t seat, const RummyResult& result);
    // A seat's whole result in the results of a deal: kind, score, points won, money, lost batch.
    HandBuilder& rummyResult(std::int32_t deal, std::uint32_t seat, const Poker::RummySeatResult& result);
    HandBuilder& sharedPrizes(const std::vector<std::int64_t>& amounts);
    // Carried from the next state on: the players of the batch or pool as it started (seat to
    // nick, the score board's columns), and the seconds of the pause going on (-1: none).
    HandBuilder& batchSeats(const std::map<std::uint32_t, std::string>& nicks);
    HandBuilder& pausedSeconds(std::int32_t seconds);
    // Carried from the next state on as well: money put on (negative: taken from) a seat's stack,
    // and seat flags set and cleared (a rummy seat's answer to a split offer, its next batch).
    HandBuilder& moveCash(std::uint32_t seat, std::int64_t amount);
    HandBuilder& seatFlags(std::uint32_t seat, std::uint32_t set, std::uint32_t clear);
    // The same of the seat's second flag word (a rummy seat's sit-out rather than its automatic play).
    HandBuilder& seatSecondFlags(std::uint32_t seat, std::uint32_t set, std::uint32_t clear);
    // And a seat's running total of points (a rummy seat's points of its batch or pool).
    HandBuilder& seatPoints(std::uint32_t seat, std::int32_t points);
    // The seat's insurance state (0 none, 1 deciding, 2 decided, 3 declined); sends one state.
    HandBuilder& insuranceState(std::uint32_t seat, std::uint32_t state);

    // Any other message of the catalogue, sent at this point.
    HandBuilder& message(std::unique_ptr<Poker::CMessage> message);

    HandExpectations& expect();
    // The messages so far and the expectations; the builder is left empty.
    Hand build();
    // The messages sent since the last take, the hand going on: for a server that plays the
    // hand step by step as its players act.
    std::vector<std::unique_ptr<Poker::CMessage>> take();
    // The state of the hand as last sent, with every seat given whole and no events: what a
    // room sends a connection that starts following the table in the middle of the hand. Null
    // before the hand's first state.
    std::unique_ptr<Poker::CMessage> stateSoFar() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Sends the hand's messages in order to a server of the room (one connection or -1 for all).
void pushHand(GameRoom& room, const std::string& server, const Hand& hand, int connection = -1);

}  // namespace zad::test
