/*
 * Checks the currency cache by feeding it hand-built records through updateCurrency and then
 * asking the look-ups what they see. Updates are the only way in: an active record is stored or
 * replaces the one with its id, and an inactive one takes the stored record out. The cache answers
 * by id, by money type and in list order, so most tests compare several look-ups after one update
 * to show that they agree. Every test builds its own cache, but the threshold test also flips a
 * switch on the shared configuration instance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "protocol/records/currency_info.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_currency_cache_test
{

using Poker::CCurrencyInfo;

namespace
{

// Builds a record with just the fields these tests vary. Both precisions default to 2, so a record
// that doesn't name them has no difference between stored and shown digits.
CCurrencyInfo currency(std::uint32_t id, int mt, std::uint32_t flags, const char* iso = "", int prec = 2,
                       int precShow = 2)
{
    CCurrencyInfo info;
    info.setId(id);
    info.setMt(mt);
    info.setFlags(flags);
    info.setIsoCode(iso);
    info.setPrec(prec);
    info.setPrecShow(precShow);
    return info;
}

constexpr std::uint32_t kActive = CCurrencyInfo::kActive;
constexpr std::uint32_t kDefault = CCurrencyInfo::kDefault;

std::vector<int> listOrder(const CCurrencyCache& cache)
{
    // Display money types walk the currency list in order.
    return cache.displayMoneyTypes();
}

TEST(CurrencyCacheTest, EmptyCacheAnswersDefaults)
{
    const CCurrencyCache cache;
    // A miss is answered with a default record, not an error: id 0 and money type '_' are the
    // values that mean "not found" throughout these tests.
    EXPECT_EQ(cache.currencyByMoneyType('R').id(), 0u);
    EXPECT_EQ(cache.currencyByMoneyType('R').mt(), '_');
    EXPECT_EQ(cache.currencyById(5).id(), 0u);
    EXPECT_EQ(cache.moneyTypeOfCurrency(5), '_');
    EXPECT_EQ(cache.currencyIdOfMoneyType('R'), 0u);
    EXPECT_TRUE(cache.isoCodeOfCurrency(5).empty());
    EXPECT_EQ(cache.defaultMoneyType(), '_');
    EXPECT_EQ(cache.defaultMoneyTypeForCreation(true), '_');
    EXPECT_TRUE(cache.displayMoneyTypes().empty());
    EXPECT_FALSE(cache.isRealMoney('R'));
    int calls = 0;
    cache.forEachCurrency([&](const CCurrencyInfo&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(CurrencyCacheTest, StoresActiveRecordsOnly)
{
    CCurrencyCache cache;
    // Without kActive a record for an id the cache doesn't hold is ignored, so the look-up by
    // money type still gives 0. The same id is accepted once the flag is set.
    cache.updateCurrency(currency(1, 'A', 0));
    EXPECT_EQ(cache.currencyIdOfMoneyType('A'), 0u);
    cache.updateCurrency(currency(1, 'A', kActive | CCurrencyInfo::kRealMoney, "EUR"));
    EXPECT_EQ(cache.currencyIdOfMoneyType('A'), 1u);
    EXPECT_EQ(cache.moneyTypeOfCurrency(1), 'A');
    EXPECT_EQ(cache.isoCodeOfCurrency(1), "EUR");
    EXPECT_TRUE(cache.isRealMoney('A'));
    EXPECT_FALSE(cache.isPlayMoney('A'));
    EXPECT_FALSE(cache.isCustomMoney('A'));
}

TEST(CurrencyCacheTest, ActivateDeactivateReactivate)
{
    // The display flag is on every record here because the order is read through
    // displayMoneyTypes.
    const std::uint32_t display = kActive | CCurrencyInfo::kDisplayMoneyType;
    CCurrencyCache cache;
    cache.updateCurrency(currency(1, 'A', display));
    cache.updateCurrency(currency(2, 'B', display));
    cache.updateCurrency(currency(3, 'E', display));
    EXPECT_EQ(listOrder(cache), (std::vector<int>{'A', 'B', 'E'}));

    // An update keeps the record's place.
    cache.updateCurrency(currency(1, 'A', display, "XAA", 4, 2));
    EXPECT_EQ(listOrder(cache), (std::vector<int>{'A', 'B', 'E'}));
    EXPECT_EQ(cache.currencyById(1).prec(), 4);

    // Deactivation removes it from every look-up.
    cache.updateCurrency(currency(1, 'A', CCurrencyInfo::kDisplayMoneyType));
    EXPECT_EQ(listOrder(cache), (std::vector<int>{'B', 'E'}));
    EXPECT_EQ(cache.currencyById(1).id(), 0u);
    EXPECT_EQ(cache.currencyIdOfMoneyType('A'), 0u);
    EXPECT_EQ(cache.moneyTypeOfCurrency(1), '_');

    // Back again: at the end of the list.
    cache.updateCurrency(currency(1, 'A', display));
    EXPECT_EQ(listOrder(cache), (std::vector<int>{'B', 'E', 'A'}));
    EXPECT_EQ(cache.currencyIdOfMoneyType('A'), 1u);

    // An unknown inactive record changes nothing.
    cache.updateCurrency(currency(9, 'W', 0));
    EXPECT_EQ(listOrder(cache), (std::vector<int>{'B', 'E', 'A'}));

    // The set ignores order and repeats; it shows only which ids were visited, including the one
    // that was removed and came back.
    std::set<std::uint32_t> ids;
    cache.forEachCurrency([&](const CCurrencyInfo& info) {
        ids.insert(info.id());
        EXPECT_EQ(cache.currencyById(info.id()).id(), info.id());  // the lock is re-entrant
    });
    EXPECT_EQ(ids, (std::set<std::uint32_t>{1, 2, 3}));
}

TEST(CurrencyCacheTest, MoneyTypeChange)
{
    CCurrencyCache cache;
    cache.updateCurrency(currency(4, 'A', kActive));
    // Same id, new money type: the index entry under 'A' has to go along with the change, or 'A'
    // would still lead to currency 4.
    cache.updateCurrency(currency(4, 'B', kActive));
    EXPECT_EQ(cache.currencyIdOfMoneyType('A'), 0u);
    EXPECT_EQ(cache.currencyIdOfMoneyType('B'), 4u);
    EXPECT_EQ(cache.moneyTypeOfCurrency(4), 'B');
}

TEST(CurrencyCacheTest, SharedMoneyTypeIndexesFirstCome)
{
    CCurrencyCache cache;
    cache.updateCurrency(currency(1, 'A', kActive));
    cache.updateCurrency(currency(2, 'A', kActive));
    // Both records are stored and can be found by id, but the index has one place per money type
    // and the earlier record keeps it.
    EXPECT_EQ(cache.currencyIdOfMoneyType('A'), 1u);
    EXPECT_EQ(cache.currencyById(2).mt(), 'A');
    // Updating the second takes out whatever the key held; the first is not indexed again.
    cache.updateCurrency(currency(2, 'A', kActive, "X"));
    EXPECT_EQ(cache.currencyIdOfMoneyType('A'), 2u);
}

TEST(CurrencyCacheTest, IsoCodeOfRealMoney)
{
    struct Case
    {
        int mt;
        const char* iso;
        const char* stored;
    };
    // Only the exact pair of money type 'R' and code "R" is rewritten, to "USD". Another money
    // type with "R", or a lower-case "r", is stored as sent.
    const Case cases[] = {{'R', "R", "USD"}, {'R', "EUR", "EUR"}, {'A', "R", "R"}, {'R', "r", "r"}};
    for (const Case& c : cases)
    {
        CCurrencyCache cache;
        const CCurrencyInfo sent = currency(7, c.mt, kActive, c.iso);
        cache.updateCurrency(sent);
        EXPECT_EQ(std::string(cache.isoCodeOfCurrency(7).c_str()), c.stored) << c.iso;
        EXPECT_EQ(std::string(cache.currencyByMoneyType(c.mt).isoCode().c_str()), c.stored) << c.iso;
        // The rewrite is done on the cache's own copy; the caller's record keeps its code.
        EXPECT_EQ(std::string(sent.isoCode().c_str()), c.iso);
    }
}

TEST(CurrencyCacheTest, DefaultMoneyTypes)
{
    CCurrencyCache cache;
    cache.updateCurrency(currency(1, 'P', kActive | CCurrencyInfo::kPlayMoney));
    cache.updateCurrency(currency(2, 'A', kActive | kDefault | CCurrencyInfo::kAllowTournamentCreation));
    cache.updateCurrency(currency(3, 'R', kActive | kDefault | CCurrencyInfo::kAllowTableCreation));
    // 'P' comes first in the list but lacks kDefault, so the first record with that flag, 'A', is
    // the answer.
    EXPECT_EQ(cache.defaultMoneyType(), 'A');
    // The argument picks the creation flag that must be present: true asks for table creation,
    // which only 'R' has, and false for tournament creation, which only 'A' has.
    EXPECT_EQ(cache.defaultMoneyTypeForCreation(true), 'R');
    EXPECT_EQ(cache.defaultMoneyTypeForCreation(false), 'A');
    EXPECT_TRUE(cache.isPlayMoney('P'));
}

TEST(CurrencyCacheTest, NoFundsThreshold)
{
    // The cache isn't handed this object, yet its threshold depends on the switch set here. The
    // test ends with the switch off.
    auto* config = Poker::common::CPokerConfiguration::instance();
    CCurrencyCache cache;
    cache.updateCurrency(currency(1, 'A', kActive, "", 4, 2));
    cache.updateCurrency(currency(2, 'B', kActive, "", 2, 2));
    cache.updateCurrency(currency(3, 'E', kActive, "", 40, 2));

    struct Case
    {
        int mt;
        std::int64_t withSwitch;
    };
    // With the switch on, the threshold is ten to the power of prec minus precShow: 4 - 2 gives
    // 100 for 'A' and 2 - 2 gives 1 for 'B'. For 'E' the power would be 38, too large for 64 bits,
    // and the answer falls back to 1, as it does for 'Z', which isn't stored.
    const Case cases[] = {{'A', 100}, {'B', 1}, {'E', 1}, {'Z', 1}};
    config->setUseCurrencyPrecisionsForNoFundsThreshold(true);
    for (const Case& c : cases)
        EXPECT_EQ(cache.noFundsThreshold(c.mt), c.withSwitch) << static_cast<char>(c.mt);
    config->setUseCurrencyPrecisionsForNoFundsThreshold(false);
    for (const Case& c : cases)
        EXPECT_EQ(cache.noFundsThreshold(c.mt), 1) << static_cast<char>(c.mt);
}

}  // namespace

}  // namespace zad_currency_cache_test
