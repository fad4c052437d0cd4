/*
 * Exercises the combined filter bar inside a host window by calling its click and cell handlers
 * directly, as its lists and buttons would. A test subclass supplies the skin node, and the
 * fixture creates the bar with two callbacks that append to vectors. Clicks change the
 * process-wide filter models, post notifications to the data model's queue and write flags to the
 * settings store, and the tests read the results there. The filter and the offered game types have
 * to be set before game rows can be clicked; the filter callback arrives after the event loop has
 * run.
 */
#include "lobby/filters/filter_combined_panel_base.h"

#include <QColor>
#include <QFile>
#include <QImage>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datamodel/notification_types.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "scl/widget_touched_list_view.h"
#include "services/settings.h"
#include "skingen/skin_image_manifest.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_filter_combined_panel_base_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::forms::CFilterCombinedPanelBase;
using Poker::forms::IFilterPanel;
using Poker::utils::TTFilter;

// A combined bar on a node of the test skin.
class NodeBar : public CFilterCombinedPanelBase
{
public:
    NodeBar(Poker::cdm::CClientDataModel* model, const char* node, FilterChanged onFilter, SizeChanged onSize)
        : CFilterCombinedPanelBase(model, nullptr, std::move(onFilter), std::move(onSize)), m_node(node)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return m_node; }

private:
    CStringUtf8 m_node;
};
using TestBar = filterform::Skinned<NodeBar>;

class CombinedBarTest : public filterform::FilterFormTest
{
protected:
    void TearDown() override
    {
        // The bar goes first, while the host and the data model it was given still exist; the base
        // class resets both in its own TearDown.
        if (m_bar != nullptr)
        {
            Poker::gui::IPokerPanel* panel = m_bar;
            host().destroyPanel(panel);
            m_bar = nullptr;
        }
        FilterFormTest::TearDown();
    }

    TestBar& make(const char* node = "/tables_filter_combined_panel")
    {
        Poker::gui::IPokerPanel* made = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                // The callbacks capture the fixture, whose vectors outlive the bar because
                // TearDown destroys it.
                return new TestBar(
                    skin(), &model(), node, [this](TTFilter* filter) { reported.push_back(filter); },
                    [this](IFilterPanel* bar) { resized.push_back(bar); });
            },
            false, false);
        m_bar = dynamic_cast<TestBar*>(made);
        EXPECT_NE(m_bar, nullptr);
        return *m_bar;
    }

    std::vector<std::string> rowTexts(TestBar& bar, Poker::scl::ITouchedListView* list)
    {
        std::vector<std::string> texts;
        for (std::int32_t row = 0; row < bar.getCellCount(list); ++row)
        {
            Poker::scl::CTouchedListViewCellData data;
            bar.fillCell(list, row, 0, false, data);
            texts.push_back(str(data.item("leftText")->text));
        }
        return texts;
    }

    // A new settings object reads what was stored and not what the bar holds in memory. Tests that
    // must prove a write pass the opposite of the value they expect, so a key that was not written
    // fails.
    bool saved(const char* key, bool fallback)
    {
        Poker::cc::CSettings settings;
        return settings.getBool(key, fallback);
    }

    std::vector<TTFilter*> reported;
    std::vector<IFilterPanel*> resized;

private:
    TestBar* m_bar = nullptr;
};

TEST(FilterJoins, JoinTheValuesInAscendingOrder)
{
    // This test runs without the fixture that fills the converters, and joinConverterTexts looks
    // the game names up in GameType.
    initValueTextConverters();
    const CStringUtf8 sep(", ");
    EXPECT_EQ(str(Poker::forms::joinNumbers({9, 2, 6}, sep)), "2, 6, 9");
    EXPECT_EQ(str(Poker::forms::joinNumbers({}, sep)), "");
    // The largest 32-bit unsigned value; it would come out as -1 if the number passed through a
    // signed type.
    EXPECT_EQ(str(Poker::forms::joinNumbers({4294967295u}, sep)), "4294967295");
    const std::function<CStringUtf8(char)> letters = [](char c) { return CStringUtf8(std::string(2, c).c_str()); };
    EXPECT_EQ(str(Poker::forms::joinMappedTexts<char>({'b', 'a'}, letters, sep)), "aa, bb");
    EXPECT_EQ(str(Poker::forms::joinConverterTexts({'O', 'H'}, ::GameType, sep)), "Hold'em, Omaha");
    EXPECT_EQ(str(Poker::forms::joinConverterTexts({}, ::GameType, sep)), "");
    // A saved code without a text gives an empty piece; the separator comes once the text began.
    EXPECT_EQ(str(Poker::forms::joinConverterTexts({1, 'H'}, ::GameType, sep)), "Hold'em");
    // 'H' is 72 and sorts before 1000, so the text has begun when the unknown code comes: the
    // separator is added, then an empty piece. With code 1 the empty piece comes first and leaves
    // no trace.
    EXPECT_EQ(str(Poker::forms::joinConverterTexts({'H', 1000}, ::GameType, sep)), "Hold'em, ");
}

// The word starts after the last slash and ends at the first underscore or hyphen:
// "/mainlobby/history-filter_panel" gives history. Without either mark the whole name is taken,
// and an empty node leaves the bare prefix. The phone and desktop nodes therefore share one key.
TEST(FilterJoins, TheVisibilityKeyIsTheFirstWordOfTheNode)
{
    const struct
    {
        const char* node;
        const char* key;
    } cases[] = {
        {"/tables_filter_combined_panel", "Lobby/FiltersVisibility/tables"},
        {"/tables_filter_combined_panel_xphone", "Lobby/FiltersVisibility/tables"},
        {"/tournaments_filter_combined_panel", "Lobby/FiltersVisibility/tournaments"},
        {"/mainlobby/history-filter_panel", "Lobby/FiltersVisibility/history"},
        {"/hand-history", "Lobby/FiltersVisibility/hand"},
        {"plainname", "Lobby/FiltersVisibility/plainname"},
        {"", "Lobby/FiltersVisibility/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(Poker::forms::filtersVisibilityKey(c.node)), c.key) << c.node;
}

TEST(FilterJoins, TheCurrencySelectorFollowsTheChosenForm)
{
    // With null as the second argument, a true first flag hides the selector even though the third
    // is true; with a false first flag the third decides.
    EXPECT_FALSE(Poker::forms::currencySelectorShown(true, nullptr, true));
    EXPECT_TRUE(Poker::forms::currencySelectorShown(false, nullptr, true));
    EXPECT_FALSE(Poker::forms::currencySelectorShown(false, nullptr, false));
}

TEST_F(CombinedBarTest, TheListsHaveAnAllRowOnlyForMoreThanOneGameType)
{
    TestBar& bar = make();
    bar.setFilter(&Poker::utils::TTFilterTables::instance());
    EXPECT_EQ(bar.getCellCount(bar.gameTypeList()), 0);
    const std::vector<std::int32_t> one{'O'};
    bar.setGameTypes(&one);
    EXPECT_EQ(rowTexts(bar, bar.gameTypeList()), (std::vector<std::string>{"Omaha"}));
    const std::vector<std::int32_t> three{'H', 'O', 'S'};
    bar.setGameTypes(&three);
    // The skin's own text where it has one, the converter's otherwise.
    EXPECT_EQ(rowTexts(bar, bar.gameTypeList()),
              (std::vector<std::string>{"All games", "Texas Hold'em", "Omaha", "Stud"}));
    EXPECT_EQ(rowTexts(bar, bar.stakesList()),
              (std::vector<std::string>{"All stakes", "Low", "Medium", "High", "Ultra"}));
    bar.setGameTypes(&Poker::utils::gameTypesDisplayOrder());
    EXPECT_EQ(bar.getCellCount(bar.gameTypeList()), 21);
    // The prefixes follow the model at each text.
    bar.setFilter(&Poker::utils::TTFilterTournaments::instance());
    EXPECT_EQ(str(bar.keyPrefix()), "dlg.tournaments-filter-panel.");
    EXPECT_EQ(str(bar.stakesKeyPrefix()), "dlg.tournament-buy-in-panel.");
    // Row 0 is the all row, so index 1 is the lowest stake. Its text differs from the "Low" of the
    // cash tables because the prefix now comes from the tournament model.
    EXPECT_EQ(rowTexts(bar, bar.stakesList())[1], "Low buy-in");
    bar.setFilter(&Poker::utils::TTFilterTables::instance());
    EXPECT_EQ(str(bar.keyPrefix()), "dlg.tables-filter-panel.");
}

// The steps share one filter and build on each other, so their order matters: each one lists the
// full sets expected after its click.
TEST_F(CombinedBarTest, RowClicksEditSaveAndReportTheCashTableFilter)
{
    TestBar& bar = make();
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    const std::vector<std::int32_t> three{'H', 'O', 'S'};
    bar.setFilter(&filter);
    bar.setGameTypes(&three);
    // Empties the queue, so that the first step sees just the notifications of its own click.
    takePosted();
    struct Step
    {
        bool gameTypes;
        std::int32_t row;
        std::set<std::int32_t> games;
        std::set<std::int32_t> stakes;
        // True when the click changes the filter; then one notification and one callback are
        // expected, otherwise none.
        bool effective;
    };
    // Row r of the games stands for entry r - 1 of the offered types, so row 3 is 'S', and a
    // second click on a row takes its type out again: {H}, {H, S}, {S}. The stake codes run
    // against the rows: row 1 is 4 and row 4 is 1.
    const Step steps[] = {
        {true, 1, {'H'}, {}, true},
        {true, 3, {'H', 'S'}, {}, true},
        {true, 1, {'S'}, {}, true},
        {true, 0, {}, {}, true},
        {true, 0, {}, {}, false},  // the all row on an empty set
        {false, 1, {}, {4}, true},
        {false, 4, {}, {4, 1}, true},
        {false, 1, {}, {1}, true},
        {false, 0, {}, {}, true},
        {false, 0, {}, {}, false},
        {false, 9, {}, {}, false},  // past the end
    };
    for (const Step& s : steps)
    {
        reported.clear();
        Poker::scl::ITouchedListView* list = s.gameTypes ? static_cast<Poker::scl::ITouchedListView*>(bar.gameTypeList())
                                                         : bar.stakesList();
        bar.onCellClick(list, s.row, 0, Poker::scl::CPoint());
        const std::string where = std::string(s.gameTypes ? "games " : "stakes ") + std::to_string(s.row);
        EXPECT_EQ(std::set<std::int32_t>(filter.m_gameTypes.begin(), filter.m_gameTypes.end()), s.games) << where;
        EXPECT_EQ(std::set<std::int32_t>(filter.m_stakeTypes.begin(), filter.m_stakeTypes.end()), s.stakes) << where;
        // The notification is in the queue as soon as the click returns, so it is read before the
        // event loop runs.
        EXPECT_EQ(takePosted(), s.effective ? std::vector<std::int32_t>{Poker::cdm::NTTablesFilterChanged}
                                            : std::vector<std::int32_t>{})
            << where;
        EXPECT_TRUE(reported.empty()) << "the callback is a deferred call: " << where;
        filterform::spinFor(30);
        EXPECT_EQ(reported, s.effective ? std::vector<TTFilter*>{&filter} : std::vector<TTFilter*>{}) << where;
        // The flag follows the criteria both ways: it is stored true by the first chosen row and
        // false again once the all row has emptied the sets.
        EXPECT_EQ(saved("Filters/Tables/UseAdvancedOptions", false), filter.anyCriterionSet()) << where;
        EXPECT_EQ(filter.m_useAdvancedOptions, filter.anyCriterionSet()) << where;
    }
    // Saved as it stood after the last effective click: one game type chosen, then cleared.
    bar.onCellClick(bar.gameTypeList(), 2, 0, Poker::scl::CPoint());
    EXPECT_TRUE(saved("Filters/Tables/UseAdvancedOptions", false));
    EXPECT_EQ(filter.m_gameTypes, (TTFilter::IntSet{'O'}));
}

// Choosing the types one by one is kept as three explicit codes and not turned into an empty set;
// code 0 asks for the all row.
TEST_F(CombinedBarTest, EveryGameTypeChosenLeavesTheAllRowUnmarked)
{
    TestBar& bar = make();
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    const std::vector<std::int32_t> three{'H', 'O', 'S'};
    bar.setFilter(&filter);
    bar.setGameTypes(&three);
    for (std::int32_t row = 1; row <= 3; ++row)
        bar.onCellClick(bar.gameTypeList(), row, 0, Poker::scl::CPoint());
    EXPECT_EQ(filter.m_gameTypes, (TTFilter::IntSet{'H', 'O', 'S'}));
    EXPECT_FALSE(filter.isGameTypeSelected(0));
    // One offered type: no all row, the row toggles that type.
    const std::vector<std::int32_t> one{'O'};
    bar.setGameTypes(&one);
    // Row 0 is now 'O' itself. The click takes it out, while 'H' and 'S' stay chosen although the
    // bar no longer offers them.
    bar.onCellClick(bar.gameTypeList(), 0, 0, Poker::scl::CPoint());
    EXPECT_EQ(filter.m_gameTypes, (TTFilter::IntSet{'H', 'S'}));
}

TEST_F(CombinedBarTest, TournamentModelsPost65AndClicksWithoutAModelOnlyRepaint)
{
    TestBar& bar = make();
    // No filter is set yet, so the click has nothing to edit; the wait below shows that no
    // deferred call was queued either.
    bar.onCellClick(bar.stakesList(), 1, 0, Poker::scl::CPoint());
    filterform::spinFor(30);
    EXPECT_TRUE(takePosted().empty());
    EXPECT_TRUE(reported.empty());
    Poker::utils::TTFilterTournaments& filter = Poker::utils::TTFilterTournaments::instance();
    bar.setFilter(&filter);
    bar.onCellClick(bar.stakesList(), 1, 0, Poker::scl::CPoint());
    EXPECT_EQ(filter.m_stakeTypes, (TTFilter::IntSet{4}));
    EXPECT_EQ(takePosted(), (std::vector<std::int32_t>{Poker::cdm::NTTournamentsFilterChanged}));
    filterform::spinFor(30);
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
}

TEST_F(CombinedBarTest, CollapseAndExpandRememberTheStateAndMoveWhatLiesBelow)
{
    TestBar& bar = make();
    EXPECT_TRUE(bar.loadVisibility()) << "nothing kept reads as expanded";
    ASSERT_TRUE(bar.isSectionExpanded());
    // The panel is shown further down, so a button that is just not on screen yet passes as long
    // as it is not hidden.
    EXPECT_TRUE(bar.collapseButton()->isVisible() || !bar.collapseButton()->isHidden());
    EXPECT_TRUE(bar.expandButton()->isHidden());
    const std::int32_t height = bar.windowRect().height;
    const std::int32_t anchorTop = bar.bottomAnchor()->windowRect().top();
    // The section takes up 330 pixels: collapsing takes them off the bar's height and moves the
    // bottom anchor up by as many.
    EXPECT_EQ(bar.sectionOffset(), 360 - 30);

    bar.showPanel();
    bar.onClick(bar.collapseButton());
    filterform::spinFor(300);
    host().widget()->grab().save("combined_bar_collapsed.png");
    EXPECT_FALSE(bar.isSectionExpanded());
    EXPECT_FALSE(saved("Lobby/FiltersVisibility/tables", true));
    EXPECT_FALSE(bar.loadVisibility());
    EXPECT_EQ(bar.windowRect().height, height - 330);
    EXPECT_EQ(bar.bottomAnchor()->windowRect().top(), anchorTop - 330);
    EXPECT_TRUE(bar.gameTypeList()->isHidden());
    EXPECT_TRUE(bar.gameTypeCaption()->isHidden());
    EXPECT_TRUE(bar.stakesCaption()->isHidden());
    EXPECT_FALSE(bar.expandButton()->isHidden());
    EXPECT_TRUE(bar.collapseButton()->isHidden());
    EXPECT_EQ(resized, (std::vector<IFilterPanel*>{&bar}));

    bar.onClick(bar.expandButton());
    EXPECT_TRUE(bar.isSectionExpanded());
    EXPECT_TRUE(saved("Lobby/FiltersVisibility/tables", false));
    EXPECT_EQ(bar.windowRect().height, height);
    EXPECT_EQ(bar.bottomAnchor()->windowRect().top(), anchorTop);
    EXPECT_FALSE(bar.stakesCaption()->isHidden());
    EXPECT_TRUE(bar.expandButton()->isHidden());
    // The event loop has not run since the click, so the size callback comes from within the
    // click, unlike the filter callback.
    EXPECT_EQ(resized.size(), 2U);
}

TEST_F(CombinedBarTest, APhoneNodeSharesTheDesktopState)
{
    // Stored before the bar exists and no button is clicked afterwards, so the false read below
    // comes from the store.
    Poker::cc::CSettings().setBool("Lobby/FiltersVisibility/tables", false);
    TestBar& bar = make();
    // The same key as "/tables_filter_combined_panel_xphone" would use.
    EXPECT_EQ(str(Poker::forms::filtersVisibilityKey("/tables_filter_combined_panel_xphone")),
              str(Poker::forms::filtersVisibilityKey(bar.getSkinNodeName())));
    EXPECT_FALSE(bar.loadVisibility());
}

TEST_F(CombinedBarTest, ABarWithoutListsStoresFalseAndMovesNothing)
{
    TestBar& bar = make("/bare-filter_combined_panel");
    // The bar still hands out an object for a control that the node lacks, so callers ask isValid
    // and do not test for null.
    EXPECT_FALSE(bar.gameTypeList()->isValid());
    EXPECT_FALSE(bar.stakesList()->isValid());
    EXPECT_FALSE(bar.gameTypeCaption()->isValid());
    EXPECT_TRUE(bar.isSectionExpanded());
    EXPECT_TRUE(bar.expandButton()->isHidden());
    const Poker::scl::CPosition before = bar.windowRect();
    const Poker::scl::CPosition anchor = bar.bottomAnchor()->windowRect();
    // The state is stored even with no section to fold, but the height and the anchor stay as they
    // were and the expand button stays hidden.
    bar.onClick(bar.collapseButton());
    EXPECT_FALSE(saved("Lobby/FiltersVisibility/bare", true));
    EXPECT_EQ(bar.windowRect().height, before.height);
    EXPECT_EQ(bar.bottomAnchor()->windowRect().top(), anchor.top());
    EXPECT_TRUE(bar.expandButton()->isHidden());
    bar.setFilter(&Poker::utils::TTFilterTables::instance());
    // Nothing is compared here; the click on a list the skin lacks just has to return.
    bar.onCellClick(bar.stakesList(), 1, 0, Poker::scl::CPoint());
}

TEST_F(CombinedBarTest, AOneRowCheckMatrixDrawsNoMark)
{
    TestBar& bar = make("/one_row_filter_combined_panel");
    bar.setFilter(&Poker::utils::TTFilterTables::instance());
    EXPECT_EQ(bar.checkImages().rows(), 1);
    for (bool marked : {false, true})
    {
        // Set directly and not by a click, so that the loop decides the state. Code 4 is row 1,
        // the one filled below.
        Poker::utils::TTFilterTables::instance().m_stakeTypes = marked ? TTFilter::IntSet{4} : TTFilter::IntSet{};
        Poker::scl::CTouchedListViewCellData data;
        bar.fillCell(bar.stakesList(), 1, 0, false, data);
        EXPECT_TRUE(data.item("leftImage")->image.isNull()) << marked;
        EXPECT_EQ(str(data.item("leftText")->text), "Low");
    }
}

// The check picture's colours as the manifest gives them: unmarked, marked.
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

TEST_F(CombinedBarTest, MarkedAndUnmarkedRowsShowTheTwoCheckPictures)
{
    TestBar& bar = make();
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    const std::vector<std::int32_t> three{'H', 'O', 'S'};
    bar.setFilter(&filter);
    bar.setGameTypes(&three);
    bar.onCellClick(bar.gameTypeList(), 2, 0, Poker::scl::CPoint());  // Omaha
    bar.onCellClick(bar.stakesList(), 2, 0, Poker::scl::CPoint());    // medium
    bar.showPanel();
    filterform::spinFor(800);
    const std::vector<Poker::skingen::SamplePoint> colours = checkColours();
    // An assertion and not an expectation, because both entries are indexed below.
    ASSERT_EQ(colours.size(), 2U);
    const QImage shot = host().widget()->grab().toImage();
    shot.save("combined_bar.png");
    // The box of row r of a list at (x, y): 2 pixels into the 20-pixel row, its band's centre.
    auto boxColour = [&](int listX, int listY, int row, const Poker::skingen::SamplePoint& band) {
        // A sample's y counts from the top of the whole picture; the remainder by 16 gives the
        // place within one band. For row 2 of the list at (8, 50) the pixel is at x = 10 + band.x
        // and y = 92 + band.y % 16.
        const int bandHeight = 16;
        // Going through QColor sets the alpha to opaque, so just the colour itself is compared.
        return QColor(shot.pixel(listX + 2 + band.x, listY + row * 20 + 2 + band.y % bandHeight)).rgb();
    };
    const QRgb unmarked = colours[0].colour;
    const QRgb marked = colours[1].colour;
    // The all row at index 0 is unmarked, since a type is chosen; index 2 is Omaha.
    const int gameMarks[] = {0, 0, 1, 0};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(boxColour(8, 50, row, colours[0]), gameMarks[row] ? marked : unmarked) << "game row " << row;
    const int stakeMarks[] = {0, 0, 1, 0, 0};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(boxColour(8, 235, row, colours[0]), stakeMarks[row] ? marked : unmarked) << "stake row " << row;
}

}  // namespace

}  // namespace zad_filter_combined_panel_base_test
