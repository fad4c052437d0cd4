#pragma once

#include "protocol/core/serializer.h"

namespace Poker
{

// The element serializer of the int, unsigned int and amount lists of message fields; it
// behaves exactly like CSerializer<T> of the same T (amounts use the compact form).
template <typename T>
class CListSpecificSerializer : public CSerializer<T>
{
public:
    constexpr CListSpecificSerializer() noexcept = default;

    static const CListSpecificSerializer& instance()
    {
        static const CListSpecificSerializer* const s_instance = new CListSpecificSerializer();
        return *s_instance;
    }
};

}  // namespace Poker
