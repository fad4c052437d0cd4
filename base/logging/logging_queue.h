#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "base/logging/logging_item.h"

namespace zad::base::logging
{

// First-in first-out list of log lines for many producers and one consumer: producers take the
// tail lock only, the consumer the head lock, and the consumer takes the tail lock once per
// batch (it keeps a snapshot of the newest filled node and pops up to it).
class CLoggingQueueData
{
public:
    struct node
    {
        CLoggingItemPtr item;
        std::uint32_t ticket = 0;
        std::shared_ptr<node> next;
    };

    CLoggingQueueData();
    ~CLoggingQueueData();
    CLoggingQueueData(const CLoggingQueueData&) = delete;
    CLoggingQueueData& operator=(const CLoggingQueueData&) = delete;

    // `ticket` is the line's number, handed back with it.
    void push(CLoggingItemPtr item, std::uint32_t ticket = 0);
    bool tryPop(CLoggingItemPtr& out);
    bool tryPop(CLoggingItemPtr& out, std::uint32_t& ticket);

private:
    std::mutex m_headLock;
    std::mutex m_tailLock;
    std::shared_ptr<node> m_head;
    std::shared_ptr<node> m_tail;
    std::shared_ptr<node> m_lastFilled;
    std::shared_ptr<node> m_snapshot;
};

// One of the manager's four queues of the asynchronous mode.
class CLoggingQueue
{
public:
    CLoggingQueue();
    ~CLoggingQueue();

    void push(CLoggingItemPtr item, std::uint32_t ticket = 0) { m_data->push(std::move(item), ticket); }
    bool tryPop(CLoggingItemPtr& out) { return m_data->tryPop(out); }
    bool tryPop(CLoggingItemPtr& out, std::uint32_t& ticket) { return m_data->tryPop(out, ticket); }

private:
    std::unique_ptr<CLoggingQueueData> m_data;
};

}  // namespace zad::base::logging
