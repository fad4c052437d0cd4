/*
 * Keeps a menu item's state in its QAction: getters read it from there and setters write it there,
 * so no second copy can drift from what the menu shows. Without an action, getters give false,
 * zero, empty or null and setters do nothing. Setters block the action's signals while they write,
 * so a change made by the program is not reported like a choice by the user.
 */
#include "scl/widget_menu_item.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVariant>

#include "config/qt_text.h"
#include "scl/image.h"
#include "scl/menu.h"

namespace Poker::scl
{

namespace
{

QString widgetMenuItemToQ(const zad::base::CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

CWidgetMenuItem::CWidgetMenuItem() = default;

CWidgetMenuItem::~CWidgetMenuItem() = default;

QAction* CWidgetMenuItem::makeAction()
{
    return new QAction(nullptr);
}

// A missing sub-menu clears the link. QAction::setMenu does not take ownership, so the menu must
// be kept alive elsewhere.
void CWidgetMenuItem::applySubMenu()
{
    QAction* a = action();
    if (a == nullptr)
        return;
    const QSignalBlocker blocker(a);
    QMenu* menu = m_subMenu != nullptr ? m_subMenu->qmenu() : nullptr;
    a->setMenu(menu);
}

bool CWidgetMenuItem::isSeparator() const
{
    const QAction* a = action();
    return a != nullptr && a->isSeparator();
}

// Relies on CWidgetMenu::insertBackendItem having made the menu widget the action's parent. An
// action not yet inserted has no such parent and gives null.
IMenu* CWidgetMenuItem::parentMenu() const
{
    const QAction* a = action();
    if (a == nullptr)
        return nullptr;
    QObject* parent = a->parent();
    if (qobject_cast<QMenu*>(parent) == nullptr && qobject_cast<QMenuBar*>(parent) == nullptr)
        return nullptr;
    return IMenu::fromObject(parent);
}

zad::base::CStringUtf8 CWidgetMenuItem::text() const
{
    const QAction* a = action();
    return a != nullptr ? Poker::common::fromQString(a->text()) : zad::base::CStringUtf8();
}

void CWidgetMenuItem::setText(const zad::base::CStringUtf8& text)
{
    QAction* a = action();
    if (a == nullptr)
        return;
    const QSignalBlocker blocker(a);
    if (text == zad::base::CStringUtf8("-"))
    {
        // The action's earlier text stays in place behind the separator; a later call with any
        // other text turns it back into an ordinary item.
        a->setSeparator(true);
        return;
    }
    if (a->isSeparator())
        a->setSeparator(false);
    a->setText(widgetMenuItemToQ(text));
}

bool CWidgetMenuItem::isChecked() const
{
    const QAction* a = action();
    return a != nullptr && a->isChecked();
}

void CWidgetMenuItem::setChecked(bool checked)
{
    QAction* a = action();
    if (a == nullptr)
        return;
    const QSignalBlocker blocker(a);
    // An action must be checkable to show a check. Passing false makes it checkable as well, and
    // it stays so.
    if (!a->isCheckable())
        a->setCheckable(true);
    a->setChecked(checked);
}

bool CWidgetMenuItem::isEnabled() const
{
    const QAction* a = action();
    return a != nullptr && a->isEnabled();
}

void CWidgetMenuItem::setEnabled(bool enabled)
{
    QAction* a = action();
    if (a == nullptr)
        return;
    const QSignalBlocker blocker(a);
    a->setEnabled(enabled);
}

// An action without data also reads as 0, so a stored 0 cannot be told from none.
std::int64_t CWidgetMenuItem::data() const
{
    const QAction* a = action();
    return a != nullptr ? a->data().toLongLong() : 0;
}

void CWidgetMenuItem::setData(std::int64_t value)
{
    QAction* a = action();
    if (a == nullptr)
        return;
    const QSignalBlocker blocker(a);
    a->setData(QVariant::fromValue<qlonglong>(value));
}

// Empty or unreadable keys leave the current shortcut in place. Passing false for applicationWide
// leaves the context as it is.
void CWidgetMenuItem::setShortcut(const zad::base::CStringUtf8& keys, bool applicationWide)
{
    QAction* a = action();
    if (a == nullptr || keys.empty())
        return;
    // Shortcut texts come from settings: one that does not parse gives no shortcut.
    const QKeySequence sequence = QKeySequence::fromString(widgetMenuItemToQ(keys), QKeySequence::NativeText);
    if (sequence.isEmpty() || sequence[0] == Qt::Key_unknown)
        return;
    const QSignalBlocker blocker(a);
    a->setShortcut(sequence);
    if (applicationWide)
        a->setShortcutContext(Qt::ApplicationShortcut);
}

void CWidgetMenuItem::setIcon(const CImage& image)
{
    QAction* a = action();
    if (a == nullptr)
        return;
    const QSignalBlocker blocker(a);
    // A null image takes the icon off.
    a->setIcon(image.isNull() ? QIcon() : QIcon(image.pixmap()));
}

}  // namespace Poker::scl
