#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CTableInfoPermanent;
}

namespace Poker::gui
{

class CGameOptionsHolder;

// How amounts are written at a table: in big blinds, when the player's options ask for it at
// this kind of table and the game is a blind game, else in money. The options are the
// application's, installed at start (setTableFundsOptions); without them amounts stay in money.
// GUI thread.

// The game options the table texts read; null takes them back. Not owned.
void setTableFundsOptions(const CGameOptionsHolder* options);

bool isFundsInBigBlindsApplicable(const CTableInfoPermanent& table);
// In big blinds (bigBlind when positive, else the table's, else 1), or in money in the table's
// money type.
zad::base::CStringUtf8 formatTableFunds(std::int64_t amount, const CTableInfoPermanent& table, std::int64_t bigBlind,
                                        bool moneyFlag);
// The amount in big blinds with one decimal, truncated toward zero; with useFormat inside the
// global text "dlg.table.funds-in-bb-format" when there is one. A big blind of 0 counts as 1.
zad::base::CStringUtf8 formatFundsInBigBlinds(std::int64_t amount, std::int64_t bigBlind, bool useFormat);
// The amount as the table's information texts write it: the bare number of big blinds (bigBlind
// when positive, else the table's, else 1) where big blinds apply, else the bare number in the
// display currency (Poker::utils::formatAmountInDisplayCurrency).
zad::base::CStringUtf8 formatTableInfoFunds(std::int64_t amount, const CTableInfoPermanent& table,
                                            std::int64_t bigBlind);

}  // namespace Poker::gui
