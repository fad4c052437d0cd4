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

}  // namespace zad::base::system
