#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

// The folder where the client keeps downloaded avatar pictures, and the rule that turns a file
// name into a path inside it: names with a folder part go under that folder, names without one
// are spread over 64 buckets ("000" to "063") by the CRC-32 of the name. The application core
// creates it from the per-user "avatars" folder; the avatar downloader and the windows ask it
// where a picture lives. GUI thread.
class CAvatarCacheFolder
{
public:
    // Throws zad::base::EOSError "Directory doesn't exist - '<folder>'" when the folder is missing.
    explicit CAvatarCacheFolder(const zad::base::CStringUtf8& folder);

    // The folder, ending with "/" (unless it was given empty).
    const zad::base::CStringUtf8& folder() const noexcept { return m_folder; }

    // The path of a cached file; creates the folder that will hold it. With mustExist, the empty
    // text when the file is not there. A name that is absolute or has a ".." component would
    // leave the folder: it answers the empty text (and is logged). Throws zad::base::EOSError
    // "Cannot create directory - <folder>" when the holding folder cannot be created.
    zad::base::CStringUtf8 filePath(const zad::base::CStringUtf8& name, bool mustExist) const;

    // The bucket ("000" to "063") of a name without folder part.
    static zad::base::CStringUtf8 bucketOf(const zad::base::CStringUtf8& name);

private:
    zad::base::CStringUtf8 m_folder;
};

}  // namespace Poker::cc
