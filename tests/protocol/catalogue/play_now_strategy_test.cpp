#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "protocol/catalogue/play_now_strategy_field_descriptor.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_play_now_strategy_test
{

namespace
{

using zad::base::CStringUtf8;

TEST(PlayNowStrategyTest, ThePasswordOfTheStrategyNeverPrints)
{
    struct Case
    {
        const char* strategy;
        const char* printed;
    };
    const Case cases[] = {
        {"TemplateTableId=3;SortBy=seated4-bankroll", "TemplateTableId=3;SortBy=seated4-bankroll"},
        {"TemplateTableId=3;SortBy=s;Password=hunter2", "TemplateTableId=3;SortBy=s;Password=***"},
        {"Password=hunter2;SortBy=s", "Password=***;SortBy=s"},
        {"Password=", "Password=***"},
        {"NotPassword=x;;", "NotPassword=x;;"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strategy);
        EXPECT_EQ(Poker::CPlayNowStrategyHolder::redacted(c.strategy), CStringUtf8(c.printed));
    }

    auto request = Poker::CMessageFactory::instance().createMessage(nullptr, 267);  // ClientPlayNowRequest
    auto& strategy = request->valueHolder<CStringUtf8>("strategy");
    ASSERT_NE(dynamic_cast<Poker::CPlayNowStrategyHolder*>(&strategy), nullptr);
    strategy.setValue("TemplateTableId=3;SortBy=s;Password=hunter2");
    const std::string text(request->toString(248).c_str());
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    EXPECT_NE(text.find("SortBy=s;Password=***"), std::string::npos) << text;
    // On the wire it is the text as it stands.
    EXPECT_EQ(request->clone()->valueHolder<CStringUtf8>("strategy").value(),
              CStringUtf8("TemplateTableId=3;SortBy=s;Password=hunter2"));
}

}  // namespace

}  // namespace zad_play_now_strategy_test
