#pragma once

#include "base/string_utf8.h"
#include "protocol/catalogue/catalogue_group.h"
#include "protocol/core/serializer.h"

// A list of texts that are secrets (table passwords): on the wire and by its type name
// ("StringList") a text list like any other, but each element prints as "***" (an empty one as
// nothing), so that messages printed into logs never show them.
namespace Poker
{

class CSecretTextElementSerializer final : public CSerializer<zad::base::CStringUtf8>
{
public:
    zad::base::CStringUtf8 toText(const zad::base::CStringUtf8& value, std::uint32_t) const override
    {
        return zad::base::CStringUtf8(value.empty() ? "" : "***");
    }

    static const CSecretTextElementSerializer& instance()
    {
        static const CSecretTextElementSerializer kInstance;
        return kInstance;
    }
};

namespace catalogue
{
inline constexpr FieldMaker kSecretTextList =
    &detail::makeList<zad::base::CStringUtf8, CSecretTextElementSerializer>;
}  // namespace catalogue

}  // namespace Poker
