#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CCurrencyInfo;
}

// Client helpers shared by the windows, the lobby lists and the application core: avatar paths,
// amounts in the display money type, and small text utilities. No state of their own.

// "<id mod 1000>/<id>.png".
zad::base::CStringUtf8 avatarFileName(std::uint32_t playerId);
// The base folder with "/" and "avatars/" added when missing, then avatarFileName.
zad::base::CStringUtf8 avatarFilePath(const zad::base::CStringUtf8& baseFolder, std::uint32_t playerId);

// A value in major units of the display money type turned into an amount of the money type
// (the rate money type -> display type, inverted); the unconverted amount when that fails.
std::int64_t fromDisplayAmount(double value, int moneyType, int displayType);
// toDisplayMoney, then `currency` filled with the currency of the result's money type.
std::int64_t toDisplayAmount(std::int64_t amount, int moneyType, Poker::CCurrencyInfo& currency, int displayType);
// The amount in the display money type, written with the separators of the user's language
// when the currency follows the system locale.
zad::base::CStringUtf8 formatMoneyAmount(std::int64_t amount, int moneyType, int displayType, bool withPattern,
                                         bool leadingZero, bool zeroFraction);
// Whether the amount shows as something other than 0 at the currency's display precision.
bool isNonZeroAtDisplayPrecision(std::int64_t amount, int moneyType, int displayType);

// Rounds half away from zero; NaN gives 0 and values beyond 32 bits the end of the range.
std::int32_t roundToInt(double value);

// A line feed appended unless the text is empty or already ends with one.
zad::base::CStringUtf8 ensureTrailingNewline(const zad::base::CStringUtf8& text);
// Replaces every occurrence, left to right, continuing after each replacement; an empty search
// text changes nothing.
void replaceAll(zad::base::CStringUtf8& text, const zad::base::CStringUtf8& search,
                const zad::base::CStringUtf8& replacement);
// The lower-cased scheme before the first "://" when it is made of letters only; else empty.
zad::base::CStringUtf8 urlScheme(const zad::base::CStringUtf8& address);
