#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "tests/support/child_environment.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_exit_report_test
{

namespace
{

using zad::base::logging::testing::TempFolder;

// Runs the child with the system log redirected to `logFile`; returns its exit status.
int runChild(const char* mode, const std::string& logFile)
{
    zad::test::ChildEnvironment environment({{"ZAD_SYSTEM_LOG_FILE", logFile}});
    std::string program = ZAD_EXIT_CHILD;
    std::string modeArgument = mode;
    char* argv[] = {program.data(), modeArgument.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::execve(ZAD_EXIT_CHILD, argv, environment.envp());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(LoggingExit, UnconfiguredProcessLeavesOneErrorEntryWithTheWholeText)
{
    TempFolder folder;
    const std::string logFile = folder.file("system.log");
    ASSERT_EQ(runChild("plain", logFile), 0);
    const std::string text = TempFolder::read(logFile);

    const std::string line = R"(-[A-Z ]{5}:<\*\d{4}> \d{4}-\d\d-\d\d \d\d:\d\d:\d\d )";
    const std::regex entry("<error source=Application length=(\\d+)>\n(" + line + R"(\[Child\.Main\] first line\n\n)" +
                           line + "\\[Child\\.Main\\] second line \xC3\xA9\n\n" + line +
                           R"(\[Child\.Late\] third line\n\n)\n</error>\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, entry)) << text;
    EXPECT_EQ(std::stoul(match[1].str()), match[2].str().size());
    EXPECT_NE(text.find("-INFO :"), std::string::npos);
    EXPECT_NE(text.find("-ERROR:"), std::string::npos);
    EXPECT_NE(text.find("-WARN :"), std::string::npos);
}

TEST(LoggingExit, ConfiguredProcessReportsOnlyTheLinesOfALaterLogger)
{
    // Standard output gets the lines of the loggers the configuration bound; a logger made after
    // it stays on the start-up buffer, whose text ends in the system log.
    TempFolder folder;
    const std::string logFile = folder.file("system.log");
    ASSERT_EQ(runChild("configured", logFile), 0);
    const std::regex entry("<error source=Application length=60>\n"
                           R"(-WARN :<\*\d{4}> \d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[Child\.Late\] third line\n\n)"
                           "\n</error>\n");
    const std::string text = TempFolder::read(logFile);
    EXPECT_TRUE(std::regex_match(text, entry)) << text;
}

}  // namespace

}  // namespace zad_exit_report_test
