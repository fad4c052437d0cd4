/*
 * Stores a window's fonts, margins and text switches and does its text measuring through Qt. The
 * setters here only store; overrides add the effect on the window. Values are read back through
 * the virtual getters, so overriding a getter also changes what stateFont, displayText and the
 * offsets use. Texts are UTF-8 at the interface and are converted to QString for the Qt calls.
 */
#include "scl/control_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QByteArray>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QStringList>

#include "config/qt_text.h"
#include "scl/int_clamp.h"

namespace Poker::scl
{

namespace
{

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

using Poker::common::toQString;

zad::base::CStringUtf8 controlTextFromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return zad::base::CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace

CControlText::CControlText() = default;

CControlText::~CControlText() = default;

void CControlText::setFont(const CFontDescription& font)
{
    m_font = font;
}

void CControlText::setAltFont(const CFontDescription& font)
{
    m_altFont = font;
}

void CControlText::setHoverFont(const CFontDescription& font)
{
    m_hoverFont = font;
}

void CControlText::setUpperCase(bool upperCase)
{
    m_upperCase = upperCase;
}

void CControlText::setAdjustFont(bool adjust)
{
    m_adjustFont = adjust;
}

void CControlText::setTextMargins(const CMargins& margins)
{
    m_textMargins = margins;
}

void CControlText::setTextPadding(const CMargins& padding)
{
    m_textPadding = padding;
}

CPoint CControlText::textOffset() const
{
    const CMargins& margins = textMargins();
    return CPoint(margins.left, margins.top);
}

CPoint CControlText::textOffsetEnd() const
{
    const CMargins& margins = textMargins();
    return CPoint(margins.right, margins.bottom);
}

void CControlText::measureText(CSize& out, const zad::base::CStringUtf8& text, std::int32_t maxWidth,
                               std::int32_t* lineCount, const CFontDescription* font) const
{
    std::int32_t lines = 0;
    // Both results are zeroed first, so the early returns for an empty text or a lone line feed
    // leave defined values.
    out = CSize(0, 0);
    if (lineCount != nullptr)
        *lineCount = 0;
    if (text.empty())
        return;
    const std::int32_t limit = maxWidth > 0 ? maxWidth : kNoLimit;
    const QFontMetrics metrics((font != nullptr ? *font : stateFont()).font());

    QString all = toQString(text);
    const bool multiLine = all.contains(QLatin1Char('\n'));
    // One final line feed adds no line. multiLine stays true, however, so "a\n" is still measured
    // with word wrap at the limit, while "a" is not.
    if (multiLine && all.endsWith(QLatin1Char('\n')))
        all.chop(1);
    if (all.isEmpty())
        return;
    int flags = Qt::AlignLeft | Qt::TextExpandTabs;
    if (multiLine)
        flags |= Qt::TextWordWrap;

    const QRect unbounded(0, 0, kNoLimit, kNoLimit);
    // At least 1, because the line count below divides by it.
    const int lineHeight = std::max(metrics.boundingRect(unbounded, flags, QStringLiteral("W")).height(), 1);
    const QRect bounds(0, 0, limit, kNoLimit);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t counted = 0;
    for (const QString& line : all.split(QLatin1Char('\n')))
    {
        const QRect rect = metrics.boundingRect(bounds, flags, line);
        width = std::max<std::int64_t>(width, std::min(toInt(rect.width() * 1.25, true), limit));
        height += rect.height();
        // A wrapped line counts as several: a height of 45 at line height 15 adds 3. Rounding
        // absorbs heights that are not exact multiples.
        counted += static_cast<std::int64_t>(std::round(static_cast<double>(rect.height()) / lineHeight));
    }
    out = CSize(clampToInt(width), clampToInt(height));
    lines = clampToInt(counted);
    if (lineCount != nullptr)
        *lineCount = lines;
}

void CControlText::measureText(CSize& out, const zad::base::CStringUtf8& text, std::int32_t maxWidth,
                               const CFontDescription* font) const
{
    std::int32_t lines = 0;
    // Goes through the virtual five-argument form, so overriding that one covers both; the count
    // is dropped.
    measureText(out, text, maxWidth, &lines, font);
}

void CControlText::displayText(zad::base::CStringUtf8& out, const zad::base::CStringUtf8& text) const
{
    // Upper-casing can change the length, as "ß" becomes "SS", so the size of the shown text has
    // to be measured on this result, not on the stored text.
    if (isUpperCase())
        out = controlTextFromQString(toQString(text).toUpper());
    else
        out = text;
}

zad::base::CStringUtf8 CControlText::text() const
{
    zad::base::CStringUtf8 out;
    getText(out);
    return out;
}

void CControlText::setTextMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    CMargins margins;
    margins.left = left;
    margins.top = top;
    margins.right = right;
    margins.bottom = bottom;
    // Passes on to the virtual setter, so an override sees margins given as four numbers too.
    setTextMargins(margins);
}

const CFontDescription& CControlText::stateFont() const
{
    // Tested before hover, so a window that reports both states gets altFont.
    if (isAltState())
        return altFont();
    if (isHovered())
        return hoverFont();
    return font();
}

void CControlText::elidedText(zad::base::CStringUtf8& out, const zad::base::CStringUtf8& text,
                              const CFontDescription& font, std::int32_t width, std::int32_t flags)
{
    if (text.empty())
    {
        out = text;
        return;
    }
    const QFontMetrics metrics(font.font());
    out = controlTextFromQString(metrics.elidedText(toQString(text), Qt::ElideRight, width, flags));
}

bool CControlText::isRichText(const zad::base::CStringUtf8& text)
{
    return isRichText(toQString(text));
}

bool CControlText::isRichText(const QString& text)
{
    // "a < b" is plain, and so is a lone "<br>"; "<br/>" and "<b>x</b>" are rich.
    if (text.isEmpty() || !text.contains(QLatin1Char('<')))
        return false;
    return text.contains(QLatin1String("</")) || text.contains(QLatin1String("/>")) ||
           text.contains(QLatin1String("/ >"));
}

}  // namespace Poker::scl
