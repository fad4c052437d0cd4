#include "table/window/freed_memory.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Poker::gui
{

namespace
{

// Long enough for the window's deferred deletions and the scene graph's clean-up to have run.
constexpr int kReleaseDelayMs = 500;

bool s_pending = false;
int s_releases = 0;

}  // namespace

void scheduleFreedMemoryRelease()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (s_pending || application == nullptr)
        return;
    s_pending = true;
    QTimer::singleShot(kReleaseDelayMs, application,
                       []
                       {
                           s_pending = false;
                           ++s_releases;
#if defined(__GLIBC__)
                           malloc_trim(0);
#endif
                       });
}

int freedMemoryReleases()
{
    return s_releases;
}

bool freedMemoryReleasePending()
{
    return s_pending;
}

}  // namespace Poker::gui
