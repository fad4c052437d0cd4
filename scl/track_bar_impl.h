#pragma once

#include <cstdint>

#include "scl/control_impl.h"
#include "scl/position.h"
#include "scl/resizer.h"
#include "scl/track_bar.h"

namespace Poker::scl
{

// The track bar part common to both back ends over the control base `B` (CWidgetControl or
// CQuickControl): the groove re-cut to the design size, the preferred size, the pressed state
// bit, and range, steps and value carried across a re-creation.
template <typename B>
class CTrackBarImpl : public ITrackBar, public B
{
public:
    explicit CTrackBarImpl(ITrackBarEvents* events) : ITrackBar(events) {}

    void updatePosition() override
    {
        B::updatePosition();
        this->fitImagesToSize(this->designPosition);
        // The progress picture is cut at the handle over the groove: both keep one size, or the
        // fill would end at the edge of its own picture, apart from the handle.
        this->progressImages().fitToSize(this->designPosition);
    }

    bool contentSize(CSize& size) override
    {
        if (this->isImageless())
        {
            size = CSize(this->designPosition.width, this->designPosition.height);
            return true;
        }
        size = CSize(images().cellWidth(), images().cellHeight());
        if (this->isInScrollableForm())
        {
            const CResizer resizer = this->createResizer();
            size.width = resizer.scaleWidth(size.width);
            size.height = resizer.scaleHeight(size.height);
        }
        return true;
    }

    std::int32_t stateFlags() const override
    {
        std::int32_t flags = B::stateFlags();
        if (this->isValid() && isSliderDown())
            flags |= IControl::StatePressed;
        return flags;
    }

    // In front of the base state: whether the window was valid, then minimum, maximum, single
    // step, page step and value (1, 100, 1, 10, 1 without a window).
    CStateList saveState(std::uint32_t style) override
    {
        const bool valid = this->isValid();
        const std::int32_t values[5] = {valid ? minimum() : 1, valid ? maximum() : 100, valid ? singleStep() : 1,
                                        valid ? pageStep() : 10, valid ? value() : 1};
        CStateList state = B::saveState(style);
        for (int i = 4; i >= 0; --i)
            state.template pushFront<std::int32_t>(values[i]);
        state.template pushFront<bool>(valid);
        return state;
    }

    // Minimum, maximum, value, page step and single step come back (each only when it differs)
    // when the earlier window was valid; otherwise the new slider keeps its own defaults.
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        const bool valid = state.template takeFront<bool>().value_or(false);
        std::int32_t values[5] = {1, 100, 1, 10, 1};
        for (std::int32_t& v : values)
            v = state.template takeFront<std::int32_t>().value_or(v);
        B::attachControl(object, id, state);
        if (!valid || !this->isValid())
            return;
        if (minimum() != values[0])
            setMinimum(values[0]);
        if (maximum() != values[1])
            setMaximum(values[1]);
        if (value() != values[4])
            setValue(values[4]);
        if (pageStep() != values[3])
            setPageStep(values[3]);
        if (singleStep() != values[2])
            setSingleStep(values[2]);
    }

    // The thumb row: the hover row under the pointer when the skin has one.
    std::int32_t thumbRow() const
    {
        if (m_thumbImages.rows() < 2 || (this->styleWord() & IControl::StyleHasHoverImage) == 0)
            return 0;
        return (this->stateFlags() & IControl::StateHovered) != 0 ? 1 : 0;
    }

protected:
    // The generic part of create.
    void finishCreate(const CPosition& position)
    {
        if (this->isValid())
            this->setPosition(position);
    }
};

}  // namespace Poker::scl
