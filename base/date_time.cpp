#include "base/date_time.h"

#include <cstdio>
#include <limits>

#include "base/clock.h"
#include "base/exception.h"

namespace zad::base
{

namespace
{

// Calendar arithmetic on the proleptic Gregorian calendar, all in UTC: the machine's time zone and
// its daylight saving never take part.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::tm breakDown(std::int64_t t)
{
    std::tm tm{};
    const std::int64_t days = floorDiv(t, 86400);
    const std::int64_t secs = t - days * 86400;
    std::int64_t y;
    int m;
    int d;
    civilFromDays(days, y, m, d);
    tm.tm_sec = static_cast<int>(secs % 60);
    tm.tm_min = static_cast<int>((secs / 60) % 60);
    tm.tm_hour = static_cast<int>(secs / 3600);
    tm.tm_mday = d;
    tm.tm_mon = m - 1;
    tm.tm_year = static_cast<int>(y - 1900);
    tm.tm_wday = static_cast<int>(floorDiv(days + 4, 7) * -7 + days + 4);
    tm.tm_yday = static_cast<int>(days - daysFromCivil(y, 1, 1));
    tm.tm_isdst = 0;
    return tm;
}

std::int64_t secondsOf(const std::tm& tm)
{
    return daysFromCivil(static_cast<std::int64_t>(tm.tm_year) + 1900,
                         static_cast<std::int64_t>(tm.tm_mon) + 1, tm.tm_mday) *
               86400 +
           static_cast<std::int64_t>(tm.tm_hour) * 3600 + static_cast<std::int64_t>(tm.tm_min) * 60 +
           tm.tm_sec;
}

// The fields read as UTC on 32-bit time: false outside 1970-01-01 00:00:00 .. 2038-01-19 03:14:07.
bool toTime32(const std::tm& tm, std::int64_t& t)
{
    t = secondsOf(tm);
    return t >= 0 && t <= std::numeric_limits<std::int32_t>::max();
}

// The range of the texts themselves: 1970-01-01 00:00:00 .. 9999-12-31 23:59:59.
bool fitsText(std::int64_t t)
{
    return t >= 0 && t < daysFromCivil(10000, 1, 1) * 86400;
}

bool fitsTime32(std::int64_t t)
{
    return t >= 0 && t <= std::numeric_limits<std::int32_t>::max();
}

[[noreturn]] void throwFormatError(const CStringUtf8& text)
{
    CStringUtf8 message(256);
    message.append("Wrong date time format: ");
    message.append(text.begin(), text.end());
    throw ELogicError(message);
}

bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool readDigits(const char* p, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i)
    {
        if (p[i] < '0' || p[i] > '9')
            return false;
        value = value * 10 + (p[i] - '0');
    }
    return true;
}

void appendTwoDigits(CStringUtf8& out, int value)
{
    if (value < 10)
        out.append("0");
    out << static_cast<std::int32_t>(value);
}

CStringUtf8 addSecondsWide(const CStringUtf8& text, std::int64_t seconds)
{
    if (text == zeroDateTime())
        return zeroDateTime();
    std::int64_t t;
    if (!toTime32(parseDateTime(text), t))
        return zeroDateTime();
    // |seconds| is at most about 9.2e15 here, far from the 64-bit limits.
    const std::int64_t moved = t + seconds;
    if (!fitsTime32(moved))
        return zeroDateTime();
    return formatDateTime(breakDown(moved));
}

}  // namespace

const CStringUtf8& zeroDateTime()
{
    static const CStringUtf8 zero = initZeroDateTime();
    return zero;
}

CStringUtf8 initZeroDateTime()
{
    return CStringUtf8("0000-00-00 00:00:00");
}

CStringUtf8 utcNowAsString()
{
    const std::int64_t now = clock::utcNowSeconds();
    if (!fitsTime32(now))
        throw ELogicError("The call to gmtime_s in utcNowAsString() has failed.");
    return formatDateTime(breakDown(now));
}

CStringUtf8 utcNow()
{
    return utcNowAsString();
}

std::tm parseDateTime(const CStringUtf8& text)
{
    std::tm tm{};
    if (text == zeroDateTime())
        return tm;
    const char* p = text.c_str();
    if (text.size() != 19 || p[4] != '-' || p[7] != '-')
        throwFormatError(text);
    int year, month, day, hour, minute, second;
    if (!readDigits(p, 4, year) || !readDigits(p + 5, 2, month) || !readDigits(p + 8, 2, day) ||
        !readDigits(p + 11, 2, hour) || !readDigits(p + 14, 2, minute) || !readDigits(p + 17, 2, second))
        throwFormatError(text);
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year <= 1900 || month < 1 || month > 12 || day < 1)
        throwFormatError(text);
    const int monthDays = kMonthDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    if (day > monthDays)
        throwFormatError(text);
    // Hours, minutes and seconds beyond their range carry into the next unit.
    const std::int64_t t = daysFromCivil(year, month, day) * 86400 + static_cast<std::int64_t>(hour) * 3600 +
                           static_cast<std::int64_t>(minute) * 60 + second;
    // A carry past 9999-12-31 23:59:59 gives a five-digit year, a time that no text of this
    // format can hold: its own text would not parse again.
    if (t >= daysFromCivil(10000, 1, 1) * 86400)
        throwFormatError(text);
    return breakDown(t);
}

CStringUtf8 formatDateTime(const std::tm& f)
{
    if (f.tm_sec == 0 && f.tm_min == 0 && f.tm_hour == 0 && f.tm_mday == 0 && f.tm_mon == 0 &&
        f.tm_year == 0 && f.tm_wday == 0 && f.tm_yday == 0)
        return zeroDateTime();
    CStringUtf8 out;
    out << static_cast<std::int64_t>(f.tm_year) + 1900;
    out.append("-");
    appendTwoDigits(out, f.tm_mon + 1);
    out.append("-");
    appendTwoDigits(out, f.tm_mday);
    out.append(" ");
    appendTwoDigits(out, f.tm_hour);
    out.append(":");
    appendTwoDigits(out, f.tm_min);
    out.append(":");
    appendTwoDigits(out, f.tm_sec);
    return out;
}

CStringUtf8 addSeconds(const CStringUtf8& text, std::int32_t seconds)
{
    return addSecondsWide(text, seconds);
}

std::int32_t timeDiff(const CStringUtf8& a, const CStringUtf8& b)
{
    const std::tm fa = parseDateTime(a);
    const std::tm fb = parseDateTime(b);
    std::int64_t ta;
    std::int64_t tb;
    if (!toTime32(fa, ta))
        throw EInvalidArgument("timeDiff wrong argument: " + a);
    if (!toTime32(fb, tb))
        throw EInvalidArgument("timeDiff wrong argument: " + b);
    return static_cast<std::int32_t>(ta - tb);
}

CStringUtf8 utcNowAsString64()
{
    const std::int64_t now = clock::utcNowSeconds();
    if (!fitsText(now))
        throw ELogicError("The call to gmtime_s in utcNowAsString() has failed.");
    return formatDateTime(breakDown(now));
}

std::int64_t timeDiff64(const CStringUtf8& a, const CStringUtf8& b)
{
    // The zero date-time parses to all-zero fields, which read as year 1900: outside the range.
    const std::int64_t ta = secondsOf(parseDateTime(a));
    const std::int64_t tb = secondsOf(parseDateTime(b));
    if (!fitsText(ta))
        throw EInvalidArgument("timeDiff wrong argument: " + a);
    if (!fitsText(tb))
        throw EInvalidArgument("timeDiff wrong argument: " + b);
    return ta - tb;
}

std::int64_t timeDiffMs(const CStringUtf8& a, const CStringUtf8& b)
{
    return static_cast<std::int64_t>(timeDiff(a, b)) * 1000;
}

void addMilliseconds(CStringUtf8& text, std::int64_t milliseconds)
{
    text = addSecondsWide(text, milliseconds / 1000);
}

void subtractMilliseconds(CStringUtf8& text, std::int64_t milliseconds)
{
    text = addSecondsWide(text, -(milliseconds / 1000));
}

CStringUtf8 formatMinSec(std::int32_t seconds)
{
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%d:%.2d", seconds / 60, seconds % 60);
    CStringUtf8 out;
    if (n > 0)
        out.append(buffer, buffer + n);
    return out;
}

}  // namespace zad::base
