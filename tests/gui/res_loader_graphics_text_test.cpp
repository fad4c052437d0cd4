/*
 * Checks how applyGraphicsText carries a skin node over to a drawn text: the box becomes an anchor
 * point, and font, capitals flag and text are applied. Without a position the call returns false,
 * but flag and text are still set.
 */
#include <gtest/gtest.h>

#include "gui/res_loader.h"
#include "scl/graphics_text.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_graphics_text_test
{

using namespace Poker::gui;
using Poker::scl::CGraphicsText;
using Poker::scl::CPosition;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

class SkinGraphicsText : public skin_test::ClientSkinTest
{
};

// Gives the text as drawn, with capitals applied: "Pot" set on an upper-case object comes back as
// "POT".
std::string shown(const CGraphicsText& drawn)
{
    CStringUtf8 out;
    drawn.getText(out);
    return text(out);
}

TEST_F(SkinGraphicsText, APlacedTextTakesItsAnchorPointFontAndCapitalisation)
{
    CGraphicsText drawn;
    ASSERT_TRUE(m_loader.applyGraphicsText("/layout_dialog/drawn_texts/placed", "straße", drawn));
    // Centred on 20 + 100 / 2, standing on 10 + 30.
    EXPECT_EQ(drawn.currentPosition.x, 70);
    EXPECT_EQ(drawn.currentPosition.y, 40);
    EXPECT_EQ(drawn.currentPosition.hAnchor, CPosition::kAnchorCentre);
    EXPECT_EQ(text(drawn.font().family()), "Tahoma");
    EXPECT_TRUE(drawn.font().bold());
    EXPECT_TRUE(drawn.isUpperCase());
    EXPECT_EQ(shown(drawn), "STRASSE");
}

TEST_F(SkinGraphicsText, WithoutAPositionOnlyCapitalisationAndTextApply)
{
    CGraphicsText drawn(CPosition(1, 2, 3, 4));
    // The family is noted before the call, so the check does not depend on which font is the
    // default.
    const CStringUtf8 family = drawn.font().family();
    EXPECT_FALSE(m_loader.applyGraphicsText("/layout_dialog/drawn_texts/unplaced", "table 7", drawn));
    EXPECT_EQ(drawn.currentPosition.x, 1);
    EXPECT_EQ(drawn.currentPosition.y, 2);
    EXPECT_EQ(text(drawn.font().family()), text(family));
    EXPECT_EQ(shown(drawn), "TABLE 7");
}

TEST_F(SkinGraphicsText, AnUnsizedBoxKeepsItsPointAndANodeWithoutTheFlagKeepsTheCase)
{
    CGraphicsText drawn;
    // Switched on beforehand, since a node without the flag has to leave it as it was.
    drawn.setUpperCase(true);
    // The expected point is read from the same node, so no skin numbers are repeated here.
    CPosition expected;
    ASSERT_TRUE(m_loader.loadPosition("/layout_dialog/drawn_texts/kept", expected));
    ASSERT_TRUE(m_loader.applyGraphicsText("/layout_dialog/drawn_texts/kept", "Pot", drawn));
    // No width was given: a right-anchored point is not moved by one.
    EXPECT_EQ(drawn.currentPosition.x, expected.x);
    EXPECT_EQ(drawn.currentPosition.y, expected.y);
    EXPECT_TRUE(drawn.isUpperCase());
    EXPECT_EQ(shown(drawn), "POT");
}

}  // namespace

}  // namespace zad_res_loader_graphics_text_test
