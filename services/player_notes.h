#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "services/player_note.h"

namespace Poker::cc
{

// The player's notes on other players, one per player id, held by the application core for the
// whole run. Notes come from the server; an older client kept them in "PlayerNotes.xml", which
// is still read once so that its notes can be uploaded and the file deleted.
class CPlayerNotes : private zad::base::NoCopy
{
public:
    CPlayerNotes();
    ~CPlayerNotes();

    // Null when there is no note on that player.
    CPlayerNote* find(std::uint32_t id) const;
    bool isEmpty() const noexcept { return m_notes.empty(); }
    // A notes file was loaded and has not been deleted.
    bool hasFile() const noexcept { return !m_filePath.empty(); }
    const zad::base::CStringUtf8& filePath() const noexcept { return m_filePath; }
    bool anyChanged() const;
    // Every note, by ascending player id.
    std::vector<CPlayerNote*> notes() const;

    // Takes the note; a note on the same player is deleted and replaced.
    void add(std::unique_ptr<CPlayerNote> note);
    // Deletes every note; the file path stays.
    void clear();

    // Clears the notes and the path, then reads every child element of the file's root, whatever
    // its name, as a note. The path is kept only when the whole file was read; on an error the
    // notes read so far stay and the exception (file, XML or conversion) goes to the caller.
    void loadFile(const zad::base::CStringUtf8& path);
    // Removes the notes file; the path is forgotten only when that succeeded.
    bool deleteFile();

    std::int32_t playerId() const noexcept { return m_playerId; }
    // A new player's notes replace the last player's, unless a notes file is still to be
    // uploaded.
    void setPlayerId(std::int32_t playerId);

private:
    zad::base::CStringUtf8 m_filePath;
    std::map<std::uint32_t, std::unique_ptr<CPlayerNote>> m_notes;
    std::int32_t m_playerId;
};

}  // namespace Poker::cc
