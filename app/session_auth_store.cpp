/*
 * Keeps one secret text in a private file and moves it there from the plain settings when load
 * finds it in them. load takes the old settings value first and otherwise reads the file in
 * bounded pieces, and save writes a temporary file and renames it into place. Both build their
 * path through filePath and report failures through logProblem, which names the path and the
 * system error but not the text.
 */
#include "app/session_auth_store.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/settings_files.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "services/settings.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// Never given the token: only what happened and where.
void logProblem(std::int32_t level, const char* what, const CStringUtf8& path, int error)
{
    // A line below the logger's threshold is dropped before its text is built.
    logging::CLogger& logger = managerLogger();
    if (logger.level() > level)
        return;
    std::string text = std::string(what) + ": " + path.c_str();
    if (error != 0)
        text += std::string(" (") + std::strerror(error) + ")";
    logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

// write may take fewer bytes than asked, so the loop advances by what was taken: of 100 bytes with
// 60 written, the next call offers the last 40. An interrupted call is retried; a result of 0
// counts as failure, so the loop cannot spin without progress.
bool sessionAuthStoreWriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

CSessionAuthStore::CSessionAuthStore(CStringUtf8 folder) : m_folder(std::move(folder))
{
    // The empty test comes first, because size() - 1 would wrap around on an empty text. "data"
    // becomes "data/", while "data/" stays as it is.
    if (m_folder.empty() || m_folder.c_str()[m_folder.size() - 1] != '/')
        m_folder.append("/");
}

CStringUtf8 CSessionAuthStore::filePath() const
{
    CStringUtf8 path = m_folder;
    path.append(kFileName);
    return path;
}

CStringUtf8 CSessionAuthStore::load() const
{
    {
        // An older client kept the text in the plain settings: move it, then forget it there.
        CSettings plain;
        if (plain.contains(kSettingsKey))
        {
            const CStringUtf8 old = plain.getString(kSettingsKey, CStringUtf8());
            plain.remove(kSettingsKey);
            if (!old.empty() && save(old))
                return old;
        }
    }
    const CStringUtf8 path = filePath();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        // A missing file is the normal state before the first save, so it is not logged.
        if (errno != ENOENT)
            logProblem(logging::kLevelWarn, "Cannot read the session file", path, errno);
        return CStringUtf8();
    }
    struct stat info = {};
    std::string bytes;
    // The checks use the open descriptor, so they describe the very file that is read, whatever
    // happens to the name meanwhile.
    bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (usable && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        logProblem(logging::kLevelWarn, "The session file is open to others and cannot be tightened", path, errno);
    char buffer[512];
    while (usable)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // End of file (0) keeps what was read; a read error discards all of it.
            usable = n == 0;
            break;
        }
        // The limit is tested after each piece of at most 512 bytes, so a huge file costs little
        // more than kMaxBytes of memory: 4096 bytes pass, 4097 do not.
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxBytes)
            usable = false;
    }
    ::close(fd);
    if (!usable)
    {
        logProblem(logging::kLevelWarn, "The session file is not a token; ignored", path, 0);
        return CStringUtf8();
    }
    return CStringUtf8(bytes.data(), bytes.data() + bytes.size());
}

bool CSessionAuthStore::save(const CStringUtf8& token) const
{
    const CStringUtf8 path = filePath();
    if (token.empty())
    {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        {
            logProblem(logging::kLevelWarn, "Cannot remove the session file", path, errno);
            return false;
        }
        return true;
    }
    // Refused here because load would ignore such a file; the file already stored stays untouched.
    if (token.size() > kMaxBytes)
    {
        logProblem(logging::kLevelWarn, "The session text is too long to keep", path, 0);
        return false;
    }
    // A private file beside the target, renamed over it: the name never shows a partial token,
    // and an existing link at the name is replaced, not written through.
    CStringUtf8 temporary = path;
    temporary.append(".new");
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
    {
        logProblem(logging::kLevelWarn, "Cannot write the session file", temporary, errno);
        return false;
    }
    // The mode given to open is narrowed by the process umask, so fchmod sets exactly 0600 before
    // the first byte is written.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && sessionAuthStoreWriteAll(fd, token.c_str(), token.size());
    // Saved now, because close may overwrite errno before the failure is logged.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    // The rename runs only after a complete write and a clean close; on failure the previous file
    // keeps its content.
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        logProblem(logging::kLevelWarn, "Cannot write the session file", path, written && closed ? errno : error);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace Poker::cc
