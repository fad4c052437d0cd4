// The casino game window through the application object, the real window installed: the game's
// items on its page address (hostile ids stay one item and part of the window key), one window
// per game with its demo flag, the table limit and the logged-out player, the two layouts of the
// table skin with the page in the banner, the caption, and the screen turns it follows or not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/table_window.h"
#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "tests/web/bannered_test_support.h"
#include "web/casino_game_html_dialog_impl.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::str;
using bannertest::waitUntil;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;
using CGame = CCasinoGameHTMLDialogImpl<CWidgetBanneredDialog>;

// The "/account" address set in loadMiniConfig plus the page's own part; pageRequests uses it to
// ignore other requests to the server.
constexpr const char* kGamePage = "/account/casino-game";

// The program's casino window maker; the other services say nothing.
class CServices : public Poker::cc::ITableWindowServices
{
public:
    explicit CServices(Poker::cc::CAppManager& app) : m_app(app) {}
    bool tableSkinSizes(QSize&, QSize&) override { return false; }
    void showInformation(const CStringUtf8&, const CStringUtf8&) override {}
    void showWarning(Poker::gui::IPokerDialog*, const CStringUtf8& text, const CStringUtf8& caption) override
    {
        // Stored as "caption: text", so one string holds both parts of a warning.
        warnings.push_back(str(caption) + ": " + str(text));
    }
    bool confirmPlayNow(Poker::gui::IPokerDialog*, const Poker::CTableInfo&, CStringUtf8&) override { return false; }
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfo&,
                          Poker::cc::ITableOpenSteps::PasswordDone done) override
    {
        // Answers at once with a refusal and an empty password, so a caller waiting for the
        // callback is not left hanging.
        done(false, CStringUtf8());
    }
    void showError(Poker::gui::IPokerDialog*, const CStringUtf8&, const CStringUtf8&) override {}
    Poker::gui::IPokerDialog* createReplayWindow(const Poker::CTableInfo&, std::uint32_t,
                                                 Poker::gui::CPokerDialogsHolder*) override
    {
        return nullptr;
    }
    void showWaitListConfirmation(std::int32_t, std::uint32_t, std::int32_t) override {}
    void showTournamentPrize(Poker::gui::IPokerDialog*, const CStringUtf8&) override {}
    Poker::gui::IPokerDialog* createCasinoWindow(const CStringUtf8& gameId, const CStringUtf8& title, bool isDemo,
                                                Poker::gui::CPokerDialogsHolder* holder) override
    {
        // Builds the real dialog on the application's data model, which is why open() can cast the
        // result to CGame.
        return makeCasinoGameWindow(m_app.dataModel(), nullptr, holder, gameId, title, isDemo);
    }

    std::vector<std::string> warnings;

private:
    Poker::cc::CAppManager& m_app;
};

// Each test gets a logged-in application with the table skin, a mini config pointing at the local
// server and CServices as window maker. Tests that leave windows open list their ids in opened for
// TearDown to close.
class CasinoGameDialogTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_casino_game"); }

    void SetUp() override
    {
        BanneredTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // code below would run on a half-built application.
        if (HasFatalFailure())
            return;
        loadTableSkin(zad::test::testSkinContentPath() + "skins/table/base");
        loadMiniConfig("");
        services = std::make_unique<CServices>(*app);
        // The application gets a raw pointer while the fixture keeps ownership, so TearDown has to
        // take it back before services is destroyed.
        app->setTableWindowServices(services.get());
        // A logged-out player is refused a game window, so every test starts logged in.
        app->dataModel()->loginState().setLoggedIn(true);
    }
    // The order matters: close the windows, let Qt delete them, then detach the services and drop
    // the skin managers, and leave the base teardown for last.
    void TearDown() override
    {
        for (const char* key : opened)
        {
            // A key whose window is already closed or was never opened finds nothing; the cast
            // then gives null and the key is skipped.
            if (auto* window = dynamic_cast<Poker::cc::ITableWindow*>(app->findPokerDialog(key, false)))
                window->closeTableWindow(0);
        }
        // Deletions queued with deleteLater wait for an event loop, so they are carried out here,
        // while services and skins still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->setTableWindowServices(nullptr);
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        BanneredTest::TearDown();
    }

    static void loadTableSkin(const std::string& folder)
    {
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(CStringUtf8(folder.c_str()));
    }
    // An empty title leaves the ClientTitle property out altogether. The title goes into the XML
    // unescaped, so callers must pass text without quotes, "&" or "<".
    void loadMiniConfig(const std::string& clientTitle)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config>" +
                                    (clientTitle.empty() ? std::string() : "<property-str name=\"ClientTitle\" value=\"" + clientTitle + "\"/>") +
                                    "<custom-options><option name=\"UserAccountURL\" value=\"" + server.url("/account") +
                                    "\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        app->dataModel()->miniConfig().load(document.root());
    }

    // Gives null both when the application refuses the game and when the window is of another
    // type, so a null result alone does not tell which.
    CGame* open(const char* id, const char* title, bool demo)
    {
        return dynamic_cast<CGame*>(app->openCasinoGame(CStringUtf8(id), CStringUtf8(title), demo));
    }
    std::vector<zad::test::HttpRequest> pageRequests() const
    {
        std::vector<zad::test::HttpRequest> found;
        for (const zad::test::HttpRequest& request : server.requests())
            if (request.path() == kGamePage)
                found.push_back(request);
        return found;
    }
    // The game's items of the last request for the page, decoded, in their order.
    std::vector<std::pair<std::string, std::string>> lastGameItems() const
    {
        std::vector<std::pair<std::string, std::string>> items;
        const auto requests = pageRequests();
        // back() on an empty vector is undefined, so having no request yet yields an empty list.
        if (requests.empty())
            return items;
        // The query is split into items before it is decoded. An id sent as a%26b therefore comes
        // back as one item "a&b", while a bare "&" would show up as an extra item.
        const QUrlQuery query(QUrl(QString::fromStdString(requests.back().target)).query());
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            if (item.first.startsWith(QStringLiteral("widget-casino-game")))
                items.emplace_back(item.first.toStdString(), item.second.toStdString());
        return items;
    }
    // Compares pixels of the drawn form with the banner's rectangle, retrying because the page
    // loads and paints later. For a banner at x 10 and 100 wide, the columns probed are 12, 60 and
    // 107, the last being two short of its right edge. The point two pixels above the banner must
    // not be green, or a page drawn over the whole form would pass too.
    static bool showsPage(CGame& game)
    {
        const auto* view = dynamic_cast<Poker::scl::IWindow*>(game.banner());
        if (view == nullptr)
            return false;
        const Poker::scl::CPosition r = view->windowRect();
        return waitUntil([&] {
            const QImage picture = bannertest::grabForm(game);
            return !picture.isNull() && bannertest::isGreen(picture.pixel(r.x + 2, r.y + 2)) &&
                   bannertest::isGreen(picture.pixel(r.x + r.width / 2, r.y + r.height / 2)) &&
                   bannertest::isGreen(picture.pixel(r.x + r.width - 3, r.y + r.height - 3)) &&
                   !bannertest::isGreen(picture.pixel(r.x + 2, r.y - 2));
        });
    }

    // The page is one pure green block fixed to all four sides of its view, so it fills a banner
    // of whatever size and showsPage can recognise it by colour.
    HttpServer server{bannertest::page("<div style=\"position:fixed;left:0;top:0;right:0;bottom:0;"
                                       "background:#00ff00\"></div>"),
                      HttpTls{zad::test::certText("server-with-key.pem")}};
    std::unique_ptr<CServices> services;
    // Holds dialog ids, not game ids: "casino_7_t" for game "7". The pointers are not copied text,
    // so they must refer to string literals or other storage that outlives TearDown.
    std::vector<const char*> opened;
};

TEST_F(CasinoGameDialogTest, TheGamesItemsAreOneEncodedItemEachAndTheIdKeysTheWindow)
{
    const std::string longId(300, 'x');
    struct Case
    {
        std::string id;
        bool demo;
        std::string demoText;
    };
    // Each odd id breaks an unencoded address in its own way: "&" would start a second isDemo
    // item, "#" would cut off the rest of the query, and "%41" would come back as "A". The
    // 300-character id checks that nothing is shortened.
    const Case cases[] = {
        {"7", true, "true"},
        {"roulette", false, "false"},
        {"a&widget-casino-game[isDemo]=false", true, "true"},
        {"b#frag", true, "true"},
        {"quote'\"<tag>", false, "false"},
        {"spaces and %41 percent", true, "true"},
        {longId, false, "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id.substr(0, 40));
        // Counted before opening, so the wait below ends on this case's own request and not on one
        // left from an earlier case.
        const std::size_t before = pageRequests().size();
        CGame* game = open(c.id.c_str(), "Game", c.demo);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(str(game->getDialogId()), "casino_" + c.id + "_t");
        EXPECT_EQ(app->findPokerDialog(CStringUtf8(("casino_" + c.id + "_t").c_str()), false), game);
        ASSERT_TRUE(waitUntil([&] { return pageRequests().size() > before; }));
        // The comparison covers the order of the items as well, and an injected item would make
        // the list longer than three.
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"widget-casino-game[gameId]", c.id},
            {"widget-casino-game[moneyType]", "82"},
            {"widget-casino-game[isDemo]", c.demoText},
        };
        EXPECT_EQ(lastGameItems(), expected);
        // Closing within the loop keeps open windows from adding up and lets the final count of 0
        // show that each one was really removed.
        game->closeTableWindow(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(app->countOpenCasinoGames(), 0u);
}

TEST_F(CasinoGameDialogTest, AGameOpensOnceAndReloadsOnlyWhenItsDemoFlagChanges)
{
    // Set before the window is opened, so TearDown closes it even if an ASSERT ends the test
    // early.
    opened = {"casino_7_t"};
    CGame* game = open("7", "Slots", true);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(waitUntil([&] { return pageRequests().size() == 1; }));
    EXPECT_EQ(lastGameItems().back().second, "true");
    EXPECT_EQ(app->countOpenCasinoGames(), 1u);
    EXPECT_TRUE(game->tableWindowKind().casino);

    // Asked again for money: the same window reloads with "false".
    EXPECT_EQ(open("7", "Slots", false), game);
    ASSERT_TRUE(waitUntil([&] { return pageRequests().size() == 2; }));
    EXPECT_EQ(lastGameItems().back().second, "false");
    EXPECT_FALSE(game->isDemo());

    // The same again: nothing loads.
    EXPECT_EQ(open("7", "Slots", false), game);
    // A wait that is meant to run out: a false result after the full time shows that no third
    // request came.
    EXPECT_FALSE(waitUntil([&] { return pageRequests().size() > 2; }, 1500));
    EXPECT_EQ(app->countOpenCasinoGames(), 1u);
}

TEST_F(CasinoGameDialogTest, TheTableLimitAndALoggedOutPlayerOpenNothing)
{
    opened = {"casino_1_t"};
    app->setMaxTableDialogs(1);
    ASSERT_NE(open("1", "One", true), nullptr);
    // The limit reached: refused (the warning needs a main window, which this test has not).
    EXPECT_EQ(open("2", "Two", true), nullptr);
    // A refusal must not leave a half-made window registered under its id either.
    EXPECT_EQ(app->findPokerDialog("casino_2_t", false), nullptr);
    EXPECT_EQ(app->countOpenCasinoGames(), 1u);

    // Raised well above the one open window, so that being logged out is the remaining reason for
    // the refusal.
    app->setMaxTableDialogs(5);
    app->dataModel()->loginState().setLoggedIn(false);
    EXPECT_EQ(open("3", "Three", true), nullptr);
    EXPECT_EQ(app->findPokerDialog("casino_3_t", false), nullptr);
}

TEST_F(CasinoGameDialogTest, TheCaptionIsTheTitleAndTheRoomsNameAsPlainText)
{
    opened = {"casino_c1_t", "casino_c2_t"};
    CGame* game = open("c1", "Black & Red <b>", true);
    ASSERT_NE(game, nullptr);
    game->updateCaption();
    // The "&" and "<b>" must come through literally, neither escaped nor taken as markup. With no
    // ClientTitle in the config, the room's part is a built-in default.
    EXPECT_EQ(str(game->text()), "Black & Red <b> - Vantor Poker");

    // Loaded while the first window is still open; the second window's caption must show the new
    // room name.
    loadMiniConfig("Room of Tests");
    CGame* other = open("c2", "Dice", true);
    ASSERT_NE(other, nullptr);
    other->updateCaption();
    EXPECT_EQ(str(other->text()), "Dice - Room of Tests");
}

TEST_F(CasinoGameDialogTest, BothLayoutsShowTheGamePageInTheBanner)
{
    opened = {"casino_9_t"};
    CGame* game = open("9", "Wheel", true);
    ASSERT_NE(game, nullptr);
    // Orientation 2 is landscape and 1 is portrait; the skin node name checked next follows it.
    EXPECT_EQ(game->orientation(), 2);
    EXPECT_EQ(str(game->getSkinNodeName()), "/casino-game");
    auto* toggle = dynamic_cast<Poker::scl::IWindow*>(game->toggleOrientationButton());
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isValid());
    EXPECT_TRUE(showsPage(*game));
    bannertest::grabForm(*game).save(QStringLiteral("casino_game_landscape.png"));

    // The turn key's call: the portrait layout, the page reloaded in its new banner.
    const std::size_t before = pageRequests().size();
    EXPECT_TRUE(game->ApplyDeviceOrientation(1));
    EXPECT_EQ(game->orientation(), 1);
    EXPECT_EQ(str(game->getSkinNodeName()), "/casino-game_vertical");
    const Poker::scl::CPosition client = game->clientRect();
    EXPECT_EQ(client.width, 480);
    EXPECT_EQ(client.height, 760);
    EXPECT_TRUE(showsPage(*game));
    EXPECT_TRUE(waitUntil([&] { return pageRequests().size() > before; }));
    // The first item is the game id, so the reloaded page still belongs to the same game.
    EXPECT_EQ(lastGameItems().front().second, "9");
    bannertest::grabForm(*game).save(QStringLiteral("casino_game_portrait.png"));
    // Asked for the layout it has: nothing.
    EXPECT_FALSE(game->ApplyDeviceOrientation(1));

    // The toggle button turns it back.
    game->onClick(game->toggleOrientationButton());
    // Polled instead of checked at once, so the test also holds if the click is handled after
    // onClick returns.
    EXPECT_TRUE(waitUntil([&] { return game->orientation() == 2; }));
    EXPECT_EQ(game->clientRect().width, 800);
}

TEST_F(CasinoGameDialogTest, AScreenTurnMovesOnlyTheActiveWindowOfAPlayerWhoLetsTablesTurn)
{
    opened = {"casino_t1_t"};
    CGame* game = open("t1", "Turn", true);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->orientation(), 2);

    struct Case
    {
        bool active;
        bool locked;
        std::int32_t expected;
    };
    // The rows share one window, so their order counts: the two that must not turn it come first
    // and leave it at 2, and the last one, active and unlocked, moves it to 1.
    const Case cases[] = {{false, false, 2}, {true, true, 2}, {true, false, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.active) + std::to_string(c.locked));
        app->setLockTableOrientation(c.locked);
        auto* widget = qobject_cast<QWidget*>(game->object());
        ASSERT_NE(widget, nullptr);
        if (c.active)
        {
            widget->activateWindow();
            // Some platforms, such as one without a window manager, never activate a window. The
            // test is then skipped, because the active rows would prove nothing.
            if (!waitUntil([&] { return game->isActiveForm(false); }, 3000))
                GTEST_SKIP() << "the platform does not activate windows";
        }
        else
        {
            // Clears the active window explicitly, since a freshly opened game may have become
            // active by itself.
            QApplication::setActiveWindow(nullptr);
        }
        game->DeviceOrientationDidChange(1);
        EXPECT_EQ(game->orientation(), c.expected);
    }
}

// The lobby stands in as the main window.
class CLobbyStandIn : public Poker::gui::CWidgetPokerDialog
{
public:
    CLobbyStandIn() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    ~CLobbyStandIn() override
    {
        // Destroyed here, while the object is still a complete CLobbyStandIn; the check covers a
        // window that was never created or is already gone.
        if (isValid())
            destroyWindow();
    }
    CStringUtf8 getSkinNodeName() const override { return "/bannered_host"; }
    CStringUtf8 getDialogId() const override { return "lobby stand-in"; }
};

TEST_F(CasinoGameDialogTest, ClosingTheLastTableLikeWindowWhileActiveBringsTheLobbyForward)
{
    CLobbyStandIn lobby;
    lobby.createTopLevel(nullptr);
    lobby.showWindow(true);
    app->setMainDialog(&lobby);
    // Returns false when the window does not become active in time, which the first use turns into
    // a skip and the second into a failure.
    const auto activate = [](CGame& game) {
        qobject_cast<QWidget*>(game.object())->activateWindow();
        return waitUntil([&] { return game.isActiveForm(false); }, 3000);
    };
    opened = {"casino_a_t", "casino_b_t"};
    CGame* first = open("a", "A", true);
    CGame* second = open("b", "B", true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    if (!activate(*second))
        GTEST_SKIP() << "the platform does not activate windows";
    // Another game stays open: the lobby stays behind.
    second->onClick(second->leaveButton());
    // Waits until the window has left the application's list, so the lobby is checked after the
    // close has finished and not halfway through.
    ASSERT_TRUE(waitUntil([&] { return app->findPokerDialog("casino_b_t", false) == nullptr; }));
    EXPECT_FALSE(lobby.isActiveForm(false));
    // The last one, active, closing: the lobby comes forward.
    ASSERT_TRUE(activate(*first));
    first->onClick(first->leaveButton());
    ASSERT_TRUE(waitUntil([&] { return app->findPokerDialog("casino_a_t", false) == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return lobby.isActiveForm(false); }, 3000));
    // The lobby is a local object, so the application must drop its pointer before the test
    // returns.
    app->setMainDialog(nullptr);
}

TEST_F(CasinoGameDialogTest, ASkinWithoutThePortraitLayoutStaysLandscape)
{
    // The test skin without the portrait node.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source = QString::fromStdString(zad::test::testSkinContentPath() + "skins/table/base");
    // The "/." copies the folder's contents, not the folder itself, so res.xml ends up directly in
    // the temporary folder.
    ASSERT_EQ(std::system(("cp -r '" + source.toStdString() + "/.' '" + folder.path().toStdString() + "'").c_str()), 0);
    QFile res(folder.path() + "/res.xml");
    ASSERT_TRUE(res.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(res.readAll());
    res.close();
    const int start = text.indexOf(QStringLiteral("<casino-game_vertical"));
    const int end = text.indexOf(QStringLiteral("</casino-game_vertical>"));
    // Makes sure the node was found; otherwise the test could go on with an unchanged skin.
    ASSERT_GT(start, 0);
    // The length runs through the closing tag: with start 100, end 500 and a tag of 23 characters,
    // 423 characters go. Stopping at end would leave a stray closing tag and broken XML.
    text.remove(start, end + int(std::strlen("</casino-game_vertical>")) - start);
    // Truncation is needed because the new text is shorter than the old one, whose tail would
    // otherwise remain in the file.
    ASSERT_TRUE(res.open(QIODevice::WriteOnly | QIODevice::Truncate));
    res.write(text.toUtf8());
    res.close();
    // Loaded over the skin from SetUp and before the window is opened, so the game is built from
    // the changed layout.
    loadTableSkin(folder.path().toStdString());

    opened = {"casino_l1_t"};
    CGame* game = open("l1", "Flat", true);
    ASSERT_NE(game, nullptr);
    // The refused turn must change nothing: orientation and skin node are checked to be still
    // those of landscape.
    EXPECT_FALSE(game->ApplyDeviceOrientation(1));
    EXPECT_EQ(game->orientation(), 2);
    EXPECT_EQ(str(game->getSkinNodeName()), "/casino-game");
    // No portrait layout to turn to: the toggle button's window is gone.
    auto* toggle = dynamic_cast<Poker::scl::IWindow*>(game->toggleOrientationButton());
    ASSERT_NE(toggle, nullptr);
    // The button object still exists, so the cast above succeeds; it is its window that is not
    // valid.
    EXPECT_FALSE(toggle->isValid());
    EXPECT_TRUE(showsPage(*game));
}

}  // namespace
}  // namespace Poker::forms
