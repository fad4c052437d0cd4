#include <gtest/gtest.h>

#include <cstdint>

#include "services/favorite_seats.h"
#include "services/settings.h"
#include "user_store_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_favorite_seats_test
{

using Poker::cc::CFavoriteSeats;
using zad::base::CStringUtf8;

namespace
{

using FavoriteSeatsTest = UserStoreTest;

TEST_F(FavoriteSeatsTest, LoadKeepsPairsOfNumbersOnly)
{
    struct Row
    {
        const char* text;
        const char* asText;
    };
    const Row rows[] = {
        {"6:2 9:4", "6:2 9:4"},
        {"9:4 6:2", "6:2 9:4"},
        {"x:3 7", ""},
        {"7:3:1", "7:3"},
        {"6:1 6:5", "6:5"},
        {"6:2  9:4 ", "6:2 9:4"},
        {"6:-1 9:x 2:4294967296 -1:3 10:", "-1:3"},
        {"6:a2 10:4", "10:4"},
        {" 6:2", "6:2"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        CFavoriteSeats seats;
        seats.setSeat(8, 1);
        seats.load(row.text);
        EXPECT_EQ(seats.toText(), CStringUtf8(row.asText));
    }
}

TEST_F(FavoriteSeatsTest, NoPreferenceIsSeat255)
{
    CFavoriteSeats seats;
    seats.load("6:2 9:4");
    EXPECT_EQ(seats.seatFor(9), 4u);
    EXPECT_EQ(seats.seatFor(6), 2u);
    EXPECT_EQ(seats.seatFor(10), CFavoriteSeats::kNoSeat);
    EXPECT_EQ(CFavoriteSeats::kNoSeat, 255u);

    seats.setSeat(6, 255);
    EXPECT_EQ(seats.toText(), CStringUtf8("9:4"));
    EXPECT_EQ(seats.seatFor(6), 255u);
    seats.setSeat(2, 0);
    seats.setSeat(9, 7);
    EXPECT_EQ(seats.toText(), CStringUtf8("2:0 9:7"));
    seats.setSeat(10, 255);
    EXPECT_EQ(seats.toText(), CStringUtf8("2:0 9:7"));
}

TEST_F(FavoriteSeatsTest, EmptyTextFallsBackToTheStoredCopy)
{
    CFavoriteSeats seats;
    seats.load("");
    EXPECT_EQ(seats.toText(), CStringUtf8());

    CFavoriteSeats saved;
    saved.setSeat(9, 4);
    saved.setSeat(6, 2);
    Poker::cc::CSettings().setString("FavoriteSeat", saved.toText());

    seats.load("");
    EXPECT_EQ(seats.seatFor(9), 4u);
    EXPECT_EQ(seats.toText(), CStringUtf8("6:2 9:4"));
    seats.load("10:1");
    EXPECT_EQ(seats.toText(), CStringUtf8("10:1"));
}

}  // namespace

}  // namespace zad_favorite_seats_test
