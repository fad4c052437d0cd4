#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CTournamentInfoEx;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{
class CTournamentInfoTableHelper;
}

namespace Poker::forms
{

// The rebuy and add-on rows of the tournament lobby window's tool tips (beside the stacks,
// rebuys and add-ons values of its information list): the rules of a tournament's rebuys and
// add-ons in the window's skin texts. The caller joins the rows without separators. Pure
// functions of the record and the texts. GUI thread.

// The cost in the record's money type, with the fee by
// "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row" when the fee is not 0 and the skin has it.
zad::base::CStringUtf8 costWithFeeText(const Poker::gui::CSkinLS& texts, const Poker::CTournamentInfoEx& record,
                                       std::int64_t cost, std::int64_t fee);
// Empty without rebuys ("Rb"); else the rebuy row for one, several or unlimited rebuys (the
// skin's "-new-" keys when it has them), its period from `rows`, and the double-rebuy row with
// "R2".
zad::base::CStringUtf8 rebuyTipRow(const Poker::gui::CSkinLS& texts, const Poker::utils::CTournamentInfoTableHelper& rows,
                                   const Poker::CTournamentInfoEx& record);
// Empty without rebuys, even with an add-on; else the add-on row ("Ad") or the row that says
// there is none.
zad::base::CStringUtf8 addonTipRow(const Poker::gui::CSkinLS& texts, const Poker::CTournamentInfoEx& record);

}  // namespace Poker::forms
