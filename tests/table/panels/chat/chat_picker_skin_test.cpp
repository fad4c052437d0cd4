#include "table/panels/chat/chat_picker_skin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/xml/xml_document.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_picker_skin_test
{

namespace
{

using namespace Poker::forms;
using zad::base::CStringUtf8;

TEST(ChatPickerNumbers, DecimalTextsAreWholeNumbersOrNothing)
{
    const struct
    {
        const char* text;
        bool ok;
        std::int64_t value;
    } cases[] = {
        {"0", true, 0},       {"17", true, 17},      {"-1", true, -1},        {"007", true, 7},
        {"", false, 0},       {" 1", false, 0},      {"1 ", false, 0},        {"+1", false, 0},
        {"-", false, 0},      {"1x", false, 0},      {"0x10", false, 0},      {"1.5", false, 0},
        {"9223372036854775807", true, INT64_MAX},    {"9223372036854775808", false, 0},
    };
    for (const auto& c : cases)
    {
        std::int64_t value = 0;
        EXPECT_EQ(parseDecimal(CStringUtf8(c.text), value), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ChatPickerNumbers, AColumnCountThatIsNoPositiveNumberCountsAsOne)
{
    const struct
    {
        const char* text;
        std::int32_t columns;
    } cases[] = {{"3", 3}, {"1", 1}, {"", 1}, {"0", 1}, {"-2", 1}, {"three", 1}, {"2147483648", 1}, {"2147483647", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(columnCountOf(CStringUtf8(c.text)), c.columns) << c.text;
}

TEST(ChatPickerSkin, ChildElementsOfAnyNameInDocumentOrder)
{
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<set cols=\"1\"><img/><a id=\"1\"/>text<b/><!-- c --><a id=\"2\"/></set>"));
    std::string names;
    for (const auto& child : childElements(document.root())) names += child.name().c_str() + std::string(" ");
    EXPECT_EQ(names, "img a b a ");
    EXPECT_TRUE(childElements(zad::base::xml::CXmlElem()).empty());
}

// Two phrases to a cell: cell k holds phrases 2k and 2k + 1; a vertical list has a cell per row,
// a horizontal one all cells in one row.
TEST(ChatPickerLists, CannedMessageCellsAndHalves)
{
    EXPECT_EQ(fastMessageCellCount(0), 0);
    EXPECT_EQ(fastMessageCellCount(1), 1);
    EXPECT_EQ(fastMessageCellCount(5), 3);
    EXPECT_EQ(fastMessageCellCount(6), 3);
    EXPECT_EQ(fastMessageSubCellCount(5, false), 1);
    EXPECT_EQ(fastMessageSubCellCount(5, true), 3);
    EXPECT_EQ(fastMessageSubCellCount(0, true), 0);

    const struct
    {
        std::int32_t row, subCell;
        bool horizontal;
        std::int32_t x, y;
        std::int64_t phrase;
    } cases[] = {
        // Vertical: the row is the cell; the bubble is 100 x 30 and its twin stands to its right.
        {0, 0, false, 10, 10, 0},
        {0, 0, false, 110, 10, 1},
        {2, 0, false, 99, 29, 4},
        {2, 0, false, 100, 29, 5},
        {2, 0, false, 50, 30, 5},
        {1, 0, false, -1, 5, 3},
        // Horizontal: the sub-cell is the cell; the twin stands below.
        {0, 2, true, 10, 10, 4},
        {0, 2, true, 10, 40, 5},
        {0, 1, true, 99, 0, 2},
        {5, 1, true, 0, 0, 2},
    };
    for (const auto& c : cases)
    {
        const std::int32_t cell = fastMessageCell(c.row, c.subCell, c.horizontal);
        EXPECT_EQ(fastMessagePhrase(cell, fastMessageHalf(c.x, c.y, 100, 30)), c.phrase)
            << c.row << "," << c.subCell << " at " << c.x << "," << c.y;
    }
    EXPECT_EQ(fastMessagePhrase(1, 0), -1);
    EXPECT_EQ(fastMessagePhrase(1, 3), -1);
    EXPECT_EQ(fastMessagePhrase(-1, 1), -1);
    // The largest cell does not overflow.
    EXPECT_EQ(fastMessagePhrase(INT32_MAX, 2), std::int64_t{INT32_MAX} * 2 + 1);
    // Without a bubble every point is the second half; the panel posts nothing then (its own test).
    EXPECT_EQ(fastMessageHalf(0, 0, 0, 0), 2);
}

// Seven emoji in three columns: three rows; down the rows (vertical) or down the columns
// (horizontal).
TEST(ChatPickerLists, SeatEmojiCells)
{
    EXPECT_EQ(seatEmojiRowCount(7, 3), 3);
    EXPECT_EQ(seatEmojiRowCount(6, 3), 2);
    EXPECT_EQ(seatEmojiRowCount(0, 3), 0);
    EXPECT_EQ(seatEmojiRowCount(7, 0), 7);
    EXPECT_EQ(seatEmojiRowCount(7, -4), 7);

    const struct
    {
        std::int32_t row, subCell;
        bool horizontal;
        std::int64_t index;
    } cases[] = {
        {0, 0, false, 0}, {0, 2, false, 2}, {1, 0, false, 3}, {2, 0, false, 6}, {2, 1, false, 7},
        {0, 0, true, 0},  {1, 0, true, 1},  {2, 0, true, 2},  {0, 1, true, 3},  {0, 2, true, 6},
        {-1, 0, false, -1}, {0, -1, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seatEmojiIndex(c.row, c.subCell, 3, 3, c.horizontal), c.index)
            << c.row << "," << c.subCell << (c.horizontal ? " horizontal" : " vertical");
    EXPECT_EQ(seatEmojiIndex(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, false),
              std::int64_t{INT32_MAX} * INT32_MAX + INT32_MAX);
}

TEST(ChatPickerSkin, PhrasesWithMarkUpShowLiterally)
{
    EXPECT_EQ(std::string(plainCellText("Good game").c_str()), "Good game");
    EXPECT_EQ(std::string(plainCellText("a < b").c_str()), "a < b");
    EXPECT_EQ(std::string(plainCellText("<b>big</b>").c_str()), "<span>&lt;b&gt;big&lt;/b&gt;</span>");
    EXPECT_EQ(std::string(plainCellText("<img src=x/>").c_str()), "<span>&lt;img src=x/&gt;</span>");
}

}  // namespace

}  // namespace zad_chat_picker_skin_test
