#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/holder.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/serializable.h"
#include "protocol/core/v_holder.h"

namespace Poker
{

class CMessageOrigin;

// The envelope of every request, reply and notification: a message type (its descriptor), a
// 32-bit id and one holder per field. On the wire: the type (2 bytes), the id (4 bytes), then
// every field that travels for the peer's version, with no count, tag or length.
// Created by the message registry; filled and read by field name; used by one thread at a time.
class CMessage : public ISerializable
{
public:
    // A received message: id 0 until read.
    CMessage(const CMessageDescriptor* descriptor, CMessageOrigin* origin);
    CMessage(const CMessageDescriptor* descriptor, CMessageOrigin* origin, std::uint32_t id);
    ~CMessage() override;
    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;

    // The type, the id, then every field.
    void write(COutStream& out) const override;
    // The id, then every field: the registry has consumed the type.
    void read(CInStream& in) override;
    // Exactly the bytes write() produces at that version.
    std::uint32_t size(std::uint32_t version) const override;
    // "MESSAGE Result[id=17 size=17]" and one line "  name=value" per field.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "MSG[t=1;id=17;size=17]".
    zad::base::CStringUtf8 shortText(std::uint32_t version) const;

    // A copy with the same type, origin and id, its fields copied through the wire at the newest
    // version (fields removed from the protocol keep their defaults).
    std::unique_ptr<CMessage> clone() const;

    std::uint32_t type() const noexcept;
    std::uint32_t id() const noexcept { return m_id; }
    const CMessageDescriptor& descriptor() const noexcept { return *m_descriptor; }
    CMessageOrigin* origin() const noexcept { return m_origin; }

    std::size_t holderCount() const noexcept { return m_holders.size(); }
    CHolder& holder(std::size_t index) { return *m_holders.at(index); }
    const CHolder& holder(std::size_t index) const { return *m_holders.at(index); }
    // Used by the descriptor while the message is built.
    void appendHolder(std::unique_ptr<CHolder> holder);

    // The holder of the named field as holder type H (CVHolder<int>, CVecHolder<...>,
    // CSelfHolder<R>...). Unknown and removed names raise the descriptor's errors; a holder of
    // another type raises ELogicError "Wrong holder type:" + name.
    template <typename H>
    H& holderAs(const char* name)
    {
        if (H* typed = dynamic_cast<H*>(m_holders[m_descriptor->fieldIndex(name)].get()))
            return *typed;
        throwWrongHolderType(name);
    }
    template <typename H>
    const H& holderAs(const char* name) const
    {
        if (const H* typed = dynamic_cast<const H*>(m_holders[m_descriptor->fieldIndex(name)].get()))
            return *typed;
        throwWrongHolderType(name);
    }
    template <typename T>
    CVHolder<T>& valueHolder(const char* name)
    {
        return holderAs<CVHolder<T>>(name);
    }
    template <typename T>
    const CVHolder<T>& valueHolder(const char* name) const
    {
        return holderAs<CVHolder<T>>(name);
    }
    CVHolder<unsigned int>& uintHolder(const char* name) { return valueHolder<unsigned int>(name); }
    const CVHolder<unsigned int>& uintHolder(const char* name) const { return valueHolder<unsigned int>(name); }

private:
    [[noreturn]] static void throwWrongHolderType(const char* name);

    const CMessageDescriptor* m_descriptor;
    CMessageOrigin* m_origin;
    std::uint32_t m_id;
    std::vector<std::unique_ptr<CHolder>> m_holders;
};

}  // namespace Poker
