/*
 * Looks elements up in a parsed TinyXML tree by walking sibling lists from the front, so a lookup
 * costs time linear in the children it passes. CXmlParser::path splits the text of a step, the
 * helpers here match it against the tree, and a miss comes back as an empty handle. The child
 * operations call their find counterparts and turn that empty handle into an exception that names
 * the location; hasChild and hasPath turn it into a bool. The tree is only read and nothing is
 * cached, so repeated lookups repeat the walk.
 */
#include "base/xml/xml_elem.h"

#include <tinyxml.h>

#include <cstring>

#include "base/exception.h"
#include "base/system/type_name.h"
#include "base/xml/xml_parser.h"

namespace zad::base::xml
{

namespace
{

// Compares bytes up to the terminating zero, so case matters: "Item" does not match "item".
bool sameName(const TiXmlElement* element, const CStringUtf8& name)
{
    return std::strcmp(element->Value(), name.c_str()) == 0;
}

// With several children of that name the first in document order wins; text and comment nodes are
// passed over by FirstChildElement.
const TiXmlElement* firstChildNamed(const TiXmlElement* parent, const CStringUtf8& name)
{
    for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (sameName(e, name))
            return e;
    }
    return nullptr;
}

const TiXmlElement* firstChildWithAttribute(const TiXmlElement* parent, const CStringUtf8& name,
                                            const CStringUtf8& attribute, const CStringUtf8& value)
{
    for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (!sameName(e, name))
            continue;
        // Attribute gives null for a missing attribute, so the pointer is tested before a string
        // is made from it. An absent attribute therefore matches no value, not even an empty one:
        // "item[id=]" finds an item with id="" but not one without id.
        const char* raw = e->Attribute(attribute.c_str());
        if (raw && CStringUtf8(raw) == value)
            return e;
    }
    return nullptr;
}

// The node's own part of a location: empty for the document, else its name, followed by
// "[k/n]" when its parent has n > 1 child elements of that name.
void appendStep(CStringUtf8& out, const TiXmlNode* node)
{
    // The document adds nothing itself; the separator that location() puts after it becomes the
    // leading "/".
    if (node->ToDocument())
        return;
    system::appendPrintable(out, node->Value());
    const TiXmlElement* element = node->ToElement();
    const TiXmlNode* parent = node->Parent();
    if (!element || !parent)
        return;
    std::int32_t index = 0;
    std::int32_t count = 0;
    // The walk goes on past the element because the total is needed too: for the second of three
    // items index stays 2 while count runs on to 3, giving "[2/3]".
    for (const TiXmlElement* e = parent->FirstChildElement(element->Value()); e;
         e = e->NextSiblingElement(element->Value()))
    {
        ++count;
        if (e == element)
            index = count;
    }
    if (count > 1)
    {
        out.append("[");
        out << index;
        out.append("/");
        out << count;
        out.append("]");
    }
}

// The callers have already run a find on the same handle, which raises on an empty one, so a
// location is there to report.
[[noreturn]] void childNotFound(const CStringUtf8& what, const CXmlElem& where)
{
    CStringUtf8 message(256);
    message.append("CXmlElem: Child node ");
    message += what;
    message.append(" not found in ");
    message += where.location();
    throw EElementNotFound(message);
}

}  // namespace

CXmlElem CXmlElem::root(const TiXmlDocument& document)
{
    // A failed parse can leave part of a tree behind, so the error is tested before a root is
    // looked for.
    if (document.Error())
    {
        CStringUtf8 message(256);
        system::appendPrintable(message, document.ErrorDesc());
        message.append(" at row ");
        message << static_cast<std::int32_t>(document.ErrorRow());
        message.append(" col ");
        message << static_cast<std::int32_t>(document.ErrorCol());
        throw EXmlException(message);
    }
    const TiXmlElement* element = document.RootElement();
    if (!element)
        throw EXmlNullNode();
    return CXmlElem(element);
}

const TiXmlElement* CXmlElem::checked() const
{
    if (!m_element)
        throw EXmlNullNode();
    return m_element;
}

CStringUtf8 CXmlElem::name() const
{
    return CStringUtf8(checked()->Value());
}

CXmlElem CXmlElem::findChild(const CStringUtf8& step) const
{
    const TiXmlElement* self = checked();
    CStringUtf8 name;
    CStringUtf8 attribute;
    CStringUtf8 value;
    // The returned position is dropped, which is why "a/b" finds just a. The step carries no
    // leading slash: "/a" has an empty name and raises EXmlPathError.
    CXmlParser::path(step, 0, name, attribute, value);
    // An empty attribute can stand for "no condition" because the parser refuses an empty
    // attribute name inside brackets.
    if (attribute.empty())
        return CXmlElem(firstChildNamed(self, name));
    return CXmlElem(firstChildWithAttribute(self, name, attribute, value));
}

CXmlElem CXmlElem::findChildByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                                        const CStringUtf8& value) const
{
    // The parts are matched as given and never parsed, so a value holding "]" or a quote needs no
    // quoting here.
    return CXmlElem(firstChildWithAttribute(checked(), name, attribute, value));
}

CXmlElem CXmlElem::findByPath(const CStringUtf8& path) const
{
    const TiXmlElement* current = checked();
    const std::size_t size = path.size();
    if (size == 0)
        return *this;

    CStringUtf8 name;
    CStringUtf8 attribute;
    CStringUtf8 value;
    std::size_t pos = 0;
    for (;;)
    {
        // Each round starts on a slash with pos below size. For "/a/b" the rounds start at 0 and
        // 2, and the second step ends at 4, the size. A path without its leading slash, or with
        // text right after a "]", raises here.
        if (path.c_str()[pos] != '/')
        {
            CStringUtf8 message(256);
            message.append("CXmlParser::path: // expected in '");
            message += path;
            message.append("'");
            throw EXmlPathError(message);
        }
        ++pos;
        // Reached by a trailing slash: "/a/" gives a, and "/" alone gives the starting element.
        if (pos == size)
            return CXmlElem(current);
        pos = CXmlParser::path(path, pos, name, attribute, value);
        current = attribute.empty() ? firstChildNamed(current, name)
                                    : firstChildWithAttribute(current, name, attribute, value);
        // A miss has to end the loop, since the helpers dereference their parent. The rest of the
        // path is then not parsed, so an ill-formed later step raises only when the steps before
        // it were found.
        if (!current || pos == size)
            return CXmlElem(current);
    }
}

CXmlElem CXmlElem::child(const CStringUtf8& step) const
{
    CXmlElem found = findChild(step);
    if (found.isNull())
        childNotFound(step, *this);
    return found;
}

CXmlElem CXmlElem::childByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                                    const CStringUtf8& value) const
{
    CXmlElem found = findChildByAttribute(name, attribute, value);
    if (found.isNull())
    {
        CStringUtf8 what(256);
        what += name;
        what.append("[");
        what += attribute;
        what.append("='");
        what += value;
        what.append("']");
        childNotFound(what, *this);
    }
    return found;
}

CXmlElem CXmlElem::childByPath(const CStringUtf8& path) const
{
    CXmlElem found = findByPath(path);
    if (found.isNull())
        childNotFound(path, *this);
    return found;
}

bool CXmlElem::hasChild(const CStringUtf8& step) const
{
    // False means just "no such child": an empty handle or an ill-formed step still raises.
    return !findChild(step).isNull();
}

bool CXmlElem::hasPath(const CStringUtf8& path) const
{
    return !findByPath(path).isNull();
}

void CXmlElem::children(const CStringUtf8& name, std::vector<CXmlElem>& list) const
{
    const TiXmlElement* self = checked();
    // Cleared after the check, so a call on an empty handle raises and leaves the caller's list as
    // it was.
    list.clear();
    for (const TiXmlElement* e = self->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (sameName(e, name))
            list.emplace_back(e);
    }
}

CXmlAttr CXmlElem::attribute(const CStringUtf8& name) const
{
    const TiXmlElement* self = checked();
    for (const TiXmlAttribute* a = self->FirstAttribute(); a; a = a->Next())
    {
        if (std::strcmp(a->Name(), name.c_str()) == 0)
            return CXmlAttr(a);
    }
    CStringUtf8 message(256);
    message.append("CXmlElem: Attribute ");
    message += name;
    message.append(" not found in ");
    message += location();
    throw EAttributeNotFound(message);
}

bool CXmlElem::hasAttribute(const CStringUtf8& name) const
{
    // An attribute with an empty value counts as present.
    return checked()->Attribute(name.c_str()) != nullptr;
}

CStringUtf8 CXmlElem::location() const
{
    if (!m_element)
        return CStringUtf8();
    // Collect the chain first: documents are shallow (their nesting is bounded when parsed).
    std::vector<const TiXmlNode*> chain;
    // Parent() leads up to and includes the document, so the chain runs from leaf to document and
    // is read backwards below.
    for (const TiXmlNode* node = m_element; node; node = node->Parent())
        chain.push_back(node);
    CStringUtf8 out(256);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (it != chain.rbegin())
            out.append("/");
        appendStep(out, *it);
    }
    return out;
}

}  // namespace zad::base::xml
