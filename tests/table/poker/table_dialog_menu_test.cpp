// The poker window's entries of the table's context menu: their states follow the window's
// options and the seat, and choosing one flips its option and shows it at the next opening.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_menu_test
{

namespace
{

using zad::base::CStringUtf8;

class PokerTableMenuTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tablewindowtest::loadTableWindowTestSkins();
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

TEST_F(PokerTableMenuTest, TheBetOptionsFollowTheWindowAndFlipWhenChosen)
{
    Poker::CTableInfo info = tablewindowtest::tableOf(131);
    model.tables().setTablePermanent(info.m_id, info);
    std::unique_ptr<Poker::forms::ITableDialog> made(
        Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder));
    auto* window = dynamic_cast<Poker::forms::CQuickTableDialog*>(made.get());
    ASSERT_NE(window, nullptr);
    auto& options = static_cast<Poker::gui::ITableDialogBase&>(*window);
    window->buildPlayerContextMenu();
    ASSERT_NE(window->m_menu, nullptr);
    Poker::scl::IMenu& menu = *window->m_menu;
    // A cash table: the sit-out at the next big blind on all tables, no rebuys.
    ASSERT_NE(menu.findItem(41711), nullptr);
    EXPECT_EQ(menu.findItem(41674), nullptr);

    options.setDisplayBetAmounts(false);
    options.setBetOnEnterPressed(true);
    window->updateContextMenu(Poker::scl::CPoint{0, 0});
    EXPECT_FALSE(menu.findItem(40112)->isChecked());
    EXPECT_TRUE(menu.findItem(40145)->isChecked());
    // Not seated: no sit-out at the next big blind.
    EXPECT_FALSE(menu.findItem(41711)->isEnabled());

    ASSERT_TRUE(menu.executeCommand(40112));
    ASSERT_TRUE(menu.executeCommand(40145));
    EXPECT_TRUE(options.getDisplayBetAmounts());
    EXPECT_FALSE(options.getBetOnEnterPressed());
    EXPECT_TRUE(menu.findItem(40112)->isChecked());
    EXPECT_FALSE(menu.findItem(40145)->isChecked());
    // The common entries still reach the common logic.
    const bool sound = options.Poker::gui::CGameOptionsHolder::getSound();
    ASSERT_TRUE(menu.executeCommand(40104));
    EXPECT_EQ(options.Poker::gui::CGameOptionsHolder::getSound(), !sound);
    EXPECT_EQ(menu.findItem(40104)->isChecked(), !sound);
}

}  // namespace

}  // namespace zad_table_dialog_menu_test
