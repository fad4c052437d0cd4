// The Chinese-poker and rapid table bars: the cash-table bar on their own nodes, with their own
// controls and captions, reporting ticks to the lobby without posting and following no
// notification.
#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "lobby/filters/check_box_filter_panels.h"
#include "lobby/filters/chinese_tables_filter_panel.h"
#include "lobby/filters/currency_filter_alternate_panel.h"
#include "lobby/filters/rapid_table_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "services/settings.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chinese_and_rapid_filter_panels_test
{

namespace
{

using filterform::str;
using Poker::forms::CChineseTablesFilterPanel;
using Poker::forms::CRapidTableFilterPanel;
using Poker::forms::CTablesFilterPanel;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterTables;

// A null control is a fatal failure here, but the ASSERT returns from this helper only and the
// calling test runs on. Tests that need the result of a click, such as an open pop-up, therefore
// assert it again themselves.
void click(const Poker::scl::IWindow* control)
{
    ASSERT_NE(control, nullptr);
    filterform::clickControl(*control);
}

// The texts of the bar's labels that have a window, in child order.
std::vector<std::string> labelTexts(Poker::gui::IPokerPanel& bar)
{
    std::vector<std::string> texts;
    for (Poker::scl::IWindow* child : bar.panelWindow()->childWindows())
    {
        // A control can exist without a window, as the rapid bar's players button does, so a label
        // counts only if isValid() holds. Labels with an empty text are left out, and what remains
        // are the captions a player could read.
        if (dynamic_cast<Poker::scl::IStatic*>(child) != nullptr && child->isValid() && !child->text().empty())
            texts.push_back(str(child->text()));
    }
    return texts;
}

// Holds every bar a test makes until TearDown, so that several bars can be alive at once, on one
// filter or on different ones. The bars go before the base fixture is torn down, because they were
// made with its host and its model.
class TableListBarsTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
    }
    void TearDown() override
    {
        for (Poker::gui::IPokerPanel*& bar : m_bars)
            host().destroyPanel(bar);
        m_bars.clear();
        FilterFormTest::TearDown();
    }

    template <typename Bar>
    Bar& make(TTFilterTables& filter)
    {
        // The host runs the factory itself, and the new bar gets the recording callback in its
        // constructor. The type check below uses EXPECT because the ASSERT macros return without a
        // value and cannot stand in a function that returns a reference.
        Poker::gui::IPokerPanel* made = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new Bar(&model(), nullptr, [this](TTFilter* f) { reported.push_back(f); });
            },
            false, false);
        auto* bar = dynamic_cast<Bar*>(made);
        EXPECT_NE(bar, nullptr);
        m_bars.push_back(made);
        bar->showWindow(true);
        bar->setFilter(&filter);
        return *bar;
    }

    // The filters handed to the bars' callback, in call order. All bars of a test write to this
    // one list, and the pointers are compared by identity, so an entry tells which filter was
    // reported.
    std::vector<TTFilter*> reported;

private:
    std::vector<Poker::gui::IPokerPanel*> m_bars;
};

// The two buy-in types are set before make(), so the button's text comes from the filter handed
// over there. After the clear the caption is asked for directly, since nothing has told the bar to
// renew the text on its button.
TEST_F(TableListBarsTest, TheChineseBarHasTheUnitLabelAndItsOwnBuyInCaption)
{
    TTFilterTables& filter = TTFilterTables::chineseInstance();
    filter.m_minBuyInTypes = {3, 1};
    auto& bar = make<CChineseTablesFilterPanel>(filter);
    EXPECT_EQ(str(bar.getSkinNodeName()), "/chinese_tables_filter_panel");
    // The skin's "/lbl_buy_in" below this bar is not the bar's.
    const std::vector<std::string> labels = labelTexts(bar);
    // Finding "Unit" also proves that labelTexts() does see this bar's labels; without it the
    // missing "Buy-in" below could just mean an empty list.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Unit"), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Buy-in"), labels.end());
    EXPECT_EQ(str(bar.buyInButton()->text()), "Units: Top, Mid");
    filter.m_minBuyInTypes.clear();
    EXPECT_EQ(str(bar.buyInButtonCaption()), "Units: Any buy-in");
    // The blinds and players buttons are the cash bar's.
    EXPECT_EQ(str(bar.blindsButtonCaption()), "Blinds: All stakes");
    EXPECT_TRUE(bar.playersButton()->isValid());
    EXPECT_TRUE(bar.hidePlayMoneyBox()->isValid());

    // The buy-in pop-up lists the cash bar's classes under the Chinese caption.
    click(bar.buyInButton());
    auto* buyIns = dynamic_cast<Poker::forms::CTableBuyInFilterPanel*>(bar.openPopup());
    ASSERT_NE(buyIns, nullptr);
    // The filter was cleared after the bar's button was written, yet the close button reads "Any
    // buy-in": the pop-up's caption is worked out when it opens, not copied from the old button
    // text "Units: Top, Mid".
    EXPECT_EQ(str(buyIns->closeButton()->text()), "Units: Any buy-in");

    // The idiom changes while the bar is alive, which shows that the node name is worked out at
    // each call and not kept from construction.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(str(bar.getSkinNodeName()), "/chinese_tables_filter_panel_xphone");
}

TEST_F(TableListBarsTest, ATickIsSavedAndReportedButPostsNothingAndNotificationsLeaveTheBarsAlone)
{
    struct Case
    {
        const char* name;
        // A reference to a shared instance, so what a case changes stays changed after it. The two
        // cases name different instances, and each instance saves under its own key prefix.
        TTFilterTables& filter;
        const char* key;
        bool chinese;
    } cases[] = {
        {"chinese", TTFilterTables::chineseOFInstance(), "Filters/ChineseOFTables/HideEmpty", true},
        {"rapid", TTFilterTables::instance(), "Filters/Tables/HideEmpty", false},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both records are emptied before make(), not after it. The single report and the empty
        // post list expected after the click thus also prove that building the bar and giving it
        // its filter neither report nor post.
        reported.clear();
        takePosted();
        // The two bar types are siblings and have no common type for the conditional operator.
        // Casting one branch to the base class lets the other convert to it.
        CTablesFilterPanel& bar = c.chinese ? static_cast<CTablesFilterPanel&>(make<CChineseTablesFilterPanel>(c.filter))
                                            : make<CRapidTableFilterPanel>(c.filter);
        click(bar.hideEmptyBox());
        EXPECT_TRUE(c.filter.m_hideEmpty);
        // The fallback is false, so true can only come from a stored value.
        EXPECT_TRUE(Poker::cc::CSettings().getBool(c.key, false));
        EXPECT_EQ(c.filter.m_useAdvancedOptions, c.filter.anyCriterionSet());
        EXPECT_EQ(reported, (std::vector<TTFilter*>{&c.filter}));
        EXPECT_TRUE(takePosted().empty());

        // A change made elsewhere, then 64 and 79: the bar stays as it was.
        c.filter.m_hideFull = true;
        c.filter.m_stakeTypes = {4};
        // Taken from the button itself, because the text must be shown to stay the same whatever
        // it was. Stake type 4 would turn it into "Blinds: Low", as the end of the loop shows.
        const std::string blinds = str(bar.blindsButton()->text());
        bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTablesFilterChanged));
        bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTCurrencyList));
        EXPECT_FALSE(bar.hideFullBox()->isChecked());
        EXPECT_EQ(str(bar.blindsButton()->text()), blinds);
        // The lobby giving the filter again brings it up to date.
        bar.setFilter(&c.filter);
        EXPECT_TRUE(bar.hideFullBox()->isChecked());
        EXPECT_EQ(str(bar.blindsButton()->text()), "Blinds: Low");
    }
}

TEST_F(TableListBarsTest, TheRapidBarHasAGameTypeButtonAndNoPlayersOrPlayMoneyControls)
{
    TTFilterTables& filter = TTFilterTables::instance();
    auto& bar = make<CRapidTableFilterPanel>(filter);
    EXPECT_EQ(str(bar.getSkinNodeName()), "/rapid_tables_filter_panel");
    // The skin has both below this bar's node; the bar makes neither.
    EXPECT_FALSE(bar.playersButton()->isValid());
    EXPECT_FALSE(bar.hidePlayMoneyBox()->isValid());
    ASSERT_TRUE(bar.gameTypeButton()->isValid());
    EXPECT_TRUE(bar.blindsButton()->isValid());
    EXPECT_TRUE(bar.buyInButton()->isValid());
    const std::vector<std::string> labels = labelTexts(bar);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Game"), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Seats"), labels.end());

    EXPECT_EQ(str(bar.gameTypeButton()->text()), "Any game");
    // Converter texts in code order ('H' 72 before 'O' 79), no template around them.
    filter.m_gameTypes = {'O', 'H'};
    EXPECT_EQ(str(bar.gameTypeButtonCaption()), "Hold'em, Omaha");
    bar.setFilter(nullptr);
    // Without a filter the caption is empty, which differs from "Any game", the caption of a
    // filter with no type chosen.
    EXPECT_EQ(str(bar.gameTypeButtonCaption()), "");
    bar.setFilter(&filter);

    // The game-type pop-up edits the tables filter; its closing renews the caption and reports.
    filter.m_gameTypes.clear();
    click(bar.gameTypeButton());
    auto* games = dynamic_cast<Poker::forms::CGameTypeFilterPanel*>(bar.openPopup());
    ASSERT_NE(games, nullptr);
    click(games->box(1));  // Omaha
    // The tick writes 'O' to the filter while the pop-up is still open. The bar's button is
    // checked only after the closing, and by then there is exactly one report for tick and closing
    // together.
    EXPECT_EQ(filter.m_gameTypes, (TTFilter::IntSet{'O'}));
    click(games->closeButton());
    // The pop-up need not be gone when the click returns, so the test runs the event loop until
    // the bar has let go of it. The caption and the report are read after that.
    ASSERT_TRUE(filterform::spinUntil([&] { return bar.openPopup() == nullptr; }));
    EXPECT_EQ(str(bar.gameTypeButton()->text()), "Omaha");
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    EXPECT_TRUE(Poker::cc::CSettings().contains("Filters/Tables/GameTypes"));
}

// Drawn offscreen on the test skin: the ticked box shows its picture's checked row, and where the
// skin places a hide-play-money box below the rapid bar's node the bar's background shows.
TEST_F(TableListBarsTest, TheTickedBoxShowsItsCheckedRowAndTheRapidBarDrawsNoPlayMoneyBox)
{
    const std::vector<Poker::skingen::SamplePoint> check =
        filterform::manifestSamples("skins/client/base/img/readers/filter_check.png");
    // Entry 0 is the unchecked row and entry 1 the checked one; both are indexed below, so a
    // manifest of another size must stop the test here.
    ASSERT_EQ(check.size(), 2U);
    const QRgb background = QColor("#ECE4D4").rgb();
    TTFilterTables& filter = TTFilterTables::instance();
    // Hide-empty stays unticked, so one picture shows both rows: entry 0 for the first box and
    // entry 1 for the second.
    filter.m_hideFull = true;
    filter.m_hidePlayMoney = true;
    for (const bool rapid : {false, true})
    {
        SCOPED_TRACE(rapid);
        CTablesFilterPanel& bar = rapid ? static_cast<CTablesFilterPanel&>(make<CRapidTableFilterPanel>(filter))
                                        : make<CChineseTablesFilterPanel>(filter);
        filterform::spinFor(100);
        const QImage shot = qobject_cast<QWidget*>(bar.object())->grab().toImage();
        shot.save(rapid ? "rapid_tables_filter_panel.png" : "chinese_tables_filter_panel.png");
        // The argument is a box's left edge, so at(120) reads x = 120 + check[0].x at y = 42. Only
        // the colour differs between the rows: either one is drawn at the same place in the box.
        // The trip through QColor makes the pixel opaque, as the expected colours are.
        const auto at = [&](int x) { return QColor(shot.pixel(x + check[0].x, 32 + 10)).rgb(); };
        EXPECT_EQ(at(4), check[0].colour) << "hide empty";
        EXPECT_EQ(at(120), check[1].colour) << "hide full";
        EXPECT_EQ(at(236), rapid ? background : check[1].colour) << "hide play money";
        bar.showWindow(false);
    }
}

TEST_F(TableListBarsTest, TheRapidBarsCurrencyListIsOfKindOneTheChineseBarsOfKindZero)
{
    // Set before the bars are made, so that they are built for the phone idiom, where the currency
    // button opens the alternate list.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    TTFilterTables& filter = TTFilterTables::instance();
    auto& rapid = make<CRapidTableFilterPanel>(filter);
    auto& chinese = make<CChineseTablesFilterPanel>(TTFilterTables::chineseInstance());
    const struct
    {
        CTablesFilterPanel* bar;
        std::int32_t kind;
    } cases[] = {{&rapid, 1}, {&chinese, 0}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(c.bar->currencyButton()->isValid());
        click(c.bar->currencyButton());
        auto* list = dynamic_cast<Poker::forms::CCurrencyFilterAlternatePanel*>(c.bar->openPopup());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->listKind(), c.kind);
        // Passing null closes the pop-up. The loop waits until it is gone before the other bar,
        // which is alive all the while, opens its own.
        c.bar->showPopup(nullptr);
        ASSERT_TRUE(filterform::spinUntil([&] { return c.bar->openPopup() == nullptr; }));
    }
}

}  // namespace

}  // namespace zad_chinese_and_rapid_filter_panels_test
