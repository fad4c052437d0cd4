#include "services/in_app_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "base/logging/logging_manager.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_in_app_store_test
{

namespace
{

using Poker::cc::CInAppStore;
using Poker::cc::CInAppStoreTransaction;

std::size_t linesLogged(const std::string& text)
{
    const std::string all = zad::base::logging::CLoggingManager::instance().startupText().c_str();
    const std::string needle = "[CC.InAppStore] " + text + "\n";
    std::size_t count = 0;
    for (std::size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
        ++count;
    return count;
}

// The desktop store stays empty: nothing can be found or bought, finishing a purchase only logs.
TEST(InAppStore, StaysEmptyAndOnlyLogsAFinishedTransaction)
{
    CInAppStore store;
    EXPECT_EQ(store.findTransactionByProduct("chips-100"), nullptr);
    const std::size_t before = linesLogged("CInAppStore::finalizeTransaction: order-7");
    store.finalizeTransaction(CInAppStoreTransaction{"order-7", "chips-100"});
    EXPECT_EQ(linesLogged("CInAppStore::finalizeTransaction: order-7"), before + 1);
    store.removeListener(nullptr);
    EXPECT_EQ(store.listenerCount(), 0u);
    EXPECT_EQ(store.productCount(), 0u);
    EXPECT_EQ(store.pendingCount(), 0u);
}

}  // namespace

}  // namespace zad_in_app_store_test
