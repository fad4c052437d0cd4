#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "scl/button.h"

namespace Poker::gui
{
class ITableDialogBase;
}

namespace Poker::scl
{
class IMenu;
}

namespace Poker::forms
{

// The phone account menu over a table window: a navigation panel whose root page is the table
// options page, with a close button (id 7). A table action on the root page, the close button and
// a press outside the view area close it with 7; the table window's account action hides it with
// 0. The table window finds it among its panels by this interface. GUI thread.
class IPlayerAccountNavControllerPanel
{
public:
    static constexpr std::int32_t kCloseId = 7;

    virtual ~IPlayerAccountNavControllerPanel();
    // Hides the panel with 7 while it is alive and has its window.
    virtual void requestClose() = 0;

    // Null until the factory makes it; owned.
    std::unique_ptr<Poker::scl::IButton> closeButton;
};

// The menu on a navigation panel N = CNavigationControllerPanelImpl of a back end.
template <typename N>
class CPlayerAccountNavControllerPanelImpl : public N, public IPlayerAccountNavControllerPanel
{
public:
    CPlayerAccountNavControllerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         Poker::gui::CPokerDialogsHolder* holder)
        : N(model, pump, nullptr, nullptr, holder)
    {
    }
    ~CPlayerAccountNavControllerPanelImpl() override
    {
        zad::base::callGuarded("CPlayerAccountNavControllerPanelImpl::~CPlayerAccountNavControllerPanelImpl",
                               [&] { closeButton.reset(); });
    }

    // "/playeraccounttablenavigationcontroller" for a table options root, else
    // "/playeraccountnavigationcontroller" ("_xphone" on phones), each where the skin has it;
    // otherwise the navigation panel's own node.
    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;
    void onClick(Poker::scl::IButton* button) override;
    void requestClose() override;
    // A press outside the view area closes the menu.
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override;
};

// The menu for the table window's back end (kind 0 Qt Widgets, 1 Qt Quick) with the table options
// page as its root; null for any other kind.
IPlayerAccountNavControllerPanel* createPlayerAccountNavControllerPanel(Poker::gui::ITableDialogBase* table,
                                                                       Poker::scl::IMenu* tableMenu);

}  // namespace Poker::forms
