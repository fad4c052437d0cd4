#pragma once

#include <cstddef>
#include <memory>

#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "base/xml/xml_elem.h"

class TiXmlDocument;

namespace zad::base::xml
{

// Owns one parsed document; the handles taken from it live as long as it does. Documents come
// from the server, skins and local files, so the text is checked before TinyXML sees it: the
// parser recurses once per nesting level, and a document nested deeper than kMaxDepth is
// refused instead of overflowing the stack.
class CXmlDocument : private NoCopy
{
public:
    static constexpr std::size_t kMaxDepth = 256;

    CXmlDocument();
    ~CXmlDocument();

    // Parses the bytes up to the first zero byte. A malformed document raises EXmlException
    // "<description> at row <r> col <c>", one nested too deeply EXmlException
    // "XML elements nested deeper than 256 levels at row <r> col <c>".
    void parse(const char* data, std::size_t size);
    void parse(const CStringUtf8& text);
    // Reads the file (line ends normalised to line feeds) and parses it; file errors raise
    // EOSError.
    void loadFile(const CStringUtf8& path);

    // The root element; EXmlNullNode when the document has none.
    CXmlElem root() const;
    // Whether the last parsed text was one element and nothing else but white space. TinyXML
    // stops quietly at text outside the root and keeps further top-level nodes, so a text
    // that closes its root early still parses: a caller that wraps outside text in an element
    // of its own learns here that the text broke out of it.
    bool isOneWholeElement() const;

    const TiXmlDocument& document() const noexcept { return *m_document; }

    // Deepest element nesting of the text as TinyXML would parse it, counted up to the point
    // where it passes `limit` (then limit + 1, with the byte offset of that start tag in
    // `where`). Never less than the depth of the tree TinyXML builds from the same bytes.
    static std::size_t nestingDepth(const char* text, std::size_t limit, std::size_t* where = nullptr);

private:
    std::unique_ptr<TiXmlDocument> m_document;
    bool m_readToEnd = false;
};

}  // namespace zad::base::xml
