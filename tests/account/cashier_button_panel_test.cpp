// The lobby's cashier corner as the lobby makes it through the installed makers: its two looks
// across login, logout and the player's own switching, its buttons waiting for the client
// configuration, and a click while logged out carried out after the login.
#include "account/cashier_button_panel.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/wallet_makers.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "protocol/records/currency_info.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/lobby/main_lobby_launchers_fixture.h"
#include "utils/skinned/formatter_model.h"

namespace
{

using Poker::forms::CCashierButtonPanel;
using zad::test::launcherLog;
using zad::test::str;

// Each test calls corner() first, then changes the model and hands the panel a notification
// itself, because the panel is checked against what it reads from the model at that moment.
class CashierCornerTest : public zad::test::LauncherFixture
{
protected:
    // The lobby's corner, made anew by the lobby's set-up with this folder's makers.
    CCashierButtonPanel* corner()
    {
        // The currency that turns raw balances into text: with two decimals and the format "$%1",
        // a balance of 150000 in 'R' reads "$1500" and 99 reads "$0.99". Its mt has to match the
        // 'R' that the tests pass to setBalance.
        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kRealMoney);
        dollar.setName("Dollar");
        dollar.setIsoCode("USD");
        dollar.setPrec(2);
        dollar.setPrecShow(2);
        dollar.setFormat("$%1");
        model().currencies().updateCurrency(dollar);
        // A setting outside the fixture, which TearDown takes back.
        Poker::utils::setFormatterModel(app->dataModel());
        Poker::forms::CLobbyPanelFactories factories;
        Poker::forms::addWalletMakers(factories);
        // The makers must be installed before setupControls, which builds the lobby's controls
        // through them.
        Poker::forms::setLobbyPanelFactories(factories);
        lobby->setupControls();
        // The panel is looked up among the application's widgets, as the lobby hands out no
        // pointer here. The cast skips widgets of other kinds, and a null result means no corner
        // was made, so callers assert on it before use.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* panel = dynamic_cast<CCashierButtonPanel*>(Poker::scl::IWindow::fromObject(widget)))
                return panel;
        return nullptr;
    }
    void playerChanged(CCashierButtonPanel& panel) { panel.handleNotification(Poker::cdm::CNotification(15, 0, nullptr)); }
    void logOut(CCashierButtonPanel& panel)
    {
        // The state changes before the notification; the other way round the panel would still
        // find the player logged in.
        model().loginState().setLoggedIn(false);
        playerChanged(panel);
    }
    void logInAgain(CCashierButtonPanel& panel)
    {
        logIn();
        // The balance is in place before the panel hears of the login, so its label can show the
        // amount at once.
        model().playerState().setBalance('R', 150000);
        playerChanged(panel);
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that the formatter does not keep pointing
        // at this test's model.
        Poker::utils::setFormatterModel(nullptr);
        LauncherFixture::TearDown();
    }
    // An invalid window counts as hidden, and isVisible is not asked of it.
    static bool shown(Poker::scl::IWindow& window) { return window.isValid() && window.isVisible(); }
    // Which of the two looks is on screen, control by control.
    static std::string look(CCashierButtonPanel& panel)
    {
        // All seven controls must agree: four belong to the expanded look and three to the
        // collapsed one. A single control out of step makes both conditions false and gives
        // "mixed", so a half-finished switch fails the comparison.
        const bool expanded = shown(panel.cashierButtonExpanded()) && shown(panel.balanceBackgroundExpanded()) &&
                              shown(panel.balanceLabel()) && shown(panel.collapseButton()) &&
                              !shown(panel.cashierButton()) && !shown(panel.balanceBackground()) &&
                              !shown(panel.expandButton());
        const bool collapsed = !shown(panel.cashierButtonExpanded()) && !shown(panel.balanceBackgroundExpanded()) &&
                               !shown(panel.balanceLabel()) && !shown(panel.collapseButton()) &&
                               shown(panel.cashierButton()) && shown(panel.balanceBackground()) &&
                               shown(panel.expandButton());
        return expanded ? "expanded" : collapsed ? "collapsed" : "mixed";
    }
};

TEST_F(CashierCornerTest, StartsCollapsedAndItsCashierWaitsForTheConfiguration)
{
    CCashierButtonPanel* panel = corner();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(look(*panel), "collapsed");
    EXPECT_EQ(str(panel->cashierButton().text()), "Cashier");
    EXPECT_FALSE(panel->cashierButton().isEnabled());
    EXPECT_FALSE(panel->cashierButtonExpanded().isEnabled());
    model().loginState().setConfigured(true);
    // Setting the flag alone is not what the test relies on: the panel is told to refresh before
    // its buttons are checked again.
    panel->updateCaption();
    EXPECT_TRUE(panel->cashierButton().isEnabled());
    EXPECT_TRUE(panel->cashierButtonExpanded().isEnabled());
}

TEST_F(CashierCornerTest, LoginExpandsWithTheBalanceAndLogoutCollapsesAndEmptiesIt)
{
    CCashierButtonPanel* panel = corner();
    ASSERT_NE(panel, nullptr);
    logInAgain(*panel);
    EXPECT_EQ(look(*panel), "expanded");
    EXPECT_EQ(str(panel->balanceLabel().text()), "Cash $1500");
    // Drawn: the balance shows in the label's place of the lobby.
    lobby->showWindow(true);
    const QImage image = qobject_cast<QWidget*>(lobby->object())->grab().toImage();
    // The label's position counts from the panel and the panel's from the lobby, so the two are
    // added to find the place in the lobby's picture. A panel at x 500 with a label at x 10 would
    // give 510.
    const Poker::scl::CPosition label = panel->balanceLabel().windowRect();
    const Poker::scl::CPosition at = panel->windowRect();
    const QRect place(at.x + label.x, at.y + label.y, label.width, label.height);
    int ink = 0;
    // QRect's bottom and right are the last row and column inside it, hence the inclusive bounds.
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (image.pixel(x, y) != image.pixel(place.topLeft()))
                ++ink;
    EXPECT_GT(ink, 20);

    model().playerState().setBalance('R', 99);
    panel->handleNotification(Poker::cdm::CNotification(16, 0, nullptr));
    EXPECT_EQ(str(panel->balanceLabel().text()), "Cash $0.99");
    logOut(*panel);
    EXPECT_EQ(look(*panel), "collapsed");
    // The caption stays with its trailing space and only the amount goes.
    EXPECT_EQ(str(panel->balanceLabel().text()), "Cash ");
}

// A change of language reloads the lobby's skin, which makes the corner anew: a logged-in player
// still sees the balance under the cashier.
TEST_F(CashierCornerTest, TheBalanceStaysThroughTheLobbysReload)
{
    CCashierButtonPanel* panel = corner();
    ASSERT_NE(panel, nullptr);
    logInAgain(*panel);
    ASSERT_EQ(look(*panel), "expanded");
    lobby->onSkinReload();
    // Widgets handed to deleteLater live on until this event is delivered. Without it the search
    // below could come upon the old corner instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old pointer may dangle after the reload, and clearing it also makes the assertion below
    // fail if no new corner turns up.
    panel = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* found = dynamic_cast<CCashierButtonPanel*>(Poker::scl::IWindow::fromObject(widget)))
            panel = found;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(look(*panel), "expanded");
    EXPECT_EQ(str(panel->balanceLabel().text()), "Cash $1500");
    // Kept for a look.
    const QByteArray folder = qgetenv("ZAD_DIALOG_GRABS");
    // An unset variable reads as empty, so an ordinary run writes no picture.
    if (!folder.isEmpty())
    {
        lobby->showWindow(true);
        qobject_cast<QWidget*>(lobby->object())->grab().save(QString::fromUtf8(folder) + "/lobby_after_reload.png");
    }
}

TEST_F(CashierCornerTest, APanelThePlayerSwitchedStaysAsTheyLeftItAtTheNextLogin)
{
    CCashierButtonPanel* panel = corner();
    ASSERT_NE(panel, nullptr);
    logInAgain(*panel);
    ASSERT_EQ(look(*panel), "expanded");
    // The panel tells its buttons apart by the address passed in, so the test hands over the
    // panel's own button.
    panel->onClick(&panel->collapseButton());
    EXPECT_EQ(look(*panel), "collapsed");
    EXPECT_TRUE(panel->toggledByPlayer());
    logOut(*panel);
    EXPECT_EQ(look(*panel), "collapsed");
    logInAgain(*panel);
    // An untouched panel would expand at this login; the player's earlier collapse wins.
    EXPECT_EQ(look(*panel), "collapsed");
    // Expanded by hand, a logout still collapses it.
    panel->onClick(&panel->expandButton());
    EXPECT_EQ(look(*panel), "expanded");
    logOut(*panel);
    EXPECT_EQ(look(*panel), "collapsed");
}

TEST_F(CashierCornerTest, ClicksWhileLoggedOutAskForALoginAndRunAfterIt)
{
    CCashierButtonPanel* panel = corner();
    ASSERT_NE(panel, nullptr);
    model().loginState().setConfigured(true);
    // A cancelled login drops the click.
    helper.loginStarts = false;
    panel->onClick(&panel->cashierButton());
    EXPECT_EQ(launcherLog(), (std::vector<std::string>{"login cancelled"}));
    EXPECT_FALSE(panel->hasPendingAction());

    launcherLog().clear();
    helper.loginStarts = true;
    panel->onClick(&panel->cashierButton());
    EXPECT_EQ(launcherLog(), (std::vector<std::string>{"login started"}));
    ASSERT_TRUE(panel->hasPendingAction());
    logInAgain(*panel);
    // The login alone is not taken to carry out the click; the test runs the kept action itself,
    // and the cashier entry then follows "login started" in the log.
    panel->runPendingAction();
    EXPECT_EQ(launcherLog(), (std::vector<std::string>{"login started", "cashier 0 ''"}));

    // Logged in, both cashier buttons open the installed cashier at once.
    launcherLog().clear();
    panel->onClick(&panel->cashierButtonExpanded());
    panel->onClick(&panel->cashierButton());
    EXPECT_EQ(launcherLog(), (std::vector<std::string>{"cashier 0 ''", "cashier 0 ''"}));

    // The toggles too wait for the login.
    logOut(*panel);
    launcherLog().clear();
    panel->onClick(&panel->expandButton());
    // The click has been kept but not carried out, so the look has not changed yet.
    EXPECT_EQ(look(*panel), "collapsed");
    ASSERT_TRUE(panel->hasPendingAction());
    logInAgain(*panel);
    panel->runPendingAction();
    // The look would prove little here, since a login expands an untouched panel by itself. The
    // flag shows that the kept click really ran.
    EXPECT_TRUE(panel->toggledByPlayer());
}

}  // namespace
