// The local room's answers about a player's own hands and tournaments, over a lobby of the
// scripted room and hands kept as the room's tables keep them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "devtools/local_room/club_history_rules.h"
#include "devtools/local_room/hands_history_rules.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/history_player_in_tournament_rec.h"
#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hands_history_rules_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;

// The install calls below hand over a lambda that returns this for whatever argument it gets, so
// each request in these tests is answered as coming from this player. The hands are recorded under
// the same number.
constexpr std::uint32_t kPlayer = 7;
// Table 201 carries this number in m_tour, and the install calls take it too. The requests spell
// it out as the text "501", so those strings must change together with it.
constexpr std::uint32_t kSitAndGo = 501;

// A tournament of 0 makes a cash table. The fields not set here keep their defaults; the currency
// test sets m_moneyType itself.
Poker::CTableInfo table(std::uint32_t id, std::uint32_t tournament, const char* name)
{
    Poker::CTableInfo info;
    info.m_id = id;
    info.m_tour = tournament;
    info.m_name = name;
    return info;
}

// A hand at the table: the player at seat 0 against a scripted one, who folds.
zad::test::Hand hand(std::uint32_t tableId, std::uint32_t gameId)
{
    zad::test::HandBuilder b;
    // With two players the button posts the small blind and acts first, which is why seat 3 opens
    // the betting below.
    b.table(tableId).gameId(gameId).seats(6).blinds(5, 10).sit(0, kPlayer, "me", 1000);
    b.sit(3, 12, "bob", 1000).client(0).button(3).start();
    b.post(3, "sb", 5).post(0, "bb", 10);
    b.deal(0, {"As", "Ad"}).deal(3, {"7c", "7d"});
    // The pot is the two blinds, 5 + 10 = 15, and the player put in 10 of it. The player nets +5
    // and ends at 1005, while bob ends at 995; the expected results in the tests below rest on
    // these numbers.
    b.act(3, "fold").collect().win(0, 15).finish();
    return b.build();
}

// Records a whole hand at the table, once as a watcher's view (player 0) and, when seated is true,
// also as kPlayer's own view. That second record is what makes it a hand of the player's in the
// lists; without it the hand counts as only watched.
void keep(zad::test::HandArchive& archive, const Poker::CTableInfo& info, std::uint32_t gameId, bool seated)
{
    // The loop may run over a temporary hand because messages is a data member, so binding to it
    // keeps the whole hand alive until the loop ends.
    for (const auto& message : hand(info.m_id, gameId).messages)
    {
        // The two views are recorded message by message, not one whole hand after the other, so
        // both advance through the hand together.
        archive.record(info, *message, 0);
        if (seated)
            archive.record(info, *message, kPlayer);
    }
}

// Sends one request built from text fields and waits for a message of the type named in answer,
// which may also be a refusal such as "Result". Callers check the pointer for null first. They
// also keep it while they read, since the rows they take by reference live inside the message.
std::unique_ptr<Poker::CMessage> ask(RoomClient& client, const std::string& type,
                                     std::initializer_list<std::pair<const char*, std::string>> fields,
                                     const std::string& answer)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    client.send(*message);
    return client.expect(answer);
}

// Keeps the order of the reply's rows, so a comparison with an expected list also checks the order
// in which the hands are listed.
std::vector<std::uint32_t> gameIds(const Poker::CMessage& reply)
{
    std::vector<std::uint32_t> ids;
    for (const auto& row : reply.holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").values())
        ids.push_back(row.m_gameId);
    return ids;
}

// With a bound on the hands only watched, the oldest of those go as new ones come; the hands a
// player played from a seat stay, and so do other tables' hands.
TEST(LocalRoomHandsHistoryTest, HandsOnlyWatchedAreKeptUpToTheirBound)
{
    zad::test::HandArchive archive;
    // The bound counts watched hands for each table by itself. At table 101 the watched hands come
    // as 1, 4, 5, 7: hand 5 pushes out 1 and hand 7 pushes out 4, leaving 5 and 7.
    archive.setWatchedHandsPerTable(2);
    const Poker::CTableInfo cash = table(101, 0, "Cash");
    const Poker::CTableInfo other = table(102, 0, "Other");
    keep(archive, cash, 1, false);
    keep(archive, cash, 2, true);
    keep(archive, other, 3, false);
    keep(archive, cash, 4, false);
    keep(archive, cash, 5, false);
    keep(archive, cash, 6, true);
    keep(archive, cash, 7, false);
    // Hands 2 and 6 were played from a seat and do not use up the bound, so four hands remain
    // although it is 2. Hand 1 went even though the played hand 2 came after it.
    EXPECT_EQ(archive.gameIds(101), (std::vector<std::uint32_t>{2, 5, 6, 7}));
    // The single watched hand here is older than three of the watched hands at table 101, yet it
    // stays, because the other table's hands do not count against it.
    EXPECT_EQ(archive.gameIds(102), (std::vector<std::uint32_t>{3}));
}

// Keeps one played cash hand, one watched cash hand and one tournament hand, then asks for them
// through the lobby with different filters. Each kept hand carries the time of this run, so the
// periods are worked out from the current UTC day.
TEST(LocalRoomHandsHistoryTest, APlayerFindsTheirOwnHandsAndTournamentsOfThePeriod)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    zad::test::HandArchive archive;
    const Poker::CTableInfo cash = table(101, 0, "Cash");
    const Poker::CTableInfo sitAndGo = table(201, kSitAndGo, "Duel");
    keep(archive, cash, 9001, true);
    keep(archive, cash, 9002, false);  // watched only
    keep(archive, sitAndGo, 9003, true);
    // Installed before the catch-all rule below, so this one gets the first look at each
    // GetHandsHistory and passes on those that name a table.
    installPlayerHandsHistory(room, archive, [](std::size_t) { return kPlayer; }, kSitAndGo);
    // A table's own list goes to the rules after these.
    room.addRule(zad::test::RoomRule::on("GetHandsHistory").at("lobby").withReply([](const zad::test::RoomMessage& r) {
        auto reply = GameRoom::create("HandsHistory");
        reply->uintHolder("srcMsgId").setValue(r.id);
        return reply;
    }));
    RoomClient client(room.port("lobby"));

    const std::string now = zad::base::utcNowAsString().c_str();
    // The first ten characters are the date, so this is midnight at the start of the current UTC
    // day.
    const std::string today = now.substr(0, 10) + " 00:00:00";
    // 86400 seconds are one day, so this is the midnight before.
    const std::string yesterday = std::string(zad::base::addSeconds(zad::base::CStringUtf8(today.c_str()), -86400).c_str());
    // Both ends of the first period are today's midnight, yet a hand played later in the day is
    // expected in it: dateTo takes in its whole day. An empty date leaves that end open.
    const struct
    {
        std::string tournament;
        std::string tableId;
        std::string from;
        std::string to;
        std::vector<std::uint32_t> games;
    } periods[] = {
        {"0", "0", today, today, {9001}},                       // today's cash hands, the watched one left out
        {"0", "0", yesterday, yesterday, {}},                   // a day before them
        {"0", "0", "", "", {9001}},                             // open both ways
        {"501", "0", "2016-01-01 00:00:00", "", {9003}},        // the tournament's hands
        {"502", "0", "2016-01-01 00:00:00", "", {}},            // another tournament's
        {"0", "101", today, today, {}},                         // a table's list is not the player's
    };
    // The periods share one connection and one archive, so a request must leave the kept hands as
    // they were for the next one.
    for (const auto& p : periods)
    {
        auto reply = ask(client, "GetHandsHistory",
                         {{"tournamentId", p.tournament}, {"tableId", p.tableId}, {"dateFrom", p.from}, {"dateTo", p.to}},
                         "HandsHistory");
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(gameIds(*reply), p.games) << p.tournament << " " << p.tableId << " " << p.from << " " << p.to;
    }
    // Asks again for today's cash hands, this time to look at the fields of the row and not just
    // its game id.
    auto row = ask(client, "GetHandsHistory", {{"tournamentId", "0"}, {"tableId", "0"}, {"dateFrom", today}, {"dateTo", today}},
                   "HandsHistory");
    ASSERT_NE(row, nullptr);
    const auto& rows = row->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").values();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_tableId, 101u);
    EXPECT_TRUE(rows[0].m_replayReady);
    // Only the player's own two hole cards belong in the row; the hand was dealt four cards in
    // all.
    EXPECT_EQ(rows[0].m_handCards.cards().size(), 2u);

    // The tournaments: the Sit&Go the player played today, none the day before.
    auto tournaments = ask(client, "HistoryPlayerInTournamentReqest", {{"dateFrom", today}, {"dateTo", today}},
                           "HistoryPlayerInTournamentResponse");
    ASSERT_NE(tournaments, nullptr);
    const auto& items =
        tournaments->holderAs<Poker::CVectorFieldDescriptor<Poker::CHistoryPlayerInTournamentRec>::Holder>("items")
            .values();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_tournamentId, kSitAndGo);
    EXPECT_EQ(items[0].m_tournamentType, 'G');
    // The tournament has no record of its own in this test, so its name can only come from the
    // table it was played at.
    EXPECT_EQ(std::string(items[0].m_tournamentName.c_str()), "Duel");
    auto before = ask(client, "HistoryPlayerInTournamentReqest", {{"dateFrom", yesterday}, {"dateTo", yesterday}},
                      "HistoryPlayerInTournamentResponse");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->holderAs<Poker::CVectorFieldDescriptor<Poker::CHistoryPlayerInTournamentRec>::Holder>("items")
                    .values()
                    .empty());
}

// The club owner history of the room as one club: the player's cash table and Sit&Go of the
// period, the players' rows in the details, and the details of a table the player never sat at
// refused.
TEST(LocalRoomHandsHistoryTest, TheClubResultsAreThePlayersTablesAndTournaments)
{
    // The hands go into the archive owned by the script, because installClubOwnerHistory is given
    // the script and reads its hands from there.
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    zad::test::HttpServer http;
    zad::test::RoomScript script(room, http);
    const Poker::CTableInfo cash = table(101, 0, "Cash");
    const Poker::CTableInfo watched = table(102, 0, "Watched");
    const Poker::CTableInfo sitAndGo = table(201, kSitAndGo, "Duel");
    // Two hands at the same table, to tell sums over hands apart from amounts that count once for
    // each player.
    keep(script.handArchive(), cash, 9001, true);
    keep(script.handArchive(), cash, 9002, true);
    keep(script.handArchive(), watched, 9003, false);
    keep(script.handArchive(), sitAndGo, 9004, true);
    installClubOwnerHistory(room, script, [](std::size_t) { return kPlayer; }, kSitAndGo);
    RoomClient client(room.port("lobby"));

    const std::string now = zad::base::utcNowAsString().c_str();
    const std::string today = now.substr(0, 10) + " 00:00:00";
    auto totals = ask(client, "GetClubOwnerHistoryStep1Total", {{"dateFrom", today}, {"dateTo", today}},
                      "ClubOwnerHistoryStep1Total");
    ASSERT_NE(totals, nullptr);
    const auto& tables =
        totals->holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTable>::Holder>("tables").values();
    // Table 102 is absent because its one hand was only watched, and table 201 is listed under the
    // tournaments instead.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].m_tableId, 101u);
    EXPECT_EQ(tables[0].m_clubId, zad::test::HandArchive::kClubId);
    // Two players brought 1000 each. The stacks start at 1000 again in the second hand, but that
    // is not counted as new money, or the sum would be 4000.
    EXPECT_EQ(tables[0].m_sumToTable, 2000);
    // The totals leave the players out; their rows come with the details request for one table.
    EXPECT_TRUE(tables[0].m_playersInfo.empty());
    const auto& tournaments =
        totals->holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTournament>::Holder>("tournaments")
            .values();
    ASSERT_EQ(tournaments.size(), 1u);
    EXPECT_EQ(tournaments[0].m_tournamentId, kSitAndGo);
    EXPECT_EQ(tournaments[0].m_tourType, 'G');
    // The stack each player started the tournament hand with, not the sum of both.
    EXPECT_EQ(tournaments[0].m_initialFunds, 1000);

    auto details = ask(client, "GetClubOwnerHistoryStep2TableDetails",
                       {{"tableId", "101"}, {"dateFrom", today}, {"dateTo", today}}, "ClubOwnerHistoryStep2TableDetails");
    ASSERT_NE(details, nullptr);
    const auto& players =
        details->holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTable>>("table").value().m_playersInfo;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].m_playerId, kPlayer);
    EXPECT_EQ(players[0].m_toTable, 1000);
    // The stack at the end of the last hand: 1000 less the blind of 10 plus the pot of 15. Both
    // hands end so, and the wins are not added up to 1010.
    EXPECT_EQ(players[0].m_fromTable, 1005);
    EXPECT_EQ(players[0].m_sumHands, 2u);
    EXPECT_EQ(players[1].m_fromTable, 995);

    auto entrants = ask(client, "GetClubOwnerHistoryStep2TournamentDetails",
                        {{"tournamentId", "501"}, {"dateFrom", today}, {"dateTo", today}},
                        "ClubOwnerHistoryStep2TournamentDetails");
    ASSERT_NE(entrants, nullptr);
    const auto& rows =
        entrants->holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTournament>>("tournament").value().m_playersInfo;
    // The tournament details hold one row for each player of its hand. Places count from 0, and
    // the larger finishing stack, 1005 against bob's 995, has place 0.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_playerId, kPlayer);
    EXPECT_EQ(rows[0].m_place, 0u);
    EXPECT_EQ(rows[0].m_finishStack, 1005);
    EXPECT_EQ(rows[1].m_place, 1u);

    // The player has no seated hand at table 102, so the answer is a Result with code 1 and not an
    // empty details message. Waiting for the details type here would find nothing.
    auto refused = ask(client, "GetClubOwnerHistoryStep2TableDetails",
                       {{"tableId", "102"}, {"dateFrom", today}, {"dateTo", today}}, "Result");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->valueHolder<int>("resultCode").value(), 1);
}

// A kept hand's list row and report against the hand as the room dealt it: the player's result,
// the winners, the board and the pot the client counts for it (the largest pot less an uncalled
// bet that went back), and the actions in the report, for a hand of each kind of deal.
TEST(LocalRoomHandsHistoryTest, AHandsRowAndReportTellWhatTheRoomDealt)
{
    // A hand and what its row and report must say. The result is text in hundredths with its sign,
    // while pot is the plain number of chips. An empty board means that the hand never had one.
    struct Case
    {
        const char* name;
        std::uint32_t gameId;
        zad::test::Hand hand;
        std::string result;
        std::vector<std::string> winners;
        std::string board;
        std::int64_t pot;
        std::vector<std::string> actions;
    };
    std::vector<Case> cases;
    {
        // Hold'em to a showdown on the river; bob wins 80.
        zad::test::HandBuilder b;
        b.table(101).gameId(9101).seats(6).blinds(5, 10).sit(0, kPlayer, "me", 1000);
        b.sit(3, 12, "bob", 1000).client(0).button(3).start();
        // Bob's call adds 5 to his small blind, so each player has 10 in the pot before the flop.
        b.post(3, "sb", 5).post(0, "bb", 10).deal(0, {"As", "Ad"}).deal(3, {"7c", "7d"});
        b.act(3, "call", 5).act(0, "check").collect().board({"2h", "7s", "Kd"});
        // The bet and call of 20 bring the pot to 20 + 40 = 60. The player has put in 30 and wins
        // nothing, hence "-0.30". The board builds up over the two calls to five cards.
        b.act(0, "bet", 20).act(3, "call", 20).collect().board({"3c", "9h"});
        b.act(0, "check").act(3, "check").showdown().show(0).show(3).win(3, 60).finish();
        cases.push_back({"showdown", 9101, b.build(), "-0.30", {"bob"}, "{2h 7s Kd 3c 9h}", 60,
                         {"bob posts the small blind 5", "me posts the big blind 10", "bob calls 5", "me checks", "me bets 20", "bob calls 20", "me checks", "bob checks",
                          "bob wins 60"}});
    }
    {
        // The player's raise is left uncalled: 190 of it goes back, the pot was 20.
        zad::test::HandBuilder b;
        b.table(101).gameId(9102).seats(6).blinds(5, 10).sit(0, kPlayer, "me", 1000);
        b.sit(3, 12, "bob", 1000).client(0).button(0).start();
        b.post(0, "sb", 5).post(3, "bb", 10).deal(0, {"Ks", "Kd"}).deal(3, {"7c", "2d"});
        // The small blind of 5 and the 195 added make 200 against bob's 10. With 190 returned,
        // each has 10 in the pot of 20, so the player wins 20 for 10 paid and the result is
        // "+0.10".
        b.act(0, "raise", 195).act(3, "fold").collect().returnBet(0, 190).win(0, 20).finish();
        cases.push_back({"uncalled", 9102, b.build(), "+0.10", {"me"}, "", 20,
                         {"me posts the small blind 5", "bob posts the big blind 10", "me raises to 195", "bob folds", "me takes back the uncalled 190", "me wins 20"}});
    }
    {
        // Seven-card stud, no board; the player folds on third street.
        zad::test::HandBuilder b;
        b.game('S').table(101).gameId(9103).seats(6).blinds(2, 5).sit(1, kPlayer, "me", 500);
        b.sit(4, 12, "bob", 500).client(1).button(4).start();
        b.post(1, "ante", 1).post(4, "ante", 1).deal(1, {"2c", "3d", "9s"}).deal(4, {"Ac", "Kd", "Qs"});
        // Two antes of 1 and the bet of 5 make 7. No returnBet is played here, so nothing is taken
        // off the pot, and the player has lost just the ante: "-0.01".
        b.act(4, "bet", 5).act(1, "fold").collect().win(4, 7).finish();
        cases.push_back({"stud", 9103, b.build(), "-0.01", {"bob"}, "", 7, {"me posts the ante 1", "bob posts the ante 1", "bob bets 5", "me folds", "bob wins 7"}});
    }
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    zad::test::HandArchive archive;
    const Poker::CTableInfo cash = table(101, 0, "Cash");
    // Does what keep does, but with the hands built above, since keep deals its own fixed one.
    for (const Case& c : cases)
        for (const auto& message : c.hand.messages)
        {
            archive.record(cash, *message, 0);
            archive.record(cash, *message, kPlayer);
        }
    installPlayerHandsHistory(room, archive, [](std::size_t) { return kPlayer; }, kSitAndGo);
    RoomClient client(room.port("lobby"));
    // Empty dates leave the period open at both ends, so all three hands come back in one reply.
    auto reply = ask(client, "GetHandsHistory", {{"tournamentId", "0"}, {"tableId", "0"}, {"dateFrom", ""}, {"dateTo", ""}},
                     "HandsHistory");
    ASSERT_NE(reply, nullptr);
    const auto& rows = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").values();
    ASSERT_EQ(rows.size(), cases.size());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Found by game id, so the checks do not depend on the order of the rows.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const Poker::CHandHistoryRec& r) { return r.m_gameId == c.gameId; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(std::string(row->m_result.c_str()), c.result);
        std::vector<std::string> winners;
        for (const auto& w : row->m_winners) winners.push_back(w.c_str());
        EXPECT_EQ(winners, c.winners);
        EXPECT_EQ(row->m_playerPot, c.pot);
        // The text of the cards comes with braces around it, so a row without a board is compared
        // as an empty string instead.
        EXPECT_EQ(row->m_tableCards.cards().empty() ? "" : std::string(Poker::cardsText(row->m_tableCards.cards()).c_str()),
                  c.board);
        auto report = ask(client, "GetGameReport", {{"gameId", std::to_string(c.gameId)}}, "GameReport");
        ASSERT_NE(report, nullptr);
        const std::string page = report->valueHolder<zad::base::CStringUtf8>("html").value().c_str();
        if (!c.board.empty())
        {
            EXPECT_NE(page.find("<th>Board</th><td>" + c.board + "</td>"), std::string::npos) << page;
        }
        // Each case has exactly one winner, so the first name is the whole cell.
        EXPECT_NE(page.find("<th>Winners</th><td>" + c.winners[0] + "</td>"), std::string::npos) << page;
        EXPECT_NE(page.find("<th>Your result</th><td>" + c.result + "</td>"), std::string::npos) << page;
        // The lines are joined and looked for between the opening and closing marks of the list. A
        // missing, extra or misplaced action therefore fails the test, which a search for each
        // line alone would not catch.
        std::string listed;
        for (const std::string& line : c.actions) listed += "<li>" + line + "</li>";
        EXPECT_NE(page.find("<ol>" + listed + "</ol>"), std::string::npos) << page;
    }
}

// The player's result is written as the table's currency shows amounts: whole play chips, a
// dollar's hundredths, and hundredths for a money type the room never gave (the player won bob's
// small blind of 5). The list's row and the report say the same.
TEST(LocalRoomHandsHistoryTest, AResultIsWrittenInTheUnitsOfTheTablesCurrency)
{
    // The same win of 5 chips in each case; only the money type differs. 'A' gets no precision
    // below, so its case shows what is used when none was set.
    const struct
    {
        char moneyType;
        std::string result;
    } cases[] = {{'P', "+5"}, {'R', "+0.05"}, {'A', "+0.05"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.moneyType));
        // A new room and archive for each case, so that game 9001 can be kept again and is the
        // only row listed.
        GameRoom room({zad::test::RoomServerOptions{"lobby"}});
        zad::test::HandArchive archive;
        archive.setPrecision('P', 0);
        archive.setPrecision('R', 2);
        Poker::CTableInfo cash = table(101, 0, "Cash");
        // Set before the hand is kept, because the archive receives the table's info along with
        // each message.
        cash.m_moneyType = c.moneyType;
        keep(archive, cash, 9001, true);
        installPlayerHandsHistory(room, archive, [](std::size_t) { return kPlayer; }, kSitAndGo);
        RoomClient client(room.port("lobby"));
        auto reply = ask(client, "GetHandsHistory",
                         {{"tournamentId", "0"}, {"tableId", "0"}, {"dateFrom", ""}, {"dateTo", ""}}, "HandsHistory");
        ASSERT_NE(reply, nullptr);
        const auto& rows = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").values();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::string(rows[0].m_result.c_str()), c.result);
        // The pot stays a plain count of chips, 5 + 10, whatever the currency; only the result is
        // written out in its units.
        EXPECT_EQ(rows[0].m_playerPot, 15);
        auto report = ask(client, "GetGameReport", {{"gameId", "9001"}}, "GameReport");
        ASSERT_NE(report, nullptr);
        const std::string page = report->valueHolder<zad::base::CStringUtf8>("html").value().c_str();
        EXPECT_NE(page.find("<th>Your result</th><td>" + c.result + "</td>"), std::string::npos) << page;
    }
}

// A hand still being played is in none of the player's lists and in no club result: it is listed
// once a state of it says it is over, or once the table's next hand starts (a hand cut short).
TEST(LocalRoomHandsHistoryTest, AHandStillInPlayIsListedOnlyOnceItIsOver)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    zad::test::HttpServer http;
    zad::test::RoomScript script(room, http);
    // Both sets of rules read this one archive, so a single record can be checked in the player's
    // list and in the club's results.
    zad::test::HandArchive& archive = script.handArchive();
    const Poker::CTableInfo cash = table(101, 0, "Cash");
    installPlayerHandsHistory(room, archive, [](std::size_t) { return kPlayer; }, kSitAndGo);
    installClubOwnerHistory(room, script, [](std::size_t) { return kPlayer; }, kSitAndGo);
    RoomClient client(room.port("lobby"));
    // Asks anew at each call. A missing reply gives a list holding 0, which equals none of the
    // expected lists, so it cannot pass for an empty one.
    const auto listed = [&] {
        auto reply = ask(client, "GetHandsHistory",
                         {{"tournamentId", "0"}, {"tableId", "0"}, {"dateFrom", ""}, {"dateTo", ""}}, "HandsHistory");
        return reply != nullptr ? gameIds(*reply) : std::vector<std::uint32_t>{0};
    };
    // Counts the cash tables in the club's totals. 99 stands for a missing reply, so that it is
    // not taken for no tables.
    const auto clubTables = [&] {
        auto totals = ask(client, "GetClubOwnerHistoryStep1Total", {{"dateFrom", ""}, {"dateTo", ""}},
                          "ClubOwnerHistoryStep1Total");
        return totals != nullptr
                   ? totals->holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTable>::Holder>("tables")
                         .values()
                         .size()
                   : std::size_t{99};
    };

    // Dealt, the blinds in, nobody has acted yet.
    const auto dealt = [](std::uint32_t gameId) {
        // The hand stops after the deal, without a finish(), so none of its states says that it is
        // over.
        zad::test::HandBuilder b;
        b.table(101).gameId(gameId).seats(6).blinds(5, 10).sit(0, kPlayer, "me", 1000);
        b.sit(3, 12, "bob", 1000).client(0).button(3).start();
        b.post(3, "sb", 5).post(0, "bb", 10).deal(0, {"As", "Ad"}).deal(3, {"7c", "7d"});
        return b.build();
    };
    for (const auto& message : dealt(9001).messages) archive.record(cash, *message, kPlayer);
    EXPECT_EQ(listed(), std::vector<std::uint32_t>{});
    EXPECT_EQ(clubTables(), 0u);

    // The next hand starts: the one before is over; the new one is not.
    for (const auto& message : dealt(9002).messages) archive.record(cash, *message, kPlayer);
    // Hand 9001 had no end of its own; a different game id at the same table is what closed it.
    // Hand 9002 is now the open one and stays out.
    EXPECT_EQ(listed(), std::vector<std::uint32_t>{9001});
    EXPECT_EQ(clubTables(), 1u);

    // A hand played to its end is listed.
    keep(archive, cash, 9003, true);
    // Two hands are added at once: the start of 9003 closes 9002, and 9003 is closed by its own
    // last state.
    EXPECT_EQ(listed(), (std::vector<std::uint32_t>{9001, 9002, 9003}));
}

TEST(LocalRoomHandsHistoryTest, AKeptHandsReportIsAPageWithItsTextsEscaped)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    zad::test::HandArchive archive;
    // The table's name holds a tag, an ampersand and double quotes, all of which would change the
    // page if they were written as they are.
    keep(archive, table(101, 0, "<b>Cash</b> & \"Co\""), 9001, true);
    installPlayerHandsHistory(room, archive, [](std::size_t) { return kPlayer; }, kSitAndGo);
    RoomClient client(room.port("lobby"));

    auto reply = ask(client, "GetGameReport", {{"gameId", "9001"}}, "GameReport");
    ASSERT_NE(reply, nullptr);
    const std::string page = reply->valueHolder<zad::base::CStringUtf8>("html").value().c_str();
    EXPECT_NE(page.find("Hand #9001"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;b&gt;Cash&lt;/b&gt; &amp; &quot;Co&quot;"), std::string::npos) << page;
    // The escaped name being there does not rule out a raw copy elsewhere on the page, so that is
    // checked as well.
    EXPECT_EQ(page.find("<b>Cash"), std::string::npos) << page;
    // The asking player's own cards, as they saw the hand.
    EXPECT_NE(page.find("<td>{As Ad}</td>"), std::string::npos) << page;

    // A number that was never kept, zero, and the largest 32-bit unsigned value. Each still gets a
    // GameReport, with a page that says so, and not a refusal or silence.
    for (const char* unknown : {"9999", "0", "4294967295"})
    {
        auto none = ask(client, "GetGameReport", {{"gameId", unknown}}, "GameReport");
        ASSERT_NE(none, nullptr) << unknown;
        EXPECT_NE(std::string(none->valueHolder<zad::base::CStringUtf8>("html").value().c_str()).find("not known"),
                  std::string::npos)
            << unknown;
    }
    // Both kinds of quotes are escaped, and each character once: if ampersands were replaced after
    // the angle brackets, the ones just written for those would be escaped a second time.
    EXPECT_EQ(escapeHtml("a<'b'>&\"c\""), "a&lt;&#39;b&#39;&gt;&amp;&quot;c&quot;");
}

}  // namespace
}  // namespace zad_hands_history_rules_test

}  // namespace zad::localroom
