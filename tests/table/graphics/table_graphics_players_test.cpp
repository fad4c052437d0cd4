// The player part of the table graphics description: the table-wide texts and opacities, the
// player templates with their inheritance and picture fallbacks, the seat texts written into the
// seats that name a template, the Chinese points, and the turn-time bars of every template.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "gui/skin_ls.h"
#include "scl/graphics_text.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_players.h"
#include "table/graphics/table_graphics_tables.h"
#include "table/graphics/time_bar.h"
#include "tests/table/graphics/table_graphics_load_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_players_test
{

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

// The skin is changed by plain text replacement, so these constants must match the skin file to
// the character. The closing tag carries its six leading spaces; a new indentation in the skin
// would have to be repeated here.
const std::string kPlayersStart = "<player id=\"1\">";
const std::string kPlayersEnd = "      </players>";

// The one text form for rectangles in these tests: CPosition(400, 424, 108, 16) gives "400,424
// 108x16". Where the size comes from a picture, a test cuts the text with substr(0, 7), which
// leaves just "360,486" when x and y have three digits each.
std::string box(const CPosition& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

// The result "none" means that the view has no entry of that name. That differs from an entry
// holding the no-position marker, which prints as its coordinates, so a test can tell a place that
// was not written from one written as empty.
std::string place(const Poker::gui::CSeatPlaceVariant& view, const char* name)
{
    const auto it = view.namedPlaces.find(name);
    return it == view.namedPlaces.end() ? std::string("none") : box(it->second);
}

// The box moved by the anchor's x and y.
std::string at(const CPosition& anchor, int x, int y, int w, int h)
{
    // The size goes through unchanged. Tests use this where the anchor is read from the loaded
    // seat, so they state the offset inside the seat and do not depend on where the skin puts it.
    return box(CPosition(anchor.x + x, anchor.y + y, w, h));
}

// The pixel (1, 1) stands for the whole picture, so the test pictures need at least two pixels
// each way and one colour around that point. Two null images give the same text, so equality of
// two results does not by itself show that a picture was loaded.
std::string colourOf(const Poker::scl::CImage& image)
{
    return image.isNull() ? std::string("null") : colourName(pixelAt(image, 1, 1));
}

// Shared helpers for the tests below. The base fixture supplies the skin, the load targets and the
// way to change the skin text; this class adds the two loading steps, the catching of errors and
// the lookup of seats.
class TableGraphicsPlayersTest : public tablegraphicstest::TableGraphicsLoadTest
{
protected:
    // The layout for the seat count, then the players part.
    void loadPlayers(CTableGraphicsDataBase& data, std::int32_t seatCount)
    {
        // The order matters: the first call lays out the seats and the template id of each, and
        // the second writes text places and time bars into those seats. Without the first, seatOf
        // would find nothing to check.
        Poker::gui::loadTableGraphicsTables(tableSkin, data, seatCount, CStringUtf8("/table/tablegraphics"));
        Poker::gui::loadTableGraphicsPlayers(tableSkin, data, CStringUtf8("/table/tablegraphics"));
    }

    // Returns the message of the failure, or an empty string when loading succeeds. Other
    // exception types pass through and fail the test. The data is passed by reference and is not
    // rolled back, so a caller can look at what was stored before the failure.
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
        // The new templates go in front of the closing tag and so are read after templates 1 and
        // 2, which they may name as parents. Tests that call this in a loop count on each call
        // starting from the unchanged skin text.
        useChangedSkin([&](const std::string& text) { return replaced(text, kPlayersEnd, templates + kPlayersEnd); });
    }

    // The returned pointer points into data.seats, so it is good while the data lives and the list
    // is not changed. An unknown id gives null, so callers assert on the pointer before they use
    // it.
    static const CSeatGraphicsData* seatOf(const CTableGraphicsDataBase& data, std::int32_t id)
    {
        for (const CSeatGraphicsData& seat : data.seats)
        {
            if (seat.seatId == id)
                return &seat;
        }
        // The non-fatal macro is needed here: the fatal ones return from the function without a
        // value and do not compile in a function that returns a pointer.
        ADD_FAILURE() << "no seat " << id;
        return nullptr;
    }
};

// A template with everything a bar needs, of the id and kind given.
std::string barTemplate(const std::string& attributes, const std::string& props)
{
    // The props go in front of the bar elements, and the closing tag is already part of the text.
    // The positions run from 0 to 11 without a repeat, so a mixed-up element would show in the
    // numbers. The own background has a place but no picture, which one test below relies on.
    return "<player " + attributes + ">" + props +
           R"(<loadbar_bg><pos x="0" y="1"/><img src="img/tablegraphics/timebar_bg.png"/></loadbar_bg>
              <loadbar><pos x="2" y="3"/><img src="img/tablegraphics/timebar_round.png"/></loadbar>
              <own_loadbar_bg><pos x="4" y="5"/></own_loadbar_bg>
              <own_loadbar><pos x="6" y="7"/><img src="img/tablegraphics/timebar_round.png"/></own_loadbar>
              <loadbar_time><pos x="8" y="9"/><font size="9"/></loadbar_time>
              <own_loadbar_time><pos x="10" y="11"/></own_loadbar_time></player>)";
}

// The skin gives four opacities for nine slots, so this test pins the index order of the array as
// well as which slots follow another one and which stay at 1.0.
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
    // Exact comparison of the doubles works because both sides are the nearest double to the same
    // decimal text; no arithmetic is done on them in between.
    EXPECT_EQ(t.data->opacities, expected);
}

TEST_F(TableGraphicsPlayersTest, PlayerElementsWithoutPlayersContainer)
{
    // Without "players" the table-wide elements are read under the first "player" element.
    useChangedSkin([](const std::string& text) {
        // Both container tags are taken out, so the templates become children of the element
        // around them. The old opacity element has to go too, or its 0.5 could hide where the
        // value was read from.
        std::string changed = replaced(text, "<players>", "");
        changed = replaced(changed, kPlayersEnd, "");
        changed = replaced(changed, "<opacity folded=\"0.5\" sitting-out=\"0.6\" disconnected=\"0.7\" empty-tournament=\"0.8\"/>", "");
        return replaced(changed, "<player id=\"1\">", "<player id=\"1\"><opacity folded=\"0.25\"/>");
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    EXPECT_EQ(t.data->opacities[0], 0.25);
    // The folded avatar follows the folded value even here. The sitting-out value in slot 2 is not
    // given in the new element and so is 1.0, not the 0.6 of the element that was removed.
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
    // References into the map are enough here, since nothing is added to or removed from the map
    // after the load.
    const CSeatTemplateGraphicsData& first = t.data->seatTemplates.at(1);
    const CSeatTemplateGraphicsData& second = t.data->seatTemplates.at(2);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(second.id, 2);
    // Without a parent the own pictures not given copy the normal ones.
    EXPECT_EQ(colourOf(first.others.activeImage), "#ff3070b4");
    // Template 1 has its own picture for the active state but none for the folded state and the
    // turn mark, so this line checks a given picture and the next two check copies of the normal
    // view.
    EXPECT_EQ(colourOf(first.own.activeImage), "#ffb07034");
    EXPECT_EQ(colourOf(first.own.foldedImage), "#ff707074");
    EXPECT_EQ(colourOf(first.own.turnMarkImage), "#fff0d014");
    // Avatar backgrounds chain: folded <- active, disconnected <- folded, absent <- disconnected.
    EXPECT_EQ(colourOf(first.others.absentAvatarBg), "#ff3070c4");
    EXPECT_EQ(colourOf(first.emptySeatAlt), "#ff204024");
    EXPECT_FALSE(first.own.plainFrame.isNull());
    // The own plain frame of template 1 must differ from the normal one; otherwise the check on
    // template 2 below could not tell a frame copied from the normal view from one inherited from
    // the parent.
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
    // The template gives the one bar and the four bar but leaves out the two bar. The gap is
    // filled from the one bar, while the four bar keeps its own picture.
    addTemplates(barTemplate("id=\"5\"",
                             "<player-combination-one-bar src=\"img/tablegraphics/player_active.png\"/>"
                             "<player-combination-four-bar src=\"img/tablegraphics/player_folded.png\"/>"));
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    const CSeatTemplateGraphicsData& record = t.data->seatTemplates.at(5);
    EXPECT_EQ(colourOf(record.playerCombinationTwoBarImage), "#ff3070b4");
    EXPECT_EQ(colourOf(record.playerCombinationFourBarImage), "#ff707074");
    // The winning bars have a chain of their own. Their one bar is not given either, so the two
    // bar stays null and does not borrow from the ordinary combination bars.
    EXPECT_TRUE(record.winPlayerCombinationTwoBarImage.isNull());
}

TEST_F(TableGraphicsPlayersTest, SeatTextsReachTheSeatsOfTheirTemplate)
{
    // Template 2 stands alone (no parent, no texts): its seats keep no text places.
    useChangedSkin([](const std::string& text) {
        // Taking away templateId cuts the link to template 1, and with it the inherited elements.
        // That is why empty bar elements are put in next, in front of the template's own props.
        std::string changed = replaced(text, "<player id=\"2\" templateId=\"1\">", "<player id=\"2\">");
        changed = replaced(changed, "<own-loadbar-props type=\"round\"",
                           "<nicktext><pos x=\"1\" y=\"1\"/></nicktext>"
                           "<loadbar_bg/><loadbar/><own_loadbar_bg/><loadbar_time/><own_loadbar_time/>"
                           "<own-loadbar-props type=\"round\"");
        // The ownmoneytext tag serves as a fixed insertion point inside template 1. The
        // replacement ends with the same tag, so the element that was there stays intact.
        return replaced(changed, "<ownmoneytext>",
                        "<ownnicktext capitalize=\"true\" adjust-font=\"yes\"><pos x=\"1\" y=\"2\" w=\"31\" "
                        "align=\"center\"/><font size=\"8\"/></ownnicktext><ownmoneytext>");
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    // Seats 1 and 3 name template 1, and seat 2 names template 2. Two seats of one template show
    // that the same offsets are applied to each seat's own anchor.
    const CSeatGraphicsData* one = seatOf(*t.data, 1);
    const CSeatGraphicsData* three = seatOf(*t.data, 3);
    const CSeatGraphicsData* two = seatOf(*t.data, 2);
    ASSERT_TRUE(one != nullptr && three != nullptr && two != nullptr);
    // nicktext: centre, w 108 -> x + 54, h 16 without a vertical anchor -> y kept; plus the
    // view's info picture (340, 420 and 35, 281).
    EXPECT_EQ(place(one->others, "nick"), "400,424 108x16");
    // Both seats lead back to the same position in the template: 95 - 35 - 54 = 6 and 285 - 281 =
    // 4 here, 400 - 340 - 54 = 6 and 424 - 420 = 4 for seat 1.
    EXPECT_EQ(place(three->others, "nick"), "95,285 108x16");
    // The own nick text: centre with w 31 -> +15; without "h" no vertical move; the normal
    // view keeps the nick text's place.
    EXPECT_EQ(place(one->own, "nick"), at(one->own.infoImage, 16, 2, 31, 20));
    // The money text has w 108 and is centred as well: 340 + 6 + 54 = 400, and 420 + 40 = 460. The
    // own view uses its own element, with the height 18, at its own anchor.
    EXPECT_EQ(place(one->others, "money"), "400,460 108x16");
    EXPECT_EQ(place(one->own, "money"), at(one->own.infoImage, 60, 38, 108, 18));
    EXPECT_EQ(place(two->others, "nick"), "none");
    EXPECT_EQ(place(two->own, "money"), "none");
    // No stack-in-blinds elements: the no-position marker stays.
    EXPECT_EQ(box(one->others.blindsPlaces[0]), "-2147483648,-2147483648 0x0");
    // The marker is the smallest 32-bit integer in x and y with an empty size. Index 0 holds the
    // text's place and index 1 the background's, and both views start out with the marker.
    EXPECT_EQ(box(one->own.blindsPlaces[1]), "-2147483648,-2147483648 0x0");
    const CSeatTemplateGraphicsData& first = t.data->seatTemplates.at(1);
    EXPECT_TRUE(first.others.nickTextCapitalize);
    EXPECT_TRUE(first.own.nickTextCapitalize);
    // "adjust-font" other than exactly "true" is false.
    EXPECT_FALSE(first.own.nickTextAdjustFont);
    // Template 2's nick text has a place but no font anywhere: its seats get none and its font
    // is the default one.
    EXPECT_EQ(t.data->seatTemplates.at(2).others.nickTextFont.pointSize(), Poker::scl::CFontDescription().pointSize());
    // Template 1 has a font of another size than the default one. This keeps the comparison above
    // meaningful, since it could not hold for a template that has its font.
    EXPECT_NE(t.data->seatTemplates.at(1).others.nickTextFont.pointSize(), Poker::scl::CFontDescription().pointSize());
}

TEST_F(TableGraphicsPlayersTest, StackInBlindsTextsAndBackgrounds)
{
    useChangedSkin([](const std::string& text) {
        // Only the normal elements are added, without own variants, so the checks also show what
        // the own view does when it has nothing of its own.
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
    // Right alignment moves the box by its full width: 340 + 10 + 40 = 390. Without a vertical
    // anchor y is just 420 + 20 = 440.
    EXPECT_EQ(box(one->others.blindsPlaces[0]), "390,440 40x10");
    // The own view reads the same element but measures from its own anchor, and the alignment
    // shift is part of the offset: 10 + 40 = 50.
    EXPECT_EQ(box(one->own.blindsPlaces[0]), at(one->own.infoImage, 50, 20, 40, 10));
    // The background is placed by the seat rectangle.
    EXPECT_EQ(box(one->others.blindsPlaces[1]).substr(0, 7), "341,422");
    // The picture reaches the own view by copying, as no own background element is given.
    EXPECT_EQ(colourOf(t.data->seatTemplates.at(1).own.playerStackInBlindsBgImage), "#ff3070b4");
}

TEST_F(TableGraphicsPlayersTest, BadTemplatesAndBadNumbers)
{
    // One wrong template per case. The templates text is added after the two good ones, and error
    // is a part of the expected message, not the whole of it.
    struct Case
    {
        const char* name;
        std::string templates;
        std::string error;
    };
    // Parents are looked up among the templates already read, so a parent that stands later in the
    // skin counts as undefined. Bar kinds are compared exactly, so "Bar" is refused, and an
    // infinite angle is refused as badly formatted text even though it can be read as a
    // floating-point value.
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
        // The trace puts the case name into each failure message; without it a failure in the loop
        // would not tell which skin caused it.
        SCOPED_TRACE(c.name);
        addTemplates(c.templates);
        tablegraphicstest::LoadTarget t = target('H', false);
        const std::string error = playersError(*t.data, 10);
        // This also catches a load that succeeds by mistake: the error text is then empty, the
        // expected part is not found in it and the check fails.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The templates read before the failing one stay.
        EXPECT_EQ(t.data->seatTemplates.count(1), 1u);
        // A template enters the map only when it has been read to its end, so a failing one leaves
        // no half-filled record under its id.
        EXPECT_EQ(t.data->seatTemplates.count(7), 0u);
    }
}

TEST_F(TableGraphicsPlayersTest, StickerWithoutPictureFails)
{
    useChangedSkin([](const std::string& text) {
        // The sticker is put in front of the first template, as a child of the container and not
        // of a template, so it belongs to the table-wide elements.
        return replaced(text, kPlayersStart, "<player-sticker-default/>" + kPlayersStart);
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    const std::string error = playersError(*t.data, 10);
    EXPECT_NE(error.find("img"), std::string::npos) << error;
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
    // Even template 1 is missing, because the table-wide elements are read before the templates
    // and the failure comes first.
    EXPECT_TRUE(t.data->seatTemplates.empty());
}

TEST_F(TableGraphicsPlayersTest, NonFiniteOpacityIsRefused)
{
    // The text "nan" can be read as a floating-point value, so it needs a refusal of its own. The
    // message has the same form as the one for the infinite angle.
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
    // Each view has one bar for the running turn and one for a disconnected player. Both are
    // checked before the first one is dereferenced below.
    ASSERT_TRUE(one->others.timeBar && one->others.disconnectedTimeBar);
    // A straight bar is the plain base class and a round one is derived from it, so a failed cast
    // is what identifies the straight kind.
    EXPECT_EQ(dynamic_cast<Poker::gui::CRoundedTimeBar*>(one->others.timeBar.get()), nullptr);
    const Poker::gui::CTimeBar& bar = *one->others.timeBar;
    // Together with the next line this fixes the bar at 360 - 340 = 20 and 486 - 482 = 4 inside
    // its background. The drawing test below uses the same offsets when it picks its pixels.
    EXPECT_EQ(box(bar.barPosition).substr(0, 7), "360,486");
    EXPECT_EQ(box(bar.backgroundPosition).substr(0, 7), "340,482");
    EXPECT_TRUE(bar.showText);
    EXPECT_EQ(box(bar.textPosition), "400,500 40x14");
    // The picture of a straight bar is used whole, as one row. A round bar's picture is cut into
    // two rows, the normal colour above the warning colour.
    EXPECT_EQ(bar.barImages.rows(), 1);
    EXPECT_EQ(colourOf(bar.background), "#ff404080");
    // "top-on-seat" false, and the own view follows "loadbar-props" without own props.
    EXPECT_FALSE(t.data->seatTemplates.at(1).others.timeBarTopOnSeat);
    EXPECT_FALSE(t.data->seatTemplates.at(1).own.timeBarTopOnSeat);
    // The own view gets a bar object although template 1 gives no own props: the kind then comes
    // from the normal props.
    ASSERT_TRUE(one->own.timeBar);
    EXPECT_EQ(dynamic_cast<Poker::gui::CRoundedTimeBar*>(one->own.timeBar.get()), nullptr);
    // Template 2's own bar is round (its own props), its bar picture cut into two rows, and its
    // other bars come from the parent's elements.
    ASSERT_TRUE(two->own.timeBar && two->others.timeBar);
    const auto* round = dynamic_cast<Poker::gui::CRoundedTimeBar*>(two->own.timeBar.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->range, 300.0);
    // The divisor sets when the warning starts: with 6, a round bar changes its colour in the last
    // sixth of its time.
    EXPECT_EQ(round->warningDivisor, 6);
    EXPECT_EQ(round->barImages.rows(), 2);
    EXPECT_EQ(box(two->others.timeBar->barPosition).substr(0, 7), "171,447");
}

// How many pixels of the picture have the colour.
int pixelsOf(const Poker::scl::CImage& image, const QColor& colour)
{
    // The pixmap is turned into an image once, before the loops, and not for every pixel. The
    // colours must match exactly, alpha included, so blended pixels along a smoothed edge are not
    // counted.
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
    // The renderer takes its localised texts through this adapter, which is given the address of
    // the fixture's skin. The three objects after it receive the results and are used again for
    // each render call.
    const Poker::gui::CSkinLSImpl texts(&tableSkin);
    Poker::scl::CImageWithPoint barImage;
    Poker::scl::CGraphicsText text;
    Poker::scl::CImageWithPoint textImage;

    // Half the time left: the bar (20, 4 inside the background) shows its colour in its left
    // half and the background in its right half.
    Poker::gui::CTimeBar& bar = *one->others.timeBar;
    // The times are not part of the skin; they are set on the bar before it is drawn. Here 5000 of
    // 10000 ms leaves exactly one half.
    bar.totalMs = 10000;
    bar.remainingMs = 5000;
    bar.render(texts, barImage, text, textImage);
    // The image is placed at the background's corner and not at the bar's, so pixel coordinates in
    // the image count from the background.
    EXPECT_EQ(barImage.point().x, 340);
    EXPECT_EQ(barImage.point().y, 482);
    EXPECT_EQ(colourName(pixelAt(barImage, 25, 8)), colourName(tablegraphicstest::kBarColour));
    // The pixels at 68 and 72 lie just on either side of the edge at 70: the bar starts at 20 and
    // half of a width of 100 is filled. Row 8 is inside the bar, which starts at row 4.
    EXPECT_EQ(colourName(pixelAt(barImage, 68, 8)), colourName(tablegraphicstest::kBarColour));
    EXPECT_EQ(colourName(pixelAt(barImage, 72, 8)), colourName(tablegraphicstest::kBackgroundColour));
    EXPECT_EQ(colourName(pixelAt(barImage, 115, 8)), colourName(tablegraphicstest::kBackgroundColour));

    // The round bar in its last sixth draws the second row (the warning colour) only.
    Poker::gui::CTimeBar& round = *two->own.timeBar;
    // The limit is 60000 / 6 = 10000 ms, so 9000 ms is inside the warning time and 50000 ms, used
    // further down, is outside it.
    round.totalMs = 60000;
    round.remainingMs = 9000;
    round.render(texts, barImage, text, textImage);
    EXPECT_GT(pixelsOf(barImage, tablegraphicstest::kWarningColour), 0);
    EXPECT_EQ(pixelsOf(barImage, tablegraphicstest::kRoundColour), 0);
    // Going back above the limit on the same object shows that the row is chosen anew at each
    // render from the time left, and that the warning is not remembered.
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
    // A range of 270 degrees is kept as it is, while 0 and 400 both become the full circle of 360.
    for (const Case& c : {Case{"270", 270.0}, Case{"0", 360.0}, Case{"400", 360.0}})
    {
        SCOPED_TRACE(c.range);
        // Template 1 is replaced by a round one; its own view follows the same props.
        useChangedSkin([&](const std::string& text) {
            // The replaced text exists just once per fresh skin, so each turn of the loop must
            // begin with the unchanged skin. The value "yes" for top-on-seat is chosen on purpose
            // and is checked at the end of the loop.
            return replaced(text, "<loadbar-props type=\"bar\" top-on-seat=\"false\"/>",
                            std::string("<loadbar-props type=\"round\" top-on-seat=\"yes\" range=\"") + c.range +
                                "\" angleStart=\"90\" angleProgress=\"0\"/>");
        });
        tablegraphicstest::LoadTarget t = target('H', false);
        loadPlayers(*t.data, 10);
        const CSeatGraphicsData* one = seatOf(*t.data, 1);
        ASSERT_NE(one, nullptr);
        // The three bars are separate objects but come from one props element, so a range that is
        // corrected for one of them must be corrected for the others as well. The list holds
        // copies of the pointers and not of the bars.
        for (const auto& bar : {one->others.timeBar, one->others.disconnectedTimeBar, one->own.timeBar})
        {
            const auto* round = dynamic_cast<Poker::gui::CRoundedTimeBar*>(bar.get());
            ASSERT_NE(round, nullptr);
            EXPECT_EQ(round->range, c.expected);
            EXPECT_EQ(round->warningDivisor, 6);
        }
        // The word "yes" does not count as true, so the bar stays below the seat.
        EXPECT_FALSE(t.data->seatTemplates.at(1).others.timeBarTopOnSeat);
    }
}

TEST_F(TableGraphicsPlayersTest, TemplateWithoutSeatsIsStoredWithoutBars)
{
    // Template 30 is complete but no seat names it. The bars themselves belong to seats, so here
    // only the pictures in the template record can be checked.
    addTemplates(barTemplate("id=\"30\"", "<loadbar-props type=\"round\" range=\"90\" angleStart=\"0\" angleProgress=\"0\"/>"));
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    ASSERT_EQ(t.data->seatTemplates.count(30), 1u);
    const CSeatTemplateGraphicsData& record = t.data->seatTemplates.at(30);
    // The picture is cut into its two rows while the template is read, before any seat is
    // involved.
    EXPECT_EQ(record.others.timeBarImages.rows(), 2);
    EXPECT_EQ(colourOf(record.others.timeBarBackgroundImage), "#ff404080");
    // The own background element has no picture: the view keeps none.
    EXPECT_TRUE(record.own.timeBarBackgroundImage.isNull());
    // This guards the premise of the test: if the layout gave a seat this template, the checks
    // above would no longer describe a template without seats.
    for (const CSeatGraphicsData& seat : t.data->seats)
        EXPECT_NE(seat.templateId, 30);
}

TEST_F(TableGraphicsPlayersTest, ChinesePointsOnlyOnChineseTables)
{
    useChangedSkin([](const std::string& text) {
        // The hand, bonus and extra elements must be there on both the positive and the negative
        // side, even when they are empty. Only the last of the six has a place, so its index in
        // the array can be recognised.
        return replaced(
            text, "<ownmoneytext>",
            "<chinese-points-text><pos x=\"5\" y=\"6\"/><font size=\"9\"/><positive-points color=\"#010203\"/>"
            "</chinese-points-text>"
            "<chinese-hand-points-info><positive><hand/><bonus/><extra/></positive>"
            "<negative><hand/><bonus/><extra><pos x=\"7\" y=\"8\"/></extra></negative></chinese-hand-points-info>"
            "<ownmoneytext>");
    });
    {
        // With 'H' the elements are in the skin but are not read. The record for template 1 exists
        // all the same and holds its default values, so at(1) does not throw.
        tablegraphicstest::LoadTarget t = target('H', true);
        loadPlayers(*t.data, 10);
        const Poker::gui::CChinesePlayerTemplate& points = t.poker().chinesePlayerTemplates.at(1);
        // This is the default green and not the colour from the skin, which shows that the element
        // was skipped.
        EXPECT_EQ(points.others.positiveColor, 0xff00ff00u);
        EXPECT_EQ(box(points.own.textPositions[5]), "0,0 0x0");
    }
    {
        // A second target from the same changed skin; the table kind is the one difference between
        // the two blocks.
        tablegraphicstest::LoadTarget t = target('N', true);
        loadPlayers(*t.data, 10);
        const Poker::gui::CChinesePlayerTemplate& points = t.poker().chinesePlayerTemplates.at(1);
        // Colours are stored with alpha in the highest byte, then blue, green and red. The skin's
        // "#010203" has red 01, green 02 and blue 03, and so becomes 0xff030201.
        EXPECT_EQ(points.others.positiveColor, 0xff030201u);
        EXPECT_EQ(points.own.positiveColor, 0xff030201u);
        // No negative colour is given, so the default stays. In this byte order 0xff0000ff is
        // opaque red.
        EXPECT_EQ(points.others.negativeColor, 0xff0000ffu);
        // The own blocks copy the normal ones.
        EXPECT_EQ(box(points.others.textPositions[5]).substr(0, 3), "7,8");
        // Index 5 is the extra place of the negative side. It is kept as written in the template,
        // without the seat's anchor, unlike the place of the points text below.
        EXPECT_EQ(box(points.own.textPositions[5]).substr(0, 3), "7,8");
        const CSeatGraphicsData* one = seatOf(*t.data, 1);
        ASSERT_NE(one, nullptr);
        // The points text is moved by the seat's anchor: 340 + 5 = 345 and 420 + 6 = 426.
        EXPECT_EQ(box(one->others.chineseSpare).substr(0, 7), "345,426");
        // Template 2 inherits the points record.
        EXPECT_EQ(t.poker().chinesePlayerTemplates.at(2).own.positiveColor, 0xff030201u);
    }
}

TEST_F(TableGraphicsPlayersTest, HandPointsBlockMissingFails)
{
    useChangedSkin([](const std::string& text) {
        // The block has a positive hand but neither its bonus and extra nor a negative side.
        return replaced(text, "<ownmoneytext>",
                        "<chinese-hand-points-info><positive><hand/></positive></chinese-hand-points-info>"
                        "<ownmoneytext>");
    });
    // The table must be of the kind that reads the points; with 'H' the incomplete block would be
    // skipped and nothing would fail.
    tablegraphicstest::LoadTarget t = target('N', true);
    EXPECT_NE(playersError(*t.data, 10).find("not found"), std::string::npos);
}

}  // namespace

// ---- Action texts, popups, balloons, seat texts, badges, insurance and avatar ----

namespace
{

// This element stands in template 1, so text put in front of it becomes a part of that template.
// It must match the skin exactly, as the constants at the top of the file do.
const std::string kTemplateOneTail = "<loadbar-props type=\"bar\" top-on-seat=\"false\"/>";
// The printed form of the no-position marker: an entry that exists but has no position, as opposed
// to "none" from place().
const std::string kNoPlace = "-2147483648,-2147483648 0x0";

// Gives the position without a size, because these texts stay in the template record as whole text
// objects and are not turned into boxes of a seat.
std::string textAt(const Poker::scl::CGraphicsText& text)
{
    return std::to_string(text.currentPosition.x) + "," + std::to_string(text.currentPosition.y);
}

// The text is handed out through a parameter. The returned std::string is a copy, so it stays good
// after the local object is gone.
std::string textOf(const Poker::scl::CGraphicsText& text)
{
    CStringUtf8 out;
    text.getText(out);
    return out.c_str();
}

// Adds a common way to test single elements: a piece of XML goes into template 1, everything is
// loaded, and seats 1 and 2 are looked at with their templates. Seat 2 shows what template 2
// inherits.
class TableGraphicsPlayerElementsTest : public TableGraphicsPlayersTest
{
protected:
    // The test skin with the fragment at the end of template 1 and seat 1's own information
    // picture at (300, 400), apart from its other one at (340, 420), and the further templates.
    void useTemplateOne(const std::string& fragment, const std::string& templates = std::string())
    {
        // The two anchors of seat 1 are moved apart by 40 and 20, so a place measured from the
        // wrong anchor gives another number. With equal anchors the views could not be told apart.
        useChangedSkin([&](const std::string& text) {
            std::string changed = replaced(text, "<infoimg x=\"340\" y=\"420\" w=\"120\" h=\"60\"/>",
                                           "<infoimg x=\"340\" y=\"420\" w=\"120\" h=\"60\"/>"
                                           "<owninfoimg x=\"300\" y=\"400\" w=\"120\" h=\"60\"/>");
            // The fragment is put in front and the tail is kept, so template 1 still has its bar
            // props and loads as before when the fragment is empty.
            changed = replaced(changed, kTemplateOneTail, fragment + kTemplateOneTail);
            return replaced(changed, kPlayersEnd, templates + kPlayersEnd);
        });
    }

    // Loads at ten seats; seat 1 (template 1) and seat 2 (template 2) with their templates.
    struct Loaded
    {
        // Owns the loaded data, and the four pointers below point into it. They must not be used
        // once this object is gone, so the caller keeps the whole structure while it checks.
        tablegraphicstest::LoadTarget target;
        const CSeatGraphicsData* one = nullptr;
        const CSeatGraphicsData* two = nullptr;
        const CSeatTemplateGraphicsData* first = nullptr;
        const CSeatTemplateGraphicsData* second = nullptr;
    };
    // Failures do not stop this function: a missing seat or template leaves its pointer null, and
    // the test asserts on the pointers before use. Loading errors are not caught here and leave as
    // exceptions.
    std::unique_ptr<Loaded> loadAll()
    {
        auto loaded = std::make_unique<Loaded>();
        // The target is put in its final place first and filled afterwards, so the pointers taken
        // below refer to the data that the caller receives.
        loaded->target = target('H', false);
        loadPlayers(*loaded->target.data, 10);
        loaded->one = seatOf(*loaded->target.data, 1);
        loaded->two = seatOf(*loaded->target.data, 2);
        const auto& templates = loaded->target.data->seatTemplates;
        // The check comes first because at() throws for an unknown id. The two template pointers
        // are set together or not at all.
        if (templates.count(1) != 0 && templates.count(2) != 0)
        {
            loaded->first = &templates.at(1);
            loaded->second = &templates.at(2);
        }
        return loaded;
    }
};

// Three pictures with different colours, as ready XML elements. The colour constants below belong
// to them in the same order, which lets a test name the picture it expects in a view.
const char* const kActive = "<img src=\"img/tablegraphics/player_active.png\"/>";
const char* const kFolded = "<img src=\"img/tablegraphics/player_folded.png\"/>";
const char* const kAbsent = "<img src=\"img/tablegraphics/player_absent.png\"/>";
// The colour at pixel (1, 1) of each picture, in the form that colourOf returns.
const std::string kActiveColour = "#ff3070b4";
const std::string kFoldedColour = "#ff707074";
const std::string kAbsentColour = "#ff707094";

using Check = std::function<void(const CSeatGraphicsData& one, const CSeatGraphicsData& two,
                                 const CSeatTemplateGraphicsData& first, const CSeatTemplateGraphicsData& second)>;

// One row of the table test: a name for the trace, the XML for template 1 and a function that
// checks the result. With the check inside the row, each case can look at different fields.
struct ElementCase
{
    const char* name;
    std::string fragment;
    Check check;
};

// Joins the pieces through std::string. Two picture constants are plain character pointers and
// cannot be joined with a plus sign, while here each piece is converted on its way into the list.
std::string fragment(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += part;
    return out;
}

// Most elements follow one scheme: a place goes into the seats of the template, while fonts, flags
// and pictures go into the template record. The cases differ in the anchor of the own view and in
// what it takes when no own variant is given.
TEST_F(TableGraphicsPlayerElementsTest, ElementsFillTheTemplateAndItsSeats)
{
    // Seat 1: rectangle and other information picture at (340, 420), own one at (300, 400).
    // Seat 2 shows template 2, which inherits template 1's elements.
    const std::string actionText =
        "<actiontext capitalize=\"true\"><pos x=\"5\" y=\"6\" w=\"81\" h=\"12\" align=\"center\"/>"
        "<font size=\"9\"/></actiontext>";
    // Each case is loaded from a fresh skin, so the elements of one case cannot reach the next.
    const ElementCase cases[] = {
        {"action text centred with w 81, both views with their own anchors, the child template too", actionText,
         [](auto& one, auto& two, auto& first, auto& second) {
             // 340 + 5 + 40 = 385, where 40 is half of 81 in whole numbers, and 420 + 6 = 426. The
             // own view gets 300 + 45 = 345 and 400 + 6 = 406 from the same element.
             EXPECT_EQ(place(one.others, "action"), "385,426 81x12");
             EXPECT_EQ(place(one.own, "action"), "345,406 81x12");
             EXPECT_EQ(place(two.others, "action"), at(two.others.infoImage, 45, 6, 81, 12));
             EXPECT_TRUE(first.others.actionTextCapitalize);
             EXPECT_TRUE(first.own.actionTextCapitalize);
             EXPECT_EQ(first.own.actionTextFont.pointSize(), 9.0);
             EXPECT_EQ(second.others.actionTextFont.pointSize(), 9.0);
         }},
        {"own action text changes the own view only; capitalize in capitals is false",
         actionText +
             "<ownactiontext capitalize=\"TRUE\"><pos x=\"1\" y=\"2\" w=\"10\" h=\"8\"/><font size=\"7\"/></ownactiontext>",
         [](auto& one, auto&, auto& first, auto&) {
             EXPECT_EQ(place(one.others, "action"), "385,426 81x12");
             // Without an alignment the box starts at its given point: 300 + 1 and 400 + 2.
             EXPECT_EQ(place(one.own, "action"), "301,402 10x8");
             EXPECT_TRUE(first.others.actionTextCapitalize);
             EXPECT_FALSE(first.own.actionTextCapitalize);
             EXPECT_EQ(first.others.actionTextFont.pointSize(), 9.0);
             EXPECT_EQ(first.own.actionTextFont.pointSize(), 7.0);
         }},
        {"action text without a font anywhere: default font, no seat place", "<actiontext><pos x=\"1\" y=\"1\"/></actiontext>",
         [](auto& one, auto&, auto& first, auto&) {
             // The text has a place but no font, and then the place is not written to the seat at
             // all, so there is no entry under the name.
             EXPECT_EQ(place(one.others, "action"), "none");
             EXPECT_EQ(place(one.own, "action"), "none");
             EXPECT_EQ(first.others.actionTextFont.pointSize(), Poker::scl::CFontDescription().pointSize());
         }},
        {"no persistent action text: the no-position marker in both views", "",
         [](auto& one, auto& two, auto&, auto&) {
             // Unlike the action text, this one gets an entry even when the skin has no such
             // element, and the entry holds the marker.
             EXPECT_EQ(place(one.others, "persistent-action"), kNoPlace);
             EXPECT_EQ(place(one.own, "persistent-action"), kNoPlace);
             EXPECT_EQ(place(two.own, "persistent-action"), kNoPlace);
         }},
        {"persistent action text anchored right and bottom, with its own variant",
         "<persistent-action-text><pos x=\"2\" y=\"3\" w=\"20\" h=\"10\" align=\"right\" valign=\"bottom\"/>"
         "<font size=\"8\"/></persistent-action-text>"
         "<own-persistent-action-text><pos x=\"4\" y=\"5\" w=\"20\" h=\"10\" align=\"right\"/><font size=\"6\"/>"
         "</own-persistent-action-text>",
         [](auto& one, auto&, auto& first, auto&) {
             // Right and bottom move the box by its full size: 340 + 2 + 20 = 362 and 420 + 3 + 10
             // = 433. The own variant has no valign, so its y is just 400 + 5 = 405.
             EXPECT_EQ(place(one.others, "persistent-action"), "362,433 20x10");
             EXPECT_EQ(place(one.own, "persistent-action"), "324,405 20x10");
             EXPECT_EQ(first.others.persistentActionTextFont.pointSize(), 8.0);
             EXPECT_EQ(first.own.persistentActionTextFont.pointSize(), 6.0);
         }},
        {"sitting-out text and its own variant without capitalize",
         "<sittingouttext capitalize=\"true\"><pos x=\"4\" y=\"5\"/><font size=\"8\"/></sittingouttext>"
         "<ownsittingouttext><pos x=\"6\" y=\"7\"/><font size=\"6\"/></ownsittingouttext>",
         [](auto& one, auto&, auto& first, auto&) {
             // A position without w and h gets the default size 100x20, which returns in many
             // cases below.
             EXPECT_EQ(place(one.others, "sitting-out"), "344,425 100x20");
             EXPECT_EQ(place(one.own, "sitting-out"), "306,407 100x20");
             EXPECT_TRUE(first.others.sittingOutTextCapitalize);
             // The own element is read by itself: a missing capitalize means false and is not
             // taken from the normal element.
             EXPECT_FALSE(first.own.sittingOutTextCapitalize);
             EXPECT_EQ(first.own.sittingOutTextFont.pointSize(), 6.0);
         }},
        {"chat popup: font, adjust-font and pictures 1 and 3 in that order",
         fragment({"<chat-msg-popup adjust-font=\"true\"><font size=\"8\"/></chat-msg-popup>",
                   "<chat-msg-popup-img-1>", kActive, "</chat-msg-popup-img-1>", "<chat-msg-popup-img-3>", kFolded,
                   "</chat-msg-popup-img-3>"}),
         [](auto&, auto&, auto& first, auto& second) {
             // The missing picture 2 does not end the search and leaves no gap, so picture 3 is
             // stored at index 1.
             ASSERT_EQ(first.chatPopupImages.size(), 2u);
             EXPECT_EQ(colourOf(first.chatPopupImages[0]), kActiveColour);
             EXPECT_EQ(colourOf(first.chatPopupImages[1]), kFoldedColour);
             EXPECT_TRUE(first.chatPopupAdjustFont);
             EXPECT_EQ(first.chatPopupFont.pointSize(), 8.0);
             // The child template reads its parent's popup afresh: two pictures, not four.
             EXPECT_EQ(second.chatPopupImages.size(), 2u);
         }},
        {"chat popup adjust-font in capitals is false", "<chat-msg-popup adjust-font=\"TRUE\"><font size=\"8\"/></chat-msg-popup>",
         [](auto&, auto&, auto& first, auto&) {
             EXPECT_FALSE(first.chatPopupAdjustFont);
             EXPECT_TRUE(first.chatPopupImages.empty());
         }},
        {"empty-seat text without pos: default place; the alt text copied",
         "<empty-seat-text capitalize=\"true\" drawAtSeatPos=\"FALSE\"><font size=\"10\"/></empty-seat-text>",
         [](auto&, auto&, auto& first, auto&) {
             EXPECT_EQ(textAt(first.emptySeatText), "0,0");
             EXPECT_EQ(first.emptySeatText.font().pointSize(), 10.0);
             // A missing flag means true, as the next case shows, so "FALSE" in capitals was
             // understood as false here.
             EXPECT_FALSE(first.emptySeatTextDrawAtSeatPos);
             EXPECT_TRUE(first.others.emptySeatTextCapitalize);
             EXPECT_TRUE(first.others.emptySeatTextAltCapitalize);
             EXPECT_EQ(first.emptySeatTextAlt.font().pointSize(), 10.0);
             // The alternative text takes over the font and the capitalize flag but not this flag,
             // which has its default true although the copied text has false.
             EXPECT_TRUE(first.emptySeatTextAltDrawAtSeatPos);
         }},
        {"both empty-seat texts given",
         "<empty-seat-text><pos x=\"1\" y=\"2\"/><font size=\"10\"/></empty-seat-text>"
         "<empty-seat-text-alt capitalize=\"true\" drawAtSeatPos=\"false\"><pos x=\"3\" y=\"4\"/><font size=\"11\"/>"
         "</empty-seat-text-alt>",
         [](auto&, auto&, auto& first, auto&) {
             EXPECT_EQ(textAt(first.emptySeatText), "1,2");
             EXPECT_TRUE(first.emptySeatTextDrawAtSeatPos);
             EXPECT_FALSE(first.others.emptySeatTextCapitalize);
             EXPECT_EQ(textAt(first.emptySeatTextAlt), "3,4");
             EXPECT_EQ(first.emptySeatTextAlt.font().pointSize(), 11.0);
             EXPECT_TRUE(first.others.emptySeatTextAltCapitalize);
             EXPECT_FALSE(first.emptySeatTextAltDrawAtSeatPos);
         }},
        {"disconnected and absent texts with their localised texts; the own copy",
         "<disconnected-seat-text><pos x=\"1\" y=\"2\"/><font size=\"9\"/></disconnected-seat-text>"
         "<absent-seat-text><pos x=\"3\" y=\"4\"/><font size=\"9\"/></absent-seat-text>"
         "<own-absent-seat-text><pos x=\"5\" y=\"6\"/><font size=\"7\"/></own-absent-seat-text>",
         [](auto&, auto&, auto& first, auto&) {
             // The words come from the skin's localised texts; the fragment gives just the place
             // and the font.
             EXPECT_EQ(textOf(first.others.disconnectedSeatText), "Disconnected");
             EXPECT_EQ(textAt(first.others.disconnectedSeatText), "1,2");
             EXPECT_EQ(textOf(first.own.disconnectedSeatText), "Disconnected");
             EXPECT_EQ(textAt(first.own.disconnectedSeatText), "1,2");
             EXPECT_EQ(first.own.disconnectedSeatText.font().pointSize(), 9.0);
             EXPECT_EQ(textOf(first.others.absentSeatText), "Away");
             EXPECT_EQ(textAt(first.others.absentSeatText), "3,4");
             // The own variant changes the place and the font but keeps the same words.
             EXPECT_EQ(textOf(first.own.absentSeatText), "Away");
             EXPECT_EQ(textAt(first.own.absentSeatText), "5,6");
             EXPECT_EQ(first.own.absentSeatText.font().pointSize(), 7.0);
         }},
        {"ratings: the own view takes the normal result",
         fragment({"<ratings><pos x=\"1\" y=\"2\" w=\"16\" h=\"16\"/><imgm cols=\"2\" rows=\"1\">", kActive,
                   "</imgm></ratings>"}),
         [](auto& one, auto&, auto& first, auto&) {
             EXPECT_EQ(box(one.others.playerPlaces[2]), "341,422 16x16");
             // The own view takes the finished place and is not measured again from its own
             // anchor, which would give 301,402.
             EXPECT_EQ(box(one.own.playerPlaces[2]), "341,422 16x16");
             EXPECT_EQ(first.others.ratingImages.images().columns(), 2);
             EXPECT_EQ(first.own.ratingImages.images().columns(), 2);
         }},
        {"own ratings with the own anchor and their own pictures",
         fragment({"<ratings><pos x=\"1\" y=\"2\" w=\"16\" h=\"16\"/><imgm cols=\"2\" rows=\"1\">", kActive,
                   "</imgm></ratings><ownratings><pos x=\"3\" y=\"4\" w=\"16\" h=\"16\"/><imgm cols=\"1\" rows=\"1\">",
                   kActive, "</imgm></ownratings>"}),
         [](auto& one, auto&, auto& first, auto&) {
             EXPECT_EQ(box(one.others.playerPlaces[2]), "341,422 16x16");
             // With an element of its own, the own view does use its own anchor: 300 + 3 and 400 +
             // 4.
             EXPECT_EQ(box(one.own.playerPlaces[2]), "303,404 16x16");
             EXPECT_EQ(first.others.ratingImages.images().columns(), 2);
             EXPECT_EQ(first.own.ratingImages.images().columns(), 1);
         }},
        {"level image with its levels",
         fragment({"<level-image><pos x=\"1\" y=\"2\" w=\"16\" h=\"16\"/><levels><icons cols=\"1\" rows=\"2\">", kActive,
                   "</icons><rows><row code=\"Gold\" idx=\"0\"/><row code=\"Silver\" idx=\"1\"/></rows></levels>"
                   "</level-image>"}),
         [](auto& one, auto&, auto& first, auto&) {
             EXPECT_EQ(box(one.others.playerPlaces[11]), "341,422 16x16");
             EXPECT_EQ(box(one.own.playerPlaces[11]), "341,422 16x16");
             EXPECT_EQ(first.others.levelIcons.size(), 2u);
             // The levels are found by their code, and the own view gets the same set.
             EXPECT_TRUE(first.own.levelIcons.contains("Silver"));
         }},
        {"player note and stickers 1, 2 and 4 at the seat rectangle",
         fragment({"<player-note><pos x=\"5\" y=\"6\"/>", kFolded, "</player-note>",
                   "<player-sticker-1><pos x=\"1\" y=\"1\"/></player-sticker-1>",
                   "<player-sticker-2><pos x=\"2\" y=\"2\"/></player-sticker-2>",
                   "<player-sticker-4><pos x=\"4\" y=\"4\"/></player-sticker-4>"}),
         [](auto& one, auto&, auto& first, auto&) {
             // The note has one place per seat and not one per view, measured from the seat
             // rectangle.
             EXPECT_EQ(box(one.places[8]), "345,426 100x20");
             EXPECT_EQ(colourOf(first.playerNoteImage), kFoldedColour);
             for (const Poker::gui::CSeatPlaceVariant* view : {&one.others, &one.own})
             {
                 EXPECT_EQ(place(*view, "sticker-1"), "341,421 100x20");
                 EXPECT_EQ(place(*view, "sticker-2"), "342,422 100x20");
                 // Stickers are read by rising number until one is missing. Number 3 is not there,
                 // so number 4 is not reached.
                 EXPECT_EQ(place(*view, "sticker-3"), "none");
             }
         }},
        {"only sticker 2: no sticker", "<player-sticker-2><pos x=\"2\" y=\"2\"/></player-sticker-2>",
         [](auto& one, auto&, auto&, auto&) {
             // The count starts at 1, so without the first sticker the second one is not looked
             // at.
             EXPECT_EQ(place(one.others, "sticker-1"), "none");
             EXPECT_EQ(place(one.own, "sticker-1"), "none");
         }},
        {"share prize at the text anchor (own: the normal result), its own variant at the own anchor",
         fragment({"<share-prize><pos x=\"1\" y=\"2\"/>", kActive, "</share-prize>",
                   "<own-share-prize><pos x=\"3\" y=\"4\"/>", kFolded, "</own-share-prize>"}),
         [](auto& one, auto&, auto& first, auto&) {
             EXPECT_EQ(box(one.others.playerPlaces[4]), "341,422 100x20");
             EXPECT_EQ(box(one.own.playerPlaces[4]), "303,404 100x20");
             EXPECT_EQ(colourOf(first.others.sharePrizeImage), kActiveColour);
             EXPECT_EQ(colourOf(first.own.sharePrizeImage), kFoldedColour);
         }},
        {"share prize type: not moved to its anchor point; the own font",
         "<share-prize-type><pos x=\"1\" y=\"2\" w=\"81\" align=\"center\"/><font size=\"8\"/></share-prize-type>"
         "<own-share-prize-type><pos x=\"3\" y=\"4\"/><font size=\"6\"/></own-share-prize-type>",
         [](auto& one, auto&, auto& first, auto&) {
             // The width 81 is taken over, but x stays 340 + 1 = 341. The shift by 40 that the
             // action text gets from the same alignment is not applied here.
             EXPECT_EQ(box(one.others.playerPlaces[5]), "341,422 81x20");
             EXPECT_EQ(box(one.own.playerPlaces[5]), "303,404 100x20");
             EXPECT_EQ(first.others.sharePrizeTypeFont.pointSize(), 8.0);
             EXPECT_EQ(first.own.sharePrizeTypeFont.pointSize(), 6.0);
         }},
        {"pro player and run it twice at the seat rectangle in both views",
         fragment({"<pro-player><pos x=\"1\" y=\"2\"/>", kActive, "</pro-player>",
                   "<own-pro-player><pos x=\"3\" y=\"4\"/>", kFolded, "</own-pro-player>",
                   "<run-it-twice-player><pos x=\"5\" y=\"6\"/>", kAbsent, "</run-it-twice-player>"}),
         [](auto& one, auto&, auto& first, auto&) {
             EXPECT_EQ(box(one.others.playerPlaces[6]), "341,422 100x20");
             // The own element moves the place, but the anchor is still the seat rectangle: 340 +
             // 3 = 343, not 303.
             EXPECT_EQ(box(one.own.playerPlaces[6]), "343,424 100x20");
             EXPECT_EQ(colourOf(first.own.proPlayerImage), kFoldedColour);
             EXPECT_EQ(colourOf(first.others.proPlayerImage), kActiveColour);
             EXPECT_EQ(box(one.others.playerPlaces[10]), "345,426 100x20");
             EXPECT_EQ(box(one.own.playerPlaces[10]), "345,426 100x20");
             EXPECT_EQ(colourOf(first.own.runItTwiceImage), kAbsentColour);
         }},
        {"bounty, its background and reward",
         fragment({"<bounty><pos x=\"1\" y=\"2\"/>", kActive, "</bounty>", "<bounty-bg><pos x=\"3\" y=\"4\"/>", kFolded,
                   "</bounty-bg>", "<bounty-reward><pos x=\"5\" y=\"6\"/><font size=\"9\"/></bounty-reward>",
                   "<own-bounty-reward><pos x=\"7\" y=\"8\"/><font size=\"7\"/></own-bounty-reward>"}),
         [](auto& one, auto&, auto& first, auto&) {
             EXPECT_EQ(box(one.own.playerPlaces[7]), "341,422 100x20");
             EXPECT_EQ(box(one.own.playerPlaces[8]), "343,424 100x20");
             EXPECT_EQ(box(one.others.playerPlaces[9]), "345,426 100x20");
             // The own reward is measured from the seat rectangle as well: 340 + 7 and 420 + 8.
             EXPECT_EQ(box(one.own.playerPlaces[9]), "347,428 100x20");
             EXPECT_EQ(colourOf(first.own.bountyImage), kActiveColour);
             EXPECT_EQ(colourOf(first.own.bountyBgImage), kFoldedColour);
             EXPECT_EQ(first.others.bountyRewardFont.pointSize(), 9.0);
             EXPECT_EQ(first.own.bountyRewardFont.pointSize(), 7.0);
         }},
        {"win animation start and end at the seat rectangle",
         "<win-animation><start-pos><pos x=\"1\" y=\"2\"/></start-pos><end-pos><pos x=\"3\" y=\"4\"/></end-pos>"
         "</win-animation>",
         [](auto& one, auto&, auto&, auto&) {
             // Index 6 is the start of the animation and index 7 its end. Both views have the same
             // places.
             EXPECT_EQ(box(one.others.chinesePlaces[6]), "341,422 100x20");
             EXPECT_EQ(box(one.own.chinesePlaces[6]), "341,422 100x20");
             EXPECT_EQ(box(one.own.chinesePlaces[7]), "343,424 100x20");
         }},
        {"statistics without reversed", "<statistics_params/>",
         [](auto&, auto&, auto& first, auto& second) {
             EXPECT_FALSE(first.statisticsReversed);
             EXPECT_FALSE(second.statisticsReversed);
         }},
        {"statistics reversed", "<statistics_params reversed=\"true\"/>",
         [](auto&, auto&, auto& first, auto& second) {
             // Template 2 has no such element and so takes the value from its parent.
             EXPECT_TRUE(first.statisticsReversed);
             EXPECT_TRUE(second.statisticsReversed);
         }},
        {"avatar on top in capitals; the own view follows", "<avatar top-on-seat=\"TRUE\"/>",
         [](auto&, auto&, auto& first, auto&) {
             // This flag is read without regard to case, unlike capitalize and adjust-font, for
             // which "TRUE" is false.
             EXPECT_TRUE(first.others.avatarTopOnSeat);
             EXPECT_TRUE(first.own.avatarTopOnSeat);
         }},
        {"avatar yes is false; the own avatar's own value", "<avatar top-on-seat=\"yes\"/><own-avatar top-on-seat=\"True\"/>",
         [](auto&, auto&, auto& first, auto&) {
             EXPECT_FALSE(first.others.avatarTopOnSeat);
             EXPECT_TRUE(first.own.avatarTopOnSeat);
         }},
        {"own avatar false and unreadable", "<avatar top-on-seat=\"true\"/><own-avatar top-on-seat=\"maybe\"/>",
         [](auto&, auto&, auto& first, auto&) {
             EXPECT_TRUE(first.others.avatarTopOnSeat);
             // An unreadable word leaves the fallback in place. For the own avatar that is the
             // normal view's value, here true; for the normal avatar it is false, as the case with
             // "yes" shows.
             EXPECT_TRUE(first.own.avatarTopOnSeat);
         }},
    };
    for (const ElementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        useTemplateOne(c.fragment);
        const std::unique_ptr<Loaded> loaded = loadAll();
        // The second template needs no check of its own, because loadAll sets it together with the
        // first.
        ASSERT_TRUE(loaded->one != nullptr && loaded->two != nullptr && loaded->first != nullptr);
        c.check(*loaded->one, *loaded->two, *loaded->first, *loaded->second);
    }
}

TEST_F(TableGraphicsPlayerElementsTest, TheChildTemplateOverridesTheStatisticsAndStickersAppend)
{
    // Template 2 says its own; a second template of id 1 reads template 1's element again and
    // adds its stickers after the first ones.
    useChangedSkin([](const std::string& text) {
        // Two stickers and a true flag go into template 1, so that both can be seen again in
        // templates which name it as their parent.
        std::string changed = replaced(text, kTemplateOneTail,
                                       "<statistics_params reversed=\"true\"/>"
                                       "<player-sticker-1><pos x=\"1\" y=\"1\"/></player-sticker-1>"
                                       "<player-sticker-2><pos x=\"2\" y=\"2\"/></player-sticker-2>" +
                                           kTemplateOneTail);
        // The flag needs the exact word "true", so "TRUE" means false. Template 2 thus replaces
        // its parent's true with a false of its own.
        changed = replaced(changed, "<player id=\"2\" templateId=\"1\">",
                           "<player id=\"2\" templateId=\"1\"><statistics_params reversed=\"TRUE\"/>");
        // A template that names its own id as parent is allowed here, because a template 1 has
        // been stored by the time it is read. The new record then takes the place of the old one.
        return replaced(changed, kPlayersEnd, "<player id=\"1\" templateId=\"1\"/>" + kPlayersEnd);
    });
    tablegraphicstest::LoadTarget t = target('H', false);
    loadPlayers(*t.data, 10);
    EXPECT_TRUE(t.data->seatTemplates.at(1).statisticsReversed);
    EXPECT_FALSE(t.data->seatTemplates.at(2).statisticsReversed);
    const CSeatGraphicsData* one = seatOf(*t.data, 1);
    ASSERT_NE(one, nullptr);
    // The second reading goes on counting where the first one stopped, so sticker 3 has the place
    // of sticker 1 and sticker 4 that of sticker 2. Nothing is added beyond that.
    EXPECT_EQ(place(one->others, "sticker-3"), "341,421 100x20");
    EXPECT_EQ(place(one->others, "sticker-4"), "342,422 100x20");
    EXPECT_EQ(place(one->own, "sticker-4"), "342,422 100x20");
    EXPECT_EQ(place(one->own, "sticker-5"), "none");
}

// Each action that has a balloon picture on the table needs a place in the template, either its
// own or the default one. The cases take away pictures and places in turn to show where this check
// fails.
TEST_F(TableGraphicsPlayerElementsTest, BalloonPlacesAndTheirCheck)
{
    // The table's balloon pictures: fold and call (twice); the fourth names no action and has no
    // picture.
    const std::string tableDefault = "<balloon src=\"img/tablegraphics/balloon_fold.png\"/>";
    const std::string tableFold = "<balloon type=\"pa.fold\" src=\"img/tablegraphics/balloon_fold.png\"/>";
    const std::string tableCall = "<balloon type=\"pa.call\" src=\"img/tablegraphics/balloon_call.png\"/>";
    const std::string tableCall2 = "<balloon type=\"pa.call\" src=\"img/tablegraphics/balloon_call2.png\"/>";
    // The two texts below are places in template 1's list, while the four above are pictures of
    // the table. Removing one kind or the other is what separates the cases.
    const std::string ownDefault = "<balloon x=\"10\" y=\"-28\"/>";
    const std::string ownCall = "<balloon type=\"pa.call\" x=\"14\" y=\"-32\"/>";
    // The changes are pairs of old and new text. An empty error means that the load must succeed;
    // the last two fields then give the places of seat 1 for the default action and for fold.
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> changes;
        std::string error;
        std::string action0;
        std::string fold;
    };
    // The default place is 340 + 10 = 350 and 420 - 28 = 392. Without it, call fails once its own
    // place is gone too, while fold still has one. The default picture needs the default place.
    // Renaming the list removes both it and the own element, so fold is the first action without a
    // place; a table without pictures asks for none.
    const Case cases[] = {
        {"default present", {}, "", "350,392 100x20", "352,390 100x20"},
        {"every table action has its own", {{ownDefault, ""}}, "", "none", "352,390 100x20"},
        {"call missing", {{ownDefault, ""}, {ownCall, ""}}, "Action ballooon position absent for 'pa.call'", "", ""},
        {"an unknown type counts as the default",
         {{ownDefault, "<balloon type=\"pa.no-such\" x=\"1\" y=\"1\"/>"}, {ownCall, ""}}, "", "341,421 100x20",
         "352,390 100x20"},
        {"the table has only the default picture",
         {{tableFold, tableDefault}, {tableCall, ""}, {tableCall2, ""}, {ownDefault, ""}},
         "Action ballooon position absent for 'pa.none'", "", ""},
        {"no balloons at all",
         {{"<infoballoons>\n            " + ownDefault, "<nothing>"}, {"</infoballoons>\n          <owninfoballoon x=\"16\" y=\"-34\"/>", "</nothing>"}},
         "Action ballooon position absent for 'pa.fold'", "", ""},
        {"no balloons at all at a table without pictures",
         {{tableFold, ""}, {tableCall, ""}, {tableCall2, ""}, {"<infoballoons>\n            " + ownDefault, "<nothing>"},
          {"</infoballoons>\n          <owninfoballoon x=\"16\" y=\"-34\"/>", "</nothing>"}},
         "", "none", "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin([&](const std::string& text) {
            std::string changed = replaced(text, "<infoimg x=\"340\" y=\"420\" w=\"120\" h=\"60\"/>",
                                           "<infoimg x=\"340\" y=\"420\" w=\"120\" h=\"60\"/>"
                                           "<owninfoimg x=\"300\" y=\"400\" w=\"120\" h=\"60\"/>");
            // The pairs are applied in their order, each to the result of the one before.
            for (const auto& [from, to] : c.changes)
                changed = replaced(changed, from, to);
            return changed;
        });
        // The whole load: the table's balloon pictures come first.
        tablegraphicstest::LoadTarget t = target('H', false);
        // This runs the full load and not just the two steps of loadPlayers, because the check
        // compares the places with the table's pictures, which must be there already.
        const std::string error = loadError(*t.data);
        if (!c.error.empty())
        {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // The check runs before the template is stored, so a failure leaves no record for
            // template 1.
            EXPECT_EQ(t.data->seatTemplates.count(1), 0u);
            continue;
        }
        ASSERT_EQ(error, "");
        const CSeatGraphicsData* one = seatOf(*t.data, 1);
        ASSERT_NE(one, nullptr);
        // The number in the name is the action: 0 is the default place and 1 is fold.
        EXPECT_EQ(place(one->others, "action-0"), c.action0);
        EXPECT_EQ(place(one->others, "action-1"), c.fold);
        if (c.fold != "none")
        {
            // The own view: the list at the own anchor, then the own single element as the default.
            EXPECT_EQ(place(one->own, "action-1"), "312,370 100x20");
            // The list's default would give 310,372 at the own anchor. The single own element
            // replaces it with 300 + 16 = 316 and 400 - 34 = 366.
            EXPECT_EQ(place(one->own, "action-0"), "316,366 100x20");
        }
        else
        {
            // The own view has no default place either, because the renamed elements included its
            // single one.
            EXPECT_EQ(place(one->own, "action-0"), "none");
        }
    }
}

// The insurance elements are more lenient than the other ones: a missing child ends the reading of
// that one element, and the rest of the template is read as usual.
TEST_F(TableGraphicsPlayerElementsTest, EachInsuranceGroupFailsAloneAndLoadingGoesOn)
{
    // The expected values come in pairs, normal view first and own view second: the shield's
    // place, its picture and the place of the claim text.
    struct Case
    {
        const char* name;
        std::string fragment;
        std::string shield;
        std::string ownShield;
        std::string image;
        std::string ownImage;
        std::string claim;
        std::string ownClaim;
    };
    // These places start as zeros and not as the no-position marker, so an element that was not
    // read shows up as an empty box at 0,0.
    const std::string unset = "0,0 0x0";
    // The place is read before the picture. An element without a picture therefore still moves the
    // shield, while one without a place changes nothing, even if it has a picture. The claim text
    // needs its font for an own place: without it the own view keeps the normal element at its own
    // anchor, 300 + 1 + 10 = 311.
    const Case cases[] = {
        {"shield without a picture keeps its place", "<insurance-shield><pos x=\"1\" y=\"2\"/></insurance-shield>",
         "341,422 100x20", "341,422 100x20", "null", "null", unset, unset},
        {"shield without a place", fragment({"<insurance-shield>", kActive, "</insurance-shield>"}), unset, unset, "null",
         "null", unset, unset},
        {"own shield without a picture keeps the normal one",
         fragment({"<insurance-shield><pos x=\"1\" y=\"2\"/>", kActive, "<img-anim src=\"img/tablegraphics/player_folded.png\"/>",
                   "</insurance-shield><own-insurance-shield><pos x=\"3\" y=\"4\"/></own-insurance-shield>"}),
         "341,422 100x20", "343,424 100x20", kActiveColour, kActiveColour, unset, unset},
        {"own shield without a place keeps the normal place and picture",
         fragment({"<insurance-shield><pos x=\"1\" y=\"2\"/>", kActive, "</insurance-shield>",
                   "<own-insurance-shield>", kFolded, "</own-insurance-shield>"}),
         "341,422 100x20", "341,422 100x20", kActiveColour, kActiveColour, unset, unset},
        {"own shield with its own picture",
         fragment({"<insurance-shield><pos x=\"1\" y=\"2\"/>", kActive, "</insurance-shield>",
                   "<own-insurance-shield><pos x=\"3\" y=\"4\"/>", kFolded, "</own-insurance-shield>"}),
         "341,422 100x20", "343,424 100x20", kActiveColour, kFoldedColour, unset, unset},
        {"claim text without a place", "<insurance-claim-text><font size=\"9\"/></insurance-claim-text>", unset, unset,
         "null", "null", unset, unset},
        {"claim text, and its own variant without a font",
         "<insurance-claim-text><pos x=\"1\" y=\"2\" w=\"20\" align=\"center\"/><font size=\"9\"/></insurance-claim-text>"
         "<own-insurance-claim-text><pos x=\"5\" y=\"6\"/></own-insurance-claim-text>",
         unset, unset, "null", "null", "351,422 20x20", "311,402 20x20"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The avatar after the insurance elements shows that the template was read to its end.
        useTemplateOne(c.fragment + "<avatar top-on-seat=\"true\"/>");
        // No exception is expected for any of these fragments; one would leave loadAll and fail
        // the test.
        const std::unique_ptr<Loaded> loaded = loadAll();
        ASSERT_TRUE(loaded->one != nullptr && loaded->first != nullptr);
        const CSeatGraphicsData& one = *loaded->one;
        const CSeatTemplateGraphicsData& first = *loaded->first;
        EXPECT_TRUE(first.others.avatarTopOnSeat);
        // Index 8 holds the shield and index 9 the claim text. The shield is measured from the
        // seat rectangle in both views, so its own place starts at 343 and not at 303.
        EXPECT_EQ(box(one.others.chinesePlaces[8]), c.shield);
        EXPECT_EQ(box(one.own.chinesePlaces[8]), c.ownShield);
        EXPECT_EQ(colourOf(first.others.insuranceShieldImage), c.image);
        EXPECT_EQ(colourOf(first.own.insuranceShieldImage), c.ownImage);
        EXPECT_EQ(box(one.others.chinesePlaces[9]), c.claim);
        EXPECT_EQ(box(one.own.chinesePlaces[9]), c.ownClaim);
    }
    // The animated shield picture goes with the normal one into both views.
    useTemplateOne(fragment({"<insurance-shield><pos x=\"1\" y=\"2\"/>", kActive,
                             "<img-anim src=\"img/tablegraphics/player_folded.png\"/></insurance-shield>"}));
    const std::unique_ptr<Loaded> loaded = loadAll();
    ASSERT_NE(loaded->first, nullptr);
    // The own view has no shield element here, so the picture can only have come from the normal
    // one.
    EXPECT_EQ(colourOf(loaded->first->own.insuranceShieldAnimImage), kFoldedColour);
    // The own claim text without a font left its font the default one.
    useTemplateOne("<insurance-claim-text><pos x=\"1\" y=\"2\"/><font size=\"9\"/></insurance-claim-text>"
                   "<own-insurance-claim-text><pos x=\"5\" y=\"6\"/></own-insurance-claim-text>");
    const std::unique_ptr<Loaded> claim = loadAll();
    ASSERT_NE(claim->first, nullptr);
    EXPECT_EQ(claim->first->others.insuranceClaimTextFont.pointSize(), 9.0);
    // The own font is not taken from the normal text, although the own place is: the place is
    // usable but the font has its default size, not 9.
    EXPECT_EQ(claim->first->own.insuranceClaimTextFont.pointSize(), Poker::scl::CFontDescription().pointSize());
}

// The opposite of the insurance elements: here a missing child is an error that ends the whole
// load.
TEST_F(TableGraphicsPlayerElementsTest, MissingRequiredChildrenEndTheLoad)
{
    struct Case
    {
        const char* name;
        std::string fragment;
    };
    // Each fragment lacks one required child and is otherwise small, so that child is the reason
    // for the failure.
    const Case cases[] = {
        {"ratings without pos", fragment({"<ratings><imgm cols=\"1\" rows=\"1\">", kActive, "</imgm></ratings>"})},
        {"level image without pos", "<level-image/>"},
        {"player note without picture", "<player-note><pos x=\"5\" y=\"6\"/></player-note>"},
        {"sticker without pos", "<player-sticker-1/>"},
        {"share prize without picture", "<share-prize><pos x=\"1\" y=\"1\"/></share-prize>"},
        {"own bounty without picture", "<own-bounty><pos x=\"1\" y=\"1\"/></own-bounty>"},
        {"bounty reward without font", "<bounty-reward><pos x=\"1\" y=\"1\"/></bounty-reward>"},
        {"win animation without its end", "<win-animation><start-pos><pos x=\"1\" y=\"1\"/></start-pos></win-animation>"},
        {"chat popup picture without img", "<chat-msg-popup-img-2/>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useTemplateOne(c.fragment);
        tablegraphicstest::LoadTarget t = target('H', false);
        // The test asks for the XML error type itself. Another exception is not caught and fails
        // the test, and a load without an exception leaves the flag false.
        bool xmlError = false;
        try
        {
            loadPlayers(*t.data, 10);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            xmlError = true;
        }
        EXPECT_TRUE(xmlError);
        // The record is stored after its last element, so the template is missing whichever
        // element failed.
        EXPECT_EQ(t.data->seatTemplates.count(1), 0u);
    }
    // What was written before the failure stays: the note's place.
    useTemplateOne("<player-note><pos x=\"5\" y=\"6\"/></player-note>");
    tablegraphicstest::LoadTarget t = target('H', false);
    // The note has a place but no picture, so the failure comes after the place was read.
    EXPECT_THROW(loadPlayers(*t.data, 10), zad::base::xml::EXmlException);
    const CSeatGraphicsData* one = seatOf(*t.data, 1);
    ASSERT_NE(one, nullptr);
    // Places go straight into the seats while a template is being read, 340 + 5 and 420 + 6 here.
    // After a failed load the seats can therefore hold places of a template that is not in the
    // map.
    EXPECT_EQ(box(one->places[8]), "345,426 100x20");
}

}  // namespace

}  // namespace zad_table_graphics_players_test
