#pragma once

#include "scl/qt_quick_control.h"

namespace Poker::scl
{

class CQuickCheckBox;

// The driver of a QML check box item ("QtQuickCheckBox.qml").
class QtQuickCheckBox : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickCheckBox(CQuickCheckBox* owner);

    bool createItem(QObject* parent) override;

    Q_INVOKABLE void onClicked();
    Q_INVOKABLE void onCanceled();

public slots:
    void applyBackground() override;

private:
    CQuickCheckBox* m_box;
};

// The driver of a QML radio button item ("QtQuickRadioButton.qml"). Radio buttons made one
// after another under one parent join the ButtonGroup made for the last one with the new-group
// switch; one made under another parent ends it.
class QtQuickRadioButton : public QtQuickControl
{
    Q_OBJECT

public:
    QtQuickRadioButton(CQuickCheckBox* owner, bool newGroup);

    bool createItem(QObject* parent) override;
    // The group later radio buttons join; null when there is none (or its parent went).
    static QObject* currentGroup();

    Q_INVOKABLE void onClicked();
    Q_INVOKABLE void onCanceled();

public slots:
    void applyBackground() override;

private:
    void joinGroup(QObject* parent);

    CQuickCheckBox* m_box;
    bool m_newGroup;
};

// The state picture of a QML check box or radio button: row 1 when down or checked, dimmed
// when disabled.
void applyCheckBackground(QtQuickControl* helper, CQuickCheckBox* owner);

}  // namespace Poker::scl
