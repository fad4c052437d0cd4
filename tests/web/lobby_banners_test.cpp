// The lobby's web banners and the selected promotion dialog with the real web engine: the pages
// of a loopback HTTPS server, the panels on the test skin's "/lobby_banners" and
// "/selected_promo_dialog".
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "scl/form.h"
#include "scl/timer.h"
#include "tests/web/lobby_banners_support.h"
#include "web/game_type_banner_panel.h"
#include "web/promo_banner_panel.h"
#include "web/promotions_banner_panel.h"
#include "web/selected_promo_dialog.h"
#include "web/sports_book_banner_panel.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::jsonTexts;
using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;

// Hands each server its own HttpTls value made from the same PEM text, so the pages of all these
// tests come from one server identity.
HttpTls testTls()
{
    return HttpTls{zad::test::certText("server-with-key.pem")};
}

using CHost = bannertest::CLobbyBannersHost;

// The messages of the pages' scripts ("js"), kept while a test listens.
QStringList g_scriptMessages;

// Has the signature of a Qt message handler, so qInstallMessageHandler takes it directly. While it
// is installed, Qt passes it the messages of the whole process. Those of other categories are
// dropped rather than passed to the handler before it.
void keepScriptMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // The category is a plain C string: wrapping it in a QByteArray compares the text and not the
    // pointers.
    if (context.category != nullptr && QByteArray(context.category) == "js")
        g_scriptMessages << message;
}

// A one-colour page whose two functions record every call and answer only from `lateMs` after
// the page loaded ("ok"; nothing before), and a link that picks a promotion.
zad::test::HttpAnswer scriptPage(int lateMs)
{
    // `answer` records the call before it looks at the clock, so a push that got no answer is
    // still counted. With lateMs 1500, a call 600 ms after the script ran adds "type:cash" to
    // window.calls and returns undefined, while one at 1600 ms adds it again and returns 'ok'.
    // With 0 the first call is answered already.
    return bannertest::page(
        "<div style=\"position:fixed;left:0;top:0;right:0;bottom:0;background:#00ff00\"></div><script>"
        "window.calls = []; var readyAt = Date.now() + " +
        std::to_string(lateMs) +
        ";"
        "function answer(name, v) { window.calls.push(name + ':' + v); return Date.now() >= readyAt ? 'ok' : undefined; }"
        "function setPanelType(t) { return answer('type', t); }"
        "function setJackPot(a) { return answer('jackpot', a); }"
        "function echo(a, b) { return JSON.stringify([a, b]); }"
        "</script>");
}

// Owns the host window and keeps track of the panels placed on it. A test starts its server, calls
// configure, then place, and reads the effects from the server's request list and from
// window.calls in the page. TearDown undoes this in reverse: dialogs, panels, host, then the base.
class LobbyBannersTest : public BanneredTest
{
protected:
    // PromoSelectionTest inherits this function, so GoogleTest runs it once for that suite too:
    // startEngine has to bear a second call in one process.
    static void SetUpTestSuite() { bannertest::startEngine("test_web_lobby_banners"); }

    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the host exists only within the base's
        // set-up.
        BanneredTest::SetUp();
        host = std::make_unique<CHost>();
        host->createTopLevel(nullptr);
        host->showWindow(true);
    }
    void TearDown() override
    {
        // The promotion windows a test opened go with it.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            // The list is a copy, so closing a window does not disturb the loop. Windows without a
            // title are left to the steps below.
            if (widget != nullptr && widget->isVisible() && widget->windowTitle() != QString())
                widget->close();
        }
        // Closing can leave work in the event queue. It runs here, while the panels and the host
        // still exist.
        pump(50);
        // The stored pointers own nothing, and a panel may have gone before its turn, so each is
        // checked before the host destroys it. Tests that destroy a panel themselves also pop it
        // from `placed`.
        for (Poker::gui::IPokerPanel*& panel : placed)
        {
            if (Poker::gui::IPokerPanel::isAlive(panel))
                host->destroyPanel(panel);
        }
        // The host goes only after its panels, since destroyPanel is called on it.
        host.reset();
        BanneredTest::TearDown();
    }

    // Makes the banners' addresses lead to this server, where they appear as paths such as
    // "/PromotionsURL". The tests call it before they place a panel, because a panel may ask for
    // its page as soon as it is created.
    void configure(HttpServer& server) { bannertest::pointBannerKeysAt(*app->dataModel(), server); }

    // Creates a panel through the host and returns it as P, or null when the panel is of another
    // type; hence the ASSERT_NE after the calls. P may be the bare interface when a test needs no
    // more than that.
    template <typename P>
    P* place(const std::function<Poker::gui::IPokerPanel*()>& make)
    {
        Poker::gui::IPokerPanel* panel = host->createPanel(host.get(), make, false, true);
        // Recorded before the cast, so that TearDown destroys the panel even when the cast yields
        // null.
        placed.push_back(panel);
        return dynamic_cast<P*>(panel);
    }

    // The page's recorded calls.
    static std::vector<std::string> calls(IBanneredFormBase& form)
    {
        // The array lives in the page's window, so a reload starts it anew and counts never carry
        // over from the page before. The "|| []" gives an empty list on a page that has no such
        // array.
        std::vector<std::string> texts;
        for (const QString& text : jsonTexts(str(form.runScriptText("JSON.stringify(window.calls || [])", {}, false))))
            texts.push_back(text.toStdString());
        return texts;
    }
    static std::size_t countOf(const std::vector<std::string>& texts, const std::string& text)
    {
        // Compares whole entries: "type:cash" does not count "type:cash2".
        return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
    }
    static bool timerRunning(Poker::scl::CTimersHolder& holder, int id)
    {
        // A timer that was never created and one that has stopped both read as not running.
        const Poker::scl::CTimer* timer = holder.timer(id);
        return timer != nullptr && timer->isRunning();
    }
    // Splits the query while it is still encoded and decodes names and values afterwards, so
    // "id=a%26b" gives the one value "a&b". The map loses the order, and emplace keeps the first
    // of repeated names; keysOf is there for checks of order.
    static std::map<std::string, std::string> queryOf(const std::string& target)
    {
        std::map<std::string, std::string> items;
        const QUrlQuery query(QUrl(QString::fromStdString(target)).query(QUrl::FullyEncoded));
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            items.emplace(item.first.toStdString(), item.second.toStdString());
        return items;
    }
    // Keeps the names in the order of the address, repeated ones included, which the map of
    // queryOf cannot show.
    static std::vector<std::string> keysOf(const std::string& target)
    {
        std::vector<std::string> keys;
        const QUrlQuery query(QUrl(QString::fromStdString(target)).query(QUrl::FullyEncoded));
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            keys.push_back(item.first.toStdString());
        return keys;
    }
    std::unique_ptr<CHost> host;
    // Plain pointers in order of creation, so back() is the panel placed last. The host destroys
    // them.
    std::vector<Poker::gui::IPokerPanel*> placed;
};

TEST_F(LobbyBannersTest, TheGameTypeBannerPushesEachNewValueUntilThePageAnswers)
{
    HttpServer server(scriptPage(1500), testTls());
    configure(server);
    auto* panel = place<CGameTypeBannerPanel>([this] {
        return new CGameTypeBannerPanel(app->dataModel(), nullptr, "/lobby_banners/gametype_banner[type=common]");
    });
    ASSERT_NE(panel, nullptr);

    // Set before the page answers: pushed again every 500 ms until it does.
    panel->setPanelType("cash");
    // The timer stops once the page has answered, which this page does no sooner than 1500 ms
    // after its script ran.
    ASSERT_TRUE(waitUntil([&] { return !timerRunning(*panel, CGameTypeBannerPanel::kPanelTypeTimerId); }, 10000));
    std::vector<std::string> seen = calls(*panel);
    // With a push every 500 ms and no answer for 1500 ms, a single recorded call would mean that
    // the retry did not run.
    EXPECT_GE(countOf(seen, "type:cash"), 2u);
    // No jackpot has been set yet, so the page may have been told the type and nothing else.
    EXPECT_EQ(countOf(seen, "type:cash"), seen.size());
    const std::size_t afterAnswer = seen.size();
    // Spans two retry periods of 500 ms, so a retry still running would add to the count.
    pump(1200);
    EXPECT_EQ(calls(*panel).size(), afterAnswer);

    // The same text again runs nothing; a new one goes at once, once.
    panel->setPanelType("cash");
    pump(700);
    EXPECT_EQ(calls(*panel).size(), afterAnswer);
    QElapsedTimer clock;
    clock.start();
    panel->setPanelType("mtt");
    ASSERT_TRUE(waitUntil([&] { return countOf(calls(*panel), "type:mtt") == 1; }));
    // The limit is below the 500 ms period: a value that waited for the next tick of the timer
    // could come too late for it.
    EXPECT_LT(clock.elapsed(), 400);
    panel->setJackPot("12345");
    // The repeated text must add no call, which the count of exactly one after the long pump below
    // confirms.
    panel->setJackPot("12345");
    ASSERT_TRUE(waitUntil([&] { return countOf(calls(*panel), "jackpot:12345") == 1; }));
    pump(1200);
    seen = calls(*panel);
    EXPECT_EQ(countOf(seen, "type:mtt"), 1u);
    EXPECT_EQ(countOf(seen, "jackpot:12345"), 1u);
    EXPECT_EQ(str(panel->panelType()), "mtt");
    EXPECT_EQ(str(panel->jackPot()), "12345");

    // A set-up loads the page again and pushes both again a second later, until the new page
    // answers: the page shown at the end has them (an answer of the page before, still shown
    // while the new one was asked for, once ended the retries with the new page told nothing).
    clock.restart();
    const std::size_t loadsBefore = bannertest::requestsTo(server, "/GameTypeBannerURL").size();
    panel->setupControls();
    ASSERT_TRUE(waitUntil(
        [&] {
            // The timers may still stand idle just after the set-up, so their being stopped counts
            // only once the second before the new push has passed.
            return clock.elapsed() > 1000 && !timerRunning(*panel, CGameTypeBannerPanel::kPanelTypeTimerId) &&
                   !timerRunning(*panel, CGameTypeBannerPanel::kJackPotTimerId);
        },
        10000));
    EXPECT_GT(bannertest::requestsTo(server, "/GameTypeBannerURL").size(), loadsBefore);
    ASSERT_TRUE(panel->isPageLoaded());
    seen = calls(*panel);
    EXPECT_GE(countOf(seen, "type:mtt"), 1u);
    EXPECT_GE(countOf(seen, "jackpot:12345"), 1u);
    // The reloaded page began with an empty list, so the two values must make up all its calls.
    // The number of pushes for each is left open, since it depends on when the page began to
    // answer.
    EXPECT_EQ(countOf(seen, "type:mtt") + countOf(seen, "jackpot:12345"), seen.size());

    // A new configuration loads the page again: both values are to go again.
    panel->handleNotification(Poker::cdm::CNotification(IBanneredFormBase::kConfigurationApplied));
    // No events are pumped between the notification and these checks, so the handler itself must
    // have started both timers before it returned.
    EXPECT_TRUE(timerRunning(*panel, CGameTypeBannerPanel::kPanelTypeTimerId));
    EXPECT_TRUE(timerRunning(*panel, CGameTypeBannerPanel::kJackPotTimerId));
}

// The room's page did not come: the banner shows its error page, which has none of the page's
// functions. The values wait for the room's page (their retries run on) instead of ending there in
// a script error ("setPanelType is not defined") every 500 ms.
TEST_F(LobbyBannersTest, TheGameTypeBannerRunsNoScriptOutsideTheRoomsPage)
{
    // The server resets the connection instead of sending a page, so the load fails although the
    // request arrives.
    zad::test::HttpAnswer refused;
    refused.kind = zad::test::HttpAnswer::Kind::Reset;
    refused.status = 0;
    HttpServer server(refused, testTls());
    configure(server);
    auto* panel = place<CGameTypeBannerPanel>([this] {
        return new CGameTypeBannerPanel(app->dataModel(), nullptr, "/lobby_banners/gametype_banner[type=common]");
    });
    ASSERT_NE(panel, nullptr);
    // Waiting for the request first shows that the banner did try its page. Without this, an
    // unloaded page could simply mean that the load had not begun.
    ASSERT_TRUE(waitUntil([&] { return !bannertest::requestsTo(server, "/GameTypeBannerURL").empty(); }, 10000));
    // The failed load's end and its error page.
    pump(1500);
    ASSERT_FALSE(panel->isPageLoaded());
    // The list is global, so messages kept earlier would otherwise count against this test.
    g_scriptMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepScriptMessage);
    panel->setPanelType("cash");
    panel->setJackPot("12345");
    // Long enough for at least two ticks of the 500 ms retries, each of which would log an error
    // if it ran the script on the error page.
    pump(1300);
    // The handler goes back before the checks, so no failing check can leave it installed.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_scriptMessages.isEmpty()) << g_scriptMessages.join('\n').toStdString();
    EXPECT_TRUE(timerRunning(*panel, CGameTypeBannerPanel::kPanelTypeTimerId));
    EXPECT_TRUE(timerRunning(*panel, CGameTypeBannerPanel::kJackPotTimerId));
}

TEST_F(LobbyBannersTest, AValueWithoutItsScriptKeepsTheRetryRunning)
{
    // This page answers its very first call, so a retry that still runs at the end shows that no
    // push reached it.
    HttpServer server(scriptPage(0), testTls());
    configure(server);
    auto* panel = place<CGameTypeBannerPanel>([this] {
        return new CGameTypeBannerPanel(app->dataModel(), nullptr, "/lobby_banners/gametype_banner[type=bare]");
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panel->isPageLoaded(); }));
    // A value that is script text reaches nothing but the data.
    panel->setPanelType("');window.calls.push('hacked');//");
    // If the text were pasted into a script such as setPanelType('...'), its first characters
    // would close the string and the call, and the rest would add "hacked" to window.calls. The
    // empty list below rules that out.
    pump(1300);
    EXPECT_TRUE(timerRunning(*panel, CGameTypeBannerPanel::kPanelTypeTimerId));
    EXPECT_TRUE(calls(*panel).empty());
}

TEST_F(LobbyBannersTest, PanelsWithTheirOwnPictureLoadTheirPageAtTheFirstShow)
{
    HttpServer server(scriptPage(0), testTls());
    configure(server);
    struct Case
    {
        const char* node;
        bool lazy;
    };
    for (const Case& c : {Case{"/lobby_banners/promotions_pictured", true}, Case{"/lobby_banners/promotions_plain", false}})
    {
        // The number of requests so far is also the index of the next one, so requests()[before]
        // is the first request of this panel.
        const std::size_t before = server.requests().size();
        auto* panel = place<CPromotionsBannerPanel>(
            [this, &c] { return new CPromotionsBannerPanel(app->dataModel(), nullptr, c.node); });
        ASSERT_NE(panel, nullptr) << c.node;
        pump(800);
        // Both sides are truth values: a lazy panel must have asked for nothing after 800 ms, the
        // other one must have asked already.
        EXPECT_EQ(server.requests().size() == before, c.lazy) << c.node;
        // For the lazy panel this is the first show and starts the load. The plain one has its
        // request by now, so the wait below ends at once.
        panel->showWindow(false);
        panel->showWindow(true);
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() > before; })) << c.node;
        EXPECT_EQ(server.requests()[before].path(), "/PromotionsURL");
        // Hidden and shown again, the page stays.
        panel->showWindow(false);
        panel->showWindow(true);
        pump(500);
        // Exactly one request for either kind: neither the first show of the plain panel nor the
        // second show of both may load the page again.
        EXPECT_EQ(server.requests().size(), before + 1) << c.node;
        // Destroyed within the loop, so that this panel cannot add requests to the count of the
        // next case. It is popped so that TearDown does not meet it again.
        host->destroyPanel(placed.back());
        placed.pop_back();
    }
    // The sports book is lazy the same way.
    const std::size_t before = server.requests().size();
    auto* sports = place<Poker::gui::IPokerPanel>([this]() -> Poker::gui::IPokerPanel* {
        return &ISportsBookBannerPanel::createInstance(0, app->dataModel(), nullptr, "/lobby_banners/sportsbook_pictured")
                    ->panel();
    });
    ASSERT_NE(sports, nullptr);
    pump(800);
    EXPECT_EQ(server.requests().size(), before);
    sports->panelWindow()->showWindow(true);
    EXPECT_TRUE(waitUntil([&] { return server.requests().size() > before; }));
}

TEST_F(LobbyBannersTest, TheSportsBookAddressEndsWithTheCasinoGameItemsInOrder)
{
    HttpServer server(scriptPage(0), testTls());
    configure(server);
    for (const std::int32_t kind : {0, 1, 2})
    {
        // These instances are placed on no host, so the unique_ptr owns each of them and destroys
        // it at the end of its pass.
        std::unique_ptr<ISportsBookBannerPanel> made(
            ISportsBookBannerPanel::createInstance(kind, app->dataModel(), nullptr, ""));
        // Kinds 0 and 1 give a panel; 2 stands for a kind without one, for which createInstance
        // returns null.
        EXPECT_EQ(made != nullptr, kind != 2) << kind;
        if (made)
        {
            EXPECT_EQ(str(made->panel().panelDialog()->getSkinNodeName()), "/sportsbook_banner_panel");
        }
    }
    auto* panel = place<Poker::gui::IPokerPanel>([this]() -> Poker::gui::IPokerPanel* {
        return &ISportsBookBannerPanel::createInstance(0, app->dataModel(), nullptr,
                                                       "/lobby_banners/sportsbook_banner_panel")
                    ->panel();
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !server.requests().empty(); }));
    const std::string target = server.requests()[0].target;
    EXPECT_EQ(server.requests()[0].path(), "/SportsBookURL");
    const std::vector<std::string> keys = keysOf(target);
    const std::vector<std::string> casino = {"widget-casino-game[gameKey]", "widget-casino-game[isDemo]",
                                             "widget-casino-game[moneyType]", "widget-casino-game[defaultStrategy]"};
    std::vector<std::string> inOrder;
    // rfind at position 0 can match only at the start, so this is a prefix test:
    // "widget-casino-game[isDemo]" passes and "widgetType" does not. Comparing the whole vectors
    // then catches a wrong order, a missing key and a repeated one.
    for (const std::string& key : keys)
        if (key.rfind("widget-casino-game", 0) == 0)
            inOrder.push_back(key);
    EXPECT_EQ(inOrder, casino);
    // Not const, because operator[] inserts a missing key; its value then reads as empty and fails
    // the comparison.
    auto items = queryOf(target);
    EXPECT_EQ(items["widget-casino-game[gameKey]"], "sportsbook");
    EXPECT_EQ(items["widget-casino-game[isDemo]"], "false");
    EXPECT_EQ(items["widget-casino-game[moneyType]"], "-1");
    EXPECT_EQ(items["widget-casino-game[defaultStrategy]"], "iframe");
    EXPECT_EQ(items["widgetType"], "casino-game");
    // Its page's close hides it.
    auto* form = dynamic_cast<IBanneredFormBase*>(panel);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->onCustomCommand(form->banner(), "on-close"));
    EXPECT_TRUE(panel->hiding);
}

TEST_F(LobbyBannersTest, ThePromotionListTellsItsPageThePlayerOfARoomLogin)
{
    HttpServer server(scriptPage(0), testTls());
    configure(server);
    Poker::cdm::CClientDataModel& model = *app->dataModel();
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        std::string playerId;
    };
    // The cases share one model and run in this order, so each sets the login state it needs. The
    // last one logs out first, as the room login of the case before is still in force. It then
    // sets the same player 4321, yet expects "0": the social sign-in decides, not the stored id.
    const Case cases[] = {
        {"logged out", [&] { model.loginState().setLoggedIn(false); }, "0"},
        {"room login",
         [&] {
             model.playerState().setPlayerId(4321);
             model.loginState().setLoggedIn(true);
         },
         "4321"},
        {"social sign-in",
         [&] {
             model.loginState().setLoggedIn(false);
             model.playerState().setSocialSignIn(CStringUtf8("google"), CStringUtf8("access-token"));
             app->login(CStringUtf8(), CStringUtf8("room-token"), CStringUtf8(), 0, nullptr);
             ASSERT_TRUE(app->socialSignIn());
             model.playerState().setPlayerId(4321);
             model.loginState().setLoggedIn(true);
         },
         "0"},
    };
    for (const Case& c : cases)
    {
        c.arrange();
        const std::size_t before = server.requests().size();
        // Held by the unique_ptr until the factory below releases it, so nothing leaks if the
        // check in between ends the test.
        std::unique_ptr<IPromoBannerPanel> made(IPromoBannerPanel::createInstance(0, &model, nullptr, "/lobby_banners", nullptr));
        ASSERT_NE(made, nullptr);
        auto* panel = place<Poker::gui::IPokerPanel>([&made]() -> Poker::gui::IPokerPanel* { return &made.release()->panel(); });
        ASSERT_NE(panel, nullptr) << c.name;
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() > before; })) << c.name;
        const std::string target = server.requests()[before].target;
        EXPECT_EQ(server.requests()[before].path(), "/PromoListURL") << c.name;
        auto items = queryOf(target);
        EXPECT_EQ(items["playerId"], c.playerId) << c.name;
        EXPECT_EQ(items["widgetType"], "promo-list") << c.name;
        host->destroyPanel(placed.back());
        placed.pop_back();
    }
}

// Adds the promotion list, whose page events open the selected promotion dialog. Its tests look
// dialogs up by promotion id through ISelectedPromoDialog::findOpen, since the list does not hand
// the dialog out.
class PromoSelectionTest : public LobbyBannersTest
{
protected:
    // Returns null when the panel was not created or is no bannered form. Otherwise it waits for
    // the page's bridge first, because sendPageEvent speaks through the page.
    IBanneredFormBase* promoList(HttpServer& server)
    {
        configure(server);
        auto* panel = place<Poker::gui::IPokerPanel>([this]() -> Poker::gui::IPokerPanel* {
            return &IPromoBannerPanel::createInstance(0, app->dataModel(), nullptr, "/lobby_banners", nullptr)->panel();
        });
        auto* form = dynamic_cast<IBanneredFormBase*>(panel);
        if (form != nullptr)
            waitForBridge(*form);
        return form;
    }
    // Recognises the dialog by its size: a caption band of 30 above a page 300 high makes 400 by
    // 330. It returns nothing unless promotion 17 is open, so it suits only the tests that use
    // this id.
    static std::vector<QWidget*> promoWindows()
    {
        std::vector<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (widget->isVisible() && ISelectedPromoDialog::findOpen(CStringUtf8("17")) != nullptr &&
                widget->size() == QSize(400, 330))
                windows.push_back(widget);
        }
        return windows;
    }
};

TEST_F(PromoSelectionTest, APickedPromotionOpensItsWindowWithItsPage)
{
    HttpServer server(scriptPage(0), testTls());
    IBanneredFormBase* list = promoList(server);
    ASSERT_NE(list, nullptr);
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17&name=Summer");
    // The event passes through the page and the event loop, so the dialog appears some time after
    // sendPageEvent, and findOpen has to be polled.
    ASSERT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) != nullptr; }));
    ISelectedPromoDialog* dialog = ISelectedPromoDialog::findOpen(CStringUtf8("17"));
    Poker::scl::IWindow* window = dialog->dialogForm().formWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isTopLevel());
    EXPECT_EQ(str(window->text()), "Summer");
    EXPECT_EQ(str(dialog->promoName()), "Summer");
    ASSERT_TRUE(waitUntil([&] { return !bannertest::requestsTo(server, "/PromoURL").empty(); }));
    const std::string target = bannertest::requestsTo(server, "/PromoURL")[0].target;
    auto items = queryOf(target);
    EXPECT_EQ(items["widget-promo[promoId]"], "17");
    // Nobody is logged in in this test, so the page gets player 0.
    EXPECT_EQ(items["playerId"], "0");
    EXPECT_EQ(items["widgetType"], "promo");

    // The page fills the panel's rectangle (0, 30, 400, 300) under the caption band.
    ISelectedPromoPanel* promo = dialog->promoPanel();
    ASSERT_NE(promo, nullptr);
    QImage picture;
    // The page covers x 0 to 399 and y 30 to 329. The points are just inside its top left corner,
    // its centre (30 + 150 = 180) and just inside its bottom right corner, so a shifted or smaller
    // page fails. The grab repeats because the page is painted some time after its request.
    EXPECT_TRUE(waitUntil([&] {
        picture = bannertest::grabForm(*window);
        return !picture.isNull() && bannertest::isGreen(picture.pixel(2, 32)) &&
               bannertest::isGreen(picture.pixel(200, 180)) && bannertest::isGreen(picture.pixel(397, 327));
    })) << picture.width() << "x" << picture.height();
    picture.save(QStringLiteral("selected_promo_dialog.png"));
    ASSERT_FALSE(picture.isNull());
    // At y 10 the point lies in the caption band, above the page's first row at 30, so the page
    // must not show there.
    EXPECT_FALSE(bannertest::isGreen(picture.pixel(200, 10)));

    // A skin reload makes the page panel again; the close button closes the window.
    Poker::gui::IPokerPanel* before = &promo->panel();
    dynamic_cast<Poker::gui::IPokerDialog&>(dialog->dialogForm()).reloadSkin(true);
    ASSERT_NE(dialog->promoPanel(), nullptr);
    EXPECT_NE(&dialog->promoPanel()->panel(), before);
    // The new panel must be given the promotion again, since the page's event that named it does
    // not come twice.
    EXPECT_EQ(str(dialog->promoPanel()->promoId()), "17");
    auto* close = dynamic_cast<Poker::scl::IButton*>(window->findChildById(ISelectedPromoDialog::kCloseButtonId));
    ASSERT_NE(close, nullptr);
    dialog->onClick(close);
    EXPECT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) == nullptr; }));
}

TEST_F(PromoSelectionTest, RepeatedEventsBringTheOpenWindowForward)
{
    HttpServer server(scriptPage(0), testTls());
    IBanneredFormBase* list = promoList(server);
    ASSERT_NE(list, nullptr);
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17&name=Summer");
    ASSERT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) != nullptr; }));
    ISelectedPromoDialog* first = ISelectedPromoDialog::findOpen(CStringUtf8("17"));
    pump(300);
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17&name=Summer");
    pump(800);
    // The same pointer shows that the dialog was kept, not closed and opened again. findOpen
    // returns one dialog, so a second window would go unseen here; the count by size below covers
    // that.
    EXPECT_EQ(ISelectedPromoDialog::findOpen(CStringUtf8("17")), first);
    EXPECT_EQ(promoWindows().size(), 1u);
}

TEST_F(PromoSelectionTest, EventsWithoutIdOrNameOpenNothing)
{
    HttpServer server(scriptPage(0), testTls());
    IBanneredFormBase* list = promoList(server);
    ASSERT_NE(list, nullptr);
    for (const char* command : {"on-promo-selected?id=17", "on-promo-selected?name=Summer", "on-promo-selected"})
        EXPECT_TRUE(list->onCustomCommand(list->banner(), command)) << command;
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17");
    pump(800);
    EXPECT_EQ(ISelectedPromoDialog::findOpen(CStringUtf8("17")), nullptr);
    // No request either, so not even a short-lived dialog began to load a promotion.
    EXPECT_TRUE(bannertest::requestsTo(server, "/PromoURL").empty());
}

TEST_F(PromoSelectionTest, AnIdWithSeparatorsReachesThePageAsOneValue)
{
    HttpServer server(scriptPage(0), testTls());
    IBanneredFormBase* list = promoList(server);
    ASSERT_NE(list, nullptr);
    // The page encodes its values once, as any address's query; the bridge decoding them a
    // second time split the id at its "&" and cut it at its "#".
    const std::string id = "a&b=c#d e";
    // `id` encoded once: "&" is %26, "=" is %3D, "#" is %23 and the space is %20.
    const std::string once = "a%26b%3Dc%23d%20e";
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=" + once + "&name=Rake%20%26%20Race");
    ASSERT_TRUE(waitUntil([&] { return ISelectedPromoDialog::findOpen(utf8(id)) != nullptr; }));
    ISelectedPromoDialog* dialog = ISelectedPromoDialog::findOpen(utf8(id));
    EXPECT_EQ(str(dialog->dialogForm().formWindow()->text()), "Rake & Race");
    ASSERT_TRUE(waitUntil([&] { return !bannertest::requestsTo(server, "/PromoURL").empty(); }));
    const std::string target = bannertest::requestsTo(server, "/PromoURL")[0].target;
    // Looks at the address as it was sent: the value is encoded again, and so are the brackets of
    // the key (%5B and %5D). queryOf alone could not show a separator sent bare.
    EXPECT_NE(target.find("widget-promo%5BpromoId%5D=a%26b%3Dc%23d%20e"), std::string::npos) << target;
    EXPECT_EQ(queryOf(target)["widget-promo[promoId]"], id);
    dialog->dialogForm().close(0);
}

TEST_F(PromoSelectionTest, AForeignPagesEventIsRefused)
{
    HttpServer server(scriptPage(0), testTls());
    IBanneredFormBase* list = promoList(server);
    ASSERT_NE(list, nullptr);
    // The page is shown, but its host is no longer one whose pages may send commands.
    Poker::scl::setPageCommandHosts({QStringLiteral("rooms.test")});
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17&name=Summer");
    // Nothing signals a refused event, so the test gives it a full second in which it could still
    // have opened the dialog.
    pump(1000);
    EXPECT_EQ(ISelectedPromoDialog::findOpen(CStringUtf8("17")), nullptr);
    // From the room's host the same event opens it.
    Poker::scl::setPageCommandHosts({QStringLiteral("127.0.0.1")});
    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17&name=Summer");
    EXPECT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) != nullptr; }));
}

TEST(PromoSelectionParse, TakesIdAndNameOfTheQuery)
{
    struct Case
    {
        const char* command;
        bool promo;
        const char* id;
        const char* name;
    };
    // Order does not matter and the first of repeated ids counts: "name=Summer&id=17&id=18" gives
    // 17. A missing item leaves its field empty but the command is still a selection. The name's
    // literal is split after \xA4 because the "e" that follows would otherwise be read as a
    // further hex digit.
    const Case cases[] = {
        {"on-promo-selected?id=17&name=Summer", true, "17", "Summer"},
        {"on-promo-selected?name=Summer&id=17&id=18", true, "17", "Summer"},
        {"on-promo-selected?id=17", true, "17", ""},
        {"on-promo-selected", true, "", ""},
        {"on-promo-selected?id=a%26b&name=p%C3%A4ev", true, "a&b", "p\xC3\xA4" "ev"},
        {"on-close", false, "", ""},
        {"select-file?id=1", false, "", ""},
    };
    for (const Case& c : cases)
    {
        // New for each case, so nothing of the case before can hide a field left unset. For
        // "select-file?id=1" the id must stay empty although the query has one.
        CPromoSelection selection;
        EXPECT_EQ(parsePromoSelection(c.command, selection), c.promo) << c.command;
        EXPECT_EQ(str(selection.id), c.id) << c.command;
        EXPECT_EQ(str(selection.name), c.name) << c.command;
    }
}

}  // namespace
}  // namespace Poker::forms
