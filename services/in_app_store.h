#pragma once

#include <vector>

#include <QObject>

#include "base/string_utf8.h"

namespace Poker::cc
{

// A product a platform store offers, and a purchase it reported, by the store's own ids.
struct CInAppStoreProduct
{
    zad::base::CStringUtf8 productId;
};

struct CInAppStoreTransaction
{
    zad::base::CStringUtf8 orderId;
    zad::base::CStringUtf8 productId;
};

// What a platform store tells an in-app purchasing service.
class IInAppStoreEvents
{
public:
    virtual void onProductRegistered(const CInAppStoreProduct& product) = 0;
    virtual void onProductUnknown(const zad::base::CStringUtf8& productId) = 0;
    virtual void onPurchaseResponse(const CInAppStoreTransaction& transaction) = 0;

protected:
    ~IInAppStoreEvents() = default;
};

// The store of a platform with application-store purchases. The desktop client has none: no
// store object is made (least of all a static one before the application object), nothing
// registers products or starts purchases, and no store-purchase request of the web API goes out.
// The type stays for the application core's interfaces. GUI thread.
class CInAppStore : public QObject
{
    Q_OBJECT

public:
    CInAppStore();
    ~CInAppStore() override;

    void removeListener(IInAppStoreEvents* listener);
    // Logs "CInAppStore::finalizeTransaction: <order id>" and forgets the pending transaction.
    void finalizeTransaction(const CInAppStoreTransaction& transaction);
    // The first pending transaction of the product, or null.
    const CInAppStoreTransaction* findTransactionByProduct(const zad::base::CStringUtf8& productId) const;

    std::size_t listenerCount() const noexcept { return m_listeners.size(); }
    std::size_t productCount() const noexcept { return m_products.size(); }
    std::size_t pendingCount() const noexcept { return m_pending.size(); }

private:
    std::vector<IInAppStoreEvents*> m_listeners;
    std::vector<CInAppStoreProduct> m_products;
    std::vector<CInAppStoreTransaction> m_pending;
};

// The in-app purchasing service of a platform store, one for the player's purchases and one for
// clubs'. The desktop client never creates one: the application core's two slots stay empty.
class CInAppPurchasingService : public IInAppStoreEvents
{
public:
    virtual ~CInAppPurchasingService() = default;
};

}  // namespace Poker::cc
