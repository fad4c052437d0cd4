/*
 * Maps a numeric request type to its HTTP method, path template, transport and reply rule, then
 * builds the request's path and converts its JSON reply into a tree of data items.
 * buildRequestPath and parseReply look the type up in the same constant table, so an unknown type
 * gives an empty path from the one and false from the other. Paths that depend on the club or
 * union are chosen in code instead of the table. Replies are sorted by the row's extraction rule,
 * which decides what goes under "data" in the result and whether an "errors" list is collected.
 */
#include "services/web_api_catalogue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

#include <cstdint>
#include <iterator>

namespace Poker::cc
{

namespace web_api
{

namespace
{

using M = Method;
using T = Transport;
using E = Extraction;

// Store names of the purchase paths: the desktop client speaks for the "app-store" kind.
constexpr const char* kStoreName = "app-store";

// Rows are found by position, not by the number in their first column, so a new type must be
// inserted at its own place. The fourth column names the request parameter that fills "%1"; where
// it is null, "%1" stands for the store name. "%2" is the store name in either case. Rows with an
// empty path (16, 17, 21 and 27) get theirs from the switch in buildRequestPath.
const RequestKind kKinds[] = {
    {1, M::Get, "clientapi/users/can-change-nick", nullptr, T::None, E::NickPoints},
    {2, M::Post, "clientapi/users/nickname-availability-check", nullptr, T::NickValue, E::NickCheck},
    {3, M::Post, "clientapi/users/change-nick", nullptr, T::NickValue, E::NickPoints},
    {4, M::Get, "clientapi/friends/count", nullptr, T::None, E::PlainData},
    {5, M::Get, "treasure-chests/info/open-chests", nullptr, T::None, E::Count},
    {6, M::Post, "regulars/game-environment/settings", nullptr, T::Form, E::NotJson},
    {7, M::Get, "clientapi/player/account-data", nullptr, T::None, E::DataAsIs},
    {8, M::Post, "clientapi/player/set-data", nullptr, T::Form, E::NoPayload},
    {9, M::Get, "clientapi/player/resend-phone-number-confirmation-code", nullptr, T::None, E::Messages},
    {10, M::Post, "clientapi/player/confirm-phone-number", nullptr, T::Form, E::Messages},
    {11, M::Post, "calculate/chance", nullptr, T::Form, E::Chance},
    {12, M::Get, "users/check-lat-long-location", nullptr, T::Query, E::LocationCheck},
    {13, M::Get, "in-app-purchase/%1/products", nullptr, T::None, E::ProductList},
    {14, M::Post, "in-app-purchase/%1/transaction/verify", nullptr, T::Form, E::ErrorsOnly},
    {15, M::Get, "clubs/in-app-purchase/%1/products", nullptr, T::None, E::ProductList},
    {16, M::Get, "", nullptr, T::Query, E::ProductList},
    {17, M::Post, "", nullptr, T::Form, E::Purchase},
    {18, M::Post, "clubs/%1/in-app-purchase/%2/transaction/verify", "clubId", T::Form, E::ErrorsOnly},
    {19, M::Get, "users/get-user-balance", nullptr, T::None, E::Balances},
    {20, M::Get, "users/me/in-app-purchase/purchases", nullptr, T::None, E::ProductList},
    {21, M::Post, "", nullptr, T::Form, E::ErrorsOnly},
    {22, M::Post, "clubs/%1/export/results", "clubId", T::Form, E::ErrorsOnly},
    {23, M::Get, "users/me/features", nullptr, T::None, E::ProductList},
    {24, M::Get, "in-app-purchase/internal/products", nullptr, T::Query, E::ProductList},
    {25, M::Post, "in-app-purchase/internal/product/purchase", nullptr, T::Form, E::Purchase},
    {26, M::Get, "clubs/in-app-purchase/internal/products", nullptr, T::Query, E::ProductList},
    {27, M::Post, "", nullptr, T::Form, E::Purchase},
    {28, M::Post, "v2/login", nullptr, T::Login, E::Login},
    {29, M::Post, "devices/%1/appsflyer/bind", "deviceId", T::Form, E::NoPayload},
    {30, M::Get, "money/history", nullptr, T::Query, E::Items},
    {31, M::Post, "tfa/type", nullptr, T::Form, E::ErrorsOnly},
    {32, M::Post, "tfa/operations", nullptr, T::Form, E::ErrorsOnly},
    {33, M::Post, "tfa/code/send", nullptr, T::Form, E::CodeSend},
    {34, M::Post, "tfa/code/check", nullptr, T::Form, E::CodeSend},
    {35, M::Get, "banners/places", nullptr, T::None, E::Items},
    {36, M::Post, "unions/%1/export/results", "unionId", T::Form, E::ErrorsOnly},
    {37, M::Get, "users/me", nullptr, T::None, E::DataObjectOrList},
    {38, M::Get, "users/%1/profile", "playerId", T::Path, E::DataObjectOrList},
    {39, M::Post, "notifications/onesignal/push-notification/opened", nullptr, T::Form, E::NoPayload},
    {40, M::Get, "tournaments/%1/trophies", "tournamentId", T::Path, E::DataObjectOrList},
    {41, M::Get, "casino/category-list", nullptr, T::None, E::DataObjectOrList},
    {42, M::Post, "auth/oauth2/logout", nullptr, T::Logout, E::Logout},
};

// Catches a missing or surplus row at compile time, but not two rows in the wrong order.
static_assert(std::size(kKinds) == kLastType, "one entry per request type");

}  // namespace

// The result points into the static table: it stays valid for the whole run and is not to be
// freed. Null means that the type is outside the range.
const RequestKind* findRequestKind(int type)
{
    if (type < kFirstType || type > kLastType)
        return nullptr;
    return &kKinds[type - kFirstType];
}

// True for the internal product lists, which are the Query rows with the ProductList rule; the
// other Query rows, 12 and 30, give false.
bool queryBeforePlayerParameters(int type)
{
    return type == 16 || type == 24 || type == 26;
}

// These are the rows with the NickPoints, NickCheck and PlainData rules, whose branches in
// parseReply fail without collecting an errors list.
bool needsCodeEnvelope(int type)
{
    return type >= 1 && type <= 4;
}

}  // namespace web_api

namespace
{

using zad::base::CStringUtf8;

// Percent-encodes a parameter for use in a path: "a/b" becomes "a%2Fb".
CStringUtf8 pathSegment(const CStringUtf8& text)
{
    // One segment: "/", "?", "#" and "%" in a parameter stay data.
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
    return CStringUtf8(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

// Works in a single pass and never scans inserted text again. That matters because an encoded
// value can itself contain a marker: the "%2" in "a%2Fb" would be taken for the store name if the
// markers were replaced one after the other. Type 18 with the parameter "7" gives
// "clubs/7/in-app-purchase/app-store/transaction/verify".
CStringUtf8 fill(const char* templ, const CStringUtf8& first)
{
    CStringUtf8 out;
    for (const char* p = templ; *p; ++p)
    {
        // Looking one character ahead stays within the string, since a "%" at the very end is
        // followed by the terminating NUL. A "%" before anything but 1 or 2 is copied as it is.
        if (p[0] == '%' && p[1] == '1')
        {
            out += first;
            ++p;
        }
        else if (p[0] == '%' && p[1] == '2')
        {
            out.append(web_api::kStoreName);
            ++p;
        }
        else
            out.appendAscii(*p);
    }
    return out;
}

// An id of 0 means none, and a union takes precedence over a club: club 5 with union 9 gives
// "unions/9/in-app-purchase/internal/product/purchase".
CStringUtf8 purchasePath(int clubId, int unionId)
{
    const char* const tail = "/in-app-purchase/internal/product/purchase";
    CStringUtf8 path;
    if (unionId != 0)
        (path = "unions/") << static_cast<std::uint32_t>(unionId);
    else if (clubId != 0)
        (path = "clubs/") << static_cast<std::uint32_t>(clubId);
    else
        return CStringUtf8(tail + 1);
    path.append(tail);
    return path;
}

}  // namespace

// The clubId and unionId arguments serve only the types in the switch. Templates with a "clubId"
// or "unionId" parameter, such as types 18, 22 and 36, read it from params instead.
CStringUtf8 buildRequestPath(int type, const CWebServicesDataItem& params, int clubId, int unionId)
{
    const web_api::RequestKind* kind = web_api::findRequestKind(type);
    if (!kind)
        return CStringUtf8();
    switch (type)
    {
    // Only the kind of list depends on the ids here; the ids themselves do not appear in the path.
    case 16:
        if (unionId != 0)
            return "unions/in-app-purchase/internal/products";
        if (clubId != 0)
            return "clubs/in-app-purchase/internal/products";
        return "in-app-purchase/internal/products";
    case 17:
        return purchasePath(clubId, unionId);
    case 21:
        return clubId != 0 ? "notifications/onesignal/device/bind-user" : "notifications/onesignal/device";
    // Passes 0 for the union, so a union id given by the caller has no effect on this type.
    case 27:
        return purchasePath(clubId, 0);
    default:
        break;
    }
    if (kind->pathParameter)
        return fill(kind->path, pathSegment(params.getString(kind->pathParameter)));
    // Paths without markers come through unchanged; type 13 becomes
    // "in-app-purchase/app-store/products".
    return fill(kind->path, web_api::kStoreName);
}

namespace
{

using web_api::Extraction;

const QString kData = QStringLiteral("data");
const QString kErrors = QStringLiteral("errors");

CWebServicesDataItem member(const QJsonObject& source, const char* name)
{
    return convertJsonValue(source.value(QLatin1String(name)));
}

// "data"["attributes"] when that is an object, else "data".
QJsonObject attributesOrData(const QJsonObject& reply)
{
    // toObject gives an empty object when "data" is missing or of another kind, so later lookups
    // find undefined values instead of failing.
    const QJsonObject data = reply.value(kData).toObject();
    const QJsonValue attributes = data.value(QStringLiteral("attributes"));
    return attributes.isObject() ? attributes.toObject() : data;
}

// Creates a child for every listed name, including those the reply lacks, so the payload has the
// same set of children each time.
void pick(CWebServicesDataItem& payload, const QJsonObject& source, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        payload.children[name] = member(source, name);
}

// The shared tail of most rules: the errors list when there is one, else failure.
bool errorsOrFail(const QJsonObject& reply, CWebServicesDataItem& payload, CWebServicesDataItem& result)
{
    // The return is false either way; the difference is whether parseErrors gets the payload and
    // result to fill.
    if (!reply.value(kErrors).isArray())
        return false;
    parseErrors(reply.value(kErrors).toArray(), payload, result);
    return false;
}

}  // namespace

// The payload is built locally and reaches the result only on the branches that place it there or
// through parseErrors. A branch that returns false directly for a wrong shape of "data" therefore
// leaves the result as the caller passed it.
bool parseReply(int type, const QJsonObject& reply, CWebServicesDataItem& result)
{
    const web_api::RequestKind* kind = web_api::findRequestKind(type);
    if (!kind)
        return false;
    const QJsonValue data = reply.value(kData);
    CWebServicesDataItem payload;
    // Moves the payload away, so it has to be the last step of a branch.
    const auto succeed = [&] {
        result.children["data"] = std::move(payload);
        return true;
    };
    switch (kind->extraction)
    {
    case Extraction::NickPoints:
        if (!data.isObject())
            return false;
        pick(payload, data.toObject(), {"canChange", "remainingPoints", "receivedPoints", "requiredPoints"});
        return succeed();
    case Extraction::NickCheck:
        if (!data.isObject())
            return false;
        pick(payload, data.toObject(), {"available", "validationCode"});
        return succeed();
    case Extraction::PlainData:
        // Only an object is refused; a number, a string or a list passes. DataAsIs below accepts
        // objects too.
        if (data.isObject())
            return false;
        payload = convertJsonValue(data);
        return succeed();
    case Extraction::Count:
        // Read from the top level of the reply, not from "data".
        payload = member(reply, "count");
        return succeed();
    case Extraction::DataAsIs:
        payload = convertJsonValue(data);
        return succeed();
    // Succeeds whatever the JSON holds and adds nothing to the result.
    case Extraction::NoPayload:
    case Extraction::NotJson:
        return true;
    case Extraction::Messages:
        payload = member(reply, "messages");
        // Stored before success is judged, so the messages reach the caller even when the return
        // is false.
        result.children["data"] = std::move(payload);
        return member(reply, "success").value == "true";
    case Extraction::Chance:
        if (!data.isArray())
            return false;
        // Optional, and placed beside "data" in the result instead of inside it.
        if (reply.contains(QStringLiteral("messageId")))
            result.children["messageId"] = member(reply, "messageId");
        payload = convertJsonValue(data);
        return succeed();
    case Extraction::LocationCheck:
    {
        if (data.isObject())
        {
            const QJsonObject source = attributesOrData(reply);
            // Two names change on the way: "success" becomes "canLogin" and "message" becomes
            // "error".
            payload.children["canLogin"] = member(source, "success");
            payload.children["region"] = member(source, "region");
            payload.children["error"] = member(source, "message");
            return succeed();
        }
        // Set before errorsOrFail, which hands this payload to parseErrors. With neither a "data"
        // object nor an errors list, nothing is recorded and the call just fails.
        if (reply.value(kErrors).isArray())
            payload.children["canLogin"].value = "false";
        return errorsOrFail(reply, payload, result);
    }
    case Extraction::ProductList:
        if (data.isArray())
        {
            payload.children["products"] = convertJsonValue(data);
            if (reply.value(QStringLiteral("included")).isArray())
                payload.children["included"] = member(reply, "included");
            return succeed();
        }
        return errorsOrFail(reply, payload, result);
    case Extraction::ErrorsOnly:
        // The presence of the list decides, not its length: a reply with "errors": [] fails as
        // well.
        if (reply.value(kErrors).isArray())
            return errorsOrFail(reply, payload, result);
        return true;
    case Extraction::Purchase:
        if (data.isObject())
        {
            const QJsonObject source = attributesOrData(reply);
            payload.children["success"] = member(source, "success");
            payload.children["productId"] = member(source, "product-id");
            return succeed();
        }
        return errorsOrFail(reply, payload, result);
    case Extraction::Balances:
    case Extraction::Items:
        if (data.isArray())
        {
            payload.children[kind->extraction == Extraction::Balances ? "balances" : "items"] = convertJsonValue(data);
            return succeed();
        }
        return errorsOrFail(reply, payload, result);
    case Extraction::Login:
        // Tests presence only, so even a null "data" succeeds. The value ends up one level deeper
        // than elsewhere, under "data" within the result's "data".
        if (reply.contains(kData))
        {
            payload.children["data"] = convertJsonValue(data);
            return succeed();
        }
        return errorsOrFail(reply, payload, result);
    case Extraction::CodeSend:
        if (data.isObject())
        {
            // Keeps the hyphenated names of the reply, unlike the Purchase rule, which renames
            // "product-id" to "productId".
            pick(payload, attributesOrData(reply), {"time-to-next-send", "is-valid"});
            return succeed();
        }
        return errorsOrFail(reply, payload, result);
    case Extraction::DataObjectOrList:
        if (data.isObject() || data.isArray())
        {
            payload = convertJsonValue(data);
            return succeed();
        }
        return errorsOrFail(reply, payload, result);
    case Extraction::Logout:
        // Here the errors are looked at first, so a reply with both "errors" and "data" fails. A
        // reply with neither still succeeds.
        if (reply.value(kErrors).isArray())
            return errorsOrFail(reply, payload, result);
        payload = convertJsonValue(data);
        return succeed();
    }
    return false;
}

}  // namespace Poker::cc
