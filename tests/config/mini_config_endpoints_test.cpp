/*
 * Checks how the mini config turns reserved endpoints and custom options into service URLs, and
 * how numeric options are read. Most tests load a document into the fixture's store and then query
 * it; the URL helpers and randomBetween are called directly. An option names an endpoint type, the
 * type leads to the endpoints loaded for this platform, and each endpoint is joined with the
 * option's value to form a full URL. Numeric options fall back to the caller's default, and some
 * list intervals get a random addition.
 */
#include "config/mini_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/exception.h"
#include "config/random_between.h"
#include "tests/config/mini_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_mini_config_endpoints_test
{

using minitest::document;
using minitest::load;
using Poker::CHttpEndpoint;
using Poker::CHttpEndpointType;
using ruletest::logMark;
using ruletest::logSince;
using ruletest::occurrences;
using zad::base::CStringUtf8;

namespace
{

class MiniConfigEndpoints : public minitest::MiniConfigTest
{
protected:
    // A store with these custom options and "reserved-endpoints" content.
    void loadWith(const std::string& options, const std::string& endpoints)
    {
        // The empty rate table is needed because a load without that element is refused.
        load(m_config,
             document("<custom-options>" + options + "</custom-options><rate-table/><reserved-endpoints>" +
                      endpoints + "</reserved-endpoints>"));
    }

    // GoogleTest builds a new fixture for each test, so a store is shared between the loads of one
    // test but not between tests.
    CMiniConfig m_config;
};

TEST_F(MiniConfigEndpoints, AppendUrlPart)
{
    struct Case
    {
        const char* url;
        const char* part;
        const char* expected;
    };
    // The url is changed in place. A path part is joined with one slash whether neither, one or
    // both sides bring it, but just one is dropped: "a/b//" with "/c" keeps a double slash. Once
    // the url has a query, a part that starts with a question mark joins with an ampersand
    // instead, and other text is added as it is, so "c" after "x=1" gives "x=1c".
    const Case cases[] = {
        {"a/b", "c", "a/b/c"},
        {"a/b/", "/c", "a/b/c"},
        {"a/b?x=1", "?y=2", "a/b?x=1&y=2"},
        {"a/b", "", "a/b/"},
        {"a/b", "/", "a/b"},
        {"a/b/", "c", "a/b/c"},
        {"a/b", "/c", "a/b/c"},
        {"a/b//", "/c", "a/b//c"},
        {"a/b", "?y=2", "a/b?y=2"},
        {"a/b", "&y=2", "a/b&y=2"},
        {"a/b?x=1", "c", "a/b?x=1c"},
        {"a/b?x=1", "&y=2", "a/b?x=1&y=2"},
        {"", "c", "/c"},
    };
    for (const Case& c : cases)
    {
        CStringUtf8 url(c.url);
        CMiniConfig::appendUrlPart(url, c.part);
        EXPECT_EQ(url, c.expected) << c.url << " + " << c.part;
    }
}

TEST_F(MiniConfigEndpoints, ExpandEndpointUrl)
{
    struct Case
    {
        const char* endpoint;
        const char* option;
        const char* expected;
    };
    // The option replaces the marker, or is appended when there is no marker. An endpoint without
    // a scheme gets https, while a full URL in the option wins over the endpoint, even an empty
    // one. If the option brings a query and the text after the marker has one too, the second
    // question mark becomes an ampersand: "?a=1" and "?lang=en" end as "?a=1&lang=en".
    const Case cases[] = {
        {"H/%option-path%/index", "/cashier", "https://H/cashier/index"},
        {"H", "/cashier", "https://H/cashier"},
        {"http://H", "/cashier", "http://H/cashier"},
        {"https://H/%option-path%", "page?a=1", "https://H/page?a=1"},
        {"https://H/%option-path%?lang=en", "?a=1", "https://H/?a=1&lang=en"},
        {"H", "https://full.example/x", "https://full.example/x"},
        {"", "/cashier", ""},
        {"", "https://full.example/x", "https://full.example/x"},
        // The first marker only is cut.
        {"H/%option-path%/%option-path%", "p", "https://H/p/%option-path%"},
        // A scheme must be letters only.
        {"x-y://H", "p", "https://x-y://H/p"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMiniConfig::expandEndpointUrl(c.endpoint, c.option), c.expected)
            << c.endpoint << " " << c.option;
}

TEST_F(MiniConfigEndpoints, ServiceUrlFromOptionOrEndpointType)
{
    loadWith(R"(<option name="DepositURL" value="https://pay.example/deposit" endpoint="web"/>)"
             R"(<option name="CashierURL" value="/cashier" endpoint="web"/>)"
             R"(<option name="PlainURL" value="/cashier" endpoint="plain"/>)"
             R"(<option name="SchemedURL" value="/cashier" endpoint="schemed"/>)"
             R"(<option name="UnknownTypeURL" value="/x" endpoint="nothing"/>)"
             R"(<option name="NoEndpointURL" value="/x"/>)",
             R"(<endpoints type="web"><endpoint value="H/%option-path%/index" ping="/ping"/>)"
             R"(<endpoint value="H2/%option-path%"/></endpoints>)"
             R"(<endpoints type="plain"><endpoint value="H"/></endpoints>)"
             R"(<endpoints type="schemed"><endpoint value="http://H"/></endpoints>)");
    struct Case
    {
        const char* name;
        const char* expected;
    };
    // A single URL comes from the first endpoint of the type, so CashierURL uses H and not H2. An
    // unknown type, an option without an endpoint, a missing option and a name in the wrong case
    // all give an empty text instead of an error.
    const Case cases[] = {
        {"DepositURL", "https://pay.example/deposit"},
        {"CashierURL", "https://H/cashier/index"},
        {"PlainURL", "https://H/cashier"},
        {"SchemedURL", "http://H/cashier"},
        {"UnknownTypeURL", ""},
        {"NoEndpointURL", ""},
        {"MissingURL", ""},
        {"cashierurl", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(m_config.httpEndpointUrl(c.name), c.expected) << c.name;

    using Pairs = std::vector<CMiniConfig::CUrlPair>;
    EXPECT_EQ(m_config.endpoints("CashierURL"), (Pairs{{"https://H/cashier/index", "https://H/ping/index"},
                                                       {"https://H2/cashier", "https://H2/"}}));
    // An option that is already a full URL needs no endpoint and yields one pair with an empty
    // ping.
    EXPECT_EQ(m_config.endpoints("DepositURL"), (Pairs{{"https://pay.example/deposit", ""}}));
    EXPECT_TRUE(m_config.endpoints("UnknownTypeURL").empty());
    EXPECT_TRUE(m_config.endpoints("MissingURL").empty());

    // This returns the endpoints as loaded, without a scheme or an option path. The type name is
    // matched by exact case, as the next check shows.
    EXPECT_EQ(m_config.endpointsOfType("plain"), (std::vector<CHttpEndpoint>{{"H", ""}}));
    EXPECT_TRUE(m_config.endpointsOfType("Plain").empty());
    EXPECT_EQ(m_config.endpointType("plain"), (CHttpEndpointType{"plain", {{"H", ""}}}));
    EXPECT_EQ(m_config.endpointType("none"), CHttpEndpointType());
    // The raw option text comes back here, not the expanded URL.
    EXPECT_EQ(m_config.customOption("CashierURL"), "/cashier");
    EXPECT_EQ(m_config.customOption("Missing"), "");
}

TEST_F(MiniConfigEndpoints, AvatarServiceWinsOverTheAvatarUrlValue)
{
    load(m_config,
         document(R"(<custom-options><option name="AvatarURL" value="/avatars" endpoint="web"/>)"
                  R"(</custom-options><rate-table/><property-str name="AvatarUrl" value="https://x/a"/>)"
                  R"(<reserved-endpoints><endpoints type="web"><endpoint value="https://cdn"/>)"
                  R"(</endpoints></reserved-endpoints>)"));
    // The AvatarURL option resolves through the web endpoint and hides the AvatarUrl property. No
    // slash is added at the end of this form.
    EXPECT_EQ(m_config.avatarUrl(), "https://cdn/avatars");
    load(m_config,
         document(R"(<custom-options/><rate-table/><property-str name="AvatarUrl" value="https://x/a"/>)"));
    // Without the option the property is used, and this one does get a closing slash.
    EXPECT_EQ(m_config.avatarUrl(), "https://x/a/");
}

// "win" hides "any" (or no platform) whatever the document order; other platforms are skipped;
// types come in byte order, this platform's first.
TEST_F(MiniConfigEndpoints, ThisPlatformHidesTheCommonDefinition)
{
    const std::string win =
        R"(<endpoints platform="win" type="lobby"><endpoint value="win.example"/></endpoints>)";
    const std::string any =
        R"(<endpoints platform="any" type="lobby"><endpoint value="any.example"/></endpoints>)";
    const std::string none = R"(<endpoints type="lobby"><endpoint value="none.example"/></endpoints>)";
    struct Case
    {
        std::string endpoints;
        const char* expected;
    };
    const Case cases[] = {
        {win + any, "win.example"},
        {any + win, "win.example"},
        {none + win, "win.example"},
        {win + none, "win.example"},
        {any, "any.example"},
        {none, "none.example"},
        // A type seen again in the same group of definitions takes the later one.
        {any + R"(<endpoints type="lobby"><endpoint value="later.example"/></endpoints>)", "later.example"},
    };
    for (const Case& c : cases)
    {
        // Rows share one store. A load builds the types anew, so a row does not see endpoints of
        // the row before it.
        loadWith("", c.endpoints);
        EXPECT_EQ(m_config.endpointsOfType("lobby"), (std::vector<CHttpEndpoint>{{c.expected, ""}}))
            << c.endpoints;
    }

    // Of these eight definitions three survive. The mac, empty and upper-case WIN platforms do not
    // match, y is dropped because its one endpoint has an empty value, and the last has no type
    // name.
    loadWith("", R"(<endpoints platform="mac" type="lobby"><endpoint value="mac.example"/></endpoints>)"
                 R"(<endpoints platform="" type="web"><endpoint value="empty.example"/></endpoints>)"
                 R"(<endpoints platform="WIN" type="web2"><endpoint value="upper.example"/></endpoints>)"
                 R"(<endpoints platform="any" type="b"><endpoint value="b"/></endpoints>)"
                 R"(<endpoints platform="any" type="a"><endpoint value="a"/></endpoints>)"
                 R"(<endpoints platform="win" type="z"><endpoint value="z" ping="zp"/></endpoints>)"
                 R"(<endpoints platform="win" type="y"><endpoint value=""/></endpoints>)"
                 R"(<endpoints platform="win" type=""><endpoint value="nameless"/></endpoints>)");
    // The win type z stands before a and b although it sorts after them, because the platform's
    // own group comes first. Inside the common group, b and a from the document are put in byte
    // order.
    const std::vector<CHttpEndpointType> expected = {
        {"z", {{"z", "zp"}}}, {"a", {{"a", ""}}}, {"b", {{"b", ""}}}};
    EXPECT_EQ(m_config.get(&CMiniConfigValues::endpointTypes), expected);
}

TEST_F(MiniConfigEndpoints, BrokenEndpointsLeaveNoTypesAndTheLoadGoesOn)
{
    // The first has no type, the second an endpoint without a value attribute. A missing attribute
    // is an error here, while an empty one merely drops the entry.
    const char* broken[] = {
        R"(<endpoints><endpoint value="v"/></endpoints>)",
        R"(<endpoints type="t"><endpoint ping="p"/></endpoints>)",
    };
    for (const char* endpoints : broken)
    {
        const auto mark = logMark();
        load(m_config,
             document(std::string(R"(<custom-options/><rate-table/><reserved-endpoints>)"
                                  R"(<endpoints type="ok"><endpoint value="ok"/></endpoints>)") +
                      endpoints + R"(</reserved-endpoints><property-uint name="MaxNameLength" value="9"/>)"));
        // The valid "ok" type read before the broken one is lost too: endpoint types are taken
        // over all together or not at all.
        EXPECT_TRUE(m_config.get(&CMiniConfigValues::endpointTypes).empty()) << endpoints;
        // This property stands after the broken element, so reading went on past it.
        EXPECT_EQ(m_config.get(&CMiniConfigValues::MaxNameLength), 9u);
        EXPECT_EQ(occurrences(logSince(mark), "CMiniConfig::loadHttpEndpoints CXmlElem: Attribute "), 1)
            << endpoints;
    }
    // A missing element is handled like a broken one: one log entry and no exception.
    const auto mark = logMark();
    load(m_config, document("<custom-options/><rate-table/>"));
    EXPECT_EQ(
        occurrences(logSince(mark), "CMiniConfig::loadHttpEndpoints CXmlElem: Child node reserved-endpoints"),
        1);
}

TEST_F(MiniConfigEndpoints, ListIntervalsAreJitteredWithinTheirSpread)
{
    loadWith(R"(<option name="TablesListUpdateInterval" value="10"/>)"
             R"(<option name="LobbyStatsUpdateInterval" value="100"/>)"
             R"(<option name="ClubMembersListUpdateInterval" value="10"/>)",
             "");
    struct Case
    {
        const char* name;
        std::uint32_t defaultValue;
        std::uint32_t low;
        std::uint32_t high;
    };
    // The rows fit a spread of a quarter of the value, but at least 5. So 10 runs to 15 and 0 to
    // 5, while 100 runs to 125, and 30 to 37.5, which rounds to 38. The value comes from the
    // option when it is set, else from the default.
    const Case cases[] = {
        {"TablesListUpdateInterval", 30, 10, 15},       {"TournamentsListUpdateInterval", 30, 30, 38},
        {"TournamentTablesUpdateInterval", 20, 20, 25}, {"TournamentTablesUpdateInterval", 0, 0, 5},
        {"LobbyStatsUpdateInterval", 30, 100, 125},
    };
    for (const Case& c : cases)
    {
        std::set<std::uint32_t> seen;
        // The widest row has 26 possible values, so 2000 draws make it very unlikely that the low
        // end is never seen.
        for (int i = 0; i < 2000; ++i)
        {
            const std::uint32_t value = m_config.customOptionUInt(c.name, c.defaultValue);
            ASSERT_GE(value, c.low) << c.name;
            ASSERT_LE(value, c.high) << c.name;
            seen.insert(value);
        }
        // The draws spread over the range (the top value needs the generator's largest draw
        // when the spread ends in a half).
        EXPECT_EQ(*seen.begin(), c.low) << c.name;
        EXPECT_GE(*seen.rbegin(), c.high - 1) << c.name;
    }
    for (int i = 0; i < 200; ++i)
    {
        // This interval is not among the jittered names and comes back exactly.
        EXPECT_EQ(m_config.customOptionUInt("ClubMembersListUpdateInterval", 30), 10u);
        // Names are matched by exact case. The lower-case form finds neither the option nor the
        // jitter and gives the plain default.
        EXPECT_EQ(m_config.customOptionUInt("tableslistupdateinterval", 30), 30u);
    }
}

TEST_F(MiniConfigEndpoints, CustomOptionUIntErrors)
{
    loadWith(R"(<option name="Text" value="12a"/><option name="Negative" value="-5"/>)"
             R"(<option name="TablesListUpdateInterval" value="-20"/><option name="Big" value="3000000000"/>)"
             R"(<option name="MaxTableDialogsNumber" value="6"/>)",
             "");
    // A text from the room that is no count leaves the default, with a warning: callers reading
    // a chat length or a list interval while a window is built must not fail on it.
    auto mark = logMark();
    EXPECT_EQ(m_config.customOptionUInt("Text", 1), 1u);
    // 3000000000 would fit an unsigned 32-bit number, but it lies above the signed maximum of
    // 2147483647 and is refused as well.
    EXPECT_EQ(m_config.customOptionUInt("Big", 4), 4u);
    EXPECT_EQ(occurrences(logSince(mark), "is no count; the default is used"), 2);
    // The lock was released on the way out: a load from another thread goes through.
    std::thread other([&] { loadWith(R"(<option name="Text" value="7"/>)", ""); });
    // If the lock were still held, this join would never return, so the fault would show as a
    // hang. Loading on the test's own thread would prove less, since a recursive lock would let it
    // through.
    other.join();
    EXPECT_EQ(m_config.customOptionUInt("Text", 1), 7u);

    loadWith(R"(<option name="Negative" value="-5"/><option name="TablesListUpdateInterval" value="-20"/>)"
             R"(<option name="MaxTableDialogsNumber" value="6"/>)",
             "");
    // A new mark keeps the two warnings counted above out of the next count.
    mark = logMark();
    EXPECT_EQ(m_config.customOptionUInt("Negative", 3), 3u);
    const std::uint32_t interval = m_config.customOptionUInt("TablesListUpdateInterval", 30);
    // The option's -20 is refused, and the default that replaces it is still jittered: 30 becomes
    // 30 to 38.
    EXPECT_GE(interval, 30u);
    EXPECT_LE(interval, 38u);
    EXPECT_EQ(occurrences(logSince(mark), "CMiniConfig::customOptionUInt "), 2);
    EXPECT_EQ(m_config.customOptionUInt("MaxTableDialogsNumber", 0x7FFFFFFF), 6u);
    // The default is returned as given, even above the limit that applies to option texts.
    EXPECT_EQ(m_config.customOptionUInt("Absent", 0xFFFFFFF0u), 0xFFFFFFF0u);
}

TEST(RandomBetween, StaysInsideItsBounds)
{
    // Equal bounds give that value. With the bounds reversed the second argument is returned, not
    // a draw between them.
    EXPECT_EQ(Poker::cdm::randomBetween(5.0, 5.0), 5.0);
    EXPECT_EQ(Poker::cdm::randomBetween(7.0, 3.0), 3.0);
    // Both start outside the range from 1 to 2, on the far side, so the first draw replaces them.
    double lowest = 10.0;
    double highest = 0.0;
    for (int i = 0; i < 5000; ++i)
    {
        const double value = Poker::cdm::randomBetween(1.0, 2.0);
        ASSERT_GE(value, 1.0);
        ASSERT_LE(value, 2.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // With 5000 even draws, the chance that none falls in the lowest or highest hundredth of the
    // range is negligible.
    EXPECT_LT(lowest, 1.01);
    EXPECT_GT(highest, 1.99);
}

}  // namespace

}  // namespace zad_mini_config_endpoints_test
