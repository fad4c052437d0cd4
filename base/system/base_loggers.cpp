#include "base/system/base_loggers.h"

#include "base/logging/logger.h"

namespace zad::base::system
{

logging::CLogger& configLogger()
{
    static logging::CLogger logger("Zad.Config");
    return logger;
}

logging::CLogger& systemLogger()
{
    static logging::CLogger logger("System");
    return logger;
}

namespace
{
// Created during static initialisation, before any configuration runs.
[[maybe_unused]] const logging::CLogger& g_configLogger = configLogger();
[[maybe_unused]] const logging::CLogger& g_systemLogger = systemLogger();
}  // namespace

}  // namespace zad::base::system
