#include "base/critical_section.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_critical_section_test
{

using zad::base::CCriticalSection;
using zad::base::CCriticalSectionLock;

namespace
{
// Whether another thread could take the section right now.
bool freeForOthers(CCriticalSection& section)
{
    bool taken = false;
    std::thread other(
        [&]
        {
            taken = section.tryEnter();
            if (taken)
                section.leave();
        });
    other.join();
    return taken;
}
}  // namespace

TEST(CriticalSection, ReentrantAndFreeOnlyAfterEveryLock)
{
    CCriticalSection section;
    {
        CCriticalSectionLock outer(section);
        {
            CCriticalSectionLock inner(section);
            EXPECT_FALSE(freeForOthers(section));
        }
        EXPECT_FALSE(freeForOthers(section));
    }
    EXPECT_TRUE(freeForOthers(section));
}

TEST(CriticalSection, ExceptionLeavesItFree)
{
    CCriticalSection section;
    try
    {
        CCriticalSectionLock lock(section);
        CCriticalSectionLock again(&section);
        throw std::runtime_error("inside");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_TRUE(freeForOthers(section));
}

TEST(CriticalSection, ExcludesOtherThreads)
{
    CCriticalSection section;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    CCriticalSectionLock lock(section);
                    ++counter;
                }
            });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 80000);
}

}  // namespace zad_critical_section_test
