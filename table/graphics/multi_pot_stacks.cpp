/*
 * Lays the pictures of several chip stacks out side by side or one above the other and paints
 * them, with divider text in the gaps, into one cached picture. The methods that change the stacks
 * drop that picture, and the next composedImage() call measures the stacks, sizes the canvas with
 * or without a background, and paints. Writing a public field such as spacing or align directly
 * does not drop a picture already composed.
 */
#include "table/graphics/multi_pot_stacks.h"

#include <algorithm>
#include <stdexcept>

#include <QPainter>

#include "config/qt_text.h"
#include "scl/graphics_text.h"
#include "scl/int_clamp.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/picture_paint.h"
#include "table/graphics/stretch_image.h"

namespace Poker::gui::chips
{

using scl::clampToInt;

CMultiPotStacks::CMultiPotStacks() = default;

// Defined here because the header only forward-declares CChipStack, and deleting through the
// unique_ptrs needs the complete type.
CMultiPotStacks::~CMultiPotStacks() = default;

// The values repeat the member initialisers in the header, so a default changed in one place has
// to be changed in the other.
void CMultiPotStacks::reset()
{
    vertical = false;
    useChipBackgrounds = false;
    drawChips = true;
    background = scl::CImage();
    font = scl::CFontDescription();
    divider = zad::base::CStringUtf8("|");
    spacing = 5;
    align = 1;
    valign = 1;
    stacks.clear();
    composed = scl::CImage();
}

void CMultiPotStacks::append(std::unique_ptr<CChipStack> stack)
{
    stacks.push_back(std::move(stack));
    composed = scl::CImage();
}

void CMultiPotStacks::replace(std::int32_t i, std::unique_ptr<CChipStack> stack)
{
    // The throw comes before any change, so a bad index leaves the row and its composed picture as
    // they were. A null stack may be stored; composing skips it.
    if (i < 0 || static_cast<std::size_t>(i) >= stacks.size())
        throw std::out_of_range("CMultiPotStacks::replace: no stack at this index");
    stacks[static_cast<std::size_t>(i)] = std::move(stack);
    composed = scl::CImage();
}

// The row keeps ownership: the pointer is good only until that stack is replaced, removed or
// cleared. Null also comes back for a slot that holds no stack.
CChipStack* CMultiPotStacks::stack(std::int32_t i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= stacks.size())
        return nullptr;
    return stacks[static_cast<std::size_t>(i)].get();
}

void CMultiPotStacks::removeLast()
{
    if (!stacks.empty())
        stacks.pop_back();
    composed = scl::CImage();
}

void CMultiPotStacks::clear()
{
    stacks.clear();
    composed = scl::CImage();
}

std::unique_ptr<CChipStack> CMultiPotStacks::makeStack(std::int64_t amount, std::int32_t moneyType,
                                                       std::int64_t blinds, const zad::base::CStringUtf8& amountText,
                                                       const CChipStackStyle& style, bool showAmount,
                                                       std::int32_t textPlacement) const
{
    if (!useChipBackgrounds && !style.textBackground.isNull())
    {
        // The caller's style is const, so the text background is dropped from a copy.
        CChipStackStyle plain = style;
        plain.textBackground = scl::CImage();
        return std::make_unique<CChipStack>(amount, moneyType, blinds, amountText, plain, showAmount, textPlacement,
                                            drawChips);
    }
    return std::make_unique<CChipStack>(amount, moneyType, blinds, amountText, style, showAmount, textPlacement,
                                        drawChips);
}

const scl::CImage& CMultiPotStacks::composedImage()
{
    // A null result is not remembered: while nothing can be composed, each call measures again.
    if (!composed.isNull())
        return composed;

    // Borrowed from the stacks for this call only; empty stacks take neither room nor a gap.
    std::vector<const scl::CImage*> pictures;
    for (const auto& s : stacks)
        if (s != nullptr && !s->isEmpty())
            pictures.push_back(s->image.get());

    // Sizes along the row and across it.
    std::int64_t along = 0;
    std::int64_t across = 0;
    for (const scl::CImage* picture : pictures)
    {
        along += vertical ? picture->height() : picture->width();
        across = std::max<std::int64_t>(across, vertical ? picture->width() : picture->height());
    }
    // Gaps lie only between pictures: three of width 40 with spacing 5 need 3 * 40 + 2 * 5 = 130.
    // A negative spacing can pull the sum below zero, hence the clamp that follows.
    if (pictures.size() >= 2)
        along += static_cast<std::int64_t>(pictures.size() - 1) * spacing;
    along = std::max<std::int64_t>(along, 0);
    const std::int64_t contentWidth = vertical ? across : along;
    const std::int64_t contentHeight = vertical ? along : across;

    std::int64_t width = contentWidth;
    std::int64_t height = contentHeight;
    if (background.isNull())
    {
        composed = transparentPicture(clampToInt(width), clampToInt(height));
    }
    else
    {
        if (!useChipBackgrounds)
        {
            // Room for the background's own ends.
            scl::CSize zero;
            scl::CGraphicsText().measureText(zero, zad::base::CStringUtf8("0"), 0, &font);
            if (vertical)
                height += 2 * std::int64_t{zero.height};
            else
                width += 2 * std::int64_t{zero.width};
        }
        // The background is never shrunk below its own size; smaller content is aligned inside it.
        width = std::max<std::int64_t>(width, background.width());
        height = std::max<std::int64_t>(height, background.height());
        if (width > scl::CImage::kMaxSide || height > scl::CImage::kMaxSide)
            composed = scl::CImage();
        else
            stretchImage(clampToInt(width), clampToInt(height), background, composed, !vertical);
    }
    if (composed.isNull() || composed.canvas().isNull())
        return composed;

    const std::int64_t w = composed.width();
    const std::int64_t h = composed.height();
    // Content 130 wide in a picture 200 wide starts at 0, 35 or 70 for align 0, 1 or 2. Other
    // values act like 0.
    const std::int64_t left = align == 1 ? (w - contentWidth) / 2 : align == 2 ? w - contentWidth : 0;
    const std::int64_t top = valign == 1 ? (h - contentHeight) / 2 : valign == 2 ? h - contentHeight : 0;

    QPainter painter(&composed.canvas());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(font.font());
    painter.setPen(font.color());
    const QString dividerText = common::toQString(divider);
    std::int64_t position = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        const scl::CImage& picture = *pictures[i];
        if (i > 0 && !divider.empty())
        {
            // Centred in the gap before this stack.
            const std::int64_t gapStart = position - spacing;
            // The position already lies past the gap, so the band begins one spacing before it.
            // TextDontClip lets a divider wider than the gap show whole.
            const QRect band = vertical ? QRect(clampToInt(left), clampToInt(top + gapStart), clampToInt(contentWidth),
                                                spacing)
                                        : QRect(clampToInt(left + gapStart), clampToInt(top), spacing,
                                                clampToInt(contentHeight));
            painter.drawText(band, Qt::AlignCenter | Qt::TextDontClip, dividerText);
        }
        if (vertical)
            paintPicture(painter, picture, clampToInt(left), clampToInt(top + position));
        else
            paintPicture(painter, picture, clampToInt(left + position), clampToInt(top));
        // Three pictures of width 40 with spacing 5 are painted at offsets 0, 45 and 90.
        position += (vertical ? picture.height() : picture.width()) + std::int64_t{spacing};
    }
    return composed;
}

}  // namespace Poker::gui::chips
