#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::utils
{

// The look of one list row or label: background and text colours (colour words, see
// parseHexColor), bold, italic and a label text. The lobby lists keep one per record id and hand
// out a default one (all off) for the others; a plain value, copied freely.
class CSkinTextStyle
{
public:
    CSkinTextStyle() = default;
    // From the short JSON text the server attaches to lobby records: "background-color" and
    // "text-color" ("#RRGGBB" or "#AARRGGBB" strings), "is-bold" and "is-italic" (JSON true only)
    // and "label" (a string). Valid when the text is an object with at least one member.
    // Malformed text, wrong member types and bad colours leave the fields cleared; never throws.
    explicit CSkinTextStyle(const zad::base::CStringUtf8& jsonText) noexcept;

    // A colour counts as set when its alpha byte is not 0.
    bool hasBackgroundColor() const { return (m_backgroundColor >> 24) != 0; }
    bool hasTextColor() const { return (m_textColor >> 24) != 0; }
    bool hasLabel() const { return !m_label.empty(); }

    bool m_valid = false;  // the style text held at least one member
    std::uint32_t m_backgroundColor = 0;
    std::uint32_t m_textColor = 0;
    bool m_isBold = false;
    bool m_isItalic = false;
    zad::base::CStringUtf8 m_label;
};

}  // namespace Poker::utils
