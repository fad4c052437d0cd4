/*
 * Turns the text of a money field into a number and back, using the separators of a display
 * currency record. The constructor settles that record once, and toPlainNumber works from it; the
 * display money type is instead read from the data model on each call. parse is the gate for typed
 * text: it picks the raw or the plain form by focus, converts it and tests its range, and
 * formatAmount rewrites only what parse accepts.
 */
#include "utils/skinned/edit_control_currency_formatter.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <string>

#include "base/exception.h"
#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/money_format.h"
#include "scl/form.h"
#include "scl/number_text.h"
#include "scl/window.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kCurrencyFormatterNoMoneyType = '_';
constexpr std::int32_t kCurrencyFormatterTournamentChips = 'T';

// The locale of the global strings' language, "en" when none is set.
QLocale languageLocale()
{
    CStringUtf8 language = getLanguageCode();
    if (language.empty())
        language = "en";
    return QLocale(Poker::common::toQString(language));
}

CStringUtf8 charText(QChar c)
{
    return Poker::common::fromQString(QString(c));
}

// Separators come from the server's currency list: one that is empty or holds a digit would
// make the text work loop or eat digits, so it takes no part.
bool isUsableSeparator(const std::string& separator)
{
    if (separator.empty())
        return false;
    for (const char c : separator)
    {
        if (c >= '0' && c <= '9')
            return false;
    }
    return true;
}

std::string bytes(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Collects the stretches between the matches into a new string in one pass. The part must not be
// empty, since an empty one matches again at the same place; toPlainNumber tests isUsableSeparator
// first.
void removeAll(std::string& text, const std::string& part)
{
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, from))
    {
        result.append(text, from, at - from);
        from = at + part.size();
    }
    result.append(text, from, std::string::npos);
    text.swap(result);
}

// The search goes on behind each match in the unchanged source, so a replacement that itself
// contains the sought text is not replaced again.
void replaceEvery(std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start))
    {
        result.append(text, start, at - start);
        result += to;
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    text.swap(result);
}

// Whether the value, in the main unit of the money type, makes an amount inside 64 bits.
bool fitsAmount(double value, std::int32_t moneyType)
{
    // The test is made on the double, before any cast, because converting a double outside the
    // integer's range is undefined in C++.
    const double units = std::round(majorUnitsToMoney(value, moneyType));
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The upper bound is strict because 2^63 is one more than the largest 64-bit integer, while
    // -2^63 is itself a valid one.
    return std::isfinite(units) && units < kLimit && units >= -kLimit;
}

}  // namespace

CEditControlCurrencyFormatter::CEditControlCurrencyFormatter(Poker::scl::IEdit* editControl,
                                                             const Poker::cdm::CClientDataModel* dataModel,
                                                             const Poker::CCurrencyInfo& currency)
    : m_editControl(editControl),
      m_dataModel(dataModel),
      m_currency(currency),
      m_displayCurrency(dataModel != nullptr ? dataModel->getDisplayCurrency(currency) : currency)
{
    if (m_displayCurrency.hasFlag(Poker::CCurrencyInfo::kUseSystemLocale))
    {
        const QLocale locale = languageLocale();
        m_displayCurrency.setDigitGroupSep(charText(locale.groupSeparator()));
        if (!m_displayCurrency.decimalSep().empty() && !locale.decimalPoint().isNull())
            m_displayCurrency.setDecimalSep(charText(locale.decimalPoint()));
    }
}

CStringUtf8 CEditControlCurrencyFormatter::groupSeparator() const
{
    return m_displayCurrency.digitGroupSep();
}

CStringUtf8 CEditControlCurrencyFormatter::decimalSeparator() const
{
    return m_displayCurrency.decimalSep();
}

CStringUtf8 CEditControlCurrencyFormatter::toPlainNumber(const CStringUtf8& text) const
{
    if (text.empty())
        return text;
    std::string result = bytes(text);
    const std::string group = bytes(m_displayCurrency.digitGroupSep());
    // Group separators must go before the decimal separator is replaced. "1.234,50" first becomes
    // "1234,50" and then "1234.50" under "en"; in the other order both marks would be points and
    // the removal would take the decimal point too.
    if (isUsableSeparator(group))
        removeAll(result, group);
    if (m_displayCurrency.prec() > 0)
    {
        std::string separator = bytes(m_displayCurrency.decimalSep());
        if (!isUsableSeparator(separator))
            return CStringUtf8(result.c_str(), result.size());
        // With kUseSystemLocale the constructor has already put the language's decimal point,
        // where there is one, into the record, so the text needs no replacement.
        if (!m_displayCurrency.hasFlag(Poker::CCurrencyInfo::kUseSystemLocale))
        {
            const QLocale locale = languageLocale();
            if (!locale.decimalPoint().isNull())
            {
                const std::string point = bytes(charText(locale.decimalPoint()));
                replaceEvery(result, separator, point);
                separator = point;
            }
        }
        // Only zeros, or nothing at all, after the last separator means there is no fraction to
        // keep: "1234.00" and "1234." both become "1234", while "1234.50" stays whole with its
        // last zero.
        const std::size_t last = result.rfind(separator);
        if (last != std::string::npos &&
            result.find_first_not_of('0', last + separator.size()) == std::string::npos)
            result.erase(last);
    }
    return CStringUtf8(result.c_str(), result.size());
}

CStringUtf8 CEditControlCurrencyFormatter::formatAmount(const CStringUtf8& text) const
{
    double value = 0.0;
    // No form is passed, so text that is no amount comes back unchanged and nothing is reported.
    if (!parse(text, value, nullptr))
        return text;
    const std::int32_t displayType = displayMoneyType();
    // The value becomes an amount of the currency's own money type first and is then written from
    // that amount, so the field shows what the amount comes to rather than the digits typed.
    const std::int64_t amount = fromDisplayAmount(value, m_currency.mt(), displayType);
    return formatMoneyAmount(amount, m_currency.mt(), displayType, false, true, false);
}

bool CEditControlCurrencyFormatter::parse(const CStringUtf8& text, double& value, Poker::scl::IForm* form) const
{
    const CStringUtf8 number = fieldHasFocus() ? text : toPlainNumber(text);
    value = 0.0;
    bool ok = false;
    try
    {
        value = Poker::scl::strToFloat(bytes(number));
        // The amount the value makes must fit: a bet or a transfer never becomes the largest
        // amount in silence.
        const std::int32_t displayType = displayMoneyType();
        // The range test has to count in the unit the value was typed in: the display money
        // type's, unless none is chosen or the amounts are tournament chips, which are not
        // converted.
        const std::int32_t unitType =
            displayType == kCurrencyFormatterNoMoneyType || m_currency.mt() == kCurrencyFormatterTournamentChips ? m_currency.mt() : displayType;
        ok = fitsAmount(value, unitType);
    }
    catch (const zad::base::EConversionException&)
    {
        // Only the conversion exception is turned into a refusal; any other passes on to the
        // caller.
        ok = false;
    }
    if (ok)
        return true;
    // A number that failed only the range test is still in value here, so it is cleared before
    // false is returned.
    value = 0.0;
    if (form != nullptr)
    {
        // Without an edit control or a window the form is given control id 0.
        Poker::scl::IWindow* window = m_editControl != nullptr ? m_editControl->editWindow() : nullptr;
        form->reportInvalidValue(window != nullptr ? window->controlId() : 0);
    }
    return false;
}

std::int32_t CEditControlCurrencyFormatter::displayMoneyType() const
{
    return m_dataModel != nullptr ? m_dataModel->getDisplayMoneyType() : kCurrencyFormatterNoMoneyType;
}

// A missing control, or a window that is missing or no longer valid, counts as unfocused, so parse
// then takes the text through toPlainNumber.
bool CEditControlCurrencyFormatter::fieldHasFocus() const
{
    if (m_editControl == nullptr)
        return false;
    const Poker::scl::IWindow* window = m_editControl->editWindow();
    return window != nullptr && window->isValid() && window->hasFocus();
}

}  // namespace Poker::utils
