#pragma once

#include <cstdint>

#include "scl/track_bar_impl.h"
#include "scl/widget_control.h"

class QSlider;

namespace Poker::scl
{

// The track bar of the Qt Widgets back end, over a QtCustomSlider. The program's own changes
// go in with the slider's signals blocked: only the user's moves are reported.
class CWidgetTrackBar : public CTrackBarImpl<CWidgetControl>
{
public:
    explicit CWidgetTrackBar(ITrackBarEvents* events);
    ~CWidgetTrackBar() override;

    void create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id) override;
    std::int32_t minimum() const override;
    void setMinimum(std::int32_t minimum) override;
    std::int32_t maximum() const override;
    void setMaximum(std::int32_t maximum) override;
    std::int32_t singleStep() const override;
    void setSingleStep(std::int32_t step) override;
    std::int32_t pageStep() const override;
    void setPageStep(std::int32_t step) override;
    std::int32_t value() const override;
    void setValue(std::int32_t value) override;
    bool isSliderDown() const override;
    void setSliderDown(bool down) override;
    void detach() override;
    // Only places the handle (its size and margins); empty without thumb pictures.
    zad::base::CStringUtf8 buildStyleSheet() const override;

    QSlider* slider() const;
};

}  // namespace Poker::scl
