#pragma once

#include <atomic>
#include <cstdint>
#include <map>

#include "base/critical_section.h"
#include "base/logging/crash_reporter.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace zad::base::logging
{

// An error report for the crash and event reporter, built on error paths (mostly catch
// blocks): a level, a short fixed description in `message()` and key/value extras. It is sent
// when it goes out of scope, only when reporting is enabled, which nothing in the program does.
//
//     CEventReport report(reporter::kLevelError);
//     report.message() += "Can't configure item";
//     addCrashReportField(addCrashReportField(report, "itemName", name), "error", e.what());
class CEventReport : private NoCopy
{
public:
    explicit CEventReport(std::int32_t level);
    // Sends the report when enabled; never raises.
    ~CEventReport();

    std::int32_t level() const noexcept { return m_level; }
    CStringUtf8& message() noexcept { return m_message; }
    const CStringUtf8& message() const noexcept { return m_message; }
    // Null until the first pair is added, then an object of string values.
    reporter::CValue& extras() noexcept { return m_extras; }
    const reporter::CValue& extras() const noexcept { return m_extras; }

private:
    std::int32_t m_level;
    reporter::CValue m_extras;
    CStringUtf8 m_message;
};

// Sets one key of the report's extras to a string value (an existing key is replaced),
// creating the extras on first use; returns the report so that calls chain. Never raises
// beyond memory exhaustion.
CEventReport& addCrashReportField(CEventReport& report, const CStringUtf8& key, const CStringUtf8& value);

// The process-wide settings of event reports: the enabled switch and the tags every report
// carries. Both stay off and empty in the program; tests switch them.
class CEventReportSettings : private NoCopy
{
public:
    static CEventReportSettings& instance();

    bool enabled() const noexcept { return m_enabled.load(std::memory_order_relaxed); }
    void setEnabled(bool enabled) noexcept { m_enabled.store(enabled, std::memory_order_relaxed); }
    void setTag(const CStringUtf8& key, const CStringUtf8& value);
    void clearTags();
    std::map<CStringUtf8, CStringUtf8> tags() const;

private:
    CEventReportSettings() = default;

    std::atomic<bool> m_enabled{false};
    std::map<CStringUtf8, CStringUtf8> m_tags;
    mutable CCriticalSection m_lock;
};

}  // namespace zad::base::logging
