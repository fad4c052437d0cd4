/*
 * Binds the money conversions of config/client_utils.h to the display money type of the current
 * formatter model. The public functions ask displayMoneyType on each call and keep no state
 * between calls. The text function goes through amountInDisplayCurrency and then adjusts the
 * currency record it got back before writing the number.
 */
#include "utils/skinned/display_amounts.h"

#include <QLocale>
#include <QString>

#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "utils/skinned/formatter_model.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kDisplayAmountsNoMoneyType = '_';
constexpr std::int32_t kDisplayAmountsTournamentChips = 'T';

// Falls back to '_' without a model, so the callers need no null test of their own.
std::int32_t displayMoneyType()
{
    const Poker::cdm::CClientDataModel* model = formatterModel();
    return model != nullptr ? model->getDisplayMoneyType() : kDisplayAmountsNoMoneyType;
}

}  // namespace

std::int64_t displayValueToAmount(double value, std::int32_t moneyType)
{
    return fromDisplayAmount(value, moneyType, displayMoneyType());
}

std::int64_t amountInDisplayCurrency(std::int64_t amount, std::int32_t moneyType, Poker::CCurrencyInfo& currency)
{
    return toDisplayAmount(amount, moneyType, currency, displayMoneyType());
}

bool isAmountShown(std::int64_t amount, std::int32_t moneyType)
{
    return isNonZeroAtDisplayPrecision(amount, moneyType, displayMoneyType());
}

CStringUtf8 formatAmountInDisplayCurrency(std::int64_t amount, std::int32_t moneyType)
{
    Poker::CCurrencyInfo currency;
    const std::int64_t shown = amountInDisplayCurrency(amount, moneyType, currency);
    // The record is a local of this call, so changing its grouping and decimal point touches no
    // shared currency.
    currency.setDigitGroupType(kDisplayAmountsNoMoneyType);
    if (moneyType != kDisplayAmountsTournamentChips && currency.hasFlag(Poker::CCurrencyInfo::kUseSystemLocale))
    {
        CStringUtf8 language = getLanguageCode();
        if (language.empty())
            language = "en";
        const QLocale locale(Poker::common::toQString(language));
        // A locale without a decimal point leaves the separator of the record as it is.
        if (!locale.decimalPoint().isNull())
            currency.setDecimalSep(Poker::common::fromQString(QString(locale.decimalPoint())));
    }
    return currency.formatAmount(shown, false, true, false);
}

}  // namespace Poker::utils
