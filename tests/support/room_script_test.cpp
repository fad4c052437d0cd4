#include "tests/support/room_script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/net/simple_socket.h"
#include "base/string_utf8.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/fixed_rake_config.h"
#include "config/mini_config.h"
#include "config/value_text_converters.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/prize_config.h"
#include "protocol/records/server_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"

namespace
{

using Poker::CMessage;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::HttpServer;
using zad::test::RoomFraming;
using zad::test::RoomResult;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::RoomServerOptions;
using zad::test::ScriptTable;
using zad::test::ScriptTournament;
using SteadyClock = std::chrono::steady_clock;

template <typename R>
using RecordList = Poker::CVecHolder<R, Poker::CSerializer<Poker::ISerializable>>;
using UIntList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;

std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

std::string name(const CMessage& message)
{
    return text(message.descriptor().name());
}

std::string textField(const CMessage& message, const char* field)
{
    return text(message.valueHolder<CStringUtf8>(field).value());
}

template <typename R>
const std::vector<R>& records(const CMessage& message, const char* field)
{
    return message.holderAs<RecordList<R>>(field).values();
}

std::unique_ptr<CMessage> request(const char* type)
{
    return GameRoom::create(type);
}

// The client side: the project's raw framer over the project's socket. Like the client's
// connection, it reads what follows a ServerVersion at the server's version.
class Client
{
public:
    explicit Client(unsigned short port) : m_socket(false)
    {
        m_socket.setNonBlockMode(true);
        m_framer.setProtocolVersion(248);
        bool connected = m_socket.connect("localhost", port);
        const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
        while (!connected && SteadyClock::now() < deadline)
        {
            connected = m_socket.checkConnect() || m_socket.isConnected();
            if (!connected)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!connected)
            throw std::runtime_error("test client: no connection");
    }

    void send(const CMessage& message)
    {
        m_framer.send(m_socket, message);
        const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
        while (m_framer.hasPendingWrite() && SteadyClock::now() < deadline)
        {
            m_framer.flush(m_socket);
            if (m_framer.hasPendingWrite())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The next message, or null by the deadline.
    std::unique_ptr<CMessage> next(int deadlineMs = 10000)
    {
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(deadlineMs);
        for (;;)
        {
            if (auto message = m_framer.read(m_socket, nullptr))
            {
                if (message->type() == 669)
                    m_framer.setProtocolVersion(message->uintHolder("protocolVersion").value());
                return message;
            }
            if (SteadyClock::now() > deadline || m_socket.isClosed())
                return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The next message, which must be of that type.
    std::unique_ptr<CMessage> expect(const std::string& type)
    {
        auto message = next();
        if (!message)
            ADD_FAILURE() << "no " << type << " came";
        else if (name(*message) != type)
        {
            ADD_FAILURE() << "expected " << type << ", got " << name(*message);
            return nullptr;
        }
        return message;
    }

private:
    zad::base::net::CSimpleSocket m_socket;
    Poker::CRawDistiler m_framer;
};

// Fixes the UTC clock for the test and restores the real one.
class FixedUtcClock
{
public:
    explicit FixedUtcClock(std::int64_t seconds)
    {
        zad::base::clock::setUtcClockForTests([seconds] { return seconds; });
    }
    ~FixedUtcClock() { zad::base::clock::setUtcClockForTests({}); }
};

// The global converters return to their built-in tables.
class ConvertersGuard
{
public:
    ConvertersGuard() { initValueTextConverters(); }
    ~ConvertersGuard()
    {
        initValueTextConverters();
        PlayerRate.setItems({});
    }
};

std::unique_ptr<CMessage> clientVersion()
{
    auto message = request("ClientVersion");
    GameRoom::setField(*message, "clientVersion", "VantorPoker");
    GameRoom::setField(*message, "protocolVersion", "248");
    GameRoom::setField(*message, "locale", "en");
    return message;
}

std::unique_ptr<CMessage> login()
{
    auto message = request("Login");
    GameRoom::setField(*message, "login", "alice");
    GameRoom::setField(*message, "tfaType", std::to_string('_'));
    return message;
}

ScriptTable table(std::uint32_t id, const char* title, char gameType, std::int64_t bigBlind,
                  std::uint32_t players, std::uint32_t tournamentId = 0, const char* server = "")
{
    ScriptTable made;
    made.id = id;
    made.name = title;
    made.gameType = gameType;
    made.smallBlind = bigBlind / 2;
    made.bigBlind = bigBlind;
    made.players = players;
    made.tournamentId = tournamentId;
    made.server = server;
    return made;
}

void expectResult(const CMessage* message, std::uint32_t source, int code, const std::string& words)
{
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(name(*message), "Result");
    EXPECT_EQ(message->uintHolder("srcMsgId").value(), source);
    EXPECT_EQ(message->valueHolder<int>("resultCode").value(), code);
    EXPECT_EQ(textField(*message, "text"), words);
}

}  // namespace

class RoomScriptLogin : public ::testing::TestWithParam<std::uint32_t>
{
};

// The whole road to a logged-in lobby, as the client takes it.
TEST_P(RoomScriptLogin, BringsTheClientToALoggedInLobby)
{
    const std::uint32_t version = GetParam();
    const std::int64_t now = 1800000000;  // 2027-01-15 08:00:00
    FixedUtcClock clock(now);
    ConvertersGuard converters;

    GameRoom room({RoomScript::lobbyServer(version), {"game1"}, {"game2", RoomFraming::WebSocket}});
    HttpServer http;
    RoomScriptOptions options;
    options.clockShiftSeconds = -3600;
    options.tablesListInterval = 25;
    options.lobbyStatsInterval = 90;
    options.converterTexts = {{"GameType", "gt.holdem", "Texas Hold'em & <more>"}};
    RoomScript script(room, http, options);
    script.installLogin();

    Client lobby(room.port("lobby"));
    auto announce = lobby.expect("ServerVersion");
    ASSERT_TRUE(announce);
    EXPECT_EQ(announce->uintHolder("protocolVersion").value(), version);

    // What the client sends when the lobby connection opens.
    auto currencies = request("GetCurrencyList");
    auto rates = request("GetCurrencyExchangeRateList");
    auto label = request("SetDeviceLabel");
    GameRoom::setField(*label, "deviceLabel", "test-device");
    auto display = request("SetSessionDisplayMoneyType");
    GameRoom::setField(*display, "displayMoneyType", std::to_string('R'));
    auto countryList = request("GetCountries");
    auto hello = clientVersion();
    for (const CMessage* each :
         {hello.get(), currencies.get(), rates.get(), label.get(), display.get(), countryList.get()})
        lobby.send(*each);

    // The greeting.
    auto configure = lobby.expect("ConfigureClient");
    ASSERT_TRUE(configure);
    {
        zad::base::xml::CXmlDocument document;
        document.parse(configure->valueHolder<CStringUtf8>("convertersXML").value());
        ASSERT_NO_THROW(configureValueTextConverters(document.root()));
        EXPECT_EQ(text(GameType.item('H').text), "Texas Hold'em & <more>");
        EXPECT_EQ(text(GameType.item('O').text), "Omaha");
        EXPECT_EQ(PlayerRate.itemByKey("pr.gold").value, 3);
    }
    {
        zad::base::xml::CXmlDocument document;
        document.parse(configure->valueHolder<CStringUtf8>("miniConfigXML").value());
        CMiniConfig config;
        ASSERT_NO_THROW(config.load(document.root()));
        EXPECT_EQ(text(config.httpEndpointUrl("CrashDumpURL")), http.url("/crash-upload"));
        EXPECT_EQ(text(config.httpEndpointUrl("AddressResolverURL")), http.url("/resolve"));
        EXPECT_EQ(text(config.httpEndpointUrl("webApiUrl")), http.url("/api"));
        EXPECT_EQ(script.crashUploadUrl(), http.url("/crash-upload"));
        EXPECT_EQ(script.addressResolverUrl(), http.url("/resolve"));
        EXPECT_EQ(script.webApiUrl(), http.url("/api"));
        EXPECT_EQ(text(config.customOption("TablesListUpdateInterval")), "25");
        EXPECT_EQ(text(config.customOption("TournamentsListUpdateInterval")), "30");
        const std::uint32_t stats = config.customOptionUInt("LobbyStatsUpdateInterval", 0);
        EXPECT_GE(stats, 90u);
        EXPECT_LE(stats, 113u);
        EXPECT_EQ(config.get(&CMiniConfigValues::TableAllowedSeats), (std::vector<std::uint32_t>{2, 6, 9}));
        EXPECT_EQ(config.get(&CMiniConfigValues::fixedRake).defaultRakePart(), 0.05);
        EXPECT_EQ(config.get(&CMiniConfigValues::fixedRake).rakeEntries().size(), 1u);
        EXPECT_EQ(config.get(&CMiniConfigValues::rateTable).size(), 3u);
        EXPECT_EQ(text(config.avatarUrl()), http.url("/avatars/"));
    }
    const CStringUtf8 serverTime = configure->valueHolder<CStringUtf8>("serverUTCTime").value();
    EXPECT_EQ(text(serverTime), "2027-01-15 07:00:00");
    EXPECT_EQ(zad::base::timeDiff(zad::base::utcNowAsString(), serverTime), 3600);

    auto rules = lobby.expect("RulesConfig");
    ASSERT_TRUE(rules);
    const auto& levels = rules->holderAs<Poker::CSelfHolder<Poker::CLevelsConfig>>("levelsConfig").value();
    const auto turbo = levels.levelsForTable("Turbo");
    ASSERT_EQ(turbo.size(), 4u);
    EXPECT_EQ(turbo[2].smallBlind, 50);
    EXPECT_EQ(turbo[2].ante, 5);
    const auto& prizes = rules->holderAs<Poker::CSelfHolder<Poker::CPrizeConfig>>("prizeConfig").value();
    ASSERT_EQ(prizes.m_schemeNames.size(), 1u);
    EXPECT_EQ(text(prizes.m_schemeNames[0]), "Top3");
    EXPECT_EQ(prizes.m_schemes.at("Top3").shares.at(0), (std::vector<double>{0.5, 0.3, 0.2}));

    auto auth = lobby.expect("AuthState");
    ASSERT_TRUE(auth);
    EXPECT_EQ(textField(*auth, "auth"), "room-auth-0001");
    EXPECT_EQ(auth->uintHolder("srcMsgId").value(), 0u);

    auto servers = lobby.expect("ActiveServersList");
    ASSERT_TRUE(servers);
    EXPECT_EQ(servers->uintHolder("srcMsgId").value(), 0u);
    const auto& listed = records<Poker::CServerInfo>(*servers, "servers");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].m_id, 1u);
    EXPECT_EQ(text(listed[0].m_host), "127.0.0.1");
    EXPECT_EQ(listed[0].m_port, room.port("game1"));
    EXPECT_TRUE(listed[0].m_isAppServer);
    EXPECT_EQ(listed[0].m_gameTypes, (std::vector<std::int32_t>{'H', 'O', 'S'}));
    EXPECT_EQ(text(listed[0].m_wsURI), "");
    EXPECT_EQ(listed[1].m_id, 2u);
    EXPECT_EQ(listed[1].m_port, room.port("game2"));
    EXPECT_LT(listed[1].m_port, 10000u) << "the client speaks WebSocket below 10000";
    EXPECT_FALSE(listed[1].m_isAppServer);
    // The path travels from 246 on.
    EXPECT_EQ(text(listed[1].m_wsURI), version >= 246 ? "/" : "");

    // The answers to the lobby's first requests, in the order asked; the two announcements get none.
    auto currencyList = lobby.expect("CurrencyList");
    ASSERT_TRUE(currencyList);
    EXPECT_EQ(currencyList->uintHolder("srcMsgId").value(), currencies->id());
    const auto& money = records<Poker::CCurrencyInfo>(*currencyList, "currencies");
    ASSERT_EQ(money.size(), 2u);
    EXPECT_EQ(money[0].mt(), 'R');
    EXPECT_EQ(text(money[0].alias()), "mt.money-01");
    EXPECT_EQ(money[1].mt(), 'P');
    auto rateList = lobby.expect("CurrencyExchangeRateList");
    ASSERT_TRUE(rateList);
    EXPECT_EQ(rateList->uintHolder("srcMsgId").value(), rates->id());
    const auto& exchange = records<Poker::CCurrencyExchangeRateInfo>(*rateList, "currencyExchangeRates");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0].mtf(), 'R');
    EXPECT_EQ(exchange[0].mtt(), 'P');
    EXPECT_EQ(exchange[0].er(), 2500000);
    auto countryAnswer = lobby.expect("Countries");
    ASSERT_TRUE(countryAnswer);
    EXPECT_EQ(countryAnswer->uintHolder("srcMsgId").value(), countryList->id());
    EXPECT_EQ(records<Poker::CCountryInfo>(*countryAnswer, "countries").size(), 3u);
    EXPECT_TRUE(
        room.waitFor("lobby", "SetDeviceLabel", zad::test::fieldIs("deviceLabel", "test-device"), 10000));

    // The login.
    auto attempt = login();
    lobby.send(*attempt);
    auto details = lobby.expect("UserDetails");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->uintHolder("srcMsgId").value(), 0u) << "pushed, not the login's answer";
    EXPECT_EQ(textField(*details, "nickName"), "alice");
    const auto& cash = records<Poker::CCashInfo>(*details, "cashInfoList");
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0].m_mt, 'R');
    EXPECT_EQ(cash[0].m_ma, 150000);
    auto permissions = lobby.expect("PlayerSecurityPermissions");
    ASSERT_TRUE(permissions);
    EXPECT_EQ(permissions->holderAs<UIntList>("permissions").values(), (std::vector<unsigned int>{1, 2, 5}));
    auto playerLevels = lobby.expect("PlayerLevels");
    ASSERT_TRUE(playerLevels);
    const auto& levelList = records<Poker::CPlayerLevelInfo>(*playerLevels, "levels");
    ASSERT_EQ(levelList.size(), 3u);
    EXPECT_EQ(text(levelList[2].m_name), "Gold");
    auto accepted = lobby.next();
    expectResult(accepted.get(), attempt->id(), 2, "1001");

    // What the logged-in lobby asks next.
    auto state = request("GetLobbyState");
    auto again = request("GetActiveServers");
    auto appServer = request("GetGameServer");
    GameRoom::setField(*appServer, "gameType", "0");
    lobby.send(*state);
    lobby.send(*again);
    lobby.send(*appServer);
    auto lobbyState = lobby.expect("LobbyState");
    ASSERT_TRUE(lobbyState);
    EXPECT_EQ(lobbyState->uintHolder("srcMsgId").value(), state->id());
    EXPECT_EQ(lobbyState->valueHolder<int>("activePlayers").value(), 42);
    auto serversAgain = lobby.expect("ActiveServersList");
    ASSERT_TRUE(serversAgain);
    EXPECT_EQ(serversAgain->uintHolder("srcMsgId").value(), again->id());
    EXPECT_EQ(records<Poker::CServerInfo>(*serversAgain, "servers").size(), 2u);
    auto gameServer = lobby.expect("GameServer");
    ASSERT_TRUE(gameServer);
    EXPECT_EQ(gameServer->uintHolder("srcMsgId").value(), appServer->id());
    EXPECT_EQ(gameServer->holderAs<Poker::CSelfHolder<Poker::CServerInfo>>("info").value().m_port,
              room.port("game1"));

    // The client then logs in to the game servers.
    Client game(room.port("game1"));
    auto gameLogin = login();
    game.send(*gameLogin);
    auto gameAccepted = game.next();
    expectResult(gameAccepted.get(), gameLogin->id(), 2, "1001");

    for (const char* server : {"lobby", "game1"})
        for (const auto& connection : room.connections(server))
            EXPECT_TRUE(connection.faults.empty()) << server << ": " << connection.faults.front();
}

INSTANTIATE_TEST_SUITE_P(Versions, RoomScriptLogin, ::testing::Values(185u, 248u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info)
                         { return "Version" + std::to_string(info.param); });

TEST(RoomScript, AFailingLoginAnswersItsCodeAndNothingElse)
{
    const RoomResult cases[] = {
        {3, -1, "Wrong login or password"},
        {4, 17, "Account blocked"},
        {5, -1, "Session expired"},
        {9, -1, "Logged in elsewhere"},
    };
    for (const RoomResult& refusal : cases)
    {
        SCOPED_TRACE(refusal.code);
        GameRoom room({RoomScript::lobbyServer()});
        HttpServer http;
        RoomScriptOptions options;
        options.login = refusal;
        RoomScript script(room, http, options);
        script.installLogin();

        Client lobby(room.port("lobby"));
        ASSERT_TRUE(lobby.expect("ServerVersion"));
        auto attempt = login();
        auto state = request("GetLobbyState");
        lobby.send(*attempt);
        lobby.send(*state);
        auto refused = lobby.next();
        expectResult(refused.get(), attempt->id(), refusal.code, refusal.text);
        EXPECT_EQ(refused->valueHolder<int>("resultCodeExt").value(), refusal.extendedCode);
        // Nothing came between the refusal and the next answer.
        auto after = lobby.expect("LobbyState");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->uintHolder("srcMsgId").value(), state->id());
    }
}

TEST(RoomScript, AnswersTheLobbyListsTheTestDescribes)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}, {"game2"}});
    HttpServer http;
    RoomScriptOptions options;
    options.tables = {
        table(11, "Alpha", 'H', 2, 3),
        table(12, "Beta", 'O', 10, 0, 0, "game2"),
        table(13, "Gamma", 'H', 50, 2),
        table(31, "Final table", 'H', 200, 9, 7),
    };
    ScriptTournament sunday;
    sunday.id = 7;
    sunday.name = "Sunday Special";
    sunday.registered = 9;
    ScriptTournament sitAndGo;
    sitAndGo.id = 8;
    sitAndGo.name = "Six-max SnG";
    sitAndGo.tournamentType = 'G';
    sitAndGo.state = 'A';
    sitAndGo.server = "game2";
    options.tournaments = {sunday, sitAndGo};
    RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    // The lists come from the application server.
    Client game(room.port("game1"));
    auto holdem = request("GetTablesList");
    GameRoom::setField(*holdem, "gameType", std::to_string('H'));
    auto all = request("GetTablesList");
    auto tournaments = request("GetTournamentsList");
    auto sitAndGoes = request("GetTournamentsList");
    GameRoom::setField(*sitAndGoes, "tournamentType", std::to_string('G'));
    auto info = request("GetLobbyTournamentInfo");
    GameRoom::setField(*info, "tournamentId", "7");
    auto unknown = request("GetLobbyTournamentInfo");
    GameRoom::setField(*unknown, "tournamentId", "99");
    auto finalTables = request("GetTournamentTables");
    GameRoom::setField(*finalTables, "tournamentId", "7");
    for (const CMessage* each : {holdem.get(), all.get(), tournaments.get(), sitAndGoes.get(), info.get(),
                                 unknown.get(), finalTables.get()})
        game.send(*each);

    const auto tableIds = [](const CMessage& list)
    {
        std::vector<std::uint32_t> ids;
        for (const auto& table : records<Poker::CTableInfo>(list, "tables")) ids.push_back(table.m_id);
        return ids;
    };
    auto holdemList = game.expect("TablesList");
    ASSERT_TRUE(holdemList);
    EXPECT_EQ(holdemList->uintHolder("srcMsgId").value(), holdem->id());
    EXPECT_EQ(tableIds(*holdemList), (std::vector<std::uint32_t>{11, 13})) << "cash tables of that game type";
    const auto& alpha = records<Poker::CTableInfo>(*holdemList, "tables").at(0);
    EXPECT_EQ(text(alpha.m_name), "Alpha");
    EXPECT_EQ(alpha.m_blinds[1], 2);
    EXPECT_EQ(alpha.m_plrs, 3u);
    EXPECT_EQ(alpha.m_gameServerId, 1u);
    auto allList = game.expect("TablesList");
    ASSERT_TRUE(allList);
    EXPECT_EQ(tableIds(*allList), (std::vector<std::uint32_t>{11, 12, 13}));
    EXPECT_EQ(records<Poker::CTableInfo>(*allList, "tables").at(1).m_gameServerId, 2u);

    const auto tournamentIds = [](const CMessage& list)
    {
        std::vector<std::uint32_t> ids;
        for (const auto& tournament : records<Poker::CTournamentInfo>(list, "tournaments"))
            ids.push_back(tournament.m_id);
        return ids;
    };
    auto tournamentList = game.expect("TournamentsList");
    ASSERT_TRUE(tournamentList);
    EXPECT_EQ(tournamentList->uintHolder("srcMsgId").value(), tournaments->id());
    EXPECT_EQ(tournamentIds(*tournamentList), (std::vector<std::uint32_t>{7, 8}));
    auto sitAndGoList = game.expect("TournamentsList");
    ASSERT_TRUE(sitAndGoList);
    ASSERT_EQ(tournamentIds(*sitAndGoList), (std::vector<std::uint32_t>{8}));
    EXPECT_EQ(records<Poker::CTournamentInfo>(*sitAndGoList, "tournaments")[0].m_gameServerId, 2u);

    auto lobbyInfo = game.expect("LobbyTournamentInfo");
    ASSERT_TRUE(lobbyInfo);
    EXPECT_EQ(lobbyInfo->uintHolder("srcMsgId").value(), info->id());
    const auto& described = lobbyInfo->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
    EXPECT_EQ(described.m_id, 7u);
    EXPECT_EQ(text(described.m_name), "Sunday Special");
    EXPECT_EQ(described.m_state, 'R');
    EXPECT_EQ(described.m_plrs[0], 9u);
    EXPECT_EQ(tableIds(*lobbyInfo), (std::vector<std::uint32_t>{31}));
    auto missing = game.next();
    expectResult(missing.get(), unknown->id(), 1, "no tournament 99");
    auto tournamentTables = game.expect("TournamentTables");
    ASSERT_TRUE(tournamentTables);
    EXPECT_EQ(tournamentTables->uintHolder("srcMsgId").value(), finalTables->id());
    EXPECT_EQ(tournamentTables->uintHolder("tournamentId").value(), 7u);
    EXPECT_EQ(tableIds(*tournamentTables), (std::vector<std::uint32_t>{31}));
}

TEST(RoomScript, GreetsWithServerVersionWhenTheLobbyDoesNotAnnounce)
{
    RoomServerOptions quiet{"lobby"};
    quiet.protocolVersion = 185;
    GameRoom room({quiet, {"game7"}});
    HttpServer http;
    RoomScriptOptions options;
    options.serverVersionOnClientVersion = true;
    options.protocolVersion = 185;
    options.versionText = "9.9";
    options.serversOnConnect = false;
    RoomScript script(room, http, options);
    script.installLogin();
    ASSERT_EQ(script.gameServers().size(), 1u);
    EXPECT_EQ(script.gameServers()[0].server, "game7");

    Client lobby(room.port("lobby"));
    lobby.send(*clientVersion());
    auto announce = lobby.expect("ServerVersion");
    ASSERT_TRUE(announce);
    EXPECT_EQ(announce->uintHolder("protocolVersion").value(), 185u);
    EXPECT_EQ(textField(*announce, "version"), "9.9");
    ASSERT_TRUE(lobby.expect("ConfigureClient"));
    ASSERT_TRUE(lobby.expect("RulesConfig"));
    ASSERT_TRUE(lobby.expect("AuthState"));

    // Without servers on connect, the next thing is the answer to the next request.
    auto stud = request("GetGameServer");
    GameRoom::setField(*stud, "gameType", std::to_string('S'));
    auto nobody = request("GetGameServer");
    GameRoom::setField(*nobody, "gameType", std::to_string('Z'));
    lobby.send(*stud);
    lobby.send(*nobody);
    auto found = lobby.expect("GameServer");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->holderAs<Poker::CSelfHolder<Poker::CServerInfo>>("info").value().m_port,
              room.port("game7"));
    auto none = lobby.next();
    expectResult(none.get(), nobody->id(), 1, "no game server for game type 90");
}

TEST(RoomScript, ABrokenTemplateFailsWhenTheScriptIsMade)
{
    GameRoom room({RoomScript::lobbyServer()});
    HttpServer http;
    const std::string path =
        ::testing::TempDir() + "room_script_broken_mini_config_" + std::to_string(getpid()) + ".xml";
    {
        std::ofstream out(path);
        out << "<mini-config><custom-options/><rate-table/>{{NO_SUCH_VALUE}}</mini-config>";
    }
    RoomScriptOptions broken;
    broken.miniConfigTemplate = path;
    try
    {
        RoomScript script(room, http, broken);
        ADD_FAILURE() << "a template with an unknown placeholder was taken";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("{{NO_SUCH_VALUE}}"), std::string::npos) << error.what();
    }
    RoomScriptOptions missing;
    missing.convertersTemplate = path + ".absent";
    EXPECT_THROW(RoomScript(room, http, missing), std::runtime_error);
    RoomScriptOptions unknownServer;
    zad::test::ScriptGameServer absent;
    absent.server = "game9";
    unknownServer.gameServers = {absent};
    EXPECT_THROW(RoomScript(room, http, unknownServer), std::invalid_argument);
    std::remove(path.c_str());
}
