/*
 * Joins the button interface to a control base and keeps the button's pictures, caption and size
 * in step. Setting a caption may stretch the state pictures, which changes the cell size and so
 * triggers a position update; that update renders vector pictures again when a given size differs
 * from the cell. The content size is read from the same cells, so they must be up to date before
 * the position is. Selected, down and checked all end up as one pressed bit in the state flags.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include <QPainter>
#include <QPixmap>

#include "scl/button.h"
#include "scl/control_impl.h"
#include "scl/image.h"

namespace Poker::scl
{

// The button part common to both back ends, over the control base `T` (CWidgetControl or
// CQuickControl): the caption, pictures stretched to it, the content size and the pressed bit
// of selected, down and checked buttons.
template <typename T>
class CButtonImpl : public IButton, public T
{
public:
    CButtonImpl(IButtonEvents* events, bool earlyClick, bool adjustWidth) : IButton(events, earlyClick, adjustWidth)
    {
    }

    // The control base supplies both the window and the control side, so both accessors return
    // this same object.
    IWindow* buttonWindow() override { return this; }
    IControl* buttonControl() override { return this; }

    void setText(const zad::base::CStringUtf8& text) override
    {
        this->displayText(m_caption, text);
        this->applyText();
        // The width follows a caption of one line; one with a line break leaves the pictures as
        // they are.
        if (m_adjustWidth && text.findChar('\n') == text.end())
            adjustWidthToText(m_caption);
    }

    void updatePosition() override
    {
        T::updatePosition();
        rescaleSvg(images(), this->currentPosition);
        rescaleSvg(m_iconImages, iconPosition);
    }

    bool contentSize(CSize& size) override
    {
        // Without pictures the size is the one the position holds; with pictures it is one cell,
        // scaled when the form scrolls.
        if (images().isEmpty())
        {
            size = CSize(this->currentPosition.width, this->currentPosition.height);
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
        std::int32_t flags = T::stateFlags();
        // The selected flag counts even without a window, while isDown and isChecked are asked
        // only of a valid one.
        if (m_selected || (this->isValid() && (isDown() || isChecked())))
            flags |= IControl::StatePressed;
        return flags;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        T::attachControl(object, id, state);
        // The selected flag outlives the backing object, so a newly attached one is restyled to
        // show it. This has to follow the base call, which attaches the object.
        if (m_selected && this->isValid() && !isDown())
            restyle();
    }

    // Stretches every state picture horizontally to the caption: the caps (as wide as the cell is
    // high) stay, the middle column is repeated.
    void adjustWidthToText(const zad::base::CStringUtf8& text)
    {
        CImageList& list = images();
        if (this->currentPosition.widthGiven || list.isEmpty() || text.empty())
            return;
        CSize measured;
        this->measureText(measured, text, 0, &this->stateFont());
        // Room for the text plus 5/4 of the cell height, less the present width. A text 100 wide
        // on cells of 80 by 24 gives 100 + 30 - 80 = 50, so each cell grows to 130; a negative
        // result shrinks them.
        const std::int64_t grow =
            std::int64_t{measured.width} + std::int64_t{list.cellHeight()} * 5 / 4 - list.cellWidth();
        if (grow == 0)
            return;
        for (CImage& cell : list.cells())
        {
            const std::int64_t wide = std::int64_t{cell.width()} + grow;
            // The first cell that is null or whose new width falls outside 1 to 8192 ends the
            // loop; it and the later cells keep their pixmaps.
            if (cell.isNull() || wide <= 0 || wide > 8192)
                break;
            const int newWidth = static_cast<int>(wide);
            const int cellWidth = cell.width();
            const int cellHeight = cell.height();
            int cap = cellHeight;
            const int narrow = std::min(cellWidth, newWidth);
            // Both caps must fit in the narrower of the old and new widths with at least 4 columns
            // between them. For a height of 24 the limit is 52, so a width of 40 cuts the caps to
            // 18.
            if (narrow < 2 * cap + 4)
                cap = (narrow - 4) / 2;
            if (cap <= 0)
                break;
            const QPixmap source = cell.pixmap();
            const double ratio = source.devicePixelRatio();
            QPixmap stretched = CImage(newWidth, cellHeight).pixmap();
            stretched.fill(Qt::transparent);
            {
                QPainter painter(&stretched);
                const auto part = [&](int x, int width) {
                    // Source rectangles count the pixmap's own pixels, so logical units are
                    // multiplied by the ratio: at ratio 2 a cap of 24 reads 48 pixels.
                    return QRectF(x * ratio, 0, width * ratio, cellHeight * ratio);
                };
                painter.drawPixmap(QRectF(0, 0, cap, cellHeight), source, part(0, cap));
                painter.drawPixmap(QRectF(newWidth - cap, 0, cap, cellHeight), source, part(cellWidth - cap, cap));
                for (int x = cap; x < newWidth - cap; ++x)
                    painter.drawPixmap(QRectF(x, 0, 1, cellHeight), source, part(cellWidth / 2, 1));
            }
            // The inner block has ended the painter by now, so the pixmap is no longer being
            // painted on when it is handed over.
            cell.setPixmap(stretched);
        }
        // The cell size has to be computed before updatePosition, which compares it with the
        // position's size.
        list.computeCellSize();
        this->updatePosition();
    }

protected:
    // The caption as shown, pushed to the widget by applyText.
    zad::base::CStringUtf8 m_caption;

private:
    // A vector picture is rendered again at the given size instead of being stretched.
    static void rescaleSvg(CImageList& list, const CPosition& pos)
    {
        if (list.isEmpty() || !list.source().isSvg())
            return;
        // A side that is not given never counts as different and keeps its cell size below. When
        // neither side differs the picture is not rendered again, which spares the work on
        // repeated position updates.
        const bool widthDiffers = pos.widthGiven && pos.width != list.cellWidth();
        const bool heightDiffers = pos.heightGiven && pos.height != list.cellHeight();
        if (!widthDiffers && !heightDiffers)
            return;
        const std::int64_t cellWidth = pos.widthGiven ? pos.width : list.cellWidth();
        const std::int64_t cellHeight = pos.heightGiven ? pos.height : list.cellHeight();
        // The source holds the whole grid, so the cell size is multiplied out: cells of 100 by 30
        // in 1 column and 4 rows need 100 by 120. The 64-bit products are checked before they are
        // narrowed.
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
