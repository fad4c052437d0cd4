#pragma once

#include <cstdint>
#include <string>

#include "app/settings_files.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"

// The application manager's lines in the manager's log, each written only when its level is on.
// Internal to app/manager.
namespace Poker::cc::managerlog
{

inline void logAt(std::int32_t level, const std::string& text)
{
    zad::base::logging::CLogger& logger = managerLogger();
    if (logger.level() <= level)
        logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

inline void logError(const std::string& text)
{
    logAt(zad::base::logging::kLevelError, text);
}

inline void logWarning(const std::string& text)
{
    logAt(zad::base::logging::kLevelWarn, text);
}

inline void logInfo(const std::string& text)
{
    logAt(zad::base::logging::kLevelInfo, text);
}

}  // namespace Poker::cc::managerlog
