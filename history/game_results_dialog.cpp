// The club game results window: the single top-level dialog around its panel.

#include "history/game_results_dialog.h"

#include "history/game_results_panel.h"

namespace Poker::forms
{

namespace
{

// Ties the results window to one process-wide slot: instance opens through it, the constructor
// hands it to the base class, and current reads it.
CSinglePanelWindow* g_gameResultsDialogCurrent = nullptr;

}  // namespace

CGameResultsDialog* CGameResultsDialog::current()
{
    // The downcast holds because the slot is private to this file, which uses it for
    // CGameResultsDialog alone.
    return static_cast<CGameResultsDialog*>(g_gameResultsDialogCurrent);
}

CGameResultsDialog* CGameResultsDialog::instance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
{
    return openOne<CGameResultsDialog>(g_gameResultsDialogCurrent, model, pump);
}

CGameResultsDialog::CGameResultsDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CSinglePanelWindow(model, pump, {kNode, kPanelNode, "dlg.game-results.caption"}, g_gameResultsDialogCurrent)
{
}

CGameResultsPanel* CGameResultsDialog::panel() const
{
    // Null when the hosted dialog is of another kind.
    return dynamic_cast<CGameResultsPanel*>(hostedDialog());
}

Poker::gui::IPokerPanel* CGameResultsDialog::makePanel(const zad::base::CStringUtf8& node, bool ownNode)
{
    (void)ownNode;
    // The window itself becomes the panel's holder.
    return new CGameResultsPanel(sink().dataModel(), sink().pump(), this, node);
}

}  // namespace Poker::forms
