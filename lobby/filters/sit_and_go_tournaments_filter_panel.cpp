/*
 * Lays out the Sit&Go bar from controls inherited from the tournaments bar and adds a players
 * button of its own. A click asks the inherited helper for a pop-up first and builds the
 * seat-count pop-up here if there is none; both are shown through showPopup(). The pop-up works on
 * the list's filter itself, and renewCaptions() rebuilds the button texts from that filter.
 */
#include "lobby/filters/sit_and_go_tournaments_filter_panel.h"

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "lobby/filters/sit_and_go_table_size_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CSitAndGoTournamentsFilterPanel::CSitAndGoTournamentsFilterPanel(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 FilterChanged onFilterChanged)
    : CTournamentsFilterPanel(model, pump, std::move(onFilterChanged)),
      m_players(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_playersLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_buyInLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

CSitAndGoTournamentsFilterPanel::~CSitAndGoTournamentsFilterPanel() = default;

CStringUtf8 CSitAndGoTournamentsFilterPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/sit_and_go_tournaments_filter_panel_xphone"
                                     : "/sit_and_go_tournaments_filter_panel";
}

// Starts from CWidgetPokerPanel's set-up and bypasses CTournamentsFilterPanel's, so a control
// inherited from that bar has to be applied here by hand; a new one added there does not turn up
// by itself.
void CSitAndGoTournamentsFilterPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    setupCurrencyChoice();
    applyLabel(*m_stateLabel, "/lbl_state", "dlg.tournaments-filter-panel.lbl-state");
    applyLabel(*m_gameTypeLabel, "/lbl_game_type", "dlg.tournaments-filter-panel.lbl-game-type");
    applyLabel(*m_playersLabel, "/lbl_players", "dlg.tables-filter-panel.lbl-players");
    applyLabel(*m_buyInLabel, "/lbl_buy_in", "dlg.tables-filter-panel.lbl-buy-in");
    applyButton(*m_state, "/btn_state", true);
    applyButton(*m_gameType, "/btn_game_type");
    applyButton(*m_buyIn, "/btn_buy_in");
    setupHidePlayMoneyBox();
    applyButton(*m_players, "/btn_players", true);
    // A pop-up still open at this point is dropped, not carried over to the newly laid out bar.
    destroyPopup();
}

// With no filter the template gets an empty argument, with no seat count chosen the "any" text,
// and with 6 and 9 chosen "6, 9".
CStringUtf8 CSitAndGoTournamentsFilterPanel::playersButtonCaption() const
{
    const Poker::utils::TTFilterTournaments* model = tournamentsFilter();
    CStringUtf8 joined;
    if (model != nullptr)
        joined = model->m_maxPlayers.empty() ? getString("dlg.table-size-panel.chk-any")
                                             : joinNumbers(model->m_maxPlayers, ", ");
    return getStringWithArg("dlg.tables-filter-panel.btn-players", joined);
}

void CSitAndGoTournamentsFilterPanel::renewCaptions()
{
    CTournamentsFilterPanel::renewCaptions();
    if (m_players->isValid())
        m_players->setText(playersButtonCaption());
}

void CSitAndGoTournamentsFilterPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CSitAndGoTournamentsFilterPanel::onClick", [&] {
        Poker::utils::TTFilterSitAngGoTournaments* model = sitAndGoFilter();
        if (model == nullptr || button == nullptr)
            return;
        // The players button is tested only when the helper returned nothing, so a click creates
        // one panel at most.
        Poker::gui::IPokerPanel* panel = sharedPopupFor(button, 3);
        // The panel gets the list's own filter, not a copy, and this bar as its holder.
        if (panel == nullptr && button == m_players.get())
            panel = new CSitAndGoTableSizeFilterPanel(sink().dataModel(), sink().pump(), this, model,
                                                      playersButtonCaption());
        if (panel != nullptr)
            showPopup(panel);
    });
}

}  // namespace Poker::forms
