// The player's tournament list at the developers' local room (devtools/local_room), as a player
// meets it there: a tournament the player has just entered is listed while it registers.
#include "tournaments/dialogs/my_tournaments_dialogs.h"

#include <QCoreApplication>

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "devtools/local_room/local_room.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/tournaments/registration/registration_room_fixture.h"
#include "tournaments/dialogs/my_tournaments_panel_base.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_my_tournaments_local_room_test
{

namespace
{

using dialogstest::spinUntil;
using Poker::forms::CMyTournamentsPanelBase;
using Poker::forms::IMyTournamentsDialog;
using zad::base::CStringUtf8;

constexpr std::uint32_t kCup = 502;  // the room's scheduled tournament, registering for minutes
constexpr int kWaitMs = 8000;

class MyTournamentsLocalRoomTest : public registrationtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        if (HasFatalFailure())
            return;
        zad::localroom::LocalRoomOptions options;
        options.tls = false;
        options.lobbyBanners = false;
        options.cashTablesDeal = false;
        options.scheduledStartSeconds = 600;
        local = std::make_unique<zad::localroom::CLocalRoom>(options);
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", local->lobbyPort()));
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, kWaitMs));
        model().login(CStringUtf8("entrant"), CStringUtf8("s3cret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil(
            [&] { return model().loginState().isLoggedIn() && model().gameServers().isAppServerConnected(); }, kWaitMs));
    }
    void TearDown() override
    {
        if (IMyTournamentsDialog* open = IMyTournamentsDialog::current())
            delete dynamic_cast<Poker::gui::IPokerDialog*>(open);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RoomFixture::TearDown();
        local.reset();
    }

    std::unique_ptr<zad::localroom::CLocalRoom> local;
};

TEST_F(MyTournamentsLocalRoomTest, ATournamentJustEnteredIsListedWhileItRegisters)
{
    model().requestTournamentsList(0, nullptr);
    ASSERT_TRUE(spinUntil([&] { return model().tournaments().getTournamentInfo(kCup).m_id == kCup; }, kWaitMs));
    model().requestRegisterInTournament(kCup, 0, CStringUtf8(), 0, nullptr, false, 0, 0, 0, 0);
    ASSERT_TRUE(spinUntil([&] { return local->tournament(kCup).entrants == 1; }, kWaitMs));

    auto* made = IMyTournamentsDialog::createInstance(&model(), manager->notificationPump(), nullptr,
                                                      CStringUtf8("/dlg-mytournaments"));
    auto* form = dynamic_cast<Poker::scl::IForm*>(made);
    ASSERT_NE(form, nullptr);
    form->createTopLevel(nullptr);
    form->formWindow()->showWindow(true);
    ASSERT_NE(made->panel(), nullptr);
    CMyTournamentsPanelBase& panel = *made->panel();
    ASSERT_TRUE(spinUntil([&] { return panel.rowCount() == 1; }, kWaitMs));
    EXPECT_EQ(panel.list().at(0).m_id, kCup);
    // The selected row's details ask for the tournament's lobby information, whose players are
    // who is registered: the row stays (the room listed nobody while the tournament registered,
    // and the list emptied).
    ASSERT_TRUE(spinUntil(
        [&] { return model().tournaments().getTournamentInfo(kCup).m_levelTableName == CStringUtf8("Levels 502"); },
        kWaitMs));
    dialogstest::spinFor(300);
    EXPECT_EQ(panel.rowCount(), 1u);
    EXPECT_TRUE(model().tournaments().isPlayerRegistered(kCup, model().currentPlayerId()));
}

}  // namespace

}  // namespace zad_my_tournaments_local_room_test
