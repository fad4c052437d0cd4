#include "gui/poker_dialog_bases.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QWidget>

#include <gtest/gtest.h>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/screen_size.h"
#include "tests/gui/test_skin_loader.h"
#include "tests/support/test_skin.h"

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CPokerDialogsHolder;
using Poker::gui::CResLoader;
using Poker::gui::IPokerDialog;
using Poker::scl::CPosition;
using Poker::scl::CSize;

using Steps = std::vector<std::string>;

// Runs the event loop until `done` answers true or the time is up.
bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A few loop turns.
void spinTurns(int turns = 3)
{
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A holder recording every unregistration with its result.
class RecordingHolder : public CPokerDialogsHolder
{
public:
    void unregisterPokerDialog(IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        results.push_back(result);
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
    std::vector<std::int32_t> results;
};

// The application manager's calls, recorded.
class RecordingAppServices : public Poker::gui::IDialogAppServices
{
public:
    bool useGoogleAnalytics() const override { return false; }
    void reportScreenView(const CStringUtf8&) override {}
    Steps steps;
};

// A dialog or panel over a given loader and node, recording what it is asked to do.
template <typename Base>
class TestWindow : public Base
{
public:
    TestWindow(const char* node, CPokerDialogsHolder* holder, CResLoader& loader, Steps& steps)
        : Base(nullptr, nullptr, holder, false), m_node(node), m_loader(loader), m_steps(steps)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "id" + m_node; }
    void setupControls() override
    {
        const CResLoader::Insets insets = m_loader.insets();
        buildDesign = m_loader.designSize();
        buildTarget = m_loader.targetSize();
        buildInsetTop = insets.top;
        m_steps.push_back("controls " + std::string(m_node.c_str()));
        Base::setupControls();
    }
    bool ApplyDeviceOrientation(std::int32_t orientation) override
    {
        m_steps.push_back("orientation " + std::to_string(orientation));
        return true;
    }

    CSize buildDesign;
    CSize buildTarget;
    std::int32_t buildInsetTop = -1;

private:
    CStringUtf8 m_node;
    CResLoader& m_loader;
    Steps& m_steps;
};

using WidgetDialog = TestWindow<Poker::gui::CWidgetPokerDialog>;
using QuickDialog = TestWindow<Poker::gui::CQuickPokerDialog>;

// A dialog whose sink is attached to a data model.
class WidgetDialogWithModel : public Poker::gui::CWidgetPokerDialog
{
public:
    WidgetDialogWithModel(Poker::cdm::CClientDataModel* model, CResLoader& loader, Steps&)
        : CWidgetPokerDialog(model, nullptr, nullptr, false), m_loader(loader)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return "/test_panel_host"; }
    CStringUtf8 getDialogId() const override { return "with model"; }

private:
    CResLoader& m_loader;
};

class DialogLifeTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        Poker::scl::setConfiguredScreenSize(CSize(1920, 1080));
        IPokerDialog::setAppServices(&services);
    }
    void TearDown() override
    {
        IPokerDialog::setAppServices(nullptr);
        spinTurns();
        ClientSkinTest::TearDown();
    }

    Steps steps;
    RecordingHolder holder;
    RecordingAppServices services;
};

// ---- Rebuild and announcements ----

TEST_F(DialogLifeTest, SkinReadyAndTagsNameLiveDialogs)
{
    auto dialog = std::make_unique<WidgetDialog>("/test_panel_host", nullptr, m_loader, steps);
    dialog->createTopLevel(nullptr);
    dialog->setSkinReady(false);
    EXPECT_FALSE(dialog->postsShowHide());
    dialog->setSkinReady(true);
    EXPECT_TRUE(dialog->postsShowHide());

    EXPECT_EQ(IPokerDialog::dialogFromTag(IPokerDialog::dialogTag(dialog.get())), dialog.get());
    EXPECT_EQ(IPokerDialog::dialogFromTag("not hex"), nullptr);
    const CStringUtf8 gone = IPokerDialog::dialogTag(dialog.get());
    dialog.reset();
    EXPECT_EQ(IPokerDialog::dialogFromTag(gone), nullptr);
}

TEST_F(DialogLifeTest, ShowAndHideAreAnnouncedOnceEachThroughTheModelsQueue)
{
    auto model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    // Without a model nothing is posted, and nothing breaks.
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    dialog.PostWillShowHide(true);
    dialog.PostWillShowHide(false);

    WidgetDialogWithModel announcing(model.get(), m_loader, steps);
    announcing.createTopLevel(nullptr);
    while (model->notifications().take() != nullptr)
    {
    }
    announcing.PostWillShowHide(false);  // the initial state: nothing
    announcing.PostWillShowHide(true);
    announcing.PostWillShowHide(true);
    announcing.setSkinReady(false);
    announcing.PostWillShowHide(false);
    announcing.setSkinReady(true);
    ASSERT_EQ(model->notifications().size(), 1u);
    std::unique_ptr<Poker::cdm::CNotification> taken = model->notifications().take();
    EXPECT_EQ(taken->type(), IPokerDialog::kDialogWillShow);
    EXPECT_EQ(taken->intParam(), 1);
    EXPECT_EQ(IPokerDialog::dialogFromTag(taken->tag()), &announcing);
    EXPECT_EQ(taken->requester(), static_cast<IPokerDialog*>(&announcing));
    announcing.PostWillShowHide(false);
    taken = model->notifications().take();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->type(), IPokerDialog::kDialogWillHide);
}

TEST_F(DialogLifeTest, ABackgroundThatDoesNotScaleFixesTheWindowSize)
{
    struct Case
    {
        const char* node;
        bool fixed;
    };
    const Case cases[] = {{"/test_bg_fixed", true}, {"/test_bg_scaled", false}};
    for (const Case& c : cases)
    {
        WidgetDialog dialog(c.node, nullptr, m_loader, steps);
        dialog.createTopLevel(nullptr);
        auto* widget = qobject_cast<QWidget*>(dialog.object());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(dialog.manualResize(), !c.fixed) << c.node;
        EXPECT_EQ(widget->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint), c.fixed) << c.node;
        if (c.fixed)
            EXPECT_FALSE(widget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << c.node;
    }
}

TEST_F(DialogLifeTest, TheQuickBackgroundLiesBelowEveryItem)
{
    Poker::gui::CClientSkinsManager& client = Poker::gui::CClientSkinsManager::instance();
    client.loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    QuickDialog dialog("/test_bg", nullptr, client.getResLoader(), steps);
    dialog.createTopLevel(nullptr);
    ASSERT_NE(dialog.backgroundImage(), nullptr);
    Poker::scl::IWindow* background = dialog.backgroundStatic()->staticWindow();
    ASSERT_TRUE(background != nullptr && background->isValid());
    auto* item = qobject_cast<QQuickItem*>(background->object());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->z(), -1.0);
}

TEST_F(DialogLifeTest, RebuildRunsTheWholeBuildAgainAndKeepsTheDialog)
{
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    dialog.showWindow(true);
    steps.clear();
    dialog.rebuildFromSkin();
    EXPECT_EQ(steps, Steps{"controls /test_panel_host"});
    EXPECT_FALSE(dialog.isHidden());
    EXPECT_FALSE(dialog.isInSetup());
    EXPECT_FALSE(dialog.isLocked());
    EXPECT_TRUE(dialog.postsShowHide());
    EXPECT_EQ(m_loader.targetSize(), CSize(0, 0));
}

TEST_F(DialogLifeTest, TheMenuBarHeightMovesTheMinimumSize)
{
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    const CSize before = dialog.getWindowMinimumSize();
    dialog.onMenuBarResized(nullptr, CSize(100, 0), CSize(100, 24));
    EXPECT_EQ(dialog.getWindowMinimumSize(), CSize(before.width, before.height + 24));
    dialog.onMenuBarResized(nullptr, CSize(100, 24), CSize(100, 24));
    EXPECT_EQ(dialog.getWindowMinimumSize(), CSize(before.width, before.height + 24));
}

}  // namespace
