#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A small crash and event reporter of our own, behind the few calls that event reports make:
// message events with a level and a text, an object of string extras, tags on the global
// scope, and capture. Captured events are kept in a sink that tests read; nothing is sent over
// the network.
namespace zad::base::logging::reporter
{

// Levels of the reporter's scale.
constexpr std::int32_t kLevelDebug = -1;
constexpr std::int32_t kLevelInfo = 0;
constexpr std::int32_t kLevelWarning = 1;
constexpr std::int32_t kLevelError = 2;
constexpr std::int32_t kLevelFatal = 3;

// A value: null, a string, or an object mapping keys to values.
class CValue
{
public:
    enum class Kind
    {
        Null,
        String,
        Object,
    };

    CValue() = default;
    static CValue newString(std::string text);
    static CValue newObject();

    Kind kind() const noexcept { return m_kind; }
    bool isNull() const noexcept { return m_kind == Kind::Null; }
    // The string's text; empty for other kinds.
    const std::string& asString() const noexcept { return m_string; }
    // Sets a key of an object (an existing key is replaced); ignored for other kinds.
    void setByKey(const std::string& key, CValue value);
    // The value of a key of an object, or null when absent.
    const CValue* get(const std::string& key) const;
    // Keys of an object in key order.
    const std::map<std::string, CValue>& members() const noexcept { return m_members; }

private:
    Kind m_kind = Kind::Null;
    std::string m_string;
    std::map<std::string, CValue> m_members;
};

// The name of a level ("debug", "info", "warning", "error", "fatal").
const char* levelName(std::int32_t level) noexcept;

// A message event: an object with "event_id", "timestamp", "level", "logger" (when given) and
// "message".
CValue newMessageEvent(std::int32_t level, const char* logger, const char* message);
// Sets a tag on the global scope; every later capture carries it.
void setTag(const std::string& key, const std::string& value);
// Stores the event, with the global scope's tags under "tags", in the sink.
void captureEvent(CValue event);

// The sink.
std::vector<CValue> capturedEvents();
void clearCapturedEvents();
// Forgets the global scope's tags.
void clearScope();

}  // namespace zad::base::logging::reporter
