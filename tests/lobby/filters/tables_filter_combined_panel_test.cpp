/*
 * Checks the phone version of the combined cash table bar, whose table size and hide options are
 * touch lists inside the bar instead of pop-ups. The tests act as the list's owner would: they ask
 * the bar for cell data with fillCell(), hand it clicks with onCellClick() and pass it
 * notifications by hand. Row texts and marks are then compared with the shared cash filter, the
 * settings, the callback list and the posted notifications. The last test compares the marks in a
 * grabbed picture with colours from the skin manifest.
 */
#include "lobby/filters/tables_filter_combined_panel.h"

#include <QColor>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "scl/widget_static.h"
#include "scl/widget_touched_list_view.h"
#include "services/settings.h"
#include "skingen/skin_image_manifest.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tables_filter_combined_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::forms::CTablesFilterCombinedPanel;
using Poker::forms::IFilterPanel;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterTables;

// The skin's combined cash bar with the two lists of its own is the phone node.
class CombinedTablesBarTest : public filterform::FilterFormTest
{
protected:
    // The idiom picks the skin node when a bar is built, so it has to be set before a test calls
    // make().
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    }
    void TearDown() override
    {
        if (m_bar != nullptr)
            host().destroyPanel(m_bar);
        FilterFormTest::TearDown();
    }

    // Holds one bar at a time: a second call destroys the first, and references to it are dead
    // from then on.
    CTablesFilterCombinedPanel& make()
    {
        if (m_bar != nullptr)
            host().destroyPanel(m_bar);
        m_bar = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                // The first callback collects the reported filters; the second takes a panel and
                // does nothing in these tests.
                return new CTablesFilterCombinedPanel(
                    &model(), nullptr, [this](TTFilter* f) { reported.push_back(f); },
                    [](IFilterPanel*) {});
            },
            false, false);
        auto* bar = dynamic_cast<CTablesFilterCombinedPanel*>(m_bar);
        EXPECT_NE(bar, nullptr);
        bar->setFilter(&TTFilterTables::instance());
        return *bar;
    }
    // Each row's text, with "*" when it is marked (its check picture the second row's).
    static std::vector<std::string> rows(CTablesFilterCombinedPanel& bar, Poker::scl::ITouchedListView* list)
    {
        std::vector<std::string> texts;
        for (std::int32_t row = 0; row < bar.getCellCount(list); ++row)
        {
            Poker::scl::CTouchedListViewCellData data;
            // The data comes straight from the bar, so the rows are current even if the list has
            // not repainted since the last change.
            bar.fillCell(list, row, 0, false, data);
            // The two check pictures are cells of one matrix: a marked row shows the second.
            const Poker::scl::CPosition cell = data.item("leftImage")->image.sourceRect();
            const Poker::scl::CPosition second = bar.checkImages().at(0, 1).sourceRect();
            // If both pictures had the same y, the comparison below could not tell a marked row by
            // it, so the difference is checked first.
            EXPECT_NE(bar.checkImages().at(0, 0).sourceRect().y, second.y);
            const bool marked = cell.y == second.y && cell.x == second.x;
            texts.push_back(str(data.item("leftText")->text) + (marked ? "*" : ""));
        }
        return texts;
    }

    std::vector<TTFilter*> reported;

private:
    Poker::gui::IPokerPanel* m_bar = nullptr;
};

TEST_F(CombinedTablesBarTest, TheSizeListHasAnAnyRowFromTwoSizesOnAndFollowsTheRules)
{
    allowSeats({6});
    CTablesFilterCombinedPanel& bar = make();
    EXPECT_EQ(str(bar.getSkinNodeName()), "/tables_filter_combined_panel_xphone");
    EXPECT_EQ(bar.tableSizeList()->controlId(), CTablesFilterCombinedPanel::kTableSizeListId);
    EXPECT_EQ(bar.hideOptionsList()->controlId(), CTablesFilterCombinedPanel::kHideOptionsListId);
    EXPECT_EQ(str(bar.tableSizeCaption()->text()), "Table size");
    EXPECT_EQ(str(bar.hideOptionsCaption()->text()), "Hide tables");
    // A single size leaves nothing to choose between, so there is no any-size row and row 0 is the
    // size itself.
    EXPECT_EQ(rows(bar, bar.tableSizeList()), (std::vector<std::string>{"6"}));

    // A rules configuration with three sizes arrives.
    allowSeats({2, 6, 9});
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTRulesConfig));
    EXPECT_EQ(rows(bar, bar.tableSizeList()), (std::vector<std::string>{"Any size*", "2", "6", "9"}));
    allowSeats({});
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTRulesConfig));
    EXPECT_TRUE(rows(bar, bar.tableSizeList()).empty());
    // An empty list has no row 0, and -1 stands for a row without a size.
    EXPECT_EQ(bar.tableSizeOfRow(0), -1);

    // The new lists fold with the base's, behind them and in the skin's order.
    const std::vector<Poker::scl::IWindow*>& folded = bar.sectionControls();
    for (Poker::scl::IWindow* control : std::vector<Poker::scl::IWindow*>{
             bar.tableSizeCaption(), bar.tableSizeList(), bar.hideOptionsCaption(), bar.hideOptionsList()})
        EXPECT_NE(std::find(folded.begin(), folded.end(), control), folded.end());
    EXPECT_GT(bar.sectionOffset(), 0);
    // The same argument folds the section here and unfolds it on the next call, so it does not
    // name the wanted state.
    bar.toggleSection(false);
    EXPECT_TRUE(bar.tableSizeList()->isHidden());
    EXPECT_TRUE(bar.hideOptionsList()->isHidden());
    bar.toggleSection(false);
    EXPECT_FALSE(bar.hideOptionsList()->isHidden());
}

TEST_F(CombinedTablesBarTest, RowClicksEditTheSizesAndTheHideFlags)
{
    allowSeats({2, 6, 9});
    TTFilterTables& filter = TTFilterTables::instance();
    CTablesFilterCombinedPanel& bar = make();
    takePosted();
    Poker::scl::ITouchedListView* sizes = bar.tableSizeList();
    Poker::scl::ITouchedListView* hide = bar.hideOptionsList();
    // The steps build on each other, so their order matters: after 6 and 9 are marked, the second
    // click on row 2 leaves 9 alone. Clicking the any-size row when it is already marked, or a row
    // past the end such as 7 or 2, is not effective and must change, post and report nothing.
    const struct
    {
        Poker::scl::ITouchedListView* list;
        std::int32_t row;
        bool effective;
        std::vector<std::string> sizeRows;
        std::vector<std::string> hideRows;
    } steps[] = {
        {sizes, 2, true, {"Any size", "2", "6*", "9"}, {"Hide full", "Hide empty"}},
        {sizes, 3, true, {"Any size", "2", "6*", "9*"}, {"Hide full", "Hide empty"}},
        {sizes, 2, true, {"Any size", "2", "6", "9*"}, {"Hide full", "Hide empty"}},
        {sizes, 0, true, {"Any size*", "2", "6", "9"}, {"Hide full", "Hide empty"}},
        {sizes, 0, false, {"Any size*", "2", "6", "9"}, {"Hide full", "Hide empty"}},
        {sizes, 7, false, {"Any size*", "2", "6", "9"}, {"Hide full", "Hide empty"}},
        {hide, 0, true, {"Any size*", "2", "6", "9"}, {"Hide full*", "Hide empty"}},
        {hide, 1, true, {"Any size*", "2", "6", "9"}, {"Hide full*", "Hide empty*"}},
        {hide, 0, true, {"Any size*", "2", "6", "9"}, {"Hide full", "Hide empty*"}},
        {hide, 2, false, {"Any size*", "2", "6", "9"}, {"Hide full", "Hide empty*"}},
    };
    std::size_t calls = 0;
    for (const auto& s : steps)
    {
        // Calls the handler directly, which allows row numbers that no mouse click on the list
        // could give.
        bar.onCellClick(s.list, s.row, 0, Poker::scl::CPoint());
        const std::string where = (s.list == sizes ? "size row " : "hide row ") + std::to_string(s.row);
        EXPECT_EQ(rows(bar, sizes), s.sizeRows) << where;
        EXPECT_EQ(rows(bar, hide), s.hideRows) << where;
        // An effective click posts exactly one notification; takePosted() also empties the list
        // for the next step.
        EXPECT_EQ(takePosted(), s.effective ? std::vector<std::int32_t>{Poker::cdm::NTTablesFilterChanged}
                                            : std::vector<std::int32_t>{})
            << where;
        // Gives the event loop time before the reports are counted, so a late or doubled report
        // would show up in this step.
        filterform::spinFor(30);
        calls += s.effective ? 1 : 0;
        EXPECT_EQ(reported.size(), calls) << where;
    }
    EXPECT_TRUE(filter.m_hideEmpty);
    // Each default is the opposite of the expected value, so a key that was never written fails
    // the check. Hide full was switched on and off again, hide empty stayed on.
    EXPECT_TRUE(Poker::cc::CSettings().getBool("Filters/Tables/HideEmpty", false));
    EXPECT_FALSE(Poker::cc::CSettings().getBool("Filters/Tables/HideFull", true));
    EXPECT_EQ(filter.m_useAdvancedOptions, filter.anyCriterionSet());

    // Changes made elsewhere show on 64 and 66 (the list reads the model when it repaints).
    filter.m_hideFull = true;
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTLobbyFiltersChanged));
    EXPECT_EQ(rows(bar, hide), (std::vector<std::string>{"Hide full*", "Hide empty*"}));
}

// Point 0 gives the colour of an unmarked box and point 1 that of a marked one; an unknown path
// gives an empty vector.
std::vector<Poker::skingen::SamplePoint> checkColours()
{
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(file.readAll().toStdString()))
    {
        if (spec.path == "skins/client/base/img/readers/item_checkbox.png")
            return Poker::skingen::samplePoints(spec);
    }
    return {};
}

TEST_F(CombinedTablesBarTest, TheNewListsShowTheirMarks)
{
    allowSeats({2, 6, 9});
    TTFilterTables& filter = TTFilterTables::instance();
    // Set before make(), so the bar is built with these marks and needs no notification.
    filter.m_maxPlayers = {6};
    filter.m_hideEmpty = true;
    CTablesFilterCombinedPanel& bar = make();
    bar.showPanel();
    filterform::spinFor(800);
    const std::vector<Poker::skingen::SamplePoint> colours = checkColours();
    ASSERT_EQ(colours.size(), 2U);
    const QImage shot = host().widget()->grab().toImage();
    shot.save("tables_filter_combined_panel.png");
    // Rows are 20 pixels high and the box starts 2 pixels inside its row. The remainder brings the
    // sample's y into one 16 pixel picture, so a y of 24 would count as 8. Row 2 of the size list
    // is then read at 280 + 40 + 2 + 8 = 330.
    auto boxColour = [&](int listX, int listY, int row) {
        return QColor(shot.pixel(listX + 2 + colours[0].x, listY + row * 20 + 2 + colours[0].y % 16)).rgb();
    };
    // The rows are any size, 2, 6 and 9, so the set {6} marks row 2.
    const int sizeMarks[] = {0, 0, 1, 0};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(boxColour(8, 280, row), sizeMarks[row] ? colours[1].colour : colours[0].colour) << "size row " << row;
    // The hide list starts at y 382, with hide full in row 0 and hide empty 20 pixels below it.
    EXPECT_EQ(boxColour(8, 382, 0), colours[0].colour) << "hide full";
    EXPECT_EQ(boxColour(8, 382, 1), colours[1].colour) << "hide empty";
}

}  // namespace

}  // namespace zad_tables_filter_combined_panel_test
