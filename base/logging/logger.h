#pragma once

#include <atomic>
#include <cstdint>

#include "base/log_levels.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace zad::base::logging
{

class CLoggingManager;

// The five characters of a level in a log line ("INFO "); null outside 0 to 5.
const char* levelLineName(std::uint32_t level) noexcept;
// The name of a level in the XML configuration ("info"); null outside 0 to 5.
const char* levelConfigName(std::int32_t level) noexcept;
// The level of a configuration name, compared exactly; any other text raises
// ELoggingException "Unknown logging level name: '<name>'".
std::int32_t levelFromName(const CStringUtf8& name);

// A named log category, one global object per module ("Main", "CDM.Tables"). Callers test the
// level first and build the text only when the line will be logged:
//
//     if (g_logger.level() <= kLevelInfo)
//     {
//         CStringUtf8 message(256);
//         message.append("Connected to ").append(host.c_str());
//         g_logger.log(kLevelInfo, message.c_str());
//     }
//
// The level starts at info; the logging manager sets it when it binds the logger to its
// configuration. A logger registers itself with the process-wide manager (creating it).
class CLogger : private NoCopy
{
public:
    explicit CLogger(const CStringUtf8& name);
    // A logger of a given manager (tests use managers of their own).
    CLogger(const CStringUtf8& name, CLoggingManager& manager);
    ~CLogger();

    const CStringUtf8& name() const noexcept { return m_name; }
    // Read without a lock on every call site: a stale value logs or skips one more line.
    std::int32_t level() const noexcept { return m_level.load(std::memory_order_relaxed); }
    CLoggingManager& manager() const noexcept { return *m_manager; }

    // Formats one line and hands it to the manager; it does not compare `level` with the
    // logger's threshold. A level above 5 raises ELoggingException "Wrong level value: <n>".
    // Errors of the appenders written in synchronous mode reach the caller.
    void log(std::uint32_t level, const char* text);

private:
    friend class CLoggingManager;
    void setLevel(std::int32_t level) noexcept { m_level.store(level, std::memory_order_relaxed); }

    CStringUtf8 m_name;
    std::atomic<std::int32_t> m_level;
    CLoggingManager* m_manager;
};

}  // namespace zad::base::logging
