#include "base/logging/logging_queue.h"

namespace zad::base::logging
{

CLoggingQueueData::CLoggingQueueData() : m_head(std::make_shared<node>()), m_tail(m_head) {}

CLoggingQueueData::~CLoggingQueueData()
{
    // Unlink node by node: releasing a long chain through its next references would recurse.
    std::shared_ptr<node> current = std::move(m_head);
    while (current)
    {
        std::shared_ptr<node> next = std::move(current->next);
        current = std::move(next);
    }
}

void CLoggingQueueData::push(CLoggingItemPtr item, std::uint32_t ticket)
{
    std::shared_ptr<node> fresh = std::make_shared<node>();
    std::lock_guard<std::mutex> lock(m_tailLock);
    m_tail->item = std::move(item);
    m_tail->ticket = ticket;
    m_tail->next = fresh;
    m_lastFilled = m_tail;
    m_tail = std::move(fresh);
}

bool CLoggingQueueData::tryPop(CLoggingItemPtr& out)
{
    std::uint32_t ignored = 0;
    return tryPop(out, ignored);
}

bool CLoggingQueueData::tryPop(CLoggingItemPtr& out, std::uint32_t& ticket)
{
    std::lock_guard<std::mutex> headLock(m_headLock);
    if (!m_snapshot)
    {
        {
            std::lock_guard<std::mutex> tailLock(m_tailLock);
            if (m_tail == m_head)
                m_lastFilled.reset();
            m_snapshot = m_lastFilled;
        }
        if (!m_snapshot)
            return false;
    }
    // Every node up to the snapshot was completed under the tail lock before the snapshot was
    // taken, so its item and next are safe to read here.
    out = std::move(m_head->item);
    ticket = m_head->ticket;
    std::shared_ptr<node> old = std::move(m_head);
    m_head = old->next;
    if (old == m_snapshot)
        m_snapshot.reset();
    return true;
}

CLoggingQueue::CLoggingQueue() : m_data(std::make_unique<CLoggingQueueData>()) {}

CLoggingQueue::~CLoggingQueue() = default;

}  // namespace zad::base::logging
