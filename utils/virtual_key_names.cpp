/*
 * Translates Qt key values into Windows virtual-key codes, and such codes into short names to
 * display. The two halves share nothing but the code numbers: virtualKeyOfQtKey turns a key into a
 * code by ranges and constant tables, and a CVirtualKeyNames object looks the code up in a map
 * filled by its constructor. An unknown key gives 0, for which the map has no entry, so its name
 * comes out empty.
 */
#include "utils/virtual_key_names.h"

#include <QtCore/qnamespace.h>

namespace Poker::utils
{

namespace
{

// Names are not unique, so a name cannot be turned back into a code: "7" stands for both 55 on the
// main row and 103 on the keypad.
struct KeyName
{
    std::int32_t code;
    const char* name;
};

// In the order of the keyboard's rows.
constexpr KeyName kKeyNames[] = {
    {27, "Esc"},        {112, "F1"},     {113, "F2"},    {114, "F3"},     {115, "F4"},      {116, "F5"},
    {117, "F6"},        {118, "F7"},     {119, "F8"},    {120, "F9"},     {121, "F10"},     {122, "F11"},
    {123, "F12"},       {145, "ScrollLock"}, {19, "Pause"}, {192, "`"},   {48, "0"},        {49, "1"},
    {50, "2"},          {51, "3"},       {52, "4"},      {53, "5"},       {54, "6"},        {55, "7"},
    {56, "8"},          {57, "9"},       {189, "-"},     {187, "="},      {8, "Backspace"}, {45, "Ins"},
    {36, "Home"},       {33, "PgUp"},    {144, "NumLock"}, {111, "/"},    {106, "*"},       {109, "-"},
    {81, "Q"},          {87, "W"},       {69, "E"},      {82, "R"},       {84, "T"},        {89, "Y"},
    {85, "U"},          {73, "I"},       {79, "O"},      {80, "P"},       {219, "["},       {221, "]"},
    {13, "Enter"},      {46, "Del"},     {35, "End"},    {34, "PgDown"},  {103, "7"},       {104, "8"},
    {105, "9"},         {107, "+"},      {20, "CapsLock"}, {65, "A"},     {83, "S"},        {68, "D"},
    {70, "F"},          {71, "G"},       {72, "H"},      {74, "J"},       {75, "K"},        {76, "L"},
    {186, ";"},         {222, "'"},      {220, "\\"},    {100, "4"},      {101, "5"},       {102, "6"},
    {16, "Shift"},      {90, "Z"},       {88, "X"},      {67, "C"},       {86, "V"},        {66, "B"},
    {78, "N"},          {77, "M"},       {188, ","},     {190, "."},      {191, "/"},       {38, "Up"},
    {97, "1"},          {98, "2"},       {99, "3"},      {17, "Ctrl"},    {18, "Alt"},      {32, "Space"},
    {93, "Menu"},       {37, "Left"},    {40, "Down"},   {39, "Right"},   {96, "0"},        {110, "."},
};

// Several Qt keys may share a code, because Qt reports the character typed while a virtual key
// means the physical key. Shift+1 arrives as Key_Exclam and gives 49, just as Key_1 does. The
// pairs of shifted signs follow the US keyboard layout.
struct KeyCode
{
    int qtKey;
    std::int32_t code;
};

// Keys outside the letters, digits and F keys, which follow from ranges.
constexpr KeyCode kMainKeys[] = {
    {Qt::Key_Escape, 27},     {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Backspace, 8},
    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},       {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},
    {Qt::Key_Pause, 19},      {Qt::Key_Home, 36},        {Qt::Key_End, 35},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},         {Qt::Key_Right, 39},       {Qt::Key_Down, 40},        {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},   {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_CapsLock, 20},   {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145}, {Qt::Key_Menu, 93},
    {Qt::Key_Space, 32},
    // Punctuation, unshifted and shifted.
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},      {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},     {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},      {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},    {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
    // The digits' shifted signs.
    {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},     {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},   {Qt::Key_ParenLeft, 57},
};

// Keys of the numeric keypad, told apart by the keypad flag.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},    {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
};

}  // namespace

CVirtualKeyNames::CVirtualKeyNames()
{
    for (const KeyName& key : kKeyNames)
        m_names.emplace(key.code, zad::base::CStringUtf8(key.name));
}

zad::base::CStringUtf8 CVirtualKeyNames::name(std::int32_t keyCode) const
{
    // A lookup with find adds nothing to the map. A key can have a code but no name: Tab gives 9,
    // which is not in the table, so the result is empty.
    const auto found = m_names.find(keyCode);
    return found != m_names.end() ? found->second : zad::base::CStringUtf8();
}

// The key must come without modifier bits, since a value combined with them matches no range or
// table entry and gives 0.
std::int32_t virtualKeyOfQtKey(int qtKey, bool keypad)
{
    if (keypad)
    {
        // Qt uses the same value for a digit on the main row and on the keypad, so the flag must
        // be examined first: Key_5 gives 96 + 5 = 101 with it and 53 without.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0);
        for (const KeyCode& key : kKeypadKeys)
            if (key.qtKey == qtKey)
                return key.code;
    }
    // For letters and digits Qt's values equal the virtual-key codes, 65 to 90 and 48 to 57, so
    // they pass through unchanged. A keypad key absent from the keypad table also gets this far:
    // Home with Num Lock off finds 36 in the main table.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // Qt numbers the function keys consecutively: F5 gives 112 + 4 = 116. F13 and above are
    // outside the range and end up as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    for (const KeyCode& key : kMainKeys)
        if (key.qtKey == qtKey)
            return key.code;
    return 0;
}

}  // namespace Poker::utils
