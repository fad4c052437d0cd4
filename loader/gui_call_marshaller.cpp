#include "loader/gui_call_marshaller.h"

#include <QThread>

namespace Poker::cc
{

CGuiCallMarshaller::CGuiCallMarshaller(IGuiCallMarshaller* target) : m_target(target) {}

CGuiCallMarshaller::~CGuiCallMarshaller()
{
    m_target = nullptr;
}

void CGuiCallMarshaller::clearTarget()
{
    m_target = nullptr;
}

int CGuiCallMarshaller::call(int method, bool wait, std::initializer_list<int> arguments)
{
    std::vector<int> list;
    for (int argument : arguments)
    {
        if (argument == 0)
            break;
        list.push_back(argument);
    }
    if (QThread::currentThread() == thread())
        return m_target ? m_target->invokeMarshalled(method, list) : 0;

    // A waiting call's answer comes back through the queue's lock, as the call went: Qt hands a
    // blocking call's return value over under its own semaphore, which the thread checks cannot see.
    auto answer = wait ? std::make_shared<int>(0) : nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back(Pending{method, std::move(list), answer});
    }
    // Each posted slot call takes exactly one queued call, so the order of posting is kept.
    if (wait)
    {
        // The slot without a return value: its call reads nothing on this thread's stack.
        QMetaObject::invokeMethod(this, "invokeMarshalledMethodQueued", Qt::BlockingQueuedConnection);
        std::lock_guard<std::mutex> lock(m_lock);
        return *answer;
    }
    QMetaObject::invokeMethod(this, "invokeMarshalledMethodQueued", Qt::QueuedConnection);
    return 0;
}

int CGuiCallMarshaller::invokeMarshalledMethod()
{
    Pending pending;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_queue.empty())
            return 0;
        pending = std::move(m_queue.front());
        m_queue.pop_front();
    }
    // The target runs without the lock: it may post calls of its own.
    const int result = m_target ? m_target->invokeMarshalled(pending.method, pending.arguments) : 0;
    if (pending.answer)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        *pending.answer = result;
    }
    return result;
}

void CGuiCallMarshaller::invokeMarshalledMethodQueued()
{
    invokeMarshalledMethod();
}

}  // namespace Poker::cc
