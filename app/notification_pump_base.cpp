#include "app/notification_pump_base.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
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

const QEvent::Type kRelayWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

// Calls the queued slots on the GUI thread. The pump's destructor clears m_pump under m_lock, so
// a wake-up that arrives later, or a slot that destroys the pump, ends the run.
class CNotificationPumpBase::Relay : public QObject
{
public:
    explicit Relay(CNotificationPumpBase* pump) : m_pump(pump) {}

    bool event(QEvent* event) override
    {
        if (event->type() != kRelayWakeEvent)
            return QObject::event(event);
        zad::base::callGuarded(pumpLogger(), "CNotificationPumpBase::Relay::event", [this] {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            if (m_pump == nullptr)
                return;
            ++m_depth;
            try
            {
                m_pump->runQueuedCalls(*this);
            }
            catch (...)
            {
                --m_depth;
                throw;
            }
            --m_depth;
        });
        return true;
    }

    // Recursive: a slot's nested event loop runs the relay again on the same thread.
    std::recursive_mutex m_lock;
    CNotificationPumpBase* m_pump;
    int m_depth = 0;  // runs on the stack now
};

CNotificationPumpBase::CNotificationPumpBase(Poker::cdm::CClientDataModel* model, bool ownThread)
    : m_model(model), m_ownThread(ownThread)
{
    // The category exists from the start, so the logging configuration reaches it.
    pumpLogger();
    // The pump may be made on the model's worker thread, which runs no event loop: the relay
    // belongs to the GUI thread.
    m_relay = new Relay(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        m_relay->moveToThread(application->thread());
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
    bool deleteNow = false;
    {
        // Waits for a run on another thread; on the relay's own thread (a slot destroying the
        // pump) the run sees the null pointer when the slot returns.
        std::lock_guard<std::recursive_mutex> guard(m_relay->m_lock);
        m_relay->m_pump = nullptr;
        if (m_relay->m_depth > 0 || m_relay->thread() != QThread::currentThread())
            m_relay->deleteLater();
        else
            deleteNow = true;
    }
    // Not under the guard: the lock is the relay's own.
    if (deleteNow)
        delete m_relay;
    CCriticalSectionLock lock(m_lock);
    m_listeners.clear();
    m_subscribers.clear();
    m_sinkQueues.clear();
    m_queuedCalls.clear();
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
    bool queued = false;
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
        for (auto subscriber = m_subscribers.begin(); subscriber != m_subscribers.end();)
        {
            const QObject* key = subscriber->first;
            // A sink that is gone gets nothing more and is dropped with its queue.
            if (subscriber->second->object.isNull() || !subscriber->second->slot.isValid())
            {
                m_sinkQueues.erase(subscriber->first);
                queue = m_sinkQueues.lower_bound(subscriber->first);
                subscriber = m_subscribers.erase(subscriber);
                continue;
            }
            // Both maps are ordered by the same key: walk them together.
            while (queue != m_sinkQueues.end() && queue->first < key)
                ++queue;
            if (queue == m_sinkQueues.end() || queue->first != key)
                queue = m_sinkQueues.emplace_hint(queue, subscriber->first, std::deque<NotificationRef>());
            queue->second.push_back(notification);
            m_queuedCalls.push_back(subscriber->second);
            queued = true;
            ++subscriber;
        }
    }
    if (queued)
        wakeRelay();
}

void CNotificationPumpBase::wakeRelay()
{
    if (!m_wakePosted.exchange(true))
        QCoreApplication::postEvent(m_relay, new QEvent(kRelayWakeEvent));
}

void CNotificationPumpBase::runQueuedCalls(Relay& relay)
{
    m_wakePosted.store(false);
    std::size_t budget = 0;
    {
        CCriticalSectionLock lock(m_lock);
        budget = m_queuedCalls.size();
    }
    for (; budget > 0; --budget)
    {
        std::shared_ptr<const Subscriber> call;
        bool more = false;
        {
            CCriticalSectionLock lock(m_lock);
            if (m_queuedCalls.empty())
                return;
            call = std::move(m_queuedCalls.front());
            m_queuedCalls.pop_front();
            more = !m_queuedCalls.empty();
        }
        // Before the call: a nested event loop inside it goes on with the rest.
        if (more)
            wakeRelay();
        if (!call)
            continue;  // unsubscribed since
        QObject* sink = call->object.data();
        if (sink == nullptr)
            continue;  // deleted since; the next pass drops its subscription
        const Qt::ConnectionType connection =
            sink->thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::QueuedConnection;
        call->slot.invoke(sink, connection);
        // The slot may have destroyed the pump.
        if (relay.m_pump == nullptr)
            return;
    }
}

void CNotificationPumpBase::subscribe(QObject* sink)
{
    if (sink == nullptr)
        return;
    CCriticalSectionLock lock(m_lock);
    auto found = m_subscribers.find(sink);
    if (found != m_subscribers.end())
    {
        if (!found->second->object.isNull())
            return;
        // A new object at the address of one that is gone: it must not see the old queue.
        m_sinkQueues.erase(sink);
    }
    const QMetaObject* meta = sink->metaObject();
    const int index = meta->indexOfMethod("handleCdmNotification()");
    m_subscribers[sink] = std::make_shared<const Subscriber>(
        Subscriber{QPointer<QObject>(sink), index >= 0 ? meta->method(index) : QMetaMethod()});
}

void CNotificationPumpBase::unsubscribe(QObject* sink)
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_subscribers.find(sink);
    if (found != m_subscribers.end())
    {
        // The calls still queued for the dropped notifications go with them: a window that
        // closed would be called for nothing. Emptied in place, each still counts against the
        // budget of the wake-up that began before.
        for (std::shared_ptr<const Subscriber>& call : m_queuedCalls)
            if (call == found->second)
                call.reset();
        m_subscribers.erase(found);
    }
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
