// Table elements of the table scene: the full redraw, the pot background's width, pot and rake
// texts, the two board rows, bet and ante chips, the dealer chip and balloon, the
// congratulation and the coloured frames.
#include <gtest/gtest.h>

#include <QImage>
#include <QFont>
#include <QPainter>
#include <QQuickItem>

#include <cstdlib>
#include <numeric>
#include <set>
#include <string>

#include "scl/control.h"
#include "scl/graphics_text.h"
#include "tests/table/scene/table_scene_test_table.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_scene_elements_test
{

namespace
{

using Poker::gui::CTableQuickSceneBase;
using Poker::scl::CGraphicsText;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPosition;
using scenetest::SceneTable;
using scenetest::solid;
using zad::base::CStringUtf8;

std::int32_t imageLoads(SceneTable& t)
{
    std::int32_t loads = t.scene->tableItems()->imageLoads();
    for (int seat = 0; seat < zad::test::kLayoutSeats; ++seat)
        loads += t.seatHolder(seat).imageLoads();
    return loads;
}

// With ZAD_SCENE_PICTURE_OUT=<folder> set, the pictures a test looks at are written there.
void keepPicture(const QImage& picture, const char* name)
{
    if (const char* out = std::getenv("ZAD_SCENE_PICTURE_OUT"))
        picture.save(QString::fromUtf8(out) + "/" + name + ".png");
}

// A rectangle of given width and height (the text is not measured).
CPosition given(int x, int y, int width, int height)
{
    CPosition p(x, y, width, height);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Three vertical bands: red, green, blue.
CImage bands(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::green);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, width / 4, height, Qt::red);
    painter.fillRect(width - width / 4, 0, width / 4, height, Qt::blue);
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// The new width puts both texts in the middle with equal margins: largest right edge + smallest
// left edge - 2 x the picture's x; the ends stay and the middle band fills the gap.
TEST(TableSceneElements, ThePotBackgroundIsResizedToHoldBothPotTexts)
{
    zad::test::ensureSceneApplication();
    const CImage image = bands(40, 20);
    const CGraphicsText caption(CStringUtf8("Pot"), given(310, 330, 60, 12));
    CPosition measured(320, 345, 80, 12);
    measured.heightGiven = true;
    CGraphicsText value(CStringUtf8("1,000"), measured);
    value.currentPosition = CPosition(320, 345, 80, 12);
    const CImage wide = CTableQuickSceneBase::potBackgroundImage(image, 300, caption, value);
    ASSERT_FALSE(wide.isNull());
    EXPECT_EQ(wide.width(), 400 + 310 - 2 * 300);
    EXPECT_EQ(wide.height(), 20);
    const QImage pixels = wide.pixmap().toImage();
    EXPECT_EQ(QColor(pixels.pixel(0, 10)), QColor(Qt::red));
    EXPECT_EQ(QColor(pixels.pixel(wide.width() - 1, 10)), QColor(Qt::blue));
    EXPECT_EQ(QColor(pixels.pixel(wide.width() / 2, 10)), QColor(Qt::green));

    // Narrower: the two ends meet.
    const CImage narrow = CTableQuickSceneBase::potBackgroundImage(image, 340, caption, value);
    EXPECT_EQ(narrow.width(), 400 + 310 - 680);
    const QImage n = narrow.pixmap().toImage();
    EXPECT_EQ(QColor(n.pixel(0, 10)), QColor(Qt::red));
    EXPECT_EQ(QColor(n.pixel(narrow.width() - 1, 10)), QColor(Qt::blue));

    // Nothing left: no picture. A tall picture or a value of fixed width keeps its size.
    EXPECT_TRUE(CTableQuickSceneBase::potBackgroundImage(image, 400, caption, value).isNull());
    EXPECT_EQ(CTableQuickSceneBase::potBackgroundImage(bands(40, 24), 300, caption, value).width(), 40);
    CPosition fixed(320, 345, 80, 12);
    fixed.widthGiven = true;
    EXPECT_EQ(CTableQuickSceneBase::potBackgroundImage(image, 300, caption, CGraphicsText(CStringUtf8("1"), fixed)).width(),
              40);
}

// Identical boards draw the lower row over the upper; a different river splits only the river,
// up and down by half of the card height + "tablecardspace-v".
TEST(TableSceneElements, BoardRowsSplitOnlyWhereTheBoardsDiffer)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.data->tableCardSpace = 3;
    t.data->tableCardSpaceV = 4;
    for (std::int32_t code : {0, 5, 10, 15, 20})
    {
        t.state->addBoardCard(code);
        t.state->addSecondBoardCard(code);
    }
    t.apply();
    t.scene->initScene();
    const int rowLeft = zad::test::kTableWidth / 2 - (5 * zad::test::kCardWidth + 4 * 3) / 2;
    const int top = t.data->cardSelectorPoint.y();
    for (int i = 0; i < 5; ++i)
    {
        QQuickItem* upper = t.tableItem("tableCardImages", i);
        QQuickItem* lower = t.tableItem("lowerRowTableCardImages", i);
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        EXPECT_EQ(upper->position(), QPointF(rowLeft + i * (zad::test::kCardWidth + 3), top)) << i;
        EXPECT_EQ(lower->position(), upper->position()) << i;
        EXPECT_EQ(upper->z(), 4000);
    }

    auto split = std::make_shared<Poker::CClientGameState>(*t.state);
    split->desk = Poker::CDesk();
    for (std::int32_t code : {0, 5, 10, 15, 20})
        split->addBoardCard(code);
    for (std::int32_t code : {0, 5, 10, 15, 24})
        split->addSecondBoardCard(code);
    t.state = split;
    t.apply();
    t.scene->redrawAll();
    const int shift = (zad::test::kCardHeight + 4) / 2;
    for (int i = 0; i < 5; ++i)
    {
        const double dy = i == 4 ? shift : 0;
        EXPECT_EQ(t.tableItem("tableCardImages", i)->y(), top - dy) << i;
        EXPECT_EQ(t.tableItem("lowerRowTableCardImages", i)->y(), top + dy) << i;
    }

    // One board left: the lower row's items go.
    auto single = std::make_shared<Poker::CClientGameState>(*t.state);
    single->desk = Poker::CDesk();
    single->addBoardCard(7);
    single->addBoardCard(99);  // outside the deck: the card back
    t.state = single;
    t.apply();
    t.scene->redrawAll();
    EXPECT_NE(t.tableItem("tableCardImages", 1), nullptr);
    EXPECT_EQ(t.tableItem("tableCardImages", 2), nullptr);
    EXPECT_EQ(t.tableItem("lowerRowTableCardImages", 0), nullptr);
}

// Pot texts and background follow the pot; the rake follows it too, with its tool tip, unless
// the rake display is off.
TEST(TableSceneElements, PotAndRakeFollowThePot)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.data->tableImages[6] = CImageWithPoint(Poker::scl::CPoint(360, 110), solid(80, 20, Qt::black));
    t.data->tableTexts[4] = CGraphicsText(CStringUtf8("Rake"), CPosition(362, 112, 40, 14));
    t.data->tableTexts[5] = CGraphicsText(CStringUtf8("0"), CPosition(402, 112, 40, 14));
    t.scene->initScene();
    for (const char* name : {"potSizeCaptionText", "potSizeText", "potBgImage", "rakeInfoBgImage", "rakeSizeText"})
        EXPECT_EQ(t.tableItem(name), nullptr) << name;

    t.state->desk.addFundsToPot(1000);
    t.state->desk.addRake(25);
    t.apply();
    t.scene->redrawAll();
    ASSERT_NE(t.tableItem("potSizeText"), nullptr);
    EXPECT_EQ(t.tableItem("potSizeText")->z(), 5000);
    ASSERT_NE(t.tableItem("potBgImage"), nullptr);
    EXPECT_EQ(t.tableItem("potBgImage")->z(), 1998);
    ASSERT_NE(t.tableItem("rakeInfoBgImage"), nullptr);
    EXPECT_EQ(t.tableItem("rakeInfoBgImage")->z(), 1999);
    EXPECT_EQ(t.tableItem("rakeSizeCaptionText")->z(), 2001);
    ASSERT_NE(t.tableItem("rakeSizeText"), nullptr);
    EXPECT_EQ(t.tableItem("rakeSizeText")->z(), 2002);
    EXPECT_EQ(t.tableItem("rakeSizeText")->property("text").toString(), QString("25"));
    EXPECT_TRUE(t.tableItem("rakeInfoBgImage")->property("toolTip").toString().contains("Rake: 25"));

    t.services.rakeOff = true;
    t.state->desk.moveFundsFromPot(1000);
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.tableItem("potSizeText"), nullptr);
    EXPECT_EQ(t.tableItem("potBgImage"), nullptr);
    // With the display off the rake items are left as they were.
    EXPECT_NE(t.tableItem("rakeSizeText"), nullptr);
}

// A tournament table draws the rake box beside its pot as a cash table does: the box follows the
// pot and the rake of the drawn state, whatever kind of table it is.
TEST(TableSceneElements, ATournamentTableShowsTheRakeBoxBesideThePot)
{
    SceneTable t(true, 'P', 3);
    ASSERT_TRUE(t.opened);
    ASSERT_TRUE(t.helper->isTournamentTable());
    t.data->tableImages[6] = CImageWithPoint(Poker::scl::CPoint(360, 110), solid(80, 20, Qt::black));
    t.data->tableTexts[4] = CGraphicsText(CStringUtf8("Rake"), CPosition(362, 112, 40, 14));
    t.data->tableTexts[5] = CGraphicsText(CStringUtf8("0"), CPosition(402, 112, 40, 14));
    t.scene->initScene();
    t.state->desk.addFundsToPot(1000);
    t.state->desk.addRake(30);
    t.apply();
    t.scene->redrawAll();
    EXPECT_NE(t.tableItem("potSizeText"), nullptr);
    for (const char* name : {"rakeInfoBgImage", "rakeSizeCaptionText", "rakeSizeText"})
        EXPECT_NE(t.tableItem(name), nullptr) << name;
    ASSERT_NE(t.tableItem("rakeSizeText"), nullptr);
    EXPECT_EQ(t.tableItem("rakeSizeText")->property("text").toString(), QString("30"));
    const QImage picture = zad::test::grabScene(*t.scene);
    keepPicture(picture, "tournament_rake");
    EXPECT_TRUE(zad::test::pixelNear(picture, QPoint(361, 128), QColor(Qt::black)));

    // Without a pot the box goes, as at a cash table.
    t.state->desk.moveFundsFromPot(1000);
    t.apply();
    t.scene->redrawAll();
    for (const char* name : {"rakeInfoBgImage", "rakeSizeCaptionText", "rakeSizeText"})
        EXPECT_EQ(t.tableItem(name), nullptr) << name;
}

// Of three popups the first whose text area holds the text in k + 1 lines; with fewer popups the
// last.
TEST(TableSceneElements, TheDealerBalloonIsTheFirstThatHoldsTheText)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.data->dealerPopupText.text = CStringUtf8("one two three");
    for (int k = 0; k < 3; ++k)
    {
        t.data->dealerPopupImages.push_back(CImageWithPoint(Poker::scl::CPoint(600, 400), solid(50, 20 + 14 * k, Qt::white)));
        // One word per line.
        t.data->dealerPopupTextPositions.push_back(CPosition(602, 402, 4, 12 + 14 * k));
    }
    EXPECT_EQ(t.scene->dealerPopupIndex(), 2);
    t.scene->initScene();
    ASSERT_NE(t.tableItem("dealerChatMsgPopupImage"), nullptr);
    EXPECT_EQ(t.tableItem("dealerChatMsgPopupImage")->height(), 48);
    EXPECT_EQ(t.tableItem("dealerChatMsgPopupImage")->z(), 7001);
    EXPECT_EQ(t.tableItem("dealerChatMsgPopupText")->z(), 7002);

    t.data->dealerPopupImages.pop_back();
    EXPECT_EQ(t.scene->dealerPopupIndex(), 1);
    t.data->dealerPopupTextPositions[0].width = 400;
    EXPECT_EQ(t.scene->dealerPopupIndex(), 0);

    t.data->dealerPopupText.text = CStringUtf8();
    t.scene->redrawAll();
    EXPECT_EQ(t.tableItem("dealerChatMsgPopupImage"), nullptr);
    EXPECT_EQ(t.tableItem("dealerChatMsgPopupText"), nullptr);
}

TEST(TableSceneElements, TheCongratulationIsMadeOnceAndGoesAtZero)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.data->tableImages[10] = CImageWithPoint(Poker::scl::CPoint(300, 200), solid(200, 100, Qt::yellow));
    t.data->congratulationText = CGraphicsText(given(320, 210, 160, 20));
    t.data->congratulationPotText = CGraphicsText(given(320, 240, 160, 20));
    t.data->congratulationPotBackground = CImageWithPoint(Poker::scl::CPoint(10, 30), solid(40, 10, Qt::black));
    t.scene->initScene();
    EXPECT_EQ(t.tableItem("congratulationImage"), nullptr);

    t.helper->setCongratulationAmount(500);
    t.scene->redrawAll();
    QQuickItem* image = t.tableItem("congratulationImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->z(), 2147482647.0);
    ASSERT_NE(t.tableItem("congratulationText"), nullptr);
    EXPECT_EQ(t.tableItem("congratulationText")->property("text").toString(), QString("Well done"));
    ASSERT_NE(t.tableItem("congratulationPotText"), nullptr);
    EXPECT_EQ(t.tableItem("congratulationPotText")->property("text").toString(), QString("You win 500"));
    QQuickItem* bg = t.tableItem("congratulationPotBgImage");
    ASSERT_NE(bg, nullptr);
    // Grown to the text's size, moved back by half the growth, offset by the picture's point.
    EXPECT_EQ(bg->width(), 160);
    EXPECT_EQ(bg->height(), 20);
    EXPECT_EQ(bg->position(), QPointF(10 - 60 + 300, 30 - 5 + 200));

    const std::int32_t loads = t.scene->tableItems()->imageLoads();
    t.scene->redrawAll();
    EXPECT_EQ(t.tableItem("congratulationImage"), image);
    EXPECT_EQ(t.scene->tableItems()->imageLoads(), loads);

    t.helper->setCongratulationAmount(0);
    t.scene->redrawAll();
    for (const char* name : {"congratulationImage", "congratulationText", "congratulationPotBgImage", "congratulationPotText"})
        EXPECT_EQ(t.tableItem(name), nullptr) << name;
}

TEST(TableSceneElements, ColouredFramesArePaintedOnlyWhenTheColourChanges)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.data->coloredFrameImages = {CImageWithPoint(Poker::scl::CPoint(0, 0), solid(30, 30, Qt::white)),
                                  CImageWithPoint(Poker::scl::CPoint(770, 530), solid(30, 30, Qt::white))};
    t.scene->initScene();
    t.scene->drawColoredFrames(0xff336699u);
    QQuickItem* first = t.tableItem("coloredFrameImages", 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(t.tableItem("coloredFrameImages", 1), nullptr);
    EXPECT_EQ(first->z(), 10);
    const std::int32_t loads = t.scene->tableItems()->imageLoads();
    t.scene->drawColoredFrames(0xff336699u);
    EXPECT_EQ(t.tableItem("coloredFrameImages", 0), first);
    EXPECT_EQ(t.scene->tableItems()->imageLoads(), loads);
    const QImage picture = zad::test::grabScene(*t.scene);
    EXPECT_TRUE(zad::test::pixelNear(picture, QPoint(785, 545), QColor(0x33, 0x66, 0x99)));

    t.scene->drawColoredFrames(0);
    EXPECT_EQ(t.tableItem("coloredFrameImages", 0), nullptr);
    EXPECT_EQ(t.tableItem("coloredFrameImages", 1), nullptr);
}

// The show-down: dealer chip at the dealer's place, bet and ante stacks in the seat holders, no
// common time bar outside game 'N', and a second redraw loads no picture again.
TEST(TableSceneElements, TheShowdownRedrawsWithoutLoadingAnyPictureAgain)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.showdown();
    t.scene->initScene();
    QQuickItem* dealer = t.tableItem("dealerChipImage");
    ASSERT_NE(dealer, nullptr);
    EXPECT_EQ(dealer->z(), 2147482147.0);
    const CPosition& button = t.data->seats[3].others.dealerButton;
    EXPECT_EQ(dealer->position(), QPointF(button.left(), button.top()));
    for (int seat : {1, 2, 5})
    {
        QQuickItem* chips = t.seatItem(seat, "playersChipImage");
        ASSERT_NE(chips, nullptr) << seat;
        EXPECT_EQ(chips->z(), 6000);
    }
    EXPECT_EQ(t.seatItem(3, "playersChipImage"), nullptr);
    ASSERT_NE(t.seatItem(3, "playersAnteChipImage"), nullptr);
    EXPECT_EQ(t.tableItem("commonTimeBarImage"), nullptr);
    ASSERT_NE(t.seatItem(5, "seatTurnMarkImage"), nullptr);
    EXPECT_EQ(t.seatItem(4, "seatTurnMarkImage"), nullptr);

    const std::int32_t loads = imageLoads(t);
    t.scene->redrawAll();
    t.scene->redrawAll();
    EXPECT_EQ(imageLoads(t), loads);

    // Labels kept as they are while nothing changed; a changed text, place or font still shows.
    QQuickItem* nick = t.seatItem(1, "seatNickText");
    ASSERT_NE(nick, nullptr);
    t.data->setSeatText(Poker::gui::ESeatText::Nick, 1, CStringUtf8("renamed"));
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(1, "seatNickText"), nick);
    EXPECT_EQ(nick->property("text").toString(), QString("renamed"));
    t.data->seats[1].others.namedPlaces["nick"].y += 5;
    t.scene->redrawAll();
    EXPECT_EQ(nick->y(), t.data->seats[1].others.namedPlaces["nick"].y);
    Poker::gui::CSeatTemplateGraphicsData& tpl = t.data->seatTemplates[t.data->seats[1].templateId];
    const int pixels = nick->property("font").value<QFont>().pixelSize();
    tpl.others.nickTextFont.setPointSize(tpl.others.nickTextFont.pointSize() + 8);
    t.scene->redrawAll();
    EXPECT_GT(nick->property("font").value<QFont>().pixelSize(), pixels);

    t.state->dealerIdx = 255;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.tableItem("dealerChipImage"), nullptr);
}

// "x,y" of an item's top left corner, and of a centred place holding that item.
std::string cornerOf(const QQuickItem* item)
{
    return std::to_string(static_cast<int>(item->x())) + "," + std::to_string(static_cast<int>(item->y()));
}

std::string cornerAt(CPosition place, const QQuickItem* item)
{
    place.width = static_cast<int>(item->width());
    return std::to_string(place.left()) + "," + std::to_string(place.top());
}

// The client's bet stands at the seat's second place ("sub-ownchips") while the player may bet
// or may take any action from Show Cards (10) on; otherwise, and for every other seat, at the
// seat's bet place.
TEST(TableSceneElements, TheOwnBetMovesToTheSecondPlaceWhileBetOrLaterActionsAreOffered)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.sit(0, 100, "me");
    t.sit(1, 101, "ann");
    t.state->seats[0].bet = 100;
    t.state->seats[1].bet = 100;
    t.state->clientIdx = 0;
    Poker::gui::CSeatPlaceVariant& own = t.data->seats[0].own;
    const CPosition first = own.chips;
    own.chipsAlt = CPosition(first.x + 60, first.y - 40, 0, 0);
    own.chipsAlt.hAnchor = CPosition::kAnchorCentre;
    const CPosition second = own.chipsAlt;
    ASSERT_NE(QPoint(first.left(), first.top()), QPoint(second.left(), second.top()));
    const CPosition other = t.data->seats[1].others.chips;
    t.scene->initScene();

    struct Case
    {
        const char* name;
        std::set<std::int32_t> actions;
        bool secondPlace;
    };
    const Case cases[] = {
        {"no actions", {}, false},
        {"fold, call, raise", {1, 3, 9}, false},
        {"bet", {1, 2, 8}, true},
        {"show cards", {10}, true},
        {"muck with fold", {1, 11}, true},
        {"sit out", {13}, true},
        {"pass", {29}, true},
        {"small blind and big blind", {6, 7}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        t.state->available = c.actions;
        t.apply();
        t.data->rebuildChipStacks(true);
        t.scene->redrawAll();
        QQuickItem* mine = t.seatItem(0, "playersChipImage");
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(cornerOf(mine), cornerAt(c.secondPlace ? second : first, mine));
        QQuickItem* theirs = t.seatItem(1, "playersChipImage");
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(cornerOf(theirs), cornerAt(other, theirs));
    }
    t.state->available = {8};
    t.apply();
    t.scene->redrawAll();
    keepPicture(zad::test::grabScene(*t.scene), "own_bet_second_place");
}

}  // namespace

}  // namespace zad_table_scene_elements_test
