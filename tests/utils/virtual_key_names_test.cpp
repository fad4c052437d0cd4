#include "utils/virtual_key_names.h"

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <set>
#include <string>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_virtual_key_names_test
{

namespace
{

using Poker::utils::CVirtualKeyNames;
using Poker::utils::virtualKeyOfQtKey;

struct Pair
{
    std::int32_t code;
    const char* name;
};

// Every key with a name, by code.
const Pair kPairs[] = {
    {8, "Backspace"}, {13, "Enter"},     {16, "Shift"},  {17, "Ctrl"},   {18, "Alt"},     {19, "Pause"},
    {20, "CapsLock"}, {27, "Esc"},       {32, "Space"},  {33, "PgUp"},   {34, "PgDown"},  {35, "End"},
    {36, "Home"},     {37, "Left"},      {38, "Up"},     {39, "Right"},  {40, "Down"},    {45, "Ins"},
    {46, "Del"},      {48, "0"},         {49, "1"},      {50, "2"},      {51, "3"},       {52, "4"},
    {53, "5"},        {54, "6"},         {55, "7"},      {56, "8"},      {57, "9"},       {65, "A"},
    {66, "B"},        {67, "C"},         {68, "D"},      {69, "E"},      {70, "F"},       {71, "G"},
    {72, "H"},        {73, "I"},         {74, "J"},      {75, "K"},      {76, "L"},       {77, "M"},
    {78, "N"},        {79, "O"},         {80, "P"},      {81, "Q"},      {82, "R"},       {83, "S"},
    {84, "T"},        {85, "U"},         {86, "V"},      {87, "W"},      {88, "X"},       {89, "Y"},
    {90, "Z"},        {93, "Menu"},      {96, "0"},      {97, "1"},      {98, "2"},       {99, "3"},
    {100, "4"},       {101, "5"},        {102, "6"},     {103, "7"},     {104, "8"},      {105, "9"},
    {106, "*"},       {107, "+"},        {109, "-"},     {110, "."},     {111, "/"},      {112, "F1"},
    {113, "F2"},      {114, "F3"},       {115, "F4"},    {116, "F5"},    {117, "F6"},     {118, "F7"},
    {119, "F8"},      {120, "F9"},       {121, "F10"},   {122, "F11"},   {123, "F12"},    {144, "NumLock"},
    {145, "ScrollLock"}, {186, ";"},     {187, "="},     {188, ","},     {189, "-"},      {190, "."},
    {191, "/"},       {192, "`"},        {219, "["},     {220, "\\"},    {221, "]"},      {222, "'"},
};

TEST(VirtualKeyNamesTest, HoldsExactlyTheNamedKeys)
{
    const CVirtualKeyNames names;
    EXPECT_EQ(std::size(kPairs), 96u);
    EXPECT_EQ(names.size(), 96u);
    std::set<std::int32_t> named;
    for (const Pair& pair : kPairs)
    {
        SCOPED_TRACE(pair.code);
        named.insert(pair.code);
        EXPECT_EQ(names.name(pair.code), pair.name);
    }
    // Tab, the system keys and everything else have no name, and asking adds none.
    for (std::int32_t code = -1; code < 300; ++code)
    {
        if (named.count(code) == 0)
        {
            EXPECT_EQ(names.name(code), "") << code;
        }
    }
    EXPECT_EQ(names.size(), 96u);
}

TEST(VirtualKeyNamesTest, QtKeysGiveTheCodesTheHotKeysKeep)
{
    const struct
    {
        int qtKey;
        bool keypad;
        std::int32_t code;
    } cases[] = {
        {Qt::Key_A, false, 65},         {Qt::Key_Z, false, 90},          {Qt::Key_0, false, 48},
        {Qt::Key_9, false, 57},         {Qt::Key_F1, false, 112},        {Qt::Key_F12, false, 123},
        {Qt::Key_Left, false, 37},      {Qt::Key_Up, false, 38},         {Qt::Key_Right, false, 39},
        {Qt::Key_Down, false, 40},      {Qt::Key_Escape, false, 27},     {Qt::Key_Tab, false, 9},
        {Qt::Key_Backspace, false, 8},  {Qt::Key_Return, false, 13},     {Qt::Key_Enter, true, 13},
        {Qt::Key_Insert, false, 45},    {Qt::Key_Delete, false, 46},     {Qt::Key_Home, false, 36},
        {Qt::Key_End, false, 35},       {Qt::Key_PageUp, false, 33},     {Qt::Key_PageDown, false, 34},
        {Qt::Key_Pause, false, 19},     {Qt::Key_CapsLock, false, 20},   {Qt::Key_NumLock, false, 144},
        {Qt::Key_ScrollLock, false, 145}, {Qt::Key_Menu, false, 93},     {Qt::Key_Space, false, 32},
        {Qt::Key_Shift, false, 16},     {Qt::Key_Control, false, 17},    {Qt::Key_Alt, false, 18},
        {Qt::Key_0, true, 96},          {Qt::Key_5, true, 101},          {Qt::Key_9, true, 105},
        {Qt::Key_Asterisk, true, 106},  {Qt::Key_Plus, true, 107},       {Qt::Key_Minus, true, 109},
        {Qt::Key_Period, true, 110},    {Qt::Key_Slash, true, 111},      {Qt::Key_Home, true, 36},
        {Qt::Key_Semicolon, false, 186}, {Qt::Key_Colon, false, 186},    {Qt::Key_Equal, false, 187},
        {Qt::Key_Plus, false, 187},     {Qt::Key_Comma, false, 188},     {Qt::Key_Minus, false, 189},
        {Qt::Key_Underscore, false, 189}, {Qt::Key_Period, false, 190},  {Qt::Key_Slash, false, 191},
        {Qt::Key_QuoteLeft, false, 192}, {Qt::Key_AsciiTilde, false, 192}, {Qt::Key_BracketLeft, false, 219},
        {Qt::Key_Backslash, false, 220}, {Qt::Key_BracketRight, false, 221}, {Qt::Key_Apostrophe, false, 222},
        {Qt::Key_QuoteDbl, false, 222}, {Qt::Key_Exclam, false, 49},     {Qt::Key_ParenRight, false, 48},
        {Qt::Key_Asterisk, false, 56},  {Qt::Key_Meta, false, 0},        {Qt::Key_F13, false, 0},
        {Qt::Key_unknown, false, 0},    {0, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.qtKey) + (c.keypad ? " keypad" : ""));
        EXPECT_EQ(virtualKeyOfQtKey(c.qtKey, c.keypad), c.code);
    }
    // Every named key is reached from some Qt key.
    std::set<std::int32_t> reached;
    for (const auto& c : cases)
        reached.insert(c.code);
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        reached.insert(virtualKeyOfQtKey(key, false));
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
    {
        reached.insert(virtualKeyOfQtKey(key, false));
        reached.insert(virtualKeyOfQtKey(key, true));
    }
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        reached.insert(virtualKeyOfQtKey(key, false));
    for (const Pair& pair : kPairs)
        EXPECT_EQ(reached.count(pair.code), 1u) << pair.code;
}

}  // namespace

}  // namespace zad_virtual_key_names_test
