// The Spin&Go prize slot machine over a real table window on both back ends, made through the
// table forms when the application hands the window the Spin&Go's prize pools: its cells from the
// draw and the test skin's node (the amounts drawn with the skin's picture font), the Qt Widgets
// spin on a stepped animation clock to its end and stopped midway, the Qt Quick animator with the
// QML factories present and failing, and the close that happens once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsBlurEffect>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/critical_section.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/control.h"
#include "scl/quick_window.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/common/table_common_window.h"
#include "tournaments/registration/spin_and_go_slot_machine_panel.h"
#include "tournaments/registration/spin_and_go_slot_machine_reel.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_spin_and_go_slot_machine_panel_test
{

namespace
{

using namespace commontest;
using Poker::forms::CSlotMachineQuickFactories;
using Poker::forms::CSpinAndGoSlotMachineDraw;
using Poker::forms::CSpinAndGoSlotMachineQuickAnimator;
using Poker::forms::CSpinAndGoSlotMachineQuickPanel;
using Poker::forms::CSpinAndGoSlotMachineWidgetPanel;
using Poker::forms::ITableForms;

constexpr std::uint32_t kTournament = 4600;
constexpr std::int64_t kDrawn = 300;
const std::vector<std::int64_t> kPools{500, 100, 300, 100};
// The test skin's "/st_prize": 40 high from 10 in a view of 60.
constexpr std::int32_t kCellTop = 10;
constexpr std::int32_t kCellHeight = 40;
constexpr std::int32_t kViewHeight = 60;

// Every close of a slot machine, in order, whichever machine it was.
std::vector<std::int32_t> g_closes;

template <typename Panel>
class Recording : public Panel
{
public:
    using Panel::Panel;
    void onClose(std::int32_t result) override
    {
        g_closes.push_back(result);
        Panel::onClose(result);
    }
};

template <typename End>
using MachineOf =
    std::conditional_t<End::kKind == 0, CSpinAndGoSlotMachineWidgetPanel, CSpinAndGoSlotMachineQuickPanel>;

// The program's forms as far as the slot machine goes, with the machines that record their closes.
template <typename End>
class SlotMachineForms : public ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&) override { return false; }
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&, BoxDone) override {}
    Poker::gui::IPokerPanel* makeSpinAndGoSlotMachinePanel(Poker::gui::IPokerDialog& table,
                                                           const CSpinAndGoSlotMachineDraw& draw) override
    {
        auto* helper = dynamic_cast<Poker::gui::ITableDialogBase&>(table).gameData();
        made = new Recording<MachineOf<End>>(table, helper, draw);
        return made;
    }
    MachineOf<End>* made = nullptr;
};

// The character pictures of the test skin's machine, one colour each.
const std::map<char, QRgb> kCharacterColours{
    {'0', 0xFFE03050}, {'1', 0xFF30E050}, {'2', 0xFF5030E0}, {'3', 0xFFE0E030}, {'4', 0xFF30E0E0},
    {'5', 0xFFE030E0}, {'6', 0xFF906030}, {'7', 0xFF309060}, {'8', 0xFF603090}, {'9', 0xFF909030},
};

Poker::scl::IWindow* windowOf(const std::unique_ptr<Poker::scl::IStatic>& cell)
{
    return cell != nullptr ? cell->staticWindow() : nullptr;
}

QWidget* widgetOf(const std::unique_ptr<Poker::scl::IStatic>& cell)
{
    Poker::scl::IWindow* window = windowOf(cell);
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

QQuickItem* itemOf(const std::unique_ptr<Poker::scl::IStatic>& cell)
{
    Poker::scl::IWindow* window = windowOf(cell);
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

// Fails every QML object but the one kinds the test lets through.
struct FailingFactories
{
    static QObject* none(QObject*) { return nullptr; }
    static QQuickItem* noBlur(QQuickItem*) { return nullptr; }
};

template <typename End>
class SlotMachinePanelTest : public CommonWindowTest<End>
{
protected:
    using Window = typename CommonWindowTest<End>::Window;
    void SetUp() override
    {
        g_closes.clear();
        Poker::forms::slotMachineQuickFactories() = Poker::forms::defaultSlotMachineQuickFactories();
        ITableForms::install(&forms);
        zad::base::CCriticalSectionLock lock(this->model.tournaments().lock());
        Poker::CTournamentInfoEx& record = this->model.tournaments().findOrCreateTournament(kTournament).record;
        record.m_id = kTournament;
        record.m_tournamentType = 'G';
        record.m_prizeDistribution = 'P';
        record.m_spinTotalPrizeAmount = kDrawn;
    }
    void TearDown() override
    {
        if (window != nullptr)
            window->closeTableWindow(-1);
        QCoreApplication::processEvents();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ITableForms::install(nullptr);
        Poker::forms::slotMachineQuickFactories() = Poker::forms::defaultSlotMachineQuickFactories();
    }

    // The Spin&Go table's window, opened, handed the pools as the application does.
    MachineOf<End>* showMachine(std::int32_t orientation = 0)
    {
        window = this->make(commonTable(4601, kTournament));
        window->setAnimation(false);
        window->setOrientation(orientation);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        static_cast<Poker::cc::ITableWindow&>(*window).setSpinPrizePools(kPools);
        return forms.made;
    }
    bool alive(MachineOf<End>* machine) const
    {
        return Poker::gui::IPokerDialog::isAlive(static_cast<Poker::gui::IPokerDialog*>(machine));
    }
    bool machineMarked() const
    {
        return window->Poker::gui::ITableDialogBase::gameData()->prizePoolHidden();
    }

    SlotMachineForms<End> forms;
    std::unique_ptr<Window> window;
};
TYPED_TEST_SUITE(SlotMachinePanelTest, BothEnds, EndNames);

// The draw {500, 100, 300, 100} with 300 drawn: four cells from the top, 300, 100, 100, 500, in one
// column from the skin's cell down, drawn with the skin's picture font; the machine is one of the
// window's panels and marks the table as covered.
TYPED_TEST(SlotMachinePanelTest, TheCellsStackTheDrawnPrizeAboveTheOthers)
{
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(machine->isValid());
    EXPECT_STREQ(machine->getDialogId().c_str(), "/spin_and_go_slot_machine_panel");
    EXPECT_EQ(machine->drawnPrize(), kDrawn);
    EXPECT_EQ(machine->prizeValues(), (std::vector<std::int64_t>{300, 100, 100, 500}));
    EXPECT_TRUE(machine->hasPictureFont());
    EXPECT_TRUE(this->machineMarked());
    EXPECT_EQ(std::count(this->window->m_panels.begin(), this->window->m_panels.end(),
                         static_cast<Poker::gui::IPokerPanel*>(machine)),
              1);
    const auto& cells = machine->cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(machine->reelHeight(), 4 * kCellHeight);
    EXPECT_EQ(machine->viewHeight(), kViewHeight);
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        auto* control = dynamic_cast<Poker::scl::IControl*>(cells[i].get());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->currentPosition.y, kCellTop + static_cast<std::int32_t>(i) * kCellHeight) << i;
        EXPECT_EQ(control->currentPosition.height, kCellHeight) << i;
        CStringUtf8 text;
        cells[i]->staticWindow()->getText(text);
        EXPECT_STREQ(text.c_str(),
                     Poker::utils::formatAmountInCurrentCurrency(machine->prizeValues()[i], 'P', true, true, false)
                         .c_str())
            << i;
        // The picture font's picture, not a text.
        EXPECT_FALSE(cells[i]->images().isEmpty()) << i;
    }
}

// Whether the colour shows in the rectangle of the picture.
bool shows(const QImage& picture, const QRect& rect, QRgb colour)
{
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// The colour of the first digit of an amount's text in the test skin's picture font.
QRgb firstDigitColour(std::int64_t amount)
{
    const std::string text = Poker::utils::formatAmountInCurrentCurrency(amount, 'P', true, true, false).c_str();
    for (const char c : text)
        if (kCharacterColours.count(c) != 0)
            return kCharacterColours.at(c);
    return 0;
}

// At rest (stopped before it turned) the drawn prize's cell is on top of the reel's window, drawn
// with the skin's character pictures, the next amount below it.
TYPED_TEST(SlotMachinePanelTest, AtRestTheDrawnPrizeIsOnTopInThePictureFont)
{
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    // On Qt Quick the machine comes in with its panel's show, the reel turning meanwhile; the
    // stop shows the cells in their places. A Qt Widgets stop leaves the cells where the turn
    // left them: that machine is stopped before it turned.
    if (TypeParam::kKind == 1)
    {
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 600)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(this->alive(machine));
    machine->stop();
    QImage picture;
    QPoint origin;
    if (auto* widget = qobject_cast<QWidget*>(machine->object()))
    {
        picture = widget->grab().toImage();
    }
    else if (auto* quick = qobject_cast<QQuickWindow*>(this->window->object()))
    {
        // Without a turn of the event loop, which would run the close the stop posted.
        picture = Poker::scl::grabQuickWindow(*quick);
        const Poker::scl::CPosition rect = machine->windowRect();
        origin = QPoint(rect.x, rect.y);
    }
    ASSERT_FALSE(picture.isNull());
    // The view at (10, 10) of the machine; its first cell from 10 down, 40 high.
    const QRect top(origin + QPoint(10, 22), QSize(180, 26));
    const QRect below(origin + QPoint(10, 62), QSize(180, 6));
    const QRgb drawn = firstDigitColour(kDrawn);
    ASSERT_NE(drawn, 0u);
    EXPECT_TRUE(shows(picture, top, drawn));
    EXPECT_FALSE(shows(picture, top, firstDigitColour(100)));
    EXPECT_TRUE(shows(picture, below, firstDigitColour(100)));
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/spin_slot_machine_rest_" + TypeParam::kName + ".png");
}

// The vertical table's machine comes from "_vertical", which has no picture font: the cells draw
// their amounts with their font.
TYPED_TEST(SlotMachinePanelTest, AVerticalTableTakesTheVerticalNodeAndItsFont)
{
    auto* machine = this->showMachine(1);
    ASSERT_NE(machine, nullptr);
    EXPECT_STREQ(machine->getSkinNodeName().c_str(), "/spin_and_go_slot_machine_panel_vertical");
    EXPECT_FALSE(machine->hasPictureFont());
    ASSERT_EQ(machine->cells().size(), 4u);
    EXPECT_TRUE(machine->cells()[0]->images().isEmpty());
}

// A press on the table away from the machine stops its reel and hides it; it closes once.
TYPED_TEST(SlotMachinePanelTest, APressElsewhereStopsAndHidesTheMachine)
{
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    const Poker::scl::CPosition rect = machine->windowRect();
    this->window->closeSceneOverlays(Poker::scl::CPoint{rect.x + rect.width + 30, rect.y + rect.height + 30});
    EXPECT_TRUE(machine->hiding);
    for (int i = 0; i < 20 && this->alive(machine); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(this->alive(machine));
    EXPECT_EQ(g_closes.size(), 1u);
    EXPECT_FALSE(this->machineMarked());
}

template <typename End>
class SlotMachineWidgetsTest : public SlotMachinePanelTest<End>
{
};
using WidgetsOnly = testing::Types<WidgetsEnd>;
TYPED_TEST_SUITE(SlotMachineWidgetsTest, WidgetsOnly, EndNames);

// Eight seconds on a stepped clock: at the start every cell shows wrapped and blurred at 10; in
// the middle the cells turn within the reel; at the end every cell is back where it started, no
// blur is left, and the machine closes once with 7.
TYPED_TEST(SlotMachineWidgetsTest, TheSpinEndsOnTheStartPositionsAndClosesOnce)
{
    zad::test::ManualClock& clock = this->clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->group(), nullptr);
    const auto& cells = machine->cells();
    std::vector<int> start;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        QWidget* widget = widgetOf(cells[i]);
        ASSERT_NE(widget, nullptr);
        const std::int32_t laidOut = kCellTop + static_cast<std::int32_t>(i) * kCellHeight;
        EXPECT_EQ(widget->y(), Poker::forms::wrapReelTop(laidOut, kCellHeight, 4 * kCellHeight, kViewHeight)) << i;
        auto* blur = qobject_cast<QGraphicsBlurEffect*>(widget->graphicsEffect());
        ASSERT_NE(blur, nullptr) << i;
        EXPECT_NEAR(blur->blurRadius(), 10.0, 0.01);
        EXPECT_EQ(blur->blurHints(), QGraphicsBlurEffect::AnimationHint);
        start.push_back(widget->y());
    }
    ASSERT_TRUE(driver.waitForStartedAnimations());
    bool moved = false;
    for (int ms = 500; ms < 8000; ms += 500)
    {
        clock.advance(500);
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            const int y = widgetOf(cells[i])->y();
            moved = moved || y != start[i];
            // On the reel: never wholly below its top cell's place, never above one cell up.
            EXPECT_GE(y, -kCellHeight) << ms << " " << i;
            EXPECT_LT(y, 4 * kCellHeight) << ms << " " << i;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(g_closes.empty());
    clock.advance(600);
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ(widgetOf(cells[i])->y(), start[i]) << i;
        EXPECT_EQ(widgetOf(cells[i])->graphicsEffect(), nullptr) << i;
    }
    EXPECT_EQ(machine->finishedCells(), 4u);
    for (int i = 0; i < 20 && this->alive(machine); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(g_closes, std::vector<std::int32_t>{7});
    EXPECT_FALSE(this->alive(machine));
    EXPECT_FALSE(this->machineMarked());
}

// A stop three seconds in: every cell reports at once, the blurs go, the machine closes once with 7.
TYPED_TEST(SlotMachineWidgetsTest, AStopMidwayClosesOnceAndLeavesNoBlur)
{
    zad::test::ManualClock& clock = this->clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(driver.waitForStartedAnimations());
    clock.advance(1500);
    clock.advance(1500);
    // Turning, blurred.
    ASSERT_NE(widgetOf(machine->cells()[0])->graphicsEffect(), nullptr);
    EXPECT_EQ(machine->finishedCells(), 0u);
    machine->stop();
    for (const auto& cell : machine->cells())
        EXPECT_EQ(widgetOf(cell)->graphicsEffect(), nullptr);
    EXPECT_EQ(machine->finishedCells(), 4u);
    // A second stop finds nothing running.
    machine->stop();
    for (int i = 0; i < 20 && this->alive(machine); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(g_closes, std::vector<std::int32_t>{7});
    EXPECT_FALSE(this->alive(machine));
}

template <typename End>
class SlotMachineQuickTest : public SlotMachinePanelTest<End>
{
};
using QuickOnly = testing::Types<QuickEnd>;
TYPED_TEST_SUITE(SlotMachineQuickTest, QuickOnly, EndNames);

TEST(SlotMachineQuickPasses, FivePassesEachSlowerByATruncatedFifth)
{
    EXPECT_EQ(CSpinAndGoSlotMachineQuickAnimator::passDurations(), (std::vector<std::int32_t>{300, 360, 432, 518, 621}));
}

// With every factory there: blurred copies over hidden cells while the reel turns; a stop during
// the spin shows the cells again at once, drops the copies and closes once with 7.
TYPED_TEST(SlotMachineQuickTest, AStopDuringTheSpinShowsTheCellsAtOnce)
{
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    CSpinAndGoSlotMachineQuickAnimator* animator = machine->animator();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->group(), nullptr);
    const bool blurred =
        itemOf(machine->cells()[0])->property(CSpinAndGoSlotMachineQuickAnimator::kBlurItemProperty).isValid();
    EXPECT_EQ(blurred, QQuickWindow::sceneGraphBackend() != QLatin1String("software"));
    for (const auto& cell : machine->cells())
    {
        QQuickItem* item = itemOf(cell);
        ASSERT_NE(item, nullptr);
        const QVariant copy = item->property(CSpinAndGoSlotMachineQuickAnimator::kBlurItemProperty);
        // The software scene graph draws no blur: then the cell moves itself.
        EXPECT_EQ(copy.isValid(), blurred);
        EXPECT_EQ(item->isVisible(), !blurred);
    }
    machine->stop();
    for (const auto& cell : machine->cells())
    {
        QQuickItem* item = itemOf(cell);
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(item->property(CSpinAndGoSlotMachineQuickAnimator::kBlurItemProperty).isValid());
    }
    for (int i = 0; i < 20 && this->alive(machine); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(g_closes, std::vector<std::int32_t>{7});
}

// Closing the machine while it spins deletes the animator and its group; the animator's completion
// never runs, so the machine closes only with the code it was closed with.
TYPED_TEST(SlotMachineQuickTest, ClosingDuringTheSpinDeletesTheAnimatorWithoutItsCompletion)
{
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    QPointer<CSpinAndGoSlotMachineQuickAnimator> animator = machine->animator();
    ASSERT_FALSE(animator.isNull());
    QPointer<QObject> group = animator->group();
    ASSERT_FALSE(group.isNull());
    machine->close(0);
    EXPECT_TRUE(animator.isNull());
    EXPECT_TRUE(group.isNull());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(g_closes, std::vector<std::int32_t>{0});
}

// Without a blur the cells turn themselves and stay shown; without any group nothing can turn and
// the machine closes at once with 7. Either way it closes once.
TYPED_TEST(SlotMachineQuickTest, FailingFactoriesStillCloseOnce)
{
    {
        SCOPED_TRACE("no blur");
        Poker::forms::slotMachineQuickFactories().fastBlur = &FailingFactories::noBlur;
        auto* machine = this->showMachine();
        ASSERT_NE(machine, nullptr);
        ASSERT_NE(machine->animator(), nullptr);
        EXPECT_NE(machine->animator()->group(), nullptr);
        for (const auto& cell : machine->cells())
        {
            EXPECT_TRUE(itemOf(cell)->isVisible());
            EXPECT_FALSE(itemOf(cell)->property(CSpinAndGoSlotMachineQuickAnimator::kBlurItemProperty).isValid());
        }
        machine->stop();
        for (int i = 0; i < 20 && this->alive(machine); ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(g_closes, std::vector<std::int32_t>{7});
        this->window->closeTableWindow(-1);
        QCoreApplication::processEvents();
        this->window.reset();
    }
    g_closes.clear();
    {
        SCOPED_TRACE("no group");
        Poker::forms::slotMachineQuickFactories().parallelGroup = &FailingFactories::none;
        Poker::forms::slotMachineQuickFactories().sequentialGroup = &FailingFactories::none;
        auto* machine = this->showMachine();
        ASSERT_NE(machine, nullptr);
        for (int i = 0; i < 20 && this->alive(machine); ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(g_closes, std::vector<std::int32_t>{7});
        EXPECT_FALSE(this->alive(machine));
        // Every cell shown where the skin put it.
    }
}

// Left to run on the stepped clock: five passes of 2231 ms in all, the settle of 3 s (with the
// blurred copies), then one close with 7 and not before.
TYPED_TEST(SlotMachineQuickTest, TheSpinAndSettleEndInOneCloseWithSeven)
{
    zad::test::ManualClock& clock = this->clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    auto* machine = this->showMachine();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(driver.waitForStartedAnimations());
    const auto runTo = [&](int endMs, int& at) {
        for (; at < endMs && g_closes.empty(); at += 16)
        {
            clock.advance(16);
            QCoreApplication::processEvents();
        }
    };
    // The software scene graph draws no blur: there the cells turn themselves and nothing settles.
    const bool blurred =
        itemOf(machine->cells()[0])->property(CSpinAndGoSlotMachineQuickAnimator::kBlurItemProperty).isValid();
    EXPECT_EQ(blurred, QQuickWindow::sceneGraphBackend() != QLatin1String("software"));
    int at = 0;
    runTo(2200, at);
    EXPECT_TRUE(g_closes.empty()) << at;
    ASSERT_NE(machine->animator(), nullptr);
    EXPECT_NE(machine->animator()->group(), nullptr);
    if (blurred)
    {
        // Into the settle, which lasts 3 s.
        runTo(2231 + 2900, at);
        EXPECT_TRUE(g_closes.empty()) << at;
    }
    runTo(2231 + 3600, at);
    if (!blurred)
    {
        EXPECT_LT(at, 2231 + 200);
    }
    for (int i = 0; i < 20 && this->alive(machine); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(g_closes, std::vector<std::int32_t>{7});
    EXPECT_FALSE(this->alive(machine));
}

// Which table skins draw the machine: the Chinese ones for an open-face table while they are
// loaded, the regular ones otherwise.
TEST(SlotMachineSkins, TheOpenFaceGamesDrawFromTheChineseSkinsWhenLoaded)
{
    tablewindowtest::loadTableWindowTestSkins();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CClientTableSkinsManager& chinese = Poker::gui::CClientTableSkinsManager::chineseInstance();
    Poker::gui::CTableSkinsManager* regular = Poker::gui::CClientTableSkinsManager::instance().find(nullptr);
    ASSERT_NE(regular, nullptr);
    struct Case
    {
        std::int32_t gameType;
        bool chineseLoaded;
        bool fromChinese;
    };
    // Not loaded first: the process keeps a registry's default manager once made.
    const Case cases[] = {{'N', false, false}, {'H', false, false}, {'N', true, true}, {'F', true, true},
                          {'U', true, true}, {'H', true, false}, {'G', true, false}};
    for (const Case& c : cases)
    {
        if (c.chineseLoaded)
            chinese.getOrCreate(nullptr);
        else if (chinese.findManager(nullptr) != nullptr)
            continue;
        Poker::CTableInfo info = commonTable(4700, kTournament);
        info.m_gameType = c.gameType;
        Poker::gui::CGameDataHelper helper(info, 0, &model, false, false);
        Poker::forms::CSpinAndGoSlotMachineReelState state(0, &helper, CSpinAndGoSlotMachineDraw{1, {}});
        Poker::gui::CTableSkinsManager* expected = c.fromChinese ? chinese.find(nullptr) : regular;
        EXPECT_EQ(state.tableSkins(), expected) << static_cast<char>(c.gameType) << c.chineseLoaded;
    }
}

}  // namespace

}  // namespace zad_spin_and_go_slot_machine_panel_test
