// The web chat view's page pieces that need no page engine: the page names of font families and
// the filled body and row styles.

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "app/core_simple_app_manager.h"
#include "table/chat/chat_view_resources.h"
#include "table/chat/chat_web_view_provider.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_web_view_provider_test
{

namespace
{

using Poker::utils::CChatWebViewProvider;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    // The size is passed along, so a zero byte inside the text does not end the copy early.
    return std::string(text.c_str(), text.size());
}

// The text without carriage returns (the resources' line ends carry no meaning).
std::string lines(const CStringUtf8& text)
{
    std::string out;
    // Every carriage return is dropped, wherever it stands, while line feeds stay and take part in
    // the comparisons below.
    for (char c : str(text))
        if (c != '\r')
            out += c;
    return out;
}

// Gives each test a data folder of its own and templates loaded anew. The steps of SetUp depend on
// their order: the variable is set before the data path is asked for, and the folder exists before
// the templates are loaded.
class ChatWebViewStyleTest : public testing::Test
{
protected:
    // Runs once, before the first test's SetUp, so the application object is there for all tests
    // of the suite.
    static void SetUpTestSuite()
    {
        zad::test::application();
    }
    void SetUp() override
    {
        // A failed ASSERT here leaves SetUp at once and GoogleTest skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        const CStringUtf8 folder = Poker::cc::getAppDataPath();
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(folder.c_str(), static_cast<int>(folder.size()))));
        Poker::utils::loadChatViewTemplates();
    }
    // The environment belongs to the whole process, and the folder the variable names is deleted
    // with the fixture right after this.
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    QTemporaryDir home;
};

TEST_F(ChatWebViewStyleTest, FontFilesGiveTheirStyleWordsToThePageFamilyName)
{
    struct Case
    {
        const char* family;
        const char* file;
        const char* name;
    };
    // The name starts from the family given, not from the file: "TestSans-Bold.ttf" with "DejaVu
    // Sans" gives "DejaVu Sans Bold". "Regular" adds nothing, a word the family already has
    // ("Inter Black") is not added twice, and SEMIBOLD in capitals gives only "Bold".
    const Case cases[] = {
        {"Roboto", "Roboto-Thin.ttf", "Roboto Thin"},
        {"Roboto Condensed", "RobotoCondensed-LightItalic.ttf", "Roboto Condensed Light Italic"},
        // Each form of the style word is compared in its own form; "Bold" is then there already.
        {"Roboto", "Roboto-ExtraBold.ttf", "Roboto Extra Bold ExtraBold"},
        {"Roboto", "Roboto-Regular.ttf", "Roboto"},
        {"DejaVu Sans", "TestSans-Bold.ttf", "DejaVu Sans Bold"},
        {"Open Sans", "OPENSANS-SEMIBOLD-ITALIC.TTF", "Open Sans Bold Italic"},
        {"Inter Black", "Inter-Black.otf", "Inter Black"},
        {"Lato", "Lato-Hairline.ttf", "Lato Hairline"},
        {"Source", "Source-DemiBold.ttf", "Source Demi Bold DemiBold"},
        {"", "", ""},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the file name tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(str(CChatWebViewProvider::pageFamilyName(QString::fromUtf8(c.family), QString::fromUtf8(c.file))),
                  c.name)
            << c.file;
}

TEST_F(ChatWebViewStyleTest, TheBodyStyleTakesTheFontAndTheMargins)
{
    CChatWebViewProvider::BodyStyle style;
    style.family = "DejaVu Sans";
    style.fontSize = 16;
    style.italic = true;
    // The order is left, top, right, bottom. Only top and bottom enter the heights: the body gives
    // up 4px + 4px and the container adds the same amount back.
    style.margins[0] = 2;
    style.margins[1] = 4;
    style.margins[2] = 6;
    style.margins[3] = 4;
    EXPECT_EQ(lines(CChatWebViewProvider::bodyStyle(style)),
              "html, body {\n"
              "    font-family: \"DejaVu Sans\";\n"
              "    font-size: 16px;\n"
              "    font-style: italic;\n"
              "    padding: 0px;\n"
              "    margin: 0px;\n"
              "    background-color: transparent;\n"
              "    height: calc( 100% - 4px - 4px );\n"
              "}\n"
              "\n"
              "div.chatMessagesContainer {\n"
              "    padding: 0;\n"
              "    margin-left: 2px;\n"
              "    margin-top: 4px;\n"
              "    margin-right: 6px;\n"
              "    margin-bottom: 4px;\n"
              "    background-color: transparent;\n"
              "    overflow: auto;\n"
              "    height: calc( 100% + 4px + 4px );\n"
              "}\n");
    style.italic = false;
    // Top and bottom were both 4 above, so a swap of the two would not have shown; 0 and 9 tell
    // them apart.
    style.margins[1] = 0;
    style.margins[3] = 9;
    const std::string upright = lines(CChatWebViewProvider::bodyStyle(style));
    EXPECT_NE(upright.find("font-style: normal;"), std::string::npos);
    EXPECT_NE(upright.find("height: calc( 100% - 0px - 9px );"), std::string::npos);
}

// The first colour goes to the even rows, the second to the odd ones. In 0x80C02020 the low byte
// 0x20 is red 32, the next is green 32, 0xC0 is blue 192, and the alpha is 128 / 255.
TEST_F(ChatWebViewStyleTest, TheRowStyleTakesTheBackgroundsAndThePadding)
{
    // Red in the low byte: 0xFF2020C0 is rgb( 192, 32, 32 ); alpha 0x80 is 0.5019607843137.
    EXPECT_EQ(lines(CChatWebViewProvider::rowStyle({0xFF2020C0u, 0x80C02020u}, 5)),
              "div.chatMessageItemEven {\n"
              "    display: block;\n"
              "    background-color: rgba( 192, 32, 32, 1 );\n"
              "    padding-left: 5px;\n"
              "    padding-right: 5px;\n"
              "    overflow-wrap: break-word;\n"
              "}\n"
              "\n"
              "div.chatMessageItemOdd {\n"
              "    display: block;\n"
              "    background-color: rgba( 32, 32, 192, 0.5019607843137 );\n"
              "    padding-left: 5px;\n"
              "    padding-right: 5px;\n"
              "    overflow-wrap: break-word;\n"
              "}\n");
    // 0 is no colour at all.
    const std::string transparent = lines(CChatWebViewProvider::rowStyle({0u, 0u}, 0));
    // The text searched for spans two lines, so it matches only because lines() has removed the
    // carriage returns.
    EXPECT_NE(transparent.find("background-color: transparent;\n    padding-left: 0px;"), std::string::npos);
    // The search above is satisfied by one row style; this one covers both.
    EXPECT_EQ(transparent.find("rgba"), std::string::npos);
}

}  // namespace

}  // namespace zad_chat_web_view_provider_test
