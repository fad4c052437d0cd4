// The insurance status panel on the table test skin's "/insurance_status_panel", fed by the table
// window's updateInsuranceStatus with game states of an insurance table: the players' lines, when
// the panel shows, and the pause countdown on its progress bar.

#include <QtTest/QTest>

#include "gui/skins_manager.h"
#include "scl/form.h"
#include "table/panels/insurance/insurance_status_panel.h"
#include "tests/table/panels/insurance/insurance_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_status_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::IInsuranceStatusPanel;

// Feeds hand-built game states to updateInsuranceStatus and checks what the status panel then
// shows: its text lines, whether it is hidden, its progress bar and its timer. A test builds a
// state with statusState, opens a panel inside a fresh host dialog, passes both on with the
// table's flags, and reads the result back through the small helpers below. Countdown seconds come
// from firing the panel's timer by hand, so the expected values follow from the number of fires.
// The host owns the panel and must stay alive while the panel pointer is used.
constexpr std::uint32_t kInsuranceTable = 0x4000;

// Adds the table's registered skin to the common fixture, and the two steps a test needs: host()
// first, then open() on the result.
class StatusPanelTest : public InsuranceFixture
{
public:
    void SetUp() override
    {
        // The base goes first: it creates the application object, the model and the helper that
        // the panels are given.
        InsuranceFixture::SetUp();
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/table/base").c_str());
        // The table's own skin, which the panel finds by the table's id.
        Poker::gui::CClientTableSkinsManager::instance()
            .getOrCreate(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable)))
            .loadSkin(root);
    }
    void TearDown() override
    {
        // Objects waiting for a deferred delete go now, while the skin managers, the helper and
        // the model still exist. The base, which resets the last two, therefore comes last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        InsuranceFixture::TearDown();
    }

    // HostBase picks the back end. The window is created and shown before a panel is placed in it,
    // and the caller must hold the returned pointer, because the host's destructor also destroys
    // the panels kept in it.
    template <typename HostBase>
    std::unique_ptr<HostDialog<HostBase>> host()
    {
        // Blank strings for the host: the panel must read the table's own skin.
        auto made = std::make_unique<HostDialog<HostBase>>(skin());
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return made;
    }

    // The kind has to fit the host's back end: 0 goes with CWidgetPokerDialog and 1 with
    // CQuickPokerDialog. The result belongs to the host and is null if no panel was made.
    template <typename HostBase>
    IInsuranceStatusPanel* open(HostDialog<HostBase>& host, std::int32_t kind)
    {
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                // The factory returns the status interface while the host wants IPokerPanel, so
                // the cast looks up the other interface of the same object; a null result stays
                // null.
                return dynamic_cast<Poker::gui::IPokerPanel*>(IInsuranceStatusPanel::createInstance(
                    kind, m_model.get(), nullptr, &host, m_helper.get(), 0));
            },
            false, false);
        host.keepPanel(made);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        return dynamic_cast<IInsuranceStatusPanel*>(made);
    }
};

// The panel must not be null, since the cast result is dereferenced at once; the tests assert this
// right after open().
Poker::scl::IWindow& formOf(IInsuranceStatusPanel* panel)
{
    return *dynamic_cast<Poker::scl::IWindow*>(panel);
}

std::string textOf(IInsuranceStatusPanel* panel)
{
    return panel->isTextValid() ? str(panel->text()->staticWindow()->text()) : "<none>";
}

// The validity check has to come first, because the phone variant has no bar to cast and
// dereference.
bool barShown(IInsuranceStatusPanel* panel)
{
    return panel->isProgressValid() && !dynamic_cast<Poker::scl::IWindow*>(panel->progress())->isHidden();
}

// A timer that the form does not have counts as not running.
bool timerRunning(IInsuranceStatusPanel* panel)
{
    Poker::scl::CTimer* timer = formOf(panel).timer(IInsuranceStatusPanel::kTimerId);
    return timer != nullptr && timer->isRunning();
}

// Clears the seat's insurance field and then writes the new value, so the other client flags
// survive. The value is not masked and must fit the field.
void setInsuranceState(Poker::CClientGameState& state, std::size_t seat, std::uint32_t insurance)
{
    state.seats[seat].clientFlags = (state.seats[seat].clientFlags & ~Poker::CClientSeat::kInsuranceMask) |
                                    (insurance << Poker::CClientSeat::kInsuranceShift);
}

// Seats 1 (alice, the client), 2 (carol), 4 (bob) and 5 (dave) sit at the table.
Poker::CClientGameState statusState(std::int32_t pause, std::vector<std::uint32_t> insurance, std::int32_t tableState = 1,
                                    std::int32_t pausedSec = 15)
{
    // The base state brings alice and bob, with seat 1 as the client; carol and dave are added
    // here.
    Poker::CClientGameState state = pausedState({0, 51, 22}, 1);
    state.tablePauseType = pause;
    state.tableState = tableState;
    state.pausedSec = static_cast<std::int16_t>(pausedSec);
    state.seats[2].id = 503;
    state.seats[2].nk = "carol";
    state.seats[5].id = 504;
    state.seats[5].nk = "dave";
    const std::size_t seats[] = {1, 2, 4, 5};
    // Values go to seats by position: {1, 1, 3, 0} gives seat 1 state 1, seat 2 state 1, seat 4
    // state 3 and seat 5 state 0. Values past the fourth are ignored.
    for (std::size_t i = 0; i < insurance.size() && i < 4; ++i) setInsuranceState(state, seats[i], insurance[i]);
    return state;
}

TEST_F(StatusPanelTest, GameStatesOfAnInsuranceTableGiveLinesVisibilityAndCountdown)
{
    // One input state with the table flags, and what the panel must look like after the update.
    struct Case
    {
        const char* name;
        Poker::CClientGameState state;
        std::uint32_t flags;
        bool shown;
        bool countdown;
        std::string text;
    };
    // The line that the loop puts in before the update. Finding it afterwards proves that the
    // lines were left as they were.
    const std::string earlier = "dave has decided";
    // In the first case seat 1 is the client's own and gives no line, seat 2 in state 1 reads
    // "carol is deciding", seat 4 in state 3 reads "bob declined", and seat 5 in state 0 gives
    // nothing.
    const Case cases[] = {
        // Insurance states of seats 1 (own), 2, 4, 5.
        {"insurance pause, own seat left out, seat order", statusState('I', {1, 1, 3, 0}), kInsuranceTable, true, true,
         "carol is deciding\nbob declined"},
        {"every state", statusState('I', {0, 3, 2, 1}), kInsuranceTable, true, true,
         "carol declined\nbob has decided\ndave is deciding"},
        {"no pause, client undecided", statusState('N', {0, 2, 0, 0}), kInsuranceTable, true, false, "carol has decided"},
        {"no pause, client decided", statusState('N', {2, 2, 0, 0}), kInsuranceTable, false, false, "carol has decided"},
        {"another pause", statusState('W', {0, 1, 0, 0}), kInsuranceTable, false, false, "carol is deciding"},
        {"no hand running", statusState('I', {0, 1, 0, 0}, 3), kInsuranceTable, false, false, "carol is deciding"},
        // No other seat in an insurance state: hidden, the lines stay.
        {"only the own seat", statusState('I', {1, 0, 0, 0}), kInsuranceTable, false, false, earlier},
        // A table without insurance: the window leaves the panel alone.
        {"no insurance bit", statusState('I', {0, 1, 1, 1}), 0, true, false, earlier},
    };
    for (const Case& c : cases)
    {
        // A new host and panel per case, so that no lines, visibility or running timer carry over.
        auto owner = host<Poker::gui::CWidgetPokerDialog>();
        IInsuranceStatusPanel* panel = open(*owner, 0);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()), "/insurance_status_panel");
        panel->addNotification("dave", 2);
        // Starts from a stopped countdown, which the case without the insurance bit must still
        // find after the update.
        panel->stopCountdown();
        Poker::forms::updateInsuranceStatus(*panel, c.state, c.flags);
        EXPECT_EQ(!formOf(panel).isHidden(), c.shown) << c.name;
        EXPECT_EQ(barShown(panel), c.countdown) << c.name;
        EXPECT_EQ(timerRunning(panel), c.countdown) << c.name;
        if (c.countdown)
        {
            // The value and the maximum both come from the state's pausedSec, 15 by default, so
            // the bar starts full.
            EXPECT_EQ(panel->progress()->value(), 15) << c.name;
            EXPECT_EQ(panel->progress()->maximum(), 15) << c.name;
        }
        EXPECT_EQ(textOf(panel), c.text) << c.name;
    }
}

TEST_F(StatusPanelTest, LinesJoinWithNewlinesAndUnknownStatesAddNothing)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    IInsuranceStatusPanel* panel = open(*owner, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel), "");
    // States 0 and 4 come before any valid line, so a stray newline would show up in the empty
    // text.
    panel->addNotification("x", 0);
    panel->addNotification("x", 4);
    EXPECT_EQ(textOf(panel), "");
    panel->addNotification("ann", 1);
    // An unknown state between two valid ones must not leave a blank line between them.
    panel->addNotification("x", 7);
    panel->addNotification("ben", 3);
    EXPECT_EQ(textOf(panel), "ann is deciding\nben declined");
    panel->clearNotifications();
    EXPECT_EQ(textOf(panel), "");
    // A pause countdown the server sends negative shows nothing left.
    Poker::CClientGameState state = statusState('I', {0, 1, 0, 0}, 1, -1);
    Poker::forms::updateInsuranceStatus(*panel, state, kInsuranceTable);
    EXPECT_EQ(panel->progress()->value(), 0);
}

// Runs the whole countdown on one back end. From 15, fifteen fires bring the value to 0 with the
// timer still running, and the sixteenth stops it.
template <typename HostBase, typename Fixture>
void countsDown(Fixture& test, std::int32_t kind, const char* name)
{
    auto owner = test.template host<HostBase>();
    IInsuranceStatusPanel* panel = test.open(*owner, kind);
    ASSERT_NE(panel, nullptr);
    Poker::forms::updateInsuranceStatus(*panel, statusState('I', {0, 1, 3, 0}), kInsuranceTable);
    ASSERT_TRUE(timerRunning(panel)) << name;
    // progress-timeout at (10, 90), 280 x 16: the bar's row over the background row.
    auto probe = [&](std::int32_t x) { return QColor(owner->grabbed().pixel(10 + x, 90 + 8)); };
    spinFor(50);
    QImage start = owner->grabbed();
    keepPicture(start, std::string("status_panel_") + name + "_15s");
    // Offset 270 of the 280 wide bar lies near its right end, so it has the bar's colour only
    // while the bar is almost full.
    EXPECT_EQ(probe(270), QColor("#20C0C0")) << name << ": full";
    for (std::int32_t left = 14; left >= 0; --left)
    {
        // Fired directly, so that the loop need not wait for real seconds.
        formOf(panel).timer(IInsuranceStatusPanel::kTimerId)->fire();
        EXPECT_EQ(panel->progress()->value(), left) << name;
        if (left == 5)
        {
            // Lets the event loop repaint before the picture is taken.
            spinFor(50);
            keepPicture(owner->grabbed(), std::string("status_panel_") + name + "_5s");
            // A third of 280 is left.
            EXPECT_EQ(probe(80), QColor("#20C0C0")) << name;
            // With 5 of 15 left the bar covers about 93 of 280 pixels, so offset 80 is still
            // filled and 110 is not.
            EXPECT_EQ(probe(110), QColor("#283848")) << name << ": the background shows";
        }
    }
    EXPECT_TRUE(timerRunning(panel)) << name << ": 0 is shown for a tick";
    // The sixteenth fire: the value stays at 0 instead of going negative.
    formOf(panel).timer(IInsuranceStatusPanel::kTimerId)->fire();
    EXPECT_EQ(panel->progress()->value(), 0) << name;
    EXPECT_FALSE(timerRunning(panel)) << name;
    spinFor(50);
    EXPECT_EQ(probe(5), QColor("#283848")) << name << ": empty";
    // The ticks must leave the lines alone.
    EXPECT_EQ(textOf(panel), "carol is deciding\nbob declined") << name;
}

TEST_F(StatusPanelTest, TheCountdownGoesFromFifteenToZeroAndStopsWidgets)
{
    countsDown<Poker::gui::CWidgetPokerDialog>(*this, 0, "widgets");
}

TEST_F(StatusPanelTest, TheCountdownGoesFromFifteenToZeroAndStopsQuick)
{
    countsDown<Poker::gui::CQuickPokerDialog>(*this, 1, "quick");
}

TEST_F(StatusPanelTest, ThePhoneVariantWithoutABarIgnoresTheCountdown)
{
    // Set before the panel is opened, which then takes the "_xphone" node.
    m_helper->setPhoneLayout(true);
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    IInsuranceStatusPanel* panel = open(*owner, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()), "/insurance_status_panel_xphone");
    EXPECT_FALSE(panel->isProgressValid());
    // Without a bar, starting must not set a timer going, and stopping must do no harm.
    panel->startCountdown(15);
    EXPECT_FALSE(timerRunning(panel));
    panel->stopCountdown();
    // The same state starts a countdown in the normal layout; here just the text may change.
    Poker::forms::updateInsuranceStatus(*panel, statusState('I', {0, 1, 0, 0}), kInsuranceTable);
    EXPECT_FALSE(timerRunning(panel));
    EXPECT_EQ(textOf(panel), "carol is deciding");
}

// Kinds on either side of the valid 0 and 1 must give null rather than fall back to one of the
// back ends.
TEST_F(StatusPanelTest, OnlyTheTwoBackEndsAreMade)
{
    EXPECT_EQ(IInsuranceStatusPanel::createInstance(2, m_model.get(), nullptr, nullptr, m_helper.get(), 0), nullptr);
    EXPECT_EQ(IInsuranceStatusPanel::createInstance(-1, m_model.get(), nullptr, nullptr, m_helper.get(), 0), nullptr);
}

}  // namespace

}  // namespace zad_insurance_status_panel_test
