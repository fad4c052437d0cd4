/*
 * Fills a two-number template by delegating to strFormat; the template is not checked here
 * beforehand.
 */
#include "protocol/evaluator/format_int_args.h"

#include "base/str_format.h"

namespace Poker
{

zad::base::CStringUtf8 formatIntArgs(const zad::base::CStringUtf8& templ, std::int32_t first, std::int32_t second)
{
    return zad::base::strFormat<int, int>(templ, first, second);
}

}  // namespace Poker
