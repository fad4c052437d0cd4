// The HTML of a chat row's segments: text elements with colour, size, weight and boldness, the
// escaping of what other players wrote, and emoticons cut from a sheet.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "scl/image.h"
#include "scl/position.h"
#include "table/chat/chat_segment.h"
#include "tests/table/chat/chat_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_segment_test
{

namespace
{

using chattest::text;
using chattest::utf8;
using Poker::utils::CChatSegment;
using Poker::utils::ChatFontRegistry;
using zad::base::CStringUtf8;

// A fresh fixture is built for each test, so families put into fonts never carry over to the next
// one. Segments made by textSegment hold the address of fonts and must not outlive the test.
class ChatSegmentTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { chattest::ensureWidgetsApp(); }

    // The colour's highest byte is alpha and its lowest is red: 0xFF0000FF comes out as rgba( 255,
    // 0, 0, 1 ), and 0x800000FF has alpha 128 / 255 = 0.50196.
    CChatSegment textSegment(const std::string& body, std::uint32_t colour = 0xFF0000FFu) const
    {
        CChatSegment segment;
        segment.fonts = &fonts;
        segment.font.setFamily("Arial");
        segment.text = utf8(body);
        segment.colour = colour;
        segment.pixelSize = 12;
        return segment;
    }

    // A 100 by 20 sheet of five 20 by 20 emoticons.
    std::string sheet()
    {
        EXPECT_TRUE(folder.isValid());
        const std::string path = folder.path().toStdString() + "/sheet.png";
        QImage image(100, 20, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    ChatFontRegistry fonts;
    QTemporaryDir folder;
};

TEST_F(ChatSegmentTest, TextElements)
{
    // With only Arial Bold registered, the weight Bold in the table finds a family name while
    // Medium falls back to a number.
    fonts["Arial Bold"] = "arialbd.ttf";
    // The backslash before each double quote belongs to the expected output: a fragment is meant
    // to stand inside a double-quoted script string, which a bare quote would end.
    const std::string open = R"(<font style=\"color: rgba( 255, 0, 0, 1 ); font-size: 12px;)";
    struct Case
    {
        const char* name;
        const char* body;
        std::uint32_t colour;
        const char* weight;
        bool bold;
        std::string expected;
    };
    // A registered family follows font-size after a space, a weight number without one, and NORMAL
    // adds nothing. A line feed and a CR LF pair each become one br, while a tab passes through
    // unchanged beside an escaped control character.
    const Case cases[] = {
        {"opaque red", "a<b", 0xFF0000FFu, "", false, open + R"(\">a&lt;b</font>)"},
        {"half alpha", "x", 0x800000FFu,  "", false,
         R"(<font style=\"color: rgba( 255, 0, 0, 0.5019607843137 ); font-size: 12px;\">x</font>)"},
        {"registered weight family", "x", 0xFF0000FFu, "Bold", false, open + R"( font-family: 'Arial Bold';\">x</font>)"},
        {"weight number", "x", 0xFF0000FFu, "Medium", false, open + R"(font-weight: 500;\">x</font>)"},
        {"normal weight", "x", 0xFF0000FFu, "NORMAL", false, open + R"(\">x</font>)"},
        {"bold", "x", 0xFF0000FFu, "", true, open + R"(\"><b>x</b></font>)"},
        {"entities", "&\"'<>", 0xFF0000FFu, "", false, open + R"(\">&amp;&quot;&apos;&lt;&gt;</font>)"},
        {"line ends", "a\\b\nc\r\nd", 0xFF0000FFu, "", false, open + R"(\">a\\b<br>c<br>d</font>)"},
        // A lone carriage return would end the script string: it goes as an escape.
        {"lone carriage return", "a\rb", 0xFF0000FFu, "", false, open + R"(\">a\rb</font>)"},
        {"line separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", 0xFF0000FFu, "", false,
         open + R"(\">a\u2028b\u2029</font>)"},
        {"control characters", "a\x01\tb", 0xFF0000FFu, "", false,
         open + "\\\">a\\u0001\tb</font>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CChatSegment segment = textSegment(c.body, c.colour);
        segment.weight = c.weight;
        segment.bold = c.bold;
        EXPECT_EQ(text(Poker::utils::toHtml(segment)), c.expected);
    }
    // Without the family in the registry the weight is a number.
    fonts.clear();
    CChatSegment segment = textSegment("x");
    segment.weight = "Bold";
    EXPECT_EQ(text(Poker::utils::toHtml(segment)), open + R"(font-weight: 700;\">x</font>)");
}

TEST_F(ChatSegmentTest, AnEmptySegmentHasNoFragment)
{
    CChatSegment segment;
    EXPECT_EQ(text(Poker::utils::toHtml(segment)), "");
    // A picture object that has loaded nothing counts as no picture, so no img element with an
    // empty source appears.
    segment.image = std::make_shared<Poker::scl::CImage>();
    EXPECT_EQ(text(Poker::utils::toHtml(segment)), "");
}

TEST_F(ChatSegmentTest, WeightNumbers)
{
    // Letter case does not matter to the lookup. The normal weight 400 is the answer both for an
    // unknown name, such as heavy, and for an empty one.
    const std::pair<const char*, int> cases[] = {{"thin", 100}, {"ExtraLight", 200}, {"light", 300}, {"medium", 500},
                                                 {"DemiBold", 600}, {"bold", 700}, {"extrabold", 800},
                                                 {"BLACK", 900}, {"heavy", 400}, {"", 400}};
    for (const auto& c : cases)
        EXPECT_EQ(Poker::utils::chatWeightNumber(c.first), c.second) << c.first;
}

TEST_F(ChatSegmentTest, AnEmoticonCutFromASheetIsClippedToItsCell)
{
    const std::string path = sheet();
    auto image = std::make_shared<Poker::scl::CImage>();
    // The position is left, top, width and height, which picks the second of the five cells. The
    // expected insets follow from it: 20 px on the left and 100 - 20 - 20 = 60 px on the right.
    // The negative margins take the same amounts off the layout, so the box stays 20 by 20.
    ASSERT_TRUE(image->load(utf8(path), Poker::scl::CPosition(20, 0, 20, 20)));
    CChatSegment segment;
    segment.image = image;
    segment.alternativeText = ":)";
    EXPECT_EQ(text(Poker::utils::toHtml(segment)),
              R"(<div style=\"display: inline-block; overflow: hidden; width: 20px; height: 20px;\">)"
              R"(<img src=\"file://)" + path + R"(\" alt=\":)\" style=\"clip-path: inset( 0px 60px 0px 20px ); )"
              R"(margin-left: -20px; margin-top: 0px; margin-right: -60px; margin-bottom: 0px; )"
              R"(width: 100px; height: 20px;\"></div>)");

    auto whole = std::make_shared<Poker::scl::CImage>();
    // Loaded without a position, the picture is the whole sheet, so no clipping box surrounds it;
    // with the replacement text cleared there is no alt attribute either.
    ASSERT_TRUE(whole->load(utf8(path)));
    segment.image = whole;
    segment.alternativeText.clear();
    EXPECT_EQ(text(Poker::utils::toHtml(segment)),
              R"(<img src=\"file://)" + path + R"(\" style=\"width: 100px; height: 20px;\">)");

    // A text and a picture in one segment: the text first.
    CChatSegment both = textSegment("hi");
    both.image = whole;
    const std::string html = text(Poker::utils::toHtml(both));
    EXPECT_EQ(html.find("<font"), 0u);
    EXPECT_NE(html.find("</font><img"), std::string::npos);
}

TEST_F(ChatSegmentTest, HostileTextsReachThePageAsTheTextTheyAre)
{
    // No backslashes here, unlike in the fragments above: evaluated runs the fragment through a
    // script engine, which takes them away.
    const std::string open = R"(<font style="color: rgba( 255, 0, 0, 1 ); font-size: 12px;">)";
    struct Case
    {
        const char* name;
        std::string body;
        std::string page;
    };
    // In the page column the HTML entities stay, while backslashes, carriage returns and line
    // separators are single characters again. The backslashes row ends in one, which unescaped
    // would swallow the closing quote of the call.
    const Case cases[] = {
        {"quotes", "say \"hi\" ');alert(1);//", "say &quot;hi&quot; &apos;);alert(1);//"},
        {"backslashes", "\\\", 1 ); x(\\", "\\&quot;, 1 ); x(\\"},
        {"lone carriage return", "a\rb", "a\rb"},
        {"line separator", "a\xE2\x80\xA8z", "a\xE2\x80\xA8z"},
        {"script end", "</script><script>alert(1)</script>",
         "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"image", "<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string fragment = text(Poker::utils::toHtml(textSegment(c.body)));
        EXPECT_EQ(chattest::evaluated(fragment), open + c.page + "</font>");
    }

    // The replacement text of a picture and a long text.
    const std::string path = sheet();
    CChatSegment picture;
    picture.image = std::make_shared<Poker::scl::CImage>();
    // The segment holds its picture as a pointer to const, but load changes it. The cast is
    // allowed because the object itself was created non-const.
    ASSERT_TRUE(std::const_pointer_cast<Poker::scl::CImage>(picture.image)->load(utf8(path)));
    picture.alternativeText = "\" onerror=\"alert(1)\\\r";
    EXPECT_EQ(chattest::evaluated(text(Poker::utils::toHtml(picture))),
              "<img src=\"file://" + path + "\" alt=\"&quot; onerror=&quot;alert(1)\\\r\" "
              "style=\"width: 100px; height: 20px;\">");

    // Each of the 100000 quotes grows to the six characters of its entity, giving 600000
    // characters inside the font element.
    const std::string longText(100000, '"');
    std::string expected = open;
    for (std::size_t i = 0; i < longText.size(); ++i)
        expected += "&quot;";
    EXPECT_EQ(chattest::evaluated(text(Poker::utils::toHtml(textSegment(longText)))), expected + "</font>");
}

TEST_F(ChatSegmentTest, AFontFamilyThatCouldEndItsStringIsWrittenAsAWeightNumber)
{
    // A registry key is the view's, but it is written inside a CSS string of the page.
    CChatSegment segment = textSegment("x");
    segment.font.setFamily("A'); background: url(http://x/");
    segment.weight = "Bold";
    // Registering this exact key lets a lookup succeed, so the expected 700 shows that the name
    // was turned down for its characters and not for being unknown.
    fonts[segment.font.family() + " Bold"] = "evil.ttf";
    EXPECT_EQ(text(Poker::utils::toHtml(segment)),
              R"(<font style=\"color: rgba( 255, 0, 0, 1 ); font-size: 12px;font-weight: 700;\">x</font>)");
}

}  // namespace

}  // namespace zad_chat_segment_test
