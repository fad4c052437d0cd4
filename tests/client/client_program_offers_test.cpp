// The client program tests of what the room offers at a table: the run-it-twice and insurance
// offers at an all-in, the buy-in again after a bust and the score board of a time-based table, through the real client at the
// local room (the fixtures are in client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

// The local room's heads-up table, its record set to run it twice for these tests.
constexpr std::uint32_t kHeadsUp = 101;

// What the local room's cash table of that id shows now (nothing for another id).
zad::localroom::LocalTableView offersTableOf(const zad::localroom::CLocalRoom& room, std::uint32_t id)
{
    for (const zad::localroom::LocalTableView& table : room.tables())
        if (table.id == id)
            return table;
    return zad::localroom::LocalTableView();
}

class ClientProgramOffersTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_offers_", names); }
    // The Stand up button and the question's Yes: the button goes and the top seat's take-seat
    // button comes back, the table then saved as the picture.
    QStringList stoodUpAndShown(const QString& picture) const
    {
        return {
            "click 11680 in 11612",
            "box yes",
            "gone 11680 in 11612",
            "wait 0 in 11612 at 399 92",
            "sleep 500",
            "grab 11612 " + shot(picture),
        };
    }
};

// The local room playing at a pace the window follows, the seed deciding its tables' cards; the
// player's turns wait for the script.
zad::localroom::LocalRoomOptions headsUpRoom(std::uint32_t seed)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.turnTimeoutMs = 90000;
    options.seed = seed;
    return options;
}

// The local room with its heads-up table running it twice.
zad::localroom::LocalRoomOptions runItTwiceRoom()
{
    zad::localroom::LocalRoomOptions options = headsUpRoom(7);
    options.runItTwiceTable = kHeadsUp;
    return options;
}

// Logged in, Heads Up Hold'em's free seat with the least buy-in (40).
QStringList seatedHeadsUp()
{
    return {
        "click 3 in 1005", "gone 1005", "wait 40111",
        "click 10844",
        "cell 10933 window at 80 274 Heads Up Hold'em",
        "click 10933 window at 80 274",
        "sleep 500",
        "click 10808",
        "wait 11612",
        "wait 0 in 11612 at 399 92",
        "click 11612 window at 399 92",
        "wait 11501",
        "click 1 in 11501",
        "gone 11501",
    };
}

// Seated so, the call of the room's player's all in (at the insurance table the flop comes, and
// with it the room's offer).
QStringList calledAllIn()
{
    return seatedHeadsUp() + QStringList{"wait 11802", "click 11802"};
}

// Logged in, the Hold'em tab's Heads Up Hold'em (its third row), the table's free top seat with
// the buy-in's OK (the least, 40); at the first turn the call of the room's player's all in: the
// room's offer to run it twice opens its panel over the felt (the panel's top left at 200, 150).
// The room's player holds the better hand: the player is offered to accept or reject.
QStringList atTheRunItTwiceOffer(const QString& panelShot)
{
    return calledAllIn() + QStringList{
        "wait 1 in 11612 at 550 312",
        "wait 7 in 11612 at 550 342",
        "shows 11612 Accept",
        "shows 11612 Reject",
        "shows 11612 Pot 80",
        "shows 11612 Split pot",
        "shows 11612 Cleo101 decides",
        "sleep 1000",
        "grab 11612 " + panelShot,
    };
}

// The run-it-twice offer at an all-in of the heads-up table: the panel shows the pot, the rules
// and who decides; the player's Accept reaches the room, which deals the rest of the board twice
// (each board for half the pot), and the panel closes.
TEST_F(ClientProgramOffersTest, TheRunItTwiceOfferAcceptedDealsTheRestOfTheBoardTwice)
{
    zad::localroom::LocalRoomOptions options = runItTwiceRoom();
    // The two boards stay on the felt a while after the hand.
    options.handPauseMs = 5000;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    // The client runs on until the hand it answered for is over.
    runOn = [&] { return offersTableOf(*local, kHeadsUp).handsRunTwice == 0; };
    const QStringList report = drive(typedLogin() + atTheRunItTwiceOffer(shot("run_it_twice_offer")) + QStringList{
        "click 11612 window at 550 312",
        "gone 1 in 11612 at 550 312",
        "sleep 2500",
        "grab 11612 " + shot("run_it_twice_boards"),
    });
    keepShots({"run_it_twice_offer", "run_it_twice_boards"});
    expectEnd(report);
    const zad::localroom::LocalTableView table = offersTableOf(*local, kHeadsUp);
    EXPECT_EQ(table.runItTwiceOffers, 1u);
    EXPECT_EQ(table.runItTwiceYes, 1u) << "the Accept did not reach the room";
    EXPECT_EQ(table.runItTwiceNo, 0u);
    EXPECT_EQ(table.handsRunTwice, 1u);
    // The panel's ground (#1B222B) over the felt while it is open, not over the top bar.
    EXPECT_GT(colourShare(shot("run_it_twice_offer"), QRect(210, 390, 180, 8), qRgb(0x1b, 0x22, 0x2b)), 0.5)
        << "no run-it-twice panel over the felt";
    EXPECT_LT(colourShare(shot("run_it_twice_offer"), QRect(10, 40, 180, 8), qRgb(0x1b, 0x22, 0x2b)), 0.2)
        << "the panel covers the table's name";
}

// The same offer rejected: the room has the player's no and deals the board once.
TEST_F(ClientProgramOffersTest, TheRunItTwiceOfferRejectedDealsTheBoardOnce)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(runItTwiceRoom());
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    runOn = [&] { return offersTableOf(*local, kHeadsUp).handsCompleted == 0; };
    const QStringList report = drive(typedLogin() + atTheRunItTwiceOffer(shot("run_it_twice_reject")) + QStringList{
        "click 11612 window at 550 342",
        "gone 7 in 11612 at 550 342",
    });
    keepShots({"run_it_twice_reject"});
    expectEnd(report);
    const zad::localroom::LocalTableView table = offersTableOf(*local, kHeadsUp);
    EXPECT_EQ(table.runItTwiceOffers, 1u);
    EXPECT_EQ(table.runItTwiceNo, 1u) << "the Reject did not reach the room";
    EXPECT_EQ(table.runItTwiceYes, 0u);
    EXPECT_EQ(table.handsRunTwice, 0u);
    EXPECT_GE(table.handsCompleted, 1u);
}

// The local room's time-based table (Clockwork Hold'em, two hours of play, no rake on leaving):
// seated there, the player's Score board button opens the board with the table's stakes, the time
// left and the room's table history: the room's players with their buy-ins and results, and the
// player's own row (40 in, nothing won or lost yet).
TEST_F(ClientProgramOffersTest, TheTimeBasedTablesScoreBoardShowsTheRoomsHistoryOfTheTable)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    // The Hold'em tab's first row; the table's free top seat, the buy-in's OK; the Score board
    // button (11775) at the bottom left of the felt.
    const QStringList report = drive(typedLogin() + QStringList{
        "click 3 in 1005", "gone 1005", "wait 40111",
        "click 10844",
        "cell 10933 window at 80 234 Clockwork Hold'em",
        "click 10933 window at 80 234",
        "sleep 500",
        "click 10808",
        "wait 11612",
        "wait 0 in 11612 at 399 92",
        "click 11612 window at 399 92",
        "wait 11501",
        "click 1 in 11501",
        "gone 11501",
        "wait 11775",
        "click 11775",
        "shows 11612 Score board",
        "shows 11612 Clockwork Hold'em",
        "shows 11612 1 / 2 (straddle 4)",
        "shows 11612 Insurance balance",
        "shows 11612 Buy-in",
        // The rows the room's history gives: the player's stay, its three players'.
        "shows 11612 +0",
        "shows 11612 Eve121",
        "shows 11612 Finn121",
        "shows 11612 Gus121",
        "shows 11612 Left the table",
        "shows 11612 Settled",
        "sleep 1000",
        "grab 11612 " + shot("score_board"),
    });
    keepShots({"score_board"});
    expectEnd(report);
    // The board's text ground (#1A2029) at the window's left, over the felt, under its lists.
    EXPECT_GT(colourShare(shot("score_board"), QRect(20, 370, 330, 40), qRgb(0x1a, 0x20, 0x29)), 0.5)
        << "no score board drawn";
}

// The local room with its heads-up table selling insurance. The seed decides the first hand's
// cards: with 8 the player is the favourite on the flop (4 outs against it), with 10 the room's
// player is (7 outs).
zad::localroom::LocalRoomOptions insuranceRoom(std::uint32_t seed)
{
    zad::localroom::LocalRoomOptions options = headsUpRoom(seed);
    options.insuranceTable = kHeadsUp;
    return options;
}

// The favourite's insurance: the mini panel, clear of the board, with the pot, the player's investment,
// the outs against it and their odds (4 outs at 8), its Secure and Max amounts; its Select opens
// the full panel with the board, the outs and both players' chances, where Max on the slider and
// Take choose a premium of 10 for the 4 outs; back in the mini panel, Buy sends the decision, and
// the room has the premium.
TEST_F(ClientProgramOffersTest, TheFavouriteBuysInsuranceThroughTheMiniAndFullPanels)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(insuranceRoom(8));
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    runOn = [&] { return offersTableOf(*local, kHeadsUp).handsCompleted == 0; };
    // The mini panel's Select (1002) and Buy (1006); the full panel's slider Max (1104) and Take
    // (its Select, 1002).
    const QStringList report = drive(typedLogin() + calledAllIn() + QStringList{
        "wait 1003",
        "shows 11612 Pot 80",
        "shows 11612 Invested 40",
        "shows 11612 Outs 4",
        "shows 11612 Odds 8.0",
        "shows 11612 Secure 5",
        "shows 11612 Max 10",
        "shows 11612 Insurance offer: the favourite decides",
        "sleep 500",
        "grab 11612 " + shot("insurance_mini"),
        "click 1002",
        "wait 1104",
        "shows 11612 Whole pot 80",
        "shows 11612 Chosen 4",
        "shows 11612 Outs 0, wins 83%",
        "shows 11612 Outs 4 (17%)",
        "click 1104",
        "shows 11612 Take 10",
        "sleep 500",
        "grab 11612 " + shot("insurance_full"),
        "click 1002",
        "gone 1104",
        "wait 1006",
        "shows 11612 Buy 10",
        "click 1006",
        "gone 1006",
    });
    keepShots({"insurance_mini", "insurance_full"});
    expectEnd(report);
    const zad::localroom::LocalTableView table = offersTableOf(*local, kHeadsUp);
    EXPECT_EQ(table.insuranceOffers, 1u);
    EXPECT_EQ(table.insuranceBought, 1u) << "the decision did not reach the room";
    EXPECT_EQ(table.lastInsurancePremium, 10);
    // The mini panel's ground (#1C232C) at the window's lower right, where an all-in hand offers
    // no turn's buttons; none of it over the board in the felt's middle.
    EXPECT_GT(colourShare(shot("insurance_mini"), QRect(476, 464, 320, 96), qRgb(0x1c, 0x23, 0x2c)), 0.4)
        << "no mini panel at the lower right";
    EXPECT_LT(colourShare(shot("insurance_mini"), QRect(330, 240, 140, 30), qRgb(0x1c, 0x23, 0x2c)), 0.05)
        << "the mini panel covers the board";
    EXPECT_GT(colourShare(shot("insurance_full"), QRect(200, 380, 400, 20), qRgb(0x1b, 0x22, 0x2b)), 0.5)
        << "no full panel over the felt";
}

// The others' view of an insurance offer: the room's player is the favourite; the player sees the
// offer's board in the full panel without the favourite's controls and the status panel saying
// the favourite is deciding; the room has the favourite's pass.
TEST_F(ClientProgramOffersTest, TheOtherPlayerWatchesTheFavouriteDecideInTheStatusPanel)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(insuranceRoom(10));
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    runOn = [&] { return offersTableOf(*local, kHeadsUp).handsCompleted == 0; };
    // The favourite takes three seconds: the view is looked at and kept while it decides.
    const QStringList report = drive(typedLogin() + calledAllIn() + QStringList{
        "shows 11612 Cleo101 is deciding",
        "grab 11612 " + shot("insurance_status"),
        "shows 11612 Whole pot 80",
        "shows 11612 Chosen 7",
        "gone 1003",
        "gone 1104",
    });
    keepShots({"insurance_status"});
    expectEnd(report);
    const zad::localroom::LocalTableView table = offersTableOf(*local, kHeadsUp);
    EXPECT_EQ(table.insuranceOffers, 1u);
    EXPECT_EQ(table.insurancePassed, 1u);
    EXPECT_EQ(table.insuranceBought, 0u);
    // The status panel's ground (#1D242D) at its place, at the left under the table's caption,
    // not over the top bar's buttons.
    EXPECT_GT(colourShare(shot("insurance_status"), QRect(10, 104, 180, 3), qRgb(0x1d, 0x24, 0x2d)), 0.5)
        << "no status panel";
    EXPECT_LT(colourShare(shot("insurance_status"), QRect(0, 0, 300, 64), qRgb(0x1d, 0x24, 0x2d)), 0.2)
        << "the status panel covers the top bar or the table's caption";
}

// The local room with its heads-up table's player moving all in at every chance; seed 10 deals
// it the better hand at the first all-in, so that the player who calls it loses its stack.
zad::localroom::LocalRoomOptions bustRoom()
{
    zad::localroom::LocalRoomOptions options = headsUpRoom(10);
    options.shoveTable = kHeadsUp;
    return options;
}

// A bust and the rebuy at the player's own seat: at the heads-up table whose room player moves
// all in at every chance, the player (40 bought) calls the first shove and loses; out of chips, the seat keeps the player and the buy-in
// comes up again. Its OK buys the least again at that seat: the room puts the 40 on the seat,
// with no refusal box, and deals the player into the next hand (the small blind posted, 39 left).
TEST_F(ClientProgramOffersTest, ARebuyAfterABustSeatsThePlayerWithTheChipsBought)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(bustRoom());
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    // While the client runs (its end leaves the table): the room's player's 200 and the player's
    // 40 at the table, after the bust all of it before the room's player, then the 40 bought.
    std::size_t handsAtTheBust = 0;
    std::int64_t mostChips = 0;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = offersTableOf(*local, kHeadsUp);
        if (handsAtTheBust == 0 && table.handsCompleted > 0)
            handsAtTheBust = table.handsCompleted;
        mostChips = std::max(mostChips, table.chips);
        return false;
    };
    const QStringList report = drive(typedLogin() + calledAllIn() + QStringList{
        "shows 11612 Cleo101 wins 80.",
        "wait 11501",
        "sleep 500",
        "grab 11501 " + shot("rebuy_dialog"),
        "click 1 in 11501",
        "gone 11501",
        "quiet 2000",
        "shows 11612 39",
        "wait 11802",
        "sleep 500",
        "grab 11612 " + shot("rebuy_seated"),
    });
    keepShots({"rebuy_dialog", "rebuy_seated"});
    expectEnd(report);
    EXPECT_EQ(handsAtTheBust, 1u) << "the bust was not the table's first hand";
    EXPECT_EQ(mostChips, 240 + 40) << "the rebuy's chips never came to the table";
}

// The table left while the buy-in after a bust is open: the Leave table button (7) and the
// leave question's Yes close the window, and the buy-in dialog goes with it, unanswered.
TEST_F(ClientProgramOffersTest, LeavingTheTableAfterABustTakesItsBuyInDialogAlong)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(bustRoom());
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    std::int64_t mostChips = 0;
    runOn = [&]
    {
        mostChips = std::max(mostChips, offersTableOf(*local, kHeadsUp).chips);
        return false;
    };
    const QStringList report = drive(typedLogin() + calledAllIn() + QStringList{
        "shows 11612 Cleo101 wins 80.",
        "wait 11501",
        "click 7 in 11612",
        "box yes",
        "gone 11612",
        "gone 11501",
        "quiet 1000",
    });
    expectEnd(report);
    EXPECT_EQ(mostChips, 240) << "the dialog was answered";
}

// Stand up after a bust, with the buy-in open and with it cancelled: the heads-up table deals no
// more (the room's player alone has chips), so no next hand tells the window; the stand-up's own
// answer frees the seat on screen at once, its button gone and the seat's take-seat button back.
TEST_F(ClientProgramOffersTest, StandingUpAfterABustFreesTheSeatOnScreenAtOnce)
{
    struct Case
    {
        const char* name;
        QStringList beforeStandUp;
    };
    const Case cases[] = {
        {"buy_in_open", {}},
        {"buy_in_cancelled", {"click 0 in 11501", "gone 11501"}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(bustRoom());
        ASSERT_NE(local, nullptr);
        stepLimitMs = "30000";
        const QString picture = QString("stood_up_") + row.name;
        const QStringList report = drive(typedLogin() + calledAllIn() + QStringList{
            "shows 11612 Cleo101 wins 80.",
            "wait 11501",
        } + row.beforeStandUp + stoodUpAndShown(picture));
        keepShots({picture});
        expectEnd(report);
    }
}

// Stand up with chips at the heads-up table, through the Stand up button and the question's Yes:
// between hands (the first hand folded where the player could check, the table pausing long
// enough for the question) and in a hand (at the player's turn, which the room then folds). The
// room's player is left alone and deals no more, so whatever frees the seat on screen comes with
// the stand-up or the end of the hand it was given up in.
TEST_F(ClientProgramOffersTest, StandingUpWithChipsFreesTheSeatOnScreen)
{
    struct Case
    {
        const char* name;
        int handPauseMs;
        QStringList beforeStandUp;
    };
    const Case cases[] = {
        {"between_hands", 15000, {"shows 11612 Fold", "click 11801", "box yes", "gone 11801", "sleep 1000"}},
        {"in_a_hand", 500, {}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        zad::localroom::LocalRoomOptions options = headsUpRoom(7);
        options.handPauseMs = row.handPauseMs;
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
        ASSERT_NE(local, nullptr);
        stepLimitMs = "30000";
        const QString picture = QString("stood_up_with_chips_") + row.name;
        const QStringList report = drive(typedLogin() + seatedHeadsUp() + QStringList{"wait 11801"} +
                                         row.beforeStandUp + stoodUpAndShown(picture));
        keepShots({picture});
        expectEnd(report);
    }
}

// At the heads-up table, where each hand the player is dealt takes a blind from it: the player
// leaves at its first turn, the room folds the seat, and the hands history lists that hand with the
// blind lost. The room's record of the hand from the player's seat ended at the stand-up, its
// blind still in front of the seat: the result read 0, the fold and the pot missing.
TEST_F(ClientProgramOffersTest, AHandLeftAtItsFirstTurnIsListedWithTheBlindLost)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(headsUpRoom(7));
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    // Made once the seat, given up in the hand, is gone with the hand's end.
    const QString handOver = driver.path() + "/hand-over";
    bool seated = false;
    runOn = [&]
    {
        const zad::localroom::LocalTableView table = offersTableOf(*local, kHeadsUp);
        seated = seated || table.clientsSeated > 0;
        if (seated && table.clientsSeated == 0 && !QFile::exists(handOver))
            QFile(handOver).open(QIODevice::WriteOnly);
        return false;
    };
    // The hands history's cash list, newest first under its header at 262: the first row's
    // Result at 350..410, its Winners at 490..600.
    const QStringList report = drive(typedLogin() + seatedHeadsUp() + QStringList{
        "wait 11801",
        "click 7 in 11612", "box yes", "gone 11612",
        "file " + handOver,
        "command 40111 40118",
        "wait 13809", "sleep 500",
        "click 13813", "sleep 1500",
        "grab 13809 " + shot("hand_left_at_first_turn"),
        "matches 13801 window at 375 295 -[12]",
        "matches 13801 window at 540 295 .+",
    });
    expectEnd(report);
    keepShots({"hand_left_at_first_turn"});
}

}  // namespace
}  // namespace zad::test
