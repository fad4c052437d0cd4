#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_room.h"

namespace Poker
{
class CMessage;
}

namespace zad::test
{

class HandArchive;
class HttpServer;
struct Hand;

// A game server of the room as the lobby names it in ActiveServersList and GameServer.
struct ScriptGameServer
{
    std::string server;           // the room's name of it
    std::uint32_t id = 0;         // 0: its position in the list, from 1
    std::string gameTypes = "H";  // the game type letters it serves
    bool appServer = false;
    // Sent as the WebSocket path when the server listens below 10000 (the client then speaks
    // WebSocket to it) and the protocol carries the path (246 on).
    std::string wsPath = "/";
};

struct ScriptCurrency
{
    std::uint32_t id = 0;
    char moneyType = 'R';
    std::string alias;  // the converter key ("mt.money-01")
    std::string name;
    std::string isoCode;
    std::int32_t precision = 2;
    std::string format = "%1";
    // Bits of the currency's flag word the record leaves out (table or tournament creation).
    std::uint32_t withoutFlags = 0;
    // Bits the record sets besides (the room's default currency).
    std::uint32_t withFlags = 0;
};

// An exchange rate between two currencies, by their ids.
struct ScriptRate
{
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::int64_t rate = 100000;
    std::uint32_t precision = 5;
};

struct ScriptCountry
{
    std::uint32_t id = 0;
    std::string isoCode;
    std::string name;
    std::uint32_t dialCode = 0;
};

struct ScriptPlayerLevel
{
    std::uint32_t id = 0;
    std::uint32_t order = 0;
    std::string name;
    std::int64_t minCashAmount = 0;
    std::uint32_t permissionFlags = 0;
};

// A server text for an item of one of the converters the server configures.
struct ScriptConverterText
{
    std::string converter;
    std::string key;
    std::string text;
};

// A named table of blind levels for RulesConfig: (small blind, ante) per level.
struct ScriptLevelTable
{
    std::string name;
    std::vector<std::pair<std::int64_t, std::int64_t>> levels;
};

// A prize scheme for RulesConfig: the share of the pool each single place gets (place 0 is the
// winner), for any field size.
struct ScriptPrizeScheme
{
    std::string name;
    std::vector<double> shares;
};

// A cash table of the lobby lists.
struct ScriptTable
{
    std::uint32_t id = 0;
    std::string name;
    char gameType = 'H';
    std::int64_t smallBlind = 1;
    std::int64_t bigBlind = 2;
    std::uint32_t seats = 6;
    std::uint32_t players = 0;
    char moneyType = 'R';
    char potType = 'U';              // no limit
    std::uint32_t flags = 0x40000;   // the table record's flag word (0x100 rapid, 0x400 money goes back)
    std::uint32_t tournamentId = 0;  // a table of that tournament
    char runItTwiceMode = '_';       // the table record's run-it-twice mode ('_' never)
    std::string server{};            // its game server; empty: the application server
    std::string mixedGameTypeName{}; // a mixed table's (game type '#') rotation, by its name
    // The hands the table plays to a connection that selects or subscribes it, in order: these,
    // then the fixture files (read when the script is made). A hand plays at this table whatever
    // table its messages name; its seat count must be `seats`. The first hand's first state gives
    // the players of TableState.
    std::vector<std::shared_ptr<const Hand>> hands{};
    std::vector<std::string> handFiles{};
    // The buy-in range that TableSitDownBuyInRangeRequest gets (RoomScript::installSeating); a
    // negative maximum is no upper limit.
    std::int64_t minBuyIn = 40;
    std::int64_t maxBuyIn = 200;
    // The table's record carries that range in its cash amounts, as a room lists a cash table of
    // its lobby (no club, no tournament); off, the record's amounts stay 0.
    bool recordsBuyInRange = false;
    std::uint32_t buyInSeconds = 60;
    bool returnAfterLeave = false;
    // The club that runs the table (0: none); a club table is listed with the club's mark.
    std::uint32_t clubId = 0;
    // A time-based table (flag 0x200000) plays for playTimeLimit seconds from resumeStamp (the
    // zero date-time: not started); tbtRakeSchema 'W' takes no rake on leaving.
    std::uint32_t playTimeLimit = 0;
    std::string resumeStamp = "0000-00-00 00:00:00";
    char tbtRakeSchema = '_';
    // Who watches may write to the table's chat when 'E'; otherwise only the seated.
    char watchersWriteToChatMode = '_';
};

// The client's play that a hand held at its turn waits for: PlayEx's "action" and "funds".
struct ScriptPlay
{
    std::int32_t action = 0;
    std::int64_t funds = 0;
};

// A seat as the room keeps it for installSeating: its player (0: free), the player's entry, its
// chips and its flag word (0x80: reserved, not bought in yet).
struct ScriptSeat
{
    std::uint32_t playerId = 0;
    std::string nick;
    std::int64_t cash = 0;
    std::uint32_t flags = 0;
    std::uint32_t entry = 0;
};

// A player entry of a tournament, for TournamentPlayers.
struct ScriptTournamentPlayer
{
    std::uint32_t id = 0;
    std::string nick;
    std::int64_t chips = 0;
    std::int32_t place = -1;  // -1 while in play
    std::int64_t prize = 0;
    std::uint32_t tableId = 0;
    std::uint32_t entry = 0;  // playerEntryIdx
};

// A tournament of the lobby lists; its tables are the ScriptTables naming its id.
struct ScriptTournament
{
    std::uint32_t id = 0;
    std::string name;
    char state = 'R';
    char gameType = 'H';
    char tournamentType = 'S';
    char moneyType = 'R';
    std::int64_t buyIn = 1000;
    std::int64_t entryFee = 100;
    std::uint32_t maxPlayers = 100;
    std::uint32_t registered = 0;
    std::string start = "2030-01-01 18:00:00";
    std::int64_t startChips = 0;  // the stack each entrant starts with; 0: the record's default
    std::string server;  // its game server; empty: the application server
    std::vector<ScriptTournamentPlayer> players;
    // The record's flag word, the club running it (0: none), its prize distribution ('T' table,
    // 'P' the Spin&Go's drawn prize) and the registration opening; the lobby information also
    // carries the registration date.
    std::uint32_t flags = 0;
    std::uint32_t clubId = 0;
    char prizeDistribution = 'T';
    std::string registrationStart = "2030-01-01 12:00:00";
    char potType = 'U';
    std::uint32_t tableSize = 6;
    // The prize table of its drawn prize (a Spin&Go's level is its buy-in, fee and this name).
    std::string prizeTableName = "Default";
    // The RulesConfig table of blind levels its lobby information names, and how long a level
    // lasts (the record's level time, in seconds).
    std::string levelTableName = "Default";
    std::uint32_t levelSeconds = 300;
    // The record's playerRegistered mark for the player the list goes to, its colour mark and
    // its row style (JSON text).
    bool playerRegistered = false;
    std::string colorMark;
    std::string style;
    // The comment the lobby shows beside the list for the selected tournament (its details carry
    // it).
    std::string comment;
};

// A line of the lobby chat: its author and text ("m-color" empty: the default colour).
struct ScriptChatLine
{
    std::uint32_t authorId = 0;
    std::string author;
    std::string text;
    std::string created = "2030-01-01 12:00:00";
};

// What the room script tells the client. The defaults bring a client to a lobby logged in as
// player 1001 ("alice") with two currencies, one rate, three countries, three player levels and
// the game servers of the room named "game1", "game2", ... (the first one the application
// server).
struct RoomScriptOptions
{
    std::string lobby = "lobby";
    // ServerVersion comes from the room when the lobby's RoomServerOptions::announceVersion is
    // set (RoomScript::lobbyServer); otherwise set this to send it as the first answer to
    // ClientVersion, with this version (the room's lobby must speak it too).
    bool serverVersionOnClientVersion = false;
    std::uint32_t protocolVersion = 248;
    std::string versionText = "1.0";

    std::uint32_t playerId = 1001;
    std::string nickName = "alice";
    std::string eMail = "alice@example.com";
    std::string auth = "room-auth-0001";
    // The answer to the lobby's Login. Code 2 logs in (its text empty: the player id); any other
    // code (3, 4, 5, 9 ...) fails with that code and text, and nothing else is sent.
    RoomResult login{2, -1, ""};
    // A two-factor login: a lobby Login whose "tfaAuth" is not `tfaCode` gets TFALoginDetailsMD
    // of this kind ('S', 'G' or 'E', with `tfaPhone` and `eMail`) and a Result 10; the right code
    // is answered as `login` says. 0: no two-factor step.
    std::int32_t tfaType = 0;
    std::string tfaCode = "246810";
    std::string tfaPhone = "+49 170 0000001";
    // Money type letter and amount of the player's balances in UserDetails.
    std::vector<std::pair<char, std::int64_t>> balances{{'R', 150000}, {'P', 1000000}};

    std::vector<ScriptCurrency> currencies{{1, 'R', "mt.money-01", "Dollar", "USD", 2, "$%1"},
                                           {2, 'P', "mt.money-17", "Play chips", "PLM", 0, "%1"}};
    std::vector<ScriptRate> rates{{1, 2, 2500000, 5}};
    std::vector<ScriptCountry> countries{
        {1, "DE", "Germany", 49}, {2, "FR", "France", 33}, {3, "US", "United States", 1}};
    std::vector<ScriptPlayerLevel> levels{
        {1, 1, "Bronze", 0, 1}, {2, 2, "Silver", 50000, 3}, {3, 3, "Gold", 500000, 7}};
    std::vector<std::uint32_t> permissions{1, 2, 5};

    // "serverUTCTime" of ConfigureClient is the UTC clock (zad::base::clock) moved by this.
    std::int64_t clockShiftSeconds = 0;
    // The list refresh intervals of the mini-config, seconds.
    std::uint32_t tablesListInterval = 20;
    std::uint32_t tournamentsListInterval = 30;
    std::uint32_t tournamentTablesInterval = 30;
    std::uint32_t lobbyStatsInterval = 60;
    // The mini-config's "AntibotEnabled": a table watched a minute without the player's turn asks
    // for the anti-bot code.
    bool antiBot = true;
    // The mini-config's insurance odds ("insurance-odds"): its "odds" elements, none when empty.
    // Its game types are converter keys: a client that reads them before it knows the converters
    // gives up the whole configuration.
    std::string insuranceOddsXml;
    // The mini-config template; empty: tests/fixtures/room/mini-config.xml. Its placeholders are
    // {{HTTP}} (the HTTP server's "http://127.0.0.1:<port>", "https://" when it serves TLS), {{CRASH_UPLOAD_PATH}},
    // {{ADDRESS_RESOLVER_OPTION}}, {{WEB_API_PATH}}, {{TABLES_LIST_INTERVAL}},
    // {{TOURNAMENTS_LIST_INTERVAL}}, {{TOURNAMENT_TABLES_INTERVAL}}, {{LOBBY_STATS_INTERVAL}}, {{PAGE_OPTIONS}},
    // {{ANTIBOT}} and {{INSURANCE_ODDS}}; any other one is an error when the script is made.
    std::string miniConfigTemplate;
    // The converters template; empty: tests/fixtures/room/converters.xml. {{BUILT_IN_CONVERTERS}}
    // becomes the elements of the converters the server configures that the template does not
    // hold, with the built-in texts and `converterTexts`.
    std::string convertersTemplate;
    std::vector<ScriptConverterText> converterTexts;

    std::vector<ScriptLevelTable> levelTables{{"Turbo", {{10, 0}, {20, 0}, {50, 5}, {100, 10}}}};
    std::vector<ScriptPrizeScheme> prizeSchemes{{"Top3", {0.5, 0.3, 0.2}}};

    // Empty: the room's servers "game1" ... "game9" that exist, the first the application server
    // serving "HOS", the others "H".
    std::vector<ScriptGameServer> gameServers;
    // ActiveServersList follows AuthState when the lobby is greeted; GetActiveServers is always
    // answered.
    bool serversOnConnect = true;

    std::vector<ScriptTable> tables;
    std::vector<ScriptTournament> tournaments;
    // LobbyState's counts.
    std::int32_t activePlayers = 42;
    std::int32_t activeTables = 7;
    std::int32_t activeTournaments = 3;
    // Further LobbyState fields by name, as text (GameRoom::setField), set after the counts.
    std::vector<std::pair<std::string, std::string>> lobbyStateFields;
    // The lobby chat's history, sent as one Chat (table 0, "history" set) after a taken login.
    std::vector<ScriptChatLine> lobbyChat;
    // The announcements the client times (ClientVersion on every server, after the lobby's
    // greeting, and the keep-alive ClientPing) get a Result 0 carrying their ids, so that the
    // client's connection indicator sees every timed request answered.
    bool answerAnnouncements = false;
    // The server configuration's Spin&Go prize tables: name and largest multiplier.
    std::vector<std::pair<std::string, std::uint32_t>> spinPrizeTables;
    // The mini-config's mixed games ({{MIXED_GAMES}}): each rotation's name and its games, as
    // (game type, pot type) letters.
    std::vector<std::pair<std::string, std::vector<std::pair<char, char>>>> mixedGames;
    // The room's web pages the client is told of ({{PAGE_OPTIONS}} of the mini-config): option
    // name and address, such as "RestorePasswordURL".
    std::vector<std::pair<std::string, std::string>> pageOptions;
};

// Scripted answers that bring a client connecting to the room's lobby to a logged-in lobby, and
// lobby lists and tables that play whole hands on demand. Rules answer as the client's requests arrive; nothing blocks the test:
//   GameRoom room({RoomScript::lobbyServer(), {"game1"}});
//   HttpServer http;
//   RoomScript script(room, http);
//   script.installLogin();
//   script.installLobbyLists();
//   script.installTables();
// The lobby, on ClientVersion: ConfigureClient, RulesConfig, AuthState, ActiveServersList. On
// Login: UserDetails, PlayerSecurityPermissions, PlayerLevels, then the Result. GetCurrencyList,
// GetCurrencyExchangeRateList, GetCountries, GetLobbyState, GetActiveServers and GetGameServer
// are answered with their lists, RefreshExternalPlayerBalances with a Result 0, carrying the
// request's id in "srcMsgId"; pushed messages carry
// 0 there. Game servers answer Login with the same Result. The rules hold their own copy of the
// script's state, so the script may go before the room. The room takes the first rule that
// matches: a test's own rule for one of these requests goes in before the script installs.
class RoomScript
{
public:
    // Throws for a template that does not fill, a game server the room lacks, a table listed twice
    // or on a server the script lacks, a hand that does not fit its table and a fixture that
    // cannot be read (HandFixtureError).
    RoomScript(GameRoom& room, HttpServer& http, RoomScriptOptions options = {});
    ~RoomScript();
    RoomScript(const RoomScript&) = delete;
    RoomScript& operator=(const RoomScript&) = delete;

    // A lobby that announces its protocol version on connect.
    static RoomServerOptions lobbyServer(std::uint32_t version = 248, RoomFraming framing = RoomFraming::Raw,
                                         std::string name = "lobby");

    // The greeting, the login and the lobby's first requests.
    void installLogin();
    // GetTablesList (TablesList: the cash tables), GetTournamentsList (TournamentsList),
    // GetLobbyTournamentInfo (LobbyTournamentInfo), GetTournamentTables (TournamentTables),
    // GetTournamentPlayers (TournamentPlayers, a page of "offset" and "amount"),
    // GetPlayerTournaments (PlayerTournaments: the tournaments listing the player) and
    // SubscribeTournament / UnsubscribeTournament (Result 0) on every server; an unknown
    // tournament gets a Result 1.
    void installLobbyLists();
    // The scripted tables on their game servers. SelectTable is answered by GoToTable (seat 255:
    // the client watches), SubscribeTable by a Result 0; both then play the table's hands to that
    // connection and count it among the table's watchers. GetTableState gets TableState on any
    // server. LeaveTable ends the watching and LeaveTableWithoutUnsubsribe does not; both get a
    // Result 0. An unknown table, or one asked of another server than its own, gets a Result 1.
    void installTables();

    // The seats of the scripted tables as a game server keeps them, from the players of each
    // table's first hand; the player is `playerId`. Each change is answered with its Result, then
    // a GameState of the table between hands (table state 0, every seat sent) to the asking
    // connection, whose client seat is the player's seat of the request's entry. SelectTable and
    // SubscribeTable send that state after the table's hands, and GetTableState lists these seats.
    //   ReserveSeat: a free seat becomes the player's, reserved (flag 0x80, entry 0); a taken seat
    //     or one outside the table gets Result 1.
    //   TableSitDownBuyInRangeRequest: SitDownBuyInRangeResponse with the table's range while the
    //     player holds a seat there with that entry, else Result 1.
    //   SitDown: at the player's reserved seat of that entry the seat is taken with the cash, or
    //     Result 1 when the cash is outside the range; cash 0 from an entry other than 0 takes the
    //     held seat back with its chips (the seat reconnect); at the player's taken seat the cash is
    //     added; at any other seat Result 1.
    //   UnreserveSeat: the player's reserved seat of entry 0 becomes free; none: Result 1.
    //   TableMoneyReturn: the amount leaves the player's taken seat when at least the minimum
    //     buy-in stays, else Result 1.
    // An unknown table, or one asked of another server than its own, gets a Result 1.
    void installSeating();
    // Puts a player on a seat (playerId 0 frees it) before the client asks; a test's set-up.
    // Throws std::invalid_argument for a table that is not scripted or a seat outside it.
    void setSeat(std::uint32_t tableId, std::uint32_t seat, const ScriptSeat& value);
    // The seats of a scripted table as the room keeps them now.
    std::vector<ScriptSeat> seats(std::uint32_t tableId) const;

    // Plays a hand at a scripted table to every open connection watching it (as
    // installTables counts them); returns how many it went to. Throws std::invalid_argument for
    // a table that is not scripted or a hand of another seat count.
    std::size_t playHand(std::uint32_t tableId, const Hand& hand);
    // The connections of the table's server that watch the table, in order.
    std::vector<std::size_t> watchers(std::uint32_t tableId) const;
    // Plays `toTurn` as playHand does, then holds the hand at the client's turn: the first PlayEx
    // for the table on its server that carries the action and funds of `play` gets a Result 0,
    // then `rest` (the hand with that action applied) goes to the connection that played. Any
    // other PlayEx gets a Result 1 naming the play it waited for, and the hand stays held; a
    // PlayEx at a table that holds no hand gets a Result 1 too. A new held hand at the table
    // replaces one still waiting. While it is held, a connection that starts following the table
    // (SelectTable, SubscribeTable) is sent `toTurn` after the table's scripted hands: the hand in
    // progress. Returns how many watchers `toTurn` went to; throws as playHand.
    std::size_t playHandToTurn(std::uint32_t tableId, const Hand& toTurn, ScriptPlay play, const Hand& rest);
    // The hands the script's tables played (playHand, playHandToTurn), kept for replays; a room
    // of its own (the local room) records its hands here too.
    HandArchive& handArchive() const;
    // GetGameReplay and GetHandsHistory on the lobby, answered from the archive (GameReplay,
    // HandsHistory); `playerOf` names the player of a lobby connection (the script's player when
    // not given).
    void installHandHistory(std::function<std::uint32_t(std::size_t connection)> playerOf = {});
    // The club owner history on the lobby from the archive's hands (HandArchive::clubTables and
    // clubTournaments): ClubOwnerHistoryStep1Total without player rows, the Step2 details of one
    // table or tournament with them. `kindOf` gives a tournament's kind ('S' when not given).
    void installClubOwnerHistory(std::function<std::uint32_t(std::size_t connection)> playerOf = {},
                                 std::function<std::int32_t(std::uint32_t)> kindOf = {});
    // True while the table's hand waits for the client's PlayEx.
    bool isHeldAtTurn(std::uint32_t tableId) const;
    // The PlayEx requests refused, as "<table> <action> <funds>", in order.
    std::vector<std::string> refusedPlays() const;

    const RoomScriptOptions& options() const;
    // The game servers with their ids resolved, in list order.
    std::vector<ScriptGameServer> gameServers() const;

    // The documents and values ConfigureClient carries.
    std::string convertersXml() const;
    std::string miniConfigXml() const;
    // The UTC clock moved by the shift, as a date-time text.
    std::string serverUtcTime() const;
    // The endpoints the mini-config names, on the HTTP server.
    std::string crashUploadUrl() const;
    std::string addressResolverUrl() const;
    std::string webApiUrl() const;

    // The messages the rules send, for tests that push them themselves.
    std::unique_ptr<Poker::CMessage> configureClient() const;
    std::unique_ptr<Poker::CMessage> rulesConfig() const;
    std::unique_ptr<Poker::CMessage> authState() const;
    std::unique_ptr<Poker::CMessage> activeServersList(std::uint32_t requestId = 0) const;
    std::unique_ptr<Poker::CMessage> userDetails() const;
    std::unique_ptr<Poker::CMessage> currencyList(std::uint32_t requestId = 0) const;
    // A CurrencyList of other currencies than the script's, for a room that changes its list.
    std::unique_ptr<Poker::CMessage> currencyList(const std::vector<ScriptCurrency>& currencies,
                                                  std::uint32_t requestId = 0) const;
    std::unique_ptr<Poker::CMessage> exchangeRateList(std::uint32_t requestId = 0) const;
    std::unique_ptr<Poker::CMessage> countries(std::uint32_t requestId = 0) const;
    std::unique_ptr<Poker::CMessage> playerLevels() const;
    std::unique_ptr<Poker::CMessage> permissions() const;
    std::unique_ptr<Poker::CMessage> lobbyState(std::uint32_t requestId = 0) const;
    // Tables of that game type (0: all) and tournaments of that type (0 or -1, the lobby's "every
    // kind": all).
    std::unique_ptr<Poker::CMessage> tablesList(std::uint32_t requestId, std::int32_t gameType) const;
    std::unique_ptr<Poker::CMessage> tournamentsList(std::uint32_t requestId,
                                                     std::int32_t tournamentType) const;
    // Null for an unknown tournament.
    std::unique_ptr<Poker::CMessage> lobbyTournamentInfo(std::uint32_t requestId,
                                                         std::uint32_t tournamentId) const;
    std::unique_ptr<Poker::CMessage> tournamentTables(std::uint32_t requestId,
                                                      std::uint32_t tournamentId) const;
    // Null for an unknown tournament; amount -1: every player from the offset.
    std::unique_ptr<Poker::CMessage> tournamentPlayers(std::uint32_t requestId, std::uint32_t tournamentId,
                                                       std::int32_t offset = 0, std::int32_t amount = -1) const;
    // Null for an unknown table. The seats of the table's first hand, or empty seats.
    std::unique_ptr<Poker::CMessage> tableState(std::uint32_t requestId, std::uint32_t tableId) const;
    // The hands a table plays, as it sends them (its own table id in their messages).
    std::vector<std::shared_ptr<const Hand>> tableHands(std::uint32_t tableId) const;
    // The lobby chat: these lines (the script's own when none are given) in one Chat of table 0.
    std::unique_ptr<Poker::CMessage> lobbyChat(const std::vector<ScriptChatLine>& lines, bool history) const;
    std::unique_ptr<Poker::CMessage> lobbyChat() const;

    struct State;
    struct Watchers;
    struct Seating;
    struct HeldTurns;

private:
    void archiveHand(std::uint32_t tableId, const Hand& hand);

    GameRoom& m_room;
    std::shared_ptr<const State> m_state;
    std::shared_ptr<Watchers> m_watchers;
    std::shared_ptr<Seating> m_seating;
    std::shared_ptr<HeldTurns> m_held;
    std::shared_ptr<HandArchive> m_archive;
};

}  // namespace zad::test
