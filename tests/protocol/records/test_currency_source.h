/*
 * Supplies currency data to money code under test without a real source. A test fills the maps
 * through addCurrency and addRate, and the code under test reaches them through the two lookup
 * overrides. The fixture at the end ties the source's registration to the life of one test.
 */
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "base/string_utf8.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/currency_source.h"

// An in-memory currency source (currencies by money type, rates by (from, to)), shared by the
// money tests of the records and of the client utilities.
class CTestCurrencySource : public Poker::ICurrencyInfoSource
{
public:
    void addCurrency(int mt, int prec, int precShow, const char* groupSep = "", int groupType = '_',
                     const char* format = "%1", std::uint32_t extraFlags = 0)
    {
        Poker::CCurrencyInfo info;
        // Ids count up from 1 in order of adding. They stay distinct only while each money type is
        // added once, since adding a type again replaces its entry and the map does not grow.
        info.setId(static_cast<std::uint32_t>(m_currencies.size() + 1));
        info.setMt(mt);
        info.setPrec(prec);
        info.setPrecShow(precShow);
        info.setDigitGroupSep(groupSep);
        info.setDigitGroupType(groupType);
        info.setFormat(format);
        // Added currencies are always active; extraFlags can add bits but not clear that one.
        info.setFlags(Poker::CCurrencyInfo::kActive | extraFlags);
        m_currencies[mt] = info;
    }
    // One direction only: a rate from 1 to 2 does not answer a lookup from 2 to 1.
    void addRate(int from, int to, std::int64_t rate, std::uint32_t precision)
    {
        m_rates[{from, to}] = {rate, precision};
    }

    // Matches on the money type alone and ignores both texts. On a miss it returns false and
    // leaves info untouched.
    bool getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType, const zad::base::CStringUtf8&, const zad::base::CStringUtf8&) override
    {
        const auto it = m_currencies.find(moneyType);
        if (it == m_currencies.end())
            return false;
        info = it->second;
        return true;
    }
    bool getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate, int from, int to) override
    {
        const auto it = m_rates.find({from, to});
        if (it == m_rates.end())
            return false;
        rate.setMtf(from);
        rate.setMtt(to);
        rate.setEr(it->second.first);
        rate.setPrec(it->second.second);
        return true;
    }

private:
    std::map<int, Poker::CCurrencyInfo> m_currencies;
    std::map<std::pair<int, int>, std::pair<std::int64_t, std::uint32_t>> m_rates;
};

// Registers a fresh source for one test and unregisters it afterwards.
class CurrencySourceTest : public testing::Test
{
protected:
    void SetUp() override { CCurrencySourceHolder::setSource(&source); }
    // Clears the registration while source still exists, since the fixture and its member are
    // destroyed right after. A derived fixture that overrides SetUp or TearDown has to call these.
    void TearDown() override { CCurrencySourceHolder::setSource(nullptr); }

    CTestCurrencySource source;
};

