/*
 * Runs a dialog around one filters panel: the derived constructor hands the panel over,
 * setupControls() places and shows it and adds OK and Cancel, and onClose() passes the dialog's
 * result on to it. The dialog never touches the filter itself; the panel writes it when it
 * receives 1. The panel must be set before the controls are set up, or the dialog opens without
 * it.
 */
#include "lobby/filters/view_filter_skinnable_dialog_base.h"

#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "lobby/filters/tournaments_view_filter_panel.h"
#include "lobby/filters/view_filter_panel_base.h"
#include "scl/widget_button.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
// Must stay equal to the result on which CViewFilterPanelBase::onClose() applies the controls.
constexpr std::int32_t kViewFilterSkinnableDialogBaseOkId = 1;
constexpr std::int32_t kViewFilterSkinnableDialogBaseCancelId = 0;
}  // namespace

CViewFilterSkinnableDialogBase::CViewFilterSkinnableDialogBase(Poker::cdm::CClientDataModel* model,
                                                               Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The opener owns the dialog.
    setAutoDelete(false);
}

CViewFilterSkinnableDialogBase::~CViewFilterSkinnableDialogBase() = default;

CStringUtf8 CViewFilterSkinnableDialogBase::getCaptionText() const
{
    return getString(captionKey());
}

void CViewFilterSkinnableDialogBase::setFiltersPanel(std::unique_ptr<CViewFilterPanelBase> panel)
{
    // Takes ownership; a panel set earlier is destroyed here.
    m_filtersPanel = std::move(panel);
}

CTournamentsViewFilterPanel* CViewFilterSkinnableDialogBase::filtersPanel() const
{
    // Null when no panel is set or the dialog holds a panel of another kind.
    return dynamic_cast<CTournamentsViewFilterPanel*>(m_filtersPanel.get());
}

void CViewFilterSkinnableDialogBase::initDialog()
{
    initDialogReportingErrors([this] { CWidgetPokerDialog::initDialog(); });
}

void CViewFilterSkinnableDialogBase::placePanel(CViewFilterPanelBase* panel)
{
    if (panel == nullptr)
        return;
    getResLoader().applyPanelProperties(this, -1, 0, *panel);
    panel->showWindow(true);
}

void CViewFilterSkinnableDialogBase::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString(captionKey()));
    // The panel is a child of this dialog, so it is placed only after the base has set up the
    // dialog's own window.
    placePanel(m_filtersPanel.get());
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyButtonProperties(this, kViewFilterSkinnableDialogBaseOkId, node + "/btn-ok", kDialogButtonStyle,
                                 getString("common-string.button.ok"), *m_ok, CStringUtf8(), true);
    loader.applyButtonProperties(this, kViewFilterSkinnableDialogBaseCancelId, node + "/btn-cancel", kDialogButtonStyle,
                                 getString("common-string.button.cancel"), *m_cancel, CStringUtf8(), true);
}

void CViewFilterSkinnableDialogBase::closePanel(CViewFilterPanelBase* panel, std::int32_t result)
{
    // A panel that has no window was not set up or is already closed, so it is not closed again.
    if (panel != nullptr && panel->isValid())
        panel->close(result);
}

void CViewFilterSkinnableDialogBase::onClose(std::int32_t result)
{
    // The panel closes before the dialog's own close, while its controls still exist to be read.
    // With 1 this leads to the panel's apply(); with 0 the edits are dropped.
    zad::base::callGuarded("CViewFilterSkinnableDialogBase::onClose",
                           [&] { closePanel(m_filtersPanel.get(), result); });
    CWidgetPokerDialog::onClose(result);
}

}  // namespace Poker::forms
