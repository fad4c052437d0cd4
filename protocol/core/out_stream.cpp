/*
 * Finishes the writes that the inline fast paths hand over: those to a standard stream, those
 * larger than the remaining room and those after a failure. A failed write sets a flag that is not
 * cleared here, so a caller may write a whole message and ask failed() once at the end.
 */
#include "protocol/core/out_stream.h"

#include <ostream>

namespace Poker
{

COutStream::COutStream(void* data, std::size_t capacity, std::uint32_t version) noexcept
    : m_version(version),
      m_begin(static_cast<char*>(data)),
      m_pos(static_cast<char*>(data)),
      m_end(static_cast<char*>(data) + (data != nullptr ? capacity : 0))
{
}

COutStream::COutStream(std::ostream& out, std::uint32_t version) noexcept : m_version(version), m_stream(&out) {}

COutStream::~COutStream() = default;

void COutStream::writeSlow(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    if (failed())
    {
        m_failed = true;
        return;
    }
    if (m_stream == nullptr)
    {
        // With 3 bytes of room, a 5-byte write stores 3, leaves no room and fails the stream;
        // bytesWritten() counts those 3.
        const std::size_t room = static_cast<std::size_t>(m_end - m_pos);
        const std::size_t stored = count < room ? count : room;
        if (stored != 0)
            std::memcpy(m_pos, buffer, stored);
        m_pos += stored;
        if (stored < count)
            m_failed = true;
        return;
    }
    m_stream->write(static_cast<const char*>(buffer), static_cast<std::streamsize>(count));
    if (m_stream->good())
        m_streamCount += static_cast<std::uint32_t>(count);
    else
        m_failed = true;
}

bool COutStream::failed() const noexcept
{
    return m_failed || (m_stream != nullptr && !m_stream->good());
}

std::uint32_t COutStream::bytesWritten() const noexcept
{
    if (m_stream != nullptr)
        return m_streamCount;
    return static_cast<std::uint32_t>(m_pos - m_begin);
}

}  // namespace Poker
