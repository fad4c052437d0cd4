/*
 * Hands out the 32-byte cipher key kept in a file and makes that file when it is missing. read()
 * settles the folder, creates it if needed and opens the key file; when the name does not exist,
 * makeKeyFile() puts one there and the loop goes round again, so even a key made a moment ago
 * reaches the caller through readKey() and its checks. The folder override is shared state behind
 * a mutex, and a change through setFolder() affects later calls only.
 */
#include "services/cipher_key_file.h"

#include <QStandardPaths>
#include <QString>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "base/logging/logger.h"
#include "base/system/paths.h"

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace Poker::cc
{
namespace
{

// At namespace scope: a logger registers with the logging manager when it is made, and only the
// loggers that exist when the configuration is read are bound to it.
logging::CLogger g_cipherKeyFileLogger("CC.StringCipher");

std::mutex g_folderLock;
CStringUtf8 g_folder;

// `error` is an errno value, added as text in parentheses; 0 leaves that part out. Callers pass
// the path and never key bytes.
void cipherKeyFileLogLine(std::uint32_t level, const char* what, const CStringUtf8& path, int error)
{
    logging::CLogger& logger = g_cipherKeyFileLogger;
    if (logger.level() > static_cast<std::int32_t>(level))
        return;
    CStringUtf8 text(256);
    text.append(what).append(": ").append(path.c_str());
    if (error != 0)
        text.append(" (").append(std::strerror(error)).append(")");
    logger.log(level, text.c_str());
}

// Reads exactly one key from an open key file.
bool readKey(int fd, const CStringUtf8& path, unsigned char (&key)[CCipherKeyFile::kKeySize])
{
    // Examined through the open descriptor, not the path, so the checks apply to the very file
    // that is read below.
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
    {
        cipherKeyFileLogLine(logging::kLevelError, "Cannot examine the cipher key file", path, errno);
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        cipherKeyFileLogLine(logging::kLevelError, "The cipher key file is not a regular file", path, 0);
        return false;
    }
    // Mode 0644 leaves 044 under this mask and is tightened; 0600 leaves 0 and passes.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0)
            cipherKeyFileLogLine(logging::kLevelWarn, "The cipher key file was open to group or others; tightened to 0600",
                    path, 0);
        else
            cipherKeyFileLogLine(logging::kLevelError,
                    "The cipher key file is open to group or others and cannot be tightened", path, errno);
    }
    // One byte more than a key, to see a file that is too long.
    unsigned char buffer[CCipherKeyFile::kKeySize + 1];
    std::size_t count = 0;
    // read() may return fewer bytes than asked, so this goes on until end of file or a full
    // buffer. A 32-byte file ends with count 32; a 40-byte one stops at 33 and is refused below.
    while (count < sizeof buffer)
    {
        const ssize_t n = ::read(fd, buffer + count, sizeof buffer - count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            OPENSSL_cleanse(buffer, sizeof buffer);
            cipherKeyFileLogLine(logging::kLevelError, "Cannot read the cipher key file", path, errno);
            return false;
        }
        if (n == 0)
            break;
        count += static_cast<std::size_t>(n);
    }
    const bool whole = count == CCipherKeyFile::kKeySize;
    if (whole)
        std::memcpy(key, buffer, CCipherKeyFile::kKeySize);
    // The buffer holds key bytes on the stack, and a plain memset before it dies could be
    // optimised away. With a wrong length `key` stays untouched.
    OPENSSL_cleanse(buffer, sizeof buffer);
    if (!whole)
        cipherKeyFileLogLine(logging::kLevelError, "The cipher key file is damaged (wrong length)", path, 0);
    return whole;
}

// write() may take only part of the data, so the rest is offered again. A result of 0 counts as
// failure, which keeps the loop from spinning without progress.
bool cipherKeyFileWriteAll(int fd, const unsigned char* data, std::size_t size)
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

// Exists means another program's link came first; read() handles it like Made and opens the file
// that is there.
enum class MakeResult
{
    Made,
    Exists,
    Failed
};

// Writes a new key into a private file beside the key file and links it to the key file's name:
// the name appears with the whole key behind it or not at all, and of two programs making a key
// at the same moment only one link succeeds.
MakeResult makeKeyFile(const CStringUtf8& path)
{
    unsigned char key[CCipherKeyFile::kKeySize];
    unsigned char tag[8];
    if (RAND_bytes(key, sizeof key) != 1 || RAND_bytes(tag, sizeof tag) != 1)
    {
        cipherKeyFileLogLine(logging::kLevelError, "No random bytes for a new cipher key", path, 0);
        return MakeResult::Failed;
    }
    // Eight random bytes give 16 hex digits (0xa7 becomes "a7"), so programs starting together get
    // different names. The same folder is needed because a hard link cannot cross file systems.
    CStringUtf8 temporary = path;
    temporary.append(".");
    for (unsigned char byte : tag)
    {
        static const char kHex[] = "0123456789abcdef";
        const char digits[3] = {kHex[byte >> 4], kHex[byte & 15], 0};
        temporary.append(digits);
    }
    // O_EXCL refuses a name that is already taken, and the mode is given at creation, so there is
    // no moment when group or others could open the file.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
    {
        OPENSSL_cleanse(key, sizeof key);
        cipherKeyFileLogLine(logging::kLevelError, "Cannot create the cipher key file", temporary, errno);
        return MakeResult::Failed;
    }
    // The data is flushed before the link below, so that after a crash the final name does not
    // stand for a file whose bytes never reached the disk.
    const bool written = cipherKeyFileWriteAll(fd, key, sizeof key) && ::fsync(fd) == 0;
    // Saved now because close() and unlink() may change errno.
    const int writeError = errno;
    OPENSSL_cleanse(key, sizeof key);
    ::close(fd);
    if (!written)
    {
        ::unlink(temporary.c_str());
        cipherKeyFileLogLine(logging::kLevelError, "Cannot write the cipher key file", temporary, writeError);
        return MakeResult::Failed;
    }
    // link() fails with EEXIST where rename() would replace the existing key. Removing the
    // temporary name afterwards leaves the data reachable under the final one.
    const int linked = ::link(temporary.c_str(), path.c_str());
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked == 0)
    {
        cipherKeyFileLogLine(logging::kLevelInfo, "Made a new cipher key file", path, 0);
        return MakeResult::Made;
    }
    if (linkError == EEXIST)
        return MakeResult::Exists;
    cipherKeyFileLogLine(logging::kLevelError, "Cannot create the cipher key file", path, linkError);
    return MakeResult::Failed;
}

}  // namespace

const char* const CCipherKeyFile::kFileName = "cipher.key";

void CCipherKeyFile::setFolder(const CStringUtf8& folder)
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    g_folder = folder;
}

CStringUtf8 CCipherKeyFile::folder()
{
    {
        std::lock_guard<std::mutex> lock(g_folderLock);
        if (!g_folder.empty())
            return g_folder;
    }
    const QByteArray location =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toUtf8();
    return CStringUtf8(location.constData(), static_cast<std::size_t>(location.size()));
}

CStringUtf8 CCipherKeyFile::path()
{
    // An empty folder stays empty instead of turning into "/cipher.key". "/a" and "/a/" both give
    // "/a/cipher.key".
    CStringUtf8 result = folder();
    if (result.empty())
        return result;
    if (!result.endsWith(CStringUtf8("/")))
        result.append("/");
    result.append(kFileName);
    return result;
}

bool CCipherKeyFile::read(unsigned char (&key)[kKeySize])
{
    const CStringUtf8 where = folder();
    if (where.empty())
    {
        cipherKeyFileLogLine(logging::kLevelError, "No data folder for the cipher key file", where, 0);
        return false;
    }
    if (!zad::base::system::createDirectories(where))
    {
        cipherKeyFileLogLine(logging::kLevelError, "Cannot create the folder of the cipher key file", where, errno);
        return false;
    }
    const CStringUtf8 file = path();
    // Each round either reads the file or makes it; a lost race to make it leads to reading it.
    for (int round = 0; round < 3; ++round)
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
        {
            const bool ok = readKey(fd, file, key);
            ::close(fd);
            return ok;
        }
        // Only a missing file leads to making one. Any other failure, such as denied access or a
        // symbolic link refused by O_NOFOLLOW, ends here.
        if (errno != ENOENT)
        {
            cipherKeyFileLogLine(logging::kLevelError, "Cannot open the cipher key file", file, errno);
            return false;
        }
        if (makeKeyFile(file) == MakeResult::Failed)
            return false;
    }
    cipherKeyFileLogLine(logging::kLevelError, "Cannot open the cipher key file", file, 0);
    return false;
}

}  // namespace Poker::cc
