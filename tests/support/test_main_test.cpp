// The shared test main: its watchdog names a hanging case, or a program nearing CTest's time-out,
// on the error output and ends the program; what ends with the application the tests leave ends
// before the program does. The program runs itself as the child that hangs or leaves its
// application.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace
{

// Each program has per-user folders of its own, which exist while it runs.
TEST(TestMain, TheProgramsPerUserFoldersAreItsOwn)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    {
        const char* value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_TRUE(std::filesystem::is_directory(value)) << name << " " << value;
        EXPECT_NE(std::string(value).find("/zad-test-home."), std::string::npos) << name << " " << value;
    }
}

// The files a test keeps for a reader go to its build tree's own folder, not the machine's /tmp
// that every tree's runs share (the caller's own TEST_TMPDIR aside).
TEST(TestMain, KeptFilesGoToTheBuildTreesOwnFolder)
{
    const std::string folder = testing::TempDir();
    EXPECT_NE(folder, "/tmp/");
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}

// Run only as the child below (a disabled case runs only when asked for by name).
TEST(WatchdogChild, DISABLED_Hangs)
{
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST(WatchdogChild, DISABLED_Passes) {}

// Leaves its application standing, with an object given to deleteLater() and no event loop to
// take it, as the tests of a program do; each end says so on the error output.
class SaysWhenDeleted : public QObject
{
public:
    ~SaysWhenDeleted() override { std::fputs("deferred deletion done\n", stderr); }
};

TEST(WatchdogChild, DISABLED_LeavesItsApplication)
{
    static int argc = 1;
    static char name[] = "zad_test_main_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    // The web engine's context, among others, ends by such a routine.
    qAddPostRoutine([] { std::fputs("application's end routines done\n", stderr); });
    (new SaysWhenDeleted)->deleteLater();
}

// Writes where the client keeps its settings in the real user's folders (HOME, which the parent
// points at a folder of its own), and once more only to the program's own folders.
TEST(WatchdogChild, DISABLED_WritesTheUsersSettings)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / ".config/VantorPoker";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Vantor Poker.conf") << "[Lobby]\nGameType=1\n";
}

TEST(WatchdogChild, DISABLED_WritesItsOwnSettings)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "VantorPoker";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Vantor Poker.conf") << "[Lobby]\nGameType=1\n";
}

struct ChildRun
{
    bool signalled = false;
    int exitCode = -1;
    std::string errors;  // with GoogleTest's output
};

// Runs this program's case `name` with the two limits in its environment (and `environment`'s
// assignments, "NAME='value' ...").
ChildRun runChild(const std::string& name, const std::string& caseSeconds, const std::string& programSeconds,
                  const std::string& environment = "")
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path errorsFile =
        std::filesystem::temp_directory_path() / ("zad_watchdog_" + std::to_string(::getpid()) + ".txt");
    const std::string command = environment + " ZAD_TEST_CASE_SECONDS=" + caseSeconds + " ZAD_TEST_PROGRAM_SECONDS=" +
                                programSeconds + " '" + self.string() + "' --gtest_also_run_disabled_tests" +
                                " --gtest_filter=" + name + " >'" + errorsFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ChildRun run;
    // The shell reports a child ended by a signal as 128 + the signal.
    if (status != -1 && WIFEXITED(status))
    {
        run.exitCode = WEXITSTATUS(status);
        run.signalled = run.exitCode > 128;
    }
    std::ifstream in(errorsFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    std::filesystem::remove(errorsFile);
    return run;
}

TEST(TestMainWatchdog, AHangIsNamedAndEndedByTheFirstLimitReached)
{
    struct Case
    {
        const char* caseSeconds;
        const char* programSeconds;
        const char* named;
    };
    const Case cases[] = {
        {"1", "0", "Test case WatchdogChild.DISABLED_Hangs still running after 1 s: ended by the test main"},
        {"1", "30", "Test case WatchdogChild.DISABLED_Hangs still running after 1 s: ended by the test main"},
        {"0", "1", "Test program still running after 1 s, in case WatchdogChild.DISABLED_Hangs: ended by the "
                   "test main"},
        {"30", "1", "Test program still running after 1 s, in case WatchdogChild.DISABLED_Hangs: ended by the "
                    "test main"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(std::string(item.caseSeconds) + " s a case, " + item.programSeconds + " s the program");
        const auto started = std::chrono::steady_clock::now();
        const ChildRun run = runChild("WatchdogChild.DISABLED_Hangs", item.caseSeconds, item.programSeconds);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        EXPECT_TRUE(run.signalled) << run.exitCode;
        EXPECT_NE(run.errors.find(item.named), std::string::npos) << run.errors;
    }
}

TEST(TestMainWatchdog, AProgramWithinItsLimitsEndsOnItsOwn)
{
    const ChildRun run = runChild("WatchdogChild.DISABLED_Passes", "1", "5");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("ended by the test main"), std::string::npos) << run.errors;
}

// What ends with the application the tests left (the web engine's threads) ends before the
// program does, not while the program's globals are torn down; what the tests gave to
// deleteLater() (a web page, which must go before its profile) goes before that.
TEST(TestMain, TheApplicationsEndRoutinesRunBeforeTheProgramEnds)
{
    const ChildRun run = runChild("WatchdogChild.DISABLED_LeavesItsApplication", "30", "60");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::size_t deleted = run.errors.find("deferred deletion done");
    const std::size_t ended = run.errors.find("application's end routines done");
    ASSERT_NE(deleted, std::string::npos) << run.errors;
    ASSERT_NE(ended, std::string::npos) << run.errors;
    EXPECT_LT(deleted, ended) << run.errors;
    EXPECT_EQ(run.errors.find("application's end routines done", ended + 1), std::string::npos) << run.errors;
}

// A case that writes to the user's own folders instead of its own fails, naming what it wrote; one
// that keeps to its own passes.
TEST(TestMain, ACaseWritingToTheUsersOwnFoldersFails)
{
    char pattern[] = "/tmp/zad-user-home.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string home = pattern;
    const std::string environment =
        "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME='" + home + "'";

    const ChildRun users = runChild("WatchdogChild.DISABLED_WritesTheUsersSettings", "30", "60", environment);
    EXPECT_EQ(users.exitCode, 1) << users.errors;
    EXPECT_NE(users.errors.find("The case wrote to the user's own folders, not to its own: made " + home +
                                "/.config/VantorPoker"),
              std::string::npos)
        << users.errors;
    const ChildRun own = runChild("WatchdogChild.DISABLED_WritesItsOwnSettings", "30", "60", environment);
    EXPECT_EQ(own.exitCode, 0) << own.errors;
    std::filesystem::remove_all(home);
}

}  // namespace
