/*
 * Sets a base filter bar up for another skin node: it hands the base constructor a variant record
 * and overrides the node and caption lookups, while the base does the rest.
 */
#include "lobby/filters/chinese_tables_filter_panel.h"

#include <utility>

#include "app/ui_idiom.h"

namespace Poker::forms
{

namespace
{

// The fields not set here keep the values that CVariant gives them, so a new field in the base
// reaches this bar with its default.
CTablesFilterPanel::CVariant chineseVariant()
{
    CTablesFilterPanel::CVariant variant;
    variant.buyInLabelNode = "/lbl_unit";
    variant.buyInLabelKey = "dlg.tables-filter-panel.lbl-unit";
    variant.followsNotifications = false;
    return variant;
}

}  // namespace

CChineseTablesFilterPanel::CChineseTablesFilterPanel(Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump, FilterChanged onFilterChanged)
    : CTablesFilterPanel(model, pump, std::move(onFilterChanged), chineseVariant())
{
}

zad::base::CStringUtf8 CChineseTablesFilterPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/chinese_tables_filter_panel_xphone" : "/chinese_tables_filter_panel";
}

zad::base::CStringUtf8 CChineseTablesFilterPanel::buyInButtonCaption() const
{
    return buyInCaption("dlg.chinese-tables-filter-panel.btn-buy-in");
}

}  // namespace Poker::forms
