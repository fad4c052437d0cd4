#pragma once

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"

namespace Poker::forms
{

class CGameResultsPanel;

// The club game results window ("/gameresults", Qt Widgets): a top-level dialog, at most one
// per process, that hosts CGameResultsPanel. The lobby's "game results" command opens it through
// `instance` while the player is logged in. Escape closes it with 0; the Close button and the
// panel closing close it with 7. It deletes itself through its close path. GUI thread.
class CGameResultsDialog : public Poker::gui::CWidgetPokerDialog,
                           public Poker::gui::CPokerDialogsHolder,
                           public Poker::scl::IButtonEvents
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
    ~CGameResultsDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return kNode; }
    zad::base::CStringUtf8 getDialogId() const override { return kNode; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    void onClose(std::int32_t result) override;
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;

    CGameResultsPanel* panel() const noexcept { return m_panel; }

private:
    void destroyHostedPanel();

    Poker::gui::IPokerPanel* m_hostedPanel = nullptr;
    CGameResultsPanel* m_panel = nullptr;
};

}  // namespace Poker::forms
