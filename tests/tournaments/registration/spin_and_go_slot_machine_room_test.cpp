// The Spin&Go prize slot machine end to end: the scripted room tells the player's lobby the prizes
// its Spin&Go may draw and starts it with the drawn prize, then seats the player; the application
// object, with no lobby of the tournament open, opens the real poker table window, hands it the
// pools, and the program's table forms put the slot machine over the table, on both back ends. A
// click on the table away from the machine stops it and hides it, and it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "client/program_table_forms.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/image_with_point.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/tournament_move_room_fixture.h"
#include "tests/table/common/tournament_move_room_script.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/poker_window_maker.h"
#include "tournaments/registration/spin_and_go_slot_machine_panel.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_spin_and_go_slot_machine_room_test
{

namespace
{

using commontest::eventually;
using tablewindowtest::kMoveFirstTable;
using tablewindowtest::kMoveTournament;

using pokertabletest::PokerWindowMaker;
using zad::base::CStringUtf8;

template <typename End>
class SpinSlotMachineRoomTest : public tablewindowtest::TournamentMoveRoomTest<PokerWindowMaker<End>>
{
protected:
    // The room's tournament as a Spin&Go of three places.
    zad::test::RoomScriptOptions roomOptions() const override
    {
        zad::test::RoomScriptOptions options = tablewindowtest::tournamentMoveScript();
        for (zad::test::ScriptTournament& tournament : options.tournaments)
        {
            tournament.tournamentType = 'G';
            tournament.prizeDistribution = 'P';
            tournament.maxPlayers = 3;
            tournament.tableSize = 3;
            tournament.prizeTableName = "Spin3";
        }
        return options;
    }
    char listedType() const override { return 'G'; }

    // The lobby hears of the pools and of the start with the drawn prize.
    void drawPrize(std::int64_t drawn, const std::vector<std::string>& pools)
    {
        auto extended = zad::test::GameRoom::create("SpinTournamentExtendedInfo");
        zad::test::GameRoom::setField(*extended, "tournamentId", std::to_string(kMoveTournament));
        zad::test::GameRoom::setList(*extended, "allPossiblePrizePools", pools);
        this->room.push("lobby", std::move(extended));
        auto started = zad::test::GameRoom::create("TournamentStarted");
        Poker::CTournamentInfoEx info = this->manager->dataModel()->tournaments().getTournamentInfo(kMoveTournament);
        info.m_id = kMoveTournament;
        info.m_state = 'R';
        info.m_spinTotalPrizeAmount = drawn;
        started->template holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").setValue(info);
        this->room.push("lobby", std::move(started));
    }

    Poker::gui::IPokerPanel* machineOf(typename End::Window& window)
    {
        for (Poker::gui::IPokerPanel* panel : window.m_panels)
            if (dynamic_cast<Poker::forms::CSpinAndGoSlotMachineReelState*>(panel) != nullptr)
                return panel;
        return nullptr;
    }

    Poker::main::CProgramTableFormsInstall forms;
};
using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(SpinSlotMachineRoomTest, BothEnds, pokertabletest::WindowEndNames);

TYPED_TEST(SpinSlotMachineRoomTest, TheSitDownOpensTheMachineOverThePokerWindow)
{
    using Window = typename TypeParam::Window;
    this->drawPrize(300, {"500", "100", "300", "100"});
    ASSERT_TRUE(eventually([&] {
        return this->manager->spinPrizePools().count(kMoveTournament) == 1 &&
               this->manager->dataModel()->tournaments().getTournamentInfo(kMoveTournament).prizePool() == 300;
    })) << this->room.lastMessagesText(10);

    this->seatedDown(kMoveFirstTable);
    Window* window = nullptr;
    ASSERT_TRUE(eventually([&] { return (window = this->helper.windowAt(kMoveFirstTable)) != nullptr; }))
        << this->room.lastMessagesText(10);
    Poker::gui::IPokerPanel* panel = nullptr;
    ASSERT_TRUE(eventually([&] { return (panel = this->machineOf(*window)) != nullptr; }));
    auto* machine = dynamic_cast<Poker::forms::CSpinAndGoSlotMachineReelState*>(panel);
    EXPECT_EQ(machine->drawnPrize(), 300);
    EXPECT_EQ(machine->prizeValues(), (std::vector<std::int64_t>{300, 100, 100, 500}));
    EXPECT_EQ(machine->cells().size(), 4u);
    Poker::scl::IWindow* shown = panel->panelWindow();
    ASSERT_TRUE(shown != nullptr && shown->isValid());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(window->Poker::gui::ITableDialogBase::gameData()->prizePoolHidden());

    // A click on the table away from the machine.
    const Poker::scl::CPosition rect = shown->windowRect();
    window->closeSceneOverlays(Poker::scl::CPoint{rect.x + rect.width + 40, rect.y + rect.height + 40});
    EXPECT_TRUE(panel->hiding);
    ASSERT_TRUE(eventually([&] { return this->machineOf(*window) == nullptr; }));
    EXPECT_FALSE(window->Poker::gui::ITableDialogBase::gameData()->prizePoolHidden());
}

// While the reels run the drawn prize is the machine's alone: the table prints it neither in its
// information picture nor in its prize label (it read the prize over the spinning reels), and
// prints it once the machine closed; the account button still reads the player then, and after
// a further reload of the skin.
TYPED_TEST(SpinSlotMachineRoomTest, ThePrizeWaitsForTheReelsAndTheAccountButtonKeepsThePlayer)
{
    using Window = typename TypeParam::Window;
    this->drawPrize(100, {"500", "100", "300"});
    ASSERT_TRUE(eventually([&] {
        return this->manager->spinPrizePools().count(kMoveTournament) == 1 &&
               this->manager->dataModel()->tournaments().getTournamentInfo(kMoveTournament).prizePool() == 100;
    })) << this->room.lastMessagesText(10);
    this->seatedDown(kMoveFirstTable);
    Window* window = nullptr;
    ASSERT_TRUE(eventually([&] { return (window = this->helper.windowAt(kMoveFirstTable)) != nullptr; }))
        << this->room.lastMessagesText(10);
    Poker::gui::IPokerPanel* panel = nullptr;
    ASSERT_TRUE(eventually([&] { return (panel = this->machineOf(*window)) != nullptr; }));

    const auto accountText = [&] {
        CStringUtf8 text;
        if (Poker::scl::IWindow* button = Poker::forms::ITableDialogCommon::windowOf(window->m_btnAccount.get()))
            button->getText(text);
        return std::string(text.c_str());
    };
    const auto labelShown = [&] {
        Poker::scl::IWindow* label = Poker::forms::ITableDialogCommon::windowOf(window->m_lblPrizePool.get());
        return label != nullptr && label->isValid() && !label->isHidden();
    };
    const auto infoSize = [&] {
        const Poker::scl::CImageWithPoint& picture =
            window->graphicsData()->tableImages[Poker::gui::CTableGraphicsDataBase::kTableInfoSlot];
        return picture.isNull() ? std::pair<int, int>{0, 0} : std::pair<int, int>{picture.width(), picture.height()};
    };
    const std::string account = accountText();
    EXPECT_EQ(account, "Account: alice");
    EXPECT_FALSE(labelShown()) << "the prize label over the spinning reels";
    const std::pair<int, int> spinning = infoSize();

    // A click on the table away from the machine ends it.
    Poker::scl::IWindow* shown = panel->panelWindow();
    ASSERT_TRUE(shown != nullptr && shown->isValid());
    const Poker::scl::CPosition rect = shown->windowRect();
    window->closeSceneOverlays(Poker::scl::CPoint{rect.x + rect.width + 40, rect.y + rect.height + 40});
    ASSERT_TRUE(eventually([&] { return this->machineOf(*window) == nullptr; }));
    EXPECT_TRUE(labelShown() || infoSize() != spinning)
        << "the table prints the prize once the reels are at rest, and did not before";
    EXPECT_EQ(accountText(), account);
    // Drawn again from its skin once more (a skin chosen anew), it still reads the player.
    window->reloadSkin(true);
    EXPECT_EQ(accountText(), account);
}

}  // namespace

}  // namespace zad_spin_and_go_slot_machine_room_test
