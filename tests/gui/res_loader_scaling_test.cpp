/*
 * Checks the loader's layout arithmetic: choosing the aspect type, finding resize rules and
 * applying them to positions, and shifting points by the safe area; a last test covers reading
 * resource files into a buffer. The scaling tests call scaleTo with a design size and a target
 * size, then load a position by path, and the expected numbers follow from the ratio or the
 * difference of the two sizes. The interface idiom, the configured screen size and the string
 * bundle are not part of a loader, so the tests set them before the calls that depend on them.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <limits>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/res_loader.h"
#include "gui/safe_area_panel.h"
#include "scl/widget_window.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_scaling_test
{

using namespace Poker::gui;
using Poker::scl::CPosition;
using Poker::scl::CResizePolicy;
using Poker::scl::CSize;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

class SkinScaling : public skin_test::ClientSkinTest
{
};

TEST_F(SkinScaling, AspectTypeFollowsTheScreenLessTheInsets)
{
    struct Case
    {
        int idiom;
        CSize screen;
        std::int32_t insets[4];  // left, top, right, bottom
        std::int32_t expected;
    };
    // With all insets 0 nothing is measured: 2436 x 1125 is close to type 1, yet the phone gets 4
    // and the desktop 9. One pixel of inset is enough to switch measuring on. The portrait case
    // gives (2436 - 44) / 1125 = 2.126, nearer to 2.1653 than to 2.0556, hence 1. When the insets
    // use up a side (100 - 60 - 40 = 0, or 50 - 51 = -1) there is no ratio, and the desktop
    // default 9 is used.
    const Case cases[] = {
        {Poker::cc::kIdiomPhone, {2436, 1125}, {0, 0, 0, 0}, 4},  // no insets: the idiom's default
        {Poker::cc::kIdiomDesktop, {2436, 1125}, {0, 0, 0, 0}, 9},
        {Poker::cc::kIdiomDesktop, {1920, 1080}, {0, 0, 0, 1}, 4},  // 1920 / 1079 = 1.7794
        {Poker::cc::kIdiomDesktop, {1024, 768}, {0, 0, 0, 1}, 9},   // 1.3351
        {Poker::cc::kIdiomDesktop, {2436, 1125}, {0, 44, 0, 0}, 1}, // 2.25, nearest 2.1653
        {Poker::cc::kIdiomDesktop, {1125, 2436}, {0, 44, 0, 0}, 1}, // portrait: the larger side over the smaller
        {Poker::cc::kIdiomDesktop, {100, 50}, {60, 0, 40, 0}, 9},   // nothing left of the width
        {Poker::cc::kIdiomDesktop, {100, 50}, {0, 0, 0, 51}, 9},
    };
    for (const Case& c : cases)
    {
        // Idiom and screen size have to be in place before detectAspectType runs, because that
        // call works out the type.
        Poker::cc::setUiIdiom(c.idiom);
        Poker::scl::setConfiguredScreenSize(c.screen);
        CResLoader loader(&m_provider, nullptr);  // the default shape is decided once per reader
        loader.setSafeAreaInsets(c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        loader.detectAspectType(nullptr);
        EXPECT_EQ(loader.aspectType(), c.expected) << c.screen.width << "x" << c.screen.height << " inset "
                                                   << c.insets[0] << "," << c.insets[1] << "," << c.insets[3];
    }
}

TEST_F(SkinScaling, DefaultAspectTypeIsDecidedOnce)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    m_loader.detectAspectType(nullptr);
    EXPECT_EQ(m_loader.aspectType(), 4);
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    m_loader.detectAspectType(nullptr);
    // A fresh loader on a desktop would answer 9, as the table in the test above shows; this one
    // keeps the 4 it settled on as a phone.
    EXPECT_EQ(m_loader.aspectType(), 4);
}

TEST_F(SkinScaling, ResizeRulesScalePositions)
{
    struct Case
    {
        const char* node;
        CSize target;
        CPosition expected;  // x, y, width, height
    };
    // The design size is 1000 x 600, so 1500 x 900 means the ratio 1.5 and the differences 500 and
    // 300. At 1500 x 600 the ratios are 1.5 and 1: "proportional" still moves x from 10 to 15 but
    // keeps its width of 100, while "proportional_pos" uses the smaller ratio for x as well. A
    // step applies from its "from" ratio upwards, so 1.1 stays below the first step at 1.2 and
    // gives a plain 110. Snapping covers a gap of one pixel but not of three.
    const Case cases[] = {
        {"/scaled_dialog/btn_ok", {1500, 900}, {15, 30, 150, 60}},        // "K" everywhere, from the dialog
        {"/scaled_dialog/moving", {1500, 900}, {510, 310, 100, 40}},       // "D" moves by the difference
        {"/scaled_dialog/proportional", {1500, 600}, {15, 10, 100, 40}},   // lengths take the smaller ratio
        {"/scaled_dialog/proportional_pos", {1500, 600}, {10, 10, 100, 40}},
        {"/scaled_dialog/stepped", {1500, 900}, {0, 0, 135, 135}},         // 150 x 0.9
        {"/scaled_dialog/stepped", {2500, 1500}, {0, 0, 200, 200}},        // 250 x 0.8
        {"/scaled_dialog/stepped", {1100, 660}, {0, 0, 110, 110}},         // below every step
        {"/scaled_dialog/shrinking", {500, 300}, {0, 0, 55, 20}},          // ratio 0.5 reaches "from" 0.5
        {"/scaled_dialog/snapping", {1500, 900}, {0, 0, 1500, 20}},        // 1499 snaps to the current width
        {"/scaled_dialog/not_snapping", {1500, 900}, {0, 0, 1497, 20}},    // three pixels off: kept
        {"/scaled_dialog/btn_ok", {1000, 600}, {10, 20, 100, 40}},         // no scaling at the design size
        {"/layout_dialog/loose/label", {1500, 900}, {1010, 1005, 100, 20}}, // no rule anywhere up the tree
    };
    for (const Case& c : cases)
    {
        // Each case sets its own target, replacing the one left by the case before.
        scaleTo(1000, 600, c.target.width, c.target.height);
        CPosition position;
        ASSERT_TRUE(m_loader.loadPosition(c.node, position)) << c.node;
        EXPECT_EQ(position, c.expected) << c.node << " at " << c.target.width << "x" << c.target.height << ": "
                                        << position.x << "," << position.y << " " << position.width << "x"
                                        << position.height;
    }
}

TEST_F(SkinScaling, TheSumOfTheOffsetsIsScaledOnce)
{
    scaleTo(1000, 600, 1500, 900);
    CPosition position;
    ASSERT_TRUE(m_loader.loadPosition("/scaled_dialog/moving_group/label", position));
    // (10 + 100, 5 + 50) moved once by the difference (500, 300); each offset moved on its own
    // would give 1110.
    EXPECT_EQ(position.x, 610);
    // Moving by the difference is what makes the order matter: 5 + 50 + 300 = 355, whereas two
    // separate moves would add 300 twice. With a plain factor, scaling the sum or each part gives
    // the same result apart from rounding.
    EXPECT_EQ(position.y, 355);
}

TEST_F(SkinScaling, RuleElementsAreFoundAndRead)
{
    // One rule object is passed to every call, so the checks also show what a call overwrites and
    // what it leaves alone.
    CResizePolicy rule;
    ASSERT_TRUE(m_loader.loadResizeRule("/scaled_dialog/stepped", rule, "resize"));
    // An axis without a letter is kModeKeep. The letter "K" does not mean keep: it is read as
    // kModeFactor, and "D" as kModeDifference.
    EXPECT_EQ(rule.xMode, CResizePolicy::kModeKeep);
    EXPECT_EQ(rule.widthMode, CResizePolicy::kModeFactor);
    EXPECT_TRUE(rule.roundResults);
    EXPECT_EQ(text(rule.scalingTemplate), "img/variants/a.png");
    ASSERT_EQ(rule.steps().size(), 2u);
    EXPECT_FLOAT_EQ(rule.steps()[0].from, 1.2f);
    EXPECT_FLOAT_EQ(rule.steps()[1].factor, 0.8f);

    // An ancestor's rule, and the rule element itself.
    ASSERT_TRUE(m_loader.loadResizeRule("/scaled_dialog/btn_ok", rule, "resize"));
    EXPECT_EQ(rule.yMode, CResizePolicy::kModeFactor);
    // The two steps read from "stepped" are gone, so a successful read replaces the whole rule and
    // does not merge into it.
    EXPECT_TRUE(rule.steps().empty());
    ASSERT_TRUE(m_loader.loadResizeRule("/scaled_dialog/moving/resize", rule, "resize"));
    EXPECT_EQ(rule.xMode, CResizePolicy::kModeDifference);
    EXPECT_EQ(rule.widthMode, CResizePolicy::kModeKeep);

    // "resize-alt" of its own; none anywhere leaves the rule.
    ASSERT_TRUE(m_loader.loadResizeRule("/scaled_dialog/moving_group/label", rule, "resize-alt"));
    EXPECT_EQ(rule.heightMode, CResizePolicy::kModeDifference);
    EXPECT_FALSE(m_loader.loadResizeRule("/scaled_dialog/btn_ok", rule, "resize-alt"));
    // Still the value read from "resize-alt" of the label: a search that finds nothing returns
    // false and does not reset the rule, so callers must look at the result.
    EXPECT_EQ(rule.heightMode, CResizePolicy::kModeDifference);
    EXPECT_FALSE(m_loader.loadResizeRule("/layout_dialog/loose/label", rule, "resize"));
    // A null element answers false, while a path without a node throws, as "/rules/nowhere" does
    // below.
    EXPECT_FALSE(m_loader.readResizeRule(zad::base::xml::CXmlElem(), rule, "resize"));

    // Unknown letters and flags count as none.
    ASSERT_TRUE(m_loader.loadResizeRule("/rules/odd_letters", rule, "resize"));
    EXPECT_EQ(rule.xMode, CResizePolicy::kModeKeep);
    EXPECT_EQ(rule.yMode, CResizePolicy::kModeKeep);
    EXPECT_EQ(rule.widthMode, CResizePolicy::kModeKeep);
    EXPECT_EQ(rule.heightMode, CResizePolicy::kModeFactor);
    EXPECT_FALSE(rule.applyToScaled);
    // This flag is still read from the same element, so one odd value does not spoil the others.
    EXPECT_TRUE(rule.saveProportions);

    EXPECT_THROW(m_loader.loadResizeRule("/rules/no_from", rule, "resize"), zad::base::xml::EAttributeNotFound);
    EXPECT_THROW(m_loader.loadResizeRule("/rules/bad_factor", rule, "resize"), zad::base::EConversionException);
    EXPECT_THROW(m_loader.loadResizeRule("/rules/nowhere", rule, "resize"), zad::base::xml::EElementNotFound);
    // NaN is refused at reading like text that is no number. Every ordered comparison with NaN is
    // false, so it would slip past later checks against limits.
    EXPECT_THROW(m_loader.loadResizeRule("/rules/nan_factor", rule, "resize"), zad::base::EConversionException);
}

TEST_F(SkinScaling, HugeNumbersAreHeldAtTheEndsOfTheRange)
{
    // A factor far beyond the float range and a position near the int limit moved by the width
    // difference: both end at the int range's end instead of overflowing.
    scaleTo(1000, 600, 1500, 900);
    CPosition position;
    ASSERT_TRUE(m_loader.loadPosition("/rules/huge_factor", position));
    // The limit has to be applied before the conversion to an integer, because converting a
    // floating-point value outside the integer's range is undefined in C++.
    EXPECT_EQ(position.width, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(position.x, std::numeric_limits<std::int32_t>::max());
}

// A panel embedded in a dialog that keeps the safe area clear.
class SafeAreaPanel : public Poker::scl::CWidgetWindow, public ISafeAreaPanel
{
public:
    // The answer is fixed at construction, so the test can build one panel of each kind.
    SafeAreaPanel(QObject* object, bool ignores) : CWidgetWindow(object, false), m_ignores(ignores) {}
    bool ignoresSafeArea() const override { return m_ignores; }

private:
    bool m_ignores;
};

TEST_F(SkinScaling, SafeAreaShiftsPointsOfTopLevelWindowsAndIgnoringPanels)
{
    m_loader.setSafeAreaInsets(30, 20, 0, 0);
    QWidget topLevel;
    // The child widgets belong to topLevel, which deletes them. The window objects below are
    // declared after it and are therefore destroyed first, while their widgets still exist.
    QWidget* child = new QWidget(&topLevel);
    QWidget* panelChild = new QWidget(&topLevel);
    QWidget* plainPanelChild = new QWidget(&topLevel);
    Poker::scl::CWidgetWindow topWindow(&topLevel, false);
    Poker::scl::CWidgetWindow embedded(child, false);
    SafeAreaPanel panel(panelChild, true);
    SafeAreaPanel plainPanel(plainPanelChild, false);

    struct Case
    {
        const Poker::scl::IWindow* window;
        bool shifted;
    };
    // No window at all is treated like a top-level one. An embedded window is shifted only if it
    // is a panel that ignores the safe area; being a panel is not enough.
    const Case cases[] = {{nullptr, true}, {&topWindow, true}, {&panel, true}, {&embedded, false}, {&plainPanel, false}};
    for (const Case& c : cases)
    {
        Poker::scl::CPoint point(5, 5);
        EXPECT_EQ(m_loader.offsetBySafeArea(c.window, point), c.shifted);
        // The left inset is added to x and the top inset to y: 5 + 30 = 35 and 5 + 20 = 25.
        EXPECT_EQ(point, c.shifted ? Poker::scl::CPoint(35, 25) : Poker::scl::CPoint(5, 5));
    }
    m_loader.setSafeAreaInsets(0, 0, 0, 40);
    Poker::scl::CPoint point(5, 5);
    // A bottom inset does not move a point, so the answer is false even for a top-level window:
    // the result tells whether the point was shifted, not whether the window qualifies.
    EXPECT_FALSE(m_loader.offsetBySafeArea(&topWindow, point));
    EXPECT_EQ(point, Poker::scl::CPoint(5, 5));
}

TEST_F(SkinScaling, ResourceFilesAreReadWholeOrRefused)
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    {
        // The lock covers just the load and is released at the end of the block, before the loader
        // is used.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    std::vector<char> buffer{'o', 'l', 'd'};
    const std::int32_t size = m_loader.loadResToBuffer(buffer, "description.xml");
    EXPECT_GT(size, 0);
    // The returned size is the full length of the buffer, so the old three bytes are gone and no
    // closing zero is added.
    EXPECT_EQ(static_cast<std::size_t>(size), buffer.size());
    EXPECT_EQ(std::string(buffer.data(), 5), "<?xml");

    buffer.assign({'o', 'l', 'd'});
    // Written as try and catch because the message is checked too, with the name as the caller
    // gave it.
    try
    {
        m_loader.loadResToBuffer(buffer, "img/none.bin");
        // ADD_FAILURE lets the test go on, whereas FAIL would return at once and skip the clearing
        // of the shared bundle at the end.
        ADD_FAILURE() << "a missing file was read";
    }
    catch (const zad::base::EOSError& error)
    {
        EXPECT_STREQ(error.what(), "Resource file not found: img/none.bin");
    }
    // A failed read leaves the caller's bytes as they were, unlike the list loaders, which empty
    // their output.
    EXPECT_EQ(buffer, std::vector<char>({'o', 'l', 'd'}));
    {
        zad::base::CCriticalSectionLock lock(global.lock);
        // The bundle outlives this test, so the strings loaded at the start are removed again for
        // the tests that run after it in the same process.
        global.bundle.clear();
    }
}

}  // namespace

}  // namespace zad_res_loader_scaling_test
