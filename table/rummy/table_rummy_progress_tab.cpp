/*
 * Holds the list, the Close button and the skin lookup that the tabs share, leaving rows and cells
 * to the derived tab. createControls must run before setupTabControls, which dereferences the
 * button and places both controls under the node reported by the dialog.
 */
#include "table/rummy/table_rummy_progress_tab.h"

#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/rummy/rummy_panel_node.h"
#include "table/rummy/table_dialog_rummy.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

ITableRummyProgressTab::ITableRummyProgressTab(ITableDialogRummy& owner, CStringUtf8 nodePrefix, const char* node)
    : m_owner(owner), m_nodePrefix(std::move(nodePrefix)), m_node(node)
{
}

ITableRummyProgressTab::~ITableRummyProgressTab()
{
    // Both controls were created with this object as their event receiver, so they are released
    // before it goes.
    m_closeButton.reset();
    m_listView.reset();
}

void ITableRummyProgressTab::createControls(std::int32_t kind)
{
    m_listView.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

CStringUtf8 ITableRummyProgressTab::skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation) const
{
    // A missing helper counts as the ordinary layout, not the phone one.
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    return rummyPanelNode(loader, m_nodePrefix, m_node, orientation, helper != nullptr && helper->isPhoneLayout());
}

void ITableRummyProgressTab::setupTabControls(std::int32_t closeState)
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = self.getSkinNodeName();
    Poker::scl::ITouchedListView* list = m_listView.get();
    loader.setupTouchedListView(form, -1, node + "/list-view", 0, list);
    // A skin without this node leaves the button unplaced, while the list is set up
    // unconditionally.
    if (self.hasSkinNode("/button-close", ITableDialogCommon::windowOf(m_closeButton.get())))
        loader.applyButtonProperties(form, kCloseId, node + "/button-close", closeState,
                                     self.getString("common-string.button.close"), *m_closeButton, CStringUtf8(),
                                     true);
}

void ITableRummyProgressTab::onClick(Poker::scl::IButton* button)
{
    // Other buttons and null are ignored. The close is posted with the same id the button was
    // given at setup.
    if (button != nullptr && button == m_closeButton.get())
        dialog().postClose(kCloseId);
}

}  // namespace Poker::forms
