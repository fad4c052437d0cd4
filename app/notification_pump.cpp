#include "app/notification_pump.h"

#include <vector>

#include "base/clock.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/table_event.h"
#include "services/table_window_key.h"

namespace Poker::cc
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

// Whole seconds, as the key and hold times are counted; 64 bits, never wrapping.
std::int64_t nowSeconds()
{
    return zad::base::clock::monotonicMs() / 1000;
}

// The window key of a TableEvent message; false for anything else, or an event without its
// "event" record.
bool tableEventKey(const Poker::cdm::CNotification& notification, CStringUtf8& key)
{
    const Poker::CMessage* message = notification.message();
    if (message == nullptr || message->type() != Poker::cdm::CClientDataModel::kTableEventType)
        return false;
    const Poker::CMessageDescriptor& descriptor = message->descriptor();
    if (!descriptor.hasField("event"))
        return false;
    const std::size_t index = descriptor.fieldIndex("event");
    if (index >= message->holderCount())
        return false;
    const auto* event = dynamic_cast<const Poker::CSelfHolder<Poker::CTableEvent>*>(&message->holder(index));
    if (event == nullptr)
        return false;
    const bool fastFold = notification.intValue("isFastFoldTable") != 0;
    key = Poker::gui::makeTableWindowKey(fastFold, event->value().m_tableId, false, event->value().m_playerEntryIdx);
    return true;
}

}  // namespace

CNotificationPump::CNotificationPump(Poker::cdm::CClientDataModel* model, bool ownThread)
    : CNotificationPumpBase(model, ownThread)
{
}

CNotificationPump::~CNotificationPump()
{
    // No pass may run the overrides while the members go.
    stopPump();
}

void CNotificationPump::registerKey(zad::base::CCriticalSection& lock, KeyTimes& keys, const CStringUtf8& key)
{
    CCriticalSectionLock guard(lock);
    const std::int64_t now = nowSeconds();
    keys[key] = now;
    for (auto entry = keys.begin(); entry != keys.end();)
    {
        if (now - entry->second >= kWindowKeyLifetimeSeconds)
            entry = keys.erase(entry);
        else
            ++entry;
    }
}

void CNotificationPump::markTableWindowOpened(const CStringUtf8& key)
{
    registerKey(m_openedLock, m_opened, key);
    // A window opened again after it closed: its close no longer drops what is held for it.
    CCriticalSectionLock guard(m_closedLock);
    m_closed.erase(key);
}

void CNotificationPump::markTableWindowClosed(const CStringUtf8& key)
{
    registerKey(m_closedLock, m_closed, key);
}

bool CNotificationPump::isTableWindowOpened(const CStringUtf8& key) const
{
    CCriticalSectionLock guard(m_openedLock);
    return m_opened.count(key) != 0;
}

bool CNotificationPump::isTableWindowClosed(const CStringUtf8& key) const
{
    CCriticalSectionLock guard(m_closedLock);
    return m_closed.count(key) != 0;
}

bool CNotificationPump::defer(std::unique_ptr<Poker::cdm::CNotification>& notification)
{
    CStringUtf8 key;
    if (!tableEventKey(*notification, key))
        return false;
    auto held = m_held.find(key);
    // An event of an open window passes, unless older events of that window still wait: the
    // window may have opened since this pass last looked, and the older ones go first.
    if (isTableWindowOpened(key) && (held == m_held.end() || held->second.empty()))
        return false;
    if (held == m_held.end())
        held = m_held.emplace(key, std::deque<HeldItem>()).first;
    held->second.push_back(HeldItem{nowSeconds(), std::move(notification)});
    return true;
}

std::unique_ptr<Poker::cdm::CNotification> CNotificationPump::takeDeferred()
{
    if (m_held.empty())
        return nullptr;
    const std::int64_t now = nowSeconds();
    std::unique_ptr<Poker::cdm::CNotification> released;
    std::vector<decltype(m_held)::iterator> dropped;
    for (auto entry = m_held.begin(); entry != m_held.end(); ++entry)
    {
        std::deque<HeldItem>& items = entry->second;
        if (!isTableWindowOpened(entry->first))
        {
            if (!items.empty() && now - items.front().heldAt > kHoldTimeSeconds)
                dropped.push_back(entry);
            continue;
        }
        // Opened and closed again: what is held is for a window that is gone.
        if (isTableWindowClosed(entry->first))
        {
            dropped.push_back(entry);
            continue;
        }
        if (items.empty())
        {
            dropped.push_back(entry);
            continue;
        }
        released = std::move(items.front().notification);
        items.pop_front();
        if (items.empty())
            dropped.push_back(entry);
        break;
    }
    for (auto entry : dropped)
        m_held.erase(entry);
    return released;
}

}  // namespace Poker::cc
