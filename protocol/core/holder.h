#pragma once

#include <cstdint>

#include "base/no_copy.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// Holds one field of a message: its value, whether a sender or a read gave it (the set flag),
// and its version rule, that is for which peer versions the field travels at all. A field added
// in version N (removed 0, threshold N) travels to peers of N and later; a field removed in N
// (removed 1, threshold N) only to older peers. Where it does not travel it is neither written
// nor read, sizes 0 and keeps its value. Created by the field descriptors, owned by a message.
class CHolder : public ISerializable, private zad::base::NoCopy
{
public:
    ~CHolder() override = default;

    virtual bool isSet() const { return m_set; }
    virtual bool isRemoved() const { return m_removed; }

    bool travels(std::uint32_t version) const noexcept
    {
        return m_removed ? version < m_threshold : version >= m_threshold;
    }
    std::uint32_t threshold() const noexcept { return m_threshold; }
    // Marks the value as given or not; the value setters of the holders set it themselves.
    void setSet(bool set) noexcept { m_set = set; }

protected:
    CHolder(std::uint32_t threshold, bool removed) noexcept : m_removed(removed), m_threshold(threshold) {}

    bool m_set = false;
    bool m_removed;
    std::uint32_t m_threshold;
};

namespace detail
{
// Raises ELogicError "ERROR: The maximum length of serialized vector exceed".
[[noreturn]] void throwVectorTooLong();
}  // namespace detail

}  // namespace Poker
