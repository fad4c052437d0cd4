#pragma once

#include "base/string_utf8.h"
#include "services/web_services_data_item.h"

class QJsonObject;

namespace Poker::cc
{

// The room's web API contract: for each request type 1 to 42 its method, its path under the base
// address, how its parameters travel and how its JSON answer becomes the listeners' result.
namespace web_api
{

enum class Method
{
    Get,
    Post,
};

enum class Transport
{
    None,        // the address alone
    Query,       // every parameter as name=value in the address, in key order
    Form,        // every parameter as a form field, in key order
    Path,        // the named parameter fills the path only
    NickValue,   // the form field "nick" = the parameter item's own value
    Login,       // query "identityProvider", form field "accessToken"
    Logout,      // form fields "accessToken" and "identityProvider"
};

enum class Extraction
{
    NickPoints,
    NickCheck,
    PlainData,
    Count,
    DataAsIs,
    NoPayload,
    Messages,
    Chance,
    LocationCheck,
    ProductList,
    ErrorsOnly,
    Purchase,
    Balances,
    Login,
    Items,
    CodeSend,
    DataObjectOrList,
    Logout,
    NotJson,  // the answer is "OK:0:SUCCESS", judged by the HTTP client
};

struct RequestKind
{
    int type;
    Method method;
    const char* path;           // "%1": the path parameter or "app-store"; empty: built from the ids
    const char* pathParameter;  // the parameter that fills "%1", or null
    Transport transport;
    Extraction extraction;
};

constexpr int kFirstType = 1;
constexpr int kLastType = 42;

// The catalogue entry of a type; null outside 1 to 42.
const RequestKind* findRequestKind(int type);

// Types whose query parameters go before the player's own parameters and the client id.
bool queryBeforePlayerParameters(int type);

// Types that need the envelope member "code".
bool needsCodeEnvelope(int type);

}  // namespace web_api

// The type's path under the base address (no leading "/"); empty outside 1 to 42. A parameter
// inserted into the path is percent-encoded as one path segment.
zad::base::CStringUtf8 buildRequestPath(int type, const CWebServicesDataItem& params, int clubId, int unionId);

// Applies the type's extraction rule to an accepted JSON answer; false when the answer fails.
bool parseReply(int type, const QJsonObject& reply, CWebServicesDataItem& result);

}  // namespace Poker::cc
