/*
 * Backs send and recv with two memory buffers: send takes everything it is given, while recv hands
 * out what is buffered and reports zero once nothing is left.
 */
#include "protocol/framing/memory_buffered_fake_socket.h"

#include <cstring>

#include "base/exception.h"

namespace Poker
{

CMemoryBufferedFakeSocket::~CMemoryBufferedFakeSocket() = default;

std::uint32_t CMemoryBufferedFakeSocket::send(const void* bytes, std::uint32_t count)
{
    m_output.append(bytes, count);
    return count;
}

std::uint32_t CMemoryBufferedFakeSocket::recv(void* buffer, std::uint32_t count)
{
    const std::uint32_t available = m_input.unreadSize();
    const std::uint32_t taken = count < available ? count : available;
    if (taken != 0)
    {
        std::memcpy(buffer, m_input.readPtr(), taken);
        m_input.consume(taken);
    }
    // A drained buffer is reset, so the next payload starts at its front and no pool block stays
    // borrowed.
    if (m_input.empty())
        m_input.clear();
    return taken;
}

std::shared_ptr<zad::base::net::ISocket> CMemoryBufferedFakeSocket::accept()
{
    throw zad::base::ELogicError("should never be called");
}

}  // namespace Poker
