/*
 * Checks how numeric request types turn into URL paths and how JSON replies turn into trees of
 * text values with named children. The reply tests go through parse, which seeds a result item,
 * lets parseReply fill it and has flatten print it as sorted text, so one string comparison covers
 * keys, values and absent entries. The remaining tests work on CWebServicesDataItem directly: its
 * key order, its typed getters, the nesting limit of convertJsonValue and the reset done by
 * setCodeAndError. Each test builds its own items, so they share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

#include "services/web_api_catalogue.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_web_api_catalogue_test
{

namespace
{

using Poker::cc::CWebServicesDataItem;
using zad::base::CStringUtf8;

// "key.sub=value" lines of every child with a value, depth first in key order.
void flatten(const CWebServicesDataItem& item, const std::string& prefix, std::string& out)
{
    // The value of the item passed in is never printed, only those of its descendants, so a caller
    // that cares about the root's value has to check it separately.
    for (const auto& [key, child] : item.children)
    {
        const std::string name = prefix.empty() ? key.c_str() : prefix + "." + key.c_str();
        // A node with children but no value gets no line of its own, while an empty leaf does.
        // That keeps an empty list visible: type 20 with "data":[] prints "data.products=", which
        // differs from having no such key.
        if (!child.value.empty() || child.children.empty())
            out += name + "=" + child.value.c_str() + "\n";
        flatten(child, name, out);
    }
}

// Returns the flattened result and reports the parser's verdict through ok, so a failed reply can
// still be checked for what it left in the result.
std::string parse(int type, const char* json, bool& ok)
{
    // Malformed JSON yields an empty object here, not an error, so a typo in a test row behaves
    // like the reply {}.
    const QJsonObject reply = QJsonDocument::fromJson(json).object();
    CWebServicesDataItem result;
    // Has to come before parseReply because it clears the item's children; called afterwards it
    // would wipe the extracted data. It is also the source of the "code=0" line that starts every
    // expected result.
    result.setCodeAndError(0, CStringUtf8());
    ok = Poker::cc::parseReply(type, reply, result);
    std::string out;
    flatten(result, "", out);
    return out;
}

TEST(WebApiCatalogue, PathsOfIdsAndPathParameters)
{
    // These ids differ from the clubId and unionId arguments in the rows below, so the path
    // reveals which source was used: type 17 with argument 5 gives clubs/5, while type 18 with
    // argument 0 gives clubs/12 from here. The deviceId holds reserved characters to show that a
    // parameter is percent-encoded and stays one segment.
    CWebServicesDataItem params;
    params.children["clubId"].value = "12";
    params.children["unionId"].value = "34";
    params.children["playerId"].value = "123";
    params.children["deviceId"].value = "dev/1?x#y";
    params.children["tournamentId"].value = "77";
    struct Case
    {
        int type;
        int clubId;
        int unionId;
        const char* path;
    };
    // For types 16 and 17 a non-zero unionId wins over clubId, but type 27 stays with the club
    // even when both are given. Ids are written as unsigned, so -1 becomes 4294967295. Type
    // numbers outside the catalogue, such as 0, 43 and -5, give an empty path.
    const std::vector<Case> cases = {
        {16, 5, 7, "unions/in-app-purchase/internal/products"},
        {16, 5, 0, "clubs/in-app-purchase/internal/products"},
        {16, 0, 0, "in-app-purchase/internal/products"},
        {17, 5, 0, "clubs/5/in-app-purchase/internal/product/purchase"},
        {17, 5, 7, "unions/7/in-app-purchase/internal/product/purchase"},
        {17, 0, 0, "in-app-purchase/internal/product/purchase"},
        {17, -1, 0, "clubs/4294967295/in-app-purchase/internal/product/purchase"},
        {21, 1, 0, "notifications/onesignal/device/bind-user"},
        {21, 0, 0, "notifications/onesignal/device"},
        {27, 9, 3, "clubs/9/in-app-purchase/internal/product/purchase"},
        {13, 0, 0, "in-app-purchase/app-store/products"},
        {14, 0, 0, "in-app-purchase/app-store/transaction/verify"},
        {15, 0, 0, "clubs/in-app-purchase/app-store/products"},
        {18, 0, 0, "clubs/12/in-app-purchase/app-store/transaction/verify"},
        {22, 0, 0, "clubs/12/export/results"},
        {29, 0, 0, "devices/dev%2F1%3Fx%23y/appsflyer/bind"},
        {36, 0, 0, "unions/34/export/results"},
        {38, 0, 0, "users/123/profile"},
        {40, 0, 0, "tournaments/77/trophies"},
        {0, 0, 0, ""},
        {43, 0, 0, ""},
        {-5, 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path, std::string(Poker::cc::buildRequestPath(c.type, params, c.clubId, c.unionId).c_str()))
            << c.type << " " << c.clubId << " " << c.unionId;
    // A path parameter that is missing leaves its segment empty.
    EXPECT_EQ("users//profile", std::string(Poker::cc::buildRequestPath(38, CWebServicesDataItem(), 0, 0).c_str()));
}

TEST(WebApiCatalogue, ExtractionRules)
{
    struct Case
    {
        int type;
        const char* json;
        // Tells whether the reply was usable, not whether its answer was positive: type 12 with
        // "success":false inside data is ok with canLogin=false, whereas type 9 with
        // "success":false is not ok yet keeps its messages.
        bool ok;
        // Lines follow the item's key order, not the order in the JSON, so receivedPoints comes
        // before remainingPoints in the first row.
        const char* result;
    };
    // An "errors" key fails type 31 even when its list is empty. For type 12 the detail texts are
    // joined with a newline and entries without one are skipped, hence the bare line "second".
    // Null and missing differ for type 28: "data":null passes with an empty value, {} fails.
    const std::vector<Case> cases = {
        // nick points / nick check
        {1, R"({"data":{"canChange":true,"remainingPoints":3,"receivedPoints":1,"requiredPoints":2,"x":1}})", true,
         "code=0\ndata.canChange=true\ndata.receivedPoints=1\ndata.remainingPoints=3\ndata.requiredPoints=2\n"},
        {3, R"({"data":[1]})", false, "code=0\n"},
        {2, R"({"data":{"available":false,"validationCode":"taken"}})", true,
         "code=0\ndata.available=false\ndata.validationCode=taken\n"},
        // plain data
        {4, R"({"data":3})", true, "code=0\ndata=3\n"},
        {4, R"({"data":{"count":3}})", false, "code=0\n"},
        // count, data as is, no payload
        {5, R"({"count":4})", true, "code=0\ndata=4\n"},
        {5, R"({})", true, "code=0\ndata=\n"},
        {7, R"({"data":{"a":"b"}})", true, "code=0\ndata.a=b\n"},
        {8, R"({"data":{"a":"b"}})", true, "code=0\n"},
        // messages
        {9, R"({"success":false,"messages":["x"]})", false, "code=0\ndata.0=x\n"},
        {9, R"({"success":true,"messages":["a","b"]})", true, "code=0\ndata.0=a\ndata.1=b\n"},
        // chance
        {11, R"({"data":[0.25],"messageId":"m1"})", true, "code=0\ndata.0=0.25\nmessageId=m1\n"},
        {11, R"({"data":{}})", false, "code=0\n"},
        // location check
        {12, R"({"data":{"attributes":{"success":true,"region":"EU"}}})", true,
         "code=0\ndata.canLogin=true\ndata.error=\ndata.region=EU\n"},
        {12, R"({"data":{"success":false,"region":"US","message":"no"}})", true,
         "code=0\ndata.canLogin=false\ndata.error=no\ndata.region=US\n"},
        {12, R"({"errors":[{"detail":"first"},{"title":"skipped"},"odd",{"detail":"second"}]})", false,
         "code=0\ndata.canLogin=false\ndata.error=first\nsecond\n"},
        {12, R"({"other":1})", false, "code=0\n"},
        // product list
        {13, R"({"data":[{"id":1}],"included":[2]})", true, "code=0\ndata.included.0=2\ndata.products.0.id=1\n"},
        {20, R"({"data":[],"included":{}})", true, "code=0\ndata.products=\n"},
        {23, R"({"errors":[{"detail":"d"}]})", false, "code=0\ndata.error=d\n"},
        {24, R"({"data":{}})", false, "code=0\n"},
        // errors only
        {14, R"({"data":1})", true, "code=0\n"},
        {31, R"({"errors":[]})", false, "code=0\ndata.error=\n"},
        // purchase
        {17, R"({"data":{"attributes":{"success":true,"product-id":"p7"}}})", true,
         "code=0\ndata.productId=p7\ndata.success=true\n"},
        {25, R"({"data":{"success":false}})", true, "code=0\ndata.productId=\ndata.success=false\n"},
        {27, R"({"data":[]})", false, "code=0\n"},
        // balances, items
        {19, R"({"data":[{"c":"EUR"}]})", true, "code=0\ndata.balances.0.c=EUR\n"},
        {30, R"({"data":[5]})", true, "code=0\ndata.items.0=5\n"},
        {35, R"({"errors":[{"detail":"x"}]})", false, "code=0\ndata.error=x\n"},
        // login
        {28, R"({"data":[{"attributes":{"auth":"T0K"}}]})", true, "code=0\ndata.data.0.attributes.auth=T0K\n"},
        {28, R"({"data":null})", true, "code=0\ndata.data=\n"},
        {28, R"({})", false, "code=0\n"},
        // code send
        {33, R"({"data":{"attributes":{"time-to-next-send":30,"is-valid":true}}})", true,
         "code=0\ndata.is-valid=true\ndata.time-to-next-send=30\n"},
        // data object or list
        {37, R"({"data":{"id":5}})", true, "code=0\ndata.id=5\n"},
        {41, R"({"data":[true]})", true, "code=0\ndata.0=true\n"},
        {38, R"({"data":"x"})", false, "code=0\n"},
        // logout
        {42, R"({"data":"bye"})", true, "code=0\ndata=bye\n"},
        {42, R"({"errors":[{"detail":"e"}],"data":"bye"})", false, "code=0\ndata.error=e\n"},
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected verdict, so the second check cannot pass unless
        // parse really wrote to ok.
        bool ok = !c.ok;
        EXPECT_EQ(c.result, parse(c.type, c.json, ok)) << c.type << " " << c.json;
        EXPECT_EQ(c.ok, ok) << c.type << " " << c.json;
    }
}

TEST(WebServicesDataItem, KeysOrderNumbersAsNumbers)
{
    CWebServicesDataItem item;
    // "01" and "1" have the same numeric value but must remain separate entries, and 4294967296 is
    // one more than an unsigned 32-bit number can hold.
    for (const char* key : {"10", "2", "b", "1a", "a", "4294967296", "01", "", "1", "9"})
        item.children[key].value = key;
    std::string order;
    for (const auto& [key, child] : item.children)
    {
        // Catches merged keys: if "01" and "1" counted as equal, the later insertion would leave
        // the value "1" under the key "01".
        EXPECT_EQ(key, child.value);
        order += std::string("[") + key.c_str() + "]";
    }
    // Numbers by value, then the rest byte by byte (overflowing numbers are text).
    EXPECT_EQ("[01][1][2][9][10][][1a][4294967296][a][b]", order);
}

TEST(WebServicesDataItem, JsonValuesAndAccessors)
{
    // The number n has 14 digits but its text keeps 13 significant ones, so the final 4 is lost.
    // Getters return 0 when the value does not fit their type: -7 as unsigned, or 4294967295 as
    // signed. A null keeps its key with an empty item, and array elements are found under their
    // index as text.
    const QJsonObject json = QJsonDocument::fromJson(
        R"({"n":12345678901234,"f":1.5,"i":42,"neg":-7,"big":4294967295,"t":true,"s":"x","z":null,"a":[1,[2]]})")
                                 .object();
    const CWebServicesDataItem item = Poker::cc::convertJsonValue(json);
    EXPECT_STREQ("1.234567890123e+13", item.getString("n").c_str());
    EXPECT_STREQ("1.5", item.getString("f").c_str());
    EXPECT_EQ(42, item.getInt("i"));
    EXPECT_EQ(-7, item.getInt("neg"));
    EXPECT_EQ(0u, item.getUInt("neg"));
    EXPECT_EQ(4294967295u, item.getUInt("big"));
    EXPECT_EQ(0, item.getInt("big"));
    EXPECT_TRUE(item.getBool("t"));
    EXPECT_FALSE(item.getBool("s"));
    EXPECT_EQ(0, item.getInt("missing"));
    EXPECT_TRUE(item.find("z")->isEmpty());
    EXPECT_STREQ("2", item.find("a")->find("1")->getString("0").c_str());
}

TEST(WebServicesDataItem, DeepNestingIsCutOff)
{
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "[";
    deep += "1";
    for (int i = 0; i < 200; ++i)
        deep += "]";
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(deep));
    // Stops here if the text did not parse, since an empty array would otherwise show up below as
    // a misleading depth of 0.
    ASSERT_TRUE(json.isArray());
    const CWebServicesDataItem item = Poker::cc::convertJsonValue(json.array());
    int depth = 0;
    // Counts the nodes that have children, following the single element "0" of each array. Uncut
    // input would give 200, so the limit must stay below 200 for this test to prove that anything
    // was cut.
    for (const CWebServicesDataItem* node = &item; node && !node->children.empty(); node = node->find("0"))
        ++depth;
    EXPECT_EQ(Poker::cc::kMaxJsonItemDepth, depth);
}

TEST(WebServicesDataItem, CodeAndError)
{
    CWebServicesDataItem item("old");
    item.children["x"].value = "y";
    // Replaces the whole content: the child "x" disappears along with any value of the item
    // itself, which flatten would not show and is therefore checked on its own.
    item.setCodeAndError(17, "bad");
    std::string out;
    flatten(item, "", out);
    EXPECT_EQ("code=17\nerror=bad\n", out);
    EXPECT_TRUE(item.value.empty());
    // With code 0 the error text is dropped and the earlier "error" child is removed too.
    item.setCodeAndError(0, "ignored");
    // flatten appends, so the previous output has to be cleared first.
    out.clear();
    flatten(item, "", out);
    EXPECT_EQ("code=0\n", out);
    // A non-zero code without a text still ends up with some error message, so callers can rely on
    // one being present.
    item.setCodeAndError(-1, "");
    EXPECT_FALSE(item.getString("error").empty());
}

}  // namespace

}  // namespace zad_web_api_catalogue_test
