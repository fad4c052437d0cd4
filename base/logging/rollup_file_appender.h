#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/file_appender.h"
#include "base/string_utf8.h"

namespace zad::base::logging
{

// A file appender that switches to a new file at fixed UTC intervals and deletes old rolled
// files (type "rollup-file"). The "file-name" is a pattern whose "%1" is replaced by the
// date-time of the period ("log%1.txt" -> "log2024-05-02_00-00-00.txt"). Attributes beyond
// the file appender's: "every" (required) and "logs-cleanup-period", periods such as "1d",
// "12h" or "30m" of at least one minute. Periods are aligned to multiples of the period since
// 1970-01-01 00:00:00 UTC; the time is read from the UTC clock of base/clock.h.
class CRollupFileAppender : public CFileAppender
{
public:
    CRollupFileAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder);
    ~CRollupFileAppender() override;

    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    void write(const char* text, std::uint32_t length) override;

    const CStringUtf8& nextRollover() const noexcept { return m_nextRollover; }
    std::int64_t period() const noexcept { return m_period; }
    std::int64_t cleanupPeriod() const noexcept { return m_cleanupPeriod; }
    bool cleanupEnabled() const noexcept { return m_cleanupEnabled; }

    // Milliseconds of a period value; `attribute` names the value in the error text
    // ("every" or "logsCleanupPeriod").
    static std::int64_t parsePeriod(const CStringUtf8& value, const char* attribute);
    // The pattern with "%1" replaced by the date-time text (blanks to "_", colons to "-").
    static CStringUtf8 formatPattern(const CStringUtf8& pattern, const CStringUtf8& dateTime);
    // Whether a file name matches the pattern; sets `timestamp` to the name's date-time text.
    static bool matchPattern(const CStringUtf8& pattern, const CStringUtf8& name, CStringUtf8& timestamp);

private:
    void setEvery(const CStringUtf8& value);
    void rollOver(std::int64_t nowSeconds);
    void cleanup(std::int64_t nowSeconds);

    CStringUtf8 m_every;
    CStringUtf8 m_cleanupText;
    CStringUtf8 m_nextRollover;
    std::int64_t m_nextRolloverSeconds = 0;
    std::int64_t m_period = 0;
    std::int64_t m_cleanupPeriod = 0;
    bool m_cleanupEnabled = false;
};

class CRollupFileAppenderFactory : public IAppenderFactory
{
public:
    std::unique_ptr<IAppender> create(const CStringUtf8& name, std::int32_t level,
                                      const CStringUtf8& baseFolder) override;
};

}  // namespace zad::base::logging
