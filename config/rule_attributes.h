#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace zad::base::logging
{
class CLogger;
}
namespace zad::base::xml
{
class CXmlElem;
class CXmlWriter;
}  // namespace zad::base::xml
class CValueTextConverter;

// Attribute readers and writers shared by the rule records of the client configuration. The
// readers take required attributes: a missing one raises EAttributeNotFound, a bad number
// EConversionException. Numbers are decimal and ignore the locale.
namespace Poker::rules
{

// The child elements in document order.
std::vector<zad::base::xml::CXmlElem> childElements(const zad::base::xml::CXmlElem& element);

zad::base::CStringUtf8 readText(const zad::base::xml::CXmlElem& element, const char* name);
// True only for the exact text "true".
bool readBool(const zad::base::xml::CXmlElem& element, const char* name);
std::uint32_t readUInt32(const zad::base::xml::CXmlElem& element, const char* name);
std::int64_t readInt64(const zad::base::xml::CXmlElem& element, const char* name);
double readReal(const zad::base::xml::CXmlElem& element, const char* name);
// The value of the converter item with that key; 0 for a key the converter does not hold.
std::int32_t readEnum(const zad::base::xml::CXmlElem& element, const char* name,
                      const CValueTextConverter& converter);
std::int32_t enumValue(const zad::base::CStringUtf8& key, const CValueTextConverter& converter);

void writeText(zad::base::xml::CXmlWriter& writer, const char* name, const zad::base::CStringUtf8& value);
void writeBool(zad::base::xml::CXmlWriter& writer, const char* name, bool value);
void writeUInt32(zad::base::xml::CXmlWriter& writer, const char* name, std::uint32_t value);
void writeInt64(zad::base::xml::CXmlWriter& writer, const char* name, std::int64_t value);
// "%0.13g".
void writeReal(zad::base::xml::CXmlWriter& writer, const char* name, double value);
void writeEnum(zad::base::xml::CXmlWriter& writer, const char* name, const CValueTextConverter& converter,
               std::int32_t value);
zad::base::CStringUtf8 enumKey(std::int32_t value, const CValueTextConverter& converter);

// Logs the text when the logger's level admits `level`.
void logIfEnabled(zad::base::logging::CLogger& logger, std::int32_t level,
                  const zad::base::CStringUtf8& text);

}  // namespace Poker::rules
