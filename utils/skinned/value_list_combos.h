#pragma once

#include <cstdint>
#include <set>
#include <vector>

class QComboBox;

namespace Poker::scl
{
class IComboBox;
}

namespace Poker::utils
{

// The value lists that the lobby's filter panels, the private-table forms and the options pages
// offer in combo boxes: each item shows a localised text and carries its value as the item's
// user-role data. The data types differ by list and callers rely on them:
//
//   list          not-set item   item data
//   game types    int 0          int game-type code
//   mixed games   int -1         the name as a QString
//   money types   int 0          int money-type code (the control-library combo: 64-bit, no
//                                not-set data)
//   pot types     int -1         int pot-type code (also the Chinese scoring kinds)
//   stakes        int 0          qlonglong stake
//   value list    int 0          uint number
//   game speeds   int 0          uint speed code
//
// The not-set item, when asked for, comes first with the global text of
// "common-string.list.value-not-set". A Qt combo is filled with its signals blocked: it is
// cleared and refilled without reporting a change, and its previous blocking state comes back
// also when an error leaves the fill (the items added so far stay). Combos are borrowed; a null
// combo is left alone. Configuration values come from the formatter's data model
// (formatter_model.h). GUI thread.

// The codes of gameTypesDisplayOrder, in that order.
void fillGameTypesComboBox(QComboBox* combo, bool addNotSet);
// The mixed games of the server's configuration, in their configured order.
void fillMixedGamesComboBox(QComboBox* combo, bool addNotSet);
// The money types in ascending order; with onlyTableCreation only those whose currency the data
// model holds and allows tables to be created in.
void fillMoneyTypesComboBox(QComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                            bool onlyTableCreation);
void fillMoneyTypesComboBox(Poker::scl::IComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                            bool onlyTableCreation);
// 'F', 'P', 'U': fixed, pot limit, no limit.
void fillPotTypesComboBox(QComboBox* combo, bool addNotSet);
// 'O', 'T', 'W': the Chinese-poker scoring kinds 1-6, 2-4, 2-6.
void fillChinesePotTypesComboBox(QComboBox* combo, bool addNotSet);
// Each stake as "common-string.table-stakes-fmt" (else "%1/%2") of the stake and twice the
// stake, in the display currency.
void fillStakesComboBox(QComboBox* combo, const std::vector<std::int64_t>& stakes, bool addNotSet);
// The stakes of a game in the money type ('_' none): a Chinese game shows its unit cost by
// "common-string.table-stakes-chinese-fmt-ext" (else alone); with "common-string.table-buyin-fmt"
// a second line gives the buy-in range of the server's cash configuration. A game type the game
// parameters do not know raises their zad::base::ELogicError "Unknown game type: ...".
void fillStakesWithBuyInComboBox(QComboBox* combo, const std::vector<std::int64_t>& stakes, bool addNotSet,
                                 std::int32_t gameType, std::int32_t moneyType, std::int32_t potType);
// The numbers of players of a table; the Chinese-poker games replace the list by their own
// ('I', 'L', 'M': 2 and 3; 'F', 'N', 'U': 2 and 4). Unknown game types raise as above.
void fillValueListComboBox(QComboBox* combo, const std::vector<std::int32_t>& values, bool addNotSet,
                           std::int32_t gameType);
// The speeds in the given order.
void fillGameSpeedsComboBox(QComboBox* combo, const std::vector<std::int32_t>& speeds, bool addNotSet);

// Makes the first item whose data is a number equal to the value current, with the combo's
// signals blocked; items without data or with a text are passed over. False, and nothing
// changed, when no item matches.
bool selectComboItemByData(QComboBox* combo, std::int64_t value);
// The item of the value, else the item of the fallback, else nothing changes.
void selectComboItemByDataOr(QComboBox* combo, std::int64_t value, std::int64_t fallback);

}  // namespace Poker::utils
