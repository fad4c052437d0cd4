#pragma once

#include <memory>

#include "scl/menu.h"

namespace Poker::scl
{

class QtMenuEventWatcher;

// The menu over a QMenu or a QMenuBar, with its event watcher: chosen actions reach the nearest
// receiver, pop-ups report showing and hiding, menu bars their resizes, and item tool tips show
// and hide with the active action.
class CWidgetMenu : public IMenu
{
public:
    // Makes and owns the widget (without parent); pop-ups show their items' tool tips.
    CWidgetMenu(bool isMenuBar, const zad::base::CStringUtf8& title);
    ~CWidgetMenu() override;

    void insertBackendItem(IMenuItem* before, IMenuItem* item) override;
    // Also primes the watcher's remembered bar size.
    void setEvents(IMenuEvents* events) override;
    std::int32_t kind() const override { return 0; }
    // The proxy styles it installs are children of the menu widget and die with it.
    void applyStyle(const CMenuStyle& style) override;

    QtMenuEventWatcher* watcher() const { return m_watcher.get(); }

private:
    std::unique_ptr<QtMenuEventWatcher> m_watcher;
};

}  // namespace Poker::scl
