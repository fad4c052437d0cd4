#include "base/system/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "base/exception.h"

namespace zad::base::system
{

namespace
{

constexpr std::size_t kLineBlock = 128;
constexpr std::size_t kLinesBlock = 16384;

[[noreturn]] void fail(const char* operation)
{
    const int code = errno;
    throwOSError(CStringUtf8(operation), code);
}

// Bytes of the character at `p` among `available` bytes: the length its lead byte announces,
// or fewer when the sequence breaks off (then only the lead byte, which makes the line
// ill-formed). Returns 0 when the sequence is cut by the end of the bytes.
std::size_t characterBytes(const char* p, std::size_t available)
{
    const int announced = utf8LeadLength(static_cast<unsigned char>(*p));
    if (announced <= 1)
        return 1;
    for (int i = 1; i < announced; ++i)
    {
        if (static_cast<std::size_t>(i) >= available)
            return 0;
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
            return 1;
    }
    return static_cast<std::size_t>(announced);
}

CStringUtf8 toLine(const std::string& bytes)
{
    return CStringUtf8(bytes.data(), bytes.size());
}

// Scans `count` bytes of `block` for one line: appends its characters to `line` and returns
// true at a terminator, with `used` the bytes consumed (terminator included). Without a
// terminator, `used` stops before a character cut by the end of the block.
bool scanLine(const char* block, std::size_t count, std::string& line, std::size_t& used)
{
    std::size_t i = 0;
    while (i < count)
    {
        // Plain ASCII runs go over in one piece.
        std::size_t run = i;
        while (run < count)
        {
            const unsigned char b = static_cast<unsigned char>(block[run]);
            if (b == '\n' || b == '\0' || b == '\r' || b >= 0x80)
                break;
            ++run;
        }
        if (run > i)
        {
            line.append(block + i, run - i);
            i = run;
            if (i == count)
                break;
        }
        const char c = block[i];
        if (c == '\n' || c == '\0')
        {
            used = i + 1;
            return true;
        }
        if (c == '\r')
        {
            ++i;
            continue;
        }
        const std::size_t length = characterBytes(block + i, count - i);
        if (length == 0)
            break;
        line.append(block + i, length);
        i += length;
    }
    used = i;
    return false;
}

}  // namespace

CFile::CFile(CFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_flags(std::exchange(other.m_flags, 0u))
{
}

CFile& CFile::operator=(CFile&& other) noexcept
{
    if (this != &other)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_flags = std::exchange(other.m_flags, 0u);
    }
    return *this;
}

CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CFile::open(const CStringUtf8& path, std::uint32_t flags, std::uint32_t permissions,
                 const CStringUtf8& /*owner*/, const CStringUtf8& /*group*/)
{
    int mode = O_CLOEXEC;
    if (flags & kReadWrite)
        mode |= O_RDWR;
    else if (flags & kWriteOnly)
        mode |= O_WRONLY;
    else
        mode |= O_RDONLY;
    if (flags & kCreate)
        mode |= O_CREAT;
    if (flags & kTruncate)
        mode |= O_TRUNC;
    if (flags & kAppend)
        mode |= O_APPEND;
    if (flags & kNoFollow)
        mode |= O_NOFOLLOW;
    mode_t access = 0;
    if (permissions & kPermRead)
        access |= S_IRUSR | S_IRGRP | S_IROTH;
    if (permissions & kPermWrite)
        access |= S_IWUSR | S_IWGRP | S_IWOTH;
    if (permissions & kPermOwnerOnly)
        access &= S_IRWXU;

    int fd;
    do
        fd = ::open(path.c_str(), mode, access);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        const int code = errno;
        CStringUtf8 message(256);
        message.append("Open file '");
        message += path;
        message.append("'");
        throwOSError(message, code);
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_flags = flags;
}

void CFile::close()
{
    const int fd = std::exchange(m_fd, -1);
    // The descriptor is released even when close reports an error.
    if (::close(fd) != 0)
        fail("Close file");
}

bool CFile::eof()
{
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    struct stat status;
    if (position < 0 || ::fstat(m_fd, &status) != 0)
        fail("EOF check");
    return position >= status.st_size;
}

std::size_t CFile::read(void* buffer, std::size_t size)
{
    ssize_t count;
    do
        count = ::read(m_fd, buffer, size);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        fail("Read from file");
    return static_cast<std::size_t>(count);
}

CStringUtf8 CFile::readLine()
{
    std::string line;
    char block[kLineBlock];
    std::size_t carried = 0;
    for (;;)
    {
        const std::size_t count = read(block + carried, sizeof block - carried);
        if (count == 0)
        {
            line.append(block, carried);
            return toLine(line);
        }
        const std::size_t available = carried + count;
        std::size_t used = 0;
        if (scanLine(block, available, line, used))
        {
            // Give back what was read past the terminator.
            if (used < available)
                seek(-static_cast<std::int64_t>(available - used), kSeekCurrent);
            return toLine(line);
        }
        carried = available - used;
        std::memmove(block, block + used, carried);
    }
}

CStringUtf8 CFile::readLine(std::size_t maxBytes, bool& overlong)
{
    overlong = false;
    std::string line;
    char block[kLineBlock];
    std::size_t carried = 0;
    for (;;)
    {
        const std::size_t count = read(block + carried, sizeof block - carried);
        if (count == 0)
        {
            line.append(block, carried);
            overlong = overlong || line.size() > maxBytes;
            return overlong ? CStringUtf8() : toLine(line);
        }
        const std::size_t available = carried + count;
        std::size_t used = 0;
        const bool ended = scanLine(block, available, line, used);
        // Past the limit only the terminator matters: the collected bytes go.
        if (line.size() > maxBytes)
        {
            overlong = true;
            line.clear();
        }
        if (ended)
        {
            if (used < available)
                seek(-static_cast<std::int64_t>(available - used), kSeekCurrent);
            return overlong ? CStringUtf8() : toLine(line);
        }
        carried = available - used;
        std::memmove(block, block + used, carried);
    }
}

std::size_t CFile::readLines(std::vector<CStringUtf8>& lines)
{
    lines.clear();
    lines.reserve(100);
    std::string line;
    std::string block(kLinesBlock, '\0');
    std::size_t carried = 0;
    for (;;)
    {
        const std::size_t count = read(&block[carried], kLinesBlock - carried);
        if (count == 0)
        {
            line.append(block.data(), carried);
            break;
        }
        const std::size_t available = carried + count;
        std::size_t offset = 0;
        std::size_t used = 0;
        while (scanLine(block.data() + offset, available - offset, line, used))
        {
            lines.push_back(toLine(line));
            line.clear();
            offset += used;
        }
        offset += used;
        carried = available - offset;
        std::memmove(&block[0], block.data() + offset, carried);
    }
    if (!line.empty())
        lines.push_back(toLine(line));
    return lines.size();
}

std::int64_t CFile::seek(std::int64_t offset, Origin origin)
{
    const int whence = origin == kSeekStart ? SEEK_SET : origin == kSeekCurrent ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (position < 0)
        fail("File seek");
    return position;
}

std::int64_t CFile::tell()
{
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        fail("File tell");
    return position;
}

std::size_t CFile::write(const void* data, std::size_t length)
{
    ssize_t count;
    do
        count = ::write(m_fd, data, length);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        fail("Write to file");
    return static_cast<std::size_t>(count);
}

void CFile::writeAll(const char* data, std::size_t length)
{
    while (length > 0)
    {
        const std::size_t written = write(data, length);
        data += written;
        length -= written;
    }
}

void CFile::writeLine(const CStringUtf8& text)
{
    writeAll(text.c_str(), text.size());
    writeAll("\n", 1);
}

}  // namespace zad::base::system
