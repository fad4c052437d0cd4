// The banner container makes real web banners: an executable of its own, whose application
// object is made the way a program with web views makes it.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/banner_container.h"
#include "gui/skins_manager.h"
#include "scl/banner.h"
#include "scl/control.h"
#include "scl/widget_form.h"
#include "tests/support/test_skin.h"

using namespace Poker::gui;
using Poker::scl::CPosition;
using Poker::scl::IBanner;
using zad::base::CStringUtf8;

namespace
{

std::string str(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// A window with banners, recording the skin calls that reach it through the virtual slot.
class BannerForm : public Poker::scl::CWidgetForm, public CBannerContainer
{
public:
    void applyBannerSkin(Poker::scl::IForm* form, std::int32_t id, const CStringUtf8& path, IBanner* banner) override
    {
        applied.push_back(str(path));
        CBannerContainer::applyBannerSkin(form, id, path, banner);
    }
    std::vector<std::string> applied;
};

class BannerContainer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_gui_banner_container";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
        {
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            new QApplication(argc, argv);
        }
        CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    }
    void SetUp() override
    {
        form.createTopLevel(nullptr);
        form.setWindowRect(CPosition(0, 0, 400, 300));
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    BannerForm form;
};

TEST_F(BannerContainer, BannersAreMadeForTheWindowAndDressedFromTheClientSkin)
{
    form.createFirstBanner(&form, 3, "/banners/page/view");
    IBanner* first = form.firstBanner();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<Poker::scl::CWidgetForm*>(&form), nullptr);
    EXPECT_EQ(str(first->pageUrl), "file://" + zad::test::testSkinContentPath() + "skins/client/base/pages/page.html");
    EXPECT_EQ(dynamic_cast<Poker::scl::IControl*>(first)->designPosition, CPosition(0, 0, 100, 50));
    const std::uint64_t firstSerial = first->serial();

    // A path the skin lacks leaves the new banner bare, but it replaces the old one all the same.
    form.createFirstBanner(&form, 3, "/banners/none");
    ASSERT_NE(form.firstBanner(), nullptr);
    EXPECT_FALSE(IBanner::isAlive(first, firstSerial));
    EXPECT_TRUE(str(form.firstBanner()->url).empty());

    form.createSecondBanner(&form, 4, "/banners/query");
    ASSERT_NE(form.secondBanner(), nullptr);
    EXPECT_EQ(str(form.secondBanner()->url), "https://example.test/a?b=1&webview=true");
    EXPECT_EQ(form.applied, (std::vector<std::string>{"/banners/page/view", "/banners/none", "/banners/query"}));
}

TEST_F(BannerContainer, DestroyingTheContainerDeletesItsBanners)
{
    IBanner* first = nullptr;
    IBanner* second = nullptr;
    std::uint64_t serials[2] = {0, 0};
    {
        BannerForm other;
        other.createTopLevel(nullptr);
        other.createFirstBanner(&other, 1, "/banners/marked");
        other.createSecondBanner(&other, 2, "/banners/marked");
        first = other.firstBanner();
        second = other.secondBanner();
        serials[0] = first->serial();
        serials[1] = second->serial();
    }
    EXPECT_FALSE(IBanner::isAlive(first, serials[0]));
    EXPECT_FALSE(IBanner::isAlive(second, serials[1]));

    // One that never made a banner deletes nothing; a missing banner is left alone.
    BannerForm empty;
    empty.applyBannerSkin(&empty, 1, "/banners/marked", nullptr);
    EXPECT_EQ(empty.firstBanner(), nullptr);
}

}  // namespace
