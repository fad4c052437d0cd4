#pragma once

#include <cstdint>

#include <QApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QWidget>

#include "scl/form.h"
#include "scl/window.h"

namespace Poker::scl
{

// The part of every form that does not depend on its kind of Qt object, over a window back end
// `T` (CWidgetWindow or CQuickWindow): binding a new object (the event watcher, the background,
// the kind's flags) and destroying the window with its watcher and background label.
template <typename T>
class CFormImpl : public T, public IForm
{
public:
    CFormImpl() = default;
    ~CFormImpl() override
    {
        releaseEventWatcher();
        destroyBackgroundWindow();
        T::destroyWindow();
    }

    using IForm::close;
    using T::close;

    void destroyWindow() override
    {
        releaseEventWatcher();
        destroyBackgroundWindow();
        T::destroyWindow();
    }

    // The window of the top-level form is the application's active (focus) window.
    bool isActiveWindow() const override
    {
        IForm* top = const_cast<CFormImpl*>(this)->topLevelForm();
        const IWindow* window = top != nullptr ? top->formWindow() : nullptr;
        if (window == nullptr || !window->isValid())
            return false;
        if (auto* widget = qobject_cast<QWidget*>(window->object()))
            return widget == QApplication::activeWindow();
        if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
            return quick == QGuiApplication::focusWindow();
        return false;
    }

    void setObject(QObject* object, std::int32_t id) override
    {
        T::setObject(object, id);
        formObjectBound();
    }

protected:
    // A parent that is being destroyed closes its child forms with -1.
    void closeByParent() override { IForm::close(-1); }
};

}  // namespace Poker::scl
