#include "loader/update_installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "base/archive/archive.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "loader/signed_file_list.h"
#include "loader/update_refused.h"
#include "loader/update_signature.h"
#include "services/update_journal.h"

namespace Poker::cc
{
namespace
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

logging::CLogger g_updateInstallerLogger("Loader.Installer");

void logAt(std::int32_t level, const std::string& text)
{
    if (g_updateInstallerLogger.level() <= level)
        g_updateInstallerLogger.log(static_cast<std::uint32_t>(level), CStringUtf8(text.c_str(), text.size()).c_str());
}

void logInfo(const std::string& text)
{
    logAt(logging::kLevelInfo, text);
}

[[noreturn]] void updateInstallerFail(const std::string& text)
{
    throw zad::base::ELogicError(CStringUtf8(text.c_str(), text.size()));
}

// What the update brought does not verify or does not fit its folders: no other try mends it.
[[noreturn]] void updateInstallerRefuse(const std::string& text)
{
    throw EUpdateRefused(CStringUtf8(text.c_str(), text.size()));
}

std::string installerStdText(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

bool endsWithZip(const std::string& name)
{
    if (name.size() <= 4)
        return false;
    std::string suffix = name.substr(name.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return suffix == ".zip";
}

std::string folderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Without following a link in any folder of the name: false when one is on the way.
bool folderWayIsPlain(const std::string& folder, const std::string& name)
{
    std::string current = folder;
    for (std::size_t from = 0, slash; (slash = name.find('/', from)) != std::string::npos; from = slash + 1)
    {
        current += name.substr(from, slash - from);
        struct stat status = {};
        if (::lstat(current.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
            return false;
        current += "/";
    }
    return true;
}

void syncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

using Journal = CUpdateJournal;
using CommitStep = CUpdateInstaller::CommitStep;

// Deletes a file below the folder, never through a link and never a folder; true when it went.
bool removeContentFile(const std::string& folder, const std::string& name)
{
    if (!CUpdateFileList::isSafeEntryName(CStringUtf8(name.c_str(), name.size())) ||
        !folderWayIsPlain(folder, name))
        return false;
    const std::string path = folder + name;
    struct stat status = {};
    return ::lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && ::unlink(path.c_str()) == 0;
}

void syncFolders(const std::set<std::string>& folders)
{
    for (const std::string& folder : folders) syncPath(folder, O_RDONLY | O_DIRECTORY);
}

// One file on its way in: staged beside its destination, then renamed over it.
struct Staged
{
    // Its folder and name below that folder, as the journal names it.
    Journal::Folder folder = Journal::Folder::kContent;
    std::string name;
    std::string target;
    std::string staged;
    std::string backup;
    unsigned newMode = 0644;
    bool hadTarget = false;
    bool backedUp = false;
    bool committed = false;
};

// The files of one installation. Whatever is not committed when it goes is undone: replaced
// files back, staged files and the folders made for them removed.
class Transaction
{
public:
    ~Transaction() { rollBack(); }

    std::vector<Staged>& files() { return m_files; }
    std::vector<std::string>& madeFolders() { return m_madeFolders; }

    void add(Staged file)
    {
        if (!m_targets.insert(file.target).second)
            updateInstallerRefuse("Two files of the update install to " + file.target);
        file.backup = file.target + ".replaced";
        m_files.push_back(std::move(file));
    }

    // Content files (names below `content`) deleted after the last rename, under the journal.
    void removeAfterwards(const std::string& content, const std::vector<std::string>& names)
    {
        m_content = content;
        m_removals = names;
    }

    // Renames every staged file over its destination, the journal standing from before the
    // first rename to after the last (appData is its folder).
    void commit(const std::string& appData, const CUpdateInstaller::CommitObserver& observe)
    {
        std::set<std::string> folders;
        std::vector<Journal::Entry> journal;
        for (Staged& file : m_files)
        {
            struct stat status = {};
            if (::lstat(file.staged.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
                updateInstallerFail("Cannot install " + file.target + ": the staged file is gone");
            file.hadTarget = ::lstat(file.target.c_str(), &status) == 0;
            // Refused before the journal: a journal's renames must not fail on what was known.
            if (file.hadTarget && S_ISDIR(status.st_mode))
                failWith(file.target, EISDIR);
            // The new file takes the installed one's permission bits, so a replaced program stays
            // runnable; a new file takes those of its signed entry.
            const unsigned mode =
                file.hadTarget && S_ISREG(status.st_mode) ? (status.st_mode & 0777) : file.newMode;
            if (::chmod(file.staged.c_str(), mode) != 0)
                failWith(file.target, errno);
            syncPath(file.staged, O_RDONLY);
            folders.insert(folderPart(file.target));
            const bool isDownload = file.staged == file.target + Journal::suffixOf(Journal::Staging::kTmp);
            journal.push_back(Journal::Entry{file.folder, file.name,
                                             isDownload ? Journal::Staging::kTmp : Journal::Staging::kStaged});
        }
        for (const std::string& name : m_removals)
            journal.push_back(Journal::Entry{Journal::Folder::kContent, name, Journal::Staging::kRemoved});
        // The staged names are on disk before a journal names them.
        syncFolders(folders);
        notify(observe, CommitStep::kStaged, std::string());
        m_appData = appData;
        Journal::write(appData, journal);
        m_journalWritten = true;
        // The journal now carries what the list of pending files named.
        ::unlink((appData + CUpdateFileList::kFileName).c_str());
        notify(observe, CommitStep::kJournalWritten, std::string());
        for (Staged& file : m_files)
        {
            struct stat status = {};
            if (file.hadTarget && ::lstat(file.target.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
                failWith(file.target, EISDIR);
            if (file.hadTarget)
            {
                // A second name keeps the installed file where it is until the rename replaces it.
                ::unlink(file.backup.c_str());
                if (::link(file.target.c_str(), file.backup.c_str()) != 0 &&
                    ::rename(file.target.c_str(), file.backup.c_str()) != 0)
                    failWith(file.target, errno);
                file.backedUp = true;
            }
            // rename(2) replaces the destination in one step, a running program included.
            if (::rename(file.staged.c_str(), file.target.c_str()) != 0)
                failWith(file.target, errno);
            file.committed = true;
            logInfo("Installed " + file.target);
            notify(observe, CommitStep::kRenamed, file.target);
        }
        // Every file of the new version is in: what it no longer lists goes.
        for (const std::string& name : m_removals)
        {
            const std::string path = m_content + name;
            if (removeContentFile(m_content, name))
            {
                folders.insert(folderPart(path));
                logInfo("Removed " + path + ", no longer listed");
            }
            notify(observe, CommitStep::kRemoved, path);
        }
        syncFolders(folders);
        // Every file is in: the second names go while the journal still names them, and nothing
        // is undone any more (a journal that cannot be removed is removed by the next start).
        for (const Staged& file : m_files)
        {
            if (file.backedUp)
                ::unlink(file.backup.c_str());
        }
        m_files.clear();
        m_madeFolders.clear();
        m_journalWritten = false;
        notify(observe, CommitStep::kFoldersSynced, std::string());
        Journal::remove(appData);
        notify(observe, CommitStep::kJournalRemoved, std::string());
        notify(observe, CommitStep::kDone, std::string());
    }

private:
    [[noreturn]] void failWith(const std::string& target, int error)
    {
        updateInstallerFail("Cannot install " + target + ": " + std::strerror(error));
    }

    static void notify(const CUpdateInstaller::CommitObserver& observe, CommitStep step, const std::string& target)
    {
        if (observe)
            observe(step, target);
    }

    // While the journal stands every file of it keeps its staged copy, so that a crash on the
    // way back still ends on the new version; the staged copies go once the journal has.
    void rollBack() noexcept
    {
        std::set<std::string> folders;
        for (auto file = m_files.rbegin(); file != m_files.rend(); ++file)
        {
            folders.insert(folderPart(file->target));
            if (file->committed)
            {
                if (m_journalWritten)
                    ::rename(file->target.c_str(), file->staged.c_str());
                else
                    ::unlink(file->target.c_str());
            }
            // A second name of the file still in place is only dropped by the rename.
            if (file->backedUp && ::rename(file->backup.c_str(), file->target.c_str()) == 0)
                ::unlink(file->backup.c_str());
        }
        if (m_journalWritten)
        {
            syncFolders(folders);
            try
            {
                Journal::remove(m_appData);
                m_journalWritten = false;
            }
            catch (const std::exception& error)
            {
                // The next start finishes the installation instead.
                logAt(logging::kLevelError, error.what());
            }
        }
        if (!m_journalWritten)
        {
            for (const Staged& file : m_files) ::unlink(file.staged.c_str());
            for (auto folder = m_madeFolders.rbegin(); folder != m_madeFolders.rend(); ++folder)
                ::rmdir(folder->c_str());
        }
        m_files.clear();
        m_madeFolders.clear();
    }

    std::vector<Staged> m_files;
    std::set<std::string> m_targets;
    std::vector<std::string> m_madeFolders;
    std::string m_content;
    std::vector<std::string> m_removals;
    std::string m_appData;
    bool m_journalWritten = false;
};

void makeFoldersRecording(const std::string& folder, const std::string& name, std::vector<std::string>* made)
{
    std::string current = folder;
    for (std::size_t from = 0, slash; (slash = name.find('/', from)) != std::string::npos; from = slash + 1)
    {
        current += name.substr(from, slash - from);
        struct stat status = {};
        if (::lstat(current.c_str(), &status) != 0)
        {
            if (errno != ENOENT || ::mkdir(current.c_str(), 0755) != 0)
                updateInstallerFail("Cannot create the folder " + current + ": " + std::strerror(errno));
            if (made)
                made->push_back(current);
        }
        else if (S_ISLNK(status.st_mode))
        {
            updateInstallerFail("The path " + folder + name + " passes a symbolic link");
        }
        else if (!S_ISDIR(status.st_mode))
        {
            updateInstallerFail("The path " + folder + name + " passes a file");
        }
        current += "/";
    }
}

// Stages every entry of a verified package as "<path>.staged" in the package's folder (prefix
// below the section's folder), after checking what its directory claims against the package
// limits.
void stagePackage(Transaction& transaction, const std::string& packagePath, Journal::Folder kind,
                  const std::string& sectionFolder, const std::string& prefix)
{
    const std::string folder = sectionFolder + prefix;
    try
    {
        CArchive archive(CArchive::kRead, CStringUtf8(packagePath.c_str()));
        const std::uint32_t count = archive.itemCount();
        std::vector<std::string> names;
        std::uint64_t declared = 0;
        std::uint64_t compressed = 0;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const std::string name = installerStdText(archive.itemName(i).replace('\\', '/'));
            const bool folderEntry = !name.empty() && name.back() == '/';
            const std::string plain = folderEntry ? name.substr(0, name.size() - 1) : name;
            if (!CUpdateFileList::isSafeEntryName(CStringUtf8(plain.c_str(), plain.size())))
                updateInstallerRefuse("The package " + packagePath + " names an entry outside its folder");
            const CArchive::ItemSizes sizes = archive.itemSizes(i);
            if (sizes.declared > CUpdateFileList::kMaxPackageBytes - declared)
                updateInstallerRefuse("The package " + packagePath + " unpacks to more than the limit");
            declared += sizes.declared;
            compressed += std::min(sizes.compressed, CUpdateFileList::kMaxPackageBytes);
            names.push_back(name);
        }
        if (declared >= CUpdateFileList::kRatioCheckFromBytes &&
            declared / CUpdateFileList::kMaxPackageRatio > compressed)
            updateInstallerRefuse("The package " + packagePath + " is compressed beyond the limit");
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const std::string& name = names[i];
            makeFoldersRecording(folder, name, &transaction.madeFolders());
            // A folder entry: its folders now exist, there is nothing to extract.
            if (name.back() == '/')
                continue;
            Staged file;
            file.folder = kind;
            file.name = prefix + name;
            file.target = folder + name;
            file.staged = file.target + Journal::suffixOf(Journal::Staging::kStaged);
            // The entry goes into a file made here: whatever stands at the name (a stale copy, a
            // link, a second name of a file elsewhere) is removed first, never written through.
            if (::unlink(file.staged.c_str()) != 0 && errno != ENOENT)
                updateInstallerFail("Cannot install " + file.target + ": " + std::strerror(errno));
            transaction.add(file);
            archive.extractItem(i, CStringUtf8(file.staged.c_str()));
        }
        archive.close();
    }
    catch (const CArchiveException& error)
    {
        updateInstallerFail("Error unpacking " + packagePath + ": " + installerStdText(error.message()));
    }
}

}  // namespace

CUpdateInstaller::CUpdateInstaller(UpdateFolders folders)
    : m_folders(std::move(folders)),
      m_content(installerStdText(m_folders.content)),
      m_application(installerStdText(m_folders.application)),
      m_appData(installerStdText(m_folders.appData))
{
}

namespace
{

Journal::Folder kindOf(const std::string& section)
{
    std::string lower = section;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "content" ? Journal::Folder::kContent : Journal::Folder::kApplication;
}

}  // namespace

const std::string& CUpdateInstaller::folderOf(const std::string& section) const
{
    std::string lower = section;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "content" ? m_content : m_application;
}

void CUpdateInstaller::makeFolders(const std::string& folder, const std::string& name)
{
    makeFoldersRecording(folder, name, nullptr);
}

void CUpdateInstaller::install(const UpdateSectionMap& toFetch, const CSignedFileList& signedFiles,
                               const std::string& listSha256,
                               const std::vector<std::string>& staleContent) const
{
    // Sections by name, names in order, the version list last: once it is in place the run counts
    // as installed.
    std::vector<std::pair<std::string, std::string>> entries;
    bool hasList = false;
    for (const auto& [section, names] : toFetch)
    {
        for (const auto& entry : names)
        {
            const std::string name = installerStdText(entry.first);
            if (installerStdText(section) == "Content" && name == "Loader.ini")
                hasList = true;
            else
                entries.emplace_back(installerStdText(section), name);
        }
    }
    std::sort(entries.begin(), entries.end());

    Transaction transaction;
    std::vector<std::string> packages;
    for (const auto& [section, name] : entries)
    {
        const std::string& folder = folderOf(section);
        if (!folderWayIsPlain(folder, name))
            updateInstallerFail("The path " + folder + name + " passes a symbolic link");
        const std::string download = folder + name + ".tmp";
        const CSignedFileList::Entry* entry = signedFiles.find(section, name);
        std::uint64_t size = 0;
        if (entry == nullptr)
            updateInstallerRefuse("No signed hash for " + name);
        if (CUpdateSignature::sha256File(download, entry->size, size) != entry->sha256 || size != entry->size)
            updateInstallerRefuse("The download of " + name + " does not match its signed hash and size");
        if (endsWithZip(name))
        {
            stagePackage(transaction, download, kindOf(section), folder, name.substr(0, name.rfind('/') + 1));
            packages.push_back(download);
            continue;
        }
        Staged file;
        file.folder = kindOf(section);
        file.name = name;
        file.target = folder + name;
        file.staged = download;
        file.newMode = entry->mode;
        transaction.add(file);
    }
    if (hasList)
    {
        Staged list;
        list.folder = Journal::Folder::kContent;
        list.name = "Loader.ini";
        list.target = m_content + "Loader.ini";
        list.staged = list.target + ".tmp";
        std::uint64_t size = 0;
        if (CUpdateSignature::sha256File(list.staged, std::uint64_t(1) << 32, size) != listSha256)
            updateInstallerRefuse("The fetched Loader.ini is not the list that was checked");
        transaction.add(list);
    }
    transaction.removeAfterwards(m_content, staleContent);
    transaction.commit(m_appData, m_observer);
    for (const std::string& package : packages) ::unlink(package.c_str());
}

void CUpdateInstaller::finishInterruptedCommit() const
{
    // A journal still under its temporary name was never in place: no rename had begun.
    ::unlink((Journal::pathIn(m_appData) + ".tmp").c_str());
    if (!Journal::stands(m_appData))
        return;
    std::vector<Journal::Entry> entries;
    std::string why;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, std::string>> removals;
    bool whole = Journal::read(m_appData, entries, why);
    // Every entry is checked before anything is renamed: a journal is taken whole or not at all.
    for (const Journal::Entry& entry : entries)
    {
        const std::string& folder = entry.folder == Journal::Folder::kContent ? m_content : m_application;
        const std::string target = folder + entry.name;
        const std::string staged = target + Journal::suffixOf(entry.staging);
        struct stat status = {};
        if (!folderWayIsPlain(folder, entry.name))
        {
            whole = false;
            why = "a way through a symbolic link";
            break;
        }
        if (entry.staging == Journal::Staging::kRemoved)
        {
            removals.emplace_back(folder, entry.name);
            continue;
        }
        if (::lstat(staged.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        {
            whole = false;
            why = "a staged file that is no plain file";
            break;
        }
        files.emplace_back(staged, target);
    }
    if (!whole)
    {
        logAt(logging::kLevelWarn, "The journal of an interrupted installation is refused (" + why +
                                       "); it is removed and nothing of it is renamed");
        Journal::remove(m_appData);
        return;
    }
    std::set<std::string> folders;
    std::size_t renamed = 0;
    for (const auto& [staged, target] : files)
    {
        folders.insert(folderPart(target));
        // A file whose staged copy is gone was renamed in before the interruption.
        if (::rename(staged.c_str(), target.c_str()) != 0)
        {
            if (errno == ENOENT)
                continue;
            updateInstallerFail("Cannot finish the interrupted installation of " + target + ": " + std::strerror(errno));
        }
        ++renamed;
        logInfo("Installed " + target);
        if (m_observer)
            m_observer(CommitStep::kRenamed, target);
    }
    for (const auto& [folder, name] : removals)
    {
        if (removeContentFile(folder, name))
        {
            folders.insert(folderPart(folder + name));
            logInfo("Removed " + folder + name + ", no longer listed");
        }
        if (m_observer)
            m_observer(CommitStep::kRemoved, folder + name);
    }
    syncFolders(folders);
    for (const auto& file : files)
    {
        const std::string backup = file.second + ".replaced";
        struct stat status = {};
        if (::lstat(backup.c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
            ::unlink(backup.c_str());
    }
    if (m_observer)
        m_observer(CommitStep::kFoldersSynced, std::string());
    Journal::remove(m_appData);
    if (m_observer)
        m_observer(CommitStep::kJournalRemoved, std::string());
    logInfo("Finished an interrupted installation of " + std::to_string(files.size()) + " files (" +
            std::to_string(renamed) + " renamed now)");
    if (m_observer)
        m_observer(CommitStep::kDone, std::string());
}

std::vector<std::string> CUpdateInstaller::staleContent(const UpdateSectionMap& localFiles,
                                                        const UpdateSectionMap& remoteFiles) const
{
    std::vector<std::string> stale;
    const auto local = localFiles.find(CStringUtf8("Content"));
    const auto remote = remoteFiles.find(CStringUtf8("Content"));
    if (local == localFiles.end() || remote == remoteFiles.end())
        return stale;
    for (const auto& [name, number] : local->second)
    {
        (void)number;
        if (remote->second.count(name) != 0 || name == "Client.ini" || name == "Loader.ini" ||
            !CUpdateFileList::isSafeEntryName(name))
            continue;
        const std::string plain = installerStdText(name);
        if (!folderWayIsPlain(m_content, plain))
            continue;
        struct stat status = {};
        if (::lstat((m_content + plain).c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
            stale.push_back(plain);
    }
    // The journal names them in one order whatever the map's.
    std::sort(stale.begin(), stale.end());
    return stale;
}

void CUpdateInstaller::removeTemporaries(const UpdateSectionMap& toFetch) const
{
    for (const auto& [section, names] : toFetch)
    {
        const std::string& folder = folderOf(installerStdText(section));
        for (const auto& entry : names)
        {
            const std::string name = installerStdText(entry.first);
            if (CUpdateFileList::isSafeEntryName(entry.first) && folderWayIsPlain(folder, name))
                ::unlink((folder + name + ".tmp").c_str());
        }
    }
}

}  // namespace Poker::cc
