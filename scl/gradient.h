#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"

class QGradient;

namespace Poker::scl
{

// A skin gradient that renders itself as Qt style-sheet text (the grid's header sections, the
// option pages). Empty until its first colour stop.
class CGradient
{
public:
    explicit CGradient(std::int32_t type);
    virtual ~CGradient();
    CGradient(const CGradient&) = delete;
    CGradient& operator=(const CGradient&) = delete;

    virtual zad::base::CStringUtf8 toStyleSheet() const = 0;

    // A position outside 0 to 1 (or not a number) is left out; the colour is red, green, blue and
    // alpha bytes. A stop at a position already stopped replaces it.
    void addStop(double position, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
    // The same with a colour word: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
    void addStop(double position, std::uint32_t color);

    bool isEmpty() const noexcept { return m_empty; }
    std::int32_t type() const noexcept { return m_type; }
    const QGradient* gradient() const noexcept { return m_gradient.get(); }

protected:
    std::unique_ptr<QGradient> m_gradient;
    std::int32_t m_type = 0;
    bool m_empty = true;
};

// A linear gradient from a start point to an end point (in the style sheet's bounding-box
// units), written as "qlineargradient(x1:…, y1:…, x2:…, y2:…, stop: … rgba( … ), …)".
class CLinearGradient : public CGradient
{
public:
    CLinearGradient(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    zad::base::CStringUtf8 toStyleSheet() const override;

private:
    std::int32_t m_x1;
    std::int32_t m_y1;
    std::int32_t m_x2;
    std::int32_t m_y2;
};

}  // namespace Poker::scl
