// The panels the rummy window keeps: the practice points panel of practice tables and the sit-out
// panel shown instead of the sit-back button.

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/rummy_table_rules.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_practice_points_panel.h"
#include "table/rummy/table_rummy_sit_out_panel.h"
#include "table/scene/table_quick_scene_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kAwaySound = 4;
constexpr std::int32_t kBackButtonId = 11613;

// The panel is matched through its panelDialog(), because the callers hold it as an IPokerPanel
// and are told of an IPokerDialog. An empty panel slot or a null dialog matches nothing.
bool panelIs(Poker::gui::IPokerPanel* panel, Poker::gui::IPokerDialog* dialog)
{
    return panel != nullptr && dialog != nullptr && panel->panelDialog() == dialog;
}

}  // namespace

// After the common dialog has done its part, whichever of the four kept panel pointers belongs to
// this dialog is emptied. These are plain pointers that other methods test to learn whether a
// panel is open, so one left behind would read as an open panel and be used after its end.
template <typename B>
void CTableDialogRummyImpl<B>::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                     std::int32_t result)
{
    B::unregisterPokerDialog(dialog, id, result);
    // The list holds the addresses of the members, so the assignment below empties the member
    // itself and not a copy of it.
    for (Poker::gui::IPokerPanel** panel :
         {&m_resultsPanel, &m_gameProgressPanel, &m_practicePointsPanel, &m_sitOutPanel})
        if (panelIs(*panel, dialog))
        {
            *panel = nullptr;
            // The tip a seat showed when the panel came stays hidden: the pointer that closed
            // the panel is not on the seat.
            if (Poker::gui::CTableQuickSceneBase* scene = Poker::gui::ITableDialogBase::scene())
                scene->coverSeatTooltips();
        }
}

// The sit-out box is unticked in either case, but the back request goes out only if the drawn
// state has the client in a seat that is sitting out. For a client already in play the call ends
// with the box.
template <typename B>
void CTableDialogRummyImpl<B>::sitBackIn()
{
    if (this->m_chkSitOut != nullptr && ITableDialogCommon::isLive(this->m_chkSitOut.get()))
        this->m_chkSitOut->setChecked(false, false);
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (state != nullptr && state->clientIdx < state->seats.size() &&
        (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kSittingOut) != 0)
        this->onBackButton(kBackButtonId);
}

// The facts are gathered into one input and sitOutPanelStep chooses between the common back
// buttons, removing the panel and showing it. A missing state, model or helper counts as not
// seated or not returning, so no case needs its own null test.
template <typename B>
void CTableDialogRummyImpl<B>::updateBackButtons()
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    const Poker::CClientGameStateBase* state = this->drawnState();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    rummy::CSitOutInput input;
    input.available = m_sitOutPanelAvailable;
    input.connected = this->isServerConnected();
    input.seated = state != nullptr && state->clientIdx < state->seats.size();
    input.sittingOut = input.seated && (state->seats[state->clientIdx].flags & rummy::kSittingOutSeatFlag) != 0;
    // While a request to return from away is still pending, the client counts as returning even
    // though his seat flag may still say that he sits out.
    input.returning = model != nullptr && helper != nullptr &&
                      model->isTableEntryRequestPending(ITableDialogCommon::kReturnFromAwayRequestType,
                                                        this->tableKey(), helper->playerEntryIdx());
    input.resultsOpen = m_resultsPanel != nullptr;
    switch (rummy::sitOutPanelStep(input))
    {
        case rummy::SitOutPanelStep::Common:
            B::updateBackButtons();
            return;
        case rummy::SitOutPanelStep::Remove:
            if (m_sitOutPanel != nullptr)
                this->destroyPanel(m_sitOutPanel);
            return;
        case rummy::SitOutPanelStep::Show:
            break;
    }
    // The step stays Show for as long as the client sits out, so repeated updates end here.
    // Otherwise each of them would close message boxes, build another panel and play the sound
    // again.
    if (m_sitOutPanel != nullptr)
        return;
    static_cast<Poker::scl::IForm*>(this)->closeMessageBoxes();
    this->updateSeatCheckBoxes();
    this->hideActionButtons();
    auto* dialogs = static_cast<Poker::gui::IPokerDialog*>(this);
    m_sitOutPanel = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this),
        [this, dialogs]
        {
            return dynamic_cast<Poker::gui::IPokerPanel*>(ITableRummySitOutPanel::createInstance(
                B::kind(), dialogs->sink().dataModel(), dialogs->sink().pump(), *this));
        },
        true, true);
    rememberPanel(m_sitOutPanel);
    // If no panel came of it, nothing is shown or played. The pointer is still null, so the next
    // update that chooses Show tries again.
    if (m_sitOutPanel == nullptr)
        return;
    if (Poker::scl::IWindow* window = m_sitOutPanel->panelWindow())
        window->setVisible(true);
    if (this->getSound())
        this->playTableSound(kAwaySound);
}

// Builds one variant, provided that the skin has a node for it. Without the node it returns and
// leaves m_practicePointsPanel as it was, which setPracticePanelVariant reads as a failure. An
// existing panel has to be removed before the call, since the pointer is simply overwritten.
template <typename B>
void CTableDialogRummyImpl<B>::createPracticePointsPanel(bool mini)
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    Poker::gui::CResLoader& loader = this->getResLoader();
    const std::int32_t orientation = static_cast<Poker::scl::IForm*>(this)->orientation();
    const CStringUtf8 node = ITableRummyPracticePointsPanel::skinNodeFor(
        loader, mini, orientation, helper != nullptr && helper->isPhoneLayout());
    if (!loader.hasNode(node))
        return;
    auto* dialogs = static_cast<Poker::gui::IPokerDialog*>(this);
    m_practicePointsPanel = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this),
        [this, dialogs, mini]
        {
            return dynamic_cast<Poker::gui::IPokerPanel*>(ITableRummyPracticePointsPanel::createInstance(
                B::kind(), dialogs->sink().dataModel(), dialogs->sink().pump(), *this, mini));
        },
        true, true);
    rememberPanel(m_practicePointsPanel);
}

// Replaces the panel by the wanted variant and falls back to the other one when the skin lacks it:
// asked for mini without a mini node, it tries the full panel. If neither can be made, the pointer
// stays null and updatePracticePanel does nothing.
template <typename B>
void CTableDialogRummyImpl<B>::setPracticePanelVariant(bool mini)
{
    if (m_practicePointsPanel != nullptr)
        this->destroyPanel(m_practicePointsPanel);
    createPracticePointsPanel(mini);
    if (m_practicePointsPanel == nullptr)
        createPracticePointsPanel(!mini);
    updatePracticePanel();
}

// The panel is hidden, not destroyed, while there is nothing to count: it needs a seated client
// and at least two cards. With one card it is hidden and keeps its last contents, and with two it
// is shown and filled again.
template <typename B>
void CTableDialogRummyImpl<B>::updatePracticePanel()
{
    if (m_practicePointsPanel == nullptr)
        return;
    Poker::scl::IWindow* window = m_practicePointsPanel->panelWindow();
    const Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
    const Poker::CClientGameStateBase* state = this->drawnState();
    const bool shown = hand != nullptr && state != nullptr && state->clientIdx < state->seats.size() &&
                       hand->clientCards.size() >= 2;
    if (window != nullptr)
        window->setVisible(shown);
    if (!shown)
        return;
    if (auto* panel = dynamic_cast<ITableRummyPracticePointsPanel*>(m_practicePointsPanel))
        panel->update(*hand);
}

// The member definitions stand in this source file, so other files can link to them only if they
// are instantiated here for each base. A method added to this file and called from another one
// needs its line in this list.
#define ZAD_INSTANTIATE_RUMMY_PANELS(B)                                                                       \
    template void CTableDialogRummyImpl<B>::unregisterPokerDialog(Poker::gui::IPokerDialog*, const CStringUtf8&, \
                                                                  std::int32_t);                              \
    template void CTableDialogRummyImpl<B>::sitBackIn();                                                      \
    template void CTableDialogRummyImpl<B>::updateBackButtons();                                              \
    template void CTableDialogRummyImpl<B>::createPracticePointsPanel(bool);                                  \
    template void CTableDialogRummyImpl<B>::setPracticePanelVariant(bool);                                    \
    template void CTableDialogRummyImpl<B>::updatePracticePanel();
ZAD_INSTANTIATE_RUMMY_PANELS(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_RUMMY_PANELS(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_RUMMY_PANELS

}  // namespace Poker::forms
