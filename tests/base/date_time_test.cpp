#include "base/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "base/clock.h"
#include "base/exception.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_date_time_test
{

using namespace zad::base;

namespace
{

// Every case runs under a time zone with daylight saving: the helpers must not depend on it.
class DateTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TZ");
        m_hadTz = old != nullptr;
        if (m_hadTz)
            m_oldTz = old;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }

    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        clock::setUtcClockForTests({});
    }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

std::string errorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const EException& e)
    {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST_F(DateTime, ParseTable)
{
    struct Case
    {
        const char* text;
        const char* normalised;  // null: the format error
        int wday;
        int yday;
    };
    const Case cases[] = {
        {"2024-02-29 00:00:00", "2024-02-29 00:00:00", 4, 59},
        {"2000-02-29 12:00:00", "2000-02-29 12:00:00", 2, 59},
        {"2023-05-10T12:00:00", "2023-05-10 12:00:00", 3, 129},  // byte 10 is not examined
        {"2023-05-10x12?00!00", "2023-05-10 12:00:00", 3, 129},  // nor bytes 13 and 16
        {"2023-05-10 24:00:00", "2023-05-11 00:00:00", 4, 130},
        {"2023-12-31 23:59:60", "2024-01-01 00:00:00", 1, 0},
        {"2023-01-31 99:99:99", "2023-02-04 04:40:39", 6, 34},
        {"2023-03-12 02:30:00", "2023-03-12 02:30:00", 0, 70},  // a daylight-saving gap in the zone
        {"1901-01-01 00:00:00", "1901-01-01 00:00:00", 2, 0},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59", 5, 364},
        {"9999-12-30 24:00:00", "9999-12-31 00:00:00", 5, 364},
        // A carry into year 10000 has no text of this format.
        {"9999-12-31 23:59:60", nullptr, 0, 0},
        {"9999-12-31 31 23:59", nullptr, 0, 0},
        {"9999-12-01 99:99:99", "9999-12-05 04:40:39", 0, 338},
        {"2023-02-29 00:00:00", nullptr, 0, 0},
        {"2100-02-29 00:00:00", nullptr, 0, 0},
        {"2023-13-01 00:00:00", nullptr, 0, 0},
        {"2023-00-10 00:00:00", nullptr, 0, 0},
        {"2023-04-31 00:00:00", nullptr, 0, 0},
        {"2023-04-00 00:00:00", nullptr, 0, 0},
        {"1900-01-01 00:00:00", nullptr, 0, 0},
        {"2023/05/10 12:00:00", nullptr, 0, 0},
        {"2023-05-10 1x:00:00", nullptr, 0, 0},
        {"2023-05-10 12:00:0", nullptr, 0, 0},
        {"2023-05-10 12:00:000", nullptr, 0, 0},
        {"", nullptr, 0, 0},
        {"-023-05-10 12:00:00", nullptr, 0, 0},
        {"2023-05-10 12:00:\xC3\xA9", nullptr, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CStringUtf8 text(c.text);
        if (c.normalised == nullptr)
        {
            EXPECT_EQ(errorOf([&] { parseDateTime(text); }),
                      std::string("Wrong date time format: ") + c.text);
            EXPECT_THROW(parseDateTime(text), ELogicError);
            continue;
        }
        const std::tm fields = parseDateTime(text);
        EXPECT_EQ(formatDateTime(fields), c.normalised);
        EXPECT_EQ(fields.tm_wday, c.wday);
        EXPECT_EQ(fields.tm_yday, c.yday);
    }
}

TEST_F(DateTime, ZeroDateTimeAndFormatting)
{
    EXPECT_EQ(zeroDateTime(), "0000-00-00 00:00:00");
    EXPECT_EQ(&zeroDateTime(), &zeroDateTime());
    EXPECT_EQ(initZeroDateTime(), zeroDateTime());
    const std::tm zero = parseDateTime(zeroDateTime());
    EXPECT_EQ(formatDateTime(zero), zeroDateTime());

    std::tm fields{};
    fields.tm_year = 124;
    fields.tm_mon = 1;
    fields.tm_mday = 29;
    fields.tm_hour = 7;
    fields.tm_min = 5;
    fields.tm_sec = 9;
    EXPECT_EQ(formatDateTime(fields), "2024-02-29 07:05:09");
}

TEST_F(DateTime, AddSecondsTable)
{
    struct Case
    {
        const char* text;
        std::int32_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {"2023-12-31 23:59:59", 1, "2024-01-01 00:00:00"},
        {"2024-03-01 00:00:00", -1, "2024-02-29 23:59:59"},
        {"2023-03-01 00:00:00", -1, "2023-02-28 23:59:59"},
        {"0000-00-00 00:00:00", 100, "0000-00-00 00:00:00"},
        {"2038-01-19 03:14:07", 1, "0000-00-00 00:00:00"},
        {"2038-01-19 03:14:06", 1, "2038-01-19 03:14:07"},
        {"1970-01-01 00:00:00", -1, "0000-00-00 00:00:00"},
        {"1970-01-01 00:00:01", -1, "1970-01-01 00:00:00"},
        {"1969-12-31 23:59:59", 10, "0000-00-00 00:00:00"},
        {"2040-01-01 00:00:00", -100000000, "0000-00-00 00:00:00"},
        {"2023-05-10 24:00:00", 0, "2023-05-11 00:00:00"},
        {"2023-03-12 01:59:59", 1, "2023-03-12 02:00:00"},
        {"2000-01-01 00:00:00", 2147483647, "0000-00-00 00:00:00"},
        {"2030-01-01 00:00:00", -2147483647 - 1, "0000-00-00 00:00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(addSeconds(c.text, c.seconds), c.expected);
    }
    EXPECT_EQ(errorOf([] { addSeconds("2023-02-30 00:00:00", 1); }),
              "Wrong date time format: 2023-02-30 00:00:00");
}

TEST_F(DateTime, TimeDiffTable)
{
    struct Case
    {
        const char* a;
        const char* b;
        std::int32_t seconds;
        const char* error;  // null: no error
    };
    const Case cases[] = {
        {"2023-01-01 00:01:00", "2023-01-01 00:00:00", 60, nullptr},
        {"2023-01-01 00:00:00", "2023-01-01 00:01:00", -60, nullptr},
        {"2024-03-01 00:00:00", "2024-02-28 00:00:00", 172800, nullptr},
        {"2038-01-19 03:14:07", "1970-01-01 00:00:00", 2147483647, nullptr},
        {"1970-01-01 00:00:00", "2038-01-19 03:14:07", -2147483647, nullptr},
        {"2023-11-05 01:30:00", "2023-11-05 00:30:00", 3600, nullptr},
        {"0000-00-00 00:00:00", "2023-01-01 00:00:00", 0, "timeDiff wrong argument: 0000-00-00 00:00:00"},
        {"2023-01-01 00:00:00", "0000-00-00 00:00:00", 0, "timeDiff wrong argument: 0000-00-00 00:00:00"},
        {"2039-01-01 00:00:00", "1960-01-01 00:00:00", 0, "timeDiff wrong argument: 2039-01-01 00:00:00"},
        {"2023-01-01 00:00:00", "1960-01-01 00:00:00", 0, "timeDiff wrong argument: 1960-01-01 00:00:00"},
        {"2039-01-01 00:00:00", "bad", 0, "Wrong date time format: bad"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " - " + c.b);
        if (c.error == nullptr)
        {
            EXPECT_EQ(timeDiff(c.a, c.b), c.seconds);
            EXPECT_EQ(timeDiffMs(c.a, c.b), static_cast<std::int64_t>(c.seconds) * 1000);
        }
        else
        {
            EXPECT_EQ(errorOf([&] { timeDiff(c.a, c.b); }), c.error);
            EXPECT_EQ(errorOf([&] { timeDiffMs(c.a, c.b); }), c.error);
        }
    }
    EXPECT_THROW(timeDiff(zeroDateTime(), "2023-01-01 00:00:00"), EInvalidArgument);
}

TEST_F(DateTime, SixtyFourBitTimesOutliveTwentyThirtyEight)
{
    struct Diff
    {
        const char* a;
        const char* b;
        std::int64_t seconds;
        const char* error;  // null: no error
    };
    const Diff diffs[] = {
        {"2038-01-19 03:14:08", "2038-01-19 03:14:07", 1, nullptr},
        {"2100-01-01 00:00:00", "1970-01-01 00:00:00", 4102444800LL, nullptr},
        {"1970-01-01 00:00:00", "9999-12-31 23:59:59", -253402300799LL, nullptr},
        {"0000-00-00 00:00:00", "2100-01-01 00:00:00", 0, "timeDiff wrong argument: 0000-00-00 00:00:00"},
        {"2100-01-01 00:00:00", "1960-01-01 00:00:00", 0, "timeDiff wrong argument: 1960-01-01 00:00:00"},
        {"2100-01-01 00:00:00", "bad", 0, "Wrong date time format: bad"},
    };
    for (const Diff& c : diffs)
    {
        SCOPED_TRACE(std::string(c.a) + " - " + c.b);
        if (c.error == nullptr)
            EXPECT_EQ(timeDiff64(c.a, c.b), c.seconds);
        else
            EXPECT_EQ(errorOf([&] { timeDiff64(c.a, c.b); }), c.error);
    }

    struct Now
    {
        std::int64_t seconds;
        const char* expected;  // null: the clock cannot be written
    };
    const Now nows[] = {
        {0, "1970-01-01 00:00:00"},
        {2147483648LL, "2038-01-19 03:14:08"},
        {4102444800LL, "2100-01-01 00:00:00"},
        {253402300799LL, "9999-12-31 23:59:59"},
        {253402300800LL, nullptr},
        {-1, nullptr},
    };
    for (const Now& c : nows)
    {
        SCOPED_TRACE(c.seconds);
        clock::setUtcClockForTests([&] { return c.seconds; });
        if (c.expected != nullptr)
            EXPECT_EQ(utcNowAsString64(), c.expected);
        else
            EXPECT_EQ(errorOf([] { utcNowAsString64(); }), "The call to gmtime_s in utcNowAsString() has failed.");
    }
    clock::setUtcClockForTests({});
}

TEST_F(DateTime, MillisecondMovers)
{
    struct Case
    {
        std::int64_t ms;
        const char* added;
        const char* subtracted;
    };
    const Case cases[] = {
        {1999, "2023-06-01 12:00:01", "2023-06-01 11:59:59"},
        {-1999, "2023-06-01 11:59:59", "2023-06-01 12:00:01"},
        {999, "2023-06-01 12:00:00", "2023-06-01 12:00:00"},
        {86400000, "2023-06-02 12:00:00", "2023-05-31 12:00:00"},
        // Far beyond 32-bit seconds: out of range, never wrapped around into it.
        {4294967296000LL, "0000-00-00 00:00:00", "0000-00-00 00:00:00"},
        {INT64_MIN, "0000-00-00 00:00:00", "0000-00-00 00:00:00"},
        {INT64_MAX, "0000-00-00 00:00:00", "0000-00-00 00:00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ms);
        CStringUtf8 a("2023-06-01 12:00:00");
        addMilliseconds(a, c.ms);
        EXPECT_EQ(a, c.added);
        CStringUtf8 s("2023-06-01 12:00:00");
        subtractMilliseconds(s, c.ms);
        EXPECT_EQ(s, c.subtracted);
    }
    CStringUtf8 zero = zeroDateTime();
    addMilliseconds(zero, 5000);
    EXPECT_EQ(zero, zeroDateTime());
}

TEST_F(DateTime, FormatMinSec)
{
    struct Case
    {
        std::int32_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {65, "1:05"}, {3600, "60:00"}, {5, "0:05"},     {0, "0:00"},
        {59, "0:59"}, {600, "10:00"},  {-65, "-1:-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatMinSec(c.seconds), c.expected) << c.seconds;
}

TEST_F(DateTime, NowReadsTheUtcClock)
{
    struct Case
    {
        std::int64_t seconds;
        const char* expected;  // null: the clock cannot be broken down
    };
    const Case cases[] = {
        {0, "1970-01-01 00:00:00"},
        {1700000000, "2023-11-14 22:13:20"},
        {2147483647, "2038-01-19 03:14:07"},
        {2147483648LL, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        clock::setUtcClockForTests([&] { return c.seconds; });
        if (c.expected != nullptr)
        {
            EXPECT_EQ(utcNowAsString(), c.expected);
            EXPECT_EQ(utcNow(), c.expected);
        }
        else
        {
            EXPECT_EQ(errorOf([] { utcNowAsString(); }),
                      "The call to gmtime_s in utcNowAsString() has failed.");
            EXPECT_THROW(utcNow(), ELogicError);
        }
    }
    clock::setUtcClockForTests({});
    const CStringUtf8 now = utcNowAsString();
    EXPECT_EQ(now.size(), 19u);
    EXPECT_NO_THROW(parseDateTime(now));
}

}  // namespace zad_date_time_test
