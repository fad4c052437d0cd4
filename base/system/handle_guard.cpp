/*
 * Wraps close(2) so that each held descriptor is given up once, with release as the single closing
 * step behind both reset and the destructor.
 */
#include "base/system/handle_guard.h"

#include <unistd.h>

#include <utility>

namespace zad::base::system
{

void CHandleGuard::release() noexcept
{
    if (m_handle != kNone && m_handle != kInvalid)
        ::close(static_cast<int>(m_handle));
    m_handle = kNone;
}

void CHandleGuard::reset(std::intptr_t handle) noexcept
{
    // Resetting to the same handle must not close it, or the guard would keep a dead descriptor.
    if (handle == m_handle)
        return;
    release();
    m_handle = handle;
}

std::intptr_t CHandleGuard::detach() noexcept
{
    return std::exchange(m_handle, kNone);
}

}  // namespace zad::base::system
