#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <QObject>

namespace Poker::cc
{

// The receiving side of CGuiCallMarshaller: the loader's window. `invokeMarshalled` always runs
// on the GUI thread.
class IGuiCallMarshaller
{
public:
    virtual int invokeMarshalled(int method, const std::vector<int>& arguments) = 0;

protected:
    ~IGuiCallMarshaller() = default;
};

// Carries a numbered call with a few int arguments from any thread to the GUI thread (the thread
// that constructed it) and, when asked, waits for the target's int answer. Calls of one posting
// thread run in posting order, waiting and queued alike. The GUI thread must never wait for a
// thread that may be blocked in a waiting call (the loader's window keeps its events turning).
class CGuiCallMarshaller : public QObject
{
    Q_OBJECT

public:
    // The target is not owned and must outlive the marshaller.
    explicit CGuiCallMarshaller(IGuiCallMarshaller* target);
    ~CGuiCallMarshaller() override;
    CGuiCallMarshaller(const CGuiCallMarshaller&) = delete;
    CGuiCallMarshaller& operator=(const CGuiCallMarshaller&) = delete;

    // The arguments up to the first 0 (callers shift values where 0 can occur). On the GUI thread
    // the target runs at once and its answer comes back, `wait` or not. From another thread the
    // call is queued: with `wait` this blocks until the GUI thread has run it and answers its
    // result; without, it answers 0 at once.
    int call(int method, bool wait, std::initializer_list<int> arguments);
    int callNoArguments(int method, bool wait) { return call(method, wait, {}); }

    // Forgets the target; later and still queued calls answer 0 (GUI thread).
    void clearTarget();

public slots:
    int invokeMarshalledMethod();
    void invokeMarshalledMethodQueued();

private:
    IGuiCallMarshaller* m_target;
    std::mutex m_lock;
    // A queued call; a waiting one's answer is written here under the lock.
    struct Pending
    {
        int method = 0;
        std::vector<int> arguments;
        std::shared_ptr<int> answer;
    };
    std::deque<Pending> m_queue;
};

}  // namespace Poker::cc
