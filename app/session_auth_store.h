#pragma once

#include <cstddef>

#include "base/string_utf8.h"

namespace Poker::cc
{

// The one keeper of "LastSessionAuth", the last session's authentication text: the data model
// sends it as the old session with a new login and pages receive it as "auth". It opens the
// player's account, so it lives in a file of its own that only the user can read (0600, never
// through a symbolic link), not in the plain per-user settings, and no log line carries it.
// A value an older client left in the per-user settings moves into the file on the first load.
// GUI thread.
class CSessionAuthStore
{
public:
    static constexpr const char* kSettingsKey = "LastSessionAuth";
    static constexpr const char* kFileName = "session.auth";
    // A longer file is no token of the room: it is ignored.
    static constexpr std::size_t kMaxBytes = 4096;

    // The folder (ending in "/") that holds the file: the per-user data folder.
    explicit CSessionAuthStore(zad::base::CStringUtf8 folder);

    // The stored text; empty when there is none or the file cannot be read (logged without the
    // value).
    zad::base::CStringUtf8 load() const;
    // Replaces the file (an empty text removes it). False, logged, on a file-system error.
    bool save(const zad::base::CStringUtf8& token) const;

    zad::base::CStringUtf8 filePath() const;

private:
    zad::base::CStringUtf8 m_folder;
};

}  // namespace Poker::cc
