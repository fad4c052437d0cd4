#pragma once

#include "base/string_utf8.h"

namespace zad::base
{

// strFormat with seven arguments, for the style sheets that are filled with a font and a few
// sizes and colours: %1 and %3 texts (null is empty), %2 and %4 to %7 signed numbers in decimal.
// Filled by substituteArgs like every other template; a text argument that is not UTF-8 raises
// EUtf8EncodingException. Kept apart from str_format.h, which nearly every file includes.
CStringUtf8 strFormat(const CStringUtf8& templ, const char* a1, int a2, const char* a3, int a4, int a5, int a6,
                      int a7);

}  // namespace zad::base
