/*
 * Converts XML attributes to typed values and back for the rule records, keeping no state between
 * calls. The number readers all go through readText, so a missing attribute fails there, before
 * any conversion starts. Enums travel as text keys: a converter maps key to value on reading and
 * value to key on writing.
 */
#include "config/rule_attributes.h"

#include <tinyxml.h>

#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/core/value_text_converter.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker::rules
{

std::vector<CXmlElem> childElements(const CXmlElem& element)
{
    // name() raises EXmlNullNode for an empty handle before the node is touched.
    element.name();
    std::vector<CXmlElem> list;
    // Steps over elements only, so text and comments between the children never reach the list; an
    // element without children gives an empty list.
    for (const TiXmlElement* e = element.node()->FirstChildElement(); e; e = e->NextSiblingElement())
        list.emplace_back(e);
    return list;
}

CStringUtf8 readText(const CXmlElem& element, const char* name)
{
    return element.attribute(name).value();
}

bool readBool(const CXmlElem& element, const char* name)
{
    return element.attribute(name).asBool();
}

std::uint32_t readUInt32(const CXmlElem& element, const char* name)
{
    return readText(element, name).toUInt32(10);
}

std::int64_t readInt64(const CXmlElem& element, const char* name)
{
    return readText(element, name).toInt64(10);
}

double readReal(const CXmlElem& element, const char* name)
{
    return readText(element, name).toDouble();
}

std::int32_t enumValue(const CStringUtf8& key, const CValueTextConverter& converter)
{
    // An unknown key answers the default item, whose value is 0.
    return converter.itemByKey(key).value;
}

std::int32_t readEnum(const CXmlElem& element, const char* name, const CValueTextConverter& converter)
{
    // An unknown key reads as 0 without an error, so the caller can't tell it from a key whose own
    // value is 0.
    return enumValue(readText(element, name), converter);
}

void writeText(CXmlWriter& writer, const char* name, const CStringUtf8& value)
{
    writer.writeAttribute(name, value);
}

void writeBool(CXmlWriter& writer, const char* name, bool value)
{
    // Must stay exactly these words, because readBool takes only "true" as true.
    writer.writeAttribute(name, value ? "true" : "false");
}

void writeUInt32(CXmlWriter& writer, const char* name, std::uint32_t value)
{
    writer.writeAttribute(name, CStringUtf8::fromUInt32(value));
}

void writeInt64(CXmlWriter& writer, const char* name, std::int64_t value)
{
    writer.writeAttribute(name, CStringUtf8::fromInt64(value));
}

void writeReal(CXmlWriter& writer, const char* name, double value)
{
    // Thirteen significant digits: 0.1 is written as "0.1", but a third becomes 0.3333333333333
    // and doesn't read back bit for bit.
    writer.writeAttribute(name, CStringUtf8::fromDouble(value, 13));
}

CStringUtf8 enumKey(std::int32_t value, const CValueTextConverter& converter)
{
    return converter.item(value).key;
}

void writeEnum(CXmlWriter& writer, const char* name, const CValueTextConverter& converter, std::int32_t value)
{
    writer.writeAttribute(name, enumKey(value, converter));
}

void logIfEnabled(zad::base::logging::CLogger& logger, std::int32_t level, const CStringUtf8& text)
{
    // A lower logger level admits more: at level 3 a text of level 4 is logged and one of level 2
    // is not. The caller has built the text either way.
    if (logger.level() <= level)
        logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

}  // namespace Poker::rules
