// The picture of a ten-seat show-down on both back ends: every card's centre in its code's
// colour, the bet stacks, the pot background, the dealer chip and the turn mark where the
// drawing data puts them, and one tolerant comparison of the whole picture with the golden
// generated from the same fixture (tests/fixtures/table/scene_showdown.png; run the test with
// ZAD_WRITE_SCENE_GOLDEN=1 to write it again).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>

#include <cstdlib>
#include <string>

#include "tests/table/scene/table_scene_test_table.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_scene_picture_test
{


namespace
{

using scenetest::SceneTable;
using zad::base::CStringUtf8;

std::string goldenPath()
{
    return ZAD_SCENE_GOLDEN;
}

// A point of the item where its own picture is opaque, and the picture's colour there (the
// centre first, then along the middle row).
bool opaquePoint(QQuickItem* item, const Poker::scl::CImage& source, QPoint& at, QColor& colour)
{
    const QImage pixels = source.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        return false;
    const int y = pixels.height() / 2;
    for (int dx = 0; dx <= pixels.width() / 2; ++dx)
    {
        for (const int x : {pixels.width() / 2 - dx, pixels.width() / 2 + dx})
        {
            if (x < 0 || x >= pixels.width())
                continue;
            const QColor c = QColor::fromRgba(pixels.pixel(x, y));
            if (c.alpha() == 255)
            {
                at = QPoint(static_cast<int>(item->x()) + x, static_cast<int>(item->y()) + y);
                colour = c;
                return true;
            }
        }
    }
    return false;
}

class TableScenePicture : public testing::TestWithParam<bool>
{
};

TEST_P(TableScenePicture, TheShowdownShowsEveryElementWhereTheDrawingDataPutsIt)
{
    SceneTable t(GetParam());
    ASSERT_TRUE(t.opened);
    // Cards painted opaque, so that their colours can be probed.
    t.data->combinationAlpha = 255;
    t.showdown();
    t.scene->initScene();
    const QImage picture = zad::test::grabScene(*t.scene).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(zad::test::kTableWidth, zad::test::kTableHeight));
    if (const char* out = std::getenv("ZAD_SCENE_PICTURE_OUT"))
        picture.save(QString::fromUtf8(out) + (GetParam() ? "/showdown_quick.png" : "/showdown_widgets.png"));

    // Board cards: the common cards, the river split into 20 above and 24 below.
    const std::int32_t first[] = {0, 5, 10, 15, 20};
    for (int i = 0; i < 5; ++i)
    {
        QQuickItem* card = t.tableItem("tableCardImages", i);
        ASSERT_NE(card, nullptr) << i;
        // The lower row covers the upper where the boards agree.
        QQuickItem* shown = i < 4 ? t.tableItem("lowerRowTableCardImages", i) : card;
        const QPoint centre(static_cast<int>(shown->x() + shown->width() / 2), static_cast<int>(shown->y() + shown->height() / 2));
        EXPECT_TRUE(zad::test::pixelNear(picture, centre, zad::test::cardSheetColour(first[i]))) << i;
    }
    QQuickItem* river = t.tableItem("lowerRowTableCardImages", 4);
    ASSERT_NE(river, nullptr);
    EXPECT_TRUE(zad::test::pixelNear(
        picture, QPoint(static_cast<int>(river->x() + river->width() / 2), static_cast<int>(river->y() + river->height() / 2)),
        zad::test::cardSheetColour(24)));

    // Shown cards: each one's visible strip left of the next card.
    for (const int seat : {0, 2, 6})
    {
        const auto& cards = t.state->seats[static_cast<std::size_t>(seat)].cards.cards();
        const int space = seat == 0 ? zad::test::kLayoutOwnUpCardSpace : zad::test::kLayoutUpCardSpace;
        for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        {
            QQuickItem* card = t.seatItem(seat, "playersShownCards", i);
            ASSERT_NE(card, nullptr) << seat << " " << i;
            const int dx = i + 1 < static_cast<int>(cards.size()) ? space / 2 : static_cast<int>(card->width() / 2);
            const QPoint at(static_cast<int>(card->x()) + dx, static_cast<int>(card->y() + card->height() / 2));
            EXPECT_TRUE(zad::test::pixelNear(picture, at, zad::test::cardSheetColour(cards[static_cast<std::size_t>(i)])))
                << seat << " " << i;
        }
    }

    // Bet stacks, the pot background and the dealer chip show their own pictures.
    for (const int seat : {1, 2, 5})
    {
        QQuickItem* chips = t.seatItem(seat, "playersChipImage");
        ASSERT_NE(chips, nullptr) << seat;
        QPoint at;
        QColor colour;
        ASSERT_TRUE(opaquePoint(chips, *t.data->betStacks[static_cast<std::size_t>(seat)]->image, at, colour)) << seat;
        EXPECT_TRUE(zad::test::pixelNear(picture, at, colour)) << seat;
    }
    QQuickItem* potBg = t.tableItem("potBgImage");
    ASSERT_NE(potBg, nullptr);
    {
        QPoint at;
        QColor colour;
        ASSERT_TRUE(opaquePoint(potBg, t.data->tableImages[9], at, colour));
        // Left of the texts.
        at.setX(static_cast<int>(potBg->x()) + 2);
        EXPECT_TRUE(zad::test::pixelNear(picture, at, t.data->tableImages[9].pixmap().toImage().pixelColor(2, at.y() - static_cast<int>(potBg->y()))));
    }
    QQuickItem* dealer = t.tableItem("dealerChipImage");
    ASSERT_NE(dealer, nullptr);
    {
        QPoint at;
        QColor colour;
        ASSERT_TRUE(opaquePoint(dealer, t.data->dealerButton, at, colour));
        EXPECT_TRUE(zad::test::pixelNear(picture, at, colour));
        const Poker::scl::CPosition& place = t.data->seats[3].others.dealerButton;
        EXPECT_EQ(dealer->position(), QPointF(place.left(), place.top()));
    }

    // The turn mark at the seat on turn.
    QQuickItem* mark = t.seatItem(5, "seatTurnMarkImage");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->position(), QPointF(t.data->seats[5].others.turnMark.left(), t.data->seats[5].others.turnMark.top()));
    EXPECT_TRUE(zad::test::pixelNear(picture, QPoint(static_cast<int>(mark->x()) + 6, static_cast<int>(mark->y()) + 6),
                                     scenetest::kTurnMarkColour));

    // The whole picture.
    if (std::getenv("ZAD_WRITE_SCENE_GOLDEN") != nullptr && GetParam())
    {
        QDir().mkpath(QFileInfo(QString::fromStdString(goldenPath())).absolutePath());
        ASSERT_TRUE(picture.save(QString::fromStdString(goldenPath())));
    }
    const QImage golden(QString::fromStdString(goldenPath()));
    ASSERT_FALSE(golden.isNull()) << goldenPath();
    EXPECT_TRUE(zad::test::imagesNear(picture, golden.convertToFormat(QImage::Format_RGB32),
                                      GetParam() ? "scene_showdown_quick" : "scene_showdown_widgets", 24, 2000));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, TableScenePicture, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace

}  // namespace zad_table_scene_picture_test
