/*
 * Runs a scripted poker room on local ports and checks, message by message, what a client is told.
 * A test builds a GameRoom with named servers and an HttpServer, lays a RoomScript with its
 * options over them, installs the handlers it needs, and then connects Clients, so the handlers
 * stand before the first request arrives. Requests are made by type name with fields set as text;
 * answers are read in the order they come and tied to their request through srcMsgId, where 0
 * marks a pushed message. Hands are compared frame by frame while TableView rebuilds the table
 * from the successive states.
 */
#include "tests/support/room_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/string_utf8.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/fixed_rake_config.h"
#include "config/mini_config.h"
#include "config/core/value_text_converters.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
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
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/room_client.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_room_script_test
{

namespace
{

using Poker::CMessage;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::Hand;
using zad::test::HandBuilder;
using zad::test::HttpServer;
using zad::test::RoomFraming;
using zad::test::RoomResult;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::RoomServerOptions;
using zad::test::ScriptTable;
using zad::test::ScriptTournament;
using zad::test::ScriptTournamentPlayer;

// A field is fetched by its full holder type, serializer included, so these three aliases keep
// that pairing in one place. Records go through the general serializer, while the two plain number
// lists use the list-specific one.
template <typename R>
using RecordList = Poker::CVecHolder<R, Poker::CSerializer<Poker::ISerializable>>;
using UIntList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
using IntList = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;

// The length is passed along with the pointer, so a zero byte inside the value would not cut the
// text short and a comparison sees the whole of it.
std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// Gives the same type name that request() takes, which is what expectResult and TableView go by to
// tell messages apart.
std::string name(const CMessage& message)
{
    return text(message.descriptor().name());
}

// Returns a copy, so the text stays good after the message is gone.
std::string textField(const CMessage& message, const char* field)
{
    return text(message.valueHolder<CStringUtf8>(field).value());
}

// The reference leads into the message's own list, so the message must outlive it. A test that
// calls this on a temporary message has to copy the vector in the same statement, as the list
// records test does with its tables, tournaments and chat lines.
template <typename R>
const std::vector<R>& records(const CMessage& message, const char* field)
{
    return message.holderAs<RecordList<R>>(field).values();
}

// Callers keep the returned request, or at least its id, beyond the sending: the answer's srcMsgId
// is checked against that id.
std::unique_ptr<CMessage> request(const char* type)
{
    return GameRoom::create(type);
}

// The client side; like the client's connection, it reads what follows a ServerVersion at the
// server's version.
class Client : public zad::test::RoomClient
{
public:
    // The default version serves the login test even at 185, because the lobby's ServerVersion
    // switches the reader. A game server in these tests sends its login Result first, with no
    // ServerVersion before it, so a test that runs hands at another version must pass that version
    // here.
    explicit Client(unsigned short port, std::uint32_t version = 248)
        : RoomClient(port, {zad::test::RoomFraming::Raw, false, version, "/", true, true, 10000})
    {
    }
};

// Fixes the UTC clock for the test and restores the real one.
class FixedUtcClock
{
public:
    // The clock hook is global to the process, so two of these must not overlap: the inner one's
    // end would bring the real clock back while the outer one is still in use.
    explicit FixedUtcClock(std::int64_t seconds)
    {
        // The seconds are captured by value, so the installed function does not point back into
        // this object.
        zad::base::clock::setUtcClockForTests([seconds] { return seconds; });
    }
    // An empty function stands for the real clock. Being in a destructor, the reset also happens
    // when a failed ASSERT leaves the test early.
    ~FixedUtcClock() { zad::base::clock::setUtcClockForTests({}); }
};

// The global converters return to their built-in tables.
class ConvertersGuard
{
public:
    // Resetting at both ends means the test neither inherits tables that earlier code changed nor
    // leaves its own behind for the tests that share this process.
    ConvertersGuard() { initValueTextConverters(); }
    ~ConvertersGuard()
    {
        initValueTextConverters();
        // PlayerRate gets its own reset to an empty table; the login test fills it from the
        // convertersXML and looks up pr.gold in it.
        PlayerRate.setItems({});
    }
};

// The message says protocol version 248 also in the tests that run the room at 185. There the
// version in use comes from the server's options, not from this field.
std::unique_ptr<CMessage> clientVersion()
{
    auto message = request("ClientVersion");
    GameRoom::setField(*message, "clientVersion", "VantorPoker");
    GameRoom::setField(*message, "protocolVersion", "248");
    GameRoom::setField(*message, "locale", "en");
    return message;
}

// Whether the login succeeds is decided by RoomScriptOptions::login, not by what is filled in
// here: the refusal test sends this very message.
std::unique_ptr<CMessage> login()
{
    auto message = request("Login");
    GameRoom::setField(*message, "login", "alice");
    // Fields are set from text, so a character code has to be written as its decimal number.
    // std::to_string promotes the char to int, which turns '_' into "95"; the game types are sent
    // the same way, 'H' as "72".
    GameRoom::setField(*message, "tfaType", std::to_string('_'));
    return message;
}

// With tournamentId 0 the table counts as a cash table and shows up in TablesList. With a
// tournament's id it is listed under that tournament instead.
ScriptTable table(std::uint32_t id, const char* title, char gameType, std::int64_t bigBlind,
                  std::uint32_t players, std::uint32_t tournamentId = 0, const char* server = "")
{
    ScriptTable made;
    made.id = id;
    made.name = title;
    made.gameType = gameType;
    // Integer division: a big blind of 10 gives 5 and one of 2 gives 1, but an odd big blind would
    // be rounded down, so pass even ones.
    made.smallBlind = bigBlind / 2;
    made.bigBlind = bigBlind;
    made.players = players;
    made.tournamentId = tournamentId;
    made.server = server;
    return made;
}

// Takes a plain pointer so that a next() that brought nothing can be handed over as it is and
// fails here. The ASSERTs return from this helper alone: the calling test goes on after a failure
// and must not count on the message being there.
void expectResult(const CMessage* message, std::uint32_t source, int code, const std::string& words)
{
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(name(*message), "Result");
    EXPECT_EQ(message->uintHolder("srcMsgId").value(), source);
    EXPECT_EQ(message->valueHolder<int>("resultCode").value(), code);
    EXPECT_EQ(textField(*message, "text"), words);
}

// Turns the codes into words such as "As Ks", so a failed comparison can be read. No cards at all
// become "-", which keeps an empty hand visible in the output.
std::string cardsText(const std::vector<std::int32_t>& cards)
{
    std::string out;
    // The separator goes in front of a card once something is already there, so the text neither
    // starts nor ends with a space.
    for (auto code : cards) out += (out.empty() ? "" : " ") + zad::test::handCardText(code);
    return out.empty() ? "-" : out;
}

// The client's view of a table: each game state replaces the one before, its unchanged seats
// keeping the seats they had.
class TableView
{
public:
    // Works on a clone, so the view does not depend on the message living on. Messages of other
    // types return early without counting as a state, which lets receiveHand pass on whatever the
    // hand contains.
    void apply(const CMessage& message)
    {
        std::unique_ptr<Poker::CClientGameStateBase> next;
        if (name(message) == "GameState")
            next = message.holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value().clone();
        else if (name(message) == "RummyGameState")
            next = message.holderAs<Poker::CSelfHolder<Poker::CRummyClientGameState>>("gameState").value().clone();
        else
            return;
        // Placeholders must be filled while m_state is still the previous state. Since that state
        // had its own placeholders filled, a seat that last changed in state 3 and is marked
        // unchanged in 4 and 5 still shows the values of state 3.
        for (std::size_t s = 0; s < next->seats.size(); ++s)
        {
            if (!next->seats[s].isUnchangedPlaceholder())
                continue;
            // An unchanged seat needs a predecessor. In the first state, or when the previous
            // state had fewer seats, there is nothing to copy; the placeholder stays and a fault
            // is noted, which expectHandEnd later turns into a test failure.
            if (m_state && s < m_state->seats.size())
                next->seats[s] = m_state->seats[s];
            else
                faults.push_back("state " + std::to_string(states) + ": seat " + std::to_string(s) +
                                 " unchanged with nothing before it");
        }
        // Replaced only after the seats are filled in. The counter moves last, so a fault text
        // numbers the states from 0.
        m_state = std::move(next);
        ++states;
    }

    // Null until the first game state has been applied, and the next applied state destroys what
    // an earlier call returned. Ask again after each apply.
    const Poker::CClientGameStateBase* state() const { return m_state.get(); }

    std::size_t states = 0;
    // Collected rather than reported on the spot, because the view does not know which hand it is
    // showing; expectHandEnd adds the hand's name.
    std::vector<std::string> faults;

private:
    // The last state with its unchanged seats already filled in, apart from those listed in
    // faults. That is what allows the next state to copy from it alone, without a longer history.
    std::unique_ptr<Poker::CClientGameStateBase> m_state;
};

// The next messages are the hand's, frame for frame at the version; the view applies them.
void receiveHand(Client& client, const Hand& hand, std::uint32_t version, TableView& view)
{
    // The fatal checks below leave this function only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE before they look at the view.
    for (std::size_t i = 0; i < hand.messages.size(); ++i)
    {
        // Uses next() and not expect(), so a message of another type slipped in between shows up
        // as a mismatch at its exact index.
        auto message = client.next();
        ASSERT_TRUE(message) << hand.name << ": message " << i << " of " << hand.messages.size() << " never came";
        // Both messages are encoded again at the version under test and compared as bytes, which
        // covers the fields and the message ids in one go. Encoding at the version matters: a
        // field that does not travel at 185 is then left out on both sides, instead of differing
        // from the original.
        ASSERT_EQ(GameRoom::rawFrame(*message, version), GameRoom::rawFrame(*hand.messages[i], version))
            << hand.name << ": message " << i << " (" << name(*message) << ")";
        // Applied only once the frame has matched, so the view is built from the messages the hand
        // prescribes and nothing else.
        view.apply(*message);
    }
}

// The view's last state is the end the hand expects.
void expectHandEnd(const Hand& hand, const TableView& view)
{
    // The view's faults come first and do not stop the checks: a seat that could not be filled in
    // often explains a wrong amount further down.
    for (const auto& fault : view.faults) ADD_FAILURE() << hand.name << ": " << fault;
    const Poker::CClientGameStateBase* state = view.state();
    ASSERT_NE(state, nullptr) << hand.name;
    const auto& e = hand.expect;
    // A hand lists just the seats it cares about. Seats missing from the expectation are not
    // compared, here or for the cards.
    for (const auto& [seat, cash] : e.cash)
    {
        // Fatal, because the next line indexes the seats and a seat number beyond the table would
        // read past the end.
        ASSERT_LT(seat, state->seats.size());
        EXPECT_EQ(state->seats[seat].cash, cash) << hand.name << " seat " << seat;
    }
    for (const auto& [seat, cards] : e.cards)
    {
        ASSERT_LT(seat, state->seats.size());
        EXPECT_EQ(cardsText(state->seats[seat].cards.cards()), cardsText(cards)) << hand.name << " seat " << seat;
    }
    // These expectations are optional values, so an expected pot of 0, as in foldedHand, is
    // checked, while an unset one is skipped.
    if (e.pot)
    {
        EXPECT_EQ(state->desk.pot(), *e.pot) << hand.name;
    }
    if (e.board)
    {
        EXPECT_EQ(cardsText(state->desk.board()), cardsText(*e.board)) << hand.name;
    }
    if (e.tableState)
    {
        EXPECT_EQ(state->tableState, *e.tableState) << hand.name;
    }
}

// A short hand: the small blind folds to the big blind.
Hand foldedHand(std::uint32_t tableId, std::uint32_t gameId)
{
    // Two players sit at a six-seat table. Seat 0 has the button and posts the small blind, acts
    // first and folds, so the hand ends without a board card.
    HandBuilder b;
    b.name("folded").table(tableId).gameId(gameId).seats(6).blinds(1, 2);
    b.sit(0, 31, "gus", 200).sit(1, 32, "hal", 200).client(1).button(0).start();
    b.post(0, "sb", 1).post(1, "bb", 2).deal(0, {"As", "Ks"}).deal(1, {"2c", "7d"});
    b.turn(0).act(0, "fold").collect().win(1, 3).finish();
    // Seat 0 pays 1 of its 200 and is left with 199. Seat 1 pays 2, falls to 198 and takes the pot
    // of 3, ending at 201. The total stays 400 and the pot is empty.
    b.expect().cash = {{0, 199}, {1, 201}};
    b.expect().pot = 0;
    b.expect().tableState = 3;
    return b.build();
}

// Covers the requests that name a table; fields beyond tableId are set by the caller on the
// returned message.
std::unique_ptr<CMessage> tableRequest(const char* type, std::uint32_t tableId)
{
    auto message = request(type);
    GameRoom::setField(*message, "tableId", std::to_string(tableId));
    return message;
}

}  // namespace

// Carries no state of its own. The parameter is the protocol version the lobby speaks, and each
// version builds its own room.
class RoomScriptLogin : public ::testing::TestWithParam<std::uint32_t>
{
};

// The whole road to a logged-in lobby, as the client takes it.
TEST_P(RoomScriptLogin, BringsTheClientToALoggedInLobby)
{
    const std::uint32_t version = GetParam();
    // The clock is pinned so that the server time sent in ConfigureClient can be compared as an
    // exact text and not within a tolerance.
    const std::int64_t now = 1800000000;  // 2027-01-15 08:00:00
    FixedUtcClock clock(now);
    ConvertersGuard converters;

    // The order of the servers counts: the game servers are numbered in it, game1 becoming id 1
    // and game2 id 2. The WebSocket server is there to check the port range and the path the
    // client is told.
    GameRoom room({RoomScript::lobbyServer(version), {"game1"}, {"game2", RoomFraming::WebSocket}});
    HttpServer http;
    RoomScriptOptions options;
    options.clockShiftSeconds = -3600;
    options.tablesListInterval = 25;
    options.lobbyStatsInterval = 90;
    // The replacement text holds an ampersand and angle brackets on purpose. They have to be
    // escaped when they go into the XML and come out unchanged once the converters have read it.
    options.converterTexts = {{"GameType", "gt.holdem", "Texas Hold'em & <more>"}};
    // Declared after the room and the HTTP server it is built over, so it is destroyed before
    // them. The login handlers go in before any client connects.
    RoomScript script(room, http, options);
    script.installLogin();

    Client lobby(room.port("lobby"));
    // Arrives before the client has sent anything: this lobby announces its version on connecting.
    // The test further down covers a lobby that does not.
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
    // ClientVersion goes first, so the whole greeting it brings comes before the answers to the
    // others. The requests are sent in one burst, and the reads below rely on the answers keeping
    // that order.
    for (const CMessage* each :
         {hello.get(), currencies.get(), rates.get(), label.get(), display.get(), countryList.get()})
        lobby.send(*each);

    // The greeting.
    auto configure = lobby.expect("ConfigureClient");
    ASSERT_TRUE(configure);
    {
        // The XML is parsed and given to the client's own loaders, so the test checks what the
        // client makes of it rather than how the text is written.
        zad::base::xml::CXmlDocument document;
        document.parse(configure->valueHolder<CStringUtf8>("convertersXML").value());
        ASSERT_NO_THROW(configureValueTextConverters(document.root()));
        EXPECT_EQ(text(GameType.item('H').text), "Texas Hold'em & <more>");
        EXPECT_EQ(text(GameType.item('O').text), "Omaha");
        // The rates come from the XML alone, as opposed to the game types above, where one text is
        // replaced and 'O' keeps its "Omaha".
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
        // The script offers the same addresses through its own accessors, so a test can find out
        // where the client will call without reading the mini-config.
        EXPECT_EQ(script.crashUploadUrl(), http.url("/crash-upload"));
        EXPECT_EQ(script.addressResolverUrl(), http.url("/resolve"));
        EXPECT_EQ(script.webApiUrl(), http.url("/api"));
        EXPECT_EQ(text(config.customOption("TablesListUpdateInterval")), "25");
        // This interval was not set in the options, so 30 is their default, next to the 25 chosen
        // above.
        EXPECT_EQ(text(config.customOption("TournamentsListUpdateInterval")), "30");
        // Read through customOptionUInt, the stats interval is accepted anywhere from 90 to 113
        // although 90 was set, while the two intervals above are compared exactly.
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
    // The client's measure of the shift. The pinned clock reads 08:00:00 and the server says
    // 07:00:00, so the difference, first argument minus second, is exactly 3600 seconds; with a
    // running clock it could be off by one.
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
    // Source 0 tells a pushed message from an answer. The server list below is pushed as well, and
    // the same list asked for later carries the id of its request.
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
    // Ids are compared at each step, so two answers swapped with each other would be noticed and
    // not just a missing one.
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
    // A rate of 2500000 from 'R' to 'P' is carried as a whole number, so it can be compared
    // exactly.
    EXPECT_EQ(exchange[0].er(), 2500000);
    auto countryAnswer = lobby.expect("Countries");
    ASSERT_TRUE(countryAnswer);
    EXPECT_EQ(countryAnswer->uintHolder("srcMsgId").value(), countryList->id());
    EXPECT_EQ(records<Poker::CCountryInfo>(*countryAnswer, "countries").size(), 3u);
    // The device label gets no answer, so the client has nothing to wait for. Its arrival is
    // confirmed on the room's side instead, by a wait that looks for the field's value.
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
    // The accepting Result has code 2 and the player's id, 1001, as its text. Later tests find the
    // same id on the client's seat and on its tournament entries.
    expectResult(accepted.get(), attempt->id(), 2, "1001");

    // What the logged-in lobby asks next.
    auto state = request("GetLobbyState");
    // The list was already pushed in the greeting; asking for it again shows that the answer then
    // names its request.
    auto again = request("GetActiveServers");
    auto appServer = request("GetGameServer");
    // Game type 0 names no particular game and is answered with game1, the application server.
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
    // On a game server the Result is the first thing to arrive: the details pushed in the lobby
    // are not repeated here.
    auto gameAccepted = game.next();
    expectResult(gameAccepted.get(), gameLogin->id(), 2, "1001");

    // The room keeps its own notes of what went wrong on a connection. The text after the check is
    // evaluated only when the check fails, so front() is not called on an empty list. No client
    // went to game2, so it is left out.
    for (const char* server : {"lobby", "game1"})
        for (const auto& connection : room.connections(server))
            EXPECT_TRUE(connection.faults.empty()) << server << ": " << connection.faults.front();
}

// The two versions lie on either side of 246, where the WebSocket path starts to travel, so both
// outcomes of that check are run. The names are built from letters and digits alone, as the test
// framework requires.
INSTANTIATE_TEST_SUITE_P(Versions, RoomScriptLogin, ::testing::Values(185u, 248u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info)
                         { return "Version" + std::to_string(info.param); });

// Sends a login together with a second request, so that anything pushed after the refusal would
// show up in front of the second answer.
TEST(RoomScript, AFailingLoginAnswersItsCodeAndNothingElse)
{
    // The three values are the result code, the extended code and the text. The second case uses
    // 17 in place of -1, so the extended code is seen to be passed on and not fixed.
    const RoomResult cases[] = {
        {3, -1, "Wrong login or password"},
        {4, 17, "Account blocked"},
        {5, -1, "Session expired"},
        {9, -1, "Logged in elsewhere"},
    };
    // The login outcome is part of the script's options, so each case needs a room and a script of
    // its own.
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
        // Asked behind the login as a marker: its answer must be the very next message after the
        // refusal.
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

// Fills the script with four tables and two tournaments and checks which of them each kind of list
// request brings back.
TEST(RoomScript, AnswersTheLobbyListsTheTestDescribes)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}, {"game2"}});
    HttpServer http;
    RoomScriptOptions options;
    // Table 31 belongs to tournament 7 and must stay out of the cash lists, while Beta differs
    // from the others in both game type and server. One set of tables thus tells the filters
    // apart.
    options.tables = {
        table(11, "Alpha", 'H', 2, 3),
        table(12, "Beta", 'O', 10, 0, 0, "game2"),
        table(13, "Gamma", 'H', 50, 2),
        table(31, "Final table", 'H', 200, 9, 7),
    };
    // The fields left at their defaults are checked as well: the info below reports state 'R' for
    // this tournament, while the other one sets its own type, state and server.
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
    // No game type is set here, and the answer brings the cash tables of both types: 11, 12 and
    // 13.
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
    // Sent in one go. The two TablesList answers and the two TournamentsList answers share their
    // type names, so they are told apart by the order in which they arrive.
    for (const CMessage* each : {holdem.get(), all.get(), tournaments.get(), sitAndGoes.get(), info.get(),
                                 unknown.get(), finalTables.get()})
        game.send(*each);

    // Works for TablesList, LobbyTournamentInfo and TournamentTables alike, since each of them
    // keeps its records in a field called tables.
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
    // Alpha was given no server name and is reported on game server 1, the first one; Beta names
    // game2 and is reported on 2.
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
    // Without a tournament type both tournaments come back, in the order in which the options list
    // them.
    EXPECT_EQ(tournamentIds(*tournamentList), (std::vector<std::uint32_t>{7, 8}));
    auto sitAndGoList = game.expect("TournamentsList");
    ASSERT_TRUE(sitAndGoList);
    ASSERT_EQ(tournamentIds(*sitAndGoList), (std::vector<std::uint32_t>{8}));
    EXPECT_EQ(records<Poker::CTournamentInfo>(*sitAndGoList, "tournaments")[0].m_gameServerId, 2u);

    auto lobbyInfo = game.expect("LobbyTournamentInfo");
    ASSERT_TRUE(lobbyInfo);
    EXPECT_EQ(lobbyInfo->uintHolder("srcMsgId").value(), info->id());
    // This reference leads into lobbyInfo, so that message has to stay alive through the checks
    // below.
    const auto& described = lobbyInfo->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
    EXPECT_EQ(described.m_id, 7u);
    EXPECT_EQ(text(described.m_name), "Sunday Special");
    EXPECT_EQ(described.m_state, 'R');
    EXPECT_EQ(described.m_plrs[0], 9u);
    // The info brings the tournament's tables along. Table 31, missing from the cash lists, is
    // found here and in TournamentTables.
    EXPECT_EQ(tableIds(*lobbyInfo), (std::vector<std::uint32_t>{31}));
    // An unknown tournament gets a Result, not an empty info, which is why the message is taken
    // with next() and handed to expectResult.
    auto missing = game.next();
    expectResult(missing.get(), unknown->id(), 1, "no tournament 99");
    auto tournamentTables = game.expect("TournamentTables");
    ASSERT_TRUE(tournamentTables);
    EXPECT_EQ(tournamentTables->uintHolder("srcMsgId").value(), finalTables->id());
    EXPECT_EQ(tournamentTables->uintHolder("tournamentId").value(), 7u);
    EXPECT_EQ(tableIds(*tournamentTables), (std::vector<std::uint32_t>{31}));
}

// Covers the other way to open a lobby: the server stays silent on connecting and the script sends
// ServerVersion as part of its answer to ClientVersion.
TEST(RoomScript, GreetsWithServerVersionWhenTheLobbyDoesNotAnnounce)
{
    // Built by hand and not through RoomScript::lobbyServer, whose lobby announces its version by
    // itself. The protocol version must be set here and in the script's options, since the room
    // does the framing and the script fills in the announcement.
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
    // No game servers were listed in the options, so the script takes them from the room: the one
    // server besides the lobby.
    ASSERT_EQ(script.gameServers().size(), 1u);
    EXPECT_EQ(script.gameServers()[0].server, "game7");

    Client lobby(room.port("lobby"));
    // The request has to go out first here, as nothing arrives on this connection until the client
    // has spoken. The temporary message lives until the call is over.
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
    // No server offers game type 'Z'. The refusal shows the type as a number, and 'Z' is 90.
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

// Mistakes in the options surface in the constructor, before a client could meet half a
// configuration. The same room serves for three failed attempts in a row.
TEST(RoomScript, ABrokenTemplateFailsWhenTheScriptIsMade)
{
    GameRoom room({RoomScript::lobbyServer()});
    HttpServer http;
    // The process id in the name keeps test processes that run at the same time from writing to
    // each other's file.
    const std::string path =
        ::testing::TempDir() + "room_script_broken_mini_config_" + std::to_string(getpid()) + ".xml";
    {
        // The inner block closes the stream, so the text is on disk before the script reads the
        // file.
        std::ofstream out(path);
        out << "<mini-config><custom-options/><rate-table/>{{NO_SUCH_VALUE}}</mini-config>";
    }
    RoomScriptOptions broken;
    broken.miniConfigTemplate = path;
    // Caught by hand because the message matters too: it has to name the placeholder that could
    // not be filled. An exception of another type is not caught here and fails the test.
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
    // The path of the broken template with a suffix added, so no file stands there.
    missing.convertersTemplate = path + ".absent";
    EXPECT_THROW(RoomScript(room, http, missing), std::runtime_error);
    RoomScriptOptions unknownServer;
    // A server the room does not have is a mistake in the arguments and gives invalid_argument,
    // while a template that cannot be used gives runtime_error.
    zad::test::ScriptGameServer absent;
    absent.server = "game9";
    unknownServer.gameServers = {absent};
    EXPECT_THROW(RoomScript(room, http, unknownServer), std::invalid_argument);
    std::remove(path.c_str());
}

// The parameter is the version for the lobby and both game servers, and the clients are given the
// same one.
class RoomScriptHands : public ::testing::TestWithParam<std::uint32_t>
{
};

// From the lobby to a whole hand: the client logs in, learns the game servers, asks the table
// list, subscribes a table on its server and watches the table's hand to its end.
TEST_P(RoomScriptHands, ASubscribedTablePlaysItsHandToTheEnd)
{
    const std::uint32_t version = GetParam();
    // The game servers need the version set as well. Otherwise the hand would be framed at their
    // default while the client and the comparison work at the version under test.
    RoomServerOptions game1{"game1"};
    game1.protocolVersion = version;
    RoomServerOptions game2{"game2"};
    game2.protocolVersion = version;
    GameRoom room({RoomScript::lobbyServer(version), game1, game2});
    HttpServer http;
    RoomScriptOptions options;
    options.tables = {table(11, "Alpha", 'H', 2, 3)};
    ScriptTable riverside = table(101, "Riverside", 'H', 10, 3, 0, "game2");
    // The fixture file is loaded when the script is made, so a bad file would already fail there.
    // The table sits on game2, which makes the client follow the server id from the list instead
    // of staying on the application server.
    riverside.handFiles = {zad::test::handFixturesDir() + "/holdem_cash.hand"};
    options.tables.push_back(riverside);
    RoomScript script(room, http, options);
    // Each install covers its own group of requests: the greeting and login, the lists, and then
    // the tables. This test passes through all three.
    script.installLogin();
    script.installLobbyLists();
    script.installTables();

    Client lobby(room.port("lobby"), version);
    ASSERT_TRUE(lobby.expect("ServerVersion"));
    lobby.send(*clientVersion());
    ASSERT_TRUE(lobby.expect("ConfigureClient"));
    ASSERT_TRUE(lobby.expect("RulesConfig"));
    ASSERT_TRUE(lobby.expect("AuthState"));
    auto servers = lobby.expect("ActiveServersList");
    ASSERT_TRUE(servers);
    // Copied out of the message, so the server pointers taken from it below do not depend on the
    // message.
    const std::vector<Poker::CServerInfo> known = records<Poker::CServerInfo>(*servers, "servers");
    auto attempt = login();
    lobby.send(*attempt);
    ASSERT_TRUE(lobby.expect("UserDetails"));
    ASSERT_TRUE(lobby.expect("PlayerSecurityPermissions"));
    ASSERT_TRUE(lobby.expect("PlayerLevels"));
    auto accepted = lobby.next();
    expectResult(accepted.get(), attempt->id(), 2, "1001");

    // The table list comes from the application server.
    const auto serverOf = [&](std::uint32_t id) -> const Poker::CServerInfo*
    {
        for (const auto& each : known)
            if (each.m_id == id)
                return &each;
        return nullptr;
    };
    const Poker::CServerInfo* app = nullptr;
    for (const auto& each : known)
        if (each.m_isAppServer)
            app = &each;
    // The table list is asked from the server flagged as application server, found through the
    // flag and not through its name.
    ASSERT_NE(app, nullptr);
    Client appServer(app->m_port, version);
    auto list = request("GetTablesList");
    appServer.send(*list);
    auto tables = appServer.expect("TablesList");
    ASSERT_TRUE(tables);
    // Points into the records of the tables message, which stays in scope to the end of the test.
    const Poker::CTableInfo* listed = nullptr;
    for (const auto& each : records<Poker::CTableInfo>(*tables, "tables"))
        if (text(each.m_name) == "Riverside")
            listed = &each;
    ASSERT_NE(listed, nullptr);
    // Here the two lists meet: the table record carries just a server id, and the server list
    // turns that id into a port.
    const Poker::CServerInfo* home = serverOf(listed->m_gameServerId);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->m_port, room.port("game2"));

    // The client subscribes and asks the table's state at once, as it does.
    Client game(home->m_port, version);
    auto gameLogin = login();
    game.send(*gameLogin);
    auto gameAccepted = game.next();
    expectResult(gameAccepted.get(), gameLogin->id(), 2, "1001");
    auto subscribe = tableRequest("SubscribeTable", listed->m_id);
    auto stateRequest = tableRequest("GetTableState", listed->m_id);
    GameRoom::setField(*stateRequest, "isRealTable", "1");
    game.send(*subscribe);
    game.send(*stateRequest);
    auto subscribed = game.next();
    expectResult(subscribed.get(), subscribe->id(), 0, "");

    // The script's copy of the fixture: the same messages, ids and all.
    ASSERT_EQ(script.tableHands(101).size(), 1u);
    // The comparison uses the script's own copy, because frames include message ids and a second
    // load of the fixture need not carry the same ones.
    const Hand& hand = *script.tableHands(101).front();
    EXPECT_EQ(hand.name, "holdem-cash");
    TableView view;
    ASSERT_NO_FATAL_FAILURE(receiveHand(game, hand, version, view));
    expectHandEnd(hand, view);
    EXPECT_EQ(view.state()->tableId, 101u);

    // The state was asked for right behind the subscription, yet its answer comes after the whole
    // hand: the subscription sends the hand before the next request is answered.
    auto tableState = game.expect("TableState");
    ASSERT_TRUE(tableState);
    EXPECT_EQ(tableState->uintHolder("srcMsgId").value(), stateRequest->id());
    EXPECT_EQ(tableState->uintHolder("tableId").value(), 101u);
    const auto& seats = records<Poker::CTablePlayerInfo>(*tableState, "seats");
    ASSERT_EQ(seats.size(), 6u) << "one row per seat";
    std::vector<std::uint32_t> players;
    for (const auto& seat : seats) players.push_back(seat.m_playerId);
    // Seats 0, 2 and 4 are taken. The empty ones have a row too, with player id 0, so a seat's
    // position in the list equals its index.
    EXPECT_EQ(players, (std::vector<std::uint32_t>{11, 0, 12, 0, 13, 0}));
    EXPECT_EQ(text(seats[2].m_playerNick), "bob");
    EXPECT_EQ(seats[2].m_cash, 800);
    EXPECT_EQ(seats[2].m_seatIdx, 2u);
    // Watchers are given as connection numbers on the table's own server, counted from 0 in the
    // order of connecting. The clients of the lobby and of game1 do not count.
    EXPECT_EQ(script.watchers(101), (std::vector<std::size_t>{0}));

    for (const char* server : {"lobby", "game1", "game2"})
        for (const auto& connection : room.connections(server))
            EXPECT_TRUE(connection.faults.empty()) << server << ": " << connection.faults.front();
}

INSTANTIATE_TEST_SUITE_P(Versions, RoomScriptHands, ::testing::Values(185u, 248u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info)
                         { return "Version" + std::to_string(info.param); });

// Follows two connections through the life of a watched table: joining by either request, being
// refused, receiving a hand on demand, standing up and leaving.
TEST(RoomScript, SelectedAndSubscribedTablesGetHandsOnDemandUntilLeft)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}, {"game2"}});
    HttpServer http;
    RoomScriptOptions options;
    ScriptTable home = table(12, "Home", 'H', 2, 2);
    // Built for another table: it plays at this one.
    home.hands = {std::make_shared<const Hand>(foldedHand(900, 1))};
    // The hand was built with table id 900, and the script has to move it to table 12. The check
    // on the view's tableId below shows that it did.
    options.tables = {home, table(13, "Away", 'H', 2, 0, 0, "game2")};
    RoomScript script(room, http, options);
    script.installTables();
    ASSERT_EQ(script.tableHands(12).size(), 1u);
    // Taken from the script and not from the options, because the script's copy carries the
    // changed table id that the frames will show.
    const Hand& played = *script.tableHands(12).front();

    Client first(room.port("game1"));
    Client second(room.port("game1"));
    auto select = tableRequest("SelectTable", 12);
    GameRoom::setField(*select, "playerEntryIdx", "1");
    first.send(*select);
    // SelectTable is answered with GoToTable, where SubscribeTable gets a Result 0. In both cases
    // the table's hand follows the answer.
    auto goTo = first.expect("GoToTable");
    ASSERT_TRUE(goTo);
    EXPECT_EQ(goTo->uintHolder("srcMsgId").value(), select->id());
    EXPECT_EQ(goTo->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_id, 12u);
    EXPECT_EQ(goTo->valueHolder<int>("seatIdx").value(), 255) << "a watcher has no seat";
    EXPECT_EQ(goTo->uintHolder("playerEntryIdx").value(), 1u);
    TableView firstView;
    ASSERT_NO_FATAL_FAILURE(receiveHand(first, played, 248, firstView));
    expectHandEnd(played, firstView);
    EXPECT_EQ(firstView.state()->tableId, 12u);
    EXPECT_EQ(firstView.state()->gameId, 1u);

    auto subscribe = tableRequest("SubscribeTable", 12);
    second.send(*subscribe);
    auto subscribed = second.next();
    expectResult(subscribed.get(), subscribe->id(), 0, "");
    TableView secondView;
    // The second client joins after the first has received the hand and still gets it from its
    // first message, so a late watcher does not start in the middle.
    ASSERT_NO_FATAL_FAILURE(receiveHand(second, played, 248, secondView));

    // Refusals: a table nobody scripted, a table of another server.
    auto unknown = tableRequest("SelectTable", 99);
    auto elsewhere = tableRequest("SubscribeTable", 13);
    auto noState = tableRequest("GetTableState", 99);
    // Sent to game1. Table 13 exists but lives on game2, so its refusal names that server, whereas
    // the unknown table 99 gets the same words for both kinds of request.
    for (const CMessage* each : {unknown.get(), elsewhere.get(), noState.get()}) second.send(*each);
    auto refused = second.next();
    expectResult(refused.get(), unknown->id(), 1, "no table 99");
    refused = second.next();
    expectResult(refused.get(), elsewhere->id(), 1, "table 13 is on game2");
    refused = second.next();
    expectResult(refused.get(), noState->id(), 1, "no table 99");
    // Both connections are counted whichever request they joined with, and the refused
    // subscription left no watcher behind at table 13.
    EXPECT_EQ(script.watchers(12), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(script.watchers(13).empty());

    // On demand: every watcher gets the hand, at this table.
    const Hand next = foldedHand(12, 2);
    // Returns how many connections the hand was sent to.
    EXPECT_EQ(script.playHand(12, next), 2u);
    for (Client* client : {&first, &second})
    {
        // A new view for each client and hand: the hand must bring its own full seats, and a seat
        // left unchanged in its first state would be reported as a fault.
        TableView view;
        ASSERT_NO_FATAL_FAILURE(receiveHand(*client, next, 248, view));
        expectHandEnd(next, view);
        EXPECT_EQ(view.state()->gameId, 2u);
    }

    // Standing up keeps the watcher; leaving ends it.
    auto standUp = tableRequest("LeaveTableWithoutUnsubsribe", 12);
    first.send(*standUp);
    // The temporary message lives to the end of this statement, so the pointer stays valid
    // throughout the check.
    expectResult(first.next().get(), standUp->id(), 0, "");
    EXPECT_EQ(script.watchers(12), (std::vector<std::size_t>{0, 1}));
    auto leave = tableRequest("LeaveTable", 12);
    first.send(*leave);
    expectResult(first.next().get(), leave->id(), 0, "");
    EXPECT_EQ(script.watchers(12), (std::vector<std::size_t>{1}));
    // The return value falls from 2 to 1, in step with the watcher list.
    EXPECT_EQ(script.playHand(12, next), 1u);
    TableView lastView;
    ASSERT_NO_FATAL_FAILURE(receiveHand(second, next, 248, lastView));
    // Had the hand gone to the first client, it would come before the answer to this ping.
    auto ping = request("ClientPing");
    first.send(*ping);
    expectResult(first.next().get(), ping->id(), 0, "");

    // A hand of another seat count, a table that is not scripted.
    const Hand nineSeats = zad::test::loadHand(zad::test::handFixturesDir() + "/tournament_knockout.hand");
    EXPECT_THROW(script.playHand(12, nineSeats), std::invalid_argument);
    EXPECT_THROW(script.playHand(99, next), std::invalid_argument);
}

// A hand held at the client's turn goes on only with the play it waits for: a PlayEx of other
// funds or at a table holding no hand gets a Result 1, the awaited one a Result 0 and the rest
// of the hand.
TEST(RoomScript, AHandHeldAtTheTurnGoesOnWithTheAwaitedPlayOnly)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    // Neither table has a hand of its own, so subscribing brings a bare Result and the test
    // decides when the hand starts.
    options.tables = {table(12, "Home", 'H', 10, 0, 0, "game1"), table(13, "Next", 'H', 10, 0, 0, "game1")};
    RoomScript script(room, http, options);
    script.installTables();
    Client client(room.port("game1"));
    auto subscribe = tableRequest("SubscribeTable", 12);
    client.send(*subscribe);
    expectResult(client.next().get(), subscribe->id(), 0, "");

    // One builder writes the whole hand, and the test cuts it in two at the client's turn. The
    // seats and amounts of the second part thus follow on from the first.
    HandBuilder b;
    b.table(12).gameId(40).seats(6).blinds(5, 10);
    b.sit(0, 1001, "alice", 1000).sit(3, 12, "bob", 1000).client(0).button(3).start();
    // Seat 3 adds 5 to its small blind of 5 and matches the big blind, so 20 lies in the middle
    // and the client at seat 0 has 990 left, the maxRaise set below.
    b.post(3, "sb", 5).post(0, "bb", 10).deal(0, {"As", "Kd"}).deal(3, {"7c", "7d"}).act(3, "call", 5);
    HandBuilder::TurnBounds bounds;
    bounds.minRaise = 10;
    bounds.maxRaise = 990;
    bounds.step = 5;
    bounds.actions = {1, 2, 9};
    b.turn(0, bounds);
    // Gets messages alone, with no name and no expected end: it is compared frame by frame, but
    // expectHandEnd would have nothing to check.
    Hand toTurn;
    // take() hands out what has been built up to here and leaves the builder going, so build()
    // below returns only what comes after the turn.
    toTurn.messages = b.take();
    // Written as if the awaited play had been made: raising 290 brings the 20 to 310, seat 3 folds
    // and seat 0 wins the 310.
    b.act(0, "raise", 290).turn(3).act(3, "fold").collect().win(0, 310).finish();
    const Hand rest = b.build();

    // Sends the first part to the one watcher and holds the rest until a PlayEx with action 9 and
    // funds 290 arrives at this table.
    EXPECT_EQ(script.playHandToTurn(12, toTurn, {9, 290}, rest), 1u);
    TableView view;
    ASSERT_NO_FATAL_FAILURE(receiveHand(client, toTurn, 248, view));
    // The view gives the base state, while the raise limits are read from the Hold'em kind. The
    // cast also proves that the last state was not a rummy one.
    const auto* turn = dynamic_cast<const Poker::CClientGameState*>(view.state());
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->activeIdx, 0u);
    EXPECT_EQ(turn->minRaiseFunds, 10);
    EXPECT_EQ(turn->maxRaiseFunds, 990);
    EXPECT_EQ(turn->stepFunds, 5);
    EXPECT_TRUE(script.isHeldAtTurn(12));

    // A connection that follows the table while the hand is held gets the hand so far at once:
    // its seats and the client's turn.
    Client late(room.port("game1"));
    // The same request object, id included, goes out on another connection. That does no harm,
    // since each answer is matched on the connection it came in on.
    late.send(*subscribe);
    expectResult(late.next().get(), subscribe->id(), 0, "");
    TableView lateView;
    // The held part is sent again from its beginning, so the late view can fill in its unchanged
    // seats without having seen the earlier messages.
    ASSERT_NO_FATAL_FAILURE(receiveHand(late, toTurn, 248, lateView));
    ASSERT_NE(lateView.state(), nullptr);
    EXPECT_EQ(std::string(lateView.state()->seats[0].nk.c_str()), "alice");
    EXPECT_EQ(std::string(lateView.state()->seats[3].nk.c_str()), "bob");
    EXPECT_EQ(lateView.state()->activeIdx, 0u);

    // Action and funds are kept as text because setField takes text, and the refusal log below
    // joins them in the same form.
    struct Play
    {
        std::uint32_t table;
        const char* action;
        const char* funds;
        const char* answer;
    };
    // One case differs in the funds, one in the action, and the last has the right play at a table
    // where nothing is held.
    const Play refused[] = {
        {12, "9", "100", "the turn waits for action 9 with 290"},
        {12, "3", "290", "the turn waits for action 9 with 290"},
        {13, "9", "290", "no turn at table 13"},
    };
    for (const Play& play : refused)
    {
        auto playEx = tableRequest("PlayEx", play.table);
        GameRoom::setField(*playEx, "action", play.action);
        GameRoom::setField(*playEx, "funds", play.funds);
        client.send(*playEx);
        expectResult(client.next().get(), playEx->id(), 1, play.answer);
    }
    // A refused play does not use up the turn: the hand is still held, and the right play is taken
    // afterwards.
    EXPECT_TRUE(script.isHeldAtTurn(12));
    // Each refused play is logged as table, action and funds in order of arrival, so a test can
    // see what a client tried.
    EXPECT_EQ(script.refusedPlays(), (std::vector<std::string>{"12 9 100", "12 3 290", "13 9 290"}));

    auto raise = tableRequest("PlayEx", 12);
    GameRoom::setField(*raise, "action", "9");
    GameRoom::setField(*raise, "funds", "290");
    client.send(*raise);
    expectResult(client.next().get(), raise->id(), 0, "");
    // Goes on with the view used for the first part: the remaining states may mark seats as
    // unchanged, and those have to be filled from the state at the turn.
    ASSERT_NO_FATAL_FAILURE(receiveHand(client, rest, 248, view));
    EXPECT_EQ(view.state()->tableState, 3);
    EXPECT_FALSE(script.isHeldAtTurn(12));
    // Played once: the same play again finds no hand held, and a connection that follows the
    // table now is sent no hand.
    client.send(*raise);
    expectResult(client.next().get(), raise->id(), 1, "no turn at table 12");
    Client after(room.port("game1"));
    after.send(*subscribe);
    expectResult(after.next().get(), subscribe->id(), 0, "");
    // Sent straight after the subscription's Result. Its own Result is the next message, which
    // shows that no hand was sent in between.
    after.send(*raise);
    expectResult(after.next().get(), raise->id(), 1, "no turn at table 12");
    EXPECT_THROW(script.playHandToTurn(99, toTurn, {9, 290}, rest), std::invalid_argument);
}

// Asks for slices of a player list with various offsets and amounts, and then for the tournaments
// the client itself is in.
TEST(RoomScript, TournamentPlayersComeInPagesWithTheOwnEntries)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    ScriptTournament sunday;
    sunday.id = 7;
    sunday.name = "Sunday Special";
    // alice (1001) re-entered: her first entry finished fourth.
    sunday.players = {{21, "dan", 3000, -1, 0, 31, 0},
                      {1001, "alice", 0, 4, 0, 0, 0},
                      {22, "eve", 2500, -1, 0, 31, 0},
                      {1001, "alice", 1800, -1, 0, 32, 1},
                      {23, "fay", 0, 5, 0, 0, 0}};
    // A tournament without players, to show that an empty list gets an ordinary answer with a
    // total of 0 and not a refusal.
    ScriptTournament empty;
    empty.id = 8;
    options.tournaments = {sunday, empty};
    RoomScript script(room, http, options);
    script.installLobbyLists();

    Client lobby(room.port("lobby"));
    ASSERT_TRUE(lobby.expect("ServerVersion"));
    // Offset and amount are signed, since the cases below ask with -3 and -1.
    const auto players = [](std::uint32_t tournament, int offset, int amount)
    {
        auto message = request("GetTournamentPlayers");
        GameRoom::setField(*message, "tournamentId", std::to_string(tournament));
        GameRoom::setField(*message, "offset", std::to_string(offset));
        GameRoom::setField(*message, "amount", std::to_string(amount));
        return message;
    };
    const auto ids = [](const CMessage& message, const char* field)
    {
        std::vector<std::uint32_t> out;
        for (const auto& player : records<Poker::CPlayerInTournamentInfo>(message, field))
            out.push_back(player.m_id);
        return out;
    };
    struct Case
    {
        std::uint32_t tournament;
        int offset;
        int amount;
        std::vector<std::uint32_t> players;
        int answeredOffset;
        int total;
    };
    // Amount -1 asks for everything from the offset on. A page is cut at the end of the list:
    // offset 4 with amount 10 gives one entry. Offsets are brought into range and the answer
    // reports the one used: 9 becomes 5 with no entries, and -3 becomes 0 and still gives one full
    // entry, 21.
    const Case cases[] = {
        {7, 0, -1, {21, 1001, 22, 1001, 23}, 0, 5},
        {7, 1, 2, {1001, 22}, 1, 5},
        {7, 4, 10, {23}, 4, 5},
        {7, 9, 2, {}, 5, 5},
        {7, -3, 1, {21}, 0, 5},
        {8, 0, -1, {}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tournament) + " " + std::to_string(c.offset) + "+" + std::to_string(c.amount));
        auto asked = players(c.tournament, c.offset, c.amount);
        lobby.send(*asked);
        auto answer = lobby.expect("TournamentPlayers");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->uintHolder("srcMsgId").value(), asked->id());
        EXPECT_EQ(answer->uintHolder("tournamentId").value(), c.tournament);
        EXPECT_EQ(ids(*answer, "players"), c.players);
        EXPECT_EQ(answer->valueHolder<int>("offset").value(), c.answeredOffset);
        EXPECT_EQ(answer->valueHolder<int>("totalAmount").value(), c.total);
        // The client's own entries come whole with the page, whatever part was asked for: both
        // entries of 1001 are there even when the page holds neither of them.
        EXPECT_EQ(ids(*answer, "ownPlayers"),
                  c.tournament == 7 ? (std::vector<std::uint32_t>{1001, 1001}) : std::vector<std::uint32_t>{});
    }
    auto whole = players(7, 0, -1);
    lobby.send(*whole);
    auto answer = lobby.expect("TournamentPlayers");
    ASSERT_TRUE(answer);
    const auto& entries = records<Poker::CPlayerInTournamentInfo>(*answer, "players");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(text(entries[3].m_nick), "alice");
    EXPECT_EQ(entries[3].m_plEntryIdx, 1u);
    // The options give no entry count. It comes to 2 because two of the listed entries have the
    // same player id.
    EXPECT_EQ(entries[3].m_entryCnt, 2u);
    EXPECT_EQ(entries[3].m_cash, 1800);
    EXPECT_EQ(entries[3].m_tableId, 32u);
    EXPECT_EQ(entries[3].m_tournamentId, 7u);
    EXPECT_EQ(entries[1].m_place, 4);
    // Place -1 belongs to an entry still in play, one with chips and a table; the finished entries
    // carry their place and no chips.
    EXPECT_EQ(entries[0].m_place, -1);

    auto unknown = players(99, 0, -1);
    auto mine = request("GetPlayerTournaments");
    auto subscribe = request("SubscribeTournament");
    GameRoom::setField(*subscribe, "tournamentId", "7");
    auto subscribeUnknown = request("SubscribeTournament");
    GameRoom::setField(*subscribeUnknown, "tournamentId", "99");
    for (const CMessage* each : {unknown.get(), mine.get(), subscribe.get(), subscribeUnknown.get()})
        lobby.send(*each);
    expectResult(lobby.next().get(), unknown->id(), 1, "no tournament 99");
    auto registrations = lobby.expect("PlayerTournaments");
    ASSERT_TRUE(registrations);
    EXPECT_EQ(registrations->uintHolder("srcMsgId").value(), mine->id());
    EXPECT_EQ(registrations->uintHolder("playerId").value(), 1001u);
    // Tournament 7 is listed once although the player has two entries in it, and tournament 8,
    // which has no players, is absent.
    EXPECT_EQ(registrations->holderAs<IntList>("tournaments").values(), (std::vector<int>{7}));
    expectResult(lobby.next().get(), subscribe->id(), 0, "");
    expectResult(lobby.next().get(), subscribeUnknown->id(), 1, "no tournament 99");
}

// Each bad set of tables must be refused by the constructor with words that name the table or the
// hand at fault.
TEST(RoomScript, BadTablesFailWhenTheScriptIsMade)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    // Looks for the given words anywhere in the message, so text around them may change without
    // breaking the test.
    const auto fails = [&](std::vector<ScriptTable> tables, const std::string& words)
    {
        RoomScriptOptions options;
        options.tables = std::move(tables);
        // Catches std::exception because the cases differ in kind, from duplicate ids to a file
        // that cannot be opened. Only the words are compared.
        try
        {
            RoomScript script(room, http, options);
            ADD_FAILURE() << "taken: " << words;
        }
        catch (const std::exception& error)
        {
            EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
        }
    };
    fails({table(5, "A", 'H', 2, 0), table(5, "B", 'H', 2, 0)}, "table 5 is listed twice");
    fails({table(5, "A", 'H', 2, 0, 0, "game4")}, "table 5 is on \"game4\"");
    // The seat count is left at its default of 6, which is what the nine-seat hand collides with.
    ScriptTable six = table(5, "A", 'H', 2, 0);
    six.handFiles = {zad::test::handFixturesDir() + "/tournament_knockout.hand"};
    fails({six}, "hand \"tournament-knockout\" has 9 seats, table 5 has 6");
    six.handFiles = {zad::test::handFixturesDir() + "/no_such.hand"};
    fails({six}, "no_such.hand:0: cannot open the file");
    // Cleared so that the next case fails on the empty hand pointer and not once more on the
    // absent file.
    six.handFiles.clear();
    six.hands = {nullptr};
    fails({six}, "table 5 has an empty hand");
}

// Takes one client through reserving a seat, asking for the buy-in range, sitting down and
// changing its money, trying the refused steps along the way.
TEST(RoomScript, SeatRequestsAreRefusedUnlessTheSeatAllowsThem)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}, {"game2"}});
    HttpServer http;
    RoomScriptOptions options;
    ScriptTable cash = table(21, "Cash", 'H', 2, 0, 0, "game1");
    // Four seats make 3 the highest index, so the request for seat 4 below lies just past the end.
    cash.seats = 4;
    options.tables = {cash, table(22, "Away", 'H', 2, 0, 0, "game2")};
    RoomScript script(room, http, options);
    script.installSeating();
    // Puts another player on seat 1 directly through the script, with no second client, so the
    // test has a taken seat to ask for.
    script.setSeat(21, 1, {77, "bob", 500, 0, 0});
    Client client(room.port("game1"));
    // Hands back the id alone: the message itself is destroyed on return, and the id is what the
    // answer is checked against.
    const auto send = [&](const char* type, std::uint32_t tableId,
                          const std::vector<std::pair<const char*, std::string>>& fields)
    {
        auto message = tableRequest(type, tableId);
        for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
        client.send(*message);
        return message->id();
    };
    // These requests come before the client holds a seat, so each is refused: a taken seat, an
    // index past the end, a table on the other server, and steps that need a seat of one's own.
    // None may change the table, as the reservation that follows starts from a free seat.
    const struct
    {
        const char* type;
        std::uint32_t tableId;
        std::vector<std::pair<const char*, std::string>> fields;
        const char* refusal;
    } refused[] = {
        {"ReserveSeat", 21, {{"seatIdx", "1"}}, "the seat is not free"},
        {"ReserveSeat", 21, {{"seatIdx", "4"}}, "the seat is not free"},
        {"ReserveSeat", 22, {{"seatIdx", "0"}}, "no table 22 here"},
        {"TableSitDownBuyInRangeRequest", 21, {}, "no seat held"},
        {"SitDown", 21, {{"seatIdx", "1"}, {"cash", "100"}}, "the seat is not yours"},
        {"UnreserveSeat", 21, {}, "no seat reserved"},
        {"TableMoneyReturn", 21, {{"amount", "10"}}, "the money may not go back"},
    };
    for (const auto& each : refused)
    {
        const std::uint32_t id = send(each.type, each.tableId, each.fields);
        expectResult(client.next().get(), id, 1, each.refusal);
    }

    // Reserved: the state between hands shows the client on its seat, not bought in yet.
    std::uint32_t id = send("ReserveSeat", 21, {{"seatIdx", "2"}});
    expectResult(client.next().get(), id, 0, "");
    // After the Result, the changed seats reach the client as a GameState, and the same happens
    // after a successful SitDown. That message has to be read before the next answer can be.
    auto state = client.expect("GameState");
    ASSERT_TRUE(state);
    const auto& reserved = state->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
    EXPECT_EQ(reserved.tableState, 0);
    EXPECT_EQ(reserved.clientIdx, 2u);
    EXPECT_EQ(reserved.seats[2].id, 1001u);
    // The reservation is one bit of the flags, so it is tested by mask. The check after the buy-in
    // compares the whole word with 0, which shows that the bit is gone.
    EXPECT_NE(reserved.seats[2].flags & Poker::CBaseSeat::kReserved, 0u);
    EXPECT_EQ(reserved.seats[1].id, 77u);
    // A second seat is not given; the range is; a buy-in above the maximum is refused.
    id = send("ReserveSeat", 21, {{"seatIdx", "3"}});
    expectResult(client.next().get(), id, 1, "a seat is held already");
    id = send("TableSitDownBuyInRangeRequest", 21, {});
    auto range = client.expect("SitDownBuyInRangeResponse");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->uintHolder("srcMsgId").value(), id);
    // The table's big blind is 2; the range comes to 40 at the least and 200 at the most, and the
    // refusal texts repeat both figures.
    EXPECT_EQ(range->valueHolder<long long>("minAmount").value(), 40);
    EXPECT_EQ(range->valueHolder<long long>("maxAmount").value(), 200);
    EXPECT_EQ(range->uintHolder("secondsRangeValid").value(), 60u);
    // One above the maximum is refused, and the next request with exactly 200 is taken, so the
    // upper limit itself is allowed.
    id = send("SitDown", 21, {{"seatIdx", "2"}, {"cash", "201"}});
    expectResult(client.next().get(), id, 1, "The buy-in must lie between 40 and 200.");
    id = send("SitDown", 21, {{"seatIdx", "2"}, {"cash", "200"}});
    expectResult(client.next().get(), id, 0, "");
    ASSERT_TRUE(client.expect("GameState"));
    EXPECT_EQ(script.seats(21)[2].cash, 200);
    EXPECT_EQ(script.seats(21)[2].flags, 0u);
    // Adding beyond the maximum, or taking back below the minimum, is refused.
    id = send("SitDown", 21, {{"seatIdx", "2"}, {"cash", "1"}});
    // A second SitDown on the client's own seat adds money. The limit applies to the sum: 200 and
    // 1 more make 201.
    expectResult(client.next().get(), id, 1, "The buy-in must lie between 40 and 200.");
    // Taking 161 from 200 would leave 39, one below the minimum of 40.
    id = send("TableMoneyReturn", 21, {{"amount", "161"}});
    expectResult(client.next().get(), id, 1, "the money may not go back");
    // The script's own calls follow the same bounds but throw, since a wrong seat or table there
    // is a mistake in the test and not something a client asked.
    EXPECT_THROW(script.setSeat(21, 4, {}), std::invalid_argument);
    EXPECT_THROW(script.setSeat(99, 0, {}), std::invalid_argument);
}

// The fields the lobby sorts and filters by travel as the test set them: a table's club, a
// tournament's flag word, club, prize distribution, limit, table size and registration date,
// and the lobby chat's lines in one Chat of table 0.
TEST(RoomScript, ListRecordsCarryClubsPrizeDistributionDatesAndTheLobbyChat)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    options.tables = {table(11, "Alpha", 'H', 2, 3), table(12, "Club Night", 'H', 2, 1)};
    // Only the second table gets a club, so the first one shows what a table without a club
    // carries: no club flag and club 0.
    options.tables[1].clubId = 7;
    ScriptTournament spin;
    spin.id = 9;
    spin.name = "Spin Three";
    spin.tournamentType = 'G';
    spin.flags = 0x200;
    spin.clubId = 4;
    spin.prizeDistribution = 'P';
    spin.potType = 'P';
    spin.tableSize = 3;
    spin.registrationStart = "2030-02-03 04:05:06";
    options.tournaments = {spin};
    options.lobbyChat = {{2001, "bob", "good luck all", "2030-01-01 12:00:00"},
                         {2002, "carol", "<b>gl</b>", "2030-01-01 12:00:05"}};
    // No handler is installed and no client connects: the lists are taken straight from the
    // script's functions.
    RoomScript script(room, http, options);

    // The list message is a temporary, so the records are copied here, before it is destroyed at
    // the end of the statement.
    const auto tables = records<Poker::CTableInfo>(*script.tablesList(0, 0), "tables");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_FALSE(tables[0].m_isClubTable);
    EXPECT_EQ(tables[0].m_club, 0u);
    EXPECT_TRUE(tables[1].m_isClubTable);
    EXPECT_EQ(tables[1].m_club, 7u);

    const auto listed = records<Poker::CTournamentInfo>(*script.tournamentsList(0, 0), "tournaments");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].m_flags, 0x200u);
    EXPECT_EQ(listed[0].m_club, 4u);
    EXPECT_EQ(listed[0].m_prizeDistribution, 'P');
    EXPECT_EQ(listed[0].m_potType, 'P');
    EXPECT_EQ(listed[0].m_tblSize, 3u);
    const auto info = script.lobbyTournamentInfo(0, 9);
    ASSERT_TRUE(info);
    // A reference is enough at this point, because info is a named variable that keeps the message
    // alive.
    const auto& described = info->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
    EXPECT_EQ(text(described.m_regDate), "2030-02-03 04:05:06");
    EXPECT_EQ(described.m_prizeDistribution, 'P');

    const auto chat = script.lobbyChat();
    EXPECT_EQ(chat->uintHolder("tableId").value(), 0u);
    const auto lines = records<Poker::CChatMessageInfo>(*chat, "chatMessage");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].m_authorId, 2002u);
    EXPECT_EQ(text(lines[1].m_author), "carol");
    // The chat text travels as it was set, angle brackets included, without being escaped or
    // stripped.
    EXPECT_EQ(text(lines[1].m_message), "<b>gl</b>");
    EXPECT_EQ(text(lines[1].m_creationTime), "2030-01-01 12:00:05");
}

// With the announcements answered, ClientVersion (after the lobby's greeting, and on a game
// server) and ClientPing each get a Result 0 carrying their ids; the Spin&Go prize tables go
// into the mini-config and a tournament's prize table into its record.
TEST(RoomScript, AnswersTheTimedAnnouncementsAndCarriesSpinPrizeTables)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    // Off by default: in the login test the greeting is followed directly by the answers to the
    // other requests, with no Result for ClientVersion.
    options.answerAnnouncements = true;
    // The second name holds the three characters that XML reserves, so the escaping inside an
    // attribute is tried as well.
    options.spinPrizeTables = {{"Spin3", 10}, {"Big <&> one", 1000}};
    zad::test::ScriptTournament spin;
    spin.id = 204;
    spin.tournamentType = 'G';
    spin.prizeDistribution = 'P';
    spin.prizeTableName = "Spin3";
    options.tournaments = {spin};
    RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    const std::string miniConfig = script.miniConfigXml();
    EXPECT_NE(miniConfig.find("<spin-prize-table name=\"Spin3\" max-multiplier=\"10\"/>"), std::string::npos)
        << miniConfig;
    // Compared as raw text and not through a parser, since it is the escaped form itself that is
    // being checked.
    EXPECT_NE(miniConfig.find("<spin-prize-table name=\"Big &lt;&amp;&gt; one\" max-multiplier=\"1000\"/>"),
              std::string::npos)
        << miniConfig;

    Client lobby(room.port("lobby"));
    auto hello = clientVersion();
    lobby.send(*hello);
    // The greeting is read off in its fixed order first. The Result for ClientVersion comes behind
    // it, so a client has its configuration before the confirmation arrives.
    for (const char* type : {"ServerVersion", "ConfigureClient", "RulesConfig", "AuthState", "ActiveServersList"})
        ASSERT_TRUE(lobby.expect(type)) << type;
    auto greeted = lobby.next();
    expectResult(greeted.get(), hello->id(), 0, "");
    auto ping = request("ClientPing");
    lobby.send(*ping);
    auto pong = lobby.next();
    expectResult(pong.get(), ping->id(), 0, "");

    auto list = request("GetTournamentsList");
    // Type -1 sets no limit, so the tournament of type 'G' is in the list.
    GameRoom::setField(*list, "tournamentType", "-1");
    lobby.send(*list);
    auto listed = lobby.expect("TournamentsList");
    ASSERT_TRUE(listed);
    const auto& listedSpins = records<Poker::CTournamentInfo>(*listed, "tournaments");
    ASSERT_EQ(listedSpins.size(), 1u);
    EXPECT_EQ(text(listedSpins[0].m_prizeTableName), "Spin3");

    Client game(room.port("game1"));
    auto gameHello = clientVersion();
    // A game server has no greeting to send, so the Result is the first message on this
    // connection.
    game.send(*gameHello);
    auto gameGreeted = game.next();
    expectResult(gameGreeted.get(), gameHello->id(), 0, "");
}

}  // namespace zad_room_script_test
