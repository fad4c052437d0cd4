// The poker table window over the skin the program ships: made by its factory, it sets itself up
// from the default skin's table node (its controls, action buttons and seat option boxes) and
// draws the table. The picture is kept for a look (ZAD_KEEP_PICTURES).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QQuickItem>
#include <QWidget>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skin_gaps.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/position.h"
#include "table/seat_graphics_data.h"
#include "table/table_dialog_base.h"
#include "table/table_graphics_data_base.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_dialog_stake.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/shipped_skin.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/table_dialog_impl_window.h"

namespace
{

using zad::base::CStringUtf8;

void loadDefaultSkin()
{
    zad::test::ensureSceneApplication();
    pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");
}

// The window of the factory for a table of that id, set up in a host of 800 by 600; null when it
// could not be opened.
std::unique_ptr<Poker::forms::ITableDialog> openWindow(Poker::cdm::CClientDataModel& model,
                                                     Poker::gui::CPokerDialogsHolder& holder, std::uint32_t id)
{
    const Poker::CTableInfo info = tablewindowtest::tableOf(id);
    model.tables().setTablePermanent(info.m_id, info);
    std::unique_ptr<Poker::forms::ITableDialog> window(
        Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder));
    auto* form = dynamic_cast<Poker::scl::IForm*>(window.get());
    if (form == nullptr)
        return nullptr;
    form->setAutoDelete(false);
    if (!zad::test::openHost(*form, QSize(800, 600)))
        return nullptr;
    QCoreApplication::processEvents();
    return window;
}

TEST(PokerTableDefaultSkinTest, TheWindowSetsItselfUpFromTheShippedTableNodeAndDraws)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    Poker::gui::clearSkinGaps();
    std::unique_ptr<Poker::forms::ITableDialog> window = openWindow(model, holder, 116);
    ASSERT_NE(window, nullptr);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    ASSERT_TRUE(native->isValid());
    EXPECT_NE(holder.findPokerDialog("116_e", false), nullptr);
    // The own boxes the skin has are bound (and start hidden); the wait box is ticked by default.
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_chkWaitBigBlind.get()));
    EXPECT_TRUE(window->m_chkWaitBigBlind->isChecked());
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::windowOf(window->m_chkWaitBigBlind.get())->isHidden());
    // Every node the set-up read is in the skin, the poker window's own controls' among them.
    for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
        EXPECT_NE(gap.kind, Poker::gui::SkinGapKind::kNode) << "the default skin lacks the node " << gap.what.c_str();
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_chkMuck.get()));
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_lblDrawHint.get()));

    const QImage picture = pokertabletest::grabTableWindow(*native);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A show-down's combination texts on the shipped skin: every seat of the table places its bar
// text on the table, and the texts are drawn there (the picture is kept for a look).
TEST(PokerTableDefaultSkinTest, TheShowDownsCombinationTextsHaveTheirPlacesUnderTheSeats)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Poker::forms::ITableDialog> window = openWindow(model, holder, 117);
    ASSERT_NE(window, nullptr);
    Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    auto state = std::make_shared<Poker::CClientGameState>(static_cast<std::size_t>(drawing->seatCount()));
    state->gameType = 'H';
    state->tableState = 2;
    for (std::int32_t seat = 0; seat < drawing->seatCount(); ++seat)
    {
        Poker::CClientSeat& record = state->seats[static_cast<std::size_t>(seat)];
        record.id = static_cast<std::uint32_t>(80 + seat);
        record.nk = CStringUtf8(("player" + std::to_string(seat)).c_str());
        record.cash = 1000;
        record.flags = 0x2;
        record.addCard(seat * 4);
        record.addCard(seat * 4 + 1);
        record.hcnu = seat % 2 == 0 ? "Two Pair, Kings and Fives" : "Flush, Ace high";
    }
    window->gameDataHelper()->setGameState(state);
    dynamic_cast<Poker::gui::ITableDialogBase*>(window.get())->parseGraphicData(true);
    QCoreApplication::processEvents();
    drawing = window->tableGraphicsData();
    EXPECT_EQ(drawing->seatMarkCount, 1);
    const Poker::scl::CPosition table = dynamic_cast<Poker::scl::IWindow*>(window.get())->clientRect();
    for (std::int32_t seat = 0; seat < drawing->seatCount(); ++seat)
    {
        const Poker::gui::CSeatGraphicsData* place = drawing->seatRecordOf(seat);
        ASSERT_NE(place, nullptr) << seat;
        const Poker::scl::CPosition& text = place->combinationBars[1];
        EXPECT_GT(text.width, 0) << seat;
        EXPECT_GE(text.x, 0) << seat;
        EXPECT_LE(text.x + text.width, table.width) << seat << " " << text.x << " " << text.width << " " << table.x;
        EXPECT_LE(text.y + text.height, table.height) << seat;
    }
    const QImage picture = pokertabletest::grabTableWindow(*dynamic_cast<Poker::scl::IWindow*>(window.get()));
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin_combinations.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The client's turn on the shipped skin: a raise takes its amount in the stake controls' pop-up,
// which opens with the minimum raise written and is drawn over the table (the picture is kept
// for a look).
TEST(PokerTableDefaultSkinTest, ARaiseOpensTheStakeControlsWithTheMinimumRaise)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Poker::forms::ITableDialog> window = openWindow(model, holder, 117);
    ASSERT_NE(window, nullptr);
    Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    auto state = std::make_shared<Poker::CClientGameState>(static_cast<std::size_t>(drawing->seatCount()));
    state->gameType = 'H';
    state->tableState = 2;
    state->gameId = 40;
    state->roundN = 1;
    for (std::int32_t seat = 0; seat < 2; ++seat)
    {
        Poker::CClientSeat& record = state->seats[static_cast<std::size_t>(seat)];
        record.id = static_cast<std::uint32_t>(80 + seat);
        record.nk = CStringUtf8(("player" + std::to_string(seat)).c_str());
        record.cash = 1000;
        record.bet = 10;
        record.flags = 0x2;
    }
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->available = {1, 2, 9};
    state->minRaiseFunds = 10;
    state->maxRaiseFunds = 990;
    window->gameDataHelper()->setGameState(state);
    dynamic_cast<Poker::gui::ITableDialogBase*>(window.get())->parseGraphicData(true);
    auto* common = dynamic_cast<Poker::forms::ITableDialogCommon*>(window.get());
    ASSERT_NE(common, nullptr);
    common->SetActionControls(true);
    auto* stake = dynamic_cast<Poker::forms::CTableStakeControls*>(window->stakeControls.get());
    ASSERT_NE(stake, nullptr);
    ASSERT_NE(stake->container(), nullptr);
    EXPECT_TRUE(stake->inPanel()) << "the shipped skin has the pop-up for both back ends";
    EXPECT_TRUE(stake->showFlag());
    stake->openForAction(9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stake->isShown());
    EXPECT_EQ(stake->currentAmount(), 20);
    // The pop-up slides in.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage picture = pokertabletest::grabTableWindow(*dynamic_cast<Poker::scl::IWindow*>(window.get()));
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin_stake.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
