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
    // The crash upload's boxes come up at the start after a crash, before any skin is read.
    {"dlg.app-crashed.send-dump-message",
     "Vantor Poker closed unexpectedly. A crash report of %1 MB was saved. Send it to us so that we can fix "
     "the problem?"},
    {"dlg.app-crashed.btn-send-dump", "Send report"},
    {"dlg.app-crashed.btn-dont-send-dump", "Don't send"},
    {"dlg.app-crashed.sending-done-message", "Thank you. The crash report was sent."},
    {"dlg.app-crashed.sending-failed-message",
     "The crash report could not be sent. Please write to %1 and attach the file %2."},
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
