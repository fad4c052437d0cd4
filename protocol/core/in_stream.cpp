/*
 * Serves reads from either a caller's memory block, by moving a cursor towards its end, or a
 * wrapped standard stream. The inline reads in the header handle the plain memory case and leave
 * short reads, failed streams and standard streams to the slow path here. Both sources share one
 * failure flag, which no function here clears.
 */
#include "protocol/core/in_stream.h"

#include <istream>

namespace Poker
{

// Null data gives an empty range whatever the length, so the first non-empty read fails.
CInStream::CInStream(const void* data, std::size_t length, std::uint32_t version) noexcept
    : m_version(version),
      m_begin(static_cast<const char*>(data)),
      m_pos(static_cast<const char*>(data)),
      m_end(static_cast<const char*>(data) + (data != nullptr ? length : 0))
{
}

CInStream::CInStream(std::istream& in, std::uint32_t version) noexcept : m_version(version), m_stream(&in) {}

CInStream::~CInStream() = default;

std::size_t CInStream::readSlow(void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    if (failed())
    {
        m_failed = true;
        return 0;
    }
    if (m_stream == nullptr)
    {
        // With 3 bytes left and 4 asked for, 3 are copied, the cursor reaches the end, the stream
        // fails and 3 is returned.
        const std::size_t available = static_cast<std::size_t>(m_end - m_pos);
        const std::size_t taken = count < available ? count : available;
        if (taken != 0)
            std::memcpy(buffer, m_pos, taken);
        m_pos += taken;
        if (taken < count)
            m_failed = true;
        return taken;
    }
    m_stream->read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    const std::size_t taken = static_cast<std::size_t>(m_stream->gcount());
    m_streamCount += static_cast<std::uint32_t>(taken);
    if (taken < count || !m_stream->good())
        m_failed = true;
    return taken;
}

std::size_t CInStream::readInPlace(const char*& data, std::size_t count) noexcept
{
    data = nullptr;
    // A zero count returns before the cursor moves and leaves the state unchanged.
    if (m_stream != nullptr || count == 0)
        return 0;
    if (m_failed)
        return 0;
    const std::size_t available = static_cast<std::size_t>(m_end - m_pos);
    const std::size_t taken = count < available ? count : available;
    data = m_pos;
    m_pos += taken;
    if (taken < count)
        m_failed = true;
    return taken;
}

bool CInStream::streamFailed() const noexcept
{
    return !m_stream->good();
}

void CInStream::fail() noexcept
{
    m_failed = true;
    if (m_stream != nullptr)
        m_stream->setstate(std::ios_base::failbit);
}

std::uint32_t CInStream::bytesRead() const noexcept
{
    if (m_stream != nullptr)
        return m_streamCount;
    return static_cast<std::uint32_t>(m_pos - m_begin);
}

}  // namespace Poker
