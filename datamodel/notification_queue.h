#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "base/critical_section.h"
#include "base/no_copy.h"

namespace Poker::cdm
{

class CNotification;

// The data model's first-in first-out queue of notifications: producers on any thread push,
// the notification pump takes them from the front on the worker thread. The queue owns what it
// holds and deletes, undelivered, whatever is left when it goes. Its lock is taken only for one
// append or one removal and nothing is called under it. It has no bound by design: a program
// without user interface attaches an external worker that drains it.
class CNotificationQueue : private zad::base::NoCopy
{
public:
    CNotificationQueue();
    ~CNotificationQueue();

    // Appends at the back; the queue takes ownership. A null notification is ignored.
    void push(std::unique_ptr<CNotification> notification);
    // Creates a notification of that type without parameters and pushes it.
    void post(std::int32_t type);
    // Removes and returns the oldest notification, or null when the queue is empty.
    std::unique_ptr<CNotification> take();

    std::size_t size() const;

private:
    mutable zad::base::CCriticalSection m_lock;
    std::deque<std::unique_ptr<CNotification>> m_items;
};

}  // namespace Poker::cdm
