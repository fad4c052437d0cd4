/*
 * Guards a deque of owned messages with one lock per call; a sequence of calls, such as isEmpty
 * followed by pop, is not atomic as a whole.
 */
#include "protocol/records/message_list.h"

#include "protocol/core/message.h"

namespace Poker
{

CMessageList::CMessageList() = default;

CMessageList::~CMessageList()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    while (!m_messages.empty())
        m_messages.pop_front();
}

void CMessageList::push(std::unique_ptr<CMessage> message)
{
    // A stored null would make pop's answer look like an empty list.
    if (!message)
        return;
    zad::base::CCriticalSectionLock lock(m_lock);
    m_messages.push_back(std::move(message));
}

std::unique_ptr<CMessage> CMessageList::pop()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (m_messages.empty())
        return nullptr;
    std::unique_ptr<CMessage> message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

CMessage* CMessageList::front() const
{
    // The lock covers the look-up only, not later use of the returned pointer.
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_messages.empty() ? nullptr : m_messages.front().get();
}

bool CMessageList::isEmpty() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_messages.empty();
}

}  // namespace Poker
