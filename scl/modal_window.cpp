#include "scl/modal_window.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>
#include <QWindow>

#include "scl/form.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// Owner chains are short; the bound guards against a chain that loops.
constexpr int kMostOwnerSteps = 64;

// The native window of the form's outermost window (a widget's window, a Qt Quick window).
QWindow* nativeWindowOf(IForm* form)
{
    IForm* top = form != nullptr ? form->topLevelForm() : nullptr;
    const IWindow* window = top != nullptr ? top->formWindow() : nullptr;
    QObject* object = window != nullptr && window->isValid() ? window->object() : nullptr;
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->window()->windowHandle();
    if (auto* quick = qobject_cast<QWindow*>(object))
        return quick;
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item->window();
    return nullptr;
}

}  // namespace

bool otherFormModalStands(IForm* form)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal == nullptr)
        return false;
    QWindow* own = nativeWindowOf(form);
    if (own == nullptr)
        return true;
    // The form's own box or dialog stands over the form's window: that window is its transient
    // parent, or the parent's own owner in turn.
    int steps = 0;
    for (const QWindow* owner = modal; owner != nullptr && steps < kMostOwnerSteps;
         owner = owner->transientParent(), ++steps)
    {
        if (owner == own)
            return false;
    }
    return true;
}

}  // namespace Poker::scl
