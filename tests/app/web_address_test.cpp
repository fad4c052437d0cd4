#include "app/web_address.h"

#include <string>

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_web_address_test
{

namespace
{

using Poker::cc::WebStartParameters;
using Poker::cc::WebUrlPairs;
using zad::base::CStringUtf8;

std::string s(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

TEST(WebAddress, SettingAParameterReplacesItsFirstItemAndEncodesTheTexts)
{
    struct Case
    {
        const char* url;
        const char* key;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"https://h/p", "k", "v", "https://h/p?k=v"},
        {"https://h/p?k=1&x=2", "k", "v", "https://h/p?x=2&k=v"},
        {"https://h/p?k=1&k=2", "k", "v", "https://h/p?k=2&k=v"},
        {"https://h/p?%6B=1&x=2", "k", "v", "https://h/p?x=2&k=v"},
        {"https://h/p?", "k", "v", "https://h/p?k=v"},
        // Query delimiters inside a value stay data; the fragment stays last.
        {"https://h/p?x=2#top", "k", "a&b#c=d", "https://h/p?x=2&k=a%26b%23c%3Dd#top"},
        {"https://h/p", "to", "me@room.test", "https://h/p?to=me%40room.test"},
        {"https://h/p", "name", "J\xC3\xBCrgen Co", "https://h/p?name=J%C3%BCrgen%20Co"},
        {"https://h/p", "a=b&c", "1", "https://h/p?a%3Db%26c=1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url + std::string(" ") + c.key + "=" + c.value);
        EXPECT_EQ(s(Poker::cc::appendUrlParameters(CStringUtf8(c.url), CStringUtf8(c.key), CStringUtf8(c.value))),
                  c.expected);
    }
}

class WebUrlTest : public ::testing::Test
{
protected:
    WebUrlTest()
    {
        parameters.auth = CStringUtf8("tok@en/x");
        parameters.utcOffsetMinutes = -300;
        parameters.skin = CStringUtf8("sk");
        parameters.playerId = 0;
        parameters.clientKind = CStringUtf8("desktop");
        parameters.servicesUrl = CStringUtf8("https://services.room.test/s");
        parameters.webApiUrl = CStringUtf8("https://api.room.test/");
        parameters.design = CStringUtf8("desktop");
        parameters.roomHosts = {CStringUtf8("pages.room.test")};
    }
    std::string build(const char* base, const WebUrlPairs& extra = WebUrlPairs()) const
    {
        return s(Poker::cc::buildWebUrl(CStringUtf8(base), parameters, extra));
    }
    WebStartParameters parameters;
};

TEST_F(WebUrlTest, TheRoomsHttpsPagesGetTheStartParametersInOrderWithAuthFirst)
{
    EXPECT_EQ(build("https://pages.room.test/cashier"),
              "https://pages.room.test/cashier?auth=tok%40en%2Fx&channel=clients&tz=-300&skin=sk&playerId=0"
              "&locale=en&client=desktop&design=desktop");
    parameters.playerId = 77;
    parameters.locale = CStringUtf8("de");
    parameters.clientKind = CStringUtf8();
    parameters.design = CStringUtf8("phone");
    EXPECT_EQ(build("https://PAGES.room.test/p?page=1"),
              "https://pages.room.test/p?page=1&auth=tok%40en%2Fx&channel=clients&tz=-300&skin=sk&playerId=77"
              "&locale=de&design=phone");
}

TEST_F(WebUrlTest, TheSessionTextNeverGoesToAForeignHostOrInTheClear)
{
    for (const char* base : {"https://other.test/page", "http://pages.room.test/page", "https://pages.room.test.evil/",
                             "https://evil.test/?x=https://pages.room.test/", "file:///tmp/page.html"})
    {
        SCOPED_TRACE(base);
        const std::string url = build(base);
        EXPECT_EQ(url.find("auth="), std::string::npos) << url;
        EXPECT_NE(url.find("channel=clients"), std::string::npos) << url;
    }
}

TEST_F(WebUrlTest, AnEmptyOrRelativeAddressIsRefusedNeverTakenForThisMachine)
{
    struct Case
    {
        const char* base;
        bool refused;
    };
    const Case cases[] = {
        {"", true},
        {"cashier", true},
        {"/cashier?x=1", true},
        {"//pages.room.test/cashier", true},
        {"https:///cashier", true},
        {"http://", true},
        {"https://pages.room.test/cashier", false},
        {"http://localhost:8080/page", false},
        {"file:///tmp/page.html", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(c.refused, !Poker::cc::isAbsolutePageAddress(CStringUtf8(c.base)));
        const std::string url = build(c.base, {{CStringUtf8("k"), CStringUtf8("v")}});
        if (c.refused)
            EXPECT_EQ("", url);
        else
            EXPECT_NE(url.find("channel=clients"), std::string::npos) << url;
    }
}

TEST_F(WebUrlTest, ServiceAddressesGoOnlyToThePagesThatAskForThem)
{
    const std::string plain = build("https://pages.room.test/p");
    EXPECT_EQ(plain.find("services-url="), std::string::npos);
    EXPECT_EQ(plain.find("webApiUrl="), std::string::npos);
    const std::string local = build("file:///content/page.html");
    EXPECT_NE(local.find("&services-url=https%3A%2F%2Fservices.room.test%2Fs&design="), std::string::npos) << local;
    EXPECT_EQ(local.find("webApiUrl="), std::string::npos);
    const std::string widget = build("https://pages.room.test/w?widgetType=cashier");
    EXPECT_NE(widget.find("&webApiUrl=https%3A%2F%2Fapi.room.test%2F&design="), std::string::npos) << widget;
    EXPECT_EQ(widget.find("services-url="), std::string::npos);
    parameters.webApiUrl = CStringUtf8();
    EXPECT_EQ(build("https://pages.room.test/w?widgetType=cashier").find("webApiUrl="), std::string::npos);
}

TEST_F(WebUrlTest, CallerPairsFollowInTheirOrderAndEmptyOnesAreLeftOut)
{
    const std::string url = build("https://other.test/p", {{CStringUtf8("mail"), CStringUtf8("a@b.test")},
                                                           {CStringUtf8("empty"), CStringUtf8()},
                                                           {CStringUtf8(), CStringUtf8("orphan")},
                                                           {CStringUtf8("q"), CStringUtf8("1&2#3")},
                                                           {CStringUtf8("skin"), CStringUtf8("mine")}});
    EXPECT_EQ(url, "https://other.test/p?channel=clients&tz=-300&playerId=0&locale=en&client=desktop&design=desktop"
                   "&mail=a%40b.test&q=1%262%233&skin=mine");
}

TEST_F(WebUrlTest, AnAtSignLeftInTheBaseQueryIsEncoded)
{
    const std::string url = build("https://other.test/p?from=a@b");
    EXPECT_EQ(url.rfind("https://other.test/p?from=a%40b&channel=clients", 0), 0u) << url;
}

}  // namespace

}  // namespace zad_web_address_test
