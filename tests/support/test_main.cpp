// Entry point of every test program: sets the environment the tests expect
// (without overriding what the caller chose), runs GoogleTest, then ends what runs with the
// application the tests made.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include "tests/support/own_user_folders.h"
#include "tests/support/user_folder_guard.h"

// Qt Core's own, exported but left out of its headers: the routines registered with
// qAddPostRoutine(), in the order the application's destructor runs them, once.
void qt_call_post_routines();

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

// A case that runs longer than its limit, or a program that nears CTest's time-out, is named and the
// program ends: CTest's own time-out kills the whole program without saying which case hung (brief
// output prints only failures). ZAD_TEST_CASE_SECONDS sets a case's limit (0: none);
// ZAD_TEST_PROGRAM_SECONDS, which CTest sets a little under its time-out (cmake/Project.cmake), the
// whole program's (unset or 0: none), which also catches a hang before the first case or after the
// last.
class CaseWatchdog : public testing::EmptyTestEventListener
{
public:
    using Clock = std::chrono::steady_clock;

    CaseWatchdog(long caseSeconds, long programSeconds)
        : m_caseLimit(caseSeconds), m_programLimit(programSeconds), m_started(Clock::now()),
          m_thread([this] { watch(); })
    {
    }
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
            m_caseStarted = Clock::now();
        }
        m_changed.notify_all();
    }
    void OnTestEnd(const testing::TestInfo& info) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running.clear();
            m_last = std::string(info.test_suite_name()) + "." + info.name();
        }
        m_changed.notify_all();
    }
    void watch()
    {
        const auto programEnd = m_started + std::chrono::seconds(m_programLimit);
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop)
        {
            const bool caseWatched = m_caseLimit > 0 && !m_running.empty();
            const auto caseEnd = m_caseStarted + std::chrono::seconds(m_caseLimit);
            const auto now = Clock::now();
            if (caseWatched && now >= caseEnd)
                end("Test case " + m_running + " still running after " + std::to_string(m_caseLimit) + " s");
            if (m_programLimit > 0 && now >= programEnd)
                end("Test program still running after " + std::to_string(m_programLimit) + " s, " +
                    (m_running.empty() ? (m_last.empty() ? std::string("before its first case")
                                                         : "between cases or at its end, after " + m_last)
                                       : "in case " + m_running));
            if (caseWatched && (m_programLimit <= 0 || caseEnd < programEnd))
                m_changed.wait_until(lock, caseEnd);
            else if (m_programLimit > 0)
                m_changed.wait_until(lock, programEnd);
            else
                m_changed.wait(lock);
        }
    }
    [[noreturn]] static void end(const std::string& what)
    {
        std::fprintf(stderr, "%s: ended by the test main\n", what.c_str());
        std::fflush(stderr);
        std::abort();
    }

    const long m_caseLimit;
    const long m_programLimit;
    const Clock::time_point m_started;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_running;
    std::string m_last;
    Clock::time_point m_caseStarted;
    bool m_stop = false;
    std::thread m_thread;
};

// What a case closed finishes before the next case starts, as the client's event loop finishes it
// once a table or dialog has closed: a panel or dialog ended with its window deletes itself from a
// zero-time timer, and what it gave to deleteLater() goes after it. Left waiting, it went with
// whichever later case happened to spin the loop, or never, and read as a leak of the last case
// of a shard. What a case left standing stays standing (nothing here deletes it); only the steps
// already due run, a bounded number of rounds, each of which may make the next.
class CaseEndSteps : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (QCoreApplication::instance() == nullptr)
            return;
        for (int round = 0; round < kRounds; ++round)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static constexpr int kRounds = 4;
};

// A limit in seconds from the environment, else `fallback`.
long secondsFrom(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != nullptr && *end == '\0' && value >= 0 && value <= 86400 ? value : fallback;
}

// What stops with the application stops before the program ends, as in the client, which deletes
// its application: Qt's routines for the application's end (qAddPostRoutine), the first thing its
// destructor does. The web engine's context ends by one: left running, its compositor thread went
// on while the libraries' globals were torn down at exit and faulted there ("SEGV ...
// libQt5WebEngineCore" after every case had passed; under the leak check at exit the sanitizers
// then waited on each other until the program limit). What the tests gave to deleteLater() goes
// first, as an event loop would have taken it: a web page still standing when its profile ends
// takes the process down with it. The application goes last: the widgets and windows a test left
// standing are reachable from it alone, so only once it is gone does the leak check at exit see them.
void endApplication()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qt_call_post_routines();
    delete application;
}

}  // namespace

int main(int argc, char** argv)
{
    // Deleted by GoogleTest with the other listeners.
    auto* const userFolders = new zad::test::UserFolderGuard;
    const zad::test::OwnUserFolders folders;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-background-networking", 0);
    setenv("ZAD_TEST_DATA", ZAD_TEST_DATA_DIR, 0);
    // The same fonts on every machine (tests/support/fonts.conf): widths and pictures compared
    // by the tests do not change with what else a machine has installed.
    setenv("FONTCONFIG_FILE", ZAD_TEST_FONTS_CONF, 0);
    // The pictures and files the tests keep for a reader (testing::TempDir()) go to the build
    // tree's own folder: in the machine's shared /tmp another tree's run of the same test removes
    // them before they are checked, or leaves one that passes for a picture this run never took.
    std::error_code outputError;
    std::filesystem::create_directories(ZAD_TEST_OUTPUT_DIR, outputError);
    if (!outputError)
        setenv("TEST_TMPDIR", ZAD_TEST_OUTPUT_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(brief))
        testing::UnitTest::GetInstance()->listeners().Append(new SeedPrinter);
    // Before the case's end steps, so that it looks after them (a case's end runs the listeners
    // last to first): what a window deleted there writes counts for the case.
    testing::UnitTest::GetInstance()->listeners().Append(userFolders);
    testing::UnitTest::GetInstance()->listeners().Append(new CaseEndSteps);
    const long caseLimit = secondsFrom("ZAD_TEST_CASE_SECONDS", ZAD_TEST_CASE_SECONDS);
    const long programLimit = secondsFrom("ZAD_TEST_PROGRAM_SECONDS", 0);
    // The watchdog and its thread stay until the process ends, taken back from GoogleTest, which
    // would end the thread while the program exits: LeakSanitizer's check at exit stops every
    // thread, and one in the middle of ending can crash it ("Tracer caught signal 11 ...
    // LeakSanitizer has encountered a fatal error", seen after every case had passed). A thread
    // that waits is stopped and read like any other, and a hang at exit is still caught.
    static CaseWatchdog* watchdog = nullptr;
    if (caseLimit > 0 || programLimit > 0)
    {
        watchdog = new CaseWatchdog(caseLimit, programLimit);
        testing::UnitTest::GetInstance()->listeners().Append(watchdog);
    }
    int result = RUN_ALL_TESTS();
    endApplication();
    // What the application's end wrote belongs to no case.
    const std::string written = userFolders->changes();
    if (!written.empty())
    {
        std::fprintf(stderr, "The program's end wrote to the user's own folders, not to its own: %s\n", written.c_str());
        result = 1;
    }
    if (watchdog != nullptr)
        testing::UnitTest::GetInstance()->listeners().Release(watchdog);
    return result;
}
