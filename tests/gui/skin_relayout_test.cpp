// A skin applied at a size of its own, then relaid out by the form: the reader scales positions
// and fonts to the size it applies the skin at, and the form is laid out for that size, so the
// relayout scales each of them once more only by the step from there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/static.h"
#include "scl/widget_form.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skin_relayout_test
{

namespace
{

using Poker::scl::CFontDescription;
using Poker::scl::CPosition;
using Poker::scl::CResizePolicy;
using Poker::scl::CSize;

class SkinRelayout : public skin_test::ClientSkinTest
{
};

std::string text(const CPosition& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

TEST_F(SkinRelayout, ASkinAppliedAtAnySizeEndsAtTheSameFontAndPlaceAfterTheRelayout)
{
    // The skin is drawn for 1000 x 600; the window ends at 3000 x 1800 either way.
    const struct
    {
        CSize appliedAt;
        double readPoints;
    } cases[] = {{{1000, 600}, 10.0}, {{1500, 900}, 15.0}, {{2000, 1200}, 20.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.appliedAt.width);
        scaleTo(1000, 600, c.appliedAt.width, c.appliedAt.height);
        CFontDescription font;
        ASSERT_TRUE(m_loader.loadFont("/scaled_dialog/tall_font", font));
        EXPECT_DOUBLE_EQ(font.pointSize(), c.readPoints);
        EXPECT_DOUBLE_EQ(font.designPointSize(), c.readPoints);
        CPosition position;
        ASSERT_TRUE(m_loader.loadPosition("/scaled_dialog/btn_ok", position));

        Poker::scl::CWidgetForm form;
        form.createTopLevel(nullptr);
        form.setDesignSize(c.appliedAt);
        std::unique_ptr<Poker::scl::IStatic> label(Poker::scl::IStatic::createInstance(0, nullptr));
        label->create(&form, position, zad::base::CStringUtf8("OK"), font, 0, 1);
        auto* control = dynamic_cast<Poker::scl::IControl*>(label.get());
        CResizePolicy proportional(2, 2, 2, 2);
        proportional.roundResults = true;
        control->setResizePolicy(proportional);

        form.formSizeChanged(c.appliedAt, CSize(3000, 1800));
        EXPECT_DOUBLE_EQ(control->window()->font().pointSize(), 30.0);
        EXPECT_EQ(text(control->currentPosition), "30,60 300x120");
        form.formSizeChanged(CSize(3000, 1800), c.appliedAt);
        EXPECT_DOUBLE_EQ(control->window()->font().pointSize(), c.readPoints);
        label.reset();
        form.destroyWindow();
    }
}

}  // namespace

}  // namespace zad_skin_relayout_test
