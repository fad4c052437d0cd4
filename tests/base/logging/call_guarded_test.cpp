/*
 * Checks the boundary that runs a callable, stops whatever it throws and answers true or false.
 * The fixture reads both traces a caught error can leave: a line in the process-wide start-up log
 * buffer and an event captured by the crash reporter. Reports are off after a reset, so a test
 * that expects an event enables them before the guarded call. The reset doesn't touch the log
 * buffer, so tests look only at the text added since their fixture was built.
 */
#include "base/logging/call_guarded.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::zad_call_guarded_test
{
namespace
{

// Overlapping matches count too, as the search resumes one byte after the last hit: "aa" is found
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class CallGuarded : public testing::Test
{
protected:
    CallGuarded() : m_logStart(wholeStartupText().size()) { reset(); }
    ~CallGuarded() override { reset(); }

    // Settings, captured events and scope belong to the process, so they are reset before and
    // after each test. The destructor does it even when an ASSERT leaves the body early.
    static void reset()
    {
        logging::CEventReportSettings::instance().setEnabled(false);
        logging::CEventReportSettings::instance().clearTags();
        logging::reporter::clearCapturedEvents();
        logging::reporter::clearScope();
    }

    static std::string wholeStartupText() { return logging::CLoggingManager::instance().startupText().c_str(); }
    // What this test added: the start-up buffer lives as long as the process, which runs the
    // tests more than once.
    std::string startupText() const
    {
        // The buffer drops old text when it grows too large, so it can end up shorter than the
        // recorded offset. substr would then throw std::out_of_range, so the whole text is
        // returned instead.
        const std::string text = wholeStartupText();
        return text.size() >= m_logStart ? text.substr(m_logStart) : text;
    }

    static std::string member(const logging::reporter::CValue& value, const char* key)
    {
        const logging::reporter::CValue* found = value.get(key);
        return found != nullptr ? found->asString() : std::string("<absent>");
    }

    const std::size_t m_logStart;
};

TEST_F(CallGuarded, ABodyThatReturnsRunsOnceAndLeavesNoTrace)
{
    // With reports enabled, the empty event list shows that nothing was raised, not that reporting
    // was off.
    logging::CEventReportSettings::instance().setEnabled(true);
    const std::string before = startupText();
    int runs = 0;
    EXPECT_TRUE(callGuarded("Guard.fine", [&runs] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(occurrences(startupText(), "Guard.fine"), 0u);
    EXPECT_TRUE(logging::reporter::capturedEvents().empty());
}

// Every kind of error stops at the boundary with one line and one report naming the place.
TEST_F(CallGuarded, EveryErrorIsLoggedAndReportedOnce)
{
    struct Case
    {
        const char* where;
        std::function<void()> raise;
        const char* line;
        const char* type;
        const char* error;
    };
    // Guard.std throws the lone byte 0xE9, which is not valid UTF-8; line and report both carry it
    // as the four characters \xE9. The thrown 42 offers no message, so its report has no error
    // member at all.
    const Case cases[] = {
        {"Guard.zad", [] { throw EException("lost table 7"); },
         "[System] Guard.zad Exception zad::base::EException caught. Message: lost table 7\n",
         "zad::base::EException", "lost table 7"},
        {"Guard.derived", [] { throw EInvalidArgument("radix 1"); },
         "[System] Guard.derived Exception zad::base::EInvalidArgument caught. Message: radix 1\n",
         "zad::base::EInvalidArgument", "radix 1"},
        {"Guard.std", [] { throw std::runtime_error("caf\xE9"); },
         "[System] Guard.std Exception std::runtime_error caught. Message: caf\\xE9\n", "std::runtime_error",
         "caf\\xE9"},
        {"Guard.alloc", [] { throw std::bad_alloc(); },
         "[System] Guard.alloc Exception std::bad_alloc caught. Message: std::bad_alloc\n", "std::bad_alloc",
         "std::bad_alloc"},
        {"Guard.other", [] { throw 42; }, "[System] Guard.other Unknown exception caught.\n", "unknown", "<absent>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        // The previous case's event must go, or the size check below would see two. The log text
        // stays, so each case needs its own place name.
        reset();
        logging::CEventReportSettings::instance().setEnabled(true);
        EXPECT_FALSE(callGuarded(c.where, c.raise));
        EXPECT_EQ(occurrences(startupText(), c.line), 1u) << startupText();

        const std::vector<logging::reporter::CValue> events = logging::reporter::capturedEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(member(events[0], "level"), "error");
        EXPECT_EQ(member(events[0], "message"), "Exception caught");
        const logging::reporter::CValue* extra = events[0].get("extra");
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(member(*extra, "where"), c.where);
        EXPECT_EQ(member(*extra, "exception"), c.type);
        EXPECT_EQ(member(*extra, "error"), c.error);
    }
}

TEST_F(CallGuarded, TheLineIsAnErrorOfTheGivenCategory)
{
    logging::CLogger own("Guard.Own");
    logging::CEventReportSettings::instance().setEnabled(true);
    EXPECT_FALSE(callGuarded(own, "Guard.level", [] { throw std::logic_error("first"); }));
    const std::string text = startupText();
    const std::size_t at = text.find("[Guard.Own] Guard.level Exception std::logic_error caught. Message: first\n");
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t lineStart = text.rfind('\n', at);
    // Searches from the start of the matched line. If that line had another level, find would give
    // a later position or npos, the largest value, and the comparison would fail.
    const std::size_t level = text.find("-ERROR:", lineStart == std::string::npos ? 0 : lineStart);
    EXPECT_LT(level, at);

    // Without a place the line starts with the type, as the data model's loop writes it.
    EXPECT_FALSE(callGuarded(own, nullptr, [] { throw std::logic_error("second"); }));
    EXPECT_EQ(occurrences(startupText(), "[Guard.Own]  Exception std::logic_error caught. Message: second\n"), 1u);
    // Nothing is reset between the two calls, so both events are still there.
    EXPECT_EQ(logging::reporter::capturedEvents().size(), 2u);
}

TEST_F(CallGuarded, DisabledReportsStillLogTheLine)
{
    EXPECT_FALSE(callGuarded("Guard.quiet", [] { throw std::out_of_range("row 99"); }));
    EXPECT_EQ(occurrences(startupText(), "Guard.quiet Exception std::out_of_range caught. Message: row 99"), 1u);
    EXPECT_TRUE(logging::reporter::capturedEvents().empty());
}

}  // namespace
}  // namespace zad::base::zad_call_guarded_test
