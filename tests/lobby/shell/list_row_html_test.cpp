#include "lobby/shell/list_row_html.h"

#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "scl/font_description.h"
#include "scl/widget_button.h"
#include "tests/lobby/shell/shell_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_list_row_html_test
{

namespace
{

using namespace shelltest;
using Poker::forms::buildRowHtml;
using Poker::forms::joinStrings;
using Poker::scl::CPosition;

constexpr const char* kKey = "dlg.test-row.delimiter";
constexpr int kCharWidth = 5;

// A button whose test font draws every character 5 pixels wide (0 with `zeroWidth`).
class FixedWidthButton : public Poker::scl::CWidgetButton
{
public:
    FixedWidthButton() : Poker::scl::CWidgetButton(nullptr, false, false) {}
    void measureText(Poker::scl::CSize& out, const CStringUtf8& text, std::int32_t, std::int32_t* lines,
                     const Poker::scl::CFontDescription*) const override
    {
        std::int32_t characters = 0;
        for (const char c : str(text))
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        out = Poker::scl::CSize(zeroWidth ? 0 : characters * kCharWidth, 10);
        if (lines != nullptr)
            *lines = 1;
    }
    bool zeroWidth = false;
};

class Panel : public Poker::forms::IAbstractListItemBuiltInPanel
{
public:
    CStringUtf8 delimiterTextKey() const override { return kKey; }
};

struct Look
{
    const char* text;
    int left;
    int width;
    const char* colour;
    std::int32_t anchor = CPosition::kAnchorStart;
    bool enabled = true;
};

std::string nbsp(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "&nbsp;";
    return out;
}

std::string word(const std::string& colour, const std::string& text, bool hovered)
{
    return "&nbsp;&nbsp;&nbsp;<font style=\"color:" + colour + "; text-decoration:" +
           (hovered ? "underline" : "none") + ";\">" + text + "</font>&nbsp;&nbsp;&nbsp;";
}

std::string delimiter(const std::string& colour, const std::string& text)
{
    return "<font color=\"" + colour + "\">" + text + "</font>";
}

class ListRowHtmlTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_host = std::make_unique<HostDialog<Poker::gui::CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
    }
    void TearDown() override
    {
        setDelimiter(nullptr);
        m_buttons.clear();
        m_host.reset();
        ShellTest::TearDown();
    }
    static void setDelimiter(const char* text)
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        // The bundle keeps the first definition: the entries are made anew.
        std::vector<CStringUtf8> lines;
        if (text != nullptr)
            lines.push_back(CStringUtf8((std::string(kKey) + ":=" + text).c_str()));
        holder.bundle.parse(lines);
    }
    std::vector<Poker::scl::IButton*> make(const std::vector<Look>& looks)
    {
        std::vector<Poker::scl::IButton*> made;
        for (const Look& look : looks)
        {
            auto button = std::make_unique<FixedWidthButton>();
            Poker::scl::CFontDescription font;
            font.setColor(QColor(look.colour));
            Poker::scl::CFontDescription hover;
            hover.setColor(QColor("#FFFF00"));
            button->create(m_host.get(), CPosition(look.left, 0, look.width, 20), CStringUtf8(look.text), font, 0, 100,
                           nullptr, &hover);
            button->designPosition.hAnchor = look.anchor;
            button->setEnabled(look.enabled);
            made.push_back(button.get());
            m_buttons.push_back(std::move(button));
        }
        return made;
    }
    FixedWidthButton& last() { return *m_buttons.back(); }

    Panel panel;

private:
    std::unique_ptr<HostDialog<Poker::gui::CWidgetPokerDialog>> m_host;
    std::vector<std::unique_ptr<FixedWidthButton>> m_buttons;
};

TEST_F(ListRowHtmlTest, JoinStringsAddsNoSeparatorBeforeTheFirstNonEmptyString)
{
    struct Case
    {
        std::vector<const char*> strings;
        const char* separator;
        const char* expected;
    } cases[] = {
        {{}, ",", ""},
        {{"a"}, ",", "a"},
        {{"a", "b", "c"}, ", ", "a, b, c"},
        {{"", "b"}, ",", "b"},
        {{"", "", "b", "", "c"}, "-", "b--c"},
        {{"a", "b"}, "", "ab"},
    };
    for (const Case& c : cases)
    {
        std::vector<CStringUtf8> strings;
        for (const char* s : c.strings)
            strings.emplace_back(s);
        EXPECT_EQ(str(joinStrings(strings, c.separator)), c.expected) << c.expected;
    }
}

TEST_F(ListRowHtmlTest, WordsArePaddedToTheWidestButtonOnTheirAnchorsSide)
{
    // Each word measures "   text   " at 5 pixels a character; the widest button is 60.
    // "Play" 50 -> 2 spaces, "Sit" 45 -> 3, "Watch" 55 -> 1.
    struct Case
    {
        std::int32_t anchor;
        std::string expected;
    } cases[] = {
        {CPosition::kAnchorStart, word("#FF00A000", "Sit", false) + nbsp(3)},
        {CPosition::kAnchorEnd, nbsp(3) + word("#FF00A000", "Sit", false)},
        // Alternately in front and behind, in front first.
        {CPosition::kAnchorCentre, nbsp(2) + word("#FF00A000", "Sit", false) + nbsp(1)},
    };
    for (const Case& c : cases)
    {
        const auto buttons = make({{"Sit", 0, 60, "#00A000", c.anchor}});
        EXPECT_EQ(str(buildRowHtml(panel, buttons, QPoint(-1, -1))), c.expected) << c.anchor;
    }
}

TEST_F(ListRowHtmlTest, WordsGoByLeftEdgeWithTheDelimiterWidenedToTheGap)
{
    // Given right to left; the gap between them is 50 pixels, "|" is 5: it grows to 10
    // characters, behind first (5 behind, 4 in front), in the first word's normal colour.
    const auto buttons = make({{"Watch", 110, 40, "#0000FF", CPosition::kAnchorEnd}, {"Play", 0, 60, "#FF0000"}});
    const std::string expected = word("#FFFF0000", "Play", false) + nbsp(2) +
                                 delimiter("#FFFF0000", nbsp(4) + "|" + nbsp(5)) + nbsp(1) +
                                 word("#FF0000FF", "Watch", false);
    EXPECT_EQ(str(buildRowHtml(panel, buttons, QPoint(-1, -1))), expected);
}

TEST_F(ListRowHtmlTest, TheHoveredWordIsUnderlinedInItsHoverColourAndDisabledWordsAreFaded)
{
    struct Case
    {
        QPoint point;
        bool secondEnabled;
        std::string expected;
    } cases[] = {
        // Left and top edges belong to the button, right and bottom ones do not.
        {QPoint(0, 0), true,
         word("#FFFFFF00", "Aa", true) + delimiter("#FFFF0000", "|") + word("#FF0000FF", "Bb", false)},
        {QPoint(40, 19), true,
         word("#FFFF0000", "Aa", false) + delimiter("#FFFF0000", "|") + word("#FFFFFF00", "Bb", true)},
        {QPoint(80, 5), true,
         word("#FFFF0000", "Aa", false) + delimiter("#FFFF0000", "|") + word("#FF0000FF", "Bb", false)},
        {QPoint(-1, -1), false,
         word("#FFFF0000", "Aa", false) + delimiter("#FFFF0000", "|") + word("#900000FF", "Bb", false)},
    };
    for (const Case& c : cases)
    {
        // The buttons touch: the delimiter stays bare; "   Aa   " fills the 40 pixels already.
        const auto buttons =
            make({{"Aa", 0, 40, "#FF0000"}, {"Bb", 40, 40, "#0000FF", CPosition::kAnchorStart, c.secondEnabled}});
        EXPECT_EQ(str(buildRowHtml(panel, buttons, c.point)), c.expected) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(ListRowHtmlTest, TheDelimiterComesFromTheGlobalStringsAndTextsAreEscaped)
{
    setDelimiter("<&>");
    // Overlapping buttons: the bare delimiter, escaped like the words.
    const auto buttons = make({{"a&b", 0, 60, "#FF0000"}, {"\"<i>\"", 30, 60, "#00FF00"}});
    const std::string expected = word("#FFFF0000", "a&amp;b", false) + nbsp(3) + delimiter("#FFFF0000", "&lt;&amp;&gt;") +
                                 word("#FF00FF00", "&quot;&lt;i&gt;&quot;", false) + nbsp(1);
    EXPECT_EQ(str(buildRowHtml(panel, buttons, QPoint(-1, -1))), expected);
    setDelimiter(nullptr);
    EXPECT_NE(str(buildRowHtml(panel, buttons, QPoint(-1, -1))).find(delimiter("#FFFF0000", "|")), std::string::npos);
}

TEST_F(ListRowHtmlTest, AnEmptyListGivesNothingAndAWidthlessFontStopsAtTheTarget)
{
    EXPECT_EQ(str(buildRowHtml(panel, {}, QPoint(0, 0))), "");
    const auto buttons = make({{"x", 0, 12, "#FF0000"}});
    last().zeroWidth = true;
    // Bounded by the target width in pixels: 12 spaces.
    EXPECT_EQ(str(buildRowHtml(panel, buttons, QPoint(-1, -1))), word("#FFFF0000", "x", false) + nbsp(12));
}

}  // namespace

}  // namespace zad_list_row_html_test
