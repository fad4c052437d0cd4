// The seats' combination texts of a show-down as the poker window draws them, on both back ends:
// read with the step into the drawing data (texts, mode, marks) and drawn by the scene in the
// seats' one-text bars of the test skin; a state without texts takes them away again. And the
// layout asked for again when a state's seats no longer fit the drawn ones.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_combination_texts_test
{

namespace
{

using Poker::gui::ESeatText;

template <typename End>
class PokerTableCombinationTextsTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    std::unique_ptr<Window> open(const Poker::CTableInfo& info)
    {
        return pokertabletest::openPokerWindow<Window>(model, holder, info);
    }

    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerTableCombinationTextsTest, BothEnds, pokertabletest::WindowEndNames);

std::shared_ptr<Poker::CClientGameState> showDown(std::size_t seats, const char* firstHigh, const char* secondHigh)
{
    auto state = std::make_shared<Poker::CClientGameState>(seats);
    state->gameType = 'H';
    state->tableState = 2;
    const char* names[] = {"ann", "bob"};
    const char* highs[] = {firstHigh, secondHigh};
    const std::uint32_t places[] = {1, 4};
    for (std::size_t i = 0; i < 2; ++i)
    {
        Poker::CClientSeat& seat = state->seats[places[i]];
        seat.id = 80 + places[i];
        seat.nk = names[i];
        seat.cash = 1000;
        seat.flags = 0x2;
        seat.addCard(static_cast<std::int32_t>(places[i] * 4));
        seat.addCard(static_cast<std::int32_t>(places[i] * 4 + 1));
        seat.hcnu = highs[i];
    }
    return state;
}

// A step of the show-down puts each shown hand's text into the drawing data with mode 1 and the
// marks on; the scene draws them under the seats; the next state without texts clears them.
TYPED_TEST(PokerTableCombinationTextsTest, TheShowDownsTextsAreDrawnUnderTheSeatsAndGoAfterwards)
{
    Poker::CTableInfo info = tablewindowtest::tableOf(3100);
    auto window = this->open(info);
    ASSERT_TRUE(window->isValid());
    Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    ASSERT_GT(drawing->seatCount(), 4);

    window->gameDataHelper()->setGameState(showDown(static_cast<std::size_t>(drawing->seatCount()), "Two Pair", "Flush"));
    window->parseGraphicData(true);
    QCoreApplication::processEvents();
    drawing = window->tableGraphicsData();
    EXPECT_EQ(std::string(drawing->seatText(ESeatText::Second, 1).c_str()), "Two Pair");
    EXPECT_EQ(std::string(drawing->seatText(ESeatText::Second, 4).c_str()), "Flush");
    EXPECT_TRUE(drawing->seatText(ESeatText::Second, 0).empty());
    EXPECT_EQ(drawing->seatMarkCount, 1);
    EXPECT_TRUE(drawing->seatMarksEnabled);
    const QImage picture = pokertabletest::grabTableWindow(*static_cast<Poker::scl::IWindow*>(window.get()));
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_TEST_GRAB_DIR"))
        picture.save(QString::fromUtf8(keep) + "/combination-texts-" + TypeParam::kName + ".png");

    // The hand goes on without texts (a running hand): the old ones go with their bars.
    auto running = showDown(static_cast<std::size_t>(drawing->seatCount()), "Two Pair", "Flush");
    running->tableState = 1;
    window->gameDataHelper()->setGameState(running);
    window->parseGraphicData(true);
    drawing = window->tableGraphicsData();
    EXPECT_TRUE(drawing->seatText(ESeatText::Second, 1).empty());
    EXPECT_TRUE(drawing->seatText(ESeatText::Second, 4).empty());
    EXPECT_EQ(drawing->seatMarkCount, 0);
    EXPECT_FALSE(drawing->seatMarksEnabled);
}

// A drawn state with another number of seats than the drawing data laid out asks for the skin
// layout again on a deferred call; a state that fits asks for nothing.
TYPED_TEST(PokerTableCombinationTextsTest, AStateOfAnotherSeatCountAsksForTheLayoutAgain)
{
    auto window = this->open(tablewindowtest::tableOf(3200));
    ASSERT_TRUE(window->isValid());
    const Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    const auto seats = static_cast<std::size_t>(drawing->seatCount());
    struct Case
    {
        std::size_t seats;
        bool asks;
    };
    for (const Case& c : {Case{seats, false}, Case{seats - 4, true}, Case{seats + 1, true}})
    {
        window->gameDataHelper()->setGameState(std::make_shared<Poker::CClientGameState>(c.seats));
        const std::size_t before = window->deferredCallCount();
        window->checkLayoutChange();
        EXPECT_EQ(window->needsOtherLayout(), c.asks) << c.seats;
        EXPECT_EQ(window->deferredCallCount(), before + (c.asks ? 1 : 0)) << c.seats;
    }
}

// A drawn state of another seat count replaces the helper and lays the window out again: the
// statistics list and the information text read the new helper, the old one being freed by the
// rebuild (a later skin reload read the freed one).
TYPED_TEST(PokerTableCombinationTextsTest, AStateOfAnotherSeatCountRebuildsOnTheNewHelper)
{
    auto window = this->open(tablewindowtest::tableOf(3200));
    ASSERT_TRUE(window->isValid());
    const auto seats = static_cast<std::size_t>(window->tableGraphicsData()->seatCount());
    const Poker::gui::CGameDataHelperBase* before = window->gameDataHelper();
    auto other = std::make_shared<Poker::CClientGameState>(seats - 4);
    other->tableId = 3200;
    other->gameType = 'H';
    window->gameDataHelper()->setGameState(other);
    window->onDrawingGameStateChanged(false);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_NE(window->gameDataHelper(), before);
    // Reloads read the statistics processor's helper.
    for (int reload = 0; reload < 2; ++reload)
    {
        window->onSkinReload();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    EXPECT_TRUE(window->isValid());
}

}  // namespace

}  // namespace zad_table_dialog_combination_texts_test
