/*
 * Pins down the exact bytes of a log line: level name padded to five characters, last four digits
 * of the thread id, time, category, text and two newlines. Many tests call the formatter directly
 * with a fixed time; others go through a logger and read the start-up buffer. Each fixture owns a
 * manager, so that buffer starts empty, and the loggers are locals of the test body, so they are
 * destroyed before it.
 */
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "base/logging/logging_item.h"
#include "base/logging/logging_manager.h"
#include "memory_appender.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::logging::zad_log_line_test
{
namespace
{

std::string lineOf(const CLoggingItemPtr& item)
{
    return std::string(item->text(), item->length());
}

class LoggingLine : public ::testing::Test
{
protected:
    // An empty function takes the test clock out again. The clock is shared by the process, so one
    // left in place would freeze the time for later tests.
    void TearDown() override { clock::setUtcClockForTests({}); }

    CLoggingManager m_manager;
};

TEST_F(LoggingLine, BytesOfOneLine)
{
    CLogger main("Main", m_manager);
    const CLoggingItemPtr item = CLoggingItem::format(main, 1, "hello", 123456, "2024-05-01 10:20:30");
    ASSERT_TRUE(item);
    EXPECT_EQ(lineOf(item), "-INFO :<*3456> 2024-05-01 10:20:30 [Main] hello\n\n");
    EXPECT_EQ(item->level(), 1);
    EXPECT_EQ(item->length(), lineOf(item).size());
    EXPECT_EQ(item->text()[item->length()], '\0');
    // The room is the name's bytes plus the text's bytes plus 80 for everything else: 4 + 5 + 80 =
    // 89, of which this line uses 49.
    EXPECT_EQ(item->capacity(), 4u + 5u + 80u);
}

TEST_F(LoggingLine, ThreadIdsLevelsAndTexts)
{
    CLogger main("Main", m_manager);
    struct Case
    {
        std::uint32_t level;
        std::uint32_t threadId;
        const char* text;
        const char* expected;
    };
    // The thread id is taken modulo 10000 and padded with zeros: 1234567 gives 4567, 10000 gives
    // 0000 and 42 gives 0042. Newlines inside the text are kept as they are.
    const Case cases[] = {
        {0, 42, "a", "-DEBUG:<*0042> 2024-05-01 10:20:30 [Main] a\n\n"},
        {2, 1234567, "b", "-WARN :<*4567> 2024-05-01 10:20:30 [Main] b\n\n"},
        {3, 10000, "c", "-ERROR:<*0000> 2024-05-01 10:20:30 [Main] c\n\n"},
        {4, 9999, "d", "-FATAL:<*9999> 2024-05-01 10:20:30 [Main] d\n\n"},
        {5, 7, "e", "-NONE :<*0007> 2024-05-01 10:20:30 [Main] e\n\n"},
        {1, 0, "", "-INFO :<*0000> 2024-05-01 10:20:30 [Main] \n\n"},
        {1, 1, "two\nlines", "-INFO :<*0001> 2024-05-01 10:20:30 [Main] two\nlines\n\n"},
    };
    for (const Case& c : cases)
    {
        const CLoggingItemPtr item = CLoggingItem::format(main, c.level, c.text, c.threadId, "2024-05-01 10:20:30");
        ASSERT_TRUE(item);
        EXPECT_EQ(lineOf(item), c.expected) << c.threadId;
    }
}

TEST_F(LoggingLine, MultiByteCategoryNameIsCopiedByteForByte)
{
    const char* name = "Лобби.表";  // 10 + 1 + 3 bytes, 7 characters
    CLogger logger(name, m_manager);
    const CLoggingItemPtr item = CLoggingItem::format(logger, 1, "x", 5, "2024-05-01 10:20:30");
    EXPECT_EQ(lineOf(item), std::string("-INFO :<*0005> 2024-05-01 10:20:30 [") + name + "] x\n\n");
    EXPECT_EQ(item->capacity(), std::string(name).size() + 1 + 80);
}

TEST_F(LoggingLine, LongTextIsCutAtOneMillionBytes)
{
    CLogger main("Main", m_manager);
    const std::string text(1200000, 'x');
    const CLoggingItemPtr item = CLoggingItem::format(main, 1, text.c_str(), 1, "2024-05-01 10:20:30");
    // The limit applies to the text alone. The 42 bytes of prefix and the two closing newlines
    // come on top, so the line has 1,000,044 bytes.
    const std::string expected = "-INFO :<*0001> 2024-05-01 10:20:30 [Main] " + std::string(1000000, 'x') + "\n\n";
    EXPECT_EQ(lineOf(item), expected);
}

TEST_F(LoggingLine, LongTextIsCutBeforeASplitCharacter)
{
    CLogger main("Main", m_manager);
    // 999,999 ASCII bytes, then three-byte characters: the first one straddles the limit.
    std::string text(999999, 'x');
    for (int i = 0; i < 10; ++i)
        text += "\xE2\x82\xAC";
    const CLoggingItemPtr item = CLoggingItem::format(main, 1, text.c_str(), 1, "2024-05-01 10:20:30");
    const std::string line = lineOf(item);
    const std::string prefix = "-INFO :<*0001> 2024-05-01 10:20:30 [Main] ";
    // Only one byte of the first three-byte character would fit under 1,000,000, so the whole
    // character is dropped and 999,999 bytes of text remain.
    EXPECT_EQ(line, prefix + std::string(999999, 'x') + "\n\n");
    EXPECT_TRUE(CStringUtf8::isValidUtf8(line.data(), line.size()));

    // Ending exactly on the limit keeps the whole character.
    std::string exact(999997, 'x');
    // 999,997 + 3 is exactly 1,000,000, so the character stays and only "yyy" is cut.
    exact += "\xE2\x82\xAC" "yyy";
    const CLoggingItemPtr second = CLoggingItem::format(main, 1, exact.c_str(), 1, "2024-05-01 10:20:30");
    EXPECT_EQ(lineOf(second), prefix + std::string(999997, 'x') + "\xE2\x82\xAC" + "\n\n");
}

TEST_F(LoggingLine, LongMultiByteTextGoesThroughTheStartupBuffer)
{
    CLogger main("Main", m_manager);
    std::string text(999999, 'x');
    // The limit falls inside the first two-byte character. The start-up buffer refuses text that
    // isn't valid UTF-8, so a cut between the two bytes would make the log call throw.
    text += "\xC3\xA9\xC3\xA9";
    EXPECT_NO_THROW(main.log(1, text.c_str()));
    EXPECT_NE(m_manager.startupText().size(), 0u);
}

TEST_F(LoggingLine, WrongLevelsRaise)
{
    CLogger main("Main", m_manager);
    struct Case
    {
        std::uint32_t level;
        const char* message;
    };
    // Levels above 5 are refused, and the message shows the value as a signed 32-bit number:
    // 0x80000000 reads -2147483648.
    const Case cases[] = {
        {6, "Wrong level value: 6"},
        {static_cast<std::uint32_t>(-1), "Wrong level value: -1"},
        {0x80000000u, "Wrong level value: -2147483648"},
    };
    for (const Case& c : cases)
    {
        try
        {
            main.log(c.level, "x");
            ADD_FAILURE() << c.level;
        }
        catch (const ELoggingException& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The refused calls left no partial line behind.
    EXPECT_TRUE(m_manager.startupText().empty());
}

TEST_F(LoggingLine, LogWritesTheCallersThreadAndTheUtcClock)
{
    clock::setUtcClockForTests([] { return std::int64_t{1714558830}; });  // 2024-05-01 10:20:30
    CLogger main("Main", m_manager);
    main.log(1, "hello");
    char id[8];
    std::snprintf(id, sizeof id, "%04u", static_cast<unsigned>(::gettid()) % 10000u);
    EXPECT_EQ(std::string(m_manager.startupText().c_str()),
              std::string("-INFO :<*") + id + "> 2024-05-01 10:20:30 [Main] hello\n\n");
}

TEST_F(LoggingLine, LevelsBelowTheThresholdAreStillWritten)
{
    CLogger main("Main", m_manager);
    ASSERT_EQ(main.level(), kLevelInfo);
    // The log call doesn't compare the level with the logger's own. A caller that wants to skip
    // quiet lines has to test level() first.
    main.log(kLevelDebug, "quiet");
    EXPECT_NE(m_manager.startupText().find("quiet"), m_manager.startupText().end());
}

TEST(LoggingLevelNames, NamesBothWays)
{
    const char* config[] = {"debug", "info", "warn", "error", "fatal", "none"};
    const char* line[] = {"DEBUG", "INFO ", "WARN ", "ERROR", "FATAL", "NONE "};
    for (std::int32_t level = 0; level <= 5; ++level)
    {
        EXPECT_EQ(levelFromName(config[level]), level);
        EXPECT_STREQ(levelConfigName(level), config[level]);
        EXPECT_STREQ(levelLineName(static_cast<std::uint32_t>(level)), line[level]);
    }
    // Names must match exactly: other case, a leading space or a longer spelling is an error, not
    // a near match.
    for (const char* bad : {"Info", "INFO", "", " info", "warning", "trace"})
    {
        try
        {
            levelFromName(bad);
            ADD_FAILURE() << bad;
        }
        catch (const ELoggingException& e)
        {
            EXPECT_EQ(std::string(e.what()), std::string("Unknown logging level name: '") + bad + "'");
        }
    }
}

}  // namespace
}  // namespace zad::base::logging::zad_log_line_test
