/*
 * Builds a request by looking up typed holders on one catalogue message, field by field. The
 * setters return the builder so that calls chain, and they work on the message the constructor
 * made. They must run before take() empties the pointer, because every accessor dereferences it
 * unchecked.
 */
#include "datamodel/request_message.h"

#include "protocol/core/message_factory.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

CRequestMessage::CRequestMessage(std::uint32_t type)
    : m_message(CMessageFactory::instance().createMessage(nullptr, type))
{
}

CRequestMessage& CRequestMessage::id(const char* name, std::uint32_t value)
{
    // The holder is requested by exact type, so a signed field needs number() instead: asking for
    // it here raises rather than converts.
    m_message->valueHolder<unsigned int>(name).setValue(value);
    return *this;
}

CRequestMessage& CRequestMessage::number(const char* name, std::int32_t value)
{
    m_message->valueHolder<int>(name).setValue(value);
    return *this;
}

CRequestMessage& CRequestMessage::flag(const char* name, bool value)
{
    m_message->valueHolder<bool>(name).setValue(value);
    return *this;
}

CRequestMessage& CRequestMessage::amount(const char* name, std::int64_t value)
{
    // The catalogue's amounts are long long, a type of its own beside int64_t.
    m_message->valueHolder<long long>(name).setValue(static_cast<long long>(value));
    return *this;
}

CRequestMessage& CRequestMessage::real(const char* name, double value)
{
    m_message->valueHolder<double>(name).setValue(value);
    return *this;
}

CRequestMessage& CRequestMessage::text(const char* name, const CStringUtf8& value)
{
    m_message->valueHolder<CStringUtf8>(name).setValue(value);
    return *this;
}

CRequestMessage& CRequestMessage::numbers(const char* name, const std::vector<std::int32_t>& values)
{
    // Clearing first makes a second call replace the first: {1, 2} followed by {3} leaves just 3.
    auto& list = m_message->holderAs<CVecHolder<int, CListSpecificSerializer<int>>>(name);
    list.clear();
    for (std::int32_t value : values) list.append(value);
    return *this;
}

CRequestMessage& CRequestMessage::ids(const char* name, const std::vector<std::uint32_t>& values)
{
    auto& list = m_message->holderAs<CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>>(name);
    list.clear();
    for (std::uint32_t value : values) list.append(value);
    return *this;
}

}  // namespace Poker::cdm
