/*
 * Collects colour stops in a Qt gradient object and writes them out as a style-sheet value. Both
 * addStop forms end in the one taking bytes, which fills the Qt object and clears the empty flag.
 * toStyleSheet reads the stops back from Qt, so their order is the one Qt keeps.
 */
#include "scl/gradient.h"

#include <charconv>
#include <string>

#include <QColor>
#include <QLinearGradient>

#include "scl/colour_word.h"
#include "utils/css_color.h"

namespace Poker::scl
{

namespace
{

// "%0.13g", whatever the process locale.
std::string realText(double value)
{
    // Thirteen significant digits with sign, point and exponent stay well under 48 characters, so
    // the conversion cannot run out of room.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
    return std::string(buffer, result.ptr);
}

}  // namespace

CGradient::CGradient(std::int32_t type) : m_type(type) {}

CGradient::~CGradient() = default;

CLinearGradient::CLinearGradient(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
    : CGradient(0), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
{
    m_gradient = std::make_unique<QLinearGradient>(x1, y1, x2, y2);
}

void CGradient::addStop(double position, std::uint32_t color)
{
    // The word 0x80332211 gives red 0x11, green 0x22, blue 0x33 and alpha 0x80.
    addStop(position, static_cast<std::uint8_t>(color & 0xffu), static_cast<std::uint8_t>((color >> 8) & 0xffu),
            static_cast<std::uint8_t>((color >> 16) & 0xffu), static_cast<std::uint8_t>((color >> 24) & 0xffu));
}

void CGradient::addStop(double position, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    if (!m_gradient)
        return;
    // Skins come with updates: a stop outside 0 to 1 is left out, as Qt would, and leaves the
    // gradient as empty as it was.
    if (!(position >= 0.0 && position <= 1.0))
        return;
    m_gradient->setColorAt(position, QColor(red, green, blue, alpha));
    m_empty = false;
}

zad::base::CStringUtf8 CLinearGradient::toStyleSheet() const
{
    std::string text = "qlineargradient(x1:" + std::to_string(m_x1) + ", y1:" + std::to_string(m_y1) +
                       ", x2:" + std::to_string(m_x2) + ", y2:" + std::to_string(m_y2) + ", ";
    bool first = true;
    // With no stop added Qt hands back black at 0 and white at 1, so callers ask isEmpty() before
    // using the text.
    for (const QGradientStop& stop : m_gradient->stops())
    {
        if (!first)
            text += ", ";
        first = false;
        const zad::base::CStringUtf8 colour = Poker::utils::cssColor(colourWord(stop.second), true);
        text += "stop: " + realText(stop.first) + " " + std::string(colour.c_str(), colour.size());
    }
    text += ")";
    return zad::base::CStringUtf8(text.c_str(), text.size());
}

}  // namespace Poker::scl
