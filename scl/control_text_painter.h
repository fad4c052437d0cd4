#pragma once

#include <cstdint>

#include <QRect>
#include <QString>

class QColor;
class QPainter;

namespace Poker::scl
{

class CFontDescription;
class IWindow;

// Draws a control's caption, the one way every custom widget of the Qt Widgets back end does:
// markup goes through a text document, anything else is drawn as plain text with mnemonics,
// shrunk when `adjustFont` asks for it (never below 6 px), elided on the right when one line
// does not fit, word-wrapped when the caption holds a line feed and does not fit; a lone final
// line feed is dropped. Alignment codes: 0 left (top), 1 centre, 2 right (bottom), any other
// value centres. The font description's shadow (blur radius, offset, colour) is painted blurred
// under the text, and the text itself at 0.95 of the painter's opacity.
//
// The plain path leaves the painter with its reduced opacity, pen and font; the rich path
// restores it. `measuringWindow` (may be null) places wrapped plain text vertically. Rich text
// loads nothing its markup names: no file, no resource. Without `allowMarkup` (outside text)
// every text takes the plain path and an '&' shows as it stands, marking no mnemonic.
void drawControlText(const QString& text, const CFontDescription& fontDescription, QRect rect,
                     std::int32_t horizontalAlignment, std::int32_t verticalAlignment,
                     const IWindow* measuringWindow, QPainter* painter, bool adjustFont, bool allowMarkup = true);
// The same in the given colour instead of the description's: a caller drawing one font in many
// colours (a list's cells) keeps the description's built font instead of building one per text.
void drawControlText(const QString& text, const CFontDescription& fontDescription, const QColor& colour, QRect rect,
                     std::int32_t horizontalAlignment, std::int32_t verticalAlignment,
                     const IWindow* measuringWindow, QPainter* painter, bool adjustFont, bool allowMarkup = true);

// The smallest pixel size the font fitting goes down to.
constexpr std::int32_t kMinFittedPixelSize = 6;
// Skin shadows are bounded: offsets within ±64 px, blur radius at most 64 px, and no shadow is
// painted for a text rectangle larger than 4096 px a side.
constexpr std::int32_t kMaxShadowOffset = 64;
constexpr std::int32_t kMaxShadowBlurRadius = 64;
constexpr std::int32_t kMaxShadowSide = 4096;

}  // namespace Poker::scl
