/*
 * Makes and runs a small panel with a status text and one button on a rummy table window.
 * createInstance picks the GUI base, the constructor creates the two controls, and setupControls
 * fills them from the owner's resources under the node that skinNodeFor chose. A click on the
 * button goes to the window's sitBackIn. The panel holds references to the window and its dialog,
 * so both must outlive it.
 */
#include "table/rummy/table_rummy_sit_out_panel.h"

#include "base/logging/call_guarded.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/rummy/rummy_table_rules.h"
#include "table/rummy/table_dialog_rummy.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

ITableRummySitOutPanel* ITableRummySitOutPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                               Poker::cc::INotificationFeed* notificationPump,
                                                               ITableDialogRummy& window)
{
    Poker::gui::IPokerDialog* owner = window.ownerDialog();
    // The panel keeps the owner as a reference, so without an owner dialog none can be made.
    if (owner == nullptr)
        return nullptr;
    // Stays null for a kind other than 0 and 1; the cast below then gives null and the orientation
    // step is skipped. Orientation matters because getSkinNodeName builds the node from it.
    ITableRummySitOutPanel* panel = nullptr;
    if (kind == 0)
        panel = new CTableRummySitOutPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationPump, *owner, window);
    else if (kind == 1)
        panel = new CTableRummySitOutPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationPump, *owner, window);
    // The panel takes the window's orientation.
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(panel))
        if (auto* ownerForm = dynamic_cast<Poker::scl::IForm*>(owner))
            form->setOrientation(ownerForm->orientation());
    return panel;
}

CStringUtf8 ITableRummySitOutPanel::skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation,
                                               bool phone)
{
    const CStringUtf8 phoneSuffix(phone ? "_xphone" : "");
    CStringUtf8 node(kNode);
    // The test includes the phone suffix, the result gets it once at the end. Upright on a phone,
    // "/table_rummy_sitout_vertical_xphone" is used if the skin has it, else
    // "/table_rummy_sitout_xphone".
    if (orientation == 1 && loader.hasNode(node + "_vertical" + phoneSuffix))
        node += "_vertical";
    return node + phoneSuffix;
}

ITableRummySitOutPanel::ITableRummySitOutPanel(ITableDialogRummy& window) : m_window(window) {}

ITableRummySitOutPanel::~ITableRummySitOutPanel()
{
    // This part is the second base of the panel class and is destroyed before B, so the controls
    // go before the form they were set up on.
    m_btnSitIn.reset();
    m_status.reset();
}

void ITableRummySitOutPanel::createControls(std::int32_t kind)
{
    m_status.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_btnSitIn.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void ITableRummySitOutPanel::setupSitOutControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = self.getSkinNodeName();
    CStringUtf8 status;
    const Poker::gui::CGameDataHelperRummy* helper = m_window.gameDataHelper();
    const Poker::CClientGameStateBase* state = helper != nullptr ? helper->gameState().get() : nullptr;
    // Without a helper, a state or a valid seat index the status text stays empty, but both
    // controls are still set up.
    if (state != nullptr && state->clientIdx < state->seats.size())
        status = self.getString(rummy::sitOutStatusKey(state->seats[state->clientIdx].flags2));
    loader.applyStaticProperties(form, -1, node + "/st-status", 0, status, *m_status);
    loader.applyButtonProperties(form, kSitInId, node + "/btn-sitin", 1,
                                 self.getString("dlg.table-rummy-sitout.btn-sitin"), *m_btnSitIn, CStringUtf8(), true);
}

void ITableRummySitOutPanel::onClick(Poker::scl::IButton* button)
{
    // Null is refused first: it would otherwise equal an m_btnSitIn that has not been created.
    if (button == nullptr || button != m_btnSitIn.get())
        return;
    zad::base::callGuarded("ITableRummySitOutPanel::onClick", [&] { m_window.sitBackIn(); });
}

template <typename B>
CStringUtf8 CTableRummySitOutPanelImpl<B>::getSkinNodeName() const
{
    // Without a helper the panel takes the node of the ordinary layout, not the phone one.
    const Poker::gui::CGameDataHelperRummy* helper = m_window.gameDataHelper();
    return skinNodeFor(m_owner.getResLoader(), this->orientation(), helper != nullptr && helper->isPhoneLayout());
}

template class CTableRummySitOutPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTableRummySitOutPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
