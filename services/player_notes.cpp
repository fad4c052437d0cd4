/*
 * Owns the notes in a map keyed by the id each had when added, and hands out plain pointers that
 * last until the note is replaced or cleared. The file path doubles as a flag: loadFile sets it
 * last, deleteFile empties it, and setPlayerId keeps the notes while it is set.
 */
#include "services/player_notes.h"

#include <tinyxml.h>

#include <unistd.h>

#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"

using zad::base::CStringUtf8;

namespace Poker::cc
{

CPlayerNotes::CPlayerNotes() : m_playerId(0) {}

CPlayerNotes::~CPlayerNotes() = default;

CPlayerNote* CPlayerNotes::find(std::uint32_t id) const
{
    const auto it = m_notes.find(id);
    return it == m_notes.end() ? nullptr : it->second.get();
}

bool CPlayerNotes::anyChanged() const
{
    for (const auto& entry : m_notes)
    {
        if (entry.second->changed())
            return true;
    }
    return false;
}

std::vector<CPlayerNote*> CPlayerNotes::notes() const
{
    std::vector<CPlayerNote*> list;
    list.reserve(m_notes.size());
    for (const auto& entry : m_notes) list.push_back(entry.second.get());
    return list;
}

void CPlayerNotes::add(std::unique_ptr<CPlayerNote> note)
{
    if (note == nullptr)
        return;
    // Read before the move, which leaves note null.
    const std::uint32_t id = note->id();
    m_notes[id] = std::move(note);
}

void CPlayerNotes::clear()
{
    m_notes.clear();
}

void CPlayerNotes::loadFile(const CStringUtf8& path)
{
    clear();
    m_filePath.clear();
    zad::base::xml::CXmlDocument document;
    document.loadFile(path);
    const zad::base::xml::CXmlElem root = document.root();
    // The element names of the old file never mattered: every child of the root is a note.
    for (const TiXmlElement* child = root.node()->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        auto note = std::make_unique<CPlayerNote>();
        note->readXmlElement(zad::base::xml::CXmlElem(child));
        // Two children with the same id leave one entry, the later one.
        add(std::move(note));
    }
    m_filePath = path;
}

bool CPlayerNotes::deleteFile()
{
    // A failed unlink keeps the path, so hasFile stays true and the deletion can be tried again.
    if (m_filePath.empty() || ::unlink(m_filePath.c_str()) != 0)
        return false;
    m_filePath.clear();
    return true;
}

void CPlayerNotes::setPlayerId(std::int32_t playerId)
{
    // Setting the same player again must not drop the notes already held.
    if (playerId == m_playerId)
        return;
    m_playerId = playerId;
    if (m_filePath.empty())
        clear();
}

}  // namespace Poker::cc
