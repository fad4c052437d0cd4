/*
 * Extends the cash-table bar with a game-type button and its label. Setup and caption renewal run
 * the base's work first and then add the new controls, while a click is either handled here, by
 * opening the game-type pop-up on the cash-table model, or passed to the base.
 */
#include "lobby/filters/rapid_table_filter_panel.h"

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "lobby/filters/check_box_filter_panels.h"
#include "lobby/filters/tournaments_filter_panel.h"
#include "utils/skinned/tt_filter_tables.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

namespace
{

// A free function because its result is needed for the base's constructor, before this class's
// members exist. Fields not set here keep CVariant's defaults.
CTablesFilterPanel::CVariant rapidVariant()
{
    CTablesFilterPanel::CVariant variant;
    variant.playersAndPlayMoney = false;
    variant.currencyListKind = 1;
    variant.followsNotifications = false;
    return variant;
}

}  // namespace

CRapidTableFilterPanel::CRapidTableFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               FilterChanged onFilterChanged)
    : CTablesFilterPanel(model, pump, std::move(onFilterChanged), rapidVariant()),
      m_gameType(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_gameTypeLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

CRapidTableFilterPanel::~CRapidTableFilterPanel() = default;

zad::base::CStringUtf8 CRapidTableFilterPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/rapid_tables_filter_panel_xphone" : "/rapid_tables_filter_panel";
}

void CRapidTableFilterPanel::setupControls()
{
    CTablesFilterPanel::setupControls();
    applyLabel(*m_gameTypeLabel, "/lbl_game_type", "dlg.tournaments-filter-panel.lbl-game-type");
    applyButton(*m_gameType, "/btn_game_type");
}

zad::base::CStringUtf8 CRapidTableFilterPanel::gameTypeButtonCaption() const
{
    // tablesFilter() is null without a cash-table model, and that null is passed on to the shared
    // caption function.
    return CTournamentsFilterPanel::gameTypeCaption(*this, tablesFilter());
}

void CRapidTableFilterPanel::renewCaptions()
{
    CTablesFilterPanel::renewCaptions();
    // The button may have no window, so its caption is set only once one exists.
    if (m_gameType->isValid())
        m_gameType->setText(gameTypeButtonCaption());
}

void CRapidTableFilterPanel::onClick(Poker::scl::IButton* button)
{
    // A null button also goes to the base.
    if (button == nullptr || button != m_gameType.get())
    {
        CTablesFilterPanel::onClick(button);
        return;
    }
    zad::base::callGuarded("CRapidTableFilterPanel::onClick", [&] {
        Poker::utils::TTFilterTables* model = tablesFilter();
        if (model == nullptr)
            return;
        // The caption is computed afresh at the click, by the same method that labels the button.
        showPopup(new CGameTypeFilterPanel(sink().dataModel(), sink().pump(), this, nullptr, model,
                                           gameTypeButtonCaption()));
    });
}

}  // namespace Poker::forms
