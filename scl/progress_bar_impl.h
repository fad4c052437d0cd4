#pragma once

#include <cstdint>

#include "scl/control_impl.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/progress_bar.h"
#include "scl/resizer.h"

namespace Poker::scl
{

// The progress bar part common to both back ends over the control base `B` (CWidgetControl or
// CQuickControl): the preferred size, the pictures re-cut at the control's size, and the state
// carried across a re-creation.
template <typename B>
class CProgressBarImpl : public IProgressBar, public B
{
public:
    explicit CProgressBarImpl(std::int32_t orientation) : IProgressBar(orientation) {}

    bool contentSize(CSize& size) override
    {
        const CImageList& list = images();
        if (list.isEmpty())
            size = CSize(this->currentPosition.width, this->currentPosition.height);
        else
        {
            if (!this->currentPosition.widthGiven)
                size.width = list.cellWidth();
            if (!this->currentPosition.heightGiven)
                size.height = list.cellHeight();
        }
        if (this->isInScrollableForm())
        {
            const CResizer resizer = this->createResizer();
            size.width = resizer.scaleWidth(size.width);
            size.height = resizer.scaleHeight(size.height);
        }
        return true;
    }

    void updatePosition() override
    {
        B::updatePosition();
        this->fitImagesToSize(this->currentPosition);
    }

    CStateList saveState(std::uint32_t style) override
    {
        const bool valid = this->isValid();
        const std::int32_t min = valid ? minimum() : 0;
        const std::int32_t max = valid ? maximum() : 100;
        const std::int32_t current = valid ? value() : 0;
        const bool caption = valid ? isTextVisible() : true;
        CStateList state = B::saveState(style);
        if (!state.empty())
        {
            state.template pushFront<std::int32_t>(min);
            state.template pushFront<std::int32_t>(max);
            state.template pushFront<std::int32_t>(current);
            state.template pushFront<bool>(caption);
        }
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        const bool valid = this->isValid();
        bool caption = valid ? isTextVisible() : false;
        std::int32_t current = valid ? value() : 0;
        std::int32_t max = valid ? maximum() : 100;
        std::int32_t min = valid ? minimum() : 0;
        if (!state.empty())
        {
            caption = state.template takeFront<bool>().value_or(caption);
            current = state.template takeFront<std::int32_t>().value_or(current);
            max = state.template takeFront<std::int32_t>().value_or(max);
            min = state.template takeFront<std::int32_t>().value_or(min);
        }
        B::attachControl(object, id, state);
        if (!this->isValid())
            return;
        if (minimum() != min)
            setMinimum(min);
        if (maximum() != max)
            setMaximum(max);
        if (value() != current)
            setValue(current);
        if (isTextVisible() != caption)
            setTextVisible(caption);
    }

protected:
    // The shared last step of create.
    void finishCreate(const CPosition& position, const CFontDescription& font)
    {
        if (!this->isValid())
            return;
        this->setFont(font);
        this->setPosition(position);
        setOrientation(m_orientation);
        setMaximum(100);
        setMinimum(0);
        setValue(0);
    }
};

}  // namespace Poker::scl
