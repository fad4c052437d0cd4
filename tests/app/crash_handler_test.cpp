#include "app/crash_handler.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "app/launch_token.h"
#include "services/cipher_key_file.h"
#include "tests/support/test_application.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_crash_handler_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;

// A file that cannot be opened gives an empty string, which then fails the caller's comparison.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CrashHandlerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        // mkdtemp writes the real name over the X's, so it needs a writable string; afterwards
        // pattern is the path itself.
        std::string pattern = (fs::temp_directory_path() / "zad-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        fs::create_directories(m_dir / "app");
        fs::create_directories(m_dir / "crash");
        fs::copy_file(ZAD_STANDIN_PROGRAM, m_dir / "app" / kClientProgramName);
        // Set in this process too, because the tests call checkLaunchToken() here on a token that
        // came from the child's side.
        CCipherKeyFile::setFolder(CStringUtf8((m_dir / "key").c_str()));
    }

    void TearDown() override
    {
        // The folder is static state that outlives the test, so it is moved off m_dir before that
        // tree is deleted.
        CCipherKeyFile::setFolder(CStringUtf8());
        fs::remove_all(m_dir);
    }

    struct Run
    {
        int exitCode = -1;
        long pid = 0;
        // Stays empty when the child's output has no "TID <digits>"; the worker test asserts on
        // that before it builds a file name from it.
        std::string tid;
    };

    // An empty crashFolder selects m_dir/crash. The crash and app folders are passed with a
    // trailing slash, the key folder without one.
    Run runChild(bool restart, const char* where, const std::string& crashFolder = std::string())
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZAD_STANDIN_RECORD", QString::fromStdString((m_dir / "record").string()));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(ZAD_CRASH_CHILD, {QString::fromStdString(crashFolder.empty() ? (m_dir / "crash").string() + "/"
                                                                                  : crashFolder),
                                      QString::fromStdString((m_dir / "app").string() + "/"),
                                      QString::fromStdString((m_dir / "key").string()), restart ? "1" : "0",
                                      where});
        Run run;
        EXPECT_TRUE(child.waitForStarted(10000));
        // Read before waitForFinished(), since QProcess reports 0 once the process is no longer
        // running.
        run.pid = static_cast<long>(child.processId());
        EXPECT_TRUE(child.waitForFinished(30000));
        // Death by a signal would count as CrashExit, so a normal exit shows that the process
        // ended itself after the fault.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        run.exitCode = child.exitCode();
        std::smatch match;
        const std::string out = child.readAllStandardOutput().toStdString();
        if (std::regex_search(out, match, std::regex("TID (\\d+)")))
            run.tid = match[1];
        return run;
    }

    // Directory order is unspecified; tests assert a single entry before they use found[0].
    std::vector<fs::path> records() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_dir / "crash"))
            found.push_back(entry.path());
        return found;
    }

    std::string restartArguments()
    {
        const fs::path record = m_dir / "record";
        for (int i = 0; i < 1000 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(record) ? readAll(record) : "<none>";
    }

    fs::path m_dir;
};

TEST_F(CrashHandlerTest, AFaultInAWorkerWritesOneRecordAndRestartsTheClient)
{
    const Run run = runChild(true, "worker");
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_FALSE(run.tid.empty());
    const auto found = records();
    ASSERT_EQ(found.size(), 1u);
    const std::string name = found[0].filename().string();
    // Version, date, time, pid and thread id: pid 1234 with thread 1240 ends in "-1234-1240.dmp".
    EXPECT_TRUE(std::regex_match(name, std::regex("DUMP-7-9-2-158317-20\\d{6}-\\d{6}-" + std::to_string(run.pid) +
                                                  "-" + run.tid + "\\.dmp")))
        << name;
    EXPECT_TRUE(CCrashHandler::isCrashDumpName(CStringUtf8(name.c_str())));
    const std::string content = readAll(found[0]);
    // rfind() from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(content.rfind("Vantor Poker crash record\nversion: 7-9-2-158317\nsignal: 11 SIGSEGV\n", 0), 0u)
        << content.substr(0, 200);
    EXPECT_NE(content.find("\nthread: " + run.tid + "\n"), std::string::npos);
    EXPECT_NE(content.find("\nmemory map:\n"), std::string::npos);
    struct stat status{};
    ASSERT_EQ(::stat(found[0].c_str(), &status), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const std::string arguments = restartArguments();
    std::smatch match;
    // regex_match must cover the whole text, so a third argument or another order fails.
    ASSERT_TRUE(std::regex_match(arguments, match, std::regex("-dump=(.*)\n-s=(.*)\n"))) << arguments;
    EXPECT_EQ(match[1].str(), name);
    EXPECT_TRUE(checkLaunchToken(CStringUtf8(match[2].str().c_str())));
}

TEST_F(CrashHandlerTest, AFaultDuringStartUpDoesNotRestart)
{
    const Run run = runChild(false, "abort");
    EXPECT_EQ(run.exitCode, 2);
    const auto found = records();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].filename().string().find("-" + std::to_string(run.pid) + "-" + run.tid + ".dmp"),
              std::string::npos);
    EXPECT_NE(readAll(found[0]).find("\nsignal: 6 SIGABRT\n"), std::string::npos);
    // No event marks a restart that does not happen, so a fixed pause gives an unwanted client
    // time to write its record.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(m_dir / "record"));
}

TEST_F(CrashHandlerTest, WithoutARecordTheRestartNamesNone)
{
    // The parent folders do not exist, so no record can be written; the restart must still come,
    // with an empty dump name and a valid token.
    const Run run = runChild(true, "worker", (m_dir / "no" / "such" / "folder").string() + "/");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(records().empty());
    const std::string arguments = restartArguments();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(arguments, match, std::regex("-dump=\n-s=(.*)\n"))) << arguments;
    EXPECT_TRUE(checkLaunchToken(CStringUtf8(match[1].str().c_str())));
}

TEST_F(CrashHandlerTest, RecordNames)
{
    struct Case
    {
        const char* name;
        bool accepted;
    };
    // Prefix and suffix are case-sensitive and need something between them. Slashes, backslashes,
    // spaces and a lone dot in the middle are refused, so an accepted name cannot lead out of the
    // folder.
    const Case cases[] = {
        {"DUMP-7-9-2-158317-20261214-033655-1234-1240.dmp", true},
        {"DUMP-x.dmp", true},
        {"", false},
        {"DUMP-.dmp", false},
        {"../DUMP-1.dmp", false},
        {"DUMP-1/../../etc.dmp", false},
        {"/etc/DUMP-1.dmp", false},
        {"DUMP-..dmp", false},
        {"DUMP-1.dmp.sh", false},
        {"dump-1.dmp", false},
        {"DUMP-1 2.dmp", false},
        {"DUMP-1\\x.dmp", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCrashHandler::isCrashDumpName(CStringUtf8(c.name)), c.accepted);
    }
}

}  // namespace
}  // namespace zad_crash_handler_test

}  // namespace Poker::cc
