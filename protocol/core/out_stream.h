#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>

#include "base/no_copy.h"

namespace Poker
{

// Protocol output stream: where a message (or an in-process copy) is serialized, plus the
// peer's protocol version that selects which version-gated fields are written.
// Over a memory block it writes in place and never grows it: a write beyond the capacity
// stores what fits and fails the stream. The block belongs to the caller.
class COutStream : private zad::base::NoCopy
{
public:
    // Output into the `capacity` bytes at `data`.
    COutStream(void* data, std::size_t capacity, std::uint32_t version) noexcept;
    // Output into an existing standard stream, which the wrapper does not own.
    COutStream(std::ostream& out, std::uint32_t version) noexcept;
    ~COutStream();

    std::uint32_t version() const noexcept { return m_version; }

    void write(const void* buffer, std::size_t count)
    {
        if (m_stream == nullptr && !m_failed && count <= static_cast<std::size_t>(m_end - m_pos))
        {
            if (count != 0)
            {
                std::memcpy(m_pos, buffer, count);
                m_pos += count;
            }
            return;
        }
        writeSlow(buffer, count);
    }

    void writeByte(std::uint8_t byte)
    {
        if (m_stream == nullptr && !m_failed && m_pos != m_end)
        {
            *m_pos++ = static_cast<char>(byte);
            return;
        }
        writeSlow(&byte, 1);
    }

    // Over a memory block with room for `count` more bytes: hands out the place of those bytes
    // and counts them as written, the caller filling every one. Otherwise (a standard stream, a
    // failed stream, too little room) null, and nothing changes.
    char* claimInPlace(std::size_t count) noexcept
    {
        if (m_stream == nullptr && !m_failed && count <= static_cast<std::size_t>(m_end - m_pos))
        {
            char* place = m_pos;
            m_pos += count;
            return place;
        }
        return nullptr;
    }

    // Bytes a memory block still has room for; 0 over a standard stream or once failed.
    std::size_t roomInPlace() const noexcept
    {
        return m_stream == nullptr && !m_failed ? static_cast<std::size_t>(m_end - m_pos) : 0;
    }

    // Gives back the last `count` bytes handed out by claimInPlace, unwritten.
    void unclaim(std::size_t count) noexcept { m_pos -= count; }

    // True once a write did not fit or the standard stream went bad.
    bool failed() const noexcept;
    // Bytes stored so far.
    std::uint32_t bytesWritten() const noexcept;

private:
    void writeSlow(const void* buffer, std::size_t count);

    std::uint32_t m_version;
    bool m_failed = false;
    char* m_begin = nullptr;
    char* m_pos = nullptr;
    char* m_end = nullptr;
    std::ostream* m_stream = nullptr;
    std::uint32_t m_streamCount = 0;
};

}  // namespace Poker
