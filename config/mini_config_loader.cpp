// CMiniConfig::load and its readers: the server's client settings document into a fresh
// default copy, then into the store at once.

#include <algorithm>

#include "base/exception.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "config/mini_config.h"
#include "config/mini_config_keys.h"
#include "config/mini_config_logger.h"
#include "config/poker_configuration.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// The property element of that kind whose "name" is the key; empty after a warning when the
// document has none. Other XML errors pass.
CXmlElem findProperty(const CXmlElem& root, const char* elementName, const char* key,
                      const char* warningPrefix)
{
    try
    {
        return root.childByAttribute(elementName, "name", key);
    }
    catch (const zad::base::xml::EElementNotFound& e)
    {
        miniConfigWarning(warningPrefix, e.message());
        return CXmlElem();
    }
}

// The first child of that name; empty after a warning when there is none.
CXmlElem findElement(const CXmlElem& root, const char* elementName, const char* warningPrefix)
{
    try
    {
        return root.child(elementName);
    }
    catch (const zad::base::xml::EElementNotFound& e)
    {
        miniConfigWarning(warningPrefix, e.message());
        return CXmlElem();
    }
}

// Fetches the text that the converters below turn into a typed value. The element must not be
// null, so every caller either tests isNull first or looks the element up with a call that throws
// when it is missing.
CStringUtf8 valueOf(const CXmlElem& element)
{
    return element.attribute("value").value();
}

constexpr char kLoadVector[] = "CMiniConfig::loadVector ";

// Empties the list and appends the "value" of each child named `itemName` in document order.
template <class T, class Convert>
bool readList(const CXmlElem& element, const char* itemName, std::vector<T>& list, Convert convert)
{
    // The list is emptied before the null test, so a missing element also wipes the defaults it
    // held. load counts on this: an empty list is the signal that brings the live one back.
    list.clear();
    if (element.isNull())
        return false;
    std::vector<CXmlElem> items;
    element.children(itemName, items);
    // Conversion happens item by item, so an exception on the third item leaves the first two in
    // the list and passes to the caller.
    for (const CXmlElem& item : items) list.push_back(convert(valueOf(item)));
    // True means the element was there, even if it had no items. The endpoint lookup in load tells
    // "absent" from "empty" by this.
    return true;
}

// Finds the list property, reads its items and optionally sorts them. The overloads of loadVector
// differ only in the converter and the sort choice they pass here. A missing property gives a
// warning, an empty list and false.
template <class T, class Convert>
bool loadList(const CXmlElem& root, const char* elementName, const char* key, std::vector<T>& list, bool sort,
              Convert convert)
{
    const bool found = readList(findProperty(root, elementName, key, kLoadVector), "item", list, convert);
    if (sort)
        std::sort(list.begin(), list.end());
    return found;
}

std::uint32_t toCount(const CStringUtf8& text)
{
    return text.toUInt32(10);
}
std::int64_t toAmount(const CStringUtf8& text)
{
    return text.toInt64(10);
}
double toNumber(const CStringUtf8& text)
{
    return text.toDouble();
}
// Identity converter, so that text lists can go through the same readList as the numeric ones.
CStringUtf8 toText(const CStringUtf8& text)
{
    return text;
}

// Reads a part the document may lack or get wrong without spoiling the rest: XML errors (a
// missing element or attribute) keep what was read before them; other errors pass.
template <class Read>
void absorbingXmlErrors(Read read)
{
    try
    {
        read();
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
}

// The child lookup sits inside the guarded call, so a missing element is absorbed just like an XML
// error thrown by configure itself. In the first case the rule keeps its defaults, and the rules
// after it are still read.
void configureRule(const CXmlElem& root, const char* elementName, zad::base::config::IConfigurable& rule)
{
    absorbingXmlErrors([&] { rule.configure(root.child(elementName)); });
}

// Copies the live list over one that came out empty; a list with at least one entry is left alone.
// It cannot tell a missing property from one without items.
template <class T>
void keepLiveWhenEmpty(std::vector<T>& loaded, const std::vector<T>& live)
{
    if (loaded.empty())
        loaded = live;
}

}  // namespace

// When the property is missing, value is left as the caller passed it. In load that is the
// built-in default, not the live setting, so a scalar dropped from the document goes back to its
// default.
void CMiniConfig::loadBoolValue(const CXmlElem& root, const char* key, bool& value)
{
    const CXmlElem element = findProperty(root, "property-bool", key, "CMiniConfig::loadBoolValue ");
    if (!element.isNull())
        value = element.attribute("value").asBool();
}

void CMiniConfig::loadUIntValue(const CXmlElem& root, const char* key, std::uint32_t& value)
{
    const CXmlElem element = findProperty(root, "property-uint", key, "CMiniConfig::loadUIntValue ");
    if (!element.isNull())
        value = toCount(valueOf(element));
}

// Looks up the same element kind as loadUIntValue but parses signed 64-bit, so amounts above
// 4294967295 fit.
void CMiniConfig::loadFundsValue(const CXmlElem& root, const char* key, std::int64_t& value)
{
    const CXmlElem element = findProperty(root, "property-uint", key, "CMiniConfig::loadFundsValue ");
    if (!element.isNull())
        value = toAmount(valueOf(element));
}

void CMiniConfig::loadFloatValue(const CXmlElem& root, const char* key, double& value)
{
    const CXmlElem element = findProperty(root, "property-float", key, "CMiniConfig::loadFloatValue ");
    if (!element.isNull())
        value = toNumber(valueOf(element));
}

void CMiniConfig::loadStrValue(const CXmlElem& root, const char* key, CStringUtf8& value)
{
    const CXmlElem element = findProperty(root, "property-str", key, "CMiniConfig::loadStrValue ");
    if (!element.isNull())
        value = valueOf(element);
}

// Unlike the other scalar readers, this one logs nothing: a missing property, or any other XML
// error on the way, quietly gives defaultValue. Exceptions outside the XML family still reach the
// caller.
std::int32_t CMiniConfig::loadEnumValue(const CXmlElem& root, const char* key,
                                        const CValueTextConverter& converter, std::int32_t defaultValue)
{
    try
    {
        return converter.itemByKey(valueOf(root.childByAttribute("property-enum", "name", key))).value;
    }
    catch (const zad::base::xml::EXmlException&)
    {
        return defaultValue;
    }
}

void CMiniConfig::loadEnumListValue(const CXmlElem& root, const char* key,
                                    const CValueTextConverter& converter, std::vector<std::int32_t>& list)
{
    // A missing property returns early and leaves the list as it was, whereas loadVector empties
    // it. In load the defaults therefore survive, and since they are not empty they also replace
    // the live list.
    const CXmlElem element = findProperty(root, "property-enum-list", key, "CMiniConfig::loadEnumListValue ");
    if (element.isNull())
        return;
    // Items are gathered in a local list and swapped in at the end, so a text that fails to
    // convert cannot leave the caller's list half filled.
    std::vector<std::int32_t> letters;
    readList(element, "item", letters,
             [&](const CStringUtf8& text) { return converter.itemByKey(text).value; });
    list.swap(letters);
}

bool CMiniConfig::loadVector(const CXmlElem& root, const char* elementName, const char* key,
                             std::vector<std::uint32_t>& list, bool sort)
{
    return loadList(root, elementName, key, list, sort, toCount);
}

// Amounts are stored ascending whatever their order in the document: 500, 100, 200 becomes 100,
// 200, 500.
bool CMiniConfig::loadVector(const CXmlElem& root, const char* elementName, const char* key,
                             std::vector<std::int64_t>& list)
{
    return loadList(root, elementName, key, list, true, toAmount);
}

bool CMiniConfig::loadVector(const CXmlElem& root, const char* elementName, const char* key,
                             std::vector<double>& list, bool sort)
{
    return loadList(root, elementName, key, list, sort, toNumber);
}

bool CMiniConfig::loadVector(const CXmlElem& root, const char* elementName, const char* key,
                             std::vector<CStringUtf8>& list)
{
    return loadList(root, elementName, key, list, false, toText);
}

void CMiniConfig::load(const CXmlElem& root)
{
    // Held to the end, because the live values are read for the fallbacks and replaced in the last
    // statement. Until then everything goes into the local copy, so an exception that leaves this
    // method keeps the live settings unchanged.
    CCriticalSectionLock lock(m_lock);

    // Read once and used twice: to skip the document's title here and to restore the live one at
    // the end.
    const bool hardcodedTitle = Poker::common::CPokerConfiguration::instance()->useHardcodedAppCaption();
    CMiniConfigValues loaded = CMiniConfigValues::withDefaults();

    for (const auto& row : MiniConfigKeys::flags()) loadBoolValue(root, row.key, loaded.*row.member);
    for (const auto& row : MiniConfigKeys::counts()) loadUIntValue(root, row.key, loaded.*row.member);
    for (const auto& row : MiniConfigKeys::amounts()) loadFundsValue(root, row.key, loaded.*row.member);
    for (const auto& row : MiniConfigKeys::numbers()) loadFloatValue(root, row.key, loaded.*row.member);
    for (const auto& row : MiniConfigKeys::texts()) loadStrValue(root, row.key, loaded.*row.member);
    if (!hardcodedTitle)
        loadStrValue(root, "ClientTitle", loaded.ClientTitle);

    // Read into an empty text first, so that a missing or empty property skips the conversion and
    // leaves the default letter 'R'.
    CStringUtf8 jackpotMoneyType;
    loadStrValue(root, "JackpotMoneyType", jackpotMoneyType);
    if (!jackpotMoneyType.empty())
        loaded.JackpotMoneyType = ::MoneyType.itemByKey(jackpotMoneyType).value;
    // The member's own default is passed as the fallback, so a document without the property
    // leaves it at 'T'.
    loaded.PrizeDistribution =
        loadEnumValue(root, "PrizeDistribution", ::TournamentPrizeDistribution, loaded.PrizeDistribution);
    loaded.ChineseOpenFaceScoringMethod =
        loadEnumValue(root, "ChineseOpenFaceScoringMethod", ::PotType, loaded.ChineseOpenFaceScoringMethod);

    for (const auto& row : MiniConfigKeys::countLists())
        loadVector(root, "property-uint-list", row.key, loaded.*row.member, row.sorted);
    for (const auto& row : MiniConfigKeys::amountLists())
        loadVector(root, "property-uint-list", row.key, loaded.*row.member);
    for (const auto& row : MiniConfigKeys::numberLists())
        loadVector(root, "property-float-list", row.key, loaded.*row.member, row.sorted);
    for (const auto& row : MiniConfigKeys::textLists())
        loadVector(root, "property-str-list", row.key, loaded.*row.member);
    for (const auto& row : MiniConfigKeys::enumLists())
        loadEnumListValue(root, row.key, *row.converter, loaded.*row.member);

    configureRule(root, "client-add-money-limits", loaded.clientAddMoneyLimits);
    configureRule(root, "table-cash-table", loaded.tableCashTable);
    configureRule(root, "chinese-table-cash-table", loaded.chineseTableCashTable);
    configureRule(root, "mixed-games", loaded.mixedGames);
    configureRule(root, "club-money-table", loaded.clubMoneyTable);
    configureRule(root, "club-transfer-options", loaded.clubTransferOptions);
    configureRule(root, "club-table-auto-resume-num-players", loaded.clubTableAutoResume);
    configureRule(root, "fixed-rake", loaded.fixedRake);
    configureRule(root, "insurance-players", loaded.insurancePlayers);
    configureRule(root, "insurance-odds", loaded.insuranceOdds);
    configureRule(root, "insurance-slider-steps", loaded.insuranceSliderSteps);

    // The load needs these two: their errors end it.
    loaded.customOptions.configure(root.child("custom-options"));
    {
        std::vector<CXmlElem> items;
        root.child("rate-table").children("rate-item", items);
        for (const CXmlElem& item : items)
        {
            // All three attributes are read before the row is appended, and rows keep the
            // document's order.
            loaded.rateTable.push_back({Poker::rules::readUInt32(item, "level"),
                                        Poker::rules::readInt64(item, "amount-from"),
                                        Poker::rules::readText(item, "name")});
        }
    }

    absorbingXmlErrors(
        [&]
        {
            std::vector<CXmlElem> tables;
            root.child("spin-prize-tables").children("spin-prize-table", tables);
            for (const CXmlElem& table : tables)
            {
                // Both attributes are read before the map is touched, so a table with an
                // unreadable multiplier adds no entry. If a name occurs twice, the later table
                // wins.
                const CStringUtf8 name = Poker::rules::readText(table, "name");
                const std::uint32_t maxMultiplier = Poker::rules::readUInt32(table, "max-multiplier");
                loaded.spinPrizeTables[name] = maxMultiplier;
            }
        });
    absorbingXmlErrors(
        [&]
        {
            std::vector<CXmlElem> ranges;
            root.child("vpip-limits").children("range", ranges);
            for (const CXmlElem& range : ranges)
            {
                // An XML error ends the whole loop. If the third of four ranges lacks "bb-to", the
                // first two stay and the fourth is never read.
                loaded.vpipLimits.push_back({Poker::rules::readText(range, "name"),
                                             Poker::rules::readInt64(range, "bb-from"),
                                             Poker::rules::readInt64(range, "bb-to")});
            }
        });

    // This platform's list first, the common one when the document has none.
    if (!readList(findElement(root, "reserved-endpoints-win", kLoadVector), "endpoint",
                  loaded.reservedEndpoints, toText))
    {
        // Reached only when the platform's element is absent. One that is present without
        // endpoints counts as found and leaves the list empty.
        readList(findElement(root, "reserved-endpoints", kLoadVector), "endpoint", loaded.reservedEndpoints,
                 toText);
    }
    // One sort serves both sources, since readList keeps document order.
    std::sort(loaded.reservedEndpoints.begin(), loaded.reservedEndpoints.end());
    loadHttpEndpoints(root, loaded.endpointTypes);

    // Gives a non-empty address exactly one added slash when it lacks one: "a/b" becomes "a/b/".
    // An empty address stays empty instead of turning into "/".
    if (!loaded.AvatarUrl.empty() && !loaded.AvatarUrl.endsWith("/"))
        loaded.AvatarUrl.append("/");

    // Most choice lists stay as they were when the document leaves them empty.
    for (const auto& row : MiniConfigKeys::countLists())
    {
        // m_values still holds the previous settings here, so these loops have to run before the
        // final move. Example: with live seats 6, 9 and no such property in the document, the
        // loaded list is empty and gets 6, 9 back unless its row says alwaysReplace.
        if (!row.alwaysReplace)
            keepLiveWhenEmpty(loaded.*row.member, m_values.*row.member);
    }
    for (const auto& row : MiniConfigKeys::amountLists())
    {
        if (!row.alwaysReplace)
            keepLiveWhenEmpty(loaded.*row.member, m_values.*row.member);
    }
    for (const auto& row : MiniConfigKeys::numberLists())
    {
        if (!row.alwaysReplace)
            keepLiveWhenEmpty(loaded.*row.member, m_values.*row.member);
    }
    for (const auto& row : MiniConfigKeys::textLists())
    {
        if (!row.alwaysReplace)
            keepLiveWhenEmpty(loaded.*row.member, m_values.*row.member);
    }
    for (const auto& row : MiniConfigKeys::enumLists())
    {
        // For these lists the live value returns only when the property exists without items,
        // because a missing one left the defaults in place.
        if (!row.alwaysReplace)
            keepLiveWhenEmpty(loaded.*row.member, m_values.*row.member);
    }
    // Overrides the title that withDefaults put in, so with a fixed caption a load never changes
    // the live title.
    if (hardcodedTitle)
        loaded.ClientTitle = m_values.ClientTitle;

    // The only write to the store, placed after everything that can fail on the document.
    m_values = std::move(loaded);
}
