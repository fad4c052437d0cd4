// A process that logs and exits, for the exit report test: "plain" never configures logging,
// "configured" hands its lines to a console appender first.
#include <cstring>

#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"

namespace
{
zad::base::logging::CLogger g_logger("Child.Main");
}

int main(int argc, char** argv)
{
    using namespace zad::base::logging;
    g_logger.log(kLevelInfo, "first line");
    g_logger.log(kLevelError, "second line \xC3\xA9");
    if (argc > 1 && std::strcmp(argv[1], "configured") == 0)
        CLoggingManager::instance().setDefaults();
    static CLogger late("Child.Late");
    late.log(kLevelWarn, "third line");
    return 0;
}
