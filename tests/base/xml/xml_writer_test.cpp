/*
 * Drives CXmlWriter through whole documents and compares text() with the exact characters
 * expected, line breaks and indents included. The tests cover layout, nesting, escaping and
 * misuse. A start tag stays open for attributes until a child, a comment or its end tag follows,
 * and much of the expected text and several of the errors turn on that. Misuse raises
 * EXmlException, and the writer must then hold the same text and still accept valid calls.
 */
#include "base/xml/xml_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/exception.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::xml::zad_xml_writer_test
{
namespace
{

// The child ends without content, so it collapses to an empty-element tag; the parent holds a
// child and gets a full end tag.
void writeExample(CXmlWriter& writer)
{
    writer.writeHeader();
    writer.writeStartElement(CStringUtf8("logging"));
    writer.writeAttribute(CStringUtf8("level"), CStringUtf8("info"));
    writer.writeStartElement(CStringUtf8("appender"));
    writer.writeAttribute(CStringUtf8("name"), CStringUtf8("main"));
    writer.writeEndElement();
    writer.writeEndElement();
}

TEST(XmlWriter, WritesTheDocumentInEachFormat)
{
    struct Case
    {
        const char* label;
        bool pretty;
        char indent;
        unsigned count;
        const char* expected;
    };
    // In the last row the indent character is zero and the count 2, and the writer puts out a
    // visible backslash and digit 0 twice, four characters in all, rather than zero bytes.
    const Case cases[] = {
        {"defaults", true, ' ', 2,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<logging level=\"info\">\n"
         "  <appender name=\"main\"/>\n"
         "</logging>"},
        {"pretty off", false, ' ', 2,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><logging level=\"info\"><appender name=\"main\"/></logging>"},
        {"one tab", true, '\t', 1,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<logging level=\"info\">\n"
         "\t<appender name=\"main\"/>\n"
         "</logging>"},
        {"indent character zero", true, '\0', 2,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<logging level=\"info\">\n"
         "\\0\\0<appender name=\"main\"/>\n"
         "</logging>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlWriter writer;
        // The first row skips setFormatting, so it tests what a new writer does by itself; its
        // pretty, indent and count values are never applied.
        if (std::string(c.label) != "defaults")
            writer.setFormatting(c.pretty, c.indent, c.count);
        writeExample(writer);
        EXPECT_EQ(writer.text(), c.expected);
    }
}

TEST(XmlWriter, NestsEndTagsAndComments)
{
    CXmlWriter writer;
    writer.writeStartElement(CStringUtf8("a"));
    writer.writeComment(CStringUtf8("first"));
    writer.writeStartElement(CStringUtf8("b"));
    writer.writeStartElement(CStringUtf8("c"));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    // Allowed after the root has ended. It follows the root's end tag on the same line, and the
    // line break comes after the comment.
    writer.writeComment(CStringUtf8("after"));
    EXPECT_EQ(writer.text(),
              "<a>\n"
              "  <!-- first -->\n"
              "  <b>\n"
              "    <c/>\n"
              "  </b>\n"
              "</a><!-- after -->\n");
}

TEST(XmlWriter, EscapesAttributeValuesOnly)
{
    CXmlWriter writer;
    writer.setFormatting(false, ' ', 2);
    writer.writeStartElement(CStringUtf8("a"));
    // The less-than sign, ampersand, double quotes and line break come out escaped, while the
    // apostrophe stays as it is.
    writer.writeAttribute(CStringUtf8("v"), CStringUtf8("a<b&\"c\"\n'"));
    writer.writeComment(CStringUtf8("<&>"));
    writer.writeEndElement();
    EXPECT_EQ(writer.text(), "<a v=\"a&lt;b&amp;&quot;c&quot;&#10;'\"><!-- <&> --></a>");
}

TEST(XmlWriter, MisuseRaisesAndLeavesTheOutputAsItWas)
{
    using Steps = std::function<void(CXmlWriter&)>;
    const CStringUtf8 a("a");
    struct Case
    {
        // Brings a new writer into the state the row needs; nothing here may raise, as this runs
        // outside the try block.
        Steps before;
        Steps failing;
        const char* message;
    };
    const Case cases[] = {
        {[](CXmlWriter& w) { w.writeHeader(); }, [](CXmlWriter& w) { w.writeHeader(); },
         "CXmlWriter: header already written"},
        {[&](CXmlWriter& w) { w.writeStartElement(a); }, [](CXmlWriter& w) { w.writeHeader(); },
         "CXmlWriter: header shold be written first"},
        {[&](CXmlWriter& w) {
             // Starting the inner element closes the outer start tag for good, so after the inner
             // one ends the outer element is open but takes no attributes.
             w.writeStartElement(a);
             w.writeStartElement(a);
             w.writeEndElement();
         },
         [&](CXmlWriter& w) { w.writeAttribute(a, a); }, "CXmlWriter: current tag closed to write attributes"},
        {[](CXmlWriter&) {}, [&](CXmlWriter& w) { w.writeAttribute(a, a); },
         "CXmlWriter: current tag closed to write attributes"},
        {[&](CXmlWriter& w) {
             w.writeStartElement(a);
             w.writeComment(a);
         },
         [&](CXmlWriter& w) { w.writeAttribute(a, a); }, "CXmlWriter: current tag closed to write attributes"},
        {[](CXmlWriter&) {}, [](CXmlWriter& w) { w.writeEndElement(); },
         "CXmlWriter: writeEndElement not match with wtiteStartElement"},
        {[&](CXmlWriter& w) {
             w.writeStartElement(a);
             w.writeEndElement();
         },
         [](CXmlWriter& w) { w.writeEndElement(); }, "CXmlWriter: writeEndElement not match with wtiteStartElement"},
        {[&](CXmlWriter& w) {
             w.writeStartElement(a);
             w.writeEndElement();
         },
         [&](CXmlWriter& w) { w.writeStartElement(a); }, "CXmlWriter: only one root tag allowed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        CXmlWriter writer;
        c.before(writer);
        // A copy of the bytes taken before the failing call, so the later comparison cannot follow
        // a change in the writer.
        const std::string before = writer.text().c_str();
        try
        {
            c.failing(writer);
            ADD_FAILURE() << "no error";
        }
        catch (const EXmlException& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(writer.text(), before.c_str());
    }
}

TEST(XmlWriter, AFailedCallLeavesTheStateUsable)
{
    CXmlWriter writer;
    writer.writeStartElement(CStringUtf8("a"));
    EXPECT_THROW(writer.writeHeader(), EXmlException);
    // The start tag is still open for attributes.
    writer.writeAttribute(CStringUtf8("k"), CStringUtf8("v"));
    // Ends the root. From here a second root raises, but a comment is still accepted.
    writer.writeEndElement();
    EXPECT_THROW(writer.writeStartElement(CStringUtf8("b")), EXmlException);
    writer.writeComment(CStringUtf8("end"));
    EXPECT_EQ(writer.text(), "<a k=\"v\"/><!-- end -->\n");
}

}  // namespace
}  // namespace zad::base::xml::zad_xml_writer_test
