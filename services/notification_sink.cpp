/*
 * Supplies the two target-dependent answers that the base sink asks for, by casting the target to
 * the control-library window or form interface. A target without that interface gets false, which
 * leaves the base's own path in force.
 */
#include "services/notification_sink.h"

#include "config/core/string_bundle.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::cc
{

bool CNotificationSink::getTargetWindow(QPointer<QObject>& window)
{
    // A null target casts to null as well; window stays untouched on false.
    const auto* asWindow = dynamic_cast<const Poker::scl::IWindow*>(target());
    if (asWindow == nullptr || !asWindow->isValid())
        return false;
    window = asWindow->object();
    return true;
}

bool CNotificationSink::showErrorBox()
{
    auto* form = dynamic_cast<Poker::scl::IForm*>(target());
    if (form == nullptr)
        return false;
    // Not blocking: the failure arrives inside a notification pass.
    form->showErrorAsync(lastErrorText(), CStringBundle::getGlobalText("common-string.server"),
                         [](std::int32_t, bool) {});
    return true;
}

}  // namespace Poker::cc
