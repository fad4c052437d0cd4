// The casino games list panel: the categories and money type its page address carries (hostile
// categories stay one item), the lobby's selection reaching a loaded page by script and a loading
// one by reload, the page's picked game and category events, and the login a pick needs.
#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/currency_info.h"
#include "tests/web/bannered_test_support.h"
#include "web/casino_games_list_html_panel_impl.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;
using CPanel = CCasinoGamesListHTMLPanelImpl<CWidgetBanneredPanel>;

// The catalogue page: green, the bridge functions, and every call the client makes kept.
zad::test::HttpAnswer catalogue()
{
    // Tests read window.calls back as JSON, so each client call shows up as a [name, data] pair in
    // the order it was made.
    return bannertest::page(
        "<div style=\"position:fixed;left:0;top:0;right:0;bottom:0;background:#00ff00\"></div><script>"
        "function echo(a, b) { return JSON.stringify([a, b]); }"
        "window.calls = [];"
        "var pokerWidgets = { send: function(name, data) { window.calls.push([name, data]); } };"
        "</script>");
}

// The window the panel is placed in.
class CHost : public Poker::gui::CWidgetPokerDialog
{
public:
    // The fixture holds the host by value, so the window must not delete itself; auto delete is
    // off for that reason.
    CHost() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    ~CHost() override
    {
        // TearDown destroys the window too, so the destructor acts only when a valid window is
        // still there.
        if (isValid())
            destroyWindow();
    }
    CStringUtf8 getSkinNodeName() const override { return "/bannered_host"; }
    CStringUtf8 getDialogId() const override { return "casino host"; }
};

// Each test places a panel in the host, then watches it from outside: the server's request list
// shows the address the page was loaded with, the page's window.calls shows what arrived by
// script, and heard shows what the panel told the lobby.
class CasinoGamesListPanelTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_casino_games_list"); }

    void SetUp() override
    {
        BanneredTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on to use an application that may not have been set up.
        if (HasFatalFailure())
            return;
        zad::base::xml::CXmlDocument document;
        // The panel's page address is built on this option, so it has to be loaded before place()
        // is called. With the value ending in /account, the page is requested at /account/casino,
        // the path pageRequests() looks for.
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"UserAccountURL\" value=\"" +
                                    server.url("/account") + "\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        app->dataModel()->miniConfig().load(document.root());
        host.createTopLevel(nullptr);
        host.showWindow(true);
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, in the reverse order of SetUp,
        // and while the members its panels refer to, such as heard, still exist.
        host.destroyWindow();
        BanneredTest::TearDown();
    }

    // Builds the panel through the production factory inside the host and shows it, which starts
    // the page load. The result is null when the factory's object is not a CPanel, so callers
    // assert on it before use. The panel stays with the host; a test that wants it gone earlier
    // calls destroyPanel.
    CPanel* place(const char* categories)
    {
        Poker::gui::IPokerPanel* placed = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                // The callback is used after place() has returned, so it captures the fixture and
                // none of the local names that the outer lambda takes by reference.
                return dynamic_cast<Poker::gui::IPokerPanel*>(createCasinoGamesListHTMLPanel(
                    0, app->dataModel(), nullptr, [this](const CStringUtf8& told) { heard.push_back(str(told)); },
                    CStringUtf8(), CStringUtf8(categories)));
            },
            false, true);
        auto* panel = dynamic_cast<CPanel*>(placed);
        if (panel != nullptr)
            panel->showPanel();
        return panel;
    }
    // The list grows over a whole test and includes requests from earlier panels. To wait for a
    // new load, take the size first, wait until it is exceeded, then read back().
    std::vector<zad::test::HttpRequest> pageRequests() const
    {
        std::vector<zad::test::HttpRequest> found;
        for (const zad::test::HttpRequest& request : server.requests())
            if (request.path() == "/account/casino")
                found.push_back(request);
        return found;
    }
    static QUrlQuery queryOf(const zad::test::HttpRequest& request)
    {
        return QUrlQuery(QUrl(QString::fromStdString(request.target)).query());
    }

    HttpServer server{catalogue(), HttpTls{zad::test::certText("server-with-key.pem")}};
    CHost host;
    std::vector<std::string> heard;
};

// The value is the money type's character code written as decimal text, so 'R' gives "82" and 'P'
// gives "80". A null model and a model without currencies both end at R.
TEST_F(CasinoGamesListPanelTest, TheMoneyTypeIsThePreferredCurrencysElseTheDefaultElseR)
{
    Poker::cdm::CClientDataModel& model = *app->dataModel();
    EXPECT_EQ(str(casinoMoneyTypeValue(nullptr)), "82");
    EXPECT_EQ(str(casinoMoneyTypeValue(&model)), "82");
    Poker::CCurrencyInfo chips;
    chips.setId(2);
    chips.setMt('P');
    chips.setFlag(Poker::CCurrencyInfo::kActive, true);
    // Not being the default, this currency can be chosen only through the account's preferred id,
    // which makes the later "80" proof that the preference was followed.
    chips.setFlag(Poker::CCurrencyInfo::kDefault, false);
    model.currencies().updateCurrency(chips);
    Poker::CCurrencyInfo dollars;
    dollars.setId(1);
    dollars.setMt('R');
    dollars.setFlag(Poker::CCurrencyInfo::kActive, true);
    dollars.setFlag(Poker::CCurrencyInfo::kDefault, true);
    model.currencies().updateCurrency(dollars);
    EXPECT_EQ(str(casinoMoneyTypeValue(&model)), "82");  // the default currency's
    // This is a copy, so a changed preference counts only once setAccountInfo has stored it back.
    Poker::cdm::CUserAccountInfo account = model.playerState().getAccountInfo();
    account.preferedCurrencyId = 2;
    model.playerState().setAccountInfo(account);
    EXPECT_EQ(str(casinoMoneyTypeValue(&model)), "80");
    account.preferedCurrencyId = 99;  // unknown: the default currency's
    model.playerState().setAccountInfo(account);
    EXPECT_EQ(str(casinoMoneyTypeValue(&model)), "82");
}

TEST_F(CasinoGamesListPanelTest, ThePageAddressCarriesTheCategoriesAsOneItem)
{
    struct Case
    {
        const char* categories;
        const char* expected;
    };
    // "all" is sent as "-1". In the fourth case a raw "&" would start a separate isDemo item and a
    // raw "#" would cut the query off, so the text must be percent-encoded to arrive whole. The
    // last case does the same for characters outside ASCII.
    for (const Case& c : {Case{"-1", "-1"}, Case{"all", "-1"}, Case{"5,7", "5,7"},
                          Case{"5&isDemo=true#x'\"", "5&isDemo=true#x'\""},
                          Case{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}})
    {
        SCOPED_TRACE(c.categories);
        const std::size_t before = pageRequests().size();
        CPanel* panel = place(c.categories);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(str(panel->widgetType()), "casino-game-list");
        ASSERT_TRUE(waitUntil([&] { return pageRequests().size() > before; }));
        const QUrlQuery query = queryOf(pageRequests().back());
        // Full decoding is asked for because Qt's default form may leave some characters
        // percent-encoded, and the comparison needs the plain text.
        EXPECT_EQ(query.queryItemValue("casinoCategories", QUrl::FullyDecoded).toStdString(), c.expected);
        EXPECT_EQ(query.allQueryItemValues("casinoCategories").size(), 1);
        EXPECT_EQ(query.queryItemValue("casinoMoneyType").toStdString(), "82");
        EXPECT_FALSE(query.hasQueryItem("isDemo"));
        Poker::gui::IPokerPanel* gone = panel;
        host.destroyPanel(gone);
    }
}

TEST_F(CasinoGamesListPanelTest, TheLobbysSelectionReachesTheLoadedPageByScriptAndNothingWhenUnchanged)
{
    CPanel* panel = place("-1");
    ASSERT_NE(panel, nullptr);
    // The bridge must answer first: before the page is loaded a new selection causes a reload
    // instead of a script call.
    ASSERT_TRUE(waitForBridge(*panel));
    const std::size_t loads = pageRequests().size();
    // The selection the address already has changes nothing.
    panel->setSelectedCategories("-1");
    // The absence of a call cannot be waited for, so events are pumped for a while to give an
    // unwanted one time to arrive.
    pump(200);
    EXPECT_EQ(pageValue(*panel, "window.calls"), "[]");
    // A new one goes as one string, quotes and all; the address stays.
    panel->setSelectedCategories("5');alert('x");
    ASSERT_TRUE(waitUntil([&] { return pageValue(*panel, "window.calls.length") == "1"; }));
    // Pasted unescaped into a script string, the quote and bracket would end the argument and run
    // the rest as code. Finding the whole text as the second array element shows it travelled as
    // data.
    EXPECT_EQ(pageValue(*panel, "window.calls[0]"), R"(["change-casino-selected-categories","5');alert('x"])");
    // The stored selection again, while the address carries another: the page is told again.
    panel->setSelectedCategories("5');alert('x");
    ASSERT_TRUE(waitUntil([&] { return pageValue(*panel, "window.calls.length") == "2"; }));
    // "all" reaches the page as "-1".
    panel->setSelectedCategories("all");
    // The address still carries "-1", yet the call is made, because the page was last told
    // something else. Matching the address alone is therefore no ground for skipping a call.
    ASSERT_TRUE(waitUntil([&] { return pageValue(*panel, "window.calls.length") == "3"; }));
    EXPECT_EQ(pageValue(*panel, "window.calls[2][1]"), "\"-1\"");
    // The panel keeps the selection as the lobby gave it; the change to "-1" applies to what the
    // page receives.
    EXPECT_EQ(str(panel->selectedCategories()), "all");
    pump(200);
    EXPECT_EQ(pageRequests().size(), loads);
    EXPECT_EQ(str(*panel->addressCategories()), "-1");
}

TEST_F(CasinoGamesListPanelTest, APageStillLoadingReloadsWithTheNewSelection)
{
    // The answer is held back until releaseLate(), which keeps the page in its loading state for
    // as long as the test needs. It must be set before the panel sends its first request.
    server.setDefaultAnswer(zad::test::HttpAnswer::late(200, "<html></html>"));
    CPanel* panel = place("-1");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !pageRequests().empty(); }));
    EXPECT_FALSE(panel->isPageLoaded());
    panel->setSelectedCategories("3");
    ASSERT_TRUE(waitUntil([&] { return pageRequests().size() >= 2; }));
    const QUrlQuery query = queryOf(pageRequests().back());
    EXPECT_EQ(query.queryItemValue("casinoCategories").toStdString(), "3");
    // The new selection replaces the old item in the address; a second item of the same name would
    // leave the page two values to choose from.
    EXPECT_EQ(query.allQueryItemValues("casinoCategories").size(), 1);
    // The normal page is restored before the held answers are let go, so a request made after that
    // is not held as well.
    server.setDefaultAnswer(catalogue());
    server.releaseLate();
}

TEST_F(CasinoGamesListPanelTest, ThePagesEventsPickGamesAndTellTheLobbyItsCategories)
{
    CPanel* panel = place("-1");
    ASSERT_NE(panel, nullptr);
    // Handled and ignored: no query, no id, another banner's event.
    for (const char* ignored : {"on-casino-game-selected", "on-casino-game-selected?title=Roulette",
                                "on-casino-selected-categories-changed", "on-casino-selected-categories-changed?categories=",
                                "on-casino-selected-categories-changed?categories=-1"})
        EXPECT_TRUE(panel->onCustomCommand(panel->banner(), ignored)) << ignored;
    // An event from a banner that is not the panel's own returns false, unlike the ignored events
    // above, which return true because the panel recognises them as its own.
    EXPECT_FALSE(panel->onCustomCommand(nullptr, "on-casino-game-selected?id=42"));
    pump(200);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(str(panel->selectedCategories()), "-1");

    EXPECT_TRUE(panel->onCustomCommand(panel->banner(), "on-casino-selected-categories-changed?categories=5,7"));
    // The selection is already stored when the command returns, whereas the lobby's callback may
    // come later, hence the direct check here and the wait below.
    EXPECT_EQ(str(panel->selectedCategories()), "5,7");
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], "5,7");
    EXPECT_TRUE(panel->onCustomCommand(panel->banner(), "on-casino-selected-categories-changed?categories=5,7"));
    pump(200);
    // The repeated "5,7" equals the stored selection, so it is accepted but the lobby is not told
    // twice.
    EXPECT_EQ(heard.size(), 1u);
}

// Opening a game: the demo flag the page's item gives, and the login a logged-out pick asks for.
class CRecordingPanel : public CPanel
{
public:
    using CPanel::CPanel;
    // Replaces the real opening with a record of the form id|title|demo or real, so a test can
    // compare all three arguments at once.
    void openCasinoGame(CStringUtf8 gameId, CStringUtf8 title, bool isDemo) override
    {
        opened.push_back(str(gameId) + "|" + str(title) + "|" + (isDemo ? "demo" : "real"));
    }
    std::vector<std::string> opened;
};

TEST_F(CasinoGamesListPanelTest, APickedGamePlaysForFunUnlessThePageSaysExactlyOtherwise)
{
    Poker::gui::IPokerPanel* placed = host.createPanel(
        &host,
        [&]() -> Poker::gui::IPokerPanel* {
            // The panel is constructed directly because the factory used by place() would not
            // produce the recording type.
            return new CRecordingPanel(app->dataModel(), nullptr, nullptr, "/casino_game_list_panel", "-1");
        },
        false, true);
    auto* panel = dynamic_cast<CRecordingPanel*>(placed);
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        const char* command;
        const char* opened;
    };
    // A missing isDemo or exactly "true" means demo; other values, including "TRUE" and an empty
    // one, mean real. Splitting comes before decoding, so the id a%26isDemo%3Dfalse becomes
    // "a&isDemo=false" and adds no isDemo item, leaving that game a demo. A literal plus sign
    // stays a plus, and a missing title is passed on empty.
    const Case cases[] = {
        {"on-casino-game-selected?id=42&title=Roulette", "42|Roulette|demo"},
        {"on-casino-game-selected?id=42&title=Roulette&isDemo=true", "42|Roulette|demo"},
        {"on-casino-game-selected?id=42&title=Roulette&isDemo=false", "42|Roulette|real"},
        {"on-casino-game-selected?id=42&title=Roulette&isDemo=TRUE", "42|Roulette|real"},
        {"on-casino-game-selected?id=42&isDemo=", "42||real"},
        // Items are query items: their values are decoded, so a page's "&" or "=" stays in its item.
        {"on-casino-game-selected?id=a%26isDemo%3Dfalse&title=Lucky%207%20%22Slots%22", "a&isDemo=false|Lucky 7 \"Slots\"|demo"},
        {"on-casino-game-selected?id=%E2%82%AC%2B1&title=100%25%20fun+", "\xE2\x82\xAC+1|100% fun+|demo"},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case so that the wait below cannot be satisfied by the previous game
        // and element 0 belongs to this command.
        panel->opened.clear();
        EXPECT_TRUE(panel->onCustomCommand(panel->banner(), c.command));
        ASSERT_TRUE(waitUntil([&] { return !panel->opened.empty(); })) << c.command;
        EXPECT_EQ(panel->opened[0], c.opened) << c.command;
    }
}

}  // namespace
}  // namespace Poker::forms
