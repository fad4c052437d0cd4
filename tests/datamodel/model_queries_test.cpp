// The model's combined look-ups: the player in a tournament, a table's newest game and the
// statistics of tables and game types.

#include <gtest/gtest.h>

#include <string>

#include "datamodel/client_data_model.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/datamodel/games_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_model_queries_test
{

namespace
{

using namespace gamestest;
using Poker::cdm::CPlayerTournamentStatus;
using Poker::cdm::CTableSessionStats;
using zad::test::HandBuilder;

// The same id serves as the hero seat in the hands and as the player the model is told about. If
// the two differed, the hands would count for somebody else and the statistics below would stay at
// zero.
constexpr std::uint32_t kMe = 12;
constexpr std::uint32_t kTour = 300;

class ModelQueriesTest : public ::testing::Test
{
protected:
    // Members are initialised before this body runs, so the model already exists here.
    ModelQueriesTest() { model->playerState().setPlayerId(kMe); }

    // The tournament as cached, with the player's first entry at a table.
    void tournament(std::int32_t state, std::uint32_t flags)
    {
        // The tournament is applied first and the player's row after it. The row uses entry index
        // 0, the same entry for which the re-entry test stores its personal permission.
        Poker::CTournamentInfoEx info;
        info.m_id = kTour;
        info.m_state = state;
        info.m_flags = flags;
        model->tournaments().applyTournamentInfoEx(info);
        Poker::CPlayerInTournamentInfo row;
        row.m_id = kMe;
        row.m_tournamentId = kTour;
        row.m_plEntryIdx = 0;
        row.m_tableId = 9;
        model->tournaments().applyTournamentPlayers(kTour, {row});
    }

    // One hand of bob (the player) at the table, under the entry.
    void play(std::uint32_t tableId, std::uint32_t gameId, std::uint32_t entry, std::int32_t gameType = 'H')
    {
        // The game type is set on the table alone, as the hand builder is never given it. The
        // table therefore goes into the model before the hand's states.
        Poker::CTableInfo table;
        table.m_id = tableId;
        table.m_gameType = gameType;
        model->tables().applyTableInfo(table);
        HandBuilder b;
        b.table(tableId).gameId(gameId).seats(6).blinds(5, 10).sit(0, 11, "ann", 1000).sit(2, kMe, "bob", 1000);
        // Ann has the button and posts the small blind of 5, while bob posts 10, folds after her
        // call and loses it. Each call thus adds one big-blind hand and a balance of -10 for the
        // player.
        b.button(0).client(2);
        b.start().post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"});
        b.act(0, "call", 5).act(2, "fold").collect().win(0, 20).finish();
        for (auto& m : gameStates(b.build()))
        {
            // The entry is stamped on each state before the model processes it. The builder is not
            // told the entry, and the statistics are later selected by it.
            m.state->playerEntryIdx = entry;
            model->processGameState(*m.state, m.events);
        }
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model = makeModel();
};

TEST_F(ModelQueriesTest, ReEntryIsOpenOnlyToAKnownPlayerOfARunningTournamentThatOffersIt)
{
    struct Case
    {
        std::int32_t state;
        std::uint32_t flags;
        bool loggedIn;
        bool personal;
        bool allowed;
    };
    constexpr std::uint32_t kReEntry = 1u << 21;
    // Both allowed rows meet all the conditions, one in state 'R' and one in 'S'. Each refused row
    // breaks a single condition: the state, the flag, the login or the personal permission.
    const Case cases[] = {
        {'R', kReEntry, true, true, true},   {'S', kReEntry, true, true, true},
        {'G', kReEntry, true, true, false},  {'R', 0, true, true, false},
        {'R', kReEntry, false, true, false}, {'R', kReEntry, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.state)) + " " + std::to_string(c.flags) + " " +
                     std::to_string(c.loggedIn) + " " + std::to_string(c.personal));
        // A new model for each row keeps the login and tournament status of the previous row from
        // leaking in. It replaces the fixture's model, so the player id has to be set again.
        model = makeModel();
        model->playerState().setPlayerId(kMe);
        model->loginState().setConfigured(true);
        model->loginState().setLoggedIn(c.loggedIn);
        tournament(c.state, c.flags);
        CPlayerTournamentStatus status;
        status.reEntryAllowedPersonal = c.personal;
        model->tournaments().setPlayerStatus(kTour, 0, status);
        EXPECT_EQ(model->isReEntryAllowed(kTour), c.allowed);
    }
    // A tournament that was never cached answers false rather than failing.
    EXPECT_FALSE(model->isReEntryAllowed(kTour + 1));
}

TEST_F(ModelQueriesTest, RegistrationAndConfirmedEntries)
{
    EXPECT_FALSE(model->isRegisteredInTournament(kTour));
    EXPECT_FALSE(model->hasConfirmedEntry(kTour));
    // The registration is recorded before the tournament itself is cached, and that alone is
    // enough for the look-up.
    model->tournaments().addPlayerTournament(kMe, kTour);
    EXPECT_TRUE(model->isRegisteredInTournament(kTour));
    tournament('R', 0);
    // A stored status is not yet a confirmed entry; the answer changes only once the confirmed
    // mark is set for the same entry index.
    model->tournaments().setPlayerStatus(kTour, 1, CPlayerTournamentStatus());
    EXPECT_FALSE(model->hasConfirmedEntry(kTour));
    model->tournaments().setPlayerStatusConfirmed(kTour, 1, true);
    EXPECT_TRUE(model->hasConfirmedEntry(kTour));
}

TEST_F(ModelQueriesTest, StatisticsSumTheEntrysGamesOfATableOrAGameType)
{
    // Each hand costs the player 10. Table 88 gets games 1 and 2 under different entries, table 89
    // gets game 3 under entry 1, and table 90 gets game 4 with type 'O'.
    play(88, 1, 1);
    play(88, 2, 2);
    play(89, 3, 1);
    play(90, 4, 1, 'O');
    const CTableSessionStats first = model->getTableStatistics(88, 1);
    EXPECT_EQ(first.bigBlindHands, 1u);
    EXPECT_EQ(first.balance, -10);
    // Entry 0 stands for all entries, so both games of table 88 count. Entry 3 played nothing
    // there and gives empty statistics.
    EXPECT_EQ(model->getTableStatistics(88, 0).bigBlindHands, 2u);
    EXPECT_EQ(model->getTableStatistics(88, 3).bigBlindHands, 0u);
    // Entry 1 played 'H' in games 1 and 3, hence two hands across two tables. With entry 0, game 2
    // joins them and the balance is 3 times -10.
    EXPECT_EQ(model->getStatisticsForGameType('H', 1).bigBlindHands, 2u);
    EXPECT_EQ(model->getStatisticsForGameType('H', 0).balance, -30);
    EXPECT_EQ(model->getStatisticsForGameType('O', 0).bigBlindHands, 1u);

    const Poker::cdm::CGameCursor latest = model->getLatestGamePosition(88, 2, false);
    EXPECT_EQ(latest.gameId, 2u);
    // The cursor points at the last step of the game, counted from zero, so adding one gives the
    // step count.
    EXPECT_EQ(latest.stepIdx + 1, model->games().stepCount(2));
    // A table without games yields game id 0, which callers can read as "no game".
    EXPECT_EQ(model->getLatestGamePosition(91, 0, false).gameId, 0u);
}

}  // namespace

}  // namespace zad_model_queries_test
