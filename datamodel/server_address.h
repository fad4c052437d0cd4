#pragma once

#include <cstdint>
#include <utility>

#include "base/string_utf8.h"

namespace Poker::cdm
{

// Where a server listens: host, port and, for WebSocket framing, the request path. Shared by the
// server objects, their connections and the server list. Empty when the host is empty or the port
// is 0; equal when all three fields are equal, byte for byte.
struct CServerAddress
{
    CServerAddress() = default;
    CServerAddress(zad::base::CStringUtf8 hostName, std::uint32_t portNumber, zad::base::CStringUtf8 uri = {})
        : host(std::move(hostName)), port(portNumber), wsURI(std::move(uri))
    {
    }

    bool isEmpty() const noexcept { return host.empty() || port == 0; }
    // host + ":" + port, then " wsURI=" + the path when there is one.
    zad::base::CStringUtf8 toString() const;

    zad::base::CStringUtf8 host;
    std::uint32_t port = 0;
    zad::base::CStringUtf8 wsURI;
};

bool operator==(const CServerAddress& a, const CServerAddress& b) noexcept;
bool operator!=(const CServerAddress& a, const CServerAddress& b) noexcept;

}  // namespace Poker::cdm
