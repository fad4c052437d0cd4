#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::utils
{

// Period and date-range texts of the hand history, cashier and statistics views. Labels come
// from the global strings; dates are local dates of the wall clock (base/clock.h). GUI thread.

// The seconds as days, hours, minutes and seconds, each part "<n> <label>" with a blank between
// parts; a part is shown when it is not zero and the precision reaches it (days from 0, hours
// from 1, minutes from 2, seconds from 3), so 0 seconds or a precision below 0 give "".
zad::base::CStringUtf8 secondsToString(std::uint32_t seconds, std::int32_t precision);

// From 00:00:00 of today, of the day 7 days before or of the day 30 days before, to 23:59:59 of
// today, in local time as "yyyy-MM-dd hh:mm:ss". The texts name calendar days, also on a day
// whose midnight a daylight-saving change skips.
void todayRange(zad::base::CStringUtf8& start, zad::base::CStringUtf8& end);
void lastWeekRange(zad::base::CStringUtf8& start, zad::base::CStringUtf8& end);
void lastMonthRange(zad::base::CStringUtf8& start, zad::base::CStringUtf8& end);

}  // namespace Poker::utils
