#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "datamodel/connection_indicator.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_connection_indicator_test
{
namespace
{

constexpr std::uint32_t kResult = 1;
constexpr std::uint32_t kClientPing = 277;
constexpr std::uint32_t kSitDown = 11;
constexpr std::uint32_t kLogin = 4;  // not timed

std::unique_ptr<CMessage> message(std::uint32_t type)
{
    return CMessageFactory::instance().createMessage(nullptr, type);
}

std::unique_ptr<CMessage> answerTo(std::uint32_t requestId)
{
    auto result = message(kResult);
    result->uintHolder("srcMsgId").setValue(requestId);
    return result;
}

class ConnectionIndicatorTest : public ::testing::Test
{
protected:
    // The first answer of a session clears the disconnected mark without adding a sample.
    void connect() { indicator.onMessageReceived(*answerTo(0)); }

    zad::test::ManualClock clock;
    CConnectionIndicator indicator;
};

TEST_F(ConnectionIndicatorTest, AnsweredRequestGivesTheLevelOfItsTime)
{
    struct Case
    {
        std::int64_t answerMs;
        std::uint32_t level;
    };
    const Case cases[] = {{0, 0},     {120, 0},   {150, 0},   {151, 1},   {350, 1},  {351, 2},
                          {1500, 2},  {1501, 3},  {2000, 3},  {2001, 4},  {60000, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answerMs);
        CConnectionIndicator fresh;
        auto ping = message(kClientPing);
        fresh.onMessageSent(*ping);
        clock.advance(c.answerMs);
        fresh.onMessageReceived(*answerTo(ping->id()));
        // Time passing after the answer changes nothing.
        clock.advance(5000);
        EXPECT_EQ(fresh.level(), c.level);
    }
}

TEST_F(ConnectionIndicatorTest, DisconnectedUntilTheFirstAnswer)
{
    auto ping = message(kClientPing);
    indicator.onMessageSent(*ping);
    clock.advance(50);
    EXPECT_EQ(indicator.level(), 4u);
    indicator.onMessageReceived(*answerTo(ping->id()));
    EXPECT_EQ(indicator.level(), 0u);
    indicator.onDisconnected();
    EXPECT_EQ(indicator.level(), 4u);
}

TEST_F(ConnectionIndicatorTest, UnansweredRequestCountsItsWaitingTime)
{
    connect();
    indicator.onMessageSent(*message(kSitDown));
    clock.advance(100);
    EXPECT_EQ(indicator.level(), 0u);
    clock.advance(2400);
    EXPECT_EQ(indicator.level(), 4u);
}

TEST_F(ConnectionIndicatorTest, AverageOverTheRecentSamples)
{
    connect();
    auto first = message(kClientPing);
    indicator.onMessageSent(*first);
    clock.advance(100);
    indicator.onMessageReceived(*answerTo(first->id()));
    auto second = message(kClientPing);
    indicator.onMessageSent(*second);
    clock.advance(500);
    indicator.onMessageReceived(*answerTo(second->id()));
    // (100 + 500) / 2 = 300 ms.
    EXPECT_EQ(indicator.level(), 1u);
}

// A room need not answer the ClientVersion announcement with its id: once a later request has
// its answer, the announcement no longer holds the level down for the rest of the window.
TEST_F(ConnectionIndicatorTest, AnUnansweredRequestBehindAnAnsweredOneIsNotWaitingOnTheLine)
{
    constexpr std::uint32_t kClientVersion = 6;
    constexpr std::uint32_t kGetLobbyState = 42;
    struct Case
    {
        const char* name;
        bool reconnect;          // the first request went with a connection that was lost
        bool answeredFirstLate;  // the first request's answer comes after all
        std::uint32_t level;
    };
    const Case cases[] = {
        {"announcement never answered", false, false, 0},
        {"request of a lost connection", true, false, 0},
        // (3000 + 100) / 2 ms.
        {"announcement answered late", false, true, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConnectionIndicator fresh;
        fresh.onMessageReceived(*answerTo(0));
        auto first = message(c.reconnect ? kSitDown : kClientVersion);
        fresh.onMessageSent(*first);
        if (c.reconnect)
        {
            fresh.onDisconnected();
            clock.advance(1000);
        }
        auto state = message(kGetLobbyState);
        fresh.onMessageSent(*state);
        clock.advance(100);
        fresh.onMessageReceived(*answerTo(state->id()));
        clock.advance(2900);
        if (c.answeredFirstLate)
            fresh.onMessageReceived(*answerTo(first->id()));
        EXPECT_EQ(fresh.level(), c.level);
        clock.advance(60000);
        EXPECT_EQ(fresh.level(), c.level) << "a minute later";
    }

    // A request sent after the answered one still counts its waiting time: (100 + 2500) / 2 ms.
    connect();
    auto ping = message(kClientPing);
    indicator.onMessageSent(*ping);
    clock.advance(100);
    indicator.onMessageReceived(*answerTo(ping->id()));
    indicator.onMessageSent(*message(kSitDown));
    clock.advance(2500);
    EXPECT_EQ(indicator.level(), 2u);
}

TEST_F(ConnectionIndicatorTest, UntrackedTypesAddNoSample)
{
    connect();
    auto login = message(kLogin);
    indicator.onMessageSent(*login);
    EXPECT_EQ(indicator.sampleCount(), 0u);
    // Nothing recent: level 4 although the session answers.
    EXPECT_EQ(indicator.level(), 4u);
}

TEST_F(ConnectionIndicatorTest, AnswerToAnUntrackedRequestClearsTheMarkAndAgesOutOldSamples)
{
    auto old = message(kClientPing);
    indicator.onMessageSent(*old);
    clock.advance(CConnectionIndicator::kWindowMs);
    auto recent = message(kClientPing);
    indicator.onMessageSent(*recent);
    EXPECT_EQ(indicator.sampleCount(), 1u);
    clock.advance(100);
    indicator.onMessageReceived(*answerTo(987654));
    // The recent request still waits: 100 ms.
    EXPECT_EQ(indicator.level(), 0u);
    clock.advance(3000);
    EXPECT_EQ(indicator.level(), 4u);
}

TEST_F(ConnectionIndicatorTest, SamplesOfThreeHundredSecondsAreStale)
{
    connect();
    auto ping = message(kClientPing);
    indicator.onMessageSent(*ping);
    clock.advance(10);
    indicator.onMessageReceived(*answerTo(ping->id()));
    EXPECT_EQ(indicator.level(), 0u);
    clock.advance(CConnectionIndicator::kWindowMs - 11);
    EXPECT_EQ(indicator.level(), 0u);
    clock.advance(1);
    EXPECT_EQ(indicator.level(), 4u);
    indicator.onMessageSent(*message(kClientPing));
    EXPECT_EQ(indicator.level(), 0u);
}

TEST_F(ConnectionIndicatorTest, SilentServerDoesNotGrowTheSamples)
{
    connect();
    // A ping every 30 s for an hour, never answered.
    for (int i = 0; i < 120; ++i)
    {
        indicator.onMessageSent(*message(kClientPing));
        clock.advance(30000);
    }
    EXPECT_LE(indicator.sampleCount(), 10u);
}

}  // namespace
}  // namespace Poker::cdm::zad_connection_indicator_test
