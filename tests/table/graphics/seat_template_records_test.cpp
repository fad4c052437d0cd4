// Seat template records and the Chinese points records: their defaults, and copies that are deep
// and survive assignment to themselves.

#include <gtest/gtest.h>

#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_seat_template_records_test
{

namespace
{

using Poker::gui::CChinesePlayerTemplate;
using Poker::gui::CChinesePlayerTemplateVariant;
using Poker::gui::CSeatTemplateGraphicsData;
using Poker::gui::CSeatTemplateMap;
using Poker::gui::CSeatTemplateVariant;

// Pictures need the GUI application, even null ones.
class SeatTemplateRecords : public testing::Test
{
protected:
    // Runs once before the first test of the suite, so the application exists before a record with
    // pictures is built.
    static void SetUpTestSuite() { tablegraphicstest::ensureApplication(); }
};

// Called for the others and the own view of a record. The time bar flag is the one flag here that
// starts true, so zeroing a view would not give its defaults.
void expectDefaultView(const CSeatTemplateVariant& view)
{
    EXPECT_TRUE(view.timeBarTopOnSeat);
    EXPECT_FALSE(view.avatarTopOnSeat);
    EXPECT_FALSE(view.nickTextAdjustFont);
    EXPECT_FALSE(view.actionTextCapitalize);
    EXPECT_FALSE(view.sittingOutTextCapitalize);
    EXPECT_FALSE(view.emptySeatTextCapitalize);
    EXPECT_FALSE(view.emptySeatTextAltCapitalize);
    EXPECT_FALSE(view.nickTextCapitalize);
    EXPECT_TRUE(view.foldedImage.isNull());
    EXPECT_TRUE(view.playerStackInBlindsBgImage.isNull());
    EXPECT_FALSE(view.timeBarImages.isValid());
    EXPECT_TRUE(view.levelIcons.empty());
    EXPECT_FALSE(view.ratingImages.images().isValid());
}

TEST_F(SeatTemplateRecords, NewMapEntryHasTheDefaults)
{
    CSeatTemplateMap templates;
    // Indexing a missing key inserts a record built from the defaults. The key is not copied into
    // it: the entry under 7 still has id 0.
    const CSeatTemplateGraphicsData& t = templates[7];
    EXPECT_EQ(t.id, 0);
    EXPECT_TRUE(t.emptySeatTextDrawAtSeatPos);
    EXPECT_TRUE(t.emptySeatTextAltDrawAtSeatPos);
    EXPECT_FALSE(t.chatPopupAdjustFont);
    EXPECT_FALSE(t.statisticsReversed);
    EXPECT_TRUE(t.chatPopupImages.empty());
    EXPECT_TRUE(t.emptySeat.isNull());
    EXPECT_TRUE(t.frameShadow.isNull());
    expectDefaultView(t.others);
    expectDefaultView(t.own);
}

TEST_F(SeatTemplateRecords, NewChinesePointsEntryHasGreenAndRedAndZeroPlaces)
{
    CChinesePlayerTemplate points;
    for (const CChinesePlayerTemplateVariant* half : {&points.others, &points.own})
    {
        // The colours hold red in the lowest byte, then green, then blue, with alpha on top. So
        // 0xff00ff00 is opaque green and 0xff0000ff is opaque red, not blue as in a QRgb.
        EXPECT_EQ(half->positiveColor, 0xff00ff00u);
        EXPECT_EQ(half->negativeColor, 0xff0000ffu);
        for (const auto& place : half->textPositions)
        {
            EXPECT_EQ(place.x, 0);
            EXPECT_EQ(place.y, 0);
            EXPECT_EQ(place.width, 0);
            EXPECT_EQ(place.height, 0);
        }
        for (const auto& block : half->texts) EXPECT_TRUE(block.first.isNull());
    }
}

// Fills a record, copies it, then changes the copy and reads the source again. The first half
// finds members that were not copied, the second half finds members that are shared.
TEST_F(SeatTemplateRecords, CopiesAreDeepInBothViews)
{
    CSeatTemplateGraphicsData source;
    source.id = 3;
    source.emptySeat = Poker::scl::CImage(4, 4, 0xff0000ffu);
    source.own.nickTextFont.setPointSize(11);
    source.others.nickTextFont.setPointSize(9);
    source.own.timeBarTopOnSeat = false;
    source.chatPopupImages.push_back(Poker::scl::CImage(2, 2, 0xff00ff00u));
    source.emptySeatText.setText("Sit here");

    // The copy is built first and assigned afterwards, so this goes through the assignment
    // operator. A single statement with an initialiser would use the copy constructor.
    CSeatTemplateGraphicsData copy;
    copy = source;
    EXPECT_EQ(copy.id, 3);
    EXPECT_EQ(copy.own.nickTextFont.pointSize(), 11);
    EXPECT_EQ(copy.others.nickTextFont.pointSize(), 9);
    EXPECT_FALSE(copy.own.timeBarTopOnSeat);
    EXPECT_EQ(copy.emptySeat.width(), 4);
    ASSERT_EQ(copy.chatPopupImages.size(), 1u);
    EXPECT_EQ(copy.emptySeatText.text(), "Sit here");

    // From here on the copy changes and the source must keep 11 points, one popup picture and a
    // width of 4.
    copy.own.nickTextFont.setPointSize(20);
    copy.chatPopupImages.clear();
    copy.emptySeat = Poker::scl::CImage();
    EXPECT_EQ(source.own.nickTextFont.pointSize(), 11);
    EXPECT_EQ(source.chatPopupImages.size(), 1u);
    EXPECT_EQ(source.emptySeat.width(), 4);

    CChinesePlayerTemplate points;
    points.own.positiveColor = 0xff123456u;
    // This one goes through the copy constructor. The later writes touch one plain value in own
    // and one array element in others.
    CChinesePlayerTemplate pointsCopy = points;
    pointsCopy.own.positiveColor = 1;
    pointsCopy.others.textPositions[2].x = 5;
    EXPECT_EQ(points.own.positiveColor, 0xff123456u);
    EXPECT_EQ(points.others.textPositions[2].x, 0);
}

TEST_F(SeatTemplateRecords, SelfAssignmentLeavesTheRecordUnchanged)
{
    CSeatTemplateGraphicsData t;
    t.id = 5;
    t.chatPopupImages.push_back(Poker::scl::CImage(3, 3, 0xff0000ffu));
    t.own.actionTextFont.setPointSize(14);
    t.emptySeatText.setText("Open");
    // The reference names the same object, so the next line assigns the record to itself. An
    // assignment that emptied its list before reading the other side would lose the popup picture
    // here.
    CSeatTemplateGraphicsData& same = t;
    t = same;
    EXPECT_EQ(t.id, 5);
    // The size is asserted before element 0 is read, since an empty list would make that read
    // invalid.
    ASSERT_EQ(t.chatPopupImages.size(), 1u);
    EXPECT_EQ(t.chatPopupImages[0].width(), 3);
    EXPECT_EQ(t.own.actionTextFont.pointSize(), 14);
    EXPECT_EQ(t.emptySeatText.text(), "Open");
}

}  // namespace

}  // namespace zad_seat_template_records_test
