/*
 * Keeps one process-wide host pointer, which it does not own, in an atomic that starts as null.
 */
#include "services/notification_sink_host.h"

#include <atomic>

namespace Poker::cc
{

namespace
{
std::atomic<INotificationSinkHost*> g_host{nullptr};
}

INotificationSinkHost* INotificationSinkHost::installed() noexcept
{
    return g_host.load();
}

void INotificationSinkHost::install(INotificationSinkHost* host) noexcept
{
    g_host.store(host);
}

}  // namespace Poker::cc
