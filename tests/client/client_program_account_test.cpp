// The client program tests of the account, cashier and web-page windows and of the lobby's own
// panel and boxes, each opened through the running client at the local room (the fixtures are in
// client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

#include "gui/disconnect_panel.h"

namespace zad::test
{
namespace
{

// How many pixels of a place of a kept picture differ from its first one (words drawn there); -1
// without the picture.
int markedPixels(const QString& file, const QRect& place)
{
    const QImage picture(file);
    if (picture.isNull())
        return -1;
    const QRgb ground = picture.pixel(place.topLeft()) & 0xffffff;
    int marked = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            marked += (picture.pixel(x, y) & 0xffffff) != ground ? 1 : 0;
    return marked;
}

// The share of a place of a kept picture whose pixels differ from the picture's pixel in the same
// row at column `groundX` (a vertical gradient's ground); -1 without the picture.
double shareUnlikeTheRowsGround(const QString& file, const QRect& place, int groundX)
{
    return pixelShare(file, place, [groundX](const QImage& picture, int x, int y) {
        return (picture.pixel(x, y) & 0xffffff) != (picture.pixel(groundX, y) & 0xffffff);
    });
}

// The local room's account and cashier pages are drawn on #eef1f4, its lucky spins on #1e252e.
constexpr QRgb kPageGround = qRgb(0xee, 0xf1, 0xf4);
constexpr QRgb kSpinGround = qRgb(0x1e, 0x25, 0x2e);

// The account windows at the local room: each test logs in (or starts logged out), clicks its way
// to a window and keeps what it showed beside the test's other pictures.
class ClientProgramAccountTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_account_", names); }

    // Logged in as alice at the local room's lobby.
    static QStringList loggedIn()
    {
        return typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"};
    }

    // Logged in, the Cash tab's Riverside watched in its table window.
    static QStringList atRiverside()
    {
        return loggedIn() + QStringList{"click 10844", "cell 10933 window at 80 294 Riverside",
                                        "click 10933 window at 80 294", "sleep 500", "click 10808",
                                        "wait 11754", "quiet 2000"};
    }

    // Riverside's free top seat taken (the default skin's six-seat place 6) with the buy-in's OK,
    // until the table shows its Stand up.
    static QStringList seatedAtRiverside()
    {
        return sittingAtRiverside() + QStringList{"wait 11680 in 11612"};
    }

    // Riverside's free top seat clicked and the buy-in's OK pressed.
    static QStringList sittingAtRiverside()
    {
        return atRiverside() + QStringList{"wait 0 in 11612 at 399 92", "click 11612 window at 399 92", "wait 11501",
                                           "click 1 in 11501", "gone 11501"};
    }

    // The file made once Riverside, with the player seated, has completed the hand going on when
    // the player sat down and one the player was dealt, and `also` holds for the table.
    void markAfterTwoHandsAtRiverside(const zad::localroom::CLocalRoom& local, const QString& file,
                                      std::function<bool(const zad::localroom::LocalTableView&)> also)
    {
        auto seatedFrom = std::make_shared<std::optional<std::size_t>>();
        runOn = [&local, file, also, seatedFrom] {
            for (const zad::localroom::LocalTableView& table : local.tables())
            {
                if (table.name != "Riverside" || table.clientsSeated == 0)
                    continue;
                if (!*seatedFrom)
                    *seatedFrom = table.handsCompleted;
                if (table.handsCompleted >= **seatedFrom + 2 && also(table) && !QFile::exists(file))
                {
                    QFile made(file);
                    made.open(QIODevice::WriteOnly);
                }
            }
            return false;
        };
    }

};

// A login the room answers "not activated" opens the activation form over the nick; the code
// typed there is sent, the room's answer says the account is active, and the login that follows
// gets the player into the lobby. The room takes its time to answer: the form's own OK is no
// answer to the box that the room's answer opens.
TEST_F(ClientProgramAccountTest, ANotActivatedLoginOpensTheActivationWhoseCodeLogsIn)
{
    zad::localroom::LocalRoomOptions slowDesk;
    slowDesk.accountAnswerMs = 1500;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(slowDesk);
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    const QStringList report = drive({
        "click 40101", "type 1004 in 1005 inactive", QString("type 1005 in 1005 ") + kPassword,
        "click 3 in 1005",
        "wait @m_eActivationCode", "sleep 500",
        "grab @m_eActivationCode " + shot("activation"),
        "type @m_eActivationCode 123456",
        "click @m_btnOk",
        // The room's answer, in a box of the form's own.
        "box ok " + shot("activated"),
        "gone @m_eActivationCode",
        "wait 40111",
    });
    expectEnd(report);
    EXPECT_NE(local->playerId("inactive"), 0u) << "the activated account did not log in";
    EXPECT_EQ(QImage(shot("activation")).size(), QSize(456, 241));
    keepShots({"activation", "activated"});
}

// The lobby's social sign-in while logged out: the stand-in provider's sign-in page in the
// dialog; an account name signed in there that the room does not know yet opens the room's
// registration for it, whose nick makes the room account and logs it in.
TEST_F(ClientProgramAccountTest, TheSocialSignInOfANewAccountOpensItsRegistrationWhoseNickLogsIn)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The sign-in dialog's close (0) and the registration's (7) at their top right; the pages'
    // fields and buttons where the local room's pages put them.
    const QStringList report =
        drive(socialAccountSteps(40220, shot("sign_in"), QPoint(113, 155), "bobby", QPoint(55, 192)) +
              socialRegistrationSteps("bobnick", shot("social_registration")));
    expectEnd(report);
    EXPECT_NE(local->playerId("bobnick"), 0u) << "the registered nick did not log in";
    // Both pages are the room's: its ground over most of them.
    EXPECT_GT(colourShare(shot("sign_in"), QRect(0, 40, 480, 500), kPageGround), 0.6) << "no sign-in page";
    EXPECT_GT(colourShare(shot("social_registration"), QRect(0, 40, 480, 500), kPageGround), 0.6)
        << "no registration page";
    keepShots({"sign_in", "social_registration"});
}

// The login dialog's Sign up link opens the room's registration page; the nick and password
// registered there log the new player in, and the password is kept in no file and no output.
TEST_F(ClientProgramAccountTest, TheLoginDialogsSignUpLinkOpensTheRegistrationWhoseAccountLogsIn)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The link's words start at the left of its label (the skin's 190, 238, 150 x 20).
    const QStringList report = drive({
        "click 40101", "wait 1003 in 1005", "click 1003 in 1005 at 20 10",
        "loaded 7 in 13501",
        "grab 7 in 13501 " + shot("registration"),
        "click 7 in 13501 window at 113 117", "sleep 300",
        "type 7 in 13501 carol", "sleep 300",
        "click 7 in 13501 window at 113 154", "sleep 300",
        "type 7 in 13501 " + QString(kPassword), "sleep 300",
        "click 7 in 13501 window at 60 191",
        "box ok",
        "gone 7 in 13501",
        "wait 40111",
        secretsWindow(),
    });
    expectEnd(report);
    EXPECT_NE(local->playerId("carol"), 0u) << "the registered account did not log in";
    EXPECT_GT(colourShare(shot("registration"), QRect(0, 40, 480, 500), kPageGround), 0.6) << "no registration page";
    // The password went from the page to the login, and nowhere else.
    EXPECT_FALSE(output.contains(kPassword));
    EXPECT_TRUE(filesHolding(kPassword).isEmpty()) << filesHolding(kPassword).join(' ').toStdString();
    keepShots({"registration"});
}

// The cashier (the Account menu's Cashier) at the local room: its Transfer money button opens the
// transfer form over the player's dollars; the amount and nickname typed there, confirmed, move
// that much to the player at the room. The note, clicked where the skin draws its box and typed
// into, keeps its words apart from the nickname: a click that missed it would leave the keys to
// the nickname ("Finn102thanks ..."), a player the room does not know.
TEST_F(ClientProgramAccountTest, TheCashiersTransferMoneySendsTheTypedAmountToThePlayer)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    const QStringList report = drive(loggedIn() + QStringList{
        "command 40111 40105", "loaded 10445",
        "grab 10445 " + shot("cashier"),
        "click 10445",
        "wait 12002", "sleep 1000",
        "grab 12002 " + shot("transfer"),
        "type 12000 in 12002 25",
        "type 12001 in 12002 Finn102",
        // The default skin's note: 394 x 72 at 150, 432 of the dialog; clicked at its middle.
        "click 12002 in 12002 window at 347 468", "sleep 300",
        "type 12002 in 12002 thanks for the game", "sleep 300",
        "grab 12002 " + shot("transfer_note"),
        "text 12002 in 12002 thanks for the game",
        "text 12001 in 12002 Finn102",
        "click 5 in 12002",
        "wait 1", "sleep 1000",
        "grab 1 " + shot("transfer_confirmation"),
        "shows 1 Finn102",
        "click 1",
        // The room's answer, then the form closes.
        "box ok " + shot("transfer_done"),
        "gone 12002",
    });
    expectEnd(report);
    const std::uint32_t alice = local->playerId("alice");
    ASSERT_NE(alice, 0u);
    EXPECT_EQ(local->realMoneyBalance(alice), 250000 - 2500) << "not the typed $25 sent";
    EXPECT_EQ(QImage(shot("transfer")).size(), QSize(560, 560));
    // The note shows its box where a player clicks it: right of the typed words, left of its
    // scroll bar, over all its height, each row unlike the dialog's ground just left of the box.
    EXPECT_GT(shareUnlikeTheRowsGround(shot("transfer_note"), QRect(300, 434, 226, 68), 147), 0.95)
        << "the note shows no box, only its scroll bar";
    keepShots({"cashier", "transfer", "transfer_note", "transfer_confirmation", "transfer_done"});
}

// The options outlive a restart of both the client and the room on its data folder: those the
// room keeps (the information notifications ticked on the options' System page, the hot keys
// switched on on its Hot keys page, both off at first) show ticked on those pages, and the language
// chosen on its Language page, which the client keeps, is the lobby's, after the client and the
// room started again.
TEST_F(ClientProgramAccountTest, TheOptionsTheRoomKeepsOutliveARestartOfClientAndRoom)
{
    zad::localroom::LocalRoomOptions options;
    options.dataFolder = (home.path() + "/local-room-data").toStdString();
    ASSERT_TRUE(QDir().mkpath(home.path() + "/local-room-data"));
    stepLimitMs = "20000";
    // The options' System tab (10003) and its information notifications box, at 190, 94 of the
    // dialog (the page at 180, 10, the box at 10, 84 of it).
    const QStringList systemPage{"command 40111 40196", "wait 10003", "click 10003", "sleep 500"};
    const QString infoBox = "-1 in 10003 at 199 103";
    // The Hot keys tab (10008) and its switch of the hot keys (13001), clicked on its box.
    const QStringList hotKeysPage{"click 10008", "sleep 500"};
    const QString hotKeysBox = "13001 in 10003";
    // The Language tab (10012) and its German box, at 200, 150 of the dialog.
    const QStringList languagePage{"click 10012", "sleep 500"};
    const QString germanBox = "-1 in 10003 at 209 163";
    {
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
        ASSERT_NE(local, nullptr);
        const QStringList report = drive(loggedIn() + systemPage + QStringList{
            "checked " + infoBox + " no",
            "click 10003 window at 199 103",
            "checked " + infoBox + " yes",
            "grab 10003 " + shot("options_set"),
        } + hotKeysPage + QStringList{
            "checked " + hotKeysBox + " no",
            "click 13001 in 10003 at 9 9",
            "checked " + hotKeysBox + " yes",
            "click 1 in 10003",
            "gone 10003",
            // The System page shows the account's choice: ticked once the room took it.
        } + systemPage + QStringList{"checked " + infoBox + " yes"} + languagePage + QStringList{
            "checked " + germanBox + " no",
            "click 10003 window at 209 163",
            "checked " + germanBox + " yes",
            "click 1 in 10003",
            "gone 10003",
            "text 12866 Optionen",
            "sleep 1000",
        });
        expectEnd(report);
        // What the room keeps is in its data folder before it goes.
        const QStringList kept = readLines(home.path() + "/local-room-data/player-options.txt");
        EXPECT_TRUE(kept.contains("option\talice\tTableHotKeys_UseHotKeys\t1")) << kept.join('\n').toStdString();
        EXPECT_TRUE(kept.contains("notify\talice\tde\t1\t0")) << kept.join('\n').toStdString();
    }
    const std::unique_ptr<zad::localroom::CLocalRoom> again = startLocalRoom(options);
    ASSERT_NE(again, nullptr);
    const QStringList report = drive(loggedIn() + QStringList{"text 12866 Optionen"} + systemPage + QStringList{
        "grab 10003 " + shot("options_again"),
        "checked " + infoBox + " yes",
    } + hotKeysPage + QStringList{
        "grab 10003 " + shot("options_hot_keys_again"),
        "checked " + hotKeysBox + " yes",
    });
    expectEnd(report);
    keepShots({"options_set", "options_again", "options_hot_keys_again"});
}

// The cashier's Deposit page opens the deposit window on the room's deposit page, its Cash out page
// (the local room's accounts are verified) the withdrawal window on the room's withdrawal page;
// each window's Close takes it away.
TEST_F(ClientProgramAccountTest, TheCashiersDepositAndCashOutOpenTheirWindows)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The cashier's page under its bar (from 40): the page tabs at 55, a page's button at 209.
    const QStringList report = drive(loggedIn() + QStringList{
        "command 40111 40105", "loaded 10445",
        "click 10445 window at 123 55", "sleep 500",
        "click 10445 window at 140 209",
        "loaded 7 in 13501",
        "grab 7 in 13501 " + shot("deposit"),
        "click 7 in 13501", "gone 7 in 13501",
        "click 10445 window at 213 55", "sleep 500",
        "click 10445 window at 150 209",
        "loaded 7 in 13501",
        "grab 7 in 13501 " + shot("withdrawal"),
        "click 7 in 13501", "gone 7 in 13501",
    });
    expectEnd(report);
    // Each window is the room's page of its own (the pages' ground under their words).
    for (const char* page : {"deposit", "withdrawal"})
    {
        EXPECT_EQ(QImage(shot(page)).size(), QSize(480, 560)) << page;
        EXPECT_GT(colourShare(shot(page), QRect(0, 120, 480, 400), kPageGround), 0.9) << "no page in the " << page << " window";
    }
    EXPECT_NE(QImage(shot("deposit")), QImage(shot("withdrawal"))) << "one page in both windows";
    keepShots({"deposit", "withdrawal"});
}

// The cashier's own page lists the player's tickets: the cup's seat's "Use" opens the choice of
// a tournament for the ticket, which lists the cup the room enters with it; the cup chosen, its
// Register goes through the registration dialog, and the entry is paid with the ticket.
TEST_F(ClientProgramAccountTest, TheCashiersTicketUseOpensTheChoiceOfATournamentForIt)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The page's tickets (the cup's seat the second row, its Use at 585, 394 of the page); the
    // dialog's list (11501) with a radio button in the row, its Register (11502); the
    // registration dialog's "register without this dialog" box (10020) and its Register (1).
    const QStringList report = drive(loggedIn() + QStringList{
        "command 40111 40105", "loaded 10445",
        "grab 10445 " + shot("cashier_tickets"),
        "click 10445 window at 585 394",
        "wait 11502",
        "cell 11501 window at 100 94 Sunday Play Money Cup",
        "cell 11501 window at 400 94 5000",
        "click 11501 window at 100 94",
        "sleep 1000",
        "grab 11502 " + shot("ticket_tournaments"),
        "click 11502",
        "wait 10020",
        "shows 10020 Sunday Cup seat",
        "click 1 in 10020",
        "gone 10020",
        "quiet 2000",
    });
    keepShots({"cashier_tickets", "ticket_tournaments"});
    expectEnd(report);
    const zad::localroom::CLocalRoom::SitAndGoView cup = local->tournament(502);
    EXPECT_EQ(cup.entrants, 1u) << "the registration did not reach the room";
    const auto paid = cup.balances.find(local->playerId("alice"));
    EXPECT_EQ(paid != cup.balances.end() ? paid->second : 0, 0) << "the buy-in was taken from the balance";
}

// The lobby's Wallet, then its Account: the room's account page in a dialog of its own, which its
// Close takes away.
TEST_F(ClientProgramAccountTest, TheWalletsAccountButtonOpensTheRoomsAccountPage)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The wallet's Account button (the skin's 93, 266, 73 x 26 of the panel); the page dialog's
    // close (0) at its top right.
    const QStringList report = drive(loggedIn() + QStringList{
        "click 12865", "sleep 1500",
        "grab 40111 " + shot("wallet"),
        "click 40111 window at 529 521",
        "loaded 0 in 13501 at 440 16",
        "grab 0 in 13501 at 440 16 " + shot("account_page"),
        "click 0 in 13501 at 20 10", "gone 0 in 13501 at 440 16",
    });
    expectEnd(report);
    EXPECT_EQ(QImage(shot("account_page")).size(), QSize(480, 560));
    EXPECT_GT(colourShare(shot("account_page"), QRect(0, 40, 480, 500), kPageGround), 0.8) << "no account page";
    keepShots({"wallet", "account_page"});
}

// The lobby-type row's Casino tab lists the room's games; a game's "Play for fun" opens the
// casino game window on the room's page of that game (its green felt), which its Close takes away.
TEST_F(ClientProgramAccountTest, TheCasinoTabsPlayOpensTheGameWindow)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The first game's "Play for fun" link (the room's catalogue page in the list area).
    const QStringList report = drive(loggedIn() + QStringList{
        "click 11999", "sleep 3000",
        "grab 40111 " + shot("casino"),
        "click 40111 window at 83 211",
        "loaded 5000",
        "grab 5000 " + shot("casino_game"),
        "click 7 in 5000", "gone 5000",
    });
    expectEnd(report);
    EXPECT_EQ(QImage(shot("casino_game")).size(), QSize(800, 532));
    EXPECT_GT(colourShare(shot("casino_game"), QRect(0, 100, 800, 300), qRgb(0x0f, 0x3d, 0x2a)), 0.5)
        << "no game page in the casino window";
    keepShots({"casino", "casino_game"});
}

// The lobby's Bonuses page: its Lucky spin and Quick lucky spin links each open the room's wheel
// of that name in its own window, in place of the bonuses page.
TEST_F(ClientProgramAccountTest, TheBonusesPagesLuckySpinLinksOpenTheWheels)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The bonuses dialog's close (0) at its top right; the links at 65 and 188, 237 of its page.
    const QStringList report = drive(loggedIn() + QStringList{
        "click 12874",
        "loaded 0 in 13501 at 600 16",
        "grab 0 in 13501 at 600 16 " + shot("bonuses"),
        "click 0 in 13501 window at 65 237",
        // The bonuses dialog gives way to the wheel's (its close at the same place).
        "gone 0 in 13501 at 600 16",
        "loaded 0 in 13501 at 440 16",
        "grab 0 in 13501 at 440 16 " + shot("lucky_spin"),
        "click 0 in 13501 at 20 10", "gone 0 in 13501 at 440 16",
        "click 12874",
        "loaded 0 in 13501 at 600 16",
        "click 0 in 13501 window at 188 237",
        "gone 0 in 13501 at 600 16",
        "loaded 0 in 13501 at 440 16",
        "grab 0 in 13501 at 440 16 " + shot("quick_lucky_spin"),
        "click 0 in 13501 at 20 10", "gone 0 in 13501 at 440 16",
    });
    expectEnd(report);
    for (const char* wheel : {"lucky_spin", "quick_lucky_spin"})
    {
        EXPECT_EQ(QImage(shot(wheel)).size(), QSize(480, 560)) << wheel;
        EXPECT_GT(colourShare(shot(wheel), QRect(0, 40, 480, 500), kSpinGround), 0.5) << "no wheel page: " << wheel;
    }
    // The two wheels are the room's two pages (the lucky spin's is the one with the wheel).
    EXPECT_NE(QImage(shot("lucky_spin")), QImage(shot("quick_lucky_spin")));
    keepShots({"bonuses", "lucky_spin", "quick_lucky_spin"});
}

// A local room table's top-bar button with the player's name opens the account menu over the
// table; its Settings button opens the settings page, whose Display currency row opens the
// currency page with the room's dollars to choose besides "As played"; Back goes a page back each
// time, and the player's button closes the menu.
TEST_F(ClientProgramAccountTest, TheTablesPlayerButtonOpensTheAccountMenuAndItsSettingsPages)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    // The menu lies under the top bar at the left (0, 32, 320 x 410); its Close (7) at 256, 4 and,
    // on a pushed page, its Back (101) at 4, 4; the root page's Settings button at 210, 94 and the
    // settings page's Display currency row at 120 of the window.
    const QStringList report = drive(atRiverside() + QStringList{
        "grab 11754 " + shot("table"),
        "click 11754",
        "wait 7 in 11754 at 286 16", "quiet 1000",
        "grab 11754 " + shot("account_menu"),
        "click 11754 window at 260 105",
        "wait 101 in 11754", "wait 10701 in 11754", "quiet 1000",
        "grab 11754 " + shot("settings_page"),
        "click 11754 window at 60 130",
        "sleep 1500",
        "grab 11754 " + shot("currency_page"),
        "click 101 in 11754", "sleep 1500",
        "grab 11754 " + shot("settings_again"),
        "click 101 in 11754", "gone 101 in 11754",
        "click 11754", "gone 7 in 11754 at 286 16", "quiet 1000",
        "grab 11754 " + shot("menu_closed"),
    });
    expectEnd(report);
    // The menu's place: the table's felt and seats before, the menu's pages over it after, each
    // page its own, and the settings page again after the currency page's Back.
    const QRect menu(0, 40, 320, 360);
    const auto place = [&](const char* name) { return QImage(shot(name)).copy(menu); };
    ASSERT_FALSE(place("table").isNull());
    EXPECT_NE(place("account_menu"), place("table")) << "no account menu over the table";
    EXPECT_NE(place("settings_page"), place("account_menu")) << "the settings page did not open";
    EXPECT_NE(place("currency_page"), place("settings_page")) << "the currency page did not open";
    EXPECT_EQ(place("settings_again"), place("settings_page")) << "Back did not bring the settings page back";
    // The currency page's rows, 40 apart from 50: "As played", then the room's dollars.
    EXPECT_GT(markedPixels(shot("currency_page"), QRect(10, 42, 150, 16)), 20) << "no \"As played\" row";
    EXPECT_GT(markedPixels(shot("currency_page"), QRect(10, 82, 150, 16)), 20) << "no currency of the room's to choose";
    keepShots({"table", "account_menu", "settings_page", "currency_page", "menu_closed"});
}

// The lobby connection lost (the room gone): the connection-lost panel over the lobby's middle,
// with its words.
TEST_F(ClientProgramAccountTest, ALostLobbyConnectionShowsTheConnectionLostPanel)
{
    std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString reportFile = driver.path() + "/report.txt";
    // The room goes once the lobby was kept with the connection up.
    runOn = [&] {
        if (local != nullptr && readLines(reportFile).contains("ok grab 40111 " + shot("connected")))
            local.reset();
        return false;
    };
    stepLimitMs = "30000";
    const QStringList report = drive(loggedIn() + QStringList{
        "gone " + QString::number(Poker::forms::IDisconnectPanel::kLabelId), "sleep 1000",
        "grab 40111 " + shot("connected"),
        "wait " + QString::number(Poker::forms::IDisconnectPanel::kLabelId), "sleep 1000",
        "grab 40111 " + shot("connection_lost"),
    });
    expectEnd(report);
    EXPECT_EQ(local, nullptr) << "the room did not go";
    // The panel (the skin's 300 x 60 centred at 400, from 250 down) on its ground, #232A34.
    const QRect panel(252, 246, 296, 10);
    const QRgb ground = qRgb(0x23, 0x2a, 0x34);
    EXPECT_LT(colourShare(shot("connected"), panel, ground), 0.5) << "a panel while connected";
    EXPECT_GT(colourShare(shot("connection_lost"), panel, ground), 0.9) << "no connection-lost panel";
    keepShots({"connected", "connection_lost"});
}

// The lobby connection lost while the cashier shows its page: the client tells the page of the
// player's change and closes the cashier for the lost session, and goes on with the
// connection-lost panel over the lobby (the cashier was once deleted while its page was being
// told, and the client crashed).
TEST_F(ClientProgramAccountTest, ALostLobbyConnectionWithTheCashierOpenClosesTheCashierSafely)
{
    std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString reportFile = driver.path() + "/report.txt";
    runOn = [&] {
        if (local != nullptr && readLines(reportFile).contains("ok grab 10445 " + shot("cashier_open")))
            local.reset();
        return false;
    };
    stepLimitMs = "30000";
    const QStringList report = drive(loggedIn() + QStringList{
        "command 40111 40105", "loaded 10445",
        "grab 10445 " + shot("cashier_open"),
        "wait " + QString::number(Poker::forms::IDisconnectPanel::kLabelId),
        "gone 10445", "sleep 2000",
        "grab 40111 " + shot("cashier_connection_lost"),
    });
    expectEnd(report);
    EXPECT_EQ(local, nullptr) << "the room did not go";
    keepShots({"cashier_open", "cashier_connection_lost"});
}

// Logging out while seated at a table asks first, in the program's skinned message box (not Qt's):
// No keeps the seat and the session, Yes closes the table and logs out.
TEST_F(ClientProgramAccountTest, LoggingOutWhileSeatedAsksInTheProgramsMessageBox)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    // Logging out asks only once the player holds the seat: the table shows its Stand up.
    const QStringList report = drive(seatedAtRiverside() + QStringList{
        "click 40111",
        "gone 40111 or box",
        "box no " + shot("logout_question"),
        "sleep 1000", "wait 11754", "wait 40111",
        "click 40111",
        "box yes",
        "gone 11754",
        "wait 40101",
    });
    expectEnd(report);
    const QStringList boxes = report.filter(QRegularExpression("^  box "));
    ASSERT_EQ(boxes.size(), 1) << report.join('\n').toStdString();
    EXPECT_FALSE(boxes.first().contains("QMessageBox")) << boxes.first().toStdString();
    EXPECT_FALSE(QImage(shot("logout_question")).isNull());
    keepShots({"logout_question"});
}

// The player's session limit counts every second logged in: logging out stores the seconds played
// since the last store (made every ten minutes), so a short session still counts the next time.
TEST_F(ClientProgramAccountTest, LoggingOutStoresTheSessionsSecondsAtTheRoom)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    const auto began = std::chrono::steady_clock::now();
    const QStringList report = drive(loggedIn() + QStringList{"sleep 5000", "click 40111", "wait 40101"});
    const auto tookSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count();
    expectEnd(report);
    const std::uint32_t alice = local->playerId("alice");
    ASSERT_NE(alice, 0u);
    const std::map<std::string, std::string> options = local->storedOptions(alice);
    const auto seconds = options.find("SessionSeconds");
    ASSERT_NE(seconds, options.end()) << "no session seconds stored at the logout";
    // The five seconds waited, less the time the login's options took to come back.
    EXPECT_GE(std::stoi(seconds->second), 3) << seconds->second;
    EXPECT_LE(std::stoi(seconds->second), tookSeconds) << seconds->second;
    EXPECT_NE(options.find("SessionStartingTime"), options.end());
}

// Stand up at a table asks first in the skin's words (the default skin once lacked the question's
// text and showed its key): No keeps the seat, Yes gives it up and the seat is free again.
TEST_F(ClientProgramAccountTest, StandingUpAsksInTheSkinsWordsAndYesGivesUpTheSeat)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    const QStringList report = drive(seatedAtRiverside() + QStringList{
        "click 11680 in 11612",
        "box no",
        "quiet 1000", "wait 11680 in 11612",
        "click 11680 in 11612",
        "box yes",
        "gone 11680 in 11612",
        "wait 0 in 11612 at 399 92",
    });
    expectEnd(report);
    const QStringList said = report.filter(QRegularExpression("^  says "));
    ASSERT_EQ(said.size(), 2) << report.join('\n').toStdString();
    for (const QString& line : said)
        EXPECT_TRUE(line.contains("Do you want to stand up?")) << line.toStdString();
}

// A hand the player was dealt at a local room table, then the lobby's hands history: its Request
// lists the hand, and the row chosen and Show open the room's report of that hand.
TEST_F(ClientProgramAccountTest, TheHandsHistorysShowOpensTheRoomsReportOfAHandPlayed)
{
    zad::localroom::LocalRoomOptions options;
    // The player's turns end at once and the room deals fast: the hands go by without the test
    // acting.
    options.turnTimeoutMs = 1000;
    options.stepMs = 150;
    options.handPauseMs = 500;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    const QString handsOver = driver.path() + "/hands-over";
    markAfterTwoHandsAtRiverside(*local, handsOver, [](const zad::localroom::LocalTableView&) { return true; });
    stepLimitMs = "60000";
    const QStringList report = drive(sittingAtRiverside() + QStringList{
        "file " + handsOver,
        "command 40111 40118",
        "wait 13809", "sleep 2000",
        "click 13813", "sleep 2000",
        "grab 13809 " + shot("hands_history"),
        // The list's first row (under its header at 262), then Show.
        "click 13809 window at 100 296", "sleep 500",
        "click 13809",
        "wait 11527", "sleep 2000",
        "grab 11527 " + shot("hand_report"),
        "click 0 in 11527", "gone 11527",
    });
    expectEnd(report);
    EXPECT_EQ(QImage(shot("hand_report")).size(), QSize(640, 524));
    // The room's report of the hand is a white page over the dialog's bar.
    EXPECT_GT(colourShare(shot("hand_report"), QRect(0, 0, 620, 470), qRgb(0xff, 0xff, 0xff)), 0.6) << "no report";
    keepShots({"hands_history", "hand_report"});
}

// Hands played at Riverside, a play-chip table, listed while the next one the player was dealt
// is still being played: the list holds the hands that are over, each with its winner, and their
// results read in chips as the table shows amounts ("-5", not "-0.05").
TEST_F(ClientProgramAccountTest, TheHandsHistoryListsHandsOverWithPlayChipResultsInChips)
{
    zad::localroom::LocalRoomOptions options;
    // The scripted players act fast; the player's own turns are left to run out, so that the hand
    // the player is in lasts seconds after its deal.
    options.turnTimeoutMs = 6000;
    options.stepMs = 150;
    options.handPauseMs = 500;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString handInPlay = driver.path() + "/hand-in-play";
    // The player is in the hand being played.
    markAfterTwoHandsAtRiverside(*local, handInPlay,
                                 [](const zad::localroom::LocalTableView& table) { return table.clientsInHand > 0; });
    stepLimitMs = "90000";
    // The cash list's first row (newest first) under its header at 262: Result at 350..410, read
    // whole; Winners at 490..600, not empty (two winners of a split pot fill more than the column,
    // which elides them).
    const QStringList report = drive(sittingAtRiverside() + QStringList{
        "file " + handInPlay,
        "command 40111 40118",
        "wait 13809", "sleep 500",
        "click 13813", "sleep 1500",
        "grab 13809 " + shot("hands_history_in_chips"),
        "whole 13801 window at 375 295 [-+]?[0-9]+",
        "matches 13801 window at 540 295 .+",
    });
    expectEnd(report);
    keepShots({"hands_history_in_chips"});
}

}  // namespace
}  // namespace zad::test

namespace zad::test
{

// The driver's report read while the client runs: a step's details written before its "ok" line
// (a box's words) or before its time-out line (the windows shown) leave the script running; a
// stop, a time-out or the end does not. The sign-up test above was cut short at a box's words once.
TEST(ClientProgramReportTest, AStepsDetailsBeforeItsOkLineLeaveTheScriptRunning)
{
    const struct
    {
        QStringList lines;
        bool stopped;
    } cases[] = {
        {{}, false},
        {{"ok click 7"}, false},
        {{"ok click 7", "  says \"Your account was created.\""}, false},
        {{"ok click 7", "  box QMessageBox \"Question\""}, false},
        {{"walk button Join \"Join\" clicked"}, false},
        {{"ok click 7", "  window 13501 CDialog \"Sign up\" 480x540"}, false},
        {{"ok click 7", "  window 13501 CDialog \"Sign up\" 480x540", "timeout gone 7"}, true},
        {{"ok click 7", "end"}, true},
        {{"box quiet 3000"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines.join(" / ").toStdString());
        EXPECT_EQ(ClientProgramTest::scriptStopped(c.lines), c.stopped);
    }
}

}  // namespace zad::test
