/*
 * Keeps the named parameters as text in one map and converts at the edges: setUIntValue writes 42
 * as "42" and uintValue parses it back. The constructors that take an object id store it through
 * the same path, so params() lists it beside the others. The messages are held through owning
 * pointers.
 */
#include "datamodel/notification.h"

#include <algorithm>

#include "base/exception.h"
#include "protocol/core/message.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

CNotification::CNotification(std::int32_t type) : m_type(type) {}

CNotification::CNotification(std::int32_t type, std::uint32_t objectId) : m_type(type)
{
    setObjectId(objectId);
}

CNotification::CNotification(std::int32_t type, std::uint32_t objectId, void* requester)
    : m_type(type), m_requester(requester)
{
    setObjectId(objectId);
}

// A literal 0 as second argument is ambiguous between this overload and the object id one; pass a
// typed value.
CNotification::CNotification(std::int32_t type, void* requester) : m_type(type), m_requester(requester) {}

// Defined here because deleting the owned messages needs the complete CMessage type.
CNotification::~CNotification() = default;

CStringUtf8 CNotification::param(const CStringUtf8& name) const
{
    const auto found = m_params.find(name);
    return found == m_params.end() ? CStringUtf8() : found->second;
}

void CNotification::setParam(const CStringUtf8& name, const CStringUtf8& value)
{
    m_params[name] = value;
}

std::int32_t CNotification::intValue(const CStringUtf8& name) const
{
    // A stored 0 and a missing name both give 0; only params() tells them apart.
    const auto found = m_params.find(name);
    if (found == m_params.end() || found->second.empty())
        return 0;
    try
    {
        return found->second.toInt32();
    }
    catch (const zad::base::EConversionException&)
    {
        return 0;
    }
}

std::uint32_t CNotification::uintValue(const CStringUtf8& name) const
{
    const auto found = m_params.find(name);
    if (found == m_params.end() || found->second.empty())
        return 0;
    try
    {
        return found->second.toUInt32();
    }
    catch (const zad::base::EConversionException&)
    {
        return 0;
    }
}

void CNotification::setIntValue(const CStringUtf8& name, std::int32_t value)
{
    setParam(name, CStringUtf8::fromInt32(value));
}

void CNotification::setUIntValue(const CStringUtf8& name, std::uint32_t value)
{
    setParam(name, CStringUtf8::fromUInt32(value));
}

void CNotification::setMessage(std::unique_ptr<CMessage> message)
{
    // Replacing a message deletes the earlier one, which ends pointers obtained from message().
    m_message = std::move(message);
}

void CNotification::setRequest(std::unique_ptr<CMessage> request)
{
    m_request = std::move(request);
}

bool CNotification::hasId(std::uint32_t value) const
{
    return std::find(m_ids.begin(), m_ids.end(), value) != m_ids.end();
}

}  // namespace Poker::cdm
