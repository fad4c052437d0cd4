#pragma once

// Helpers shared by the data model's tests.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logging_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "tests/support/captured_reports.h"

namespace cdmtest
{

// A catalogue message that counts the living instances, to see when its owner deletes it.
class CountedMessage : public Poker::CMessage
{
public:
    explicit CountedMessage(std::uint32_t type)
        : Poker::CMessage(Poker::CMessageFactory::instance().findDescriptor(type), nullptr, 7)
    {
        ++alive();
    }
    ~CountedMessage() override { --alive(); }

    static std::atomic<int>& alive()
    {
        static std::atomic<int> count{0};
        return count;
    }
};

// Lines of the category with exactly this text (or, with `containing`, holding it) in the start-up
// buffer (nothing configures logging in these tests, so every line stays there).
inline std::size_t linesLogged(const std::string& category, const std::string& text, bool containing = false)
{
    const zad::base::CStringUtf8 all = zad::base::logging::CLoggingManager::instance().startupText();
    const std::string haystack(all.c_str(), all.size());
    std::size_t count = 0;
    if (!containing)
    {
        const std::string needle = "[" + category + "] " + text + "\n";
        for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
            ++count;
        return count;
    }
    // A line ends with two line feeds before the next line's "-LEVEL:".
    const std::string head = " [" + category + "] ";
    for (std::size_t at = haystack.find(head); at != std::string::npos; at = haystack.find(head, at + 1))
    {
        const std::size_t end = haystack.find("\n\n-", at);
        const std::string line = haystack.substr(at + head.size(), end == std::string::npos ? std::string::npos
                                                                                          : end - at - head.size());
        if (line.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

// The level ("ERROR", "WARN "...) of the last line of the category with that text (or holding
// it), or "missing".
inline std::string levelOfLastLine(const std::string& category, const std::string& text, bool containing = false)
{
    const zad::base::CStringUtf8 all = zad::base::logging::CLoggingManager::instance().startupText();
    const std::string haystack(all.c_str(), all.size());
    const std::string head = " [" + category + "] ";
    std::string level = "missing";
    for (std::size_t at = haystack.find(head); at != std::string::npos; at = haystack.find(head, at + 1))
    {
        const std::size_t end = haystack.find("\n\n-", at);
        const std::string line =
            haystack.substr(at + head.size(), end == std::string::npos ? std::string::npos : end - at - head.size());
        std::string trimmed = line;
        while (!trimmed.empty() && trimmed.back() == '\n')
            trimmed.pop_back();
        const bool matches = containing ? line.find(text) != std::string::npos : trimmed == text;
        if (!matches)
            continue;
        const std::size_t lineStart = haystack.rfind("\n-", at);
        const std::size_t levelAt = lineStart == std::string::npos ? 1 : lineStart + 2;
        level = haystack.substr(levelAt, 5);
    }
    return level;
}

using zad::test::CapturedReports;

}  // namespace cdmtest
