#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "base/critical_section.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
#include "protocol/records/currency_info.h"

// The currencies that the server marks active, fed one record at a time by the currency-list
// handler on the data model's worker thread and read from any thread. One re-entrant lock
// guards everything; answers are copies, and a currency that is not held answers as a default
// record (id 0, money type '_'). The cache is never emptied: later lists update it.
class CCurrencyCache
{
public:
    CCurrencyCache();
    ~CCurrencyCache();
    CCurrencyCache(const CCurrencyCache&) = delete;
    CCurrencyCache& operator=(const CCurrencyCache&) = delete;

    // Stores, updates in place or removes one received record (only active records are held).
    void updateCurrency(const Poker::CCurrencyInfo& info);

    Poker::CCurrencyInfo currencyById(std::uint32_t id) const;
    Poker::CCurrencyInfo currencyByMoneyType(int moneyType) const;
    int moneyTypeOfCurrency(std::uint32_t id) const;
    std::uint32_t currencyIdOfMoneyType(int moneyType) const;
    zad::base::CStringUtf8 isoCodeOfCurrency(std::uint32_t id) const;
    bool isRealMoney(int moneyType) const;
    bool isPlayMoney(int moneyType) const;
    bool isCustomMoney(int moneyType) const;
    // The first held currency flagged default, or '_'.
    int defaultMoneyType() const;
    // The same, among those that allow creating tables (true) or tournaments (false).
    int defaultMoneyTypeForCreation(bool forTables) const;
    // The letters of the display money types, in the order the currencies arrived.
    std::vector<int> displayMoneyTypes() const;
    // Calls `visit` for every held record under the lock (it may call the cache again, on the
    // same thread, but must not wait for another thread).
    void forEachCurrency(const std::function<void(const Poker::CCurrencyInfo&)>& visit) const;
    // The smallest amount that counts as funds at a table of the money type: 1, or, when the
    // program configuration asks for it, 10 to the digits that the currency does not show.
    std::int64_t noFundsThreshold(int moneyType) const;

private:
    const Poker::CCurrencyInfo* findByMoneyType(int moneyType) const;
    const Poker::CCurrencyInfo* findById(std::uint32_t id) const;
    bool hasFlag(int moneyType, std::uint32_t mask) const;

    mutable zad::base::CCriticalSection m_lock;
    // In the order the records entered; a list keeps the indexes' pointers valid.
    std::list<Poker::CCurrencyInfo> m_currencies;
    std::unordered_map<std::uint32_t, Poker::CCurrencyInfo*, Poker::cdm::CIdHash> m_byId;
    std::unordered_map<int, Poker::CCurrencyInfo*> m_byMoneyType;
};
