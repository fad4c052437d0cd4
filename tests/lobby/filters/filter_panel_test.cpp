/*
 * Tests what the shared panel interface gives a filter bar, using a plain bar that writes its
 * refreshes, message boxes and closes into a record owned by the test. The record outlives the
 * bar, so it can be read after a failed start has closed it. One test creates the bar through the
 * host to follow start-up; the other two build it on the stack and call the setters or the
 * currency panel check directly.
 */
#include "lobby/filters/filter_panel.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_filter_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;

// What a plain bar showed and how it closed.
struct Seen
{
    std::vector<std::string> boxes;  // caption | text
    std::vector<std::int32_t> closes;
    int updates = 0;
};

// A plain bar whose set-up may fail as a skin error would make it fail.
class PlainBar : public Poker::gui::CWidgetPokerPanel, public Poker::forms::IFilterPanel
{
public:
    PlainBar(Seen& seen, bool fail, const char* node = "/tables_filter_combined_panel")
        : CWidgetPokerPanel(nullptr, nullptr, nullptr, true),
          IFilterPanel(nullptr),
          m_seen(seen),
          m_fail(fail),
          m_node(node)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "plain bar"; }
    void setupControls() override
    {
        CWidgetPokerPanel::setupControls();
        // Thrown after the base set-up. The text is a key: the test expects the box to show the
        // sentence it stands for.
        if (m_fail)
            throw std::runtime_error("filters.test.error");
    }
    void initDialog() override
    {
        // An exception from the set-up skips the refresh, is shown in a box and closes the bar
        // with 0, so a failed start counts no update.
        initDialogReportingErrors([this] {
            CWidgetPokerPanel::initDialog();
            updateFromFilter();
        });
    }
    void updateFromFilter() override { ++m_seen.updates; }
    void onClick(Poker::scl::IButton*) override {}
    // Records the box and answers 1 at once, since a real box would wait for a user.
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        m_seen.boxes.push_back(str(caption) + " | " + str(text));
        return 1;
    }
    void close(std::int32_t result) override
    {
        m_seen.closes.push_back(result);
        CWidgetPokerPanel::close(result);
    }

private:
    Seen& m_seen;
    bool m_fail;
    CStringUtf8 m_node;
};

using FilterPanelTest = filterform::FilterFormTest;

TEST_F(FilterPanelTest, APlainBarThatCannotStartShowsTheErrorAndClosesWithZero)
{
    for (bool fail : {false, true})
    {
        Seen seen;
        Poker::gui::IPokerPanel* bar = host().createPanel(
            &host(), [&]() -> Poker::gui::IPokerPanel* { return new filterform::Skinned<PlainBar>(skin(), seen, fail); },
            false, false);
        if (fail)
        {
            EXPECT_EQ(bar, nullptr) << "a closed panel is not handed out";
            EXPECT_EQ(seen.boxes, (std::vector<std::string>{"Vantor Poker | The bar could not start"}));
            ASSERT_FALSE(seen.closes.empty());
            EXPECT_EQ(seen.closes.front(), 0);
            EXPECT_EQ(seen.updates, 0);
        }
        else
        {
            ASSERT_NE(bar, nullptr);
            EXPECT_TRUE(seen.boxes.empty());
            EXPECT_EQ(seen.updates, 1);
            // The failed bar was closed during creation and came back as null, so there is a panel
            // to destroy in this branch alone.
            host().destroyPanel(bar);
        }
    }
}

TEST_F(FilterPanelTest, TheModelIsTakenAsItsKindAndEachSetterRefreshes)
{
    Seen seen;
    // Built without initDialog, so the updates counted below come from the setters alone: two
    // setFilter calls and one setGameTypes make 3.
    PlainBar bar(seen, false);
    EXPECT_EQ(bar.filter(), nullptr);
    EXPECT_FALSE(bar.isTablesFilter());
    EXPECT_TRUE(bar.hasCurrencySelector());
    EXPECT_FALSE(bar.hasStakesSelector() || bar.hasScheduledTypeSelector() || bar.hasSearchField());
    bar.setFilter(&Poker::utils::TTFilterTables::instance());
    EXPECT_TRUE(bar.isTablesFilter());
    EXPECT_EQ(bar.tournamentsFilter(), nullptr);
    bar.setFilter(&Poker::utils::TTFilterSitAngGoTournaments::instance());
    // A sit-and-go filter counts as a tournament filter too, so both checks hold.
    EXPECT_TRUE(bar.isTournamentsFilter());
    EXPECT_NE(bar.sitAndGoFilter(), nullptr);
    const std::vector<std::int32_t> types{'H'};
    bar.setGameTypes(&types);
    // The bar keeps the pointer it was given, so the list must live as long as the bar reads it.
    EXPECT_EQ(bar.gameTypes(), &types);
    EXPECT_EQ(seen.updates, 3);
}

TEST_F(FilterPanelTest, TheAlternateCurrencyPanelNeedsItsNodeAndTheBarsTwoControls)
{
    Seen seen;
    const struct
    {
        int idiom;
        const char* node;
        bool alternate;
    } cases[] = {
        {Poker::cc::kIdiomDesktop, "/plain_filter_panel", false},  // no desktop pop-up list
        {Poker::cc::kIdiomPhone, "/plain_filter_panel", true},
        {Poker::cc::kIdiomPhone, "/plain_no_button_filter_panel", false},
        {Poker::cc::kIdiomPhone, "/tables_filter_combined_panel", false},
    };
    for (const auto& c : cases)
    {
        // Set before the bar is made; the fixture's TearDown restores the idiom, so the phone
        // value does not reach the next test.
        Poker::cc::setUiIdiom(c.idiom);
        filterform::Skinned<PlainBar> bar(skin(), seen, false, c.node);
        EXPECT_EQ(Poker::forms::useAlternateCurrencyPanel(bar), c.alternate) << c.idiom << " " << c.node;
    }
}

}  // namespace

}  // namespace zad_filter_panel_test
