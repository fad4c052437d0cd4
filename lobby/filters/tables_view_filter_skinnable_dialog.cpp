/*
 * Joins two panels into one dialog, both working on the same tables filter: one for size, speed
 * and hide flags, the other for the pot or scoring letter. The base class holds the first panel,
 * this class the second, so placing and closing are each extended here for the second one.
 */
#include "lobby/filters/tables_view_filter_skinnable_dialog.h"

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "lobby/filters/tables_view_filter_panel.h"
#include "lobby/filters/tables_view_pot_filter_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CTablesViewFilterSkinnableDialog::CTablesViewFilterSkinnableDialog(Poker::cdm::CClientDataModel* model,
                                                                   Poker::cc::INotificationFeed* pump,
                                                                   Poker::utils::TTFilterTables* filter,
                                                                   std::int32_t gameType)
    : CViewFilterSkinnableDialogBase(model, pump)
{
    // Called from a constructor, this resolves to this class's own version. On a desktop the
    // panels' nodes become "/tables_view_filters/filters_panel" and
    // "/tables_view_filters/pot_filters_panel".
    const CStringUtf8 node = getSkinNodeName();
    setFiltersPanel(std::make_unique<CTablesViewFilterPanel>(model, pump, filter, node + "/filters_panel"));
    m_potPanel = std::make_unique<CTablesViewPotFilterPanel>(model, pump, filter, gameType, node + "/pot_filters_panel");
}

// The pot panel goes before the base deletes the filters panel.
CTablesViewFilterSkinnableDialog::~CTablesViewFilterSkinnableDialog() = default;

CStringUtf8 CTablesViewFilterSkinnableDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/tables_view_filters_xphone" : "/tables_view_filters";
}

CStringUtf8 CTablesViewFilterSkinnableDialog::captionKey() const
{
    return "dlg.tables-view-filter.caption";
}

void CTablesViewFilterSkinnableDialog::setupControls()
{
    CViewFilterSkinnableDialogBase::setupControls();
    placePanel(m_potPanel.get());
}

void CTablesViewFilterSkinnableDialog::onClose(std::int32_t result)
{
    // The guard covers the pot panel's closing alone; the base's onClose() is called outside it
    // with the same result.
    zad::base::callGuarded("CTablesViewFilterSkinnableDialog::onClose", [&] { closePanel(m_potPanel.get(), result); });
    CViewFilterSkinnableDialogBase::onClose(result);
}

}  // namespace Poker::forms
