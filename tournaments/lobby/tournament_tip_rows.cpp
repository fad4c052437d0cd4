/*
 * Builds the rebuy and add-on rows of a tournament's tip from its record and the skin's texts.
 * Both rows share the helpers for chips and for a cost with its fee, and both are empty when the
 * tournament has no rebuys. Where a skin lacks one of the newer texts, a more general one is used.
 */
#include "tournaments/lobby/tournament_tip_rows.h"

#include <string>

#include "base/str_format.h"
#include "gui/skin_ls.h"
#include "protocol/records/tournament_info_ex.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

CStringUtf8 tipRowsMoney(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Formats with the 'T' type for chips, then wraps the number in the skin's chips text.
CStringUtf8 tipRowsChipsText(const Poker::gui::CSkinLS& texts, std::int64_t chips)
{
    return texts.getStringWithArg(CStringUtf8("dlg.tournament-lobby.lbl-tourn-money"), tipRowsMoney(chips, 'T'));
}

}  // namespace

// Cost and fee are both formatted in the tournament's own money type. The cost stands alone when
// the fee is 0 or the skin has no text that combines the two.
CStringUtf8 costWithFeeText(const Poker::gui::CSkinLS& texts, const Poker::CTournamentInfoEx& record, std::int64_t cost,
                            std::int64_t fee)
{
    const CStringUtf8 costText = tipRowsMoney(cost, record.m_moneyType);
    const CStringUtf8 feeKey("dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row");
    if (fee == 0 || !texts.hasString(feeKey))
        return costText;
    return texts.getStringWithArgs(feeKey, costText, tipRowsMoney(fee, record.m_moneyType));
}

CStringUtf8 rebuyTipRow(const Poker::gui::CSkinLS& texts, const Poker::utils::CTournamentInfoTableHelper& rows,
                        const Poker::CTournamentInfoEx& record)
{
    if ((record.m_flags & kRebuysFlag) == 0)
        return CStringUtf8();
    CStringUtf8 key("dlg.tournament-lobby.lbl-rebuy-tip-row");
    CStringUtf8 count;
    // Zero means that rebuys are unlimited, so a word takes the place of the number.
    if (record.m_numRebuyAllowed != 0)
    {
        count = CStringUtf8(std::to_string(record.m_numRebuyAllowed).c_str());
        const CStringUtf8 one("dlg.tournament-lobby.lbl-rebuy-tip-row-new-one");
        const CStringUtf8 several("dlg.tournament-lobby.lbl-rebuy-tip-row-new-mul");
        // With exactly 1 rebuy allowed, the singular text is tried first, then the plural one, and
        // if neither exists the general key set above remains. With 3 allowed, the singular is
        // never considered.
        if (record.m_numRebuyAllowed == 1 && texts.hasString(one))
            key = one;
        else if (texts.hasString(several))
            key = several;
    }
    else
    {
        count = texts.getString(CStringUtf8("dlg.tournament-lobby.lbl-tip-unlimited"));
        const CStringUtf8 unlimited("dlg.tournament-lobby.lbl-rebuy-tip-row-new-unl");
        if (texts.hasString(unlimited))
            key = unlimited;
    }
    // Whichever key was chosen, its text gets the same four arguments in the same order: period,
    // count, chips, cost. A text for any of these keys must fit that order.
    CStringUtf8 row = zad::base::strFormat(texts.getString(key), rows.periodText(record.m_rebuyTimeLimit, false, false),
                                           count, tipRowsChipsText(texts, record.m_rebuyChipsAmount),
                                           costWithFeeText(texts, record, record.m_rebuyChipsCost, record.m_rebuyFee));
    if ((record.m_flags & kDoubleRebuyFlag) != 0)
        row += texts.getString(CStringUtf8("dlg.tournament-lobby.lbl-rebuy2x-allowed-tip-row"));
    return row;
}

// The add-on depends on rebuys: without the rebuy flag there is no row at all, even if the add-on
// flag is set. With rebuys but no add-on, the row says that add-ons are not allowed.
CStringUtf8 addonTipRow(const Poker::gui::CSkinLS& texts, const Poker::CTournamentInfoEx& record)
{
    if ((record.m_flags & kRebuysFlag) == 0)
        return CStringUtf8();
    if ((record.m_flags & kAddonFlag) == 0)
        return texts.getString(CStringUtf8("dlg.tournament-lobby.lbl-addon-disallowed-tip-row"));
    return texts.getStringWithArgs(CStringUtf8("dlg.tournament-lobby.lbl-addon-tip-row"),
                                   tipRowsChipsText(texts, record.m_addonChipsAmount),
                                   costWithFeeText(texts, record, record.m_addonChipsCost, record.m_addonFee));
}

}  // namespace Poker::forms
