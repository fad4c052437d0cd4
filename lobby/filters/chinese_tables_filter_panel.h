#pragma once

#include "lobby/filters/tables_filter_panel.h"

namespace Poker::forms
{

// The filter bar above the Chinese-poker table lists: the cash-table bar on its own node, with
// "/lbl_unit" beside the buy-in button and a buy-in caption of its own. The lobby gives it the
// "ChineseTables" or the "ChineseOFTables" filter. A tick is saved and reported to the lobby, but
// posts nothing, and the bar follows no notification: a change made elsewhere shows once the
// lobby gives it the filter again. Qt Widgets only; GUI thread.
class CChineseTablesFilterPanel : public CTablesFilterPanel
{
public:
    CChineseTablesFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              FilterChanged onFilterChanged);

    // "/chinese_tables_filter_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    // "dlg.chinese-tables-filter-panel.btn-buy-in" with the buy-in classes (the "all" text for none).
    zad::base::CStringUtf8 buyInButtonCaption() const override;
};

}  // namespace Poker::forms
