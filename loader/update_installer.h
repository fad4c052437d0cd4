#pragma once

#include <string>
#include <vector>

#include "services/update_file_list.h"

namespace Poker::cc
{

class CSignedFileList;

// Puts the files of an update run in place, all or nothing. Every fetched file ("<name>.tmp"
// beside its destination) must match its signed SHA-256 and size (a package before it is
// unpacked); each is staged beside its destination (a package's entries as "<path>.staged"),
// then all are renamed over their destinations, "Loader.ini" last, the files they replace kept
// until the last rename has succeeded. A failure on the way puts every replaced file back,
// removes what was staged and raises an ELogicError that names the file. Nothing is deferred: a
// running program is replaced by the rename. No path passes a symbolic link. Used by `CLoadThread`
// on its worker thread.
class CUpdateInstaller
{
public:
    explicit CUpdateInstaller(UpdateFolders folders);

    // Installs every entry of toFetch (names with "/" between folders, checked safe); the entry
    // "Loader.ini" of "Content" must match listSha256, the others their entry in signedFiles.
    void install(const UpdateSectionMap& toFetch, const CSignedFileList& signedFiles,
                 const std::string& listSha256) const;

    // Deletes the files of the content folder that the installed list named and the server's list
    // no longer does; never "Client.ini" or "Loader.ini", never through a symbolic link.
    void removeStaleContent(const UpdateSectionMap& localFiles, const UpdateSectionMap& remoteFiles) const;

    // Deletes the ".tmp" files of the entries (a missing one is no error).
    void removeTemporaries(const UpdateSectionMap& toFetch) const;

    // Makes the folders of `name` below `folder`, refusing a symbolic link on the way (ELogicError).
    static void makeFolders(const std::string& folder, const std::string& name);

    const std::string& folderOf(const std::string& section) const;

private:
    UpdateFolders m_folders;
    std::string m_content;
    std::string m_application;
};

}  // namespace Poker::cc
