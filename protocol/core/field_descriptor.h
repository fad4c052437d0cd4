#pragma once

#include <cstdint>
#include <memory>

#include "base/no_copy.h"

namespace Poker
{

class CHolder;

// Describes one field of a message type: its name, a free description, its version rule and,
// for value kinds, its default; and creates the field's holder for every new message.
// Built once by the message catalogue and owned by the message descriptor; read-only afterwards.
class CFieldDescriptor : private zad::base::NoCopy
{
public:
    // `name` and `description` are constant texts that outlive the descriptor.
    CFieldDescriptor(const char* name, const char* description, std::uint32_t threshold) noexcept
        : m_name(name), m_description(description != nullptr ? description : ""), m_threshold(threshold)
    {
    }
    virtual ~CFieldDescriptor() = default;

    // Constant name of the field's type ("int", "string", "UIntList", a record name).
    virtual const char* typeName() const = 0;
    // A new holder with the descriptor's rule and default, its set flag clear.
    virtual std::unique_ptr<CHolder> newHolder() const = 0;

    // For a field that protocol `version` dropped: it then travels only to older peers.
    // Returns the same descriptor, so that it applies to one just constructed.
    CFieldDescriptor* setRemovedSince(std::uint32_t version) noexcept
    {
        m_threshold = version;
        m_removed = true;
        return this;
    }

    const char* name() const noexcept { return m_name; }
    const char* description() const noexcept { return m_description; }
    std::uint32_t threshold() const noexcept { return m_threshold; }
    bool isRemoved() const noexcept { return m_removed; }

protected:
    const char* m_name;
    const char* m_description;
    std::uint32_t m_threshold;
    bool m_removed = false;
};

}  // namespace Poker
