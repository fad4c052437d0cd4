/*
 * Joins the picker interface to a control base, so that one object is both the window and the
 * control the picker asks for. Across a re-creation, saveState puts the UTC value at the front of
 * the base's state list and attachControl takes it off before the base gets the rest, so the two
 * must change together.
 */
#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "scl/control_impl.h"
#include "scl/date_time_picker.h"

namespace Poker::scl
{

// The picker part over the control base `B` (CWidgetControl): the content size, the state
// pictures following the size, and the value carried across a re-creation as a UTC text (a
// first creation takes the current time).
template <typename B>
class CDateTimePickerImpl : public IDateTimePicker, public B
{
public:
    CDateTimePickerImpl(IDateTimePickerEvents* events, std::int32_t mode) : IDateTimePicker(events, mode) {}

    IWindow* pickerWindow() override { return this; }
    IControl* pickerControl() override { return this; }

    void updatePosition() override
    {
        B::updatePosition();
        fitImagesToSize(this->currentPosition);
    }

    bool contentSize(CSize& size) override
    {
        // Without pictures the height is the window's actual one, or the requested one while the
        // window reports less than 1.
        if (images().isEmpty())
        {
            const std::int32_t height = this->windowRect().height;
            size = CSize(this->currentPosition.width, height < 1 ? this->currentPosition.height : height);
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

    CStateList saveState(std::uint32_t style) override
    {
        // Stays empty without a valid window; attachControl then sets no value on the new editor.
        zad::base::CStringUtf8 value;
        if (this->isValid())
            value = utcDateTime();
        CStateList state = B::saveState(style);
        if (!state.empty())
            state.template pushFront<zad::base::CStringUtf8>(std::move(value));
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        zad::base::CStringUtf8 value;
        if (!state.empty())
            value = state.template takeFront<zad::base::CStringUtf8>().value_or(zad::base::CStringUtf8());
        else
            value = zad::base::utcNowAsString();
        B::attachControl(object, id, state);
        if (!this->isValid())
            return;
        // An empty value or one already shown is not set, but applyMode still runs, as it depends
        // on the mode and not on the value.
        if (!value.empty() && !(value == utcDateTime()))
            setUtcDateTime(value);
        applyMode();
    }
};

}  // namespace Poker::scl
