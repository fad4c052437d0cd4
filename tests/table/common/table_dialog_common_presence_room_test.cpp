// The client's own seat at the scripted room, in the common table window: the seat the room holds
// after a lost connection is taken back only for the window's own entry, and not after a refused
// sit-down; the sit-down carries the window's seat, entry 0 and no paying club at a cash table;
// the back button shows once while the seat is away and hides while the return is asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "scl/button.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/common/seat_money_dialogs.h"
#include "tests/table/common/seat_room_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_presence_room_test
{

namespace
{

using namespace seatroom;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kDisconnected = 0x100;
constexpr std::uint32_t kAway = 0x1;

class PresenceRoomTest : public SeatRoundTripFixture
{
protected:
    static std::size_t countOf(const Window& window, const std::string& call)
    {
        std::size_t n = 0;
        for (const std::string& each : window.calls) n += each == call ? 1 : 0;
        return n;
    }
    static bool shown(Poker::scl::CControlBitmap* control)
    {
        return ITableDialogCommon::isLive(control) && !ITableDialogCommon::windowOf(control)->isHidden();
    }
};

// The player holds two seats whose connection was lost, one per entry: the window of entry 1
// takes its own seat back by itself (on the table's events) with the table's remembered password,
// once, and a later call sends nothing more.
TEST_F(PresenceRoomTest, AReconnectionTakesBackOnlyTheOwnEntrysSeat)
{
    script.setSeat(kFirstTable, 3, {kMe, "alice", 700, kDisconnected, 0});
    script.setSeat(kFirstTable, 5, {kMe, "alice", 450, kDisconnected, 1});
    model.tables().setTablePassword(kFirstTable, "door");
    Window& window = watch(kFirstTable, 0, 1);
    window.reclaimSeat();
    EXPECT_TRUE(seatedAt(window, 5, 450)) << room.lastMessagesText(10);
    window.reclaimSeat();
    settle();
    // The password goes with the request, and its text form never shows it.
    EXPECT_EQ(sentFor(kFirstTable, {"seatIdx", "playerEntryIdx", "cash", "password"}),
              std::vector<std::string>{"SitDown seatIdx=5 playerEntryIdx=1 cash=0 password=***"});
    for (const auto& message : room.messages())
        if (message.typeName == "SitDown")
        {
            EXPECT_EQ(std::string(message.message->valueHolder<zad::base::CStringUtf8>("password").value().c_str()),
                      "door");
        }
    EXPECT_EQ(drawn(window).seats[3].flags & kDisconnected, kDisconnected);
}

// The room answers the take-back before its table state shows the seat back: the answered
// request is no longer pending, yet the window asks no second time on the stale state.
class AnsweredReclaimTest : public PresenceRoomTest
{
protected:
    void SetUp() override
    {
        // Ahead of the seating rules: a Result 0 that leaves the room's seat as it was.
        room.addRule(zad::test::RoomRule::on("SitDown").withResult({0, -1, ""}).once());
        PresenceRoomTest::SetUp();
    }
};

TEST_F(AnsweredReclaimTest, AnAnsweredTakeBackIsNotAskedAgainBeforeTheStateShowsTheSeat)
{
    script.setSeat(kFirstTable, 5, {kMe, "alice", 450, kDisconnected, 1});
    Window& window = watch(kFirstTable, 0, 1);
    window.reclaimSeat();
    ASSERT_TRUE(eventually([&] { return !sentFor(kFirstTable, {"seatIdx"}).empty(); }));
    ASSERT_TRUE(eventually(
        [&] { return !model.isTableEntryRequestPending(ITableDialogCommon::kSitDownRequestType, kFirstTable, 1); }));
    window.reclaimSeat();
    settle();
    window.reclaimSeat();
    EXPECT_EQ(sentFor(kFirstTable, {"seatIdx"}), std::vector<std::string>{"SitDown seatIdx=5"});
    EXPECT_EQ(drawn(window).seats[5].flags & kDisconnected, kDisconnected);
}

// No request after a refused sit-down, nor for a held seat the room does not mark disconnected.
TEST_F(PresenceRoomTest, ARefusedSitDownOrASeatStillConnectedIsNotTakenBack)
{
    script.setSeat(kFirstTable, 2, {kMe, "alice", 700, kDisconnected, 0});
    Window& refused = open(kFirstTable);
    refused.m_sitDownFailed = true;
    model.requestSubscribeTable(kFirstTable, 0, "", nullptr);
    ASSERT_TRUE(eventually([&] { return drawn(refused).tableId == kFirstTable; }));
    refused.reclaimSeat();

    script.setSeat(kFirstTable + 1, 2, {kMe, "alice", 700, 0x80, 1});
    Window& held = watch(kFirstTable + 1, 0, 1);
    held.reclaimSeat();
    settle();
    EXPECT_TRUE(sentFor(kFirstTable, {"seatIdx"}).empty());
    EXPECT_TRUE(sentFor(kFirstTable + 1, {"seatIdx"}).empty());
}

// The sit-down of a cash table outside clubs: the chosen seat, the amount, entry 0, no paying
// club; the pending mark goes whatever the room answers.
TEST_F(PresenceRoomTest, TheSitDownCarriesTheChosenSeatEntryZeroAndNoClub)
{
    script.setSeat(kFirstTable, 4, {kMe, "alice", 0, 0x80, 0});
    Window& window = watch(kFirstTable);
    window.chosenSeat = 4;
    window.m_sitDownPending = true;
    Poker::forms::CSeatSitDownTerms terms;
    terms.amount = 200;
    window.sitDownAtPendingSeat(terms);
    EXPECT_FALSE(window.m_sitDownPending);
    EXPECT_TRUE(seatedAt(window, 4, 200)) << room.lastMessagesText(10);
    EXPECT_EQ(sentFor(kFirstTable, {"seatIdx", "cash", "playerEntryIdx", "entryCnt", "paymentClubId"}),
              std::vector<std::string>{"SitDown seatIdx=4 cash=200 playerEntryIdx=0 entryCnt=1 paymentClubId=0"});
}

// Away: the refresh shows "/btnback" with the seat boxes refreshed (and the boxes closed and the
// away sound); a later refresh leaves the shown button alone; while a ReturnFromAway is pending
// both back buttons hide. Without the application's count of away tables "/btnbackanywhere"
// stays hidden.
TEST_F(PresenceRoomTest, TheBackButtonShowsOnceWhileAwayAndHidesWhileReturning)
{
    script.setSeat(kFirstTable, 2, {kMe, "alice", 700, kAway, 0});
    bind = {"m_btnBack", "m_btnBackAnywhere"};
    Window& window = watch(kFirstTable);
    // The window's binding starts both hidden.
    ITableDialogCommon::windowOf(window.m_btnBack.get())->setVisible(false);
    ITableDialogCommon::windowOf(window.m_btnBackAnywhere.get())->setVisible(false);
    window.calls.clear();
    window.updateTableControls();
    EXPECT_TRUE(shown(window.m_btnBack.get()));
    EXPECT_FALSE(shown(window.m_btnBackAnywhere.get()));
    EXPECT_EQ(countOf(window, "updateSeatCheckBoxes"), 2u);
    window.calls.clear();
    window.updateTableControls();
    EXPECT_TRUE(shown(window.m_btnBack.get()));
    EXPECT_EQ(countOf(window, "updateSeatCheckBoxes"), 1u);

    model.requestReturnFromAway(kFirstTable, 0, static_cast<Poker::gui::IPokerDialog*>(&window));
    window.updateBackButtons();
    EXPECT_FALSE(shown(window.m_btnBack.get()));
}

// The refresh keeps a typing focus in a typing input: from the note editor to the chat editor.
TEST_F(PresenceRoomTest, TheRefreshGivesTheFocusFromTheNoteEditorToTheChatEditor)
{
    bind = {"m_noteWindow", "m_chatEdit"};
    Window& window = watch(kFirstTable);
    ASSERT_TRUE(eventually([&] { return window.isServerConnected(); }));
    Poker::scl::IWindow* note = ITableDialogCommon::windowOf(window.m_noteWindow.get());
    Poker::scl::IWindow* chat = ITableDialogCommon::windowOf(window.m_chatEdit.get());
    ASSERT_TRUE(ITableDialogCommon::isLive(window.m_noteWindow.get()));
    ASSERT_TRUE(ITableDialogCommon::isLive(window.m_chatEdit.get()));
    note->setVisible(true);
    note->setEnabled(true);
    chat->setVisible(true);
    chat->setEnabled(true);
    static_cast<Poker::scl::IWindow&>(window).setFocus();
    note->setFocus();
    ASSERT_TRUE(eventually([&] { return note->hasFocus(); }));
    window.updateTableControls();
    EXPECT_TRUE(eventually([&] { return chat->hasFocus(); }));
}

}  // namespace

}  // namespace zad_table_dialog_common_presence_room_test
