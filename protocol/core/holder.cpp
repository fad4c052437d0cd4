#include "protocol/core/holder.h"

#include "base/exception.h"
#include "protocol/core/password_string_descriptor.h"
#include "protocol/core/password_string_holder.h"

namespace Poker
{

namespace detail
{
void throwVectorTooLong()
{
    throw zad::base::ELogicError("ERROR: The maximum length of serialized vector exceed");
}
}  // namespace detail

CPasswordStringHolder::CPasswordStringHolder(std::uint32_t threshold, bool removed)
    : CVHolder<zad::base::CStringUtf8>(threshold, removed, zad::base::CStringUtf8())
{
}

zad::base::CStringUtf8 CPasswordStringHolder::toString(std::uint32_t /*version*/) const
{
    // Not even the first character or the length: the text goes into logs.
    return zad::base::CStringUtf8(m_value.empty() ? "" : "***");
}

const char* CPasswordStringDescriptor::typeName() const
{
    return "PasswordString";
}

std::unique_ptr<CHolder> CPasswordStringDescriptor::newHolder() const
{
    return std::make_unique<CPasswordStringHolder>(m_threshold, m_removed);
}

}  // namespace Poker
