/*
 * Builds the document by appending to one string, with a stack of open element names that supplies
 * end tags and indentation. A start tag is left without its ">" until the next call shows whether
 * attributes, content or the end follows; m_startTagOpen carries that state between calls. The
 * order checks come before the first append of each call, which is what keeps the output unchanged
 * when one raises.
 */
#include "base/xml/xml_writer.h"

#include "base/exception.h"

namespace zad::base::xml
{

CXmlWriter::CXmlWriter() : m_output(1024) {}

void CXmlWriter::setFormatting(bool pretty, char indentCharacter, unsigned indentCount)
{
    m_pretty = pretty;
    m_indentCharacter = indentCharacter;
    m_indentCount = indentCount;
}

void CXmlWriter::lineBreak()
{
    if (m_pretty)
        m_output.append("\n");
}

void CXmlWriter::closeStartTag()
{
    if (!m_startTagOpen)
        return;
    m_output.append(">");
    lineBreak();
    m_startTagOpen = false;
}

void CXmlWriter::writeIndent(std::size_t depth)
{
    if (!m_pretty)
        return;
    // With a count of 2, an element at depth 3 is indented by 6 characters.
    const std::size_t units = depth * m_indentCount;
    if (m_indentCharacter == '\0')
    {
        for (std::size_t i = 0; i < units; ++i)
            m_output.append("\\0");
        return;
    }
    const char unit[2] = {m_indentCharacter, '\0'};
    for (std::size_t i = 0; i < units; ++i)
        m_output.append(unit, unit + 1);
}

void CXmlWriter::writeHeader()
{
    if (m_rootWritten)
        throw EXmlException("CXmlWriter: header shold be written first");
    if (m_headerWritten)
        throw EXmlException("CXmlWriter: header already written");
    m_output.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    lineBreak();
    m_headerWritten = true;
}

void CXmlWriter::writeStartElement(const CStringUtf8& name)
{
    // An empty stack after a root was written means the root is closed, so another element would
    // be a second root.
    if (m_open.empty() && m_rootWritten)
        throw EXmlException("CXmlWriter: only one root tag allowed");
    // Growing the stack before the first append means that a failed allocation here leaves the
    // text untouched.
    m_open.reserve(m_open.size() + 1);
    closeStartTag();
    writeIndent(m_open.size());
    m_output.append("<");
    m_output += name;
    m_open.push_back(name);
    m_startTagOpen = true;
    m_rootWritten = true;
}

void CXmlWriter::writeAttribute(const CStringUtf8& name, const CStringUtf8& value)
{
    if (!m_startTagOpen)
        throw EXmlException("CXmlWriter: current tag closed to write attributes");
    m_output.append(" ");
    m_output += name;
    m_output.append("=\"");
    m_output.appendXmlEscaped(value);
    m_output.append("\"");
}

void CXmlWriter::writeEndElement()
{
    if (m_open.empty())
        throw EXmlException("CXmlWriter: writeEndElement not match with wtiteStartElement");
    // Nothing was written inside the element, so it collapses to "/>". Otherwise the end tag is
    // indented one level less than the stack size, in line with its start tag.
    if (m_startTagOpen)
    {
        m_output.append("/>");
    }
    else
    {
        writeIndent(m_open.size() - 1);
        m_output.append("</");
        m_output += m_open.back();
        m_output.append(">");
    }
    m_open.pop_back();
    if (!m_open.empty())
        lineBreak();
    // Also right for the parent, whose start tag was closed when this child began.
    m_startTagOpen = false;
}

void CXmlWriter::writeComment(const CStringUtf8& text)
{
    // Ends the pending start tag first, so the comment lands inside that element and no attribute
    // can follow it.
    closeStartTag();
    writeIndent(m_open.size());
    m_output.append("<!-- ");
    m_output += text;
    m_output.append(" -->");
    lineBreak();
}

}  // namespace zad::base::xml
