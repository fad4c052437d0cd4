// The main window's events: activation and the task-bar flash, the pop-ups closed when the focus
// moves, activation, a frame drag and resizes laying the rows out, banners that ask to close, and the
// play-money button's highlight, and the lobby's first place on the screen.
#include <QWidget>

#include <functional>
#include <string>

#include "gui/poker_panel.h"
#include "lobby/lobby_placement.h"
#include "lobby/shell/main_lobby_more_menu_panel.h"
#include "tests/lobby/main_lobby_launchers_fixture.h"
#include "tests/lobby/stand_in_banner.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_window_events_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using zad::base::CStringUtf8;
using zad::test::launcherLog;
using zad::test::StandInBanner;
using Log = std::vector<std::string>;

class CountingMoreMenu : public Poker::forms::CMainLobbyMoreMenuPanel
{
public:
    using CMainLobbyMoreMenuPanel::CMainLobbyMoreMenuPanel;
    ~CountingMoreMenu() override { launcherLog().push_back("more menu deleted"); }
};

class MainLobbyWindowEventsTest : public zad::test::LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        CLobbyPanelFactories makers;
        makers.moreMenu = [](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump,
                             CLobbyPanelFactories::Holder owner, Poker::scl::IMenuEvents* receiver,
                             const CStringUtf8& node) {
            return CLobbyPanelFactories::Panel(new CountingMoreMenu(model, pump, owner, receiver, node));
        };
        Poker::forms::setLobbyPanelFactories(makers);
    }
    // The more-menu shown (not on its way out).
    bool moreMenuShown()
    {
        Poker::gui::IPokerPanel* panel = lobby->moreMenuPanel();
        return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel) && !panel->hiding;
    }
    void showMoreMenu()
    {
        lobby->toggleMoreMenuPanel();
        ASSERT_TRUE(moreMenuShown());
    }
};

// Activation as the foreground form stops the flash; deactivation, a menu opening and a frame
// drag take the more-menu away, a click on the form does not.
TEST_F(MainLobbyWindowEventsTest, FocusChangesStopTheFlashAndCloseThePopUps)
{
    lobby->formActivated(true, true);
    EXPECT_EQ(launcherLog(), (Log{"flash off"}));
    launcherLog().clear();
    lobby->formActivated(true, false);
    lobby->formActivated(false, false);
    EXPECT_TRUE(launcherLog().empty());

    const Poker::scl::CPosition rect(0, 0, 800, 560);
    const struct
    {
        const char* event;
        std::function<void(zad::test::LauncherLobby&)> send;
        bool stays;
    } cases[] = {
        {"click", [](zad::test::LauncherLobby& l) { l.onMouseDown(Poker::scl::CPoint(5, 5), true, false); }, true},
        {"deactivation", [](zad::test::LauncherLobby& l) { l.formActivated(false, false); }, false},
        {"activation", [](zad::test::LauncherLobby& l) { l.formActivated(true, true); }, false},
        {"menu", [](zad::test::LauncherLobby& l) { l.onMenuAboutToShow(nullptr); }, false},
        {"drag", [rect](zad::test::LauncherLobby& l) { l.beginGeometryChange(rect); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.event);
        lobby->dropMoreMenu();
        showMoreMenu();
        launcherLog().clear();
        c.send(*lobby);
        EXPECT_EQ(moreMenuShown(), c.stays);
        lobby->endGeometryChange(rect, false);
    }
    // The drag deletes the menu at once.
    EXPECT_EQ(lobby->moreMenuPanel(), nullptr);
    EXPECT_EQ(launcherLog(), (Log{"more menu deleted"}));
}

// Resizes lay the rows out, except while the frame is dragged: then once, at the drag's end.
TEST_F(MainLobbyWindowEventsTest, ResizesLayTheRowsOutAfterADrag)
{
    const Poker::scl::CSize small(800, 560);
    const Poker::scl::CSize large(900, 620);
    lobby->layouts = 0;
    lobby->formSizeChanged(small, large);
    EXPECT_EQ(lobby->layouts, 1);

    lobby->beginGeometryChange(Poker::scl::CPosition(0, 0, 900, 620));
    lobby->formSizeChanged(large, small);
    lobby->formSizeChanged(small, large);
    EXPECT_EQ(lobby->layouts, 1);
    lobby->endGeometryChange(Poker::scl::CPosition(0, 0, 900, 620), true);
    EXPECT_EQ(lobby->layouts, 2);
    // A move without a size change leaves the rows.
    lobby->beginGeometryChange(Poker::scl::CPosition(0, 0, 900, 620));
    lobby->endGeometryChange(Poker::scl::CPosition(10, 10, 900, 620), false);
    EXPECT_EQ(lobby->layouts, 2);
}

// Activation lays the rows out, in the foreground or not; deactivation leaves them.
TEST_F(MainLobbyWindowEventsTest, ActivationLaysTheRowsOut)
{
    const struct
    {
        bool active;
        bool foreground;
        std::int32_t layouts;
    } cases[] = {{true, true, 1}, {true, false, 1}, {false, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.active) + "/" + std::to_string(c.foreground));
        lobby->layouts = 0;
        lobby->formActivated(c.active, c.foreground);
        EXPECT_EQ(lobby->layouts, c.layouts);
    }
}

// A banner page asking to close: 10955 ends the client at once, 10956 asks for the login only
// while none has been shown, any other banner does nothing.
TEST_F(MainLobbyWindowEventsTest, BannersThatAskToClose)
{
    const struct
    {
        std::int32_t id;
        bool loginShown;
        Log log;
    } cases[] = {
        {10955, false, {"quit"}},
        {10956, false, {"login cancelled"}},
        {10956, true, {}},
        {10941, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        StandInBanner banner(lobby.get(), c.id);
        app->setLoginDialogShown(c.loginShown);
        launcherLog().clear();
        lobby->onCloseRequested(&banner);
        EXPECT_EQ(launcherLog(), c.log);
        EXPECT_TRUE(lobby->isValid());
    }
}

// Each click on the play-money button turns its text white or back to the skin's colour and
// shows the list again; two clicks give the button's first picture back.
TEST_F(MainLobbyWindowEventsTest, ThePlayMoneyButtonAlternatesItsColour)
{
    // The lobby of the test skin has no play-money button: a copy gets one in the skin's yellow.
    loadSkinWith("<btn_play_money><pos x=\"700\" y=\"4\" w=\"80\" h=\"22\"/><img src=\"money_button.png\"/>"
                 "<font size=\"9\" color=\"#F0C040\"/></btn_play_money>\n",
                 "</mainlobby>");
    lobby->setupControls();
    Poker::scl::CWidgetButton& button = lobby->playMoneyButton();
    ASSERT_TRUE(button.isValid());
    auto* widget = qobject_cast<QWidget*>(button.object());
    ASSERT_NE(widget, nullptr);
    lobby->setVisible(true);
    QCoreApplication::processEvents();
    auto grab = [widget](const char* name) {
        const QImage picture = widget->grab().toImage();
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            picture.save(QString::fromUtf8(folder) + "/" + name);
        return picture;
    };
    const QColor skin = button.font().color();
    ASSERT_NE(skin.rgb() & 0xFFFFFFu, 0xFFFFFFu) << "the skin's colour must differ from white";
    const QImage first = grab("play_money_skin.png");
    const std::int32_t refreshes = lobby->listRefreshes;

    lobby->onClick(&button);
    QCoreApplication::processEvents();
    EXPECT_FALSE(lobby->playMoneyHighlighted());
    EXPECT_EQ(button.font().color().rgb() & 0xFFFFFFu, 0xFFFFFFu);
    const QImage white = grab("play_money_white.png");
    EXPECT_NE(white, first);
    EXPECT_EQ(lobby->listRefreshes, refreshes + 1);

    lobby->onClick(&button);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lobby->playMoneyHighlighted());
    EXPECT_EQ(button.font().color(), skin);
    EXPECT_EQ(grab("play_money_back.png"), first);
    EXPECT_EQ(lobby->listRefreshes, refreshes + 2);
}

// A centred lobby moves left where a table of its size fits beside it; otherwise it stays.
TEST(LobbyPlacementTest, TheLobbyMakesRoomForATableBesideIt)
{
    using Poker::scl::CPosition;
    struct Case
    {
        const char* what;
        CPosition area;
        CPosition lobby;
        int x;
    };
    const Case cases[] = {
        {"wide screen: the pair centred", CPosition(0, 0, 1920, 1080), CPosition(556, 227, 800, 604), 160},
        {"second screen to the right", CPosition(1920, 0, 1920, 1080), CPosition(2476, 227, 800, 604), 2080},
        {"frame counted in the centring", CPosition(0, 0, 1920, 1080), CPosition(552, 216, 800, 604), 160},
        {"just wide enough", CPosition(0, 0, 1600, 900), CPosition(400, 100, 800, 604), 0},
        {"too narrow: stays centred", CPosition(0, 0, 1366, 768), CPosition(283, 70, 800, 604), 283},
        {"placed by the player: stays", CPosition(0, 0, 1920, 1080), CPosition(40, 40, 800, 604), 40},
        {"no screen: stays", CPosition(0, 0, 0, 0), CPosition(556, 227, 800, 604), 556},
        {"extreme sizes do not overflow", CPosition(2147483000, 0, 2147483647, 10), CPosition(-5, 0, 2147483647, 10), -5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CPosition placed = Poker::forms::placeLobbyForTables(c.area, c.lobby);
        EXPECT_EQ(placed.x, c.x);
        EXPECT_EQ(placed.y, c.lobby.y);
        EXPECT_EQ(placed.width, c.lobby.width);
        EXPECT_EQ(placed.height, c.lobby.height);
    }
}

}  // namespace

}  // namespace zad_main_lobby_window_events_test
