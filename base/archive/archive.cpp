#include "base/archive/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

// Our own code for an operation on an archive of the other kind.
constexpr int kWrongModeCode = -1000;
constexpr std::size_t kBlockSize = 64 * 1024;

CStringUtf8 pathAndText(const CStringUtf8& path, const char* text)
{
    CStringUtf8 message(path);
    message.append(": ");
    message.append(text);
    return message;
}

[[noreturn]] void fail(const CStringUtf8& path, int code)
{
    throw CArchiveException(pathAndText(path, CArchive::resultText(code)));
}

// "File error: " and the system's text of errno, for the file-error code.
CStringUtf8 fileErrorText(int error)
{
    CStringUtf8 text("File error: ");
    text.append(std::strerror(error));
    return text;
}

// The last element of a path ('/' separates; so does '\' in paths written on Windows).
CStringUtf8 baseName(const CStringUtf8& path)
{
    const char* start = path.begin();
    for (const char* p = path.begin(); p != path.end(); ++p)
    {
        if (*p == '/' || *p == '\\')
            start = p + 1;
    }
    return CStringUtf8(start, path.end());
}

CStringUtf8 textOfName(const char* bytes, std::size_t length)
{
    if (CStringUtf8::isValidUtf8(bytes, length))
        return CStringUtf8(bytes, length);
    CStringUtf8 text;
    for (std::size_t i = 0; i < length; ++i)
        text.appendUcs4(static_cast<unsigned char>(bytes[i]));
    return text;
}

class FileCloser
{
public:
    explicit FileCloser(int fd) : m_fd(fd) {}
    ~FileCloser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// The raw deflate data of one entry, inflated block by block.
class Inflater : private zad::base::NoCopy
{
public:
    Inflater() { m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }

    bool ready() const { return m_ready; }
    bool ended() const { return m_ended; }
    bool damaged() const { return m_damaged; }

    void feed(char* bytes, unsigned count)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(bytes);
        m_stream.avail_in = count;
    }

    // Inflates what was fed into `out`; the number of bytes produced. Less than `capacity` means
    // the input is used up, the stream has ended or it is damaged.
    std::size_t drain(char* out, unsigned capacity)
    {
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = capacity;
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            m_ended = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            m_damaged = true;
        return capacity - m_stream.avail_out;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
    bool m_ended = false;
    bool m_damaged = false;
};

}  // namespace

CArchiveException::~CArchiveException() = default;

const char* CArchive::resultText(int code) noexcept
{
    switch (code)
    {
        case UNZ_OK: return "No error.";
        case UNZ_END_OF_LIST_OF_FILE: return "No such entry in the archive.";
        case UNZ_ERRNO: return "File error.";
        case UNZ_PARAMERROR: return "Invalid parameter.";
        case UNZ_BADZIPFILE: return "Not a zip archive, or a damaged one.";
        case UNZ_INTERNALERROR: return "Internal error of the zip library.";
        case UNZ_CRCERROR: return "Checksum error: the entry is damaged.";
        case kWrongModeCode: return "Operation not allowed in this open mode.";
        default: return "Unknown error of the zip library.";
    }
}

bool CArchive::isSafeItemName(const CStringUtf8& name) noexcept
{
    const char* p = name.begin();
    const char* end = name.end();
    if (p == end || *p == '/' || *p == '\\')
        return false;
    // "C:" and the like: a drive on Windows.
    if (end - p >= 2 && p[1] == ':')
        return false;
    while (p != end)
    {
        const char* element = p;
        while (p != end && *p != '/' && *p != '\\')
        {
            if (*p == '\0')
                return false;
            ++p;
        }
        if (p - element == 2 && element[0] == '.' && element[1] == '.')
            return false;
        if (p != end)
            ++p;
    }
    return true;
}

CArchive::CArchive(std::int32_t openMode, const CStringUtf8& path) : m_path(path)
{
    if (openMode != kRead && openMode != kWrite)
        throw CArchiveException(CStringUtf8("Wrong archive openMode"));
    m_openMode = openMode;
    if (openMode == kRead)
        m_reader = unzOpen64(path.c_str());
    else
    {
        // The zip library creates its file with the umask's mode; made here first, owner-only,
        // the file keeps that mode when the library truncates it. A looser old file is tightened.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 || ::fchmod(fd, 0600) != 0)
        {
            if (fd >= 0)
                ::close(fd);
            throw CArchiveException(pathAndText(path, "Error opening file."));
        }
        ::close(fd);
        m_writer = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    }
    if (!isOpen())
        throw CArchiveException(pathAndText(path, "Error opening file."));
}

CArchive::~CArchive()
{
    try
    {
        close();
    }
    catch (...)
    {
        // A destructor never raises: the archive is incomplete and its reader will say so.
    }
}

void CArchive::close()
{
    if (m_reader != nullptr)
    {
        unzClose(static_cast<unzFile>(m_reader));
        m_reader = nullptr;
    }
    if (m_writer != nullptr)
    {
        const int result = zipClose(static_cast<zipFile>(m_writer), nullptr);
        m_writer = nullptr;
        if (result != ZIP_OK)
            fail(m_path, result);
    }
}

void CArchive::addFile(const CStringUtf8& path)
{
    if (m_writer == nullptr)
        fail(path, kWrongModeCode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw CArchiveException(pathAndText(path, fileErrorText(errno).c_str()));
    FileCloser closer(fd);
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw CArchiveException(pathAndText(path, fileErrorText(errno != 0 ? errno : EINVAL).c_str()));

    zip_fileinfo info{};
    std::tm local{};
    const std::time_t modified = status.st_mtime;
    if (localtime_r(&modified, &local) != nullptr)
    {
        info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    const CStringUtf8 name = baseName(path);
    zipFile writer = static_cast<zipFile>(m_writer);
    const int large = status.st_size >= 0xffffffffLL ? 1 : 0;
    int result = zipOpenNewFileInZip64(writer, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_DEFAULT_COMPRESSION, large);
    if (result != ZIP_OK)
        fail(path, result);
    std::vector<char> block(kBlockSize);
    for (;;)
    {
        const ssize_t count = ::read(fd, block.data(), block.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            const int error = errno;
            zipCloseFileInZip(writer);
            throw CArchiveException(pathAndText(path, fileErrorText(error).c_str()));
        }
        if (count == 0)
            break;
        result = zipWriteInFileInZip(writer, block.data(), static_cast<unsigned>(count));
        if (result != ZIP_OK)
        {
            zipCloseFileInZip(writer);
            fail(path, result);
        }
    }
    result = zipCloseFileInZip(writer);
    if (result != ZIP_OK)
        fail(path, result);
}

void CArchive::requireReader() const
{
    if (m_reader == nullptr)
        throw CArchiveException(CStringUtf8(resultText(kWrongModeCode)));
}

std::uint32_t CArchive::itemCount() const
{
    requireReader();
    unz_global_info64 info{};
    const int result = unzGetGlobalInfo64(static_cast<unzFile>(m_reader), &info);
    if (result != UNZ_OK)
        throw CArchiveException(CStringUtf8(resultText(result)));
    // The count comes from the archive; it is only ever walked entry by entry.
    return info.number_entry > 0xffffffffULL ? 0xffffffffU : static_cast<std::uint32_t>(info.number_entry);
}

void CArchive::goToItem(std::uint32_t index) const
{
    unzFile reader = static_cast<unzFile>(m_reader);
    // The directory is walked forward from the entry last reached: callers go through the
    // entries in order, and starting over each time made a package of n entries cost n * n steps.
    int result = UNZ_OK;
    std::uint32_t at = 0;
    if (m_positioned && index >= m_position)
        at = m_position;
    else
        result = unzGoToFirstFile(reader);
    m_positioned = false;
    for (; at < index && result == UNZ_OK; ++at)
        result = unzGoToNextFile(reader);
    if (result != UNZ_OK)
        throw CArchiveException(CStringUtf8(resultText(result)));
    m_position = index;
    m_positioned = true;
}

CStringUtf8 CArchive::itemName(std::uint32_t index) const
{
    requireReader();
    goToItem(index);
    unzFile reader = static_cast<unzFile>(m_reader);
    unz_file_info64 info{};
    int result = unzGetCurrentFileInfo64(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK)
        throw CArchiveException(CStringUtf8(resultText(result)));
    // The name's length is a 16-bit field of the archive.
    std::vector<char> name(static_cast<std::size_t>(info.size_filename) + 1, '\0');
    result = unzGetCurrentFileInfo64(reader, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                     0);
    if (result != UNZ_OK)
        throw CArchiveException(CStringUtf8(resultText(result)));
    const std::size_t length = static_cast<std::size_t>(info.size_filename) < name.size() - 1
                                   ? static_cast<std::size_t>(info.size_filename)
                                   : name.size() - 1;
    CStringUtf8 text = textOfName(name.data(), length);
    if (!isSafeItemName(text))
        throw CArchiveException(pathAndText(text, "Entry name outside the archive's folder."));
    return text;
}

CArchive::ItemSizes CArchive::itemSizes(std::uint32_t index) const
{
    requireReader();
    goToItem(index);
    unz_file_info64 info{};
    const int result =
        unzGetCurrentFileInfo64(static_cast<unzFile>(m_reader), &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK)
        throw CArchiveException(CStringUtf8(resultText(result)));
    ItemSizes sizes;
    sizes.declared = info.uncompressed_size;
    sizes.compressed = info.compressed_size;
    return sizes;
}

void CArchive::extractItem(std::uint32_t index, const CStringUtf8& path) const
{
    if (m_reader == nullptr)
        fail(path, kWrongModeCode);
    // The name is checked as for itemName, so that no caller unpacks a climbing entry.
    try
    {
        itemName(index);
    }
    catch (const CArchiveException& error)
    {
        throw CArchiveException(pathAndText(path, error.what()));
    }
    unzFile reader = static_cast<unzFile>(m_reader);
    unz_file_info64 info{};
    int result = unzGetCurrentFileInfo64(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK)
        fail(path, result);
    const std::uint64_t declared = info.uncompressed_size;
    // The entry is read as stored and inflated here: the zip library stops at the declared size
    // and would hand over an entry cut there, where data going on past it must refuse the entry.
    int method = 0;
    int level = 0;
    result = unzOpenCurrentFile2(reader, &method, &level, 1);
    if (result != UNZ_OK)
        fail(path, result);
    if (method != 0 && method != Z_DEFLATED)
    {
        unzCloseCurrentFile(reader);
        throw CArchiveException(pathAndText(path, "The entry's compression method is not supported."));
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        const int error = errno;
        unzCloseCurrentFile(reader);
        throw CArchiveException(pathAndText(path, fileErrorText(error).c_str()));
    }
    FileCloser closer(fd);
    const bool deflated = method == Z_DEFLATED;
    Inflater inflater;
    bool fed = false;
    std::vector<char> input(kBlockSize);
    std::vector<char> output(kBlockSize);
    CStringUtf8 failure;
    // The declared size bounds what is written: an entry that brings more stops at the first
    // byte too many, and one that brings fewer is refused too.
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    const auto take = [&](const char* bytes, std::size_t count) {
        if (static_cast<std::uint64_t>(count) > declared - total)
        {
            failure = pathAndText(path, "The entry is longer than its declared size.");
            return;
        }
        total += static_cast<std::uint64_t>(count);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count));
        std::size_t written = 0;
        while (written < count && failure.empty())
        {
            const ssize_t n = ::write(fd, bytes + written, count - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failure = pathAndText(path, fileErrorText(errno).c_str());
            else
                written += static_cast<std::size_t>(n);
        }
    };
    if (deflated && !inflater.ready())
        failure = pathAndText(path, resultText(UNZ_INTERNALERROR));
    while (failure.empty())
    {
        const int count = unzReadCurrentFile(reader, input.data(), static_cast<unsigned>(input.size()));
        if (count < 0)
        {
            failure = pathAndText(path, resultText(count));
            break;
        }
        if (count == 0)
            break;
        if (!deflated)
        {
            take(input.data(), static_cast<std::size_t>(count));
            continue;
        }
        // Bytes after the end of the compressed stream bring nothing out: they are skipped.
        inflater.feed(input.data(), static_cast<unsigned>(count));
        fed = true;
        while (failure.empty() && !inflater.ended())
        {
            const std::size_t produced = inflater.drain(output.data(), static_cast<unsigned>(output.size()));
            if (inflater.damaged())
                failure = pathAndText(path, resultText(UNZ_BADZIPFILE));
            else if (produced > 0)
                take(output.data(), produced);
            if (produced < output.size())
                break;
        }
    }
    if (failure.empty() && total != declared)
        failure = pathAndText(path, "The entry is shorter than its declared size.");
    // A compressed stream cut short is damaged; an empty entry may come without one.
    if (failure.empty() && deflated && fed && !inflater.ended())
        failure = pathAndText(path, resultText(UNZ_BADZIPFILE));
    if (failure.empty() && crc != info.crc)
        failure = pathAndText(path, resultText(UNZ_CRCERROR));
    result = unzCloseCurrentFile(reader);
    if (failure.empty() && result != UNZ_OK)
        failure = pathAndText(path, resultText(result));
    if (::close(closer.release()) != 0 && failure.empty())
        failure = pathAndText(path, fileErrorText(errno).c_str());
    if (!failure.empty())
    {
        ::unlink(path.c_str());
        throw CArchiveException(failure);
    }
}

}  // namespace Poker::cc
