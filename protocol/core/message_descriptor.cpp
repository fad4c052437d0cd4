/*
 * Keeps the fields of one message type in wire order and turns a field name into its position. The
 * keys computed at construction run parallel to the fields, and a lookup scans them before it
 * compares any bytes. Messages use the resulting position directly as their holder index, so the
 * order must stay fixed once holders exist.
 */
#include "protocol/core/message_descriptor.h"

#include <cstring>

#include "base/exception.h"
#include "protocol/core/field_descriptor.h"
#include "protocol/core/holder.h"
#include "protocol/core/message.h"

namespace Poker
{

using zad::base::CStringUtf8;

CMessageDescriptor::CMessageDescriptor(std::uint32_t type, const CStringUtf8& name) : m_type(type), m_name(name) {}

// The array itself is only copied from; the descriptors it points to are deleted by the
// destructor.
CMessageDescriptor::CMessageDescriptor(std::uint32_t type, const CStringUtf8& name, std::size_t count,
                                       CFieldDescriptor* const* fields)
    : m_type(type), m_name(name)
{
    m_fields.assign(fields, fields + count);
    m_keys.reserve(count);
    for (const CFieldDescriptor* field : m_fields)
        m_keys.push_back(keyOf(field->name()));
}

CMessageDescriptor::~CMessageDescriptor()
{
    for (CFieldDescriptor* field : m_fields)
        delete field;
}

void CMessageDescriptor::createHolders(CMessage& message) const
{
    for (const CFieldDescriptor* field : m_fields)
        message.appendHolder(field->newHolder());
}

CMessageDescriptor::CNameKey CMessageDescriptor::keyOf(const char* name) noexcept
{
    // FNV-1a over the bytes up to the terminator.
    std::uint32_t hash = 2166136261u;
    const char* p = name;
    // The cast gives the same hash whether plain char is signed or not.
    for (; *p != '\0'; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    return {hash, static_cast<std::uint32_t>(p - name)};
}

std::size_t CMessageDescriptor::find(const char* name) const noexcept
{
    const CNameKey key = keyOf(name);
    for (std::size_t i = 0; i < m_keys.size(); ++i)
    {
        // Equal lengths keep the comparison inside both names, and it settles hash collisions.
        // With duplicate names the first field wins.
        if (m_keys[i] == key && std::memcmp(m_fields[i]->name(), name, key.length) == 0)
            return i;
    }
    // The field count stands for "not found"; callers must test for it before indexing.
    return m_fields.size();
}

bool CMessageDescriptor::hasField(const char* name) const noexcept
{
    // Null is tested first because keyOf() dereferences the name.
    return name != nullptr && find(name) != m_fields.size();
}

std::size_t CMessageDescriptor::fieldIndex(const char* name) const
{
    const char* shown = name != nullptr ? name : "";
    const std::size_t index = find(shown);
    if (index == m_fields.size())
    {
        CStringUtf8 text(256);
        text.append("ERROR: unknown field: ");
        text += m_name;
        text.append(".").append(shown);
        throw zad::base::ELogicError(text);
    }
    // A removed field keeps its position, so later indexes still match their holders, but access
    // by name is refused.
    if (m_fields[index]->isRemoved())
    {
        CStringUtf8 text(256);
        text.append("ERROR: deleted field: ");
        text += m_name;
        text.append(".").append(shown);
        throw zad::base::ELogicError(text);
    }
    return index;
}

}  // namespace Poker
