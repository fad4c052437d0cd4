#pragma once

#include <QVariant>

#include "scl/qt_quick_control.h"

namespace Poker::scl
{

class CQuickEdit;

// The driver of a QML single-line edit item ("QtQuickEdit.qml", a TextField): reports the
// user's edits, focus changes and keys to the control and captures key names in hot-key mode.
class QtQuickEdit : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickEdit(CQuickEdit* owner);
    ~QtQuickEdit() override;

    bool createItem(QObject* parent) override;

    Q_INVOKABLE void onFocusChanged(bool activeFocus);
    Q_INVOKABLE void onTextChanged();
    // True when the key is consumed (the TextField then ignores it).
    Q_INVOKABLE bool onKeyPressed(QVariant ev);

public slots:
    // Opacity by the enabled state and the background picture (none without state pictures).
    void applyBackground() override;

private:
    bool hotKey(QObject* event);

    CQuickEdit* m_edit;
};

}  // namespace Poker::scl
