#pragma once

#include <memory>

#include "protocol/core/field_descriptor.h"
#include "protocol/core/field_type_names.h"
#include "protocol/core/vec_holder.h"

namespace Poker
{

// A vector field of ints, unsigned ints, amounts, strings or client seats, each element going
// through the element serializer S.
template <typename E, typename S>
class CSimpleVectorFieldDescriptor : public CFieldDescriptor
{
public:
    using Holder = CVecHolder<E, S>;

    CSimpleVectorFieldDescriptor(const char* name, const char* description, std::uint32_t threshold)
        : CFieldDescriptor(name, description, threshold)
    {
    }

    const char* typeName() const override { return CFieldTypeNames<E>::kList; }
    std::unique_ptr<CHolder> newHolder() const override { return std::make_unique<Holder>(m_threshold, m_removed); }
};

}  // namespace Poker
