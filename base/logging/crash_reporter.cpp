/*
 * Builds message events and keeps them in a process-wide sink in memory. newMessageEvent makes an
 * object of strings, the caller may add keys to it, and captureEvent attaches the current tags and
 * stores it. The hub's lock guards tags and sink, while the event counter is atomic and needs no
 * lock.
 */
#include "base/logging/crash_reporter.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "base/clock.h"

namespace zad::base::logging::reporter
{

namespace
{
struct Hub
{
    std::mutex lock;
    std::map<std::string, std::string> tags;
    std::vector<CValue> sink;
    std::atomic<std::uint64_t> nextEventId{1};
};

// Lives to the very end of the process: reports may be sent from static destructors.
Hub& hub()
{
    static Hub* instance = new Hub();
    return *instance;
}
}  // namespace

CValue CValue::newString(std::string text)
{
    CValue value;
    value.m_kind = Kind::String;
    value.m_string = std::move(text);
    return value;
}

CValue CValue::newObject()
{
    CValue value;
    value.m_kind = Kind::Object;
    return value;
}

void CValue::setByKey(const std::string& key, CValue value)
{
    // Other kinds drop the value without an error, so a value must come from newObject before keys
    // are set.
    if (m_kind == Kind::Object)
        m_members[key] = std::move(value);
}

const CValue* CValue::get(const std::string& key) const
{
    const auto it = m_members.find(key);
    return it == m_members.end() ? nullptr : &it->second;
}

const char* levelName(std::int32_t level) noexcept
{
    switch (level)
    {
    case kLevelDebug:
        return "debug";
    case kLevelInfo:
        return "info";
    case kLevelWarning:
        return "warning";
    case kLevelError:
        return "error";
    case kLevelFatal:
        return "fatal";
    // A number off the scale, such as 7, is named an error rather than rejected.
    default:
        return "error";
    }
}

CValue newMessageEvent(std::int32_t level, const char* logger, const char* message)
{
    CValue event = CValue::newObject();
    char id[40];
    // The counter is padded with zeros to 32 hex digits, so the tenth event of a process ends in
    // "0a". With the closing zero that takes 33 of the 40 bytes.
    std::snprintf(id, sizeof id, "%032llx",
                  static_cast<unsigned long long>(hub().nextEventId.fetch_add(1, std::memory_order_relaxed)));
    event.setByKey("event_id", CValue::newString(id));
    event.setByKey("timestamp", CValue::newString(std::to_string(clock::utcNowSeconds())));
    event.setByKey("level", CValue::newString(levelName(level)));
    if (logger != nullptr)
        event.setByKey("logger", CValue::newString(logger));
    event.setByKey("message", CValue::newString(message != nullptr ? message : ""));
    return event;
}

void setTag(const std::string& key, const std::string& value)
{
    Hub& h = hub();
    std::lock_guard<std::mutex> lock(h.lock);
    h.tags[key] = value;
}

void captureEvent(CValue event)
{
    Hub& h = hub();
    std::lock_guard<std::mutex> lock(h.lock);
    // With no tags set nothing is added; otherwise the object built here replaces whatever the
    // caller had put under "tags".
    if (!h.tags.empty())
    {
        CValue tags = CValue::newObject();
        for (const auto& [key, value] : h.tags)
            tags.setByKey(key, CValue::newString(value));
        event.setByKey("tags", std::move(tags));
    }
    h.sink.push_back(std::move(event));
}

std::vector<CValue> capturedEvents()
{
    Hub& h = hub();
    std::lock_guard<std::mutex> lock(h.lock);
    // The copy is made while the lock is held, so later captures do not change the caller's
    // vector.
    return h.sink;
}

void clearCapturedEvents()
{
    Hub& h = hub();
    std::lock_guard<std::mutex> lock(h.lock);
    h.sink.clear();
}

void clearScope()
{
    Hub& h = hub();
    std::lock_guard<std::mutex> lock(h.lock);
    h.tags.clear();
}

}  // namespace zad::base::logging::reporter
