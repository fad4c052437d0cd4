#pragma once

#include <QDialog>

class QWindow;

namespace Poker::scl
{

class IForm;

// The window of every Qt Widgets dialog form: opens on its owner's screen, becomes transient for
// an owner window that is no widget, and ends through its form: an accepted dialog whose data
// check fails, or whose form refuses to close, stays open; a finished one delivers its result to
// the form.
class QtCustomDialog : public QDialog
{
public:
    QtCustomDialog(QWidget* parent, QWindow* owner, IForm* form);

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    IForm* m_form;
};

}  // namespace Poker::scl
