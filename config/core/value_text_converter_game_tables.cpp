// Built-in tables of the game and table-rule converters.
// Columns: value, key, default English text.

#include <iterator>

#include "config/core/value_text_converter_tables.h"

namespace
{

// Codes are case-sensitive and some are punctuation: 'A' (65) is Rummy Points, 'a' (97) is a
// Telesina variant, and '\\' is a single backslash, code 92. Here '_' is a real game, although
// other tables use it for unknown or off, so code must not treat it as an empty value. A new game
// needs a character that is still free in this table.
const CValueTextTableRow kGameTypeRows[] = {
    {'H', "gt.holdem", "Hold'em"},
    {'O', "gt.omaha", "Omaha"},
    {'P', "gt.omaha-hl", "Omaha H/L"},
    {'X', "gt.omaha-5", "Omaha 5 Cards"},
    {'G', "gt.omaha-5-hl", "Omaha 5 Cards H/L"},
    {'[', "gt.omaha-6", "Omaha 6 Cards"},
    {']', "gt.omaha-6-hl", "Omaha 6 Cards H/L"},
    {'Y', "gt.courchevel", "Courchevel"},
    {'S', "gt.stud", "Stud"},
    {'T', "gt.stud-hl", "Stud H/L"},
    {'R', "gt.razz", "Razz"},
    {'D', "gt.27td", "2-7 Triple Draw"},
    {'^', "gt.27sd", "2-7 Single Draw"},
    {'B', "gt.badugi", "Badugi"},
    {'E', "gt.badeucy", "Badeucy"},
    {'C', "gt.badacey", "Badacey"},
    {'N', "gt.chinese", "Chinese"},
    {'F', "gt.chinese-of", "Openface Chinese"},
    {'U', "gt.chinese-of-turbo", "Openface Chinese Turbo"},
    {'I', "gt.chinese-of-pineapple", "Openface Chinese Pineapple"},
    {'L', "gt.chinese-of-27-pineapple", "Openface Chinese 2-7 Pineapple"},
    {'M', "gt.chinese-of-progr-pineapple", "Openface Chinese Pineapple Progressive"},
    {'J', "gt.pineapple-holdem", "Pineapple Holdem"},
    {'6', "gt.sixplus-holdem", "SixPlus Holdem"},
    {'Z', "gt.triton-holdem", "Triton ShortDeck"},
    {'#', "gt.mixed", "Mixed"},
    {'K', "gt.turkish", "Turkish Poker"},
    {'Q', "gt.7A-draw", "5 Card Draw 7-Ace Poker"},
    {'A', "gt.rummy.points", "Rummy Points"},
    {'V', "gt.rummy.deals", "Rummy Deals"},
    {'W', "gt.rummy.pool", "Rummy Pool"},
    {'\\', "gt.telesina", "Telesina"},
    {'_', "gt.telesina-vela", "Telesina with Vela"},
    {'`', "gt.7A-telesina", "Telesina 7-Ace"},
    {'a', "gt.7A-telesina-vela", "Telesina with Vela 7-Ace"},
};

// 0 stands for no pot type.
const CValueTextTableRow kPotTypeRows[] = {
    {0, "pt.none", "-"},
    {'F', "pt.fixed", "F"},
    {'P', "pt.pot-limit", "PL"},
    {'U', "pt.unlimited", "NL"},
    {'O', "pt.scoring-1-6", "1-6"},
    {'T', "pt.scoring-2-4", "2-4"},
    {'W', "pt.scoring-2-6", "2-6"},
};

// The values are plain numbers with gaps, so they can't serve as indexes or be stepped by one:
// after 3 comes 5, and 4 has no row.
const CValueTextTableRow kGameSpeedRows[] = {
    {2, "gs.very-fast", "Very Fast"},
    {3, "gs.fast", "Fast"},
    {5, "gs.normal", "Normal"},
    {8, "gs.slow", "Slow"},
    {12, "gs.very-slow", "Very Slow"},
};

// The server's document may leave this converter out; its step is then skipped and the items
// installed from these rows stay in force.
const CValueTextTableRow kCRunItTwiceModeRows[] = {
    {'_', "rit.off", "Off"},
    {'P', "rit.player-decision", "Player decision"},
    {'A', "rit.always-on", "Always on"},
    {'S', "rit.always-ask", "Always ask"},
};

// -1 stands for no row.
const CValueTextTableRow kChineseHandTypeConverterRows[] = {
    {-1, "cht.none", "None"},
    {0, "cht.front", "Front"},
    {1, "cht.middle", "Middle"},
    {2, "cht.back", "Back"},
};

// 3 comes before 2; there are no items for 5 and 6.
const CValueTextTableRow kChineseNaturalTypeRows[] = {
    {0, "cnt.none", "None"},
    {1, "cnt.six-pairs", "Six Pairs"},
    {3, "cnt.three-flushes", "Three Flushes"},
    {2, "cnt.three-straights", "Three Straights"},
    {4, "cnt.13-unique", "13 Unique"},
    {7, "cnt.invalid", "Invalid"},
};

// Each entry passes its row array as a pointer plus a count, because the array size is lost once
// it is held as a pointer; the pot type entry carries 7. The six names must match the global
// converters letter for letter, including the leading "C" of "CRunItTwiceMode".
const CValueTextTable kGameTables[] = {
    {"GameType", kGameTypeRows, std::size(kGameTypeRows)},
    {"PotType", kPotTypeRows, std::size(kPotTypeRows)},
    {"GameSpeed", kGameSpeedRows, std::size(kGameSpeedRows)},
    {"CRunItTwiceMode", kCRunItTwiceModeRows, std::size(kCRunItTwiceModeRows)},
    {"ChineseHandTypeConverter", kChineseHandTypeConverterRows, std::size(kChineseHandTypeConverterRows)},
    {"ChineseNaturalType", kChineseNaturalTypeRows, std::size(kChineseNaturalTypeRows)},
};

}  // namespace

// buildTables puts this group first, so its tables are the first to be installed. The count covers
// tables, not rows, and is 6 here.
const CValueTextTableGroup kGameValueTextTables = {kGameTables, std::size(kGameTables)};
