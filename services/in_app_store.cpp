#include "services/in_app_store.h"

#include <algorithm>

#include "base/log_levels.h"
#include "base/logging/logger.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger& storeLogger()
{
    static zad::base::logging::CLogger logger("CC.InAppStore");
    return logger;
}

}  // namespace

CInAppStore::CInAppStore() = default;
CInAppStore::~CInAppStore() = default;

void CInAppStore::removeListener(IInAppStoreEvents* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void CInAppStore::finalizeTransaction(const CInAppStoreTransaction& transaction)
{
    if (storeLogger().level() <= zad::base::logging::kLevelInfo)
    {
        CStringUtf8 text("CInAppStore::finalizeTransaction: ");
        text += transaction.orderId;
        storeLogger().log(zad::base::logging::kLevelInfo, text.c_str());
    }
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const CInAppStoreTransaction& t) { return t.orderId == transaction.orderId; }),
                    m_pending.end());
}

const CInAppStoreTransaction* CInAppStore::findTransactionByProduct(const CStringUtf8& productId) const
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&](const CInAppStoreTransaction& t) { return t.productId == productId; });
    return found != m_pending.end() ? &*found : nullptr;
}

}  // namespace Poker::cc
