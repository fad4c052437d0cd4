#pragma once

// Helpers shared by the tests of the client configuration's rule records.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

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
// every line stays in the start-up buffer).
inline std::size_t logMark()
{
    return zad::base::logging::CLoggingManager::instance().startupText().size();
}

inline std::string logSince(std::size_t mark)
{
    const zad::base::CStringUtf8 all = zad::base::logging::CLoggingManager::instance().startupText();
    return std::string(all.c_str(), all.size()).substr(mark);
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
