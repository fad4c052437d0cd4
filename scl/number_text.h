#pragma once

#include <string>

#include "base/string_utf8.h"

namespace Poker::scl
{

// Numbers as users type and read them in edit fields. The user's language is the global string
// bundle's language code ("en" when none is set).

// The value in the user's language: the shorter of fixed and scientific notation, six
// significant digits ("0.5", "1.23457e+06").
zad::base::CStringUtf8 floatToStr(double value);

// Reads a number typed in the system's notation, else the user's language, else English (tried
// only when the text has at most one English decimal point). An empty text is 0. Anything else
// throws zad::base::EConversionException "Conversion to float: '<text>' has bad format.".
double strToFloat(const std::string& text);

}  // namespace Poker::scl
