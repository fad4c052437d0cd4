#include "services/update_file_list.h"

#include <QtGlobal>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

#include "base/archive/archive.h"
#include "base/clock.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "base/system/file.h"
#include "services/update_journal.h"

using zad::base::CStringUtf8;
using zad::base::system::CFile;
namespace logging = zad::base::logging;

namespace Poker::cc
{
namespace
{

// At namespace scope: a logger registers with the logging manager when it is made, and only the
// loggers that exist when the configuration is read are bound to it.
logging::CLogger g_updateFileListLogger("CC.UpdateFileList");

constexpr std::int64_t kWaitStepMs = 20;

// The text of a name from a list or a package for a log line: control bytes as "\xNN".
CStringUtf8 printable(const CStringUtf8& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    CStringUtf8 out(text.size() + 16);
    for (const char* p = text.begin(); p != text.end(); ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F)
        {
            const char escape[] = {'\\', 'x', kHex[c >> 4], kHex[c & 0x0F], '\0'};
            out.append(escape);
        }
        else
        {
            out.append(p, p + 1);
        }
    }
    return out;
}

void updateFileListLogLine(std::uint32_t level, const char* what, const CStringUtf8& path, int error = 0)
{
    logging::CLogger& logger = g_updateFileListLogger;
    if (logger.level() > static_cast<std::int32_t>(level))
        return;
    CStringUtf8 text(256);
    text.append(what).append(": ");
    text += printable(path);
    if (error != 0)
        text.append(" (").append(std::strerror(error)).append(")");
    logger.log(level, text.c_str());
}

// The text after the last "." of the path's last element, in lower case.
CStringUtf8 lowerSuffix(const CStringUtf8& path)
{
    const char* dot = nullptr;
    for (const char* p = path.begin(); p != path.end(); ++p)
    {
        if (*p == '/')
            dot = nullptr;
        else if (*p == '.')
            dot = p;
    }
    return dot == nullptr ? CStringUtf8() : CStringUtf8(dot + 1, path.end()).toLower();
}

// The folder part of a path, with its "/" ("" when there is none).
CStringUtf8 folderOf(const CStringUtf8& path)
{
    const char* slash = nullptr;
    for (const char* p = path.begin(); p != path.end(); ++p)
    {
        if (*p == '/')
            slash = p;
    }
    return slash == nullptr ? CStringUtf8() : CStringUtf8(path.begin(), slash + 1);
}

CStringUtf8 realPath(const CStringUtf8& path)
{
    std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr), &::free);
    return resolved ? CStringUtf8(resolved.get()) : CStringUtf8();
}

bool isInside(const CStringUtf8& path, const CStringUtf8& folder)
{
    if (path == folder)
        return true;
    CStringUtf8 prefix(folder);
    if (!prefix.endsWith(CStringUtf8("/")))
        prefix.append("/");
    return path.startsWith(prefix);
}

void waitOnClock(std::int64_t ms)
{
    const std::int64_t start = zad::base::clock::monotonicMs();
    for (;;)
    {
        const std::int64_t elapsed = zad::base::clock::monotonicMs() - start;
        if (elapsed < 0 || elapsed >= ms)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms - elapsed, kWaitStepMs)));
    }
}

// The five sections the lists know, each with the map it is read into.
constexpr const char* kSectionNames[] = {"Version", "Version-Linux", "Content", "App", "App-Linux"};
constexpr std::size_t kSectionCount = sizeof kSectionNames / sizeof kSectionNames[0];
constexpr std::size_t kFirstFileSection = 2;

void mergeEntry(UpdateEntryMap& entries, const CStringUtf8& name, std::int32_t number)
{
    const auto found = entries.find(name);
    if (found == entries.end())
        entries.emplace(name, number);
    else if (found->second < number)
        found->second = number;
}

// Reads the five sections in one pass from the start of the file. Only the first header of a
// section counts, and a section ends at the next line that begins with "[". False, with a log
// line, for a list over the limits.
bool readSections(CFile& file, const CStringUtf8& path, UpdateEntryMap (&sections)[kSectionCount])
{
    bool seen[kSectionCount] = {};
    std::size_t current = kSectionCount;
    std::size_t entryCount = 0;
    // Every line read takes at least one byte, so the loop ends with the file.
    while (!file.eof())
    {
        CStringUtf8 raw;
        bool overlong = false;
        try
        {
            raw = file.readLine(CUpdateFileList::kMaxLineBytes, overlong);
        }
        catch (const zad::base::EEncodingException&)
        {
            continue;  // not UTF-8: junk, and the position is already after it
        }
        if (overlong)
        {
            updateFileListLogLine(logging::kLevelError, "Update list refused, a line is longer than 4096 bytes", path);
            return false;
        }
        const CStringUtf8 line = raw.trim();
        if (line.startsWith(CStringUtf8(";")))
            continue;
        if (line.startsWith(CStringUtf8("[")))
        {
            current = kSectionCount;
            for (std::size_t i = 0; i < kSectionCount; ++i)
            {
                if (!seen[i] && line == "[" + CStringUtf8(kSectionNames[i]) + "]")
                {
                    seen[i] = true;
                    current = i;
                    break;
                }
            }
            continue;
        }
        if (current == kSectionCount)
            continue;
        const char* equals = line.findChar('=');
        if (equals == line.end())
            continue;
        const CStringUtf8 name = CStringUtf8(line.begin(), equals).trim();
        std::int32_t number = 0;
        try
        {
            number = CStringUtf8(equals + 1, line.end()).trim().toInt32(10);
        }
        catch (const zad::base::EConversionException&)
        {
            continue;
        }
        if (++entryCount > CUpdateFileList::kMaxEntries)
        {
            updateFileListLogLine(logging::kLevelError, "Update list refused, it has more than 10000 entries", path);
            return false;
        }
        mergeEntry(sections[current], name, number);
    }
    return true;
}

// Makes the folders of an entry below `folder` and refuses a way through a symbolic link, so
// that what is extracted lands inside the folder (the archive reader has refused climbing names).
void prepareEntryPath(const CStringUtf8& folder, const CStringUtf8& name, const CStringUtf8& path,
                      std::vector<CStringUtf8>& madeFolders)
{
    CStringUtf8 current(folder);
    const char* element = name.begin();
    for (const char* p = name.begin(); p != name.end(); ++p)
    {
        if (*p != '/')
            continue;
        if (p != element)
        {
            // Without the "/": lstat would follow a link named with one.
            current.append(element, p);
            struct stat status = {};
            const int found = ::lstat(current.c_str(), &status);
            current.append("/");
            if (found != 0)
            {
                if (errno != ENOENT || ::mkdir(current.c_str(), 0755) != 0)
                {
                    CStringUtf8 text(path);
                    text.append(": Cannot create the folder: ").append(std::strerror(errno));
                    throw CArchiveException(text);
                }
                madeFolders.push_back(current);
            }
            else if (S_ISLNK(status.st_mode))
            {
                throw CArchiveException(path + ": The path passes a symbolic link.");
            }
        }
        element = p + 1;
    }
    struct stat status = {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
        throw CArchiveException(path + ": The path is a symbolic link.");
}

CStringUtf8 decimal(std::uint64_t value)
{
    return CStringUtf8::fromUInt64(value);
}

// Refuses, before anything is written, a package whose entries claim more than the limits
// allow; the claims are the archive's, so the sums saturate instead of wrapping.
void checkPackageSizes(const CArchive& archive, const std::vector<CStringUtf8>& names, const CStringUtf8& zipPath)
{
    const auto tooCompressed = [](std::uint64_t declared, std::uint64_t compressed) {
        return declared >= CUpdateFileList::kRatioCheckFromBytes &&
               declared / CUpdateFileList::kMaxPackageRatio > compressed;
    };
    std::vector<CArchive::ItemSizes> sizes;
    std::uint64_t declared = 0;
    for (std::uint32_t i = 0; i < names.size(); ++i)
    {
        sizes.push_back(archive.itemSizes(i));
        if (sizes[i].declared > CUpdateFileList::kMaxPackageBytes - declared)
            throw CArchiveException(zipPath + ": The package unpacks to more than the limit of " +
                                    decimal(CUpdateFileList::kMaxPackageBytes) + " bytes (entry " +
                                    printable(names[i]) + " declares " + decimal(sizes[i].declared) + ").");
        declared += sizes[i].declared;
    }
    std::uint64_t compressed = 0;
    for (std::uint32_t i = 0; i < names.size(); ++i)
    {
        if (tooCompressed(sizes[i].declared, sizes[i].compressed))
            throw CArchiveException(zipPath + ": The entry " + printable(names[i]) +
                                    " is compressed beyond the limit of " +
                                    decimal(CUpdateFileList::kMaxPackageRatio) + ":1.");
        const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
        compressed = sizes[i].compressed > most - compressed ? most : compressed + sizes[i].compressed;
    }
    if (tooCompressed(declared, compressed))
        throw CArchiveException(zipPath + ": The package is compressed beyond the limit of " +
                                decimal(CUpdateFileList::kMaxPackageRatio) + ":1.");
}

// The files of one package on their way in. Each entry is written beside its file first; only
// when all are written do they replace the installed files, and a failure on the way puts every
// installed file back. Whatever is left undone when it goes (an exception of any kind) is
// removed, with the folders it made.
class StagedPackage
{
public:
    ~StagedPackage() { discard(); }

    std::vector<CStringUtf8>& madeFolders() { return m_madeFolders; }

    // Extracts the entry to "<path>.staged" (the name the installation's journal gives a
    // package's entry); a later entry of the same path replaces it.
    void stage(const CArchive& archive, std::uint32_t index, const CStringUtf8& path)
    {
        const CStringUtf8 partial = path + CUpdateJournal::suffixOf(CUpdateJournal::Staging::kStaged);
        struct stat status = {};
        if (::lstat(partial.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
            throw CArchiveException(partial + ": The path is a symbolic link.");
        const bool known = std::any_of(m_files.begin(), m_files.end(), [&](const File& f) { return f.path == path; });
        if (!known)
            m_files.push_back(File{path, partial, path + ".replaced"});
        archive.extractItem(index, partial);
        // A replaced program stays runnable: the new file takes the permission bits of the old.
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::chmod(partial.c_str(), status.st_mode & 0777);
    }

    // Renames every staged file into place; on a failure the installed files are put back and
    // the exception names the file.
    void commit()
    {
        for (File& file : m_files)
        {
            struct stat status = {};
            file.hadTarget = ::lstat(file.path.c_str(), &status) == 0;
            // A folder in a file's place is not ours to move aside.
            if (file.hadTarget && S_ISDIR(status.st_mode))
                fail(file.path, EISDIR);
            if (file.hadTarget)
            {
                // A link keeps the installed file in its place until the rename replaces it.
                ::unlink(file.backup.c_str());
                if (::link(file.path.c_str(), file.backup.c_str()) != 0 &&
                    ::rename(file.path.c_str(), file.backup.c_str()) != 0)
                    fail(file.path, errno);
                file.backedUp = true;
            }
            if (::rename(file.partial.c_str(), file.path.c_str()) != 0)
                fail(file.path, errno);
            file.committed = true;
        }
        for (const File& file : m_files)
        {
            if (file.backedUp)
                ::unlink(file.backup.c_str());
        }
        m_files.clear();
        m_madeFolders.clear();
    }

    // The staged copies and the files they replace.
    std::vector<std::pair<CStringUtf8, CStringUtf8>> staged() const
    {
        std::vector<std::pair<CStringUtf8, CStringUtf8>> result;
        for (const File& file : m_files) result.emplace_back(file.partial, file.path);
        return result;
    }

    std::vector<CStringUtf8> paths() const
    {
        std::vector<CStringUtf8> result;
        for (const File& file : m_files)
            result.push_back(file.path);
        return result;
    }

private:
    struct File
    {
        CStringUtf8 path;
        CStringUtf8 partial;
        CStringUtf8 backup;
        bool hadTarget = false;
        bool backedUp = false;
        bool committed = false;
    };

    [[noreturn]] void fail(const CStringUtf8& path, int error)
    {
        CStringUtf8 text(path);
        text.append(": ").append(std::strerror(error));
        throw CArchiveException(text);
    }

    void discard() noexcept
    {
        for (auto file = m_files.rbegin(); file != m_files.rend(); ++file)
        {
            if (file->committed && !file->hadTarget)
                ::unlink(file->path.c_str());
            if (file->backedUp)
                ::rename(file->backup.c_str(), file->path.c_str());
            ::unlink(file->partial.c_str());
        }
        m_files.clear();
        // Deepest first; a folder that holds anything else stays.
        for (auto folder = m_madeFolders.rbegin(); folder != m_madeFolders.rend(); ++folder)
            ::rmdir(folder->c_str());
        m_madeFolders.clear();
    }

    std::vector<File> m_files;
    std::vector<CStringUtf8> m_madeFolders;
};

}  // namespace

namespace
{

void reportUnpackError(const CStringUtf8& zipPath, const CArchiveException& error)
{
    const CStringUtf8 text = "Error unpacking " + zipPath + ": " + error.message();
    qDebug("%s", text.c_str());
}

// Writes every entry of the package beside its file (StagedPackage); false, with the line on
// Qt's debug output, when the package cannot be unpacked (nothing of it is left then).
bool stagePackage(const CStringUtf8& zipPath, const CStringUtf8& suffix, StagedPackage& staged)
{
    CStringUtf8 folder = folderOf(zipPath);
    if (!folder.startsWith(CStringUtf8("/")))
    {
        std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
        CStringUtf8 absolute(cwd ? cwd.get() : "");
        if (!absolute.endsWith(CStringUtf8("/")))
            absolute.append("/");
        folder = absolute + folder;
    }
    try
    {
        CArchive archive(CArchive::kRead, zipPath);
        // Every name and size first: a package with a name that climbs out, or one that claims
        // too much, writes nothing.
        std::vector<CStringUtf8> names;
        const std::uint32_t count = archive.itemCount();
        for (std::uint32_t i = 0; i < count; ++i) names.push_back(archive.itemName(i));
        checkPackageSizes(archive, names, zipPath);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const CStringUtf8& name = names[i];
            const CStringUtf8 path = folder + name + suffix;
            prepareEntryPath(folder, name, path, staged.madeFolders());
            // A folder entry: its folder now exists, there is nothing to extract.
            if (name.endsWith(CStringUtf8("/")))
                continue;
            staged.stage(archive, i, path);
        }
        archive.close();
        return true;
    }
    catch (const CArchiveException& error)
    {
        reportUnpackError(zipPath, error);
        return false;
    }
}

// Renames the staged entries into place; false, with the line on Qt's debug output, when one
// fails (the installed files are then put back).
bool commitPackage(const CStringUtf8& zipPath, StagedPackage& staged)
{
    try
    {
        staged.commit();
        return true;
    }
    catch (const CArchiveException& error)
    {
        reportUnpackError(zipPath, error);
        return false;
    }
}

// Whether every staged file of the package lies below the folder, so that the journal can name it.
bool stagedInside(const CStringUtf8& folder, const StagedPackage& package)
{
    for (const auto& file : package.staged())
    {
        if (!file.second.startsWith(folder) || file.second.size() == folder.size())
            return false;
    }
    return true;
}

void syncFolderOf(const CStringUtf8& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

CUpdateFileList::CUpdateFileList(UpdateFolders folders, Wait wait)
    : m_folders(std::move(folders)), m_wait(wait ? std::move(wait) : Wait(&waitOnClock))
{
}

CStringUtf8 CUpdateFileList::updateFileListPath() const
{
    return m_folders.appData + kFileName;
}

const CStringUtf8& CUpdateFileList::folderOfSection(const CStringUtf8& section) const
{
    return section.toLower() == "content" ? m_folders.content : m_folders.application;
}

CUpdateJournal::Folder CUpdateFileList::section(const CStringUtf8& name)
{
    return name.toLower() == "content" ? CUpdateJournal::Folder::kContent
                                       : CUpdateJournal::Folder::kApplication;
}

bool CUpdateFileList::isSafeEntryName(const CStringUtf8& name) noexcept
{
    const char* p = name.begin();
    const char* end = name.end();
    if (p == end || *p == '/' || end[-1] == '/')
        return false;
    while (p != end)
    {
        const char* element = p;
        while (p != end && *p != '/')
        {
            // A backslash separates folders on Windows; a control byte breaks the list's lines.
            if (*p == '\\' || static_cast<unsigned char>(*p) < 0x20)
                return false;
            ++p;
        }
        const std::size_t length = static_cast<std::size_t>(p - element);
        if (length == 0 || (length == 1 && element[0] == '.') ||
            (length == 2 && element[0] == '.' && element[1] == '.'))
            return false;
        if (p != end)
            ++p;
    }
    return true;
}

bool CUpdateFileList::readUpdateFileList(const CStringUtf8& path, UpdateSectionMap& fileMap,
                                         UpdateSectionMap& versionMap)
{
    UpdateEntryMap sections[kSectionCount];
    try
    {
        CFile file;
        file.open(path, CFile::kReadOnly | CFile::kBinary);
        // A folder (or a device) in the list's place opens here but is no list.
        struct stat status = {};
        if (::fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        {
            updateFileListLogLine(logging::kLevelError, "The update list is not a file", path);
            return false;
        }
        if (!readSections(file, path, sections))
            return false;
        file.close();
    }
    catch (const zad::base::EOSError& error)
    {
        if (g_updateFileListLogger.level() <= logging::kLevelDebug)
            g_updateFileListLogger.log(logging::kLevelDebug, error.what());
        return false;
    }
    for (std::size_t i = 0; i < kSectionCount; ++i)
    {
        UpdateEntryMap& target = (i < kFirstFileSection ? versionMap : fileMap)[CStringUtf8(kSectionNames[i])];
        for (const auto& [name, number] : sections[i])
            mergeEntry(target, name, number);
    }
    return true;
}

bool CUpdateFileList::writeUpdateFileList(const CStringUtf8& path, const UpdateSectionMap& sectionMap)
{
    CFile file;
    file.open(path,
              CFile::kWriteOnly | CFile::kCreate | CFile::kTruncate | CFile::kBinary | CFile::kNoFollow);
    // Owner-only before the first byte, also for a list that was there before.
    if (::fchmod(file.descriptor(), S_IRUSR | S_IWUSR) != 0)
        zad::base::throwOSError("Change mode of file '" + path + "'", errno);
    for (const auto& [section, entries] : sectionMap)
    {
        if (entries.empty())
            continue;
        file.writeLine("[" + section + "]");
        // The order of entries means nothing; names in order keep the file the same run to run.
        std::vector<const UpdateEntryMap::value_type*> sorted;
        for (const auto& entry : entries)
            sorted.push_back(&entry);
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        for (const auto* entry : sorted)
            file.writeLine(entry->first + "=" + CStringUtf8::fromInt32(entry->second));
    }
    file.close();
    return true;
}

CUpdateFileList::InstallResult CUpdateFileList::installFile(const CStringUtf8& folder,
                                                            const CStringUtf8& name) const
{
    const CStringUtf8 target = folder + name;
    const CStringUtf8 pending = target + ".tmp";

    // Folders of the name are walked without following a link; missing ones make the rename
    // fail below, which keeps the entry.
    CStringUtf8 current(folder);
    for (const char *element = name.begin(), *p = name.begin(); p != name.end(); ++p)
    {
        if (*p != '/')
            continue;
        current.append(element, p);
        element = p + 1;
        struct stat status = {};
        const bool link = ::lstat(current.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
        current.append("/");
        if (link)
        {
            updateFileListLogLine(logging::kLevelWarn, "Update entry refused, its folder is a symbolic link", target);
            return InstallResult::kRefused;
        }
    }
    const CStringUtf8 realFolder = realPath(folder);
    const CStringUtf8 realParent = realPath(folderOf(target));
    if (!realFolder.empty() && !realParent.empty() && !isInside(realParent, realFolder))
    {
        updateFileListLogLine(logging::kLevelWarn, "Update entry refused, it leaves its folder", target);
        return InstallResult::kRefused;
    }

    const int fd = ::open(pending.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        if (error == ELOOP)
        {
            updateFileListLogLine(logging::kLevelWarn, "Update entry refused, the download is a symbolic link", pending);
            return InstallResult::kRefused;
        }
        updateFileListLogLine(logging::kLevelWarn, "Update entry stays pending, no download to install", pending, error);
        return InstallResult::kPending;
    }
    struct stat status = {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    struct stat installed = {};
    // A replaced program stays runnable: the new file takes the permission bits of the old.
    if (regular && ::lstat(target.c_str(), &installed) == 0 && S_ISREG(installed.st_mode) &&
        ::fchmod(fd, installed.st_mode & 0777) != 0)
        updateFileListLogLine(logging::kLevelWarn, "Cannot give the download the installed file's permissions", pending,
                errno);
    ::close(fd);
    if (!regular)
    {
        updateFileListLogLine(logging::kLevelWarn, "Update entry refused, the download is not a regular file", pending);
        return InstallResult::kRefused;
    }
    // The renames run under the installation's journal, which must not fail on what can be
    // known now: a folder in the file's place, a folder that is missing or cannot be written.
    const CStringUtf8 parent = folderOf(target);
    struct stat folderStatus = {};
    int cannot = 0;
    if (::lstat(target.c_str(), &installed) == 0 && S_ISDIR(installed.st_mode))
        cannot = EISDIR;
    else if (::stat(parent.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
        cannot = ENOENT;
    else if (::access(parent.c_str(), W_OK) != 0)
        cannot = errno;
    if (cannot != 0)
    {
        updateFileListLogLine(logging::kLevelWarn, "Update entry stays pending, cannot replace", target,
                              cannot);
        return InstallResult::kPending;
    }
    return InstallResult::kInstalled;
}

bool CUpdateFileList::renameInto(const CStringUtf8& folder, const CStringUtf8& name)
{
    const CStringUtf8 target = folder + name;
    const CStringUtf8 pending = target + ".tmp";
    // rename replaces the installed file in one step, also while it runs; a link in its place is
    // replaced, not followed.
    if (::rename(pending.c_str(), target.c_str()) != 0)
    {
        updateFileListLogLine(logging::kLevelWarn, "Update entry stays pending, cannot replace", target, errno);
        return false;
    }
    updateFileListLogLine(logging::kLevelInfo, "Installed", target);
    return true;
}

void CUpdateFileList::installPendingFiles(UpdateSectionMap& fileMap, bool addLoaderIni) const
{
    if (addLoaderIni)
        fileMap[CStringUtf8("Content")].emplace(CStringUtf8("Loader.ini"), 1);

    // A downloaded file that is ready to replace its installed one, or a package staged beside
    // its files.
    struct Ready
    {
        CStringUtf8 section;
        CStringUtf8 name;
        std::int32_t version = 0;
        std::unique_ptr<StagedPackage> package;
    };
    UpdateSectionMap kept;
    std::vector<Ready> ready;
    bool rewrite = true;
    for (const auto& [section, entries] : fileMap)
    {
        const CStringUtf8& folder = folderOfSection(section);
        for (const auto& [name, version] : entries)
        {
            if (!isSafeEntryName(name))
            {
                updateFileListLogLine(logging::kLevelWarn, "Update entry refused, its name leaves its folder", name);
                continue;
            }
            switch (installFile(folder, name))
            {
                case InstallResult::kRefused:
                    break;
                case InstallResult::kPending:
                    kept[section].emplace(name, version);
                    break;
                case InstallResult::kInstalled:
                {
                    Ready entry{section, name, version, nullptr};
                    const CStringUtf8 suffix = lowerSuffix(name);
                    if (suffix == "zip")
                    {
                        // The package is unpacked beside its files from its download; one that does
                        // not unpack takes its own name and stays listed, the list file as it was.
                        entry.package = std::make_unique<StagedPackage>();
                        if (!stagePackage(folder + name + ".tmp", CStringUtf8(), *entry.package) ||
                            !stagedInside(folder, *entry.package))
                        {
                            entry.package.reset();
                            renameInto(folder, name);
                            kept[section].emplace(name, version);
                            rewrite = false;
                            break;
                        }
                    }
                    else if (suffix == "apk")
                    {
                        // An "apk" is installed and stays listed, the list file as it was.
                        kept[section].emplace(name, version);
                        rewrite = false;
                    }
                    ready.push_back(std::move(entry));
                    break;
                }
            }
        }
    }

    // From the first rename to the last the journal stands: a process killed in between leaves
    // it, and the client's next start lets the loader finish the renames (CUpdateInstaller).
    std::vector<CUpdateJournal::Entry> journal;
    const auto below = [this](const CStringUtf8& section, const CStringUtf8& path)
    {
        const CStringUtf8& folder = folderOfSection(section);
        return std::string(path.begin() + folder.size(), path.end());
    };
    for (const Ready& entry : ready)
    {
        const CUpdateJournal::Folder kind = section(entry.section);
        if (!entry.package)
        {
            journal.push_back(CUpdateJournal::Entry{kind, std::string(entry.name.c_str(), entry.name.size()),
                                                    CUpdateJournal::Staging::kTmp});
            continue;
        }
        for (const auto& [staged, target] : entry.package->staged())
        {
            (void)staged;
            journal.push_back(
                CUpdateJournal::Entry{kind, below(entry.section, target), CUpdateJournal::Staging::kStaged});
        }
    }
    const std::string appData(m_folders.appData.c_str(), m_folders.appData.size());
    if (!journal.empty())
    {
        try
        {
            CUpdateJournal::write(appData, journal);
        }
        catch (const std::exception& error)
        {
            // Nothing is renamed: every entry stays for the next start, the list as it was.
            updateFileListLogLine(logging::kLevelError, "Update entries stay pending, no journal",
                                  CStringUtf8(error.what()));
            return;
        }
    }
    for (Ready& entry : ready)
    {
        const CStringUtf8& folder = folderOfSection(entry.section);
        const CStringUtf8 target = folder + entry.name;
        if (entry.package)
        {
            const CStringUtf8 download = target + ".tmp";
            if (commitPackage(download, *entry.package))
            {
                if (::unlink(download.c_str()) != 0)
                    updateFileListLogLine(logging::kLevelWarn, "Cannot delete the unpacked package", download,
                                          errno);
            }
            else
            {
                // The installed files are put back at once, while the journal still stands.
                entry.package.reset();
                renameInto(folder, entry.name);
                kept[entry.section].emplace(entry.name, entry.version);
                rewrite = false;
            }
        }
        else if (!renameInto(folder, entry.name))
        {
            kept[entry.section].emplace(entry.name, entry.version);
        }
        syncFolderOf(target);
    }

    const CStringUtf8 listPath = updateFileListPath();
    if (kept.empty())
    {
        if (::unlink(listPath.c_str()) != 0 && errno != ENOENT)
            updateFileListLogLine(logging::kLevelError, "Cannot delete the update list", listPath, errno);
    }
    else if (rewrite)
    {
        writeUpdateFileList(listPath, kept);
    }
    if (!journal.empty())
    {
        try
        {
            CUpdateJournal::remove(appData);
        }
        catch (const std::exception& error)
        {
            // Everything is in place; the next start finds the journal and finishes nothing more.
            updateFileListLogLine(logging::kLevelError, "Cannot remove the journal",
                                  CStringUtf8(error.what()));
        }
    }
    fileMap = std::move(kept);
}

std::vector<CStringUtf8> CUpdateFileList::unpackPackage(const CStringUtf8& zipPath, const CStringUtf8& suffix)
{
    StagedPackage staged;
    if (!stagePackage(zipPath, suffix, staged))
        return {};
    const std::vector<CStringUtf8> paths = staged.paths();
    if (!commitPackage(zipPath, staged))
        return {};
    if (::unlink(zipPath.c_str()) != 0)
        updateFileListLogLine(logging::kLevelWarn, "Cannot delete the unpacked package", zipPath, errno);
    return paths;
}

void CUpdateFileList::processUpdateFileList() const
{
    UpdateSectionMap fileMap;
    UpdateSectionMap versionMap;
    const CStringUtf8 listPath = updateFileListPath();
    if (!readUpdateFileList(listPath, fileMap, versionMap))
    {
        // A list that is there but cannot be read stays for the next start: installing an empty
        // map would delete it with every entry it holds.
        struct stat status = {};
        if (::lstat(listPath.c_str(), &status) == 0)
            updateFileListLogLine(logging::kLevelError, "Cannot read the update list, left for the next start", listPath);
        return;
    }
    const bool hasEntries = std::any_of(fileMap.begin(), fileMap.end(),
                                        [](const auto& section) { return !section.second.empty(); });
    if (hasEntries)
        m_wait(kStartWaitMs);
    installPendingFiles(fileMap, false);
}

}  // namespace Poker::cc
