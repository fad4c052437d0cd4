/*
 * Checks three free functions against lists of inputs and expected results: which seat numbers are
 * acceptable, which game types a strategy text names, and which commands fit a seated player's
 * options. The game type tests need the text converters initialised first.
 */
#include <gtest/gtest.h>

#include "app/table_seating.h"
#include "config/core/value_text_converters.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_seating_test
{

namespace
{

using Poker::cc::playNowGameTypes;
using Poker::cc::seatedWindowCommands;
using zad::base::CStringUtf8;

// Seats count from 0, so 5 is the last of 6. 255 is accepted whatever the seat count, even 0,
// while 254 gets no such exception.
TEST(SeatIndex, TwoFiftyFiveAndTheTablesSeatsStand)
{
    struct Case
    {
        std::int32_t seat;
        std::uint32_t seats;
        bool valid;
    };
    for (const Case& c : {Case{255, 6, true}, Case{0, 6, true}, Case{5, 6, true}, Case{6, 6, false},
                          Case{-1, 6, false}, Case{-666, 6, false}, Case{254, 6, false}, Case{0, 0, false},
                          Case{255, 0, true}})
        EXPECT_EQ(Poker::cc::isValidSeatIndex(c.seat, c.seats), c.valid) << c.seat << "/" << c.seats;
}

class PlayNowGameTypes : public ::testing::Test
{
protected:
    void SetUp() override { initValueTextConverters(); }
};

// Parts are split at semicolons and names at commas, with spaces trimmed. Unknown, empty and
// repeated names drop out and the order of the text is kept, so the second case gives O before H
// and ignores the later gt.stud part. The key must match whole, which rules out XGameTypes.
TEST_F(PlayNowGameTypes, FromTheFirstGameTypesPart)
{
    struct Case
    {
        const char* strategy;
        std::vector<std::int32_t> types;
    };
    const Case cases[] = {
        {"TemplateTableId=5;GameTypes=gt.holdem,gt.omaha;SortBy=x", {'H', 'O'}},
        {" GameTypes= gt.omaha , gt.unknown ,, gt.holdem ; GameTypes=gt.stud", {'O', 'H'}},
        {"GameTypes=gt.holdem,gt.holdem", {'H'}},
        {"TemplateTableId=5;PlayerCash=100", {}},
        {"GameTypes=", {}},
        {"GameTypes=gt.unknown", {}},
        {"", {}},
        {"XGameTypes=gt.holdem", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playNowGameTypes(c.strategy), c.types) << c.strategy;
}

// The muck option picks 12 and 3 when set, 13 and 4 when not. The last command is 17 or 18 by the
// second option, and is added only if game, pot and money type all allow it.
TEST(SeatedWindowCommands, MuckTwiceAndRunItTwiceAtItsTables)
{
    struct Case
    {
        bool muck, twice;
        std::int32_t game, pot, money;
        std::vector<std::int32_t> commands;
    };
    const Case cases[] = {
        {true, true, 'H', 'U', 'R', {12, 3, 17}},
        {false, false, 'O', 'P', 'P', {13, 4, 18}},
        {false, true, 'J', 'U', 'R', {13, 4, 17}},
        // Fixed limit, no money type, or a game without run it twice: the two muck commands only.
        {true, true, 'H', 'F', 'R', {12, 3}},
        {true, true, 'H', 'U', '_', {12, 3}},
        {true, true, 'S', 'U', 'R', {12, 3}},
        {true, true, 0, 'U', 'R', {12, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(seatedWindowCommands({c.muck, c.twice}, c.game, c.pot, c.money), c.commands)
            << static_cast<char>(c.game);
}

}  // namespace

}  // namespace zad_table_seating_test
