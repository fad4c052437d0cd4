#pragma once

#include <utility>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::gui
{

// The interface languages in menu order: the localisation key of each language's name and the
// suffix under which the strings files hold its texts (English none, Georgian "ge", Czech "cz",
// as the files are named). Built on the first call and kept to the end of the program.
const std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>>& languageNames();

}  // namespace Poker::gui
