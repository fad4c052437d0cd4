/*
 * Turns the rule fields of one tournament record into the texts of the structure panel. The
 * template's refreshValues leads to refreshStructureRows, which writes every value row on each
 * call, so no text from an earlier record remains. Most rows need the record alone; the two break
 * rows also ask the data model, for the configured synchronized break and for the running
 * tournament's state block, and have a fallback when there is no model.
 */
#include "tournaments/lobby/tournament_lobby_structure_info_panel.h"

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Masks for single bits of the record's m_flags. They are tested independently, so a tournament
// may have an add-on without re-buys.
constexpr std::uint32_t kStructureInfoPanelFlagRebuys = 1u << 12;
constexpr std::uint32_t kStructureInfoPanelFlagAddon = 1u << 14;
constexpr std::uint32_t kFlagSynchronizedBreaks = 1u << 19;
constexpr std::int64_t kHourSeconds = 3600;

}  // namespace

ITournamentLobbyStructureInfoPanel* ITournamentLobbyStructureInfoPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    std::uint32_t tournamentId, const CStringUtf8& nodePath)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyStructureInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(
                model, pump, tournamentId, nodePath);
        case 1:
            return new CTournamentLobbyStructureInfoPanelImpl<Poker::gui::CQuickPokerPanel>(
                model, pump, tournamentId, nodePath);
        default:
            return nullptr;
    }
}

ITournamentLobbyStructureInfoPanel::~ITournamentLobbyStructureInfoPanel() = default;

void ITournamentLobbyStructureInfoPanel::refreshStructureRows(ITournamentLobbyInfoPanelBase& panel)
{
    const Poker::CTournamentInfoEx record = panel.beginRefresh();
    const Poker::gui::IPokerDialog& strings = panel.dialog();
    const CStringUtf8 prefix = panel.getKeyPrefix();
    Poker::cdm::CClientDataModel* model = panel.model();
    const std::uint32_t flags = record.m_flags;

    // The bounty is shown in its own money type, which is a separate field from the m_moneyType
    // used for the add-on.
    panel.setText("st-bounty", record.m_bntyUseKnockout != 0
                                   ? panel.moneyText(record.m_bntyKnockoutValue, record.m_bntyMoneyType)
                                   : panel.noneText());

    // Synchronized breaks start at the full hour: the break lasts what the hour leaves over.
    const std::int64_t synchronized =
        model != nullptr ? std::int64_t{model->miniConfig().values().SynchronizedBreakInSeconds} : 0;
    CStringUtf8 breaks = panel.noneText();
    // The configured value is the second of the hour at which the break starts: 3300 leaves 3600 -
    // 3300 = 300 seconds. Zero, a missing flag or a value of 3600 and more keeps the none text.
    if (synchronized != 0 && (flags & kFlagSynchronizedBreaks) != 0 && kHourSeconds - synchronized > 0)
        breaks = strings.getStringWithArg("dlg.tournament-lobby.structure-info-panel.st-breaks",
                                          panel.durationText(kHourSeconds - synchronized));
    panel.setText("st-breaks", breaks);

    panel.setText("st-table-size", panel.countText(record.m_tblSize));
    // Needs both tournament type 'S' and a nonzero limit; other types show none even if the record
    // carries a limit.
    panel.setText("st-late-reg-time",
                  record.m_tournamentType == 'S' && record.m_lateRegistrationTimeLimit != 0
                      ? panel.durationText(record.m_lateRegistrationTimeLimit)
                      : panel.noneText());
    panel.setText("st-max-re-buy", panel.maxReBuyText(record));
    // Only the flag decides here: with re-buys on, a limit of zero still goes through
    // durationText.
    panel.setText("st-re-buy-time", (flags & kStructureInfoPanelFlagRebuys) != 0 ? panel.durationText(record.m_rebuyTimeLimit)
                                                               : panel.noneText());
    // The price is cost plus fee in one amount, so 1000 and 100 show as 1100; the addition
    // saturates rather than overflows.
    panel.setText("st-add-on",
                  (flags & kStructureInfoPanelFlagAddon) != 0
                      ? strings.getStringWithArgs(
                            prefix + "st-add-on-available", panel.chipsText(record.m_addonChipsAmount),
                            panel.moneyText(Poker::saturatingAdd(record.m_addonChipsCost, record.m_addonFee),
                                            record.m_moneyType))
                      : strings.getString(prefix + "st-add-on-not-available"));
    panel.setText("st-min-players", panel.countText(record.m_minPlrs));

    // Left empty until a running tournament supplies a break of its own, which then takes
    // precedence over the record's value.
    CStringUtf8 breakTime;
    if ((record.m_state == 'S' || record.m_state == 'R') && model != nullptr)
    {
        const std::int32_t levelBreak =
            model->tournaments().getTournamentStateBlock(panel.tournamentId()).breakTime;
        if (levelBreak > 0)
            breakTime = panel.durationText(levelBreak);
    }
    // Catches a tournament that is not running, a missing model and a state block without a
    // positive break. With 600 in the block and 300 in the record, state 'R' shows 600 seconds and
    // state 'A' shows 300.
    if (breakTime.empty())
        breakTime = panel.durationText(record.m_brTime);
    panel.setText("st-break-time", breakTime);
}

}  // namespace Poker::forms
