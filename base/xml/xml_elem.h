#pragma once

#include <vector>

#include "base/string_utf8.h"
#include "base/xml/xml_attr.h"

class TiXmlDocument;
class TiXmlElement;

namespace zad::base::xml
{

// Handle of one element of a parsed document, or none: the only way the program reads XML.
// Copies share the element; the handle owns nothing and is valid while its document lives.
//
// Paths lead from an element to a descendant: "" is the element itself, "/a/b" its child a's
// child b, "/a[id=7]" the first child a whose attribute id is "7" (a double-quoted part of a
// value may hold "]": /a[id="x]y"]). A trailing "/" is allowed.
//
// Every operation but isNull and location raises EXmlNullNode on an empty handle; missing
// nodes raise EElementNotFound / EAttributeNotFound naming the element's location
// ("/config/list/item[2/3]"), bad paths EXmlPathError with the whole path.
class CXmlElem
{
public:
    CXmlElem() noexcept = default;
    explicit CXmlElem(const TiXmlElement* element) noexcept : m_element(element) {}

    // The document's root element. A document with a parse error raises EXmlException
    // "<description> at row <r> col <c>"; one without a root element raises EXmlNullNode.
    static CXmlElem root(const TiXmlDocument& document);

    bool isNull() const noexcept { return m_element == nullptr; }
    explicit operator bool() const noexcept { return m_element != nullptr; }

    // The element's name as it appears in the document.
    CStringUtf8 name() const;

    // The first child matching one step ("name" or "name[attr=value]"); empty when none.
    // Anything after the first step is ignored.
    CXmlElem findChild(const CStringUtf8& step) const;
    // The first child with that name whose attribute has exactly that value; empty when none.
    CXmlElem findChildByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                                  const CStringUtf8& value) const;
    // The element the path leads to; empty as soon as one step finds nothing.
    CXmlElem findByPath(const CStringUtf8& path) const;

    // As the find operations, but a missing element raises EElementNotFound.
    CXmlElem child(const CStringUtf8& step) const;
    CXmlElem childByAttribute(const CStringUtf8& name, const CStringUtf8& attribute,
                              const CStringUtf8& value) const;
    CXmlElem childByPath(const CStringUtf8& path) const;

    bool hasChild(const CStringUtf8& step) const;
    bool hasPath(const CStringUtf8& path) const;

    // Empties the list, then appends every child element with exactly that name, in order.
    void children(const CStringUtf8& name, std::vector<CXmlElem>& list) const;

    // A missing attribute raises EAttributeNotFound.
    CXmlAttr attribute(const CStringUtf8& name) const;
    bool hasAttribute(const CStringUtf8& name) const;

    // "/" + the names from the document down, each "name[k/n]" when its parent has n > 1
    // children of that name; the empty text for an empty handle.
    CStringUtf8 location() const;

    const TiXmlElement* node() const noexcept { return m_element; }

private:
    const TiXmlElement* checked() const;

    const TiXmlElement* m_element = nullptr;
};

}  // namespace zad::base::xml
