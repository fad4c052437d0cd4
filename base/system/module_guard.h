#pragma once

#include "base/no_copy.h"

namespace zad::base::system
{

// Unloads a dynamically loaded library (dlopen) when it goes out of scope; null means none.
class CModuleGuard : private NoCopy
{
public:
    CModuleGuard() noexcept = default;
    explicit CModuleGuard(void* module) noexcept : m_module(module) {}
    ~CModuleGuard() { release(); }

    void reset(void* module = nullptr) noexcept;
    void* detach() noexcept;
    void* get() const noexcept { return m_module; }

private:
    void release() noexcept;

    void* m_module = nullptr;
};

}  // namespace zad::base::system
