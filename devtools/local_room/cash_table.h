#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devtools/local_room/game_rules.h"
#include "devtools/local_room/seat_reservation.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/run_it_twice_offer.h"
#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"

namespace Poker
{
class CMessage;
class CTbtHistoryInfoForTable;
}

namespace zad::test
{
class HandArchive;
class HandBuilder;
}

namespace zad::localroom
{

struct AllInOdds;

using Clock = std::chrono::steady_clock;
struct PotContribution;

// A message for one connection of a game server.
struct Outgoing
{
    int connection = -1;
    std::unique_ptr<Poker::CMessage> message;
};

// One level of a tournament's blinds.
struct TournamentLevel
{
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
};

// One game of a mixed table's rotation.
struct MixedGame
{
    char gameType = 'H';
    char potType = 'F';
};

// How a cash table plays: its lobby description and its pace.
struct CashTableConfig
{
    std::uint32_t id = 0;
    std::string name;
    char gameType = 'H';  // a game of gameRules(): board, stud or draw games; '#' a mixed table
    char potType = 'U';   // 'U' no limit, 'P' pot limit, 'F' fixed limit
    // The table's two stakes as the lobby lists them; the game's blinds, bets, ante and bring-in
    // follow from them as the game's parameters say.
    std::int64_t smallBlind = 1;
    std::int64_t bigBlind = 2;
    std::uint32_t seats = 6;
    std::uint32_t scriptedPlayers = 2;
    std::int64_t scriptedStack = 200;
    // A cash table full of scripted players, one a seat whatever scriptedPlayers says: a client
    // joins its wait list, and while one waits a scripted player leaves after the hand, so that
    // the seat is offered to the list's first.
    bool scriptedFill = false;
    int stepMs = 700;          // between the scripted players' actions
    int handPauseMs = 3000;    // between hands
    int turnTimeoutMs = 20000; // a seated client's turn
    int allInPercent = 0;      // how often a scripted player who may raise moves all in
    bool passive = false;      // the scripted players only check and call
    bool showAllInCards = true; // the cards of players all in are shown before the rest is dealt
    // A tournament's table (tournamentId not 0): the stacks are the tournament's chips, nobody
    // buys in again, a player whose chips are gone finishes in a place, and the blinds rise to
    // the next level every `handsPerLevel` hands, or with `levelMs` set by the table's clock:
    // each level lasts `levelMs` of play from the table's first step, as the tournament's record
    // tells its players. `prizes` pays the places, first place first.
    std::uint32_t tournamentId = 0;
    std::vector<TournamentLevel> levels{};
    std::size_t handsPerLevel = 10;
    int levelMs = 0;
    std::vector<std::int64_t> prizes{};
    // A break of `breakMs` after every `levelsBeforeBreak` levels (0: none): the table waits
    // between two hands, its players shown the pause and the seconds it lasts. On the clock the
    // break has its own time between the levels; a hand going on when it begins is played out
    // in it.
    std::size_t levelsBeforeBreak = 0;
    int breakMs = 0;
    // A time-based table plays this many seconds (0: an ordinary table).
    std::uint32_t playTimeLimit = 0;
    // A mixed table (gameType '#') plays the games of `rotation` in turn, `handsPerGame` hands
    // each, under the mixed game's name `mixedName`; potType is then the first game's.
    std::vector<MixedGame> rotation{};
    std::size_t handsPerGame = 8;
    std::string mixedName{};
    // A table of a tournament that plays on several tables: the players out at this table are
    // handed to the tournament (takeBusted), which gives the places across its tables and ends
    // the play; the table neither places nor crowns anyone itself.
    bool placesByTournament = false;
    // The first hand waits this long after the table's first step, and a table on the clock
    // starts its first level then: a Spin&Go's players watch the prize drawn on the client's
    // slot machine before they play.
    int firstHandDelayMs = 0;
    // A client's tournament entry that runs out of chips while it may still rebuy
    // (mayRebuyWhenOut) is held out for rebuyDecisionMs before it finishes in a place: the table
    // deals no hand meanwhile, and chips it buys bring it back.
    std::function<bool(std::uint32_t)> mayRebuyWhenOut{};
    int rebuyDecisionMs = 0;
    // Run it twice ('_' never; 'S' the table asks at every all-in of a board game): when the
    // players left are all in before the board is complete and a client plays in the hand, the
    // table pauses ('W') and offers the clients in the hand to deal the rest twice
    // (RunItTwiceOffer), waiting `runItTwiceSeconds` for their answers (player commands 17 yes,
    // 18 no). With every client's yes the rest of the board is dealt twice and each board plays
    // for half of every pot; a no, a client gone or the time out deals it once.
    char runItTwiceMode = '_';
    int runItTwiceSeconds = 20;
    // All-in insurance: when the players left are all in on the flop or the turn, the table
    // pauses ('I') and offers the favourite insurance on the main pot against the cards that
    // would beat it (InsuranceOffer, sent to every player of the hand), its seat marked deciding;
    // a client favourite answers with
    // InsuranceDecision within `insuranceSeconds` (a premium of 0 passes), a scripted one passes
    // after three seconds (or `insuranceSeconds` when shorter). A premium bought is taken from the favourite's stack at the end of the
    // hand, and when the next card is one of the outs it covers the favourite is paid the
    // premium times the odds of that many outs (insuranceOdds).
    bool insurance = false;
    int insuranceSeconds = 20;
    // Whether a seated client may sit out (GoToAway); a table that lets nobody do so refuses it.
    bool sitOutAllowed = true;
};

// The odds the room pays on insurance that covers that many outs (0: none is sold).
double insuranceOdds(std::size_t outs);

// A player who finished a tournament table: the place and the prize.
struct TournamentFinisher
{
    std::uint32_t playerId = 0;
    std::string nick;
    std::int32_t place = 0;
    std::int64_t prize = 0;
    int connection = -1;  // a client's connection, -1 for a scripted player
};

// A tournament player on the way from one table to another, with its chips.
struct MovingPlayer
{
    std::uint32_t playerId = 0;
    std::string nick;
    std::int64_t chips = 0;
    bool human = false;
    int connection = -1;  // a client's game connection, -1 for a scripted player
};

// A player whose chips went at a table whose tournament gives the places: the chips it began
// the hand with decide, among players out at the same moment, who finishes higher.
struct BustOut
{
    std::uint32_t playerId = 0;
    std::string nick;
    std::int64_t startStack = 0;
    std::uint32_t seat = 0;
    int connection = -1;
};

// One cash table of the local room: scripted players and seated clients play hand after hand
// from a shuffled deck, dealt as the table's game deals (a board, stud streets with a bring-in,
// or draws between the betting rounds); the pots are settled by the hand evaluator. The room's rules call the
// request methods and the room's pump calls advance(); the owner serialises both (the local
// room's lock). A bet beyond a smaller stack makes side pots; the part of a bet nobody matched goes
// back at the end of its round, and the chips at the table add up after every step.
class CCashTable
{
public:
    CCashTable(CashTableConfig config, std::uint32_t seed);
    ~CCashTable();
    CCashTable(const CCashTable&) = delete;
    CCashTable& operator=(const CCashTable&) = delete;

    const CashTableConfig& config() const { return m_config; }

    // A connection of the table's game server follows the table. In the middle of a hand it
    // follows that hand too, and the answer is the hand's state so far for it to send first (as
    // the connection may see it); before the table's first hand it is the table waiting with its
    // players seated; null for a connection already following.
    std::unique_ptr<Poker::CMessage> watch(int connection);
    void unwatch(int connection);
    // Requests of a seated or seating client; the failing ones return a code > 0 and a text.
    // A connection holds one reservation: a second one gives the first seat back. Until the hand
    // it sits in begins, the connection sees the table with itself at the seat it holds
    // (reserved, or taken while a hand went on).
    zad::test::RoomResult reserve(int connection, std::int32_t seat, std::uint32_t playerId,
                                  const std::string& nick);
    void unreserve(int connection);
    // A SitDown of the connection's own seat brings money to it (a rebuy once its stack is gone,
    // a top-up): the stack it makes must lie within the buy-in; a seat in the hand being played
    // has it from the next hand on.
    zad::test::RoomResult sitDown(int connection, std::uint32_t playerId, const std::string& nick,
                                  std::int32_t seat, std::int64_t cash);
    // The table as the connection's seat shows it now (its player in it, its own seat marked):
    // what a player who just sat down sees at once, before the next hand or the hand's next step.
    // Null without a seat of the connection's.
    std::unique_ptr<Poker::CMessage> seatedState(int connection) const;
    // Whether the connection holds a seat here: reserved, or taken with or without chips.
    bool holdsSeat(int connection) const;
    // The table as a connection that holds no seat sees it between hands: the seats as they are
    // now, what a player who just stood up sees at once (a table that deals no hand, its other
    // players out of chips, would send nothing that shows the seat free). Null while a hand is
    // in play: its next step tells it.
    std::unique_ptr<Poker::CMessage> standingState(int connection) const;
    // At a draw turn the action is the draw (18) and `discards` the indexes of the own cards
    // given up (none: standing pat), or stand pat (19) with none; the draw games number their
    // betting rounds 1, 3, 5, 7 and their draws 2, 4, 6. At fixed limit a bet or raise moves the
    // limit's size, whatever `funds` says.
    zad::test::RoomResult play(int connection, std::int32_t action, std::int64_t funds,
                               const std::vector<std::int32_t>& discards = {});
    // The wait list of a full table, first come first served. A client seated or reserving here,
    // or asking while a seat is free, is refused; asking again keeps its place. When a seat comes
    // free, advance() holds it for the first one waiting and tells that connection (SeatReserved,
    // kSeatOfferSeconds to sit down); a seat not taken by then, or declined by leaving the wait
    // list, is free again.
    static constexpr std::int32_t kSeatOfferSeconds = 20;
    static constexpr std::size_t kMostWaiting = 64;
    zad::test::RoomResult joinWaitList(int connection, std::uint32_t playerId, const std::string& nick);
    zad::test::RoomResult leaveWaitList(int connection);
    // The players waiting, in order.
    std::vector<std::uint32_t> waitingPlayers() const;
    // The seat the wait list holds for the connection now (-1: none): the table it selects opens
    // at that seat (GoToTable's seatIdx).
    std::int32_t offeredSeat(int connection) const;
    // The seats the wait list holds now for its players.
    std::size_t seatsOffered() const;
    // leaveMethod 'N' leaves the chips on the time-based table's books, 'C' (the default) settles.
    zad::test::RoomResult standUp(int connection, char leaveMethod = 'C');
    // GoToAway (`away`) and ReturnFromAway of a seated client: the seat is marked sitting out at
    // once and keeps its chips. At a cash table it is dealt no hand until it is back; a
    // tournament's seat is dealt in with its chips, its turns taken at once as at a time-out.
    // A hand it still holds plays on, its turns so taken. Refused for a connection not seated
    // here and, going away, at a table that lets nobody sit out.
    zad::test::RoomResult sitOut(int connection, bool away);
    // What the seat's client is shown at once of its seat away or back between two hands, when
    // no state of the table comes until the next one: the last hand (or the table waiting) from
    // its seat. Null while a hand goes on (its next state shows the seat) and without a seat of
    // the connection's.
    std::unique_ptr<Poker::CMessage> awayState(int connection) const;
    // The connection is gone: its seat folds at its next turn, and stands up after the hand.
    void disconnected(int connection);
    // A client's answer to the run-it-twice offer made to its seat; false (nothing taken) when no
    // offer waits for the connection's answer, as the client also sends its run-it-twice option
    // with these commands when it sits down.
    bool answerRunItTwice(int connection, bool yes);
    // The offers the table made so far, the answers it had, and the hands it dealt twice.
    struct RunItTwiceFigures
    {
        std::size_t offers = 0;
        std::size_t yes = 0;
        std::size_t no = 0;
        std::size_t handsRunTwice = 0;
    };
    const RunItTwiceFigures& runItTwiceFigures() const { return m_runItTwiceFigures; }
    // The client favourite's insurance decision on the offer made to its seat: the pot it names,
    // the premium (0 passes) and the outs it covers. Refused (code > 0) without an offer waiting
    // for the connection, for another pot, a negative premium or one above what the odds of the
    // covered outs allow of the pot, or outs that are not the offer's.
    zad::test::RoomResult decideInsurance(int connection, std::uint32_t potIdx, std::int64_t premium,
                                          const std::vector<std::int32_t>& outs);
    struct InsuranceFigures
    {
        std::size_t offers = 0;
        std::size_t bought = 0;
        std::size_t passed = 0;
        std::size_t paidOut = 0;
        std::int64_t lastPremium = 0;
    };
    const InsuranceFigures& insuranceFigures() const { return m_insuranceFigures; }
    // Tournament: a client's entry takes the first free seat with the tournament's chips.
    zad::test::RoomResult seatEntrant(int connection, std::uint32_t playerId, const std::string& nick,
                                      std::int64_t chips);
    // Tournament: chips bought during play (a rebuy, the add-on) for the player's seat; they play
    // from the next hand. Refused for a player not seated here with chips.
    zad::test::RoomResult addChips(std::uint32_t playerId, std::int64_t chips);
    // Tournament: the player's chips with those bought for the next hand; -1 when not seated here.
    std::int64_t chipsOf(std::uint32_t playerId) const;
    // The player ran out of chips and the table waits for its rebuy (mayRebuyWhenOut).
    bool awaitsRebuy(std::uint32_t playerId) const;
    // Tournament: the chips of the player's entry as the tournament's players list counts them:
    // with those bought for the next hand and those the hand going on took into the pot, still
    // the player's until the hand is settled (an all-in entry is in play, not out of chips);
    // -1 when not seated here.
    std::int64_t entryChipsOf(std::uint32_t playerId) const;
    // Tournament on several tables: whether a hand is going on (players move between hands only);
    // a player taken from its seat with its chips (none mid-hand or for a player not seated
    // here); a player seated at the free seat the button reaches last, so that a moved player
    // posts the blinds before it deals (-1: the table is full); the player who posts the big
    // blind in the next hand (0: fewer than two players); the players out since the last ask;
    // the level the tournament plays (for every table alike); the end of the play.
    bool betweenHands() const { return m_phase == Phase::Idle; }
    std::optional<MovingPlayer> takePlayer(std::uint32_t playerId);
    std::int32_t seatPlayer(const MovingPlayer& player);
    std::uint32_t nextBigBlindPlayer() const;
    std::vector<BustOut> takeBusted();
    void setLevel(std::size_t level) { m_levelSet = level; }
    void endPlay() { m_over = true; }
    // Tournament: the players out so far, in the order they finished; over when one is left.
    const std::vector<TournamentFinisher>& finishers() const { return m_finishers; }
    bool over() const { return m_over; }
    // Tournament: the level the next hand plays (0 the first); on the clock, the level of the
    // table's last step (during a break, the level after it).
    std::size_t level() const;
    // Tournament: the break going on, the seconds it has left at `now` (0: no break).
    std::int32_t breakSecondsLeft(Clock::time_point now) const;
    // Tournament: the seconds of play until the next break, by the clock or at the table's pace
    // (-1: none comes).
    std::int32_t secondsToBreak(Clock::time_point now) const;
    // Tournament on the clock: the seconds at `now` until the next level begins, a break going
    // on included; 0 when no level follows or the levels rise by hands.
    std::int32_t levelSecondsLeft(Clock::time_point now) const;

    std::int64_t minBuyIn() const { return m_config.bigBlind * 20; }
    std::int64_t maxBuyIn() const { return m_config.bigBlind * 100; }
    // The TableState answer: a row per seated player with its seat, nick and stack.
    std::unique_ptr<Poker::CMessage> tableState(std::uint32_t requestId) const;
    std::uint32_t playerCount() const;
    // The smallest, largest and average stack of the seated players (with chips bought for the
    // next hand), as the lobby's table row gives them; zeros at an empty table.
    std::array<std::int64_t, 3> stackSpread() const;
    // The scripted players seated now: id and nickname.
    std::vector<std::pair<std::uint32_t, std::string>> scriptedPlayers() const;

    // Keeps every state of the hands it deals in the archive (not owned, outliving the table):
    // the watchers' view and each seated client's own, under the table's lobby description.
    void keepHands(zad::test::HandArchive* archive, const Poker::CTableInfo& info);

    // Plays what is due by `now`; the messages to send, in order.
    std::vector<Outgoing> advance(Clock::time_point now);

    std::size_t handsCompleted() const { return m_handsCompleted; }
    // Hands given up part-way because the room could not go on with them (its log says why).
    std::size_t handsAbandoned() const { return m_handsAbandoned; }
    // What a player did in the hands dealt here, by game: hands dealt in, and of those the hands
    // the player put chips in by choice before the second round (a call, bet or raise), raised
    // before it, saw the showdown, won at the showdown.
    struct PlayedFigures
    {
        std::uint32_t hands = 0;
        std::uint32_t voluntary = 0;
        std::uint32_t preflopRaised = 0;
        std::uint32_t showdowns = 0;
        std::uint32_t showdownsWon = 0;
    };
    // The player's figures by game letter (none for a player never dealt in here).
    std::map<char, PlayedFigures> figuresOf(std::uint32_t playerId) const;
    // The game of the hand going on (or of the next one between hands): a mixed table's turn of
    // its rotation, else the table's own game.
    MixedGame currentGame() const { return {m_gameType, m_potType}; }
    // The actions a seated client took by PlayEx (time-outs not counted).
    std::size_t clientActions() const { return m_clientActions; }
    // The connections that follow the table (watching or seated).
    std::size_t watcherCount() const { return m_watchers.size(); }
    const std::vector<int>& watchers() const { return m_watchers; }
    // The seats clients hold with chips; those of them sitting out; those dealt into the hand
    // going on; the requests to sit out the table refused.
    std::size_t clientsSeated() const;
    std::size_t clientsSittingOut() const;
    std::size_t clientsInHand() const;
    std::size_t sitOutRefusals() const { return m_sitOutRefusals; }
    // Stacks, bets and pot at this moment.
    std::int64_t chipsAtTable() const;
    // Who sat here, with what, and how they left ('N' left, 'C' settled, '_' still seated): the
    // table's TbtTablesHistory record.
    Poker::CTbtHistoryInfoForTable history() const;

private:
    struct Seat
    {
        bool used = false;
        bool human = false;
        int connection = -1;
        SeatReservation reserved;
        bool connected = true;
        std::uint32_t playerId = 0;
        std::string nick;
        std::int64_t stack = 0;
        // In the hand.
        bool inHand = false;
        bool folded = false;
        bool acted = false;
        bool shown = false;  // its cards shown to every player
        std::int64_t bet = 0;
        std::int64_t committed = 0;  // put into the pot in earlier rounds
        std::int64_t startStack = 0; // the stack the hand began with
        std::vector<std::int32_t> cards;
        char leaveMethod = 'C';  // how a client that goes after the hand leaves
        std::int64_t boughtChips = 0;  // a rebuy, an add-on or money added, for the next hand
        // This hand's figures so far: chips put in by choice, a raise, before the second round.
        bool voluntary = false;
        bool preflopRaised = false;
        std::optional<Clock::time_point> rebuyDecisionUntil;  // out of chips, it may rebuy till then
        bool sittingOut = false;  // asked to sit out (GoToAway) and not back yet
        bool inView = false;      // sat into the views of the hand going on at its start
    };
    // A player's stay at the table, for the history.
    struct Stay
    {
        std::uint32_t playerId = 0;
        std::string nick;
        std::int64_t toTable = 0;
        std::int64_t fromTable = 0;
        char leaveMethod = '_';
        std::int64_t leaveAmount = 0;
    };
    enum class Phase
    {
        Idle,
        Turn,  // a betting round; no active seat: nobody can bet, the cards run out
        Draw,  // a draw round
    };
    // The least and most chips a bet or raise of the seat moves; none (0, 0) when it may not raise.
    struct RaiseBounds
    {
        std::int64_t least = 0;
        std::int64_t most = 0;
    };

    void startHand(Clock::time_point now);
    void nextTurn(Clock::time_point now);
    void dealStreet();
    void startBetting(Clock::time_point now);
    void startDraws(Clock::time_point now);
    void nextDraw(Clock::time_point now);
    void announceDraw(Clock::time_point now);
    void applyDraw(std::uint32_t seat, std::vector<std::int32_t> discards);
    std::vector<std::int32_t> scriptedDiscards(std::uint32_t seat) const;
    std::int32_t dealCard();
    std::int64_t betUnit() const;
    void announceTurn(Clock::time_point now);
    // The active seat's turn with its bounds and actions to its client, and (unless only the
    // active seat is told again) whose turn it is to the others.
    void sendTurn(int seconds, bool activeSeatOnly);
    zad::test::RoomResult takeAction(int connection, std::int32_t action, std::int64_t funds,
                                     const std::vector<std::int32_t>& discards);
    void apply(std::uint32_t seat, std::int32_t action, std::int64_t moved);
    void scriptedAction(std::uint32_t seat);
    void timedOut(std::uint32_t seat);
    void endRound(Clock::time_point now, bool lastStanding);
    // The hand after a round whose bets are collected: settled, or on to its draws or next street.
    void afterRound(Clock::time_point now, bool lastStanding);
    // The run-it-twice offer of an all-in hand, when the table makes one (the hand then waits for
    // the answers); its end with the clients' answers or the time out; the paused states and the
    // offers that go out after the step's messages.
    // The seats of connected clients still in the hand.
    std::vector<std::uint32_t> liveClientSeats() const;
    // The chances of the hands still in at an all-in, seeded from their cards and the board with
    // `salt` (one per kind of offer).
    AllInOdds liveHandsOdds(std::uint32_t salt) const;
    bool offerRunItTwice(Clock::time_point now);
    void endRunItTwiceOffer(Clock::time_point now);
    void sendRunItTwiceOffer(std::vector<Outgoing>& out);
    // The same of the insurance offer; the premium and its payout at the end of the hand.
    bool offerInsurance(Clock::time_point now);
    void endInsuranceOffer(Clock::time_point now);
    void sendInsuranceOffer(std::vector<Outgoing>& out);
    void settleInsurance();
    // The hand's states as they stand, paused with that kind and its seconds, to every watcher
    // of the hand and seated client.
    void sendPaused(std::vector<Outgoing>& out, std::int32_t pauseType, std::int32_t seconds);
    void abandonHand();
    void settle(Clock::time_point now);
    // What each seat of the hand put in, from the button's left.
    std::vector<PotContribution> contributions() const;
    // The pots as the players see them now, sent when they changed.
    void showPots(const std::vector<std::int64_t>& amounts);
    void showLiveHands();
    void finishHand(Clock::time_point now);
    // The messages of the hand so far for the client at seat `s`, kept for the step's flush
    // before the seat is emptied.
    void keepLastOfHand(std::uint32_t s);
    // Tournament: the players whose chips are gone finish; the last one left wins.
    void placeFinishers(bool inHand = true);
    void setStakes(std::int64_t low, std::int64_t high);
    // Tournament: after a hand that ends the levels of a break, the break starts and its players
    // are shown the last state of the hand paused, with the break's seconds.
    void startBreak(Clock::time_point now, std::vector<Outgoing>& out);
    // Where the tournament's clock stands at `now`: the level, the play left of it (-1: the last
    // level, which lasts to the end), the break going on and its number (1 the first), the play
    // left to the next break (-1: none comes); all in milliseconds.
    struct ClockPhase
    {
        std::size_t level = 0;
        long long levelLeftMs = -1;
        bool onBreak = false;
        std::size_t breakNumber = 0;
        long long breakLeftMs = 0;
        long long toBreakMs = -1;
    };
    bool onClock() const { return m_config.tournamentId != 0 && m_config.levelMs > 0 && !m_config.levels.empty(); }
    ClockPhase clockAt(Clock::time_point now) const;
    // A mixed table takes the game of the rotation's turn for the next hand.
    void chooseGame();
    void flush(std::vector<Outgoing>& out);
    // A line of the table's chat from the dealer (author id 0) or a scripted player, sent to
    // every connection following the table after the hand's messages of the same step.
    void say(std::uint32_t authorId, const std::string& author, const std::string& text);
    void flushChat(std::vector<Outgoing>& out);
    void arrive(const Seat& seat);
    // The seat's player goes with its chips: its stay is closed and the seat is free.
    void depart(Seat& seat);
    // The money a seated client brings to its own seat `s`.
    zad::test::RoomResult addCash(std::uint32_t s, std::int64_t cash);
    // Offers that ran out or ended give their seats back; free seats go to the wait list's first.
    void offerFreeSeats(Clock::time_point now, std::vector<Outgoing>& out);
    // The seat the connection holds outside the hand going on, or kNone.
    std::uint32_t heldSeat(int connection) const;
    // The table before its first hand as the connection sees it: the players seated, no cards.
    std::unique_ptr<Poker::CMessage> waitingState(int connection) const;
    // A watchers' message as the holder of `seat` sees it.
    std::unique_ptr<Poker::CMessage> seenFrom(const Poker::CMessage& message, std::uint32_t seat) const;
    std::int64_t toCall(std::uint32_t seat) const;
    RaiseBounds raiseBounds(std::uint32_t seat) const;
    std::uint32_t nextSeat(std::uint32_t from, bool mustAct) const;
    std::size_t liveCount() const;
    std::size_t canActCount() const;
    template <typename Step>
    void each(Step&& step);

    CashTableConfig m_config;
    // The game the hand plays (a mixed table changes it between hands) and how it deals.
    char m_gameType = 'H';
    // The figures of the players dealt in here, by player and game (figuresOf); one entry per
    // player and game, counted as the hands end.
    std::map<std::pair<std::uint32_t, char>, PlayedFigures> m_figures;
    char m_potType = 'U';
    GameRules m_rules;
    std::size_t m_mixedHands = 0;  // the hands a mixed table has dealt
    // The game's amounts at the table's stakes.
    std::int64_t m_smallBlind = 0;
    std::int64_t m_bigBlind = 0;
    std::int64_t m_ante = 0;
    std::int64_t m_bringIn = 0;
    std::int64_t m_smallBet = 0;
    std::int64_t m_bigBet = 0;
    std::mt19937 m_random;
    std::vector<Stay> m_stays;
    std::vector<Seat> m_seats;
    std::vector<int> m_watchers;
    std::vector<int> m_handWatchers;  // the watchers of the hand going on, seated clients aside
    // The chat lines said since the last step, as "author id, author, text".
    struct SaidLine
    {
        std::uint32_t authorId = 0;
        std::string author;
        std::string text;
    };
    std::vector<SaidLine> m_said;
    struct Waiting
    {
        int connection = -1;
        std::uint32_t playerId = 0;
        std::string nick;
    };
    std::vector<Waiting> m_waitList;
    // A seat held for a connection of the wait list until it sits down or the time is over.
    struct SeatOffer
    {
        std::uint32_t seat = 0;
        int connection = -1;
        Clock::time_point until{};
    };
    std::vector<SeatOffer> m_offers;

    Phase m_phase = Phase::Idle;
    Clock::time_point m_nextAt{};
    bool m_stepped = false;  // the table took its first step (firstHandDelayMs counts from it)
    std::vector<int> m_toldWaiting;  // connections shown the table waiting before its first hand
    Clock::time_point m_lastAdvance{};  // the table's time as its last step saw it
    std::uint32_t m_button = 0;
    std::uint32_t m_active = 0;
    std::uint32_t m_gameId = 0;  // the hand's, or before the first hand the waiting table's
    std::int64_t m_pot = 0;
    std::vector<std::int64_t> m_shownPots;  // the pots as the last state gave them
    std::int64_t m_currentBet = 0; // the highest bet of the round
    std::int64_t m_lastRaise = 0;
    int m_raises = 0;
    std::size_t m_street = 0;      // the betting round: 0 pre-flop (third street) and on
    std::size_t m_drawsDone = 0;
    std::vector<std::uint32_t> m_drawOrder;  // the seats of the draw round going on, in turn
    std::vector<std::int32_t> m_deck;
    std::vector<std::int32_t> m_board;
    bool m_pending = false;        // a client's action waits to be applied
    std::int32_t m_pendingAction = 0;
    std::int64_t m_pendingMoved = 0;
    std::vector<std::int32_t> m_pendingDiscards;
    std::size_t m_handsCompleted = 0;
    std::size_t m_handsAbandoned = 0;
    std::size_t m_breaksTaken = 0;
    Clock::time_point m_breakUntil{};
    std::vector<TournamentFinisher> m_finishers;
    std::vector<BustOut> m_busted;           // out, waiting for the tournament's places
    std::optional<std::size_t> m_levelSet;   // the level the tournament gave
    std::optional<Clock::time_point> m_clockFrom;  // the tournament clock's start: the first step
    std::size_t m_handLevel = 0;              // the level the hand going on plays
    bool m_over = false;
    std::size_t m_clientActions = 0;
    std::size_t m_sitOutRefusals = 0;
    // The run-it-twice offer of the hand going on.
    struct RunItTwiceAsk
    {
        bool made = false;      // made in this hand (once a hand)
        bool open = false;      // waiting for answers
        bool announce = false;  // its paused states and offers go out after the step's messages
        bool runTwice = false;  // accepted: the rest of the board comes twice
        std::size_t sharedCards = 0;  // the board cards both boards share
        Clock::time_point until{};
        std::map<std::uint32_t, bool> answers;  // seat -> yes
        std::vector<std::uint32_t> asked;       // the clients' seats
        Poker::CRunItTwiceOffer offer;
    };
    RunItTwiceAsk m_runItTwice;
    RunItTwiceFigures m_runItTwiceFigures;
    // The insurance offer of the hand going on.
    struct InsuranceAsk
    {
        bool made = false;
        bool open = false;
        bool announce = false;
        bool decided = false;
        std::uint32_t seat = 0;       // the favourite's
        bool client = false;          // the favourite is a client, who answers
        std::size_t boardAtOffer = 0; // the next card decides the insured outs
        std::int64_t premium = 0;
        std::vector<std::int32_t> covered;
        Clock::time_point until{};
        Poker::CInsuranceOffer offer;
    };
    InsuranceAsk m_insurance;
    InsuranceFigures m_insuranceFigures;

    // One view of the hand per seated client (its cards shown), one for the watchers.
    std::unique_ptr<zad::test::HandBuilder> m_view;
    std::vector<std::pair<std::uint32_t, std::unique_ptr<zad::test::HandBuilder>>> m_clientViews;
    // What the clients put out of a hand still get of it (keepLastOfHand), sent at the next flush.
    std::vector<Outgoing> m_lastOfHand;
    zad::test::HandArchive* m_archive = nullptr;
    Poker::CTableInfo m_info;
};

}  // namespace zad::localroom
