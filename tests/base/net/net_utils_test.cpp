#include <gtest/gtest.h>

#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "base/exception.h"
#include "base/net/net_utils.h"
#include "tests/base/net/net_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_net_utils_test
{

using zad::base::CStringUtf8;
using zad::base::net::CNetUtils;
using zad::base::net::ENetException;
using zad::base::net::ENetStatusException;
using zad::base::system::osErrorText;

TEST(NetUtils, InitNetAddressFromEndpointBuildsAddressesOfTheWantedFamily)
{
    struct Case
    {
        int family;
        const char* host;
        std::uint32_t port;
        const char* text;
    };
    const Case cases[] = {
        {AF_INET, "127.0.0.1", 8080, "127.0.0.1"},
        {AF_INET, "0.0.0.0", 1, "0.0.0.0"},
        {AF_INET6, "::", 65535, "::"},
        {AF_INET6, "::1", 443, "::1"},
        {AF_INET, "localhost", 2, "127.0.0.1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.host);
        sockaddr_storage address;
        CNetUtils::initNetAddressFromEndpoint(c.family, address, c.host, c.port);
        EXPECT_EQ(address.ss_family, c.family);
        CStringUtf8 text;
        std::uint32_t port = 0;
        ASSERT_TRUE(CNetUtils::socketAddressToText(address, text, port));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(port, c.port);
    }
}

TEST(NetUtils, HostsWithoutAnAddressRaiseGetaddrinfoFailed)
{
    struct Case
    {
        int family;
        const char* host;
    };
    // The "any" text of the other family is not resolved, so it gives nothing at all.
    const Case cases[] = {
        {AF_INET6, "0.0.0.0"},
        {AF_INET, "::"},
        {AF_INET, ""},
        {AF_INET, "no-such-host.invalid"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.host);
        sockaddr_storage address;
        try
        {
            CNetUtils::initNetAddressFromEndpoint(c.family, address, c.host, 80);
            ADD_FAILURE() << "no exception";
        }
        catch (const ENetStatusException& e)
        {
            EXPECT_EQ(std::string(e.what()),
                      std::string("CSimpleSocket: getaddrinfo failed") + osErrorText(e.status()).c_str());
        }
    }
}

TEST(NetUtils, AHostWithoutAddressesOfTheFamilyNamesTheFamily)
{
    sockaddr_storage address;
    const std::string message = zad::test::messageOf<ENetException>(
        [&] { CNetUtils::initNetAddressFromEndpoint(AF_INET6, address, "127.0.0.1", 80); });
    EXPECT_EQ(message,
              "Error in CNetUtils::initNetAddressFromEndpoint: \n"
              "attempt to init netaddress for unreachable inet family [ inetFamilyCode=" +
                  std::to_string(AF_INET6) + " ] ");
}

TEST(NetUtils, ResolveEndpointAsksTheSystemOnlyForRealHosts)
{
    for (const char* host : {"", "0.0.0.0", "::", "no-such-host.invalid"})
        EXPECT_TRUE(CNetUtils::resolveEndpoint(host, 80).empty()) << host;

    const auto results = CNetUtils::resolveEndpoint("127.0.0.1", 4242);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].family, AF_INET);
    EXPECT_EQ(results[0].socketType, SOCK_STREAM);
    EXPECT_EQ(results[0].addressLength, sizeof(sockaddr_in));
    sockaddr_in in4;
    std::memcpy(&in4, results[0].address.data(), sizeof in4);
    EXPECT_EQ(ntohs(in4.sin_port), 4242);
}

TEST(NetUtils, ParseNumericAddressReadsOnlyItsOwnFamily)
{
    struct Case
    {
        int family;
        const char* text;
        bool ok;
        std::array<std::uint8_t, 16> bytes;
    };
    const Case cases[] = {
        {AF_INET, "10.1.2.250", true, {10, 1, 2, 250}},
        {AF_INET, "::1", false, {}},
        {AF_INET, "localhost", false, {}},
        {AF_INET, "256.1.1.1", false, {}},
        {AF_INET6, "::1", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {AF_INET6, "1.2.3.4", false, {}},
        {AF_UNIX, "1.2.3.4", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::array<std::uint8_t, 16> bytes;
        EXPECT_EQ(CNetUtils::parseNumericAddress(c.family, c.text, bytes), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST(NetUtils, SocketAddressToTextKnowsOnlyInternetFamilies)
{
    sockaddr_storage address{};
    address.ss_family = AF_UNIX;
    CStringUtf8 text("unchanged");
    std::uint32_t port = 7;
    EXPECT_FALSE(CNetUtils::socketAddressToText(address, text, port));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(port, 7u);
}

TEST(NetUtils, FamilyChoiceOfNumericHostsNeedsNoResolution)
{
    struct Case
    {
        const char* host;
        bool ipv4;
        bool ipv6;
    };
    const Case cases[] = {
        {"127.0.0.1", true, false},
        {"192.0.2.1", true, false},
        {"::1", false, true},
        {"2001:db8::1", false, true},
        {"no-such-host.invalid", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(CNetUtils::canUseIPv4(c.host, 443), c.ipv4);
        EXPECT_EQ(CNetUtils::canUseIPv6(c.host, 443), c.ipv6);
    }
    // localhost resolves to 127.0.0.1 everywhere, and every machine has its loopback.
    EXPECT_TRUE(CNetUtils::canUseIPv4("localhost", 443));
    EXPECT_TRUE(CNetUtils::machineHasFamily(AF_INET));
}

}  // namespace zad_net_utils_test
