#include "base/system/base_loggers.h"

#include <atomic>

namespace zad::base::system
{

ILogChannel::~ILogChannel() = default;

namespace
{

class CDroppingChannel final : public ILogChannel
{
public:
    std::int32_t level() const noexcept override { return logging::kLevelNone; }
    void log(std::uint32_t, const char*) override {}
};

CDroppingChannel g_dropping;
std::atomic<ILogChannel*> g_config{&g_dropping};
std::atomic<ILogChannel*> g_system{&g_dropping};

}  // namespace

ILogChannel& configLogger()
{
    return *g_config.load(std::memory_order_acquire);
}

ILogChannel& systemLogger()
{
    return *g_system.load(std::memory_order_acquire);
}

void setBaseLoggers(ILogChannel* config, ILogChannel* system)
{
    g_config.store(config ? config : &g_dropping, std::memory_order_release);
    g_system.store(system ? system : &g_dropping, std::memory_order_release);
}

}  // namespace zad::base::system
