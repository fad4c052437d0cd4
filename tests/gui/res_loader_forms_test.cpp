#include <array>
#include <deque>
#include <memory>
#include <string>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "gui/poker_dialog_impl.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/widget_static.h"
#include "scl/widget_form.h"
#include "tests/gui/test_skin_loader.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_forms_test
{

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

// The controls of "/test_panel_offset": one right below the panel, one in a group, one absolute.
const std::array<const char*, 3> kPaths = {"/test_panel_offset/st_name", "/test_panel_offset/group/st_inner",
                                           "/test_panel_offset/st_abs"};

// A panel over a given loader and node that records the loader's frame while it builds.
class TestPanel : public Poker::gui::CPokerDialogImpl<Poker::scl::CWidgetForm>, public Poker::gui::IPokerPanel
{
public:
    TestPanel(const char* node, CResLoader& loader)
        : CPokerDialogImpl(nullptr, nullptr, nullptr, false), m_node(node), m_loader(loader)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }
    Poker::scl::IWindow* panelWindow() override { return this; }
    Poker::scl::IForm* panelForm() override { return this; }
    Poker::gui::IPokerDialog* panelDialog() override { return this; }
    void showPanel() override {}
    void hidePanel(std::int32_t) override {}
    void createChild(Poker::scl::IWindow* parent) override
    {
        if (isValid())
            destroyWindow();
        CPokerDialogImpl::createChild(parent);
    }
    void setWindowRect(const CPosition& rect) override
    {
        CPokerDialogImpl::setWindowRect(rect);
        currentPosition = rect;
    }
    void setupControls() override
    {
        buildDesign = m_loader.designSize();
        buildTarget = m_loader.targetSize();
        buildInsetTop = m_loader.insets().top;
        CPokerDialogImpl::setupControls();
    }
    void onPlaced() override { ++placed; }

    CSize buildDesign;
    CSize buildTarget;
    std::int32_t buildInsetTop = -1;
    int placed = 0;

private:
    CStringUtf8 m_node;
    CResLoader& m_loader;
};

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

// A main window's menu bar takes the top of its area: the background starts under it, where the
// bar moved the controls, so that it reaches the window's bottom edge.
TEST_F(FormAppliers, TheBackgroundStartsUnderAMainWindowsMenuBar)
{
    Poker::gui::CClientSkinsManager& client = Poker::gui::CClientSkinsManager::instance();
    client.loadSkin(skinFolder("skins/client/base"));
    CResLoader& loader = client.getResLoader();
    Poker::gui::CClientBackgroundSkinsManager::instance().loadSkin(skinFolder("skins/client/missing"));

    Poker::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    auto* mainWindow = qobject_cast<QMainWindow*>(form.formWindow()->object());
    ASSERT_NE(mainWindow, nullptr);
    auto* bar = new QMenuBar(mainWindow);
    bar->addMenu(QStringLiteral("Lobby"));
    mainWindow->setMenuBar(bar);
    mainWindow->show();
    QCoreApplication::processEvents();
    const int menuHeight = bar->frameGeometry().height();
    ASSERT_GT(menuHeight, 0);

    loader.applyFormBackground("/test_bg", form, "img");
    Poker::scl::IWindow* staticWindow = form.backgroundStatic()->staticWindow();
    ASSERT_TRUE(staticWindow != nullptr && staticWindow->isValid());
    EXPECT_EQ(staticWindow->windowRect().x, 0);
    EXPECT_EQ(staticWindow->windowRect().y, menuHeight);
    // Applied again (a skin change), it stays there.
    loader.applyFormBackground("/test_bg", form, "img");
    EXPECT_EQ(staticWindow->windowRect().y, menuHeight);

    // Without the bar it is back at the corner.
    bar->hide();
    loader.applyFormBackground("/test_bg", form, "img");
    EXPECT_EQ(staticWindow->windowRect().y, 0);
}

TEST_F(FormAppliers, PanelPlacementTable)
{
    struct Case
    {
        const char* node;
        std::int32_t anchorBefore;
        std::int32_t anchor;
        bool hidden;
    };
    const Case cases[] = {
        {"/test_panel", 0, 10, false},      // "right" and "bottom"
        {"/test_panel_center", 0, 3, false},
        {"/test_panel_middle", 0, 12, false},
        {"/test_panel_safe", 6, 6, false},  // no anchor attributes: the previous anchor stays
        {"/test_panel_hidden", 0, 0, true},
    };
    Poker::scl::CWidgetForm host;
    host.createTopLevel(nullptr);
    for (const Case& c : cases)
    {
        TestPanel panel(c.node, m_loader);
        panel.anchor = c.anchorBefore;
        m_loader.applyPanelProperties(&host, 42, 0, panel);
        ASSERT_TRUE(panel.isValid()) << c.node;
        EXPECT_EQ(panel.controlId(), 42) << c.node;
        EXPECT_EQ(panel.anchor, c.anchor) << c.node;
        if (c.hidden)
        {
            EXPECT_TRUE(panel.isHidden()) << c.node;
        }
        EXPECT_EQ(panel.currentPosition.x, 10) << c.node;
        EXPECT_EQ(panel.currentPosition.y, 20) << c.node;
        EXPECT_EQ(panel.windowRect().x, 10) << c.node;
        EXPECT_EQ(panel.placed, 1) << c.node;
    }
}

TEST_F(FormAppliers, IgnoringTheSafeAreaBuildsWithoutInsetsAndKeepsThem)
{
    Poker::scl::CWidgetForm host;
    host.createTopLevel(nullptr);
    struct Case
    {
        const char* node;
        bool ignores;
        std::int32_t insetDuringBuild;
        std::int32_t y;
    };
    // "yes" is not "true": the insets stay and the panel moves below the top one.
    const Case cases[] = {{"/test_panel", true, 0, 20}, {"/test_panel_safe", false, 44, 64}};
    for (const Case& c : cases)
    {
        m_loader.setInsets(0, 44, 0, 34);
        TestPanel panel(c.node, m_loader);
        m_loader.applyPanelProperties(&host, -1, 0, panel);
        EXPECT_EQ(panel.ignoreSafeArea, c.ignores) << c.node;
        EXPECT_EQ(panel.buildInsetTop, c.insetDuringBuild) << c.node;
        EXPECT_EQ(panel.currentPosition.y, c.y) << c.node;
        EXPECT_EQ(m_loader.insets().top, 44) << c.node;
        EXPECT_EQ(m_loader.insets().bottom, 34) << c.node;
        m_loader.clearInsets();
    }
}

TEST_F(FormAppliers, AScaledPanelIsBuiltAgainForItsPictureSize)
{
    Poker::scl::CWidgetForm host;
    host.createTopLevel(nullptr);
    scaleTo(1000, 600, 1500, 900);
    TestPanel panel("/test_panel_img", m_loader);
    m_loader.applyPanelProperties(&host, -1, 0, panel);
    // The first build starts from the frame as the caller left it.
    EXPECT_EQ(panel.buildDesign, CSize(1000, 600));
    EXPECT_EQ(panel.getDesignSize(), CSize(300, 200));
    panel.showWindow(false);
    m_loader.applyPanelProperties(&host, -1, 0, panel);
    EXPECT_EQ(panel.buildDesign, CSize(300, 200));
    EXPECT_EQ(panel.buildTarget, CSize(450, 300));
    EXPECT_TRUE(panel.isHidden()) << "a hidden panel stays hidden when placed again";
    EXPECT_EQ(m_loader.designSize(), CSize(1000, 600));
    EXPECT_EQ(m_loader.targetSize(), CSize(1500, 900));
}

// A panel's own position places the panel in its host; its controls, read from nodes below the
// panel's, are placed inside the panel (groups between still add theirs), not at the host's
// coordinates. The host's own controls on the same nodes keep the whole sum.
TEST_F(FormAppliers, APanelsControlsArePlacedInsideThePanel)
{
    class CLabelledPanel : public TestPanel
    {
    public:
        explicit CLabelledPanel(CResLoader& loader) : TestPanel("/test_panel_offset", loader), m_loader(loader) {}
        void setupControls() override
        {
            TestPanel::setupControls();
            for (std::size_t i = 0; i < kPaths.size(); ++i)
            {
                labels[i] = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
                m_loader.applyStaticProperties(this, -1, kPaths[i], 0, CStringUtf8(), *labels[i]);
            }
        }
        std::array<std::unique_ptr<Poker::scl::CWidgetStatic>, 3> labels;

    private:
        CResLoader& m_loader;
    };

    Poker::scl::CWidgetForm host;
    host.createTopLevel(nullptr);
    host.setWindowRect(CPosition(0, 0, 800, 400));
    CLabelledPanel panel(m_loader);
    m_loader.applyPanelProperties(&host, -1, 0, panel);
    ASSERT_TRUE(panel.isValid());
    EXPECT_EQ(panel.windowRect().x, 400);
    EXPECT_EQ(panel.windowRect().y, 30);
    const CPosition inside[] = {{8, 22, 100, 16}, {15, 64, 50, 16}, {30, 90, 50, 16}};
    for (std::size_t i = 0; i < kPaths.size(); ++i)
    {
        ASSERT_TRUE(panel.labels[i] != nullptr && panel.labels[i]->isValid()) << kPaths[i];
        const CPosition rect = panel.labels[i]->windowRect();
        EXPECT_EQ(rect.x, inside[i].x) << kPaths[i];
        EXPECT_EQ(rect.y, inside[i].y) << kPaths[i];
        EXPECT_EQ(rect.width, inside[i].width) << kPaths[i];
        EXPECT_EQ(panel.labels[i]->designPosition.x, inside[i].x) << kPaths[i];
    }

    const CPosition onHost[] = {{408, 52, 100, 16}, {415, 94, 50, 16}, {30, 90, 50, 16}};
    for (std::size_t i = 0; i < kPaths.size(); ++i)
    {
        Poker::scl::CWidgetStatic label(nullptr);
        m_loader.applyStaticProperties(&host, -1, kPaths[i], 0, CStringUtf8(), label);
        EXPECT_EQ(label.windowRect().x, onHost[i].x) << kPaths[i];
        EXPECT_EQ(label.windowRect().y, onHost[i].y) << kPaths[i];
    }
}

TEST_F(FormAppliers, APanelInsideAControlSitsAtTheOriginUnlessTheFlagKeepsItsPlace)
{
    Poker::scl::CWidgetForm host;
    host.createTopLevel(nullptr);
    std::unique_ptr<Poker::scl::IStatic> label(Poker::scl::IStatic::createInstance(0, nullptr));
    label->create(&host, CPosition(5, 5, 400, 300), "", Poker::scl::CFontDescription(), 0, -1);
    Poker::scl::IWindow* control = label->staticWindow();
    ASSERT_TRUE(control->isValid());
    for (std::uint32_t flags : {0u, 0x80000000u})
    {
        TestPanel panel("/test_panel_center", m_loader);
        m_loader.applyPanelProperties(control, -1, flags, panel);
        ASSERT_TRUE(panel.isValid());
        EXPECT_EQ(panel.currentPosition.x, flags == 0 ? 0 : 10);
        EXPECT_EQ(panel.currentPosition.y, flags == 0 ? 0 : 20);
    }
}

TEST_F(FormAppliers, BadPanelNodesLeaveTheFrameAsItWas)
{
    Poker::scl::CWidgetForm host;
    host.createTopLevel(nullptr);
    m_loader.setInsets(0, 44, 0, 34);
    TestPanel missing("/no_such_panel", m_loader);
    EXPECT_THROW(m_loader.applyPanelProperties(&host, -1, 0, missing), zad::base::xml::EElementNotFound);
    EXPECT_FALSE(missing.isValid());
    TestPanel bad("/test_panel_bad", m_loader);
    EXPECT_ANY_THROW(m_loader.applyPanelProperties(&host, -1, 0, bad));
    EXPECT_FALSE(bad.isValid());
    EXPECT_EQ(m_loader.insets().top, 44);
    EXPECT_EQ(m_loader.insets().bottom, 34);
    EXPECT_EQ(m_loader.designSize(), CSize(0, 0));
}

TEST_F(FormAppliers, PanelVisibilityIsPushedAndPoppedFirstInFirstOut)
{
    Poker::scl::CWidgetForm host;
    host.createTopLevel(nullptr);
    TestPanel panel("/test_panel_center", m_loader);
    std::deque<bool> list;
    panel.pushVisibility(list);  // no window yet: hidden
    EXPECT_EQ(list, std::deque<bool>{true});
    list.clear();
    m_loader.applyPanelProperties(&host, -1, 0, panel);
    panel.showWindow(false);
    panel.pushVisibility(list);
    panel.showWindow(true);
    panel.pushVisibility(list);
    panel.popVisibility(list);
    EXPECT_TRUE(panel.isHidden());
    panel.popVisibility(list);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_TRUE(list.empty());
}

TEST_F(FormAppliers, AnimationChoiceTable)
{
    for (std::int32_t anchor = 0; anchor < 16; ++anchor)
    {
        for (std::int32_t vertical = 0; vertical < 3; ++vertical)
        {
            const Poker::gui::IPokerPanel::Movement movement = Poker::gui::IPokerPanel::movementFor(anchor, vertical);
            const bool fade = anchor == 3 || anchor == 12 || anchor == 15 || (anchor == 0 && vertical == 1);
            EXPECT_EQ(movement.fade, fade) << anchor << "/" << vertical;
            if (fade)
                continue;
            const std::int32_t direction = anchor != 0 ? anchor : (vertical == 2 ? 8 : 4);
            EXPECT_EQ(movement.direction, direction) << anchor << "/" << vertical;
        }
    }
}

}  // namespace

}  // namespace zad_res_loader_forms_test
