#include "scl/qt_custom_check_box.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include "base/logging/call_guarded.h"
#include "scl/widget_check_box.h"

namespace Poker::scl
{

namespace
{

// The group radio buttons join while a form is built; its parent widget owns it.
QPointer<QButtonGroup>& customCheckBoxRadioGroup()
{
    static QPointer<QButtonGroup> group;
    return group;
}

// Up and Down move between a form's controls, not within a button.
bool isArrowUpOrDown(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

void setSkinIcon(QAbstractButton* button, CWidgetCheckBox* owner)
{
    if (owner == nullptr || owner->isImageless() || !owner->images().isValid())
        return;
    const CImageList& list = owner->images();
    button->setIcon(QIcon(list.at(0, 0).pixmap()));
    button->setIconSize(QSize(list.cellWidth(), list.cellHeight()));
}

}  // namespace

QtCustomCheckBox::QtCustomCheckBox(CWidgetCheckBox* owner, QWidget* parent) : QCheckBox(parent), m_owner(owner)
{
    setSkinIcon(this, owner);
    connect(this, &QCheckBox::stateChanged, this, &QtCustomCheckBox::onStateChanged);
}

QtCustomCheckBox::~QtCustomCheckBox()
{
    m_owner = nullptr;
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomCheckBox::onStateChanged(int state)
{
    (void)state;
    zad::base::callGuarded("QtCustomCheckBox::onStateChanged", [&] {
        if (m_owner != nullptr)
            m_owner->notifyCheck();
    });
}

bool QtCustomCheckBox::event(QEvent* event)
{
    if (isArrowUpOrDown(event))
        return false;
    return QCheckBox::event(event);
}

void QtCustomCheckBox::paintEvent(QPaintEvent* event)
{
    if (m_owner == nullptr || m_owner->isImageless() || !m_owner->images().isValid())
    {
        QCheckBox::paintEvent(event);
        return;
    }
    zad::base::callGuarded("QtCustomCheckBox::paintEvent", [&] {
        paintCheckControl(this, m_owner, text(), checkBoxLook(m_owner->stateFlags()));
    });
}

QtCustomRadioButton::QtCustomRadioButton(CWidgetCheckBox* owner, QWidget* parent, bool newGroup)
    : QRadioButton(parent), m_owner(owner)
{
    setSkinIcon(this, owner);
    QPointer<QButtonGroup>& group = customCheckBoxRadioGroup();
    if (!group.isNull() && group->parent() != parent)
        group.clear();
    if (newGroup)
        group = new QButtonGroup(parent);
    if (!group.isNull())
        group->addButton(this, -1);
    connect(this, &QRadioButton::toggled, this, &QtCustomRadioButton::onStateChanged);
}

QtCustomRadioButton::~QtCustomRadioButton()
{
    m_owner = nullptr;
    disconnect(this, nullptr, this, nullptr);
}

QButtonGroup* QtCustomRadioButton::currentGroup()
{
    return customCheckBoxRadioGroup().data();
}

void QtCustomRadioButton::onStateChanged(bool checked)
{
    zad::base::callGuarded("QtCustomRadioButton::onStateChanged", [&] {
        if (checked && m_owner != nullptr)
            m_owner->notifyCheck();
    });
}

bool QtCustomRadioButton::event(QEvent* event)
{
    if (isArrowUpOrDown(event))
        return false;
    return QRadioButton::event(event);
}

void QtCustomRadioButton::paintEvent(QPaintEvent* event)
{
    if (m_owner == nullptr || m_owner->isImageless() || !m_owner->images().isValid())
    {
        QRadioButton::paintEvent(event);
        return;
    }
    zad::base::callGuarded("QtCustomRadioButton::paintEvent", [&] {
        paintCheckControl(this, m_owner, text(), radioButtonLook(m_owner->styleWord(), m_owner->stateFlags()));
    });
}

}  // namespace Poker::scl
