#include "services/qt_app_state_watcher.h"

#include <QCoreApplication>

#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"

namespace Poker::cc
{
namespace
{

// At namespace scope: a logger registers with the logging manager when it is made, and only the
// loggers that exist when the configuration is read are bound to it.
zad::base::logging::CLogger g_qtAppStateWatcherLogger("CC.AppStateWatcher");

}  // namespace

QtAppStateWatcher::QtAppStateWatcher()
{
    // By name: the signal belongs to the GUI application class, which this library does not link.
    connect(QCoreApplication::instance(), SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
            SLOT(applicationStateChangedSlot(Qt::ApplicationState)));
}

QtAppStateWatcher::~QtAppStateWatcher()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::disconnect(application, nullptr, this, nullptr);
}

void QtAppStateWatcher::applicationStateChangedSlot(Qt::ApplicationState state)
{
    // A failing appender must not unwind into Qt's event loop.
    zad::base::callGuarded(g_qtAppStateWatcherLogger, "QtAppStateWatcher::applicationStateChangedSlot", [state] {
        zad::base::logging::CLogger& logger = g_qtAppStateWatcherLogger;
        if (logger.level() > zad::base::logging::kLevelInfo)
            return;
        zad::base::CStringUtf8 text(64);
        text.append("Application state changed: ");
        text << static_cast<std::int32_t>(state);
        logger.log(zad::base::logging::kLevelInfo, text.c_str());
    });
}

}  // namespace Poker::cc
