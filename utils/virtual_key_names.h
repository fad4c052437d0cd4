#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/string_utf8.h"

namespace Poker::utils
{

// The short names the hot keys are shown with, by the Windows virtual-key codes the hot-key
// settings keep: "Esc", "F1", "A", "PgUp", "Ctrl", ... (96 keys; the keypad's digits and signs
// share the main keys' names, Tab and the system keys have none). Filled by the constructor and
// never changed; callers build one, ask names and drop it.
class CVirtualKeyNames
{
public:
    CVirtualKeyNames();

    // The key's name, or the empty text for a code without one.
    zad::base::CStringUtf8 name(std::int32_t keyCode) const;
    std::size_t size() const noexcept { return m_names.size(); }

private:
    std::unordered_map<std::int32_t, zad::base::CStringUtf8> m_names;
};

// The Windows virtual-key code of a Qt key (Qt::Key, with the keypad flag of the event's
// modifiers), as the hot keys store it: letters, digits, F1 to F12, arrows and the editing keys,
// the keypad, the punctuation keys (their shifted signs too), Shift, Ctrl and Alt. 0 for a key
// without a code.
std::int32_t virtualKeyOfQtKey(int qtKey, bool keypad);

}  // namespace Poker::utils
