#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/rummy_hands.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"

namespace zad::localroom
{

// How a rummy table of the local room plays.
struct RummyTableConfig
{
    std::uint32_t id = 0;
    std::string name;
    char gameType = 'A';  // 'A' points, 'V' deals, 'W' pool
    std::uint32_t seats = 6;
    std::uint32_t scriptedPlayers = 2;
    std::int64_t scriptedStack = 10000;
    // 'A': the money one point costs; 'V' and 'W': the entry fee of a batch or a pool.
    std::int64_t stake = 10;
    std::uint32_t dealsPerBatch = 3;  // 'V'
    std::int32_t poolLimit = 101;     // 'W': a player at this many points is out of the pool
    // 'W': from this deal of a pool on, the players left are offered to split the pool.
    std::uint32_t splitFromDeal = 2;
    // A scripted player that has not finished after this many turns declares what it holds.
    std::uint32_t scriptedTurnLimit = 12;
    int stepMs = 700;
    int handPauseMs = 3000;
    // How long a deal's results stand before the next deal of the table, batch or pool (the
    // results count it down); 0: the hand pause.
    int resultsMs = 0;
    int turnTimeoutMs = 20000;
    // 'V', 'W': how long the players have to ask for the next batch or pool (14) once one is over;
    // the results count it down. Clients that did not ask by then leave the table.
    int answerMs = 20000;
    // 'W': how long a split offer waits for its answers; 0: a turn's time.
    int splitAnswerMs = 0;
    // 'W': the least time between a split pool's last offer state and its results sent again
    // (the client closes the offer's results panel meanwhile); a step at least.
    int resultsAgainMs = 1000;
};

// What the room's tests see of a rummy table.
struct RummyTableView
{
    std::size_t dealsCompleted = 0;
    std::size_t batchesCompleted = 0;  // 'V' batches and 'W' pools played to their end
    std::size_t splitsOffered = 0;
    std::size_t splitsTaken = 0;
    std::size_t nextGamesAsked = 0;   // clients that asked for the next batch or pool while offered
    std::size_t clientsRemoved = 0;   // clients that left because they did not ask in time
    std::size_t wrongDeclarations = 0;
    std::size_t validDeclarations = 0;
    std::int32_t rummyState = 0;     // as the last state gave it
    std::size_t clientsSeated = 0;
    std::size_t clientsSittingOut = 0;  // seated clients that sit out now
    std::size_t clientDraws = 0;     // cards the clients drew, from either deck
    std::size_t clientDiscards = 0;  // cards the clients discarded onto the open deck
    std::int64_t money = 0;          // stacks and the prize pool
    // The cards the clients discarded, in turn (the last kKeptDiscards of them), and the hand of
    // the first seated client in the deal as the room holds it (empty when none holds one).
    static constexpr std::size_t kKeptDiscards = 1000;
    std::vector<std::int32_t> clientDiscarded;
    std::vector<std::int32_t> clientHand;
};

// One rummy table of the local room: scripted players and seated clients play deals of thirteen
// cards from two shuffled decks with two printed jokers, each card dealt once. A player draws from
// the closed or the open deck, discards or finishes; the finisher's declaration is checked (every
// group a meld, a pure sequence and a second sequence) and a wrong one costs 80 points and the
// deal goes on without that player. Points rummy ('A') settles every deal in money; deals rummy
// ('V') plays batches of deals for the entry fees, the fewest points winning; pool rummy ('W')
// plays until one player is left under the pool's points, and offers the players left to split
// the pool. A batch or pool that is over keeps its results up while the clients are asked to play
// the next one (14): it goes on once all have asked, or when the question's time is over, without
// the clients that did not (they are told they left the table). The table deals only while a
// client sits at it. The room's rules call the request
// methods and its pump calls advance(); the owner serialises both.
class CRummyTable
{
public:
    CRummyTable(RummyTableConfig config, std::uint32_t seed);
    ~CRummyTable();
    CRummyTable(const CRummyTable&) = delete;
    CRummyTable& operator=(const CRummyTable&) = delete;

    const RummyTableConfig& config() const { return m_config; }
    // A seated client's turns from the next one on last this long.
    void setTurnTimeoutMs(int ms) { m_config.turnTimeoutMs = ms; }
    // The question for the next batch or pool, asked now or next, ends at the next pass as if its
    // time were over.
    void endQuestionTime() { m_questionTimeOver = true; }

    // The connection follows the table; the state so far, null when it has had it.
    std::unique_ptr<Poker::CMessage> watch(int connection);
    void unwatch(int connection);
    // A client takes the first free seat with that much money (the play-now answer's seat); the seat
    // or -1 and the refusal.
    std::pair<std::int32_t, zad::test::RoomResult> seatPlayer(int connection, std::uint32_t playerId,
                                                                const std::string& nick, std::int64_t cash);
    // PlayEx at the table: the action (30 to 35) and the server indexes of the cards it names.
    zad::test::RoomResult play(int connection, std::int32_t action, const std::vector<std::int32_t>& indexes);
    // PlayerCommand: 34 stores the arrangement, 14 asks for the next batch, 15 and 16 answer a split.
    // Answers change no state the clients see: a results panel open at a client stays open.
    zad::test::RoomResult command(int connection, std::int32_t command, const std::vector<std::int32_t>& indexes);
    // The hand of the connection's seat as dealt and its stored arrangement (both empty when it
    // holds none).
    std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> storedCards(int connection) const;
    // GoToAway (`away`) and ReturnFromAway of a seated client. A seat that sits out is dealt no
    // hand and does not keep the table dealing; it is marked so at once (bit 0 of its flags), its
    // second flag word telling a sit-out (0x80) from a hand of the deal going on that the table
    // plays for it (its turns run out).
    zad::test::RoomResult sitOut(int connection, bool away);
    zad::test::RoomResult standUp(int connection);
    void disconnected(int connection);
    std::unique_ptr<Poker::CMessage> tableState(std::uint32_t requestId) const;
    std::uint32_t playerCount() const;
    // The players seated now, scripted ones and clients: id and nick, by seat.
    std::vector<std::pair<std::uint32_t, std::string>> seatedPlayers() const;

    std::vector<Outgoing> advance(Clock::time_point now);
    RummyTableView view() const;

    // Every card of the deal going on: the closed and the open deck, the hands, the wild joker and
    // the finish slot (two decks and two jokers while a deal goes on).
    std::vector<std::int32_t> cardsOfTheDeal() const;

    // The least money a client sits down with: 'A' 80 points' worth, else an entry fee.
    std::int64_t minimumStack() const;

private:
    struct Seat
    {
        bool used = false;
        bool human = false;
        int connection = -1;
        bool connected = true;
        std::uint32_t playerId = 0;
        std::string nick;
        std::int64_t stack = 0;
        // The deal.
        bool inDeal = false;
        bool dropped = false;       // dropped or wrongly declared: out of this deal
        bool drawn = false;         // drew this turn
        bool everDrawn = false;     // drew in this deal (a drop after it is a middle drop)
        std::uint32_t turns = 0;
        std::vector<std::int32_t> hand;         // as dealt and drawn, in the order the client knows
        std::vector<std::int32_t> arrangement;  // the client's last arrangement (34), by index
        bool sittingOut = false;    // asked to sit out (GoToAway) and not back yet
        // The batch or the pool.
        bool inBatch = false;
        bool wantsNext = false;  // asked for the next batch (14)
        bool offeredNext = false;  // may ask for the next batch now (its seat flag says so)
        std::int32_t batchPoints = 0;
        // A split offer.
        bool answered = false;
        bool acceptedSplit = false;
    };
    enum class Phase
    {
        Waiting,
        Turn,
        Declaring,
        Results,
        Split,
    };

    // How long a deal's results stand before the next deal, and as the results' countdown shows it.
    int resultsMs() const;
    std::int32_t pauseSeconds() const;
    // How long a split offer waits for its answers.
    int splitAnswerMs() const;
    // The batch's number of deals the game states carry.
    std::uint32_t dealsOfBatch() const;
    // The seat a connected client holds; kNone (all ones) for none.
    std::uint32_t seatOf(int connection) const;
    bool canStart() const;
    void startDeal(Clock::time_point now);
    void newViews();
    void showWaiting();
    void announceTurn(Clock::time_point now);
    void nextTurn(Clock::time_point now);
    std::uint32_t nextInDeal(std::uint32_t from) const;
    std::size_t inDealCount() const;
    std::int32_t drawCard();
    void drawClosed(std::uint32_t seat);
    void drawOpen(std::uint32_t seat);
    void discard(std::uint32_t seat, std::size_t index);
    void finish(std::uint32_t seat, std::size_t index, Clock::time_point now);
    void declare(std::uint32_t seat, const RummyGroups& groups, Clock::time_point now);
    void drop(std::uint32_t seat, Clock::time_point now);
    void scriptedStep(std::uint32_t seat, Clock::time_point now);
    void timedOut(std::uint32_t seat, Clock::time_point now);
    RummyGroups groupsOf(const Seat& seat) const;
    // The deal ends with the winner (none: the closed deck ran out); results, money, the batch.
    void endDeal(std::uint32_t winner, Clock::time_point now);
    void offerSplit(Clock::time_point now);
    void settleSplit(Clock::time_point now);
    void endBatch(std::uint32_t winner);
    // The batch or pool is over: every seat that can pay the next entry fee may ask to play on.
    void closeBatch();
    // The results of a batch or pool that is over wait for the clients' answers (14): true when
    // every client offered the next one has asked for it.
    bool everyClientAsked() const;
    // The question's time is over: clients that did not ask for the next batch leave the table
    // and are told so (PlayerLeaveTableCallback).
    void removeClientsThatStay();
    // Whole seconds of a span, rounded up, as a pause or a countdown shows them.
    static std::int32_t wholeSeconds(int milliseconds);
    // A client's stored arrangement follows its hand: a card gone leaves it, a card drawn joins
    // its last group.
    static void cardRemoved(Seat& seat, std::size_t index);
    static void cardAdded(Seat& seat);
    void flush(std::vector<Outgoing>& out);
    template <typename Step>
    void each(Step&& step);
    // The table as it waits, to a watcher: who sits where, nobody's cards, no client seat.
    std::unique_ptr<Poker::CMessage> waitingState() const;

    RummyTableConfig m_config;
    std::mt19937 m_random;
    std::vector<Seat> m_seats;
    std::vector<int> m_watchers;
    Phase m_phase = Phase::Waiting;
    Clock::time_point m_nextAt{};
    Clock::time_point m_lastAdvance{};
    Clock::time_point m_splitUntil{};
    // After a split the results are sent once more, so that a results panel closed with the
    // offer opens again with the shares paid and the question of the next pool.
    std::optional<Clock::time_point> m_resultsAgainAt;
    std::vector<Outgoing> m_notices;  // messages to single connections, sent with the next step
    std::uint32_t m_dealer = 0;
    std::uint32_t m_active = 0;
    std::vector<std::int32_t> m_deck;
    std::vector<std::int32_t> m_openDeck;
    std::int32_t m_wild = -1;
    std::int32_t m_finishCard = -1;
    std::int64_t m_pool = 0;           // 'V', 'W': the entry fees of the batch going on
    std::uint32_t m_deal = 0;          // the deal of the batch or pool going on, from 1
    std::map<std::int32_t, std::map<std::uint32_t, zad::test::HandBuilder::RummyResult>> m_results;
    std::vector<std::int64_t> m_shares;  // a split offer's shares, by seat
    std::map<std::uint32_t, std::string> m_batchSeats;  // 'V', 'W': the batch's players as it started
    std::int32_t m_shownState = 0;
    std::uint32_t m_gameId = 0;  // the deal's, or before the first deal the waiting table's
    RummyTableView m_counts;
    bool m_batchOver = true;
    bool m_questionTimeOver = false;  // endQuestionTime

    std::unique_ptr<zad::test::HandBuilder> m_view;
    std::vector<std::pair<std::uint32_t, std::unique_ptr<zad::test::HandBuilder>>> m_clientViews;
};

}  // namespace zad::localroom
