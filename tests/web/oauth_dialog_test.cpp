#include "web/oauth_dialog_impl.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <optional>
#include <string>

#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "datamodel/client_data_model.h"
#include "services/stored_credentials.h"
#include "tests/support/game_room.h"
#include "tests/web/bannered_test_support.h"
#include "web/oauth_dialog.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::bridgePage;
using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;

using CDialog = COAuthAuthenticationDialogImpl<CWidgetBanneredDialog>;

HttpTls testTls()
{
    return HttpTls{zad::test::certText("server-with-key.pem")};
}

class OAuthDialogTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_oauth_dialog"); }

    void TearDown() override
    {
        if (IOAuthAuthenticationDialog* open = IOAuthAuthenticationDialog::openInstance())
            delete dynamic_cast<Poker::scl::IForm*>(open);
        BanneredTest::TearDown();
    }
    std::unique_ptr<CDialog> make()
    {
        auto dialog = std::make_unique<CDialog>(app->dataModel(), nullptr, nullptr, "/oauth-login");
        dialog->setAutoDelete(false);
        return dialog;
    }
    void show(CDialog& dialog)
    {
        result.reset();
        dialog.showDialog(nullptr, [this](std::int32_t code, bool) { result = code; }, false);
    }
    void loadRoomConfig(const std::string& options)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config>" + options + "<rate-table/></mini-config>").c_str()));
        app->dataModel()->miniConfig().load(document.root());
    }
    // The room's answer to the dialog's guest registration.
    static std::unique_ptr<Poker::cdm::CNotification> registrationReply(CDialog& dialog, const char* nick, int code,
                                                                        const char* text)
    {
        auto reply = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTRequestReply);
        auto request = zad::test::GameRoom::create("Register");
        zad::test::GameRoom::setField(*request, "nickName", nick);
        auto result = zad::test::GameRoom::create("Result");
        zad::test::GameRoom::setField(*result, "resultCode", std::to_string(code));
        zad::test::GameRoom::setField(*result, "text", text);
        reply->setRequest(std::move(request));
        reply->setMessage(std::move(result));
        reply->setRequester(static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(&dialog)));
        return reply;
    }

    std::optional<std::int32_t> result;
};

TEST_F(OAuthDialogTest, OneDialogAtATimeShowsTheProvidersSignInPage)
{
    HttpServer api(bridgePage("#00ff00"), testTls());
    loadRoomConfig("<custom-options><option name=\"webApiUrl\" value=\"" + api.url("/api") + "\"/></custom-options>");
    EXPECT_FALSE(isOAuthDialogOpen());
    openOAuthLogin(nullptr, "google");
    IOAuthAuthenticationDialog* first = IOAuthAuthenticationDialog::openInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(isOAuthDialogOpen());
    auto* dialog = dynamic_cast<CDialog*>(first);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !api.requests().empty(); }));
    const zad::test::HttpRequest request = api.requests().back();
    EXPECT_EQ(request.path(), "/api/auth/oauth2/login");
    const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query());
    EXPECT_EQ(query.queryItemValue("identityProvider").toStdString(), "google");
    EXPECT_EQ(query.queryItemValue("state").toStdString(), str(dialog->tokenProvider().signInState()));
    EXPECT_TRUE(dialog->tokenProvider().isListening());
    EXPECT_TRUE(dialog->banner()->navigationEnabled);
    // A second sign-in takes the same dialog.
    openOAuthLogin(nullptr, "facebook");
    EXPECT_EQ(IOAuthAuthenticationDialog::openInstance(), first);
    EXPECT_EQ(str(dialog->tokenProvider().identityProvider()), "facebook");
    // The page fills the banner; the close button (id 0) shows its picture and closes with 0.
    ASSERT_TRUE(waitUntil([&] { return api.requests().size() >= 2; }));
    EXPECT_NE(api.requests().back().target.find("identityProvider=facebook"), std::string::npos);
    ASSERT_TRUE(waitForBridge(*dialog));
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), "/tmp/rg-oauth-widgets.png");
    Poker::scl::IWindow* close = dialog->findChildById(IBanneredFormBase::kCloseButtonId);
    ASSERT_NE(close, nullptr);
    dialog->onClick(dynamic_cast<Poker::scl::IButton*>(close));
    ASSERT_TRUE(waitUntil([] { return !isOAuthDialogOpen(); }, 5000));
}

TEST_F(OAuthDialogTest, GoingOnAsAGuestRegistersOnceAndLogsInAfter)
{
    loadRoomConfig("<custom-options/><property-uint name=\"MaxPasswordLength\" value=\"12\"/>");
    Poker::cc::CStoredCredentials none;
    none.save();
    HttpServer pages(bridgePage(), testTls());
    auto dialog = make();
    show(*dialog);
    EXPECT_TRUE(dialog->onCustomCommand(dialog->banner(), "on-close"));
    ASSERT_TRUE(waitUntil([&] { return dialog->awaitingGuestRegistration(); }, 5000));
    const std::string password = str(dialog->guestPassword());
    EXPECT_EQ(password.size(), 12u);
    EXPECT_EQ(password.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << password;
    // A refused registration, another's reply and a text without a space change nothing.
    struct Case
    {
        const char* nick;
        int code;
        const char* text;
    };
    for (const Case& c : {Case{"guest", 1, "Registered guest7"}, Case{"bob", 0, "Registered bob"},
                          Case{"guest", 0, "guest7"}})
    {
        dialog = make();
        // A fresh dialog waits as the first did.
        dialog->onCustomCommand(dialog->banner(), "on-close");
        show(*dialog);
        ASSERT_TRUE(waitUntil([&] { return dialog->awaitingGuestRegistration(); }, 5000)) << c.text;
        dialog->handleNotification(*registrationReply(*dialog, c.nick, c.code, c.text));
        EXPECT_EQ(str(dialog->guestNick()), "") << c.text;
        EXPECT_EQ(str(app->dataModel()->loginState().loginName()), "") << c.text;
    }
    dialog = make();
    show(*dialog);
    dialog->onCustomCommand(dialog->banner(), "on-close");
    ASSERT_TRUE(waitUntil([&] { return dialog->awaitingGuestRegistration(); }, 5000));
    const std::string kept = str(dialog->guestPassword());
    dialog->handleNotification(*registrationReply(*dialog, "guest", 0, "Registered guest-42"));
    EXPECT_EQ(str(dialog->guestNick()), "guest-42");
    EXPECT_EQ(str(app->dataModel()->loginState().loginName()), "guest-42");
    EXPECT_EQ(str(app->dataModel()->loginState().password()), kept);
    Poker::cc::CStoredCredentials stored;
    stored.load();
    EXPECT_EQ(str(stored.m_guestNick), "guest-42");
    EXPECT_EQ(str(stored.m_guestPassword), kept);
    EXPECT_FALSE(stored.m_saveUser);

    // The next dialog logs in with the stored guest at once.
    dialog.reset();
    app->dataModel()->loginState().setLoginName(CStringUtf8());
    auto again = make();
    show(*again);
    EXPECT_EQ(str(again->guestNick()), "guest-42");
    again->onCustomCommand(again->banner(), "on-close");
    ASSERT_TRUE(waitUntil([&] { return str(app->dataModel()->loginState().loginName()) == "guest-42"; }, 5000));
    EXPECT_FALSE(again->awaitingGuestRegistration());
}

TEST_F(OAuthDialogTest, TheLoggedInPlayerClosesTheDialog)
{
    auto dialog = make();
    show(*dialog);
    dialog->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerChanged));
    pump(100);
    EXPECT_FALSE(result.has_value());
    app->dataModel()->loginState().setLoggedIn(true);
    dialog->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerChanged));
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, 1);
    app->dataModel()->loginState().setLoggedIn(false);
}

TEST_F(OAuthDialogTest, ASignOutNeedsBothTextsAndShowsOnlyAnHttpsForeignPageWithoutTheSession)
{
    signOutOAuth(nullptr, "", "tok");
    signOutOAuth(nullptr, "google", "");
    EXPECT_FALSE(isOAuthDialogOpen());

    HttpServer foreign(bridgePage(), HttpTls{zad::test::certText("server-with-key.pem")});
    HttpServer plain(bridgePage());
    app->setRoomWebHosts({CStringUtf8("rooms.test")});
    auto dialog = make();
    show(*dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->bannerWindowExists(); }));
    // A plain address is not shown; an https one of another site is, without the room's items.
    dialog->setPageUrl(utf8(plain.url("/logout?x=1")));
    pump(500);
    EXPECT_TRUE(plain.requests().empty());
    dialog->setPageUrl(utf8(foreign.url("/logout?x=1")));
    ASSERT_TRUE(waitUntil([&] { return !foreign.requests().empty(); }));
    const std::string target = foreign.requests().back().target;
    EXPECT_EQ(target, "/logout?x=1&webview=true");
}

}  // namespace
}  // namespace Poker::forms
