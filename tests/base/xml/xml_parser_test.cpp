/*
 * Checks CXmlParser::path, which reads one step of a node path such as log[level=debug] from a
 * given offset and returns the offset where it stopped. Two tables drive it: one holds good steps
 * with the name, attribute, value and end offset expected, the other holds broken steps with the
 * exact text of the EXmlPathError they raise. Each row calls path on its own, so rows can be added
 * or moved freely.
 */
#include "base/xml/xml_parser.h"

#include <gtest/gtest.h>

#include "base/exception.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::xml::zad_xml_parser_test
{
namespace
{

struct StepCase
{
    const char* path;
    std::size_t start;
    const char* name;
    const char* attribute;
    const char* value;
    // Offset just past the step: in log[level=debug] the closing bracket is at 15, so end is 16.
    // For /log/x read from 1 it is 4, the offset of the next slash.
    std::size_t end;
};

TEST(XmlPathStep, ReadsOneStep)
{
    const StepCase cases[] = {
        {"log", 0, "log", "", "", 3},
        {"/log/x", 1, "log", "", "", 4},
        {"log[level=debug]", 0, "log", "level", "debug", 16},
        {"log[level=\"debug\"]/x", 0, "log", "level", "debug", 18},
        {"log[v=\"a]b\"]", 0, "log", "v", "a]b", 12},
        {"log[v=a\"]\"b]", 0, "log", "v", "a]b", 12},
        {"log[v='x']", 0, "log", "v", "'x'", 10},
        {"log[v=]", 0, "log", "v", "", 7},
        {"log[v==]", 0, "log", "v", "=", 8},
        {"log[level=x]y", 0, "log", "level", "x", 12},
        // The attribute name runs to the first "=", whatever comes before it.
        {"a[b]/c[d=e]", 0, "a", "b]/c[d", "e", 11},
    };
    for (const StepCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Filled beforehand so that a step without an attribute must clear attribute and value,
        // not just leave them alone.
        CStringUtf8 name("stale");
        CStringUtf8 attribute("stale");
        CStringUtf8 value("stale");
        EXPECT_EQ(CXmlParser::path(CStringUtf8(c.path), c.start, name, attribute, value), c.end);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(attribute, c.attribute);
        EXPECT_EQ(value, c.value);
    }
}

struct ErrorCase
{
    const char* path;
    std::size_t start;
    const char* message;
};

TEST(XmlPathStep, RaisesPathErrorsNamingTheWholePath)
{
    // The last two rows are an unclosed quote and a second quoted run within one value. Both raise
    // the same message.
    const ErrorCase cases[] = {
        {"", 0, "CXmlParser::path: node name should be not empty in ''"},
        {"//", 1, "CXmlParser::path: node name should be not empty in '//'"},
        {"/[a=1]", 1, "CXmlParser::path: node name should be not empty in '/[a=1]'"},
        {"/log[level", 1, "CXmlParser::path: = expected in '/log[level'"},
        {"/log[level]", 1, "CXmlParser::path: = expected in '/log[level]'"},
        {"/log[=x]", 1, "CXmlParser::path: attr name should be not empty in '/log[=x]'"},
        {"/log[level=x", 1, "CXmlParser::path: ] expected in '/log[level=x'"},
        {"/log[level=\"x]", 1, "CXmlParser::path: invalid escaping char \" in '/log[level=\"x]'"},
        {"/log[level=\"a\"\"b]", 1, "CXmlParser::path: invalid escaping char \" in '/log[level=\"a\"\"b]'"},
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        CStringUtf8 name;
        CStringUtf8 attribute;
        CStringUtf8 value;
        try
        {
            CXmlParser::path(CStringUtf8(c.path), c.start, name, attribute, value);
            ADD_FAILURE() << "no error";
        }
        catch (const EXmlPathError& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace zad::base::xml::zad_xml_parser_test
