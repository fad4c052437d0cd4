// The table window's menus on both back ends: the header buttons toggle the table menu, a seat
// click opens and a second one closes the player menu, and a chat report locks reporting that
// seat until its timer fires.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>

#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/timer.h"
#include "table/panels/menu/table_menu_panel.h"
#include "table/panels/player_menu/table_player_menu_panel.h"
#include "app/manager/app_manager.h"
#include "base/xml/xml_document.h"
#include "tests/support/http_server.h"
#include "tests/support/test_certs.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_menus_test
{

namespace
{

using commontest::BothEnds;
using commontest::CommonWindowOptions;
using commontest::EndNames;
using zad::base::CStringUtf8;
using Poker::forms::ITableMenuPanel;
using Poker::forms::ITablePlayerMenuPanel;

// Drives the table's menus through the window's own operations and judges them by the panels still
// alive, because panels open and slide out over several turns of the event loop. The window
// subclass puts a drawn game state into the window and exposes its open panels and timers; the
// fixture opens such windows and pumps events for them. A player menu test opens the window, draws
// the seats, calls showPlayerMenu, settles, and only then looks at the panels. showPlayerMenu is a
// toggle, so each check has to leave the menu closed before the next one counts on opening it.
template <typename End>
class MenusWindow : public commontest::CommonTestWindow<End>
{
public:
    using Base = commontest::CommonTestWindow<End>;
    using Base::Base;

    // The drawn state: `seats` seats with the given players (seat, id).
    void draw(std::uint32_t seats, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& players)
    {
        // Seats that are not listed keep the state's default id, and the empty seat check relies
        // on that.
        auto state = std::make_shared<Poker::CClientGameState>(seats);
        for (const auto& [seat, id] : players)
        {
            state->seats[seat].id = id;
            // The name follows from the id, so id 77 becomes "player77"; the text of the posted
            // report is compared with it.
            state->seats[seat].nk = CStringUtf8(("player" + std::to_string(id)).c_str());
        }
        // 255 stands for no seat, so the client only watches and neither drawn player is the
        // client.
        state->clientIdx = 255;
        state->tableId = this->tableKey();
        Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    }
    // The open panels of one kind.
    template <typename Panel>
    std::vector<Panel*> open() const
    {
        // isAlive is asked before the dynamic_cast, since casting through a pointer to a destroyed
        // panel would be undefined.
        std::vector<Panel*> found;
        for (Poker::gui::IPokerPanel* panel : this->panels())
            if (Poker::gui::IPokerPanel::isAlive(panel))
                if (auto* typed = dynamic_cast<Panel*>(panel))
                    found.push_back(typed);
        return found;
    }
    // Calls the timer handler directly, so no test waits for a real interval. An id without a
    // timer does nothing, so a test that depends on the firing first asserts that the timer
    // exists.
    void fireTimer(std::int32_t id)
    {
        if (Poker::scl::CTimer* timer = this->timerOf(id))
            this->onTimer(timer);
    }
};

template <typename End>
class MenusTest : public commontest::CommonWindowTest<End>
{
protected:
    using Window = MenusWindow<End>;
    // Opens a window the way the tests need it: table stored in the model, slide animation off,
    // host shown, first events handled. The window points into the fixture's model and holder, so
    // it has to be destroyed before the fixture.
    std::unique_ptr<Window> openMenusWindow(std::uint32_t flags = 0, CommonWindowOptions options = {})
    {
        Poker::CTableInfo info = commontest::commonTable(7001);
        // Set before the info is handed on, so that the model and the window see the same flags.
        info.m_flags = flags;
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    // A hidden panel slides out before it closes: events until the window has none of the kind
    // left open (at most five seconds).
    template <typename Panel>
    static bool closed(Window& window)
    {
        // Real time is limited, not the number of rounds, because the slide takes time rather than
        // a fixed number of events.
        QElapsedTimer clock;
        clock.start();
        while (!window.template open<Panel>().empty() && clock.elapsed() < 5000)
        {
            settle();
            QThread::msleep(5);
        }
        return window.template open<Panel>().empty();
    }
    // One round is not enough, as handling an event can post another. Deferred deletes are sent
    // explicitly because processEvents, called outside a running event loop, leaves them pending
    // and closed panels would linger.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
TYPED_TEST_SUITE(MenusTest, BothEnds, EndNames);

TYPED_TEST(MenusTest, TheMenuAndSettingsButtonsToggleTheTableMenuUnderTheirNodes)
{
    CommonWindowOptions options;
    // Both buttons are asked for by member name, and controlNamed finds them again below under the
    // same names.
    options.bind = {"m_btnMenu", "m_btnSettings"};
    auto window = this->openMenusWindow(0, options);
    struct Case
    {
        const char* member;
        const char* node;
    };
    // Both cases share one window. A first menu left open would make the second count 2 instead of
    // 1, so each round ends with its menu closed.
    for (const Case& c : {Case{"m_btnMenu", "/popupmenu"}, Case{"m_btnSettings", "/popupsettingsmenu"}})
    {
        auto* button = dynamic_cast<Poker::scl::IButton*>(window->controlNamed(c.member));
        ASSERT_NE(button, nullptr) << c.member;
        button->click();
        this->settle();
        auto menus = window->template open<ITableMenuPanel>();
        ASSERT_EQ(menus.size(), 1u) << c.member;
        // Both buttons open the same kind of panel; only the node name tells which menu came up.
        EXPECT_STREQ(menus.front()->baseNodeName().c_str(), c.node);
        // The same button again closes it.
        button->click();
        EXPECT_TRUE(this->template closed<ITableMenuPanel>(*window)) << c.member;
    }
}

TYPED_TEST(MenusTest, ASeatClickOpensThePlayerMenuAndTheNextClickClosesIt)
{
    auto window = this->openMenusWindow();
    window->draw(6, {{2, 77}, {4, 78}});
    window->showPlayerMenu(2);
    this->settle();
    auto menus = window->template open<ITablePlayerMenuPanel>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.front()->playerId(), 77u);
    // With no report filed yet, reporting is allowed; the lock test starts from this state.
    EXPECT_TRUE(menus.front()->reportAllowed());
    // The table's second seat click closes the menu, even on another player's seat.
    window->showPlayerMenu(4);
    EXPECT_TRUE(this->template closed<ITablePlayerMenuPanel>(*window));
    // With no menu open the same call opens one again, now for seat 4 and its player 78.
    window->showPlayerMenu(4);
    this->settle();
    menus = window->template open<ITablePlayerMenuPanel>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.front()->playerId(), 78u);
}

TYPED_TEST(MenusTest, NoPlayerMenuForNoSeatAnEmptySeatOrAnAnonymousTable)
{
    {
        auto window = this->openMenusWindow();
        window->draw(6, {{2, 77}});
        // 255 is no seat, 3 exists but is empty, 6 is the first index past the seats 0 to 5, and
        // 1000 lies far outside.
        for (std::uint32_t seat : {255u, 3u, 6u, 1000u})
        {
            window->showPlayerMenu(seat);
            this->settle();
            EXPECT_TRUE(window->template open<ITablePlayerMenuPanel>().empty()) << seat;
        }
    }
    // The flag 0x40 makes the table anonymous. Seat 2 is taken by player 77 as before, so only the
    // flag can keep the menu away.
    auto anonymous = this->openMenusWindow(0x40);
    anonymous->draw(6, {{2, 77}});
    anonymous->showPlayerMenu(2);
    this->settle();
    EXPECT_TRUE(anonymous->template open<ITablePlayerMenuPanel>().empty());
}

TYPED_TEST(MenusTest, AChatReportLocksReportingThatSeatUntilItsTimerFires)
{
    auto window = this->openMenusWindow();
    window->draw(6, {{2, 77}, {4, 78}});
    window->showPlayerMenu(2);
    this->settle();
    auto menus = window->template open<ITablePlayerMenuPanel>();
    ASSERT_EQ(menus.size(), 1u);
    // The menu's report button reaches the window through the callback it was given.
    ASSERT_NE(menus.front()->controls().report, nullptr);
    menus.front()->onClick(menus.front()->controls().report.get());
    ASSERT_EQ(window->boxes.size(), 1u);
    // The menu is still open after the report, so this call closes it; otherwise the next
    // showPlayerMenu(2) would close instead of open.
    window->showPlayerMenu(2);
    ASSERT_TRUE(this->template closed<ITablePlayerMenuPanel>(*window));

    EXPECT_TRUE(window->isReportLocked(2));
    EXPECT_FALSE(window->isReportLocked(4));
    // Each seat has its own lock timer: 10003 belongs to seat 2, and 10005, two higher just as
    // seat 4 is, does not exist.
    Poker::scl::CTimer* timer = window->timerOf(10003);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(window->timerOf(10005), nullptr);

    // A freshly opened menu has to pick up the lock.
    window->showPlayerMenu(2);
    this->settle();
    menus = window->template open<ITablePlayerMenuPanel>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_FALSE(menus.front()->reportAllowed());
    window->showPlayerMenu(2);
    ASSERT_TRUE(this->template closed<ITablePlayerMenuPanel>(*window));
    // The lock holds for one seat only: player 78 on seat 4 can still be reported.
    window->showPlayerMenu(4);
    this->settle();
    menus = window->template open<ITablePlayerMenuPanel>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus.front()->reportAllowed());
    window->showPlayerMenu(4);
    ASSERT_TRUE(this->template closed<ITablePlayerMenuPanel>(*window));

    // The timer's first firing ends the lock.
    window->fireTimer(10003);
    EXPECT_FALSE(window->isReportLocked(2));
    window->showPlayerMenu(2);
    this->settle();
    menus = window->template open<ITablePlayerMenuPanel>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus.front()->reportAllowed());

    // No seat, or one outside the table, files nothing.
    window->reportPlayerChat(255);
    // Seat 6 is one past the last seat of this table; the single box is still the one from the
    // first report.
    window->reportPlayerChat(6);
    EXPECT_EQ(window->boxes.size(), 1u);
}

TYPED_TEST(MenusTest, TheReportPostsTheMessageAndChannelToAnHttpsSupportAddress)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The application object and the server are declared before the window and so outlive it; the
    // window holds a pointer to the application.
    Poker::cc::CAppManager app(nullptr, CStringUtf8(), runtime.path());
    const std::string certs = zad::test::certsDir();
    app.setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                            CStringUtf8((certs + "/ca.pem").c_str()));
    zad::test::HttpServer http(zad::test::HttpAnswer::respond(200, "OK"),
                               zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    // Loads a new support address into the model's configuration. The address is pasted into the
    // XML as it is, so it must not contain characters that XML would need escaped.
    auto configure = [this](const std::string& url)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"SupportMessageURL\" value=\"" + url +
                                    "\" use-in-client=\"true\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        this->model.miniConfig().load(document.root());
    };
    auto window = this->openMenusWindow();
    window->setAppManager(&app);
    window->draw(6, {{2, 77}, {4, 78}});

    configure(http.url("/report"));
    window->reportPlayerChat(2);
    // The client runs on the event loop.
    auto arrived = [this](zad::test::HttpServer& server, int millis)
    {
        QElapsedTimer clock;
        clock.start();
        while (!server.waitForRequests(1, 10) && clock.elapsed() < millis) this->settle();
        return server.waitForRequests(1, 0);
    };
    ASSERT_TRUE(arrived(http, 10000));
    const zad::test::HttpRequest request = http.requests().front();
    std::vector<std::string> names;
    for (const zad::test::HttpPart& part : request.multipartParts()) names.push_back(part.name);
    // The order of the parts is compared too, not only their presence.
    EXPECT_EQ(names, (std::vector<std::string>{"message", "auth", "channel"}));
    EXPECT_EQ(request.part("message").body, "Chat report on player77\nFrom  about player77:");
    EXPECT_EQ(request.part("channel").body, "clients");
    EXPECT_EQ(window->boxes.size(), 1u);
    EXPECT_TRUE(window->isReportLocked(2));

    // A plain http address off this machine gets nothing, the session's authentication
    // included; the lock and the box still come.
    auto* form = static_cast<Poker::scl::IWindow*>(window.get());
    // The busy cursor of the first report has to be gone first, or the cursor check after the
    // second report would see the old one.
    QElapsedTimer answered;
    answered.start();
    while (form->cursor().shape() == Qt::BusyCursor && answered.elapsed() < 10000)
        this->settle();
    configure("http://192.0.2.1:9/report");
    window->reportPlayerChat(4);
    // Checked before events are pumped: a request under way would show the busy cursor here.
    EXPECT_NE(form->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(window->isReportLocked(4));
    EXPECT_EQ(window->boxes.size(), 2u);
    this->settle();
}

}  // namespace

}  // namespace zad_table_dialog_common_menus_test
