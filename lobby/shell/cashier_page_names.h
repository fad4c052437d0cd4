#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::forms
{

// The names by which the web cashier dialog addresses its pages: 1 "status", 2 "deposit",
// 3 "cashout", 4 "transfer", 5 "exchange", 6 "history", 7 "redeem-codes"; any other number the
// empty text.
zad::base::CStringUtf8 cashierPageName(std::int32_t page);
// The transfer page's (4) nickname step: "transferNick" as a page parameter, else the command
// "change-transfer-nick" sent to the page; the empty text for every other page.
zad::base::CStringUtf8 cashierTransferNickName(std::int32_t page, bool asParameter);

}  // namespace Poker::forms
