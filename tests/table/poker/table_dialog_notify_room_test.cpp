// Notifications posted to the data model's queue and carried by the pump to the poker table window
// watching a hand at the scripted room, on both back ends: the seat options the room reads after
// the client took a seat (only for this table and entry), and the client's insurance offer passed
// at once by a skin without the panels, with only real cards among the outs.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "app/game_options_holder.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/insurance_offer.h"
#include "gui/res_loader.h"
#include "scl/check_box.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_hand_room_test.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_notify_room_test
{

namespace
{

using commontest::eventually;
using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 731;
constexpr std::uint32_t kOtherTable = 732;
constexpr std::uint32_t kStraddleTable = 0x20;

template <typename End>
class PokerNotifyRoomTest : public pokertabletest::HandRoomTest<End>
{
protected:
    PokerNotifyRoomTest() : pokertabletest::HandRoomTest<End>(kTable, "Notify", kStraddleTable) {}

    // Posts to the data model's queue: the pump hands it to every window.
    void post(std::unique_ptr<CNotification> notification)
    {
        this->model.notifications().push(std::move(notification));
    }
    std::unique_ptr<CNotification> seated(std::uint32_t table, std::uint32_t entry) const
    {
        auto n = std::make_unique<CNotification>(51);
        n->setObjectId(table);
        n->setIntParam(pokertabletest::kHandClientSeat);
        n->setUIntParam(entry);
        n->setRequester(static_cast<Poker::gui::IPokerDialog*>(this->window.get()));
        return n;
    }
};

using Ends = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerNotifyRoomTest, Ends, pokertabletest::WindowEndNames);

// Code 51 for this table and entry sends the automatic confirm, then the automatic straddle, as
// the window holds them; another table's or another entry's sends nothing.
TYPED_TEST(PokerNotifyRoomTest, TakingASeatSendsTheSeatOptionsForThisTableAndEntryOnly)
{
    this->watchHand();
    if (this->HasFatalFailure())
        return;
    struct Case
    {
        bool withConfirmBox;
        bool autoConfirm;
        bool autoStraddle;
        std::vector<std::string> sent;
    };
    // A Hold'em table has no automatic confirm box from its skin set-up: the test binds the box
    // from the skin as a Chinese-poker table would.
    const Case cases[] = {
        {false, false, false, {"28"}}, {true, false, false, {"33", "28"}}, {true, true, true, {"32", "26"}}};
    for (const Case& c : cases)
    {
        // The room's answers to the previous case's commands draw their states first: a drawn
        // state moves the boxes.
        eventually([] { return false; }, 300);
        auto* dialog = static_cast<Poker::gui::IPokerDialog*>(this->window.get());
        Poker::scl::ICheckBox* box = this->window->m_chkAutoConfirm.get();
        if (c.withConfirmBox && !pokertabletest::live(box))
            dialog->getResLoader().setupCheckBox(static_cast<Poker::scl::IWindow*>(this->window.get()), 11770,
                                                 dialog->getSkinNodeName() + "/chkautoconfirm", 0x40, CStringUtf8(), box);
        ASSERT_EQ(pokertabletest::live(this->window->m_chkAutoConfirm.get()), c.withConfirmBox);
        this->window->m_chkAutoConfirm->setChecked(c.autoConfirm, false);
        // The option alone: its own setter would send it at once.
        this->window->Poker::gui::CGameOptionsHolder::setAutoStraddle(c.autoStraddle);
        const std::size_t before = this->commands().size();
        // The others first: had they sent anything, it would come before this table's pair.
        this->post(this->seated(kOtherTable, 0));
        this->post(this->seated(kTable, 1));
        this->post(this->seated(kTable, 0));
        ASSERT_TRUE(eventually([&] { return this->commands().size() >= before + c.sent.size(); }))
            << this->room.lastMessagesText(10);
        const std::vector<std::string> all = this->commands();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent)
            << c.withConfirmBox << c.autoConfirm << c.autoStraddle << " " << testing::PrintToString(all);
    }
}

// A skin without the insurance panels: the client's own offer posted for this table is passed at
// once with both amounts 0; an out that is no card is not sent back; another table's offer and
// another seat's are left alone.
TYPED_TEST(PokerNotifyRoomTest, TheClientsOfferIsPassedWithOnlyRealCardsAmongTheOuts)
{
    pokertabletest::TableSkinWithout skin({"insurance_mini_panel", "insurance_full_panel"});
    this->watchHand();
    if (this->HasFatalFailure())
        return;
    const auto offer = [this](std::uint32_t table, std::uint32_t favourite)
    {
        Poker::CInsuranceOffer record;
        record.m_favSeatIdx = favourite;
        record.m_potIdx = 1;
        record.m_pot = 2000;
        record.m_timeout = 30;
        record.m_outs = {24, -3, 25};
        auto message = zad::test::GameRoom::create("InsuranceOffer");
        zad::test::GameRoom::setField(*message, "tableId", std::to_string(table));
        message->holderAs<Poker::CSelfHolder<Poker::CInsuranceOffer>>("offer").setValue(record);
        auto n = std::make_unique<CNotification>(9);
        n->setMessage(std::move(message));
        this->post(std::move(n));
    };
    offer(kOtherTable, pokertabletest::kHandClientSeat);
    offer(kTable, pokertabletest::kHandBobSeat);
    offer(kTable, pokertabletest::kHandClientSeat);
    ASSERT_TRUE(eventually([this] { return !this->received("InsuranceDecision").empty(); }))
        << this->room.lastMessagesText(10);
    eventually([] { return false; }, 200);
    const std::vector<zad::test::RoomMessage> decisions = this->received("InsuranceDecision");
    ASSERT_EQ(decisions.size(), 1u);
    const zad::test::RoomMessage& d = decisions.front();
    EXPECT_EQ(d.field("tableId") + " " + d.field("potIdx") + " " + d.field("insuranceAmount") + " " +
                  d.field("subAmount"),
              std::to_string(kTable) + " 1 0 0");
    EXPECT_EQ(d.field("outs"), "array[ 2 ]\n      [0] => [unsigned int] 24\n      [1] => [unsigned int] 25");
}

}  // namespace

}  // namespace zad_table_dialog_notify_room_test
