/*
 * Sends catalogue requests through the HTTP client and tells the registered listeners how each one
 * ended. sendRequest() builds the address, gives out an id and files the request under its pointer
 * in m_pending; the client's start and finish callbacks look it up there and ignore requests they
 * do not find. An identical GET already under way is joined instead of sent again, so one answer
 * can finish several ids. The base address is read at construction and again when the client
 * configuration arrives, and until there is one, requests are refused.
 */
#include "services/web_services_requestor.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "base/logging/logger.h"
#include "services/network_client.h"
#include "services/notification_sink_base.h"
#include "services/service_address.h"
#include "services/web_api_catalogue.h"

namespace Poker::cc
{

namespace
{

using zad::base::CStringUtf8;

// At namespace scope: only the loggers that exist when the logging configuration is read are
// bound to it.
zad::base::logging::CLogger g_webRequestorLogger("CC.WebServices");

bool isJsonSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' ';
}

// The web API speaks JSON objects: anything else is refused before it is parsed.
bool looksLikeJsonObject(const CStringUtf8& answer)
{
    const char* begin = answer.begin();
    const char* end = answer.end();
    // The bounds keep both loops inside the text, and the length test comes before the
    // dereferences, so an empty or blank answer is refused without being read. " {} " passes,
    // "[1]" does not.
    while (begin < end && isJsonSpace(*begin))
        ++begin;
    while (end > begin && isJsonSpace(end[-1]))
        --end;
    return end - begin >= 2 && *begin == '{' && end[-1] == '}';
}

}  // namespace

void IWebServicesRequestorEvents::webServiceRequestDidStart(CWebServicesRequestor*, int, int) {}

CWebServicesRequestor::CWebServicesRequestor(Poker::cdm::CClientDataModel* model, INotificationFeed* pump,
                                             CNetworkClient* client, const CStringUtf8& keyName,
                                             const IWebAddressBuilder* addresses)
    : m_model(model), m_client(client), m_keyName(keyName), m_addresses(addresses)
{
    // Without a model there is no base address and sendRequest() refuses everything; without a
    // feed the address read below stays as it is. The client and the address builder are used
    // unchecked, so they must exist before the first request.
    if (model && pump)
    {
        m_sink = std::make_unique<CNotificationSinkBase>(model, pump, false);
        m_sink->setSink(this);
    }
    reloadBaseUrl();
}

CWebServicesRequestor::~CWebServicesRequestor()
{
    if (m_sink)
        m_sink->detachSink();
    // Emptied before the cancels, since each of them runs requestDidFinish(), which would
    // otherwise call listeners while this object is being destroyed.
    m_listeners.clear();
    // The HTTP client would call back into a requestor that is gone: its requests end here, each
    // cancel finishing one of them at once; the bound holds should one not finish.
    for (std::size_t left = m_pending.size(); left > 0 && !m_pending.empty(); --left)
        m_client->cancelRequest(this);
    m_pending.clear();
}

CStringUtf8 CWebServicesRequestor::configuredBaseUrl() const
{
    return m_model ? m_model->miniConfig().httpEndpointUrl(m_keyName) : CStringUtf8();
}

void CWebServicesRequestor::reloadBaseUrl()
{
    m_baseUrl = configuredBaseUrl();
    // Catalogue paths have no leading "/", so the base has to end in one: "x/api" becomes
    // "x/api/". The emptiness test protects the look at the last character.
    if (!m_baseUrl.empty() && m_baseUrl.end()[-1] != '/')
        m_baseUrl.appendAscii('/');
}

void CWebServicesRequestor::handleNotification(const Poker::cdm::CNotification& notification)
{
    // Only later requests use the new address; those already sent keep the one they were built
    // with.
    if (notification.type() == Poker::cdm::NTClientConfigured)
        reloadBaseUrl();
}

void CWebServicesRequestor::addEventsSink(IWebServicesRequestorEvents* sink)
{
    // A listener registered twice would hear every event twice, so a repeat is ignored, as is
    // null.
    if (sink && std::find(m_listeners.begin(), m_listeners.end(), sink) == m_listeners.end())
        m_listeners.push_back(sink);
}

void CWebServicesRequestor::removeEventsSink(IWebServicesRequestorEvents* sink)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), sink);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

std::pair<std::uint32_t, CStringUtf8> CWebServicesRequestor::sendRequest(int type, int clubId, int unionId)
{
    return sendRequest(type, CWebServicesDataItem(), clubId, unionId);
}

std::pair<std::uint32_t, CStringUtf8> CWebServicesRequestor::sendRequest(int type, const CWebServicesDataItem& params,
                                                                         int clubId, int unionId)
{
    // A refused request returns id 0 with a text for the user and causes no event; an accepted one
    // returns its id with an empty text. Callers tell the two apart by the id alone.
    if (m_baseUrl.empty())
        return {0, getStringWithArg("error-message.url-not-configured", "ServicesURL")};
    // The requests carry the player's "auth": never in the clear.
    if (!isAcceptedServiceAddress(m_baseUrl))
    {
        if (g_webRequestorLogger.level() <= zad::base::logging::kLevelError)
        {
            CStringUtf8 text("Web API request refused, its address is not https: ");
            text += redactUrlForLog(m_baseUrl);
            g_webRequestorLogger.log(zad::base::logging::kLevelError, text.c_str());
        }
        return {0, CStringBundle::getGlobalText("error-message.operation-failed")};
    }
    const CStringUtf8 path = buildRequestPath(type, params, clubId, unionId);
    const web_api::RequestKind* kind = web_api::findRequestKind(type);
    if (path.empty() || !kind)
    {
        CStringUtf8 number;
        number << type;
        return {0, getStringWithArg("error-message.web-service.unknown-request-type", number)};
    }
    // Walks the parameters in the item's key order, so equal parameters give an equal address,
    // which the search for a running GET further down depends on. Only each child's own text is
    // sent; its children are not.
    const auto appendQuery = [&](CStringUtf8 url) {
        for (const auto& [key, child] : params.children)
            url = m_addresses->appendUrlParameters(url, key, child.value);
        return url;
    };
    CStringUtf8 url = m_baseUrl;
    url += path;
    const bool query = kind->transport == web_api::Transport::Query;
    // The parameters are appended exactly once, either here or after the client id, as the
    // catalogue says for the type.
    if (query && web_api::queryBeforePlayerParameters(type))
        url = appendQuery(url);
    url = m_addresses->buildWebUrlDefault(url);
    if (url.empty())
        return {0, getStringWithArg("error-message.url-not-configured", "ServicesURL")};
    // Only a requestor set up with the web API key sends a client id, and for it a missing id
    // refuses the request.
    if (m_keyName == CStringUtf8(kWebApiKey))
    {
        const QByteArray clientId = Poker::common::CPokerConfiguration::instance()->webApiClientId().toUtf8();
        if (clientId.isEmpty())
            return {0, CStringBundle::getGlobalText("error-message.web-service.clientId-not-found")};
        url = m_addresses->appendUrlParameters(url, "clientId",
                                               CStringUtf8(clientId.constData(), static_cast<std::size_t>(clientId.size())));
    }
    if (query && !web_api::queryBeforePlayerParameters(type))
        url = appendQuery(url);
    if (kind->transport == web_api::Transport::Login)
        url = m_addresses->appendUrlParameters(url, "identityProvider", params.getString("identityProvider"));

    // Held by the unique_ptr until the client takes it, so the early return for a joined GET below
    // also frees it.
    auto request = std::make_unique<CNetworkRequest>(
        kind->method == web_api::Method::Get ? CNetworkRequest::kGet : CNetworkRequest::kPost, url);
    // Only these four transports add form fields. Query has already put its values into the
    // address, and Path used its value in buildRequestPath().
    switch (kind->transport)
    {
    case web_api::Transport::Form:
        for (const auto& [key, child] : params.children)
            request->addFormData(key, child.value);
        break;
    case web_api::Transport::NickValue:
        request->addFormData("nick", params.value);
        break;
    case web_api::Transport::Login:
        request->addFormData("accessToken", params.getString("accessToken"));
        break;
    case web_api::Transport::Logout:
        request->addFormData("accessToken", params.getString("accessToken"));
        request->addFormData("identityProvider", params.getString("identityProvider"));
        break;
    default:
        break;
    }
    request->ifModifiedSince = false;
    // Id 0 is kept for refusals, so the counter goes from 4294967295 to 1 instead of wrapping to
    // 0.
    m_lastRequestId = m_lastRequestId == 0xFFFFFFFFu ? 1 : m_lastRequestId + 1;
    const std::uint32_t id = m_lastRequestId;
    const bool get = request->kind == CNetworkRequest::kGet;
    if (get)
    {
        // The HTTP client drops a second GET of an address it is still fetching for us, without
        // a word: this one waits for the first one's answer instead.
        for (auto& [live, pending] : m_pending)
        {
            if (pending.get && pending.url == request->url)
            {
                // The follower gets an id of its own and is reported under it when the first
                // request finishes. The request object built for it is dropped unsent.
                pending.followers.emplace_back(type, id);
                return {id, CStringUtf8()};
            }
        }
    }
    // The entry is complete before the client gets the request, because the callbacks know a
    // request only by this pointer and skip one that is not filed.
    Pending& pending = m_pending[request.get()];
    pending.type = type;
    pending.id = id;
    pending.get = get;
    pending.url = request->url;
    // release() hands the request to the client; from here on the pointer serves only as the key
    // in m_pending.
    m_client->executeRequest(request.release(), this, true);
    return {id, CStringUtf8()};
}

void CWebServicesRequestor::requestDidStart(CNetworkClient* client, CNetworkRequest* request)
{
    if (client != m_client)
        return;
    const auto found = m_pending.find(request);
    if (found == m_pending.end())
        return;
    std::vector<std::pair<int, std::uint32_t>> started{{found->second.type, found->second.id}};
    started.insert(started.end(), found->second.followers.begin(), found->second.followers.end());
    // Callbacks may add or remove listeners, which would upset a loop over the member itself; the
    // copy keeps the loop valid, and changes count from the next event.
    const std::vector<IWebServicesRequestorEvents*> listeners = m_listeners;
    for (const auto& [type, id] : started)
    {
        for (IWebServicesRequestorEvents* listener : listeners)
            listener->webServiceRequestDidStart(this, type, static_cast<int>(id));
    }
}

// Lets the client judge an answer before it is reported. Type 6 does not answer in JSON and falls
// back to the client interface's default check; the others need an outer pair of braces, while
// full parsing waits for requestDidFinish().
bool CWebServicesRequestor::isSuccessfulAnswer(CNetworkClient* client, CNetworkRequest* request,
                                               const CStringUtf8& answer)
{
    const auto found = m_pending.find(request);
    if (client != m_client || (found != m_pending.end() && found->second.type == 6))
        return INetworkClientEvents::isSuccessfulAnswer(client, request, answer);
    return looksLikeJsonObject(answer);
}

void CWebServicesRequestor::requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                                             const CStringUtf8& answer)
{
    if (client != m_client)
        return;
    const auto found = m_pending.find(request);
    if (found == m_pending.end())
        return;
    const int type = found->second.type;
    // The first request and its followers are copied out because the erase below destroys the
    // entry.
    std::vector<std::pair<int, std::uint32_t>> finished{{type, found->second.id}};
    finished.insert(finished.end(), found->second.followers.begin(), found->second.followers.end());
    // Removed before listeners are told: one that sends the same GET again from its callback must
    // start a new request, not join one that has already finished.
    m_pending.erase(found);

    CWebServicesDataItem result;
    if (ok && type != 6)
    {
        QJsonParseError error;
        const QJsonDocument json =
            QJsonDocument::fromJson(QByteArray::fromRawData(answer.c_str(), static_cast<int>(answer.size())), &error);
        // The brace check lets malformed text such as "{x}" through, so the parser has the final
        // word. The result stays empty here, and the fallback below fills it.
        if (error.error != QJsonParseError::NoError || !json.isObject())
            ok = false;
        else
        {
            const QJsonObject reply = json.object();
            const QJsonValue code = reply.value(QStringLiteral("code"));
            if (!code.isUndefined())
            {
                // Going through a variant accepts the code as a number or as text: 5 and "5" both
                // give 5.
                const int number = code.toVariant().toInt();
                if (number != 0)
                {
                    ok = false;
                    // A non-zero code ends the matter: the result holds just "code" and "error",
                    // and the type's extraction does not run.
                    result.setCodeAndError(number, convertJsonValue(reply.value(QStringLiteral("error"))).value);
                }
                else
                {
                    // Must come before parseReply(), since it clears the result. It also leaves
                    // the result non-empty, so when the extraction fails, the fallback below does
                    // not overwrite what parseReply() stored.
                    result.setCodeAndError(0, CStringUtf8());
                    ok = parseReply(type, reply, result);
                }
            }
            else if (web_api::needsCodeEnvelope(type))
                ok = false;
            else
            {
                // No "code" at all is fine for types that do not need the envelope; they are read
                // as if it had been 0.
                result.setCodeAndError(0, CStringUtf8());
                ok = parseReply(type, reply, result);
            }
        }
    }
    // Reached with an empty result when the request itself failed, the JSON was unusable or a
    // needed "code" was absent. The answer text becomes the error, or the localised general text
    // if it is empty.
    if (!ok && result.isEmpty())
    {
        result.setCodeAndError(-1, answer);
        // Repeated under "data" because listeners such as the login helper look for the error
        // there first.
        result.children["data"].setCodeAndError(-1, answer);
    }
    // The same GETs asked meanwhile share the answer, as read for the first one.
    const std::vector<IWebServicesRequestorEvents*> listeners = m_listeners;
    // The first request comes first, then the followers in the order they joined, each with its
    // own type and id but the same result object.
    for (const auto& [followerType, id] : finished)
    {
        for (IWebServicesRequestorEvents* listener : listeners)
            listener->webServiceRequestDidFinish(this, followerType, static_cast<int>(id), ok, result);
    }
}

}  // namespace Poker::cc
