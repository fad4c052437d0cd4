#pragma once

#include "base/string_utf8.h"
#include "scl/font_description.h"

namespace Poker::scl
{

// A text shown only as a picture drawn into a label, so that it cannot be selected, copied or
// read from the widget (the anti-bot code). Text and font live here, not in the label; nothing
// is shown until render runs.
class INoisyGraphicsText
{
public:
    virtual ~INoisyGraphicsText();
    // Draws the text into a transparent picture of the label's size (clipped at its right) and
    // shows it. The owner calls it after every change of text or font.
    virtual void render() = 0;

    const zad::base::CStringUtf8& graphicsText() const { return m_graphicsText; }
    const CFontDescription& graphicsFont() const { return m_graphicsFont; }

protected:
    zad::base::CStringUtf8 m_graphicsText;
    CFontDescription m_graphicsFont;
};

}  // namespace Poker::scl
