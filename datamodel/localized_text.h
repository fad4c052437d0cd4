#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cdm
{

// The global string bundle's text of `key` with "%1" replaced by `first` (unsigned decimal),
// "%2" by `second`, "%3" and "%4" by `third` and `fourth` (signed decimal), in one pass: "%"
// followed by any other character gives that character ("%%1" gives "%1"), a final "%" is
// dropped, and the values are never scanned again.
zad::base::CStringUtf8 formatLocalizedText(const zad::base::CStringUtf8& key, std::uint32_t first,
                                           const zad::base::CStringUtf8& second, std::int32_t third,
                                           std::int32_t fourth);

}  // namespace Poker::cdm
