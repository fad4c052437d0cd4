#pragma once

// The GUI thread's live QObjects, counted through Qt's object hooks while one counter lives: what
// a window leaves behind when it closes shows as objects still counted.

#include <atomic>
#include <mutex>
#include <unordered_set>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

// Qt's hook table (qhooks_p.h), which Qt Core exports for tools that follow its objects.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace zad::test
{

// The hooks are called on whichever thread makes or destroys an object: an object counts from
// its making on the GUI thread until it is destroyed, on any thread (a texture made for the
// window and let go by the renderer's thread, an object moved elsewhere). Objects made on other
// threads (the scripted room's connections, the QML loader's) are left out even where the GUI
// thread destroys them, so that where a piece of work ran does not move the count.
class LiveObjects
{
public:
    LiveObjects()
    {
        s_gui = QCoreApplication::instance()->thread();
        m_previousAdd = qtHookData[kAddQObject];
        m_previousRemove = qtHookData[kRemoveQObject];
        qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects()
    {
        qtHookData[kAddQObject] = m_previousAdd;
        qtHookData[kRemoveQObject] = m_previousRemove;
        const std::lock_guard<std::mutex> lock(s_lock);
        s_live.clear();
    }
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;
    // Made on the GUI thread since the counter was installed and not destroyed yet.
    static long count()
    {
        const std::lock_guard<std::mutex> lock(s_lock);
        return static_cast<long>(s_live.size());
    }

private:
    // Qt's hook slots (QHooks::AddQObject, QHooks::RemoveQObject).
    static constexpr int kAddQObject = 3;
    static constexpr int kRemoveQObject = 4;
    static void added(QObject* object)
    {
        if (QThread::currentThread() != s_gui.load())
            return;
        const std::lock_guard<std::mutex> lock(s_lock);
        s_live.insert(object);
    }
    static void removed(QObject* object)
    {
        const std::lock_guard<std::mutex> lock(s_lock);
        s_live.erase(object);
    }
    static inline std::mutex s_lock;
    static inline std::unordered_set<const QObject*> s_live;
    static inline std::atomic<QThread*> s_gui{nullptr};
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
};

}  // namespace zad::test
