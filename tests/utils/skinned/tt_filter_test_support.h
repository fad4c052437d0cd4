/*
 * Supplies the gtest fixture that filter tests derive from. SetUp builds the shared state in
 * order, from the application through the settings store and converters to the filters and the
 * data model, and TearDown takes it apart. In between, a test shapes the model through addCurrency
 * and configureCashTables and reads it back through model(). The formatter model is set as a raw
 * pointer to an object this fixture owns, so it is valid only between those two calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "base/xml/xml_document.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "tests/services/user_store_fixture.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/tt_filter_instances.h"
#include "tests/support/test_application.h"

namespace filtertest
{

using zad::base::CStringUtf8;

// A per-test settings store, the built-in converters, fresh process-wide filters and a data model
// whose currency cache holds the currencies a test adds; all put back afterwards.
class FilterTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        zad::test::application();
        UserStoreTest::SetUp();
        initValueTextConverters();
        Poker::utils::resetFilterInstancesForTests();
        Poker::utils::resetTablesGameTypeForTests();
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        Poker::utils::setFormatterModel(m_model.get());
    }
    void TearDown() override
    {
        Poker::utils::resetFilterInstancesForTests();
        Poker::utils::resetTablesGameTypeForTests();
        // Cleared while the model still exists, so the process-wide pointer is not left dangling
        // by the reset below.
        Poker::utils::setFormatterModel(nullptr);
        m_model.reset();
        UserStoreTest::TearDown();
    }

    // The flags go in exactly as given: an active bit, if a test needs it, must be part of them.
    void addCurrency(std::uint32_t id, char moneyType, std::uint32_t flags)
    {
        Poker::CCurrencyInfo info;
        info.setId(id);
        info.setMt(moneyType);
        info.setFlags(flags);
        m_model->currencies().updateCurrency(info);
    }
    // The server configuration with a "Default" cash-table set of that minimum buy-in factor.
    void configureCashTables(const char* minRate)
    {
        // minRate is pasted in unescaped, so it must be plain attribute text.
        const std::string text = std::string("<mini-config><custom-options/><rate-table/><table-cash-table>"
                                             "<table-cash-item name=\"Default\" default-min-rate=\"") +
                                 minRate + "\" default-max-rate=\"100\"/></table-cash-table></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        m_model->miniConfig().load(document.root());
    }

    Poker::cdm::CClientDataModel& model() { return *m_model; }

private:
    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
};

}  // namespace filtertest
