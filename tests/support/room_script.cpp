/*
 * Turns a set of options into the answers of a simulated poker room. The constructor resolves the
 * options once into a State; the install methods then add rules to the GameRoom whose handlers
 * share that State and read it without a lock. What changes while the room runs (watchers, seats,
 * held turns) lives apart, behind mutexes, because handlers and the test's own calls both touch
 * it. A request goes from its rule to a builder in State that makes the message; playHand() works
 * the other way and pushes to the connections that the table rules noted down.
 */
#include "tests/support/room_script.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "base/date_time.h"
#include "base/string_utf8.h"
#include "config/core/value_text_converter_tables.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "tests/support/hand_archive.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/prize_config.h"
#include "protocol/records/server_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/support/hand_builder.h"
#include "tests/support/hand_fixture.h"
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

// Names the holder of a message's list of records. The holderAs() calls below have to spell out
// the holder type of the field they open, and these two aliases keep that in one place.
template <typename R>
using RecordList = Poker::CVecHolder<R, Poker::CSerializer<Poker::ISerializable>>;
using UIntList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;

// These paths are joined to the HTTP server's base address, both in the mini-config and in the URL
// getters at the end, so a test that serves one of them should take the address from the getter.
const char kCrashUploadPath[] = "/crash-upload";
// This path does not go into the mini-config, where the resolver is named by its option below;
// addressResolverUrl() is what uses it.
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

// Works in one pass over the source, so the ampersands it writes are not escaped a second time.
// Text that is escaped already would be escaped again, which is why callers pass raw text and
// finished XML fragments are left out.
std::string xmlEscaped(const std::string& text)
{
    std::string out;
    // A lower bound that spares most growth: the result is at least as long as the text, and
    // longer for each character replaced.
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

// A path chosen in the options wins over the fixture of that name. The file is read in binary
// mode, so its line ends reach the client as they stand in the file. A file that does not open
// throws, which happens while the script is being constructed.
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
    // The pairs are applied in their order, so a value that holds the mark of a later pair has
    // that mark filled in as well. A name with no mark in the text is passed over without an
    // error.
    for (const auto& [name, value] : values)
    {
        const std::string mark = "{{" + name + "}}";
        // The search goes on behind the inserted value, not at its start. Otherwise a value that
        // holds its own mark would be replaced within itself without end.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    // Looks at the finished text, inserted values included, so an option whose text has two
    // opening braces in a row also ends in the error.
    const std::size_t left = text.find("{{");
    // The message quotes at most 40 characters from the first mark left, enough to find it in the
    // template without printing the whole file.
    if (left != std::string::npos)
        throw std::runtime_error("room script: unknown placeholder in the template: " +
                                 text.substr(left, std::min<std::size_t>(40, text.size() - left)));
    return text;
}

void setText(CMessage& message, const char* name, const std::string& text)
{
    message.valueHolder<CStringUtf8>(name).setValue(utf8(text));
}

// Goes through the decimal text of the number, so callers need not know the holder type of the
// field, as they must with uintHolder() and valueHolder().
void setNumber(CMessage& message, const char* name, long long value)
{
    GameRoom::setField(message, name, std::to_string(value));
}

// Answers carry the request's id; pushed messages 0.
std::unique_ptr<CMessage> make(const char* type, std::uint32_t requestId)
{
    auto message = GameRoom::create(type);
    // Message types without this field are let through as they are, so one helper serves pushed
    // messages and answers alike.
    if (message->descriptor().hasField("srcMsgId"))
        message->uintHolder("srcMsgId").setValue(requestId);
    return message;
}

// The general answer to a request. In the rules below code 0 stands for done and code 1 for
// refused, with the reason in the text; the login has codes of its own, taken from the options.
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

std::uint32_t uintField(const RoomMessage& request, const char* name)
{
    return request.message->uintHolder(name).value();
}

std::string typeName(const CMessage& message)
{
    return std::string(message.descriptor().name().c_str(), message.descriptor().name().size());
}

using GameStateHolder = Poker::CSelfHolder<Poker::CClientGameState>;
using RummyStateHolder = Poker::CSelfHolder<Poker::CRummyClientGameState>;

// The game state a message carries, or null for another message.
const Poker::CClientGameStateBase* gameStateOf(const CMessage& message)
{
    // The pointer leads into the message's own holder, so it is good only while the message lives
    // and its field is not set again. Both kinds of state are returned as their common base, which
    // is enough to read seats, table id and game id.
    const std::string type = typeName(message);
    if (type == "GameState")
        return &message.holderAs<GameStateHolder>("gameState").value();
    if (type == "RummyGameState")
        return &message.holderAs<RummyStateHolder>("gameState").value();
    return nullptr;
}

// Messages ahead of the first state are skipped: in a hand that opens with a chat line, the state
// of the second message is returned. Null means that the hand carries no state at all.
const Poker::CClientGameStateBase* firstStateOf(const Hand& hand)
{
    for (const auto& message : hand.messages)
        if (const auto* state = gameStateOf(*message))
            return state;
    return nullptr;
}

// A copy of the hand that plays at the table: the table id its messages carry (in the game
// states and in the messages' own "tableId") becomes the table's.
std::shared_ptr<const Hand> handAtTable(const Hand& hand, const ScriptTable& table)
{
    // The hand's first state stands for the whole hand, in the check of the seat count here and as
    // the source of the recorded table id further down.
    const Poker::CClientGameStateBase* first = firstStateOf(hand);
    // Refused before anything is copied: a hand for six seats cannot be shown at a table of nine.
    // A hand without a state has no seat count to compare and passes.
    if (first != nullptr && first->seats.size() != table.seats)
        throw std::invalid_argument("room script: hand \"" + hand.name + "\" has " +
                                    std::to_string(first->seats.size()) + " seats, table " +
                                    std::to_string(table.id) + " has " + std::to_string(table.seats));
    // Works on a copy, so the same hand can be given to several tables, each with its own id,
    // while the caller's hand stays as it was.
    auto copy = std::make_shared<Hand>();
    copy->name = hand.name;
    copy->source = hand.source;
    copy->rummy = hand.rummy;
    copy->expect = hand.expect;
    copy->messages = hand.cloneMessages();
    // With no state to take the recorded id from, the table's own id is used, which makes the next
    // test true and returns the copy with its messages unchanged.
    const std::uint32_t original = first != nullptr ? first->tableId : table.id;
    if (original == table.id)
        return copy;
    // Only ids equal to the recorded one are changed. For a hand recorded at table 7 and played at
    // table 12, a 7 becomes 12, while a 0 or a 9 in some message stays.
    for (auto& message : copy->messages)
    {
        const std::string type = typeName(*message);
        if (type == "GameState")
        {
            auto& holder = message->holderAs<GameStateHolder>("gameState");
            // The state is taken out by value, changed and set again, so that the change goes
            // through the holder's setValue().
            Poker::CClientGameState state = holder.value();
            if (state.tableId == original)
                state.tableId = table.id;
            holder.setValue(state);
        }
        else if (type == "RummyGameState")
        {
            auto& holder = message->holderAs<RummyStateHolder>("gameState");
            Poker::CRummyClientGameState state = holder.value();
            if (state.tableId == original)
                state.tableId = table.id;
            holder.setValue(state);
        }
        if (message->descriptor().hasField("tableId"))
        {
            // The field has the same name in many messages but not necessarily the same type,
            // hence the cast: a "tableId" kept in another kind of holder gives null and is left
            // alone.
            auto* number = dynamic_cast<Poker::CVHolder<unsigned int>*>(
                &message->holder(message->descriptor().fieldIndex("tableId")));
            if (number != nullptr && number->value() == original)
                number->setValue(table.id);
        }
    }
    return copy;
}

// The players of TableState: one row per seat, the seated ones from a hand's first state.
std::vector<Poker::CTablePlayerInfo> tableRows(const ScriptTable& table, const Hand* hand)
{
    // Starts with a default row for each seat, so the list has the table's length even when no
    // hand tells who sits there.
    std::vector<Poker::CTablePlayerInfo> rows(table.seats);
    const Poker::CClientGameStateBase* first = hand != nullptr ? firstStateOf(*hand) : nullptr;
    if (first == nullptr)
        return rows;
    // Bounded by both lengths, the table's seats and those of the state, so neither list is read
    // past its end.
    for (std::size_t s = 0; s < rows.size() && s < first->seats.size(); ++s)
    {
        const Poker::CClientSeat& seat = first->seats[s];
        // Such seats keep their default row: nobody sits there, or the state carries just a
        // placeholder with no data to copy.
        if (seat.id == 0 || seat.isUnchangedPlaceholder())
            continue;
        Poker::CTablePlayerInfo& row = rows[s];
        row.m_playerId = seat.id;
        row.m_playerNick = seat.nk;
        row.m_displayName = seat.dn;
        row.m_cash = seat.cash;
        row.m_playerRate = seat.pr;
        row.m_playerAvatar = seat.avt;
        row.m_playerLevel = seat.lvl;
        row.m_playerCountryId = seat.playerCountryId;
        // A state that leaves the entry count at 0 still describes a seated player, who has at
        // least one entry, so 0 is sent as 1.
        row.m_entryCnt = seat.ec != 0 ? seat.ec : 1;
        row.m_playerEntryIdx = seat.pei;
        row.m_seatIdx = static_cast<std::uint32_t>(s);
    }
    return rows;
}

}  // namespace

// What the rules read: a copy of the options with everything resolved, shared by the rules.
struct RoomScript::State
{
    // A game server of the script together with the port the room listens on for it. The port is
    // asked for once, in the constructor.
    struct Server
    {
        ScriptGameServer info;
        unsigned short port = 0;
    };

    // A scripted table with its hands ready to send.
    struct Table
    {
        // The hands and hand files of this copy are emptied by the constructor; the prepared ones,
        // with the table's id in them, are in the list below.
        ScriptTable info;
        std::string server;  // the name of its game server
        std::vector<std::shared_ptr<const Hand>> hands;
        std::vector<Poker::CTablePlayerInfo> rows;
    };

    // Holds the resolved game servers once the constructor is done, ids included. From then on the
    // rules read it from the room's side, so it must not change any more.
    RoomScriptOptions options;
    std::vector<Server> servers;
    std::map<std::uint32_t, Table> tables;
    std::string httpBase;  // "http://127.0.0.1:<port>"
    std::string miniConfigTemplate;
    std::string convertersTemplate;

    // The first server marked as application server, else simply the first one, so a script that
    // marks none still has an answer. Null only when there are no servers. The pointer stays good
    // because the list is not changed after construction.
    const Server* appServer() const
    {
        for (const auto& server : servers)
            if (server.info.appServer)
                return &server;
        return servers.empty() ? nullptr : &servers.front();
    }

    // Null for an unknown id, which the rules turn into a Result 1 and playHand() into an
    // exception.
    const Table* table(std::uint32_t id) const
    {
        const auto found = tables.find(id);
        return found != tables.end() ? &found->second : nullptr;
    }

    const ScriptTournament* tournament(std::uint32_t id) const
    {
        for (const auto& each : options.tournaments)
            if (each.id == id)
                return &each;
        return nullptr;
    }

    // Turns the server name of a table or tournament into the id that the client knows from the
    // server list. An empty name means the application server. A name that is not found gives 0,
    // as does an empty name when there are no servers.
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
        // The path is filled in for ports below 10000 only: a server on port 9000 gets it, one on
        // port 40000 keeps the field as the record was made.
        if (server.port < 10000)
            info.m_wsURI = utf8(server.info.wsPath);
        // One list entry for each letter: "HOS" gives the three entries H, O and S.
        for (char letter : server.info.gameTypes) info.m_gameTypes.push_back(letter);
        return info;
    }

    std::string serverUtcTime() const
    {
        // Taken afresh on each call, so a client that connects later gets the time of its own
        // connection. The shift is given in seconds and added in milliseconds: 90 puts the clock
        // 90000 ms ahead.
        CStringUtf8 now = zad::base::utcNowAsString();
        zad::base::addMilliseconds(now, options.clockShiftSeconds * 1000);
        return std::string(now.c_str(), now.size());
    }

    std::string miniConfigXml() const
    {
        // Plain text such as the base address is escaped here. The values made by the helpers
        // below are XML already, as are the insurance odds from the options, and go in as they
        // stand; escaping them would turn their elements into text.
        return filled(miniConfigTemplate,
                      {{"HTTP", xmlEscaped(httpBase)},
                       {"CRASH_UPLOAD_PATH", kCrashUploadPath},
                       {"ADDRESS_RESOLVER_OPTION", kAddressResolverOption},
                       {"WEB_API_PATH", kWebApiPath},
                       {"TABLES_LIST_INTERVAL", std::to_string(options.tablesListInterval)},
                       {"TOURNAMENTS_LIST_INTERVAL", std::to_string(options.tournamentsListInterval)},
                       {"TOURNAMENT_TABLES_INTERVAL", std::to_string(options.tournamentTablesInterval)},
                       {"LOBBY_STATS_INTERVAL", std::to_string(options.lobbyStatsInterval)},
                       {"SPIN_PRIZE_TABLES", spinPrizeTablesXml()},
                       {"MIXED_GAMES", mixedGamesXml()},
                       {"PAGE_OPTIONS", pageOptionsXml()},
                       {"ANTIBOT", options.antiBot ? "true" : "false"},
                       {"INSURANCE_ODDS", options.insuranceOddsXml}});
    }

    // The elements follow one another with nothing between them, in the order of the options. An
    // empty list gives an empty string, which still fills the placeholder.
    std::string pageOptionsXml() const
    {
        std::string elements;
        for (const auto& [name, address] : options.pageOptions)
            elements += "<option name=\"" + xmlEscaped(name) + "\" value=\"" + xmlEscaped(address) +
                        "\" use-in-client=\"true\"/>";
        return elements;
    }

    std::string mixedGamesXml() const
    {
        // The converter key of a game or pot type letter, as the mini-config names them.
        const auto keyOf = [](const char* converter, char letter)
        {
            // Looks through the tables of the game group only, and returns the key of the first
            // row with that letter. The converter must therefore be one of that group, as the two
            // used below are.
            for (std::size_t i = 0; i < kGameValueTextTables.count; ++i)
            {
                const CValueTextTable& table = kGameValueTextTables.tables[i];
                if (std::string(table.converterName) != converter)
                    continue;
                // A table with the right name but without the letter lets the outer loop go on,
                // and the exception follows when the tables run out. The constructor builds the
                // mini-config once, so a wrong letter in the options shows up there.
                for (std::size_t row = 0; row < table.count; ++row)
                    if (table.rows[row].value == letter)
                        return std::string(table.rows[row].key);
            }
            throw std::invalid_argument(std::string("room script: no ") + converter + " '" + letter + "'");
        };
        std::string elements;
        for (const auto& [name, games] : options.mixedGames)
        {
            // The name belongs to the outer element and the pairs of game and pot type to the
            // inner ones, so a mix of two games gives one element with two children, in the order
            // in which the options list them.
            elements += "<mixed-game name=\"" + xmlEscaped(name) + "\">";
            for (const auto& [game, pot] : games)
                elements += "<game type=\"" + keyOf("GameType", game) + "\" pot-type=\"" + keyOf("PotType", pot) + "\"/>";
            elements += "</mixed-game>";
        }
        return elements;
    }

    std::string spinPrizeTablesXml() const
    {
        std::string tables;
        for (const auto& [name, multiplier] : options.spinPrizeTables)
            tables += "<spin-prize-table name=\"" + xmlEscaped(name) + "\" max-multiplier=\"" +
                      std::to_string(multiplier) + "\"/>";
        return tables;
    }

    // Builds the converters from the tables compiled into the program and puts them into the
    // template. The names in the list decide which converters are sent and in which order; texts
    // given in the options replace the built-in ones key by key.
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
            // The name may belong to any of the five groups, so all are searched. The loops do not
            // stop at a hit, so with the name in two tables the later one would be used.
            const CValueTextTable* table = nullptr;
            for (const auto* group : groups)
                for (std::size_t i = 0; i < group->count; ++i)
                    if (std::string(group->tables[i].converterName) == name)
                        table = &group->tables[i];
            // A logic error and not a wrong argument: the names are fixed in this file, so no
            // option can bring this about.
            if (table == nullptr)
                throw std::logic_error(std::string("room script: no built-in table for ") + name);
            elements += "  <converter name=\"" + std::string(name) + "\">\n";
            // A table may give one key to several values. The converter lists a key once, with the
            // text of its first row, so later rows with the same key are skipped.
            std::set<std::string> keys;
            for (std::size_t row = 0; row < table->count; ++row)
            {
                const std::string key = table->rows[row].key;
                if (!keys.insert(key).second)
                    continue;
                std::string text = table->rows[row].text;
                // The loop runs to its end, so of two options for the same converter and key the
                // later one is used. A key that the built-in table lacks is not added by an
                // option.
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

    // Request id 0, since this is pushed and not asked for. The number set here is the one a
    // client can follow for what it reads afterwards, as RoomClient does with followServerVersion.
    std::unique_ptr<CMessage> serverVersion() const
    {
        auto message = make("ServerVersion", 0);
        setText(*message, "version", options.versionText);
        message->uintHolder("protocolVersion").setValue(options.protocolVersion);
        return message;
    }

    // Both XML texts are built anew on each call from data that does not change, so clients differ
    // only in the time they get. The constructor has built both texts once already, so a template
    // error does not first appear here.
    std::unique_ptr<CMessage> configureClient() const
    {
        auto message = make("ConfigureClient", 0);
        setText(*message, "convertersXML", convertersXml());
        setText(*message, "miniConfigXML", miniConfigXml());
        setText(*message, "serverUTCTime", serverUtcTime());
        return message;
    }

    // Sends the prize schemes and blind levels that the tournaments refer to by name through their
    // prize and level table names. The names in the options must agree, since nothing here
    // compares them.
    std::unique_ptr<CMessage> rulesConfig() const
    {
        Poker::CPrizeConfig prizes;
        // Whatever a new config holds of its own is dropped, so the client gets the schemes of the
        // script and no others. The level tables below are treated in the same way.
        prizes.m_schemes.clear();
        prizes.m_schemeNames.clear();
        for (const auto& custom : options.prizeSchemes)
        {
            Poker::PrizeScheme scheme;
            // Each share belongs to a range of a single place, counted from 0: three shares give
            // the ranges 0 to 0, 1 to 1 and 2 to 2.
            for (std::uint32_t place = 0; place < custom.shares.size(); ++place)
                scheme.placeRanges.emplace_back(place, place);
            // One range over all 32-bit sizes goes with the one list of shares, so the scheme does
            // not depend on how many take part.
            scheme.sizeRanges.emplace_back(0u, 0xFFFFFFFFu);
            scheme.shares.push_back(custom.shares);
            // The map finds a scheme by its name, while the list of names beside it keeps the
            // order of the options; both have to be filled.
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

    // Serves two callers: the greeting pushes it with id 0, and GetActiveServers passes the id of
    // its request so that the client can match the answer.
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
        // Type 0 is settled here; the loop then leaves a server that is already found alone, so
        // otherwise the first one that offers the type is used. A request for 72, the code of H,
        // gets the first server with an H among its letters.
        const Server* found = gameType == 0 ? appServer() : nullptr;
        for (const auto& server : servers)
            if (found == nullptr &&
                server.info.gameTypes.find(static_cast<char>(gameType)) != std::string::npos)
                found = &server;
        // The client gets a refusal with the type as a number, for instance "no game server for
        // game type 79" when no server offers O.
        if (found == nullptr)
            return makeResult(requestId, {1, -1, "no game server for game type " + std::to_string(gameType)});
        auto message = make("GameServer", requestId);
        message->holderAs<Poker::CSelfHolder<Poker::CServerInfo>>("info").setValue(serverInfo(*found));
        return message;
    }

    // With code 2 the text carries the player's id: for player 501 an empty text becomes "501". A
    // text set in the options is kept, and other codes pass through unchanged.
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
        // The player comes from the first country of the options, and 0 is sent when there is
        // none.
        setNumber(*message, "countryId", options.countries.empty() ? 0 : options.countries.front().id);
        setNumber(*message, "playerRate", 1);
        setNumber(*message, "verified", 1);
        // With no currencies the field keeps its default. Otherwise the first of the list is the
        // preferred one, so the order of the currencies in the options matters.
        if (!options.currencies.empty())
            setNumber(*message, "preferedCurrencyId", options.currencies.front().id);
        auto& cash = message->holderAs<RecordList<Poker::CCashInfo>>("cashInfoList");
        // One record for each money type and its amount. The amounts are passed on as they are, in
        // the unit the options use, with no regard to the currency's precision.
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
        return currencyList(options.currencies, requestId);
    }

    // The overload with a list of its own lets a test send currencies that differ from those of
    // the options, for instance after a change of one of them.
    std::unique_ptr<CMessage> currencyList(const std::vector<ScriptCurrency>& currencies, std::uint32_t requestId) const
    {
        auto message = make("CurrencyList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CCurrencyInfo>>("currencies");
        for (const auto& custom : currencies)
        {
            Poker::CCurrencyInfo currency;
            currency.setId(custom.id);
            currency.setMt(custom.moneyType);
            currency.setAlias(utf8(custom.alias));
            currency.setName(utf8(custom.name));
            currency.setFullName(utf8(custom.name));
            currency.setIsoCode(utf8(custom.isoCode));
            // One precision from the options serves both the stored and the shown amounts, so a
            // script cannot make the two differ.
            currency.setPrec(custom.precision);
            currency.setPrecShow(custom.precision);
            currency.setFormat(utf8(custom.format));
            currency.setDecimalSep(".");
            currency.setDigitGroupSep(",");
            currency.setFlag(Poker::CCurrencyInfo::kActive, true);
            // Money type P is play money and any other type real money, so a currency starts with
            // exactly one of the two flags added here.
            currency.setFlag(
                custom.moneyType == 'P' ? Poker::CCurrencyInfo::kPlayMoney : Poker::CCurrencyInfo::kRealMoney,
                true);
            // Applied last, so the options can overrule the flags set above. The removal comes
            // after the addition: a flag named in both is off at the end. Flags 5 with 2 added and
            // 1 removed give 6.
            currency.setFlags((currency.flags() | custom.withFlags) & ~custom.withoutFlags);
            list.append(currency);
        }
        return message;
    }

    std::unique_ptr<CMessage> exchangeRateList(std::uint32_t requestId) const
    {
        // A rate names its currencies by id, but the record also wants their money types. They
        // come from the options' currencies, and an id not among them gives an underscore.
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
            // The options give rates no ids of their own, so they are numbered from 1 in their
            // order, anew for each message. The same rate thus has the same id in every answer.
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
            // Both permissions are on for every country sent, so the country list does not keep a
            // player from registering or logging in.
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
        // Derived so that the numbers agree with one another: there are always five more sessions
        // than players logged in. With 120 active players the client reads 125 sessions and 120
        // logged in.
        setNumber(*message, "sessions", options.activePlayers + 5);
        setNumber(*message, "loggedInSessions", options.activePlayers);
        setNumber(*message, "activePlayers", options.activePlayers);
        setNumber(*message, "activeTables", options.activeTables);
        setNumber(*message, "activeTournaments", options.activeTournaments);
        // Comes after the numbers above, so a field named in the options replaces the derived
        // value. The text is turned into the field's type by setField().
        for (const auto& [name, text] : options.lobbyStateFields)
            GameRoom::setField(*message, name, text);
        return message;
    }

    // The one place where a scripted table becomes the client's record. The table lists, the
    // tournament lists, GoToTable and the archive all use it, so they cannot disagree about a
    // table.
    Poker::CTableInfo tableInfo(const ScriptTable& custom) const
    {
        Poker::CTableInfo table;
        table.m_id = custom.id;
        table.m_tour = custom.tournamentId;
        table.m_gameType = custom.gameType;
        table.m_name = utf8(custom.name);
        table.m_blinds = {custom.smallBlind, custom.bigBlind};
        table.m_potType = custom.potType;
        table.m_flags = custom.flags;
        table.m_moneyType = custom.moneyType;
        table.m_seats = custom.seats;
        table.m_plrs = custom.players;
        // The record names the server by id. The client needs that id to find the address in the
        // server list, so both must come from the same resolved servers.
        table.m_gameServerId = serverIdOf(custom.server);
        table.m_runItTwiceMode = custom.runItTwiceMode;
        // Follows from the club id, so a table cannot be marked as a club table without a club or
        // the other way round.
        table.m_isClubTable = custom.clubId != 0;
        table.m_club = custom.clubId;
        table.m_playTimeLimit = custom.playTimeLimit;
        table.m_resumeStamp = utf8(custom.resumeStamp);
        table.m_tbtRakeSchema = custom.tbtRakeSchema;
        table.m_mixedGameTypeName = utf8(custom.mixedGameTypeName);
        table.m_watchersWriteToChatMode = custom.watchersWriteToChatMode;
        // The range goes into the record for cash tables outside clubs, and only when the table
        // asks for it. In all other cases the field keeps its default, while the rules for sitting
        // down still use the limits of the script.
        if (custom.recordsBuyInRange && custom.tournamentId == 0 && custom.clubId == 0)
            table.m_cash = {custom.minBuyIn, custom.maxBuyIn, 0};
        return table;
    }

    // One body for the short record of the lists and the extended one of the tournament's own
    // window. Both have the fields set here under the same names, so a new common field needs to
    // be added just once.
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
        info.m_carried25 = custom.moneyType;  // the fee is paid in the tournament's money
        info.m_plrs = {custom.registered, custom.registered, 0};
        info.m_gameType = custom.gameType;
        info.m_moneyType = custom.moneyType;
        info.m_tournamentType = custom.tournamentType;
        info.m_maxPl = custom.maxPlayers;
        info.m_gameServerId = serverIdOf(custom.server);
        info.m_flags = custom.flags;
        info.m_club = custom.clubId;
        info.m_prizeDistribution = custom.prizeDistribution;
        info.m_potType = custom.potType;
        info.m_tblSize = custom.tableSize;
        info.m_lvlTime = custom.levelSeconds;
        info.m_prizeTableName = utf8(custom.prizeTableName);
        info.m_playerRegistered = custom.playerRegistered ? 1 : 0;
        info.m_colorMark = utf8(custom.colorMark);
        info.m_style = utf8(custom.style);
        // Decided at compile time, so that the code for the short record never names the fields
        // set in this block.
        if constexpr (std::is_same_v<Info, Poker::CTournamentInfoEx>)
        {
            // A value of 0 or less means that the script says nothing about the chips, and the
            // record's own default stays.
            if (custom.startChips > 0)
                info.m_startFunds = custom.startChips;
            info.m_specialPrizeDescription = utf8(custom.comment);
        }
        return info;
    }

    std::unique_ptr<CMessage> tablesList(std::uint32_t requestId, std::int32_t gameType) const
    {
        auto message = make("TablesList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CTableInfo>>("tables");
        // Tables of tournaments are left out, since they are listed with their tournament. Game
        // type 0 asks for all the others, and any other number must equal the table's type.
        for (const auto& custom : options.tables)
            if (custom.tournamentId == 0 && (gameType == 0 || custom.gameType == gameType))
                list.append(tableInfo(custom));
        return message;
    }

    std::unique_ptr<CMessage> tournamentsList(std::uint32_t requestId, std::int32_t tournamentType) const
    {
        auto message = make("TournamentsList", requestId);
        auto& list = message->holderAs<RecordList<Poker::CTournamentInfo>>("tournaments");
        // Here a negative type also means all, not just 0 as in the list of tables.
        for (const auto& custom : options.tournaments)
            if (tournamentType <= 0 || custom.tournamentType == tournamentType)
                list.append(tournamentInfo<Poker::CTournamentInfo>(custom));
        return message;
    }

    std::unique_ptr<CMessage> lobbyTournamentInfo(std::uint32_t requestId, std::uint32_t tournamentId) const
    {
        const auto found =
            std::find_if(options.tournaments.begin(), options.tournaments.end(),
                         [&](const ScriptTournament& each) { return each.id == tournamentId; });
        // Null stands for an unknown tournament and leaves it to the caller to answer; the rule
        // makes a Result 1 of it, a direct call from a test gets the null.
        if (found == options.tournaments.end())
            return nullptr;
        auto message = make("LobbyTournamentInfo", requestId);
        Poker::CTournamentInfoEx info = tournamentInfo<Poker::CTournamentInfoEx>(*found);
        // These two are set here and not in tournamentInfo(), so the tournament lists go out
        // without them.
        info.m_regDate = utf8(found->registrationStart);
        info.m_levelTableName = utf8(found->levelTableName);
        message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").setValue(info);
        auto& tables = message->holderAs<RecordList<Poker::CTableInfo>>("tables");
        for (const auto& custom : options.tables)
            if (custom.tournamentId == tournamentId)
                tables.append(tableInfo(custom));
        // The tournament's players, as its player list and the player's tournaments name them: the
        // client takes this list as the tournament's whole field, so an empty one would drop the
        // player's own registration whenever it came after the player's tournaments.
        auto& players = message->holderAs<RecordList<Poker::CPlayerInTournamentInfo>>("players");
        for (const auto& custom : found->players) players.append(playerRow(*found, custom));
        return message;
    }

    // A player's row in a tournament's lists.
    static Poker::CPlayerInTournamentInfo playerRow(const ScriptTournament& tournament,
                                                    const ScriptTournamentPlayer& custom)
    {
        Poker::CPlayerInTournamentInfo player;
        player.m_id = custom.id;
        player.m_tournamentId = tournament.id;
        player.m_plEntryIdx = custom.entry;
        // A player who entered more than once has several rows in the script. With two rows of the
        // same id, both go out with a count of 2, and the entry index tells them apart.
        player.m_entryCnt = static_cast<std::uint32_t>(
            std::count_if(tournament.players.begin(), tournament.players.end(),
                          [&](const ScriptTournamentPlayer& each) { return each.id == custom.id; }));
        player.m_nick = utf8(custom.nick);
        player.m_displayName = utf8(custom.nick);
        player.m_cash = custom.chips;
        player.m_place = custom.place;
        // Both ends of the range are the same place, so no row shows a place shared with others.
        player.m_placeTo = custom.place;
        player.m_participated = true;
        player.m_tableId = custom.tableId;
        player.m_mainPrizeAmount = custom.prize;
        return player;
    }

    // Sends a page of the tournament's players together with the player's own rows. Null for an
    // unknown tournament, like the other tournament builders.
    std::unique_ptr<CMessage> tournamentPlayers(std::uint32_t requestId, std::uint32_t tournamentId,
                                                std::int32_t offset, std::int32_t amount) const
    {
        const ScriptTournament* found = tournament(tournamentId);
        if (found == nullptr)
            return nullptr;
        const auto entry = [&](const ScriptTournamentPlayer& custom) { return playerRow(*found, custom); };
        const std::size_t total = found->players.size();
        // The offset is brought into the list first. An offset of 9 in a list of 5 becomes 5,
        // which gives an empty page and not an error, and a negative one becomes 0.
        const std::size_t from = offset <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(offset), total);
        // A negative amount asks for the rest of the list. Otherwise the amount is cut to what is
        // left: with 5 players, offset 3 and amount 10 the page runs from 3 to 5. The subtraction
        // cannot wrap, because the start is at most the total.
        const std::size_t to =
            amount < 0 ? total : from + std::min<std::size_t>(static_cast<std::size_t>(amount), total - from);
        auto message = make("TournamentPlayers", requestId);
        message->uintHolder("tournamentId").setValue(tournamentId);
        auto& players = message->holderAs<RecordList<Poker::CPlayerInTournamentInfo>>("players");
        for (std::size_t i = from; i < to; ++i) players.append(entry(found->players[i]));
        // Searched in the whole list and not in the page, so the client learns of its own entries
        // whichever page it asked for.
        auto& own = message->holderAs<RecordList<Poker::CPlayerInTournamentInfo>>("ownPlayers");
        for (const auto& custom : found->players)
            if (custom.id == options.playerId)
                own.append(entry(custom));
        // The offset after the correction above, which tells the client where the page really
        // starts; together with the total it can work out what is still to come.
        setNumber(*message, "offset", static_cast<long long>(from));
        setNumber(*message, "totalAmount", static_cast<long long>(total));
        return message;
    }

    // The tournaments whose players hold the player.
    std::unique_ptr<CMessage> playerTournaments(std::uint32_t requestId, std::uint32_t playerId) const
    {
        auto message = make("PlayerTournaments", requestId);
        message->uintHolder("playerId").setValue(playerId);
        // A tournament is listed once however many entries the player has there. For a player in
        // no tournament the answer is an empty list, not a refusal.
        std::vector<std::string> ids;
        for (const auto& each : options.tournaments)
            if (std::any_of(each.players.begin(), each.players.end(),
                            [&](const ScriptTournamentPlayer& player) { return player.id == playerId; }))
                ids.push_back(std::to_string(each.id));
        GameRoom::setList(*message, "tournaments", ids);
        return message;
    }

    std::unique_ptr<CMessage> tableState(std::uint32_t requestId, const Table& table,
                                         std::uint32_t playerEntryIdx, bool isRealTable) const
    {
        auto message = make("TableState", requestId);
        message->uintHolder("tableId").setValue(table.info.id);
        auto& seats = message->holderAs<RecordList<Poker::CTablePlayerInfo>>("seats");
        // The rows prepared from the table's first hand. When the seating is switched on, the rule
        // for GetTableState replaces them with the seats as they stand.
        for (const auto& row : table.rows) seats.append(row);
        message->uintHolder("playerEntryIdx").setValue(playerEntryIdx);
        setNumber(*message, "isRealTable", isRealTable ? 1 : 0);
        return message;
    }

    // The client goes to the table as a watcher: seat 255, no seat of its own yet.
    std::unique_ptr<CMessage> goToTable(std::uint32_t requestId, const Table& table,
                                        std::uint32_t playerEntryIdx) const
    {
        auto message = make("GoToTable", requestId);
        message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(tableInfo(table.info));
        // The seat index is the record's own mark for not seated, so the client opens the table
        // without taking any seat for its own.
        setNumber(*message, "seatIdx", Poker::CTablePlayerInfo::kNotSeated);
        message->uintHolder("playerEntryIdx").setValue(playerEntryIdx);
        return message;
    }

    std::unique_ptr<CMessage> lobbyChat(const std::vector<ScriptChatLine>& lines, bool history) const
    {
        auto message = make("Chat", 0);
        // Table 0 marks the chat of the lobby, as opposed to the chat of a table.
        message->uintHolder("tableId").setValue(0);
        auto& list = message->holderAs<RecordList<Poker::CChatMessageInfo>>("chatMessage");
        for (const ScriptChatLine& line : lines)
        {
            Poker::CChatMessageInfo record;
            record.m_creationTime = utf8(line.created);
            record.m_authorId = line.authorId;
            record.m_author = utf8(line.author);
            record.m_message = utf8(line.text);
            list.append(record);
        }
        // Tells lines from before the connection from new ones: the login sends its chat with
        // true, and a test that pushes a new line passes false.
        message->valueHolder<bool>("history").setValue(history);
        return message;
    }

    std::unique_ptr<CMessage> tournamentTables(std::uint32_t requestId, std::uint32_t tournamentId) const
    {
        // Separates an unknown tournament, which gives null, from a known one without tables,
        // which gives a message with an empty list.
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

// The connections watching each table (on the table's server), as the rules see them come and go.
struct RoomScript::Watchers
{
    // Guards both maps of this struct. The rules change them while the room answers, and the test
    // reads them from its own calls.
    mutable std::mutex mutex;
    std::map<std::uint32_t, std::set<std::size_t>> byTable;

    void add(std::uint32_t tableId, std::size_t connection)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A set, so a connection that selects a table and then subscribes to it too is noted once
        // and gets each pushed hand once.
        byTable[tableId].insert(connection);
    }

    void remove(std::uint32_t tableId, std::size_t connection)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Looks the table up without making an entry, so leaving a table that was never joined
        // changes nothing.
        const auto found = byTable.find(tableId);
        if (found != byTable.end())
            found->second.erase(connection);
    }

    // Gives out a copy, so the caller can send to the connections without holding the lock.
    // Connections that have closed may still be in it, since just a LeaveTable takes them out;
    // playHand() passes over those.
    std::vector<std::size_t> of(std::uint32_t tableId) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = byTable.find(tableId);
        if (found == byTable.end())
            return {};
        return std::vector<std::size_t>(found->second.begin(), found->second.end());
    }

    // The hand going on at a table (held at the client's turn): a connection that starts
    // following the table then is sent it first, as a room sends a joining connection the hand
    // in progress. Null ends it.
    void setHandInProgress(std::uint32_t tableId, std::shared_ptr<const Hand> hand)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (hand)
            inProgress[tableId] = std::move(hand);
        else
            inProgress.erase(tableId);
    }

    // Returns shared ownership, so the caller can go on copying the messages after the lock is
    // released, even when the hand ends meanwhile.
    std::shared_ptr<const Hand> handInProgress(std::uint32_t tableId) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = inProgress.find(tableId);
        return found != inProgress.end() ? found->second : nullptr;
    }

    // One hand at most for a table. The entry is there from playHandToTurn() until the client's
    // play is accepted.
    std::map<std::uint32_t, std::shared_ptr<const Hand>> inProgress;
};

// The seats of the tables as installSeating keeps them. Each table's seats start from the players
// of its first hand when a rule first touches it.
struct RoomScript::Seating
{
    struct Table
    {
        // The position in the list is the seat index that the client uses, so the list keeps the
        // table's length and a seat is emptied in place, never erased.
        std::vector<ScriptSeat> seats;
        std::uint32_t gameId = 1;
    };

    // Guards the flag and the tables below. Whoever uses of(), gameState() or rows() must hold it
    // already, because those do not lock themselves and a second lock of this mutex by the same
    // thread would be an error.
    mutable std::mutex mutex;
    // While this is false the rules of installTables() answer from the prepared hands alone. They
    // look at it on each request, so installSeating() may be called before or after them.
    bool enabled = false;
    std::map<std::uint32_t, Table> tables;

    // Under the lock.
    Table& of(const State::Table& table)
    {
        // A table that has been touched before keeps its seats as the rules and the test left
        // them; the first hand is not read again.
        const auto found = tables.find(table.info.id);
        if (found != tables.end())
            return found->second;
        Table& made = tables[table.info.id];
        made.seats.resize(table.info.seats);
        const Poker::CClientGameStateBase* first =
            table.hands.empty() ? nullptr : firstStateOf(*table.hands.front());
        // The state between hands has to carry a game of its own, later than those already shown.
        // For hands with the games 40 and 41 it is 42, and without any hand it is 1.
        std::uint32_t lastGame = 0;
        for (const auto& hand : table.hands)
            for (const auto& message : hand->messages)
                if (const auto* state = gameStateOf(*message))
                    lastGame = std::max(lastGame, state->gameId);
        made.gameId = lastGame + 1;
        // No hand tells who sits there, so the table starts with all its seats empty.
        if (first == nullptr)
            return made;
        for (std::size_t s = 0; s < made.seats.size() && s < first->seats.size(); ++s)
        {
            // Copies the player, chips and entry of each seat that is really taken in the first
            // state. The flags of that state are not taken over, so nobody starts as reserved or
            // disconnected.
            const Poker::CClientSeat& seat = first->seats[s];
            if (seat.id == 0 || seat.isUnchangedPlaceholder())
                continue;
            made.seats[s].playerId = seat.id;
            made.seats[s].nick.assign(seat.nk.c_str(), seat.nk.size());
            made.seats[s].cash = seat.cash;
            made.seats[s].entry = seat.pei;
        }
        return made;
    }

    // The table between hands as the player's entry sees it; under the lock.
    static std::unique_ptr<CMessage> gameState(const State::Table& table, const Table& seating,
                                               std::uint32_t playerId, std::uint32_t entry)
    {
        Poker::CClientGameState state(seating.seats.size());
        state.tableState = 0;
        state.gameType = static_cast<unsigned char>(table.info.gameType);
        state.potType = static_cast<unsigned char>(table.info.potType);
        state.tableId = table.info.id;
        state.gameId = seating.gameId;
        state.tournId = table.info.tournamentId;
        state.playerEntryIdx = entry;
        // Holds unless the loop finds a seat of this player and entry; a watcher therefore gets a
        // state without a seat of its own.
        state.clientIdx = Poker::CClientGameStateBase::kNoSeat;
        for (std::size_t s = 0; s < seating.seats.size(); ++s)
        {
            const ScriptSeat& from = seating.seats[s];
            Poker::CClientSeat& seat = state.seats[s];
            // Set before the test for an empty seat, so a seat that was given up is sent as
            // changed too. Without it the client might go on showing the player who left.
            seat.flags = Poker::CBaseSeat::kChanged;
            if (from.playerId == 0)
                continue;
            seat.id = from.playerId;
            seat.nk = utf8(from.nick);
            seat.dn = seat.nk;
            seat.cash = from.cash;
            seat.pei = from.entry;
            seat.ec = 1;
            // Added to the mark set above and not put in its place; this is how a reservation or a
            // lost connection reaches the client.
            seat.flags |= from.flags;
            // A seat the room holds for a player who lost the connection is not the client's
            // until the player takes it back.
            if (from.playerId == playerId && from.entry == entry &&
                (from.flags & Poker::CBaseSeat::kDisconnected) == 0)
                state.clientIdx = static_cast<std::uint32_t>(s);
        }
        auto message = GameRoom::create("GameState");
        message->holderAs<GameStateHolder>("gameState").setValue(state);
        return message;
    }

    // The players of TableState; under the lock.
    static std::vector<Poker::CTablePlayerInfo> rows(const Table& seating)
    {
        // The counterpart of tableRows(), fed from the kept seats and not from a hand, so it shows
        // reservations and changed chips. Empty seats stay default rows here too.
        std::vector<Poker::CTablePlayerInfo> out(seating.seats.size());
        for (std::size_t s = 0; s < out.size(); ++s)
        {
            const ScriptSeat& seat = seating.seats[s];
            if (seat.playerId == 0)
                continue;
            out[s].m_playerId = seat.playerId;
            out[s].m_playerNick = utf8(seat.nick);
            out[s].m_displayName = out[s].m_playerNick;
            out[s].m_cash = seat.cash;
            out[s].m_entryCnt = 1;
            out[s].m_playerEntryIdx = seat.entry;
            out[s].m_seatIdx = static_cast<std::uint32_t>(s);
        }
        return out;
    }
};

// Resolves the options against the room and its HTTP server, which must exist already, since their
// ports and address are read here. A mistake in the options throws here. No rule is added yet;
// that is left to the install methods the test picks.
RoomScript::RoomScript(GameRoom& room, HttpServer& http, RoomScriptOptions options)
    : m_room(room), m_watchers(std::make_shared<Watchers>()), m_seating(std::make_shared<Seating>()),
      m_archive(std::make_shared<HandArchive>())
{
    auto state = std::make_shared<State>();
    state->options = std::move(options);
    // The kept hands' results are written as the room's currencies show their amounts.
    for (const ScriptCurrency& currency : state->options.currencies)
        m_archive->setPrecision(currency.moneyType, currency.precision);
    // https when the server speaks TLS.
    state->httpBase = http.url("");
    state->miniConfigTemplate = readTemplate(state->options.miniConfigTemplate, "mini-config.xml");
    state->convertersTemplate = readTemplate(state->options.convertersTemplate, "converters.xml");

    // Works on a copy of the list, which is either what the options name or what the search below
    // finds in the room.
    std::vector<ScriptGameServer> chosen = state->options.gameServers;
    if (chosen.empty())
    {
        // Without servers in the options, the names game1 to game9 are tried. port() throws for a
        // name the room does not have, and the search goes on, so gaps do no harm: a room with
        // game1 and game3 gives two servers.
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
            // The first one found becomes the application server and offers three game types, the
            // later ones offer H alone. Both lines have to look at the list before the server is
            // added to it.
            server.appServer = chosen.empty();
            server.gameTypes = chosen.empty() ? "HOS" : "H";
            chosen.push_back(server);
        }
    }
    std::uint32_t position = 0;
    for (auto& server : chosen)
    {
        // Counts all servers, also those with an id of their own: the ids 0, 7 and 0 become 1, 7
        // and 3.
        ++position;
        if (server.id == 0)
            server.id = position;
        // Throws for a server the room does not have.
        state->servers.push_back({server, room.port(server.server)});
    }
    // Written back so that options() and gameServers() show the servers with the ids that the
    // client is told.
    state->options.gameServers = chosen;

    for (const auto& custom : state->options.tables)
    {
        const std::string id = std::to_string(custom.id);
        // The tables are found by id from here on, so a second one with the same id could never be
        // reached.
        if (state->tables.count(custom.id) != 0)
            throw std::invalid_argument("room script: table " + id + " is listed twice");
        State::Table table;
        table.info = custom;
        if (custom.server.empty())
        {
            // A table without a server name goes to the application server. In a room without any
            // server the name stays empty, which is allowed as long as the table plays no hands.
            const State::Server* app = state->appServer();
            table.server = app != nullptr ? app->info.server : std::string();
        }
        else if (std::none_of(state->servers.begin(), state->servers.end(),
                              [&](const State::Server& each) { return each.info.server == custom.server; }))
            throw std::invalid_argument("room script: table " + id + " is on \"" + custom.server +
                                        "\", which is no game server of the script");
        else
            table.server = custom.server;
        for (const auto& hand : custom.hands)
        {
            if (!hand)
                throw std::invalid_argument("room script: table " + id + " has an empty hand");
            // Hands given as objects come before those read from files. A joining client is sent
            // them in this order, and the first of all is the one that fills the seats.
            table.hands.push_back(handAtTable(*hand, custom));
        }
        // Throws HandFixtureError naming the file and line.
        for (const auto& file : custom.handFiles) table.hands.push_back(handAtTable(loadHand(file), custom));
        if ((!custom.hands.empty() || !custom.handFiles.empty()) && table.server.empty())
            throw std::invalid_argument("room script: table " + id + " plays hands but the room has no game server");
        // Taken from the prepared hand, after the seat count has been compared, and kept so that
        // TableState need not read the hand again.
        table.rows = tableRows(custom, table.hands.empty() ? nullptr : table.hands.front().get());
        // The rules read the hands from the prepared table only.
        table.info.hands.clear();
        table.info.handFiles.clear();
        state->tables.emplace(custom.id, std::move(table));
    }
    m_state = std::move(state);
    // A template that does not fill is found now, not on the room's thread.
    m_state->miniConfigXml();
    m_state->convertersXml();
}

RoomScript::~RoomScript() = default;

// Uses nothing of a script, so a test can make the lobby's settings first, build the room with
// them and then give that room to the constructor.
RoomServerOptions RoomScript::lobbyServer(std::uint32_t version, RoomFraming framing, std::string name)
{
    RoomServerOptions options;
    options.name = std::move(name);
    options.framing = framing;
    options.protocolVersion = version;
    options.announceVersion = true;
    return options;
}

// Adds the rules for the way from the greeting to a lobby with its base data. The handlers take
// the State as a shared pointer, so they do not reach back into the script object.
void RoomScript::installLogin()
{
    const std::shared_ptr<const State> state = m_state;
    const std::string& lobby = state->options.lobby;

    m_room.addRule(RoomRule::on("ClientVersion")
                       .at(lobby)
                       .withReplies(
                           [state](const RoomMessage& request)
                           {
                               // The order is what a client gets on its greeting: the version
                               // first, if wanted, then the configuration and rules, then the
                               // state of the login, and last the servers. The version leads
                               // because a client may read everything after it at that version.
                               std::vector<std::unique_ptr<CMessage>> out;
                               if (state->options.serverVersionOnClientVersion)
                                   out.push_back(state->serverVersion());
                               out.push_back(state->configureClient());
                               out.push_back(state->rulesConfig());
                               out.push_back(state->authState());
                               if (state->options.serversOnConnect)
                                   out.push_back(state->activeServersList(0));
                               // Without this option the greeting gets its data but no Result, and
                               // no rule is added below for the greetings and pings of the other
                               // servers.
                               if (state->options.answerAnnouncements)
                                   out.push_back(makeResult(request.id, {0, -1, ""}));
                               return out;
                           }));

    if (state->options.tfaType != 0)
    {
        // The room asks for the code until a Login carries the right one.
        m_room.addRule(RoomRule::on("Login",
                                    [state](const RoomMessage& request)
                                    {
                                        // Stays empty when the request has no such field or one of
                                        // another type: the exception is swallowed, and the empty
                                        // code is compared like any other.
                                        std::string code;
                                        try
                                        {
                                            const auto& text = request.message->valueHolder<CStringUtf8>("tfaAuth").value();
                                            code.assign(text.c_str(), text.size());
                                        }
                                        catch (const std::exception&)
                                        {
                                        }
                                        // True keeps the Login with this rule, which asks for the
                                        // code again. A Login with the right code does not match
                                        // and is left to the plain lobby rule added below.
                                        return code != state->options.tfaCode;
                                    })
                           .at(lobby)
                           .withReply(
                               [state](const RoomMessage&)
                               {
                                   // Tells the client which kind of code is wanted and where it
                                   // was sent, beside the Result 10 that ends this attempt.
                                   auto details = make("TFALoginDetailsMD", 0);
                                   setNumber(*details, "tfaType", state->options.tfaType);
                                   setText(*details, "phone", state->options.tfaPhone);
                                   setText(*details, "email", state->options.eMail);
                                   return details;
                               })
                           .withResult(RoomResult{10, -1, ""}));
    }
    // The result is worked out once, when the rules are installed, since the options behind it no
    // longer change.
    RoomRule login = RoomRule::on("Login").at(lobby).withResult(state->loginResult());
    if (state->options.login.code == 2)
        login.withReplies(
            [state](const RoomMessage&)
            {
                // The player's data goes out with an accepted login only. The chat is added when
                // the options have some, marked as history because its lines were written before
                // this login.
                std::vector<std::unique_ptr<CMessage>> out;
                out.push_back(state->userDetails());
                out.push_back(state->permissions());
                out.push_back(state->playerLevels());
                if (!state->options.lobbyChat.empty())
                    out.push_back(state->lobbyChat(state->options.lobbyChat, true));
                return out;
            });
    m_room.addRule(std::move(login));
    // The client logs in to the game servers once the lobby took the login.
    m_room.addRule(RoomRule::on("Login").withResult(state->loginResult()));

    // These base lists are answered at the lobby alone. The handlers build the answer on each
    // request, with the request's id in it.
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
    // A client asks this for the address of the server that runs a kind of game. The type arrives
    // as the number of its letter, or as 0 for the application server.
    m_room.addRule(RoomRule::on("GetGameServer")
                       .at(lobby)
                       .withReply([state](const RoomMessage& request)
                                  { return state->gameServer(request.id, intField(request, "gameType")); }));
    if (state->options.answerAnnouncements)
    {
        // The game servers' greetings and every server's keep-alive.
        m_room.addRule(RoomRule::on("ClientVersion").withResult(RoomResult{0, -1, ""}));
        m_room.addRule(RoomRule::on("ClientPing").withResult(RoomResult{0, -1, ""}));
    }
    // The outside wallets hold nothing new: the balances stand.
    m_room.addRule(RoomRule::on("RefreshExternalPlayerBalances").at(lobby).withResult(RoomResult{0, -1, ""}));
}

// Adds the rules for tables and tournaments. They are not bound to the lobby, so a client may ask
// at any server of the room and gets the same answer.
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
                               // Null means an unknown tournament. The request must still be
                               // answered, or the client would wait for it, so the null becomes a
                               // Result that names the id.
                               auto info = state->lobbyTournamentInfo(request.id, id);
                               return info ? std::move(info)
                                           : makeResult(request.id,
                                                        {1, -1, "no tournament " + std::to_string(id)});
                           }));
    // Takes nothing from its surroundings, so the rules below can hold it by value and outlive
    // this call.
    const auto unknownTournament = [](const RoomMessage& request, std::uint32_t id)
    { return makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}); };
    m_room.addRule(RoomRule::on("GetTournamentPlayers")
                       .withReply(
                           [state, unknownTournament](const RoomMessage& request)
                           {
                               const std::uint32_t id = uintField(request, "tournamentId");
                               auto players = state->tournamentPlayers(request.id, id, intField(request, "offset"),
                                                                       intField(request, "amount"));
                               return players ? std::move(players) : unknownTournament(request, id);
                           }));
    m_room.addRule(RoomRule::on("GetPlayerTournaments")
                       .withReply(
                           [state](const RoomMessage& request)
                           {
                               const std::uint32_t asked = uintField(request, "playerId");
                               // An id of 0 in the request stands for the script's own player; any
                               // other id is looked up as it is.
                               return state->playerTournaments(request.id,
                                                               asked != 0 ? asked : state->options.playerId);
                           }));
    // Both requests are treated alike: the tournament must exist, and the answer is a Result 0.
    // The subscription itself is not kept, so nothing is pushed because of it.
    for (const char* type : {"SubscribeTournament", "UnsubscribeTournament"})
        m_room.addRule(RoomRule::on(type).withReply(
            [state, unknownTournament](const RoomMessage& request)
            {
                const std::uint32_t id = uintField(request, "tournamentId");
                return state->tournament(id) != nullptr ? makeResult(request.id, {0, -1, ""})
                                                        : unknownTournament(request, id);
            }));
    m_room.addRule(RoomRule::on("GetTournamentTables")
                       .withReply(
                           [state](const RoomMessage& request)
                           {
                               // As above, but a tournament that exists and has no tables yet is
                               // answered with an empty list and not with a refusal.
                               const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                               auto tables = state->tournamentTables(request.id, id);
                               return tables ? std::move(tables)
                                             : makeResult(request.id,
                                                          {1, -1, "no tournament " + std::to_string(id)});
                           }));
}

// Adds the rules for joining, reading and leaving a table. The watchers noted here are those that
// playHand() sends to later, so it reaches nobody unless a client has joined through these rules.
void RoomScript::installTables()
{
    const std::shared_ptr<const State> state = m_state;
    const std::shared_ptr<Watchers> watchers = m_watchers;
    const std::shared_ptr<Seating> seating = m_seating;
    // The common part of SelectTable and SubscribeTable. They differ in the first answer alone:
    // the one sends the client to the table, the other just confirms.
    const auto join = [state, watchers, seating](const RoomMessage& request, bool select)
    {
        std::vector<std::unique_ptr<CMessage>> out;
        const std::uint32_t id = uintField(request, "tableId");
        const State::Table* table = state->table(id);
        if (table == nullptr)
            out.push_back(makeResult(request.id, {1, -1, "no table " + std::to_string(id)}));
        else if (table->server != request.server)
            out.push_back(makeResult(request.id, {1, -1, "table " + std::to_string(id) + " is on " + table->server}));
        // Something in the list at this point is a refusal, for an unknown table or one on another
        // server. Returning here keeps the connection out of the watchers.
        if (!out.empty())
            return out;
        if (select)
            out.push_back(state->goToTable(request.id, *table, uintField(request, "playerEntryIdx")));
        else
            out.push_back(makeResult(request.id, {0, -1, ""}));
        // The index is that of the connection at this server, which is also the table's server by
        // the check above; playHand() uses it among the connections of the same server.
        watchers->add(id, request.connection);
        // The messages are copied because sending takes them over, while the prepared hands are
        // shared by all who join. The answer to the request stays ahead of them.
        for (const auto& hand : table->hands)
            for (auto& message : hand->cloneMessages()) out.push_back(std::move(message));
        // Comes after the finished hands, so that the client ends up in the hand that waits for a
        // play.
        if (const std::shared_ptr<const Hand> going = watchers->handInProgress(id))
            for (auto& message : going->cloneMessages()) out.push_back(std::move(message));
        // The seats as they stand go last, because the hands before them show older seats and
        // chips. The lock is held until the state is built, so no change can fall in between.
        std::lock_guard<std::mutex> lock(seating->mutex);
        if (seating->enabled)
            out.push_back(Seating::gameState(*table, seating->of(*table), state->options.playerId,
                                             uintField(request, "playerEntryIdx")));
        return out;
    };
    m_room.addRule(
        RoomRule::on("SelectTable").withReplies([join](const RoomMessage& request) { return join(request, true); }));
    m_room.addRule(RoomRule::on("SubscribeTable")
                       .withReplies([join](const RoomMessage& request) { return join(request, false); }));
    m_room.addRule(RoomRule::on("GetTableState")
                       .withReply(
                           [state, seating](const RoomMessage& request)
                           {
                               const std::uint32_t id = uintField(request, "tableId");
                               const State::Table* table = state->table(id);
                               if (table == nullptr)
                                   return makeResult(request.id, {1, -1, "no table " + std::to_string(id)});
                               // Built from the prepared rows first; the block below puts the kept
                               // seats in their place when the seating is in use.
                               auto answer =
                                   state->tableState(request.id, *table, uintField(request, "playerEntryIdx"),
                                                     request.message->valueHolder<bool>("isRealTable").value());
                               std::lock_guard<std::mutex> lock(seating->mutex);
                               if (seating->enabled)
                               {
                                   auto& rows = answer->holderAs<RecordList<Poker::CTablePlayerInfo>>("seats");
                                   // The answer already holds the prepared rows, so appending
                                   // without clearing would send each seat twice.
                                   rows.clear();
                                   for (const auto& row : Seating::rows(seating->of(*table))) rows.append(row);
                               }
                               return answer;
                           }));
    m_room.addRule(RoomRule::on("LeaveTable").withReply(
        [watchers](const RoomMessage& request)
        {
            // Ends the pushes to this connection. The answer is a Result 0 even when the
            // connection was not watching, and a seat kept for the player is not touched.
            watchers->remove(uintField(request, "tableId"), request.connection);
            return makeResult(request.id, {0, -1, ""});
        }));
    // The connection stays among the watchers, so hands played later still reach it.
    m_room.addRule(RoomRule::on("LeaveTableWithoutUnsubsribe").withResult({0, -1, ""}));
}

// Makes the seats live: the client can reserve one, buy in, take money off and give the seat back,
// and the room's answers follow. The table rules pick this up through the flag set here.
void RoomScript::installSeating()
{
    const std::shared_ptr<const State> state = m_state;
    const std::shared_ptr<Seating> seating = m_seating;
    {
        // Under the lock because table rules that are already installed may read the flag at the
        // same time. The block ends the lock before the rules are added.
        std::lock_guard<std::mutex> lock(seating->mutex);
        seating->enabled = true;
    }
    const std::uint32_t me = state->options.playerId;
    const std::string nick = state->options.nickName;
    // A rule's answers: the request's table checked, then the change under the lock. The change
    // returns the Result; a change that succeeds (code 0) is followed by the table's state.
    using Change = std::function<RoomResult(const State::Table&, Seating::Table&, const RoomMessage&)>;
    // Makes a rule out of a change. The table is looked up and compared with the server, the
    // change runs under the lock, and its result is sent; a change thus needs no lock or answer of
    // its own, and must not call anything that locks the seats.
    const auto rule = [state, seating, me](const char* type, Change change)
    {
        return RoomRule::on(type).withReplies(
            [state, seating, me, change](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<CMessage>> out;
                const std::uint32_t id = uintField(request, "tableId");
                const State::Table* table = state->table(id);
                if (table == nullptr || table->server != request.server)
                {
                    out.push_back(makeResult(request.id, {1, -1, "no table " + std::to_string(id) + " here"}));
                    return out;
                }
                // Held over the change and the state built after it, so the state sent shows
                // exactly what this change made.
                std::lock_guard<std::mutex> lock(seating->mutex);
                Seating::Table& seats = seating->of(*table);
                const RoomResult result = change(*table, seats, request);
                out.push_back(makeResult(request.id, result));
                // Not every request that changes a seat names an entry. Those without the field
                // are taken as entry 0.
                const std::uint32_t entry = request.message->descriptor().hasField("playerEntryIdx")
                                                ? uintField(request, "playerEntryIdx")
                                                : 0;
                // After a refusal the seats are as before, so the Result is enough and no state
                // follows.
                if (result.code == 0)
                    out.push_back(Seating::gameState(*table, seats, me, entry));
                return out;
            });
    };
    // The player's seat of that entry, or the seat count.
    const auto ownSeat = [me](const Seating::Table& seats, std::uint32_t entry)
    {
        // A player may sit at a table with more than one entry, so both the player and the entry
        // must agree. The seat count as the answer for not found lets callers compare with the
        // size before they index.
        std::size_t s = 0;
        while (s < seats.seats.size() && !(seats.seats[s].playerId == me && seats.seats[s].entry == entry)) ++s;
        return s;
    };

    m_room.addRule(rule("ReserveSeat",
                        [me, nick, ownSeat](const State::Table&, Seating::Table& seats, const RoomMessage& request)
                        {
                            const std::int32_t index = intField(request, "seatIdx");
                            // Looks for entry 0, the entry a reservation is made for, so a player
                            // with such a seat must give it back before taking another.
                            if (ownSeat(seats, 0) != seats.seats.size())
                                return RoomResult{1, -1, "a seat is held already"};
                            // The bounds are tested first, so the seat is read for an index inside
                            // the list only. At a table of 6, the indexes 6 and -1 get the same
                            // refusal as a taken seat.
                            if (index < 0 || static_cast<std::size_t>(index) >= seats.seats.size() ||
                                seats.seats[static_cast<std::size_t>(index)].playerId != 0)
                                return RoomResult{1, -1, "the seat is not free"};
                            ScriptSeat& seat = seats.seats[static_cast<std::size_t>(index)];
                            // The seat is taken by name but has no chips yet. The flag tells the
                            // later requests that the first buy-in is still to come.
                            seat = ScriptSeat{me, nick, 0, Poker::CBaseSeat::kReserved, 0};
                            return RoomResult{0, -1, ""};
                        }));
    // The range is an answer of its own, not a Result.
    m_room.addRule(RoomRule::on("TableSitDownBuyInRangeRequest")
                       .withReply(
                           [state, seating, ownSeat](const RoomMessage& request)
                           {
                               const std::uint32_t id = uintField(request, "tableId");
                               const State::Table* table = state->table(id);
                               if (table == nullptr || table->server != request.server)
                                   return makeResult(request.id, {1, -1, "no table " + std::to_string(id) + " here"});
                               std::lock_guard<std::mutex> lock(seating->mutex);
                               Seating::Table& seats = seating->of(*table);
                               // The range is told to a player who holds a seat with that entry,
                               // reserved or not; a watcher is refused.
                               if (ownSeat(seats, uintField(request, "playerEntryIdx")) == seats.seats.size())
                                   return makeResult(request.id, {1, -1, "no seat held"});
                               auto range = make("SitDownBuyInRangeResponse", request.id);
                               // These are the same limits that SitDown tests below, so an amount
                               // inside the range is accepted for a reserved seat.
                               setNumber(*range, "minAmount", table->info.minBuyIn);
                               setNumber(*range, "maxAmount", table->info.maxBuyIn);
                               setNumber(*range, "secondsRangeValid", table->info.buyInSeconds);
                               setNumber(*range, "returnAfterLeaveWithoutCalculation",
                                         table->info.returnAfterLeave ? 1 : 0);
                               return range;
                           }));
    m_room.addRule(rule("SitDown",
                        [me](const State::Table& table, Seating::Table& seats, const RoomMessage& request)
                        {
                            // One request covers several cases: taking back a seat held after a
                            // lost connection, sitting down without a buy-in, the first buy-in,
                            // and adding chips later. The flags of the seat and the amount decide
                            // which it is, so the order of the tests matters.
                            const std::int32_t index = intField(request, "seatIdx");
                            const std::uint32_t entry = uintField(request, "playerEntryIdx");
                            const std::int64_t cash = request.message->valueHolder<long long>("cash").value();
                            if (index < 0 || static_cast<std::size_t>(index) >= seats.seats.size())
                                return RoomResult{1, -1, "no such seat"};
                            ScriptSeat& seat = seats.seats[static_cast<std::size_t>(index)];
                            // The seat must have been reserved before, or be held already, by this
                            // player and entry. A negative amount gets the same refusal.
                            if (seat.playerId != me || seat.entry != entry || cash < 0)
                                return RoomResult{1, -1, "the seat is not yours"};
                            // The reconnection takes a held seat back, chips and all.
                            if ((seat.flags & Poker::CBaseSeat::kDisconnected) != 0 && cash == 0)
                            {
                                // Just the flag goes; the chips and the entry stay. The state that
                                // follows names the seat as the client's own again, which it did
                                // not while the flag was set.
                                seat.flags &= ~Poker::CBaseSeat::kDisconnected;
                                return RoomResult{0, -1, ""};
                            }
                            const bool reserved = (seat.flags & Poker::CBaseSeat::kReserved) != 0;
                            // An entry other than 0 may sit down with no money, and the limits are
                            // not tested. For entry 0 an amount of 0 goes on to the limits like
                            // any other.
                            if (reserved && cash == 0 && entry != 0)
                            {
                                seat.flags &= ~Poker::CBaseSeat::kReserved;
                                return RoomResult{0, -1, ""};
                            }
                            // A reserved seat starts from the amount alone, a seated player adds
                            // to the chips. With limits of 100 and 400, a first 200 gives 200 and
                            // a further 150 gives 350; another 100 would make 450 and is refused.
                            const std::int64_t total = reserved ? cash : seat.cash + cash;
                            // The limits apply to the total and not to the amount added. A
                            // negative maximum means that there is no upper limit.
                            if (total < table.info.minBuyIn ||
                                (table.info.maxBuyIn >= 0 && total > table.info.maxBuyIn))
                                return RoomResult{1, -1, "The buy-in must lie between " +
                                                             std::to_string(table.info.minBuyIn) + " and " +
                                                             std::to_string(table.info.maxBuyIn) + "."};
                            // Reached after all the tests, so a refused buy-in leaves both the
                            // reservation and the chips as they were.
                            seat.flags &= ~Poker::CBaseSeat::kReserved;
                            seat.cash = total;
                            return RoomResult{0, -1, ""};
                        }));
    m_room.addRule(rule("UnreserveSeat",
                        [ownSeat](const State::Table&, Seating::Table& seats, const RoomMessage&)
                        {
                            const std::size_t s = ownSeat(seats, 0);
                            // Gives back a seat that is still reserved. Once the player has bought
                            // in the flag is gone, and this request no longer empties the seat.
                            if (s == seats.seats.size() || (seats.seats[s].flags & Poker::CBaseSeat::kReserved) == 0)
                                return RoomResult{1, -1, "no seat reserved"};
                            seats.seats[s] = ScriptSeat{};
                            return RoomResult{0, -1, ""};
                        }));
    m_room.addRule(rule("TableMoneyReturn",
                        [ownSeat](const State::Table& table, Seating::Table& seats, const RoomMessage& request)
                        {
                            const std::size_t s = ownSeat(seats, 0);
                            const std::int64_t amount = request.message->valueHolder<long long>("amount").value();
                            // What stays must still reach the minimum: with 350 chips and a
                            // minimum of 100, 250 may go back and 251 may not. A reserved seat has
                            // no money in play, so it is refused first.
                            if (s == seats.seats.size() || (seats.seats[s].flags & Poker::CBaseSeat::kReserved) != 0 ||
                                amount <= 0 || seats.seats[s].cash - amount < table.info.minBuyIn)
                                return RoomResult{1, -1, "the money may not go back"};
                            seats.seats[s].cash -= amount;
                            return RoomResult{0, -1, ""};
                        }));
}

// Lets the test change a seat from outside, for instance to seat an opponent or mark a lost
// connection. Nothing is pushed; clients see the change with the next state they are sent.
void RoomScript::setSeat(std::uint32_t tableId, std::uint32_t seat, const ScriptSeat& value)
{
    const State::Table* table = m_state->table(tableId);
    if (table == nullptr)
        throw std::invalid_argument("room script: no table " + std::to_string(tableId));
    std::lock_guard<std::mutex> lock(m_seating->mutex);
    Seating::Table& seats = m_seating->of(*table);
    if (seat >= seats.seats.size())
        throw std::invalid_argument("room script: table " + std::to_string(tableId) + " has no seat " +
                                    std::to_string(seat));
    // Player 0 empties the seat altogether, so no name, chips or flag of the value given stays
    // behind on a free seat.
    seats.seats[seat] = value.playerId == 0 ? ScriptSeat{} : value;
}

std::vector<ScriptSeat> RoomScript::seats(std::uint32_t tableId) const
{
    const State::Table* table = m_state->table(tableId);
    if (table == nullptr)
        return {};
    std::lock_guard<std::mutex> lock(m_seating->mutex);
    // A copy made under the lock, so the test can look at it while the room goes on. The first
    // look at a table also fills its seats from the first hand.
    return m_seating->of(*table).seats;
}

// Pushes a hand to those watching the table and returns how many connections got it. The hand may
// come from another table: its id is replaced, and a different number of seats throws.
std::size_t RoomScript::playHand(std::uint32_t tableId, const Hand& hand)
{
    const State::Table* table = m_state->table(tableId);
    if (table == nullptr)
        throw std::invalid_argument("room script: no table " + std::to_string(tableId));
    const std::shared_ptr<const Hand> played = handAtTable(hand, table->info);
    // Done before the watchers are looked at, so the hand is in the history even when nobody is at
    // the table.
    archiveHand(tableId, *played);
    const std::vector<RoomConnection> connections = m_room.connections(table->server);
    std::size_t count = 0;
    // Goes over a copy of the watchers, so no lock is held while the messages are pushed.
    for (const std::size_t index : m_watchers->of(tableId))
    {
        // A watcher who closed the connection without leaving is still listed; such a connection
        // is passed over and not counted.
        if (index >= connections.size() || !connections[index].open)
            continue;
        try
        {
            pushHand(m_room, table->server, *played, static_cast<int>(index));
            // Counted after the push, so a connection that closed in between and made it throw
            // does not add to the number.
            ++count;
        }
        catch (const std::invalid_argument&)
        {
            // The connection closed since it was looked at.
        }
    }
    return count;
}

HandArchive& RoomScript::handArchive() const
{
    return *m_archive;
}

// Records the messages as they are given, with the table's record beside them. An unknown table is
// ignored here, while playHand() has thrown for it before it comes to this point.
void RoomScript::archiveHand(std::uint32_t tableId, const Hand& hand)
{
    const State::Table* table = m_state->table(tableId);
    if (table == nullptr)
        return;
    const Poker::CTableInfo info = m_state->tableInfo(table->info);
    for (const auto& message : hand.messages)
        m_archive->record(info, *message);
}

// Answers requests for past hands from the archive. The archive is asked on behalf of a player,
// and the given function tells which player a connection belongs to; that matters once several
// clients are logged in.
void RoomScript::installHandHistory(std::function<std::uint32_t(std::size_t connection)> playerOf)
{
    const std::shared_ptr<HandArchive> archive = m_archive;
    if (!playerOf)
    {
        // Without a function all connections count as the script's own player. The id is copied,
        // so the default does not refer back to the script.
        const std::uint32_t player = m_state->options.playerId;
        playerOf = [player](std::size_t) { return player; };
    }
    m_room.addRule(RoomRule::on("GetGameReplay").at(m_state->options.lobby).withReplies(
        [archive, playerOf](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<CMessage>> out;
            // The archive builds the whole answer, so hands played after the rule was installed
            // are found as well: the rule shares the archive and does not copy it.
            out.push_back(archive->gameReplay(request.id, uintField(request, "gameId"), playerOf(request.connection)));
            return out;
        }));
    m_room.addRule(RoomRule::on("GetHandsHistory").at(m_state->options.lobby).withReplies(
        [archive, playerOf](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<CMessage>> out;
            out.push_back(archive->handsHistory(request.id, uintField(request, "tableId"), playerOf(request.connection)));
            return out;
        }));
}

// Answers a club owner's history in two steps: the totals over a span of dates, then the details
// of one table or tournament. The first step passes 0 and false to the archive where the second
// passes the id asked for and true.
void RoomScript::installClubOwnerHistory(std::function<std::uint32_t(std::size_t connection)> playerOf,
                                         std::function<std::int32_t(std::uint32_t)> kindOf)
{
    const std::shared_ptr<HandArchive> archive = m_archive;
    if (!playerOf)
    {
        const std::uint32_t player = m_state->options.playerId;
        playerOf = [player](std::size_t) { return player; };
    }
    const std::string lobby = m_state->options.lobby;
    m_room.addRule(RoomRule::on("GetClubOwnerHistoryStep1Total").at(lobby).withReply(
        [archive, playerOf, kindOf](const RoomMessage& request) {
            auto reply = GameRoom::create("ClubOwnerHistoryStep1Total");
            reply->uintHolder("srcMsgId").setValue(request.id);
            const std::uint32_t player = playerOf(request.connection);
            // The dates go to the archive as the request's text, without a check here.
            const std::string from = request.field("dateFrom");
            const std::string to = request.field("dateTo");
            reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTable>::Holder>("tables").setValues(
                archive->clubTables(player, from, to, 0, false));
            reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTournament>::Holder>("tournaments")
                .setValues(archive->clubTournaments(player, from, to, 0, false, kindOf));
            return reply;
        }));
    m_room.addRule(RoomRule::on("GetClubOwnerHistoryStep2TableDetails").at(lobby).withReply(
        [archive, playerOf](const RoomMessage& request) {
            auto reply = GameRoom::create("ClubOwnerHistoryStep2TableDetails");
            reply->uintHolder("srcMsgId").setValue(request.id);
            const std::uint32_t id = uintField(request, "tableId");
            const auto found = archive->clubTables(playerOf(request.connection), request.field("dateFrom"),
                                                   request.field("dateTo"), id, true);
            // The answer when nothing is found: a new record that carries the id asked for, so the
            // client can still match it.
            Poker::CClubOwnerHistoryInfoForTable table;
            table.m_tableId = id;
            // The id is tested too, since 0 names no table; without that test the first table
            // found would be sent as if it had been asked for.
            reply->holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTable>>("table").setValue(
                id != 0 && !found.empty() ? found.front() : table);
            return reply;
        }));
    m_room.addRule(RoomRule::on("GetClubOwnerHistoryStep2TournamentDetails").at(lobby).withReply(
        [archive, playerOf, kindOf](const RoomMessage& request) {
            auto reply = GameRoom::create("ClubOwnerHistoryStep2TournamentDetails");
            reply->uintHolder("srcMsgId").setValue(request.id);
            const std::uint32_t id = uintField(request, "tournamentId");
            const auto found = archive->clubTournaments(playerOf(request.connection), request.field("dateFrom"),
                                                        request.field("dateTo"), id, true, kindOf);
            // The same fallback as for tables, with the tournament's id.
            Poker::CClubOwnerHistoryInfoForTournament tournament;
            tournament.m_tournamentId = id;
            reply->holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTournament>>("tournament").setValue(
                id != 0 && !found.empty() ? found.front() : tournament);
            return reply;
        }));
}

// The indexes are those of the connections at the table's server, in rising order, and may include
// connections that have closed without leaving.
std::vector<std::size_t> RoomScript::watchers(std::uint32_t tableId) const
{
    return m_watchers->of(tableId);
}

// The hands held at the client's turn, one a table, shared with the PlayEx rule.
struct RoomScript::HeldTurns
{
    // What the room waits for at a table, and what it sends once that has come. The server is kept
    // so that a play sent to another server is not taken.
    struct Turn
    {
        std::string server;
        ScriptPlay play;
        std::shared_ptr<const Hand> rest;
    };
    mutable std::mutex mutex;
    std::map<std::uint32_t, Turn> byTable;
    // One text for each play turned down, made of table, action and funds: "7 3 200". The test
    // reads them to find out what the client did wrong.
    std::vector<std::string> refused;
};

// Plays the first part of a hand, then waits for the client's play and answers it with the rest.
// One turn can be held for each table; a second call for the same table replaces the first.
std::size_t RoomScript::playHandToTurn(std::uint32_t tableId, const Hand& toTurn, ScriptPlay play, const Hand& rest)
{
    const State::Table* table = m_state->table(tableId);
    if (table == nullptr)
        throw std::invalid_argument("room script: no table " + std::to_string(tableId));
    // Made first, so a rest that does not fit the table throws before a rule is added or a turn is
    // stored.
    std::shared_ptr<const Hand> after = handAtTable(rest, table->info);
    // The rule is added with the first held turn and then serves all tables. Adding it on each
    // call would leave several rules for the same request.
    if (!m_held)
    {
        m_held = std::make_shared<HeldTurns>();
        const std::shared_ptr<HeldTurns> held = m_held;
        const std::shared_ptr<Watchers> watchers = m_watchers;
        m_room.addRule(RoomRule::on("PlayEx").withReplies(
            [held, watchers](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<CMessage>> out;
                const std::uint32_t id = uintField(request, "tableId");
                const std::string action = request.field("action");
                const std::string funds = request.field("funds");
                // Held to the end of the handler, so of two plays for the same turn one finds it
                // and the other is refused. The watchers' mutex is taken inside it, never the
                // other way round.
                std::lock_guard<std::mutex> lock(held->mutex);
                const auto found = held->byTable.find(id);
                if (found == held->byTable.end() || found->second.server != request.server)
                {
                    held->refused.push_back(std::to_string(id) + " " + action + " " + funds);
                    out.push_back(makeResult(request.id, {1, -1, "no turn at table " + std::to_string(id)}));
                    return out;
                }
                const ScriptPlay wanted = found->second.play;
                // Compared as text, because the request's fields are read as text. A wrong play is
                // noted and refused, but the turn stays held, so the client can still send the
                // right one.
                if (action != std::to_string(wanted.action) || funds != std::to_string(wanted.funds))
                {
                    held->refused.push_back(std::to_string(id) + " " + action + " " + funds);
                    out.push_back(makeResult(request.id, {1, -1,
                                                          "the turn waits for action " +
                                                              std::to_string(wanted.action) + " with " +
                                                              std::to_string(wanted.funds)}));
                    return out;
                }
                // Takes a share in the rest before the turn is erased; the entry that owned it is
                // gone after the next line.
                const std::shared_ptr<const Hand> hand = found->second.rest;
                held->byTable.erase(found);
                // From here on a client that joins is no longer sent the part up to the turn.
                watchers->setHandInProgress(id, nullptr);
                out.push_back(makeResult(request.id, {0, -1, ""}));
                // The rest follows the Result as further replies to the connection that played.
                for (auto& message : hand->cloneMessages()) out.push_back(std::move(message));
                return out;
            }));
    }
    {
        // Stored before the hand is pushed, because a quick client may answer while playHand() is
        // still running and would otherwise be refused. The lock ends with the block, so the
        // handler can take it.
        std::lock_guard<std::mutex> lock(m_held->mutex);
        m_held->byTable[tableId] = HeldTurns::Turn{table->server, play, std::move(after)};
    }
    const std::size_t count = playHand(tableId, toTurn);
    m_watchers->setHandInProgress(tableId, handAtTable(toTurn, table->info));
    return count;
}

// True from the moment the turn is stored until the right play arrives, so a test can poll it to
// learn when the client has played. Before the first held turn there is nothing to ask, hence the
// test for null.
bool RoomScript::isHeldAtTurn(std::uint32_t tableId) const
{
    if (!m_held)
        return false;
    std::lock_guard<std::mutex> lock(m_held->mutex);
    return m_held->byTable.count(tableId) != 0;
}

std::vector<std::string> RoomScript::refusedPlays() const
{
    if (!m_held)
        return {};
    std::lock_guard<std::mutex> lock(m_held->mutex);
    // A copy of all refusals so far; the list is not emptied by reading it.
    return m_held->refused;
}

// The options as the constructor left them: the game servers are the resolved ones, while the
// tables still list the hands and files they were given.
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

// Where a test finds the crash reports that the client uploads; the mini-config gives the client
// the same path.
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

// This and the following builders return a new message on each call, the same as the rules send,
// so a test can push one at a time of its choosing or compare it with what arrived.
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

// An id of 0 makes it a pushed message; the id of a request makes it the answer to that request.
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

// Takes the currencies from the argument and leaves the options as they are, so a later
// GetCurrencyList still gets the original list.
std::unique_ptr<CMessage> RoomScript::currencyList(const std::vector<ScriptCurrency>& currencies,
                                                   std::uint32_t requestId) const
{
    return m_state->currencyList(currencies, requestId);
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

// Null when the script has no such tournament, so a test has to check the result before it pushes
// it.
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

std::unique_ptr<CMessage> RoomScript::tournamentPlayers(std::uint32_t requestId, std::uint32_t tournamentId,
                                                        std::int32_t offset, std::int32_t amount) const
{
    return m_state->tournamentPlayers(requestId, tournamentId, offset, amount);
}

std::unique_ptr<CMessage> RoomScript::tableState(std::uint32_t requestId, std::uint32_t tableId) const
{
    // Shows the seats of the table's first hand as a real table with entry 0. Changes made through
    // the seating rules or setSeat() are not in it; seats() gives those.
    const State::Table* table = m_state->table(tableId);
    return table != nullptr ? m_state->tableState(requestId, *table, 0, true) : nullptr;
}

std::vector<std::shared_ptr<const Hand>> RoomScript::tableHands(std::uint32_t tableId) const
{
    const State::Table* table = m_state->table(tableId);
    // The hands as they are played at the table, with its id in them, and shared with the script.
    // An unknown table gives an empty list, as does a table without hands.
    return table != nullptr ? table->hands : std::vector<std::shared_ptr<const Hand>>{};
}

std::unique_ptr<CMessage> RoomScript::lobbyChat(const std::vector<ScriptChatLine>& lines, bool history) const
{
    return m_state->lobbyChat(lines, history);
}

std::unique_ptr<CMessage> RoomScript::lobbyChat() const
{
    // The lines of the options marked as new ones, unlike at the login, where the same lines go
    // out as history.
    return m_state->lobbyChat(m_state->options.lobbyChat, false);
}

}  // namespace zad::test
