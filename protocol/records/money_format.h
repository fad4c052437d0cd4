#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/records/currency_info.h"  // groupDigits, pow10Int64

// The money functions shared by every window and record text. Amounts are signed 64-bit counts
// of the minor unit of their money type; money types are one-letter codes, '_' none and 'T'
// tournament chips, which are never converted or rescaled. Currencies and exchange rates come
// from the registered currency source (CCurrencySourceHolder); without one, or for a money type
// it does not know, a default currency formats the amount as a plain integer. Stateless: any
// thread may call them.

// Converts an amount between money types with the server's rate (from -> to, or with `inverse`
// the rate to -> from, inverted) and the two precisions; rounds half away from zero. False,
// with `out` untouched, when a currency or the rate is missing, the rate is not positive, a
// money type is 'T', or the result is not a finite 64-bit number.
bool convertMoney(std::int64_t amount, int fromType, int toType, bool inverse, std::int64_t& out);

// The amount in the display money type when that is set ('_' is not), differs, the amount is
// not in tournament chips and the conversion succeeds; otherwise the amount itself, and the
// display type becomes the money type. Afterwards `displayType` names the result's money type.
std::int64_t toDisplayMoney(std::int64_t amount, int moneyType, int& displayType);

// The amount's text in its currency (converted into `displayType` first when that applies):
// `withPattern` applies the currency's format template, `leadingZero` writes the 0 before the
// fraction of an amount below one unit, `zeroFraction` writes the zeros of a whole amount.
zad::base::CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool withPattern, bool leadingZero,
                                   bool zeroFraction, int displayType = '_');

// The amount in its own currency with the pattern and a leading zero, padded with blanks on the
// left to `width` characters (a longer text is not cut).
zad::base::CStringUtf8 formatMoneyPadded(std::int64_t amount, int moneyType, int width);

// For edit fields: converted like formatMoney, no pattern, a leading zero, the zero fraction and
// no digit grouping.
zad::base::CStringUtf8 formatMoneyPlain(std::int64_t amount, int moneyType, int displayType);

// The amount in whole currency units ('T' unchanged), and back; the caller rounds.
double moneyToMajorUnits(std::int64_t value, int moneyType);
double majorUnitsToMoney(double value, int moneyType);

// The nearest 64-bit integer, halves away from zero (2.5 gives 3, -2.5 gives -3); NaN gives 0
// and values beyond the range give its end.
std::int64_t roundToInt64(double value);
