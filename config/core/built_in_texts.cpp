#include "config/core/built_in_texts.h"

#include <cstring>

#include "config/core/string_bundle.h"

namespace Poker::common
{

namespace
{

struct BuiltInText
{
    const char* key;
    const char* text;
};

// The same texts as the shipped strings give these keys.
constexpr BuiltInText kBuiltInTexts[] = {
    {"error-message.operation-failed", "The operation failed."},
    {"common-string.ask-install-new-version", "A new version of %1 is available. Install it now?"},
};

}  // namespace

zad::base::CStringUtf8 textOrBuiltIn(const char* key)
{
    const zad::base::CStringUtf8 name(key);
    if (::hasString(name))
        return ::CStringBundle::getGlobalText(name);
    for (const BuiltInText& entry : kBuiltInTexts)
        if (std::strcmp(entry.key, key) == 0)
            return zad::base::CStringUtf8(entry.text);
    return ::CStringBundle::getGlobalText(name);
}

}  // namespace Poker::common
