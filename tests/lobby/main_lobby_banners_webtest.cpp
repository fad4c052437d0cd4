// The lobby's web banners with the real web engine, offscreen: the container's banner and the
// lobby's own banners load the pages their skin nodes name from a web server on loopback.
#include "lobby/main_lobby.h"

#include <QEvent>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/banner.h"
#include "scl/screen_size.h"
#include "tests/scl/web/web_test_support.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::scl::webtest::html;
using Poker::scl::webtest::str;
using Poker::scl::webtest::waitUntil;
using zad::base::CStringUtf8;
using zad::test::HttpServer;

const char* const kRes = "skins/client/base/res.xml";

// Builds one skin node as XML text, using the name for both the opening and the closing tag.
// Nothing is escaped, so the name and address must already be valid XML as passed.
std::string bannerNode(const char* name, int y, const std::string& address)
{
    return std::string("<") + name + "><pos x=\"400\" y=\"" + std::to_string(y) +
           "\" w=\"200\" h=\"60\"/><params url=\"" + address + "\"/></" + name + ">";
}

// Opens the lobby's own banner to the test and empties initDialog, so that the test body decides
// when setupControls runs.
class BannerLobby : public CMainLobby
{
public:
    BannerLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump) : CMainLobby(model, pump) {}
    void initDialog() override {}
    using CMainLobby::m_bannerInfo;
};

class MainLobbyBannersWebTest : public UserStoreTest
{
protected:
    static void SetUpTestSuite() { Poker::scl::webtest::ensureApplication("test_lobby_main_lobby_banners_web"); }
    void SetUp() override
    {
        UserStoreTest::SetUp();
        Poker::utils::resetFilterInstancesForTests();
        // Saved before the override below, because the idiom is process-wide and TearDown has to
        // put the old value back.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // Held until SetUp returns, so the shared string bundle is loaded under its own lock.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        // Closing belongs here and not in the test body: a failed ASSERT leaves the body early,
        // possibly before a lobby exists.
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        // The test's skin copy is a local of the test body and is gone by now, so the shared skin
        // manager goes back to the standard test skin.
        useSkin(zad::test::testSkinContentPath());
        // Deletions queued with deleteLater wait for an event loop; delivering them here finishes
        // them before the screen size and idiom change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }
    // The content path must end with a slash, since the skin folder is appended directly.
    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }

    // Declared before the pump, which takes its address, and before the lobby, which takes both;
    // destruction runs in reverse, so the model goes last.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<BannerLobby> lobby;

private:
    int m_idiom = 0;
};

TEST_F(MainLobbyBannersWebTest, TheContainersAndTheLobbysBannersShowTheirSkinPages)
{
    HttpServer server;
    server.route("/one", html("<html><head><title>First banner</title></head><body>one</body></html>"));
    server.route("/info", html("<html><head><title>Information</title></head><body>info</body></html>"));
    zad::test::TestSkinCopy copy;
    // The nodes stack without overlapping: the first covers y 440 to 500 (440 + 60), and the
    // second starts at 500.
    zad::test::addSkinChildren(copy, kRes, "/mainlobby",
                               bannerNode("banner_one", 440, server.url("/one")) +
                                   bannerNode("banner_info", 500, server.url("/info")));
    // Must come before the lobby sets up its controls, because the banner addresses exist only in
    // this changed skin.
    useSkin(copy.contentPath());

    lobby = std::make_unique<BannerLobby>(&model, &pump);
    lobby->createTopLevel(nullptr);
    lobby->setupControls();
    lobby->setVisible(true);
    // Filled after setupControls, so that firstBanner is asked once the controls are set up.
    const struct
    {
        const char* name;
        Poker::scl::IBanner* banner;
        const char* route;
        const char* title;
    } banners[] = {{"container", lobby->firstBanner(), "/one", "First banner"},
                   {"information", &lobby->m_bannerInfo, "/info", "Information"}};
    for (const auto& b : banners)
    {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.banner, nullptr);
        // Pages load asynchronously, so the title is read only once the page reports ready; a
        // timeout ends the whole test, skipping later rows.
        ASSERT_TRUE(waitUntil([&] { return b.banner->isPageReady(); }));
        EXPECT_EQ(str(b.banner->runJavaScript(CStringUtf8("document.title"), false)), b.title);
        // The server's own record shows that the page was fetched over HTTP from this route.
        EXPECT_FALSE(server.requests(b.route).empty());
    }
}

}  // namespace
