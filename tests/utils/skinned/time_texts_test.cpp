/*
 * Checks the text of a duration and the start and end texts of the day, week and month ranges
 * against fixed moments. SetUp loads the unit labels and remembers the process's TZ; a range test
 * then picks a zone, pins the UTC clock and calls the range function, which fills two strings.
 * Zone and clock are process-wide state, so TearDown puts them back for the tests that run
 * afterwards. The duration test needs neither of them.
 */
#include "utils/skinned/time_texts.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "base/clock.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_time_texts_test
{

namespace
{

using formattertest::CStringUtf8;
using namespace Poker::utils;

// Labels of the period parts, a wall clock of the test's own and a time zone per test.
class TimeTextsTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        setGlobalStrings({"seconds-to-string.days:=d", "seconds-to-string.hours:=h",
                          "seconds-to-string.minutes:=min", "seconds-to-string.seconds:=s"});
        // getenv points into the environment, which setenv may change, so the value is copied
        // below. A null pointer means TZ was not set at all, which TearDown must tell from an
        // empty value.
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (m_hadZone)
            m_zone = zone;
    }
    void TearDown() override
    {
        zad::base::clock::setUtcClockForTests({});
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library rereads TZ here; without this call it could go on using the test's zone.
        tzset();
        FormatterTest::TearDown();
    }

    static void setZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    // The wall clock at a UTC moment.
    static void setUtcNow(int year, int month, int day, int hour, int minute)
    {
        // The seconds are captured by value because the clock function is called after this one
        // has returned.
        const std::int64_t seconds = QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
        zad::base::clock::setUtcClockForTests([seconds] { return seconds; });
    }

private:
    bool m_hadZone = false;
    std::string m_zone;
};

// Zero parts are left out, and the precision is the index of the smallest unit shown: 0 stops at
// days, 3 reaches seconds. So 59 s at precision 2 gives an empty text. The largest value splits
// into 49710 days with 23295 s left, which are 6 h, 28 min and 15 s.
TEST_F(TimeTextsTest, SecondsToStringShowsTheNonZeroPartsThePrecisionReaches)
{
    constexpr std::uint32_t kDayHourMinuteSecond = 86400 + 3600 + 60 + 1;
    const struct
    {
        std::uint32_t seconds;
        std::int32_t precision;
        const char* expected;
    } cases[] = {
        {kDayHourMinuteSecond, 3, "1 d 1 h 1 min 1 s"},
        {kDayHourMinuteSecond, 2, "1 d 1 h 1 min"},
        {kDayHourMinuteSecond, 1, "1 d 1 h"},
        {kDayHourMinuteSecond, 0, "1 d"},
        {kDayHourMinuteSecond, -1, ""},
        {kDayHourMinuteSecond, 100, "1 d 1 h 1 min 1 s"},
        {3600, 3, "1 h"},
        {86400 + 1, 3, "1 d 1 s"},
        {59, 2, ""},
        {0, 3, ""},
        {std::numeric_limits<std::uint32_t>::max(), 3, "49710 d 6 h 28 min 15 s"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.seconds) + " at " + std::to_string(c.precision));
        EXPECT_EQ(secondsToString(c.seconds, c.precision), c.expected);
    }
}

// The start is counted back in whole dates, 30 for a month and 7 for a week: 30 days before 1
// March 2023 is 30 January, and 30 days before 5 January 2024 is 6 December.
TEST_F(TimeTextsTest, RangesCountCalendarDaysOfTheLocalDate)
{
    setZone("Europe/Berlin");
    struct Case
    {
        const char* name;
        int year, month, day, hour, minute;  // UTC
        void (*range)(CStringUtf8&, CStringUtf8&);
        const char* start;
        const char* end;
    };
    for (const Case& c : {
             Case{"month back from 1 March of a common year", 2023, 3, 1, 11, 0, &lastMonthRange,
                  "2023-01-30 00:00:00", "2023-03-01 23:59:59"},
             Case{"week back from 7 March", 2023, 3, 7, 11, 0, &lastWeekRange, "2023-02-28 00:00:00",
                  "2023-03-07 23:59:59"},
             Case{"week back from 7 March of a leap year", 2024, 3, 7, 11, 0, &lastWeekRange,
                  "2024-02-29 00:00:00", "2024-03-07 23:59:59"},
             Case{"today", 2023, 3, 7, 11, 0, &todayRange, "2023-03-07 00:00:00", "2023-03-07 23:59:59"},
             // 23:30 UTC on 28 February is already 1 March in Berlin.
             Case{"local date, not the UTC one", 2023, 2, 28, 23, 30, &lastMonthRange, "2023-01-30 00:00:00",
                  "2023-03-01 23:59:59"},
             Case{"across the year end", 2024, 1, 5, 12, 0, &lastMonthRange, "2023-12-06 00:00:00",
                  "2024-01-05 23:59:59"},
             // Summer time began on 26 March 2023.
             Case{"across the spring change", 2023, 3, 30, 10, 0, &lastWeekRange, "2023-03-23 00:00:00",
                  "2023-03-30 23:59:59"},
         })
    {
        SCOPED_TRACE(c.name);
        setUtcNow(c.year, c.month, c.day, c.hour, c.minute);
        // Marked texts show that the range function overwrites what the strings held.
        CStringUtf8 start("unset");
        CStringUtf8 end("unset");
        c.range(start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

// In São Paulo summer time began at midnight on 4 November 2018: that day had no 00:00, yet its
// range still starts at 00:00:00 of the date.
TEST_F(TimeTextsTest, ADayWithoutMidnightStillStartsAtMidnight)
{
    setZone("America/Sao_Paulo");
    setUtcNow(2018, 11, 4, 14, 0);  // 12:00 local
    CStringUtf8 start;
    CStringUtf8 end;
    todayRange(start, end);
    EXPECT_EQ(start, "2018-11-04 00:00:00");
    EXPECT_EQ(end, "2018-11-04 23:59:59");
    // Seven dates back from 11 November is the day without a midnight, now as the start of a
    // longer range.
    setUtcNow(2018, 11, 11, 14, 0);
    lastWeekRange(start, end);
    EXPECT_EQ(start, "2018-11-04 00:00:00");
}

}  // namespace

}  // namespace zad_time_texts_test
