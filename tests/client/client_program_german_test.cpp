// The client program in German at the local room, as a player who chose German in the lobby's
// language menu sees it (the fixtures are in client_program_fixture.h).
#include <QColor>
#include <QImage>

#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramGermanTest : public ClientProgramLoginTest
{
protected:
    void SetUp() override
    {
        ClientProgramLoginTest::SetUp();
        stepLimitMs = "20000";
    }

    // Logged in at the local room, its lobby up.
    static QStringList loggedIn() { return typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"}; }

    // Logged in, German chosen from the lobby's language menu (its fifth language) and shown on
    // the lobby's log-out button.
    static QStringList inGerman() { return loggedIn() + QStringList{"command 40111 41004", "text 40111 Abmelden"}; }

    // From the lobby: Riverside opened from the Hold'em tab (10844) and its Open (10808), its free
    // top seat taken with the buy-in's OK, until the table shows its Stand up (11680).
    static QStringList seatedAtRiverside()
    {
        return {"click 10844", "cell 10933 window at 80 294 Riverside", "click 10933 window at 80 294",
                "sleep 500", "click 10808", "wait 11612", "wait 0 in 11612 at 399 92",
                "click 11612 window at 399 92", "wait 11501", "click 1 in 11501", "gone 11501",
                "wait 11680 in 11612"};
    }

    // The script run against the local room (started with the options), the pictures it took
    // kept for a look, and its end expected; the pictures' paths are shot(name).
    void play(const QStringList& steps, const QStringList& pictures,
              zad::localroom::LocalRoomOptions options = zad::localroom::LocalRoomOptions())
    {
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
        ASSERT_NE(local, nullptr);
        const QStringList report = drive(steps);
        keepShotsAs("client_program_german_", pictures);
        expectEnd(report);
    }
};

// The tournament lobby of the local room's cup, opened from the Events tab (10855), its first row
// and the details' Lobby (12869): the cup's state reads in German, as the tournament list and the
// lobby's details do (the room names its states in English).
TEST_F(ClientProgramGermanTest, TheTournamentLobbyNamesTheCupsStateInGerman)
{
    play(inGerman() + QStringList{"click 10855", "cell 10937 window at 80 236 Sunday Play Money Cup",
                                  "click 10937 window at 80 236", "grab 40111 " + shot("cup_details"), "click 12869",
                                  "wait 19001", "grab 19001 " + shot("cup_lobby"), "shows 19001 Anmeldung"},
         {"cup_details", "cup_lobby"});
}

// The about box from the lobby's Help menu (40149): its text (10203) reads in German (its link to
// the room beside it is kept in the picture).
TEST_F(ClientProgramGermanTest, TheAboutBoxReadsInGerman)
{
    play(inGerman() + QStringList{"command 40111 40149", "wait 10203", "grab 10203 " + shot("about"),
                                  "text 10203 Der eigene Client des Pokerraums.", "click 1 in 10203", "gone 10203"},
         {"about"});
}

// The SnG tab (10856) after the switch to German, its Sit&Go chosen in its list (10939): the
// details panel keeps the place the skin gives it below the lobby's 26-pixel menu bar (the panel
// at 600 196, its Lobby button 12869 at 98 248 in it, 88 x 20), above the support button (600 474).
// The language's skin reload made the panel again and moved it below the bar twice, over the
// support and connection buttons.
TEST_F(ClientProgramGermanTest, TheSitAndGoDetailsStayAboveTheSupportButtonAfterTheSwitch)
{
    play(inGerman() + QStringList{"click 10856", "cell 10939 window at 140 210 Turbo Sit&Go",
                                  "click 10939 window at 140 210", "wait 12869",
                                  "grab 40111 " + shot("sit_and_go_details"), "wait 12869 at 742 480",
                                  "gone 12869 at 742 496"},
         {"sit_and_go_details"});
}

// The Rummy tab, its "Rummy Points Lounge - Play now" row chosen: the lobby's selected-table name
// above the player list (190 pixels wide) shows the whole name, its font made smaller, not the
// name cut short with an ellipsis.
TEST_F(ClientProgramGermanTest, TheSelectedTablesLongNameIsShownWhole)
{
    play(inGerman() + QStringList{"click " + QString::number(kRummyTab),
                                  "cell " + QString::number(kRummyList) +
                                      " window at 100 270 Rummy Points Lounge - Play now",
                                  "click 40111 window at 100 270", "grab 40111 " + shot("rummy_play_now_chosen"),
                                  "shows 40111 Rummy Points Lounge - Play now"},
         {"rummy_play_now_chosen"});
}

// Seated at Riverside, at the player's turn the table's Raise (its third action button, 11803,
// shown at the turn alone) opens the bet amount pop-up: its buttons read whole in German, its
// Cancel as "Abbrechen", not cut short to "Abbrec..." by a button narrower than its caption.
TEST_F(ClientProgramGermanTest, TheBetAmountPopUpsButtonsReadWholeInGerman)
{
    stepLimitMs = "40000";
    zad::localroom::LocalRoomOptions slowTurns;
    slowTurns.turnTimeoutMs = 60000;
    // Riverside (102): no scripted all-in before the player's turn takes the raise away.
    slowTurns.calmTable = 102;
    play(inGerman() + seatedAtRiverside() +
             QStringList{"wait 11803 in 11612", "click 11803 in 11612", "drawn 11612 Erhöhen",
                         "grab 11612 " + shot("bet_amount"), "drawn 11612 Abbrechen"},
         {"bet_amount"}, slowTurns);
}

// Logging out while seated asks in the skinned message box (its text and buttons are laid out by
// the skin, the same in every language; the input driver answers its English No). The question
// stands near the box's top, under the window's own title, with no empty band above it; and the
// box's background is one surface from top to bottom, where the rows the one-line question does
// not need were taken out (a ground shaded from top to bottom showed a line there).
TEST_F(ClientProgramGermanTest, TheMessageBoxStartsWithItsTextOnOneEvenGround)
{
    play(loggedIn() + seatedAtRiverside() +
             QStringList{"click 40111", "gone 40111 or box", "box no " + shot("log_out_question")},
         {"log_out_question"});
    const QImage box(shot("log_out_question"));
    ASSERT_FALSE(box.isNull());
    ASSERT_GT(box.height(), 40);
    // The first row with a light pixel of the text (between the icon and the right edge).
    int textTop = -1;
    for (int y = 1; y < box.height() - 1 && textTop < 0; ++y)
        for (int x = 40; x < 300 && textTop < 0; ++x)
            if (QColor(box.pixel(x, y)).lightness() > 150)
                textTop = y;
    EXPECT_GE(textTop, 0);
    EXPECT_LE(textTop, 20) << "an empty band above the text";
    // The ground at the right, clear of the text and the buttons, inside the border.
    const QRgb ground = box.pixel(380, 2);
    for (int y = 2; y < box.height() - 2; ++y)
        ASSERT_EQ(box.pixel(380, y), ground) << "the ground changes at row " << y;
}

// The player search (the lobby's command 40119, its nick 11502 and its list of results 11505):
// a player found at the heads-up table shows the table's whole name in the list, not "Heads Up
// H..." cut to its column.
TEST_F(ClientProgramGermanTest, APlayerFoundAtATableShowsTheTablesWholeName)
{
    play(inGerman() + QStringList{"command 40111 40119", "wait 11502", "type 11502 Cleo101", "click 1 in 11502",
                                  "cell 11505 window at 60 123 Cleo101", "grab 11505 " + shot("player_search"),
                                  "whole 11505 window at 200 123 Heads Up Hold'em"},
         {"player_search"});
}

// Seated at Riverside in German: the seat's tick boxes read whole beside each other, "Aussetzen",
// "Aussetzen ab BB", "Blinds zahlen" and "BB abwarten" (cut to "Aussetz" under the next box, or
// at their own edges, by boxes laid out for the English words; "Auf BB warten" was longer than
// the place it shares with the pre-action Fold box).
TEST_F(ClientProgramGermanTest, TheSeatsTickBoxesReadWholeInGerman)
{
    play(inGerman() + seatedAtRiverside() +
             QStringList{"sleep 1000", "grab 11612 " + shot("seat_boxes"), "inside 11612 Aussetzen",
                         "inside 11612 Aussetzen ab BB", "inside 11612 Blinds zahlen", "inside 11612 BB abwarten"},
         {"seat_boxes"});
}

// Seated at Riverside in English, then German chosen in the lobby: the seat's wait-for-the-big-blind
// help, a text the table writes when the player's choice changes, reads in German too (it stayed
// "Waiting for the BB" while the rest of the table read German).
TEST_F(ClientProgramGermanTest, TheWaitForTheBigBlindHelpFollowsALanguageSwitchAtTheTable)
{
    play(loggedIn() + seatedAtRiverside() +
             QStringList{"shows 11612 Waiting for the BB", "command 40111 41004", "text 40111 Abmelden",
                         "shows 11612 Verlassen", "sleep 500", "grab 11612 " + shot("wait_bb_help_switched"),
                         "shows 11612 Warte auf den BB"},
         {"wait_bb_help_switched"});
}

}  // namespace
}  // namespace zad::test
