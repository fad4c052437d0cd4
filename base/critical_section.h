#pragma once

#include <mutex>

#include "base/no_copy.h"

namespace zad::base
{

// A re-entrant lock guarding one shared object; taken only through CCriticalSectionLock.
// The thread that holds it may take it again and must release it as often.
class CCriticalSection : private NoCopy
{
public:
    CCriticalSection() = default;
    ~CCriticalSection() = default;

    void enter() { m_mutex.lock(); }
    bool tryEnter() { return m_mutex.try_lock(); }
    void leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Scope lock: enters the critical section on construction (waiting without time-out)
// and leaves it on destruction, also when an exception passes.
class CCriticalSectionLock : private NoCopy
{
public:
    explicit CCriticalSectionLock(CCriticalSection& section) : m_section(&section) { m_section->enter(); }
    explicit CCriticalSectionLock(CCriticalSection* section) : m_section(section) { m_section->enter(); }
    ~CCriticalSectionLock() { m_section->leave(); }

private:
    CCriticalSection* m_section;
};

}  // namespace zad::base
