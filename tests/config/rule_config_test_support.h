#pragma once

// Helpers shared by the tests of the client configuration's rule records.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "base/logging/logger.h"
#include "base/logging/logging_manager.h"
#include "base/string_utf8.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/core/value_text_converters.h"

namespace ruletest
{

// A parsed document whose root element the test hands to configure.
class Xml
{
public:
    explicit Xml(const std::string& text) { m_document.parse(zad::base::CStringUtf8(text.c_str())); }
    zad::base::xml::CXmlElem root() const { return m_document.root(); }

private:
    zad::base::xml::CXmlDocument m_document;
};

template <class Record>
void configureFrom(Record& record, const std::string& text)
{
    Xml xml(text);
    record.configure(xml.root());
}

// The record written into an element of that name, on one line.
template <class Record>
std::string written(Record& record, const char* element)
{
    zad::base::xml::CXmlWriter writer;
    writer.setFormatting(false, ' ', 0);
    writer.writeStartElement(element);
    record.write(writer);
    writer.writeEndElement();
    return std::string(writer.text().c_str(), writer.text().size());
}

// The text of the exception that the call raises as E; a failure when it raises nothing.
template <class E, class F>
std::string thrownText(F&& call)
{
    try
    {
        call();
    }
    catch (const E& e)
    {
        return e.what();
    }
    ADD_FAILURE() << "nothing was thrown";
    return std::string();
}

// Lines that the loggers wrote since the mark (nothing configures logging in these tests, so
// every line stays in the start-up buffer). The mark is a line of its own rather than an offset:
// the buffer is bounded and drops its oldest text once a process has logged enough, which the
// tests of one executable do when they run in one process.
struct LogMark
{
    std::string line;
};

inline LogMark logMark()
{
    static zad::base::logging::CLogger logger(zad::base::CStringUtf8("TestLogMark"));
    static int count = 0;
    LogMark mark{"[log mark " + std::to_string(++count) + "]"};
    logger.log(zad::base::logging::kLevelInfo, mark.line.c_str());
    return mark;
}

inline std::string logSince(const LogMark& mark)
{
    const zad::base::CStringUtf8 all = zad::base::logging::CLoggingManager::instance().startupText();
    const std::string text(all.c_str(), all.size());
    const std::size_t at = text.rfind(mark.line);
    if (at == std::string::npos)
    {
        ADD_FAILURE() << "the log mark " << mark.line << " is gone from the start-up buffer";
        return text;
    }
    const std::size_t lineEnd = text.find('\n', at);
    return lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);
}

inline int occurrences(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

// Installs the converters' built-in tables, which give the enumeration keys.
class RuleTest : public ::testing::Test
{
protected:
    void SetUp() override { initValueTextConverters(); }
};

}  // namespace ruletest
