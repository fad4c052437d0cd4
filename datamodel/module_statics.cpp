/*
 * Gives each log category and the connection referrer lock a single instance, held in a
 * function-local static and built at its first call. The macro pairs each accessor with a
 * namespace-scope reference whose initialiser calls it, so that first call happens during static
 * initialisation. CEarlyStatics then goes through the accessors again and adds the lock. The
 * lookup of timed message types is separate and reads constant data only.
 */
#include "datamodel/module_statics.h"

#include <algorithm>
#include <iterator>

#include "base/critical_section.h"
#include "base/logging/logger.h"

namespace Poker::cdm
{

using zad::base::logging::CLogger;

// Each category is made before main, like every log category, so that the logging
// configuration binds it.
#define ZAD_CDM_LOGGER(function, name) \
    CLogger& function()                \
    {                                  \
        static CLogger logger(name);   \
        return logger;                 \
    }                                  \
    [[maybe_unused]] static const CLogger& g_##function = function();

ZAD_CDM_LOGGER(cdmLogger, "CDM")
ZAD_CDM_LOGGER(requestsLogger, "ClientDM.Requests")
ZAD_CDM_LOGGER(serverCBLogger, "CDM.ServerCB")
ZAD_CDM_LOGGER(tablesLogger, "CDM.Tables")
ZAD_CDM_LOGGER(gameServersLogger, "CDM.GameServers")
ZAD_CDM_LOGGER(connectionIndicatorLogger, "CDM.ConnectionIndicator")
ZAD_CDM_LOGGER(gamesLogger, "CDM.CGames")
ZAD_CDM_LOGGER(handlersLogger, "CDM.Handlers")
ZAD_CDM_LOGGER(dispatcherLogger, "ClientDM.Dispatcher")
ZAD_CDM_LOGGER(handHistoryLogger, "HHW")
ZAD_CDM_LOGGER(connectionLogger, "CDM.Connection")
ZAD_CDM_LOGGER(sslAgentLogger, "Zad.ClientSSLAgent")

#undef ZAD_CDM_LOGGER

namespace
{

// Sorted, for the binary search.
constexpr std::uint32_t kTimedMessageTypes[] = {0, 6, 11, 13, 15, 35, 42, 44, 161, 277, 307};

// Created during static initialisation, before any configuration runs.
struct CEarlyStatics
{
    CEarlyStatics()
    {
        // An accessor that has already run only returns its existing logger, so the repeated call
        // creates nothing twice.
        for (CLogger& (*logger)() : {cdmLogger, requestsLogger, serverCBLogger, tablesLogger, gameServersLogger,
                                     connectionIndicatorLogger, gamesLogger, handlersLogger, dispatcherLogger,
                                     handHistoryLogger, connectionLogger, sslAgentLogger})
            logger();
        connectionReferrerLock();
    }
};
[[maybe_unused]] const CEarlyStatics g_earlyStatics;

}  // namespace

bool isTimedMessageType(std::uint32_t type) noexcept
{
    // Needs ascending order: 42 is found, while 43 stops at 44 and gives false.
    return std::binary_search(std::begin(kTimedMessageTypes), std::end(kTimedMessageTypes), type);
}

zad::base::CCriticalSection& connectionReferrerLock()
{
    // One lock for the whole process, whichever server a connection belongs to.
    static zad::base::CCriticalSection lock;
    return lock;
}

}  // namespace Poker::cdm
