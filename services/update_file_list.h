#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "services/update_journal.h"

namespace Poker::cc
{

// Entry name -> number (a file's version in the file sections, a version number in the version
// sections). The order of entries carries no meaning.
using UpdateEntryMap = std::unordered_map<zad::base::CStringUtf8, std::int32_t>;
// Section name -> its entries, in byte order of the names.
using UpdateSectionMap = std::map<zad::base::CStringUtf8, UpdateEntryMap>;

// The folders the update list works in, each ending in "/": the per-user data folder that holds
// "update.filelist", the content folder (files of the "Content" section) and the application
// folder (files of every other section). The application core passes its own.
struct UpdateFolders
{
    zad::base::CStringUtf8 appData;
    zad::base::CStringUtf8 content;
    zad::base::CStringUtf8 application;
};

// "update.filelist", the list of downloaded files (name + ".tmp" beside their destination) that
// still have to replace the installed ones, shared by the client and the loader; the same text
// format is the "Loader.ini" version manifest. The loader merges the list with its downloads and
// installs; the client applies it at start (`processUpdateFileList`). Names in the list and in
// packages come from downloads: a name that would leave its folder is refused, and installing
// never follows or creates a symbolic link.
class CUpdateFileList
{
public:
    static constexpr const char* kFileName = "update.filelist";
    // A list with a longer line, or with more entries, is no list of ours: it is refused whole
    // (and never held in memory whole).
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::size_t kMaxEntries = 10000;
    // What a package may unpack to, checked against the sizes its directory declares before
    // anything is written: in all, and compressed to at most 1/200 of that (the ratio is looked
    // at from 1 MiB on, where only crafted data reaches it).
    static constexpr std::uint64_t kMaxPackageBytes = std::uint64_t(2) << 30;
    static constexpr std::uint64_t kMaxPackageRatio = 200;
    static constexpr std::uint64_t kRatioCheckFromBytes = std::uint64_t(1) << 20;
    // The client's pause before it installs, so that a loader that has just started it can end.
    static constexpr std::int64_t kStartWaitMs = 2000;

    // Waits the given milliseconds; the default waits on the monotonic clock of base/clock.h.
    using Wait = std::function<void(std::int64_t)>;

    explicit CUpdateFileList(UpdateFolders folders, Wait wait = Wait());

    // The data folder + "update.filelist".
    zad::base::CStringUtf8 updateFileListPath() const;
    // The content folder for "Content" (any letter case), the application folder otherwise.
    const zad::base::CStringUtf8& folderOfSection(const zad::base::CStringUtf8& section) const;

    // Reads the sections "Version" and "Version-Linux" into versionMap and "Content", "App" and
    // "App-Linux" into fileMap, merging with what they hold (the larger number of a name wins);
    // each of the five exists in its map afterwards. The file is read once, line by line. False
    // on an error of the file system and for a list over the limits above; either leaves both
    // maps untouched.
    static bool readUpdateFileList(const zad::base::CStringUtf8& path, UpdateSectionMap& fileMap,
                                   UpdateSectionMap& versionMap);
    // Writes the map as a new owner-only file: the sections with entries in byte order of their
    // names, one line feed after each line. Errors of the file system raise EOSError; true
    // otherwise.
    static bool writeUpdateFileList(const zad::base::CStringUtf8& path, const UpdateSectionMap& sectionMap);

    // Moves every listed ".tmp" file over its destination and unpacks zip packages; fileMap keeps
    // what is still pending, and the list file is rewritten with it (deleted when nothing is
    // left). A package that fails or an "apk" stays listed and leaves the list file as it was.
    // The loader adds "Loader.ini" of the content folder (addLoaderIni). Every download is checked
    // and every package staged beside its files first; the renames then run under the
    // installation's journal (services/update_journal.h), written before the first and removed
    // after the list file, so that a process killed on the way leaves it and the next start
    // finishes the renames (the client starts the loader for that).
    void installPendingFiles(UpdateSectionMap& fileMap, bool addLoaderIni) const;

    // Extracts every entry of the package beside it, under the entry's name + suffix (creating its
    // folders), and deletes the package; the extracted paths in archive order. All or nothing:
    // every entry is first written beside its file ("<path>.staged"), then all are renamed
    // into place, the files they replace kept until the last rename succeeded. A package the
    // archive reader fails on, one over the size limits above, one whose entry brings other than
    // its declared size, or one that would write through a symbolic link yields
    // "Error unpacking <path>: <text>" on Qt's debug output and an empty list, and stays; the
    // installed files are then as they were.
    static std::vector<zad::base::CStringUtf8> unpackPackage(const zad::base::CStringUtf8& zipPath,
                                                             const zad::base::CStringUtf8& suffix);

    // The client's start-up step: reads the list, waits 2 s when it has file entries, installs.
    // Without a list nothing happens.
    void processUpdateFileList() const;

    // True for a relative name of a file inside its folder: no empty, "." or ".." element, no
    // leading "/", no backslash, no NUL.
    static bool isSafeEntryName(const zad::base::CStringUtf8& name) noexcept;

private:
    enum class InstallResult
    {
        kInstalled,
        kPending,
        kRefused,
    };

    // Checks the download of an entry: kInstalled when it is ready to be renamed in.
    InstallResult installFile(const zad::base::CStringUtf8& folder, const zad::base::CStringUtf8& name) const;
    // Renames "<name>.tmp" over the name; false (logged) when it cannot.
    static bool renameInto(const zad::base::CStringUtf8& folder, const zad::base::CStringUtf8& name);
    static CUpdateJournal::Folder section(const zad::base::CStringUtf8& name);

    UpdateFolders m_folders;
    Wait m_wait;
};

}  // namespace Poker::cc
