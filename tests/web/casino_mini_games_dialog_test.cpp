// The table's casino mini games window: the money type item of its page address, where it goes
// beside its table (growth with and without a width rule, the screen edge, a drag), its ties to
// the table window, the close on logout but not during a login, the window frame's close, and
// the bounded wait for its native window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "tests/web/bannered_test_support.h"
#include "web/casino_mini_games_dialog.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::str;
using bannertest::waitUntil;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;

constexpr const char* kPage = "/account/mini-games";

TEST(MiniGamesAddressTest, OnlyAKnownMoneyTypeIsNamed)
{
    struct Case
    {
        int moneyType;
        const char* expected;  // "" for no item
    };
    for (const Case& c : {Case{'R', "82"}, Case{'P', "80"}, Case{'z', "122"}, Case{'_', ""}, Case{0, ""},
                          Case{'7', ""}, Case{-1, ""}, Case{0x152, ""}})
    {
        SCOPED_TRACE(c.moneyType);
        const auto items = miniGamesAddressItems(miniGamesMoneyType(c.moneyType));
        if (c.expected[0] == '\0')
        {
            EXPECT_TRUE(items.empty());
            continue;
        }
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(str(items[0].first), "widget-mini-games[moneyType]");
        EXPECT_EQ(str(items[0].second), c.expected);
    }
}

std::string text(const CPosition& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

// The table at 100,50 of 800 × 600 with no frame; the window 300 × 600 beside it.
CMiniGamesPlacement beside(const CPosition& table, const CPosition& own)
{
    CMiniGamesPlacement placement;
    placement.table = table;
    placement.tableFrame = table;
    placement.own = own;
    placement.ownFrame = own;
    placement.screen = CPosition(0, 0, 1920, 1080);
    return placement;
}

TEST(MiniGamesPlacementTest, TheWindowTakesTheTablesTopAndHeightAtItsRightEdge)
{
    struct Case
    {
        const char* name;
        CPosition table;
        bool widthRule;
        bool inSizeMove;
        CPosition expected;
    };
    const CPosition own(0, 0, 300, 600);
    for (const Case& c : {
             Case{"same height", CPosition(100, 50, 800, 600), true, false, CPosition(900, 50, 300, 600)},
             Case{"taller, width rule", CPosition(100, 50, 960, 720), true, false, CPosition(1060, 50, 360, 720)},
             Case{"taller, no rule", CPosition(100, 50, 960, 720), false, false, CPosition(1060, 50, 300, 720)},
             Case{"shorter, width rule", CPosition(100, 50, 400, 300), true, false, CPosition(500, 50, 150, 300)},
             Case{"at the screen edge", CPosition(1000, 20, 800, 600), false, false, CPosition(1620, 20, 300, 600)},
             Case{"at the edge, dragged", CPosition(1000, 20, 800, 600), false, true, CPosition(1800, 20, 300, 600)},
             Case{"table beyond the screen", CPosition(1200, 20, 800, 600), false, false,
                  CPosition(2000, 20, 300, 600)},
             Case{"just fits", CPosition(820, 20, 800, 600), false, false, CPosition(1620, 20, 300, 600)},
         })
    {
        SCOPED_TRACE(c.name);
        CMiniGamesPlacement placement = beside(c.table, own);
        placement.widthRule = c.widthRule;
        placement.tableInSizeMove = c.inSizeMove;
        EXPECT_EQ(text(miniGamesRect(placement)), text(c.expected));
    }
}

TEST(MiniGamesPlacementTest, FramesMeetAndAWindowWhollyOffTheScreenStays)
{
    // The table's frame reaches 4 beyond its rectangle, the window's frame starts 3 before its own.
    CMiniGamesPlacement placement = beside(CPosition(100, 50, 800, 600), CPosition(0, 0, 300, 600));
    placement.tableFrame = CPosition(96, 30, 808, 624);
    placement.ownFrame = CPosition(-3, -20, 306, 623);
    EXPECT_EQ(text(miniGamesRect(placement)), text(CPosition(907, 50, 300, 600)));
    // Its left edge already past the screen's right edge: nothing to push back.
    placement = beside(CPosition(1920, 50, 800, 600), CPosition(0, 0, 300, 600));
    EXPECT_EQ(miniGamesRect(placement).x, 2720);
    // A window of no height keeps its width under the rule.
    placement = beside(CPosition(100, 50, 800, 600), CPosition(0, 0, 300, 0));
    placement.widthRule = true;
    EXPECT_EQ(text(miniGamesRect(placement)), text(CPosition(900, 50, 300, 600)));
}

// A table window of the test table skin that holds its dialogs.
class CTableStandIn : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit CTableStandIn(Poker::cdm::CClientDataModel* model) : CWidgetPokerDialog(model, nullptr, nullptr, false) {}
    Poker::gui::CResLoader& getResLoader() override
    {
        return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getSkinStrings();
    }
    // A node of the table skin that lets the window shrink onto the small offscreen screen.
    CStringUtf8 getSkinNodeName() const override { return "/casino-mini-games"; }
    CStringUtf8 getDialogId() const override { return "/table-stand-in"; }
};

class CasinoMiniGamesTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_casino_mini_games"); }

    void SetUp() override
    {
        BanneredTest::SetUp();
        if (HasFatalFailure())
            return;
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"UserAccountURL\" value=\"" +
                                    server.url("/account") + "\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        app->dataModel()->miniConfig().load(document.root());
        app->dataModel()->loginState().setLoggedIn(true);
        table = std::make_unique<CTableStandIn>(app->dataModel());
        table->createTopLevel(nullptr);
        ASSERT_TRUE(table->isValid());
        // The offscreen screen is 800 × 600: a small table.
        table->setWindowRect(CPosition(100, 50, 400, 300));
        table->showWindow(true);
        ASSERT_TRUE(waitUntil([&] { return table->isVisible() && table->windowRect().x == 100; }))
            << text(table->windowRect());
    }
    void TearDown() override
    {
        if (Poker::gui::IPokerDialog::isAlive(games))
            delete games;
        table.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        BanneredTest::TearDown();
    }

    CCasinoMiniGamesDialog* make(char moneyType)
    {
        games = makeCasinoMiniGamesDialog(*table, moneyType);
        return games;
    }
    std::vector<zad::test::HttpRequest> pageRequests() const
    {
        std::vector<zad::test::HttpRequest> found;
        for (const zad::test::HttpRequest& request : server.requests())
            if (request.path() == kPage)
                found.push_back(request);
        return found;
    }
    // The window's top and height are the table's, its frame against the table's right frame edge.
    bool beside() const
    {
        const CPosition own = games->windowRect();
        const CPosition tableRect = table->windowRect();
        return games->isVisible() && own.y == tableRect.y && own.height == tableRect.height &&
               games->nativeFrameRect().left() == table->nativeFrameRect().right();
    }
    std::string placed() const { return "table " + text(table->windowRect()) + ", window " + text(games->windowRect()); }
    bool gone() const { return !Poker::gui::IPokerDialog::isAlive(games); }
    QObject* attachedChild() const { return table->object()->property("AttachedChildWindow").value<QObject*>(); }

    HttpServer server{bannertest::bridgePage("#2e9e6a"), HttpTls{zad::test::certText("server-with-key.pem")}};
    std::unique_ptr<CTableStandIn> table;
    CCasinoMiniGamesDialog* games = nullptr;
};

TEST_F(CasinoMiniGamesTest, ThePageGetsTheMoneyTypeOnlyWhenItIsKnown)
{
    for (const char moneyType : {'R', '_'})
    {
        SCOPED_TRACE(moneyType);
        const std::size_t before = pageRequests().size();
        ASSERT_NE(make(moneyType), nullptr);
        EXPECT_EQ(str(games->widgetType()), "mini-games");
        games->showAttached();
        ASSERT_TRUE(waitUntil([&] { return pageRequests().size() > before; }));
        const std::string target = pageRequests().back().target;
        const QUrlQuery query(QUrl(QString::fromStdString(target)).query());
        if (moneyType == 'R')
        {
            EXPECT_NE(target.find("widget-mini-games%5BmoneyType%5D=82"), std::string::npos) << target;
        }
        else
        {
            EXPECT_EQ(target.find("moneyType"), std::string::npos) << target;
        }
        EXPECT_EQ(query.queryItemValue("widgetType").toStdString(), "mini-games");
        delete games;
        games = nullptr;
    }
}

TEST_F(CasinoMiniGamesTest, ItShowsBesideTheTableTiedToItAndGrowsWithIt)
{
    ASSERT_NE(make('R'), nullptr);
    EXPECT_EQ(table->findPokerDialog(games->getDialogId(), false), games);
    EXPECT_EQ(attachedChild(), games->object());
    EXPECT_TRUE(games->object()->property("IsAttachedWindow").toBool());
    EXPECT_EQ(str(games->text()), "Mini games");
    // Qt keeps the system menu hint with the close box.
    const std::int32_t hints =
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint;
    EXPECT_NE(games->windowFlags() & Qt::WindowCloseButtonHint, 0);
    EXPECT_EQ(games->windowFlags() & hints, 0) << std::hex << games->windowFlags();
    games->showAttached();
    ASSERT_TRUE(waitUntil([&] { return beside(); })) << placed();
    // The test skin's page scales its width: the 300 × 600 window keeps about its proportions at
    // the table's height, and again when the table grows.
    EXPECT_EQ(games->clientRect().height, table->clientRect().height);
    EXPECT_NEAR(games->clientRect().width, games->clientRect().height / 2, 3) << placed();
    // Sized before it first showed, the page fills the window all the same.
    auto* view = dynamic_cast<Poker::scl::IWindow*>(games->banner());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(waitUntil([&] { return view->windowRect().width == games->clientRect().width; }))
        << text(view->windowRect()) << " in " << text(games->clientRect());
    table->setWindowRect(CPosition(100, 50, 480, 360));
    ASSERT_TRUE(waitUntil([&] { return table->clientRect().height >= 356; })) << placed();
    games->followTable(true);
    EXPECT_TRUE(waitUntil([&] { return beside(); })) << placed();
    EXPECT_EQ(games->clientRect().height, table->clientRect().height);
    EXPECT_NEAR(games->clientRect().width, games->clientRect().height / 2, 3) << placed();
}

TEST_F(CasinoMiniGamesTest, ItStaysOnTheScreenUnlessTheTableIsDragged)
{
    ASSERT_NE(make('R'), nullptr);
    games->showAttached();
    ASSERT_TRUE(waitUntil([&] { return beside(); })) << placed();
    const CPosition screen = Poker::scl::availableScreenRect(table.get());
    // The window would reach past the screen's right edge: it is pushed back over the table.
    table->setWindowRect(CPosition(screen.right() - 450, 50, 400, 300));
    ASSERT_TRUE(waitUntil([&] { return table->windowRect().x == screen.right() - 450; }));
    games->followTable(false);
    EXPECT_TRUE(waitUntil([&] { return games->windowRect().right() == screen.right(); })) << placed();
    table->object()->setProperty("IsInSizeMove", true);
    games->followTable(false);
    EXPECT_TRUE(waitUntil([&] { return beside(); })) << placed();
    EXPECT_GT(games->windowRect().right(), screen.right());
    // Without the drag a move brings it back onto the screen.
    table->object()->setProperty("IsInSizeMove", QVariant());
    games->followTable(false);
    EXPECT_TRUE(waitUntil([&] { return games->windowRect().right() == screen.right(); })) << placed();
    table->object()->setProperty("IsInSizeMove", QVariant());
}

TEST_F(CasinoMiniGamesTest, ALogoutClosesItButALoginUnderWayDoesNot)
{
    ASSERT_NE(make('R'), nullptr);
    games->showAttached();
    ASSERT_TRUE(waitUntil([&] { return beside(); })) << placed();
    Poker::cdm::CLoginState& login = app->dataModel()->loginState();
    // Logged out while a login runs (its name stored): the window stays.
    login.setLoggedIn(false);
    login.setLoginName(CStringUtf8("alice"));
    games->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerChanged));
    QCoreApplication::processEvents();
    ASSERT_FALSE(gone());
    EXPECT_TRUE(games->isVisible());
    // Logged out with no login under way: hidden, closed, forgotten by the table.
    login.setLoginName(CStringUtf8());
    games->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerChanged));
    EXPECT_TRUE(waitUntil([&] { return gone(); }));
    EXPECT_EQ(table->findPokerDialog("/casino-mini-games", false), nullptr);
    EXPECT_FALSE(table->object()->property("AttachedChildWindow").isValid());
}

TEST_F(CasinoMiniGamesTest, TheWindowFramesCloseHidesItFirstAndClosesThroughTheFramework)
{
    ASSERT_NE(make('R'), nullptr);
    games->showAttached();
    ASSERT_TRUE(waitUntil([&] { return beside(); })) << placed();
    auto* widget = qobject_cast<QWidget*>(games->object());
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->close());
    EXPECT_FALSE(games->isVisible());
    EXPECT_TRUE(waitUntil([&] { return gone(); }));
    EXPECT_FALSE(table->object()->property("AttachedChildWindow").isValid());
}

TEST_F(CasinoMiniGamesTest, ThePlacementWaitsForTheNativeWindowABoundedNumberOfTimes)
{
    ASSERT_NE(make('R'), nullptr);
    auto* widget = qobject_cast<QWidget*>(games->object());
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->windowHandle(), nullptr);
    // Never shown, the window never gets its native window: the repeats stop at the bound.
    games->placeNextToTable();
    EXPECT_EQ(games->placementRetries(), 1);
    EXPECT_TRUE(waitUntil([&] { return games->deferredCallCount() == 0; }));
    EXPECT_EQ(games->placementRetries(), CCasinoMiniGamesDialog::kMaxPlacementRetries);
    QCoreApplication::processEvents();
    EXPECT_EQ(games->deferredCallCount(), 0u);
    // Shown, it is placed once its native window exists.
    games->showAttached();
    EXPECT_TRUE(waitUntil([&] { return beside(); })) << placed();
    EXPECT_TRUE(waitUntil([&] { return games->deferredCallCount() == 0; }));
    EXPECT_LE(games->placementRetries(), 1);
}

}  // namespace
}  // namespace Poker::forms
