// The lobby's web banners as the program makes them: the makers' kinds, the lobby's promo tab
// showing the promotion list, a promotion picked there opening its window, the common game-type
// banner told its type, and the promotion window on a Qt Quick skin and on a faulty one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "client/program_windows.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby.h"
#include "scl/form.h"
#include "scl/window_kind.h"
#include "tests/support/test_skin.h"
#include "tests/web/lobby_banners_support.h"
#include "web/game_type_banner_panel.h"
#include "web/promo_banner_panel.h"
#include "web/promotions_banner_panel.h"
#include "web/selected_promo_dialog.h"
#include "web/sports_book_banner_panel.h"

namespace Poker::main
{
namespace
{

using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::forms::IBanneredFormBase;
using Poker::forms::ISelectedPromoDialog;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;

constexpr const char* kRes = "skins/client/base/res.xml";

// The lobby with the members this test looks at; no menu bar, boxes recorded.
class PathLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    void installMenuBar() override {}
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                            bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(str(text));
        return 1;
    }
    std::vector<std::string> boxes;

    using CMainLobby::m_btnLobbyTypePromo;
    using CMainLobby::m_gameTypeBannerPanel;
    using CMainLobby::m_promoBannerPanel;
    using CMainLobby::m_promotionsPanel;
    using CMainLobby::m_rewardsPanel;
    using CMainLobby::m_sportsBookPanel;
};

using PanelHost = bannertest::CLobbyBannersHost;

class ProgramLobbyBannersTest : public bannertest::BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_client_program_lobby_banners"); }

    void SetUp() override
    {
        BanneredTest::SetUp();
        Poker::forms::CLobbyPanelFactories factories;
        addLobbyBannerMakers(factories);
        Poker::forms::setLobbyPanelFactories(factories);
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (widget->isVisible())
                widget->close();
        }
        pump(100);
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        BanneredTest::TearDown();
    }
    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }
    void configure(HttpServer& server) { bannertest::pointBannerKeysAt(*app->dataModel(), server); }
};

TEST_F(ProgramLobbyBannersTest, TheMakersBuildEachKindOfBanner)
{
    Poker::forms::CLobbyPanelFactories factories;
    addLobbyBannerMakers(factories);
    Poker::cdm::CClientDataModel* model = app->dataModel();
    const auto promotions = factories.promotionsBanner(model, nullptr, "/mainlobby/promotions_panel");
    EXPECT_NE(dynamic_cast<Poker::forms::CPromotionsBannerPanel*>(promotions.get()), nullptr);
    const auto gameType = factories.gameTypeBanner(model, nullptr, "/mainlobby/gametype_banner[type=cash]");
    EXPECT_NE(dynamic_cast<Poker::forms::IGameTypeBanner*>(gameType.get()), nullptr);
    for (const Poker::scl::WindowKind kind : {Poker::scl::WindowKindWidgets, Poker::scl::WindowKindQuick})
    {
        const auto sports = factories.sportsBookBanner(kind, model, nullptr, "/mainlobby/sportsbook_banner_panel");
        ASSERT_NE(dynamic_cast<Poker::forms::ISportsBookBannerPanel*>(sports.get()), nullptr) << kind;
        EXPECT_EQ(str(sports->panelDialog()->getSkinNodeName()), "/mainlobby/sportsbook_banner_panel");
        const auto promo = factories.promoBanner(kind, model, nullptr, "/mainlobby", nullptr);
        ASSERT_NE(dynamic_cast<Poker::forms::IPromoBannerPanel*>(promo.get()), nullptr) << kind;
        EXPECT_EQ(str(promo->panelDialog()->getSkinNodeName()), "/mainlobby/promo_banner_panel");
        EXPECT_EQ(static_cast<std::int32_t>(promo->panelWindow()->kind()), static_cast<std::int32_t>(kind));
    }
    EXPECT_EQ(factories.promoBanner(static_cast<Poker::scl::WindowKind>(2), model, nullptr, "/mainlobby", nullptr),
              nullptr);
}

TEST_F(ProgramLobbyBannersTest, ThePromoTabsListOpensThePickedPromotion)
{
    HttpServer server(bannertest::bridgePage("#00ff00"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    configure(server);
    zad::test::TestSkinCopy copy;
    zad::test::addSkinChildren(
        copy, kRes, "/mainlobby",
        "<gametype_banner type=\"common\"><pos x=\"10\" y=\"420\" w=\"300\" h=\"40\"/><banner><pos x=\"0\" y=\"0\" "
        "w=\"300\" h=\"40\"/><params scrollbars=\"false\" url-options-key=\"GameTypeBannerURL\"/></banner>"
        "</gametype_banner>");
    useSkin(copy.contentPath());
    auto lobby = std::make_unique<PathLobby>(app->dataModel(), nullptr);
    lobby->setAutoDelete(false);
    lobby->createTopLevel(nullptr);
    lobby->showWindow(true);
    ASSERT_NE(lobby->m_promoBannerPanel, nullptr);
    EXPECT_NE(lobby->m_promotionsPanel, nullptr);
    EXPECT_NE(lobby->m_rewardsPanel, nullptr);
    EXPECT_NE(lobby->m_sportsBookPanel, nullptr);

    // The common game-type banner stands for the cash lists.
    auto* gameType = dynamic_cast<Poker::forms::CGameTypeBannerPanel*>(lobby->m_gameTypeBannerPanel);
    ASSERT_NE(gameType, nullptr);
    EXPECT_EQ(str(gameType->panelType()), "cash");

    // The list's page (the skin gives it a picture) waits for the promo tab.
    pump(800);
    EXPECT_EQ(bannertest::requestsTo(server, "/PromoListURL").size(), 0u);
    lobby->onClick(&lobby->m_btnLobbyTypePromo);
    ASSERT_TRUE(waitUntil([&] { return bannertest::requestsTo(server, "/PromoListURL").size() == 1; }));
    auto* list = dynamic_cast<IBanneredFormBase*>(lobby->m_promoBannerPanel.get());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitForBridge(*list));

    bannertest::sendPageEvent(*list, "poker://on-promo-selected?id=17&name=Summer");
    ASSERT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) != nullptr; }));
    ISelectedPromoDialog* dialog = ISelectedPromoDialog::findOpen(CStringUtf8("17"));
    Poker::scl::IWindow* window = dialog->dialogForm().formWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isTopLevel());
    EXPECT_EQ(str(window->text()), "Summer");
    EXPECT_TRUE(waitUntil([&] { return bannertest::requestsTo(server, "/PromoURL").size() == 1; }));
    dialog->dialogForm().close(0);
    EXPECT_TRUE(waitUntil([] { return ISelectedPromoDialog::findOpen(CStringUtf8("17")) == nullptr; }));
    EXPECT_TRUE(lobby->boxes.empty());
    lobby->close(-1);
    lobby.reset();
}

TEST_F(ProgramLobbyBannersTest, APromotionWindowOfAQuickSkinHasAQuickPanel)
{
    HttpServer server(bannertest::bridgePage("#00ff00"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    configure(server);
    zad::test::TestSkinCopy copy;
    zad::test::setSkinAttribute(copy, kRes, "/selected_promo_dialog", "windowType", "quick");
    useSkin(copy.contentPath());
    std::unique_ptr<ISelectedPromoDialog> dialog(
        ISelectedPromoDialog::createInstance(app->dataModel(), nullptr, CStringUtf8("17"), CStringUtf8("Summer")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dynamic_cast<Poker::scl::IWindow&>(dialog->dialogForm()).kind(), Poker::scl::WindowKindQuick);
}

TEST_F(ProgramLobbyBannersTest, AFaultyPromotionSkinGivesABoxAndNoWindow)
{
    HttpServer server(bannertest::bridgePage("#00ff00"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    configure(server);
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/selected_promo_dialog");
    useSkin(copy.contentPath());
    PanelHost host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    Poker::gui::IPokerPanel* panel = host.createPanel(
        &host,
        [this]() -> Poker::gui::IPokerPanel* {
            return &Poker::forms::IPromoBannerPanel::createInstance(0, app->dataModel(), nullptr, "/lobby_banners",
                                                                    nullptr)
                        ->panel();
        },
        false, true);
    auto* form = dynamic_cast<IBanneredFormBase*>(panel);
    ASSERT_NE(form, nullptr);
    Poker::scl::webtest::CBoxAnswerer answerer({QMessageBox::Ok});
    EXPECT_TRUE(form->onCustomCommand(form->banner(), "on-promo-selected?id=17&name=Summer"));
    ASSERT_TRUE(waitUntil([&] { return !answerer.boxes.empty(); }));
    EXPECT_EQ(answerer.boxes[0].rfind("Vantor Poker|", 0), 0u) << answerer.boxes[0];
    EXPECT_EQ(ISelectedPromoDialog::findOpen(CStringUtf8("17")), nullptr);
    // The list stays usable.
    EXPECT_TRUE(panel->panelWindow()->isValid());
    host.destroyPanel(panel);
}

}  // namespace
}  // namespace Poker::main
