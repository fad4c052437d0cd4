// The program's tournament dialogs: the lobby's plain find-a-tournament dialog over the
// application object's pump, and the player search's invitation while the program's windows are
// installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <memory>
#include <string>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "client/program_tournament_dialogs.h"
#include "client/program_windows.h"
#include "gui/poker_dialog.h"
#include "lobby/lobby_panel_factories.h"
#include "services/notification_sink.h"
#include "tests/support/temporary_app_home.h"
#include "tournaments/dialogs/tournament_search_dialog.h"

namespace
{

// Each test gets its own temporary home and application object, while the one QApplication a
// process may have is made by the first test that needs it and reused by the rest.
class ProgramTournamentDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and outlast this call.
        static int argc = 1;
        static char name[] = "program_tournament_dialogs_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        app = std::make_unique<Poker::cc::CAppManager>(nullptr, home.programDir(), home.runDir());
        app->initDataModel(false);
    }
    // The application object was built on home's folders, so it goes while home still stands.
    void TearDown() override { app.reset(); }

    zad::test::TemporaryAppHome home;
    std::unique_ptr<Poker::cc::CAppManager> app;
};

TEST_F(ProgramTournamentDialogsTest, TheLobbysMakersIncludeBothFindTournamentDialogs)
{
    const Poker::forms::CLobbyPanelFactories factories = Poker::main::programLobbyPanelFactories();
    ASSERT_TRUE(factories.findTournament);
    ASSERT_TRUE(factories.tournamentSearch);
    std::unique_ptr<Poker::forms::ITournamentSearchDialog> made =
        factories.tournamentSearch(app->dataModel(), nullptr, nullptr);
    // The factory hands back the interface; the cast proves which dialog was made and gives access
    // to its sink.
    auto* plain = dynamic_cast<Poker::forms::CTournamentSearchDialog*>(made.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->sink().dataModel(), app->dataModel());
    // The dialog hears the room through the application object's pump.
    ASSERT_EQ(Poker::gui::IPokerDialog::appServices(), app.get());
    EXPECT_EQ(plain->sink().pump(), app->notificationPump());
}

TEST_F(ProgramTournamentDialogsTest, ThePlayerSearchsInvitationIsInstalledWhileTheProgramsWindowsAre)
{
    // Null here shows that no earlier installation is left over, which gives the later null its
    // meaning.
    EXPECT_EQ(Poker::forms::invitePlayerDialogFactory(), nullptr);
    {
        // The installation lasts as long as this object: the factory is there inside the braces
        // and gone after them.
        Poker::main::CProgramMainMenuWindowsInstall install(*app);
        EXPECT_NE(dynamic_cast<Poker::main::CProgramInvitePlayerDialogFactory*>(
                      Poker::forms::invitePlayerDialogFactory()),
                  nullptr);
    }
    EXPECT_EQ(Poker::forms::invitePlayerDialogFactory(), nullptr);
}

}  // namespace
