// The client program tests of the tournament windows and of the table windows' own panels (the
// fixtures are in client_program_fixture.h): each opens its window the way a player does, from the
// lobby of the real client at the local room, and checks what it shows.
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

// The default skin's lobby: the top row's Events and SnG tabs, the tournament and Sit&Go lists,
// the selected tournament's Register and Lobby, and the registration dialog's "register without
// this dialog" box (an id of that dialog alone).
constexpr int kEventsTab = 10855;
constexpr int kSitAndGoTab = 10856;
constexpr int kTournamentList = 10937;
constexpr int kSitAndGoList = 10939;
constexpr int kDetailsRegister = 10963;
constexpr int kDetailsLobby = 12869;
constexpr int kRegistrationBox = 10020;
// The combined tournament lobby's status tab and its Register.
constexpr int kTournamentLobbyStatusTab = 19001;
constexpr int kTournamentLobbyRegister = 19103;
// The local room's scheduled cup and its Sit&Go.
constexpr std::uint32_t kCup = 502;
constexpr std::uint32_t kSitAndGo = 501;

QString number(int value)
{
    return QString::number(value);
}

class ClientProgramTournamentsTest : public ClientProgramLoginTest
{
protected:
    void SetUp() override
    {
        ClientProgramLoginTest::SetUp();
        // A step that does not come ends the run well inside the part's time.
        stepLimitMs = "20000";
    }

    // Logged in at the local room, its lobby up.
    static QStringList loggedIn()
    {
        return typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"};
    }

    // The Events tab with the cup chosen in its list (its first row, sorted by the start).
    static QStringList cupChosen()
    {
        return loggedIn() + QStringList{
            "click " + number(kEventsTab),
            "cell " + number(kTournamentList) + " window at 80 236 Sunday Play Money Cup",
            "click " + number(kTournamentList) + " window at 80 236",
        };
    }

    // Where the pictures of a run are kept for a look, under the test's name.
    static QString kept(const QString& name)
    {
        return QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_tournaments_" + name + ".png";
    }

    void expectEnded(const QStringList& report)
    {
        ASSERT_FALSE(report.isEmpty());
        EXPECT_EQ(report.last().toStdString(), "end") << report.join('\n').toStdString() << "\n" << output.right(20000).toStdString();
    }
};

// Events: a running tournament's row gives its start as a date and time, whole in the Starts column
// ("30 Dec 2026 18:3..." of "30 Dec 2026 18:36:50" was cut with the Event column's right part bare).
TEST_F(ClientProgramTournamentsTest, TheEventsListShowsARunningTournamentsStartWhole)
{
    zad::localroom::LocalRoomOptions options;
    options.scheduledStartSeconds = 0;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + number(kEventsTab),
        "cell " + number(kTournamentList) + " window at 80 236 Sunday Play Money Cup",
        "whole " + number(kTournamentList) + R"( window at 400 236 \d{1,2} \w+ \d{4} \d{1,2}:\d{2}(:\d{2})?)",
        "grab 40111 " + kept("running_start"),
    });
    expectEnded(report);
}

// The running cup's tournament lobby: its Status page holds the entries' last row, "Places paid",
// whole (the entries panel ran past the page's bottom and the row was cut off).
TEST_F(ClientProgramTournamentsTest, TheRunningCupsStatusPageShowsItsPlacesPaidWhole)
{
    zad::localroom::LocalRoomOptions options;
    options.scheduledStartSeconds = 0;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString status = number(kTournamentLobbyStatusTab);
    const QStringList report = drive(cupChosen() + QStringList{
        "click " + number(kDetailsLobby),
        "wait " + status,
        "shows " + status + " Running",
        "shows " + status + " Places paid",
        "grab " + status + " " + kept("running_status"),
        "inside " + status + " Places paid",
    });
    expectEnded(report);
}

// Events: the cup chosen in the list fills the selected tournament's details beside the list; its
// Lobby opens the cup's tournament lobby on its status tab, whose Register opens the registration
// dialog with the cup, the player's balance and the price; the dialog's Register enters the
// player at the room.
TEST_F(ClientProgramTournamentsTest, TheEventsListsCupOpensItsDetailsLobbyAndRegistration)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QStringList report = drive(cupChosen() + QStringList{
        "shows 40111 Sunday Play Money Cup",
        "shows 40111 5000 NL tournament",
        "shows 40111 Registering",
        "grab 40111 " + kept("details"),
        "click " + number(kDetailsLobby),
        "wait " + number(kTournamentLobbyStatusTab),
        "shows " + number(kTournamentLobbyStatusTab) + " Sunday Play Money Cup",
        "shows " + number(kTournamentLobbyStatusTab) + " NL Hold'em with rebuys",
        "shows " + number(kTournamentLobbyStatusTab) + " Starting stack",
        "shows " + number(kTournamentLobbyStatusTab) + " 3000",
        "grab " + number(kTournamentLobbyStatusTab) + " " + kept("lobby"),
        "click " + number(kTournamentLobbyRegister),
        "wait " + number(kRegistrationBox),
        "shows " + number(kRegistrationBox) + " Sunday Play Money Cup (play)",
        "shows " + number(kRegistrationBox) + " 1000000",
        "shows " + number(kRegistrationBox) + " Buy-in 5000",
        "grab " + number(kRegistrationBox) + " " + kept("registration"),
        "click 1 in " + number(kRegistrationBox),
        "gone " + number(kRegistrationBox),
        "quiet 2000",
    });
    expectEnded(report);
    EXPECT_EQ(local->tournament(kCup).entrants, 1u) << "the registration did not reach the room";
}

// Logging out while registered in the cup, which has not started: the unregister dialog lists
// the cup instead of the plain question; unregistering from all of them as the player leaves
// takes the entry back at the room, and the player is logged out.
TEST_F(ClientProgramTournamentsTest, LoggingOutWhileRegisteredOffersToUnregisterFirst)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    std::size_t registered = 0;
    runOn = [&] {
        registered = std::max(registered, local->tournament(kCup).entrants);
        return false;
    };
    // The dialog's list (10701), its "unregister from all" box (10703) and its Yes (1); the
    // question that follows the box.
    const QStringList report = drive(cupChosen() + QStringList{
        "click " + number(kDetailsRegister),
        "wait " + number(kRegistrationBox),
        "click 1 in " + number(kRegistrationBox),
        "gone " + number(kRegistrationBox),
        "sleep 1000",
        "click 40111",
        "wait 10701",
        "cell 10701 window at 100 113 Sunday Play Money Cup",
        "shows 10701 Tournaments: 1",
        "grab 10701 " + kept("unregister"),
        "click 10703",
        "click 1 in 10703",
        "box yes",
        "gone 10703",
        "wait 40101",
    });
    expectEnded(report);
    EXPECT_EQ(registered, 1u) << "the registration did not reach the room";
    EXPECT_EQ(local->tournament(kCup).entrants, 0u) << "the unregistration did not reach the room";
}

// Find a player: a scripted player found, its Invite opens the invitation with the tournaments
// that take one; the first chosen and confirmed, the room's invitation service has the
// invitation of that player to that tournament and the client says it was sent.
TEST_F(ClientProgramTournamentsTest, AFoundPlayerIsInvitedToATournamentFromThePlayerSearch)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    // The search's nick (11502), its list (11505) and its Invite (11506); the invitation's list
    // of tournaments (11502 there, sorted by name), its question (11503) and its Invite at the
    // bottom left (its id is the search's list's: it is clicked by its place).
    const QStringList report = drive(loggedIn() + QStringList{
        "command 40111 40119",
        "wait 11502",
        "type 11502 Pim123",
        "click 1 in 11502",
        "cell 11505 window at 60 123 Pim123",
        "click 11506 in 11502",
        "wait 11503",
        "shows 11503 Choose the tournament to invite Pim123 to:",
        "cell 11502 in 11503 window at 80 96 Evening Multi-Table",
        "cell 11502 in 11503 window at 80 144 Turbo Sit&Go",
        "grab 11503 " + kept("invite"),
        "click 11503 window at 80 96",
        "click 11503 window at 65 392",
        "box yes",
        "box shown ok",
        "box ok " + kept("invite_sent"),
    });
    expectEnded(report);
    const std::vector<std::string> invitations = local->tournamentInvitations();
    ASSERT_EQ(invitations.size(), 1u);
    EXPECT_EQ(invitations[0], "player 901230 to tournament 504");
}

// A Sit&Go table window: registered from the SnG tab, the player is seated when the room fills
// the Sit&Go, and the table's Tournament button shows the tournament's state over the table.
TEST_F(ClientProgramTournamentsTest, TheSitAndGoTablesTournamentButtonShowsTheTournamentsState)
{
    zad::localroom::LocalRoomOptions options;
    options.sitAndGoFillMs = 500;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    // The table window's Tournament button (11757).
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + number(kSitAndGoTab),
        "cell " + number(kSitAndGoList) + " window at 140 210 Turbo Sit&Go",
        "click " + number(kSitAndGoList) + " window at 140 210",
        "click " + number(kDetailsRegister),
        "wait " + number(kRegistrationBox),
        "click 1 in " + number(kRegistrationBox),
        "gone " + number(kRegistrationBox),
        "wait 11757",
        "grab 11757 " + kept("sit_and_go_table"),
        "click 11757",
        "shows 11757 Prize pool",
        "shows 11757 6000",
        "shows 11757 Places paid",
        "shows 11757 Next blinds",
        "sleep 1000",
        "grab 11757 " + kept("sit_and_go_information"),
    });
    expectEnded(report);
    EXPECT_EQ(local->tournament(kSitAndGo).entrants, 6u);
    // The panel's ground (#232A34) over the table's left side, not there before.
    const QRect panel(10, 10, 280, 400);
    EXPECT_LT(colourShare(kept("sit_and_go_table"), panel, qRgb(0x23, 0x2a, 0x34)), 0.05);
    EXPECT_GT(colourShare(kept("sit_and_go_information"), panel, qRgb(0x23, 0x2a, 0x34)), 0.4)
        << "no tournament information over the table";
}

// A cash table: the player who sits down is welcomed by name in the welcome line over the
// felt.
TEST_F(ClientProgramTournamentsTest, SittingDownAtACashTableShowsTheWelcomeLine)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    // Riverside from the Hold'em tab, its free top seat, the buy-in's OK (as the newcomer's test).
    const QStringList report = drive(loggedIn() + QStringList{
        "click 40111 window at 80 74",
        "cell 10933 window at 80 294 Riverside",
        "click 40111 window at 80 294",
        "click 10808",
        "wait 11612",
        "wait 0 in 11612 at 399 92",
        "click 11612 window at 399 92",
        "wait 11501",
        "click 1 in 11501",
        "gone 11501",
        "shows 11612 Welcome to the table, alice!",
        "grab 11612 " + kept("welcome"),
    });
    expectEnded(report);
    // The panel's text ground (#232A34) over the felt's middle (the skin's panel at 270, 236).
    EXPECT_GT(colourShare(kept("welcome"), QRect(278, 244, 244, 44), qRgb(0x23, 0x2a, 0x34)), 0.5) << "no welcome line";
}

// The Chinese-poker table from the lobby's Chinese tab: seated, the player's arrangement turn
// offers the combinations; its button opens the combination buttons, placed at the button but
// wholly in the table window (the default skin's button lies 224 pixels from the right edge, the
// panel is 290 wide: it ran 63 pixels past it, its last column out of reach), and a combination
// chosen marks its cards.
TEST_F(ClientProgramTournamentsTest, TheChineseTablesCombinationButtonsOpenInsideTheTableWindow)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    // Dragon Gate's free seat on the right, the buy-in's OK; the Combinations button (11762),
    // the panel's buttons (12101 to 12109, three columns of 90 with gaps of 4: the last ends at
    // the panel's 286 of 290).
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + number(kChineseTab),
        "cell 10934 window at 80 210 Dragon Gate",
        "click 10934 window at 80 210",
        "click 10808",
        "wait 11612",
        "wait 0 in 11612 at 700 187",
        "click 11612 window at 700 187",
        "wait 11501",
        "click 1 in 11501",
        "gone 11501",
        "wait 11762",
        "click 11762",
        "shows 11612 Three of a kind",
        "shows 11612 Royal flush",
        // The panel's right column, from its left edge to its right one, inside the 800 pixels.
        "wait 12103 in 11612 at 707 359",
        "wait 12103 in 11612 at 795 359",
        "wait 12109 in 11612 at 707 419",
        "wait 12109 in 11612 at 795 419",
        "sleep 1000",
        "grab 11612 " + kept("chinese_combinations"),
        "click 12101",
        "sleep 1000",
        "grab 11612 " + kept("chinese_pair"),
    });
    expectEnded(report);
    // The panel's ground (#1E252E) at its right margin, by the window's edge.
    const QImage shown(kept("chinese_combinations"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(798, 400) & 0xffffffu, 0x1e252eu) << "the panel does not reach the window's edge";
    // The pair chosen: the cards of the hand (below the turn's countdown) are drawn otherwise, a
    // pair lifted.
    EXPECT_NE(QImage(kept("chinese_pair")).copy(200, 282, 270, 36), shown.copy(200, 282, 270, 36))
        << "the combination marked no cards";
}

// The player's tournament tickets from the lobby's wallet: the convertible Sit&Go seat chosen and
// redeemed shows the redemption's result, its value paid into the balance at the room; the cup's
// seat used opens the cup's lobby holding the ticket, whose registration is paid with the ticket
// (the lobby was opened without it, and the registration took the buy-in from the balance).
TEST_F(ClientProgramTournamentsTest, TheWalletsTicketsAreRedeemedAndUsedForTheirTournaments)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    // The wallet's Tickets button (no id: its place in the lobby); the tickets dialog's list
    // (11501) with a radio button and a Use button in each row, its Redeem at the bottom left;
    // the result's OK (1).
    const QStringList report = drive(loggedIn() + QStringList{
        "click 12865",
        "shows 40111 Tickets (2)",
        // The wallet slides in under the button: the click waits for it to stand.
        "sleep 1500",
        "click 40111 window at 446 521",
        "wait 11501",
        "shows 11501 Active tickets: 2",
        "cell 11501 window at 100 74 Sunday Cup seat",
        "cell 11501 window at 100 98 Turbo Sit&Go seat",
        "cell 11501 window at 440 98 Turbo Sit&Go",
        "grab 11501 " + kept("tickets"),
        "click 11501 window at 18 97",
        "click 11501 window at 70 390",
        "shows 1 Turbo Sit&Go seat",
        "shows 1 The ticket's value has been added to your balance.",
        "box ok " + kept("ticket_redeemed"),
        "shows 11501 Active tickets: 1",
        "cell 11501 window at 100 74 Sunday Cup seat",
        "click 11501 window at 615 73",
        "wait " + number(kTournamentLobbyStatusTab),
        "shows " + number(kTournamentLobbyStatusTab) + " Sunday Play Money Cup",
        "click " + number(kTournamentLobbyRegister),
        "wait " + number(kRegistrationBox),
        "shows " + number(kRegistrationBox) + " 1 ticket",
        "shows " + number(kRegistrationBox) + " Sunday Cup seat",
        "grab " + number(kRegistrationBox) + " " + kept("ticket_registration"),
        "click 1 in " + number(kRegistrationBox),
        "gone " + number(kRegistrationBox),
        // The tickets dialog's Close, at its bottom right; then no box of a refusal.
        "click 11501 window at 620 390",
        "gone 11501",
        "quiet 2000",
    });
    expectEnded(report);
    const std::uint32_t player = local->playerId("alice");
    ASSERT_NE(player, 0u);
    const zad::localroom::CLocalRoom::SitAndGoView cup = local->tournament(kCup);
    EXPECT_EQ(cup.entrants, 1u) << "the registration did not reach the room";
    // The redeemed seat's 1000, and no buy-in: the ticket paid the cup.
    const auto paid = cup.balances.find(player);
    ASSERT_NE(paid, cup.balances.end());
    EXPECT_EQ(paid->second, 1000);
}

// The cup's table at its start: the player's stack is no more than the starting one, so the table
// offers the rebuy (its Rebuy button, 41674); the click and the question's Yes buy the chips at
// the room, whose answer carries no words: no box comes up (an empty information box did), and
// the chips are paid for.
TEST_F(ClientProgramTournamentsTest, ARebuyAtTheCupsTableShowsNoEmptyBox)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 500;
    options.scheduledStartSeconds = 14;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QStringList report = drive(cupChosen() + QStringList{
        "click " + number(kDetailsRegister),
        "wait " + number(kRegistrationBox),
        "click 1 in " + number(kRegistrationBox),
        "gone " + number(kRegistrationBox),
        // The cup starts: its table opens by itself with the rebuy offered.
        "wait 11612",
        "wait 41674 in 11612",
        "grab 11612 " + kept("cup_rebuy_offered"),
        "click 41674 in 11612",
        "box yes " + kept("cup_rebuy_question"),
        "quiet 3000",
        "grab 11612 " + kept("cup_rebuy_bought"),
    });
    expectEnded(report);
    const zad::localroom::CLocalRoom::SitAndGoView cup = local->tournament(kCup);
    const std::uint32_t alice = local->playerId("alice");
    ASSERT_NE(alice, 0u);
    const auto paid = cup.balances.find(alice);
    ASSERT_NE(paid, cup.balances.end());
    // The buy-in and one rebuy, 5000 each.
    EXPECT_EQ(paid->second, -10000) << "the rebuy did not reach the room";
}

// The Sit&Go played to its end on the room's fast clock (the player's turns run out): the lobby's
// details of the finished Sit&Go say when it finished (they read "Finished none": the room gave
// no end), and its table no longer counts down to a break ("Break in 0 s" stood in the tournament
// figures, without its caption).
TEST_F(ClientProgramTournamentsTest, AFinishedSitAndGoSaysWhenItEndedAndCountsToNoBreak)
{
    zad::localroom::LocalRoomOptions options;
    options.sitAndGoFillMs = 500;
    options.stepMs = 100;
    options.handPauseMs = 300;
    options.turnTimeoutMs = 1000;
    options.passClockMs = 100;
    options.passRestMs = 5;
    options.cashTablesDeal = false;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString over = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_sit_and_go_over";
    QFile::remove(over);
    runOn = [&]
    {
        if (local->tournament(kSitAndGo).state == 'D' && !QFileInfo::exists(over))
            QFile(over).open(QIODevice::WriteOnly);
        return false;
    };
    const QString row = number(kSitAndGoList) + " window at 140 210";
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + number(kSitAndGoTab),
        "cell " + row + " Turbo Sit&Go",
        "click " + row,
        "click " + number(kDetailsRegister),
        "wait " + number(kRegistrationBox),
        "click 1 in " + number(kRegistrationBox),
        "gone " + number(kRegistrationBox),
        "wait 11757",
        "file " + over,
        // The details of the finished Sit&Go chosen again; its state read there.
        "click " + row,
        "shows 40111 Completed",
        "shows 40111 Finished",
        "grab 40111 " + kept("sit_and_go_finished_details"),
        "grab 11757 " + kept("sit_and_go_finished_table"),
    });
    expectEnded(report);
    EXPECT_EQ(local->tournament(kSitAndGo).state, 'D');
    // The details' "Finished" value (the skin's 92, 152 in the panel at 600, 228): a date and a
    // time, longer than the four letters of "none" that stood there.
    const QImage details(kept("sit_and_go_finished_details"));
    ASSERT_FALSE(details.isNull());
    // The panel's own ground, from the empty row above the value.
    const QRgb ground = details.pixel(700, 370);
    int beyondNone = 0;
    for (int y = 375; y < 388; ++y)
        for (int x = 724; x < 786; ++x)
            beyondNone += details.pixel(x, y) != ground ? 1 : 0;
    EXPECT_GT(beyondNone, 20) << "the finished Sit&Go gives no end";
    // The date and time stand whole: the last pixels of the value's space (up to the panel's
    // 186) are bare, where the "…" of a cut text stood ("Finished 30 Dec 2026 01:…").
    int atTheEnd = 0;
    for (int y = 375; y < 392; ++y)
        for (int x = 774; x < 786; ++x)
            atTheEnd += details.pixel(x, y) != ground ? 1 : 0;
    EXPECT_EQ(atTheEnd, 0) << "the end's date and time are cut";
    // The table's tournament figures: no break countdown (the skin's "/break_time" at 57, 96,
    // 92 x 12, light text on the dark ground).
    const QImage table(kept("sit_and_go_finished_table"));
    ASSERT_FALSE(table.isNull());
    int lit = 0;
    for (int y = 96; y < 108; ++y)
        for (int x = 57; x < 149; ++x)
            lit += qGray(table.pixel(x, y)) > 140 ? 1 : 0;
    EXPECT_LT(lit, 5) << "a break counted down at the finished Sit&Go";
    // Its "Players" caption (the skin's 12, 108) keeps its value beside it (79, 108, 70 x 12):
    // the players left of the entrants, not a caption alone.
    int players = 0;
    for (int y = 108; y < 120; ++y)
        for (int x = 79; x < 149; ++x)
            players += qGray(table.pixel(x, y)) > 140 ? 1 : 0;
    EXPECT_GT(players, 10) << "the finished Sit&Go's \"Players\" has no value";
}

// The batch points of the default skin's Chinese-poker table: at the top right under "Leave table"
// (200 x 72, its list at 4, 4, 192 x 38 on #232A34: a header row of 16 naming the players, then a
// row of four cells of 48), and expanded 120 high, clear of the right seat's box below it.
const QRect kBatchPointsHeader(600, 38, 192, 16);
const QRect kBatchPointsList(600, 54, 192, 22);
const QRect kRightSeatBox(641, 157, 120, 60);
// The Replay and Table info buttons along the window's top, which the panel lay over at the top
// left.
const QRect kTopLeftButtons(124, 5, 164, 22);

// The pixels of a cell of the collapsed batch points' row (from 0) that are not the list's ground:
// the cell's drawn text.
int batchPointsWritten(const QImage& shown, int cell, const QRect& row = kBatchPointsList)
{
    int written = 0;
    const int left = row.left() + cell * 48;
    for (int y = row.top() + 2; y < row.top() + row.height() - 4; ++y)
        for (int x = left + 2; x < left + 46; ++x)
            written += (shown.pixel(x, y) & 0xffffffu) != 0x232a34u ? 1 : 0;
    return written;
}

// The Chinese-poker table watched from the lobby's Chinese tab: from the second hand of a batch
// on, the batch points show the points of the batch's hands scored before, where the skin puts
// them and not over the window's top buttons; expanded, a row per hand, above the right seat.
TEST_F(ClientProgramTournamentsTest, TheChineseTableShowsTheBatchPointsFromTheBatchsSecondHand)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    // The panel's list (18001) comes with the batch's second hand; a hand takes some ten seconds.
    // Its expand button (18002).
    stepLimitMs = "40000";
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + number(kChineseTab),
        "cell 10934 window at 80 210 Dragon Gate",
        "click 10934 window at 80 210",
        "click 10808",
        "wait 11612",
        "wait 18001 in 11612 at 700 48",
        "sleep 1000",
        "grab 11612 " + kept("chinese_batch_points"),
        "click 18002",
        "wait 18001 in 11612 at 700 100",
        "sleep 1000",
        "grab 11612 " + kept("chinese_batch_expanded"),
    });
    expectEnded(report);
    const QImage shown(kept("chinese_batch_points"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(colourShare(kept("chinese_batch_points"), kBatchPointsList, qRgb(0x23, 0x2a, 0x34)), 0.5)
        << "no batch points at the top right";
    // The three players' points (the room's fourth seat is free): drawn text over the ground,
    // under a header naming each player (a list without it showed whose points they were nowhere).
    for (int cell = 0; cell < 3; ++cell)
    {
        EXPECT_GT(batchPointsWritten(shown, cell), 10) << "the batch points' cell " << cell << " is empty";
        EXPECT_GT(batchPointsWritten(shown, cell, kBatchPointsHeader), 10)
            << "the batch points' column " << cell << " names no player";
    }
    // The top buttons are drawn, not the panel's grounds.
    for (const QRgb ground : {qRgb(0x23, 0x2a, 0x34), qRgb(0x1e, 0x25, 0x2e)})
        EXPECT_LT(colourShare(kept("chinese_batch_points"), kTopLeftButtons, ground), 0.2)
            << "the batch points cover the Replay and Table info buttons";
    // Expanded: the hands' rows in the list (its ground at its bottom left), the right seat's box
    // below it uncovered.
    const QString expanded = kept("chinese_batch_expanded");
    EXPECT_GT(colourShare(expanded, QRect(600, 60, 40, 16), qRgb(0x23, 0x2a, 0x34)), 0.5) << "not expanded";
    for (const QRgb ground : {qRgb(0x23, 0x2a, 0x34), qRgb(0x1e, 0x25, 0x2e)})
        EXPECT_LT(colourShare(expanded, kRightSeatBox, ground), 0.05) << "the expanded points cover the right seat";
}

// Seated at the Chinese-poker table's free seat, the player makes four in the hand: the batch
// points' row holds all four players' points whole (the row was 280 wide in a list of 220: the
// fourth player's points were cut off). The player's rows are laid by the room when its time runs
// out.
TEST_F(ClientProgramTournamentsTest, TheChineseBatchPointsHoldTheFourPlayersOfAFullTable)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 500;
    options.chineseTurnTimeoutMs = 1000;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "40000";
    // The test's word (the file step) once the player is dealt into a hand.
    const QString dealtIn = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_chinese_dealt_in";
    QFile::remove(dealtIn);
    runOn = [&]
    {
        for (const zad::localroom::LocalTableView& table : local->tables())
            if (table.gameType == 'N' && table.clientsInHand > 0 && !QFileInfo::exists(dealtIn))
                QFile(dealtIn).open(QIODevice::WriteOnly);
        return false;
    };
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + number(kChineseTab),
        "cell 10934 window at 80 210 Dragon Gate",
        "click 10934 window at 80 210",
        "click 10808",
        "wait 11612",
        "wait 0 in 11612 at 700 187",
        "click 11612 window at 700 187",
        "wait 11501",
        "click 1 in 11501",
        "gone 11501",
        "file " + dealtIn,
        // From then on every hand has the four: the panel of such a hand (the one dealt, or the
        // next when it began a batch).
        "sleep 1000",
        "wait 18001 in 11612 at 700 48",
        "sleep 1000",
        "grab 11612 " + kept("chinese_batch_four"),
    });
    expectEnded(report);
    const QImage shown(kept("chinese_batch_four"));
    ASSERT_FALSE(shown.isNull());
    for (int cell = 0; cell < 4; ++cell)
    {
        EXPECT_GT(batchPointsWritten(shown, cell), 10) << "the batch points' cell " << cell << " is empty";
        EXPECT_GT(batchPointsWritten(shown, cell, kBatchPointsHeader), 10)
            << "the batch points' column " << cell << " names no player";
    }
}

// The collapsed batch points give each of the players' points under a header naming the player.
void expectEachPlayersPoints(const QImage& shown, int players)
{
    for (int cell = 0; cell < players; ++cell)
    {
        EXPECT_GT(batchPointsWritten(shown, cell), 10) << "the batch points' cell " << cell << " is empty";
        EXPECT_GT(batchPointsWritten(shown, cell, kBatchPointsHeader), 10)
            << "the batch points' column " << cell << " names no player";
    }
}

// Between two hands of a batch (the second over, the third not dealt) the batch points still name
// the three players of the hand just played and give their points: the room's state of the pause
// had no seat in the hand, and the panel showed one header, "Player 0", over an empty row.
TEST_F(ClientProgramTournamentsTest, TheChineseBatchPointsNameThePlayersBetweenHands)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 12000;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "45000";
    // The test's word once the batch's second hand is over; whether the table dealt again after it
    // before the run ended.
    const QString paused = QString::fromUtf8(::testing::TempDir().c_str()) + "client_program_chinese_paused";
    QFile::remove(paused);
    bool dealtAgain = false;
    runOn = [&]
    {
        for (const zad::localroom::LocalTableView& table : local->tables())
        {
            if (table.gameType != 'N')
                continue;
            const bool inPause = table.betweenHands && table.handsCompleted == 2;
            if (inPause && !QFileInfo::exists(paused))
                QFile(paused).open(QIODevice::WriteOnly);
            dealtAgain = dealtAgain || (QFileInfo::exists(paused) && !inPause);
        }
        return false;
    };
    // The Chinese tab's table watched.
    const QStringList watched{"click " + number(kChineseTab), "cell 10934 window at 80 210 Dragon Gate",
                              "click 10934 window at 80 210", "click 10808", "wait 11612"};
    const QStringList report = drive(loggedIn() + watched + QStringList{
        "file " + paused,
        "wait 18001 in 11612 at 700 48",
        "sleep 1000",
        "grab 11612 " + kept("chinese_batch_between_hands"),
    });
    expectEnded(report);
    ASSERT_FALSE(dealtAgain) << "the next hand was dealt before the picture was taken";
    const QImage shown(kept("chinese_batch_between_hands"));
    ASSERT_FALSE(shown.isNull());
    expectEachPlayersPoints(shown, 3);
}

}  // namespace
}  // namespace zad::test
