// The hand-history export: the files a hand is written to (names, encoding, appends), the lines
// of the fixture hands byte for byte, which hands are written at all, the retention clean-up and
// the paths built from server and user texts.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/system/paths.h"
#include "datamodel/client_data_model.h"
#include "datamodel/hand_history_writer.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/hand_builder.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/manual_clock.h"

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

constexpr std::int64_t k20240131At090507 = 1706691907;  // 2024-01-31 09:05:07 UTC

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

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

void touch(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "x";
}

// Lines joined the way the file stores them.
std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

const std::string kBom = "\xEF\xBB\xBF";

class HandHistoryWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/hhw_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        chosen = root + "/chosen/";
        folder = chosen + "ann/";
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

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
        std::string last = contents();
        for (const auto& message : hand.messages)
        {
            if (std::string(message->descriptor().name().c_str()) != "GameState")
                continue;
            const auto& state = message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
            const auto events =
                message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values();
            model->processGameState(state, events);
            CHandHistoryWriter(*model, table, tournament, state.gameId).writeHand(folder.c_str());
            const std::string now = contents();
            if (now != last)
                snapshots.push_back(now);
            last = now;
        }
        return snapshots;
    }
    std::vector<std::string> play(HandBuilder& builder, const CTableInfoPermanent& table)
    {
        const Hand hand = builder.build();
        return play(hand, table);
    }

    // The one file of the folder, empty when there is none.
    std::string contents() const
    {
        const auto names = namesIn(folder);
        return names.size() == 1 ? slurp(folder + *names.begin()) : std::string();
    }

    std::string root;
    std::string chosen;
    std::string folder;
    ManualClock clock{ManualClock::kDefaultMonotonicMs, k20240131At090507};
    std::unique_ptr<Poker::cdm::CClientDataModel> model = makeModel();
};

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
    // The fixture pays the pot in the step that begins the show down: the pot is empty there.
    "Total pot 0 | Rake 0 ",
    "Board [2h 7h Jd 9h 3c]",
    "Seat 1: ann (button) folded on the Flop ",
    "Seat 3: bob (small blind) collected (370)",
    "Seat 5: cid (big blind) ",
};

const char kCashFile[] = "HH20240131 Oak (#101) - 5-10 - Real Money No Limit Hold'em.txt";

TEST_F(HandHistoryWriterTest, CashHandIsWrittenInTwoAppendsAndALaterHandAfterTwoEmptyLines)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/holdem_cash.hand");
    const auto snapshots = play(hand, cashTable(101, "Oak"));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0], kBom + crlf(kCashStart));
    EXPECT_EQ(snapshots[1], kBom + crlf(kCashStart) + crlf(kCashRest));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{kCashFile});
    const auto info = model->games().getInfo(5001);
    EXPECT_TRUE(info.historyStarted);
    EXPECT_TRUE(info.historyDone);
    EXPECT_EQ(std::string(info.historyText.c_str()), folder);

    // The same hand seen again by a new session goes to the same file after two empty lines.
    model = makeModel();
    play(hand, cashTable(101, "Oak"));
    EXPECT_EQ(contents(), kBom + crlf(kCashStart) + crlf(kCashRest) + "\r\n\r\n" + crlf(kCashStart) +
                              crlf(kCashRest));
}

TEST_F(HandHistoryWriterTest, TournamentHandEndsWithTheFinishingPlaces)
{
    const Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/tournament_knockout.hand");
    CTournamentInfoEx tour;
    tour.m_id = 77;
    tour.m_name = "Sunday %1 100%% Special";  // written as it stands
    tour.m_buyIn = 100;
    tour.m_entryFee = 10;
    tour.m_maxEntries = 3;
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
    const std::vector<std::string> rest = {
        "dan: folds",
        // The fixture's all-in action has no text of its own.
        "eve: unknown PA 390",
        "fay: calls 340",
        "*** FLOP *** [8c 5h 2d]",
        "*** TURN *** [8c 5h 2d] [Ts]",
        "*** RIVER *** [8c 5h 2d Ts] [3h]",
        "*** SHOW DOWN ***",
        "fay collected 910 from pot",
        "eve finished the tournament in 3rd place",
        "*** SUMMARY ***",
        "Total pot 0 | Rake 0 ",
        "Board [8c 5h 2d Ts 3h]",
        "Seat 2: dan (button) folded before Flop ",
        "Seat 4: eve (small blind) ",
        "Seat 6: fay (big blind) collected (910)",
    };
    EXPECT_EQ(snapshots[1], kBom + crlf(lines) + crlf(rest));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"HH20240131 T77 (1_3) No Limit Hold'em 100 + 10.txt"});
}

}  // namespace
