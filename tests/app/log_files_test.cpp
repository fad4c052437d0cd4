#include "app/log_files.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <QByteArray>
#include <QtGlobal>

#include "app/core_simple_app_manager.h"
#include "app/settings_files.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_log_files_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;

class LogFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zad-logs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The logs go to the per-user data folder, here one of the test's own.
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((m_dir / "home").string()));
    }

    void TearDown() override
    {
        // Back to the built-in configuration before the folder goes.
        zad::base::logging::CLoggingManager::instance().setDefaults();
        if (m_savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedDataHome);
        fs::remove_all(m_dir);
    }

    // The data folder of a client with the program's names under the test's home.
    fs::path dataFolder() const { return m_dir / "home" / "VantorPoker" / "Vantor Poker"; }

    std::map<std::string, std::string> logs(const fs::path& folder) const
    {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
        {
            std::ifstream in(entry.path());
            found[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return found;
    }

    fs::path m_dir;
    QByteArray m_savedDataHome;
};

TEST_F(LogFilesTest, RotationKeepsTheLastFourRuns)
{
    using Files = std::map<std::string, std::string>;
    struct Case
    {
        const char* label;
        Files before;
        Files after;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"only the current log", {{"log.txt", "run 4"}}, {{"log1.txt", "run 4"}}},
        {"all four: the oldest is lost",
         {{"log.txt", "run 4"}, {"log1.txt", "run 3"}, {"log2.txt", "run 2"}, {"log3.txt", "run 1"}},
         {{"log1.txt", "run 4"}, {"log2.txt", "run 3"}, {"log3.txt", "run 2"}}},
        {"a gap", {{"log.txt", "run 4"}, {"log2.txt", "run 2"}}, {{"log1.txt", "run 4"}, {"log3.txt", "run 2"}}},
        {"only an old one", {{"log3.txt", "run 1"}}, {}},
        {"other files stay", {{"log.txt", "run 4"}, {"log4.txt", "x"}}, {{"log1.txt", "run 4"}, {"log4.txt", "x"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const fs::path folder = m_dir / c.label;
        fs::create_directories(folder);
        for (const auto& [name, text] : c.before)
            std::ofstream(folder / name) << text;
        rotateLogFiles(CStringUtf8(folder.c_str()));
        EXPECT_EQ(logs(folder), c.after);
    }
}

TEST_F(LogFilesTest, TheConfigurationCarriesAnyPath)
{
    const CStringUtf8 path("/tmp/a \"b\" & <c>/logs/log.txt");
    zad::base::xml::CXmlDocument document;
    document.parse(loggingConfigText(path));
    const auto logging = document.root().child("logging");
    EXPECT_STREQ(logging.attribute("level").value().c_str(), "info");
    EXPECT_STREQ(logging.attribute("appenders").value().c_str(), "main");
    const auto appender = logging.child("appender");
    EXPECT_STREQ(appender.attribute("name").value().c_str(), "main");
    EXPECT_STREQ(appender.attribute("type").value().c_str(), "file");
    EXPECT_STREQ(appender.attribute("file-name").value().c_str(), path.c_str());
    EXPECT_STREQ(appender.attribute("truncate").value().c_str(), "true");
}

TEST_F(LogFilesTest, StartUpLogsToTheEmptiedCurrentFileOfTheDataFolder)
{
    const fs::path app = m_dir / "app";
    fs::create_directories(app);
    fs::create_directories(dataFolder() / "logs");
    std::ofstream(dataFolder() / "logs" / "log.txt") << "an older and longer run's text\n";
    CCoreSimpleAppManager manager(CStringUtf8((app.string() + "/").c_str()), QString());
    manager.initLogging();
    managerLogger().log(zad::base::logging::kLevelInfo, "written by this run");
    EXPECT_EQ(managerLogger().level(), zad::base::logging::kLevelInfo);
    const std::string text = logs(dataFolder() / "logs").at("log.txt");
    EXPECT_EQ(text.find("older"), std::string::npos);
    EXPECT_NE(text.find("written by this run"), std::string::npos);
    // Two users of one installation never mix their logs in the program's folder.
    EXPECT_FALSE(fs::exists(app / "logs"));
}

TEST_F(LogFilesTest, LogsAndTheirFolderAreTheOwnersAlone)
{
    const auto modeOf = [](const fs::path& path) {
        struct stat status = {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 0777;
    };
    const mode_t savedMask = ::umask(022);
    for (const bool older : {false, true})
    {
        SCOPED_TRACE(older ? "files of an older version open to others" : "a first start");
        const fs::path home = m_dir / (older ? "older" : "first");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.string()));
        const fs::path app = home / "app";
        const fs::path data = home / "VantorPoker" / "Vantor Poker";
        fs::create_directories(app);
        if (older)
        {
            fs::create_directories(data / "logs");
            std::ofstream(data / "logs" / "log.txt") << "the last run\n";
            ::chmod((data / "logs").c_str(), 0755);
            ::chmod((data / "logs" / "log.txt").c_str(), 0644);
            rotateLogFiles(CStringUtf8((data / "logs").c_str()));
            EXPECT_EQ(modeOf(data / "logs" / "log1.txt"), 0600u);
        }
        CCoreSimpleAppManager manager(CStringUtf8((app.string() + "/").c_str()), QString());
        manager.initLogging();
        managerLogger().log(zad::base::logging::kLevelInfo, "written by this run");
        EXPECT_EQ(modeOf(data / "logs"), 0700u);
        EXPECT_EQ(modeOf(data / "logs" / "log.txt"), 0600u);
        zad::base::logging::CLoggingManager::instance().setDefaults();
    }
    ::umask(savedMask);
}

TEST_F(LogFilesTest, FilesGoToTheDataFolderEvenWhenTheApplicationFolderCanBeWritten)
{
    const fs::path app = m_dir / "app";
    fs::create_directories(app);
    CCoreSimpleAppManager manager(CStringUtf8((app.string() + "/").c_str()), QString());
    EXPECT_EQ(std::string(crashFilesFolder(manager).c_str()), dataFolder().string() + "/");
    EXPECT_STREQ(logFilePath(logFolderPath("/data/"), "1").c_str(), "/data/logs/log1.txt");
}

}  // namespace
}  // namespace zad_log_files_test

}  // namespace Poker::cc
