/*
 * Compares endpoints and endpoint groups field by field; two groups are equal only when their
 * endpoints, pings included, match in the same order.
 */
#include "config/http_endpoint.h"

namespace Poker
{

bool operator==(const CHttpEndpoint& a, const CHttpEndpoint& b)
{
    return a.value == b.value && a.ping == b.ping;
}

bool operator!=(const CHttpEndpoint& a, const CHttpEndpoint& b)
{
    return !(a == b);
}

bool operator==(const CHttpEndpointType& a, const CHttpEndpointType& b)
{
    return a.type == b.type && a.endpoints == b.endpoints;
}

bool operator!=(const CHttpEndpointType& a, const CHttpEndpointType& b)
{
    return !(a == b);
}

}  // namespace Poker
