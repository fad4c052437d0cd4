/*
 * Pairs a dlopen handle with one dlclose, which reset and the destructor reach through release;
 * detach gives the handle up without unloading.
 */
#include "base/system/module_guard.h"

#include <dlfcn.h>

#include <utility>

namespace zad::base::system
{

void CModuleGuard::release() noexcept
{
    if (m_module)
        ::dlclose(m_module);
    m_module = nullptr;
}

void CModuleGuard::reset(void* module) noexcept
{
    // Unloading first would leave the guard holding a handle it had just closed.
    if (module == m_module)
        return;
    release();
    m_module = module;
}

void* CModuleGuard::detach() noexcept
{
    return std::exchange(m_module, nullptr);
}

}  // namespace zad::base::system
