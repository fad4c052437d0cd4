#include "tests/support/room_script.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "base/date_time.h"
#include "base/string_utf8.h"
#include "config/value_text_converter_tables.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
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
#include "tests/support/http_server.h"

#ifndef ZAD_ROOM_FIXTURES_DIR
#error "ZAD_ROOM_FIXTURES_DIR names tests/fixtures/room"
#endif

namespace zad::test
{

namespace
{

using Poker::CMessage;
using zad::base::CStringUtf8;

template <typename R>
using RecordList = Poker::CVecHolder<R, Poker::CSerializer<Poker::ISerializable>>;
using UIntList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;

const char kCrashUploadPath[] = "/crash-upload";
const char kAddressResolverPath[] = "/resolve";
// The resolver's option names a path under the endpoint type "room-services", so that the
// endpoint look-up is what finds it.
const char kAddressResolverOption[] = "resolve";
const char kWebApiPath[] = "/api";

// The converters the server configures, in the client's order.
const char* const kServerConverters[] = {
    "MoneyTransactionType",
    "PlayerAction",
    "GameType",
    "GameSpeed",
    "TicketScheme",
    "TournamentState",
    "TournamentType",
    "TournamentPrizeDistribution",
    "PotType",
    "ConfigFileType",
    "BlockViolatorMethodType",
    "ChineseHandTypeConverter",
    "ChineseNaturalType",
    "SharedPrizeType",
    "CRunItTwiceMode",
};

CStringUtf8 utf8(const std::string& text)
{
    return CStringUtf8(text.c_str(), text.size());
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string readTemplate(const std::string& chosen, const char* fixture)
{
    const std::string path = chosen.empty() ? std::string(ZAD_ROOM_FIXTURES_DIR) + "/" + fixture : chosen;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("room script: cannot read the template " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces every "{{NAME}}"; a placeholder left over is an error of the template.
std::string filled(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& [name, value] : values)
    {
        const std::string mark = "{{" + name + "}}";
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    const std::size_t left = text.find("{{");
    if (left != std::string::npos)
        throw std::runtime_error("room script: unknown placeholder in the template: " +
                                 text.substr(left, std::min<std::size_t>(40, text.size() - left)));
    return text;
}

void setText(CMessage& message, const char* name, const std::string& text)
{
    message.valueHolder<CStringUtf8>(name).setValue(utf8(text));
}

void setNumber(CMessage& message, const char* name, long long value)
{
    GameRoom::setField(message, name, std::to_string(value));
}

// Answers carry the request's id; pushed messages 0.
std::unique_ptr<CMessage> make(const char* type, std::uint32_t requestId)
{
    auto message = GameRoom::create(type);
    if (message->descriptor().hasField("srcMsgId"))
        message->uintHolder("srcMsgId").setValue(requestId);
    return message;
}

std::unique_ptr<CMessage> makeResult(std::uint32_t requestId, const RoomResult& result)
{
    auto message = make("Result", requestId);
    setNumber(*message, "resultCode", result.code);
    setNumber(*message, "resultCodeExt", result.extendedCode);
    setText(*message, "text", result.text);
    return message;
}

std::int32_t intField(const RoomMessage& request, const char* name)
{
    return request.message->valueHolder<int>(name).value();
}

}  // namespace

// What the rules read: a copy of the options with everything resolved, shared by the rules.
struct RoomScript::State
{
    struct Server
    {
        ScriptGameServer info;
        unsigned short port = 0;
    };

    RoomScriptOptions options;
    std::vector<Server> servers;
    std::string httpBase;  // "http://127.0.0.1:<port>"
    std::string miniConfigTemplate;
    std::string convertersTemplate;

    const Server* appServer() const
    {
        for (const auto& server : servers)
            if (server.info.appServer)
                return &server;
        return servers.empty() ? nullptr : &servers.front();
    }

    std::uint32_t serverIdOf(const std::string& name) const
    {
        if (name.empty())
        {
            const Server* app = appServer();
            return app != nullptr ? app->info.id : 0;
        }
        for (const auto& server : servers)
            if (server.info.server == name)
                return server.info.id;
        return 0;
    }

    Poker::CServerInfo serverInfo(const Server& server) const
    {
        Poker::CServerInfo info;
        info.m_id = server.info.id;
        info.m_slot = utf8(server.info.server);
        info.m_isAppServer = server.info.appServer;
        info.m_upTime = 3600;
        info.m_host = "127.0.0.1";
        info.m_port = server.port;
        if (server.port < 10000)
            info.m_wsURI = utf8(server.info.wsPath);
        for (char letter : server.info.gameTypes) info.m_gameTypes.push_back(letter);
        return info;
    }

    std::string serverUtcTime() const
    {
        CStringUtf8 now = zad::base::utcNowAsString();
        zad::base::addMilliseconds(now, options.clockShiftSeconds * 1000);
        return std::string(now.c_str(), now.size());
    }

    std::string miniConfigXml() const
    {
        return filled(miniConfigTemplate,
                      {{"HTTP", xmlEscaped(httpBase)},
                       {"CRASH_UPLOAD_PATH", kCrashUploadPath},
                       {"ADDRESS_RESOLVER_OPTION", kAddressResolverOption},
                       {"WEB_API_PATH", kWebApiPath},
                       {"TABLES_LIST_INTERVAL", std::to_string(options.tablesListInterval)},
                       {"TOURNAMENTS_LIST_INTERVAL", std::to_string(options.tournamentsListInterval)},
                       {"TOURNAMENT_TABLES_INTERVAL", std::to_string(options.tournamentTablesInterval)},
                       {"LOBBY_STATS_INTERVAL", std::to_string(options.lobbyStatsInterval)}});
    }

    std::string convertersXml() const
    {
        const CValueTextTableGroup* groups[] = {&kGameValueTextTables, &kActionValueTextTables,
                                                &kMoneyValueTextTables, &kTournamentValueTextTables,
                                                &kClubValueTextTables};
        std::string elements;
        for (const char* name : kServerConverters)
        {
            // The template's own element wins.
            if (convertersTemplate.find(std::string("name=\"") + name + "\"") != std::string::npos)
                continue;
            const CValueTextTable* table = nullptr;
            for (const auto* group : groups)
                for (std::size_t i = 0; i < group->count; ++i)
                    if (std::string(group->tables[i].converterName) == name)
                        table = &group->tables[i];
            if (table == nullptr)
                throw std::logic_error(std::string("room script: no built-in table for ") + name);
            elements += "  <converter name=\"" + std::string(name) + "\">\n";
            std::set<std::string> keys;
            for (std::size_t row = 0; row < table->count; ++row)
            {
                const std::string key = table->rows[row].key;
                if (!keys.insert(key).second)
                    continue;
                std::string text = table->rows[row].text;
                for (const auto& custom : options.converterTexts)
                    if (custom.converter == name && custom.key == key)
                        text = custom.text;
                elements += "    <item key=\"" + xmlEscaped(key) + "\" text=\"" + xmlEscaped(text) +
                            "\" format=\"%1\"/>\n";
            }
            elements += "  </converter>\n";
        }
        return filled(convertersTemplate, {{"BUILT_IN_CONVERTERS", elements}});
    }

    std::unique_ptr<CMessage> serverVersion() const
    {
        auto message = make("ServerVersion", 0);
        setText(*message, "version", options.versionText);
        message->uintHolder("protocolVersion").setValue(options.protocolVersion);
        return message;
    }

    std::unique_ptr<CMessage> configureClient() const
    {
        auto message = make("ConfigureClient", 0);
        setText(*message, "convertersXML", convertersXml());
        setText(*message, "miniConfigXML", miniConfigXml());
        setText(*message, "serverUTCTime", serverUtcTime());
        return message;
    }

    std::unique_ptr<CMessage> rulesConfig() const
    {
        Poker::CPrizeConfig prizes;
        prizes.m_schemes.clear();
        prizes.m_schemeNames.clear();
        for (const auto& custom : options.prizeSchemes)
        {
            Poker::PrizeScheme scheme;
            for (std::uint32_t place = 0; place < custom.shares.size(); ++place)
                scheme.placeRanges.emplace_back(place, place);
            scheme.sizeRanges.emplace_back(0u, 0xFFFFFFFFu);
            scheme.shares.push_back(custom.shares);
            prizes.m_schemes[utf8(custom.name)] = scheme;
            prizes.m_schemeNames.push_back(utf8(custom.name));
        }
        Poker::CLevelsConfig levels;
        levels.m_tables.clear();
        for (const auto& custom : options.levelTables)
        {
            Poker::LevelTable table;
            table.name = utf8(custom.name);
            for (const auto& [smallBlind, ante] : custom.levels) table.levels.push_back({smallBlind, ante});
            levels.m_tables.push_back(table);
        }
        auto message = make("RulesConfig", 0);
        message->holderAs<Poker::CSelfHolder<Poker::CPrizeConfig>>("prizeConfig").setValue(prizes);
        message->holderAs<Poker::CSelfHolder<Poker::CLevelsConfig>>("levelsConfig").setValue(levels);
        return message;
    }

    std::unique_ptr<CMessage> authState() const
    {
        auto message = make("AuthState", 0);
        setText(*message, "auth", options.auth);
        return message;
    }

    std::unique_ptr<CMessage> activeServersList(std::uint32_t requestId) const
    {
        auto message = make("ActiveServersList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CServerInfo>>("servers");
        for (const auto& server : servers) list.append(serverInfo(server));
        return message;
    }

    // The server of that game type (0: the application server), or a Result 1.
    std::unique_ptr<CMessage> gameServer(std::uint32_t requestId, std::int32_t gameType) const
    {
        const Server* found = gameType == 0 ? appServer() : nullptr;
        for (const auto& server : servers)
            if (found == nullptr &&
                server.info.gameTypes.find(static_cast<char>(gameType)) != std::string::npos)
                found = &server;
        if (found == nullptr)
            return makeResult(requestId, {1, -1, "no game server for game type " + std::to_string(gameType)});
        auto message = make("GameServer", requestId);
        message->holderAs<Poker::CSelfHolder<Poker::CServerInfo>>("info").setValue(serverInfo(*found));
        return message;
    }

    RoomResult loginResult() const
    {
        RoomResult result = options.login;
        if (result.code == 2 && result.text.empty())
            result.text = std::to_string(options.playerId);
        return result;
    }

    std::unique_ptr<CMessage> userDetails() const
    {
        auto message = make("UserDetails", 0);
        setText(*message, "nickName", options.nickName);
        setText(*message, "displayName", options.nickName);
        setText(*message, "eMail", options.eMail);
        setNumber(*message, "countryId", options.countries.empty() ? 0 : options.countries.front().id);
        setNumber(*message, "playerRate", 1);
        setNumber(*message, "verified", 1);
        if (!options.currencies.empty())
            setNumber(*message, "preferedCurrencyId", options.currencies.front().id);
        auto& cash = message->holderAs<RecordList<Poker::CCashInfo>>("cashInfoList");
        for (const auto& [moneyType, amount] : options.balances)
        {
            Poker::CCashInfo entry;
            entry.m_mt = moneyType;
            entry.m_ma = amount;
            cash.append(entry);
        }
        return message;
    }

    std::unique_ptr<CMessage> currencyList(std::uint32_t requestId) const
    {
        auto message = make("CurrencyList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CCurrencyInfo>>("currencies");
        for (const auto& custom : options.currencies)
        {
            Poker::CCurrencyInfo currency;
            currency.setId(custom.id);
            currency.setMt(custom.moneyType);
            currency.setAlias(utf8(custom.alias));
            currency.setName(utf8(custom.name));
            currency.setFullName(utf8(custom.name));
            currency.setIsoCode(utf8(custom.isoCode));
            currency.setPrec(custom.precision);
            currency.setPrecShow(custom.precision);
            currency.setFormat(utf8(custom.format));
            currency.setDecimalSep(".");
            currency.setDigitGroupSep(",");
            currency.setFlag(Poker::CCurrencyInfo::kActive, true);
            currency.setFlag(
                custom.moneyType == 'P' ? Poker::CCurrencyInfo::kPlayMoney : Poker::CCurrencyInfo::kRealMoney,
                true);
            list.append(currency);
        }
        return message;
    }

    std::unique_ptr<CMessage> exchangeRateList(std::uint32_t requestId) const
    {
        const auto moneyTypeOf = [&](std::uint32_t id) -> int
        {
            for (const auto& currency : options.currencies)
                if (currency.id == id)
                    return currency.moneyType;
            return '_';
        };
        auto message = make("CurrencyExchangeRateList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CCurrencyExchangeRateInfo>>("currencyExchangeRates");
        std::uint32_t id = 0;
        for (const auto& custom : options.rates)
        {
            Poker::CCurrencyExchangeRateInfo rate;
            rate.setId(++id);
            rate.setCf(custom.from);
            rate.setCt(custom.to);
            rate.setMtf(moneyTypeOf(custom.from));
            rate.setMtt(moneyTypeOf(custom.to));
            rate.setEr(custom.rate);
            rate.setPrec(custom.precision);
            rate.setCdt("2026-01-01 00:00:00");
            list.append(rate);
        }
        return message;
    }

    std::unique_ptr<CMessage> countries(std::uint32_t requestId) const
    {
        auto message = make("Countries", requestId);
        auto& list = message->holderAs<RecordList<Poker::CCountryInfo>>("countries");
        for (const auto& custom : options.countries)
        {
            Poker::CCountryInfo country;
            country.m_id = custom.id;
            country.m_isoCode = utf8(custom.isoCode);
            country.m_name = utf8(custom.name);
            country.m_dialCode = custom.dialCode;
            country.m_registrationEnabled = true;
            country.m_loginEnabled = true;
            list.append(country);
        }
        return message;
    }

    std::unique_ptr<CMessage> playerLevels() const
    {
        auto message = make("PlayerLevels", 0);
        auto& list = message->holderAs<RecordList<Poker::CPlayerLevelInfo>>("levels");
        for (const auto& custom : options.levels)
        {
            Poker::CPlayerLevelInfo level;
            level.m_id = custom.id;
            level.m_order = custom.order;
            level.m_name = utf8(custom.name);
            level.m_minCashAmount = custom.minCashAmount;
            level.m_permissionFlags = custom.permissionFlags;
            list.append(level);
        }
        return message;
    }

    std::unique_ptr<CMessage> permissions() const
    {
        auto message = make("PlayerSecurityPermissions", 0);
        auto& list = message->holderAs<UIntList>("permissions");
        for (std::uint32_t code : options.permissions) list.append(code);
        return message;
    }

    std::unique_ptr<CMessage> lobbyState(std::uint32_t requestId) const
    {
        auto message = make("LobbyState", requestId);
        setNumber(*message, "upTime", 86400);
        setNumber(*message, "sessions", options.activePlayers + 5);
        setNumber(*message, "loggedInSessions", options.activePlayers);
        setNumber(*message, "activePlayers", options.activePlayers);
        setNumber(*message, "activeTables", options.activeTables);
        setNumber(*message, "activeTournaments", options.activeTournaments);
        return message;
    }

    Poker::CTableInfo tableInfo(const ScriptTable& custom) const
    {
        Poker::CTableInfo table;
        table.m_id = custom.id;
        table.m_tour = custom.tournamentId;
        table.m_gameType = custom.gameType;
        table.m_name = utf8(custom.name);
        table.m_blinds = {custom.smallBlind, custom.bigBlind};
        table.m_potType = custom.potType;
        table.m_moneyType = custom.moneyType;
        table.m_seats = custom.seats;
        table.m_plrs = custom.players;
        table.m_gameServerId = serverIdOf(custom.server);
        return table;
    }

    template <class Info>
    Info tournamentInfo(const ScriptTournament& custom) const
    {
        Info info;
        info.m_id = custom.id;
        info.m_name = utf8(custom.name);
        info.m_state = custom.state;
        info.m_start = utf8(custom.start);
        info.m_buyIn = custom.buyIn;
        info.m_entryFee = custom.entryFee;
        info.m_plrs = {custom.registered, custom.registered, 0};
        info.m_gameType = custom.gameType;
        info.m_moneyType = custom.moneyType;
        info.m_tournamentType = custom.tournamentType;
        info.m_maxPl = custom.maxPlayers;
        info.m_gameServerId = serverIdOf(custom.server);
        return info;
    }

    std::unique_ptr<CMessage> tablesList(std::uint32_t requestId, std::int32_t gameType) const
    {
        auto message = make("TablesList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CTableInfo>>("tables");
        for (const auto& custom : options.tables)
            if (custom.tournamentId == 0 && (gameType == 0 || custom.gameType == gameType))
                list.append(tableInfo(custom));
        return message;
    }

    std::unique_ptr<CMessage> tournamentsList(std::uint32_t requestId, std::int32_t tournamentType) const
    {
        auto message = make("TournamentsList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CTournamentInfo>>("tournaments");
        for (const auto& custom : options.tournaments)
            if (tournamentType == 0 || custom.tournamentType == tournamentType)
                list.append(tournamentInfo<Poker::CTournamentInfo>(custom));
        return message;
    }

    std::unique_ptr<CMessage> lobbyTournamentInfo(std::uint32_t requestId, std::uint32_t tournamentId) const
    {
        const auto found =
            std::find_if(options.tournaments.begin(), options.tournaments.end(),
                         [&](const ScriptTournament& each) { return each.id == tournamentId; });
        if (found == options.tournaments.end())
            return nullptr;
        auto message = make("LobbyTournamentInfo", requestId);
        message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").setValue(
            tournamentInfo<Poker::CTournamentInfoEx>(*found));
        auto& tables = message->holderAs<RecordList<Poker::CTableInfo>>("tables");
        for (const auto& custom : options.tables)
            if (custom.tournamentId == tournamentId)
                tables.append(tableInfo(custom));
        return message;
    }

    std::unique_ptr<CMessage> tournamentTables(std::uint32_t requestId, std::uint32_t tournamentId) const
    {
        if (std::none_of(options.tournaments.begin(), options.tournaments.end(),
                         [&](const ScriptTournament& each) { return each.id == tournamentId; }))
            return nullptr;
        auto message = make("TournamentTables", requestId);
        message->uintHolder("tournamentId").setValue(tournamentId);
        auto& tables = message->holderAs<RecordList<Poker::CTableInfo>>("tables");
        for (const auto& custom : options.tables)
            if (custom.tournamentId == tournamentId)
                tables.append(tableInfo(custom));
        return message;
    }
};

RoomScript::RoomScript(GameRoom& room, HttpServer& http, RoomScriptOptions options) : m_room(room)
{
    auto state = std::make_shared<State>();
    state->options = std::move(options);
    state->httpBase = "http://127.0.0.1:" + std::to_string(http.port());
    state->miniConfigTemplate = readTemplate(state->options.miniConfigTemplate, "mini-config.xml");
    state->convertersTemplate = readTemplate(state->options.convertersTemplate, "converters.xml");

    std::vector<ScriptGameServer> chosen = state->options.gameServers;
    if (chosen.empty())
    {
        for (int number = 1; number <= 9; ++number)
        {
            ScriptGameServer server;
            server.server = "game" + std::to_string(number);
            try
            {
                room.port(server.server);
            }
            catch (const std::invalid_argument&)
            {
                continue;
            }
            server.appServer = chosen.empty();
            server.gameTypes = chosen.empty() ? "HOS" : "H";
            chosen.push_back(server);
        }
    }
    std::uint32_t position = 0;
    for (auto& server : chosen)
    {
        ++position;
        if (server.id == 0)
            server.id = position;
        // Throws for a server the room does not have.
        state->servers.push_back({server, room.port(server.server)});
    }
    state->options.gameServers = chosen;
    m_state = std::move(state);
    // A template that does not fill is found now, not on the room's thread.
    m_state->miniConfigXml();
    m_state->convertersXml();
}

RoomScript::~RoomScript() = default;

RoomServerOptions RoomScript::lobbyServer(std::uint32_t version, RoomFraming framing, std::string name)
{
    RoomServerOptions options;
    options.name = std::move(name);
    options.framing = framing;
    options.protocolVersion = version;
    options.announceVersion = true;
    return options;
}

void RoomScript::installLogin()
{
    const std::shared_ptr<const State> state = m_state;
    const std::string& lobby = state->options.lobby;

    m_room.addRule(RoomRule::on("ClientVersion")
                       .at(lobby)
                       .withReplies(
                           [state](const RoomMessage&)
                           {
                               std::vector<std::unique_ptr<CMessage>> out;
                               if (state->options.serverVersionOnClientVersion)
                                   out.push_back(state->serverVersion());
                               out.push_back(state->configureClient());
                               out.push_back(state->rulesConfig());
                               out.push_back(state->authState());
                               if (state->options.serversOnConnect)
                                   out.push_back(state->activeServersList(0));
                               return out;
                           }));

    RoomRule login = RoomRule::on("Login").at(lobby).withResult(state->loginResult());
    if (state->options.login.code == 2)
        login.withReplies(
            [state](const RoomMessage&)
            {
                std::vector<std::unique_ptr<CMessage>> out;
                out.push_back(state->userDetails());
                out.push_back(state->permissions());
                out.push_back(state->playerLevels());
                return out;
            });
    m_room.addRule(std::move(login));
    // The client logs in to the game servers once the lobby took the login.
    m_room.addRule(RoomRule::on("Login").withResult(state->loginResult()));

    m_room.addRule(
        RoomRule::on("GetCurrencyList")
            .at(lobby)
            .withReply([state](const RoomMessage& request) { return state->currencyList(request.id); }));
    m_room.addRule(
        RoomRule::on("GetCurrencyExchangeRateList")
            .at(lobby)
            .withReply([state](const RoomMessage& request) { return state->exchangeRateList(request.id); }));
    m_room.addRule(
        RoomRule::on("GetCountries")
            .at(lobby)
            .withReply([state](const RoomMessage& request) { return state->countries(request.id); }));
    m_room.addRule(
        RoomRule::on("GetLobbyState")
            .at(lobby)
            .withReply([state](const RoomMessage& request) { return state->lobbyState(request.id); }));
    m_room.addRule(
        RoomRule::on("GetActiveServers")
            .at(lobby)
            .withReply([state](const RoomMessage& request) { return state->activeServersList(request.id); }));
    m_room.addRule(RoomRule::on("GetGameServer")
                       .at(lobby)
                       .withReply([state](const RoomMessage& request)
                                  { return state->gameServer(request.id, intField(request, "gameType")); }));
}

void RoomScript::installLobbyLists()
{
    const std::shared_ptr<const State> state = m_state;
    m_room.addRule(RoomRule::on("GetTablesList")
                       .withReply([state](const RoomMessage& request)
                                  { return state->tablesList(request.id, intField(request, "gameType")); }));
    m_room.addRule(
        RoomRule::on("GetTournamentsList")
            .withReply([state](const RoomMessage& request)
                       { return state->tournamentsList(request.id, intField(request, "tournamentType")); }));
    m_room.addRule(RoomRule::on("GetLobbyTournamentInfo")
                       .withReply(
                           [state](const RoomMessage& request)
                           {
                               const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                               auto info = state->lobbyTournamentInfo(request.id, id);
                               return info ? std::move(info)
                                           : makeResult(request.id,
                                                        {1, -1, "no tournament " + std::to_string(id)});
                           }));
    m_room.addRule(RoomRule::on("GetTournamentTables")
                       .withReply(
                           [state](const RoomMessage& request)
                           {
                               const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                               auto tables = state->tournamentTables(request.id, id);
                               return tables ? std::move(tables)
                                             : makeResult(request.id,
                                                          {1, -1, "no tournament " + std::to_string(id)});
                           }));
}

const RoomScriptOptions& RoomScript::options() const
{
    return m_state->options;
}

std::vector<ScriptGameServer> RoomScript::gameServers() const
{
    return m_state->options.gameServers;
}

std::string RoomScript::convertersXml() const
{
    return m_state->convertersXml();
}

std::string RoomScript::miniConfigXml() const
{
    return m_state->miniConfigXml();
}

std::string RoomScript::serverUtcTime() const
{
    return m_state->serverUtcTime();
}

std::string RoomScript::crashUploadUrl() const
{
    return m_state->httpBase + kCrashUploadPath;
}

std::string RoomScript::addressResolverUrl() const
{
    return m_state->httpBase + kAddressResolverPath;
}

std::string RoomScript::webApiUrl() const
{
    return m_state->httpBase + kWebApiPath;
}

std::unique_ptr<CMessage> RoomScript::configureClient() const
{
    return m_state->configureClient();
}

std::unique_ptr<CMessage> RoomScript::rulesConfig() const
{
    return m_state->rulesConfig();
}

std::unique_ptr<CMessage> RoomScript::authState() const
{
    return m_state->authState();
}

std::unique_ptr<CMessage> RoomScript::activeServersList(std::uint32_t requestId) const
{
    return m_state->activeServersList(requestId);
}

std::unique_ptr<CMessage> RoomScript::userDetails() const
{
    return m_state->userDetails();
}

std::unique_ptr<CMessage> RoomScript::currencyList(std::uint32_t requestId) const
{
    return m_state->currencyList(requestId);
}

std::unique_ptr<CMessage> RoomScript::exchangeRateList(std::uint32_t requestId) const
{
    return m_state->exchangeRateList(requestId);
}

std::unique_ptr<CMessage> RoomScript::countries(std::uint32_t requestId) const
{
    return m_state->countries(requestId);
}

std::unique_ptr<CMessage> RoomScript::playerLevels() const
{
    return m_state->playerLevels();
}

std::unique_ptr<CMessage> RoomScript::permissions() const
{
    return m_state->permissions();
}

std::unique_ptr<CMessage> RoomScript::lobbyState(std::uint32_t requestId) const
{
    return m_state->lobbyState(requestId);
}

std::unique_ptr<CMessage> RoomScript::tablesList(std::uint32_t requestId, std::int32_t gameType) const
{
    return m_state->tablesList(requestId, gameType);
}

std::unique_ptr<CMessage> RoomScript::tournamentsList(std::uint32_t requestId,
                                                      std::int32_t tournamentType) const
{
    return m_state->tournamentsList(requestId, tournamentType);
}

std::unique_ptr<CMessage> RoomScript::lobbyTournamentInfo(std::uint32_t requestId,
                                                          std::uint32_t tournamentId) const
{
    return m_state->lobbyTournamentInfo(requestId, tournamentId);
}

std::unique_ptr<CMessage> RoomScript::tournamentTables(std::uint32_t requestId,
                                                       std::uint32_t tournamentId) const
{
    return m_state->tournamentTables(requestId, tournamentId);
}

}  // namespace zad::test
