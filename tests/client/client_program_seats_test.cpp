// The client program tests of sitting out and of the wait list's seat: a rummy and a poker player
// who sit out from the table window, a sit-out the table refuses, and a player waiting for a seat
// at a full cash table, each through the real client at the local room (the fixtures are in
// client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramSeatsTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_seats_", names); }

    // The player's options say not to ask before a fold where the player could check: the fold
    // goes at once. False when they could not be written.
    bool foldWithoutAsking() const
    {
        QDir().mkpath(home.path() + "/config/VantorPoker");
        QFile options(home.path() + "/config/VantorPoker/Vantor Poker.conf");
        if (!options.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return options.write("[General]\nDontConfirmFold=true\n") > 0;
    }
};

// The rummy points table from the lobby's play-now row: at the player's turn its Sit out box
// checked and the hand dropped, the room marks the seat sitting out; the table window shows the
// sit-out panel in place of the sit-back button, whose Sit in brings the player back, and the
// next deal deals the player in again.
TEST_F(ClientProgramSeatsTest, ARummyPlayerWhoSitsOutSeesTheSitOutPanelAndSitsBackIn)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.turnTimeoutMs = 90000;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    const auto points = [&local] { return rummyTableOf(*local, zad::localroom::CRummyRoom::kPointsTable); };
    std::size_t sittingOut = 0;
    runOn = [&]
    {
        sittingOut = std::max(sittingOut, points().clientsSittingOut);
        return false;
    };
    // The Sit out box (11602), Drop (11801) and its question's Yes; the panel's Sit in (7, as the
    // window's close at its top right) at the middle of the skin's panel (300, 296, 200 x 64).
    const QString pointsRow = "Rummy Points Lounge - Play now";
    const QStringList report = drive(typedLogin() + rummyPlayNowSteps(270, pointsRow) + QStringList{
        "wait 11801",
        "click 11602",
        "click 11801",
        "box yes",
        "wait 7 in 11612 at 400 339",
        "shows 11612 You are sitting out",
        "sleep 500",
        "grab 11612 " + shot("rummy_sitting_out"),
        "click 11612 window at 400 339",
        "gone 7 in 11612 at 400 339",
        "sleep 500",
        "grab 11612 " + shot("rummy_back"),
        // Dealt in again: the player's next turn.
        "gone 11801",
        "wait 11801",
    });
    keepShots({"rummy_sitting_out", "rummy_back"});
    expectEnd(report);
    EXPECT_EQ(sittingOut, 1u) << "the room never had the player sitting out";
    EXPECT_EQ(points().clientsSittingOut, 0u) << "the player is still sitting out at the room";
    // The panel's ground (#1E252E) where the skin puts it, and gone with the Sit in.
    const QRect panel(300, 296, 200, 64);
    EXPECT_GT(colourShare(shot("rummy_sitting_out"), panel, qRgb(0x1e, 0x25, 0x2e)), 0.5) << "no sit-out panel";
    EXPECT_LT(colourShare(shot("rummy_back"), panel, qRgb(0x1e, 0x25, 0x2e)), 0.2) << "the sit-out panel stayed";
    // Its status line ("You are sitting out") whole inside the panel: written there, and nothing
    // of it cut at the panel's left edge (the line was centred on the panel's edge, its first
    // words outside).
    const QImage shown(shot("rummy_sitting_out"));
    ASSERT_FALSE(shown.isNull());
    const auto written = [&shown](int left, int right)
    {
        int count = 0;
        for (int y = 300; y < 320; ++y)
            for (int x = left; x < right; ++x)
                count += (shown.pixel(x, y) & 0xffffffu) != 0x1e252eu ? 1 : 0;
        return count;
    };
    EXPECT_GT(written(300, 500), 60) << "no status line in the panel";
    EXPECT_EQ(written(300, 306), 0) << "the status line is cut at the panel's edge";
}

// The local room's Riverside, filled with its own players for the wait-list tests.
constexpr std::uint32_t kRiverside = 102;

// After the typed login: seated at Riverside, and the seat's Sit out box (11602) ticked.
QStringList sitOutAtRiverside()
{
    return seatedAtRiverside() + QStringList{"click 11602"};
}

// The room at a fast pace, its turns waiting that long for the player.
zad::localroom::LocalRoomOptions fastRoom(int turnTimeoutMs)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 500;
    options.turnTimeoutMs = turnTimeoutMs;
    options.seed = 7;
    return options;
}

// The test's mark for the script's "file" step: made once three hands were completed at the table
// since the room first showed what the test waits for; `from` the hands completed then.
struct ThreeHandsLater
{
    QString file;
    std::optional<std::size_t> from;

    void see(bool shown, std::size_t handsCompleted)
    {
        if (!shown)
            return;
        if (!from)
            from = handsCompleted;
        if (handsCompleted >= *from + 3 && !QFile::exists(file))
        {
            QFile made(file);
            made.open(QIODevice::WriteOnly);
        }
    }
};

// Seated at Riverside, the player ticks Sit out (11602): the room marks the seat away, the
// window offers the way back (11613) and no box comes up; the hands go on without the player,
// and back the player is dealt in again (its turn: Fold, 11801).
TEST_F(ClientProgramSeatsTest, APokerPlayerWhoSitsOutIsDealtOutWithNoBoxUntilBack)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(fastRoom(8000));
    ASSERT_NE(local, nullptr);
    stepLimitMs = "60000";
    // From the room's first showing the player away; the clients dealt into a hand that began
    // after that while the player was still away.
    ThreeHandsLater away{driver.path() + "/hands-away", std::nullopt};
    QFile::remove(away.file);
    std::size_t dealtWhileAway = 0;
    std::size_t sittingOut = 0;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
        sittingOut = std::max(sittingOut, table.clientsSittingOut);
        away.see(table.clientsSittingOut > 0, table.handsCompleted);
        // The hand going on when the player sat out may hold its folded seat.
        if (table.clientsSittingOut > 0 && table.handsCompleted > *away.from)
            dealtWhileAway = std::max(dealtWhileAway, table.clientsInHand);
        return false;
    };
    const QStringList report = drive(typedLogin() + sitOutAtRiverside() + QStringList{
        "wait 11613",
        "file " + away.file,
        "quiet 1000",
        "grab 11612 " + shot("poker_sitting_out"),
        "click 11613",
        "gone 11613",
        "wait 11801",
        "grab 11612 " + shot("poker_back"),
    });
    keepShots({"poker_sitting_out", "poker_back"});
    expectEnd(report);
    const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
    EXPECT_EQ(sittingOut, 1u) << "the room never had the player sitting out";
    ASSERT_TRUE(away.from.has_value());
    EXPECT_EQ(dealtWhileAway, 0u) << "the player was dealt in while away";
    EXPECT_EQ(table.clientsSittingOut, 0u) << "the player is still away at the room";
    EXPECT_EQ(table.sitOutRefusals, 0u);
    EXPECT_EQ(table.clientsSeated, 1u);
}

// A table that lets nobody sit out refuses the player's Sit out: one box tells the player so in
// the room's words, and hands later no other box stands under it (each hand asked again while
// the box stayed ticked, and each refusal stacked one more modal box, only the newest of which
// took a click).
TEST_F(ClientProgramSeatsTest, ARefusedSitOutShowsOneBoxHandsLater)
{
    zad::localroom::LocalRoomOptions options = fastRoom(3000);
    options.noSitOutTable = kRiverside;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "60000";
    ThreeHandsLater refused{driver.path() + "/hands-refused", std::nullopt};
    QFile::remove(refused.file);
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
        refused.see(table.sitOutRefusals > 0, table.handsCompleted);
        return false;
    };
    const QStringList report = drive(typedLogin() + sitOutAtRiverside() + QStringList{
        "box shown ok",
        "file " + refused.file,
        "box ok " + shot("sit_out_refused"),
        "quiet 2000",
        "grab 11612 " + shot("sit_out_refused_table"),
    });
    keepShots({"sit_out_refused", "sit_out_refused_table"});
    expectEnd(report);
    EXPECT_TRUE(report.contains("  says \"You cannot sit out at this table.\""))
        << report.join('\n').toStdString();
    const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
    EXPECT_EQ(table.sitOutRefusals, 1u) << "the refused request went again";
    EXPECT_EQ(table.clientsSittingOut, 0u);
}

zad::localroom::LocalRoomOptions fullRiverside()
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.fullTable = kRiverside;
    return options;
}

// Logged in, the Hold'em tab (10844) with Riverside's row chosen, the lobby's Join wait list
// (10810), and the room's seat offer: its confirmation (the text 12525) over the lobby.
QStringList seatOffered(const QString& lobbyShot, const QString& offerShot)
{
    return {
        "click 3 in 1005", "gone 1005", "wait 40111",
        "click 10844",
        "cell 10933 window at 80 294 Riverside",
        "cell 10933 window at 380 294 6 of 6",
        "click 10933 window at 80 294",
        "sleep 500",
        "grab 40111 " + lobbyShot,
        "click 10810",
        "wait 12525",
        "shows 12525 A seat is held for you at Riverside.",
        "sleep 500",
        "grab 12525 " + offerShot,
    };
}

// Riverside filled with the room's own players: the lobby lists it full and offers its wait
// list; joined, the player waits until one of them leaves after the hand, and the room's seat
// offer opens the confirmation over the lobby (no window of the table is open). "Take it" opens
// the table at the offered seat, whose buy-in seats the player.
TEST_F(ClientProgramSeatsTest, AFullTablesWaitListOffersTheSeatThatComesFree)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(fullRiverside());
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    ASSERT_EQ(cashTableOf(*local, kRiverside).scripted.size(), 6u) << "the table is not full";
    std::size_t waited = 0;
    std::size_t seated = 0;
    std::size_t scriptedLeft = 6;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
        waited = std::max(waited, table.waiting.size());
        seated = std::max(seated, table.clientsSeated);
        scriptedLeft = std::min(scriptedLeft, table.scripted.size());
        return false;
    };
    // The confirmation's Take it (1); the buy-in (11501) and its OK (1).
    const QStringList report = drive(typedLogin() + seatOffered(shot("full_table"), shot("seat_offer")) + QStringList{
        "click 1 in 12525",
        "gone 12525",
        "wait 11612",
        "wait 11501",
        "click 1 in 11501",
        "gone 11501",
        "shows 11612 Welcome to the table, alice!",
        "sleep 1000",
        "grab 11612 " + shot("offered_seat"),
    });
    keepShots({"full_table", "seat_offer", "offered_seat"});
    expectEnd(report);
    EXPECT_EQ(waited, 1u) << "the player never waited on the wait list";
    EXPECT_EQ(scriptedLeft, 5u) << "no seat came free, or more than one";
    EXPECT_EQ(seated, 1u) << "the player was not seated at the offered seat";
}

// The seat offer declined ("No thanks"): the player leaves the wait list at the room, which
// holds the seat no longer, and no table window opens.
TEST_F(ClientProgramSeatsTest, AWaitListSeatDeclinedIsNoLongerHeld)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(fullRiverside());
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    std::size_t offered = 0;
    std::size_t seated = 0;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
        offered = std::max(offered, table.seatsOffered);
        seated = std::max(seated, table.clientsSeated);
        return false;
    };
    // The confirmation's No thanks (0).
    const QStringList report = drive(typedLogin() + seatOffered(shot("declined_lobby"), shot("declined_offer")) +
                                     QStringList{"click 0 in 12525", "gone 12525", "quiet 2000", "gone 11612"});
    expectEnd(report);
    const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
    EXPECT_EQ(offered, 1u) << "the room never held a seat for the player";
    EXPECT_EQ(table.seatsOffered, 0u) << "the declined seat is still held";
    EXPECT_TRUE(table.waiting.empty()) << "the player is still on the wait list";
    EXPECT_EQ(seated, 0u);
}

// Seated at Riverside, the player calls at its first turn and folds at its next one in the same
// hand, its chips in the pot, then gives the seat up: by the Stand up button and the question's
// Yes (the seat shows free once the hand is over), or by the Leave table button (7) and its Yes,
// which close the window. The room plays the hand on to its end and pays its whole pot, the
// player's chips with it; it abandons no hand.
TEST_F(ClientProgramSeatsTest, APlayerWhoFoldsAndLeavesMidHandLeavesItsChipsInAHandPlayedOut)
{
    struct Case
    {
        const char* name;
        QStringList leave;
    };
    const Case cases[] = {
        {"stand_up",
         {"click 11680 in 11612", "box yes", "gone 11680 in 11612", "wait 0 in 11612 at 399 92", "sleep 500",
          "grab 11612 " + shot("folded_and_stood_up")}},
        {"leave_table", {"click 7 in 11612", "box yes", "gone 11612"}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(fastRoom(60000));
        ASSERT_NE(local, nullptr);
        stepLimitMs = "30000";
        ASSERT_TRUE(foldWithoutAsking());
        // The hands completed at the table when each action of the player reached the room; the
        // chips at the table (stacks, bets and pot) from the fold on while its hand goes on.
        std::vector<std::size_t> handsAtActions;
        std::set<std::int64_t> chipsInTheHand;
        zad::localroom::LocalTableView table;
        runOn = [&]
        {
            table = cashTableOf(*local, kRiverside);
            while (handsAtActions.size() < table.clientActions) handsAtActions.push_back(table.handsCompleted);
            const bool foldedHandOn = handsAtActions.size() >= 2 && table.handsCompleted <= handsAtActions[1];
            if (foldedHandOn)
                chipsInTheHand.insert(table.chips);
            // Once the script is over, the client runs on until the hand of the fold is over.
            return foldedHandOn;
        };
        const QStringList report = drive(typedLogin() + seatedAtRiverside() + QStringList{
            "wait 11802", "click 11802", "gone 11802",
            "wait 11801", "click 11801", "gone 11801",
        } + row.leave);
        expectEnd(report);
        ASSERT_EQ(handsAtActions.size(), 2u) << report.join('\n').toStdString();
        EXPECT_EQ(handsAtActions[0], handsAtActions[1]) << "the call and the fold came in different hands";
        EXPECT_GT(table.handsCompleted, handsAtActions[1]) << "the hand of the fold never ended";
        EXPECT_EQ(table.handsAbandoned, 0u) << "the room abandoned the hand";
        // The seat given up keeps its chips at the table until the hand is over: none went with
        // the player while the pot still held its bets.
        EXPECT_EQ(chipsInTheHand.size(), 1u) << "the chips at the table changed while the hand went on";
        EXPECT_EQ(table.clientsSeated, 0u);
    }
    keepShots({"folded_and_stood_up"});
}

// Sit out ticked at the player's turn in a hand it then plays to its end (the table's own players
// only check and call, the player calls and its later turns check): the hand over, the window asks
// to sit out, and the room deals the next hand without the player. The request waited for a fold in
// a later hand, the player dealt in and its blind posted meanwhile.
TEST_F(ClientProgramSeatsTest, APokerPlayerWhoSitsOutInAHandPlayedToItsEndIsNotDealtTheNext)
{
    zad::localroom::LocalRoomOptions options = fastRoom(3000);
    options.handPauseMs = 2000;
    options.passiveTable = kRiverside;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "60000";
    const QString report = driver.path() + "/report.txt";
    // The hands completed when the box was ticked, and whether the player was in the hand then;
    // the most clients dealt into any later hand while the room did not have the player away,
    // and the hands completed when it first did.
    std::optional<std::size_t> tickedAt;
    std::size_t inHandAtTick = 0;
    std::size_t dealtLater = 0;
    std::optional<std::size_t> awayAt;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
        if (!tickedAt)
        {
            QFile file(report);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("ok click 11602\n"))
            {
                tickedAt = table.handsCompleted;
                inHandAtTick = table.clientsInHand;
            }
        }
        if (table.clientsSittingOut > 0 && !awayAt)
            awayAt = table.handsCompleted;
        if (tickedAt && !awayAt && table.handsCompleted > *tickedAt)
            dealtLater = std::max(dealtLater, table.clientsInHand);
        return false;
    };
    QStringList steps = typedLogin() + sitOutAtRiverside();
    // Seated, the box goes at the player's first turn, which then calls or checks (11802).
    ASSERT_TRUE(steps.takeLast() == QLatin1String("click 11602"));
    const QStringList run = drive(steps + QStringList{
        "wait 11802",
        "click 11602",
        "click 11802",
        "wait 11613",
        "quiet 1000",
        "grab 11612 " + shot("sat_out_after_hand"),
    });
    keepShots({"sat_out_after_hand"});
    expectEnd(run);
    ASSERT_TRUE(tickedAt.has_value()) << "the box was never ticked";
    ASSERT_EQ(inHandAtTick, 1u) << "the box was not ticked in a hand the player played";
    ASSERT_TRUE(awayAt.has_value()) << "the room never had the player away";
    EXPECT_EQ(dealtLater, 0u) << "the player was dealt the hand after the one it sat out in";
    EXPECT_EQ(*awayAt, *tickedAt + 1) << "the player was away only hands later";
}

// A player who folds and leaves the table while its hand goes on, then the lobby's hands history:
// the hand, once over, is listed with its winner. The room's record of the hand from the player's
// seat ended at the stand-up, before anybody won, so the row named no winner.
TEST_F(ClientProgramSeatsTest, AHandLeftMidPlayIsListedWithItsWinnerInTheHandsHistory)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(fastRoom(60000));
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    ASSERT_TRUE(foldWithoutAsking());
    // Made once the hand of the fold is over.
    const QString handOver = driver.path() + "/hand-over";
    std::optional<std::size_t> handOfTheFold;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = cashTableOf(*local, kRiverside);
        if (!handOfTheFold && table.clientActions >= 2)
            handOfTheFold = table.handsCompleted;
        if (handOfTheFold && table.handsCompleted > *handOfTheFold && !QFile::exists(handOver))
            QFile(handOver).open(QIODevice::WriteOnly);
        return false;
    };
    // The hands history's cash list, newest first under its header at 262: the first row's
    // Winners at 490..600.
    const QStringList report = drive(typedLogin() + seatedAtRiverside() + QStringList{
        "wait 11802", "click 11802", "gone 11802",
        "wait 11801", "click 11801", "gone 11801",
        "click 7 in 11612", "box yes", "gone 11612",
        "file " + handOver,
        "command 40111 40118",
        "wait 13809", "sleep 500",
        "click 13813", "sleep 1500",
        "grab 13809 " + shot("hand_left_mid_play"),
        "matches 13801 window at 540 295 .+",
    });
    expectEnd(report);
    keepShots({"hand_left_mid_play"});
}

}  // namespace
}  // namespace zad::test
