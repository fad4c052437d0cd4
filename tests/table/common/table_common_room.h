#pragma once

// What the room tests of the common class share: a worker that drains the data model's queue
// (no pump runs) and a wait that lets the window's events run while the room answers.

#include <chrono>
#include <functional>
#include <thread>

#include <QCoreApplication>

#include "datamodel/client_data_model.h"
#include "datamodel/external_worker.h"
#include "datamodel/notification.h"

namespace commontest
{

class DrainingWorker : public Poker::cdm::IExternalWorker
{
public:
    explicit DrainingWorker(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        while (auto note = m_model.notifications().take())
        {
        }
    }

private:
    Poker::cdm::CClientDataModel& m_model;
};

// True once the condition holds, polled between rounds of the event loop; false after the
// deadline.
inline bool eventually(const std::function<bool()>& condition, int deadlineMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

}  // namespace commontest
