/*
 * Fetches the product lists of the club shop and the icons of the player products.
 * requestProducts() sends a web request and records it in m_pending; webServiceRequestDidFinish()
 * matches the answer to that record, parses it into the player or the club list and tells the
 * listeners. A new player list also queues its unknown icon addresses, which are downloaded one at
 * a time: startNextDownload() begins one, requestDataReceived() stores the image and
 * requestDidFinish() starts the next. The getters answer from what has arrived so far and send
 * nothing.
 */
#include "services/club_purchasing_service.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "services/network_client.h"
#include "services/service_address.h"

namespace Poker::cc
{

namespace
{

using zad::base::CStringUtf8;

// The web API's filter of fast-purchase products, written without spaces.
CStringUtf8 fastPurchaseFilter(bool only)
{
    // For true the result is {"isFastPurchase":{"operator":"=","value":1}}.
    CStringUtf8 text("{\"isFastPurchase\":{\"operator\":\"=\",\"value\":");
    text.appendAscii(only ? '1' : '0');
    text += CStringUtf8("}}");
    return text;
}

// Text that is no number becomes 0, so one odd field does not reject the product.
std::int64_t toInt64OrZero(const CStringUtf8& text)
{
    try
    {
        return text.toInt64();
    }
    catch (const zad::base::EConversionException&)
    {
        return 0;
    }
}

// `letter` must be exactly one of the listed letters, while only the first character of the
// product's type is compared. "L" is not in the list, so products of that type never match.
bool hasKindLetter(const CClubPurchasingProduct& product, const CStringUtf8& letter)
{
    static const char kLetters[] = "IOPRSTV";
    if (letter.size() != 1 || !std::strchr(kLetters, letter.c_str()[0]) || product.type.empty())
        return false;
    return product.type.c_str()[0] == letter.c_str()[0];
}

// One product item; false when it does not fit the format.
bool parseProduct(const CWebServicesDataItem& item, CClubPurchasingProduct& product)
{
    // The callers have checked that "attributes" exists; without it this would dereference null.
    const CWebServicesDataItem& attributes = *item.find("attributes");
    product.id = item.getUInt("id");
    product.name = attributes.getString("name");
    product.description = attributes.getString("description");
    product.value = attributes.getString("value");
    product.type = attributes.getString("type");
    product.price = attributes.getString("price");
    product.icon = attributes.getString("icon");
    product.duration = attributes.getString("duration");
    product.count = attributes.getString("count");
    product.isFastPurchase = attributes.getBool("is-fast-purchase");
    // The whole text must be "L" here; the other kinds below go by the first letter alone.
    if (product.type == CStringUtf8("L"))
    {
        product.clubLevel = attributes.getString("club-level");
        product.managers = attributes.getString("managers");
        product.members = attributes.getString("members");
        product.unionsAvailable = attributes.getString("unions-available");
        return true;
    }
    const char letter = product.type.c_str()[0];
    if (letter == 'I')
        product.time = attributes.getInt("time");
    else if (letter == 'T')
    {
        product.smallBlindFrom = toInt64OrZero(attributes.getString("small-blind-from"));
        product.smallBlindTo = toInt64OrZero(attributes.getString("small-blind-to"));
        const CWebServicesDataItem* gameTypes = attributes.find("game-type");
        // A "T" product without "game-type" makes the caller reject the whole list, not just this
        // item.
        if (!gameTypes)
            return false;
        for (const auto& [key, child] : gameTypes->children)
        {
            const std::int64_t gameType = toInt64OrZero(child.value);
            // The range is checked before narrowing to int: "3000000000" is above 2147483647 and
            // is dropped. 0 also stands for unreadable text, so it is dropped too.
            if (gameType != 0 && gameType >= INT32_MIN && gameType <= INT32_MAX)
                product.gameTypes.insert(static_cast<int>(gameType));
        }
    }
    return true;
}

}  // namespace

void IClubPurchasingServiceEvents::onProductPurchased(CClubPurchasingService*, int, bool, const CStringUtf8&,
                                                      const CClubPurchasingProductPtr&)
{
}

CClubPurchasingService::CClubPurchasingService(Poker::cdm::CClientDataModel* model, CWebServicesRequestor* requestor,
                                               CNetworkClient* client)
    : m_model(model), m_requestor(requestor), m_client(client)
{
    // The second map is the inverse of this one, so the request types must differ from each other.
    // Both lookups return 0 for an unknown key, and notify() stays silent for kind 0.
    m_typeOfKind = {{kPlayerProducts, 24}, {kClubProducts, 26}};
    for (const auto& [kind, type] : m_typeOfKind)
        m_kindOfType[type] = kind;
    if (m_requestor)
        m_requestor->addEventsSink(this);
}

CClubPurchasingService::~CClubPurchasingService()
{
    if (m_requestor)
        m_requestor->removeEventsSink(this);
    // The HTTP client would call back into a service that is gone.
    m_listeners.clear();
    // Emptied before cancelling: if the cancel reports back through requestDidFinish(),
    // startNextDownload() finds nothing to start.
    m_iconQueue.clear();
    if (m_download && m_client)
        m_client->cancelRequest(this);
}

void CClubPurchasingService::addListener(IClubPurchasingServiceEvents* listener)
{
    // A listener is kept once, so adding it twice does not double its calls and one removal is
    // enough.
    if (listener && !isListener(listener))
        m_listeners.push_back(listener);
}

void CClubPurchasingService::removeListener(IClubPurchasingServiceEvents* listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

bool CClubPurchasingService::isListener(IClubPurchasingServiceEvents* listener) const
{
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

int CClubPurchasingService::typeOfKind(int kind) const
{
    const auto found = m_typeOfKind.find(kind);
    return found == m_typeOfKind.end() ? 0 : found->second;
}

int CClubPurchasingService::kindOfType(int type) const
{
    const auto found = m_kindOfType.find(type);
    return found == m_kindOfType.end() ? 0 : found->second;
}

void CClubPurchasingService::requestProducts(IClubPurchasingServiceEvents* listener, int kind, int clubId,
                                             int unionId, bool fastPurchaseOnly, bool includeIncludedProducts)
{
    const int type = typeOfKind(kind);
    // One request per type may be pending. The comparison looks at the type alone, so a call with
    // another club, union or filter also returns here, without a notification.
    if (std::any_of(m_pending.begin(), m_pending.end(), [type](const Pending& p) { return p.type == type; }))
        return;
    CWebServicesDataItem parameters;
    parameters.children["filter"].value = fastPurchaseFilter(fastPurchaseOnly);
    if (includeIncludedProducts)
        parameters.children["include"].value = "included-products";
    // Id 0 means "not sent". This start value stands when there is no requestor, so that case
    // takes the same failure path as a refused request.
    std::pair<std::uint32_t, CStringUtf8> sent{0, CStringBundle::getGlobalText("error-message.operation-failed")};
    if (m_requestor)
        sent = m_requestor->sendRequest(type, parameters, clubId, unionId);
    // On failure the listener is called before this method returns.
    if (sent.first != 0)
        m_pending.push_back({type, sent.first, listener});
    else
        notify(listener, type, false, sent.second);
}

// Builds the list aside and assigns `out` only at the end, so a false result leaves the caller's
// previous list as it was. Items without "attributes" are skipped, but one that parseProduct()
// refuses fails the whole list.
bool CClubPurchasingService::parseProductList(const CWebServicesDataItem& data, CClubPurchasingProducts& out)
{
    // Read first because the products below refer to these by id. If an id occurs twice, the later
    // item wins.
    std::map<std::uint32_t, CClubPurchasingProductPtr> included;
    if (const CWebServicesDataItem* list = data.find("included"))
    {
        for (const auto& [key, item] : list->children)
        {
            if (!item.find("attributes"))
                continue;
            auto product = std::make_shared<CClubPurchasingProduct>();
            if (!parseProduct(item, *product))
                return false;
            included[product->id] = product;
        }
    }
    CClubPurchasingProducts products;
    if (const CWebServicesDataItem* list = data.find("products"))
    {
        for (const auto& [key, item] : list->children)
        {
            if (!item.find("attributes"))
                continue;
            auto product = std::make_shared<CClubPurchasingProduct>();
            if (!parseProduct(item, *product))
                return false;
            if (const CWebServicesDataItem* relationships = item.find("relationships"))
            {
                // "relationships" may be absent, but once present it must hold "included-products"
                // with "data".
                const CWebServicesDataItem* links = relationships->find("included-products");
                const CWebServicesDataItem* linkData = links ? links->find("data") : nullptr;
                if (!linkData)
                    return false;
                for (const auto& [position, link] : linkData->children)
                {
                    // A link to an id that was not included is passed over. Products linking to
                    // the same id share one object.
                    const auto found = included.find(link.getUInt("id"));
                    if (found != included.end())
                        product->includedProducts.push_back(found->second);
                }
            }
            products.push_back(std::move(product));
        }
    }
    out = std::move(products);
    return true;
}

void CClubPurchasingService::webServiceRequestDidFinish(CWebServicesRequestor*, int type, int requestId, bool ok,
                                                        const CWebServicesDataItem& result)
{
    // Both type and id must match; answers to requests this service did not record are ignored.
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) {
        return p.type == type && p.id == static_cast<std::uint32_t>(requestId);
    });
    if (pending == m_pending.end())
        return;
    // Copied, since the erase invalidates the iterator. Erasing before notify() lets a listener
    // request the same type again from within its callback.
    const Pending record = *pending;
    m_pending.erase(pending);

    static const CWebServicesDataItem kNothing;
    // Without "data" the empty item stands in. A successful answer of that form parses as an empty
    // list, which replaces the previous one.
    const CWebServicesDataItem* found = result.find("data");
    const CWebServicesDataItem& data = found ? *found : kNothing;
    CStringUtf8 errorText;
    if (ok)
    {
        const int kind = kindOfType(type);
        CClubPurchasingProducts& list = kind == kPlayerProducts ? m_playerProducts : m_clubProducts;
        if (!parseProductList(data, list))
        {
            ok = false;
            errorText = CStringBundle::getGlobalText("error-message.operation-failed");
            qWarning().noquote() << "CClubPurchasingService: the product list of request type" << type
                                 << "does not fit the format; the previous list stays";
        }
        else if (kind == kPlayerProducts)
        {
            for (const CClubPurchasingProductPtr& product : m_playerProducts)
            {
                // The address being downloaded stays in the queue until it finishes, so this check
                // covers waiting and running downloads as well as stored icons.
                if (product->icon.empty() || m_icons.count(product->icon) ||
                    std::find(m_iconQueue.begin(), m_iconQueue.end(), product->icon) != m_iconQueue.end())
                    continue;
                // The purchases follow the web API's rule: https outside debug builds.
                if (!isAcceptedServiceAddress(product->icon))
                {
                    qWarning().noquote() << "CClubPurchasingService: an icon address is not https; not fetched:"
                                         << redactUrlForLog(product->icon).c_str();
                    continue;
                }
                m_iconQueue.push_back(product->icon);
            }
            startNextDownload();
        }
    }
    else
    {
        // The error text is looked for inside "data" first, then at the top level of the answer;
        // it may remain empty.
        errorText = data.getString("error");
        if (errorText.empty())
            errorText = result.getString("error");
    }
    notify(record.listener, type, ok, errorText);
}

// With a listener given, only that one is told; with null, the registered ones are.
void CClubPurchasingService::notify(IClubPurchasingServiceEvents* listener, int type, bool success,
                                    const CStringUtf8& errorText)
{
    const int kind = kindOfType(type);
    if (kind == 0)
        return;
    if (listener)
    {
        // The listener may have been removed while the request was pending. Its pointer is only
        // compared here, not followed, unless it is still registered.
        if (isListener(listener))
            listener->onProductsReceived(this, kind, success, errorText);
        return;
    }
    // A callback may add or remove listeners, which would upset iteration over m_listeners itself.
    // The check inside the loop skips those removed by an earlier callback.
    const std::vector<IClubPurchasingServiceEvents*> listeners = m_listeners;
    for (IClubPurchasingServiceEvents* each : listeners)
    {
        if (isListener(each))
            each->onProductsReceived(this, kind, success, errorText);
    }
}

CClubPurchasingProducts CClubPurchasingService::getProductsOf(const CStringUtf8& kindLetter) const
{
    CClubPurchasingProducts out;
    for (const CClubPurchasingProductPtr& product : m_playerProducts)
    {
        if (hasKindLetter(*product, kindLetter))
            out.push_back(product);
    }
    return out;
}

// The first product matching both letter and id decides. False means either no such product or an
// icon that is not stored, for example because its download is still running.
bool CClubPurchasingService::findProductIcon(const CStringUtf8& kindLetter, std::uint32_t productId,
                                             Poker::scl::CImage& out) const
{
    for (const CClubPurchasingProductPtr& product : m_playerProducts)
    {
        if (hasKindLetter(*product, kindLetter) && product->id == productId)
            return findImage(product->icon, out);
    }
    return false;
}

bool CClubPurchasingService::findImage(const CStringUtf8& address, Poker::scl::CImage& out) const
{
    const auto found = m_icons.find(address);
    if (found == m_icons.end())
        return false;
    out = found->second;
    return true;
}

void CClubPurchasingService::startNextDownload()
{
    // m_download doubles as the busy mark: while it is set no second download starts.
    // requestDidFinish() clears it and calls this again until the queue is empty.
    if (m_download || m_iconQueue.empty() || !m_client)
        return;
    auto request = std::make_unique<CNetworkRequest>(CNetworkRequest::kGet, m_iconQueue.front());
    // Set before executeRequest(), so that a callback during that call already recognises its
    // request. After release() this pointer no longer owns the request.
    m_download = request.get();
    m_client->executeRequest(request.release(), this, false);
}

bool CClubPurchasingService::requestDataReceived(CNetworkClient*, CNetworkRequest* request, bool ok,
                                                 const char* data, int length)
{
    if (request != m_download)
        return false;
    // A failed or oversized answer still counts as handled, hence true; no icon is stored for it.
    if (!ok || length < 0 || static_cast<std::size_t>(length) > kMaxIconBytes)
        return true;
    Poker::scl::CImage image;
    if (image.loadFromData(data, static_cast<std::size_t>(length)) && !image.isNull())
        m_icons[request->url] = image;
    else
        qWarning().noquote() << "CClubPurchasingService: an icon could not be decoded";
    return true;
}

void CClubPurchasingService::requestDidFinish(CNetworkClient*, CNetworkRequest* request, bool, const CStringUtf8&)
{
    if (request != m_download)
        return;
    // Cleared first, because startNextDownload() returns at once while it is set.
    m_download = nullptr;
    // The address leaves the queue whether or not the icon was stored, so a failing one does not
    // block those behind it. With no entry in m_icons, it is queued again by the next player list
    // that names it.
    const auto found = std::find(m_iconQueue.begin(), m_iconQueue.end(), request->url);
    if (found != m_iconQueue.end())
        m_iconQueue.erase(found);
    startNextDownload();
}

}  // namespace Poker::cc
