#pragma once

#include <cstdint>

#include "base/no_copy.h"

namespace zad::base::system
{

// Closes a system handle (a file descriptor) when it goes out of scope. 0 means none and -1 is
// the invalid handle: neither is closed. A handle that cannot be closed is left as it is.
class CHandleGuard : private NoCopy
{
public:
    static constexpr std::intptr_t kNone = 0;
    static constexpr std::intptr_t kInvalid = -1;

    CHandleGuard() noexcept = default;
    explicit CHandleGuard(std::intptr_t handle) noexcept : m_handle(handle) {}
    ~CHandleGuard() { release(); }

    // Closes what the guard holds and keeps the new handle.
    void reset(std::intptr_t handle = kNone) noexcept;
    // Hands the handle back without closing it.
    std::intptr_t detach() noexcept;
    std::intptr_t get() const noexcept { return m_handle; }

private:
    void release() noexcept;

    std::intptr_t m_handle = kNone;
};

}  // namespace zad::base::system
