#include "scl/qt_custom_dialog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include "base/logging/call_guarded.h"
#include "scl/fixed_size_window.h"
#include "scl/form.h"
#include "scl/qt_custom_message_box.h"

namespace Poker::scl
{

void setDialogOwner(QWidget* widget, QWidget* parent, QWindow* owner)
{
    if (parent == nullptr && owner != nullptr)
        widget->setProperty("ownerWindow", QVariant::fromValue(owner));
    QWindow* screenOwner = owner;
    if (parent != nullptr && parent->window()->windowHandle() != nullptr)
        screenOwner = parent->window()->windowHandle();
    setOwnerScreen(widget, screenOwner);
}

QtCustomDialog::QtCustomDialog(QWidget* parent, QWindow* owner, IForm* form) : QDialog(parent), m_form(form)
{
    setDialogOwner(this, parent, owner);
}

void QtCustomDialog::done(int result)
{
    // Reached from Qt's keys and close control as well as from the form: nothing may unwind.
    zad::base::callGuarded("QtCustomDialog::done", [this, result] {
        QPointer<QtCustomDialog> self = this;
        IForm* form = m_form;
        if (form != nullptr && form->isDialog())
        {
            if (result == 1 && !form->exchangeDialogData(true))
                return;
            if (self.isNull() || !form->canClose(result))
                return;
            if (self.isNull())
                return;
            form->onClose(result);
            if (self.isNull())
                return;
        }
        QDialog::done(result);
        if (!self.isNull() && form != nullptr)
            form->dialogFinished(this, result);
    });
}

void QtCustomDialog::resizeEvent(QResizeEvent* event)
{
    applyOwnerScreen(this);
    QDialog::resizeEvent(event);
}

void QtCustomDialog::showEvent(QShowEvent* event)
{
    // Every way a dialog is shown (a modal run among them) comes here before its native window is
    // mapped: a fixed-size one is pinned now, since a window manager on X11 reads the pinned sizes
    // as it maps the window and keeps the maximise button it drew for a window pinned later.
    if (isWindow() && isFixedSizeWindow(this) && minimumSize() != maximumSize())
        setFixedSize(size());
    QDialog::showEvent(event);
    if (isVisible())
        applyOwnerWindow(this);
}

}  // namespace Poker::scl
