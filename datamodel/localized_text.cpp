/*
 * Fills the four placeholders of a text from the global string bundle, turning the numbers into
 * decimal text first.
 */
#include "datamodel/localized_text.h"

#include <string_view>

#include "base/str_format.h"
#include "config/core/string_bundle.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

CStringUtf8 formatLocalizedText(const CStringUtf8& key, std::uint32_t first, const CStringUtf8& second,
                                std::int32_t third, std::int32_t fourth)
{
    const CStringUtf8 templ = CStringBundle::getGlobalText(key);
    const CStringUtf8 firstText = CStringUtf8::fromUInt32(first);
    const CStringUtf8 thirdText = CStringUtf8::fromInt32(third);
    const CStringUtf8 fourthText = CStringUtf8::fromInt32(fourth);
    // The views point into the strings above, so those must stay named locals until the
    // substitution is done.
    const std::string_view args[] = {
        std::string_view(firstText.c_str(), firstText.size()),
        std::string_view(second.c_str(), second.size()),
        std::string_view(thirdText.c_str(), thirdText.size()),
        std::string_view(fourthText.c_str(), fourthText.size()),
    };
    // The count has to match the length of args.
    return zad::base::substituteArgs(templ, args, 4);
}

}  // namespace Poker::cdm
