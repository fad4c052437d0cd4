#pragma once

#include "base/string_utf8.h"

namespace Poker
{

class CCurrencyInfo;
class CCurrencyExchangeRateInfo;

// Where the money functions find currencies by money-type letter and exchange rates between two
// money types. The data model supplies the one implementation and registers it with
// CCurrencySourceHolder.
class ICurrencyInfoSource
{
public:
    virtual ~ICurrencyInfoSource() = default;
    // Fills `info` for the money type; whether the source knows one. The two texts are passed
    // empty by the money functions.
    virtual bool getCurrencyInfo(CCurrencyInfo& info, int moneyType, const zad::base::CStringUtf8& text1,
                                 const zad::base::CStringUtf8& text2) = 0;
    // Fills `rate` for the pair of money types (from, to); whether one exists.
    virtual bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int fromMoneyType, int toMoneyType) = 0;
};

}  // namespace Poker

// The process-wide holder of the registered currency source (never owned). The first
// registration wins; the owner unregisters with setSource(nullptr) before it goes away.
class CCurrencySourceHolder
{
public:
    // Registers the source when none is registered; null unregisters.
    static void setSource(Poker::ICurrencyInfoSource* source);
    static Poker::ICurrencyInfoSource* source();
    // False when no source is registered or it does not know the money type.
    static bool getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType);
    static bool getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate, int fromMoneyType, int toMoneyType);
};
