#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>

#include "base/string_utf8.h"

class QAction;

namespace Poker::scl
{

class CImage;
class IMenu;

// One entry of a menu: a command with a text, a command id, a check mark, an enabled state, an
// icon, a shortcut and a 64-bit data value, or a separator (the text "-"), or an entry that opens
// a sub-menu. Backed by one QAction, which carries the id in "menuCommandId" and the item's
// address in "sclMenuItemAddress", so that a menu finds the item of a triggered action.
//
// The caller owns an item until a menu takes it; the menu then owns the item and its action.
// Every setter runs with the action's signals blocked: building a menu emits nothing.
class IMenuItem
{
public:
    IMenuItem();
    // Deletes an action it owns; an action a menu holds only loses "sclMenuItemAddress". The
    // menu that lists the item forgets it. Then the sub-menu goes.
    virtual ~IMenuItem();

    IMenuItem(const IMenuItem&) = delete;
    IMenuItem& operator=(const IMenuItem&) = delete;

    // "menuCommandId"; -1 when absent or without an action.
    virtual std::int32_t id() const;
    virtual void setId(std::int32_t id);
    virtual IMenu* subMenu() const { return m_subMenu.get(); }
    // Deletes the previous sub-menu and owns the new one (which may be null).
    virtual void setSubMenu(IMenu* menu);
    virtual std::int32_t kind() const = 0;
    virtual bool isSeparator() const = 0;
    // The library menu of the action's parent QMenu or QMenuBar.
    virtual IMenu* parentMenu() const = 0;
    virtual zad::base::CStringUtf8 text() const = 0;
    // "-" makes a separator; any other text a command with that text.
    virtual void setText(const zad::base::CStringUtf8& text) = 0;
    virtual bool isChecked() const = 0;
    // Makes the action checkable first.
    virtual void setChecked(bool checked) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual std::int64_t data() const = 0;
    virtual void setData(std::int64_t value) = 0;
    // An empty text or one that does not parse changes nothing.
    virtual void setShortcut(const zad::base::CStringUtf8& keys, bool applicationWide) = 0;
    // A null picture gives an empty icon.
    virtual void setIcon(const CImage& image) = 0;
    // Makes the action and gives it the address, text, id and shortcut.
    virtual void setup(const zad::base::CStringUtf8& text, std::int32_t id, const zad::base::CStringUtf8& keys,
                       bool applicationWide);

    // A Widgets item whatever the kind (menus exist over Qt Widgets only).
    static IMenuItem* createInstance(std::int32_t kind, const zad::base::CStringUtf8& text, std::int32_t id,
                                     const zad::base::CStringUtf8& keys, bool applicationWide);
    static IMenuItem* createInstance(std::int32_t kind, const zad::base::CStringUtf8& text,
                                     const zad::base::CStringUtf8& keys, bool applicationWide);
    // An item titled as the menu that opens it; null for a menu of another kind.
    static IMenuItem* createSubMenuItem(IMenu* menu, const zad::base::CStringUtf8& keys, bool applicationWide);
    // The item of an action, or null.
    static IMenuItem* fromAction(const QAction* action);

    QAction* action() const;
    bool ownsAction() const noexcept { return m_ownsAction; }
    // A menu takes the action.
    QAction* releaseAction();
    // The menu gives the action back.
    void adoptAction() noexcept { m_ownsAction = true; }

protected:
    // The back end makes the action (without a Qt parent).
    virtual QAction* makeAction() = 0;
    // The sub-menu's QMenu becomes the action's menu.
    virtual void applySubMenu() {}

    QPointer<QAction> m_action;
    bool m_ownsAction = false;
    std::unique_ptr<IMenu> m_subMenu;
};

}  // namespace Poker::scl
