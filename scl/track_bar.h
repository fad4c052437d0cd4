#pragma once

#include <cstdint>

#include "scl/control_bitmap.h"
#include "scl/image_list.h"

namespace Poker::scl
{

class CPosition;
class ITrackBar;
class IWindow;

// What a track bar reports to its form: user moves only, never the program's own changes.
class ITrackBarEvents
{
public:
    virtual ~ITrackBarEvents();
    virtual void onValueChanged(ITrackBar* trackBar, std::int32_t value) = 0;
    // The user let the handle go (Widgets back end only).
    virtual void onSliderReleased(ITrackBar* trackBar);
};

// Rows of a thumb picture: 2 (normal, hover) with the hover bit 0x08, else 1.
std::int32_t thumbRows(std::uint32_t style);

// The slider control: an int value within a range moved along a horizontal or vertical track,
// drawn from the skin's groove, progress (from the track's start to the handle) and thumb
// pictures when it has them.
class ITrackBar : public CControlBitmap
{
public:
    // Kind 0 makes a Widgets slider, kind 1 a Qt Quick one; any other kind gives null.
    static ITrackBar* createInstance(std::int32_t kind, ITrackBarEvents* events);

    explicit ITrackBar(ITrackBarEvents* events) : m_events(events) {}
    ~ITrackBar() override;

    // Builds (or re-creates, keeping range, steps and value) the backing slider.
    virtual void create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id) = 0;
    virtual std::int32_t minimum() const = 0;
    virtual void setMinimum(std::int32_t minimum) = 0;
    virtual std::int32_t maximum() const = 0;
    virtual void setMaximum(std::int32_t maximum) = 0;
    virtual std::int32_t singleStep() const = 0;
    virtual void setSingleStep(std::int32_t step) = 0;
    virtual std::int32_t pageStep() const = 0;
    virtual void setPageStep(std::int32_t step) = 0;
    virtual std::int32_t value() const = 0;
    virtual void setValue(std::int32_t value) = 0;
    virtual bool isSliderDown() const = 0;
    virtual void setSliderDown(bool down) = 0;

    CImageList& thumbImages() { return m_thumbImages; }
    const CImageList& thumbImages() const { return m_thumbImages; }
    CImageList& progressImages() { return m_progressImages; }
    const CImageList& progressImages() const { return m_progressImages; }
    bool isVertical() const noexcept { return m_vertical; }
    void setVertical(bool vertical) noexcept { m_vertical = vertical; }
    ITrackBarEvents* events() const noexcept { return m_events; }
    void setEvents(ITrackBarEvents* events) noexcept { m_events = events; }

protected:
    CImageList m_thumbImages;
    CImageList m_progressImages;
    bool m_vertical = false;
    ITrackBarEvents* m_events = nullptr;
};

}  // namespace Poker::scl
