/*
 * Pins the mode functions to tables of expected values: a mode's single game letter, its kind, and
 * its family with the game types that family lists. The functions are called directly with plain
 * numbers, so no lobby, skin or room is needed. The tables spell out the results instead of
 * computing them, so a change to the modes has to be made here as well.
 */
#include "lobby/lobby_modes.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_modes_test
{

namespace
{

using namespace Poker::forms;

TEST(LobbyModesTest, SingleGameTypePositionsCarryTheirLettersAndNoOtherValueDoes)
{
    // A result of 0 means that the mode has no single game type. The zero rows take the values
    // around the known modes and both ends of the 32-bit range, where an unchecked table lookup
    // would go astray.
    const struct
    {
        std::int32_t mode;
        std::int32_t letter;
    } cases[] = {
        {1, 'H'},  {2, 'O'},  {8, 'Y'},  {9, 'S'},  {12, '\\'}, {15, 'a'}, {16, 'N'}, {17, 'F'},
        {21, 'M'}, {22, 'D'}, {26, 'Q'}, {28, '#'}, {29, '6'},  {32, 'A'}, {34, 'W'},
        {0, 0},    {-1, 0},   {35, 0},   {41, 0},   {55, 0},    {56, 0},   {INT32_MIN, 0}, {INT32_MAX, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(gameTypeOfMode(c.mode), c.letter);
    }
}

TEST(LobbyModesTest, KindsFollowTheModeTableAndNothingIsAKindOutsideThePokerLobby)
{
    // From 34 to 55 the modes are listed without a gap; below that there are samples. Mode -1 is a
    // list though neither cash nor tournament, and 51 and 52 are none of the three.
    const struct
    {
        std::int32_t mode;
        bool cash;
        bool tournament;
        bool list;
    } cases[] = {
        {-1, false, false, true},  {0, true, false, true},   {1, true, false, true},   {16, true, false, true},
        {34, true, false, true},   {35, false, true, true},  {36, false, true, true},  {37, false, true, true},
        {38, false, true, true},   {39, false, true, true},  {40, true, false, true},  {41, true, false, true},
        {42, true, false, true},   {43, false, true, true},  {44, true, false, true},  {45, false, true, true},
        {46, false, true, true},   {47, true, false, true},  {48, false, true, true},  {49, false, true, true},
        {50, false, true, true},   {51, false, false, false}, {52, false, false, false}, {53, false, true, true},
        {54, true, false, true},   {55, true, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(isCashModeKind(c.mode, true), c.cash);
        EXPECT_EQ(isTournamentModeKind(c.mode, true), c.tournament);
        EXPECT_EQ(isListModeKind(c.mode, true), c.list);
        // The second argument overrides the mode: with false, even mode 0, which is both cash and
        // a list with true, answers no to all three questions.
        EXPECT_FALSE(isCashModeKind(c.mode, false));
        EXPECT_FALSE(isTournamentModeKind(c.mode, false));
        EXPECT_FALSE(isListModeKind(c.mode, false));
    }
}

// The vectors are compared in order, so moving a game type fails as surely as dropping one.
// Families are not mere parts of the display order: '^' is in the draw family but not there, while
// fast fold is its first 15 entries.
TEST(LobbyModesTest, FamilyModesKeepTheirGameTypesAndTheRummyModeNone)
{
    const struct
    {
        std::int32_t mode;
        GameTypeFamily family;
        std::vector<std::int32_t> types;  // empty: no list
    } cases[] = {
        {LobbyMode::AllGames, GameTypeFamily::DisplayOrder,
         {'H', 'O', 'P', 'X', 'G', '[', ']', 'Y', 'S', 'T', 'R', 'D', 'B', 'E', 'C', 'Q', '\\', '_', '`', 'a'}},
        {LobbyMode::PrivateTables, GameTypeFamily::DisplayOrder,
         {'H', 'O', 'P', 'X', 'G', '[', ']', 'Y', 'S', 'T', 'R', 'D', 'B', 'E', 'C', 'Q', '\\', '_', '`', 'a'}},
        {LobbyMode::OmahaGames, GameTypeFamily::Omaha, {'O', 'P', 'X', 'G', '[', ']', 'Y'}},
        {LobbyMode::StudGames, GameTypeFamily::Stud, {'S', 'T', 'R', '\\', '_', '`', 'a'}},
        {LobbyMode::DrawGames, GameTypeFamily::Draw, {'D', 'B', 'E', 'C', 'Q', '^'}},
        {LobbyMode::FastFold, GameTypeFamily::FastFold,
         {'H', 'O', 'P', 'X', 'G', '[', ']', 'Y', 'S', 'T', 'R', 'D', 'B', 'E', 'C'}},
        {LobbyMode::RummyTables, GameTypeFamily::Rummy, {'A', 'V', 'W'}},
        {LobbyMode::AllInTables, GameTypeFamily::Any, {}},
        {LobbyMode::Tournaments, GameTypeFamily::Any, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(familyOfMode(c.mode), c.family);
        // A family without a list answers with a null pointer, not an empty vector, so callers
        // have to check before they read. GameTypeFamily::Any is that case here.
        const std::vector<std::int32_t>* types = gameTypesOfFamily(c.family);
        if (c.types.empty())
        {
            EXPECT_EQ(types, nullptr);
        }
        else
        {
            ASSERT_NE(types, nullptr);
            EXPECT_EQ(*types, c.types);
        }
    }
}

}  // namespace

}  // namespace zad_lobby_modes_test
