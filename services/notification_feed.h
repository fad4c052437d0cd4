#pragma once

#include <memory>

class QObject;

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::cc
{

// What a notification sink needs of the notification pump, which lives in the application
// core above the services: the pump queues each notification once per subscribed sink object
// and wakes the object with a queued call of its slot "handleCdmNotification()", which fetches
// the oldest one with takeNotification. GUI thread.
class INotificationFeed
{
public:
    using NotificationRef = std::shared_ptr<const Poker::cdm::CNotification>;

    virtual ~INotificationFeed() = default;

    virtual void subscribe(QObject* sink) = 0;
    // Drops the sink's queued notifications with it.
    virtual void unsubscribe(QObject* sink) = 0;
    // The sink's oldest queued notification, or null.
    virtual NotificationRef takeNotification(QObject* sink) = 0;
};

}  // namespace Poker::cc
