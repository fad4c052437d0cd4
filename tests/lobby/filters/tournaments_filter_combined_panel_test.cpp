/*
 * Builds the combined tournaments bar from the test skin and checks its lists of kinds and states
 * against the filter that the bar edits. The tests play the list's part: they ask for rows through
 * getCellCount and fillCell and hand clicks to onCellClick, then compare the shared filter, the
 * posted notifications and the reports to the callback. No pump runs here, so a test takes what
 * was posted and passes it to handleNotification itself. The skin, and the idiom where a test
 * changes it, must be set before make().
 */
#include "lobby/filters/tournaments_filter_combined_panel.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QtGlobal>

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
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournaments_filter_combined_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::forms::CTournamentsFilterCombinedPanel;
using Poker::forms::IFilterPanel;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterTournaments;

// The bar on a skin node whose declared kinds are partly no numbers.
class BrokenKindsBar : public CTournamentsFilterCombinedPanel
{
public:
    using CTournamentsFilterCombinedPanel::CTournamentsFilterCombinedPanel;
    CStringUtf8 getSkinNodeName() const override { return "/broken_tournaments_filter_combined_panel"; }
};

class CombinedTournamentsBarTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
    }
    void TearDown() override
    {
        if (m_bar != nullptr)
            host().destroyPanel(m_bar);
        FilterFormTest::TearDown();
    }

    // Holds one bar at a time: making another destroys the one before, so a reference from an
    // earlier call must not be used afterwards. The last callback does nothing, as no test here
    // needs it.
    template <typename Bar = CTournamentsFilterCombinedPanel>
    CTournamentsFilterCombinedPanel& make()
    {
        if (m_bar != nullptr)
            host().destroyPanel(m_bar);
        m_bar = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new Bar(
                    &model(), nullptr, [this](TTFilter* f) { reported.push_back(f); }, [](IFilterPanel*) {});
            },
            false, false);
        auto* bar = dynamic_cast<CTournamentsFilterCombinedPanel*>(m_bar);
        EXPECT_NE(bar, nullptr);
        bar->setFilter(&TTFilterTournaments::instance());
        return *bar;
    }
    // Each row's text, with "*" when it is marked (its check picture the second row's).
    static std::vector<std::string> rows(CTournamentsFilterCombinedPanel& bar, Poker::scl::ITouchedListView* list)
    {
        std::vector<std::string> texts;
        for (std::int32_t row = 0; row < bar.getCellCount(list); ++row)
        {
            Poker::scl::CTouchedListViewCellData data;
            bar.fillCell(list, row, 0, false, data);
            // The mark is read from the picture that the bar hands out, not from the filter.
            // Comparing both x and y of the source corner works whether the check pictures lie
            // side by side or one above the other.
            const Poker::scl::CPosition cell = data.item("leftImage")->image.sourceRect();
            const Poker::scl::CPosition second = bar.checkImages().at(0, 1).sourceRect();
            const bool marked = cell.y == second.y && cell.x == second.x;
            texts.push_back(str(data.item("leftText")->text) + (marked ? "*" : ""));
        }
        return texts;
    }

    std::vector<TTFilter*> reported;

private:
    Poker::gui::IPokerPanel* m_bar = nullptr;
};

TEST_F(CombinedTournamentsBarTest, TheKindListIsTheDefaultTheDeclaredOrTheReadableDeclaredKinds)
{
    CTournamentsFilterCombinedPanel& bar = make();
    EXPECT_EQ(str(bar.getSkinNodeName()), "/tournaments_filter_combined_panel");
    EXPECT_TRUE(bar.hasScheduledTypeSelector());
    EXPECT_EQ(bar.subTypeList()->controlId(), CTournamentsFilterCombinedPanel::kSubTypeListId);
    EXPECT_EQ(bar.stateList()->controlId(), CTournamentsFilterCombinedPanel::kStateListId);
    EXPECT_EQ(str(bar.subTypeCaption()->text()), "Kinds");
    EXPECT_EQ(str(bar.stateCaption()->text()), "States");
    EXPECT_EQ(rows(bar, bar.subTypeList()),
              (std::vector<std::string>{"All kinds*", "Regular", "Satellites", "Freerolls", "Sit&Go", "Scheduled",
                                        "Flights", "Private"}));
    EXPECT_EQ(rows(bar, bar.stateList()),
              (std::vector<std::string>{"All states*", "Registering", "Late entry", "Within an hour", "Within a day",
                                        "Running", "Completed"}));

    // "0; 5;6;": all, special, time crunch; no state list, so no state caption either.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CTournamentsFilterCombinedPanel& phone = make();
    // The blank before the 5 does no harm, and the empty piece after the last semicolon adds no
    // kind.
    EXPECT_EQ(phone.subTypes(), (std::vector<std::int32_t>{0, 5, 6}));
    EXPECT_EQ(rows(phone, phone.subTypeList()), (std::vector<std::string>{"All kinds*", "Special", "Time crunch"}));
    EXPECT_FALSE(phone.stateList()->isValid());
    EXPECT_FALSE(phone.stateCaption()->isValid());
    EXPECT_EQ(phone.getCellCount(phone.stateList()), 7) << "the fixed rows, even without a window";

    // Pieces that are no numbers (or too large) are left out; the others stay in order, and
    // without a declared 0 there is no row for all. A kind without a text has no text.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    CTournamentsFilterCombinedPanel& broken = make<BrokenKindsBar>();
    EXPECT_EQ(broken.subTypes(), (std::vector<std::int32_t>{2, 4, 7}));
    // The rows keep the declared order 2, 4, 7, so Freerolls comes before Satellites, the other
    // way round than in the default list. No row is starred, because the one for all is missing.
    EXPECT_EQ(rows(broken, broken.subTypeList()), (std::vector<std::string>{"Freerolls", "Satellites", "Scheduled"}));
    EXPECT_TRUE(broken.stateList()->isValid()) << "the set-up went on";

    // A skin reload reads the declaration again.
    broken.setupControls();
    // Still three kinds and not six: the second reading replaces the first.
    EXPECT_EQ(broken.subTypes(), (std::vector<std::int32_t>{2, 4, 7}));
}

TEST_F(CombinedTournamentsBarTest, EffectiveClicksSavePostAndReportLater)
{
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    CTournamentsFilterCombinedPanel& bar = make();
    // Drops what making the bar may have posted, so that each step sees its own notifications
    // only.
    takePosted();
    Poker::scl::ITouchedListView* kinds = bar.subTypeList();
    Poker::scl::ITouchedListView* states = bar.stateList();
    // The sets are the whole expected state after a step and build on the step before. State row 1
    // adds 'G', row 5 adds 'R' to it, and row 1 again takes 'G' out and leaves 'R', while row 0
    // empties its list's set.
    const struct
    {
        Poker::scl::ITouchedListView* list;
        std::int32_t row;
        bool effective;
        TTFilter::IntSet scheduled;
        TTFilter::IntSet letters;
    } steps[] = {
        {kinds, 3, true, {2}, {}},       // freeroll
        {kinds, 2, true, {2, 4}, {}},    // satellite
        {kinds, 0, true, {}, {}},        // all empties the set
        {kinds, 0, false, {}, {}},       // all again: nothing
        {kinds, 8, false, {}, {}},       // past the end
        {states, 1, true, {}, {'G'}},    // registering
        {states, 5, true, {}, {'G', 'R'}},
        {states, 1, true, {}, {'R'}},
        {states, 0, true, {}, {}},
        {states, 0, false, {}, {}},
        {states, -1, false, {}, {}},
    };
    std::size_t calls = 0;
    for (const auto& s : steps)
    {
        const std::size_t before = reported.size();
        // Called directly, without a mouse, which allows rows like 8 and -1 that no cell on the
        // screen has.
        bar.onCellClick(s.list, s.row, 0, Poker::scl::CPoint());
        const std::string where = (s.list == kinds ? "kind row " : "state row ") + std::to_string(s.row);
        EXPECT_EQ(reported.size(), before) << where << ": the report comes after the click";
        EXPECT_EQ(filter.m_scheduledTypes, s.scheduled) << where;
        EXPECT_EQ(filter.m_tournamentStates, s.letters) << where;
        const std::vector<std::int32_t> posted = takePosted();
        EXPECT_EQ(posted, s.effective ? std::vector<std::int32_t>{Poker::cdm::NTTournamentsFilterChanged}
                                      : std::vector<std::int32_t>{})
            << where;
        for (std::int32_t type : posted)
            bar.handleNotification(Poker::cdm::CNotification(type));
        // The report comes by way of the event loop. Steps without effect wait as well, so that a
        // report too many would be noticed.
        filterform::spinFor(30);
        calls += s.effective ? 1 : 0;
        EXPECT_EQ(reported.size(), calls) << where;
    }
    Poker::cc::CSettings settings;
    // The fallback is true, so a key that was never written cannot pass for a stored false.
    EXPECT_EQ(settings.getBool("Filters/Tournaments/UseAdvancedOptions", true), filter.anyCriterionSet());

    // The rows follow the model when the list repaints.
    filter.m_scheduledTypes = {9};
    // Code 9 is the last kind and 'D' the last state, so the stars must move to the final rows and
    // leave the first ones.
    filter.m_tournamentStates = {'D'};
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTRulesConfig));
    EXPECT_EQ(rows(bar, kinds).back(), "Private*");
    EXPECT_EQ(rows(bar, kinds).front(), "All kinds");
    EXPECT_EQ(rows(bar, states).back(), "Completed*");

    // No filter: clicks change nothing.
    bar.setFilter(nullptr);
    // The filter object still has its 9 after this; the bar merely no longer knows it, which is
    // why the row below has no star.
    bar.onCellClick(kinds, 1, 0, Poker::scl::CPoint());
    EXPECT_EQ(filter.m_scheduledTypes, (TTFilter::IntSet{9}));
    EXPECT_TRUE(takePosted().empty());
    EXPECT_EQ(rows(bar, kinds).back(), "Private") << "no row is checked without a filter";
}

TEST_F(CombinedTournamentsBarTest, ACaptionAboveTheCollapseButtonIsShownAndHiddenWithItsList)
{
    CTournamentsFilterCombinedPanel& bar = make();
    const std::vector<Poker::scl::IWindow*>& folded = bar.sectionControls();
    auto inSection = [&](Poker::scl::IWindow* control) {
        return std::find(folded.begin(), folded.end(), control) != folded.end();
    };
    EXPECT_FALSE(inSection(bar.subTypeCaption())) << "its top is above the button's bottom";
    EXPECT_TRUE(inSection(bar.subTypeList()));
    EXPECT_TRUE(inSection(bar.stateCaption()));
    EXPECT_TRUE(inSection(bar.stateList()));
    EXPECT_GT(bar.sectionOffset(), 0);

    // The call switches to the other state each time; its argument is the same for folding and
    // unfolding.
    bar.toggleSection(false);
    EXPECT_TRUE(bar.subTypeList()->isHidden());
    EXPECT_TRUE(bar.subTypeCaption()->isHidden());
    bar.toggleSection(false);
    EXPECT_FALSE(bar.subTypeList()->isHidden());
    EXPECT_FALSE(bar.subTypeCaption()->isHidden());
}

// Global, since a Qt message handler is a plain function and cannot capture anything from the
// test.
std::vector<std::string> g_qtWarnings;

void keepQtWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_qtWarnings.push_back(text.toStdString());
}

TEST_F(CombinedTournamentsBarTest, FoldingTakesTheSectionOffTheMinimumWithoutGoingBelowNothing)
{
    // The bar's own minimum is smaller than its section: folding would ask Qt for a negative one.
    CTournamentsFilterCombinedPanel& bar = make();
    Poker::scl::IWindow* window = bar.formWindow();
    ASSERT_NE(window, nullptr);
    const std::int32_t before = window->minimumSize().height;
    // The case only arises if the section is taller than the minimum: with a minimum of 100 and a
    // section of 300, plain subtraction would give -200. With a skin where this no longer holds,
    // the test stops here instead of passing without meaning.
    ASSERT_LT(before, bar.sectionOffset());
    g_qtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepQtWarning);
    bar.toggleSection(false);
    const std::int32_t folded = window->minimumSize().height;
    bar.toggleSection(false);
    qInstallMessageHandler(previous);
    EXPECT_EQ(0, folded);
    // Adding the section to the clamped 0 would give more than before, so the old minimum has to
    // come back exactly.
    EXPECT_EQ(before, window->minimumSize().height) << "unfolding gives the minimum back";
    for (const std::string& warning : g_qtWarnings)
        EXPECT_EQ(std::string::npos, warning.find("Negative sizes")) << warning;
}

TEST_F(CombinedTournamentsBarTest, TheRowsShowTheirMarks)
{
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<Poker::skingen::SamplePoint> colours;
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(file.readAll().toStdString()))
    {
        if (spec.path == "skins/client/base/img/readers/item_checkbox.png")
            colours = Poker::skingen::samplePoints(spec);
    }
    // One sample per picture: index 0 is the unticked box, index 1 the ticked one.
    ASSERT_EQ(colours.size(), 2U);
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    filter.m_scheduledTypes = {4, 7};
    filter.m_tournamentStates = {'G', 'D'};
    CTournamentsFilterCombinedPanel& bar = make();
    bar.showPanel();
    filterform::spinFor(800);
    const QImage shot = host().widget()->grab().toImage();
    shot.save("tournaments_filter_combined_panel.png");
    // Rows are 20 pixels high and the box sits 2 pixels inside. For kind row 2 the point is x =
    // 248 + 2 and y = 30 + 40 + 2, plus the sample's offset; the remainder by 16 keeps that offset
    // within one picture. The position of sample 0 serves for both pictures, only the colour
    // differs.
    auto boxColour = [&](int listX, int listY, int row) {
        return QColor(shot.pixel(listX + 2 + colours[0].x, listY + row * 20 + 2 + colours[0].y % 16)).rgb();
    };
    // Kinds: all, regular, satellite*, freeroll, Sit&Go, scheduled*, flights, private.
    const int kindMarks[] = {0, 0, 1, 0, 0, 1, 0, 0};
    // Code 4 is row 2 and code 7 is row 5: the row number is not the code.
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(boxColour(248, 30, row), kindMarks[row] ? colours[1].colour : colours[0].colour) << "kind " << row;
    // States: all, registering*, late, hour, day, running, completed*.
    const int stateMarks[] = {0, 1, 0, 0, 0, 0, 1};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(boxColour(248, 215, row), stateMarks[row] ? colours[1].colour : colours[0].colour)
            << "state " << row;
}

}  // namespace

}  // namespace zad_tournaments_filter_combined_panel_test
