#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "services/network_client.h"
#include "services/queued_notification_sink.h"
#include "services/web_services_data_item.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{

class CNotificationSinkBase;
class CWebServicesRequestor;
class INotificationFeed;

// What the requestor needs of the application core's web addresses: the player's own query
// parameters and the one way query items are added (keys and values percent-encoded there).
class IWebAddressBuilder
{
public:
    virtual zad::base::CStringUtf8 buildWebUrlDefault(const zad::base::CStringUtf8& url) const = 0;
    virtual zad::base::CStringUtf8 appendUrlParameters(const zad::base::CStringUtf8& url,
                                                       const zad::base::CStringUtf8& key,
                                                       const zad::base::CStringUtf8& value) const = 0;
    virtual ~IWebAddressBuilder() = default;
};

// A listener of the requestor: it hears every request's start and end and picks its own by id.
class IWebServicesRequestorEvents
{
public:
    virtual void webServiceRequestDidStart(CWebServicesRequestor* requestor, int type, int requestId);
    virtual void webServiceRequestDidFinish(CWebServicesRequestor* requestor, int type, int requestId, bool ok,
                                            const CWebServicesDataItem& result) = 0;

protected:
    ~IWebServicesRequestorEvents() = default;
};

// The client of the room's web API under the configured base address: builds each request type's
// address and parameters, sends it through the HTTP client and hands the JSON answer, as an item
// tree, to every listener. GUI thread.
class CWebServicesRequestor : public IQueuedNotificationSink, public INetworkClientEvents
{
public:
    static constexpr const char* kWebApiKey = "webApiUrl";

    // The model and the pump may be null (no configuration, no notifications); the others are
    // required. None is owned; all outlive the requestor, whose requests still running are
    // cancelled when it goes (the listeners hear nothing of them).
    CWebServicesRequestor(Poker::cdm::CClientDataModel* model, INotificationFeed* pump, CNetworkClient* client,
                          const zad::base::CStringUtf8& keyName, const IWebAddressBuilder* addresses);
    ~CWebServicesRequestor() override;

    // (request id, empty) when sent; (0, the localised reason) when refused. A GET of an address
    // already in flight is not sent again: it finishes when that one does, with its answer.
    std::pair<std::uint32_t, zad::base::CStringUtf8> sendRequest(int type, const CWebServicesDataItem& params,
                                                                 int clubId, int unionId);
    std::pair<std::uint32_t, zad::base::CStringUtf8> sendRequest(int type, int clubId, int unionId);

    void addEventsSink(IWebServicesRequestorEvents* sink);
    void removeEventsSink(IWebServicesRequestorEvents* sink);

    // Reads the base address again; a non-empty one always ends with "/".
    void reloadBaseUrl();
    const zad::base::CStringUtf8& baseUrl() const { return m_baseUrl; }

    // Notification 6 (the server's configuration arrived) reloads the base address.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    std::uint32_t getHandledMask() const override { return 0; }

    void requestDidStart(CNetworkClient* client, CNetworkRequest* request) override;
    void requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;
    bool isSuccessfulAnswer(CNetworkClient* client, CNetworkRequest* request,
                            const zad::base::CStringUtf8& answer) override;

protected:
    // The configured address of the key name; empty without a model.
    virtual zad::base::CStringUtf8 configuredBaseUrl() const;

private:
    Poker::cdm::CClientDataModel* m_model;
    CNetworkClient* m_client;
    std::unique_ptr<CNotificationSinkBase> m_sink;
    zad::base::CStringUtf8 m_baseUrl;
    zad::base::CStringUtf8 m_keyName;
    const IWebAddressBuilder* m_addresses;
    std::uint32_t m_lastRequestId = 0;
    std::vector<IWebServicesRequestorEvents*> m_listeners;
    // A request in flight: its type and id, and for a GET its address and the ids of the same GETs
    // asked again meanwhile, which the HTTP client would drop; they finish with it.
    struct Pending
    {
        int type = 0;
        std::uint32_t id = 0;
        bool get = false;
        zad::base::CStringUtf8 url;
        std::vector<std::pair<int, std::uint32_t>> followers;
    };
    std::map<const CNetworkRequest*, Pending> m_pending;
};

}  // namespace Poker::cc
