#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace zad::base::system
{

// A file over the system's descriptor input and output, without stream buffers. Every failure
// raises EOSError "<operation>: [errorCode=<n>] <system text>" ("Open file '<path>'", "Close
// file", "EOF check", "Read from file", "File seek", "File tell", "Write to file"). Owners
// close it; a file still open when destroyed is closed quietly.
//
// Lines end at a line feed or a zero byte; carriage returns are dropped and multi-byte UTF-8
// characters are kept whole across read blocks. A line that is not well-formed UTF-8 raises
// EUtf8EncodingException (the position is then after that line).
class CFile
{
public:
    // Open flags. Text and binary mode make no difference here: lines never keep their
    // carriage returns.
    static constexpr std::uint32_t kReadOnly = 0x0001;
    static constexpr std::uint32_t kWriteOnly = 0x0002;
    static constexpr std::uint32_t kReadWrite = 0x0004;
    static constexpr std::uint32_t kCreate = 0x0010;
    static constexpr std::uint32_t kTruncate = 0x0020;
    static constexpr std::uint32_t kAppend = 0x0040;
    static constexpr std::uint32_t kText = 0x0100;
    static constexpr std::uint32_t kBinary = 0x0200;
    // Open fails when the path's last element is a symbolic link.
    static constexpr std::uint32_t kNoFollow = 0x0400;
    // Permissions of a created file; with kPermOwnerOnly they are the owner's alone.
    static constexpr std::uint32_t kPermRead = 0x1;
    static constexpr std::uint32_t kPermWrite = 0x2;
    static constexpr std::uint32_t kPermOwnerOnly = 0x4;

    enum Origin
    {
        kSeekStart,
        kSeekCurrent,
        kSeekEnd,
    };

    CFile() noexcept = default;
    CFile(CFile&& other) noexcept;
    CFile& operator=(CFile&& other) noexcept;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    // Owner and group are accepted and ignored.
    void open(const CStringUtf8& path, std::uint32_t flags, std::uint32_t permissions = kPermRead | kPermWrite,
              const CStringUtf8& owner = CStringUtf8(), const CStringUtf8& group = CStringUtf8());
    void close();
    bool isOpen() const noexcept { return m_fd >= 0; }
    int descriptor() const noexcept { return m_fd; }
    std::uint32_t flags() const noexcept { return m_flags; }

    bool eof();
    // One read of at most `size` bytes; 0 at end of file.
    std::size_t read(void* buffer, std::size_t size);
    // The next line; at end of file what was collected (possibly empty).
    CStringUtf8 readLine();
    // The same for text that comes from outside: a line of more than `maxBytes` bytes is read to
    // its terminator and dropped (empty result, `overlong` set, no UTF-8 check), so memory stays
    // bounded whatever the file holds.
    CStringUtf8 readLine(std::size_t maxBytes, bool& overlong);
    // Empties the list, appends every remaining line (a last line only when not empty) and
    // returns their number.
    std::size_t readLines(std::vector<CStringUtf8>& lines);
    std::int64_t seek(std::int64_t offset, Origin origin);
    std::int64_t tell();
    // One write; returns the bytes written.
    std::size_t write(const void* data, std::size_t length);
    // All the text's bytes, then one line feed.
    void writeLine(const CStringUtf8& text);

private:
    void writeAll(const char* data, std::size_t length);

    int m_fd = -1;
    std::uint32_t m_flags = 0;
};

}  // namespace zad::base::system
