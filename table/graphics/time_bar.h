#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/position.h"

namespace Poker::scl
{
class CGraphicsText;
class CImageWithPoint;
}

namespace Poker::gui
{

class CSkinLS;

// The countdown of a player's turn as a straight bar cut from the right, with an optional text
// of the remaining time. The table drawing data holds one (made by the table graphics loader);
// the scene sets the times and the text switch and asks for the pictures, which are painted off
// screen: the bar holds no Qt items. Held by shared pointers. GUI thread only.
class CTimeBar
{
public:
    CTimeBar();
    CTimeBar(const CTimeBar&) = default;
    CTimeBar& operator=(const CTimeBar&) = default;
    virtual ~CTimeBar();

    // The bar (with its background) for the current times and the point it goes at; the text
    // and its background picture when `showText`, else an empty text and an empty picture.
    virtual void render(const CSkinLS& skinSource, scl::CImageWithPoint& barImage, scl::CGraphicsText& text,
                        scl::CImageWithPoint& textImage);

    // The area the background and, while time remains, the first bar picture cover.
    scl::CPosition boundingRect() const;
    // "m:ss" from a minute on, else the skin's seconds text.
    zad::base::CStringUtf8 timeText(const CSkinLS& skinSource) const;

    // The normal bar first; the round bar's warning picture second.
    scl::CImageList barImages;
    scl::CImage background;
    scl::CImage textBackground;
    // Without a size, the width of a bar cell.
    scl::CPosition barPosition;
    // Without a size, the background's width.
    scl::CPosition backgroundPosition;
    bool showText = false;
    scl::CPosition textPosition;
    // Without a size, the text background's width.
    scl::CPosition textBackgroundPosition;
    scl::CFontDescription font;
    std::int32_t remainingMs = 0;
    std::int32_t totalMs = 0;
    // The warning picture shows in the last 1/warningDivisor of the turn; 0: never.
    std::int32_t warningDivisor = 0;

protected:
    // The first bar cell, or null when there is none.
    const scl::CImage* barPicture(std::int32_t index) const;
    // Positions without a size take their pictures' widths.
    void completeSizes();
    // The text and its background for the current time (or empty ones without showText).
    void renderText(const CSkinLS& skinSource, scl::CGraphicsText& text, scl::CImageWithPoint& textImage) const;
};

}  // namespace Poker::gui
