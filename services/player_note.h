#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace zad::base::xml
{
class CXmlElem;
}

namespace Poker::cc
{

// The player's note on another player. Each note is kept on the server as its own player option
// ("player_note_<id>") whose value is the note's XML text; the application core tracks which
// notes differ from what the server confirmed (changed) and how many saves are in flight.
class CPlayerNote
{
public:
    CPlayerNote();
    CPlayerNote(std::uint32_t id, const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& note);

    std::uint32_t id() const noexcept { return m_id; }
    const zad::base::CStringUtf8& nick() const noexcept { return m_nick; }
    const zad::base::CStringUtf8& note() const noexcept { return m_note; }
    // A UTC date-time text, or empty.
    const zad::base::CStringUtf8& modified() const noexcept { return m_modified; }
    bool changed() const noexcept { return m_changed; }
    int pendingSaves() const noexcept { return m_pendingSaves; }

    // Each stores the text and sets changed only when it differs from the stored one.
    void setNote(const zad::base::CStringUtf8& text);
    void setModified(const zad::base::CStringUtf8& text);
    void clearChanged() noexcept { m_changed = false; }
    // The new count of saves sent and not yet confirmed.
    int addPendingSave() noexcept;
    // Never goes below 0.
    int removePendingSave() noexcept;

    // "player_note_" + the id in decimal.
    zad::base::CStringUtf8 key() const;
    static const zad::base::CStringUtf8& keyPrefix();

    // The XML header and one "player-note" element with "id", "nick", "note" and "modified",
    // indented by one tab.
    zad::base::CStringUtf8 toXml() const;
    // Reads "id" (decimal), "nick" and "note", which must be there (EAttributeNotFound; a bad id
    // raises EConversionException), and "modified" when present. Clears changed.
    void readXmlElement(const zad::base::xml::CXmlElem& element);
    // Empties the note (pending saves stay) and reads the root element of the XML text; an empty
    // text leaves it empty. Parse errors and a missing root raise the XML exceptions.
    void readXmlText(const zad::base::CStringUtf8& text);

private:
    std::uint32_t m_id;
    zad::base::CStringUtf8 m_nick;
    zad::base::CStringUtf8 m_note;
    zad::base::CStringUtf8 m_modified;
    bool m_changed;
    int m_pendingSaves;
};

}  // namespace Poker::cc
