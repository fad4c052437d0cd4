/*
 * Opens the filter pop-up panels in a host window, clicks their boxes with real mouse events and
 * checks the filter fields, box states, texts and closing that follow. make() destroys the former
 * panel before it builds the next, so a reference from an earlier make() is dead after a later
 * one. The panels edit the shared filter singletons, so a choice made in one panel is still there
 * when the next is built in the same test. The seat list and the phone idiom are set before
 * make(), because the boxes are built from them.
 */
#include "lobby/filters/check_box_filter_panels.h"

#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "services/settings.h"
#include "skingen/skin_image_manifest.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_check_box_filter_panels_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::utils::TTFilter;
using Set = TTFilter::IntSet;

// Gives null both for a null window and for one whose object is not a widget.
QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// A player's click on a box.
void click(Poker::scl::CWidgetCheckBox* box)
{
    QWidget* widget = widgetOf(box);
    ASSERT_NE(widget, nullptr);
    // Aims 8 pixels in from the left at half height, where the box's picture stands, so the length
    // of its text does not matter.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
}

class PopupTest : public filterform::FilterFormTest
{
protected:
    void TearDown() override
    {
        // The panel lives in the host, so it has to go before the base class takes its own state
        // down.
        destroy();
        FilterFormTest::TearDown();
    }

    // Builds a panel of the given type through the host, as a pop-up is made in use, and shows it.
    // The arguments are the filter pointers, which the constructor takes between the host and the
    // caption.
    template <typename Panel, typename... Args>
    Panel& make(Args... args)
    {
        destroy();
        Poker::gui::IPokerPanel* made = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                // The last argument is the caption that the panel's close button shows.
                return new filterform::Skinned<Panel>(skin(), &model(), nullptr, &host(), args..., "Blinds: all");
            },
            false, false);
        m_panel = made;
        auto* panel = dynamic_cast<Panel*>(made);
        EXPECT_NE(panel, nullptr);
        panel->showWindow(true);
        return *panel;
    }
    void destroy()
    {
        if (m_panel != nullptr)
            host().destroyPanel(m_panel);
    }
    // Writes the seats as a mini-config document and loads it into the model. A later call
    // replaces the list even while a panel is open, which the shrinking list test relies on.
    void allowSeats(const std::vector<int>& seats)
    {
        std::string list = "<property-uint-list name=\"TableAllowedSeats\">";
        for (int seat : seats)
            list += "<item value=\"" + std::to_string(seat) + "\"/>";
        list += "</property-uint-list>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options/><rate-table/>" + list + "</mini-config>").c_str()));
        model().miniConfig().load(document.root());
    }

    // One number for each box in the panel's order, 1 for checked, so a whole panel compares with
    // one list.
    template <typename Panel>
    std::vector<int> states(const Panel& panel)
    {
        std::vector<int> result;
        for (std::size_t i = 0; i < panel.boxCount(); ++i)
            result.push_back(panel.box(i)->isChecked() ? 1 : 0);
        return result;
    }
    template <typename Panel>
    std::vector<std::string> texts(const Panel& panel)
    {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < panel.boxCount(); ++i)
            result.push_back(str(panel.box(i)->text()));
        return result;
    }

private:
    // The panel made last; it is destroyed through the host, not deleted here.
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

TEST_F(PopupTest, BlindsBoxesToggleTheirClassAndAllEmptiesTheSet)
{
    // Boxes: all, low (4), medium (3), high (2), ultra (1).
    const struct
    {
        Set before;
        std::vector<int> shown;
        std::size_t clicked;
        Set after;
        // The class of a box is 5 minus its index. In the fifth case {2, 3} checks boxes 3 and 2,
        // and a click on box 4 adds class 1, giving {1, 2, 3}. In the last case the click removes
        // the only class, and the empty set checks box 0 again.
        std::vector<int> states;
    } cases[] = {
        {{}, {1, 0, 0, 0, 0}, 1, {4}, {0, 1, 0, 0, 0}},
        {{4}, {0, 1, 0, 0, 0}, 1, {}, {1, 0, 0, 0, 0}},
        {{}, {1, 0, 0, 0, 0}, 0, {}, {1, 0, 0, 0, 0}},
        {{2, 3}, {0, 0, 1, 1, 0}, 0, {}, {1, 0, 0, 0, 0}},
        {{2, 3}, {0, 0, 1, 1, 0}, 4, {1, 2, 3}, {0, 0, 1, 1, 1}},
        {{2}, {0, 0, 0, 1, 0}, 3, {}, {1, 0, 0, 0, 0}},
    };
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    for (const auto& c : cases)
    {
        // The set has to be written before the panel is made, since the panel takes its first
        // states from it.
        filter.m_stakeTypes = c.before;
        auto& panel = make<Poker::forms::CTableBlindsFilterPanel>(&filter);
        EXPECT_EQ(str(panel.getSkinNodeName()), "/table_blinds_panel");
        ASSERT_EQ(panel.boxCount(), 5U);
        EXPECT_EQ(states(panel), c.shown) << c.clicked;
        click(panel.box(c.clicked));
        EXPECT_EQ(filter.m_stakeTypes, c.after) << c.clicked;
        EXPECT_EQ(states(panel), c.states) << c.clicked;
        EXPECT_FALSE(panel.hiding) << "the panel stays open";
    }
    // A click changes only the filter in memory, so no key may have appeared in the settings.
    EXPECT_FALSE(Poker::cc::CSettings().contains("Filters/Tables/StakeTypes")) << "the owner saves, not the panel";
    EXPECT_EQ(texts(make<Poker::forms::CTableBlindsFilterPanel>(&filter)),
              (std::vector<std::string>{"All stakes", "Low", "Medium", "High", "Ultra"}));
}

TEST_F(PopupTest, TheOtherSetPanelsEditTheirOwnFields)
{
    Poker::utils::TTFilterTournaments& tournaments = Poker::utils::TTFilterTournaments::instance();
    Poker::utils::TTFilterTables& tables = Poker::utils::TTFilterTables::instance();
    {
        // Freeroll is 5 in the same set as the blinds panel's classes.
        auto& panel = make<Poker::forms::CTournamentBuyInFilterPanel>(&tournaments);
        // Box 1 stands for 5 and box 2 for 4, so the blinds classes sit one box further on than in
        // the blinds panel.
        click(panel.box(1));
        click(panel.box(2));
        EXPECT_EQ(tournaments.m_stakeTypes, (Set{4, 5}));
        EXPECT_EQ(states(panel), (std::vector<int>{0, 1, 1, 0, 0, 0}));
        EXPECT_EQ(str(panel.box(0)->text()), "All stakes") << "the blinds panel's key";
    }
    {
        // The optional ultra box is missing from the skin: its window is gone, the rest work.
        auto& panel = make<Poker::forms::CTableBuyInFilterPanel>(&tables);
        // A box without a node still keeps its index, so box 3 means class 2 here as it does in
        // the blinds panel.
        EXPECT_FALSE(panel.box(4)->isValid());
        click(panel.box(3));
        EXPECT_EQ(tables.m_minBuyInTypes, (Set{2}));
        click(panel.box(0));
        EXPECT_TRUE(tables.m_minBuyInTypes.empty());
    }
    {
        // 'R' belongs to box 4. The click on box 1 adds 'l' beside it, so a state set beforehand
        // survives the edit.
        tournaments.m_tournamentStates = {'R'};
        auto& panel = make<Poker::forms::CTournamentStateFilterPanel>(&tournaments);
        EXPECT_FALSE(panel.box(6)->isValid()) << "no /chk_sng in the skin";
        EXPECT_EQ(states(panel), (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));
        click(panel.box(1));
        EXPECT_EQ(tournaments.m_tournamentStates, (Set{'l', 'R'}));
    }
    {
        auto& panel = make<Poker::forms::CTournamentBuyInTypeFilterPanel>(&tournaments);
        click(panel.box(2));
        EXPECT_EQ(tournaments.m_buyInTypes, (Set{2}));
    }
}

TEST_F(PopupTest, ASatelliteChoiceIsWrittenAndClosesThePanel)
{
    Poker::utils::TTFilterTournaments& filter = Poker::utils::TTFilterTournaments::instance();
    auto& panel = make<Poker::forms::CTournamentSatelliteFilterPanel>(&filter);
    EXPECT_TRUE(panel.radio(0)->isChecked());
    // This radio is already checked, so the click is no change of choice and must neither write
    // nor close.
    click(panel.radio(0));
    EXPECT_FALSE(panel.hiding) << "the chosen radio raises nothing";
    click(panel.radio(2));
    EXPECT_EQ(filter.m_satelliteType, 2);
    EXPECT_TRUE(panel.hiding);
    // Written past the panel, to show that a new panel checks the radio whose index is the stored
    // value.
    filter.m_satelliteType = 1;
    auto& again = make<Poker::forms::CTournamentSatelliteFilterPanel>(&filter);
    EXPECT_EQ(std::vector<bool>({again.radio(0)->isChecked(), again.radio(1)->isChecked(), again.radio(2)->isChecked()}),
              std::vector<bool>({false, true, false}));
    click(again.radio(0));
    EXPECT_EQ(filter.m_satelliteType, 0);
}

TEST_F(PopupTest, TableSizesFollowTheServersSeatList)
{
    // The boxes are made from this list: box 0 is for any size, and box n carries the n-th seat
    // count.
    allowSeats({2, 6, 9});
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    auto& panel = make<Poker::forms::CTableSizeFilterPanel>(&filter);
    EXPECT_EQ(texts(panel), (std::vector<std::string>{"Any size", "2", "6", "9"}));
    EXPECT_EQ(states(panel), (std::vector<int>{1, 0, 0, 0}));
    click(panel.box(2));
    // Box 2 carries the second seat count, 6; the set holds seat counts, not box indexes.
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{6}));
    EXPECT_EQ(states(panel), (std::vector<int>{0, 0, 1, 0}));
    click(panel.box(3));
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{6, 9}));
    click(panel.box(0));
    EXPECT_TRUE(filter.m_maxPlayers.empty());
    EXPECT_EQ(states(panel), (std::vector<int>{1, 0, 0, 0}));
    // Four boxes of 20 below a background of 10.
    EXPECT_EQ(panel.background()->windowRect().height, 10 + 80);
}

TEST_F(PopupTest, ATableSizeBoxFollowsItsPositionAndAShrunkListChangesNothing)
{
    allowSeats({2, 6, 9});
    // The idiom has to be set before make(), as it decides which skin node the panel uses and so
    // which boxes exist.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    auto& panel = make<Poker::forms::CTableSizeFilterPanel>(&filter);
    EXPECT_EQ(str(panel.getSkinNodeName()), "/table_size_panel_xphone");
    EXPECT_EQ(texts(panel), (std::vector<std::string>{"Any size", "2", "9"}));
    // This node has no box for position 2, so the box at index 2 stands for position 3. Its text
    // and value come from that position, which is 9 and not 6.
    EXPECT_EQ(panel.positionOf(2), 3);
    click(panel.box(2));
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{9}));
    click(panel.box(2));
    EXPECT_TRUE(filter.m_maxPlayers.empty());
    // Three boxes: the background is 10 + 3 x 20 high, the sliding fillet moved up by the growth.
    EXPECT_EQ(panel.background()->windowRect().height, 10 + 60);
    // Three rows of 20 make a growth of 60, which takes the fillet from 40 to -20.
    EXPECT_EQ(panel.slidingFillet()->windowRect().top(), 40 - 60);

    // The server's list shrank after the boxes were made: the box for position 3 does nothing.
    allowSeats({2});
    // Position 3 is now past the end of a list of one. The click must leave the set empty and the
    // box unchecked again, with the any box still checked.
    click(panel.box(2));
    EXPECT_TRUE(filter.m_maxPlayers.empty());
    EXPECT_EQ(states(panel), (std::vector<int>{1, 0, 0}));
    // Position 1 is still in the list, so this box goes on working and writes 2.
    click(panel.box(1));
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{2}));
}

TEST_F(PopupTest, GameTypesOfATablesFilterSaveAtEveryClick)
{
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    filter.m_gameTypes = {'O'};
    // Of the two filter pointers only the tables one is set, and this picks the node name checked
    // below.
    auto& panel = make<Poker::forms::CGameTypeFilterPanel>(static_cast<Poker::utils::TTFilterTournaments*>(nullptr),
                                                           &filter);
    EXPECT_EQ(str(panel.getSkinNodeName()), "/table_game_type_panel");
    ASSERT_EQ(panel.boxCount(), 4U);
    EXPECT_EQ(texts(panel), (std::vector<std::string>{"Hold'em", "Omaha", "Stud", "Any game"}));
    EXPECT_EQ(panel.box(0)->controlId(), 88072);
    EXPECT_EQ(panel.box(3)->controlId(), 88000);
    // The any box comes last in this panel, at index 3, so 'O' alone checks box 1.
    EXPECT_EQ(states(panel), (std::vector<int>{0, 1, 0, 0}));
    click(panel.box(0));
    EXPECT_EQ(filter.m_gameTypes, (Set{'H', 'O'}));
    // Unlike the blinds panel, this one writes to the settings itself at the click.
    EXPECT_TRUE(Poker::cc::CSettings().getBool("Filters/Tables/UseAdvancedOptions", false));
    EXPECT_EQ(states(panel), (std::vector<int>{1, 1, 0, 0}));
    click(panel.box(3));
    EXPECT_TRUE(filter.m_gameTypes.empty());
    EXPECT_EQ(states(panel), (std::vector<int>{0, 0, 0, 1}));
    // A click on a checked box would normally clear it. The set is already empty, so the any box
    // has to stay checked or no box would show the state.
    click(panel.box(3));
    EXPECT_EQ(states(panel), (std::vector<int>{0, 0, 0, 1})) << "a checked any stays checked";
    EXPECT_EQ(filter.m_useAdvancedOptions, filter.anyCriterionSet());

    // With neither filter there is no node to choose, and the name is empty.
    Poker::forms::CGameTypeFilterPanel none(nullptr, nullptr, nullptr, nullptr, nullptr, "");
    EXPECT_TRUE(none.getSkinNodeName().empty());
}

TEST_F(PopupTest, PressesOutsideTheBackgroundAndTheCloseButtonClose)
{
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    auto& panel = make<Poker::forms::CTableBlindsFilterPanel>(&filter);
    QWidget* form = widgetOf(&panel);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(str(panel.closeButton()->text()), "Blinds: all");
    // A press alone is sent, without a release, because closing is decided on the press.
    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, QPoint(155, 100));
    EXPECT_FALSE(panel.hiding) << "inside the background";
    // Only the height differs from the press before: y 10 is above the background, and the right
    // button closes as well.
    QTest::mousePress(form, Qt::RightButton, Qt::NoModifier, QPoint(155, 10));
    EXPECT_TRUE(panel.hiding) << "outside it";
    EXPECT_EQ(panel.modalResult(), 0);

    // The first panel is already hiding, so the close button needs a fresh one to prove anything.
    auto& again = make<Poker::forms::CTableBlindsFilterPanel>(&filter);
    QTest::mouseClick(widgetOf(again.closeButton()), Qt::LeftButton);
    EXPECT_TRUE(again.hiding);
    EXPECT_EQ(again.modalResult(), 0);
}

// The colours of a manifest picture at its sample points.
std::vector<Poker::skingen::SamplePoint> manifestSamples(const char* path)
{
    // ASSERT cannot be used in a function that returns a value, so a failed open is only recorded
    // here.
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(file.readAll().toStdString()))
    {
        if (spec.path == path)
            return Poker::skingen::samplePoints(spec);
    }
    // An unknown path gives an empty list, which the caller's check for two samples turns into a
    // failure.
    return {};
}

TEST_F(PopupTest, BoxesShowTheirStatePicturesAndTheBackgroundGrowsByTheRows)
{
    const std::vector<Poker::skingen::SamplePoint> check =
        manifestSamples("skins/client/base/img/readers/filter_check.png");
    ASSERT_EQ(check.size(), 2U);
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    // Class 3 is medium, the box at index 2, so that row alone should show the checked colour.
    filter.m_stakeTypes = {3};
    make<Poker::forms::CTableBlindsFilterPanel>(&filter);
    filterform::spinFor(100);
    // The panel's controls stand on the host's window, the panel at (300, 40).
    QImage shot = host().widget()->grab().toImage();
    shot.save("blinds_panel.png");
    const int px = 300;
    const int py = 40;
    // Each box's picture stands at its left, centred in its 20-pixel row: medium alone is checked.
    for (int i = 0; i < 5; ++i)
    {
        // The medium row is sampled at y 40 + 34 + 40 + 10 = 124, the middle of its 20 pixels.
        // Both states are read at the first sample's x; the second sample gives only its colour.
        const QRgb seen = QColor(shot.pixel(px + 10 + check[0].x, py + 34 + 20 * i + 10)).rgb();
        EXPECT_EQ(seen, i == 2 ? check[1].colour : check[0].colour) << "box " << i;
    }

    allowSeats({2, 6, 9});
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    // This also destroys the blinds panel, so the second picture shows the size panel alone.
    make<Poker::forms::CTableSizeFilterPanel>(&filter);
    filterform::spinFor(100);
    shot = host().widget()->grab().toImage();
    shot.save("table_size_panel.png");
    const QRgb background = QColor("#FFF8E0").rgb();
    // Right of the boxes the background shows from y 28 for h0 + 60 = 70 rows.
    EXPECT_EQ(QColor(shot.pixel(px + 155, py + 28)).rgb(), background);
    // The background covers y 68 to 137: row 69 is its last, and row 70, at y 138, must already
    // show something else. The two checks together pin the height at exactly 70.
    EXPECT_EQ(QColor(shot.pixel(px + 155, py + 28 + 69)).rgb(), background);
    EXPECT_NE(QColor(shot.pixel(px + 155, py + 28 + 70)).rgb(), background);
}

}  // namespace

}  // namespace zad_check_box_filter_panels_test
