/*
 * Gives an account page its user info panel and table settings button, and opens the settings page
 * on the navigation panel's view stack. createAccountControls has to run before
 * setupAccountControls, which dereferences the button. A click on that button only posts a
 * deferred openSettingsPage call. openSettingsPageWith builds a main menu panel inside the view
 * area and pushes it, and does nothing without a navigation panel and its stack.
 */
#include "options/player_account_panel_base.h"

#include "app/ui_idiom.h"
#include "gui/res_loader.h"
#include "lobby/shell/main_menu_panel.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "lobby/shell/user_info_panel.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"
#include "scl/view_stack_controller_events.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

IPlayerAccountPanelBase::~IPlayerAccountPanelBase() = default;

void IPlayerAccountPanelBase::createAccountControls(std::int32_t kind)
{
    m_tableSettingsButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void IPlayerAccountPanelBase::destroyAccountControls()
{
    m_tableSettingsButton.reset();
}

void IPlayerAccountPanelBase::setupAccountControls()
{
    Poker::gui::IPokerDialog& page = pageDialog();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&page);
    const CStringUtf8 node = page.getSkinNodeName();
    // Setup may run again, so the earlier info panel is destroyed first and a second one does not
    // pile up on the page.
    page.destroyPanel(m_userInfoPanel);
    Poker::gui::CResLoader& loader = page.getResLoader();
    const CStringUtf8 infoNode = node + "/user-info-panel";
    m_userInfoPanel = page.createPanel(
        window,
        [&]() -> Poker::gui::IPokerPanel* {
            // A skin without this node gets no info panel: the maker answers null, and the
            // showWindow step below is skipped. For the page node "/player_account_panel" the name
            // asked for is "/player_account_panel/user-info-panel".
            if (!loader.hasNode(infoNode))
                return nullptr;
            // The info panel takes the page window's kind, so that both belong to the same back
            // end; 0 is used when the page is not a window.
            return dynamic_cast<Poker::gui::IPokerPanel*>(IUserInfoPanel::createInstance(
                window != nullptr ? window->kind() : 0, page.sink().dataModel(), page.sink().pump(), false, infoNode));
        },
        true, true);
    if (m_userInfoPanel != nullptr && m_userInfoPanel->panelWindow() != nullptr)
        m_userInfoPanel->panelWindow()->showWindow(true);
    // The id -1 is enough because onClick recognises this button by its pointer and not by an id.
    loader.applyButtonProperties(window, -1, node + controlsNodePrefix() + "/btn_table_settings", 0,
                                 page.getString("dlg.account-panel.btn-table-settings"), *m_tableSettingsButton,
                                 CStringUtf8(), true);
}

void IPlayerAccountPanelBase::closeAccountPanel()
{
    pageDialog().destroyPanel(m_userInfoPanel);
}

void IPlayerAccountPanelBase::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("IPlayerAccountPanelBase::onClick", [&] {
        if (button == nullptr)
            return;
        if (button == m_tableSettingsButton.get())
        {
            // The page opens once the click has returned, and only while its window is there.
            pageDialog().postDeferredCall([this] { openSettingsPage(nullptr); }, true);
            return;
        }
        // Clicks on other buttons end here, with the button's own text shown in an information
        // box; without a form or a button window nothing is shown.
        auto* form = dynamic_cast<Poker::scl::IForm*>(&pageDialog());
        Poker::scl::IWindow* window = button->buttonWindow();
        if (form != nullptr && window != nullptr)
            form->showInformation(window->text(), CStringUtf8("Vantor Poker"));
    });
}

void IPlayerAccountPanelBase::openSettingsPageWith(Poker::gui::CGameOptionsHolder* options)
{
    INavigationControllerPanel* navigation = m_navigation;
    if (navigation == nullptr || navigation->viewStack == nullptr)
        return;
    Poker::gui::IPokerDialog& page = pageDialog();
    auto* area = dynamic_cast<Poker::scl::IWindow*>(navigation->viewArea.get());
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&page);
    CStringUtf8 node = settingsPageNode();
    // A node the skin does not have is cleared, so createInstance is not handed a name that leads
    // nowhere.
    if (!node.empty() && !page.getResLoader().hasNode(node))
        node.clear();
    Poker::scl::CViewStackController* stack = navigation->viewStack.get();
    Poker::gui::IPokerPanel* made = page.createPanel(
        area,
        [&]() -> Poker::gui::IPokerPanel* {
            IMainMenuPanel* menu =
                IMainMenuPanel::createInstance(window != nullptr ? window->kind() : 0, page.sink().dataModel(),
                                               page.sink().pump(), IMainMenuPanel::kSettingsPage, options, node);
            auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(menu);
            if (panel == nullptr)
            {
                // A menu that is no IPokerPanel cannot be returned to createPanel, so nobody else
                // would own it and it is deleted here. If createInstance gave null, the delete
                // does nothing.
                delete menu;
                return nullptr;
            }
            // The menu gets its stack and content area before it is returned, so both are in place
            // when createPanel goes on with it.
            menu->setViewStack(stack);
            menu->setContentArea(area);
            return panel;
        },
        true, true);
    if (made == nullptr)
        return;
    // Reached only with a finished panel, so a failed creation leaves the stack showing the page
    // it had.
    stack->push(made->panelWindow(),
                new Poker::scl::CViewStackViewInfo{CStringUtf8(kSettingsTitleKey), CStringUtf8(kBackKey), CStringUtf8()},
                true);
}

template <typename B>
CStringUtf8 CPlayerAccountPanelBaseImpl<B>::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/player_account_panel_xphone") : CStringUtf8("/player_account_panel");
}

// getSkinNodeName is defined in this file, so the class is instantiated here for both back ends.
template class CPlayerAccountPanelBaseImpl<Poker::gui::CWidgetPokerPanel>;
template class CPlayerAccountPanelBaseImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
