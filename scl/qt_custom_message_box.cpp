/*
 * Applies the owner's screen before each resize is handled, and the owner window after showing,
 * provided the box is still visible by then.
 */
#include "scl/qt_custom_message_box.h"

#include "scl/form.h"

namespace Poker::scl
{

QtCustomMessageBox::QtCustomMessageBox(QWidget* parent, QWindow* owner) : QMessageBox(parent)
{
    setDialogOwner(this, parent, owner);
}

void QtCustomMessageBox::resizeEvent(QResizeEvent* event)
{
    applyOwnerScreen(this);
    QMessageBox::resizeEvent(event);
}

void QtCustomMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (isVisible())
        applyOwnerWindow(this);
}

}  // namespace Poker::scl
