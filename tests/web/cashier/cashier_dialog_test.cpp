// The web cashier with the real web engine: its page on the test HTTPS server, its events sent by
// the page, its ticket redemption answered by a scripted lobby, and the windows it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialog.h"
#include "base/xml/xml_document.h"
#include "lobby/dialogs/support_dialog.h"
#include "protocol/core/message.h"
#include "scl/form.h"
#include "scl/widget_button.h"
#include "scl/window.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"
#include "tests/web/bannered_test_support.h"
#include "tournaments/dialogs/select_ticket_tournament_dialog.h"
#include "tournaments/dialogs/ticket_redemption_result_dialog.h"
#include "web/cashier/cashier_html_dialog.h"
#include "account/vip_status_dialog.h"
#include "web/cashier/real_money_web_dialogs.h"
#include "web/verification_html_dialog.h"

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
using zad::test::GameRoom;
using zad::test::HttpServer;
using zad::test::HttpTls;
using zad::test::RoomRule;

HttpTls testTls()
{
    return HttpTls{zad::test::certText("server-with-key.pem")};
}

// The cashier's page: green, the bridge functions, and every call the client makes kept in order.
zad::test::HttpAnswer cashierPage()
{
    // Unlike the shared bridge page, which keeps only the last call's player id, this one keeps
    // each call's name and whole data object. Tests start a new count by assigning an empty array
    // to window.calls.
    return bannertest::page(
        "<div style=\"position:fixed;left:0;top:0;right:0;bottom:0;background:#00ff00\"></div><script>"
        "function echo(a, b) { return JSON.stringify([a, b]); }"
        "window.calls = [];"
        "var pokerWidgets = { send: function(name, data) { window.calls.push([name, data]); } };"
        "</script>");
}

// Takes the page events nobody answered.
class CDefaultReceiver : public Poker::scl::IBannerEvents
{
public:
    bool onCustomCommand(Poker::scl::IBanner*, const CStringUtf8& command) override
    {
        commands.push_back(str(command));
        return true;
    }
    // Nothing clears this list during a test, so a size that is still 1 after a second event
    // proves that a dialog consumed that event itself.
    std::vector<std::string> commands;
};

// The visible top-level windows of one kind.
template <typename T>
std::vector<T*> shown()
{
    // The match is a dynamic_cast, so asking for a base such as IPokerDialog finds all the dialogs
    // derived from it. Hidden windows are skipped, which lets a closed dialog drop out even before
    // it is deleted. The pointers are not owned and can go stale once events run, so callers ask
    // again after each wait.
    std::vector<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (!widget->isVisible())
            continue;
        if (auto* window = dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)))
            found.push_back(window);
    }
    return found;
}

// Googletest builds a new fixture for each test, so the server's request list and the fallback's
// commands start empty every time. The server is a member and therefore already has its address
// when SetUp writes it into the configuration.
class CashierDialogTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_cashier_dialog"); }

    void SetUp() override
    {
        BanneredTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check
        // configure would go on to use an application object that was never made.
        if (HasFatalFailure())
            return;
        // This has to follow the base SetUp, which sets the handler to null. The base TearDown
        // sets it to null again before the fallback member is destroyed.
        Poker::scl::IBanner::setDefaultEventsHandler(&fallback);
        configure({{"UserAccountURL", server.url("/account")},
                   {"DepositURL", server.url("/deposit")},
                   {"WithdrawalURL", server.url("/withdrawal")}});
    }
    void TearDown() override
    {
        // The cashier goes first, then every dialog a test left open. The pump gives the posted
        // closes time to run while the application object and its data model still exist, since
        // the base TearDown destroys them.
        closeCashierHTMLDialog();
        for (auto* dialog : shown<Poker::gui::IPokerDialog>())
            dialog->postClose(0);
        pump(100);
        BanneredTest::TearDown();
    }

    void configure(const std::vector<std::pair<std::string, std::string>>& options,
                   const std::string& rateItems = std::string())
    {
        // The names, values and rate items are pasted into the XML as they are, so they must
        // already be valid there: a bare "&" in an address would break the document. A pair
        // ("DepositURL", u) becomes an option element with that name and the value u.
        std::string text = "<mini-config><custom-options>";
        for (const auto& [name, value] : options)
            text += "<option name=\"" + name + "\" value=\"" + value + "\"/>";
        text += "</custom-options><rate-table>" + rateItems + "</rate-table></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        app->dataModel()->miniConfig().load(document.root());
    }

    ICashierHTMLDialog* openShown(std::int32_t page, const CStringUtf8& parameter)
    {
        // With a cashier already open this returns the same pointer, which the tests compare. Null
        // is passed on for the caller's ASSERT.
        ICashierHTMLDialog* cashier = openCashierHTMLDialog(page, parameter);
        if (cashier != nullptr)
            cashier->cashierForm().bringToFront(true);
        return cashier;
    }
    bool waitForPage(ICashierHTMLDialog& cashier)
    {
        return waitForBridge(cashier.cashierPage());
    }
    // The page's calls so far as "name:data" texts.
    std::vector<std::string> calls(ICashierHTMLDialog& cashier)
    {
        // The page's array of [name, data] pairs becomes texts such as
        // update-tickets:{"widgetType":"cashier"}. QJsonObject keeps its keys sorted, so "data"
        // comes before "widgetType" whatever order the page received, and expected texts must be
        // written that way. Data that is no object comes out as {}.
        std::vector<std::string> out;
        const std::string json = pageValue(cashier.cashierPage(), "window.calls");
        for (const QJsonValue& call : QJsonDocument::fromJson(QByteArray::fromStdString(json)).array())
        {
            const QJsonArray pair = call.toArray();
            out.push_back(pair.at(0).toString().toStdString() + ":" +
                          QString::fromUtf8(QJsonDocument(pair.at(1).toObject()).toJson(QJsonDocument::Compact))
                              .toStdString());
        }
        return out;
    }
    // The page navigates to the event's address.
    static void sendEvent(ICashierHTMLDialog& cashier, const std::string& event)
    {
        // The event is placed inside a single-quoted script string, so it must contain no single
        // quote or backslash. The navigation reaches the client later, through the event loop, so
        // callers have to wait for its effect.
        cashier.cashierPage().runScriptText(CStringUtf8(("location.href = 'poker://" + event + "'").c_str()), {},
                                            true);
    }
    // The query items of the last request for the path.
    // The query items of the last request for the path, names and values decoded.
    std::map<std::string, std::string> lastQuery(const std::string& path)
    {
        // Each matching request clears what the one before it left, so the last one wins. A path
        // never requested gives an empty map, the same as a request without a query.
        std::map<std::string, std::string> items;
        for (const zad::test::HttpRequest& request : server.requests())
        {
            if (request.path() != path)
                continue;
            items.clear();
            // A request target holds only the path and query, so a dummy scheme and host complete
            // it for QUrl.
            const QUrlQuery query(QUrl(QString::fromStdString("https://h" + request.target)));
            for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
                items.emplace(name.toStdString(), value.toStdString());
        }
        return items;
    }
    static std::string item(const std::map<std::string, std::string>& items, const char* name)
    {
        // The marker keeps a missing item apart from one that is present but empty.
        const auto found = items.find(name);
        return found != items.end() ? found->second : std::string("(none)");
    }
    std::size_t requestsFor(const std::string& path)
    {
        std::size_t count = 0;
        for (const zad::test::HttpRequest& request : server.requests())
            count += request.path() == path ? 1 : 0;
        return count;
    }

    // The window the page's event opens beside the cashier, its page loaded from `path`, owned by
    // the cashier, with one close button: its own (7), none of the base's. Null when it did not.
    template <typename T>
    T* openBeside(ICashierHTMLDialog& cashier, const char* event, const std::string& path)
    {
        // The wait wants exactly one visible window of this type, so a second one open at the same
        // time also ends in null. The request count covers the whole test, which limits this
        // helper to one use per path in a test. The later checks are EXPECTs: they report a
        // mismatch but still hand the window back.
        sendEvent(cashier, event);
        if (!waitUntil([] { return shown<T>().size() == 1; }, 5000))
            return nullptr;
        T* made = shown<T>().front();
        EXPECT_TRUE(waitForBridge(*made));
        EXPECT_EQ(requestsFor(path), 1u);
        EXPECT_EQ(made->parentWindow(true), cashier.cashierForm().formWindow());
        EXPECT_EQ(made->closeButton(), nullptr);
        EXPECT_NE(made->findChildById(CRealMoneyWebDialog::kCloseButtonId), nullptr);
        return made;
    }

    HttpServer server{cashierPage(), testTls()};
    CDefaultReceiver fallback;
};

TEST_F(CashierDialogTest, ANewCashierOpensOnItsPageAndAnOpenOneSwitchesThroughThePage)
{
    // The nick carries a quote and a line separator: one string to the page, encoded once in the
    // address.
    const std::string nick = "O'Ne\xE2\x80\xA8il";
    // The index is the page number. Page 0 is the default and is never sent by name, so its entry
    // stays empty and the checks below expect no item and no call for it.
    const char* names[] = {"", "status", "deposit", "cashout", "transfer", "exchange", "history", "redeem-codes"};
    for (std::int32_t page = 0; page <= 7; ++page)
    {
        SCOPED_TRACE(page);
        // The server keeps the requests of all eight rounds, so each round compares with the count
        // it started from.
        const std::size_t before = requestsFor("/account/cashier");
        ICashierHTMLDialog* cashier = openShown(page, page == 4 ? CStringUtf8(nick.c_str()) : CStringUtf8());
        ASSERT_NE(cashier, nullptr);
        ASSERT_TRUE(waitForPage(*cashier));
        ASSERT_EQ(requestsFor("/account/cashier"), before + 1);
        // A new cashier receives its page and nick through the address alone. The nick is decoded
        // once here, so a doubly encoded one would still hold percent signs and fail. The empty
        // call list shows that nothing was sent by script as well.
        const auto query = lastQuery("/account/cashier");
        EXPECT_EQ(item(query, "widgetType"), "cashier");
        EXPECT_EQ(item(query, "widget-cashier[defaultPage]"), page != 0 ? names[page] : "(none)");
        EXPECT_EQ(item(query, "widget-cashier[transferNick]"), page == 4 ? nick : std::string("(none)"));
        EXPECT_TRUE(calls(*cashier).empty());

        // The same cashier, open, on every page: the page call alone.
        for (std::int32_t next = 0; next <= 7; ++next)
        {
            SCOPED_TRACE(next);
            ASSERT_EQ(openShown(next, next == 4 ? CStringUtf8(nick.c_str()) : CStringUtf8()), cashier);
            // Page 0 expects no call, page 4 expects two in this order, change-page then
            // change-transfer-nick, and every other page expects change-page alone.
            std::vector<std::string> expected;
            if (next != 0)
                expected.push_back(std::string("change-page:{\"data\":{\"page\":\"") + names[next] +
                                   "\"},\"widgetType\":\"cashier\"}");
            if (next == 4)
                expected.push_back("change-transfer-nick:{\"data\":{\"nick\":\"" + nick +
                                   "\"},\"widgetType\":\"cashier\"}");
            EXPECT_TRUE(waitUntil([&] { return calls(*cashier) == expected; }, 5000)) << calls(*cashier).size();
            // Emptying the list lets the next round compare the whole list with its own calls
            // only.
            cashier->cashierPage().runScriptText("window.calls = []", {}, false);
        }
        // Eight switches later the page has still been requested just once, so switching never
        // reloads it.
        EXPECT_EQ(requestsFor("/account/cashier"), before + 1);
        // Closing here makes the next round build a new cashier instead of switching this one. The
        // pointer is null straight after the call, with no wait.
        closeCashierHTMLDialog();
        EXPECT_EQ(cashierHTMLDialog(), nullptr);
    }
}

TEST_F(CashierDialogTest, OneCashierThatTheExitButtonEscapeLogoutAndShutdownClose)
{
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));
    // The cashier interface is not itself a dialog type, so the cast goes across to the dialog
    // side of the same object.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(cashier);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(cashier->cashierForm().formWindow()->text()), "Cashier");
    // The page fills the banner and the exit button shows its picture at its node.
    bannertest::expectPageAndCloseButton(*cashier->cashierForm().formWindow(), *cashier->cashierPage().banner(),
                                         QStringLiteral("/tmp/zad-web-cashier.png"));
    EXPECT_EQ(openShown(0, CStringUtf8()), cashier);

    // The exit button.
    Poker::scl::IWindow* exit = cashier->cashierForm().formWindow()->findChildById(ICashierHTMLDialog::kExitButtonId);
    ASSERT_NE(exit, nullptr);
    cashier->onClick(dynamic_cast<Poker::scl::IButton*>(exit));
    // The click closes the cashier through the event loop, hence the wait. The old pointer is
    // unusable afterwards, so every following stage opens a cashier of its own.
    ASSERT_TRUE(waitUntil([] { return cashierHTMLDialog() == nullptr; }, 5000));

    // Escape.
    cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));
    QWidget* widget = qobject_cast<QWidget*>(cashier->cashierForm().formWindow()->object());
    ASSERT_NE(widget, nullptr);
    // The key goes straight to the cashier's widget, so the test does not depend on which window
    // has the focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    ASSERT_TRUE(waitUntil([] { return cashierHTMLDialog() == nullptr; }, 5000));

    // The player logs out: a change of player with nobody logged in.
    cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    // The same notification is sent twice, and only the login state differs. While somebody is
    // logged in the cashier has to survive it, and the pump gives an unwanted close time to show.
    app->dataModel()->loginState().setLoggedIn(true);
    dynamic_cast<Poker::gui::IPokerDialog*>(cashier)->handleNotification(
        Poker::cdm::CNotification(Poker::cdm::NTPlayerChanged));
    pump(100);
    EXPECT_EQ(cashierHTMLDialog(), cashier);
    app->dataModel()->loginState().setLoggedIn(false);
    dynamic_cast<Poker::gui::IPokerDialog*>(cashier)->handleNotification(
        Poker::cdm::CNotification(Poker::cdm::NTPlayerChanged));
    ASSERT_TRUE(waitUntil([] { return cashierHTMLDialog() == nullptr; }, 5000));

    // The program's shutdown.
    cashier = openShown(2, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    // This stage does not wait for the page, so the close can come while it is still loading.
    closeCashierHTMLDialog();
    EXPECT_EQ(cashierHTMLDialog(), nullptr);
    // Closing with no cashier open has no effect. TearDown depends on that, because it makes this
    // call after every test.
    closeCashierHTMLDialog();
}

TEST_F(CashierDialogTest, RefreshRunsTheSkinsPageScript)
{
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));
    Poker::scl::IWindow* refresh =
        cashier->cashierForm().formWindow()->findChildById(ICashierHTMLDialog::kRefreshButtonId);
    ASSERT_NE(refresh, nullptr);
    cashier->onClick(dynamic_cast<Poker::scl::IButton*>(refresh));
    // The test page never sets this variable, so the value can come only from the script that the
    // button runs.
    EXPECT_TRUE(waitUntil([&] { return pageValue(cashier->cashierPage(), "window.refreshed") == "1"; }, 5000));
}

TEST_F(CashierDialogTest, TheVipButtonRunsTheVipStatusModallyOverTheCashier)
{
    // The rate table has to be filled before the cashier opens, since SetUp loads an empty one.
    configure({{"UserAccountURL", server.url("/account")}},
              "<rate-item level=\"1\" amount-from=\"0\" name=\"a\"/><rate-item level=\"2\" amount-from=\"5\" "
              "name=\"b\"/><rate-item level=\"3\" amount-from=\"9\" name=\"c\"/>");
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));
    Poker::scl::IWindow* vip = cashier->cashierForm().formWindow()->findChildById(ICashierHTMLDialog::kVipStatusButtonId);
    ASSERT_NE(vip, nullptr);
    // The widget is fetched now because the timer below compares it with the parent of the status
    // dialog.
    QWidget* cashierWidget = qobject_cast<QWidget*>(cashier->cashierForm().formWindow()->object());

    // While the run lasts the test notes what it shows, then closes it with its close button.
    std::string title;
    std::size_t lines = 0;
    bool modal = false;
    bool overCashier = false;
    // The click further down does not return until the status dialog has closed, so everything
    // about the open dialog must be read from a timer started beforehand. The values are copied
    // into locals because the dialog is gone when they are checked.
    QTimer::singleShot(300, [&] {
        for (auto* dialog : shown<Poker::forms::CVipStatusDialog>())
        {
            QWidget* widget = qobject_cast<QWidget*>(dialog->object());
            title = widget->windowTitle().toStdString();
            lines = dialog->lineCount();
            modal = widget->isModal();
            // The parent may be a widget inside the cashier, so its top-level window is compared.
            overCashier = widget->parentWidget() != nullptr && widget->parentWidget()->window() == cashierWidget;
            QTest::mouseClick(qobject_cast<QWidget*>(dialog->closeButton().object()), Qt::LeftButton);
        }
    });
    // If the first timer finds no dialog, or the click does not close it, the run would never end.
    // After 8 seconds this guard closes the dialog and records that it had to.
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        for (auto* dialog : shown<Poker::forms::CVipStatusDialog>())
            dialog->postClose(0);
    });
    guard.start(8000);
    cashier->onClick(dynamic_cast<Poker::scl::IButton*>(vip));
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(title, "VIP status");
    // The test skin has two line nodes for the three levels.
    EXPECT_EQ(lines, 2u);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(overCashier);
    EXPECT_TRUE(shown<Poker::forms::CVipStatusDialog>().empty());
    // The cashier stays.
    EXPECT_EQ(cashierHTMLDialog(), cashier);
}

// The lobby of the ticket tests: the client's data model connected to a scripted room.
class CashierTicketTest : public CashierDialogTest
{
protected:
    void SetUp() override
    {
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is one object shared by the whole program, so the old value is kept
        // and put back in TearDown. The new one is set before the base SetUp creates the
        // application object.
        m_simple = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        CashierDialogTest::SetUp();
        if (HasFatalFailure())
            return;
    }
    void TearDown() override
    {
        // The application object is destroyed while the test's socket setting still holds, and
        // only then is the old value restored.
        CashierDialogTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simple);
    }
    // The room's own login after the test's rules.
    void connect()
    {
        // The application object's pump carries the room's answers to the windows.
        app->notificationPump()->release();
        // Tests add their own rules before they call connect, because the login rules are
        // installed here.
        script = std::make_unique<zad::test::RoomScript>(room, http);
        script->installLogin();
        Poker::cdm::CClientDataModel& model = *app->dataModel();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // The login is sent only after the lobby connection is configured. An ASSERT that fails
        // here leaves just this helper, so each test checks HasFatalFailure after calling it.
        ASSERT_TRUE(waitUntil([&] { return model.loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model.login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(waitUntil([&] { return model.loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
        // The room's configuration came with the login: the pages are the test's again.
        configure({{"UserAccountURL", server.url("/account")}});
    }

    // The script is made from the room and the HTTP server and declared after them, so it is
    // destroyed before either.
    GameRoom room{{zad::test::RoomScript::lobbyServer()}};
    HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;

private:
    bool m_simple = false;
};

TEST_F(CashierTicketTest, EveryAnswerFreesTheTicketAndOnlySuccessShowsTheResult)
{
    // The room answers the four redemptions with success, a refusal, a message that is no Result,
    // and nothing at all.
    room.addRule(RoomRule::on("ConvertGrantTicketToMoney").withResult({0, -1, ""}).once());
    // Each once rule serves a single request, so the three redemptions below meet these rules in
    // the order they were added, and the fourth falls to the rule that never answers.
    room.addRule(RoomRule::on("ConvertGrantTicketToMoney").withResult({1, -1, "refused"}).once());
    room.addRule(RoomRule::on("ConvertGrantTicketToMoney")
                     .withReply([](const zad::test::RoomMessage& request) {
                         // The reply names the request's id as its source, so the client can match
                         // it to the redemption although its type is not the expected one.
                         auto reply = GameRoom::create("GrantTicketListResponse");
                         reply->uintHolder("srcMsgId").setValue(request.id);
                         return reply;
                     })
                     .once());
    room.addRule(RoomRule::on("ConvertGrantTicketToMoney").never());
    connect();
    if (HasFatalFailure())
        return;
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));

    // Tickets the page cannot redeem send nothing and leave no ticket pending.
    for (const char* event : {"redeem-ticket?id=0&isConvertible=true", "redeem-ticket?id=5",
                              "redeem-ticket?id=abc&isConvertible=true"})
    {
        // The three events fail in different ways: a zero id, no isConvertible item, and an id
        // that is no number. A thing that must not happen cannot be waited for, so the test pumps
        // for a fixed time and then looks. An id of 0 means that no ticket is pending.
        sendEvent(*cashier, event);
        pump(150);
        EXPECT_EQ(cashier->pendingTicket().m_id, 0u) << event;
    }
    // An empty text means that no such message reached the room.
    EXPECT_EQ(room.expectNone("lobby", "ConvertGrantTicketToMoney", {}, 200), "");

    struct Case
    {
        const char* answer;
        bool success;
    };
    const Case cases[] = {{"success", true}, {"refusal", false}, {"no Result", false}};
    // The cases use ids 11, 12 and 13, so the wait for a request by its id cannot be satisfied by
    // an earlier round.
    std::uint32_t id = 11;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        cashier->cashierPage().runScriptText("window.calls = []", {}, false);
        // Result windows stay open from round to round, so the count is taken relative to this
        // one: it goes from 0 to 1 on success and stays 1 for the other two.
        const std::size_t resultsBefore = shown<CTicketRedemptionResultDialog>().size();
        const std::string event = "redeem-ticket?id=" + std::to_string(id) + "&amount=500&moneyType=80&isConvertible=true";
        // The ticket becomes pending when this event is taken, but a quick answer can free it
        // before the first poll. The wait below therefore accepts a call to the page as well.
        sendEvent(*cashier, event);
        // The room's wait blocks this thread: the page's event is taken first.
        ASSERT_TRUE(waitUntil([&] { return cashier->pendingTicket().m_id == id || !calls(*cashier).empty(); }, 5000));
        auto sent = room.waitFor("lobby", "ConvertGrantTicketToMoney",
                                 zad::test::fieldIs("grantTicketId", std::to_string(id)), 5000);
        ASSERT_TRUE(sent) << sent.failure;
        ASSERT_TRUE(waitUntil([&] { return !calls(*cashier).empty(); }, 5000));
        // A refusal and an unusable answer lead to the same single update call as a success, so
        // the page's ticket list is refreshed in every case.
        EXPECT_EQ(calls(*cashier), std::vector<std::string>{"update-tickets:{\"widgetType\":\"cashier\"}"});
        EXPECT_EQ(cashier->pendingTicket().m_id, 0u);
        // The extra time lets a result window appear where none is wanted.
        pump(200);
        EXPECT_EQ(shown<CTicketRedemptionResultDialog>().size(), resultsBefore + (c.success ? 1 : 0));
        ++id;
    }
    EXPECT_EQ(room.expectNone("lobby", "ConvertGrantTicketToMoney", {}, 200), "");
    for (auto* result : shown<CTicketRedemptionResultDialog>())
        result->postClose(1);

    // The room never answers: the ticket stays pending, and later clicks send nothing. Its name,
    // encoded once by the page, arrives whole: decoded twice, it was cut at its "&".
    sendEvent(*cashier, "redeem-ticket?id=20&name=Turbo%20Sit%26Go%20seat&isConvertible=true");
    ASSERT_TRUE(waitUntil([&] { return cashier->pendingTicket().m_id == 20u; }, 5000));
    EXPECT_EQ(std::string(cashier->pendingTicket().m_name.c_str()), "Turbo Sit&Go seat");
    // Taking the request for ticket 20 here means the later check finds a message only if ticket
    // 21 was sent too.
    ASSERT_TRUE(room.waitFor("lobby", "ConvertGrantTicketToMoney", {}, 5000));
    // One ticket at a time may be pending. While 20 waits for its answer, both redeeming and using
    // 21 are ignored, so the pending id stays 20 and no selection window opens.
    sendEvent(*cashier, "redeem-ticket?id=21&isConvertible=true");
    pump(200);
    sendEvent(*cashier, "use-ticket?id=21");
    pump(200);
    EXPECT_EQ(room.expectNone("lobby", "ConvertGrantTicketToMoney", {}, 300), "");
    EXPECT_EQ(cashier->pendingTicket().m_id, 20u);
    EXPECT_TRUE(shown<CSelectTicketTournamentDialog>().empty());
}

TEST_F(CashierTicketTest, UseTicketShowsTheSelectionWhichFreesTheTicketAsItCloses)
{
    connect();
    if (HasFatalFailure())
        return;
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));
    // As with redeeming, an id of 0 is no ticket and opens nothing.
    sendEvent(*cashier, "use-ticket?id=0");
    pump(150);
    EXPECT_TRUE(shown<CSelectTicketTournamentDialog>().empty());

    sendEvent(*cashier, "use-ticket?id=9&name=Cup");
    ASSERT_TRUE(waitUntil([] { return shown<CSelectTicketTournamentDialog>().size() == 1; }, 5000));
    // The ticket counts as pending for as long as the selection is open, which is what blocks the
    // second use below.
    EXPECT_EQ(cashier->pendingTicket().m_id, 9u);
    EXPECT_EQ(str(shown<CSelectTicketTournamentDialog>().front()->ticket().m_name), "Cup");
    // A second use while it is open is ignored.
    sendEvent(*cashier, "use-ticket?id=10");
    pump(200);
    EXPECT_EQ(shown<CSelectTicketTournamentDialog>().size(), 1u);
    // The selection closes without any registration, and that alone must free the ticket.
    shown<CSelectTicketTournamentDialog>().front()->postClose(0);
    ASSERT_TRUE(waitUntil([&] { return cashier->pendingTicket().m_id == 0u; }, 5000));

    // A registration that succeeded, from any window, updates the loaded page's tickets.
    cashier->cashierPage().runScriptText("window.calls = []", {}, false);
    // The reply is built by hand and given directly to the cashier's handler, with no message from
    // the room. It pairs a registration request with a result code of 0. No ticket is pending by
    // now, so the update cannot depend on one.
    Poker::cdm::CNotification reply(Poker::cdm::NTRequestReply);
    reply.setRequest(GameRoom::create("RegisterInTournament"));
    auto result = GameRoom::create("Result");
    GameRoom::setField(*result, "resultCode", "0");
    reply.setMessage(std::move(result));
    dynamic_cast<Poker::gui::IPokerDialog*>(cashier)->handleNotification(reply);
    EXPECT_TRUE(waitUntil([&] { return calls(*cashier).size() == 1; }, 5000));
}

TEST_F(CashierDialogTest, CashOutOpensForAVerifiedAccountAndVerificationOtherwise)
{
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));

    Poker::cdm::CUserAccountInfo account;
    // The event is the same in both halves of this test; only this flag decides whether the
    // cash-out or the verification window opens.
    account.verified = true;
    app->dataModel()->playerState().setAccountInfo(account);
    COutRealMoneyWebDialog* cashOut = openBeside<COutRealMoneyWebDialog>(*cashier, "opencashoutwindow", "/withdrawal");
    ASSERT_NE(cashOut, nullptr);
    // Its support event goes on to the application.
    cashOut->runScriptText("location.href = 'poker://open-client-support'", {}, true);
    ASSERT_TRUE(waitUntil([&] { return !fallback.commands.empty(); }, 5000));
    EXPECT_EQ(fallback.commands, std::vector<std::string>{"open-client-support"});
    // The cash-out window passes the support event on and stays open, with no support dialog of
    // its own. The cash-in window treats the same event differently.
    pump(200);
    EXPECT_EQ(shown<COutRealMoneyWebDialog>().size(), 1u);
    EXPECT_TRUE(shown<CSupportDialog>().empty());
    cashOut->onClick(&cashOut->dialogCloseButton());
    ASSERT_TRUE(waitUntil([] { return shown<COutRealMoneyWebDialog>().empty(); }, 5000));

    // Not verified: the verification dialog runs instead, and closes once the page says so.
    app->dataModel()->playerState().setAccountInfo(Poker::cdm::CUserAccountInfo());
    // The moment the verification appears is not known, so a repeating timer looks for it every 50
    // ms. It keeps firing inside any nested event loop the dialog may run, where the test body
    // itself could not act.
    std::vector<std::string> seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&seen] {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            // The dialog is found by its skin node name through the common base. It is used only
            // once its page has loaded, so its request has reached the server before the checks
            // below.
            auto* verification = dynamic_cast<IBanneredFormBase*>(Poker::scl::IWindow::fromObject(widget));
            if (verification == nullptr || !widget->isVisible() ||
                str(verification->skinNodeName()) != "/user-verification" || !verification->isPageLoaded())
                continue;
            seen.push_back("shown");
            // Without "/?" it is no verification: the base passes it on.
            verification->onCustomCommand(verification->banner(), "on-user-verified");
            // The pointer is still good here because the bare command before it does not close the
            // dialog.
            verification->onCustomCommand(verification->banner(), "on-user-verified/?status=ok");
        }
    });
    watcher.start(50);
    sendEvent(*cashier, "opencashoutwindow");
    ASSERT_TRUE(waitUntil([&] { return !seen.empty(); }, 10000));
    pump(300);
    watcher.stop();
    // The report ends the verification but does not go on to open the cash-out window; the cashier
    // stays as it was.
    EXPECT_TRUE(shown<COutRealMoneyWebDialog>().empty());
    EXPECT_GE(requestsFor("/account/verification"), 1u);
    EXPECT_EQ(item(lastQuery("/account/verification"), "widgetType"), "user-verification");
    EXPECT_EQ(cashierHTMLDialog(), cashier);
}

TEST_F(CashierDialogTest, VerificationClosesWithZeroOnlyWhenThePageReportsTheVerifiedPlayer)
{
    // The dialog is made directly, with no cashier. The factory's interface has no form methods,
    // so the cast reaches the widget dialog that can be shown and scripted.
    std::unique_ptr<IVerificationHTMLDialog> made(createVerificationHTMLDialog(app->dataModel(), nullptr));
    auto* dialog = dynamic_cast<CWidgetBanneredDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);
    // A list rather than a single number, so a callback that ran twice would fail the comparison
    // with {0}.
    std::vector<int> results;
    dialog->showDialog(nullptr, [&results](std::int32_t result, bool) { results.push_back(result); }, false);
    ASSERT_TRUE(waitForBridge(*dialog));
    EXPECT_EQ(item(lastQuery("/account/verification"), "widgetType"), "user-verification");

    // The bare name is no report: it goes on to the application and the dialog stays.
    dialog->runScriptText("location.href = 'poker://on-user-verified'", {}, true);
    ASSERT_TRUE(waitUntil([&] { return !fallback.commands.empty(); }, 5000));
    EXPECT_EQ(fallback.commands, std::vector<std::string>{"on-user-verified"});
    pump(200);
    EXPECT_TRUE(results.empty());

    dialog->runScriptText("location.href = 'poker://on-user-verified/?status=verified'", {}, true);
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }, 5000));
    EXPECT_EQ(results, std::vector<int>{0});
    // The count is still 1 from the bare name, so the dialog consumed the full report and did not
    // pass it on.
    EXPECT_EQ(fallback.commands.size(), 1u);
}

TEST_F(CashierDialogTest, OnPhonesTheWindowsReadTheirPhoneNodesUnderTheSameIds)
{
    // The idiom must change before the windows are made, because it decides which skin node they
    // name.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(cashier);
    // The node name gains the phone suffix while the dialog id stays the one used on the desktop.
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/web-cashier_xphone");
    EXPECT_EQ(str(dialog->getDialogId()), "/web-cashier");
    ASSERT_TRUE(waitForPage(*cashier));
    const auto* view = dynamic_cast<Poker::scl::IWindow*>(cashier->cashierPage().banner());
    // The banner is 300 wide here and 400 on the desktop, which proves that the phone node was
    // really read and not just named. That node also has no refresh button, so the lookup by id
    // gives null.
    EXPECT_EQ(view->windowRect().width, 300);
    EXPECT_EQ(cashier->cashierForm().formWindow()->findChildById(ICashierHTMLDialog::kRefreshButtonId), nullptr);
    closeCashierHTMLDialog();

    // These windows are only constructed and never shown: the names can be read without a window.
    CBuyRealMoneyWebDialog cashIn(app->dataModel(), nullptr, CStringUtf8());
    COutRealMoneyWebDialog cashOut(app->dataModel(), nullptr, CStringUtf8());
    std::unique_ptr<IVerificationHTMLDialog> verification(createVerificationHTMLDialog(app->dataModel(), nullptr));
    auto* verificationDialog = dynamic_cast<Poker::gui::IPokerDialog*>(verification.get());
    ASSERT_NE(verificationDialog, nullptr);
    EXPECT_EQ(str(cashIn.getSkinNodeName()), "/cash-in_xphone");
    EXPECT_EQ(str(cashIn.getDialogId()), "/cash-in");
    EXPECT_EQ(str(cashOut.getSkinNodeName()), "/cash-out_xphone");
    EXPECT_EQ(str(cashOut.getDialogId()), "/cash-out");
    EXPECT_EQ(str(verificationDialog->getSkinNodeName()), "/user-verification_xphone");
    EXPECT_EQ(str(verificationDialog->getDialogId()), "/user-verification");
    // An ASSERT that fails earlier skips this line, but the base TearDown also restores the idiom
    // it saved.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

TEST_F(CashierDialogTest, SupportFromCashInClosesItAndTheCashierButNotWithAQuery)
{
    ICashierHTMLDialog* cashier = openShown(0, CStringUtf8());
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitForPage(*cashier));
    CBuyRealMoneyWebDialog* cashIn = openBeside<CBuyRealMoneyWebDialog>(*cashier, "opendepositwindow", "/deposit");
    ASSERT_NE(cashIn, nullptr);

    // The cash-in window matches the whole command, so a query after the name makes it a different
    // event. It goes on to the fallback, and both windows stay open.
    cashIn->runScriptText("location.href = 'poker://open-client-support?topic=1'", {}, true);
    ASSERT_TRUE(waitUntil([&] { return !fallback.commands.empty(); }, 5000));
    EXPECT_EQ(fallback.commands, std::vector<std::string>{"open-client-support?topic=1"});
    pump(200);
    EXPECT_EQ(shown<CBuyRealMoneyWebDialog>().size(), 1u);
    EXPECT_EQ(cashierHTMLDialog(), cashier);

    // The bare command is handled by the window itself: support opens, then cash-in and the
    // cashier both close. Neither pointer may be used after this, so the checks go through shown
    // and cashierHTMLDialog.
    cashIn->runScriptText("location.href = 'poker://open-client-support'", {}, true);
    ASSERT_TRUE(waitUntil([] { return !shown<CSupportDialog>().empty(); }, 5000));
    ASSERT_TRUE(waitUntil([] { return shown<CBuyRealMoneyWebDialog>().empty() && cashierHTMLDialog() == nullptr; },
                          5000));
    // The only entry is still the one with the query, so the bare event was not passed on as well.
    EXPECT_EQ(fallback.commands.size(), 1u);
}

}  // namespace
}  // namespace Poker::forms
