/*
 * Checks that CMessageList hands messages over in push order and owns them until they are popped,
 * also when pushes and pops run on different threads. The fixture builds a descriptor with one
 * counting field, so each message made from it carries one holder whose destructor raises
 * g_deleted. The tests compare that counter with the number of messages pushed, which shows both
 * leaks and double deletes.
 */
#include "protocol/records/message_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "protocol/core/field_descriptor.h"
#include "protocol/core/holder.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_message_list_test
{

namespace
{

using Poker::CMessage;
using Poker::CMessageList;

// Atomic so that holders may be destroyed on any thread; the threaded test destroys them on the
// popper thread.
std::atomic<int> g_deleted{0};

// A field whose holder counts its destruction, so that the test sees each message deleted.
class CCountingHolder : public Poker::CHolder
{
public:
    CCountingHolder() : CHolder(0, false) {}
    ~CCountingHolder() override { ++g_deleted; }
    void write(Poker::COutStream&) const override {}
    void read(Poker::CInStream&) override {}
    std::uint32_t size(std::uint32_t) const override { return 0; }
    zad::base::CStringUtf8 toString(std::uint32_t) const override { return {}; }
};

class CCountingField : public Poker::CFieldDescriptor
{
public:
    CCountingField() : CFieldDescriptor("counted", "", 0) {}
    const char* typeName() const override { return "counted"; }
    std::unique_ptr<Poker::CHolder> newHolder() const override { return std::make_unique<CCountingHolder>(); }
};

class MessageList : public ::testing::Test
{
protected:
    MessageList()
    {
        Poker::CFieldDescriptor* fields[] = {new CCountingField};
        m_descriptor = std::make_unique<Poker::CMessageDescriptor>(900, "Counted", 1, fields);
        // The counter outlives a single test, so it starts again from zero here; gtest builds a
        // new fixture for every test.
        g_deleted = 0;
    }

    std::unique_ptr<CMessage> message(std::uint32_t id) const
    {
        return std::make_unique<CMessage>(m_descriptor.get(), nullptr, id);
    }

    // Messages get this as a raw pointer, so it has to stay alive as long as the lists and
    // messages of a test body.
    std::unique_ptr<Poker::CMessageDescriptor> m_descriptor;
};

TEST_F(MessageList, EmptyListGivesNothing)
{
    CMessageList list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.pop(), nullptr);
    EXPECT_EQ(list.front(), nullptr);
    EXPECT_TRUE(list.isEmpty());
    list.push(nullptr);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(MessageList, FirstInFirstOut)
{
    CMessageList list;
    for (std::uint32_t id : {1u, 2u, 3u})
        list.push(message(id));
    list.push(nullptr);
    EXPECT_FALSE(list.isEmpty());
    ASSERT_NE(list.front(), nullptr);
    EXPECT_EQ(list.front()->id(), 1u);
    EXPECT_EQ(list.front()->id(), 1u);  // front lends, it does not remove
    for (std::uint32_t id : {1u, 2u, 3u})
    {
        const auto popped = list.pop();
        ASSERT_NE(popped, nullptr);
        EXPECT_EQ(popped->id(), id);
    }
    EXPECT_TRUE(list.isEmpty());
    // Each popped pointer dies at the end of its loop pass, so three messages give three deletes;
    // the null push adds none.
    EXPECT_EQ(g_deleted, 3);
}

TEST_F(MessageList, DestructorDeletesWhatIsLeftOnce)
{
    {
        CMessageList list;
        for (std::uint32_t id = 1; id <= 5; ++id)
            list.push(message(id));
        // Message 1 now belongs to taken and the other four to the list. Both go out of scope at
        // the closing brace, which gives 1 + 4 = 5 deletes.
        const auto taken = list.pop();
        EXPECT_EQ(g_deleted, 0);
    }
    EXPECT_EQ(g_deleted, 5);
}

// Two pushers and one popper: every message arrives once, each pusher's in its order.
TEST_F(MessageList, TwoPushersOnePopperLoseAndDuplicateNothing)
{
    constexpr std::uint32_t kPerPusher = 20000;
    CMessageList list;
    auto pusher = [&](std::uint32_t base) {
        for (std::uint32_t i = 0; i < kPerPusher; ++i)
            list.push(message(base + i));
    };
    // Only the popper thread touches this vector until it is joined, so it needs no lock.
    std::vector<std::uint32_t> received;
    received.reserve(2 * kPerPusher);
    std::thread popper([&] {
        while (received.size() < 2 * kPerPusher)
        {
            if (auto popped = list.pop())
                received.push_back(popped->id());
            else
                std::this_thread::yield();
        }
    });
    std::thread first(pusher, 1);
    std::thread second(pusher, 1000000);
    first.join();
    second.join();
    popper.join();

    EXPECT_TRUE(list.isEmpty());
    std::vector<bool> seen(2 * kPerPusher, false);
    std::uint32_t lastFirst = 0;
    std::uint32_t lastSecond = 0;
    for (const std::uint32_t id : received)
    {
        const bool fromSecond = id >= 1000000;
        // Maps both id ranges onto 0 to 39999: id 1 gives 0, 20000 gives 19999, 1000000 gives
        // 20000 and 1019999 gives 39999.
        const std::uint32_t index = fromSecond ? id - 1000000 + kPerPusher : id - 1;
        ASSERT_LT(index, seen.size());
        EXPECT_FALSE(seen[index]) << "message " << id << " came twice";
        seen[index] = true;
        // Order is checked per pusher, since the two threads may interleave in any way. Both marks
        // start at 0, below the smallest id of either range.
        std::uint32_t& last = fromSecond ? lastSecond : lastFirst;
        EXPECT_GT(id, last) << "out of order";
        last = id;
    }
    EXPECT_EQ(received.size(), 2 * kPerPusher);
    EXPECT_EQ(g_deleted, static_cast<int>(2 * kPerPusher));
}

}  // namespace

}  // namespace zad_message_list_test
