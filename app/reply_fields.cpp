/*
 * Reads named fields out of a protocol message whose layout is known only at run time. Each reader
 * looks the holder up by name and tests its type with dynamic_cast, so an absent field and one of
 * another type end the same way. The readers with an out parameter report that as false; the two
 * that return a value give a fallback.
 */
#include "app/reply_fields.h"

#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/password_string_holder.h"
#include "protocol/core/v_holder.h"
#include "protocol/core/vec_holder.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

// The name is tested before its index is asked for, and the index is checked against the holders
// the message really has. The pointer refers into the message and must not outlive it.
const Poker::CHolder* findField(const Poker::CMessage& message, const char* name)
{
    const Poker::CMessageDescriptor& descriptor = message.descriptor();
    if (!descriptor.hasField(name))
        return nullptr;
    const std::size_t index = descriptor.fieldIndex(name);
    return index < message.holderCount() ? &message.holder(index) : nullptr;
}

// A null holder fails each cast, so it needs no test of its own. Unsigned values widen without
// changing sign (4294967295 stays positive), and out is untouched on false.
bool readIntField(const Poker::CMessage& message, const char* name, std::int64_t& out)
{
    const Poker::CHolder* holder = findField(message, name);
    if (const auto* asInt = dynamic_cast<const Poker::CVHolder<int>*>(holder))
        out = asInt->value();
    else if (const auto* asUInt = dynamic_cast<const Poker::CVHolder<unsigned int>*>(holder))
        out = asUInt->value();
    else if (const auto* asLong = dynamic_cast<const Poker::CVHolder<long long>*>(holder))
        out = asLong->value();
    else if (const auto* asBool = dynamic_cast<const Poker::CVHolder<bool>*>(holder))
        out = asBool->value() ? 1 : 0;
    else
        return false;
    return true;
}

bool readTextField(const Poker::CMessage& message, const char* name, CStringUtf8& out)
{
    const Poker::CHolder* holder = findField(message, name);
    if (const auto* text = dynamic_cast<const Poker::CVHolder<CStringUtf8>*>(holder))
    {
        out = text->value();
        return true;
    }
    return false;
}

CStringUtf8 textField(const Poker::CMessage& message, const char* name)
{
    CStringUtf8 text;
    readTextField(message, name, text);
    // Empty for an absent field too; readTextField tells the two apart.
    return text;
}

std::int64_t intField(const Poker::CMessage& message, const char* name, std::int64_t absent)
{
    std::int64_t value = absent;
    return readIntField(message, name, value) ? value : absent;
}

bool readFundsList(const Poker::CMessage& message, const char* name, std::vector<std::int64_t>& out)
{
    using Holder = Poker::CVecHolder<long long, Poker::CListSpecificSerializer<long long>>;
    const auto* list = dynamic_cast<const Holder*>(findField(message, name));
    if (list == nullptr)
        return false;
    // Replaces what out held; an empty list clears it and still counts as read.
    out.assign(list->values().begin(), list->values().end());
    return true;
}

}  // namespace Poker::cc
