#pragma once

#include <exception>

#include "base/string_utf8.h"

namespace zad::base::system
{

// The run-time type name of the exception, readable ("zad::base::net::ENetException").
CStringUtf8 typeName(const std::exception& error);

// Appends text for a log line or message: well-formed UTF-8 is copied, any other byte is
// written as an escape ("\xE9"). Never throws beyond memory exhaustion.
void appendPrintable(CStringUtf8& target, const char* text);

// Appends the caught-exception part of an error line, the same wherever the program stops an
// exception: " Exception <type> caught. Message: <text>", or " Unknown exception caught." for
// null (anything not derived from std::exception).
void appendCaught(CStringUtf8& target, const std::exception* error);

}  // namespace zad::base::system
