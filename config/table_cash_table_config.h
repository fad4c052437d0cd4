#pragma once

#include <vector>

#include "base/configurable.h"
#include "base/string_utf8.h"
#include "config/table_cash_config.h"

namespace Poker
{

// The named sets of cash-table buy-in limits ("table-cash-table"); one must be named "Default".
// Windows copy the table out of the client configuration, pick an item by name and ask it for
// the limits. Read in the replace style: a failure leaves the table as it was.
class CTableCashTableConfig : public zad::base::config::IConfigurable
{
public:
    // Items whose name an earlier item bears are dropped with a note; a table without a
    // "Default" item raises OperationFailedException.
    void configure(const zad::base::xml::CXmlElem& element) override;
    // No items; the fallback stays.
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // The item of that name, else the "Default" item, else a built-in default record.
    const CTableCashConfig& item(const zad::base::CStringUtf8& name) const;

    const std::vector<CTableCashConfig>& items() const noexcept { return m_items; }

private:
    std::vector<CTableCashConfig> m_items;
    CTableCashConfig m_fallback;
};

}  // namespace Poker
