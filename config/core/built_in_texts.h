#pragma once

// The texts the program carries for the boxes it may show before the strings are loaded (the
// start-token check and the loader's start come first): without them such a box showed its raw
// key. The launch-token check and the crash upload's boxes use them; later boxes read the loaded
// strings.

#include "base/string_utf8.h"

namespace Poker::common
{

// The loaded text of the key when the global strings hold it, else the built-in text of the key
// (built_in_texts.cpp), else the key itself as the strings answer a missing key.
zad::base::CStringUtf8 textOrBuiltIn(const char* key);

}  // namespace Poker::common
