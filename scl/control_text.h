#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/margins.h"
#include "scl/point.h"
#include "scl/size.h"

class QString;

namespace Poker::scl
{

// The text part of every window: normal, alternate-state and hover fonts, upper-casing, the
// "adjust-font" switch, margins and padding, and the measuring of texts. The window overrides
// the setters to push the change to its Qt object.
class CControlText
{
public:
    CControlText();
    virtual ~CControlText();

    virtual const CFontDescription& font() const { return m_font; }
    virtual CFontDescription& font() { return m_font; }
    virtual void setFont(const CFontDescription& font);
    // A state other than normal and hover shows (pressed, disabled...).
    virtual bool isAltState() const { return false; }
    virtual const CFontDescription& altFont() const { return m_altFont; }
    virtual CFontDescription& altFont() { return m_altFont; }
    virtual void setAltFont(const CFontDescription& font);
    virtual bool isHovered() const { return false; }
    virtual const CFontDescription& hoverFont() const { return m_hoverFont; }
    virtual CFontDescription& hoverFont() { return m_hoverFont; }
    virtual void setHoverFont(const CFontDescription& font);
    virtual bool isUpperCase() const { return m_upperCase; }
    virtual void setUpperCase(bool upperCase);
    // While set, statics show their whole text instead of shortening it to their width.
    virtual bool isAdjustFont() const { return m_adjustFont; }
    virtual void setAdjustFont(bool adjust);
    virtual const CMargins& textMargins() const { return m_textMargins; }
    virtual void setTextMargins(const CMargins& margins);
    virtual const CMargins& textPadding() const { return m_textPadding; }
    virtual void setTextPadding(const CMargins& padding);
    // (left, top) and (right, bottom) of the margins.
    virtual CPoint textOffset() const;
    virtual CPoint textOffsetEnd() const;
    virtual void getText(zad::base::CStringUtf8& out) const = 0;
    virtual void setText(const zad::base::CStringUtf8& text) = 0;
    // The size a text takes in `font` (the state font when null): lines split at line feeds,
    // each line's width counted × 1.25 but never above `maxWidth` (no limit when 0 or less),
    // heights summed; `lineCount` gets the number of lines of the line height of "W".
    virtual void measureText(CSize& out, const zad::base::CStringUtf8& text, std::int32_t maxWidth,
                             std::int32_t* lineCount, const CFontDescription* font) const;
    virtual void measureText(CSize& out, const zad::base::CStringUtf8& text, std::int32_t maxWidth,
                             const CFontDescription* font) const;
    // The text as shown: upper-cased (full Unicode) when isUpperCase.
    virtual void displayText(zad::base::CStringUtf8& out, const zad::base::CStringUtf8& text) const;

    zad::base::CStringUtf8 text() const;
    void setTextMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The font of the current state: alternate, else hover, else normal.
    const CFontDescription& stateFont() const;

    // The text shortened at its right end to `width` in the font; an empty text is copied.
    static void elidedText(zad::base::CStringUtf8& out, const zad::base::CStringUtf8& text,
                           const CFontDescription& font, std::int32_t width, std::int32_t flags);
    // A text with "<" and one of "</", "/>" or "/ >" is shown as rich text.
    static bool isRichText(const zad::base::CStringUtf8& text);
    static bool isRichText(const QString& text);

private:
    CFontDescription m_font;
    CFontDescription m_altFont;
    CFontDescription m_hoverFont;
    bool m_upperCase = false;
    bool m_adjustFont = false;
    CMargins m_textMargins;
    CMargins m_textPadding;
};

}  // namespace Poker::scl
