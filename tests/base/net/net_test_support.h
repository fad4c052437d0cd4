#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/net/socket.h"
#include "base/net/ssl_agent.h"

namespace zad::test
{

// An agent that remembers every report; optionally drops the connection like the client's agent.
class RecordingAgent : public base::net::ISSLAgent
{
public:
    explicit RecordingAgent(bool disconnectWhenNotVerified = false) : m_disconnect(disconnectWhenNotVerified)
    {
    }
    void checkPeer(base::net::CSSLSocket& socket, const base::net::CPeerCertificateInfo& report) override;
    std::vector<base::net::CPeerCertificateInfo> reports() const;

private:
    bool m_disconnect;
    mutable std::mutex m_mutex;
    std::vector<base::net::CPeerCertificateInfo> m_reports;
};

// Drives connect and checkConnect until the socket is connected; exceptions pass through.
// False when it did not connect in time.
bool connectSocket(base::net::ISocket& socket, const char* host, unsigned short port);

// Reads until `count` bytes arrived, the state leaves 4, or time runs out.
std::string receiveBytes(base::net::ISocket& socket, std::size_t count);

// Sends all bytes, retrying while the socket would block; false when it did not finish in time.
bool sendAll(base::net::ISocket& socket, const std::string& bytes);

// The message of the exception that `action` throws as T; fails the test when it throws nothing.
template <class T>
std::string messageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const T& e)
    {
        return e.what();
    }
    ADD_FAILURE() << "no exception was thrown";
    return {};
}

// A loopback port where nothing listens (kept bound so that no one else takes it meanwhile).
class ClosedPort
{
public:
    ClosedPort();
    ~ClosedPort();
    unsigned short port() const { return m_port; }

private:
    int m_fd;
    unsigned short m_port;
};

}  // namespace zad::test
