// The poker table window's Chinese-poker panels on both back ends over the test skin: the window
// makes the hands results and combinations panels at a Chinese-poker table and again after a skin
// reload, the show and hide buttons switch the combinations panel, a plain table makes neither,
// and the combinations help reaches its panel from the poker window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QColor>
#include <QImage>
#include <QElapsedTimer>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/window.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/combinations/table_chinese_combinations_panel.h"
#include "table/panels/combinations/table_chinese_hands_results_panel.h"
#include "table/panels/combinations/table_combinations_help_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_chinese_panels_test
{

namespace
{

using Poker::forms::ITableChineseCombinationsPanel;
using Poker::forms::ITableChineseHandsResultsPanel;
using Poker::forms::ITableDialogCommon;

bool shown(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) && !ITableDialogCommon::windowOf(control)->isHidden();
}

// Shown and not on its way out (hiding is animated; the mark is set at once).
bool panelShown(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel) && panel->panelWindow() != nullptr &&
           panel->panelWindow()->isValid() && !panel->panelWindow()->isHidden() && !panel->hiding;
}

// Events are handled until `done` holds (the panels' show animations run on Qt's timers), at most
// five seconds.
template <typename Done>
bool settleUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The picture's colour at a point of the window, as "#rrggbb".
template <typename Window>
QString colourAt(Window& window, int x, int y)
{
    const QImage picture = pokertabletest::grabTableWindow(*static_cast<Poker::scl::IWindow*>(&window));
    if (picture.isNull() || !picture.rect().contains(x, y))
        return QString();
    return QColor(picture.convertToFormat(QImage::Format_RGB32).pixel(x, y)).name();
}

struct WidgetsEnd
{
    using Window = Poker::forms::CWidgetTableDialog;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableDialog;
    static constexpr const char* kName = "quick";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

template <typename End>
class PokerTableChinesePanelsTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    std::unique_ptr<Window> open(const Poker::CTableInfo& info)
    {
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        return window;
    }
    static void expectRealPanels(Window& window)
    {
        ASSERT_NE(window.chineseHandsResultsPanel, nullptr);
        ASSERT_NE(window.chineseCombinationsPanel, nullptr);
        EXPECT_NE(dynamic_cast<ITableChineseHandsResultsPanel*>(window.chineseHandsResultsPanel), nullptr);
        EXPECT_NE(dynamic_cast<ITableChineseCombinationsPanel*>(window.chineseCombinationsPanel), nullptr);
        EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(window.chineseCombinationsPanel));
    }

    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableChinesePanelsTest, BothEnds, EndNames);

// The window makes both panels from the skin, makes them again at a reload, and its show and hide
// buttons switch the combinations panel, each shown while it has something to do; the shown panel
// is drawn in the window at the show button.
TYPED_TEST(PokerTableChinesePanelsTest, AChineseTableMakesBothPanelsAndTheButtonsSwitchTheCombinations)
{
    pokertabletest::SkinWithout chineseOnTheTableNode("table_chinese");
    Poker::CTableInfo info = tablewindowtest::tableOf(2100);
    info.m_gameType = 'N';
    auto window = this->open(info);
    ASSERT_TRUE(window->isValid());
    this->expectRealPanels(*window);
    // A skin load makes new drawing data.
    const auto graphics = [&] { return dynamic_cast<Poker::gui::CTableGraphicsData*>(window->tableGraphicsData()); };
    ASSERT_NE(graphics(), nullptr);
    const auto refresh = [&]
    {
        window->expireRefreshClock();
        window->updateCaption();
    };
    // Nothing to arrange: neither button, the panel hidden.
    refresh();
    EXPECT_FALSE(panelShown(window->chineseCombinationsPanel));
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_FALSE(shown(window->m_btnHideChineseCombinations.get()));
    // A card to place: the show button, and its click shows the panel with the hide button.
    graphics()->rows[Poker::gui::CTableGraphicsData::kHandRow] = {12};
    refresh();
    EXPECT_TRUE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_FALSE(shown(window->m_btnHideChineseCombinations.get()));
    window->onClick(window->m_btnShowChineseCombinations.get());
    EXPECT_TRUE(panelShown(window->chineseCombinationsPanel));
    refresh();
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_TRUE(shown(window->m_btnHideChineseCombinations.get()));
    // Opened at the show button (400, 136): the show animation ends there and the panel's
    // background is drawn there.
    const Poker::scl::CPosition button =
        ITableDialogCommon::windowOf(window->m_btnShowChineseCombinations.get())->windowRect();
    Poker::scl::IWindow* panel = window->chineseCombinationsPanel->panelWindow();
    EXPECT_TRUE(settleUntil([&] { return panel->windowRect().y == button.y; }));
    EXPECT_EQ(panel->windowRect().x, button.x);
    EXPECT_EQ(colourAt(*window, button.x + 4, button.y + 40), "#1c2c3c");
    QImage picture = pokertabletest::grabTableWindow(*static_cast<Poker::scl::IWindow*>(window.get()));
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_chinese_" + TypeParam::kName + ".png");

    // A reload keeps it shown (at its skin place), with the hide button instead of the show button.
    window->reloadSkin(true);
    ASSERT_TRUE(window->isValid());
    this->expectRealPanels(*window);
    EXPECT_TRUE(panelShown(window->chineseCombinationsPanel));
    EXPECT_TRUE(shown(window->m_btnHideChineseCombinations.get()));
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_TRUE(settleUntil([&] { return colourAt(*window, 4, 40) == "#1c2c3c"; }));
    ASSERT_NE(graphics(), nullptr);
    graphics()->rows[Poker::gui::CTableGraphicsData::kHandRow] = {12};

    window->onClick(window->m_btnHideChineseCombinations.get());
    EXPECT_FALSE(panelShown(window->chineseCombinationsPanel));
    refresh();
    EXPECT_TRUE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_FALSE(shown(window->m_btnHideChineseCombinations.get()));
    // The panel stays for the next show.
    window->onClick(window->m_btnShowChineseCombinations.get());
    EXPECT_TRUE(panelShown(window->chineseCombinationsPanel));
    // Every card placed: the open panel keeps its hide button until its own refresh hides it;
    // then neither button is left.
    graphics()->rows[Poker::gui::CTableGraphicsData::kHandRow].clear();
    refresh();
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_TRUE(shown(window->m_btnHideChineseCombinations.get()));
    auto* own = dynamic_cast<Poker::gui::IPokerDialog*>(window->chineseCombinationsPanel);
    ASSERT_NE(own, nullptr);
    own->updateCaption();
    EXPECT_FALSE(panelShown(window->chineseCombinationsPanel));
    refresh();
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_FALSE(shown(window->m_btnHideChineseCombinations.get()));
}

// A table of another game makes neither panel nor their buttons, and the buttons' handler is safe
// without a panel.
TYPED_TEST(PokerTableChinesePanelsTest, APlainTableMakesNoChinesePanels)
{
    auto window = this->open(tablewindowtest::tableOf(2200));
    ASSERT_TRUE(window->isValid());
    EXPECT_EQ(window->chineseHandsResultsPanel, nullptr);
    EXPECT_EQ(window->chineseCombinationsPanel, nullptr);
    window->reloadSkin(true);
    EXPECT_EQ(window->chineseHandsResultsPanel, nullptr);
    EXPECT_EQ(window->chineseCombinationsPanel, nullptr);
    window->showChineseCombinations(true);
    window->showChineseCombinations(false);
    window->refreshCombinationsPanel();
    EXPECT_TRUE(window->isValid());
}

// The refresh at a Chinese-poker table: each clear button enabled while its row holds cards, and
// the hands results shown from the second hand of a batch of several on.
TYPED_TEST(PokerTableChinesePanelsTest, TheRefreshEnablesClearButtonsByRowAndShowsResultsWithinABatch)
{
    pokertabletest::SkinWithout chineseOnTheTableNode("table_chinese");
    Poker::CTableInfo info = tablewindowtest::tableOf(2400);
    info.m_gameType = 'N';
    auto window = this->open(info);
    ASSERT_TRUE(window->isValid());
    ASSERT_NE(window->chineseHandsResultsPanel, nullptr);
    Poker::scl::IWindow* results = window->chineseHandsResultsPanel->panelWindow();
    Poker::scl::IButton* clear[] = {window->m_btnClearFront.get(), window->m_btnClearMiddle.get(),
                                    window->m_btnClearBack.get()};
    for (Poker::scl::IButton* button : clear)
    {
        ASSERT_TRUE(ITableDialogCommon::isLive(button));
        ITableDialogCommon::windowOf(button)->setVisible(true);
    }
    struct Case
    {
        std::vector<std::vector<std::int32_t>> rows;
        std::uint32_t batchCount;
        std::uint32_t batchIndex;
        std::vector<bool> enabled;
        bool resultsShown;
    };
    const Case cases[] = {
        {{{}, {}, {}}, 0, 0, {false, false, false}, false},
        {{{3}, {}, {7, 8}}, 1, 1, {true, false, true}, false},
        {{{}, {5}, {}}, 3, 1, {false, true, false}, false},
        {{{1}, {2}, {4}}, 3, 2, {true, true, true}, true},
        {{{}, {}, {}}, 1, 2, {false, false, false}, false},
    };
    for (const Case& c : cases)
    {
        auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(window->tableGraphicsData());
        ASSERT_NE(graphics, nullptr);
        for (std::size_t row = 0; row < 3; ++row) graphics->rows[row] = c.rows[row];
        auto state = std::make_shared<Poker::CClientGameState>(info.m_seats);
        state->gameType = 'N';
        state->chineseBatchCount = c.batchCount;
        state->chineseBatchIndex = c.batchIndex;
        window->gameDataHelper()->setGameState(state);
        window->expireRefreshClock();
        window->updateCaption();
        const std::string name = std::to_string(c.batchIndex) + "/" + std::to_string(c.batchCount);
        for (std::size_t row = 0; row < 3; ++row)
            EXPECT_EQ(ITableDialogCommon::windowOf(clear[row])->isEnabled(), c.enabled[row]) << name << " row " << row;
        EXPECT_EQ(!results->isHidden(), c.resultsShown) << name;
    }
    // A hidden clear button is left as it is.
    ITableDialogCommon::windowOf(clear[0])->setVisible(false);
    ITableDialogCommon::windowOf(clear[0])->setEnabled(false);
    dynamic_cast<Poker::gui::CTableGraphicsData*>(window->tableGraphicsData())->rows[0] = {9};
    window->expireRefreshClock();
    window->updateCaption();
    EXPECT_FALSE(ITableDialogCommon::windowOf(clear[0])->isEnabled());
}

// The combinations help button's command opens the real help panel from the poker window and a
// second one hides it.
TYPED_TEST(PokerTableChinesePanelsTest, TheCombinationsHelpOpensItsPanel)
{
    auto window = this->open(tablewindowtest::tableOf(2300));
    ASSERT_TRUE(window->isValid());
    window->toggleCombinationsHelp();
    QCoreApplication::processEvents();
    Poker::gui::IPokerPanel* help = window->m_combinationsHelpPanel;
    ASSERT_NE(help, nullptr);
    EXPECT_NE(dynamic_cast<Poker::forms::ITableCombinationsHelpPanel*>(help), nullptr);
    EXPECT_TRUE(panelShown(help));
    window->toggleCombinationsHelp();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panelShown(help));
}

}  // namespace

}  // namespace zad_table_dialog_chinese_panels_test
