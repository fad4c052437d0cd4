/*
 * Holds one note's texts and converts them to and from XML. The setters raise a changed flag on a
 * real difference, and reading XML or clearChanged lowers it. The count of pending saves is
 * independent of both, so reading a note leaves it alone.
 */
#include "services/player_note.h"

#include "base/xml/xml_attr.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"

using zad::base::CStringUtf8;

namespace Poker::cc
{

CPlayerNote::CPlayerNote() : m_id(0), m_changed(false), m_pendingSaves(0) {}

CPlayerNote::CPlayerNote(std::uint32_t id, const CStringUtf8& nick, const CStringUtf8& note)
    : m_id(id), m_nick(nick), m_note(note), m_changed(false), m_pendingSaves(0)
{
}

void CPlayerNote::setNote(const CStringUtf8& text)
{
    // Compares with the current text, not the last saved one: going from A to B and back to A
    // leaves the note changed.
    if (text == m_note)
        return;
    m_note = text;
    m_changed = true;
}

void CPlayerNote::setModified(const CStringUtf8& text)
{
    if (text == m_modified)
        return;
    m_modified = text;
    m_changed = true;
}

int CPlayerNote::addPendingSave() noexcept
{
    return ++m_pendingSaves;
}

int CPlayerNote::removePendingSave() noexcept
{
    // A surplus call at 0 stays at 0; at -1 the next save would bring the count to 0 and go
    // unnoticed.
    if (m_pendingSaves > 0)
        --m_pendingSaves;
    return m_pendingSaves;
}

const CStringUtf8& CPlayerNote::keyPrefix()
{
    static const CStringUtf8 prefix("player_note_");
    return prefix;
}

CStringUtf8 CPlayerNote::key() const
{
    // Appends to a copy, because the prefix is shared by all notes; id 42 gives "player_note_42".
    CStringUtf8 text = keyPrefix();
    text << m_id;
    return text;
}

CStringUtf8 CPlayerNote::toXml() const
{
    zad::base::xml::CXmlWriter writer;
    writer.setFormatting(true, '\t', 1);
    writer.writeHeader();
    writer.writeStartElement("player-note");
    writer.writeAttribute("id", CStringUtf8::fromUInt32(m_id));
    writer.writeAttribute("nick", m_nick);
    writer.writeAttribute("note", m_note);
    writer.writeAttribute("modified", m_modified);
    writer.writeEndElement();
    return writer.text();
}

void CPlayerNote::readXmlElement(const zad::base::xml::CXmlElem& element)
{
    m_changed = false;
    // Everything is read before anything is stored, so a bad element leaves the note as it was.
    const std::uint32_t id = element.attribute("id").value().toUInt32();
    CStringUtf8 nick = element.attribute("nick").value();
    CStringUtf8 note = element.attribute("note").value();
    CStringUtf8 modified =
        element.hasAttribute("modified") ? element.attribute("modified").value() : CStringUtf8();
    m_id = id;
    m_nick = std::move(nick);
    m_note = std::move(note);
    m_modified = std::move(modified);
}

void CPlayerNote::readXmlText(const CStringUtf8& text)
{
    // Reset before parsing, so text that fails to parse leaves an empty note with id 0, not the
    // old contents.
    m_id = 0;
    m_nick.clear();
    m_note.clear();
    m_modified.clear();
    m_changed = false;
    if (text.empty())
        return;
    zad::base::xml::CXmlDocument document;
    document.parse(text);
    readXmlElement(document.root());
}

}  // namespace Poker::cc
