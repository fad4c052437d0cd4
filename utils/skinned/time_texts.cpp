/*
 * Writes a number of seconds as counted units and gives the text bounds of day ranges in local
 * time. Unit names come from the global strings, the current day from the clock at each call. The
 * three range functions differ only in the day count they hand to dayRange.
 */
#include "utils/skinned/time_texts.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include "base/clock.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

void timeTextsAppendPart(CStringUtf8& text, std::uint32_t count, const char* key)
{
    if (!text.empty())
        text.append(" ");
    text << count;
    text.append(" ");
    text += CStringBundle::getGlobalText(key);
}

// The texts are built from the local calendar date, not from a local date-time at midnight: on
// a day whose midnight a daylight-saving change skips, that date-time would move to 01:00.
void dayRange(std::int64_t daysBack, CStringUtf8& start, CStringUtf8& end)
{
    // One clock reading serves both ends, so a call around midnight can't mix two days.
    const QDate today = QDateTime::fromSecsSinceEpoch(zad::base::clock::utcNowSeconds(), Qt::LocalTime).date();
    start = Poker::common::fromQString(today.addDays(-daysBack).toString(Qt::ISODate) +
                                       QStringLiteral(" 00:00:00"));
    end = Poker::common::fromQString(today.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
}

}  // namespace

CStringUtf8 secondsToString(std::uint32_t seconds, std::int32_t precision)
{
    const std::uint32_t days = seconds / 86400;
    const std::uint32_t hours = seconds % 86400 / 3600;
    const std::uint32_t minutes = seconds % 3600 / 60;
    const std::uint32_t rest = seconds % 60;
    CStringUtf8 text;
    // Units that are zero or finer than the precision are left out, not rounded: 90061 with
    // precision 1 gives a day and an hour part, and 59 with precision 2 gives an empty text.
    if (days > 0 && precision >= 0)
        timeTextsAppendPart(text, days, "seconds-to-string.days");
    if (hours > 0 && precision >= 1)
        timeTextsAppendPart(text, hours, "seconds-to-string.hours");
    if (minutes > 0 && precision >= 2)
        timeTextsAppendPart(text, minutes, "seconds-to-string.minutes");
    if (rest > 0 && precision >= 3)
        timeTextsAppendPart(text, rest, "seconds-to-string.seconds");
    return text;
}

void todayRange(CStringUtf8& start, CStringUtf8& end)
{
    dayRange(0, start, end);
}

void lastWeekRange(CStringUtf8& start, CStringUtf8& end)
{
    dayRange(7, start, end);
}

void lastMonthRange(CStringUtf8& start, CStringUtf8& end)
{
    // A fixed 30 days back, whatever the length of the month.
    dayRange(30, start, end);
}

}  // namespace Poker::utils
