#include "base/net/net_utils.h"

#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "base/exception.h"

namespace zad::base::net
{

const int CNetUtils::kFamilyIPv4 = AF_INET;
const int CNetUtils::kFamilyIPv6 = AF_INET6;

namespace
{

bool isAnyAddress(const CStringUtf8& host)
{
    return host == "0.0.0.0" || host == "::";
}

// The resolver's own error of the last failed resolution on this thread (EAI_*).
thread_local int t_lastResolveError = 0;

void setPort(sockaddr_storage& address, int family, std::uint32_t port)
{
    if (family == AF_INET6)
        reinterpret_cast<sockaddr_in6&>(address).sin6_port = htons(static_cast<std::uint16_t>(port));
    else
        reinterpret_cast<sockaddr_in&>(address).sin_port = htons(static_cast<std::uint16_t>(port));
}

}  // namespace

void CNetUtils::initNetAddressFromEndpoint(int family, sockaddr_storage& address, const CStringUtf8& host,
                                           std::uint32_t port)
{
    std::memset(&address, 0, sizeof address);
    address.ss_family = static_cast<sa_family_t>(family);
    setPort(address, family, port);
    if ((family == AF_INET && host == "0.0.0.0") || (family == AF_INET6 && host == "::"))
        return;

    t_lastResolveError = EAI_NONAME;
    const std::vector<CResolvedEndpoint> results = resolveEndpoint(host, port);
    if (results.empty())
        throw ENetStatusException("CSimpleSocket: getaddrinfo failed", t_lastResolveError);
    for (const CResolvedEndpoint& result : results)
    {
        if (result.family != family)
            continue;
        std::size_t length = result.addressLength < sizeof address ? result.addressLength : sizeof address;
        std::memcpy(&address, result.address.data(), length);
        address.ss_family = static_cast<sa_family_t>(family);
        setPort(address, family, port);
        return;
    }
    CStringUtf8 message(256);
    message.append("Error in CNetUtils::initNetAddressFromEndpoint: \n");
    message.append("attempt to init netaddress for unreachable inet family [ ");
    message.append("inetFamilyCode=");
    message << static_cast<std::int32_t>(family);
    message.append(" ] ");
    throw ENetException(message);
}

std::vector<CResolvedEndpoint> CNetUtils::resolveEndpoint(const CStringUtf8& host, std::uint32_t port)
{
    std::vector<CResolvedEndpoint> results;
    if (host.empty() || isAnyAddress(host))
        return results;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    const CStringUtf8 service = CStringUtf8::fromUInt32(port);
    addrinfo* list = nullptr;
    int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (status != 0)
    {
        t_lastResolveError = status == EAI_SYSTEM ? errno : status;
        return results;
    }
    for (addrinfo* item = list; item != nullptr; item = item->ai_next)
    {
        CResolvedEndpoint entry;
        entry.family = item->ai_family;
        entry.socketType = item->ai_socktype;
        std::size_t length =
            item->ai_addrlen < entry.address.size() ? item->ai_addrlen : entry.address.size();
        entry.addressLength = static_cast<std::uint32_t>(length);
        if (item->ai_addr != nullptr)
            std::memcpy(entry.address.data(), item->ai_addr, length);
        results.push_back(entry);
    }
    ::freeaddrinfo(list);
    return results;
}

bool CNetUtils::parseNumericAddress(int family, const CStringUtf8& text,
                                    std::array<std::uint8_t, 16>& address)
{
    address.fill(0);
    if (family != AF_INET && family != AF_INET6)
        return false;
    return ::inet_pton(family, text.c_str(), address.data()) == 1;
}

bool CNetUtils::socketAddressToText(const sockaddr_storage& address, CStringUtf8& text, std::uint32_t& port)
{
    char buffer[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
    {
        const auto& in4 = reinterpret_cast<const sockaddr_in&>(address);
        if (::inet_ntop(AF_INET, &in4.sin_addr, buffer, sizeof buffer) == nullptr)
            return false;
        port = ntohs(in4.sin_port);
    }
    else if (address.ss_family == AF_INET6)
    {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        if (::inet_ntop(AF_INET6, &in6.sin6_addr, buffer, sizeof buffer) == nullptr)
            return false;
        port = ntohs(in6.sin6_port);
    }
    else
    {
        return false;
    }
    text = buffer;
    return true;
}

bool CNetUtils::canUseIPv4(const CStringUtf8& host, std::uint32_t port)
{
    std::array<std::uint8_t, 16> numeric;
    if (parseNumericAddress(AF_INET, host, numeric))
        return true;
    if (parseNumericAddress(AF_INET6, host, numeric))
        return false;
    for (const CResolvedEndpoint& result : resolveEndpoint(host, port))
        if (result.family == AF_INET)
            return machineHasFamily(AF_INET);
    return false;
}

bool CNetUtils::canUseIPv6(const CStringUtf8& host, std::uint32_t port)
{
    std::array<std::uint8_t, 16> numeric;
    if (parseNumericAddress(AF_INET, host, numeric))
        return false;
    if (parseNumericAddress(AF_INET6, host, numeric))
        return true;
    for (const CResolvedEndpoint& result : resolveEndpoint(host, port))
        if (result.family == AF_INET6)
            return machineHasFamily(AF_INET6);
    return false;
}

bool CNetUtils::machineHasFamily(int family)
{
    ifaddrs* list = nullptr;
    // When the system cannot tell, the family is not refused.
    if (::getifaddrs(&list) != 0)
        return true;
    bool found = false;
    for (ifaddrs* item = list; item != nullptr && !found; item = item->ifa_next)
        found = item->ifa_addr != nullptr && item->ifa_addr->sa_family == family &&
                (item->ifa_flags & IFF_UP) != 0;
    ::freeifaddrs(list);
    return found;
}

}  // namespace zad::base::net
