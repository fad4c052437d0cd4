/*
 * Reads and writes a lobby filter's choices under its settings group, holds its money-type
 * selection and tells registered listeners of changes. Lists are stored as texts with a ';' after
 * each value: game and pot types by converter key, the other sets as numbers. Loading falls back
 * to an older single-value key when the list text is missing, and saving removes that key, so old
 * settings take the list form after one load and save. Loading only adds to the sets, so they must
 * be empty beforehand if the result is to mirror the settings.
 */
#include "utils/skinned/tt_list_filter.h"

#include "base/exception.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "services/settings.h"
#include "utils/skinned/formatter_model.h"

namespace Poker::utils
{

namespace
{

using zad::base::CStringUtf8;

// The pieces of a list text; "" when the key is absent.
std::vector<CStringUtf8> listPieces(const Poker::cc::CSettings& settings, const CStringUtf8& key)
{
    const CStringUtf8 text = settings.getString(key, CStringUtf8());
    if (text.empty())
        return {};
    return text.split(";");
}

template <class Set, class ToText>
void writeList(Poker::cc::CSettings& settings, const CStringUtf8& key, const Set& set, ToText toText)
{
    // An empty set is stored as no key at all, which the loaders take as the sign to read the
    // older key. The save functions therefore remove the older key first; otherwise a cleared
    // choice would come back on the next load.
    if (set.empty())
    {
        settings.remove(key);
        return;
    }
    CStringUtf8 text;
    for (auto value : set)
    {
        // The last value gets its ';' too: a set walked as 2, 7 is written as "2;7;".
        text += toText(value);
        text += ";";
    }
    settings.setString(key, text);
}

// Inserts the converter's value of each key piece; unknown keys give 0 and are skipped.
void loadKeyList(const Poker::cc::CSettings& settings, const CStringUtf8& key, const CStringUtf8& legacy,
                 CValueTextConverter& converter, TTFilter::IntSet& set, std::int32_t skipped)
{
    const std::vector<CStringUtf8> pieces = listPieces(settings, key);
    if (pieces.empty())
    {
        // The older key holds the number itself, not a converter key, so it is inserted without
        // conversion. `skipped` matters only here: for pot types it is -1, which would pass the
        // test against 0 and become a choice.
        const std::int32_t value = settings.getInt(legacy, 0);
        if (value != 0 && value != skipped)
            set.insert(value);
        return;
    }
    for (const CStringUtf8& piece : pieces)
    {
        // The closing ';' can leave an empty piece after the last value; it names no item and is
        // not looked up.
        if (piece.empty())
            continue;
        const std::int32_t value = converter.itemByKey(piece).value;
        if (value != 0)
            set.insert(value);
    }
}

// Stores each value by its converter key, the form that loadKeyList turns back through itemByKey.
void saveKeyList(Poker::cc::CSettings& settings, const CStringUtf8& key, const CStringUtf8& legacy,
                 CValueTextConverter& converter, const TTFilter::IntSet& set)
{
    settings.remove(legacy);
    writeList(settings, key, set, [&](std::int32_t value) { return converter.item(value).key; });
}

}  // namespace

TTListFilter::TTListFilter(const CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType, bool hidePlayMoney)
    : TTFilter(listName, useMoneyType, moneyType, hidePlayMoney)
{
}

void TTListFilter::setMoneyTypeSelection(bool selected, int moneyType)
{
    // Both members are set before the rebuild, so the ranges are not derived from a new flag and
    // an old money type. Listeners are not called here; that takes a separate notifyChanged.
    m_useMoneyType = selected;
    m_moneyType = moneyType;
    rebuildMinBuyInRanges();
}

void TTListFilter::notifyChanged()
{
    // A listener may register another one; those run from the next change on.
    const std::vector<Listener> listeners = m_listeners;
    // The copy is needed because a push_back into m_listeners may move its elements and leave the
    // loop's iterators dangling.
    for (const Listener& listener : listeners)
        listener();
}

// A listener stays for the life of the filter, so whatever it captures must stay valid as long as
// notifyChanged can be called. It must hold a callable: an empty std::function throws
// std::bad_function_call.
void TTListFilter::addChangeListener(Listener listener)
{
    m_listeners.push_back(std::move(listener));
}

CStringUtf8 TTListFilter::settingsKey(const char* name) const
{
    // The list "Tournaments" and the name "GameTypes" give "Filters/Tournaments/GameTypes".
    CStringUtf8 key("Filters/");
    key += m_listName;
    key += "/";
    key += name;
    return key;
}

void TTListFilter::loadSharedKeys(Poker::cc::CSettings& settings)
{
    // The current members serve as defaults, so a missing key keeps the money type given at
    // construction or set since.
    m_useMoneyType = settings.getBool(settingsKey("UseMoneyType"), m_useMoneyType);
    m_moneyType = settings.getInt(settingsKey("MoneyType"), m_moneyType);
    loadKeyList(settings, settingsKey("GameTypes"), settingsKey("GameType"), ::GameType, m_gameTypes, 0);
    loadKeyList(settings, settingsKey("PotTypes"), settingsKey("PotType"), ::PotType, m_potTypes, -1);
    // legacyStakesKey is virtual, so each filter class reads its own older key. A call made while
    // a base constructor or destructor runs gets that base's key, not the derived one.
    loadIntList(settings, "StakeTypes", legacyStakesKey(), m_stakeTypes);
    loadUIntList(settings, "MaxPlayersSet", "MaxPlayers", m_maxPlayers);
    loadUIntList(settings, "BaseTimeouts", "BaseTimeout", m_baseTimeouts);
    m_useAdvancedOptions = settings.getBool(settingsKey("UseAdvancedOptions"), false);
    m_hidePlayMoney = settings.getBool(settingsKey("HidePlayMoney"), false);
    // Done after both keys are read: a selection that is switched on but names no money type is
    // switched off.
    if (m_useMoneyType && m_moneyType == kNoMoneyType)
        m_useMoneyType = false;
}

void TTListFilter::saveSharedKeys(Poker::cc::CSettings& settings)
{
    settings.setBool(settingsKey("UseMoneyType"), m_useMoneyType);
    settings.setInt(settingsKey("MoneyType"), m_moneyType);
    settings.setBool(settingsKey("UseAdvancedOptions"), m_useAdvancedOptions);
    settings.setBool(settingsKey("HidePlayMoney"), m_hidePlayMoney);
    saveKeyList(settings, settingsKey("GameTypes"), settingsKey("GameType"), ::GameType, m_gameTypes);
    saveKeyList(settings, settingsKey("PotTypes"), settingsKey("PotType"), ::PotType, m_potTypes);
    saveIntList(settings, "StakeTypes", legacyStakesKey(), m_stakeTypes);
    saveUIntList(settings, "MaxPlayersSet", "MaxPlayers", m_maxPlayers);
    saveUIntList(settings, "BaseTimeouts", "BaseTimeout", m_baseTimeouts);
}

void TTListFilter::loadIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy, IntSet& set,
                               std::int32_t skipped) const
{
    const std::vector<CStringUtf8> pieces = listPieces(settings, settingsKey(key));
    if (pieces.empty())
    {
        const std::int32_t value = settings.getInt(settingsKey(legacy), 0);
        // Unlike in loadKeyList, `skipped` also applies to the pieces of the list below.
        if (value != 0 && value != skipped)
            set.insert(value);
        return;
    }
    for (const CStringUtf8& piece : pieces)
    {
        // The try sits inside the loop so that a bad piece costs only itself: "12;x;7;" still
        // gives 12 and 7.
        try
        {
            const std::int32_t value = piece.toInt32(10);
            if (value != 0 && value != skipped)
                set.insert(value);
        }
        catch (const zad::base::EConversionException&)
        {
            // A hand-edited piece that is no number is left out.
        }
    }
}

void TTListFilter::loadUIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy,
                                UIntSet& set) const
{
    const std::vector<CStringUtf8> pieces = listPieces(settings, settingsKey(key));
    if (pieces.empty())
    {
        const std::uint32_t value = settings.getUInt(settingsKey(legacy), 0);
        if (value != 0)
            set.insert(value);
        return;
    }
    for (const CStringUtf8& piece : pieces)
    {
        try
        {
            const std::uint32_t value = piece.toUInt32(10);
            if (value != 0)
                set.insert(value);
        }
        catch (const zad::base::EConversionException&)
        {
            // Negative and other unparsable pieces are left out.
        }
    }
}

void TTListFilter::saveIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy,
                               const IntSet& set) const
{
    settings.remove(settingsKey(legacy));
    writeList(settings, settingsKey(key), set, [](std::int32_t value) { return CStringUtf8::fromInt32(value); });
}

void TTListFilter::saveUIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy,
                                const UIntSet& set) const
{
    settings.remove(settingsKey(legacy));
    writeList(settings, settingsKey(key), set, [](std::uint32_t value) { return CStringUtf8::fromUInt32(value); });
}

void TTListFilter::takeDefaultMoneyType(Poker::cc::CSettings& settings)
{
    // A stored "MoneyType" counts even when it says none, so a saved choice of no money type is
    // not replaced by the default.
    if (m_moneyType != kNoMoneyType || settings.contains(settingsKey("MoneyType")))
        return;
    Poker::cdm::CClientDataModel* model = formatterModel();
    // Without a data model the type stays none, and the next line then leaves the selection off.
    m_moneyType = model == nullptr ? kNoMoneyType : model->currencies().defaultMoneyType();
    m_useMoneyType = m_moneyType != kNoMoneyType;
}

}  // namespace Poker::utils
