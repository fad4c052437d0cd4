#pragma once

#include <QCheckBox>
#include <QRadioButton>

class QButtonGroup;

namespace Poker::scl
{

class CWidgetCheckBox;

// The QCheckBox behind a Widgets check box: Qt's behaviour, the skin's state pictures and the
// library's caption painter (Qt's own look without pictures); every state change goes to the
// owner's onCheck.
class QtCustomCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    QtCustomCheckBox(CWidgetCheckBox* owner, QWidget* parent);
    ~QtCustomCheckBox() override;

    void detachOwner() { m_owner = nullptr; }

public slots:
    void onStateChanged(int state);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CWidgetCheckBox* m_owner;
};

// The QRadioButton behind a Widgets radio button. Radio buttons made one after another under
// one parent form one exclusive group from a button made with the new-group switch; one made
// under another parent ends it. Only the button that becomes checked notifies.
class QtCustomRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    QtCustomRadioButton(CWidgetCheckBox* owner, QWidget* parent, bool newGroup);
    ~QtCustomRadioButton() override;

    void detachOwner() { m_owner = nullptr; }
    // The group later radio buttons join; null when there is none (or its parent went).
    static QButtonGroup* currentGroup();

public slots:
    void onStateChanged(bool checked);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CWidgetCheckBox* m_owner;
};

}  // namespace Poker::scl
