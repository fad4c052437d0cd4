// The lobby's web banners as the program makes them: the makers' kinds, the lobby's promo tab
// showing the promotion list, a promotion picked there opening its window, the common game-type
// banner told its type, and the promotion window on a Qt Quick skin and on a faulty one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMessageBox>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "client/program_windows.h"
#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/small_caches.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby.h"
#include "scl/form.h"
#include "scl/window_kind.h"
#include "tests/support/test_skin.h"
#include "tests/web/lobby_banners_support.h"
#include "services/web_services_data_item.h"
#include "web/casino_games_list_html_panel_impl.h"
#include "web/game_type_banner_panel.h"
#include "web/promo_banner_panel.h"
#include "web/promotions_banner_panel.h"
#include "web/selected_promo_dialog.h"
#include "web/sports_book_banner_panel.h"

namespace Poker::main
{
namespace
{

using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::forms::IBanneredFormBase;
using Poker::forms::ISelectedPromoDialog;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;

// Relative to a skin's content path, in the same base skin folder that useSkin loads, so an edit
// made to a copy through this path takes effect once that copy is loaded.
constexpr const char* kRes = "skins/client/base/res.xml";

// The lobby with the members this test looks at; no menu bar, boxes recorded.
class PathLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    void installMenuBar() override {}
    // Records the text and answers 1 at once, so no modal box can hold up a test. The tests check
    // at their end that the list is empty, which turns an unexpected error box into a failure.
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                            bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(str(text));
        return 1;
    }
    std::vector<std::string> boxes;

    using CMainLobby::m_btnLobbyType2;
    using CMainLobby::m_btnLobbyTypePromo;
    using CMainLobby::m_casinoCategoryTabs;
    using CMainLobby::dispatchNotification;
    using CMainLobby::m_casinoGamesPanel;
    using CMainLobby::m_gameTypeBannerPanel;
    using CMainLobby::m_promoBannerPanel;
    using CMainLobby::m_promotionsPanel;
    using CMainLobby::m_rewardsPanel;
    using CMainLobby::m_sportsBookPanel;
};

using PanelHost = bannertest::CLobbyBannersHost;

// Each test gets a fresh set of makers and chooses its own skin. The order inside a test matters:
// point the keys at the server, edit the skin copy, load it, and only then build the lobby or
// panel that reads them.
class ProgramLobbyBannersTest : public bannertest::BanneredTest
{
protected:
    // Runs once, before the suite's first test, not once per test.
    static void SetUpTestSuite() { bannertest::startEngine("test_client_program_lobby_banners"); }

    void SetUp() override
    {
        BanneredTest::SetUp();
        // Starts from an empty set, so the banner makers are the only ones this fixture registers.
        Poker::forms::CLobbyPanelFactories factories;
        addLobbyBannerMakers(factories);
        Poker::forms::setLobbyPanelFactories(factories);
    }
    void TearDown() override
    {
        // Closes windows that are still open, for example when a failed assertion left a test
        // early. The pump after it lets the closing finish before the makers and the skin are
        // changed.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (widget->isVisible())
                widget->close();
        }
        pump(100);
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        // Tests load an edited skin copy that belongs to them, so the unedited test skin is loaded
        // again for whatever runs next.
        useSkin(zad::test::testSkinContentPath());
        BanneredTest::TearDown();
    }
    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }
    // Sends the banners' address keys to the test's server, where the key is the path: the page
    // configured by PromoListURL is requested as /PromoListURL, which is what the tests count.
    void configure(HttpServer& server) { bannertest::pointBannerKeysAt(*app->dataModel(), server); }
};

// Calls the makers directly, without a lobby, and checks the class behind each returned interface
// by casting.
TEST_F(ProgramLobbyBannersTest, TheMakersBuildEachKindOfBanner)
{
    Poker::forms::CLobbyPanelFactories factories;
    addLobbyBannerMakers(factories);
    Poker::cdm::CClientDataModel* model = app->dataModel();
    const auto promotions = factories.promotionsBanner(model, nullptr, "/mainlobby/promotions_panel");
    EXPECT_NE(dynamic_cast<Poker::forms::CPromotionsBannerPanel*>(promotions.get()), nullptr);
    const auto gameType = factories.gameTypeBanner(model, nullptr, "/mainlobby/gametype_banner[type=cash]");
    EXPECT_NE(dynamic_cast<Poker::forms::IGameTypeBanner*>(gameType.get()), nullptr);
    // Both window kinds go through the same makers, which must give a panel with the same
    // interface and the same skin node for each.
    for (const Poker::scl::WindowKind kind : {Poker::scl::WindowKindWidgets, Poker::scl::WindowKindQuick})
    {
        const auto sports = factories.sportsBookBanner(kind, model, nullptr, "/mainlobby/sportsbook_banner_panel");
        ASSERT_NE(dynamic_cast<Poker::forms::ISportsBookBannerPanel*>(sports.get()), nullptr) << kind;
        EXPECT_EQ(str(sports->panelDialog()->getSkinNodeName()), "/mainlobby/sportsbook_banner_panel");
        const auto promo = factories.promoBanner(kind, model, nullptr, "/mainlobby", nullptr);
        ASSERT_NE(dynamic_cast<Poker::forms::IPromoBannerPanel*>(promo.get()), nullptr) << kind;
        // The sports book maker is given its full node path, while this one is given the parent
        // "/mainlobby" and adds its own child name, ending at "/mainlobby/promo_banner_panel".
        EXPECT_EQ(str(promo->panelDialog()->getSkinNodeName()), "/mainlobby/promo_banner_panel");
        EXPECT_EQ(static_cast<std::int32_t>(promo->panelWindow()->kind()), static_cast<std::int32_t>(kind));
    }
    // The cast makes a kind that is neither of the two above. The maker must answer null and not
    // fall back on one of them.
    EXPECT_EQ(factories.promoBanner(static_cast<Poker::scl::WindowKind>(2), model, nullptr, "/mainlobby", nullptr),
              nullptr);
}

// Follows one pick from end to end: the tab loads the list page, the page sends an event over the
// bridge, the lobby opens a window registered under the promotion's id, and closing it takes it
// off that register.
TEST_F(ProgramLobbyBannersTest, ThePromoTabsListOpensThePickedPromotion)
{
    HttpServer server(bannertest::bridgePage("#00ff00"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    configure(server);
    // The banner is added to a copy, so the shared test skin stays unchanged. The copy must be
    // loaded before the lobby is made, because the lobby builds its panels from the loaded skin.
    zad::test::TestSkinCopy copy;
    zad::test::addSkinChildren(
        copy, kRes, "/mainlobby",
        "<gametype_banner type=\"common\"><pos x=\"10\" y=\"420\" w=\"300\" h=\"40\"/><banner><pos x=\"0\" y=\"0\" "
        "w=\"300\" h=\"40\"/><params scrollbars=\"false\" url-options-key=\"GameTypeBannerURL\"/></banner>"
        "</gametype_banner>");
    useSkin(copy.contentPath());
    auto lobby = std::make_unique<PathLobby>(app->dataModel(), nullptr);
    // The unique_ptr owns the lobby, so closing the window must not delete it as well; reset does
    // that at the end of the test.
    lobby->setAutoDelete(false);
    lobby->createTopLevel(nullptr);
    lobby->showWindow(true);
    ASSERT_NE(lobby->m_promoBannerPanel, nullptr);
    EXPECT_NE(lobby->m_promotionsPanel, nullptr);
    EXPECT_NE(lobby->m_rewardsPanel, nullptr);
    EXPECT_NE(lobby->m_sportsBookPanel, nullptr);

    // The common game-type banner stands for the cash lists.
    auto* gameType = dynamic_cast<Poker::forms::CGameTypeBannerPanel*>(lobby->m_gameTypeBannerPanel);
    ASSERT_NE(gameType, nullptr);
    EXPECT_EQ(str(gameType->panelType()), "cash");

    // The list's page (the skin gives it a picture) waits for the promo tab.
    pump(800);
    // The wait gives a page loaded too early time to reach the server; a check straight after
    // showing the window would pass even then.
    EXPECT_EQ(bannertest::requestsTo(server, "/PromoListURL").size(), 0u);
    lobby->onClick(&lobby->m_btnLobbyTypePromo);
    ASSERT_TRUE(waitUntil([&] { return bannertest::requestsTo(server, "/PromoListURL").size() == 1; }));
    auto* list = dynamic_cast<IBanneredFormBase*>(lobby->m_promoBannerPanel.get());
    ASSERT_NE(list, nullptr);
    // A page event can only be passed on once the page and the lobby are connected, so this wait
    // has to come before the event is sent.
    ASSERT_TRUE(waitForBridge(*list));

    // The query carries both values checked below: id=17 becomes the key findOpen looks up, and
    // name=Summer becomes the window's title.
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17&name=Summer");
    ASSERT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) != nullptr; }));
    ISelectedPromoDialog* dialog = ISelectedPromoDialog::findOpen(CStringUtf8("17"));
    Poker::scl::IWindow* window = dialog->dialogForm().formWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isTopLevel());
    EXPECT_EQ(str(window->text()), "Summer");
    // The opened window loads a page of its own, from another key than the list's, and asks for it
    // once.
    EXPECT_TRUE(waitUntil([&] { return bannertest::requestsTo(server, "/PromoURL").size() == 1; }));
    dialog->dialogForm().close(0);
    // The window leaves the register some time after close returns, so its absence is waited for
    // and not checked at once.
    EXPECT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) == nullptr; }));
    EXPECT_TRUE(lobby->boxes.empty());
    lobby->close(-1);
    lobby.reset();
}

// The room's jackpot reaches the game-type banner's page: the amount of the lobby statistics the
// data model announces, in decimal; a new amount is passed on, and a banner made anew for another
// tab learns the amount known before it.
TEST_F(ProgramLobbyBannersTest, TheGameTypeBannerIsToldTheRoomsJackpot)
{
    // The page appends each amount it is given to an array, so the test can read back how many
    // calls came and in which order, not just the latest value.
    HttpServer server(bannertest::page("<script>function echo(a, b) { return JSON.stringify([a, b]); }"
                                       "window.jackpots = [];"
                                       "function setPanelType(t) { window.type = t; return 'ok'; }"
                                       "function setJackPot(a) { window.jackpots.push(a); return 'ok'; }</script>"),
                      zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    configure(server);
    zad::test::TestSkinCopy copy;
    // The skin supplies the script the lobby runs, with %1 standing for the value. The amount
    // 1234567 arrives as a quoted string, which is why the expected arrays hold strings and not
    // numbers.
    zad::test::addSkinChildren(
        copy, kRes, "/mainlobby",
        "<gametype_banner type=\"common\"><pos x=\"10\" y=\"420\" w=\"300\" h=\"40\"/><banner><pos x=\"0\" y=\"0\" "
        "w=\"300\" h=\"40\"/><params scrollbars=\"false\" url-options-key=\"GameTypeBannerURL\"/></banner>"
        "<scripts><script id=\"SetPanelType\">setPanelType(%1)</script><script id=\"SetJackPot\">setJackPot(%1)"
        "</script></scripts></gametype_banner>");
    useSkin(copy.contentPath());
    Poker::cdm::CClientDataModel* model = app->dataModel();
    model->loginState().setConfigured(true);
    // The amount is stored in the model first, because the notification carries only its type and
    // the lobby has to read the value from the model. The second jackpot, 5, must never reach the
    // page; it shows that the lobby picks by name.
    const auto announce = [&](PathLobby& lobby, std::int64_t amount) {
        Poker::cdm::CLobbyStats stats;
        stats.jackpots[CStringUtf8("badBeatJackpot")] = amount;
        stats.jackpots[CStringUtf8("smartJackpot")] = 5;
        model->lobbySessionState().setLobbyStats(stats);
        lobby.dispatchNotification(Poker::cdm::CNotification(Poker::cdm::NTLobbyState));
    };
    auto lobby = std::make_unique<PathLobby>(model, nullptr);
    lobby->setAutoDelete(false);
    lobby->createTopLevel(nullptr);
    lobby->showWindow(true);
    auto* banner = dynamic_cast<IBanneredFormBase*>(lobby->m_gameTypeBannerPanel);
    ASSERT_NE(banner, nullptr);
    // The page must be connected before the first announcement, so that the amount is seen
    // arriving as a push to a running page.
    ASSERT_TRUE(waitForBridge(*banner));

    announce(*lobby, 1234567);
    EXPECT_TRUE(waitUntil([&] { return pageValue(*banner, "window.jackpots") == "[\"1234567\"]"; }))
        << pageValue(*banner, "window.jackpots");
    // The same amount again is not pushed again; a changed one is.
    announce(*lobby, 1234567);
    // Waiting for the exact array also proves the repeat was held back: had it been pushed, the
    // page would hold 1234567 twice before -20. The negative amount shows that the sign survives
    // the conversion to text.
    announce(*lobby, -20);
    EXPECT_TRUE(waitUntil([&] { return pageValue(*banner, "window.jackpots") == "[\"1234567\",\"-20\"]"; }))
        << pageValue(*banner, "window.jackpots");

    // A skin reload makes the banner anew: its page learns the amount known before it.
    lobby->reloadSkin(true);
    // The reload replaces the banner, so the earlier pointer must not be used again and the new
    // one is fetched from the lobby. The new page starts with an empty array, so it holds only the
    // latest amount, -20, and not the earlier history.
    auto* remade = dynamic_cast<IBanneredFormBase*>(lobby->m_gameTypeBannerPanel);
    ASSERT_NE(remade, nullptr);
    ASSERT_TRUE(waitForBridge(*remade));
    EXPECT_TRUE(waitUntil([&] { return pageValue(*remade, "window.jackpots") == "[\"-20\"]"; }))
        << pageValue(*remade, "window.jackpots");
    lobby->close(-1);
    lobby.reset();
}

// The casino tab: the room's categories become the category tabs above the casino games page,
// which fills the list area; a tab picked tells the page, the page's own choice selects the tab.
TEST_F(ProgramLobbyBannersTest, TheCasinoTabShowsTheGamesPageUnderTheRoomsCategories)
{
    HttpServer server(bannertest::bridgePage("#00ff00"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    zad::base::xml::CXmlDocument document;
    // The configured address ends in /account and the skin's banner adds url="casino", so the
    // games page is requested as /account/casino.
    document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"UserAccountURL\" value=\"" +
                                server.url("/account") + "\"/></custom-options><rate-table/></mini-config>")
                                   .c_str()));
    app->dataModel()->miniConfig().load(document.root());
    zad::test::TestSkinCopy copy;
    // The test skin copy is given a casino tab here; the lobby exposes it as m_btnLobbyType2,
    // whose validity is asserted below before it is clicked.
    zad::test::addSkinChildren(copy, kRes, "/mainlobby/lobby_type_tabs",
                               "<casino><pos x=\"460\" y=\"140\" w=\"80\" h=\"24\"/><img src=\"lobby_type_tab.png\"/></casino>");
    // Three tab places are enough for "All" and the two categories of the reply. The rows are laid
    // out so that the tabs end at 170 + 24 = 194 and the panel starts at 198.
    zad::test::addSkinChildren(
        copy, kRes, "/mainlobby",
        "<casino_category_tabs><tab1><pos x=\"10\" y=\"170\" w=\"90\" h=\"24\"/><img src=\"lobby_type_tab.png\"/></tab1>"
        "<tab2><pos x=\"104\" y=\"170\" w=\"90\" h=\"24\"/><img src=\"lobby_type_tab.png\"/></tab2>"
        "<tab3><pos x=\"198\" y=\"170\" w=\"90\" h=\"24\"/><img src=\"lobby_type_tab.png\"/></tab3>"
        "</casino_category_tabs><casino_panel><pos x=\"10\" y=\"198\" w=\"500\" h=\"272\"/><img w=\"500\" h=\"272\" "
        "color=\"#203040\"/><banner><pos x=\"0\" y=\"0\" w=\"500\" h=\"272\" abs=\"true\"/><params scrollbars=\"false\" "
        "url-options-key=\"UserAccountURL\" url=\"casino\"/></banner></casino_panel>");
    useSkin(copy.contentPath());
    auto lobby = std::make_unique<PathLobby>(app->dataModel(), nullptr);
    lobby->setAutoDelete(false);
    lobby->createTopLevel(nullptr);
    lobby->showWindow(true);
    ASSERT_NE(lobby->m_casinoGamesPanel, nullptr);
    ASSERT_TRUE(lobby->m_btnLobbyType2.isValid());
    EXPECT_TRUE(lobby->m_btnLobbyType2.isVisible());
    // The cast names the widget form of the page, so a panel made for another window kind fails
    // here and not in a later check.
    auto* page = dynamic_cast<Poker::forms::CCasinoGamesListHTMLPanelImpl<Poker::forms::CWidgetBanneredPanel>*>(
        lobby->m_casinoGamesPanel.get());
    ASSERT_NE(page, nullptr);

    // The page waits for the tab; the tab asks the room for its categories.
    pump(500);
    // As with the promotion list, the wait comes first so that a request made before the tab is
    // picked would be noticed.
    EXPECT_TRUE(bannertest::requestsTo(server, "/account/casino").empty());
    lobby->onClick(&lobby->m_btnLobbyType2);
    ASSERT_TRUE(waitUntil([&] { return bannertest::requestsTo(server, "/account/casino").size() == 1; }));
    // The skin has places for three tabs, but none is made until the categories are known.
    EXPECT_EQ(lobby->m_casinoCategoryTabs.count(), 0);
    // The room's categories arrive (the web API's answer as the application object hears it).
    const QJsonDocument reply = QJsonDocument::fromJson(
        R"({"data":[{"type":"game-category","attributes":{"alias":"slots","name":"Slots"}},)"
        R"({"type":"game-category","attributes":{"alias":"live & \"more\"","name":"Live & more"}}]})");
    app->webServiceRequestFinished(Poker::cc::CCoreAppManager::kCasinoCategoriesRequest, 0, true,
                                   Poker::cc::convertJsonValue(QJsonValue(reply.object())));
    // The lobby was made with a null notification pump, so the test hands it the notification
    // itself. The reply has to be delivered first, since the notification carries no categories.
    lobby->dispatchNotification(Poker::cdm::CNotification(Poker::cc::CCoreAppManager::kCasinoCategoriesNotification));
    ASSERT_TRUE(waitUntil([&] { return lobby->m_casinoCategoryTabs.count() == 3; }));
    ASSERT_TRUE(waitForBridge(*page));

    // Each tab carries its category and name; "All" first and selected.
    std::vector<std::string> tags;
    // Each entry is written as tag=text, and the tag itself is alias|name. The category slots
    // therefore reads "slots|Slots=Slots", which checks the stored alias and the visible caption
    // together.
    for (std::int32_t i = 0; i < lobby->m_casinoCategoryTabs.count(); ++i)
    {
        auto* tab = dynamic_cast<Poker::scl::IWindow*>(lobby->m_casinoCategoryTabs.buttonAt(i));
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->isVisible());
        tags.push_back(str(tab->tag()) + "=" + str(tab->text()));
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"all|All=All", "slots|Slots=Slots", "live & \"more\"|Live & more=Live & more"}));
    EXPECT_EQ(lobby->m_casinoCategoryTabs.selectedIndex(), 0);

    // The page fills the panel below the tabs.
    Poker::scl::IWindow* panel = lobby->m_casinoGamesPanel->panelWindow();
    ASSERT_NE(panel, nullptr);
    const Poker::scl::CPosition panelRect = panel->windowRect();
    // The width must match the panel exactly, while the vertical checks are only bounds: the view
    // starts at or below the panel's top, is at least 200 high and does not reach past the bottom.
    const auto* view = dynamic_cast<const Poker::scl::IWindow*>(page->banner());
    ASSERT_NE(view, nullptr);
    const Poker::scl::CPosition viewRect = view->windowRect();
    EXPECT_EQ(panelRect.width, 500);
    EXPECT_EQ(viewRect.x, 0);
    EXPECT_EQ(viewRect.width, panelRect.width);
    EXPECT_GE(viewRect.y, 0);
    EXPECT_GE(viewRect.height, 200);
    EXPECT_LE(viewRect.y + viewRect.height, panelRect.height);
    const auto* firstTab = dynamic_cast<const Poker::scl::IWindow*>(lobby->m_casinoCategoryTabs.buttonAt(0));
    EXPECT_GE(panelRect.y, firstTab->windowRect().y + firstTab->windowRect().height);
    // Where the skin puts them against the controls of the set-up, the menu bar above them all:
    // the tabs, made once the room's categories came, 4 px above the page and 30 px below the
    // casino's lobby-type tab.
    const Poker::scl::IWindow* casinoTab = lobby->m_btnLobbyType2.buttonWindow();
    ASSERT_NE(casinoTab, nullptr);
    // Only differences are compared, so an offset common to all the controls cancels out. From the
    // skin's numbers the first is 198 - (170 + 24) = 4 and the second 170 - 140 = 30.
    EXPECT_EQ(panelRect.y - (firstTab->windowRect().y + firstTab->windowRect().height), 4);
    EXPECT_EQ(firstTab->windowRect().y - casinoTab->windowRect().y, 30);

    // A tab picked: the page is told its category (hostile text as one string), the tab selected.
    lobby->onClick(lobby->m_casinoCategoryTabs.buttonAt(2));
    EXPECT_EQ(lobby->m_casinoCategoryTabs.selectedIndex(), 2);
    EXPECT_EQ(str(page->selectedCategories()), "live & \"more\"");
    EXPECT_TRUE(waitUntil([&] { return pageValue(*page, "window.sent") == "\"change-casino-selected-categories:undefined\""; }));
    // The page's own choice selects the lobby's tab.
    bannertest::sendPageEvent(*page, "poker://on-casino-selected-categories-changed?categories=slots");
    EXPECT_TRUE(waitUntil([&] { return lobby->m_casinoCategoryTabs.selectedIndex() == 1; }));
    EXPECT_TRUE(lobby->boxes.empty());
    lobby->close(-1);
    lobby.reset();
}

// Creates the window directly, without a lobby or a list page, so that only the skin's windowType
// attribute decides the kind. The reference cast throws if the form is not a window at all.
TEST_F(ProgramLobbyBannersTest, APromotionWindowOfAQuickSkinHasAQuickPanel)
{
    HttpServer server(bannertest::bridgePage("#00ff00"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    configure(server);
    zad::test::TestSkinCopy copy;
    zad::test::setSkinAttribute(copy, kRes, "/selected_promo_dialog", "windowType", "quick");
    useSkin(copy.contentPath());
    std::unique_ptr<ISelectedPromoDialog> dialog(
        ISelectedPromoDialog::createInstance(app->dataModel(), nullptr, CStringUtf8("17"), CStringUtf8("Summer")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dynamic_cast<Poker::scl::IWindow&>(dialog->dialogForm()).kind(), Poker::scl::WindowKindQuick);
}

// Removes the window's skin node, so creating it must fail, and checks that the failure ends in a
// message box and leaves the list panel working.
TEST_F(ProgramLobbyBannersTest, AFaultyPromotionSkinGivesABoxAndNoWindow)
{
    HttpServer server(bannertest::bridgePage("#00ff00"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    configure(server);
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/selected_promo_dialog");
    useSkin(copy.contentPath());
    PanelHost host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    // The callback makes the panel and hands the host a plain pointer; destroyPanel at the end of
    // the test gives it back, so nothing here deletes it directly.
    Poker::gui::IPokerPanel* panel = host.createPanel(
        &host,
        [this]() -> Poker::gui::IPokerPanel* {
            return &Poker::forms::IPromoBannerPanel::createInstance(0, app->dataModel(), nullptr, "/lobby_banners",
                                                                    nullptr)
                        ->panel();
        },
        false, true);
    auto* form = dynamic_cast<IBanneredFormBase*>(panel);
    ASSERT_NE(form, nullptr);
    // Must exist before the command is sent, because the box is modal and would otherwise wait for
    // a user. It presses OK and keeps the text for the checks below.
    Poker::scl::webtest::CBoxAnswerer answerer({QMessageBox::Ok});
    EXPECT_TRUE(form->onCustomCommand(form->banner(), "on-promo-selected?id=17&name=Summer"));
    ASSERT_TRUE(waitUntil([&] { return !answerer.boxes.empty(); }));
    // With position 0, rfind can match only at the very start, so this is a prefix test that
    // leaves the rest of the message open. The box text is printed when it fails.
    EXPECT_EQ(answerer.boxes[0].rfind("Vantor Poker|", 0), 0u) << answerer.boxes[0];
    // A window that could not be built must not stay registered, or a later pick of the same
    // promotion would find it.
    EXPECT_EQ(ISelectedPromoDialog::findOpen(CStringUtf8("17")), nullptr);
    // The list stays usable.
    EXPECT_TRUE(panel->panelWindow()->isValid());
    host.destroyPanel(panel);
}

}  // namespace
}  // namespace Poker::main
