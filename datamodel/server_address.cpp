#include "datamodel/server_address.h"

namespace Poker::cdm
{

zad::base::CStringUtf8 CServerAddress::toString() const
{
    zad::base::CStringUtf8 text(host.size() + wsURI.size() + 24);
    text += host;
    text.append(":");
    text << port;
    if (!wsURI.empty())
    {
        text.append(" wsURI=");
        text += wsURI;
    }
    return text;
}

bool operator==(const CServerAddress& a, const CServerAddress& b) noexcept
{
    return a.port == b.port && a.host == b.host && a.wsURI == b.wsURI;
}

bool operator!=(const CServerAddress& a, const CServerAddress& b) noexcept
{
    return !(a == b);
}

}  // namespace Poker::cdm
