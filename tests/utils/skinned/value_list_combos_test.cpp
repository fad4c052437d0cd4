/*
 * Checks that the combo fills replace the items silently, with the right texts and item data
 * types, and that selecting by data is just as quiet. The fixture loads a server configuration and
 * two currencies into a data model and registers that model, and the expected texts follow from
 * its currencies and limits. A test works on the fixture's one combo from step to step, so
 * leftovers of an earlier fill would show in the next one. Tests that use signalCount call prefill
 * first, because prefill creates the spies. The last test runs the money type fill on the control
 * library's own combo.
 */
#include "utils/skinned/value_list_combos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "scl/font_description.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_window.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "utils/game_type_lists.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_value_list_combos_test
{

namespace
{

using formattertest::CStringUtf8;
using namespace Poker::utils;

// The server's cash configuration: no-limit tables from 1 to 1000 big blinds allow -5 to 100 big
// blinds (the minimum is the server's mistake), everything else 20 to 100; Chinese unit costs 1 to
// 10 allow 50 to 500 units.
const char kMiniConfig[] =
    R"(<mini-config><custom-options/><rate-table/>)"
    R"(<table-cash-table><table-cash-item name="Default" default-min-rate="20" default-max-rate="100">)"
    R"(<cash-entry pot-type="pt.unlimited" bb-from="1" bb-to="1000" min-rate="-5" max-rate="100"/>)"
    R"(</table-cash-item></table-cash-table>)"
    R"(<chinese-table-cash-table><chinese-table-cash-item name="Default" default-min-units="80" )"
    R"(default-max-units="800"><cash-entry unit-cost-from="1" unit-cost-to="10" min-units="50" )"
    R"(max-units="500"/></chinese-table-cash-item></chinese-table-cash-table>)"
    R"(<mixed-games><mixed-game name="HORSE"><game type="gt.holdem" pot-type="pt.fixed"/></mixed-game>)"
    R"(<mixed-game name="8-Game"><game type="gt.holdem" pot-type="pt.unlimited"/></mixed-game>)"
    R"(</mixed-games></mini-config>)";

// With two decimals and the format "$%1", an amount of 5 shows as $0.05. The active flag is added
// to whatever flags the caller passes.
Poker::CCurrencyInfo currency(std::uint32_t id, int mt, std::uint32_t flags)
{
    Poker::CCurrencyInfo info;
    info.setId(id);
    info.setMt(mt);
    info.setPrec(2);
    info.setPrecShow(2);
    info.setFormat("$%1");
    info.setFlags(Poker::CCurrencyInfo::kActive | flags);
    return info;
}

// One combo row: its text, and its data as a QVariant so that a test can check the stored type as
// well as the value.
struct Item
{
    std::string text;
    QVariant data;
};

std::vector<Item> items(const QComboBox& combo)
{
    std::vector<Item> result;
    for (int i = 0; i < combo.count(); ++i)
        result.push_back({combo.itemText(i).toStdString(), combo.itemData(i)});
    return result;
}

std::vector<std::string> texts(const QComboBox& combo)
{
    std::vector<std::string> result;
    for (const Item& item : items(combo))
        result.push_back(item.text);
    return result;
}

// A data model with the configuration above and money types 'R' (tables may be created in it) and
// 'f' (they may not); the global "not set" text.
class ValueListCombosTest : public formattertest::FormatterTest
{
protected:
    // Before the fixture's widgets.
    static void SetUpTestSuite()
    {
        // The fixture's combo is a member, so it is constructed before SetUp runs. Qt needs an
        // application object before the first widget, which leaves the suite's setup as the place
        // to make it.
        zad::test::application();
    }

    void SetUp() override
    {
        FormatterTest::SetUp();
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(kMiniConfig));
        model->miniConfig().load(document.root());
        model->currencies().updateCurrency(currency(1, 'R', Poker::CCurrencyInfo::kAllowTableCreation));
        model->currencies().updateCurrency(currency(2, 'f', 0));
        // The registered pointer does not own the model; the fixture's unique_ptr does.
        setFormatterModel(model.get());
        setGlobalStrings({"common-string.list.value-not-set:=Not set"});
    }
    void TearDown() override
    {
        // The base teardown runs while the model still exists, and the model is released last.
        FormatterTest::TearDown();
        model.reset();
    }

    // A combo with three items, the second current, and a spy on each of its change signals.
    void prefill()
    {
        // The items and the current index are set before the spies exist, so both spies start at
        // zero.
        combo.addItems({"a", "b", "c"});
        combo.setCurrentIndex(1);
        indexSpy = std::make_unique<QSignalSpy>(&combo, SIGNAL(currentIndexChanged(int)));
        textSpy = std::make_unique<QSignalSpy>(&combo, SIGNAL(currentTextChanged(QString)));
    }
    // Needs prefill first, since the spies are null until then. A sum of 0 means that neither
    // signal was sent.
    int signalCount() const { return indexSpy->count() + textSpy->count(); }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    QComboBox combo;
    // Declared after the combo, so the spies are destroyed before the object they watch.
    std::unique_ptr<QSignalSpy> indexSpy;
    std::unique_ptr<QSignalSpy> textSpy;
};

using Fill = std::function<void(QComboBox*)>;

struct FillCase
{
    const char* name;
    Fill fill;
};

// The lambdas capture notSet by value because they outlive this call. A new fill function added
// here is covered by the signal and blocking checks without further code.
std::vector<FillCase> everyFill(bool notSet)
{
    return {
        {"game types", [=](QComboBox* c) { fillGameTypesComboBox(c, notSet); }},
        {"mixed games", [=](QComboBox* c) { fillMixedGamesComboBox(c, notSet); }},
        {"money types", [=](QComboBox* c) { fillMoneyTypesComboBox(c, {'R', 'f'}, notSet, false); }},
        {"pot types", [=](QComboBox* c) { fillPotTypesComboBox(c, notSet); }},
        {"chinese pot types", [=](QComboBox* c) { fillChinesePotTypesComboBox(c, notSet); }},
        {"stakes", [=](QComboBox* c) { fillStakesComboBox(c, {5, 10}, notSet); }},
        {"stakes with buy-in", [=](QComboBox* c) { fillStakesWithBuyInComboBox(c, {5}, notSet, 'H', 'R', 'U'); }},
        {"value list", [=](QComboBox* c) { fillValueListComboBox(c, {6, 9}, notSet, 'H'); }},
        {"game speeds", [=](QComboBox* c) { fillGameSpeedsComboBox(c, {5, 2}, notSet); }},
    };
}

// Runs the whole table of fills under the four combinations of blocked or not before the call and
// with or without the "not set" item.
TEST_F(ValueListCombosTest, FillsReplaceTheItemsWithoutASignalAndKeepTheBlockingState)
{
    prefill();
    for (const bool blockedBefore : {false, true})
    {
        for (const bool notSet : {false, true})
        {
            for (const FillCase& c : everyFill(notSet))
            {
                SCOPED_TRACE(std::string(c.name) + (notSet ? " with not-set" : "") +
                             (blockedBefore ? ", blocked before" : ""));
                combo.clear();
                combo.blockSignals(false);
                combo.addItems({"a", "b", "c"});
                combo.setCurrentIndex(1);
                // Clearing, adding and selecting above send signals of their own, so the spies are
                // emptied just before the call under test.
                indexSpy->clear();
                textSpy->clear();
                // Starting from both states catches a fill that simply unblocks at its end: with
                // true here, the combo must come back still blocked.
                combo.blockSignals(blockedBefore);
                c.fill(&combo);
                EXPECT_EQ(signalCount(), 0);
                EXPECT_EQ(combo.signalsBlocked(), blockedBefore);
                // Stops here on an empty combo, whose item text is empty and would pass the next
                // check for the wrong reason.
                ASSERT_GT(combo.count(), 0);
                EXPECT_NE(combo.itemText(0), QStringLiteral("a"));
                // Works in both directions: the first item is the "not set" text when it was asked
                // for and something else when it was not.
                EXPECT_EQ(combo.itemText(0) == QStringLiteral("Not set"), notSet);
            }
        }
    }
}

TEST_F(ValueListCombosTest, AnEmptyListLeavesAnEmptyComboAndNoSignal)
{
    prefill();
    // The three prefilled items must go although nothing replaces them. The current index drops
    // from 1 to -1, and even that sends no signal.
    fillStakesComboBox(&combo, {}, false);
    EXPECT_EQ(combo.count(), 0);
    fillGameSpeedsComboBox(&combo, {}, false);
    fillValueListComboBox(&combo, {}, false, 'H');
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(signalCount(), 0);
    // A null combo is left alone.
    fillPotTypesComboBox(nullptr, true);
    EXPECT_FALSE(selectComboItemByData(nullptr, 1));
}

// Each list's texts and the type and value of its item data.
TEST_F(ValueListCombosTest, ItemTextsAndDataTypes)
{
    const int Int = QMetaType::Int;
    const int UInt = QMetaType::UInt;
    const int LongLong = QMetaType::LongLong;
    const int String = QMetaType::QString;
    // The texts include the "not set" row and the data leaves it out, so a combo holds one row
    // more than data has entries. The "not set" row has its own type and value because it can
    // differ from the rest: mixed games store strings, yet their "not set" is the int -1.
    struct Case
    {
        const char* name;
        Fill fill;
        std::vector<std::string> texts;
        int notSetType;
        qlonglong notSetValue;
        int dataType;
        std::vector<QVariant> data;
    };
    // The character literals are promoted to int when they become a QVariant, which matches the
    // Int type expected beside them. Money types come out by character code, so g, f, R turns into
    // R, f, g. For new tables only R is left, the one currency set up with the creation flag. A
    // stakes item shows the stake and its double, 5/10, and stores the 5. The unknown speed 77
    // still gets an item and keeps its number.
    const std::vector<Case> cases = {
        {"pot types", [](QComboBox* c) { fillPotTypesComboBox(c, true); }, {"Not set", "F", "PL", "NL"}, Int, -1,
         Int, {'F', 'P', 'U'}},
        {"chinese pot types", [](QComboBox* c) { fillChinesePotTypesComboBox(c, true); },
         {"Not set", "1-6", "2-4", "2-6"}, Int, -1, Int, {'O', 'T', 'W'}},
        {"mixed games", [](QComboBox* c) { fillMixedGamesComboBox(c, true); }, {"Not set", "HORSE", "8-Game"}, Int,
         -1, String, {QString("HORSE"), QString("8-Game")}},
        {"money types in ascending order", [](QComboBox* c) { fillMoneyTypesComboBox(c, {'g', 'f', 'R'}, true, false); },
         {"Not set", "Money 1", "Money 2", "Money 3"}, Int, 0, Int, {'R', 'f', 'g'}},
        {"money types for new tables", [](QComboBox* c) { fillMoneyTypesComboBox(c, {'g', 'f', 'R'}, true, true); },
         {"Not set", "Money 1"}, Int, 0, Int, {'R'}},
        {"stakes", [](QComboBox* c) { fillStakesComboBox(c, {5, 20}, true); }, {"Not set", "5/10", "20/40"}, Int, 0,
         LongLong, {qlonglong(5), qlonglong(20)}},
        {"value list", [](QComboBox* c) { fillValueListComboBox(c, {6, 9}, true, 'H'); }, {"Not set", "6", "9"}, Int,
         0, UInt, {6u, 9u}},
        {"game speeds in the given order", [](QComboBox* c) { fillGameSpeedsComboBox(c, {5, 2, 77}, true); },
         {"Not set", "Normal", "Very Fast", "unknown"}, Int, 0, UInt, {5u, 2u, 77u}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // There is no clearing between cases: each fill has to remove the rows of the one before.
        c.fill(&combo);
        EXPECT_EQ(texts(combo), c.texts);
        const std::vector<Item> got = items(combo);
        // Guards the indexing below, which reads one row past the number of data entries.
        ASSERT_EQ(got.size(), c.data.size() + 1);
        EXPECT_EQ(got[0].data.userType(), c.notSetType);
        EXPECT_EQ(got[0].data.toLongLong(), c.notSetValue);
        for (std::size_t i = 0; i < c.data.size(); ++i)
        {
            // QVariant can treat an int and a long long of the same number as equal, so the value
            // check alone would miss a wrong type.
            EXPECT_EQ(got[i + 1].data.userType(), c.dataType) << i;
            EXPECT_EQ(got[i + 1].data, c.data[i]) << i;
        }
    }

    fillGameTypesComboBox(&combo, true);
    // The expected order is taken from the function itself, so this checks that the combo follows
    // it, one row down because of the "not set" item, and not what the order is.
    const std::vector<std::int32_t>& order = gameTypesDisplayOrder();
    ASSERT_EQ(combo.count(), static_cast<int>(order.size()) + 1);
    EXPECT_EQ(combo.itemData(0), QVariant(0));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Hold'em"));
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        EXPECT_EQ(combo.itemData(static_cast<int>(i) + 1).userType(), Int);
        EXPECT_EQ(combo.itemData(static_cast<int>(i) + 1).toInt(), order[i]);
    }
}

TEST_F(ValueListCombosTest, StakesFollowTheBundlesFormat)
{
    fillStakesComboBox(&combo, {5}, false);
    EXPECT_EQ(texts(combo), std::vector<std::string>{"5/10"});
    // A percent sign that starts no placeholder is dropped: the format ends in "100%" and the
    // expected text in "100".
    setGlobalStrings({"common-string.table-stakes-fmt:=%1 - %2 100%"});
    // Twice the largest stake is held to the 64-bit range.
    fillStakesComboBox(&combo, {5, std::numeric_limits<std::int64_t>::max()}, false);
    EXPECT_EQ(texts(combo), (std::vector<std::string>{"5 - 10 100", "9223372036854775807 - 9223372036854775807 100"}));
}

TEST_F(ValueListCombosTest, StakesWithTheBuyInRangeOfTheCashConfiguration)
{
    struct Case
    {
        const char* name;
        std::vector<CStringUtf8> strings;
        std::int32_t gameType;
        std::int32_t moneyType;
        std::int32_t potType;
        const char* text;
    };
    const CStringUtf8 buyIn = "common-string.table-buyin-fmt:=Buy-in %1 to %2";
    const CStringUtf8 chineseFormat = "common-string.table-stakes-chinese-fmt-ext:=%1 a point";
    // The stake of 5 makes a big blind of 10, which lies in the no-limit entry's range of 1 to
    // 1000. Its minimum is -5 * 10 = -50, shown as 0, and its maximum 100 * 10 = 1000, shown as
    // $10. Fixed limit has no entry and takes the default pair: 20 * 10 = 200 is $2. For Chinese
    // games the unit cost 5 lies in 1 to 10, so 50 * 5 = 250 is $2.50 and 500 * 5 = 2500 is $25.
    for (const Case& c : {
             Case{"no buy-in format", {}, 'H', 'R', 'U', "$0.05/$0.10"},
             Case{"negative minimum shows 0", {buyIn}, 'H', 'R', 'U', "$0.05/$0.10\nBuy-in $0 to $10"},
             Case{"no entry: the default pair", {buyIn}, 'H', 'R', 'F', "$0.05/$0.10\nBuy-in $2 to $10"},
             Case{"no money type", {buyIn}, 'H', '_', 'U', "5/10\nBuy-in 0 to 1000"},
             Case{"chinese without its format: the unit cost alone", {}, 'M', 'R', 'U', "$0.05"},
             Case{"chinese with its format", {chineseFormat, buyIn}, 'M', 'R', 'U',
                  "$0.05 a point\nBuy-in $2.50 to $25"},
         })
    {
        SCOPED_TRACE(c.name);
        std::vector<CStringUtf8> strings = c.strings;
        strings.push_back("common-string.list.value-not-set:=Not set");
        setGlobalStrings(strings);
        fillStakesWithBuyInComboBox(&combo, {5}, false, c.gameType, c.moneyType, c.potType);
        // The buy-in range is a second line inside the same item and not a row of its own.
        ASSERT_EQ(combo.count(), 1);
        EXPECT_EQ(combo.itemText(0).toStdString(), c.text);
        // The data is the bare stake, whatever the text around it says.
        EXPECT_EQ(combo.itemData(0), QVariant(qlonglong(5)));
    }
}

TEST_F(ValueListCombosTest, ChinesePokerReplacesTheNumbersOfPlayers)
{
    for (const std::int32_t gameType : {'I', 'L', 'M'})
    {
        // The 6 and 9 passed in must not appear: these game types give 2 and 3 whatever the caller
        // lists, and the group below gives 2 and 4.
        fillValueListComboBox(&combo, {6, 9}, false, gameType);
        EXPECT_EQ(texts(combo), (std::vector<std::string>{"2", "3"})) << char(gameType);
        EXPECT_EQ(combo.itemData(1), QVariant(3u));
    }
    for (const std::int32_t gameType : {'F', 'N', 'U'})
    {
        fillValueListComboBox(&combo, {6, 9}, false, gameType);
        EXPECT_EQ(texts(combo), (std::vector<std::string>{"2", "4"})) << char(gameType);
    }
}

// An unknown game type ends the fill with the game parameters' error: the items made so far stay
// and the combo's blocking state comes back.
TEST_F(ValueListCombosTest, AnUnknownGameTypeLeavesTheItemsSoFarAndRestoresTheBlocking)
{
    prefill();
    for (const bool blockedBefore : {false, true})
    {
        combo.blockSignals(blockedBefore);
        // The "not set" item is made before the game type is looked up, so it is the one item that
        // survives the exception.
        EXPECT_THROW(fillValueListComboBox(&combo, {6}, true, 'z'), zad::base::ELogicError);
        EXPECT_EQ(texts(combo), std::vector<std::string>{"Not set"});
        EXPECT_EQ(combo.signalsBlocked(), blockedBefore);

        // Makes the combo differ from the expected result, so finding "Not set" alone afterwards
        // shows that the next fill cleared it first. Adding behind an existing item does not move
        // the current index, so no signal is counted for it.
        combo.addItem("x");
        EXPECT_THROW(fillStakesWithBuyInComboBox(&combo, {5, 10}, true, 'z', 'R', 'U'), zad::base::ELogicError);
        EXPECT_EQ(texts(combo), std::vector<std::string>{"Not set"});
        EXPECT_EQ(combo.signalsBlocked(), blockedBefore);
    }
    // Qt drops blocked signals and does not queue them, so unblocking releases nothing into the
    // spies.
    combo.blockSignals(false);
    EXPECT_EQ(signalCount(), 0);
}

TEST_F(ValueListCombosTest, SelectingByDataSkipsItemsWithoutANumber)
{
    // The rows cover no data, a string that reads as a number, an int, a 64-bit value and an
    // unsigned value. Selection has to skip the first two and match the others whatever their
    // integer type.
    combo.addItem("no data");
    combo.addItem("text five", QVariant(QStringLiteral("5")));
    combo.addItem("zero", QVariant(0));
    combo.addItem("stake", QVariant(qlonglong(1) << 40));
    combo.addItem("players", QVariant(5u));
    combo.setCurrentIndex(1);
    // Created after the index is set, so the count covers the selection calls alone.
    QSignalSpy spy(&combo, SIGNAL(currentIndexChanged(int)));

    // The first item has no data, which Qt would read as 0.
    EXPECT_TRUE(selectComboItemByData(&combo, 0));
    EXPECT_EQ(combo.currentIndex(), 2);
    // Row 1 holds the string "5", which would convert to 5. The match must be row 4, the unsigned
    // 5.
    EXPECT_TRUE(selectComboItemByData(&combo, 5));
    EXPECT_EQ(combo.currentIndex(), 4);
    // Cut to 32 bits, this value would be 0 and match row 2, so reaching row 3 shows that the full
    // width is compared.
    EXPECT_TRUE(selectComboItemByData(&combo, qlonglong(1) << 40));
    EXPECT_EQ(combo.currentIndex(), 3);
    // A failed search returns false and leaves the current row as it was, here row 3.
    EXPECT_FALSE(selectComboItemByData(&combo, 7));
    EXPECT_FALSE(selectComboItemByData(&combo, -1));
    EXPECT_EQ(combo.currentIndex(), 3);

    // No row has 7, so the fallback 0 picks row 2. In the next call 5 is found and the fallback is
    // not used.
    selectComboItemByDataOr(&combo, 7, 0);
    EXPECT_EQ(combo.currentIndex(), 2);
    selectComboItemByDataOr(&combo, 5, 0);
    EXPECT_EQ(combo.currentIndex(), 4);
    // Neither 7 nor 8 exists, so the selection stays on row 4.
    selectComboItemByDataOr(&combo, 7, 8);
    EXPECT_EQ(combo.currentIndex(), 4);
    // The row changed several times without a signal, so a caller with something that depends on
    // the selection has to update it itself.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(combo.signalsBlocked());
}

TEST_F(ValueListCombosTest, ControlLibraryComboGetsTheMoneyTypes)
{
    QWidget parent;
    Poker::scl::CWidgetWindow form{&parent, false};
    Poker::scl::CWidgetComboBox box(nullptr);
    Poker::scl::CPosition position(0, 0, 120, 24);
    position.widthGiven = true;
    position.heightGiven = true;
    box.create(&form, position, Poker::scl::CFontDescription(), 0, 3);
    // An earlier item that the fill must remove: the count of 3 below leaves no room for it.
    box.addItem("old", 99);

    fillMoneyTypesComboBox(&box, {'f', 'R'}, true, false);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), "Not set");
    // This combo's item data compares as a plain number, and "not set" is 0 as in the Qt combo.
    EXPECT_EQ(box.itemData(0), 0);
    EXPECT_EQ(box.itemText(1), "Money 1");
    EXPECT_EQ(box.itemData(1), 'R');
    EXPECT_EQ(box.itemData(2), 'f');

    // Without the "not set" row, and limited to types that allow table creation, R alone remains;
    // f was set up without that flag.
    fillMoneyTypesComboBox(&box, {'f', 'R'}, false, true);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemData(0), 'R');
}

}  // namespace

}  // namespace zad_value_list_combos_test
