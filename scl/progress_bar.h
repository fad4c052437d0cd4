#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"

namespace Poker::scl
{

class CFontDescription;
class CPosition;
class IWindow;

// Rows of a progress bar's picture: 1 (the bar alone) with 0x4000, else 2 (background, bar).
std::int32_t progressImageRowCount(std::uint32_t style);
// How much of the bar shows, 0 to 1. Values come from forms fed by server timers: anything
// outside the range is clamped, and a range whose maximum does not exceed its minimum shows an
// empty bar.
double progressFraction(double value, double minimum, double maximum);
// The caption: "%1" is the value, "%" before another character gives that character, a final
// "%" is dropped.
zad::base::CStringUtf8 progressCaption(const zad::base::CStringUtf8& format, std::int32_t value);

// A value within a range shown as a skin picture of a filled bar cut to the value (over an
// optional background row), with an optional caption. No events.
class IProgressBar : public CControlBitmap
{
public:
    // Kind 0 makes a Widgets bar, kind 1 a Qt Quick one; any other kind gives null. Orientation
    // 1 is horizontal, anything else vertical.
    static IProgressBar* createInstance(std::int32_t kind, std::int32_t orientation);

    explicit IProgressBar(std::int32_t orientation) : m_orientation(orientation) {}
    ~IProgressBar() override;

    virtual void setOrientation(std::int32_t orientation) { m_orientation = orientation; }
    virtual void setTextFormat(const zad::base::CStringUtf8& format) { m_textFormat = format; }
    // Builds (or re-creates) the bar: range 0 to 100, value 0; only the caption's visibility
    // carries over from an earlier backing object.
    virtual void create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                        std::uint32_t style, std::int32_t id) = 0;
    virtual std::int32_t minimum() const = 0;
    virtual void setMinimum(std::int32_t minimum) = 0;
    virtual std::int32_t maximum() const = 0;
    virtual void setMaximum(std::int32_t maximum) = 0;
    virtual std::int32_t value() const = 0;
    virtual void setValue(std::int32_t value) = 0;
    virtual bool isTextVisible() const = 0;
    virtual void setTextVisible(bool visible) = 0;

    std::int32_t orientation() const noexcept { return m_orientation; }
    bool isHorizontal() const noexcept { return m_orientation == 1; }
    const zad::base::CStringUtf8& textFormat() const noexcept { return m_textFormat; }
    // The caption of the current value.
    zad::base::CStringUtf8 caption() const { return progressCaption(m_textFormat, value()); }

protected:
    std::int32_t m_orientation;
    zad::base::CStringUtf8 m_textFormat{"%1%%"};
};

}  // namespace Poker::scl
