#pragma once

namespace zad::base::logging
{

class CLoggingManager;

// Creates the "Zad.Config" and "System" loggers of the manager and installs them as the channels
// of base/system/base_loggers.h, through which threads, file loading and library start-up log.
// The process-wide manager calls it once, right after it is built.
void installBaseLogChannels(CLoggingManager& manager);

// The "System" logger behind the channel, for the library's own helpers (callGuarded).
class CLogger;
CLogger& baseSystemLogger();

}  // namespace zad::base::logging
