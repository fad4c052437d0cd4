// The side panels the common class makes itself, on the real panels: the tables layout menu
// made with the window and placed by its binding, the welcome panel of notification 51 greeting
// the seated player, and the ranking of hands opened by the combinations-help toggle.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <string>

#include "datamodel/notification.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/combinations/table_combinations_help_panel.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "table/panels/welcome/table_welcome_panel.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_panels_test
{

namespace
{

using namespace commontest;

template <typename End>
class CommonPanelsTest : public CommonWindowTest<End>
{
};

TYPED_TEST_SUITE(CommonPanelsTest, BothEnds, EndNames);

std::string text(Poker::scl::IWindow* window)
{
    return window != nullptr ? std::string(window->text().c_str(), window->text().size()) : "<none>";
}

TYPED_TEST(CommonPanelsTest, TheLayoutMenuIsMadeWithTheWindowAndPlacedByItsBinding)
{
    auto made = this->make(commonTable(7301));
    ASSERT_NE(made->m_tableLayoutMenu, nullptr);
    EXPECT_FALSE(made->m_tableLayoutMenu->layoutButton()->buttonWindow()->isValid());
    made.reset();

    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = "/table_bind";
    auto window = this->open(commonTable(7302), options);
    ASSERT_TRUE(window->isValid());
    Poker::forms::CTableLayoutMenuContainer* menu = window->m_tableLayoutMenu.get();
    ASSERT_NE(menu, nullptr);
    Poker::scl::IWindow* layout = menu->layoutButton()->buttonWindow();
    ASSERT_TRUE(layout->isValid());
    EXPECT_EQ(layout->controlId(), 31690);
    EXPECT_EQ(layout->windowRect().left(), 90);
    EXPECT_TRUE(menu->tileButton()->buttonWindow()->isValid());
    // The skin has no cascade button for this window.
    EXPECT_FALSE(menu->cascadeButton()->buttonWindow()->isValid());
}

TYPED_TEST(CommonPanelsTest, TheSeatTakenNotificationOpensTheWelcomePanelWithThePlayersName)
{
    auto window = this->open(commonTable(7303));
    ASSERT_TRUE(window->isValid());
    Poker::CClientGameState state(6);
    state.tableId = 7303;
    state.clientIdx = 2;
    state.seats[2].id = 77;
    state.seats[2].nk = "zoe";
    state.seats[2].flags |= 0x2;
    window->gameData()->setGameState(std::make_shared<Poker::CClientGameState>(state));

    Poker::cdm::CNotification seated(51);
    seated.setObjectId(7303);
    seated.setRequester(static_cast<Poker::gui::IPokerDialog*>(window.get()));
    window->onSeatTaken(seated);
    ASSERT_NE(window->m_welcomePanel, nullptr);
    auto* welcome = dynamic_cast<Poker::forms::ITableWelcomePanel*>(window->m_welcomePanel);
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(text(welcome->message()->staticWindow()), "Welcome to the table, zoe!");
    EXPECT_EQ(welcome->timeoutMs(), 3000);
    // A second notification while it is open makes no second panel.
    Poker::gui::IPokerPanel* first = window->m_welcomePanel;
    window->onSeatTaken(seated);
    EXPECT_EQ(window->m_welcomePanel, first);
    EXPECT_EQ(window->panels().size(), 1u);
    // Its time-out closes it and takes it off the window's panel list; the next seat gets a new one.
    dynamic_cast<Poker::scl::IWindow*>(first)->timer(Poker::forms::ITableWelcomePanel::kTimerId)->fire();
    QElapsedTimer clock;
    clock.start();
    while (!window->panels().empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(window->panels().empty());
    window->onSeatTaken(seated);
    EXPECT_EQ(window->panels().size(), 1u);
}

TYPED_TEST(CommonPanelsTest, TheCombinationsHelpToggleOpensTheRankingOfHands)
{
    auto window = this->open(commonTable(7304));
    ASSERT_TRUE(window->isValid());
    window->toggleCombinationsHelp();
    auto* help = dynamic_cast<Poker::forms::ITableCombinationsHelpPanel*>(window->m_combinationsHelpPanel);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->rows().size(), 10u);
}

}  // namespace

}  // namespace zad_table_dialog_common_panels_test
