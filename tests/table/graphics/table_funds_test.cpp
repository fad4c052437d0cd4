// Amounts of the table information texts: in big blinds or in the display currency.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game_options_holder.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/table_info.h"
#include "table/graphics/table_funds.h"
#include "tests/protocol/records/test_currency_source.h"
#include "utils/skinned/formatter_model.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_funds_test
{

namespace
{

using zad::base::CStringUtf8;

void setGlobalStrings(const std::vector<CStringUtf8>& lines)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

// 'E' with two digits grouped by "," and a sign, 'R' the same; one rate doubles 'E' into 'R'.
// The test's source is registered before the data model, which then supplies only the display
// money type.
class TableInfoFundsTest : public CurrencySourceTest
{
protected:
    void SetUp() override
    {
        CurrencySourceTest::SetUp();
        source.addCurrency('E', 2, 2, ",", 'A', "E%1");
        source.addCurrency('R', 2, 2, ",", 'A', "R%1");
        source.addRate('E', 'R', 20, 1);
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        Poker::utils::setFormatterModel(model.get());
        options.setConvertTableFundsToBB(true);
        options.setConvertTournamentTableFundsToBB(false);
        Poker::gui::setTableFundsOptions(&options);
        setGlobalStrings({"dlg.table.funds-in-bb-format:=%1 BB"});
        table.m_gameType = 'H';
        table.m_moneyType = 'E';
    }
    void TearDown() override
    {
        setGlobalStrings({});
        Poker::gui::setTableFundsOptions(nullptr);
        Poker::utils::setFormatterModel(nullptr);
        model.reset();
        CurrencySourceTest::TearDown();
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    Poker::gui::CGameOptionsHolder options;
    Poker::CTableInfoPermanent table;
};

TEST_F(TableInfoFundsTest, BigBlindsAreBareNumbersAndTwoZeroBigBlindsCountInUnitsOfOne)
{
    table.m_blinds = {0, 0};
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(3, table, 0), "3");
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(3, table, -5), "3");
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(125, table, 10), "12.5");
    table.m_blinds = {5, 10};
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(125, table, 0), "12.5");
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(125, table, 25), "5");
    // The same amount in the texts with a format.
    EXPECT_EQ(Poker::gui::formatTableFunds(125, table, 0, true), "12.5 BB");
}

TEST_F(TableInfoFundsTest, MoneyIsTheBareNumberInTheDisplayCurrency)
{
    options.setConvertTableFundsToBB(false);
    table.m_blinds = {5, 10};
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(123456, table, 10), "1234.56");
    model->setDisplayMoneyType('R');
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(123456, table, 10), "2469.12");
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(1200, table, 10), "24");
    // A stud table never counts in big blinds.
    options.setConvertTableFundsToBB(true);
    table.m_gameType = 'S';
    EXPECT_EQ(Poker::gui::formatTableInfoFunds(50, table, 10), "1");
}

}  // namespace

}  // namespace zad_table_funds_test
