/*
 * Checks that addLobbyShellPanelMakers fills three makers in a CLobbyPanelFactories and leaves
 * alone one that the caller had set. The three makers are then called on an empty data model, and
 * what they return is identified by its concrete type and by the skin node it reports. The
 * application has to exist before the first maker runs, since the makers build widgets.
 */
#include "lobby/lobby_shell_panel_makers.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/shell/find_tournament.h"
#include "lobby/shell/main_lobby_more_menu_panel.h"
#include "lobby/shell/main_lobby_tournament_details_panel.h"
#include "scl/button.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_shell_panel_makers_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;

// Stands in as the owner handed to the details maker; the test presses no button, so the handler
// stays empty.
class Clicks : public Poker::scl::IButtonEvents
{
public:
    void onClick(Poker::scl::IButton*) override {}
};

TEST(LobbyShellPanelMakers, TheShellFillsItsThreeMakersAndLeavesTheOthers)
{
    // QApplication keeps a reference to argc and the argv pointers for as long as it lives, and it
    // outlives this test, so these must be static.
    static int argc = 1;
    static char name[] = "test_lobby";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QApplication(argc, argv);
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    CLobbyPanelFactories factories;
    bool otherKept = false;
    // The empty panel is a valid result here: the flag alone shows that the later call still
    // reaches this lambda and not a replacement.
    factories.cashierButton = [&](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump) {
        otherKept = true;
        return CLobbyPanelFactories::Panel();
    };
    Poker::forms::addLobbyShellPanelMakers(factories);
    ASSERT_TRUE(factories.moreMenu && factories.tournamentDetails && factories.findTournament);
    factories.cashierButton(&model, nullptr);
    EXPECT_TRUE(otherKept);

    const CLobbyPanelFactories::Panel menu = factories.moreMenu(&model, nullptr, nullptr, nullptr, "");
    auto* more = dynamic_cast<Poker::forms::CMainLobbyMoreMenuPanel*>(menu.get());
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(std::string(more->getSkinNodeName().c_str()), "/mainlobby_more_menu");

    Clicks owner;
    // The details panel takes its skin node from the caller, so the path passed here must come
    // back from getSkinNodeName.
    const CLobbyPanelFactories::Panel details = factories.tournamentDetails(&model, nullptr, &owner, "/own/details");
    auto* panel = dynamic_cast<Poker::forms::CMainLobbyTournamentDetailsPanel*>(details.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::string(panel->getSkinNodeName().c_str()), "/own/details");
    EXPECT_EQ(panel->tournamentId(), 0u);

    const CLobbyPanelFactories::Dialog find = factories.findTournament(&model, nullptr);
    auto* box = dynamic_cast<Poker::forms::CFindTournament*>(find.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::string(box->getSkinNodeName().c_str()), "/find-tournament");
}

}  // namespace

}  // namespace zad_lobby_shell_panel_makers_test
