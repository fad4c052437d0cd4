#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "scl/control_impl.h"
#include "scl/label_fit_area.h"
#include "scl/picture_font.h"
#include "scl/static.h"

namespace Poker::scl
{

// The label part common to both back ends, over the control base `T` (CWidgetControl or
// CQuickControl): text with word wrap by line feeds, the disabled picture row, the size of the
// content and its fitting into the parent.
template <typename T>
class CStaticImpl : public IStatic, public T
{
public:
    explicit CStaticImpl(const CPictureFont* pictureFont) : IStatic(pictureFont) {}

    IWindow* staticWindow() override { return this; }

    void getText(zad::base::CStringUtf8& out) const override { out = m_text; }

    // Only a changed text reaches the widget (a picture font rebuilds its picture each time);
    // the layout follows either way, and a label that shrank has its parent repaint the
    // uncovered area.
    void setText(const zad::base::CStringUtf8& text) override
    {
        zad::base::CStringUtf8 shown;
        this->displayText(shown, text);
        if (!(shown == m_text) || m_pictureFont != nullptr)
        {
            m_text = shown;
            if (m_pictureFont != nullptr)
            {
                const CImage picture = m_pictureFont->render(text);
                if (!images().load(picture, 1, 1))
                    images().clear();
            }
            if (this->isValid())
                setWordWrap(m_text.findChar('\n') != m_text.end());
            this->applyText();
        }
        const CPosition before = this->windowRect();
        this->updatePosition();
        const CPosition after = this->windowRect();
        if (after.width < before.width || after.height < before.height)
        {
            if (IWindow* parent = this->parentWindow(true))
                parent->invalidate();
        }
    }

    // A disabled row exists with style bit 0x20; it comes after the hover row when 0x08 is set.
    void setEnabled(bool enabled) override
    {
        T::setEnabled(enabled);
        if (images().rows() < 2 || (this->styleWord() & IControl::StyleHasDisabledImage) == 0)
            return;
        std::int32_t row = 0;
        if (!enabled)
            row = (this->styleWord() & IControl::StyleHasHoverImage) != 0 ? 2 : 1;
        setImage(m_imageColumn, row);
    }

    void updatePosition() override
    {
        T::updatePosition();
        rescaleSvgCells();
    }

    bool contentSize(CSize& size) override
    {
        if (images().isEmpty())
        {
            const std::int32_t limit = this->currentPosition.widthGiven ? this->currentPosition.width : 0;
            this->measureText(size, m_text, limit, &this->stateFont());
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

    // Keeps a content-sized label inside its parent's client area.
    void fitToParent() override
    {
        IWindow* parent = this->parentWindow(true);
        if (parent == nullptr)
            return;
        const CPosition area = labelFitArea(*parent);
        CPosition& pos = this->currentPosition;
        fitAxis(0, area.width, pos.left(), pos.width, pos.hAnchor, pos.widthGiven);
        fitAxis(0, area.height, pos.top(), pos.height, pos.vAnchor, pos.heightGiven);
    }

    CStateList saveState(std::uint32_t style) override
    {
        const bool wrap = this->isValid() && wordWrap();
        CStateList state = T::saveState(style);
        if (!state.empty())
            state.template pushFront<bool>(wrap);
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        bool wrap = false;
        if (!state.empty())
            wrap = state.template takeFront<bool>().value_or(false);
        T::attachControl(object, id, state);
        if (this->isValid() && wrap != wordWrap())
            setWordWrap(wrap);
    }

protected:
    void invalidateLabel() override
    {
        if (this->isValid())
            this->invalidate();
    }

private:
    static void fitAxis(std::int32_t start, std::int32_t end, std::int32_t edge, std::int32_t& size,
                        std::int32_t anchor, bool given)
    {
        std::int64_t s = size;
        const std::int64_t e = edge;
        if (anchor != CPosition::kAnchorStart && e < start && e + s > start)
        {
            const std::int64_t over = start - e;
            s -= anchor == CPosition::kAnchorCentre ? 2 * over : over;
        }
        if (!given && anchor != CPosition::kAnchorEnd && e < end && e + s > end)
        {
            const std::int64_t excess = e + s - end;
            s -= anchor == CPosition::kAnchorCentre ? 2 * excess + 1 : excess;
        }
        size = static_cast<std::int32_t>(std::clamp<std::int64_t>(s, 0, std::numeric_limits<std::int32_t>::max()));
    }

    // A vector picture is re-rendered at a given size instead of being stretched.
    void rescaleSvgCells()
    {
        CImageList& list = images();
        if (list.isEmpty() || !list.source().isSvg())
            return;
        const CPosition& pos = this->currentPosition;
        const bool widthDiffers = pos.widthGiven && pos.width != list.cellWidth();
        const bool heightDiffers = pos.heightGiven && pos.height != list.cellHeight();
        if (!widthDiffers && !heightDiffers)
            return;
        const std::int64_t cellWidth = pos.widthGiven ? pos.width : list.cellWidth();
        const std::int64_t cellHeight = pos.heightGiven ? pos.height : list.cellHeight();
        const std::int64_t width = cellWidth * list.columns();
        const std::int64_t height = cellHeight * list.rows();
        if (cellWidth <= 0 || cellHeight <= 0 || width > std::numeric_limits<std::int32_t>::max() ||
            height > std::numeric_limits<std::int32_t>::max())
            return;
        CImage scaled;
        list.source().scaled(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), scaled);
        list.load(scaled, list.columns(), list.rows());
    }
};

}  // namespace Poker::scl
