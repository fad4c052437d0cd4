/*
 * Checks that a report gathers a message and key-value pairs while it is in scope and becomes one
 * captured event when its scope ends, provided reporting is enabled. Tests therefore build the
 * report in a block of its own and read the events after it. The enabled flag, the tags and the
 * captured events are shared by the process, so the fixture resets them around each test.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::logging::zad_event_report_test
{
namespace
{

class LoggingEventReport : public ::testing::Test
{
protected:
    LoggingEventReport() { reset(); }
    ~LoggingEventReport() override { reset(); }

    static void reset()
    {
        CEventReportSettings::instance().setEnabled(false);
        CEventReportSettings::instance().clearTags();
        reporter::clearCapturedEvents();
        reporter::clearScope();
    }

    static std::string member(const reporter::CValue& value, const char* key)
    {
        // A missing key gives a marker text, so a test can tell it from a member that holds an
        // empty string.
        const reporter::CValue* found = value.get(key);
        return found != nullptr ? found->asString() : std::string("<absent>");
    }
};

TEST_F(LoggingEventReport, DisabledReportsAreBuiltAndDropped)
{
    ASSERT_FALSE(CEventReportSettings::instance().enabled());
    {
        CEventReport report(reporter::kLevelError);
        report.message() += "Can't configure item";
        addCrashReportField(report, "error", "boom");
        // Message and pairs are built in full even though nothing will be sent, so code that fills
        // a report needs no check of the enabled flag.
        EXPECT_EQ(report.extras().kind(), reporter::CValue::Kind::Object);
        EXPECT_EQ(report.message().capacity(), 256u);
    }
    EXPECT_TRUE(reporter::capturedEvents().empty());
}

TEST_F(LoggingEventReport, EnabledReportCarriesLevelMessageExtrasAndTags)
{
    CEventReportSettings::instance().setEnabled(true);
    CEventReportSettings::instance().setTag("zone", "eu");
    CEventReportSettings::instance().setTag("build", "42");
    {
        CEventReport report(reporter::kLevelError);
        report.message() += "Can't configure item";
        // The call returns the report, so calls can be nested; the innermost runs first and adds
        // itemName. The key "error" is set again afterwards and the later value replaces the
        // earlier one, so four calls leave three pairs.
        addCrashReportField(addCrashReportField(addCrashReportField(report, "itemName", "Logging subsystem"),
                                                "itemPath", "/logging"),
                            "error", "first");
        addCrashReportField(report, "error", "second");
    }
    const std::vector<reporter::CValue> events = reporter::capturedEvents();
    ASSERT_EQ(events.size(), 1u);
    const reporter::CValue& event = events[0];
    EXPECT_EQ(member(event, "level"), "error");
    EXPECT_EQ(member(event, "message"), "Can't configure item");
    EXPECT_EQ(member(event, "logger"), "<absent>");
    EXPECT_FALSE(member(event, "event_id").empty());

    const reporter::CValue* extra = event.get("extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->members().size(), 3u);
    EXPECT_EQ(member(*extra, "itemName"), "Logging subsystem");
    EXPECT_EQ(member(*extra, "itemPath"), "/logging");
    EXPECT_EQ(member(*extra, "error"), "second");

    const reporter::CValue* tags = event.get("tags");
    ASSERT_NE(tags, nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : tags->members())
        keys.push_back(key + "=" + value.asString());
    // Tags come out ordered by key, not in the order they were set: zone was set first, yet build
    // leads.
    EXPECT_EQ(keys, (std::vector<std::string>{"build=42", "zone=eu"}));
}

TEST_F(LoggingEventReport, ReportWithoutPairsHasNoExtra)
{
    CEventReportSettings::instance().setEnabled(true);
    {
        CEventReport report(reporter::kLevelWarning);
        report.message() += "Font couldn't be loaded";
        // The pairs stay null until the first one is added, and the event then has no extra member
        // instead of an empty one.
        EXPECT_TRUE(report.extras().isNull());
    }
    const std::vector<reporter::CValue> events = reporter::capturedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get("extra"), nullptr);
    EXPECT_EQ(events[0].get("tags"), nullptr);
    EXPECT_EQ(member(events[0], "level"), "warning");
    EXPECT_EQ(member(events[0], "message"), "Font couldn't be loaded");
}

TEST_F(LoggingEventReport, ReportsFromManyThreads)
{
    CEventReportSettings::instance().setEnabled(true);
    std::vector<std::thread> threads;
    // Four threads send 50 reports each, which must give 4 * 50 = 200 events. Halfway through,
    // each sets the same tag while others may be building reports; which value wins is open, so it
    // isn't checked.
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
            {
                CEventReport report(reporter::kLevelError);
                report.message() += "x";
                addCrashReportField(report, "thread", CStringUtf8::fromInt32(t));
                if (i == 25)
                    CEventReportSettings::instance().setTag("t", CStringUtf8::fromInt32(t));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(reporter::capturedEvents().size(), 200u);
}

}  // namespace
}  // namespace zad::base::logging::zad_event_report_test
