#include "base/logging/base_log_channels.h"

#include <atomic>

#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"
#include "base/system/base_loggers.h"

namespace zad::base::logging
{

namespace
{

class CLoggerChannel final : public system::ILogChannel
{
public:
    CLogger& logger() noexcept { return m_logger; }

    CLoggerChannel(const char* name, CLoggingManager& manager) : m_logger(CStringUtf8(name), manager) {}

    std::int32_t level() const noexcept override { return m_logger.level(); }
    void log(std::uint32_t level, const char* text) override { m_logger.log(level, text); }

private:
    CLogger m_logger;
};

std::atomic<CLoggerChannel*> g_systemChannel{nullptr};

}  // namespace

void installBaseLogChannels(CLoggingManager& manager)
{
    // Like the manager, the channels stay to the very end: threads may log while the process
    // exits.
    static CLoggerChannel* const config = new CLoggerChannel("Zad.Config", manager);
    static CLoggerChannel* const system = new CLoggerChannel("System", manager);
    g_systemChannel.store(system, std::memory_order_release);
    system::setBaseLoggers(config, system);
}

CLogger& baseSystemLogger()
{
    CLoggingManager::instance();
    return g_systemChannel.load(std::memory_order_acquire)->logger();
}

namespace
{
// The manager, and with it the two channels, exist before main in every program that logs, so
// that what threads and file loading write during start-up waits in the start-up buffer for the
// first configuration.
[[maybe_unused]] const CLoggingManager& g_manager = CLoggingManager::instance();
}  // namespace

}  // namespace zad::base::logging
