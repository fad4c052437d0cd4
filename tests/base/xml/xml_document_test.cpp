#include "base/xml/xml_document.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/exception.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::xml::zad_xml_document_test
{
namespace
{

std::string repeat(const std::string& text, std::size_t count)
{
    std::string out;
    out.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

std::string nested(std::size_t depth)
{
    return repeat("<a>", depth) + repeat("</a>", depth);
}

// Depth of the element tree TinyXML built, walked without recursion.
std::size_t treeDepth(const TiXmlNode* node)
{
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> pending{{node, 0}};
    while (!pending.empty())
    {
        auto [current, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlElement* e = current->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            deepest = std::max(deepest, depth + 1);
            pending.emplace_back(e, depth + 1);
        }
    }
    return deepest;
}

std::string depthErrorOf(const std::string& text)
{
    CXmlDocument document;
    try
    {
        document.parse(text.data(), text.size());
    }
    catch (const EXmlException& e)
    {
        return e.what();
    }
    return "accepted";
}

TEST(XmlDocument, RefusesDeepDocumentsBeforeParsing)
{
    EXPECT_EQ(depthErrorOf(nested(100000)), "XML elements nested deeper than 256 levels at row 1 col 769");
    EXPECT_EQ(depthErrorOf("<r>\n" + nested(300)), "XML elements nested deeper than 256 levels at row 2 col 766");
    // Deep opening tags without any closing ones are refused just the same.
    EXPECT_NE(depthErrorOf(repeat("<a>", 100000)).find("nested deeper"), std::string::npos);

    CXmlDocument document;
    const std::string deepest = nested(CXmlDocument::kMaxDepth);
    document.parse(deepest.data(), deepest.size());
    EXPECT_EQ(treeDepth(&document.document()), CXmlDocument::kMaxDepth);
    EXPECT_NE(depthErrorOf(nested(CXmlDocument::kMaxDepth + 1)).find("nested deeper"), std::string::npos);
}

// A start tag cut by the end of the text still makes an element in TinyXML's tree: the guard
// counts it, so the depth it reports covers the tree for every cut form at every depth.
TEST(XmlDocument, CutStartTagsCountTowardsTheDepth)
{
    const std::size_t limit = CXmlDocument::kMaxDepth;
    const char* const cuts[] = {"<b", "<b ", "<b x=\"1\"", "<b x=\"1", "<b/", "<b>"};
    for (const char* cut : cuts)
    {
        for (std::size_t depth = 0; depth <= limit; ++depth)
        {
            SCOPED_TRACE(std::string(cut) + " after " + std::to_string(depth) + " levels");
            const std::string text = repeat("<a>", depth) + cut;
            std::size_t where = 0;
            const std::size_t reported = CXmlDocument::nestingDepth(text.c_str(), limit, &where);
            EXPECT_EQ(reported, depth + 1);
            const std::string error = depthErrorOf(text);
            if (depth < limit)
            {
                TiXmlDocument document;
                document.Parse(text.c_str());
                ASSERT_TRUE(document.Error());
                EXPECT_LE(treeDepth(&document), reported);
                EXPECT_EQ(error.find("nested deeper"), std::string::npos) << error;
            }
            else
            {
                EXPECT_EQ(where, 3 * limit);
                EXPECT_EQ(error, "XML elements nested deeper than 256 levels at row 1 col 769");
            }
        }
    }
}

TEST(XmlDocument, GuardHoldsAtTheLimit)
{
    struct Case
    {
        const char* label;
        std::string text;
        std::string error;
    };
    const std::string guard = "XML elements nested deeper than 256 levels at row 1 col ";
    const Case cases[] = {
        {"exactly the limit", nested(256), "accepted"},
        {"limit with attributes", repeat("<a x=\"1\">", 256) + repeat("</a>", 256), "accepted"},
        {"limit with an empty innermost", repeat("<a>", 255) + "<a/>" + repeat("</a>", 255), "accepted"},
        {"one level more", nested(257), guard + "769"},
        {"one empty level more", repeat("<a>", 256) + "<a/>" + repeat("</a>", 256), guard + "769"},
        {"name to the end at the limit", repeat("<a>", 256) + "<b", guard + "769"},
        {"root name cut", "<b", "Failed to read Element name at row 1 col 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(depthErrorOf(c.text), c.error);
    }
}

// Text that TinyXML reads as one token although it looks like markup: the depth scan must read
// it the same way, or fake end tags would hide real nesting (and fake start tags refuse good
// documents).
const std::pair<const char*, std::string> kDisguises[] = {
    {"comment", "<!--" + repeat("</a><a>", 40) + "-->"},
    {"cdata", "<![CDATA[" + repeat("</a><a>", 40) + "]]>"},
    {"quoted attribute", "<b v=\"" + repeat("</a>", 40) + "\" w='<a>'/>"},
    {"hex entity", "&#x" + repeat("</a>", 40) + "x1;"},
    {"decimal entity", "&#" + repeat("</a>", 40) + "#1;"},
    {"declaration", "<?xml version=\"" + repeat("</a>", 40) + "\"?>"},
    {"unknown", "<!DOCTYPE x [ <!ENTITY e \"v\"> ]>"},
    {"processing instruction", "<?php echo 1; ?>"},
    {"end tag with blank", "<b></b >"},
};

TEST(XmlDocument, DepthScanReadsTheTextAsTheParserDoes)
{
    for (const auto& [label, disguise] : kDisguises)
    {
        SCOPED_TRACE(label);
        for (const std::string& text : {"<r>" + disguise + nested(20) + "</r>",
                                        "<r>" + nested(10) + "<a>" + disguise + nested(5) + "</a></r>",
                                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>" + disguise + nested(3) + "</r>"})
        {
            TiXmlDocument document;
            document.Parse(text.c_str());
            ASSERT_FALSE(document.Error()) << document.ErrorDesc();
            EXPECT_EQ(CXmlDocument::nestingDepth(text.c_str(), 1000), treeDepth(&document));
        }
    }
}

TEST(XmlDocument, DisguisedEndTagsDoNotHideDeepNesting)
{
    const std::size_t deep = CXmlDocument::kMaxDepth + 20;
    std::vector<std::pair<const char*, std::string>> cases(std::begin(kDisguises), std::end(kDisguises));
    // In UTF-8 mode a lead byte takes the next bytes with it, "<" included.
    cases.emplace_back("lead byte", "\xEF\xBB\xBF" + std::string("<r>") + repeat("\xE2</a>", 40));
    for (const auto& [label, disguise] : cases)
    {
        SCOPED_TRACE(label);
        const bool hasRoot = disguise.rfind("\xEF\xBB\xBF", 0) == 0;
        const std::string text = (hasRoot ? disguise : "<r>" + disguise) + repeat("<a>", deep) + "</r>";
        TiXmlDocument document;
        document.Parse(text.c_str());
        ASSERT_GE(treeDepth(&document), CXmlDocument::kMaxDepth) << "TinyXML reads the disguise differently";
        EXPECT_NE(depthErrorOf(text).find("nested deeper"), std::string::npos);
    }
}

TEST(XmlDocument, ReportsParseErrors)
{
    EXPECT_EQ(depthErrorOf("<a>\n<b/>\n   <c =\"1\"/></a>"), "Error reading Attributes. at row 3 col 7");
    EXPECT_EQ(depthErrorOf(""), "Error document empty. at row 0 col 0");

    CXmlDocument document;
    document.parse(CStringUtf8("<!-- no root -->"));
    EXPECT_THROW(document.root(), EXmlNullNode);
}

TEST(XmlDocument, StopsAtTheFirstZeroByte)
{
    const char text[] = "<a x=\"1\"/>\0<b>";
    CXmlDocument document;
    document.parse(text, sizeof text - 1);
    EXPECT_EQ(document.root().name(), "a");
    // A lead byte right before the end must not take the parser past the text.
    const char cut[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE2";
    EXPECT_THROW(document.parse(cut, sizeof cut - 1), EXmlException);
}

// TinyXML stops quietly at text after the root and keeps further top-level nodes; the document
// says whether the text was one element and nothing more.
TEST(XmlDocument, TellsWhetherTheTextWasOneWholeElement)
{
    const std::pair<const char*, bool> cases[] = {
        {"<m>hi</m>", true},
        {"<m>hi <b>x</b></m>\n\t ", true},
        {"<m>hi</m>there</m>", false},
        {"<m>a</m><b>c</b>", false},
        {"<m>a</m><!-- after -->", false},
        {"<?xml version=\"1.0\"?><m/>", false},
    };
    for (const auto& [text, whole] : cases)
    {
        SCOPED_TRACE(text);
        CXmlDocument document;
        document.parse(CStringUtf8(text));
        EXPECT_EQ(document.isOneWholeElement(), whole);
    }
}

class XmlDocumentFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zad-xml-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    std::string write(const char* name, const std::string& bytes)
    {
        const std::string path = m_folder + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    std::string m_folder;
};

TEST_F(XmlDocumentFileTest, LoadsFilesWithTheirLineEnds)
{
    const std::string path = write("a.xml", "<a v=\"x\r\ny\rz\">\r\n<b/>\r\n</a>\r\n");
    CXmlDocument document;
    document.loadFile(CStringUtf8(path.c_str()));
    EXPECT_EQ(document.root().attribute(CStringUtf8("v")).value(), "x\ny\nz");
    EXPECT_TRUE(document.root().hasChild(CStringUtf8("b")));

    const std::string bad = write("bad.xml", "<a>\r\n<b/>\r\n   <c =\"1\"/></a>");
    try
    {
        document.loadFile(CStringUtf8(bad.c_str()));
        ADD_FAILURE() << "no error";
    }
    catch (const EXmlException& e)
    {
        EXPECT_STREQ(e.what(), "Error reading Attributes. at row 3 col 7");
    }

    const std::string missing = m_folder + "/missing.xml";
    try
    {
        document.loadFile(CStringUtf8(missing.c_str()));
        ADD_FAILURE() << "no error";
    }
    catch (const EOSError& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Open file '" + missing + "': [errorCode=2] ", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace zad::base::xml::zad_xml_document_test
