#pragma once

#include <vector>

#include "base/string_utf8.h"

namespace Poker
{

// One address of a web service as the server's "reserved-endpoints" lists it: the URL (or a URL
// template holding "%option-path%") and its ping URL or path part (empty when absent).
struct CHttpEndpoint
{
    zad::base::CStringUtf8 value;
    zad::base::CStringUtf8 ping;
};

bool operator==(const CHttpEndpoint& a, const CHttpEndpoint& b);
bool operator!=(const CHttpEndpoint& a, const CHttpEndpoint& b);

// A named group of endpoints ("lobby", "update", ...) in document order. The custom options
// name a group in their "endpoint" attribute; the client configuration turns it into URLs.
struct CHttpEndpointType
{
    zad::base::CStringUtf8 type;
    std::vector<CHttpEndpoint> endpoints;
};

bool operator==(const CHttpEndpointType& a, const CHttpEndpointType& b);
bool operator!=(const CHttpEndpointType& a, const CHttpEndpointType& b);

}  // namespace Poker
