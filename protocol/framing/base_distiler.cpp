/*
 * Queues one framed message at a time: send writes the frame and offers it to the socket, and
 * later flush calls drain the remainder before another send is accepted.
 */
#include "protocol/framing/base_distiler.h"

#include "base/exception.h"
#include "base/net/socket.h"

namespace Poker
{

bool CBaseDistiler::hasPendingWrite()
{
    return m_writeBuffer.writePosition() != m_writeBuffer.readPosition();
}

void CBaseDistiler::flush(zad::base::net::ISocket& socket)
{
    const std::uint32_t unsent = m_writeBuffer.unreadSize();
    // If the socket takes 60 of 100 bytes, 40 stay for the next flush.
    if (unsent != 0)
        m_writeBuffer.consume(socket.send(m_writeBuffer.readPtr(), unsent));
    // Needed because send throws on nonzero positions, even equal ones with nothing left unsent.
    if (m_writeBuffer.empty())
        m_writeBuffer.clear();
}

void CBaseDistiler::send(zad::base::net::ISocket& socket, const CMessage& message)
{
    if (m_writeBuffer.writePosition() != 0 || m_writeBuffer.readPosition() != 0)
        throw zad::base::ELogicError("Wrong state of writeBuffer");
    write(message);
    flush(socket);
}

void CBaseDistiler::resetWrite()
{
    m_writeBuffer.clear();
}

}  // namespace Poker
