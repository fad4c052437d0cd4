/*
 * Follows dialogs and panels through their life: deferred calls, closing, keys, panels,
 * notifications, rebuilding from the skin, and resizing. The test windows write their control
 * builds and orientation changes into the fixture's shared step list, while a recording holder
 * keeps the result of each unregistration and a recording service keeps what the application was
 * asked to do. Most effects come on a later turn of the event loop, so tests post something, spin
 * until a condition holds, and then compare the records. Since a modeless dialog deletes itself
 * after closing, its address is kept merely to ask isAlive, not to be followed.
 */
#include "gui/poker_dialog_bases.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QQuickItem>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "scl/image.h"
#include "scl/screen_size.h"
#include "tests/gui/dialog_test_support.h"
#include "tests/gui/test_skin_loader.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_poker_dialog_life_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CPokerDialogsHolder;
using Poker::gui::CResLoader;
using Poker::gui::IPokerDialog;
using Poker::gui::IPokerPanel;
using Poker::scl::CPosition;
using Poker::scl::CSize;

using skin_test::spinUntil;
using Steps = std::vector<std::string>;

// A few loop turns.
void spinTurns(int turns = 3)
{
    // Each turn handles waiting events for at most about 5 milliseconds, so this suits checks that
    // nothing more happens and not waits for a slow result.
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A holder recording every unregistration with its result.
class RecordingHolder : public CPokerDialogsHolder
{
public:
    void unregisterPokerDialog(IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        // Recorded before the real unregistration. The list grows with each call, so comparing it
        // with a single value also proves that a dialog unregistered once.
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
    // Merely noted, nothing is reloaded, so the steps of the dialog itself can be checked
    // separately.
    void reloadResources() override { steps.push_back("reload resources"); }
    bool isSoundOn() const override { return soundOn; }
    void setLayoutOrientation(std::int32_t orientation) override
    {
        steps.push_back("layout " + std::to_string(orientation));
    }
    bool soundOn = false;
    Steps steps;
};

// A dialog or panel over a given loader and node, recording what it is asked to do.
template <typename Base>
class TestWindow : public Base
{
public:
    // The loader and the step list are held by reference and must outlive the window.
    TestWindow(const char* node, CPokerDialogsHolder* holder, CResLoader& loader, Steps& steps)
        : Base(nullptr, nullptr, holder, false), m_node(node), m_loader(loader), m_steps(steps)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    // The node is part of the id: "/test_panel_host" gives "id/test_panel_host", the name under
    // which the holder finds it.
    CStringUtf8 getDialogId() const override { return "id" + m_node; }
    void setupControls() override
    {
        // The loader's sizes are read before the base builds the controls, because they hold for
        // the build alone: the target size is back at 0 x 0 afterwards.
        const CResLoader::Insets insets = m_loader.insets();
        buildDesign = m_loader.designSize();
        buildTarget = m_loader.targetSize();
        buildInsetTop = insets.top;
        m_steps.push_back("controls " + std::string(m_node.c_str()));
        Base::setupControls();
    }
    // Notes the request and reports success without calling the base, so no window is really
    // turned.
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
using WidgetPanel = TestWindow<Poker::gui::CWidgetPokerPanel>;
using QuickPanel = TestWindow<Poker::gui::CQuickPokerPanel>;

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

class DialogLifeTest : public skin_test::DialogSkinTest
{
protected:
    Poker::gui::IDialogAppServices& appServices() override { return services; }
    // The hooks capture locals of the test that set them, so they are removed before another test
    // can call them. The turns then let closed dialogs finish deleting themselves.
    void afterAppServicesCleared() override
    {
        IPokerDialog::setDisconnectPanelFactory(nullptr);
        Poker::gui::CClientSkinsManager::setSoundPlayHook(nullptr);
        spinTurns();
    }

    // A modeless top-level dialog that deletes itself once closed.
    WidgetDialog* openHost(CPokerDialogsHolder* holder = nullptr)
    {
        // The raw pointer suits dialogs that a test closes. A test that does not close its host
        // puts it in a unique_ptr instead.
        auto* host = new WidgetDialog("/test_panel_host", holder, m_loader, steps);
        host->createTopLevel(nullptr);
        return host;
    }

    Steps steps;
    RecordingHolder holder;
    RecordingAppServices services;
};

// ---- Deferred calls ----

TEST_F(DialogLifeTest, DeferredCallsRunInOrderOnTheNextTurnAndPostsDuringARunWait)
{
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    Steps ran;
    // The second argument ties a call to the window: true drops it when the window is destroyed,
    // false lets it outlive the window.
    dialog.postDeferredCall([&] { ran.push_back("first"); }, true);
    dialog.postDeferredCall(
        [&] {
            ran.push_back("second");
            // Posted while the batch runs, so it waits for a later one; a call that keeps posting
            // itself therefore cannot hold up the loop.
            dialog.postDeferredCall([&] { ran.push_back("posted during the run"); }, false);
        },
        false);
    EXPECT_TRUE(ran.empty()) << "nothing runs before control returns to the loop";
    EXPECT_EQ(dialog.deferredCallCount(), 2u);
    ASSERT_TRUE(spinUntil([&] { return ran.size() >= 2; }));
    // Compares the first two entries alone, because the third call may already have run by now.
    EXPECT_EQ((Steps{ran[0], ran[1]}), (Steps{"first", "second"}));
    ASSERT_TRUE(spinUntil([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran[2], "posted during the run");
    EXPECT_EQ(dialog.deferredCallCount(), 0u);
}

TEST_F(DialogLifeTest, AThrowingCallIsContainedAndADeletingCallEndsTheBatch)
{
    auto* dialog = openHost();
    const IPokerDialog* address = dialog;
    Steps ran;
    // The exception must not leave the event loop or stop the calls that come after it.
    dialog->postDeferredCall([] { throw std::runtime_error("bad server data"); }, true);
    dialog->postDeferredCall([&] { ran.push_back("after the throw"); }, true);
    // Takes the pointer by value, since the call deletes the dialog whose queue is being run.
    dialog->postDeferredCall([&, dialog] {
        ran.push_back("delete");
        delete dialog;
    }, false);
    dialog->postDeferredCall([&] { ran.push_back("never"); }, false);
    ASSERT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(address); }));
    // Extra turns, so that the call posted last would have had its chance to run if the deletion
    // had not ended the batch.
    spinTurns();
    EXPECT_EQ(ran, (Steps{"after the throw", "delete"}));
}

TEST_F(DialogLifeTest, WindowBoundCallsAreDroppedWithTheWindowWhileOthersStillRun)
{
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    Steps ran;
    dialog.postDeferredCall([&] { ran.push_back("bound"); }, true);
    dialog.postDeferredCall([&] { ran.push_back("free"); }, false);
    dialog.destroyWindow();
    // Two calls were waiting; the bound one went with the window and the free one remains.
    EXPECT_EQ(dialog.deferredCallCount(), 1u);
    ASSERT_TRUE(spinUntil([&] { return !ran.empty(); }));
    spinTurns();
    EXPECT_EQ(ran, Steps{"free"});

    // With nothing left the timer goes with the window.
    WidgetDialog other("/test_panel_host", nullptr, m_loader, steps);
    other.createTopLevel(nullptr);
    other.postDeferredCall([&] { ran.push_back("bound too"); }, true);
    other.destroyWindow();
    EXPECT_EQ(other.deferredCallCount(), 0u);
    spinTurns();
    EXPECT_EQ(ran, Steps{"free"});
}

// ---- Closing ----

TEST_F(DialogLifeTest, AModelessDialogClosesUnregistersAndDeletesItself)
{
    for (bool withBox : {false, true})
    {
        holder.results.clear();
        auto* dialog = openHost(&holder);
        dialog->showWindow(true);
        // Registered under its id while it is open; the same lookup has to give null after the
        // close.
        ASSERT_EQ(holder.findPokerDialog("id/test_panel_host", false), dialog);
        const IPokerDialog* address = dialog;
        QPointer<QObject> object = dialog->object();
        if (withBox)
        {
            // An open message box makes the close take the longer way, in which the box has to go
            // first.
            dialog->showErrorAsync("box", "caption", nullptr);
            ASSERT_TRUE(dialog->hasMessageBoxes());
        }
        dialog->postClose(7);
        // postClose returns before anything is closed, so the caller may still use the dialog
        // here.
        EXPECT_TRUE(IPokerDialog::isAlive(address));
        if (withBox)
        {
            // First the box goes and the window hides; the close follows on a later turn.
            ASSERT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(address) || !dialog->hasMessageBoxes(); }));
        }
        ASSERT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(address); })) << withBox;
        EXPECT_TRUE(object.isNull());
        // The posted result arrives unchanged and once, with or without a box.
        EXPECT_EQ(holder.results, std::vector<std::int32_t>{7}) << withBox;
        EXPECT_EQ(holder.findPokerDialog("id/test_panel_host", false), nullptr);
    }
}

TEST_F(DialogLifeTest, AModalDialogEndsItsLoopAndIsLeftToItsCreator)
{
    WidgetDialog dialog("/test_panel_host", &holder, m_loader, steps);
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isValid());
    // Posted before the modal loop starts and run by that loop, so the dialog closes from inside
    // its own run.
    dialog.postDeferredCall([&] { dialog.postClose(3); }, true);
    EXPECT_EQ(dialog.runModal(nullptr, false), 3);
    // The run's end destroys the window, which unregisters once with the modal result; the
    // close itself took no part.
    EXPECT_FALSE(dialog.isValid());
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{3});
    spinTurns();
    EXPECT_TRUE(IPokerDialog::isAlive(&dialog)) << "the creator deletes a modal dialog";
}

TEST_F(DialogLifeTest, AnEmbeddedPanelClosesThroughItsForm)
{
    // The host is not closed in this test, so the unique_ptr deletes it at the end.
    std::unique_ptr<WidgetDialog> host(openHost());
    IPokerPanel* made = host->createPanel(
        host.get(), [&] { return new WidgetPanel("/test_panel_center", &holder, m_loader, steps); }, false, false);
    ASSERT_NE(made, nullptr);
    // The cast is valid because the lambda above makes exactly this type.
    auto* panel = static_cast<WidgetPanel*>(made);
    EXPECT_TRUE(panel->isEmbedded());
    const IPokerDialog* address = panel;
    panel->postClose(4);
    ASSERT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(address); }));
    EXPECT_FALSE(IPokerPanel::isAlive(made));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{4});
    // Closing the embedded panel must leave the form around it open.
    EXPECT_TRUE(host->isValid());
}

// ---- Keys ----

TEST_F(DialogLifeTest, KeyTable)
{
    constexpr std::int32_t kShift = 0x02000000;
    constexpr std::int32_t kControl = IPokerDialog::kControlModifier;
    struct Case
    {
        std::int32_t key;
        std::int32_t modifiers;
        bool embedded;
        bool closeOnEscape;
        bool handled;
        const char* effect;  // what the services or the dialog record, "" for nothing
        bool closes;
    };
    // F5 and F12 act in a top-level dialog with Control alone: another modifier, none at all, or
    // an embedded panel leaves the key unhandled. Escape ignores modifiers and works in panels
    // too, but needs closeOnEscape.
    const Case cases[] = {
        {IPokerDialog::kKeyF5, kControl, false, false, true, "reload resources", false},
        {IPokerDialog::kKeyF5, kControl | kShift, false, false, false, "", false},
        {IPokerDialog::kKeyF5, 0, false, false, false, "", false},
        {IPokerDialog::kKeyF5, kControl, true, false, false, "", false},
        {IPokerDialog::kKeyF12, kControl, false, false, true, "orientation 1", false},
        {IPokerDialog::kKeyF12, kControl, true, false, false, "", false},
        {IPokerDialog::kKeyEscape, 0, false, false, false, "", false},
        {IPokerDialog::kKeyEscape, 0, false, true, true, "", true},
        {IPokerDialog::kKeyEscape, kControl, false, true, true, "", true},
        {IPokerDialog::kKeyEscape, kShift, true, true, true, "", true},
    };
    for (const Case& c : cases)
    {
        steps.clear();
        services.steps.clear();
        std::unique_ptr<WidgetDialog> host(openHost());
        IPokerDialog* target = host.get();
        Poker::scl::IForm* form = host.get();
        Poker::scl::IWindow* window = host.get();
        if (c.embedded)
        {
            IPokerPanel* panel = host->createPanel(
                host.get(), [&] { return new WidgetPanel("/test_panel_center", nullptr, m_loader, steps); }, false,
                false);
            ASSERT_NE(panel, nullptr);
            // Three views of one panel, taken from the panel itself, so the code below need not
            // know whether it tests a dialog or a panel.
            target = panel->panelDialog();
            form = panel->panelForm();
            window = panel->panelWindow();
        }
        target->setCloseOnEscape(c.closeOnEscape);
        // Building the host and the panel has recorded their controls; cleared again so that what
        // remains comes from the key.
        steps.clear();
        const bool handled = form->onKeyPressed(c.key, c.modifiers, "");
        const std::string what = std::to_string(c.key) + "/" + std::to_string(c.modifiers) + "/" +
                                 std::to_string(c.embedded) + "/" + std::to_string(c.closeOnEscape);
        EXPECT_EQ(handled, c.handled) << what;
        const std::string effect = c.effect;
        if (effect == "reload resources")
        {
            EXPECT_EQ(services.steps, Steps{"reload resources"}) << what;
            // The dialog's own skin is applied again after the application's resources.
            EXPECT_EQ(steps, Steps{"controls /test_panel_host"}) << what;
        }
        else if (!effect.empty())
        {
            EXPECT_EQ(steps, Steps{effect}) << what;
        }
        else
        {
            EXPECT_TRUE(services.steps.empty()) << what;
            EXPECT_TRUE(steps.empty()) << what;
        }
        if (c.closes)
        {
            // A closed modeless dialog deletes itself.
            if (!c.embedded)
                host.release();
            // A dialog of its own has left the unique_ptr by now, as it would otherwise be deleted
            // twice. An embedded panel closes alone and its host stays owned.
            EXPECT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(target); })) << what;
        }
        else
        {
            EXPECT_TRUE(window->isValid()) << what;
        }
    }
}

TEST_F(DialogLifeTest, MessageBoxesClickWhenSoundIsOn)
{
    std::vector<std::int32_t> played;
    Poker::gui::CClientSkinsManager::setSoundPlayHook([&](std::int32_t type) { played.push_back(type); });
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    // With sound off the box opens without a click; the same call with sound on adds exactly one.
    dialog.showErrorAsync("quiet", "caption", nullptr);
    EXPECT_TRUE(played.empty());
    services.soundOn = true;
    dialog.showErrorAsync("loud", "caption", nullptr);
    EXPECT_EQ(played, std::vector<std::int32_t>{IPokerDialog::kClickSound});
    dialog.closeMessageBoxes();
}

TEST_F(DialogLifeTest, ActivationExpiresTheRefreshClockAndRecordsTheOrientation)
{
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    // Starts the clock near 0, so the large value read after the activation cannot be left over
    // from before.
    dialog.restartRefreshClock();
    dialog.formActivated(true, true);
    EXPECT_GE(dialog.millisecondsSinceRefresh(), IPokerDialog::kRefreshExpiryMs);
    EXPECT_TRUE(services.steps.empty()) << "a form without orientation records none";
    dialog.setOrientation(1);
    dialog.formActivated(true, true);
    // Losing activation records nothing, so one entry remains from the activation with an
    // orientation.
    dialog.formActivated(false, false);
    EXPECT_EQ(services.steps, Steps{"layout 1"});
}

// ---- Panels ----

template <typename Host, typename Panel>
void checkHideThenClose(DialogLifeTest& test, CResLoader& loader, Steps& steps, RecordingHolder& holder)
{
    (void)test;
    // The host has no holder, so the results compared at the end come from the panel alone.
    Host host("/test_panel_host", nullptr, loader, steps);
    host.createTopLevel(nullptr);
    host.showWindow(true);
    IPokerPanel* made =
        host.createPanel(&host, [&] { return new Panel("/test_panel", &holder, loader, steps); }, false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->anchor, 10);
    const IPokerDialog* address = made->panelDialog();
    made->showPanel();
    made->hidePanel(5);
    // The first hide decides the result: 5 is kept and this 7 is ignored, since the panel is
    // already on its way out.
    made->hidePanel(7);
    EXPECT_TRUE(made->hiding);
    // A longer limit than elsewhere, because the panel closes only after its disappearance has
    // run.
    ASSERT_TRUE(spinUntil([&] { return !IPokerDialog::isAlive(address); }, 5000));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{5});
}

TEST_F(DialogLifeTest, HidePanelClosesWithTheFirstResultOnWidgets)
{
    // The same sequence runs for both toolkits, so a difference in their animations cannot change
    // which result is reported.
    checkHideThenClose<WidgetDialog, WidgetPanel>(*this, m_loader, steps, holder);
}

TEST_F(DialogLifeTest, HidePanelClosesWithTheFirstResultOnQuick)
{
    checkHideThenClose<QuickDialog, QuickPanel>(*this, m_loader, steps, holder);
}

TEST_F(DialogLifeTest, ShowingDuringTheDisappearanceCancelsTheClose)
{
    WidgetDialog host("/test_panel_host", nullptr, m_loader, steps);
    host.createTopLevel(nullptr);
    host.showWindow(true);
    IPokerPanel* panel = host.createPanel(
        &host, [&] { return new WidgetPanel("/test_panel", &holder, m_loader, steps); }, false, false);
    ASSERT_NE(panel, nullptr);
    panel->hidePanel(5);
    panel->showPanel();
    EXPECT_FALSE(panel->hiding);
    // The condition is never true, so this waits its full time. A close still pending from the
    // hide would strike within it.
    spinUntil([] { return false; }, 1000);
    EXPECT_TRUE(IPokerPanel::isAlive(panel));
    EXPECT_TRUE(panel->panelWindow()->isValid());
    EXPECT_TRUE(holder.results.empty());
    host.destroyPanel(panel);
}

TEST_F(DialogLifeTest, TogglePanelShowsAPanelBesideTheDialogAndTakesItAway)
{
    std::unique_ptr<WidgetDialog> host(openHost());
    host->showWindow(true);
    IPokerPanel* side = host->createPanel(
        host.get(), [&] { return new WidgetPanel("/test_panel_center", nullptr, m_loader, steps); }, false, false);
    ASSERT_NE(side, nullptr);
    side->panelWindow()->showWindow(true);
    IPokerPanel* beside = nullptr;
    const auto make = [&] { return new WidgetPanel("/test_panel_middle", nullptr, m_loader, steps); };
    // The pointer is handed over by reference: null asks for a new panel and receives it, while a
    // set one is taken away and becomes null.
    side->panelDialog()->togglePanel(false, beside, make);
    ASSERT_NE(beside, nullptr);
    // Beside the dialog: in the dialog's parent window, shown at once.
    EXPECT_EQ(beside->panelWindow()->parentWindow(false), static_cast<Poker::scl::IWindow*>(host.get()));
    EXPECT_FALSE(beside->panelWindow()->isHidden());
    // Keeps the address, because the next toggle clears the pointer itself.
    const IPokerPanel* first = beside;
    side->panelDialog()->togglePanel(false, beside, make);
    EXPECT_EQ(beside, nullptr);
    EXPECT_FALSE(IPokerPanel::isAlive(first));
    host->destroyPanel(side);
}

TEST_F(DialogLifeTest, PanelsWithBadNodesComeBackNull)
{
    std::unique_ptr<WidgetDialog> host(openHost());
    // Reported in a box, or closed silently; both give null.
    for (bool report : {false, true})
    {
        // Removes the box of the former round, so that hasMessageBoxes speaks for this round
        // alone.
        host->closeMessageBoxes();
        IPokerPanel* panel = host->createPanel(
            host.get(), [&] { return new WidgetPanel("/no_such_panel", nullptr, m_loader, steps); }, true, report);
        EXPECT_EQ(panel, nullptr);
        EXPECT_EQ(host->hasMessageBoxes(), report);
        // A failed build must reset the loader too, or the next dialog would be laid out for this
        // panel's size.
        EXPECT_EQ(m_loader.targetSize(), CSize(0, 0));
    }
    host->closeMessageBoxes();
    // A malformed number in "pos" is not an XML error: it goes on to the caller.
    EXPECT_ANY_THROW(host->createPanel(
        host.get(), [&] { return new WidgetPanel("/test_panel_bad", nullptr, m_loader, steps); }, false, true));
}

TEST_F(DialogLifeTest, TheDisconnectPanelComesOnceAndGoesOnlyForTheLobby)
{
    int made = 0;
    IPokerDialog::setDisconnectPanelFactory([&](std::int32_t kind, Poker::cdm::CClientDataModel*,
                                                Poker::cc::INotificationFeed*, const CStringUtf8& node) -> IPokerPanel* {
        // Counts the panels made for any dialog, since the factory is shared by all of them.
        ++made;
        EXPECT_EQ(kind, 0);
        auto* panel = new WidgetPanel("/test_panel_host/disconnect_panel", nullptr, m_loader, steps);
        EXPECT_EQ(std::string(node.c_str()), "/test_panel_host/disconnect_panel");
        return panel;
    });
    std::unique_ptr<WidgetDialog> host(openHost());
    host->showWindow(true);
    Poker::cdm::CNotification lost(IPokerDialog::kConnectionLost);
    lost.setTag("lobby");
    // The lobby tag and this value are both needed; a lost connection without the value makes no
    // panel, as the end of the test shows.
    lost.setIntValue("firstDisconnect", 1);
    host->handleNotification(lost);
    ASSERT_NE(host->disconnectPanel(), nullptr);
    IPokerPanel* first = host->disconnectPanel();
    // The repeated message finds a panel already there and must not make a second one.
    host->handleNotification(lost);
    EXPECT_EQ(host->disconnectPanel(), first);
    EXPECT_EQ(made, 1);

    Poker::cdm::CNotification tableBack(IPokerDialog::kConnectionRestored);
    tableBack.setTag("table");
    // A table coming back says nothing about the lobby, so the panel stays.
    host->handleNotification(tableBack);
    EXPECT_EQ(host->disconnectPanel(), first);

    // A panel still there when its owner goes is deleted with it.
    {
        std::unique_ptr<WidgetDialog> other(openHost());
        other->showWindow(true);
        other->handleNotification(lost);
        IPokerPanel* left = other->disconnectPanel();
        ASSERT_NE(left, nullptr);
        other.reset();
        EXPECT_FALSE(IPokerPanel::isAlive(left));
    }

    Poker::cdm::CNotification lobbyBack(IPokerDialog::kConnectionRestored);
    lobbyBack.setTag("lobby");
    host->handleNotification(lobbyBack);
    EXPECT_EQ(host->disconnectPanel(), nullptr);
    EXPECT_FALSE(IPokerPanel::isAlive(first));

    // Not the first disconnect, or not the lobby: no panel.
    Poker::cdm::CNotification again(IPokerDialog::kConnectionLost);
    again.setTag("lobby");
    host->handleNotification(again);
    EXPECT_EQ(host->disconnectPanel(), nullptr);
    // One panel for the host and one for the other dialog; the last message added none.
    EXPECT_EQ(made, 2);
}

// ---- Rebuild and announcements ----

TEST_F(DialogLifeTest, SkinReadyReachesChildDialogsAndTagsNameLiveDialogs)
{
    std::unique_ptr<WidgetDialog> host(openHost());
    IPokerPanel* panel = host->createPanel(
        host.get(), [&] { return new WidgetPanel("/test_panel_center", nullptr, m_loader, steps); }, false, false);
    ASSERT_NE(panel, nullptr);
    // Set on the host alone; the child panel must follow it in both directions.
    host->setSkinReady(false);
    EXPECT_FALSE(host->postsShowHide());
    EXPECT_FALSE(panel->panelDialog()->postsShowHide());
    host->setSkinReady(true);
    EXPECT_TRUE(panel->panelDialog()->postsShowHide());

    EXPECT_EQ(IPokerDialog::dialogFromTag(IPokerDialog::dialogTag(host.get())), host.get());
    EXPECT_EQ(IPokerDialog::dialogFromTag("not hex"), nullptr);
    // The tag is taken while the panel lives. Afterwards it names a dead dialog and must give null
    // instead of the old address.
    const CStringUtf8 gone = IPokerDialog::dialogTag(panel->panelDialog());
    host->destroyPanel(panel);
    EXPECT_EQ(IPokerDialog::dialogFromTag(gone), nullptr);
}

TEST_F(DialogLifeTest, ShowAndHideAreAnnouncedOnceEachThroughTheModelsQueue)
{
    // Declared before the dialogs, so it is destroyed after them and they never hold a dead model.
    auto model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    // Without a model nothing is posted, and nothing breaks.
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    dialog.PostWillShowHide(true);
    dialog.PostWillShowHide(false);

    WidgetDialogWithModel announcing(model.get(), m_loader, steps);
    announcing.createTopLevel(nullptr);
    // Empties what creating the dialog may have posted, so the count below covers the calls that
    // follow.
    while (model->notifications().take() != nullptr)
    {
    }
    announcing.PostWillShowHide(false);  // the initial state: nothing
    announcing.PostWillShowHide(true);
    announcing.PostWillShowHide(true);
    announcing.setSkinReady(false);
    announcing.PostWillShowHide(false);
    announcing.setSkinReady(true);
    // Of the five steps one posts: the first hide matches the initial state, the second show
    // repeats the first, and the hide falls while the skin is not ready.
    ASSERT_EQ(model->notifications().size(), 1u);
    std::unique_ptr<Poker::cdm::CNotification> taken = model->notifications().take();
    EXPECT_EQ(taken->type(), IPokerDialog::kDialogWillShow);
    EXPECT_EQ(taken->intParam(), 1);
    EXPECT_EQ(IPokerDialog::dialogFromTag(taken->tag()), &announcing);
    EXPECT_EQ(taken->requester(), static_cast<IPokerDialog*>(&announcing));
    // Posts now, because the hide that was held back did not change the announced state: the
    // dialog still counts as shown.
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
        // A fixed background sets the fixed-size hint and rules out resizing by hand; a scaled one
        // does the reverse.
        EXPECT_EQ(widget->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint), c.fixed) << c.node;
        if (c.fixed)
        {
            EXPECT_FALSE(widget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << c.node;
            // Nothing answers a context-help request, and a fixed size leaves nothing to fill a
            // screen with.
            EXPECT_FALSE(widget->windowFlags().testFlag(Qt::WindowContextHelpButtonHint)) << c.node;
            EXPECT_FALSE(widget->windowFlags().testFlag(Qt::WindowFullscreenButtonHint)) << c.node;
            EXPECT_TRUE(widget->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << c.node;
        }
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
    // Qt Quick paints siblings in order of z and items start at 0, so -1 puts the background below
    // them however late it is created.
    EXPECT_EQ(item->z(), -1.0);
}

TEST_F(DialogLifeTest, RebuildRunsTheWholeBuildAgainAndKeepsTheDialog)
{
    WidgetDialog dialog("/test_panel_host", nullptr, m_loader, steps);
    dialog.createTopLevel(nullptr);
    dialog.showWindow(true);
    // Forgets the first build, so the single entry below belongs to the rebuild.
    steps.clear();
    dialog.rebuildFromSkin();
    EXPECT_EQ(steps, Steps{"controls /test_panel_host"});
    EXPECT_FALSE(dialog.isHidden());
    // The rebuild works under a setup state and a lock and holds announcements back; these checks
    // make sure that each is undone, along with the loader's target size.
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
    // The heights before and after are both given, and the minimum grows by their difference: 24 -
    // 0 = 24.
    dialog.onMenuBarResized(nullptr, CSize(100, 0), CSize(100, 24));
    EXPECT_EQ(dialog.getWindowMinimumSize(), CSize(before.width, before.height + 24));
    // The same height again is a difference of 0, so the bar is not counted twice.
    dialog.onMenuBarResized(nullptr, CSize(100, 24), CSize(100, 24));
    EXPECT_EQ(dialog.getWindowMinimumSize(), CSize(before.width, before.height + 24));
}

// ---- Resizing ----

// The window system resizes a dialog the player may resize (as a frame drag ends up, reported
// after the fact): the dialog keeps the size it was given when that size keeps its proportions
// above the minimum. The frame round the client area once made such a resize spring back to
// the old size less the frame.
template <typename Dialog>
void checkResizeByWindowSystemKeepsTheSize(CResLoader& loader, Steps& steps)
{
    Dialog dialog("/test_section_scaled", nullptr, loader, steps);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.manualResize());
    dialog.showWindow(true);
    QWindow* native = nullptr;
    // A widget dialog reaches its native window through windowHandle(), which exists once it has
    // been shown. A Quick dialog's object is the window itself.
    if (auto* widget = qobject_cast<QWidget*>(dialog.object()))
        native = widget->windowHandle();
    else
        native = qobject_cast<QQuickWindow*>(dialog.object());
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(spinUntil([native] { return native->isVisible(); }));
    const CPosition outer = dialog.windowRect();
    const CPosition inner = dialog.clientRect();
    // Without a frame the outer and inner sizes would be equal, and mixing them up would go
    // unnoticed.
    ASSERT_GT(outer.width, inner.width) << "the window has a frame";
    // Design 400 x 500 above a minimum of 200 x 300: 100 px more width than the minimum go with
    // 125 px more height.
    for (const QSize size : {QSize(300, 425), QSize(240, 350), QSize(600, 800)})
    {
        native->resize(size);
        ASSERT_TRUE(spinUntil([native, size] { return native->size() == size; }));
        // The dialog may correct its size on a later turn, so these turns pass before the size is
        // judged to be kept.
        spinTurns();
        const CPosition client = dialog.clientRect();
        EXPECT_EQ(QSize(client.width, client.height), size);
    }
    // Below the minimum the dialog goes back to it.
    native->resize(QSize(150, 200));
    spinTurns();
    const CPosition client = dialog.clientRect();
    EXPECT_EQ(QSize(client.width, client.height), QSize(200, 300));
}

TEST_F(DialogLifeTest, AResizeByTheWindowSystemKeepsItsSizeOnWidgets)
{
    checkResizeByWindowSystemKeepsTheSize<WidgetDialog>(m_loader, steps);
}

TEST_F(DialogLifeTest, AResizeByTheWindowSystemKeepsItsSizeOnQuick)
{
    checkResizeByWindowSystemKeepsTheSize<QuickDialog>(m_loader, steps);
}

}  // namespace

}  // namespace zad_poker_dialog_life_test
