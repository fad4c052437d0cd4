// The hand-history window: the single top-level dialog around its panel.

#include "history/hand_history_dialog.h"

#include "history/hand_history_panel.h"

namespace Poker::forms
{

namespace
{

// Keeps at most one hand-history window: the pointer below is the slot that instance hands to
// openOne and the constructor hands to the base, and current reads it back. The class itself adds
// only the panel.
CSinglePanelWindow* g_handDialogCurrent = nullptr;

}  // namespace

CHandHistoryDialog* CHandHistoryDialog::current()
{
    // The static cast relies on the slot holding nothing but a CHandHistoryDialog; null stays
    // null.
    return static_cast<CHandHistoryDialog*>(g_handDialogCurrent);
}

CHandHistoryDialog* CHandHistoryDialog::instance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
{
    return openOne<CHandHistoryDialog>(g_handDialogCurrent, model, pump);
}

CHandHistoryDialog::CHandHistoryDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CSinglePanelWindow(model, pump, {kNode, kPanelNode, "dlg.hands-history.caption"}, g_handDialogCurrent)
{
}

CHandHistoryPanel* CHandHistoryDialog::panel() const
{
    return dynamic_cast<CHandHistoryPanel*>(hostedDialog());
}

Poker::gui::IPokerPanel* CHandHistoryDialog::makePanel(const zad::base::CStringUtf8& node, bool ownNode)
{
    // With ownNode the dialog handles the Close button; otherwise the panel gets null and closes
    // itself.
    return new CHandHistoryPanel(sink().dataModel(), sink().pump(), this, node, ownNode ? this : nullptr);
}

}  // namespace Poker::forms
