/*
 * Puts money amounts into an edit and reads them back as 64-bit amounts. Both functions take the
 * same placeholder flag and must get the same value for one edit: what the first writes as
 * placeholder, the second accepts as if typed.
 */
#include "table/dialogs/seat_money_edit.h"

#include <exception>
#include <string>

#include "scl/number_text.h"
#include "scl/widget_edit.h"
#include "table/dialogs/seat_cash_rules.h"
#include "utils/skinned/display_amounts.h"
#include "utils/skinned/edit_control_currency_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

void showMoneyEditText(Poker::scl::CWidgetEdit& edit, const CStringUtf8& text, bool placeholderMode)
{
    if (placeholderMode && edit.hasFocus())
    {
        // The placeholder goes in before the text is cleared, so a read made during the clearing
        // already finds the new amount.
        edit.setPlaceholderText(text);
        edit.setText(CStringUtf8());
    }
    else
        edit.setText(text);
}

std::optional<std::int64_t> readMoneyEdit(const Poker::scl::CWidgetEdit& edit, bool placeholderMode,
                                          const Poker::utils::CEditControlCurrencyFormatter* formatter,
                                          bool plainWhileFocused, std::int32_t moneyType, bool report,
                                          Poker::scl::IForm* form, const std::function<void()>& reportInvalid)
{
    CStringUtf8 text = edit.text();
    if (text.empty() && placeholderMode && edit.hasFocus())
        text = edit.placeholderText();
    double value = 0;
    if (formatter != nullptr)
    {
        // The focused edit may show another form of the number than parse expects, so it is
        // converted first.
        if (plainWhileFocused && edit.hasFocus())
            text = formatter->toPlainNumber(text);
        if (!formatter->parse(text, value, report ? form : nullptr))
            return std::nullopt;
    }
    else
    {
        try
        {
            value = Poker::scl::strToFloat(std::string(text.c_str(), text.size()));
        }
        catch (const std::exception&)
        {
            if (report && reportInvalid)
                reportInvalid();
            return std::nullopt;
        }
    }
    const std::optional<std::int64_t> typed =
        typedAmount(value, [moneyType](double v) { return Poker::utils::displayValueToAmount(v, moneyType); });
    // A number that reads but makes no amount is reported here; a parse refusal returned earlier
    // and is not reported twice.
    if (!typed && report && reportInvalid)
        reportInvalid();
    return typed;
}

}  // namespace Poker::forms
