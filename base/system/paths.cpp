/*
 * Creates, checks and takes apart folder paths through POSIX calls. The creating functions report
 * failure as false and finish by asking the file system again, so a folder made meanwhile by
 * another process counts as success. Private folders build their parents through createDirectories
 * and make only the last level themselves.
 */
#include "base/system/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zad::base::system
{

namespace
{

bool isFolder(const char* path)
{
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat status;
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(const char* path)
{
    struct stat status;
    return ::stat(path, &status) == 0;
}

// The path without the separators at its end ("/" stays "/").
std::string withoutTrailingSlashes(const CStringUtf8& path)
{
    std::string text(path.c_str(), path.size());
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace

bool createDirectories(const CStringUtf8& path)
{
    if (path.empty() || isFolder(path.c_str()))
        return true;
    // Create each level from the top down: "/a/b/c" makes "/a", "/a/b", then "/a/b/c".
    const std::string full(path.c_str(), path.size());
    std::size_t pos = 0;
    for (;;)
    {
        // Searching from pos + 1 steps over a leading "/" and over the separator found last time.
        const std::size_t slash = full.find('/', pos + 1);
        const std::string built = full.substr(0, slash);
        if (!built.empty() && !exists(built.c_str()))
        {
            // Another process may create the level between the check and mkdir, so EEXIST is no
            // failure. A plain file in the way is caught by a later mkdir or by the final
            // isFolder.
            if (::mkdir(built.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
        }
        // A separator at the very end adds no level: "/a/b/" stops once "/a/b" is made.
        if (slash == std::string::npos || slash + 1 >= full.size())
            break;
        pos = slash;
    }
    return isFolder(path.c_str());
}

bool createPrivateDirectory(const CStringUtf8& path)
{
    if (path.empty() || isFolder(path.c_str()))
        return true;
    const std::string full = withoutTrailingSlashes(path);
    const std::size_t slash = full.rfind('/');
    // With the separator at 0, as in "/a", the parent is the root and needs no creating.
    if (slash != std::string::npos && slash > 0 &&
        !createDirectories(CStringUtf8(full.substr(0, slash).c_str())))
        return false;
    // If another process made the folder first, it is accepted with the mode it has.
    if (::mkdir(full.c_str(), 0700) != 0)
        return errno == EEXIST && isFolder(full.c_str());
    // The umask may have taken the owner's bits too: the mode is set as meant.
    ::chmod(full.c_str(), 0700);
    return isFolder(full.c_str());
}

bool tightenPrivateDirectory(const CStringUtf8& path)
{
    const std::string full = withoutTrailingSlashes(path);
    struct stat status;
    // lstat looks at the link itself, but a trailing "/" would make it follow the link, which is
    // why the separators are removed first.
    if (full.empty() || ::lstat(full.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid())
        return false;
    // The mask keeps the bits of group and others: 0750 gives 050 and goes on to chmod, 0700 gives
    // 0 and is done.
    if ((status.st_mode & 077) == 0)
        return true;
    return ::chmod(full.c_str(), 0700) == 0;
}

bool directoryExists(const CStringUtf8& path)
{
    return path.empty() || isFolder(path.c_str());
}

bool isDirectory(const CStringUtf8& first, const CStringUtf8& second)
{
    const CStringUtf8 path = first + second;
    return !path.empty() && isFolder(path.c_str());
}

CStringUtf8 makeAbsolute(const CStringUtf8& path)
{
    if (path.empty() || path.c_str()[0] != '.')
        return path;
    std::string current(256, '\0');
    // ERANGE means the buffer is too short, so it doubles; any other error, or a buffer already
    // above 1 MiB, returns the path unchanged.
    while (!::getcwd(&current[0], current.size()))
    {
        if (errno != ERANGE || current.size() > (1u << 20))
            return path;
        current.resize(current.size() * 2);
    }
    CStringUtf8 result(current.c_str());
    result.append("/");
    // The parts are joined without resolving dots: "./x" under "/home" becomes "/home/./x".
    result += path;
    return result;
}

CStringUtf8 splitPath(const CStringUtf8& path, CStringUtf8& fileName)
{
    const char* text = path.c_str();
    const std::size_t size = path.size();
    // The value size stands for "no separator found", since no index reaches it.
    std::size_t last = size;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (text[i] == '/' || text[i] == '\\')
            last = i;
    }
    if (last == size)
    {
        if (size > 0 && (text[0] == '.' || text[0] == '~'))
            return path;
        fileName = path;
        return CStringUtf8();
    }
    bool hasDot = false;
    for (std::size_t i = last + 1; i < size; ++i)
        hasDot = hasDot || text[i] == '.';
    // "/a/b.txt" splits into "/a" and "b.txt", while "/a.d/b" stays whole because only the last
    // part is searched for a dot.
    if (!hasDot)
        return path;
    fileName = CStringUtf8(text + last + 1, size - last - 1);
    return CStringUtf8(text, last);
}

const CStringUtf8& pathSeparator()
{
    static const CStringUtf8 separator("/");
    return separator;
}

CStringUtf8 moduleFolder()
{
    std::string target(256, '\0');
    for (;;)
    {
        const ssize_t length = ::readlink("/proc/self/exe", &target[0], target.size());
        if (length < 0)
            return CStringUtf8();
        // readlink writes no terminator and cuts long targets silently, so a completely filled
        // buffer may be incomplete and is read again at twice the size.
        if (static_cast<std::size_t>(length) < target.size())
        {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return CStringUtf8();
    return CStringUtf8(target.data(), slash == 0 ? 1 : slash);
}

}  // namespace zad::base::system
