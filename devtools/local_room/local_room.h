#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zad::localroom
{

struct RummyTableView;

// What the local room serves and how fast it plays.
struct LocalRoomOptions
{
    // The room's data folder, where it keeps what it keeps for players across its restarts (the
    // options they stored); empty: kept for the room's life only.
    std::string dataFolder;
    bool tls = true;
    std::string serverPem;     // the servers' certificate followed by its key (TLS)
    std::string authorityPem;  // the authority the client certificates must chain to (TLS)
    unsigned short lobbyPort = 0;  // 0: any free port
    unsigned short gamePort = 0;
    int stepMs = 700;
    int handPauseMs = 3000;
    int turnTimeoutMs = 20000;
    // The time a client has to lay its rows at the Chinese-poker table (a hand's thirteen cards).
    int chineseTurnTimeoutMs = 60000;
    int sitAndGoFillMs = 3000;  // after a client's entry, the scripted players fill the Sit&Go
    // The Spin&Go's first hand waits this long after its players are seated, while the client's
    // prize slot machine spins and comes to rest (about five seconds).
    int spinSlotMachineMs = 6000;
    // A client out of chips in the cup's rebuy levels may rebuy for this long before it finishes.
    int rebuyDecisionMs = 15000;
    int scheduledStartSeconds = 300;  // the scheduled tournament starts this long after the room
    // The multi-table tournament starts this long after the room (--multi-table-start-s) and
    // raises its blinds every `multiTableLevelMs`.
    int multiTableStartSeconds = 420;
    int multiTableLevelMs = 120000;
    // The tournaments' breaks: the Sit&Go's after its fourth level, the cup's after its second
    // (the add-on's); 0: none.
    int breakMs = 10000;
    std::uint32_t seed = 0;  // 0: from the clock
    // Tests: the room's time moves on this much with each pass of its thread instead of with the
    // machine's clock (0), so that a seeded run plays the same however loaded the machine is.
    int passClockMs = 0;
    // The room's thread rests this long between its passes; a table takes at most one step a
    // pass, so tests that play whole tournaments on the pass clock rest less.
    int passRestMs = 20;
    // Off: the cash tables and the Chinese-poker table do not deal (their steps are most of a
    // pass's work), for tests of the tournaments.
    bool cashTablesDeal = true;
    // The anti-bot code a table asks for after a minute without the player's turn: off unless
    // asked for (--antibot), as a developer plays and scripts drive the client for longer.
    bool antiBot = false;
    // A player's lobby login enters it into the Spin&Go (--spin-on-login), whose table then shows
    // the prize slot machine a few seconds later.
    bool spinOnLogin = false;
    // The lobby's web banners (promotions, rewards, sports book, the game-type strip) have pages.
    bool lobbyBanners = true;
    // The account desk answers this late (a slow room), in milliseconds.
    int accountAnswerMs = 0;
    // Pool rummy: from this deal of a pool on, the players left are offered to split it.
    std::uint32_t rummySplitFromDeal = 2;
    // Deals and pool rummy: the time the players have to ask for the next batch or pool.
    int rummyAnswerMs = 20000;
    // Pool rummy: the time a split offer waits for the players' answers; 0: a turn's time.
    int rummySplitAnswerMs = 0;
    // A scripted rummy player that has not finished after this many turns declares what it holds.
    std::uint32_t rummyScriptedTurnLimit = 12;
    // Pool rummy: the least time between a split's last offer state and the split pool's results.
    int rummyResultsAgainMs = 1000;
    // Rummy: how long a deal's results stand before the next deal; 0: the hand pause.
    int rummyResultsMs = 0;
    // Rummy: the tables are practice tables (--rummy-practice), whose windows show the practice
    // hints and the points of the player's hand.
    bool rummyPractice = false;
    // The cash table (--full-table) whose scripted players take every seat, so that a player
    // joins its wait list: one of them leaves after the hand while a player waits (0: none).
    std::uint32_t fullTable = 0;
    // The cash table (--run-it-twice <id>) whose record says run it twice ('S': asked at every
    // all-in) and whose own players move all in whenever they may raise, so that a player seated
    // there soon meets the offer (0: none).
    std::uint32_t runItTwiceTable = 0;
    // The cash table (--insurance <id>) whose record sells all-in insurance (flag 0x4000) and
    // whose own players move all in whenever they may raise: at an all-in on the flop or the
    // turn the favourite is offered insurance on the main pot (0: none).
    std::uint32_t insuranceTable = 0;
    // The cash table (--shove-table <id>) whose own players move all in whenever they may raise,
    // with no offer at the all-in: a player who calls there soon wins or loses its whole stack
    // (0: none).
    std::uint32_t shoveTable = 0;
    // The cash table (--protected-table <id>:<password>) that asks for a password: listed with
    // the password flag, it opens, seats and keeps a wait list only for the password given here
    // (0: none).
    std::uint32_t protectedTable = 0;
    std::string tablePassword;
    // The cash table (--play-now-table <id>) that the room seats by play now (balanced mode 'P'):
    // the client confirms the seat before it opens the table (0: none).
    std::uint32_t playNowTable = 0;
    // The cash table (--no-sit-out <id>) that lets nobody sit out: its players' GoToAway is
    // refused (0: none).
    std::uint32_t noSitOutTable = 0;
    // The cash table whose own players never bet, raise or fold, only check and call: every hand
    // there goes to its showdown with whoever does not fold (0: none).
    std::uint32_t passiveTable = 0;
    // The cash table whose own players never move all in, so that the client's turn there offers
    // a raise whatever the deal (0: none).
    std::uint32_t calmTable = 0;
};

// A table of the room as its tests see it.
struct LocalTableView
{
    std::uint32_t id = 0;
    char gameType = 'H';
    std::uint32_t seats = 0;
    std::size_t handsCompleted = 0;
    std::int64_t chips = 0;  // stacks, bets and pot
    std::size_t clientActions = 0;  // actions seated clients took by PlayEx
    std::size_t watchers = 0;       // connections following the table
    std::string name;
    std::size_t clientsSeated = 0;  // seats clients hold with chips
    std::vector<std::uint32_t> waiting{};  // the players of its wait list, in order
    std::vector<std::uint32_t> scripted{};  // the room's own players seated there
    std::size_t seatsOffered = 0;         // seats held for players of its wait list
    std::size_t clientsInHand = 0;  // clients dealt into the hand being played
    std::size_t clientsSittingOut = 0;  // clients seated there and sitting out (GoToAway)
    std::size_t sitOutRefusals = 0;     // requests to sit out there that it refused
    std::size_t chatLines = 0;          // chat lines its followers posted that it took
    std::size_t handsAbandoned = 0;     // hands given up midway, their bets handed back
    // Run it twice: the offers made, the clients' yes and no answers, the hands dealt twice.
    std::size_t runItTwiceOffers = 0;
    std::size_t runItTwiceYes = 0;
    std::size_t runItTwiceNo = 0;
    std::size_t handsRunTwice = 0;
    // Insurance: the offers made, the premiums bought and the offers passed, the payouts, the
    // last premium.
    std::size_t insuranceOffers = 0;
    std::size_t insuranceBought = 0;
    std::size_t insurancePassed = 0;
    std::size_t insurancePaidOut = 0;
    std::int64_t lastInsurancePremium = 0;
    // The Chinese-poker table rests between two hands (the last one over, the next not dealt).
    bool betweenHands = false;
};

// The room a developer's client talks to on this machine: a lobby, one game server and the
// mini-config's HTTP endpoints on 127.0.0.1, built on the scripted room of the tests. Any name
// and password log in as a fresh play-money player; play-money cash tables of three game types
// play continuously with scripted players, and a Sit&Go and a scheduled tournament take
// registrations. The room's own thread plays the tables; the object stops it when it goes.
class CLocalRoom
{
public:
    explicit CLocalRoom(LocalRoomOptions options);
    ~CLocalRoom();
    CLocalRoom(const CLocalRoom&) = delete;
    CLocalRoom& operator=(const CLocalRoom&) = delete;

    unsigned short lobbyPort() const;
    unsigned short gamePort() const;
    unsigned short httpPort() const;
    // The address of one of the room's web pages ("https://127.0.0.1:<port>" + path with TLS).
    std::string pageUrl(const std::string& path) const;
    std::vector<LocalTableView> tables() const;
    // The Sit&Go: 'G' taking entries, 'R' playing, 'D' done; its entries; the places so far.
    struct SitAndGoView
    {
        char state = 'G';
        std::size_t entrants = 0;
        std::vector<std::pair<std::uint32_t, std::int32_t>> places;  // player id, place
        std::map<std::uint32_t, std::int64_t> balances;  // client -> play money paid and won
    };
    SitAndGoView sitAndGo() const;
    // The rummy tables: id and what their play so far shows.
    std::vector<std::pair<std::uint32_t, RummyTableView>> rummyTables() const;
    // Tests: a seated client's turns at the rummy tables from its next one on last this long, so
    // that a deal waits for the client at the point the test has reached.
    void setRummyTurnTimeoutMs(int ms);
    // Tests: the rummy tables' question for the next batch or pool ends as if its time were over,
    // so that a test need not wait a loaded client's answer time out.
    void endRummyQuestionTime();
    // The same of a tournament the room plays (the Sit&Go 501, the scheduled one 502, the
    // multi-table one 504); an empty
    // view for another id.
    SitAndGoView tournament(std::uint32_t id) const;
    // The id the room gave a login name (0 for none), and what the web API kept of that player's
    // status line and favourite hand ("" for nothing).
    std::uint32_t playerId(const std::string& loginName) const;
    // The options the player stored (name -> value), as the room would give them back.
    std::map<std::string, std::string> storedOptions(std::uint32_t playerId) const;
    // The player's real money (dollars, in cents) after the transfers so far.
    std::int64_t realMoneyBalance(std::uint32_t playerId) const;
    std::string keptStatus(std::uint32_t playerId) const;
    std::string keptFavoriteHand(std::uint32_t playerId) const;
    // The tournament invitations the room's invitation service took, in order: "player <id> to
    // tournament <id>".
    std::vector<std::string> tournamentInvitations() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace zad::localroom
