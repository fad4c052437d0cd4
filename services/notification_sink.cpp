#include "services/notification_sink.h"

#include "scl/window.h"

namespace Poker::cc
{

bool CNotificationSink::getTargetWindow(QPointer<QObject>& window)
{
    const auto* asWindow = dynamic_cast<const Poker::scl::IWindow*>(target());
    if (asWindow == nullptr || !asWindow->isValid())
        return false;
    window = asWindow->object();
    return true;
}

bool CNotificationSink::showErrorBox()
{
    return false;
}

}  // namespace Poker::cc
