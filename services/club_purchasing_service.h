#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/string_utf8.h"
#include "scl/image.h"
#include "services/network_client.h"
#include "services/web_services_requestor.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{

// One item the room sells inside the client, as the web API's product list describes it.
struct CClubPurchasingProduct
{
    std::uint32_t id = 0;
    zad::base::CStringUtf8 name;
    zad::base::CStringUtf8 description;
    zad::base::CStringUtf8 value;
    // Its first character is the kind letter ("R" rabbit hunting, "I" insurance, "T" ...).
    zad::base::CStringUtf8 type;
    zad::base::CStringUtf8 price;
    // The address of its picture.
    zad::base::CStringUtf8 icon;
    zad::base::CStringUtf8 duration;
    // Club products (type exactly "L") only.
    zad::base::CStringUtf8 clubLevel;
    zad::base::CStringUtf8 managers;
    zad::base::CStringUtf8 members;
    zad::base::CStringUtf8 unionsAvailable;
    // Types beginning with "I" only.
    std::int32_t time = 0;
    zad::base::CStringUtf8 count;
    bool isFastPurchase = false;
    std::vector<std::shared_ptr<CClubPurchasingProduct>> includedProducts;
    // Types beginning with "T" only.
    std::set<int> gameTypes;
    std::int64_t smallBlindFrom = 0;
    std::int64_t smallBlindTo = 0;
};

using CClubPurchasingProductPtr = std::shared_ptr<CClubPurchasingProduct>;
using CClubPurchasingProducts = std::vector<CClubPurchasingProductPtr>;

class CClubPurchasingService;

// A listener of the purchasing service: the table player menu and the windows that offer products.
class IClubPurchasingServiceEvents
{
public:
    // A product list request has ended (kind 5 or 6).
    virtual void onProductsReceived(CClubPurchasingService* service, int kind, bool success,
                                    const zad::base::CStringUtf8& errorText) = 0;
    // Declared for purchases; the service sends none, so it is never called.
    virtual void onProductPurchased(CClubPurchasingService* service, int kind, bool success,
                                    const zad::base::CStringUtf8& errorText, const CClubPurchasingProductPtr& product);

protected:
    ~IClubPurchasingServiceEvents() = default;
};

// Fetches the player's and the clubs' product lists from the web API, keeps them with their
// icons and tells its listeners when a list has arrived. Owned by the application core; GUI thread.
class CClubPurchasingService : public IWebServicesRequestorEvents, public INetworkClientEvents
{
public:
    static constexpr int kPlayerProducts = 5;
    static constexpr int kClubProducts = 6;
    // An icon body above this is not decoded (the HTTP client already stops at 16 MiB).
    static constexpr std::size_t kMaxIconBytes = 2 * 1024 * 1024;

    // Registers with the requestor. None is owned; the model may be null; the requestor and the
    // HTTP client outlive the service.
    CClubPurchasingService(Poker::cdm::CClientDataModel* model, CWebServicesRequestor* requestor,
                           CNetworkClient* client);
    ~CClubPurchasingService();
    CClubPurchasingService(const CClubPurchasingService&) = delete;
    CClubPurchasingService& operator=(const CClubPurchasingService&) = delete;

    void addListener(IClubPurchasingServiceEvents* listener);
    void removeListener(IClubPurchasingServiceEvents* listener);

    // Asks for the product list of a kind unless one is on its way (the running request answers
    // then). A request the requestor refuses is reported to the listener at once.
    void requestProducts(IClubPurchasingServiceEvents* listener, int kind, int clubId, int unionId,
                         bool fastPurchaseOnly, bool includeIncludedProducts);

    // The player products whose type begins with the letter; only "I", "O", "P", "R", "S", "T"
    // and "V" can match.
    CClubPurchasingProducts getProductsOf(const zad::base::CStringUtf8& kindLetter) const;
    // The cached icon of the first player product of that letter and id.
    bool findProductIcon(const zad::base::CStringUtf8& kindLetter, std::uint32_t productId,
                         Poker::scl::CImage& out) const;
    bool findImage(const zad::base::CStringUtf8& address, Poker::scl::CImage& out) const;

    Poker::cdm::CClientDataModel* dataModel() const { return m_model; }
    const CClubPurchasingProducts& playerProducts() const { return m_playerProducts; }
    const CClubPurchasingProducts& clubProducts() const { return m_clubProducts; }
    // The icon addresses still to fetch, the one in flight first.
    const std::vector<zad::base::CStringUtf8>& iconQueue() const { return m_iconQueue; }

    void webServiceRequestDidFinish(CWebServicesRequestor* requestor, int type, int requestId, bool ok,
                                    const CWebServicesDataItem& result) override;
    bool requestDataReceived(CNetworkClient* client, CNetworkRequest* request, bool ok, const char* data,
                             int length) override;
    void requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    // Reads the JSON:API product list of a reply's "data" item ("products", "included"). False
    // when it does not fit the format (a "relationships" without "included-products" or its
    // "data", a "T" product without "game-type"); `out` is then untouched.
    static bool parseProductList(const CWebServicesDataItem& data, CClubPurchasingProducts& out);

private:
    struct Pending
    {
        int type;
        std::uint32_t id;
        IClubPurchasingServiceEvents* listener;
    };

    int typeOfKind(int kind) const;
    int kindOfType(int type) const;
    void notify(IClubPurchasingServiceEvents* listener, int type, bool success,
                const zad::base::CStringUtf8& errorText);
    void startNextDownload();
    bool isListener(IClubPurchasingServiceEvents* listener) const;

    Poker::cdm::CClientDataModel* m_model;
    CWebServicesRequestor* m_requestor;
    CNetworkClient* m_client;
    std::vector<IClubPurchasingServiceEvents*> m_listeners;
    CClubPurchasingProducts m_playerProducts;
    CClubPurchasingProducts m_clubProducts;
    std::map<int, int> m_typeOfKind;
    std::map<int, int> m_kindOfType;
    std::vector<Pending> m_pending;
    std::vector<zad::base::CStringUtf8> m_iconQueue;
    // The icon request in flight (its address is the queue's first), null when none runs.
    const CNetworkRequest* m_download = nullptr;
    std::map<zad::base::CStringUtf8, Poker::scl::CImage> m_icons;
};

}  // namespace Poker::cc
