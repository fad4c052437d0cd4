// The poker window's part of the common commands: the club product it buys rabbit hunting with.

#include "services/club_purchasing_service.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

template <typename B>
std::uint32_t CTableDialogImpl<B>::rabbitHuntingProductId() const
{
    return rabbitHuntingProduct != nullptr ? rabbitHuntingProduct->id : 0;
}

#define ZAD_POKER_TABLE_COMMANDS(B) template std::uint32_t CTableDialogImpl<B>::rabbitHuntingProductId() const;

ZAD_POKER_TABLE_COMMANDS(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_COMMANDS(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_COMMANDS

}  // namespace Poker::forms
