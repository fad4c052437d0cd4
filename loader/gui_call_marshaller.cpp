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

    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queue.emplace_back(method, std::move(list));
    }
    // Each posted slot call takes exactly one queued call, so the order of posting is kept.
    if (wait)
    {
        int result = 0;
        QMetaObject::invokeMethod(this, "invokeMarshalledMethod", Qt::BlockingQueuedConnection,
                                  Q_RETURN_ARG(int, result));
        return result;
    }
    QMetaObject::invokeMethod(this, "invokeMarshalledMethodQueued", Qt::QueuedConnection);
    return 0;
}

int CGuiCallMarshaller::invokeMarshalledMethod()
{
    std::pair<int, std::vector<int>> pending;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_queue.empty())
            return 0;
        pending = std::move(m_queue.front());
        m_queue.pop_front();
    }
    // The target runs without the lock: it may post calls of its own.
    return m_target ? m_target->invokeMarshalled(pending.first, pending.second) : 0;
}

void CGuiCallMarshaller::invokeMarshalledMethodQueued()
{
    invokeMarshalledMethod();
}

}  // namespace Poker::cc
