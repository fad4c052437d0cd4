// The room's insurance and run-it-twice offers at the scripted room, in the poker table window on
// both back ends: the table paused for insurance, the offer opens the mini panel for the
// favourite and the full panel for the others; select and cancel swap them keeping the choice and
// the time; a second offer only restarts the countdown; the answers reach the room; a skin without
// the panels passes or refuses at once; the status panel follows the paused states.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/run_it_twice_offer.h"
#include "scl/button.h"
#include "scl/progress_bar.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/insurance/insurance_full_panel.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/insurance_status_panel.h"
#include "table/panels/insurance/run_it_twice_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_hand_room_test.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_offers_room_test
{

namespace
{

using commontest::eventually;
using zad::base::CStringUtf8;
using Poker::forms::IInsuranceFullPanel;
using Poker::forms::IInsuranceMiniPanel;
using Poker::forms::IInsuranceStatusPanel;
using Poker::forms::IRunItTwicePanel;

constexpr std::uint32_t kTable = 722;
constexpr std::uint32_t kMySeat = 0;
constexpr std::uint32_t kBobSeat = 3;
constexpr std::uint32_t kInsuranceTable = 0x4000;
// The outs of the offers below as the room reads them.
const std::string kAllOuts =
    "722 0 0 0 array[ 3 ]\n      [0] => [unsigned int] 24\n      [1] => [unsigned int] 25\n      [2] => [unsigned int] 26";

Poker::CInsuranceOffer insuranceOffer(std::uint32_t favourite, std::uint32_t timeout)
{
    Poker::CInsuranceOffer offer;
    offer.m_favSeatIdx = favourite;
    offer.m_potIdx = 0;
    offer.m_pot = 2000;
    offer.m_timeout = timeout;
    offer.m_outs = {24, 25, 26};
    Poker::OfferSeat mine;
    mine.idx = kMySeat;
    mine.win = 0.8f;
    Poker::OfferSeat bob;
    bob.idx = kBobSeat;
    bob.win = 0.2f;
    bob.outs = 3;
    offer.m_seats = {mine, bob};
    return offer;
}

template <typename End>
class PokerTableOffersRoomTest : public pokertabletest::HandRoomTest<End>
{
protected:
    using Base = pokertabletest::HandRoomTest<End>;
    using Base::last;
    using Base::model;
    using Base::received;
    using Base::room;
    using Base::script;
    using Base::watchHand;
    using Base::window;
    PokerTableOffersRoomTest() : Base(kTable, "Offers", kInsuranceTable) {}

    // Draws steps until the window's state passes the test.
    bool drawn(const std::function<bool(const Poker::CClientGameStateBase&)>& test)
    {
        return eventually(
            [&]
            {
                window->moveToNextStep(false);
                const auto* helper = window->Poker::gui::ITableDialogBase::gameData();
                return helper != nullptr && helper->gameState() != nullptr && test(*helper->gameState());
            });
    }
    // The room pauses the hand ('I' insurance, 'W' run it twice, 'N' none) with the seats'
    // insurance states.
    void pause(char type, std::uint32_t bobInsurance = 0, std::uint32_t myInsurance = 0)
    {
        Poker::CClientGameState state = last;
        for (Poker::CClientSeat& seat : state.seats) seat.flags |= Poker::CBaseSeat::kChanged;
        const auto setInsurance = [&](std::uint32_t seat, std::uint32_t value)
        {
            Poker::CClientSeat& s = state.seats[seat];
            s.clientFlags = (s.clientFlags & ~Poker::CClientSeat::kInsuranceMask) |
                            (value << Poker::CClientSeat::kInsuranceShift);
        };
        setInsurance(kBobSeat, bobInsurance);
        setInsurance(kMySeat, myInsurance);
        state.tablePauseType = type;
        state.pausedSec = type == 'N' ? -1 : 15;
        auto message = zad::test::GameRoom::create("GameState");
        message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").setValue(state);
        room.push("game1", std::move(message));
        ASSERT_TRUE(drawn([&](const Poker::CClientGameStateBase& s)
                          {
                              return s.tablePauseType == type && s.seats[kBobSeat].insuranceState() == bobInsurance &&
                                     s.seats[kMySeat].insuranceState() == myInsurance;
                          }))
            << room.lastMessagesText(10);
    }
    // The hand watched and paused as `pause` says; false after a fatal failure.
    bool pausedHand(char type, std::uint32_t bobInsurance = 0)
    {
        watchHand();
        if (this->HasFatalFailure())
            return false;
        pause(type, bobInsurance);
        return !this->HasFatalFailure();
    }
    void offerInsurance(const Poker::CInsuranceOffer& offer)
    {
        auto message = zad::test::GameRoom::create("InsuranceOffer");
        zad::test::GameRoom::setField(*message, "tableId", std::to_string(kTable));
        message->holderAs<Poker::CSelfHolder<Poker::CInsuranceOffer>>("offer").setValue(offer);
        room.push("game1", std::move(message));
    }
    void offerRunItTwice(std::uint32_t favourite)
    {
        Poker::CRunItTwiceOffer offer;
        offer.m_favSeatIdx = favourite;
        offer.m_pot = 2000;
        offer.m_timeout = 20;
        offer.m_outs = {24, 25};
        auto message = zad::test::GameRoom::create("RunItTwiceOffer");
        zad::test::GameRoom::setField(*message, "tableId", std::to_string(kTable));
        message->holderAs<Poker::CSelfHolder<Poker::CRunItTwiceOffer>>("offer").setValue(offer);
        room.push("game1", std::move(message));
    }

    // The window's open panels of a kind.
    template <typename P>
    std::vector<P*> open() const
    {
        std::vector<P*> out;
        for (Poker::gui::IPokerPanel* panel : window->m_panels)
            if (auto* typed = dynamic_cast<P*>(panel))
                out.push_back(typed);
        return out;
    }
    IInsuranceMiniPanel* onlyMini() const
    {
        const std::vector<IInsuranceMiniPanel*> minis = open<IInsuranceMiniPanel>();
        return minis.size() == 1 ? minis.front() : nullptr;
    }
    // "tableId potIdx insuranceAmount subAmount outs" of the decisions the room read.
    std::vector<std::string> decisions() const
    {
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& m : received("InsuranceDecision"))
            out.push_back(m.field("tableId") + " " + m.field("potIdx") + " " + m.field("insuranceAmount") + " " +
                          m.field("subAmount") + " " + m.field("outs"));
        return out;
    }
    // The window as the player sees it once the panels' slides have ended (only when the pictures
    // are kept).
    void keep(const std::string& name)
    {
        const char* dir = std::getenv("ZAD_TEST_GRAB_DIR");
        if (dir == nullptr)
            return;
        eventually([] { return false; }, 1500);
        const QImage grab = pokertabletest::grabTableWindow(*window);
        grab.save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + "-" + End::kName + ".png");
    }
};

using Ends = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerTableOffersRoomTest, Ends, pokertabletest::WindowEndNames);

// The favourite's offer opens the mini panel; select opens the full panel in its place with the
// time left, cancel brings the mini panel back; a second offer restarts the countdown of the open
// panel; pass reaches the room; the end of the pause closes the panel.
TYPED_TEST(PokerTableOffersRoomTest, TheFavouritesOfferOpensTheMiniPanelThatSwapsWithTheFullPanel)
{
    if (!this->pausedHand('I'))
        return;
    this->offerInsurance(insuranceOffer(kMySeat, 30));
    ASSERT_TRUE(eventually([this] { return this->onlyMini() != nullptr; })) << this->room.lastMessagesText(10);
    IInsuranceMiniPanel* mini = this->onlyMini();
    EXPECT_EQ(dynamic_cast<IInsuranceFullPanel*>(mini), nullptr);
    EXPECT_EQ(mini->offer().m_timeout, 30u);
    auto* miniWindow = dynamic_cast<Poker::gui::IPokerPanel*>(mini)->panelWindow();
    ASSERT_TRUE(eventually([&] { return !miniWindow->isHidden(); }));
    this->keep("insurance-mini");

    mini->clickButton(IInsuranceMiniPanel::kSelect);
    ASSERT_TRUE(eventually(
        [this] { return this->onlyMini() != nullptr && dynamic_cast<IInsuranceFullPanel*>(this->onlyMini()); }));
    IInsuranceMiniPanel* full = this->onlyMini();
    EXPECT_LE(full->offerWithRemainingTime().m_timeout, 30u);
    EXPECT_GE(full->offerWithRemainingTime().m_timeout, 25u);
    this->keep("insurance-full");

    // Select in the full panel takes its choice of outs back to the mini panel; select there and
    // cancel in the full panel keep it.
    full->clickButton(IInsuranceMiniPanel::kSelect);
    ASSERT_TRUE(eventually(
        [this] { return this->onlyMini() != nullptr && !dynamic_cast<IInsuranceFullPanel*>(this->onlyMini()); }));
    mini = this->onlyMini();
    const std::vector<std::int32_t> chosen = mini->selection().outs;
    EXPECT_FALSE(chosen.empty());
    mini->clickButton(IInsuranceMiniPanel::kSelect);
    ASSERT_TRUE(eventually(
        [this] { return this->onlyMini() != nullptr && dynamic_cast<IInsuranceFullPanel*>(this->onlyMini()); }));
    EXPECT_EQ(this->onlyMini()->selection().outs, chosen);
    this->onlyMini()->clickButton(IInsuranceFullPanel::kCancel);
    ASSERT_TRUE(eventually(
        [this] { return this->onlyMini() != nullptr && !dynamic_cast<IInsuranceFullPanel*>(this->onlyMini()); }));
    mini = this->onlyMini();
    EXPECT_EQ(mini->selection().outs, chosen);

    // Another offer while the panel is open: the same panel, its countdown from the new time.
    this->offerInsurance(insuranceOffer(kMySeat, 50));
    ASSERT_TRUE(eventually([&] { return mini->offerWithRemainingTime().m_timeout > 40; }));
    EXPECT_EQ(this->onlyMini(), mini);

    mini->clickButton(IInsuranceMiniPanel::kPass);
    ASSERT_TRUE(eventually([this] { return !this->decisions().empty(); }));
    EXPECT_EQ(this->decisions(), (std::vector<std::string>{kAllOuts}));

    this->pause('N');
    if (this->HasFatalFailure())
        return;
    EXPECT_TRUE(eventually([this] { return this->template open<IInsuranceMiniPanel>().empty(); }));
}

// The room's answer to the decision: Result 0 closes the panel, another code leaves it open.
TYPED_TEST(PokerTableOffersRoomTest, TheRoomsAcceptedDecisionClosesThePanelAndARefusalLeavesItOpen)
{
    for (const int code : {1, 0})
    {
        this->room.addRule(
            zad::test::RoomRule::on("InsuranceDecision").at("game1").withResult(zad::test::RoomResult{code, -1, ""}).once());
        if (!this->pausedHand('I'))
            return;
        this->offerInsurance(insuranceOffer(kMySeat, 30));
        ASSERT_TRUE(eventually([this] { return this->onlyMini() != nullptr; }));
        const std::size_t sent = this->decisions().size();
        this->onlyMini()->clickButton(IInsuranceMiniPanel::kPass);
        ASSERT_TRUE(eventually([&] { return this->decisions().size() == sent + 1; }));
        if (code == 0)
        {
            EXPECT_TRUE(eventually([this] { return this->template open<IInsuranceMiniPanel>().empty(); }));
        }
        else
        {
            // The answer has come once a later request's has: the panel is still there.
            const std::size_t lists = this->received("GetTablesList").size();
            this->model.requestTablesList('H', true, nullptr);
            ASSERT_TRUE(eventually([&] { return this->received("GetTablesList").size() > lists; }));
            eventually([] { return false; }, 300);
            EXPECT_NE(this->onlyMini(), nullptr) << "Result " << code;
            EXPECT_FALSE(this->onlyMini() != nullptr && dynamic_cast<Poker::gui::IPokerPanel*>(this->onlyMini())->hiding);
        }
        this->window.reset();
    }
}

// Another seat's offer shows the full panel without buttons to the client; a skin without the mini
// panel shows the favourite the full panel, whose buy reaches the room.
TYPED_TEST(PokerTableOffersRoomTest, OtherSeatsOffersAndSkinsWithoutTheMiniPanelOpenTheFullPanel)
{
    {
        if (!this->pausedHand('I', 1))
            return;
        this->offerInsurance(insuranceOffer(kBobSeat, 30));
        ASSERT_TRUE(eventually([this] { return this->onlyMini() != nullptr; }));
        EXPECT_NE(dynamic_cast<IInsuranceFullPanel*>(this->onlyMini()), nullptr);
        this->window.reset();
    }
    pokertabletest::TableSkinWithout skin({"insurance_mini_panel"});
    if (!this->pausedHand('I'))
        return;
    this->offerInsurance(insuranceOffer(kMySeat, 30));
    ASSERT_TRUE(eventually([this] { return this->onlyMini() != nullptr; }));
    IInsuranceMiniPanel* full = this->onlyMini();
    ASSERT_NE(dynamic_cast<IInsuranceFullPanel*>(full), nullptr);
    full->clickButton(IInsuranceMiniPanel::kBuy);
    ASSERT_TRUE(eventually([this] { return !this->decisions().empty(); }));
    EXPECT_EQ(this->decisions().front().rfind("722 0 ", 0), 0u) << this->decisions().front();
}

// A skin without any insurance panel: the client's own offer is passed at once with every out,
// another seat's offer is left alone.
TYPED_TEST(PokerTableOffersRoomTest, WithoutPanelsTheClientsOfferIsPassedAndOthersAreLeft)
{
    pokertabletest::TableSkinWithout skin({"insurance_mini_panel", "insurance_full_panel"});
    if (!this->pausedHand('I'))
        return;
    this->offerInsurance(insuranceOffer(kBobSeat, 30));
    this->offerInsurance(insuranceOffer(kMySeat, 30));
    ASSERT_TRUE(eventually([this] { return !this->decisions().empty(); })) << this->room.lastMessagesText(10);
    EXPECT_EQ(this->decisions(), (std::vector<std::string>{kAllOuts}));
    EXPECT_TRUE(this->template open<IInsuranceMiniPanel>().empty());
}

// The run-it-twice offer opens its panel (a second one replaces it); its answer reaches the room
// as command 17; a skin without the panel answers 18 at once.
TYPED_TEST(PokerTableOffersRoomTest, TheRunItTwiceOfferOpensItsPanelOrIsRefused)
{
    {
        if (!this->pausedHand('W'))
            return;
        this->offerRunItTwice(kMySeat);
        ASSERT_TRUE(eventually([this] { return this->template open<IRunItTwicePanel>().size() == 1; }))
            << this->room.lastMessagesText(10);
        IRunItTwicePanel* first = this->template open<IRunItTwicePanel>().front();
        this->offerRunItTwice(kMySeat);
        ASSERT_TRUE(eventually(
            [&]
            {
                const auto panels = this->template open<IRunItTwicePanel>();
                return panels.size() == 1 && panels.front() != first;
            }));
        IRunItTwicePanel* panel = this->template open<IRunItTwicePanel>().front();
        ASSERT_TRUE(eventually(
            [&] { return !dynamic_cast<Poker::gui::IPokerPanel*>(panel)->panelWindow()->isHidden(); }));
        this->keep("run-it-twice");
        // Every answer of both roles reaches the room and closes the panel.
        struct Case
        {
            std::uint32_t favourite;
            IRunItTwicePanel::ButtonIndex button;
            const char* command;
        };
        const Case cases[] = {
            {kMySeat, IRunItTwicePanel::BtnRunTwice, "17"},
            {kMySeat, IRunItTwicePanel::BtnClose, "18"},
            {kBobSeat, IRunItTwicePanel::BtnAccept, "17"},
            {kBobSeat, IRunItTwicePanel::BtnReject, "18"},
        };
        for (const Case& c : cases)
        {
            if (c.favourite != kMySeat || c.button != IRunItTwicePanel::BtnRunTwice)
            {
                this->offerRunItTwice(c.favourite);
                ASSERT_TRUE(eventually([this] { return this->template open<IRunItTwicePanel>().size() == 1; }));
                panel = this->template open<IRunItTwicePanel>().front();
            }
            const std::size_t sent = this->commands().size();
            ASSERT_NE(panel->button(c.button), nullptr);
            panel->onClick(panel->button(c.button));
            ASSERT_TRUE(eventually([&] { return this->commands().size() == sent + 1; })) << c.command;
            EXPECT_EQ(this->commands().back(), c.command);
            EXPECT_TRUE(eventually([this] { return this->template open<IRunItTwicePanel>().empty(); })) << c.command;
        }
        // The end of the pause closes an open panel without an answer.
        this->offerRunItTwice(kMySeat);
        ASSERT_TRUE(eventually([this] { return this->template open<IRunItTwicePanel>().size() == 1; }));
        const std::size_t answers = this->commands().size();
        this->pause('N');
        if (this->HasFatalFailure())
            return;
        EXPECT_TRUE(eventually([this] { return this->template open<IRunItTwicePanel>().empty(); }));
        EXPECT_EQ(this->commands().size(), answers);
        this->window.reset();
    }
    pokertabletest::TableSkinWithout skin({"runittwice_panel"});
    if (!this->pausedHand('W'))
        return;
    // The seat's boxes may send their states meanwhile: the refusal is the one run-it-twice answer.
    const std::size_t before = this->commands().size();
    this->offerRunItTwice(kMySeat);
    const auto answers = [&]
    {
        std::vector<std::string> runItTwice;
        const std::vector<std::string> all = this->commands();
        for (std::size_t i = before; i < all.size(); ++i)
            if (all[i] == "17" || all[i] == "18")
                runItTwice.push_back(all[i]);
        return runItTwice;
    };
    ASSERT_TRUE(eventually([&] { return !answers().empty(); })) << this->room.lastMessagesText(10);
    EXPECT_EQ(answers(), std::vector<std::string>{"18"});
    EXPECT_TRUE(this->template open<IRunItTwicePanel>().empty());
}

// At an insurance table the status panel shows while bob decides during the pause, with his line
// and the pause's countdown, and hides once the pause ends.
TYPED_TEST(PokerTableOffersRoomTest, TheStatusPanelFollowsThePausedStates)
{
    this->watchHand();
    if (this->HasFatalFailure())
        return;
    Poker::gui::IPokerPanel* made = this->window->insuranceStatusPanel;
    ASSERT_NE(made, nullptr);
    auto* status = dynamic_cast<IInsuranceStatusPanel*>(made);
    ASSERT_NE(status, nullptr);
    auto* statusWindow = made->panelWindow();
    EXPECT_TRUE(statusWindow->isHidden());
    struct Case
    {
        char pause;
        std::uint32_t bob;
        std::uint32_t me;
        bool shown;
        const char* text;
    };
    const Case cases[] = {
        {'I', 1, 0, true, "bob is deciding"},
        {'I', 3, 0, true, "bob declined"},
        {'N', 2, 0, true, "bob has decided"},
        // The client has answered its own offer: nothing more to watch.
        {'N', 2, 1, false, "bob has decided"},
        // Nobody else in an insurance state: hidden, the last lines left as they were.
        {'I', 0, 0, false, "bob has decided"},
    };
    for (const Case& c : cases)
    {
        this->pause(c.pause, c.bob, c.me);
        if (this->HasFatalFailure())
            return;
        const std::string name = std::string(1, c.pause) + std::to_string(c.bob) + std::to_string(c.me);
        EXPECT_EQ(!statusWindow->isHidden(), c.shown) << name;
        EXPECT_EQ(status->isTextValid() ? std::string(status->text()->staticWindow()->text().c_str()) : "<none>",
                  c.text)
            << name;
        // The pause's seconds count down while others decide during it.
        const bool counting = c.pause == 'I' && c.shown;
        ASSERT_TRUE(status->isProgressValid());
        Poker::scl::CTimer* timer = dynamic_cast<Poker::scl::IWindow*>(status)->timer(IInsuranceStatusPanel::kTimerId);
        EXPECT_EQ(timer != nullptr && timer->isRunning(), counting) << name;
        if (counting)
        {
            EXPECT_EQ(status->progress()->value(), 15) << name;
            this->keep("insurance-status");
        }
    }
}

}  // namespace

}  // namespace zad_table_dialog_offers_room_test
