#pragma once

#include <cstdint>

#include "base/log_levels.h"

namespace zad::base::system
{

// Where the libraries below logging (threads, file loading, library start-up) write their few
// lines. The logging library installs its "Zad.Config" (configuration, initialisation, file
// loading) and "System" (threads) loggers here when its process-wide manager is created; until
// then both channels drop every line. Callers test the level first, as with any logger.
class ILogChannel
{
public:
    virtual ~ILogChannel();
    virtual std::int32_t level() const noexcept = 0;
    virtual void log(std::uint32_t level, const char* text) = 0;
};

ILogChannel& configLogger();
ILogChannel& systemLogger();

// Installs the two channels (never owned; they live until the process ends). Null puts the
// dropping channel back.
void setBaseLoggers(ILogChannel* config, ILogChannel* system);

}  // namespace zad::base::system
