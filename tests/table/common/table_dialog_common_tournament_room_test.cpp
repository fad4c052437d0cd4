// The automatic rebuy and add-on boxes of a tournament table over the scripted room: the window
// sends the box's command, the room answers, and the data model's answer brings the boxes back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/records/tournament_info_ex.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "tests/table/common/seat_room_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_tournament_room_test
{

namespace
{

using namespace seatroom;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kTournament = 900;

class TournamentRoomTest : public SeatRoomTest
{
protected:
    void SetUp() override
    {
        // The first command is taken, the second refused.
        room.addRule(zad::test::RoomRule::on("TournamentPlayerCommand").withResult({0, -1, ""}).once());
        room.addRule(zad::test::RoomRule::on("TournamentPlayerCommand").withResult({1, -1, "Not now"}).once());
        SeatRoomTest::SetUp();
        if (HasFatalFailure())
            return;
        Poker::CTournamentInfoEx tournament;
        tournament.m_id = kTournament;
        tournament.m_gameServerId = 1;
        tournament.m_flags = 0x1000 | 0x2000 | 0x4000;
        model.tournaments().applyTournamentInfoEx(tournament);
        model.setExternalWorker(nullptr);
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        feed = pump.get();
    }
    void TearDown() override
    {
        windows.clear();
        pump.reset();
        SeatRoomTest::TearDown();
    }
    Window& openTournamentTable()
    {
        Poker::CTableInfo info = model.tables().getTableInfo(kFirstTable);
        info.m_tour = kTournament;
        CommonWindowOptions options;
        options.pump = feed;
        options.bind = {"m_chkAutoRebuy", "m_chkAutoRebuy2x", "m_chkAutoAddon"};
        auto window = std::make_unique<Window>(&model, info, &holder, options);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        windows.push_back(std::move(window));
        return *windows.back();
    }
    static bool allEnabled(Window& window)
    {
        for (Poker::scl::ICheckBox* box :
             {window.m_chkAutoRebuy.get(), window.m_chkAutoRebuy2x.get(), window.m_chkAutoAddon.get()})
            if (!ITableDialogCommon::windowOf(box)->isEnabled())
                return false;
        return true;
    }

    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
};

TEST_F(TournamentRoomTest, TheServersAnswerEnablesTheBoxesAgainAndARefusalUndoesTheTick)
{
    Window& window = openTournamentTable();
    ASSERT_TRUE(window.isValid());
    Poker::scl::ICheckBox* rebuy = window.m_chkAutoRebuy.get();
    Poker::scl::ICheckBox* rebuy2x = window.m_chkAutoRebuy2x.get();

    // Taken: the boxes wait for the answer, then come back as the player left them.
    rebuy->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy);
    EXPECT_FALSE(allEnabled(window));
    ASSERT_TRUE(eventually([&] { return allEnabled(window); })) << room.lastMessagesText(10);
    EXPECT_TRUE(rebuy->isChecked());

    // Refused: the double rebuy box is unticked again.
    rebuy2x->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy2x);
    EXPECT_FALSE(allEnabled(window));
    ASSERT_TRUE(eventually([&] { return allEnabled(window); })) << room.lastMessagesText(10);
    EXPECT_FALSE(rebuy2x->isChecked());
    EXPECT_EQ(count("TournamentPlayerCommand"), 2u);
}

}  // namespace

}  // namespace zad_table_dialog_common_tournament_room_test
