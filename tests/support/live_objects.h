#pragma once

// The GUI thread's live QObjects, counted through Qt's object hooks while one counter lives: what
// a window leaves behind when it closes shows as objects still counted.

#include <atomic>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

// Qt's hook table (qhooks_p.h), which Qt Core exports for tools that follow its objects.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace zad::test
{

// The hooks are called on whichever thread makes or destroys an object: the scripted room's
// connections come and go on threads of their own and are left out.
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
    }
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;
    // Made minus destroyed since the counter was installed.
    static long count() { return s_live.load(); }

private:
    // Qt's hook slots (QHooks::AddQObject, QHooks::RemoveQObject).
    static constexpr int kAddQObject = 3;
    static constexpr int kRemoveQObject = 4;
    static void added(QObject* object)
    {
        if (object->thread() == s_gui.load())
            ++s_live;
    }
    static void removed(QObject* object)
    {
        if (object->thread() == s_gui.load())
            --s_live;
    }
    static inline std::atomic<long> s_live{0};
    static inline std::atomic<QThread*> s_gui{nullptr};
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
};

}  // namespace zad::test
