/*
 * Wraps a QMenuBar or a QMenu, chosen once at construction, and keeps an event watcher beside it.
 * insertBackendItem moves an item's action into the widget together with its ownership, setEvents
 * brings the watcher's remembered size in line with the receiver, and applyStyle dresses the
 * widget.
 */
#include "scl/widget_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "scl/menu_item.h"
#include "scl/qt_menu_event_watcher.h"

namespace Poker::scl
{

namespace
{

QWidget* makeMenuWidget(bool isMenuBar, const zad::base::CStringUtf8& title)
{
    if (isMenuBar)
        return new QMenuBar(nullptr);
    auto* menu = new QMenu(nullptr);
    if (!title.empty())
        menu->setTitle(QString::fromUtf8(title.c_str(), static_cast<int>(title.size())));
    // QMenu does not show its actions' tool tips unless told to.
    menu->setToolTipsVisible(true);
    return menu;
}

}  // namespace

CWidgetMenu::CWidgetMenu(bool isMenuBar, const zad::base::CStringUtf8& title)
    : IMenu(makeMenuWidget(isMenuBar, title), true, isMenuBar)
{
    m_watcher = std::make_unique<QtMenuEventWatcher>(this);
}

CWidgetMenu::~CWidgetMenu()
{
    m_watcher.reset();
}

// Without an action for the item before, the new one goes to the end.
void CWidgetMenu::insertBackendItem(IMenuItem* before, IMenuItem* item)
{
    QWidget* menuWidget = widget();
    QAction* action = item != nullptr ? item->action() : nullptr;
    if (menuWidget == nullptr || action == nullptr)
        return;
    const QSignalBlocker blocker(menuWidget);
    QAction* beforeAction = before != nullptr ? before->action() : nullptr;
    if (beforeAction != nullptr)
        menuWidget->insertAction(beforeAction, action);
    else
        menuWidget->addAction(action);
    // Ownership changes hands in two steps: the widget now deletes the action as its child, and
    // the item gives up its claim. Skipping the second would leave two owners.
    action->setParent(menuWidget);
    item->releaseAction();
}

void CWidgetMenu::setEvents(IMenuEvents* events)
{
    IMenu::setEvents(events);
    if (m_watcher == nullptr)
        return;
    const QWidget* menuWidget = widget();
    // With no receiver the size is reset to zero; a hidden menu leaves the remembered size as it
    // was.
    if (events == nullptr || menuWidget == nullptr)
        m_watcher->setRememberedSize(QSize(0, 0));
    else if (!menuWidget->isHidden())
        m_watcher->setRememberedSize(menuWidget->frameGeometry().size());
}

// An empty sheet or a zero colour leaves that part of the look unchanged. Bars look at the shadow
// colour, pop-ups at the check mark colour.
void CWidgetMenu::applyStyle(const CMenuStyle& style)
{
    QWidget* menuWidget = widget();
    if (menuWidget == nullptr)
        return;
    if (!style.styleSheet.empty())
        menuWidget->setStyleSheet(QString::fromUtf8(style.styleSheet.c_str(), static_cast<int>(style.styleSheet.size())));
    if (isMenuBar())
    {
        if (style.shadowColour != 0)
        {
            auto* proxy = new QtMenuBarProxyStyle(style.shadowColour, style.shadowOffset);
            // A widget does not own its style: the menu widget's child goes with it.
            proxy->setParent(menuWidget);
            menuWidget->setStyle(proxy);
        }
    }
    else if (style.checkMarkColour != 0)
    {
        auto* proxy = new QtMenuProxyStyle(style.checkMarkColour);
        proxy->setParent(menuWidget);
        menuWidget->setStyle(proxy);
    }
}

}  // namespace Poker::scl
