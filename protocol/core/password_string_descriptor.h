#pragma once

#include <memory>

#include "protocol/core/field_descriptor.h"

namespace Poker
{

// A string field holding a secret (a password); it starts empty and never prints its value.
class CPasswordStringDescriptor : public CFieldDescriptor
{
public:
    CPasswordStringDescriptor(const char* name, const char* description, std::uint32_t threshold) noexcept
        : CFieldDescriptor(name, description, threshold)
    {
    }

    const char* typeName() const override;
    std::unique_ptr<CHolder> newHolder() const override;
};

}  // namespace Poker
