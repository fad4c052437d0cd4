/*
 * Follows jackpot amounts from a scripted server's lobby state to the text on the jackpot
 * container's page. The container is made without a pump, so deliver() empties the model's
 * notification queue into it and its pages by hand. The test walks one container through a chain
 * of states, each step starting from the page the last one left on top.
 */
#include "lobby/shell/jackpot_container_panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/server_address.h"
#include "protocol/core/message.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_jackpot_panels_room_test
{

namespace
{

using namespace shelltest;
using Poker::forms::IJackPotContainerPanel;
using Poker::forms::IJackPotInfoPanel;
using Poker::forms::INavigationControllerPanel;
using Poker::forms::JackpotKind;
using Poker::gui::CWidgetPokerDialog;
using zad::test::RoomScript;

// Expected texts come from the program's own formatter, so the test checks which amount is shown,
// not how money is written.
std::string money(std::int64_t amount)
{
    return str(Poker::utils::formatAmountInCurrentCurrency(amount, 'R', true, true, false));
}

// The lobby's states reach the container through the data model; what the model posts reaches
// the container and its pages as the pump would hand it on.
class JackpotRoomTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The room's configuration names the jackpot's money type by its converter key, which the
        // program's converters know from its start on.
        initValueTextConverters();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        auto* config = Poker::common::CPokerConfiguration::instance();
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // The host made the panel, so the host destroys it, and only if it is still alive; the
        // host itself goes afterwards.
        if (m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(m_panel))
            m_host->destroyPanel(m_panel);
        m_host.reset();
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    // Needs m_box to be set. Pages get each notification before the container does, and whatever
    // is posted meanwhile is taken by the same loop, which ends when take() gives null.
    void deliver()
    {
        INavigationControllerPanel& nav = *dynamic_cast<INavigationControllerPanel*>(m_box);
        while (std::unique_ptr<Poker::cdm::CNotification> n = model().notifications().take())
        {
            for (Poker::scl::IWindow* page : nav.viewStack->views())
                if (auto* pageDialog = dynamic_cast<Poker::gui::IPokerDialog*>(page))
                    pageDialog->handleNotification(*n);
            dynamic_cast<Poker::gui::IPokerDialog*>(m_box)->handleNotification(*n);
        }
        dynamic_cast<Poker::gui::IPokerDialog*>(m_box)->updateCaption();
        // Pages change by animation; top() and value() are read only after it has ended.
        spinUntil([&] { return !nav.viewStack->isAnimating(); });
    }
    // Pushes a LobbyState with these jackpot fields and waits until the model holds it.
    void lobbyState(zad::test::GameRoom& room, RoomScript& script, const std::vector<std::pair<const char*, std::int64_t>>& fields)
    {
        std::unique_ptr<Poker::CMessage> message = script.lobbyState();
        for (const auto& field : fields)
            zad::test::GameRoom::setField(*message, field.first, std::to_string(field.second));
        room.push("lobby", std::move(message));
        // The last field stands for the whole message. The list must therefore not be empty, and
        // its last value must differ from what the model already holds, or the wait ends at once
        // on the old state.
        const auto& last = fields.back();
        ASSERT_TRUE(spinUntil([&] {
            const auto stats = model().lobbySessionState().lobbyStats();
            const auto found = stats.jackpots.find(CStringUtf8(last.first));
            return found != stats.jackpots.end() && found->second == last.second;
        }, 5000)) << room.lastMessagesText();
        deliver();
    }
    JackpotKind top()
    {
        return Poker::forms::jackpotKindOf(dynamic_cast<INavigationControllerPanel*>(m_box)->topView());
    }
    // An empty text means a page without an amount. A missing page gives "no page" instead, so it
    // cannot satisfy the wait for an empty text that ends the test.
    std::string value()
    {
        auto* page = dynamic_cast<IJackPotInfoPanel*>(dynamic_cast<INavigationControllerPanel*>(m_box)->topView());
        return page != nullptr ? str(win(page->value)->text()) : "no page";
    }
    bool shown() { return dynamic_cast<Poker::scl::IWindow*>(m_box)->isVisible(); }

    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    // m_panel and m_box are two interfaces of one object, which the host creates and destroys.
    Poker::gui::IPokerPanel* m_panel = nullptr;
    IJackPotContainerPanel* m_box = nullptr;
    bool m_simpleSocket = false;
};

TEST_F(JackpotRoomTest, LobbyStatesShowMoveAndHideTheContainerAndALostLobbyEmptiesIt)
{
    zad::test::GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    RoomScript script(room, http);
    script.installLogin();

    m_panel = m_host->createPanel(
        m_host.get(),
        [&]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(IJackPotContainerPanel::createInstance(
                0, &model(), nullptr, CStringUtf8("/jackpot_cases/walk"), Poker::forms::allJackpotKinds(), nullptr));
        },
        false, false);
    ASSERT_NE(m_panel, nullptr);
    // Shown first, so that the check after deliver() finds the container hidden by its own doing.
    m_panel->panelWindow()->showWindow(true);
    m_box = dynamic_cast<IJackPotContainerPanel*>(m_panel);
    deliver();
    EXPECT_FALSE(shown()) << "no lobby state yet";

    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(spinUntil([&] { return model().lobbyServer().isOpened(); }, 5000)) << room.lastMessagesText();
    ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
    deliver();

    lobbyState(room, script, {{"badBeatJackpot", 0}, {"smartJackpot", 7000}, {"trelloxJackpot_vip", 250000}});
    EXPECT_TRUE(shown());
    // Kind 3 shows smartJackpot. Kind 0, badBeatJackpot, has the amount 0 in this state and is
    // passed over.
    EXPECT_EQ(top(), 3);
    EXPECT_EQ(value(), money(7000));

    auto& nav = *dynamic_cast<INavigationControllerPanel*>(m_box);
    nav.onClick(m_box->forwardButton.get());
    deliver();
    // One step forward leads from kind 3 to kind 9, the other kind given an amount.
    EXPECT_EQ(top(), 9);
    EXPECT_EQ(value(), money(250000));

    // The next state takes the shown kind away: the container moves on by itself.
    lobbyState(room, script, {{"smartJackpot", 7100}, {"trelloxJackpot_vip", 0}, {"badBeatJackpot", 900}});
    EXPECT_TRUE(shown());
    // Kinds 0 and 3 both have amounts now. From the vanished kind 9 the container goes on to 0,
    // not back to 3.
    EXPECT_EQ(top(), 0);
    // This kind's page sets its amount in a sentence; the pages of kinds 3 and 9 show it bare.
    EXPECT_EQ(value(), "Now " + money(900) + "!");

    // Zero and a negative amount both count as no jackpot. The model still stores the -900, which
    // is what the wait looks for.
    lobbyState(room, script, {{"smartJackpot", 0}, {"badBeatJackpot", -900}});
    EXPECT_FALSE(shown()) << "no kind has an amount";

    // A single amount is enough to bring the hidden container back, on that kind's page.
    lobbyState(room, script, {{"smartJackpot", 42}});
    EXPECT_TRUE(shown());
    EXPECT_EQ(top(), 3);
    EXPECT_EQ(value(), money(42));

    room.close("lobby");
    // The loss of the connection is noticed some time after the close, so each turn of the wait
    // delivers again. The page stays and only its amount goes.
    ASSERT_TRUE(spinUntil([&] {
        deliver();
        return value().empty();
    }, 5000));
}

}  // namespace

}  // namespace zad_jackpot_panels_room_test
