// The steps of the table view and of the form that the poker table adds to: the open panels a
// close request or a resize closes, the panels of its own that go when it closes, the back request, the winner pop-up of the client's kept
// cards under the pointer, the stake amount forgotten once the client's action is drawn, the
// layout check before a step and the insurance text with the table texts.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/logging/call_guarded.h"
#include "gui/attached_window.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/animation_event.h"
#include "scl/form.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/size.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/run_it_twice_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "table/scene/table_quick_scene_base.h"

namespace Poker::forms
{

namespace
{

// The player action that asks for more time: it is no bet of the client's.
constexpr std::int32_t kTimeAction = 15;
// The result a stake pop-up closes with when its table closes.
constexpr std::int32_t kStakePanelClosedWithTable = 7;

// The table's mini games window keeps to the table's right edge.
void followWithMiniGames(Poker::gui::IPokerDialog* miniGames, bool resizeStep)
{
    // A dynamic_cast of a null pointer gives null, so a table without a mini games window and a
    // window that cannot attach leave by the same return. Callers can therefore pass
    // miniGamesDialog() unchecked.
    auto* attached = dynamic_cast<Poker::gui::IAttachedWindow*>(miniGames);
    if (attached == nullptr)
        return;
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::followWithMiniGames",
                           [&] { attached->followTable(resizeStep); });
}

}  // namespace

// A null panel gives false, as the cast of null is null.
bool ITableDialog::isSlotMachinePanel(Poker::gui::IPokerPanel* panel) const
{
    return dynamic_cast<ISpinAndGoSlotMachinePanel*>(panel) != nullptr;
}

// The tests run from the strongest exemption to the general rule, so their order decides the
// answer. Example: with the chat selector mode on, a slot machine panel gives true for a close
// request but false for a resize, while an insurance offer gives false for both.
template <typename B>
bool CTableDialogImpl<B>::closesOnCloseOrResize(Poker::gui::IPokerPanel* panel, bool resize) const
{
    // The server's texts and the offers the player answers stay until they end.
    if (this->isCustomTextMessagePanel(panel) || dynamic_cast<IInsuranceMiniPanel*>(panel) != nullptr ||
        dynamic_cast<IRunItTwicePanel*>(panel) != nullptr)
        return false;
    // This has to come before the chat mode test: in selector mode that test answers true for a
    // slot machine panel, and a resize would then close it.
    if (resize && isSlotMachinePanel(panel))
        return false;
    // The mode turns the rule round. With it on, what is left closes except the chat selector;
    // with it off, what is left stays except the chat panel.
    if (this->m_chatSelectorMode)
        return dynamic_cast<ITableChatSelectorPanel*>(panel) == nullptr;
    return dynamic_cast<ITableChatPanel*>(panel) != nullptr;
}

// canClose passes false and formSizeChanged passes true; the flag only matters to
// closesOnCloseOrResize, which spares the slot machine panel on a resize.
template <typename B>
void CTableDialogImpl<B>::closeOpenPanels(bool resize)
{
    // Closing a panel takes it out of the list: the walk is over a copy.
    const std::vector<Poker::gui::IPokerPanel*> panels = this->m_panels;
    for (Poker::gui::IPokerPanel* panel : panels)
    {
        // The copy may still hold a panel that went along with one closed earlier in this walk.
        // isAlive must therefore be asked before closesOnCloseOrResize, whose casts read the
        // object itself.
        if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel) || !closesOnCloseOrResize(panel, resize))
            continue;
        std::vector<Poker::gui::IPokerPanel*>& open = this->m_panels;
        // The panel leaves the live list before it is destroyed, so code that runs during the
        // destroy and walks m_panels does not meet it. A panel no longer in the list makes this a
        // no-op.
        open.erase(std::remove(open.begin(), open.end(), panel), open.end());
        Poker::gui::IPokerPanel* closing = panel;
        this->destroyPanel(closing);
    }
}

// The panels are closed before the base is asked, so they are gone even when the base then answers
// false and the table stays open.
template <typename B>
bool CTableDialogImpl<B>::canClose(std::int32_t result)
{
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::canClose",
                           [&] { closeOpenPanels(false); });
    return B::canClose(result);
}

// The panels this class adds go first, while the table is still whole; the base's own close step
// runs last.
template <typename B>
void CTableDialogImpl<B>::onClose(std::int32_t result)
{
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::onClose",
                           [&]
                           {
                               this->destroyPanel(chineseCombinationsPanel);
                               this->destroyPanel(jackpotContainerPanel);
                               this->destroyPanel(insuranceStatusPanel);
                               // Stake controls that are not in a panel give null here and are
                               // left alone. A pop-up has its form closed with a result instead of
                               // going through destroyPanel like the three panels above.
                               Poker::gui::IPokerPanel* stake =
                                   stakeControls != nullptr && stakeControls->inPanel() ? stakeControls->panel() : nullptr;
                               if (stake != nullptr && stake->panelForm() != nullptr)
                                   stake->panelForm()->close(kStakePanelClosedWithTable);
                           });
    B::onClose(result);
}

// Panels close before the base lays the window out again, while the chat font and the mini games
// window follow after it because they depend on the new layout. Examples: 0x0 to 800x600 and
// 800x600 to 800x600 give resized false; 800x600 to 1024x600 gives true, as one changed side is
// enough.
template <typename B>
void CTableDialogImpl<B>::formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize)
{
    // The first size a window gets, and a resize to the same size, close nothing.
    const bool resized = oldSize.width > 0 && oldSize.height > 0 &&
                         (oldSize.width != newSize.width || oldSize.height != newSize.height);
    if (resized)
        zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::formSizeChanged",
                               [&] { closeOpenPanels(true); });
    B::formSizeChanged(oldSize, newSize);
    // The relayout scaled the chat view's font; the rows drawn before follow it.
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::formSizeChanged",
                           [&] { static_cast<Poker::utils::CChatWebViewProvider*>(this)->followViewFont(); });
    if (resized)
        followWithMiniGames(this->miniGamesDialog(), false);
}

// The base handles the move first, so the mini games window follows a table that is already in its
// new place.
template <typename B>
void CTableDialogImpl<B>::onMove(const Poker::scl::CPoint& newPos, const Poker::scl::CPoint& oldPos)
{
    B::onMove(newPos, oldPos);
    followWithMiniGames(this->miniGamesDialog(), false);
}

// The base's answer is kept over the follow-up call and returned unchanged. This is the one caller
// that passes true as the resize step.
template <typename B>
bool CTableDialogImpl<B>::endGeometryChange(const Poker::scl::CPosition& rect, bool sizeChanged)
{
    const bool result = B::endGeometryChange(rect, sizeChanged);
    followWithMiniGames(this->miniGamesDialog(), true);
    return result;
}

// One back request does one thing: it hides a single panel or shows the exit panel. The answer is
// true on both paths.
template <typename B>
bool CTableDialogImpl<B>::onBackRequested()
{
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::onBackRequested",
                           [&]
                           {
                               const std::vector<Poker::gui::IPokerPanel*> panels = this->m_panels;
                               // The walk goes from the end of the list to its start. Example:
                               // with chat, offer and server text in that order, the text is
                               // skipped, the offer ends the walk, and the exit panel shows while
                               // the chat stays open.
                               for (auto it = panels.rbegin(); it != panels.rend(); ++it)
                               {
                                   Poker::gui::IPokerPanel* panel = *it;
                                   if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel) ||
                                       this->isCustomTextMessagePanel(panel))
                                       continue;
                                   // An offer waits for its answer: the player goes to the exit.
                                   if (dynamic_cast<IInsuranceMiniPanel*>(panel) != nullptr ||
                                       dynamic_cast<IRunItTwicePanel*>(panel) != nullptr)
                                       break;
                                   // The return leaves only the lambda, which skips showExitPanel;
                                   // the method itself still goes on to return true.
                                   panel->hidePanel(0);
                                   return;
                               }
                               this->showExitPanel();
                           });
    return true;
}

// The hovered flag lives in the game data helper and the pop-ups are redrawn only when it flips,
// so repeated hover events over one seat cost no redraw.
template <typename B>
void CTableDialogImpl<B>::onSeatHovered(std::int32_t seat, QPoint point)
{
    B::onSeatHovered(seat, point);
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::onSeatHovered",
                           [&]
                           {
                               auto* helper = dynamic_cast<Poker::gui::CGameDataHelper*>(this->gameData());
                               // A negative seat must be turned away before the cast below: -1
                               // would become 4294967295 as an index. The flag then stays as it
                               // was.
                               if (helper == nullptr || helper->gameState() == nullptr || seat < 0)
                                   return;
                               const auto index = static_cast<std::uint32_t>(seat);
                               const bool reveals = helper->hasStoredCardsOnly(index);
                               // The old value is read before either branch sets the flag, since
                               // both branches compare against it.
                               const bool shown = helper->clientSeatHovered();
                               bool changed = false;
                               if (helper->isClientSeat(index))
                               {
                                   // The flag goes up only if the client's seat has nothing but
                                   // stored cards and the flag is still down.
                                   changed = reveals && !shown;
                                   if (changed)
                                       helper->setClientSeatHovered(true);
                               }
                               else
                               {
                                   // Another seat lowers the flag only if it is not itself a seat
                                   // with stored cards only. Moving from the client's seat to one
                                   // that is leaves the flag up and draws nothing.
                                   changed = !reveals && shown;
                                   if (changed)
                                       helper->setClientSeatHovered(false);
                               }
                               // Only the redraw depends on the scene. With no scene, or during an
                               // animation, the flag has already changed and a later draw can read
                               // it.
                               if (changed && this->scene() != nullptr && !this->sceneAnimating())
                                   this->scene()->showWinnerPopups(false);
                           });
}

template <typename B>
void CTableDialogImpl<B>::showPlayerAction(const Poker::CClientGameStateBase& state,
                                           const Poker::CAnimationEvent& event)
{
    // The kNoSeat test guards the comparison after it: without it, an event carrying that same
    // value would count as the client's when the client has no seat. A request for time leaves the
    // remembered amount in place, and other players' actions do too.
    if (state.clientIdx != ITableDialogCommon::kNoSeat && event.m_seatIdx == state.clientIdx && event.m_action != kTimeAction &&
        stakeControls != nullptr)
        stakeControls->clearRememberedAmount();
    B::showPlayerAction(state, event);
}

template <typename B>
void CTableDialogImpl<B>::onBeforeStep()
{
    B::onBeforeStep();
    // One reload answers every step taken before it runs.
    if (m_layoutReloadPosted || !needsOtherLayout())
        return;
    // The flag goes up before checkLayoutChange, so a step reached from inside that call returns
    // at the test above instead of starting a second reload.
    m_layoutReloadPosted = true;
    checkLayoutChange();
    // The flag comes down in a deferred call, not here, so steps that arrive before it runs are
    // still turned away. After it, a layout that still does not fit can ask again.
    this->postDeferredCall([this] { m_layoutReloadPosted = false; }, true);
}

// The insurance text is refreshed on each caption update, after the base has done its own texts.
template <typename B>
void CTableDialogImpl<B>::updateTableCaption()
{
    B::updateTableCaption();
    updateInsuranceLabel();
}

// The template bodies stand in this source file, so other files can link to them only through
// these explicit instantiations. A method added above needs its line here too, with exactly the
// same signature.
#define ZAD_POKER_TABLE_VIEW_OVERRIDES(B)                                                                     \
    template bool CTableDialogImpl<B>::closesOnCloseOrResize(Poker::gui::IPokerPanel*, bool) const;           \
    template void CTableDialogImpl<B>::closeOpenPanels(bool);                                                 \
    template bool CTableDialogImpl<B>::canClose(std::int32_t);                                                \
    template void CTableDialogImpl<B>::onClose(std::int32_t);                                                 \
    template void CTableDialogImpl<B>::formSizeChanged(const Poker::scl::CSize&, const Poker::scl::CSize&);   \
    template void CTableDialogImpl<B>::onMove(const Poker::scl::CPoint&, const Poker::scl::CPoint&);           \
    template bool CTableDialogImpl<B>::endGeometryChange(const Poker::scl::CPosition&, bool);                 \
    template bool CTableDialogImpl<B>::onBackRequested();                                                     \
    template void CTableDialogImpl<B>::onSeatHovered(std::int32_t, QPoint);                                   \
    template void CTableDialogImpl<B>::showPlayerAction(const Poker::CClientGameStateBase&,                   \
                                                        const Poker::CAnimationEvent&);                       \
    template void CTableDialogImpl<B>::onBeforeStep();                                                        \
    template void CTableDialogImpl<B>::updateTableCaption();

// Both table bases get the full set; a further base would need its own line.
ZAD_POKER_TABLE_VIEW_OVERRIDES(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_VIEW_OVERRIDES(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_VIEW_OVERRIDES

}  // namespace Poker::forms
