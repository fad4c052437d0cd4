/*
 * Joins the layout tables of ITouchedListView with a back end's control class, so that font,
 * placement and size requests on the control also reach the layouts. A back end binds its widget
 * first and then calls createCommon, which sets the font and finally the position. Later moves
 * pass through updatePosition, which refits the pictures.
 */
#pragma once

#include <cstdint>

#include "scl/control_impl.h"
#include "scl/image.h"
#include "scl/touched_list_view.h"

namespace Poker::scl
{

// The generic part of the list over a back end's control base `T`: the font reaches the first
// item of every layout, placement fits every picture grid to its new size, and the content size
// is the background picture's.
template <typename T>
class CTouchedListViewImpl : public ITouchedListView, public T
{
public:
    CTouchedListViewImpl(ITouchedListViewEvents* events, bool showScrollBar) : ITouchedListView(events, showScrollBar) {}

    // Never null, so isCreated() depends on isValid() alone. The const_cast is needed because a
    // const getter hands out a mutable window.
    IWindow* listWindow() const override { return const_cast<CTouchedListViewImpl*>(this); }

    void setFont(const CFontDescription& font) override
    {
        T::setFont(font);
        for (CTouchedListViewSubCell& layout : m_cellLayouts)
        {
            if (!layout.items.empty())
                layout.items.front().font = font;
        }
        if (T::isValid() && !T::isHidden())
            T::invalidate();
    }

    // The base goes first, as the background pictures are fitted to currentPosition. Cell pictures
    // are fitted to the layout's size with origin 0, 0, item pictures to the item's own rectangle.
    void updatePosition() override
    {
        T::updatePosition();
        fitImagesToSize(this->currentPosition);
        for (CTouchedListViewSubCell& layout : m_cellLayouts)
        {
            layout.images.fitToSize(CPosition(0, 0, layout.size.width, layout.size.height));
            for (CTouchedListViewItemLayout& item : layout.items)
                item.images.fitToSize(item.position);
        }
        CTouchedListViewHeaderSubCell& header = m_headerLayouts.front();
        header.images.fitToSize(CPosition(0, 0, header.size.width, header.size.height));
        for (CTouchedListViewItemLayout& item : header.items)
            item.images.fitToSize(item.position);
    }

    // An out-of-range background cell or a null picture falls back to the current size, so the
    // answer is always true. The picture's size is scaled only inside a scrollable form.
    bool contentSize(CSize& size) override
    {
        if (!images().isEmpty())
        {
            const CImage* cell = nullptr;
            if (m_backgroundColumn >= 0 && m_backgroundColumn < images().columns() && m_backgroundRow >= 0 &&
                m_backgroundRow < images().rows())
                cell = &images().at(m_backgroundColumn, m_backgroundRow);
            if (cell != nullptr && !cell->isNull())
            {
                size = CSize(cell->width(), cell->height());
                if (this->isInScrollableForm())
                {
                    const CResizer resizer = this->createResizer();
                    size = CSize(resizer.scaleWidth(size.width), resizer.scaleHeight(size.height));
                }
                return true;
            }
        }
        size = this->currentPosition.size();
        return true;
    }

protected:
    // The generic part of create, once the back end bound its widget.
    void createCommon(const CPosition& position, const CFontDescription& font)
    {
        if (!T::isValid())
            return;
        T::setFont(font);
        // Only an untouched default table takes the font here; layouts already named before create
        // keep theirs. That is why T::setFont is called above rather than this class's setFont,
        // which would overwrite the first item of every layout.
        if (m_cellLayouts.size() == 1 && m_cellLayouts.front().name.empty() && !m_cellLayouts.front().items.empty())
            m_cellLayouts.front().items.front().font = font;
        this->setPosition(position);
    }
};

}  // namespace Poker::scl
