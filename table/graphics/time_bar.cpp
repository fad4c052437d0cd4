/*
 * Paints the turn's remaining time into an off-screen picture and makes the matching text.
 * render() first completes missing sizes, then takes the covered area, paints background and bar
 * relative to it, and returns the picture with the point it goes at. The times and pictures are
 * plain fields set from outside, so each call shows their values at that moment.
 */
#include "table/graphics/time_bar.h"

#include <cmath>

#include "base/date_time.h"
#include "gui/skin_ls.h"
#include "scl/graphics_text.h"
#include "scl/image_with_point.h"
#include "scl/int_clamp.h"
#include "table/graphics/picture_paint.h"

namespace Poker::gui
{

CTimeBar::CTimeBar() = default;

CTimeBar::~CTimeBar() = default;

// The pointer leads into barImages and holds only until that list changes. An index out of range
// and a null cell both give null.
const scl::CImage* CTimeBar::barPicture(std::int32_t index) const
{
    const auto& cells = barImages.cells();
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size() || cells[static_cast<std::size_t>(index)].isNull())
        return nullptr;
    return &cells[static_cast<std::size_t>(index)];
}

// Only the width is filled in, and only when width and height are both missing. The result is
// written to the fields, so once a width is set, later calls keep it even if the picture changes.
void CTimeBar::completeSizes()
{
    if (barPosition.width <= 0 && barPosition.height <= 0)
        barPosition.width = barImages.cellWidth();
    if (backgroundPosition.width <= 0 && backgroundPosition.height <= 0)
        backgroundPosition.width = background.width();
    if (textBackgroundPosition.width <= 0 && textBackgroundPosition.height <= 0)
        textBackgroundPosition.width = textBackground.width();
}

// Sizes come from the pictures, not from the positions. The bar counts with its full width, not
// the part still shown, so the area does not shrink as time runs down. A background at (10, 5) of
// 100 x 20 and a bar at (12, 8) of 120 x 10 give (10, 5), 122 x 20.
scl::CPosition CTimeBar::boundingRect() const
{
    scl::CPosition area;
    if (!background.isNull())
        area = scl::CPosition(backgroundPosition.left(), backgroundPosition.top(), background.width(),
                              background.height());
    const scl::CImage* bar = barPicture(0);
    if (bar != nullptr && remainingMs > 0 && totalMs > 0)
        area = area.united(scl::CPosition(barPosition.left(), barPosition.top(), bar->width(), bar->height()));
    return area;
}

zad::base::CStringUtf8 CTimeBar::timeText(const CSkinLS& skinSource) const
{
    // Part seconds are dropped: 60000 ms gives the minute form, 59999 ms counts as 59 and gives
    // the seconds text.
    const std::int32_t seconds = remainingMs / 1000;
    if (seconds >= 60)
        return zad::base::formatMinSec(seconds);
    return skinSource.getStringWithArg(zad::base::CStringUtf8("dlg.table.tablegraphics.player.turn-seconds"), seconds);
}

void CTimeBar::renderText(const CSkinLS& skinSource, scl::CGraphicsText& text, scl::CImageWithPoint& textImage) const
{
    if (!showText)
    {
        text = scl::CGraphicsText();
        textImage = scl::CImageWithPoint();
        return;
    }
    scl::CGraphicsText made;
    made.setFont(font);
    made.setText(timeText(skinSource));
    made.setPosition(textPosition);
    text = made;
    textImage = scl::CImageWithPoint(scl::CPoint(textBackgroundPosition.left(), textBackgroundPosition.top()),
                                     textBackground);
}

void CTimeBar::render(const CSkinLS& skinSource, scl::CImageWithPoint& barImage, scl::CGraphicsText& text,
                      scl::CImageWithPoint& textImage)
{
    // Must come before boundingRect(), which reads the positions completed here.
    completeSizes();
    const scl::CPosition area = boundingRect();
    scl::CImage picture = transparentPicture(area.width, area.height);
    if (!picture.isNull() && !picture.canvas().isNull())
    {
        QPainter painter(&picture.canvas());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!background.isNull())
            paintPicture(painter, background, backgroundPosition.left() - area.x, backgroundPosition.top() - area.y);
        const scl::CImage* bar = barPicture(0);
        if (bar != nullptr && remainingMs > 0 && totalMs > 0)
        {
            // The bar is cut, not squeezed: source and target have the same width. A 200 pixel bar
            // with 7500 of 30000 ms left shows 50 pixels. With more time left than the total it
            // stays at full width. The product is formed in double, so long turns do not overflow
            // 32 bits.
            std::int32_t shown = bar->width();
            if (remainingMs < totalMs)
                shown = scl::toInt(static_cast<double>(bar->width()) * remainingMs / totalMs, true);
            paintPictureRegion(painter, *bar, QRect(0, 0, shown, bar->height()),
                               QRect(barPosition.left() - area.x, barPosition.top() - area.y, shown, bar->height()));
        }
    }
    barImage = scl::CImageWithPoint(scl::CPoint(area.x, area.y), picture);
    renderText(skinSource, text, textImage);
}

}  // namespace Poker::gui
