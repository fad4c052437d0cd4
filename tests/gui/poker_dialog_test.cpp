/*
 * Builds, reloads and destroys poker dialogs against a test skin and checks the exact sequence of
 * steps they run. The recording holder, services and dialog push short strings into one list owned
 * by the fixture, and most of their overrides then call the real base class, so order and result
 * are checked together. Constructing a dialog records nothing; creating its top-level window
 * starts the build. Tests of a later phase clear the list first and then send a notification. The
 * resource loader is shared as well, and its target size must be back at 0x0 after a build or a
 * reload.
 */
#include "gui/poker_dialog_impl.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "datamodel/notification.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/skin_color.h"
#include "scl/menu_item.h"
#include "scl/quick_form.h"
#include "scl/screen_size.h"
#include "scl/widget_form.h"
#include "scl/widget_menu.h"
#include "tests/gui/dialog_test_support.h"
#include "tests/gui/skin_test_support.h"
#include "tests/gui/test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_poker_dialog_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CPokerDialogImpl;
using Poker::gui::CPokerDialogsHolder;
using Poker::gui::CResLoader;
using Poker::gui::IPokerDialog;
using Poker::scl::CSize;

using Steps = std::vector<std::string>;

// Sizes are compared as text, so a failed check prints both values: CSize(1920, 1080) gives
// "1920x1080".
std::string sizeText(const CSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A holder that records registrations into the dialog's step list.
class RecordingHolder : public CPokerDialogsHolder
{
public:
    // The list is held by reference and must outlive the holder.
    explicit RecordingHolder(Steps& steps) : m_steps(steps) {}
    void registerPokerDialog(IPokerDialog* dialog, const CStringUtf8& id) override
    {
        // The entry is pushed before the base call, so its place in the list marks when the
        // registration starts. The base call still stores the dialog, which lets the tests look it
        // up afterwards.
        m_steps.push_back("register " + std::string(id.c_str()));
        CPokerDialogsHolder::registerPokerDialog(dialog, id);
    }

private:
    Steps& m_steps;
};

// The application manager's calls, recorded.
class RecordingAppServices : public Poker::gui::IDialogAppServices
{
public:
    explicit RecordingAppServices(Steps& steps) : m_steps(steps) {}
    // Reads a public flag that a test may switch off before it creates a dialog; with false, no
    // "screen view" entry is expected.
    bool useGoogleAnalytics() const override { return analytics; }
    void reportScreenView(const CStringUtf8& name) override
    {
        m_steps.push_back("screen view " + std::string(name.c_str()));
    }
    bool analytics = true;

private:
    Steps& m_steps;
};

// A dialog recording its build steps; `throwAt` makes one step fail.
template <typename B>
class RecordingDialog : public CPokerDialogImpl<B>
{
public:
    // Loader and list are kept by reference and must outlive the dialog. The holder may be null,
    // which tests use when registration is of no interest to them.
    RecordingDialog(const char* node, CPokerDialogsHolder* holder, CResLoader& loader, Steps& steps)
        : CPokerDialogImpl<B>(nullptr, nullptr, holder, false), m_node(node), m_loader(loader), m_steps(steps)
    {
    }

    // Handing out the test's own loader lets the test read the target size and aspect ratio that
    // the build leaves behind.
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    // The node name keeps its slash, so "/test_dialog" gives "id/test_dialog", the key the tests
    // look up in the holder.
    CStringUtf8 getDialogId() const override { return "id" + m_node; }

    // Like the other overrides that call step(), this one records first and forwards second. A
    // step chosen to fail therefore appears in the list, but its base implementation does not run.
    bool applyBorderless() override
    {
        step("borderless");
        return CPokerDialogImpl<B>::applyBorderless();
    }
    void applyOriginalSize() override
    {
        step("original-size");
        CPokerDialogImpl<B>::applyOriginalSize();
    }
    void applyDefaultSize() override
    {
        step("default-size");
        CPokerDialogImpl<B>::applyDefaultSize();
        // Copied right after the base call because the loader's target size is reset by the end of
        // the build; reading it later would give "0x0".
        defaultTarget = m_loader.targetSize();
    }
    void setupControls() override
    {
        // The recorded name shows whether the setup flag was up during the call. To make this step
        // fail inside a build, `throwAt` has to be the whole text "controls in setup".
        step(this->isInSetup() ? "controls in setup" : "controls");
        CPokerDialogImpl<B>::setupControls();
    }
    void applyMinimumSize() override
    {
        step("minimum-size");
        CPokerDialogImpl<B>::applyMinimumSize();
    }
    void relayoutWith(CResLoader& loader, Poker::scl::IWindow* window) override
    {
        step("relayout");
        CPokerDialogImpl<B>::relayoutWith(loader, window);
    }
    // Recorded without calling the base class, so no centring is done in these tests.
    void centerOnOwner() override { step("centre"); }
    void updateCaption() override
    {
        // Pushed directly rather than through step(), so `throwAt` cannot make it fail. The text
        // tells the first caption of a build, set before the sink is attached, from later
        // refreshes.
        m_steps.push_back(this->sink().isAttached() ? "caption, sink attached" : "caption");
        CPokerDialogImpl<B>::updateCaption();
    }
    // The entry is pushed before the dialog may delete itself, since no member may be touched
    // after that. Deleting wins if both flags are set.
    void DeviceOrientationDidChange(std::int32_t orientation) override
    {
        m_steps.push_back("orientation " + std::to_string(orientation));
        if (deleteOnOrientation)
            delete this;
        else if (throwOnOrientation)
            throw std::runtime_error("bad table data");
    }

    // Gives the tests access to the caption control. `this->` is required because the base class
    // depends on the template parameter B.
    Poker::scl::IStatic* captionStatic() const { return this->m_captionStatic; }

    // Compared with the full name passed to step(); screen view, registration, caption and
    // orientation entries are not affected by it.
    std::string throwAt;
    bool deleteOnOrientation = false;
    bool throwOnOrientation = false;
    CSize defaultTarget;

private:
    // Records before it throws, so the failing step is in the list. With `throwAt` set to
    // "minimum-size" the list holds "minimum-size" and then whatever the clean-up adds.
    void step(const std::string& name)
    {
        m_steps.push_back(name);
        if (name == throwAt)
            throw std::runtime_error("step failed: " + name);
    }

    CStringUtf8 m_node;
    CResLoader& m_loader;
    Steps& m_steps;
};

// Owns the list and both recorders. A new fixture object is made for each test, so a list starts
// out empty.
class PokerDialogTest : public skin_test::DialogSkinTest
{
protected:
    Poker::gui::IDialogAppServices& appServices() override { return services; }

    // Must stay declared before the holder and the services: members are initialised in this order
    // and destroyed in reverse, and both recorders keep a reference to the list.
    Steps steps;
    RecordingHolder holder{steps};
    RecordingAppServices services{steps};
};

// The complete successful build of "/test_dialog". Screen view and registration come after all the
// sizing and control steps, so a build that fails in one of those is neither reported nor entered
// in the holder. The last entry is plain "caption" because the sink is not attached yet.
const Steps kBuildOrder{"borderless", "original-size", "default-size", "controls in setup", "minimum-size",
                        "relayout", "centre", "screen view dlg_test_dialog", "register id/test_dialog", "caption"};

// One body for both window toolkits: B is the form class, and the expected order and sizes are the
// same for Widgets and Quick.
template <typename B>
void checkBuildOrder(PokerDialogTest& test, CResLoader& loader, Steps& steps, RecordingHolder& holder)
{
    RecordingDialog<B> dialog("/test_dialog", &holder, loader, steps);
    EXPECT_TRUE(steps.empty()) << "nothing is read before the window exists";
    EXPECT_TRUE(IPokerDialog::isAlive(&dialog));
    dialog.createTopLevel(nullptr);
    EXPECT_EQ(steps, kBuildOrder);
    // The build's last caption saw no sink, yet it is attached here, so attaching happens after
    // the caption step and before createTopLevel() returns.
    EXPECT_TRUE(dialog.sink().isAttached());
    EXPECT_FALSE(dialog.isInSetup());
    EXPECT_EQ(holder.findPokerDialog("id/test_dialog", false), &dialog);
    EXPECT_EQ(sizeText(dialog.getDesignSize()), "400x300");
    EXPECT_EQ(sizeText(dialog.getMinimumSize()), "200x150");
    // 1600 x 1000 fits 1920 x 1080.
    EXPECT_EQ(sizeText(dialog.defaultTarget), "1600x1000");
    // The scaling state is reset once the dialog is built.
    EXPECT_EQ(sizeText(loader.targetSize()), "0x0");

    // Destroying the window takes the dialog out of the holder and detaches the sink, while the
    // dialog object itself lives on until the end of the function.
    dialog.destroyWindow();
    EXPECT_EQ(holder.findPokerDialog("id/test_dialog", false), nullptr);
    EXPECT_FALSE(dialog.sink().isAttached());
    (void)test;
}

TEST_F(PokerDialogTest, WidgetsDialogIsBuiltInOrderWhenItsWindowIsAttached)
{
    checkBuildOrder<Poker::scl::CWidgetForm>(*this, m_loader, steps, holder);
}

TEST_F(PokerDialogTest, QuickDialogIsBuiltInOrderWhenItsWindowIsAttached)
{
    checkBuildOrder<Poker::scl::CQuickForm>(*this, m_loader, steps, holder);
}

TEST_F(PokerDialogTest, ASkinWithoutAWindowIconBuildsTheDialogWithoutOne)
{
    // The skin written here has just the three size nodes, with the same numbers the shared skin
    // yields for "/test_dialog", so the build order has to come out unchanged.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    skin_test::writeFile(
        dir.path(), "res.xml",
        "<skin><test_dialog><original-size w=\"400\" h=\"300\"/><min-size w=\"200\" h=\"150\"/>"
        "<default-size w=\"1600\" h=\"1000\"/></test_dialog></skin>");
    // Declared before the loader that takes its address, so that it is destroyed after it.
    Poker::gui::CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    provider.setRoot(skin_test::utf8(dir.path()));
    loader.load(skin_test::utf8(dir.path() + "/res.xml"));

    RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog", &holder, loader, steps);
    EXPECT_NO_THROW(dialog.createTopLevel(nullptr));
    EXPECT_EQ(steps, kBuildOrder);
    EXPECT_TRUE(dialog.sink().isAttached());
    dialog.destroyWindow();
}

TEST_F(PokerDialogTest, NumberedDefaultSizesStopAtAGapAndTakeTheLast)
{
    struct Case
    {
        CSize screen;
        const char* target;
    };
    // "default-size4" follows a gap and is never read: on a small screen the second is the last.
    const Case cases[] = {{CSize(1920, 1080), "1600x1000"}, {CSize(1280, 800), "1000x700"}, {CSize(800, 600), "1000x700"}};
    for (const Case& c : cases)
    {
        // Set before the dialog is created, as the default size is chosen during the build. On
        // 1280 x 800 the first size, 1600 x 1000, is too large and 1000 x 700 is taken; on 800 x
        // 600 neither fits, and the last one is used although it exceeds the screen.
        Poker::scl::setConfiguredScreenSize(c.screen);
        RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog", nullptr, m_loader, steps);
        dialog.createTopLevel(nullptr);
        EXPECT_EQ(sizeText(dialog.defaultTarget), c.target) << sizeText(c.screen);
    }
}

TEST_F(PokerDialogTest, PortraitTemplateOnALandscapeArea)
{
    // The portrait box on 1920 x 1080 is 608 x 1080; the offscreen frame cannot be measured, so
    // 8 x 22 comes off: 600 x 1058. The desktop's default shape (ratio 4:3, no insets) sets the
    // width round(1058 / (4 / 3)) = 794; the design size 304 x 540 scales to that box.
    RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog_template", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    // The aspect ratio can still be read after the build, unlike the target size, which has gone
    // back to zero by then.
    EXPECT_EQ(m_loader.aspectRatio(), 4.0 / 3.0);
    EXPECT_EQ(sizeText(dialog.getDesignSize()), "304x540");
    // 1058 x 3 / 4 is 793.5, which rounds up to 794; the height stays at the full 1058.
    EXPECT_EQ(sizeText(dialog.defaultTarget), "794x1058");
}

TEST_F(PokerDialogTest, FailuresLeaveTheBuildAfterItsCleanUp)
{
    struct Case
    {
        const char* node;
        const char* throwAt;
        const char* message;
    };
    const Case cases[] = {
        {"/test_dialog_bad_template", "", "CXmlElem: default-size-template node 'no-such-box' not found!"},
        {"/test_dialog", "minimum-size", "step failed: minimum-size"},
        {"/test_dialog", "controls in setup", "step failed: controls in setup"},
    };
    for (const Case& c : cases)
    {
        // The list is shared by the cases, so it is emptied to make back() below speak for this
        // build alone.
        steps.clear();
        RecordingDialog<Poker::scl::CWidgetForm> dialog(c.node, &holder, m_loader, steps);
        dialog.throwAt = c.throwAt;
        try
        {
            // The exception has to come out of createTopLevel() itself; reaching the next line
            // means that the build wrongly succeeded.
            dialog.createTopLevel(nullptr);
            ADD_FAILURE() << c.node << " " << c.throwAt << " built";
        }
        catch (const std::exception& error)
        {
            // Comparing the text shows that the first error arrives unchanged and is not replaced
            // by one from the clean-up.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_FALSE(dialog.isInSetup()) << c.throwAt;
        ASSERT_FALSE(steps.empty());
        // The clean-up runs a relayout even though the build never got that far. Failing at
        // "controls in setup" gives borderless, original-size, default-size, controls in setup,
        // relayout, with "minimum-size" skipped.
        EXPECT_EQ(steps.back(), "relayout") << c.throwAt;
        EXPECT_FALSE(dialog.sink().isAttached());
        EXPECT_EQ(holder.findPokerDialog(dialog.getDialogId(), false), nullptr);
    }
    // A bad number in "/min-size" raises the conversion error.
    RecordingDialog<Poker::scl::CWidgetForm> badMin("/test_dialog_bad_min", &holder, m_loader, steps);
    // Here just the fact of an exception is checked, not its type or text.
    EXPECT_ANY_THROW(badMin.createTopLevel(nullptr));
    EXPECT_FALSE(badMin.sink().isAttached());
}

TEST_F(PokerDialogTest, CaptionFallsBackAndShowsAmpersandsLiterally)
{
    RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog", nullptr, m_loader, steps);
    // A single ampersand is doubled, while a pair that is already there stays a pair. Qt shows
    // "&&" as one literal ampersand and would take a single one as a shortcut marker.
    EXPECT_EQ(dialog.formatCaption("Rock & Roll && more"), "Rock && Roll && more");
    dialog.createTopLevel(nullptr);
    dialog.setText("Cash & Go");
    dialog.updateCaption();
    // "/st-caption" is missing: "/st_caption" is found.
    auto* caption = dynamic_cast<Poker::scl::IWindow*>(dialog.captionStatic());
    // The static is reached through a cast to its window interface, which yields null if the
    // control is missing or has another type; the lines below dereference it, so the test has to
    // stop here.
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isValid());
    EXPECT_EQ(std::string(caption->text().c_str()), "Cash && Go");
    // The doubling applies to what the control shows; the dialog's own caption text keeps its
    // single ampersand.
    EXPECT_EQ(std::string(dialog.getCaptionText().c_str()), "Cash & Go");
    dialog.setText("Fold & Go");
    dialog.updateCaption();
    // The same control is read again, so an update must write into the existing static instead of
    // making a new one.
    EXPECT_EQ(std::string(caption->text().c_str()), "Fold && Go");
}

TEST_F(PokerDialogTest, BorderlessNodeAndScreenNotifications)
{
    // Switched off before the window is created, because the screen view would be reported during
    // the build.
    services.analytics = false;
    RecordingDialog<Poker::scl::CWidgetForm> plain("/test_dialog_plain", nullptr, m_loader, steps);
    plain.createTopLevel(nullptr);
    EXPECT_TRUE(plain.isBorderless());
    EXPECT_EQ(sizeText(plain.getDesignSize()), "320x200");
    EXPECT_EQ(sizeText(plain.getMinimumSize()), "320x200");
    for (const std::string& step : steps)
        EXPECT_EQ(step.find("screen view"), std::string::npos);

    // This dialog is never given a window: whether it accepts a notification is answered without
    // one.
    RecordingDialog<Poker::scl::CWidgetForm> other("/test_dialog", nullptr, m_loader, steps);
    struct Case
    {
        std::int32_t type;
        std::int32_t intParam;
        bool plainAccepts;
        bool otherAccepts;
    };
    // For type 5, parameter 0 is accepted by both dialogs, 1 by `plain` alone and 2 by neither.
    // Type 4 is refused by both even with parameter 0, so the type is checked as well as the
    // parameter.
    const Case cases[] = {{5, 0, true, true}, {5, 1, true, false}, {5, 2, false, false}, {4, 0, false, false}};
    for (const Case& c : cases)
    {
        Poker::cdm::CNotification notification(c.type);
        notification.setIntParam(c.intParam);
        EXPECT_EQ(plain.acceptsScreenNotification(notification), c.plainAccepts) << c.type << "/" << c.intParam;
        EXPECT_EQ(other.acceptsScreenNotification(notification), c.otherAccepts) << c.type << "/" << c.intParam;
    }
}

TEST_F(PokerDialogTest, DispatchSurvivesADialogDestroyedOrThrowingInItsHandler)
{
    // Allocated with new because the handler later runs `delete this`, which would be undefined
    // for a local variable.
    auto* dialog = new RecordingDialog<Poker::scl::CWidgetForm>("/test_dialog", nullptr, m_loader, steps);
    dialog->createTopLevel(nullptr);
    EXPECT_EQ(dialog->getHandledMask(), 0x400u);

    steps.clear();
    dialog->throwOnOrientation = true;
    const Poker::cdm::CNotification turned(71);
    dialog->handleNotification(turned);
    // The handler's exception is caught at the boundary; the caption is still refreshed.
    ASSERT_EQ(steps.size(), 2u);
    // The first entry is the orientation change, pushed before the throw; this second one shows
    // that the dispatch went on after catching the exception.
    EXPECT_EQ(steps[1], "caption, sink attached");

    steps.clear();
    dialog->throwOnOrientation = false;
    dialog->deleteOnOrientation = true;
    // Kept as a bare address for the isAlive() check; it must not be dereferenced once the handler
    // has deleted the dialog.
    const IPokerDialog* address = dialog;
    dialog->handleNotification(turned);
    EXPECT_FALSE(IPokerDialog::isAlive(address));
    // After the handler returns, the dispatch has to find out that the dialog is gone before it
    // refreshes the caption; otherwise it would call into freed memory.
    ASSERT_EQ(steps.size(), 1u) << "no caption for a destroyed dialog";
    // rfind() with position 0 can match at the start only, so this is a prefix test. The
    // orientation value itself is left open.
    EXPECT_EQ(steps[0].rfind("orientation ", 0), 0u);

    // A dialog whose window is gone ignores notifications.
    RecordingDialog<Poker::scl::CWidgetForm> closed("/test_dialog", nullptr, m_loader, steps);
    closed.createTopLevel(nullptr);
    closed.destroyWindow();
    steps.clear();
    closed.handleNotification(turned);
    EXPECT_TRUE(steps.empty());
}

TEST_F(PokerDialogTest, RefreshClockAndSkinNodes)
{
    RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog", nullptr, m_loader, steps);
    // A new dialog counts as expired already, without any call to expireRefreshClock().
    EXPECT_GE(dialog.millisecondsSinceRefresh(), IPokerDialog::kRefreshExpiryMs);
    dialog.restartRefreshClock();
    // The limit of a minute is wide on purpose: the exact value depends on how fast the machine
    // runs, and it is enough to tell a restarted clock from an expired one.
    EXPECT_LT(dialog.millisecondsSinceRefresh(), 60000);
    dialog.expireRefreshClock();
    EXPECT_GE(dialog.millisecondsSinceRefresh(), 86400000);

    // The leading slash is optional, and the lookup works on a dialog that has no window yet.
    EXPECT_TRUE(dialog.hasSkinNode("min-size", nullptr));
    EXPECT_TRUE(dialog.hasSkinNode("/min-size", nullptr));
    EXPECT_FALSE(dialog.hasSkinNode("bg-logo", nullptr));

    int ran = 0;
    EXPECT_FALSE(dialog.hasPendingAction());
    dialog.setPendingAction([&ran] { ++ran; });
    EXPECT_TRUE(dialog.hasPendingAction());
    // Runs the action before returning, so the captured local is still valid, and clears it, so it
    // can run once per setPendingAction().
    dialog.runPendingAction();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(dialog.hasPendingAction());
}

TEST_F(PokerDialogTest, SkinReloadReappliesAndKeepsVisibility)
{
    RecordingDialog<Poker::scl::CWidgetForm> shown("/test_dialog", nullptr, m_loader, steps);
    shown.createTopLevel(nullptr);
    shown.showWindow(true);
    RecordingDialog<Poker::scl::CWidgetForm> hidden("/test_dialog", nullptr, m_loader, steps);
    hidden.createTopLevel(nullptr);

    const Poker::cdm::CNotification skinChanged(4);
    // One dialog is visible and the other is not, and each must come out of the reload as it went
    // in. The list is cleared per dialog because both write to it.
    for (auto* dialog : {&shown, &hidden})
    {
        const bool wasHidden = dialog->isHidden();
        steps.clear();
        dialog->handleNotification(skinChanged);
        // A skin change repeats the controls and the minimum size but not the original and default
        // sizes. The caption appears twice: once in the reload, and once in the refresh that
        // follows a handled notification.
        const Steps expected{"controls in setup", "minimum-size", "caption, sink attached", "relayout",
                             "caption, sink attached"};
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(dialog->isHidden(), wasHidden);
        EXPECT_FALSE(dialog->isLocked());
        EXPECT_FALSE(dialog->hasMessageBoxes());
        EXPECT_EQ(sizeText(m_loader.targetSize()), "0x0");
    }
}

TEST_F(PokerDialogTest, AFailedReloadShowsABoxAndKeepsTheDialog)
{
    RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    dialog.showWindow(true);
    // Set after createTopLevel(), because the build runs a step of the same name and would fail
    // first.
    dialog.throwAt = "controls in setup";
    // The exception must not leave this call. The dialog stays valid and visible, setup flag, lock
    // and scaling state are put back, and a message box reports the failure.
    dialog.handleNotification(Poker::cdm::CNotification(4));
    EXPECT_TRUE(dialog.isValid());
    EXPECT_FALSE(dialog.isHidden());
    EXPECT_FALSE(dialog.isInSetup());
    EXPECT_FALSE(dialog.isLocked());
    EXPECT_TRUE(dialog.hasMessageBoxes());
    EXPECT_EQ(sizeText(m_loader.targetSize()), "0x0");
    // The box keeps its arrow cursor on the stack while it is open; closing it leaves none.
    dialog.closeMessageBoxes();
    // Lets pending events run after the close, before the cursor stack is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A Widgets menu that records the style it is given.
class StyledMenu : public Poker::scl::CWidgetMenu
{
public:
    // Menus built with the same vector append to it in the order they are styled; the vector must
    // outlive them.
    StyledMenu(bool isMenuBar, std::vector<Poker::scl::CMenuStyle>& styles)
        : CWidgetMenu(isMenuBar, "menu"), m_styles(styles)
    {
    }
    void applyStyle(const Poker::scl::CMenuStyle& style) override
    {
        m_styles.push_back(style);
        CWidgetMenu::applyStyle(style);
    }

private:
    std::vector<Poker::scl::CMenuStyle>& m_styles;
};

TEST_F(PokerDialogTest, MenusTakeTheirStylesFromTheSkin)
{
    // No window is created here: setting up menus needs just the dialog's skin node.
    RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog_menus", nullptr, m_loader, steps);
    std::vector<Poker::scl::CMenuStyle> styles;
    StyledMenu bar(true, styles);
    dialog.setupMenuBar(&bar);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(std::string(styles[0].styleSheet.c_str()), "QMenuBar { color: red; }");
    EXPECT_EQ(styles[0].shadowColour, Poker::gui::parseSkinColor("#102030"));
    EXPECT_EQ(styles[0].shadowOffset.x, 2);
    EXPECT_EQ(styles[0].shadowOffset.y, -3);
    EXPECT_EQ(styles[0].checkMarkColour, 0u);

    // A context menu with a sub-menu and a menu bar inside: the menus are styled, the bar only
    // descended.
    styles.clear();
    StyledMenu menu(false, styles);
    // The tree is menu > sub and menu > innerBar > innerSub, which makes four objects writing to
    // one list.
    auto* sub = new StyledMenu(false, styles);
    auto* innerBar = new StyledMenu(true, styles);
    auto* innerSub = new StyledMenu(false, styles);
    Poker::scl::IMenuItem* subItem = Poker::scl::IMenuItem::createSubMenuItem(sub, "", false);
    Poker::scl::IMenuItem* barItem = Poker::scl::IMenuItem::createSubMenuItem(innerBar, "", false);
    Poker::scl::IMenuItem* innerItem = Poker::scl::IMenuItem::createSubMenuItem(innerSub, "", false);
    ASSERT_NE(subItem, nullptr);
    ASSERT_NE(barItem, nullptr);
    ASSERT_NE(innerItem, nullptr);
    menu.appendItem(subItem);
    menu.appendItem(barItem);
    innerBar->appendItem(innerItem);
    dialog.setupMenu(&menu);
    // Three entries for four objects: `menu`, `sub` and `innerSub`. The inner bar gets no style of
    // its own, but the menu beneath it is still reached.
    ASSERT_EQ(styles.size(), 3u);
    for (const auto& style : styles)
    {
        EXPECT_EQ(std::string(style.styleSheet.c_str()), "QMenu { color: blue; }");
        EXPECT_EQ(style.checkMarkColour, Poker::gui::parseSkinColor("#00FF00"));
        EXPECT_EQ(style.shadowColour, 0u);
    }

    // No "/menubar" node: nothing is applied.
    styles.clear();
    RecordingDialog<Poker::scl::CWidgetForm> plain("/test_dialog", nullptr, m_loader, steps);
    // The objects styled above are used again, so an empty list can only mean that this dialog's
    // skin node applied nothing.
    plain.setupMenuBar(&bar);
    plain.setupMenu(&menu);
    EXPECT_TRUE(styles.empty());
}

TEST_F(PokerDialogTest, WindowTypeFromTheNode)
{
    // In the first two checks the result differs from the last argument, so the node decides. In
    // the other two the number passed in comes back, for a node without a differing type and for
    // one that does not exist.
    EXPECT_EQ(Poker::gui::getWindowType(m_loader, "/test_dialog_menus", 0), 1);
    EXPECT_EQ(Poker::gui::getWindowType(m_loader, "/test_dialog_widget", 1), 0);
    EXPECT_EQ(Poker::gui::getWindowType(m_loader, "/test_dialog", 1), 1);
    EXPECT_EQ(Poker::gui::getWindowType(m_loader, "/no_such_dialog", 0), 0);
}

TEST_F(PokerDialogTest, InitialSizesByAspect)
{
    // The desktop's default shape is 4:3; the frame of an unmeasurable window is 8 x 22.
    struct Case
    {
        CSize screen;
        const char* target;
        const char* minimum;
    };
    const Case cases[] = {
        {CSize(1920, 1200), "1600x1100", "400x300"},  // the first fits
        {CSize(1280, 1024), "1200x900", "600x450"},   // the second has no size, the third fits: its "min"
        {CSize(1207, 921), "800x600", "400x300"},     // 1200 + 8 and 900 + 22 do not fit
        {CSize(640, 480), "800x600", "400x300"},      // none fits: the last
    };
    // A size fits when it and the frame stay within the screen: 1600 + 8 by 1100 + 22 is 1608 x
    // 1122, inside 1920 x 1200. The third screen is one pixel short of 1208 x 922 both ways. The
    // minimum goes with the size chosen, so 1200 x 900 brings 600 x 450.
    for (const Case& c : cases)
    {
        Poker::scl::setConfiguredScreenSize(c.screen);
        RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog_initial", nullptr, m_loader, steps);
        dialog.createTopLevel(nullptr);
        EXPECT_EQ(sizeText(dialog.defaultTarget), c.target) << sizeText(c.screen);
        EXPECT_EQ(sizeText(dialog.getMinimumSize()), c.minimum) << sizeText(c.screen);
    }
}

TEST_F(PokerDialogTest, ScreenChangeRebuildsAcceptingDialogsOnly)
{
    RecordingDialog<Poker::scl::CWidgetForm> dialog("/test_dialog", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    steps.clear();
    Poker::cdm::CNotification themeOnly(5);
    themeOnly.setIntParam(1);  // "/test_dialog" has no "/bg-theme"
    dialog.handleNotification(themeOnly);
    // A refused notification causes no rebuild, but the caption refresh after the dispatch still
    // takes place.
    EXPECT_EQ(steps, Steps{"caption, sink attached"});

    steps.clear();
    Poker::cdm::CNotification screen(5);
    screen.setTag("screen_aspect_ratio_changed");
    dialog.handleNotification(screen);
    // Unlike a skin change, this repeats the original and default sizes, after a first relayout.
    // The borderless, centre and screen view steps of the first build are not run again.
    const Steps expected{"relayout", "original-size", "default-size", "controls in setup", "minimum-size",
                         "caption, sink attached", "relayout", "caption, sink attached"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PokerDialogTest, ADeletedDialogLeavesItsHolder)
{
    auto dialog = std::make_unique<RecordingDialog<Poker::scl::CWidgetForm>>("/test_dialog", &holder, m_loader, steps);
    dialog->createTopLevel(nullptr);
    ASSERT_EQ(holder.findPokerDialog("id/test_dialog", false), dialog.get());
    // Deleted while its window still exists and without destroyWindow(), so destruction alone has
    // to remove the entry; a pointer left in the holder would dangle.
    dialog.reset();
    EXPECT_EQ(holder.findPokerDialog("id/test_dialog", false), nullptr);
    EXPECT_EQ(holder.dialogCount(), 0u);
}

}  // namespace

}  // namespace zad_poker_dialog_test
