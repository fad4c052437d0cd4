#include <string>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/control.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/widget_form.h"
#include "tests/gui/test_skin_loader.h"
#include "tests/support/test_skin.h"

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CResLoader;
using Poker::scl::CPosition;
using Poker::scl::CSize;

CStringUtf8 skinFolder(const char* relative)
{
    return CStringUtf8((zad::test::testSkinContentPath() + relative).c_str());
}

class FormAppliers : public skin_test::ClientSkinTest
{
protected:
    void TearDown() override
    {
        // The background skin's theme pictures stay out of the other tests.
        Poker::gui::CClientBackgroundSkinsManager::instance().loadSkin(skinFolder("skins/client/missing"));
        ClientSkinTest::TearDown();
    }
};

TEST_F(FormAppliers, ManualResizeFollowsTheRuleAndTheAttribute)
{
    struct Case
    {
        const char* node;
        bool manual;
    };
    const Case cases[] = {
        {"/test_bg_keep", false},   // "manual-resize" "true", but neither width nor height scales
        {"/test_bg_scaled", true},  // the width scales, no attribute
        {"/test_bg_fixed", false},  // both scale, "manual-resize" "false"
    };
    for (const Case& c : cases)
    {
        Poker::scl::CWidgetForm form;
        form.createTopLevel(nullptr);
        form.setManualResize(!c.manual);
        m_loader.applyFormBackground(c.node, form, "img");
        EXPECT_EQ(form.manualResize(), c.manual) << c.node;
        EXPECT_EQ(form.designSize(), CSize(0, 0)) << c.node << ": no picture, no layout size";
        EXPECT_EQ(form.backgroundImage(), nullptr) << c.node;
    }
    Poker::scl::CWidgetForm form;
    EXPECT_THROW(m_loader.applyFormBackground("/no_such_dialog", form, "img"), zad::base::xml::EElementNotFound);
}

TEST_F(FormAppliers, TheThemePictureTakesTheDialogPictureInItsCorner)
{
    Poker::gui::CClientSkinsManager& client = Poker::gui::CClientSkinsManager::instance();
    client.loadSkin(skinFolder("skins/client/base"));
    CResLoader& loader = client.getResLoader();

    // Without a loaded background skin the dialog's own picture stays.
    Poker::gui::CClientBackgroundSkinsManager::instance().loadSkin(skinFolder("skins/client/missing"));
    Poker::scl::CWidgetForm plain;
    plain.createTopLevel(nullptr);
    loader.applyFormBackground("/test_bg", plain, "img");
    ASSERT_NE(plain.backgroundImage(), nullptr);
    EXPECT_EQ(plain.designSize(), CSize(800, 600));

    Poker::gui::CClientBackgroundSkinsManager::instance().loadSkin(skinFolder("skins/client_background/base"));
    Poker::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    loader.applyFormBackground("/test_bg", form, "img");
    ASSERT_NE(form.backgroundImage(), nullptr);
    EXPECT_EQ(form.backgroundImage()->size(), CSize(1024, 768));
    EXPECT_EQ(form.designSize(), CSize(1024, 768));
    const QImage pixels = form.backgroundImage()->pixmap().toImage();
    EXPECT_EQ(QColor(pixels.pixel(10, 10)), QColor("#123456"));
    EXPECT_EQ(QColor(pixels.pixel(799, 599)), QColor("#123456"));
    EXPECT_EQ(QColor(pixels.pixel(800, 10)), QColor("#654321"));
    EXPECT_EQ(QColor(pixels.pixel(900, 700)), QColor("#654321"));

    // The background static starts at the form's corner whatever it was given.
    auto* control = dynamic_cast<Poker::scl::IControl*>(form.backgroundStatic());
    ASSERT_NE(control, nullptr);
    Poker::scl::IWindow* staticWindow = form.backgroundStatic()->staticWindow();
    ASSERT_TRUE(staticWindow->isValid());
    control->setPosition(CPosition(5, 5, 100, 100));
    loader.applyFormBackground("/test_bg", form, "img");
    EXPECT_EQ(staticWindow->windowRect().x, 0);
    EXPECT_EQ(staticWindow->windowRect().y, 0);
    EXPECT_EQ(control->designPosition.x, 0);
    EXPECT_EQ(control->designPosition.y, 0);
}

}  // namespace
