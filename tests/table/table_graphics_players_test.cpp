// The player part of the table graphics description: the table-wide texts and opacities, the
// player templates with their inheritance and picture fallbacks, the seat texts written into the
// seats that name a template, the Chinese points, and the turn-time bars of every template.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/exception.h"
#include "gui/skin_ls.h"
#include "scl/graphics_text.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "table/rounded_time_bar.h"
#include "table/seat_graphics_data.h"
#include "table/table_graphics_data.h"
#include "table/table_graphics_data_base.h"
#include "table/table_graphics_players.h"
#include "table/table_graphics_tables.h"
#include "table/time_bar.h"
#include "tests/table/table_graphics_load_fixture.h"

namespace
{

using Poker::gui::CSeatGraphicsData;
using Poker::gui::CSeatTemplateGraphicsData;
using Poker::gui::CTableGraphicsDataBase;
using Poker::scl::CPosition;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;
using tablegraphicstest::replaced;
using zad::base::CStringUtf8;

const std::string kPlayersStart = "<player id=\"1\">";
const std::string kPlayersEnd = "      </players>";

std::string box(const CPosition& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

std::string place(const Poker::gui::CSeatPlaceVariant& view, const char* name)
{
    const auto it = view.namedPlaces.find(name);
    return it == view.namedPlaces.end() ? std::string("none") : box(it->second);
}

// The box moved by the anchor's x and y.
std::string at(const CPosition& anchor, int x, int y, int w, int h)
{
    return box(CPosition(anchor.x + x, anchor.y + y, w, h));
}

std::string colourOf(const Poker::scl::CImage& image)
{
    return image.isNull() ? std::string("null") : colourName(pixelAt(image, 1, 1));
}

class TableGraphicsPlayersTest : public tablegraphicstest::TableGraphicsLoadTest
{
protected:
    // The layout for the seat count, then the players part.
    void loadPlayers(CTableGraphicsDataBase& data, std::int32_t seatCount)
    {
        Poker::gui::loadTableGraphicsTables(tableSkin, data, seatCount, CStringUtf8("/table/tablegraphics"));
        Poker::gui::loadTableGraphicsPlayers(tableSkin, data, CStringUtf8("/table/tablegraphics"));
    }

    std::string playersError(CTableGraphicsDataBase& data, std::int32_t seatCount)
    {
        try
        {
            loadPlayers(data, seatCount);
        }
        catch (const zad::base::EException& error)
        {
            return error.what();
        }
        return std::string();
    }

    // The test skin with further templates after the two it has.
    void addTemplates(const std::string& templates)
    {
        useChangedSkin([&](const std::string& text) { return replaced(text, kPlayersEnd, templates + kPlayersEnd); });
    }

    static const CSeatGraphicsData* seatOf(const CTableGraphicsDataBase& data, std::int32_t id)
    {
        for (const CSeatGraphicsData& seat : data.seats)
        {
            if (seat.seatId == id)
                return &seat;
        }
        ADD_FAILURE() << "no seat " << id;
        return nullptr;
    }
};

// A template with everything a bar needs, of the id and kind given.
std::string barTemplate(const std::string& attributes, const std::string& props)
{
    return "<player " + attributes + ">" + props +
           R"(<loadbar_bg><pos x="0" y="1"/><img src="img/tablegraphics/timebar_bg.png"/></loadbar_bg>
              <loadbar><pos x="2" y="3"/><img src="img/tablegraphics/timebar_round.png"/></loadbar>
              <own_loadbar_bg><pos x="4" y="5"/></own_loadbar_bg>
              <own_loadbar><pos x="6" y="7"/><img src="img/tablegraphics/timebar_round.png"/></own_loadbar>
              <loadbar_time><pos x="8" y="9"/><font size="9"/></loadbar_time>
              <own_loadbar_time><pos x="10" y="11"/></own_loadbar_time></player>)";
}

TEST_F(TableGraphicsPlayersTest, TableWideTextsAndOpacitiesWithTheirFallbacks)
{
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    EXPECT_EQ(std::string(t.data->allInTextKey.c_str()), "ALL-IN");
    EXPECT_EQ(t.data->allInTextColor, 0xff1000c3u);
    EXPECT_EQ(std::string(t.data->noCashTextKey.c_str()), "NO CASH");
    EXPECT_EQ(t.data->noCashTextColor, 0xff2000c3u);
    // folded, its avatar (follows), sitting out, its avatar (follows), two shadows (kept),
    // disconnected, its avatar (follows), empty tournament.
    const std::array<double, 9> expected{0.5, 0.5, 0.6, 0.6, 1.0, 1.0, 0.7, 0.7, 0.8};
    EXPECT_EQ(t.data->opacities, expected);
}

TEST_F(TableGraphicsPlayersTest, PlayerElementsWithoutPlayersContainer)
{
    // Without "players" the table-wide elements are read under the first "player" element.
    useChangedSkin([](const std::string& text) {
        std::string changed = replaced(text, "<players>", "");
        changed = replaced(changed, kPlayersEnd, "");
        changed = replaced(changed, "<opacity folded=\"0.5\" sitting-out=\"0.6\" disconnected=\"0.7\" empty-tournament=\"0.8\"/>", "");
        return replaced(changed, "<player id=\"1\">", "<player id=\"1\"><opacity folded=\"0.25\"/>");
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    EXPECT_EQ(t.data->opacities[0], 0.25);
    EXPECT_EQ(t.data->opacities[1], 0.25);
    EXPECT_EQ(t.data->opacities[2], 1.0);
    EXPECT_EQ(t.data->seatTemplates.count(1), 1u);
    EXPECT_EQ(t.data->seatTemplates.count(2), 1u);
}

TEST_F(TableGraphicsPlayersTest, InheritanceAndPictureFallbacks)
{
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    ASSERT_EQ(t.data->seatTemplates.count(1), 1u);
    ASSERT_EQ(t.data->seatTemplates.count(2), 1u);
    const CSeatTemplateGraphicsData& first = t.data->seatTemplates.at(1);
    const CSeatTemplateGraphicsData& second = t.data->seatTemplates.at(2);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(second.id, 2);
    // Without a parent the own pictures not given copy the normal ones.
    EXPECT_EQ(colourOf(first.others.activeImage), "#ff3070b4");
    EXPECT_EQ(colourOf(first.own.activeImage), "#ffb07034");
    EXPECT_EQ(colourOf(first.own.foldedImage), "#ff707074");
    EXPECT_EQ(colourOf(first.own.turnMarkImage), "#fff0d014");
    // Avatar backgrounds chain: folded <- active, disconnected <- folded, absent <- disconnected.
    EXPECT_EQ(colourOf(first.others.absentAvatarBg), "#ff3070c4");
    EXPECT_EQ(colourOf(first.emptySeatAlt), "#ff204024");
    EXPECT_FALSE(first.own.plainFrame.isNull());
    EXPECT_NE(colourOf(first.own.plainFrame), colourOf(first.others.plainFrame));
    // With a parent: its own "active", the parent's own active kept, and the own frames copied
    // from the normal ones although the parent had an own frame of its own.
    EXPECT_NE(colourOf(second.others.activeImage), "#ff3070b4");
    EXPECT_EQ(colourOf(second.own.activeImage), "#ffb07034");
    EXPECT_EQ(colourOf(second.own.plainFrame), colourOf(first.others.plainFrame));
    EXPECT_EQ(colourOf(second.own.activeFrame), colourOf(first.others.activeFrame));
    // The combination two and four bars show the one bar (null here as well).
    EXPECT_TRUE(second.playerCombinationTwoBarImage.isNull());
}

TEST_F(TableGraphicsPlayersTest, CombinationBarsFallBackToTheOneBar)
{
    addTemplates(barTemplate("id=\"5\"",
                             "<player-combination-one-bar src=\"img/tablegraphics/player_active.png\"/>"
                             "<player-combination-four-bar src=\"img/tablegraphics/player_folded.png\"/>"));
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    const CSeatTemplateGraphicsData& record = t.data->seatTemplates.at(5);
    EXPECT_EQ(colourOf(record.playerCombinationTwoBarImage), "#ff3070b4");
    EXPECT_EQ(colourOf(record.playerCombinationFourBarImage), "#ff707074");
    EXPECT_TRUE(record.winPlayerCombinationTwoBarImage.isNull());
}

TEST_F(TableGraphicsPlayersTest, SeatTextsReachTheSeatsOfTheirTemplate)
{
    // Template 2 stands alone (no parent, no texts): its seats keep no text places.
    useChangedSkin([](const std::string& text) {
        std::string changed = replaced(text, "<player id=\"2\" templateId=\"1\">", "<player id=\"2\">");
        changed = replaced(changed, "<own-loadbar-props type=\"round\"",
                           "<nicktext><pos x=\"1\" y=\"1\"/></nicktext>"
                           "<loadbar_bg/><loadbar/><own_loadbar_bg/><loadbar_time/><own_loadbar_time/>"
                           "<own-loadbar-props type=\"round\"");
        return replaced(changed, "<ownmoneytext>",
                        "<ownnicktext capitalize=\"true\" adjust-font=\"yes\"><pos x=\"1\" y=\"2\" w=\"31\" "
                        "align=\"center\"/><font size=\"8\"/></ownnicktext><ownmoneytext>");
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    const CSeatGraphicsData* one = seatOf(*t.data, 1);
    const CSeatGraphicsData* three = seatOf(*t.data, 3);
    const CSeatGraphicsData* two = seatOf(*t.data, 2);
    ASSERT_TRUE(one != nullptr && three != nullptr && two != nullptr);
    // nicktext: centre, w 108 -> x + 54, h 16 without a vertical anchor -> y kept; plus the
    // view's info picture (340, 420 and 35, 281).
    EXPECT_EQ(place(one->others, "nick"), "400,424 108x16");
    EXPECT_EQ(place(three->others, "nick"), "95,285 108x16");
    // The own nick text: centre with w 31 -> +15; without "h" no vertical move; the normal
    // view keeps the nick text's place.
    EXPECT_EQ(place(one->own, "nick"), at(one->own.infoImage, 16, 2, 31, 20));
    EXPECT_EQ(place(one->others, "money"), "400,460 108x16");
    EXPECT_EQ(place(one->own, "money"), at(one->own.infoImage, 60, 38, 108, 18));
    EXPECT_EQ(place(two->others, "nick"), "none");
    EXPECT_EQ(place(two->own, "money"), "none");
    // No stack-in-blinds elements: the no-position marker stays.
    EXPECT_EQ(box(one->others.blindsPlaces[0]), "-2147483648,-2147483648 0x0");
    EXPECT_EQ(box(one->own.blindsPlaces[1]), "-2147483648,-2147483648 0x0");
    const CSeatTemplateGraphicsData& first = t.data->seatTemplates.at(1);
    EXPECT_TRUE(first.others.nickTextCapitalize);
    EXPECT_TRUE(first.own.nickTextCapitalize);
    // "adjust-font" other than exactly "true" is false.
    EXPECT_FALSE(first.own.nickTextAdjustFont);
    // Template 2's nick text has a place but no font anywhere: its seats get none and its font
    // is the default one.
    EXPECT_EQ(t.data->seatTemplates.at(2).others.nickTextFont.pointSize(), Poker::scl::CFontDescription().pointSize());
    EXPECT_NE(t.data->seatTemplates.at(1).others.nickTextFont.pointSize(), Poker::scl::CFontDescription().pointSize());
}

TEST_F(TableGraphicsPlayersTest, StackInBlindsTextsAndBackgrounds)
{
    useChangedSkin([](const std::string& text) {
        return replaced(text, "<ownmoneytext>",
                        "<playerstackinblinds><pos x=\"10\" y=\"20\" w=\"40\" h=\"10\" align=\"right\"/><font "
                        "size=\"9\"/></playerstackinblinds>"
                        "<playerstackinblinds-bg><pos x=\"1\" y=\"2\"/><img "
                        "src=\"img/tablegraphics/player_active.png\"/></playerstackinblinds-bg><ownmoneytext>");
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    const CSeatGraphicsData* one = seatOf(*t.data, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(box(one->others.blindsPlaces[0]), "390,440 40x10");
    EXPECT_EQ(box(one->own.blindsPlaces[0]), at(one->own.infoImage, 50, 20, 40, 10));
    // The background is placed by the seat rectangle.
    EXPECT_EQ(box(one->others.blindsPlaces[1]).substr(0, 7), "341,422");
    EXPECT_EQ(colourOf(t.data->seatTemplates.at(1).own.playerStackInBlindsBgImage), "#ff3070b4");
}

TEST_F(TableGraphicsPlayersTest, BadTemplatesAndBadNumbers)
{
    struct Case
    {
        const char* name;
        std::string templates;
        std::string error;
    };
    const Case cases[] = {
        {"unknown parent", "<player id=\"7\" templateId=\"9\"/>", "The player template 9 is not defined"},
        {"parent that follows", "<player id=\"7\" templateId=\"8\"/>" + barTemplate("id=\"8\"", ""),
         "The player template 8 is not defined"},
        {"non-numeric id", "<player id=\"x7\"/>", "conversion"},
        {"non-numeric parent", "<player id=\"7\" templateId=\"one\"/>", "conversion"},
        {"bar kind in capitals", barTemplate("id=\"7\"", "<loadbar-props type=\"Bar\"/>"),
         "Unknown time bar type: 'Bar'"},
        {"props without a kind", barTemplate("id=\"7\"", "<loadbar-props/>"), "type"},
        {"non-finite angle",
         barTemplate("id=\"7\"", "<loadbar-props type=\"round\" range=\"270\" angleStart=\"inf\" angleProgress=\"0\"/>"),
         "'inf' has bad format"},
        {"background without a picture",
         "<player id=\"7\"><playerstackinblinds-bg><pos x=\"1\" y=\"1\"/></playerstackinblinds-bg></player>", "img"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        addTemplates(c.templates);
        tablegraphicstest::LoadTarget t = target('H', false);
        const std::string error = playersError(*t.data, 10);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The templates read before the failing one stay.
        EXPECT_EQ(t.data->seatTemplates.count(1), 1u);
        EXPECT_EQ(t.data->seatTemplates.count(7), 0u);
    }
}

TEST_F(TableGraphicsPlayersTest, StickerWithoutPictureFails)
{
    useChangedSkin([](const std::string& text) {
        return replaced(text, kPlayersStart, "<player-sticker-default/>" + kPlayersStart);
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    const std::string error = playersError(*t.data, 10);
    EXPECT_NE(error.find("img"), std::string::npos) << error;
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
    EXPECT_TRUE(t.data->seatTemplates.empty());
}

TEST_F(TableGraphicsPlayersTest, NonFiniteOpacityIsRefused)
{
    useChangedSkin([](const std::string& text) { return replaced(text, "folded=\"0.5\"", "folded=\"nan\""); });
    tablegraphicstest::LoadTarget t = target('H', false);
    EXPECT_NE(playersError(*t.data, 10).find("'nan' has bad format"), std::string::npos);
}

TEST_F(TableGraphicsPlayersTest, StraightBarsOfTheTestSkin)
{
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    const CSeatGraphicsData* one = seatOf(*t.data, 1);
    const CSeatGraphicsData* two = seatOf(*t.data, 2);
    ASSERT_TRUE(one != nullptr && two != nullptr);
    ASSERT_TRUE(one->others.timeBar && one->others.disconnectedTimeBar);
    EXPECT_EQ(dynamic_cast<Poker::gui::CRoundedTimeBar*>(one->others.timeBar.get()), nullptr);
    const Poker::gui::CTimeBar& bar = *one->others.timeBar;
    EXPECT_EQ(box(bar.barPosition).substr(0, 7), "360,486");
    EXPECT_EQ(box(bar.backgroundPosition).substr(0, 7), "340,482");
    EXPECT_TRUE(bar.showText);
    EXPECT_EQ(box(bar.textPosition), "400,500 40x14");
    EXPECT_EQ(bar.barImages.rows(), 1);
    EXPECT_EQ(colourOf(bar.background), "#ff404080");
    // "top-on-seat" false, and the own view follows "loadbar-props" without own props.
    EXPECT_FALSE(t.data->seatTemplates.at(1).others.timeBarTopOnSeat);
    EXPECT_FALSE(t.data->seatTemplates.at(1).own.timeBarTopOnSeat);
    ASSERT_TRUE(one->own.timeBar);
    EXPECT_EQ(dynamic_cast<Poker::gui::CRoundedTimeBar*>(one->own.timeBar.get()), nullptr);
    // Template 2's own bar is round (its own props), its bar picture cut into two rows, and its
    // other bars come from the parent's elements.
    ASSERT_TRUE(two->own.timeBar && two->others.timeBar);
    const auto* round = dynamic_cast<Poker::gui::CRoundedTimeBar*>(two->own.timeBar.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->range, 300.0);
    EXPECT_EQ(round->warningDivisor, 6);
    EXPECT_EQ(round->barImages.rows(), 2);
    EXPECT_EQ(box(two->others.timeBar->barPosition).substr(0, 7), "171,447");
}

// How many pixels of the picture have the colour.
int pixelsOf(const Poker::scl::CImage& image, const QColor& colour)
{
    const QImage picture = image.pixmap().toImage();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
    {
        for (int x = 0; x < picture.width(); ++x)
            n += picture.pixelColor(x, y) == colour ? 1 : 0;
    }
    return n;
}

TEST_F(TableGraphicsPlayersTest, LoadedBarsDrawTheSkinPictures)
{
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    const CSeatGraphicsData* one = seatOf(*t.data, 1);
    const CSeatGraphicsData* two = seatOf(*t.data, 2);
    ASSERT_TRUE(one != nullptr && two != nullptr && one->others.timeBar && two->own.timeBar);
    const Poker::gui::CSkinLSImpl texts(&tableSkin);
    Poker::scl::CImageWithPoint barImage;
    Poker::scl::CGraphicsText text;
    Poker::scl::CImageWithPoint textImage;

    // Half the time left: the bar (20, 4 inside the background) shows its colour in its left
    // half and the background in its right half.
    Poker::gui::CTimeBar& bar = *one->others.timeBar;
    bar.totalMs = 10000;
    bar.remainingMs = 5000;
    bar.render(texts, barImage, text, textImage);
    EXPECT_EQ(barImage.point().x, 340);
    EXPECT_EQ(barImage.point().y, 482);
    EXPECT_EQ(colourName(pixelAt(barImage, 25, 8)), colourName(tablegraphicstest::kBarColour));
    EXPECT_EQ(colourName(pixelAt(barImage, 68, 8)), colourName(tablegraphicstest::kBarColour));
    EXPECT_EQ(colourName(pixelAt(barImage, 72, 8)), colourName(tablegraphicstest::kBackgroundColour));
    EXPECT_EQ(colourName(pixelAt(barImage, 115, 8)), colourName(tablegraphicstest::kBackgroundColour));

    // The round bar in its last sixth draws the second row (the warning colour) only.
    Poker::gui::CTimeBar& round = *two->own.timeBar;
    round.totalMs = 60000;
    round.remainingMs = 9000;
    round.render(texts, barImage, text, textImage);
    EXPECT_GT(pixelsOf(barImage, tablegraphicstest::kWarningColour), 0);
    EXPECT_EQ(pixelsOf(barImage, tablegraphicstest::kRoundColour), 0);
    round.remainingMs = 50000;
    round.render(texts, barImage, text, textImage);
    EXPECT_GT(pixelsOf(barImage, tablegraphicstest::kRoundColour), 0);
    EXPECT_EQ(pixelsOf(barImage, tablegraphicstest::kWarningColour), 0);
}

TEST_F(TableGraphicsPlayersTest, RoundBarRanges)
{
    struct Case
    {
        const char* range;
        double expected;
    };
    for (const Case& c : {Case{"270", 270.0}, Case{"0", 360.0}, Case{"400", 360.0}})
    {
        SCOPED_TRACE(c.range);
        // Template 1 is replaced by a round one; its own view follows the same props.
        useChangedSkin([&](const std::string& text) {
            return replaced(text, "<loadbar-props type=\"bar\" top-on-seat=\"false\"/>",
                            std::string("<loadbar-props type=\"round\" top-on-seat=\"yes\" range=\"") + c.range +
                                "\" angleStart=\"90\" angleProgress=\"0\"/>");
        });
        tablegraphicstest::LoadTarget t = target('H', false);
        loadPlayers(*t.data, 10);
        const CSeatGraphicsData* one = seatOf(*t.data, 1);
        ASSERT_NE(one, nullptr);
        for (const auto& bar : {one->others.timeBar, one->others.disconnectedTimeBar, one->own.timeBar})
        {
            const auto* round = dynamic_cast<Poker::gui::CRoundedTimeBar*>(bar.get());
            ASSERT_NE(round, nullptr);
            EXPECT_EQ(round->range, c.expected);
            EXPECT_EQ(round->warningDivisor, 6);
        }
        EXPECT_FALSE(t.data->seatTemplates.at(1).others.timeBarTopOnSeat);
    }
}

TEST_F(TableGraphicsPlayersTest, TemplateWithoutSeatsIsStoredWithoutBars)
{
    addTemplates(barTemplate("id=\"30\"", "<loadbar-props type=\"round\" range=\"90\" angleStart=\"0\" angleProgress=\"0\"/>"));
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    ASSERT_EQ(t.data->seatTemplates.count(30), 1u);
    const CSeatTemplateGraphicsData& record = t.data->seatTemplates.at(30);
    EXPECT_EQ(record.others.timeBarImages.rows(), 2);
    EXPECT_EQ(colourOf(record.others.timeBarBackgroundImage), "#ff404080");
    // The own background element has no picture: the view keeps none.
    EXPECT_TRUE(record.own.timeBarBackgroundImage.isNull());
    for (const CSeatGraphicsData& seat : t.data->seats)
        EXPECT_NE(seat.templateId, 30);
}

TEST_F(TableGraphicsPlayersTest, ChinesePointsOnlyOnChineseTables)
{
    useChangedSkin([](const std::string& text) {
        return replaced(
            text, "<ownmoneytext>",
            "<chinese-points-text><pos x=\"5\" y=\"6\"/><font size=\"9\"/><positive-points color=\"#010203\"/>"
            "</chinese-points-text>"
            "<chinese-hand-points-info><positive><hand/><bonus/><extra/></positive>"
            "<negative><hand/><bonus/><extra><pos x=\"7\" y=\"8\"/></extra></negative></chinese-hand-points-info>"
            "<ownmoneytext>");
    });
    {
        tablegraphicstest::LoadTarget t = target('H', true);
        loadPlayers(*t.data, 10);
        const Poker::gui::CChinesePlayerTemplate& points = t.poker().chinesePlayerTemplates.at(1);
        EXPECT_EQ(points.others.positiveColor, 0xff00ff00u);
        EXPECT_EQ(box(points.own.textPositions[5]), "0,0 0x0");
    }
    {
        tablegraphicstest::LoadTarget t = target('N', true);
        loadPlayers(*t.data, 10);
        const Poker::gui::CChinesePlayerTemplate& points = t.poker().chinesePlayerTemplates.at(1);
        EXPECT_EQ(points.others.positiveColor, 0xff030201u);
        EXPECT_EQ(points.own.positiveColor, 0xff030201u);
        EXPECT_EQ(points.others.negativeColor, 0xff0000ffu);
        // The own blocks copy the normal ones.
        EXPECT_EQ(box(points.others.textPositions[5]).substr(0, 3), "7,8");
        EXPECT_EQ(box(points.own.textPositions[5]).substr(0, 3), "7,8");
        const CSeatGraphicsData* one = seatOf(*t.data, 1);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(box(one->others.chineseSpare).substr(0, 7), "345,426");
        // Template 2 inherits the points record.
        EXPECT_EQ(t.poker().chinesePlayerTemplates.at(2).own.positiveColor, 0xff030201u);
    }
}

TEST_F(TableGraphicsPlayersTest, HandPointsBlockMissingFails)
{
    useChangedSkin([](const std::string& text) {
        return replaced(text, "<ownmoneytext>",
                        "<chinese-hand-points-info><positive><hand/></positive></chinese-hand-points-info>"
                        "<ownmoneytext>");
    });
    tablegraphicstest::LoadTarget t = target('N', true);
    EXPECT_NE(playersError(*t.data, 10).find("not found"), std::string::npos);
}

}  // namespace
