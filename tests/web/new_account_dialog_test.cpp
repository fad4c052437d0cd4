/*
 * Runs the new account dialog against pages of a local HTTPS server and checks what it tells the
 * page, the login state, the stored credentials and the player. A test opens the dialog through
 * the fixture, waits for the page's bridge, then passes commands to onCustomCommand as the page
 * would. The dialog closes later, from the event loop, and its code lands in the fixture's
 * `result`, which the tests poll. Message boxes are met by a CBoxAnswerer, which has to exist
 * before the box is due and records its title, text and owner.
 */
#include "web/new_account_html_dialog_impl.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QUrl>
#include <QUrlQuery>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/poker_configuration.h"
#include "base/xml/xml_elem.h"
#include "datamodel/client_data_model.h"
#include "services/stored_credentials.h"
#include "tests/support/captured_log.h"
#include "tests/web/bannered_test_support.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::bridgePage;
using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::scl::webtest::CBoxAnswerer;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::HttpTls;

// The page servers and the web API server of the token sign-in use this same setup.
HttpTls testTls()
{
    return HttpTls{zad::test::certText("server-with-key.pem")};
}

using CDialog = CNewAccountHTMLDialogImpl<CWidgetBanneredDialog>;

// The main window.
class CHost : public Poker::gui::CWidgetPokerDialog
{
public:
    // Tests keep this window on the stack, so it must not delete itself when it closes.
    CHost() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    ~CHost() override
    {
        // The window exists only after createTopLevel, so a host that never got that far has
        // nothing to destroy.
        if (isValid())
            destroyWindow();
    }
    CStringUtf8 getSkinNodeName() const override { return "/bannered_host"; }
    CStringUtf8 getDialogId() const override { return "main window"; }
};

// Keeps the outcome of the dialog opened last. The show callback writes into the fixture, which
// outlives the dialogs, as these are locals of the tests.
class NewAccountDialogTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_new_account_dialog"); }

    void TearDown() override
    {
        // A test's setter may refer to its own locals, which are gone by now, so it must not stay
        // behind for a later login window.
        setLoginNameSetter(nullptr);
        BanneredTest::TearDown();
    }

    // The dialog on a page of the server, shown; its result lands in `result`.
    std::unique_ptr<CDialog> open(const std::string& url, const CStringUtf8& login = {},
                                  const CStringUtf8& password = {}, bool pass = false,
                                  std::optional<std::vector<CStringUtf8>> signIn = std::nullopt)
    {
        // Without this, the code of the dialog before would end the next wait at once in tests
        // that open several.
        result.reset();
        auto dialog = std::make_unique<CDialog>(app->dataModel(), nullptr, "/create-new-account", login, password,
                                                pass, utf8(url));
        // The unique_ptr owns the dialog, so closing must not delete it too. The tests also read
        // it after it has closed.
        dialog->setAutoDelete(false);
        // The three entries are the identity provider, the access token and the default values,
        // and all must be there. They are set before the dialog shows, because they travel in the
        // address of the page it loads.
        if (signIn.has_value())
            dialog->setSignInData((*signIn)[0], (*signIn)[1], (*signIn)[2]);
        dialog->showDialog(nullptr, [this](std::int32_t code, bool) { result = code; }, false);
        return dialog;
    }
    // `options` is raw XML that goes in front of the rate table, so the caller writes whole
    // elements such as "<custom-options/>".
    void loadRoomConfig(const std::string& options)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config>" + options + "<rate-table/></mini-config>").c_str()));
        app->dataModel()->miniConfig().load(document.root());
    }
    // Decodes after splitting, so a value with "&" or braces comes back whole. Of repeated names
    // the first counts.
    static std::map<std::string, std::string> queryOf(const std::string& target)
    {
        std::map<std::string, std::string> items;
        const QUrlQuery query(QUrl(QString::fromStdString(target)).query(QUrl::FullyEncoded));
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            items.emplace(item.first.toStdString(), item.second.toStdString());
        return items;
    }
    // The name last given to the login state; empty means that no login was begun.
    std::string loggedInAs() const { return str(app->dataModel()->loginState().loginName()); }

    // Empty as long as the dialog is open, so has_value() is the sign that it has closed.
    std::optional<std::int32_t> result;
};

TEST_F(NewAccountDialogTest, TheRoomsPageGetsTheHandedOverItems)
{
    HttpServer server(bridgePage("#00ff00"), testTls());
    auto dialog = open(server.url("/register"), "a", "b", true,
                       std::vector<CStringUtf8>{"google", "tok", "{\"firstName\":\"A\"}"});
    ASSERT_TRUE(waitUntil([&] { return !server.requests().empty(); }));
    ASSERT_TRUE(waitForBridge(*dialog));
    const std::map<std::string, std::string> items = queryOf(server.requests().back().target);
    const std::map<std::string, std::string> expected = {
        {"widgetType", "registration-form"},
        {"widget-registration-form[login]", "a"},
        {"widget-registration-form[password]", "b"},
        {"widget-registration-form[identityProvider]", "google"},
        {"widget-registration-form[accessToken]", "tok"},
        {"widget-registration-form[defaultValues]", "{\"firstName\":\"A\"}"},
    };
    // Each listed item must be there with its value, and others may come as well. The count guards
    // at(), which throws for a missing key.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(items.count(name) != 0 ? items.at(name) : "(none)", value) << name;
    EXPECT_FALSE(result.has_value());
    // The dialog's own close button (id 7) shows its picture and closes with 7.
    Poker::scl::IWindow* own = dialog->findChildById(INewAccountHTMLDialog::kClosedByButton);
    ASSERT_NE(own, nullptr);
    pump(100);
    EXPECT_EQ(dialog->closeButton(), nullptr);
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), "/tmp/rg-new-account-widgets.png");
    dialog->onClick(dialog->ownCloseButton());
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, INewAccountHTMLDialog::kClosedByButton);
}

TEST_F(NewAccountDialogTest, SecretsNeverLeaveForAForeignPageNorReachTheLog)
{
    HttpServer server(bridgePage(), testTls());
    // 127.0.0.1 is not the room's host here.
    app->setRoomWebHosts({CStringUtf8("rooms.test")});
    // Starts before the dialog does, so the log lines of its creation are captured too.
    zad::test::CapturedLog log("debug");
    auto dialog = open(server.url("/register"), "a", "secret-pass-1", true,
                       std::vector<CStringUtf8>{"google", "secret-token-1", "{}"});
    pump(1500);
    for (const zad::test::HttpRequest& request : server.requests())
    {
        // Both the password and the token contain "secret", so one search covers the two. The name
        // "accessToken" must be missing as well, not just its value. No request at all would also
        // satisfy this loop.
        EXPECT_EQ(request.target.find("secret"), std::string::npos) << request.target;
        EXPECT_EQ(request.target.find("accessToken"), std::string::npos) << request.target;
    }
    const std::string logged = log.take();
    EXPECT_EQ(logged.find("secret-pass-1"), std::string::npos);
    EXPECT_EQ(logged.find("secret-token-1"), std::string::npos);
}

TEST_F(NewAccountDialogTest, AnotherWidgetTypeShowsTheErrorAndCloses)
{
    HttpServer server(bridgePage(), testTls());
    // The box shows over the main window: the dialog is gone by then.
    CHost main;
    main.createTopLevel(nullptr);
    app->setMainDialog(&main);
    // In place before the dialog opens, as the error may come as soon as the page's address is
    // looked at.
    CBoxAnswerer answerer({QMessageBox::Ok});
    auto dialog = open(server.url("/register?widgetType=deposit"));
    ASSERT_TRUE(waitUntil([&] { return result.has_value() && !answerer.boxes.empty(); }, 5000));
    EXPECT_EQ(*result, INewAccountHTMLDialog::kAbandoned);
    // A recorded box reads "title|text|owner". Cutting at the last bar leaves the owner out of
    // this comparison.
    EXPECT_EQ(answerer.boxes[0].substr(0, answerer.boxes[0].rfind('|')),
              "Vantor Poker|Client use wrong behavior for the registration widget");
    // `main` is a local and ends with this test, so the application must not keep a pointer to it.
    app->setMainDialog(nullptr);
}

TEST_F(NewAccountDialogTest, ARegistrationLogsInWithTheNameTheRoomTakes)
{
    HttpServer server(bridgePage(), testTls());
    struct Case
    {
        const char* switches;  // nick, e-mail, phone: 1 on, 0 off
        const char* command;
        const char* loggedIn;  // empty: nothing sent
        const char* password;
    };
    // The switches choose the item that becomes the login name. Under "100" that is login, or nick
    // when login is missing; under "010" only the e-mail counts, so login=a alone sends nothing.
    // "011" without an e-mail falls back to the phone. The "+" of "+100" stays a plus and does not
    // become a space.
    const Case cases[] = {
        {"100", "on-register?login=a&password=b", "a", "b"},
        {"100", "on-register?nick=n1&password=b", "n1", "b"},
        {"100", "on-register?login=a&nick=n1&password=b", "a", "b"},
        {"010", "on-register?login=a&email=a@x.test&password=b", "a@x.test", "b"},
        {"010", "on-register?login=a&password=b", "", ""},
        {"001", "on-register?login=a&email=a@x.test&phone=+100&password=b", "+100", "b"},
        // The query's items are decoded once: the page's "%26" is the password's "&".
        {"011", "on-register?login=a&phone=+100&password=p%26q", "+100", "p&q"},
        {"000", "on-register?login=a&email=a@x.test&phone=+100&password=b", "", ""},
    };
    for (const Case& c : cases)
    {
        const std::string s = c.switches;
        std::string switches;
        const char* const names[] = {"UseNickAsLoginAtAuthentication", "UseEmailAsLoginAtAuthentication",
                                     "UsePhoneAsLoginAtAuthentication"};
        // Turns "100" into three properties with the values true, false and false, in the order of
        // `names`.
        for (std::size_t i = 0; i < 3; ++i)
            switches += std::string("<property-bool name=\"") + names[i] + "\" value=\"" +
                        (s[i] == '1' ? "true" : "false") + "\"/>";
        loadRoomConfig("<custom-options/>" + switches);
        // Emptied for each case: otherwise the name of the case before would stand where nothing
        // is to be sent.
        app->dataModel()->loginState().setLoginName(CStringUtf8());
        app->dataModel()->loginState().setPassword(CStringUtf8());
        auto dialog = open(server.url("/register"));
        ASSERT_TRUE(waitForBridge(*dialog));
        CBoxAnswerer answerer({QMessageBox::Ok});
        EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), c.command)) << c.command;
        // Checked straight after the command, before any events run, so the login starts without
        // waiting for the player to close the message.
        EXPECT_EQ(loggedInAs(), c.loggedIn) << c.switches << " " << c.command;
        EXPECT_EQ(str(app->dataModel()->loginState().password()), c.password) << c.command;
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000)) << c.command;
        EXPECT_EQ(*result, INewAccountHTMLDialog::kRegistered);
        // One message in each case, even where no login name was found: the account exists, only
        // the login is skipped.
        ASSERT_EQ(answerer.boxes.size(), 1u) << c.command;
        EXPECT_EQ(answerer.boxes[0], "New account|Your account was created.|owned");
    }
}

TEST_F(NewAccountDialogTest, TheNewCredentialsKeepThePlayersPasswordChoice)
{
    HttpServer server(bridgePage(), testTls());
    // Both passes start from the same stored user and differ only in whether the password may be
    // kept.
    for (const bool keepPasswords : {true, false})
    {
        Poker::cc::CStoredCredentials before;
        before.m_nick = "old";
        before.m_password = "oldpass";
        before.m_saveUser = true;
        before.m_savePassword = keepPasswords;
        before.m_guestNick = "guest-7";
        before.m_guestPassword = "GUESTPASS";
        before.save();
        auto dialog = open(server.url("/register"));
        ASSERT_TRUE(waitForBridge(*dialog));
        CBoxAnswerer answerer({QMessageBox::Ok});
        dialog->onCustomCommand(dialog->banner(), "on-register?login=newbie&password=pw-1");
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
        // A new object filled by load(), so the checks see what was stored and not what the dialog
        // holds in memory.
        Poker::cc::CStoredCredentials after;
        after.load();
        EXPECT_EQ(str(after.m_nick), "newbie");
        EXPECT_EQ(after.m_savePassword, keepPasswords);
        // Without the choice to save, the password must end up empty: neither "pw-1" nor the
        // former "oldpass" may remain.
        EXPECT_EQ(str(after.m_password), keepPasswords ? "pw-1" : "") << keepPasswords;
        EXPECT_TRUE(after.m_saveUser);
        // The guest's nick and password go once a real account takes over.
        EXPECT_EQ(str(after.m_guestNick), "");
        EXPECT_EQ(str(after.m_guestPassword), "");
    }
}

TEST_F(NewAccountDialogTest, ThePageCannotCloseTheDialogWhileTheMessageShows)
{
    HttpServer server(bridgePage(), testTls());
    // Without a query the registration is over at once.
    {
        auto dialog = open(server.url("/register"));
        ASSERT_TRUE(waitForBridge(*dialog));
        // Has no answer to give and only records, so the empty list below shows that no message
        // came up.
        CBoxAnswerer answerer({});
        EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), "on-register"));
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
        EXPECT_EQ(*result, INewAccountHTMLDialog::kRegistered);
        pump(100);
        EXPECT_TRUE(answerer.boxes.empty());
    }
    auto dialog = open(server.url("/register"));
    ASSERT_TRUE(waitForBridge(*dialog));
    // With no answer to give it leaves the message open, which keeps the dialog in the state that
    // the commands below must not end.
    CBoxAnswerer none({});
    EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), "on-register?login=a&password=b"));
    EXPECT_TRUE(dialog->successShown());
    // The commands are taken as handled, so they go no further, yet the dialog stays: `result` is
    // still empty after the pump.
    for (const char* command : {"on-close", "on-error", "on-error?code=5"})
        EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), command)) << command;
    pump(200);
    EXPECT_FALSE(result.has_value());
    // Another page's commands are not the dialog's.
    EXPECT_FALSE(dialog->onCustomCommand(nullptr, "on-close"));
    // Created while the message is already showing, and now closes it, after which the dialog ends
    // with the registered code.
    CBoxAnswerer answerer({QMessageBox::Ok});
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, INewAccountHTMLDialog::kRegistered);
}

TEST_F(NewAccountDialogTest, ATokenSignInHoldsTheDialogUntilItEnds)
{
    // The web API holds its answer, an empty one the sign-in refuses, until the test releases it:
    // the sign-in runs on after the page has closed the message. (An API the client could not
    // trust failed at once, and its error box could come before the test looked for it.)
    HttpServer api(HttpAnswer::late(200, "{}"), testTls());
    HttpServer server(bridgePage(), testTls());
    const std::string certs = zad::test::certsDir();
    // Set before the sign-in, so that the client can accept the API's certificate and the request
    // really waits there.
    app->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                             CStringUtf8((certs + "/ca.pem").c_str()));
    // The configuration is one object for the whole process, so the id is emptied again at the end
    // of the test.
    Poker::common::CPokerConfiguration::instance()->setWebApiClientId("cid-1");
    loadRoomConfig("<custom-options><option name=\"webApiUrl\" value=\"" + api.url("/api") + "\"/></custom-options>");
    // Follows the room configuration, so that the requestor takes up the API address just loaded.
    app->getWebServicesRequestor()->reloadBaseUrl();
    app->dataModel()->loginState().setLoginName(CStringUtf8());
    auto dialog = open(server.url("/register"), "", "", false, std::vector<CStringUtf8>{"google", "tok-9", ""});
    ASSERT_TRUE(waitForBridge(*dialog));
    auto answerer = std::make_unique<CBoxAnswerer>(std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    // The provider in the command is the one the dialog was opened with, so the token "tok-9" is
    // used and x and y are left aside.
    EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), "on-register?identityProvider=google&login=x&password=y"));
    EXPECT_TRUE(dialog->tokenSignInPending());
    // The token signs in, not the name and password.
    EXPECT_EQ(loggedInAs(), "");
    ASSERT_TRUE(waitUntil([&] { return !dialog->successShown(); }, 5000));
    // The message is gone but the sign-in runs: the dialog stays, the page cannot close it.
    EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), "on-close"));
    pump(100);
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(dialog->tokenSignInPending());
    // The new answerer is made before the old one goes, so there is no moment without one. Its
    // list starts empty, so boxes[0] below is the box of the sign-in. It must be there before the
    // API's answer is released.
    answerer = std::make_unique<CBoxAnswerer>(std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    api.releaseLate();
    ASSERT_TRUE(waitUntil([&] { return !dialog->tokenSignInPending(); }, 15000));
    ASSERT_TRUE(waitUntil([&] { return !answerer->boxes.empty(); }, 5000));
    // The first eight characters are the title and its bar, so the check does not depend on the
    // message's wording.
    EXPECT_EQ(answerer->boxes[0].substr(0, 8), "Sign-in|") << answerer->boxes[0];
    EXPECT_FALSE(result.has_value()) << answerer->boxes[0];
    // Now the page may close the dialog again.
    EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), "on-close"));
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
    // The page's close ends the dialog as abandoned, although the page had reported a registration
    // before.
    EXPECT_EQ(*result, INewAccountHTMLDialog::kAbandoned);
    Poker::common::CPokerConfiguration::instance()->setWebApiClientId(QString());
}

TEST_F(NewAccountDialogTest, AConfirmationAnswersThePageByItsId)
{
    HttpServer server(bridgePage(), testTls());
    auto dialog = open(server.url("/register"));
    ASSERT_TRUE(waitForBridge(*dialog));
    struct Case
    {
        const char* command;
        QMessageBox::StandardButton answer;
        const char* received;
        const char* box;
    };
    // The page gets its own id back with the answer, both as text: Yes is "1" and No is "2".
    // Without an id there is nobody to answer, so no box shows; a null `box` marks these cases.
    const Case cases[] = {
        {"show-confirm?id=9&title=Sure%3F&content=<b>Go</b>", QMessageBox::Yes, "[\"9\",\"1\"]", "Sure?|<b>Go</b>|"},
        {"show-confirm?id=10&title=T&content=C", QMessageBox::No, "[\"10\",\"2\"]", "T|C|"},
        {"show-confirm?title=T&content=C", QMessageBox::Yes, "", nullptr},
        {"show-confirm", QMessageBox::Yes, "", nullptr},
    };
    for (const Case& c : cases)
    {
        // All cases run on the same loaded page, so the answer of the case before has to be wiped
        // first.
        dialog->runScriptText("window.received = undefined", {}, false);
        CBoxAnswerer answerer({c.answer});
        EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), c.command)) << c.command;
        if (c.box != nullptr)
        {
            ASSERT_TRUE(waitUntil([&] { return pageValue(*dialog, "window.received") != ""; })) << c.command;
            ASSERT_EQ(answerer.boxes.size(), 1u);
            // The expected text ends with the bar after the message, so this compares title and
            // text and leaves the owner open.
            EXPECT_EQ(answerer.boxes[0].substr(0, std::string(c.box).size()), c.box);
        }
        else
        {
            pump(200);
            EXPECT_TRUE(answerer.boxes.empty()) << c.command;
        }
        EXPECT_EQ(pageValue(*dialog, "window.received"), c.received) << c.command;
    }
    EXPECT_FALSE(result.has_value());
}

TEST_F(NewAccountDialogTest, TheLoginWindowTakesThePagesNick)
{
    HttpServer server(bridgePage(), testTls());
    // Declared outside the block below, because the setter refers to it and may still be called
    // after the dialog has gone.
    std::vector<std::string> names;
    setLoginNameSetter([&names](const CStringUtf8& name) { names.push_back(str(name)); });
    {
        auto dialog = open(server.url("/register"));
        ASSERT_TRUE(waitForBridge(*dialog));
        // Without a query it is the base's: nothing of the dialog's own.
        EXPECT_FALSE(dialog->onCustomCommand(dialog->banner(), "open-login-window"));
        pump(100);
        EXPECT_FALSE(result.has_value());
        // The dialog returns false here as well, leaving the command to the base, yet it closes:
        // the return value alone does not tell whether it acted.
        EXPECT_FALSE(dialog->onCustomCommand(dialog->banner(), "open-login-window?nick=x"));
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
        EXPECT_EQ(*result, INewAccountHTMLDialog::kAbandoned);
    }
    ASSERT_TRUE(waitUntil([&] { return names.size() >= 2; }, 5000));
    // The first name is the one from the query, so the command without a query gave the login
    // window no name of its own.
    EXPECT_EQ(names[0], "x");
}

}  // namespace
}  // namespace Poker::forms
