#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{

// What the four bet preset buttons beside the bet slider put into the bet, before and after the
// flop. Held by every option holder and copied as a whole; the bet controls interpret the kinds,
// this record keeps whatever text it is given.
class CBetPresets
{
public:
    static constexpr std::size_t kButtonCount = 4;

    // min/min, bb/12, bank/bank, allin/allin; 60 % and 2.5 big blinds on every button.
    CBetPresets();

    // Index of button `button` (0 to 3) in m_keys before and after the flop.
    static constexpr std::size_t preFlopIndex(std::size_t button) { return 2 * button; }
    static constexpr std::size_t postFlopIndex(std::size_t button) { return 2 * button + 1; }

    // Per button in turn, the pre-flop kind then the post-flop kind ("cbt.min", "cbt.percent"...).
    std::array<zad::base::CStringUtf8, 2 * kButtonCount> m_keys;
    // Pot percentage of a post-flop "cbt.percent" kind, per button.
    std::array<std::uint32_t, kButtonCount> m_percents{};
    // Number of big blinds of a pre-flop "cbt.bb" kind, per button.
    std::array<double, kButtonCount> m_bigBlinds{};
};

// Texts byte by byte, big-blind numbers as real numbers.
bool operator==(const CBetPresets& a, const CBetPresets& b);
bool operator!=(const CBetPresets& a, const CBetPresets& b);

}  // namespace Poker::gui
