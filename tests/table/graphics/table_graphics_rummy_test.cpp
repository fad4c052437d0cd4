// The rummy steps of the table graphics load: the rummy table's places, slots, labels and frames,
// and the practice-mode hints and group marks, read from the test skin (and changed copies of
// it) into a rummy drawing data, and left alone for a poker one.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "protocol/records/table_info.h"
#include "scl/image.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "tests/table/graphics/table_graphics_load_fixture.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_rummy_test
{

namespace
{

using Poker::gui::CTableGraphicsDataRummy;
using Poker::scl::CPosition;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;

// Returns the colour as text, so a failed check prints two readable colours. The halves are whole
// numbers: a picture 20 wide is sampled at x = 10.
std::string centre(const Poker::scl::CImage& image)
{
    return colourName(pixelAt(image, image.width() / 2, image.height() / 2));
}

std::string textOf(const Poker::scl::CGraphicsText& text)
{
    zad::base::CStringUtf8 value;
    text.getText(value);
    return value.c_str();
}

// Every element of that name (self-closing or not) taken out.
std::string withoutElements(std::string text, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        // The opening is searched for without its ">", since attributes may follow the name.
        const std::string open = std::string("<") + name;
        const std::string close = std::string("</") + name + ">";
        std::size_t at = 0;
        while ((at = text.find(open, at)) != std::string::npos)
        {
            // A name can be the start of a longer one: a search for "finish-slot" also hits
            // "<finish-slot-label". Only ">", a space or "/" after the name counts as its end;
            // otherwise the search moves on past the hit and the element stays.
            const char next = text[at + open.size()];
            if (next != '>' && next != ' ' && next != '/')
            {
                at += open.size();
                continue;
            }
            const std::size_t tagEnd = text.find('>', at);
            // Removing "b" from `<a/><b>x</b>c` finds the tag at 4, its ">" at 6 and the closing
            // tag at 8, so end is 12 and `<a/>c` is left. This needs a closing tag for each
            // opening one, no element of the same name inside it, and no ">" in an attribute.
            const std::size_t end = text[tagEnd - 1] == '/' ? tagEnd + 1 : text.find(close, at) + close.size();
            // `at` is not advanced: the text after the element has moved up to this place and is
            // searched next.
            text.erase(at, end - at);
        }
    }
    return text;
}

class TableGraphicsRummyTest : public tablegraphicstest::TableGraphicsLoadTest
{
protected:
    // The data points at the helper, so the helper is declared first and destroyed last. Both live
    // on the heap, so returning the pair by value moves only the owning pointers and the data's
    // pointer stays good.
    struct Rummy
    {
        std::unique_ptr<Poker::gui::CGameDataHelperRummy> helper;
        std::unique_ptr<CTableGraphicsDataRummy> data;
    };
    Rummy rummy()
    {
        Rummy r;
        r.helper = std::make_unique<Poker::gui::CGameDataHelperRummy>(tablegraphicstest::tableDescription('A'), 0,
                                                                      model.get(), false, false);
        r.data = std::make_unique<CTableGraphicsDataRummy>(r.helper.get(), false);
        return r;
    }
};

TEST_F(TableGraphicsRummyTest, TheTestSkinFillsTheRummyPlacesAndPracticeElements)
{
    Rummy r = rummy();
    // An assertion, because after a failed load the many checks below would only repeat the same
    // failure.
    ASSERT_EQ(loadError(*r.data), "");
    const CTableGraphicsDataRummy& d = *r.data;
    CPosition hand(400, 392, 360, 28, CPosition::kAnchorCentre, 0);
    EXPECT_EQ(d.handArea, hand);
    EXPECT_TRUE(d.handArea.widthGiven);
    // The limit equals the width the skin gives the hand area, 360.
    EXPECT_EQ(d.handWidthLimit, 360);
    EXPECT_EQ(d.wildJokerPosition, CPosition(308, 234, 20, 28));
    EXPECT_EQ(d.closedDeckPosition, CPosition(320, 230, 20, 28));
    EXPECT_EQ(d.finishSlot.point(), Poker::scl::CPoint(460, 230));
    EXPECT_EQ(centre(d.finishSlot), "#ffa04063");
    EXPECT_EQ(d.openedDeck.point(), Poker::scl::CPoint(390, 230));
    EXPECT_EQ(centre(d.openedDeck), "#ff6040a3");
    EXPECT_EQ(centre(d.newGroupSlotImage), "#ff40a063");
    EXPECT_EQ(textOf(d.finishSlotLabel), "Finish");
    EXPECT_EQ(d.finishSlotLabel.currentPosition, CPosition(450, 260, 40, 14));
    EXPECT_EQ(textOf(d.newGroupLabel), "New group");
    EXPECT_EQ(textOf(d.openedDeckLabel), "Opened");
    // The frames' hollow middle is a card cell; their border shows the colour.
    EXPECT_EQ(d.closedDeckFrame.point(), Poker::scl::CPoint(300, 202));
    EXPECT_EQ(colourName(pixelAt(d.closedDeckFrame, 5, 5)), "#fff0f013");
    EXPECT_EQ(colourName(pixelAt(d.openedDeckFrame, 5, 5)), "#ff13f0f0");
    EXPECT_EQ(colourName(pixelAt(d.finishSlotFrame, 5, 5)), "#fff013f0");

    EXPECT_EQ(d.jokerHelpBg.point(), Poker::scl::CPoint(236, 188));
    EXPECT_EQ(centre(d.finishSlotHelpBg), "#ffe0e0b3");
    EXPECT_EQ(textOf(d.jokerHelpText), "Wild joker");
    EXPECT_EQ(textOf(d.closedDeckHelpText), "Draw here");
    // Without a place the text is still the skin's.
    EXPECT_EQ(textOf(d.openedDeckHelpText), "Or here");
    EXPECT_EQ(textOf(d.finishSlotHelpText), "Finish here");
    EXPECT_EQ(centre(d.validGroupImage), "#ff20c023");
    EXPECT_EQ(centre(d.invalidGroupImage), "#ffc02023");
    EXPECT_EQ(d.validGroupMarkPosition, CPosition(0, 422, 40, 12, CPosition::kAnchorCentre, 0));
    EXPECT_EQ(d.invalidGroupMarkPosition.hAnchor, CPosition::kAnchorEnd);
    // Placed against the mark by the scene: the skin gives it as it stands ("abs").
    EXPECT_EQ(d.validGroupText.currentPosition.top(), 0);
    EXPECT_EQ(d.validGroupText.currentPosition.width, 40);
    EXPECT_EQ(d.validGroupText.currentPosition.hAnchor, CPosition::kAnchorCentre);
    EXPECT_EQ(textOf(d.validGroupText), "");
}

// The same skin into a poker drawing data: the rummy steps read nothing and fail on nothing.
TEST_F(TableGraphicsRummyTest, APokerTableReadsNoRummyElements)
{
    useChangedSkin([](const std::string& text) {
        // Rummy elements without their required parts would fail a rummy load.
        return withoutElements(text, {"finish-slot-label", "finish-slot-text"});
    });
    tablegraphicstest::LoadTarget poker = target('H', true);
    EXPECT_EQ(loadError(*poker.data), "");
    // The counter-check: the same changed skin does fail for a rummy table, so the poker load
    // passed because it skipped these elements and not because they could be spared.
    Rummy r = rummy();
    EXPECT_NE(loadError(*r.data), "");
}

TEST_F(TableGraphicsRummyTest, MissingElements)
{
    struct Case
    {
        const char* name;
        // The list only refers to its names. They live as long as the `cases` array they are
        // written in, so a copy of a case must not outlive that array.
        std::initializer_list<const char*> removed;
        // The start of the load's error; empty: it loads.
        std::string error;
        // Runs after failed loads too. There it shows how far the load had come, which fixes the
        // order of its steps.
        std::function<void(const CTableGraphicsDataRummy&)> check;
    };
    const Case cases[] = {
        {"the finish slot's label is required", {"finish-slot-label"}, notFound("/table/tablegraphics/finish-slot-label"),
         [](const CTableGraphicsDataRummy& d) {
             // Both pictures are there although the load failed, so they are read before the
             // finish slot's label.
             EXPECT_FALSE(d.openedDeck.isNull());
             EXPECT_FALSE(d.newGroupSlotImage.isNull());
         }},
        {"the new-group slot is required", {"new-group-slot"}, notFound("/table/tablegraphics/new-group-slot"),
         [](const CTableGraphicsDataRummy&) {}},
        {"the opened deck's label and the frames are optional",
         {"opened-deck-label", "closed-deck-frame", "opened-deck-frame", "finish-slot-frame"}, "",
         [](const CTableGraphicsDataRummy& d) {
             EXPECT_EQ(textOf(d.openedDeckLabel), "");
             EXPECT_TRUE(d.closedDeckFrame.isNull());
             EXPECT_TRUE(d.finishSlotFrame.isNull());
         }},
        {"absent places are the default box", {"cards-expand", "wild-joker"}, "",
         [](const CTableGraphicsDataRummy& d) {
             // An absent place is no error and gives the box 0, 0, 100, 20. The closed deck's
             // place, read from an element that is still present, is not affected.
             EXPECT_EQ(d.handArea, CPosition(0, 0, 100, 20));
             EXPECT_EQ(d.wildJokerPosition, CPosition(0, 0, 100, 20));
             EXPECT_EQ(d.closedDeckPosition, CPosition(320, 230, 20, 28));
         }},
        {"no practice element reads no practice field", {"practice"}, "",
         [](const CTableGraphicsDataRummy& d) {
             EXPECT_TRUE(d.jokerHelpBg.isNull());
             EXPECT_TRUE(d.validGroupImage.isNull());
             EXPECT_EQ(textOf(d.jokerHelpText), "");
             EXPECT_TRUE(d.validGroupMarkPosition.isNull());
         }},
        {"a practice element without the finish slot's text fails after what came before",
         {"finish-slot-text"}, notFound("/table/tablegraphics/practice/finish-slot-text"),
         [](const CTableGraphicsDataRummy& d) {
             // The hint pictures, the group pictures and the opened deck's text come before the
             // missing one. The mark's place is read after it and so stays null.
             EXPECT_FALSE(d.finishSlotHelpBg.isNull());
             EXPECT_FALSE(d.invalidGroupImage.isNull());
             EXPECT_EQ(textOf(d.openedDeckHelpText), "Or here");
             EXPECT_EQ(textOf(d.finishSlotHelpText), "");
             EXPECT_TRUE(d.validGroupMarkPosition.isNull());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each pass has to start from the unchanged skin text. The third case must load without an
        // error, which it could not do if the label removed by the first case were still missing.
        useChangedSkin([&](const std::string& text) { return withoutElements(text, c.removed); });
        // New data for each case, so that a field found filled was filled by this load.
        Rummy r = rummy();
        const std::string error = loadError(*r.data);
        // The two kinds need different checks: cutting the error to the length of an empty
        // expectation gives an empty text, which would match whatever error the load returned. A
        // real error is compared by its beginning only.
        if (c.error.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        c.check(*r.data);
    }
}

// A group mark without its picture still has its place and text.
TEST_F(TableGraphicsRummyTest, AGroupMarkWithoutItsPicture)
{
    // Only the picture inside the valid group's mark is taken out; the mark's element stays, with
    // its place and text. The invalid mark is left whole, and its picture has to load as before.
    useChangedSkin([](const std::string& text) {
        return tablegraphicstest::replaced(text, R"(<img src="img/tablegraphics/rummy_group_valid.png"/>)", "");
    });
    Rummy r = rummy();
    ASSERT_EQ(loadError(*r.data), "");
    EXPECT_TRUE(r.data->validGroupImage.isNull());
    EXPECT_EQ(r.data->validGroupMarkPosition.y, 422);
    EXPECT_EQ(r.data->validGroupText.currentPosition.width, 40);
    EXPECT_FALSE(r.data->invalidGroupImage.isNull());
}

}  // namespace

}  // namespace zad_table_graphics_rummy_test
