#pragma once

#include "history/single_panel_window.h"

namespace Poker::forms
{

class CHandHistoryPanel;

// The hand-history window ("/handshistory", Qt Widgets): a top-level dialog, at most one per
// process, that hosts CHandHistoryPanel. The lobby's "hands history" command opens it through
// `instance` while the player is logged in. Escape closes it with 0; the Close button and the
// panel closing close it with 7. GUI thread.
class CHandHistoryDialog : public CSinglePanelWindow
{
public:
    static constexpr const char* kNode = "/handshistory";
    static constexpr const char* kPanelNode = "/handshistory-panel";

    // The window, built and shown on first use (no owner) over the data model and notification
    // source given; the caller brings it to the front. Null when its window cannot be made.
    static CHandHistoryDialog* instance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    // The open window, or null.
    static CHandHistoryDialog* current();

    CHandHistoryDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);

    CHandHistoryPanel* panel() const;

protected:
    Poker::gui::IPokerPanel* makePanel(const zad::base::CStringUtf8& node, bool ownNode) override;
};

}  // namespace Poker::forms
