/*
 * Appends amounts to a text through the shared money formatter, fixing the money type to '_' so
 * that callers pass just amount and width.
 */
#include "protocol/gamestate/gamestate_text.h"

#include "protocol/records/money_format.h"

namespace Poker::gamestate
{

namespace
{
constexpr int kUnknownMoneyType = '_';
}

void appendMoney(zad::base::CStringUtf8& text, std::int64_t amount)
{
    text += formatMoney(amount, kUnknownMoneyType, true, true, false);
}

void appendMoneyPadded(zad::base::CStringUtf8& text, std::int64_t amount, int width)
{
    text += formatMoneyPadded(amount, kUnknownMoneyType, width);
}

}  // namespace Poker::gamestate
