#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/date_time.h"
#include "devtools/local_room/local_room.h"
#include "devtools/local_room/tournament_replies.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_sit_and_go_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;

std::unique_ptr<Poker::CMessage> request(const std::string& type,
                                         std::initializer_list<std::pair<const char*, const char*>> fields)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

std::string name(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

// A prize row as the test reads it: places (counted from 0 on the wire), amount, share.
std::string rowText(const Poker::CTournamentPrizeDistribution& row)
{
    return std::to_string(row.m_placeFrom) + "-" + std::to_string(row.m_placeTo) + " " +
           std::to_string(row.m_mainPrizeAmount) + " " + row.m_mainPrizePercent.c_str() + "%";
}

std::vector<std::string> prizeRows(const Poker::CMessage& response)
{
    using Rows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
    std::vector<std::string> rows;
    for (const auto& row : response.holderAs<Rows>("distributionTable").values()) rows.push_back(rowText(row));
    return rows;
}

// The next answer that is no table traffic (the tables play on while the client asks).
std::unique_ptr<Poker::CMessage> answer(RoomClient& client)
{
    std::unique_ptr<Poker::CMessage> message;
    while ((message = client.next(5000)) && name(*message) != "Result" &&
           name(*message).find("Tournament") == std::string::npos)
    {
    }
    return message;
}

TEST(LocalRoomTournamentAnswersTest, SharesOfThePoolReadTheSameInEveryLocale)
{
    const struct
    {
        std::int64_t part;
        std::int64_t whole;
        const char* text;
    } cases[] = {
        {3000, 6000, "50"}, {1, 3, "33.33"}, {2, 3, "66.67"}, {1, 8, "12.5"}, {6000, 6000, "100"},
        {0, 6000, "0"},     {5, 0, "0"},     {-5, 10, "0"},   {1, 1000000, "0"},
        // Amounts too large for the product, and a part above the whole.
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), "100"},
        {std::numeric_limits<std::int64_t>::max() / 2, std::numeric_limits<std::int64_t>::max(), "50"},
        {7, 5, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentText(c.part, c.whole), c.text) << c.part << " of " << c.whole;
}

// The tournament lobby's prize table and the table window's status of the player's entry: the
// Sit&Go's places as its table pays them, the scheduled tournament's shares of the pool its
// entries make; a status only for a registered entry.
TEST(LocalRoomTournamentAnswersTest, PrizeTablesAndTheStatusOfTheOwnEntry)
{
    LocalRoomOptions options;
    options.tls = false;
    options.sitAndGoFillMs = 600000;  // the Sit&Go stays open for entries
    options.seed = 3;
    CLocalRoom room(options);
    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "asker"}}));
    ASSERT_NE(client.expect("Result"), nullptr);

    client.send(*request("TournamentPrizeDistributionRequest", {{"tournamentId", "501"}}));
    auto sitAndGo = answer(client);
    ASSERT_NE(sitAndGo, nullptr);
    ASSERT_EQ(name(*sitAndGo), "TournamentPrizeDistributionResponse");
    EXPECT_EQ(prizeRows(*sitAndGo), (std::vector<std::string>{"0-0 3000 50%", "1-1 1800 30%", "2-2 1200 20%"}));

    // Nine places at 5000 each, whoever takes them: the client's entry changes nothing.
    const std::vector<std::string> before{"0-0 22500 50%", "1-1 13500 30%", "2-2 9000 20%"};
    const std::vector<std::string> after = before;
    client.send(*request("TournamentPrizeDistributionRequest", {{"tournamentId", "502"}}));
    auto scheduled = answer(client);
    ASSERT_NE(scheduled, nullptr);
    ASSERT_EQ(name(*scheduled), "TournamentPrizeDistributionResponse");
    EXPECT_EQ(prizeRows(*scheduled), before);

    // Until the client holds an entry its status offers nothing (a watcher asks as well); then it
    // is its entry's.
    const struct
    {
        const char* type;
        const char* tournament;
        const char* entry;
        const char* answer;
    } steps[] = {
        {"PlayerInTournamentStatusRequest", "501", "0", "status"},
        {"PlayerInTournamentStatusRequest", "502", "0", "status"},
        {"PlayerInTournamentStatusRequest", "777", "0", "1 No tournament 777."},
        {"RegisterInTournament", "501", "0", "0 "},
        {"RegisterInTournament", "502", "0", "0 "},
        {"PlayerInTournamentStatusRequest", "501", "3", "1 No entry 3."},
        {"PlayerInTournamentStatusRequest", "501", "0", "status"},
        {"PlayerInTournamentStatusRequest", "502", "0", "status"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::string(step.type) + " " + step.tournament);
        auto asked = request(step.type, {{"tournamentId", step.tournament}, {"playerEntryIdx", step.entry}});
        client.send(*asked);
        auto reply = answer(client);
        ASSERT_NE(reply, nullptr);
        if (name(*reply) == "Result")
        {
            EXPECT_EQ(std::to_string(reply->valueHolder<int>("resultCode").value()) + " " +
                          reply->valueHolder<zad::base::CStringUtf8>("text").value().c_str(),
                      step.answer);
            continue;
        }
        ASSERT_EQ(name(*reply), "PlayerInTournamentStatusNotification");
        EXPECT_EQ(std::string(step.answer), "status");
        EXPECT_EQ(reply->uintHolder("tournamentId").value(), static_cast<unsigned>(std::stoul(step.tournament)));
        EXPECT_EQ(reply->uintHolder("playerEntryIdx").value(), 0u);
        EXPECT_EQ(reply->uintHolder("srcMsgId").value(), asked->id()) << "an answer to the request";
        EXPECT_FALSE(reply->valueHolder<bool>("enableCountDownSecondsToLRE").value());
        EXPECT_FALSE(reply->valueHolder<bool>("rebuyAllowedPersonal").value());
        EXPECT_FALSE(reply->valueHolder<bool>("addonAllowedPersonal").value());
        EXPECT_EQ(reply->uintHolder("finalTournamentTableId").value(), 0u) << "no table yet";
    }

    client.send(*request("TournamentPrizeDistributionRequest", {{"tournamentId", "502"}}));
    scheduled = answer(client);
    ASSERT_NE(scheduled, nullptr);
    ASSERT_EQ(name(*scheduled), "TournamentPrizeDistributionResponse");
    EXPECT_EQ(prizeRows(*scheduled), after);

    client.send(*request("TournamentPrizeDistributionRequest", {{"tournamentId", "777"}}));
    auto unknown = answer(client);
    ASSERT_NE(unknown, nullptr);
    ASSERT_EQ(name(*unknown), "Result");
    EXPECT_EQ(unknown->valueHolder<int>("resultCode").value(), 1);
    EXPECT_EQ(std::string(unknown->valueHolder<zad::base::CStringUtf8>("text").value().c_str()), "No tournament 777.");
}

// The play money of the player's details; -1 when they hold none.
std::int64_t playChips(const Poker::CMessage& details)
{
    using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
    const auto& cash = details.holderAs<CashList>("cashInfoList");
    for (std::size_t i = 0; i < cash.count(); ++i)
        if (cash.at(i).m_mt == 'P')
            return cash.at(i).m_ma;
    return -1;
}

// The play-money balance the lobby shows: the login's, less a buy-in taken and plus one given back,
// in the player's details after a registration, a withdrawal and when asked for.
TEST(LocalRoomTournamentAnswersTest, TheLobbysBalanceFollowsBuyInsPaidAndGivenBack)
{
    LocalRoomOptions options;
    options.tls = false;
    options.sitAndGoFillMs = 600000;
    options.seed = 3;
    CLocalRoom room(options);
    RoomClient lobby(room.lobbyPort());
    // The details that come with the next answer; null when none came.
    const auto detailsWith = [&](std::unique_ptr<Poker::CMessage> asked)
    {
        lobby.send(*asked);
        std::unique_ptr<Poker::CMessage> details;
        std::unique_ptr<Poker::CMessage> message;
        bool answered = false;
        while (!(answered && details) && (message = lobby.next(3000)))
        {
            if (name(*message) == "UserDetails")
                details = std::move(message);
            else if (name(*message) == "Result")
                answered = true;
        }
        return details;
    };
    auto login = detailsWith(request("Login", {{"login", "payer"}}));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(playChips(*login), 1000000);
    const struct
    {
        const char* type;
        const char* tournament;
        std::int64_t balance;
    } steps[] = {
        {"RegisterInTournament", "501", 999000},
        {"RegisterInTournament", "502", 994000},
        {"GetBalance", nullptr, 994000},
        {"UnregisterInTournament", "501", 995000},
        {"GetBalance", nullptr, 995000},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::string(step.type) + " " + (step.tournament ? step.tournament : ""));
        auto asked = step.tournament ? request(step.type, {{"tournamentId", step.tournament}}) : request(step.type, {});
        auto details = detailsWith(std::move(asked));
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(playChips(*details), step.balance);
    }
}

// A tournament the room plays as a client sees it from its entry: its id and table, its places,
// small blinds of the first two levels and prizes; the stack each entrant starts with; whether it
// surely lasts to its first break.
struct PlayedCase
{
    const char* name;
    std::uint32_t id;
    std::uint32_t table;
    std::int32_t places;
    long long firstBlinds[2];
    std::vector<std::int64_t> prizes;
    std::int64_t buyIn;
    std::int64_t chips;
    bool lastsToABreak = false;
};

// A client registers; the tournament starts (the Sit&Go when scripted players have filled its
// other places a moment later, the scheduled one at its time), its table opens with the client
// seated, and the table plays to one winner: every player finishes in a place, the client is told
// its own with its prize, and the prize is paid into its play-money balance.
void playToOneWinner(const PlayedCase& c)
{
    SCOPED_TRACE(c.name);
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 40;
    options.sitAndGoFillMs = 300;
    options.scheduledStartSeconds = 1;
    options.breakMs = 1500;
    options.seed = 8;
    // The tournament's table alone deals, a step a pass, as fast as the room's thread turns.
    options.passRestMs = 1;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    EXPECT_EQ(room.tournament(c.id).state, 'G');

    // The player is in the lobby too, where a prize won shows in the balance.
    RoomClient lobby(room.lobbyPort());
    lobby.send(*request("Login", {{"login", "entrant"}}));
    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "entrant"}}));
    auto login = client.expect("Result");
    ASSERT_NE(login, nullptr);
    const std::string playerText = login->valueHolder<zad::base::CStringUtf8>("text").value().c_str();
    const auto playerId = static_cast<std::uint32_t>(std::stoul(playerText));
    client.send(*request("RegisterInTournament", {{"tournamentId", std::to_string(c.id).c_str()}}));
    auto registered = client.expect("Result");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->valueHolder<int>("resultCode").value(), 0);
    EXPECT_EQ(room.tournament(c.id).entrants, 1u);
    // The client follows the tournament, as its lobby and table do.
    client.send(*request("SubscribeTournament", {{"tournamentId", std::to_string(c.id).c_str()}}));
    std::int32_t followedState = 0;

    // The table opens for the client: where it sits, then its hands.
    bool seatedDown = false;
    bool started = false;
    bool ownSeatDealt = false;
    bool told = false;
    std::int32_t ownPlace = 0;
    // The table as the client last saw it before it heard its place.
    std::optional<Poker::CClientGameState> lastSeen;
    std::map<int, long long> levels;  // level -> its small blind, as told
    // The break: the table's last state paused with its seconds, and the level after it told with
    // the seconds left of the break; before it, the seconds of play to it.
    bool pausedState = false;
    bool breakTold = false;
    bool breakAhead = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (std::chrono::steady_clock::now() < deadline && (room.tournament(c.id).state != 'D' || !told))
    {
        std::unique_ptr<Poker::CMessage> message = client.next(200);
        if (!message)
            continue;
        const std::string type = name(*message);
        if (type == "TournamentSeatedDown")
        {
            seatedDown = true;
            EXPECT_EQ(message->uintHolder("tournamentId").value(), c.id);
            EXPECT_EQ(message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_id, c.table);
            EXPECT_FALSE(ownSeatDealt) << "the seat comes before the hands";
        }
        else if (type == "TournamentStarted")
        {
            started = true;
            // The start it tells is now: a Sit&Go's is when it filled, not a date the room made up
            // (its lobby read "Start 01.01.2030" while it played).
            const auto& info = message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
            const std::int32_t fromNow = zad::base::timeDiff(info.m_start, zad::base::utcNowAsString());
            EXPECT_LE(std::abs(fromNow), 5) << info.m_start.c_str();
            // The stack its levels start from, which the tournament lobby's level panel shows.
            EXPECT_EQ(info.m_startFunds, c.chips);
        }
        else if (type == "TournamentState")
        {
            EXPECT_EQ(message->uintHolder("tournamentId").value(), c.id);
            const int level = message->valueHolder<int>("level").value();
            levels[level] = message->valueHolder<long long>("currentBlind").value();
            // The last level lasts to the end: no count down.
            if (message->valueHolder<long long>("nextBlind").value() != levels[level])
            {
                EXPECT_GT(message->valueHolder<int>("levelTime").value(), 0);
            }
            const int resume = message->valueHolder<int>("resumeTime").value();
            EXPECT_LE(resume, 2);
            breakTold = breakTold || resume > 0;
            breakAhead = breakAhead || (!breakTold && message->valueHolder<int>("breakTime").value() > 0);
        }
        else if (type == "GameState")
        {
            ownSeatDealt = true;
            const auto& state = message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
            if (!told)
                lastSeen = state;
            if (state.tablePauseType != 'N')
            {
                EXPECT_EQ(state.tablePauseType, 'T');
                EXPECT_EQ(state.pausedSec, 2);
                pausedState = true;
            }
        }
        else if (type == "LobbyTournamentInfo")
        {
            followedState = message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value().m_state;
        }
        else if (type == "PlayerEndTournamentNotification")
        {
            told = true;
            EXPECT_EQ(message->uintHolder("tableId").value(), c.table);
            const auto& player =
                message->holderAs<Poker::CSelfHolder<Poker::CPlayerInTournamentInfo>>("playerInTournament").value();
            EXPECT_EQ(player.m_id, playerId);
            EXPECT_EQ(player.m_tournamentId, c.id);
            ownPlace = player.m_place;
            EXPECT_EQ(message->valueHolder<bool>("withPrize").value(), player.m_mainPrizeAmount > 0);
        }
    }
    EXPECT_TRUE(seatedDown);
    EXPECT_TRUE(started);
    EXPECT_TRUE(ownSeatDealt);
    ASSERT_TRUE(told);
    // The hand that placed the client reaches it to its end, the table state over with no bet
    // left on the felt (the one that lost it all heard nothing after its all-in, and its table
    // showed its chips in play after it heard its place).
    ASSERT_TRUE(lastSeen.has_value());
    EXPECT_EQ(lastSeen->tableState, 3) << "the last hand's end never reached the client";
    for (const Poker::CClientSeat& seat : lastSeen->seats)
    {
        EXPECT_EQ(seat.bet, 0) << "a bet left on the felt at the hand's end";
    }
    // Following it, the client hears the end with the messages of the step that ended it: the
    // lobby information it was sent last reads the tournament completed (its lobby showed it
    // running until it asked for its list again).
    while (followedState != 'D')
    {
        std::unique_ptr<Poker::CMessage> message = client.next(1000);
        if (!message)
            break;
        if (name(*message) == "LobbyTournamentInfo")
            followedState = message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value().m_state;
    }
    EXPECT_EQ(followedState, 'D');
    EXPECT_TRUE(breakAhead);
    EXPECT_EQ(breakTold, pausedState);
    if (c.lastsToABreak)
    {
        EXPECT_TRUE(pausedState);
    }
    // Each level is told once as it begins, with the blinds of the tournament's structure.
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.begin()->first, 0) << "the first level is level 0";
    EXPECT_EQ(levels.begin()->second, c.firstBlinds[0]);
    if (levels.count(1) != 0)
    {
        EXPECT_EQ(levels.at(1), c.firstBlinds[1]);
    }

    const CLocalRoom::SitAndGoView view = room.tournament(c.id);
    EXPECT_EQ(view.state, 'D');
    EXPECT_EQ(view.entrants, static_cast<std::size_t>(c.places));
    ASSERT_EQ(view.places.size(), static_cast<std::size_t>(c.places));
    std::set<std::int32_t> places;
    std::set<std::int32_t> expected;
    for (std::int32_t place = 1; place <= c.places; ++place) expected.insert(place);
    for (const auto& [player, place] : view.places)
    {
        places.insert(place);
        if (player == playerId)
        {
            EXPECT_EQ(place, ownPlace);
        }
    }
    EXPECT_EQ(places, expected);
    // The buy-in paid, the prize of the place won.
    const auto index = static_cast<std::size_t>(ownPlace - 1);
    const std::int64_t prize = index < c.prizes.size() ? c.prizes[index] : 0;
    ASSERT_EQ(view.balances.count(playerId), 1u);
    EXPECT_EQ(view.balances.at(playerId), prize - c.buyIn);
    if (prize > 0)
    {
        std::int64_t shown = -1;
        std::unique_ptr<Poker::CMessage> message;
        while (shown != 1000000 - c.buyIn + prize && (message = lobby.next(3000)))
            if (name(*message) == "UserDetails")
                shown = playChips(*message);
        EXPECT_EQ(shown, 1000000 - c.buyIn + prize) << "the lobby's balance with the prize";
    }

    // Over: no more entries.
    client.send(*request("RegisterInTournament", {{"tournamentId", std::to_string(c.id).c_str()}}));
    std::unique_ptr<Poker::CMessage> answer;
    while ((answer = client.next(2000)) && name(*answer) != "Result")
    {
    }
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->valueHolder<int>("resultCode").value(), 1);
    // Over: its table is no table to open or follow, refused as one the room does not have.
    const std::string tableText = std::to_string(c.table);
    for (const char* type : {"SelectTable", "SubscribeTable"})
    {
        client.send(*request(type, {{"tableId", tableText.c_str()}}));
        while ((answer = client.next(2000)) && name(*answer) != "Result" && name(*answer) != "GoToTable")
        {
        }
        ASSERT_NE(answer, nullptr) << type;
        ASSERT_EQ(name(*answer), "Result") << type << ": the table of a tournament over was opened";
        EXPECT_EQ(answer->valueHolder<int>("resultCode").value(), 1) << type;
        EXPECT_EQ(std::string(answer->valueHolder<zad::base::CStringUtf8>("text").value().c_str()), "No such table.");
    }
}

TEST(LocalRoomSitAndGoTest, FromRegistrationToOneWinner)
{
    playToOneWinner({"Sit&Go", 501, 9501, 6, {10, 15}, {3000, 1800, 1200}, 1000, 1500});
}

TEST(LocalRoomScheduledTournamentTest, StartsAtItsTimeAndPlaysToOneWinner)
{
    playToOneWinner({"scheduled", 502, 9502, 9, {25, 50}, {22500, 13500, 9000}, 5000, 3000, true});
}

// The scheduled tournament sells rebuys in its first two levels to an entry at or below its
// starting chips, two at most, and the add-on in the second level; the price comes off the
// play-money balance, the chips play from the next hand, and the entry's status tells the rebuys
// left. A rebuy not offered now is refused in the RebuyNotification, with one log line.
TEST(LocalRoomScheduledTournamentTest, RebuysAreSoldWhereOfferedAndRefusedElsewhere)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 60000;  // the client's turn holds its table in the first level
    options.scheduledStartSeconds = 1;
    options.seed = 6;
    // The room's time moves with its passes: the cup starts two hundred passes after the room,
    // however slowly a loaded machine turns them, which leaves the client its entry first.
    options.passClockMs = 5;
    options.passRestMs = 5;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "rebuyer"}}));
    auto login = client.expect("Result");
    ASSERT_NE(login, nullptr);
    const auto playerId =
        static_cast<std::uint32_t>(std::stoul(login->valueHolder<zad::base::CStringUtf8>("text").value().c_str()));
    client.send(*request("RegisterInTournament", {{"tournamentId", "502"}}));
    auto registered = client.expect("Result");
    ASSERT_NE(registered, nullptr);
    ASSERT_EQ(registered->valueHolder<int>("resultCode").value(), 0) << "entered before the start";
    std::unique_ptr<Poker::CMessage> message;
    while ((message = client.next(10000)) && name(*message) != "TournamentSeatedDown")
    {
    }
    ASSERT_NE(message, nullptr) << "the tournament started";
    // The lobby information tells the rebuys: the table offers one only up to its threshold.
    client.send(*request("GetLobbyTournamentInfo", {{"tournamentId", "502"}}));
    while ((message = client.next(5000)) && name(*message) != "LobbyTournamentInfo")
    {
    }
    ASSERT_NE(message, nullptr);
    const auto info = message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
    EXPECT_EQ(info.m_rebuyHiChipsAmountThreshold, 3000);
    EXPECT_EQ(info.m_numRebuyAllowed, 2u);
    EXPECT_EQ(info.m_rebuyChipsAmount, 3000);
    EXPECT_EQ(info.m_rebuyChipsCost, 5000);
    EXPECT_EQ(info.m_addonChipsAmount, 5000);
    // Its flags say rebuys and an add-on are sold (the details read "None" without them), in the
    // lists too; the Sit&Go sells neither.
    EXPECT_EQ(info.m_flags & 0x5000u, 0x5000u);
    client.send(*request("GetTournamentsList", {{"tournamentType", "-1"}}));
    while ((message = client.next(5000)) && name(*message) != "TournamentsList")
    {
    }
    ASSERT_NE(message, nullptr);
    using Rows = Poker::CVecHolder<Poker::CTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
    std::map<std::uint32_t, std::uint32_t> flagsOf;
    for (const Poker::CTournamentInfo& row : message->holderAs<Rows>("tournaments").values())
        flagsOf[row.m_id] = row.m_flags;
    ASSERT_EQ(flagsOf.count(502), 1u);
    ASSERT_EQ(flagsOf.count(501), 1u);
    EXPECT_EQ(flagsOf[502] & 0x5000u, 0x5000u);
    EXPECT_EQ(flagsOf[501] & 0x5000u, 0u);

    // The answer to the request just sent: its RebuyNotification or status, the table's
    // traffic and the statuses the room sends of itself passed over.
    const auto answerTo = [&](const Poker::CMessage& asked)
    {
        std::unique_ptr<Poker::CMessage> reply;
        while ((reply = client.next(5000)))
        {
            const std::string type = name(*reply);
            if ((type == "RebuyNotification" || type == "PlayerInTournamentStatusNotification") &&
                reply->uintHolder("srcMsgId").value() == asked.id())
                return reply;
        }
        return reply;
    };
    const struct
    {
        const char* tournament;
        char kind;
        bool success;
        const char* text;
        std::uint32_t rebuysTaken;  // the status after it
        std::uint32_t rebuysLeft;   // what the table shows as its rebuy figure
        bool rebuyAllowed;
    } cases[] = {
        {"502", 'A', false, "no add-on now", 0, 2, true},
        {"502", 'R', true, "", 1, 1, false},
        {"502", 'R', false, "chips above the rebuy threshold", 1, 1, false},
        {"502", 'X', false, "no rebuy of kind 88", 1, 1, false},
        {"777", 'R', false, "no tournament 777", 1, 1, false},
        {"501", 'R', false, "the tournament is not under way", 1, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.tournament) + " " + c.kind);
        auto asked = request("RebuyRequest", {{"tournamentId", c.tournament},
                                              {"type", std::to_string(static_cast<int>(c.kind)).c_str()}});
        client.send(*asked);
        auto reply = answerTo(*asked);
        ASSERT_NE(reply, nullptr);
        ASSERT_EQ(name(*reply), "RebuyNotification");
        EXPECT_EQ(reply->valueHolder<bool>("success").value(), c.success);
        EXPECT_EQ(std::string(reply->valueHolder<zad::base::CStringUtf8>("text").value().c_str()), c.text);
        EXPECT_EQ(reply->valueHolder<int>("type").value(), static_cast<int>(c.kind));

        auto ask = request("PlayerInTournamentStatusRequest", {{"tournamentId", "502"}});
        client.send(*ask);
        auto status = answerTo(*ask);
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->valueHolder<bool>("isRebuyPeriodActive").value());
        EXPECT_FALSE(status->valueHolder<bool>("isAddonPeriodActive").value());
        // The rebuys left of the two (the table read "Rebuys 2" after one was bought).
        EXPECT_EQ(status->uintHolder("numberOfRebuyAllowed").value(), c.rebuysLeft);
        EXPECT_EQ(status->uintHolder("numberOfRebuyConsumed").value(), c.rebuysTaken);
        EXPECT_EQ(status->valueHolder<bool>("rebuyAllowedPersonal").value(), c.rebuyAllowed);
        EXPECT_EQ(status->uintHolder("finalTournamentTableId").value(), 9502u);
    }
    // The buy-in and one rebuy paid.
    EXPECT_EQ(room.tournament(502).balances.at(playerId), -10000);
    // The lobby information counts the rebuy bought (its lobby said "Re-buys 0" after one).
    client.send(*request("GetLobbyTournamentInfo", {{"tournamentId", "502"}}));
    while ((message = client.next(5000)) && name(*message) != "LobbyTournamentInfo")
    {
    }
    ASSERT_NE(message, nullptr);
    const auto after = message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
    EXPECT_EQ(after.m_numberOfRebuyMade, 1u);
    EXPECT_EQ(after.m_numberOfAddonMade, 0u);
}

// An entry that runs out of chips in the cup's rebuy levels is told it may rebuy (it finished at
// once, with no rebuy offered), buys back in, and plays on with the chips bought.
TEST(LocalRoomScheduledTournamentTest, AnEntryOutOfChipsInTheRebuyLevelsIsOfferedItsRebuy)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 60000;
    options.scheduledStartSeconds = 1;
    options.seed = 3;
    options.passClockMs = 5;
    options.passRestMs = 5;
    options.cashTablesDeal = false;
    options.rebuyDecisionMs = 5000;
    CLocalRoom room(options);
    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "rebuyer"}}));
    ASSERT_NE(client.expect("Result"), nullptr);
    client.send(*request("RegisterInTournament", {{"tournamentId", "502"}}));
    auto registered = client.expect("Result");
    ASSERT_NE(registered, nullptr);
    ASSERT_EQ(registered->valueHolder<int>("resultCode").value(), 0);

    // All in at every turn, until the chips are gone and the room waits for the rebuy.
    bool offered = false;
    bool bought = false;
    bool backInPlay = false;
    std::uint32_t lastHand = 0;
    std::uint32_t handOffered = 0;  // the hand that took the chips
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && !backInPlay)
    {
        std::unique_ptr<Poker::CMessage> message = client.next(200);
        if (!message)
            continue;
        const std::string type = name(*message);
        if (type == "PlayerEndTournamentNotification")
            break;
        if (type == "PlayerInTournamentStatusNotification" && !offered &&
            message->valueHolder<bool>("awaitingPlayerRebuyAddonDecision").value())
        {
            offered = true;
            handOffered = lastHand;
            EXPECT_TRUE(message->valueHolder<bool>("rebuyAllowedPersonal").value());
            client.send(*request("RebuyRequest", {{"tournamentId", "502"}, {"type", std::to_string('R').c_str()}}));
        }
        else if (type == "RebuyNotification")
        {
            EXPECT_TRUE(message->valueHolder<bool>("success").value())
                << message->valueHolder<zad::base::CStringUtf8>("text").value().c_str();
            bought = message->valueHolder<bool>("success").value();
        }
        else if (type == "GameState")
        {
            const auto& state = message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
            if (state.clientIdx >= state.seats.size())
                continue;
            lastHand = state.gameId;
            if (bought && state.gameId != handOffered && state.seats[state.clientIdx].cash > 0)
                backInPlay = true;
            if (state.activeIdx == state.clientIdx && !offered)
                client.send(*request("PlayEx", {{"tableId", "9502"}, {"action", "28"}}));
        }
    }
    ASSERT_TRUE(offered) << "no rebuy offered to the entry out of chips";
    EXPECT_TRUE(bought);
    EXPECT_TRUE(backInPlay) << "the chips bought play in the next hand";
}

// At its time the scheduled tournament starts whether a client entered or not, its places all
// taken by scripted players; before it, it takes entries.
TEST(LocalRoomScheduledTournamentTest, StartsAtItsTimeWithoutEntries)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.scheduledStartSeconds = 1;
    options.breakMs = 300;
    options.seed = 4;
    options.passRestMs = 1;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    EXPECT_EQ(room.tournament(502).state, 'G');
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && room.tournament(502).state == 'G')
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NE(room.tournament(502).state, 'G');
    EXPECT_EQ(room.tournament(502).entrants, 9u);
    // The Sit&Go waits for a client's entry.
    EXPECT_EQ(room.sitAndGo().state, 'G');
    EXPECT_EQ(room.tournament(999).entrants, 0u);
    // A client that follows the running tournament on its game server gets its lobby information
    // from there, with the table and the players it seats; an unknown tournament is refused.
    {
        RoomClient watcher(room.gamePort());
        watcher.send(*request("Login", {{"login", "watcher"}}));
        ASSERT_NE(watcher.expect("Result"), nullptr);
        // The next message of that type, the others passed over (the table's states, a level);
        // however long the tournament takes to get there on a loaded machine, until the end.
        const auto nextOf = [&deadline](RoomClient& client, const char* type)
        {
            while (std::chrono::steady_clock::now() < deadline + std::chrono::seconds(60))
            {
                std::unique_ptr<Poker::CMessage> message = client.next(200);
                if (message && name(*message) == type)
                    return message;
            }
            return std::unique_ptr<Poker::CMessage>();
        };
        watcher.send(*request("SubscribeTournament", {{"tournamentId", "502"}}));
        // Following it, the connection may hear of the tournament as players finish.
        auto subscribed = nextOf(watcher, "Result");
        ASSERT_NE(subscribed, nullptr);
        EXPECT_EQ(subscribed->valueHolder<int>("resultCode").value(), 0);
        auto info = nextOf(watcher, "LobbyTournamentInfo");
        ASSERT_NE(info, nullptr);
        using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
        const auto& tables = info->holderAs<TableList>("tables");
        ASSERT_EQ(tables.count(), 1u);
        EXPECT_EQ(tables.at(0).m_id, 9502u);
        EXPECT_GE(tables.at(0).m_plrs, 2u);
        EXPECT_LE(tables.at(0).m_plrs, 9u);
        // The players still in are those its one table seats, of the nine entries.
        const auto record = info->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
        EXPECT_EQ(record.m_plrs[1], 9u);
        if (record.m_state == 'R')
        {
            EXPECT_EQ(record.m_plrs[0], tables.at(0).m_plrs);
        }
        // The table's row gives its stacks: smallest, largest, average.
        const auto spread = tables.at(0).m_cash;
        EXPECT_GT(spread[0], 0);
        EXPECT_LE(spread[0], spread[2]);
        EXPECT_LE(spread[2], spread[1]);
        // Its players are every entrant, scripted ones too: the tournament lobby's Players tab
        // counted nine and listed none while the entrants were the room's own players.
        using Rows = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
        EXPECT_EQ(info->holderAs<Rows>("players").count(), 9u);
        watcher.send(*request("GetTournamentPlayers", {{"tournamentId", "502"}, {"offset", "0"}, {"amount", "-1"}}));
        auto players = nextOf(watcher, "TournamentPlayers");
        ASSERT_NE(players, nullptr);
        ASSERT_EQ(players->holderAs<Rows>("players").count(), 9u);
        EXPECT_EQ(players->valueHolder<int>("totalAmount").value(), 9);
        EXPECT_FALSE(players->holderAs<Rows>("players").at(0).m_nick.empty());
        EXPECT_EQ(players->holderAs<Rows>("ownPlayers").count(), 0u) << "the watcher holds no entry";
        // Following the tournament, its lobby is told the level being played.
        auto told = nextOf(watcher, "TournamentState");
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->uintHolder("tournamentId").value(), 502u);
        EXPECT_GE(told->valueHolder<long long>("currentBlind").value(), 25);
        // When players finish, the follower is sent the lobby information again, counted anew.
        auto pushed = nextOf(watcher, "LobbyTournamentInfo");
        ASSERT_NE(pushed, nullptr);
        const auto later = pushed->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
        EXPECT_LT(later.m_plrs[0], 9u);
        EXPECT_EQ(later.m_plrs[1], 9u);
        watcher.send(*request("SubscribeTournament", {{"tournamentId", "777"}}));
        auto refused = nextOf(watcher, "Result");
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->valueHolder<int>("resultCode").value(), 1);
        watcher.send(*request("UnsubscribeTournament", {{"tournamentId", "502"}}));
        auto unsubscribed = nextOf(watcher, "Result");
        ASSERT_NE(unsubscribed, nullptr);
        EXPECT_EQ(unsubscribed->valueHolder<int>("resultCode").value(), 0);
        // Watching the table, another connection is told the level being played.
        RoomClient onlooker(room.gamePort());
        onlooker.send(*request("SelectTable", {{"tableId", "9502"}}));
        auto level = nextOf(onlooker, "TournamentState");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->uintHolder("tournamentId").value(), 502u);
        EXPECT_GE(level->valueHolder<long long>("currentBlind").value(), 25);
    }
    // Every one of the nine scripted players sat and finished in a place.
    while (std::chrono::steady_clock::now() < deadline + std::chrono::seconds(60) && room.tournament(502).state != 'D')
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(room.tournament(502).state, 'D');
    std::set<std::int32_t> places;
    for (const auto& [player, place] : room.tournament(502).places) places.insert(place);
    EXPECT_EQ(places, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Nobody is seated any more; the entries stay counted.
    RoomClient follower(room.gamePort());
    follower.send(*request("Login", {{"login", "follower"}}));
    ASSERT_NE(follower.expect("Result"), nullptr);
    follower.send(*request("SubscribeTournament", {{"tournamentId", "502"}}));
    ASSERT_NE(follower.expect("Result"), nullptr);
    auto done = follower.expect("LobbyTournamentInfo");
    ASSERT_NE(done, nullptr);
    const auto record = done->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
    EXPECT_EQ(record.m_state, 'D');
    EXPECT_EQ(record.m_plrs[0], 0u);
    EXPECT_EQ(record.m_plrs[1], 9u);
}

}  // namespace
}  // namespace zad_local_room_sit_and_go_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_sit_and_go_test
{
namespace
{

// The next message of that type, the others passed over; null by the deadline.
std::unique_ptr<Poker::CMessage> nextOf(RoomClient& client, const std::string& type)
{
    std::unique_ptr<Poker::CMessage> message;
    while ((message = client.next(10000)) && name(*message) != type)
    {
    }
    return message;
}

std::vector<std::string> uintList(const Poker::CMessage& message, const char* field)
{
    std::vector<std::string> out;
    using List = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
    for (unsigned int value : message.holderAs<List>(field).values())
        out.push_back(std::to_string(value));
    return out;
}

// The Spin&Go panel's request for the room's level enters the player (another level is refused);
// scripted players fill the other two places; the player's lobby hears of the prizes the Spin&Go
// may draw, then the table seats it; the lobby information carries the drawn prize.
// The cup's levels rise by its table's clock: a client slow to act slows the hands, not the
// levels. Whoever follows the tournament is told each level once, as it begins, and the next
// level comes when the count down told runs out: never the same level again with a new count
// down (the lobby read "Next level in" restarting while the level stayed), never "0 s" of a
// level still played.
TEST(LocalRoomScheduledTournamentTest, EachLevelIsToldOnceAndEndsWhenItsCountDownRunsOut)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 700;  // the client never acts: its turns run to the time-out
    options.scheduledStartSeconds = 1;
    options.breakMs = 1000;
    options.seed = 5;
    options.passRestMs = 1;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "slowcoach"}}));
    ASSERT_NE(client.expect("Result"), nullptr);
    client.send(*request("RegisterInTournament", {{"tournamentId", "502"}}));
    ASSERT_NE(client.expect("Result"), nullptr);
    RoomClient follower(room.gamePort());
    follower.send(*request("Login", {{"login", "follower"}}));
    ASSERT_NE(follower.expect("Result"), nullptr);
    follower.send(*request("SubscribeTournament", {{"tournamentId", "502"}}));

    using Steady = std::chrono::steady_clock;
    std::vector<std::int32_t> levels;
    Steady::time_point runsOut{};
    bool countingDown = false;
    const auto until = Steady::now() + std::chrono::seconds(8);
    while (Steady::now() < until && room.tournament(502).state != 'D')
    {
        client.next(0);  // the seated client's traffic, read past
        auto message = follower.next(50);
        if (!message || name(*message) != "TournamentState")
            continue;
        const auto arrived = Steady::now();
        const std::int32_t level = message->valueHolder<int>("level").value();
        const std::int32_t seconds = message->valueHolder<int>("levelTime").value();
        const std::int32_t resume = message->valueHolder<int>("resumeTime").value();
        if (!levels.empty())
        {
            EXPECT_GT(level, levels.back()) << "level " << level << " told again";
            if (countingDown)
            {
                // The seconds told are whole, rounded up; two seconds' grace for a loaded machine.
                EXPECT_GE(arrived, runsOut - std::chrono::seconds(1)) << "level " << levels.back() << " cut short";
                EXPECT_LE(arrived, runsOut + std::chrono::seconds(2)) << "level " << levels.back() << " counted out";
            }
        }
        levels.push_back(level);
        // A level lasts the second its record tells in these tests, a break before it added.
        if (seconds > 0)
        {
            EXPECT_EQ(seconds, 1 + resume) << "level " << level;
        }
        countingDown = seconds > 0;
        runsOut = arrived + std::chrono::seconds(seconds);
    }
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), 0);
    EXPECT_GE(levels.size(), 3u);
    if (room.tournament(502).state != 'D' && countingDown)
    {
        EXPECT_LE(Steady::now(), runsOut + std::chrono::seconds(2)) << "level " << levels.back() << " counted out";
    }
}

TEST(LocalRoomSpinAndGoTest, ARegistrationSeatsThePlayerAfterThePrizePools)
{
    LocalRoomOptions options;
    options.tls = false;
    options.stepMs = 5;
    options.handPauseMs = 10;
    options.turnTimeoutMs = 40;
    options.sitAndGoFillMs = 300;
    options.spinSlotMachineMs = 1500;
    options.seed = 5;
    options.passRestMs = 1;
    options.cashTablesDeal = false;
    CLocalRoom room(options);
    EXPECT_EQ(room.tournament(503).state, 'G');
    RoomClient lobby(room.lobbyPort());
    lobby.send(*request("Login", {{"login", "spinner"}}));
    RoomClient client(room.gamePort());
    client.send(*request("Login", {{"login", "spinner"}}));
    ASSERT_NE(client.expect("Result"), nullptr);

    lobby.send(*request("RegisterInSpinTournamentsRequest",
                        {{"moneyType", "80"}, {"buyInFrom", "200"}, {"buyInTo", "200"}, {"numberOfTournaments", "1"},
                         {"prizeTableName", "Spin3"}}));
    auto refused = nextOf(lobby, "RegisterInSpinTournamentsResponse");
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->valueHolder<bool>("success").value());
    EXPECT_TRUE(uintList(*refused, "tournamentIdxs").empty());
    EXPECT_EQ(room.tournament(503).entrants, 0u);

    lobby.send(*request("RegisterInSpinTournamentsRequest",
                        {{"moneyType", "80"}, {"buyInFrom", "100"}, {"buyInTo", "100"}, {"numberOfTournaments", "3"},
                         {"prizeTableName", "Spin3"}}));
    auto taken = nextOf(lobby, "RegisterInSpinTournamentsResponse");
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->valueHolder<bool>("success").value());
    EXPECT_EQ(uintList(*taken, "tournamentIdxs"), std::vector<std::string>{"503"});

    // The lobby: the pools, then the start.
    std::vector<std::string> lobbyOrder;
    std::vector<std::string> pools;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && lobbyOrder.size() < 2)
    {
        std::unique_ptr<Poker::CMessage> message = lobby.next(200);
        if (!message)
            continue;
        const std::string type = name(*message);
        if (type == "SpinTournamentExtendedInfo")
        {
            EXPECT_EQ(message->uintHolder("tournamentId").value(), 503u);
            using Funds = Poker::CVecHolder<long long, Poker::CListSpecificSerializer<long long>>;
            for (long long amount : message->holderAs<Funds>("allPossiblePrizePools").values())
                pools.push_back(std::to_string(amount));
            lobbyOrder.push_back(type);
        }
        else if (type == "TournamentStarted")
        {
            const auto info = message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
            EXPECT_EQ(info.m_spinTotalPrizeAmount, 500);
            EXPECT_EQ(info.prizePool(), 500);
            lobbyOrder.push_back(type);
        }
    }
    EXPECT_EQ(lobbyOrder, (std::vector<std::string>{"SpinTournamentExtendedInfo", "TournamentStarted"}));
    EXPECT_EQ(pools, (std::vector<std::string>{"300", "500", "1000", "3000"}));
    std::unique_ptr<Poker::CMessage> seated;
    while ((seated = client.next(10000)) && name(*seated) != "TournamentSeatedDown")
    {
    }
    ASSERT_NE(seated, nullptr);
    const auto seatedAt = std::chrono::steady_clock::now();
    EXPECT_EQ(seated->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_id, 9503u);
    EXPECT_EQ(room.tournament(503).entrants, 3u);

    // The first hand waits while the player's slot machine spins (it was dealt under the reels);
    // the table opened meanwhile shows its three players seated (it showed every seat free).
    client.send(*request("SubscribeTable", {{"tableId", "9503"}}));
    std::size_t seatedWhileWaiting = 0;
    std::unique_ptr<Poker::CMessage> state;
    while ((state = client.next(10000)))
    {
        if (name(*state) != "GameState")
            continue;
        const auto& game = state->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
        if (game.tableState == 1)
            break;
        if (game.tableState == 0)
            seatedWhileWaiting = static_cast<std::size_t>(std::count_if(
                game.seats.begin(), game.seats.end(), [](const Poker::CClientSeat& seat) { return seat.id != 0; }));
    }
    ASSERT_NE(state, nullptr) << "no hand dealt at the Spin&Go";
    EXPECT_EQ(seatedWhileWaiting, 3u);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - seatedAt).count(),
              1300);
}

// With the room's switch a lobby login alone enters the player.
TEST(LocalRoomSpinAndGoTest, TheSwitchEntersAPlayerAtLogin)
{
    LocalRoomOptions options;
    options.tls = false;
    options.sitAndGoFillMs = 600000;
    options.spinOnLogin = true;
    CLocalRoom room(options);
    RoomClient lobby(room.lobbyPort());
    lobby.send(*request("Login", {{"login", "spinner"}}));
    ASSERT_NE(nextOf(lobby, "Result"), nullptr);
    EXPECT_EQ(room.tournament(503).entrants, 1u);
    // A second login of the same player keeps its one entry.
    RoomClient again(room.lobbyPort());
    again.send(*request("Login", {{"login", "spinner"}}));
    ASSERT_NE(nextOf(again, "Result"), nullptr);
    EXPECT_EQ(room.tournament(503).entrants, 1u);
}

}  // namespace
}  // namespace zad_local_room_sit_and_go_test
}  // namespace zad::localroom
