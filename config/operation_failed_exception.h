#pragma once

#include <cstdint>

#include "base/exception.h"

namespace Poker
{

// A failed operation with an integer code (0 when only a message is given). The table-cash
// tables raise it for a table that has no "Default" item.
class OperationFailedException : public zad::base::EException
{
public:
    explicit OperationFailedException(const zad::base::CStringUtf8& message, std::int32_t code = 0);
    explicit OperationFailedException(const char* message, std::int32_t code = 0);
    OperationFailedException(const OperationFailedException&) = default;
    OperationFailedException& operator=(const OperationFailedException&) = default;
    ~OperationFailedException() override;

    std::int32_t code() const noexcept { return m_code; }

private:
    std::int32_t m_code;
};

}  // namespace Poker
