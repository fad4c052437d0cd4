/*
 * Builds the controls of a three-button panel, dresses them from the skin, and turns presses into
 * a hide or into a click handed back to the owner. The template subclass creates the controls in
 * its constructor and skins them later from its setupControls, so skinning relies on their already
 * existing. The ids given to the buttons during skinning are the ones the click handler compares
 * to tell them apart.
 */
#include "table/panels/exit/table_exit_panel.h"

#include <QPoint>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "scl/window.h"
#include "table/window/panel_for_kind.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

ITableExitPanel* ITableExitPanel::createInstance(Poker::gui::IPokerDialog& owner,
                                                 Poker::scl::IButtonEvents* ownerButtons)
{
    return Poker::gui::makePanelForKind<CTableExitPanelImpl, Poker::gui::CWidgetPokerPanel,
                                        Poker::gui::CQuickPokerPanel, ITableExitPanel>(owner, ownerButtons);
}

// Leaves the four control pointers null; CTableExitPanelImpl fills them in its constructor body,
// where the back end's kind is known.
ITableExitPanel::ITableExitPanel(Poker::gui::IPokerDialog& owner, Poker::scl::IButtonEvents* ownerButtons)
    : m_owner(owner), m_ownerButtons(ownerButtons)
{
}

ITableExitPanel::~ITableExitPanel()
{
    // The template lists B before this base, so this destructor runs first: the controls go, last
    // created first, while the panel's window part still exists.
    m_btnCancel.reset();
    m_btnLeave.reset();
    m_btnLobby.reset();
    m_textBackground.reset();
}

CStringUtf8 ITableExitPanel::skinNode()
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8(kNode) + "_xphone" : CStringUtf8(kNode);
}

void ITableExitPanel::createControls(std::int32_t kind)
{
    m_textBackground.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    // Passing this as the event sink brings the clicks of all three buttons to onClick; the
    // background gets no sink.
    m_btnLobby.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_btnLeave.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_btnCancel.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void ITableExitPanel::setupExitControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = skinNode();
    if (loader.hasNode(node + "/st_text_bg"))
    {
        loader.applyStaticProperties(form, -1, node + "/st_text_bg", 0, CStringUtf8(), *m_textBackground);
        // The background shares the form with the buttons, so it goes to the bottom lest it cover
        // them.
        if (Poker::scl::IWindow* window = m_textBackground->staticWindow())
            window->lower();
    }
    loader.applyButtonProperties(form, kLobbyId, node + "/btn_lobby", 0,
                                 self.getString("dlg.table-exit-panel.btn-view-lobby"), *m_btnLobby, CStringUtf8(),
                                 true);
    loader.applyButtonProperties(form, kLeaveId, node + "/btn_leave", 0,
                                 self.getString("dlg.table-exit-panel.btn-leave-table"), *m_btnLeave, CStringUtf8(),
                                 true);
    loader.applyButtonProperties(form, kCancelId, node + "/btn_cancel", 0,
                                 self.getString("common-string.button.cancel"), *m_btnCancel, CStringUtf8(), true);
}

void ITableExitPanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    // -1 stands for a missing button or window and matches none of the ids; 0 would be taken for
    // cancel.
    const std::int32_t id = window != nullptr ? window->controlId() : -1;
    if (id == kLobbyId || id == kLeaveId)
    {
        // The owner acts once this click has returned, on the panel's own button: its
        // dispatcher reads the id from it.
        Poker::scl::IButtonEvents* target = m_ownerButtons;
        // The lambda holds a raw pointer to this panel's own button, so the panel, though hidden,
        // must exist until the call runs. With no owner handler the choice only hides the panel.
        if (target != nullptr)
            dialog().postDeferredCall(
                [target, button]
                { zad::base::callGuarded("ITableExitPanel::onClick", [&] { target->onClick(button); }); },
                true);
        hideSelf(0);
    }
    else if (id == kCancelId)
    {
        hideSelf(0);
    }
}

bool ITableExitPanel::handlePress(const Poker::scl::CPoint& point)
{
    Poker::scl::IWindow* window = m_textBackground ? m_textBackground->staticWindow() : nullptr;
    // False lets the template's onMouseDown pass the press to B; a press on the background itself
    // returns true and goes no further.
    if (window == nullptr || !window->isValid())
        return false;
    if (!window->windowRect().contains(QPoint(point.x, point.y)))
        hideSelf(0);
    return true;
}

}  // namespace Poker::forms
