#pragma once

#include "base/string_utf8.h"

// Paths are UTF-8 texts. Folders are written with "/"; the backslash is an ordinary file-name
// character here, but splitPath accepts both as separators.
namespace zad::base::system
{

// Creates every missing folder of the path from the top down; true when the folder exists
// afterwards, false at the first folder that cannot be created. The empty path gives true.
bool createDirectories(const CStringUtf8& path);
// As createDirectories, for a folder the program keeps for private files: the folders above it
// get the umask's mode, the folder itself when it is created here is the owner's alone (0700,
// whatever the umask). A folder that exists is left as it is.
bool createPrivateDirectory(const CStringUtf8& path);
// Makes an existing folder of the program's own the owner's alone (0700) when the group or others
// have any access to it; true when it is so afterwards. A symbolic link, or a folder of another
// user, is left alone (false). Never for a folder the player chose.
bool tightenPrivateDirectory(const CStringUtf8& path);
// True when the path names an existing folder (a file gives false); the empty path gives true.
bool directoryExists(const CStringUtf8& path);
// True when first + second names an existing folder.
bool isDirectory(const CStringUtf8& first, const CStringUtf8& second);
// A path beginning with "." is put under the current folder; others are returned unchanged.
CStringUtf8 makeAbsolute(const CStringUtf8& path);
// Returns the folder part. When the part after the last separator holds a ".", it is the file
// name and the folder is what comes before; otherwise the whole path is the folder and
// `fileName` is left as it was. Without a separator, a path beginning with "." or "~" is a
// folder and any other path is a file name in the empty folder.
CStringUtf8 splitPath(const CStringUtf8& path, CStringUtf8& fileName);
// "/".
const CStringUtf8& pathSeparator();
// The folder of the running program's executable, without a trailing separator.
CStringUtf8 moduleFolder();

}  // namespace zad::base::system
