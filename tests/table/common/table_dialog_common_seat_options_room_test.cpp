// A tournament player's option boxes go with the player from table to table, at the scripted room:
// the room seats the player with TournamentSeatedDown, the application object opens the table's
// window (a common table window on either back end, made by the program's helper), and when the
// room moves the player to another table the new table's window opens with the old window's boxes,
// the share-prize box's state sent to the room for the new table, and the old window closes.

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
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/table_common_window.h"
#include "tests/table/common/tournament_move_room_fixture.h"
#include "tests/table/common/tournament_move_room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_seat_options_room_test
{

namespace
{

using namespace commontest;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kFirstTable = tablewindowtest::kMoveFirstTable;
constexpr std::uint32_t kSecondTable = tablewindowtest::kMoveSecondTable;

// A common table window of the back end for every table, bound to the skin by the common logic.
template <typename End>
struct CommonWindowMaker
{
    using Window = CommonTestWindow<End>;
    static std::unique_ptr<Window> make(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, std::uint32_t entry,
                                        Poker::gui::CPokerDialogsHolder* holder)
    {
        CommonWindowOptions options;
        options.entry = entry;
        options.commonBinding = true;
        options.pump = pump;
        return std::make_unique<Window>(model, table, holder, options);
    }
    static void loadSkins() { tablewindowtest::loadTableWindowTestSkins(); }
};

template <typename End>
class SeatOptionsRoomTest : public tablewindowtest::TournamentMoveRoomTest<CommonWindowMaker<End>>
{
protected:
    // The player commands the room received, as "table:command".
    std::vector<std::string> playerCommands() const
    {
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& message : this->room.messages())
            if (message.typeName == "PlayerCommand")
                out.push_back(message.field("tableId") + ":" + message.field("command"));
        return out;
    }
};
TYPED_TEST_SUITE(SeatOptionsRoomTest, BothEnds, EndNames);

TYPED_TEST(SeatOptionsRoomTest, ATableMoveOpensTheNewTablesWindowWithTheOldWindowsBoxes)
{
    using Window = CommonTestWindow<TypeParam>;
    this->seatedDown(kFirstTable);
    Window* first = nullptr;
    ASSERT_TRUE(eventually([&] { return (first = this->helper.windowAt(kFirstTable)) != nullptr; }))
        << this->room.lastMessagesText(10);
    Poker::scl::ICheckBox* const firstBoxes[] = {first->m_chkDealerChat.get(), first->m_chkSitOut.get(),
                                                  first->m_chkAutoRebuy.get(),  first->m_chkAutoRebuy2x.get(),
                                                  first->m_chkAutoAddon.get(),  first->m_chkSound.get(),
                                                  first->m_chkSharePrize.get()};
    for (Poker::scl::ICheckBox* box : firstBoxes)
        ASSERT_TRUE(ITableDialogCommon::isLive(box));
    // The player's choices at the first table; the sound box differs from the window's option.
    const bool sound = !first->getSound();
    const bool ticks[] = {true, true, false, true, true, sound, true};
    for (std::size_t i = 0; i < std::size(firstBoxes); ++i)
        firstBoxes[i]->setChecked(ticks[i], false);
    const std::vector<std::string> sentBefore = this->playerCommands();

    this->seatedDown(kSecondTable);
    Window* second = nullptr;
    ASSERT_TRUE(eventually([&] {
        second = this->helper.windowAt(kSecondTable);
        return second != nullptr && !first->isValid();
    })) << this->room.lastMessagesText(10);
    ASSERT_EQ(this->helper.windows.size(), 2u);
    EXPECT_EQ(this->manager->findPokerDialog("409_e", false), static_cast<Poker::gui::IPokerDialog*>(second));

    Poker::scl::ICheckBox* const secondBoxes[] = {second->m_chkDealerChat.get(), second->m_chkSitOut.get(),
                                                   second->m_chkAutoRebuy.get(),  second->m_chkAutoRebuy2x.get(),
                                                   second->m_chkAutoAddon.get(),  second->m_chkSound.get(),
                                                   second->m_chkSharePrize.get()};
    const char* const names[] = {"dealer chat", "sit out", "auto rebuy", "auto rebuy 2x", "auto add-on", "sound",
                                 "share prize"};
    for (std::size_t i = 0; i < std::size(secondBoxes); ++i)
    {
        // The sound goes through the window's option, not the box.
        if (secondBoxes[i] == second->m_chkSound.get())
            continue;
        ASSERT_TRUE(ITableDialogCommon::isLive(secondBoxes[i])) << names[i];
        EXPECT_EQ(secondBoxes[i]->isChecked(), ticks[i]) << names[i];
    }
    EXPECT_EQ(second->getSound(), sound);
    // The restored share-prize box tells the room at the new table, once; the first table heard
    // nothing of it.
    ASSERT_TRUE(eventually([&] { return this->playerCommands().size() > sentBefore.size(); }))
        << this->room.lastMessagesText(10);
    std::vector<std::string> sent = this->playerCommands();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(sentBefore.size()));
    EXPECT_EQ(sent, std::vector<std::string>{"409:15"});
}

}  // namespace

}  // namespace zad_table_dialog_common_seat_options_room_test
