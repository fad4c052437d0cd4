// The hand-history export: the files a hand is written to (names, encoding, appends), the lines
// of the fixture hands byte for byte, which hands are written at all, the retention clean-up and
// the paths built from server and user texts.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "base/exception.h"
#include "base/system/paths.h"
#include "datamodel/client_data_model.h"
#include "datamodel/hand_history_writer.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/player_in_tournament_info.h"
#include "tests/datamodel/datamodel_test_support.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/captured_reports.h"
#include "tests/support/hand_builder.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_history_writer_test
{

namespace
{

using namespace gamestest;
using Poker::CTableInfoPermanent;
using Poker::CTournamentInfoEx;
using Poker::cdm::CHandHistoryWriter;
using zad::base::CStringUtf8;
using zad::test::Hand;
using zad::test::HandBuilder;
using zad::test::ManualClock;

// The tests here replay hands state by state through a data model and compare the exported
// hand-history files byte for byte. Most go through the fixture's play(), which stores a state in
// the model, runs the writer and keeps the file's text whenever it changed, so the number of
// snapshots is the number of appends. Others let the model export by itself or call the writer's
// static functions directly. The clock is fixed, which keeps dates in names and headers stable,
// and each test works in its own temporary folder.
constexpr std::int64_t k20240131At090507 = 1706691907;  // 2024-01-31 09:05:07 UTC

// Binary mode keeps the line ends and the leading mark as stored. A file that cannot be opened
// reads as an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A folder that does not exist gives an empty set, the same as an empty folder, so the tests can
// ask before anything has been written.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        closedir(dir);
    }
    return names;
}

// The temporary stream closes at the end of the statement, so the one-byte file is complete on
// return. The parent folder must exist already.
void touch(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "x";
}

// Lines joined the way the file stores them.
std::string crlf(const std::vector<std::string>& lines)
{
    // The last line gets its line end too, so the texts of two appends can simply be joined: {"a",
    // "b"} gives "a\r\nb\r\n".
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The UTF-8 byte order mark. It is expected once, at the start of a file, and not again before
// later appends.
const std::string kBom = "\xEF\xBB\xBF";

// Gives each test a temporary root, a fixed time and a fresh model. The root, the chosen folder
// and the player's folder are nested, so a test can check that nothing was created outside the
// intended place.
class HandHistoryWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array. The two inner folders are only named here, not made; creating them is
        // part of what the writer is tested for.
        char pattern[] = "/tmp/hhw_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        chosen = root + "/chosen/";
        folder = chosen + "ann/";
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

    // Builds the table behind the header texts: with these values the expected lines read "Hold'em
    // No Limit (5/10)", "6-max" and "(Real Money)".
    CTableInfoPermanent cashTable(std::uint32_t id, const char* name) const
    {
        CTableInfoPermanent table;
        table.m_id = id;
        table.m_name = name;
        table.m_gameType = 'H';
        table.m_potType = 'U';
        table.m_moneyType = 'R';
        table.m_blinds = {5, 10};
        table.m_seats = 6;
        return table;
    }

    // The table's own name must not appear in the output. The header names the table by tournament
    // and position instead, such as '77 2' for the second table of tournament 77.
    CTableInfoPermanent tournamentTable() const
    {
        CTableInfoPermanent table = cashTable(202, "unused");
        table.m_tour = 77;
        table.m_moneyType = 'T';
        table.m_seats = 9;
        return table;
    }

    // Applies the hand's game states through the data model, running the export after each one
    // as the model's seam does. Finishing places are in the tournaments cache from the start
    // (the lobby's players list). Returns the file's contents after every state that changed it.
    std::vector<std::string> play(const Hand& hand, const CTableInfoPermanent& table,
                                  const CTournamentInfoEx* tournament = nullptr)
    {
        // The table's data and the finishing places go in before the first state, so they are
        // there when the writer first runs.
        model->tables().setTablePermanent(table.m_id, table);
        for (const auto& message : hand.messages)
        {
            if (std::string(message->descriptor().name().c_str()) == "PlayersLeftTournament")
                model->tournaments().applyTournamentPlayers(
                    table.m_tour,
                    message->holderAs<Poker::CVectorFieldDescriptor<Poker::CPlayerInTournamentInfo>::Holder>("players")
                        .values());
        }
        std::vector<std::string> snapshots;
        // The folder may already hold a file from an earlier play in the same test. Starting from
        // its text keeps that old content from counting as an append.
        std::string last = contents();
        for (const auto& message : hand.messages)
        {
            if (std::string(message->descriptor().name().c_str()) != "GameState")
                continue;
            const auto& state = message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
            const auto events =
                message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values();
            // The state must be stored first: the writer gets just the game id and finds the hand
            // through the model. The model's own export is off unless a test switches it on, so
            // the explicit call below is the one that writes.
            model->processGameState(state, events);
            CHandHistoryWriter(*model, table, tournament, state.gameId).writeHand(folder.c_str());
            const std::string now = contents();
            // States in the middle of a hand usually leave the file alone, so a complete hand
            // gives two snapshots: its start and its end.
            if (now != last)
                snapshots.push_back(now);
            last = now;
        }
        return snapshots;
    }
    // For hands built in the test that belong to no tournament.
    std::vector<std::string> play(HandBuilder& builder, const CTableInfoPermanent& table)
    {
        const Hand hand = builder.build();
        return play(hand, table);
    }

    // The one file of the folder, empty when there is none.
    std::string contents() const
    {
        // Two or more files also give an empty text, so a hand split over several names fails the
        // comparison instead of passing by chance.
        const auto names = namesIn(folder);
        return names.size() == 1 ? slurp(folder + *names.begin()) : std::string();
    }

    std::string root;
    std::string chosen;
    std::string folder;
    // Declared before the model, so the fixed time is in place when the model is made and is still
    // there when the model is destroyed.
    ManualClock clock{ManualClock::kDefaultMonotonicMs, k20240131At090507};
    // Replacing this object stands for a new session: what the old model remembered about exported
    // hands is gone, while the files stay.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = makeModel();
};

// The first append, from the header to the player's own cards. Seats are counted from 1 here and
// from 0 in the states, so seat index 2 is "Seat 3". The other players' cards are not listed.
const std::vector<std::string> kCashStart = {
    "VantorPoker Hand #5001:  Hold'em No Limit (5/10) - 2024/01/31 9:05:07 UTC",
    "Table 'Oak'(101) 6-max (Real Money) Seat #1 is the button",
    "Seat 1: ann (1000 in chips)",
    "Seat 3: bob (800 in chips)",
    "Seat 5: cid (500 in chips)",
    "bob: posts small blind 5",
    "cid: posts big blind 10",
    "*** HOLE CARDS ***",
    "Dealt to bob [Ah Kh]",
};

// The second append. A raise names the chips added and then the total for the round: bob has 5 in
// as small blind, adds 25 and stands at 30. The pot is 3 x 30 before the flop, 2 x 40 on it and 2
// x 100 on the river, 370 in all.
const std::vector<std::string> kCashRest = {
    "ann: calls 10",
    "bob: raises 25 to 30",
    "cid: calls 20",
    "ann: calls 20",
    "*** FLOP *** [2h 7h Jd]",
    "bob: bets 40",
    "cid: calls 40",
    "ann: folds",
    "*** TURN *** [2h 7h Jd] [9h]",
    "bob: checks",
    "cid: checks",
    "*** RIVER *** [2h 7h Jd 9h] [3c]",
    "bob: bets 100",
    "cid: calls 100",
    "*** SHOW DOWN ***",
    "bob collected 370 from pot",
    "*** SUMMARY ***",
    // The fixture pays the pot in the step that begins the show down, whose desk is empty: the
    // total is what was collected.
    "Total pot 370 | Rake 0 ",
    "Board [2h 7h Jd 9h 3c]",
    "Seat 1: ann (button) folded on the Flop ",
    "Seat 3: bob (small blind) collected (370)",
    "Seat 5: cid (big blind) ",
};

// The name is put together from the day, the table's name and id, the blinds, the money type and
// the game, so later hands of that day at the same table land in the same file.
const char kCashFile[] = "HH20240131 Oak (#101) - 5-10 - Real Money No Limit Hold'em.txt";

TEST_F(HandHistoryWriterTest, CashHandIsWrittenInTwoAppendsAndALaterHandAfterTwoEmptyLines)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    const auto snapshots = play(hand, cashTable(101, "Oak"));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0], kBom + crlf(kCashStart));
    EXPECT_EQ(snapshots[1], kBom + crlf(kCashStart) + crlf(kCashRest));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{kCashFile});
    // The progress marks live with the game in the model's cache, together with the folder the
    // hand went to.
    const auto info = model->games().getInfo(5001);
    EXPECT_TRUE(info.historyStarted);
    EXPECT_TRUE(info.historyDone);
    EXPECT_EQ(std::string(info.historyText.c_str()), folder);

    // The same hand seen again by a new session goes to the same file after two empty lines.
    model = makeModel();
    play(hand, cashTable(101, "Oak"));
    // The mark is not repeated in the middle of the file. The new model has no progress marks for
    // hand 5001, so it writes the whole hand again.
    EXPECT_EQ(contents(), kBom + crlf(kCashStart) + crlf(kCashRest) + "\r\n\r\n" + crlf(kCashStart) +
                              crlf(kCashRest));
}

TEST_F(HandHistoryWriterTest, TheModelWritesThePlayersHandsOnlyOnceTheExportIsSwitchedOn)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    // Unlike play(), this never calls the writer, so any file comes from the model itself. The
    // model is captured by reference, so the second call feeds the replacement.
    auto feed = [&] {
        model->tables().setTablePermanent(101, cashTable(101, "Oak"));
        for (const auto& message : hand.messages)
        {
            if (std::string(message->descriptor().name().c_str()) != "GameState")
                continue;
            model->processGameState(
                message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value(),
                message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values());
        }
    };
    // A login name alone is not enough: with the options untouched, the complete hand leaves no
    // file.
    model->loginState().setLoginName("ann");
    feed();
    EXPECT_TRUE(namesIn(folder).empty());

    model = makeModel();
    model->loginState().setLoginName("ann");
    // The folder is given without a closing slash and without the player's name; the file still
    // has to appear under chosen/ann/.
    model->setHandHistoryOptions(true, (root + "/chosen").c_str(), 30);
    feed();
    EXPECT_EQ(namesIn(folder), std::set<std::string>{kCashFile});
    EXPECT_EQ(contents(), kBom + crlf(kCashStart) + crlf(kCashRest));
}

TEST_F(HandHistoryWriterTest, ThePlayersFolderIsTheOwnersAlone)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    // A new model for each call makes the same hand count as unseen, so each feed writes and
    // passes through the folder handling again.
    const auto feed = [&](const char* loginName) {
        model = makeModel();
        model->loginState().setLoginName(loginName);
        model->setHandHistoryOptions(true, (root + "/chosen").c_str(), 30);
        model->tables().setTablePermanent(101, cashTable(101, "Oak"));
        for (const auto& message : hand.messages)
        {
            if (std::string(message->descriptor().name().c_str()) != "GameState")
                continue;
            model->processGameState(
                message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value(),
                message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values());
        }
    };
    // Keeps the permission bits and drops the file type. The status starts zeroed, so after a
    // failed stat the mode reads 0 and the comparisons fail as well.
    const auto modeOf = [](const std::string& path) {
        struct stat status = {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 0777;
    };
    // The mask belongs to the whole process, so it is saved and put back after the last feed. With
    // 022 a folder made with 0755 really gets 0755, and one made without a stricter mode would be
    // visible as such.
    const mode_t savedMask = ::umask(022);
    // The chosen folder is the player's (the start makes it when missing).
    ASSERT_EQ(::mkdir(chosen.c_str(), 0755), 0);
    feed("ann");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{kCashFile});
    // The folder the writer makes for the login name is closed to others, while the chosen folder
    // above it keeps the mode it had.
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(chosen), 0755u);

    // The login name's folder left open by an older version is tightened with the next hand.
    ::chmod(folder.c_str(), 0755);
    feed("ann");
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(chosen), 0755u);

    // Without a login name the hands go to the chosen folder itself, which keeps its mode.
    feed("");
    ::umask(savedMask);
    // The chosen folder also holds ann/ by now, so the test looks for the file instead of
    // comparing the complete listing.
    EXPECT_EQ(namesIn(chosen).count(kCashFile), 1u);
    EXPECT_EQ(modeOf(chosen), 0755u);
}

TEST_F(HandHistoryWriterTest, TournamentHandEndsWithTheFinishingPlaces)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/tournament_knockout.hand");
    // The name contains %1 and %%, which a text formatter would replace if the name were ever used
    // as part of a pattern. The three entries show up as "(1_3)" in the file name, the player's
    // entry index 0 being counted from 1.
    CTournamentInfoEx tour;
    tour.m_id = 77;
    tour.m_name = "Sunday %1 100%% Special";  // written as it stands
    tour.m_buyIn = 100;
    tour.m_entryFee = 10;
    tour.m_maxEntries = 3;
    // Table 202 is second in this list, which is where the 2 in "Table '77 2'" comes from.
    model->tournaments().setTournamentTables(77, {200, 202});
    const auto snapshots = play(hand, tournamentTable(), &tour);
    ASSERT_EQ(snapshots.size(), 2u);
    const std::vector<std::string> lines = {
        "VantorPoker Hand #6001: Tournament (Sunday %1 100%% Special)#77, 100+10 Hold'em No Limit - Level V "
        "(50/100) - 2024/01/31 9:05:07 UTC",
        "Table '77 2'(202) 9-max Seat #2 is the button",
        "Seat 2: dan (3000 in chips)",
        "Seat 4: eve (450 in chips)",
        "Seat 6: fay (2000 in chips)",
        "dan: posts the ante 10",
        "eve: posts the ante 10",
        "fay: posts the ante 10",
        "eve: posts small blind 50",
        "fay: posts big blind 100",
        "*** HOLE CARDS ***",
        "Dealt to fay [Kc Kd]",
    };
    // Eve starts with 450, pays 10 ante and 50 small blind, and has 390 left to go all in. That
    // puts her at 440 for the round, so fay, with 100 posted, calls 340. Three antes and twice 440
    // make the pot of 910.
    const std::vector<std::string> rest = {
        "dan: folds",
        // The all-in action (28) by its text.
        "eve: All In 390",
        "fay: calls 340",
        "*** FLOP *** [8c 5h 2d]",
        "*** TURN *** [8c 5h 2d] [Ts]",
        "*** RIVER *** [8c 5h 2d Ts] [3h]",
        "*** SHOW DOWN ***",
        "fay collected 910 from pot",
        "eve finished the tournament in 3rd place",
        "*** SUMMARY ***",
        "Total pot 910 | Rake 0 ",
        "Board [8c 5h 2d Ts 3h]",
        "Seat 2: dan (button) folded before Flop ",
        "Seat 4: eve (small blind) ",
        "Seat 6: fay (big blind) collected (910)",
    };
    // The finishing place stands before the summary, although play() put it into the tournaments
    // cache before the hand began.
    EXPECT_EQ(snapshots[1], kBom + crlf(lines) + crlf(rest));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"HH20240131 T77 (1_3) No Limit Hold'em 100 + 10.txt"});
}

TEST_F(HandHistoryWriterTest, SidePotsAnUncalledBetAndAllInsReachTheirLines)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_side_pots.hand");
    CTableInfoPermanent table = cashTable(505, "Pine");
    const auto snapshots = play(hand, table);
    ASSERT_EQ(snapshots.size(), 2u);
    // Stacks of 100, 300, 600 and 1000 all go in. The main pot is 4 x 100 = 400, the first side
    // pot 3 x 200 = 600, the second 2 x 300 = 600, and the 400 of dee's that nobody can match goes
    // back. Calls name the chips added, so the small blind's 300 shows as 295. The %1 in a
    // player's name must come through unchanged.
    const std::vector<std::string> lines = {
        "VantorPoker Hand #9001:  Hold'em No Limit (5/10) - 2024/01/31 9:05:07 UTC",
        "Table 'Pine'(505) 6-max (Real Money) Seat #1 is the button",
        "Seat 1: ann (100 in chips)",
        "Seat 2: Bo%1b (300 in chips)",
        "Seat 3: cy (600 in chips)",
        "Seat 4: dee (1000 in chips)",
        "Bo%1b: posts small blind 5",
        "cy: posts big blind 10",
        "*** HOLE CARDS ***",
        "Dealt to dee [Ah Ad]",
        "dee: raises 1000 to 1000 and is all-in",
        "ann: calls 100 and is all-in",
        "Bo%1b: calls 295 and is all-in",
        "cy: calls 590 and is all-in",
        "Uncalled bet (400) returned to dee",
        "*** FLOP *** [3h 7s 9d]",
        "*** TURN *** [3h 7s 9d] [Jc]",
        "*** RIVER *** [3h 7s 9d Jc] [4s]",
        "*** SHOW DOWN ***",
        "dee collected 400 from main pot",
        "dee collected 600 from side pot-1",
        "dee collected 600 from side pot-2",
        "*** SUMMARY ***",
        "Total pot 1600 Main pot 400. Side pot-1 600. Side pot-2 600. | Rake 0 ",
        "Board [3h 7s 9d Jc 4s]",
        "Seat 1: ann (button) ",
        "Seat 2: Bo%1b (small blind) ",
        "Seat 3: cy (big blind) ",
        "Seat 4: dee collected (1600)",
    };
    EXPECT_EQ(snapshots[1], kBom + crlf(lines));
}

TEST_F(HandHistoryWriterTest, PlayerLeavingMidHandEndsTheHandsText)
{
    // The cash hand up to the flop's first bet, then the player's seat is empty.
    HandBuilder b;
    // Builds the same seats, blinds and cards as the cash fixture, so the start can be compared
    // with kCashStart.
    b.name("left").game('H').potType('U').table(101).gameId(5001).seats(6).blinds(5, 10);
    b.sit(0, 11, "ann", 1000).sit(2, 12, "bob", 800).sit(4, 13, "cid", 500).client(2).button(0).start();
    b.post(2, "sb", 5).post(4, "bb", 10).deal(2, {"Ah", "Kh"}).deal(4, {"7c", "7d"}).deal(0, {"Qs", "Js"});
    b.act(0, "call", 10).act(2, "raise", 25);
    const Hand hand = b.build();
    const auto snapshots = play(hand, cashTable(101, "Oak"));
    // The hand has no end yet, so the start alone is written; the call and the raise wait for the
    // final append.
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0], kBom + crlf(kCashStart));

    std::shared_ptr<const Poker::CClientGameStateBase> last = model->games().lastState(5001, false);
    ASSERT_TRUE(last);
    // Makes a copy, because the stored state is const and belongs to the cache. The cast to a
    // reference throws if the state is of another kind, which would fail the test.
    CClientGameState gone = dynamic_cast<const CClientGameState&>(*last);
    // An empty seat and no client index together describe a player who has left while the hand
    // goes on.
    gone.seats[2] = Poker::CClientSeat();
    gone.clientIdx = Poker::CClientGameStateBase::kNoSeat;
    model->processGameState(gone, {});
    CHandHistoryWriter(*model, cashTable(101, "Oak"), nullptr, 5001).writeHand(folder.c_str());
    // The waiting actions are still written, followed by the leaving line. There is no summary,
    // and the hand counts as done, so it is closed at this point.
    EXPECT_EQ(contents(), kBom + crlf(kCashStart) + crlf({"ann: calls 10", "bob: raises 25 to 30", "bob leaves the table"}));
    EXPECT_TRUE(model->games().getInfo(5001).historyDone);
}

TEST_F(HandHistoryWriterTest, ShownMuckedAndFoldedHandsCloseTheirSummaries)
{
    HandBuilder b;
    b.table(101).gameId(4003).seats(6).blinds(5, 10).sit(0, 11, "ann", 1000).sit(1, 12, "bob", 1000);
    b.sit(2, 13, "cid", 1000).client(1).button(0).start();
    // Bob's 5 and 5 and cid's 10 make the pot of 20. Ann folds on the button without having put
    // anything in.
    b.post(1, "sb", 5).post(2, "bb", 10).deal(1, {"7c", "7d"}).deal(2, {"As", "Kd"}).deal(0, {"2c", "3d"});
    b.act(0, "fold").act(1, "call", 5).act(2, "check").collect();
    b.board({"7h", "Jd", "2s"}).act(1, "check").act(2, "check").board({"9c"}).board({"4h"}).collect();
    b.showdown().act(1, "showcards").muck(2).win(1, 20).finish();
    play(b, cashTable(101, "Oak"));
    const std::string text = contents();
    // The message carries the complete text, so a failed search shows what was written instead.
    EXPECT_NE(text.find("bob: shows [7c 7d] (three of a kind, Sevens)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("cid: mucks hand\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("bob collected 20 from pot\r\n"), std::string::npos) << text;
    // Without a summary the search gives npos and substr throws, so a missing section fails here
    // rather than comparing the wrong text.
    const std::string summary = text.substr(text.find("*** SUMMARY ***"));
    // Covers the three endings: folded, shown and won, mucked. "(didn't bet)" belongs to ann, who
    // put in nothing; in the tournament hand dan had paid an ante and his line goes without it.
    EXPECT_EQ(summary, crlf({"*** SUMMARY ***", "Total pot 20 | Rake 0 ", "Board [7h Jd 2s 9c 4h]",
                             "Seat 1: ann (button) folded before Flop (didn't bet)",
                             "Seat 2: bob (small blind) showed [7c 7d] and won (20) with three of a kind, Sevens",
                             "Seat 3: cid (big blind) mucked"}));
}

// A hand the player did not take part in from its start writes nothing.
TEST_F(HandHistoryWriterTest, OnlyHandsThePlayerIsDealtIntoFromTheStartAreWritten)
{
    // The hand is kept as a function, so it is loaded or built inside the loop, where a failure is
    // reported with the case's name.
    struct Case
    {
        const char* name;
        std::function<Hand()> hand;
        char gameType;
    };
    auto fixture = [](const char* file) {
        return [file] { return zad::test::loadHand(zad::test::handFixturesDir() + "/" + file); };
    };
    // Returns a maker for a two-player hand with two switches. Without a client seat nobody at the
    // table is the player; with sitsOut the player in seat 1 leaves before posting and gets no
    // cards.
    auto headsUp = [](bool withClient, bool sitsOut) {
        return [withClient, sitsOut] {
            HandBuilder b;
            b.table(101).gameId(4001).seats(6).blinds(5, 10).sit(0, 11, "ann", 1000).sit(1, 12, "bob", 1000);
            if (withClient)
                b.client(1);
            b.button(0).start();
            if (sitsOut)
                b.act(1, "sitout");
            b.post(0, "sb", 5);
            if (!sitsOut)
                b.post(1, "bb", 10).deal(1, {"7c", "7d"});
            b.deal(0, {"As", "Kd"}).finish();
            return b.build();
        };
    };
    const Case cases[] = {
        {"joined during the flop", fixture("holdem_joined_midway.hand"), 'H'},
        {"seven-card stud", fixture("stud.hand"), 'S'},
        {"sits out before posting", headsUp(true, true), 'H'},
        {"watching without a seat", headsUp(false, false), 'H'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The heads-up cases share game id 4001, so each case needs a model that has not seen the
        // others.
        model = makeModel();
        const Hand hand = c.hand();
        CTableInfoPermanent table = cashTable(0, "Oak");
        // The fixtures were played at tables of their own, so the table's id is taken from the
        // hand's states. It has to match before play() stores the table under that id.
        for (const auto& message : hand.messages)
        {
            if (std::string(message->descriptor().name().c_str()) == "GameState")
                table.m_id = message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value().tableId;
        }
        table.m_gameType = c.gameType;
        EXPECT_TRUE(play(hand, table).empty());
        EXPECT_TRUE(namesIn(folder).empty());
    }
    // The same heads-up hand with the player dealt in is written: the cases above fail for their
    // own reason.
    model = makeModel();
    // Two appends, the start and the end, with neither exclusion applying.
    EXPECT_EQ(play(headsUp(true, false)(), cashTable(101, "Oak")).size(), 2u);
}

TEST_F(HandHistoryWriterTest, FileNamesOfCashAndTournamentTables)
{
    struct Case
    {
        const char* name;
        std::uint32_t tournament;
        std::uint32_t flags;
        std::uint32_t maxEntries;
        std::uint32_t entryIdx;
        const char* tableName;
        const char* expected;
        // Last and with a default, so that only the rows for other games have to name it.
        char gameType = 'H';
    };
    // One forbidden character becomes one underscore: the eight after "C" give eight. Dots stay,
    // because without a slash "../.." is an ordinary part of a name. The apostrophe is replaced in
    // the table's name, yet stays in the fixed text "Hold'em". Entry index 1 shows as "#2" with
    // the flag set, as "2_3" when three entries are possible, and not at all when there is just
    // one.
    const Case cases[] = {
        {"cash", 0, 0, 1, 0, "Table 7", "HH20240131 Table 7 (#1234) - 5-10 - Real Money No Limit Hold'em.txt"},
        {"forbidden characters", 0, 0, 1, 0, "A/B: C\\*?'\"<>|", 
         "HH20240131 A_B_ C________ (#1234) - 5-10 - Real Money No Limit Hold'em.txt"},
        {"parent folder and line breaks", 0, 0, 1, 0, "../..\r\nx",
         "HH20240131 .._..__x (#1234) - 5-10 - Real Money No Limit Hold'em.txt"},
        {"tournament, separate entries", 77, 0x200000, 3, 1, "", "HH20240131 T77 (#2) No Limit Hold'em 100 + 10.txt"},
        {"tournament of 3 entries", 77, 0, 3, 1, "", "HH20240131 T77 (2_3) No Limit Hold'em 100 + 10.txt"},
        {"tournament of one entry", 77, 0, 1, 0, "", "HH20240131 T77 No Limit Hold'em 100 + 10.txt"},
        // The split-pot games' slash is no folder.
        {"omaha hi-lo", 0, 0, 1, 0, "Bay", "HH20240131 Bay (#1234) - 5-10 - Real Money No Limit Omaha H_L.txt", 'P'},
        {"five-card omaha hi-lo tournament", 77, 0, 1, 0, "", "HH20240131 T77 No Limit Omaha 5 Cards H_L 100 + 10.txt",
         'G'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTableInfoPermanent table = cashTable(1234, c.tableName);
        table.m_tour = c.tournament;
        table.m_gameType = c.gameType;
        CTournamentInfoEx tour;
        tour.m_flags = c.flags;
        tour.m_maxEntries = c.maxEntries;
        tour.m_buyIn = 100;
        tour.m_entryFee = 10;
        // No hand with this id was fed: the name depends on the table, the tournament, the entry
        // index and the clock, not on a stored game.
        CHandHistoryWriter writer(*model, table, c.tournament != 0 ? &tour : nullptr, 1);
        writer.setPlayerEntryIdx(c.entryIdx);
        const CStringUtf8 name = writer.fileName();
        EXPECT_EQ(std::string(name.c_str()), c.expected);
        // Whatever the server sent, the file is made inside the folder.
        CHandHistoryWriter::writeLinesToFile(folder.c_str(), name, {"line"}, true);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{c.expected});
        // A name with a working path in it would leave something beside the chosen folder.
        EXPECT_EQ(namesIn(root), std::set<std::string>{"chosen"});
        // The next case expects its own file to be the only one in the folder.
        std::system(("rm -rf '" + folder + "'").c_str());
    }
}

TEST_F(HandHistoryWriterTest, FileStartsWithTheMarkAndLaterWritesAreSeparatedOnlyWhenAsked)
{
    // The separator is asked for here, but a new file has nothing to separate from, so the text
    // follows the mark directly.
    CHandHistoryWriter::writeLinesToFile(folder.c_str(), "HH20240131 a.txt", {"one", "two"}, true);
    EXPECT_EQ(slurp(folder + "HH20240131 a.txt"), kBom + "one\r\ntwo\r\n");
    CHandHistoryWriter::writeLinesToFile(folder.c_str(), "HH20240131 a.txt", {"three"}, false);
    CHandHistoryWriter::writeLinesToFile(folder.c_str(), "HH20240131 a.txt", {"four"}, true);
    // "three" follows directly, while "four" comes after two empty lines, which is how a new hand
    // is set apart from the continuation of a hand.
    EXPECT_EQ(slurp(folder + "HH20240131 a.txt"), kBom + "one\r\ntwo\r\nthree\r\n\r\n\r\nfour\r\n");
    struct stat info{};
    ASSERT_EQ(stat((folder + "HH20240131 a.txt").c_str(), &info), 0);
    // Readable and writable for the owner, closed to everyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A folder that cannot be made is reported with its path; nothing is written.
    touch(root + "/plain");
    try
    {
        CHandHistoryWriter::writeLinesToFile((root + "/plain/sub/").c_str(), "HH20240131 a.txt", {"x"}, true);
        ADD_FAILURE() << "no error";
    }
    catch (const zad::base::EOSError& e)
    {
        EXPECT_EQ(std::string(e.what()), "Cannot create path: " + root + "/plain/sub/");
    }
    // A name that is empty, names a folder or contains a slash is an error, not something to be
    // cleaned up: the replacing of characters happens earlier, in fileName().
    for (const char* name : {"", ".", "..", "a/b.txt"})
        EXPECT_THROW(CHandHistoryWriter::writeLinesToFile(folder.c_str(), name, {"x"}, true), zad::base::EOSError)
            << name;
}

TEST_F(HandHistoryWriterTest, NamesFromTheServerStayOnTheirLine)
{
    HandBuilder b;
    // The name tries to start a seat line of its own. Each control character becomes one space, so
    // "\r\n" leaves two spaces and the rest stays on ann's line.
    b.table(101).gameId(4002).seats(6).blinds(5, 10).sit(0, 11, "ann\r\nSeat 9: eve (1 in chips)", 1000);
    b.sit(1, 12, "bob", 1000).client(1).button(0).start();
    b.post(0, "sb", 5).post(1, "bb", 10).deal(1, {"7c", "7d"}).deal(0, {"As", "Kd"});
    const auto snapshots = play(b, cashTable(101, "Oak\nTable 'x'"));
    // The hand is never finished, so the header and seat lines under test arrive in the one start
    // append.
    ASSERT_EQ(snapshots.size(), 1u);
    const std::string& text = snapshots[0];
    EXPECT_NE(text.find("Seat 1: ann  Seat 9: eve (1 in chips) (1000 in chips)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Table 'Oak Table 'x''(101)"), std::string::npos) << text;
    // Looks for the forged text at the start of a line, the one place where it would pass for a
    // real seat.
    EXPECT_EQ(text.find("\r\nSeat 9"), std::string::npos);
}

TEST_F(HandHistoryWriterTest, FoldersWithParentPartsOrControlCharactersAreRefused)
{
    struct Case
    {
        std::string folder;
        bool safe;
    };
    // Both kinds of slash separate parts, and a part that is ".." is refused in the middle as well
    // as at the end. An empty folder is refused too.
    const Case cases[] = {
        {root + "/chosen/ann/", true},
        {root + "\\chosen\\ann\\", true},
        {root + "/chosen/../ann/", false},
        {root + "/chosen/ann/..", false},
        {root + "\\chosen\\..\\ann\\", false},
        {root + "/chosen/a\nb/", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHandHistoryWriter::isSafeFolder(c.folder.c_str()), c.safe) << c.folder;

    // A refused folder gets nothing, not even the start of the hand.
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    folder = root + "/chosen/../escaped/";
    EXPECT_TRUE(play(hand, cashTable(101, "Oak")).empty());
    // Not even the harmless first part of the path was created.
    EXPECT_EQ(namesIn(root), std::set<std::string>{});
    // The refusal comes before the hand is marked as started, unlike a folder that passes the
    // check and then cannot be made.
    EXPECT_FALSE(model->games().getInfo(5001).historyStarted);
}

TEST_F(HandHistoryWriterTest, RetentionDeletesOnlyOwnFilesOlderThanTheKeptDays)
{
    // The writer's own names are HH, eight digits, a space, any text and .txt. The others each
    // miss one part: too few digits, small letters, no space or another ending. "HH20241399" has
    // the right form but is no real date.
    const std::vector<std::string> files = {"HH20240101 x.txt", "HH20231231 y.txt", "HH2024 x.txt",
                                            "hh20240101.txt",   "HH20240101.txt",   "HH20241399 z.txt",
                                            "notes.txt",        "HH20240101 x.log"};
    struct Case
    {
        const char* name;
        std::int64_t now;
        std::int32_t keepDays;
        std::set<std::string> deleted;
    };
    const std::int64_t jan31 = 1706659200;  // 2024-01-31 00:00:00, 30 days after 1 January
    // Age is counted in whole days and must exceed the limit. At 30 days the file of 1 January
    // stays, also 86399 seconds later; one second more makes 31 and it goes. The file of 31
    // December is a day older and goes each time. The impossible date survives a limit of 30 and
    // is deleted only with the negative one.
    const Case cases[] = {
        {"exactly 30 days", jan31, 30, {"HH20231231 y.txt"}},
        {"30 days and some hours", jan31 + 86399, 30, {"HH20231231 y.txt"}},
        {"31 days", jan31 + 86400, 30, {"HH20240101 x.txt", "HH20231231 y.txt"}},
        {"negative keeps nothing of its own", jan31, -1,
         {"HH20240101 x.txt", "HH20231231 y.txt", "HH20241399 z.txt"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::mkdir(folder.substr(0, folder.size() - 5).c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        for (const std::string& file : files)
            touch(folder + file);
        ::mkdir((folder + "HH20000101 dir.txt").c_str(), 0700);
        // The clean-up takes the current day from the clock, so moving the clock is enough to age
        // the files.
        clock.setUtcSeconds(c.now);
        CHandHistoryWriter::cleanupHandHistories(folder.c_str(), c.keepDays);
        std::set<std::string> expected(files.begin(), files.end());
        for (const std::string& gone : c.deleted)
            expected.erase(gone);
        // A folder stays even when its name has the right form and an old date.
        expected.insert("HH20000101 dir.txt");
        EXPECT_EQ(namesIn(folder), expected);
        // Each case starts from the full set of files again.
        std::system(("rm -rf '" + folder + "'").c_str());
    }
}

// File errors and states of the wrong kind are logged (and the latter reported); the model goes on.
TEST_F(HandHistoryWriterTest, FailuresAreLoggedAndTheModelGoesOn)
{
    // As a plain file this blocks the folder below it, so each write attempt fails when the path
    // is made.
    touch(root + "/plain");
    folder = root + "/plain/ann/";
    // The log may already hold such lines, so the test compares the count before and after instead
    // of expecting a fixed total.
    const std::size_t pathErrors = cdmtest::linesLogged("HHW", "caught. Message: Cannot create path: " + folder, true);
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    EXPECT_TRUE(play(hand, cashTable(101, "Oak")).empty());
    // The start and the end each tried once; the start's mark stays, the hand is not done.
    EXPECT_EQ(cdmtest::linesLogged("HHW", "caught. Message: Cannot create path: " + folder, true), pathErrors + 2);
    // Since the start counts as made, the states in between do not try again. The done mark is
    // left unset because the final write failed.
    EXPECT_TRUE(model->games().getInfo(5001).historyStarted);
    EXPECT_FALSE(model->games().getInfo(5001).historyDone);
    EXPECT_EQ(model->games().stepCount(5001), model->games().getSteps(5001).size());

    // Set up before the state of the wrong kind is handled, so that its report is caught.
    zad::test::CapturedReports reports;
    const std::size_t castErrors = cdmtest::linesLogged("HHW", "Casting to CClientGameState failed");
    // A rummy state with the player seated, stored in the same cache. The writer handles poker
    // states, so it has to notice the kind when it reads the hand back.
    Poker::CRummyClientGameState rummy(2);
    rummy.gameId = 4100;
    rummy.tableId = 101;
    rummy.tableState = 1;
    rummy.clientIdx = 0;
    model->processGameState(rummy, {});
    CHandHistoryWriter(*model, cashTable(101, "Oak"), nullptr, 4100).writeHand((root + "/chosen/ann/").c_str());
    EXPECT_EQ(cdmtest::linesLogged("HHW", "Casting to CClientGameState failed"), castErrors + 1);
    bool reported = false;
    for (const auto& event : reports.events())
    {
        const auto* message = event.get("message");
        // Other reports may be caught as well, and one without a message gives null, so the loop
        // accepts a match at any position.
        reported = reported || (message != nullptr && message->asString() == "Casting to CClientGameState failed");
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(namesIn(root + "/chosen/ann/").empty());
}

TEST(HandHistoryTexts, CardsNumeralsAndOrdinals)
{
    using namespace Poker::cdm::hhtext;
    // A card number is rank times four plus suit, with ranks from 2 up and suits in the order c,
    // d, h, s: 45 is 11 x 4 + 1, the king of diamonds, and 35 is 8 x 4 + 3, the ten of spades. A
    // card of -1 is hidden and prints as ##.
    EXPECT_EQ(std::string(cardsText({48, 45, -1, 0, 35}).c_str()), "[Ac Kd ## 2c Ts]");
    EXPECT_EQ(std::string(cardsText({}).c_str()), "[]");
    // 52 is one past the last card: the rank has no letter, the suit still has one, and nothing is
    // read out of range.
    EXPECT_EQ(std::string(cardText(52).c_str()), "c");
    // Zero and negative values give an empty text. From 4000 on, the value is written in digits.
    const std::pair<std::int64_t, const char*> numerals[] = {{0, ""},       {-3, ""},          {1, "I"},
                                                             {4, "IV"},     {5, "V"},          {9, "IX"},
                                                             {14, "XIV"},   {40, "XL"},        {90, "XC"},
                                                             {400, "CD"},   {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"},
                                                             {4000, "4000"}};
    for (const auto& [value, text] : numerals)
        EXPECT_EQ(std::string(romanNumeral(value).c_str()), text) << value;
    // The last digit decides, except that 11, 12 and 13 take "th", also after a hundred: 101 is
    // "st" but 111 is "th".
    const std::pair<std::int64_t, const char*> places[] = {{1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},
                                                           {11, "th"},  {12, "th"},  {13, "th"},  {21, "st"},
                                                           {22, "nd"},  {23, "rd"},  {101, "st"}, {111, "th"},
                                                           {112, "th"}, {1000, "th"}};
    for (const auto& [value, text] : places)
        EXPECT_EQ(std::string(ordinalSuffix(value).c_str()), text) << value;
}

}  // namespace

}  // namespace zad_hand_history_writer_test
