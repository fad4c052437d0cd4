/*
 * Logs a player in at a scripted game room and checks what the panel makes of real server data:
 * name, money rows, cashier, refresh button and connection row. The model talks to the room over a
 * socket and posts notifications, which wait in its queue until deliver() hands them to the panel.
 * A test therefore first spins until the model has reached a state, then delivers, then looks at
 * the controls.
 */
#include "lobby/shell/user_info_panel.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "config/poker_configuration.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/server_address.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_user_info_panel_room_test
{

namespace
{

using namespace shelltest;
using Poker::forms::IUserInfoPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;

// Serves as the request kind when the model is asked whether a refresh is still waiting for its
// reply.
constexpr std::uint32_t kRefresh = IUserInfoPanel::kRefreshExternalPlayerBalances;

// The room's player logs in through the data model; what the model posts reaches the panel as
// the pump would hand it on.
class UserInfoPanelRoomTest : public ShellTest
{
protected:
    // The currency flag has to be set before the base SetUp runs. The simple-socket setting
    // belongs to a shared configuration object, so its old value is kept and put back in TearDown.
    void SetUp() override
    {
        // The room sends its own.
        fixtureCurrencies = false;
        ShellTest::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        if (m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(m_panel))
            m_host->destroyPanel(m_panel);
        m_host.reset();
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    // Empties the model's queue into the panel, including whatever is posted while a notification
    // is being handled, since the loop ends only when take() returns null. The caption update
    // comes last and so sees the final state. The panel must not be null, as the cast is
    // dereferenced unchecked.
    void deliver(IUserInfoPanel* info)
    {
        auto& dialog = *dynamic_cast<Poker::gui::IPokerDialog*>(info);
        while (std::unique_ptr<Poker::cdm::CNotification> n = model().notifications().take())
            dialog.handleNotification(*n);
        dialog.updateCaption();
    }

    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    Poker::gui::IPokerPanel* m_panel = nullptr;
    bool m_simpleSocket = false;
};

TEST_F(UserInfoPanelRoomTest, TheRoomsPlayerFillsThePanelAndTheRefreshWaitsForItsReply)
{
    zad::test::GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    // The first refresh is answered late, so that the panel is seen waiting; later ones by the script.
    room.addRule(RoomRule::on("RefreshExternalPlayerBalances").at("lobby").withResult(RoomResult{0, -1, ""}).late(400).once());
    // Every request is answered.
    room.addRule(RoomRule::on("GetPlayerBalanceWithTableStacks").withResult(RoomResult{0, -1, ""}));
    // The script is set up after the two rules above. The late rule is limited to one use, which
    // leaves the second refresh to the script.
    RoomScript script(room, http);
    script.installLogin();

    IUserInfoPanel* info = makePanel<HostDialog<CWidgetPokerDialog>, CWidgetPokerPanel>(*m_host, "/user-info-panel");
    ASSERT_NE(info, nullptr);
    m_panel = dynamic_cast<Poker::gui::IPokerPanel*>(info);
    deliver(info);
    // Nobody is logged in yet, so both buttons have to be off even after all waiting notifications
    // are in.
    EXPECT_FALSE(win(info->cashier)->isEnabled());
    EXPECT_FALSE(win(info->refresh)->isEnabled());

    // Connecting, configuring and logging in are separate steps, and each wait must succeed before
    // the next step starts. The room's last messages are printed on failure to show how far the
    // exchange came.
    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(spinUntil([&] { return model().lobbyServer().isOpened(); }, 5000)) << room.lastMessagesText();
    ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
    model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    // Being logged in is not enough, because the balance is a separate piece of the player's
    // state. Waiting for the 1000000 of 'P' as well keeps the rows below from being compared too
    // early.
    ASSERT_TRUE(spinUntil([&] {
        return model().loginState().isLoggedIn() && model().playerState().getBalance('P') == 1000000;
    }, 5000)) << room.lastMessagesText();
    // The creator builds the panel again once the lists are in, as a skin reload does.
    dynamic_cast<Poker::gui::IPokerDialog*>(info)->setupControls();
    deliver(info);

    EXPECT_EQ(str(win(info->name)->text()), "Player alice");
    // Hidden rows are left out and the rest is sorted, so the comparison does not depend on the
    // order in which the panel keeps its rows.
    std::vector<std::string> rows;
    for (const auto& row : info->moneyRows())
        if (!win(row->value)->isHidden())
            rows.push_back(str(win(row->caption)->text()) + "|" + str(win(row->value)->text()));
    std::sort(rows.begin(), rows.end());
    const auto money = [](std::int64_t amount, int type) {
        return str(Poker::utils::formatAmountInCurrentCurrency(amount, type, true, true, false));
    };
    EXPECT_EQ(rows, (std::vector<std::string>{"Dollar:|" + money(150000, 'R'), "Play chips:|" + money(1000000, 'P')}));
    EXPECT_TRUE(win(info->cashier)->isEnabled());
    ASSERT_TRUE(win(info->refresh)->isEnabled());

    // The click sends the request, and the reply is held back for 400 milliseconds. That leaves
    // time to deliver and to see the button off while the request is pending; the cashier must
    // stay usable meanwhile.
    info->refresh->click();
    EXPECT_TRUE(room.waitFor("lobby", "RefreshExternalPlayerBalances", {}, 3000)) << room.lastMessagesText();
    deliver(info);
    EXPECT_TRUE(model().isRequestPending(kRefresh, 1));
    EXPECT_FALSE(win(info->refresh)->isEnabled()) << "disabled until the reply";
    EXPECT_TRUE(win(info->cashier)->isEnabled());
    // The reply ends the pending state in the model, but the button changes only with the next
    // delivery, so both steps are needed before the check.
    ASSERT_TRUE(spinUntil([&] { return !model().isRequestPending(kRefresh, 1); }, 5000));
    deliver(info);
    EXPECT_TRUE(win(info->refresh)->isEnabled());

    // The script answers the next one.
    info->refresh->click();
    EXPECT_TRUE(room.waitFor("lobby", "RefreshExternalPlayerBalances", {}, 3000)) << room.lastMessagesText();
    ASSERT_TRUE(spinUntil([&] { return !model().isRequestPending(kRefresh, 1); }, 5000));
    deliver(info);
    EXPECT_TRUE(win(info->refresh)->isEnabled());

    // While connected the row follows the model's level; a dropped connection shows row 0.
    deliver(info);
    const std::uint32_t level = model().connectionIndicator().level();
    // The image rows run opposite to the level: level 1 gives row 3 and level 4 gives row 0. The
    // level is capped at 4 first, so a larger one also gives row 0 and never a negative row.
    EXPECT_EQ(info->connectionState->imageRow(), 4 - static_cast<std::int32_t>(std::min<std::uint32_t>(level, 4)));
    room.close("lobby");
    ASSERT_TRUE(spinUntil([&] { return model().connectionIndicator().level() == 4; }, 5000));
    deliver(info);
    EXPECT_EQ(info->connectionState->imageRow(), 0);
    // The point lies inside the indicator, so this proves that row 0 is really painted and not
    // just selected.
    EXPECT_EQ(QColor(m_host->grabbed().pixel(373, 213)), QColor("#E00010"));
}

}  // namespace

}  // namespace zad_user_info_panel_room_test
