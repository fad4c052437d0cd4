/*
 * Runs an offline manager against a loopback HTTP server and checks what it keeps from the
 * answers, then checks three services that need no server. In the web tests `managerWithWebApi`
 * points the manager at the server, the test queues an answer, triggers the request and turns the
 * event loop until the effect shows. The order matters: an answer is queued before the request it
 * is meant for. The remaining tests cover local notifications, login and position reports, the
 * last with a hand-moved clock. Configuration is shared by the whole process, so tests put back
 * the switches they change.
 */
#include "tests/app/core_reactions_fixture.h"

#include <gtest/gtest.h>

#include "services/web_services_requestor.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_services_test
{

namespace
{

using namespace coretest;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// An offline manager whose web API is the loopback server's "/api".
class CoreServicesTest : public CoreReactionsTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the client id is changed only
        // while that fixture stands.
        CoreReactionsTest::SetUp();
        CPokerConfiguration::instance()->setWebApiClientId(QStringLiteral("cid-1"));
    }
    void TearDown() override
    {
        // The configuration outlives the fixture; without this the next test would start with this
        // one's client id.
        CPokerConfiguration::instance()->setWebApiClientId(QString());
        CoreReactionsTest::TearDown();
    }

    // Feeds the server's address in as a mini config would carry it. The config has to be loaded
    // before `reloadBaseUrl`, which has nothing new to pick up otherwise. The server takes a free
    // address, so the XML is put together at run time.
    RecordingManager& managerWithWebApi()
    {
        RecordingManager& m = offlineManager();
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"webApiUrl\" value=\"" +
                                    http.url("/api") + "\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        m.dataModel()->miniConfig().load(document.root());
        m.getWebServicesRequestor()->reloadBaseUrl();
        return m;
    }

    // Flattens the pairs to "alias=name" in the manager's own order, so one comparison covers
    // content and order and a mismatch prints readably.
    std::vector<std::string> categories() const
    {
        std::vector<std::string> list;
        for (const auto& category : manager->casinoCategories())
            list.push_back(str(category.first) + "=" + str(category.second));
        return list;
    }

    // As a member it is built before `SetUp` and destroyed after `TearDown`, so its address holds
    // for the whole test.
    HttpServer http;
};

TEST_F(CoreServicesTest, CasinoCategoriesKeepActiveNamedOnesAndPutAllFirstWhenMissing)
{
    RecordingManager& m = managerWithWebApi();
    struct Case
    {
        const char* name;
        const char* body;
        std::vector<std::string> expected;
    };
    // The cases share one manager and run in order: the third expects the list the second left. In
    // the first, "slots" has no is-active and counts as active, and the number 1 counts as active
    // too. Dropped are the inactive "off", the banner, the entry with an empty alias and the one
    // without attributes. No alias is "all", so "all=All" goes in front; in the second case the
    // server's own "all" keeps its place and name.
    const Case cases[] = {
        {"without all",
         R"({"data":[{"type":"game-category","attributes":{"alias":"slots","name":"Slots"}},)"
         R"({"type":"game-category","is-active":false,"attributes":{"alias":"off","name":"Off"}},)"
         R"({"type":"game-category","is-active":1,"attributes":{"alias":"live","name":"Live"}},)"
         R"({"type":"banner","attributes":{"alias":"b","name":"B"}},)"
         R"({"type":"game-category","attributes":{"alias":"","name":"Nameless"}},)"
         R"({"type":"game-category"}]})",
         {"all=All", "slots=Slots", "live=Live"}},
        {"with its own all",
         R"({"data":[{"type":"game-category","attributes":{"alias":"slots","name":"Slots"}},)"
         R"({"type":"game-category","attributes":{"alias":"all","name":"Everything"}}]})",
         {"slots=Slots", "all=Everything"}},
        // Mistyped members: a text where the list should be fails the request; the list stays.
        {"data as text", R"({"data":"nothing"})", {"slots=Slots", "all=Everything"}},
    };
    // The requestor's listeners hear the end of each request in turn, the manager among them:
    // once this one has heard it, the manager has handled the answer.
    struct Finished : Poker::cc::IWebServicesRequestorEvents
    {
        explicit Finished(Poker::cc::CWebServicesRequestor* requestor) : requestor(requestor)
        {
            requestor->addEventsSink(this);
        }
        // The sink lives on the test's stack, so it has to leave the requestor's list before it is
        // gone.
        ~Finished() { requestor->removeEventsSink(this); }
        void webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor*, int, int, bool,
                                        const Poker::cc::CWebServicesDataItem&) override
        {
            // Counts the end of a request whatever its outcome, so the mistyped answer can be
            // waited for like the good ones.
            ++count;
        }
        Poker::cc::CWebServicesRequestor* requestor;
        int count = 0;
    } finished(m.getWebServicesRequestor());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both counters are read before the request goes out; the checks below then prove that one
        // call makes exactly one request.
        const std::size_t before = http.requests().size();
        const int done = finished.count;
        http.queueAnswer(HttpAnswer::respond(200, c.body));
        m.requestCasinoGameCategories();
        ASSERT_TRUE(spinUntil([&] { return finished.count == done + 1; }));
        EXPECT_EQ(http.requests().size(), before + 1);
        EXPECT_EQ(categories(), c.expected);
        EXPECT_EQ(http.requests().back().path(), "/api/casino/category-list");
    }
}

TEST_F(CoreServicesTest, BannerPlacesAreAskedOncePerRunEvenWhenTheAnswerFails)
{
    CPokerConfiguration::instance()->setUseContextBanners(true);
    RecordingManager& m = managerWithWebApi();
    // One failing answer is queued. The notification alone sets off the request; the same
    // notification again and a direct call must not add a second.
    http.queueAnswer(HttpAnswer::respond(500, "{}"));
    m.handleNotification(CNotification(Poker::cdm::NTClientConfigured));
    ASSERT_TRUE(spinUntil([&] { return http.requests().size() == 1; }));
    m.handleNotification(CNotification(Poker::cdm::NTClientConfigured));
    m.requestBannerPlaces();
    // An absent request cannot be waited for, so the loop runs on for a while to give a second one
    // the chance to arrive before the count is checked.
    spin(300);
    EXPECT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].path(), "/api/banners/places");
    EXPECT_TRUE(m.bannerPlaces().empty());
    CPokerConfiguration::instance()->setUseContextBanners(false);

    // A fresh run: the places with active banners are kept.
    manager.reset();
    RecordingManager& again = managerWithWebApi();
    // The code may stand beside the attributes or inside them: "lobby-top" and "cashier" are both
    // taken. "table" has no active banners and "odd" has no attributes, so both are left out.
    http.queueAnswer(HttpAnswer::respond(
        200, R"({"data":[{"code":"lobby-top","attributes":{"has-active-banners":true}},)"
             R"({"code":"table","attributes":{"has-active-banners":false}},)"
             R"({"attributes":{"code":"cashier","has-active-banners":true}},{"code":"odd"}]})"));
    again.requestBannerPlaces();
    // Waits for the places and not for the request, which the server sees before the manager has
    // handled the answer.
    ASSERT_TRUE(spinUntil([&] { return !again.bannerPlaces().empty(); }));
    std::vector<std::string> places;
    for (const CStringUtf8& place : again.bannerPlaces())
        places.push_back(str(place));
    EXPECT_EQ(places, (std::vector<std::string>{"lobby-top", "cashier"}));
}

TEST_F(CoreServicesTest, LocalNotificationsCarryTheirParametersAndLoginWaitsForALogout)
{
    RecordingManager& m = offlineManager();
    Poker::cdm::CClientDataModel& model = *m.dataModel();
    // Empties the queue of what the manager's start has posted.
    while (model.notifications().take())
    {
    }
    // An empty parameter list posts nothing: of these two calls, one notification is found below.
    m.postLocalNotification({});
    m.postLocalNotification({{CStringUtf8("kind"), CStringUtf8("x")}, {CStringUtf8("id"), CStringUtf8("7")}});
    std::vector<std::unique_ptr<CNotification>> posted;
    while (auto notification = model.notifications().take())
        if (notification->type() == CCoreAppManager::kLocalNotification)
            posted.push_back(std::move(notification));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(str(posted[0]->param(CStringUtf8("kind"))), "x");
    EXPECT_EQ(posted[0]->intValue(CStringUtf8("id")), 7);

    // While logged in, `login` leaves the stored name alone; the same call after the logout takes
    // "bob".
    model.loginState().setLoggedIn(true);
    m.login(CStringUtf8("bob"), CStringUtf8("pw"), CStringUtf8(), '_', nullptr);
    EXPECT_NE(str(model.loginState().loginName()), "bob");
    model.loginState().setLoggedIn(false);
    m.login(CStringUtf8("bob"), CStringUtf8("pw"), CStringUtf8(), '_', nullptr);
    EXPECT_EQ(str(model.loginState().loginName()), "bob");
}

}  // namespace

namespace
{

TEST_F(CoreServicesTest, PositionsAreReportedOncePerInterval)
{
    zad::test::ManualClock clock;
    CPokerConfiguration* config = CPokerConfiguration::instance();
    const bool reporting = config->useGeoLocationReporting();
    const bool check = config->useGeoLocationCheckForLogin();
    const quint32 interval = config->geoLocationReportingIntervalSeconds();
    // With both switches off there is no processor and a position is refused.
    config->setUseGeoLocationReporting(false);
    config->setUseGeoLocationCheckForLogin(false);
    RecordingManager& m = offlineManager();
    EXPECT_EQ(m.getGeoLocationProcessor(), nullptr);
    EXPECT_FALSE(m.geoPositionUpdated(1.0, 2.0));

    config->setUseGeoLocationReporting(true);
    config->setGeoLocationReportingIntervalSeconds(120);
    std::vector<bool> reported;
    // Positions come at 0, 60, 120, 180 and 240 seconds. With an interval of 120 the first goes
    // out at once, then those at 120 and 240: an interval that has just elapsed is enough.
    for (int i = 0; i < 5; ++i)
    {
        reported.push_back(m.geoPositionUpdated(48.1, 11.5));
        clock.advance(60000);
    }
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true, false, true}));
    // Zero means no limit: two positions at the same clock time are both reported.
    config->setGeoLocationReportingIntervalSeconds(0);
    EXPECT_TRUE(m.geoPositionUpdated(48.1, 11.5));
    EXPECT_TRUE(m.geoPositionUpdated(48.1, 11.5));

    config->setUseGeoLocationReporting(reporting);
    config->setUseGeoLocationCheckForLogin(check);
    config->setGeoLocationReportingIntervalSeconds(interval);
    // Releases the manager while the manual clock is still in place.
    manager.reset();
}

}  // namespace

}  // namespace zad_core_services_test
