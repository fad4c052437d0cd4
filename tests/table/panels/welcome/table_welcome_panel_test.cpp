// The welcome panel on the table test skin's "/table_welcome_panel": the greeting with the seated
// player's name, how long it stays (the node's "timeout"), and the ways it goes away, on both
// back ends.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "app/ui_idiom.h"
#include "scl/form.h"
#include "scl/timer.h"
#include "table/panels/welcome/table_welcome_panel.h"
#include "tests/table/panels/combinations/panel_host_support.h"

namespace
{

using namespace insurancetest;
using Poker::forms::ITableWelcomePanel;

// Gives the tests a shown host and a welcome panel on it, over either the table test skin or a
// small one written on the spot. Its own members are public so that the free function templates
// below can call them.
class WelcomePanelTest : public InsuranceFixture
{
public:
    template <typename HostBase>
    std::unique_ptr<HostDialog<HostBase>> host(SkinAccess access)
    {
        return paneltest::shownHost<HostBase>(access);
    }
    // The panel is placed on the host, so the host must stay alive while the returned pointer is
    // used. Tests check the pointer for null before going on.
    template <typename HostBase>
    ITableWelcomePanel* open(HostDialog<HostBase>& owner)
    {
        return paneltest::placedPanel<ITableWelcomePanel>(
            owner, [&] { return ITableWelcomePanel::createInstance(owner, m_helper.get()); });
    }

    // A skin of one welcome node with the given attributes, beside the table skin.
    SkinAccess tinySkin(const std::string& attributes)
    {
        // EXPECT is used because a fatal ASSERT cannot return from a function with a result. The
        // file is truncated on opening, so each call replaces the skin of the one before.
        EXPECT_TRUE(m_dir.isValid());
        QFile file(m_dir.path() + "/res.xml");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The attributes are pasted into the start tag as they are and must bring their own
        // quotes, for example timeout="8000". The host's node is included because the owner is
        // opened from the same skin.
        const std::string xml = "<res><icon/><insurance_host><pos x=\"0\" y=\"0\" w=\"400\" h=\"300\"/></insurance_host>"
                                "<table_welcome_panel " + attributes +
                                "><pos x=\"0\" y=\"0\" w=\"200\" h=\"80\"/>"
                                "<st_message><pos x=\"4\" y=\"4\" w=\"190\" h=\"30\" abs=\"true\"/></st_message>"
                                "<btn_close><pos x=\"60\" y=\"40\" w=\"80\" h=\"24\" abs=\"true\"/></btn_close>"
                                "</table_welcome_panel></res>";
        file.write(xml.c_str());
        // Closing flushes the buffered text to disk before the loader reads it.
        file.close();
        // The loader reads through this provider, so the root is set first.
        m_tinyProvider.setRoot(CStringUtf8(m_dir.path().toUtf8().constData()));
        m_tinyLoader.load(Poker::gui::joinPaths(CStringUtf8(m_dir.path().toUtf8().constData()), "res.xml"));
        // The result points into the fixture, and the loader is reused. A host from an earlier
        // call should be gone before the next call reloads it.
        return SkinAccess{&m_tinyLoader, &m_strings};
    }

    QTemporaryDir m_dir;
    Poker::gui::CResFSDataProvider m_tinyProvider;
    // Declared after the provider whose address it takes, so it is also destroyed before it.
    Poker::gui::CResLoader m_tinyLoader{&m_tinyProvider, nullptr};
};

// Dereferences the cast without a check, so the panel must not be null.
Poker::scl::IWindow& formOf(ITableWelcomePanel* panel)
{
    return *dynamic_cast<Poker::scl::IWindow*>(panel);
}

// Gives -1 for a missing or stopped timer, which keeps it apart from a real interval of 0.
std::int32_t timerMs(ITableWelcomePanel* panel)
{
    Poker::scl::CTimer* timer = formOf(panel).timer(ITableWelcomePanel::kTimerId);
    return timer != nullptr && timer->isRunning() ? timer->intervalMs() : -1;
}

std::string messageOf(ITableWelcomePanel* panel)
{
    return str(panel->message()->staticWindow()->text());
}

// Seat 1 is the client's (alice) unless no seat is given.
Poker::CClientGameState seatedState(std::uint32_t clientIdx)
{
    // Starts from a paused table and lifts the pause.
    Poker::CClientGameState state = pausedState({}, clientIdx);
    state.tablePauseType = Poker::CClientGameStateBase::kNoPause;
    // The greeting is expected to say "alice", so this different name shows that it is not taken
    // from "dn".
    state.seats[1].dn = "Alice A.";
    return state;
}

// The panel ends with this result once it has gone.
template <typename HostBase>
void expectClosedWith(HostDialog<HostBase>& owner, ITableWelcomePanel* panel, std::int32_t result)
{
    // Reads the panel after it was closed, relying on the object still existing while it is marked
    // as hiding.
    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    auto* pokerPanel = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    EXPECT_TRUE(pokerPanel->hiding);
    EXPECT_EQ(form->modalResult(), result);
    (void)owner;
}

template <typename HostBase>
void greetsAndCloses(WelcomePanelTest& test)
{
    // The state arrives before the panel is made, so the client's seat is already known when the
    // greeting is composed.
    test.receive(seatedState(1));
    auto owner = test.host<HostBase>(test.skin());
    ITableWelcomePanel* panel = test.open(*owner);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(messageOf(panel), "Welcome to the table, alice!");
    EXPECT_EQ(timerMs(panel), 3000);
    // 400 ms is well short of the 3000 ms timeout, so the panel is still up for the picture.
    spinFor(400);
    keepPicture(owner->grabbed(), std::string("welcome_panel_") + (formOf(panel).kind() == 0 ? "widgets" : "quick"));

    // Timer 6398 hides the panel with 0.
    formOf(panel).timer(ITableWelcomePanel::kTimerId)->fire();
    // Firing the timer by hand spares the test the three-second wait.
    expectClosedWith(*owner, panel, 0);
}

TEST_F(WelcomePanelTest, GreetsTheSeatedPlayerAndGoesAfterThreeSecondsWidgets)
{
    greetsAndCloses<Poker::gui::CWidgetPokerDialog>(*this);
}

TEST_F(WelcomePanelTest, GreetsTheSeatedPlayerAndGoesAfterThreeSecondsQuick)
{
    greetsAndCloses<Poker::gui::CQuickPokerDialog>(*this);
}

TEST_F(WelcomePanelTest, ThePhoneNodeAsksForEightSecondsAndHasNoTextBackground)
{
    // The idiom decides which node the panel takes, so it is set before the host and panel are
    // created.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    receive(seatedState(1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(skin());
    ITableWelcomePanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName(), CStringUtf8("/table_welcome_panel_xphone"));
    EXPECT_EQ(timerMs(panel), 8000);
    // Without a text background a press anywhere leaves the panel.
    QTest::mouseClick(dynamic_cast<QWidget*>(formOf(panel).object()), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(dynamic_cast<Poker::gui::IPokerPanel*>(panel)->hiding);
}

TEST_F(WelcomePanelTest, TimeoutAttributesOfTheSkin)
{
    struct Case
    {
        const char* attributes;
        std::int32_t ms;
    };
    // A value counts only if the whole text is a number from 0 up that fits. Words, trailing
    // letters as in "12ms", an empty value, -5 and 99999999999, which is beyond 32 bits, all fall
    // back to 3000. Zero is valid and is kept.
    const Case cases[] = {
        {"timeout=\"8000\"", 8000},   {"", 3000},          {"timeout=\"soon\"", 3000},
        {"timeout=\"12ms\"", 3000},   {"timeout=\"\"", 3000}, {"timeout=\"-5\"", 3000},
        {"timeout=\"99999999999\"", 3000}, {"timeout=\"0\"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The host is destroyed at the end of each pass, before the next row reloads the shared
        // loader.
        auto owner = host<Poker::gui::CWidgetPokerDialog>(tinySkin(c.attributes));
        ITableWelcomePanel* panel = open(*owner);
        ASSERT_NE(panel, nullptr);
        // Compares the timeout the panel worked out, not the state of its timer.
        EXPECT_EQ(panel->timeoutMs(), c.ms);
    }
}

TEST_F(WelcomePanelTest, WithoutAnOwnSeatTheMessageKeepsTheSkinsTextAndStillCloses)
{
    receive(seatedState(Poker::CClientGameStateBase::kNoSeat));
    auto owner = host<Poker::gui::CQuickPokerDialog>(skin());
    ITableWelcomePanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    // Without a seat there is no name to greet, and no greeting with a gap in it appears. The
    // timer below runs as usual.
    EXPECT_EQ(messageOf(panel), "");
    EXPECT_EQ(timerMs(panel), 3000);
    formOf(panel).timer(ITableWelcomePanel::kTimerId)->fire();
    expectClosedWith(*owner, panel, 0);
}

TEST_F(WelcomePanelTest, TheCloseButtonGivesMinusOneAndAPressOutsideTheTextZero)
{
    receive(seatedState(1));
    {
        // Each way of closing gets its own host and panel, because a closed panel cannot show the
        // second result.
        auto owner = host<Poker::gui::CWidgetPokerDialog>(skin());
        ITableWelcomePanel* panel = open(*owner);
        ASSERT_NE(panel, nullptr);
        // The button's -1 tells a deliberate close from the 0 of the timer and of an outside
        // press.
        panel->onClick(panel->closeButton());
        expectClosedWith(*owner, panel, -1);
    }
    {
        auto owner = host<Poker::gui::CWidgetPokerDialog>(skin());
        ITableWelcomePanel* panel = open(*owner);
        ASSERT_NE(panel, nullptr);
        auto* widget = dynamic_cast<QWidget*>(formOf(panel).object());
        ASSERT_NE(widget, nullptr);
        // Inside the text background (8, 8, 244 x 44): nothing.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 20));
        // The background spans x 8 to 252 and y 8 to 52, so (20, 20) is inside.
        EXPECT_FALSE(dynamic_cast<Poker::gui::IPokerPanel*>(panel)->hiding);
        // Below it: hidden with 0.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 90));
        // The point (4, 90) is left of 8 and below 52, so it misses the background in both
        // directions.
        expectClosedWith(*owner, panel, 0);
    }
}

}  // namespace
