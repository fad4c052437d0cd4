#pragma once

#include <algorithm>
#include <cstdint>

#include "scl/check_box.h"
#include "scl/control_impl.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/resizer.h"

namespace Poker::scl
{

// The check box part common to both back ends over the control base `B` (CWidgetControl or
// CQuickControl): the kind decision, the checked state kept across re-creation, the caption's
// offset and the preferred size. A back end builds its object in `create` and implements the
// silent state change and the repaint.
template <typename B>
class CCheckBoxImpl : public ICheckBox, public B
{
public:
    // Room of Qt's own indicator when there are no state pictures.
    static constexpr std::int32_t kNativeIndicatorWidth = 20;
    static constexpr std::int32_t kMinimumHeight = 20;

    explicit CCheckBoxImpl(ICheckBoxEvents* events) : ICheckBox(events) {}

    // The kind of the first creation, whatever style word a later one brings.
    bool isRadioButton() const override { return this->isValid() && m_radio; }

    void setChecked(bool checked, bool notify) override
    {
        if (isChecked() == checked)
            return;
        if (notify && this->isValid() && this->isEnabled())
            click();
        else
            setCheckedSilently(checked);
        repaintCheck();
    }

    std::int32_t stateFlags() const override
    {
        std::int32_t flags = B::stateFlags();
        if (this->isValid() && (isDown() || isChecked()))
            flags |= IControl::StatePressed;
        return flags;
    }

    CPoint textOffset() const override
    {
        const CImageList& list = images();
        if (list.isEmpty())
            return CPoint(kNativeIndicatorWidth, 0);
        const CMargins& margins = this->textMargins();
        if (margins.left != 0 || margins.top != 0)
            return CPoint(margins.left, margins.top);
        std::int32_t x = list.cellWidth() + 2;
        if (this->isInScrollableForm())
            x = this->createResizer().scaleWidth(x);
        return CPoint(x, 0);
    }

    bool contentSize(CSize& size) override
    {
        zad::base::CStringUtf8 text;
        this->getText(text);
        const std::int32_t limit = this->currentPosition.widthGiven ? this->currentPosition.width : 0;
        CSize measured;
        this->measureText(measured, text, limit, &this->stateFont());
        const CPoint offset = textOffset();
        const CImageList& list = images();
        if (list.isEmpty())
        {
            size = CSize(offset.x + measured.width, std::max(measured.height, kMinimumHeight));
            return true;
        }
        CSize cell(list.cellWidth(), list.cellHeight());
        if (this->isInScrollableForm())
        {
            const CResizer resizer = this->createResizer();
            cell.width = resizer.scaleWidth(cell.width);
            cell.height = resizer.scaleHeight(cell.height);
        }
        size = CSize(std::max(offset.x + measured.width, cell.width), std::max(offset.y + measured.height, cell.height));
        return true;
    }

    // The caption follows, and the size with it.
    void setText(const zad::base::CStringUtf8& text) override
    {
        this->displayText(m_caption, text);
        this->applyText();
        this->invalidate();
        this->updatePosition();
    }

    CStateList saveState(std::uint32_t style) override
    {
        const bool checked = this->isValid() && isChecked();
        CStateList state = B::saveState(style);
        if (!state.empty())
            state.template pushFront<bool>(checked);
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        bool checked = false;
        if (!state.empty())
            checked = state.template takeFront<bool>().value_or(false);
        B::attachControl(object, id, state);
        if (this->isValid() && isChecked() != checked)
            setChecked(checked, false);
    }

protected:
    // The radio flag: kept from an existing window, else taken from the new style word.
    void decideKind(std::uint32_t style)
    {
        if (!this->isValid())
            m_radio = (style & (StyleRadioButton | StyleRadioGroupStart)) != 0;
    }

    // The shared last step of create.
    void finishCreate(const CPosition& position, const zad::base::CStringUtf8& text, const CFontDescription& font,
                      const CFontDescription* altFont)
    {
        if (!this->isValid())
            return;
        this->setImageless(images().isEmpty());
        this->setFont(font);
        this->setAltFont(altFont != nullptr ? *altFont : font);
        this->setPosition(position);
        // A re-creation without a text keeps the caption it carried over.
        if (!text.empty())
            this->setText(text);
        else
        {
            zad::base::CStringUtf8 kept;
            this->getText(kept);
            this->setText(kept);
        }
    }

    virtual void setCheckedSilently(bool checked) = 0;
    virtual void repaintCheck() = 0;

    zad::base::CStringUtf8 m_caption;
};

}  // namespace Poker::scl
