// The table layout's client chair and seat-shift animation, loaded from the test skin into a
// played table window's drawing data, steer the window's seat rotation: a chair fixes the
// rotation to the client's seat, no chair leaves it to the player.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "base/string_utf8.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_tables.h"
#include "tests/support/test_skin.h"
#include "tests/table/graphics/table_graphics_load_fixture.h"
#include "tests/table/window/table_dialog_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_tables_seat_shift_test
{

namespace
{

using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::gui::CWidgetPokerDialog;
using zad::base::CStringUtf8;
using tablewindowtest::PlayedTable;
using tablewindowtest::recordedHand;
using tablewindowtest::keepPicture;
using tablewindowtest::TestTableWindow;

const std::string kLayout10 = R"(<table seats="10" client-seat-id="1">)";

class TableLayoutSeatShiftTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }

    // The played hand's window with its drawing data's seats read from the test skin's
    // ten-seat layout, opened with the attributes given.
    std::unique_ptr<PlayedTable<CWidgetPokerDialog>> tableWithLayout(const std::string& layoutOpen)
    {
        copy = std::make_unique<zad::test::TestSkinCopy>();
        const std::string res = copy->contentPath() + "skins/table/base/res.xml";
        tablegraphicstest::writeFile(res, tablegraphicstest::replaced(tablegraphicstest::readFile(res), kLayout10,
                                                                      layoutOpen));
        skin.loadSkin(CStringUtf8((copy->contentPath() + "skins/table/base").c_str()));

        auto t = std::make_unique<PlayedTable<CWidgetPokerDialog>>(false);
        const auto states = recordedHand("holdem_ten_seats_allin.hand");
        t->receive(states, 0, states.size());
        Poker::gui::loadTableGraphicsTables(skin, t->window->data(), 10, CStringUtf8("/table/tablegraphics"));
        return t;
    }

    int owner = 0;
    Poker::gui::CTableSkinsManager skin{CStringUtf8("SelectedTableSkin"), CStringUtf8("res.xml"), &owner};
    std::unique_ptr<zad::test::TestSkinCopy> copy;
};

TEST_F(TableLayoutSeatShiftTest, ClientChairTurnsTheSeatsToTheClient)
{
    auto t = tableWithLayout(R"(<table seats="10" client-seat-id="4" animate-seat-shift="false">)");
    TestTableWindow<CWidgetPokerDialog>& w = *t->window;
    Poker::gui::CTableGraphicsData& d = w.data();
    const CClientGameStateBase& state = *w.gameData()->gameState();
    ASSERT_EQ(state.clientIdx, 0u);
    EXPECT_EQ(d.clientSeatId, 3);
    EXPECT_FALSE(d.animateSeatShift);

    // The player's choice does nothing; the state turns the client's seat 0 to the chair.
    w.setSeatShift(5, false);
    EXPECT_EQ(d.seatShift, 0);
    EXPECT_TRUE(w.updateSeatShift(state, true));
    EXPECT_EQ(d.seatShift, 3);
    EXPECT_EQ(d.drawnPosition(0), 3);
    keepPicture(zad::test::grabScene(*w.scene()), "layout_client_chair");
    EXPECT_EQ(w.scene()->pendingSeatShift(), INT_MIN);
    EXPECT_FALSE(w.updateSeatShift(state, false));

    // The client stands up: the seats turn back.
    CClientGameState standing = dynamic_cast<const CClientGameState&>(state);
    standing.clientIdx = CClientGameStateBase::kNoSeat;
    EXPECT_TRUE(w.updateSeatShift(standing, false));
    EXPECT_EQ(d.seatShift, 0);
}

TEST_F(TableLayoutSeatShiftTest, AnimatedLayoutLetsTheSceneTurnTheSeats)
{
    auto t = tableWithLayout(R"(<table seats="10" client-seat-id="6">)");
    TestTableWindow<CWidgetPokerDialog>& w = *t->window;
    Poker::gui::CTableGraphicsData& d = w.data();
    EXPECT_EQ(d.clientSeatId, 5);
    EXPECT_TRUE(d.animateSeatShift);
    EXPECT_TRUE(w.updateSeatShift(*w.gameData()->gameState(), true));
    EXPECT_EQ(w.scene()->pendingSeatShift(), 5);
    w.finishAnimations(true);
}

TEST_F(TableLayoutSeatShiftTest, LayoutWithoutAChairLeavesTheRotationToThePlayer)
{
    auto t = tableWithLayout(R"(<table seats="10">)");
    TestTableWindow<CWidgetPokerDialog>& w = *t->window;
    Poker::gui::CTableGraphicsData& d = w.data();
    EXPECT_EQ(d.clientSeatId, -1);
    EXPECT_FALSE(w.updateSeatShift(*w.gameData()->gameState(), false));
    EXPECT_EQ(d.seatShift, 0);
    w.setSeatShift(3, false);
    EXPECT_EQ(d.seatShift, 3);
    keepPicture(zad::test::grabScene(*w.scene()), "layout_player_shift");
}

}  // namespace

}  // namespace zad_table_graphics_tables_seat_shift_test
