/*
 * Drives QML check boxes and radio buttons, which share one routine for their state picture and
 * pass clicks on to the owning control. Radio buttons also share one current group for the whole
 * program, so the order of creation matters: the button that starts a group has to be created
 * before those meant to join it, and under the same parent.
 */
#include "scl/qt_quick_check_box.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include "base/logging/call_guarded.h"
#include "scl/image.h"
#include "scl/quick_check_box.h"
#include "scl/resizer.h"

namespace Poker::scl
{

namespace
{

// The group is owned by its QObject parent, so the guarded pointer turns null by itself when that
// parent is destroyed.
QPointer<QObject>& quickCheckBoxRadioGroup()
{
    static QPointer<QObject> group;
    return group;
}

// Returned by reference so that joinGroup() can fill the slot and empty it again. Once compiled,
// the component is reused for later groups.
QQmlComponent*& groupComponent()
{
    static QQmlComponent* component = nullptr;
    return component;
}

}  // namespace

void applyCheckBackground(QtQuickControl* helper, CQuickCheckBox* owner)
{
    QQuickItem* item = helper->item();
    const CImageList& list = owner->images();
    if (item == nullptr)
        return;
    const CCheckLook look = checkBoxLook(owner->stateFlags());
    // Set before the indicator is looked up, so an item without an indicator is still dimmed.
    item->setOpacity(look.opacity);
    auto* indicator = item->property("indicator").value<QQuickItem*>();
    if (indicator == nullptr)
        return;
    if (owner->isImageless() || !list.isValid())
    {
        // Without pictures the indicator draws the state itself.
        indicator->setProperty("marked", look.row == 1);
        return;
    }
    const std::int32_t row = clampRow(look.row, list.rows());
    const CImage& cell = list.at(0, row);
    helper->setImageSource(indicator, cell, QString::number(row));
    const bool scaled = owner->isInScrollableForm();
    // The indicator is sized here for a scrollable form or a dense screen; otherwise it keeps the
    // size it has. A pixel ratio of 2.0 passes the test and 1.5 does not. The resizer is applied
    // for the scrollable form alone.
    if (scaled || qGuiApp->devicePixelRatio() > 1.9)
    {
        CSize size(cell.width(), cell.height());
        if (scaled)
            owner->createResizer().scaleSize(size);
        indicator->setSize(QSizeF(size.width, size.height));
    }
}

QtQuickCheckBox::QtQuickCheckBox(CQuickCheckBox* owner) : QtQuickControl(owner), m_box(owner) {}

bool QtQuickCheckBox::createItem(QObject* parent)
{
    return createFromComponent(parent);
}

void QtQuickCheckBox::applyBackground()
{
    applyCheckBackground(this, m_box);
}

void QtQuickCheckBox::onClicked()
{
    zad::base::callGuarded("QtQuickCheckBox::onClicked", [&] {
        if (item() == nullptr)
            return;
        // Recolours first and notifies last, so the receiver finds the caption already in its new
        // state.
        m_box->applyTextColor();
        m_box->notifyCheck();
    });
}

void QtQuickCheckBox::onCanceled()
{
    zad::base::callGuarded("QtQuickCheckBox::onCanceled", [&] {
        if (item() != nullptr)
            m_box->applyTextColor();
    });
}

QtQuickRadioButton::QtQuickRadioButton(CQuickCheckBox* owner, bool newGroup)
    : QtQuickControl(owner), m_box(owner), m_newGroup(newGroup)
{
}

QObject* QtQuickRadioButton::currentGroup()
{
    return quickCheckBoxRadioGroup().data();
}

bool QtQuickRadioButton::createItem(QObject* parent)
{
    if (!createFromComponent(parent))
        return false;
    // Joining calls a method of the item, so it has to wait until the item exists.
    joinGroup(parent);
    return true;
}

void QtQuickRadioButton::joinGroup(QObject* parent)
{
    QPointer<QObject>& group = quickCheckBoxRadioGroup();
    // Forgets the group without deleting it; its buttons stay grouped. After a group under parent
    // A, a plain button under B joins none, and a later plain button back under A finds none
    // either.
    if (!group.isNull() && group->parent() != parent)
        group.clear();
    if (m_newGroup)
    {
        QQmlComponent*& component = groupComponent();
        if (component == nullptr)
        {
            component = new QQmlComponent(engine());
            component->setData("import QtQuick 2.12\nimport QtQuick.Controls 2.12\nButtonGroup {\n}", QUrl());
            if (component->status() != QQmlComponent::Ready)
            {
                qDebug().noquote() << QStringLiteral("QtQuickRadioButton::create ButtonGroup failed: ") +
                                          component->errorString();
                // A component that failed is thrown away, so the next button starting a group
                // compiles it afresh.
                component->deleteLater();
                component = nullptr;
            }
        }
        if (component != nullptr)
        {
            QObject* created = component->create();
            if (created != nullptr)
            {
                // Keeps the QML engine's garbage collector off the group; the parent set next
                // decides its lifetime.
                QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
                created->setParent(parent);
                group = created;
            }
            else
                qDebug() << "QQmlComponent::create() failed for ButtonGroup !!!";
        }
    }
    // The method is found by name at run time, so the QML item has to keep a function
    // addToButtonGroup with one argument.
    if (!group.isNull() && item() != nullptr)
        QMetaObject::invokeMethod(item(), "addToButtonGroup", Qt::DirectConnection,
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(group.data())));
}

void QtQuickRadioButton::applyBackground()
{
    applyCheckBackground(this, m_box);
}

void QtQuickRadioButton::onClicked()
{
    zad::base::callGuarded("QtQuickRadioButton::onClicked", [&] {
        if (item() == nullptr)
            return;
        m_box->applyTextColor();
        // Checking one button of a group unchecks another that gets no click of its own, so the
        // siblings are refreshed here, before the receiver is told.
        m_box->refreshSiblingRadioButtons();
        m_box->notifyCheck();
    });
}

void QtQuickRadioButton::onCanceled()
{
    zad::base::callGuarded("QtQuickRadioButton::onCanceled", [&] {
        if (item() != nullptr)
            m_box->applyTextColor();
    });
}

}  // namespace Poker::scl
