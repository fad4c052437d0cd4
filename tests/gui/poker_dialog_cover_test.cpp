/*
 * Checks how a host dialog marks its web views as covered while panels that overlap them are
 * shown. A show or hide reaches the host either as a direct WillShowHide call or as a notification
 * whose tag names the sender; the host keeps a count for each sender and changes the views as
 * counts leave or return to zero. Two recording views, one at each of two places on the host's top
 * edge, log the changes they are told, so a test can tell a repeated cover from a single one.
 * Panels are placed by explicit rectangles, which decide what they overlap.
 */
#include "gui/poker_dialog_bases.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/notification.h"
#include "scl/banner.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/screen_size.h"
#include "scl/widget_static.h"
#include "tests/gui/test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_poker_dialog_cover_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CResLoader;
using Poker::gui::IPokerDialog;
using Poker::gui::IPokerPanel;
using Poker::scl::CPosition;

// A web view that records every change of its cover; it paints nothing.
class RecordingWebView : public Poker::scl::CWidgetStatic, public Poker::scl::IBanner
{
public:
    RecordingWebView(Poker::scl::IWindow* parent, const CPosition& rect) : CWidgetStatic(nullptr)
    {
        CWidgetStatic::create(parent, rect, CStringUtf8(), Poker::scl::CFontDescription(), 0, -1);
        setWindowRect(rect);
    }
    // Called here, in the most derived destructor, while both base classes are still whole.
    ~RecordingWebView() override { markDestroyed(); }
    void grabPage(Poker::scl::CImage&) override {}
    CStringUtf8 runJavaScript(const CStringUtf8&, bool) override { return CStringUtf8(); }
    void navigate(const CStringUtf8&) override {}
    void setHtml(const CStringUtf8&, const CStringUtf8&) override {}
    void setOverlapped(bool overlapped) override
    {
        // Logs each call, even when the value does not change; the base call then keeps
        // isOverlapped() up to date.
        changes.push_back(overlapped);
        IBanner::setOverlapped(overlapped);
    }

    std::vector<bool> changes;

protected:
    // The static control is itself a timers holder, so the view hands out its own.
    Poker::scl::CTimersHolder& bannerTimers() override { return *this; }
};

// Gives a dialog or a panel base the test's loader and skin node, so both kinds share one set of
// overrides.
template <typename Base>
class CoverWindow : public Base
{
public:
    CoverWindow(const char* node, CResLoader& loader) : Base(nullptr, nullptr, nullptr, false), m_node(node), m_loader(loader)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "cover" + m_node; }

private:
    CStringUtf8 m_node;
    CResLoader& m_loader;
};

using HostDialog = CoverWindow<Poker::gui::CWidgetPokerDialog>;
using Panel = CoverWindow<Poker::gui::CWidgetPokerPanel>;

class DialogCoverTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        host = std::make_unique<HostDialog>("/test_panel_host", m_loader);
        host->createTopLevel(nullptr);
        // The views and panels are placed in this area by the numbers the tests give.
        host->setWindowRect(CPosition(0, 0, 1000, 600));
        // U at the left, V at the right of the host's top edge.
        u = std::make_unique<RecordingWebView>(host.get(), CPosition(0, 0, 100, 100));
        v = std::make_unique<RecordingWebView>(host.get(), CPosition(500, 0, 100, 100));
    }
    void TearDown() override
    {
        // The views go before the host, which is their parent window.
        u.reset();
        v.reset();
        host.reset();
        ClientSkinTest::TearDown();
    }

    // Returns the dialog side of a new panel inside the host, or null. The rectangle is set after
    // creation and so replaces the position from the skin. The caller does not own the panel.
    IPokerDialog* addPanel(const CPosition& rect)
    {
        IPokerPanel* panel = host->createPanel(
            host.get(), [&] { return new Panel("/test_panel_center", m_loader); }, false, false);
        // An ASSERT cannot be used in a function that returns a value, hence the check and the
        // separate return.
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr)
            return nullptr;
        panel->panelWindow()->setWindowRect(rect);
        return panel->panelDialog();
    }

    // Announces as an embedded sender with the host as requester, the combination that counts.
    void announce(bool show, IPokerDialog* sender) { host->WillShowHide(show, false, host.get(), sender); }

    std::unique_ptr<HostDialog> host;
    std::unique_ptr<RecordingWebView> u;
    std::unique_ptr<RecordingWebView> v;
};

TEST_F(DialogCoverTest, EachViewIsUncoveredOnlyWhenNoCountedDialogOverlapsIt)
{
    // A spans x 50 to 550 and y 50 to 150, which reaches U (0 to 100) and V (500 to 600). B spans
    // x 520 to 570 and stays within V.
    IPokerDialog* a = addPanel(CPosition(50, 50, 500, 100));  // over U and V
    IPokerDialog* b = addPanel(CPosition(520, 10, 50, 50));   // over V only
    ASSERT_TRUE(a != nullptr && b != nullptr);
    ASSERT_TRUE(Poker::gui::dialogOverlapsWebView(a, u.get()));
    ASSERT_FALSE(Poker::gui::dialogOverlapsWebView(b, u.get()));

    announce(true, a);
    announce(true, b);
    EXPECT_TRUE(u->isOverlapped());
    EXPECT_TRUE(v->isOverlapped());
    // A's count returns to 0, so U is freed; V stays covered because B still counts 1 and overlaps
    // it.
    announce(false, a);
    EXPECT_FALSE(u->isOverlapped()) << "nothing covers U any more";
    EXPECT_TRUE(v->isOverlapped()) << "B still covers V";
    EXPECT_EQ(u->changes, (std::vector<bool>{true, false}));
    // B's first show covers V again: each count that leaves 0 covers what its sender overlaps.
    EXPECT_EQ(v->changes, (std::vector<bool>{true, true}));
    announce(false, b);
    EXPECT_FALSE(v->isOverlapped());
    EXPECT_EQ(host->overlapCount(a), 0);
    EXPECT_EQ(host->overlapCount(b), 0);
}

TEST_F(DialogCoverTest, TwoShowsAndOneHideKeepTheCover)
{
    IPokerDialog* a = addPanel(CPosition(0, 0, 50, 50));
    ASSERT_NE(a, nullptr);
    announce(true, a);
    announce(true, a);
    // Shows add up for each sender. The first hide leaves 1 and changes nothing; the second
    // reaches 0 and uncovers the view.
    EXPECT_EQ(host->overlapCount(a), 2);
    announce(false, a);
    EXPECT_TRUE(u->isOverlapped());
    EXPECT_EQ(host->overlapCount(a), 1);
    announce(false, a);
    EXPECT_FALSE(u->isOverlapped());
    // A hide without an entry stays without one.
    announce(false, a);
    EXPECT_EQ(host->overlapCount(a), 0);
    // Two shows gave one cover call, since the second found the count already above 0.
    EXPECT_EQ(u->changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(v->isOverlapped());
}

TEST_F(DialogCoverTest, AnnouncementsThatMustNotCountChangeNothing)
{
    IPokerDialog* a = addPanel(CPosition(0, 0, 50, 50));
    ASSERT_NE(a, nullptr);
    // A live dialog of its own, so the call below is refused because of the wrong window and not
    // because of a dead requester.
    HostDialog other("/test_panel_host", m_loader);
    other.createTopLevel(nullptr);

    host->WillShowHide(true, true, host.get(), a);         // a top-level sender
    host->WillShowHide(true, false, host.get(), host.get());  // the dialog itself
    host->WillShowHide(true, false, &other, a);            // a requester of another window
    host->WillShowHide(true, false, nullptr, a);           // no requester
    EXPECT_EQ(host->overlapCount(a), 0);
    EXPECT_TRUE(u->changes.empty());
}

TEST_F(DialogCoverTest, ADialogNeverCoversItsOwnContent)
{
    IPokerDialog* a = addPanel(CPosition(0, 0, 300, 300));
    ASSERT_NE(a, nullptr);
    auto* aWindow = dynamic_cast<Poker::scl::IWindow*>(a);
    // Lies within A's rectangle, but as A's child: being an ancestor of a view is what exempts a
    // dialog, whatever the geometry says.
    RecordingWebView inside(aWindow, CPosition(10, 10, 50, 50));
    EXPECT_FALSE(Poker::gui::dialogOverlapsWebView(a, &inside));
    EXPECT_FALSE(Poker::gui::dialogOverlapsWebView(host.get(), u.get())) << "the host holds U";
    EXPECT_TRUE(Poker::gui::dialogOverlapsWebView(a, u.get()));
    // The panel's own announcements reach itself too: they count nothing there.
    a->WillShowHide(true, false, host.get(), a);
    EXPECT_TRUE(inside.changes.empty());
}

TEST_F(DialogCoverTest, NotificationsNameTheirSenderByTagAndDropDeadOnes)
{
    IPokerDialog* a = addPanel(CPosition(0, 0, 50, 50));
    ASSERT_NE(a, nullptr);
    // Converted to IPokerDialog* before it becomes a void*, because with several base classes that
    // part may have another address than the whole object.
    void* self = static_cast<IPokerDialog*>(host.get());
    auto notify = [&](std::int32_t type, const CStringUtf8& tag, void* requester) {
        Poker::cdm::CNotification notification(type, requester);
        notification.setIntParam(0);
        notification.setTag(tag);
        host->handleNotification(notification);
    };
    notify(IPokerDialog::kDialogWillShow, "no number", self);
    notify(IPokerDialog::kDialogWillShow, "1", self);
    EXPECT_TRUE(u->changes.empty());
    // A requester that is no live dialog is ignored.
    HostDialog* gone = new HostDialog("/test_panel_host", m_loader);
    // The address is taken while the dialog lives and is later used as a plain value to look up,
    // never followed.
    void* goneAddress = static_cast<IPokerDialog*>(gone);
    delete gone;
    notify(IPokerDialog::kDialogWillShow, IPokerDialog::dialogTag(a), goneAddress);
    EXPECT_TRUE(u->changes.empty());

    // The same tag now counts with a live requester, so the silence before came from the dead one.
    notify(IPokerDialog::kDialogWillShow, IPokerDialog::dialogTag(a), self);
    EXPECT_TRUE(u->isOverlapped());
    notify(IPokerDialog::kDialogWillHide, IPokerDialog::dialogTag(a), self);
    EXPECT_FALSE(u->isOverlapped());
}

TEST_F(DialogCoverTest, ClosingTheWindowForgetsTheCounts)
{
    IPokerDialog* a = addPanel(CPosition(0, 0, 50, 50));
    ASSERT_NE(a, nullptr);
    announce(true, a);
    ASSERT_EQ(host->overlapCount(a), 1);
    // Keeps the host object alive after the close: its count is read below and the fixture's
    // pointer still owns it.
    host->setAutoDelete(false);
    host->close(0);
    EXPECT_EQ(host->overlapCount(a), 0);
}

}  // namespace

}  // namespace zad_poker_dialog_cover_test
