/*
 * Translates cashier page numbers into the fixed texts that address the web cashier's pages and
 * its nickname step.
 */
#include "lobby/shell/cashier_page_names.h"

namespace Poker::forms
{

zad::base::CStringUtf8 cashierPageName(std::int32_t page)
{
    static const char* const kNames[] = {"status",   "deposit", "cashout",     "transfer",
                                         "exchange", "history", "redeem-codes"};
    // Pages count from 1 and the array from 0, so page 7 reads kNames[6], the last entry. A new
    // name needs a higher limit here.
    if (page < 1 || page > 7)
        return zad::base::CStringUtf8();
    return zad::base::CStringUtf8(kNames[page - 1]);
}

zad::base::CStringUtf8 cashierTransferNickName(std::int32_t page, bool asParameter)
{
    if (page != 4)
        return zad::base::CStringUtf8();
    return zad::base::CStringUtf8(asParameter ? "transferNick" : "change-transfer-nick");
}

}  // namespace Poker::forms
