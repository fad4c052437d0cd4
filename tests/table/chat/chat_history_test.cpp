// The chat history's report text: line formats, the age cut on the UTC clock, unreadable
// stamps and the missing format.

#include <gtest/gtest.h>

#include <string>

#include "base/exception.h"
#include "protocol/records/chat_message_info.h"
#include "table/chat/chat_history.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_history_test
{

namespace
{

using Poker::utils::CChatHistory;
using zad::base::CStringUtf8;

constexpr std::int64_t kMay1At10 = 1714557600;  // 2024-05-01 10:00:00 UTC

Poker::CChatMessageInfo message(const char* time, const char* author, const char* body)
{
    Poker::CChatMessageInfo info;
    info.m_creationTime = time;
    info.m_author = author;
    info.m_message = body;
    return info;
}

std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

class ChatHistoryTest : public testing::Test
{
protected:
    zad::test::ManualClock clock{zad::test::ManualClock::kDefaultMonotonicMs, kMay1At10 + 30};
    CChatHistory history;
};

TEST_F(ChatHistoryTest, LinesInTheGivenOrTheDefaultFormat)
{
    history.addMessage(message("2024-05-01 10:00:00", "Bob", "hi"));
    EXPECT_EQ(text(history.historyText(60, "[%1] %2: %3")), "[2024-05-01 10:00:00] Bob: hi\n");

    history.setMessageFormat("%2 said %3 at %1");
    history.addMessage(message("2024-05-01 10:00:10", "Ann", "50% off"));
    EXPECT_EQ(text(history.historyText(60, "")), "Bob said hi at 2024-05-01 10:00:00\n"
                                                 "Ann said 50% off at 2024-05-01 10:00:10\n");
    // Only the three placeholders are filled; "%" and another character give that character,
    // a last "%" is dropped, and inserted texts are not scanned again.
    EXPECT_EQ(text(history.historyText(60, "%3 %4 %% %")), "hi 4 % \n50% off 4 % \n");
}

TEST_F(ChatHistoryTest, TheWalkStopsAtTheFirstMessageOldEnough)
{
    history.setMessageFormat("%3");
    history.addMessage(message("2024-05-01 10:00:29", "x", "late stamp"));
    history.addMessage(message("2024-05-01 09:59:00", "x", "old"));
    history.addMessage(message("2024-05-01 10:00:05", "x", "recent"));
    history.addMessage(message("2024-05-01 10:00:20", "x", "newest"));
    struct Case
    {
        std::int32_t seconds;
        const char* expected;
    };
    for (const Case& c : {Case{11, "newest\n"}, Case{26, "recent\nnewest\n"}, Case{25, "newest\n"},
                          Case{3600, "late stamp\nold\nrecent\nnewest\n"}, Case{0, ""}})
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(text(history.historyText(c.seconds, "")), c.expected);
    }
    // A stamp later than the clock has a negative age: it is taken even for 0 seconds.
    history.addMessage(message("2024-05-01 10:01:00", "x", "ahead"));
    EXPECT_EQ(text(history.historyText(0, "")), "ahead\n");
}

TEST_F(ChatHistoryTest, AnUnreadableStampIsLeftOut)
{
    history.setMessageFormat("%3");
    history.addMessage(message("2024-05-01 10:00:00", "x", "first"));
    history.addMessage(message("yesterday", "x", "odd"));
    history.addMessage(message("", "x", "empty"));
    history.addMessage(message("2024-05-01 10:00:20", "x", "last"));
    std::string result;
    ASSERT_NO_THROW(result = text(history.historyText(60, "")));
    EXPECT_EQ(result, "first\nlast\n");
}

TEST_F(ChatHistoryTest, BothFormatsEmptyIsAnError)
{
    history.addMessage(message("2024-05-01 10:00:00", "Bob", "hi"));
    try
    {
        history.historyText(60, "");
        FAIL() << "no error";
    }
    catch (const zad::base::ELogicError& error)
    {
        EXPECT_STREQ(error.what(), "Chat history message format is empty!");
    }
    EXPECT_EQ(history.messageCount(), 1u);
}

TEST_F(ChatHistoryTest, TheHistoryKeepsTheNewestTwoThousandMessages)
{
    history.setMessageFormat("%3");
    for (int i = 0; i < 2005; ++i)
        history.addMessage(message("2024-05-01 10:00:00", "x", std::to_string(i).c_str()));
    EXPECT_EQ(history.messageCount(), 2000u);
    const std::string result = text(history.historyText(60, ""));
    EXPECT_EQ(result.substr(0, 2), "5\n");
    EXPECT_EQ(result.substr(result.size() - 5), "2004\n");
}

}  // namespace

}  // namespace zad_chat_history_test
