#include "devtools/local_room/local_room.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

namespace zad::localroom
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::ScriptTable;
using zad::test::ScriptTournament;

constexpr const char* kLobby = "lobby";
constexpr const char* kGame = "game1";

// The cash tables: play money, three game types, two, six and nine seats.
std::vector<CashTableConfig> cashTables()
{
    // id, name, game, pot, small, big, seats, scripted players
    return {
        {101, "Heads Up Hold'em", 'H', 'U', 1, 2, 2, 1},
        {102, "Riverside", 'H', 'U', 5, 10, 6, 3},
        {103, "Omaha Harbour", 'O', 'P', 5, 10, 6, 3},
        {104, "Six Plus Lane", '6', 'U', 10, 20, 9, 4},
        {105, "Full Ring Hold'em", 'H', 'U', 2, 4, 9, 5},
    };
}

std::vector<ScriptTournament> tournaments()
{
    ScriptTournament sitAndGo;
    sitAndGo.id = 501;
    sitAndGo.name = "Turbo Sit&Go";
    sitAndGo.state = 'R';
    sitAndGo.tournamentType = 'G';
    sitAndGo.moneyType = 'P';
    sitAndGo.buyIn = 1000;
    sitAndGo.entryFee = 0;
    sitAndGo.maxPlayers = 6;
    sitAndGo.registered = 3;
    sitAndGo.server = kGame;
    sitAndGo.players = {{900901, "Ann501", 1500}, {900902, "Bert501", 1500}, {900903, "Cleo501", 1500}};

    ScriptTournament scheduled;
    scheduled.id = 502;
    scheduled.name = "Sunday Play Money Cup";
    scheduled.state = 'R';
    scheduled.tournamentType = 'S';
    scheduled.moneyType = 'P';
    scheduled.buyIn = 5000;
    scheduled.entryFee = 0;
    scheduled.maxPlayers = 90;
    scheduled.registered = 4;
    scheduled.start = "2030-01-06 18:00:00";
    scheduled.server = kGame;
    scheduled.players = {{900911, "Dag502", 3000}, {900912, "Eve502", 3000}, {900913, "Finn502", 3000},
                         {900914, "Gus502", 3000}};
    return {sitAndGo, scheduled};
}

std::unique_ptr<Poker::CMessage> makeResult(std::uint32_t requestId, const RoomResult& result)
{
    auto message = GameRoom::create("Result");
    message->uintHolder("srcMsgId").setValue(requestId);
    GameRoom::setField(*message, "resultCode", std::to_string(result.code));
    GameRoom::setField(*message, "resultCodeExt", std::to_string(result.extendedCode));
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(result.text.c_str());
    return message;
}

template <typename T>
T number(const RoomMessage& request, const char* name)
{
    return request.message->valueHolder<T>(name).value();
}

}  // namespace

struct CLocalRoom::Impl
{
    LocalRoomOptions options;
    std::unique_ptr<GameRoom> room;
    std::unique_ptr<zad::test::HttpServer> http;
    std::unique_ptr<zad::test::RoomScript> script;

    mutable std::mutex mutex;  // the tables and the players; never held while calling the room
    std::map<std::uint32_t, std::unique_ptr<CCashTable>> tables;
    std::map<std::string, std::uint32_t> playerIds;             // login name -> id
    std::map<std::size_t, std::pair<std::uint32_t, std::string>> gamePlayers;  // connection -> player
    std::uint32_t nextPlayerId = 100000;
    std::map<std::uint32_t, Poker::CTableInfo> tableInfos;

    std::atomic<bool> stop{false};
    std::thread pump;

    std::uint32_t playerFor(const std::string& name)
    {
        auto found = playerIds.find(name);
        if (found == playerIds.end())
            found = playerIds.emplace(name, ++nextPlayerId).first;
        return found->second;
    }

    CCashTable* table(const RoomMessage& request)
    {
        const auto found = tables.find(request.message->uintHolder("tableId").value());
        return found != tables.end() ? found->second.get() : nullptr;
    }

    // A rule of the game server answered under the tables' lock; a request that names no table
    // of the room gets a failing Result.
    void onTable(const char* type,
                 std::function<std::vector<std::unique_ptr<Poker::CMessage>>(CCashTable&, const RoomMessage&)> answer)
    {
        room->addRule(RoomRule::on(type).at(kGame).withReplies(
            [this, answer, type](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                try
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (CCashTable* found = table(request))
                        return answer(*found, request);
                    out.push_back(makeResult(request.id, {1, -1, "no such table"}));
                }
                catch (const std::exception& error)
                {
                    roomLog(std::string(type) + " refused: " + error.what());
                    out.clear();
                    out.push_back(makeResult(request.id, {1, -1, "bad request"}));
                }
                return out;
            }));
    }

    void installLogin()
    {
        // Any name logs in; the same name gets the same id for the room's life.
        room->addRule(RoomRule::on("Login").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::string name = request.field("login");
                std::uint32_t id = 0;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    id = playerFor(name);
                }
                roomLog("login of \"" + name + "\" as player " + std::to_string(id));
                auto details = script->userDetails();
                details->valueHolder<zad::base::CStringUtf8>("nickName").setValue(name.c_str());
                details->valueHolder<zad::base::CStringUtf8>("displayName").setValue(name.c_str());
                out.push_back(std::move(details));
                out.push_back(script->permissions());
                out.push_back(script->playerLevels());
                out.push_back(makeResult(request.id, {2, -1, std::to_string(id)}));
                return out;
            }));
        room->addRule(RoomRule::on("Login").at(kGame).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::string name = request.field("login");
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t id = playerFor(name);
                gamePlayers[request.connection] = {id, name};
                out.push_back(makeResult(request.id, {2, -1, std::to_string(id)}));
                return out;
            }));
        // Registrations are taken (and forgotten: the tournaments never start).
        for (const char* type : {"RegisterInTournament", "UnregisterInTournament"})
            room->addRule(RoomRule::on(type).withReplies(
                [type](const RoomMessage& request)
                {
                    const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                    const auto listed = tournaments();
                    const bool known = std::any_of(listed.begin(), listed.end(),
                                                   [id](const ScriptTournament& each) { return each.id == id; });
                    roomLog(std::string(type) + " " + std::to_string(id) + (known ? "" : " (refused: unknown)"));
                    std::vector<std::unique_ptr<Poker::CMessage>> out;
                    out.push_back(makeResult(request.id, known ? RoomResult{0, -1, ""}
                                                               : RoomResult{1, -1, "no tournament " + std::to_string(id)}));
                    return out;
                }));
    }

    // The lobby's status line: the room's figures as they are now. The tables all play; the
    // players online are the scripted ones and the logged-in clients, those playing the seated.
    void installLobbyState()
    {
        room->addRule(RoomRule::on("GetLobbyState").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::uint32_t tablesInPlay = 0;
                std::uint32_t seated = 0;
                std::uint32_t scripted = 0;
                std::size_t clients = 0;
                std::size_t tableCount = 0;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    tableCount = tables.size();
                    for (const auto& [id, table] : tables)
                    {
                        const std::uint32_t players = table->playerCount();
                        seated += players;
                        scripted += table->config().scriptedPlayers;
                        if (players > 0)
                            ++tablesInPlay;
                    }
                    clients = gamePlayers.size();
                }
                const std::string online = std::to_string(scripted + clients);
                auto message = GameRoom::create("LobbyState");
                message->uintHolder("srcMsgId").setValue(request.id);
                GameRoom::setField(*message, "upTime", "86400");
                GameRoom::setField(*message, "sessions", online);
                GameRoom::setField(*message, "sessionsEffective", online);
                GameRoom::setField(*message, "activePlayers", std::to_string(seated));
                GameRoom::setField(*message, "playingPlayersEffective", std::to_string(seated));
                GameRoom::setField(*message, "activeTables", std::to_string(tableCount));
                GameRoom::setField(*message, "tablesEffective", std::to_string(tableCount));
                GameRoom::setField(*message, "tablesNonEmpty", std::to_string(tablesInPlay));
                GameRoom::setField(*message, "activeTournaments", std::to_string(tournaments().size()));
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                out.push_back(std::move(message));
                return out;
            }));
    }

    void installTables()
    {
        // The lobby's list counts the players seated now, the client's own seat included.
        room->addRule(RoomRule::on("GetTablesList").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto list = script->tablesList(request.id, number<int>(request, "gameType"));
                using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
                auto& rows = list->holderAs<TableList>("tables");
                std::lock_guard<std::mutex> lock(mutex);
                for (std::size_t i = 0; i < rows.count(); ++i)
                {
                    const auto found = tables.find(rows.at(i).m_id);
                    if (found != tables.end())
                        rows.at(i).m_plrs = found->second->playerCount();
                }
                roomLog("tables list of game type " + std::to_string(number<int>(request, "gameType")) + ": " +
                        std::to_string(rows.count()) + " tables");
                out.push_back(std::move(list));
                return out;
            }));
        // A fresh player sits nowhere at the start: the list of the player's tables is empty.
        room->addRule(RoomRule::on("GetPlayerTablesByPlayerId").withReplies(
            [](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto tables = GameRoom::create("PlayerTables");
                tables->uintHolder("srcMsgId").setValue(request.id);
                tables->uintHolder("playerId").setValue(request.message->uintHolder("playerId").value());
                out.push_back(std::move(tables));
                return out;
            }));
        // Asked after every login, with nothing for a fresh player to answer: the balance stands as
        // the login's details gave it, no options are stored, no tournament entries are held.
        for (const char* type : {"GetBalance", "GetFullPlayerOptionsList", "GetPlayerTournaments"})
            room->addRule(RoomRule::on(type).withReplies(
                [](const RoomMessage& request)
                {
                    std::vector<std::unique_ptr<Poker::CMessage>> out;
                    out.push_back(makeResult(request.id, {0, -1, ""}));
                    return out;
                }));
        using Out = std::vector<std::unique_ptr<Poker::CMessage>>;
        const auto result = [](const RoomMessage& request, const RoomResult& value)
        {
            Out out;
            out.push_back(makeResult(request.id, value));
            return out;
        };
        onTable("SelectTable",
                [this](CCashTable& table, const RoomMessage& request)
                {
                    std::unique_ptr<Poker::CMessage> handSoFar = table.watch(static_cast<int>(request.connection));
                    auto message = GameRoom::create("GoToTable");
                    message->uintHolder("srcMsgId").setValue(request.id);
                    message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(
                        tableInfos[table.config().id]);
                    GameRoom::setField(*message, "seatIdx", "255");
                    Out out;
                    out.push_back(std::move(message));
                    // A table opened in the middle of a hand shows that hand at once.
                    if (handSoFar)
                        out.push_back(std::move(handSoFar));
                    return out;
                });
        onTable("SubscribeTable",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    std::unique_ptr<Poker::CMessage> handSoFar = table.watch(static_cast<int>(request.connection));
                    Out out = result(request, {0, -1, ""});
                    if (handSoFar)
                        out.push_back(std::move(handSoFar));
                    return out;
                });
        onTable("GetTableState",
                [](CCashTable& table, const RoomMessage& request)
                {
                    Out out;
                    out.push_back(table.tableState(request.id));
                    return out;
                });
        onTable("LeaveTable",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    table.standUp(static_cast<int>(request.connection));
                    table.unwatch(static_cast<int>(request.connection));
                    return result(request, {0, -1, ""});
                });
        // The seat's options (wait for the big blind, blinds, muck, automatic top-up, ...): taken
        // and answered; the room's own simple rules play the hands.
        onTable("PlayerCommand", [result](CCashTable&, const RoomMessage& request) { return result(request, {0, -1, ""}); });
        onTable("LeaveTableWithoutUnsubsribe",
                [result](CCashTable& table, const RoomMessage& request)
                { return result(request, table.standUp(static_cast<int>(request.connection))); });
        onTable("ReserveSeat",
                [this, result](CCashTable& table, const RoomMessage& request)
                {
                    // The seat shows its player to the reserving connection; the SitDown asks for the login.
                    const auto player = gamePlayers.find(request.connection);
                    const bool known = player != gamePlayers.end();
                    return result(request, table.reserve(static_cast<int>(request.connection),
                                                         number<int>(request, "seatIdx"),
                                                         known ? player->second.first : 0,
                                                         known ? player->second.second : std::string()));
                });
        onTable("UnreserveSeat",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    table.unreserve(static_cast<int>(request.connection));
                    return result(request, {0, -1, ""});
                });
        onTable("TableSitDownBuyInRangeRequest",
                [](CCashTable& table, const RoomMessage& request)
                {
                    auto message = GameRoom::create("SitDownBuyInRangeResponse");
                    message->uintHolder("srcMsgId").setValue(request.id);
                    GameRoom::setField(*message, "minAmount", std::to_string(table.minBuyIn()));
                    GameRoom::setField(*message, "maxAmount", std::to_string(table.maxBuyIn()));
                    GameRoom::setField(*message, "secondsRangeValid", "60");
                    Out out;
                    out.push_back(std::move(message));
                    return out;
                });
        onTable("SitDown",
                [this, result](CCashTable& table, const RoomMessage& request)
                {
                    const auto player = gamePlayers.find(request.connection);
                    if (player == gamePlayers.end())
                        return result(request, {1, -1, "log in first"});
                    return result(request, table.sitDown(static_cast<int>(request.connection), player->second.first,
                                                         player->second.second, number<int>(request, "seatIdx"),
                                                         number<long long>(request, "cash")));
                });
        onTable("PlayEx",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    const int action = number<int>(request, "action");
                    const RoomResult played = table.play(static_cast<int>(request.connection), action,
                                                         number<long long>(request, "funds"));
                    roomLog("table " + std::to_string(table.config().id) + ": connection " +
                            std::to_string(request.connection) + " plays action " + std::to_string(action) +
                            (played.code == 0 ? "" : " (refused: " + played.text + ")"));
                    return result(request, played);
                });
    }

    // The room's thread: plays the tables and notices connections that went.
    void run()
    {
        std::set<std::size_t> gone;
        std::map<std::pair<std::string, std::size_t>, std::size_t> faultsSeen;
        while (!stop.load())
        {
            try
            {
                std::vector<std::size_t> closed;
                for (const char* server : {kLobby, kGame})
                {
                    for (const auto& connection : room->connections(server))
                    {
                        const bool game = server == std::string(kGame);
                        if (game && !connection.open && gone.insert(connection.index).second)
                            closed.push_back(connection.index);
                        // Malformed or unexpected bytes: the room closed the connection; say why.
                        std::size_t& seen = faultsSeen[{server, connection.index}];
                        for (; seen < connection.faults.size(); ++seen)
                            roomLog(std::string(server) + " connection " + std::to_string(connection.index) + ": " +
                                    connection.faults[seen]);
                    }
                }
                std::vector<Outgoing> out;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    for (const std::size_t index : closed)
                    {
                        gamePlayers.erase(index);
                        for (auto& [id, table] : tables) table->disconnected(static_cast<int>(index));
                    }
                    const auto now = Clock::now();
                    for (auto& [id, table] : tables)
                    {
                        auto messages = table->advance(now);
                        for (auto& message : messages) out.push_back(std::move(message));
                    }
                }
                for (auto& message : out)
                {
                    if (gone.count(static_cast<std::size_t>(message.connection)) != 0)
                        continue;
                    try
                    {
                        room->push(kGame, std::move(message.message), message.connection);
                    }
                    catch (const std::exception&)
                    {
                        // The connection closed since: the next pass notices it.
                    }
                }
            }
            catch (const std::exception& error)
            {
                roomLog(std::string("pump: ") + error.what());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

CLocalRoom::CLocalRoom(LocalRoomOptions options) : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.options = std::move(options);
    auto lobby = zad::test::RoomScript::lobbyServer();
    lobby.port = d.options.lobbyPort;
    zad::test::RoomServerOptions game;
    game.name = kGame;
    game.port = d.options.gamePort;
    for (auto* server : {&lobby, &game})
    {
        server->tls = d.options.tls;
        server->certificatePem = d.options.serverPem;
        server->authoritiesPem = d.options.authorityPem;
        server->answerUnmatched = true;
    }
    d.room = std::make_unique<GameRoom>(std::vector<zad::test::RoomServerOptions>{lobby, game});
    d.http = std::make_unique<zad::test::HttpServer>();

    zad::test::RoomScriptOptions script;
    script.nickName = "player";
    script.balances = {{'P', 1000000}};
    script.currencies = {{2, 'P', "mt.money-17", "Play chips", "PLM", 0, "%1"}};
    script.rates.clear();
    script.gameServers = {{kGame, 1, "HO6", true}};
    script.activePlayers = 0;
    // The client times its greeting and keep-alive on every server: answered, as a room does,
    // they keep its connection indicator at its true level.
    script.answerAnnouncements = true;
    const std::uint32_t seed =
        d.options.seed != 0 ? d.options.seed
                            : static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
    std::uint32_t n = 0;
    for (CashTableConfig config : cashTables())
    {
        config.stepMs = d.options.stepMs;
        config.handPauseMs = d.options.handPauseMs;
        config.turnTimeoutMs = d.options.turnTimeoutMs;
        config.scriptedStack = config.bigBlind * 100;
        ScriptTable listed;
        listed.id = config.id;
        listed.name = config.name;
        listed.gameType = config.gameType;
        listed.smallBlind = config.smallBlind;
        listed.bigBlind = config.bigBlind;
        listed.seats = config.seats;
        listed.players = config.scriptedPlayers;
        listed.moneyType = 'P';
        listed.potType = config.potType;
        listed.server = kGame;
        script.tables.push_back(listed);
        script.activePlayers += static_cast<std::int32_t>(config.scriptedPlayers);
        d.tables.emplace(config.id, std::make_unique<CCashTable>(config, seed + n++));
    }
    script.tournaments = tournaments();
    script.activeTables = static_cast<std::int32_t>(script.tables.size());
    script.activeTournaments = static_cast<std::int32_t>(script.tournaments.size());
    d.script = std::make_unique<zad::test::RoomScript>(*d.room, *d.http, script);

    // The room's own answers go in first: the room takes the first rule that matches.
    d.installLogin();
    d.installLobbyState();
    d.installTables();
    d.script->installLogin();
    d.script->installLobbyLists();

    const auto listed = d.script->tablesList(0, 0);
    using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
    const auto& rows = listed->holderAs<TableList>("tables");
    for (std::size_t i = 0; i < rows.count(); ++i) d.tableInfos[rows.at(i).m_id] = rows.at(i);

    d.pump = std::thread([&d] { d.run(); });
}

CLocalRoom::~CLocalRoom()
{
    m_impl->stop = true;
    if (m_impl->pump.joinable())
        m_impl->pump.join();
    // The room's rules use the tables: its thread stops before they go.
    m_impl->room.reset();
    m_impl->http.reset();
}

unsigned short CLocalRoom::lobbyPort() const
{
    return m_impl->room->port(kLobby);
}

unsigned short CLocalRoom::gamePort() const
{
    return m_impl->room->port(kGame);
}

unsigned short CLocalRoom::httpPort() const
{
    return m_impl->http->port();
}

std::vector<LocalTableView> CLocalRoom::tables() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::vector<LocalTableView> out;
    for (const auto& [id, table] : m_impl->tables)
        out.push_back({id, table->config().gameType, table->config().seats, table->handsCompleted(),
                       table->chipsAtTable(), table->clientActions(), table->watcherCount(),
                       table->config().name, table->clientsSeated()});
    return out;
}

}  // namespace zad::localroom
