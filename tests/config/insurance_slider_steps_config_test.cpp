/*
 * Checks a list of amount ranges that each carry a slider step. Items are read with configureFrom,
 * searched by amount in document order, and written back with written(). Unlike a record that
 * starts with defaults, this one starts empty, and repeated reads add to it until setDefaults()
 * clears it.
 */
#include "config/insurance_slider_steps_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_slider_steps_config_test
{

using Poker::CInsuranceSliderStep;
using Poker::CInsuranceSliderStepsConfig;
using ruletest::configureFrom;
using ruletest::written;

namespace
{

class InsuranceSliderSteps : public ruletest::RuleTest
{
};

TEST_F(InsuranceSliderSteps, StepOfTheFirstItemHoldingTheAmount)
{
    CInsuranceSliderStepsConfig config;
    // With no items there is no range to match, so the step is 0.
    EXPECT_EQ(config.step(5), 0);
    configureFrom(config,
                  R"(<s><item min="0" max="100" step="5"/><other/><item min="50" max="1000" step="50"/>)"
                  R"(<item min="2000" max="9223372036854775807" step="500"/></s>)");
    struct Case
    {
        std::int64_t amount;
        std::int64_t step;
    };
    // Both ends of a range belong to it. The first two ranges overlap from 50 to 100, and the
    // earlier item wins there: 100 gives 5 and 101 gives 50. An amount in a gap, such as 1500,
    // gives 0.
    const Case cases[] = {{-1, 0},    {0, 5},    {100, 5},    {101, 50},
                          {1000, 50}, {1500, 0}, {2000, 500}, {9223372036854775807LL, 500}};
    for (const Case& c : cases) EXPECT_EQ(config.stepFor(c.amount), c.step) << c.amount;
}

TEST_F(InsuranceSliderSteps, ConfigureAppendsAndKeepsItemsBeforeAFailure)
{
    CInsuranceSliderStepsConfig config;
    configureFrom(config, R"(<s><item min="1" max="2" step="3"/></s>)");
    // The second item has no step and throws, but {4, 5, 6} was already added and stays.
    EXPECT_THROW(configureFrom(config, R"(<s><item min="4" max="5" step="6"/><item min="7" max="8"/></s>)"),
                 zad::base::xml::EAttributeNotFound);
    EXPECT_THROW(configureFrom(config, R"(<s><item min="x" max="8" step="1"/></s>)"),
                 zad::base::EConversionException);
    // The item from the first call is still in front, so a second read appends. The item with min
    // "x" left nothing behind.
    const std::vector<CInsuranceSliderStep> expected = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(config.items(), expected);
    EXPECT_EQ(written(config, "s"),
              R"(<s><item min="1" max="2" step="3"/><item min="4" max="5" step="6"/></s>)");
    config.setDefaults();
    EXPECT_TRUE(config.items().empty());
}

}  // namespace

}  // namespace zad_insurance_slider_steps_config_test
