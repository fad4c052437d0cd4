// The poker table window's own boxes go with a tournament player from table to table, at the
// scripted room: the room seats the player with TournamentSeatedDown, the application object
// opens a poker table window (on either back end) for the table, and when the room moves the
// player to another table the new window opens with the old window's boxes, the losing-hand muck
// through the window's option, and the old window closes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_info.h"
#include "scl/check_box.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/tournament_move_room_fixture.h"
#include "tests/table/common/tournament_move_room_script.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/poker_window_maker.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_overrides_room_test
{

namespace
{

using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kFirstTable = tablewindowtest::kMoveFirstTable;
constexpr std::uint32_t kSecondTable = tablewindowtest::kMoveSecondTable;

using commontest::eventually;

using pokertabletest::PokerWindowMaker;

template <typename End>
class PokerSeatOptionsRoomTest : public tablewindowtest::TournamentMoveRoomTest<PokerWindowMaker<End>>
{
};
using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerSeatOptionsRoomTest, BothEnds, pokertabletest::WindowEndNames);

// The poker window's own boxes, by name.
template <typename Window>
std::vector<std::pair<const char*, Poker::scl::ICheckBox*>> ownBoxes(Window& window)
{
    return {{"sit out next big blind", window.m_chkSitOutNextBigBlind.get()},
            {"ante", window.m_chkAnte.get()},
            {"blind", window.m_chkBlind.get()},
            {"wait big blind", window.m_chkWaitBigBlind.get()},
            {"bank up", window.m_chkBankUp.get()},
            {"check fold", window.m_chkCheckFold.get()},
            {"fold", window.m_chkFold.get()},
            {"check call any", window.m_chkCheckCallAny.get()},
            {"check call", window.m_chkCheckCall.get()},
            {"bet raise any", window.m_chkBetRaiseAny.get()},
            {"bet raise", window.m_chkBetRaise.get()},
            {"stand pat", window.m_chkStandPat.get()},
            {"straddle", window.m_chkStraddle.get()},
            {"auto discard", window.m_chkAutoDiscard.get()}};
}

TYPED_TEST(PokerSeatOptionsRoomTest, ATableMoveCarriesThePokerWindowsOwnBoxes)
{
    using Window = typename TypeParam::Window;
    this->seatedDown(kFirstTable);
    Window* first = nullptr;
    ASSERT_TRUE(eventually([&] { return (first = this->helper.windowAt(kFirstTable)) != nullptr; }))
        << this->room.lastMessagesText(10);
    // Every other live box ticked, so that two boxes that traded places show.
    std::vector<std::string> liveNames;
    std::vector<bool> ticks;
    bool tick = true;
    for (const auto& [name, box] : ownBoxes(*first))
    {
        if (!ITableDialogCommon::isLive(box))
            continue;
        box->setChecked(tick, false);
        liveNames.push_back(name);
        ticks.push_back(tick);
        tick = !tick;
    }
    ASSERT_GE(liveNames.size(), 6u);
    // The muck box differs from the window's option: the box's state is what travels.
    ASSERT_TRUE(ITableDialogCommon::isLive(first->m_chkMuck.get()));
    const bool muck = !first->getMuckLosingHand();
    first->m_chkMuck->setChecked(muck, false);

    this->seatedDown(kSecondTable);
    Window* second = nullptr;
    ASSERT_TRUE(eventually([&] {
        second = this->helper.windowAt(kSecondTable);
        return second != nullptr && !first->isValid();
    })) << this->room.lastMessagesText(10);
    ASSERT_EQ(this->helper.windows.size(), 2u);

    std::size_t i = 0;
    for (const auto& [name, box] : ownBoxes(*second))
    {
        if (i < liveNames.size() && liveNames[i] == name)
        {
            ASSERT_TRUE(ITableDialogCommon::isLive(box)) << name;
            EXPECT_EQ(box->isChecked(), ticks[i]) << name;
            ++i;
        }
    }
    EXPECT_EQ(i, liveNames.size());
    EXPECT_EQ(second->getMuckLosingHand(), muck);
}

}  // namespace

}  // namespace zad_table_dialog_overrides_room_test
