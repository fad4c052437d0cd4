/*
 * Links one menu's Qt widget to the menu's event receiver, and supplies two proxy styles that
 * change the colours of menu painting. The watcher's constructor hooks the widget's signals and
 * installs the event filter, and its destructor undoes both. The receiver is asked for anew at
 * each notification and may be null, in which case a chosen action climbs to a parent menu while
 * the other notices are dropped. The styles share nothing with the watcher: they hand QProxyStyle
 * an altered palette and leave the drawing to it.
 */
#include "scl/qt_menu_event_watcher.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QToolTip>

#include "base/logging/call_guarded.h"
#include "scl/colour_word.h"
#include "scl/form.h"
#include "scl/menu_events.h"
#include "scl/menu_item.h"
#include "scl/widget_menu.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// Menus are shallow; the bound guards against a chain of menus that loops.
constexpr int kQtMenuEventWatcherMaxMenuDepth = 64;

}  // namespace

// The watcher has no QObject parent, so Qt does not delete it and its creator has to. A menu
// without a widget leaves it unconnected.
QtMenuEventWatcher::QtMenuEventWatcher(CWidgetMenu* menu) : QObject(nullptr), m_menu(menu)
{
    QWidget* widget = menu->widget();
    if (widget == nullptr)
        return;
    widget->installEventFilter(this);
    // QMenuBar has no signals for showing and hiding, so a bar is connected for chosen actions and
    // nothing else.
    if (auto* bar = qobject_cast<QMenuBar*>(widget))
    {
        connect(bar, &QMenuBar::triggered, this, &QtMenuEventWatcher::onMenuAction);
    }
    else if (auto* popup = qobject_cast<QMenu*>(widget))
    {
        connect(popup, &QMenu::triggered, this, &QtMenuEventWatcher::onMenuAction);
        connect(popup, &QMenu::aboutToShow, this, &QtMenuEventWatcher::onMenuAboutToShow);
        connect(popup, &QMenu::aboutToHide, this, &QtMenuEventWatcher::onMenuAboutToHide);
    }
}

// Reads m_menu, so the menu object has to outlive its watcher. The widget may be gone already; Qt
// has then dropped its connections and filters itself.
QtMenuEventWatcher::~QtMenuEventWatcher()
{
    if (QWidget* widget = m_menu->widget())
    {
        widget->removeEventFilter(this);
        disconnect(widget, nullptr, this, nullptr);
    }
}

void QtMenuEventWatcher::onMenuAboutToShow()
{
    zad::base::callGuarded("QtMenuEventWatcher::onMenuAboutToShow", [this] {
        if (IMenuEvents* events = m_menu->events())
            events->onMenuAboutToShow(m_menu);
    });
}

void QtMenuEventWatcher::onMenuAboutToHide()
{
    zad::base::callGuarded("QtMenuEventWatcher::onMenuAboutToHide", [this] {
        if (IMenuEvents* events = m_menu->events())
            events->onMenuAboutToHide(m_menu);
    });
}

void QtMenuEventWatcher::onMenuAction(QAction* action)
{
    zad::base::callGuarded("QtMenuEventWatcher::onMenuAction", [this, action] {
        // A bar forwards nothing from its own signal, although it can still be the target reached
        // by the climb below.
        if (m_menu->isMenuBar() || action == nullptr || action->isSeparator())
            return;
        IMenuItem* item = IMenuItem::fromAction(action);
        if (item == nullptr)
            return;
        // Qt reports an action to every menu up the chain of open pop-ups: only the item's own
        // menu handles it, so that the command arrives once however deep the item sits.
        const IMenu* own = item->parentMenu();
        if (own != nullptr && own != m_menu)
            return;
        // Climbs from the reporting menu through the item that opens it until a menu has a
        // receiver. For a submenu B without one, opened from A with one, a single step makes A the
        // target, and the receiver gets A as the menu but still the item and id chosen in B. The
        // command is dropped when the climb runs out of parents or has already taken 64 steps.
        IMenu* target = m_menu;
        for (int depth = 0; target->events() == nullptr; ++depth)
        {
            const IMenuItem* opener = target->menuAction();
            IMenu* parent = opener != nullptr ? opener->parentMenu() : nullptr;
            if (parent == nullptr || depth >= kQtMenuEventWatcherMaxMenuDepth)
                return;
            target = parent;
        }
        target->events()->onMenuCommand(target, item, item->id());
    });
}

// Observes and never consumes: the result is false whatever the guarded part did, so the widget
// still handles its own events.
bool QtMenuEventWatcher::eventFilter(QObject* watched, QEvent* event)
{
    zad::base::callGuarded("QtMenuEventWatcher::eventFilter", [this, watched, event] {
        QWidget* widget = m_menu->widget();
        if (widget == nullptr || watched != widget)
            return;
        if (event->type() == QEvent::Resize && m_menu->isMenuBar())
        {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            if (size == m_size)
                return;
            const QSize old = m_size;
            // Stored before the receiver is looked up, so a resize nobody hears still counts as
            // the old size of the next one. Going from 0x0 to 800x24 without a receiver and then
            // to 1000x24 with one reports 800x24 as the old size.
            m_size = size;
            IMenuEvents* events = m_menu->events();
            if (events == nullptr)
                return;
            // A form hears only of the bar its own main window carries.
            if (const IForm* form = dynamic_cast<IForm*>(events))
            {
                const IWindow* window = form->formWindow();
                const auto* mainWindow = window != nullptr ? qobject_cast<QMainWindow*>(window->object()) : nullptr;
                if (mainWindow == nullptr || mainWindow->menuWidget() != widget)
                    return;
            }
            events->onMenuBarResized(m_menu, CSize(old.width(), old.height()), CSize(size.width(), size.height()));
        }
        else if (event->type() == QEvent::ToolTip)
        {
            // The tip belongs to the active action, not to a position looked up from the event.
            // Without an active action, with tips switched off or with an empty tip, a tip still
            // showing is hidden.
            const QMenu* menu = m_menu->qmenu();
            const QAction* active = menu != nullptr ? menu->activeAction() : nullptr;
            if (active != nullptr && menu->toolTipsVisible() && !active->toolTip().isEmpty())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), active->toolTip());
            else
                QToolTip::hideText();
        }
    });
    return false;
}

QtMenuBarProxyStyle::QtMenuBarProxyStyle(std::uint32_t shadowColour, const CPoint& offset)
    : m_colour(shadowColour), m_offset(offset)
{
}

void QtMenuBarProxyStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                       bool enabled, const QString& text, QPalette::ColorRole role) const
{
    // The paint device is no QObject, so dynamic_cast has to find the widget before qobject_cast
    // can test for a menu bar. Text painted on anything else gets no shadow.
    if (role == QPalette::ButtonText && painter != nullptr &&
        qobject_cast<QMenuBar*>(dynamic_cast<QWidget*>(painter->device())) != nullptr)
    {
        QPalette shadow(palette);
        shadow.setColor(QPalette::ButtonText, colourFromWord(m_colour));
        // The shadow goes first so that the title painted below covers it; an offset of (1, 1)
        // leaves one pixel showing at the right and bottom.
        QProxyStyle::drawItemText(painter, rect.translated(m_offset.x, m_offset.y), flags, shadow, enabled, text,
                                  role);
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
}

QtMenuProxyStyle::QtMenuProxyStyle(std::uint32_t checkMarkColour) : m_colour(checkMarkColour) {}

void QtMenuProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    // The option is const and belongs to the caller, so the colour goes into a copy. Both text
    // roles are set so that the mark keeps its colour on a highlighted item too.
    if (element == PE_IndicatorMenuCheckMark && option != nullptr)
    {
        // The copy keeps the option's own type: styles read the menu item's fields from it.
        const QColor colour = colourFromWord(m_colour);
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
        {
            QStyleOptionMenuItem copy(*item);
            copy.palette.setColor(QPalette::Text, colour);
            copy.palette.setColor(QPalette::HighlightedText, colour);
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            return;
        }
        QStyleOption copy(*option);
        copy.palette.setColor(QPalette::Text, colour);
        copy.palette.setColor(QPalette::HighlightedText, colour);
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace Poker::scl
