#pragma once

#include <QMessageBox>

class QWindow;

namespace Poker::scl
{

// The Qt message box of the forms: opens on its owner's screen and becomes transient for an
// owner window that is no widget.
class QtCustomMessageBox : public QMessageBox
{
public:
    QtCustomMessageBox(QWidget* parent, QWindow* owner);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The "ownerWindow" and "ownerScreen" of a new dialog or box.
void setDialogOwner(QWidget* widget, QWidget* parent, QWindow* owner);

}  // namespace Poker::scl
