/*
 * Shows three dialogs on the Qt Quick base, each loading a page from a local HTTPS server through
 * the real web engine, and checks script arguments, the drawn picture and the result given on
 * closing. Every test starts its server first, shows the dialog, then waits for the page's echo
 * function before it runs a script or reads pixels. The close tests click through the dialog's own
 * handler and wait for the callback to replace a starting result of -1.
 */
#include "web/bannered_form_impl.h"
#include "web/new_account_html_dialog_impl.h"
#include "web/oauth_dialog_impl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickWindow>
#include <QtWebEngine>

#include <memory>
#include <string>

#include "tests/web/bannered_test_support.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::bridgePage;
using bannertest::jsonTexts;
using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;

using CQuickBanneredDialog = CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>;

// The suite passes WebEngine's initialisation as a hook, which startEngine runs right after the
// home with the test certificate store is set.
class BanneredQuickFormTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_bannered_quick_form", [] { QtWebEngine::initialize(); }); }

    // The node says "quick": the factory makes the Qt Quick dialog.
    std::unique_ptr<CQuickBanneredDialog> open(const CStringUtf8& url)
    {
        // The factory returns the base interface, so the cast shows which implementation the node
        // selected. If it fails, made still owns the object and frees it, and the caller's ASSERT
        // sees null.
        std::unique_ptr<IBanneredFormBase> made(
            createBanneredDialog(nullptr, nullptr, "/bannered_quick", url, nullptr, "", nullptr));
        std::unique_ptr<CQuickBanneredDialog> dialog(dynamic_cast<CQuickBanneredDialog*>(made.get()));
        if (dialog)
        {
            // Between the cast and this release both pointers own the same object; without it the
            // dialog would be deleted twice.
            made.release();
            dialog->setAutoDelete(false);
            dialog->createTopLevel(nullptr);
            dialog->showWindow(true);
        }
        return dialog;
    }
    static void close(std::unique_ptr<CQuickBanneredDialog>& dialog)
    {
        // The window may already be gone, so it is destroyed only while valid, and before the
        // object itself.
        if (dialog && dialog->isValid())
            dialog->destroyWindow();
        dialog.reset();
    }
};

TEST_F(BanneredQuickFormTest, ScriptArgumentsReachThePageIntact)
{
    HttpServer server(bridgePage(), HttpTls{zad::test::certText("server-with-key.pem")});
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForBridge(*dialog));
    // Both quotes, a backslash and U+2028 would each upset a carelessly built script string. The
    // second argument checks the type as well: jsonTexts turns a JSON number into an empty text,
    // so "2" matches only if it arrived as a string.
    const QString tricky = QStringLiteral("'\"\\ ") + QChar(0x2028) + QStringLiteral(" end");
    const std::string answer = str(dialog->runScript("echo", {CStringUtf8(tricky.toUtf8().constData()), "2"}));
    EXPECT_EQ(jsonTexts(answer), (QStringList{tricky, QStringLiteral("2")}));
    close(dialog);
}

TEST_F(BanneredQuickFormTest, AOneColourPageFillsTheBannerAndTheCloseButtonSitsAtItsNode)
{
    HttpServer server(bridgePage("#00ff00"), HttpTls{zad::test::certText("server-with-key.pem")});
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForBridge(*dialog));
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), QStringLiteral("/tmp/zad-bannered-quick.png"));
    close(dialog);
}

TEST_F(BanneredQuickFormTest, TheRegistrationDialogShowsItsPageAndItsOwnCloseButton)
{
    HttpServer server(bridgePage("#00ff00"), HttpTls{zad::test::certText("server-with-key.pem")});
    using CQuickNewAccount = CNewAccountHTMLDialogImpl<CQuickBanneredDialog>;
    auto dialog = std::make_unique<CQuickNewAccount>(nullptr, nullptr, "/create-new-account_quick", "a", "b", true,
                                                     utf8(server.url("/register")));
    dialog->setAutoDelete(false);
    // No expected close code is negative, so -1 means still open.
    std::int32_t result = -1;
    dialog->showDialog(nullptr, [&result](std::int32_t code, bool) { result = code; }, false);
    ASSERT_TRUE(waitForBridge(*dialog));
    // The login given to the constructor travels in the query, with the brackets of its name
    // percent-encoded.
    EXPECT_NE(server.requests().back().target.find("widget-registration-form%5Blogin%5D=a"), std::string::npos)
        << server.requests().back().target;
    Poker::scl::IWindow* own = dialog->findChildById(INewAccountHTMLDialog::kClosedByButton);
    ASSERT_NE(own, nullptr);
    pump(100);
    // The base's button is absent here because the dialog has its own, whose id is also the result
    // it closes with.
    EXPECT_EQ(dialog->closeButton(), nullptr);
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), QStringLiteral("/tmp/rg-new-account-quick.png"));
    dialog->onClick(dialog->ownCloseButton());
    ASSERT_TRUE(waitUntil([&] { return result >= 0; }));
    EXPECT_EQ(result, INewAccountHTMLDialog::kClosedByButton);
    if (dialog->isValid())
        dialog->destroyWindow();
}

TEST_F(BanneredQuickFormTest, TheSocialSignInDialogShowsItsPageAndItsCloseButton)
{
    HttpServer server(bridgePage("#00ff00"), HttpTls{zad::test::certText("server-with-key.pem")});
    using CQuickOAuth = COAuthAuthenticationDialogImpl<CQuickBanneredDialog>;
    auto dialog = std::make_unique<CQuickOAuth>(nullptr, nullptr, nullptr, "/oauth-login_quick");
    // The constructor already registers the instance, before any window is shown; the last check
    // shows that destruction clears it.
    EXPECT_EQ(IOAuthAuthenticationDialog::openInstance(), dialog.get());
    dialog->setAutoDelete(false);
    std::int32_t result = -1;
    dialog->showDialog(nullptr, [&result](std::int32_t code, bool) { result = code; }, false);
    // This dialog is shown without an address, and the page gets one only now.
    dialog->setPageUrl(utf8(server.url("/signed-out")));
    ASSERT_TRUE(waitForBridge(*dialog));
    EXPECT_TRUE(dialog->banner()->navigationEnabled);
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), QStringLiteral("/tmp/rg-oauth-quick.png"));
    // Unlike the registration dialog, this one uses the base's close button and ends with 0.
    Poker::scl::IWindow* close = dialog->findChildById(IBanneredFormBase::kCloseButtonId);
    ASSERT_NE(close, nullptr);
    dialog->onClick(dynamic_cast<Poker::scl::IButton*>(close));
    ASSERT_TRUE(waitUntil([&] { return result >= 0; }));
    EXPECT_EQ(result, 0);
    if (dialog->isValid())
        dialog->destroyWindow();
    dialog.reset();
    EXPECT_EQ(IOAuthAuthenticationDialog::openInstance(), nullptr);
}

}  // namespace
}  // namespace Poker::forms
