/*
 * Builds the account menu over a table window as a navigation panel and closes it again. The
 * factory chooses the back end by the window's kind, makes the panel, puts the table options page
 * at the root of its view stack and adds the close button last. The close button and a press
 * outside the view area both end in requestClose, which hides the panel with kCloseId. The skin
 * node depends on the root view, so its name can change once the root is set.
 */
#include "options/player_account_nav_controller_panel.h"

#include <QPoint>

#include "app/ui_idiom.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "options/player_account_table_panel.h"
#include "scl/view_stack_controller_events.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

IPlayerAccountNavControllerPanel::~IPlayerAccountNavControllerPanel() = default;

// On a phone with a table options root the tries are
// "/playeraccounttablenavigationcontroller_xphone", "/playeraccountnavigationcontroller_xphone"
// and then the node of N. The names without the suffix are not tried on a phone.
template <typename N>
CStringUtf8 CPlayerAccountNavControllerPanelImpl<N>::getSkinNodeName() const
{
    const CStringUtf8 phone = Poker::cc::isPhoneIdiom() ? CStringUtf8("_xphone") : CStringUtf8();
    auto* self = const_cast<CPlayerAccountNavControllerPanelImpl*>(this);
    Poker::gui::CResLoader& loader = self->getResLoader();
    // The front of the stack is the root page, whatever has been pushed over it. With no stack or
    // an empty one root is null, the cast below gives null too, and the account node is tried.
    Poker::scl::IWindow* root = self->viewStack != nullptr && !self->viewStack->views().empty()
                                    ? self->viewStack->views().front()
                                    : nullptr;
    if (dynamic_cast<IPlayerAccountTablePanel*>(root) != nullptr)
    {
        const CStringUtf8 table = CStringUtf8("/playeraccounttablenavigationcontroller") + phone;
        if (loader.hasNode(table))
            return table;
    }
    const CStringUtf8 account = CStringUtf8("/playeraccountnavigationcontroller") + phone;
    return loader.hasNode(account) ? account : N::getSkinNodeName();
}

template <typename N>
void CPlayerAccountNavControllerPanelImpl<N>::setupControls()
{
    N::setupControls();
    Poker::scl::IWindow* close = closeButton != nullptr ? closeButton->buttonWindow() : nullptr;
    // Without a close button or its node in the skin the setup ends here; a press outside the view
    // area still closes the menu.
    if (close == nullptr || !this->controlHasSkinNode("/btn_close", close))
        return;
    this->getResLoader().applyButtonProperties(this, kCloseId, getSkinNodeName() + "/btn_close", 0,
                                               this->getString("common-string.button.close"), *closeButton,
                                               CStringUtf8(), true);
}

template <typename N>
void CPlayerAccountNavControllerPanelImpl<N>::onClick(Poker::scl::IButton* button)
{
    // The null test matters because closeButton is itself null until the factory fills it, and a
    // null button would then compare equal and close the menu.
    if (button != nullptr && button == closeButton.get())
    {
        zad::base::callGuarded("CPlayerAccountNavControllerPanelImpl::onClick", [&] { requestClose(); });
        return;
    }
    N::onClick(button);
}

template <typename N>
void CPlayerAccountNavControllerPanelImpl<N>::requestClose()
{
    // The alive test stands first so that isValid is not called on a panel that is already gone.
    if (Poker::gui::IPokerDialog::isAlive(this) && N::isValid())
        N::hidePanel(kCloseId);
}

template <typename N>
void CPlayerAccountNavControllerPanelImpl<N>::onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right)
{
    // The base handles the press first, since requestClose may hide the panel.
    N::onMouseDown(pos, left, right);
    zad::base::callGuarded("CPlayerAccountNavControllerPanelImpl::onMouseDown", [&] {
        // When there is no valid view area, no press can count as inside it, so every press closes
        // the menu.
        auto* area = dynamic_cast<Poker::scl::IWindow*>(N::viewArea.get());
        if (area != nullptr && area->isValid() && area->windowRect().contains(QPoint(pos.x, pos.y)))
            return;
        requestClose();
    });
}

using CWidgetAccountNavigation =
    CPlayerAccountNavControllerPanelImpl<CNavigationControllerPanelImpl<Poker::gui::CWidgetPokerPanel>>;
using CQuickAccountNavigation =
    CPlayerAccountNavControllerPanelImpl<CNavigationControllerPanelImpl<Poker::gui::CQuickPokerPanel>>;
// The member templates are defined in this file, so both back ends are instantiated here for code
// that sees only the header.
template class CPlayerAccountNavControllerPanelImpl<CNavigationControllerPanelImpl<Poker::gui::CWidgetPokerPanel>>;
template class CPlayerAccountNavControllerPanelImpl<CNavigationControllerPanelImpl<Poker::gui::CQuickPokerPanel>>;

namespace
{

template <typename Panel>
IPlayerAccountNavControllerPanel* makeNavigation(Poker::gui::IPokerDialog& tableDialog,
                                                 Poker::gui::ITableDialogBase* table, Poker::scl::IMenu* tableMenu)
{
    auto* panel = new Panel(tableDialog.sink().dataModel(), tableDialog.sink().pump(),
                            dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&tableDialog));
    // The panel has to exist before its root page, which is created with the panel as its first
    // argument.
    Poker::gui::IPokerPanel* root = createPlayerAccountTablePanel(panel, table, tableMenu);
    if (root != nullptr)
    {
        panel->setRootView(root->panelWindow(), new Poker::scl::CViewStackViewInfo{}, false);
        // The stack knows the page's info only after setRootView, so the back title is filled in
        // through infoOf rather than beforehand.
        if (Poker::scl::CViewStackViewInfo* info = panel->viewStack->infoOf(root->panelWindow()))
            info->backTitleKey = "common-string.button.back";
    }
    // Made even when there is no root page. Until this point closeButton is null, which
    // setupControls and onClick allow for.
    panel->closeButton.reset(Poker::scl::IButton::createInstance(panel->kind(), panel, false, false));
    return panel;
}

}  // namespace

IPlayerAccountNavControllerPanel* createPlayerAccountNavControllerPanel(Poker::gui::ITableDialogBase* table,
                                                                       Poker::scl::IMenu* tableMenu)
{
    auto* tableDialog = dynamic_cast<Poker::gui::IPokerDialog*>(table);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(table);
    // A null table fails both casts and gives null as well, so the code below can use the two
    // pointers freely.
    if (tableDialog == nullptr || window == nullptr)
        return nullptr;
    switch (window->kind())
    {
    case 0:
        return makeNavigation<CWidgetAccountNavigation>(*tableDialog, table, tableMenu);
    case 1:
        return makeNavigation<CQuickAccountNavigation>(*tableDialog, table, tableMenu);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
