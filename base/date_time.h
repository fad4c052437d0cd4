#pragma once

#include <cstdint>
#include <ctime>

#include "base/string_utf8.h"

namespace zad::base
{

// Date-time texts "YYYY-MM-DD hh:mm:ss", always UTC, on 32-bit time (1970-01-01 00:00:00 to
// 2038-01-19 03:14:07). "0000-00-00 00:00:00" (the zero date-time) means not set.

// The shared zero date-time text.
const CStringUtf8& zeroDateTime();
CStringUtf8 initZeroDateTime();

// The current UTC time (clock::utcNowSeconds) as a date-time text.
CStringUtf8 utcNowAsString();
CStringUtf8 utcNow();

// Raises ELogicError "Wrong date time format: " + text.
std::tm parseDateTime(const CStringUtf8& text);
CStringUtf8 formatDateTime(const std::tm& fields);

// Moves the text; the zero date-time and times outside the range give the zero date-time.
CStringUtf8 addSeconds(const CStringUtf8& text, std::int32_t seconds);
// a minus b; a text outside the range raises EInvalidArgument "timeDiff wrong argument: " + text.
std::int32_t timeDiff(const CStringUtf8& a, const CStringUtf8& b);
std::int64_t timeDiffMs(const CStringUtf8& a, const CStringUtf8& b);
// Move the text in place by the whole seconds of the amount (fraction dropped toward zero).
void addMilliseconds(CStringUtf8& text, std::int64_t milliseconds);
void subtractMilliseconds(CStringUtf8& text, std::int64_t milliseconds);

// The same texts on 64-bit time, for times that must outlive 2038 (the start token, count-downs
// stamped with a text): from 1970-01-01 00:00:00 to 9999-12-31 23:59:59. Outside that range
// the current time raises as utcNowAsString does, and a text (the zero date-time included) as
// timeDiff does.
CStringUtf8 utcNowAsString64();
std::int64_t timeDiff64(const CStringUtf8& a, const CStringUtf8& b);

// "%d:%.2d" of the minutes and the remaining seconds.
CStringUtf8 formatMinSec(std::int32_t seconds);

}  // namespace zad::base
