#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

struct sockaddr_storage;

namespace zad::base::net
{

// One answer of the system's address resolution.
struct CResolvedEndpoint
{
    int family = 0;
    int socketType = 0;
    std::uint32_t addressLength = 0;
    std::array<std::uint8_t, 128> address{};
};

// Socket addresses for the sockets, and which address family an endpoint can use. Family codes are
// the platform's (kFamilyIPv4, kFamilyIPv6); the hosts "0.0.0.0" and "::" mean any address.
// Keeps no state; safe on any thread.
class CNetUtils
{
public:
    static const int kFamilyIPv4;
    static const int kFamilyIPv6;

    // Fills the socket address for host and port in that family. Raises ENetStatusException
    // "CSimpleSocket: getaddrinfo failed" when the host gives no address at all, ENetException when
    // none of them has the family.
    static void initNetAddressFromEndpoint(int family, sockaddr_storage& address, const CStringUtf8& host,
                                           std::uint32_t port);
    // Every address of the host, of any family, in the system's order; none when it cannot be resolved
    // (and for an empty host, "0.0.0.0" and "::", without asking the system).
    static std::vector<CResolvedEndpoint> resolveEndpoint(const CStringUtf8& host, std::uint32_t port);
    // Reads a numeric address of the family (4 bytes for IPv4, 16 for IPv6 into `address`).
    static bool parseNumericAddress(int family, const CStringUtf8& text,
                                    std::array<std::uint8_t, 16>& address);
    // The address (without port) and the port of an IPv4 or IPv6 socket address; false for other families.
    static bool socketAddressToText(const sockaddr_storage& address, CStringUtf8& text, std::uint32_t& port);
    static bool canUseIPv4(const CStringUtf8& host, std::uint32_t port);
    static bool canUseIPv6(const CStringUtf8& host, std::uint32_t port);
    // Whether the machine has an interface with an address of the family.
    static bool machineHasFamily(int family);
};

}  // namespace zad::base::net
