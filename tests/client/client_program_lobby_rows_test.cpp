// The client program tests of the windows a player reaches from the lobby at the local room with
// its data switched on for them: the Spin&Go panel's registration and the prize slot machine of
// its table, a protected table's password, a play-now table's confirmation (the fixtures are in
// client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramLobbyRowsTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_lobby_rows_", names); }

    // Logged in, the lobby shown.
    static QStringList loggedIn()
    {
        return typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "sleep 1000"};
    }
};

// The prize slot machine of a Spin&Go: the room enters the player who logs in (--spin-on-login)
// and seats the three; the table window opens by itself with the machine spinning over the felt
// (its frame in the skin's #F2A93B), which comes to rest and goes before the first hand, whose
// action buttons the player then gets.
TEST_F(ClientProgramLobbyRowsTest, ASpinAndGoTableOpensWithThePrizeSlotMachineThatGoesBeforeTheFirstHand)
{
    zad::localroom::LocalRoomOptions options;
    options.spinOnLogin = true;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    const QStringList report = drive(loggedIn() + QStringList{
        "wait 11612",
        "sleep 1000",
        "grab 11612 " + shot("spinning"),
        "wait 11801",
        "sleep 500",
        "grab 11612 " + shot("rested"),
    });
    keepShots({"spinning", "rested"});
    expectEnd(report);
    // The room's Spin&Go (503) took the player's entry and plays.
    const zad::localroom::CLocalRoom::SitAndGoView spin = local->tournament(503);
    EXPECT_EQ(spin.entrants, 3u);
    EXPECT_EQ(spin.state, 'R');
    const QRect machine(280, 232, 240, 96);
    const QRgb frame = qRgb(0xf2, 0xa9, 0x3b);
    EXPECT_GT(colourShare(shot("spinning"), machine, frame), 0.2) << "no slot machine over the new table";
    EXPECT_LT(colourShare(shot("rested"), machine, frame), 0.02) << "the slot machine stayed over the hand";
}

// The local room's Riverside (the Hold'em tab's row at 294), protected or seated by play now.
constexpr std::uint32_t kRiverside = 102;

// Logged in, the Hold'em tab (10844) with Riverside's row chosen, and the lobby's Go to table
// (10808).
QStringList riversideGoneTo()
{
    return {
        "click 10844",
        "cell 10933 window at 80 294 Riverside",
        "click 10933 window at 80 294",
        "click 10808",
    };
}

// Riverside protected (--protected-table 102:<password>): the lobby's Go to table asks for the
// password in the table password dialog (its edit 12701) with the table's name and stakes. A wrong
// password is refused by the room, whose words come in a box, and no table opens; asked again, the
// right one opens the table, which the player then watches at the room.
TEST_F(ClientProgramLobbyRowsTest, AProtectedTableOpensOnlyWithItsPasswordTypedIntoThePasswordDialog)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.protectedTable = kRiverside;
    options.tablePassword = "friday-9";
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    // The room's watchers of the table while the client runs (the client is gone once drive
    // returns, and its watch with it).
    std::size_t watched = 0;
    runOn = [&]
    {
        watched = std::max(watched, cashTableOf(*local, kRiverside).watchers);
        return false;
    };
    const QStringList report = drive(loggedIn() + riversideGoneTo() + QStringList{
        "wait 12701",
        "shows 12701 Riverside",
        "shows 12701 This table is protected. Enter its password.",
        "sleep 500",
        "grab 12701 " + shot("password"),
        "type 12701 friday-8",
        "click 1 in 12701",
        "gone 12701",
        "box shown ok",
        "shows 0 The password of this table is wrong.",
        "box ok",
        "quiet 1500",
        "gone 11612",
        "click 10808",
        "wait 12701",
        "type 12701 friday-9",
        "click 1 in 12701",
        "gone 12701",
        "wait 11612",
        "sleep 1000",
        "grab 11612 " + shot("protected_table"),
    });
    keepShots({"password", "protected_table"});
    expectEnd(report);
    EXPECT_GE(watched, 1u) << "the room never had the player at the table";
}

// Riverside's play-now row (--play-now-table 102: "Riverside (play now)", balanced mode 'P', the
// row below Riverside's): the lobby's Go to table asks the player to confirm the seat (the play-now
// confirmation, its Sit down 1 and Close 0) with the table's name. Cancelled, no table opens and
// the room has no one more there; confirmed, the room holds a seat of Riverside, whose window opens
// with the buy-in of that seat.
TEST_F(ClientProgramLobbyRowsTest, APlayNowTableOpensOnlyOnceThePlayNowConfirmationIsConfirmed)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.playNowTable = kRiverside;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    // The room's watchers of the table until the script is past the cancelled confirmation, and
    // after it (the client is gone once drive returns, and its watch with it).
    std::size_t watchedWhileCancelled = 0;
    std::size_t watchedOnceConfirmed = 0;
    runOn = [&]
    {
        const std::size_t watchers = cashTableOf(*local, kRiverside).watchers;
        if (!readLines(driver.path() + "/report.txt").contains("ok gone 11612"))
            watchedWhileCancelled = std::max(watchedWhileCancelled, watchers);
        else
            watchedOnceConfirmed = std::max(watchedOnceConfirmed, watchers);
        return false;
    };
    const QStringList report = drive(loggedIn() + QStringList{
        "click 10844",
        "cell 10933 window at 80 314 Riverside (play now)",
        "click 10933 window at 80 314",
        "click 10808",
        "shows 1 A seat was found for you",
        "shows 1 Riverside (play now)",
        "sleep 500",
        "grab 1 " + shot("play_now"),
        "click 0 in 1",
        // The confirmation (its Sit down, 1, the only control 1 shown) closes.
        "gone 1",
        "quiet 1500",
        "gone 11612",
        "click 10808",
        "shows 1 A seat was found for you",
        "click 1",
        "wait 11612",
        "wait 11501",
        "sleep 1000",
        "grab 11612 " + shot("play_now_table"),
    });
    keepShots({"play_now", "play_now_table"});
    expectEnd(report);
    EXPECT_EQ(watchedWhileCancelled, 0u) << "the cancelled play-now seat opened the table at the room";
    EXPECT_GE(watchedOnceConfirmed, 1u) << "the confirmed play-now seat did not open the table";
}

// The rummy points table as a practice table (--rummy-practice): opened from the lobby's play-now
// row, its window shows the practice points panel at the skin's place (136 x 122 at 10, 342 on
// #1E252E) with the points of the player's thirteen cards once they are dealt.
TEST_F(ClientProgramLobbyRowsTest, APracticeRummyTableShowsThePracticePointsOfThePlayersHand)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    options.turnTimeoutMs = 90000;
    options.seed = 7;
    options.rummyPractice = true;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    // The player's turn (its Drop, 11801) comes once the cards are dealt.
    const QStringList report = drive(typedLogin() + rummyPlayNowSteps(270, "Rummy Points Lounge - Play now") + QStringList{
        "wait 11801",
        "shows 11612 Points",
        "sleep 500",
        "grab 11612 " + shot("practice_points"),
    });
    keepShots({"practice_points"});
    expectEnd(report);
    EXPECT_GT(colourShare(shot("practice_points"), QRect(10, 342, 136, 122), qRgb(0x1e, 0x25, 0x2e)), 0.5)
        << "no practice points panel";
}

// The cashier (the Account menu's Cashier, 40105) at the local room: its VIP status button (10446)
// runs the VIP status dialog over it with the player's level (Bronze), the points collected this
// month (the room's 12345) and a line for each level of the room's rate table (the first level's
// line says every player starts there; the others' name the month's end, so they are looked at
// in the kept picture); its Close (0) ends it and the cashier stays.
TEST_F(ClientProgramLobbyRowsTest, TheCashiersVipStatusButtonShowsThePlayersLevelAndTheRoomsLevels)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    const QStringList report = drive(loggedIn() + QStringList{
        "command 40111 40105",
        "wait 10446",
        "click 10446",
        "wait 12010",
        "shows 12010 Bronze",
        "shows 12010 12345 points",
        "shows 12010 Every player starts at this level.",
        "sleep 500",
        "grab 12010 " + shot("vip_status"),
        "click 12010 window at 420 330",
        "gone 12010",
        "wait 10446",
    });
    keepShots({"vip_status"});
    expectEnd(report);
}

// The table's account menu (the top bar's player button, 11754) at Riverside: the chest-of-money key
// of its player information (the icon at 178, 8 of the panel, under the menu's top at 32) opens the
// key's explanation panel (Qt Widgets, its own window over the Qt Quick table window) with its
// caption and text.
TEST_F(ClientProgramLobbyRowsTest, TheChestKeyOfThePlayerInformationOpensItsExplanation)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    const QStringList report = drive(loggedIn() + riversideGoneTo() + QStringList{
        "wait 11754",
        "quiet 2000",
        "click 11754",
        "wait 7 in 11754 at 286 16",
        "quiet 1000",
        "click 11754 window at 186 48",
        "wait 7 at 227 18",
        "sleep 500",
        "grab 7 at 227 18 " + shot("chest_key"),
    });
    keepShots({"chest_key"});
    expectEnd(report);
    // The skin's panel (260 x 100 on #56616F) with its caption and text written over the ground.
    const QImage shown(shot("chest_key"));
    EXPECT_EQ(shown.size(), QSize(260, 100)) << "not the key's explanation panel";
    EXPECT_GT(colourShare(shot("chest_key"), QRect(0, 0, 260, 100), qRgb(0x56, 0x61, 0x6f)), 0.6);
    EXPECT_LT(colourShare(shot("chest_key"), QRect(40, 8, 180, 20), qRgb(0x56, 0x61, 0x6f)), 0.95) << "no caption";
    EXPECT_LT(colourShare(shot("chest_key"), QRect(40, 34, 200, 20), qRgb(0x56, 0x61, 0x6f)), 0.95) << "no text";
}

// The local room's mixed-games table, "HORSE Parlour" (game type '#', fixed limit 10/20): the
// cash row's Mixed tab lists it in the mixed tables' own list (it stood on no tab of the default
// skin, reached only through Find player), and Go to table opens it, which the player then watches
// at the room.
TEST_F(ClientProgramLobbyRowsTest, TheMixedTabListsTheRoomsMixedGamesTableAndGoToTableOpensIt)
{
    constexpr std::uint32_t kMixedTable = 122;
    constexpr int kMixedTab = 10849;
    constexpr int kMixedList = 10990;
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 300;
    options.handPauseMs = 500;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    ASSERT_EQ(cashTableOf(*local, kMixedTable).gameType, '#');
    stepLimitMs = "20000";
    std::size_t watched = 0;
    runOn = [&]
    {
        watched = std::max(watched, cashTableOf(*local, kMixedTable).watchers);
        return false;
    };
    const QString row = "window at 80 210 ";
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + QString::number(kMixedTab),
        "cell " + QString::number(kMixedList) + " " + row + "HORSE Parlour",
        "cell " + QString::number(kMixedList) + " window at 320 210 10/20",
        "grab 40111 " + shot("mixed_tab"),
        "click " + QString::number(kMixedList) + " window at 80 210",
        "click 10808",
        "wait 11612",
        "sleep 1000",
        "grab 11612 " + shot("mixed_table"),
    });
    keepShots({"mixed_tab", "mixed_table"});
    expectEnd(report);
    EXPECT_GE(watched, 1u) << "the room saw no one open its mixed-games table";
}


// The buy-in of the mixed-games table reads the table's stakes (fixed limit 10/20) as the lobby
// lists them: the game parameters of the game letter '#' carry no blinds, and the stakes line
// read "0/0".
TEST_F(ClientProgramLobbyRowsTest, TheBuyInOfTheMixedGamesTableReadsTheTablesStakes)
{
    // The Mixed tab (10849) and its list's row, Go to table (10808); the free top place of the
    // six-seat table, and the buy-in (11501) with its stakes (11527).
    const QStringList toTheBuyIn{
        "click 10849", "cell 10990 window at 80 210 HORSE Parlour", "click 10990 window at 80 210",
        "click 10808", "wait 11612", "wait 0 in 11612 at 399 92", "click 11612 window at 399 92",
        "wait 11501", "grab 11501 " + shot("mixed_buy_in"),
    };
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    const QStringList report =
        drive(loggedIn() + toTheBuyIn + QStringList{"text 11527 in 11501 10/20", "click 0 in 11501", "gone 11501"});
    keepShots({"mixed_buy_in"});
    expectEnd(report);
}

}  // namespace
}  // namespace zad::test
