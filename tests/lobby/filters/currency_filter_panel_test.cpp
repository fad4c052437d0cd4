/*
 * Checks the row of currency buttons that sits inside a table bar: which buttons it makes, and how
 * they and the filter follow each other. The buttons come from the model's active currencies and
 * the nodes of the skin, so each test adds its currencies before it makes the panel. A filter is
 * attached afterwards, which selects a button and may write, save and report the filter; a click
 * does the same for another currency. Notifications only reselect or rebuild. The last tests cover
 * the ids that count as money buttons and a panel that cannot start.
 */
#include "lobby/filters/currency_filter_panel.h"

#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "scl/widget_button.h"
#include "services/settings.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_currency_filter_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::CCurrencyInfo;
using Poker::forms::CCurrencyFilterPanel;
using Poker::utils::TTFilter;

constexpr std::uint32_t kActive = CCurrencyInfo::kActive;
// Real money is a flag on top of the active one. A record with kRealMoney alone is inactive and
// gets no button.
constexpr std::uint32_t kReal = CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney;

struct Currency
{
    std::uint32_t id;
    char letter;
    const char* name;
    // Zero makes the currency inactive, which is how a test takes it out of the model again.
    std::uint32_t flags;
};

// A button as the test reads it: id, tag, text and its left edge in the panel (which node).
struct Seen
{
    std::int32_t id;
    std::string tag;
    std::string text;
    // Tells which skin node the button was placed on. In the test skin R is at 0, P at 60, f at
    // 120 and g at 180, so a button on the wrong node fails even if its id and text are right.
    std::int32_t x;
    // Needed to compare whole vectors of buttons in one EXPECT_EQ.
    bool operator==(const Seen& other) const
    {
        return id == other.id && tag == other.tag && text == other.text && x == other.x;
    }
};
// Lets a failed comparison print the buttons in readable form. It has to stay in the namespace of
// Seen, where the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << "{" << seen.id << " " << seen.tag << " '" << seen.text << "' x" << seen.x << "}";
}

// Keeps at most one panel alive and records what it reports. The panel starts without a filter, so
// tests see the buttons alone first and attach a filter when they need one.
class CurrencyPanelTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
    }
    void TearDown() override
    {
        destroy();
        FilterFormTest::TearDown();
    }

    // The node is that of the bar around the panel, and the panel looks for its own node below it.
    // The previous panel is destroyed first, which ends the life of any reference from an earlier
    // call.
    CCurrencyFilterPanel& make(const char* barNode = "/tables_filter_panel")
    {
        destroy();
        m_panel = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new CCurrencyFilterPanel(&model(), nullptr, [this](TTFilter* f) { reported.push_back(f); },
                                                barNode);
            },
            false, false);
        auto* panel = dynamic_cast<CCurrencyFilterPanel*>(m_panel);
        EXPECT_NE(panel, nullptr);
        panel->showWindow(true);
        return *panel;
    }
    void destroy()
    {
        if (m_panel != nullptr)
            host().destroyPanel(m_panel);
    }
    // Reads the buttons in the panel's own order, which is the order of their ids and need not be
    // the order of their places: P can come last at x 60.
    static std::vector<Seen> buttons(const CCurrencyFilterPanel& panel)
    {
        std::vector<Seen> seen;
        for (std::size_t i = 0; i < panel.buttonCount(); ++i)
        {
            Poker::scl::CWidgetButton* b = panel.button(i);
            seen.push_back({b->controlId(), str(b->tag()), str(b->text()), b->windowRect().x});
        }
        return seen;
    }
    static void click(Poker::scl::CWidgetButton* button)
    {
        auto* widget = qobject_cast<QWidget*>(button->object());
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    }

    // Stays filled when make() replaces the panel, so a test that counts reports has to clear it
    // at the right moment.
    std::vector<TTFilter*> reported;

private:
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

TEST_F(CurrencyPanelTest, EachActiveCurrencyThatTheSkinPlacesGetsAButton)
{
    const struct
    {
        const char* bar;
        std::vector<Currency> currencies;
        // Ids run from 77801 over the buttons that are made and do not belong to a letter. With R
        // inactive, f gets 77801 instead of 77802 but keeps its place at x 120.
        std::vector<Seen> expected;
    } cases[] = {
        // R on its real-money node, f on its money node.
        {"/tables_filter_panel",
         {{1, 'R', "Dollar", kReal}, {2, 'f', "Euro", kActive}},
         {{77801, "R", "Dollar", 0}, {77802, "f", "Euro", 120}}},
        // The fixed order (R, f, g, P), not the cache's; P on its own node without the real flag;
        // g nameless takes the strings' text; h has no node, T never a button, x is inactive.
        {"/tables_filter_panel",
         {{5, 'P', "Chips", kActive},
          {4, 'T', "Tourney", kActive},
          {3, 'g', "", kActive},
          {6, 'h', "Pound", kActive},
          {7, 'x', "Off", 0},
          {2, 'f', "Euro", kActive},
          {1, 'R', "Dollar", kReal}},
         {{77801, "R", "Dollar", 0}, {77802, "f", "Euro", 120}, {77803, "g", "Gold", 180}, {77804, "P", "Chips", 60}}},
        // An inactive R gets no button.
        {"/tables_filter_panel", {{1, 'R', "Dollar", CCurrencyInfo::kRealMoney}, {2, 'f', "Euro", kActive}},
         {{77801, "f", "Euro", 120}}},
        // R not flagged real money does not take the real-money node (the skin has no other for it).
        {"/tables_filter_panel", {{1, 'R', "Dollar", kActive}}, {}},
        // A skin without the real-money and play-money nodes: R and P by their money nodes.
        {"/money_rows_bar",
         {{1, 'R', "Dollar", kReal}, {2, 'P', "Chips", kActive}, {3, 'f', "Euro", kActive}},
         {{77801, "R", "Dollar", 0}, {77802, "f", "Euro", 120}, {77803, "P", "Chips", 60}}},
    };
    for (const auto& c : cases)
    {
        // The currencies must be in the model before the panel is made, because the buttons are
        // built from it during creation.
        for (const Currency& currency : c.currencies)
            addCurrency(currency.id, currency.letter, currency.name, currency.flags);
        CCurrencyFilterPanel& panel = make(c.bar);
        EXPECT_EQ(str(panel.getSkinNodeName()), std::string(c.bar) + "/currency_filter_panel");
        EXPECT_EQ(buttons(panel), c.expected) << c.bar << " " << c.currencies.size();
        // No filter is attached in these cases, so no button may be selected, not even the first.
        EXPECT_EQ(panel.group().selectedIndex(), -1);
        // The cache is never emptied: inactive records take the letters out for the next case.
        for (const Currency& currency : c.currencies)
            addCurrency(currency.id, currency.letter, currency.name, 0);
    }
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(str(make("/tables_filter_panel_xphone").getSkinNodeName()),
              "/tables_filter_panel_xphone/currency_filter_panel_xphone");
}

TEST_F(CurrencyPanelTest, AClickSwitchesTheFilterAndTheSelectedButtonChangesNothing)
{
    addCurrency(1, 'R', "Dollar", kReal);
    addCurrency(2, 'f', "Euro", kActive);
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    CCurrencyFilterPanel& panel = make();
    // Buttons 0 and 1 are used below, so a wrong count must end the test here.
    ASSERT_EQ(panel.buttonCount(), 2U);

    // No filter yet: clicks are ignored.
    click(panel.button(1));
    EXPECT_EQ(panel.group().selectedIndex(), -1);
    EXPECT_TRUE(reported.empty());

    filter.m_moneyType = 'f';
    panel.setTablesFilter(&filter);
    EXPECT_EQ(panel.group().selectedIndex(), 1);
    // Attaching a filter can itself report it. The list is emptied so that the following checks
    // see the clicks alone.
    reported.clear();
    Poker::cc::CSettings settings;
    // A marker that no button would write: if it is still 0 after the click on the selected
    // button, nothing was saved.
    settings.setInt("Filters/Tables/MoneyType", 0);

    click(panel.button(1));
    EXPECT_TRUE(reported.empty()) << "the selected button";
    EXPECT_EQ(settings.getInt("Filters/Tables/MoneyType", -1), 0) << "nothing saved";

    // Switched off by hand, so that finding it on afterwards is the work of the click.
    filter.m_useAdvancedOptions = false;
    click(panel.button(0));
    EXPECT_EQ(panel.group().selectedIndex(), 0);
    EXPECT_EQ(filter.m_moneyType, 'R');
    EXPECT_TRUE(filter.m_useMoneyType);
    EXPECT_TRUE(filter.m_useAdvancedOptions);
    EXPECT_EQ(settings.getInt("Filters/Tables/MoneyType", -1), 'R');
    EXPECT_TRUE(settings.getBool("Filters/Tables/UseAdvancedOptions", false));
    // The count must hold before the first entry is read. One click gives one report, although
    // several fields were written.
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_EQ(reported[0], &filter);
    EXPECT_TRUE(panel.button(0)->isSelected());
    EXPECT_FALSE(panel.button(1)->isSelected());
}

TEST_F(CurrencyPanelTest, AFilterWithoutAButtonTakesTheFirstAndIsSaved)
{
    addCurrency(1, 'R', "Dollar", kReal);
    addCurrency(2, 'f', "Euro", kActive);
    Poker::utils::TTFilterTournaments& tournaments = Poker::utils::TTFilterTournaments::instance();
    // A letter that no button carries. Attaching the filter must then pick button 0 and write its
    // currency, as a click would.
    tournaments.m_moneyType = TTFilter::kNoMoneyType;
    tournaments.m_useMoneyType = false;
    CCurrencyFilterPanel& panel = make();
    panel.setTournamentsFilter(&tournaments);
    EXPECT_EQ(panel.group().selectedIndex(), 0);
    EXPECT_EQ(tournaments.m_moneyType, 'R');
    EXPECT_TRUE(tournaments.m_useMoneyType);
    // The settings key follows the attached filter: this one saves under Tournaments, the tables
    // filter under Tables.
    EXPECT_EQ(Poker::cc::CSettings().getInt("Filters/Tournaments/MoneyType", -1), 'R');
    ASSERT_EQ(reported.size(), 1U);

    // The tables filter, once attached, is the one a click writes.
    Poker::utils::TTFilterTables& tables = Poker::utils::TTFilterTables::instance();
    tables.m_moneyType = 'f';
    // The second filter replaces the first as the target of clicks. It starts on 'f', so the click
    // on button 0 is a real change and not one on the selected button.
    panel.setTablesFilter(&tables);
    click(panel.button(0));
    EXPECT_EQ(tables.m_moneyType, 'R');
    EXPECT_EQ(tournaments.m_moneyType, 'R');
    EXPECT_EQ(reported.back(), &tables);

    // Without buttons attaching changes nothing.
    addCurrency(1, 'R', "Dollar", 0);
    addCurrency(2, 'f', "Euro", 0);
    // The new panel finds both currencies inactive and makes no button. There is then no first
    // button to fall back to, so the letter 'q' must survive the attaching.
    CCurrencyFilterPanel& empty = make();
    tables.m_moneyType = 'q';
    empty.setTablesFilter(&tables);
    EXPECT_EQ(tables.m_moneyType, 'q');
}

// Attaching a filter that already holds what its button would write selects the button and
// reports nothing: a report refreshes the list, dropping the player's selected row. A filter that
// does not yet use its money type is written and reported.
TEST_F(CurrencyPanelTest, AttachingAFilterThatAlreadyReadsAsItsButtonReportsNothing)
{
    addCurrency(1, 'R', "Dollar", kReal);
    addCurrency(2, 'f', "Euro", kActive);
    struct Case
    {
        bool useMoneyType;
        bool advanced;
        // True as soon as one of the two switches is off: the filter then differs from what its
        // button would write, even though the letter 'f' already fits.
        bool reportedAndSaved;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}})
    {
        Poker::cc::CSettings settings;
        // The marker 0 tells the two outcomes apart: it stays when nothing is saved and becomes
        // 'f' when the filter is written.
        settings.setInt("Filters/Tables/MoneyType", 0);
        Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
        filter.m_moneyType = 'f';
        filter.m_useMoneyType = c.useMoneyType;
        filter.m_useAdvancedOptions = c.advanced;
        // A new panel in each pass, so that the filter is attached for the first time every time
        // and no earlier selection plays a part.
        CCurrencyFilterPanel& panel = make();
        reported.clear();
        panel.setTablesFilter(&filter);
        EXPECT_EQ(panel.group().selectedIndex(), 1) << c.useMoneyType << c.advanced;
        // Both switches are on in the end in all three cases: either they were already, or the
        // attaching set them.
        EXPECT_TRUE(filter.m_useMoneyType);
        EXPECT_TRUE(filter.m_useAdvancedOptions);
        EXPECT_EQ(reported.size(), c.reportedAndSaved ? 1U : 0U) << c.useMoneyType << c.advanced;
        EXPECT_EQ(settings.getInt("Filters/Tables/MoneyType", -1), c.reportedAndSaved ? 'f' : 0)
            << c.useMoneyType << c.advanced;
    }
}

TEST_F(CurrencyPanelTest, NotificationsReselectOrRebuildWithoutWriting)
{
    addCurrency(1, 'R', "Dollar", kReal);
    addCurrency(2, 'f', "Euro", kActive);
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    filter.m_moneyType = 'R';
    CCurrencyFilterPanel& panel = make();
    panel.setTablesFilter(&filter);
    // The attaching above may have reported, and it is also what saved 'R'. From here on a report
    // or another saved letter would come from a notification.
    reported.clear();
    Poker::cc::CSettings settings;

    // Another bar moved the filter to f and posted 64.
    filter.m_moneyType = 'f';
    panel.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTablesFilterChanged));
    EXPECT_EQ(panel.group().selectedIndex(), 1);
    EXPECT_EQ(settings.getInt("Filters/Tables/MoneyType", -1), 'R') << "not saved";
    EXPECT_TRUE(reported.empty());
    // 65 is for a tournaments filter, which is not attached.
    filter.m_moneyType = 'R';
    panel.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentsFilterChanged));
    // The filter reads 'R' again, but the notification was for the other kind of filter, so the
    // selection stays on f. A reselect would have given 0.
    EXPECT_EQ(panel.group().selectedIndex(), 1);

    // The currency list changed: g arrived, the buttons are made again and none is selected.
    addCurrency(3, 'g', "Gulden", kActive);
    panel.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTCurrencyList));
    EXPECT_EQ(buttons(panel), (std::vector<Seen>{{77801, "R", "Dollar", 0},
                                                 {77802, "f", "Euro", 120},
                                                 {77803, "g", "Gulden", 180}}));
    // The rebuild drops the selection and does not look it up again, although the filter is still
    // attached.
    EXPECT_EQ(panel.group().selectedIndex(), -1);
    EXPECT_TRUE(reported.empty());
    click(panel.button(2));
    // Shows that the filter outlived the rebuild: the new button writes to it without another
    // setTablesFilter().
    EXPECT_EQ(filter.m_moneyType, 'g');
}

TEST_F(CurrencyPanelTest, OnlyIdsOfTheMoneyRangeWithATagAreMoneyButtons)
{
    addCurrency(1, 'R', "Dollar", kReal);
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    filter.m_moneyType = 'R';
    CCurrencyFilterPanel& panel = make();
    panel.setTablesFilter(&filter);
    // A null button is accepted and simply is not a money button.
    EXPECT_FALSE(panel.chooseCurrency(nullptr));
    const struct
    {
        std::int32_t id;
        const char* tag;
        bool money;
        // The filter's letter after the case. The cases share one filter that starts on 'R', so
        // the one that changes it has to stay last.
        std::int32_t moneyType;
    } cases[] = {
        {77800, "f", false, 'R'}, {77902, "f", false, 'R'}, {77901, "", true, 'R'}, {77901, "f", true, 'f'},
    };
    for (const auto& c : cases)
    {
        // A loose button that belongs to none of the panel's own, made anew for each case and gone
        // at the end of it.
        Poker::scl::CWidgetButton other(&panel, false, false);
        // Serves only to give the button its id; the node is borrowed from another button of the
        // bar.
        m_loader.applyButtonProperties(&panel, c.id, "/tables_filter_panel/btn_blinds", 11, "", other, "", true);
        other.setTag(c.tag);
        EXPECT_EQ(panel.chooseCurrency(&other), c.money) << c.id;
        EXPECT_EQ(filter.m_moneyType, c.moneyType) << c.id << " '" << c.tag << "'";
    }
    EXPECT_EQ(Poker::forms::moneyTypeOfTag(""), '_');
    // The money type is the first byte of the tag taken as unsigned: 0xC3 gives 195 and not a
    // negative number, even where char is signed.
    EXPECT_EQ(Poker::forms::moneyTypeOfTag("\xC3\xA9"), 0xC3);
}

// The panel with the error box and the close it would show and do.
class ReportingPanel : public CCurrencyFilterPanel
{
public:
    // Neither a report callback nor a usable node is given: the node name is what keeps the panel
    // from starting. The notes go to the caller's vector, which is still there when the panel is
    // gone.
    ReportingPanel(Poker::cdm::CClientDataModel* model, std::vector<std::string>& seen)
        : CCurrencyFilterPanel(model, nullptr, nullptr, "/broken_money_bar"), m_seen(seen)
    {
    }
    // Notes the message and answers at once, so the test does not wait for someone to dismiss a
    // box.
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        m_seen.push_back(str(caption) + " | " + str(text));
        return 1;
    }
    // Notes the result and then really closes through the base class, so the failed start runs its
    // full course.
    void close(std::int32_t result) override
    {
        m_seen.push_back("closed " + std::to_string(result));
        CCurrencyFilterPanel::close(result);
    }

private:
    std::vector<std::string>& m_seen;
};

TEST_F(CurrencyPanelTest, APanelThatCannotStartShowsTheErrorAndClosesWithZero)
{
    addCurrency(1, 'R', "Dollar", kReal);
    std::vector<std::string> seen;
    Poker::gui::IPokerPanel* panel = host().createPanel(
        &host(), [&]() -> Poker::gui::IPokerPanel* { return new ReportingPanel(&model(), seen); }, false, false);
    // A panel that closes itself while starting is not handed out: the host returns null, and
    // there is nothing for the test to destroy.
    EXPECT_EQ(panel, nullptr);
    ASSERT_EQ(seen.size(), 2U);
    // Searching backwards from position 0 can match only at the start, so this checks the caption
    // and leaves the message text open.
    EXPECT_EQ(seen[0].rfind("Vantor Poker | ", 0), 0U) << seen[0];
    // The order matters as well: the error is shown first, and the close follows it.
    EXPECT_EQ(seen[1], "closed 0");
}

}  // namespace

}  // namespace zad_currency_filter_panel_test
