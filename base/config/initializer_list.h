#pragma once

#include <vector>

#include "base/no_copy.h"

namespace zad::base::config
{

class IInitializable;

// Starts libraries in registration order and stops them in reverse, logging every step in
// "Zad.Config". A failed start is logged at fatal and raised again; a failed stop is logged and
// the others still stop. The list starts once and stops once.
class CInitializerList : private NoCopy
{
public:
    CInitializerList();
    // Deletes the owned initialisers it still holds.
    ~CInitializerList();

    // Appends an entry, not yet initialised; `owned` makes the list delete it.
    void add(IInitializable* initializer, bool owned);

    // Raises EConfigException "Subsystem cannot be initialized (already initialized or shuted
    // down)" when started or stopped before.
    void initializeAll();
    // Raises EConfigException "Subsystem cannot be shuted down (not initialized)" before a
    // complete initializeAll; does nothing the second time. The owned initialisers are deleted
    // with the list, not here, so a pointer kept by whoever added one stays good.
    void shutdownAll();

    bool isInitialized() const noexcept { return m_initialized; }
    bool isShutDown() const noexcept { return m_shutDown; }

private:
    struct Entry
    {
        IInitializable* initializer = nullptr;
        bool owned = false;
        bool initialized = false;
    };

    bool m_initialized = false;
    bool m_shutDown = false;
    std::vector<Entry> m_entries;
};

}  // namespace zad::base::config
