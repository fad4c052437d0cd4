// The client program test of the rummy discard: the player's hand sorted into its groups, and at
// each turn a card chosen on the table and discarded with the Discard button, through the real
// client at the local room (the fixtures are in client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramRummyTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_rummy_", names); }
};

std::string cardsText(const std::vector<std::int32_t>& cards)
{
    std::string text;
    for (const std::int32_t card : cards) text += (text.empty() ? "" : " ") + zad::test::handCardText(card);
    return text;
}

// A turn's discard: the card clicked at that x (window coordinates, on the hand's row) and the card
// the room must put on the open deck.
struct DiscardCase
{
    const char* what;
    int x;
    const char* card;
};

// The points table's first deal at seed 2 deals the player two queens of spades:
//   4s 8h Ad Qs 4c 9d 2s 5c Qs 6d Qd 3s 2c
// sorted into clubs 2c 4c 5c, diamonds 6d 9d Qd Ad, hearts 8h and spades 2s 3s 4s Qs Qs, each card
// drawn in a group of its own while there is room, then beside the last one drawn. At each of
// four turns the player draws from the closed deck, clicks a card of the hand and discards it: the
// room gets that card, whether it is a copy of a card held twice, inside a group, a group's first
// or last card or the card just drawn, and every other card stays where it was (the positions
// below are those of the hand as each turn leaves it).
TEST_F(ClientProgramRummyTest, TheDiscardButtonThrowsTheCardChosenInTheHand)
{
    const DiscardCase cases[] = {
        // Spades' last card, the second queen (the room's ninth card, its first queen the fourth).
        {"the second of two queens of spades, its group's last card", 474, "Qs"},
        // Diamonds 6d 9d Qd Ad after the clubs: the nine lies under the queen but for its left edge.
        {"a card inside a group", 334, "9d"},
        // Spades 2s 3s 4s Qs after clubs 2c 4c 5c, diamonds 6d Qd Ad and hearts 8h.
        {"a group's first card", 401, "2s"},
        // Six groups: the card drawn joins the last, at the hand's right end.
        {"the card drawn", 505, "Kc"},
    };
    zad::localroom::LocalRoomOptions options = rummyRoomOptions();
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    const auto points = [&local] { return rummyTableOf(*local, zad::localroom::CRummyRoom::kPointsTable); };
    std::vector<std::int32_t> dealt;
    runOn = [&]
    {
        if (dealt.empty())
            dealt = points().clientHand;
        return false;
    };
    // The player's turn shows the draw button (11803); the draw takes the drop button (11801) away;
    // a card chosen shows the Discard button (11802), which goes with the discard.
    QStringList steps = typedLogin() + rummyPlayNowSteps(270, "Rummy Points Lounge - Play now");
    QStringList shots;
    for (std::size_t turn = 0; turn < std::size(cases); ++turn)
    {
        const QString n = QString::number(turn + 1);
        steps << "wait 11803";
        if (turn == 0)
            steps << "click 13001";
        steps << "click 11803"
              << "gone 11801"
              << "click 11612 window at " + QString::number(cases[turn].x) + " 380"
              << "wait 11802"
              << "grab 11612 " + shot("chosen_" + n) << "click 11802"
              << "gone 11802"
              << "grab 11612 " + shot("discarded_" + n);
        shots << "chosen_" + n << "discarded_" + n;
    }
    const QStringList report = drive(steps);
    keepShots(shots);
    expectEnd(report);
    ASSERT_EQ(cardsText(dealt), "4s 8h Ad Qs 4c 9d 2s 5c Qs 6d Qd 3s 2c") << "the seed deals another hand";
    const std::vector<std::int32_t> discarded = points().clientDiscarded;
    ASSERT_EQ(discarded.size(), std::size(cases)) << cardsText(discarded);
    for (std::size_t turn = 0; turn < std::size(cases); ++turn)
        EXPECT_EQ(zad::test::handCardText(discarded[turn]), cases[turn].card)
            << "turn " << turn + 1 << ": " << cases[turn].what << "; the room got " << cardsText(discarded);
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{
namespace
{

// The game progress panel's Results tab, opened while the next deal runs, lists the deal played
// at the table: the player who dropped at the first turn reads "First drop" there, in the same
// words the results panel used at that deal's end.
TEST_F(ClientProgramRummyTest, TheProgressPanelsResultsTabListsTheDealPlayedBeforeTheRunningOne)
{
    zad::localroom::LocalRoomOptions options = rummyRoomOptions();
    options.rummyScriptedTurnLimit = 2;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    // The drop (11801) asks first; the next deal gives the player a turn again (its draw, 11803).
    const QStringList report = drive(typedLogin() + rummyPlayNowSteps(270, "Rummy Points Lounge - Play now") +
                                     QStringList{"wait 11801", "click 11801", "box yes", "gone 11801",
                                                 "shows 11612 First drop", "wait 11803", "click 13004",
                                                 "wait 14002", "click 14002", "shows 11612 First drop", "sleep 500",
                                                 "grab 11612 " + shot("progress_results")});
    keepShots({"progress_results"});
    expectEnd(report);
    EXPECT_GE(rummyTableOf(*local, zad::localroom::CRummyRoom::kPointsTable).dealsCompleted, 1u);
}

// The last deal of a batch asks whether to play the next one. The question stands over the table
// that asks it (the table window owns it) and goes with that table: left unanswered until the
// room removes the player, nothing of it stays once the removal's word is read and the table
// window has closed.
TEST_F(ClientProgramRummyTest, TheNextBatchQuestionBelongsToItsTableAndGoesWhenThePlayerIsRemoved)
{
    zad::localroom::LocalRoomOptions options = rummyRoomOptions();
    // The room plays the player's turns at once and the scripted players declare early; the
    // question's time is long, and the test ends it once the question has been seen.
    options.turnTimeoutMs = 400;
    options.rummyScriptedTurnLimit = 5;
    options.rummyAnswerMs = 90000;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "120000";
    driveLimitS = 300;
    bool questionEnded = false;
    runOn = [&]
    {
        if (!questionEnded && readLines(driver.path() + "/report.txt").contains("ok box shown yes"))
        {
            questionEnded = true;
            local->endRummyQuestionTime();
        }
        return false;
    };
    // The question left unanswered; the room's word that the player left (its OK); the table
    // window closed; then no box of any kind comes up or stays.
    const QStringList report =
        drive(typedLogin() + rummyPlayNowSteps(230, "Rummy Deals Best of 3 - Play now") +
              QStringList{"box shown yes", "box ok", "gone 11612", "quiet 2000"});
    expectEnd(report);
    // The removal's word is the table window's own box: the question stands over that window too.
    const QStringList owners = report.filter(QRegularExpression("^  owner "));
    ASSERT_EQ(owners.size(), 2) << report.join('\n').toStdString();
    EXPECT_NE(owners[1].toStdString(), "  owner none");
    EXPECT_EQ(owners[0].toStdString(), owners[1].toStdString()) << "the question is not the table's";
    const zad::localroom::RummyTableView table = rummyTableOf(*local, zad::localroom::CRummyRoom::kDealsTable);
    EXPECT_EQ(table.nextGamesAsked, 0u);
    EXPECT_EQ(table.clientsRemoved, 1u);
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{
namespace
{

// A rummy table opened from its own row of the lobby (not its play-now row) is watched: before
// anyone of the player's sits there and before a deal starts, its window draws the players the
// room seats and the seats still free, as the play-now row's window draws them once seated.
struct WatchedRummyCase
{
    const char* what;
    int rowY;             // the row's height in the Rummy tab's list (sorted by name)
    const char* row;      // its name
    QStringList players;  // the nicks the room seats there
};

TEST_F(ClientProgramRummyTest, ARummyTableWatchedFromItsRowDrawsThePlayersSeatedThereAndItsFreeSeats)
{
    const WatchedRummyCase cases[] = {
        {"the points table, two players at six seats", 250, "Rummy Points Lounge", {"Ravi", "Meera"}},
        {"the deals table, one player at two seats", 210, "Rummy Deals Best of 3", {"Ravi"}},
    };
    for (const WatchedRummyCase& at : cases)
    {
        SCOPED_TRACE(at.what);
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(rummyRoomOptions());
        ASSERT_NE(local, nullptr);
        stepLimitMs = "20000";
        const QString y = QString::number(at.rowY);
        QStringList steps = typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111",
                                                       "click " + QString::number(kRummyTab),
                                                       "cell " + QString::number(kRummyList) + " window at 100 " +
                                                           y + " " + at.row,
                                                       "click 40111 window at 100 " + y, "sleep 500", "click 10808",
                                                       "wait 11612"};
        for (const QString& nick : at.players) steps << "drawn 11612 " + nick;
        // The free seats read as empty ones; the hint under them stands as at any cash table.
        const QString name = QString(at.row).replace(' ', '_');
        steps << "drawn 11612 Empty seat"
              << "shows 11612 Click a free seat to sit down"
              << "sleep 500"
              << "grab 11612 " + shot("watched_" + name);
        const QStringList report = drive(steps);
        keepShots({"watched_" + name});
        expectEnd(report);
        EXPECT_EQ(rummyTableOf(*local, at.row == QStringLiteral("Rummy Points Lounge")
                                           ? zad::localroom::CRummyRoom::kPointsTable
                                           : zad::localroom::CRummyRoom::kDealsTable)
                      .clientsSeated,
                  0u)
            << "the row's window sat the player down";
    }
}

}  // namespace
}  // namespace zad::test
