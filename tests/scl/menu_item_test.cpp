// The menu item's header first and alone: its users need not bring QAction themselves.
#include "scl/menu_item.h"

#include <gtest/gtest.h>

#include <memory>

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_menu_item_test
{
namespace
{

TEST(MenuItem, ItsHeaderServesUsersWithoutQAction)
{
    const std::unique_ptr<IMenuItem> item(IMenuItem::createInstance(0, "Open", 7, "", false));
    ASSERT_NE(item->action(), nullptr);
    EXPECT_EQ(IMenuItem::fromAction(item->action()), item.get());
    EXPECT_EQ(item->id(), 7);
}

}  // namespace
}  // namespace zad_menu_item_test

}  // namespace Poker::scl
