#pragma once

#include <cstdint>

#include "base/string_utf8.h"

class TiXmlAttribute;

namespace zad::base::xml
{

// Handle of one attribute of a parsed document, or none. Copies share the attribute; the
// handle owns nothing and is valid while its document lives. Every operation but isNull
// raises EXmlNullNode on an empty handle.
class CXmlAttr
{
public:
    CXmlAttr() noexcept = default;
    explicit CXmlAttr(const TiXmlAttribute* attribute) noexcept : m_attribute(attribute) {}

    bool isNull() const noexcept { return m_attribute == nullptr; }
    explicit operator bool() const noexcept { return m_attribute != nullptr; }

    CStringUtf8 name() const;
    // The value checked as UTF-8 (EUtf8EncodingException when it is not).
    CStringUtf8 value() const;
    // True only for the four bytes "true".
    bool asBool() const;
    // The value in radix 10; conversion errors pass through.
    std::int32_t asInt() const;

    const TiXmlAttribute* node() const noexcept { return m_attribute; }

private:
    const TiXmlAttribute* checked() const;

    const TiXmlAttribute* m_attribute = nullptr;
};

}  // namespace zad::base::xml
