#pragma once

#include <cstdint>

namespace zad::base::logging
{

// Levels of loggers, lines and appenders. They sit below the logging library so that the
// libraries it builds on (threads, files, start-up) can log through the channels of
// base/system/base_loggers.h.
constexpr std::int32_t kLevelDebug = 0;
constexpr std::int32_t kLevelInfo = 1;
constexpr std::int32_t kLevelWarn = 2;
constexpr std::int32_t kLevelError = 3;
constexpr std::int32_t kLevelFatal = 4;
constexpr std::int32_t kLevelNone = 5;

}  // namespace zad::base::logging
