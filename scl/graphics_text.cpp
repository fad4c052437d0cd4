/*
 * Keeps a text with its fonts and placement, measures it, and paints it into a picture without a
 * widget. Changing the text or the normal font forgets the line count and lays the text out again,
 * and contentSize is where the text is measured and the count refilled. Both drawing methods paint
 * on the picture's canvas and then keep the result for SVG pictures.
 */
#include "scl/graphics_text.h"

#include <QPainter>
#include <QPixmap>
#include <QString>

#include "config/qt_text.h"
#include "scl/control_text_painter.h"
#include "scl/image.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

// An anchor that is neither start nor end counts as centred on its axis.
Qt::Alignment alignmentOf(const CPosition& box)
{
    Qt::Alignment alignment;
    switch (box.hAnchor)
    {
        case CPosition::kAnchorStart:
            alignment |= Qt::AlignLeft;
            break;
        case CPosition::kAnchorEnd:
            alignment |= Qt::AlignRight;
            break;
        default:
            alignment |= Qt::AlignHCenter;
            break;
    }
    switch (box.vAnchor)
    {
        case CPosition::kAnchorStart:
            alignment |= Qt::AlignTop;
            break;
        case CPosition::kAnchorEnd:
            alignment |= Qt::AlignBottom;
            break;
        default:
            alignment |= Qt::AlignVCenter;
            break;
    }
    return alignment;
}

// Free space by anchor, computed in 64 bits: skin extents arrive unchecked.
std::int32_t anchoredOffset(std::int32_t anchor, std::int32_t extent, std::int32_t textExtent)
{
    // An extent of 100 and a text of 60 leave 40: centred starts at 20, end at 40. A text of 130
    // gives -15 and -30, so it overhangs the rectangle.
    const std::int64_t free = std::int64_t{extent} - textExtent;
    if (anchor == CPosition::kAnchorCentre)
        return clampToInt(free / 2);
    if (anchor == CPosition::kAnchorEnd)
        return clampToInt(free);
    return 0;
}

// An SVG picture repaints itself from its renderer: the painted pixels are kept as its pixmap.
void keepPainted(CImage& image)
{
    if (image.isSvg())
    {
        const QPixmap painted = image.canvas();
        image.setPixmap(painted);
    }
}

}  // namespace

CGraphicsText::CGraphicsText(const CStringUtf8& text) : m_text(text) {}

CGraphicsText::CGraphicsText(const CPosition& position)
{
    CControlPosition<CGraphicsText>::setPosition(position);
}

CGraphicsText::CGraphicsText(const CStringUtf8& text, const CPosition& position) : m_text(text)
{
    CControlPosition<CGraphicsText>::setPosition(position);
}

// The bases are default-constructed on purpose: assign copies just the listed settings, so the
// resize rules keep their defaults.
CGraphicsText::CGraphicsText(const CGraphicsText& other) : CControlText(), CControlPosition<CGraphicsText>()
{
    assign(other);
}

CGraphicsText::~CGraphicsText() = default;

CGraphicsText& CGraphicsText::assign(const CGraphicsText& other)
{
    if (this == &other)
        return *this;
    m_text = other.m_text;
    m_adjustFont = other.m_adjustFont;
    m_lineCount = other.m_lineCount;
    // The base setter is named outright because this class's own setFont would drop the line count
    // just copied and lay out the text at once. The position comes last, when text, fonts and
    // margins are already in place.
    CControlText::setFont(other.font());
    setAltFont(other.altFont());
    setHoverFont(other.hoverFont());
    setUpperCase(other.isUpperCase());
    CControlText::setAdjustFont(other.CControlText::isAdjustFont());
    CControlText::setTextMargins(other.textMargins());
    setTextPadding(other.textPadding());
    setPosition(other.currentPosition);
    return *this;
}

void CGraphicsText::setFont(const CFontDescription& font)
{
    CControlText::setFont(font);
    m_lineCount = -1;
    updatePosition();
}

void CGraphicsText::setText(const CStringUtf8& text)
{
    displayText(m_text, text);
    m_lineCount = -1;
    updatePosition();
}

CPoint CGraphicsText::textOffset() const
{
    const CPosition& position = currentPosition;
    if (position.hAnchor == 0 && position.vAnchor == 0)
        return CPoint(0, 0);
    CSize size(0, 0);
    // A width that isn't given goes in as 0. This measuring leaves m_lineCount alone, unlike the
    // one in contentSize.
    measureText(size, m_text, position.widthGiven ? position.width : 0, &stateFont());
    return CPoint(anchoredOffset(position.hAnchor, position.width, size.width),
                  anchoredOffset(position.vAnchor, position.height, size.height));
}

bool CGraphicsText::contentSize(CSize& size)
{
    const CPosition& position = currentPosition;
    measureText(size, m_text, position.widthGiven ? position.width : 0, &m_lineCount, &stateFont());
    return true;
}

void CGraphicsText::drawOn(CImage& image, bool allowMarkup)
{
    if (m_text.empty() || image.isNull())
        return;
    {
        // The block ends the painter before keepPainted copies the canvas; the pixels must not be
        // copied while a painter is still active on them.
        QPainter painter(&image.canvas());
        // No window measures for a drawn text: wrapped lines start at the rectangle's top.
        drawControlText(toQString(m_text), font(), currentPosition.toRect(), currentPosition.hAnchor,
                        currentPosition.vAnchor, nullptr, &painter, m_adjustFont, allowMarkup);
    }
    keepPainted(image);
}

void CGraphicsText::drawInto(CImage& image, const CPosition& box)
{
    if (m_text.empty() || image.isNull())
        return;
    {
        QPainter painter(&image.canvas());
        painter.setPen(font().color());
        painter.setFont(font().font());
        // No word-wrap flag is passed, so lines break only where the text itself has a line break.
        painter.drawText(box.toRect(), static_cast<int>(alignmentOf(box)), toQString(m_text));
    }
    keepPainted(image);
}

}  // namespace Poker::scl
