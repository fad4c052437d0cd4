#include "gui/dialog_default_size.h"

#include <limits>

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_dialog_default_size_test
{

namespace
{

using Poker::gui::DefaultSizeTemplate;
using Poker::gui::TemplateSizeInput;
using Poker::scl::CSize;
using Orientation = DefaultSizeTemplate::Orientation;

TEST(DialogFrameExtents, FramelessMeasuredAndUnmeasurable)
{
    struct Case
    {
        bool valid;
        bool borderless;
        std::optional<CSize> measured;
        CSize expected;
    };
    const Case cases[] = {
        {true, true, CSize(16, 39), CSize(0, 0)},     // a frameless live window has no frame
        {true, false, CSize(16, 39), CSize(16, 39)},  // measured on the live window
        {true, false, std::nullopt, CSize(8, 22)},    // cannot be measured
        {true, false, CSize(0, -3), CSize(8, 22)},
        {false, false, CSize(16, 39), CSize(8, 22)},  // no window to measure
        {false, true, std::nullopt, CSize(0, 0)},     // frameless by the skin, no window yet
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Poker::gui::dialogFrameExtents(c.valid, c.borderless, c.measured), c.expected)
            << c.valid << c.borderless;
    }
}

TemplateSizeInput input(CSize available, CSize frame = CSize(0, 0))
{
    TemplateSizeInput in;
    in.available = available;
    in.frame = frame;
    in.screen = available;
    in.designSize = CSize(400, 600);
    in.minimumSize = CSize(100, 100);
    return in;
}

TEST(DialogTemplateSize, PortraitTemplateOnALandscapeArea)
{
    DefaultSizeTemplate portrait;
    portrait.orientation = Orientation::kPortrait;
    portrait.originalSize = CSize(304, 540);
    TemplateSizeInput in = input(CSize(1920, 1080));
    in.designSize = CSize(304, 540);
    in.screen = CSize(608, 1080);
    // Swapped to 1080 x 1920, which is too tall: 608 x 1080 (no frame), twice the template.
    const auto result = Poker::gui::templateDefaultSize(in, portrait);
    EXPECT_EQ(result.size, CSize(608, 1080));
    EXPECT_EQ(result.minimumSize, CSize(100, 100));
}

TEST(DialogTemplateSize, TableOfTemplates)
{
    struct Case
    {
        const char* name;
        CSize available;
        CSize frame;
        std::optional<double> ratio;
        CSize screen;
        DefaultSizeTemplate sizeTemplate;
        bool hasMinSizeNode;
        CSize designSize;
        CSize expectedSize;
        CSize expectedMinimum;
    };
    auto tmpl = [](Orientation o, bool keep, std::optional<double> factor, std::optional<CSize> original) {
        DefaultSizeTemplate t;
        t.orientation = o;
        t.saveProportions = keep;
        t.screenAreaFactor = factor;
        t.originalSize = original;
        return t;
    };
    const Case cases[] = {
        // Swapped and cut to 608 x 1080, less the frame 600 x 1058; the 16:9 screen gives the
        // width round(1058 / (16 / 9)) = 595; kept proportions take min(595 / 600, 1058 / 1000).
        {"portrait on landscape, framed, 16:9", CSize(1920, 1080), CSize(8, 22), 16.0 / 9.0, CSize(1920, 1080),
         tmpl(Orientation::kPortrait, true, std::nullopt, CSize(600, 1000)), false, CSize(400, 600), CSize(397, 595),
         CSize(100, 100)},
        // Landscape template on a portrait area: swapped to 1920 x 1080, too wide: 1080 x 608.
        {"landscape on portrait", CSize(1080, 1920), CSize(0, 0), std::nullopt, CSize(1080, 608),
         tmpl(Orientation::kLandscape, false, std::nullopt, CSize(540, 304)), false, CSize(400, 600),
         CSize(800, 1200), CSize(100, 100)},
        // No swap when the area already has the template's orientation.
        {"portrait on portrait", CSize(1080, 1920), CSize(0, 0), std::nullopt, CSize(1080, 1920),
         tmpl(Orientation::kPortrait, false, std::nullopt, CSize(540, 960)), false, CSize(100, 100),
         CSize(200, 200), CSize(100, 100)},
        // No aspect type: the screen's proportions (2:1) on a 1000 x 1000 box give H = 500;
        // the factor 0.5 gives 500 x 250 against 1000 x 500: sx = sy = 0.5.
        {"screen proportions and area factor", CSize(1000, 1000), CSize(0, 0), std::nullopt, CSize(2000, 1000),
         tmpl(Orientation::kNone, false, 0.5, CSize(1000, 500)), false, CSize(400, 600), CSize(200, 300),
         CSize(100, 100)},
        // Unequal factors without save-proportions: sx = 2 > sy = 1, so the minimum height
        // becomes round(H / W x 100) = 50.
        {"unequal factors", CSize(800, 400), CSize(0, 0), std::nullopt, CSize(800, 400),
         tmpl(Orientation::kNone, false, std::nullopt, CSize(400, 400)), false, CSize(400, 1200), CSize(800, 1200),
         CSize(100, 50)},
        // The minimum does not fit: without "/min-size" it shrinks to the size...
        {"minimum shrinks", CSize(100, 100), CSize(0, 0), std::nullopt, CSize(100, 100),
         tmpl(Orientation::kNone, true, std::nullopt, CSize(1000, 1000)), false, CSize(400, 600), CSize(40, 60),
         CSize(40, 60)},
        // ...with it the size grows to the minimum.
        {"minimum from the skin wins", CSize(100, 100), CSize(0, 0), std::nullopt, CSize(100, 100),
         tmpl(Orientation::kNone, true, std::nullopt, CSize(1000, 1000)), true, CSize(400, 600), CSize(100, 100),
         CSize(100, 100)},
        // An "original-size" without a size leaves the design size.
        {"no original size", CSize(1000, 800), CSize(0, 0), std::nullopt, CSize(1000, 800),
         tmpl(Orientation::kNone, false, std::nullopt, std::nullopt), false, CSize(400, 600), CSize(400, 600),
         CSize(100, 100)},
    };
    for (const Case& c : cases)
    {
        TemplateSizeInput in = input(c.available, c.frame);
        in.aspectRatio = c.ratio;
        in.screen = c.screen;
        in.hasMinSizeNode = c.hasMinSizeNode;
        in.designSize = c.designSize;
        const auto result = Poker::gui::templateDefaultSize(in, c.sizeTemplate);
        EXPECT_EQ(result.size, c.expectedSize) << c.name << ": " << result.size.width << "x" << result.size.height;
        EXPECT_EQ(result.minimumSize, c.expectedMinimum)
            << c.name << ": " << result.minimumSize.width << "x" << result.minimumSize.height;
    }
}

TEST(DialogTemplateSize, HugeFactorsSaturateInsteadOfOverflowing)
{
    DefaultSizeTemplate t;
    t.screenAreaFactor = 1e300;
    t.originalSize = CSize(1, 1);
    TemplateSizeInput in = input(CSize(1000, 1000));
    const auto result = Poker::gui::templateDefaultSize(in, t);
    EXPECT_EQ(result.size.width, std::numeric_limits<std::int32_t>::max());
}

TEST(DialogInitialSize, FirstFittingElseLastUsable)
{
    using Poker::gui::InitialSizeCandidate;
    const CSize frame(8, 22);
    const std::vector<InitialSizeCandidate> sizes{
        {CSize(1600, 1000), std::nullopt}, {std::nullopt, std::nullopt}, {CSize(1000, 700), CSize(800, 600)}};
    EXPECT_EQ(Poker::gui::chooseInitialSize(sizes, CSize(1920, 1080), frame), 0u);
    // 1600 + 8 fits 1608 but 1000 + 22 does not fit 1021.
    EXPECT_EQ(Poker::gui::chooseInitialSize(sizes, CSize(1608, 1021), frame), 2u);
    EXPECT_EQ(Poker::gui::chooseInitialSize(sizes, CSize(640, 480), frame), 2u);
    const std::vector<InitialSizeCandidate> lastUnusable{{CSize(1600, 1000), std::nullopt}, {}};
    EXPECT_EQ(Poker::gui::chooseInitialSize(lastUnusable, CSize(640, 480), frame), std::nullopt);
    EXPECT_EQ(Poker::gui::chooseInitialSize({}, CSize(640, 480), frame), std::nullopt);
}

TEST(DialogNumberedSize, FirstWithinTheAreaElseTheLast)
{
    const std::vector<CSize> sizes{CSize(1280, 900), CSize(1024, 700), CSize(900, 600)};
    EXPECT_EQ(Poker::gui::chooseNumberedSize(sizes, CSize(1920, 1080)), CSize(1280, 900));
    EXPECT_EQ(Poker::gui::chooseNumberedSize(sizes, CSize(1100, 800)), CSize(1024, 700));
    EXPECT_EQ(Poker::gui::chooseNumberedSize(sizes, CSize(640, 480)), CSize(900, 600));
    EXPECT_EQ(Poker::gui::chooseNumberedSize({}, CSize(640, 480)), std::nullopt);
}

}  // namespace

}  // namespace zad_dialog_default_size_test
