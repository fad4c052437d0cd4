#pragma once

#include "protocol/core/as_serializer.h"
#include "protocol/core/v_holder.h"

namespace Poker
{

// A value field sent narrowed to the wire type W (int or bool as one byte). It is a CVHolder<T>
// for everyone who reads or sets it; only the wire form differs.
template <typename T, typename W>
class CAsHolder : public CVHolder<T>
{
public:
    CAsHolder(std::uint32_t threshold, bool removed, const T& value) : CVHolder<T>(threshold, removed, value) {}

protected:
    const CSerializer<T>& serializer() const override { return CAsSerializer<T, W>::instance(); }
};

}  // namespace Poker
