/*
 * Checks that the notification queue hands out entries first in, first out, owns what is still
 * inside it, and accepts pushes from several threads while another thread takes. Producers pass
 * ownership in with push, or let post build a plain notification from a type; take passes
 * ownership back out. An empty queue answers null instead of waiting, so a consumer has to poll.
 * Deletion is observed through the live count of CountedMessage, which the notifications carry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "tests/datamodel/datamodel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_notification_queue_test
{
namespace
{

using cdmtest::CountedMessage;

TEST(NotificationQueueTest, TakesInPushOrder)
{
    CNotificationQueue queue;
    EXPECT_EQ(queue.take(), nullptr);
    queue.push(std::make_unique<CNotification>(NTClientConfigured));
    queue.post(NTLobbyState);
    queue.push(std::make_unique<CNotification>(NTPlayerChanged, 3u));
    // A null push is dropped, so the size is three after four calls. Were it stored, a consumer
    // could not tell it from an empty queue.
    queue.push(nullptr);
    EXPECT_EQ(queue.size(), 3u);

    auto first = queue.take();
    auto second = queue.take();
    auto third = queue.take();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->type(), NTClientConfigured);
    EXPECT_EQ(second->type(), NTLobbyState);
    EXPECT_TRUE(second->params().empty());
    EXPECT_EQ(third->type(), NTPlayerChanged);
    EXPECT_EQ(third->objectId(), 3u);
    EXPECT_EQ(queue.take(), nullptr);
    EXPECT_EQ(queue.size(), 0u);
}

TEST(NotificationQueueTest, DeletesWhatIsLeftUndelivered)
{
    // The count is compared with its value at the start, so messages alive elsewhere do not
    // disturb the result.
    const int before = CountedMessage::alive().load();
    {
        CNotificationQueue queue;
        for (int i = 0; i < 3; ++i)
        {
            auto notification = std::make_unique<CNotification>(NTMessageReceived);
            notification->setMessage(std::make_unique<CountedMessage>(1));
            queue.push(std::move(notification));
        }
        // One notification is now held here and two remain queued, so all three messages are still
        // alive. The end of the block destroys the taken one first and then the queue with the
        // rest.
        auto taken = queue.take();
        EXPECT_EQ(CountedMessage::alive().load(), before + 3);
    }
    EXPECT_EQ(CountedMessage::alive().load(), before);
}

TEST(NotificationQueueTest, ProducersOnSeveralThreadsKeepTheirOwnOrder)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    CNotificationQueue queue;
    std::vector<std::thread> producers;
    // The producer number is captured by value because the loop changes t while the threads run.
    // It travels as the object id, and the running count as the integer parameter.
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&queue, t] {
            for (int i = 0; i < kEach; ++i)
            {
                auto notification = std::make_unique<CNotification>(NTLocalNotification, static_cast<std::uint32_t>(t));
                notification->setIntParam(i);
                queue.push(std::move(notification));
            }
        });
    // The pump takes while they push.
    std::vector<int> next(kThreads, 0);
    int taken = 0;
    while (taken < kThreads * kEach)
    {
        auto notification = queue.take();
        if (!notification)
        {
            // Null only means that the producers are behind at the moment, so the loop tries again
            // until all 2000 notifications have arrived.
            std::this_thread::yield();
            continue;
        }
        const std::uint32_t producer = notification->objectId();
        ASSERT_LT(producer, static_cast<std::uint32_t>(kThreads));
        // Notifications of different producers may interleave freely; only the sequence within one
        // producer is fixed. After 0 and 1 from producer 2, for example, its next one must carry
        // 2.
        EXPECT_EQ(notification->intParam(), next[producer]);
        next[producer] = notification->intParam() + 1;
        ++taken;
    }
    // The threads must be joined before the vector goes, as destroying a joinable std::thread
    // terminates the program.
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_EQ(queue.take(), nullptr);
}

}  // namespace
}  // namespace Poker::cdm::zad_notification_queue_test
