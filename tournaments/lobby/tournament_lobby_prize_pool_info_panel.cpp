/*
 * Creates the prize pool panel for one of two GUI back ends and fills its rows from the tournament
 * record. Both template instances call the same static refresh from refreshValues() and pass
 * themselves as the base panel, so the row logic has no back-end code in it. The refresh takes one
 * record from beginRefresh() and writes texts and visibility by control name, so the names here
 * must match those in kPrizePoolInfoControls.
 */
#include "tournaments/lobby/tournament_lobby_prize_pool_info_panel.h"

#include "protocol/records/tournament_info_ex.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

ITournamentLobbyPrizePoolInfoPanel* ITournamentLobbyPrizePoolInfoPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    std::uint32_t tournamentId, const CStringUtf8& nodePath)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyPrizePoolInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(
                model, pump, tournamentId, nodePath);
        case 1:
            return new CTournamentLobbyPrizePoolInfoPanelImpl<Poker::gui::CQuickPokerPanel>(
                model, pump, tournamentId, nodePath);
        default:
            return nullptr;
    }
}

ITournamentLobbyPrizePoolInfoPanel::~ITournamentLobbyPrizePoolInfoPanel() = default;

void ITournamentLobbyPrizePoolInfoPanel::refreshPrizePoolRows(ITournamentLobbyInfoPanelBase& panel)
{
    const Poker::CTournamentInfoEx record = panel.beginRefresh();
    // Any non-zero value counts as knockout, and this one flag decides three value and caption
    // pairs.
    const bool knockout = record.m_bntyUseKnockout != 0;

    panel.setText("st-total-pool", panel.orNone(Poker::utils::spinAndGoPrizeText(record)));
    // The knockout rows: text first, then value and caption shown exactly for knockout.
    panel.setText("st-regular-pool",
                  knockout ? panel.orNone(Poker::utils::prizePoolText(record)) : CStringUtf8());
    // Visibility is written for both outcomes, so a row hidden by an earlier refresh comes back
    // once the record says knockout.
    panel.setVisible("st-regular-pool", knockout);
    panel.setVisible("st-cap-regular-pool", knockout);
    // The bounty amounts are formatted with the bounty's own money type. With the flag at 0 the
    // text is emptied and both controls are hidden, so no old amount stays behind.
    panel.setText("st-bounty-pool", knockout
                                        ? panel.moneyText(record.m_bountyPrizePool, record.m_bntyMoneyType)
                                        : CStringUtf8());
    panel.setVisible("st-bounty-pool", knockout);
    panel.setVisible("st-cap-bounty-pool", knockout);
    panel.setText("st-buy-in",
                  panel.orNone(Poker::utils::buyInText(record, panel.dialog(), "dlg.tournament-lobby.")));
    panel.setText("st-max-re-buy", panel.maxReBuyText(record));
    panel.setText("st-bounty", knockout ? panel.moneyText(record.m_bntyKnockoutValue, record.m_bntyMoneyType)
                                        : CStringUtf8());
    panel.setVisible("st-bounty", knockout);
    panel.setVisible("st-cap-bounty", knockout);
}

}  // namespace Poker::forms
