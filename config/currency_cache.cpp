/*
 * Keeps the active currencies and answers questions about them by id, by money type or by flag.
 * updateCurrency is the only method here that changes the data: it maintains the record container
 * and two indexes that point into it. Public queries take m_lock and hand out copies or plain
 * values, so no pointer outlives the lock. A failed lookup is not an error but yields a neutral
 * value such as '_', 0 or an empty string.
 */
#include "config/currency_cache.h"

#include "config/poker_configuration.h"

using Poker::CCurrencyInfo;
using zad::base::CCriticalSectionLock;

CCurrencyCache::CCurrencyCache() = default;
CCurrencyCache::~CCurrencyCache() = default;

// Adds, replaces or removes one record, matched by id. A record without kActive is a removal, and
// one for an unknown id changes nothing. The indexes store addresses of elements, so m_currencies
// must be a container that doesn't move its other elements on insertion or removal.
void CCurrencyCache::updateCurrency(const CCurrencyInfo& info)
{
    CCriticalSectionLock lock(m_lock);
    const bool active = (info.flags() & CCurrencyInfo::kActive) != 0;
    CCurrencyInfo* stored = nullptr;
    for (auto it = m_currencies.begin(); it != m_currencies.end(); ++it)
    {
        if (it->id() != info.id())
            continue;
        // Whatever the two keys hold goes, even when the money type is indexed for another record.
        m_byId.erase(it->id());
        // Must come before the record is overwritten, while it still has the old money type: if a
        // currency moves from 'R' to 'f', it is the 'R' entry that has to go.
        m_byMoneyType.erase(it->mt());
        if (active)
        {
            *it = info;
            stored = &*it;
        }
        else
        {
            m_currencies.erase(it);
        }
        // Needed after a removal too, since the erased iterator can't be advanced.
        break;
    }
    if (!active)
        return;
    if (stored == nullptr)
    {
        m_currencies.push_back(info);
        stored = &m_currencies.back();
    }
    // Changes the stored copy only; the caller's record keeps its code "R".
    if (stored->mt() == 'R' && stored->isoCode() == "R")
        stored->setIsoCode("USD");
    // The first record indexed under a key keeps it.
    m_byId.emplace(stored->id(), stored);
    m_byMoneyType.emplace(stored->mt(), stored);
}

// Takes no lock itself: the caller must hold m_lock and must finish with the pointer before
// releasing it. The same goes for findById.
const CCurrencyInfo* CCurrencyCache::findByMoneyType(int moneyType) const
{
    const auto it = m_byMoneyType.find(moneyType);
    return it == m_byMoneyType.end() ? nullptr : it->second;
}

const CCurrencyInfo* CCurrencyCache::findById(std::uint32_t id) const
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// An unknown id gives a default-constructed record, so the caller has to check what it got.
CCurrencyInfo CCurrencyCache::currencyById(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findById(id);
    return found != nullptr ? *found : CCurrencyInfo();
}

CCurrencyInfo CCurrencyCache::currencyByMoneyType(int moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found != nullptr ? *found : CCurrencyInfo();
}

int CCurrencyCache::moneyTypeOfCurrency(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findById(id);
    return found != nullptr ? found->mt() : '_';
}

std::uint32_t CCurrencyCache::currencyIdOfMoneyType(int moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found != nullptr ? found->id() : 0;
}

zad::base::CStringUtf8 CCurrencyCache::isoCodeOfCurrency(std::uint32_t id) const
{
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findById(id);
    return found != nullptr ? found->isoCode() : zad::base::CStringUtf8();
}

// One common bit is enough for true, and an unknown money type gives false. Money can thus be
// neither real, play nor custom.
bool CCurrencyCache::hasFlag(int moneyType, std::uint32_t mask) const
{
    CCriticalSectionLock lock(m_lock);
    const CCurrencyInfo* found = findByMoneyType(moneyType);
    return found != nullptr && (found->flags() & mask) != 0;
}

bool CCurrencyCache::isRealMoney(int moneyType) const
{
    return hasFlag(moneyType, CCurrencyInfo::kRealMoney);
}

bool CCurrencyCache::isPlayMoney(int moneyType) const
{
    return hasFlag(moneyType, CCurrencyInfo::kPlayMoney);
}

bool CCurrencyCache::isCustomMoney(int moneyType) const
{
    return hasFlag(moneyType, CCurrencyInfo::kCustomMoney);
}

// The first match in container order wins. A replaced record keeps its place, but one that was
// removed and comes back goes to the end, which can change the answer.
int CCurrencyCache::defaultMoneyType() const
{
    CCriticalSectionLock lock(m_lock);
    for (const CCurrencyInfo& info : m_currencies)
    {
        if (info.hasFlag(CCurrencyInfo::kActive | CCurrencyInfo::kDefault))
            return info.mt();
    }
    return '_';
}

int CCurrencyCache::defaultMoneyTypeForCreation(bool forTables) const
{
    const std::uint32_t mask = CCurrencyInfo::kActive | CCurrencyInfo::kDefault |
                               (forTables ? CCurrencyInfo::kAllowTableCreation : CCurrencyInfo::kAllowTournamentCreation);
    CCriticalSectionLock lock(m_lock);
    for (const CCurrencyInfo& info : m_currencies)
    {
        if (info.hasFlag(mask))
            return info.mt();
    }
    return '_';
}

std::vector<int> CCurrencyCache::displayMoneyTypes() const
{
    std::vector<int> types;
    CCriticalSectionLock lock(m_lock);
    for (const CCurrencyInfo& info : m_currencies)
    {
        if (info.hasFlag(CCurrencyInfo::kActive | CCurrencyInfo::kDisplayMoneyType))
            types.push_back(info.mt());
    }
    return types;
}

// The visitor runs with the lock held and must not update the cache, because that would change the
// map being walked. The reference is good only during the call; copy what is needed later.
void CCurrencyCache::forEachCurrency(const std::function<void(const CCurrencyInfo&)>& visit) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& entry : m_byId)
        visit(*entry.second);
}

// Gives the smallest amount that shows up at the displayed precision, counted in the currency's
// smallest units. With prec 4 and precShow 2 the difference is 2 digits and the result 100. It is
// 1 when the option is off, the currency is unknown or no digits are hidden.
std::int64_t CCurrencyCache::noFundsThreshold(int moneyType) const
{
    if (!Poker::common::CPokerConfiguration::instance()->useCurrencyPrecisionsForNoFundsThreshold())
        return 1;
    const CCurrencyInfo info = currencyByMoneyType(moneyType);
    if (info.id() != 0 && info.precShow() < info.prec())
    {
        const std::int64_t digits = static_cast<std::int64_t>(info.prec()) - info.precShow();
        // 10 to the power 18 is the largest power of ten that fits a signed 64-bit integer, so a
        // larger difference falls back to 1.
        return digits <= 18 ? pow10Int64(static_cast<int>(digits)) : 1;
    }
    return 1;
}
