#include "app/notification_pump_base.h"

#include <chrono>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QObject>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/string_utf8.h"
#include "base/system/type_name.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"

namespace Poker::cc
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

logging::CLogger& pumpLogger()
{
    static logging::CLogger logger("CC.NotificationPumpBase");
    return logger;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const logging::CLogger& g_pumpLogger = pumpLogger();

void logListenerFailure(const std::exception* error) noexcept
{
    try
    {
        if (pumpLogger().level() > logging::kLevelWarn)
            return;
        CStringUtf8 text("Exception in notification handle");
        zad::base::system::appendCaught(text, error);
        pumpLogger().log(logging::kLevelWarn, text.c_str());
    }
    catch (...)
    {
        // A failing log line must not stop the delivery.
    }
}

}  // namespace

CNotificationPumpBase::CNotificationPumpBase(Poker::cdm::CClientDataModel* model, bool ownThread)
    : m_model(model), m_ownThread(ownThread)
{
    // The category exists from the start, so the logging configuration reaches it.
    pumpLogger();
}

void CNotificationPumpBase::startPasses()
{
    // Only now, not in the constructor: a thread that called work while a derived pump was
    // still being constructed would read its half-built object.
    if (m_stop.load())
        return;
    if (m_ownThread)
    {
        m_thread = std::make_unique<zad::base::system::CThread>(this);
        m_thread->start();
    }
    else if (m_model != nullptr)
    {
        m_model->setExternalWorker(this);
        m_registered = true;
    }
}

CNotificationPumpBase::~CNotificationPumpBase()
{
    stopPump();
    CCriticalSectionLock lock(m_lock);
    m_listeners.clear();
    m_subscribers.clear();
    m_sinkQueues.clear();
}

void CNotificationPumpBase::stopPump() noexcept
{
    m_stop.store(true);
    if (m_detached)
        return;
    m_detached = true;
    try
    {
        if (m_thread)
        {
            if (m_thread->isStarted())
                m_thread->join();
            m_thread->close();
        }
        else if (m_registered)
        {
            // Waits for a pass the worker thread is running now, so none overlaps what follows.
            m_model->setExternalWorker(nullptr);
        }
    }
    catch (const std::exception& error)
    {
        try
        {
            CStringUtf8 text("Stopping the notification pump failed.");
            zad::base::system::appendCaught(text, &error);
            pumpLogger().log(logging::kLevelError, text.c_str());
        }
        catch (...)
        {
        }
    }
}

std::int32_t CNotificationPumpBase::run()
{
    while (!m_stop.load())
    {
        work();
        std::this_thread::sleep_for(std::chrono::milliseconds(kPassPauseMs));
    }
    return 0;
}

std::unique_ptr<Poker::cdm::CNotification> CNotificationPumpBase::takeDeferred()
{
    return nullptr;
}

bool CNotificationPumpBase::defer(std::unique_ptr<Poker::cdm::CNotification>&)
{
    return false;
}

std::unique_ptr<Poker::cdm::CNotification> CNotificationPumpBase::nextNotification()
{
    if (auto deferred = takeDeferred())
        return deferred;
    if (m_model == nullptr)
        return nullptr;
    // The queue's own lock only, never while the pump's lock is held.
    while (auto notification = m_model->notifications().take())
    {
        if (!defer(notification))
            return notification;
    }
    return nullptr;
}

void CNotificationPumpBase::work()
{
    while (!m_stop.load() && !m_holding.load())
    {
        std::unique_ptr<Poker::cdm::CNotification> taken = nextNotification();
        if (!taken)
            return;
        deliver(NotificationRef(std::move(taken)));
    }
}

void CNotificationPumpBase::deliver(const NotificationRef& notification)
{
    m_wake.clear();
    {
        CCriticalSectionLock lock(m_lock);
        for (INotificationListener* listener : m_listeners)
        {
            try
            {
                listener->handleNotification(*notification);
            }
            catch (const std::exception& error)
            {
                logListenerFailure(&error);
            }
            catch (...)
            {
                logListenerFailure(nullptr);
            }
        }
        auto queue = m_sinkQueues.begin();
        for (auto& [key, subscriber] : m_subscribers)
        {
            // A sink that is gone gets nothing more; it is dropped below.
            if (!subscriber.object.isNull())
            {
                // Both maps are ordered by the same key: walk them together.
                while (queue != m_sinkQueues.end() && queue->first < key)
                    ++queue;
                if (queue == m_sinkQueues.end() || queue->first != key)
                    queue = m_sinkQueues.emplace_hint(queue, key, std::deque<NotificationRef>());
                queue->second.push_back(notification);
            }
            m_wake.emplace_back(key, subscriber);
        }
    }
    for (auto& [key, subscriber] : m_wake)
    {
        QObject* sink = subscriber.object.data();
        if (sink == nullptr || !subscriber.slot.isValid() || !subscriber.slot.invoke(sink, Qt::QueuedConnection))
            unsubscribe(key);
    }
    m_wake.clear();
}

void CNotificationPumpBase::subscribe(QObject* sink)
{
    if (sink == nullptr)
        return;
    CCriticalSectionLock lock(m_lock);
    auto found = m_subscribers.find(sink);
    if (found != m_subscribers.end())
    {
        if (!found->second.object.isNull())
            return;
        // A new object at the address of one that is gone: it must not see the old queue.
        m_sinkQueues.erase(sink);
    }
    const QMetaObject* meta = sink->metaObject();
    const int index = meta->indexOfMethod("handleCdmNotification()");
    m_subscribers[sink] = Subscriber{QPointer<QObject>(sink), index >= 0 ? meta->method(index) : QMetaMethod()};
}

void CNotificationPumpBase::unsubscribe(QObject* sink)
{
    CCriticalSectionLock lock(m_lock);
    m_subscribers.erase(sink);
    m_sinkQueues.erase(sink);
}

CNotificationPumpBase::NotificationRef CNotificationPumpBase::takeNotification(QObject* sink)
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_sinkQueues.find(sink);
    if (found == m_sinkQueues.end())
        return nullptr;
    NotificationRef oldest = std::move(found->second.front());
    found->second.pop_front();
    if (found->second.empty())
        m_sinkQueues.erase(found);
    return oldest;
}

void CNotificationPumpBase::hold()
{
    CCriticalSectionLock lock(m_lock);
    ++m_holdCount;
    m_holding.store(true);
}

void CNotificationPumpBase::release()
{
    bool first = false;
    {
        CCriticalSectionLock lock(m_lock);
        --m_holdCount;
        if (m_holdCount <= 0)
        {
            m_holdCount = 0;
            m_holding.store(false);
            first = !m_passesStarted;
            m_passesStarted = true;
        }
    }
    if (first)
        startPasses();
}

void CNotificationPumpBase::addListener(INotificationListener* listener)
{
    if (listener == nullptr)
        return;
    CCriticalSectionLock lock(m_lock);
    m_listeners.insert(listener);
}

void CNotificationPumpBase::removeListener(INotificationListener* listener)
{
    CCriticalSectionLock lock(m_lock);
    m_listeners.erase(listener);
}

}  // namespace Poker::cc
