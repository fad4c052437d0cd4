#pragma once

#include <type_traits>

#include "protocol/core/serializer.h"

namespace Poker
{

// A value of type T sent with the narrower wire type W: writing keeps the low bits (an int of
// 300 sent as a char arrives as 44), reading sign-extends a char or short, zero-extends an
// unsigned W, and turns any non-zero byte into true for bool. Sizes and prints as T.
template <typename T, typename W>
class CAsSerializer : public CSerializer<T>
{
public:
    constexpr CAsSerializer() noexcept = default;

    void write(COutStream& out, const T& value) const override
    {
        CSerializer<W>::instance().write(out, static_cast<W>(value));
    }
    void read(CInStream& in, T& target) const override
    {
        if (in.failed())
            return;
        W wire{};
        CSerializer<W>::instance().read(in, wire);
        if (!in.failed())
            target = widen(wire);
    }
    std::uint32_t size(const T& value, std::uint32_t version) const override
    {
        return CSerializer<W>::instance().size(static_cast<W>(value), version);
    }

    static const CAsSerializer& instance()
    {
        static const CAsSerializer* const s_instance = new CAsSerializer();
        return *s_instance;
    }

private:
    static T widen(W wire)
    {
        if constexpr (std::is_same_v<T, bool>)
            return wire != 0;
        else if constexpr (std::is_same_v<W, char>)
            return static_cast<T>(static_cast<signed char>(wire));  // char may be unsigned elsewhere
        else
            return static_cast<T>(wire);
    }
};

}  // namespace Poker
