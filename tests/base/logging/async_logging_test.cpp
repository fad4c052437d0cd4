#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/logging/logger.h"
#include "base/logging/logging_item.h"
#include "base/logging/logging_manager.h"
#include "base/logging/logging_queue.h"
#include "base/xml/xml_document.h"
#include "memory_appender.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::logging::zad_async_logging_test
{
namespace
{

using testing::MemorySink;

void configureMemory(CLoggingManager& manager)
{
    xml::CXmlDocument document;
    document.parse(CStringUtf8("<logging appenders='q' level='debug'><appender name='q' type='memory'/></logging>"));
    manager.configure(document.root());
}

CLoggingItemPtr item(const CLogger& logger, const std::string& text)
{
    return CLoggingItem::format(logger, 1, text.c_str(), 1, "2024-05-01 10:20:30");
}

TEST(LoggingQueue, PopsInPushOrderAcrossBatches)
{
    CLoggingManager manager;
    CLogger logger("Q", manager);
    CLoggingQueue queue;
    CLoggingItemPtr out;
    EXPECT_FALSE(queue.tryPop(out));
    queue.push(item(logger, "1"));
    queue.push(item(logger, "2"));
    ASSERT_TRUE(queue.tryPop(out));
    EXPECT_NE(std::string(out->text()).find("] 1\n"), std::string::npos);
    queue.push(item(logger, "3"));
    std::vector<std::string> rest;
    while (queue.tryPop(out))
        rest.push_back(out->text());
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_NE(rest[0].find("] 2\n"), std::string::npos);
    EXPECT_NE(rest[1].find("] 3\n"), std::string::npos);
    EXPECT_FALSE(queue.tryPop(out));
}

TEST(LoggingQueue, ManyProducersOneConsumerLoseNothing)
{
    CLoggingManager manager;
    CLogger logger("Q", manager);
    CLoggingQueue queue;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
    {
        producers.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i)
                queue.push(item(logger, std::to_string(t)));
        });
    }
    int popped = 0;
    CLoggingItemPtr out;
    while (popped < 2000)
    {
        if (queue.tryPop(out))
            ++popped;
        else
            std::this_thread::yield();
    }
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_FALSE(queue.tryPop(out));
}

// The threads of this process, as the system lists them.
std::size_t threadCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// A program that logs synchronously (the client) holds no idle consumer thread: the thread comes
// with the asynchronous logging.
TEST(LoggingAsync, TheConsumerThreadComesWithAsynchronousLoggingOnly)
{
    const std::size_t before = threadCount();
    CLoggingManager manager;
    testing::registerMemoryAppender(manager);
    configureMemory(manager);
    EXPECT_EQ(threadCount(), before);
    manager.setAsynchronousForTests(false);
    EXPECT_EQ(threadCount(), before);
    manager.setAsynchronousForTests(true);
    EXPECT_EQ(threadCount(), before + 1);
}

TEST(LoggingAsync, ALateLineHoldsBackTheLinesAfterIt)
{
    MemorySink::instance().clear();
    CLoggingManager manager;
    testing::registerMemoryAppender(manager);
    CLogger logger("A", manager);
    configureMemory(manager);
    manager.setAsynchronousForTests(false);
    ASSERT_TRUE(manager.isAsynchronous());

    for (int i = 0; i < 7; ++i)
        logger.log(1, ("item " + std::to_string(i)).c_str());
    const std::int32_t late = manager.takeQueueTicket();
    ASSERT_EQ(late, 7);
    for (int i = 8; i < 12; ++i)
        logger.log(1, ("item " + std::to_string(i)).c_str());
    EXPECT_EQ(MemorySink::instance().text("q"), "");

    manager.drainQueues();
    std::string text = MemorySink::instance().text("q");
    EXPECT_NE(text.find("] item 6\n"), std::string::npos);
    EXPECT_EQ(text.find("] item 8\n"), std::string::npos);

    manager.pushToQueue(late, item(logger, "item 7"));
    manager.drainQueues();
    text = MemorySink::instance().text("q");
    std::size_t at = 0;
    for (int i = 0; i < 12; ++i)
    {
        const std::size_t found = text.find("] item " + std::to_string(i) + "\n", at);
        ASSERT_NE(found, std::string::npos) << i;
        at = found;
    }
}

TEST(LoggingAsync, DestructionDrainsEveryQueuedLine)
{
    MemorySink::instance().clear();
    {
        CLoggingManager manager;
        testing::registerMemoryAppender(manager);
        CLogger logger("A", manager);
        configureMemory(manager);
        manager.setAsynchronousForTests(true);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
            threads.emplace_back([&] {
                for (int i = 0; i < 250; ++i)
                    logger.log(1, "line");
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        manager.shutdown();
    }
    EXPECT_EQ(MemorySink::instance().writes("q"), 1000);
}

TEST(LoggingAsync, LinesComeOutInCounterOrder)
{
    MemorySink::instance().clear();
    {
        CLoggingManager manager;
        testing::registerMemoryAppender(manager);
        CLogger logger("A", manager);
        configureMemory(manager);
        manager.setAsynchronousForTests(true);
        for (int i = 0; i < 300; ++i)
            logger.log(1, ("n" + std::to_string(i)).c_str());
        manager.shutdown();
    }
    const std::string text = MemorySink::instance().text("q");
    std::size_t at = 0;
    for (int i = 0; i < 300; ++i)
    {
        const std::size_t found = text.find("] n" + std::to_string(i) + "\n", at);
        ASSERT_NE(found, std::string::npos) << i;
        at = found;
    }
}

}  // namespace
}  // namespace zad::base::logging::zad_async_logging_test
