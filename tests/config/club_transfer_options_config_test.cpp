/*
 * Checks the option and direction pairs that a configuration reads from XML: the rule against
 * repeats, the written form and the reset. entry() builds one element, configureFrom() parses a
 * text made of such elements, and options() shows what was kept. A read replaces the earlier list
 * and stores entries one by one, so an error leaves those accepted before it.
 */
#include "config/club_transfer_options_config.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_transfer_options_config_test
{

using Poker::CClubTransferOptionEntry;
using Poker::CClubTransferOptionsConfig;
using ruletest::configureFrom;
using ruletest::thrownText;
using ruletest::written;

namespace
{

class ClubTransferOptionsConfig : public ruletest::RuleTest
{
};

std::string entry(const char* option, const char* direction)
{
    return std::string("<option-entry option-type=\"") + option + "\" direction=\"" + direction + "\"/>";
}

TEST_F(ClubTransferOptionsConfig, RepeatsAreRefusedPerDirection)
{
    struct Case
    {
        std::string entries;
        const char* message;  // null: accepted
        std::size_t kept;
    };
    // The same option may appear once for transfer and once for claim back, and entries with the
    // unrecognised direction are not checked for repeats. In the last row the third entry repeats
    // the first and is refused, so the two before it remain.
    const Case cases[] = {
        {entry("cto.option-01", "ctd.transfer") + entry("cto.option-01", "ctd.claimback"), nullptr, 2},
        {entry("cto.option-01", "ctd.transfer") + entry("cto.option-02", "ctd.transfer"), nullptr, 2},
        {entry("cto.option-01", "ctd.unknown") + entry("cto.option-01", "ctd.unknown"), nullptr, 2},
        {entry("cto.option-01", "ctd.transfer") + entry("cto.option-01", "ctd.transfer"),
         "club transfer options can not repeated", 1},
        {entry("cto.option-03", "ctd.claimback") + entry("cto.option-01", "ctd.transfer") +
             entry("cto.option-03", "ctd.claimback"),
         "club claim back options can not repeated", 2},
    };
    for (const Case& c : cases)
    {
        CClubTransferOptionsConfig config;
        const std::string text = "<club-transfer-options>" + c.entries + "</club-transfer-options>";
        if (c.message)
            EXPECT_EQ(thrownText<zad::base::ELogicError>([&] { configureFrom(config, text); }), c.message);
        else
            configureFrom(config, text);
        EXPECT_EQ(config.options().size(), c.kept) << c.entries;
    }
}

TEST_F(ClubTransferOptionsConfig, ReadsWritesAndResets)
{
    CClubTransferOptionsConfig config;
    EXPECT_TRUE(config.options().empty());
    configureFrom(config, "<t>" + entry("cto.option-02", "ctd.claimback") + "<x/>" +
                              entry("cto.bogus", "ctd.transfer") + "</t>");
    // An unknown option is kept with code 0 and written back as "default" instead of being
    // refused, while the element x is skipped.
    const std::vector<CClubTransferOptionEntry> expected = {{'B', 'C'}, {0, 'A'}};
    EXPECT_EQ(config.options(), expected);
    EXPECT_EQ(written(config, "t"),
              "<t><option-entry option-type=\"cto.option-02\" direction=\"ctd.claimback\"/>"
              "<option-entry option-type=\"default\" direction=\"ctd.transfer\"/></t>");
    EXPECT_THROW(configureFrom(config, "<t><option-entry option-type=\"cto.option-01\"/></t>"),
                 zad::base::xml::EAttributeNotFound);
    // The two entries from the earlier read are gone as well, because the list is emptied before
    // the failing entry is reached.
    EXPECT_TRUE(config.options().empty());
    configureFrom(config, "<t>" + entry("cto.option-02", "ctd.claimback") + "</t>");
    config.setDefaults();
    EXPECT_TRUE(config.options().empty());
}

}  // namespace

}  // namespace zad_club_transfer_options_config_test
