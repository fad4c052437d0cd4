/*
 * Translates between level numbers and their names, and turns each logged text into an item that
 * the manager routes. A logger enters its manager's list in the constructor and leaves it in the
 * destructor, so the manager must outlive it. The formatting happens on the calling thread, which
 * is how a line gets the right thread id even when another thread writes it.
 */
#include "base/logging/logger.h"

#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/logging_item.h"
#include "base/logging/logging_manager.h"

namespace zad::base::logging
{

namespace
{
// Each name is padded to five characters because CLoggingItem::format copies exactly five bytes
// without looking for the end.
const char* const kLineNames[] = {"DEBUG", "INFO ", "WARN ", "ERROR", "FATAL", "NONE "};
const char* const kConfigNames[] = {"debug", "info", "warn", "error", "fatal", "none"};
}  // namespace

const char* levelLineName(std::uint32_t level) noexcept
{
    return level <= static_cast<std::uint32_t>(kLevelNone) ? kLineNames[level] : nullptr;
}

const char* levelConfigName(std::int32_t level) noexcept
{
    return level >= kLevelDebug && level <= kLevelNone ? kConfigNames[level] : nullptr;
}

std::int32_t levelFromName(const CStringUtf8& name)
{
    for (std::int32_t level = kLevelDebug; level <= kLevelNone; ++level)
    {
        if (name == kConfigNames[level])
            return level;
    }
    CStringUtf8 message(256);
    message.append("Unknown logging level name: '").append(name.c_str()).append("'");
    throw ELoggingException(message);
}

CLogger::CLogger(const CStringUtf8& name) : CLogger(name, CLoggingManager::instance()) {}

CLogger::CLogger(const CStringUtf8& name, CLoggingManager& manager)
    : m_name(name), m_level(kLevelInfo), m_manager(&manager)
{
    m_manager->addLogger(*this);
}

CLogger::~CLogger()
{
    // Loggers are globals that outlive their use; a logger that goes earlier (a test's own)
    // must not stay in the manager's list.
    m_manager->removeLogger(*this);
}

void CLogger::log(std::uint32_t level, const char* text)
{
    // format raises for a level outside 0 to 5.
    CLoggingItemPtr item = CLoggingItem::format(*this, level, text, currentThreadId(), utcNowAsString());
    // A null item means the buffer could not be allocated; the line is dropped.
    if (!item)
        return;
    m_manager->handOver(std::move(item));
}

}  // namespace zad::base::logging
