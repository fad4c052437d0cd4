/*
 * Reads a TinyXML attribute through checked, which turns an empty handle into an exception before
 * any access.
 */
#include "base/xml/xml_attr.h"

#include <tinyxml.h>

#include <cstring>

#include "base/exception.h"

namespace zad::base::xml
{

const TiXmlAttribute* CXmlAttr::checked() const
{
    if (!m_attribute)
        throw EXmlNullNode();
    return m_attribute;
}

CStringUtf8 CXmlAttr::name() const
{
    return CStringUtf8(checked()->Name());
}

CStringUtf8 CXmlAttr::value() const
{
    return CStringUtf8(checked()->Value());
}

bool CXmlAttr::asBool() const
{
    return std::strcmp(checked()->Value(), "true") == 0;
}

std::int32_t CXmlAttr::asInt() const
{
    // Going through value means text that is not UTF-8 raises before any conversion.
    return value().toInt32(10);
}

}  // namespace zad::base::xml
