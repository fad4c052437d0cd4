#include "base/xml/xml_elem.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <vector>

#include "base/exception.h"
#include "base/xml/xml_document.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::xml::zad_xml_elem_test
{
namespace
{

const char kConfig[] =
    "<config>"
    "<log level=\"debug\" size=\"12\" bad=\"12a\" on=\"true\"/>"
    "<list><item id=\"1\"/><item id=\"2\" tag=\"a]b\"/><item id=\"3\"/><other/></list>"
    "</config>";

class XmlElemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_document.parse(CStringUtf8(kConfig));
        m_root = m_document.root();
    }

    CXmlDocument m_document;
    CXmlElem m_root;
};

template <typename E>
std::string messageOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const E& e)
    {
        return e.what();
    }
    catch (const std::exception& e)
    {
        return std::string("other exception: ") + e.what();
    }
    return "no exception";
}

TEST_F(XmlElemTest, FindsByPath)
{
    struct Case
    {
        const char* path;
        const char* location;  // empty: no element
    };
    const Case cases[] = {
        {"", "/config"},
        {"/", "/config"},
        {"/log", "/config/log"},
        {"/log/", "/config/log"},
        {"/log[level=debug]", "/config/log"},
        {"/log[level=\"debug\"]", "/config/log"},
        {"/log[level=info]", ""},
        {"/list/item[id=2]", "/config/list/item[2/3]"},
        {"/list/item[tag=\"a]b\"]", "/config/list/item[2/3]"},
        {"/list/item", "/config/list/item[1/3]"},
        {"/list/other", "/config/list/other"},
        {"/missing/deeper", ""},
        // A step that finds nothing ends the walk before the rest is read.
        {"/log[level=x]y", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CXmlElem found = m_root.findByPath(CStringUtf8(c.path));
        EXPECT_EQ(found.location(), c.location);
        EXPECT_EQ(m_root.hasPath(CStringUtf8(c.path)), *c.location != '\0');
    }
}

TEST_F(XmlElemTest, BadPathsRaiseWithTheWholePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"log", "CXmlParser::path: // expected in 'log'"},
        {"/log[level=debug]y", "CXmlParser::path: // expected in '/log[level=debug]y'"},
        {"//", "CXmlParser::path: node name should be not empty in '//'"},
        {"/log//x", "CXmlParser::path: node name should be not empty in '/log//x'"},
        {"/log[level", "CXmlParser::path: = expected in '/log[level'"},
        {"/log[=x]", "CXmlParser::path: attr name should be not empty in '/log[=x]'"},
        {"/log[level=x", "CXmlParser::path: ] expected in '/log[level=x'"},
        {"/log[level=\"x", "CXmlParser::path: invalid escaping char \" in '/log[level=\"x'"},
    };
    for (const auto& [path, message] : cases)
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(messageOf<EXmlPathError>([&] { m_root.findByPath(CStringUtf8(path)); }), message);
        EXPECT_EQ(messageOf<EXmlPathError>([&] { m_root.childByPath(CStringUtf8(path)); }), message);
    }
}

TEST_F(XmlElemTest, FindsChildrenByStepAndAttribute)
{
    EXPECT_EQ(m_root.findChild(CStringUtf8("log[level=debug]")).location(), "/config/log");
    EXPECT_EQ(m_root.findChild(CStringUtf8("log[level=\"debug\"]")).location(), "/config/log");
    EXPECT_TRUE(m_root.findChild(CStringUtf8("log[level=info]")).isNull());
    // Only the first step counts.
    EXPECT_EQ(m_root.findChild(CStringUtf8("list/item")).location(), "/config/list");
    EXPECT_TRUE(m_root.hasChild(CStringUtf8("list")));
    EXPECT_FALSE(m_root.hasChild(CStringUtf8("item")));

    const CXmlElem list = m_root.child(CStringUtf8("list"));
    EXPECT_EQ(list.findChildByAttribute(CStringUtf8("item"), CStringUtf8("id"), CStringUtf8("3")).location(),
              "/config/list/item[3/3]");
    EXPECT_TRUE(list.findChildByAttribute(CStringUtf8("item"), CStringUtf8("id"), CStringUtf8("4")).isNull());
    EXPECT_TRUE(list.findChildByAttribute(CStringUtf8("other"), CStringUtf8("id"), CStringUtf8("1")).isNull());
}

TEST_F(XmlElemTest, MissingNodesRaiseWithTheirLocation)
{
    EXPECT_EQ(messageOf<EElementNotFound>([&] {
                  m_root.childByAttribute(CStringUtf8("log"), CStringUtf8("level"), CStringUtf8("info"));
              }),
              "CXmlElem: Child node log[level='info'] not found in /config");
    EXPECT_EQ(messageOf<EElementNotFound>([&] { m_root.child(CStringUtf8("log[level=info]")); }),
              "CXmlElem: Child node log[level=info] not found in /config");
    EXPECT_EQ(messageOf<EElementNotFound>([&] { m_root.childByPath(CStringUtf8("/list/none")); }),
              "CXmlElem: Child node /list/none not found in /config");
    const CXmlElem item = m_root.childByPath(CStringUtf8("/list/item[id=2]"));
    EXPECT_EQ(messageOf<EAttributeNotFound>([&] { item.attribute(CStringUtf8("name")); }),
              "CXmlElem: Attribute name not found in /config/list/item[2/3]");
}

TEST_F(XmlElemTest, ListsChildrenByNameInOrder)
{
    std::vector<CXmlElem> list(5);
    m_root.child(CStringUtf8("list")).children(CStringUtf8("item"), list);
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].attribute(CStringUtf8("id")).asInt(), static_cast<int>(i + 1));
    m_root.children(CStringUtf8("item"), list);
    EXPECT_TRUE(list.empty());
}

TEST_F(XmlElemTest, ReadsAttributes)
{
    const CXmlElem log = m_root.child(CStringUtf8("log"));
    EXPECT_TRUE(log.hasAttribute(CStringUtf8("level")));
    EXPECT_FALSE(log.hasAttribute(CStringUtf8("Level")));
    EXPECT_EQ(log.attribute(CStringUtf8("level")).value(), "debug");
    EXPECT_EQ(log.attribute(CStringUtf8("size")).asInt(), 12);
    EXPECT_THROW(log.attribute(CStringUtf8("bad")).asInt(), EConversionException);
    EXPECT_TRUE(log.attribute(CStringUtf8("on")).asBool());
}

TEST(XmlAttr, OnlyTheTextTrueIsTrue)
{
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"True", false}, {"TRUE", false}, {"1", false},
        {"yes", false}, {" true", false}, {"true ", false}, {"", false},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        CXmlDocument document;
        document.parse(CStringUtf8((std::string("<a v=\"") + text + "\"/>").c_str()));
        EXPECT_EQ(document.root().attribute(CStringUtf8("v")).asBool(), expected);
    }
}

TEST(XmlElem, EmptyHandlesRaiseNullNode)
{
    const CXmlElem empty;
    const CXmlAttr emptyAttr;
    const CStringUtf8 text("x");
    std::vector<CXmlElem> list;
    const std::function<void()> calls[] = {
        [&] { empty.name(); },
        [&] { empty.findChild(text); },
        [&] { empty.findChildByAttribute(text, text, text); },
        [&] { empty.findByPath(CStringUtf8("")); },
        [&] { empty.child(text); },
        [&] { empty.childByAttribute(text, text, text); },
        [&] { empty.childByPath(CStringUtf8("/x")); },
        [&] { empty.hasChild(text); },
        [&] { empty.hasPath(CStringUtf8("/x")); },
        [&] { empty.children(text, list); },
        [&] { empty.attribute(text); },
        [&] { empty.hasAttribute(text); },
        [&] { emptyAttr.name(); },
        [&] { emptyAttr.value(); },
        [&] { emptyAttr.asBool(); },
        [&] { emptyAttr.asInt(); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(messageOf<EXmlNullNode>(call), "Access to Null Xml Node");
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.location(), "");
}

TEST(XmlElem, RootReportsParseErrorsWithRowAndColumn)
{
    TiXmlDocument document;
    document.Parse("<a>\n<b/>\n   <c =\"1\"/></a>");
    ASSERT_TRUE(document.Error());
    EXPECT_EQ(messageOf<EXmlException>([&] { CXmlElem::root(document); }),
              std::string(document.ErrorDesc()) + " at row 3 col 7");

    TiXmlDocument commentOnly;
    commentOnly.Parse("<!-- nothing -->");
    EXPECT_EQ(messageOf<EXmlNullNode>([&] { CXmlElem::root(commentOnly); }), "Access to Null Xml Node");
}

TEST(XmlElem, ChecksAttributeValuesAsUtf8)
{
    // Without a declaration TinyXML passes the bytes through as they are.
    TiXmlDocument document;
    document.Parse("<r><e v=\"caf\xE9\"/><e v=\"ok\"/></r>");
    ASSERT_FALSE(document.Error());
    const CXmlElem root = CXmlElem::root(document);
    EXPECT_THROW(root.childByPath(CStringUtf8("/e")).attribute(CStringUtf8("v")).value(), EUtf8EncodingException);
    EXPECT_THROW(root.findChildByAttribute(CStringUtf8("e"), CStringUtf8("v"), CStringUtf8("ok")),
                 EUtf8EncodingException);
}

TEST(XmlElem, LocationsEscapeOddBytes)
{
    TiXmlDocument document;
    document.Parse("<r\xE9><x/></r\xE9>");
    ASSERT_FALSE(document.Error());
    const CXmlElem x = CXmlElem::root(document).child(CStringUtf8("x"));
    EXPECT_EQ(x.location(), "/r\\xE9/x");
    EXPECT_EQ(messageOf<EElementNotFound>([&] { x.child(CStringUtf8("y")); }),
              "CXmlElem: Child node y not found in /r\\xE9/x");
}

}  // namespace
}  // namespace zad::base::xml::zad_xml_elem_test
