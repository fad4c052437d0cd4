#include "gui/res_loader.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <tinyxml.h>

#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "gui/res_data_provider.h"
#include "gui/skin_file_reads.h"
#include "skin_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_test
{

using namespace Poker::gui;
using skin_test::GlobalLanguage;
using skin_test::utf8;
using skin_test::writeFile;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

const char kDescription[] = R"(<skin>
  <message_box id="plain">
    <btn_ok id="plain-ok" visible="false" tabStop="false"/>
    <btn_no id="no" visible="False"/>
    <btn_yes id="yes" visible="no"/>
    <btn_x id="x" visible="true"/>
  </message_box>
  <message_box.ru id="ru-box">
    <btn_ok id="ru-box-ok"/>
  </message_box.ru>
  <dialog>
    <btn_ok id="dialog-ok"/>
    <btn_ok.ru id="dialog-ok-ru"/>
  </dialog>
  <money type="3" id="money-3"/>
  <money.ru type="3" id="money-ru-3"/>
  <money.ru type="4" id="money-ru-4"/>
  <lobby>
    <font face="Arial" size="12" color="#ffffff"/>
    <button frame="thick">
      <font face="Tahoma"/>
    </button>
    <panel>
      <button>
        <font bold="true"/>
      </button>
      <label/>
    </panel>
  </lobby>
</skin>
)";

class ResLoader : public testing::Test
{
protected:
    static void SetUpTestSuite() { skin_test::ensureGuiApp(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_provider.setRoot(utf8(m_dir.path()));
        writeFile(m_dir.path(), "res.xml", kDescription);
    }

    CStringUtf8 path(const char* name) const { return joinPaths(utf8(m_dir.path()), name); }

    static std::string idOf(const CXmlElem& element) { return element.attribute("id").value().c_str(); }

    QTemporaryDir m_dir;
    CResFSDataProviderWithNLS m_provider;
    CNLSTagProvider m_tags;
};

TEST_F(ResLoader, LanguageVariantsOfEveryStepComeBeforeThePlainPath)
{
    CResLoader loader(&m_provider, &m_tags);
    loader.load(path("res.xml"));
    struct Case
    {
        const char* tag;
        const char* path;
        const char* id;
    };
    const Case cases[] = {
        {"ru", "/message_box/btn_ok", "ru-box-ok"},  // the earlier step first
        {"ru", "/dialog/btn_ok", "dialog-ok-ru"},
        {"ru", "/message_box/btn_no", "no"},  // no variant: the plain path
        {"ru", "/money[type=3]", "money-ru-3"},
        {"ru", "/money[type=\"4\"]", "money-ru-4"},
        {"ru", "message_box//btn_ok/", "ru-box-ok"},  // variants from the non-empty steps
        {"de", "/message_box/btn_ok", "plain-ok"},
        {"de", "/money[type=3]", "money-3"},
        {"", "/dialog/btn_ok", "dialog-ok"},
    };
    for (const Case& c : cases)
    {
        GlobalLanguage language(c.tag);
        EXPECT_EQ(idOf(loader.findNode(c.path)), c.id) << c.tag << " " << c.path;
        EXPECT_TRUE(loader.hasNode(c.path)) << c.tag << " " << c.path;
    }
}

// A path asked again is answered in the language of the moment, and by the document loaded now.
TEST_F(ResLoader, ANodeAskedAgainIsLookedForInTheCurrentLanguage)
{
    CResLoader loader(&m_provider, &m_tags);
    loader.load(path("res.xml"));
    for (int round = 0; round < 2; ++round)
    {
        for (const char* tag : {"ru", "de", "", "ru"})
        {
            GlobalLanguage language(tag);
            const bool russian = std::string(tag) == "ru";
            // Only the Russian variant exists.
            EXPECT_EQ(loader.hasNode("/money[type=4]"), russian) << tag << " " << round;
            EXPECT_EQ(loader.hasNode("/money[type=\"4\"]"), russian) << tag << " " << round;
            EXPECT_TRUE(loader.hasNode("/money[type=3]")) << tag << " " << round;
            EXPECT_FALSE(loader.hasNode("/message_box/btn_cancel")) << tag << " " << round;
            EXPECT_THROW(loader.hasNode("/money[type=3"), zad::base::xml::EXmlPathError) << tag << " " << round;
        }
    }

    // The description edited and loaded again.
    writeFile(m_dir.path(), "res.xml", "<skin><money type=\"4\"/><message_box><btn_cancel.de/></message_box></skin>");
    loader.load(path("res.xml"));
    for (const char* tag : {"ru", "de", ""})
    {
        GlobalLanguage language(tag);
        EXPECT_TRUE(loader.hasNode("/money[type=4]")) << tag;
        EXPECT_FALSE(loader.hasNode("/money[type=3]")) << tag;
        EXPECT_EQ(loader.hasNode("/message_box/btn_cancel"), std::string(tag) == "de") << tag;
    }
}

TEST_F(ResLoader, WithoutTagProviderOnlyThePlainPathIsUsed)
{
    GlobalLanguage language("ru");
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("res.xml"));
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "plain-ok");
    EXPECT_FALSE(loader.hasNode("/money[type=4]"));
}

TEST_F(ResLoader, MissingNodesAndBadPaths)
{
    GlobalLanguage language("ru");
    CResLoader loader(&m_provider, &m_tags);
    loader.load(path("res.xml"));
    EXPECT_FALSE(loader.hasNode(""));
    EXPECT_FALSE(loader.hasNode("/message_box/btn_cancel"));
    EXPECT_THROW(loader.findNode("/message_box/btn_cancel"), zad::base::xml::EElementNotFound);
    EXPECT_THROW(loader.getAttribute("/nowhere", "id"), zad::base::xml::EElementNotFound);
    // A malformed step fails in every variant quietly and then in the plain look-up.
    EXPECT_THROW(loader.findNode("/money[type=3"), zad::base::xml::EXmlPathError);
    EXPECT_THROW(loader.findNode("/money[=3]"), zad::base::xml::EXmlPathError);
    // Only the described document is searched: no step leaves the root element.
    EXPECT_FALSE(loader.hasNode("/../skin"));
}

TEST_F(ResLoader, AttributesAndFlags)
{
    GlobalLanguage language("");
    CResLoader loader(&m_provider, &m_tags);
    loader.load(path("res.xml"));
    EXPECT_EQ(std::string(loader.getAttribute("/message_box", "id").c_str()), "plain");
    EXPECT_TRUE(loader.getAttribute("/message_box", "missing").empty());
    struct Case
    {
        const char* path;
        bool visible;
    };
    const Case cases[] = {{"/message_box/btn_ok", false}, {"/message_box/btn_no", true},
                          {"/message_box/btn_yes", true}, {"/message_box/btn_x", true}, {"/message_box", true}};
    for (const Case& c : cases)
        EXPECT_EQ(loader.isVisible(c.path), c.visible) << c.path;
    EXPECT_FALSE(loader.isTabStop("/message_box/btn_ok"));
    EXPECT_TRUE(loader.isTabStop("/message_box/btn_no"));
}

TEST_F(ResLoader, BrokenDescriptionsThrowAndKeepThePreviousDocument)
{
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("res.xml"));
    writeFile(m_dir.path(), "bad.xml", "<skin>\n  <a>\n</skin>\n");
    try
    {
        loader.load(path("bad.xml"));
        FAIL() << "a malformed description was accepted";
    }
    catch (const zad::base::xml::EXmlException& e)
    {
        const std::string text = e.what();
        EXPECT_NE(text.find(" at row "), std::string::npos) << text;
        EXPECT_NE(text.find(" col "), std::string::npos) << text;
    }
    writeFile(m_dir.path(), "rootless.xml", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n");
    EXPECT_THROW(loader.load(path("rootless.xml")), zad::base::xml::EXmlException);
    EXPECT_THROW(loader.load(path("missing.xml")), zad::base::EException);
    EXPECT_EQ(idOf(loader.findNode("/message_box")), "plain");

    CResLoader empty(&m_provider, nullptr);
    EXPECT_FALSE(empty.isLoaded());
    EXPECT_THROW(empty.findNode("/message_box"), zad::base::xml::EXmlNullNode);
}

TEST_F(ResLoader, ReloadReplacesTheDocument)
{
    GlobalLanguage language("ru");
    CResLoader loader(&m_provider, &m_tags);
    loader.load(path("res.xml"));
    // Looked up before the reload, found and not found, plain and in the language's variant:
    // the answers of the first document do not outlive it.
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "ru-box-ok");
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_no")), "no");
    EXPECT_FALSE(loader.hasNode("/other"));
    // A description that fails to load keeps the document and what was found in it.
    EXPECT_THROW(loader.load(path("missing.xml")), zad::base::EException);
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "ru-box-ok");
    writeFile(m_dir.path(), "other.xml",
              "<skin><other id=\"other\"/><message_box id=\"new\"><btn_ok id=\"new-ok\"/></message_box></skin>");
    loader.load(path("other.xml"));
    EXPECT_TRUE(loader.hasNode("/other"));
    EXPECT_EQ(idOf(loader.findNode("/other")), "other");
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "new-ok");
    EXPECT_FALSE(loader.hasNode("/message_box/btn_no"));
    EXPECT_THROW(loader.findNode("/message_box/btn_no"), zad::base::xml::EElementNotFound);
    EXPECT_EQ(std::string(loader.fullPath("img/a.png").c_str()), std::string(path("img/a.png").c_str()));
}

// A description loaded again is read again: changed bytes under the same path are parsed (the
// same size, one letter apart), unchanged ones keep the parsed document and its handles.
TEST_F(ResLoader, ADescriptionLoadedAgainIsParsedAgainWhenItsBytesChanged)
{
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("res.xml"));
    const TiXmlElement* first = loader.findNode("/message_box").node();
    loader.load(path("res.xml"));
    EXPECT_EQ(loader.findNode("/message_box").node(), first);
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "plain-ok");

    std::string changed = kDescription;
    changed.replace(changed.find("plain-ok"), 8, "plain-OK");
    writeFile(m_dir.path(), "res.xml", QByteArray::fromStdString(changed));
    loader.load(path("res.xml"));
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "plain-OK");

    // The same bytes under another path are that file's document.
    writeFile(m_dir.path(), "copy.xml", kDescription);
    loader.load(path("copy.xml"));
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "plain-ok");
    loader.load(path("res.xml"));
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "plain-OK");

    // A file gone keeps the document loaded last.
    ASSERT_TRUE(QFile::remove(m_dir.path() + "/res.xml"));
    EXPECT_THROW(loader.load(path("res.xml")), zad::base::EException);
    EXPECT_EQ(idOf(loader.findNode("/message_box/btn_ok")), "plain-OK");
}

// A description's line ends are read as the XML layer reads a file's: CR LF and a lone CR are
// line feeds, also inside an attribute's value.
TEST_F(ResLoader, LineEndsReadAsTheXmlLayerReadsThem)
{
    for (const char* lineEnd : {"\n", "\r\n", "\r"})
    {
        const std::string e = lineEnd;
        SCOPED_TRACE(e == "\n" ? "LF" : e == "\r" ? "CR" : "CR LF");
        writeFile(m_dir.path(), "ends.xml",
                  QByteArray::fromStdString("<skin>" + e + "<n v=\"a" + e + "b" + e + e + "c\"/>" + e + "</skin>" + e));
        CResLoader loader(&m_provider, nullptr);
        loader.load(path("ends.xml"));
        zad::base::xml::CXmlDocument document;
        document.loadFile(path("ends.xml"));
        const std::string value = loader.findNode("/n").attribute("v").value().c_str();
        EXPECT_EQ(value, document.root().findChild("n").attribute("v").value().c_str());
        EXPECT_EQ(value.find('\r'), std::string::npos);
        EXPECT_NE(value.find('b'), std::string::npos);
    }
}

TEST_F(ResLoader, InheritedAttributes)
{
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("res.xml"));
    const CXmlElem buttonFont = loader.findNode("/lobby/panel/button/font");
    // Own attribute first.
    EXPECT_EQ(std::string(findInheritedAttribute(buttonFont, "bold").value().c_str()), "true");
    // The grandparent's "button/font" is not searched (the tag is "font", the ancestors'
    // same-named child is "font"): the lobby's own font gives the size.
    EXPECT_EQ(std::string(findInheritedAttribute(buttonFont, "size").value().c_str()), "12");
    EXPECT_EQ(std::string(findInheritedAttribute(buttonFont, "face").value().c_str()), "Arial");
    EXPECT_TRUE(findInheritedAttribute(buttonFont, "italic").isNull());

    // A non-font element asks each ancestor's same-named child, then its font.
    const CXmlElem button = loader.findNode("/lobby/panel/button");
    EXPECT_EQ(std::string(findInheritedAttribute(button, "frame").value().c_str()), "thick");
    // Fonts below a same-named ancestor child are not searched: the lobby's own font answers.
    EXPECT_EQ(std::string(findInheritedAttribute(button, "face").value().c_str()), "Arial");
    const CXmlElem label = loader.findNode("/lobby/panel/label");
    EXPECT_EQ(std::string(findInheritedAttribute(label, "color").value().c_str()), "#ffffff");
    EXPECT_THROW(findInheritedAttribute(CXmlElem(), "size"), zad::base::xml::EXmlNullNode);
}

TEST_F(ResLoader, ResizeRulesAreFoundInTheirOwnDocument)
{
    using Poker::scl::CResizePolicy;
    writeFile(m_dir.path(), "rules.xml",
              "<skin><dialog><resize x=\"D\"/><btn/><group><btn/><resize-alt y=\"K\"/></group></dialog></skin>");
    writeFile(m_dir.path(), "bare.xml", "<skin><dialog><btn/><group><btn/></group></dialog></skin>");
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("rules.xml"));
    // Asked twice: the second answer is the first one's.
    for (int round = 0; round < 2; ++round)
    {
        CResizePolicy rule;
        ASSERT_TRUE(loader.loadResizeRule("/dialog/btn", rule, "resize")) << round;
        EXPECT_EQ(rule.xMode, CResizePolicy::kModeDifference);
        rule = CResizePolicy();
        ASSERT_TRUE(loader.loadResizeRule("/dialog/group/btn", rule, "resize")) << round;
        EXPECT_EQ(rule.xMode, CResizePolicy::kModeDifference);
        ASSERT_TRUE(loader.loadResizeRule("/dialog/group/btn", rule, "resize-alt")) << round;
        EXPECT_EQ(rule.yMode, CResizePolicy::kModeFactor);
        EXPECT_EQ(rule.xMode, CResizePolicy::kModeKeep);
        EXPECT_FALSE(loader.loadResizeRule("/dialog/btn", rule, "resize-alt")) << round;
    }

    // An element of another document gets that document's rules, whichever documents lived at
    // the same places before.
    const char* const others[] = {"<skin><dialog><resize w=\"D\"/><btn/></dialog></skin>",
                                  "<skin><dialog><btn/></dialog></skin>",
                                  "<skin><dialog><resize h=\"K\"/><btn/></dialog></skin>"};
    for (const char* text : others)
    {
        zad::base::xml::CXmlDocument other;
        other.parse(CStringUtf8(text));
        const CXmlElem button = other.root().findChild("dialog").findChild("btn");
        CResizePolicy rule;
        const bool found = loader.readResizeRule(button, rule, "resize");
        EXPECT_EQ(found, std::string(text).find("resize") != std::string::npos) << text;
        EXPECT_EQ(rule.widthMode, text == others[0] ? CResizePolicy::kModeDifference : CResizePolicy::kModeKeep)
            << text;
        EXPECT_EQ(rule.heightMode, text == others[2] ? CResizePolicy::kModeFactor : CResizePolicy::kModeKeep)
            << text;
        EXPECT_EQ(rule.xMode, CResizePolicy::kModeKeep) << text;
    }

    // A new document of the loader answers alone.
    loader.load(path("bare.xml"));
    CResizePolicy rule;
    EXPECT_FALSE(loader.loadResizeRule("/dialog/btn", rule, "resize"));
    EXPECT_FALSE(loader.loadResizeRule("/dialog/group/btn", rule, "resize-alt"));
    loader.load(path("rules.xml"));
    EXPECT_TRUE(loader.loadResizeRule("/dialog/group/btn", rule, "resize-alt"));
}

// A font is read from its own document: asked again it is the same, and a new document of the
// loader (a skin reloaded after an edit), or an element of another document, gets that
// document's fonts, whichever documents lived at the same places before.
TEST_F(ResLoader, FontsAreReadFromTheirOwnDocument)
{
    using Poker::scl::CFontDescription;
    const auto fontText = [](const char* face, const char* size, const char* bold)
    {
        return std::string("<skin><dialog><font face=\"") + face + "\" size=\"" + size +
               "\"/><btn><font bold=\"" + bold + "\"/><font-alt face=\"Alt\"/></btn><label/></dialog></skin>";
    };
    writeFile(m_dir.path(), "fonts.xml", QByteArray::fromStdString(fontText("Tahoma", "12", "true")));
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("fonts.xml"));
    for (int round = 0; round < 2; ++round)
    {
        CFontDescription font;
        ASSERT_TRUE(loader.loadFont("/dialog/btn", font)) << round;
        EXPECT_EQ(std::string(font.family().c_str()), "Tahoma") << round;
        EXPECT_DOUBLE_EQ(font.pointSize(), 12.0) << round;
        EXPECT_TRUE(font.bold()) << round;
        ASSERT_TRUE(loader.loadFont("/dialog/btn", font, "font-alt")) << round;
        EXPECT_EQ(std::string(font.family().c_str()), "Alt") << round;
        EXPECT_FALSE(font.bold()) << round;
        // The label has none of its own: the dialog's.
        ASSERT_TRUE(loader.loadFont("/dialog/label", font)) << round;
        EXPECT_EQ(std::string(font.family().c_str()), "Tahoma") << round;
        EXPECT_FALSE(font.bold()) << round;
        EXPECT_FALSE(loader.loadFont("/dialog/label", font, "font-alt")) << round;
    }

    // The same file edited and loaded again, and another file.
    writeFile(m_dir.path(), "fonts.xml", QByteArray::fromStdString(fontText("Verdana", "9", "false")));
    loader.load(path("fonts.xml"));
    CFontDescription font;
    ASSERT_TRUE(loader.loadFont("/dialog/btn", font));
    EXPECT_EQ(std::string(font.family().c_str()), "Verdana");
    EXPECT_DOUBLE_EQ(font.pointSize(), 9.0);
    EXPECT_FALSE(font.bold());
    writeFile(m_dir.path(), "bare.xml", "<skin><dialog><btn/><label/></dialog></skin>");
    loader.load(path("bare.xml"));
    EXPECT_FALSE(loader.loadFont("/dialog/btn", font));
    EXPECT_FALSE(loader.loadFont("/dialog/label", font));

    // Elements of documents of their own, read through the loader.
    for (const char* face : {"Georgia", "Courier"})
    {
        zad::base::xml::CXmlDocument other;
        other.parse(CStringUtf8(fontText(face, "11", "true").c_str()));
        const CXmlElem button = other.root().findChild("dialog").findChild("btn");
        ASSERT_TRUE(loader.readFont(button, font)) << face;
        EXPECT_EQ(std::string(font.family().c_str()), face);
        EXPECT_DOUBLE_EQ(font.pointSize(), 11.0) << face;
    }
}

// A picture's folder is read from its own document: asked again it is the same, the folder with
// its override and the plain one stay apart whichever is asked first, and a new document of the
// loader (a skin reloaded after an edit), or an element of another document, gets that
// document's folders.
TEST_F(ResLoader, ImageFoldersAreReadFromTheirOwnDocument)
{
    const auto text = [](const CStringUtf8& value) { return std::string(value.c_str(), value.size()); };
    const auto skinText = [](const char* outer, const char* inner)
    {
        return std::string("<skin><rpath src=\"") + outer + "/\"/><dialog><rpath src=\"" + inner +
               "/\" src-override=\"" + inner + "-hd/\"/><btn><img/></btn><label/></dialog><plain><img/></plain></skin>";
    };
    writeFile(m_dir.path(), "folders.xml", QByteArray::fromStdString(skinText("img", "table")));
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("folders.xml"));
    for (int round = 0; round < 2; ++round)
    {
        const CXmlElem button = loader.findNode("/dialog/btn/img");
        if (round == 0)
        {
            EXPECT_EQ(text(loader.resolveResourcePath(button, false)), "img/table/");
            EXPECT_EQ(text(loader.resolveResourcePath(button, true)), "img/table-hd/");
        }
        else
        {
            EXPECT_EQ(text(loader.resolveResourcePath(button, true)), "img/table-hd/");
            EXPECT_EQ(text(loader.resolveResourcePath(button, false)), "img/table/");
        }
        EXPECT_EQ(text(loader.resolveResourcePath(loader.findNode("/dialog/label"), false)), "img/table/") << round;
        EXPECT_EQ(text(loader.resolveResourcePath(loader.findNode("/plain/img"), true)), "img/") << round;
    }

    // The same file edited and loaded again, and another file.
    writeFile(m_dir.path(), "folders.xml", QByteArray::fromStdString(skinText("pics", "felt")));
    loader.load(path("folders.xml"));
    EXPECT_EQ(text(loader.resolveResourcePath(loader.findNode("/dialog/btn/img"), true)), "pics/felt-hd/");
    EXPECT_EQ(text(loader.resolveResourcePath(loader.findNode("/dialog/btn/img"), false)), "pics/felt/");
    EXPECT_EQ(text(loader.resolveResourcePath(loader.findNode("/plain/img"), true)), "pics/");
    writeFile(m_dir.path(), "bare.xml", "<skin><dialog><btn><img/></btn></dialog><plain><img/></plain></skin>");
    loader.load(path("bare.xml"));
    EXPECT_EQ(text(loader.resolveResourcePath(loader.findNode("/dialog/btn/img"), true)), "");
    EXPECT_EQ(text(loader.resolveResourcePath(loader.findNode("/plain/img"), false)), "");

    // Elements of documents of their own, read through the loader.
    for (const char* inner : {"lobby", "cashier"})
    {
        zad::base::xml::CXmlDocument other;
        other.parse(CStringUtf8(skinText("shared", inner).c_str()));
        const CXmlElem button = other.root().findChild("dialog").findChild("btn").findChild("img");
        EXPECT_EQ(text(loader.resolveResourcePath(button, true)), "shared/" + std::string(inner) + "-hd/");
        EXPECT_EQ(text(loader.resolveResourcePath(button, false)), "shared/" + std::string(inner) + "/");
    }
}

// A control's position adds the offsets of the elements around it, found in its own document:
// asked again it is the same, each child name finds its own offsets, and a new document of the
// loader (a skin reloaded after an edit), or an element of another document, gets that
// document's offsets.
TEST_F(ResLoader, PositionOffsetsAreReadFromTheirOwnDocument)
{
    const auto skinText = [](int groupX, int panelY)
    {
        return "<skin><dialog><pos x=\"1000\" y=\"1000\"/><panel><pos x=\"0\" y=\"" + std::to_string(panelY) +
               "\"/><alt x=\"7\" y=\"7\"/><group><pos x=\"" + std::to_string(groupX) +
               "\" y=\"0\" abs=\"true\"/><btn><pos x=\"1\" y=\"2\" w=\"30\" h=\"10\"/><alt x=\"3\" y=\"4\"/>"
               "</btn></group><label><pos x=\"5\" y=\"6\"/></label></panel></dialog></skin>";
    };
    struct Case
    {
        const char* path;
        const char* child;
        std::int32_t x;
        std::int32_t y;
    };
    const auto check = [](const CResLoader& loader, const std::vector<Case>& cases, int round)
    {
        for (const Case& c : cases)
        {
            Poker::scl::CPosition position;
            ASSERT_TRUE(loader.loadPosition(c.path, position, c.child)) << c.path << " " << round;
            EXPECT_EQ(position.x, c.x) << c.path << " " << c.child << " " << round;
            EXPECT_EQ(position.y, c.y) << c.path << " " << c.child << " " << round;
        }
    };
    writeFile(m_dir.path(), "offsets.xml", QByteArray::fromStdString(skinText(100, 20)));
    CResLoader loader(&m_provider, nullptr);
    loader.load(path("offsets.xml"));
    // The group's offset is marked "abs": the walk ends there; "alt" has no offset of its own
    // but the panel's.
    const std::vector<Case> first = {{"/dialog/panel/group/btn", "pos", 101, 2},
                                     {"/dialog/panel/group/btn", "alt", 10, 11},
                                     {"/dialog/panel/label", "pos", 1005, 1026}};
    for (int round = 0; round < 2; ++round)
        check(loader, first, round);

    writeFile(m_dir.path(), "offsets.xml", QByteArray::fromStdString(skinText(200, 40)));
    loader.load(path("offsets.xml"));
    check(loader, {{"/dialog/panel/group/btn", "pos", 201, 2},
                   {"/dialog/panel/group/btn", "alt", 10, 11},
                   {"/dialog/panel/label", "pos", 1005, 1046}},
          0);

    // Elements of documents of their own, read through the loader.
    for (const int panelY : {60, 80})
    {
        zad::base::xml::CXmlDocument other;
        other.parse(CStringUtf8(skinText(300, panelY).c_str()));
        const CXmlElem label = other.root().findChild("dialog").findChild("panel").findChild("label");
        Poker::scl::CPosition position;
        ASSERT_TRUE(loader.readPosition(label.findChild("pos"), position)) << panelY;
        EXPECT_EQ(position.x, 1005) << panelY;
        EXPECT_EQ(position.y, 1006 + panelY) << panelY;
    }
}

TEST(ResLoaderLayout, ScalingAndResizer)
{
    skin_test::ensureGuiApp();
    CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    EXPECT_FALSE(loader.needsScaling());
    loader.setDesignSize({800, 600});
    loader.setTargetSize({800, 600});
    EXPECT_FALSE(loader.needsScaling());
    loader.setTargetSize({1024, 768});
    EXPECT_TRUE(loader.needsScaling());
    EXPECT_EQ(loader.layoutResizer().currentSize(), Poker::scl::CSize(1024, 768));
    loader.clearLayoutSizes();
    EXPECT_FALSE(loader.needsScaling());
    loader.setInsets(0, 0, 0, 1);
    EXPECT_TRUE(loader.needsScaling());
    loader.clearInsets();

    loader.setDesignSize({800, 600});
    loader.setTargetSize({1000, 700});
    loader.setInsets(10, 0, 10, 0);
    const Poker::scl::CResizer resizer = loader.layoutResizer();
    EXPECT_EQ(resizer.designSize(), Poker::scl::CSize(800, 600));
    EXPECT_EQ(resizer.currentSize(), Poker::scl::CSize(980, 700));

    // Insets larger than any side stay in the int range.
    loader.setTargetSize({10, 10});
    loader.setInsets(INT32_MAX, 0, INT32_MAX, 0);
    EXPECT_EQ(loader.layoutResizer().currentSize().width, INT32_MIN);
}

TEST(AspectTypes, TemplatesAndRatios)
{
    skin_test::ensureGuiApp();
    struct Case
    {
        std::int32_t type;
        const char* name;
        double ratio;
    };
    const Case cases[] = {
        {1, "13x6", 2.1653333333333333}, {2, "185x9", 2.0555555555555554}, {3, "2x1", 2.0},
        {5, "17x10", 1.7},  {6, "5x3", 1.6666666666666667}, {7, "16x10", 1.6}, {8, "3x2", 1.5},
        {9, "4x3", 1.3333333333333333},  {0, "4x3", 1.3333333333333333},      {42, "4x3", 1.3333333333333333},
        {-1, "4x3", 1.3333333333333333},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(aspectTemplateOf(c.type), c.name) << c.type;
        EXPECT_DOUBLE_EQ(aspectRatioOf(c.type), c.ratio) << c.type;
    }
    EXPECT_STREQ(aspectTemplateOf(4), "16x9");
    // The offscreen test screen is a desktop one.
    EXPECT_DOUBLE_EQ(aspectRatioOf(4), 1.7777777777777777);

    CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    EXPECT_STREQ(loader.aspectTemplate(), "4x3");
    loader.setAspectType(kAspect16x10);
    EXPECT_STREQ(loader.aspectTemplate(), "16x10");
    EXPECT_DOUBLE_EQ(loader.aspectRatio(), 1.6);
    EXPECT_TRUE(isRootedPath("/a"));
    EXPECT_TRUE(isRootedPath("\\a"));
    EXPECT_FALSE(isRootedPath("a/"));
    EXPECT_FALSE(isRootedPath(""));
}

// Controls at several depths ask for a font in every order: each gets its own element's font,
// else the nearest ancestor's, whichever control asked before it and what its walk passed.
TEST_F(ResLoader, EachControlGetsItsNearestFontInWhateverOrderTheyAsk)
{
    writeFile(m_dir.path(), "nested.xml",
              "<skin><dialog><font face=\"Outer\"/><label/>"
              "<group><font face=\"Group\"/><inner><btn/></inner><own><font face=\"Own\"/></own></group>"
              "<bare><deep><btn/></deep></bare></dialog></skin>");
    const std::vector<std::pair<std::string, std::string>> asked = {{"/dialog/group/inner/btn", "Group"},
                                                                    {"/dialog/group/own", "Own"},
                                                                    {"/dialog/label", "Outer"},
                                                                    {"/dialog/bare/deep/btn", "Outer"},
                                                                    {"/dialog/group", "Group"}};
    std::vector<std::size_t> order = {0, 1, 2, 3, 4};
    do
    {
        CResLoader loader(&m_provider, nullptr);
        loader.load(path("nested.xml"));
        for (int round = 0; round < 2; ++round)
        {
            for (const std::size_t i : order)
            {
                Poker::scl::CFontDescription font;
                ASSERT_TRUE(loader.loadFont(CStringUtf8(asked[i].first.c_str()), font)) << asked[i].first;
                EXPECT_EQ(std::string(font.family().c_str()), asked[i].second)
                    << asked[i].first << " asked " << round << " in order " << order[0] << order[1] << order[2]
                    << order[3] << order[4];
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace

}  // namespace zad_res_loader_test

namespace zad_res_loader_test
{
namespace
{

// Readers that load one description (the default manager, the Chinese tables' one, a table given
// that skin of its own) share one parse of it: the same elements, each answer in the language of
// the moment whoever asked it first, until the file's bytes change; the reader that loads the new
// bytes parses them, the others keep what they have until they load too.
TEST_F(ResLoader, ReadersOfOneDescriptionShareItsParseUntilItsBytesChange)
{
    const auto parses = [] { return Poker::gui::skinFileReads().descriptionsParsed; };
    CResLoader first(&m_provider, &m_tags);
    CResLoader second(&m_provider, &m_tags);
    const std::size_t before = parses();
    first.load(path("res.xml"));
    second.load(path("res.xml"));
    EXPECT_EQ(parses(), before + 1);
    EXPECT_EQ(second.findNode("/message_box").node(), first.findNode("/message_box").node());

    // Only the Russian variant exists: asked in one language by one reader, then in the other
    // language by the other.
    struct Case
    {
        CResLoader* reader;
        const char* tag;
        bool found;
    };
    const Case cases[] = {{&first, "ru", true}, {&second, "de", false}, {&second, "ru", true},
                          {&first, "de", false}, {&first, "", false}, {&second, "ru", true}};
    for (const Case& c : cases)
    {
        GlobalLanguage language(c.tag);
        EXPECT_EQ(c.reader->hasNode("/money[type=4]"), c.found) << c.tag;
        EXPECT_EQ(idOf(c.reader->findNode("/dialog/btn_ok")), std::string(c.found ? "dialog-ok-ru" : "dialog-ok"))
            << c.tag;
    }

    // A broken file leaves both readers their document.
    writeFile(m_dir.path(), "res.xml", "<skin>\n  <a>\n</skin>\n");
    EXPECT_THROW(first.load(path("res.xml")), zad::base::xml::EXmlException);
    EXPECT_EQ(idOf(first.findNode("/message_box/btn_ok")), "plain-ok");

    // Changed bytes: parsed by the reader that loads them; the other keeps the old document
    // until it loads, and then finds the new one parsed.
    std::string changed = kDescription;
    changed.replace(changed.find("plain-ok"), 8, "plain-OK");
    writeFile(m_dir.path(), "res.xml", QByteArray::fromStdString(changed));
    const std::size_t unchanged = parses();
    first.load(path("res.xml"));
    EXPECT_EQ(parses(), unchanged + 1);
    EXPECT_EQ(idOf(first.findNode("/message_box/btn_ok")), "plain-OK");
    EXPECT_EQ(idOf(second.findNode("/message_box/btn_ok")), "plain-ok");
    second.load(path("res.xml"));
    EXPECT_EQ(parses(), unchanged + 1);
    EXPECT_EQ(idOf(second.findNode("/message_box/btn_ok")), "plain-OK");

    // A reader that goes leaves the document to the others; once no reader holds it, nothing
    // keeps it and the next reader parses it again.
    {
        CResLoader third(&m_provider, nullptr);
        third.load(path("res.xml"));
        EXPECT_EQ(parses(), unchanged + 1);
    }
    EXPECT_EQ(idOf(first.findNode("/message_box/btn_ok")), "plain-OK");
    writeFile(m_dir.path(), "other.xml", "<skin><other/></skin>");
    first.load(path("other.xml"));
    second.load(path("other.xml"));
    EXPECT_EQ(parses(), unchanged + 2);
    CResLoader last(&m_provider, &m_tags);
    last.load(path("res.xml"));
    EXPECT_EQ(parses(), unchanged + 3);
    EXPECT_EQ(idOf(last.findNode("/message_box/btn_ok")), "plain-OK");
}

}  // namespace
}  // namespace zad_res_loader_test
