#pragma once

#include <cstddef>
#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::utils
{

// Fills a printf-style format whose conversions take 32-bit integers, as the period texts of
// the skins and string files are written ("%d h %02d min"). The format comes from files that
// travel with updates, so only what an integer conversion needs is honoured: "%%", and "%"
// with the flags "-", "+", " ", "#", "0", a width and a precision of at most kMaxFieldWidth,
// an ignored length "h", "hh", "l" or "ll", and one of "d", "i", "u", "o", "x", "X". Each takes
// the next argument; a conversion beyond the given arguments, and anything else that starts with
// "%" ("%s", "%n", "%99999d", a "%" at the end), is copied as it stands. The text grows as
// needed: no length is cut.
zad::base::CStringUtf8 formatIntegers(const zad::base::CStringUtf8& format, const std::int32_t* args,
                                      std::size_t count);

constexpr int kMaxFieldWidth = 64;

}  // namespace Poker::utils
