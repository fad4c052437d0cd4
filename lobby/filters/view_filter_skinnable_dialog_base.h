#pragma once

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "scl/button.h"

namespace Poker::scl
{
class CWidgetButton;
}

namespace Poker::forms
{

class CTournamentsViewFilterPanel;
class CViewFilterPanelBase;

// The frame of the lobby's view-filter dialogs: the title, OK ("/btn-ok", id 1) and Cancel
// ("/btn-cancel", id 0), which the control library makes the dialog's accept and reject buttons,
// and the embedded filters panel that holds the controls. The dialog lives for one modal run on
// its opener's stack: closing it closes the panel with the same result (the panel applies on 1),
// and deleting it deletes the panel. It saves nothing. Qt Widgets only; GUI thread.
class CViewFilterSkinnableDialogBase : public Poker::gui::CWidgetPokerDialog, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::uint32_t kDialogButtonStyle = 9;

    CViewFilterSkinnableDialogBase(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CViewFilterSkinnableDialogBase() override;

    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    virtual zad::base::CStringUtf8 captionKey() const = 0;

    void initDialog() override;
    void setupControls() override;
    // Closes the embedded panels with the result first.
    void onClose(std::int32_t result) override;
    // OK and Cancel accept and reject the dialog themselves and raise no click.
    void onClick(Poker::scl::IButton*) override {}

    // The embedded panel as the tournaments panel; null for none or another kind.
    CTournamentsViewFilterPanel* filtersPanel() const;
    CViewFilterPanelBase* embeddedPanel() const noexcept { return m_filtersPanel.get(); }
    Poker::scl::CWidgetButton& okButton() const noexcept { return *m_ok; }
    Poker::scl::CWidgetButton& cancelButton() const noexcept { return *m_cancel; }

protected:
    // Takes the panel the derived dialog made.
    void setFiltersPanel(std::unique_ptr<CViewFilterPanelBase> panel);
    // Places the panel from its own node and shows it.
    void placePanel(CViewFilterPanelBase* panel);
    // Closes the panel with the result while its window exists.
    static void closePanel(CViewFilterPanelBase* panel, std::int32_t result);

private:
    std::unique_ptr<CViewFilterPanelBase> m_filtersPanel;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
};

}  // namespace Poker::forms
