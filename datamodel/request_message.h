#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"

namespace Poker::cdm
{

// A request of the data model while it is being built: a fresh catalogue message with the next
// message id, filled field by field by catalogue name; each setter stores the value and marks the
// field set. A name the message lacks or a field of another kind raises the catalogue's
// ELogicError, so a request operation that logs its failures sends nothing. Lists are replaced
// whole, every element marked present.
class CRequestMessage
{
public:
    explicit CRequestMessage(std::uint32_t type);

    // 32-bit unsigned ids and counts.
    CRequestMessage& id(const char* name, std::uint32_t value);
    // 32-bit signed numbers, and enumerations that travel in one byte.
    CRequestMessage& number(const char* name, std::int32_t value);
    CRequestMessage& flag(const char* name, bool value);
    // 64-bit money amounts.
    CRequestMessage& amount(const char* name, std::int64_t value);
    CRequestMessage& real(const char* name, double value);
    CRequestMessage& text(const char* name, const zad::base::CStringUtf8& value);
    CRequestMessage& numbers(const char* name, const std::vector<std::int32_t>& values);
    CRequestMessage& ids(const char* name, const std::vector<std::uint32_t>& values);
    // A field holding one record.
    template <typename R>
    CRequestMessage& record(const char* name, const R& value)
    {
        m_message->holderAs<CSelfHolder<R>>(name).setValue(value);
        return *this;
    }
    // A list of records holding just this one.
    template <typename R>
    CRequestMessage& records(const char* name, const R& record)
    {
        auto& list = m_message->holderAs<CVecHolder<R, CSerializer<ISerializable>>>(name);
        list.clear();
        list.append(record);
        return *this;
    }

    // A list of records holding these, in order.
    template <typename R>
    CRequestMessage& recordList(const char* name, const std::vector<R>& values)
    {
        auto& list = m_message->holderAs<CVecHolder<R, CSerializer<ISerializable>>>(name);
        list.clear();
        for (const R& value : values) list.append(value);
        return *this;
    }

    std::uint32_t messageId() const noexcept { return m_message->id(); }
    const CMessage& message() const noexcept { return *m_message; }
    // Hands the message over for sending; the builder holds nothing afterwards.
    std::unique_ptr<CMessage> take() noexcept { return std::move(m_message); }

private:
    std::unique_ptr<CMessage> m_message;
};

}  // namespace Poker::cdm
