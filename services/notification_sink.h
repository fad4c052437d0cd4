#pragma once

#include "services/notification_sink_base.h"

namespace Poker::cc
{

// The sink of a dialog or panel (and of the few plain Qt dialogs): its target is a control-
// library window, whose Qt object guards the general handler, so a window destroyed inside a
// handler is not called again. Created with the dialog, attached once the dialog has built its
// window, detached when it closes.
class CNotificationSink : public CNotificationSinkBase
{
    Q_OBJECT
public:
    using CNotificationSinkBase::CNotificationSinkBase;

protected:
    // The target's Qt object when the target is a valid IWindow.
    bool getTargetWindow(QPointer<QObject>& window) override;
    // A form target shows the failure in a non-blocking error box of its own; any other target
    // leaves it to the application manager's box.
    bool showErrorBox() override;
};

}  // namespace Poker::cc
