// The single-page web dialogs: the avatar manager's and the referral programme's pages with their
// widget items (and "clubId" only for a club), the phone layouts, the lucky spins at their
// services' addresses once each, and the context banner that keeps its first page; each shows
// its page in the banner with the close button over it.
#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "scl/form.h"
#include "tests/web/bannered_test_support.h"
#include "web/single_page_dialogs.h"
#include "web/single_page_dialogs_impl.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::bridgePage;
using bannertest::str;
using bannertest::waitUntil;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;

class SinglePageDialogsTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_single_page_dialogs"); }

    void SetUp() override
    {
        BanneredTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string text = "<mini-config><custom-options>";
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"UserAccountURL", server.url("/account")},
                 {"LuckySpinLotteryURL", server.url("/spin")},
                 {"LuckySpinLiteURL", server.url("/spin-lite")}})
            text += "<option name=\"" + name + "\" value=\"" + value + "\"/>";
        text += "</custom-options><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        app->dataModel()->miniConfig().load(document.root());
    }
    void TearDown() override
    {
        for (Poker::gui::IPokerDialog* single :
             {static_cast<Poker::gui::IPokerDialog*>(CLuckySpinDialog::instance()),
              static_cast<Poker::gui::IPokerDialog*>(CLuckySpinLightDialog::instance()),
              dynamic_cast<Poker::gui::IPokerDialog*>(contextBannerInstance())})
            if (single != nullptr)
                delete dynamic_cast<Poker::scl::IForm*>(single);
        BanneredTest::TearDown();
    }

    // The requests of one path, in order.
    std::vector<zad::test::HttpRequest> requestsAt(const std::string& path) const
    {
        std::vector<zad::test::HttpRequest> found;
        for (const zad::test::HttpRequest& request : server.requests())
            if (request.path() == path)
                found.push_back(request);
        return found;
    }

    // The last request's path and query items.
    std::pair<std::string, QUrlQuery> lastRequest(const std::string& path)
    {
        EXPECT_TRUE(waitUntil([&] { return !requestsAt(path).empty(); })) << path;
        const auto requests = requestsAt(path);
        if (requests.empty())
            return {};
        const std::string target = requests.back().target;
        return {requests.back().path(), QUrlQuery(QUrl(QString::fromStdString(target)).query())};
    }

    // Shows the dialog without blocking; it stays owned by the test.
    static void show(Poker::scl::IForm& form) { form.showDialog(nullptr, [](std::int32_t, bool) {}, false); }

    HttpServer server{bridgePage("#00ff00"), HttpTls{zad::test::certText("server-with-key.pem")}};
};

TEST_F(SinglePageDialogsTest, TheAvatarManagerNamesAClubOnlyWhenItHasOne)
{
    struct Case
    {
        std::uint32_t clubId;
        const char* expected;  // "" for no item
    };
    for (const Case& c : {Case{0, ""}, Case{5, "5"}, Case{4294967295u, "4294967295"}})
    {
        SCOPED_TRACE(c.clubId);
        std::unique_ptr<IAvatarManagerHTMLDialog> dialog(createAvatarManagerHTMLDialog(app->dataModel(), nullptr, c.clubId));
        auto* widgets = dynamic_cast<CAvatarManagerHTMLDialogImpl<CWidgetBanneredDialog>*>(dialog.get());
        ASSERT_NE(widgets, nullptr);
        EXPECT_EQ(str(widgets->widgetType()), "change-avatar");
        const std::size_t before = requestsAt("/account/avatars").size();
        show(*widgets);
        ASSERT_TRUE(waitUntil([&] { return requestsAt("/account/avatars").size() > before; }));
        const auto [path, query] = lastRequest("/account/avatars");
        EXPECT_EQ(path, "/account/avatars");
        EXPECT_EQ(query.hasQueryItem("clubId"), c.expected[0] != '\0');
        EXPECT_EQ(query.queryItemValue("clubId").toStdString(), c.expected);
        EXPECT_EQ(query.queryItemValue("widgetType").toStdString(), "change-avatar");
        if (c.clubId == 0)
        {
            ASSERT_TRUE(waitForBridge(*widgets));
            bannertest::expectPageAndCloseButton(*widgets, *widgets->banner(), "/tmp/spd-avatar-widgets.png");
        }
        widgets->postClose(0);
        pump(50);
    }
}

TEST_F(SinglePageDialogsTest, OnAPhoneTheAvatarManagerTakesItsPhoneLayoutAndTheLuckySpinItsOwn)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::unique_ptr<IAvatarManagerHTMLDialog> avatar(createAvatarManagerHTMLDialog(app->dataModel(), nullptr, 0));
    auto* form = dynamic_cast<Poker::gui::IPokerDialog*>(avatar.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(str(form->getSkinNodeName()), "/avatar_mngr_xphone");
    std::unique_ptr<IReferralProgramHTMLDialog> referral(createReferralProgramHTMLDialog(app->dataModel(), nullptr));
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(referral.get())->getSkinNodeName()), "/referral_program_xphone");
    Poker::gui::IPokerDialog* spin = showLuckySpinDialog(nullptr);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(str(spin->getSkinNodeName()), "/lucky-spin");
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

TEST_F(SinglePageDialogsTest, EachLuckySpinOpensOnceAtItsServiceAndAfreshAfterItClosed)
{
    struct Case
    {
        Poker::gui::IPokerDialog* (*show)(Poker::gui::IPokerDialog*);
        const char* path;
        const char* node;
    };
    for (const Case& c : {Case{&showLuckySpinDialog, "/spin", "/lucky-spin"},
                          Case{&showLuckySpinLightDialog, "/spin-lite", "/lucky-spin-light"}})
    {
        SCOPED_TRACE(c.path);
        Poker::gui::IPokerDialog* first = c.show(nullptr);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(str(first->getSkinNodeName()), c.node);
        ASSERT_TRUE(waitUntil([&] { return requestsAt(c.path).size() == 1; }));
        // The page's own open-again keeps the window and its page.
        EXPECT_EQ(c.show(nullptr), first);
        pump(300);
        EXPECT_EQ(requestsAt(c.path).size(), 1u);
        auto* banner = dynamic_cast<IBanneredFormBase*>(first);
        ASSERT_NE(banner, nullptr);
        ASSERT_TRUE(waitForBridge(*banner));
        bannertest::expectPageAndCloseButton(*dynamic_cast<Poker::scl::IWindow*>(first), *banner->banner(),
                                             QString("/tmp/spd%1.png").arg(c.path).replace("/spd/", "/spd-"));
        first->postClose(0);
        ASSERT_TRUE(waitUntil([&] { return c.show == &showLuckySpinDialog ? CLuckySpinDialog::instance() == nullptr
                                                                           : CLuckySpinLightDialog::instance() == nullptr; },
                              5000));
        Poker::gui::IPokerDialog* second = c.show(nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(waitUntil([&] { return requestsAt(c.path).size() == 2; }));
    }
}

TEST_F(SinglePageDialogsTest, TheContextBannerKeepsItsFirstPageAndClosesWithItsOwnButton)
{
    Poker::gui::IPokerDialog* banner = showContextBanner(nullptr, CStringUtf8(server.url("/promo-a").c_str()));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(str(banner->getSkinNodeName()), "/context_banner_dialog");
    ASSERT_TRUE(waitUntil([&] { return requestsAt("/promo-a").size() == 1; }));
    EXPECT_EQ(showContextBanner(nullptr, CStringUtf8(server.url("/promo-b").c_str())), banner);
    pump(300);
    EXPECT_TRUE(requestsAt("/promo-b").empty());
    EXPECT_EQ(requestsAt("/promo-a").size(), 1u);

    auto* dialog = dynamic_cast<CContextBannerDialogImpl<CWidgetBanneredDialog>*>(banner);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForBridge(*dialog));
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), "/tmp/spd-context-banner.png");
    // Its own button is the only close button left over the page.
    ASSERT_TRUE(waitUntil([&] { return dialog->closeButton() == nullptr; }));
    auto* own = dynamic_cast<Poker::scl::IWindow*>(dialog->ownCloseButton());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isValid());
    EXPECT_EQ(own->controlId(), 0);
    dialog->onClick(dialog->ownCloseButton());
    ASSERT_TRUE(waitUntil([] { return contextBannerInstance() == nullptr; }, 5000));
    Poker::gui::IPokerDialog* next = showContextBanner(nullptr, CStringUtf8(server.url("/promo-b").c_str()));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(waitUntil([&] { return requestsAt("/promo-b").size() == 1; }));
}

TEST_F(SinglePageDialogsTest, TheReferralProgrammeShowsItsPageWithItsOwnCloseButton)
{
    std::unique_ptr<IReferralProgramHTMLDialog> made(createReferralProgramHTMLDialog(app->dataModel(), nullptr));
    auto* dialog = dynamic_cast<CReferralProgramHTMLDialogImpl<CWidgetBanneredDialog>*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->widgetType()), "referral");
    std::optional<std::int32_t> result;
    dialog->showDialog(nullptr, [&](std::int32_t code, bool) { result = code; }, false);
    const auto [path, query] = lastRequest("/account/referral");
    EXPECT_EQ(path, "/account/referral");
    ASSERT_TRUE(waitForBridge(*dialog));
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), "/tmp/spd-referral.png");
    dialog->onClick(dialog->ownCloseButton());
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, 0);
}

}  // namespace
}  // namespace Poker::forms
