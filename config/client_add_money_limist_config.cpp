/*
 * Holds the amounts offered for adding money and moves them between XML and memory. A new object
 * already carries the built-in limit; configure collects the items in a local list and swaps it in
 * after the last one, and writeConfig writes them back in the same order. An element without
 * usable items therefore leaves an empty list, not the built-in one.
 */
#include "config/client_add_money_limist_config.h"

#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& clientAddMoneyLimistLogger()
{
    static zad::base::logging::CLogger instance("Poker.CClientAddMoneyLimistConfig");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_clientAddMoneyLimistLogger = clientAddMoneyLimistLogger();

}  // namespace

bool operator==(const CAddMoneyLimit& a, const CAddMoneyLimit& b)
{
    return a.moneyType == b.moneyType && a.amountFrom == b.amountFrom && a.amountLimit == b.amountLimit &&
           a.amountStep == b.amountStep && a.useTimeLimitation == b.useTimeLimitation;
}

bool operator!=(const CAddMoneyLimit& a, const CAddMoneyLimit& b)
{
    return !(a == b);
}

CClientAddMoneyLimistConfig::CClientAddMoneyLimistConfig()
{
    setDefaults();
}

void CClientAddMoneyLimistConfig::configure(const CXmlElem& element)
{
    std::vector<CAddMoneyLimit> limits;
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "item")
            continue;
        // Read as text first, so that the warning can quote a value that has no money type.
        const CStringUtf8 moneyText = rules::readText(child, "money-type");
        CAddMoneyLimit limit;
        limit.moneyType = rules::enumValue(moneyText, ::MoneyType);
        // 0 marks a text that matched no money type. The item is left before its amounts are read,
        // so they are not looked at.
        if (limit.moneyType == 0)
        {
            rules::logIfEnabled(clientAddMoneyLimistLogger(), zad::base::logging::kLevelWarn, "Unknown money type " + moneyText);
            continue;
        }
        limit.amountFrom = rules::readInt64(child, "amount-from");
        limit.amountLimit = rules::readInt64(child, "amount-limit");
        limit.amountStep = rules::readInt64(child, "amount-step");
        limit.useTimeLimitation = rules::readBool(child, "use-time-limitation");
        limits.push_back(limit);
    }
    m_limits.swap(limits);
}

void CClientAddMoneyLimistConfig::setDefaults()
{
    // The values follow the field order of CAddMoneyLimit: money type 'P', from 50000, limit
    // 200000, step 200000, no time limitation. Swapping the amount fields there would move the
    // numbers without a compile error.
    m_limits = {{'P', 50000, 200000, 200000, false}};
}

void CClientAddMoneyLimistConfig::writeConfig(CXmlWriter& writer)
{
    for (const CAddMoneyLimit& limit : m_limits)
    {
        writer.writeStartElement("item");
        rules::writeEnum(writer, "money-type", ::MoneyType, limit.moneyType);
        rules::writeInt64(writer, "amount-from", limit.amountFrom);
        rules::writeInt64(writer, "amount-limit", limit.amountLimit);
        rules::writeInt64(writer, "amount-step", limit.amountStep);
        rules::writeBool(writer, "use-time-limitation", limit.useTimeLimitation);
        writer.writeEndElement();
    }
}

}  // namespace Poker
