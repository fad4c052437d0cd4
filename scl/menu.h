#pragma once

#include <QPointer>
#include <QWidget>

namespace Poker::scl
{

class IMenuEvents;

// A menu of the control library over a QMenu or a QMenuBar: the backing widget, which carries
// the menu's address in "sclMenuAddress", and the receiver of its notifications (a form for its
// menu bar). Forms take a menu bar through this interface.
class IMenu
{
public:
    virtual ~IMenu();

    virtual IMenuEvents* events() const { return m_events; }
    virtual void setEvents(IMenuEvents* events) { m_events = events; }

    // The backing QMenu or QMenuBar; null once it is gone.
    QWidget* widget() const { return m_widget.data(); }
    bool isMenuBar() const noexcept { return m_isMenuBar; }

    // The menu bound to the object, or null.
    static IMenu* fromObject(const QObject* object);

protected:
    // Binds the widget (owned or borrowed) and writes "sclMenuAddress".
    IMenu(QWidget* widget, bool owns, bool isMenuBar);

    QPointer<QWidget> m_widget;
    bool m_ownsWidget = false;
    bool m_isMenuBar = false;
    IMenuEvents* m_events = nullptr;
};

}  // namespace Poker::scl
