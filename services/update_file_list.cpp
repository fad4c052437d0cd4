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
#include <memory>
#include <thread>
#include <utility>

#include "base/archive/archive.h"
#include "base/clock.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "base/system/file.h"

using zad::base::CStringUtf8;
using zad::base::system::CFile;
namespace logging = zad::base::logging;

namespace Poker::cc
{
namespace
{

// At namespace scope: a logger registers with the logging manager when it is made, and only the
// loggers that exist when the configuration is read are bound to it.
logging::CLogger g_logger("CC.UpdateFileList");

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

void logLine(std::uint32_t level, const char* what, const CStringUtf8& path, int error = 0)
{
    logging::CLogger& logger = g_logger;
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

// Reads one section from the start of the file into `entries`: only its first header counts,
// and the section ends at the next line that begins with "[".
void readSection(CFile& file, const CStringUtf8& header, UpdateEntryMap& entries)
{
    file.seek(0, CFile::kSeekStart);
    bool inSection = false;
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
            continue;
        const CStringUtf8 line = raw.trim();
        if (line.startsWith(CStringUtf8(";")))
            continue;
        if (!inSection)
        {
            inSection = line == header;
            continue;
        }
        if (line.startsWith(CStringUtf8("[")))
            return;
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
        const auto found = entries.find(name);
        if (found == entries.end())
            entries.emplace(name, number);
        else if (found->second < number)
            found->second = number;
    }
}

// Makes the folders of an entry below `folder` and refuses a way through a symbolic link, so
// that what is extracted lands inside the folder (the archive reader has refused climbing names).
void prepareEntryPath(const CStringUtf8& folder, const CStringUtf8& name, const CStringUtf8& path)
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

// Extracts the entry beside its path and renames it over the path, so that a damaged entry
// leaves the installed file as it was and a running program is replaced, not rewritten. The new
// file takes the permission bits of the one it replaces.
void extractOver(const CArchive& archive, std::uint32_t index, const CStringUtf8& path)
{
    const CStringUtf8 partial = path + ".unpacking";
    struct stat status = {};
    if (::lstat(partial.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
        throw CArchiveException(partial + ": The path is a symbolic link.");
    archive.extractItem(index, partial);
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        ::chmod(partial.c_str(), status.st_mode & 0777);
    if (::rename(partial.c_str(), path.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(partial.c_str());
        CStringUtf8 text(path);
        text.append(": ").append(std::strerror(error));
        throw CArchiveException(text);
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
    struct Section
    {
        const char* name;
        UpdateSectionMap& map;
    };
    const Section sections[] = {
        {"Version", versionMap}, {"Version-Win32", versionMap}, {"Content", fileMap},
        {"App", fileMap},        {"App-Win32", fileMap},
    };
    try
    {
        CFile file;
        file.open(path, CFile::kReadOnly | CFile::kBinary);
        // A folder (or a device) in the list's place opens here but is no list.
        struct stat status = {};
        if (::fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        {
            logLine(logging::kLevelError, "The update list is not a file", path);
            return false;
        }
        for (const Section& section : sections)
        {
            const CStringUtf8 name(section.name);
            readSection(file, "[" + name + "]", section.map[name]);
        }
        file.close();
        return true;
    }
    catch (const zad::base::EOSError& error)
    {
        if (g_logger.level() <= logging::kLevelDebug)
            g_logger.log(logging::kLevelDebug, error.what());
        return false;
    }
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
            logLine(logging::kLevelWarn, "Update entry refused, its folder is a symbolic link", target);
            return InstallResult::kRefused;
        }
    }
    const CStringUtf8 realFolder = realPath(folder);
    const CStringUtf8 realParent = realPath(folderOf(target));
    if (!realFolder.empty() && !realParent.empty() && !isInside(realParent, realFolder))
    {
        logLine(logging::kLevelWarn, "Update entry refused, it leaves its folder", target);
        return InstallResult::kRefused;
    }

    const int fd = ::open(pending.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        if (error == ELOOP)
        {
            logLine(logging::kLevelWarn, "Update entry refused, the download is a symbolic link", pending);
            return InstallResult::kRefused;
        }
        logLine(logging::kLevelWarn, "Update entry stays pending, no download to install", pending, error);
        return InstallResult::kPending;
    }
    struct stat status = {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    struct stat installed = {};
    // A replaced program stays runnable: the new file takes the permission bits of the old.
    if (regular && ::lstat(target.c_str(), &installed) == 0 && S_ISREG(installed.st_mode) &&
        ::fchmod(fd, installed.st_mode & 0777) != 0)
        logLine(logging::kLevelWarn, "Cannot give the download the installed file's permissions", pending,
                errno);
    ::close(fd);
    if (!regular)
    {
        logLine(logging::kLevelWarn, "Update entry refused, the download is not a regular file", pending);
        return InstallResult::kRefused;
    }
    // rename replaces the installed file in one step, also while it runs; a link in its place is
    // replaced, not followed.
    if (::rename(pending.c_str(), target.c_str()) != 0)
    {
        logLine(logging::kLevelWarn, "Update entry stays pending, cannot replace", target, errno);
        return InstallResult::kPending;
    }
    logLine(logging::kLevelInfo, "Installed", target);
    return InstallResult::kInstalled;
}

void CUpdateFileList::installPendingFiles(UpdateSectionMap& fileMap, bool addLoaderIni) const
{
    if (addLoaderIni)
        fileMap[CStringUtf8("Content")].emplace(CStringUtf8("Loader.ini"), 1);

    UpdateSectionMap kept;
    bool rewrite = true;
    for (const auto& [section, entries] : fileMap)
    {
        const CStringUtf8& folder = folderOfSection(section);
        UpdateEntryMap keptEntries;
        for (const auto& [name, version] : entries)
        {
            if (!isSafeEntryName(name))
            {
                logLine(logging::kLevelWarn, "Update entry refused, its name leaves its folder", name);
                continue;
            }
            switch (installFile(folder, name))
            {
                case InstallResult::kRefused:
                    break;
                case InstallResult::kPending:
                    keptEntries.emplace(name, version);
                    break;
                case InstallResult::kInstalled:
                {
                    const CStringUtf8 suffix = lowerSuffix(name);
                    // A package that did not unpack, and an "apk", stay listed while the list
                    // file stays as it was.
                    if ((suffix == "zip" && unpackPackage(folder + name, CStringUtf8()).empty()) ||
                        suffix == "apk")
                    {
                        keptEntries.emplace(name, version);
                        rewrite = false;
                    }
                    break;
                }
            }
        }
        if (!keptEntries.empty())
            kept.emplace(section, std::move(keptEntries));
    }

    const CStringUtf8 listPath = updateFileListPath();
    if (kept.empty())
    {
        if (::unlink(listPath.c_str()) != 0 && errno != ENOENT)
            logLine(logging::kLevelError, "Cannot delete the update list", listPath, errno);
        fileMap.clear();
        return;
    }
    if (rewrite)
        writeUpdateFileList(listPath, kept);
    fileMap = std::move(kept);
}

std::vector<CStringUtf8> CUpdateFileList::unpackPackage(const CStringUtf8& zipPath, const CStringUtf8& suffix)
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
    std::vector<CStringUtf8> paths;
    try
    {
        CArchive archive(CArchive::kRead, zipPath);
        // Every name first: a package with a name that climbs out writes nothing.
        std::vector<CStringUtf8> names;
        const std::uint32_t count = archive.itemCount();
        for (std::uint32_t i = 0; i < count; ++i)
            names.push_back(archive.itemName(i));
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const CStringUtf8& name = names[i];
            const CStringUtf8 path = folder + name + suffix;
            prepareEntryPath(folder, name, path);
            // A folder entry: its folder now exists, there is nothing to extract.
            if (name.endsWith(CStringUtf8("/")))
                continue;
            extractOver(archive, i, path);
            paths.push_back(path);
        }
        archive.close();
    }
    catch (const CArchiveException& error)
    {
        const CStringUtf8 text = "Error unpacking " + zipPath + ": " + error.message();
        qDebug("%s", text.c_str());
        return {};
    }
    if (::unlink(zipPath.c_str()) != 0)
        logLine(logging::kLevelWarn, "Cannot delete the unpacked package", zipPath, errno);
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
            logLine(logging::kLevelError, "Cannot read the update list, left for the next start", listPath);
        return;
    }
    const bool hasEntries = std::any_of(fileMap.begin(), fileMap.end(),
                                        [](const auto& section) { return !section.second.empty(); });
    if (hasEntries)
        m_wait(kStartWaitMs);
    installPendingFiles(fileMap, false);
}

}  // namespace Poker::cc
