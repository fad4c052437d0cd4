#pragma once

#include <cstddef>
#include <vector>

#include "base/string_utf8.h"

namespace zad::base::xml
{

// Writes one XML document into a string in one forward pass: an optional header, then one root
// element with nested elements, attributes and comments. Calls out of order raise
// EXmlException and leave the output as it was. Pretty-printed with two spaces per level by
// default; the player notes use one tab.
class CXmlWriter
{
public:
    CXmlWriter();

    // An indent character of zero is written as the two characters "\0".
    void setFormatting(bool pretty, char indentCharacter, unsigned indentCount);

    void writeHeader();
    void writeStartElement(const CStringUtf8& name);
    // The value is XML-escaped; names are written unchanged.
    void writeAttribute(const CStringUtf8& name, const CStringUtf8& value);
    void writeEndElement();
    void writeComment(const CStringUtf8& text);
    void writeIndent(std::size_t depth);

    // The document written so far.
    const CStringUtf8& text() const noexcept { return m_output; }

private:
    void closeStartTag();
    void lineBreak();

    std::vector<CStringUtf8> m_open;
    bool m_startTagOpen = false;
    bool m_headerWritten = false;
    bool m_rootWritten = false;
    CStringUtf8 m_output;
    bool m_pretty = true;
    char m_indentCharacter = ' ';
    unsigned m_indentCount = 2;
};

}  // namespace zad::base::xml
