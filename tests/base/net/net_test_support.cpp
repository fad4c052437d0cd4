#include <gtest/gtest.h>

#include "tests/base/net/net_test_support.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/net/ssl_socket.h"
#include "tests/support/peer_script.h"

namespace zad::test
{

namespace
{

// The application starts OpenSSL once before any context is made; the tests do the same.
class OpenSslEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
        ERR_clear_error();
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new OpenSslEnvironment);

}  // namespace

void RecordingAgent::checkPeer(base::net::CSSLSocket& socket, const base::net::CPeerCertificateInfo& report)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back(report);
    }
    if (m_disconnect && !report.verified)
        socket.disconnect();
}

std::vector<base::net::CPeerCertificateInfo> RecordingAgent::reports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports;
}

bool connectSocket(base::net::ISocket& socket, const char* host, unsigned short port)
{
    if (socket.connect(host, port))
        return true;
    return waitFor([&] { return socket.checkConnect() || socket.isConnected(); });
}

std::string receiveBytes(base::net::ISocket& socket, std::size_t count)
{
    std::string received;
    waitFor(
        [&]
        {
            char buffer[65536];
            std::uint32_t n = socket.recv(buffer, sizeof buffer);
            received.append(buffer, n);
            return received.size() >= count || socket.state() != base::net::kSocketConnected;
        });
    return received;
}

bool sendAll(base::net::ISocket& socket, const std::string& bytes)
{
    std::size_t offset = 0;
    return waitFor(
        [&]
        {
            offset += socket.send(bytes.data() + offset, static_cast<std::uint32_t>(bytes.size() - offset));
            return offset == bytes.size();
        });
}

ClosedPort::ClosedPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    m_port = localPortOf(m_fd);
}

ClosedPort::~ClosedPort()
{
    ::close(m_fd);
}

}  // namespace zad::test
