#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

class IQueuedNotificationSink;

// What the notification sinks ask of the application manager, which lives above the services
// and installs itself here when it starts (and removes itself when it stops). Without one the
// sinks show no busy cursor, boxes or analytics. GUI thread.
class INotificationSinkHost
{
public:
    virtual ~INotificationSinkHost() = default;

    // Shows (on) or removes the busy cursor of the object's window.
    virtual void setBusyCursor(IQueuedNotificationSink* window, bool on) = 0;
    // Non-blocking boxes with the information or the error icon, on the active dialog when
    // onActiveDialog, else on the main window.
    virtual void showInformationBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                    bool onActiveDialog) = 0;
    virtual void showErrorMessageBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                     bool onActiveDialog) = 0;
    // An analytics exception hit, when analytics is configured.
    virtual void reportAnalyticsException(const zad::base::CStringUtf8& text, bool fatal) = 0;

    static INotificationSinkHost* installed() noexcept;
    // Null removes the installed host.
    static void install(INotificationSinkHost* host) noexcept;
};

}  // namespace Poker::cc
