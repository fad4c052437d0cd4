// Entry point of every test program: sets the environment the tests expect
// (without overriding what the caller chose), then runs GoogleTest.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace
{

// Brief output (--gtest_brief, as CTest runs the tests) leaves out the seed of a shuffled order:
// each order's seed is printed here, so that a failure seen once can be replayed with
// --gtest_shuffle --gtest_random_seed=<seed> (or GTEST_RANDOM_SEED=<seed>, which scripts/test.sh
// sets for a whole run; scripts/failures.sh finds this line).
class SeedPrinter : public testing::EmptyTestEventListener
{
    void OnTestIterationStart(const testing::UnitTest& unitTest, int) override
    {
        if (GTEST_FLAG_GET(shuffle)) {
            std::printf("Shuffled with seed %d\n", unitTest.random_seed());
            // A sanitizer's abort skips the flush at exit: the seed must be out before any test.
            std::fflush(stdout);
        }
    }
};

// A case that runs longer than its limit is named and the program ends: CTest's own time-out ends
// the whole program without saying which case hung (brief output prints only failures).
// ZAD_TEST_CASE_SECONDS sets the limit (0: none).
class CaseWatchdog : public testing::EmptyTestEventListener
{
public:
    explicit CaseWatchdog(long seconds) : m_limit(seconds), m_thread([this] { watch(); }) {}
    ~CaseWatchdog() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    void OnTestStart(const testing::TestInfo& info) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = std::string(info.test_suite_name()) + "." + info.name();
            ++m_case;
        }
        m_changed.notify_all();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running.clear();
            ++m_case;
        }
        m_changed.notify_all();
    }
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop)
        {
            if (m_running.empty())
            {
                m_changed.wait(lock);
                continue;
            }
            const unsigned long long started = m_case;
            const bool moved = m_changed.wait_for(lock, std::chrono::seconds(m_limit),
                                                  [&] { return m_stop || m_case != started; });
            if (!moved)
            {
                std::fprintf(stderr, "Test case %s still running after %ld s: ended by the test main\n",
                             m_running.c_str(), m_limit);
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const long m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_running;
    unsigned long long m_case = 0;
    bool m_stop = false;
    std::thread m_thread;
};

long caseLimitSeconds()
{
    const char* text = std::getenv("ZAD_TEST_CASE_SECONDS");
    if (text == nullptr || *text == '\0')
        return ZAD_TEST_CASE_SECONDS;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != nullptr && *end == '\0' && value >= 0 && value <= 86400 ? value : ZAD_TEST_CASE_SECONDS;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-background-networking", 0);
    setenv("ZAD_TEST_DATA", ZAD_TEST_DATA_DIR, 0);
    // The same fonts on every machine (tests/support/fonts.conf): widths and pictures compared
    // by the tests do not change with what else a machine has installed.
    setenv("FONTCONFIG_FILE", ZAD_TEST_FONTS_CONF, 0);
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(brief))
        testing::UnitTest::GetInstance()->listeners().Append(new SeedPrinter);
    const long limit = caseLimitSeconds();
    if (limit > 0)
        testing::UnitTest::GetInstance()->listeners().Append(new CaseWatchdog(limit));
    return RUN_ALL_TESTS();
}
