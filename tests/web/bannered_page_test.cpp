#include "web/bannered_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QUrl>
#include <QUrlQuery>

#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"

namespace Poker::forms
{
namespace
{

using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

TEST(BanneredPageTest, WidgetTypeComesFromTheAddressQuery)
{
    struct Case
    {
        const char* address;
        const char* expected;  // null: none
    };
    const Case cases[] = {
        {"https://pages.room.test/cashier?widgetType=deposit&x=1", "deposit"},
        {"https://pages.room.test/cashier?a=1&widgetType=with%20space", "with space"},
        {"https://pages.room.test/cashier?widgetType=first&widgetType=second", "first"},
        {"https://pages.room.test/cashier?widgetType=", ""},
        {"https://pages.room.test/cashier?widgetType=a#widgetType=b", "a"},
        {"https://pages.room.test/widgetType=deposit", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        const std::optional<CStringUtf8> found = widgetTypeInAddress(c.address);
        if (c.expected == nullptr)
            EXPECT_FALSE(found.has_value()) << c.address;
        else
            EXPECT_EQ(found.has_value() ? str(*found) : "<none>", c.expected) << c.address;
    }
}

TEST(BanneredPageTest, TheWidgetItemsAreAddedOnceInTheirOrder)
{
    struct Case
    {
        const char* address;
        const char* webApiUrl;
        bool hasMoneyType;
        const char* iso;
        const char* expected;
    };
    const Case cases[] = {
        // A widget type in the address is replaced, not repeated; no money type: an empty currency.
        {"https://pages.room.test/c?widgetType=cashier&a=1", "", false, "",
         "https://pages.room.test/c?a=1&widgetType=deposit&currencyForShow="},
        {"https://pages.room.test/c", "https://api.room.test/v1", true, "EUR",
         "https://pages.room.test/c?widgetType=deposit&webApiUrl=https%3A%2F%2Fapi.room.test%2Fv1&currencyForShow=EUR"},
        // A money type whose currency has no ISO code: no currency item.
        {"https://pages.room.test/c#top", "", true, "", "https://pages.room.test/c?widgetType=deposit#top"},
    };
    for (const Case& c : cases)
    {
        const CStringUtf8 built =
            addWidgetItems(c.address, "deposit", c.webApiUrl, currencyForShow(c.hasMoneyType, c.iso));
        EXPECT_EQ(str(built), c.expected) << c.address;
    }
}

TEST(BanneredPageTest, ScriptArgumentsBecomeScriptLiterals)
{
    struct Case
    {
        const char* text;
        std::vector<CStringUtf8> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"f(%1, 100%%, %2)", {"a"}, "f(\"a\", 100%, 2)"},
        {"f(%1, 100%%, %2)", {}, "f(%1, 100%%, %2)"},
        {"g(%2,%1)%", {"x", "y"}, "g(\"y\",\"x\")"},
        {"h(%0%a)", {"x"}, "h(0a)"},
        {"q(%1)", {"it's \"quoted\" \\ </script>"}, "q(\"it's \\\"quoted\\\" \\\\ </script>\")"},
        {"q(%1)", {"line\nbreak"}, "q(\"line\\nbreak\")"},
        {"q(%1)", {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c"}, "q(\"a\\u2028b\\u2029c\")"},
        {"s(%1,%2,%3,%4,%5,%6,%7)", {"1", "2", "3", "4", "5", "6", "7"},
         "s(\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\")"},
    };
    for (const Case& c : cases)
    {
        const std::optional<CStringUtf8> script = expandScriptText(c.text, c.arguments);
        ASSERT_TRUE(script.has_value()) << c.text;
        EXPECT_EQ(str(*script), c.expected) << c.text;
    }
    const std::vector<CStringUtf8> eight(8, CStringUtf8("x"));
    EXPECT_FALSE(expandScriptText("s(%1)", eight).has_value());
}

TEST(BanneredPageTest, TheSkinsScriptsKeepTheLastOfAnIdAndSkipBlankOnes)
{
    zad::base::xml::CXmlDocument document;
    document.parse(
        "<form><scripts>"
        "<script id=\"send\">first(%1)</script>"
        "<script id=\"send\">\n\t  second(%1) \r\n</script>"
        "<script>noId()</script>"
        "<script id=\"blank\"> \n\t\v\r </script>"
        "<script id=\"empty\"/>"
        "<script id=\"other\">other()</script>"
        "</scripts></form>");
    const PageScripts scripts = readPageScripts(document.root());
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(str(scripts.at("send")), "second(%1)");
    EXPECT_EQ(str(scripts.at("other")), "other()");
    EXPECT_TRUE(readPageScripts(zad::base::xml::CXmlElem()).empty());
}

TEST(BanneredPageTest, SelectFileCommandsAreReadItemByItem)
{
    using Kind = CFileRequest::Kind;
    struct Case
    {
        const char* command;
        bool taken;
        Kind kind;
        const char* id;
        const char* patterns;
        std::uint64_t maxSize;
    };
    const Case cases[] = {
        {"select-file?id=7&acceptFormats=video/mp4,video/webm&maxSize=1000", true, Kind::kVideo, "7", "*.mp4;*.webm",
         1000},
        {"select-file?acceptFormats=video/mp4", true, Kind::kVideo, "", "*.mp4", 0},
        {"select-file", true, Kind::kImage, "", "", 0},
        {"select-file?id=3", true, Kind::kImage, "3", "", 0},
        {"select-file?id=4&acceptFormats=image/png", true, Kind::kImage, "4", "", 0},
        {"select-file?id=5&acceptFormats=application/pdf", true, Kind::kNone, "5", "", 0},
        // Repeated items: the first counts; a size that is no number, or too large, is no limit.
        {"select-file?id=6&id=9&maxSize=12k", true, Kind::kImage, "6", "", 0},
        {"select-file?maxSize=-5&&=x&id", true, Kind::kImage, "", "", 0},
        {"select-file?maxSize=99999999999999999999", true, Kind::kImage, "", "", 0},
        {"select-file?acceptFormats=VIDEO/mp4", true, Kind::kNone, "", "", 0},
        {"on-close", false, Kind::kNone, "", "", 0},
    };
    for (const Case& c : cases)
    {
        const std::optional<CFileRequest> request = parseSelectFileCommand(c.command);
        ASSERT_EQ(request.has_value(), c.taken) << c.command;
        if (!request)
            continue;
        EXPECT_EQ(request->kind, c.kind) << c.command;
        EXPECT_EQ(str(request->id), c.id) << c.command;
        EXPECT_EQ(str(request->patterns), c.patterns) << c.command;
        EXPECT_EQ(request->maxSize, c.maxSize) << c.command;
    }
}

}  // namespace
}  // namespace Poker::forms
