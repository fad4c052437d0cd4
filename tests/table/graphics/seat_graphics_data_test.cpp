// The seat records of the drawing data: defaults of both place variants and the chat popup
// places.

#include "table/graphics/seat_graphics_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_seat_graphics_data_test
{

namespace
{

using Poker::gui::CSeatGraphicsData;
using Poker::gui::CSeatPlaceVariant;
using Poker::scl::CPosition;

// The smallest int32 marks a coordinate that was never set, because 0 is an ordinary coordinate
// and the centred places below do start at 0.
constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();

// The avatar slots hold pictures, which need the GUI application.
class SeatGraphicsData : public testing::Test
{
protected:
    static void SetUpTestSuite() { tablegraphicstest::ensureApplication(); }
};

// Both halves of a seat record go through this one check, so a default that differs between them
// fails here.
void expectVariantDefaults(const CSeatPlaceVariant& v)
{
    EXPECT_EQ(v.betTextPlacement, 1);
    EXPECT_EQ(v.anteTextPlacement, 1);
    // The loop holds pointers into v, so it checks the record's own places and makes no copies.
    for (const CPosition* centred : {&v.hiddenCards, &v.shownCards, &v.chips, &v.chipsAlt, &v.anteChips})
    {
        EXPECT_EQ(centred->hAnchor, CPosition::kAnchorCentre);
        EXPECT_EQ(centred->x, 0);
        EXPECT_EQ(centred->y, 0);
    }
    EXPECT_EQ(v.avatar, CPosition());
    EXPECT_EQ(v.turnMark, CPosition());
    for (const CPosition& unset : v.blindsPlaces)
    {
        EXPECT_EQ(unset.x, kUnset);
        EXPECT_EQ(unset.y, kUnset);
    }
    EXPECT_TRUE(v.namedPlaces.empty());
    // A hash table may round a requested bucket count up, so the check is a lower bound and not an
    // equality.
    EXPECT_GE(v.namedPlaces.bucket_count(), 8u);
    EXPECT_FLOAT_EQ(v.namedPlaces.max_load_factor(), 1.0f);
}

TEST_F(SeatGraphicsData, BothVariantsStartWithTheSkinDefaults)
{
    const CSeatGraphicsData seat;
    expectVariantDefaults(seat.others);
    expectVariantDefaults(seat.own);
    EXPECT_EQ(seat.seatId, 0);
    EXPECT_EQ(seat.templateId, 0);
    EXPECT_EQ(seat.downCardAngle, 0);
    EXPECT_EQ(seat.upCardAngle, -90);
    EXPECT_FALSE(seat.highlighted);
    EXPECT_FALSE(seat.marked);
    EXPECT_EQ(seat.places[6].hAnchor, CPosition::kAnchorCentre);
    EXPECT_EQ(seat.places[5].hAnchor, CPosition::kAnchorStart);
    EXPECT_TRUE(seat.pictureA.isNull());
    EXPECT_TRUE(seat.pictureB.isNull());
    // The cast picks the base class part, so what is compared is the seat's own rectangle and none
    // of the places inside the record.
    EXPECT_EQ(static_cast<const CPosition&>(seat), CPosition());
}

TEST_F(SeatGraphicsData, SetPositionTakesTheSeatsOwnRectangleOnly)
{
    CSeatGraphicsData seat;
    seat.others.avatar = CPosition(1, 2, 3, 4);
    const CPosition place(100, 200, 80, 60, 1, 2);
    seat.setPosition(place);
    EXPECT_EQ(static_cast<const CPosition&>(seat), place);
    EXPECT_EQ(seat.others.avatar, CPosition(1, 2, 3, 4));
    // The point lies above y 200. A rectangle that ran 60 down from y would miss it, so this
    // passes only if the anchors in the last two arguments are applied.
    EXPECT_TRUE(seat.contains(QPoint(100, 170)));
}

TEST_F(SeatGraphicsData, ChatPlacesOutsideTheListsAreFarOffAndEmpty)
{
    CSeatGraphicsData seat;
    seat.chatTextPositions = {CPosition(1, 1, 10, 10), CPosition(2, 2, 20, 20)};
    seat.chatImagePositions = {CPosition(3, 3, 30, 30)};
    // The answer expected for an index with no entry: a place of zero size at -1000, -1000.
    const CPosition away(-1000, -1000, 0, 0);
    struct Case
    {
        std::int32_t index;
        CPosition text;
        CPosition image;
    };
    // Index 1 has a text place but no image place, which shows that the bounds of the two lists
    // are checked separately. The int32 extremes catch index arithmetic that would wrap.
    const Case cases[] = {
        {0, CPosition(1, 1, 10, 10), CPosition(3, 3, 30, 30)},
        {1, CPosition(2, 2, 20, 20), away},
        {2, away, away},
        {-1, away, away},
        {std::numeric_limits<std::int32_t>::max(), away, away},
        {std::numeric_limits<std::int32_t>::min(), away, away},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(seat.chatTextPosition(c.index), c.text) << c.index;
        EXPECT_EQ(seat.chatImagePosition(c.index), c.image) << c.index;
        EXPECT_EQ(seat.chatTextPosition(c.index).size(), c.text.size()) << c.index;
    }
}

}  // namespace

}  // namespace zad_seat_graphics_data_test
