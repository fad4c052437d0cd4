#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Poker::cc
{

// "update.journal" in the per-user data folder: the files of an installation whose renames have
// begun. The loader writes it once every file of the installation is verified and staged beside
// its destination, and removes it once every rename is done, and so does the client when it
// installs the pending files of "update.filelist" (CUpdateFileList); while it stands the
// installation may be part old and part new. The loader finishes such an installation at its start
// (CUpdateInstaller::finishInterruptedCommit); the client that finds it starts the loader instead
// of running (startClient). Shared by both programs.
//
// The file: "VPJOURN1", the entry count (4 bytes, little-endian), then per entry its folder byte,
// its staging byte, the length of its name (4 bytes, little-endian) and the name's bytes, then
// "VPJEND\n\n" and nothing after it. Names are relative to their folder, as the update list gives
// them, so no entry can name a place outside the installation's two folders.
class CUpdateJournal
{
public:
    static constexpr const char* kFileName = "update.journal";
    // A journal over these limits is no journal of ours and is refused whole.
    static constexpr std::size_t kMaxEntries = 200000;
    static constexpr std::size_t kMaxNameBytes = 4096;
    static constexpr std::size_t kMaxBytes = std::size_t(32) << 20;

    enum class Folder : std::uint8_t
    {
        kContent = 0,
        kApplication = 1,
    };
    // The suffix of the staged copy beside the destination: a fetched file is staged as its
    // download, a package's entry as it was unpacked. kRemoved names a file the installation
    // deletes (one the new version no longer lists) after every rename: it has no staged copy.
    enum class Staging : std::uint8_t
    {
        kTmp = 0,
        kStaged = 1,
        kRemoved = 2,
    };

    struct Entry
    {
        Folder folder = Folder::kContent;
        // Checked with CUpdateFileList::isSafeEntryName when read.
        std::string name;
        Staging staging = Staging::kTmp;

        bool operator==(const Entry& other) const
        {
            return folder == other.folder && name == other.name && staging == other.staging;
        }
    };

    // "" for kRemoved.
    static const char* suffixOf(Staging staging) noexcept
    {
        return staging == Staging::kTmp ? ".tmp" : staging == Staging::kStaged ? ".staged" : "";
    }

    // The data folder (ending in "/") + "update.journal".
    static std::string pathIn(const std::string& appData);
    // True when anything stands under the journal's name, readable or not.
    static bool stands(const std::string& appData);

    // Writes the entries under a temporary name, syncs it, renames it into place and syncs the
    // folder: the journal is there whole or not at all. A failure, or entries over the limits,
    // raises ELogicError and leaves no journal.
    static void write(const std::string& appData, const std::vector<Entry>& entries);

    // Reads the journal, entry by entry within the limits; false with the reason for anything but
    // a plain file of the format above whose names are all safe (entries is left empty then).
    static bool read(const std::string& appData, std::vector<Entry>& entries, std::string& why);

    // Removes the journal (and a temporary one a write left) and syncs the folder.
    static void remove(const std::string& appData);
};

}  // namespace Poker::cc
