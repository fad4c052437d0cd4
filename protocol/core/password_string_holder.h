#pragma once

#include "protocol/core/v_holder.h"

namespace Poker
{

// A string field holding a secret: it travels as any string but its text never shows the value.
class CPasswordStringHolder : public CVHolder<zad::base::CStringUtf8>
{
public:
    CPasswordStringHolder(std::uint32_t threshold, bool removed);

    // Empty for an empty value, else "***" whatever the length.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
};

}  // namespace Poker
