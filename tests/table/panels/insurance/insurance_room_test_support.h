/*
 * Lets a click in the panel travel over a real connection to the test's room and brings the answer
 * back. A test creates the room, calls openGameServer, and only then opens the panel and clicks,
 * because the request finds its server through the table state set there. Replies land in the
 * model's notification queue and stay there until deliverReply hands them over. The server
 * references are kept in the fixture until tear-down.
 */
#pragma once

// The insurance panels' room tests: the panel's data model connected to a scripted game server on
// loopback, and the replies handed to the panel as the notification pump would.

#include <chrono>
#include <thread>

#include "datamodel/connection.h"
#include "datamodel/server_info_list.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/test_certs.h"
#include "tests/table/panels/insurance/mini_panel_test_support.h"

namespace insurancetest
{

// An upper limit, not a delay: the waits using it end as soon as their message or reply is there.
inline constexpr int kWaitMs = 3000;

// Runs the Qt event loop on this thread while it waits, since the condition may depend on events
// handled here. The last check after the deadline counts a condition that came true during the
// final round.
inline bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return condition();
}

class MiniPanelRoomTest : public MiniPanelTest
{
public:
    // The model gets a client certificate with its key and the certificate of the issuing
    // authority, as the connection checks the server's certificate.
    std::unique_ptr<Poker::cdm::CClientDataModel> createModel() override
    {
        return std::make_unique<Poker::cdm::CClientDataModel>(
            CStringUtf8(zad::test::certText("client-with-key.pem").c_str()),
            CStringUtf8(zad::test::certText("ca.pem").c_str()));
    }
    void SetUp() override
    {
        MiniPanelTest::SetUp();
        cdmtest::ConfigurationGuard::config()->setEnableSimpleSocket(true);
        cdmtest::ConfigurationGuard::config()->setCheckServerCertificate(true);
    }
    void TearDown() override
    {
        // The references are dropped first, so the fixture holds no server any more when the base
        // takes down the model.
        m_servers.clear();
        MiniPanelTest::TearDown();
    }

    void openGameServer(zad::test::GameRoom& room)
    {
        // The login rule is in place before the connection starts, so the room can already answer
        // the login.
        room.addRule(
            zad::test::RoomRule::on("Login").at("game1").withResult(zad::test::RoomResult{2, -1, "5"}));
        m_model->playerState().setPlayerId(501);
        m_model->loginState().setLoggedIn(true);
        const Poker::cdm::CServerAddress address("127.0.0.1", room.port("game1"));
        Poker::CServerInfo info;
        info.m_id = 1;
        // The server is entered under id 1, and the table state below names the same id. That pair
        // is what leads requests for kTable to this room.
        m_model->serverInfoList().update(info, "game", address);
        Poker::cdm::CServerRef server = m_model->gameServers().createServer(address, 0, true, false);
        ASSERT_TRUE(eventually([&] { return server->isConnected(); }));
        server->setOpened(true);
        server->flushPending();
        // Being connected is not enough for sending: the wait goes on until the protocol version
        // is settled. The connection may still be null meanwhile.
        ASSERT_TRUE(eventually(
            [&]
            {
                Poker::cdm::CConnection* connection = server->getConnection();
                return connection != nullptr && connection->protocolVersion() == 248;
            }));
        m_servers.push_back(server);
        Poker::CTableInfoState state;
        state.m_gameServerId = 1;
        m_model->tables().setTableState(kTable, state);
    }

    // Hands the panel the reply notifications the data model queued for it, as the pump would.
    bool deliverReply(IInsuranceMiniPanel* panel, std::uint32_t requestType)
    {
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
        bool delivered = false;
        // The whole queue is emptied in each round and replies of other types are handed over too,
        // but only one of the wanted type makes the result true.
        eventually(
            [&]
            {
                while (std::unique_ptr<Poker::cdm::CNotification> n = m_model->notifications().take())
                {
                    // Everything that is not a reply is thrown away here, so a test that needs a
                    // game state change must send that notification itself.
                    if (n->type() != IInsuranceMiniPanel::kRequestReply || n->request() == nullptr)
                        continue;
                    const bool wanted = n->request()->descriptor().type() == requestType;
                    dialog->handleNotification(*n);
                    delivered = delivered || wanted;
                }
                return delivered;
            },
            kWaitMs);
        return delivered;
    }

    std::vector<Poker::cdm::CServerRef> m_servers;
    cdmtest::ConfigurationGuard m_guard;
};

// The outs come last because their text has no fixed form, which lets a test compare the four
// fields before them as one prefix.
inline std::string decisionText(const zad::test::RoomMessage& m)
{
    return m.field("tableId") + " " + m.field("potIdx") + " " + m.field("insuranceAmount") + " " +
           m.field("subAmount") + " " + m.field("outs");
}

}  // namespace insurancetest
