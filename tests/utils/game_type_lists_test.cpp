/*
 * Checks the fixed lists of game type codes, the membership tests that go with them, and the
 * mapping of run-it-twice modes to list positions. Codes are integers that mostly stand for
 * printable characters, so the tests turn lists into strings and compare those. Membership is
 * checked against the same strings, which ties each predicate to its list. The Chinese games stand
 * apart: their list is empty, yet their predicate accepts several codes.
 */
#include "utils/game_type_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/exception.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_type_lists_test
{

namespace
{

using namespace Poker::utils;

// Narrows each code to one char, which loses nothing for the codes expected here, the highest
// being 'a' (97).
std::string letters(const std::vector<std::int32_t>& list)
{
    std::string text;
    for (const std::int32_t code : list)
        text.push_back(static_cast<char>(code));
    return text;
}

TEST(GameTypeListsTest, ListsHoldTheirCodesInMenuOrder)
{
    const struct
    {
        const char* name;
        const std::vector<std::int32_t>& list;
        std::string codes;
    } cases[] = {
        {"display order", gameTypesDisplayOrder(), "HOPXG[]YSTRDBECQ\\_`a"},
        {"main", mainGameTypes(), "HOPXG[]YSTRDBEC"},
        {"holdem", holdemGameTypes(), "H"},
        {"omaha", omahaGameTypes(), "OPXG[]Y"},
        {"draw", drawGameTypes(), "DBECQ"},
        {"stud", studGameTypes(), "STR\\_`a"},
        {"non-flop", nonFlopGameTypes(), "STRDBECQ\\_`a"},
        {"chinese", chineseGameTypes(), ""},
        {"other", otherGameTypes(), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(letters(c.list), c.codes);
    }
    EXPECT_EQ(gameTypesDisplayOrder().size(), 20u);
    EXPECT_EQ(gameTypesDisplayOrder()[15], 'Q');
    // The last four codes are spelled as numbers too: 92, 95, 96 and 97 are the backslash,
    // underscore, backquote and 'a' of the string above.
    EXPECT_EQ(std::vector<std::int32_t>(gameTypesDisplayOrder().end() - 4, gameTypesDisplayOrder().end()),
              (std::vector<std::int32_t>{92, 95, 96, 97}));
    // The accessors hand out one list each.
    EXPECT_EQ(&gameTypesDisplayOrder(), &gameTypesDisplayOrder());
}

TEST(GameTypeListsTest, MembershipFollowsTheLists)
{
    // Every code of the display order, and a few that are in none of the lists.
    std::vector<std::int32_t> codes = gameTypesDisplayOrder();
    // 0x148 has the low byte of 'H' (0x48), so it catches a predicate that looks at the low byte
    // alone. 0 and -1 cover the values below the character range.
    codes.insert(codes.end(), {0, 'K', 'N', 'F', 'Z', -1, 0x148});
    for (const std::int32_t code : codes)
    {
        SCOPED_TRACE(code);
        const std::string c(1, static_cast<char>(code));
        const bool valid = code > 0 && code < 128;
        // The valid flag is needed because c holds only the narrowed code: without it 0x148 would
        // be looked up as "H" and wrongly expected to be a member.
        const auto in = [&](const char* list) { return valid && std::string(list).find(c) != std::string::npos; };
        EXPECT_EQ(isDisplayedGameType(code), in("HOPXG[]YSTRDBECQ\\_`a"));
        EXPECT_EQ(isMainGameType(code), in("HOPXG[]YSTRDBEC"));
        EXPECT_EQ(isOmahaGameType(code), in("OPXG[]Y"));
        EXPECT_EQ(isDrawGameType(code), in("DBECQ"));
        EXPECT_EQ(isStudGameType(code), in("STR\\_`a"));
        EXPECT_EQ(isNonFlopGameType(code), in("STRDBECQ\\_`a"));
        EXPECT_FALSE(isOtherGameType(code));
    }
}

TEST(GameTypeListsTest, ChineseGameTypesComeFromTheGameParameters)
{
    for (const char code : std::string("FILMNU"))
    {
        SCOPED_TRACE(code);
        EXPECT_TRUE(isChineseGameType(code));
    }
    for (const char code : std::string("HOSDRQ"))
    {
        SCOPED_TRACE(code);
        EXPECT_FALSE(isChineseGameType(code));
    }
    // Zero is answered with false, unlike the unknown code below, which throws.
    EXPECT_FALSE(isChineseGameType(0));
    // A code the game parameters do not know is the caller's error to catch.
    try
    {
        isChineseGameType('!');
        ADD_FAILURE() << "no error for an unknown game type";
    }
    catch (const zad::base::ELogicError& error)
    {
        // rfind with start position 0 can match only at the beginning, so this checks the prefix
        // and leaves the rest of the message free.
        EXPECT_EQ(std::string(error.what()).rfind("Unknown game type: ", 0), 0u) << error.what();
    }
}

TEST(GameTypeListsTest, RunItTwiceModes)
{
    EXPECT_EQ(runItTwiceModes(), (std::vector<char>{'_', 'P', 'A', 'S'}));
    // Modes outside the list map to index 0, the same as '_'. Only the low byte counts: 0x100 +
    // 'S' gives 3 like 'S', while -1 has low byte 0xFF, matches nothing and gives 0.
    const struct
    {
        std::int32_t mode;
        std::int32_t index;
    } cases[] = {{'_', 0}, {'P', 1}, {'A', 2}, {'S', 3}, {'Z', 0}, {0, 0}, {0x100 + 'S', 3}, {-1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(runItTwiceModeIndex(c.mode), c.index);
    }
}

}  // namespace

}  // namespace zad_game_type_lists_test
