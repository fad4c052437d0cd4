#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "services/club_purchasing_service.h"
#include "services/service_address.h"
#include "services/web_api_catalogue.h"
#include "tests/services/web_api_test_support.h"
#include "tests/support/http_server.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_purchasing_service_test
{

namespace
{

using Poker::cc::CClubPurchasingProductPtr;
using Poker::cc::CClubPurchasingProducts;
using Poker::cc::CClubPurchasingService;
using Poker::cc::CNetworkClient;
using Poker::cc::CWebServicesDataItem;
using Poker::cc::CWebServicesRequestor;
using Poker::cc::IClubPurchasingServiceEvents;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

struct Heard
{
    int kind;
    bool success;
    std::string error;
};

class Listener : public IClubPurchasingServiceEvents
{
public:
    void onProductsReceived(CClubPurchasingService*, int kind, bool success, const CStringUtf8& errorText) override
    {
        heard.push_back({kind, success, errorText.c_str()});
    }
    std::vector<Heard> heard;
};

std::string pngBytes()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A complete JSON:API answer: an "R" product with an icon and two included products (one of them
// missing from "included"), a "T" product with game types, an "I" product, an "L" club product, a
// product without attributes (skipped).
const char* const kCompleteList = R"({
  "data": [
    {"id": "11", "type": "products",
     "attributes": {"name": "Rabbit", "type": "R", "price": "1.50", "icon": "{{ICON1}}", "is-fast-purchase": true,
                    "count": "3", "duration": "60", "value": "v"},
     "relationships": {"included-products": {"data": [{"id": "7", "type": "products"}, {"id": "99", "type": "products"}]}}},
    {"id": "12", "attributes": {"name": "Tourney pass", "type": "T1", "icon": "{{ICON2}}", "game-type": [1, 0, "x", 5],
                                "small-blind-from": "100", "small-blind-to": "x"}},
    {"id": "13", "attributes": {"name": "Insurance", "type": "I", "time": "30", "icon": "{{ICON3}}", "is-fast-purchase": "yes"}},
    {"id": "14", "attributes": {"name": "Club", "type": "L", "club-level": "2", "managers": "3", "members": "50",
                                "unions-available": "true", "time": "30"}},
    {"id": "15", "type": "products"}
  ],
  "included": [
    {"id": "7", "attributes": {"name": "Extra", "type": "S"}}
  ]
})";

CWebServicesDataItem payloadOf(const std::string& json)
{
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    CWebServicesDataItem result;
    EXPECT_TRUE(Poker::cc::parseReply(24, reply, result)) << json;
    return result.children["data"];
}

class ClubPurchasingServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { webapitest::ensureGuiApplication(); }

    void SetUp() override
    {
        Poker::common::CPokerConfiguration::instance()->setWebApiClientId("cid-1");
        m_server.routePrefix("/api/", HttpAnswer::respond(200, R"({"data": []})"));
        m_requestor.configured = m_server.url("/api");
        m_requestor.reloadBaseUrl();
    }

    void TearDown() override { Poker::common::CPokerConfiguration::instance()->setWebApiClientId(QString()); }

    std::string completeList() const
    {
        std::string text = replaceAll(kCompleteList, "{{ICON1}}", m_server.url("/icons/one.png"));
        text = replaceAll(text, "{{ICON2}}", m_server.url("/icons/broken.png"));
        return replaceAll(text, "{{ICON3}}", m_server.url("/icons/missing.png"));
    }

    HttpServer m_server;
    CNetworkClient m_client;
    webapitest::TestAddresses m_addresses;
    webapitest::Requestor m_requestor{nullptr, nullptr, &m_client, CWebServicesRequestor::kWebApiKey, &m_addresses};
    CClubPurchasingService m_service{nullptr, &m_requestor, &m_client};
};

TEST_F(ClubPurchasingServiceTest, OneRequestPerTypeWithTheFastPurchaseFilter)
{
    Listener first;
    Listener second;
    m_service.addListener(&first);
    m_service.addListener(&second);
    m_server.queueAnswer("/api/", HttpAnswer::late(200, R"({"data": []})"));
    m_service.requestProducts(&first, CClubPurchasingService::kPlayerProducts, 0, 0, true, false);
    m_service.requestProducts(&second, CClubPurchasingService::kPlayerProducts, 0, 0, false, true);
    ASSERT_TRUE(webapitest::spinUntil([&] { return m_server.requests("/api/").size() >= 1; }));
    m_server.releaseLate();
    ASSERT_TRUE(webapitest::spinUntil([&] { return !first.heard.empty(); }));
    webapitest::spinFor(100);

    const auto requests = m_server.requests("/api/");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("/api/in-app-purchase/internal/products", requests[0].path());
    EXPECT_EQ(R"({"isFastPurchase":{"operator":"=","value":1}})", webapitest::queryValue(requests[0].target, "filter"));
    EXPECT_EQ("", webapitest::queryValue(requests[0].target, "include"));
    ASSERT_EQ(1u, first.heard.size());
    EXPECT_EQ(CClubPurchasingService::kPlayerProducts, first.heard[0].kind);
    EXPECT_TRUE(first.heard[0].success);
    EXPECT_TRUE(second.heard.empty());

    // The type is free again; the club list has its own type and path.
    m_service.requestProducts(&second, CClubPurchasingService::kClubProducts, 12, 0, false, true);
    ASSERT_TRUE(webapitest::spinUntil([&] { return !second.heard.empty(); }));
    const auto club = m_server.requests("/api/").back();
    EXPECT_EQ("/api/clubs/in-app-purchase/internal/products", club.path());
    EXPECT_EQ(R"({"isFastPurchase":{"operator":"=","value":0}})", webapitest::queryValue(club.target, "filter"));
    EXPECT_EQ("included-products", webapitest::queryValue(club.target, "include"));
    EXPECT_EQ(CClubPurchasingService::kClubProducts, second.heard[0].kind);
}

TEST_F(ClubPurchasingServiceTest, AnnouncementsFollowTheListeners)
{
    Listener a;
    Listener b;
    Listener gone;
    m_service.addListener(&a);
    m_service.addListener(&b);
    m_service.addListener(&a);
    m_service.addListener(nullptr);

    // Without a listener: every registered one hears it, once.
    m_service.requestProducts(nullptr, CClubPurchasingService::kPlayerProducts, 0, 0, true, false);
    ASSERT_TRUE(webapitest::spinUntil([&] { return !a.heard.empty() && !b.heard.empty(); }));
    EXPECT_EQ(1u, a.heard.size());

    // A listener that left before the answer hears nothing, and nobody else does.
    m_service.addListener(&gone);
    m_service.requestProducts(&gone, CClubPurchasingService::kPlayerProducts, 0, 0, true, false);
    m_service.removeListener(&gone);
    ASSERT_TRUE(webapitest::spinUntil([&] { return m_server.requests("/api/").size() >= 2; }));
    webapitest::spinFor(300);
    EXPECT_TRUE(gone.heard.empty());
    EXPECT_EQ(1u, a.heard.size());
    EXPECT_EQ(1u, b.heard.size());
}

TEST_F(ClubPurchasingServiceTest, RefusedRequestIsReportedAtOnce)
{
    webapitest::Requestor unconfigured{nullptr, nullptr, &m_client, CWebServicesRequestor::kWebApiKey, &m_addresses};
    CClubPurchasingService service(nullptr, &unconfigured, &m_client);
    Listener listener;
    service.addListener(&listener);
    service.requestProducts(&listener, CClubPurchasingService::kClubProducts, 0, 0, true, false);
    ASSERT_EQ(1u, listener.heard.size());
    EXPECT_FALSE(listener.heard[0].success);
    EXPECT_FALSE(listener.heard[0].error.empty());
    // Nothing stays pending: the next call asks again.
    service.requestProducts(&listener, CClubPurchasingService::kClubProducts, 0, 0, true, false);
    EXPECT_EQ(2u, listener.heard.size());
}

TEST_F(ClubPurchasingServiceTest, CompleteListIsReadWithItsLinks)
{
    CClubPurchasingProducts products;
    ASSERT_TRUE(CClubPurchasingService::parseProductList(payloadOf(completeList()), products));
    ASSERT_EQ(4u, products.size());

    const auto& rabbit = *products[0];
    EXPECT_EQ(11u, rabbit.id);
    EXPECT_EQ("Rabbit", std::string(rabbit.name.c_str()));
    EXPECT_EQ("1.50", std::string(rabbit.price.c_str()));
    EXPECT_EQ("3", std::string(rabbit.count.c_str()));
    EXPECT_TRUE(rabbit.isFastPurchase);
    ASSERT_EQ(1u, rabbit.includedProducts.size());
    EXPECT_EQ(7u, rabbit.includedProducts[0]->id);
    EXPECT_EQ("Extra", std::string(rabbit.includedProducts[0]->name.c_str()));

    const auto& pass = *products[1];
    EXPECT_EQ((std::set<int>{1, 5}), pass.gameTypes);
    EXPECT_EQ(100, pass.smallBlindFrom);
    EXPECT_EQ(0, pass.smallBlindTo);
    EXPECT_EQ(0, pass.time);

    const auto& insurance = *products[2];
    EXPECT_EQ(30, insurance.time);
    EXPECT_FALSE(insurance.isFastPurchase);

    const auto& club = *products[3];
    EXPECT_EQ("2", std::string(club.clubLevel.c_str()));
    EXPECT_EQ("50", std::string(club.members.c_str()));
    EXPECT_EQ("true", std::string(club.unionsAvailable.c_str()));
    EXPECT_EQ(0, club.time);
}

TEST_F(ClubPurchasingServiceTest, ListThatDoesNotFitTheFormatFailsWhole)
{
    struct Case
    {
        const char* what;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"relationships without included-products",
         R"({"data": [{"id": "1", "attributes": {"type": "R"}, "relationships": {"other": {}}}]})"},
        {"included-products without data",
         R"({"data": [{"id": "1", "attributes": {"type": "R"}, "relationships": {"included-products": {}}}]})"},
        {"T product without game-type", R"({"data": [{"id": "1", "attributes": {"type": "T"}}]})"},
        {"included T product without game-type",
         R"({"data": [], "included": [{"id": "2", "attributes": {"type": "TX"}}]})"},
    };
    for (const Case& c : cases)
    {
        CClubPurchasingProducts products{std::make_shared<Poker::cc::CClubPurchasingProduct>()};
        EXPECT_FALSE(CClubPurchasingService::parseProductList(payloadOf(c.json), products)) << c.what;
        EXPECT_EQ(1u, products.size()) << c.what << ": the list is untouched";
    }
    // Without "relationships" a product simply has no included products.
    CClubPurchasingProducts products;
    EXPECT_TRUE(CClubPurchasingService::parseProductList(
        payloadOf(R"({"data": [{"id": "1", "attributes": {"type": "R"}}]})"), products));
    ASSERT_EQ(1u, products.size());
    EXPECT_TRUE(products[0]->includedProducts.empty());
}

TEST_F(ClubPurchasingServiceTest, ProductsByLetterAndIconsFetchedOneAtATime)
{
    const std::string png = pngBytes();
    m_server.route("/icons/one.png", HttpAnswer::respond(200, png));
    m_server.queueAnswer("/icons/one.png", HttpAnswer::late(200, png));
    m_server.route("/icons/broken.png", HttpAnswer::respond(200, "not a picture"));
    m_server.route("/icons/missing.png", HttpAnswer::respond(404, "gone"));
    m_server.queueAnswer("/api/", HttpAnswer::respond(200, completeList()));

    Listener listener;
    m_service.addListener(&listener);
    m_service.requestProducts(nullptr, CClubPurchasingService::kPlayerProducts, 0, 0, true, true);
    ASSERT_TRUE(webapitest::spinUntil([&] { return !listener.heard.empty(); }));
    EXPECT_TRUE(listener.heard[0].success);

    // The first icon is held: nothing else is asked meanwhile.
    ASSERT_TRUE(webapitest::spinUntil([&] { return m_server.requests("/icons/one.png").size() >= 1; }));
    webapitest::spinFor(200);
    EXPECT_EQ(1u, m_server.requests().size() - m_server.requests("/api/").size());
    EXPECT_EQ(3u, m_service.iconQueue().size());
    m_server.releaseLate();
    ASSERT_TRUE(webapitest::spinUntil([&] { return m_service.iconQueue().empty(); }));
    EXPECT_EQ(1u, m_server.requests("/icons/broken.png").size());
    EXPECT_EQ(1u, m_server.requests("/icons/missing.png").size());

    Poker::scl::CImage image;
    EXPECT_TRUE(m_service.findImage(m_server.url("/icons/one.png").c_str(), image));
    EXPECT_EQ(4, image.width());
    EXPECT_FALSE(m_service.findImage(m_server.url("/icons/broken.png").c_str(), image));
    EXPECT_FALSE(m_service.findImage(m_server.url("/icons/missing.png").c_str(), image));
    EXPECT_TRUE(m_service.findProductIcon("R", 11, image));
    EXPECT_FALSE(m_service.findProductIcon("R", 12, image));
    EXPECT_FALSE(m_service.findProductIcon("T", 12, image));

    struct Case
    {
        const char* letter;
        std::vector<std::uint32_t> ids;
    };
    for (const Case& c : std::vector<Case>{{"R", {11}}, {"T", {12}}, {"I", {13}}, {"L", {}}, {"S", {}}, {"X", {}},
                                           {"", {}}, {"RT", {}}})
    {
        std::vector<std::uint32_t> ids;
        for (const CClubPurchasingProductPtr& product : m_service.getProductsOf(c.letter))
            ids.push_back(product->id);
        EXPECT_EQ(c.ids, ids) << c.letter;
    }

    // A second list of the same icons asks for none of them again but the ones not cached.
    const std::size_t before = m_server.requests().size();
    m_server.queueAnswer("/api/", HttpAnswer::respond(200, completeList()));
    m_service.requestProducts(nullptr, CClubPurchasingService::kPlayerProducts, 0, 0, true, true);
    ASSERT_TRUE(webapitest::spinUntil([&] { return listener.heard.size() == 2 && m_service.iconQueue().empty(); }));
    EXPECT_EQ(before + 3, m_server.requests().size());
    EXPECT_EQ(1u, m_server.requests("/icons/one.png").size());
}

TEST_F(ClubPurchasingServiceTest, IconsOutsideHttpsAreNotFetched)
{
    m_server.route("/icons/one.png", HttpAnswer::respond(200, pngBytes()));
    m_server.queueAnswer("/api/", HttpAnswer::late(200, completeList()));
    Listener listener;
    m_service.addListener(&listener);
    m_service.requestProducts(nullptr, CClubPurchasingService::kPlayerProducts, 0, 0, true, true);
    ASSERT_TRUE(m_server.waitForRequests("/api/", 1));
    // The list went out under the debug build's rule; its answer is read as a release build reads it.
    Poker::cc::setPlainHttpAllowedForTests(0);
    m_server.releaseLate();
    const bool heard = webapitest::spinUntil([&] { return !listener.heard.empty(); });
    webapitest::spinFor(200);
    Poker::cc::setPlainHttpAllowedForTests(-1);
    ASSERT_TRUE(heard);
    EXPECT_TRUE(listener.heard[0].success);
    EXPECT_EQ(4u, m_service.playerProducts().size());
    EXPECT_TRUE(m_service.iconQueue().empty());
    EXPECT_EQ(m_server.requests().size(), m_server.requests("/api/").size());
}

TEST_F(ClubPurchasingServiceTest, FailedAndMalformedRepliesReachTheListener)
{
    Listener listener;
    m_service.addListener(&listener);
    m_server.queueAnswer("/api/", HttpAnswer::respond(200, completeList()));
    m_service.requestProducts(nullptr, CClubPurchasingService::kPlayerProducts, 0, 0, true, false);
    ASSERT_TRUE(webapitest::spinUntil([&] { return listener.heard.size() == 1; }));
    ASSERT_EQ(4u, m_service.playerProducts().size());

    m_server.queueAnswer("/api/", HttpAnswer::respond(400, R"({"errors": [{"detail": "Club closed"}]})"));
    m_service.requestProducts(nullptr, CClubPurchasingService::kPlayerProducts, 0, 0, true, false);
    m_server.queueAnswer("/api/", HttpAnswer::respond(200, R"({"data": [{"id": "1", "attributes": {"type": "T"}}]})"));
    m_service.requestProducts(nullptr, CClubPurchasingService::kClubProducts, 0, 0, true, false);
    ASSERT_TRUE(webapitest::spinUntil([&] { return listener.heard.size() == 3; }));
    for (std::size_t i = 1; i < 3; ++i)
    {
        EXPECT_FALSE(listener.heard[i].success);
        EXPECT_FALSE(listener.heard[i].error.empty());
    }
    // The player list kept what it had.
    EXPECT_EQ(4u, m_service.playerProducts().size());
    EXPECT_TRUE(m_service.clubProducts().empty());
}

}  // namespace

}  // namespace zad_club_purchasing_service_test
