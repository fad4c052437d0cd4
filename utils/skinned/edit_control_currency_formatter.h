#pragma once

#include "base/string_utf8.h"
#include "protocol/records/currency_info.h"
#include "scl/edit.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::scl
{
class IForm;
}

namespace Poker::utils
{

// Lets an amount field (a digits-mode IEdit) take and show money the way the player's display
// currency writes it: the field builds its validator from the separators and has the amount
// rewritten when editing ends; the dialog reads the typed value with parse. The bet controls,
// the seat buy-in dialog and the transfer forms make one per amount field and own it; the field
// and the data model are borrowed. Separators are fixed at construction: a change of language
// or display money type needs a new formatter. GUI thread.
class CEditControlCurrencyFormatter : public Poker::scl::IEditCurrencyFormatter
{
public:
    // `currency` is the currency of the amounts (its money type is theirs). The display
    // currency is the data model's currency for display (the amounts' own without a model);
    // when it follows the user's language, the language's locale gives its group separator and,
    // when it has a decimal separator, its decimal point.
    CEditControlCurrencyFormatter(Poker::scl::IEdit* editControl, const Poker::cdm::CClientDataModel* dataModel,
                                  const Poker::CCurrencyInfo& currency);

    zad::base::CStringUtf8 groupSeparator() const override;
    zad::base::CStringUtf8 decimalSeparator() const override;
    // The text without group separators, with the decimal separator as the user's language
    // writes it and without a fraction of zeros ("1.234,00" gives "1234" under "en"). At
    // precision 0 only the group separators go. A separator that is empty or holds a digit is
    // left out of the work, so no digit is ever removed.
    zad::base::CStringUtf8 toPlainNumber(const zad::base::CStringUtf8& text) const override;
    // The text read by parse and written as an amount of the currency in the display currency
    // (no sign, no zero fraction); the text itself when it is no amount.
    zad::base::CStringUtf8 formatAmount(const zad::base::CStringUtf8& text) const override;

    // Reads the number into `value` (0 first): the typed text while the field has the focus,
    // else the plain number of it. False for a text that is no number, or whose amount lies
    // beyond the 64-bit range; then `form`, when given, reports the field's value as invalid.
    bool parse(const zad::base::CStringUtf8& text, double& value, Poker::scl::IForm* form) const;

    const Poker::CCurrencyInfo& currency() const { return m_currency; }
    const Poker::CCurrencyInfo& displayCurrency() const { return m_displayCurrency; }

private:
    std::int32_t displayMoneyType() const;
    bool fieldHasFocus() const;

    Poker::scl::IEdit* m_editControl;
    const Poker::cdm::CClientDataModel* m_dataModel;
    Poker::CCurrencyInfo m_currency;
    Poker::CCurrencyInfo m_displayCurrency;
};

}  // namespace Poker::utils
