#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/update_file_list.h"

namespace Poker::cc
{

class CSignedFileList;

// Puts the files of an update run in place, all or nothing. Every fetched file ("<name>.tmp"
// beside its destination) must match its signed SHA-256 and size (a package before it is
// unpacked); each is staged beside its destination (a package's entries as "<path>.staged"),
// then all are renamed over their destinations, "Loader.ini" last, the files they replace kept
// until the last rename has succeeded. Before the first rename the journal of the installation
// ("update.journal", services/update_journal.h) is written, and it is removed after the last: a
// process killed in between leaves it, and the next start of the loader finishes the renames
// (finishInterruptedCommit), so that a crash leaves the old version or the new one, never both.
// A failure on the way puts every replaced file back, removes what was staged and raises an
// ELogicError that names the file. Nothing is deferred: a running program is replaced by the
// rename. No path passes a symbolic link. Used by `CLoadThread` on its worker thread and by the
// loader's manager at its start.
class CUpdateInstaller
{
public:
    // The points of a commit, in their order: everything staged and synced (no journal yet), the
    // journal in place, one file renamed in (given), one stale content file deleted (given), the
    // folders synced and the replaced files' second names removed, the journal removed, the end.
    // finishInterruptedCommit passes the same from kRenamed.
    enum class CommitStep
    {
        kStaged,
        kJournalWritten,
        kRenamed,
        kRemoved,
        kFoldersSynced,
        kJournalRemoved,
        kDone,
    };
    // Told of each point as it is reached (a test stops the process there).
    using CommitObserver = std::function<void(CommitStep step, const std::string& target)>;

    explicit CUpdateInstaller(UpdateFolders folders);

    void setCommitObserver(CommitObserver observer) { m_observer = std::move(observer); }

    // Installs every entry of toFetch (names with "/" between folders, checked safe); the entry
    // "Loader.ini" of "Content" must match listSha256, the others their entry in signedFiles.
    // The stale content files (names below the content folder, staleContent) are deleted under
    // the same journal, after the last rename: a process killed at any point leaves either the
    // old version with them or the new one without them. "update.filelist" goes once the journal
    // is in place, which then carries whatever it listed.
    void install(const UpdateSectionMap& toFetch, const CSignedFileList& signedFiles,
                 const std::string& listSha256, const std::vector<std::string>& staleContent = {}) const;

    // When a journal stands, renames every staged file it names that is still there over its
    // destination, in the journal's order, then removes the journal and the replaced files'
    // second names: the installation it began is then whole. Each staged file was verified before
    // the journal was written, so this always ends on the new version. A journal that is not
    // whole, exceeds its limits, names a file outside the two folders or a way through a symbolic
    // link, or whose staged file is no plain file, is refused: it is removed with a warning and
    // nothing is renamed (the files are then as they were; the update run that follows fetches
    // whatever the installed list does not match). A rename that fails raises ELogicError and
    // leaves the journal for the next start.
    void finishInterruptedCommit() const;

    // The files of the content folder that the installed list named and the server's list no
    // longer does, and that are there as files; never "Client.ini" or "Loader.ini", never through
    // a symbolic link. For install.
    std::vector<std::string> staleContent(const UpdateSectionMap& localFiles,
                                          const UpdateSectionMap& remoteFiles) const;

    // Deletes the ".tmp" files of the entries (a missing one is no error).
    void removeTemporaries(const UpdateSectionMap& toFetch) const;

    // Makes the folders of `name` below `folder`, refusing a symbolic link on the way (ELogicError).
    static void makeFolders(const std::string& folder, const std::string& name);

    const std::string& folderOf(const std::string& section) const;

private:
    UpdateFolders m_folders;
    std::string m_content;
    std::string m_application;
    std::string m_appData;
    CommitObserver m_observer;
};

}  // namespace Poker::cc
