#pragma once

// A data model to own connections, a scripted room to talk to, and a hand-moved clock; the test
// steps the connections itself, as the worker would.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_certs.h"

namespace cdmtest
{

// Restores the program configuration switches the connections read.
class ConfigurationGuard
{
public:
    ConfigurationGuard()
        : m_simple(config()->enableSimpleSocket()),
          m_webSocket(config()->enableWebSocketFrameDistiler()),
          m_check(config()->checkServerCertificate())
    {
    }
    ~ConfigurationGuard()
    {
        config()->setEnableSimpleSocket(m_simple);
        config()->setEnableWebSocketFrameDistiler(m_webSocket);
        config()->setCheckServerCertificate(m_check);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

private:
    bool m_simple;
    bool m_webSocket;
    bool m_check;
};

class ConnectionFixture : public ::testing::Test
{
protected:
    ConnectionFixture()
        : model(zad::base::CStringUtf8(zad::test::certText("client-with-key.pem").c_str()),
                zad::base::CStringUtf8(zad::test::certText("ca.pem").c_str()))
    {
        ConfigurationGuard::config()->setEnableSimpleSocket(false);
        ConfigurationGuard::config()->setEnableWebSocketFrameDistiler(false);
        ConfigurationGuard::config()->setCheckServerCertificate(true);
    }

    std::unique_ptr<Poker::cdm::CConnection> connectionTo(zad::test::GameRoom& room, const std::string& server,
                                                         bool delayed = false, const char* wsUri = "")
    {
        return std::make_unique<Poker::cdm::CConnection>(
            model, "game", Poker::cdm::CServerAddress("127.0.0.1", room.port(server), wsUri),
            std::vector<std::uint32_t>{'H', 'O'}, delayed);
    }

    // Steps the connection (real time passes, the manual clock stands) until the condition holds.
    static bool pumpUntil(Poker::cdm::CConnection& connection, const std::function<bool()>& condition,
                          int deadlineMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        while (std::chrono::steady_clock::now() < deadline)
        {
            try
            {
                connection.process();
            }
            catch (const std::exception&)
            {
                // As the worker: logged there, the next pass goes on.
            }
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static void pumpFor(Poker::cdm::CConnection& connection, int passes)
    {
        for (int i = 0; i < passes; ++i)
        {
            try
            {
                connection.process();
            }
            catch (const std::exception&)
            {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The received messages, by type name, taken out of the connection.
    static std::vector<std::string> takeIncoming(Poker::cdm::CConnection& connection)
    {
        std::vector<std::string> names;
        while (auto message = connection.popIncoming())
            names.emplace_back(message->descriptor().name().c_str());
        return names;
    }

    // The notifications queued so far, taken out.
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> takeNotifications()
    {
        std::vector<std::unique_ptr<Poker::cdm::CNotification>> taken;
        while (auto notification = model.notifications().take())
            taken.push_back(std::move(notification));
        return taken;
    }

    ConfigurationGuard guard;
    zad::test::ManualClock clock;
    Poker::cdm::CClientDataModel model;
};

}  // namespace cdmtest
