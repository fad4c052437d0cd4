// The insurance mini panel's requests where they go: its data model connected to a scripted game
// server on loopback, each button's InsuranceDecision or ActivateInsuranceTimeBank read back at
// the room, and the room's answers handed to the panel as the notification pump would.

#include "tests/table/panels/insurance/insurance_room_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_mini_panel_room_test
{

namespace
{

using namespace insurancetest;
using zad::test::GameRoom;
using zad::test::RoomResult;
using zad::test::RoomRule;

// The first click is refused and the second accepted on the same panel, so the test shows both
// that a refused decision can be followed by another and that the close hangs on the result, not
// on the reply's arrival.
TEST_F(MiniPanelRoomTest, EachButtonsDecisionReachesTheRoomAndOnlyResultZeroCloses)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room);
    // This rule is spent after one message, so the pass gets result 1 and the secure falls through
    // to the next rule with result 0.
    room.addRule(RoomRule::on("InsuranceDecision").at("game1").withResult(RoomResult{1, -1, ""}).once());
    room.addRule(RoomRule::on("InsuranceDecision").at("game1").withResult(RoomResult{0, -1, ""}));
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    IInsuranceMiniPanel* panel = open(*owner, offer());
    ASSERT_NE(panel, nullptr);

    panel->onClick(panel->button(IInsuranceMiniPanel::BtnPass));
    zad::test::RoomWait pass = room.waitFor("game1", "InsuranceDecision", {}, kWaitMs);
    ASSERT_TRUE(pass) << room.lastMessagesText();
    const std::string passText = decisionText(*pass.message);
    // The cut keeps the text up to and including the two zero amounts: for "77 2 0 0 " plus the
    // outs, find gives 4 and 4 + 5 keeps nine characters. If the zeros are missing, npos + 5 wraps
    // round to 4, just "77 2" is left and the comparison fails.
    EXPECT_EQ(passText.substr(0, passText.find(" 0 0 ") + 5), "77 2 0 0 ") << passText;
    // The outs are searched for as substrings, so the check does not depend on how the list is
    // written.
    EXPECT_NE(pass.message->field("outs").find("44"), std::string::npos) << pass.message->field("outs");
    EXPECT_NE(pass.message->field("outs").find("45"), std::string::npos) << pass.message->field("outs");
    ASSERT_TRUE(deliverReply(panel, 605));
    // A close would come through the event loop after the reply, so an empty list proves something
    // only after the loop has run for a while.
    spinFor(300);
    EXPECT_TRUE(owner->closes.empty()) << "Result 1 leaves the panel open";

    panel->onClick(panel->button(IInsuranceMiniPanel::BtnSecure));
    zad::test::RoomWait secure = room.waitFor("game1", "InsuranceDecision", {}, kWaitMs);
    ASSERT_TRUE(secure) << room.lastMessagesText();
    // 75 is the bet of 300 divided by the odds of 4, and it also tells this message from the pass
    // before it, which carried 0.
    EXPECT_EQ(secure.message->field("insuranceAmount"), "75");
    EXPECT_EQ(secure.message->field("subAmount"), "0");
    ASSERT_TRUE(deliverReply(panel, 605));
    EXPECT_TRUE(spinUntil([&] { return !owner->closes.empty(); }));
    EXPECT_EQ(owner->closes, std::vector<std::int32_t>{1});
}

// No reply is handed to the panel between the clicks, so it stays open and one panel can send both
// decisions.
TEST_F(MiniPanelRoomTest, MaxAndBuySendTheirAmounts)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room);
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    // The selection is amount 120, sub-amount 30 and the single out 45, although the offer itself
    // has the outs 44 and 45.
    IInsuranceMiniPanel* panel = open(*owner, offer(), CInsuranceSelection{120, 30, {45}});
    ASSERT_NE(panel, nullptr);
    panel->onClick(panel->button(IInsuranceMiniPanel::BtnMax));
    zad::test::RoomWait max = room.waitFor("game1", "InsuranceDecision", {}, kWaitMs);
    ASSERT_TRUE(max) << room.lastMessagesText();
    // Max takes the offer's largest premium and no sub-amount; the 120 and 30 of the selection do
    // not leak into it.
    EXPECT_EQ(max.message->field("insuranceAmount"), "250");
    EXPECT_EQ(max.message->field("subAmount"), "0");
    panel->onClick(panel->button(IInsuranceMiniPanel::BtnBuy));
    zad::test::RoomWait buy = room.waitFor("game1", "InsuranceDecision", {}, kWaitMs);
    ASSERT_TRUE(buy) << room.lastMessagesText();
    EXPECT_EQ(buy.message->field("insuranceAmount"), "120");
    EXPECT_EQ(buy.message->field("subAmount"), "30");
    EXPECT_NE(buy.message->field("outs").find("45"), std::string::npos);
    // Buy must insure what was chosen: out 44 is in the offer but not in the selection, so sending
    // it would cover an out the player left out.
    EXPECT_EQ(buy.message->field("outs").find("44"), std::string::npos) << buy.message->field("outs");
}

// Without listed odds the premium comes to nothing that may be sent, so both clicks must end
// inside the panel.
TEST_F(MiniPanelRoomTest, WithoutOddsSecureAndMaxSendNothing)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room);
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    // One out: the configuration lists odds from 2 outs only.
    IInsuranceMiniPanel* panel = open(*owner, offer(10, 0, 1));
    ASSERT_NE(panel, nullptr);
    panel->onClick(panel->button(IInsuranceMiniPanel::BtnSecure));
    panel->onClick(panel->button(IInsuranceMiniPanel::BtnMax));
    // expectNone listens for the full 500 ms and gives an empty text when no such message came.
    EXPECT_EQ(room.expectNone("game1", "InsuranceDecision", {}, 500), "");
    // The connection works: a pass goes.
    panel->onClick(panel->button(IInsuranceMiniPanel::BtnPass));
    zad::test::RoomWait pass = room.waitFor("game1", "InsuranceDecision", {}, kWaitMs);
    ASSERT_TRUE(pass) << room.lastMessagesText();
    EXPECT_EQ(pass.message->field("insuranceAmount"), "0");
}

TEST_F(MiniPanelRoomTest, ProlongTimeBuysTheFirstTimeBankAndWaitsForAnyReply)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room);
    // Result 3 stands here for a refused purchase; the panel must react to the reply itself,
    // whatever its result.
    room.addRule(RoomRule::on("ActivateInsuranceTimeBank").at("game1").withResult(RoomResult{3, -1, ""}));
    receive(pausedState({0, 51, 22}, 1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    auto first = std::make_shared<Poker::cc::CClubPurchasingProduct>();
    first->id = 31;
    first->type = "I";
    first->time = 30;
    first->price = "250";
    // The second product is a copy that differs in its id alone, so productId 31 in the request
    // proves that the first in the list was taken.
    auto second = std::make_shared<Poker::cc::CClubPurchasingProduct>(*first);
    second->id = 32;
    owner->products = {first, second};
    IInsuranceMiniPanel* panel = open(*owner, offer());
    ASSERT_NE(panel, nullptr);
    Poker::scl::IWindow* prolong = panel->button(IInsuranceMiniPanel::BtnProlongTime)->buttonWindow();
    // A tap on its label acts as the button.
    panel->onStaticClick(panel->label(IInsuranceMiniPanel::StProlongTime));
    zad::test::RoomWait bank = room.waitFor("game1", "ActivateInsuranceTimeBank", {}, kWaitMs);
    ASSERT_TRUE(bank) << room.lastMessagesText();
    EXPECT_EQ(bank.message->field("tableId"), "77");
    EXPECT_EQ(bank.message->field("productId"), "31");
    EXPECT_EQ(bank.message->field("time"), "30");
    // The button is locked while the request is under way. This must be checked before
    // deliverReply, because the reply unlocks it.
    EXPECT_FALSE(prolong->isEnabled());
    // A failing reply enables it again all the same.
    ASSERT_TRUE(deliverReply(panel, 636));
    EXPECT_TRUE(prolong->isEnabled());
}

}  // namespace

}  // namespace zad_insurance_mini_panel_room_test
