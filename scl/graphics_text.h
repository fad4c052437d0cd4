#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_position.h"
#include "scl/control_text.h"
#include "scl/position.h"

namespace Poker::scl
{

class CImage;

// A text that is no window: the text settings of a control and a placement, sized to its text
// and painted into a picture (the table and list drawings use it). A missing width or height is
// measured from the text in the state font; `lineCount` is -1 until the text or the normal font
// has been measured again after a change.
class CGraphicsText : public CControlText, public CControlPosition<CGraphicsText>
{
public:
    CGraphicsText() = default;
    explicit CGraphicsText(const zad::base::CStringUtf8& text);
    explicit CGraphicsText(const CPosition& position);
    CGraphicsText(const zad::base::CStringUtf8& text, const CPosition& position);
    // Text, adjust-font flag, line count, fonts, upper-casing, margins and padding, then the
    // other's current position as both positions; the resize rules are not taken.
    CGraphicsText(const CGraphicsText& other);
    CGraphicsText& operator=(const CGraphicsText& other) { return assign(other); }
    CGraphicsText& assign(const CGraphicsText& other);
    ~CGraphicsText() override;

    void setFont(const CFontDescription& font) override;
    // The drawn text's own flag; nothing is measured again.
    bool isAdjustFont() const override { return m_adjustFont; }
    void setAdjustFont(bool adjust) override { m_adjustFont = adjust; }
    // Where the text starts inside the current rectangle by its anchors: (0, 0) for start
    // anchors, half the free space for centred ones, all of it for end anchors.
    CPoint textOffset() const override;
    void getText(zad::base::CStringUtf8& out) const override { out = m_text; }
    // The text as shown (upper-cased when asked); measured again.
    void setText(const zad::base::CStringUtf8& text) override;

    bool contentSize(CSize& size) override;

    // Paints the text with the normal font into the current rectangle, aligned by the anchors.
    // Nothing for an empty text or a null picture. Without `allowMarkup` (a text from outside)
    // markup shows as its characters.
    void drawOn(CImage& image, bool allowMarkup = true);
    // Paints the text plainly in the normal font's colour into `box`, aligned by its anchors.
    // Nothing for an empty text or a null picture.
    void drawInto(CImage& image, const CPosition& box);

    std::int32_t lineCount() const noexcept { return m_lineCount; }

private:
    zad::base::CStringUtf8 m_text;
    bool m_adjustFont = false;
    std::int32_t m_lineCount = -1;
};

}  // namespace Poker::scl
