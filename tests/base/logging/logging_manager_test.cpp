/*
 * Follows log lines from loggers through a manager to its appenders. Until a configuration is
 * applied, loggers write into a start-up buffer; configure builds appenders and entries from XML,
 * hands the buffered text to the first appender and binds the loggers that exist by then. The
 * fixture gives each test its own manager and registers a memory appender type, whose output lands
 * in a process-wide sink that tests read by appender name. Further tests cover faulty
 * configurations, shutdown and writing a configuration back as XML.
 */
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_writer.h"
#include "memory_appender.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::logging::zad_logging_manager_test
{
namespace
{

using testing::MemorySink;

std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

// Overlapping matches count: three newlines in a row hold "\n\n" twice. A count of two for two
// lines thus also rules out a stray extra newline.
std::size_t count(const std::string& text, const std::string& needle)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

class LoggingManager : public ::testing::Test
{
protected:
    LoggingManager()
    {
        // The sink outlives the test, so text left by an earlier one is removed. The type must be
        // registered before configure, which would otherwise refuse type='memory' as unknown.
        MemorySink::instance().clear();
        testing::registerMemoryAppender(m_manager);
    }

    void configure(const char* text)
    {
        xml::CXmlDocument document;
        document.parse(CStringUtf8(text));
        m_manager.configure(document.root());
    }

    std::string sink(const char* name) { return MemorySink::instance().text(name); }

    CLoggingManager m_manager;
};

TEST_F(LoggingManager, StartupBufferKeepsLinesInOrder)
{
    CLogger a("A", m_manager);
    CLogger b("B", m_manager);
    a.log(1, "one");
    b.log(3, "two");
    a.log(0, "three");
    const std::string text = str(m_manager.startupText());
    const auto one = text.find("[A] one\n\n");
    const auto two = text.find("[B] two\n\n");
    const auto three = text.find("[A] three\n\n");
    ASSERT_NE(one, std::string::npos);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_EQ(m_manager.routeOf(a), std::vector<CStringUtf8>{"InitLogger"});
}

TEST(LoggingStartupBuffer, KeepsTheNewestHalfMebibyteOnceItWouldReachOne)
{
    CBufferAppender buffer("InitLogger", 0, "");
    // A 'b' at every 1000th byte marks the positions, so a cut at a wrong offset would show up in
    // the comparison.
    std::string first(1048000, 'a');
    for (std::size_t i = 0; i < first.size(); i += 1000)
        first[i] = 'b';
    buffer.write(first.c_str(), static_cast<std::uint32_t>(first.size()));
    ASSERT_EQ(buffer.text().size(), 1048000u);

    const std::string line(600, 'z');
    // 1,048,000 + 600 would pass 1,048,576, so the old text is first cut to its newest 524,288
    // bytes, from offset 523,712 on. The new line is then added whole, which gives 524,888 bytes.
    buffer.write(line.c_str(), 600);
    EXPECT_EQ(str(buffer.text()), first.substr(1048000 - 524288) + line);

    // Below the limit nothing is dropped.
    CBufferAppender small("InitLogger", 0, "");
    // Together with the line this makes 1,048,575 bytes, one short of the limit.
    const std::string part(1048575 - 600, 'q');
    small.write(part.c_str(), static_cast<std::uint32_t>(part.size()));
    small.write(line.c_str(), 600);
    EXPECT_EQ(small.text().size(), part.size() + 600);
}

TEST(LoggingStartupBuffer, KeepsCharactersNotBytes)
{
    CBufferAppender buffer("InitLogger", 0, "");
    std::string text(600000, 'a');
    for (int i = 0; i < 224000; ++i)
        text += "\xC3\xA9";  // two bytes, one character
    ASSERT_EQ(text.size(), 1048000u);
    buffer.write(text.c_str(), static_cast<std::uint32_t>(text.size()));
    // The length argument decides whether the limit is reached: 1,048,000 + 1 would stay below it,
    // 1,048,000 + 1000 does not. The text itself is read up to its terminator, so only one
    // character is added.
    buffer.write("!", 1000);
    // The newest 524,288 characters: every two-byte one and 300,288 of the letters.
    EXPECT_EQ(str(buffer.text()), std::string(300288, 'a') + text.substr(600000) + "!");
    // length() counts characters, unlike size(), which counts bytes. The kept part alone is
    // 300,288 + 448,000 = 748,288 bytes.
    EXPECT_EQ(buffer.text().length(), 524288u + 1);
}

TEST(LoggingStartupBuffer, RejectsTextThatIsNotUtf8)
{
    CBufferAppender buffer("InitLogger", 0, "");
    buffer.write("ok", 2);
    // The byte 0xFF can't occur in UTF-8. The whole write is refused, its valid start included,
    // and the earlier text is kept.
    EXPECT_THROW(buffer.write("bad \xFF", 5), EUtf8EncodingException);
    EXPECT_EQ(str(buffer.text()), "ok");
}

TEST_F(LoggingManager, EarlyLinesComeFirstInTheFirstAppender)
{
    CLogger main("Main", m_manager);
    main.log(1, "early");
    configure("<logging appenders='m1' level='debug'>"
              "<appender name='m1' type='memory'/><appender name='m2' type='memory'/></logging>");
    main.log(1, "late");
    const std::string text = sink("m1");
    EXPECT_EQ(count(text, "\n\n"), 2u);
    EXPECT_LT(text.find("[Main] early"), text.find("[Main] late"));
    EXPECT_EQ(sink("m2"), "");
    // The buffered text arrives in one write and the late line in another.
    EXPECT_EQ(MemorySink::instance().writes("m1"), 2);
    EXPECT_EQ(str(m_manager.startupText()), "");
}

TEST_F(LoggingManager, FirstAppenderGetsTheStartupTextEvenWhenNoEntryNamesIt)
{
    CLogger main("Main", m_manager);
    main.log(1, "early");
    // First means first in the document. The early text reaches m1 although no entry names it and
    // its fatal level would turn an info line away: the hand-over goes past both routing and
    // level.
    configure("<logging appenders='m2' level='info'>"
              "<appender name='m1' type='memory' level='fatal'/><appender name='m2' type='memory'/></logging>");
    EXPECT_NE(sink("m1").find("[Main] early"), std::string::npos);
    EXPECT_EQ(sink("m2"), "");
}

TEST_F(LoggingManager, EntriesSelectLoggersByLongestPrefix)
{
    CLogger cdm("CDM", m_manager);
    CLogger tables("CDM.Tables", m_manager);
    CLogger cache("CDM.Tables.Cache", m_manager);
    CLogger cdmx("CDMX", m_manager);
    CLogger other("Main", m_manager);
    // The longest matching prefix decides alone. Entries aren't merged, which is why CDM.Tables
    // has to name cdm itself. Matching compares characters, not dotted parts, so CDMX falls under
    // CDM. Main matches neither prefix and takes the values of the root element.
    configure("<logging appenders='root' level='error'>"
              "<appender name='root' type='memory'/><appender name='cdm' type='memory'/>"
              "<appender name='tables' type='memory'/>"
              "<logger prefix='CDM' appenders='cdm' level='info'/>"
              "<logger prefix='CDM.Tables' appenders='tables,cdm' level='debug'/></logging>");
    using Names = std::vector<CStringUtf8>;
    EXPECT_EQ(m_manager.routeOf(cdm), (Names{"cdm"}));
    EXPECT_EQ(m_manager.routeOf(cdmx), (Names{"cdm"}));
    EXPECT_EQ(m_manager.routeOf(tables), (Names{"tables", "cdm"}));
    EXPECT_EQ(m_manager.routeOf(cache), (Names{"tables", "cdm"}));
    EXPECT_EQ(m_manager.routeOf(other), (Names{"root"}));
    EXPECT_EQ(cdm.level(), kLevelInfo);
    EXPECT_EQ(cdmx.level(), kLevelInfo);
    EXPECT_EQ(cache.level(), kLevelDebug);
    EXPECT_EQ(other.level(), kLevelError);
}

TEST_F(LoggingManager, AppenderNamesAreTrimmedAndEmptyPartsDropped)
{
    CLogger a("A", m_manager);
    CLogger b("B", m_manager);
    // Tab and newline are written as character references because an XML parser turns literal ones
    // in an attribute into spaces; this way the trimming really meets them. A repeated name is
    // kept, so B's route holds file twice.
    configure("<logging appenders=' main , ,file' level='info'>"
              "<appender name='main' type='memory'/><appender name='file' type='memory'/>"
              "<logger prefix='B' appenders='&#9;file&#10;,,main,file,' level='warn'/></logging>");
    using Names = std::vector<CStringUtf8>;
    EXPECT_EQ(m_manager.routeOf(a), (Names{"main", "file"}));
    EXPECT_EQ(m_manager.routeOf(b), (Names{"file", "main", "file"}));
}

TEST_F(LoggingManager, LinesGoToAppendersWhoseLevelTheyReach)
{
    CLogger main("Main", m_manager);
    configure("<logging appenders='all,errors' level='debug'>"
              "<appender name='all' type='memory' level='debug'/>"
              "<appender name='errors' type='memory' level='error'/></logging>");
    // An appender takes lines at or above its own level. Info is 1 and error is 3, so only the
    // second line gets into "errors".
    main.log(1, "an info line");
    main.log(3, "an error line");
    EXPECT_NE(sink("all").find("an info line"), std::string::npos);
    EXPECT_NE(sink("all").find("an error line"), std::string::npos);
    EXPECT_EQ(sink("errors").find("an info line"), std::string::npos);
    EXPECT_NE(sink("errors").find("an error line"), std::string::npos);
}

TEST_F(LoggingManager, ConfigurationErrors)
{
    CLogger main("Main", m_manager);
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // The root element is itself the entry with the empty prefix, so a logger element with prefix
    // '' is a duplicate. Messages about a missing appender name the logger being bound, not the
    // entry, so the test needs the logger Main; 'Ma' matches it as a plain prefix.
    const Case cases[] = {
        {"<logging appenders='a' level='info'><appender name='a' type='memory'/>"
         "<appender name='a' type='memory'/></logging>",
         "Appender with name:a already exists."},
        {"<logging appenders='a' level='info'><appender name='a' type='syslog'/></logging>",
         "Unknown appender type: 'syslog'"},
        {"<logging appenders='a' level='info'><appender name='a' type='memory' level='Debug'/></logging>",
         "Unknown logging level name: 'Debug'"},
        {"<logging appenders='a' level='verbose'><appender name='a' type='memory'/></logging>",
         "Unknown logging level name: 'verbose'"},
        {"<logging appenders='a' level='info'><appender name='a' type='memory'/>"
         "<logger prefix='' appenders='a' level='info'/></logging>",
         "Logger entry with name: '' already exists."},
        {"<logging appenders='a' level='info'><appender name='a' type='memory'/>"
         "<logger prefix='X' appenders='a' level='info'/><logger prefix='X' appenders='a' level='warn'/></logging>",
         "Logger entry with name: 'X' already exists."},
        {"<logging appenders='a, b' level='info'><appender name='a' type='memory'/></logging>",
         "Cannot find appender 'b' for logger 'Main'"},
        {"<logging appenders='a' level='info'><appender name='a' type='memory'/>"
         "<logger prefix='Ma' appenders='nope' level='info'/></logging>",
         "Cannot find appender 'nope' for logger 'Main'"},
        {"<logging appenders='a' level='info'><appender name='a' type='rollup-file' file-name='x%1.txt' every='59s'/>"
         "</logging>",
         "CRollupFileAppender: '59s' is invalid every param"},
    };
    // All cases share one manager, so a failed configuration must leave it usable for the next.
    // The log call runs on a second thread because a recursive lock still held here would let this
    // thread through but block another.
    for (const Case& c : cases)
    {
        try
        {
            configure(c.xml);
            ADD_FAILURE() << c.xml;
        }
        catch (const ELoggingException& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The lock is free again: another thread can log.
        std::async(std::launch::async, [&] { main.log(1, "after"); }).get();
    }
}

TEST_F(LoggingManager, MissingAttributesRaiseAttributeNotFound)
{
    // Each case leaves out one required attribute, which raises the XML layer's exception and not
    // ELoggingException. An appender's level isn't among them, as it is optional.
    const char* cases[] = {
        "<logging level='info'><appender name='a' type='memory'/></logging>",
        "<logging appenders='a'><appender name='a' type='memory'/></logging>",
        "<logging appenders='a' level='info'><appender type='memory'/></logging>",
        "<logging appenders='a' level='info'><appender name='a'/></logging>",
        "<logging appenders='a' level='info'><appender name='a' type='file'/></logging>",
        "<logging appenders='a' level='info'><appender name='a' type='rollup-file' file-name='a%1.txt'/></logging>",
        "<logging appenders='a' level='info'><appender name='a' type='memory'/>"
        "<logger appenders='a' level='info'/></logging>",
        "<logging appenders='a' level='info'><appender name='a' type='memory'/>"
        "<logger prefix='X' level='info'/></logging>",
        "<logging appenders='a' level='info'><appender name='a' type='memory'/>"
        "<logger prefix='X' appenders='a'/></logging>",
    };
    for (const char* xml : cases)
        EXPECT_THROW(configure(xml), xml::EAttributeNotFound) << xml;
    // A default-made element refers to no node, which is a different error from a missing
    // attribute.
    EXPECT_THROW(m_manager.configure(xml::CXmlElem()), xml::EXmlNullNode);
}

TEST_F(LoggingManager, AppenderErrorsReachTheCallerWithTheLockReleased)
{
    CLogger main("Main", m_manager);
    configure("<logging appenders='bad' level='info'><appender name='bad' type='memory' fail='true'/></logging>");
    EXPECT_THROW(main.log(1, "x"), ELoggingException);
    // Had the throwing write left the lock held, this thread would hang and get() would not
    // return. get() also passes on an exception raised in the thread, so a failure there isn't
    // lost.
    std::async(std::launch::async, [&] {
        xml::CXmlDocument document;
        document.parse(CStringUtf8("<logging appenders='ok' level='info'><appender name='ok' type='memory'/></logging>"));
        m_manager.configure(document.root());
        main.log(1, "y");
    }).get();
    EXPECT_NE(sink("ok").find("[Main] y"), std::string::npos);
}

TEST_F(LoggingManager, AFailedConfigurationKeepsTheStartupTextForTheNextOne)
{
    CLogger main("Main", m_manager);
    main.log(1, "early");
    // The unknown type stops configure before the hand-over, so "early" is still buffered and
    // "between" is added after it. The next configuration delivers both in that order.
    EXPECT_THROW(configure("<logging appenders='a' level='info'><appender name='a' type='nope'/></logging>"),
                 ELoggingException);
    main.log(1, "between");
    configure("<logging appenders='a' level='info'><appender name='a' type='memory'/></logging>");
    const std::string text = sink("a");
    EXPECT_LT(text.find("[Main] early"), text.find("[Main] between"));
}

TEST_F(LoggingManager, LoggerMadeAfterConfigurationWaitsForTheNext)
{
    configure("<logging appenders='a' level='info'><appender name='a' type='memory'/></logging>");
    // Loggers are bound during configure, so one created later writes to the start-up buffer even
    // though the root entry would fit it. The next configure hands over its text and binds it.
    CLogger late("Late", m_manager);
    late.log(1, "waiting");
    EXPECT_EQ(sink("a"), "");
    configure("<logging appenders='b' level='info'><appender name='b' type='memory'/></logging>");
    EXPECT_NE(sink("b").find("[Late] waiting"), std::string::npos);
    late.log(1, "bound");
    EXPECT_NE(sink("b").find("[Late] bound"), std::string::npos);
}

TEST_F(LoggingManager, WriteConfigWritesWhatConfigureReads)
{
    CLogger tables("CDM.Tables", m_manager);
    CLogger main("Main", m_manager);
    // Before the first configuration there is nothing to write, and the call raises instead of
    // leaving an empty element.
    EXPECT_THROW(
        {
            xml::CXmlWriter writer;
            writer.writeStartElement("logging");
            m_manager.writeConfig(writer);
        },
        std::out_of_range);

    configure("<logging appenders=' a,b ' level='warn'>"
              "<appender name='a' type='memory'/><appender name='b' type='memory' level='error'/>"
              "<appender name='c' type='console' level='info'/>"
              "<logger prefix='CDM' appenders='b' level='debug'/></logging>");
    xml::CXmlWriter writer;
    writer.writeStartElement("logging");
    m_manager.writeConfig(writer);
    writer.writeEndElement();
    const std::string written = str(writer.text());
    // The output is normalised: names are trimmed and joined with ", ", the empty root prefix is
    // spelled out, and an appender's level appears only if it was given.
    EXPECT_EQ(written,
              "<logging prefix=\"\" appenders=\"a, b\" level=\"warn\">\n"
              "  <appender name=\"a\" type=\"memory\"/>\n"
              "  <appender name=\"b\" type=\"memory\" level=\"error\"/>\n"
              "  <appender name=\"c\" type=\"console\" level=\"info\"/>\n"
              "  <logger prefix=\"CDM\" appenders=\"b\" level=\"debug\"/>\n"
              "</logging>");

    // This configuration replaces the first; if it were added to it, the name a would be a
    // duplicate and raise. Writing it out again must give the same text, so nothing is lost or
    // changed on the way round.
    configure(written.c_str());
    xml::CXmlWriter again;
    again.writeStartElement("logging");
    m_manager.writeConfig(again);
    again.writeEndElement();
    EXPECT_EQ(str(again.text()), written);
    EXPECT_EQ(tables.level(), kLevelDebug);
    EXPECT_EQ(main.level(), kLevelWarn);
}

TEST_F(LoggingManager, DefaultsSendInfoAndAboveToStandardOutput)
{
    CLogger main("Main", m_manager);
    ::testing::internal::CaptureStdout();
    m_manager.setDefaults();
    main.log(0, "debug line");
    main.log(1, "info line");
    main.log(4, "fatal line");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(main.level(), kLevelInfo);
    // The appender itself takes every level; the entry's level is the callers' test.
    EXPECT_NE(out.find("[Main] info line\n\n\n"), std::string::npos);
    // The line itself ends in two newlines; the third comes from the console appender.
    EXPECT_NE(out.find("[Main] fatal line\n\n\n"), std::string::npos);

    xml::CXmlWriter writer;
    writer.writeStartElement("logging");
    m_manager.writeConfig(writer);
    writer.writeEndElement();
    EXPECT_EQ(str(writer.text()), "<logging prefix=\"\" appenders=\"main\" level=\"info\">\n"
                                  "  <appender name=\"main\" type=\"console\"/>\n"
                                  "</logging>");
}

TEST_F(LoggingManager, DuplicateAppenderTypeIsRefused)
{
    try
    {
        // The fixture's constructor has already registered this type on the same manager.
        testing::registerMemoryAppender(m_manager);
        ADD_FAILURE();
    }
    catch (const ELoggingException& e)
    {
        EXPECT_STREQ(e.what(), "Duplicate appender type name: memory");
    }
}

TEST_F(LoggingManager, LinesAfterShutdownStayInTheBuffer)
{
    CLogger main("Main", m_manager);
    configure("<logging appenders='a' level='info'><appender name='a' type='memory'/></logging>");
    // Shutdown takes the bound loggers off their appenders, so a later line goes back to the
    // start-up buffer instead of raising or getting lost.
    m_manager.shutdown();
    main.log(1, "too late");
    EXPECT_EQ(sink("a"), "");
    EXPECT_NE(str(m_manager.startupText()).find("too late"), std::string::npos);
}

TEST(LoggingProcessManager, FirstLoggerCreatesTheManager)
{
    // Made without a manager, a logger joins the process-wide one, and its level is info before
    // any configuration names it.
    static CLogger logger("Zad.Test");
    EXPECT_EQ(&logger.manager(), &CLoggingManager::instance());
    EXPECT_EQ(logger.level(), kLevelInfo);
}

}  // namespace
}  // namespace zad::base::logging::zad_logging_manager_test
