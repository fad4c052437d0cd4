#pragma once

#include <cstdint>

namespace Poker
{

// The connection a message belongs to, shown in message texts. The client attaches none.
class CMessageOrigin
{
public:
    explicit CMessageOrigin(std::uint32_t id = 0) noexcept : m_id(id) {}
    virtual ~CMessageOrigin() = default;

    std::uint32_t id() const noexcept { return m_id; }
    // A second id; 0 means none.
    virtual std::uint32_t secondId() const { return 0; }

protected:
    std::uint32_t m_id;
};

}  // namespace Poker
