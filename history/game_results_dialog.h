#pragma once

#include "history/single_panel_window.h"

namespace Poker::forms
{

class CGameResultsPanel;

// The club game results window ("/gameresults", Qt Widgets): a top-level dialog, at most one
// per process, that hosts CGameResultsPanel. The lobby's "game results" command opens it through
// `instance` while the player is logged in. Escape closes it with 0; the Close button and the
// panel closing close it with 7. GUI thread.
class CGameResultsDialog : public CSinglePanelWindow
{
public:
    static constexpr const char* kNode = "/gameresults";
    static constexpr const char* kPanelNode = "/gameresults-panel";

    // The window, built and shown on first use (no owner) over the data model and notification
    // source given; the caller brings it to the front. Null when its window cannot be made.
    static CGameResultsDialog* instance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    // The open window, or null.
    static CGameResultsDialog* current();

    CGameResultsDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);

    CGameResultsPanel* panel() const;

protected:
    Poker::gui::IPokerPanel* makePanel(const zad::base::CStringUtf8& node, bool ownNode) override;
};

}  // namespace Poker::forms
