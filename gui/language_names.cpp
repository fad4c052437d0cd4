/*
 * Serves one constant table pairing localisation keys with strings-file suffixes.
 */
#include "gui/language_names.h"

namespace Poker::gui
{

const std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>>& languageNames()
{
    // C++ runs this initialisation once even if two threads arrive together; the const table never
    // changes afterwards, so callers may keep the reference.
    static const std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>> table = {
        {"language.english", ""},      {"language.russian", "ru"}, {"language.georgian", "ge"},
        {"language.czech", "cz"},      {"language.deutsch", "de"}, {"language.spainish", "es"},
        {"language.italian", "it"},    {"language.portuguese", "pt"}, {"language.malay", "ms"},
        {"language.china", "zh"},      {"language.persian", "fa"}, {"language.turkish", "tr"},
    };
    return table;
}

}  // namespace Poker::gui
