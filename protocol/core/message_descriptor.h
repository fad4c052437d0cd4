#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker
{

class CFieldDescriptor;
class CMessage;

// One message type: its number, its name and its fields in wire order. Owns its field
// descriptors; built once by the message catalogue and owned by the message registry.
// Translates field names into positions for the typed access of messages.
class CMessageDescriptor : private zad::base::NoCopy
{
public:
    // A type without fields.
    CMessageDescriptor(std::uint32_t type, const zad::base::CStringUtf8& name);
    // Takes ownership of the `count` descriptors of `fields`, in order.
    CMessageDescriptor(std::uint32_t type, const zad::base::CStringUtf8& name, std::size_t count,
                       CFieldDescriptor* const* fields);
    ~CMessageDescriptor();

    // Appends one new holder per field, in field order.
    void createHolders(CMessage& message) const;

    // True when a field has exactly that name, removed fields included.
    bool hasField(const char* name) const noexcept;
    // Position of the field; ELogicError "ERROR: deleted field: " or "ERROR: unknown field: "
    // + message name + "." + field name. One scan, no allocation on success.
    std::size_t fieldIndex(const char* name) const;

    std::uint32_t type() const noexcept { return m_type; }
    const zad::base::CStringUtf8& name() const noexcept { return m_name; }
    const std::vector<CFieldDescriptor*>& fields() const noexcept { return m_fields; }

private:
    // A cheap fingerprint of a field name, so that the scan compares bytes of one candidate only.
    struct CNameKey
    {
        std::uint32_t hash;
        std::uint32_t length;
        bool operator==(const CNameKey& other) const noexcept { return hash == other.hash && length == other.length; }
    };
    static CNameKey keyOf(const char* name) noexcept;
    std::size_t find(const char* name) const noexcept;

    std::uint32_t m_type;
    zad::base::CStringUtf8 m_name;
    std::vector<CFieldDescriptor*> m_fields;
    std::vector<CNameKey> m_keys;
};

}  // namespace Poker
