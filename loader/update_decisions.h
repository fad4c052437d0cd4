#pragma once

#include <functional>

#include "base/string_utf8.h"
#include "services/update_file_list.h"

class QByteArray;

// The decisions of an update run that depend on the data alone: the ping's answer, the major
// version, the list's serial and the files to fetch. Used by `CLoadThread`; free of I/O, so that
// tests and benchmarks drive them with tables.
namespace Poker::cc::update
{

// The platform's own sections of the list, beside "Version" and "App".
inline constexpr const char* kPlatformVersionSection = "Version-Linux";
inline constexpr const char* kPlatformAppSection = "App-Linux";

// The ping's answer, trimmed and with ASCII letters lowered: "ok", "ok:0:success", or a JSON
// object whose top-level "code" is the integer 0.
bool isAcceptedPingAnswer(const QByteArray& body);

// The major-version test of one version section: false when the server's list needs a newer
// major version than the installed one ("Major", else "major").
bool passesMajorVersion(const UpdateSectionMap& remoteVersions, const UpdateSectionMap& localVersions,
                        const zad::base::CStringUtf8& section);

// True when the server's list is older than the installed one: a lower "Serial" of "Version", or
// none where the installed list has one.
bool isOlderList(const UpdateSectionMap& remoteVersions, const UpdateSectionMap& localVersions);

// Turns every "\" of the entry names into "/"; false, with the name in `badName`, when a name
// would leave its folder (`CUpdateFileList::isSafeEntryName`) or two names become one.
bool normaliseNames(UpdateSectionMap& fileMap, zad::base::CStringUtf8& badName);

// Whether the file (or, for a name ending in ".zip" in any letter case, what it unpacks to: the
// name without its last four characters) is on disk.
using PresentCheck =
    std::function<bool(const zad::base::CStringUtf8& section, const zad::base::CStringUtf8& name)>;

// The entries of the server's file map to fetch: every entry of a section the installed list
// lacks, else those the installed list lacks or holds with a smaller number, and those whose
// file is missing on disk. Every section of the server's map is in the result, perhaps empty.
UpdateSectionMap computeFilesToFetch(const UpdateSectionMap& remoteFiles, const UpdateSectionMap& localFiles,
                                     const PresentCheck& present);

// The name to test on disk for an entry: without ".zip" for a package.
zad::base::CStringUtf8 presenceName(const zad::base::CStringUtf8& name);

}  // namespace Poker::cc::update
