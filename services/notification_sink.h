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
    // Forms show the failure in a box of their own once the control library's forms exist;
    // until then the application manager's box serves.
    bool showErrorBox() override;
};

}  // namespace Poker::cc
