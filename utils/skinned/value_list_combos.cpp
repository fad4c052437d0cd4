/*
 * Fills combo boxes with game types, mixed games, money types, pot types, stakes, speeds and plain
 * numbers, and selects items by the number they carry. Each fill empties the box, puts the
 * optional not-set item first and then adds the values, keeping the shown text apart from the item
 * data. Selection goes by that data, which is a whole number except for mixed games, where it is
 * the name. The functions for Qt boxes block the box's signals while they work, so callers must
 * refresh whatever depends on the selection themselves. Stake texts and buy-in ranges are computed
 * here, with arithmetic that stops at the 64-bit limits.
 */
#include "utils/skinned/value_list_combos.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/str_format.h"
#include "config/chinese_table_cash_table_config.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "config/mixed_games_config.h"
#include "config/qt_text.h"
#include "config/table_cash_table_config.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "scl/combo_box.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;
using Poker::common::toQString;

namespace
{

constexpr const char* kNotSetKey = "common-string.list.value-not-set";
constexpr const char* kStakesKey = "common-string.table-stakes-fmt";
constexpr const char* kValueListCombosChineseStakesKey = "common-string.table-stakes-chinese-fmt-ext";
constexpr const char* kBuyInKey = "common-string.table-buyin-fmt";
// Callers of fillStakesWithBuyInComboBox pass this for no money type; it is turned into -1 before
// any amount is formatted.
constexpr std::int32_t kValueListCombosNoMoneyType = '_';

QString notSetText()
{
    return toQString(CStringBundle::getGlobalText(kNotSetKey));
}

// Clears the combo and adds the not-set item with its data; the caller holds a signal blocker.
void startFill(QComboBox& combo, bool addNotSet, const QVariant& notSetData)
{
    // Clearing a box and adding its first item both change the current index, which would send
    // change signals in the middle of a fill if the caller held no blocker.
    combo.clear();
    if (addNotSet)
        combo.addItem(notSetText(), notSetData);
}

QString converterText(const CValueTextConverter& converter, std::int32_t value)
{
    return toQString(converter.item(value).text);
}

// Twice a stake, held to the 64-bit range.
std::int64_t valueListCombosDoubled(std::int64_t value)
{
    // The limits are tested before multiplying because signed overflow is undefined. The largest
    // value that gets through, 4611686018427387903, doubles to 9223372036854775806, just inside
    // the range.
    if (value > std::numeric_limits<std::int64_t>::max() / 2)
        return std::numeric_limits<std::int64_t>::max();
    if (value < std::numeric_limits<std::int64_t>::min() / 2)
        return std::numeric_limits<std::int64_t>::min();
    return value * 2;
}

// An amount times a factor of the cash configuration, cut toward zero and held to the 64-bit
// range (the configuration's factors are the server's numbers).
std::int64_t scaledAmount(std::int64_t amount, double factor)
{
    // The cut follows the binary product, not the decimal one: 199 * 0.5 = 99.5 gives 99, and 100
    // * 0.29 gives 28, since the product is slightly below 29. Amounts beyond 2^53 may also lose
    // their lowest digits in the conversion to double.
    const double product = static_cast<double>(amount) * factor;
    // An amount of 0 times an infinite factor is NaN, and converting that to an integer is
    // undefined.
    if (std::isnan(product))
        return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // 2^63 is exact as a double while the largest 64-bit integer, one less, is not. Comparing with
    // >= therefore keeps every product that does not fit away from the cast below.
    if (product >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (product <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(product);
}

CStringUtf8 stakeAmountText(std::int64_t amount, std::int32_t moneyType)
{
    return formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Fills the format with the stake and its double: a stake of 50 puts the amounts 50 and 100 in the
// places of %1 and %2.
CStringUtf8 stakesText(const CStringUtf8& format, std::int64_t stake, std::int32_t moneyType)
{
    return zad::base::strFormat<CStringUtf8, CStringUtf8>(format, stakeAmountText(stake, moneyType),
                                                          stakeAmountText(valueListCombosDoubled(stake), moneyType));
}

CStringUtf8 globalFormat(const char* key, const char* fallback)
{
    // The fallback keeps the amounts visible when the bundle has no such key.
    return hasString(key) ? CStringBundle::getGlobalText(key) : CStringUtf8(fallback);
}

// (minimum, maximum) buy-in of a stake by the server's cash configuration, the minimum never
// below 0.
std::pair<std::int64_t, std::int64_t> valueListCombosBuyInRange(std::int64_t stake, bool chinese, std::int32_t potType)
{
    const Poker::cdm::CClientDataModel* model = formatterModel();
    std::pair<double, double> factors;
    std::int64_t base = 0;
    if (chinese)
    {
        // With no data model a default-made configuration answers, so the stake items still get a
        // range.
        const Poker::CChineseTableCashTableConfig table =
            model != nullptr ? model->miniConfig().get(&CMiniConfigValues::chineseTableCashTable)
                             : Poker::CChineseTableCashTableConfig();
        factors = table.item(CStringUtf8()).findEntry(stake);
        base = stake;
    }
    else
    {
        const Poker::CTableCashTableConfig table = model != nullptr
                                                       ? model->miniConfig().get(&CMiniConfigValues::tableCashTable)
                                                       : Poker::CTableCashTableConfig();
        // Here the doubled stake is both the lookup key and the amount the factors multiply,
        // whereas the Chinese branch uses the stake itself for both. For a stake of 50 and factors
        // (40, 100), this branch gives 4000 to 10000 and the Chinese one 2000 to 5000.
        base = valueListCombosDoubled(stake);
        factors = table.item(CStringUtf8()).findEntry(potType, base);
    }
    // Only the minimum is raised to 0; the maximum factor is used as the configuration gives it.
    const double minimum = std::max(factors.first, 0.0);
    return {scaledAmount(base, minimum), scaledAmount(base, factors.second)};
}

// Whether the data model holds the money type's currency and it allows tables to be created in
// it. A currency the cache does not hold answers as a default record, whose default flags would
// allow it: only a held currency counts.
bool allowsTableCreation(std::int32_t moneyType)
{
    Poker::cdm::CClientDataModel* model = formatterModel();
    if (model == nullptr)
        return false;
    const Poker::CCurrencyInfo currency = model->currencies().currencyByMoneyType(moneyType);
    return currency.id() != 0 && currency.hasFlag(Poker::CCurrencyInfo::kAllowTableCreation);
}

// Whether the item data is a whole number (not a text, not a truth value) equal to the value.
bool dataEquals(const QVariant& data, std::int64_t value)
{
    // The type is checked first because QVariant converts freely: the text "5" would read as 5,
    // and an invalid variant as 0.
    switch (static_cast<QMetaType::Type>(data.userType()))
    {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return data.toLongLong() == value;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // Without the test for value >= 0, -1 would be cast to 18446744073709551615 and could
        // equal a stored unsigned number.
        return value >= 0 && data.toULongLong() == static_cast<std::uint64_t>(value);
    default:
        return false;
    }
}

// The index of the first item with that number as data; -1 when none.
int findItemByData(const QComboBox& combo, std::int64_t value)
{
    // When several items carry the same number, the first wins; the not-set item stands at index 0
    // and so comes before any other with its data.
    for (int i = 0; i < combo.count(); ++i)
    {
        if (dataEquals(combo.itemData(i), value))
            return i;
    }
    return -1;
}

}  // namespace

void fillGameTypesComboBox(QComboBox* combo, bool addNotSet)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(0));
    for (const std::int32_t gameType : gameTypesDisplayOrder())
        combo->addItem(converterText(::GameType, gameType), QVariant(static_cast<int>(gameType)));
}

void fillMixedGamesComboBox(QComboBox* combo, bool addNotSet)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    // The not-set item carries -1 here, as in the pot type lists, while the other lists use 0. A
    // caller that selects it by number needs the value of the right list.
    startFill(*combo, addNotSet, QVariant(-1));
    const Poker::cdm::CClientDataModel* model = formatterModel();
    // The box has already been refilled by now, so without a model it shows the not-set item at
    // most, not its former games.
    if (model == nullptr)
        return;
    // The configuration is held in a local so that it outlives the loop; a reference into a
    // temporary made in the range expression could dangle.
    const Poker::CMixedGamesConfig mixedGames = model->miniConfig().get(&CMiniConfigValues::mixedGames);
    for (const Poker::CMixedGame& game : mixedGames.mixedGames())
    {
        const QString name = toQString(game.name);
        // The data is the name, so selectComboItemByData finds no game here, only the not-set item
        // by -1.
        combo->addItem(name, QVariant(name));
    }
}

void fillMoneyTypesComboBox(QComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                            bool onlyTableCreation)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(0));
    for (const std::int32_t moneyType : moneyTypes)
    {
        // allowsTableCreation is false without a data model, so onlyTableCreation then leaves out
        // every money type.
        if (!onlyTableCreation || allowsTableCreation(moneyType))
            combo->addItem(converterText(::MoneyType, moneyType), QVariant(static_cast<int>(moneyType)));
    }
}

void fillMoneyTypesComboBox(Poker::scl::IComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                            bool onlyTableCreation)
{
    if (combo == nullptr)
        return;
    // Follows the same rules as the QComboBox version, with 0 as the not-set data, but nothing
    // here holds back what clear and addItem may trigger in the box.
    combo->clear();
    if (addNotSet)
        combo->addItem(CStringBundle::getGlobalText(kNotSetKey), 0);
    for (const std::int32_t moneyType : moneyTypes)
    {
        if (!onlyTableCreation || allowsTableCreation(moneyType))
            combo->addItem(::MoneyType.item(moneyType).text, moneyType);
    }
}

void fillPotTypesComboBox(QComboBox* combo, bool addNotSet)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(-1));
    for (const int potType : {'F', 'P', 'U'})
        combo->addItem(converterText(::PotType, potType), QVariant(potType));
}

void fillChinesePotTypesComboBox(QComboBox* combo, bool addNotSet)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(-1));
    for (const int potType : {'O', 'T', 'W'})
        combo->addItem(converterText(::PotType, potType), QVariant(potType));
}

void fillStakesComboBox(QComboBox* combo, const std::vector<std::int64_t>& stakes, bool addNotSet)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(0));
    const CStringUtf8 format = globalFormat(kStakesKey, "%1/%2");
    // The data is the undoubled stake: the item for 50 and 100 is found by 50, not by 100.
    for (const std::int64_t stake : stakes)
        combo->addItem(toQString(stakesText(format, stake, -1)), QVariant(static_cast<qlonglong>(stake)));
}

void fillStakesWithBuyInComboBox(QComboBox* combo, const std::vector<std::int64_t>& stakes, bool addNotSet,
                                 std::int32_t gameType, std::int32_t moneyType, std::int32_t potType)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(0));
    const std::int32_t formatMoneyType = moneyType == kValueListCombosNoMoneyType ? -1 : moneyType;
    for (const std::int64_t stake : stakes)
    {
        const bool chinese = isChineseGameType(gameType);
        // A format that is no key of the bundle comes back from it unchanged.
        const CStringUtf8 format = chinese ? globalFormat(kValueListCombosChineseStakesKey, "%1") : globalFormat(kStakesKey, "%1/%2");
        CStringUtf8 text = stakesText(CStringBundle::getGlobalText(format), stake, formatMoneyType);
        // The second line, with the buy-in range, appears only when the bundle has its format;
        // otherwise the item keeps the stakes alone.
        if (hasString(kBuyInKey))
        {
            const std::pair<std::int64_t, std::int64_t> range = valueListCombosBuyInRange(stake, chinese, potType);
            text.append("\n");
            text += zad::base::strFormat<CStringUtf8, CStringUtf8>(CStringBundle::getGlobalText(kBuyInKey),
                                                                   stakeAmountText(range.first, formatMoneyType),
                                                                   stakeAmountText(range.second, formatMoneyType));
        }
        combo->addItem(toQString(text), QVariant(static_cast<qlonglong>(stake)));
    }
}

void fillValueListComboBox(QComboBox* combo, const std::vector<std::int32_t>& values, bool addNotSet,
                           std::int32_t gameType)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(0));
    std::vector<std::int32_t> shown = values;
    // For a Chinese game type the passed values are ignored in favour of a fixed pair: 'I', 'L'
    // and 'M' offer 2 and 3, the others 2 and 4.
    if (isChineseGameType(gameType))
    {
        if (gameType == 'I' || gameType == 'L' || gameType == 'M')
            shown = {2, 3};
        else
            shown = {2, 4};
    }
    for (const std::int32_t value : shown)
    {
        // Text and data both use the unsigned form, so a value of -1 would show as 4294967295 and
        // be found by that number, not by -1.
        const auto number = static_cast<std::uint32_t>(value);
        combo->addItem(QString::number(number), QVariant(static_cast<uint>(number)));
    }
}

void fillGameSpeedsComboBox(QComboBox* combo, const std::vector<std::int32_t>& speeds, bool addNotSet)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    startFill(*combo, addNotSet, QVariant(0));
    // The text is looked up with the signed speed, but the data is unsigned, so a negative speed
    // would not be found again by its own value.
    for (const std::int32_t speed : speeds)
        combo->addItem(converterText(::GameSpeed, speed), QVariant(static_cast<uint>(speed)));
}

// Returns false for a null box or an unknown number and then leaves the current selection as it
// was. On success no change signal goes out, even though the index may have changed.
bool selectComboItemByData(QComboBox* combo, std::int64_t value)
{
    if (combo == nullptr)
        return false;
    const int index = findItemByData(*combo, value);
    if (index < 0)
        return false;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
    return true;
}

// When neither number is in the box, the selection stays as it is, and the caller is not told. For
// a pot type list, a fallback of -1 picks the not-set item, provided the list was filled with one.
void selectComboItemByDataOr(QComboBox* combo, std::int64_t value, std::int64_t fallback)
{
    if (!selectComboItemByData(combo, value))
        selectComboItemByData(combo, fallback);
}

}  // namespace Poker::utils
