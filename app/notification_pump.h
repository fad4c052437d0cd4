#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "app/notification_pump_base.h"
#include "base/critical_section.h"
#include "base/string_utf8.h"

namespace Poker::cc
{

// The client's notification pump. Over the pump base it holds back the TableEvent messages of
// a table whose window is not open yet, so that a window opened for a table the server already
// talks about sees its first events: they come out in arrival order, one per delivery round,
// as soon as the window is registered, before any later event of that table. Events of a
// window that never opens are dropped once the oldest is more than 10 s old; those of a closed
// window are dropped. The application manager creates it with the data model (on the model's
// worker thread) and owns it.
//
// The held events are touched only by the thread that runs work; the opened and closed window
// keys, written on the GUI thread, have a lock each, and no two of the pump's locks are ever
// held together.
class CNotificationPump : public CNotificationPumpBase
{
public:
    CNotificationPump(Poker::cdm::CClientDataModel* model, bool ownThread);
    ~CNotificationPump() override;

    // GUI thread: a table window was created / destroyed under that key
    // (Poker::gui::makeTableWindowKey). Registering any key forgets the keys of both kinds
    // registered 600 s or more before. Opening a key again clears its close.
    void markTableWindowOpened(const zad::base::CStringUtf8& key);
    void markTableWindowClosed(const zad::base::CStringUtf8& key);
    bool isTableWindowOpened(const zad::base::CStringUtf8& key) const;

    // Keys of held entries (tests and diagnostics; the thread that runs work).
    std::size_t heldKeyCount() const noexcept { return m_held.size(); }

    static constexpr std::int64_t kWindowKeyLifetimeSeconds = 600;
    static constexpr std::int64_t kHoldTimeSeconds = 10;

protected:
    // The oldest held event of a window now open, or null; drops the entries that are due.
    std::unique_ptr<Poker::cdm::CNotification> takeDeferred() override;
    // Keeps a TableEvent of a window not open yet.
    bool defer(std::unique_ptr<Poker::cdm::CNotification>& notification) override;

private:
    using KeyTimes = std::unordered_map<zad::base::CStringUtf8, std::int64_t>;
    struct HeldItem
    {
        std::int64_t heldAt;  // whole seconds of the monotonic clock
        std::unique_ptr<Poker::cdm::CNotification> notification;
    };

    static void registerKey(zad::base::CCriticalSection& lock, KeyTimes& keys, const zad::base::CStringUtf8& key);
    bool isTableWindowClosed(const zad::base::CStringUtf8& key) const;

    mutable zad::base::CCriticalSection m_openedLock;
    KeyTimes m_opened;
    mutable zad::base::CCriticalSection m_closedLock;
    KeyTimes m_closed;
    std::unordered_map<zad::base::CStringUtf8, std::deque<HeldItem>> m_held;
};

}  // namespace Poker::cc
