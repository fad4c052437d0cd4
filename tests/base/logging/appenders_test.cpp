#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/exception.h"
#include "base/logging/console_appender.h"
#include "base/logging/file_appender.h"
#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"
#include "base/logging/rollup_file_appender.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_writer.h"
#include "temp_folder.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::logging::zad_appenders_test
{
namespace
{

using testing::TempFolder;

// 2024-05-01 23:59:59 UTC.
constexpr std::int64_t kBeforeMidnight = 1714607999;
constexpr std::int64_t kDay = 86400;

std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

class LoggingAppenders : public ::testing::Test
{
protected:
    void TearDown() override { clock::setUtcClockForTests({}); }

    void setClock(std::int64_t seconds)
    {
        m_now = seconds;
        clock::setUtcClockForTests([this] { return m_now; });
    }

    template <typename Appender>
    void configure(Appender& appender, const std::string& xml)
    {
        xml::CXmlDocument document;
        document.parse(CStringUtf8(xml.c_str()));
        appender.configure(document.root());
    }

    template <typename Appender>
    std::string writeConfig(Appender& appender)
    {
        xml::CXmlWriter writer;
        writer.setFormatting(false, ' ', 0);
        writer.writeStartElement("appender");
        appender.writeConfig(writer);
        writer.writeEndElement();
        return str(writer.text());
    }

    static void write(IAppender& appender, const std::string& line)
    {
        appender.write(line.c_str(), static_cast<std::uint32_t>(line.size()));
    }

    std::int64_t m_now = 0;
    TempFolder m_folder;
};

TEST_F(LoggingAppenders, FileAppenderAppendsEveryLine)
{
    const std::string path = m_folder.file("client.txt");
    TempFolder::write(path, "old\n");
    CFileAppender appender("f", 0, "");
    configure(appender, "<appender file-name='" + path + "' owner='me' group='staff'/>");
    write(appender, "one\n\n");
    write(appender, "two\n\n");
    EXPECT_EQ(TempFolder::read(path), "old\none\n\ntwo\n\n");
    EXPECT_EQ(str(appender.fileName()), "client.txt");
    EXPECT_EQ(str(appender.folder()), m_folder.path());
    EXPECT_EQ(writeConfig(appender), "<appender file-name=\"" + path + "\" owner=\"me\" group=\"staff\"/>");
}

TEST_F(LoggingAppenders, TruncateCutsTheOldFile)
{
    const std::string path = m_folder.file("client.txt");
    TempFolder::write(path, "a much longer line of an older run\n");
    CFileAppender appender("f", 0, "");
    configure(appender, "<appender file-name='" + path + "' truncate='true'/>");
    write(appender, "new\n\n");
    EXPECT_EQ(TempFolder::read(path), "new\n\n");
    EXPECT_TRUE(appender.truncate());
    EXPECT_EQ(writeConfig(appender), "<appender file-name=\"" + path + "\" truncate=\"true\"/>");
}

TEST_F(LoggingAppenders, TruncateIsTrueOnlyForExactlyTrue)
{
    for (const char* value : {"True", "1", "yes", "TRUE", ""})
    {
        CFileAppender appender("f", 0, "");
        configure(appender, "<appender file-name='" + m_folder.file("x.txt") + "' truncate='" + value + "'/>");
        EXPECT_FALSE(appender.truncate()) << value;
    }
}

TEST_F(LoggingAppenders, RelativePathsGoUnderTheBaseFolder)
{
    CFileAppender appender("f", 0, CStringUtf8(m_folder.path().c_str()));
    configure(appender, "<appender file-name='relative.txt'/>");
    write(appender, "here\n\n");
    EXPECT_EQ(TempFolder::read(m_folder.file("relative.txt")), "here\n\n");
}

TEST_F(LoggingAppenders, FileThatCannotBeOpenedFailsConfigureAndKeepsTheCurrentFile)
{
    const std::string path = m_folder.file("first.txt");
    CFileAppender appender("f", 0, "");
    configure(appender, "<appender file-name='" + path + "'/>");
    const std::string missing = m_folder.file("no/such/folder/x.txt");
    try
    {
        configure(appender, "<appender file-name='" + missing + "'/>");
        ADD_FAILURE();
    }
    catch (const EOSError& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Open file '" + missing + "': [errorCode=", 0), 0u) << e.what();
    }
    write(appender, "still here\n\n");
    EXPECT_EQ(TempFolder::read(path), "still here\n\n");
}

TEST_F(LoggingAppenders, WriteErrorsGoToStandardErrorNotToTheCaller)
{
    CFileAppender appender("f", 0, "");
    configure(appender, "<appender file-name='/dev/full'/>");
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(write(appender, "lost line\n\n"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Write to file: [errorCode=", 0), 0u) << err;
    EXPECT_NE(err.find("\nlost line\n\n\n"), std::string::npos);
}

TEST_F(LoggingAppenders, SetDefaultsClosesTheFile)
{
    const std::string path = m_folder.file("x.txt");
    CFileAppender appender("f", 0, "");
    configure(appender, "<appender file-name='" + path + "'/>");
    appender.setDefaults();
    EXPECT_FALSE(appender.isOpen());
    write(appender, "nowhere\n\n");
    EXPECT_EQ(TempFolder::read(path), "");
}

TEST_F(LoggingAppenders, ConsoleAddsOneLineFeed)
{
    CConsoleAppender console("c", 0, "");
    ::testing::internal::CaptureStdout();
    write(console, "-INFO :<*0001> 2024-05-01 10:20:30 [Main] hi\n\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "-INFO :<*0001> 2024-05-01 10:20:30 [Main] hi\n\n\n");
}

TEST(LoggingPeriods, AcceptedAndRefusedValues)
{
    struct Good
    {
        const char* value;
        std::int64_t ms;
    };
    const Good good[] = {{"1d", 86400000}, {" 12h ", 43200000}, {"1m", 60000}, {"30m", 1800000},
                         {"\t7d\n", 604800000}, {"4294967295m", 4294967295LL * 60000}};
    for (const Good& g : good)
        EXPECT_EQ(CRollupFileAppender::parsePeriod(g.value, "every"), g.ms) << g.value;

    for (const char* bad : {"0m", "59s", "1D", "", "   ", "1\xC3\xA9m", "5", "1H", "10s"})
    {
        try
        {
            CRollupFileAppender::parsePeriod(bad, "every");
            ADD_FAILURE() << bad;
        }
        catch (const ELoggingException& e)
        {
            EXPECT_EQ(std::string(e.what()), std::string("CRollupFileAppender: '") + bad + "' is invalid every param");
        }
    }
    try
    {
        CRollupFileAppender::parsePeriod(" 0d", "logsCleanupPeriod");
        ADD_FAILURE();
    }
    catch (const ELoggingException& e)
    {
        EXPECT_STREQ(e.what(), "CRollupFileAppender: ' 0d' is invalid logsCleanupPeriod param");
    }
    struct Conversion
    {
        const char* value;
        const char* message;
    };
    const Conversion conversions[] = {
        {"d", "CStringUtf8 conversion to uint32: '' has bad format"},
        {"-1d", "CStringUtf8 conversion to uint32: '-1' has bad format"},
        {"1 d", "CStringUtf8 conversion to uint32: '1 ' has bad format"},
        {"4294967296m", "CStringUtf8 conversion to uint32: '4294967296' overflow"},
    };
    for (const Conversion& c : conversions)
    {
        try
        {
            CRollupFileAppender::parsePeriod(c.value, "every");
            ADD_FAILURE() << c.value;
        }
        catch (const EConversionException& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(LoggingPatterns, FormatAndMatch)
{
    const CStringUtf8 when = "2024-05-02 00:00:00";
    EXPECT_EQ(str(CRollupFileAppender::formatPattern("log%1.txt", when)), "log2024-05-02_00-00-00.txt");
    EXPECT_EQ(str(CRollupFileAppender::formatPattern("100%%_%1%x%", when)), "100%_2024-05-02_00-00-00x");
    EXPECT_EQ(str(CRollupFileAppender::formatPattern("журнал%1", when)), "журнал2024-05-02_00-00-00");

    struct Case
    {
        const char* pattern;
        const char* name;
        bool matches;
        const char* timestamp;
    };
    const Case cases[] = {
        {"log%1.txt", "log2024-05-02_00-00-00.txt", true, "2024-05-02 00:00:00"},
        {"log%1.txt", "log2024-05-02_00-00-00.txt.bak", false, ""},
        {"log%1.txt", "log2024-05-02 00:00:00.txt", false, ""},
        {"log%1.txt", "log2024-05-02_00-00.txt", false, ""},
        {"log%1.txt", "other.txt", false, ""},
        {"log%1.txt", "log2024-13-02_00-00-00.txt", true, "2024-13-02 00:00:00"},
        {"log.txt", "log.txt", false, ""},
        {"a%%b%1", "a%b2024-01-01_10-11-12", true, "2024-01-01 10:11:12"},
    };
    for (const Case& c : cases)
    {
        CStringUtf8 timestamp;
        EXPECT_EQ(CRollupFileAppender::matchPattern(c.pattern, c.name, timestamp), c.matches) << c.name;
        if (c.matches)
        {
            EXPECT_EQ(str(timestamp), c.timestamp);
        }
    }
}

TEST_F(LoggingAppenders, RollsOverAtUtcMidnight)
{
    setClock(kBeforeMidnight);
    CRollupFileAppender appender("r", 0, "");
    configure(appender, "<appender file-name='" + m_folder.file("log%1.txt") + "' every='1d'/>");
    EXPECT_EQ(str(appender.nextRollover()), "2024-05-02 00:00:00");
    write(appender, "late evening\n\n");
    setClock(kBeforeMidnight + 1);
    write(appender, "midnight\n\n");
    EXPECT_EQ(TempFolder::read(m_folder.file("log2024-05-01_23-59-59.txt")), "late evening\n\n");
    EXPECT_EQ(TempFolder::read(m_folder.file("log2024-05-02_00-00-00.txt")), "midnight\n\n");
    EXPECT_EQ(str(appender.nextRollover()), "2024-05-03 00:00:00");
}

TEST_F(LoggingAppenders, PeriodsAreAlignedToTheEpoch)
{
    setClock(kBeforeMidnight - 3600);  // 22:59:59
    CRollupFileAppender appender("r", 0, "");
    configure(appender, "<appender file-name='" + m_folder.file("log%1.txt") + "' every=' 12h '/>");
    EXPECT_EQ(str(appender.nextRollover()), "2024-05-02 00:00:00");
    setClock(kBeforeMidnight + 1 + 12 * 3600);
    write(appender, "noon\n\n");
    EXPECT_EQ(TempFolder::read(m_folder.file("log2024-05-02_12-00-00.txt")), "noon\n\n");
    EXPECT_EQ(str(appender.nextRollover()), "2024-05-03 00:00:00");
    EXPECT_NE(writeConfig(appender).find(" every=\"12h\""), std::string::npos);
}

TEST_F(LoggingAppenders, IdlePeriodsLeaveOneFilePerBoundary)
{
    setClock(kBeforeMidnight);
    CRollupFileAppender appender("r", 0, "");
    configure(appender, "<appender file-name='" + m_folder.file("log%1.txt") + "' every='1d'/>");
    setClock(kBeforeMidnight + 1 + 2 * kDay + 600);
    write(appender, "after three days\n\n");
    const std::set<std::string> expected = {"log2024-05-01_23-59-59.txt", "log2024-05-02_00-00-00.txt",
                                            "log2024-05-03_00-00-00.txt", "log2024-05-04_00-00-00.txt"};
    EXPECT_EQ(m_folder.names(), expected);
    EXPECT_EQ(TempFolder::read(m_folder.file("log2024-05-02_00-00-00.txt")), "");
    EXPECT_EQ(TempFolder::read(m_folder.file("log2024-05-04_00-00-00.txt")), "after three days\n\n");
}

TEST_F(LoggingAppenders, CleanupDeletesOldFilesOfThePatternOnly)
{
    const char* files[] = {
        "log2024-04-24_00-00-00.txt",  // 8 days before the rollover
        "log2024-04-25_00-00-00.txt",  // exactly 7 days
        "log2024-04-25_00-00-01.txt",  // just younger
        "log2024-13-01_00-00-00.txt",  // matches the pattern, not a real date
        "log2024-02-30_00-00-00.txt",
        "notes.txt",
        "log2020-01-01_00-00-00.txt.gz",
        "other2020-01-01_00-00-00.txt",
    };
    for (const char* name : files)
        TempFolder::write(m_folder.file(name), "x");
    setClock(kBeforeMidnight);
    CRollupFileAppender appender("r", 0, "");
    configure(appender, "<appender file-name='" + m_folder.file("log%1.txt") +
                            "' every='1d' logs-cleanup-period='7d'/>");
    EXPECT_TRUE(appender.cleanupEnabled());
    EXPECT_EQ(appender.cleanupPeriod(), 7 * 86400000LL);
    setClock(kBeforeMidnight + 1);
    EXPECT_NO_THROW(write(appender, "first\n\n"));
    EXPECT_NO_THROW(write(appender, "second\n\n"));
    const std::set<std::string> expected = {
        "log2024-04-25_00-00-01.txt", "log2024-13-01_00-00-00.txt", "log2024-02-30_00-00-00.txt",
        "notes.txt", "log2020-01-01_00-00-00.txt.gz", "other2020-01-01_00-00-00.txt",
        "log2024-05-01_23-59-59.txt", "log2024-05-02_00-00-00.txt"};
    EXPECT_EQ(m_folder.names(), expected);
    EXPECT_EQ(TempFolder::read(m_folder.file("log2024-05-02_00-00-00.txt")), "first\n\nsecond\n\n");
    EXPECT_NE(writeConfig(appender).find(" logs-cleanup-period=\"7d\""), std::string::npos);
}

TEST_F(LoggingAppenders, RolloverFailureGoesToStandardErrorAndIsRetried)
{
    setClock(kBeforeMidnight);
    const std::string sub = m_folder.file("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    CRollupFileAppender appender("r", 0, "");
    configure(appender, "<appender file-name='" + sub + "/log%1.txt' every='1d'/>");
    // The next file cannot be created: its name is taken by a folder.
    ASSERT_EQ(::mkdir((sub + "/log2024-05-02_00-00-00.txt").c_str(), 0700), 0);
    setClock(kBeforeMidnight + 1);
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(write(appender, "kept in the old file\n\n"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("kept in the old file"), std::string::npos);
    EXPECT_EQ(TempFolder::read(sub + "/log2024-05-01_23-59-59.txt"), "kept in the old file\n\n");
    EXPECT_EQ(str(appender.nextRollover()), "2024-05-02 00:00:00");

    ASSERT_EQ(::rmdir((sub + "/log2024-05-02_00-00-00.txt").c_str()), 0);
    write(appender, "new file\n\n");
    EXPECT_EQ(TempFolder::read(sub + "/log2024-05-02_00-00-00.txt"), "new file\n\n");
}

TEST_F(LoggingAppenders, RollingSetDefaultsStopsWriting)
{
    setClock(kBeforeMidnight);
    CRollupFileAppender appender("r", 0, "");
    configure(appender, "<appender file-name='" + m_folder.file("log%1.txt") + "' every='12h' logs-cleanup-period='7d'/>");
    appender.setDefaults();
    EXPECT_EQ(appender.period(), 86400000);
    EXPECT_FALSE(appender.cleanupEnabled());
    setClock(kBeforeMidnight + 3 * kDay);
    ::testing::internal::CaptureStderr();
    write(appender, "nowhere\n\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m_folder.names(), std::set<std::string>{"log2024-05-01_23-59-59.txt"});
}

TEST_F(LoggingAppenders, RollupFileNameNeedsThePlaceholder)
{
    setClock(kBeforeMidnight);
    for (const std::string& name : {m_folder.file("log.txt"), m_folder.file("archive")})
    {
        CRollupFileAppender appender("r", 0, "");
        try
        {
            configure(appender, "<appender file-name='" + name + "' every='1d'/>");
            ADD_FAILURE() << name;
        }
        catch (const ELoggingException& e)
        {
            EXPECT_STREQ(e.what(), "Rollup file name must contains template part '%1' for timestamp.");
        }
    }
}

TEST_F(LoggingAppenders, RollingConfigurationThroughTheManager)
{
    setClock(kBeforeMidnight);
    CLoggingManager manager;
    CLogger main("Main", manager);
    main.log(1, "early");
    const std::string pattern = m_folder.file("log%1.txt");
    xml::CXmlDocument document;
    document.parse(CStringUtf8(("<logging appenders='r' level='info'><appender name='r' type='rollup-file' "
                                "file-name='" + pattern + "' every='1d' logs-cleanup-period='7d' truncate='true'/>"
                                "</logging>").c_str()));
    manager.configure(document.root());
    setClock(kBeforeMidnight + 1);
    main.log(1, "after midnight");
    EXPECT_NE(TempFolder::read(m_folder.file("log2024-05-01_23-59-59.txt")).find("[Main] early"), std::string::npos);
    EXPECT_NE(TempFolder::read(m_folder.file("log2024-05-02_00-00-00.txt")).find("[Main] after midnight"),
              std::string::npos);

    xml::CXmlWriter writer;
    writer.writeStartElement("logging");
    manager.writeConfig(writer);
    writer.writeEndElement();
    EXPECT_EQ(str(writer.text()), "<logging prefix=\"\" appenders=\"r\" level=\"info\">\n"
                                  "  <appender name=\"r\" type=\"rollup-file\" file-name=\"" +
                                      pattern + "\" truncate=\"true\" every=\"1d\" logs-cleanup-period=\"7d\"/>\n"
                                  "</logging>");
}

}  // namespace
}  // namespace zad::base::logging::zad_appenders_test
