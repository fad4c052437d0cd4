#pragma once

#include <memory>

#include "protocol/core/password_string_holder.h"
#include "protocol/core/value_field_descriptor.h"

namespace Poker
{

// A plain text field that carries a secret (a table password, an authentication token): on the
// wire, by its default and by its type name ("string") it is a text field like any other, but
// its holder prints "***" for any value, so that messages printed into logs never show it.
class CSecretTextFieldDescriptor : public CValueFieldDescriptor<zad::base::CStringUtf8>
{
public:
    using CValueFieldDescriptor<zad::base::CStringUtf8>::CValueFieldDescriptor;

    std::unique_ptr<CHolder> newHolder() const override
    {
        auto holder = std::make_unique<CPasswordStringHolder>(m_threshold, m_removed);
        holder->value() = defaultValue();
        return holder;
    }
};

}  // namespace Poker
