#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include <QMetaMethod>
#include <QPointer>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/system/runnable.h"
#include "base/system/thread.h"
#include "datamodel/external_worker.h"
#include "services/notification_feed.h"

class QObject;

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{

// Called synchronously on the pump's thread with every notification, under the pump's lock.
class INotificationListener
{
public:
    virtual ~INotificationListener() = default;
    virtual void handleNotification(const Poker::cdm::CNotification& notification) = 0;
};

// Moves the data model's notifications to the GUI thread. On the data model's worker thread (or
// on a thread of its own) it takes each notification out of the model's queue, appends a shared
// reference to the queue of every subscribed sink and queues a call of the sink's slot
// "handleCdmNotification"; the sink then fetches it on the GUI thread with takeNotification.
// One call per queued notification per sink, in the order they were queued (notification by
// notification, sink by sink).
//
// The calls are not posted one by one: every post wakes the GUI thread's event dispatcher (a
// descriptor write under GLib), which cost more than the rest of a pass. They go to one list that
// a relay object on the GUI thread works through, woken by one posted event at a time. A slot that
// runs a nested event loop (a modal box) leaves a wake posted behind it, so the other sinks go on
// receiving inside that loop. One wake-up handles at most the calls queued when it began, so a
// busy pump never starves the GUI thread's other events.
//
// The pump starts held once: nothing is delivered until release has matched every hold, so the
// first window sees every notification posted before it existed.
//
// A derived pump overrides takeDeferred and defer; its destructor must call stopPump first, so
// that no pass runs those overrides while the derived part is being destroyed.
class CNotificationPumpBase : public zad::base::system::IRunnable,
                              public Poker::cdm::IExternalWorker,
                              public INotificationFeed,
                              private zad::base::NoCopy
{
public:
    using NotificationRef = INotificationFeed::NotificationRef;

    // With ownThread false the pump becomes the model's external worker; with true it runs its
    // passes on a thread of its own (errors "create thread" / "resume thread" are raised). Either
    // begins with the first release that lifts the hold, when the derived pump is complete.
    CNotificationPumpBase(Poker::cdm::CClientDataModel* model, bool ownThread);
    ~CNotificationPumpBase() override;

    // Passes with a 20 ms pause between them until stopped (the own thread's body).
    std::int32_t run() override;
    // One delivery pass: delivers until the model's queue is empty, the pump is held or stopped.
    void work() override;

    // GUI thread side. subscribe ignores a sink already subscribed; unsubscribe drops the sink's
    // queue; takeNotification answers the sink's oldest notification or null.
    void subscribe(QObject* sink) override;
    void unsubscribe(QObject* sink) override;
    NotificationRef takeNotification(QObject* sink) override;
    void hold();
    void release();
    bool isHolding() const noexcept { return m_holding.load(); }

    void addListener(INotificationListener* listener);
    void removeListener(INotificationListener* listener);

    static constexpr int kPassPauseMs = 20;

protected:
    // A notification held back earlier and due now, or null. The base keeps nothing back.
    virtual std::unique_ptr<Poker::cdm::CNotification> takeDeferred();
    // True when the pump keeps the notification back for later (it then owns it).
    virtual bool defer(std::unique_ptr<Poker::cdm::CNotification>& notification);

    // Ends passes for good and waits for a running one: joins the own thread or clears the
    // model's external worker, which waits for a running work call. Idempotent; never throws.
    void stopPump() noexcept;

private:
    class Relay;

    void startPasses();
    std::unique_ptr<Poker::cdm::CNotification> nextNotification();
    void deliver(const NotificationRef& notification);
    // Posts a wake-up to the relay unless one is on its way.
    void wakeRelay();
    // GUI thread (the relay's): calls the slots queued before it began.
    void runQueuedCalls(Relay& relay);

    mutable zad::base::CCriticalSection m_lock;
    std::unique_ptr<zad::base::system::CThread> m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_holding{true};
    std::int32_t m_holdCount = 1;
    Poker::cdm::CClientDataModel* m_model;
    bool m_ownThread;
    bool m_passesStarted = false;  // under m_lock
    bool m_registered = false;     // the model's external worker; GUI thread
    bool m_detached = false;
    std::set<INotificationListener*> m_listeners;
    struct Subscriber
    {
        QPointer<QObject> object;  // null once the object is gone
        QMetaMethod slot;          // its "handleCdmNotification", looked up once
    };
    // Keyed by the object's address at subscription.
    std::map<QObject*, std::shared_ptr<const Subscriber>> m_subscribers;
    std::map<QObject*, std::deque<NotificationRef>> m_sinkQueues;
    // Slot calls not made yet, oldest first (under m_lock), one per notification in a sink's
    // queue: unsubscribing empties the sink's entries (null) along with its queue, and a deleted
    // sink's are skipped.
    std::deque<std::shared_ptr<const Subscriber>> m_queuedCalls;
    std::atomic<bool> m_wakePosted{false};
    // Lives on the thread of the application object (else the constructing thread); owned.
    Relay* m_relay = nullptr;
};

}  // namespace Poker::cc
