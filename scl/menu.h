#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "base/string_utf8.h"
#include "scl/point.h"

class QMenu;

namespace Poker::scl
{

class IMenuEvents;
class IMenuItem;

// The look of a menu: a style sheet, the shadow of a menu bar's titles and the colour of check
// marks. Colours are colour words (red in the lowest byte, alpha in the highest); 0 is none.
struct CMenuStyle
{
    zad::base::CStringUtf8 styleSheet;
    std::uint32_t shadowColour = 0;
    CPoint shadowOffset;
    std::uint32_t checkMarkColour = 0;
};

// A menu of the control library over a QMenu or a QMenuBar: its items in display order (owned),
// the receiver of its notifications (forms for their menu bars and context menus) and its
// backing widget, which carries the menu's address in "sclMenuAddress". Menus exist over Qt
// Widgets only; CWidgetMenu is the one back end. All changes to Qt objects are made with their
// signals blocked, so building a menu emits nothing. GUI thread only.
class IMenu
{
public:
    // Deletes every item, last first; then an owned widget, or clears the address of a borrowed
    // one.
    virtual ~IMenu();

    IMenu(const IMenu&) = delete;
    IMenu& operator=(const IMenu&) = delete;

    // Kind 0 makes a menu or a menu bar; kind 1 only a pop-up menu, on Qt Widgets too; null
    // otherwise.
    static IMenu* createInstance(std::int32_t kind, bool isMenuBar);
    static IMenu* createSubMenu(const zad::base::CStringUtf8& title);
    // The menu bound to the object, or null.
    static IMenu* fromObject(const QObject* object);

    // The back end inserts the item's action before `before`'s (appends without one); the menu
    // widget takes the action.
    virtual void insertBackendItem(IMenuItem* before, IMenuItem* item) = 0;
    // Takes the item out of the list and gives it its action back; null when absent.
    virtual IMenuItem* removeItem(IMenuItem* item);
    virtual IMenuEvents* events() const { return m_events; }
    virtual void setEvents(IMenuEvents* events) { m_events = events; }
    // Shows the pop-up at the global point and answers the chosen item's id, 0 without a choice.
    virtual std::int32_t exec(const CPoint& point);
    virtual std::int32_t kind() const = 0;
    virtual zad::base::CStringUtf8 title() const;
    virtual void setTitle(const zad::base::CStringUtf8& title);
    virtual bool toolTipsVisible() const;
    virtual void setToolTipsVisible(bool visible);
    // The item of the menu's own action (the one that opens it); null for a menu bar.
    virtual IMenuItem* menuAction() const;
    virtual void applyStyle(const CMenuStyle& style) = 0;
    virtual void popup(const CPoint& point);

    // An item already listed moves; an index past the end appends.
    void insertItem(std::size_t index, IMenuItem* item);
    void appendItem(IMenuItem* item) { insertItem(m_items.size(), item); }
    // A separator item ("-").
    void appendSeparator();
    void clear();
    // This menu's own items first, then the sub-menus depth first in item order.
    IMenuItem* findItem(std::int32_t id) const;
    void setItemChecked(std::int32_t id, bool checked);
    void setItemEnabled(std::int32_t id, bool enabled);
    void setItemData(std::int32_t id, std::int64_t value);
    // Delivers the item's command to the receiver as if it had been chosen; false for an
    // unknown id or without a receiver.
    bool executeCommand(std::int32_t id);
    bool isEmpty() const { return m_items.empty(); }
    // Throws std::out_of_range for an index outside the list.
    IMenuItem* itemAt(std::size_t index) const { return m_items.at(index); }
    const std::vector<IMenuItem*>& items() const { return m_items; }
    // Null for a menu bar.
    QMenu* qmenu() const;
    // The backing QMenu or QMenuBar; null once it is gone.
    QWidget* widget() const { return m_widget.data(); }
    bool isMenuBar() const noexcept { return m_isMenuBar; }
    // An item destroyed while listed leaves the list without being touched.
    void forgetItem(IMenuItem* item);

protected:
    // Binds the widget (owned or borrowed) and writes "sclMenuAddress".
    IMenu(QWidget* widget, bool owns, bool isMenuBar);
    // Deletes the items, last first, each with its action taken back.
    void deleteItems();

    QPointer<QWidget> m_widget;
    bool m_ownsWidget = false;
    bool m_isMenuBar = false;
    std::vector<IMenuItem*> m_items;
    IMenuEvents* m_events = nullptr;
};

}  // namespace Poker::scl
