#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/chinese_scoring.h"
#include "devtools/local_room/seat_reservation.h"
#include "protocol/gamestate/chinese_hand_results.h"

namespace zad::localroom
{

// How a Chinese-poker table plays: its lobby description, the chips a point is worth and its pace.
struct ChineseTableConfig
{
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t seats = 4;
    std::uint32_t scriptedPlayers = 3;
    std::int64_t unit = 10;    // play chips per point
    int stepMs = 700;          // a scripted player's arrangement
    int showdownMs = 6000;     // the scores stay on the table
    int handPauseMs = 3000;    // between hands
    int turnTimeoutMs = 60000; // a seated client's arrangement
    // The hands of a batch, whose points the players' states keep hand by hand (0: single
    // hands, no batch).
    std::uint32_t batchHands = 4;
};

// A play-money Chinese-poker table ('N') of the local room: each hand deals thirteen cards to
// every player, who lays them in turn into a front row of three, a middle and a back row of
// five (PlayEx 21 with the card indexes, -1 between the rows); then the rows are compared with
// the hand evaluator, pair by pair, and the points are paid in chips at the table's unit. A player
// plays a hand only with the chips to pay the most it may lose. Every state goes to each follower
// whole, as that follower may see it. The room's rules call the request methods and its pump
// calls advance(); the owner serialises both (the local room's lock).
class CChineseTable
{
public:
    CChineseTable(ChineseTableConfig config, std::uint32_t seed);
    ~CChineseTable();
    CChineseTable(const CChineseTable&) = delete;
    CChineseTable& operator=(const CChineseTable&) = delete;

    const ChineseTableConfig& config() const { return m_config; }

    // The connection follows the table; the answer is the table as it stands, for it.
    std::unique_ptr<Poker::CMessage> watch(int connection);
    void unwatch(int connection);
    zad::test::RoomResult reserve(int connection, std::int32_t seat, std::uint32_t playerId, const std::string& nick);
    void unreserve(int connection);
    // A SitDown of the connection's own seat brings money to it: the stack it makes must lie
    // within the buy-in.
    zad::test::RoomResult sitDown(int connection, std::uint32_t playerId, const std::string& nick,
                                  std::int32_t seat, std::int64_t cash);
    // The arrangement (action 21) of the connection's seat at its turn; anything else is refused.
    zad::test::RoomResult play(int connection, std::int32_t action, const std::vector<std::int32_t>& indexes);
    zad::test::RoomResult standUp(int connection);
    void disconnected(int connection);

    std::int64_t minBuyIn() const { return m_config.unit * 40; }
    std::int64_t maxBuyIn() const { return m_config.unit * 200; }
    std::unique_ptr<Poker::CMessage> tableState(std::uint32_t requestId) const;
    std::uint32_t playerCount() const;
    // The player's chips here; -1 when not seated.
    std::int64_t chipsOf(std::uint32_t playerId) const;
    std::vector<std::pair<std::uint32_t, std::string>> scriptedPlayers() const;

    // Plays what is due by `now`; the messages to send, in order.
    std::vector<Outgoing> advance(Clock::time_point now);

    std::size_t handsCompleted() const { return m_handsCompleted; }
    // The score of the last hand shown down (empty before the first).
    const ChineseScore& lastScore() const { return m_lastScore; }
    // The rows each player of the last hand laid, by player id.
    const std::vector<std::pair<std::uint32_t, ChineseRows>>& lastRows() const { return m_lastRows; }
    // Chips at the table: the stacks of the seated players.
    std::int64_t chipsAtTable() const;
    // The arrangements clients laid (time-outs not counted), the connections following the
    // table, the seats clients hold.
    std::size_t clientActions() const { return m_clientActions; }
    std::size_t watcherCount() const { return m_watchers.size(); }
    std::size_t clientsSeated() const;
    // The clients dealt into the hand being played (0 between hands).
    std::size_t clientsInHand() const;
    // A hand is over and the next one not dealt yet.
    bool betweenHands() const { return m_phase == Phase::Idle && m_handsCompleted > 0; }
    // The connections that follow the table (watching or seated): a chat line goes to them.
    const std::vector<int>& watchers() const { return m_watchers; }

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
        bool inHand = false;
        bool arranged = false;
        std::vector<std::int32_t> cards;  // as dealt
        ChineseRows rows;
        std::int32_t points = 0;  // of the hand shown down
    };
    enum class Phase
    {
        Idle,
        Arranging,
        Showdown,
    };

    void startHand(Clock::time_point now);
    void nextTurn(Clock::time_point now);
    void lay(std::uint32_t seat, const ChineseRows& rows);
    void showDown(Clock::time_point now);
    void endHand(Clock::time_point now);
    std::int64_t mostLoss() const;
    // The table as the connection may see it, and to every follower.
    std::unique_ptr<Poker::CMessage> stateFor(int connection) const;
    void broadcast();
    std::uint32_t seatOf(int connection) const;
    // The seat the connection sits at or holds reserved (kNone: neither).
    std::uint32_t heldSeat(int connection) const;
    // Why the connection may not take the seat (code 0: it may).
    zad::test::RoomResult seatRefusal(int connection, std::int32_t seat) const;
    // The money a seated client brings to its own seat `s`.
    zad::test::RoomResult addCash(std::uint32_t s, std::int64_t cash);

    ChineseTableConfig m_config;
    std::mt19937 m_random;
    std::vector<Seat> m_seats;
    std::vector<int> m_watchers;
    std::vector<Outgoing> m_out;
    Phase m_phase = Phase::Idle;
    Clock::time_point m_nextAt{};
    Clock::time_point m_lastAdvance{};
    std::uint32_t m_button = 0;
    std::uint32_t m_active = 0;
    std::uint32_t m_gameId = 0;
    std::size_t m_handsCompleted = 0;
    std::size_t m_clientActions = 0;
    ChineseScore m_lastScore;
    std::vector<std::pair<std::uint32_t, ChineseRows>> m_lastRows;
    // The hand's place in its batch (1 for the first; 0 before the first hand) and the points of
    // the batch's hands scored so far, in order.
    std::uint32_t m_batchIndex = 0;
    std::vector<Poker::CChineseHandResults> m_batchResults;
};

}  // namespace zad::localroom
