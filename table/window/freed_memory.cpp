#include "table/window/freed_memory.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <vector>

#include "scl/image.h"
#include "table/scene/table_quick_scene_base.h"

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
int s_tableWindows = 0;
// The picture cache's keys when the first of the table windows now open came; kept by the
// release that follows the last one's close.
std::vector<zad::base::CStringUtf8> s_cachedBeforeTables;
bool s_tablesSeen = false;

// The trim, once the objects the collection let go have been deleted (they go through the event
// loop, queued ahead of this call).
void trimFreedMemory()
{
    s_pending = false;
    ++s_releases;
    if (s_tableWindows == 0 && s_tablesSeen)
    {
        Poker::scl::CImage::dropUnheldCachedImages(s_cachedBeforeTables);
        s_cachedBeforeTables.clear();
        s_tablesSeen = false;
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void scheduleFreedMemoryRelease()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (s_pending || application == nullptr)
        return;
    s_pending = true;
    QTimer::singleShot(kReleaseDelayMs, application,
                       [application]
                       {
                           // The closed scene's script objects (its animation components, the
                           // contexts of its controls) are held by the shared QML engine's heap
                           // until its next collection, which an idle lobby may never bring: the
                           // window's objects and the memory behind them would stay until another
                           // table opens.
                           if (QQmlEngine* engine = CTableQuickSceneBase::sharedEngine())
                               engine->collectGarbage();
                           // Qt Quick's renderer deletes the textures of the closed window's
                           // pictures (its background canvas among them) only at the next frame
                           // it draws: a shown Qt Quick window draws one now, rather than when
                           // something on it next changes.
                           for (QWindow* window : QGuiApplication::allWindows())
                           {
                               auto* quick = qobject_cast<QQuickWindow*>(window);
                               if (quick != nullptr && quick->isExposed())
                                   quick->update();
                           }
                           QMetaObject::invokeMethod(application, &trimFreedMemory, Qt::QueuedConnection);
                       });
}

void tableWindowOpened()
{
    if (s_tableWindows++ == 0 && !s_tablesSeen)
    {
        s_cachedBeforeTables = Poker::scl::CImage::cachedPixmapKeys();
        s_tablesSeen = true;
    }
}

void tableWindowClosed()
{
    if (s_tableWindows > 0)
        --s_tableWindows;
    // The last table's pictures go at a release after its window is gone: one that ran while the
    // window still waited for its deletion left them.
    if (s_tableWindows == 0 && s_tablesSeen)
        scheduleFreedMemoryRelease();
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
