/*
 * Checks how the rows of the pop-up currency list are ordered, and what the list does to the
 * filter it is given. The ordering tests call the sort and its comparison on plain rows, without a
 * window. The panel tests fill the model with currencies, cash tables and tournaments, then build
 * the panel on the phone skin, since it reads the model and adjusts the filter while it is being
 * made. After that they click its boxes and read back the filter, the saved settings and the
 * closing state.
 */
#include "lobby/filters/currency_filter_alternate_panel.h"

#include <QTest>
#include <QWidget>

#include <random>
#include <string>
#include <vector>

#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "services/settings.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_currency_filter_alternate_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::CCurrencyInfo;
using Poker::forms::CCurrencyFilterAlternatePanel;
using Poker::forms::CurrencyRow;
using Poker::utils::TTFilter;

// The letter of the row that stands for no particular currency. As the player's or default letter
// it means that there is none.
constexpr std::int32_t kAny = '_';

// The letter goes both into the pair's key and into the record, so the two agree as the ordering
// expects of a row.
CurrencyRow row(std::int32_t letter, const char* name)
{
    CCurrencyInfo info;
    info.setMt(letter);
    info.setName(name);
    return {letter, info};
}

// The any row is recognised by its letter and printed as "any", because its name is empty in these
// tests and would not show in the text.
std::string order(const std::vector<CurrencyRow>& rows)
{
    std::string text;
    for (const CurrencyRow& r : rows)
        text += (text.empty() ? "" : " ") + (r.first == kAny ? std::string("any") : str(r.second.name()));
    return text;
}

// A player's or default currency leaves its place in the descending names and moves to the end,
// before any. With player 'h' and default 'g', Gamma would lead by name, but only Alpha is left
// among the others, so the result is Alpha, Gamma, Beta, any.
TEST(CurrencyRowOrder, OthersByDescendingNameThenDefaultThenPlayersThenAny)
{
    const struct
    {
        std::vector<CurrencyRow> rows;
        std::int32_t player;
        std::int32_t fallback;
        const char* expected;
    } cases[] = {
        // Neither the default nor the player's among them.
        {{row('f', "Alpha"), row('g', "Gamma"), row('h', "Beta"), row(kAny, "")}, kAny, kAny, "Gamma Beta Alpha any"},
        {{row(kAny, ""), row('f', "Alpha"), row('g', "Gamma"), row('h', "Beta")}, 'q', 'R', "Gamma Beta Alpha any"},
        // Beta the default, Alpha the player's.
        {{row('f', "Alpha"), row('g', "Gamma"), row('h', "Beta"), row(kAny, "")}, 'f', 'h', "Gamma Beta Alpha any"},
        // Gamma the player's, no default.
        {{row('f', "Alpha"), row('g', "Gamma"), row('h', "Beta"), row(kAny, "")}, 'g', kAny, "Beta Alpha Gamma any"},
        // The default is the player's: one row, last before any.
        {{row('g', "Gamma"), row(kAny, ""), row('f', "Alpha"), row('h', "Beta")}, 'f', 'f', "Gamma Beta Alpha any"},
        {{row('f', "Alpha"), row('g', "Gamma"), row('h', "Beta"), row(kAny, "")}, 'h', 'g', "Alpha Gamma Beta any"},
        // Bytes compare unsigned: "É" (C3 89) goes after "Z" in byte order, so before it here.
        {{row('f', "Zeta"), row('g', "\xC3\x89" "cu"), row(kAny, "")}, kAny, kAny, "\xC3\x89" "cu Zeta any"},
        // Equal names go by letter; only the any row.
        {{row('h', "Same"), row('f', "Same"), row(kAny, "")}, kAny, kAny, "Same Same any"},
        {{row(kAny, "")}, 'R', 'R', "any"},
    };
    for (const auto& c : cases)
    {
        // The sort works in place and the cases are const, so each one is sorted as a copy.
        std::vector<CurrencyRow> rows = c.rows;
        Poker::forms::sortCurrencyRows(rows, c.player, c.fallback);
        EXPECT_EQ(order(rows), c.expected);
    }
    std::vector<CurrencyRow> same{row('h', "Same"), row('f', "Same")};
    Poker::forms::sortCurrencyRows(same, kAny, kAny);
    // The text "Same Same" cannot tell two equally named rows apart, so the letters are checked:
    // 'h' went in first, and 'f' (102) must come out before 'h' (104).
    EXPECT_EQ(same[0].first, 'f');
}

// Rows as the server may make them: unknown letters, one letter twice with two names, empty and
// equal names, the player's and the default money type among them or not.
TEST(CurrencyRowOrder, TheOrderIsAStrictWeakOrderForAnyRows)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(183);
    // Nine rows are drawn from these eight letters, so every round has at least one letter twice.
    // "A" stands twice among the names to make equal names more frequent.
    const std::int32_t letters[] = {kAny, 'R', 'f', 'g', 'P', 0, 255, 'T'};
    const char* names[] = {"", "A", "B", "\xC3\x89", "A"};
    for (int round = 0; round < 40; ++round)
    {
        std::vector<CurrencyRow> rows;
        for (int i = 0; i < 9; ++i)
            rows.push_back(row(letters[random() % 8], names[random() % 5]));
        // Drawn from the same letters, so the two may be equal, may be the any letter, or may
        // belong to no row of the round.
        const std::int32_t player = letters[random() % 8];
        const std::int32_t fallback = letters[random() % 8];
        // std::sort is undefined for a comparison that is not a strict weak order, so the
        // properties are checked on the comparison itself, with the same two letters that the sort
        // gets below.
        auto before = [&](const CurrencyRow& x, const CurrencyRow& y) {
            return Poker::forms::currencyRowBefore(x, y, player, fallback);
        };
        // Two rows are equivalent when neither goes before the other. This relation must be
        // transitive too, which a comparison can fail even when its "before" is transitive.
        auto same = [&](const CurrencyRow& x, const CurrencyRow& y) { return !before(x, y) && !before(y, x); };
        for (const CurrencyRow& x : rows)
        {
            EXPECT_FALSE(before(x, x)) << "irreflexive";
            for (const CurrencyRow& y : rows)
            {
                EXPECT_FALSE(before(x, y) && before(y, x)) << "asymmetric";
                for (const CurrencyRow& z : rows)
                {
                    if (before(x, y) && before(y, z))
                    {
                        EXPECT_TRUE(before(x, z)) << "transitive";
                    }
                    if (same(x, y) && same(y, z))
                    {
                        EXPECT_TRUE(same(x, z)) << "equivalence is transitive";
                    }
                }
            }
        }
        Poker::forms::sortCurrencyRows(rows, player, fallback);
        // Ties the sort to the comparison checked above: no row may go before its predecessor.
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), before));
    }
}

// Keeps at most one panel alive. Each test sets up its filter first, because the panel takes the
// filter in its constructor and may write to it before make() returns.
class AlternatePanelTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
        // The skin's pop-up list is the phone one.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    }
    void TearDown() override
    {
        destroy();
        FilterFormTest::TearDown();
    }

    // The previous panel is destroyed first, so a reference from an earlier call must not be used
    // after this one. The filter may be null; the list then shows its rows with none checked.
    CCurrencyFilterAlternatePanel& make(TTFilter* filter, std::int32_t listKind)
    {
        destroy();
        m_panel = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new CCurrencyFilterAlternatePanel(&model(), nullptr, &host(), filter, "Currency: Any", listKind);
            },
            false, false);
        auto* panel = dynamic_cast<CCurrencyFilterAlternatePanel*>(m_panel);
        EXPECT_NE(panel, nullptr);
        panel->showWindow(true);
        return *panel;
    }
    void destroy()
    {
        if (m_panel != nullptr)
            host().destroyPanel(m_panel);
    }
    // Shows boxes and not rows, with a star after each checked one. The two differ when the skin
    // has fewer boxes than the list has rows.
    static std::string boxTexts(const CCurrencyFilterAlternatePanel& panel)
    {
        std::string text;
        for (std::size_t i = 0; i < panel.boxCount(); ++i)
            text += (text.empty() ? "" : " ") + str(panel.box(i)->text()) + (panel.box(i)->isChecked() ? "*" : "");
        return text;
    }
    static void click(Poker::scl::CWidgetCheckBox* box)
    {
        auto* widget = qobject_cast<QWidget*>(box->object());
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
    }
    // Alpha (f), Gamma (g) and Beta (h) are played at tables; R and P only at tournaments.
    void room()
    {
        addCurrency(1, 'R', "Dollar", CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney);
        addCurrency(2, 'f', "Alpha", CCurrencyInfo::kActive);
        addCurrency(3, 'g', "Gamma", CCurrencyInfo::kActive);
        addCurrency(4, 'h', "Beta", CCurrencyInfo::kActive);
        addCurrency(5, 'P', "Chips", CCurrencyInfo::kActive);
        addCurrency(6, 'i', "", CCurrencyInfo::kActive);
        addCurrency(7, 'T', "Tourney", CCurrencyInfo::kActive);
        // A letter outside the client's money types, active in the server's list.
        addCurrency(9, '9', "Nine", CCurrencyInfo::kActive);
        // Only f, g and h get rows from these twelve tables. The second 'f' adds no second row,
        // and none comes from T, the unknown x, the nameless i, '9', 0, -1 or 'f' + 256 (358),
        // which equals 'f' only in its low byte.
        const std::int32_t tables[] = {'f', 'g', 'T', '_', 'f', 'x', 'i', 'h', 0, '9', 'f' + 256, -1};
        for (std::size_t i = 0; i < std::size(tables); ++i)
            addCashTable(static_cast<std::uint32_t>(100 + i), tables[i]);
        // Two tournaments play in R, and the list must still show Dollar once.
        addTournament(500, 'R');
        addTournament(501, 'P');
        addTournament(502, 'R');
    }

private:
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

TEST_F(AlternatePanelTest, TheListOffersTheCurrenciesInUseAndAFilterOutsideTakesTheFirstRow)
{
    room();
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    filter.m_useMoneyType = true;
    filter.m_moneyType = 'R';  // no cash table plays in R
    CCurrencyFilterAlternatePanel& panel = make(&filter, 0);
    EXPECT_EQ(str(panel.getSkinNodeName()), "/currency_filter_alternate_panel_xphone");
    EXPECT_EQ(order(panel.rows()), "Gamma Beta Alpha any");
    EXPECT_EQ(boxTexts(panel), "Gamma* Beta Alpha Any currency");
    // R has no row here, so making the panel has already moved the filter to the first one, Gamma,
    // and saved it. No click was needed.
    EXPECT_EQ(filter.m_moneyType, 'g');
    EXPECT_EQ(Poker::cc::CSettings().getInt("Filters/Tables/MoneyType", -1), 'g');
    EXPECT_EQ(str(panel.box(0)->tag()), "mt.money-03");
    // The caption is the text given to the constructor. It does not follow the filter, which is on
    // Gamma by now.
    EXPECT_EQ(str(panel.closeButton()->text()), "Currency: Any");
    // Four rows of 20 below a background of 10.
    EXPECT_EQ(panel.background()->windowRect().height, 10 + 80);

    // Tournament lists offer the tournaments' currencies; an unknown kind only any.
    Poker::utils::TTFilterTournaments& tournaments = Poker::utils::TTFilterTournaments::instance();
    tournaments.m_moneyType = '_';
    tournaments.m_useMoneyType = false;
    EXPECT_EQ(order(make(&tournaments, 3).rows()), "Dollar Chips any");
    EXPECT_EQ(tournaments.m_moneyType, '_') << "any is a row";
    EXPECT_EQ(order(make(&filter, 1).rows()), "Gamma Beta Alpha any");
    EXPECT_EQ(order(make(&filter, 4).rows()), "any");
    // The filter was still on 'g'. With any as the only row, the first-row rule moves it to '_',
    // and that also switches m_useMoneyType off.
    EXPECT_EQ(filter.m_moneyType, '_');
    EXPECT_FALSE(filter.m_useMoneyType);
}

TEST_F(AlternatePanelTest, EveryChoiceWritesTheFilterAndCloses)
{
    room();
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    // Beta has a row, so making the panel leaves this choice alone and checks its box.
    filter.m_moneyType = 'h';
    filter.m_useMoneyType = true;
    filter.m_useAdvancedOptions = false;
    {
        CCurrencyFilterAlternatePanel& panel = make(&filter, 0);
        EXPECT_EQ(boxTexts(panel), "Gamma Beta* Alpha Any currency");
        click(panel.box(2));
        EXPECT_EQ(filter.m_moneyType, 'f');
        EXPECT_TRUE(filter.m_useMoneyType);
        EXPECT_FALSE(filter.m_useAdvancedOptions) << "left to the bar";
        EXPECT_EQ(Poker::cc::CSettings().getInt("Filters/Tables/MoneyType", -1), 'f');
        EXPECT_TRUE(panel.hiding);
        EXPECT_EQ(panel.modalResult(), 0);
    }
    {
        CCurrencyFilterAlternatePanel& panel = make(&filter, 0);
        // The filter came out of the last block on 'f', so box 2 is the checked one when the list
        // opens again.
        click(panel.box(2));
        EXPECT_TRUE(panel.hiding) << "the checked row closes too";
        EXPECT_EQ(filter.m_moneyType, 'f');
    }
    {
        CCurrencyFilterAlternatePanel& panel = make(&filter, 0);
        click(panel.box(3));
        EXPECT_EQ(filter.m_moneyType, '_');
        EXPECT_FALSE(filter.m_useMoneyType);
        // The fallback is true, so false proves that the switch was saved and not just missing.
        EXPECT_FALSE(Poker::cc::CSettings().getBool("Filters/Tables/UseMoneyType", true));
    }
    {
        // Without a filter a click changes nothing.
        CCurrencyFilterAlternatePanel& panel = make(nullptr, 0);
        EXPECT_EQ(boxTexts(panel), "Gamma Beta Alpha Any currency");
        click(panel.box(0));
        EXPECT_FALSE(panel.hiding);
    }
}

// The skin has four boxes and the room now has five rows. The last row in the order loses out, and
// that is any: the filter is on '_', which still counts as a row, so it is not moved and no box is
// checked. The background grows by boxes and not by rows: 10 + 4 * 20 = 90, where five would give
// 110.
TEST_F(AlternatePanelTest, RowsPastTheSkinsBoxesGetNoBox)
{
    room();
    addCurrency(8, 'j', "Delta", CCurrencyInfo::kActive);
    addCashTable(300, 'j');
    Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
    filter.m_moneyType = '_';
    CCurrencyFilterAlternatePanel& panel = make(&filter, 0);
    EXPECT_EQ(order(panel.rows()), "Gamma Delta Beta Alpha any");
    EXPECT_EQ(boxTexts(panel), "Gamma Delta Beta Alpha") << "four boxes in the skin";
    EXPECT_EQ(panel.background()->windowRect().height, 10 + 80);
}

}  // namespace

}  // namespace zad_currency_filter_alternate_panel_test
