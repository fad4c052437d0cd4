#pragma once

#include <string>

#include "base/logging/logging_manager.h"

namespace zad::test
{

// The level name ("INFO ", "WARN ", ...) of the first line of `category` with exactly `text`
// in the start-up buffer (nothing configures logging in these tests), or "missing".
inline std::string levelOfLine(const std::string& category, const std::string& text)
{
    const std::string all = zad::base::logging::CLoggingManager::instance().startupText().c_str();
    const std::string needle = "[" + category + "] " + text + "\n\n";
    const std::size_t at = all.find(needle);
    if (at == std::string::npos)
        return "missing";
    const std::size_t start = all.rfind("\n\n-", at);
    const std::size_t level = start == std::string::npos ? 1 : start + 3;
    return all.substr(level, 5);
}

// Position of the line in the start-up buffer (npos when missing), to check the order of lines.
inline std::size_t positionOfLine(const std::string& category, const std::string& text)
{
    const std::string all = zad::base::logging::CLoggingManager::instance().startupText().c_str();
    return all.find("[" + category + "] " + text + "\n\n");
}

// Whether any text in the start-up buffer contains `part`.
inline bool startupContains(const std::string& part)
{
    const std::string all = zad::base::logging::CLoggingManager::instance().startupText().c_str();
    return all.find(part) != std::string::npos;
}

}  // namespace zad::test
