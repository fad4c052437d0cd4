/*
 * Checks the font description that text parts measure and draw with, from the family name and
 * point size a caller sets to the QFont that Qt receives. A description starts unbuilt; font()
 * builds the QFont on demand, taking style and weight words out of the family name and turning
 * points into pixels, and a setter that alters the result drops it again. The later tests hand
 * such descriptions to CText, a text part without a window, and compare its sizes with Qt's own
 * metrics. The tests share one application object and one registered font file, which the fixture
 * sets up before any font is built.
 */
#include "scl/font_description.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "scl/control_text.h"
#include "scl/font_family.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_font_test
{
namespace
{

using zad::base::CStringUtf8;

// An absolute path: on a machine without this file the suite's set-up fails, because the size
// checks need a family that is really present.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFamily = "DejaVu Sans";

class Fonts : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Qt's font database needs a live application object, so this call has to come before the
        // font file is registered.
        zad::test::application();
        // Registered before the first font is built, which reads the family list once.
        static const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        // addApplicationFont() returns -1 when it cannot load the file. The id is a function-local
        // static, so repeating the suite in one process does not register the font twice.
        ASSERT_GE(id, 0) << kFontFile;
    }
};

// A window's text part without a window.
class CText : public CControlText
{
public:
    // Text goes in and out through these two overrides, while the public flags below stand in for
    // the window state, so a test can switch the font that measureText() picks without any mouse
    // or window events.
    void getText(CStringUtf8& out) const override { out = m_text; }
    void setText(const CStringUtf8& text) override { m_text = text; }
    bool isAltState() const override { return alt; }
    bool isHovered() const override { return hovered; }

    bool alt = false;
    bool hovered = false;

private:
    CStringUtf8 m_text;
};

// Sets family and size only; everything else keeps its default, such as weight 50 and quality 5.
// At 12 points the built font is 16 pixels high.
CFontDescription testFont(double points)
{
    CFontDescription font;
    font.setFamily(kFamily);
    font.setPointSize(points);
    return font;
}

// The weight goes in and out through one variable. A weight word in the name overwrites the value
// passed in, as "Foo Medium" turns 75 into 50; a name without one leaves it alone, as "Futura"
// keeps 75.
TEST_F(Fonts, FamiliesAreCleanedOfStyleAndWeightWords)
{
    // The result depends on this set. "RobotoCondensed" gets its space back because "Roboto
    // Condensed" is listed here, and the passed list keeps the cases independent of the fonts on
    // the machine.
    const QSet<QString> installed = {"Futura", "Roboto", "Roboto Condensed", "Antiqua Sans"};
    struct Case
    {
        const char* family;
        int weightIn;
        const char* expected;
        int weight;
    };
    // Weights are on Qt's 0 to 99 scale: 25 light, 50 normal, 63 demi-bold, 75 bold, 87 black.
    // Some words land on a coarser step than Qt's own names: both spellings of extra light give 25
    // and extra bold gives 75. A hyphen before a weight word stays, as in "Roboto-", while "-It"
    // and "-Reg" go together with theirs.
    const Case cases[] = {
        {"Roboto-BoldItalic", 50, "Roboto-", 75},
        {"RobotoCondensed-Light", 50, "Roboto Condensed-", 25},
        {"Futura Book", 50, "Futura", 50},
        {"Futura", 75, "Futura", 75},
        {"RobotoCondensed", 50, "Roboto Condensed", 50},
        {"Roboto Italic", 75, "Roboto", 75},  // found before any weight word is looked at
        {"Roboto Condensed Bold Italic", 50, "Roboto Condensed", 75},
        {"Roboto-Obl Regular", 50, "Roboto Regular", 50},  // only the first style group goes
        {"Arial", 50, "Arial", 50},
        {"Foo Thin", 50, "Foo", 25},
        {"Foo Extra Light", 50, "Foo", 25},
        {"Foo ExtraLight", 75, "Foo", 25},
        {"Foo Medium", 75, "Foo", 50},
        {"Foo DemiBold", 50, "Foo", 63},
        {"Foo Demi", 50, "Foo", 63},
        {"Foo Extra Bold", 50, "Foo", 75},
        {"Foo Black", 50, "Foo", 87},
        {"Foo-It Light", 50, "Foo", 25},
        {"Foo-Reg", 50, "Foo", 50},
        {"Book Antiqua", 50, "Antiqua", 50},
        {"Foo  Oblique  Sans", 50, "Foo Sans", 50},
        {"", 50, "", 50},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, since the call writes its answer into it.
        int weight = c.weightIn;
        EXPECT_EQ(resolveFontFamily(QString::fromUtf8(c.family), weight, installed).toStdString(), c.expected)
            << c.family;
        EXPECT_EQ(weight, c.weight) << c.family;
    }
}

// font() is const and still builds, so isBuilt() changes on a const object. Ten points are 10 * 96
// / 72 = 13.33 pixels, cut to 13. The resolved family is filled in by the same build.
TEST_F(Fonts, ADefaultDescriptionBuildsThirteenPixelArial)
{
    const CFontDescription description;
    EXPECT_FALSE(description.isBuilt());
    const QFont& font = description.font();
    EXPECT_TRUE(description.isBuilt());
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_STREQ(description.resolvedFamily().c_str(), "Arial");
    EXPECT_EQ(font.weight(), 50);
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_EQ(font.styleStrategy(), QFont::PreferAntialias);
    EXPECT_EQ(description.color(), QColor(0, 0, 0, 255));
    EXPECT_EQ(description.shadowColor(), QColor(0, 0, 0, 0));
    EXPECT_EQ(description.quality(), 5);
    EXPECT_EQ(description.designPointSize(), 10.0);
}

TEST_F(Fonts, BuiltFontsFollowTheDescription)
{
    CFontDescription installed = testFont(12.0);
    installed.setBold(true);
    installed.setUnderline(true);
    installed.setItalic(true);
    // QFontInfo reports the font Qt really matched, whereas QFont::family() only repeats the
    // request. This shows that the registered file is in use and not a substitute.
    EXPECT_EQ(QFontInfo(installed.font()).family(), QString::fromLatin1(kFamily));
    EXPECT_EQ(installed.font().weight(), 75);
    EXPECT_EQ(installed.font().pixelSize(), 16);
    EXPECT_TRUE(installed.font().underline());
    EXPECT_TRUE(installed.font().italic());

    // Words in the family name count for weight but not for slant: "BoldItalic" raises the weight
    // to 75, yet its italic part is only removed. Slant comes from setItalic() alone, as the first
    // half of this test shows.
    CFontDescription styled;
    styled.setFamily("Roboto-BoldItalic");
    EXPECT_EQ(styled.font().family(), QStringLiteral("Roboto-"));
    EXPECT_STREQ(styled.resolvedFamily().c_str(), "Roboto-");
    EXPECT_EQ(styled.font().weight(), 75);
    EXPECT_FALSE(styled.font().italic());

    // Of the values 0 to 6 only 3 switches antialiasing off; the loop runs through the neighbours
    // so that a range check in place of the single value would be noticed.
    for (int quality = 0; quality <= 6; ++quality)
    {
        CFontDescription font;
        font.setQuality(quality);
        EXPECT_EQ(font.font().styleStrategy(), quality == 3 ? QFont::NoAntialias : QFont::PreferAntialias) << quality;
    }
}

// Every description gets the font it describes, whichever fonts were built before it: built
// after its neighbour that differs in one field, and before it.
TEST_F(Fonts, EachDescriptionGetsItsOwnFontWhateverWasBuiltBefore)
{
    struct Case
    {
        const char* name;
        std::function<void(CFontDescription&)> change;
        std::function<bool(const QFont&)> holds;
    };
    // Each entry changes one setting of the base and names a property that only the changed font
    // has. "Foo Black" moves family and weight together, because the weight is read from the name.
    const std::vector<Case> cases = {
        {"bold", [](CFontDescription& f) { f.setBold(true); }, [](const QFont& q) { return q.weight() == 75; }},
        {"italic", [](CFontDescription& f) { f.setItalic(true); }, [](const QFont& q) { return q.italic(); }},
        {"underline", [](CFontDescription& f) { f.setUnderline(true); }, [](const QFont& q) { return q.underline(); }},
        {"no antialiasing", [](CFontDescription& f) { f.setQuality(3); },
         [](const QFont& q) { return q.styleStrategy() == QFont::NoAntialias; }},
        {"size", [](CFontDescription& f) { f.setPointSize(21.0); }, [](const QFont& q) { return q.pixelSize() == 28; }},
        {"weight word", [](CFontDescription& f) { f.setFamily("Foo Black"); },
         [](const QFont& q) { return q.weight() == 87 && q.family() == QStringLiteral("Foo"); }},
    };
    // Tests all six properties at once, so a base font that picked up any of the changes fails,
    // not just one with the property of the current case.
    const auto isBase = [](const QFont& q) {
        return q.weight() == 50 && !q.italic() && !q.underline() && q.styleStrategy() == QFont::PreferAntialias &&
               q.pixelSize() == 16 && q.family() == QString::fromLatin1(kFamily);
    };
    for (const Case& c : cases)
    {
        // Both build orders are needed. If fonts were shared under a key that left out one field,
        // the description built second would get the first one's font, and one order alone would
        // show this on one side only.
        for (bool baseFirst : {true, false})
        {
            CFontDescription base = testFont(12.0);
            CFontDescription changed = testFont(12.0);
            c.change(changed);
            // The result is dropped on purpose: the call only forces the base to be built first.
            // Otherwise changed.font() below is the first build of the two.
            if (baseFirst)
                base.font();
            EXPECT_TRUE(c.holds(changed.font())) << c.name << (baseFirst ? ", after" : ", before") << " its base";
            EXPECT_FALSE(isBase(changed.font())) << c.name;
            EXPECT_TRUE(isBase(base.font())) << c.name << (baseFirst ? ", before" : ", after") << " its change";
        }
    }
}

// Two rules meet here: the conversion cuts towards zero, and the built font then gets at least one
// pixel. So 0.5 points become 0.67, then 0, then 1, and -12 points become -16, then 1. NaN and
// minus infinity also end at 1.
TEST_F(Fonts, PointSizesFromTheSkinNeverGiveAPixelSizeBelowOne)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double points;
        int pixels;
    };
    const Case cases[] = {{10.0, 13}, {7.5, 10}, {0.0, 1}, {0.5, 1}, {-12.0, 1}, {std::nan(""), 1}, {-inf, 1}};
    for (const Case& c : cases)
    {
        CFontDescription font;
        font.setPointSize(c.points);
        EXPECT_EQ(font.font().pixelSize(), c.pixels) << c.points;
    }
    CFontDescription huge;
    huge.setPointSize(1e300);
    // A size too large for 32 bits stops at the largest value instead of wrapping round to a
    // negative one.
    EXPECT_EQ(huge.font().pixelSize(), std::numeric_limits<std::int32_t>::max());

    // The bare conversion has no lower limit of one: -10 points stay negative at -13. The minimum
    // belongs to the building of the font, so other callers can convert negative distances.
    EXPECT_EQ(pointsToPixels(10.0), 13);
    EXPECT_EQ(pointsToPixels(-10.0), -13);
    EXPECT_EQ(pointsToPixels(inf), std::numeric_limits<std::int32_t>::max());
    EXPECT_DOUBLE_EQ(pixelsToPoints(20), 15.0);
}

// A dropped font costs a rebuild at the next font() call, so setting an equal value, or one that
// the QFont does not hold, such as colour, shadow or resize policy, must keep it. A new setter
// that affects the QFont needs an entry here with true.
TEST_F(Fonts, OnlySettersThatChangeTheQtFontDropIt)
{
    struct Case
    {
        const char* name;
        std::function<void(CFontDescription&)> change;
        bool drops;
    };
    const std::vector<Case> cases = {
        {"same family", [](CFontDescription& f) { f.setFamily("Arial"); }, false},
        {"family", [](CFontDescription& f) { f.setFamily("Futura"); }, true},
        {"same size", [](CFontDescription& f) { f.setPointSize(10.0); }, false},
        {"size", [](CFontDescription& f) { f.setPointSize(11.0); }, true},
        {"bold", [](CFontDescription& f) { f.setBold(true); }, true},
        {"same bold", [](CFontDescription& f) { f.setBold(false); }, false},
        {"italic", [](CFontDescription& f) { f.setItalic(true); }, true},
        {"underline", [](CFontDescription& f) { f.setUnderline(true); }, true},
        {"quality", [](CFontDescription& f) { f.setQuality(3); }, true},
        {"same quality", [](CFontDescription& f) { f.setQuality(5); }, false},
        {"regular style", [](CFontDescription& f) { f.setStyle("Regular"); }, false},
        {"style", [](CFontDescription& f) { f.setStyle("Bold"); }, true},
        {"colour", [](CFontDescription& f) { f.setColor(QColor(1, 2, 3)); }, false},
        {"shadow", [](CFontDescription& f) { f.setShadowBlurRadius(4); }, false},
        {"shadow colour", [](CFontDescription& f) { f.setShadowColor(QColor(1, 2, 3)); }, false},
        {"shadow offset", [](CFontDescription& f) { f.setShadowOffset(CPoint(1, 1)); }, false},
        {"resize", [](CFontDescription& f) { f.setResizePolicy(CResizePolicy(2, 2, 2, 2), CResizePolicy()); }, false},
    };
    for (const Case& c : cases)
    {
        CFontDescription font;
        // Built first, as isBuilt() would otherwise be false for every case and the check would
        // say nothing about the setter.
        font.font();
        c.change(font);
        EXPECT_EQ(font.isBuilt(), !c.drops) << c.name;
    }
}

// One description goes through all styles in turn, which shows that each style replaces the last
// one: "Regular" after "Bold Italic" gives plain "Roboto" again. That works only because the base
// family is stored apart from the composed name.
TEST_F(Fonts, StylesAddToTheBaseFamily)
{
    CFontDescription font;
    font.setFamily("Roboto");
    // A style that adds nothing is recognised whatever its case, as "NORMAL" shows, and also when
    // the word is only part of it, as in "SemiRegular".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Bold Italic", "Roboto Bold Italic"}, {"Regular", "Roboto"}, {"NORMAL", "Roboto"},
        {"", "Roboto"},                        {"Light", "Roboto Light"}, {"SemiRegular", "Roboto"},
    };
    for (const auto& [style, family] : cases)
    {
        font.setStyle(style);
        EXPECT_STREQ(font.family().c_str(), family) << style;
        EXPECT_STREQ(font.baseFamily().c_str(), "Roboto");
    }
    font.setStyle("Bold");
    font.setFamily("Futura");
    EXPECT_STREQ(font.baseFamily().c_str(), "Futura");
}

TEST_F(Fonts, CopiesTakeEverythingButTheBuiltFont)
{
    // Only values that differ from the defaults are used, so a field that the copy forgot would
    // show up.
    CFontDescription source = testFont(14.0);
    CResizePolicy resize(1, 1, 2, 2);
    resize.setStep(1.5f, 1.2f);
    source.setResizePolicy(resize, CResizePolicy(2, 0, 0, 2));
    source.setColor(QColor(10, 20, 30, 40));
    source.setShadowOffset(CPoint(2, 3));
    source.setDesignPointSize(12.0);
    source.font();

    // A copy-constructed description has no resolved family at all, while an assigned one keeps
    // its old one until it is built again. Code that reads resolvedFamily() after either has to
    // call font() first.
    const CFontDescription copy(source);
    EXPECT_FALSE(copy.isBuilt());
    EXPECT_TRUE(copy.resolvedFamily().empty());
    EXPECT_STREQ(copy.family().c_str(), kFamily);
    EXPECT_EQ(copy.pointSize(), 14.0);
    EXPECT_EQ(copy.designPointSize(), 12.0);
    EXPECT_EQ(copy.color(), QColor(10, 20, 30, 40));
    EXPECT_EQ(copy.shadowOffset(), CPoint(2, 3));
    EXPECT_EQ(copy.resizePolicy().widthMode, 2);
    EXPECT_EQ(copy.resizePolicy().steps().size(), 1u);
    EXPECT_EQ(copy.altResizePolicy().xMode, 2);

    CFontDescription target;
    target.font();
    target = source;
    EXPECT_FALSE(target.isBuilt());
    EXPECT_STREQ(target.resolvedFamily().c_str(), "Arial");  // until the next build
    // 14 points are 18.67 pixels. The expected 18 shows that the fraction is cut off and not
    // rounded.
    EXPECT_EQ(target.font().pixelSize(), 18);
    EXPECT_STREQ(target.resolvedFamily().c_str(), kFamily);
    EXPECT_EQ(target.altResizePolicy().heightMode, 2);
}

// This goes the other way: the given QFont becomes the built font as it is, and the description's
// fields are read from it. Quality and colour return to their defaults, 5 and opaque black, while
// the resize policy set before stays.
TEST_F(Fonts, AssignFromQFontReadsTheDescriptionBack)
{
    CFontDescription font;
    font.setColor(QColor(1, 2, 3));
    font.setQuality(3);
    font.setResizePolicy(CResizePolicy(1, 0, 0, 0), CResizePolicy());
    QFont pixels(QString::fromLatin1(kFamily));
    pixels.setPixelSize(20);
    pixels.setBold(true);
    pixels.setItalic(true);
    font.assignFromQFont(pixels);
    EXPECT_TRUE(font.isBuilt());
    EXPECT_EQ(font.font(), pixels);
    EXPECT_STREQ(font.family().c_str(), kFamily);
    EXPECT_STREQ(font.baseFamily().c_str(), kFamily);
    // 20 pixels * 72 / 96 gives 15 points, and the design size takes the same value.
    EXPECT_EQ(font.pointSize(), 15.0);
    EXPECT_EQ(font.designPointSize(), 15.0);
    EXPECT_TRUE(font.bold() && font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_EQ(font.quality(), 5);
    EXPECT_EQ(font.color(), QColor(0, 0, 0, 255));
    EXPECT_EQ(font.resizePolicy().xMode, 1);

    // A QFont made with a point size reports -1 from pixelSize(), so the 9 points have to be taken
    // directly and not through the pixel conversion.
    QFont points(QString::fromLatin1(kFamily), 9);
    font.assignFromQFont(points);
    EXPECT_EQ(font.pointSize(), 9.0);
}

// Measures as the text part must: each line's bounding rectangle in the font.
struct Expected
{
    int width = 0;
    int height = 0;
    int lines = 0;
};

// Each line is measured on its own, its width is raised by a quarter and then held to the limit.
// With a limit of 40, a rectangle 35 wide gives 43.75, rounded to 44 and cut to 40. The widest
// line decides the width, and the heights add up.
Expected expectedSize(const QFont& font, const std::vector<QString>& lines, bool wrap, int limit)
{
    const QFontMetrics metrics(font);
    const int flags = Qt::AlignLeft | Qt::TextExpandTabs | (wrap ? Qt::TextWordWrap : 0);
    const int max = std::numeric_limits<int>::max();
    // The height of one line under the same flags. A wrapped rectangle divided by it and rounded
    // gives the number of lines, even when the spacing between lines makes the ratio uneven.
    const int lineHeight = metrics.boundingRect(QRect(0, 0, max, max), flags, QStringLiteral("W")).height();
    Expected expected;
    for (const QString& line : lines)
    {
        const QRect rect = metrics.boundingRect(QRect(0, 0, limit, max), flags, line);
        expected.width = std::max(expected.width, std::min(static_cast<int>(std::lround(rect.width() * 1.25)), limit));
        expected.height += rect.height();
        expected.lines += static_cast<int>(std::lround(static_cast<double>(rect.height()) / lineHeight));
    }
    return expected;
}

TEST_F(Fonts, MeasureTextCountsLinesAndWidensEachLine)
{
    CText text;
    text.setFont(testFont(10.0));
    const QFont& font = text.font().font();
    const int max = std::numeric_limits<int>::max();
    struct Case
    {
        const char* text;
        int limit;
        std::vector<QString> lines;
        bool wrap;
    };
    // A line break anywhere in the text turns wrapping on; without one the text stays on a single
    // line and only its width is cut to the limit. One break at the end adds no line, but an empty
    // line in the middle is kept. A limit of 0 or below means no limit.
    const std::vector<Case> cases = {
        {"Hello table", 0, {"Hello table"}, false},
        {"AB\n", 0, {"AB"}, true},
        {"A\nB", 0, {"A", "B"}, true},
        {"A\n\nB\n", 0, {"A", "", "B"}, true},
        {"\tTabbed", 0, {"\tTabbed"}, false},
        {"A rather long line that wraps", 40, {"A rather long line that wraps"}, false},
        {"First line\nA rather long second line that wraps", 40, {"First line", "A rather long second line that wraps"},
         true},
        {"Wide", -5, {"Wide"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Expected expected = expectedSize(font, c.lines, c.wrap, c.limit > 0 ? c.limit : max);
        CSize size;
        // Starts at a value no measurement gives, so a call that leaves the count unwritten fails.
        std::int32_t lines = -1;
        text.measureText(size, c.text, c.limit, &lines, nullptr);
        EXPECT_EQ(size.width, expected.width);
        EXPECT_EQ(size.height, expected.height);
        EXPECT_EQ(lines, expected.lines);
        if (c.limit > 0)
        {
            EXPECT_LE(size.width, c.limit);
        }
        EXPECT_GT(size.width, 0);
    }

    // Two lines count two, and the text that wraps inside its limit counts more than one.
    CSize size;
    std::int32_t lines = 0;
    text.measureText(size, "A\nB", 0, &lines, nullptr);
    EXPECT_EQ(lines, 2);
    text.measureText(size, "First line\nA rather long second line that wraps", 40, &lines, nullptr);
    EXPECT_GT(lines, 2);

    // Both outputs start with other values because text without content must write zeros, not
    // return early and leave the caller's numbers standing. A lone line break counts as no
    // content.
    for (const char* empty : {"", "\n"})
    {
        lines = 5;
        size = CSize(9, 9);
        text.measureText(size, empty, 0, &lines, nullptr);
        EXPECT_EQ(size, CSize(0, 0)) << empty;
        EXPECT_EQ(lines, 0);
    }
}

TEST_F(Fonts, MeasureTextUsesTheGivenOrTheStateFont)
{
    CText text;
    text.setFont(testFont(10.0));
    text.setAltFont(testFont(20.0));
    text.setHoverFont(testFont(30.0));
    CSize normal;
    CSize alt;
    CSize hover;
    CSize given;
    // This overload takes the font last, and null means the font for the current state. The flags
    // are only ever switched on, so hover is still set when the alternate state is measured, and
    // both are set when the given font has to win.
    text.measureText(normal, "Fold", 0, nullptr);
    text.hovered = true;
    text.measureText(hover, "Fold", 0, nullptr);
    text.alt = true;
    text.measureText(alt, "Fold", 0, nullptr);
    const CFontDescription small = testFont(5.0);
    text.measureText(given, "Fold", 0, &small);

    // Repeats the widening by a quarter for a single unwrapped line, so the expected widths do not
    // come from the code under test.
    const auto widthIn = [](const CFontDescription& font) {
        const int max = std::numeric_limits<int>::max();
        const QRect rect =
            QFontMetrics(font.font()).boundingRect(QRect(0, 0, max, max), Qt::AlignLeft | Qt::TextExpandTabs, "Fold");
        return static_cast<int>(std::lround(rect.width() * 1.25));
    };
    EXPECT_EQ(normal.width, widthIn(text.font()));
    EXPECT_EQ(hover.width, widthIn(text.hoverFont()));
    EXPECT_EQ(alt.width, widthIn(text.altFont()));  // the alternate state wins over hover
    EXPECT_EQ(given.width, widthIn(small));
    // The three widths must really differ; otherwise the equalities above could hold with the
    // wrong font.
    EXPECT_LT(normal.width, alt.width);
    EXPECT_LT(alt.width, hover.width);
}

// The upper-case form can be longer than the text, since ß becomes SS, so a mapping letter by
// letter in place would not do. Without the flag the text comes back unchanged.
TEST_F(Fonts, DisplayTextUpperCasesTheWholeUnicodeRange)
{
    CText text;
    CStringUtf8 shown;
    text.displayText(shown, "Straße");
    EXPECT_STREQ(shown.c_str(), "Straße");
    text.setUpperCase(true);
    EXPECT_TRUE(text.isUpperCase());
    text.displayText(shown, "Straße élan");
    EXPECT_STREQ(shown.c_str(), "STRASSE ÉLAN");
}

TEST_F(Fonts, ElidedTextShortensAtTheRightEnd)
{
    const CFontDescription font = testFont(10.0);
    // Starts filled, so that empty input has to clear the output and not just return.
    CStringUtf8 out("stale");
    CControlText::elidedText(out, "", font, 5, 0);
    EXPECT_TRUE(out.empty());

    CControlText::elidedText(out, "Short", font, 1000, 0);
    EXPECT_STREQ(out.c_str(), "Short");

    CControlText::elidedText(out, "Tournament of the week", font, 60, 0);
    const QString shown = QString::fromUtf8(out.c_str());
    // Text that is too wide ends in the single ellipsis character U+2026, not in three dots, and
    // the ellipsis itself must fit inside the 60 pixels.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << out.c_str();
    EXPECT_LE(QFontMetrics(font.font()).horizontalAdvance(shown), 60);
}

// Two things are needed: an opening "<" that starts a tag, and a closing "</" or "/>", where a
// space as in "/ >" is allowed. "x/>y" has only the second and "<b>unclosed" only the first.
// "</b>" alone satisfies both.
TEST_F(Fonts, RichTextNeedsATagAndAClosingMark)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {"", false},           {"plain", false},          {"a < b", false},       {"<b>bold</b>", true},
        {"line<br/>", true},   {"line<br />", true},     {"line<br / >", true},  {"</b> only", true},
        {"x/>y without", false}, {"<B>X</B>", true},      {"<b>unclosed", false},
    };
    for (const auto& [text, rich] : cases)
    {
        // The UTF-8 and the QString overload have to agree on each text.
        EXPECT_EQ(CControlText::isRichText(CStringUtf8(text)), rich) << text;
        EXPECT_EQ(CControlText::isRichText(QString::fromUtf8(text)), rich) << text;
    }
}

// The first two margins make the offset at the start and the last two the offset at the end.
// Padding is kept apart from them: after setTextPadding() the bottom margin is still 4.
TEST_F(Fonts, MarginsGiveTheTextOffsets)
{
    CText text;
    text.setTextMargins(1, 2, 3, 4);
    EXPECT_EQ(text.textOffset(), CPoint(1, 2));
    EXPECT_EQ(text.textOffsetEnd(), CPoint(3, 4));
    CMargins padding;
    padding.right = 7;
    text.setTextPadding(padding);
    EXPECT_EQ(text.textPadding(), padding);
    EXPECT_EQ(text.textMargins().bottom, 4);
    text.setAdjustFont(true);
    EXPECT_TRUE(text.isAdjustFont());
    text.setText("seat 3");
    EXPECT_STREQ(text.text().c_str(), "seat 3");
}

}  // namespace
}  // namespace zad_font_test

}  // namespace Poker::scl
