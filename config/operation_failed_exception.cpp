#include "config/operation_failed_exception.h"

namespace Poker
{

OperationFailedException::OperationFailedException(const zad::base::CStringUtf8& message, std::int32_t code)
    : EException(message), m_code(code)
{
}

OperationFailedException::OperationFailedException(const char* message, std::int32_t code)
    : EException(message), m_code(code)
{
}

OperationFailedException::~OperationFailedException() = default;

}  // namespace Poker
