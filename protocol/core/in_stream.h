#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>

#include "base/no_copy.h"

namespace Poker
{

// Protocol input stream: the bytes of one received message (or of an in-process copy) plus the
// peer's protocol version, which the version-gated fields compare with their thresholds.
// Over a memory block it reads in place, without copying; the block belongs to the caller.
// A read past the end delivers the bytes that remain and fails the stream; a failed stream
// delivers nothing more. Serializers do not test the state; the framer does, after a message.
class CInStream : private zad::base::NoCopy
{
public:
    // Input over the `length` bytes at `data`.
    CInStream(const void* data, std::size_t length, std::uint32_t version) noexcept;
    // Input over an existing standard stream, which the wrapper does not own.
    CInStream(std::istream& in, std::uint32_t version) noexcept;
    ~CInStream();

    std::uint32_t version() const noexcept { return m_version; }

    // Reads up to `count` bytes into `buffer` and returns how many were delivered; fewer than
    // `count` fails the stream.
    std::size_t read(void* buffer, std::size_t count)
    {
        if (m_stream == nullptr && !m_failed && count <= static_cast<std::size_t>(m_end - m_pos))
        {
            if (count != 0)
            {
                std::memcpy(buffer, m_pos, count);
                m_pos += count;
            }
            return count;
        }
        return readSlow(buffer, count);
    }

    // True when the byte was read.
    bool readByte(std::uint8_t& byte)
    {
        if (m_stream == nullptr && !m_failed && m_pos != m_end)
        {
            byte = static_cast<std::uint8_t>(*m_pos++);
            return true;
        }
        return readSlow(&byte, 1) == 1;
    }

    // Over a memory block: hands out up to `count` bytes in place (in `data`) and consumes them;
    // fewer than `count` fails the stream. Over a standard stream it returns 0 and consumes
    // nothing (`data` is null), so the caller falls back to read().
    std::size_t readInPlace(const char*& data, std::size_t count) noexcept;
    bool readsInPlace() const noexcept { return m_stream == nullptr; }

    // Bytes known to remain: the rest of the memory block, 0 over a standard stream. Lets readers
    // size a container by the data actually there rather than by a received count.
    std::size_t remainingHint() const noexcept
    {
        return m_stream == nullptr && !m_failed ? static_cast<std::size_t>(m_end - m_pos) : 0;
    }

    // True once the data ended, a read failed or malformed data was met.
    bool failed() const noexcept { return m_failed || (m_stream != nullptr && streamFailed()); }
    // Marks the stream failed: the data is malformed (a number that does not end, a length out of
    // range), and nothing more should be read from it.
    void fail() noexcept;

    // Bytes consumed so far.
    std::uint32_t bytesRead() const noexcept;

private:
    std::size_t readSlow(void* buffer, std::size_t count);
    bool streamFailed() const noexcept;

    std::uint32_t m_version;
    bool m_failed = false;
    const char* m_begin = nullptr;
    const char* m_pos = nullptr;
    const char* m_end = nullptr;
    std::istream* m_stream = nullptr;
    std::uint32_t m_streamCount = 0;
};

}  // namespace Poker
