#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"

namespace Poker
{
class CMessage;
}

namespace zad::test
{
class HandArchive;
class HandBuilder;
}

namespace zad::localroom
{

using Clock = std::chrono::steady_clock;

// A message for one connection of a game server.
struct Outgoing
{
    int connection = -1;
    std::unique_ptr<Poker::CMessage> message;
};

// How a cash table plays: its lobby description and its pace.
struct CashTableConfig
{
    std::uint32_t id = 0;
    std::string name;
    char gameType = 'H';  // 'H' Hold'em, 'O' Omaha, '6' six-plus Hold'em
    char potType = 'U';
    std::int64_t smallBlind = 1;
    std::int64_t bigBlind = 2;
    std::uint32_t seats = 6;
    std::uint32_t scriptedPlayers = 2;
    std::int64_t scriptedStack = 200;
    int stepMs = 700;          // between the scripted players' actions
    int handPauseMs = 3000;    // between hands
    int turnTimeoutMs = 20000; // a seated client's turn
};

// One cash table of the local room: scripted players and seated clients play hand after hand
// from a shuffled deck; the pot is settled by the hand evaluator. The room's rules call the
// request methods and the room's pump calls advance(); the owner serialises both (the local
// room's lock). Every bet stays within the smallest stack in the hand, so no side pot arises and
// the chips at the table add up after every step.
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
    // the connection may see it); null between hands or for a connection already following.
    std::unique_ptr<Poker::CMessage> watch(int connection);
    void unwatch(int connection);
    // Requests of a seated or seating client; the failing ones return a code > 0 and a text.
    // A connection holds one reservation: a second one gives the first seat back. Until the hand
    // it sits in begins, the connection sees the table with itself at the seat it holds
    // (reserved, or taken while a hand went on).
    zad::test::RoomResult reserve(int connection, std::int32_t seat, std::uint32_t playerId,
                                  const std::string& nick);
    void unreserve(int connection);
    zad::test::RoomResult sitDown(int connection, std::uint32_t playerId, const std::string& nick,
                                  std::int32_t seat, std::int64_t cash);
    zad::test::RoomResult play(int connection, std::int32_t action, std::int64_t funds);
    zad::test::RoomResult standUp(int connection);
    // The connection is gone: its seat folds at its next turn, and stands up after the hand.
    void disconnected(int connection);

    std::int64_t minBuyIn() const { return m_config.bigBlind * 20; }
    std::int64_t maxBuyIn() const { return m_config.bigBlind * 100; }
    // The TableState answer: a row per seated player with its seat, nick and stack.
    std::unique_ptr<Poker::CMessage> tableState(std::uint32_t requestId) const;
    std::uint32_t playerCount() const;

    // Keeps every state of the hands it deals in the archive (not owned, outliving the table):
    // the watchers' view and each seated client's own, under the table's lobby description.
    void keepHands(zad::test::HandArchive* archive, const Poker::CTableInfo& info);

    // Plays what is due by `now`; the messages to send, in order.
    std::vector<Outgoing> advance(Clock::time_point now);

    std::size_t handsCompleted() const { return m_handsCompleted; }
    // The actions a seated client took by PlayEx (time-outs not counted).
    std::size_t clientActions() const { return m_clientActions; }
    // The connections that follow the table (watching or seated).
    std::size_t watcherCount() const { return m_watchers.size(); }
    // The seats clients hold with chips.
    std::size_t clientsSeated() const;
    // Stacks, bets and pot at this moment.
    std::int64_t chipsAtTable() const;

private:
    struct Seat
    {
        bool used = false;
        bool human = false;
        int connection = -1;
        int reservedBy = -1;
        std::uint32_t reservedFor = 0;  // the reserving player
        std::string reservedNick;
        bool connected = true;
        std::uint32_t playerId = 0;
        std::string nick;
        std::int64_t stack = 0;
        // In the hand.
        bool inHand = false;
        bool folded = false;
        bool acted = false;
        std::int64_t bet = 0;
        std::int64_t committed = 0;  // put into the pot in earlier rounds
        std::vector<std::int32_t> cards;
    };
    enum class Phase
    {
        Idle,
        Turn,
    };

    void startHand(Clock::time_point now);
    void nextTurn(Clock::time_point now);
    void announceTurn(Clock::time_point now);
    void apply(std::uint32_t seat, std::int32_t action, std::int64_t moved);
    void scriptedAction(std::uint32_t seat);
    void timedOut(std::uint32_t seat);
    void endRound(Clock::time_point now, bool lastStanding);
    void abandonHand();
    void settle(Clock::time_point now);
    void finishHand(Clock::time_point now);
    void flush(std::vector<Outgoing>& out);
    // The seat the connection holds outside the hand going on, or kNone.
    std::uint32_t heldSeat(int connection) const;
    // A watchers' message as the holder of `seat` sees it.
    std::unique_ptr<Poker::CMessage> seenFrom(const Poker::CMessage& message, std::uint32_t seat) const;
    std::int64_t toCall(std::uint32_t seat) const;
    std::int64_t raiseRoom(std::uint32_t seat) const;
    std::uint32_t nextSeat(std::uint32_t from, bool mustAct) const;
    std::size_t liveCount() const;
    std::size_t canActCount() const;
    template <typename Step>
    void each(Step&& step);

    CashTableConfig m_config;
    std::mt19937 m_random;
    std::vector<Seat> m_seats;
    std::vector<int> m_watchers;
    std::vector<int> m_handWatchers;  // the watchers of the hand going on, seated clients aside

    Phase m_phase = Phase::Idle;
    Clock::time_point m_nextAt{};
    std::uint32_t m_button = 0;
    std::uint32_t m_active = 0;
    std::uint32_t m_gameId = 0;
    std::int64_t m_pot = 0;
    std::int64_t m_cap = 0;        // the most a seat puts into this hand
    std::int64_t m_currentBet = 0; // the highest bet of the round
    std::int64_t m_lastRaise = 0;
    int m_raises = 0;
    std::size_t m_street = 0;      // 0 pre-flop ... 3 river
    std::vector<std::int32_t> m_deck;
    std::vector<std::int32_t> m_board;
    bool m_pending = false;        // a client's action waits to be applied
    std::int32_t m_pendingAction = 0;
    std::int64_t m_pendingMoved = 0;
    std::size_t m_handsCompleted = 0;
    std::size_t m_clientActions = 0;

    // One view of the hand per seated client (its cards shown), one for the watchers.
    std::unique_ptr<zad::test::HandBuilder> m_view;
    std::vector<std::pair<std::uint32_t, std::unique_ptr<zad::test::HandBuilder>>> m_clientViews;
    zad::test::HandArchive* m_archive = nullptr;
    Poker::CTableInfo m_info;
};

}  // namespace zad::localroom
